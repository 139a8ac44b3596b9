// Descriptions of pixel formats, pixel aspect ratios, alpha kinds, render qualities and
// frame sizes, and the text output of a pixel format.
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/RenderQuality.h"

#include "AssertCapture.h"
#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include "moxcore/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;
namespace pw = details::PropertyWord;

using moxtest::Text;

// The array reference accepts only literals of exactly four characters plus the terminator, so a
// name of the wrong length does not compile. The first character lands in the lowest byte, which
// is why descriptions show the name reversed: "VUYA" reads as AYUV.
PixelFormat Format(char const (&inFourCC)[5], std::uint32_t inWord) {
    return PixelFormat(details::PixelFormatNameFromText(inFourCC), PixelFormatProperties(inWord));
}
// For tests where only the property word matters. The name "test" starts with neither "@" nor "_",
// so it is not taken for a custom format and the word decides the text.
PixelFormat Format(std::uint32_t inWord) { return Format("test", inWord); }

// Looks the text up at the moment of the call, so the result depends on the localizer installed
// then; with none installed it is the built-in English.
std::string Describe(PixelFormat inFormat) { return Text(PixelFormatDescription(inFormat)); }

// Base for words assembled from single fields. It leaves the limited range bit 0x80 clear, so an
// ordinary format built on it ends in "Full Range" unless the test adds 0x80.
constexpr std::uint32_t kConcrete = pw::kValidityConcrete;

// ---- Pixel formats ------------------------------------------------------------------------

TEST(VideoDescriptions, OrdinaryFormatsShowComponentsSubsamplingAndSuffixes) {
    // Pairs a raw property word with its full English text. Reading 0x00280BA3 from the low end:
    // bit 0 set gives YUV, 0x02 is depth code 1 (10 bits), bit 0x10 clear gives "u", 0x20 is
    // matrix code 1 (709), 0x80 is limited range, 0x300 is the alpha kind shown as X, 0x800 is 422
    // and 0x200000 is BiPlanar.
    struct Case {
        std::uint32_t word;
        char const* text;
    };
    // Neighbouring rows often differ in one field, so a failure points at that field: the second
    // word is the first without 0x80 and gains "Full Range". The third holds matrix bit 0x20 as
    // well, yet shows no 709, because a matrix is named only for YUV. Suffixes keep a fixed order:
    // matrix, Linear, Full Range, BiPlanar.
    Case const cases[] = {
        {0x00280BA3, "VUYX 422 10u 709 BiPlanar"},
        {0x00280B23, "VUYX 422 10u 709 Full Range BiPlanar"},
        {0x0008033A, "BGRX 4444 32f Full Range"},
        {0x0048213A, "ARGB 4444 32f Full Range"}, // planar is not shown
        {0x0048203A, "RGB 4444 32f Full Range"},
        {0x00080181, "VUYA 4444 8u 601"},
        {0x00084181, "VUYA 4444 8u 601 Linear"},
        {0x00080281, "VUYP 4444 8u 601"},
        {0x000822A1, "PYUV 4444 8u 709"}, // swapped YUV order, alpha in front
        {0x00080480, "BGR 4444 8u"},      // alpha kinds 4 to 7 have no letter
        {0x00084000 | 0x200000, "BGR 4444 8u Linear Full Range BiPlanar"},
        // Not concrete, not a wildcard: the body without suffixes.
        {0x00180181, "VUYA 4444"},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) EXPECT_EQ(Describe(Format(c.word)), c.text) << std::hex << c.word;
    // Valid words must not only give the right text but also raise no assertion, including the one
    // that is neither concrete nor a wildcard.
    EXPECT_EQ(capture.Count(), 0u);

    // Each depth code and matrix code.
    char const* const depths[] = {"8", "10", "15", "16", "24", "32"};
    // Codes 0 to 5 are the ones that name a depth; 6 and 7 are covered by the next test. The 0x80
    // in the word keeps the "Full Range" suffix away, so the text ends with the type letter.
    for (std::uint32_t code = 0; code < 6; ++code) {
        EXPECT_EQ(Describe(Format(pw::WithDepthCode(kConcrete | 0x80, code))),
                  std::string("BGR 4444 ") + depths[code] + "u");
    }
    char const* const matrices[] = {"601", "709", "2020", "2020 HDR"};
    // 0x81 is limited range plus the YUV bit. Without bit 0 the components would be BGR and no
    // matrix would be shown, so the loop would test nothing.
    for (std::uint32_t code = 0; code < 4; ++code) {
        EXPECT_EQ(Describe(Format(pw::WithMatrixCode(kConcrete | 0x81, code))),
                  std::string("VUY 4444 8u ") + matrices[code]);
    }
    // Built-in rows describe themselves through their name's word.
    EXPECT_EQ(Describe(PixelFormat(details::PixelFormatNameFromText("vuya"))), "VUYA 4444 8u 601");
}

