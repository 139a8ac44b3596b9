// JSON forms of the colour-management settings and of colour spaces, with hostile input
// and failing writes.
#include "ColorTestSupport.h"
#include "moxmediatypes/ColorManagementSettings.h"
#include "moxmediatypes/ColorSpace.h"

#include "AssertCapture.h"

#include "moxcore/Serialization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

using namespace moxmediatypes;
using namespace moxmediatypes::color;
using moxcore::UTF8String;
namespace ser = moxcore::serialization;

// ---- Allocation failure on demand ------------------------------------------------------
// The sanitizers bring their own operator new, so the failing writes are tested only in
// builds without them.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define MOX_TEST_NO_ALLOCATION_FAILURES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Covers compilers that announce a sanitizer by macro and not through __has_feature. If both
// blocks apply, defining the macro again with the same text is allowed.
#define MOX_TEST_NO_ALLOCATION_FAILURES 1
#endif

namespace {
using moxtest::Member;
using moxtest::Members;
using moxtest::U8;
} // namespace

#ifndef MOX_TEST_NO_ALLOCATION_FAILURES
namespace {

// When positive, the allocation that brings it to 0 fails (on this thread only). Only
// blocks of kSmallestFailingSize bytes or more are counted: the JSON text writer's
// destructors allocate small blocks, and a failure there cannot be handled by anyone.
thread_local int tAllocationsBeforeFailure = 0;
constexpr std::size_t kSmallestFailingSize = 64;
} // namespace

// (Kept out of line, so that the compiler does not pair the inlined free with new.)
__attribute__((noinline)) void* operator new(std::size_t inSize) {
    // The size is tested first, so small blocks do not count down. Set to 3, the counter lets two
    // large blocks through and fails the third; it then stands at 0, and later allocations
    // succeed. Each arming therefore causes one failure at most.
    if (inSize >= kSmallestFailingSize && tAllocationsBeforeFailure > 0 && --tAllocationsBeforeFailure == 0) {
        throw std::bad_alloc();
    }
    // malloc may return null for zero bytes, while operator new must return a pointer or throw, so
    // one byte is requested instead.
    if (void* block = std::malloc(inSize == 0 ? 1 : inSize)) return block;
    throw std::bad_alloc();
}
// Blocks come from malloc above, so both forms of delete must hand them to free; replacing only
// one side would mix two allocators.
__attribute__((noinline)) void operator delete(void* inBlock) noexcept { std::free(inBlock); }
__attribute__((noinline)) void operator delete(void* inBlock, std::size_t) noexcept { std::free(inBlock); }
#endif

namespace {

// Sets the fields of a new object directly. Tests that change a field before the first write or
// GUID rely on starting from such a fresh object.
ColorSpace Tagged(char const* inName) {
    ColorSpace colorSpace;
    colorSpace.baseColorProfile.colorProfileName = moxcore::AsciiToUTF8(inName);
    colorSpace.baseProfileType = kBaseProfileType_Tagged;
    return colorSpace;
}

ColorSpace BT709() { return Tagged("BT.709 RGB Full"); }

// The message the settings reader reports on each failure, whether the text is not JSON or a
// member has the wrong type.
char const* const kSettingsReadFailure =
    "ColorManagementSettings Serialization ColorManagementSettingsFromSerializedString Failed";

// Each test starts with "BT.709 RGB Full" as the default colour space, as a started
// library has it.
class ColorJSONTest : public ::testing::Test {
protected:
    // The default colour space is shared by the whole process and some tests replace it, so it is
    // set again before each test.
    void SetUp() override { SetDefaultColorSpace(BT709()); }
};

} // namespace

// ---- Colour-management settings -------------------------------------------------------

TEST_F(ColorJSONTest, DefaultSettingsWriteTheEmptyObject) {
    // Members equal to their default are left out, so nothing remains to write, and reading the
    // empty object gives the defaults back without a report.
    UTF8String const text = ColorManagementSettings().ToSerializedString();
    EXPECT_EQ(text, U8("{}"));
    moxtest::AssertCapture capture;
    EXPECT_EQ(ColorManagementSettingsFromSerializedString(text), ColorManagementSettings());
    EXPECT_EQ(capture.Count(), 0u);
}

