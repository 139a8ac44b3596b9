#include "moxmediatypes/TimeDisplayUtils.h"

#include "moxmediatypes/SafeArithmetic.h"
#include "moxmediatypes/src/TimeDisplayRounding.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/TimeDisplayUtils";

// The standard video rates and their displays, in the order they are matched. The two
// rates with a drop-frame form carry both displays.
struct StandardRate {
    std::int64_t ticksPerFrame;
    TimeDisplayType display;
    TimeDisplayType dropFrameDisplay;
};

constexpr StandardRate kStandardRates[] = {
    {21189168000, kTimeDisplay_11988Timecode, kTimeDisplay_11988Timecode},
    {16951334400, kTimeDisplay_14985Timecode, kTimeDisplay_14985Timecode},
    {10594584000, kTimeDisplay_23976Timecode, kTimeDisplay_23976Timecode},
    {10584000000, kTimeDisplay_24Timecode, kTimeDisplay_24Timecode},
    {10160640000, kTimeDisplay_25Timecode, kTimeDisplay_25Timecode},
    {8475667200, kTimeDisplay_2997NonDropTimecode, kTimeDisplay_2997DropTimecode},
    {8467200000, kTimeDisplay_30Timecode, kTimeDisplay_30Timecode},
    {5292000000, kTimeDisplay_48Timecode, kTimeDisplay_48Timecode},
    {5080320000, kTimeDisplay_50Timecode, kTimeDisplay_50Timecode},
    {4237833600, kTimeDisplay_5994NonDropTimecode, kTimeDisplay_5994DropTimecode},
    {4233600000, kTimeDisplay_60Timecode, kTimeDisplay_60Timecode},
};

constexpr std::int64_t kMillisecondTicks = 254016000;

// Ticks per sample of the sample rates 22050, 32000, 44100, 48000, 88200, 96000, 192000.
constexpr std::int64_t kAudioRates[] = {11520000, 7938000, 5760000, 5292000, 2880000, 2646000, 1323000};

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
    for (StandardRate const& rate : kStandardRates) {
        if (rate.ticksPerFrame == ticksPerFrame) return TimeDisplay(inDropFrame ? rate.dropFrameDisplay : rate.display);
    }
    if (inAllowMilliseconds && ticksPerFrame == kMillisecondTicks) return TimeDisplay(kTimeDisplay_Milliseconds);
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
    switch (inTimeDisplay.GetType()) {
    case kTimeDisplay_24Timecode:
        return FrameRate::FromTicksPerFrame(10584000000);
    case kTimeDisplay_25Timecode:
        return FrameRate::FromTicksPerFrame(10160640000);
    case kTimeDisplay_2997DropTimecode:
    case kTimeDisplay_2997NonDropTimecode:
        return FrameRate::FromTicksPerFrame(8475667200);
    case kTimeDisplay_30Timecode:
        return FrameRate::FromTicksPerFrame(8467200000);
    case kTimeDisplay_50Timecode:
        return FrameRate::FromTicksPerFrame(5080320000);
    case kTimeDisplay_5994DropTimecode:
    case kTimeDisplay_5994NonDropTimecode:
        return FrameRate::FromTicksPerFrame(4237833600);
    case kTimeDisplay_60Timecode:
        return FrameRate::FromTicksPerFrame(4233600000);
    case kTimeDisplay_23976Timecode:
        return FrameRate::FromTicksPerFrame(10594584000);
    case kTimeDisplay_48Timecode:
        return FrameRate::FromTicksPerFrame(5292000000);
    case kTimeDisplay_11988Timecode:
        return FrameRate::FromTicksPerFrame(21189168000);
    case kTimeDisplay_14985Timecode:
        return FrameRate::FromTicksPerFrame(16951334400);
    case kTimeDisplay_Milliseconds:
        return FrameRate::FromTicksPerFrame(kMillisecondTicks);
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
            safe::SaturatingCast<std::int64_t>(254016000000.0 / static_cast<double>(framesPerSecond)));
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
    for (std::int64_t const ticksPerSample : kAudioRates) {
        if (inFrameRate.GetTicksPerFrame() == ticksPerSample) return true;
    }
    return false;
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
