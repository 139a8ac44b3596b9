// Tick and frame arithmetic and ratio time on fuzzer-chosen values, each result checked
// against the exact value computed here in 128 bits: wrapping sums, products and
// quotients, frame alignment, frame numbers, rate scaling, the nearest tick of a ratio
// time, fractions of ticks and rates in lowest terms, and the legacy forms.
#include "FuzzSupport.h"

#include "moxmediatypes/RatioTime.h"
#include "moxmediatypes/TickTime.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

using namespace moxmediatypes;

using moxfuzz::Gcd;
using moxfuzz::Int128;
using moxfuzz::UInt128;

constexpr std::int64_t kTicksPerSecond = 254016000000;
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHundredHours = 91445760000000000;

// The low 64 bits as a signed value: two's-complement wrapping.
std::int64_t Wrap(Int128 inValue) { return static_cast<std::int64_t>(static_cast<std::uint64_t>(inValue)); }
std::int64_t Clamp64(Int128 inValue) {
    return inValue > kInt64Max ? kInt64Max : inValue < kInt64Min ? kInt64Min : static_cast<std::int64_t>(inValue);
}
Int128 Abs(Int128 inValue) { return inValue < 0 ? -inValue : inValue; }
// Floor and ceiling of a / b for b > 0.
Int128 FloorDiv(Int128 a, Int128 b) { return a / b - ((a % b) < 0 ? 1 : 0); }
Int128 CeilDiv(Int128 a, Int128 b) { return -FloorDiv(-a, b); }

// Frame rates that matter, and any tick count.
constexpr std::int64_t kRates[] = {
    10594584000, 10584000000, 10160640000,  8475667200, 8467200000, 5292000000, 5080320000,
    4237833600,  4233600000,  5292000,      2646000,    31752000,   1,          2,
    3,           -1,          -10584000000, 0,          kInt64Max,  kInt64Min,  kInt64Min + 1,
};

std::int64_t PickRate(std::uint8_t inChoice, std::int64_t inRaw) {
    constexpr std::size_t kCount = sizeof(kRates) / sizeof(kRates[0]);
    return inChoice < kCount * 8 ? kRates[inChoice % kCount] : inRaw;
}

// Times near the places where arithmetic changes: zero, 2^52, 100 hours, the 64-bit ends.
std::int64_t PickTime(std::uint8_t inChoice, std::int64_t inRaw) {
    constexpr std::int64_t kBases[] = {
        0,         std::int64_t{1} << 52,    std::int64_t{1} << 53, kHundredHours, kInt64Max,
        kInt64Min, -(std::int64_t{1} << 52), -kHundredHours};
    if (inChoice < 128) return inRaw;
    // A base plus a small signed offset taken from the raw value.
    return Wrap(static_cast<Int128>(kBases[inChoice % 8]) + static_cast<std::int16_t>(inRaw));
}

void CheckTickArithmetic(std::int64_t a, std::int64_t b, std::int32_t k, std::uint32_t u) {
    TickTime const ta(a), tb(b);
    MOX_FUZZ_CHECK((ta + tb).GetTicks() == Wrap(Int128{a} + b));
    MOX_FUZZ_CHECK((ta - tb).GetTicks() == Wrap(Int128{a} - b));
    MOX_FUZZ_CHECK((-ta).GetTicks() == Wrap(-Int128{a}));
    MOX_FUZZ_CHECK((ta * k).GetTicks() == Wrap(Int128{a} * k));
    MOX_FUZZ_CHECK((ta * u).GetTicks() == Wrap(Int128{a} * u));
    MOX_FUZZ_CHECK((ta / k).GetTicks() == (k == 0 ? kTime_Invalid.GetTicks() : Wrap(Int128{a} / k)));
    MOX_FUZZ_CHECK((ta / u).GetTicks() == (u == 0 ? kTime_Invalid.GetTicks() : Wrap(Int128{a} / u)));
    TickTime abs = ta;
    MOX_FUZZ_CHECK(abs.Abs().GetTicks() == Wrap(Abs(a)));
    MOX_FUZZ_CHECK((ta < tb) == (a < b) && (ta == tb) == (a == b) && (ta >= tb) == (a >= b));
}

