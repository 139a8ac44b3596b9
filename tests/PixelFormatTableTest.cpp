#include "AssertCapture.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

using namespace moxmediatypes;

namespace {

constexpr PixelFormatName Name(char const (&inText)[5]) { return details::PixelFormatNameFromText(inText); }

std::string Text(moxcore::UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

struct Row {
    char const fourCC[5];
    std::uint32_t word;
    char const* descriptiveName;
};

// The built-in table in its order.
Row const kRows[] = {
    {"vuya", 0x080181u, "VUYA_4444_8u"},
    {"vuyp", 0x080281u, "VUYP_4444_8u"},
    {"vuyx", 0x080381u, "VUYX_4444_8u"},
    {"VUYA", 0x0801A1u, "VUYA_4444_8u_709"},
    {"vup7", 0x0802A1u, "VUYP_4444_8u_709"},
    {"vux7", 0x0803A1u, "VUYX_4444_8u_709"},
    {"Vuya", 0x080185u, "VUYA_4444_15u"},
    {"Vuyp", 0x080285u, "VUYP_4444_15u"},
    {"Vuyx", 0x080385u, "VUYX_4444_15u"},
    {"sv44", 0x2800A7u, "Invalid"},
    {"sv46", 0x280087u, "Invalid"},
    {"s4as", 0x2801A7u, "Invalid"},
    {"s4a6", 0x280187u, "Invalid"},
    {"s4ps", 0x2802A7u, "Invalid"},
    {"s4p6", 0x280287u, "Invalid"},
    {"s4xs", 0x2803A7u, "Invalid"},
    {"s4x6", 0x280387u, "Invalid"},
    {"VUya", 0x08019Bu, "VUYA_4444_32f"},
    {"VUyp", 0x08029Bu, "VUYP_4444_32f"},
    {"VUyx", 0x08039Bu, "VUYX_4444_32f"},
    {"vUYa", 0x0801BBu, "VUYA_4444_32f_709"},
    {"VUp7", 0x0802BBu, "VUYP_4444_32f_709"},
    {"VUx7", 0x0803BBu, "VUYX_4444_32f_709"},
    {"bgra", 0x080120u, "BGRA_4444_8u"},
    {"bgrp", 0x080220u, "BGRP_4444_8u"},
    {"bgrx", 0x080320u, "BGRX_4444_8u"},
    {"Bgra", 0x080124u, "BGRA_4444_15u"},
    {"Bgrp", 0x080224u, "BGRP_4444_15u"},
    {"Bgrx", 0x080324u, "BGRX_4444_15u"},
    {"BGra", 0x08013Au, "BGRA_4444_32f"},
    {"BGrp", 0x08023Au, "BGRP_4444_32f"},
    {"BGrx", 0x08033Au, "BGRX_4444_32f"},
    {"BGaL", 0x08413Au, "BGRA_4444_32f_Linear"},
    {"BGpL", 0x08423Au, "BGRP_4444_32f_Linear"},
    {"BGxL", 0x08433Au, "BGRX_4444_32f_Linear"},
    {"argb", 0x082120u, "ARGB_4444_8u"},
    {"prgb", 0x082220u, "PRGB_4444_8u"},
    {"xrgb", 0x082320u, "XRGB_4444_8u"},
    {"Argb", 0x082124u, "ARGB_4444_15u"},
    {"Prgb", 0x082224u, "PRGB_4444_15u"},
    {"Xrgb", 0x082324u, "XRGB_4444_15u"},
    {"ARgb", 0x08213Au, "ARGB_4444_32f"},
    {"PRgb", 0x08223Au, "PRGB_4444_32f"},
    {"XRgb", 0x08233Au, "XRGB_4444_32f"},
    {"ARgL", 0x08613Au, "ARGB_4444_32f_Linear"},
    {"PRgL", 0x08623Au, "PRGB_4444_32f_Linear"},
    {"XRgL", 0x08633Au, "XRGB_4444_32f_Linear"},
    {"ARgP", 0x48213Au, "ARGB_4444_32f_Planar"},
    {"RGBP", 0x48203Au, "RGB_444_32f_Planar"},
    {"RGB1", 0x080022u, "RGB_444_10u"},
    {"uyvy", 0x080881u, "UYVY_422_8u"},
    {"uyv7", 0x0808A1u, "UYVY_422_8u_709"},
    {"yuy2", 0x082881u, "YUYV_422_8u"},
    {"yuy3", 0x0828A1u, "YUYV_422_8u_709"},
    {"UYvy", 0x08089Bu, "UYVY_422_32f"},
    {"UYv7", 0x0808BBu, "UYVY_422_32f_709"},
    {"YUy2", 0x08289Bu, "YUYV_422_32f"},
    {"YUy3", 0x0828BBu, "YUYV_422_32f_709"},
    {"v210", 0x080883u, "V210_422_10u"},
    {"v211", 0x0808A3u, "V210_422_10u_709"},
    {"v21f", 0x080823u, "Invalid"},
    {"dvn2", 0x089081u, "NTSCDV25"},
    {"dvp2", 0x091081u, "PALDV25"},
    {"dvn5", 0x0B9081u, "NTSCDV50"},
    {"dvp5", 0x0C1081u, "PALDV50"},
    {"dvn7", 0x0990A1u, "NTSC_DV100_720p"},
    {"dvp7", 0x0A10A1u, "PAL_DV100_720p"},
    {"dvn1", 0x0A90A1u, "NTSC_DV100_1080i"},
    {"dvp1", 0x0B10A1u, "PAL_DV100_1080i"},
    {"yvi2", 0x0C9881u, "YUV_420_MPEG2_FIELD"},
    {"yv12", 0x0D1881u, "YUV_420_MPEG2_FRAME"},
    {"yvif", 0x0C9801u, "YUV_420_MPEG2_FIELD_FullRange"},
    {"yv1f", 0x0D1801u, "YUV_420_MPEG2_FRAME_FullRange"},
    {"yvi7", 0x0C98A1u, "YUV_420_MPEG2_FIELD_709"},
    {"yv17", 0x0D18A1u, "YUV_420_MPEG2_FRAME_709"},
    {"yviF", 0x0C9821u, "YUV_420_MPEG2_FIELD_FullRange_709"},
    {"yv1F", 0x0D1821u, "YUV_420_MPEG2_FRAME_FullRange_709"},
    {"Yvi2", 0x0D9881u, "YUV_420_MPEG4_FIELD"},
    {"Yv12", 0x0E1881u, "YUV_420_MPEG4_FRAME"},
    {"Yvif", 0x0D9801u, "YUV_420_MPEG4_FIELD_FullRange"},
    {"Yv1f", 0x0E1801u, "YUV_420_MPEG4_FRAME_FullRange"},
    {"Yvi7", 0x0D98A1u, "YUV_420_MPEG4_FIELD_709"},
    {"Yv17", 0x0E18A1u, "YUV_420_MPEG4_FRAME_709"},
    {"YviF", 0x0D9821u, "YUV_420_MPEG4_FIELD_FullRange_709"},
    {"Yv1F", 0x0E1821u, "YUV_420_MPEG4_FRAME_FullRange_709"},
    {"nvi3", 0x0E9881u, "NV12_MPEG4_FIELD"},
    {"nv13", 0x0F1881u, "NV12_MPEG4_FRAME"},
    {"nvi1", 0x0E9801u, "NV12_MPEG4_FIELD_FullRange"},
    {"nv11", 0x0F1801u, "NV12_MPEG4_FRAME_FullRange"},
    {"nvi2", 0x0E98A1u, "NV12_MPEG4_FIELD_709"},
    {"nv12", 0x0F18A1u, "NV12_MPEG4_FRAME_709"},
    {"nvi0", 0x0E9821u, "NV12_MPEG4_FIELD_709_FullRange"},
    {"nv10", 0x0F1821u, "NV12_MPEG4_FRAME_709_FullRange"},
    {"Nvi3", 0x0EB881u, "YVU_420_BIPLANAR_MPEG4_FIELD"},
    {"Nv13", 0x0F3881u, "YVU_420_BIPLANAR_MPEG4_FRAME"},
    {"Nvi1", 0x0EB801u, "YVU_420_BIPLANAR_MPEG4_FIELD_FullRange"},
    {"Nv11", 0x0F3801u, "YVU_420_BIPLANAR_MPEG4_FRAME_FullRange"},
    {"Nvi2", 0x0EB8A1u, "YVU_420_BIPLANAR_MPEG4_FIELD_709"},
    {"Nv12", 0x0F38A1u, "YVU_420_BIPLANAR_MPEG4_FRAME_709"},
    {"Nvi0", 0x0EB821u, "YVU_420_BIPLANAR_MPEG4_FIELD_709_FullRange"},
    {"Nv10", 0x0F3821u, "YVU_420_BIPLANAR_MPEG4_FRAME_709_FullRange"},
    {"p210", 0x280BA3u, "P210_422_BIPLANAR_10"},
    {"p21f", 0x280B23u, "Invalid"},
    {"sv20", 0x280B87u, "Invalid"},
    {"sv22", 0x280BA7u, "Invalid"},
    {"p0i0", 0x0E98A3u, "P010_MPEG4_FIELD_709"},
    {"p010", 0x0F18A3u, "P010_MPEG4_FRAME_709"},
    {"p0if", 0x0E9823u, "P010_MPEG4_FIELD_709_FullRange"},
    {"p01f", 0x0F1823u, "P010_MPEG4_FRAME_709_FullRange"},
    {"P0i0", 0x0E98C3u, "P010_MPEG4_FIELD_2020"},
    {"P010", 0x0F18C3u, "P010_MPEG4_FRAME_2020"},
    {"P0if", 0x0E9843u, "P010_MPEG4_FIELD_2020_FullRange"},
    {"P01f", 0x0F1843u, "P010_MPEG4_FRAME_2020_FullRange"},
    {"POi0", 0x0E98E3u, "P010_MPEG4_FIELD_HDR"},
    {"PO10", 0x0F18E3u, "P010_MPEG4_FRAME_HDR"},
    {"POif", 0x0E9863u, "P010_MPEG4_FIELD_FullRange"},
    {"PO1f", 0x0F1863u, "P010_MPEG4_FRAME_FullRange"},
    {"Phl0", 0x0E98E3u, "P010_MPEG4_FIELD_HDR_HLG"},
    {"PHL0", 0x0F18E3u, "P010_MPEG4_FRAME_HDR_HLG"},
    {"Phlf", 0x0E9863u, "P010_MPEG4_FIELD_FullRange_HLG"},
    {"PHLf", 0x0F1863u, "P010_MPEG4_FRAME_FullRange_HLG"},
    {"y210", 0x080BA3u, "Invalid"},
    {"y21f", 0x080B23u, "Invalid"},
};

} // namespace

TEST(PixelFormatTable, NamesHoldTheirFirstCharacterInTheLowestByte) {
    EXPECT_EQ(static_cast<std::uint32_t>(Name("VUYA")), 0x41595556u);
    EXPECT_EQ(static_cast<std::uint32_t>(Name("badf")), 0x66646162u);
    EXPECT_EQ(kPixelFormatFourCC_Invalid, 0x66646162u);
    EXPECT_EQ(kPixelFormatFourCC_Any, 0u);
    EXPECT_EQ(kPixelFormat_Invalid, PixelFormat(Name("badf"), PixelFormatProperties(0x78000)));
    EXPECT_EQ(kPixelFormat_Any, PixelFormat(static_cast<PixelFormatName>(0), PixelFormatProperties(0x178000)));
    EXPECT_EQ(PixelFormatProperties().GetWord(), 0x78000u);
    EXPECT_EQ(PixelFormat(), kPixelFormat_Invalid);
}

// FourCC text of four bytes gives the name whose lowest byte is its first byte, the same
// as the compile-time form; any other length gives no name.
TEST(PixelFormatTable, NameFromFourCCText) {
    for (Row const& row : kRows) {
        std::optional<PixelFormatName> const name = PixelFormatNameFromFourCC(row.fourCC);
        ASSERT_TRUE(name.has_value()) << row.fourCC;
        EXPECT_EQ(*name, Name(row.fourCC)) << row.fourCC;
    }
    EXPECT_EQ(PixelFormatNameFromFourCC("VUYA"), static_cast<PixelFormatName>(0x41595556u));
    // Case, unknown names, custom names, bytes above 127 and NULs all convert.
    EXPECT_NE(PixelFormatNameFromFourCC("vuya"), PixelFormatNameFromFourCC("VUYA"));
    EXPECT_EQ(LookupPropertiesForName(*PixelFormatNameFromFourCC("zzzz")).GetWord(), 0x78000u);
    EXPECT_TRUE(IsCustomPixelFormatName(*PixelFormatNameFromFourCC("@abc")));
    EXPECT_EQ(PixelFormatNameFromFourCC("\xff\x01" "ab"), static_cast<PixelFormatName>(0x626101FFu));
    EXPECT_EQ(PixelFormatNameFromFourCC(std::string_view("\0\0\0\0", 4)), static_cast<PixelFormatName>(0u));
    for (char const* text : {"", "v21", "v2100", "VUYA "}) {
        EXPECT_FALSE(PixelFormatNameFromFourCC(text).has_value()) << '"' << text << '"';
    }
    static_assert(*PixelFormatNameFromFourCC("badf") == kPixelFormat_Invalid.GetName(), "usable at compile time");
}

// Every row, through the indexes: the name gives the row's word and descriptive
// name, and the word gives back the first row that has it.
TEST(PixelFormatTable, EveryRowLooksUpBothWays) {
    ASSERT_EQ(std::size(kRows), 123u);
    for (Row const& row : kRows) {
        SCOPED_TRACE(row.fourCC);
        PixelFormatName const name = Name(row.fourCC);
        EXPECT_EQ(LookupPropertiesForName(name).GetWord(), row.word);
        EXPECT_EQ(Text(GetFourCCDescriptiveName(name)), row.descriptiveName);
        std::string const guessed = std::string(row.fourCC);
        PixelFormatName const expected = guessed == "Phl0"   ? Name("POi0")
                                         : guessed == "PHL0" ? Name("PO10")
                                         : guessed == "Phlf" ? Name("POif")
                                         : guessed == "PHLf" ? Name("PO1f")
                                                             : name;
        EXPECT_EQ(GuessNameForProperties(PixelFormatProperties(row.word)), expected);
    }
}

TEST(PixelFormatTable, LookupOfSpecialAndUnknownNames) {
    moxtest::AssertCapture capture;
    EXPECT_EQ(LookupPropertiesForName(static_cast<PixelFormatName>(kPixelFormatFourCC_Any)).GetWord(), 0x178000u);
    EXPECT_EQ(LookupPropertiesForName(static_cast<PixelFormatName>(kPixelFormatFourCC_Invalid)).GetWord(), 0x78000u);
    for (PixelFormatName const name : {Name("vuyA"), Name("P0I0"), Name("zzzz"), static_cast<PixelFormatName>(1),
                                       static_cast<PixelFormatName>(0xFFFFFFFFu)}) {
        EXPECT_EQ(LookupPropertiesForName(name).GetWord(), 0x78000u) << std::hex << name;
        EXPECT_EQ(Text(GetFourCCDescriptiveName(name)), "Invalid");
    }
    // The letter O and the digit 0 are different rows.
    EXPECT_EQ(LookupPropertiesForName(Name("PO10")).GetWord(), 0x0F18E3u);
    EXPECT_EQ(LookupPropertiesForName(Name("P010")).GetWord(), 0x0F18C3u);
    EXPECT_EQ(Text(GetFourCCDescriptiveName(static_cast<PixelFormatName>(kPixelFormatFourCC_Any))), "Invalid");
    EXPECT_EQ(Text(GetFourCCDescriptiveName(static_cast<PixelFormatName>(kPixelFormatFourCC_Invalid))), "Invalid");
    EXPECT_EQ(Text(GetFourCCDescriptiveName(Name("Nv10"))), "YVU_420_BIPLANAR_MPEG4_FRAME_709_FullRange");
    EXPECT_EQ(PixelFormat(Name("VUx7")), PixelFormat(Name("VUx7"), PixelFormatProperties(0x0803BB)));
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(PixelFormatTable, GuessNameForSpecialWords) {
    auto const guess = [](std::uint32_t inWord) {
        return static_cast<std::uint32_t>(GuessNameForProperties(PixelFormatProperties(inWord)));
    };
    EXPECT_EQ(guess(0x178000), kPixelFormatFourCC_Any);
    EXPECT_EQ(guess(0x100000), kPixelFormatFourCC_Any);
    EXPECT_EQ(guess(0x1801A1 & ~0x80000u), kPixelFormatFourCC_Any); // any word of wildcard validity
    for (std::uint32_t const word : {0x78000u, 0u, 0x0F8000u, 0x0801A0u, 0x0801A1u | 0x800000u, 0x1801A1u,
                                     0xFFFFFFFFu, 0x0001A1u}) {
        EXPECT_EQ(guess(word), kPixelFormatFourCC_Invalid) << std::hex << word;
    }
    EXPECT_EQ(guess(0x0801A1), static_cast<std::uint32_t>(Name("VUYA")));
}

TEST(PixelFormatTable, CustomNamesAreResolvedThroughTheRegistryOnly) {
    EXPECT_TRUE(IsCustomPixelFormatName(Name("@tb1")));
    EXPECT_TRUE(IsCustomPixelFormatName(Name("_tb1")));
    EXPECT_FALSE(IsCustomPixelFormatName(Name("t@b1")));
    EXPECT_FALSE(IsCustomPixelFormatName(Name("tb1_")));

    PixelFormatName const custom = Name("@tb1");
    EXPECT_EQ(LookupPropertiesForName(custom).GetWord(), 0x78000u);
    RegisterCustomPixelFormatProperties(custom, PixelFormatProperties(0x0801A1));
    EXPECT_EQ(LookupPropertiesForName(custom).GetWord(), 0x0801A1u);
    RegisterCustomPixelFormatProperties(custom, PixelFormatProperties(0x080181));
    EXPECT_EQ(LookupPropertiesForName(custom).GetWord(), 0x080181u);
    EXPECT_EQ(PixelFormat(custom).GetProperties().GetWord(), 0x080181u);
    EXPECT_EQ(LookupPropertiesForName(Name("_tb1")).GetWord(), 0x78000u);
    // The registry's reverse lookup never reaches GuessNameForProperties.
    EXPECT_EQ(GuessNameForProperties(PixelFormatProperties(0x080181)), Name("vuya"));

    // '@' in another position is no custom name: the table answers, not the registry.
    PixelFormatName const notCustom = Name("t@b1");
    RegisterCustomPixelFormatProperties(notCustom, PixelFormatProperties(0x01000001));
    EXPECT_EQ(LookupPropertiesForName(notCustom).GetWord(), 0x78000u);
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x01000001)), static_cast<std::uint32_t>(notCustom));
}

