// HMSF conversion, drop-frame arithmetic and timecode text output.

#include "moxmediatypes/Timecode.h"
#include "HeapAllocationCounter.h"

#include "AssertCapture.h"

#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <vector>

using moxtest::tHeapAllocations;

using namespace moxmediatypes;

namespace {

// Compared for equality with AssertReport::file, so the reported name must have this exact form,
// path included and no file extension.
constexpr char kSourceFile[] = "moxmediatypes/src/Timecode";

// Ticks in one second. The rates below are ticks per frame and divide without remainder, so frame
// times in these tests are exact: 254016000000 / 24 = 10584000000. The fractional rates lengthen
// the whole-rate frame by 1001/1000: 8467200000 * 1001 / 1000 = 8475667200 for k2997.
constexpr std::int64_t kTicksPerSecond = 254016000000;
constexpr std::int64_t k23976 = 10594584000;
constexpr std::int64_t k24 = 10584000000;
constexpr std::int64_t k25 = 10160640000;
constexpr std::int64_t k2997 = 8475667200;
constexpr std::int64_t k30 = 8467200000;
constexpr std::int64_t k5994 = 4237833600;

FrameRate R(std::int64_t inTicksPerFrame) { return FrameRate::FromTicksPerFrame(inTicksPerFrame); }
TickTime Ticks(std::int64_t inTicks) { return TickTime(inTicks); }
// inFrames frames of inTicksPerFrame ticks.
TickTime Frames(std::int64_t inFrames, std::int64_t inTicksPerFrame) { return TickTime(inFrames * inTicksPerFrame); }
TimeDisplay D(TimeDisplayType inType) { return TimeDisplay(inType); }
TimeDisplay Custom(unsigned int inFramesPerSecond) { return TimeDisplay::CreateCustom(inFramesPerSecond); }
// A custom display whose frames per second are set to 0 after creation. Code that divides by the
// display rate has to handle it; the tests expect the whole frame count to stay in the frames
// field.
TimeDisplay CustomZero() {
    TimeDisplay display = Custom(1);
    display.SetCustomFramesPerSecond(0);
    return display;
}

// Turns the UTF-16 result into a std::string so it can be compared with plain literals. A
// character outside ASCII becomes '?', which no expected text contains, so it fails the comparison
// instead of being cut to some other letter. The check for c >= 0 matters where wchar_t is signed.
std::string Narrow(moxcore::UTF16String const& inText) {
    std::string text;
    for (wchar_t const c : inText) text.push_back(c >= 0 && c < 128 ? static_cast<char>(c) : '?');
    return text;
}

// The text path used by most of the text tests: TimeToTimecode, then Narrow. Without flags it
// gives the plain style.
std::string TC(TickTime inTime, FrameRate inRate, TimeDisplay inDisplay, unsigned int inFlags = 0) {
    return Narrow(TimeToTimecode(inTime, inRate, inDisplay, inFlags));
}

// One value for the five outputs of TimeToHMSF, so a whole split can be checked with a single
// EXPECT_EQ. The magnitude is in the unsigned fields and the sign is in negative; the frame-count
// display differs, since its frames hold the signed count.
struct Fields {
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    // 64 bits wide, because displays without seconds keep the whole frame count here, up to a
    // magnitude of 2^63.
    std::uint64_t frames = 0;
    bool negative = false;
    bool operator==(Fields const& inOther) const {
        return hours == inOther.hours && minutes == inOther.minutes && seconds == inOther.seconds &&
               frames == inOther.frames && negative == inOther.negative;
    }
};
// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison shows fields
// such as -0:0:1:0 instead of raw bytes. It has to stay in the namespace of Fields for that lookup
// to work.
[[maybe_unused]] void PrintTo(Fields const& inFields, std::ostream* ioStream) {
    *ioStream << (inFields.negative ? "-" : "") << inFields.hours << ":" << inFields.minutes << ":" << inFields.seconds
              << ":" << inFields.frames;
}
Fields HMSF(std::uint32_t inHours, std::uint32_t inMinutes, std::uint32_t inSeconds, std::uint64_t inFrames,
            bool inNegative = false) {
    return Fields{inHours, inMinutes, inSeconds, inFrames, inNegative};
}
// Time to fields. TimeToHMSF writes through reference parameters, in the order hours, minutes,
// seconds, frames, negative.
Fields Split(TickTime inTime, FrameRate inRate, TimeDisplay inDisplay) {
    Fields fields;
    TimeToHMSF(fields.hours, fields.minutes, fields.seconds, fields.frames, fields.negative, inTime, inRate, inDisplay);
    return fields;
}
// Fields to time, the inverse of Split within one day. Longer times don't round-trip, since both
// directions wrap at 24 hours.
TickTime Join(Fields const& inFields, FrameRate inRate, TimeDisplay inDisplay) {
    return HMSFToTime(inFields.hours, inFields.minutes, inFields.seconds, inFields.frames, inFields.negative, inRate,
                      inDisplay);
}

// The frames of the drop-frame rows: (frame, fields) at 29.97 fps, display 102.
std::vector<std::pair<std::int64_t, Fields>> DropFrameRows() {
    // Labels run at 30 per second, but a minute skips labels 00 and 01 unless its number is a
    // multiple of ten. So minute 0 has 1800 frames, minutes 1 to 9 have 1798 each, ten minutes
    // have 1800 + 9 * 1798 = 17982 and an hour has 6 * 17982 = 107892. The last row is the final
    // frame of the day.
    std::vector<std::pair<std::int64_t, Fields>> rows = {
        {0, HMSF(0, 0, 0, 0)},
        {29, HMSF(0, 0, 0, 29)},
        {30, HMSF(0, 0, 1, 0)},
        {1799, HMSF(0, 0, 59, 29)},
        {1800, HMSF(0, 1, 0, 2)},
        {3597, HMSF(0, 1, 59, 29)},
        {3598, HMSF(0, 2, 0, 2)},
        {17981, HMSF(0, 9, 59, 29)},
        {17982, HMSF(0, 10, 0, 0)},
        {17982 + 1800, HMSF(0, 11, 0, 2)},
        {2 * 17982 - 1, HMSF(0, 19, 59, 29)},
        {107892, HMSF(1, 0, 0, 0)},
        {107892 * 23 + 107891, HMSF(23, 59, 59, 29)},
    };
    // Adds both sides of each minute boundary that skips labels. Minute 10 is left out because it
    // starts at label 00, and its boundary is already in the table above.
    for (std::uint32_t m = 1; m <= 19; ++m) {
        if (m == 10) continue;
        // First frame of minute m. For m = 2 this is 1800 + 1798 = 3598. From minute 11 the count
        // restarts after the first ten minutes and the full-length minute 10: m = 12 gives 17982 +
        // 1800 + 1798 = 21580.
        std::int64_t const first = m < 10 ? 1800 + (m - 1) * 1798 : 17982 + 1800 + (m - 11) * 1798;
        rows.push_back({first, HMSF(0, m, 0, 2)});
        rows.push_back({first - 1, HMSF(0, m - 1, 59, 29)});
    }
    return rows;
}

} // namespace

// ---- HMSF ------------------------------------------------------------------------------

