/*
 * Pins the functions that use a pixel aspect ratio to fit, convert or correct picture sizes.
 * Widths are converted between stored pixels and square pixels, a video is fitted into a target,
 * and a ratio is recalculated after scaling, snapped to a named one, freed of legacy values or
 * reduced. Ratios with a zero term count as unusable for fitting and conversion, which then hand
 * back a plain result without a report. Results outside the range of int saturate. Many expected
 * numbers contain a half that is added to a size, so they can differ slightly from the plain
 * quotient.
 */
#include "moxmediatypes/PixelAspectRatioUtils.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace moxmediatypes;
using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

constexpr char const* kSourceFile = "moxmediatypes/src/PixelAspectRatioUtils";
// The bounds at which converted widths are expected to stop.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Equality of ratios has a tolerance, so results are checked term by term.
void ExpectTerms(PixelAspectRatio const& inRatio, unsigned int inNumerator, unsigned int inDenominator) {
    EXPECT_EQ(inRatio.GetNumerator(), inNumerator);
    EXPECT_EQ(inRatio.GetDenominator(), inDenominator);
}

// Compares field by field with the few-ulp tolerance of EXPECT_FLOAT_EQ, because the expected
// decimals are rounded.
void ExpectFloatRect(RectT<float> const& inActual, RectT<float> const& inExpected) {
    EXPECT_FLOAT_EQ(inActual.left, inExpected.left);
    EXPECT_FLOAT_EQ(inActual.top, inExpected.top);
    EXPECT_FLOAT_EQ(inActual.width, inExpected.width);
    EXPECT_FLOAT_EQ(inActual.height, inExpected.height);
}

RectT<int> const kHD(0, 0, 1920, 1080);

} // namespace

// ---- AdaptVideoRectToPAR ---------------------------------------------------------------

