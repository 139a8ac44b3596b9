/*
 * Pins down the arithmetic of a rate stored as a 64-bit count of ticks per frame, at 254016000000
 * ticks per second. The count is the inverse of the rate, so a faster rate has a smaller count,
 * multiplying a rate divides its count, and the largest count stands for no rate. Static
 * assertions cover construction and constant evaluation. The tests then go through conversion from
 * doubles, comparison, scaling, ratios, matching to the 1001-based rates and stream text. The last
 * one compares an allocation counter before and after the arithmetic.
 */
#include "moxmediatypes/FrameRate.h"
#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Sets the count directly, so a case can use values that no division of the tick base has rounded.
FrameRate Ticks(std::int64_t inTicksPerFrame) { return FrameRate::FromTicksPerFrame(inTicksPerFrame); }

// An integer would silently mean frames per second, so it does not construct a rate.
static_assert(!std::is_constructible_v<FrameRate, int>);
static_assert(!std::is_constructible_v<FrameRate, unsigned int>);
static_assert(!std::is_constructible_v<FrameRate, long>);
static_assert(!std::is_constructible_v<FrameRate, long long>);
static_assert(!std::is_constructible_v<FrameRate, std::int64_t>);
static_assert(!std::is_constructible_v<FrameRate, std::size_t>);
static_assert(!std::is_constructible_v<FrameRate, short>);
static_assert(!std::is_constructible_v<FrameRate, char>);
static_assert(!std::is_constructible_v<FrameRate, bool>);
static_assert(std::is_constructible_v<FrameRate, double>);
static_assert(std::is_constructible_v<FrameRate, float>);
// The constructor from double is explicit: a bare 24.0 cannot slip into a parameter of type
// FrameRate.
static_assert(!std::is_convertible_v<double, FrameRate>);

// The named rates are constant expressions.
static_assert(FrameRate() == kFrameRate_Zero);
// The largest count means no rate, so a default-constructed rate is not a count of 0.
static_assert(kFrameRate_Zero.GetTicksPerFrame() == kMax);
static_assert(kFrameRate_Audio48000.GetTicksPerFrame() == 5292000);
static_assert(FrameRate::FromTicksPerFrame(10584000000) == FrameRate(24.0));
static_assert(kFrameRate_Zero < kFrameRate_Audio8000);
// The object holds the count and nothing else; an added member would break this size.
static_assert(sizeof(FrameRate) == sizeof(std::int64_t));

} // namespace

TEST(FrameRate, ConstructsFromFramesPerSecond) {
    struct Case {
        double framesPerSecond;
        std::int64_t ticksPerFrame;
    };
    // Each count is 254016000000 divided by the rate: 254016000000 / 24 = 10584000000. Both zeros
    // give the largest count, so the sign of -0.0 does not matter, and a negative rate gives a
    // negative count.
    Case const cases[] = {
        {100000.0, 2540160},   {176400.0, 1440000}, {192000.0, 1323000}, {24.0, 10584000000},
        {-24.0, -10584000000}, {0.0, kMax},         {-0.0, kMax},        {0.75, 338688000000},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(FrameRate(c.framesPerSecond).GetTicksPerFrame(), c.ticksPerFrame) << c.framesPerSecond;
    }
    EXPECT_EQ(FrameRate(24.0f).GetTicksPerFrame(), 10584000000);
    // 29.97 is not 30000/1001: the truncated quotient is not the exact NTSC count.
    EXPECT_EQ(FrameRate(29.97).GetTicksPerFrame(), static_cast<std::int64_t>(254016000000.0 / 29.97));
    // Dividing by 29.97 gives 8475675675, about 8476 ticks more than the exact count for
    // 30000/1001. Only MatchedFrameRateFromFloat closes that gap.
    EXPECT_NE(FrameRate(29.97).GetTicksPerFrame(), 8475667200);
    // Truncation can lose a tick on a value that is not exact in double precision.
    EXPECT_EQ(FrameRate(23.976023976023978 * 5).GetTicksPerFrame(), 2118916800 - 1);
    EXPECT_EQ(FrameRate(29.97002997002997 * 4).GetTicksPerFrame(), 2118916800);
    EXPECT_EQ(FrameRate::FromTicksPerFrame(-3).GetTicksPerFrame(), -3);
    // A count of 0 is kept as it is and is distinct from kFrameRate_Zero, whose count is kMax.
    EXPECT_EQ(FrameRate::FromTicksPerFrame(0).GetTicksPerFrame(), 0);
}