TEST(TimecodeHMSF, DropFrameLabelsAndTheirInverse) {
    moxtest::AssertCapture capture;
    for (auto const& [frame, fields] : DropFrameRows()) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Split(Frames(frame, k2997), R(k2997), D(kTimeDisplay_2997DropTimecode)), fields);
        EXPECT_EQ(Join(fields, R(k2997), D(kTimeDisplay_2997DropTimecode)), Frames(frame, k2997));
        // The display counts source frames, whatever their rate.
        for (std::int64_t const rate : {k23976, k24, k25}) {
            // At 24 fps, frame 1800 lies 75 seconds into the media and still reads 0:01:00:02,
            // because the label depends on the frame number alone.
            EXPECT_EQ(Split(Frames(frame, rate), R(rate), D(kTimeDisplay_2997DropTimecode)), fields);
            EXPECT_EQ(Join(fields, R(rate), D(kTimeDisplay_2997DropTimecode)), Frames(frame, rate));
        }
    }
    // Valid drop-frame labels must pass in both directions without a report; the assertion about
    // label 1 is for skipped labels.
    EXPECT_EQ(capture.Count(), 0u);
}

// Same scheme at 60 labels per second with four labels skipped, 00 to 03. A short minute has 3596
// frames, ten minutes have 3600 + 9 * 3596 = 35964 and an hour has 6 * 35964 = 215784.
TEST(TimecodeHMSF, DropFrame5994) {
    moxtest::AssertCapture capture;
    TimeDisplay const display = D(kTimeDisplay_5994DropTimecode);
    struct Row {
        std::int64_t frame;
        Fields fields;
    } const rows[] = {
        {3599, HMSF(0, 0, 59, 59)},      {3600, HMSF(0, 1, 0, 4)},    {3600 + 3595, HMSF(0, 1, 59, 59)},
        {3600 + 3596, HMSF(0, 2, 0, 4)}, {35963, HMSF(0, 9, 59, 59)}, {35964, HMSF(0, 10, 0, 0)},
        {215784, HMSF(1, 0, 0, 0)},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.frame);
        EXPECT_EQ(Split(Frames(row.frame, k5994), R(k5994), display), row.fields);
        EXPECT_EQ(Join(row.fields, R(k5994), display), Frames(row.frame, k5994));
    }
    EXPECT_EQ(capture.Count(), 0u);
    // The skipped labels of second 0 name the frames before the minute; label 1 is reported.
    EXPECT_EQ(Join(HMSF(0, 1, 0, 0), R(k5994), display), Frames(3600, k5994));
    // The skipped labels 1 to 3 follow the plain sum: 3600 + 3 - 4 = 3599. Label 0 does not, as
    // the sum would give 3596; it names frame 3600, the same frame as label 4.
    EXPECT_EQ(Join(HMSF(0, 1, 0, 3), R(k5994), display), Frames(3599, k5994));
    EXPECT_EQ(Join(HMSF(0, 1, 0, 2), R(k5994), display), Frames(3598, k5994));
    // Checked before the next Join, which is the one that reports.
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(Join(HMSF(0, 1, 0, 1), R(k5994), display), Frames(3597, k5994));
    EXPECT_TRUE(capture.Contains("inFrames != 1", ""));
}

// At 29.97 two labels are skipped, so label 1 gives 1800 + 1 - 2 = 1799. Label 0 is accepted as
// the start of the minute and gives the same frame as label 2, without a report.
TEST(TimecodeHMSF, SkippedDropFrameLabels) {
    moxtest::AssertCapture capture;
    TimeDisplay const display = D(kTimeDisplay_2997DropTimecode);
    EXPECT_EQ(Join(HMSF(0, 1, 0, 0), R(k2997), display), Frames(1800, k2997));
    EXPECT_EQ(Join(HMSF(0, 1, 0, 2), R(k2997), display), Frames(1800, k2997));
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(Join(HMSF(0, 1, 0, 1), R(k2997), display), Frames(1799, k2997));
    // ASSERT rather than EXPECT: it ends the test if there is no report, so Reports()[0] is not
    // read from an empty list.
    ASSERT_EQ(capture.Count(), 1u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.condition, "inFrames != 1");
    EXPECT_EQ(report.message, "");
}