// Enumerations are written as their numbers, here 99 and 220, under the member names checked
// below.
TEST_F(ColorJSONTest, SettingsWriteOnlyWhatDiffersFromTheDefault) {
    ColorManagementSettings settings;
    settings.SetColorManagementSystem(kColorManagementSystem_Bypassed);
    settings.SetSDRGamma(kSDRGamma_220);
    ser::JSONObject const members = Members(settings.ToSerializedString());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(ser::AnyToUInt64(Member(members, "colorManagementSystem")), 99u);
    EXPECT_EQ(ser::AnyToUInt64(Member(members, "sdrGamma")), 220u);

    // Two fields are not part of the form.
    ColorManagementSettings extra = settings;
    extra.SetAutoInputGamutCompressionEnabled(true);
    extra.SetUseOutputPeakLuminanceInColorConversion(true);
    EXPECT_EQ(extra.ToSerializedString(), settings.ToSerializedString());
    // What is not written cannot come back: both switches were on before the round trip and are
    // off after it.
    ColorManagementSettings const read = ColorManagementSettingsFromSerializedString(extra.ToSerializedString());
    EXPECT_FALSE(read.GetAutoInputGamutCompressionEnabled());
    EXPECT_FALSE(read.GetUseOutputPeakLuminanceInColorConversion());
}

TEST_F(ColorJSONTest, SettingsRoundTrip) {
    // A value outside the named enumerators, -3, is included to show that the form carries the
    // plain number.
    ColorManagementSettings settings(kGraphicsWhiteLuminance_203, kLUTInterpolationMethod_Tetrahedral,
                                     U8("studio/config.ocio"), kColorManagementSystem_OCIO, true, kSDRGamma_196,
                                     static_cast<EnableLogColorManagement>(-3), kColorAwareEffects_Enabled, false);
    UTF8String const text = settings.ToSerializedString();
    ser::JSONObject const members = Members(text);
    // The constructor takes nine arguments and the text has eight members; a setting left at its
    // default has none.
    EXPECT_EQ(members.size(), 8u);
    // A negative signed field is written widened with its sign, as an unsigned number.
    EXPECT_EQ(ser::AnyToUInt64(Member(members, "enableLogColorManagement")), static_cast<std::uint64_t>(-3));
    EXPECT_EQ(std::any_cast<bool>(Member(members, "autoToneMapEnabled")), true);
    EXPECT_EQ(ser::AnyToUInt64(Member(members, "colorAwareEffectsEnabled")), 1u);
    // The widened number must turn back into -3 here, or the comparison fails.
    EXPECT_EQ(ColorManagementSettingsFromSerializedString(text), settings);
}

// Numbers are accepted as 64-bit integers and cut to the width of the field, so 4294967396 is read
// as 100. The switch for colour-aware effects is decided before any cutting: every number but 0
// turns it on, and 7 equals the setting made with true.
TEST_F(ColorJSONTest, SettingsReadNumbers) {
    struct Case {
        char const* text;
        ColorManagementSettings expected;
    };
    ColorManagementSettings gamma;
    gamma.SetSDRGamma(static_cast<SDRGamma>(-5));
    ColorManagementSettings lowBits(kGraphicsWhiteLuminance_100);
    ColorManagementSettings aware;
    aware.SetColorAwareEffectsEnabled(true);
    // Expected for the text whose settings sit inside a "SerializerWrappedObject" member; the
    // reader looks through that wrapper as if its content were the root.
    ColorManagementSettings wrapped;
    wrapped.SetSDRGamma(kSDRGamma_196);
    for (Case const& c : {
             Case{R"({"sdrGamma": -5})", gamma},
             Case{R"({"graphicsWhiteLuminance": 4294967396})", lowBits}, // 2^32 + 100
             Case{R"({"colorAwareEffectsEnabled": 7})", aware},
             Case{R"({"colorAwareEffectsEnabled": 4294967296})", aware}, // the 64-bit number is not 0
             Case{R"({"colorAwareEffectsEnabled": 0})", ColorManagementSettings()},
             Case{R"({"SerializerWrappedObject": {"sdrGamma": 196}})", wrapped},
             Case{R"({"unknown": [1, 2], "sdrGamma": 240})", ColorManagementSettings()},
         }) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(c.text)), c.expected) << c.text;
        EXPECT_EQ(capture.Count(), 0u) << c.text;
    }
}

