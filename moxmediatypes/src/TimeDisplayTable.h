#pragma once
// The table of the time displays, one row per type code: its nominal frames per second
// and the exact rate it stands for, where its frames per second come from, its drop-frame
// form, the layout of its text, the frames per foot of the film displays, whether it
// counts audio, and its description. The frames per second and the rate of a display, the
// questions asked about displays, the rates of StandardRates.h and the descriptions all
// read it; the digits of the frame field are here too. Internal to the library.

#include "CodeIndex.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace moxmediatypes::details {

// Where the frames per second of a display come from.
enum DisplayRate : std::uint8_t {
    kDisplayRate_Own,       // the nominal frames per second of its row
    kDisplayRate_Custom,    // the display's custom frames per second (998)
    kDisplayRate_Media,     // none built in: the media's rate (frames, feet and frames, samples)
    kDisplayRate_Unhandled, // none: the display that follows the media, and codes outside the table
};

// The drop-frame form of a display.
enum DropFrameForm : std::uint8_t {
    kDropFrame_None,    // its rate has one form only, or it has no rate of its own
    kDropFrame_NonDrop, // the non-drop-frame display of a rate that has both forms
    kDropFrame_Drop,    // the drop-frame display of such a rate
};

// The layout of the text of a display.
enum DisplayLayout : std::uint8_t {
    kLayout_HMSF,         // hours, minutes, seconds and frames (or samples, or milliseconds)
    kLayout_FrameCount,   // a plain frame count
    kLayout_FeetFrames,   // feet and frames of film
    kLayout_FollowsMedia, // none of its own: the display for the media's rate stands in for it
};

struct TimeDisplayEntry {
    TimeDisplayType type;
    std::uint32_t framesPerSecond; // labels per second; 0 unless the rate is the display's own
    std::int64_t ticksPerFrame;    // the exact rate it stands for; 0 unless the rate is its own
    DisplayRate rate;
    DropFrameForm dropFrame;
    DisplayLayout layout;
    std::uint8_t framesPerFoot; // feet and frames only
    bool countsAudio;           // samples or milliseconds
    char const* key;            // the localization key with its English text; nullptr for none
    char const* plainEnglish;   // the timecode displays name their rate alone
};

