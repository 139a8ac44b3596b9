// Descriptions: the display names and abbreviations of channel labels, and the keys of all
// descriptions together.
#include "moxmediatypes/Descriptions.h"
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/TimeDisplay.h"

#include "AssertCapture.h"
#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include "moxcore/Localizer.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;

using moxtest::Text;

// A localizer that translates every key of the library into "<" + the whole key + ">", and
// counts its lookups.
class MarkingLocalizer : public moxcore::Localizer {
public:
    // Returning false makes the caller use the English text in the key, and outText is left
    // untouched in that case.
    bool Lookup(moxcore::UTF8String const& inKey, moxcore::UTF16String& outText) const override {
        // Counted before the prefix test, so a refused key counts as a lookup too.
        ++mLookups;
        std::string const key(inKey.begin(), inKey.end());
        // rfind with position 0 can match only at the start, which makes this a prefix test that
        // doesn't search the rest of the key.
        if (key.rfind("$$$/moxmediatypes/", 0) != 0) return false;
        outText = moxcore::Std8ToUTF16String("<" + key + ">");
        return true;
    }
    // Mutable because Lookup is const in the base class, yet has to count.
    mutable int mLookups = 0;
};

// Installs a localizer for the life of the fixture.
class DescriptionsTest : public ::testing::Test {
protected:
    // Call it at most once in a test: a second call would overwrite mPrevious with the localizer
    // from the first, and TearDown would then restore the wrong one.
    void Install(std::shared_ptr<moxcore::Localizer> inLocalizer) {
        mPrevious = moxcore::Localizer::SetLocalizer(std::move(inLocalizer));
        mInstalled = true;
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so a localizer installed
    // here does not leak into the tests that follow.
    void TearDown() override {
        if (mInstalled) moxcore::Localizer::SetLocalizer(mPrevious);
    }

private:
    std::shared_ptr<moxcore::Localizer> mPrevious;
    // Needed beside mPrevious, because an empty pointer there can also mean that no localizer was
    // set before Install.
    bool mInstalled = false;
};

// One expected row for each label. The name is the last path component of the label's keys, not
// display text. The menu text is the description with "&" placed before one letter, and an
// abbreviation of "*" marks a label without one of its own.
struct LabelText {
    std::uint32_t label;
    char const* name;
    char const* description;
    char const* menu;
    char const* abbreviation;
};

// The values leave gaps at 1 to 99 and 120 to 126, which the tests for unknown labels rely on. A
// newly supported label needs a row here, and the key counts at the end of the file change with
// it. The 38 rows are label 0, the 20 from 100 to 119 and the 17 from 127 to 143.
std::vector<LabelText> const kLabelTexts = {
    {0, "Discrete", "Mono", "&Mono", "*"},
    {100, "FrontLeft", "Left", "&Left", "L"},
    {101, "FrontRight", "Right", "&Right", "R"},
    {102, "FrontCenter", "Center", "&Center", "C"},
    {103, "LowFrequency", "Low Frequency Effects", "Low Fre&quency Effects", "LFE"},
    {104, "BackLeft", "Left Surround", "L&eft Surround", "Ls"},
    {105, "BackRight", "Right Surround", "Ri&ght Surround", "Rs"},
    {106, "BackCenter", "Center Surround", "Ce&nter Surround", "Cs"},
    {107, "FrontLeftOfCenter", "Left Center", "&Left Center", "Lc"},
    {108, "FrontRightOfCenter", "Right Center", "&Right Center", "Rc"},
    {109, "SideLeft", "Left Surround Direct", "Left Surround &Direct", "Lsd"},
    {110, "SideRight", "Right Surround Direct", "Right Surround &Direct", "Rsd"},
    {111, "TopCenter", "Top Center Surround", "Top Center S&urround", "Ts"},
    {112, "TopFrontLeft", "Vertical Height Left", "Vertical Height &Left", "Vhl"},
    {113, "TopFrontRight", "Vertical Height Right", "Vertical Height &Right", "Vhr"},
    {114, "TopFrontCenter", "Vertical Height Center", "Vertical Height &Center", "Vhc"},
    {115, "TopBackLeft", "Top Back Left", "Top Back L&eft", "Tbl"},
    {116, "TopBackRight", "Top Back Right", "Top Back Ri&ght", "Tbr"},
    {117, "TopBackCenter", "Top Back Center", "Top Back &Center", "Tbc"},
    {118, "FrontLeftWide", "Left Wide", "Left W&ide", "Lw"},
    {119, "FrontRightWide", "Right Wide", "Right Wi&de", "Rw"},
    {127, "LeftHeight", "Top Side Left", "Top Side Le&ft", "Tsl"},
    {128, "RightHeight", "Top Side Right", "Top Side Rig&ht", "Tsr"},
    {129, "RearSurroundLeft", "Rear Surround Left", "Rear Surround &Left", "Rls"},
    {130, "RearSurroundRight", "Rear Surround Right", "Rear Surround &Right", "Rrs"},
    {131, "LFE2", "Low Frequency Effects 2", "Low Frequency Effects &2", "LFE2"},
    {132, "LeftTotal", "Left Total", "Left &Total", "Lt"},
    {133, "RightTotal", "Right Total", "Right T&otal", "Rt"},
    {134, "AmbisonicsW", "Ambisonics W", "Ambisonics &W", "W"},
    {135, "AmbisonicsX", "Ambisonics X", "Ambisonics &X", "X"},
    {136, "AmbisonicsY", "Ambisonics Y", "Ambisonics &Y", "Y"},
    {137, "AmbisonicsZ", "Ambisonics Z", "Ambisonics &Z", "Z"},
    {138, "BottomFrontLeft", "Bottom Front Left", "&Bottom Front Left", "Bfl"},
    {139, "BottomFrontCenter", "Bottom Front Center", "B&ottom Front Center", "Bfc"},
    {140, "BottomFrontRight", "Bottom Front Right", "Bo&ttom Front Right", "Bfr"},
    {141, "ProximityLeft", "Proximity Left", "&Proximity Left", "Pl"},
    {142, "ProximityRight", "Proximity Right", "Pro&ximity Right", "Pr"},
    {143, "AmbisonicsHOA", "Higher Order Ambisonics", "Higher Order &Ambisonics", "*"},
};

// The cast does no check, so tests can also form values that match no enumerator, such as 99.
AudioChannelLabel Label(std::uint32_t inValue) { return static_cast<AudioChannelLabel>(inValue); }

TEST_F(DescriptionsTest, ChannelLabelNamesInEnglish) {
    // Compares the table with the library's own list, so a label added on one side alone stops the
    // test here instead of going untested.
    ASSERT_EQ(kLabelTexts.size(), GetSupportedAudioChannelDescriptions().size());
    moxtest::AssertCapture capture;
    for (LabelText const& t : kLabelTexts) {
        // The second argument picks the form: false gives the plain name, true the menu text with
        // its "&". For label 103 these are "Low Frequency Effects" and "Low Fre&quency Effects".
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), false)), t.description) << t.name;
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), true)), t.menu) << t.name;
    }
    // A known label must not raise a report; the capture covers both forms of all rows.
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(DescriptionsTest, ChannelLabelNamesLookUpTheWholeKey) {
    auto localizer = std::make_shared<MarkingLocalizer>();
    Install(localizer);
    for (LabelText const& t : kLabelTexts) {
        // The localizer echoes its key, so the result reveals the exact key used. Label 100 gives
        // "<$$$/moxmediatypes/AudioChannelLabel/FrontLeft=Left>".
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), false)),
                  std::string("<$$$/moxmediatypes/AudioChannelLabel/") + t.name + "=" + t.description + ">");
        // The menu form has a key group of its own, so a translator can choose a different
        // mnemonic letter without touching the plain name.
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), true)),
                  std::string("<$$$/moxmediatypes/AudioChannelLabelMnemonic/") + t.name + "=" + t.menu + ">");
    }
    // Two forms of 38 labels make 76 lookups; a cached text would make the number smaller.
    EXPECT_EQ(localizer->mLookups, 2 * static_cast<int>(kLabelTexts.size())); // afresh on every call
}

