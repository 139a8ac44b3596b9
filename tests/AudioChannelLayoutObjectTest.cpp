// The script class "AudioChannelLayout" and its two constant tables.
#include "AssertCapture.h"
#include "AudioTestSupport.h"
#include "ScriptProbe.h"
#include "ScriptTestSupport.h"
#include "TestLocalizer.h"

#include "moxmediatypes/AudioChannelLayoutUtils.h"
#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"
#include "moxscripting/moxscripting.h"
#include "moxscripting/testing/ScriptTesting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace moxscripting;
using namespace moxscripting::testing;
using moxmediatypes::ChannelLayout;
using moxmediatypes::scripting::AudioChannelLayoutObject;
using moxtest::audio::Layout;

namespace {

// The one spelling under which the tests look the class up for its definition, its constants, its
// static methods and native creation. DefinitionHasTheItemsAndConstantsOfTheClass compares the
// class's own name with a literal instead, so that a changed name is noticed.
constexpr char const kClass[] = "AudioChannelLayout";
// The number of common layouts. Rows run from 0 to 90, and 91 is the first number that gives no
// layout. A layout added to the class changes this count, the row numbers in the tables below and
// the check of the last constant's name.
constexpr int kRows = 91;

// One published label constant. The table serves two purposes: it is the expected list of label
// items in the class definition, and NameOfLabel reads it to rebuild the descriptions of the
// common layouts.
struct LabelConstant {
    char const* identifier;
    int value;
    // Both the item description of the constant and the word used for the label in a layout's
    // description. It is not the text that the script method "label" returns: value 100 is
    // "Front-Left" here and "Left" there.
    char const* name;
};
// The label constants in the order the class publishes them (not label order).
LabelConstant const kLabelConstants[] = {
    {"AUDIOCHANNELLABEL_DISCRETE", 0, "Discrete"},
    {"AUDIOCHANNELLABEL_FRONTLEFT", 100, "Front-Left"},
    {"AUDIOCHANNELLABEL_FRONTRIGHT", 101, "Front-Right"},
    {"AUDIOCHANNELLABEL_FRONTCENTER", 102, "Front-Center"},
    {"AUDIOCHANNELLABEL_LOWFREQUENCY", 103, "Low-Frequency"},
    {"AUDIOCHANNELLABEL_BACKLEFT", 104, "Back-Left"},
    {"AUDIOCHANNELLABEL_BACKRIGHT", 105, "Back-Right"},
    {"AUDIOCHANNELLABEL_FRONTLEFTOFCENTER", 107, "Front-Left-Of-Center"},
    {"AUDIOCHANNELLABEL_FRONTRIGHTOFCENTER", 108, "Front-Right-Of-Center"},
    {"AUDIOCHANNELLABEL_BACKCENTER", 106, "Back-Center"},
    {"AUDIOCHANNELLABEL_SIDELEFT", 109, "Side-Left"},
    {"AUDIOCHANNELLABEL_SIDERIGHT", 110, "Side-Right"},
    {"AUDIOCHANNELLABEL_TOPCENTER", 111, "Top-Center"},
    {"AUDIOCHANNELLABEL_TOPFRONTLEFT", 112, "Top-Front-Left"},
    {"AUDIOCHANNELLABEL_TOPFRONTCENTER", 114, "Top-Front-Center"},
    {"AUDIOCHANNELLABEL_TOPFRONTRIGHT", 113, "Top-Front-Right"},
    {"AUDIOCHANNELLABEL_TOPBACKLEFT", 115, "Top-Back-Left"},
    {"AUDIOCHANNELLABEL_TOPBACKCENTER", 117, "Top-Back-Center"},
    {"AUDIOCHANNELLABEL_TOPBACKRIGHT", 116, "Top-Back-Right"},
    {"AUDIOCHANNELLABEL_FRONTLEFTWIDE", 118, "Front-Left-Wide"},
    {"AUDIOCHANNELLABEL_FRONTRIGHTWIDE", 119, "Front-Right-Wide"},
    {"AUDIOCHANNELLABEL_LEFTHEIGHT", 127, "Left-Height"},
    {"AUDIOCHANNELLABEL_RIGHTHEIGHT", 128, "Right-Height"},
    {"AUDIOCHANNELLABEL_REARSURROUNDLEFT", 129, "Rear-Surround-Left"},
    {"AUDIOCHANNELLABEL_REARSURROUNDRIGHT", 130, "Rear-Surround-Right"},
    {"AUDIOCHANNELLABEL_LFE2", 131, "LFE2"},
    {"AUDIOCHANNELLABEL_LEFTTOTAL", 132, "Left-Total"},
    {"AUDIOCHANNELLABEL_RIGHTTOTAL", 133, "Right-Total"},
    {"AUDIOCHANNELLABEL_AMBISONIC_W", 134, "Ambisonic-W"},
    {"AUDIOCHANNELLABEL_AMBISONIC_X", 135, "Ambisonic-X"},
    {"AUDIOCHANNELLABEL_AMBISONIC_Y", 136, "Ambisonic-Y"},
    {"AUDIOCHANNELLABEL_AMBISONIC_Z", 137, "Ambisonic-Z"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTLEFT", 138, "Bottom-Front-Left"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTCENTER", 139, "Bottom-Front-Center"},
    {"AUDIOCHANNELLABEL_BOTTOMFRONTRIGHT", 140, "Bottom-Front-Right"},
    {"AUDIOCHANNELLABEL_PROXIMITYLEFT", 141, "Proximity-Left"},
    {"AUDIOCHANNELLABEL_PROXIMITYRIGHT", 142, "Proximity-Right"},
};

// Searches the table by value, since its order is not numeric (106 stands after 108) and the
// values have gaps.
std::string NameOfLabel(int inLabel) {
    for (auto const& constant : kLabelConstants) {
        if (constant.value == inLabel) return constant.name;
    }
    // A value outside the table becomes a marked number, such as "?120", so a wrong label shows up
    // in the compared text instead of ending the test.
    return "?" + std::to_string(inLabel);
}

// The labels of a layout object, through the index item.
std::vector<int> Labels(IntrusivePtr<ScriptObject> const& inLayout) {
    std::vector<int> labels;
    int const length = Engine::Length(inLayout);
    // The bound comes from the object's own length, which matters because an index outside the
    // layout gives -1 and would otherwise look like a label.
    for (int i = 0; i < length; ++i) labels.push_back(static_cast<int>(AsInt64(Engine::Index(inLayout, i))));
    return labels;
}

// Creates common layout inRow through the static script method, so the argument conversion of the
// scripting layer is exercised too. The result is null for a row outside 0 to 90.
IntrusivePtr<ScriptObject> Common(IntrusivePtr<ScriptContext> const& inContext, int inRow) {
    return AsObject(Engine::CallStatic(inContext, kClass, "createCommonAudioChannelLayout", Args(inRow)));
}
// Creates a layout through the other static method. The labels travel as one vector argument, not
// as separate arguments, and an empty list gives a null object.
IntrusivePtr<ScriptObject> FromLabels(IntrusivePtr<ScriptContext> const& inContext, std::vector<int> const& inLabels) {
    return AsObject(Engine::CallStatic(inContext, kClass, "createAudioChannelLayout",
                                       Args(ScriptIntVector(inLabels.begin(), inLabels.end()))));
}

// The layout constants in publishing order, as the definition holds them.
std::vector<ScriptItemDefinitionBase const*> LayoutConstants() {
    // The pointers are borrowed from the definition's items, and the vector owns none of them.
    // Position in this vector is what the tests call the row.
    std::vector<ScriptItemDefinitionBase const*> constants;
    for (auto const& item : Engine::Definition(kClass)->GetItems()) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // "starts with" test. Label constants, methods and properties are left out.
        if (item->GetName().rfind("CHANNELLAYOUT_", 0) == 0) constants.push_back(item.get());
    }
    return constants;
}

} // namespace

