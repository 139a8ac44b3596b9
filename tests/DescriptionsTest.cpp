// Descriptions: the display names of channel labels.
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/Descriptions.h"

#include "AssertCapture.h"

#include "moxcore/Localizer.h"
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;

std::string Text(moxcore::UTF16String const& inText) { return moxcore::UTF16ToStd8String(inText); }
std::string Text(moxcore::UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

// A localizer that translates every key of the library into "<" + the whole key + ">", and
// counts its lookups.
class MarkingLocalizer : public moxcore::Localizer {
public:
    bool Lookup(moxcore::UTF8String const& inKey, moxcore::UTF16String& outText) const override {
        ++mLookups;
        std::string const key(inKey.begin(), inKey.end());
        if (key.rfind("$$$/moxmediatypes/", 0) != 0) return false;
        outText = moxcore::Std8ToUTF16String("<" + key + ">");
        return true;
    }
    mutable int mLookups = 0;
};

// Installs a localizer for the life of the fixture.
class DescriptionsTest : public ::testing::Test {
protected:
    void Install(std::shared_ptr<moxcore::Localizer> inLocalizer) {
        mPrevious = moxcore::Localizer::SetLocalizer(std::move(inLocalizer));
        mInstalled = true;
    }
    void TearDown() override {
        if (mInstalled) moxcore::Localizer::SetLocalizer(mPrevious);
    }

private:
    std::shared_ptr<moxcore::Localizer> mPrevious;
    bool mInstalled = false;
};

struct LabelText {
    std::uint32_t label;
    char const* name;
    char const* description;
    char const* menu;
};

std::vector<LabelText> const kLabelTexts = {
    {0, "Discrete", "Mono", "&Mono"},
    {100, "FrontLeft", "Left", "&Left"},
    {101, "FrontRight", "Right", "&Right"},
    {102, "FrontCenter", "Center", "&Center"},
    {103, "LowFrequency", "Low Frequency Effects", "Low Fre&quency Effects"},
    {104, "BackLeft", "Left Surround", "L&eft Surround"},
    {105, "BackRight", "Right Surround", "Ri&ght Surround"},
    {106, "BackCenter", "Center Surround", "Ce&nter Surround"},
    {107, "FrontLeftOfCenter", "Left Center", "&Left Center"},
    {108, "FrontRightOfCenter", "Right Center", "&Right Center"},
    {109, "SideLeft", "Left Surround Direct", "Left Surround &Direct"},
    {110, "SideRight", "Right Surround Direct", "Right Surround &Direct"},
    {111, "TopCenter", "Top Center Surround", "Top Center S&urround"},
    {112, "TopFrontLeft", "Vertical Height Left", "Vertical Height &Left"},
    {113, "TopFrontRight", "Vertical Height Right", "Vertical Height &Right"},
    {114, "TopFrontCenter", "Vertical Height Center", "Vertical Height &Center"},
    {115, "TopBackLeft", "Top Back Left", "Top Back L&eft"},
    {116, "TopBackRight", "Top Back Right", "Top Back Ri&ght"},
    {117, "TopBackCenter", "Top Back Center", "Top Back &Center"},
    {118, "FrontLeftWide", "Left Wide", "Left W&ide"},
    {119, "FrontRightWide", "Right Wide", "Right Wi&de"},
    {127, "LeftHeight", "Top Side Left", "Top Side Le&ft"},
    {128, "RightHeight", "Top Side Right", "Top Side Rig&ht"},
    {129, "RearSurroundLeft", "Rear Surround Left", "Rear Surround &Left"},
    {130, "RearSurroundRight", "Rear Surround Right", "Rear Surround &Right"},
    {131, "LFE2", "Low Frequency Effects 2", "Low Frequency Effects &2"},
    {132, "LeftTotal", "Left Total", "Left &Total"},
    {133, "RightTotal", "Right Total", "Right T&otal"},
    {134, "AmbisonicsW", "Ambisonics W", "Ambisonics &W"},
    {135, "AmbisonicsX", "Ambisonics X", "Ambisonics &X"},
    {136, "AmbisonicsY", "Ambisonics Y", "Ambisonics &Y"},
    {137, "AmbisonicsZ", "Ambisonics Z", "Ambisonics &Z"},
    {138, "BottomFrontLeft", "Bottom Front Left", "&Bottom Front Left"},
    {139, "BottomFrontCenter", "Bottom Front Center", "B&ottom Front Center"},
    {140, "BottomFrontRight", "Bottom Front Right", "Bo&ttom Front Right"},
    {141, "ProximityLeft", "Proximity Left", "&Proximity Left"},
    {142, "ProximityRight", "Proximity Right", "Pro&ximity Right"},
    {143, "AmbisonicsHOA", "Higher Order Ambisonics", "Higher Order &Ambisonics"},
};

AudioChannelLabel Label(std::uint32_t inValue) { return static_cast<AudioChannelLabel>(inValue); }

TEST_F(DescriptionsTest, ChannelLabelNamesInEnglish) {
    ASSERT_EQ(kLabelTexts.size(), GetSupportedAudioChannelDescriptions().size());
    moxtest::AssertCapture capture;
    for (LabelText const& t : kLabelTexts) {
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), false)), t.description) << t.name;
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), true)), t.menu) << t.name;
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(DescriptionsTest, ChannelLabelNamesLookUpTheWholeKey) {
    auto localizer = std::make_shared<MarkingLocalizer>();
    Install(localizer);
    for (LabelText const& t : kLabelTexts) {
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), false)),
                  std::string("<$$$/moxmediatypes/AudioChannelLabel/") + t.name + "=" + t.description + ">");
        EXPECT_EQ(Text(AudioChannelLabelDescription(Label(t.label), true)),
                  std::string("<$$$/moxmediatypes/AudioChannelLabelMnemonic/") + t.name + "=" + t.menu + ">");
    }
    EXPECT_EQ(localizer->mLookups, 2 * static_cast<int>(kLabelTexts.size())); // afresh on every call
}

