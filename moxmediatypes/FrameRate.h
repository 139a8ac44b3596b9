#pragma once
// FrameRate: the length of one frame (or, for audio, one sample) in ticks of TickTime
// (254016000000 ticks per second). A larger tick count is a slower rate. The rate
// without frames, kFrameRate_Zero, holds the largest 64-bit value.
//
// This header does not need TickTime; TickTime.h includes it.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/SafeArithmetic.h"

#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>

namespace moxmediatypes {

namespace details {
// Ticks in one second of TickTime.
inline constexpr std::int64_t kTicksPerSecond = 254016000000;
inline constexpr double kTicksPerSecondDouble = 254016000000.0;
// The tick count of the rate without frames.
inline constexpr std::int64_t kZeroRateTicksPerFrame = std::numeric_limits<std::int64_t>::max();

// Ticks per frame from a double: truncated toward zero; NaN or beyond the largest
// value gives the rate without frames, below the smallest saturates.
constexpr std::int64_t TicksPerFrameFromDouble(double inTicksPerFrame) noexcept {
    return safe::SaturatingCast<std::int64_t>(inTicksPerFrame, kZeroRateTicksPerFrame);
}

// ---- The standard rates, in ticks per frame (per sample) -------------------------------
// The one table of their tick counts: every other list of standard rates in the library
// is made of these. Each rate divides a second of ticks exactly, which the build checks.

// Ticks per frame at kNumerator / kDenominator frames (samples) per second.
template <std::int64_t kNumerator, std::int64_t kDenominator = 1>
struct TicksPerFrameOf {
    static_assert(kTicksPerSecond * kDenominator % kNumerator == 0, "a standard rate is a whole number of ticks");
    static constexpr std::int64_t value = kTicksPerSecond * kDenominator / kNumerator;
};

// Video rates; the NTSC rates are the whole rates times 1000/1001.
inline constexpr std::int64_t kTicks_11_988fps = TicksPerFrameOf<12000, 1001>::value;
inline constexpr std::int64_t kTicks_14_985fps = TicksPerFrameOf<15000, 1001>::value;
inline constexpr std::int64_t kTicks_23_976fps = TicksPerFrameOf<24000, 1001>::value;
inline constexpr std::int64_t kTicks_24fps = TicksPerFrameOf<24>::value;
inline constexpr std::int64_t kTicks_25fps = TicksPerFrameOf<25>::value;
inline constexpr std::int64_t kTicks_29_97fps = TicksPerFrameOf<30000, 1001>::value;
inline constexpr std::int64_t kTicks_30fps = TicksPerFrameOf<30>::value;
inline constexpr std::int64_t kTicks_48fps = TicksPerFrameOf<48>::value;
inline constexpr std::int64_t kTicks_50fps = TicksPerFrameOf<50>::value;
inline constexpr std::int64_t kTicks_59_94fps = TicksPerFrameOf<60000, 1001>::value;
inline constexpr std::int64_t kTicks_60fps = TicksPerFrameOf<60>::value;
inline constexpr std::int64_t kTicks_119_88fps = TicksPerFrameOf<120000, 1001>::value;
// One millisecond: the rate of the millisecond display.
inline constexpr std::int64_t kTicks_1000fps = TicksPerFrameOf<1000>::value;
// Audio sample rates.
inline constexpr std::int64_t kTicks_8000Hz = TicksPerFrameOf<8000>::value;
inline constexpr std::int64_t kTicks_11025Hz = TicksPerFrameOf<11025>::value;
inline constexpr std::int64_t kTicks_16000Hz = TicksPerFrameOf<16000>::value;
inline constexpr std::int64_t kTicks_22050Hz = TicksPerFrameOf<22050>::value;
inline constexpr std::int64_t kTicks_32000Hz = TicksPerFrameOf<32000>::value;
inline constexpr std::int64_t kTicks_44100Hz = TicksPerFrameOf<44100>::value;
inline constexpr std::int64_t kTicks_48000Hz = TicksPerFrameOf<48000>::value;
inline constexpr std::int64_t kTicks_88200Hz = TicksPerFrameOf<88200>::value;
inline constexpr std::int64_t kTicks_96000Hz = TicksPerFrameOf<96000>::value;
inline constexpr std::int64_t kTicks_192000Hz = TicksPerFrameOf<192000>::value;
} // namespace details

class FrameRate {
public:
    // The rate without frames (kFrameRate_Zero).
    constexpr FrameRate() noexcept = default;

