// Descriptions of channel layouts, sets of audio streams, ambisonic channels and the device
// channels of a channel map.
#include "DescriptionText.h"
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/AudioChannelMap.h"
#include "moxmediatypes/Descriptions.h"

#include "AssertCapture.h"
#include "DescriptionTestSupport.h"
#include "TestLocalizer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace moxmediatypes;

using moxtest::Text;

// Takes labels as plain numbers, so a test can also pass 99, which has no enumerator.
ChannelLayout Layout(std::vector<std::uint32_t> const& inLabels) {
    ChannelLayout layout;
    for (std::uint32_t label : inLabels) {
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(label)});
    }
    return layout;
}

// Gives the text expected from the test localizer for an untranslated abbreviation, with its key
// visible: "R" becomes "<$$$/moxmediatypes/AudioChannelLabelAbbreviations/R=R>".
std::string Abbreviation(char const* inAbbreviation) {
    return std::string("<$$$/moxmediatypes/AudioChannelLabelAbbreviations/") + inAbbreviation + "=" + inAbbreviation +
           ">";
}

// ---- Layouts ------------------------------------------------------------------------------

TEST(AudioDescriptions, LayoutsInEnglish) {
    struct Case {
        std::vector<std::uint32_t> labels;
        char const* text;
    };
    // A layout counts as unlabelled only if its labels are all 0: {0, 0} is "2 Channels", but {0,
    // 101} is "2 Channels (* R)". Label 143 is also shown as "*", yet it counts as a label, so
    // {143} is not "Mono". A 5.1 layout needs each of its six labels once, so doubling 100 in
    // place of 101 falls back to the count.
    Case const cases[] = {
        // No labels: "Mono" for one channel, a count otherwise.
        {{}, "0 Channels"},
        {{0}, "Mono"},
        {{0, 0}, "2 Channels"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "10 Channels"},
        // Labelled layouts show their abbreviations, a discrete channel as "*".
        {{100}, "1 Channel (L)"},
        {{143}, "1 Channel (*)"},
        {{100, 101}, "Stereo"},
        {{101, 100}, "2 Channels (R L)"},
        {{0, 101}, "2 Channels (* R)"},
        {{100, 101, 102}, "3 Channels (L R C)"},
        {{100, 101, 104, 105}, "4 Channels (L R Ls Rs)"},
        {{100, 101, 104, 105, 102}, "5 Channels (L R Ls Rs C)"},
        // 5.1 in any order, shown in the layout's own order.
        {{100, 101, 102, 103, 104, 105}, "5.1 (L, R, C, LFE, Ls, Rs)"},
        {{100, 101, 104, 105, 102, 103}, "5.1 (L, R, Ls, Rs, C, LFE)"},
        {{105, 104, 103, 102, 101, 100}, "5.1 (Rs, Ls, LFE, C, R, L)"},
        {{100, 101, 102, 103, 109, 110}, "6 Channels (L R C LFE Lsd Rsd)"},
        {{100, 100, 102, 103, 104, 105}, "6 Channels (L L C LFE Ls Rs)"},
        {{100, 101, 102, 103, 104, 105, 106}, "7 Channels (L R C LFE Ls Rs Cs)"},
        // SMPTE DTV only in its own order.
        {{100, 101, 102, 103, 104, 105, 132, 133}, "SMPTE DTV (L R C LFE Ls Rs Lt Rt)"},
        {{100, 101, 102, 103, 104, 105, 133, 132}, "8 Channels (L R C LFE Ls Rs Rt Lt)"},
        {{101, 100, 102, 103, 104, 105, 132, 133}, "8 Channels (R L C LFE Ls Rs Lt Rt)"},
        // Nine or more: the count, seven abbreviations and "..." right after the seventh.
        {{100, 101, 102, 103, 104, 105, 106, 107, 108}, "9 Channels (L R C LFE Ls Rs Cs...)"},
        {{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, "10 Channels (L R C LFE Ls Rs Cs...)"},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 101}, "10 Channels (* * * * * * *...)"},
    };
    // One capture spans the whole table, so a report from any of the layouts makes the count check
    // after the loop fail.
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout(c.labels))), c.text) << c.text;
    }
    EXPECT_EQ(capture.Count(), 0u);
    // The two 5.1 layouts hold the same labels in different orders. Both are recognised, and the
    // text keeps the order of each.
    EXPECT_EQ(Text(AudioChannelLayoutDescription(CreateBroadcast51ChannelLayout())), "5.1 (L, R, C, LFE, Ls, Rs)");
    EXPECT_EQ(Text(AudioChannelLayoutDescription(CreateLegacy51ChannelLayout())), "5.1 (L, R, Ls, Rs, C, LFE)");
}

