/*
 * Pins the behaviour of the ratio value type: construction, setting, conversion to double,
 * comparison and text. Terms are stored as given, while comparisons work with a tolerance, so most
 * checks read numerator and denominator separately. Refused or doubtful values are reported
 * through assertions, which a capture object records so that tests can check both that a report
 * came and that none did. Comparison and text output build on the conversion to double, whose
 * reports therefore show up in their tests as well.
 */
#include "moxmediatypes/PixelAspectRatio.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

using moxmediatypes::PixelAspectRatio;
using namespace moxmediatypes;

namespace {

// The file name expected in reports, without an extension.
constexpr char const* kSourceFile = "moxmediatypes/src/PixelAspectRatio";

// Equality has a tolerance, so terms are checked one by one.
void ExpectTerms(PixelAspectRatio const& inRatio, unsigned int inNumerator, unsigned int inDenominator) {
    EXPECT_EQ(inRatio.GetNumerator(), inNumerator);
    EXPECT_EQ(inRatio.GetDenominator(), inDenominator);
}

// Formats through the narrow stream operator; the wide one is checked separately in the text test.
std::string Narrow(PixelAspectRatio const& inRatio) {
    std::ostringstream s;
    s << inRatio;
    return s.str();
}

} // namespace

// The constructor is usable in constant expressions, so the named ratios can be
// constant-initialised.
static_assert(PixelAspectRatio().GetNumerator() == 1 && PixelAspectRatio().GetDenominator() == 1, "1/1");
// 768 and 702 share the factor 6, so a constructor that reduced would hold 117 here and fail to
// compile.
static_assert(PixelAspectRatio(768, 702).GetDenominator() == 702, "stored as given");

// Compares terms because equality would let wrong ones pass: 0/2 and 0/1 count as equal, and so
// would 768/720 and 1024/960.
TEST(PixelAspectRatio, ConstantsHoldTheirTermsUnreduced) {
    struct Case {
        PixelAspectRatio const* ratio;
        unsigned int numerator;
        unsigned int denominator;
    } const cases[] = {
        {&kPixelAspectRatio_Unknown, 0, 2},
        {&kPixelAspectRatio_Any, 0, 1},
        {&kPixelAspectRatio_Square, 1, 1},
        {&kPixelAspectRatio_DVNTSC, 10, 11},
        {&kPixelAspectRatio_DVNTSCWide, 40, 33},
        {&kPixelAspectRatio_DVPAL, 768, 702},
        {&kPixelAspectRatio_DVPALWide, 1024, 702},
        {&kPixelAspectRatio_DVNTSC_Incorrect, 648, 720},
        {&kPixelAspectRatio_DVNTSCWide_Incorrect, 864, 720},
        {&kPixelAspectRatio_DVPAL_Incorrect, 768, 720},
        {&kPixelAspectRatio_DVPAL_TooPrecise, 59, 54},
        {&kPixelAspectRatio_DVPALWide_Incorrect, 1024, 720},
        {&kPixelAspectRatio_Anamorphic, 2, 1},
        {&kPixelAspectRatio_HDAnamorphic1080, 1920, 1440},
        {&kPixelAspectRatio_DVCProHD, 3, 2},
    };
    for (auto const& c : cases) ExpectTerms(*c.ratio, c.numerator, c.denominator);
}

TEST(PixelAspectRatio, ConstructorKeepsZeroNumeratorsAndRefusesZeroDenominators) {
    moxtest::AssertCapture capture;
    ExpectTerms(PixelAspectRatio(), 1, 1);
    ExpectTerms(PixelAspectRatio(0, 0), 0, 0);
    ExpectTerms(PixelAspectRatio(0, 7), 0, 7);
    ExpectTerms(PixelAspectRatio(4294967295u, 4294967295u), 4294967295u, 4294967295u);
    EXPECT_EQ(capture.Count(), 0u);

    // Only a nonzero numerator over zero is refused. The object then becomes 1/1, which is a
    // usable ratio, and exactly one report is made.
    ExpectTerms(PixelAspectRatio(5, 0), 1, 1);
    // Stops the test if nothing was reported, since front() needs at least one element.
    ASSERT_EQ(capture.Count(), 1u);
    auto const report = capture.Reports().front();
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.function, "moxmediatypes::PixelAspectRatio::PixelAspectRatio");
    EXPECT_EQ(report.condition, "mDenominator > 0 || mNumerator == 0");
    EXPECT_EQ(report.message, "");
}

