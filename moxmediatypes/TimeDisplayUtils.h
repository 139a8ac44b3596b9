#pragma once
// Free functions between time displays and frame rates: the display that suits a rate,
// the rate that a display stands for, the display for a duration, the width of the frame
// field of timecode, and the questions the timecode conversions ask about displays.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"

namespace moxmediatypes {

// The display for a rate: the standard display of a standard video rate (29.97 and 59.94
// fps drop frame when inDropFrame), milliseconds for 1000 fps when inAllowMilliseconds,
// audio samples for an audio rate (IsFrameRateAudio), otherwise a custom display at the
// rate rounded to a whole number of frames per second (at least 1). For kFrameRate_Zero
// the display of inFallbackType, or a custom display at 1 when that is 998; the zero rate
// is reported first when inCheckFrameRate is true.
MOXMEDIATYPES_API TimeDisplay GetTimeDisplayForFrameRate(FrameRate inFrameRate, bool inDropFrame, bool inCheckFrameRate,
                                                         TimeDisplayType inFallbackType, bool inAllowMilliseconds);

// The exact rate a display stands for. Frames, feet and frames and audio samples give the
// media's rate; a custom display its rate (kFrameRate_Zero at 0); 999 and unknown codes
// are reported and give kFrameRate_Zero.
MOXMEDIATYPES_API FrameRate GetFrameRateForTimeDisplay(TimeDisplay inTimeDisplay, FrameRate inFrameRate);

// The display for showing a duration: a frame-count or feet-and-frames display stays
// itself unless inAlwaysUseFrameRate; otherwise the display for the rate, keeping the
// drop-frame choice of the given display.
MOXMEDIATYPES_API TimeDisplay GetDurationTimeDisplay(FrameRate const& inFrameRate, TimeDisplay const& inTimeDisplay,
                                                     bool inAlwaysUseFrameRate);

// Number of digits of the frame field: those of the widest frame number, frames per
// second minus 1 (1 for one frame per second or fewer). Displays that are not timecode in
// the strict sense are reported; the second form takes the rate for displays without a
// built-in one.
MOXMEDIATYPES_API unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay);
MOXMEDIATYPES_API unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay,
                                                              FrameRate const& inFrameRate);

// True for the sample rates 22050, 32000, 44100, 48000, 88200, 96000 and 192000.
MOXMEDIATYPES_API bool IsFrameRateAudio(FrameRate inFrameRate);
// False for feet and frames and 999; the frame count counts only when inAllowFrames.
MOXMEDIATYPES_API bool IsHMSFTimeDisplay(TimeDisplay inTimeDisplay, bool inAllowFrames = true);
MOXMEDIATYPES_API bool IsFeetFramesDisplay(TimeDisplay inTimeDisplay);
// The displays of 29.97 and 59.94 fps, the rates with a drop-frame and a non-drop form.
MOXMEDIATYPES_API bool IsDropFrameApplicableForTimeDisplay(TimeDisplay inTimeDisplay);
MOXMEDIATYPES_API bool IsTimeDisplayDropFrame(TimeDisplay inTimeDisplay);
// Audio samples or milliseconds.
MOXMEDIATYPES_API bool IsTimeDisplayFormatAudio(TimeDisplay inTimeDisplay);

} // namespace moxmediatypes
