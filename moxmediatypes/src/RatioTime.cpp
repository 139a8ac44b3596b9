#include "moxmediatypes/RatioTime.h"

#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace moxmediatypes {

namespace {

using details::kTicksPerSecond;

// The legacy correction factor: 100/2997 s times 999999/1000000 is 1001/30000 s.
constexpr std::int64_t kCorrectionNumerator = 999999;
constexpr std::int64_t kCorrectionDenominator = 1000000;

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// |v| without overflow, also for the smallest 64-bit value.
constexpr std::uint64_t Magnitude(std::int64_t inValue) noexcept {
    return inValue < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(inValue) : static_cast<std::uint64_t>(inValue);
}

// The cross-reduced product of n/d (lowest terms, d > 0) and 999999/1000000, the way
// boost::rational multiplies, computed wide enough that it cannot overflow. The result is
// again in lowest terms with a positive denominator.
struct WideFraction {
    Int128 numerator;
    Int128 denominator;
};

WideFraction CorrectedProduct(std::int64_t inNumerator, std::int64_t inDenominator) noexcept {
    std::uint64_t const g1 = std::gcd(Magnitude(inNumerator), static_cast<std::uint64_t>(kCorrectionDenominator));
    std::uint64_t const g2 = std::gcd(static_cast<std::uint64_t>(kCorrectionNumerator), Magnitude(inDenominator));
    Int128 const numerator = (static_cast<Int128>(inNumerator) / static_cast<Int128>(g1)) *
                             (static_cast<Int128>(kCorrectionNumerator) / static_cast<Int128>(g2));
    Int128 const denominator = (static_cast<Int128>(inDenominator) / static_cast<Int128>(g2)) *
                               (static_cast<Int128>(kCorrectionDenominator) / static_cast<Int128>(g1));
    return {numerator, denominator};
}

// The last convergent of the continued fraction of n/d (d > 0) whose numerator and
// denominator both fit a 64-bit fraction. Exact integer arithmetic throughout.
RatioTime ClosestRatioTime(Int128 inNumerator, Int128 inDenominator) noexcept {
    bool const negative = inNumerator < 0;
    UInt128 p = negative ? UInt128{0} - static_cast<UInt128>(inNumerator) : static_cast<UInt128>(inNumerator);
    UInt128 q = static_cast<UInt128>(inDenominator);
    constexpr UInt128 kLimit = static_cast<UInt128>(kInt64Max);

    // Convergents h/k, starting from h(-2)/k(-2) = 0/1 and h(-1)/k(-1) = 1/0.
    UInt128 h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    while (q != 0) {
        UInt128 const a = p / q;
        UInt128 const r = p % q;
        // h2 = a * h1 + h0 and k2 = a * k1 + k0 must stay within the limit.
        if (h1 != 0 && a > (kLimit - h0) / h1) break;
        if (k1 != 0 && a > (kLimit - k0) / k1) break;
        UInt128 const h2 = a * h1 + h0;
        UInt128 const k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        p = q;
        q = r;
    }
    if (k1 == 0) {
        // Even the whole part does not fit: the nearest bound.
        return RatioTime(negative ? -kInt64Max : kInt64Max, 1);
    }
    std::int64_t const numerator = static_cast<std::int64_t>(h1);
    return RatioTime(negative ? -numerator : numerator, static_cast<std::int64_t>(k1));
}

// Below this many ticks the double computation of the nearest tick holds every half
// tick, so a whole or half tick count converts exactly.
constexpr double kTwoToThe52 = 4503599627370496.0;

// The tick nearest to n/d seconds (d > 0), a value halfway between two ticks going to the
// later one: floor((2 n 254016000000 + d) / (2 d)), exact in 128 bits (|2 n 254016000000|
// stays below 2^103). A tick count beyond the 64-bit range saturates at its bounds.
std::int64_t NearestTick(std::int64_t inNumerator, std::int64_t inDenominator) noexcept {
    Int128 const twiceDenominator = 2 * static_cast<Int128>(inDenominator);
    Int128 const dividend = 2 * static_cast<Int128>(inNumerator) * kTicksPerSecond + inDenominator;
    Int128 quotient = dividend / twiceDenominator;
    if (dividend % twiceDenominator < 0) --quotient; // floor, not truncation
    return safe::ClampToInt64(quotient);
}

bool FitsLegacy(std::int64_t inValue) noexcept {
    return inValue > -std::int64_t{2147483647} && inValue < std::int64_t{2147483647};
}

} // namespace

