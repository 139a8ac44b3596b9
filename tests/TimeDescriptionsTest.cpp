// Descriptions of time displays, frame rates and field types.
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TimeDisplay.h"

#include "AssertCapture.h"
#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;

using moxtest::Text;

constexpr LocalizedDescription kLocalized = kLocalizedDescription_Localized;
// Other values than kLocalized, such as the 2, 7 and 255 cast further down, are expected to give
// the same text as this one.
constexpr LocalizedDescription kPlain = kLocalizedDescription_Unlocalized;

// One expected description: a number with the texts it gives with and without localization.
// Holding the value as a plain integer lets time displays and field types share the row type.
struct KeyText {
    std::int32_t value;
    // The whole lookup string, with the path and the default English text joined by an equals
    // sign. The localizer receives all of it, so a change to either half breaks the comparison.
    char const* key;
    char const* english; // the key's English text
    // The text when localization is not asked for. It is listed separately because no single rule
    // derives it from the English: display 100 drops the word Timecode, while 109 is the same in
    // both.
    char const* plain;
};

// The known numbers run from 100 to 115, then come 200 and 201. A display added to the code needs
// a row here, since the tests below loop over this table.
std::vector<KeyText> const kTimeDisplays = {
    {100, "$$$/moxmediatypes/TimeDisplay/24=24 fps Timecode", "24 fps Timecode", "24 fps"},
    {101, "$$$/moxmediatypes/TimeDisplay/25=25 fps Timecode", "25 fps Timecode", "25 fps"},
    {102, "$$$/moxmediatypes/TimeDisplay/2997DF=29.97 fps Drop-Frame Timecode", "29.97 fps Drop-Frame Timecode",
     "29.97 fps Drop-Frame"},
    {103, "$$$/moxmediatypes/TimeDisplay/2997NDF=29.97 fps Non-Drop-Frame Timecode",
     "29.97 fps Non-Drop-Frame Timecode", "29.97 fps Non-Drop-Frame"},
    {104, "$$$/moxmediatypes/TimeDisplay/30=30 fps Timecode", "30 fps Timecode", "30 fps"},
    {105, "$$$/moxmediatypes/TimeDisplay/50=50 fps Timecode", "50 fps Timecode", "50 fps"},
    {106, "$$$/moxmediatypes/TimeDisplay/5994DF=59.94 fps Drop-Frame Timecode", "59.94 fps Drop-Frame Timecode",
     "59.94 fps Drop-Frame"},
    {107, "$$$/moxmediatypes/TimeDisplay/5994NDF=59.94 fps Non-Drop-Frame Timecode",
     "59.94 fps Non-Drop-Frame Timecode", "59.94 fps Non-Drop-Frame"},
    {108, "$$$/moxmediatypes/TimeDisplay/60=60 fps Timecode", "60 fps Timecode", "60 fps"},
    {109, "$$$/moxmediatypes/TimeDisplay/Frames=Frames", "Frames", "Frames"},
    {110, "$$$/moxmediatypes/TimeDisplay/23976=23.976 fps Timecode", "23.976 fps Timecode", "23.976 fps"},
    {111, "$$$/moxmediatypes/TimeDisplay/16mmFeetFrames=Feet + Frames 16 mm", "Feet + Frames 16 mm",
     "Feet + Frames 16 mm"},
    {112, "$$$/moxmediatypes/TimeDisplay/35mmFeetFrames=Feet + Frames 35 mm", "Feet + Frames 35 mm",
     "Feet + Frames 35 mm"},
    {113, "$$$/moxmediatypes/TimeDisplay/48=48 fps Timecode", "48 fps Timecode", "48 fps"},
    {114, "$$$/moxmediatypes/TimeDisplay/11988=11.988 fps Timecode", "11.988 fps Timecode", "11.988 fps"},
    {115, "$$$/moxmediatypes/TimeDisplay/14985=14.985 fps Timecode", "14.985 fps Timecode", "14.985 fps"},
    {200, "$$$/moxmediatypes/TimeDisplay/AudioSamples=Audio Samples", "Audio Samples", "Audio Samples"},
    {201, "$$$/moxmediatypes/TimeDisplay/Milliseconds=Milliseconds", "Milliseconds", "Milliseconds"},
};

// -1 is a known value with a text of its own, so it is not treated as unrecognized. For 0 and 3
// the plain text is shorter than the localized one.
std::vector<KeyText> const kFieldTypes = {
    {-1, "$$$/moxmediatypes/FieldType/Invald=Field Presence Unknown", "Field Presence Unknown",
     "Field Presence Unknown"},
    {0, "$$$/moxmediatypes/FieldType/NoFields=No Fields (Progressive Scan)", "No Fields (Progressive Scan)",
     "Progressive Scan"},
    {1, "$$$/moxmediatypes/FieldType/UpperFirst=Upper Field First", "Upper Field First", "Upper Field First"},
    {2, "$$$/moxmediatypes/FieldType/LowerFirst=Lower Field First", "Lower Field First", "Lower Field First"},
    {3, "$$$/moxmediatypes/FieldType/UnknownDominance=Fields (Unknown Dominance)", "Fields (Unknown Dominance)",
     "Unknown Dominance"},
    {4, "$$$/moxmediatypes/FieldType/Any=Any Field Order", "Any Field Order", "Any Field Order"},
};

