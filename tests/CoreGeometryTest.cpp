/*
 * Checks the conversion of float rectangles to integer ones, which are stored as left, top, width
 * and height. ConvertRect rounds the four edges and takes the new size from their difference, so
 * the size is not rounded by itself. The cases cover the three rounding modes, an unknown mode,
 * and values that no int can hold.
 */
#include "moxcore/Geometry.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using moxcore::geom::ConvertRect;
using moxcore::geom::kRectRound_IN;
using moxcore::geom::kRectRound_NEAREST;
using moxcore::geom::kRectRound_OUT;
using moxcore::geom::RectRound;
using moxcore::geom::RectT;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
} // namespace

TEST(CoreGeometry, RectHoldsLeftTopWidthHeight) {
    constexpr RectT<int> r(10, 20, 30, 40);
    static_assert(r.Right() == 40 && r.Bottom() == 60, "edges from the size");
    EXPECT_EQ(ConvertRect<float>(r), RectT<float>(10.0f, 20.0f, 30.0f, 40.0f));
}

TEST(CoreGeometry, ConvertRectRoundsEdgesByMode) {
    // Edges: left -2.5, top -2.6, right 2.5, bottom 0.0.
    RectT<float> const r(-2.5f, -2.6f, 5.0f, 2.6f);
    // A width of 5 can thus change: edges -2.5 and 2.5 become -3 and 3 with OUT, giving 6, but -2
    // and 2 with IN, giving 4. NEAREST takes halves upward, giving -2 and 3.
    struct Case {
        RectRound mode;
        RectT<int> expected;
    } const cases[] = {
        {kRectRound_OUT, {-3, -3, 6, 3}},     // left/top down, right/bottom up
        {kRectRound_IN, {-2, -2, 4, 2}},      // left/top up, right/bottom down
        {kRectRound_NEAREST, {-2, -3, 5, 3}}, // -2.5 -> -2, -2.6 -> -3, 2.5 -> 3
    };
    moxtest::AssertCapture capture;
    for (auto const& c : cases) EXPECT_EQ(ConvertRect<int>(r, c.mode), c.expected) << c.mode;
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(CoreGeometry, ConvertRectNearestIsExactForLargeAndNearHalfValues) {
    // 0.49999997 is below one half, and 8388609 plus one half is no float: adding 0.5 in
    // float would round both up.
    EXPECT_EQ(ConvertRect<int>(RectT<float>(0.49999997f, 8388609.0f, 0.0f, 0.0f), kRectRound_NEAREST),
              RectT<int>(0, 8388609, 0, 0));
}

TEST(CoreGeometry, ConvertRectReportsUnknownModeAndRoundsOut) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(ConvertRect<int>(RectT<float>(0.5f, 0.5f, 1.0f, 1.0f), static_cast<RectRound>(7)),
              RectT<int>(0, 0, 2, 2));
    ASSERT_EQ(capture.Count(), 1u);
    auto const report = capture.Reports().front();
    EXPECT_EQ(report.condition, "rect_round == kRectRound_OUT");
    EXPECT_EQ(report.function, "moxcore::geom::ConvertRect");
}

TEST(CoreGeometry, ConvertRectSaturatesAndMapsNaNToZero) {
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // Edges beyond the int range saturate; the width is a 64-bit difference, saturated.
    EXPECT_EQ(ConvertRect<int>(RectT<float>(-3e9f, 0.0f, 6e9f, 1.0f), kRectRound_IN),
              RectT<int>(kIntMin, 0, kIntMax, 1));
    // The left edge saturates to the maximum and the right edge, -3e9, to the minimum, so the
    // width saturates to the minimum. The height is 0 minus the minimum, which is one more than an
    // int holds.
    EXPECT_EQ(ConvertRect<int>(RectT<float>(3e9f, -inf, -6e9f, inf), kRectRound_OUT),
              RectT<int>(kIntMax, kIntMin, kIntMin, kIntMax)); // bottom is inf - inf: NaN, so 0
    EXPECT_EQ(ConvertRect<int>(RectT<float>(nan, nan, nan, nan), kRectRound_IN), RectT<int>(0, 0, 0, 0));
    // The right edge lies beyond the int range and saturates to 2147483647, so the width shrinks
    // from 1000 to 127.
    EXPECT_EQ(ConvertRect<int>(RectT<float>(2147483520.0f, 0.0f, 1e3f, 0.0f), kRectRound_NEAREST),
              RectT<int>(2147483520, 0, kIntMax - 2147483520, 0));
}