TEST(AudioDescriptions, LayoutAbbreviationsAreLocalizedInChannelOrder) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // The localizer returns untranslated text wrapped as "<key=text>", so the result shows which
    // parts were looked up. The "*" stands bare because it has no key.
    EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout({101, 0}))),
              "<$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_2=2 Channels (" +
                  Abbreviation("R") + " *)>");
    // The abbreviations are looked up first and the template last, with its @0 and @1 still
    // unfilled in the key. Changing the order of these lookups breaks this check.
    EXPECT_EQ(localizer->Keys(),
              (std::vector<std::string>{
                  "$$$/moxmediatypes/AudioChannelLabelAbbreviations/R=R",
                  "$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_2=2 Channels (@0 @1)"}));

    // Stereo needs no abbreviation; an unlabelled layout looks up its one key.
    localizer->Clear();
    EXPECT_EQ(Text(AudioChannelLayoutDescription(CreateStereoChannelLayout())),
              "<$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo>");
    EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout({0}))), "<$$$/moxmediatypes/AudioChannelLayout/Mono=Mono>");
    EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout({0, 0, 0}))),
              "<$$$/moxmediatypes/AudioChannelLayout/NChannels=3 Channels>");
    // Three descriptions with one lookup each: Stereo, Mono and the template for a plain count.
    EXPECT_EQ(localizer->Count(), 3u);

    // A long layout looks up only the seven abbreviations it shows.
    localizer->Clear();
    ChannelLayout const twelve = Layout({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111});
    EXPECT_EQ(Text(AudioChannelLayoutDescription(twelve)),
              "<$$$/moxmediatypes/AudioChannelLayout/kChannelConfigurationNameTemplate_N=12 Channels (" +
                  Abbreviation("L") + " " + Abbreviation("R") + " " + Abbreviation("C") + " " + Abbreviation("LFE") +
                  " " + Abbreviation("Ls") + " " + Abbreviation("Rs") + " " + Abbreviation("Cs") + "...)>");
    // Seven abbreviations and one template make 8 lookups; the labels of channels eight to twelve
    // are not looked up.
    EXPECT_EQ(localizer->Count(), 8u);

    // A translation may place the abbreviations where it likes.
    localizer->Translate("$$$/moxmediatypes/kChannelConfigurationNameTemplate_51=5.1 (@0, @1, @2, @3, @4, @5)",
                         "5.1 [@5|@0]");
    localizer->Translate("$$$/moxmediatypes/AudioChannelLabelAbbreviations/L=L", "G");
    localizer->Translate("$$$/moxmediatypes/AudioChannelLabelAbbreviations/Rs=Rs", "Ad");
    // @5 is the sixth channel, Rs, translated as "Ad", and @0 is the first, L, translated as "G".
    // The channels the template does not mention are left out, and translated text comes back
    // without the "<key=text>" wrapping.
    EXPECT_EQ(Text(AudioChannelLayoutDescription(CreateBroadcast51ChannelLayout())), "5.1 [Ad|G]");
}