// Builds the complete expected item list in three steps: eight properties and methods by hand, 37
// label constants from the table and 91 layout constants from the definition itself. After the
// comparison it checks the constants' values, which the item rows do not carry.
TEST(AudioChannelLayoutObject, DefinitionHasTheItemsAndConstantsOfTheClass) {
    using K = ScriptValueKind;
    EXPECT_STREQ(AudioChannelLayoutObject::GetClassname(), "AudioChannelLayout");
    std::string const description =
        "AudioChannelLayout represents a channel layout with named channels proved as constants AUDIOCHANNELLABEL_ ... An "
        "AudioChannelLayout can be created using an Array of these constants or it could be created using one of the "
        "constants CHANNELLAYOUT_ ... to create a common layout.";
    EXPECT_EQ(AudioChannelLayoutObject::GetDescription(), description);
    std::vector<moxtest::ItemRow> items = {
        {"length", 0x82001, "Number of audio channels.", K::kInt},
        {".index", 0x84001, "Returns an audio channel label.", K::kInt},
        {"description", 0x80001, "Audio channel layout description", K::kUTF16String},
        {"getLength", 0x80004, "Get the number of audio channels.", K::kInt},
        {"getByIndex", 0x80004, "Returns an audio channel label.", K::kInt, "", {{K::kInt, "index"}}},
        {"label", 0x80044, "Label string of a single audio channel label", K::kUTF16String, "", {{K::kInt, "label"}}},
        {"createCommonAudioChannelLayout",
         0x80044,
         "Create a common audio channel layout.",
         K::kObject,
         kClass,
         {{K::kInt, "layout"}}},
        {"createAudioChannelLayout",
         0x80044,
         "Create a audio channel layout.",
         K::kObject,
         kClass,
         {{K::kIntVector, "labels"}}},
    };
    // 0x141 is expected for label and layout constants alike, and each has the kind int.
    for (auto const& constant : kLabelConstants) items.push_back({constant.identifier, 0x141, constant.name, K::kInt});
    // Names and descriptions of the layout constants are checked by the two tests below.
    auto const layouts = LayoutConstants();
    // An assertion that ends the test, because the loop over the rows below indexes this vector up
    // to 90 and would read past the end of a shorter one.
    ASSERT_EQ(layouts.size(), static_cast<std::size_t>(kRows));
    // Name and description are copied from the item under test, so for these rows the comparison
    // says something about the flags and the kind, not about the texts.
    for (auto const* constant : layouts)
        items.push_back({constant->GetName(), 0x141, constant->GetDescription(), K::kInt});
    moxtest::ExpectDefinition(*Engine::Definition(kClass), kClass, description, {{"moxmediatypes", 0}}, items);

    for (auto const& constant : kLabelConstants) {
        // any_cast to int throws if the constant holds another type, so this checks the type as
        // well as the value.
        EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, constant.identifier)), constant.value)
            << constant.identifier;
    }
    for (int row = 0; row < kRows; ++row) {
        // The value of a layout constant is its position among the layout constants. The other
        // tests rely on this when they use one row number both as an index into LayoutConstants
        // and as the argument of Common.
        EXPECT_EQ(std::any_cast<int>(Engine::Constant(kClass, layouts[static_cast<std::size_t>(row)]->GetName())), row);
    }
    // The two ends are pinned by name, because the loop above would also accept the same constants
    // in another order as long as their values followed.
    EXPECT_EQ(layouts.front()->GetName(), "CHANNELLAYOUT_MONO");
    EXPECT_EQ(layouts.back()->GetName(), "CHANNELLAYOUT_32_DISCRETE_CHANNELS");
}

