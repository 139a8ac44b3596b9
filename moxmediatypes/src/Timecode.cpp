#include "moxmediatypes/Timecode.h"

#include "StandardRates.h"
#include "TimeDisplayTable.h"
#include "moxmediatypes/SafeArithmetic.h"
#include "moxmediatypes/TimeDisplayUtils.h"

#include "moxcore/Diagnostics.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/Timecode";

// One millisecond in ticks.
constexpr std::int64_t kMillisecondTicks = details::kTicks_1000fps;
constexpr std::uint64_t kLargestFrameCount = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// ---- Displays and counting rates -------------------------------------------------------

// The display that follows the media (999) becomes the display for the rate, drop frame
// preferred; a missing rate is reported and gives 29.97 drop frame.
TimeDisplay ResolveDisplay(TimeDisplay const& inTimeDisplay, FrameRate const& inFrameRate) {
    if (inTimeDisplay.GetType() != kTimeDisplay_UseMediaFrameRate) return inTimeDisplay;
    return GetTimeDisplayForFrameRate(inFrameRate, true, true, kTimeDisplay_2997DropTimecode, false);
}

// GetTimeDisplayFrameStringWidth with the source rate reports for a display that is not
// timecode in the strict sense, or whose frames per second the display cannot tell: it
// is quiet for those with a rate of their own or a custom one, and for those that take
// the source rate when there is one.
constexpr std::uint32_t kQuietFrameFieldRows = details::RowsWhere([](details::TimeDisplayEntry const& inEntry) {
    return inEntry.layout == details::kLayout_HMSF &&
           (inEntry.rate == details::kDisplayRate_Own || inEntry.rate == details::kDisplayRate_Custom);
});
constexpr std::uint32_t kSourceRateFrameFieldRows = details::RowsWhere([](details::TimeDisplayEntry const& inEntry) {
    return inEntry.layout == details::kLayout_HMSF && inEntry.rate == details::kDisplayRate_Media;
});

constexpr bool FrameFieldWidthReports(TimeDisplayType inType, FrameRate const& inFrameRate) noexcept {
    if (details::IsTypeOfRows<kQuietFrameFieldRows>(inType)) return false;
    return !details::IsTypeOfRows<kSourceRateFrameFieldRows>(inType) || inFrameRate == kFrameRate_Zero;
}

// TimeDisplay::GetDisplayFramesPerSecond with the source rate. A display with a rate of
// its own gives that rate, read from the table without a call; a custom display, one
// that follows the media and a code outside the table are asked, with their reports.
// The others round the source rate to whole frames per second; the audio sample rates
// divide a second of ticks exactly, so for them that is the plain quotient, known here
// without the floating-point rounding.
[[gnu::always_inline]] inline unsigned int DisplayFramesPerSecond(TimeDisplay const& inTimeDisplay,
                                                                  FrameRate const& inFrameRate) {
    if (inTimeDisplay.HasFramesPerSecond()) {
        details::TimeDisplayEntry const& entry = details::GetTimeDisplayEntry(inTimeDisplay.GetType());
        return entry.rate == details::kDisplayRate_Own ? entry.framesPerSecond
                                                       : inTimeDisplay.GetDisplayFramesPerSecond();
    }
    switch (inFrameRate.GetTicksPerFrame()) {
#define MOX_TIMECODE_SAMPLE_RATE(HZ_) \
    case details::kTicks_##HZ_##Hz:   \
        return HZ_;
        MOX_STANDARD_SAMPLE_RATES(MOX_TIMECODE_SAMPLE_RATE)
#undef MOX_TIMECODE_SAMPLE_RATE
    default:
        return inTimeDisplay.GetDisplayFramesPerSecond(inFrameRate);
    }
}

void CheckHMSFDisplay(TimeDisplay const& inTimeDisplay, char const* inFunction) {
    if (!IsHMSFTimeDisplay(inTimeDisplay, true)) {
        MOX_REPORT(kSourceFile, inFunction, "IsHMSFTimeDisplay(inTimeDisplay)", "");
    }
}

// The slowest of the audio rates of IsFrameRateAudio (22050 Hz) lasts this many ticks
// per sample; a rate of more ticks is never audio, which spares the question on the way
// of every video frame.
constexpr std::int64_t kSlowestAudioRateTicks = details::kTimeDisplayAudioRates.Slowest().ticksPerSample;

// The rate at which timecode counts frames: the source rate, except that audio shown
// with a display of its own rate is counted in frames of exactly that nominal rate.
[[gnu::always_inline]] inline FrameRate CountingRate(FrameRate const& inFrameRate, TimeDisplay const& inTimeDisplay) {
    if (!inTimeDisplay.HasFramesPerSecond() || inFrameRate.GetTicksPerFrame() > kSlowestAudioRateTicks ||
        !IsFrameRateAudio(inFrameRate)) {
        return inFrameRate;
    }
    unsigned int const framesPerSecond = inTimeDisplay.GetDisplayFramesPerSecond();
    if (framesPerSecond == 0) return kFrameRate_Zero;
    // At least 1 frame per second, so the quotient fits comfortably.
    return FrameRate::FromTicksPerFrame(
        static_cast<std::int64_t>(details::kTicksPerSecondDouble / static_cast<double>(framesPerSecond)));
}

