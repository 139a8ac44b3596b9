#pragma once
// TickTime: a point in time or a duration as a signed 64-bit count of ticks at
// 254016000000 ticks per second. Every standard video frame rate, its 1000/1001
// variant and every standard audio sample rate has a whole number of ticks per frame.
//
// Arithmetic that leaves the 64-bit range wraps in two's complement; a double turned
// into ticks saturates (NaN gives kTime_Invalid). Divisions by zero give kTime_Invalid.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Memory.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <ratio>
#include <string>
#include <type_traits>
#include <vector>

namespace moxmediatypes {

class TickTime {
public:
    // 0 ticks.
    constexpr TickTime() noexcept = default;
    explicit constexpr TickTime(std::int64_t inTicks) noexcept : mTicks(inTicks) {}
    // inFrameCount frames at inFrameRate (frame count times ticks per frame). Reports a
    // rate of kFrameRate_Zero, then goes on with the wrapped product.
    constexpr TickTime(std::int64_t inFrameCount, FrameRate const& inFrameRate) noexcept;

    constexpr std::int64_t GetTicks() const noexcept { return mTicks; }
    // The tick count divided by 254016000000 in double precision.
    constexpr double GetSeconds() const noexcept {
        return static_cast<double>(mTicks) / details::kTicksPerSecondDouble;
    }

    constexpr bool operator==(TickTime const& inOther) const noexcept { return mTicks == inOther.mTicks; }
    constexpr bool operator!=(TickTime const& inOther) const noexcept { return mTicks != inOther.mTicks; }
    constexpr bool operator<(TickTime const& inOther) const noexcept { return mTicks < inOther.mTicks; }
    constexpr bool operator<=(TickTime const& inOther) const noexcept { return mTicks <= inOther.mTicks; }
    constexpr bool operator>(TickTime const& inOther) const noexcept { return mTicks > inOther.mTicks; }
    constexpr bool operator>=(TickTime const& inOther) const noexcept { return mTicks >= inOther.mTicks; }

    constexpr TickTime operator+(TickTime const& inOther) const noexcept {
        return TickTime(safe::WrappingAdd(mTicks, inOther.mTicks));
    }
    constexpr TickTime operator-(TickTime const& inOther) const noexcept {
        return TickTime(safe::WrappingSub(mTicks, inOther.mTicks));
    }
    constexpr TickTime operator-() const noexcept { return TickTime(safe::WrappingNeg(mTicks)); }

    // Products: exact (wrapping) for integers, the unsigned factor widened without sign;
    // a double product is truncated toward zero and saturates (NaN gives kTime_Invalid).
    constexpr TickTime operator*(int inFactor) const noexcept { return TickTime(safe::WrappingMul(mTicks, inFactor)); }
    constexpr TickTime operator*(unsigned int inFactor) const noexcept {
        return TickTime(safe::WrappingMul(mTicks, static_cast<std::int64_t>(inFactor)));
    }
    constexpr TickTime operator*(double inFactor) const noexcept;

    // Quotients truncated toward zero; a zero divisor gives kTime_Invalid. The smallest
    // count divided by -1 gives the wrapped quotient (the smallest count).
    constexpr TickTime operator/(int inDivisor) const noexcept;
    constexpr TickTime operator/(unsigned int inDivisor) const noexcept;
    constexpr TickTime operator/(double inDivisor) const noexcept;
    // The ratio of the two counts; a divisor of 0 ticks gives this time in seconds.
    constexpr double operator/(TickTime const& inDivisor) const noexcept {
        if (inDivisor.mTicks == 0) return GetSeconds();
        return static_cast<double>(mTicks) / static_cast<double>(inDivisor.mTicks);
    }

    constexpr TickTime& operator+=(TickTime const& inOther) noexcept { return *this = *this + inOther; }
    constexpr TickTime& operator-=(TickTime const& inOther) noexcept { return *this = *this - inOther; }
    constexpr TickTime& operator*=(int inFactor) noexcept { return *this = *this * inFactor; }
    constexpr TickTime& operator*=(unsigned int inFactor) noexcept { return *this = *this * inFactor; }
    constexpr TickTime& operator*=(double inFactor) noexcept { return *this = *this * inFactor; }
    constexpr TickTime& operator/=(int inDivisor) noexcept { return *this = *this / inDivisor; }
    constexpr TickTime& operator/=(unsigned int inDivisor) noexcept { return *this = *this / inDivisor; }
    constexpr TickTime& operator/=(double inDivisor) noexcept { return *this = *this / inDivisor; }

