#pragma once
// Speaker labels of audio channels, the description of one channel, channel layouts, and
// the label-level queries: the supported labels, the partner speaker of a label on each
// axis, and stereo pairs.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Memory.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace moxmediatypes {

// The speaker of an audio channel. The enumeration is 32 bits wide and may hold any
// 32-bit value: values without an enumerator (1 to 99, 120 to 126, 144 and up) come from
// callers and files, and every function treats them as labels without partner or place.
enum AudioChannelLabel : std::uint32_t {
    kAudioChannelLabel_Discrete = 0, // a numbered channel without a speaker position
    kAudioChannelLabel_FrontLeft = 100,
    kAudioChannelLabel_FrontRight = 101,
    kAudioChannelLabel_FrontCenter = 102,
    kAudioChannelLabel_LowFrequency = 103,
    kAudioChannelLabel_BackLeft = 104,  // left surround
    kAudioChannelLabel_BackRight = 105, // right surround
    kAudioChannelLabel_BackCenter = 106,
    kAudioChannelLabel_FrontLeftOfCenter = 107,
    kAudioChannelLabel_FrontRightOfCenter = 108,
    kAudioChannelLabel_SideLeft = 109,  // left surround direct
    kAudioChannelLabel_SideRight = 110, // right surround direct
    kAudioChannelLabel_TopCenter = 111,
    kAudioChannelLabel_TopFrontLeft = 112, // vertical height left
    kAudioChannelLabel_TopFrontRight = 113,
    kAudioChannelLabel_TopFrontCenter = 114,
    kAudioChannelLabel_TopBackLeft = 115,
    kAudioChannelLabel_TopBackRight = 116,
    kAudioChannelLabel_TopBackCenter = 117,
    kAudioChannelLabel_FrontLeftWide = 118,
    kAudioChannelLabel_FrontRightWide = 119,
    kAudioChannelLabel_LeftHeight = 127,  // top side left
    kAudioChannelLabel_RightHeight = 128, // top side right
    kAudioChannelLabel_RearSurroundLeft = 129,
    kAudioChannelLabel_RearSurroundRight = 130,
    kAudioChannelLabel_LFE2 = 131,
    kAudioChannelLabel_LeftTotal = 132,  // left total of matrix-encoded stereo
    kAudioChannelLabel_RightTotal = 133, // right total of matrix-encoded stereo
    kAudioChannelLabel_AmbisonicsW = 134,
    kAudioChannelLabel_AmbisonicsX = 135,
    kAudioChannelLabel_AmbisonicsY = 136,
    kAudioChannelLabel_AmbisonicsZ = 137,
    kAudioChannelLabel_BottomFrontLeft = 138,
    kAudioChannelLabel_BottomFrontCenter = 139,
    kAudioChannelLabel_BottomFrontRight = 140,
    kAudioChannelLabel_ProximityLeft = 141,
    kAudioChannelLabel_ProximityRight = 142,
    kAudioChannelLabel_AmbisonicsHOA = 143, // higher-order ambisonics
};

// One channel: its speaker label. A description made without a label is Discrete.
// Descriptions compare by label value as unsigned 32-bit numbers.
struct AudioChannelDescription {
    AudioChannelLabel mChannelLabel = kAudioChannelLabel_Discrete;
};

constexpr bool operator==(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return static_cast<std::uint32_t>(inLeft.mChannelLabel) == static_cast<std::uint32_t>(inRight.mChannelLabel);
}
constexpr bool operator!=(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return !(inLeft == inRight);
}
constexpr bool operator<(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return static_cast<std::uint32_t>(inLeft.mChannelLabel) < static_cast<std::uint32_t>(inRight.mChannelLabel);
}
constexpr bool operator>(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return inRight < inLeft;
}
constexpr bool operator<=(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return !(inRight < inLeft);
}
constexpr bool operator>=(AudioChannelDescription const& inLeft, AudioChannelDescription const& inRight) noexcept {
    return !(inLeft < inRight);
}

// A channel layout: element i describes channel i. It may be empty, hold any number of
// Discrete channels and repeat a label.
using ChannelLayout = std::vector<AudioChannelDescription, moxcore::STLAllocator<AudioChannelDescription>>;

// Several layouts that together make up one channel configuration (one per stream).
using ChannelLayoutList = std::vector<ChannelLayout, moxcore::STLAllocator<ChannelLayout>>;

// A set of descriptions ordered by label value.
using AudioChannelDescriptionSet = std::set<AudioChannelDescription, std::less<AudioChannelDescription>,
                                            moxcore::STLAllocator<AudioChannelDescription>>;

// The 38 labels of the enumeration (Discrete included), in label order. The set is built
// once and never changes.
MOXMEDIATYPES_API AudioChannelDescriptionSet const& GetSupportedAudioChannelDescriptions();

// The partner of a label on one axis, or Discrete when it has none there (any value
// without an enumerator included). Each map is symmetric.
// Left and right; LowFrequency and LFE2 count as a left/right pair.
MOXMEDIATYPES_API AudioChannelLabel LeftRightPair(AudioChannelLabel inLabel) noexcept;
// Front and back.
MOXMEDIATYPES_API AudioChannelLabel FrontBackPair(AudioChannelLabel inLabel) noexcept;
// The height speaker above an ear-level speaker, and back.
MOXMEDIATYPES_API AudioChannelLabel TopMiddlePair(AudioChannelLabel inLabel) noexcept;
// The front height speaker and the bottom front speaker below it.
MOXMEDIATYPES_API AudioChannelLabel TopBottomPair(AudioChannelLabel inLabel) noexcept;
// The bottom front speaker below an ear-level front speaker, and back.
MOXMEDIATYPES_API AudioChannelLabel BottomMiddlePair(AudioChannelLabel inLabel) noexcept;

// True when neither label is Discrete and they are left/right partners (in either order).
MOXMEDIATYPES_API bool IsStereoPair(AudioChannelLabel inFirst, AudioChannelLabel inSecond) noexcept;

} // namespace moxmediatypes