// A bool member takes a JSON bool or exactly the lower-case texts "true" and "false". Text members
// are more lenient, since a wrong type there leaves the rest of the read intact.
TEST_F(ColorJSONTest, SettingsReadBoolsAndTexts) {
    {
        moxtest::AssertCapture capture;
        EXPECT_TRUE(ColorManagementSettingsFromSerializedString(U8(R"({"autoToneMapEnabled": "true"})"))
                        .GetAutoToneMapEnabled());
        EXPECT_FALSE(ColorManagementSettingsFromSerializedString(U8(R"({"autoToneMapEnabled": "false"})"))
                         .GetAutoToneMapEnabled());
        EXPECT_TRUE(
            ColorManagementSettingsFromSerializedString(U8(R"({"autoToneMapEnabled": true})")).GetAutoToneMapEnabled());
        // A text member of another type reads as the empty text.
        ColorManagementSettings const numberFile =
            ColorManagementSettingsFromSerializedString(U8(R"({"ocioConfigurationFile": 5, "sdrGamma": 220})"));
        EXPECT_TRUE(numberFile.GetOCIOConfigurationFile().empty());
        // The number given for the file name did not stop the reading of the other member.
        EXPECT_EQ(numberFile.GetSDRGamma(), kSDRGamma_220);
        EXPECT_TRUE(ColorManagementSettingsFromSerializedString(U8(R"({"ocioConfigurationFile": null})"))
                        .GetOCIOConfigurationFile()
                        .empty());
        EXPECT_EQ(capture.Count(), 0u);
    }
    // Any other value of a bool member fails the whole read.
    for (char const* text : {
             R"({"autoToneMapEnabled": "yes", "sdrGamma": 220})",
             R"({"autoToneMapEnabled": "TRUE", "sdrGamma": 220})",
             R"({"autoToneMapEnabled": "1", "sdrGamma": 220})",
             R"({"autoToneMapEnabled": 1, "sdrGamma": 220})", // a 64-bit integer, not a 32-bit one
             R"({"autoToneMapEnabled": null, "sdrGamma": 220})",
             R"({"autoToneMapEnabled": {}, "sdrGamma": 220})",
         }) {
        moxtest::AssertCapture capture;
        // Each text also holds a valid sdrGamma of 220, so equality with the defaults shows that
        // nothing read from a failed text is kept.
        EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(text)), ColorManagementSettings()) << text;
        EXPECT_TRUE(capture.Contains("false", kSettingsReadFailure)) << text;
        EXPECT_EQ(capture.Count(), 1u) << text;
    }
}

// Number members are strict: fractions, texts, null and bools fail the read. So does a root, or
// the content of a wrapper, that is not an object.
TEST_F(ColorJSONTest, SettingsReadFailuresGiveDefaults) {
    // Wrong types of number members, and roots that are no objects.
    for (char const* text : {
             R"({"sdrGamma": 2.2})",
             R"({"sdrGamma": "220"})",
             R"({"sdrGamma": null})",
             R"({"sdrGamma": true})",
             R"([{"sdrGamma": 220}])",
             R"("text")",
             R"(null)",
             R"(12)",
             R"({"SerializerWrappedObject": [1]})",
             R"({"SerializerWrappedObject": null})",
         }) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(text)), ColorManagementSettings()) << text;
        EXPECT_TRUE(capture.Contains("false", kSettingsReadFailure)) << text;
        EXPECT_EQ(capture.Count(), 1u) << text;
    }
    // Text that is not JSON is reported twice: by the reading and by the reader.
    for (char const* text : {"", "not json", "{", R"({"sdrGamma": 220} trailing)", "{'sdrGamma': 220}"}) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(text)), ColorManagementSettings()) << text;
        // Asserted rather than expected, because both reports are indexed below. Their order is
        // fixed too: first the parser's, then the reader's.
        ASSERT_EQ(capture.Count(), 2u) << text;
        auto const reports = capture.Reports();
        EXPECT_EQ(reports[0].condition, "v");
        EXPECT_EQ(reports[0].message, "struct moxmediatypes::color::ColorManagementSettings");
        EXPECT_EQ(reports[0].function,
                  "moxcore::serialization::Serializer<struct moxmediatypes::color::ColorManagementSettings>::"
                  "FromUTF8String");
        EXPECT_EQ(reports[1].condition, "false");
        EXPECT_EQ(reports[1].message, kSettingsReadFailure);
        EXPECT_EQ(reports[1].file, "src/ColorProfile");
        EXPECT_EQ(reports[1].function, "moxmediatypes::color::ColorManagementSettingsFromSerializedString");
    }
}