    // From frames (samples) per second: 0.0 gives kFrameRate_Zero, any other value
    // 254016000000.0 divided by it, truncated toward zero.
    explicit constexpr FrameRate(double inFramesPerSecond) noexcept
        : mTicksPerFrame(inFramesPerSecond == 0.0
                             ? details::kZeroRateTicksPerFrame
                             : details::TicksPerFrameFromDouble(details::kTicksPerSecondDouble / inFramesPerSecond)) {}

    // An integer would silently mean frames per second: say 24.0, or use
    // FromTicksPerFrame for a tick count.
    template <typename Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
    explicit FrameRate(Int) = delete;

    // A rate of exactly this many ticks per frame, unchecked.
    static constexpr FrameRate FromTicksPerFrame(std::int64_t inTicksPerFrame) noexcept {
        FrameRate rate;
        rate.mTicksPerFrame = inTicksPerFrame;
        return rate;
    }

    constexpr std::int64_t GetTicksPerFrame() const noexcept { return mTicksPerFrame; }

    // 0 for kFrameRate_Zero, else 254016000000 divided by the ticks per frame; a rate of
    // 0 ticks per frame is infinitely fast (positive infinity, without dividing by zero).
    constexpr double GetFramesPerSecond() const noexcept {
        if (mTicksPerFrame == details::kZeroRateTicksPerFrame) return 0.0;
        if (mTicksPerFrame == 0) return std::numeric_limits<double>::infinity();
        return details::kTicksPerSecondDouble / static_cast<double>(mTicksPerFrame);
    }

    constexpr bool operator==(FrameRate const& inOther) const noexcept {
        return mTicksPerFrame == inOther.mTicksPerFrame;
    }
    constexpr bool operator!=(FrameRate const& inOther) const noexcept {
        return mTicksPerFrame != inOther.mTicksPerFrame;
    }
    // Orders by rate: the rate with more ticks per frame (the slower) is the smaller.
    constexpr bool operator<(FrameRate const& inOther) const noexcept {
        return mTicksPerFrame > inOther.mTicksPerFrame;
    }

