/*
 * Checks a 16-byte identifier type and the streaming 128-bit Murmur3 hash that produces values of
 * it. Hashing goes through a state: create it from a seed, feed it pieces in order, then ask for
 * the result, which leaves the state usable for more input. The helpers below do this in one shot
 * and serve as the reference for the streaming tests.
 */
#include "moxcore/Guid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

using moxcore::CreateHashState;
using moxcore::GetHashResult;
using moxcore::Guid;
using moxcore::Murmur3MixerState;
using moxcore::UpdateHashState;

namespace {

// Hashes one buffer in a single update; the seed defaults to 0, which the published vectors use.
Guid HashOf(void const* inData, std::size_t inLength, std::uint32_t inSeed = 0) {
    Murmur3MixerState state = CreateHashState(inSeed);
    UpdateHashState(state, inData, inLength);
    return GetHashResult(state);
}

// Takes the length from strlen, so the terminating zero is not hashed.
Guid HashOf(char const* inText) { return HashOf(inText, std::strlen(inText)); }

} // namespace

TEST(CoreGuidTest, FromHalvesStoresBothHalvesLittleEndian) {
    Guid const g = Guid::FromHalves(0x0807060504030201ull, 0x100f0e0d0c0b0a09ull);
    for (std::size_t i = 0; i < 16; ++i) {
        // The lowest byte of the first half, 0x01, lands at index 0, and the lowest byte of the
        // second half, 0x09, at index 8.
        EXPECT_EQ(g.Bytes()[i], i + 1) << "byte " << i;
    }
    EXPECT_EQ(moxcore::GuidToBytes(g), g.Bytes());
    EXPECT_FALSE(g.IsNull());
    EXPECT_TRUE(Guid().IsNull());
    EXPECT_TRUE(Guid::FromHalves(0, 0).IsNull());
    EXPECT_EQ(Guid::FromHalves(0, 0), Guid());
}

TEST(CoreGuidTest, ToStringGroupsTheBytesInOrder) {
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    Guid const g = Guid::FromHalves(0x0807060504030201ull, 0x100f0e0d0c0b0a09ull);
    // The text follows storage order, with no byte swapping inside the groups: the first group is
    // 01020304, not 04030201.
    EXPECT_EQ(g.ToString(), "01020304-0506-0708-090a-0b0c0d0e0f10");
    EXPECT_EQ(Guid::FromHalves(~0ull, ~0ull).ToString(), "ffffffff-ffff-ffff-ffff-ffffffffffff");
}

TEST(CoreGuidTest, ComparisonFollowsTheBytes) {
    Guid const a = Guid::FromHalves(1, 0);
    Guid const b = Guid::FromHalves(2, 0);
    Guid const c = Guid::FromHalves(0, 1); // first byte 0: orders before a
    EXPECT_TRUE(a == Guid::FromHalves(1, 0));
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(c < a);
    static_assert(Guid() == Guid());
    static_assert(!(Guid() < Guid()));

    // The fourth element equals a, so three remain; this needs std::hash for the type to agree
    // with its equality.
    std::unordered_set<Guid> set{a, b, c, Guid::FromHalves(1, 0)};
    EXPECT_EQ(set.size(), 3u);
}

TEST(CoreGuidTest, MatchesPublishedMurmur3Vectors) {
    struct Case {
        char const* text;
        std::uint64_t h1;
        std::uint64_t h2;
    };
    // With seed 0, empty input hashes to the null identifier, so a null result does not prove that
    // nothing was hashed.
    Case const cases[] = {
        {"", 0, 0},
        {"hello", 0xcbd8a7b341bd9b02ull, 0x5b1e906a48ae1d19ull},
        {"The quick brown fox jumps over the lazy dog", 0xe34bbc7bbc071b6cull, 0x7a433ca9c49a9347ull},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(HashOf(c.text), Guid::FromHalves(c.h1, c.h2)) << '"' << c.text << '"';
    }
}

TEST(CoreGuidTest, SeedChangesTheHash) {
    EXPECT_FALSE(HashOf("", 0, 1).IsNull());
    EXPECT_NE(HashOf("hello", 5, 1), HashOf("hello", 5, 0));
    // A default-made state is the state of seed 0.
    Murmur3MixerState state;
    UpdateHashState(state, "hello", 5);
    EXPECT_EQ(GetHashResult(state), HashOf("hello"));
}

TEST(CoreGuidTest, StreamingEqualsOneShotForEverySplit) {
    std::uint8_t input[40];
    // 37 is odd, so the 40 bytes all differ modulo 256 and a swapped or misplaced byte changes the
    // input.
    for (std::size_t i = 0; i < sizeof(input); ++i) input[i] = static_cast<std::uint8_t>(i * 37 + 11);

    // Murmur3 mixes 16-byte blocks, so lengths up to 40 cover empty input, partial blocks and two
    // full blocks with a tail.
    for (std::size_t length = 0; length <= sizeof(input); ++length) {
        Guid const whole = HashOf(input, length);
        for (std::size_t first = 0; first <= length; ++first) {
            // Two cuts give three pieces. Equal cuts, or cuts at either end, make some of them
            // empty, which must not disturb the bytes already buffered.
            for (std::size_t second = first; second <= length; ++second) {
                Murmur3MixerState state = CreateHashState(0);
                UpdateHashState(state, input, first);
                UpdateHashState(state, input + first, second - first);
                UpdateHashState(state, input + second, length - second);
                ASSERT_EQ(GetHashResult(state), whole) << length << ": " << first << ", " << second;
            }
        }
        // Single-byte updates fill a block across 16 calls, the longest way to complete one.
        Murmur3MixerState bytewise = CreateHashState(0);
        for (std::size_t i = 0; i < length; ++i) UpdateHashState(bytewise, input + i, 1);
        ASSERT_EQ(GetHashResult(bytewise), whole) << length;
    }
}

TEST(CoreGuidTest, GetHashResultLeavesTheStateAsItWas) {
    char const text[] = "The quick brown fox jumps over the lazy dog";
    Murmur3MixerState state = CreateHashState(0);
    UpdateHashState(state, text, 20);
    Guid const partial = GetHashResult(state);
    // Finishing works on the state without consuming it: asking twice gives the same value, and
    // the text can go on afterwards.
    EXPECT_EQ(GetHashResult(state), partial);
    EXPECT_EQ(partial, HashOf(text, 20));
    // sizeof counts the terminating zero, so the rest is 44 - 1 - 20 = 23 bytes.
    UpdateHashState(state, text + 20, sizeof(text) - 1 - 20);
    EXPECT_EQ(GetHashResult(state), Guid::FromHalves(0xe34bbc7bbc071b6cull, 0x7a433ca9c49a9347ull));
}

TEST(CoreGuidTest, PlainValuesHashTheirBytes) {
    Murmur3MixerState a = CreateHashState(0);
    // 1000 is 0x3E8, stored in memory as E8 03 00 00 on a little-endian machine; the hash covers
    // those four bytes and no length or type.
    UpdateHashState(a, std::uint32_t{1000});
    std::uint8_t const bytes[] = {0xE8, 0x03, 0x00, 0x00};
    EXPECT_EQ(GetHashResult(a), HashOf(bytes, sizeof(bytes)));

    // An empty piece changes nothing, even without data.
    Murmur3MixerState b = a;
    UpdateHashState(b, nullptr, 0);
    UpdateHashState(b, bytes, 0);
    EXPECT_EQ(GetHashResult(b), GetHashResult(a));
}
