/*
 * Finds the display that labels a frame rate and the frame rate that a display stands for, and
 * sorts displays into kinds. Both directions work from tables in the details namespace, and
 * GetDurationTimeDisplay is a thin choice on top of the first. Unsuitable input goes to
 * MOX_REPORT, and where that returns, the function still gives a result.
 */
#include "moxmediatypes/TimeDisplayUtils.h"

#include "StandardRates.h"
#include "TimeDisplayRounding.h"
#include "TimeDisplayTable.h"
#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplayUtils";

// Where the report returns, the caller goes on and still works out the width. The report carries
// the public function's name, since both overloads come through here.
void CheckFrameFieldDisplay(TimeDisplay const& inTimeDisplay) {
    if (!IsHMSFTimeDisplay(inTimeDisplay, false)) {
        MOX_REPORT(kSourceFile, "moxmediatypes::GetTimeDisplayFrameStringWidth",
                   "IsHMSFTimeDisplay(inTimeDisplay, false)", "");
    }
}

} // namespace

TimeDisplay GetTimeDisplayForFrameRate(FrameRate inFrameRate, bool inDropFrame, bool inCheckFrameRate,
                                       TimeDisplayType inFallbackType, bool inAllowMilliseconds) {
    // The first match wins, from the standard video rates down to a custom display. inDropFrame
    // counts only for a match in this table; the returns further down ignore it.
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    for (details::VideoRate const& rate : details::kStandardVideoRates) {
        if (rate.ticksPerFrame == ticksPerFrame) return TimeDisplay(inDropFrame ? rate.dropFrameDisplay : rate.display);
    }
    // Without the caller's consent, a rate of one millisecond per frame goes on to the tests
    // below.
    if (inAllowMilliseconds && ticksPerFrame == details::GetTimeDisplayEntry(kTimeDisplay_Milliseconds).ticksPerFrame) {
        return TimeDisplay(kTimeDisplay_Milliseconds);
    }
    if (IsFrameRateAudio(inFrameRate)) return TimeDisplay(kTimeDisplay_AudioSamples);
    // inCheckFrameRate decides only on the report; the display chosen for a zero rate does not
    // depend on it.
    if (inFrameRate == kFrameRate_Zero) {
        if (inCheckFrameRate) {
            MOX_REPORT(kSourceFile, "moxmediatypes::GetTimeDisplayForFrameRate", "!inCheckFrameRate",
                       "Invalid frame rate passed to GetTimeDisplayForFrameRate: " << inFrameRate);
        }
        // A custom display needs a number of frames per second, which the type alone does not
        // give, so that fallback is built separately.
        if (inFallbackType != kTimeDisplay_CustomFrameRateTimecode) return TimeDisplay(inFallbackType);
        // No rate to show: one frame per second.
        return TimeDisplay::CreateCustom(1);
    }
    // Only whole frames per second are kept here, so a fractional rate does not come back exactly
    // from GetFrameRateForTimeDisplay.
    return TimeDisplay::CreateCustom(details::RoundedFramesPerSecond(inFrameRate));
}

FrameRate GetFrameRateForTimeDisplay(TimeDisplay inTimeDisplay, FrameRate inFrameRate) {
    details::TimeDisplayEntry const& entry = details::GetTimeDisplayEntry(inTimeDisplay.GetType());
    switch (entry.rate) {
    case details::kDisplayRate_Own:
        return FrameRate::FromTicksPerFrame(entry.ticksPerFrame);
    case details::kDisplayRate_Media:
        // No rate of their own: the media's.
        if (inFrameRate == kFrameRate_Zero) {
            MOX_REPORT(kSourceFile, "moxmediatypes::GetFrameRateForTimeDisplay", "inFrameRate != kFrameRate_Zero", "");
        }
        return inFrameRate;
    case details::kDisplayRate_Custom: {
        unsigned int const framesPerSecond = inTimeDisplay.GetDisplayFramesPerSecond();
        if (framesPerSecond == 0) return kFrameRate_Zero;
        return FrameRate::FromTicksPerFrame(
            safe::SaturatingCast<std::int64_t>(details::kTicksPerSecondDouble / static_cast<double>(framesPerSecond)));
    }
    case details::kDisplayRate_Unhandled:
        break;
    }
    MOX_REPORT(kSourceFile, "moxmediatypes::GetFrameRateForTimeDisplay", "false", "");
    return kFrameRate_Zero;
}

TimeDisplay GetDurationTimeDisplay(FrameRate const& inFrameRate, TimeDisplay const& inTimeDisplay,
                                   bool inAlwaysUseFrameRate) {
    TimeDisplayType const type = inTimeDisplay.GetType();
    // Without inAlwaysUseFrameRate these two kinds stay as they are. A milliseconds display does
    // not: it is replaced by the one for the rate.
    if (!inAlwaysUseFrameRate && (details::IsFrameCountType(type) || details::IsFeetFramesType(type))) {
        return inTimeDisplay;
    }
    return GetTimeDisplayForFrameRate(inFrameRate, inTimeDisplay.IsDropFrame(), true, kTimeDisplay_2997DropTimecode,
                                      false);
}

unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay) {
    CheckFrameFieldDisplay(inTimeDisplay);
    return details::FrameFieldWidth(inTimeDisplay.GetDisplayFramesPerSecond());
}

unsigned int GetTimeDisplayFrameStringWidth(TimeDisplay const& inTimeDisplay, FrameRate const& inFrameRate) {
    CheckFrameFieldDisplay(inTimeDisplay);
    return details::FrameFieldWidth(inTimeDisplay.GetDisplayFramesPerSecond(inFrameRate));
}

bool IsFrameRateAudio(FrameRate inFrameRate) {
    return details::kTimeDisplayAudioRates.Contains(inFrameRate.GetTicksPerFrame());
}

bool IsHMSFTimeDisplay(TimeDisplay inTimeDisplay, bool inAllowFrames) {
    return details::IsHMSFType(inTimeDisplay.GetType(), inAllowFrames);
}

bool IsFeetFramesDisplay(TimeDisplay inTimeDisplay) { return details::IsFeetFramesType(inTimeDisplay.GetType()); }

// Asks by table row whether the type has a drop-frame form, while IsTimeDisplayDropFrame asks the
// display itself.
bool IsDropFrameApplicableForTimeDisplay(TimeDisplay inTimeDisplay) {
    return details::IsTypeOfRows<details::kDropFrameFormRows>(inTimeDisplay.GetType());
}

bool IsTimeDisplayDropFrame(TimeDisplay inTimeDisplay) { return inTimeDisplay.IsDropFrame(); }

bool IsTimeDisplayFormatAudio(TimeDisplay inTimeDisplay) {
    return details::IsTypeOfRows<details::kCountsAudioRows>(inTimeDisplay.GetType());
}

} // namespace moxmediatypes