// Converting an out-of-range double to an integer is undefined in C++, so the range has to be
// settled before the conversion. These inputs give quotients that are NaN, too large, too small or
// zero.
TEST(FrameRate, OutOfRangeFramesPerSecondDoNotOverflow) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FrameRate(nan), kFrameRate_Zero);
    EXPECT_EQ(FrameRate(1e-300), kFrameRate_Zero);          // beyond the largest count: no rate
    EXPECT_EQ(FrameRate(-1e-300).GetTicksPerFrame(), kMin); // below the smallest: saturates
    // Dividing by infinity gives 0, which is in range and stays an ordinary count.
    EXPECT_EQ(FrameRate(inf).GetTicksPerFrame(), 0);
    // The quotient is finite, about 9.3e18, but just above the 64-bit maximum of about 9.22e18.
    EXPECT_EQ(FrameRate(254016000000.0 / 9.3e18), kFrameRate_Zero);
}

TEST(FrameRate, StandardRatesAreWholeTickCounts) {
    struct Case {
        int numerator; // frames per second times the denominator
        int denominator;
        std::int64_t ticksPerFrame;
    };
    Case const cases[] = {
        {12000, 1001, 21189168000}, {15000, 1001, 16951334400}, {24000, 1001, 10594584000}, {24, 1, 10584000000},
        {25, 1, 10160640000},       {30000, 1001, 8475667200},  {30, 1, 8467200000},        {48, 1, 5292000000},
        {50, 1, 5080320000},        {60000, 1001, 4237833600},  {60, 1, 4233600000},        {120000, 1001, 2118916800},
    };
    for (Case const& c : cases) {
        // Cross-multiplying proves the count exact without any rounding: 8475667200 * 30000 and
        // 254016000000 * 1001 are both 254270016000000.
        EXPECT_EQ(c.ticksPerFrame * c.numerator, 254016000000 * c.denominator) << c.ticksPerFrame;
        double const fps = static_cast<double>(c.numerator) / c.denominator;
        EXPECT_EQ(MatchedFrameRateFromFloat(fps).GetTicksPerFrame(), c.ticksPerFrame) << fps;
        // Only whole rates go through the plain constructor here. For a fractional rate the
        // truncated quotient may be a tick short of the exact count.
        if (c.denominator == 1) {
            EXPECT_EQ(FrameRate(fps).GetTicksPerFrame(), c.ticksPerFrame) << fps;
        }
    }
}

TEST(FrameRate, NamedAudioRates) {
    struct Case {
        FrameRate rate;
        double samplesPerSecond;
        std::int64_t ticksPerSample;
    };
    Case const cases[] = {
        {kFrameRate_Audio8000, 8000, 31752000},   {kFrameRate_Audio11025, 11025, 23040000},
        {kFrameRate_Audio16000, 16000, 15876000}, {kFrameRate_Audio22050, 22050, 11520000},
        {kFrameRate_Audio32000, 32000, 7938000},  {kFrameRate_Audio44100, 44100, 5760000},
        {kFrameRate_Audio48000, 48000, 5292000},  {kFrameRate_Audio88200, 88200, 2880000},
        {kFrameRate_Audio96000, 96000, 2646000},
    };
    // All these sample rates divide the tick base evenly, so the conversion is exact in both
    // directions and plain equality on doubles holds.
    for (Case const& c : cases) {
        EXPECT_EQ(c.rate.GetTicksPerFrame(), c.ticksPerSample);
        EXPECT_EQ(FrameRate(c.samplesPerSecond), c.rate);
        EXPECT_EQ(c.rate.GetFramesPerSecond(), c.samplesPerSecond);
    }
    // 48 fps and 48000 samples per second differ by a factor of 1000.
    EXPECT_EQ(FrameRate(48.0).GetTicksPerFrame(), kFrameRate_Audio48000.GetTicksPerFrame() * 1000);
}

TEST(FrameRate, FramesPerSecond) {
    // The rate of kFrameRate_Zero is reported as exactly 0.0; dividing the tick base by its count
    // would give about 2.8e-8 instead.
    EXPECT_EQ(kFrameRate_Zero.GetFramesPerSecond(), 0.0);
    EXPECT_EQ(Ticks(10584000000).GetFramesPerSecond(), 24.0);
    EXPECT_EQ(Ticks(8475667200).GetFramesPerSecond(), 254016000000.0 / 8475667200.0);
    EXPECT_EQ(Ticks(-10584000000).GetFramesPerSecond(), -24.0);
}