// ---- Colour spaces --------------------------------------------------------------------

TEST_F(ColorJSONTest, DefaultColorSpaceWritesTheEmptyObject) {
    EXPECT_EQ(ColorSpace().ToSerializedString(), U8("{}"));
    // The metadata version alone is not written, and reads back as the default.
    ColorSpace version;
    version.colorSpaceMetadata.metadataVersion = 3;
    EXPECT_EQ(version.ToSerializedString(), U8("{}"));
    ColorSpace const read = ColorSpaceFromSerializedString(U8("{}"));
    EXPECT_TRUE(read.empty());
    // The version starts at 2, so the 3 set above would be lost in a round trip.
    EXPECT_EQ(read.colorSpaceMetadata.metadataVersion, 2);
}

// Builds a colour space from a profile and metadata, and looks at the members one by one before
// reading them back, so that an error made alike by writer and reader is still noticed.
TEST_F(ColorJSONTest, ModelColorSpaceRoundTrip) {
    ColorSpaceMetaData metadata;
    metadata.SetPeakLuminance(static_cast<PeakLuminance>(1000));
    ColorSpace const model(BT709(), metadata);
    UTF8String const text = model.ToSerializedString();

    ser::JSONObject const members = Members(text);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(ser::AnyToUInt64(Member(members, "baseProfileType")), 1u);
    ser::JSONObject const& profile = ser::AsObject(Member(members, "baseColorProfile"));
    EXPECT_EQ(std::any_cast<UTF8String>(Member(profile, "colorProfileName")), U8("BT.709 RGB Full"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(
        ser::DecodeBinaryDataFromUTF8String(std::any_cast<UTF8String>(Member(profile, "colorProfileData")), bytes));
    // Tagged sets no data buffer, so these eight bytes were added on the way from the constructor
    // to the text.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 0, 0, 0xE8, 3, 0, 0}));
    ser::JSONObject const& metadataMembers = ser::AsObject(Member(members, "colorSpaceMetadata"));
    ASSERT_EQ(metadataMembers.size(), 1u);
    EXPECT_EQ(ser::AnyToUInt64(Member(metadataMembers, "peakLuminance")), 1000u);

    ColorSpace const read = ColorSpaceFromSerializedString(text);
    EXPECT_EQ(read, model);
    EXPECT_EQ(read.ToGuid(), model.ToGuid());
    // Reading does not keep the text it was given; the first write of this object produces its
    // own.
    EXPECT_FALSE(read.cachedSerializedString.HasValue());
}

TEST_F(ColorJSONTest, ColorSpaceMembersRoundTrip) {
    ColorSpace colorSpace = Tagged("icc profile");
    colorSpace.baseProfileType = kBaseProfileType_ICC;
    colorSpace.colorSpaceLinearized = true;
    colorSpace.colorSpaceMetadata.metadataVersion = -7; // written as a signed number
    // With this field set the metadata is written, and the version goes with it. A changed version
    // alone would be left out, as the version test above shows.
    colorSpace.colorSpaceMetadata.SetDataRangeInfoValid(static_cast<DataRangeInfoValid>(1));
    std::string profileBytes(3000, '\0');
    // Since 7 is odd, the products run through all 256 byte values, zero included, before they
    // repeat, and 3000 bytes hold several such rounds.
    for (std::size_t i = 0; i < profileBytes.size(); ++i) profileBytes[i] = static_cast<char>(i * 7);
    colorSpace.baseColorProfile.profileDataBuffer = moxcore::RecycledMemory::Create(profileBytes.size());
    std::memcpy(colorSpace.baseColorProfile.profileDataBuffer->GetData(), profileBytes.data(), profileBytes.size());

    UTF8String const text = colorSpace.ToSerializedString();
    ser::JSONObject const members = Members(text);
    EXPECT_EQ(std::any_cast<bool>(Member(members, "colorSpaceLinearized")), true);
    ser::JSONObject const& metadata = ser::AsObject(Member(members, "colorSpaceMetadata"));
    EXPECT_EQ(std::any_cast<std::int64_t>(Member(metadata, "metadataVersion")), -7);
    EXPECT_TRUE(colorSpace.baseColorProfile.cachedGuid.HasValue()); // writing took the profile's GUID

    ColorSpace const read = ColorSpaceFromSerializedString(text);
    EXPECT_EQ(read, colorSpace);
    // Equal content must give an equal GUID, although one object was built by hand and the other
    // read from text.
    EXPECT_EQ(read.ToGuid(), colorSpace.ToGuid());
    // The wrapper object is accepted for colour spaces just as it is for the settings.
    ColorSpace const wrapped = ColorSpaceFromSerializedString(U8("{\"SerializerWrappedObject\": ") + text + U8("}"));
    EXPECT_EQ(wrapped, colorSpace);
}

// A data member that is present gives a buffer even if it holds no bytes, and a colour space with
// such a buffer does not count as empty. Writing keeps the difference by putting the member out
// again.
TEST_F(ColorJSONTest, ProfileDataOfNoBytesReadsAsAZeroByteBuffer) {
    ColorSpace const read =
        ColorSpaceFromSerializedString(U8(R"({"baseColorProfile": {"colorProfileData": ""}, "baseProfileType": 2})"));
    // Asserted because the next line uses the pointer.
    ASSERT_TRUE(read.baseColorProfile.profileDataBuffer);
    EXPECT_EQ(read.baseColorProfile.profileDataBuffer->GetSize(), 0u);
    EXPECT_FALSE(read.empty());
    EXPECT_EQ(read.baseProfileType, 2);
    ser::JSONObject const members = Members(read.ToSerializedString());
    ser::JSONObject const& profile = ser::AsObject(Member(members, "baseColorProfile"));
    EXPECT_EQ(std::any_cast<UTF8String>(Member(profile, "colorProfileData")), UTF8String());

    // A data member of another type reads as no text, and so as zero bytes.
    ColorSpace const number = ColorSpaceFromSerializedString(U8(R"({"baseColorProfile": {"colorProfileData": 5}})"));
    ASSERT_TRUE(number.baseColorProfile.profileDataBuffer);
    EXPECT_EQ(number.baseColorProfile.profileDataBuffer->GetSize(), 0u);
}

// Undecodable data fails the whole read: the name "p" and the profile type 2 in the same text are
// dropped, and the default colour space is returned with a single report.
TEST_F(ColorJSONTest, ProfileDataThatDoesNotDecodeFailsTheRead) {
    // "AQID" is the three bytes 01 02 03; each text below breaks it somewhere.
    for (char const* data : {"AQID!!!!", "AQI", "AQIDB", "A===", "AQID AQID", "AQ=D"}) {
        std::string const text =
            std::string(R"({"baseColorProfile": {"colorProfileName": "p", "colorProfileData": ")") + data +
            R"("}, "baseProfileType": 2})";
        moxtest::AssertCapture capture;
        ColorSpace const read = ColorSpaceFromSerializedString(U8(text));
        EXPECT_EQ(read, BT709()) << data;
        EXPECT_EQ(capture.Count(), 1u) << data;
        EXPECT_TRUE(capture.Contains("DecodeBinaryDataFromUTF8String(text, bytes)",
                                     "colorProfileData is not valid encoded data"))
            << data;
    }
}

