/*
 * Pins down the arithmetic of TickTime, a signed 64-bit tick count with 254016000000 ticks to the
 * second, and its conversions to frames, durations and text. Integer arithmetic is expected to
 * wrap, results computed in double or converted from durations to saturate, and a zero number as
 * divisor or a NaN to give kTime_Invalid. Unusable frame rates are checked through AssertCapture,
 * which collects the reports made while it is in scope, so it is constructed before the call it
 * watches. Expected values are mostly literal tick counts, so a changed constant or rounding rule
 * fails on a number.
 */
#include "moxmediatypes/TickTime.h"
#include "AssertCapture.h"
#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// 360000 seconds times 254016000000 ticks. AlignToNearestFrame clamps its result to this distance
// on either side of zero.
constexpr std::int64_t kHundredHours = 91445760000000000;

// One second divided by 24. The rates are built from tick counts and not from frames per second,
// so no rounding of a double enters the expected values.
FrameRate const k24fps = FrameRate::FromTicksPerFrame(10584000000);
// One second divided by 30000/1001 is 8467200 * 1001 ticks, a whole number, so this fractional
// rate is exact.
FrameRate const k2997fps = FrameRate::FromTicksPerFrame(8475667200);
FrameRate const k10fps = FrameRate::FromTicksPerFrame(25401600000);
// With this short frame the boundaries are simply the multiples of ten.
FrameRate const kTenTicks = FrameRate::FromTicksPerFrame(10);
// Not the same as kFrameRate_Zero, which holds the largest tick count: here the frame length
// itself is zero, and an integer division by it would be undefined.
FrameRate const kNoTicks = FrameRate::FromTicksPerFrame(0);

// Checks that exactly one report was made, from the given function, with these texts.
void ExpectSingleReport(moxtest::AssertCapture const& inCapture, std::string const& inFunction,
                        std::string const& inCondition, std::string const& inMessage) {
    auto const reports = inCapture.Reports();
    // A fatal ASSERT leaves only this helper and not the calling test, but it keeps reports[0]
    // from being read when the list is empty.
    ASSERT_EQ(reports.size(), 1u) << inFunction;
    EXPECT_EQ(reports[0].file, "moxmediatypes/src/TickTime");
    EXPECT_EQ(reports[0].function, inFunction);
    EXPECT_EQ(reports[0].condition, inCondition);
    EXPECT_EQ(reports[0].message, inMessage);
}

// The alignment methods change the object in place and return nothing, so this applies one of them
// to a fresh value and hands the result back. Taking a member pointer lets the same cases run
// through different methods.
TickTime Aligned(std::int64_t inTicks, FrameRate const& inRate, void (TickTime::*inAlign)(FrameRate const&)) {
    TickTime t(inTicks);
    (t.*inAlign)(inRate);
    return t;
}

} // namespace

// ---- Values, constants and construction ----------------------------------------------

TEST(TickTime, ConstantsAreCompileTimeValues) {
    // These checks stop the build instead of the test run when a constant changes, and they need
    // the constructor and GetTicks to work at compile time.
    static_assert(TickTime().GetTicks() == 0);
    static_assert(kTime_Invalid.GetTicks() == -101606400000000000);
    static_assert(kTime_OneSecond.GetTicks() == 254016000000);
    static_assert(kTime_OneHour.GetTicks() == 914457600000000);
    static_assert(kTime_OneHour == kTime_OneSecond * 3600);
    // A TickTime must stay exactly as large as its count, so neither another field nor a virtual
    // function can be added.
    static_assert(sizeof(TickTime) == sizeof(std::int64_t));
    // The frame operations are constant expressions for usable rates.
    constexpr FrameRate k24 = FrameRate::FromTicksPerFrame(10584000000);
    static_assert(TickTime(24, k24) == kTime_OneSecond);
    static_assert(kTime_OneSecond.ToFrame64(k24) == 24 && kTime_OneSecond.ToFrame32(k24) == 24);
    // 15 plus half a frame is 20, which is already a boundary. The lambda is there because
    // alignment modifies a variable, and that needs a function body inside a constant expression.
    static_assert([] {
        TickTime t(15);
        t.AlignToNearestFrame(FrameRate::FromTicksPerFrame(10));
        return t.GetTicks();
    }() == 20);
    // -101606400000000000 / 254016000000 is exactly -400000, about -111 hours, so the invalid
    // marker lies outside the 100-hour range that the nearest alignment clamps to.
    EXPECT_EQ(kTime_Invalid.GetSeconds(), -400000.0);
    EXPECT_EQ(kTime_OneHour.GetSeconds(), 3600.0);
    EXPECT_EQ(TickTime(127008000000).GetSeconds(), 0.5);
}

