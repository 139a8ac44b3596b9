/*
 * Checks the native time range, a pair of tick counts in which either end may be unset, from
 * construction through ordering and intersection to the setters. Two ways of handling a bad pair
 * run through the tests: the constructor and CreateUsingDuration report it through the assert hook
 * and keep it, while the setters throw and leave the range as it was. StartAndEndAreValid is the
 * rule behind both, and its table at the end gives the exact limits. An AssertCapture has to exist
 * before the operation whose reports are counted, so it is declared ahead of the ranges under
 * test. The short helpers turn seconds and hours into ticks.
 */
#include "moxmediatypes/TimeRange.h"
#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace moxmediatypes;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// 100 hours in ticks: 360000 seconds times 254016000000. Ends exactly at plus or minus this value
// are still accepted.
constexpr std::int64_t kHundredHours = 91445760000000000;
// The report carries the source text of the condition, so this string has to match the
// constructor's expression with its parameter names.
constexpr char kConstructorCondition[] = "StartAndEndAreValid(inStart, inEnd)";

// Seconds as ticks (whole numbers of ticks for the values used here).
TickTime S(double inSeconds) { return TickTime(static_cast<std::int64_t>(inSeconds * 254016000000.0)); }
// One hour is 3600 * 254016000000 = 914457600000000 ticks.
TickTime Hours(std::int64_t inHours) { return TickTime(inHours * 914457600000000); }
// Goes through the checking constructor, so a backwards pair given here would add a report to a
// running capture.
TimeRange R(double inStart, double inEnd) { return TimeRange(S(inStart), S(inEnd)); }

void ExpectConstructorReport(moxcore::AssertReport const& inReport) {
    EXPECT_EQ(inReport.file, "moxmediatypes/src/TimeRange");
    EXPECT_EQ(inReport.function, "moxmediatypes::TimeRange::TimeRange");
    EXPECT_EQ(inReport.condition, kConstructorCondition);
    EXPECT_EQ(inReport.message, "");
}

} // namespace

// ---- Construction, validity, copies and moves -----------------------------------------

TEST(TimeRange, DefaultIsTheUnsetRange) {
    moxtest::AssertCapture capture;
    TimeRange const range;
    EXPECT_FALSE(range);
    EXPECT_FALSE(range.IsValid());
    EXPECT_EQ(range.GetStart(), kTime_Invalid);
    EXPECT_EQ(range.GetEnd(), kTime_Invalid);
    EXPECT_EQ(range.GetDuration(), kTime_Invalid);
    EXPECT_EQ(capture.Count(), 0u);
    // There is room for the two ends and nothing else, so validity and duration have to be worked
    // out from the ends whenever they are asked for.
    static_assert(sizeof(TimeRange) == 2 * sizeof(std::int64_t));
}

TEST(TimeRange, TwoTimesGiveTheRangeAndItsDuration) {
    moxtest::AssertCapture capture;
    TimeRange const range(S(1), S(2));
    EXPECT_TRUE(range);
    EXPECT_EQ(range.GetStart(), S(1));
    EXPECT_EQ(range.GetEnd(), S(2));
    EXPECT_EQ(range.GetDuration(), S(1));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRange, AnUnsetEndIsAcceptedButNotValid) {
    moxtest::AssertCapture capture;
    // An end that is unset passes the constructor's check without a report, yet it makes the whole
    // range false and its duration unset.
    TimeRange const openEnd(S(1), kTime_Invalid);
    EXPECT_FALSE(openEnd);
    EXPECT_EQ(openEnd.GetStart(), S(1));
    EXPECT_EQ(openEnd.GetEnd(), kTime_Invalid);
    EXPECT_EQ(openEnd.GetDuration(), kTime_Invalid);
    // The constructor with one argument leaves the end unset.
    EXPECT_EQ(TimeRange(S(1)), openEnd);

    TimeRange const openStart(kTime_Invalid, S(1));
    EXPECT_FALSE(openStart);
    EXPECT_EQ(openStart.GetStart(), kTime_Invalid);
    EXPECT_EQ(openStart.GetEnd(), S(1));
    EXPECT_EQ(openStart.GetDuration(), kTime_Invalid);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRange, BackwardsEndsAreReportedAndKept) {
    moxtest::AssertCapture capture;
    TimeRange const range(S(2), S(1));
    // Stops the test if there is no report, because the next line reads the first element.
    ASSERT_EQ(capture.Count(), 1u);
    ExpectConstructorReport(capture.Reports()[0]);
    // The conversion to bool asks whether the ends are set, not whether they are in order, so a
    // backwards range is true. Code that needs ordered ends has to call StartAndEndAreValid.
    EXPECT_TRUE(range);
    EXPECT_EQ(range.GetStart(), S(2));
    EXPECT_EQ(range.GetEnd(), S(1));
    EXPECT_EQ(range.GetDuration(), S(-1));
}

