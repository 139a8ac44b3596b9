/*
 * Lets channel-layout tests write a layout as a short list of labels and see readable values when
 * a comparison fails. The short names are constants for library labels, and Layout turns a list of
 * them into the library's own type.
 */
#pragma once
// Shorthands shared by the channel-layout suites.
#include "moxmediatypes/AudioChannelLabel.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace moxmediatypes {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// AudioChannelDescription. Printing the number also works for values that are no enumerator.
inline void PrintTo(AudioChannelDescription const& inChannel, std::ostream* outStream) {
    *outStream << "label " << static_cast<std::uint32_t>(inChannel.mChannelLabel);
}
} // namespace moxmediatypes

namespace moxtest::audio {

using namespace moxmediatypes;

constexpr AudioChannelLabel D = kAudioChannelLabel_Discrete;
constexpr AudioChannelLabel FL = kAudioChannelLabel_FrontLeft;
constexpr AudioChannelLabel FR = kAudioChannelLabel_FrontRight;
constexpr AudioChannelLabel FC = kAudioChannelLabel_FrontCenter;
constexpr AudioChannelLabel LFE = kAudioChannelLabel_LowFrequency;
constexpr AudioChannelLabel LFE2 = kAudioChannelLabel_LFE2;
constexpr AudioChannelLabel BL = kAudioChannelLabel_BackLeft;
constexpr AudioChannelLabel BR = kAudioChannelLabel_BackRight;
constexpr AudioChannelLabel SL = kAudioChannelLabel_SideLeft;
constexpr AudioChannelLabel SR = kAudioChannelLabel_SideRight;

// Any 32-bit value as a label, enumerator or not.
inline AudioChannelLabel Label(std::uint32_t inValue) { return static_cast<AudioChannelLabel>(inValue); }

// Order and duplicates are kept: {FL, FR, FL} gives three channels. An empty list gives a
// default-constructed layout.
inline ChannelLayout Layout(std::vector<AudioChannelLabel> const& inLabels) {
    ChannelLayout layout;
    for (AudioChannelLabel label : inLabels) layout.push_back(AudioChannelDescription{label});
    return layout;
}

} // namespace moxtest::audio