// At the common audio rates a source frame is one sample, so counting source frames would be
// useless for video displays. The time is divided by the display's whole frames per second
// instead: 96000 / 24 = 4000 samples per frame, for the 23.976 display too.
TEST(TimecodeHMSF, AudioCountedAtTheDisplayRate) {
    moxtest::AssertCapture capture;
    FrameRate const audio96 = kFrameRate_Audio96000;
    std::int64_t const sample = audio96.GetTicksPerFrame();
    for (TimeDisplayType const type : {kTimeDisplay_24Timecode, kTimeDisplay_23976Timecode}) {
        // The samples on both sides of a boundary show that a partly elapsed frame is rounded
        // down: 3999 samples are still frame 0, 4000 are frame 1.
        EXPECT_EQ(Split(Ticks(3999 * sample), audio96, D(type)), HMSF(0, 0, 0, 0));
        EXPECT_EQ(Split(Ticks(4000 * sample), audio96, D(type)), HMSF(0, 0, 0, 1));
        EXPECT_EQ(Split(Ticks(95999 * sample), audio96, D(type)), HMSF(0, 0, 0, 23));
        EXPECT_EQ(Split(Ticks(96000 * sample), audio96, D(type)), HMSF(0, 0, 1, 0));
        EXPECT_EQ(Join(HMSF(0, 0, 0, 1), audio96, D(type)), Ticks(4000 * sample));
    }
    TimeDisplay const drop = D(kTimeDisplay_2997DropTimecode);
    // The drop-frame display divides audio at 30 frames per second, so a frame is 96000 / 30 =
    // 3200 samples. 5760000 / 3200 = 1800, which is labelled 0:01:00:02, and 57542401 samples are
    // just past frame 17982, labelled 0:10:00:00.
    EXPECT_EQ(Split(Ticks(3201 * sample), audio96, drop), HMSF(0, 0, 0, 1));
    EXPECT_EQ(Split(Ticks(16000 * sample), audio96, drop), HMSF(0, 0, 0, 5));
    EXPECT_EQ(Split(Ticks(5760000 * sample), audio96, drop), HMSF(0, 1, 0, 2));
    EXPECT_EQ(Split(Ticks(57542401 * sample), audio96, drop), HMSF(0, 10, 0, 0));
    // Only the seven audio rates count as audio: 8 kHz is counted at its own rate.
    EXPECT_EQ(
        Split(Ticks(8000 * kFrameRate_Audio8000.GetTicksPerFrame()), kFrameRate_Audio8000, D(kTimeDisplay_24Timecode)),
        HMSF(0, 5, 33, 8));
    // The audio-samples display keeps the source rate and counts samples.
    FrameRate const audio48 = kFrameRate_Audio48000;
    EXPECT_EQ(Split(kTime_OneHour, audio48, D(kTimeDisplay_AudioSamples)), HMSF(1, 0, 0, 0));
    for (std::int64_t s : {0, 1, 23999, 47999}) {
        // With the audio-samples display the frames field is the sample number within the second,
        // from 0 to 47999 at 48 kHz.
        EXPECT_EQ(Split(Ticks(s * audio48.GetTicksPerFrame()), audio48, D(kTimeDisplay_AudioSamples)),
                  HMSF(0, 0, 0, s));
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeHMSF, EveryAudioRateCountsAtTheDisplayRate) {
    // One 24 fps frame of any of the seven audio rates is frame 1 of a 24 fps display;
    // 8, 11.025 and 16 kHz count their own samples.
    for (std::int64_t const ticksPerSample : {11520000, 7938000, 5760000, 5292000, 2880000, 2646000, 1323000}) {
        // The frame must come from the ticks. At 11520000 ticks per sample, one 24 fps frame is
        // 10584000000 / 11520000 = 918.75 samples; cutting that to 918 samples first would fall
        // short of frame 1.
        EXPECT_EQ(TC(Frames(1, k24), R(ticksPerSample), D(kTimeDisplay_24Timecode)), "00:00:00:01") << ticksPerSample;
        // 1/24 second is 1.25 frames at 30 per second, rounded down to frame 1.
        EXPECT_EQ(TC(Frames(1, k24), R(ticksPerSample), D(kTimeDisplay_2997DropTimecode)), "00;00;00;01");
    }
    // The samples are counted as if they were frames: 10584000000 ticks hold 666 whole samples at
    // 16 kHz, and 666 = 27 * 24 + 18.
    EXPECT_EQ(TC(Frames(1, k24), kFrameRate_Audio16000, D(kTimeDisplay_24Timecode)), "00:00:27:18"); // 666 samples
    EXPECT_EQ(TC(Frames(1, k24), kFrameRate_Audio8000, D(kTimeDisplay_24Timecode)), "00:00:13:21");  // 333 samples
}

// Here the frames field holds milliseconds, 0 to 999, taken from the ticks whatever the source
// rate. A millisecond is 8 samples at 8 kHz and 192 samples at 1323000 ticks per sample, so 7999
// samples at 8 kHz are 999.875 ms and show 999.
TEST(TimecodeHMSF, Milliseconds) {
    moxtest::AssertCapture capture;
    TimeDisplay const ms = D(kTimeDisplay_Milliseconds);
    FrameRate const audio8 = kFrameRate_Audio8000;
    FrameRate const audio192 = R(1323000);
    struct Row {
        FrameRate rate;
        std::int64_t samples;
        Fields fields;
    } const rows[] = {
        {audio8, 7, HMSF(0, 0, 0, 0)},        {audio8, 8, HMSF(0, 0, 0, 1)},
        {audio8, 7992, HMSF(0, 0, 0, 999)},   {audio8, 7999, HMSF(0, 0, 0, 999)},
        {audio8, 8008, HMSF(0, 0, 1, 1)},     {audio192, 191, HMSF(0, 0, 0, 0)},
        {audio192, 192192, HMSF(0, 0, 1, 1)}, {audio8, 8000 * 3723, HMSF(1, 2, 3, 0)},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.samples);
        EXPECT_EQ(Split(Ticks(row.samples * row.rate.GetTicksPerFrame()), row.rate, ms), row.fields);
    }
    // In the other direction a millisecond becomes its exact tick count, which is a whole number
    // of samples at both rates.
    EXPECT_EQ(Join(HMSF(0, 0, 0, 1), audio8, ms), Ticks(8 * audio8.GetTicksPerFrame()));
    EXPECT_EQ(Join(HMSF(0, 0, 0, 1), audio192, ms), Ticks(192 * audio192.GetTicksPerFrame()));
    EXPECT_EQ(Join(HMSF(0, 0, 0, 999), audio8, ms), Ticks(7992 * audio8.GetTicksPerFrame()));
    // The milliseconds of the ticks, toward zero: the sign follows them.
    EXPECT_EQ(Split(Ticks(-1), audio8, ms), HMSF(0, 0, 0, 0, false));
    // 254016000 ticks are one millisecond, the smallest magnitude that sets the sign; the single
    // tick above rounds to 0 and leaves it clear.
    EXPECT_EQ(Split(Ticks(-254016000), audio8, ms), HMSF(0, 0, 0, 1, true));
    EXPECT_EQ(capture.Count(), 0u);
}

// Times of 24 hours or more lose their whole days, in both directions. Negative times split by
// magnitude with the sign kept apart, so -24 frames are 0:00:1:00 with negative set.
TEST(TimecodeHMSF, DaysWrapAndNegativeTimes) {
    moxtest::AssertCapture capture;
    FrameRate const rate = R(k24);
    TimeDisplay const display = D(kTimeDisplay_24Timecode);
    EXPECT_EQ(Split(kTime_OneHour * 24, rate, display), HMSF(0, 0, 0, 0));
    EXPECT_EQ(Split(kTime_OneHour * 25, rate, display), HMSF(1, 0, 0, 0));
    EXPECT_EQ(Join(HMSF(24, 0, 0, 0), rate, display), Ticks(0));
    EXPECT_EQ(Split(Frames(-24, k24), rate, display), HMSF(0, 0, 1, 0, true));
    // Less than a frame below zero: frame 0, so the flag is clear, except under drop
    // frame, whose flag follows the ticks.
    EXPECT_EQ(Split(Ticks(-1), rate, display), HMSF(0, 0, 0, 0, false));
    EXPECT_EQ(Split(Ticks(-1), rate, D(kTimeDisplay_2997DropTimecode)), HMSF(0, 0, 0, 0, true));
    EXPECT_EQ(Join(HMSF(0, 0, 1, 0, true), rate, display), Frames(-24, k24));
    EXPECT_EQ(capture.Count(), 0u);
}

// Fields above their normal range are accepted and carried upward rather than rejected.
TEST(TimecodeHMSF, FieldsCarryIntoTheNext) {
    FrameRate const rate = R(k24);
    TimeDisplay const display = D(kTimeDisplay_24Timecode);
    EXPECT_EQ(Join(HMSF(0, 0, 3600, 0), rate, display), kTime_OneHour);
    EXPECT_EQ(Join(HMSF(0, 0, 0, 48), rate, display), Frames(48, k24));
    EXPECT_EQ(Join(HMSF(0, 120, 0, 0), rate, display), kTime_OneHour * 2);
    // 60 * 25 minutes are 25 hours, which wrap to 1 hour; the 5 frames are kept.
    EXPECT_EQ(Join(HMSF(0, 60 * 25, 0, 5), rate, display), kTime_OneHour + Frames(5, k24));
    // Drop frame carries before it labels: 30 frames are second 1.
    EXPECT_EQ(Join(HMSF(0, 0, 0, 30), R(k2997), D(kTimeDisplay_2997DropTimecode)), Frames(30, k2997));
}