// In code order.
inline constexpr TimeDisplayEntry kTimeDisplayTable[] = {
    {kTimeDisplay_24Timecode, 24, kTicks_24fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/24=24 fps Timecode", "24 fps"},
    {kTimeDisplay_25Timecode, 25, kTicks_25fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/25=25 fps Timecode", "25 fps"},
    {kTimeDisplay_2997DropTimecode, 30, kTicks_29_97fps, kDisplayRate_Own, kDropFrame_Drop, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/2997DF=29.97 fps Drop-Frame Timecode", "29.97 fps Drop-Frame"},
    {kTimeDisplay_2997NonDropTimecode, 30, kTicks_29_97fps, kDisplayRate_Own, kDropFrame_NonDrop, kLayout_HMSF, 0,
     false, "$$$/moxmediatypes/TimeDisplay/2997NDF=29.97 fps Non-Drop-Frame Timecode", "29.97 fps Non-Drop-Frame"},
    {kTimeDisplay_30Timecode, 30, kTicks_30fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/30=30 fps Timecode", "30 fps"},
    {kTimeDisplay_50Timecode, 50, kTicks_50fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/50=50 fps Timecode", "50 fps"},
    {kTimeDisplay_5994DropTimecode, 60, kTicks_59_94fps, kDisplayRate_Own, kDropFrame_Drop, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/5994DF=59.94 fps Drop-Frame Timecode", "59.94 fps Drop-Frame"},
    {kTimeDisplay_5994NonDropTimecode, 60, kTicks_59_94fps, kDisplayRate_Own, kDropFrame_NonDrop, kLayout_HMSF, 0,
     false, "$$$/moxmediatypes/TimeDisplay/5994NDF=59.94 fps Non-Drop-Frame Timecode", "59.94 fps Non-Drop-Frame"},
    {kTimeDisplay_60Timecode, 60, kTicks_60fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/60=60 fps Timecode", "60 fps"},
    {kTimeDisplay_Frames, 0, 0, kDisplayRate_Media, kDropFrame_None, kLayout_FrameCount, 0, false,
     "$$$/moxmediatypes/TimeDisplay/Frames=Frames", "Frames"},
    {kTimeDisplay_23976Timecode, 24, kTicks_23_976fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/23976=23.976 fps Timecode", "23.976 fps"},
    {kTimeDisplay_16mmFeetFrames, 0, 0, kDisplayRate_Media, kDropFrame_None, kLayout_FeetFrames, 40, false,
     "$$$/moxmediatypes/TimeDisplay/16mmFeetFrames=Feet + Frames 16 mm", "Feet + Frames 16 mm"},
    {kTimeDisplay_35mmFeetFrames, 0, 0, kDisplayRate_Media, kDropFrame_None, kLayout_FeetFrames, 16, false,
     "$$$/moxmediatypes/TimeDisplay/35mmFeetFrames=Feet + Frames 35 mm", "Feet + Frames 35 mm"},
    {kTimeDisplay_48Timecode, 48, kTicks_48fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/48=48 fps Timecode", "48 fps"},
    {kTimeDisplay_11988Timecode, 12, kTicks_11_988fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/11988=11.988 fps Timecode", "11.988 fps"},
    {kTimeDisplay_14985Timecode, 15, kTicks_14_985fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/14985=14.985 fps Timecode", "14.985 fps"},
    {kTimeDisplay_AudioSamples, 0, 0, kDisplayRate_Media, kDropFrame_None, kLayout_HMSF, 0, true,
     "$$$/moxmediatypes/TimeDisplay/AudioSamples=Audio Samples", "Audio Samples"},
    {kTimeDisplay_Milliseconds, 1000, kTicks_1000fps, kDisplayRate_Own, kDropFrame_None, kLayout_HMSF, 0, true,
     "$$$/moxmediatypes/TimeDisplay/Milliseconds=Milliseconds", "Milliseconds"},
    // The key takes the custom rate as @0; the plain text does not show it.
    {kTimeDisplay_CustomFrameRateTimecode, 0, 0, kDisplayRate_Custom, kDropFrame_None, kLayout_HMSF, 0, false,
     "$$$/moxmediatypes/TimeDisplay/Custom=@0 fps Timecode", "Custom fps"},
    // Stands for the display of the media's rate; it has no description of its own.
    {kTimeDisplay_UseMediaFrameRate, 0, 0, kDisplayRate_Unhandled, kDropFrame_None, kLayout_FollowsMedia, 0, false,
     nullptr, nullptr},
};

// Every code outside the table: no rate, laid out as hours, minutes, seconds and frames,
// no description.
inline constexpr TimeDisplayEntry kOtherTimeDisplay = {
    TimeDisplayType{}, 0, 0, kDisplayRate_Unhandled, kDropFrame_None, kLayout_HMSF, 0, false, nullptr, nullptr};

inline constexpr std::size_t kTimeDisplayCount = std::size(kTimeDisplayTable);
static_assert(kTimeDisplayCount == 20, "the enumeration has 20 displays");

constexpr bool TimeDisplayTableIsOrdered() noexcept {
    for (std::size_t i = 1; i < kTimeDisplayCount; ++i) {
        if (!(kTimeDisplayTable[i - 1].type < kTimeDisplayTable[i].type)) return false;
    }
    return kTimeDisplayTable[0].type >= 0;
}
static_assert(TimeDisplayTableIsOrdered(), "displays are listed once each, in increasing code order");

// A rate of its own has its frames per second and its exact rate, nothing else does; the
// exact rate is the nominal one, or 1000/1001 of it.
constexpr bool TimeDisplayRatesAreConsistent() noexcept {
    for (TimeDisplayEntry const& entry : kTimeDisplayTable) {
        bool const own = entry.rate == kDisplayRate_Own;
        if (own != (entry.framesPerSecond != 0) || own != (entry.ticksPerFrame != 0)) return false;
        if (own && entry.ticksPerFrame * entry.framesPerSecond != kTicksPerSecond &&
            entry.ticksPerFrame * entry.framesPerSecond * 1000 != kTicksPerSecond * 1001) {
            return false;
        }
        if ((entry.layout == kLayout_FeetFrames) != (entry.framesPerFoot != 0)) return false;
        if ((entry.key == nullptr) != (entry.plainEnglish == nullptr)) return false;
    }
    return true;
}
static_assert(TimeDisplayRatesAreConsistent(), "rates, film and descriptions as their columns say");

// The drop-frame and the non-drop-frame display of a rate come in pairs, at the same rate.
constexpr bool DropFrameFormsArePaired() noexcept {
    for (TimeDisplayEntry const& entry : kTimeDisplayTable) {
        if (entry.dropFrame == kDropFrame_None) continue;
        DropFrameForm const other = entry.dropFrame == kDropFrame_Drop ? kDropFrame_NonDrop : kDropFrame_Drop;
        int partners = 0;
        for (TimeDisplayEntry const& candidate : kTimeDisplayTable) {
            if (candidate.ticksPerFrame == entry.ticksPerFrame && candidate.dropFrame == other) ++partners;
        }
        if (partners != 1 || entry.ticksPerFrame == 0) return false;
    }
    return true;
}
static_assert(DropFrameFormsArePaired(), "each drop-frame display has one non-drop-frame display at its rate");

// One past the largest code: a code at or above it is outside the table.
inline constexpr std::uint32_t kTimeDisplayCodeLimit =
    static_cast<std::uint32_t>(kTimeDisplayTable[kTimeDisplayCount - 1].type) + 1;

inline constexpr CodeIndex<kTimeDisplayCodeLimit> kTimeDisplayEntryIndex(kTimeDisplayTable, &TimeDisplayEntry::type);

// The row of a type code; kOtherTimeDisplay for a code outside the table.
constexpr TimeDisplayEntry const& GetTimeDisplayEntry(TimeDisplayType inType) noexcept {
    // A negative code becomes a large one.
    std::size_t const entry = kTimeDisplayEntryIndex.Find(static_cast<std::uint32_t>(inType));
    return entry < kTimeDisplayCount ? kTimeDisplayTable[entry] : kOtherTimeDisplay;
}

// ---- Questions ---------------------------------------------------------------------------

// The rows for which inQuestion holds, one bit per row.
template <typename Question>
constexpr std::uint32_t RowsWhere(Question inQuestion) noexcept {
    std::uint32_t rows = 0;
    for (std::size_t i = 0; i < kTimeDisplayCount; ++i) {
        if (inQuestion(kTimeDisplayTable[i])) rows |= std::uint32_t{1} << i;
    }
    return rows;
}
static_assert(kTimeDisplayCount <= 32, "a set of rows fits 32 bits");

template <std::uint32_t kRows, std::size_t... kRow>
constexpr bool IsTypeOfRows(TimeDisplayType inType, std::index_sequence<kRow...>) noexcept {
    return ((((kRows >> kRow) & 1u) != 0 && inType == kTimeDisplayTable[kRow].type) || ...);
}
// Whether the type is the code of one of the rows. The rows and their codes are known at
// compile time, so this comes down to comparisons with those codes, with no lookup.
template <std::uint32_t kRows>
constexpr bool IsTypeOfRows(TimeDisplayType inType) noexcept {
    return IsTypeOfRows<kRows>(inType, std::make_index_sequence<kTimeDisplayCount>());
}

inline constexpr std::uint32_t kFrameCountRows =
    RowsWhere([](TimeDisplayEntry const& inEntry) { return inEntry.layout == kLayout_FrameCount; });
inline constexpr std::uint32_t kFeetFramesRows =
    RowsWhere([](TimeDisplayEntry const& inEntry) { return inEntry.layout == kLayout_FeetFrames; });
inline constexpr std::uint32_t kFollowsMediaRows =
    RowsWhere([](TimeDisplayEntry const& inEntry) { return inEntry.layout == kLayout_FollowsMedia; });
inline constexpr std::uint32_t kDropFrameFormRows =
    RowsWhere([](TimeDisplayEntry const& inEntry) { return inEntry.dropFrame != kDropFrame_None; });
inline constexpr std::uint32_t kCountsAudioRows =
    RowsWhere([](TimeDisplayEntry const& inEntry) { return inEntry.countsAudio; });

constexpr bool IsFrameCountType(TimeDisplayType inType) noexcept { return IsTypeOfRows<kFrameCountRows>(inType); }
constexpr bool IsFeetFramesType(TimeDisplayType inType) noexcept { return IsTypeOfRows<kFeetFramesRows>(inType); }

// Whether the text of the type is laid out in hours, minutes, seconds and frames (the
// frame count counts only when inAllowFrames). Codes outside the table count as such.
constexpr bool IsHMSFType(TimeDisplayType inType, bool inAllowFrames) noexcept {
    if (IsFrameCountType(inType)) return inAllowFrames;
    return !IsTypeOfRows<kFeetFramesRows | kFollowsMediaRows>(inType);
}

// The digits of the frame field of a display with that many frames per second: those of
// the widest frame number, frames per second minus 1, and 1 for one frame per second or
// fewer.
constexpr unsigned int FrameFieldWidth(std::uint64_t inFramesPerSecond) noexcept {
    if (inFramesPerSecond <= 10) return 1;
    if (inFramesPerSecond <= 100) return 2;
    unsigned int width = 3;
    for (std::uint64_t widest = (inFramesPerSecond - 1) / 1000; widest != 0; widest /= 10) ++width;
    return width;
}
static_assert(FrameFieldWidth(0) == 1 && FrameFieldWidth(1) == 1 && FrameFieldWidth(10) == 1 &&
                  FrameFieldWidth(11) == 2 && FrameFieldWidth(100) == 2 && FrameFieldWidth(101) == 3 &&
                  FrameFieldWidth(1000) == 3 && FrameFieldWidth(1001) == 4 && FrameFieldWidth(10001) == 5,
              "the digits of the widest frame number");

// The inline questions of TimeDisplay.h name their codes in the public header, which
// cannot read this table: they must give the table's answers, for every row and for codes
// outside the table.
constexpr bool PublicQuestionsAgree(TimeDisplayType inType, TimeDisplayEntry const& inEntry) noexcept {
    // A custom display made from its type alone logs a warning; this one is made from a rate.
    TimeDisplay display(kTimeDisplay_24Timecode);
    if (inType == kTimeDisplay_CustomFrameRateTimecode) {
        display.SetCustomFramesPerSecond(30);
    } else {
        display = TimeDisplay(inType);
    }
    return display.IsDropFrame() == (inEntry.dropFrame == kDropFrame_Drop) &&
           display.HasFramesPerSecond() == (inEntry.rate != kDisplayRate_Media);
}
constexpr bool TimeDisplayAgreesWithTable() noexcept {
    for (TimeDisplayEntry const& entry : kTimeDisplayTable) {
        if (!PublicQuestionsAgree(entry.type, entry)) return false;
    }
    for (std::int32_t const code : {-1, 0, 99, 116, 199, 202, 997, 1000}) {
        if (!PublicQuestionsAgree(static_cast<TimeDisplayType>(code), kOtherTimeDisplay)) return false;
    }
    return true;
}
static_assert(TimeDisplayAgreesWithTable(), "TimeDisplay::IsDropFrame and HasFramesPerSecond follow the table");

} // namespace moxmediatypes::details