TEST(PixelAspectRatio, SetValueRefusesAZeroDenominator) {
    moxtest::AssertCapture capture;
    PixelAspectRatio ratio(10, 11);
    // Unlike the constructor, a refused SetValue keeps the former terms instead of falling back to
    // 1/1.
    ratio.SetValue(3, 0);
    ExpectTerms(ratio, 10, 11);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports().front().function, "moxmediatypes::PixelAspectRatio::SetValue");
    EXPECT_TRUE(capture.Contains("inDenominator > 0", ""));

    ratio.SetValue(0, 5);
    ExpectTerms(ratio, 0, 5);
    // Starting at 99 shows that GetValue really writes both variables.
    unsigned int n = 99, d = 99;
    ratio.GetValue(n, d);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(d, 5u);
    // Still the single report from the refused call: setting 0/5 is accepted silently.
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(PixelAspectRatio, ToDoubleAndItsReports) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(PixelAspectRatio(10, 11).ToDouble(), 0.9090909090909091);
    EXPECT_EQ(PixelAspectRatio(4294967295u, 1).ToDouble(), 4294967295.0);
    EXPECT_EQ(capture.Count(), 0u);

    // The result is the correct 0.0, yet a zero numerator is reported all the same. Callers that
    // expect unknown ratios have to test for them before converting.
    EXPECT_EQ(PixelAspectRatio(0, 1).ToDouble(), 0.0);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_TRUE(capture.Contains("mNumerator > 0", "Okay to ignore.  PAR could be unknown or any."));
    EXPECT_EQ(capture.Reports().front().function, "moxmediatypes::PixelAspectRatio::ToDouble");

    capture.Clear();
    // Instead of dividing by zero the conversion returns the largest finite double. Both terms are
    // reported, the numerator first.
    EXPECT_EQ(PixelAspectRatio(0, 0).ToDouble(), 1.7976931348623157e308);
    auto const reports = capture.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].condition, "mNumerator > 0");
    EXPECT_EQ(reports[1].condition, "mDenominator > 0");
    EXPECT_EQ(reports[1].message, "");
}