TEST(TickTime, ConstructsFromFrames) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(TickTime(24, k24fps), kTime_OneSecond);
    EXPECT_EQ(TickTime(1, k2997fps).GetTicks(), 8475667200);
    // Negative frame numbers give times before zero: -3 * 10584000000.
    EXPECT_EQ(TickTime(-3, k24fps).GetTicks(), -31752000000);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TickTime, FramesAtTheRateWithoutFramesAreReported) {
    {
        moxtest::AssertCapture capture;
        TickTime const t(1, kFrameRate_Zero);
        ExpectSingleReport(capture, "moxmediatypes::TickTime::TickTime", "inFrameRate != kFrameRate_Zero", "");
        // kFrameRate_Zero has the largest 64-bit count as its ticks per frame, so one frame of it
        // is kMax.
        EXPECT_EQ(t.GetTicks(), kMax); // goes on with the product
    }
    {
        moxtest::AssertCapture capture;
        TickTime t(5);
        t.AddFrames(2, kFrameRate_Zero);
        ExpectSingleReport(capture, "moxmediatypes::TickTime::AddFrames", "inFrameRate != kFrameRate_Zero", "");
        // 5 + 2 * max, wrapped in two's complement.
        EXPECT_EQ(t.GetTicks(), 3);
    }
}

TEST(TickTime, AddFrames) {
    moxtest::AssertCapture capture;
    TickTime t(kTime_OneSecond);
    // Negative counts step back: 24 frames of 10584000000 ticks are exactly the second that t
    // started with.
    t.AddFrames(-24, k24fps);
    EXPECT_EQ(t.GetTicks(), 0);
    t.AddFrames(3, k2997fps);
    EXPECT_EQ(t.GetTicks(), 3 * 8475667200);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TickTime, ComparesSignedCounts) {
    // The invalid marker has no special place in the order: -400000 seconds is simply less than
    // -360000 seconds.
    EXPECT_LT(kTime_Invalid, TickTime(-kHundredHours));
    EXPECT_LT(TickTime(-1), TickTime());
    EXPECT_LE(TickTime(4), TickTime(4));
    EXPECT_GT(kTime_OneHour, kTime_OneSecond);
    EXPECT_GE(kTime_OneSecond, kTime_OneSecond);
    EXPECT_NE(kTime_OneSecond, kTime_OneHour);
}

// ---- Arithmetic ------------------------------------------------------------------------

TEST(TickTime, SumsDifferencesAndNegation) {
    EXPECT_EQ((kTime_OneSecond + kTime_OneHour).GetTicks(), 914711616000000);
    EXPECT_EQ((kTime_OneSecond - kTime_OneHour).GetTicks(), 254016000000 - 914457600000000);
    EXPECT_EQ((-kTime_OneSecond).GetTicks(), -254016000000);
    // kTime_Invalid is an ordinary number to the arithmetic.
    EXPECT_EQ((-kTime_Invalid).GetTicks(), 101606400000000000);
    EXPECT_EQ(TickTime(kTime_Invalid).Abs().GetTicks(), 101606400000000000);
    EXPECT_EQ((kTime_Invalid + kTime_OneSecond).GetTicks(), -101606400000000000 + 254016000000);
    TickTime t(10);
    t += TickTime(5);
    EXPECT_EQ(t.GetTicks(), 15);
    t -= TickTime(20);
    EXPECT_EQ(t.GetTicks(), -5);
    EXPECT_EQ(t.Abs().GetTicks(), 5);
    EXPECT_EQ(t.Abs().GetTicks(), 5);
}

TEST(TickTime, OverflowingSumsProductsAndNegationWrap) {
    EXPECT_EQ((TickTime(kMax) + TickTime(1)).GetTicks(), kMin);
    EXPECT_EQ((TickTime(kMin) - TickTime(1)).GetTicks(), kMax);
    // 2^63 does not fit into a signed 64-bit count, so negating the smallest one wraps back to
    // itself. For the same reason Abs can return a negative time, as the next line shows.
    EXPECT_EQ((-TickTime(kMin)).GetTicks(), kMin);
    EXPECT_EQ(TickTime(kMin).Abs().GetTicks(), kMin);
    // 2 * (2^63 - 1) is 2^64 - 2, which reads as -2 modulo 2^64.
    EXPECT_EQ((TickTime(kMax) * 2).GetTicks(), -2);
    EXPECT_EQ((TickTime(kMin) * -1).GetTicks(), kMin);
    // The unsigned factor is widened first: (2^63 - 1) * (2^32 - 1) leaves 2^63 - 2^32 + 1 modulo
    // 2^64. Taken as a signed -1 it would give -kMax instead.
    EXPECT_EQ((TickTime(kMax) * 4294967295u).GetTicks(), 0x7FFFFFFF00000001LL);
    TickTime t(kMax);
    t += TickTime(kMax);
    EXPECT_EQ(t.GetTicks(), -2);
    t = TickTime(kMin);
    // An odd multiple of -2^63 is again -2^63 modulo 2^64; an even one would be 0.
    t *= 3;
    EXPECT_EQ(t.GetTicks(), kMin);
}