// ---- Drop frame ------------------------------------------------------------------------

// Drop-frame labelling: labels per second, the labels skipped at second 0 of each minute
// whose number is not a multiple of 10, and the frames of the periods it repeats in.
struct DropFrameLabels {
    std::uint64_t labelsPerSecond;
    std::uint64_t skippedLabels;
    std::uint64_t fullMinute;    // minute 0 of each ten minutes
    std::uint64_t droppedMinute; // each of minutes 1 to 9
    std::uint64_t tenMinutes;
    std::uint64_t hour;
};
constexpr DropFrameLabels k2997DropFrame{30, 2, 1800, 1798, 17982, 107892};
constexpr DropFrameLabels k5994DropFrame{60, 4, 3600, 3596, 35964, 215784};
static_assert(k2997DropFrame.labelsPerSecond ==
                      details::GetTimeDisplayEntry(kTimeDisplay_2997DropTimecode).framesPerSecond &&
                  k5994DropFrame.labelsPerSecond ==
                      details::GetTimeDisplayEntry(kTimeDisplay_5994DropTimecode).framesPerSecond,
              "drop-frame labels per second are the displays' frames per second");

DropFrameLabels const& DropFrameLabelsFor(TimeDisplay const& inTimeDisplay) noexcept {
    return inTimeDisplay.GetType() == kTimeDisplay_5994DropTimecode ? k5994DropFrame : k2997DropFrame;
}

// ---- Ticks that may not fit ------------------------------------------------------------

// A tick count and whether it is the exact result; when it is not (the exact result
// does not fit 64 bits), the count holds the wrapped result.
struct CheckedTicks {
    std::int64_t ticks = 0;
    bool fits = true;
};

// inFrameCount frames at inFrameRate (the TickTime constructor, with its report). A frame
// at kFrameRate_Zero has no length in ticks, so no count but 0 fits there.
CheckedTicks FramesToTicks(std::int64_t inFrameCount, FrameRate const& inFrameRate) {
    CheckedTicks result;
    result.ticks = TickTime(inFrameCount, inFrameRate).GetTicks();
    std::int64_t exact = 0;
    result.fits = safe::CheckedMul(inFrameCount, inFrameRate.GetTicksPerFrame(), exact) &&
                  (inFrameCount == 0 || inFrameRate != kFrameRate_Zero);
    return result;
}

CheckedTicks UnsignedFramesToTicks(std::uint64_t inFrameCount, FrameRate const& inFrameRate) {
    CheckedTicks result = FramesToTicks(static_cast<std::int64_t>(inFrameCount), inFrameRate);
    if (inFrameCount > kLargestFrameCount) result.fits = false;
    return result;
}

void Negate(CheckedTicks& ioTime) noexcept {
    if (ioTime.ticks == std::numeric_limits<std::int64_t>::min()) ioTime.fits = false;
    ioTime.ticks = safe::WrappingNeg(ioTime.ticks);
}

// TickTime::AddFrames, with its report.
void AddFrames(CheckedTicks& ioTime, std::int64_t inFrameCount, FrameRate const& inFrameRate) {
    TickTime moved(ioTime.ticks);
    moved.AddFrames(inFrameCount, inFrameRate);
    std::int64_t step = 0;
    std::int64_t sum = 0;
    ioTime.fits = ioTime.fits && inFrameRate != kFrameRate_Zero &&
                  safe::CheckedMul(inFrameCount, inFrameRate.GetTicksPerFrame(), step) &&
                  safe::CheckedAdd(ioTime.ticks, step, sum);
    ioTime.ticks = moved.GetTicks();
}

// ---- Fields to time and back -----------------------------------------------------------

// TickTime::ToFrame64, with the common rates divided by a constant (a multiplication)
// rather than by a variable.
[[gnu::always_inline]] inline std::int64_t FrameNumber(TickTime const& inTime, FrameRate const& inFrameRate) noexcept {
    std::int64_t const ticks = inTime.GetTicks();
    switch (inFrameRate.GetTicksPerFrame()) {
#define MOX_TIMECODE_RATE(TICKS_) \
    case TICKS_:                  \
        return ticks / TICKS_;
        MOX_TIMECODE_RATE(details::kTicks_23_976fps)
        MOX_TIMECODE_RATE(details::kTicks_24fps)
        MOX_TIMECODE_RATE(details::kTicks_25fps)
        MOX_TIMECODE_RATE(details::kTicks_29_97fps)
        MOX_TIMECODE_RATE(details::kTicks_30fps)
        MOX_TIMECODE_RATE(details::kTicks_48fps)
        MOX_TIMECODE_RATE(details::kTicks_50fps)
        MOX_TIMECODE_RATE(details::kTicks_59_94fps)
        MOX_TIMECODE_RATE(details::kTicks_60fps)
        MOX_TIMECODE_RATE(details::kTicks_44100Hz)
        MOX_TIMECODE_RATE(details::kTicks_48000Hz)
        MOX_TIMECODE_RATE(details::kTicks_96000Hz)
#undef MOX_TIMECODE_RATE
    default:
        return inTime.ToFrame64(inFrameRate);
    }
}