TEST(TimeRange, DurationOfEndsFarApartWraps) {
    moxtest::AssertCapture capture;
    TimeRange const range{TickTime(kMax), TickTime(kMin)};
    // Counted before the next range is made, because that one lies beyond the bounds and is
    // reported too.
    EXPECT_EQ(capture.Count(), 1u);
    EXPECT_EQ(range.GetDuration(), TickTime(1)); // kMin - kMax in two's complement
    // kMax - (kMin + 1) is 2^64 - 2, which wraps to -2 in 64 bits.
    EXPECT_EQ(TimeRange(TickTime(kMin + 1), TickTime(kMax)).GetDuration(), TickTime(-2));
}

TEST(TimeRange, CopiesAreEqual) {
    TimeRange const range = R(1, 2);
    TimeRange const copy(range);
    // Starts with two other ends, so the assignment has to replace both of them to pass.
    TimeRange assigned = R(5, 6);
    assigned = range;
    EXPECT_EQ(copy, range);
    EXPECT_EQ(assigned, range);
    EXPECT_TRUE(copy);
    EXPECT_TRUE(assigned);
}

TEST(TimeRange, MovedFromRangeIsUnset) {
    TimeRange source = R(1, 2);
    TimeRange const moved(std::move(source));
    EXPECT_EQ(moved, R(1, 2));
    EXPECT_TRUE(moved);
    // The move resets its source to the unset range, so a range that was moved away cannot be
    // taken for a set one.
    EXPECT_FALSE(source); // NOLINT(bugprone-use-after-move): a moved-from range is the unset range
    EXPECT_NE(source, moved);
    EXPECT_EQ(source, TimeRange());

    TimeRange other = R(1, 2);
    TimeRange target = R(2, 4);
    target = std::move(other);
    EXPECT_EQ(target, R(1, 2));
    EXPECT_TRUE(target);
    EXPECT_FALSE(other); // NOLINT(bugprone-use-after-move)
    EXPECT_NE(other, target);

    TimeRange& alias = target;
    // A self-move. Since a move resets its source, an assignment that did not allow for this would
    // leave the target unset.
    target = std::move(alias);
    EXPECT_EQ(target, R(1, 2));
}

TEST(TimeRange, EqualityLooksAtBothEnds) {
    EXPECT_TRUE(R(1, 2) == R(1, 2));
    EXPECT_FALSE(R(1, 2) != R(1, 2));
    // This pair differs in the end and the next one in the start, so a comparison that ignored one
    // of them would fail.
    EXPECT_TRUE(R(1, 2) != R(1, 3));
    EXPECT_TRUE(R(0, 2) != R(1, 2));
    EXPECT_EQ(TimeRange(), TimeRange(kTime_Invalid, kTime_Invalid));
}

// ---- CreateUsingDuration --------------------------------------------------------------

TEST(TimeRange, CreateUsingDurationAddsTheDuration) {
    moxtest::AssertCapture capture;
    TimeRange const range = TimeRange::CreateUsingDuration(S(1), S(2));
    EXPECT_EQ(range, R(1, 3));
    EXPECT_TRUE(range);
    EXPECT_EQ(range.GetDuration(), S(2));

    // 99 + 2 = 101 hours is cut to the limit of 100 hours. The clamped end is valid, so nothing is
    // reported.
    EXPECT_EQ(TimeRange::CreateUsingDuration(Hours(99), Hours(2)), TimeRange(Hours(99), TickTime(kHundredHours)));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeRange, CreateUsingDurationReportsTwiceForABackwardsEnd) {
    moxtest::AssertCapture capture;
    TimeRange const range = TimeRange::CreateUsingDuration(S(1), S(-2));
    // The end is 1 s - 2 s = -1 s, which lies before the start. The clamp limits the end from
    // above and does not repair the order.
    EXPECT_EQ(range.GetStart(), S(1));
    EXPECT_EQ(range.GetEnd(), S(-1));
    auto const reports = capture.Reports();
    // The function checks the pair itself and then hands it to the constructor, which checks it
    // again. The order of the two reports follows from that.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].file, "moxmediatypes/src/TimeRange");
    EXPECT_EQ(reports[0].function, "moxmediatypes::TimeRange::CreateUsingDuration");
    EXPECT_EQ(reports[0].condition, "StartAndEndAreValid(inStart, end)");
    EXPECT_EQ(reports[0].message, "");
    ExpectConstructorReport(reports[1]);
}

