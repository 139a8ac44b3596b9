/*
 * Builds and prints 128-bit identifiers and computes a 128-bit hash that is returned as one. A
 * state from CreateHashState takes data through any number of UpdateHashState calls, which mix
 * full 16-byte blocks at once and hold the remainder in the tail. GetHashResult finishes on local
 * copies, so the same state can be read and then fed further. How the data is split between calls
 * does not change the result.
 */
#include "moxcore/Guid.h"

#include <algorithm>
#include <cstring>

namespace moxcore {

namespace {

// Shifts make the byte order independent of the host: 0x0102 is stored as 02 01 followed by six
// zero bytes.
void StoreLittleEndian(std::uint64_t inValue, std::uint8_t* outBytes) noexcept {
    for (int i = 0; i < 8; ++i) {
        outBytes[i] = static_cast<std::uint8_t>(inValue >> (8 * i));
    }
}

std::uint64_t LoadLittleEndian(std::uint8_t const* inBytes) noexcept {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | inBytes[i];
    }
    return value;
}

// MurmurHash3_x64_128, taken apart so that blocks can be fed as they arrive.
constexpr std::uint64_t kC1 = 0x87c37b91114253d5ull;
constexpr std::uint64_t kC2 = 0x4cf5ad432745937full;

constexpr std::uint64_t RotateLeft(std::uint64_t inValue, int inBits) noexcept {
    // inBits must lie in 1..63, since a shift by 64 is undefined.
    return (inValue << inBits) | (inValue >> (64 - inBits));
}

constexpr std::uint64_t MixK1(std::uint64_t k1) noexcept {
    k1 *= kC1;
    k1 = RotateLeft(k1, 31);
    k1 *= kC2;
    return k1;
}

constexpr std::uint64_t MixK2(std::uint64_t k2) noexcept {
    k2 *= kC2;
    k2 = RotateLeft(k2, 33);
    k2 *= kC1;
    return k2;
}

// The shifts carry high bits down and the multiplications carry low bits up, so a change in one
// input bit can reach the whole word. Each step is reversible, so different inputs stay different.
constexpr std::uint64_t FinalMix(std::uint64_t k) noexcept {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    k ^= k >> 33;
    return k;
}

// One 16-byte block into h1 and h2.
void MixBlock(std::uint64_t& ioH1, std::uint64_t& ioH2, std::uint8_t const* inBlock) noexcept {
    std::uint64_t const k1 = LoadLittleEndian(inBlock);
    std::uint64_t const k2 = LoadLittleEndian(inBlock + 8);

    ioH1 ^= MixK1(k1);
    ioH1 = RotateLeft(ioH1, 27);
    // The order matters: h1 takes in the old h2, while h2 below takes in the h1 just computed.
    ioH1 += ioH2;
    ioH1 = ioH1 * 5 + 0x52dce729;

    ioH2 ^= MixK2(k2);
    ioH2 = RotateLeft(ioH2, 31);
    ioH2 += ioH1;
    ioH2 = ioH2 * 5 + 0x38495ab5;
}

} // namespace

Guid Guid::FromHalves(std::uint64_t inLow, std::uint64_t inHigh) noexcept {
    std::array<std::uint8_t, 16> bytes{};
    StoreLittleEndian(inLow, bytes.data());
    StoreLittleEndian(inHigh, bytes.data() + 8);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    // The bytes in their stored order, grouped 4-2-2-2-6.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < mBytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10; 32 digits and 4 dashes fill the 36 characters
        // reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kDigits[mBytes[i] >> 4]);
        text.push_back(kDigits[mBytes[i] & 0x0F]);
    }
    return text;
}

std::array<std::uint8_t, 16> GuidToBytes(Guid const& inGuid) noexcept { return inGuid.Bytes(); }

Murmur3MixerState CreateHashState(std::uint32_t inSeed) noexcept {
    Murmur3MixerState state;
    state.h1 = inSeed;
    state.h2 = inSeed;
    return state;
}

void UpdateHashState(Murmur3MixerState& ioState, void const* inData, std::size_t inLength) noexcept {
    if (inData == nullptr || inLength == 0) return;
    auto const* data = static_cast<std::uint8_t const*>(inData);
    // Added before inLength is reduced below, because the final step needs the full byte count.
    ioState.totalLength += inLength;
    if (ioState.tailLength >= sizeof(ioState.tail)) ioState.tailLength = 0; // not a state this code makes

    // Complete a block begun by earlier pieces.
    if (ioState.tailLength != 0) {
        // With 10 bytes held and 20 arriving, 6 complete the block and the other 14 become the new
        // tail.
        std::size_t const take = std::min(inLength, sizeof(ioState.tail) - ioState.tailLength);
        std::memcpy(ioState.tail + ioState.tailLength, data, take);
        ioState.tailLength += take;
        data += take;
        inLength -= take;
        if (ioState.tailLength < sizeof(ioState.tail)) return;
        MixBlock(ioState.h1, ioState.h2, ioState.tail);
        ioState.tailLength = 0;
    }
    for (; inLength >= 16; data += 16, inLength -= 16) {
        MixBlock(ioState.h1, ioState.h2, data);
    }
    if (inLength != 0) {
        // The tail is empty at this point and fewer than 16 bytes remain, so they fit from its
        // start.
        std::memcpy(ioState.tail, data, inLength);
        ioState.tailLength = inLength;
    }
}

Guid GetHashResult(Murmur3MixerState const& inState) noexcept {
    std::uint64_t h1 = inState.h1;
    std::uint64_t h2 = inState.h2;

    // The last 1 to 15 bytes: bytes 0..7 make k1, bytes 8..14 make k2.
    std::size_t const tailLength = inState.tailLength < 16 ? inState.tailLength : 0;
    std::uint8_t const* tail = inState.tail;
    std::uint64_t k1 = 0;
    std::uint64_t k2 = 0;
    for (std::size_t i = tailLength; i > 8; --i) {
        // For a tail of 11 bytes, bytes 10, 9 and 8 are shifted by 16, 8 and 0 bits, a
        // little-endian load of a partial word.
        k2 ^= std::uint64_t{tail[i - 1]} << (8 * (i - 9));
    }
    if (tailLength > 8) h2 ^= MixK2(k2);
    for (std::size_t i = tailLength < 8 ? tailLength : 8; i > 0; --i) {
        k1 ^= std::uint64_t{tail[i - 1]} << (8 * (i - 1));
    }
    if (tailLength > 0) h1 ^= MixK1(k1);

    // A tail of zero bytes mixes in as zero, so it is the length that tells a single zero byte
    // from empty input.
    h1 ^= inState.totalLength;
    h2 ^= inState.totalLength;
    // The cross additions before and after the final mixing make both halves depend on each other.
    h1 += h2;
    h2 += h1;
    h1 = FinalMix(h1);
    h2 = FinalMix(h2);
    h1 += h2;
    h2 += h1;
    return Guid::FromHalves(h1, h2);
}

} // namespace moxcore