TEST_F(DescriptionsTest, UnknownChannelLabelIsReportedAndGivesNoText) {
    auto localizer = std::make_shared<MarkingLocalizer>();
    Install(localizer);
    // The values sit at the edges of the gaps in the table: 1 and 99, 120 and 126, and 144 just
    // after the last label. The final two have the top bit set, which would be negative in a
    // signed 32-bit type.
    for (std::uint32_t v : {1u, 99u, 120u, 126u, 144u, 0x80000000u, 0xFFFFFFFFu}) {
        for (bool menu : {false, true}) {
            // A fresh capture for each call, because the check below wants exactly one report.
            moxtest::AssertCapture capture;
            EXPECT_TRUE(AudioChannelLabelDescription(Label(v), menu).empty()) << v;
            EXPECT_TRUE(moxtest::HasOneDescriptionReport(capture, "moxmediatypes::AudioChannelLabelDescription",
                                                         "false", "Unrecognized channel label"))
                << v;
        }
    }
    // An unknown label ends in the report and an empty text before any key is looked up.
    EXPECT_EQ(localizer->mLookups, 0);
}

// A translation with text beyond ASCII reaches the channel name as UTF-8.
class FrenchLocalizer : public moxcore::Localizer {
public:
    // Translates a single key and refuses the others, so one layout can show translated and
    // English names side by side.
    bool Lookup(moxcore::UTF8String const& inKey, moxcore::UTF16String& outText) const override {
        std::string const key(inKey.begin(), inKey.end());
        // The whole key is compared, English text included: a change to that text makes a new key,
        // and the old translation no longer applies.
        if (key != "$$$/moxmediatypes/AudioChannelLabel/BackLeft=Left Surround") return false;
        outText = moxcore::Std8ToUTF16String("Arri\xC3\xA8re gauche");
        return true;
    }
};