// A field with an unknown code contributes an empty string and one assertion report, while the
// rest of the description is still built. The blanks around the field stay, so "BGR 4444 8u"
// becomes "BGR  8u" with two blanks.
TEST(VideoDescriptions, AFailedFieldLeavesItsPlaceEmpty) {
    struct Case {
        std::uint32_t word;
        char const* text;
        char const* function;
        char const* message;
    };
    // Each word has exactly one bad field, since the check below accepts a single report. The
    // function names are compared too, so renaming or moving those helpers in the library means
    // changing these strings.
    Case const cases[] = {
        // Subsampling 2 or 3 in an ordinary layout: two blanks stand before the depth.
        {kConcrete | 0x80 | pw::WithSubsamplingCode(0, kSubsampling_DV), "BGR  8u",
         "moxmediatypes::`anonymous-namespace'::SubsamplingDescription", "Unrecognized subsampling"},
        {kConcrete | 0x81 | pw::WithSubsamplingCode(0, kSubsampling_420), "VUY  8u 601",
         "moxmediatypes::`anonymous-namespace'::SubsamplingDescription", "Unrecognized subsampling"},
        // Depth codes 6 and 7 name no depth: the type letter stands alone.
        {pw::WithDepthCode(kConcrete | 0x80, 6), "BGR 4444 u",
         "moxmediatypes::`anonymous-namespace'::ChannelBitDepthDescription", "Unrecognized channel bit depth"},
        {pw::WithDepthCode(kConcrete | 0x90, 7), "BGR 4444 f",
         "moxmediatypes::`anonymous-namespace'::ChannelBitDepthDescription", "Unrecognized channel bit depth"},
    };
    for (Case const& c : cases) {
        // Created anew for each case, so that reports from an earlier word cannot count towards
        // this one. The description has to be made before the report is checked.
        moxtest::AssertCapture capture;
        EXPECT_EQ(Describe(Format(c.word)), c.text) << std::hex << c.word;
        EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, c.function, "false", c.message)) << std::hex << c.word;
    }
}