// Unlike the settings reader, this one stays silent about wrong types and returns the default
// colour space; a caller can tell only by comparing the result.
TEST_F(ColorJSONTest, ColorSpaceReadFailuresGiveTheDefaultColorSpace) {
    // Wrong types, with no report of the reader's own.
    for (char const* text : {
             R"({"baseProfileType": "1"})",
             R"({"baseProfileType": 1.5})",
             R"({"baseProfileType": null})",
             R"({"colorSpaceLinearized": 1})",
             R"({"colorSpaceLinearized": null})",
             R"({"baseColorProfile": "p"})",
             R"({"baseColorProfile": null})",
             R"({"colorSpaceMetadata": []})",
             R"({"colorSpaceMetadata": {"peakLuminance": "1000"}})",
             R"([])",
             R"(null)",
             R"(true)",
         }) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorSpaceFromSerializedString(U8(text)), BT709()) << text;
        EXPECT_EQ(capture.Count(), 0u) << text;
    }
    // Text that is not JSON: the reading's report only.
    for (char const* text : {"", "{", "}", "{\"baseProfileType\": 1,}", "\xFF\xFE"}) {
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorSpaceFromSerializedString(U8(text)), BT709()) << text;
        // One report here against two for the settings, since only the parser speaks.
        ASSERT_EQ(capture.Count(), 1u) << text;
        EXPECT_TRUE(capture.Contains("v", "struct moxmediatypes::color::ColorSpace")) << text;
        EXPECT_EQ(capture.Reports()[0].function,
                  "moxcore::serialization::Serializer<struct moxmediatypes::color::ColorSpace>::FromUTF8String");
    }
    // Without a default installed, the fallback is an empty colour space.
    SetDefaultColorSpace(ColorSpace());
    moxtest::AssertCapture capture;
    EXPECT_TRUE(ColorSpaceFromSerializedString(U8("[]")).empty());
}