TEST(TimecodeHMSF, LargeFieldsCarryIn64Bits) {
    // Frames beyond 32 bits, and seconds, minutes and hours whose carries leave 32 bits,
    // name the time of their exact sum, wrapped at 24 hours.
    FrameRate const rate = R(k24);
    TimeDisplay const display = D(kTimeDisplay_24Timecode);
    // An independent reference for Join. 128-bit arithmetic leaves room for the largest row, where
    // the hours alone add about 1.5 * 10^13 seconds and the frames 2^64 / 24 seconds.
    auto expected = [](unsigned __int128 inHours, unsigned __int128 inMinutes, unsigned __int128 inSeconds,
                       unsigned __int128 inFrames) {
        // Frames first carry whole seconds, then the seconds wrap at 86400, while the remaining
        // frames stay apart. For 2^40 frames this gives 45812984490 seconds and 16 frames; modulo
        // 86400 that is 75690 seconds, or 21:01:30:16.
        unsigned __int128 const seconds = ((inHours * 60 + inMinutes) * 60 + inSeconds) + inFrames / 24;
        return Frames(static_cast<std::int64_t>(seconds % 86400) * 24 + static_cast<std::int64_t>(inFrames % 24), k24);
    };
    std::uint32_t const max32 = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t const max64 = std::numeric_limits<std::uint64_t>::max();
    struct Row {
        std::uint32_t hours, minutes, seconds;
        std::uint64_t frames;
    } const rows[] = {
        {0, 0, 0, std::uint64_t{1} << 40}, {0, 0, 0, max64}, {0, 0, max32, 0}, {0, max32, max32, 0},
        {max32, max32, max32, max64},      {23, 59, 59, 23},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.frames);
        EXPECT_EQ(Join(HMSF(row.hours, row.minutes, row.seconds, row.frames), rate, display),
                  expected(row.hours, row.minutes, row.seconds, row.frames));
    }
}

TEST(TimecodeHMSF, SmallestFrameCountTakesItsMagnitudeUnsigned) {
    // A rate of 1 tick per frame turns the smallest tick count into the smallest frame
    // count, whose magnitude 2^63 only an unsigned number holds.
    moxtest::AssertCapture capture;
    // Negating this value as a signed number would overflow, which is undefined behaviour, so the
    // magnitude must be formed in unsigned arithmetic.
    TickTime const smallest = Ticks(std::numeric_limits<std::int64_t>::min());
    std::uint64_t const magnitude = std::uint64_t{1} << 63;
    std::uint64_t const seconds = magnitude / 24;
    // The expected fields come from the unsigned magnitude: its remainder modulo 24 is 8 frames,
    // and the hours are wrapped to one day.
    EXPECT_EQ(Split(smallest, R(1), D(kTimeDisplay_24Timecode)),
              HMSF(static_cast<std::uint32_t>(seconds / 3600 % 24), static_cast<std::uint32_t>(seconds % 3600 / 60),
                   static_cast<std::uint32_t>(seconds % 60), magnitude % 24, true));
    // Checks just the sign and the hour range here; the exact labels of drop-frame splits are
    // covered by the row tables.
    Fields const drop = Split(smallest, R(1), D(kTimeDisplay_2997DropTimecode));
    EXPECT_TRUE(drop.negative);
    EXPECT_LT(drop.hours, 24u);
    // This display stores the signed count in an unsigned field. For the smallest count, two's
    // complement and magnitude are the same bits, 2^63.
    EXPECT_EQ(Split(smallest, R(1), D(kTimeDisplay_Frames)), HMSF(0, 0, 0, magnitude, true));
    EXPECT_EQ(TC(smallest, R(1), D(kTimeDisplay_Frames)), "-9223372036854775808");
    // At 16 ticks per frame the count is -2^59 frames, and at 16 frames per foot that is -2^55
    // feet with no frames left over.
    EXPECT_EQ(TC(smallest, R(16), D(kTimeDisplay_35mmFeetFrames)), "-36028797018963968+00");
    EXPECT_EQ(Split(smallest, R(1), CustomZero()), HMSF(0, 0, 0, magnitude, true));
    // Milliseconds of the smallest tick count.
    std::uint64_t const ms = magnitude / 254016000;
    EXPECT_EQ(Split(smallest, R(1), D(kTimeDisplay_Milliseconds)).frames, ms % 1000);
    EXPECT_EQ(capture.Count(), 0u);
}

// With no seconds there is no day to wrap at either: 86400 * 24 frames, a whole day at 24 fps,
// must come back unchanged.
TEST(TimecodeHMSF, ZeroFramesPerSecondKeepsTheCountInTheFrames) {
    // A custom display of 0 frames per second has no seconds to fill: the frame count
    // stays whole in the frames, the inverse of HMSFToTime at 0 frames per second.
    moxtest::AssertCapture capture;
    TimeDisplay const zero = CustomZero();
    for (std::int64_t const frame : {0, 1, 100, 86400 * 24, -7}) {
        SCOPED_TRACE(frame);
        Fields const fields = Split(Frames(frame, k24), R(k24), zero);
        // A negative count is stored as magnitude and sign, unlike in the frame-count display.
        EXPECT_EQ(fields, HMSF(0, 0, 0, static_cast<std::uint64_t>(frame < 0 ? -frame : frame), frame < 0));
        EXPECT_EQ(Join(fields, R(k24), zero), Frames(frame, k24));
    }
    // One report for each of the five Join calls, even for frame 0, since 0 < 0 is false. Split
    // adds none.
    EXPECT_EQ(capture.Count(), 5u); // HMSFToTime reports each time
    EXPECT_TRUE(capture.Contains("inFrames < displayFPS", ""));
    // The frames field widens to hold the whole count instead of cutting it.
    EXPECT_EQ(TC(Frames(100, k24), R(k24), zero), "00:00:00:100");
}

TEST(TimecodeHMSF, TimesBeyond64BitsWrap) {
    // HMSFToTime has no failure value: a time beyond the 64-bit range wraps (the parser
    // gives kTime_Invalid for the same fields).
    moxtest::AssertCapture capture;
    std::uint64_t const frames = std::uint64_t{1} << 63;
    EXPECT_EQ(Join(HMSF(0, 0, 0, frames), R(1), CustomZero()), Ticks(std::numeric_limits<std::int64_t>::min()));
    // 3 * 4 * 10^18 = 12 * 10^18 is above the largest 64-bit signed value, about 9.22 * 10^18. The
    // expected value is built in unsigned arithmetic, where wrapping is defined, and then cast: 12
    // * 10^18 - 2^64 = -6446744073709551616.
    EXPECT_EQ(Join(HMSF(0, 0, 0, 3), R(4000000000000000000), D(kTimeDisplay_24Timecode)),
              Ticks(static_cast<std::int64_t>(std::uint64_t{12000000000000000000u})));
    // The sign is applied modulo 2^64 as well, so the negative input gives the opposite wrapped
    // value, which is positive here.
    EXPECT_EQ(Join(HMSF(0, 0, 0, 3, true), R(4000000000000000000), D(kTimeDisplay_24Timecode)),
              Ticks(static_cast<std::int64_t>(0 - std::uint64_t{12000000000000000000u})));
}

// A display that has no hours, minutes and seconds is reported, but the call still returns a
// usable result. At 24 fps, 25 frames become 1 second and 1 frame, and Join turns them back into
// 25 frames.
TEST(TimecodeHMSF, DisplaysWithoutHMSFAreReported) {
    moxtest::AssertCapture capture;
    // Feet and frames are reported, then split like a non-drop display at the source
    // rate's whole frames per second.
    EXPECT_EQ(Split(Frames(25, k24), R(k24), D(kTimeDisplay_16mmFeetFrames)), HMSF(0, 0, 1, 1));
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].file, kSourceFile);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::TimeToHMSF");
    EXPECT_TRUE(capture.Contains("IsHMSFTimeDisplay(inTimeDisplay)", ""));
    // Both functions report the same condition, so the old report must go before the next check
    // can prove that HMSFToTime made its own.
    capture.Clear();
    EXPECT_EQ(Join(HMSF(0, 0, 1, 1), R(k24), D(kTimeDisplay_35mmFeetFrames)), Frames(25, k24));
    EXPECT_TRUE(capture.Contains("IsHMSFTimeDisplay(inTimeDisplay)", ""));
    capture.Clear();
    // The frame-count display holds the signed count (two's complement).
    EXPECT_EQ(Split(Frames(-25, k24), R(k24), D(kTimeDisplay_Frames)),
              HMSF(0, 0, 0, static_cast<std::uint64_t>(std::int64_t{-25}), true));
    EXPECT_EQ(capture.Count(), 0u);
}