TEST(TickTime, ProductsAndQuotientsByNumbers) {
    struct Case {
        TickTime result;
        std::int64_t expected;
    };
    // Integer division and conversion from double both drop the fraction toward zero: -7 / 2 gives
    // -3, and 7 / 0.3 is 23.33 and gives 23.
    Case const cases[] = {
        {kTime_OneSecond * 5, 1270080000000},
        {kTime_OneHour * 6, 5486745600000000},
        {TickTime(-4) * 3u, -12}, // the unsigned factor is widened without sign
        {TickTime(1) * 4294967295u, 4294967295},
        {TickTime(3) * 0.5, 1},
        {TickTime(-3) * 0.5, -1},
        {TickTime(-7) / 2, -3},
        {TickTime(-7) / 2u, -3}, // signed division by the widened divisor
        {TickTime(7) / -2, -3},
        {TickTime(-7) / 2.0, -3},
        {TickTime(7) / 0.3, 23},
        {kTime_OneSecond / 4294967295u, 59},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result.GetTicks(), cases[i].expected) << "case " << i;
    }
    // The compound forms cut the fraction at each step and not once at the end: 9 * 2 * 1.5 = 27,
    // then 13, 6, and finally 1.5 cut to 1.
    TickTime t(9);
    t *= 2u;
    t *= 1.5;
    EXPECT_EQ(t.GetTicks(), 27);
    t /= 2;
    EXPECT_EQ(t.GetTicks(), 13);
    t /= 2u;
    EXPECT_EQ(t.GetTicks(), 6);
    t /= 4.0;
    EXPECT_EQ(t.GetTicks(), 1);
}

TEST(TickTime, DivisionByZeroGivesInvalid) {
    EXPECT_EQ(kTime_OneSecond / 0, kTime_Invalid);
    EXPECT_EQ(kTime_OneSecond / 0u, kTime_Invalid);
    // IEEE division would give infinity here, which otherwise saturates to kMax, so a zero double
    // needs its own answer. Negative zero compares equal to zero and falls under the same rule.
    EXPECT_EQ(kTime_OneSecond / 0.0, kTime_Invalid);
    EXPECT_EQ(kTime_OneSecond / -0.0, kTime_Invalid);
    // The divisor alone decides; a zero dividend does not turn the result into zero.
    EXPECT_EQ(TickTime() / 0, kTime_Invalid);
    for (int which = 0; which < 3; ++which) {
        // Each pass needs a new time, because the division before it has left kTime_Invalid
        // behind.
        TickTime t(kTime_OneHour);
        if (which == 0) t /= 0;
        if (which == 1) t /= 0u;
        if (which == 2) t /= 0.0;
        EXPECT_EQ(t, kTime_Invalid) << which;
    }
}

TEST(TickTime, SmallestCountDividedByMinusOneWraps) {
    // The true quotient, 2^63, does not fit. Plain C++ division is undefined for this pair and
    // traps on common processors, so the operator must not simply divide.
    EXPECT_EQ((TickTime(kMin) / -1).GetTicks(), kMin);
    TickTime t(kMin);
    t /= -1;
    EXPECT_EQ(t.GetTicks(), kMin);
    EXPECT_EQ((TickTime(kMax) / -1).GetTicks(), -kMax);
}

