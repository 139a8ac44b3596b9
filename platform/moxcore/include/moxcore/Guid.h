#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace moxcore {

// A 16-byte identifier; null (all zero) by default.
class MOXCORE_API Guid {
public:
    constexpr Guid() noexcept = default;
    explicit constexpr Guid(std::array<std::uint8_t, 16> const& inBytes) noexcept : mBytes(inBytes) {}
    static Guid FromHalves(std::uint64_t inLow, std::uint64_t inHigh) noexcept;

    constexpr bool IsNull() const noexcept {
        for (auto b : mBytes) {
            if (b != 0) return false;
        }
        return true;
    }
    constexpr std::array<std::uint8_t, 16> const& Bytes() const noexcept { return mBytes; }
    std::string ToString() const; // 8-4-4-4-12 lower-case hexadecimal

    // std::array's comparisons are not constexpr before C++20, so the bytes are compared here.
    constexpr bool operator==(Guid const& inOther) const noexcept {
        for (std::size_t i = 0; i < mBytes.size(); ++i) {
            if (mBytes[i] != inOther.mBytes[i]) return false;
        }
        return true;
    }
    constexpr bool operator!=(Guid const& inOther) const noexcept { return !(*this == inOther); }
    // Orders by the bytes in their stored order, the first byte most significant.
    constexpr bool operator<(Guid const& inOther) const noexcept {
        for (std::size_t i = 0; i < mBytes.size(); ++i) {
            if (mBytes[i] != inOther.mBytes[i]) return mBytes[i] < inOther.mBytes[i];
        }
        return false;
    }

private:
    std::array<std::uint8_t, 16> mBytes{};
};

MOXCORE_API std::array<std::uint8_t, 16> GuidToBytes(Guid const& inGuid) noexcept;

// Streaming MurmurHash3_x64_128: the pieces handed to UpdateHashState, in order, hash as
// if they were one buffer; GetHashResult does not change the state.
struct Murmur3MixerState {
    std::uint64_t h1 = 0;
    std::uint64_t h2 = 0;
    std::uint8_t tail[16] = {};
    std::size_t tailLength = 0;
    std::uint64_t totalLength = 0;
};

MOXCORE_API Murmur3MixerState CreateHashState(std::uint32_t inSeed = 0) noexcept;
MOXCORE_API void UpdateHashState(Murmur3MixerState& ioState, void const* inData, std::size_t inLength) noexcept;
template <typename T>
void UpdateHashState(Murmur3MixerState& ioState, T const& inValue) noexcept {
    static_assert(std::is_trivially_copyable_v<T>, "hash the bytes of plain values only");
    UpdateHashState(ioState, &inValue, sizeof(T));
}
// The 128-bit result: h1 in the first eight bytes, h2 in the last eight, little-endian.
MOXCORE_API Guid GetHashResult(Murmur3MixerState const& inState) noexcept;

} // namespace moxcore

template <>
struct std::hash<moxcore::Guid> {
    std::size_t operator()(moxcore::Guid const& inGuid) const noexcept {
        std::uint64_t h = 1469598103934665603ull;
        for (auto b : inGuid.Bytes()) {
            h = (h ^ b) * 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }
};
