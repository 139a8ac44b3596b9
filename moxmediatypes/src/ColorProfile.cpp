// Colour profiles, colour spaces, their metadata and the colour-management settings:
// content GUIDs and JSON forms.
#include "moxmediatypes/ColorManagementSettings.h"

#include "LoadOrder.h"
#include "moxmediatypes/ColorProfile.h"
#include "moxmediatypes/ColorSpace.h"

#include "ColorJSON.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Guid.h"
#include "moxcore/Memory.h"
#include "moxcore/Serialization.h"

#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using moxmediatypes::ColorProfile;
using moxmediatypes::ColorSpaceMetaData;
using moxmediatypes::color::ColorManagementSettings;
using moxmediatypes::color::ColorSpace;

// ---- JSON converters of the colour values --------------------------------------------

namespace moxcore::serialization {

// Hashes colour profiles, colour spaces, their metadata and the colour-management settings into
// GUIDs, writes them as JSON and reads them back. The serializing functions go through one
// converter per type, and these nest: a colour space calls the converters of its profile and its
// metadata, and its GUID likewise takes in theirs. A converter leaves out members that hold a
// chosen default, which its reading half has to supply again. Profiles and colour spaces keep a
// GUID once it is computed, and colour spaces their text too, so the fields must be final before
// the first such call. The converters let exceptions out, while the functions that take or give
// serialized text catch them and return a fallback.
template <>
struct SerializedTypeName<ColorManagementSettings> {
    static std::string Get() { return "struct moxmediatypes::color::ColorManagementSettings"; }
};
template <>
struct SerializedTypeName<ColorSpace> {
    static std::string Get() { return "struct moxmediatypes::color::ColorSpace"; }
};

// The four converters are declared here because the functions in between use them, while their
// bodies stand at the end of the file. An explicit specialization has to be declared before the
// first use that would instantiate the primary template.
template <>
struct JSONConvert<ColorProfile> {
    static std::any ToJSON(ColorProfile const& inProfile);
    static ColorProfile FromJSON(std::any const& inValue);
};
template <>
struct JSONConvert<ColorSpaceMetaData> {
    static std::any ToJSON(ColorSpaceMetaData const& inMetadata);
    static ColorSpaceMetaData FromJSON(std::any const& inValue);
};
template <>
struct JSONConvert<ColorSpace> {
    static std::any ToJSON(ColorSpace const& inColorSpace);
    static ColorSpace FromJSON(std::any const& inValue);
};
template <>
struct JSONConvert<ColorManagementSettings> {
    static std::any ToJSON(ColorManagementSettings const& inSettings);
    static ColorManagementSettings FromJSON(std::any const& inValue);
};

} // namespace moxcore::serialization