TEST(TickTime, DoublesBecomeTicksWithSaturation) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    // NaN has no counterpart among the integers and casting it directly would be undefined, so it
    // maps to the invalid marker, while infinities go to the end of the range on their own side.
    EXPECT_EQ(kTime_OneSecond * nan, kTime_Invalid);
    EXPECT_EQ(kTime_OneSecond / nan, kTime_Invalid);
    EXPECT_EQ(TickTime() * inf, kTime_Invalid); // 0 times infinity is not a number
    EXPECT_EQ((kTime_OneSecond * inf).GetTicks(), kMax);
    EXPECT_EQ((kTime_OneSecond * -inf).GetTicks(), kMin);
    EXPECT_EQ((TickTime(kMax) * 2.0).GetTicks(), kMax);
    EXPECT_EQ((TickTime(kMax) * -2.0).GetTicks(), kMin);
    // 2.54e11 / 1e-300 is too large even for a double and becomes infinity before it is turned
    // into ticks.
    EXPECT_EQ((kTime_OneSecond / 1e-300).GetTicks(), kMax);
    EXPECT_EQ((kTime_OneSecond / -1e-300).GetTicks(), kMin);
    // The largest count as a double is 2^63, one above the range: it saturates.
    EXPECT_EQ((TickTime(kMax) * 1.0).GetTicks(), kMax);
    // -2^63 is exact as a double and still within the range, unlike the upper end.
    EXPECT_EQ((TickTime(kMin) * 1.0).GetTicks(), kMin);
    TickTime t(kTime_OneSecond);
    t *= nan;
    EXPECT_EQ(t, kTime_Invalid);
}

TEST(TickTime, RatioOfTwoTimes) {
    // Dividing two times yields a plain double and not a TickTime, so fractions survive, as in -1
    // / 4 = -0.25 below.
    EXPECT_EQ(kTime_OneHour / kTime_OneSecond, 3600.0);
    EXPECT_EQ(kTime_OneHour / TickTime(), 3600.0); // a zero divisor gives the dividend in seconds
    EXPECT_EQ(TickTime(-1) / TickTime(4), -0.25);
}

// ---- Frames --------------------------------------------------------------------------

TEST(TickTime, ToFrame64) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(kTime_OneSecond.ToFrame64(k24fps), 24);
    // Division truncates toward zero, so frame 0 covers the ticks on both sides of zero, from
    // -10583999999 to 10583999999.
    EXPECT_EQ(TickTime(-1).ToFrame64(k24fps), 0);
    EXPECT_EQ(TickTime(-10584000000).ToFrame64(k24fps), -1);
    EXPECT_EQ(TickTime(10584000000 - 1).ToFrame64(k24fps), 0);
    EXPECT_EQ(kTime_OneHour.ToFrame64(kFrameRate_Audio48000), 172800000);
    EXPECT_EQ(kTime_OneHour.ToFrame64(kFrameRate_Zero), 0);
    // Plain division of kMin by the rate's kMax ticks would give -1, so the answer for this rate
    // cannot be left to the arithmetic.
    EXPECT_EQ(TickTime(kMin).ToFrame64(kFrameRate_Zero), 0);
    EXPECT_EQ(capture.Count(), 0u);

    // A frame length of zero is reported, while kFrameRate_Zero above quietly gives 0. The capture
    // was still empty on the line before, so the single report comes from this call.
    EXPECT_EQ(kTime_OneHour.ToFrame64(kNoTicks), 0);
    ExpectSingleReport(capture, "moxmediatypes::TickTime::ToFrame64", "inFrameRate.GetTicksPerFrame() != 0", "");
}

TEST(TickTime, ToFrame64ByMinusOneTickWraps) {
    FrameRate const minusOne = FrameRate::FromTicksPerFrame(-1);
    // The quotient 2^63 wraps to kMin instead of trapping; the next line shows the ordinary change
    // of sign.
    EXPECT_EQ(TickTime(kMin).ToFrame64(minusOne), kMin);
    EXPECT_EQ(TickTime(5).ToFrame64(minusOne), -5);
}

TEST(TickTime, ToFrame32) {
    struct Case {
        std::int64_t frames;
        std::int32_t expected;
        bool reported;
    };
    // The bound is strict, so 2147483647 is reported although it is returned unchanged. Beyond the
    // range the low 32 bits remain: 4294967296 + 5 becomes 5, and -2147483649 becomes 2147483647.
    Case const cases[] = {
        {2147483646, 2147483646, false},         {2147483647, 2147483647, true},
        {2147483648, -2147483647 - 1, true},     {4294967296 + 5, 5, true},
        {-2147483648LL, -2147483647 - 1, false}, {-2147483649LL, 2147483647, false}, // negative results are not checked
    };
    // The same frame number is tried with frames of one tick and of a thousand, which shows that
    // the limit applies to the frame number and not to the tick count.
    FrameRate const oneTick = FrameRate::FromTicksPerFrame(1);
    FrameRate const thousandTicks = FrameRate::FromTicksPerFrame(1000);
    for (Case const& c : cases) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(TickTime(c.frames, oneTick).ToFrame32(oneTick), c.expected) << c.frames;
        EXPECT_EQ(TickTime(c.frames, thousandTicks).ToFrame32(thousandTicks), c.expected) << c.frames;
        if (c.reported) {
            // Two conversions run under one capture, so a reported case counts two.
            ASSERT_EQ(capture.Count(), 2u) << c.frames;
            auto const r = capture.Reports()[0];
            EXPECT_EQ(r.file, "moxmediatypes/src/TickTime");
            EXPECT_EQ(r.function, "moxmediatypes::TickTime::ToFrame32");
            EXPECT_EQ(r.condition, "frame64 < std::numeric_limits<std::int32_t>::max()");
            EXPECT_EQ(r.message, "");
        } else {
            EXPECT_EQ(capture.Count(), 0u) << c.frames;
        }
    }
}

