#pragma once
// The published 64-bit FNV-1a hash, over the bytes of an integer taken from the least
// significant to the most significant: the hash the script classes give their values.

#include <cstdint>

namespace moxmediatypes::details {

inline constexpr std::uint64_t kFnv1aOffsetBasis = 0xcbf29ce484222325ull;
inline constexpr std::uint64_t kFnv1aPrime = 0x100000001b3ull;

constexpr std::uint64_t Fnv1a64LittleEndian(std::uint64_t inValue, unsigned int inByteCount) noexcept {
    std::uint64_t hash = kFnv1aOffsetBasis;
    for (unsigned int i = 0; i < inByteCount; ++i) {
        hash ^= (inValue >> (8 * i)) & 0xFF;
        hash *= kFnv1aPrime;
    }
    return hash;
}

} // namespace moxmediatypes::details
