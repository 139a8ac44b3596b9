// SerializationCache and the CachedSerializer template.
#include "moxmediatypes/SerializationCache.h"

#include "moxcore/CachedSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace moxmediatypes;
using moxcore::UTF8String;
using moxcore::serialization::CachedSerializer;

namespace {

UTF8String U8(char const* inText) { return moxcore::AsciiToUTF8(inText); }

ColorProfile Profile(char const* inName, std::string const& inBytes) {
    ColorProfile profile;
    profile.colorProfileName = U8(inName);
    profile.profileDataBuffer = moxcore::RecycledMemory::Create(0);
    // A null result skips the copy, so memcpy is never given a null destination.
    if (void* data = profile.profileDataBuffer->Allocate(inBytes.size())) {
        std::memcpy(data, inBytes.data(), inBytes.size());
    }
    return profile;
}

// Two results differ in nothing but the name, so a test that tells them apart relies on that name
// being compared.
color::ColorSpace Tagged(char const* inName) {
    color::ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = U8(inName);
    colorSpace.baseProfileType = color::kBaseProfileType_Tagged;
    return colorSpace;
}

} // namespace

TEST(SerializationCacheTest, GettersReturnTheSameObjects) {
    // Comparing addresses shows that repeated calls refer to one cache. ClearAll and the lookups
    // in the next test depend on that.
    EXPECT_EQ(&SerializationCache::GetColorProfileCache(), &SerializationCache::GetColorProfileCache());
    EXPECT_EQ(&SerializationCache::GetColorSpaceCache(), &SerializationCache::GetColorSpaceCache());
}

TEST(SerializationCacheTest, ClearAllEmptiesBoth) {
    // These caches outlive a single test, so clearing first makes the sizes below independent of
    // what ran before.
    SerializationCache::ClearAll(); // on empty caches
    EXPECT_EQ(SerializationCache::GetColorProfileCache().Size(), 0u);
    EXPECT_EQ(SerializationCache::GetColorSpaceCache().Size(), 0u);

    color::ColorSpace const colorSpace = Tagged("cleared");
    EXPECT_TRUE(SerializationCache::GetColorSpaceCache().Add(colorSpace.ToSerializedString(), colorSpace));
    EXPECT_TRUE(SerializationCache::GetColorProfileCache().Add(U8("profile text"), Profile("p", "abc")));
    EXPECT_TRUE(SerializationCache::GetColorProfileCache().Add(U8("other text"), Profile("q", "abc")));
    // Two different texts were added, so two entries are expected. The colour space went into the
    // other cache and does not count here.
    EXPECT_EQ(SerializationCache::GetColorProfileCache().Size(), 2u);
    SerializationCache::ClearAll();
    EXPECT_EQ(SerializationCache::GetColorProfileCache().Size(), 0u);
    EXPECT_EQ(SerializationCache::GetColorSpaceCache().Size(), 0u);
    // The same text that served as the key in Add is looked up again, so a miss here means the
    // entry went and not that the key differed.
    EXPECT_FALSE(SerializationCache::GetColorSpaceCache().FindValue(colorSpace.ToSerializedString()));
}

TEST(SerializationCacheTest, FindsByTextAndByContent) {
    CachedSerializer<color::ColorSpace> cache;
    color::ColorSpace const a = Tagged("a");
    color::ColorSpace b = Tagged("b");
    b.colorSpaceLinearized = true;
    EXPECT_TRUE(cache.Add(U8("text of a"), a));
    EXPECT_TRUE(cache.Add(U8("text of b"), b));

    auto const foundB = cache.FindValue(U8("text of b"));
    // ASSERT leaves the test on an empty result, which must happen before the dereference on the
    // next line.
    ASSERT_TRUE(foundB);
    EXPECT_EQ(*foundB, b);
    EXPECT_FALSE(cache.FindValue(U8("text of c")));

    // Values are found by content, whatever their caches or buffers.
    color::ColorSpace fresh = Tagged("a");
    // The fresh value carries no cached identifier, so the lookup below cannot succeed by reusing
    // one and has to work from the content.
    EXPECT_FALSE(fresh.cachedGuid.HasValue());
    auto const text = cache.FindText(fresh);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, U8("text of a"));
    EXPECT_FALSE(cache.FindText(Tagged("c")));
}

TEST(SerializationCacheTest, TextsAreUniqueValuesMayHaveSeveral) {
    CachedSerializer<ColorProfile> cache;
    ColorProfile const first = Profile("p", "abc");
    EXPECT_TRUE(cache.Add(U8("one"), first));
    // Add reports false for a text already present, even though the value is different, and the
    // next line checks that the first value survived.
    EXPECT_FALSE(cache.Add(U8("one"), Profile("other", "xyz"))); // the text keeps its value
    EXPECT_EQ(*cache.FindValue(U8("one")), first);

    // Another buffer with the same bytes is the same value; the first text stays the one found.
    EXPECT_TRUE(cache.Add(U8("two"), Profile("p", "abc")));
    EXPECT_EQ(cache.Size(), 2u);
    // Both "one" and "two" now stand for equal profiles, and the search by value must settle on
    // the text added first.
    EXPECT_EQ(*cache.FindText(Profile("p", "abc")), U8("one"));
    // The name matches and just the last byte differs, so this fails if the profile's bytes are
    // left out of the comparison.
    EXPECT_FALSE(cache.FindText(Profile("p", "abd")));

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_FALSE(cache.FindValue(U8("one")));
}

TEST(SerializationCacheTest, HandsOutCopies) {
    CachedSerializer<color::ColorSpace> cache;
    color::ColorSpace colorSpace = Tagged("copied");
    cache.Add(U8("text"), colorSpace);
    colorSpace.baseProfileType = color::kBaseProfileType_ICC; // the entry is a copy
    auto found = cache.FindValue(U8("text"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->baseProfileType, color::kBaseProfileType_Tagged);
    found->baseProfileType = color::kBaseProfileType_OCIO; // and so is what is handed out
    // A second lookup still gives Tagged, so changing the result of the first one did not reach
    // the entry.
    EXPECT_EQ(cache.FindValue(U8("text"))->baseProfileType, color::kBaseProfileType_Tagged);
}
