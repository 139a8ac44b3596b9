// color::ColorSpace: values, the model constructor, GUIDs, the default colour space and the
// colour-space cache.
#include "moxmediatypes/ColorSpace.h"
#include "ColorTestSupport.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Guid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace moxmediatypes;
using namespace moxmediatypes::color;
using moxcore::Guid;
using moxcore::UTF8String;

namespace {

using moxtest::HashBytes;
using moxtest::U8;
using moxtest::Word;

// The length is passed explicitly because a GUID may hold zero bytes, at which a plain
// character-pointer constructor would stop. The result can be joined with other strings to rebuild
// hash input.
std::string GuidBytes(Guid const& inGuid) {
    auto const bytes = moxcore::GuidToBytes(inGuid);
    return std::string(reinterpret_cast<char const*>(bytes.data()), bytes.size());
}

// Sets the name and type only, so the linear flag, the metadata and the GUID caches keep their
// default state. Tests can still change fields before the first hash.
ColorSpace Tagged(char const* inName) {
    ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = U8(inName);
    colorSpace.baseProfileType = kBaseProfileType_Tagged;
    return colorSpace;
}

// A missing buffer and one without data both read as an empty string, so a comparison fails
// cleanly instead of dereferencing null.
std::string ProfileBytes(ColorSpace const& inColorSpace) {
    auto const& buffer = inColorSpace.baseColorProfile.profileDataBuffer;
    if (!buffer || buffer->GetData() == nullptr) return std::string();
    return std::string(static_cast<char const*>(buffer->GetData()), buffer->GetSize());
}

} // namespace

TEST(ColorSpaceTest, DefaultIsEmpty) {
    ColorSpace const colorSpace;
    EXPECT_TRUE(colorSpace.empty());
    EXPECT_EQ(colorSpace.baseProfileType, 0);
    EXPECT_FALSE(colorSpace.IsModel());
    EXPECT_FALSE(colorSpace.IsICC());
    EXPECT_FALSE(colorSpace.IsOCIO());
    EXPECT_FALSE(colorSpace.IsLinear());
    EXPECT_TRUE(colorSpace.GetColorSpaceTypeString().empty());
    EXPECT_EQ(colorSpace.GetColorSpaceMetadata(), ColorSpaceMetaData());
    EXPECT_TRUE(colorSpace.ToGuid().IsNull());
    // Checked after the ToGuid call above on purpose: the null GUID of an empty colour space is
    // returned but not stored, so the caches still have no value.
    EXPECT_FALSE(colorSpace.cachedGuid.HasValue());
    EXPECT_FALSE(colorSpace.baseColorProfile.cachedGuid.HasValue());
    EXPECT_FALSE(colorSpace.cachedSerializedString.HasValue());
}

TEST(ColorSpaceTest, TypesAndTypeStrings) {
    struct Case {
        std::int32_t type;
        char const* text;
        bool model, icc, ocio;
    };
    // 4 and -1 lie on either side of the known types 1 to 3. Such values give an empty type string
    // and make all three type predicates false.
    for (Case const& c :
         {Case{1, "tagged", true, false, false}, Case{2, "icc", false, true, false},
          Case{3, "ocio", false, false, true}, Case{4, "", false, false, false}, Case{-1, "", false, false, false}}) {
        ColorSpace colorSpace;
        colorSpace.baseProfileType = c.type;
        EXPECT_EQ(colorSpace.GetColorSpaceTypeString(), U8(c.text)) << c.type;
        EXPECT_EQ(colorSpace.IsModel(), c.model) << c.type;
        EXPECT_EQ(colorSpace.IsICC(), c.icc) << c.type;
        EXPECT_EQ(colorSpace.IsOCIO(), c.ocio) << c.type;
    }
    ColorSpace linear;
    linear.colorSpaceLinearized = true;
    EXPECT_TRUE(linear.IsLinear());
}