TEST(AudioDescriptions, LayoutWithAnUnknownLabelShowsItsStandIn) {
    moxtest::AssertCapture capture;
    // Label 99 has no enumerator, so its abbreviation falls back to "Pr" and one report is made.
    // The description is still completed, with the number 99 as the message of the report.
    EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout({100, 99}))), "2 Channels (L Pr)");
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::AudioChannelLabelAbbreviations");
    EXPECT_EQ(capture.Reports()[0].message, "99");
    // Only the channels that are shown are abbreviated, so only they can be reported.
    capture.Clear();
    EXPECT_EQ(Text(AudioChannelLayoutDescription(Layout({100, 101, 102, 103, 104, 105, 106, 99, 99}))),
              "9 Channels (L R C LFE Ls Rs Cs...)");
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(AudioDescriptions, UnlocalizedLayoutIsAPlainCommaList) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    moxtest::AssertCapture capture;
    // Each abbreviation is followed by a comma, the last one too.
    EXPECT_EQ(Text(AudioChannelLayoutDescriptionUnlocalized(CreateStereoChannelLayout())), "L,R,");
    // An empty layout gives an empty string, not a lone comma, because a comma is written only
    // after an abbreviation.
    EXPECT_EQ(Text(AudioChannelLayoutDescriptionUnlocalized(Layout({}))), "");
    // Labels 0 and 143 both appear as "*", so the text alone does not tell them apart.
    EXPECT_EQ(Text(AudioChannelLayoutDescriptionUnlocalized(Layout({0, 143, 103, 131}))), "*,*,LFE,LFE2,");
    EXPECT_EQ(Text(AudioChannelLayoutDescriptionUnlocalized(CreateSmpteDtvChannelLayout())), "L,R,C,LFE,Ls,Rs,Lt,Rt,");
    EXPECT_EQ(capture.Count(), 0u);
    // Every channel is shown, however many.
    EXPECT_EQ(AudioChannelLayoutDescriptionUnlocalized(Layout(std::vector<std::uint32_t>(1000, 100))).size(), 2000u);

    // This path falls back to "Pr" as well, but the report names the unlocalized function and the
    // condition that failed, which sets it apart from the localized one.
    EXPECT_EQ(Text(AudioChannelLayoutDescriptionUnlocalized(Layout({99, 100}))), "Pr,L,");
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Reports()[0].function, "moxmediatypes::AudioChannelLabelAbbreviationsUnlocalized");
    EXPECT_EQ(capture.Reports()[0].condition, "inAudioChannelLabel == kAudioChannelLabel_ProximityRight");
    // The localizer was installed before the first description and not cleared since, so a count
    // of 0 covers the whole test, including the fallback for label 99.
    EXPECT_EQ(localizer->Count(), 0u); // never looked up
}

// ---- Streams ------------------------------------------------------------------------------

TEST(AudioDescriptions, StreamConfigurations) {
    ChannelLayout const stereo = CreateStereoChannelLayout();
    ChannelLayout const mono = CreateMonoChannelLayout();
    // The same two labels as stereo in the other order, used to show that stream layouts are
    // compared by position and not as sets.
    ChannelLayout const swapped = Layout({101, 100});
    struct Case {
        ChannelLayoutList streams;
        char const* text;
    };
    // No streams and a single stream are cases of their own, the latter without "1 x". Streams
    // that all match give "N x" and the shared layout; two that differ are joined by "+". Three or
    // more with any difference give only a count, even when two of them match, as in {stereo,
    // mono, stereo}.
    Case const cases[] = {
        {{}, "(No Audio Streams)"},
        {{stereo}, "Stereo"},
        {{CreateBroadcast51ChannelLayout()}, "5.1 (L, R, C, LFE, Ls, Rs)"},
        {{stereo, stereo}, "2 x Stereo"},
        {{mono, mono, mono, mono}, "4 x Mono"},
        {{Layout({}), Layout({})}, "2 x 0 Channels"},
        {{stereo, mono}, "Stereo + Mono"},
        // Equal means the same labels in the same order.
        {{stereo, swapped}, "Stereo + 2 Channels (R L)"},
        {{stereo, mono, stereo}, "3 Audio Streams"},
        {{stereo, stereo, mono}, "3 Audio Streams"},
    };
    for (Case const& c : cases) EXPECT_EQ(Text(AudioChannelConfigurationDescription(c.streams)), c.text) << c.text;
}

