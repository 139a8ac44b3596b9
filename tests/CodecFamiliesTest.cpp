/*
 * Checks the lookup from four-character codes to codec family names against a table written out by
 * hand, and the translation of a few codes into others. The table drives the tests: each code in
 * it must give its family, and the codes around it that it does not list must give "unknown". The
 * set made from the table serves both to find repeated codes and to decide which neighbours are
 * unlisted. Codes are built from text by a local function, so that an error in the library's own
 * helper cannot hide itself.
 */
#include "moxmediatypes/CodecFamilies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

using moxmediatypes::GetCodecFamilyName;
using moxmediatypes::TranslateFourCC;
using moxmediatypes::details::CodecFourCC;

namespace {

// A code from its text, first character in the most significant byte (written apart from
// the library's helper so that both are checked).
std::uint32_t Code(std::string const& inText) {
    // For "avc1" the value grows from 0x61 over 0x6176 and 0x617663 to 0x61766331. The length is
    // not checked: three characters leave the top byte zero, and a fifth would push the first one
    // out.
    std::uint32_t code = 0;
    for (char c : inText) {
        // Where char is signed, a character above 0x7F would otherwise widen to a negative number
        // and set all the higher bytes.
        code = (code << 8) | static_cast<unsigned char>(c);
    }
    return code;
}

// One expected name with the codes that must give it. Spaces that pad a code to four characters
// belong to the code.
struct Family {
    char const* name;
    std::vector<std::string> codes;
};

// Every family and all its codes.
std::vector<Family> const kFamilies = {
    {"DNxHD", {"AVdn"}},
    {"DNxHR", {"AVdh"}},
    {"HDV", {"HDV1", "HDV2", "hdv1", "hdv2", "hdv3", "hdv4", "hdv5", "hdv6", "hdv7", "hdv8", "hdv9", "hdva"}},
    {"ProRes", {"ap4h", "ap4x", "apch", "apcn", "apco", "apcs"}},
    {"ProRes RAW", {"aprh", "aprn"}},
    {"XDCAM HD",
     {"xd59", "xd5a", "xd5b", "xd5c", "xd5d", "xd5e", "xd5f", "xdh2", "xdhd", "xdv1", "xdv2", "xdv3", "xdv4", "xdv5",
      "xdv6", "xdv7", "xdv8", "xdv9", "xdva"}},
    {"XDCAM EX", {"XCEX", "xdvb", "xdvc", "xdvd", "xdve", "xdvf"}},
    {"DV", {"05vd", "1hvd", "25vd", "dsv2", "dsvd", "dsvn", "dsvp", "dv5n", "dv5p"}},
    {"DVCPRO HD", {"dvh2", "dvh3", "dvh5", "dvh6", "dvhp", "dvhq", "dvn1", "dvn5", "dvn7"}},
    {"Sony RAW", {"SRAW"}},
    {"Sony XOCN", {"XOCN"}},
    {"REDCODE RAW", {"REDC"}},
    {"N-RAW", {"NRAW"}},
    {"ARRIRAW", {"ARRI"}},
    {"AVC-Intra",
     {"ai12", "ai13", "ai15", "ai16", "ai1p", "ai1q", "ai52", "ai53", "ai55", "ai56", "ai5p", "ai5q", "avci"}},
    {"Blackmagic RAW", {"BRAW"}},
    {"Canon RAW", {"CRAW"}},
    {"Cineform", {"CFHD"}},
    {"JPEG", {"jpeg"}},
    {"JPEG 2000", {"jp2c"}},
    {"PNG", {"png "}},
    {"TIFF", {"tiff"}},
    {"GIF", {"gif "}},
    {"Targa", {"tvjp"}},
    {"Motion JPEG", {"mjpg"}},
    {"MPEG 1", {"MPG1"}},
    {"MPEG 2", {"MPEG", "MPIN"}},
    {"MPEG 4", {"HPIN", "MPG4"}},
    {"H.264", {"H264", "avc1"}},
    {"HEVC", {"HEVC"}},
    {"Cineon / DPX", {"DPX "}},
    {"AVC Long GOP", {"AG17", "AG1t", "AG57", "AG5t", "av10", "avl0", "avl2", "avl5"}},
    {"Uncompressed YUV",
     {"012v", "2VUY", "2YUY", "2vuy", "3YUY", "UYVY", "VUYI", "YUV2", "YV12", "YVYU", "v210", "yvyu"}},
    {"Run length encoding", {"ELRM", "rle "}},
    {"IMX", {"imx "}},
    {"Microsoft Video1", {"CVSM"}},
    {"Windows media video", {"wmv "}},
    {"AAC", {"AAC ", "aac "}},
    {"Uncompressed (PCM)",
     {"16be", "16le", "23lf", "23ni", "42ni", "46lf", "PCM ", "fl32", "fl64", "in24", "in32", "lpcm", "pcm ", "raw ",
      "twos"}},
    {"MPEG Audio", {".mp1", ".mp2", ".mp3", "mp1 ", "mp2 ", "mp4a"}},
    {"Dolby Digital", {"ac-3"}},
    {"Dolby Digital Plus", {"ec-3"}},
    {"Apple Lossless", {"alac"}},
    {"IMA 4:1 ADPCM", {"ima4"}},
    {"MACE 3:1", {"MAC3"}},
    {"MACE 6:1", {"MAC6"}},
    {"Mu-Law PCM", {"ulaw"}},
    {"A-Law PCM", {"alaw"}},
    {"ADPCM", {"apcm"}},
    {"Microsoft GSM", {"gsm "}},
    {"Windows Media Audio", {"wma "}},
    {"WAVE compressed", {"wavc"}},
};

// As a set it drops repeats, which is how the test below notices a code that stands in the table
// twice.
std::set<std::uint32_t> AllListedCodes() {
    std::set<std::uint32_t> codes;
    for (Family const& family : kFamilies) {
        for (std::string const& text : family.codes) {
            codes.insert(Code(text));
        }
    }
    return codes;
}

// Reverses the four bytes: 0x61766331 becomes 0x31637661.
std::uint32_t ByteSwapped(std::uint32_t inCode) {
    return (inCode >> 24) | ((inCode >> 8) & 0xFF00u) | ((inCode << 8) & 0xFF0000u) | (inCode << 24);
}

} // namespace

