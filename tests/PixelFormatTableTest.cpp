#include "PixelFormatTable.h"
#include "AssertCapture.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

using namespace moxmediatypes;

namespace {

// The reference to an array of five chars admits four characters and the closing NUL, so a literal
// of another length does not compile. A fourCC kept in a struct must be a char[5] as well, since a
// plain pointer cannot bind here.
constexpr PixelFormatName Name(char const (&inText)[5]) { return details::PixelFormatNameFromText(inText); }

std::string Text(moxcore::UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

// The library's own table; the rows are checked below through the fields of their words.
constexpr auto const& kPixelFormatRows = details::PixelFormatTable::kRows;
using Row = details::PixelFormatTable::Row;

} // namespace

TEST(PixelFormatTable, NamesHoldTheirFirstCharacterInTheLowestByte) {
    // 'V' is 0x56, 'U' 0x55, 'Y' 0x59 and 'A' 0x41, so with the first character lowest the number
    // reads backwards as 0x41595556. Names compared as numbers are therefore ordered by their
    // fourth character first.
    EXPECT_EQ(static_cast<std::uint32_t>(Name("VUYA")), 0x41595556u);
    EXPECT_EQ(static_cast<std::uint32_t>(Name("badf")), 0x66646162u);
    EXPECT_EQ(kPixelFormatFourCC_Invalid, 0x66646162u);
    EXPECT_EQ(kPixelFormatFourCC_Any, 0u);
    EXPECT_EQ(kPixelFormat_Invalid, PixelFormat(Name("badf"), PixelFormatProperties(0x78000)));
    EXPECT_EQ(kPixelFormat_Any, PixelFormat(static_cast<PixelFormatName>(0), PixelFormatProperties(0x178000)));
    // A default-constructed word or format is the invalid one rather than zero, so a format left
    // unset is not mistaken for kPixelFormat_Any, whose name is 0.
    EXPECT_EQ(PixelFormatProperties().GetWord(), 0x78000u);
    EXPECT_EQ(PixelFormat(), kPixelFormat_Invalid);
}

// FourCC text of four bytes gives the name whose lowest byte is its first byte, the same
// as the compile-time form; any other length gives no name.
TEST(PixelFormatTable, NameFromFourCCText) {
    for (Row const& row : kPixelFormatRows) {
        std::optional<PixelFormatName> const name = PixelFormatNameFromFourCC(row.fourCC);
        ASSERT_TRUE(name.has_value()) << row.fourCC;
        EXPECT_EQ(*name, Name(row.fourCC)) << row.fourCC;
    }
    EXPECT_EQ(PixelFormatNameFromFourCC("VUYA"), static_cast<PixelFormatName>(0x41595556u));
    // Case, unknown names, custom names, bytes above 127 and NULs all convert.
    EXPECT_NE(PixelFormatNameFromFourCC("vuya"), PixelFormatNameFromFourCC("VUYA"));
    EXPECT_EQ(LookupPropertiesForName(*PixelFormatNameFromFourCC("zzzz")).GetWord(), 0x78000u);
    EXPECT_TRUE(IsCustomPixelFormatName(*PixelFormatNameFromFourCC("@abc")));
    EXPECT_EQ(PixelFormatNameFromFourCC("\xff\x01"
                                        "ab"),
              static_cast<PixelFormatName>(0x626101FFu));
    EXPECT_EQ(PixelFormatNameFromFourCC(std::string_view("\0\0\0\0", 4)), static_cast<PixelFormatName>(0u));
    for (char const* text : {"", "v21", "v2100", "VUYA "}) {
        EXPECT_FALSE(PixelFormatNameFromFourCC(text).has_value()) << '"' << text << '"';
    }
    static_assert(*PixelFormatNameFromFourCC("badf") == kPixelFormat_Invalid.GetName(), "usable at compile time");
}

// Every row, through the indexes: the name gives the row's word and descriptive
// name, and the word gives back the first row that has it.
TEST(PixelFormatTable, EveryRowLooksUpBothWays) {
    ASSERT_EQ(std::size(kPixelFormatRows), 123u);
    for (Row const& row : kPixelFormatRows) {
        SCOPED_TRACE(row.fourCC);
        PixelFormatName const name = Name(row.fourCC);
        EXPECT_EQ(LookupPropertiesForName(name).GetWord(), row.properties);
        EXPECT_EQ(Text(GetFourCCDescriptiveName(name)), row.descriptiveName);
        std::string const guessed = std::string(row.fourCC);
        PixelFormatName const expected = guessed == "Phl0"   ? Name("POi0")
                                         : guessed == "PHL0" ? Name("PO10")
                                         : guessed == "Phlf" ? Name("POif")
                                         : guessed == "PHLf" ? Name("PO1f")
                                                             : name;
        EXPECT_EQ(GuessNameForProperties(PixelFormatProperties(row.properties)), expected);
    }
}

namespace {

// The fields of a property word, in the order of their bits.
struct DecodedWord {
    bool yuv;
    std::uint32_t depthCode;
    bool isFloat;
    std::uint32_t matrix;
    bool limitedRange;
    std::uint32_t alpha;
    std::uint32_t subsampling;
    bool swappedOrder;
    bool linear;
    std::uint32_t layoutClass;
    std::uint32_t interleaving;
};

DecodedWord Decode(std::uint32_t inWord) {
    namespace pw = details::PropertyWord;
    DecodedWord fields{};
    fields.yuv = pw::IsYUV(inWord);
    fields.depthCode = pw::GetDepthCode(inWord);
    fields.isFloat = pw::IsFloat(inWord);
    fields.matrix = pw::GetMatrixCode(inWord);
    fields.limitedRange = pw::IsLimitedRange(inWord);
    fields.alpha = pw::GetAlphaKind(inWord);
    fields.subsampling = pw::GetSubsamplingCode(inWord);
    fields.swappedOrder = pw::IsSwappedOrder(inWord);
    fields.linear = pw::IsLinear(inWord);
    fields.layoutClass = pw::GetLayoutClass(inWord);
    fields.interleaving = pw::GetInterleavingCode(inWord);
    return fields;
}

bool Has(std::string const& inText, char const* inPart) { return inText.find(inPart) != std::string::npos; }
bool StartsWith(std::string const& inText, char const* inPrefix) { return inText.rfind(inPrefix, 0) == 0; }
bool EndsWith(std::string const& inText, std::string const& inSuffix) {
    return inText.size() >= inSuffix.size() &&
           inText.compare(inText.size() - inSuffix.size(), inSuffix.size(), inSuffix) == 0;
}

// The fields that a descriptive name states: "VUYA_4444_8u_709" is YUV with straight alpha,
// 4:4:4, 8 bits and BT.709. The names leave out what most rows have: 8 bits, BT.601, the
// first component order, limited range for YUV unless "FullRange". The order of the
// "RGB_" rows is not in their names (outOrderKnown false).
DecodedWord FieldsNamedBy(std::string const& inName, bool& outOrderKnown) {
    std::string const family = inName.substr(0, inName.find('_'));
    auto const isFamily = [&family](std::initializer_list<char const*> inFamilies) {
        for (char const* name : inFamilies) {
            if (family == name) return true;
        }
        return false;
    };
    DecodedWord f{};
    f.yuv = !Has(inName, "RGB") && !Has(inName, "BGR");
    // P210 is a 10-bit 4:2:2 format in 16-bit containers, which carry an ignored alpha slot.
    f.alpha = isFamily({"VUYA", "BGRA", "ARGB"})           ? 1
              : isFamily({"VUYP", "BGRP", "PRGB"})         ? 2
              : isFamily({"VUYX", "BGRX", "XRGB", "P210"}) ? 3
                                                           : 0;
    f.isFloat = Has(inName, "_32f");
    bool const tenBits = Has(inName, "_10u") || EndsWith(inName, "_10") || family == "P010";
    f.depthCode = f.isFloat ? 5 : Has(inName, "_15u") ? 2 : tenBits ? 1 : 0;
    // RGB rows carry the BT.709 code, and so do the high-definition DV100 and P210 rows,
    // which do not say it; a P010 name without a matrix is one of the HDR rows.
    bool const bt709 = !f.yuv || Has(inName, "_709") || Has(inName, "DV100") || family == "P210";
    bool const hdr = Has(inName, "_HDR") || Has(inName, "_HLG") || family == "P010";
    f.matrix = bt709 ? 1 : Has(inName, "_2020") ? 2 : hdr ? 3 : 0;
    f.limitedRange = f.yuv && !Has(inName, "FullRange");

    struct NamedLayout {
        char const* part;
        std::uint32_t layoutClass;
    };
    // The first part that the name has gives its layout class.
    NamedLayout const kLayouts[] = {
        {"NTSCDV25", 1},
        {"PALDV25", 2},
        {"NTSC_DV100_720p", 3},
        {"PAL_DV100_720p", 4},
        {"NTSC_DV100_1080i", 5},
        {"PAL_DV100_1080i", 6},
        {"NTSCDV50", 7},
        {"PALDV50", 8},
        {"YUV_420_MPEG2_FIELD", 9},
        {"YUV_420_MPEG2_FRAME", 10},
        {"YUV_420_MPEG4_FIELD", 11},
        {"YUV_420_MPEG4_FRAME", 12},
        {"MPEG4_FIELD", 13},
        {"MPEG4_FRAME", 14}, // NV12, V before U, P010
    };
    for (NamedLayout const& layout : kLayouts) {
        if (Has(inName, layout.part)) {
            f.layoutClass = layout.layoutClass;
            break;
        }
    }
    f.subsampling = f.layoutClass >= 1 && f.layoutClass <= 8 ? kSubsampling_DV
                    : Has(inName, "_422")                    ? kSubsampling_422
                    : f.layoutClass >= 9                     ? kSubsampling_420
                                                             : kSubsampling_444;
    outOrderKnown = !StartsWith(inName, "RGB_");
    f.swappedOrder = isFamily({"ARGB", "PRGB", "XRGB", "YUYV", "YVU"});
    f.linear = Has(inName, "_Linear");
    // The MPEG layout classes hold their planes themselves; their interleaving field is 0.
    f.interleaving = Has(inName, "_Planar") ? 2 : Has(inName, "BIPLANAR") && f.layoutClass == 0 ? 1 : 0;
    return f;
}

} // namespace

// Every row's word, read field by field, says what its descriptive name says.
TEST(PixelFormatTable, EveryWordHasTheFieldsItsDescriptiveNameStates) {
    std::size_t named = 0;
    for (Row const& row : kPixelFormatRows) {
        std::string const name = row.descriptiveName;
        if (name == "Invalid") continue;
        ++named;
        SCOPED_TRACE(std::string(row.fourCC) + " " + name);
        bool orderKnown = true;
        DecodedWord const expected = FieldsNamedBy(name, orderKnown);
        DecodedWord const word = Decode(row.properties);
        EXPECT_EQ(word.yuv, expected.yuv);
        EXPECT_EQ(word.depthCode, expected.depthCode);
        EXPECT_EQ(word.isFloat, expected.isFloat);
        EXPECT_EQ(word.matrix, expected.matrix);
        EXPECT_EQ(word.limitedRange, expected.limitedRange);
        EXPECT_EQ(word.alpha, expected.alpha);
        EXPECT_EQ(word.subsampling, expected.subsampling);
        if (orderKnown) {
            EXPECT_EQ(word.swappedOrder, expected.swappedOrder);
        }
        EXPECT_EQ(word.linear, expected.linear);
        EXPECT_EQ(word.layoutClass, expected.layoutClass);
        EXPECT_EQ(word.interleaving, expected.interleaving);
    }
    EXPECT_EQ(named, 109u);
}

// What holds for every row, the rows without a descriptive name included.
TEST(PixelFormatTable, EveryWordKeepsTheRulesOfTheTable) {
    namespace pw = details::PropertyWord;
    for (Row const& row : kPixelFormatRows) {
        SCOPED_TRACE(row.fourCC);
        std::uint32_t const word = row.properties;
        DecodedWord const fields = Decode(word);
        EXPECT_EQ(pw::GetValidity(word), pw::kValidityConcrete);
        EXPECT_EQ(word >> 23, 0u); // the bits above the fields
        EXPECT_NE(fields.layoutClass, pw::kLayoutClassUnknown);
        EXPECT_NE(pw::GetComponentBits(word), 0u);
        EXPECT_EQ(fields.isFloat, fields.depthCode == pw::kDepthCode32);
        // Every DV row, and only the DV rows, has the DV subsampling.
        EXPECT_EQ(fields.subsampling == kSubsampling_DV, pw::IsDVLayout(word));
        if (fields.layoutClass >= 9) {
            EXPECT_TRUE(fields.yuv);
            EXPECT_EQ(fields.subsampling, kSubsampling_420);
            EXPECT_EQ(fields.interleaving, 0u);
        }
        if (!fields.yuv) {
            EXPECT_EQ(fields.matrix, 1u);
            EXPECT_FALSE(fields.limitedRange);
            EXPECT_EQ(fields.layoutClass, 0u);
        }
    }
}

TEST(PixelFormatTable, LookupOfSpecialAndUnknownNames) {
    // Has to exist before the first lookup, because the check at the end of the test expects that
    // none of these failed lookups reported an assertion. An unknown name is an ordinary result,
    // not a programming error.
    moxtest::AssertCapture capture;
    EXPECT_EQ(LookupPropertiesForName(static_cast<PixelFormatName>(kPixelFormatFourCC_Any)).GetWord(), 0x178000u);
    EXPECT_EQ(LookupPropertiesForName(static_cast<PixelFormatName>(kPixelFormatFourCC_Invalid)).GetWord(), 0x78000u);
    // Near misses in case and in O, 0 and I, then an unused name and numbers near both ends of the
    // 32-bit range.
    for (PixelFormatName const name : {Name("vuyA"), Name("P0I0"), Name("zzzz"), static_cast<PixelFormatName>(1),
                                       static_cast<PixelFormatName>(0xFFFFFFFFu)}) {
        EXPECT_EQ(LookupPropertiesForName(name).GetWord(), 0x78000u) << std::hex << name;
        EXPECT_EQ(Text(GetFourCCDescriptiveName(name)), "Invalid");
    }
    // The letter O and the digit 0 are different rows.
    EXPECT_EQ(LookupPropertiesForName(Name("PO10")).GetWord(), 0x0F18E3u);
    EXPECT_EQ(LookupPropertiesForName(Name("P010")).GetWord(), 0x0F18C3u);
    // The wildcard has a word of its own, 0x178000, but no descriptive name, so it shares the text
    // "Invalid" with names that are not found.
    EXPECT_EQ(Text(GetFourCCDescriptiveName(static_cast<PixelFormatName>(kPixelFormatFourCC_Any))), "Invalid");
    EXPECT_EQ(Text(GetFourCCDescriptiveName(static_cast<PixelFormatName>(kPixelFormatFourCC_Invalid))), "Invalid");
    EXPECT_EQ(Text(GetFourCCDescriptiveName(Name("Nv10"))), "YVU_420_BIPLANAR_MPEG4_FRAME_709_FullRange");
    // The constructor that takes only a name fills in the word from the lookup, here 0x0803BB.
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
    for (std::uint32_t const word :
         {0x78000u, 0u, 0x0F8000u, 0x0801A0u, 0x0801A1u | 0x800000u, 0x1801A1u, 0xFFFFFFFFu, 0x0001A1u}) {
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
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x01000001)),
              static_cast<std::uint32_t>(notCustom));
}

