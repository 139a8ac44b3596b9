/*
 * Checks conversions that can lose something: a double to a fraction of ints, a plain word to
 * flags, and wide integers to int, where a loss is reported but a value still comes back.
 */
#include "AssertCapture.h"
#include "moxcore/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace moxcore;

TEST(CoreNumbers, RationalApproximation) {
    EXPECT_EQ(RationalApproximation(0.5), boost::rational<int>(1, 2));
    EXPECT_EQ(RationalApproximation(30000.0 / 1001.0), boost::rational<int>(30000, 1001));
    EXPECT_EQ(RationalApproximation(-1.5), boost::rational<int>(-3, 2));
    EXPECT_EQ(RationalApproximation(std::nan("")), boost::rational<int>(0));
    // Too large for an int numerator, so the result stops at the largest int.
    EXPECT_EQ(RationalApproximation(1e30), boost::rational<int>(std::numeric_limits<int>::max()));
}

TEST(CoreNumbers, FlagsFromPlainWord) {
    Flags<unsigned int> f = 0;
    EXPECT_FALSE(f.Any(~0u));
    f = 1u | 4u;
    EXPECT_TRUE(f.IsSet(4u));
    EXPECT_FALSE(f.IsSet(2u));
    f.Set(4u, false);
    EXPECT_EQ(f.Get(), 1u);
}

TEST(CoreNumbers, NumericCastReportsWhatDoesNotFit) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(NumericCast(std::int64_t{-5}), -5);
    EXPECT_EQ(capture.Count(), 0u);
    // The low 32 bits of 0x100000005 are 5; that value is returned, and the loss counts as one
    // report.
    EXPECT_EQ(NumericCast(std::int64_t{0x100000005}), 5);
    EXPECT_EQ(NumericCast(std::uint32_t{0x80000000u}), std::numeric_limits<int>::min());
    EXPECT_EQ(capture.Count(), 2u);
}