TEST(PixelFormatRegistry, FindByPropertiesTakesTheSmallestName) {
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000001)), kPixelFormatFourCC_Invalid);

    // Differing only in the first character: '@' (0x40) is below '_' (0x5F).
    RegisterCustomPixelFormatProperties(Name("_fa1"), PixelFormatProperties(0x02000001));
    RegisterCustomPixelFormatProperties(Name("@fa1"), PixelFormatProperties(0x02000001));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000001)), static_cast<std::uint32_t>(Name("@fa1")));

    // The fourth character weighs most.
    RegisterCustomPixelFormatProperties(Name("@fb2"), PixelFormatProperties(0x02000002));
    RegisterCustomPixelFormatProperties(Name("_fb1"), PixelFormatProperties(0x02000002));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000002)), static_cast<std::uint32_t>(Name("_fb1")));

    // A name that moves to another word is no longer found under the old one.
    RegisterCustomPixelFormatProperties(Name("_fb1"), PixelFormatProperties(0x02000003));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000002)), static_cast<std::uint32_t>(Name("@fb2")));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000003)), static_cast<std::uint32_t>(Name("_fb1")));
}

TEST(PixelFormatRegistry, RegisteringABuiltInNameLeavesTheTableAlone) {
    RegisterCustomPixelFormatProperties(Name("VUYA"), PixelFormatProperties(0x04000001));
    EXPECT_EQ(LookupPropertiesForName(Name("VUYA")).GetWord(), 0x0801A1u);
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x04000001)), static_cast<std::uint32_t>(Name("VUYA")));
}