// The cast checks nothing, so a number without a named display still reaches the description
// function, which the test for unknown displays relies on.
TimeDisplay Display(std::int32_t inType) { return TimeDisplay(static_cast<TimeDisplayType>(inType)); }
FieldType Field(std::int32_t inValue) { return static_cast<FieldType>(inValue); }

// ---- Time displays ------------------------------------------------------------------------

TEST(TimeDescriptions, TimeDisplaysInEnglishAndPlainEnglish) {
    moxtest::AssertCapture capture;
    for (KeyText const& t : kTimeDisplays) {
        // This test installs no localizer, so the localized call falls back to the English text
        // behind the equals sign of the key.
        EXPECT_EQ(Text(TimeDisplayDescription(Display(t.value), kLocalized)), t.english) << t.value;
        EXPECT_EQ(Text(TimeDisplayDescription(Display(t.value), kPlain)), t.plain) << t.value;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(TimeDescriptions, TimeDisplaysLookUpTheirKeyOnlyWhenLocalized) {
    // The test keeps its own shared pointer beside the one handed to ScopedLocalizer, so it can
    // still ask for the recorded lookups.
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    for (KeyText const& t : kTimeDisplays) {
        // The test localizer answers with the key in angle brackets, which tells a looked-up text
        // from the built-in English one.
        EXPECT_EQ(Text(TimeDisplayDescription(Display(t.value), kLocalized)), std::string("<") + t.key + ">");
        for (unsigned plain : {0u, 2u, 255u}) {
            EXPECT_EQ(Text(TimeDisplayDescription(Display(t.value), static_cast<LocalizedDescription>(plain))),
                      t.plain);
        }
    }
    // One lookup for each of the 18 rows: the three unlocalized calls per row must not reach the
    // localizer.
    EXPECT_EQ(localizer->Count(), kTimeDisplays.size());
}

TEST(TimeDescriptions, CustomDisplayShowsItsRateOnlyWhenLocalized) {
    EXPECT_EQ(Text(TimeDisplayDescription(TimeDisplay::CreateCustom(45), kLocalized)), "45 fps Timecode");
    // The plain text is fixed and leaves the rate out, so displays of 45 and of 50 frames cannot
    // be told apart by it.
    EXPECT_EQ(Text(TimeDisplayDescription(TimeDisplay::CreateCustom(45), kPlain)), "Custom fps");
    TimeDisplay display;
    // The rate is unsigned, so the largest value must print as 4294967295 and not as -1.
    display.SetCustomFramesPerSecond(UINT_MAX);
    EXPECT_EQ(Text(TimeDisplayDescription(display, kLocalized)), "4294967295 fps Timecode");
    display.SetCustomFramesPerSecond(0);
    EXPECT_EQ(Text(TimeDisplayDescription(display, kLocalized)), "0 fps Timecode");

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // The number is put in after the lookup: the answer shows 45 where the key recorded below
    // still has @0.
    EXPECT_EQ(Text(TimeDisplayDescription(TimeDisplay::CreateCustom(45), kLocalized)),
              "<$$$/moxmediatypes/TimeDisplay/Custom=45 fps Timecode>");
    EXPECT_EQ(Text(TimeDisplayDescription(TimeDisplay::CreateCustom(45), static_cast<LocalizedDescription>(7))),
              "Custom fps");
    // Two calls leave a single key, because the unlocalized one looks nothing up. As the key holds
    // a placeholder and not the number, one translation serves every rate.
    EXPECT_EQ(localizer->Keys(), std::vector<std::string>{"$$$/moxmediatypes/TimeDisplay/Custom=@0 fps Timecode"});
    // A translation places the rate where it likes.
    localizer->Translate("$$$/moxmediatypes/TimeDisplay/Custom=@0 fps Timecode", "Timecode @0 i/s");
    EXPECT_EQ(Text(TimeDisplayDescription(TimeDisplay::CreateCustom(45), kLocalized)), "Timecode 45 i/s");
}

TEST(TimeDescriptions, UnknownTimeDisplayIsReportedAndGivesNoText) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // 116 and 202 lie just past the two runs of known numbers, and the two extremes would expose a
    // table indexed by the value without a range check.
    for (std::int32_t type : {999, 116, 0, -1, 202, 997, INT32_MIN, INT32_MAX}) {
        for (LocalizedDescription localized : {kLocalized, kPlain}) {
            // A new capture for each combination ties the one expected report to this call.
            moxtest::AssertCapture capture;
            EXPECT_TRUE(TimeDisplayDescription(Display(type), localized).empty()) << type;
            EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, "moxmediatypes::TimeDisplayDescription", "false",
                                                         "Unrecognized video time display format"))
                << type;
        }
    }
    // An unknown value must not cause a lookup even when localized text is asked for.
    EXPECT_EQ(localizer->Count(), 0u);
}

