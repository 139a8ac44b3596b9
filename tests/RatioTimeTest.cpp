#include "moxmediatypes/RatioTime.h"

#include "moxcore/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kTicksPerSecond = 254016000000;
constexpr std::int64_t kNTSCFrame = 8475667200; // 1001/30000 s
constexpr std::int64_t k25Frame = 10160640000;  // 1/25 s
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

RatioTime R(std::int64_t n, std::int64_t d) { return RatioTime(n, d); }

} // namespace

TEST(RatioTime, TimeToRatioTimeIsLowestTerms) {
    struct Case {
        std::int64_t ticks;
        RatioTime expected;
    };
    Case const cases[] = {
        {kTicksPerSecond, R(1, 1)},
        {1, R(1, kTicksPerSecond)},
        {0, R(0, 1)},
        {kNTSCFrame, R(1001, 30000)},
        {kTime_Invalid.GetTicks(), R(-400000, 1)},
        {-kTicksPerSecond / 2, R(-1, 2)},
        // The smallest count has no negation, but its fraction is still exact.
        {kInt64Min, R(kInt64Min / 4096, kTicksPerSecond / 4096)},
    };
    for (Case const& c : cases) {
        RatioTime const r = TimeToRatioTime(TickTime(c.ticks));
        EXPECT_EQ(r.numerator(), c.expected.numerator()) << c.ticks;
        EXPECT_EQ(r.denominator(), c.expected.denominator()) << c.ticks;
    }
}

TEST(RatioTime, RatioTimeToTimeRoundsHalvesToTheLaterTick) {
    constexpr std::int64_t kHalfTick = 2 * kTicksPerSecond;
    struct Case {
        RatioTime value;
        std::int64_t ticks;
    };
    Case const cases[] = {
        {R(1001, 30000), kNTSCFrame},
        {R(1, 3), kTicksPerSecond / 3},
        {R(1, kTicksPerSecond), 1},
        {R(1, kHalfTick), 1},
        {R(-1, kHalfTick), 0},
        {R(3, kHalfTick), 2},
        {R(-3, kHalfTick), -1},
        {R(-5, kHalfTick), -2},
        {R(0, 1), 0},
        {R(-400000, 1), kTime_Invalid.GetTicks()},
        // 100/2997 s is not a whole number of ticks: the nearest one, not a true NTSC frame.
        {R(100, 2997), 8475675676},
        // Below 2^52 ticks a fraction that is not exact in double precision is rounded as
        // that double: 23092363636.36 ticks.
        {R(1, 11), 23092363636},
        // Beyond the 64-bit tick range: the bounds.
        {R(std::numeric_limits<std::int64_t>::max(), 1), std::numeric_limits<std::int64_t>::max()},
        {R(-std::numeric_limits<std::int64_t>::max(), 1), kInt64Min},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(RatioTimeToTime(c.value).GetTicks(), c.ticks) << c.value;
    }
}

// From 2^52 ticks (about 4 h 55 min) a double no longer holds every half tick: the
// nearest tick is found exactly there, with the same rule for halves.
TEST(RatioTime, RatioTimeToTimeIsExactFromTwoToThe52Ticks) {
    constexpr std::int64_t kTwo52 = std::int64_t{1} << 52;
    constexpr std::int64_t kTwo53 = std::int64_t{1} << 53;
    constexpr std::int64_t kHundredHours = 91445760000000000;
    // Every valid time comes back from its own ratio time.
    for (std::int64_t ticks : {kTwo52 - 1, kTwo52, kTwo52 + 1, kTwo53 - 1, kTwo53 + 1, kTwo53 + 3,
                               k25Frame * 500000 - 1, kNTSCFrame * 2000001 + 7, kHundredHours - 1, kHundredHours}) {
        EXPECT_EQ(RatioTimeToTime(TimeToRatioTime(TickTime(ticks))).GetTicks(), ticks) << ticks;
        EXPECT_EQ(RatioTimeToTime(TimeToRatioTime(TickTime(-ticks))).GetTicks(), -ticks) << -ticks;
    }
    struct Case {
        RatioTime value;
        std::int64_t ticks;
    };
    Case const cases[] = {
        // Halfway between two ticks: the later one, on both sides of zero.
        {R(2 * kTwo52 + 1, 2 * kTicksPerSecond), kTwo52 + 1},
        {R(-(2 * kTwo52 + 1), 2 * kTicksPerSecond), -kTwo52},
        {R(2 * kTwo53 + 3, 2 * kTicksPerSecond), kTwo53 + 2},
        // Fractions that are no whole number of ticks: the nearest one.
        {R(195032, 11), 4503749864727273},   // ...272.73 ticks
        {R(-195032, 11), -4503749864727273}, // -...272.73 ticks
        {R(4633201, 13), 90531321939692308}, // ...307.69 ticks
        {R(9007199254740993, kTicksPerSecond), 9007199254740993},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(RatioTimeToTime(c.value).GetTicks(), c.ticks) << c.value;
    }
}