TEST(PixelAspectRatioUtils, AdaptVideoRectOfStandardFormats) {
    // A worked case, 720x480 at 10/11 into 1920x1080: the square width is 720 * 10/11 + 0.5 =
    // 655.05, and 655.05 / 480 * 1080 + 0.5 = 1474.35. This becomes 1474, and the left edge is
    // (1920 - 1474) / 2 = 223. A fitted side comes out even: in the wide NTSC case the height
    // 1055.9 becomes 1054, centred at 13.
    struct Case {
        PixelAspectRatio ratio;
        RectT<int> video;
        RectT<int> target;
        RectT<int> expected;
    } const cases[] = {
        // NTSC DV and its widescreen form.
        {kPixelAspectRatio_DVNTSC, {0, 0, 720, 480}, kHD, {223, 0, 1474, 1080}},
        {kPixelAspectRatio_DVNTSC, {0, 0, 720, 480}, {0, 0, 1280, 720}, {149, 0, 982, 720}},
        {kPixelAspectRatio_DVNTSC, {0, 0, 720, 480}, {100, 50, 1920, 1080}, {323, 50, 1474, 1080}},
        {kPixelAspectRatio_DVNTSCWide, {0, 0, 720, 480}, kHD, {0, 13, 1920, 1054}},
        {kPixelAspectRatio_DVNTSCWide, {0, 0, 720, 480}, {0, 0, 1280, 720}, {0, 8, 1280, 704}},
        // PAL DV and its widescreen form.
        {kPixelAspectRatio_DVPAL, {0, 0, 720, 576}, kHD, {221, 0, 1478, 1080}},
        {kPixelAspectRatio_DVPAL, {0, 0, 720, 576}, {0, 0, 1280, 720}, {148, 0, 984, 720}},
        {kPixelAspectRatio_DVPALWide, {0, 0, 720, 576}, kHD, {0, 14, 1920, 1052}},
        {kPixelAspectRatio_DVPALWide, {0, 0, 720, 576}, {0, 0, 1280, 720}, {0, 9, 1280, 702}},
        // Anamorphic HD fills a square-pixel HD target, like square-pixel HD itself.
        {kPixelAspectRatio_HDAnamorphic1080, {0, 0, 1440, 1080}, kHD, kHD},
        {kPixelAspectRatio_HDAnamorphic1080, {0, 0, 1440, 1080}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        {kPixelAspectRatio_Square, {0, 0, 1920, 1080}, kHD, kHD},
        // The video's own corner is not used.
        {kPixelAspectRatio_Square, {500, 500, 100, 100}, {100, 50, 1920, 1080}, {518, 50, 1084, 1080}},
        // The legacy NTSC value gives a narrower picture.
        {kPixelAspectRatio_DVNTSC_Incorrect, {0, 0, 720, 480}, kHD, {231, 0, 1458, 1080}},
    };
    for (auto const& c : cases) {
        // The result keeps the target's position: the case with a target at 100,50 is the first
        // case moved by that offset.
        RectT<int> const r = AdaptVideoRectToPAR(c.ratio, c.video, c.target);
        EXPECT_EQ(r, c.expected) << c.ratio.GetNumerator() << "/" << c.ratio.GetDenominator() << " " << c.video.width
                                 << "x" << c.video.height << " -> " << r.left << "," << r.top << "," << r.width << ","
                                 << r.height;
    }
}

// Shows the values before they are cut to whole numbers. For square HD the shape is 1920.5 / 1080,
// so the height is 1920 / 1.77824 + 0.5 = 1080.2189. Centring the larger size puts the corner
// slightly outside the target, at negative coordinates.
TEST(PixelAspectRatioUtils, AdaptVideoRectFloatForm) {
    RectT<float> const target(0.0f, 0.0f, 1920.0f, 1080.0f);
    // Only the halves added to the size make it larger than the target.
    ExpectFloatRect(AdaptVideoRectToPAR(kPixelAspectRatio_Square, RectT<float>(0, 0, 1920, 1080), target),
                    RectT<float>(-0.25f, -0.10943604f, 1920.5f, 1080.2189f));
    // The height fills the target, 1080 + 0.5, and the left edge is (1920 - 1474.3523) / 2 =
    // 222.82385.
    ExpectFloatRect(AdaptVideoRectToPAR(kPixelAspectRatio_DVNTSC, RectT<float>(0, 0, 720, 480), target),
                    RectT<float>(222.82385f, -0.25f, 1474.3523f, 1080.5f));
}

TEST(PixelAspectRatioUtils, AdaptVideoRectLimitsAndEmptyVideo) {
    moxtest::AssertCapture capture;
    // A video of width 0 with an unusable ratio gives the target itself.
    EXPECT_EQ(AdaptVideoRectToPAR(kPixelAspectRatio_Any, RectT<int>(0, 0, 0, 480), RectT<int>(100, 50, 1920, 1080)),
              RectT<int>(100, 50, 1920, 1080));
    // The same holds for a video of height 0 with the ratio 0/0: the target is returned, and
    // nothing is divided by zero.
    EXPECT_EQ(AdaptVideoRectToPAR(PixelAspectRatio(0, 0), RectT<int>(0, 0, 720, 0), kHD), kHD);
    // The size is at least 1 x 2, centred on the target.
    ExpectFloatRect(
        AdaptVideoRectToPAR(kPixelAspectRatio_Square, RectT<float>(0, 0, 100, 100), RectT<float>(0, 0, 1, 1)),
        RectT<float>(-0.25f, -0.5f, 1.5f, 2.0f));
    // For the same input the whole-number form gives the target itself, not the 1.5 x 2 of the
    // float form.
    EXPECT_EQ(AdaptVideoRectToPAR(kPixelAspectRatio_Square, RectT<int>(0, 0, 100, 100), RectT<int>(0, 0, 1, 1)),
              RectT<int>(0, 0, 1, 1));
    EXPECT_EQ(capture.Count(), 0u); // unusable ratios never reach ToDouble
}

// ---- Widths ------------------------------------------------------------------------------

TEST(PixelAspectRatioUtils, DimensionConversions) {
    moxtest::AssertCapture capture;
    // Only the width changes: 720 * 10/11 is 654.5, and the added half makes it 655. Converting
    // back does not restore 720, as the next check shows, so repeated conversions can drift.
    EXPECT_EQ(AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(720, 480), kPixelAspectRatio_DVNTSC),
              PointT<int>(655, 480));
    // 655 / (10/11) is 720.5; the half added makes 721.
    EXPECT_EQ(AdjustSquarePixelDimensionToPixelAspectDimension(PointT<int>(655, 480), kPixelAspectRatio_DVNTSC),
              PointT<int>(721, 480));
    EXPECT_EQ(
        AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(1440, 1080), kPixelAspectRatio_HDAnamorphic1080),
        PointT<int>(1920, 1080));
    EXPECT_EQ(
        AdjustSquarePixelDimensionToPixelAspectDimension(PointT<int>(1920, 1080), kPixelAspectRatio_HDAnamorphic1080),
        PointT<int>(1440, 1080));
    // Each of these has a zero numerator or denominator. Multiplying would give a width of 0 and
    // dividing would have no valid result, so the size is returned unchanged in both directions.
    for (PixelAspectRatio const& unusable :
         {kPixelAspectRatio_Any, kPixelAspectRatio_Unknown, PixelAspectRatio(0, 0)}) {
        EXPECT_EQ(AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(720, 480), unusable),
                  PointT<int>(720, 480));
        EXPECT_EQ(AdjustSquarePixelDimensionToPixelAspectDimension(PointT<int>(720, 480), unusable),
                  PointT<int>(720, 480));
    }
    // Converting any of the unusable ratios to double would have been reported, so a count of 0
    // shows that they are sorted out beforehand.
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PixelAspectRatioUtils, WidthsSaturateAtTheIntRange) {
    // The most extreme ratios the unsigned terms allow. Multiplying by the first and dividing by
    // the second both scale a width by 4294967295.
    PixelAspectRatio const wide(4294967295u, 1), narrow(1, 4294967295u);
    EXPECT_EQ(
        AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(2000000000, 1), kPixelAspectRatio_Anamorphic).x,
        kIntMax);
    EXPECT_EQ(
        AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(-2000000000, 1), kPixelAspectRatio_Anamorphic).x,
        kIntMin);
    // The product is 12884901885, far above the largest int. Converting such a double to int
    // without a limit is undefined behaviour, so it has to be bounded first.
    EXPECT_EQ(AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int>(3, 1), wide).x, kIntMax);
    EXPECT_EQ(AdjustSquarePixelDimensionToPixelAspectDimension(PointT<int>(3, 1), narrow).x, kIntMax);
    EXPECT_EQ(AdjustSquarePixelRectToPixelAspectRect(RectT<int>(0, 0, 2, 1), narrow).width, kIntMax);
    // A negative width saturates at the lower bound and keeps its sign.
    EXPECT_EQ(AdjustSquarePixelRectToPixelAspectRect(RectT<int>(0, 0, -2, 1), narrow).width, kIntMin);
    EXPECT_EQ(AdjustPixelAspectRectToSquarePixelRect(RectT<int>(0, 0, 3, 1), wide), RectT<int>(0, 0, kIntMax, 1));
    // Edges -2e9 and 2e9: the width, 4e9, is taken as a 64-bit difference and saturated.
    EXPECT_EQ(
        AdjustPixelAspectRectToSquarePixelRect(RectT<int>(-2000000000, 0, 1000000000, 1), kPixelAspectRatio_Anamorphic)
            .width,
        2000000000);
    // The width doubles to 4000000000 here and stops at the largest int, while the 1000000000
    // above doubled to a value that still fits. The left edge is not scaled in either case.
    EXPECT_EQ(
        AdjustPixelAspectRectToSquarePixelRect(RectT<int>(-2000000000, 0, 2000000000, 1), kPixelAspectRatio_Anamorphic),
        RectT<int>(-2000000000, 0, kIntMax, 1));
}