// A frame count split into whole seconds and the frame within the second, the usual
// frames per second dividing by a constant.
void SplitSeconds(std::uint64_t inFrames, std::uint64_t inFramesPerSecond, std::uint64_t& outSeconds,
                  std::uint64_t& outFrame) noexcept {
    switch (inFramesPerSecond) {
#define MOX_TIMECODE_FPS(FPS_)        \
    case FPS_:                        \
        outSeconds = inFrames / FPS_; \
        outFrame = inFrames % FPS_;   \
        return;
        MOX_TIMECODE_FPS(24)
        MOX_TIMECODE_FPS(25)
        MOX_TIMECODE_FPS(30)
        MOX_TIMECODE_FPS(50)
        MOX_TIMECODE_FPS(60)
        MOX_TIMECODE_FPS(48000)
#undef MOX_TIMECODE_FPS
    default:
        break;
    }
    if (inFrames <= std::numeric_limits<std::uint32_t>::max() &&
        inFramesPerSecond <= std::numeric_limits<std::uint32_t>::max()) {
        // A day of frames: the quicker 32-bit division.
        std::uint32_t const frames = static_cast<std::uint32_t>(inFrames);
        std::uint32_t const framesPerSecond = static_cast<std::uint32_t>(inFramesPerSecond);
        outSeconds = frames / framesPerSecond;
        outFrame = frames % framesPerSecond;
    } else {
        outSeconds = inFrames / inFramesPerSecond;
        outFrame = inFrames % inFramesPerSecond;
    }
}

// The fields of a time; for the frame-count display the frames hold the signed count.
struct HMSF {
    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    std::uint64_t frames = 0;
    bool negative = false;
    // The labels per second the fields were split with.
    std::uint64_t framesPerSecond = 0;
};

// The label of frame inFrame (a magnitude) under drop-frame labelling; the hours are not
// yet wrapped. The constants are template arguments so that every division is by a
// constant.
template <DropFrameLabels const& kLabels>
void SplitDropFrame(std::uint64_t inFrame, HMSF& outFields) noexcept {
    std::uint64_t n = inFrame;
    if (n >= kLabels.hour) {
        outFields.hours = n / kLabels.hour;
        n %= kLabels.hour;
    }
    if (n >= kLabels.tenMinutes) {
        outFields.minutes = 10 * (n / kLabels.tenMinutes);
        n %= kLabels.tenMinutes;
    }
    if (n >= kLabels.fullMinute) {
        // Minutes 1 to 9 of the ten; n is left as the position within the minute plus
        // the skipped labels.
        std::uint64_t const minutes = (n - kLabels.fullMinute) / kLabels.droppedMinute + 1;
        outFields.minutes += minutes;
        n -= kLabels.droppedMinute * minutes;
    }
    outFields.seconds = n / kLabels.labelsPerSecond;
    outFields.frames = n % kLabels.labelsPerSecond;
    outFields.framesPerSecond = kLabels.labelsPerSecond;
}

// Splits a time under a resolved display. Hours wrap at 24.
[[gnu::always_inline]] inline HMSF SplitTime(TickTime const& inTime, FrameRate const& inFrameRate,
                                             TimeDisplay const& inTimeDisplay) {
    HMSF fields;
    fields.negative = inTime.GetTicks() < 0;
    TimeDisplayType const type = inTimeDisplay.GetType();
    if (details::IsFrameCountType(type)) {
        // The signed count in two's complement; the sign stays with the ticks.
        fields.frames = static_cast<std::uint64_t>(inTime.ToFrame64(inFrameRate));
        return fields;
    }
    if (inTimeDisplay.IsDropFrame()) {
        // The sign stays with the ticks: a time less than a frame below zero is all zeros,
        // negative.
        std::uint64_t const n = safe::UnsignedAbs(FrameNumber(inTime, CountingRate(inFrameRate, inTimeDisplay)));
        if (type == kTimeDisplay_5994DropTimecode) {
            SplitDropFrame<k5994DropFrame>(n, fields);
        } else {
            SplitDropFrame<k2997DropFrame>(n, fields);
        }
    } else if (type == kTimeDisplay_Milliseconds) {
        // Whole milliseconds toward zero; the source rate plays no part.
        std::int64_t const milliseconds = inTime.GetTicks() / kMillisecondTicks;
        fields.negative = milliseconds < 0;
        std::uint64_t const magnitude = safe::UnsignedAbs(milliseconds);
        std::uint64_t const seconds = magnitude / 1000;
        fields.frames = magnitude % 1000;
        fields.hours = seconds / 3600;
        fields.minutes = seconds % 3600 / 60;
        fields.seconds = seconds % 60;
        fields.framesPerSecond = 1000;
    } else {
        // The sign follows the frame count: a time less than a frame below zero is frame 0.
        std::int64_t const frame = FrameNumber(inTime, CountingRate(inFrameRate, inTimeDisplay));
        std::uint64_t const framesPerSecond = DisplayFramesPerSecond(inTimeDisplay, inFrameRate);
        fields.negative = frame < 0;
        fields.framesPerSecond = framesPerSecond;
        std::uint64_t const magnitude = safe::UnsignedAbs(frame);
        if (framesPerSecond == 0) {
            // No labels per second: the whole count is frames, as HMSFToTime reads them.
            fields.frames = magnitude;
        } else {
            std::uint64_t seconds = 0;
            SplitSeconds(magnitude, framesPerSecond, seconds, fields.frames);
            fields.hours = seconds / 3600;
            fields.minutes = seconds % 3600 / 60;
            fields.seconds = seconds % 60;
        }
    }
    fields.hours %= 24;
    return fields;
}