TEST(AudioDescriptions, StreamConfigurationsLookUpTheirKeys) {
    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    ChannelLayout const stereo = CreateStereoChannelLayout();
    // The layout's text is put into the outer template after its own lookup, which is why one
    // "<key=text>" stands inside the other.
    EXPECT_EQ(Text(AudioChannelConfigurationDescription(ChannelLayoutList{stereo, stereo, stereo})),
              "<$$$/moxmediatypes/AudioChannelConfiguration/NMatchingStreams=3 x "
              "<$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo>>");
    // One lookup is for the first layout and one for the "N x" template. The matching streams
    // reuse that text instead of being described again.
    EXPECT_EQ(localizer->Count(), 2u); // the first layout only
    localizer->Clear();
    EXPECT_EQ(
        Text(AudioChannelConfigurationDescription(ChannelLayoutList{stereo, CreateMonoChannelLayout()})),
        "<$$$/moxmediatypes/AudioChannelConfiguration/TwoStreams="
        "<$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo> + <$$$/moxmediatypes/AudioChannelLayout/Mono=Mono>>");
    localizer->Clear();
    EXPECT_EQ(Text(AudioChannelConfigurationDescription(ChannelLayoutList{})),
              "<$$$/moxmediatypes/AudioChannelConfiguration/Empty=(No Audio Streams)>");
    EXPECT_EQ(Text(AudioChannelConfigurationDescription(ChannelLayoutList{stereo, Layout({}), stereo})),
              "<$$$/moxmediatypes/AudioChannelConfiguration/NAudioStreams=3 Audio Streams>");
    // The Stereo key is listed although the result shows only a count: the first layout is
    // described even when its text ends up unused. The other two streams leave no key, so they are
    // not described.
    EXPECT_EQ(localizer->Keys(),
              (std::vector<std::string>{"$$$/moxmediatypes/AudioChannelConfiguration/Empty=(No Audio Streams)",
                                        "$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo",
                                        "$$$/moxmediatypes/AudioChannelConfiguration/NAudioStreams=@0 Audio Streams"}));
}

// ---- Ambisonic channels -------------------------------------------------------------------

TEST(AudioDescriptions, AmbisonicChannelsShowTheirNumberAsGiven) {
    // The second argument selects the short form, "AMB0" in place of "Ambisonic ACN 0". Numbering
    // starts at 0 and is shown without adding one.
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(0, false)), "Ambisonic ACN 0");
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(0, true)), "AMB0");
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(15, true)), "AMB15");
    // The largest unsigned 64-bit number must appear with its full 20 digits; passing it through a
    // narrower or signed type on the way would change the text.
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(ULLONG_MAX, false)), "Ambisonic ACN 18446744073709551615");

    auto localizer = std::make_shared<moxtest::TestLocalizer>();
    moxtest::ScopedLocalizer installed(localizer);
    // The long and the short form have separate keys, so a translation can change one without the
    // other.
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(3, false)),
              "<$$$/moxmediatypes/AmbisonicsChannelName=Ambisonic ACN 3>");
    EXPECT_EQ(Text(GetAmbisonicsAudioChannelLabelDescription(3, true)),
              "<$$$/moxmediatypes/AmbisonicsAbbreviatedChannelName=AMB3>");
}

// ---- Channel-mapping labels ---------------------------------------------------------------

// A map whose position i is routed to inDevice[i] (-1 for none).
ChannelMap Map(std::vector<int> const& inDevice) {
    // The constructor gives the positions default labels, but the descriptions below take their
    // names from the layout passed beside the map, so only the assignments set here matter.
    ChannelMap map(static_cast<int>(inDevice.size()));
    for (std::size_t i = 0; i < inDevice.size(); ++i) map.SetChannel(static_cast<int>(i), inDevice[i]);
    return map;
}

// For each device channel from 0 up to the count, the text names the first map position routed to
// it, using the layout's label at that position. "_" marks a device channel without a position and
// "?" a position beyond the layout.
TEST(AudioDescriptions, ChannelMappingLabels) {
    ChannelLayout const stereo = CreateStereoChannelLayout();
    ChannelLayout const discrete = Layout({0, 0});
    struct Case {
        std::vector<int> map;
        unsigned int count;
        ChannelLayout layout;
        char const* text;
    };
    // With {1, 0} and stereo, device channel 0 is fed by position 1 and shows "R", then device
    // channel 1 shows "L". A label of 0 shows a number counted from 1 instead of an abbreviation.
    // In {-1, -1, 0} position 2 feeds device channel 0, but stereo has only positions 0 and 1,
    // hence "?".
    Case const cases[] = {
        {{0, 1}, 3, stereo, "L, R, _"},
        {{0, 1}, 3, discrete, "1, 2, _"},
        {{1, 0}, 2, stereo, "R, L"},
        {{-1, 0}, 2, stereo, "R, _"},
        // The first position routed to a device channel names it.
        {{0, 0}, 1, stereo, "L"},
        // A routed position past the end of the layout.
        {{-1, -1, 0}, 2, stereo, "?, _"},
        {{0, 1}, 2, Layout({}), "?, ?"},
        {{0, 1}, 2, Layout({0, 103}), "1, LFE"},
        {{0, 1}, 0, stereo, ""},
        {{}, 2, stereo, "_, _"},
    };
    moxtest::AssertCapture capture;
    for (Case const& c : cases) {
        EXPECT_EQ(Text(GetChannelMappingLabels(Map(c.map), c.count, c.layout)), c.text) << c.text;
    }
    // The "?" and "_" cases are ordinary results too: neither a position past the layout nor an
    // unrouted device channel is reported.
    EXPECT_EQ(capture.Count(), 0u);

    // A label without an enumerator gets the stand-in abbreviation, with its report.
    EXPECT_EQ(Text(GetChannelMappingLabels(Map({0}), 1, Layout({99}))), "Pr");
    // The same capture is still open and stood at 0 after the table, so this one report comes from
    // label 99.
    EXPECT_EQ(capture.Count(), 1u);
}