// A default TimeDisplay picks its display from the source rate. At 29.97 frame 1800 reads
// 0:01:00:02, which shows that drop frame was chosen; non-drop would give 0:01:00:00.
TEST(TimecodeHMSF, FollowTheMedia) {
    moxtest::AssertCapture capture;
    // 999 becomes the display for the rate, drop frame preferred.
    EXPECT_EQ(Split(Frames(1800, k2997), R(k2997), TimeDisplay()), HMSF(0, 1, 0, 2));
    EXPECT_EQ(Split(Frames(25, k25), R(k25), TimeDisplay()), HMSF(0, 0, 1, 0));
    EXPECT_EQ(capture.Count(), 0u);
    // A missing rate is reported and shows as 29.97 drop frame with zero fields.
    EXPECT_EQ(Split(kTime_OneHour, kFrameRate_Zero, TimeDisplay()), HMSF(0, 0, 0, 0));
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));
}

TEST(TimecodeHMSF, FramesPerFoot) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(GetFramesPerFoot(D(kTimeDisplay_16mmFeetFrames)), 40);
    EXPECT_EQ(GetFramesPerFoot(D(kTimeDisplay_35mmFeetFrames)), 16);
    EXPECT_EQ(capture.Count(), 0u);
    // A display without feet gives 0 along with the report, so callers that divide by the result
    // must check the display first.
    EXPECT_EQ(GetFramesPerFoot(D(kTimeDisplay_24Timecode)), 0);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::GetFramesPerFoot");
    EXPECT_TRUE(capture.Contains("IsFeetFramesDisplay(inTimeDisplay)", ""));
}

// ---- Text ------------------------------------------------------------------------------

TEST(TimecodeText, StyleFlags) {
    // Declared before the rows are formatted so that the final Count() covers the whole table: no
    // combination of flags here may report.
    moxtest::AssertCapture capture;
    struct Row {
        // Combined flags can give more than the sum of their effects. NoLeadingZeros still leaves
        // seconds and frames, so zero is 0:00. KeepMinutes alone changes nothing, 18 keeps the
        // minutes (0:01:00), and KeepMinutes with both NoLeadingZeros and ExplicitSign drops them
        // again (+1:00).
        unsigned int flags;
        // Counted at 24 fps. PreviousFrame steps back one frame before formatting, so frame 0
        // becomes -1, which reads 23:00:00:01, or -00:00:00:01 with ExplicitSign.
        std::int64_t frames;
        // ExplicitSign writes + or - but nothing for zero. Without it a negative time shows in its
        // hours: -(24 * 3600 + 1) frames have the magnitude 1:00:00:01, and 23 - 1 gives
        // 22:00:00:01. With NoHours as well, nothing marks the time as negative.
        char const* text;
    } const rows[] = {
        {0, 0, "00:00:00:00"},
        {0, 24 * 3723 + 4, "01:02:03:04"},
        {kTimecodeStyle_NoHours, 24, "00:01:00"},
        {kTimecodeStyle_NoLeadingZeros, 0, "0:00"},
        {kTimecodeStyle_NoLeadingZeros, 24, "1:00"},
        {kTimecodeStyle_NoLeadingZeros, 24 * 60, "1:00:00"},
        {kTimecodeStyle_NoLeadingZeros, 24 * 3600 + 2, "1:00:00:02"},
        {kTimecodeStyle_NoLeadingZeros, 24 * 36000, "10:00:00:00"},
        {kTimecodeStyle_NoHours | kTimecodeStyle_NoLeadingZeros, 24 * 3601, "1:00"},
        {6, 24, "+1:00"},
        {6, -24, "-1:00"},
        {kTimecodeStyle_ExplicitSign, 0, "00:00:00:00"},
        {kTimecodeStyle_ExplicitSign, 1, "+00:00:00:01"},
        {kTimecodeStyle_ExplicitSign, -1, "-00:00:00:01"},
        {kTimecodeStyle_ExplicitSign, -24, "-00:00:01:00"},
        {kTimecodeStyle_NoHours, -24, "00:01:00"},
        {kTimecodeStyle_PreviousFrame, 24, "00:00:00:23"},
        {kTimecodeStyle_PreviousFrame, 0, "23:00:00:01"},
        {kTimecodeStyle_PreviousFrame | kTimecodeStyle_ExplicitSign, 0, "-00:00:00:01"},
        {kTimecodeStyle_KeepMinutes, 24, "00:00:01:00"},
        {18, 0, "0:00:00"},
        {18, 24, "0:01:00"},
        {18, 24 * 12 + 5, "0:12:05"},
        {18, 1440, "1:00:00"},
        {18, 14400, "10:00:00"},
        {kTimecodeStyle_NoLeadingZeros | kTimecodeStyle_ExplicitSign | kTimecodeStyle_KeepMinutes, 24, "+1:00"},
        {kTimecodeStyle_ColonSeparators, 24, "00:00:01:00"},
        {64 | 128 | 0x80000000u, 24, "00:00:01:00"},
        // A negative time without a sign shows 23 minus the hours of its magnitude.
        {0, -1, "23:00:00:01"},
        {0, -24, "23:00:01:00"},
        {0, -24 * 3600 - 1, "22:00:00:01"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.flags);
        SCOPED_TRACE(row.frames);
        EXPECT_EQ(TC(Frames(row.frames, k24), R(k24), D(kTimeDisplay_24Timecode), row.flags), row.text);
    }
    // One tick below zero rounds to frame 0 and is not negative, so the hours stay 00 and not 23.
    EXPECT_EQ(TC(Ticks(-1), R(k24), D(kTimeDisplay_24Timecode)), "00:00:00:00");
    EXPECT_EQ(TC(kTime_OneHour * 24, R(k24), D(kTimeDisplay_24Timecode)), "00:00:00:00");
    EXPECT_EQ(TC(kTime_OneHour * 25, R(k24), D(kTimeDisplay_24Timecode)), "01:00:00:00");
    EXPECT_EQ(capture.Count(), 0u);
}