TEST(RatioTime, FrameRateToRatio) {
    struct Case {
        std::int64_t ticksPerFrame;
        RatioTime expected;
    };
    Case const cases[] = {
        {10584000000, R(24, 1)},
        {kNTSCFrame, R(30000, 1001)},
        {kFrameRate_Audio48000.GetTicksPerFrame(), R(48000, 1)},
        {kFrameRate_Zero.GetTicksPerFrame(), R(kTicksPerSecond, std::numeric_limits<std::int64_t>::max())},
        {-10584000000, R(-24, 1)},
        {-1, R(-kTicksPerSecond, 1)},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(FrameRateToRatio(FrameRate::FromTicksPerFrame(c.ticksPerFrame)), c.expected) << c.ticksPerFrame;
    }
    // 254016000000 and the largest 64-bit value share the factor 49.
    EXPECT_EQ(FrameRateToRatio(kFrameRate_Zero).denominator(), std::numeric_limits<std::int64_t>::max() / 49);
}

TEST(RatioTime, FrameRateToRatioThrowsForRatesWithoutAFraction) {
    EXPECT_THROW(FrameRateToRatio(FrameRate::FromTicksPerFrame(0)), boost::bad_rational);
    // The smallest 64-bit tick count: its sign cannot move to the numerator.
    EXPECT_THROW(FrameRateToRatio(FrameRate::FromTicksPerFrame(kInt64Min)), boost::bad_rational);
}

TEST(RatioTime, IsLegacyTimeScale) {
    for (std::int64_t scale : {2997LL, 5994LL, 0LL, -2997LL, 2997LL * 1000000}) {
        EXPECT_TRUE(IsLegacyTimeScale(scale)) << scale;
    }
    for (std::int64_t scale : {30000LL, 60000LL, 2996LL, 1LL}) EXPECT_FALSE(IsLegacyTimeScale(scale)) << scale;
    EXPECT_FALSE(IsLegacyTimeScale(kInt64Min));
}

TEST(RatioTime, RatioTimeToLegacyRatioTimeKeepsWhatFits) {
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(2147483646, 1)), LegacyRatioTime(2147483646, 1));
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(-2147483646, 1)), LegacyRatioTime(-2147483646, 1));
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(1, 2147483646)), LegacyRatioTime(1, 2147483646));
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(1001, 30000)), LegacyRatioTime(1001, 30000));
    // 2147483647 itself goes through the approximation.
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(2147483647, 1)), moxcore::RationalApproximation(2147483647.0));
    EXPECT_EQ(RatioTimeToLegacyRatioTime(R(1, kTicksPerSecond)),
              moxcore::RationalApproximation(1.0 / static_cast<double>(kTicksPerSecond)));
    EXPECT_EQ(LegacyRatioTimeToRatioTime(LegacyRatioTime(std::numeric_limits<int>::min(), 1)),
              R(std::numeric_limits<int>::min(), 1));
}

TEST(RatioTime, RoundTripsWithinTheApproximation) {
    constexpr std::int64_t kMinute = 60 * kTicksPerSecond;
    constexpr std::int64_t kHour = 60 * kMinute;
    constexpr std::int64_t kDay = 24 * kHour;
    for (std::int64_t ticks : {std::int64_t{1}, kTicksPerSecond, kMinute, kHour, kDay, 7 * kDay, 365 * kDay}) {
        RatioTime const ratio = TimeToRatioTime(TickTime(ticks));
        TickTime const back = RatioTimeToTime(LegacyRatioTimeToRatioTime(RatioTimeToLegacyRatioTime(ratio)));
        EXPECT_LE(std::abs(back.GetTicks() - ticks), 132300) << ticks;
        if (ticks != 1) {
            EXPECT_EQ(back.GetTicks(), ticks);
        }
    }
}

namespace {

// Steps from -19 hours by whole frames of inFrameTicks (inStepNumerator/inStepDenominator
// s, the denominator a multiple of every reduced one) while below 19 hours: each time is
// -68400 s plus k steps, keeps that value exactly in the legacy form and comes back to the
// same tick. Returns the number of times that did not.
std::int64_t SweepLegacyRoundTrip(std::int64_t inFrameTicks, std::int64_t inStepNumerator,
                                  std::int64_t inStepDenominator) {
    constexpr std::int64_t k19Hours = 19 * 3600 * kTicksPerSecond;
    std::int64_t mismatches = 0;
    std::int64_t k = 0;
    for (std::int64_t t = -k19Hours; t < k19Hours; t += inFrameTicks, ++k) {
        RatioTime const ratio = TimeToRatioTime(TickTime(t));
        std::int64_t const scaled = inStepDenominator % ratio.denominator() == 0
                                        ? ratio.numerator() * (inStepDenominator / ratio.denominator())
                                        : -1;
        LegacyRatioTime const legacy = RatioTimeToLegacyRatioTime(ratio);
        bool const ok = scaled == -68400 * inStepDenominator + k * inStepNumerator &&
                        legacy.numerator() == ratio.numerator() && legacy.denominator() == ratio.denominator() &&
                        RatioTimeToTime(LegacyRatioTimeToRatioTime(legacy)).GetTicks() == t;
        if (!ok && mismatches++ < 5) ADD_FAILURE() << "frame " << inFrameTicks << " at " << t << " ticks";
    }
    return mismatches;
}

} // namespace