TEST(AudioDescriptions, ChannelMappingLabelsUseLocalizedAbbreviationsAndDelimiter) {
    // Built with false, the localizer returns untranslated text as it is, so "R" appears without
    // its key while the translated parts are replaced.
    auto localizer = std::make_shared<moxtest::TestLocalizer>(false);
    moxtest::ScopedLocalizer installed(localizer);
    localizer->Translate("$$$/moxmediatypes/ChannelMapDelimiter=, ", " | ");
    localizer->Translate("$$$/moxmediatypes/AudioChannelLabelAbbreviations/L=L", "G");
    // "L" becomes "G" and the delimiter becomes " | ". Position 2 has label 0 and shows the number
    // 3, and nothing is routed to device channel 3, so it shows "_".
    EXPECT_EQ(Text(GetChannelMappingLabels(Map({0, 1, 2}), 4, Layout({100, 101, 0}))), "G | R | 3 | _");
    // Only the abbreviations and the delimiter have keys. The "3" and the "_" are not looked up,
    // so a translation cannot change them.
    EXPECT_EQ(localizer->Keys(), (std::vector<std::string>{"$$$/moxmediatypes/AudioChannelLabelAbbreviations/L=L",
                                                           "$$$/moxmediatypes/AudioChannelLabelAbbreviations/R=R",
                                                           "$$$/moxmediatypes/ChannelMapDelimiter=, "}));
}

TEST(AudioDescriptions, DeviceChannelsAboveTheIntRangeAreNeverAskedFor) {
    using details::ChannelMappingLabel;
    ChannelLayout const stereo = CreateStereoChannelLayout();
    // Positions without an assignment hold -1, and a map may hold any negative device
    // channel; a device channel above INT_MAX taken as an int would find them.
    ChannelMap unassigned(2);
    // Makes sure that the trap exists: Find(-1) does match position 0. Without this, the next
    // check could pass even if the large number were converted.
    ASSERT_EQ(unassigned.Find(-1), 0);
    // Converted to a 32-bit int, 0xFFFFFFFF is -1, which would find position 0 and give "L" in
    // place of "_".
    EXPECT_EQ(Text(ChannelMappingLabel(unassigned, 0xFFFFFFFFu, stereo)), "_");
    ChannelMap const lowest = Map({-1, INT_MIN});
    // The same trap at the other end: 0x80000000 converted to a 32-bit int is INT_MIN, which is
    // stored at position 1 and would give "R".
    ASSERT_EQ(lowest.Find(INT_MIN), 1);
    EXPECT_EQ(Text(ChannelMappingLabel(lowest, 0x80000000u, stereo)), "_");
    // INT_MAX itself is an ordinary device channel.
    ChannelMap const highest = Map({-1, INT_MAX});
    // The limit is inclusive. INT_MAX still fits an int, so it is looked up, finds position 1 and
    // gives "R".
    EXPECT_EQ(Text(ChannelMappingLabel(highest, static_cast<std::uint32_t>(INT_MAX), stereo)), "R");
    // One below the limit is looked up too, but nothing is routed there, so "_" here means a
    // search without a match and not a number out of range.
    EXPECT_EQ(Text(ChannelMappingLabel(highest, static_cast<std::uint32_t>(INT_MAX) - 1, stereo)), "_");
}

} // namespace
