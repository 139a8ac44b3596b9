#pragma once
// Colour profiles and colour-space metadata.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Guid.h"
#include "moxcore/Memory.h"
#include "moxcore/Strings.h"

#include <boost/operators.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace moxmediatypes {

namespace details {

// A value that an object keeps of itself (its GUID, its serialized text) and fills from
// const operations. The first thread to publish a value stores it; later publishers keep
// the stored one, and readers see either nothing or the complete value, so several
// threads may fill and read the cache of one object at the same time. A copy carries the
// source's value; nothing clears it but assignment and Reset.
template <typename T>
class CachedValue {
public:
    CachedValue() = default;
    CachedValue(CachedValue const& inOther) {
        if (T const* value = inOther.Find()) {
            mValue = *value;
            mState.store(kReady, std::memory_order_relaxed);
        }
    }
    CachedValue& operator=(CachedValue const& inOther) {
        if (this != &inOther) {
            if (T const* value = inOther.Find()) {
                T copy = *value;
                mValue = std::move(copy);
                mState.store(kReady, std::memory_order_release);
            } else {
                Reset();
            }
        }
        return *this;
    }

    bool HasValue() const noexcept { return mState.load(std::memory_order_acquire) == kReady; }
    // The stored value, or null while there is none. The value never changes while it is
    // stored, so the pointer stays good until the object is assigned, reset or destroyed.
    T const* Find() const noexcept { return HasValue() ? &mValue : nullptr; }
    // The stored value, or a default T.
    T Value() const { return HasValue() ? mValue : T(); }

    // Stores inValue unless a value is stored (or being stored by another thread); true
    // when this call stored it. An exception while storing leaves the cache empty.
    bool Publish(T inValue) const {
        std::uint8_t expected = kEmpty;
        if (!mState.compare_exchange_strong(expected, kFilling, std::memory_order_acquire, std::memory_order_relaxed)) {
            return false;
        }
        try {
            mValue = std::move(inValue);
        } catch (...) {
            mState.store(kEmpty, std::memory_order_release);
            throw;
        }
        mState.store(kReady, std::memory_order_release);
        return true;
    }

    // Writers that own the object.
    void Set(T inValue) {
        mValue = std::move(inValue);
        mState.store(kReady, std::memory_order_release);
    }
    void Reset() {
        mState.store(kEmpty, std::memory_order_release);
        mValue = T();
    }

private:
    static constexpr std::uint8_t kEmpty = 0;
    static constexpr std::uint8_t kFilling = 1;
    static constexpr std::uint8_t kReady = 2;
    mutable std::atomic<std::uint8_t> mState{kEmpty};
    mutable T mValue{};
};

} // namespace details

// Whether the data-range information of a colour space is valid; 0 by default, other
// values are carried as they are.
enum DataRangeInfoValid : std::int32_t { kDataRangeInfoValid_Default = 0 };

namespace color {
// Peak luminance of a colour space; -1 stands for unset.
enum PeakLuminance : std::int32_t { kPeakLuminance_Unset = -1 };
} // namespace color

// A colour profile: a name and the profile's bytes. Copies share one read-only buffer;
// a profile that needs other bytes gets a new buffer.
struct MOXMEDIATYPES_API ColorProfile : boost::totally_ordered<ColorProfile> {
    ColorProfile() = default;
    ColorProfile(ColorProfile const&) = default;
    ColorProfile& operator=(ColorProfile const&) = default;
    // Moving takes the name and the buffer; the source is left empty, without a GUID.
    ColorProfile(ColorProfile&& ioOther) noexcept;
    ColorProfile& operator=(ColorProfile&& ioOther) noexcept;

    // Empty: no buffer and no name. A zero-byte buffer or a name alone is not empty.
    bool empty() const noexcept { return !profileDataBuffer && colorProfileName.empty(); }

    // The content GUID, kept in cachedGuid once computed; null for an empty profile.
    moxcore::Guid ToGuid() const;

    // Content comparison: the name, then whether there is a buffer, then the bytes.
    bool operator==(ColorProfile const& inOther) const noexcept;
    bool operator<(ColorProfile const& inOther) const noexcept;

    moxcore::UTF8String colorProfileName;
    std::shared_ptr<moxcore::RecycledMemory> profileDataBuffer;
    details::CachedValue<moxcore::Guid> cachedGuid;
};

// Metadata of a colour space.
struct MOXMEDIATYPES_API ColorSpaceMetaData : boost::totally_ordered<ColorSpaceMetaData> {
    ColorSpaceMetaData() = default;

    color::PeakLuminance GetPeakLuminance() const noexcept { return peakLuminance; }
    void SetPeakLuminance(color::PeakLuminance inValue) noexcept { peakLuminance = inValue; }
    DataRangeInfoValid GetDataRangeInfoValid() const noexcept { return dataRangeInfoValid; }
    void SetDataRangeInfoValid(DataRangeInfoValid const& inValue) noexcept { dataRangeInfoValid = inValue; }

    // The content GUID; null when the peak luminance is unset and the data range is 0.
    moxcore::Guid ToGuid() const;

    bool operator==(ColorSpaceMetaData const& inOther) const noexcept {
        return metadataVersion == inOther.metadataVersion && peakLuminance == inOther.peakLuminance &&
               dataRangeInfoValid == inOther.dataRangeInfoValid;
    }
    bool operator<(ColorSpaceMetaData const& inOther) const noexcept {
        if (metadataVersion != inOther.metadataVersion) return metadataVersion < inOther.metadataVersion;
        if (peakLuminance != inOther.peakLuminance) return peakLuminance < inOther.peakLuminance;
        return dataRangeInfoValid < inOther.dataRangeInfoValid;
    }

    std::int32_t metadataVersion = 2;
    color::PeakLuminance peakLuminance = color::kPeakLuminance_Unset;
    DataRangeInfoValid dataRangeInfoValid = kDataRangeInfoValid_Default;
};

} // namespace moxmediatypes