TEST(PixelAspectRatioUtils, RectConversions) {
    RectT<int> const ntsc(10, 20, 720, 480);
    // The corner stays at 10,20 and the height at 480; the ratio acts on the width alone.
    EXPECT_EQ(AdjustPixelAspectRectToSquarePixelRect(ntsc, kPixelAspectRatio_DVNTSC), RectT<int>(10, 20, 655, 480));
    ExpectFloatRect(AdjustPixelAspectRectToSquarePixelRect(RectT<float>(10, 20, 720, 480), kPixelAspectRatio_DVNTSC),
                    RectT<float>(10, 20, 655.04547f, 480));
    // The same rounding as for plain dimensions: 720.5 plus the half gives 721, one more than the
    // original width.
    EXPECT_EQ(AdjustSquarePixelRectToPixelAspectRect(RectT<int>(10, 20, 655, 480), kPixelAspectRatio_DVNTSC),
              RectT<int>(10, 20, 721, 480));
    EXPECT_EQ(AdjustSquarePixelRectToPixelAspectRect(RectT<int>(0, 0, 1920, 1080), kPixelAspectRatio_HDAnamorphic1080),
              RectT<int>(0, 0, 1440, 1080));

    moxtest::AssertCapture capture;
    // Unusable ratios leave the rectangle as it is, even where float could not hold it.
    RectT<int> const big(16777217, 16777217, 16777217, 3);
    EXPECT_EQ(AdjustPixelAspectRectToSquarePixelRect(big, kPixelAspectRatio_Any), big);
    EXPECT_EQ(AdjustSquarePixelRectToPixelAspectRect(big, kPixelAspectRatio_Unknown), big);
    ExpectFloatRect(AdjustPixelAspectRectToSquarePixelRect(RectT<float>(1, 2, 3, 4), PixelAspectRatio(0, 0)),
                    RectT<float>(1, 2, 3, 4));
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- AdjustPixelAspectRatioForNonUniformDownsample -------------------------------------

TEST(PixelAspectRatioUtils, DownsampleCorrectsTheRatio) {
    moxtest::AssertCapture capture;
    RectT<int> const source(0, 0, 1920, 1080);
    // Each new pixel covers two source pixels across.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_Square, source, {0, 0, 960, 1080}), 2,
                1);
    // 1440 x 1080 anamorphic scaled to 1920 x 1080 square pixels.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_HDAnamorphic1080, {0, 0, 1440, 1080},
                                                              {0, 0, 1920, 1080}),
                1, 1);
    // NTSC DV halved in height only: each new pixel covers two rows, 10/11 / 2.
    ExpectTerms(
        AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_DVNTSC, {0, 0, 720, 480}, {0, 0, 720, 240}), 5,
        11);
    // The same shape (within 1%) keeps the ratio exactly as given, unreduced.
    ExpectTerms(
        AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_DVPAL, {0, 0, 720, 576}, {0, 0, 360, 288}), 768,
        702);
    // 1920/1080 is 1.7778 and 960/545 is 1.7615, about 0.9% apart. That counts as the same shape,
    // so rounding a scaled height does not disturb the ratio.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_DVNTSC, source, {0, 0, 960, 545}), 10,
                11);
    // With an unchanged shape even 0/0 passes through untouched and unreported. With a changed
    // shape it is reported, as the next test shows.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(PixelAspectRatio(0, 0), source, {0, 0, 960, 540}), 0, 0);
    // Zero numerators become 0/1.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_Unknown, source, {0, 0, 960, 1080}), 0,
                1);
    EXPECT_EQ(capture.Count(), 0u);
}