// The frame that a drop-frame label names, at the counting rate. The fields are
// normalised (frames below the labels per second, seconds and minutes below 60, hours
// below 24).
CheckedTicks NTSCDropFrame_HMSFToTime(std::int32_t inHours, std::int32_t inMinutes, std::int32_t inSeconds,
                                      std::int64_t inFrames, FrameRate const& inFrameRate,
                                      TimeDisplay const& inTimeDisplay) {
    DropFrameLabels const& labels = DropFrameLabelsFor(inTimeDisplay);
    std::int64_t const labelsPerSecond = static_cast<std::int64_t>(labels.labelsPerSecond);
    std::int64_t const skippedLabels = static_cast<std::int64_t>(labels.skippedLabels);
    std::int64_t n = inHours * static_cast<std::int64_t>(labels.hour) +
                     (inMinutes / 10) * static_cast<std::int64_t>(labels.tenMinutes);
    std::int64_t const minute = inMinutes % 10;
    if (minute == 0) {
        n += inSeconds * labelsPerSecond + inFrames;
    } else {
        n += static_cast<std::int64_t>(labels.fullMinute) +
             (minute - 1) * static_cast<std::int64_t>(labels.droppedMinute);
        if (inSeconds > 0) {
            n += (inSeconds - 1) * labelsPerSecond + (labelsPerSecond - skippedLabels) + inFrames;
        } else if (inFrames > 0) {
            // A skipped label names a frame before the first of the minute.
            if (inFrames == 1) MOX_REPORT(kSourceFile, "moxmediatypes::NTSCDropFrame_HMSFToTime", "inFrames != 1", "");
            n += inFrames - skippedLabels;
        }
        // Second 0, frame 0: the first frame of the minute, like the first label shown.
    }
    return FramesToTicks(n, CountingRate(inFrameRate, inTimeDisplay));
}

// The time the fields name under a resolved display. Frames carry into seconds, seconds
// into minutes and minutes into hours exactly, whatever the size of the fields, and the
// hours wrap at 24.
CheckedTicks FieldsToTicks(std::uint64_t inHours, std::uint64_t inMinutes, std::uint64_t inSeconds,
                           std::uint64_t inFrames, bool inNegative, FrameRate const& inFrameRate,
                           TimeDisplay const& inTimeDisplay) {
    std::uint64_t const framesPerSecond = DisplayFramesPerSecond(inTimeDisplay, inFrameRate);
    std::uint64_t frames = inFrames;
    std::uint64_t seconds = inSeconds;
    std::uint64_t minutes = inMinutes;
    std::uint64_t hours = inHours;
    if (frames >= framesPerSecond || seconds >= 60 || minutes >= 60 || hours >= 24) {
        std::uint64_t secondsInFrames = 0;
        if (framesPerSecond != 0 && frames >= framesPerSecond) {
            secondsInFrames = frames / framesPerSecond;
            frames %= framesPerSecond;
        }
        if (frames >= framesPerSecond) {
            MOX_REPORT(kSourceFile, "moxmediatypes::HMSFToTime", "inFrames < displayFPS", "");
        }
        // Carried by remainder and quotient, so that no sum can pass 64 bits.
        std::uint64_t const secondsSum = inSeconds % 60 + secondsInFrames % 60;
        std::uint64_t const minuteCarry = inSeconds / 60 + secondsInFrames / 60 + secondsSum / 60;
        seconds = secondsSum % 60;
        std::uint64_t const minutesSum = inMinutes % 60 + minuteCarry % 60;
        std::uint64_t const hourCarry = inMinutes / 60 + minuteCarry / 60 + minutesSum / 60;
        minutes = minutesSum % 60;
        hours = (inHours % 24 + hourCarry % 24) % 24;
    }

    CheckedTicks time;
    if (inTimeDisplay.IsDropFrame()) {
        time = NTSCDropFrame_HMSFToTime(static_cast<std::int32_t>(hours), static_cast<std::int32_t>(minutes),
                                        static_cast<std::int32_t>(seconds), static_cast<std::int64_t>(frames),
                                        inFrameRate, inTimeDisplay);
    } else {
        // Below 2^49 before the frames are added, and the frames are below the frames per
        // second unless that is 0: the count never passes 64 bits.
        std::uint64_t const count = framesPerSecond * ((hours * 60 + minutes) * 60 + seconds) + frames;
        if (inTimeDisplay.GetType() == kTimeDisplay_Milliseconds) {
            // The first frame of the source that starts at or after the millisecond, which
            // is the first frame written with that millisecond: a frame that starts within
            // a millisecond is written with the millisecond it starts in. The sign is
            // applied to the magnitude below.
            time = UnsignedFramesToTicks(count, FrameRate::FromTicksPerFrame(kMillisecondTicks));
            TickTime aligned(time.ticks);
            aligned.AlignToFrameCeil(inFrameRate);
            // A frame boundary beyond the largest count wraps.
            if (aligned.GetTicks() < time.ticks) time.fits = false;
            time.ticks = aligned.GetTicks();
        } else {
            time = UnsignedFramesToTicks(count, CountingRate(inFrameRate, inTimeDisplay));
        }
    }
    if (inNegative) Negate(time);
    return time;
}