TEST_F(DescriptionsTest, ChannelNamesUseTheTranslatedLabelName) {
    Install(std::make_shared<FrenchLocalizer>());
    ChannelLayout const quad = CreateQuadraphonicChannelLayout();
    // Channel 2 of the quadraphonic layout carries BackLeft, the one translated label. Channel 3
    // carries BackRight, whose key is refused, so its English name appears.
    EXPECT_EQ(Text(GetChannelName(quad, 2)), "Arri\xC3\xA8re gauche");
    EXPECT_EQ(Text(GetChannelName(quad, 3)), "Right Surround");
}

// ---- Abbreviations ----------------------------------------------------------------------

TEST_F(DescriptionsTest, AbbreviationsLocalizedAndPlain) {
    // This first pass runs before the test installs its localizer, so both forms must give the
    // same English text.
    moxtest::AssertCapture capture;
    for (LabelText const& t : kLabelTexts) {
        EXPECT_EQ(Text(AudioChannelLabelAbbreviations(Label(t.label))), t.abbreviation) << t.name;
        EXPECT_EQ(Text(AudioChannelLabelAbbreviationsUnlocalized(Label(t.label))), t.abbreviation) << t.name;
    }
    EXPECT_EQ(capture.Count(), 0u);

    // Every abbreviation but "*" is looked up under a key of its own text; the plain form
    // never is.
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    std::vector<std::string> expectedKeys;
    for (LabelText const& t : kLabelTexts) {
        std::string const abbreviation = t.abbreviation;
        // The abbreviation serves as path component and as English text alike: "LFE" gives a key
        // that ends in "/LFE=LFE".
        std::string const key = "$$$/moxmediatypes/AudioChannelLabelAbbreviations/" + abbreviation + "=" + abbreviation;
        // Two labels, Discrete and AmbisonicsHOA, have "*", and no key is expected for either.
        bool const none = abbreviation == "*";
        EXPECT_EQ(Text(AudioChannelLabelAbbreviations(Label(t.label))), none ? "*" : "<" + key + ">") << t.name;
        EXPECT_EQ(Text(AudioChannelLabelAbbreviationsUnlocalized(Label(t.label))), abbreviation) << t.name;
        if (!none) expectedKeys.push_back(key);
    }
    // The comparison covers order and repeats as well as content: one lookup for each abbreviated
    // label in table order, and none from the unlocalized calls in between.
    EXPECT_EQ(localizer->Keys(), expectedKeys);
    EXPECT_EQ(expectedKeys.size(), 36u);
}

