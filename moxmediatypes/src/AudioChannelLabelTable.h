#pragma once
// The table of the labels of the enumeration, with the place of each speaker in the
// speaker grid, and the bounds-checked lookup of a label in it. Internal to the library.

#include "CodeIndex.h"
#include "moxmediatypes/AudioChannelLabel.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// X(name, x, y, z): every label in label order, with its grid point. x is negative to the
// left, y positive above ear level, z positive in front; labels without a place (Discrete,
// the low-frequency channels, ambisonics W and HOA) sit at the listening position.
#define MOX_AUDIO_CHANNEL_LABEL_TABLE(X) \
    X(Discrete, 0, 0, 0)                 \
    X(FrontLeft, -2, 0, 2)               \
    X(FrontRight, 2, 0, 2)               \
    X(FrontCenter, 0, 0, 2)              \
    X(LowFrequency, 0, 0, 0)             \
    X(BackLeft, -2, 0, -2)               \
    X(BackRight, 2, 0, -2)               \
    X(BackCenter, 0, 0, -2)              \
    X(FrontLeftOfCenter, -1, 0, 2)       \
    X(FrontRightOfCenter, 1, 0, 2)       \
    X(SideLeft, -2, 0, 0)                \
    X(SideRight, 2, 0, 0)                \
    X(TopCenter, 0, 2, 0)                \
    X(TopFrontLeft, -2, 2, 2)            \
    X(TopFrontRight, 2, 2, 2)            \
    X(TopFrontCenter, 0, 2, 2)           \
    X(TopBackLeft, -2, 2, -2)            \
    X(TopBackRight, 2, 2, -2)            \
    X(TopBackCenter, 0, 2, -2)           \
    X(FrontLeftWide, -2, 0, 2)           \
    X(FrontRightWide, 2, 0, 2)           \
    X(LeftHeight, -2, 2, 0)              \
    X(RightHeight, 2, 2, 0)              \
    X(RearSurroundLeft, -2, 0, -2)       \
    X(RearSurroundRight, 2, 0, -2)       \
    X(LFE2, 0, 0, 0)                     \
    X(LeftTotal, -2, 0, 0)               \
    X(RightTotal, 2, 0, 0)               \
    X(AmbisonicsW, 0, 0, 0)              \
    X(AmbisonicsX, -2, 0, 0)             \
    X(AmbisonicsY, 0, 2, 0)              \
    X(AmbisonicsZ, 0, 0, 2)              \
    X(BottomFrontLeft, -2, -2, 2)        \
    X(BottomFrontCenter, 0, -2, 2)       \
    X(BottomFrontRight, 2, -2, 2)        \
    X(ProximityLeft, -1, 0, 0)           \
    X(ProximityRight, 1, 0, 0)           \
    X(AmbisonicsHOA, 0, 0, 0)

namespace moxmediatypes {

// A point of the coarse speaker grid around the listener; only -2 to 2 occur.
struct SpeakerPosition {
    std::int8_t x = 0;
    std::int8_t y = 0;
    std::int8_t z = 0;
};

constexpr bool operator==(SpeakerPosition const& inLeft, SpeakerPosition const& inRight) noexcept {
    return inLeft.x == inRight.x && inLeft.y == inRight.y && inLeft.z == inRight.z;
}

namespace details {

struct AudioChannelLabelEntry {
    AudioChannelLabel label;
    SpeakerPosition position;
};

inline constexpr AudioChannelLabelEntry kAudioChannelLabelTable[] = {
#define MOX_AUDIO_CHANNEL_LABEL_ENTRY(NAME_, X_, Y_, Z_) {kAudioChannelLabel_##NAME_, {X_, Y_, Z_}},
    MOX_AUDIO_CHANNEL_LABEL_TABLE(MOX_AUDIO_CHANNEL_LABEL_ENTRY)
#undef MOX_AUDIO_CHANNEL_LABEL_ENTRY
};

inline constexpr std::size_t kAudioChannelLabelCount = std::size(kAudioChannelLabelTable);
static_assert(kAudioChannelLabelCount == 38, "the enumeration has 38 labels");

constexpr bool LabelTableIsOrdered() noexcept {
    for (std::size_t i = 1; i < kAudioChannelLabelCount; ++i) {
        if (!(kAudioChannelLabelTable[i - 1].label < kAudioChannelLabelTable[i].label)) return false;
    }
    return true;
}
static_assert(LabelTableIsOrdered(), "labels are listed once each, in increasing order");

// One past the largest label value: a label value at or above it has no enumerator.
inline constexpr std::uint32_t kAudioChannelLabelLimit =
    static_cast<std::uint32_t>(kAudioChannelLabelTable[kAudioChannelLabelCount - 1].label) + 1;

inline constexpr CodeIndex<kAudioChannelLabelLimit> kLabelEntryIndex(kAudioChannelLabelTable,
                                                                     &AudioChannelLabelEntry::label);

// The position of a label in the table (0 to 37), or kAudioChannelLabelCount for any value
// without an enumerator.
constexpr std::size_t GetAudioChannelLabelEntryIndex(AudioChannelLabel inLabel) noexcept {
    return kLabelEntryIndex.Find(static_cast<std::uint32_t>(inLabel));
}

constexpr bool IsKnownAudioChannelLabel(AudioChannelLabel inLabel) noexcept {
    return GetAudioChannelLabelEntryIndex(inLabel) < kAudioChannelLabelCount;
}

} // namespace details

// The grid point of a label; (0, 0, 0) for any value without an enumerator.
constexpr SpeakerPosition GetChannelLabelPosition(AudioChannelLabel inLabel) noexcept {
    std::size_t const entry = details::GetAudioChannelLabelEntryIndex(inLabel);
    return entry < details::kAudioChannelLabelCount ? details::kAudioChannelLabelTable[entry].position
                                                    : SpeakerPosition{};
}

} // namespace moxmediatypes
