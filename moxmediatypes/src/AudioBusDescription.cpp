/*
 * Describes one audio bus by a name, a channel layout and a type, and defines the bus names the
 * library shares. Assignment and SetLayout copy the new layout into a local and swap it in, so a
 * copy that fails leaves the old layout in place. The static creators join a caller's name and
 * type to a standard layout. Equality looks at all three fields, while the equivalence tests look
 * at layouts alone.
 */
#include "moxmediatypes/AudioBusDescription.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/AudioChannelLayoutUtils.h"

#include "LoadOrder.h"

#include "moxcore/Strings.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace moxmediatypes {

// ---- Bus names ------------------------------------------------------------------------------
// Created while the library loads, in this order, after the script classes and before the
// supported channel labels; unloading destroys them in the reverse order. They need nothing
// of this library, and the core library they come from is loaded before it.

#define MOX_BUS_NAME(NAME_, TEXT_)                                                  \
    moxcore::ImmutableString const NAME_ MOX_LOAD_ORDER(MOX_LOAD_AUDIO_BUS_NAMES) = \
        moxcore::ImmutableString::_PrivateCreateStatic(TEXT_)

MOX_BUS_NAME(kInput_Name, "Input");
MOX_BUS_NAME(kAux_Name, "Aux");
MOX_BUS_NAME(kMulti_Mono_In_Name, "Multi-Mono In");
MOX_BUS_NAME(kMultichannel_In_Name, "Multichannel In");
MOX_BUS_NAME(kSurround_5_1_In_Name, "Surround 5.1 In");
MOX_BUS_NAME(kStereo_In_Name, "Stereo In");
MOX_BUS_NAME(kMono_In_Name, "Mono In");
MOX_BUS_NAME(kSide_Chain_In_Name, "Side-Chain In");
MOX_BUS_NAME(kOutput_Name, "Output");
MOX_BUS_NAME(kMulti_Mono_Out_Name, "Multi-Mono Out");
MOX_BUS_NAME(kMultichannel_Out_Name, "Multichannel Out");
MOX_BUS_NAME(kSurround_5_1_Out_Name, "Surround 5.1 Out");
MOX_BUS_NAME(kStereo_Out_Name, "Stereo Out");
MOX_BUS_NAME(kMono_Out_Name, "Mono Out");
MOX_BUS_NAME(kSide_Chain_Name, "Side-Chain");
MOX_BUS_NAME(kStereo_Side_Chain_Name, "Stereo Side-Chain");

#undef MOX_BUS_NAME

// ---- AudioBusDescription --------------------------------------------------------------------

namespace {

// The same stored text, or failing that the same text: names built apart from equal texts
// are the same name.
bool IsSameName(moxcore::ImmutableString const& inLeft, moxcore::ImmutableString const& inRight) noexcept {
    // Names that share their storage are settled here without reading the text.
    if (inLeft.data() == inRight.data()) return true;
    std::size_t const size = inLeft.size();
    // The size test guards memcmp, which reads that many bytes from both sides.
    return size == inRight.size() && std::memcmp(inLeft.data(), inRight.data(), size) == 0;
}

} // namespace

AudioBusDescription::AudioBusDescription() : mType(kType_Main) {}

AudioBusDescription::AudioBusDescription(moxcore::ImmutableString const& inName, ChannelLayout const& inLayout,
                                         Type inType)
    : mName(inName), mLayout(inLayout), mType(inType) {}

AudioBusDescription::AudioBusDescription(AudioBusDescription const& inOther) = default;

// Takes the layout copy before any member changes. Were the name assigned first, a failed layout
// copy would leave the new name beside the old layout.
AudioBusDescription& AudioBusDescription::operator=(AudioBusDescription const& inOther) {
    if (this != &inOther) {
        ChannelLayout layout(inOther.mLayout); // a failed copy leaves this bus as it was
        mName = inOther.mName;
        mLayout.swap(layout);
        mType = inOther.mType;
    }
    return *this;
}

AudioBusDescription::~AudioBusDescription() = default;

bool AudioBusDescription::operator==(AudioBusDescription const& inOther) const {
    return IsSameName(mName, inOther.mName) && mLayout == inOther.mLayout && mType == inOther.mType;
}

bool AudioBusDescription::operator!=(AudioBusDescription const& inOther) const { return !(*this == inOther); }

// Name and type play no part. Stereo (L, R) and matrix stereo (Lt, Rt) both have two channels, so
// they pass the loose test and fail the strict one.
bool AudioBusDescription::IsEquivalent(AudioBusDescription const& inOther, bool inStrict) const {
    return inStrict ? mLayout == inOther.mLayout : mLayout.size() == inOther.mLayout.size();
}

// The mono layout is one Discrete channel, so a bus made here carries no speaker label.
AudioBusDescription AudioBusDescription::CreateMono(moxcore::ImmutableString const& inName, Type inType) {
    return AudioBusDescription(inName, CreateMonoChannelLayout(), inType);
}

AudioBusDescription AudioBusDescription::CreateStereo(moxcore::ImmutableString const& inName, Type inType) {
    return AudioBusDescription(inName, CreateStereoChannelLayout(), inType);
}

// The channel order is the broadcast one: L, R, C, LFE, Ls, Rs. The legacy 5.1 layout has the same
// channels in the order L, R, Ls, Rs, C, LFE.
AudioBusDescription AudioBusDescription::CreateSurround51(moxcore::ImmutableString const& inName, Type inType) {
    return AudioBusDescription(inName, CreateBroadcast51ChannelLayout(), inType);
}

// The last two channels of this 7.1 layout are Lc and Rc; the ITU layout has Rls and Rrs in their
// place.
AudioBusDescription AudioBusDescription::CreateSurround71(moxcore::ImmutableString const& inName, Type inType) {
    return AudioBusDescription(inName, Create7_1ChannelLayout(), inType);
}

std::uint64_t AudioBusDescription::GetChannelCount() const { return mLayout.size(); }

ChannelLayout const& AudioBusDescription::GetLayout() const { return mLayout; }

moxcore::ImmutableString const& AudioBusDescription::GetName() const { return mName; }

AudioBusDescription::Type AudioBusDescription::GetType() const { return mType; }

void AudioBusDescription::SetLayout(ChannelLayout const& inLayout) {
    // GetLayout returns the member by reference, so a bus can be handed its own layout; there is
    // nothing to copy then.
    if (&inLayout == &mLayout) return;
    ChannelLayout layout(inLayout);
    mLayout.swap(layout);
}

void AudioBusDescription::SetName(moxcore::ImmutableString const& inName) { mName = inName; }

void AudioBusDescription::SetType(Type inType) { mType = inType; }

// Exchanges the three fields one by one. A field added to the class has to be added here, in the
// assignment and in operator== as well.
void AudioBusDescription::swap(AudioBusDescription& ioOther) noexcept {
    std::swap(mName, ioOther.mName);
    mLayout.swap(ioOther.mLayout);
    std::swap(mType, ioOther.mType);
}

bool AreAudioBusDescriptionsEquivalent(AudioBusDescriptionList const& inFirst, AudioBusDescriptionList const& inSecond,
                                       bool inStrict) {
    if (inFirst.size() != inSecond.size()) return false;
    // Buses are compared by position, so [mono, stereo] against [stereo, mono] fails even the
    // loose test, as 1 channel meets 2. Two empty lists are equivalent.
    for (std::size_t i = 0; i < inFirst.size(); ++i) {
        if (!inFirst[i].IsEquivalent(inSecond[i], inStrict)) return false;
    }
    return true;
}

} // namespace moxmediatypes
