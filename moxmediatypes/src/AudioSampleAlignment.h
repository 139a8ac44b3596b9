#pragma once
// The size of one sample frame of an audio format, from its channel count and sample
// type. Internal to the library (tests reach it to try counts that no real layout holds).

#include "moxmediatypes/AudioFormat.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Numbers.h"

#include <cstdint>
#include <limits>

namespace moxmediatypes {
namespace {

// The bytes of one sample; 0, after a report, for a type without a size.
inline int GetBytesPerSampleFromSampleType(AudioSampleType inSampleType) {
    switch (inSampleType) {
    case kAudioSampleType_UInt8:
        return 1;
    case kAudioSampleType_Int16:
        return 2;
    case kAudioSampleType_Int24:
        return 3;
    case kAudioSampleType_Float32:
        return 4;
    }
    MOX_REPORT("moxmediatypes/src/AudioFormat", __PRETTY_FUNCTION__, "false",
               "Unknown sample type.  This is probably not an error you should ignore.");
    return 0;
}

// inChannelCount channels of inSampleType times the bytes per sample, computed in 64 bits.
// A count or a product beyond the range of int is reported and gives 0.
inline int ComputeSampleAlignment(std::uint64_t inChannelCount, AudioSampleType inSampleType) {
    constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    bool const countFits = inChannelCount <= kLargest;
    if (!countFits) moxcore::NumericCast(inChannelCount); // the conversion's own report
    int const bytesPerSample = GetBytesPerSampleFromSampleType(inSampleType);
    if (!countFits) return 0;
    // At most 2^31 - 1 channels of at most 4 bytes: no overflow in 64 bits.
    std::uint64_t const alignment = inChannelCount * static_cast<std::uint64_t>(bytesPerSample);
    if (alignment > kLargest) {
        MOX_REPORT("moxmediatypes/src/AudioFormat", "moxmediatypes::AudioFormat::GetSampleAlignment",
                   "alignment <= std::numeric_limits<int>::max()",
                   "Sample frame of " << inChannelCount << " channels does not fit int");
        return 0;
    }
    return static_cast<int>(alignment);
}

} // namespace
} // namespace moxmediatypes