// An unknown label takes the text of ProximityRight instead of an empty one, unlike the full
// description, which gives no text. The report is what tells such a label from a real
// ProximityRight.
TEST_F(DescriptionsTest, UnknownLabelIsReportedAndAbbreviatedAsProximityRight) {
    // Nothing is translated and untranslated keys are not wrapped, so the text stays "Pr" while
    // the keys are still recorded.
    auto localizer = std::make_shared<moxtest::TestLocalizer>(false);
    moxtest::ScopedLocalizer installed(localizer);
    struct Case {
        std::uint32_t label;
        char const* message; // the value as an unsigned number
    };
    // The cases with the top bit set show that the message prints the value unsigned: 0x80000000
    // appears as 2147483648, not as a negative number.
    for (Case const c : {Case{99, "99"}, Case{1, "1"}, Case{120, "120"}, Case{144, "144"},
                         Case{0x80000000u, "2147483648"}, Case{0xFFFFFFFFu, "4294967295"}}) {
        moxtest::AssertCapture capture;
        // The localizer outlives the loop pass, so its record is cleared to make the key and count
        // checks below apply to this label alone.
        localizer->Clear();
        EXPECT_EQ(Text(AudioChannelLabelAbbreviations(Label(c.label))), "Pr") << c.label;
        // The stand-in is looked up as ProximityRight's own abbreviation.
        EXPECT_EQ(localizer->Keys(),
                  std::vector<std::string>{"$$$/moxmediatypes/AudioChannelLabelAbbreviations/Pr=Pr"});
        EXPECT_EQ(Text(AudioChannelLabelAbbreviationsUnlocalized(Label(c.label))), "Pr") << c.label;
        // Still the one lookup from the localized call: the unlocalized form adds none.
        EXPECT_EQ(localizer->Count(), 1u);
        // An ASSERT, because the lines below index the first two reports.
        ASSERT_EQ(capture.Count(), 2u) << c.label;
        std::vector<moxcore::AssertReport> const reports = capture.Reports();
        EXPECT_EQ(reports[0].function, "moxmediatypes::AudioChannelLabelAbbreviations");
        EXPECT_EQ(reports[1].function, "moxmediatypes::AudioChannelLabelAbbreviationsUnlocalized");
        // Both functions report the same file, condition and message; only the function name tells
        // them apart.
        for (moxcore::AssertReport const& report : reports) {
            EXPECT_EQ(report.file, "src/Descriptions");
            EXPECT_EQ(report.condition, "inAudioChannelLabel == kAudioChannelLabel_ProximityRight");
            EXPECT_EQ(report.message, c.message);
        }
    }
    // ProximityRight itself is no failure.
    moxtest::AssertCapture capture;
    EXPECT_EQ(Text(AudioChannelLabelAbbreviations(kAudioChannelLabel_ProximityRight)), "Pr");
    EXPECT_EQ(Text(AudioChannelLabelAbbreviationsUnlocalized(kAudioChannelLabel_ProximityRight)), "Pr");
    EXPECT_EQ(capture.Count(), 0u);
}

// ---- Every key ---------------------------------------------------------------------------

ChannelLayout Layout(std::vector<std::uint32_t> const& inLabels) {
    // Keeps the labels in the given order and keeps repeats, so {0, 0} makes two channels with the
    // same label.
    ChannelLayout layout;
    for (std::uint32_t label : inLabels) layout.push_back(AudioChannelDescription{Label(label)});
    return layout;
}