namespace moxmediatypes {

namespace {

using moxcore::Guid;
using moxcore::UTF8String;
using namespace moxcore::serialization;

// Used as the file argument of the reports in this namespace; the profile converter further down
// lies in another namespace and spells the same text out.
char const* const kSourceFile = "src/ColorProfile";

// The colour-space type names.
UTF8String const sColorSpaceTypeICC MOX_LOAD_ORDER(MOX_LOAD_COLOR_SPACE_TYPE_NAMES) = moxcore::AsciiToUTF8("icc");
UTF8String const sColorSpaceTypeTagged MOX_LOAD_ORDER(MOX_LOAD_COLOR_SPACE_TYPE_NAMES) = moxcore::AsciiToUTF8("tagged");
UTF8String const sColorSpaceTypeOCIO MOX_LOAD_ORDER(MOX_LOAD_COLOR_SPACE_TYPE_NAMES) = moxcore::AsciiToUTF8("ocio");

// The bytes of a profile: none for no buffer or a buffer without data.
struct ProfileBytes {
    // Points into the profile's own buffer and owns nothing, so it must not outlive that buffer or
    // a new allocation in it.
    unsigned char const* data = nullptr;
    std::size_t size = 0;
};

// The size is read only when there is a data pointer, so a size other than 0 implies a usable
// pointer. The callers rely on this and test the size alone.
ProfileBytes GetProfileBytes(ColorProfile const& inProfile) noexcept {
    ProfileBytes bytes;
    if (inProfile.profileDataBuffer && inProfile.profileDataBuffer->GetData() != nullptr) {
        bytes.data = static_cast<unsigned char const*>(inProfile.profileDataBuffer->GetData());
        bytes.size = inProfile.profileDataBuffer->GetSize();
    }
    return bytes;
}

// <0, 0 or >0 as the profile bytes compare: the buffer's presence first, then the byte
// count, then the bytes.
int CompareProfileData(ColorProfile const& inA, ColorProfile const& inB) noexcept {
    bool const hasA = static_cast<bool>(inA.profileDataBuffer);
    bool const hasB = static_cast<bool>(inB.profileDataBuffer);
    // A profile without a buffer sorts before one with a buffer, even if that buffer holds no
    // bytes; the two are therefore not equal.
    if (hasA != hasB) return hasA ? 1 : -1;
    // Covers both buffers missing as well as both profiles sharing one buffer, where comparing the
    // bytes would be wasted work.
    if (!hasA || inA.profileDataBuffer == inB.profileDataBuffer) return 0;
    ProfileBytes const a = GetProfileBytes(inA);
    ProfileBytes const b = GetProfileBytes(inB);
    // The shorter data sorts first whatever it contains: three bytes FF FF FF come before four
    // bytes 00 00 00 00. This gives a consistent order, not an alphabetical one.
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    // With equal sizes of 0 either pointer may be null, which memcmp does not allow, so it is not
    // called then.
    return a.size == 0 ? 0 : std::memcmp(a.data, b.data, a.size);
}

// The text of the default colour space, built from its fields (a text it keeps may be stale).
UTF8String DefaultColorSpaceText() noexcept {
    try {
        // The converter is called directly because ColorSpace::ToSerializedString ends in this
        // function when it fails; going through it could recurse without end.
        color::ColorSpace const fallback = color::GetDefaultColorSpace();
        return GetJSONUTF8String(JSONConvert<color::ColorSpace>::ToJSON(fallback), false);
    } catch (...) {
        // The function is noexcept and is the last resort of a failed serialization, so a second
        // failure gives the empty text instead of ending the program.
        return UTF8String();
    }
}

} // namespace

// ---- ColorProfile ---------------------------------------------------------------------

ColorProfile::ColorProfile(ColorProfile&& ioOther) noexcept
    : colorProfileName(std::move(ioOther.colorProfileName)), profileDataBuffer(std::move(ioOther.profileDataBuffer)),
      cachedGuid(ioOther.cachedGuid) {
    // A moved-from string is valid but its content is unspecified, so it is cleared explicitly.
    // The cached GUID is copied by the move and has to be reset, or the source would keep the GUID
    // of content it has given away.
    ioOther.colorProfileName.clear();
    ioOther.cachedGuid.Reset();
}

ColorProfile& ColorProfile::operator=(ColorProfile&& ioOther) noexcept {
    // Without this test a self-move would run into the clearing lines below and wipe the object's
    // own name, buffer and GUID.
    if (this != &ioOther) {
        colorProfileName = std::move(ioOther.colorProfileName);
        profileDataBuffer = std::move(ioOther.profileDataBuffer);
        cachedGuid = ioOther.cachedGuid;
        ioOther.colorProfileName.clear();
        ioOther.profileDataBuffer.reset();
        ioOther.cachedGuid.Reset();
    }
    return *this;
}

// An empty profile has the null GUID, and that result is not cached. Otherwise the GUID is a hash
// of a type label, the name and the profile bytes, in that order; changing the label or the order
// changes every GUID computed here.
Guid ColorProfile::ToGuid() const {
    if (empty()) return Guid();
    // A cached GUID is returned without comparing it with the fields, so it holds only as long as
    // name and buffer content stay as they were when it was published. A null GUID in the cache
    // counts as not computed.
    if (Guid const* cached = cachedGuid.Find(); cached != nullptr && !cached->IsNull()) return *cached;

    moxcore::Murmur3MixerState state;
    details::HashText(state, "MOXColorProfile");
    if (!colorProfileName.empty()) moxcore::UpdateHashState(state, colorProfileName.data(), colorProfileName.size());
    ProfileBytes const bytes = GetProfileBytes(*this);
    // A missing buffer and a buffer without data both add nothing, so they lead to the same GUID.
    if (bytes.size != 0) moxcore::UpdateHashState(state, bytes.data, bytes.size);
    Guid const result = moxcore::GetHashResult(state);
    cachedGuid.Publish(result);
    return result;
}

bool ColorProfile::operator==(ColorProfile const& inOther) const noexcept {
    return colorProfileName == inOther.colorProfileName && CompareProfileData(*this, inOther) == 0;
}

// Orders by name first and looks at the data only for equal names. It uses the same comparison as
// operator==, so two profiles are equal exactly when neither is less than the other.
bool ColorProfile::operator<(ColorProfile const& inOther) const noexcept {
    if (colorProfileName != inOther.colorProfileName) return colorProfileName < inOther.colorProfileName;
    return CompareProfileData(*this, inOther) < 0;
}

// ---- ColorSpaceMetaData ---------------------------------------------------------------

Guid ColorSpaceMetaData::ToGuid() const {
    // The null GUID stands for metadata that says nothing. The version does not count here:
    // version 3 with an unset peak luminance and the default range still gives the null GUID.
    // ColorSpace::ToGuid and the colour space converter use this to leave such metadata out.
    if (peakLuminance == color::kPeakLuminance_Unset && dataRangeInfoValid == kDataRangeInfoValid_Default) {
        return Guid();
    }
    moxcore::Murmur3MixerState state;
    details::HashText(state, "MOXColorSpaceMetadata");
    details::HashInt32(state, metadataVersion);
    // The two values enter the hash only when they differ from their defaults, while the version
    // is hashed whenever this point is reached.
    if (peakLuminance != color::kPeakLuminance_Unset) details::HashInt32(state, peakLuminance);
    if (dataRangeInfoValid != kDataRangeInfoValid_Default) details::HashInt32(state, dataRangeInfoValid);
    return moxcore::GetHashResult(state);
}

namespace color {

// ---- ColorSpace -----------------------------------------------------------------------

ColorSpace::ColorSpace(ColorSpace const& inBase, ColorSpaceMetaData const& inMetadata) : ColorSpace() {
    // Only a non-empty tagged colour space can serve as the base; anything else throws before a
    // field is set.
    if (inBase.empty()) throw moxcore::mox_exception("Constructor called for empty color space");
    if (inBase.baseProfileType != kBaseProfileType_Tagged) {
        throw moxcore::mox_exception("Constructor called for invalid color space type");
    }
    colorSpaceMetadata = inMetadata;

    // The profile bytes of a model colour space: the word 1, then the peak luminance.
    auto buffer = moxcore::RecycledMemory::Create(0);
    // Both words are stored in little-endian order so that the bytes, and the GUID hashed from
    // them, are the same on every host. A luminance value of 1000 gives 01 00 00 00 E8 03 00 00.
    auto* bytes = static_cast<unsigned char*>(buffer->Allocate(8));
    details::StoreLittleEndian32(1, bytes);
    details::StoreLittleEndian32(static_cast<std::uint32_t>(inMetadata.peakLuminance), bytes + 4);
    baseColorProfile.profileDataBuffer = std::move(buffer);

    // Only the type, the linear flag and the profile name come from the base. Its profile bytes
    // are replaced by the eight above and its metadata by the argument.
    baseProfileType = inBase.baseProfileType;
    colorSpaceLinearized = inBase.colorSpaceLinearized;
    baseColorProfile.colorProfileName = inBase.baseColorProfile.colorProfileName;
    // This has to stay the last step: the GUIDs are cached, so a field set afterwards would not be
    // reflected in them.
    ToGuid(); // fills both cached GUIDs
}

// A type outside the three named ones, such as kBaseProfileType_None, gives the empty text and is
// not an error.
UTF8String ColorSpace::GetColorSpaceTypeString() const {
    switch (baseProfileType) {
    case kBaseProfileType_Tagged:
        return sColorSpaceTypeTagged;
    case kBaseProfileType_ICC:
        return sColorSpaceTypeICC;
    case kBaseProfileType_OCIO:
        return sColorSpaceTypeOCIO;
    default:
        return UTF8String();
    }
}

// Hashes the label, the profile's GUID, the type, one byte for the linear flag and then the
// metadata's GUID. Calling ToGuid on the profile also fills that profile's cache. An empty colour
// space gives the null GUID, uncached.
Guid ColorSpace::ToGuid() const {
    if (empty()) return Guid();
    if (Guid const* cached = cachedGuid.Find(); cached != nullptr && !cached->IsNull()) return *cached;

    moxcore::Murmur3MixerState state;
    details::HashText(state, "MOXColorSpace");
    details::HashGuid(state, baseColorProfile.ToGuid());
    details::HashInt32(state, baseProfileType);
    details::HashByte(state, colorSpaceLinearized ? 1 : 0);
    Guid const metadata = colorSpaceMetadata.ToGuid();
    // Metadata at its defaults adds no bytes at all, so such a colour space has a GUID made from
    // the profile, type and flag alone.
    if (!metadata.IsNull()) details::HashGuid(state, metadata);
    Guid const result = moxcore::GetHashResult(state);
    cachedGuid.Publish(result);
    return result;
}

UTF8String ColorSpace::ToSerializedString() const {
    try {
        // The kept text is returned as it is, without a look at the fields, so it is only current
        // while they are unchanged since the first successful call.
        if (UTF8String const* cached = cachedSerializedString.Find()) return *cached;
        UTF8String text = GetJSONUTF8String(JSONConvert<ColorSpace>::ToJSON(*this), false);
        // Published only after the whole text has been built, so a failure in the converter leaves
        // the cache empty.
        cachedSerializedString.Publish(text);
        return text;
    } catch (std::exception const& e) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorSpace::ToSerializedString", "false",
                           "ColorSpace serialization failed: " << e.what());
    } catch (...) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorSpace::ToSerializedString", "false",
                           "ColorSpace serialization failed");
    }
    // The default colour space's text stands in, but is not kept: a later call tries again.
    return DefaultColorSpaceText();
}