    // Makes the count non-negative in place (the smallest count stays as it is).
    constexpr TickTime& Abs() noexcept {
        if (mTicks < 0) mTicks = safe::WrappingNeg(mTicks);
        return *this;
    }

    // Adds inFrameCount frames at inFrameRate. Reports a rate of kFrameRate_Zero, then
    // goes on with the wrapped sum.
    constexpr void AddFrames(std::int64_t inFrameCount, FrameRate const& inFrameRate) noexcept;

    // Frame alignment. Each reports kFrameRate_Zero and a rate of 0 ticks per frame and
    // then leaves the time unchanged.
    // To a frame boundary toward zero.
    constexpr void AlignToFrame(FrameRate const& inFrameRate) noexcept;
    // Up to the smallest frame boundary not below the time.
    constexpr void AlignToFrameCeil(FrameRate const& inFrameRate) noexcept;
    // To the nearest frame boundary (half a frame goes away from zero), then clamped to
    // plus or minus 100 hours.
    constexpr void AlignToNearestFrame(FrameRate const& inFrameRate) noexcept;

    // Stores in outFrameRate the rate at which inFrameCount frames fill this duration
    // (count over frames, truncated); a quotient of 0 stores kFrameRate_Zero, and a frame
    // count of 0 reports and stores kFrameRate_Zero.
    constexpr void CalculateFrameRate(std::uint64_t inFrameCount, FrameRate& outFrameRate) const noexcept;

    // The frame number (count over ticks per frame, truncated toward zero); 0 at
    // kFrameRate_Zero, and 0 after a report at 0 ticks per frame.
    constexpr std::int64_t ToFrame64(FrameRate const& inFrameRate) const noexcept;
    // ToFrame64 as a 32-bit number: 2147483647 or more is reported and its low 32 bits
    // are returned.
    constexpr std::int32_t ToFrame32(FrameRate const& inFrameRate) const noexcept;

    // The TickTime of a standard-library duration, computed in 128 bits so that every
    // duration within the 64-bit tick range converts exactly (truncated toward zero when
    // not a whole number of ticks); beyond the range the result saturates. A floating
    // duration converts like a double product (NaN gives kTime_Invalid).
    template <typename Rep, typename Period>
    static constexpr TickTime DurationToTicks(std::chrono::duration<Rep, Period> const& inDuration) noexcept;

private:
    // The rows of the failure table; out of line so the inline operations stay small.
    enum class Failure : int {
        kConstructorZeroRate,
        kAddFramesZeroRate,
        kAlignToFrameZeroRate,
        kAlignToFrameNoTicks,
        kAlignToFrameCeilZeroRate,
        kAlignToFrameCeilNoTicks,
        kAlignToNearestFrameZeroRate,
        kAlignToNearestFrameNoTicks,
        kToFrame64NoTicks,
        kToFrame32OutOfRange,
        kCalculateFrameRateNoFrames,
    };
    [[gnu::cold]] MOXMEDIATYPES_API static void Report(Failure inFailure) noexcept;

    // Checks a rate for the alignments; true when it can be used.
    static constexpr bool CheckAlignmentRate(FrameRate const& inFrameRate, Failure inZeroRate,
                                             Failure inNoTicks) noexcept;

