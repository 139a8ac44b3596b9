// The standard layouts and their creators, layout comparison and remapping.
#include "AudioTestSupport.h"
#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace moxmediatypes;
using namespace moxtest::audio;

// Copies the map into a standard vector so that the tests can compare it with a written list and
// print both when they differ.
std::vector<std::size_t> Entries(ChannelIndexMap const& inMap) {
    return std::vector<std::size_t>(inMap.begin(), inMap.end());
}

// The entry for a source channel that gets no destination. The reference code below also uses it
// for "not found yet".
constexpr std::size_t kNone = kNoChannelIndex;

// ---- Standard layouts ---------------------------------------------------------------------

// The short names of the spelled creators, and the test's own copy of what they stand for.
std::map<std::string, AudioChannelLabel> const kAbbreviations = {
    {"L", kAudioChannelLabel_FrontLeft},           {"R", kAudioChannelLabel_FrontRight},
    {"C", kAudioChannelLabel_FrontCenter},         {"LFE", kAudioChannelLabel_LowFrequency},
    {"Ls", kAudioChannelLabel_BackLeft},           {"Rs", kAudioChannelLabel_BackRight},
    {"Cs", kAudioChannelLabel_BackCenter},         {"Lc", kAudioChannelLabel_FrontLeftOfCenter},
    {"Rc", kAudioChannelLabel_FrontRightOfCenter}, {"Lsd", kAudioChannelLabel_SideLeft},
    {"Rsd", kAudioChannelLabel_SideRight},         {"Ts", kAudioChannelLabel_TopCenter},
    {"Vhl", kAudioChannelLabel_TopFrontLeft},      {"Vhc", kAudioChannelLabel_TopFrontCenter},
    {"Vhr", kAudioChannelLabel_TopFrontRight},     {"Tbl", kAudioChannelLabel_TopBackLeft},
    {"Tbr", kAudioChannelLabel_TopBackRight},      {"Tsl", kAudioChannelLabel_LeftHeight},
    {"Tsr", kAudioChannelLabel_RightHeight},       {"Rls", kAudioChannelLabel_RearSurroundLeft},
    {"Rrs", kAudioChannelLabel_RearSurroundRight}, {"Pl", kAudioChannelLabel_ProximityLeft},
    {"Pr", kAudioChannelLabel_ProximityRight},     {"Bfl", kAudioChannelLabel_BottomFrontLeft},
    {"Bfc", kAudioChannelLabel_BottomFrontCenter}, {"Bfr", kAudioChannelLabel_BottomFrontRight},
};

// A creator function together with its own name as text. The name is test data here, because
// LabelsOfName derives the expected labels from it.
struct Creator {
    char const* name;
    ChannelLayout (*create)();
};

