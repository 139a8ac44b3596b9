#include "AssertCapture.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

using namespace moxmediatypes;

namespace {

constexpr PixelFormatName Name(char const (&inText)[5]) { return details::PixelFormatNameFromText(inText); }

// A built-in format with the table's word.
PixelFormat F(char const (&inText)[5]) { return PixelFormat(Name(inText)); }

PixelFormatProperties W(std::uint32_t inWord) { return PixelFormatProperties(inWord); }

PixelFormatVector List(std::initializer_list<PixelFormat> inFormats) { return PixelFormatVector(inFormats); }

RenderQuality Q(int inQuality) { return static_cast<RenderQuality>(inQuality); }

} // namespace

TEST(PixelConversionCost, TermsOfTheSum) {
    // Equal words cost nothing; invalid words and unknown layouts cannot be converted.
    EXPECT_EQ(PixelConversionCost(W(0x080181), W(0x080181), kRenderQuality_Low), 0);
    EXPECT_EQ(PixelConversionCost(W(0x78000), W(0x78000), kRenderQuality_Low), 10000);
    EXPECT_EQ(PixelConversionCost(W(0x080181), W(0x178000), kRenderQuality_Low), 10000);
    EXPECT_EQ(PixelConversionCost(W(0x080181), W(0x0F8000), kRenderQuality_Low), 10000);
    EXPECT_EQ(PixelConversionCost(W(0x0F8000), W(0x080181), kRenderQuality_Low), 10000);

    struct Case {
        char const from[5];
        char const to[5];
        int quality;
        int cost;
    };
    Case const cases[] = {
        // base 1, YUV to RGB 2 at low quality (100 at high), range 100
        {"vuya", "bgra", 2, 103},
        {"vuya", "bgra", 3, 201},
        {"vuya", "bgra", 0, 103}, // anything below medium is low quality
        {"vuya", "bgra", -7, 103},
        // RGB to YUV at high quality: 2 when the depth is kept, 100 when it drops; range 100
        {"bgra", "vuya", 3, 1 + 2 + 100},
        {"Bgra", "vuya", 3, 1 + 100 + 100 + 20}, // and 10 per lost depth step at high quality
        {"Bgra", "vuya", 2, 1 + 2 + 100 + 2},    // 1 per step at low quality
        // into 32-bit float the model change costs 1: depth +5, float flag +1
        {"vuya", "BGra", 4, 1 + 1 + 100 + 5 + 1},
        // both YUV with other matrices: 10 at high quality, 1 at low quality or into 32-bit
        {"vuya", "VUYA", 3, 1 + 10},
        {"vuya", "VUYA", 2, 1 + 1},
        {"VUya", "vUYa", 4, 1 + 1},
        // alpha: real to real 1, lost 25, gained 5, none to ignored 1
        {"bgra", "bgrp", 2, 1 + 1},
        {"bgra", "bgrx", 2, 1 + 25},
        {"bgrx", "bgra", 2, 1 + 5},
        // one for each differing flag: swapped order, linear
        {"bgra", "argb", 2, 1 + 1},
        {"BGra", "BGaL", 2, 1 + 1},
        // into subsampled formats 50, into 4:4:4 nothing
        {"vuya", "uyvy", 2, 1 + 25 + 50},
        {"uyvy", "vuyx", 2, 1 + 1},
        // a codec layout as the destination ends at the ceiling
        {"uyvy", "dvn2", 2, 10000},
        {"uyvy", "yv12", 4, 10000},
        // from DV: base 2, nothing for subsampling into its decompression format,
        // else 50 into subsampled formats and 5 into 4:4:4
        {"dvn2", "uyvy", 2, 2},
        {"dvn2", "yuy3", 2, 2 + 1 + 1 + 50}, // matrix, order, subsampled
        {"dvn2", "yuy2", 2, 2 + 1 + 50},
        {"dvn2", "vuyx", 2, 2 + 1 + 5},
        {"dvn1", "yuy3", 2, 2 + 1}, // the order still differs
        {"dvn5", "yuy2", 3, 2 + 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " q" + std::to_string(c.quality));
        EXPECT_EQ(PixelConversionCost(F(c.from).mProperties, F(c.to).mProperties, Q(c.quality)), c.cost);
    }
}