// Two ratios are equal when their values lie less than about 0.001 apart. 1000/1001 is 0.99900,
// which is 0.000999 from 1, so it is equal; 1002/1000 is 0.002 away and is not.
TEST(PixelAspectRatio, EqualityHasATolerance) {
    struct Case {
        PixelAspectRatio a;
        PixelAspectRatio b;
        bool equal;
    } const cases[] = {
        {{0, 1}, {0, 2}, true}, // every zero numerator equals every other
        {{0, 0}, {0, 1}, true},        {{0, 1}, {1, 1}, false},       {{768, 720}, {1024, 960}, true}, // both 1.0666...
        {{10, 11}, {9, 10}, false},    {{59, 54}, {768, 702}, false},                                  // 0.00143 apart
        {{1000, 1001}, {1, 1}, true}, // less than 0.001 apart
        {{1002, 1000}, {1, 1}, false}, {{1920, 1440}, {4, 3}, true},
    };
    moxtest::AssertCapture capture;
    for (auto const& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetNumerator() << "/" << c.a.GetDenominator();
        // The order of the operands must not matter, and != has to be the exact opposite of ==.
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE(kPixelAspectRatio_Unknown == kPixelAspectRatio_Any);
    EXPECT_EQ(capture.Count(), 0u); // equality never reaches ToDouble's reports
}

TEST(PixelAspectRatio, OrderingsAskEqualityFirst) {
    PixelAspectRatio const ntsc(10, 11), square(1, 1), a(768, 720), b(1024, 960);
    EXPECT_TRUE(ntsc < square);
    EXPECT_TRUE(ntsc <= square);
    EXPECT_FALSE(ntsc > square);
    EXPECT_FALSE(ntsc >= square);
    EXPECT_TRUE(square > ntsc);
    EXPECT_TRUE(square >= ntsc);

    // Equal within the tolerance: neither is smaller, both <= and >= hold.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
    // 1000/1001 is arithmetically smaller than 1, but equality is asked first and answers the
    // question.
    EXPECT_FALSE(PixelAspectRatio(1000, 1001) < square);

    // Not transitive: each neighbour is equal, the ends are not.
    PixelAspectRatio const low(10000, 10000), mid(10008, 10000), high(10016, 10000);
    EXPECT_TRUE(low == mid);
    EXPECT_TRUE(mid == high);
    EXPECT_FALSE(low == high);

    moxtest::AssertCapture capture;
    EXPECT_TRUE(kPixelAspectRatio_Any < square); // 0.0 < 1.0, reached through ToDouble
    EXPECT_TRUE(capture.Contains("mNumerator > 0"));
    capture.Clear();
    // Two zero numerators are settled by equality alone, so no conversion takes place and nothing
    // is reported.
    EXPECT_TRUE(kPixelAspectRatio_Any <= kPixelAspectRatio_Unknown);
    EXPECT_FALSE(kPixelAspectRatio_Any < kPixelAspectRatio_Unknown);
    EXPECT_EQ(capture.Count(), 0u);
}

// Ratios equal to 1/1, 3/2 or 2/1 within the tolerance are written with one decimal. The others
// are rounded to at most four, without trailing zeros: 1024/702 is 1.45869 and gives 1.4587, while
// 1504/1000 gives 1.504.
TEST(PixelAspectRatio, TextOutput) {
    struct Case {
        PixelAspectRatio ratio;
        char const* text;
    } const cases[] = {
        {kPixelAspectRatio_Square, "1.0"},
        {kPixelAspectRatio_Anamorphic, "2.0"},
        {kPixelAspectRatio_DVCProHD, "1.5"},
        {{1501, 1000}, "1.5"}, // equal to 3/2: one decimal
        {{1000, 1001}, "1.0"}, // equal to 1/1
        {kPixelAspectRatio_DVNTSC, "0.9091"},
        {kPixelAspectRatio_DVNTSCWide, "1.2121"},
        {kPixelAspectRatio_DVPALWide, "1.4587"},
        {kPixelAspectRatio_HDAnamorphic1080, "1.3333"},
        {{1504, 1000}, "1.504"}, // not equal to 3/2: up to four decimals
    };
    for (auto const& c : cases) {
        // The narrow stream, the display string and the wide stream must agree on the text.
        EXPECT_EQ(Narrow(c.ratio), c.text);
        EXPECT_EQ(moxcore::UTF8ToStd8String(c.ratio.GetDisplayString()), c.text);
        std::wostringstream wide;
        wide << c.ratio;
        EXPECT_EQ(moxcore::UTF16ToStd8String(moxcore::UTF16String(wide.str().c_str())), c.text);
    }
}

// Text is made from the double, so zero terms are reported here too. The largest double has 309
// digits before the decimal point, which is why the length needs a bound.
TEST(PixelAspectRatio, TextOfZeroTermsIsBounded) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(Narrow(kPixelAspectRatio_Any), "0.0");
    EXPECT_TRUE(capture.Contains("mNumerator > 0"));
    // 0/0 writes the largest double, cut to 31 characters.
    EXPECT_EQ(Narrow(PixelAspectRatio(0, 0)).size(), 31u);
}