// Each colour space returned by the reader has its GUID computed and can be found under it in the
// cache, whether it came from the text or is the fallback.
TEST_F(ColorJSONTest, ReadColorSpacesJoinTheCache) {
    ColorSpace const read = ColorSpaceFromSerializedString(
        U8(R"({"baseColorProfile": {"colorProfileName": "joins the cache"}, "baseProfileType": 3})"));
    EXPECT_TRUE(read.cachedGuid.HasValue());
    EXPECT_EQ(RetrieveColorSpaceFromCache(read.ToGuid()), read);
    // The fallback joins it too.
    moxtest::AssertCapture capture;
    ColorSpace const fallback = ColorSpaceFromSerializedString(U8("[]"));
    EXPECT_TRUE(fallback.cachedGuid.HasValue());
    // The fallback here is the default from SetUp, so it is found under that colour space's GUID.
    EXPECT_EQ(RetrieveColorSpaceFromCache(BT709().ToGuid()), BT709());
}

// The text is stored by the first write and not renewed when a field changes, so all fields must
// be set before the first write if the text is to show them.
TEST_F(ColorJSONTest, CachedTextStaysAfterChanges) {
    ColorSpace colorSpace = Tagged("cached text");
    UTF8String const first = colorSpace.ToSerializedString();
    EXPECT_TRUE(colorSpace.cachedSerializedString.HasValue());
    colorSpace.baseProfileType = kBaseProfileType_OCIO;
    EXPECT_EQ(colorSpace.ToSerializedString(), first);
    // A copy takes the stored text along, not only the fields.
    ColorSpace const copy = colorSpace;
    EXPECT_EQ(copy.ToSerializedString(), first);

    // A GUID taken before a change stays; a round trip through the text gives the old content.
    ColorSpace guid = Tagged("stale guid");
    moxcore::Guid const before = guid.ToGuid();
    guid.baseProfileType = kBaseProfileType_OCIO;
    EXPECT_EQ(guid.ToGuid(), before);
    // Taking the GUID did not store a text, so this text is written from the changed fields. The
    // object read from it has no GUID yet and gets one that fits the new profile type.
    ColorSpace const read = ColorSpaceFromSerializedString(guid.ToSerializedString());
    EXPECT_EQ(read.baseProfileType, kBaseProfileType_OCIO);
    EXPECT_NE(read.ToGuid(), before);
}

// ---- Hostile text ---------------------------------------------------------------------