TEST(VideoDescriptions, LayoutClassesChooseTheBody) {
    char const* const dv[] = {"NTSC DV",
                              "PAL DV",
                              "NTSC DV 100 (720p)",
                              "PAL DV 100 (720p)",
                              "NTSC DV 100 (1080i)",
                              "PAL DV 100 (1080i)",
                              "NTSC DV 50",
                              "PAL DV 50"};
    char const* const mpeg[] = {"YUV 420 MPEG2 Field", "YUV 420 MPEG2 Frame",          "YUV 420 MPEG4 Field",
                                "YUV 420 MPEG4 Frame", "YUV 420 MPEG4 Field BiPlanar", "YUV 420 MPEG4 Frame BiPlanar"};
    moxtest::AssertCapture capture;
    for (std::uint32_t c = 1; c <= 8; ++c) {
        // No suffix, whatever the other fields hold.
        EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete, c))), dv[c - 1]);
        EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete | 0x607FFF, c))), dv[c - 1]);
    }
    for (std::uint32_t c = 9; c <= 14; ++c) {
        // Suffixes only for a YUV 4:2:0 word.
        EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete | 0x1800, c))), mpeg[c - 9]);
        EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete | 0x0801, c))), mpeg[c - 9]);
        EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete | 0x1801, c))),
                  std::string(mpeg[c - 9]) + " 8u 601 Full Range");
    }
    EXPECT_EQ(capture.Count(), 0u);
    // A class-14 YUV 4:2:0 word with depth code 1, matrix 3 and limited range; then full range.
    std::uint32_t const hdr = pw::WithLayoutClass(kConcrete | 0x1800 | 0x80 | 0x60 | 0x02 | 0x01, 14);
    EXPECT_EQ(Describe(Format(hdr)), "YUV 420 MPEG4 Frame BiPlanar 10u 2020 HDR");
    EXPECT_EQ(Describe(Format(hdr & ~pw::kLimitedRangeMask)), "YUV 420 MPEG4 Frame BiPlanar 10u 2020 HDR Full Range");
    // The MPEG condition does not ask for a concrete word.
    EXPECT_EQ(Describe(Format(pw::WithLayoutClass(0x180000 | 0x1801, 12))), "YUV 420 MPEG4 Frame 8u 601 Full Range");
    // Class 15: the FourCC text, most significant byte first, and no suffix.
    EXPECT_EQ(Describe(Format("VUYA", pw::WithLayoutClass(kConcrete | 0x81, 15))),
              "Unknown Compressed Pixel Format (AYUV)");
}

// Pins the order of the decisions: the wildcard comes first, then a custom name, and only after
// that the validity and layout of the word.
TEST(VideoDescriptions, WildcardCustomAndUnknownFormats) {
    EXPECT_EQ(Describe(kPixelFormat_Any), "Any Pixel Format");
    EXPECT_EQ(Describe(kPixelFormat_Invalid), "Unknown Pixel Format");
    // Class 15 alone is not enough for the compressed text. With the validity bits clear the
    // format is unknown, whereas 0xF8000 with the same name gives "Unknown Compressed Pixel Format
    // (AYUV)".
    EXPECT_EQ(Describe(Format("VUYA", 0x78000)), "Unknown Pixel Format");
    // A custom name whatever its word, unless that word is the wildcard's.
    for (std::uint32_t word : {0x00080181u, 0x0u, 0x78000u, 0x88000u, 0xFFE7FFFFu}) {
        EXPECT_EQ(Describe(Format("@ABC", word)), "Custom Pixel Format (CBA@)") << std::hex << word;
        EXPECT_EQ(Describe(Format("_xyz", word)), "Custom Pixel Format (zyx_)") << std::hex << word;
    }
    // Validity 0x100000 is the wildcard and beats the custom name, also when the layout field
    // holds class 15 (0x178000).
    EXPECT_EQ(Describe(Format("@ABC", 0x100000)), "Any Pixel Format");
    EXPECT_EQ(Describe(Format("@ABC", 0x178000)), "Any Pixel Format");
}

TEST(VideoDescriptions, FourCCTextShowsEveryByte) {
    // Bytes below 32 show as blanks, from 128 up as "?"; the most significant byte first.
    PixelFormat const controls(static_cast<PixelFormatName>(0x01807F61u), PixelFormatProperties(0xF8000));
    // The bytes 01, 80, 7F and 61 become a blank, "?", 7F itself and "a". The literal is split
    // because a hex escape takes in as many hex digits as follow: "\x7Fa" would be read as one
    // character.
    EXPECT_EQ(Describe(controls), std::string("Unknown Compressed Pixel Format ( ?\x7F") + "a)");
    PixelFormat const zero(static_cast<PixelFormatName>(0x0000FF40u), PixelFormatProperties(0));
    // The low byte 0x40 is "@", which makes this a custom name even though the word is 0. The two
    // zero bytes at the top come out as blanks rather than ending the text early.
    EXPECT_EQ(Describe(zero), "Custom Pixel Format (  ?@)");
}