// The cheap comparisons come first, so the profile bytes are compared only when all else is equal.
// The cached GUID and text take no part.
bool ColorSpace::operator==(ColorSpace const& inOther) const noexcept {
    return baseProfileType == inOther.baseProfileType && colorSpaceLinearized == inOther.colorSpaceLinearized &&
           colorSpaceMetadata == inOther.colorSpaceMetadata && baseColorProfile == inOther.baseColorProfile;
}

// Compares the same four fields as operator==, with the profile as the leading key. A field added
// to one operator has to be added to the other, or sorted containers and equality would disagree.
bool ColorSpace::operator<(ColorSpace const& inOther) const noexcept {
    if (baseColorProfile != inOther.baseColorProfile) return baseColorProfile < inOther.baseColorProfile;
    if (baseProfileType != inOther.baseProfileType) return baseProfileType < inOther.baseProfileType;
    // False sorts before true: since the flags differ here, this object is less exactly when the
    // other one is linearized.
    if (colorSpaceLinearized != inOther.colorSpaceLinearized) return inOther.colorSpaceLinearized;
    return colorSpaceMetadata < inOther.colorSpaceMetadata;
}

// Does not report a bad text to the caller by exception: the result is then the default colour
// space, or an empty one if even that cannot be made. Callers cannot tell a fallback from a text
// that really describes the default.
ColorSpace ColorSpaceFromSerializedString(UTF8String const& inText) {
    ColorSpace result;
    try {
        result = details::ReadSerializedText<ColorSpace>(inText);
    } catch (...) {
        // Text that is not JSON has been reported by the reading; other failures fall back
        // without a report.
        try {
            result = GetDefaultColorSpace();
        } catch (...) {
            result = ColorSpace();
        }
    }
    try {
        // The fallback is added to the cache as well. A failure here is only reported, because the
        // colour space itself is complete and still returned.
        AddColorSpaceToCache(result);
    } catch (std::exception const& e) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorSpaceFromSerializedString", "false",
                           "Adding the color space to the cache failed: " << e.what());
    } catch (...) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorSpaceFromSerializedString", "false",
                           "Adding the color space to the cache failed");
    }
    return result;
}