TEST(FrameRate, ComparesAndOrdersByRate) {
    FrameRate const fps24(24.0);
    FrameRate const fps25(25.0);
    // Order follows the rate, not the stored count: 24 fps has the larger count, 10584000000
    // against 10160640000, yet sorts first.
    EXPECT_TRUE(fps24 < fps25);
    EXPECT_FALSE(fps25 < fps24);
    EXPECT_TRUE(fps25 < kFrameRate_Audio48000);
    EXPECT_TRUE(kFrameRate_Zero < fps24);
    EXPECT_FALSE(fps24 < fps24);
    EXPECT_TRUE(fps24 == Ticks(10584000000));
    EXPECT_FALSE(fps24 != Ticks(10584000000));
    EXPECT_TRUE(fps24 != fps25);
    // Equal rates are equivalent under operator<, so the second fps24 is dropped and five entries
    // become four.
    std::set<FrameRate> const rates = {kFrameRate_Audio48000, fps24, kFrameRate_Zero, fps25, fps24};
    std::vector<FrameRate> const ordered(rates.begin(), rates.end());
    EXPECT_EQ(ordered, (std::vector<FrameRate>{kFrameRate_Zero, fps24, fps25, kFrameRate_Audio48000}));
}

TEST(FrameRate, Scaling) {
    struct Case {
        FrameRate result;
        std::int64_t expected;
    };
    // Scaling a rate up divides the count and scaling it down multiplies the count, with the
    // result truncated toward zero. Ticks(10) * 3 is 10 / 3 = 3, and Ticks(10) / 0.25 is 10 * 0.25
    // = 2.5, which becomes 2.
    Case const cases[] = {
        {FrameRate(24.0) * 2, 5292000000},
        {Ticks(8475667200) * 2, 4237833600},
        {FrameRate(30.0) * 0.5, 16934400000},
        {FrameRate(24.0) * 1.5, 7056000000},
        {FrameRate(24.0) / 1.5, 15876000000},
        {FrameRate(24.0) / 2, 21168000000},
        {kFrameRate_Audio8000 / 2, 63504000},
        {Ticks(10) * 3, 3},
        {Ticks(10) * -3, -3},
        {Ticks(10) * 3.0, 3},
        {Ticks(10) / 0.25, 2},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result.GetTicksPerFrame(), cases[i].expected) << "case " << i;
    }
    // The compound forms change the rate in place. Every step here divides evenly, from
    // 10584000000 to 5292000000 and back, then to 7056000000 and back, so no tick is lost on the
    // return.
    FrameRate rate(24.0);
    rate *= 2;
    EXPECT_EQ(rate, FrameRate(48.0));
    rate /= 2;
    EXPECT_EQ(rate, FrameRate(24.0));
    rate *= 1.5;
    EXPECT_EQ(rate, FrameRate(36.0));
    rate /= 1.5;
    EXPECT_EQ(rate, FrameRate(24.0));
}

TEST(FrameRate, ScalingNeverTraps) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // An integer factor of 0 has no rate instead of dividing by zero.
    EXPECT_EQ(FrameRate(24.0) * 0, kFrameRate_Zero);
    FrameRate rate(24.0);
    rate *= 0;
    EXPECT_EQ(rate, kFrameRate_Zero);
    // The smallest count times -1 wraps.
    EXPECT_EQ((Ticks(kMin) * -1).GetTicksPerFrame(), kMin);
    // Products beyond 64 bits wrap.
    EXPECT_EQ((kFrameRate_Zero / 2).GetTicksPerFrame(), -2);
    // Dividing a rate by -1 multiplies its count by -1. 2^63 does not fit in 64 signed bits and
    // wraps to kMin.
    EXPECT_EQ((Ticks(kMin) / -1).GetTicksPerFrame(), kMin);
    // Doubles beyond the range: no rate above the largest (and for NaN), the smallest
    // count below the smallest.
    EXPECT_EQ(FrameRate(24.0) * 0.0, kFrameRate_Zero);
    EXPECT_EQ(FrameRate(24.0) * nan, kFrameRate_Zero);
    EXPECT_EQ(FrameRate(24.0) / nan, kFrameRate_Zero);
    EXPECT_EQ(FrameRate(24.0) / 1e300, kFrameRate_Zero);
    // With a double divisor the product leaves the range and becomes no rate, while the integer
    // divisor 2 above wraps to -2.
    EXPECT_EQ(kFrameRate_Zero / 2.0, kFrameRate_Zero);
    // A negative count divided by 0.0 is negative infinity, so it ends at the smallest count.
    EXPECT_EQ((FrameRate(-24.0) * 0.0).GetTicksPerFrame(), kMin);
    EXPECT_EQ((FrameRate(24.0) / -1e300).GetTicksPerFrame(), kMin);
}