TEST(RatioTime, NTSCFrameTimesWithin19HoursSurviveTheLegacyForm) {
    EXPECT_EQ(SweepLegacyRoundTrip(kNTSCFrame, 1001, 30000), 0);
}

TEST(RatioTime, PALFrameTimesWithin19HoursSurviveTheLegacyForm) { EXPECT_EQ(SweepLegacyRoundTrip(k25Frame, 1, 25), 0); }

TEST(RatioTime, CorrectLegacyRatioTimeAtTimeScale) {
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime(100, 2997), 2997), LegacyRatioTime(1001, 30000));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime(100, 2997), 5994), LegacyRatioTime(1001, 30000));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime(100, 2997), 30000), LegacyRatioTime(100, 2997));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime(0, 1), 2997), LegacyRatioTime(0, 1));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime(-100, 2997), 2997), LegacyRatioTime(-1001, 30000));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(R(100, 2997), 2997), R(1001, 30000));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(R(100, 2997), 30000), R(100, 2997));
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(R(-100, 2997), -2997), R(-1001, 30000));
}

TEST(RatioTime, CorrectedLegacyFramesBecomeNTSCFrames) {
    constexpr std::int64_t k19Hours = 19 * 3600 * kTicksPerSecond;
    std::int64_t mismatches = 0;
    for (std::int64_t n = 0; n * kNTSCFrame < k19Hours; ++n) {
        LegacyRatioTime const legacy(static_cast<int>(n * 100), 2997);
        LegacyRatioTime const corrected = CorrectLegacyRatioTimeAtTimeScale(legacy, 2997);
        // n * 1001/30000, whatever its lowest terms.
        bool const ok = 30000 % corrected.denominator() == 0 &&
                        std::int64_t{corrected.numerator()} * (30000 / corrected.denominator()) == n * 1001 &&
                        RatioTimeToTime(LegacyRatioTimeToRatioTime(corrected)).GetTicks() == n * kNTSCFrame;
        if (!ok && mismatches++ < 5) ADD_FAILURE() << "frame " << n;
    }
    EXPECT_EQ(mismatches, 0);
}

// Past about 19.9 hours of 29.97 fps frames the corrected legacy fraction no longer fits
// 32 bits: the exact product is approximated instead of overflowing.
TEST(RatioTime, CorrectedLegacyTimeBeyond32BitsIsApproximated) {
    for (int n : {2145341, 2145343, 2500001, 21474836}) {
        LegacyRatioTime const time = LegacyRatioTime(n) * LegacyRatioTime(100, 2997);
        RatioTime const exact = LegacyRatioTimeToRatioTime(time) * R(999999, 1000000);
        ASSERT_GT(exact.numerator(), std::numeric_limits<int>::max()) << n;
        LegacyRatioTime const corrected = CorrectLegacyRatioTimeAtTimeScale(time, 2997);
        EXPECT_EQ(corrected, moxcore::RationalApproximation(static_cast<double>(exact.numerator()) /
                                                            static_cast<double>(exact.denominator())))
            << n;
        // Within a hundredth of a frame of n true NTSC frames.
        TickTime const ticks = RatioTimeToTime(LegacyRatioTimeToRatioTime(corrected));
        EXPECT_LE(std::abs(ticks.GetTicks() - n * kNTSCFrame), kNTSCFrame / 100) << n;
    }
    // The last frames whose corrected numerator still fits stay exact.
    LegacyRatioTime const lastExact = LegacyRatioTime(2145337) * LegacyRatioTime(100, 2997);
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(lastExact, 2997), LegacyRatioTime(2145337 * 1001, 30000));
}

// A tick-based ratio time has a denominator near 254016000000, so the 64-bit product
// of the correction overflows past about 1.9 hours: the closest 64-bit fraction instead.
TEST(RatioTime, CorrectedRatioTimeBeyond64BitsIsTheClosestFraction) {
    constexpr std::int64_t kTwoHours = 2 * 3600 * kTicksPerSecond;
    for (std::int64_t ticks :
         {kTwoHours + 1, kTwoHours * 50 + 11, std::int64_t{91445760000000000} - 1, -kTwoHours - 13, kInt64Min + 1}) {
        RatioTime const time = TimeToRatioTime(TickTime(ticks));
        RatioTime const corrected = CorrectLegacyRatioTimeAtTimeScale(time, 2997);
        EXPECT_GT(corrected.denominator(), 0);
        long double const expected = static_cast<long double>(ticks) * 999999.0L / 1000000.0L;
        long double const got = static_cast<long double>(corrected.numerator()) * kTicksPerSecond /
                                static_cast<long double>(corrected.denominator());
        EXPECT_LE(std::abs(got - expected), 1.0L) << ticks;
    }
    // A product that fits stays exact.
    EXPECT_EQ(CorrectLegacyRatioTimeAtTimeScale(TimeToRatioTime(TickTime(kTwoHours)), 2997),
              R(std::int64_t{7200} * 999999, 1000000));
}