TEST(PixelFormatRegistry, FindByPropertiesTakesTheSmallestName) {
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000001)), kPixelFormatFourCC_Invalid);

    // Differing only in the first character: '@' (0x40) is below '_' (0x5F).
    RegisterCustomPixelFormatProperties(Name("_fa1"), PixelFormatProperties(0x02000001));
    RegisterCustomPixelFormatProperties(Name("@fa1"), PixelFormatProperties(0x02000001));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000001)),
              static_cast<std::uint32_t>(Name("@fa1")));

    // The fourth character weighs most.
    RegisterCustomPixelFormatProperties(Name("@fb2"), PixelFormatProperties(0x02000002));
    RegisterCustomPixelFormatProperties(Name("_fb1"), PixelFormatProperties(0x02000002));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000002)),
              static_cast<std::uint32_t>(Name("_fb1")));

    // A name that moves to another word is no longer found under the old one.
    RegisterCustomPixelFormatProperties(Name("_fb1"), PixelFormatProperties(0x02000003));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000002)),
              static_cast<std::uint32_t>(Name("@fb2")));
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x02000003)),
              static_cast<std::uint32_t>(Name("_fb1")));
}

TEST(PixelFormatRegistry, RegisteringABuiltInNameLeavesTheTableAlone) {
    RegisterCustomPixelFormatProperties(Name("VUYA"), PixelFormatProperties(0x04000001));
    EXPECT_EQ(LookupPropertiesForName(Name("VUYA")).GetWord(), 0x0801A1u);
    EXPECT_EQ(FindCustomPixelFormatByProperties(PixelFormatProperties(0x04000001)),
              static_cast<std::uint32_t>(Name("VUYA")));
}

TEST(PixelFormatAccessors, FieldsOfTheBuiltInFormats) {
    struct Case {
        char const fourCC[5];
        // is4444 and is444 exclude each other although both go with kSubsampling_444: "bgra" is
        // the first, "RGBP" the second. The 4:2:0 formats leave all four predicates after valid
        // false, so only GetSubsampling identifies them.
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
        // Only the name is given, so each expectation covers the table's word and the decoding of
        // its fields together.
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
        // Bit 19 is clear in both words: 0x178000 has bit 20 instead, 0x78000 neither. Code that
        // branches on these predicates must not take either for a real layout.
        EXPECT_FALSE(IsValidPixelFormat(format));
        EXPECT_FALSE(Is4444Subsampling(format));
        EXPECT_FALSE(Is444Subsampling(format));
        EXPECT_FALSE(IsDV(format));
    }
}