// ---- ColorManagementSettings ----------------------------------------------------------

Guid ColorManagementSettings::ToGuid() const {
    // Nothing is cached here, so each call hashes the current fields. The first two settings are
    // always hashed, the others only when they differ from the value they are tested against. With
    // all of those at that value, the hash covers the 23 characters of the label and two 32-bit
    // words, 31 bytes in total.
    moxcore::Murmur3MixerState state;
    details::HashText(state, "ColorManagementSettings");
    details::HashUInt32(state, graphicsWhiteLuminance);
    details::HashUInt32(state, lutInterpolationMethod);
    if (!ocioConfigurationFile.empty()) {
        moxcore::UpdateHashState(state, ocioConfigurationFile.data(), ocioConfigurationFile.size());
    }
    if (colorManagementSystem != kColorManagementSystem_Native) details::HashInt32(state, colorManagementSystem);
    if (autoToneMapEnabled) details::HashByte(state, 1);
    if (enableLogColorManagement != kEnableLogColorManagement_Default) {
        details::HashInt32(state, enableLogColorManagement);
    }
    if (sdrGamma != kSDRGamma_240) details::HashInt32(state, sdrGamma);
    if (colorAwareEffectsEnabled != kColorAwareEffects_Enabled) {
        details::HashByte(state, static_cast<std::uint8_t>(colorAwareEffectsEnabled));
    }
    if (autoInputGamutCompressionEnabled) details::HashByte(state, 1);
    if (useOutputPeakLuminanceInColorConversion) details::HashByte(state, 1);
    return moxcore::GetHashResult(state);
}

