/*
 * Checks the integer helpers of moxmediatypes::safe at the edges of their types, where the
 * built-in operators and casts would overflow or be undefined. Three policies for a result that
 * does not fit are compared: the Wrapping functions keep the low bits, the Saturating and Clamp
 * functions stop at the nearest limit, and the Checked functions return false, passing a fitting
 * result back through their last argument. Floor division, rounding and the unsigned absolute
 * value are covered too. A few cases are asserted at compile time, the rest at run time.
 */
#include "moxmediatypes/SafeArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace moxmediatypes::safe;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// The helpers are usable in constant expressions.
static_assert(WrappingAdd(kMax, 1) == kMin);
// The true quotient is 2^63, one more than kMax. Undefined behaviour is not allowed in a constant
// expression, so a helper that simply evaluated a / b here would not compile.
static_assert(WrappingDiv(kMin, -1) == kMin);
static_assert(SaturatingAdd(kMax, 1) == kMax);
static_assert(SaturatingCast<std::int64_t>(1e300) == kMax);

} // namespace

TEST(SafeArithmetic, WrappingOperationsGiveTwosComplementResults) {
    EXPECT_EQ(WrappingAdd(kMax, 1), kMin);
    EXPECT_EQ(WrappingAdd(kMin, -1), kMax);
    // The true sum is 2^64 - 2, which is -2 modulo 2^64.
    EXPECT_EQ(WrappingAdd(kMax, kMax), -2);
    EXPECT_EQ(WrappingAdd(-5, 3), -2);
    EXPECT_EQ(WrappingSub(kMin, 1), kMax);
    EXPECT_EQ(WrappingSub(kMax, -1), kMin);
    EXPECT_EQ(WrappingSub(0, kMin), kMin);
    EXPECT_EQ(WrappingSub(3, 5), -2);
    EXPECT_EQ(WrappingMul(kMax, 2), -2);
    EXPECT_EQ(WrappingMul(kMin, -1), kMin);
    // An odd multiple of 2^63 leaves just the top bit set in 64 bits, which is kMin again.
    EXPECT_EQ(WrappingMul(kMin, 3), kMin);
    EXPECT_EQ(WrappingMul(-6, 7), -42);
    EXPECT_EQ(WrappingNeg(kMin), kMin);
    EXPECT_EQ(WrappingNeg(kMax), kMin + 1);
    EXPECT_EQ(WrappingNeg(-7), 7);

    EXPECT_EQ(WrappingAdd32(kMax32, 1), kMin32);
    EXPECT_EQ(WrappingAdd32(-5, 3), -2);
    EXPECT_EQ(WrappingMul32(kMin32, -1), kMin32);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(WrappingMul32(65536, 65536), 0);
    EXPECT_EQ(WrappingMul32(-6, 7), -42);
}

TEST(SafeArithmetic, DivisionNeverTraps) {
    EXPECT_EQ(WrappingDiv(kMin, -1), kMin);
    EXPECT_EQ(WrappingRem(kMin, -1), 0);
    EXPECT_EQ(WrappingDiv(kMax, -1), -kMax);
    EXPECT_EQ(WrappingDiv(-7, 2), -3); // truncated toward zero
    EXPECT_EQ(WrappingRem(-7, 2), -1); // sign of the dividend
    EXPECT_EQ(WrappingDiv(7, -2), -3);
    EXPECT_EQ(WrappingRem(7, -2), 1);
    EXPECT_EQ(WrappingDiv(kMin, kMin), 1);
    EXPECT_EQ(WrappingRem(kMin, 10), -8);

    // In each row a equals b * floorDiv + floorMod, modulo 2^64. For -7 and 2 that is 2 * -4 + 1,
    // where truncating division would give -3 and -1.
    struct Case {
        std::int64_t a, b, floorDiv, floorMod;
    };
    Case const cases[] = {
        {7, 2, 3, 1},
        {-7, 2, -4, 1},
        {-8, 2, -4, 0},
        {0, 5, 0, 0},
        {-1, 10, -1, 9},
        {kMin, -1, kMin, 0},
        {kMin, 10, -922337203685477581, 2},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(FloorDiv(c.a, c.b), c.floorDiv) << c.a << " / " << c.b;
        EXPECT_EQ(FloorMod(c.a, c.b), c.floorMod) << c.a << " % " << c.b;
    }
}