// If inserted text were scanned again, "A@1_" would lose its "@1", as there is no second argument
// to fill it. The name is given reversed, so "_1@A" is what yields "A@1_".
TEST(VideoDescriptions, PlaceholdersInACustomNameComeOutUnchanged) {
    // Names whose FourCC text holds "@1" or "@0": the text is filled in once and never scanned again.
    EXPECT_EQ(Describe(Format("_1@A", 0x80181)), "Custom Pixel Format (A@1_)");
    EXPECT_EQ(Describe(Format("_0@@", 0x80181)), "Custom Pixel Format (@@0_)");
    EXPECT_EQ(Describe(Format("@9@@", 0)), "Custom Pixel Format (@@9@)");

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    EXPECT_EQ(Describe(Format("_1@A", 0x80181)), "<$$$/moxmediatypes/PixelFormat/Custom=Custom Pixel Format (A@1_)>");
    // A translation may repeat a placeholder or use one that has no argument: both "@0" receive
    // the name and "@1" becomes empty, which leaves two blanks between the slashes. Translated
    // text comes out without the angle brackets that mark untranslated keys.
    localizer->Translate("$$$/moxmediatypes/PixelFormat/Custom=Custom Pixel Format (@0)", "@0 / @1 / @0");
    EXPECT_EQ(Describe(Format("_1@A", 0x80181)), "A@1_ /  / A@1_");
}

// The test localizer wraps each key it has no translation for in angle brackets, so the expected
// strings show which parts were looked up and which were written as they are.
TEST(VideoDescriptions, OnlyKeyedPartsOfAPixelFormatAreLocalized) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // Components, subsampling, depth, type and matrix are plain; the suffix words are looked up.
    EXPECT_EQ(Describe(Format(0x00284181 & ~pw::kLimitedRangeMask)),
              "VUYA 4444 8u 601 <$$$/moxmediatypes/PixelFormat/Linear=Linear> "
              "<$$$/moxmediatypes/PixelFormat/FullRange=Full Range> <$$$/moxmediatypes/PixelFormat/BiPlanar=BiPlanar>");
    // One lookup for each of the three suffixes and none for the rest. Clearing afterwards lets
    // the next count cover just the ordinary text and the DV name, which need no lookup at all.
    EXPECT_EQ(localizer->Count(), 3u);
    localizer->Clear();
    EXPECT_EQ(Describe(Format(0x00080181)), "VUYA 4444 8u 601");
    EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete, 2))), "PAL DV");
    EXPECT_EQ(localizer->Count(), 0u);
    EXPECT_EQ(Describe(Format(pw::WithLayoutClass(kConcrete, 10))),
              "<$$$/moxmediatypes/PixelFormat/MPEG2Frame=YUV 420 MPEG2 Frame>");
    EXPECT_EQ(Describe(Format("VUYA", 0xF8000)),
              "<$$$/moxmediatypes/PixelFormat/UnknownCompressed=Unknown Compressed Pixel Format (AYUV)>");
    EXPECT_EQ(Describe(kPixelFormat_Any), "<$$$/moxmediatypes/PixelFormat/Any=Any Pixel Format>");
    EXPECT_EQ(Describe(kPixelFormat_Invalid), "<$$$/moxmediatypes/PixelFormat/Unknown=Unknown Pixel Format>");
}

// ---- Text output of a pixel format --------------------------------------------------------