// Takes the text and the address from one token, so the name and the function cannot get out of
// step.
#define MOX_SPELLED(NAME_) \
    Creator { #NAME_, &NAME_ }

// Ordered by channel count, from two to fourteen. A creator is tested when it stands in this list,
// so a new one needs a line here and changes to the count and the size table in the test below.
std::vector<Creator> const kSpelledCreators = {
    MOX_SPELLED(Create_Bfl_Bfr_ChannelLayout),
    MOX_SPELLED(Create_C_LFE_ChannelLayout),
    MOX_SPELLED(Create_Lc_Rc_ChannelLayout),
    MOX_SPELLED(Create_Ls_Rs_ChannelLayout),
    MOX_SPELLED(Create_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_Tsl_Tsr_ChannelLayout),
    MOX_SPELLED(Create_Vhl_Vhr_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_ChannelLayout),
    MOX_SPELLED(Create_L_R_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_LFE_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_R_Cs_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_R_LFE_Cs_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_Cs_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_Ls_Rs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_ChannelLayout),
    MOX_SPELLED(Create_L_R_LFE_Ls_Rs_ChannelLayout),
    MOX_SPELLED(Create_L_R_Ls_Rs_C_ChannelLayout),
    MOX_SPELLED(Create_L_R_Ls_Rs_LFE_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_Cs_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_C_R_Ls_Rs_LFE_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_Ls_Rs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_Cs_LFE_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_Rls_Rrs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Lc_Rc_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_L_R_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_L_R_Ls_Rs_C_Lc_Rc_ChannelLayout),
    MOX_SPELLED(Create_L_R_Ls_Rs_C_Rls_Rrs_ChannelLayout),
    MOX_SPELLED(Create_C_L_R_Ls_Rs_Rls_Rrs_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Pl_Pr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Lc_Rc_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Cs_Lsd_Rsd_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Lc_Rc_Cs_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_LFE_Ls_Rs_Vhl_Vhc_Vhr_Bfc_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Lsd_Rsd_Tsl_Tsr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Vhl_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout),
    MOX_SPELLED(Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout),
};

// The labels a spelled name stands for; the two names ending in "_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr"
// also hold TopBackCenter between TopBackLeft and TopBackRight.
std::vector<AudioChannelLabel> LabelsOfName(std::string const& inName) {
    // "Create_C_LFE_ChannelLayout" has 26 characters. Without the 7 of the prefix and the 14 of
    // the suffix, the 5 of "C_LFE" remain. The name must have both parts, since the unsigned
    // subtraction would wrap for a shorter one.
    std::string const prefix = "Create_";
    std::string const suffix = "_ChannelLayout";
    std::string body = inName.substr(prefix.size(), inName.size() - prefix.size() - suffix.size());
    std::vector<AudioChannelLabel> labels;
    std::istringstream parts(body);
    std::string part;
    while (std::getline(parts, part, '_')) {
        auto const it = kAbbreviations.find(part);
        if (it == kAbbreviations.end()) {
            // The fatal assertions of GoogleTest can be used just in functions that return void,
            // so this records the failure and goes on with the next word. The shorter label list
            // then fails the comparison in the caller as well.
            ADD_FAILURE() << inName << ": unknown abbreviation " << part;
            continue;
        }
        labels.push_back(it->second);
    }
    bool const withTopBackCenter = inName == "Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout" ||
                                   inName == "Create_L_R_C_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout";
    // Inserting before the last element turns the ending Tbl, Tbr into Tbl, TopBackCenter, Tbr.
    if (withTopBackCenter) labels.insert(labels.end() - 1, kAudioChannelLabel_TopBackCenter);
    return labels;
}

// Compares each spelled creator with the labels read from its name, then checks the whole set by
// channel count. The closing lines use layouts written by hand, which do not depend on
// LabelsOfName.
TEST(AudioChannelLayoutTest, SpelledCreatorsHoldTheLabelsTheirNamesSpell) {
    ASSERT_EQ(kSpelledCreators.size(), 58u);
    std::map<std::size_t, std::size_t> bySize;
    for (Creator const& c : kSpelledCreators) {
        EXPECT_EQ(c.create(), Layout(LabelsOfName(c.name))) << c.name;
        ++bySize[c.create().size()];
    }
    // Channel count to number of creators. The second numbers add up to 58, so a creator listed
    // twice in place of another of a different size is noticed.
    std::map<std::size_t, std::size_t> const expected = {{2, 8}, {3, 5},  {4, 7},  {5, 8},  {6, 5},  {7, 8}, {8, 5},
                                                         {9, 4}, {10, 3}, {11, 2}, {12, 1}, {13, 1}, {14, 1}};
    EXPECT_EQ(bySize, expected);
    ChannelLayout const fourteen = Create_L_R_C_LFE_Ls_Rs_Cs_Ts_Vhl_Vhc_Vhr_Tbl_Tbr_ChannelLayout();
    ASSERT_EQ(fourteen.size(), 14u);
    // The labels before it are L, R, C, LFE, Ls, Rs, Cs, Ts, Vhl, Vhc, Vhr and Tbl at 0 to 11,
    // which puts the label that the name leaves out at 12, with Tbr after it at 13.
    EXPECT_EQ(fourteen[12].mChannelLabel, kAudioChannelLabel_TopBackCenter);
    EXPECT_EQ(Create_C_L_R_Ls_Rs_LFE_ChannelLayout(), Layout({FC, FL, FR, BL, BR, LFE}));
}

// A creator whose name does not spell its channels, so the expected labels are written beside it
// in channel order.
struct NamedLayout {
    char const* name;
    ChannelLayout (*create)();
    std::vector<AudioChannelLabel> labels;
};

// Variadic because the labels are separated by commas. They are collected again inside the inner
// braces to form the label list.
#define MOX_NAMED(NAME_, ...)           \
    NamedLayout {                       \
#NAME_, &NAME_, { __VA_ARGS__ } \
    }

TEST(AudioChannelLayoutTest, NamedCreators) {
    // Local names in the spelling of the creators, so the rows below can be read like the names in
    // kSpelledCreators.
    constexpr AudioChannelLabel L = FL, R = FR, C = FC, Ls = BL, Rs = BR;
    constexpr AudioChannelLabel Cs = kAudioChannelLabel_BackCenter, Lc = kAudioChannelLabel_FrontLeftOfCenter,
                                Rc = kAudioChannelLabel_FrontRightOfCenter, Lsd = kAudioChannelLabel_SideLeft,
                                Rsd = kAudioChannelLabel_SideRight, Ts = kAudioChannelLabel_TopCenter,
                                Vhl = kAudioChannelLabel_TopFrontLeft, Vhr = kAudioChannelLabel_TopFrontRight,
                                Vhc = kAudioChannelLabel_TopFrontCenter, Tbl = kAudioChannelLabel_TopBackLeft,
                                Tbr = kAudioChannelLabel_TopBackRight, Tsl = kAudioChannelLabel_LeftHeight,
                                Tsr = kAudioChannelLabel_RightHeight, Rls = kAudioChannelLabel_RearSurroundLeft,
                                Rrs = kAudioChannelLabel_RearSurroundRight, LFE2 = kAudioChannelLabel_LFE2,
                                Lt = kAudioChannelLabel_LeftTotal, Rt = kAudioChannelLabel_RightTotal;
    std::vector<NamedLayout> const named = {
        MOX_NAMED(CreateMonoChannelLayout, D),
        MOX_NAMED(CreateStereoChannelLayout, L, R),
        MOX_NAMED(CreateMatrixStereoChannelLayout, Lt, Rt),
        MOX_NAMED(CreateQuadraphonicChannelLayout, L, R, Ls, Rs),
        MOX_NAMED(CreatePentagonalChannelLayout, L, R, Ls, Rs, C),
        MOX_NAMED(CreateHexagonalChannelLayout, L, R, Ls, Rs, C, Cs),
        MOX_NAMED(CreateOctagonalChannelLayout, L, R, Ls, Rs, C, Cs, Lsd, Rsd),
        MOX_NAMED(CreateCubeChannelLayout, L, R, Ls, Rs, Vhl, Vhr, Tbl, Tbr),
        MOX_NAMED(CreateLegacy51ChannelLayout, L, R, Ls, Rs, C, LFE),
        MOX_NAMED(CreateBroadcast51ChannelLayout, L, R, C, LFE, Ls, Rs),
        MOX_NAMED(Create51ChannelLayout, L, R, C, LFE, Ls, Rs),
        MOX_NAMED(Create7_1ChannelLayout, L, R, C, LFE, Ls, Rs, Lc, Rc),
        MOX_NAMED(Create7_1ItuChannelLayout, L, R, C, LFE, Ls, Rs, Rls, Rrs),
        MOX_NAMED(Create7_1MpegChannelLayout, C, Lc, Rc, L, R, Ls, Rs, LFE),
        MOX_NAMED(Create7_1EMagicChannelLayout, L, R, Ls, Rs, C, LFE, Lc, Rc),
        MOX_NAMED(CreateSmpteDtvChannelLayout, L, R, C, LFE, Ls, Rs, Lt, Rt),
        MOX_NAMED(CreateAmbisonicsBFormatChannelLayout, kAudioChannelLabel_AmbisonicsW, kAudioChannelLabel_AmbisonicsX,
                  kAudioChannelLabel_AmbisonicsY, kAudioChannelLabel_AmbisonicsZ),
        MOX_NAMED(CreateVST10_2ChannelLayout, L, R, C, LFE, Ls, Rs, Vhl, Vhc, Vhr, Tbl, Tbr, LFE2),
        MOX_NAMED(CreateVST10_2_PlusChannelLayout, L, R, C, LFE, Ls, Rs, Lc, Rc, Vhl, Vhc, Vhr, Tbl, Tbr, LFE2),
        MOX_NAMED(Create_VST_7_1_Cine_Center_High_Layout, L, R, C, LFE, Ls, Rs, Cs, Vhc),
        MOX_NAMED(Create_VST_7_1_Cine_Front_High_Layout, L, R, C, LFE, Ls, Rs, Vhl, Vhr),
        MOX_NAMED(Create_VST_7_1_Cine_Side_High_Layout, L, R, C, LFE, Ls, Rs, Tsl, Tsr),
        MOX_NAMED(Create_VST_7_1_Cine_Top_Center_Layout, L, R, C, LFE, Ls, Rs, Cs, Ts),
        MOX_NAMED(CreateSMPTEDigitalCinema1Channel, D, D, C, D, D, D, D, D, D, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema2Channel, Lt, Rt, D, D, D, D, D, D, D, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema4Channel, L, R, C, D, Cs, D, D, D, D, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema6Channel, L, R, C, LFE, Ls, Rs, D, D, D, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema7Channel, L, R, C, LFE, Ls, Rs, D, D, Cs, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema8Channel, L, R, C, LFE, Ls, Rs, Lc, Rc, D, D, D, D, D, D, D, D),
        MOX_NAMED(CreateSMPTEDigitalCinema9Channel, L, R, C, LFE, Ls, Rs, Lc, Rc, Cs, D, D, D, D, D, D, D),
    };
    // 30 named creators and 58 spelled ones. A row removed from either list is noticed here.
    ASSERT_EQ(named.size() + kSpelledCreators.size(), 88u);
    for (NamedLayout const& n : named) {
        EXPECT_EQ(n.create(), Layout(n.labels)) << n.name;
        // The digital cinema layouts have 16 channels, with unused places filled up. The size is
        // checked on its own because a place missing both in the row and in the creator would pass
        // the comparison above.
        if (std::string(n.name).find("SMPTEDigitalCinema") != std::string::npos) {
            EXPECT_EQ(n.create().size(), 16u) << n.name;
        }
    }
    EXPECT_EQ(CreateMonoChannelLayout(), CreateMultichannelLayout(1));
    // Some layouts have two creators, one with a proper name and one with a spelled name. They
    // must agree in order too, because equality goes channel by channel.
    EXPECT_EQ(CreatePentagonalChannelLayout(), Create_L_R_Ls_Rs_C_ChannelLayout());
    EXPECT_EQ(Create51ChannelLayout(), CreateBroadcast51ChannelLayout());
    // The legacy order puts Ls and Rs before C and LFE. It holds the same channels as the
    // broadcast layout but is not equal to it.
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(CreateLegacy51ChannelLayout(), CreateBroadcast51ChannelLayout()));
}