TEST(FrameRate, FrameRateRatio) {
    // The ratio is the second count over the first: 5292000000 / 10584000000 = 0.5.
    EXPECT_EQ(GetFrameRateRatio(FrameRate(24.0), FrameRate(48.0)), 0.5);
    EXPECT_EQ(GetFrameRateRatio(FrameRate(48.0), FrameRate(24.0)), 2.0);
    // A first count of 0 would be the divisor, so the result is 0.0 instead of infinity.
    EXPECT_EQ(GetFrameRateRatio(Ticks(0), FrameRate(24.0)), 0.0);
    EXPECT_EQ(GetFrameRateRatio(Ticks(0), kFrameRate_Zero), 0.0);
    // kFrameRate_Zero takes part as its tick count.
    EXPECT_EQ(GetFrameRateRatio(FrameRate(24.0), kFrameRate_Zero), static_cast<double>(kMax) / 10584000000.0);
    static_assert(GetFrameRateRatio(kFrameRate_Audio96000, kFrameRate_Audio48000) == 2.0);
}

TEST(FrameRate, MatchedFrameRateFromFloat) {
    struct Case {
        double framesPerSecond;
        std::int64_t ticksPerFrame;
    };
    // A positive rate near a 1001-based one takes its exact count. 29.975 is 0.00497 from
    // 30000/1001 and matches, while 14.98 is 0.005015 from 15000/1001 and does not. Unmatched
    // input, including negative rates and NaN, gives the same result as the plain constructor.
    Case const cases[] = {
        {29.97, 8475667200},
        {29.975, 8475667200},
        {29.965, static_cast<std::int64_t>(254016000000.0 / 29.965)}, // 0.00503 away
        {23.98, 10594584000},
        {23.976, 10594584000},
        {11.99, 21189168000},
        {14.985, 16951334400},
        {14.98, static_cast<std::int64_t>(254016000000.0 / 14.98)}, // 0.005015 away
        {59.94, 4237833600},
        {119.88, 2118916800},
        {24.0, 10584000000},
        {30.0, 8467200000},
        {120.0, 2116800000},
        {0.0, kMax},
        {48000.0, 5292000},
        {-29.97, static_cast<std::int64_t>(254016000000.0 / -29.97)},
        {std::numeric_limits<double>::quiet_NaN(), kMax},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(MatchedFrameRateFromFloat(c.framesPerSecond).GetTicksPerFrame(), c.ticksPerFrame)
            << c.framesPerSecond;
    }
}

TEST(FrameRate, TextOnEveryStream) {
    struct Case {
        FrameRate rate;
        char const* text;
    };
    // Two decimals are usual, but 24000/1001, 12000/1001 and 15000/1001 print three.
    Case const cases[] = {
        {Ticks(10594584000), "23.976"},      {Ticks(21189168000), "11.988"}, {Ticks(16951334400), "14.985"},
        {Ticks(8475667200), "29.97"},        {Ticks(4237833600), "59.94"},   {Ticks(2118916800), "119.88"},
        {FrameRate(24.0), "24.00"},          {FrameRate(25.0), "25.00"},     {kFrameRate_Audio48000, "48000.00"},
        {kFrameRate_Audio44100, "44100.00"}, {kFrameRate_Zero, "0.00"},      {FrameRate(29.97), "29.97"},
    };
    for (Case const& c : cases) {
        std::ostringstream narrow;
        narrow << c.rate;
        EXPECT_EQ(narrow.str(), c.text);

        moxcore::oUTF8StringStream utf8;
        // The cast selects the standard stream base. Writing twice shows that the operator returns
        // the stream and that the first write leaves nothing behind that changes the second.
        static_cast<std::basic_ostream<unsigned char>&>(utf8) << c.rate << c.rate;
        EXPECT_EQ(moxcore::UTF8ToStd8String(utf8.str()), std::string(c.text) + c.text);

        std::wostringstream wide;
        wide << c.rate;
        // Copying char by char widens correctly because the expected texts are plain ASCII.
        std::wstring const expectedWide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(wide.str(), expectedWide);

        moxcore::oUTF16StringStream coreWide;
        coreWide << c.rate;
        EXPECT_EQ(coreWide.str(), moxcore::AsciiToUTF16(c.text));
    }
    // The library's UTF-8 stream takes the rate directly as well.
    moxcore::oUTF8StringStream utf8;
    utf8 << "rate " << kFrameRate_Audio48000;
    EXPECT_EQ(moxcore::UTF8ToStd8String(utf8.str()), "rate 48000.00");
}

TEST(FrameRate, ArithmeticDoesNotAllocate) {
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    FrameRate rate = MatchedFrameRateFromFloat(29.97) * 2;
    rate /= 1.001;
    rate = rate / 3 * 1.5;
    double const ratio = GetFrameRateRatio(rate, FrameRate(24.0)) + rate.GetFramesPerSecond();
    // The counter is read before the last expectation, so only the arithmetic lies between the two
    // readings.
    EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount(), before);
    EXPECT_GT(ratio, 0.0);
}