TEST_F(DescriptionsTest, UnknownChannelLabelIsReportedAndGivesNoText) {
    auto localizer = std::make_shared<MarkingLocalizer>();
    Install(localizer);
    for (std::uint32_t v : {1u, 99u, 120u, 126u, 144u, 0x80000000u, 0xFFFFFFFFu}) {
        for (bool menu : {false, true}) {
            moxtest::AssertCapture capture;
            EXPECT_TRUE(AudioChannelLabelDescription(Label(v), menu).empty()) << v;
            ASSERT_EQ(capture.Count(), 1u) << v;
            moxcore::AssertReport const report = capture.Reports()[0];
            EXPECT_EQ(report.file, "src/Descriptions");
            EXPECT_EQ(report.function, "moxmediatypes::AudioChannelLabelDescription");
            EXPECT_EQ(report.condition, "false");
            EXPECT_EQ(report.message, "Unrecognized channel label");
        }
    }
    EXPECT_EQ(localizer->mLookups, 0);
}

// A translation with text beyond ASCII reaches the channel name as UTF-8.
class FrenchLocalizer : public moxcore::Localizer {
public:
    bool Lookup(moxcore::UTF8String const& inKey, moxcore::UTF16String& outText) const override {
        std::string const key(inKey.begin(), inKey.end());
        if (key != "$$$/moxmediatypes/AudioChannelLabel/BackLeft=Left Surround") return false;
        outText = moxcore::Std8ToUTF16String("Arri\xC3\xA8re gauche");
        return true;
    }
};

TEST_F(DescriptionsTest, ChannelNamesUseTheTranslatedLabelName) {
    Install(std::make_shared<FrenchLocalizer>());
    ChannelLayout const quad = CreateQuadraphonicChannelLayout();
    EXPECT_EQ(Text(GetChannelName(quad, 2)), "Arri\xC3\xA8re gauche");
    EXPECT_EQ(Text(GetChannelName(quad, 3)), "Right Surround");
}

} // namespace