RatioTime TimeToRatioTime(TickTime inTime) { return RatioTime(inTime.GetTicks(), kTicksPerSecond); }

TickTime RatioTimeToTime(RatioTime inRatioTime) {
    double const q = static_cast<double>(kTicksPerSecond) / static_cast<double>(inRatioTime.denominator());
    double const x = q * static_cast<double>(inRatioTime.numerator());
    if (!(std::fabs(x) < kTwoToThe52)) {
        // From 2^52 ticks on a double cannot hold every half tick: the nearest tick exactly.
        return TickTime(NearestTick(inRatioTime.numerator(), inRatioTime.denominator()));
    }
    double rounded;
    if (x > 0.0) {
        rounded = x + 0.5;
    } else if (std::trunc(x + 0.5) == x + 0.5) {
        rounded = x;
    } else {
        rounded = x - 0.5;
    }
    // Truncated toward zero.
    return TickTime(static_cast<std::int64_t>(rounded));
}

boost::rational<std::int64_t> FrameRateToRatio(FrameRate const& inFrameRate) {
    std::int64_t const ticksPerFrame = inFrameRate.GetTicksPerFrame();
    if (ticksPerFrame == kInt64Min) {
        // Its negation does not exist, so the fraction cannot be normalised.
        throw boost::bad_rational("bad rational: non-zero singular denominator");
    }
    // A rate of 0 ticks per frame makes boost::rational throw bad_rational.
    return boost::rational<std::int64_t>(kTicksPerSecond, ticksPerFrame);
}

bool IsLegacyTimeScale(std::int64_t inTimeScale) { return inTimeScale % 2997 == 0; }

RatioTime LegacyRatioTimeToRatioTime(LegacyRatioTime inLegacyRatioTime) {
    return RatioTime(static_cast<std::int64_t>(inLegacyRatioTime.numerator()),
                     static_cast<std::int64_t>(inLegacyRatioTime.denominator()));
}

LegacyRatioTime RatioTimeToLegacyRatioTime(RatioTime inRatioTime) {
    std::int64_t const numerator = inRatioTime.numerator();
    std::int64_t const denominator = inRatioTime.denominator();
    if (FitsLegacy(numerator) && FitsLegacy(denominator)) {
        return LegacyRatioTime(static_cast<int>(numerator), static_cast<int>(denominator));
    }
    return moxcore::RationalApproximation(static_cast<double>(numerator) / static_cast<double>(denominator));
}

LegacyRatioTime CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime inTime, std::int64_t inTimeScale) {
    if (!IsLegacyTimeScale(inTimeScale)) return inTime;
    WideFraction const product = CorrectedProduct(inTime.numerator(), inTime.denominator());
    // From 32-bit inputs the product stays far within 64 bits.
    std::int64_t const numerator = static_cast<std::int64_t>(product.numerator);
    std::int64_t const denominator = static_cast<std::int64_t>(product.denominator);
    if (numerator >= std::numeric_limits<int>::min() && numerator <= std::numeric_limits<int>::max() &&
        denominator <= std::numeric_limits<int>::max()) {
        return LegacyRatioTime(static_cast<int>(numerator), static_cast<int>(denominator));
    }
    // Beyond about 19.9 hours of 29.97 fps frames the exact product no longer fits 32 bits.
    return moxcore::RationalApproximation(static_cast<double>(numerator) / static_cast<double>(denominator));
}

RatioTime CorrectLegacyRatioTimeAtTimeScale(RatioTime inTime, std::int64_t inTimeScale) {
    if (!IsLegacyTimeScale(inTimeScale)) return inTime;
    WideFraction const product = CorrectedProduct(inTime.numerator(), inTime.denominator());
    if (product.numerator >= kInt64Min && product.numerator <= kInt64Max && product.denominator <= kInt64Max) {
        return RatioTime(static_cast<std::int64_t>(product.numerator), static_cast<std::int64_t>(product.denominator));
    }
    return ClosestRatioTime(product.numerator, product.denominator);
}

} // namespace moxmediatypes