// Every row's description is "<n> Channel Configuration" and the display names of the
// labels that its creator gives, in channel order; the broadcast 5.1 row keeps its double
// blank.
TEST(AudioChannelLayoutObject, EveryCommonLayoutIsTheLayoutItsDescriptionNames) {
    auto const context = Engine::NewContext();
    auto const constants = LayoutConstants();
    ASSERT_EQ(constants.size(), static_cast<std::size_t>(kRows));
    for (int row = 0; row < kRows; ++row) {
        auto const layout = Common(context, row);
        // Ends the test before Labels would ask a null object for its length.
        ASSERT_TRUE(layout) << row;
        std::vector<int> const labels = Labels(layout);
        std::ostringstream expected;
        // The count comes from the created layout, and "Channel" stays singular. Row 1 holds 100
        // and 101 and gives "2 Channel Configuration Front-Left Front-Right".
        expected << labels.size() << " Channel Configuration";
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // Each name brings its own leading blank. In row 3 the second label brings two, which
            // puts the double blank between Front-Left and Front-Right.
            expected << ((row == 3 && i == 1) ? "  " : " ") << NameOfLabel(labels[i]);
        }
        EXPECT_EQ(constants[static_cast<std::size_t>(row)]->GetDescription(), expected.str())
            << "row " << row << " " << constants[static_cast<std::size_t>(row)]->GetName();
    }
    // Written out in full so that the double blank is also checked without the text building
    // above.
    EXPECT_EQ(constants[3]->GetDescription(),
              "6 Channel Configuration Front-Left  Front-Right Front-Center Low-Frequency Back-Left Back-Right");
}