TEST(PixelFormatAccessors, FieldsOfTheBuiltInFormats) {
    struct Case {
        char const fourCC[5];
        bool valid, dv, is4444, is444, is422;
        Subsampling subsampling;
        Interleaving interleaving;
    };
    Case const cases[] = {
        {"bgra", true, false, true, false, false, kSubsampling_444, Interleaving::kInterleaved},
        {"RGBP", true, false, false, true, false, kSubsampling_444, Interleaving::kPlanar},
        {"ARgP", true, false, true, false, false, kSubsampling_444, Interleaving::kPlanar},
        {"sv44", true, false, false, true, false, kSubsampling_444, Interleaving::kInterleavedChroma},
        {"s4as", true, false, true, false, false, kSubsampling_444, Interleaving::kInterleavedChroma},
        {"uyvy", true, false, false, false, true, kSubsampling_422, Interleaving::kInterleaved},
        {"p210", true, false, false, false, true, kSubsampling_422, Interleaving::kInterleavedChroma},
        {"dvn2", true, true, false, false, false, kSubsampling_DV, Interleaving::kInterleaved},
        {"dvp1", true, true, false, false, false, kSubsampling_DV, Interleaving::kInterleaved},
        {"yv12", true, false, false, false, false, kSubsampling_420, Interleaving::kInterleaved},
        {"P010", true, false, false, false, false, kSubsampling_420, Interleaving::kInterleaved},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fourCC);
        PixelFormat const format(Name(c.fourCC));
        EXPECT_EQ(IsValidPixelFormat(format), c.valid);
        EXPECT_EQ(IsDV(format), c.dv);
        EXPECT_EQ(Is4444Subsampling(format), c.is4444);
        EXPECT_EQ(Is444Subsampling(format), c.is444);
        EXPECT_EQ(Is422Subsampling(format), c.is422);
        EXPECT_EQ(GetSubsampling(format), c.subsampling);
        EXPECT_EQ(GetInterleavingType(format), c.interleaving);
    }
    // Neither the wildcard nor the invalid format is a concrete format.
    for (PixelFormat const& format : {kPixelFormat_Any, kPixelFormat_Invalid}) {
        EXPECT_FALSE(IsValidPixelFormat(format));
        EXPECT_FALSE(Is4444Subsampling(format));
        EXPECT_FALSE(Is444Subsampling(format));
        EXPECT_FALSE(IsDV(format));
    }
}
