/*
 * Holds an audio format as a sample rate, a sample type and a channel layout, and derives the
 * channel count and the frame size from them on request. The factories start from the empty
 * default format and fill it in as Float32. Assignment and the layout setter copy the new layout
 * before swapping it in, so a failed copy changes nothing. Two orderings serve sorted containers:
 * one looks at the exact layout, the other only at the number of channels.
 */
#include "moxmediatypes/AudioFormat.h"

#include "moxmediatypes/AudioChannelLabel.h"

#include "AudioSampleAlignment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace moxmediatypes {

// A const at namespace scope has internal linkage by default; extern makes this definition visible
// to other source files.
extern int const kAudioSampleRate_Invalid = -1;

// The default rate is 0, not kAudioSampleRate_Invalid, and the layout is empty, so the channel
// count is 0 too.
AudioFormat::AudioFormat() : mSampleRate(0), mSampleType(static_cast<AudioSampleType>(0)) {}

AudioFormat::AudioFormat(AudioFormat const& inOther) = default;

AudioFormat& AudioFormat::operator=(AudioFormat const& inOther) {
    if (this != &inOther) {
        ChannelLayout layout(inOther.mChannelLayout); // a failed copy leaves this format as it was
        mSampleRate = inOther.mSampleRate;
        mSampleType = inOther.mSampleType;
        mChannelLayout.swap(layout);
    }
    return *this;
}

AudioFormat::~AudioFormat() = default;

bool AudioFormat::operator==(AudioFormat const& inOther) const {
    return mSampleRate == inOther.mSampleRate && mSampleType == inOther.mSampleType &&
           mChannelLayout == inOther.mChannelLayout;
}

bool AudioFormat::operator!=(AudioFormat const& inOther) const { return !(*this == inOther); }

void AudioFormat::swap(AudioFormat& ioOther) noexcept {
    std::swap(mSampleRate, ioOther.mSampleRate);
    std::swap(mSampleType, ioOther.mSampleType);
    mChannelLayout.swap(ioOther.mChannelLayout);
}

// Only 2 and 6 channels get speaker labels, numbered upwards from FrontLeft: stereo takes that
// value and the next one. The rate is stored unchecked.
AudioFormat AudioFormat::CreateDefaultAudioFormat(std::uint64_t inNumChannels, int inSampleRate) {
    AudioFormat format;
    format.mSampleRate = inSampleRate;
    format.mSampleType = kAudioSampleType_Float32;
    // Discrete channels, or for stereo and 5.1 the labels from FrontLeft on.
    ChannelLayout layout(inNumChannels);
    if (inNumChannels == 2 || inNumChannels == 6) {
        for (std::size_t i = 0; i < layout.size(); ++i) {
            layout[i].mChannelLabel =
                static_cast<AudioChannelLabel>(static_cast<std::uint32_t>(kAudioChannelLabel_FrontLeft) + i);
        }
    }
    format.mChannelLayout.swap(layout);
    return format;
}

AudioFormat AudioFormat::CreateAudioFormat(ChannelLayout const& inLayout, int inSampleRate) {
    AudioFormat format;
    format.mSampleRate = inSampleRate;
    format.mSampleType = kAudioSampleType_Float32;
    format.mChannelLayout = inLayout;
    return format;
}

std::uint64_t AudioFormat::GetChannelCount() const { return mChannelLayout.size(); }

// An index past the end gives a Discrete description, the same as a real discrete channel would,
// so check against GetChannelCount to tell them apart.
AudioChannelDescription AudioFormat::GetChannelDescription(std::uint64_t inIndex) const {
    if (inIndex >= mChannelLayout.size()) return AudioChannelDescription{kAudioChannelLabel_Discrete};
    return mChannelLayout[static_cast<std::size_t>(inIndex)];
}

// Returns the first match, or the channel count when the channel is absent; compare with
// GetChannelCount before using the result as an index.
std::uint64_t AudioFormat::GetChannelIndex(AudioChannelDescription const& inChannel) const {
    auto const found = std::find(mChannelLayout.begin(), mChannelLayout.end(), inChannel);
    return static_cast<std::uint64_t>(found - mChannelLayout.begin());
}

// The reference is to the format's own member: it shows later layout changes and must not outlive
// the format.
ChannelLayout const& AudioFormat::GetChannelLayout() const { return mChannelLayout; }

void AudioFormat::GetChannelLayout(ChannelLayout& outLayout) const {
    if (&outLayout == &mChannelLayout) return;
    outLayout = mChannelLayout;
}

// Bytes of one sample frame: 2 channels of Float32 give 2 * 4 = 8, and 6 of Int24 give 18. An
// empty layout gives 0, as does a size that does not fit int.
int AudioFormat::GetSampleAlignment() const { return ComputeSampleAlignment(GetChannelCount(), mSampleType); }

int AudioFormat::GetSampleRate() const { return mSampleRate; }

AudioSampleType AudioFormat::GetSampleType() const { return mSampleType; }

void AudioFormat::SetChannelLayout(ChannelLayout const& inLayout) {
    // The argument may be the reference GetChannelLayout returned for this same format; there is
    // nothing to copy then.
    if (&inLayout == &mChannelLayout) return;
    ChannelLayout layout(inLayout);
    mChannelLayout.swap(layout);
}

void AudioFormat::SetSampleRate(int inSampleRate) { mSampleRate = inSampleRate; }

void AudioFormat::SetSampleType(AudioSampleType inSampleType) { mSampleType = inSampleType; }

// Formats that differ only in the order of their channels compare equal after both have been
// normalized.
void NormalizeChannelOrder(AudioFormat& ioFormat) {
    // Sorted in a copy, which then replaces the layout: the format's own layout is only
    // reachable read-only.
    ChannelLayout layout(ioFormat.GetChannelLayout());
    std::sort(layout.begin(), layout.end());
    ioFormat.SetChannelLayout(layout);
}

// Orders by rate, then layout, then sample type. The type decides only between identical layouts,
// so the result agrees with operator==: formats are equivalent here when they are equal.
bool AudioFormatExactCompare::operator()(AudioFormat const& inLeft, AudioFormat const& inRight) const {
    if (inLeft.GetSampleRate() != inRight.GetSampleRate()) return inLeft.GetSampleRate() < inRight.GetSampleRate();
    ChannelLayout const& left = inLeft.GetChannelLayout();
    ChannelLayout const& right = inRight.GetChannelLayout();
    if (left == right) {
        return static_cast<std::int32_t>(inLeft.GetSampleType()) < static_cast<std::int32_t>(inRight.GetSampleType());
    }
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

// Orders by rate, channel count and sample type, ignoring labels. Two 48000 Hz Float32 formats
// with two channels each are equivalent whatever their labels, so a std::set using this keeps just
// one of them.
bool AudioFormatSimpleCompare::operator()(AudioFormat const& inLeft, AudioFormat const& inRight) const {
    if (inLeft.GetSampleRate() != inRight.GetSampleRate()) return inLeft.GetSampleRate() < inRight.GetSampleRate();
    if (inLeft.GetChannelCount() != inRight.GetChannelCount())
        return inLeft.GetChannelCount() < inRight.GetChannelCount();
    return static_cast<std::int32_t>(inLeft.GetSampleType()) < static_cast<std::int32_t>(inRight.GetSampleType());
}

} // namespace moxmediatypes
