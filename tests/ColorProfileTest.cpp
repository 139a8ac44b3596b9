// RGBA, ColorProfile, ColorSpaceMetaData and ColorManagementSettings: values and GUIDs.
#include "moxmediatypes/ColorProfile.h"
#include "ColorTestSupport.h"
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/RGBA.h"

#include "moxcore/Guid.h"
#include "moxcore/Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace moxmediatypes;
using namespace moxmediatypes::color;
using moxcore::Guid;
using moxcore::UTF8String;

namespace {

using moxtest::HashBytes;
using moxtest::U8;
using moxtest::Word;

// Copies the bytes into a buffer of their own, so two calls with equal text give different
// pointers with equal content. The length comes from the string, not from a terminator, so zero
// bytes inside it survive. If Allocate gives null the copy is skipped and the buffer is returned
// as it is.
std::shared_ptr<moxcore::RecycledMemory> Buffer(std::string const& inBytes) {
    auto buffer = moxcore::RecycledMemory::Create(0);
    if (void* data = buffer->Allocate(inBytes.size())) std::memcpy(data, inBytes.data(), inBytes.size());
    return buffer;
}

} // namespace

// Exact equality is meant here: a component rounded on the way in would fail. 0.9f, for example,
// would not survive a trip through 8 bits, since 0.9 * 255 is 229.5.
TEST(ColorProfileTest, RGBAStoresComponentsUnchanged) {
    RGBA const built(0.9f, 0.5f, 0.4f, 1.0f);
    EXPECT_EQ(built.Red(), 0.9f);
    EXPECT_EQ(built.Green(), 0.5f);
    EXPECT_EQ(built.Blue(), 0.4f);
    EXPECT_EQ(built.Alpha(), 1.0f);

    // A default colour is opaque black, so setting red, green and blue must leave alpha at 1 for
    // the comparison with the four-argument colour to hold.
    RGBA set;
    EXPECT_EQ(set, RGBA(0.0f, 0.0f, 0.0f, 1.0f));
    set.SetRed(0.9f);
    set.SetGreen(0.5f);
    set.SetBlue(0.4f);
    EXPECT_EQ(set, built);
    EXPECT_EQ(set.Alpha(), 1.0f);
}