// The identifiers name their layouts: a spelled identifier lists its labels in channel
// order; the others are named here with their rows.
TEST(AudioChannelLayoutObject, EveryLayoutIdentifierNamesItsLayout) {
    // The words that may occur between underscores in a spelled identifier, with their label
    // values. Whole words are looked up, so "L", "LC", "LS" and "LFE" cannot be confused.
    std::map<std::string, int> const spelled = {
        {"L", 100},   {"R", 101},   {"C", 102},   {"LFE", 103}, {"LS", 104},  {"RS", 105},  {"CS", 106},
        {"LC", 107},  {"RC", 108},  {"LSD", 109}, {"RSD", 110}, {"TS", 111},  {"VHL", 112}, {"VHR", 113},
        {"VHC", 114}, {"TBL", 115}, {"TBR", 116}, {"TSL", 127}, {"TSR", 128}, {"RLS", 129}, {"RRS", 130},
        {"BFL", 138}, {"BFC", 139}, {"BFR", 140}, {"PL", 141},  {"PR", 142},
    };
    // Identifiers, without their prefix, that do not list their labels, each with its row. Some
    // contain underscores themselves, such as "7_1", and would fall apart into unknown words if
    // they were split.
    std::map<std::string, int> const named = {
        {"MONO", 0},
        {"STEREO", 1},
        {"LEGACY51", 2},
        {"BROADCAST51", 3},
        {"51", 4},
        {"MATRIXSTEREO", 5},
        {"4_DISCRETE_CHANNELS", 19},
        {"QUADRAPHONIC", 20},
        {"AMBISONICSBFORMAT", 28},
        {"PENTAGONAL", 29},
        {"HEXAGONAL", 41},
        {"8_DISCRETE_CHANNELS", 52},
        {"7_1", 53},
        {"7_1MPEG", 54},
        {"7_1ITU", 55},
        {"7_1EMAGIC", 58},
        {"SMPTEDTV", 59},
        {"OCTAGONAL", 60},
        {"CUBE", 64},
        {"VST_7_1_CINE_TOP_CENTER", 65},
        {"VST_7_1_CINE_CENTER_HIGH", 66},
        {"VST_7_1_CINE_FRONT_HIGH", 67},
        {"VST_7_1_CINE_SIDE_HIGH", 68},
        {"VST10_2", 78},
        {"VST10_2_PLUS", 81},
        {"SMPTEDIGITALCINEMA1", 83},
        {"SMPTEDIGITALCINEMA2", 84},
        {"SMPTEDIGITALCINEMA4", 85},
        {"SMPTEDIGITALCINEMA6", 86},
        {"SMPTEDIGITALCINEMA7", 87},
        {"SMPTEDIGITALCINEMA8", 88},
        {"SMPTEDIGITALCINEMA9", 89},
        {"32_DISCRETE_CHANNELS", 90},
    };
    auto const context = Engine::NewContext();
    auto const constants = LayoutConstants();
    ASSERT_EQ(constants.size(), static_cast<std::size_t>(kRows));
    int spelledRows = 0;
    for (int row = 0; row < kRows; ++row) {
        std::string const identifier = constants[static_cast<std::size_t>(row)]->GetName();
        // LayoutConstants returns just names with this prefix, so cutting its length off leaves
        // the telling part, such as "L_R_CS".
        std::string const rest = identifier.substr(std::string("CHANNELLAYOUT_").size());
        auto const found = named.find(rest);
        // The named table has to be asked before the splitting below. For these rows the position
        // alone is compared, and their labels are covered by the description test.
        if (found != named.end()) {
            EXPECT_EQ(found->second, row) << identifier;
            continue;
        }
        std::vector<int> labels;
        std::istringstream tokens(rest);
        std::string token;
        // Splits at the underscores and keeps the order: "L_R_CS" becomes 100, 101, 106.
        while (std::getline(tokens, token, '_')) {
            auto const label = spelled.find(token);
            // Must end the test, because the iterator is dereferenced further down.
            ASSERT_NE(label, spelled.end()) << identifier << " is neither spelled nor named";
            // The two layouts spelled "..._CS_TS_VHL_VHC_VHR_TBL_TBR" hold TopBackCenter too.
            std::string const withTopBackCenter = "_CS_TS_VHL_VHC_VHR_TBL_TBR";
            // When the last word of such a name is reached, 117 goes in before its own 116, so the
            // end becomes 115, 117, 116. The size is compared first because the subtraction is
            // unsigned and would wrap for a shorter name. A name that has TS but no CS before it
            // does not end this way and gets no extra label.
            if (token == "TBR" && rest.size() > withTopBackCenter.size() &&
                rest.compare(rest.size() - withTopBackCenter.size(), withTopBackCenter.size(), withTopBackCenter) ==
                    0) {
                labels.push_back(117);
            }
            labels.push_back(label->second);
        }
        EXPECT_EQ(Labels(Common(context, row)), labels) << identifier;
        ++spelledRows;
    }
    // 91 rows less 33 named ones leaves 58. An entry of the named table that matches no constant
    // would go unnoticed in the loop, but it makes this count wrong.
    EXPECT_EQ(spelledRows, kRows - static_cast<int>(named.size()));
}

