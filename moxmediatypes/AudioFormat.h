#pragma once
// AudioFormat: the sample rate, sample type and channel layout of an audio stream, with
// an exact and a coarse ordering of formats and the canonical channel order.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/AudioChannelLabel.h"
#include "moxmediatypes/Export.h"

#include <cstdint>

namespace moxmediatypes {

// The sample rate that stands for no rate. Published for callers; nothing in the library
// produces it or tests for it.
MOXMEDIATYPES_API extern int const kAudioSampleRate_Invalid;

// The data type of one sample. Any other value may be stored; it fails only where the
// bytes per sample are needed.
enum AudioSampleType : std::int32_t {
    kAudioSampleType_UInt8 = 10,   // 8-bit unsigned integer, 1 byte
    kAudioSampleType_Int16 = 20,   // 16-bit signed integer, little endian, 2 bytes
    kAudioSampleType_Int24 = 30,   // 24-bit signed integer, little endian, packed, 3 bytes
    kAudioSampleType_Float32 = 40, // 32-bit floating point from -1.0 to 1.0, 4 bytes
};

class MOXMEDIATYPES_API AudioFormat {
public:
    // Rate 0, type 0 (no type) and no channels.
    AudioFormat();
    AudioFormat(AudioFormat const& inOther);
    AudioFormat& operator=(AudioFormat const& inOther);
    virtual ~AudioFormat();

    // Same rate, same type and the same labels in the same order.
    bool operator==(AudioFormat const& inOther) const;
    bool operator!=(AudioFormat const& inOther) const;
    void swap(AudioFormat& ioOther) noexcept;

    // inNumChannels channels of 32-bit float at inSampleRate: FrontLeft, FrontRight, ...
    // for 2 and 6 channels, Discrete channels for any other count.
    static AudioFormat CreateDefaultAudioFormat(std::uint64_t inNumChannels, int inSampleRate);
    // The layout at inSampleRate, in 32-bit float.
    static AudioFormat CreateAudioFormat(ChannelLayout const& inLayout, int inSampleRate);

    std::uint64_t GetChannelCount() const;
    // The channel at inIndex; a Discrete channel past the end of the layout.
    AudioChannelDescription GetChannelDescription(std::uint64_t inIndex) const;
    // The index of the first channel with the label; the channel count when none has it.
    std::uint64_t GetChannelIndex(AudioChannelDescription const& inChannel) const;
    ChannelLayout const& GetChannelLayout() const;
    void GetChannelLayout(ChannelLayout& outLayout) const;
    // The bytes of one sample of every channel. 0, after a report, for a sample type
    // without a size, or when the channel count or the size does not fit int.
    int GetSampleAlignment() const;
    int GetSampleRate() const;
    AudioSampleType GetSampleType() const;

    void SetChannelLayout(ChannelLayout const& inLayout);
    void SetSampleRate(int inSampleRate);
    void SetSampleType(AudioSampleType inSampleType);

private:
    std::int32_t mSampleRate;
    AudioSampleType mSampleType;
    ChannelLayout mChannelLayout;
};

// Sorts the channels of the format by label value; rate and type stay.
MOXMEDIATYPES_API void NormalizeChannelOrder(AudioFormat& ioFormat);

// Orders formats by rate, then by layout (label by label, a prefix first), then by type:
// two formats are equivalent exactly when they are equal.
struct MOXMEDIATYPES_API AudioFormatExactCompare {
    bool operator()(AudioFormat const& inLeft, AudioFormat const& inRight) const;
};

// Orders formats by rate, then by channel count, then by type; labels are not looked at.
struct MOXMEDIATYPES_API AudioFormatSimpleCompare {
    bool operator()(AudioFormat const& inLeft, AudioFormat const& inRight) const;
};

} // namespace moxmediatypes