void CheckFrameArithmetic(std::int64_t a, std::int64_t t, std::int64_t f, std::uint64_t n) {
    FrameRate const rate = FrameRate::FromTicksPerFrame(t);
    TickTime const time(a);
    bool const usable = rate != kFrameRate_Zero && t != 0;

    MOX_FUZZ_CHECK(TickTime(f, rate).GetTicks() == Wrap(Int128{f} * t));
    TickTime added = time;
    added.AddFrames(f, rate);
    MOX_FUZZ_CHECK(added.GetTicks() == Wrap(Int128{a} + Int128{f} * t));

    // Toward zero: the count less its remainder, which has the count's sign.
    TickTime aligned = time;
    aligned.AlignToFrame(rate);
    MOX_FUZZ_CHECK(aligned.GetTicks() == (usable ? Wrap(Int128{a} - Int128{a} % t) : a));

    // Up: the smallest multiple of the frame length not below the time (wrapping past the
    // largest count).
    TickTime ceiling = time;
    ceiling.AlignToFrameCeil(rate);
    Int128 const length = Abs(t);
    MOX_FUZZ_CHECK(ceiling.GetTicks() == (usable ? Wrap(CeilDiv(a, length) * length) : a));

    // Nearest, half a frame away from zero, then within plus or minus 100 hours.
    TickTime nearest = time;
    nearest.AlignToNearestFrame(rate);
    if (!usable) {
        MOX_FUZZ_CHECK(nearest.GetTicks() == a);
    } else if (t > 0) {
        Int128 const below = FloorDiv(a, length) * length;
        Int128 const above = below + length;
        Int128 const toBelow = a - below, toAbove = above - a;
        Int128 const exact = toBelow < toAbove ? below : toAbove < toBelow ? above : (a < 0 ? below : above);
        Int128 const clamped = exact > kHundredHours ? kHundredHours : exact < -kHundredHours ? -kHundredHours : exact;
        MOX_FUZZ_CHECK(nearest.GetTicks() == clamped);
    } else {
        MOX_FUZZ_CHECK(nearest.GetTicks() >= -kHundredHours && nearest.GetTicks() <= kHundredHours);
    }

    std::int64_t const frame = time.ToFrame64(rate);
    MOX_FUZZ_CHECK(frame == (usable ? Wrap(Int128{a} / t) : 0));
    MOX_FUZZ_CHECK(time.ToFrame32(rate) == static_cast<std::int32_t>(static_cast<std::uint32_t>(frame)));

    FrameRate calculated;
    time.CalculateFrameRate(n, calculated);
    Int128 const quotient = n == 0 ? 0 : Int128{a} / static_cast<std::int64_t>(n);
    MOX_FUZZ_CHECK(calculated.GetTicksPerFrame() == (quotient == 0 ? kInt64Max : Wrap(quotient)));

    // Scaling the rate scales the ticks per frame the other way.
    std::int32_t const k = static_cast<std::int32_t>(f);
    MOX_FUZZ_CHECK((rate * k).GetTicksPerFrame() == (k == 0 ? kInt64Max : Wrap(Int128{t} / k)));
    MOX_FUZZ_CHECK((rate / k).GetTicksPerFrame() == Wrap(Int128{t} * k));
    MOX_FUZZ_CHECK((rate < FrameRate::FromTicksPerFrame(a)) == (t > a));
}

// The nearest tick of n/d seconds (d > 0), halves to the later tick, saturated.
std::int64_t NearestTick(std::int64_t n, std::int64_t d) {
    return Clamp64(FloorDiv(2 * Int128{n} * kTicksPerSecond + d, 2 * Int128{d}));
}