TEST(PixelConversionCost, StaysWithinTheCeiling) {
    // Every pair of built-in words costs between 0 and 10000, 0 exactly for equal words.
    std::uint32_t const words[] = {0x080181, 0x0801A1, 0x080185, 0x2800A7, 0x08019B, 0x080120, 0x08413A,
                                   0x48213A, 0x48203A, 0x080022, 0x080881, 0x082881, 0x080883, 0x089081,
                                   0x0B10A1, 0x0D1801, 0x0F18A1, 0x280BA3, 0x0F18E3, 0x080B23};
    for (std::uint32_t const s : words) {
        for (std::uint32_t const d : words) {
            for (int q = 0; q <= 5; ++q) {
                int const cost = PixelConversionCost(W(s), W(d), Q(q));
                EXPECT_GE(cost, 0);
                EXPECT_LE(cost, 10000);
                EXPECT_EQ(cost == 0, s == d);
            }
        }
    }
}

TEST(PixelFormatSelection, DVDecompressionFormats) {
    for (PixelFormat const& dv25 : {F("dvn2"), F("dvp2")}) {
        EXPECT_EQ(SelectDVDecompressionFormat(dv25), PixelFormat(Name("uyvy"), W(0x080881)));
    }
    for (PixelFormat const& dv100 : {F("dvn7"), F("dvp7"), F("dvn1"), F("dvp1")}) {
        EXPECT_EQ(SelectDVDecompressionFormat(dv100), PixelFormat(Name("yuy3"), W(0x0828A1)));
    }
    for (PixelFormat const& dv50 : {F("dvn5"), F("dvp5")}) {
        EXPECT_EQ(SelectDVDecompressionFormat(dv50), PixelFormat(Name("yuy2"), W(0x082881)));
    }
    for (PixelFormat const& other : {F("bgra"), F("yv12"), kPixelFormat_Invalid, kPixelFormat_Any}) {
        EXPECT_EQ(SelectDVDecompressionFormat(other), other);
    }
}

TEST(PixelFormatSelection, Select4444PixelFormat) {
    moxtest::AssertCapture capture;
    struct Case {
        char const from[5];
        int quality;
        char const to[5];
    };
    Case const cases[] = {
        {"p210", 2, "VUx7"}, {"p210", 4, "VUx7"}, {"p21f", 2, "BGrx"}, {"p21f", 4, "BGrx"}, {"uyvy", 2, "vuyx"},
        {"yuy2", 2, "vuyx"}, {"v210", 2, "vuyx"}, {"v210", 3, "VUyx"}, {"RGB1", 1, "bgrx"}, {"RGB1", 5, "BGrx"},
        {"yv1f", 2, "bgrx"}, {"yv1f", 4, "bgrx"}, {"P010", 2, "bgrx"}, {"P010", 4, "BGrx"}, {"yv12", 2, "vuyx"},
        {"dvn1", 2, "vux7"}, {"sv44", 2, "vux7"}, {"sv44", 3, "VUx7"}, {"s4as", 2, "VUYA"}, {"s4as", 4, "vUYa"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " q" + std::to_string(c.quality));
        EXPECT_EQ(Select4444PixelFormat(F(c.from), Q(c.quality)), F(c.to));
    }
    EXPECT_EQ(Select4444PixelFormat(F("p210"), Q(2)), PixelFormat(Name("VUx7"), W(0x0803BB)));
    for (int q = 0; q <= 5; ++q) {
        for (PixelFormat const& kept : {F("bgra"), F("ARgb"), F("vuya"), F("BGpL"), F("ARgP"), F("Vuyx")}) {
            EXPECT_EQ(Select4444PixelFormat(kept, Q(q)), kept);
        }
    }
    EXPECT_EQ(capture.Count(), 0u);

    EXPECT_EQ(Select4444PixelFormat(kPixelFormat_Invalid, Q(2)), kPixelFormat_Invalid);
    EXPECT_EQ(Select4444PixelFormat(kPixelFormat_Any, Q(2)), kPixelFormat_Any);
    EXPECT_EQ(Select4444PixelFormat(F("RGBP"), Q(2)), kPixelFormat_Invalid);
    EXPECT_EQ(Select4444PixelFormat(F("RGBP"), Q(4)), kPixelFormat_Invalid);
    ASSERT_EQ(capture.Count(), 4u);
    for (moxcore::AssertReport const& report : capture.Reports()) {
        EXPECT_EQ(report.file, "moxmediatypes/src/PixelFormatSelection");
        EXPECT_EQ(report.function, "moxmediatypes::Select4444PixelFormat");
        EXPECT_EQ(report.condition, "IsValidPixelFormat(format)");
        EXPECT_EQ(report.message, "");
    }
}