// Calls every description with inputs that reach each of its keys.
void DescribeEverything() {
    // These 18 types and the custom display below match the 19 TimeDisplay keys expected in the
    // test that follows. The return values are dropped throughout, since only the lookups matter
    // here.
    for (std::int32_t type :
         {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 200, 201}) {
        TimeDisplayDescription(TimeDisplay(static_cast<TimeDisplayType>(type)), kLocalizedDescription_Localized);
    }
    TimeDisplayDescription(TimeDisplay::CreateCustom(45), kLocalizedDescription_Localized);
    // An ordinary rate and an audio rate, for the two FrameRateFormat keys.
    FrameRateDescription(FrameRate(24.0));
    FrameRateDescription(kFrameRate_Audio48000);
    // The six values from -1 to 4 match the six FieldType keys.
    for (std::int32_t field = -1; field <= 4; ++field) {
        FieldTypeDescription(static_cast<FieldType>(field), kLocalizedDescription_Localized);
    }

    // The 38 rows give 38 names, 38 menu texts and 36 abbreviation keys, because the two "*" rows
    // look up nothing in the last group.
    for (LabelText const& t : kLabelTexts) {
        AudioChannelLabelDescription(Label(t.label), false);
        AudioChannelLabelDescription(Label(t.label), true);
        AudioChannelLabelAbbreviations(Label(t.label));
    }
    // Several layouts differ only in order or in one label: 100 and 101 appear both ways round, as
    // do 132 and 133, and the surround pair is 104 and 105 in one six-channel layout but 109 and
    // 110 in another. Dropping a layout that looks redundant can lose a key.
    std::vector<ChannelLayout> const layouts = {
        Layout({0}),
        Layout({0, 0}),
        Layout({100}),
        Layout({100, 101}),
        Layout({101, 100}),
        Layout({100, 101, 102}),
        Layout({100, 101, 102, 103}),
        Layout({100, 101, 102, 103, 104}),
        Layout({100, 101, 102, 103, 104, 105}),
        Layout({100, 101, 102, 103, 109, 110}),
        Layout({100, 101, 102, 103, 104, 105, 106}),
        Layout({100, 101, 102, 103, 104, 105, 132, 133}),
        Layout({100, 101, 102, 103, 104, 105, 133, 132}),
        Layout({100, 101, 102, 103, 104, 105, 106, 107, 108}),
    };
    for (ChannelLayout const& layout : layouts) AudioChannelLayoutDescription(layout);
    ChannelLayout const stereo = CreateStereoChannelLayout();
    ChannelLayout const mono = CreateMonoChannelLayout();
    // No stream, two alike, two different and three streams: four inputs for the four
    // AudioChannelConfiguration keys.
    AudioChannelConfigurationDescription(ChannelLayoutList{});
    AudioChannelConfigurationDescription(ChannelLayoutList{stereo, stereo});
    AudioChannelConfigurationDescription(ChannelLayoutList{stereo, mono});
    AudioChannelConfigurationDescription(ChannelLayoutList{stereo, mono, stereo});
    // The full and the abbreviated ambisonics names have separate keys, so both values of the flag
    // are needed.
    GetAmbisonicsAudioChannelLabelDescription(1, false);
    GetAmbisonicsAudioChannelLabelDescription(1, true);
    GetChannelMappingLabels(ChannelMap::CreateDefaultChannelMap(2), 2, stereo);

    namespace pw = details::PropertyWord;
    PixelFormatDescription(kPixelFormat_Any);
    PixelFormatDescription(PixelFormat(details::PixelFormatNameFromText("@ABC"), PixelFormatProperties(0x80181)));
    PixelFormatDescription(kPixelFormat_Invalid);
    // A concrete ordinary word with every suffix that has a key: linear, full range, biplanar.
    PixelFormatDescription(PixelFormat(details::PixelFormatNameFromText("test"), PixelFormatProperties(0x284000)));
    // Walks the seven layout classes from 9 to 15 while the rest of the property word stays the
    // same.
    for (std::uint32_t layoutClass = 9; layoutClass <= 15; ++layoutClass) {
        PixelFormatDescription(PixelFormat(details::PixelFormatNameFromText("test"),
                                           PixelFormatProperties(pw::WithLayoutClass(0x80000, layoutClass))));
    }
    // Eight named ratios and 16:15, which is given by its numbers, match the nine
    // PixelAspectRatioFormat keys.
    for (PixelAspectRatio const& ratio :
         {kPixelAspectRatio_Square, kPixelAspectRatio_DVNTSC, kPixelAspectRatio_DVNTSCWide, kPixelAspectRatio_DVPAL,
          kPixelAspectRatio_DVPALWide, kPixelAspectRatio_Anamorphic, kPixelAspectRatio_HDAnamorphic1080,
          kPixelAspectRatio_DVCProHD, PixelAspectRatio(16, 15)}) {
        PixelAspectRatioDescription(ratio);
    }
    for (AlphaChannel alpha : {kAlphaChannel_None, kAlphaChannel_Straight, kAlphaChannel_Premultiplied}) {
        AlphaDescription(alpha);
    }
    for (std::int32_t quality = 1; quality <= 5; ++quality) {
        RenderQualityDescription(static_cast<RenderQuality>(quality));
    }
    // The same frame is described with an unknown and with a known pixel aspect ratio, to reach
    // both VideoFrameSizeFormat keys.
    VideoFrameSizeDescription(moxcore::geom::RectT<int>(0, 0, 1920, 1080), kPixelAspectRatio_Unknown);
    VideoFrameSizeDescription(moxcore::geom::RectT<int>(0, 0, 1920, 1080), kPixelAspectRatio_Square);

    constexpr LocalizedDescription localized = kLocalizedDescription_Localized;
    GetColorManagementSystemDescription(color::kColorManagementSystem_Native, localized);
    GetColorManagementSystemDescription(color::kColorManagementSystem_OCIO, localized);
    GetLUTInterpolationMethodDescription(color::kLUTInterpolationMethod_Trilinear, localized);
    GetLUTInterpolationMethodDescription(color::kLUTInterpolationMethod_Tetrahedral, localized);
    // The three gammas match the three SDRGamma keys.
    for (color::SDRGamma gamma : {color::kSDRGamma_196, color::kSDRGamma_220, color::kSDRGamma_240}) {
        GetSDRGammaDescription(gamma, localized);
    }
    GetColorAwareEffectsEnabledDescription(color::kColorAwareEffects_Enabled, localized);
    GetColorAwareEffectsEnabledDescription(color::kColorAwareEffects_Disabled, localized);
}