TEST(VideoDescriptions, PixelFormatsWriteTheirDescriptionToEveryStream) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>(false);
    moxtest::ScopedLocalizer installed(localizer);
    // A translation beyond ASCII shows that both byte streams get the same UTF-8.
    localizer->Translate("$$$/moxmediatypes/PixelFormat/FullRange=Full Range", "Plage compl\xC3\xA8te \xE2\x82\xAC");
    PixelFormat const formats[] = {Format(0x0008033A),   Format(0x00280BA3), kPixelFormat_Any,
                                   kPixelFormat_Invalid, Format("_1@A", 0),  Format("VUYA", 0xF8000)};
    for (PixelFormat const& format : formats) {
        moxcore::UTF16String const description = PixelFormatDescription(format);
        moxcore::UTF8String const utf8 = moxcore::UTF16to8(description);

        std::ostringstream narrow;
        // Comparing addresses checks that the operator returns the stream it was given; the "|"
        // written after the format checks that output can go on from there.
        EXPECT_EQ(&(narrow << format << "|"), &narrow);
        EXPECT_EQ(narrow.str(), std::string(utf8.begin(), utf8.end()) + "|");

        std::basic_ostringstream<unsigned char> bytes;
        std::basic_ostream<unsigned char>& byteStream = bytes;
        EXPECT_EQ(&(byteStream << format), &byteStream);
        EXPECT_EQ(bytes.str(), std::basic_string<unsigned char>(utf8.begin(), utf8.end()));
        // The core layer's UTF-8 stream receives the same bytes.
        moxcore::oUTF8StringStream core;
        core << format;
        EXPECT_EQ(core.str(), utf8);

        std::wostringstream wide;
        EXPECT_EQ(&(wide << format), &wide);
        // Copies UTF-16 units one by one into wchar_t. That matches on platforms with 32-bit
        // wchar_t too, as long as the texts hold no surrogate pairs; the accented letter and the
        // euro sign used here are single units.
        EXPECT_EQ(wide.str(), std::wstring(description.begin(), description.end()));
    }
    std::ostringstream narrow;
    narrow << Format(0x0008033A);
    EXPECT_EQ(narrow.str(), "BGRX 4444 32f Plage compl\xC3\xA8te \xE2\x82\xAC");
}

// ---- Pixel aspect ratios ------------------------------------------------------------------

std::string RatioText(PixelAspectRatio const& inRatio) {
    std::ostringstream text;
    text << inRatio;
    return text.str();
}