    std::int64_t mTicks = 0;
};

// ---- Named times -----------------------------------------------------------------------

// No time: -400000 seconds, below the valid range.
inline constexpr TickTime kTime_Invalid{-101606400000000000};
inline constexpr TickTime kTime_OneSecond{254016000000};
inline constexpr TickTime kTime_OneHour{914457600000000};

namespace details {
// The valid range of times: plus or minus 100 hours, both bounds included.
inline constexpr std::int64_t kTimeValidRangeTicks = 91445760000000000;

// Ticks from a double: truncated toward zero; NaN gives kTime_Invalid, values beyond
// the 64-bit range saturate.
constexpr std::int64_t TicksFromDouble(double inTicks) noexcept {
    return safe::SaturatingCast<std::int64_t>(inTicks, kTime_Invalid.GetTicks());
}
} // namespace details

// ---- Inline operations -----------------------------------------------------------------

constexpr TickTime::TickTime(std::int64_t inFrameCount, FrameRate const& inFrameRate) noexcept
    : mTicks(safe::WrappingMul(inFrameCount, inFrameRate.GetTicksPerFrame())) {
    if (inFrameRate == kFrameRate_Zero) Report(Failure::kConstructorZeroRate);
}

constexpr TickTime TickTime::operator*(double inFactor) const noexcept {
    return TickTime(details::TicksFromDouble(static_cast<double>(mTicks) * inFactor));
}

constexpr TickTime TickTime::operator/(int inDivisor) const noexcept {
    if (inDivisor == 0) return kTime_Invalid;
    return TickTime(safe::WrappingDiv(mTicks, inDivisor));
}
constexpr TickTime TickTime::operator/(unsigned int inDivisor) const noexcept {
    if (inDivisor == 0) return kTime_Invalid;
    return TickTime(mTicks / static_cast<std::int64_t>(inDivisor));
}
constexpr TickTime TickTime::operator/(double inDivisor) const noexcept {
    if (inDivisor == 0.0) return kTime_Invalid;
    return TickTime(details::TicksFromDouble(static_cast<double>(mTicks) / inDivisor));
}

constexpr void TickTime::AddFrames(std::int64_t inFrameCount, FrameRate const& inFrameRate) noexcept {
    if (inFrameRate == kFrameRate_Zero) Report(Failure::kAddFramesZeroRate);
    mTicks = safe::WrappingAdd(mTicks, safe::WrappingMul(inFrameCount, inFrameRate.GetTicksPerFrame()));
}

constexpr bool TickTime::CheckAlignmentRate(FrameRate const& inFrameRate, Failure inZeroRate,
                                            Failure inNoTicks) noexcept {
    if (inFrameRate == kFrameRate_Zero) {
        Report(inZeroRate);
        return false;
    }
    if (inFrameRate.GetTicksPerFrame() == 0) {
        Report(inNoTicks);
        return false;
    }
    return true;
}

constexpr void TickTime::AlignToFrame(FrameRate const& inFrameRate) noexcept {
    if (!CheckAlignmentRate(inFrameRate, Failure::kAlignToFrameZeroRate, Failure::kAlignToFrameNoTicks)) return;
    // The remainder has the sign of the count, so this moves toward zero and cannot overflow.
    mTicks -= safe::WrappingRem(mTicks, inFrameRate.GetTicksPerFrame());
}

constexpr void TickTime::AlignToFrameCeil(FrameRate const& inFrameRate) noexcept {
    if (!CheckAlignmentRate(inFrameRate, Failure::kAlignToFrameCeilZeroRate, Failure::kAlignToFrameCeilNoTicks)) {
        return;
    }
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    // The boundary toward zero is the ceiling for zero and negative times; a positive time
    // off a boundary goes one whole frame further up (wrapping past the largest count).
    std::int64_t const towardZero = mTicks - safe::WrappingRem(mTicks, ticksPerFrame);
    if (towardZero < mTicks) {
        std::int64_t const frameLength = ticksPerFrame < 0 ? safe::WrappingNeg(ticksPerFrame) : ticksPerFrame;
        mTicks = safe::WrappingAdd(towardZero, frameLength);
    } else {
        mTicks = towardZero;
    }
}

constexpr void TickTime::AlignToNearestFrame(FrameRate const& inFrameRate) noexcept {
    if (!CheckAlignmentRate(inFrameRate, Failure::kAlignToNearestFrameZeroRate, Failure::kAlignToNearestFrameNoTicks)) {
        return;
    }
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    std::int64_t const half = ticksPerFrame / 2;
    // Saturating, so a time near the end of the 64-bit range clamps to the near bound.
    std::int64_t ticks = mTicks < 0 ? safe::SaturatingSub(mTicks, half) : safe::SaturatingAdd(mTicks, half);
    ticks -= safe::WrappingRem(ticks, ticksPerFrame);
    if (ticks < -details::kTimeValidRangeTicks) ticks = -details::kTimeValidRangeTicks;
    if (ticks > details::kTimeValidRangeTicks) ticks = details::kTimeValidRangeTicks;
    mTicks = ticks;
}

constexpr void TickTime::CalculateFrameRate(std::uint64_t inFrameCount, FrameRate& outFrameRate) const noexcept {
    if (inFrameCount == 0) {
        Report(Failure::kCalculateFrameRateNoFrames);
        outFrameRate = kFrameRate_Zero;
        return;
    }
    // The frame count is taken as signed: a count above the signed range is negative.
    std::int64_t const ticksPerFrame = safe::WrappingDiv(mTicks, static_cast<std::int64_t>(inFrameCount));
    outFrameRate = ticksPerFrame == 0 ? kFrameRate_Zero : FrameRate::FromTicksPerFrame(ticksPerFrame);
}

constexpr std::int64_t TickTime::ToFrame64(FrameRate const& inFrameRate) const noexcept {
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    if (ticksPerFrame == 0) {
        Report(Failure::kToFrame64NoTicks);
        return 0;
    }
    if (inFrameRate == kFrameRate_Zero) return 0;
    return safe::WrappingDiv(mTicks, ticksPerFrame);
}

constexpr std::int32_t TickTime::ToFrame32(FrameRate const& inFrameRate) const noexcept {
    std::int64_t const frame64 = ToFrame64(inFrameRate);
    if (frame64 >= std::numeric_limits<std::int32_t>::max()) Report(Failure::kToFrame32OutOfRange);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(frame64)));
}

