// AudioBusDescription and the library's bus names.
#include "moxmediatypes/AudioBusDescription.h"

#include "moxmediatypes/AudioChannelLabel.h"

#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace moxmediatypes {
// GoogleTest finds this overload by the argument's namespace, so it has to stand in moxmediatypes
// and not in the unnamed namespace below. Labels and type are printed as numbers, which also works
// for values without an enumerator, for example "Stereo Out" {100, 101} type 5.
void PrintTo(AudioBusDescription const& inBus, std::ostream* outStream) {
    *outStream << "\"" << inBus.GetName().data() << "\" {";
    for (std::size_t i = 0; i < inBus.GetLayout().size(); ++i) {
        *outStream << (i == 0 ? "" : ", ") << static_cast<std::uint32_t>(inBus.GetLayout()[i].mChannelLabel);
    }
    *outStream << "} type " << static_cast<std::int32_t>(inBus.GetType());
}
} // namespace moxmediatypes

namespace {

using namespace moxmediatypes;
using moxcore::ImmutableString;

// Read while this program starts, before main: the library is loaded (and its names are
// made) before any code of a program or library that uses it starts.
std::string const sStereoOutAtStart = kStereo_Out_Name.data();
// Kept as an ImmutableString, unlike the std::string above, so that a test can later compare the
// address of its text with that of the constant.
ImmutableString const sInputAtStart = kInput_Name;

// The numbers are cast without a check, so a test can write any label, and their order becomes the
// channel order.
ChannelLayout Layout(std::vector<std::uint32_t> const& inLabels) {
    ChannelLayout layout;
    for (std::uint32_t label : inLabels)
        layout.push_back(AudioChannelDescription{static_cast<AudioChannelLabel>(label)});
    return layout;
}

// The way back from Layout. Comparing plain numbers gives readable failures and keeps the expected
// values independent of the enumerator names.
std::vector<std::uint32_t> Labels(ChannelLayout const& inLayout) {
    std::vector<std::uint32_t> labels;
    for (AudioChannelDescription const& channel : inLayout)
        labels.push_back(static_cast<std::uint32_t>(channel.mChannelLabel));
    return labels;
}

// Also gives types other than kType_Main and kType_Auxiliary, such as the 5 and the 7 used below.
AudioBusDescription::Type BusType(std::int32_t inValue) { return static_cast<AudioBusDescription::Type>(inValue); }

// The defaults let a test spell out just the part in which two buses differ: Bus({100, 101}) is a
// main bus named "Input".
AudioBusDescription Bus(std::vector<std::uint32_t> const& inLabels,
                        AudioBusDescription::Type inType = AudioBusDescription::kType_Main,
                        ImmutableString const& inName = kInput_Name) {
    return AudioBusDescription(inName, Layout(inLabels), inType);
}

// ---- Bus names ----------------------------------------------------------------------------

TEST(AudioBusDescription, BusNamesHoldTheirTexts) {
    // The constant is held by reference because the loop below tells constants apart by address. A
    // copy would have an address of its own.
    struct Name {
        ImmutableString const& constant;
        char const* text;
    };
    Name const names[] = {
        {kInput_Name, "Input"},
        {kAux_Name, "Aux"},
        {kMulti_Mono_In_Name, "Multi-Mono In"},
        {kMultichannel_In_Name, "Multichannel In"},
        {kSurround_5_1_In_Name, "Surround 5.1 In"},
        {kStereo_In_Name, "Stereo In"},
        {kMono_In_Name, "Mono In"},
        {kSide_Chain_In_Name, "Side-Chain In"},
        {kOutput_Name, "Output"},
        {kMulti_Mono_Out_Name, "Multi-Mono Out"},
        {kMultichannel_Out_Name, "Multichannel Out"},
        {kSurround_5_1_Out_Name, "Surround 5.1 Out"},
        {kStereo_Out_Name, "Stereo Out"},
        {kMono_Out_Name, "Mono Out"},
        {kSide_Chain_Name, "Side-Chain"},
        {kStereo_Side_Chain_Name, "Stereo Side-Chain"},
    };
    for (Name const& name : names) {
        // Built from pointer and length, so a wrong size() fails even where the characters up to
        // the terminating zero are right.
        EXPECT_EQ(std::string(name.constant.data(), name.constant.size()), name.text);
        for (Name const& other : names) {
            // Each constant is compared with the others but not with itself. No two may share
            // stored text, so an address of a text identifies one name.
            if (&other.constant != &name.constant) {
                EXPECT_NE(other.constant.data(), name.constant.data()) << name.text << " " << other.text;
            }
        }
    }
}

// Both variables were filled during static initialisation. The first owns a copy of the characters
// as they were then; the second shows that the constant has not been made anew since.
TEST(AudioBusDescription, BusNamesExistBeforeTheProgramStarts) {
    EXPECT_EQ(sStereoOutAtStart, "Stereo Out");
    EXPECT_EQ(sInputAtStart.data(), kInput_Name.data()); // the same stored text, shared
}

// ---- Buses --------------------------------------------------------------------------------

TEST(AudioBusDescription, DefaultBusIsAnEmptyMainBus) {
    AudioBusDescription const bus;
    EXPECT_TRUE(bus.GetName().empty());
    EXPECT_EQ(bus.GetChannelCount(), 0u);
    EXPECT_TRUE(bus.GetLayout().empty());
    EXPECT_EQ(bus.GetType(), AudioBusDescription::kType_Main);
    EXPECT_EQ(bus, AudioBusDescription());
    // The default constructor must agree with a bus put together from explicitly empty parts, not
    // just with another default bus.
    EXPECT_EQ(bus, AudioBusDescription(ImmutableString(), ChannelLayout(), AudioBusDescription::kType_Main));
}

TEST(AudioBusDescription, CreatorsUseTheStandardLayouts) {
    struct Case {
        AudioBusDescription bus;
        std::vector<std::uint32_t> labels;
    };
    // The labels are written out as numbers and not taken from the layout functions, so a mistake
    // there cannot hide on both sides. Note that 7.1 continues with 107 and 108 and leaves out
    // 106.
    Case const cases[] = {
        {AudioBusDescription::CreateMono(kMono_In_Name, AudioBusDescription::kType_Main), {0}},
        {AudioBusDescription::CreateStereo(kStereo_Out_Name, AudioBusDescription::kType_Main), {100, 101}},
        {AudioBusDescription::CreateSurround51(kSurround_5_1_In_Name, AudioBusDescription::kType_Auxiliary),
         {100, 101, 102, 103, 104, 105}},
        {AudioBusDescription::CreateSurround71(kOutput_Name, AudioBusDescription::kType_Auxiliary),
         {100, 101, 102, 103, 104, 105, 107, 108}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(Labels(c.bus.GetLayout()), c.labels);
        EXPECT_EQ(c.bus.GetChannelCount(), c.labels.size());
    }
    EXPECT_EQ(std::string(cases[1].bus.GetName().data()), "Stereo Out");
    EXPECT_EQ(cases[1].bus.GetType(), AudioBusDescription::kType_Main);
    // Comparing addresses shows that the creator shares the text of the constant; the stereo case
    // above compares characters alone.
    EXPECT_EQ(cases[3].bus.GetName().data(), kOutput_Name.data());
    EXPECT_EQ(cases[3].bus.GetType(), AudioBusDescription::kType_Auxiliary);
}

TEST(AudioBusDescription, EqualityComparesNameLayoutAndType) {
    // The reference bus: each inequality below changes its type, its name or its labels and leaves
    // the rest as it is.
    AudioBusDescription const stereo = Bus({100, 101});
    EXPECT_EQ(stereo, Bus({100, 101}));
    EXPECT_NE(stereo, Bus({100, 101}, AudioBusDescription::kType_Auxiliary));
    EXPECT_NE(stereo, Bus({100, 101}, AudioBusDescription::kType_Main, kOutput_Name));
    EXPECT_NE(stereo, Bus({101, 100}));
    // A layout that is merely the beginning of the other is not equal.
    EXPECT_NE(stereo, Bus({100}));
    // A type without a name takes part in the comparison by its number.
    EXPECT_TRUE(stereo != Bus({100, 101}, BusType(7)));
}

TEST(AudioBusDescription, NamesBuiltApartFromEqualTextsAreTheSameName) {
    AudioBusDescription const stereo = Bus({100, 101}, AudioBusDescription::kType_Main, kStereo_Out_Name);
    ImmutableString const madeAgain = ImmutableString::_PrivateCreateStatic("Stereo Out");
    ImmutableString const fromUTF16 = ImmutableString::Create(moxcore::AsciiToUTF16("Stereo Out"));
    // These two must hold before the comparisons mean anything: if the texts shared storage,
    // equality by address alone would pass. ASSERT therefore ends the test here.
    ASSERT_NE(madeAgain.data(), kStereo_Out_Name.data());
    ASSERT_NE(fromUTF16.data(), kStereo_Out_Name.data());
    EXPECT_EQ(stereo, Bus({100, 101}, AudioBusDescription::kType_Main, madeAgain));
    EXPECT_EQ(stereo, Bus({100, 101}, AudioBusDescription::kType_Main, fromUTF16));

    // A shorter text, another case and no name at all each make a different name. "stereo out"
    // shows that case counts.
    EXPECT_NE(stereo,
              Bus({100, 101}, AudioBusDescription::kType_Main, ImmutableString::_PrivateCreateStatic("Stereo")));
    EXPECT_NE(stereo,
              Bus({100, 101}, AudioBusDescription::kType_Main, ImmutableString::_PrivateCreateStatic("stereo out")));
    EXPECT_NE(stereo, Bus({100, 101}, AudioBusDescription::kType_Main, ImmutableString()));
    // A name made from empty text equals a name that was never given one.
    EXPECT_EQ(Bus({}, AudioBusDescription::kType_Main, ImmutableString::_PrivateCreateStatic("")),
              Bus({}, AudioBusDescription::kType_Main, ImmutableString()));
}

TEST(AudioBusDescription, EquivalenceIgnoresNamesAndTypes) {
    struct Case {
        AudioBusDescription a;
        AudioBusDescription b;
        bool strict;
        bool loose;
    };
    // Strict equivalence needs the same labels in the same order; loose equivalence needs just the
    // same number of channels. So {100, 101} against {0, 0} fails strictly and passes loosely,
    // while {100} fails both ways.
    Case const cases[] = {
        {Bus({100, 101}), Bus({100, 101}, AudioBusDescription::kType_Auxiliary), true, true},
        {Bus({100, 101}), Bus({100, 101}, AudioBusDescription::kType_Main, kOutput_Name), true, true},
        {Bus({100, 101}), Bus({101, 100}), false, true},
        {Bus({100, 101}), Bus({0, 0}), false, true},
        {Bus({100, 101}), Bus({100}), false, false},
        {Bus({}), AudioBusDescription(), true, true},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.a.IsEquivalent(c.b, true), c.strict) << testing::PrintToString(Labels(c.b.GetLayout()));
        EXPECT_EQ(c.a.IsEquivalent(c.b, false), c.loose) << testing::PrintToString(Labels(c.b.GetLayout()));
        // The same questions with the sides exchanged: the answer must not depend on which bus is
        // asked.
        EXPECT_EQ(c.b.IsEquivalent(c.a, true), c.strict);
        EXPECT_EQ(c.b.IsEquivalent(c.a, false), c.loose);
    }
    // Loose equivalence does not weaken operator==: these buses pass the loose check above and are
    // still unequal.
    EXPECT_NE(Bus({100, 101}), Bus({101, 100}));
}

TEST(AudioBusDescription, ListsAreEquivalentPairByPair) {
    AudioBusDescription const stereoIn =
        AudioBusDescription::CreateStereo(kInput_Name, AudioBusDescription::kType_Main);
    AudioBusDescription const stereoOut =
        AudioBusDescription::CreateStereo(kOutput_Name, AudioBusDescription::kType_Auxiliary);
    AudioBusDescription const swapped = Bus({101, 100});
    AudioBusDescription const mono = AudioBusDescription::CreateMono(kMono_In_Name, AudioBusDescription::kType_Main);

    // The answers in this loop are the same for both values of the flag, because each list pair
    // either matches label for label or already differs in length or channel count.
    for (bool strict : {true, false}) {
        SCOPED_TRACE(strict);
        EXPECT_TRUE(AreAudioBusDescriptionsEquivalent({}, {}, strict));
        EXPECT_FALSE(AreAudioBusDescriptionsEquivalent({stereoIn}, {}, strict));
        // The lengths must agree; one bus does not stand for two equal ones.
        EXPECT_FALSE(AreAudioBusDescriptionsEquivalent({stereoIn}, {stereoIn, stereoIn}, strict));
        EXPECT_TRUE(AreAudioBusDescriptionsEquivalent({stereoIn}, {stereoOut}, strict));
        EXPECT_TRUE(AreAudioBusDescriptionsEquivalent({stereoIn, mono}, {stereoOut, mono}, strict));
        // Buses are compared by position and not searched for. Here two channels meet one, so even
        // the loose check fails.
        EXPECT_FALSE(AreAudioBusDescriptionsEquivalent({stereoIn, mono}, {mono, stereoIn}, strict));
    }
    // The flag asks for strictness as IsEquivalent's does.
    EXPECT_FALSE(AreAudioBusDescriptionsEquivalent({stereoIn}, {swapped}, true));
    // With the same two labels exchanged the channel counts still agree, which is all the loose
    // check asks.
    EXPECT_TRUE(AreAudioBusDescriptionsEquivalent({stereoIn}, {swapped}, false));
}

TEST(AudioBusDescription, SettersCopiesAndSwap) {
    AudioBusDescription bus;
    ChannelLayout layout = Layout({109, 110});
    bus.SetLayout(layout);
    bus.SetName(kSide_Chain_Name);
    bus.SetType(BusType(5)); // stored unchanged
    // Emptying the source afterwards shows that the bus holds its own copy of the channels.
    layout.clear();
    EXPECT_EQ(Labels(bus.GetLayout()), (std::vector<std::uint32_t>{109, 110}));
    EXPECT_EQ(bus.GetName().data(), kSide_Chain_Name.data());
    EXPECT_EQ(static_cast<std::int32_t>(bus.GetType()), 5);

    AudioBusDescription copy(bus);
    // Changing the copy must leave the original at two channels.
    copy.SetLayout(Layout({0}));
    EXPECT_EQ(bus.GetChannelCount(), 2u);
    copy = bus;
    EXPECT_EQ(copy, bus);
    // The reference makes this a self-assignment without writing `copy = copy`, which compilers
    // may warn about. The bus must come through it unchanged.
    AudioBusDescription& self = copy;
    copy = self;
    EXPECT_EQ(copy, bus);

    AudioBusDescription a = Bus({100, 101}, AudioBusDescription::kType_Main, kInput_Name);
    AudioBusDescription b = Bus({0}, AudioBusDescription::kType_Auxiliary, kOutput_Name);
    // The two buses differ in name, layout and type, so a member left out of the swap would show
    // in either comparison.
    a.swap(b);
    EXPECT_EQ(a, Bus({0}, AudioBusDescription::kType_Auxiliary, kOutput_Name));
    EXPECT_EQ(b, Bus({100, 101}, AudioBusDescription::kType_Main, kInput_Name));
}

} // namespace
