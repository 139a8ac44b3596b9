#include "moxmediatypes/TimeDisplayUtils.h"

#include "moxmediatypes/SafeArithmetic.h"
#include "StandardRates.h"
#include "TimeDisplayRounding.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplayUtils";

// Decimal digits of a positive number.
unsigned int DecimalDigits(unsigned int inValue) noexcept {
    unsigned int digits = 1;
    while (inValue >= 10) {
        inValue /= 10;
        ++digits;
    }
    return digits;
}

unsigned int FrameFieldWidth(unsigned int inFramesPerSecond) noexcept {
    // The widest frame number is one less than the frames per second.
    return inFramesPerSecond <= 1 ? 1u : DecimalDigits(inFramesPerSecond - 1);
}

void CheckFrameFieldDisplay(TimeDisplay const& inTimeDisplay) {
    if (!IsHMSFTimeDisplay(inTimeDisplay, false)) {
        MOX_REPORT(kSourceFile, "moxmediatypes::GetTimeDisplayFrameStringWidth", "IsHMSFTimeDisplay(inTimeDisplay, false)",
                   "");
    }
}

} // namespace

TimeDisplay GetTimeDisplayForFrameRate(FrameRate inFrameRate, bool inDropFrame, bool inCheckFrameRate,
                                       TimeDisplayType inFallbackType, bool inAllowMilliseconds) {
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    for (details::VideoRate const& rate : details::kStandardVideoRates) {
        if (rate.ticksPerFrame == ticksPerFrame) return TimeDisplay(inDropFrame ? rate.dropFrameDisplay : rate.display);
    }
    if (inAllowMilliseconds && ticksPerFrame == details::kTicks_1000fps) return TimeDisplay(kTimeDisplay_Milliseconds);
    if (IsFrameRateAudio(inFrameRate)) return TimeDisplay(kTimeDisplay_AudioSamples);
    if (inFrameRate == kFrameRate_Zero) {
        if (inCheckFrameRate) {
            MOX_REPORT(kSourceFile, "moxmediatypes::GetTimeDisplayForFrameRate", "!inCheckFrameRate",
                       "Invalid frame rate passed to GetTimeDisplayForFrameRate: " << inFrameRate);
        }
        if (inFallbackType != kTimeDisplay_CustomFrameRateTimecode) return TimeDisplay(inFallbackType);
        // No rate to show: one frame per second.
        return TimeDisplay::CreateCustom(1);
    }
    return TimeDisplay::CreateCustom(details::RoundedFramesPerSecond(inFrameRate));
}

FrameRate GetFrameRateForTimeDisplay(TimeDisplay inTimeDisplay, FrameRate inFrameRate) {
    TimeDisplayType const type = inTimeDisplay.GetType();
    for (details::VideoRate const& rate : details::kStandardVideoRates) {
        if (rate.display == type || rate.dropFrameDisplay == type) return FrameRate::FromTicksPerFrame(rate.ticksPerFrame);
    }
    switch (type) {
    case kTimeDisplay_Milliseconds:
        return FrameRate::FromTicksPerFrame(details::kTicks_1000fps);
    case kTimeDisplay_Frames:
    case kTimeDisplay_16mmFeetFrames:
    case kTimeDisplay_35mmFeetFrames:
    case kTimeDisplay_AudioSamples:
        // No rate of their own: the media's.
        if (inFrameRate == kFrameRate_Zero) {
            MOX_REPORT(kSourceFile, "moxmediatypes::GetFrameRateForTimeDisplay", "inFrameRate != kFrameRate_Zero", "");
        }
        return inFrameRate;
    case kTimeDisplay_CustomFrameRateTimecode: {
        unsigned int const framesPerSecond = inTimeDisplay.GetDisplayFramesPerSecond();
        if (framesPerSecond == 0) return kFrameRate_Zero;
        return FrameRate::FromTicksPerFrame(
            safe::SaturatingCast<std::int64_t>(details::kTicksPerSecondDouble / static_cast<double>(framesPerSecond)));
    }
    case kTimeDisplay_UseMediaFrameRate:
    default:
        break;
    }
    MOX_REPORT(kSourceFile, "moxmediatypes::GetFrameRateForTimeDisplay", "false", "");
    return kFrameRate_Zero;
}

TimeDisplay GetDurationTimeDisplay(FrameRate const& inFrameRate, TimeDisplay const& inTimeDisplay,
                                   bool inAlwaysUseFrameRate) {
    if (!inAlwaysUseFrameRate &&
        (inTimeDisplay.GetType() == kTimeDisplay_Frames || IsFeetFramesDisplay(inTimeDisplay))) {
        return inTimeDisplay;
    }
    return GetTimeDisplayForFrameRate(inFrameRate, inTimeDisplay.IsDropFrame(), true, kTimeDisplay_2997DropTimecode,
                                      false);
}

unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay) {
    CheckFrameFieldDisplay(inTimeDisplay);
    return FrameFieldWidth(inTimeDisplay.GetDisplayFramesPerSecond());
}

unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay, FrameRate const& inFrameRate) {
    CheckFrameFieldDisplay(inTimeDisplay);
    return FrameFieldWidth(inTimeDisplay.GetDisplayFramesPerSecond(inFrameRate));
}

bool IsFrameRateAudio(FrameRate inFrameRate) {
    return details::kTimeDisplayAudioRates.Contains(inFrameRate.GetTicksPerFrame());
}

bool IsHMSFTimeDisplay(TimeDisplay inTimeDisplay, bool inAllowFrames) {
    TimeDisplayType const type = inTimeDisplay.GetType();
    if (type == kTimeDisplay_16mmFeetFrames || type == kTimeDisplay_35mmFeetFrames ||
        type == kTimeDisplay_UseMediaFrameRate) {
        return false;
    }
    return inAllowFrames || type != kTimeDisplay_Frames;
}

bool IsFeetFramesDisplay(TimeDisplay inTimeDisplay) {
    return inTimeDisplay.GetType() == kTimeDisplay_16mmFeetFrames ||
           inTimeDisplay.GetType() == kTimeDisplay_35mmFeetFrames;
}

bool IsDropFrameApplicableForTimeDisplay(TimeDisplay inTimeDisplay) {
    switch (inTimeDisplay.GetType()) {
    case kTimeDisplay_2997DropTimecode:
    case kTimeDisplay_2997NonDropTimecode:
    case kTimeDisplay_5994DropTimecode:
    case kTimeDisplay_5994NonDropTimecode:
        return true;
    default:
        return false;
    }
}

bool IsTimeDisplayDropFrame(TimeDisplay inTimeDisplay) { return inTimeDisplay.IsDropFrame(); }

bool IsTimeDisplayFormatAudio(TimeDisplay inTimeDisplay) {
    return inTimeDisplay.GetType() == kTimeDisplay_AudioSamples || inTimeDisplay.GetType() == kTimeDisplay_Milliseconds;
}

} // namespace moxmediatypes