TEST(PixelFormatSelection, SelectSameBitDepthRGBPixelFormat) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("vuya")), F("bgra"));
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("VUya")), F("BGra"));
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("Vuya")), F("Bgra"));
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("vUYa")), F("BGra"));
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("ARgP")), F("ARgP"));
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("bgra")), F("bgra"));
    EXPECT_EQ(capture.Count(), 0u);

    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(F("uyvy")), kPixelFormat_Invalid);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_TRUE(capture.Contains("IsValidPixelFormat(format)", ""));
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::SelectSameBitDepthRGBPixelFormat");
    EXPECT_EQ(SelectSameBitDepthRGBPixelFormat(kPixelFormat_Any), kPixelFormat_Any);
    EXPECT_EQ(capture.Count(), 2u);
}

TEST(PixelFormatSelection, NearestSource) {
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("bgra")}), W(0x78000), Q(2)), kPixelFormat_Invalid);
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({}), W(0x080120), Q(2)), kPixelFormat_Invalid);

    // The wildcard takes the first valid source whose name is not custom.
    PixelFormat const custom(Name("@src"), W(0x080120));
    EXPECT_EQ(
        SelectNearestSourcePixelFormat(List({kPixelFormat_Invalid, custom, F("uyvy"), F("bgra")}), W(0x178000), Q(2)),
        F("uyvy"));
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({kPixelFormat_Invalid, custom}), W(0x178000), Q(2)),
              kPixelFormat_Invalid);

    // The cheapest source; the exact word costs nothing.
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("uyvy"), F("vuya"), F("bgra")}), F("bgra").mProperties, Q(2)),
              F("bgra"));
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("uyvy"), F("vuya")}), F("bgra").mProperties, Q(2)), F("vuya"));
    // Equal costs: the lower depth wins, whatever the order (both cost 3 into bgra).
    ASSERT_EQ(PixelConversionCost(F("Bgra").mProperties, F("bgra").mProperties, Q(2)), 3);
    ASSERT_EQ(PixelConversionCost(F("prgb").mProperties, F("bgra").mProperties, Q(2)), 3);
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("Bgra"), F("prgb")}), F("bgra").mProperties, Q(2)), F("prgb"));
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("prgb"), F("Bgra")}), F("bgra").mProperties, Q(2)), F("prgb"));
    // Nothing reaches a codec layout.
    EXPECT_EQ(SelectNearestSourcePixelFormat(List({F("uyvy"), F("bgra")}), F("dvn2").mProperties, Q(2)),
              kPixelFormat_Invalid);
}