// ---- Text output -----------------------------------------------------------------------

// A timecode text built in place: at most a sign, three two-digit fields with their
// separators, a frame field of up to 20 digits, and the three characters of the
// keep-minutes rule.
class TimecodeText {
public:
    void Put(char inCharacter) noexcept { mText[mSize++] = static_cast<wchar_t>(inCharacter); }

    // A field below 100 in two digits.
    void PutTwoDigits(std::uint64_t inValue) noexcept {
        mText[mSize] = static_cast<wchar_t>(L'0' + inValue / 10);
        mText[mSize + 1] = static_cast<wchar_t>(L'0' + inValue % 10);
        mSize += 2;
    }

    // A field below 100: two digits, or one for a value below 10 when inLeadingZero is false.
    void PutField(std::uint64_t inValue, bool inLeadingZero) noexcept {
        if (inLeadingZero || inValue >= 10) Put(static_cast<char>('0' + inValue / 10));
        Put(static_cast<char>('0' + inValue % 10));
    }

    // The number in decimal, padded with "0" on the left to inWidth digits.
    void PutNumber(std::uint64_t inValue, unsigned int inWidth) noexcept {
        if (inWidth < kMaxDigits && inValue < kPowersOfTen[inWidth]) {
            // Exactly inWidth digits: a loop that doesn't depend on the value.
            for (unsigned int i = inWidth; i-- > 0;) {
                mText[mSize + i] = static_cast<wchar_t>(L'0' + inValue % 10);
                inValue /= 10;
            }
            mSize += inWidth;
            return;
        }
        char digits[kMaxDigits];
        unsigned int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + inValue % 10);
            inValue /= 10;
        } while (inValue != 0);
        for (unsigned int i = count; i < inWidth && i < kMaxDigits; ++i) Put('0');
        while (count != 0) Put(digits[--count]);
    }

    // With exactly one character that is not a digit, "0" and that character go in front,
    // and one more "0" after them when fewer than two digits stand before it:
    // "1:00" becomes "0:01:00".
    void KeepMinutes() noexcept {
        std::size_t nonDigits = 0;
        std::size_t position = 0;
        for (std::size_t i = 0; i < mSize; ++i) {
            if (mText[i] < L'0' || mText[i] > L'9') {
                ++nonDigits;
                position = i;
            }
        }
        if (nonDigits != 1) return;
        std::size_t const shift = position < 2 ? 3 : 2;
        for (std::size_t i = mSize; i-- > 0;) mText[i + shift] = mText[i];
        mText[1] = mText[position + shift];
        mText[0] = L'0';
        if (shift == 3) mText[2] = L'0';
        mSize += shift;
    }

    moxcore::UTF16String ToString() const { return moxcore::UTF16String(mText, mText + mSize); }

private:
    static constexpr unsigned int kMaxDigits = 20;
    static constexpr std::uint64_t kPowersOfTen[kMaxDigits] = {1u,
                                                               10u,
                                                               100u,
                                                               1000u,
                                                               10000u,
                                                               100000u,
                                                               1000000u,
                                                               10000000u,
                                                               100000000u,
                                                               1000000000u,
                                                               10000000000u,
                                                               100000000000u,
                                                               1000000000000u,
                                                               10000000000000u,
                                                               100000000000000u,
                                                               1000000000000000u,
                                                               10000000000000000u,
                                                               100000000000000000u,
                                                               1000000000000000000u,
                                                               10000000000000000000u};
    wchar_t mText[48];
    std::size_t mSize = 0;
};

// ---- Parsing ---------------------------------------------------------------------------

constexpr bool IsDigit(wchar_t inCharacter) noexcept { return inCharacter >= L'0' && inCharacter <= L'9'; }

constexpr bool IsSeparator(wchar_t inCharacter) noexcept {
    return inCharacter == L':' || inCharacter == L';' || inCharacter == L'.';
}

constexpr bool IsFeetFramesSeparator(wchar_t inCharacter) noexcept {
    return IsSeparator(inCharacter) || inCharacter == L'+';
}