template <typename Rep, typename Period>
constexpr TickTime TickTime::DurationToTicks(std::chrono::duration<Rep, Period> const& inDuration) noexcept {
    // Ticks per unit of the duration, reduced: num / den.
    using TicksPerUnit = std::ratio_multiply<Period, std::ratio<details::kTicksPerSecond>>;
    if constexpr (std::is_floating_point_v<Rep>) {
        double const ticks = static_cast<double>(inDuration.count()) * static_cast<double>(TicksPerUnit::num) /
                             static_cast<double>(TicksPerUnit::den);
        return TickTime(details::TicksFromDouble(ticks));
    } else {
        static_assert(std::is_integral_v<Rep> && sizeof(Rep) <= sizeof(std::int64_t),
                      "DurationToTicks takes an integer or floating duration of at most 64 bits");
        __extension__ using Int128 = __int128;
        // |count| < 2^64 and num < 2^63, so the product fits in 128 bits.
        Int128 const ticks =
            static_cast<Int128>(inDuration.count()) * static_cast<Int128>(TicksPerUnit::num) / TicksPerUnit::den;
        return TickTime(safe::ClampToInt64(ticks));
    }
}

// ---- Diagnostic text and frame sequences -----------------------------------------------

// Writes the tick count and " ticks" (one second gives "254016000000 ticks").
MOXMEDIATYPES_API void PrintTo(TickTime const& inTime, std::ostream* ioStream);

namespace details {
// "which is 24 frames at 24fps", "which is 48000 samples at 48000Hz" (audio rates), or
// "which is 1 seconds" at kFrameRate_Zero.
MOXMEDIATYPES_API std::string ExplainTickTimeWithFrameRate(TickTime const& inTime, FrameRate const& inFrameRate);
} // namespace details

// N frame times centred on inCenter at inFrameRate: element i is inCenter plus
// (i - N / 2) frames, clamped to inFloor and inCeiling.
template <std::size_t N>
std::vector<TickTime, moxcore::STLAllocator<TickTime>> SequentialNCentered(TickTime const& inCenter,
                                                                           TickTime const& inFloor,
                                                                           TickTime const& inCeiling,
                                                                           FrameRate const& inFrameRate) {
    std::vector<TickTime, moxcore::STLAllocator<TickTime>> result;
    result.reserve(N);
    TickTime running = inCenter;
    running.AddFrames(-static_cast<std::int64_t>(N / 2), inFrameRate);
    for (std::size_t i = 0; i < N; ++i) {
        TickTime element = running;
        if (element < inFloor) element = inFloor;
        if (element > inCeiling) element = inCeiling;
        result.push_back(element);
        running.AddFrames(1, inFrameRate);
    }
    return result;
}

} // namespace moxmediatypes