// Drop-frame text uses semicolons between its fields unless ColonSeparators is set.
TEST(TimecodeText, DropFrameSeparators) {
    FrameRate const rate = R(k2997);
    TimeDisplay const drop = D(kTimeDisplay_2997DropTimecode);
    EXPECT_EQ(TC(Frames(30, k2997), rate, drop), "00;00;01;00");
    EXPECT_EQ(TC(Frames(30, k2997), rate, drop, kTimecodeStyle_ColonSeparators), "00:00:01:00");
    EXPECT_EQ(TC(Frames(30, k2997), rate, drop, 18), "0;01;00");
    // Under drop frame the sign follows the ticks, so even one tick below zero counts as negative
    // and shows hour 23, although the other fields are zero.
    EXPECT_EQ(TC(Ticks(-1), rate, drop), "23;00;00;00");
    EXPECT_EQ(TC(Frames(3600, k5994), R(k5994), D(kTimeDisplay_5994DropTimecode)), "00;01;00;04");
    // The non-drop displays of the same rates use colons.
    EXPECT_EQ(TC(Frames(1800, k2997), rate, D(kTimeDisplay_2997NonDropTimecode)), "00:01:00:00");
    for (auto const& [frame, fields] : DropFrameRows()) {
        char expected[32];
        // Builds the text from the table fields without the code under test. The fields here have
        // at most two digits, so the result is 11 characters and fits the buffer.
        std::snprintf(expected, sizeof expected, "%02u;%02u;%02u;%02u", fields.hours, fields.minutes, fields.seconds,
                      static_cast<unsigned int>(fields.frames));
        // The text must be the same for each source rate, since the label is made from the frame
        // number.
        for (std::int64_t const source : {k2997, k23976, k24, k25}) {
            EXPECT_EQ(TC(Frames(frame, source), R(source), drop), expected) << frame;
        }
    }
}

TEST(TimecodeText, SourceFramesCountedAtTheDisplayRate) {
    struct Row {
        // The source rate sets which frame a time falls in; the display rate then groups those
        // frames into seconds. 86400 frames shown at 25 per second are 3456 seconds, 00:57:36:00,
        // whether the source runs at 23.976 or 24.
        std::int64_t frames;
        std::int64_t rate;
        TimeDisplay display;
        // The 11988 display groups frames by 12 and the 14985 display by 15, so 15 * 61 + 14
        // frames read 00:01:01:14. Real time plays no part: frame 1293806 is 43126 seconds of 30
        // frames plus 26, hence 11:58:46:26.
        char const* text;
    } const rows[] = {
        {86400, k23976, D(kTimeDisplay_25Timecode), "00:57:36:00"},
        {86400, k24, D(kTimeDisplay_25Timecode), "00:57:36:00"},
        {86400, k24, D(kTimeDisplay_2997NonDropTimecode), "00:48:00:00"},
        {86400, k23976, D(kTimeDisplay_30Timecode), "00:48:00:00"},
        {86400, k24, D(kTimeDisplay_48Timecode), "00:30:00:00"},
        {86400, k24, D(kTimeDisplay_50Timecode), "00:28:48:00"},
        {86400, k24, D(kTimeDisplay_5994NonDropTimecode), "00:24:00:00"},
        {86400, k23976, D(kTimeDisplay_60Timecode), "00:24:00:00"},
        {90000, k25, D(kTimeDisplay_23976Timecode), "01:02:30:00"},
        {90000, k25, D(kTimeDisplay_24Timecode), "01:02:30:00"},
        {90000, k25, D(kTimeDisplay_2997NonDropTimecode), "00:50:00:00"},
        {90000, k25, D(kTimeDisplay_30Timecode), "00:50:00:00"},
        {90000, k25, D(kTimeDisplay_48Timecode), "00:31:15:00"},
        {90000, k25, D(kTimeDisplay_50Timecode), "00:30:00:00"},
        {90000, k25, D(kTimeDisplay_5994NonDropTimecode), "00:25:00:00"},
        {90000, k25, D(kTimeDisplay_60Timecode), "00:25:00:00"},
        {108000, k2997, D(kTimeDisplay_23976Timecode), "01:15:00:00"},
        {108000, k30, D(kTimeDisplay_24Timecode), "01:15:00:00"},
        {108000, k2997, D(kTimeDisplay_25Timecode), "01:12:00:00"},
        {108000, k30, D(kTimeDisplay_48Timecode), "00:37:30:00"},
        {108000, k2997, D(kTimeDisplay_50Timecode), "00:36:00:00"},
        {108000, k30, D(kTimeDisplay_5994NonDropTimecode), "00:30:00:00"},
        {108000, k2997, D(kTimeDisplay_60Timecode), "00:30:00:00"},
        {60, k24, Custom(1), "00:01:00:0"},
        {1440, k24, Custom(1), "00:24:00:0"},
        {12 * 61, k24, D(kTimeDisplay_11988Timecode), "00:01:01:00"},
        {15 * 61 + 14, k24, D(kTimeDisplay_14985Timecode), "00:01:01:14"},
        // Within the day: the frame at 11:59:30 of real time.
        {1293806, k2997, D(kTimeDisplay_2997NonDropTimecode), "11:58:46:26"},
        {172680, kTicksPerSecond / 4, Custom(2), "23:59:00:0"},
        {172681, kTicksPerSecond / 4, Custom(2), "23:59:00:1"},
        {172798, kTicksPerSecond / 4, Custom(2), "23:59:59:0"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TC(Frames(row.frames, row.rate), R(row.rate), row.display), row.text);
    }
    // The frame that holds 11:59:30 of real time.
    EXPECT_EQ(TC(Ticks(43170 * kTicksPerSecond), R(k2997), D(kTimeDisplay_2997NonDropTimecode)), "11:58:46:26");
}