// The ratio's denominator, the scaled width and the source height stand below the line; the other
// three factors stand above it. A zero below makes the quotient meaningless, a zero above makes it
// 0. If both occur, as with 0/0, the one below decides.
TEST(PixelAspectRatioUtils, DownsampleOfZeroAndNegativeSizes) {
    RectT<int> const source(0, 0, 1920, 1080);
    struct Case {
        PixelAspectRatio ratio;
        RectT<int> source;
        RectT<int> scaled;
        unsigned int numerator;
        unsigned int denominator;
        // Says whether the case must produce exactly one report or none at all.
        bool reported;
    } const cases[] = {
        // A zero below the line: reported, 1/1.
        {kPixelAspectRatio_Square, source, {0, 0, 0, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, 1920, 0}, {0, 0, 960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, 0, 0}, {0, 0, 960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, source, {0, 0, 0, 0}, 1, 1, true},
        {PixelAspectRatio(0, 0), source, {0, 0, 960, 1080}, 1, 1, true},
        // A zero above the line only: 0/1.
        {kPixelAspectRatio_Square, source, {0, 0, 960, 0}, 0, 1, false},
        {kPixelAspectRatio_Square, {0, 0, 0, 1080}, {0, 0, 960, 1080}, 0, 1, false},
        // Any negative size: reported, 1/1 (never a negative fraction to the unsigned terms).
        {kPixelAspectRatio_Square, source, {0, 0, -960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, source, {0, 0, 960, -1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, -1920, 1080}, {0, 0, 960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, 1920, -1080}, {0, 0, 960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, -1920, 1080}, {0, 0, -960, 1080}, 1, 1, true},
        {kPixelAspectRatio_Square, {0, 0, kIntMin, 1080}, {0, 0, 960, 0}, 1, 1, true},
    };
    // Two negative widths would cancel out to a plausible 2/1, but they are refused as well. In
    // the last case the negative width outweighs the zero height, giving a reported 1/1 instead of
    // 0/1.
    for (auto const& c : cases) {
        // A new capture for each case keeps the reports of one from being counted in the next.
        moxtest::AssertCapture capture;
        PixelAspectRatio const r = AdjustPixelAspectRatioForNonUniformDownsample(c.ratio, c.source, c.scaled);
        SCOPED_TRACE(testing::Message() << c.source.width << "x" << c.source.height << " -> " << c.scaled.width << "x"
                                        << c.scaled.height);
        ExpectTerms(r, c.numerator, c.denominator);
        if (c.reported) {
            ASSERT_EQ(capture.Count(), 1u);
            auto const report = capture.Reports().front();
            EXPECT_EQ(report.file, kSourceFile);
            EXPECT_EQ(report.function, "moxmediatypes::AdjustPixelAspectRatioForNonUniformDownsample");
            // Negative sizes are reported under this same condition, so the report alone does not
            // tell them from a zero.
            EXPECT_EQ(report.condition, "denominator != 0");
        } else {
            EXPECT_EQ(capture.Count(), 0u);
        }
    }
}

// The first products are 1.6e28 and 4e27, while an unsigned 64-bit number ends near 1.8e19.
// Wrapped products would give an unrelated ratio without any sign of failure.
TEST(PixelAspectRatioUtils, DownsampleProductsBeyond64Bits) {
    moxtest::AssertCapture capture;
    // 4e9 * 2e9 * 2e9 over 4e9 * 1e9 * 1e9: neither product fits 64 bits; the ratio is 4/1.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(PixelAspectRatio(4000000000u, 4000000000u),
                                                              {0, 0, 2000000000, 1000000000},
                                                              {0, 0, 1000000000, 2000000000}),
                4, 1);
    // The largest terms: the value saturates at the largest int over 1.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(PixelAspectRatio(4294967295u, 1), {0, 0, kIntMax, 1},
                                                              {0, 0, 1, kIntMax}),
                2147483647, 1);
    EXPECT_EQ(capture.Count(), 0u);
}