    // Scaling acts on the rate, so inversely on the ticks per frame.
    // Times an int n: ticks per frame divided by n, truncated; n == 0 gives kFrameRate_Zero.
    constexpr FrameRate operator*(int inFactor) const noexcept;
    constexpr FrameRate operator*(double inFactor) const noexcept;
    // Divided by an int n: ticks per frame times n (wrapping on overflow).
    constexpr FrameRate operator/(int inDivisor) const noexcept;
    constexpr FrameRate operator/(double inDivisor) const noexcept;
    constexpr FrameRate& operator*=(int inFactor) noexcept { return *this = *this * inFactor; }
    constexpr FrameRate& operator*=(double inFactor) noexcept { return *this = *this * inFactor; }
    constexpr FrameRate& operator/=(int inDivisor) noexcept { return *this = *this / inDivisor; }
    constexpr FrameRate& operator/=(double inDivisor) noexcept { return *this = *this / inDivisor; }

private:
    std::int64_t mTicksPerFrame = details::kZeroRateTicksPerFrame;
};

// ---- Named rates -----------------------------------------------------------------------

// The rate without frames (0 frames per second).
inline constexpr FrameRate kFrameRate_Zero = FrameRate::FromTicksPerFrame(details::kZeroRateTicksPerFrame);

// Audio sample rates (ticks per sample).
inline constexpr FrameRate kFrameRate_Audio8000 = FrameRate::FromTicksPerFrame(details::kTicks_8000Hz);
inline constexpr FrameRate kFrameRate_Audio11025 = FrameRate::FromTicksPerFrame(details::kTicks_11025Hz);
inline constexpr FrameRate kFrameRate_Audio16000 = FrameRate::FromTicksPerFrame(details::kTicks_16000Hz);
inline constexpr FrameRate kFrameRate_Audio22050 = FrameRate::FromTicksPerFrame(details::kTicks_22050Hz);
inline constexpr FrameRate kFrameRate_Audio32000 = FrameRate::FromTicksPerFrame(details::kTicks_32000Hz);
inline constexpr FrameRate kFrameRate_Audio44100 = FrameRate::FromTicksPerFrame(details::kTicks_44100Hz);
inline constexpr FrameRate kFrameRate_Audio48000 = FrameRate::FromTicksPerFrame(details::kTicks_48000Hz);
inline constexpr FrameRate kFrameRate_Audio88200 = FrameRate::FromTicksPerFrame(details::kTicks_88200Hz);
inline constexpr FrameRate kFrameRate_Audio96000 = FrameRate::FromTicksPerFrame(details::kTicks_96000Hz);

// ---- Inline operations -----------------------------------------------------------------

constexpr FrameRate FrameRate::operator*(int inFactor) const noexcept {
    if (inFactor == 0) return kFrameRate_Zero;
    return FromTicksPerFrame(safe::WrappingDiv(mTicksPerFrame, inFactor));
}
constexpr FrameRate FrameRate::operator*(double inFactor) const noexcept {
    if (inFactor == 0.0) {
        // The quotient is an infinity of the sign of the two operands (saturating), or NaN
        // for 0 ticks (no rate); found without dividing by zero.
        if (mTicksPerFrame == 0) return kFrameRate_Zero;
        bool const negative = (mTicksPerFrame < 0) != __builtin_signbit(inFactor);
        return negative ? FromTicksPerFrame(std::numeric_limits<std::int64_t>::min()) : kFrameRate_Zero;
    }
    return FromTicksPerFrame(details::TicksPerFrameFromDouble(static_cast<double>(mTicksPerFrame) / inFactor));
}
constexpr FrameRate FrameRate::operator/(int inDivisor) const noexcept {
    return FromTicksPerFrame(safe::WrappingMul(mTicksPerFrame, inDivisor));
}
constexpr FrameRate FrameRate::operator/(double inDivisor) const noexcept {
    return FromTicksPerFrame(details::TicksPerFrameFromDouble(static_cast<double>(mTicksPerFrame) * inDivisor));
}

// Frames per second of a divided by frames per second of b: b's ticks per frame over a's;
// 0.0 when a has 0 ticks per frame.
constexpr double GetFrameRateRatio(FrameRate const& inA, FrameRate const& inB) noexcept {
    if (inA.GetTicksPerFrame() == 0) return 0.0;
    return static_cast<double>(inB.GetTicksPerFrame()) / static_cast<double>(inA.GetTicksPerFrame());
}

// A measured frames-per-second value snapped to the exact NTSC rate (11.988, 14.985,
// 23.976, 29.97, 59.94, 119.88) within 0.005; any other value converts like the
// constructor from frames per second.
MOXMEDIATYPES_API FrameRate MatchedFrameRateFromFloat(double inFramesPerSecond) noexcept;

// Text of the rate in frames per second: three decimals for 23.976, 11.988 and 14.985,
// two for every other rate.
MOXMEDIATYPES_API std::ostream& operator<<(std::ostream& ioStream, FrameRate const& inFrameRate);
MOXMEDIATYPES_API std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                                                FrameRate const& inFrameRate);
MOXMEDIATYPES_API std::wostream& operator<<(std::wostream& ioStream, FrameRate const& inFrameRate);

} // namespace moxmediatypes
