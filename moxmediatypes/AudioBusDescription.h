#pragma once
// AudioBusDescription: an audio bus as a name, a channel layout and a bus type; and the
// library's constant bus names.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"

#include <cstdint>
#include <vector>

namespace moxmediatypes {

class MOXMEDIATYPES_API AudioBusDescription {
public:
    // Other values are stored unchanged.
    enum Type : std::int32_t {
        kType_Main = 0,
        kType_Auxiliary = 1,
    };

    // The empty name, no channels, a main bus.
    AudioBusDescription();
    AudioBusDescription(moxcore::ImmutableString const& inName, ChannelLayout const& inLayout, Type inType);
    AudioBusDescription(AudioBusDescription const& inOther);
    AudioBusDescription& operator=(AudioBusDescription const& inOther);
    ~AudioBusDescription();

    // Same name (the same stored text, or equal texts), the same labels in the same order
    // and the same type.
    bool operator==(AudioBusDescription const& inOther) const;
    bool operator!=(AudioBusDescription const& inOther) const;
    // Strict: the same labels in the same order; otherwise the same number of channels.
    // Names and types are not looked at.
    bool IsEquivalent(AudioBusDescription const& inOther, bool inStrict) const;

    // A bus with the mono (one Discrete channel), stereo, broadcast 5.1 or 7.1 layout.
    static AudioBusDescription CreateMono(moxcore::ImmutableString const& inName, Type inType);
    static AudioBusDescription CreateStereo(moxcore::ImmutableString const& inName, Type inType);
    static AudioBusDescription CreateSurround51(moxcore::ImmutableString const& inName, Type inType);
    static AudioBusDescription CreateSurround71(moxcore::ImmutableString const& inName, Type inType);

    std::uint64_t GetChannelCount() const;
    ChannelLayout const& GetLayout() const;
    moxcore::ImmutableString const& GetName() const;
    Type GetType() const;
    void SetLayout(ChannelLayout const& inLayout);
    void SetName(moxcore::ImmutableString const& inName);
    void SetType(Type inType);
    void swap(AudioBusDescription& ioOther) noexcept;

private:
    moxcore::ImmutableString mName;
    ChannelLayout mLayout;
    Type mType;
};

using AudioBusDescriptionList = std::vector<AudioBusDescription>;

// True when the lists have the same length and each pair of buses, in list order, is
// equivalent (IsEquivalent with inStrict). Names and types are not looked at.
MOXMEDIATYPES_API bool AreAudioBusDescriptionsEquivalent(AudioBusDescriptionList const& inFirst,
                                                         AudioBusDescriptionList const& inSecond, bool inStrict);

// Names for callers' buses. They exist from the library's load until it is unloaded.
MOXMEDIATYPES_API extern moxcore::ImmutableString const kInput_Name;             // "Input"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kAux_Name;               // "Aux"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMulti_Mono_In_Name;     // "Multi-Mono In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMultichannel_In_Name;   // "Multichannel In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kSurround_5_1_In_Name;   // "Surround 5.1 In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kStereo_In_Name;         // "Stereo In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMono_In_Name;           // "Mono In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kSide_Chain_In_Name;     // "Side-Chain In"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kOutput_Name;            // "Output"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMulti_Mono_Out_Name;    // "Multi-Mono Out"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMultichannel_Out_Name;  // "Multichannel Out"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kSurround_5_1_Out_Name;  // "Surround 5.1 Out"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kStereo_Out_Name;        // "Stereo Out"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kMono_Out_Name;          // "Mono Out"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kSide_Chain_Name;        // "Side-Chain"
MOXMEDIATYPES_API extern moxcore::ImmutableString const kStereo_Side_Chain_Name; // "Stereo Side-Chain"

} // namespace moxmediatypes