TEST(TimeRange, CreateUsingDurationSaturatesBeforeItClamps) {
    moxtest::AssertCapture capture;
    // A sum past the 64-bit range ends at +100 hours instead of wrapping below the start.
    EXPECT_EQ(TimeRange::CreateUsingDuration(S(1), TickTime(kMax)), TimeRange(S(1), TickTime(kHundredHours)));
    // With the start already at the limit the end saturates to the same value, which gives an
    // empty range and not a backwards one.
    EXPECT_EQ(TimeRange::CreateUsingDuration(TickTime(kHundredHours), TickTime(kMax)).GetEnd(),
              TickTime(kHundredHours));
    EXPECT_EQ(capture.Count(), 0u);

    // Past the bottom it stays at the smallest count (no lower limit) and is reported,
    // instead of wrapping up to a large end that the clamp would accept.
    TimeRange const low = TimeRange::CreateUsingDuration(S(-1), TickTime(kMin));
    EXPECT_EQ(low.GetStart(), S(-1));
    EXPECT_EQ(low.GetEnd(), TickTime(kMin));
    // Two reports again, one from the function and one from the constructor.
    EXPECT_EQ(capture.Count(), 2u);
}

TEST(TimeRange, CreateUsingDurationTreatsAnUnsetStartAsATickCount) {
    moxtest::AssertCapture capture;
    TimeRange const range = TimeRange::CreateUsingDuration(kTime_Invalid, S(10));
    EXPECT_EQ(range.GetStart(), kTime_Invalid);
    // The unset value takes part in the sum as the number it is: -400000 s + 10 s = -399990 s. The
    // result is no longer the unset value, so it is checked against the bounds and fails.
    EXPECT_EQ(range.GetEnd(), kTime_Invalid + S(10));
    EXPECT_EQ(capture.Count(), 2u); // the end lies below the bounds
}

// A report that cannot be made (its text fails to allocate) is dropped: the operations
// that report are noexcept and must go on instead of terminating.
TEST(TimeRange, AReportThatFailsDoesNotEscape) {
    // Stands in for a report that runs out of memory. If the exception left a noexcept operation,
    // the program would terminate and the test could not go on.
    moxcore::AssertHook const previous =
        moxcore::SetAssertHook([](moxcore::AssertReport const&) -> bool { throw std::bad_alloc(); });
    TimeRange const backwards(S(2), S(1));
    TimeRange const created = TimeRange::CreateUsingDuration(S(1), S(-2));
    // The result takes the later start and the earlier end. That start is far below the bounds, so
    // making the result reports as well, and so brings the throwing hook into play.
    TimeRange const below = TimeRange(TickTime(kMin + 1), S(1)).Intersection(TimeRange(TickTime(kMin + 2), S(2)));
    // The previous hook goes back before the checks, so the throwing one does not stay in place
    // for later tests.
    moxcore::SetAssertHook(previous);
    EXPECT_EQ(backwards.GetStart(), S(2));
    EXPECT_EQ(backwards.GetEnd(), S(1));
    EXPECT_EQ(created.GetEnd(), S(-1));
    EXPECT_EQ(below.GetStart(), TickTime(kMin + 2));
    EXPECT_EQ(below.GetEnd(), S(1));
}

// ---- Order, containment, intersection -------------------------------------------------

TEST(TimeRange, OrderByStartThenEndWithUnsetRangesLast) {
    EXPECT_TRUE(R(1, 2) < R(2, 3));
    // With equal starts the end decides.
    EXPECT_TRUE(R(1, 2) < R(1, 3));
    EXPECT_FALSE(R(2, 3) < R(1, 3));
    EXPECT_FALSE(R(1, 3) < R(1, 2));
    EXPECT_FALSE(R(1, 2) < R(1, 2));

    // The three ways a range can be unset: both ends, the end alone and the start alone.
    std::vector<TimeRange> const unset = {TimeRange(), TimeRange(S(1)), TimeRange(kTime_Invalid, S(1))};
    for (TimeRange const& u : unset) {
        EXPECT_TRUE(R(1, 2) < u);
        EXPECT_TRUE(R(-3, 90) < u);
        // Unset ranges are equivalent to one another in the order, though they are not equal under
        // ==. This keeps the order usable for sorting, but a sorted container keyed on it would
        // treat all three as the same key.
        for (TimeRange const& other : unset) EXPECT_FALSE(u < other);
        EXPECT_FALSE(u < R(1, 2));
    }
}