UTF8String ColorManagementSettings::ToSerializedString() const {
    try {
        return GetJSONUTF8String(JSONConvert<ColorManagementSettings>::ToJSON(*this), false);
    } catch (...) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorManagementSettings::ToSerializedString", "false",
                           "ColorManagementSettings serialization failed");
    }
    return UTF8String();
}

namespace {
// The tuple holds references into the argument and must not outlive it. Both operators below are
// built on it, so a setting listed here counts for equality and order alike, and the sequence of
// the list is the sort priority.
auto SettingsTuple(ColorManagementSettings const& inSettings) noexcept {
    return std::tie(inSettings.graphicsWhiteLuminance, inSettings.lutInterpolationMethod,
                    inSettings.ocioConfigurationFile, inSettings.colorManagementSystem, inSettings.autoToneMapEnabled,
                    inSettings.enableLogColorManagement, inSettings.sdrGamma, inSettings.colorAwareEffectsEnabled,
                    inSettings.autoInputGamutCompressionEnabled, inSettings.useOutputPeakLuminanceInColorConversion);
}
} // namespace

bool ColorManagementSettings::operator==(ColorManagementSettings const& inOther) const noexcept {
    return SettingsTuple(*this) == SettingsTuple(inOther);
}

bool ColorManagementSettings::operator<(ColorManagementSettings const& inOther) const noexcept {
    return SettingsTuple(*this) < SettingsTuple(inOther);
}