TEST_F(ColorJSONTest, DeepNestingIsNotJSON) {
    // Both depths must be refused by a limit and not by running out of stack, which 100000 levels
    // would risk in a recursive parser. The 100 arrays accepted further down show that the limit
    // lies between the two sizes.
    for (std::size_t depth : {600u, 100000u}) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
        text += "1";
        text += std::string(depth, '}');
        std::string array = std::string(depth, '[') + std::string(depth, ']');
        moxtest::AssertCapture capture;
        EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(text)), ColorManagementSettings()) << depth;
        EXPECT_EQ(ColorSpaceFromSerializedString(U8(array)), BT709()) << depth;
        // The report has to come from the parser, which means the text was refused as a whole and
        // not for a wrong member type.
        EXPECT_TRUE(capture.Contains("v")) << depth;
    }
    // Moderate nesting inside an ignored member is fine.
    std::string nested = R"({"sdrGamma": 220, "other": )" + std::string(100, '[') + std::string(100, ']') + "}";
    moxtest::AssertCapture capture;
    EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(nested)).GetSDRGamma(), kSDRGamma_220);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(ColorJSONTest, EmbeddedZeroIsMalformedText) {
    // The lengths count the zero and what follows: 17 characters of valid JSON, the zero and 7
    // letters make 25. Without a length the string would end at the zero and be valid.
    std::string const settings("{\"sdrGamma\": 220}\0garbage", 25);
    std::string const colorSpace("{\"baseProfileType\": 2}\0", 23);
    moxtest::AssertCapture capture;
    EXPECT_EQ(ColorManagementSettingsFromSerializedString(U8(settings)), ColorManagementSettings());
    EXPECT_TRUE(capture.Contains("v", "struct moxmediatypes::color::ColorManagementSettings"));
    EXPECT_TRUE(capture.Contains("false", kSettingsReadFailure));
    EXPECT_EQ(ColorSpaceFromSerializedString(U8(colorSpace)), BT709());
    EXPECT_TRUE(capture.Contains("v", "struct moxmediatypes::color::ColorSpace"));
    // A zero inside a string member is written escaped, so the text itself holds none.
    ColorSpace zeroName;
    // The explicit length of 3 keeps the zero and the letter after it in the name.
    zeroName.baseColorProfile.colorProfileName = U8(std::string("a\0b", 3));
    zeroName.baseProfileType = kBaseProfileType_Tagged;
    UTF8String const text = zeroName.ToSerializedString();
    EXPECT_EQ(text.find(static_cast<unsigned char>(0)), UTF8String::npos);
    EXPECT_EQ(ColorSpaceFromSerializedString(text), zeroName);
}

// ---- Failing writes -------------------------------------------------------------------

#ifndef MOX_TEST_NO_ALLOCATION_FAILURES
TEST_F(ColorJSONTest, FailingColorSpaceWriteGivesTheDefaultTextWithoutKeepingIt) {
    // Fails the first large allocation of a write, then the second, and so on until a write needs
    // fewer than n. A write that fails must return the default colour space's text, report it, and
    // leave nothing behind in the object.
    ColorSpace colorSpace = Tagged("a colour space whose name is long enough to need memory of its own");
    colorSpace.colorSpaceMetadata.SetPeakLuminance(static_cast<PeakLuminance>(600));
    // Written from a copy, so that colorSpace itself stores no text. The copies made in the loop
    // would otherwise bring the text along and have nothing left to write.
    UTF8String const ownText = ColorSpace(colorSpace).ToSerializedString();
    UTF8String const defaultText = BT709().ToSerializedString();
    int failures = 0;
    for (int n = 1; n < 1000; ++n) {
        ColorSpace fresh = colorSpace;
        moxtest::AssertCapture capture;
        UTF8String text;
        // Armed only after the copy, the capture and the string exist, so that the failure falls
        // inside the call.
        tAllocationsBeforeFailure = n;
        EXPECT_NO_THROW(text = fresh.ToSerializedString()) << n;
        // The counter at 0 means that the allocation was reached and failed; a positive rest means
        // the call needed fewer. This must be read before the counter is cleared.
        bool const failed = tAllocationsBeforeFailure == 0;
        // Disarmed before the checks below, which allocate as well.
        tAllocationsBeforeFailure = 0;
        if (!failed) {
            EXPECT_EQ(text, ownText);
            break;
        }
        if (text == ownText) continue; // the failed allocation was not on the way to the text
        ++failures;
        EXPECT_EQ(text, defaultText) << n;
        // Had the default's text been stored here, the object would go on returning another colour
        // space's text.
        EXPECT_FALSE(fresh.cachedSerializedString.HasValue()) << n;
        EXPECT_TRUE(capture.Contains("false", "ColorSpace serialization failed: std::bad_alloc")) << n;
        // The next call writes the colour space's own text.
        EXPECT_EQ(fresh.ToSerializedString(), ownText) << n;
    }
    // Makes sure that at least one round took the failing path; otherwise the checks in the loop
    // might never have run.
    EXPECT_GT(failures, 0);
}