// White space as a wide input stream skips it.
constexpr bool IsStreamSpace(wchar_t inCharacter) noexcept {
    return inCharacter == L' ' || (inCharacter >= L'\t' && inCharacter <= L'\r');
}

// One more decimal digit of a field; false when the value passes 64 bits.
bool AppendDigit(std::uint64_t& ioValue, wchar_t inDigit) noexcept {
    std::uint64_t const digit = static_cast<std::uint64_t>(inDigit - L'0');
    // Below this no digit can overflow; only a twentieth digit needs the checks.
    constexpr std::uint64_t kUnchecked = std::numeric_limits<std::uint64_t>::max() / 10 - 1;
    if (ioValue < kUnchecked) {
        ioValue = ioValue * 10 + digit;
        return true;
    }
    return safe::CheckedMul<std::uint64_t>(ioValue, 10, ioValue) &&
           safe::CheckedAdd<std::uint64_t>(ioValue, digit, ioValue);
}

// A signed 64-bit number read the way a wide input stream extracts one: leading white
// space skipped, an optional sign, the digits up to the first other character. No
// number, or a number out of range, reads as 0.
std::int64_t ReadStreamInteger(wchar_t const* inBegin, wchar_t const* inEnd) noexcept {
    while (inBegin != inEnd && IsStreamSpace(*inBegin)) ++inBegin;
    bool negative = false;
    if (inBegin != inEnd && (*inBegin == L'+' || *inBegin == L'-')) {
        negative = *inBegin == L'-';
        ++inBegin;
    }
    if (inBegin == inEnd || !IsDigit(*inBegin)) return 0;
    std::uint64_t magnitude = 0;
    for (; inBegin != inEnd && IsDigit(*inBegin); ++inBegin) {
        if (!AppendDigit(magnitude, *inBegin)) return 0;
    }
    if (negative) return magnitude <= kLargestFrameCount + 1 ? static_cast<std::int64_t>(0 - magnitude) : 0;
    return magnitude <= kLargestFrameCount ? static_cast<std::int64_t>(magnitude) : 0;
}

TickTime Result(CheckedTicks const& inTime) noexcept { return inTime.fits ? TickTime(inTime.ticks) : kTime_Invalid; }

// Hours-minutes-seconds-frames, frame-count and millisecond texts.
TickTime HMSF_TimecodeToTime(moxcore::UTF16String const& inText, FrameRate const& inFrameRate,
                             TimeDisplay const& inTimeDisplay, bool inAddOneFrame) {
    wchar_t const* const text = inText.data();
    std::size_t const size = inText.size();
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == L'-') {
        negative = true;
        i = 1;
    } else if (text[0] == L'+') {
        i = 1;
    }
    if (i == size) return kTime_Invalid;
    bool leadingSeparator = false;
    if (IsSeparator(text[i])) {
        leadingSeparator = true;
        if (++i == size) return kTime_Invalid;
    }

    // At most four fields; each separator starts the next one.
    bool const frameCountDisplay = details::IsFrameCountType(inTimeDisplay.GetType());
    std::uint64_t fields[4] = {0, 0, 0, 0};
    int fieldCount = 1;
    std::uint64_t field = 0;
    for (; i < size; ++i) {
        wchar_t const character = text[i];
        if (IsDigit(character)) {
            // A field beyond 64 bits names no time that fits.
            if (!AppendDigit(field, character)) return kTime_Invalid;
        } else if (IsSeparator(character)) {
            if (frameCountDisplay || fieldCount == 4) return kTime_Invalid;
            fields[fieldCount - 1] = field;
            field = 0;
            ++fieldCount;
        } else {
            return kTime_Invalid;
        }
    }
    fields[fieldCount - 1] = field;

    if (fieldCount == 1 && (frameCountDisplay || leadingSeparator)) {
        // A plain frame count at the source rate: no day wrap, no counting rate.
        std::uint64_t frames = fields[0];
        if (inAddOneFrame && !safe::CheckedAdd<std::uint64_t>(frames, 1, frames)) return kTime_Invalid;
        CheckedTicks time = UnsignedFramesToTicks(frames, inFrameRate);
        if (negative) Negate(time);
        return Result(time);
    }

    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    std::uint64_t frames = 0;
    switch (fieldCount) {
    case 1: {
        // Bare digits, split from the right: a frame field as wide as the smallest power
        // of ten not below the frames per second, then two digits each of seconds and
        // minutes, and the hours.
        std::uint64_t const framesPerSecond = DisplayFramesPerSecond(inTimeDisplay, inFrameRate);
        std::uint64_t power = 1;
        while (power < framesPerSecond) power *= 10;
        std::uint64_t value = fields[0];
        if (value < power) {
            frames = value;
            break;
        }
        frames = value % power;
        value /= power;
        if (value < 100) {
            seconds = value;
            break;
        }
        seconds = value % 100;
        value /= 100;
        if (value < 100) {
            minutes = value;
            break;
        }
        minutes = value % 100;
        hours = value / 100;
        break;
    }
    case 2:
        seconds = fields[0];
        frames = fields[1];
        break;
    case 3:
        minutes = fields[0];
        seconds = fields[1];
        frames = fields[2];
        break;
    default:
        hours = fields[0];
        minutes = fields[1];
        seconds = fields[2];
        frames = fields[3];
        break;
    }
    CheckedTicks time = FieldsToTicks(hours, minutes, seconds, frames, negative, inFrameRate, inTimeDisplay);
    // The magnitude grows by one frame.
    if (inAddOneFrame) AddFrames(time, negative ? -1 : 1, inFrameRate);
    return Result(time);
}