// The static_assert lines are checked while compiling, so a wrong helper stops the build; they
// also prove that it can be used in constant expressions.
TEST(CodecFamilies, FourCCHelperPutsFirstCharacterInTopByte) {
    static_assert(CodecFourCC("avc1") == 0x61766331u);
    static_assert(CodecFourCC("hdva") == 0x68647661u);
    static_assert(CodecFourCC("xdva") == 0x78647661u);
    static_assert(CodecFourCC("png ") == 0x706E6720u);
    // Characters above 0x7F stay unsigned bytes.
    static_assert(CodecFourCC("\xFF\x80\x01\x00") == 0xFF800100u);
    // Ties the helper to the local function used by the other tests, with a code that starts with
    // a digit.
    EXPECT_EQ(CodecFourCC("05vd"), Code("05vd"));
}

TEST(CodecFamilies, EveryListedCodeGivesItsFamily) {
    std::size_t count = 0;
    for (Family const& family : kFamilies) {
        for (std::string const& text : family.codes) {
            EXPECT_EQ(GetCodecFamilyName(Code(text)), family.name) << "'" << text << "'";
            ++count;
        }
    }
    // The totals guard the table itself: a family or code lost while editing would otherwise only
    // mean fewer checks. They have to be changed together with the table.
    EXPECT_EQ(kFamilies.size(), 52u);
    EXPECT_EQ(count, 162u);
    EXPECT_EQ(AllListedCodes().size(), count) << "a code is listed twice";
}