// Runs the same table twice: first without a localizer for the English text, then with one for the
// key that was looked up.
TEST(VideoDescriptions, PixelAspectRatiosByName) {
    struct Case {
        PixelAspectRatio ratio;
        char const* key;
        char const* english; // before the ratio's text
    };
    // The near matches sit close to the limit: 1000/1001 is 0.999001, which is 0.000999 away from
    // square and still counts, while 16/15 is about 1.0667 and falls to "Other". A change of the
    // tolerance is likely to break these rows.
    Case const cases[] = {
        {kPixelAspectRatio_Square, "$$$/moxmediatypes/PixelAspectRatioFormat/Square=Square Pixels (@0)",
         "Square Pixels"},
        {kPixelAspectRatio_DVNTSC, "$$$/moxmediatypes/PixelAspectRatioFormat/D1NTSC=D1/DV NTSC (@0)", "D1/DV NTSC"},
        {kPixelAspectRatio_DVNTSCWide,
         "$$$/moxmediatypes/PixelAspectRatioFormat/D1NTSCWideScreen=D1/DV NTSC Widescreen 16:9 (@0)",
         "D1/DV NTSC Widescreen 16:9"},
        {kPixelAspectRatio_DVPAL, "$$$/moxmediatypes/PixelAspectRatioFormat/D1PAL=D1/DV PAL (@0)", "D1/DV PAL"},
        {kPixelAspectRatio_DVPALWide,
         "$$$/moxmediatypes/PixelAspectRatioFormat/D1PALWide=D1/DV PAL Widescreen 16:9 (@0)",
         "D1/DV PAL Widescreen 16:9"},
        {kPixelAspectRatio_Anamorphic, "$$$/moxmediatypes/PixelAspectRatioFormat/Anamorphic=Anamorphic 2:1 (@0)",
         "Anamorphic 2:1"},
        {kPixelAspectRatio_HDAnamorphic1080,
         "$$$/moxmediatypes/PixelAspectRatioFormat/HDAnamorphic1080=HD Anamorphic 1080 (@0)", "HD Anamorphic 1080"},
        {kPixelAspectRatio_DVCProHD, "$$$/moxmediatypes/PixelAspectRatioFormat/DVCProHD=DVCPRO HD (@0)", "DVCPRO HD"},
        // Within 0.001 of a named ratio.
        {PixelAspectRatio(4, 3), "$$$/moxmediatypes/PixelAspectRatioFormat/HDAnamorphic1080=HD Anamorphic 1080 (@0)",
         "HD Anamorphic 1080"},
        {PixelAspectRatio(1000, 1001), "$$$/moxmediatypes/PixelAspectRatioFormat/Square=Square Pixels (@0)",
         "Square Pixels"},
        {PixelAspectRatio(16, 15), "$$$/moxmediatypes/PixelAspectRatioFormat/Other=Other Aspect Ratio (@0)",
         "Other Aspect Ratio"},
        // The legacy DV ratios have no name of their own and are close to none.
        {kPixelAspectRatio_DVNTSC_Incorrect, "$$$/moxmediatypes/PixelAspectRatioFormat/Other=Other Aspect Ratio (@0)",
         "Other Aspect Ratio"},
        {kPixelAspectRatio_DVPAL_TooPrecise, "$$$/moxmediatypes/PixelAspectRatioFormat/Other=Other Aspect Ratio (@0)",
         "Other Aspect Ratio"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Text(PixelAspectRatioDescription(c.ratio)), std::string(c.english) + " (" + RatioText(c.ratio) + ")")
            << c.key;
    }
    // The table takes its numbers from RatioText, so these two lines fix the printed form itself:
    // four decimals where needed, but "1.0" rather than "1.0000".
    EXPECT_EQ(Text(PixelAspectRatioDescription(kPixelAspectRatio_DVNTSC)), "D1/DV NTSC (0.9091)");
    EXPECT_EQ(Text(PixelAspectRatioDescription(kPixelAspectRatio_Square)), "Square Pixels (1.0)");

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    for (Case const& c : cases) {
        // Forgets the lookups of the previous case, so that the comparison demands exactly one
        // lookup, with exactly this key.
        localizer->Clear();
        PixelAspectRatioDescription(c.ratio);
        EXPECT_EQ(localizer->Keys(), std::vector<std::string>{c.key});
    }
}

// Both special ratios go through the "Other" text and print as 0.0. The capture has to exist
// before the first description, since printing them raises the assertion checked below.
TEST(VideoDescriptions, AnUnknownRatioIsAnOtherRatio) {
    // Its text comes from the ratio's own output, which reports a numerator of 0.
    moxtest::AssertCapture capture;
    EXPECT_EQ(Text(PixelAspectRatioDescription(kPixelAspectRatio_Unknown)), "Other Aspect Ratio (0.0)");
    EXPECT_EQ(Text(PixelAspectRatioDescription(kPixelAspectRatio_Any)), "Other Aspect Ratio (0.0)");
    EXPECT_TRUE(capture.Contains("mNumerator > 0"));
    for (moxcore::AssertReport const& report : capture.Reports()) EXPECT_NE(report.file, "src/Descriptions");
}

// ---- Alpha, render quality ----------------------------------------------------------------

TEST(VideoDescriptions, AlphaKinds) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // Takes a plain integer so that values outside the enumeration can be passed. The lookup
    // happens inside the call, so the same lambda serves the test localizer first and plain
    // English later.
    auto describe = [](std::int32_t inValue) {
        AlphaChannel const alpha = static_cast<AlphaChannel>(inValue);
        return Text(AlphaDescription(alpha));
    };
    EXPECT_EQ(describe(1), "<$$$/moxmediatypes/AlphaChannel/Straight=Straight Alpha>");
    EXPECT_EQ(describe(2), "<$$$/moxmediatypes/AlphaChannel/Premultiplied=Premultiplied Alpha>");
    moxtest::AssertCapture capture;
    for (std::int32_t other : {0, 3, 7, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(describe(other), "<$$$/moxmediatypes/AlphaChannel/None=None>") << other;
    }
    EXPECT_EQ(capture.Count(), 0u);

    // A null localizer stands for the built-in English. It is declared in the same scope as the
    // test localizer, so it takes over from here to the end of the test.
    moxtest::ScopedLocalizer english(nullptr);
    EXPECT_EQ(describe(kAlphaChannel_Straight), "Straight Alpha");
    EXPECT_EQ(describe(kAlphaChannel_Premultiplied), "Premultiplied Alpha");
    EXPECT_EQ(describe(kAlphaChannel_None), "None");
}