TEST(ColorSpaceTest, ModelConstructorRefusesEmptyAndUntaggedBases) {
    ColorSpaceMetaData const metadata;
    try {
        ColorSpace const built(ColorSpace(), metadata);
        ADD_FAILURE() << "no exception";
    } catch (moxcore::mox_exception const& e) {
        EXPECT_STREQ(e.what(), "Constructor called for empty color space");
        // Both refusals carry the same code, so only the message tells them apart. The cast to
        // unsigned is needed because the literal has its top bit set.
        EXPECT_EQ(static_cast<std::uint32_t>(e.GetCode()), 0xF865001Eu);
    }
    // The profile has a name, so this base is not empty and gets past the first refusal. Only its
    // type makes the constructor throw.
    ColorSpace icc = Tagged("profile");
    icc.baseProfileType = kBaseProfileType_ICC;
    try {
        ColorSpace const built(icc, metadata);
        ADD_FAILURE() << "no exception";
    } catch (moxcore::mox_exception const& e) {
        EXPECT_STREQ(e.what(), "Constructor called for invalid color space type");
        EXPECT_EQ(static_cast<std::uint32_t>(e.GetCode()), 0xF865001Eu);
    }
}

TEST(ColorSpaceTest, ModelConstructorWritesThePeakLuminanceIntoNewBytes) {
    ColorSpace base = Tagged("BT.709 RGB Full");
    base.colorSpaceLinearized = true;
    base.baseColorProfile.profileDataBuffer = moxcore::RecycledMemory::Create(3); // dropped
    ColorSpaceMetaData metadata;
    metadata.SetPeakLuminance(static_cast<PeakLuminance>(1000));

    ColorSpace const model(base, metadata);
    EXPECT_EQ(model.baseColorProfile.colorProfileName, U8("BT.709 RGB Full"));
    EXPECT_EQ(model.baseProfileType, 1);
    EXPECT_TRUE(model.IsLinear());
    EXPECT_EQ(model.GetColorSpaceMetadata(), metadata);
    // The bytes are two little-endian 32-bit words, 1 and the peak luminance: 1000 is 0x3E8,
    // stored as E8 03 00 00. The explicit length of 8 keeps the embedded zeros.
    EXPECT_EQ(ProfileBytes(model), std::string("\x01\x00\x00\x00\xE8\x03\x00\x00", 8));
    EXPECT_NE(model.baseColorProfile.profileDataBuffer, base.baseColorProfile.profileDataBuffer);
    // The constructor has already hashed the model when it returns, which fills the GUID caches of
    // both the colour space and its profile. The serialized string is not built at that point.
    EXPECT_TRUE(model.cachedGuid.HasValue());
    EXPECT_FALSE(model.cachedGuid.Value().IsNull());
    EXPECT_TRUE(model.baseColorProfile.cachedGuid.HasValue());
    EXPECT_FALSE(model.cachedSerializedString.HasValue());

    // An unset peak luminance is written as all bits set.
    ColorSpace const unset(base, ColorSpaceMetaData());
    EXPECT_EQ(ProfileBytes(unset), std::string("\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 8));
}

TEST(ColorSpaceTest, GuidPieces) {
    ColorSpace colorSpace = Tagged("BT.709 RGB Full");
    Guid const profile = HashBytes("MOXColorProfileBT.709 RGB Full");
    // The hash input is a text prefix, the profile's GUID bytes, the type as a word and one byte
    // for the linear flag. Unset metadata adds nothing after that. The zero byte is built with a
    // count because a "\0" literal would append no character.
    EXPECT_EQ(colorSpace.ToGuid(), HashBytes("MOXColorSpace" + GuidBytes(profile) + Word(1) + std::string(1, '\0')));
    // Hashing the colour space also hashes its profile and leaves that GUID in the profile's own
    // cache.
    EXPECT_EQ(colorSpace.baseColorProfile.cachedGuid.Value(), profile);

    ColorSpace withMetadata = Tagged("BT.709 RGB Full");
    withMetadata.colorSpaceLinearized = true;
    withMetadata.colorSpaceMetadata.SetPeakLuminance(static_cast<PeakLuminance>(1000));
    // With a peak luminance set, the metadata has a GUID of its own, and its bytes follow the
    // linear flag at the end of the hash input.
    Guid const metadata = withMetadata.colorSpaceMetadata.ToGuid();
    EXPECT_EQ(withMetadata.ToGuid(),
              HashBytes("MOXColorSpace" + GuidBytes(profile) + Word(1) + "\x01" + GuidBytes(metadata)));
}

TEST(ColorSpaceTest, GuidsTellContentApart) {
    ColorSpace const plain = Tagged("space");
    ColorSpace linear = Tagged("space");
    linear.colorSpaceLinearized = true;
    EXPECT_NE(plain.ToGuid(), linear.ToGuid());

    ColorSpace peak = Tagged("space");
    peak.colorSpaceMetadata.SetPeakLuminance(static_cast<PeakLuminance>(400));
    EXPECT_NE(plain.ToGuid(), peak.ToGuid());

    // The metadata version alone leaves the metadata's GUID null, and so the colour space's.
    ColorSpace version = Tagged("space");
    version.colorSpaceMetadata.metadataVersion = 3;
    EXPECT_EQ(plain.ToGuid(), version.ToGuid());
}

// A GUID is computed once and then kept: writing to a field does not clear it. Fields that should
// count must therefore be set before the first ToGuid call, on the object itself or on the one it
// is copied from.
TEST(ColorSpaceTest, CachedGuidStaysAfterChangesAndTravelsWithCopies) {
    ColorSpace colorSpace = Tagged("space");
    Guid const before = colorSpace.ToGuid();
    colorSpace.baseProfileType = kBaseProfileType_OCIO;
    EXPECT_EQ(colorSpace.ToGuid(), before);

    ColorSpace const copy = colorSpace;
    EXPECT_EQ(copy.ToGuid(), before);
    ColorSpace moved = std::move(colorSpace); // moving copies: the source keeps everything
    EXPECT_EQ(moved.ToGuid(), before);
    EXPECT_FALSE(colorSpace.empty());
    EXPECT_EQ(colorSpace.ToGuid(), before);

    // A colour space with the same content but fresh caches hashes the new type.
    ColorSpace fresh = Tagged("space");
    fresh.baseProfileType = kBaseProfileType_OCIO;
    EXPECT_NE(fresh.ToGuid(), before);
}

TEST(ColorSpaceTest, CachedProfileGuidIsHashedAsIs) {
    ColorSpace colorSpace = Tagged("old name");
    // Only the profile's cache is filled here, while the colour space's own is still empty. The
    // later ToGuid therefore computes a new outer hash, but feeds it the GUID of "old name"
    // although the name has changed.
    Guid const oldProfile = colorSpace.baseColorProfile.ToGuid();
    colorSpace.baseColorProfile.colorProfileName = U8("new name");
    EXPECT_EQ(colorSpace.ToGuid(), HashBytes("MOXColorSpace" + GuidBytes(oldProfile) + Word(1) + std::string(1, '\0')));
}

TEST(ColorSpaceTest, ComparisonLooksAtContentOnly) {
    ColorSpace a = Tagged("space");
    ColorSpace const b = Tagged("space");
    // Fills the caches of one side only, so the equality below holds just if the comparison
    // ignores them.
    a.ToGuid();
    EXPECT_EQ(a, b);
    ColorSpace c = Tagged("space");
    c.colorSpaceLinearized = true;
    EXPECT_NE(a, c);
    // With all else equal, the linear flag decides the order, and false sorts before true.
    EXPECT_LT(a, c);
    ColorSpace d = Tagged("space");
    d.colorSpaceMetadata.SetPeakLuminance(static_cast<PeakLuminance>(100));
    EXPECT_NE(a, d);
    // Requires only that differing metadata puts the two in some order, not which of them comes
    // first.
    EXPECT_TRUE(a < d || d < a);
}

// The cache and the default colour space are process-wide; each test uses names of its own.
TEST(ColorSpaceTest, CacheRetrievesWhatWasAdded) {
    ColorSpace const colorSpace = Tagged("cache: added");
    Guid const guid = AddColorSpaceToCache(colorSpace);
    EXPECT_EQ(guid, colorSpace.ToGuid());
    // The object is const, so this also shows that the caches can be filled through a const
    // reference.
    EXPECT_TRUE(colorSpace.cachedGuid.HasValue()); // the caller's caches are filled
    EXPECT_EQ(RetrieveColorSpaceFromCache(guid), colorSpace);
    EXPECT_EQ(AddColorSpaceToCache(colorSpace), guid);

    // This name gives a real, non-null GUID, so the lookup below is a true miss and not the null
    // GUID case. A miss is reported as an empty colour space, not as an exception.
    ColorSpace never = Tagged("cache: never added");
    EXPECT_TRUE(RetrieveColorSpaceFromCache(never.ToGuid()).empty());
}

TEST(ColorSpaceTest, CacheNeverGivesBackTheNullGuid) {
    // An empty colour space hashes to the null GUID, and adding it hands that back. Looking up the
    // null GUID then yields an empty colour space, so callers can't use it as a key.
    EXPECT_TRUE(AddColorSpaceToCache(ColorSpace()).IsNull());
    ColorSpace const retrieved = RetrieveColorSpaceFromCache(Guid());
    EXPECT_TRUE(retrieved.empty());
    EXPECT_EQ(retrieved.baseProfileType, 0);
}

TEST(ColorSpaceTest, CacheKeepsTheFirstEntryForAGuid) {
    ColorSpace first = Tagged("cache: first");
    Guid const guid = AddColorSpaceToCache(first);
    ColorSpace changed = first; // carries the cached GUID
    changed.baseProfileType = kBaseProfileType_ICC;
    changed.colorSpaceLinearized = true;
    // The stale GUID makes this the same key with different content. The call returns the key as
    // usual but leaves the stored entry alone, so the caller can't tell from the result that its
    // changes were not taken.
    EXPECT_EQ(AddColorSpaceToCache(changed), guid);
    ColorSpace const retrieved = RetrieveColorSpaceFromCache(guid);
    EXPECT_EQ(retrieved.baseProfileType, kBaseProfileType_Tagged);
    EXPECT_FALSE(retrieved.IsLinear());
}

TEST(ColorSpaceTest, DefaultColorSpace) {
    // Nothing in this suite starts the library, so no default has been set before this test.
    ColorSpace const none = GetDefaultColorSpace();
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.baseProfileType, 0);

    ColorSpace const a = Tagged("default: A");
    SetDefaultColorSpace(a);
    EXPECT_EQ(GetDefaultColorSpace(), a);
    // Setting a default also puts it in the cache, with no separate call to add it. The entry
    // outlives its time as the default: A can still be retrieved after B has replaced it.
    EXPECT_EQ(RetrieveColorSpaceFromCache(a.ToGuid()), a);

    ColorSpace b = Tagged("default: B");
    b.colorSpaceLinearized = true;
    SetDefaultColorSpace(b);
    EXPECT_EQ(GetDefaultColorSpace(), b);
    EXPECT_EQ(RetrieveColorSpaceFromCache(a.ToGuid()), a);
    EXPECT_EQ(RetrieveColorSpaceFromCache(b.ToGuid()), b);

    // Handed-out copies are independent of the default.
    ColorSpace copy = GetDefaultColorSpace();
    copy.baseProfileType = kBaseProfileType_OCIO;
    EXPECT_EQ(GetDefaultColorSpace().baseProfileType, kBaseProfileType_Tagged);

    // An empty default reads back as a fresh empty colour space.
    SetDefaultColorSpace(ColorSpace());
    EXPECT_TRUE(GetDefaultColorSpace().empty());
}
