// DescriptionText: keys looked up through the localizer, placeholders filled in one pass,
// plain English without lookup, numbers in description text, and joined label lists.
#include "DescriptionText.h"

#include "moxmediatypes/FrameRate.h"

#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;
using namespace moxmediatypes::details;

using moxtest::Text;
// Reads the bytes as UTF-8 and widens them, so a test can pass either argument type to the
// formatter.
moxcore::UTF16String U16(std::string const& inText) { return moxcore::Std8ToUTF16String(inText); }
moxcore::UTF8String U8(std::string const& inText) { return moxcore::Std8ToUTF8String(inText); }

// A key carries its own English text: everything after "=" is shown when no localizer supplies a
// translation, with @0 to @9 standing for the arguments by position.
constexpr char const* kTwoStreams = "$$$/moxmediatypes/AudioChannelConfiguration/TwoStreams=@0 + @1";
constexpr char const* kSmpteDtv = "$$$/moxmediatypes/SmpteDtv=SMPTE DTV (@0 @1 @2 @3 @4 @5 @6 @7)";

// No localizer is installed here, so each result comes from the part of the key after "=". The
// path before it must not show up in the text.
TEST(DescriptionText, WithoutTranslationTheEnglishTextIsFilledIn) {
    EXPECT_EQ(Text(FormatLocalizedString(kTwoStreams, U16("Stereo"), U16("Mono"))), "Stereo + Mono");
    EXPECT_EQ(Text(GetLocalizedString("$$$/moxmediatypes/RenderQuality/Max=Max")), "Max");
    // One UTF-16 argument and seven UTF-8 ones, converted in order.
    EXPECT_EQ(Text(FormatLocalizedString(kSmpteDtv, U16("L"), U8("R"), U8("C"), U8("LFE"), U8("Ls"), U8("Rs"), U8("Lt"),
                                         U8("Rt"))),
              "SMPTE DTV (L R C LFE Ls Rs Lt Rt)");
    // UTF-8 beyond ASCII arrives intact.
    EXPECT_EQ(Text(FormatLocalizedString("$$$/moxmediatypes/Test/One=(@0)", U8("Arri\xC3\xA8re"))), "(Arri\xC3\xA8re)");
}

// The default TestLocalizer answers an untranslated key with the whole key between "<" and ">".
// The placeholders inside that answer are then filled, which is why the expected text holds the
// path as well as "Stereo + Mono".
TEST(DescriptionText, TheWholeKeyIsLookedUpAndTheTranslationIsFilledIn) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    EXPECT_EQ(Text(FormatLocalizedString(kTwoStreams, U16("Stereo"), U16("Mono"))),
              "<$$$/moxmediatypes/AudioChannelConfiguration/TwoStreams=Stereo + Mono>");
    EXPECT_EQ(Text(GetLocalizedStringUTF8("$$$/moxmediatypes/RenderQuality/Max=Max")),
              "<$$$/moxmediatypes/RenderQuality/Max=Max>");
    // The recorded key still reads "@0 + @1": the lookup comes before the arguments are put in, so
    // one translation serves every pair of arguments.
    EXPECT_EQ(localizer->Keys(), (std::vector<std::string>{kTwoStreams, "$$$/moxmediatypes/RenderQuality/Max=Max"}));

    // A translation may reorder the placeholders; it may also use one with no argument.
    localizer->Translate(kTwoStreams, "@1 und @0@9");
    // "@1" gives Mono and "@0" gives Stereo, while "@9" has no argument and leaves nothing behind.
    EXPECT_EQ(Text(FormatLocalizedString(kTwoStreams, U16("Stereo"), U16("Mono"))), "Mono und Stereo");
    // UTF-8 text from a translation.
    localizer->Translate("$$$/moxmediatypes/RenderQuality/Max=Max", "Qualit\xC3\xA9 maximale");
    EXPECT_EQ(Text(GetLocalizedStringUTF8("$$$/moxmediatypes/RenderQuality/Max=Max")), "Qualit\xC3\xA9 maximale");
    // Nothing is kept between calls: every call looks up again.
    EXPECT_EQ(localizer->Count(), 4u);
}

TEST(DescriptionText, PlaceholdersAreFilledInOnePass) {
    // Each row is formatted with both arguments, even where its text uses one or none of them.
    struct Case {
        char const* key;
        char const* argument0;
        char const* argument1;
        char const* text;
    };
    Case const cases[] = {
        // An argument that holds a placeholder is never scanned again.
        {"$$$/moxmediatypes/Test/T=@0 @1", "A@1", "B", "A@1 B"},
        {"$$$/moxmediatypes/Test/T=@0", "@0@0", "", "@0@0"},
        {"$$$/moxmediatypes/Test/T=[@1]", "x", "@0", "[@0]"},
        // A lone "@" and one at the end stay as they are.
        {"$$$/moxmediatypes/Test/T=@0@", "x", "", "x@"},
        {"$$$/moxmediatypes/Test/T=@", "x", "", "@"},
        {"$$$/moxmediatypes/Test/T=@@0 @x @-", "x", "", "@x @x @-"},
        // A placeholder without an argument becomes empty; an unused argument is dropped.
        {"$$$/moxmediatypes/Test/T=<@2@9>", "x", "y", "<>"},
        {"$$$/moxmediatypes/Test/T=no placeholder", "x", "y", "no placeholder"},
    };
    // Nothing is installed during this loop, so the text after "=" in each key is the template.
    // For the first row, "@0 @1" with "A@1" and "B" gives "A@1 B"; a second pass would have turned
    // it into "AB B".
    for (Case const& c : cases) {
        EXPECT_EQ(Text(FormatLocalizedString(c.key, U8(c.argument0), U8(c.argument1))), c.text) << c.key;
    }
    // A translation is filled in the same way.
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    localizer->Translate("$$$/moxmediatypes/Test/T=@0", "@0 @");
    // The argument is itself "@0" and the translation ends in a lone "@"; both come through
    // unchanged, as they do for English text.
    EXPECT_EQ(Text(FormatLocalizedString("$$$/moxmediatypes/Test/T=@0", U16("@0"))), "@0 @");
}