// Shows that the lookup accepts exact codes only, with no ranges that reach too far and no
// tolerance for byte order.
TEST(CodecFamilies, CodesNextToListedOnesAreUnknown) {
    std::set<std::uint32_t> const listed = AllListedCodes();
    std::size_t checked = 0;
    for (std::uint32_t const code : listed) {
        // The codes just below and above, and the code with its bytes in the other order.
        for (std::uint32_t const other : {code - 1, code + 1, ByteSwapped(code)}) {
            // A neighbour may be listed itself: "hdv1" plus one is "hdv2", and "23lf" reversed is
            // "fl32". Those are covered by the test above and skipped here.
            if (listed.count(other) == 0) {
                EXPECT_EQ(GetCodecFamilyName(other), "unknown") << std::hex << other;
                ++checked;
            }
        }
    }
    // At most 3 * 162 = 486 candidates exist; the bound makes sure that the skipping leaves enough
    // of them.
    EXPECT_GT(checked, 300u);

    for (char const* text : {"apcr", "xdv0", "xdvg", "hdv0", "hdvb", "HDV3", "ai14", "ai1r", "dvh4", "dvn2",
                             "AVDN", "avdn", "dv50", "MSVC", "fl23", "cva1", "cva4", "MCPT", "mp3 ", "rle\0"}) {
        // The explicit length of 4 keeps the zero in "rle\0", which would otherwise end the string
        // after three characters. The other texts have exactly four.
        EXPECT_EQ(GetCodecFamilyName(Code(std::string(text, 4))), "unknown") << text;
    }
    EXPECT_EQ(GetCodecFamilyName(0), "unknown");
    EXPECT_EQ(GetCodecFamilyName(std::numeric_limits<unsigned int>::max()), "unknown");
}

// "xdva" and "xdvb" differ by one yet belong to different families, so a limit moved by a single
// code shows up here.
TEST(CodecFamilies, NeighbouringFamiliesStayApart) {
    for (char const* text : {"xdv1", "xdv5", "xdv9", "xdva"}) {
        EXPECT_EQ(GetCodecFamilyName(Code(text)), "XDCAM HD") << text;
    }
    for (char const* text : {"xdvb", "xdvc", "xdvd", "xdve", "xdvf"}) {
        EXPECT_EQ(GetCodecFamilyName(Code(text)), "XDCAM EX") << text;
    }
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("apch")), "ProRes");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("aprh")), "ProRes RAW");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("avc1")), "H.264");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("H264")), "H.264");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("fl32")), "Uncompressed (PCM)");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("23lf")), "Uncompressed (PCM)");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("v210")), "Uncompressed YUV");
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("012v")), "Uncompressed YUV");
}

// Four codes become "avci" and one becomes "MPEG"; the others tried here come back as they are. As
// "avci" and "MPEG" are among those, translating twice gives the same as translating once.
TEST(CodecFamilies, TranslateFourCC) {
    for (char const* text : {"cva1", "cva2", "cva3", "cva4"}) {
        EXPECT_EQ(TranslateFourCC(Code(text)), CodecFourCC("avci")) << text;
    }
    EXPECT_EQ(TranslateFourCC(CodecFourCC("MCPT")), CodecFourCC("MPEG"));
    // Neighbours and the translated codes themselves are returned unchanged.
    for (char const* text : {"cva0", "cva5", "cvb1", "avci", "MCPS", "MCPU", "MPEG", "mcpt", "CVA1"}) {
        EXPECT_EQ(TranslateFourCC(Code(text)), Code(text)) << text;
    }
    EXPECT_EQ(TranslateFourCC(0u), 0u);
    EXPECT_EQ(TranslateFourCC(std::numeric_limits<unsigned int>::max()), std::numeric_limits<unsigned int>::max());
    // The family lookup does not translate first.
    EXPECT_EQ(GetCodecFamilyName(CodecFourCC("cva1")), "unknown");
    // A caller holding such a code has to translate it before asking for the family: "cva1"
    // becomes "avci", which the table knows.
    EXPECT_EQ(GetCodecFamilyName(TranslateFourCC(CodecFourCC("cva1"))), "AVC-Intra");
    EXPECT_EQ(GetCodecFamilyName(TranslateFourCC(CodecFourCC("MCPT"))), "MPEG 2");
}
