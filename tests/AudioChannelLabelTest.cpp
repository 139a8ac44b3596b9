// Channel labels, label queries on layouts, partner maps and speaker positions.
#include "moxmediatypes/AudioChannelLabel.h"
#include "AudioChannelLabelTable.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace moxmediatypes {
// GoogleTest finds these printers by the namespace of the argument. The number is printed because
// a label may have no enumerator.
void PrintTo(AudioChannelDescription const& inChannel, std::ostream* outStream) {
    *outStream << "label " << static_cast<std::uint32_t>(inChannel.mChannelLabel);
}
// int{} widens each coordinate before printing. A char-sized type would otherwise be written as a
// character, and the braces reject a conversion that could lose bits.
void PrintTo(SpeakerPosition const& inPosition, std::ostream* outStream) {
    *outStream << "(" << int{inPosition.x} << ", " << int{inPosition.y} << ", " << int{inPosition.z} << ")";
}
} // namespace moxmediatypes

namespace {

using namespace moxmediatypes;

// Any 32-bit number is a valid value of the enumeration because its underlying type is fixed, so
// the cast is well defined even for numbers no enumerator names.
AudioChannelLabel Label(std::uint32_t inValue) { return static_cast<AudioChannelLabel>(inValue); }

// Takes the labels in channel order, without checks, so unknown and repeated labels are possible.
ChannelLayout Layout(std::initializer_list<AudioChannelLabel> inLabels) {
    ChannelLayout layout;
    for (AudioChannelLabel label : inLabels) layout.push_back(AudioChannelDescription{label});
    return layout;
}

// Converts to std::string so that the results can be compared with plain literals and printed on
// failure.
std::string Text(moxcore::UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

// Label values without an enumerator, from every gap and both ends of the 32-bit range.
std::vector<std::uint32_t> const kUnknownValues = {1,   50,  99,  120,  121,        123,        126,        144,
                                                   145, 255, 256, 1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

// Every 32-bit value of interest: 0 to 300 and the top of the range.
std::vector<std::uint32_t> ValuesToScan() {
    // 305 values in all: the 301 from 0 to 300, which take in the supported labels (0 and 100 to
    // 143 with a gap) and numbers beyond them, and four from around the sign bit and the top.
    std::vector<std::uint32_t> values;
    for (std::uint32_t v = 0; v <= 300; ++v) values.push_back(v);
    for (std::uint32_t v : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) values.push_back(v);
    return values;
}

TEST(AudioChannelLabelTest, EnumerationHoldsAnyThirtyTwoBitValue) {
    static_assert(sizeof(AudioChannelLabel) == 4);
    static_assert(std::is_same_v<std::underlying_type_t<AudioChannelLabel>, std::uint32_t>);
    AudioChannelDescription const highest{Label(0xFFFFFFFF)};
    EXPECT_EQ(static_cast<std::uint32_t>(highest.mChannelLabel), 0xFFFFFFFFu);
    // Descriptions order as unsigned numbers: the top value sorts after every label.
    EXPECT_LT(AudioChannelDescription{kAudioChannelLabel_AmbisonicsHOA}, highest);
    // This pair straddles the sign bit. A signed comparison would take 0x80000000 for the smallest
    // number and turn the order round.
    EXPECT_LT(AudioChannelDescription{Label(0x7FFFFFFF)}, AudioChannelDescription{Label(0x80000000)});
    // A description made without a label is a Discrete channel.
    EXPECT_EQ(AudioChannelDescription{}.mChannelLabel, kAudioChannelLabel_Discrete);
    EXPECT_EQ(AudioChannelDescription{}, AudioChannelDescription{kAudioChannelLabel_Discrete});
    EXPECT_NE(AudioChannelDescription{kAudioChannelLabel_FrontLeft},
              AudioChannelDescription{kAudioChannelLabel_FrontRight});
}

TEST(AudioChannelLabelTest, SupportedSetHoldsTheThirtyEightLabelsInOrder) {
    AudioChannelDescriptionSet const& supported = GetSupportedAudioChannelDescriptions();
    // The expected list is Discrete alone, then 100 to 119, then 127 to 143: 1 + 20 + 17 = 38. The
    // numbers 120 to 126 between the two runs are not supported.
    std::vector<std::uint32_t> expected = {0};
    for (std::uint32_t v = 100; v <= 119; ++v) expected.push_back(v);
    for (std::uint32_t v = 127; v <= 143; ++v) expected.push_back(v);
    // Copied in the order of iteration, so the comparison checks the order of the set as well as
    // its content.
    std::vector<std::uint32_t> actual;
    for (AudioChannelDescription const& d : supported) actual.push_back(static_cast<std::uint32_t>(d.mChannelLabel));
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(supported.size(), 38u);
    for (std::uint32_t v : kUnknownValues) EXPECT_EQ(supported.count(AudioChannelDescription{Label(v)}), 0u) << v;
    EXPECT_EQ(&supported, &GetSupportedAudioChannelDescriptions()); // one set, built once
}

TEST(AudioChannelLabelTest, LayoutQueries) {
    // An empty layout and one made up of Discrete channels both count as unlabelled. A single
    // other label is enough to change that, wherever it stands.
    EXPECT_FALSE(HasChannelLabeling(ChannelLayout()));
    EXPECT_FALSE(HasChannelLabeling(Layout({kAudioChannelLabel_Discrete, kAudioChannelLabel_Discrete})));
    EXPECT_TRUE(HasChannelLabeling(Layout({kAudioChannelLabel_Discrete, kAudioChannelLabel_LowFrequency})));
    EXPECT_TRUE(HasChannelLabeling(Layout({Label(120)}))); // any non-zero value is a label

    // LFE2 alone does not make this query true; LowFrequency is the label it looks for.
    EXPECT_FALSE(HasLFEChannel(Layout({kAudioChannelLabel_LFE2})));
    EXPECT_TRUE(HasLFEChannel(Layout({kAudioChannelLabel_FrontLeft, kAudioChannelLabel_LowFrequency})));
    EXPECT_FALSE(HasLFEChannel(ChannelLayout()));

    // Here Discrete is searched for like any other label, although it does not count as labelling
    // above.
    EXPECT_TRUE(HasChannelLabel(Layout({kAudioChannelLabel_Discrete}), kAudioChannelLabel_Discrete));
    EXPECT_TRUE(HasChannelLabel(Layout({kAudioChannelLabel_FrontLeft, Label(0xFFFFFFFF)}), Label(0xFFFFFFFF)));
    EXPECT_FALSE(HasChannelLabel(Layout({kAudioChannelLabel_FrontLeft}), kAudioChannelLabel_FrontRight));
    for (AudioChannelDescription const& d : GetSupportedAudioChannelDescriptions()) {
        EXPECT_FALSE(HasChannelLabel(ChannelLayout(), d.mChannelLabel));
    }

    ChannelLayoutList list;
    EXPECT_EQ(GetChannelCount(list), 0u);
    // Three layouts without channels still add up to zero: the function counts channels and not
    // layouts.
    list.resize(3);
    EXPECT_EQ(GetChannelCount(list), 0u);
    list.clear();
    list.push_back(CreateStereoChannelLayout());
    list.push_back(CreateBroadcast51ChannelLayout());
    // The sum over both layouts: 2 channels for stereo and 6 for 5.1.
    EXPECT_EQ(GetChannelCount(list), 8u);
}

TEST(AudioChannelLabelTest, ChannelNames) {
    ChannelLayout const stereo = CreateStereoChannelLayout();
    EXPECT_EQ(Text(GetChannelName(stereo, 0)), "Left");
    EXPECT_EQ(Text(GetChannelName(stereo, 1)), "Right");
    // Index 2 is the first one past the end of a stereo layout. It gives empty text and no error.
    EXPECT_EQ(Text(GetChannelName(stereo, 2)), "");
    // The largest index guards the bounds check: adding one to it before comparing would wrap to 0
    // and let it through.
    EXPECT_EQ(Text(GetChannelName(stereo, std::numeric_limits<std::size_t>::max())), "");
    EXPECT_EQ(Text(GetChannelName(ChannelLayout(), 0)), "");

    // Discrete channels are numbered by their place, whatever stands before them.
    ChannelLayout const mixed =
        Layout({kAudioChannelLabel_FrontLeft, kAudioChannelLabel_Discrete, kAudioChannelLabel_Discrete});
    // The number is the index plus one. This is the first Discrete channel, yet it is called "2"
    // because FrontLeft stands before it.
    EXPECT_EQ(Text(GetChannelName(mixed, 1)), "2");
    EXPECT_EQ(Text(GetChannelName(mixed, 2)), "3");
    ChannelLayout const twelve = CreateMultichannelLayout(12);
    EXPECT_EQ(Text(GetChannelName(twelve, 0)), "1");
    // The last of twelve channels also covers a number of two digits.
    EXPECT_EQ(Text(GetChannelName(twelve, 11)), "12");
}

TEST(AudioChannelLabelTest, ChannelNameOfUnknownLabelIsReportedAndEmpty) {
    for (std::uint32_t v : {1u, 120u, 126u, 144u, 0xFFFFFFFFu}) {
        // A new capture in each pass starts the count again, so exactly one report is expected per
        // value and not a running total.
        moxtest::AssertCapture capture;
        // The unknown label stands at index 1, behind a known one, so the report must come from
        // the channel asked for.
        EXPECT_EQ(Text(GetChannelName(Layout({kAudioChannelLabel_FrontLeft, Label(v)}), 1)), "") << v;
        // ASSERT, because Reports()[0] below needs at least one entry.
        ASSERT_EQ(capture.Count(), 1u) << v;
        EXPECT_TRUE(capture.Contains("false", "Unrecognized channel label"));
        // The report names the function that describes a single label, which GetChannelName
        // reaches for a valid index.
        EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::AudioChannelLabelDescription");
    }
    moxtest::AssertCapture capture;
    EXPECT_EQ(Text(GetChannelName(Layout({Label(120)}), 1)), ""); // past the end: no lookup, no report
    EXPECT_EQ(capture.Count(), 0u);
}

// The partner pairs of each axis; every label not listed has no partner there.
using PairList = std::vector<std::pair<AudioChannelLabel, AudioChannelLabel>>;
// One row per map function. The name appears in failure messages, since the pointer would say
// nothing there.
struct PartnerMapCase {
    char const* name;
    // From C++17 on noexcept is part of the function type, so a map function that lost it would no
    // longer compile in this table.
    AudioChannelLabel (*map)(AudioChannelLabel) noexcept;
    // Each pair is listed in one direction; the test adds the other.
    PairList pairs;
};

// Within one map a label may appear in a single pair, since a second entry would overwrite the
// first in the expected table. Across maps it may appear again: FrontLeft has a partner to the
// right, at the back, above and below.
std::vector<PartnerMapCase> PartnerMaps() {
    return {
        {"LeftRightPair",
         LeftRightPair,
         {{kAudioChannelLabel_FrontLeft, kAudioChannelLabel_FrontRight},
          {kAudioChannelLabel_LowFrequency, kAudioChannelLabel_LFE2},
          {kAudioChannelLabel_BackLeft, kAudioChannelLabel_BackRight},
          {kAudioChannelLabel_FrontLeftOfCenter, kAudioChannelLabel_FrontRightOfCenter},
          {kAudioChannelLabel_SideLeft, kAudioChannelLabel_SideRight},
          {kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_TopFrontRight},
          {kAudioChannelLabel_TopBackLeft, kAudioChannelLabel_TopBackRight},
          {kAudioChannelLabel_FrontLeftWide, kAudioChannelLabel_FrontRightWide},
          {kAudioChannelLabel_LeftHeight, kAudioChannelLabel_RightHeight},
          {kAudioChannelLabel_RearSurroundLeft, kAudioChannelLabel_RearSurroundRight},
          {kAudioChannelLabel_LeftTotal, kAudioChannelLabel_RightTotal},
          {kAudioChannelLabel_BottomFrontLeft, kAudioChannelLabel_BottomFrontRight},
          {kAudioChannelLabel_ProximityLeft, kAudioChannelLabel_ProximityRight}}},
        {"FrontBackPair",
         FrontBackPair,
         {{kAudioChannelLabel_FrontLeft, kAudioChannelLabel_BackLeft},
          {kAudioChannelLabel_FrontRight, kAudioChannelLabel_BackRight},
          {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_BackCenter},
          {kAudioChannelLabel_FrontLeftOfCenter, kAudioChannelLabel_RearSurroundLeft},
          {kAudioChannelLabel_FrontRightOfCenter, kAudioChannelLabel_RearSurroundRight},
          {kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_TopBackLeft},
          {kAudioChannelLabel_TopFrontRight, kAudioChannelLabel_TopBackRight},
          {kAudioChannelLabel_TopFrontCenter, kAudioChannelLabel_TopBackCenter}}},
        {"TopMiddlePair",
         TopMiddlePair,
         {{kAudioChannelLabel_FrontLeft, kAudioChannelLabel_TopFrontLeft},
          {kAudioChannelLabel_FrontRight, kAudioChannelLabel_TopFrontRight},
          {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_TopFrontCenter},
          {kAudioChannelLabel_BackLeft, kAudioChannelLabel_TopBackLeft},
          {kAudioChannelLabel_BackRight, kAudioChannelLabel_TopBackRight},
          {kAudioChannelLabel_BackCenter, kAudioChannelLabel_TopBackCenter}}},
        {"TopBottomPair",
         TopBottomPair,
         {{kAudioChannelLabel_TopFrontLeft, kAudioChannelLabel_BottomFrontLeft},
          {kAudioChannelLabel_TopFrontRight, kAudioChannelLabel_BottomFrontRight},
          {kAudioChannelLabel_TopFrontCenter, kAudioChannelLabel_BottomFrontCenter}}},
        {"BottomMiddlePair",
         BottomMiddlePair,
         {{kAudioChannelLabel_FrontLeft, kAudioChannelLabel_BottomFrontLeft},
          {kAudioChannelLabel_FrontRight, kAudioChannelLabel_BottomFrontRight},
          {kAudioChannelLabel_FrontCenter, kAudioChannelLabel_BottomFrontCenter}}},
    };
}

TEST(AudioChannelLabelTest, PartnerMapsAreTheirPairsBothWaysAndDiscreteElsewhere) {
    for (PartnerMapCase const& c : PartnerMaps()) {
        // Keyed by number, so that values without an enumerator can be looked up as well. The
        // enumeration is unscoped, which lets the labels below convert to the key without a cast.
        std::map<std::uint32_t, AudioChannelLabel> expected;
        for (auto const& [a, b] : c.pairs) {
            expected[a] = b;
            expected[b] = a;
        }
        for (std::uint32_t v : ValuesToScan()) {
            auto const it = expected.find(v);
            // A value missing from the table must map to Discrete. This covers Discrete itself,
            // the unknown numbers and the labels that lie off this axis.
            AudioChannelLabel const want = it == expected.end() ? kAudioChannelLabel_Discrete : it->second;
            EXPECT_EQ(c.map(Label(v)), want) << c.name << " of " << v;
        }
    }
}

// Written-out results for single labels, which do not depend on the table or on the loop that
// reads it.
TEST(AudioChannelLabelTest, PartnerMapExamples) {
    EXPECT_EQ(LeftRightPair(kAudioChannelLabel_FrontCenter), kAudioChannelLabel_Discrete);
    EXPECT_EQ(LeftRightPair(kAudioChannelLabel_Discrete), kAudioChannelLabel_Discrete);
    EXPECT_EQ(LeftRightPair(kAudioChannelLabel_LowFrequency), kAudioChannelLabel_LFE2);
    EXPECT_EQ(FrontBackPair(kAudioChannelLabel_FrontLeftOfCenter), kAudioChannelLabel_RearSurroundLeft);
    // SideLeft has a partner to the right but none in front or behind: a label can be paired on
    // one axis and alone on another.
    EXPECT_EQ(FrontBackPair(kAudioChannelLabel_SideLeft), kAudioChannelLabel_Discrete);
    // This line and the next follow one pair in both directions: applying the map twice leads back
    // to the start.
    EXPECT_EQ(TopMiddlePair(kAudioChannelLabel_FrontRight), kAudioChannelLabel_TopFrontRight);
    EXPECT_EQ(TopMiddlePair(kAudioChannelLabel_TopFrontRight), kAudioChannelLabel_FrontRight);
    EXPECT_EQ(TopBottomPair(kAudioChannelLabel_BottomFrontRight), kAudioChannelLabel_TopFrontRight);
    EXPECT_EQ(TopBottomPair(kAudioChannelLabel_TopFrontRight), kAudioChannelLabel_BottomFrontRight);
    EXPECT_EQ(BottomMiddlePair(kAudioChannelLabel_BottomFrontRight), kAudioChannelLabel_FrontRight);
    for (std::uint32_t v : kUnknownValues) {
        EXPECT_EQ(LeftRightPair(Label(v)), kAudioChannelLabel_Discrete) << v;
        EXPECT_EQ(BottomMiddlePair(Label(v)), kAudioChannelLabel_Discrete) << v;
    }
}

TEST(AudioChannelLabelTest, StereoPairs) {
    EXPECT_TRUE(IsStereoPair(kAudioChannelLabel_FrontLeft, kAudioChannelLabel_FrontRight));
    EXPECT_TRUE(IsStereoPair(kAudioChannelLabel_FrontRight, kAudioChannelLabel_FrontLeft));
    EXPECT_TRUE(IsStereoPair(kAudioChannelLabel_LowFrequency, kAudioChannelLabel_LFE2));
    // Equal labels are no pair, even when the label has a partner.
    EXPECT_FALSE(IsStereoPair(kAudioChannelLabel_FrontLeft, kAudioChannelLabel_FrontLeft));
    // Discrete maps to Discrete, so comparing the partner alone would call two Discrete channels a
    // pair. That case has to be ruled out separately.
    EXPECT_FALSE(IsStereoPair(kAudioChannelLabel_Discrete, kAudioChannelLabel_Discrete));
    // A label without a partner maps to Discrete, which never makes a pair with it.
    EXPECT_FALSE(IsStereoPair(kAudioChannelLabel_FrontCenter, kAudioChannelLabel_Discrete));
    EXPECT_FALSE(IsStereoPair(Label(120), kAudioChannelLabel_Discrete));
    // An unknown label makes no pair with a label that has a partner of its own either.
    EXPECT_FALSE(IsStereoPair(Label(0xFFFFFFFF), kAudioChannelLabel_FrontRight));
    // Symmetric for every pair of values.
    for (std::uint32_t a : ValuesToScan()) {
        // Each value is tried with the partner the map gives it. Where there is none, that is
        // Discrete, so the exclusion of Discrete is checked from both sides as well.
        AudioChannelLabel const partner = LeftRightPair(Label(a));
        EXPECT_EQ(IsStereoPair(Label(a), partner), IsStereoPair(partner, Label(a))) << a;
    }
}

TEST(AudioChannelLabelTest, SpeakerPositions) {
    // These points show the axes: x grows from left to right, y from bottom to top and z from back
    // to front. BottomFrontRight at (2, -2, 2) is right, low and in front.
    EXPECT_EQ(GetChannelLabelPosition(kAudioChannelLabel_AmbisonicsX), (SpeakerPosition{-2, 0, 0}));
    EXPECT_EQ(GetChannelLabelPosition(kAudioChannelLabel_FrontLeft), (SpeakerPosition{-2, 0, 2}));
    EXPECT_EQ(GetChannelLabelPosition(kAudioChannelLabel_BottomFrontRight), (SpeakerPosition{2, -2, 2}));
    EXPECT_EQ(GetChannelLabelPosition(kAudioChannelLabel_TopBackCenter), (SpeakerPosition{0, 2, -2}));
    EXPECT_EQ(GetChannelLabelPosition(kAudioChannelLabel_ProximityLeft), (SpeakerPosition{-1, 0, 0}));

    // Labels that share a point, mirrored pairs included.
    std::vector<std::pair<AudioChannelLabel, AudioChannelLabel>> const shared = {
        {kAudioChannelLabel_FrontLeftWide, kAudioChannelLabel_FrontLeft},
        {kAudioChannelLabel_FrontRightWide, kAudioChannelLabel_FrontRight},
        {kAudioChannelLabel_RearSurroundLeft, kAudioChannelLabel_BackLeft},
        {kAudioChannelLabel_RearSurroundRight, kAudioChannelLabel_BackRight},
        {kAudioChannelLabel_LeftTotal, kAudioChannelLabel_SideLeft},
        {kAudioChannelLabel_RightTotal, kAudioChannelLabel_SideRight},
        {kAudioChannelLabel_AmbisonicsX, kAudioChannelLabel_SideLeft},
        {kAudioChannelLabel_AmbisonicsY, kAudioChannelLabel_TopCenter},
        {kAudioChannelLabel_AmbisonicsZ, kAudioChannelLabel_FrontCenter},
    };
    // Sharing a point does not make labels equal or partners, so a position cannot be turned back
    // into one label.
    for (auto const& [a, b] : shared) EXPECT_EQ(GetChannelLabelPosition(a), GetChannelLabelPosition(b)) << a;

    // Value-initialised, so all three coordinates are zero. This is the answer for labels that
    // have no direction.
    SpeakerPosition const origin{};
    for (AudioChannelLabel l : {kAudioChannelLabel_Discrete, kAudioChannelLabel_LowFrequency, kAudioChannelLabel_LFE2,
                                kAudioChannelLabel_AmbisonicsW, kAudioChannelLabel_AmbisonicsHOA}) {
        EXPECT_EQ(GetChannelLabelPosition(l), origin) << l;
    }
    // Unknown labels also get the origin, so a caller cannot tell them from LowFrequency by
    // position.
    for (std::uint32_t v : kUnknownValues) EXPECT_EQ(GetChannelLabelPosition(Label(v)), origin) << v;

    // Left/right partners are mirror images (x negated), except LowFrequency/LFE2 at the origin.
    for (AudioChannelDescription const& d : GetSupportedAudioChannelDescriptions()) {
        // Both members of a pair are in the supported set, so each pair is checked twice, once
        // from either side.
        AudioChannelLabel const partner = LeftRightPair(d.mChannelLabel);
        // Labels without a partner, such as FrontCenter, have nothing to be mirrored against.
        if (partner == kAudioChannelLabel_Discrete) continue;
        SpeakerPosition const p = GetChannelLabelPosition(d.mChannelLabel);
        SpeakerPosition const q = GetChannelLabelPosition(partner);
        // The minus sign turns the coordinate into an int before the comparison. FrontLeft at (-2,
        // 0, 2) thus asks for FrontRight at (2, 0, 2). LowFrequency and LFE2 need no special case,
        // since 0 equals -0.
        EXPECT_EQ(p.x, -q.x) << d.mChannelLabel;
        EXPECT_EQ(p.y, q.y) << d.mChannelLabel;
        EXPECT_EQ(p.z, q.z) << d.mChannelLabel;
    }
}

} // namespace
