#include "AssertCapture.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

using namespace moxmediatypes;

namespace {

// The array reference accepts four characters plus the terminator, so a name of another length
// does not compile.
constexpr PixelFormatName Name(char const (&inText)[5]) { return details::PixelFormatNameFromText(inText); }

// No word is passed, so the properties come from the name alone; the custom formats below pass
// theirs explicitly.
PixelFormat F(char const (&inText)[5]) { return PixelFormat(Name(inText)); }

constexpr int kIntMax = std::numeric_limits<int>::max();

} // namespace

TEST(PixelFormatSize, BytesPerPixelAndPlanes) {
    moxtest::AssertCapture capture;
    struct Case {
        char const fourCC[5];
        std::uint32_t bytesPerPixel;
        std::size_t planes;
    };
    Case const cases[] = {
        {"bgra", 4, 1}, {"BGra", 16, 1}, {"Vuya", 8, 1}, {"RGB1", 4, 1}, {"uyvy", 2, 1}, {"UYvy", 8, 1},
        {"y210", 4, 1}, {"v210", 0, 1},  {"dvn2", 0, 1}, {"ARgP", 4, 4}, {"RGBP", 4, 3}, {"p210", 2, 2},
        {"p21f", 2, 2}, {"sv44", 2, 2},  {"s4as", 2, 3}, {"sv20", 2, 2}, {"nv12", 0, 1}, {"p010", 4, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fourCC);
        EXPECT_EQ(GetBytesPerPixel(F(c.fourCC)), c.bytesPerPixel);
        EXPECT_EQ(GetNumberOfPlanes(F(c.fourCC)), c.planes);
    }
    EXPECT_EQ(GetInterleavingType(F("ARgP")), Interleaving::kPlanar);
    EXPECT_EQ(GetInterleavingType(F("p21f")), Interleaving::kInterleavedChroma);
    EXPECT_EQ(capture.Count(), 0u);

    // A planar word that is not a valid 4:4:4 format.
    PixelFormat const planar422(Name("@pl2"), PixelFormatProperties(0x48083A));
    PixelFormat const planarInvalid(Name("@pl0"), PixelFormatProperties(0x40003A));
    EXPECT_EQ(GetNumberOfPlanes(planar422), 1u);
    EXPECT_EQ(GetNumberOfPlanes(planarInvalid), 1u);
    ASSERT_EQ(capture.Count(), 2u);
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, "moxmediatypes/PixelFormatUtils");
    EXPECT_EQ(report.function, "moxmediatypes::GetNumberOfPlanes");
    EXPECT_EQ(report.condition, "false");
    EXPECT_EQ(report.message, "Unimplemented planar format");
}

TEST(PixelFormatSize, RowBytes) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("v210"), 480), 1280u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("v210"), 1920), 5120u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("v210"), 1), 128u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("bgra"), 17), 128u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("bgra"), 16), 64u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("uyvy"), 1920), 3840u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("uyvy"), 9), 32u); // 4:2:2 rows align to 16
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("sv44"), 9), 32u); // so do 4:4:4 biplanar rows
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("RGB1"), 9), 64u);
    EXPECT_EQ(UncompressedPixelFormatRowBytes(F("ARgP"), 480), 1920u);
    EXPECT_EQ(capture.Count(), 0u);

    for (PixelFormat const& none : {F("dvn2"), F("nv12"), F("yv12"), kPixelFormat_Invalid, kPixelFormat_Any}) {
        capture.Clear();
        EXPECT_EQ(UncompressedPixelFormatRowBytes(none, 1920), 0u);
        ASSERT_EQ(capture.Count(), 1u);
        moxcore::AssertReport const report = capture.Reports()[0];
        EXPECT_EQ(report.file, "moxmediatypes/src/PixelFormatSize");
        EXPECT_EQ(report.function, "moxmediatypes::UncompressedPixelFormatRowBytes");
        EXPECT_EQ(report.condition, "rowBytes != 0");
        EXPECT_EQ(report.message, "");
    }
}