// ---- Frame rates --------------------------------------------------------------------------

std::string RateText(FrameRate inRate) {
    // The expected number comes from the rate's own stream operator, so comparisons with it check
    // only the unit that the description adds.
    std::ostringstream text;
    text << inRate;
    return text.str();
}

TEST(TimeDescriptions, FrameRatesInFpsOrHz) {
    struct Case {
        std::int64_t ticksPerFrame;
        char const* text;
    };
    // The frame length picks the unit: 254016000000 / 8000 = 31752000 ticks still reads Hz, and
    // one tick more reads fps. Shorter lengths, the negative one included, are in Hz. The largest
    // count is so slow that its rate rounds to 0.00.
    Case const cases[] = {
        {10584000000, "24.00fps"},  {10594584000, "23.976fps"},
        {8475667200, "29.97fps"},   {31752001, "8000.00fps"}, // just slower than 8000 per second
        {31752000, "8000.00Hz"},                              // 8000 per second
        {5292000, "48000.00Hz"},    {1, "254016000000.00Hz"},
        {-10584000000, "-24.00Hz"}, {INT64_MAX, "0.00fps"}, // kFrameRate_Zero
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Text(FrameRateDescription(FrameRate::FromTicksPerFrame(c.ticksPerFrame))), c.text) << c.ticksPerFrame;
    }
    // Every count is described, the extremes included; the number is the rate's own text.
    EXPECT_EQ(Text(FrameRateDescription(FrameRate::FromTicksPerFrame(INT64_MIN))),
              RateText(FrameRate::FromTicksPerFrame(INT64_MIN)) + "Hz");
}

TEST(TimeDescriptions, FrameRateOfNoTicksPerFrameIsDescribedWithoutDividing) {
    // An infinitely fast rate: the "Hz" key, with the rate's own text for infinity.
    FrameRate const instant = FrameRate::FromTicksPerFrame(0);
    EXPECT_EQ(instant.GetFramesPerSecond(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Text(FrameRateDescription(instant)), RateText(instant) + "Hz");
    // The literal pins the text by itself; the comparison above would also pass if both sides
    // changed together.
    EXPECT_EQ(Text(FrameRateDescription(instant)), "infHz");
}

TEST(TimeDescriptions, FrameRatesLookUpTheirKey) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // The same limit that picks the unit picks the key, Video for fps and Audio for Hz. The unit
    // is part of the key's text, so a translation can replace it.
    EXPECT_EQ(Text(FrameRateDescription(FrameRate(24.0))), "<$$$/moxmediatypes/FrameRateFormat/Video=24.00fps>");
    EXPECT_EQ(Text(FrameRateDescription(kFrameRate_Audio48000)),
              "<$$$/moxmediatypes/FrameRateFormat/Audio=48000.00Hz>");
    // The keys are recorded in the order of the calls and with the placeholder in place of the
    // number.
    EXPECT_EQ(localizer->Keys(), (std::vector<std::string>{"$$$/moxmediatypes/FrameRateFormat/Video=@0fps",
                                                           "$$$/moxmediatypes/FrameRateFormat/Audio=@0Hz"}));
}

// ---- Field types --------------------------------------------------------------------------

TEST(TimeDescriptions, FieldTypesLocalizedAndPlain) {
    moxtest::AssertCapture capture;
    // This loop has to run before the localizer below is installed; afterwards the localized calls
    // would return bracketed keys and not the English texts.
    for (KeyText const& t : kFieldTypes) {
        EXPECT_EQ(Text(FieldTypeDescription(Field(t.value), kLocalized)), t.english) << t.value;
        EXPECT_EQ(Text(FieldTypeDescription(Field(t.value), kPlain)), t.plain) << t.value;
    }
    EXPECT_EQ(capture.Count(), 0u);

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    for (KeyText const& t : kFieldTypes) {
        EXPECT_EQ(Text(FieldTypeDescription(Field(t.value), kLocalized)), std::string("<") + t.key + ">");
        EXPECT_EQ(Text(FieldTypeDescription(Field(t.value), static_cast<LocalizedDescription>(2))), t.plain);
    }
    // Six lookups, one per row; the unlocalized calls, made with the value 2, add none.
    EXPECT_EQ(localizer->Count(), kFieldTypes.size());
}

TEST(TimeDescriptions, UnknownFieldTypeIsReportedAndGivesNoText) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // 5 and -2 are the direct neighbours of the known range from -1 to 4.
    for (std::int32_t value : {5, -2, INT32_MIN, INT32_MAX}) {
        for (LocalizedDescription localized : {kLocalized, kPlain}) {
            moxtest::AssertCapture capture;
            EXPECT_TRUE(FieldTypeDescription(Field(value), localized).empty()) << value;
            EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, "moxmediatypes::FieldTypeDescription", "false",
                                                         "Unrecognized field type"))
                << value;
        }
    }
    EXPECT_EQ(localizer->Count(), 0u);
}

} // namespace