// 2147483646 and 1431655765 have no common factor, so the first result keeps both terms in full.
// One more in the numerator leaves the exact range, and the nearby 3/2 is returned, less than
// 0.000000001 away.
TEST(PixelAspectRatioUtils, DownsampleApproximatesTermsBeyondTheExactRange) {
    // 2147483646 is the largest term taken as it is.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_Square, {0, 0, 2147483646, 1},
                                                              {0, 0, 1431655765, 1}),
                2147483646, 1431655765);
    // 2147483647 (a prime) / 1431655765 is 1.5000000003: approximated.
    ExpectTerms(AdjustPixelAspectRatioForNonUniformDownsample(kPixelAspectRatio_Square, {0, 0, kIntMax, 1},
                                                              {0, 0, 1431655765, 1}),
                3, 2);
}

// ---- Snapping and legacy values ---------------------------------------------------------

TEST(PixelAspectRatioUtils, ConvertToPixelAspectRatioPicksTheNearestNamedRatio) {
    // The candidates run from 10/11 to 2/1, and values outside that range, negative ones included,
    // snap to the nearer end. Legacy ratios are not candidates: 0.9 is exactly 648/720 but gives
    // 10/11, and 1.09259 is close to 59/54 but gives 768/702. NaN has no nearest value and gives
    // 1/1.
    struct Case {
        double value;
        unsigned int numerator;
        unsigned int denominator;
    } const cases[] = {
        {1.0, 1, 1},          {0.9, 10, 11},   {0.0, 10, 11},       {-5.0, 10, 11},    {1.3, 1920, 1440},
        {1.25, 40, 33},       {1.1, 768, 702}, {1.09259, 768, 702}, {1.46, 1024, 702}, {1.5, 3, 2},
        {3.0, 2, 1},          {100.0, 2, 1},   {1.75, 2, 1}, // halfway between 3/2 and 2/1: the earlier in the list
        {std::nan(""), 1, 1},
    };
    moxtest::AssertCapture capture;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        ExpectTerms(ConvertToPixelAspectRatio(c.value), c.numerator, c.denominator);
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PixelAspectRatioUtils, CorrectLegacyPixelAspectRatio) {
    // Matching uses the tolerant equality, so 1024/960 is treated like 768/720. 59/54 is still
    // told apart from 768/702, because the two differ by 0.00143.
    struct Case {
        PixelAspectRatio ratio;
        unsigned int numerator;
        unsigned int denominator;
        bool legacy;
    } const cases[] = {
        {{648, 720}, 10, 11, true},     {{864, 720}, 40, 33, true},    {{59, 54}, 768, 702, true},
        {{768, 720}, 768, 702, true},   {{1024, 960}, 768, 702, true}, // equal to 768/720
        {{1024, 720}, 1024, 702, true}, {{1000, 1001}, 1, 1, false},   // equal to 1/1: replaced by 1/1, yet not legacy
        {{2, 2}, 1, 1, false},          {{10, 11}, 10, 11, false},     {{768, 702}, 768, 702, false},
        {{0, 1}, 0, 1, false},          {{0, 0}, 0, 0, false},         {{3, 2}, 3, 2, false},
    };
    moxtest::AssertCapture capture;
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio.GetNumerator() << "/" << c.ratio.GetDenominator());
        ExpectTerms(CorrectLegacyPixelAspectRatio(c.ratio), c.numerator, c.denominator);
        // Changed terms alone do not make a ratio legacy: 2/2 comes back as 1/1 and is still
        // answered with false.
        EXPECT_EQ(IsLegacyPixelAspectRatio(c.ratio), c.legacy);
    }
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- FitRectInRect ------------------------------------------------------------------------