TEST(AudioChannelLayoutObject, CommonLayoutsByRowAndTheRowsOutsideTheTable) {
    auto const context = Engine::NewContext();
    auto const stereo = Common(context, 1);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(Engine::Length(stereo), 2);
    EXPECT_EQ(AsInt64(Engine::Call(stereo, "getLength")), 2);
    struct Case {
        int index;
        int label;
    };
    // Stereo has the indexes 0 and 1, so 2 is the first one outside. Indexes outside, down to the
    // extremes of int, give -1 without an error, and the method and the index item must agree on
    // that.
    for (Case const c : {Case{0, 100}, Case{1, 101}, Case{2, -1}, Case{-1, -1},
                         Case{std::numeric_limits<int>::max(), -1}, Case{std::numeric_limits<int>::min(), -1}}) {
        EXPECT_EQ(AsInt64(Engine::Call(stereo, "getByIndex", Args(c.index))), c.label) << c.index;
        EXPECT_EQ(AsInt64(Engine::Index(stereo, c.index)), c.label) << c.index;
    }
    // These rows hold nothing but label 0, repeated 4, 8 and 32 times.
    for (auto const& [row, channels] : std::map<int, std::size_t>{{19, 4}, {52, 8}, {90, 32}}) {
        EXPECT_EQ(Labels(Common(context, row)), std::vector<int>(channels, 0)) << row;
    }
    EXPECT_EQ(Labels(Common(context, 4)), (std::vector<int>{100, 101, 102, 103, 104, 105}));
    // Row 2 has the same six labels as row 4, but the back pair comes before center and low
    // frequency. Swapping the two rows would change the channel order and nothing else.
    EXPECT_EQ(Labels(Common(context, 2)), (std::vector<int>{100, 101, 104, 105, 102, 103}));
    // 91 is the first row after the table. An int outside the table gives null and no error,
    // unlike the arguments of a wrong type below.
    for (int const row : {91, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(Common(context, row)) << row;
    }
    // Each call makes a new object in the context the method runs in.
    auto const other = Engine::NewContext();
    // The static method is called through an existing object here, and the new object belongs to
    // that object's context.
    auto const made = AsObject(Engine::Call(stereo, "createCommonAudioChannelLayout", Args(0)));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetContextHdl(), context->GetHandle());
    EXPECT_NE(Common(context, 1), stereo);
    EXPECT_EQ(Common(other, 1)->GetContextHdl(), other->GetHandle());
    // A fraction and a numeric string are refused as parameters. They are not rounded or parsed to
    // row 1.
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, kClass, "createCommonAudioChannelLayout", Args(1.5)));
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, kClass, "createCommonAudioChannelLayout", Args("1")));
}