// A text that cannot be read is reported and gives default-constructed settings; there is no
// partial result, even if only one member was unreadable.
ColorManagementSettings ColorManagementSettingsFromSerializedString(UTF8String const& inText) {
    try {
        return details::ReadSerializedText<ColorManagementSettings>(inText);
    } catch (...) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ColorManagementSettingsFromSerializedString", "false",
                           "ColorManagementSettings Serialization ColorManagementSettingsFromSerializedString Failed");
    }
    return ColorManagementSettings();
}

} // namespace color
} // namespace moxmediatypes

// ---- JSON converters ------------------------------------------------------------------

namespace moxcore::serialization {

using moxmediatypes::details::JSONFlag;
using moxmediatypes::details::JSONLenientText;
using moxmediatypes::details::ReadMember;

std::any JSONConvert<ColorProfile>::ToJSON(ColorProfile const& inProfile) {
    JSONObject object;
    if (!inProfile.colorProfileName.empty()) {
        AddToObject(object, "colorProfileName", inProfile.colorProfileName, false);
    }
    // The member records that a buffer exists, not only its content. No buffer means no member,
    // while an empty buffer gives a member with zero bytes, so the distinction made by
    // CompareProfileData survives writing and reading.
    if (inProfile.profileDataBuffer) {
        // A buffer without data is written as zero bytes.
        void const* data = inProfile.profileDataBuffer->GetData();
        // The size counts only together with a data pointer, so the encoder is never given a null
        // pointer with a length above 0.
        std::size_t const size = data != nullptr ? inProfile.profileDataBuffer->GetSize() : 0;
        AddToObject(object, "colorProfileData", EncodeBinaryDataToUTF8String(data, size), false);
    }
    return object;
}

ColorProfile JSONConvert<ColorProfile>::FromJSON(std::any const& inValue) {
    JSONObject const& object = AsObject(inValue);
    ColorProfile profile;
    // A name that is not a string, such as a number, reads as the empty name instead of failing
    // the whole profile.
    profile.colorProfileName = ReadMember<JSONLenientText>(object, "colorProfileName", {}).value;
    if (ObjectHasProperty(object, "colorProfileData", false)) {
        UTF8String const text = ExtractPropertyFromObject<JSONLenientText>(object, "colorProfileData").value;
        std::vector<std::uint8_t> bytes;
        if (!DecodeBinaryDataFromUTF8String(text, bytes)) {
            // Keeping what decoded before the fault would make a truncated profile.
            MOX_REPORT("src/ColorProfile",
                       "moxcore::serialization::JSONConvert<struct moxmediatypes::ColorProfile>::FromJSON",
                       "DecodeBinaryDataFromUTF8String(text, bytes)", "colorProfileData is not valid encoded data");
            // The exception ends the reading of the enclosing colour space too, and
            // ColorSpaceFromSerializedString then falls back to the default one.
            throw std::invalid_argument("colorProfileData is not valid encoded data");
        }
        // The profile has a buffer after reading, also one of zero bytes.
        auto buffer = moxcore::RecycledMemory::Create(0);
        // The null test keeps memcpy from getting a null destination, and the buffer is attached
        // to the profile either way.
        if (void* data = buffer->Allocate(bytes.size())) std::memcpy(data, bytes.data(), bytes.size());
        profile.profileDataBuffer = std::move(buffer);
    }
    return profile;
}

std::any JSONConvert<ColorSpaceMetaData>::ToJSON(ColorSpaceMetaData const& inMetadata) {
    JSONObject object;
    // Version 2 is the implied one. The same 2 is the value for an absent member in FromJSON, so
    // the two have to be changed together, and doing so would change the meaning of texts already
    // written without a version.
    if (inMetadata.metadataVersion != 2) {
        AddToObject(object, "metadataVersion", static_cast<std::int64_t>(inMetadata.metadataVersion), false);
    }
    if (inMetadata.peakLuminance != moxmediatypes::color::kPeakLuminance_Unset) {
        AddToObject(object, "peakLuminance", JSONConvert<std::int32_t>::ToJSON(inMetadata.peakLuminance), false);
    }
    if (inMetadata.dataRangeInfoValid != moxmediatypes::kDataRangeInfoValid_Default) {
        AddToObject(object, "dataRangeInfoValid", JSONConvert<std::int32_t>::ToJSON(inMetadata.dataRangeInfoValid),
                    false);
    }
    return object;
}

ColorSpaceMetaData JSONConvert<ColorSpaceMetaData>::FromJSON(std::any const& inValue) {
    JSONObject const& object = AsObject(inValue);
    ColorSpaceMetaData metadata;
    metadata.metadataVersion = ReadMember<std::int32_t>(object, "metadataVersion", 2);
    metadata.peakLuminance = static_cast<moxmediatypes::color::PeakLuminance>(
        ReadMember<std::int32_t>(object, "peakLuminance", moxmediatypes::color::kPeakLuminance_Unset));
    metadata.dataRangeInfoValid = static_cast<moxmediatypes::DataRangeInfoValid>(
        ReadMember<std::int32_t>(object, "dataRangeInfoValid", moxmediatypes::kDataRangeInfoValid_Default));
    return metadata;
}

std::any JSONConvert<ColorSpace>::ToJSON(ColorSpace const& inColorSpace) {
    JSONObject object;
    // The GUIDs stand in for a comparison of the contents, and computing them fills the cache of
    // the colour space's own profile as a side effect.
    if (inColorSpace.baseColorProfile.ToGuid() != ColorProfile().ToGuid()) {
        AddToObject(object, "baseColorProfile", JSONConvert<ColorProfile>::ToJSON(inColorSpace.baseColorProfile),
                    false);
    }
    if (inColorSpace.baseProfileType != moxmediatypes::color::kBaseProfileType_None) {
        AddToObject(object, "baseProfileType", JSONConvert<std::int32_t>::ToJSON(inColorSpace.baseProfileType), false);
    }
    if (inColorSpace.colorSpaceLinearized) AddToObject(object, "colorSpaceLinearized", true, false);
    // Metadata whose peak luminance and range are at their defaults has the null GUID, the same as
    // default metadata, and is not written.
    if (inColorSpace.colorSpaceMetadata.ToGuid() != ColorSpaceMetaData().ToGuid()) {
        AddToObject(object, "colorSpaceMetadata",
                    JSONConvert<ColorSpaceMetaData>::ToJSON(inColorSpace.colorSpaceMetadata), false);
    }
    return object;
}

// The fields go into a fresh object and no GUID or text is computed here, so its caches stay
// unfilled until the members are in place.
ColorSpace JSONConvert<ColorSpace>::FromJSON(std::any const& inValue) {
    JSONObject const& object = AsObject(inValue);
    ColorSpace colorSpace;
    colorSpace.baseColorProfile = ReadMember<ColorProfile>(object, "baseColorProfile", ColorProfile());
    colorSpace.baseProfileType =
        ReadMember<std::int32_t>(object, "baseProfileType", moxmediatypes::color::kBaseProfileType_None);
    // The flag accepts true, false and the texts "true" and "false". A number in parsed text, such
    // as 1, arrives as a 64-bit integer and throws, which discards the whole colour space and not
    // just this member.
    colorSpace.colorSpaceLinearized = ReadMember<JSONFlag>(object, "colorSpaceLinearized", {}).value;
    colorSpace.colorSpaceMetadata = ReadMember<ColorSpaceMetaData>(object, "colorSpaceMetadata", ColorSpaceMetaData());
    return colorSpace;
}

std::any JSONConvert<ColorManagementSettings>::ToJSON(ColorManagementSettings const& inSettings) {
    namespace color = moxmediatypes::color;
    JSONObject object;
    // Each default tested in this function, apart from the one for the colour-aware effects, is
    // also what FromJSON fills in for an absent member. Changing one side alone would make an
    // omitted setting read back as another value.
    if (inSettings.graphicsWhiteLuminance != color::kGraphicsWhiteLuminance_100) {
        AddToObject(object, "graphicsWhiteLuminance",
                    JSONConvert<std::uint32_t>::ToJSON(inSettings.graphicsWhiteLuminance), false);
    }
    if (inSettings.lutInterpolationMethod != color::kLUTInterpolationMethod_Trilinear) {
        AddToObject(object, "lutInterpolationMethod",
                    JSONConvert<std::uint32_t>::ToJSON(inSettings.lutInterpolationMethod), false);
    }
    if (inSettings.colorManagementSystem != color::kColorManagementSystem_Native) {
        AddToObject(object, "colorManagementSystem",
                    JSONConvert<std::int32_t>::ToJSON(inSettings.colorManagementSystem), false);
    }
    if (!inSettings.ocioConfigurationFile.empty()) {
        AddToObject(object, "ocioConfigurationFile", inSettings.ocioConfigurationFile, false);
    }
    if (inSettings.autoToneMapEnabled) AddToObject(object, "autoToneMapEnabled", true, false);
    if (inSettings.enableLogColorManagement != color::kEnableLogColorManagement_Default) {
        AddToObject(object, "enableLogColorManagement",
                    JSONConvert<std::int32_t>::ToJSON(inSettings.enableLogColorManagement), false);
    }
    if (inSettings.sdrGamma != color::kSDRGamma_240) {
        AddToObject(object, "sdrGamma", JSONConvert<std::int32_t>::ToJSON(inSettings.sdrGamma), false);
    }
    if (inSettings.colorAwareEffectsEnabled != color::kColorAwareEffects_Disabled) {
        AddToObject(object, "colorAwareEffectsEnabled",
                    static_cast<std::uint64_t>(static_cast<std::uint8_t>(inSettings.colorAwareEffectsEnabled)), false);
    }
    // The auto input gamut compression and the output peak luminance are not part of the form.
    return object;
}

ColorManagementSettings JSONConvert<ColorManagementSettings>::FromJSON(std::any const& inValue) {
    namespace color = moxmediatypes::color;
    JSONObject const& object = AsObject(inValue);
    ColorManagementSettings settings;
    settings.graphicsWhiteLuminance = static_cast<color::GraphicsWhiteLuminance>(
        ReadMember<std::uint32_t>(object, "graphicsWhiteLuminance", color::kGraphicsWhiteLuminance_100));
    settings.lutInterpolationMethod = static_cast<color::LUTInterpolationMethod>(
        ReadMember<std::uint32_t>(object, "lutInterpolationMethod", color::kLUTInterpolationMethod_Trilinear));
    settings.colorManagementSystem = static_cast<color::ColorManagementSystem>(
        ReadMember<std::int32_t>(object, "colorManagementSystem", color::kColorManagementSystem_Native));
    settings.ocioConfigurationFile = ReadMember<JSONLenientText>(object, "ocioConfigurationFile", {}).value;
    settings.autoToneMapEnabled = ReadMember<JSONFlag>(object, "autoToneMapEnabled", {}).value;
    settings.enableLogColorManagement = static_cast<color::EnableLogColorManagement>(
        ReadMember<std::int32_t>(object, "enableLogColorManagement", color::kEnableLogColorManagement_Default));
    settings.sdrGamma =
        static_cast<color::SDRGamma>(ReadMember<std::int32_t>(object, "sdrGamma", color::kSDRGamma_240));
    if (ObjectHasProperty(object, "colorAwareEffectsEnabled", false)) {
        // Any number other than 0 counts as enabled, so 1 and 2 read the same. When the member is
        // absent, the value set by the constructor of the settings stays.
        settings.colorAwareEffectsEnabled =
            ExtractPropertyFromObject<std::uint64_t>(object, "colorAwareEffectsEnabled") != 0
                ? color::kColorAwareEffects_Enabled
                : color::kColorAwareEffects_Disabled;
    }
    return settings;
}

} // namespace moxcore::serialization