TEST(PixelAspectRatioUtils, FitRectInRect) {
    RectT<float> fitted;
    // The width decides here: 100 + 0.5 across and 100 * 9/16 + 0.5 = 56.75 down. The result
    // starts at the outer rectangle's corner and is not centred, unlike the fitted video above.
    FitRectInRect(RectT<float>(0, 0, 16, 9), RectT<float>(10, 20, 100, 100), fitted);
    ExpectFloatRect(fitted, RectT<float>(10, 20, 100.5f, 56.75f));
    RectT<int> fittedInt;
    // The whole-number form drops the fractions, so 100.5 x 56.75 becomes 100 x 56.
    FitRectInRect(RectT<int>(0, 0, 16, 9), RectT<int>(10, 20, 100, 100), fittedInt);
    EXPECT_EQ(fittedInt, RectT<int>(10, 20, 100, 56));
    // Tall inner rectangle: the height decides.
    FitRectInRect(RectT<int>(5, 5, 9, 16), RectT<int>(0, 0, 1920, 1080), fittedInt);
    // 1080 * 9/16 is 607.5, and the added half makes it 608. The inner rectangle's corner 5,5 has
    // no influence.
    EXPECT_EQ(fittedInt, RectT<int>(0, 0, 608, 1080));

    // An inner rectangle without area gives the outer one.
    FitRectInRect(RectT<int>(0, 0, 0, 9), RectT<int>(10, 20, 100, 100), fittedInt);
    EXPECT_EQ(fittedInt, RectT<int>(10, 20, 100, 100));
    FitRectInRect(RectT<float>(0, 0, 16, 0), RectT<float>(1, 2, 3, 4), fitted);
    ExpectFloatRect(fitted, RectT<float>(1, 2, 3, 4));

    // The result may be one of the arguments.
    RectT<int> r(0, 0, 16, 9);
    // The inner rectangle is also the output, so its size has to be read before the result is
    // written. Otherwise the shape 16:9 would be lost halfway.
    FitRectInRect(r, RectT<int>(10, 20, 100, 100), r);
    EXPECT_EQ(r, RectT<int>(10, 20, 100, 56));
}