TEST_F(ColorJSONTest, FailingColorSpaceWriteBuildsTheDefaultsTextFromItsFields) {
    // The default colour space carries a text that no longer matches its fields.
    ColorSpace stale = BT709();
    // This write stores the text, so the field changed on the next line is missing from it.
    UTF8String const staleText = stale.ToSerializedString();
    stale.colorSpaceLinearized = true;
    SetDefaultColorSpace(stale);
    // The same fields as the stale object, but changed before the first write, so this text
    // includes the linearized member.
    ColorSpace current = BT709();
    current.colorSpaceLinearized = true;
    UTF8String const defaultText = current.ToSerializedString();
    // If the two texts were equal, the loop could not tell a newly built text from the stored one.
    ASSERT_NE(defaultText, staleText);

    ColorSpace const colorSpace = Tagged("a colour space whose name is long enough to need memory of its own");
    UTF8String const ownText = ColorSpace(colorSpace).ToSerializedString();
    int failures = 0;
    for (int n = 1; n < 1000; ++n) {
        ColorSpace fresh = colorSpace;
        moxtest::AssertCapture capture;
        UTF8String text;
        tAllocationsBeforeFailure = n;
        EXPECT_NO_THROW(text = fresh.ToSerializedString()) << n;
        bool const failed = tAllocationsBeforeFailure == 0;
        tAllocationsBeforeFailure = 0;
        if (!failed) break;
        if (text == ownText) continue;
        ++failures;
        // Returning the default's stored text would give staleText here and fail.
        EXPECT_EQ(text, defaultText) << n;
    }
    EXPECT_GT(failures, 0);
}

// The settings have no default text to fall back on, so a failed write returns an empty one. One
// object can serve all rounds, because each call writes its text anew and so allocates again.
TEST_F(ColorJSONTest, FailingSettingsWriteGivesEmptyText) {
    ColorManagementSettings settings;
    settings.SetOCIOConfigurationFile(U8("a configuration file name long enough to need memory of its own"));
    settings.SetSDRGamma(kSDRGamma_196);
    UTF8String const ownText = settings.ToSerializedString();
    int failures = 0;
    for (int n = 1; n < 1000; ++n) {
        moxtest::AssertCapture capture;
        UTF8String text;
        tAllocationsBeforeFailure = n;
        EXPECT_NO_THROW(text = settings.ToSerializedString()) << n;
        bool const failed = tAllocationsBeforeFailure == 0;
        tAllocationsBeforeFailure = 0;
        if (!failed) break;
        if (text == ownText) continue;
        ++failures;
        EXPECT_TRUE(text.empty()) << n;
        EXPECT_TRUE(capture.Contains("false", "ColorManagementSettings serialization failed")) << n;
    }
    EXPECT_GT(failures, 0);
}

// Looks only at exceptions: the results are dropped, since either the content or the fallback is
// acceptable when memory runs out.
TEST_F(ColorJSONTest, FailingReadsLetNoExceptionEscape) {
    UTF8String const colorSpaceText =
        ColorSpace(Tagged("a colour space whose name is long enough to need memory of its own"), ColorSpaceMetaData())
            .ToSerializedString();
    UTF8String const settingsText =
        ColorManagementSettings(kGraphicsWhiteLuminance_300, kLUTInterpolationMethod_Tetrahedral,
                                U8("a configuration file name long enough to need memory of its own"),
                                kColorManagementSystem_OCIO, true, kSDRGamma_196, kEnableLogColorManagement_Default,
                                kColorAwareEffects_Enabled, false)
            .ToSerializedString();
    // The loop ends when reading the colour space needs fewer than n large blocks; 2000 is only an
    // upper bound.
    for (int n = 1; n < 2000; ++n) {
        moxtest::AssertCapture capture;
        tAllocationsBeforeFailure = n;
        EXPECT_NO_THROW(ColorSpaceFromSerializedString(colorSpaceText)) << n;
        bool const failed = tAllocationsBeforeFailure == 0;
        // Armed anew, because the first read has used up the count or part of it; the second read
        // then fails at its own n-th block.
        tAllocationsBeforeFailure = n;
        EXPECT_NO_THROW(ColorManagementSettingsFromSerializedString(settingsText)) << n;
        tAllocationsBeforeFailure = 0;
        if (!failed) break;
    }
}
#endif