TEST(TickTime, CalculateFrameRate) {
    moxtest::AssertCapture capture;
    // Starting from a usable rate makes it visible that the call overwrites it.
    FrameRate rate = kFrameRate_Audio8000;
    kTime_OneSecond.CalculateFrameRate(24, rate);
    EXPECT_EQ(rate.GetTicksPerFrame(), 10584000000);
    // 1 / 2 truncates to 0 ticks per frame. The result is kFrameRate_Zero and not a rate with a
    // frame length of zero, and nothing is reported.
    TickTime(1).CalculateFrameRate(2, rate);
    EXPECT_EQ(rate, kFrameRate_Zero);
    (-kTime_OneSecond).CalculateFrameRate(24, rate);
    EXPECT_EQ(rate.GetTicksPerFrame(), -10584000000);
    EXPECT_EQ(capture.Count(), 0u);

    rate = kFrameRate_Audio8000;
    // A count of zero gives kFrameRate_Zero as well, but with a report. The rate is reset first,
    // so its change must come from this call.
    kTime_OneSecond.CalculateFrameRate(0, rate);
    EXPECT_EQ(rate, kFrameRate_Zero);
    ExpectSingleReport(capture, "moxmediatypes::TickTime::CalculateFrameRate", "false", "");
}

TEST(TickTime, CalculateFrameRateWithCountsAboveTheSignedRange) {
    moxtest::AssertCapture capture;
    FrameRate rate;
    // The largest unsigned count is -1 taken as signed; the smallest count over it wraps.
    TickTime(kMin).CalculateFrameRate(std::numeric_limits<std::uint64_t>::max(), rate);
    EXPECT_EQ(rate.GetTicksPerFrame(), kMin);
    TickTime(7).CalculateFrameRate(std::numeric_limits<std::uint64_t>::max(), rate);
    EXPECT_EQ(rate.GetTicksPerFrame(), -7);
    // 2^63 taken as signed is kMin, and kMax / kMin truncates to 0, which again becomes
    // kFrameRate_Zero.
    TickTime(kMax).CalculateFrameRate(std::uint64_t{1} << 63, rate);
    EXPECT_EQ(rate, kFrameRate_Zero);
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- Alignment -----------------------------------------------------------------------

TEST(TickTime, AlignsAtTenTicksPerFrame) {
    struct Case {
        std::int64_t time;
        std::int64_t toFrame;
        std::int64_t nearest;
    };
    // AlignToFrame truncates toward zero, so -16 moves up to -10. AlignToNearestFrame rounds
    // halves away from zero: 15 + 5 is 20, -15 - 5 is -20, but -14 - 5 is -19 and is cut to -10.
    Case const cases[] = {{15, 10, 20}, {14, 10, 10},    {5, 0, 10},      {0, 0, 0},
                          {-5, 0, -10}, {-14, -10, -10}, {-15, -10, -20}, {-16, -10, -20}};
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(Aligned(c.time, kTenTicks, &TickTime::AlignToFrame).GetTicks(), c.toFrame) << c.time;
        EXPECT_EQ(Aligned(c.time, kTenTicks, &TickTime::AlignToNearestFrame).GetTicks(), c.nearest) << c.time;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TickTime, AlignToFrameCeilIsATrueCeiling) {
    // From -(tpf - 1) ticks upward these are the plain formula's values; below it the
    // result is still the smallest boundary not below the time.
    std::pair<std::int64_t, std::int64_t> const cases[] = {
        {15, 20},   {11, 20},   {10, 10},   {5, 10},          {1, 10},
        {0, 0},     {-5, 0},    {-9, 0},    {-10, -10},       {-11, -10},
        {-19, -10}, {-20, -20}, {-21, -20}, {kMin, kMin + 8}, {kMin + 1, kMin + 8},
    };
    // kMin ends in the digits 808, so the first multiple of ten not below it ends in 800, which is
    // kMin + 8.
    for (auto const& [time, expected] : cases) {
        EXPECT_EQ(Aligned(time, kTenTicks, &TickTime::AlignToFrameCeil).GetTicks(), expected) << time;
    }
    // Near the top of the range: a boundary stays, a time past the last boundary wraps.
    EXPECT_EQ(Aligned(kMax - 7, kTenTicks, &TickTime::AlignToFrameCeil).GetTicks(), kMax - 7);
    // kMax ends in 807; the next boundary would be kMax + 3, which wraps to kMin + 2.
    EXPECT_EQ(Aligned(kMax, kTenTicks, &TickTime::AlignToFrameCeil).GetTicks(), kMin + 2);
    // A negative rate has the same boundaries.
    FrameRate const minusTen = FrameRate::FromTicksPerFrame(-10);
    EXPECT_EQ(Aligned(15, minusTen, &TickTime::AlignToFrameCeil).GetTicks(), 20);
    EXPECT_EQ(Aligned(-15, minusTen, &TickTime::AlignToFrameCeil).GetTicks(), -10);
}

TEST(TickTime, AlignsOneAndAHalfFramesAt24fps) {
    // Exactly halfway between frames 1 and 2, so the nearest alignment goes up together with the
    // ceiling, while AlignToFrame stays at frame 1.
    std::int64_t const oneAndAHalf = 10584000000 + 10584000000 / 2;
    EXPECT_EQ(Aligned(oneAndAHalf, k24fps, &TickTime::AlignToFrame).GetTicks(), 10584000000);
    EXPECT_EQ(Aligned(oneAndAHalf, k24fps, &TickTime::AlignToFrameCeil).GetTicks(), 2 * 10584000000);
    EXPECT_EQ(Aligned(oneAndAHalf, k24fps, &TickTime::AlignToNearestFrame).GetTicks(), 2 * 10584000000);
}

TEST(TickTime, AlignToNearestFrameClampsToTheValidRange) {
    moxtest::AssertCapture capture;
    auto const nearest = [](std::int64_t inTicks) {
        return Aligned(inTicks, k24fps, &TickTime::AlignToNearestFrame).GetTicks();
    };
    // The invalid marker is not preserved: at about -111 hours it is clamped like any other time
    // and no longer compares equal to kTime_Invalid afterwards.
    EXPECT_EQ(nearest(kTime_Invalid.GetTicks()), -kHundredHours);
    EXPECT_EQ(nearest(101 * kTime_OneHour.GetTicks()), kHundredHours);
    // Both limits are themselves boundaries at this rate, 100 hours being 8640000 frames, so they
    // come back unchanged.
    EXPECT_EQ(nearest(kHundredHours), kHundredHours);
    EXPECT_EQ(nearest(-kHundredHours), -kHundredHours);
    // The half frame is added with saturation: the ends of the 64-bit range clamp to
    // their own side.
    EXPECT_EQ(nearest(kMax), kHundredHours);
    EXPECT_EQ(nearest(kMax - 1), kHundredHours);
    EXPECT_EQ(nearest(kMin), -kHundredHours);
    // Half of a one-tick frame is 0 in integer division, so only the clamp changes the time.
    EXPECT_EQ(Aligned(kMax, FrameRate::FromTicksPerFrame(1), &TickTime::AlignToNearestFrame).GetTicks(), kHundredHours);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TickTime, AlignmentsReportUnusableRatesAndKeepTheTime) {
    struct Case {
        void (TickTime::*align)(FrameRate const&);
        char const* function;
        // The text of the condition is part of the report, and AlignToNearestFrame words its zero
        // check differently from the other two, so each case carries its own.
        char const* noTicksCondition;
    };
    Case const cases[] = {
        {&TickTime::AlignToFrame, "moxmediatypes::TickTime::AlignToFrame", "ticksPerFrame != 0"},
        {&TickTime::AlignToFrameCeil, "moxmediatypes::TickTime::AlignToFrameCeil", "ticksPerFrame != 0"},
        {&TickTime::AlignToNearestFrame, "moxmediatypes::TickTime::AlignToNearestFrame",
         "inFrameRate.GetTicksPerFrame() != 0"},
    };
    std::int64_t const time = 101 * kTime_OneHour.GetTicks() + 3; // no clamping either
    for (Case const& c : cases) {
        {
            moxtest::AssertCapture capture;
            EXPECT_EQ(Aligned(time, kFrameRate_Zero, c.align).GetTicks(), time);
            ExpectSingleReport(capture, c.function, "inFrameRate != kFrameRate_Zero", "Invalid Frame Rate (0 fps)");
        }
        {
            moxtest::AssertCapture capture;
            EXPECT_EQ(Aligned(time, kNoTicks, c.align).GetTicks(), time);
            ExpectSingleReport(capture, c.function, c.noTicksCondition, "Invalid Frame Rate");
        }
    }
}

TEST(TickTime, AlignmentsByMinusOneTickDoNotTrap) {
    FrameRate const minusOne = FrameRate::FromTicksPerFrame(-1);
    // Every tick is a boundary at this rate, so the time itself is the expected answer, although
    // kMin / -1 cannot be represented on the way. The nearest alignment still clamps.
    EXPECT_EQ(Aligned(kMin, minusOne, &TickTime::AlignToFrame).GetTicks(), kMin);
    EXPECT_EQ(Aligned(kMin, minusOne, &TickTime::AlignToFrameCeil).GetTicks(), kMin);
    EXPECT_EQ(Aligned(kMin, minusOne, &TickTime::AlignToNearestFrame).GetTicks(), -kHundredHours);
    FrameRate const smallest = FrameRate::FromTicksPerFrame(kMin);
    // The only boundaries within the range are kMin and 0, so 5 falls back to 0, and the next one
    // above it lies just outside.
    EXPECT_EQ(Aligned(kMin, smallest, &TickTime::AlignToFrame).GetTicks(), kMin);
    EXPECT_EQ(Aligned(5, smallest, &TickTime::AlignToFrame).GetTicks(), 0);
    EXPECT_EQ(Aligned(5, smallest, &TickTime::AlignToFrameCeil).GetTicks(), kMin); // 2^63 wraps
}

// ---- Durations -----------------------------------------------------------------------

TEST(TickTime, DurationToTicks) {
    using namespace std::chrono;
    static_assert(TickTime::DurationToTicks(seconds(5)) == kTime_OneSecond * 5);
    static_assert(TickTime::DurationToTicks(hours(6)) == kTime_OneHour * 6);
    EXPECT_EQ(TickTime::DurationToTicks(seconds(5)).GetTicks(), 1270080000000);
    EXPECT_EQ(TickTime::DurationToTicks(hours(6)).GetTicks(), 5486745600000000);
    EXPECT_EQ(TickTime::DurationToTicks(minutes(-90)), kTime_OneHour * -1.5);
    EXPECT_EQ(TickTime::DurationToTicks(milliseconds(1)).GetTicks(), 254016000);
    EXPECT_EQ(TickTime::DurationToTicks(microseconds(1)).GetTicks(), 254016);
    // 254.016 ticks: truncated toward zero.
    EXPECT_EQ(TickTime::DurationToTicks(nanoseconds(1)).GetTicks(), 254);
    EXPECT_EQ(TickTime::DurationToTicks(nanoseconds(-1)).GetTicks(), -254);
    EXPECT_EQ(TickTime::DurationToTicks(duration<double>(1.5)).GetTicks(), 381024000000);
    // The unsigned 32-bit count has to be widened before scaling: the product is about 1.09e18
    // ticks.
    EXPECT_EQ(TickTime::DurationToTicks(duration<std::uint32_t, std::milli>(4294967295u)).GetTicks(),
              4294967295LL * 254016000);
}

TEST(TickTime, LongDurationsConvertWithoutOverflow) {
    using namespace std::chrono;
    // 100 hours of nanoseconds times the 31752/125 ticks per nanosecond would overflow
    // 64 bits in the intermediate product.
    EXPECT_EQ(TickTime::DurationToTicks(nanoseconds(360000LL * 1000000000LL)).GetTicks(), kHundredHours);
    EXPECT_EQ(TickTime::DurationToTicks(duration_cast<nanoseconds>(hours(-1000))), kTime_OneHour * -1000);
    // The conversion does not share the 100-hour clamp of the alignment: 10000 hours are about
    // 9.14e18 ticks, just under the limit of 9.22e18.
    EXPECT_EQ(TickTime::DurationToTicks(hours(10000)).GetTicks(), 10000 * 914457600000000);
    // The last whole second within the tick range converts exactly.
    std::int64_t const lastSecond = kMax / 254016000000;
    EXPECT_EQ(TickTime::DurationToTicks(seconds(lastSecond)).GetTicks(), lastSecond * 254016000000);
    // Beyond the range the result saturates.
    EXPECT_EQ(TickTime::DurationToTicks(nanoseconds(kMax)).GetTicks(), kMax);
    EXPECT_EQ(TickTime::DurationToTicks(nanoseconds(kMin)).GetTicks(), kMin);
    // The largest unsigned count must be taken as a huge positive number; read as signed it would
    // be -1 second.
    EXPECT_EQ(TickTime::DurationToTicks(duration<std::uint64_t>(~0ull)).GetTicks(), kMax);
    EXPECT_EQ(TickTime::DurationToTicks(duration<double>(1e300)).GetTicks(), kMax);
    EXPECT_EQ(TickTime::DurationToTicks(duration<double>(std::nan(""))), kTime_Invalid);
}

// ---- Text and sequences --------------------------------------------------------------

TEST(TickTime, PrintTo) {
    std::ostringstream out;
    PrintTo(kTime_OneSecond, &out);
    EXPECT_EQ(out.str(), "254016000000 ticks");
    std::ostringstream negative;
    PrintTo(kTime_Invalid, &negative);
    EXPECT_EQ(negative.str(), "-101606400000000000 ticks");
    // GoogleTest finds PrintTo by argument-dependent lookup, so failed expectations on times show
    // tick counts and not raw bytes.
    EXPECT_EQ(::testing::PrintToString(TickTime(7)), "7 ticks");
}

TEST(TickTime, ExplainTickTimeWithFrameRate) {
    struct Case {
        TickTime time;
        FrameRate rate;
        char const* expected;
    };
    // The position keeps its fraction, unlike ToFrame64: half a frame reads 0.5. Numbers have six
    // significant digits, so 172800000 samples read 1.728e+08. The zero rate has no frames to
    // count, and the text falls back to seconds.
    Case const cases[] = {
        {kTime_OneSecond, k24fps, "which is 24 frames at 24fps"},
        {kTime_OneSecond, k2997fps, "which is 29.97 frames at 29.97fps"},
        {kTime_OneSecond, kFrameRate_Audio48000, "which is 48000 samples at 48000Hz"},
        {kTime_OneSecond, FrameRate::FromTicksPerFrame(1323000), "which is 192000 samples at 192000Hz"},
        {kTime_OneSecond, kFrameRate_Zero, "which is 1 seconds"},
        {kTime_OneHour, kFrameRate_Audio48000, "which is 1.728e+08 samples at 48000Hz"},
        {TickTime(5292000000 / 2), FrameRate::FromTicksPerFrame(5292000000), "which is 0.5 frames at 48fps"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(details::ExplainTickTimeWithFrameRate(c.time, c.rate), c.expected);
    }
}

TEST(TickTime, SequentialNCentered) {
    TickTime const center(3 * 25401600000);
    TickTime const ceiling(5 * 25401600000);
    // The vector needs the allocator of the returned type, because vectors with different
    // allocators cannot be compared with ==.
    auto const tenths = [](std::vector<int> const& inTenths) {
        std::vector<TickTime, moxcore::STLAllocator<TickTime>> times;
        for (int n : inTenths) times.push_back(TickTime(n * 25401600000));
        return times;
    };
    moxtest::AssertCapture capture;
    // The sequence starts N / 2 frames before the center, and each element is clamped by itself:
    // -1 to 6 becomes 0, 0, 1, 2, 3, 4, 5, 5. Clamping only the start would shift the center away
    // from index 4.
    EXPECT_EQ(SequentialNCentered<8>(center, TickTime(), ceiling, k10fps), tenths({0, 0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(SequentialNCentered<5>(center, TickTime(), ceiling, k10fps), tenths({1, 2, 3, 4, 5}));
    EXPECT_EQ(SequentialNCentered<1>(center, TickTime(), ceiling, k10fps), tenths({3}));
    EXPECT_EQ(capture.Count(), 0u);

    // One report for the start and one per element.
    EXPECT_EQ(SequentialNCentered<5>(center, TickTime(), ceiling, kFrameRate_Zero).size(), 5u);
    EXPECT_EQ(capture.Count(), 6u);
    EXPECT_TRUE(capture.Contains("inFrameRate != kFrameRate_Zero", ""));
}

TEST(TickTime, HotOperationsDoNotAllocate) {
    std::uint64_t const before = moxcore::MemoryRecycler::GetAllocationCount();
    TickTime t(1234567, k2997fps);
    t += kTime_OneSecond;
    // Evaluated from left to right, so the time grows by half; 3 / 2 on its own would be 1.
    t = t * 3 / 2;
    t.AlignToNearestFrame(k24fps);
    t.AlignToFrameCeil(k2997fps);
    t.AddFrames(-5, kFrameRate_Audio48000);
    std::int64_t const frame = t.ToFrame64(k24fps) + t.ToFrame32(k2997fps);
    FrameRate rate;
    t.CalculateFrameRate(48, rate);
    EXPECT_EQ(moxcore::MemoryRecycler::GetAllocationCount(), before);
    // The last two checks use the computed frame and rate, so the calls above must also have
    // produced real results.
    EXPECT_NE(frame, 0);
    EXPECT_NE(rate, kFrameRate_Zero);
}