// ---- ReducePixelAspectRatio --------------------------------------------------------------

TEST(PixelAspectRatioUtils, ReducePixelAspectRatio) {
    // Both terms are divided by their greatest common divisor: 6 for 768/702, giving 128/117, and
    // 480 for 1920/1440, giving 4/3. For 0/2 the divisor is 2, which gives 0/1.
    struct Case {
        PixelAspectRatio ratio;
        unsigned int numerator;
        unsigned int denominator;
    } const cases[] = {
        {kPixelAspectRatio_DVPALWide, 512, 351},
        {kPixelAspectRatio_DVPAL, 128, 117},
        {kPixelAspectRatio_HDAnamorphic1080, 4, 3},
        {kPixelAspectRatio_DVNTSC, 10, 11},
        {kPixelAspectRatio_Unknown, 0, 1},
        {{2147483647u, 2147483647u}, 1, 1},
        // A term of 2^31 or more: unchanged, without a report.
        {{3000000000u, 2}, 3000000000u, 2},
        {{2, 2147483648u}, 2, 2147483648u},
    };
    moxtest::AssertCapture capture;
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio.GetNumerator() << "/" << c.ratio.GetDenominator());
        ExpectTerms(ReducePixelAspectRatio(c.ratio), c.numerator, c.denominator);
    }
    // Terms beyond the signed 32-bit range are left alone silently, so callers cannot rely on a
    // reduced result: 3000000000/2 keeps its common factor 2.
    EXPECT_EQ(capture.Count(), 0u);

    // 0/0 cannot be reduced: reported and returned as it is.
    ExpectTerms(ReducePixelAspectRatio(PixelAspectRatio(0, 0)), 0, 0);
    // Only the 0/0 call may have reported, and front() below needs that one entry.
    ASSERT_EQ(capture.Count(), 1u);
    auto const report = capture.Reports().front();
    EXPECT_EQ(report.file, kSourceFile);
    EXPECT_EQ(report.function, "moxmediatypes::ReducePixelAspectRatio");
    EXPECT_EQ(report.condition, "inPAR.GetDenominator() > std::uint32_t(0)");
}