TEST(PixelFormatSelection, NearestKeepsThePreferredFormat) {
    PixelFormatVector const sources = List({F("uyvy"), F("bgra")});
    // Listed by the destinations, or any destination accepted.
    EXPECT_EQ(SelectNearestPixelFormat(sources, F("vuya"), List({F("bgra"), F("vuya")}), Q(2), true), F("vuya"));
    EXPECT_EQ(SelectNearestPixelFormat(sources, F("VUya"), List({F("bgra"), kPixelFormat_Any}), Q(2), true), F("VUya"));
    // The invalid preferred format is not kept through the wildcard: nothing converts into
    // the wildcard itself, and the first 4:4:4 source with alpha is taken.
    EXPECT_EQ(SelectNearestPixelFormat(sources, kPixelFormat_Invalid, List({kPixelFormat_Any}), Q(2), true), F("bgra"));
    // Without keep, the first destination that a source also offers.
    EXPECT_EQ(SelectNearestPixelFormat(sources, F("vuya"), List({F("vuya"), F("bgra"), F("uyvy")}), Q(2), false),
              F("bgra"));
    // A custom destination counts as common even with an invalid word.
    PixelFormat const custom(Name("_cst"), W(0x78000));
    EXPECT_EQ(SelectNearestPixelFormat(List({custom, F("bgra")}), F("vuya"), List({custom, F("bgra")}), Q(2), false),
              custom);
}

TEST(PixelFormatSelection, NearestByCost) {
    // bgra converts to Bgra for 1 + 2 (depth) and to vuya for 1 + 2 + 100.
    EXPECT_EQ(
        SelectNearestPixelFormat(List({F("bgra")}), kPixelFormat_Invalid, List({F("vuya"), F("Bgra")}), Q(2), false),
        F("Bgra"));
    // With the wildcard among the destinations the source of the cheapest pair is taken:
    // uyvy to vuya costs 6, bgra to vuya 103.
    EXPECT_EQ(SelectNearestPixelFormat(List({F("bgra"), F("uyvy")}), kPixelFormat_Invalid,
                                       List({F("vuya"), kPixelFormat_Any}), Q(2), false),
              F("uyvy"));
    // Equal costs: the destination cheapest to reach from the preferred format wins;
    // argb and bgrp both cost 2 from bgra.
    PixelFormatVector const destinations = List({F("argb"), F("bgrp")});
    EXPECT_EQ(SelectNearestPixelFormat(List({F("bgra")}), F("bgrp"), destinations, Q(2), false), F("bgrp"));
    EXPECT_EQ(SelectNearestPixelFormat(List({F("bgra")}), F("argb"), destinations, Q(2), false), F("argb"));
    // Remaining ties keep the earliest pair.
    EXPECT_EQ(SelectNearestPixelFormat(List({F("bgra")}), kPixelFormat_Invalid, destinations, Q(2), false), F("argb"));
}

TEST(PixelFormatSelection, NearestFallbacks) {
    PixelFormat const custom(Name("@fbk"), W(0x080881));
    // Nothing converts into a codec layout: the first 4:4:4 destination with alpha, else
    // the first valid built-in destination.
    EXPECT_EQ(
        SelectNearestPixelFormat(List({F("uyvy")}), kPixelFormat_Invalid, List({F("dvn2"), F("yv12")}), Q(2), false),
        F("dvn2"));
    EXPECT_EQ(SelectNearestPixelFormat(List({kPixelFormat_Invalid}), kPixelFormat_Invalid,
                                       List({custom, F("uyvy"), F("bgra")}), Q(2), false),
              F("bgra"));
    // An empty destination list falls back to the sources first.
    EXPECT_EQ(
        SelectNearestPixelFormat(List({custom, F("uyvy"), F("vuya")}), kPixelFormat_Invalid, List({}), Q(2), false),
        F("vuya"));
    EXPECT_EQ(SelectNearestPixelFormat(List({custom, F("uyvy")}), kPixelFormat_Invalid, List({}), Q(2), false),
              F("uyvy"));
    EXPECT_EQ(SelectNearestPixelFormat(List({}), kPixelFormat_Invalid, List({}), Q(2), false), kPixelFormat_Invalid);
    EXPECT_EQ(SelectNearestPixelFormat(List({kPixelFormat_Invalid}), kPixelFormat_Invalid, List({kPixelFormat_Any}),
                                       Q(2), true),
              kPixelFormat_Invalid);
}