TEST(SafeArithmetic, SaturatingAndCheckedOperations) {
    EXPECT_EQ(SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    // Opposite signs cannot overflow, so the exact sum comes back unclamped.
    EXPECT_EQ(SaturatingAdd(kMax, kMin), -1);
    EXPECT_EQ(SaturatingSub(kMin, 1), kMin);
    EXPECT_EQ(SaturatingSub(kMax, -1), kMax);
    EXPECT_EQ(SaturatingSub(0, kMin), kMax);
    EXPECT_EQ(SaturatingSub(5, 7), -2);
    EXPECT_EQ(SaturatingMul(kMax, 2), kMax);
    EXPECT_EQ(SaturatingMul(kMin, -1), kMax);
    EXPECT_EQ(SaturatingMul(kMin, 2), kMin);
    // The sign of the true product picks the limit: a positive times a negative stops at kMin.
    EXPECT_EQ(SaturatingMul(kMax, -2), kMin);
    EXPECT_EQ(SaturatingMul(-6, 7), -42);

    std::int64_t out = 0;
    // This is the largest integer whose square fits in 64 signed bits; the square of 3037000500 is
    // 9223372037000250000, which is above kMax.
    EXPECT_TRUE(CheckedMul<std::int64_t>(3037000499, 3037000499, out));
    EXPECT_EQ(out, 9223372030926249001);
    EXPECT_FALSE(CheckedMul<std::int64_t>(3037000500, 3037000500, out));
    EXPECT_TRUE(CheckedAdd<std::int64_t>(kMax - 1, 1, out));
    EXPECT_EQ(out, kMax);
    EXPECT_FALSE(CheckedAdd<std::int64_t>(kMax, 1, out));
    std::uint32_t out32 = 0;
    // Plain unsigned multiplication would wrap 2^32 to 0 without a sign of it; the checked form
    // has to report it.
    EXPECT_FALSE(CheckedMul<std::uint32_t>(65536u, 65536u, out32));
    EXPECT_TRUE(CheckedSub<std::int64_t>(kMin + 1, 1, out));
    EXPECT_EQ(out, kMin);
    EXPECT_FALSE(CheckedSub<std::int64_t>(kMin, 1, out));
    EXPECT_FALSE(CheckedSub<std::int64_t>(0, kMin, out)); // the negation of the smallest value
    std::uint64_t outU = 0;
    EXPECT_FALSE(CheckedSub<std::uint64_t>(0, 1, outU));
}

TEST(SafeArithmetic, UnsignedAbs) {
    EXPECT_EQ(UnsignedAbs(0), 0u);
    EXPECT_EQ(UnsignedAbs(-5), 5u);
    EXPECT_EQ(UnsignedAbs(5), 5u);
    EXPECT_EQ(UnsignedAbs(kMax), 9223372036854775807u);
    // The magnitude 2^63 has no signed 64-bit form, hence the unsigned result.
    EXPECT_EQ(UnsignedAbs(kMin), 9223372036854775808u);
    static_assert(UnsignedAbs(kMin + 1) == 9223372036854775807u);
}

TEST(SafeArithmetic, DoublesToIntegers) {
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int64_t expected;
    };
    Case const cases[] = {
        {2.9, 2},
        {-2.9, -2},                                   // truncated toward zero
        {9223372036854774784.0, 9223372036854774784}, // the largest double below 2^63
        {9223372036854775808.0, kMax},                // 2^63
        {1e300, kMax},
        {inf, kMax},
        {-9223372036854775808.0, kMin},
        {-1e300, kMin},
        {-inf, kMin},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(SaturatingCast<std::int64_t>(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(SaturatingCast<std::int64_t>(nan), 0);
    // The second argument is what NaN gives; without it the result is 0.
    EXPECT_EQ(SaturatingCast<std::int64_t>(nan, std::int64_t{-42}), -42);
    EXPECT_EQ(SaturatingCast<std::int32_t>(3e9), kMax32);
    EXPECT_EQ(SaturatingCast<std::int32_t>(-3e9), kMin32);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(-1.0), 0);
    // 255.9 reaches 255 by truncation, while 256.0 on the next line reaches it by clamping.
    EXPECT_EQ(SaturatingCast<std::uint8_t>(255.9), 255);
    EXPECT_EQ(SaturatingCast<std::uint8_t>(256.0), 255);

    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3; rounding halves to even would
    // give 2 and -2.
    EXPECT_EQ(SaturatingRound<std::int64_t>(2.5), 3);
    EXPECT_EQ(SaturatingRound<std::int64_t>(-2.5), -3);
    EXPECT_EQ(SaturatingRound<std::int64_t>(2.4), 2);
    EXPECT_EQ(SaturatingRound<std::int64_t>(1e300), kMax);
    EXPECT_EQ(SaturatingRound<std::int64_t>(nan, std::int64_t{7}), 7);
}

TEST(SafeArithmetic, ClampCast) {
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the template arguments.
    EXPECT_EQ((ClampCast<std::int32_t, std::int64_t>(kMax)), kMax32);
    EXPECT_EQ((ClampCast<std::int32_t, std::int64_t>(kMin)), kMin32);
    EXPECT_EQ((ClampCast<std::int32_t, std::int64_t>(-5)), -5);
    // A plain cast would turn -5 into 4294967291.
    EXPECT_EQ((ClampCast<std::uint32_t, std::int64_t>(-5)), 0u);
    EXPECT_EQ((ClampCast<std::uint32_t, std::int64_t>(kMax)), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ((ClampCast<std::int64_t, std::uint64_t>(~0ull)), kMax);
    EXPECT_EQ((ClampCast<std::int8_t, int>(-200)), -128);
    EXPECT_EQ((ClampCast<std::uint64_t, std::int32_t>(kMax32)), static_cast<std::uint64_t>(kMax32));
}

TEST(SafeArithmetic, ClampToInt64) {
    // The __extension__ keyword keeps pedantic builds from warning about the non-standard 128-bit
    // type.
    __extension__ using Int128 = __int128;
    EXPECT_EQ(ClampToInt64(static_cast<Int128>(kMax) + 1), kMax);
    EXPECT_EQ(ClampToInt64(static_cast<Int128>(kMin) - 1), kMin);
    // The cast has to come before the multiplication, so that it runs in 128 bits; the product is
    // just under 2^126 and fits there.
    EXPECT_EQ(ClampToInt64(static_cast<Int128>(kMax) * kMax), kMax);
    EXPECT_EQ(ClampToInt64(static_cast<Int128>(kMin)), kMin);
    EXPECT_EQ(ClampToInt64(static_cast<Int128>(-5)), -5);
}