void CheckRatioTime(std::int64_t inTicks, std::int64_t inNumerator, std::int64_t inDenominator, std::int64_t inRate,
                    std::int64_t inScale) {
    // Ticks to seconds: in lowest terms, the same value, and back to the same tick.
    RatioTime const seconds = TimeToRatioTime(TickTime(inTicks));
    MOX_FUZZ_CHECK(seconds.denominator() > 0);
    MOX_FUZZ_CHECK(Int128{seconds.numerator()} * kTicksPerSecond == Int128{inTicks} * seconds.denominator());
    MOX_FUZZ_CHECK(Gcd(Abs(seconds.numerator()), seconds.denominator()) == 1);
    MOX_FUZZ_CHECK(RatioTimeToTime(seconds).GetTicks() == inTicks);

    // Any fraction: the nearest tick exactly where the double computation cannot hold
    // every half tick (from 2^52 ticks on; a few ticks' margin, as the double that chooses
    // the way may be off by a tick) or the fraction is a whole or half tick count;
    // elsewhere, rounded as a double, within two ticks of it.
    if (inDenominator == 0 || inDenominator == kInt64Min || inNumerator == kInt64Min) return;
    RatioTime const value(inNumerator, inDenominator);
    std::int64_t const exact = NearestTick(value.numerator(), value.denominator());
    std::int64_t const got = RatioTimeToTime(value).GetTicks();
    bool const wholeOrHalf = (2 * kTicksPerSecond) % value.denominator() == 0;
    if (wholeOrHalf || Abs(Int128{exact}) > (Int128{1} << 52) + 4) {
        MOX_FUZZ_CHECK(got == exact);
    } else {
        MOX_FUZZ_CHECK(Abs(Int128{got} - exact) <= 2);
    }

    // The legacy form keeps what fits 32 bits exactly.
    LegacyRatioTime const legacy = RatioTimeToLegacyRatioTime(value);
    MOX_FUZZ_CHECK(legacy.denominator() > 0);
    if (Abs(value.numerator()) < 2147483647 && value.denominator() < 2147483647) {
        MOX_FUZZ_CHECK(legacy.numerator() == value.numerator() && legacy.denominator() == value.denominator());
        MOX_FUZZ_CHECK(LegacyRatioTimeToRatioTime(legacy) == value);
    }

    // The legacy correction: 999999/1000000 times the value at a multiple of 2997, exact
    // whenever the product fits 64-bit terms, else within one part in 2^60 of it.
    MOX_FUZZ_CHECK(IsLegacyTimeScale(inScale) == (inScale % 2997 == 0));
    RatioTime const corrected = CorrectLegacyRatioTimeAtTimeScale(value, inScale);
    if (!IsLegacyTimeScale(inScale)) {
        MOX_FUZZ_CHECK(corrected == value);
    } else {
        Int128 const num = Int128{value.numerator()} * 999999;
        Int128 const den = Int128{value.denominator()} * 1000000;
        UInt128 const g = Gcd(Abs(num), den);
        Int128 const rn = num / static_cast<Int128>(g), rd = den / static_cast<Int128>(g);
        MOX_FUZZ_CHECK(corrected.denominator() > 0);
        if (rn >= kInt64Min && rn <= kInt64Max && rd <= kInt64Max) {
            MOX_FUZZ_CHECK(corrected.numerator() == rn && corrected.denominator() == rd);
        } else {
            long double const want = static_cast<long double>(rn) / static_cast<long double>(rd);
            long double const have = static_cast<long double>(corrected.numerator()) / corrected.denominator();
            MOX_FUZZ_CHECK(std::fabs(have - want) <= std::fabs(want) * 1e-15L + 1e-18L);
        }
    }

    // Frames per second of a rate: 254016000000 / ticks per frame in lowest terms.
    if (inRate == 0 || inRate == kInt64Min) {
        bool thrown = false;
        try {
            (void)FrameRateToRatio(FrameRate::FromTicksPerFrame(inRate));
        } catch (boost::bad_rational const&) {
            thrown = true;
        }
        MOX_FUZZ_CHECK(thrown);
    } else {
        boost::rational<std::int64_t> const fps = FrameRateToRatio(FrameRate::FromTicksPerFrame(inRate));
        MOX_FUZZ_CHECK(fps.denominator() > 0);
        MOX_FUZZ_CHECK(Int128{fps.numerator()} * inRate == Int128{kTicksPerSecond} * fps.denominator());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    moxfuzz::Reader reader(inData, inSize);
    std::uint8_t const timeChoice = reader.Read<std::uint8_t>();
    std::uint8_t const rateChoice = reader.Read<std::uint8_t>();
    std::int64_t const a = PickTime(timeChoice, reader.Read<std::int64_t>());
    std::int64_t const b = reader.Read<std::int64_t>();
    std::int32_t const k = reader.Read<std::int32_t>();
    std::uint32_t const u = reader.Read<std::uint32_t>();
    std::int64_t const rate = PickRate(rateChoice, reader.Read<std::int64_t>());
    std::int64_t const frames = reader.Read<std::int64_t>();
    std::uint64_t const count = reader.Read<std::uint64_t>();
    std::int64_t const numerator = reader.Read<std::int64_t>();
    std::int64_t const denominator = reader.Read<std::int64_t>();
    std::int64_t const scale = reader.Read<std::int64_t>();

    CheckTickArithmetic(a, b, k, u);
    CheckFrameArithmetic(a, rate, frames, count);
    // A valid time's ratio time, and a fraction whose tick value lies within the valid
    // times most of the time (a small denominator scaled by the choice byte).
    std::int64_t const valid = Wrap(Int128{a} % (kHundredHours + 1));
    std::int64_t const fractionDenominator = (rateChoice & 1) ? denominator : denominator % 100000;
    CheckRatioTime(valid, numerator, fractionDenominator, rate, scale);
    return 0;
}