// fps * 3600 source frames must read as exactly one hour on a non-drop display of fps frames per
// second, however slow or fast the source is.
TEST(TimecodeText, OneHourAtAnyRate) {
    moxtest::AssertCapture capture;
    std::vector<TimeDisplay> displays;
    for (TimeDisplayType const type :
         {kTimeDisplay_24Timecode, kTimeDisplay_25Timecode, kTimeDisplay_2997NonDropTimecode, kTimeDisplay_30Timecode,
          kTimeDisplay_50Timecode, kTimeDisplay_5994NonDropTimecode, kTimeDisplay_60Timecode,
          kTimeDisplay_23976Timecode, kTimeDisplay_48Timecode, kTimeDisplay_11988Timecode,
          kTimeDisplay_14985Timecode}) {
        displays.push_back(D(type));
    }
    for (unsigned int const fps : {1u, 2u, 10u, 11u, 100u, 101u, 1000u, 1001u}) displays.push_back(Custom(fps));
    for (double const sourceFps : {0.1, 0.5, 1.0, 3.8, 12.5, 23.976, 29.97, 119.88, 239.76, 1000.0}) {
        FrameRate const rate(sourceFps);
        for (TimeDisplay const& display : displays) {
            unsigned int const fps = display.GetDisplayFramesPerSecond();
            // The frame field is as wide as the largest frame number, fps - 1, and not fps itself:
            // 10 frames per second need one digit, 11 need two, 1000 need three and 1001 need
            // four.
            std::size_t const width = fps <= 10 ? 1 : fps <= 100 ? 2 : fps <= 1000 ? 3 : 4;
            std::string const expected = "01:00:00:" + std::string(width, '0');
            SCOPED_TRACE(sourceFps);
            SCOPED_TRACE(fps);
            // The product stays within 64 bits for the whole table, though narrowly: 1001 * 3600
            // frames of 10 seconds each are about 9.15 * 10^18 ticks, against a limit of about
            // 9.22 * 10^18.
            EXPECT_EQ(TC(TickTime(std::int64_t{fps} * 3600, rate), rate, display), expected);
            // One day later, the same text (where that still fits 64-bit ticks).
            std::int64_t later = 0;
            // 3600 + 86400 seconds are 25 hours on the display, which wrap to the same text. Slow
            // sources with many frames per second don't fit, such as 1001 at 0.1 fps with about
            // 2.3 * 10^20 ticks, and those pairs are skipped.
            if (moxmediatypes::safe::CheckedMul(std::int64_t{fps} * (3600 + 86400), rate.GetTicksPerFrame(), later)) {
                EXPECT_EQ(TC(Ticks(later), rate, display), expected);
            }
        }
    }
    // 86400 frames at 0.1 fps are 240 hours of real time.
    EXPECT_EQ(TC(TickTime(86400, FrameRate(0.1)), FrameRate(0.1), D(kTimeDisplay_24Timecode)), "01:00:00:00");
    // The audio-samples display: as many digits as the widest sample number.
    struct Audio {
        FrameRate rate;
        // The largest sample number sets the width: 7999 needs four digits, 11024 needs five and
        // 191999 needs six.
        char const* text;
    } const audio[] = {
        {kFrameRate_Audio8000, "01:00:00:0000"},   {kFrameRate_Audio11025, "01:00:00:00000"},
        {kFrameRate_Audio48000, "01:00:00:00000"}, {kFrameRate_Audio96000, "01:00:00:00000"},
        {R(1323000), "01:00:00:000000"},
    };
    for (Audio const& row : audio) EXPECT_EQ(TC(kTime_OneHour, row.rate, D(kTimeDisplay_AudioSamples)), row.text);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeText, FirstSecond) {
    EXPECT_EQ(TC(Frames(23, k24), R(k24), D(kTimeDisplay_24Timecode)), "00:00:00:23");
    EXPECT_EQ(TC(Frames(24, k24), R(k24), D(kTimeDisplay_24Timecode)), "00:00:01:00");
    // A full day plus 23 frames shows the same text as the 23 frames alone.
    EXPECT_EQ(TC(Frames(23 + 24 * 86400, k24), R(k24), D(kTimeDisplay_24Timecode)), "00:00:00:23");
    EXPECT_EQ(TC(Ticks(std::int64_t{47999} * 5292000), kFrameRate_Audio48000, D(kTimeDisplay_AudioSamples)),
              "00:00:00:47999");
    EXPECT_EQ(TC(Ticks(std::int64_t{48000} * 5292000), kFrameRate_Audio48000, D(kTimeDisplay_AudioSamples)),
              "00:00:01:00000");
    EXPECT_EQ(TC(Frames(1000, k24), R(k24), Custom(1001)), "00:00:00:1000");
    // The frame number is padded to the width of 1000, the largest value at 1001 frames per
    // second.
    EXPECT_EQ(TC(Frames(5, k24), R(k24), Custom(1001)), "00:00:00:0005");
    EXPECT_EQ(TC(Frames(1001, k24), R(k24), Custom(1001)), "00:00:01:0000");
}

TEST(TimecodeText, Audio) {
    moxtest::AssertCapture capture;
    FrameRate const audio96 = kFrameRate_Audio96000;
    // Shared by the tables below, each of which counts samples at its own rate.
    struct Row {
        std::int64_t samples;
        char const* text;
    };
    Row const video[] = {{0, "00:00:00:00"},     {1, "00:00:00:00"},     {3999, "00:00:00:00"},
                         {4000, "00:00:00:01"},  {4001, "00:00:00:01"},  {8000, "00:00:00:02"},
                         {92000, "00:00:00:23"}, {95999, "00:00:00:23"}, {96000, "00:00:01:00"}};
    for (Row const& row : video) {
        // 2646000 ticks are one sample at 96 kHz and 4000 samples are one frame, so 92000 samples
        // show frame 23. Both 24-per-second displays must give the same text.
        EXPECT_EQ(TC(Ticks(row.samples * 2646000), audio96, D(kTimeDisplay_24Timecode)), row.text);
        EXPECT_EQ(TC(Ticks(row.samples * 2646000), audio96, D(kTimeDisplay_23976Timecode)), row.text);
    }
    Row const drop[] = {{0, "00;00;00;00"},       {1, "00;00;00;00"},       {3201, "00;00;00;01"},
                        {16000, "00;00;00;05"},   {95999, "00;00;00;29"},   {96000, "00;00;01;00"},
                        {5760000, "00;01;00;02"}, {57542401, "00;10;00;00"}};
    for (Row const& row : drop) {
        // At 3200 samples per frame, 95999 samples are still frame 29 and 96000 start second 1.
        EXPECT_EQ(TC(Ticks(row.samples * 2646000), audio96, D(kTimeDisplay_2997DropTimecode)), row.text);
    }
    FrameRate const audio8 = kFrameRate_Audio8000;
    Row const ms8[] = {{0, "00:00:00.000"},    {1, "00:00:00.000"},    {7, "00:00:00.000"},    {8, "00:00:00.001"},
                       {16, "00:00:00.002"},   {7992, "00:00:00.999"}, {7999, "00:00:00.999"}, {8000, "00:00:01.000"},
                       {8001, "00:00:01.000"}, {8008, "00:00:01.001"}};
    for (Row const& row : ms8) {
        // Milliseconds are written with three digits after a point. Times are cut, not rounded:
        // 7999 samples at 8 kHz show .999 rather than the next second.
        EXPECT_EQ(TC(Ticks(row.samples * audio8.GetTicksPerFrame()), audio8, D(kTimeDisplay_Milliseconds)), row.text);
    }
    Row const ms192[] = {{191, "00:00:00.000"},    {192, "00:00:00.001"},    {191808, "00:00:00.999"},
                         {191999, "00:00:00.999"}, {192000, "00:00:01.000"}, {192001, "00:00:01.000"},
                         {192192, "00:00:01.001"}};
    for (Row const& row : ms192) {
        EXPECT_EQ(TC(Ticks(row.samples * 1323000), R(1323000), D(kTimeDisplay_Milliseconds)), row.text);
    }
    EXPECT_EQ(TC(Ticks(-254016000), audio8, D(kTimeDisplay_Milliseconds), kTimecodeStyle_ExplicitSign),
              "-00:00:00.001");
    // 48 kHz follows the media as audio samples.
    EXPECT_EQ(TC(kTime_OneSecond, kFrameRate_Audio48000, TimeDisplay()), "00:00:01:00000");
    EXPECT_EQ(capture.Count(), 0u);
}