TEST(ColorProfileTest, RGBAComparesEveryComponentAsFloat) {
    EXPECT_NE(RGBA(0.1f, 0.2f, 0.3f), RGBA(0.1f, 0.25f, 0.3f));
    // The two colours differ in alpha alone, which shows that alpha takes part in the comparison.
    EXPECT_NE(RGBA(0.1f, 0.2f, 0.3f, 0.5f), RGBA(0.1f, 0.2f, 0.3f, 1.0f));
    // NaN is unequal to itself as a float, while a bytewise comparison would call the two sides
    // equal. The != operator has to stay the exact opposite of ==, even here.
    RGBA const withNaN(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
}

TEST(ColorProfileTest, EmptinessNeedsNoBufferAndNoName) {
    ColorProfile profile;
    EXPECT_TRUE(profile.empty());
    EXPECT_TRUE(profile.ToGuid().IsNull());
    // The null GUID of an empty profile is not stored. If it were, a name set afterwards would
    // still give the null GUID.
    EXPECT_FALSE(profile.cachedGuid.HasValue());

    ColorProfile named;
    named.colorProfileName = U8("A");
    EXPECT_FALSE(named.empty());

    // The presence of a buffer counts, not its size: a buffer of zero bytes already makes the
    // profile non-empty.
    ColorProfile zeroBytes;
    zeroBytes.profileDataBuffer = moxcore::RecycledMemory::Create(0);
    EXPECT_FALSE(zeroBytes.empty());
}

// The hash input is the tag, the name and the buffer's bytes, run together without separators or
// terminators. The expected GUIDs are built from the same pieces by hand, so a change of order or
// tag fails here.
TEST(ColorProfileTest, GuidHashesTagNameAndBytes) {
    ColorProfile named;
    named.colorProfileName = U8("A");
    EXPECT_EQ(named.ToGuid(), HashBytes("MOXColorProfileA"));
    EXPECT_EQ(named.cachedGuid.Value(), named.ToGuid());

    // A zero-byte buffer adds no piece.
    ColorProfile zeroBytes;
    zeroBytes.colorProfileName = U8("A");
    zeroBytes.profileDataBuffer = moxcore::RecycledMemory::Create(0);
    EXPECT_EQ(zeroBytes.ToGuid(), named.ToGuid());
    // With no name and no bytes the tag alone is hashed. The result is not null, because a profile
    // that has a buffer is not empty.
    ColorProfile onlyBuffer;
    onlyBuffer.profileDataBuffer = moxcore::RecycledMemory::Create(0);
    EXPECT_EQ(onlyBuffer.ToGuid(), HashBytes("MOXColorProfile"));

    ColorProfile withBytes;
    withBytes.colorProfileName = U8("A");
    // The explicit length of 4 is needed, since a string built from the bare literal would end at
    // the zero byte. The same goes for the 20 below: 16 characters of tag and name plus 4 bytes.
    withBytes.profileDataBuffer = Buffer(std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(withBytes.ToGuid(), HashBytes(std::string("MOXColorProfileA\x01\x02\x00\x03", 20)));
}

TEST(ColorProfileTest, CachedGuidIsCopiedAndStaysAfterChanges) {
    ColorProfile profile;
    profile.colorProfileName = U8("first");
    // This first call fills the cache. The rename that follows does not clear it, so code that
    // changes a profile after asking for its GUID goes on getting the old one.
    Guid const first = profile.ToGuid();
    profile.colorProfileName = U8("second");
    EXPECT_EQ(profile.ToGuid(), first); // kept until something resets it

    // A copy takes the cached GUID along with the content. Reading the cache directly shows this
    // without a call that could fill it.
    ColorProfile const copy(profile);
    EXPECT_EQ(copy.cachedGuid.Value(), first);
    ColorProfile assigned;
    assigned = profile;
    // The assigned profile is named "second", so a GUID computed afresh would differ from the
    // first. Equality proves that assignment copied the cache too.
    EXPECT_EQ(assigned.ToGuid(), first);
}

// Copying a profile copies the pointer and not the bytes, so bytes written through one profile
// would show in the other.
TEST(ColorProfileTest, CopiesShareTheBuffer) {
    ColorProfile profile;
    profile.profileDataBuffer = Buffer("abc");
    ColorProfile const copy(profile);
    EXPECT_EQ(copy.profileDataBuffer.get(), profile.profileDataBuffer.get());
    // The two owners are the profile and its copy; the local pointer inside the helper is gone by
    // now.
    EXPECT_EQ(profile.profileDataBuffer.use_count(), 2);
    EXPECT_EQ(copy, profile);
}

// A moved-from profile has a defined state, empty and without a cached GUID, so reading it after
// the move is intended here. This holds for move construction and move assignment alike.
TEST(ColorProfileTest, MovingLeavesTheSourceEmptyWithoutGuid) {
    ColorProfile source;
    source.colorProfileName = U8("a name longer than the small-string buffer");
    source.profileDataBuffer = Buffer("abc");
    Guid const guid = source.ToGuid();

    ColorProfile moved(std::move(source));
    EXPECT_EQ(moved.ToGuid(), guid);
    EXPECT_TRUE(source.empty());
    // The cache must be cleared together with the content. A GUID left behind would be returned
    // for whatever name the source is given next.
    EXPECT_FALSE(source.cachedGuid.HasValue());
    // The source is a clean empty profile again: a new name hashes afresh.
    source.colorProfileName = U8("A");
    EXPECT_EQ(source.ToGuid(), HashBytes("MOXColorProfileA"));

    ColorProfile target;
    target = std::move(moved);
    EXPECT_EQ(target.ToGuid(), guid);
    EXPECT_TRUE(moved.empty());
    EXPECT_FALSE(moved.cachedGuid.HasValue());
    EXPECT_TRUE(moved.ToGuid().IsNull());
}

// Equality and ordering look at the name and the buffer's bytes. Neither the cached GUID nor the
// buffer's address takes part.
TEST(ColorProfileTest, ComparisonLooksAtContentOnly) {
    ColorProfile a;
    a.colorProfileName = U8("p");
    a.profileDataBuffer = Buffer("abc");
    ColorProfile b;
    b.colorProfileName = U8("p");
    b.profileDataBuffer = Buffer("abc"); // other buffer, same bytes
    a.ToGuid();                          // a cache on one side only
    EXPECT_EQ(a, b);
    // Equal profiles must not be less than each other in either direction, or sorted containers
    // would treat them as two different keys.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);

    ColorProfile noBuffer;
    noBuffer.colorProfileName = U8("p");
    // The copy is taken while there is no buffer, so the buffer is the one difference. No buffer
    // sorts before an empty buffer, and the two are unequal although both hash the same tag and
    // name.
    ColorProfile zeroBytes = noBuffer;
    zeroBytes.profileDataBuffer = moxcore::RecycledMemory::Create(0);
    EXPECT_NE(noBuffer, zeroBytes);
    EXPECT_LT(noBuffer, zeroBytes);

    // The names are equal, so the last byte decides: 'c' comes before 'd'.
    b.profileDataBuffer = Buffer("abd");
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
}

TEST(ColorProfileTest, MetadataDefaultsAndAccessors) {
    ColorSpaceMetaData metadata;
    EXPECT_EQ(metadata.metadataVersion, 2);
    EXPECT_EQ(metadata.GetPeakLuminance(), kPeakLuminance_Unset);
    EXPECT_EQ(static_cast<std::int32_t>(metadata.GetPeakLuminance()), -1);
    EXPECT_EQ(metadata.GetDataRangeInfoValid(), 0);
    // The enum types serve as plain numbers: a value cast from an integer is stored and read back
    // unchanged. An unset peak luminance is -1, while an unset range is 0.
    metadata.SetPeakLuminance(static_cast<PeakLuminance>(1000));
    metadata.SetDataRangeInfoValid(static_cast<DataRangeInfoValid>(3));
    EXPECT_EQ(metadata.GetPeakLuminance(), 1000);
    EXPECT_EQ(metadata.GetDataRangeInfoValid(), 3);
}

TEST(ColorProfileTest, MetadataGuid) {
    ColorSpaceMetaData metadata;
    EXPECT_TRUE(metadata.ToGuid().IsNull());
    metadata.metadataVersion = 5; // the version alone never makes a GUID
    EXPECT_TRUE(metadata.ToGuid().IsNull());

    // The version goes into the hash as soon as another field is set. The range is still unset
    // here and adds no piece, so the input is the tag, 2 and 1000.
    ColorSpaceMetaData peak;
    peak.SetPeakLuminance(static_cast<PeakLuminance>(1000));
    EXPECT_EQ(peak.ToGuid(), HashBytes("MOXColorSpaceMetadata" + Word(2) + Word(1000)));

    // The unset peak luminance is left out instead of being hashed as -1, so the version is
    // followed directly by the range value 1.
    ColorSpaceMetaData range;
    range.SetDataRangeInfoValid(static_cast<DataRangeInfoValid>(1));
    EXPECT_EQ(range.ToGuid(), HashBytes("MOXColorSpaceMetadata" + Word(2) + Word(1)));
    EXPECT_NE(range.ToGuid(), HashBytes("MOXColorSpaceMetadata" + Word(2)));
}

TEST(ColorProfileTest, SettingsDefaultsAndPredicates) {
    ColorManagementSettings const settings;
    EXPECT_EQ(settings.GetGraphicsWhiteLuminance(), 100u);
    EXPECT_EQ(settings.GetLUTInterpolationMethod(), 0u);
    EXPECT_TRUE(settings.GetOCIOConfigurationFile().empty());
    EXPECT_EQ(settings.GetColorManagementSystem(), 0);
    EXPECT_FALSE(settings.GetAutoToneMapEnabled());
    EXPECT_EQ(settings.GetEnableLogColorManagement(), 0);
    EXPECT_EQ(settings.GetSDRGamma(), 240);
    EXPECT_EQ(settings.GetColorAwareEffectsEnabled(), kColorAwareEffects_Disabled);
    EXPECT_FALSE(settings.GetAutoInputGamutCompressionEnabled());
    EXPECT_FALSE(settings.GetUseOutputPeakLuminanceInColorConversion());
    EXPECT_TRUE(settings.IsValid());
    EXPECT_FALSE(settings.IsColorManagementBypassed());
    EXPECT_FALSE(settings.IsColorAwareEffectsEnabled());
    EXPECT_EQ(ColorManagementSettings::GetDefaultColorManagementSystem(), 0);

    // The accepted luminances form a list, not a range: 150 lies between the valid 100 and 203 and
    // is still refused.
    for (std::uint32_t const luminance : {100u, 203u, 300u}) {
        EXPECT_TRUE(ColorManagementSettings(static_cast<GraphicsWhiteLuminance>(luminance)).IsValid()) << luminance;
    }
    for (std::uint32_t const luminance : {0u, 150u, 301u}) {
        EXPECT_FALSE(ColorManagementSettings(static_cast<GraphicsWhiteLuminance>(luminance)).IsValid()) << luminance;
    }

    ColorManagementSettings bypassed;
    bypassed.SetColorManagementSystem(kColorManagementSystem_Bypassed);
    EXPECT_TRUE(bypassed.IsColorManagementBypassed());

    ColorManagementSettings aware;
    // The setter takes a bool as well as the enum value, and both forms end up in the same
    // setting.
    aware.SetColorAwareEffectsEnabled(true);
    EXPECT_TRUE(aware.IsColorAwareEffectsEnabled());
    aware.SetColorAwareEffectsEnabled(kColorAwareEffects_Disabled);
    EXPECT_FALSE(aware.IsColorAwareEffectsEnabled());
}

TEST(ColorProfileTest, SettingsConstructors) {
    ColorManagementSettings const lut(kLUTInterpolationMethod_Tetrahedral);
    EXPECT_EQ(lut.GetLUTInterpolationMethod(), kLUTInterpolationMethod_Tetrahedral);
    EXPECT_EQ(lut.GetGraphicsWhiteLuminance(), 100u);

    UTF8String file = U8("a configuration file name that does not fit in place.ocio");
    ColorManagementSettings const full(kGraphicsWhiteLuminance_203, kLUTInterpolationMethod_Tetrahedral,
                                       std::move(file), kColorManagementSystem_OCIO, true, kSDRGamma_220,
                                       static_cast<EnableLogColorManagement>(7), kColorAwareEffects_Enabled, true);
    EXPECT_EQ(full.GetGraphicsWhiteLuminance(), 203u);
    EXPECT_EQ(full.GetLUTInterpolationMethod(), 1u);
    EXPECT_EQ(full.GetOCIOConfigurationFile(), U8("a configuration file name that does not fit in place.ocio"));
    EXPECT_EQ(full.GetColorManagementSystem(), 1);
    EXPECT_TRUE(full.GetAutoToneMapEnabled());
    EXPECT_EQ(full.GetSDRGamma(), 220);
    EXPECT_EQ(full.GetEnableLogColorManagement(), 7);
    EXPECT_TRUE(full.IsColorAwareEffectsEnabled());
    EXPECT_TRUE(full.GetAutoInputGamutCompressionEnabled());
    EXPECT_FALSE(full.GetUseOutputPeakLuminanceInColorConversion());

    ColorManagementSettings copy(full);
    EXPECT_EQ(copy, full);
    ColorManagementSettings moved(std::move(copy));
    EXPECT_EQ(moved, full);
    EXPECT_NE(moved, ColorManagementSettings());
}

TEST(ColorProfileTest, SettingsGuidPieces) {
    // These pieces start the hash input of settings with default luminance and interpolation: the
    // tag, the luminance 100 and the method 0.
    std::string const head = "ColorManagementSettings" + Word(100) + Word(0);
    ColorManagementSettings settings;
    // The single zero byte is the disabled colour-aware setting; the other defaults add nothing.
    // It is built with a count because appending the literal "\0" would append no characters.
    EXPECT_EQ(settings.ToGuid(), HashBytes(head + std::string(1, '\0')));

    // The colour-aware byte is left out exactly when it is 1.
    ColorManagementSettings aware;
    aware.SetColorAwareEffectsEnabled(true);
    EXPECT_EQ(aware.ToGuid(), HashBytes(head));

    ColorManagementSettings file;
    file.SetOCIOConfigurationFile(U8("x"));
    EXPECT_EQ(file.ToGuid(), HashBytes(head + "x" + std::string(1, '\0')));

    // With these values each optional piece is present. The hash order is not the argument order:
    // the log setting (2) comes before the gamma (196), although the constructor takes the gamma
    // first.
    ColorManagementSettings all(kGraphicsWhiteLuminance_300, kLUTInterpolationMethod_Tetrahedral, U8("cfg"),
                                kColorManagementSystem_Bypassed, true, kSDRGamma_196,
                                static_cast<EnableLogColorManagement>(2), kColorAwareEffects_Disabled, true);
    all.SetUseOutputPeakLuminanceInColorConversion(true);
    EXPECT_EQ(all.ToGuid(), HashBytes("ColorManagementSettings" + Word(300) + Word(1) + "cfg" + Word(99) + "\x01" +
                                      Word(2) + Word(196) + std::string(1, '\0') + "\x01\x01"));
    // Never cached: a change shows at once.
    all.SetSDRGamma(kSDRGamma_240);
    EXPECT_NE(all.ToGuid(), HashBytes("ColorManagementSettings" + Word(300) + Word(1) + "cfg" + Word(99) + "\x01" +
                                      Word(2) + Word(196) + std::string(1, '\0') + "\x01\x01"));
}