TEST(AudioChannelLayoutTest, MultichannelLayoutOfACount) {
    moxtest::AssertCapture capture;
    // Zero is a valid count and gives an empty layout without a report, which the check of the
    // count two lines down confirms.
    EXPECT_TRUE(CreateMultichannelLayout(0).empty());
    EXPECT_EQ(CreateMultichannelLayout(3), Layout({D, D, D}));
    EXPECT_EQ(capture.Count(), 0u);

    // A negative count also gives an empty layout, so the report is the one thing that tells it
    // from zero.
    EXPECT_TRUE(CreateMultichannelLayout(-1).empty());
    EXPECT_TRUE(CreateMultichannelLayout(std::numeric_limits<int>::min()).empty());
    // Ends the test if a report is missing, because the first one is read below.
    ASSERT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(capture.Contains("inNumChannels >= 0", "Invalid Number of Channels: -1"));
    EXPECT_TRUE(capture.Contains("inNumChannels >= 0", "Invalid Number of Channels: -2147483648"));
    moxcore::AssertReport const report = capture.Reports()[0];
    EXPECT_EQ(report.file, "moxmediatypes/src/AudioChannelLayoutUtils");
    EXPECT_EQ(report.function, "moxmediatypes::CreateMultichannelLayout");
}

// The counts 2, 4, 6 and 8 get speaker labels, while the other counts tried here give the same
// channels as CreateMultichannelLayout. None of them, zero included, may cause a report.
TEST(AudioChannelLayoutTest, MultichannelLayoutWithDefaultLabels) {
    moxtest::AssertCapture capture;
    EXPECT_TRUE(CreateMultichannelLayoutWithDefaultLabels(0).empty());
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(1), Layout({D}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(2), Layout({FL, FR}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(3), Layout({D, D, D}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(4), Layout({FL, FR, BL, BR}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(5), Layout({D, D, D, D, D}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(6), Layout({FL, FR, FC, LFE, BL, BR}));
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(7), CreateMultichannelLayout(7));
    // Of the 7.1 layouts it is the one that ends in Rls and Rrs. The next line checks that end by
    // its label.
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(8), Create7_1ItuChannelLayout());
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(8).back().mChannelLabel, kAudioChannelLabel_RearSurroundRight);
    EXPECT_EQ(CreateMultichannelLayoutWithDefaultLabels(9).size(), 9u);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(AudioChannelLayoutTest, DefaultLabelsRefuseACountBeyondInt) {
    // Counts that int cannot hold are reported and give an empty layout, never a wrapped
    // count (2^32 + 3 would otherwise become three channels, 2^31 a negative count).
    std::size_t const counts[] = {std::size_t{1} << 31, (std::size_t{1} << 32) + 3, (std::size_t{1} << 32) + 6,
                                  std::numeric_limits<std::size_t>::max()};
    // 2^31 is the first count above the largest int. 2^32 + 6 is the treacherous one: cut to 32
    // bits it would be 6 and give an ordinary 5.1 layout. The shift by 32 needs a size_t of 64
    // bits.
    for (std::size_t count : counts) {
        // A new capture for each count, so the single report belongs to this count.
        moxtest::AssertCapture capture;
        EXPECT_TRUE(CreateMultichannelLayoutWithDefaultLabels(count).empty()) << count;
        ASSERT_EQ(capture.Count(), 1u) << count;
        moxcore::AssertReport const report = capture.Reports()[0];
        EXPECT_EQ(report.function, "moxmediatypes::CreateMultichannelLayoutWithDefaultLabels");
        EXPECT_EQ(report.condition, "inNumChannels <= std::numeric_limits<int>::max()");
        // The message names the full count as it was passed in, not a value cut down to int.
        EXPECT_EQ(report.message, "Invalid Number of Channels: " + std::to_string(count));
    }
}

// ---- Comparison ---------------------------------------------------------------------------

TEST(AudioChannelLayoutTest, SameChannelsIgnoringOrder) {
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(Layout({FL, FR}), Layout({FR, FL})));
    // Same size and same set of labels, but FL occurs twice on one side and once on the other. How
    // often a label occurs counts, so comparing sets would be wrong here.
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(Layout({FL, FL, FR}), Layout({FL, FR, FR})));
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(ChannelLayout(), ChannelLayout()));
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(Layout({FL}), Layout({FL, FL})));
    // Values without a known label take part like the others.
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(Layout({Label(0xFFFFFFFF), D, Label(120)}),
                                                Layout({Label(120), Label(0xFFFFFFFF), D})));
    // The two values differ in the top bit alone, so a comparison that drops this bit would call
    // them equal.
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(Layout({Label(0xFFFFFFFF)}), Layout({Label(0x7FFFFFFF)})));

    // Long layouts, beyond the sizes sorted on the stack.
    ChannelLayout longer;
    // 200 labels with many repeats: multiples of 7 give 0, the others 100 + i % 20. So i = 20
    // gives 100, i = 21 gives 0 and i = 22 gives 102.
    for (std::uint32_t i = 0; i < 200; ++i)
        longer.push_back(AudioChannelDescription{Label(i % 7 == 0 ? 0 : 100 + i % 20)});
    ChannelLayout reversed(longer.rbegin(), longer.rend());
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(longer, reversed));
    // This is entry 194 of the first layout, label 114. The sizes still match, and one changed
    // channel in 200 has to be enough for a no.
    reversed[5].mChannelLabel = kAudioChannelLabel_AmbisonicsHOA;
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(longer, reversed));
}