TEST(TimeRange, ContainsIsHalfOpen) {
    TimeRange const range = R(2, 4);
    EXPECT_TRUE(range.Contains(S(2)));
    EXPECT_TRUE(range.Contains(S(3)));
    // The last tick before the end still belongs to the range; the end itself, tested below, does
    // not.
    EXPECT_TRUE(range.Contains(S(4) - TickTime(1)));
    EXPECT_FALSE(range.Contains(S(1)));
    EXPECT_FALSE(range.Contains(S(4)));
    EXPECT_FALSE(range.Contains(S(5)));
    EXPECT_FALSE(range.Contains(kTime_Invalid));
    // kTime_Invalid lies inside these ends numerically, but is never contained.
    EXPECT_FALSE(TimeRange(TickTime(kMin), TickTime(kMax)).Contains(kTime_Invalid));
    // A range with one unset end contains nothing, even on the side where its set end would allow
    // it.
    EXPECT_FALSE(TimeRange(S(1)).Contains(S(2)));
    EXPECT_FALSE(TimeRange(kTime_Invalid, S(5)).Contains(S(2)));
    // In an empty range the start is also the excluded end, so not even that time is contained.
    EXPECT_FALSE(R(3, 3).Contains(S(3)));
}

TEST(TimeRange, IntersectionTable) {
    struct Case {
        TimeRange other;
        TimeRange expected;
    };
    TimeRange const base = R(2, 4);
    // The intersection runs from the later start to the earlier end: [2, 4] with [3, 5] gives [3,
    // 4]. Ranges that merely touch give the unset range and not an empty one, whereas the empty
    // range [3, 3] strictly inside the base is kept. An unset end on either side makes the result
    // unset.
    std::vector<Case> const cases = {
        {TimeRange(), TimeRange()}, {TimeRange(S(3)), TimeRange()},
        {R(1, 2), TimeRange()}, // touching
        {R(4, 5), TimeRange()}, // touching
        {R(1, 3), R(2, 3)},         {R(3, 5), R(3, 4)},
        {R(2.5, 3), R(2.5, 3)},     {R(2, 4), R(2, 4)},
        {R(1, 5), R(2, 4)},         {R(5, 6), TimeRange()},
        {R(0, 1), TimeRange()},     {R(3, 3), R(3, 3)},
        {R(2, 2), TimeRange()}, // empty range at an end touches
        {R(4, 4), TimeRange()},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(base.Intersection(c.other), c.expected)
            << c.other.GetStart().GetSeconds() << ".." << c.other.GetEnd().GetSeconds();
        // The operation must not depend on which range is asked, so the table is run in both
        // directions.
        EXPECT_EQ(c.other.Intersection(base), c.expected)
            << c.other.GetStart().GetSeconds() << ".." << c.other.GetEnd().GetSeconds();
    }
    EXPECT_FALSE(base.Intersection(TimeRange()));
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- Setters --------------------------------------------------------------------------

TEST(TimeRange, SettersMoveTheEnds) {
    TimeRange range = R(-1, 2);
    // The start stays at -1 s: negative times are allowed as long as they keep within the bounds.
    range.SetRange(S(-1), S(2.5));
    EXPECT_EQ(range, R(-1, 2.5));

    range = R(-1, 2);
    range.SetStartTime(S(1));
    EXPECT_EQ(range, R(1, 2));

    range = R(-1, 2);
    range.SetEndTime(S(2.5));
    EXPECT_EQ(range, R(-1, 2.5));

    range = R(1, 2);
    // Unsetting an end passes the check, so a range can be cleared one end at a time without an
    // exception.
    range.SetEndTime(kTime_Invalid);
    EXPECT_EQ(range.GetStart(), S(1));
    EXPECT_EQ(range.GetEnd(), kTime_Invalid);
    range.SetStartTime(kTime_Invalid);
    EXPECT_EQ(range, TimeRange());
}

TEST(TimeRange, SettersThrowWithDebugDataAndKeepTheRange) {
    struct Case {
        char const* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(TimeRange&);
    };
    std::vector<Case> const cases = {
        {"SetStartTime past the end", [](TimeRange& r) { r.SetStartTime(S(3)); }},
        {"SetEndTime before the start", [](TimeRange& r) { r.SetEndTime(S(0.5)); }},
        {"SetRange backwards", [](TimeRange& r) { r.SetRange(S(5), S(4)); }},
        {"SetRange beyond the bounds", [](TimeRange& r) { r.SetRange(S(1), TickTime(kHundredHours + 1)); }},
        {"SetRange below the bounds", [](TimeRange& r) { r.SetRange(TickTime(-kHundredHours - 1), S(1)); }},
    };
    // Holds the source line from the previous case; it is empty before the first one.
    std::string line;
    for (Case const& c : cases) {
        TimeRange range = R(1, 2);
        try {
            c.set(range);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (moxcore::mox_exception const& e) {
            EXPECT_EQ(e.GetCode(), static_cast<std::int32_t>(0xF865001Eu)) << c.name;
            // The same code as a signed number: 0xF865001E - 2^32 = -127598562.
            EXPECT_EQ(e.GetCode(), -127598562) << c.name;
            EXPECT_STREQ(e.what(), "The TimeRange is set to invalid start and/or end time values.") << c.name;
            moxcore::Dictionary const& data = e.GetAdditionalData();
            EXPECT_EQ(data.size(), 4u) << c.name;
            EXPECT_EQ(data.at(moxcore::kDebugSourceFile).str(), "moxmediatypes/src/TimeRange") << c.name;
            // The function recorded is SetRange even for the two single-end setters, because they
            // pass their new end and the kept one on to it.
            EXPECT_EQ(data.at(moxcore::kDebugSourceFunction).str(), "moxmediatypes::TimeRange::SetRange") << c.name;
            EXPECT_EQ(data.at(moxcore::kDebugExpression).str(), "!StartAndEndAreValid(inStartTime, inEndTime)")
                << c.name;
            std::string const thisLine = data.at(moxcore::kDebugSourceLine).str();
            // The line number itself is not fixed by the test, so that edits to the source don't
            // break it.
            EXPECT_GT(std::stoull(thisLine), 0u) << c.name;
            // All setters throw from the one statement.
            if (!line.empty()) {
                EXPECT_EQ(thisLine, line) << c.name;
            }
            line = thisLine;
        }
        // The check comes before the assignment, so after the exception the range still holds both
        // of its old ends.
        EXPECT_EQ(range, R(1, 2)) << c.name;
    }
}

TEST(TimeRange, SetRangeExceptionIsARuntimeError) {
    TimeRange range = R(1, 2);
    // Callers may catch the exception by either standard base class, without knowing the library's
    // own type.
    EXPECT_THROW(range.SetStartTime(S(3)), std::runtime_error);
    EXPECT_THROW(range.SetStartTime(S(3)), std::exception);
    EXPECT_EQ(range, R(1, 2));
}

// ---- StartAndEndAreValid --------------------------------------------------------------

TEST(TimeRange, StartAndEndAreValidTable) {
    // The check can run at compile time.
    static_assert(TimeRange::StartAndEndAreValid(kTime_Invalid, kTime_Invalid));
    struct Case {
        TickTime start;
        TickTime end;
        bool expected;
    };
    // The bounds are inclusive: exactly plus or minus 100 hours passes and one tick more fails.
    // The value for an unset time is itself below the lower bound, so it has to be let through
    // before the bounds are compared. It excuses just its own end: the other one is still held to
    // the bounds, as the last two rows show. 380000 seconds are about 105.6 hours.
    std::vector<Case> const cases = {
        {S(-380000), S(0.2), false}, // start below the bounds
        {S(10), S(380000), false},   // end above the bounds
        {S(27.8), S(27.79), false},  // end before the start
        {kTime_Invalid, kTime_Invalid, true},
        {S(0.5), S(2.7), true},
        {TickTime(-kHundredHours), TickTime(kHundredHours), true},
        {TickTime(-kHundredHours - 1), S(1), false},
        {S(1), TickTime(kHundredHours + 1), false},
        {S(1), S(1), true},          // empty
        {kTime_Invalid, S(1), true}, // an unset start never makes a set end fail
        {S(1), kTime_Invalid, true},
        {kTime_Invalid, TickTime(kHundredHours + 1), false},
        {TickTime(kMin), kTime_Invalid, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(TimeRange::StartAndEndAreValid(c.start, c.end), c.expected)
            << c.start.GetTicks() << ", " << c.end.GetTicks();
    }
}