// Feet-and-frames texts: "12+05", "12:05", "1205", "5".
TickTime FeetFrames_TimecodeToTime(moxcore::UTF16String const& inText, FrameRate const& inFrameRate,
                                   TimeDisplay const& inTimeDisplay, bool inAddOneFrame) {
    wchar_t const* const text = inText.data();
    wchar_t const* const end = text + inText.size();
    wchar_t const* begin = text;
    bool negative = false;
    if (*begin == L'-') {
        negative = true;
        ++begin;
    } else if (*begin == L'+') {
        ++begin;
    }
    wchar_t const* separator = nullptr;
    for (wchar_t const* p = begin; p != end; ++p) {
        if (IsFeetFramesSeparator(*p)) {
            if (separator != nullptr) return kTime_Invalid;
            separator = p;
        }
    }
    // Without a separator the last two characters are the frames.
    wchar_t const* feetEnd = begin;
    wchar_t const* framesBegin = begin;
    if (separator != nullptr) {
        feetEnd = separator;
        framesBegin = separator + 1;
    } else if (end - begin >= 3) {
        feetEnd = end - 2;
        framesBegin = end - 2;
    }
    std::int64_t const feet = ReadStreamInteger(begin, feetEnd);
    std::int64_t const framesInFoot = ReadStreamInteger(framesBegin, end);

    // Exactly, in 128 bits: a day of audio samples passes 32 bits, and frames that count
    // back from the feet may bring a product beyond 64 bits into range.
    __extension__ using Int128 = __int128;
    Int128 count = static_cast<Int128>(feet) * GetFramesPerFoot(inTimeDisplay) + framesInFoot;
    if (negative) count = -count;
    if (count < std::numeric_limits<std::int64_t>::min() || count > std::numeric_limits<std::int64_t>::max()) {
        return kTime_Invalid;
    }
    CheckedTicks time = FramesToTicks(static_cast<std::int64_t>(count), inFrameRate);
    // A text that reads as zero becomes one frame before zero.
    if (inAddOneFrame) AddFrames(time, time.ticks > 0 ? 1 : -1, inFrameRate);
    return Result(time);
}

} // namespace

// ---- HMSF ------------------------------------------------------------------------------

void TimeToHMSF(std::uint32_t& outHours, std::uint32_t& outMinutes, std::uint32_t& outSeconds, std::uint64_t& outFrames,
                bool& outNegative, TickTime inTime, FrameRate inFrameRate, TimeDisplay inTimeDisplay) {
    TimeDisplay const display = ResolveDisplay(inTimeDisplay, inFrameRate);
    CheckHMSFDisplay(display, "moxmediatypes::TimeToHMSF");
    HMSF const fields = SplitTime(inTime, inFrameRate, display);
    // Hours below 24, minutes and seconds below 60.
    outHours = static_cast<std::uint32_t>(fields.hours);
    outMinutes = static_cast<std::uint32_t>(fields.minutes);
    outSeconds = static_cast<std::uint32_t>(fields.seconds);
    outFrames = fields.frames;
    outNegative = fields.negative;
}

TickTime HMSFToTime(std::uint32_t inHours, std::uint32_t inMinutes, std::uint32_t inSeconds, std::uint64_t inFrames,
                    bool inNegative, FrameRate inFrameRate, TimeDisplay inTimeDisplay) {
    TimeDisplay const display = ResolveDisplay(inTimeDisplay, inFrameRate);
    CheckHMSFDisplay(display, "moxmediatypes::HMSFToTime");
    // No failure value here: a time beyond 64 bits wraps.
    return TickTime(FieldsToTicks(inHours, inMinutes, inSeconds, inFrames, inNegative, inFrameRate, display).ticks);
}

int GetFramesPerFoot(TimeDisplay inTimeDisplay) {
    if (!IsFeetFramesDisplay(inTimeDisplay)) {
        MOX_REPORT(kSourceFile, "moxmediatypes::GetFramesPerFoot", "IsFeetFramesDisplay(inTimeDisplay)", "");
    }
    return details::GetTimeDisplayEntry(inTimeDisplay.GetType()).framesPerFoot;
}

// ---- Text output -----------------------------------------------------------------------