// ---- Destination-ordered map --------------------------------------------------------------

TEST(AudioChannelLayoutTest, RemapChannelOrdering) {
    ChannelIndexMap map;
    // Entry d of the map is the source index for destination channel d. The destination starts
    // with FC, which is source channel 2, then FL from 0 and FR from 1.
    EXPECT_TRUE(RemapChannelOrdering(Layout({FL, FR, FC}), Layout({FC, FL, FR}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_TRUE(RemapChannelOrdering(Layout({FL, D, D}), Layout({D, FL, D}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{1, 0, 2}));
    // Two empty layouts count as a success. The map still holds three entries from the call
    // before, so it must be emptied and not just left alone.
    EXPECT_TRUE(RemapChannelOrdering(ChannelLayout(), ChannelLayout(), map));
    EXPECT_TRUE(map.empty());
}

TEST(AudioChannelLayoutTest, RemapChannelOrderingMatchesRepeatedLabelsByRank) {
    // The n-th destination channel with a label takes the n-th source channel with it, so
    // no source channel is used twice or lost.
    ChannelIndexMap map;
    EXPECT_TRUE(RemapChannelOrdering(Layout({FL, FL}), Layout({FL, FL}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{0, 1}));
    // The source has FL at 0 and 2. The destination asks for D (3), the first FL (0), the second
    // FL (2) and FR (1).
    EXPECT_TRUE(RemapChannelOrdering(Layout({FL, FR, FL, D}), Layout({D, FL, FL, FR}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{3, 0, 2, 1}));
    // Same size, different labels: the second FR of the destination has no source.
    map.assign({7, 7});
    // The first two destination channels do find a source before the third one fails, yet the map
    // keeps its old entries. A partial result must not reach the caller.
    EXPECT_FALSE(RemapChannelOrdering(Layout({FL, FL, FR}), Layout({FL, FR, FR}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{7, 7}));
}

// Each way to fail leaves the caller's map as it was: a label without a source, sizes that differ
// either way, and one empty side. The entries 9, 8, 7 are no result of these calls, so any write
// would show.
TEST(AudioChannelLayoutTest, RemapChannelOrderingFailureLeavesTheMap) {
    ChannelIndexMap map;
    map.assign({9, 8, 7});
    // The sizes match here, so it is the missing FC that makes the call fail. In the calls that
    // follow the sizes differ.
    EXPECT_FALSE(RemapChannelOrdering(Layout({FL, FR}), Layout({FL, FC}), map));
    EXPECT_FALSE(RemapChannelOrdering(Layout({FL, FR, FC}), Layout({FL, FR}), map));
    EXPECT_FALSE(RemapChannelOrdering(Layout({FL}), Layout({FL, FL}), map));
    // A source with channels has no permutation onto an empty destination.
    EXPECT_FALSE(RemapChannelOrdering(Layout({FL, FR}), ChannelLayout(), map));
    EXPECT_FALSE(RemapChannelOrdering(ChannelLayout(), Layout({D}), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{9, 8, 7}));
}

// ---- Source-ordered map -------------------------------------------------------------------

TEST(AudioChannelLayoutTest, RemapChannelLabelOrdering) {
    // The map here goes the other way round: entry i belongs to source channel i and holds its
    // destination index, or kNone. Its length is that of the source, and the layouts need not have
    // the same size.
    struct Case {
        std::vector<AudioChannelLabel> source;
        std::vector<AudioChannelLabel> destination;
        std::vector<std::size_t> map;
    };
    // Equal labels are paired first, and the remaining source channels then take the free places
    // in order. In the third case FR takes place 1 before LFE gets its turn, so LFE finds nothing.
    // In the sixth, FC takes place 1 and BL is left with 0, although their labels differ.
    std::vector<Case> const cases = {
        {{FL, FR}, {FR, FL}, {1, 0}},
        {{D, D}, {D, D}, {0, 1}},
        {{FL, LFE, FR}, {FL, FR}, {0, kNone, 1}},
        {{BL, BR}, {FL, FR, FC}, {0, 1}},
        {{D, D, D}, {FL, FR, FC}, {0, 1, 2}},
        {{FC, BL}, {FL, FC}, {1, 0}},
        {{FL, FL, FL}, {FL, FR}, {0, 1, kNone}},
        {{FR, FL, D}, {D, FL, FR}, {2, 1, 0}},
    };
    for (Case const& c : cases) {
        ChannelIndexMap map;
        EXPECT_TRUE(RemapChannelLabelOrdering(Layout(c.source), Layout(c.destination), map));
        EXPECT_EQ(Entries(map), c.map);
    }
    ChannelIndexMap map;
    map.assign({4});
    // An empty side is refused here, and the map stays as it was. RemapChannelOrdering differs,
    // since it accepts two empty layouts.
    EXPECT_FALSE(RemapChannelLabelOrdering(ChannelLayout(), Layout({FL}), map));
    EXPECT_FALSE(RemapChannelLabelOrdering(Layout({FL}), ChannelLayout(), map));
    EXPECT_EQ(Entries(map), (std::vector<std::size_t>{4}));
}

// ---- Discrete channels named after the destination ----------------------------------------

TEST(AudioChannelLayoutTest, ReplaceDiscreteLabels) {
    // The result has the channels of the source in their order. Labels that are not Discrete stay,
    // and destination labels not yet present fill the Discrete ones from the front.
    struct Case {
        std::vector<AudioChannelLabel> source;
        std::vector<AudioChannelLabel> destination;
        std::vector<AudioChannelLabel> result;
    };
    // In the third case FL is there already, so the Discrete channel before it becomes FR. In the
    // sixth the second FL and the D of the destination are passed over, so FR goes to the second
    // channel and the third stays Discrete.
    std::vector<Case> const cases = {
        {{D, D, D, D, D, D}, {FL, FR, FC, LFE, BL, BR}, {FL, FR, FC, LFE, BL, BR}},
        {{FL, D, D}, {FL, FR, FC}, {FL, FR, FC}},
        {{D, FL}, {FL, FR}, {FR, FL}},
        {{D, D}, {FL, FR, FC}, {FL, FR}},
        {{D, D, D}, {FL}, {FL, D, D}},
        {{D, D, D}, {FL, FL, D, FR}, {FL, FR, D}},
        {{D, D}, {Label(120), Label(120), Label(0xFFFFFFFF)}, {Label(120), Label(0xFFFFFFFF)}},
    };
    for (Case const& c : cases) {
        ChannelLayout result;
        EXPECT_TRUE(ReplaceDiscreteLabelsWithDestinationLayoutLabels(Layout(c.source), Layout(c.destination), result));
        EXPECT_EQ(result, Layout(c.result));
    }
    // A layout that these calls would not produce, so a write to the result of a refused call
    // would show.
    ChannelLayout const untouched = Layout({FC, FC});
    std::vector<std::pair<std::vector<AudioChannelLabel>, std::vector<AudioChannelLabel>>> const refused = {
        {{FL, FR}, {FL, FR, FC}}, // no Discrete channel to name
        {{D, D}, {}},             // nothing to name them after
        {{D}, {D, D}},            // Discrete destination channels are no names
        {{D, FL}, {FL}},          // every destination label is there already
        {{}, {FL}},
    };
    for (auto const& [source, destination] : refused) {
        ChannelLayout result = untouched;
        EXPECT_FALSE(ReplaceDiscreteLabelsWithDestinationLayoutLabels(Layout(source), Layout(destination), result));
        EXPECT_EQ(result, untouched);
    }
}

// ---- Against plain implementations of the rules, on random layouts -------------------------

// Destination-ordered map by rank: the n-th destination channel with a label takes the
// n-th source channel with that label.
bool ReferenceRemapChannelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                   std::vector<std::size_t>& outMap) {
    // Without this check a shorter destination could be mapped completely and some source channels
    // would be lost.
    if (inSource.size() != inDestination.size()) return false;
    std::vector<std::size_t> map;
    for (std::size_t d = 0; d < inDestination.size(); ++d) {
        // Counts this label from the start up to and including channel d, so the rank begins at 1.
        // In D, FL, FL, FR the channel at 2 has rank 2 for FL.
        std::size_t const rank = static_cast<std::size_t>(std::count(
            inDestination.begin(), inDestination.begin() + static_cast<std::ptrdiff_t>(d) + 1, inDestination[d]));
        std::size_t seen = 0;
        std::size_t found = kNone;
        for (std::size_t s = 0; s < inSource.size() && found == kNone; ++s) {
            // The counter goes up just for equal labels, because the right side of && is evaluated
            // after the left one holds. The loop ends at the channel whose rank fits.
            if (inSource[s] == inDestination[d] && ++seen == rank) found = s;
        }
        // Returns before outMap is written, so a failed call leaves it unchanged like the function
        // it is compared with.
        if (found == kNone) return false;
        map.push_back(found);
    }
    outMap = map;
    return true;
}

// The source-ordered map, as a matching pass and a leftover pass over a taken list.
bool ReferenceRemapChannelLabelOrdering(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                        std::vector<std::size_t>& outMap) {
    if (inSource.empty() || inDestination.empty()) return false;
    // Starts with "no destination" everywhere. A source channel that neither pass serves keeps
    // this entry.
    std::vector<std::size_t> map(inSource.size(), kNone);
    // Shared by both passes, so no destination channel is given out twice.
    std::vector<bool> taken(inDestination.size(), false);
    std::vector<std::size_t> unmatched;
    for (std::size_t i = 0; i < inSource.size(); ++i) {
        bool matched = false;
        // Takes the first free channel with the same label, so repeated labels are paired in
        // order.
        for (std::size_t k = 0; k < inDestination.size() && !matched; ++k) {
            if (!taken[k] && inDestination[k] == inSource[i]) {
                map[i] = k;
                taken[k] = true;
                matched = true;
            }
        }
        if (!matched) unmatched.push_back(i);
    }
    // Runs after the matching pass is complete. With the source BL, FL and the destination FL, FR,
    // a single pass would give BL place 0 and take it from FL. With two passes FL gets 0 and BL
    // gets 1.
    for (std::size_t i : unmatched) {
        for (std::size_t k = 0; k < inDestination.size(); ++k) {
            if (!taken[k]) {
                map[i] = k;
                taken[k] = true;
                break;
            }
        }
    }
    outMap = map;
    return true;
}

// The plain rule for naming Discrete channels: walk through the destination once and give each
// label that is still missing to the next Discrete channel. It works on a copy, so outLayout
// changes on success alone.
bool ReferenceReplaceDiscreteLabels(ChannelLayout const& inSource, ChannelLayout const& inDestination,
                                    ChannelLayout& outLayout) {
    ChannelLayout copy = inSource;
    // A default description is what the function searches for, so this relies on the default label
    // being Discrete.
    AudioChannelDescription const discrete{};
    auto current = std::find(copy.begin(), copy.end(), discrete);
    bool relabelled = false;
    for (AudioChannelDescription const& channel : inDestination) {
        if (current == copy.end()) break;
        // The copy already includes the labels given out so far, so a label repeated in the
        // destination is used once. A Discrete destination channel is skipped too, since the
        // channel at current is itself still Discrete.
        if (std::find(copy.begin(), copy.end(), channel) != copy.end()) continue;
        *current = channel;
        relabelled = true;
        // Goes on behind the channel just named, so channels are filled from front to back. The
        // step is valid because the loop ends before this when current is at the end.
        current = std::find(current + 1, copy.end(), discrete);
    }
    // False covers all cases in which nothing was named: no Discrete channel, an empty
    // destination, or no new label in it.
    if (!relabelled) return false;
    outLayout = copy;
    return true;
}

ChannelLayout RandomLayout(std::mt19937& ioRandom, std::size_t inMaxSize) {
    // A small pool makes repeated labels likely, and 0 stands in it twice so that Discrete
    // channels come up more often. It also holds values outside the usual labels, up to the
    // largest 32-bit one.
    static std::uint32_t const pool[] = {0, 0, 100, 101, 102, 103, 104, 131, 120, 0xFFFFFFFF};
    // Both ends are included, so empty layouts occur as well. For the same reason the pool index
    // below stops at the size less one.
    std::uniform_int_distribution<std::size_t> size(0, inMaxSize);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
    ChannelLayout layout(size(ioRandom));
    for (AudioChannelDescription& d : layout) d.mChannelLabel = Label(pool[pick(ioRandom)]);
    return layout;
}

// Runs the three remapping functions beside their plain counterparts on the same random layouts.
// For each it compares the return value and the output, and it checks the map of the first one
// against its definition too.
TEST(AudioChannelLayoutTest, RemappingAgreesWithPlainRulesOnRandomLayouts) {
    // The fixed seed repeats the same layouts from run to run, so the round number in a message is
    // enough to find a failing case again. Another standard library may draw other layouts from
    // this seed.
    std::mt19937 random(20240601);
    for (int round = 0; round < 4000; ++round) {
        // Each tenth round allows up to 40 channels, the others up to 7. Short layouts often agree
        // by chance, and long ones bring many repeated labels.
        ChannelLayout const source = RandomLayout(random, round % 10 == 0 ? 40 : 7);
        ChannelLayout destination = RandomLayout(random, round % 10 == 0 ? 40 : 7);
        if (round % 3 == 0) { // a shuffle of the source, so that the ordered map succeeds
            destination = source;
            std::shuffle(destination.begin(), destination.end(), random);
        }

        // Both outputs start with the same entry. When the functions refuse, the comparison of the
        // maps then checks that neither of them was written.
        std::vector<std::size_t> expected{12345};
        ChannelIndexMap map;
        map.assign({12345});
        bool const ordered = RemapChannelOrdering(source, destination, map);
        ASSERT_EQ(ordered, ReferenceRemapChannelOrdering(source, destination, expected)) << round;
        ASSERT_EQ(Entries(map), expected) << round;
        // An ordered map exists exactly when both layouts hold the same labels equally often, so
        // the two functions must give the same answer.
        ASSERT_EQ(ordered, ContainsSameChannelsIgnoreOrder(source, destination)) << round;
        if (ordered) { // a permutation that carries every label to its place
            std::vector<std::size_t> sorted = Entries(map);
            std::sort(sorted.begin(), sorted.end());
            // Once sorted, the entries must be 0, 1, 2 and so on, which means that each source
            // channel is used exactly once.
            for (std::size_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i) << round;
            for (std::size_t d = 0; d < map.size(); ++d) ASSERT_EQ(source[map[d]], destination[d]) << round;
        }

        // Both are set back because the calls above may have filled them, and old entries would
        // hide a wrong write after a refusal.
        expected.assign({12345});
        map.assign({12345});
        ASSERT_EQ(RemapChannelLabelOrdering(source, destination, map),
                  ReferenceRemapChannelLabelOrdering(source, destination, expected))
            << round;
        ASSERT_EQ(Entries(map), expected) << round;

        // Both layouts start out the same for the same reason: if naming is refused, they must
        // still be equal and unchanged.
        ChannelLayout expectedLayout = Layout({FC});
        ChannelLayout layout = Layout({FC});
        ASSERT_EQ(ReplaceDiscreteLabelsWithDestinationLayoutLabels(source, destination, layout),
                  ReferenceReplaceDiscreteLabels(source, destination, expectedLayout))
            << round;
        ASSERT_EQ(layout, expectedLayout) << round;
    }
}

} // namespace