// Label values are not tested: every int becomes a label, kept bit for bit.
TEST(AudioChannelLayoutObject, CreateFromLabelsTakesAnyValueAndNoneGivesNull) {
    auto const context = Engine::NewContext();
    // No labels means no object, not a layout with zero channels. An empty layout object does
    // exist when it is created natively, as the description test shows.
    EXPECT_FALSE(FromLabels(context, {}));
    EXPECT_EQ(Labels(FromLabels(context, {100, 101, 103})), (std::vector<int>{100, 101, 103}));
    // Negative values, values missing from the label table and both ends of int, with 0 last to
    // show that nothing after the extremes is dropped.
    std::vector<int> const odd = {-5, 99, 120, 143, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                                  0};
    auto const layout = FromLabels(context, odd);
    ASSERT_TRUE(layout);
    EXPECT_EQ(Labels(layout), odd);
    // Unwraps the native layout so that the stored bits can be seen, since reading through the
    // script returns signed numbers.
    ChannelLayout const held = mox_scripting_cast<ChannelLayout>(layout, MismatchHandling::kThrow);
    ASSERT_EQ(held.size(), odd.size());
    // Labels are compared as unsigned 32-bit values: -5 is 2^32 - 5, which is 0xFFFFFFFB, and the
    // smallest int is 0x80000000.
    EXPECT_EQ(static_cast<std::uint32_t>(held[0].mChannelLabel), 0xFFFFFFFBu);
    EXPECT_EQ(static_cast<std::uint32_t>(held[5].mChannelLabel), 0x80000000u);
    // One element that is not an int refuses the whole call. The valid 100 before it does not lead
    // to a shorter layout.
    EXPECT_PARAMETER_ERROR(
        Engine::CallStatic(context, kClass, "createAudioChannelLayout",
                           Args(ScriptArray{std::make_shared<std::any>(100), std::make_shared<std::any>(0.5)})));
    // A single label is not taken as a list of one, and leaving the argument out is an error too,
    // although an empty list is not.
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, kClass, "createAudioChannelLayout", Args(100)));
    EXPECT_PARAMETER_ERROR(Engine::CallStatic(context, kClass, "createAudioChannelLayout"));
}

TEST(AudioChannelLayoutObject, LabelAndDescriptionAreTheAudioDescriptions) {
    auto const context = Engine::NewContext();
    auto const localizer = std::make_shared<moxtest::TestLocalizer>(false);
    // The named local keeps the localizer installed until the test ends. The test also keeps its
    // own pointer, so it can add translations while the localizer is in use.
    moxtest::ScopedLocalizer const installed(localizer);
    EXPECT_EQ(AsString(Engine::CallStatic(context, kClass, "label", Args(100))), "Left");
    EXPECT_EQ(AsString(Engine::CallStatic(context, kClass, "label", Args(103))), "Low Frequency Effects");
    EXPECT_EQ(AsString(Engine::CallStatic(context, kClass, "label", Args(0))), "Mono");
    localizer->Translate("$$$/moxmediatypes/AudioChannelLabel/FrontLeft=Left", "Gauche");
    // The same call gave "Left" before the translation was added, so the text is looked up again
    // on each call and not remembered.
    EXPECT_EQ(AsString(Engine::CallStatic(context, kClass, "label", Args(100))), "Gauche");
    {
        // The capture has its own block, so just the reports about unknown labels are collected in
        // it.
        moxtest::AssertCapture reports;
        for (int const value : {120, 143 + 1, -1, 99}) {
            // Without clearing, the count below would include the reports of the values before.
            reports.Clear();
            EXPECT_EQ(AsString(Engine::CallStatic(context, kClass, "label", Args(value))), "") << value;
            // Ends the test if there is no report, because the next line reads the first one.
            ASSERT_EQ(reports.Count(), 1u) << value;
            EXPECT_EQ(reports.Reports()[0].message, "Unrecognized channel label") << value;
        }
    }
    auto const describe = [&](std::vector<int> const& inLabels) {
        return AsString(Engine::Get(FromLabels(context, inLabels), "description"));
    };
    EXPECT_EQ(AsString(Engine::Get(Common(context, 4), "description")), "5.1 (L, R, C, LFE, Ls, Rs)");
    EXPECT_EQ(AsString(Engine::Get(Common(context, 1), "description")), "Stereo");
    EXPECT_EQ(AsString(Engine::Get(Common(context, 0), "description")), "Mono");
    // Stereo with its sides swapped is no known layout, so the text falls back to the count and
    // the short names in channel order.
    EXPECT_EQ(describe({101, 100}), "2 Channels (R L)");
    // With 32 channels of label 0 there are no short names to list, and the count stands alone.
    EXPECT_EQ(AsString(Engine::Get(Common(context, 90), "description")), "32 Channels");
    // A natively created object that was never initialised is an empty layout, and it has a
    // description.
    EXPECT_EQ(AsString(Engine::Get(Engine::CreateNative(context, kClass), "description")), "0 Channels");
    localizer->Translate("$$$/moxmediatypes/AudioChannelLayout/Stereo=Stereo", "Stéréo");
    EXPECT_EQ(AsString(Engine::Get(Common(context, 1), "description")), "Stéréo");
}