TEST(DescriptionText, OnlyValueOneIsLocalized) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // The English text in the key differs from the plain text passed beside it, so the result
    // shows which of the two sources was used.
    char const* const key = "$$$/moxmediatypes/FieldType/NoFields=No Fields (Progressive Scan)";
    EXPECT_EQ(Text(LocalizedOrPlainEnglish(kLocalizedDescription_Localized, key, "Progressive Scan")),
              std::string("<") + key + ">");
    EXPECT_EQ(localizer->Count(), 1u);
    // The flag is compared with one exact value and not tested for being nonzero: 2, 3, 128 and
    // 255 count as plain just as 0 does.
    for (unsigned value : {0u, 2u, 3u, 128u, 255u}) {
        LocalizedDescription const plain = static_cast<LocalizedDescription>(value);
        EXPECT_FALSE(IsLocalized(plain));
        EXPECT_EQ(Text(LocalizedOrPlainEnglish(plain, key, "Progressive Scan")), "Progressive Scan") << value;
    }
    EXPECT_EQ(localizer->Count(), 1u); // plain English needs no lookup
}

TEST(DescriptionText, NumbersInDescriptionText) {
    EXPECT_EQ(Text(UnsignedLongLongText(0)), "0");
    // The largest 64-bit value, 2^64 - 1, must print in full with no sign and no digit grouping.
    EXPECT_EQ(Text(UnsignedLongLongText(ULLONG_MAX)), "18446744073709551615");
    EXPECT_EQ(Text(UnsignedText(45)), "45");
    EXPECT_EQ(Text(UnsignedText(UINT_MAX)), "4294967295");
    EXPECT_EQ(Text(ChannelNumberUTF8Text(1)), "1");
    EXPECT_EQ(Text(ChannelNumberUTF8Text(INT_MIN)), "-2147483648");
    // The cast comes before the addition because INT_MAX + 1 would overflow as an int. The result
    // shows that the parameter is wider than int.
    EXPECT_EQ(Text(ChannelNumberUTF8Text(static_cast<long long>(INT_MAX) + 1)), "2147483648");
    EXPECT_EQ(Text(StreamedText(std::int32_t{1920})), "1920");
    EXPECT_EQ(Text(StreamedText(std::int32_t{-1080})), "-1080");
    EXPECT_EQ(Text(StreamedText(std::int32_t{INT32_MIN})), "-2147483648");
    // A value type gives what its narrow-stream output writes.
    for (FrameRate rate : {FrameRate(24.0), FrameRate::FromTicksPerFrame(10594584000), kFrameRate_Zero,
                           kFrameRate_Audio48000, FrameRate::FromTicksPerFrame(-1)}) {
        // The expected text is taken from operator<< itself, so this loop checks agreement between
        // the two and does not pin down the format of a frame rate.
        std::ostringstream expected;
        expected << rate;
        EXPECT_EQ(Text(StreamedText(rate)), expected.str()) << rate.GetTicksPerFrame();
    }
}

TEST(DescriptionText, JoinLabels) {
    moxcore::UTF8String const comma = U8(", ");
    EXPECT_EQ(Text(JoinLabels(LabelList{}, comma)), "");
    EXPECT_EQ(Text(JoinLabels(LabelList{U8("L")}, comma)), "L");
    EXPECT_EQ(Text(JoinLabels(LabelList{U8("L"), U8("R"), U8("_")}, comma)), "L, R, _");
    // Empty labels still count as entries: two of them have one gap between them, so the result is
    // a single delimiter.
    EXPECT_EQ(Text(JoinLabels(LabelList{U8(""), U8("")}, comma)), ", ");
    EXPECT_EQ(Text(JoinLabels(LabelList{U8("a"), U8("b")}, U8(""))), "ab");
    // Longer than the room reserved at first.
    LabelList many(100, U8("Label"));
    moxcore::UTF8String const joined = JoinLabels(many, comma);
    // 100 labels of 5 characters and 99 delimiters of 2 make 698; there is no delimiter after the
    // last label.
    EXPECT_EQ(joined.size(), 100 * 5 + 99 * 2);
    EXPECT_EQ(Text(joined).substr(0, 14), "Label, Label, ");
}

TEST(DescriptionText, JoinedListsUseTheLocalizedDelimiter) {
    LabelList const labels{U8("L"), U8("R"), U8("_")};
    // With no localizer the delimiter is the text after "=" in its key, including the trailing
    // space.
    EXPECT_EQ(Text(JoinLabelsWithLocalizedDelimiter(labels)), "L, R, _");

    // With false, keys that have no translation fall back to their English text and are not
    // wrapped in "<" and ">".
    auto localizer = std::make_shared<moxtest::TestLocalizer>(false);
    moxtest::ScopedLocalizer installed(localizer);
    localizer->Translate("$$$/moxmediatypes/ChannelMapDelimiter=, ", " | ");
    EXPECT_EQ(Text(JoinLabelsWithLocalizedDelimiter(labels)), "L | R | _");
    // Three labels have two gaps but cause one lookup: the delimiter is fetched once for each
    // joined list.
    EXPECT_EQ(localizer->Keys(), std::vector<std::string>{"$$$/moxmediatypes/ChannelMapDelimiter=, "});
}

} // namespace
