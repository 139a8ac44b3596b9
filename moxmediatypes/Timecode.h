#pragma once
// Timecode: a time split into hours, minutes, seconds and frames (HMSF) and joined back,
// the drop-frame labelling of 29.97 and 59.94 fps, and timecode text in both directions
// (hours-minutes-seconds-frames, frame counts, feet and frames, milliseconds, audio
// samples).
//
// Timecode counts frames of the source, not real time: a time becomes a whole number of
// source frames first, and that number is split with the display's nominal frames per
// second. An audio source shown with a display that has its own rate is counted in frames
// of exactly that nominal rate. Hours wrap at 24; no range check applies otherwise.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/RatioTime.h"
#include "moxmediatypes/TickTime.h"
#include "moxmediatypes/TimeDisplay.h"

#include "moxcore/Numbers.h"
#include "moxcore/Strings.h"

#include <cstdint>

namespace moxmediatypes {

// ---- Style flags -----------------------------------------------------------------------
// Bits of the Flags word taken by the timecode functions; all other bits are ignored.

// The hours field and its separator are left out.
inline constexpr unsigned int kTimecodeStyle_NoHours = 1;
// A zero hours field is left out, then a zero minutes field when nothing stands before
// it; the first field written has no leading zero.
inline constexpr unsigned int kTimecodeStyle_NoLeadingZeros = 2;
// "+" before a time above zero, "-" before a time below zero, whose fields then show its
// magnitude.
inline constexpr unsigned int kTimecodeStyle_ExplicitSign = 4;
// Written: the frame before the time is named. Parsed: one frame is added to the time.
inline constexpr unsigned int kTimecodeStyle_PreviousFrame = 8;
// With kTimecodeStyle_NoLeadingZeros: a text of only seconds and frames gets a zero
// minutes field in front.
inline constexpr unsigned int kTimecodeStyle_KeepMinutes = 16;
// The drop-frame displays use ":" instead of ";".
inline constexpr unsigned int kTimecodeStyle_ColonSeparators = 32;

using TimecodeStyleFlags = moxcore::Flags<unsigned int>;

// ---- HMSF conversion -------------------------------------------------------------------

// Splits a time into the fields of its timecode under the display (999 is replaced by the
// display for the rate; feet and frames are reported and split like a non-drop display).
// The fields hold the magnitude of the time and outNegative its sign; hours are always 0
// to 23. The frame-count display puts the signed frame count in outFrames (two's
// complement for a negative count), the millisecond display milliseconds, the
// audio-samples display the sample within the second. A display of 0 frames per second
// puts the whole frame count in outFrames.
MOXMEDIATYPES_API void TimeToHMSF(std::uint32_t& outHours, std::uint32_t& outMinutes, std::uint32_t& outSeconds,
                                  std::uint64_t& outFrames, bool& outNegative, TickTime inTime, FrameRate inFrameRate,
                                  TimeDisplay inTimeDisplay);

// The time the fields name under the display. Fields out of range carry into the next
// one (exactly, whatever their size) and hours wrap at 24. Under the millisecond display
// the time is the first frame of the source that starts at or after the milliseconds
// (the first frame written with them), negated for a negative time. A result beyond the
// 64-bit tick range wraps.
MOXMEDIATYPES_API TickTime HMSFToTime(std::uint32_t inHours, std::uint32_t inMinutes, std::uint32_t inSeconds,
                                      std::uint64_t inFrames, bool inNegative, FrameRate inFrameRate,
                                      TimeDisplay inTimeDisplay);

// Frames per foot of film: 40 for 16 mm (111), 16 for 35 mm (112); any other display is
// reported and gives 0.
MOXMEDIATYPES_API int GetFramesPerFoot(TimeDisplay inTimeDisplay);

// ---- Timecode text ---------------------------------------------------------------------

// The timecode text of a time: "01:02:03:04" (";" for drop frame), a frame count, feet
// and frames ("12+05"), or "01:02:03.004" for milliseconds, styled by the flags.
MOXMEDIATYPES_API moxcore::UTF16String TimeToTimecode(TickTime inTime, FrameRate inFrameRate, TimeDisplay inTimeDisplay,
                                                      TimecodeStyleFlags inStyle);
// The same for a time in seconds.
MOXMEDIATYPES_API moxcore::UTF16String RatioTimeToTimecode(RatioTime inTime, FrameRate inFrameRate,
                                                           TimeDisplay inTimeDisplay, TimecodeStyleFlags inStyle);

// The time a timecode text names. The reader is lenient: any of ":", ";" and "." as
// separators, shortened texts, bare digits filling the fields from the right, fields
// that carry into the next one, a leading sign. The empty text is 0. A text it cannot
// read, or whose time does not fit 64-bit ticks, gives kTime_Invalid. Of the flags only
// kTimecodeStyle_PreviousFrame matters.
MOXMEDIATYPES_API TickTime TimecodeToTime(moxcore::UTF16String const& inTimecode, FrameRate inFrameRate,
                                          TimeDisplay inTimeDisplay, TimecodeStyleFlags inStyle);
// The same time in seconds (-400000 s for a rejected text).
MOXMEDIATYPES_API RatioTime TimecodeToRatioTime(moxcore::UTF16String const& inTimecode, FrameRate inFrameRate,
                                                TimeDisplay inTimeDisplay, TimecodeStyleFlags inStyle);

} // namespace moxmediatypes