// The named qualities run from 1 to 5, so names[quality - 1] maps 1 to "Draft" and 5 to "Max". The
// neighbours 0 and 6 are tried further down as the first values outside the range.
TEST(VideoDescriptions, RenderQualities) {
    char const* const names[] = {"Draft", "Low", "Medium", "High", "Max"};
    moxtest::AssertCapture capture;
    for (std::int32_t quality = 1; quality <= 5; ++quality) {
        EXPECT_EQ(Text(RenderQualityDescription(static_cast<RenderQuality>(quality))), names[quality - 1]);
    }
    EXPECT_EQ(capture.Count(), 0u);

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    EXPECT_EQ(Text(RenderQualityDescription(kRenderQuality_Medium)), "<$$$/moxmediatypes/RenderQuality/Medium=Medium>");
    // Drops the lookup just made for "Medium"; otherwise the final count of 0, which shows that an
    // unknown quality does not reach the localizer, could not hold.
    localizer->Clear();
    for (std::int32_t value : {0, 6, -1, INT32_MIN, INT32_MAX}) {
        // One capture serves the whole test, so it is emptied for each value before checking that
        // a single report was made.
        capture.Clear();
        EXPECT_TRUE(RenderQualityDescription(static_cast<RenderQuality>(value)).empty()) << value;
        EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, "moxmediatypes::RenderQualityDescription", "false",
                                                     "Unrecognized render quality"))
            << value;
    }
    EXPECT_EQ(localizer->Count(), 0u);
}

// ---- Frame sizes --------------------------------------------------------------------------

TEST(VideoDescriptions, FrameSizes) {
    using Rect = moxcore::geom::RectT<int>;
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 1920, 1080), kPixelAspectRatio_Unknown)), "1920w 1080h");
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 1920, 1080), kPixelAspectRatio_Any)), "1920w 1080h");
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 1920, 1080), kPixelAspectRatio_Square)), "1920w 1080h (1.0)");
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 720, 480), kPixelAspectRatio_DVNTSC)), "720w 480h (0.9091)");
    // Left and top are not shown; negative sizes keep their sign.
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(-7, 99, -5, 3), kPixelAspectRatio_Unknown)), "-5w 3h");
    // INT_MIN has no positive counterpart in int, so a conversion that negates the value before
    // printing its digits would fail here.
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, INT_MIN, INT_MAX), kPixelAspectRatio_Unknown)),
              "-2147483648w 2147483647h");

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // There are two keys, one with a ratio and one without. Unknown and Any choose the one
    // without, so a translator has to supply both forms.
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 640, 480), kPixelAspectRatio_Anamorphic)),
              "<$$$/moxmediatypes/VideoFrameSizeFormatPAR=640w 480h (2.0)>");
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 640, 480), kPixelAspectRatio_Unknown)),
              "<$$$/moxmediatypes/VideoFrameSizeFormat=640w 480h>");
    // Without a ratio, a translation that shows one finds it empty.
    localizer->Translate("$$$/moxmediatypes/VideoFrameSizeFormat=@0w @1h", "@0 x @1 [@2]");
    EXPECT_EQ(Text(VideoFrameSizeDescription(Rect(0, 0, 640, 480), kPixelAspectRatio_Unknown)), "640 x 480 []");
}

} // namespace
