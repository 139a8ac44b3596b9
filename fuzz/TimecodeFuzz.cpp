// Timecode text both ways on fuzzer-chosen input. The input begins with a header that
// chooses the source rate, the display, the style flags, a time and the HMSF fields (all
// read as zero where the input is shorter); the rest is UTF-16 text, low byte first,
// unpaired surrogates and NULs included.
//
// The reader must give a time or kTime_Invalid for any text; the writer must give a
// short text of timecode characters for any time, rate, display and flags; split fields
// stay in range; and a frame of the first day of a video source reads back from its own
// text.
#include "FuzzSupport.h"

#include "moxmediatypes/TimeDisplayUtils.h"
#include "moxmediatypes/Timecode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using namespace moxmediatypes;

using moxfuzz::Reader;

constexpr std::int64_t kRates[] = {
    10594584000,
    10584000000,
    10160640000,
    8475667200,
    8467200000,
    5292000000,
    5080320000,
    4237833600,
    4233600000,
    21189168000,
    16951334400,
    2118916800,
    254016000,
    31752000,
    23040000,
    15876000,
    11520000,
    7938000,
    5760000,
    5292000,
    2880000,
    2646000,
    1323000,
    9223372036854775807, // no rate
    0,
    1,
    -1,
    -10584000000,
    std::numeric_limits<std::int64_t>::min(),
};

constexpr TimeDisplayType kDisplays[] = {
    kTimeDisplay_24Timecode,        kTimeDisplay_25Timecode,
    kTimeDisplay_2997DropTimecode,  kTimeDisplay_2997NonDropTimecode,
    kTimeDisplay_30Timecode,        kTimeDisplay_50Timecode,
    kTimeDisplay_5994DropTimecode,  kTimeDisplay_5994NonDropTimecode,
    kTimeDisplay_60Timecode,        kTimeDisplay_Frames,
    kTimeDisplay_23976Timecode,     kTimeDisplay_16mmFeetFrames,
    kTimeDisplay_35mmFeetFrames,    kTimeDisplay_48Timecode,
    kTimeDisplay_11988Timecode,     kTimeDisplay_14985Timecode,
    kTimeDisplay_AudioSamples,      kTimeDisplay_Milliseconds,
    kTimeDisplay_UseMediaFrameRate,
};

bool IsTimecodeText(moxcore::UTF16String const& inText) {
    if (inText.empty() || inText.size() > 40) return false;
    for (wchar_t const c : inText) {
        if (!((c >= L'0' && c <= L'9') || c == L':' || c == L';' || c == L'.' || c == L'+' || c == L'-')) return false;
    }
    return true;
}

// The first day of a video source at a display with its own rate reads back exactly.
void CheckRoundTrip(TickTime inTime, FrameRate inRate, TimeDisplay const& inDisplay) {
    std::int64_t const ticksPerFrame = inRate.GetTicksPerFrame();
    if (ticksPerFrame <= 0 || inRate == kFrameRate_Zero || IsFrameRateAudio(inRate) || inTime.GetTicks() < 0) return;
    TimeDisplayType const type = inDisplay.GetType();
    if (!inDisplay.HasFramesPerSecond() || type == kTimeDisplay_UseMediaFrameRate ||
        type == kTimeDisplay_Milliseconds || (inDisplay.IsCustom() && inDisplay.GetCustomFramesPerSecond() == 0) ||
        (!inDisplay.IsCustom() && (type < kTimeDisplay_24Timecode || type > kTimeDisplay_14985Timecode))) {
        return;
    }
    std::int64_t const labelsPerDay = type == kTimeDisplay_2997DropTimecode ? 107892 * 24
                                      : type == kTimeDisplay_5994DropTimecode
                                          ? 215784 * 24
                                          : std::int64_t{inDisplay.GetDisplayFramesPerSecond()} * 86400;
    std::int64_t const frame = inTime.ToFrame64(inRate);
    if (frame >= labelsPerDay) return;
    moxcore::UTF16String const text = TimeToTimecode(inTime, inRate, inDisplay, 0);
    MOX_FUZZ_CHECK(TimecodeToTime(text, inRate, inDisplay, 0) == TickTime(frame * ticksPerFrame));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    // Missing rates and displays without fields are reported for many inputs.
    moxfuzz::SilenceReports();

    Reader reader(inData, inSize);
    std::uint8_t const rateChoice = reader.Read<std::uint8_t>();
    std::uint8_t const displayChoice = reader.Read<std::uint8_t>();
    std::uint32_t const flags = reader.Read<std::uint32_t>();
    std::int64_t const ticks = reader.Read<std::int64_t>();
    std::int64_t const rawRate = reader.Read<std::int64_t>();
    std::uint32_t const rawDisplay = reader.Read<std::uint32_t>();
    std::uint32_t const hours = reader.Read<std::uint32_t>();
    std::uint32_t const minutes = reader.Read<std::uint32_t>();
    std::uint32_t const seconds = reader.Read<std::uint32_t>();
    std::uint64_t const frames = reader.Read<std::uint64_t>();

    std::size_t const rateCount = sizeof(kRates) / sizeof(kRates[0]);
    FrameRate const rate = FrameRate::FromTicksPerFrame(rateChoice < rateCount ? kRates[rateChoice] : rawRate);
    std::size_t const displayCount = sizeof(kDisplays) / sizeof(kDisplays[0]);
    TimeDisplay display;
    if (displayChoice < displayCount) {
        display = TimeDisplay(kDisplays[displayChoice]);
    } else if (displayChoice < 0xF0) {
        display.SetCustomFramesPerSecond(rawDisplay); // any rate, 0 included
    } else {
        display.SetType(static_cast<TimeDisplayType>(rawDisplay)); // any code
    }

    // The text.
    moxcore::UTF16String text;
    text.reserve(reader.RestSize() / 2);
    for (std::size_t i = 0; i + 1 < reader.RestSize(); i += 2) {
        text.push_back(static_cast<wchar_t>(reader.Rest()[i] | (reader.Rest()[i + 1] << 8)));
    }
    TickTime const parsed = TimecodeToTime(text, rate, display, flags);
    (void)TimecodeToRatioTime(text, rate, display, flags);
    (void)parsed;

    // The time.
    TickTime const time(ticks);
    moxcore::UTF16String const written = TimeToTimecode(time, rate, display, flags);
    MOX_FUZZ_CHECK(IsTimecodeText(written));
    (void)TimecodeToTime(written, rate, display, flags);
    (void)RatioTimeToTimecode(TimeToRatioTime(time), rate, display, flags);

    // The fields.
    std::uint32_t h = 0, m = 0, s = 0;
    std::uint64_t f = 0;
    bool negative = false;
    TimeToHMSF(h, m, s, f, negative, time, rate, display);
    MOX_FUZZ_CHECK(h < 24 && m < 60 && s < 60);
    (void)HMSFToTime(hours, minutes, seconds, frames, (flags & 1) != 0, rate, display);

    CheckRoundTrip(time, rate, display);
    return 0;
}