// Widths of 0 or below and row widths beyond 32 bits give 0 with the report instead of a
// wrapped or sign-extended huge size.
TEST(PixelFormatSize, RowBytesOutsideTheRangeOfInt) {
    moxtest::AssertCapture capture;
    struct Case {
        char const fourCC[5];
        int width;
        std::size_t rowBytes;
    };
    // The limit applies after alignment: the rounded row must stay below 2^31. For BGra, 134217725
    // * 16 = 2147483600 would still fit, but rounding to 64 gives 2^31 and so 0. The widths come
    // in pairs on both sides of that edge.
    Case const cases[] = {
        {"bgra", 0, 0},
        {"bgra", -1, 0},
        {"bgra", std::numeric_limits<int>::min(), 0},
        {"bgra", 536870896, 2147483584u}, // 4 * width = 2^31 - 64, the largest that fits
        {"bgra", 536870897, 0},           // aligns to 2^31
        {"bgra", 536870912, 0},           // 4 * width = 2^31
        {"BGra", 134217724, 2147483584u},
        {"BGra", 134217725, 0},
        {"uyvy", 1073741816, 2147483632u}, // 2^31 - 16
        {"uyvy", 1073741817, 0},
        {"v210", 805306320, 2147483520u}, // 16 * 134217720 rounded up to 128
        {"v210", kIntMax - 4, 0},         // width + 5 would overflow 32 bits
        {"v210", kIntMax, 0},
        {"v210", -6, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.fourCC) + " " + std::to_string(c.width));
        capture.Clear();
        EXPECT_EQ(UncompressedPixelFormatRowBytes(F(c.fourCC), c.width), c.rowBytes);
        // A row size of 0 and a report go together: exactly one report on failure, none on
        // success.
        EXPECT_EQ(capture.Count(), c.rowBytes == 0 ? 1u : 0u);
        if (c.rowBytes == 0) {
            EXPECT_TRUE(capture.Contains("rowBytes != 0"));
        }
    }
}