// Works on plain objects without a script context. It checks the two ways of giving an object its
// layout: Initialize, in both overloads, takes effect once, while SetAudioChannelLayout takes
// effect on each call.
TEST(AudioChannelLayoutObject, FirstInitializeHoldsAndSetAudioChannelLayoutAlwaysReplaces) {
    AudioChannelLayoutObject object;
    EXPECT_EQ(object.GetLength(), 0);
    object.SetAudioChannelLayout(Layout({moxtest::audio::FC}));
    EXPECT_EQ(object.GetByIndex(0), 102); // replacing does not count as initialisation
    // The first Initialize still replaces the layout set above. The two after it change nothing,
    // whichever overload is used, so stereo remains.
    object.Initialize(moxmediatypes::CreateStereoChannelLayout());
    object.Initialize(moxmediatypes::Create51ChannelLayout());
    object.Initialize(ScriptIntVector{1, 2, 3});
    EXPECT_EQ(object.GetAudioChannelLayout(), moxmediatypes::CreateStereoChannelLayout());
    object.SetAudioChannelLayout(moxmediatypes::Create51ChannelLayout());
    EXPECT_EQ(object.GetLength(), 6);
    // The object is given its own layout back. The content must survive this even if the argument
    // refers to the object's own member.
    object.SetAudioChannelLayout(object.GetAudioChannelLayout());
    EXPECT_EQ(object.GetAudioChannelLayout(), moxmediatypes::Create51ChannelLayout());

    AudioChannelLayoutObject fromLabels;
    // The same rule with the label overload first: the later stereo layout is ignored, and the
    // negative label comes back unchanged.
    fromLabels.Initialize(ScriptIntVector{7, -7});
    fromLabels.Initialize(moxmediatypes::CreateStereoChannelLayout());
    EXPECT_EQ(fromLabels.GetByIndex(0), 7);
    EXPECT_EQ(fromLabels.GetByIndex(1), -7);
    EXPECT_EQ(fromLabels.GetLength(), 2);
}

TEST(AudioChannelLayoutObject, EqualityIsLabelByLabelAndCastGivesTheLayout) {
    auto const context = Engine::NewContext();
    auto const a = FromLabels(context, {100, 101});
    // How a layout was made does not count. Row 1 and the labels 100 and 101 are equal, and the
    // comparison is made from both sides.
    EXPECT_TRUE(a->IsEqual(Common(context, 1)));
    EXPECT_TRUE(Common(context, 1)->IsEqual(a));
    EXPECT_FALSE(a->IsEqual(FromLabels(context, {101, 100})));
    // A common beginning is not enough, since the lengths differ.
    EXPECT_FALSE(a->IsEqual(FromLabels(context, {100, 101, 0})));
    EXPECT_FALSE(a->IsEqual(nullptr));
    // The layout on the left is empty, so there are no labels that could differ. The class of the
    // other object decides.
    EXPECT_FALSE(Engine::CreateNative(context, kClass)->IsEqual(Engine::CreateNative(context, "Plain")));
    EXPECT_FALSE(a->IsEqual(Engine::CreateNative(context, "FrameRate")));
    EXPECT_EQ(mox_scripting_cast<ChannelLayout>(a, MismatchHandling::kThrow),
              moxmediatypes::CreateStereoChannelLayout());
    // The cast of an object of another class is reported and raises in the mode the
    // library uses.
    moxtest::AssertCapture reports;
    EXPECT_PARAMETER_ERROR(
        mox_scripting_cast<ChannelLayout>(Engine::CreateNative(context, "Plain"), MismatchHandling::kThrow));
    EXPECT_TRUE(reports.Contains("castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)"));
    // A null object is not a mismatch: the cast gives an empty layout even in the throwing mode.
    EXPECT_TRUE(mox_scripting_cast<ChannelLayout>(IntrusivePtr<ScriptObject>(), MismatchHandling::kThrow).empty());
}