moxcore::UTF16String TimeToTimecode(TickTime inTime, FrameRate inFrameRate, TimeDisplay inTimeDisplay,
                                    TimecodeStyleFlags inStyle) {
    TimeDisplay const display = ResolveDisplay(inTimeDisplay, inFrameRate);
    unsigned int const style = inStyle.Get();
    if ((style & kTimecodeStyle_PreviousFrame) != 0) inTime.AddFrames(-1, inFrameRate);
    bool const explicitSign = (style & kTimecodeStyle_ExplicitSign) != 0;
    bool const noLeadingZeros = (style & kTimecodeStyle_NoLeadingZeros) != 0;
    TimeDisplayType const type = display.GetType();
    bool const frameCount = details::IsFrameCountType(type);
    bool const feetFrames = details::IsFeetFramesType(type);

    TimecodeText text;
    if (explicitSign) {
        // Frame counts and feet and frames write their own minus.
        if (inTime.GetTicks() > 0) {
            text.Put('+');
        } else if (inTime.GetTicks() < 0 && !frameCount && !feetFrames) {
            text.Put('-');
        }
    }

    // Frame counts and feet and frames are the rare texts: the compiler keeps the way of
    // the timecode texts straight.
    if (__builtin_expect(frameCount, false)) {
        std::int64_t const frame = inTime.ToFrame64(inFrameRate);
        if (frame < 0) text.Put('-');
        text.PutNumber(safe::UnsignedAbs(frame), 1);
    } else if (__builtin_expect(feetFrames, false)) {
        std::int64_t const framesPerFoot = GetFramesPerFoot(display);
        std::int64_t const frame = inTime.ToFrame64(inFrameRate);
        if (inTime.GetTicks() < 0) text.Put('-');
        text.PutNumber(safe::UnsignedAbs(frame / framesPerFoot), 1);
        text.Put('+');
        text.PutNumber(safe::UnsignedAbs(frame % framesPerFoot), 2);
    } else {
        HMSF const fields = SplitTime(inTime, inFrameRate, display);
        char const separator = display.IsDropFrame() && (style & kTimecodeStyle_ColonSeparators) == 0 ? ';' : ':';
        // A negative time without a sign shows 23 minus the hours of its magnitude.
        std::uint64_t const hours = fields.negative && !explicitSign ? 23 - fields.hours : fields.hours;
        bool const withHours = (style & kTimecodeStyle_NoHours) == 0;
        if (!noLeadingZeros) {
            // Every field in two digits.
            if (withHours) {
                text.PutTwoDigits(hours);
                text.Put(separator);
            }
            text.PutTwoDigits(fields.minutes);
            text.Put(separator);
            text.PutTwoDigits(fields.seconds);
        } else {
            // The zero fields in front are left out, and the first field written has no
            // leading zero.
            bool written = false;
            if (withHours && hours != 0) {
                text.PutField(hours, false);
                text.Put(separator);
                written = true;
            }
            if (fields.minutes != 0 || written) {
                text.PutField(fields.minutes, written);
                text.Put(separator);
                written = true;
            }
            text.PutField(fields.seconds, written);
        }
        text.Put(type == kTimeDisplay_Milliseconds ? '.' : separator);
        // The width asks the display for its frames per second once more; where that
        // asking reports, the width is asked for, so that the report is made again.
        unsigned int const frameWidth = FrameFieldWidthReports(type, inFrameRate)
                                            ? GetTimeDisplayFrameStringWidth(display, inFrameRate)
                                            : details::FrameFieldWidth(fields.framesPerSecond);
        text.PutNumber(fields.frames, frameWidth);
        // Only for hours-minutes-seconds-frames texts: a frame count or feet and frames
        // with a zero in front would no longer read back.
        if (noLeadingZeros && (style & kTimecodeStyle_KeepMinutes) != 0) text.KeepMinutes();
    }
    return text.ToString();
}

moxcore::UTF16String RatioTimeToTimecode(RatioTime inTime, FrameRate inFrameRate, TimeDisplay inTimeDisplay,
                                         TimecodeStyleFlags inStyle) {
    return TimeToTimecode(RatioTimeToTime(inTime), inFrameRate, inTimeDisplay, inStyle);
}

// ---- Parsing ---------------------------------------------------------------------------

TickTime TimecodeToTime(moxcore::UTF16String const& inTimecode, FrameRate inFrameRate, TimeDisplay inTimeDisplay,
                        TimecodeStyleFlags inStyle) {
    if (inTimecode.empty()) return TickTime();
    TimeDisplay const display = ResolveDisplay(inTimeDisplay, inFrameRate);
    bool const addOneFrame = (inStyle.Get() & kTimecodeStyle_PreviousFrame) != 0;
    if (details::IsFeetFramesType(display.GetType())) {
        return FeetFrames_TimecodeToTime(inTimecode, inFrameRate, display, addOneFrame);
    }
    return HMSF_TimecodeToTime(inTimecode, inFrameRate, display, addOneFrame);
}

RatioTime TimecodeToRatioTime(moxcore::UTF16String const& inTimecode, FrameRate inFrameRate, TimeDisplay inTimeDisplay,
                              TimecodeStyleFlags inStyle) {
    return TimeToRatioTime(TimecodeToTime(inTimecode, inFrameRate, inTimeDisplay, inStyle));
}

} // namespace moxmediatypes