// These displays have no hours in which to show a negative time, so the minus sign is written
// without ExplicitSign too; the flag adds a plus for positive values.
TEST(TimecodeText, FrameCountAndFeetAndFrames) {
    moxtest::AssertCapture capture;
    FrameRate const rate = R(k24);
    TimeDisplay const frames = D(kTimeDisplay_Frames);
    TimeDisplay const feet35 = D(kTimeDisplay_35mmFeetFrames);
    struct Row {
        TimeDisplay display;
        // Feet and frames are quotient and remainder of the magnitude: 197 = 12 * 16 + 5 gives
        // 12+05, and -17 gives -1+01. The 16 mm display divides by 40, so 39 frames are still
        // 0+39. The frames part has two digits; the feet are not padded.
        std::int64_t frames;
        unsigned int flags;
        char const* text;
    } const rows[] = {
        {frames, 25, 0, "25"},
        {frames, -25, 0, "-25"},
        {frames, 25, kTimecodeStyle_ExplicitSign, "+25"},
        {frames, -25, kTimecodeStyle_ExplicitSign, "-25"},
        {frames, 0, kTimecodeStyle_ExplicitSign, "0"},
        {frames, 25, kTimecodeStyle_PreviousFrame, "24"},
        {frames, 123456789, kTimecodeStyle_NoHours, "123456789"},
        {feet35, 197, 0, "12+05"},
        {feet35, 197, kTimecodeStyle_ExplicitSign, "+12+05"},
        {feet35, -17, 0, "-1+01"},
        {feet35, -17, kTimecodeStyle_ExplicitSign, "-1+01"},
        {feet35, 0, 0, "0+00"},
        {feet35, 16 * 1000 + 15, 0, "1000+15"},
        {D(kTimeDisplay_16mmFeetFrames), 40, 0, "1+00"},
        {D(kTimeDisplay_16mmFeetFrames), 39, 0, "0+39"},
        // The keep-minutes rule applies to hours-minutes-seconds-frames texts only.
        {frames, -25, 18, "-25"},
        {frames, 25, 18, "25"},
        {feet35, 197, 18, "12+05"},
        {feet35, -17, 18, "-1+01"},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TC(Frames(row.frames, k24), rate, row.display, row.flags), row.text);
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimecodeText, TheFrameWidthAsksTheDisplayAgain) {
    // The fields and the width of the frame field each ask the display for its frames per
    // second, so a display that reports when asked reports twice.
    moxtest::AssertCapture capture;
    // This display value has no frames per second, so the 24 frames are not carried into a second
    // and the text ends in 24.
    EXPECT_EQ(TC(Frames(24, k24), R(k24), D(static_cast<TimeDisplayType>(5))), "00:00:00:24");
    ASSERT_EQ(capture.Count(), 2u);
    for (moxcore::AssertReport const& report : capture.Reports()) {
        EXPECT_EQ(report.condition, "!HasFramesPerSecond()");
        EXPECT_EQ(report.message, "Time display 5 wasn't handled.");
    }
    // Without this the two reports above would be counted again in the next check.
    capture.Clear();
    // Here the display takes its frames per second from the source, and that rate is zero. The
    // fields are zero and the frame field shrinks to one digit; both lookups report.
    EXPECT_EQ(TC(kTime_OneSecond, kFrameRate_Zero, D(kTimeDisplay_AudioSamples)), "00:00:00:0");
    ASSERT_EQ(capture.Count(), 2u);
    for (moxcore::AssertReport const& report : capture.Reports()) {
        EXPECT_EQ(report.condition, "inFrameRate != kFrameRate_Zero");
    }
}

TEST(TimecodeText, ZeroRateAndRatioTime) {
    moxtest::AssertCapture capture;
    // A zero rate with an explicit display gives zero fields without a report. The report below
    // comes from picking a display for a missing rate, which falls back to drop frame, hence the
    // semicolons.
    EXPECT_EQ(TC(kTime_OneHour, kFrameRate_Zero, D(kTimeDisplay_24Timecode)), "00:00:00:00");
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(TC(kTime_OneHour, kFrameRate_Zero, TimeDisplay()), "00;00;00;00");
    EXPECT_TRUE(capture.Contains("!inCheckFrameRate"));

    // 1001/30000 second is exactly one frame at 29.97, the first instant of frame 1, so a
    // conversion that lost even one tick would show frame 0.
    EXPECT_EQ(Narrow(RatioTimeToTimecode(RatioTime(1001, 30000), R(k2997), D(kTimeDisplay_2997DropTimecode), 0)),
              "00;00;00;01");
    EXPECT_EQ(Narrow(RatioTimeToTimecode(RatioTime(3723, 1), R(k24), D(kTimeDisplay_24Timecode),
                                         kTimecodeStyle_NoLeadingZeros)),
              "1:02:03:00");
}

// Past 2^52 ticks the ratio time of a frame's last tick still shows that frame.
TEST(TimecodeText, RatioTimeOfLongTimesShowsTheSameFrame) {
    struct Row {
        // The last tick before a frame boundary. If the conversion to ratio time and back gained
        // one tick, the text would move on to the next frame.
        TickTime time;
        std::int64_t rate;
        TimeDisplayType display;
    } const rows[] = {
        {Ticks(k25 * 500000 - 1), k25, kTimeDisplay_25Timecode},
        {Ticks(k2997 * 2000000 - 1), k2997, kTimeDisplay_2997DropTimecode},
        {Ticks(k24 * 8000000 - 1), k24, kTimeDisplay_24Timecode},
    };
    for (Row const& row : rows) {
        // The direct conversion from ticks is the reference for the ratio path.
        std::string const direct = TC(row.time, R(row.rate), D(row.display));
        EXPECT_EQ(Narrow(RatioTimeToTimecode(TimeToRatioTime(row.time), R(row.rate), D(row.display), 0)), direct)
            << row.time.GetTicks();
    }
    // Fixes one row to a literal, so the test cannot pass with both paths wrong in the same way.
    // Tick k25 * 500000 - 1 is in frame 499999 = 19999 * 25 + 24, and 19999 seconds are 5:33:19.
    EXPECT_EQ(TC(Ticks(k25 * 500000 - 1), R(k25), D(kTimeDisplay_25Timecode)), "05:33:19:24");
}

// Formatting must build its text without temporary heap strings. The rows go through the different
// text forms: drop frame, signed, samples, milliseconds, feet, a bare count, a four-digit frame
// field and a display picked from the rate.
TEST(TimecodeText, AllocatesOnlyTheReturnedString) {
    struct Row {
        TickTime time;
        FrameRate rate;
        TimeDisplay display;
        unsigned int flags;
    } const rows[] = {
        {Frames(1234567, k2997), R(k2997), D(kTimeDisplay_2997DropTimecode), 0},
        {Frames(1234567, k25), R(k25), D(kTimeDisplay_25Timecode), kTimecodeStyle_ExplicitSign},
        {Ticks(std::int64_t{123456789} * 5292000), kFrameRate_Audio48000, D(kTimeDisplay_AudioSamples), 0},
        {Ticks(std::int64_t{123456789} * 5292000), kFrameRate_Audio48000, D(kTimeDisplay_Milliseconds), 18},
        {Frames(1234567, k24), R(k24), D(kTimeDisplay_35mmFeetFrames), 0},
        {Frames(1234567, k24), R(k24), D(kTimeDisplay_Frames), 0},
        {Frames(1234567, k24), R(k24), Custom(1001), kTimecodeStyle_PreviousFrame},
        {Frames(1234567, k2997), R(k2997), TimeDisplay(), 0},
    };
    for (Row const& row : rows) {
        // Both counters are read right before the call, so the differences cover TimeToTimecode
        // and the string it returns, and not the building of the rows.
        std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
        std::uint64_t const heapBefore = tHeapAllocations;
        moxcore::UTF16String const text = TimeToTimecode(row.time, row.rate, row.display, row.flags);
        // The pool draws the string's block from the heap: one allocation in each count.
        EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount() - before, 1u) << Narrow(text);
        // Narrow in the failure message allocates as well, but GoogleTest evaluates the streamed
        // text just when the check fails, so a passing check above leaves this count untouched.
        EXPECT_EQ(tHeapAllocations - heapBefore, 1u) << Narrow(text);
    }
}