TEST(AudioChannelLayoutObject, TransformMakesALayoutObjectInTheContextOfTheHandle) {
    auto const context = Engine::NewContext();
    utility::TransformObjectIntoScriptingObject<ChannelLayout> const transform;
    ChannelLayout const layout = moxmediatypes::CreateSmpteDtvChannelLayout();
    auto const object = transform(layout, context->GetHandle());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetContextHdl(), context->GetHandle());
    // Unwrapping the new object gives back an equal layout, so nothing is lost on the way through
    // the script object.
    EXPECT_EQ(mox_scripting_cast<ChannelLayout>(object, MismatchHandling::kThrow), layout);
    EXPECT_EQ(AsString(Engine::Get(object, "description")), "SMPTE DTV (L R C LFE Ls Rs Lt Rt)");
    // A handle of 0 gives null instead of an exception.
    EXPECT_FALSE(transform(layout, 0));
}

// The creation the class's methods use: no object gives null; an object of another class
// raises the null-pointer exception. The transform's creation skips such an object.
TEST(AudioChannelLayoutObject, CreationWhenTheScriptingLayerGivesNoLayoutObject) {
    auto const context = Engine::NewContext();
    // While this object lives it decides what the creation calls below receive. Nothing has been
    // handed over at first, so the calls up to Hand see a creation without a result.
    moxtest::HandedObject handed;
    utility::TransformObjectIntoScriptingObject<ChannelLayout> const transform;
    EXPECT_FALSE(Common(context, 1));
    EXPECT_FALSE(FromLabels(context, {100}));
    EXPECT_FALSE(transform(moxmediatypes::CreateStereoChannelLayout(), context->GetHandle()));
    // From here creation returns an object of another class. The two static methods throw, and the
    // transform answers null as it did before.
    handed.Hand(Engine::CreateNative(context, "Plain"));
    EXPECT_THROW(Common(context, 1), moxcore::NullPtrException);
    EXPECT_THROW(FromLabels(context, {100}), moxcore::NullPtrException);
    EXPECT_FALSE(transform(moxmediatypes::CreateStereoChannelLayout(), context->GetHandle()));
    // A layout object that holds a layout already keeps it.
    auto const existing = utils::CreateScriptObjectWithoutOverride(context->GetHandle(), kClass);
    // The object gets its layout before it is handed over, which uses up its one effective
    // Initialize. The reference cast throws if the object were of another class.
    dynamic_cast<AudioChannelLayoutObject&>(*existing).Initialize(Layout({moxtest::audio::LFE}));
    handed.Hand(existing);
    // The method returns the handed object itself. Its attempt to initialise it with stereo has no
    // effect, so label 103 is still there.
    EXPECT_EQ(Common(context, 1), existing);
    EXPECT_EQ(Labels(existing), std::vector<int>{103});
}

// Scripts get layouts from the static methods alone. Both "new" in script code and construction
// through the test engine fail, although CreateNative works in the tests above, and a layout
// constant cannot be assigned.
TEST(AudioChannelLayoutObject, ScriptsCannotConstructALayout) {
    auto const context = ScriptContext::Create();
    EXPECT_EQ(moxtest::RunFails(context, "new moxmediatypes.AudioChannelLayout();").errorName, "TypeError");
    EXPECT_THROW(Engine::Construct(context, kClass), FacadeError);
    EXPECT_EQ(moxtest::RunFails(context, "moxmediatypes.AudioChannelLayout.CHANNELLAYOUT_51 = 1;").errorName,
              "TypeError");
}