// The DV formats have a fixed frame size, so width and height are ignored for them, even 0 x -3 or
// the largest int.
TEST(PixelFormatSize, FrameSizes) {
    moxtest::AssertCapture capture;
    struct Case {
        char const fourCC[5];
        int width;
        int height;
        std::size_t bytes;
    };
    // nv12 aligns its rows to 128 and adds one row to luma and chroma: 1080 + 540 + 1 = 1621. Odd
    // heights round the chroma rows up, so 1081 gives 541. yv12 adds the aligned luma and chroma
    // widths, 1920 + 1024 (from 960), multiplies by the height rounded up to 32, 1088, and adds
    // one more chroma width. At 1 x 1 the chroma width is 1 / 2 = 0, which leaves 128 * 32.
    Case const cases[] = {
        {"ARgP", 480, 360, std::size_t{1920} * 360 * 4},
        {"RGBP", 480, 360, std::size_t{1920} * 360 * 3},
        {"p210", 480, 360, 691200},
        {"p21f", 480, 360, 691200},
        {"nv12", 1920, 1080, std::size_t{1920} * 1621},
        {"nvi3", 1920, 1080, std::size_t{1920} * 1621},
        {"nv12", 1921, 1081, std::size_t{2048} * (1081 + 541 + 1)},
        {"yv12", 1920, 1080, std::size_t{1920 + 1024} * 1088 + 1024},
        {"Yvi7", 1, 1, std::size_t{128 + 0} * 32 + 0},
        {"p010", 1920, 1080, std::size_t{3840} * 1621},
        {"PO10", 1920, 1080, std::size_t{3840} * 1621},
        {"sv44", 1920, 1080, std::size_t{3} * 1080 * 3840},
        {"s4as", 1920, 1080, std::size_t{4} * 1080 * 3840},
        {"bgra", 1920, 1080, std::size_t{7680} * 1080},
        {"v210", 1920, 1080, std::size_t{5120} * 1080},
        {"dvn2", 1920, 1080, 120000},
        {"dvn2", 0, -3, 120000},
        {"dvp2", 1, 1, 144000},
        {"dvn5", 1, 1, 240000},
        {"dvp5", 1, 1, 288000},
        {"dvn7", 1, 1, 240000},
        {"dvp7", 1, 1, 288000},
        {"dvn1", 1, 1, 480000},
        {"dvp1", kIntMax, kIntMax, 576000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.fourCC) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(PixelFormatSize(F(c.fourCC), c.width, c.height), c.bytes);
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PixelFormatSize, FrameSizeFailures) {
    moxtest::AssertCapture capture;
    // No layout to size: one report of the frame size (and the row report where rows are asked).
    EXPECT_EQ(PixelFormatSize(kPixelFormat_Invalid, 1920, 1080), 0u);
    EXPECT_EQ(PixelFormatSize(kPixelFormat_Any, 1920, 1080), 0u);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(capture.Contains("bufferSize != 0", ""));
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::PixelFormatSize");
    EXPECT_EQ(capture.Reports()[0].file, "moxmediatypes/src/PixelFormatSize");

    // A planar 4:2:2 word breaks the planar size's precondition and has one plane.
    capture.Clear();
    PixelFormat const planar422(Name("@pl2"), PixelFormatProperties(0x48083A));
    // The failed precondition does not stop the calculation: 64 * 4 = 256 bytes per row, 2 rows
    // and the fallback of one plane.
    EXPECT_EQ(PixelFormatSize(planar422, 64, 2), std::size_t{256} * 2);
    EXPECT_TRUE(capture.Contains("Is4444Subsampling(inPixelFormat) || Is444Subsampling(inPixelFormat)"));
    EXPECT_TRUE(capture.Contains("false", "Unimplemented planar format"));
    // A biplanar 4:2:0 word of the ordinary layout breaks the chroma-interleaved precondition.
    capture.Clear();
    PixelFormat const biplanar420(Name("@bp0"), PixelFormatProperties(0x281881));
    // Only the report matters here; the returned size is left unchecked.
    PixelFormatSize(biplanar420, 64, 2);
    EXPECT_TRUE(capture.Contains("Is422Subsampling(inPixelFormat)"));
}

// A width or height of 0 or below gives 0 with the report, where it used to give a size
// of one row or a sign-extended huge size; widths beyond 32 bits likewise.
TEST(PixelFormatSize, FrameSizesOutsideTheRangeOfInt) {
    moxtest::AssertCapture capture;
    struct Case {
        char const fourCC[5];
        int width;
        int height;
    };
    Case const zeroCases[] = {
        {"bgra", 0, 1080},       {"bgra", -1920, 1080}, {"bgra", 1920, 0},     {"bgra", 1920, -1080},
        {"nv12", 1920, 0},       {"nv12", 1920, -5},    {"nv12", -1920, 1080}, {"p010", 1920, 0},
        {"yv12", 1920, 0},       {"yv12", -2, 1080},    {"ARgP", 480, -1},     {"sv44", -1, 1},
        {"p010", 1073741824, 1}, // 2 * width = 2^31
        {"nv12", kIntMax, 1},    // aligns beyond 32 bits
        {"yv12", 1431655765, 1}, // luma and chroma widths together beyond 32 bits
        {"bgra", 536870912, 1},
    };
    for (Case const& c : zeroCases) {
        SCOPED_TRACE(std::string(c.fourCC) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        capture.Clear();
        EXPECT_EQ(PixelFormatSize(F(c.fourCC), c.width, c.height), 0u);
        EXPECT_TRUE(capture.Contains("bufferSize != 0", ""));
    }

    // Rows of no width are reported as rows as well; a height of 0 or below only as a frame.
    struct Reports {
        char const fourCC[5];
        int width;
        int height;
        bool rowReport;
    };
    Reports const reportCases[] = {
        {"bgra", 0, 1080, true},  {"bgra", -1, 1080, true}, {"ARgP", 0, 2, true},     {"p210", 0, 2, true},
        {"bgra", 1920, 0, false}, {"ARgP", 480, -1, false}, {"nv12", 0, 1080, false}, {"yv12", 1920, 0, false},
    };
    for (Reports const& c : reportCases) {
        SCOPED_TRACE(std::string(c.fourCC) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        capture.Clear();
        EXPECT_EQ(PixelFormatSize(F(c.fourCC), c.width, c.height), 0u);
        EXPECT_EQ(capture.Count(), c.rowReport ? 2u : 1u);
        EXPECT_EQ(capture.Contains("rowBytes != 0"), c.rowReport);
        EXPECT_TRUE(capture.Contains("bufferSize != 0", ""));
    }

    // The largest widths that fit still give their sizes, with products in 64 bits.
    capture.Clear();
    EXPECT_EQ(PixelFormatSize(F("p010"), 1073741760, 1080), std::size_t{2147483520} * 1621);
    EXPECT_EQ(PixelFormatSize(F("nv12"), 2147483520, 1080), std::size_t{2147483520} * 1621);
    EXPECT_EQ(PixelFormatSize(F("yv12"), 1431655680, 2), std::size_t{2147483520} * 32 + 715827840);
    EXPECT_EQ(PixelFormatSize(F("bgra"), 1920, kIntMax), std::size_t{7680} * kIntMax);
    EXPECT_EQ(PixelFormatSize(F("ARgP"), 536870896, kIntMax), std::size_t{4} * kIntMax * 2147483584u);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PixelFormatSize, FixedSizedFormatDimensions) {
    moxtest::AssertCapture capture;
    struct Case {
        char const fourCC[5];
        int width;
        int height;
    };
    Case const cases[] = {{"dvn2", 720, 480}, {"dvp2", 720, 576}, {"dvn5", 720, 480},   {"dvp5", 720, 576},
                          {"dvn7", 960, 720}, {"dvp7", 960, 720}, {"dvn1", 1280, 1080}, {"dvp1", 1440, 1080}};
    for (Case const& c : cases) {
        int width = -1;
        int height = -1;
        FixedSizedFormatDimensions(F(c.fourCC), width, height);
        EXPECT_EQ(width, c.width) << c.fourCC;
        EXPECT_EQ(height, c.height) << c.fourCC;
    }
    EXPECT_EQ(capture.Count(), 0u);

    int width = 7;
    int height = 9;
    FixedSizedFormatDimensions(F("bgra"), width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].condition, "IsDV(inPixelFormat)");
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::FixedSizedFormatDimensions");
}

// Pins the padded size as a literal, so a change to the header or its padding that alters it shows
// up here.
TEST(PixelFormatSize, VideoFrameHeaderPaddedSize) { EXPECT_EQ(GetVideoFrameHeaderPaddedSize(), 512u); }
