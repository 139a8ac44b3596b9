/*
 * Checks the inversion of a list of ranges, which gives the gaps between neighbours and, with a
 * total range, the parts before the first and after the last. The list is taken in the order
 * given; it is not sorted or merged, so overlapping or unordered input produces backwards gaps,
 * which the range constructor reports and keeps. One table covers the regular cases by comparing
 * texts in seconds, and the tests after it cover the reports and the allocation of the result.
 */
#include "moxmediatypes/TimeRangeUtils.h"
#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace moxmediatypes;

namespace {

// Takes whole seconds, so the conversion to ticks is exact.
TickTime S(std::int64_t inSeconds) { return TickTime(inSeconds * 254016000000); }
TimeRange R(std::int64_t inStart, std::int64_t inEnd) { return TimeRange(S(inStart), S(inEnd)); }

// Comparing texts instead of vectors makes a failure show the ranges in seconds.
std::string Text(TimeRangeVector const& inRanges) {
    std::ostringstream out;
    out << "{";
    for (TimeRange const& r : inRanges) {
        out << " [" << r.GetStart().GetSeconds() << ", " << r.GetEnd().GetSeconds() << "]";
    }
    out << " }";
    return out.str();
}

} // namespace

TEST(InvertTimeRangeVector, GapsAndOuterParts) {
    struct Case {
        char const* name;
        TimeRangeVector ranges;
        // Without a value the overload that takes no total range is called, and then no outer
        // parts can appear.
        std::optional<TimeRange> total;
        TimeRangeVector expected;
    };
    // For [1, 2] and [3, 5] in a total of [0, 10] the result is [0, 1] before the first, [2, 3]
    // between them and [5, 10] after the last. An outer part is left out when the total does not
    // reach past the list on that side, but touching neighbours still give their empty gap [2, 2].
    std::vector<Case> const cases = {
        {"empty", {}, std::nullopt, {}},
        {"three ranges", {R(1, 2), R(3, 5), R(8, 9)}, std::nullopt, {R(2, 3), R(5, 8)}},
        {"empty with a total range", {}, R(0, 10), {R(0, 10)}},
        {"empty with the unset range", {}, TimeRange(), {}},
        {"empty with an open total range", {}, TimeRange(S(0)), {}},
        {"leading, inner and trailing", {R(1, 2), R(3, 5)}, R(0, 10), {R(0, 1), R(2, 3), R(5, 10)}},
        {"total starts with the first", {R(1, 2), R(3, 5)}, R(1, 10), {R(2, 3), R(5, 10)}},
        {"total ends with the last", {R(1, 2), R(3, 5)}, R(0, 5), {R(0, 1), R(2, 3)}},
        {"three ranges in a total", {R(1, 2), R(3, 5), R(8, 9)}, R(0, 10), {R(0, 1), R(2, 3), R(5, 8), R(9, 10)}},
        {"single", {R(1, 2)}, std::nullopt, {}},
        {"single equal to the total", {R(1, 2)}, R(1, 2), {}},
        {"single inside the total", {R(1, 2)}, R(0, 3), {R(0, 1), R(2, 3)}},
        {"touching neighbours", {R(1, 2), R(2, 3)}, std::nullopt, {R(2, 2)}},
        // The total range clips nothing.
        {"total before the ranges", {R(2, 3), R(4, 5)}, R(0, 1), {R(0, 2), R(3, 4)}},
        {"total after the ranges", {R(1, 2), R(3, 5)}, R(6, 10), {R(2, 3), R(5, 10)}},
        {"total inside the ranges", {R(0, 2), R(3, 9)}, R(1, 8), {R(2, 3)}},
        // A total range with an unset start is compared as a tick count: it starts before
        // every set time. An unset end never adds a trailing gap.
        {"total with an unset start",
         {R(1, 2)},
         TimeRange(kTime_Invalid, S(10)),
         {TimeRange(kTime_Invalid, S(1)), R(2, 10)}},
        {"total with an unset end", {R(1, 2)}, TimeRange(S(0)), {R(0, 1)}},
    };
    // Starts after the table is built, so the count covers the inversions alone.
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        TimeRangeVector const before = c.ranges;
        TimeRangeVector const result =
            c.total ? InvertTimeRangeVector(c.ranges, *c.total) : InvertTimeRangeVector(c.ranges);
        EXPECT_EQ(Text(result), Text(c.expected)) << c.name;
        EXPECT_EQ(c.ranges, before) << c.name;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(InvertTimeRangeVector, OverlappingNeighboursGiveABackwardsGapWithAReport) {
    moxtest::AssertCapture capture;
    // The gap runs from the end of the first range, 3, to the start of the second, 2.
    TimeRangeVector const result = InvertTimeRangeVector(TimeRangeVector{R(1, 3), R(2, 4)});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].GetStart(), S(3));
    EXPECT_EQ(result[0].GetEnd(), S(2));
    auto const reports = capture.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, "moxmediatypes/src/TimeRange");
    EXPECT_EQ(reports[0].function, "moxmediatypes::TimeRange::TimeRange");
    EXPECT_EQ(reports[0].condition, "StartAndEndAreValid(inStart, inEnd)");
}

TEST(InvertTimeRangeVector, OutOfOrderListReportsItsTotalRangeAndItsGap) {
    moxtest::AssertCapture capture;
    // The list's own total range [5, 2] runs backwards, and so does the gap [6, 1].
    TimeRangeVector const result = InvertTimeRangeVector(TimeRangeVector{R(5, 6), R(1, 2)});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].GetStart(), S(6));
    EXPECT_EQ(result[0].GetEnd(), S(1));
    // One report for the total range and one for the gap; no outer part is added.
    EXPECT_EQ(capture.Count(), 2u);
}

TEST(InvertTimeRangeVector, ResultIsAllocatedOnceForTheMostItCanHold) {
    TimeRangeVector ranges;
    // Gives [1, 2], [3, 4] and so on up to [199, 200], with a gap of one second between
    // neighbours.
    for (std::int64_t i = 0; i < 100; ++i) ranges.push_back(R(2 * i + 1, 2 * i + 2));
    TimeRangeVector const result = InvertTimeRangeVector(ranges, R(0, 1000));
    // 99 inner gaps, one leading and one trailing part make 101 for 100 ranges, the most that a
    // list of this length can give.
    EXPECT_EQ(result.size(), ranges.size() + 1);
    // An exact capacity shows that the space was reserved at once; growth by appending would
    // normally leave a larger one.
    EXPECT_EQ(result.capacity(), ranges.size() + 1);
    EXPECT_EQ(result.front(), R(0, 1));
    // With the leading part at index 0, index 50 is the gap between [99, 100] and [101, 102].
    EXPECT_EQ(result[50], R(100, 101));
    EXPECT_EQ(result.back(), R(200, 1000));
}