// Pins down the set of keys the descriptions ask for. Translations are found by the whole key, so
// a renamed path or a reworded English text loses its translation; this test guards the paths and
// the number of keys in each group, while the wording is compared in other tests.
TEST_F(DescriptionsTest, TheLibraryLooksUpItsKeysByGroup) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    {
        // Each input must be one the library accepts: a report here would mean that
        // DescribeEverything took an error path and perhaps missed a key.
        moxtest::AssertCapture capture;
        DescribeEverything();
        EXPECT_EQ(capture.Count(), 0u);
    }
    std::vector<std::string> const looked = localizer->Keys();
    // The set drops repeats. Texts are looked up afresh on each call, so the raw list holds some
    // keys many times.
    std::set<std::string> const keys(looked.begin(), looked.end());

    std::string const prefix = "$$$/moxmediatypes/";
    std::map<std::string, std::size_t> groups;
    std::size_t singleComponent = 0;
    for (std::string const& key : keys) {
        // An ASSERT, because the substr below cuts off the prefix by its length alone.
        ASSERT_EQ(key.rfind(prefix, 0), 0u) << key;
        // With exactly one "=" the split between path and English text is unambiguous, and the
        // find below cannot fail.
        ASSERT_EQ(std::count(key.begin(), key.end(), '='), 1) << key;
        // The part between prefix and "=": the key of label 100 in the first group gives
        // "AudioChannelLabel/FrontLeft".
        std::string const path = key.substr(prefix.size(), key.find('=') - prefix.size());
        std::size_t const slashes = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
        if (key.find("/AdvancedSequenceSettings/") != std::string::npos) {
            EXPECT_EQ(slashes, 2u) << key; // ColorAwareEffects/Enabled under its group
        } else {
            EXPECT_LE(slashes, 1u) << key;
        }
        // The comparison adds 1 for a path without a slash, such as "SmpteDtv", and 0 otherwise.
        singleComponent += slashes == 0;
        // Without a slash, find gives npos and substr takes the whole path, so a key with a single
        // component forms a group of its own.
        ++groups[path.substr(0, path.find('/'))];
    }
    // The counts add up to the total of 201 checked below. The seven groups whose key has no slash
    // are the 5.1 name template, SmpteDtv, the two ambisonics names, ChannelMapDelimiter and the
    // two VideoFrameSizeFormat groups. A new key means changing its group here and the total as
    // well.
    std::map<std::string, std::size_t> const expected = {
        {"AudioChannelLabel", 38},
        {"AudioChannelLabelMnemonic", 38},
        {"AudioChannelLabelAbbreviations", 36},
        {"AudioChannelLayout", 12},
        {"AudioChannelConfiguration", 4},
        {"kChannelConfigurationNameTemplate_51", 1},
        {"SmpteDtv", 1},
        {"AmbisonicsChannelName", 1},
        {"AmbisonicsAbbreviatedChannelName", 1},
        {"ChannelMapDelimiter", 1},
        {"TimeDisplay", 19},
        {"FieldType", 6},
        {"FrameRateFormat", 2},
        {"PixelFormat", 13},
        {"PixelAspectRatioFormat", 9},
        {"RenderQuality", 5},
        {"AlphaChannel", 3},
        {"VideoFrameSizeFormat", 1},
        {"VideoFrameSizeFormatPAR", 1},
        {"ColorManagementSystem", 2},
        {"LUTInterpolationMethod", 2},
        {"SDRGamma", 3},
        {"AdvancedSequenceSettings", 2},
    };
    // Comparing whole maps also catches a group that is missing or new, not just a wrong count.
    EXPECT_EQ(groups, expected);
    EXPECT_EQ(keys.size(), 201u);
    EXPECT_EQ(singleComponent, 7u);
}

} // namespace
