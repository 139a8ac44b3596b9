// Tone- and gamut-mapping controls: content GUIDs and JSON forms.
#include "moxmediatypes/GamutMapControls.h"

#include "ColorJSON.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Guid.h"
#include "moxcore/Serialization.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

using moxmediatypes::color::GamutMappingControls;
using moxmediatypes::color::ToneMapControls;

namespace moxcore::serialization {

// Turns tone-map and gamut-map settings into content hashes and JSON text, and reads that text
// back. Writing goes from a ToSerializedString method through the matching JSONConvert::ToJSON to
// AddToneMapMembers, and reading ends in ReadToneMapMembers, so both settings types share one pair
// of helpers for the tone-map part. Floats and algorithm types equal to their defaults are left
// out of the JSON, which makes the defaults in the writer and the reader a matched pair.
// Exceptions stop at the text-level functions, which report them and return an empty string or
// default-constructed controls.
template <>
struct SerializedTypeName<ToneMapControls> {
    static std::string Get() { return "class moxmediatypes::color::ToneMapControls"; }
};
template <>
struct SerializedTypeName<GamutMappingControls> {
    static std::string Get() { return "class moxmediatypes::color::GamutMappingControls"; }
};

// Declared ahead of the text functions that use it, since an explicit specialization must be
// declared before anything would instantiate the primary template. The bodies come last because
// they call the member helpers defined in between.
template <>
struct JSONConvert<ToneMapControls> {
    static std::any ToJSON(ToneMapControls const& inControls);
    static ToneMapControls FromJSON(std::any const& inValue);
};
template <>
struct JSONConvert<GamutMappingControls> {
    static std::any ToJSON(GamutMappingControls const& inControls);
    static GamutMappingControls FromJSON(std::any const& inValue);
};

} // namespace moxcore::serialization

namespace moxmediatypes::color {

namespace {

using moxcore::Guid;
using moxcore::UTF8String;
using namespace moxcore::serialization;

char const* const kSourceFile = "src/GamutMapControls";

// Also the version assumed for JSON that has no version member, so changing it reinterprets such
// settings.
constexpr int kFirstToneMapControlsVersion = 1;
constexpr int kToneMapControlsCurrentVersion = 100;

// The description of the exception being handled (inside a catch block), logged with
// the function's name.
std::string LogCurrentException(char const* inFunction) noexcept {
    std::string description;
    try {
        try {
            // Rethrows the active exception to recover its type. With no exception being handled,
            // this would call std::terminate, and the outer catch could not prevent it.
            throw;
        } catch (std::exception const& e) {
            moxcore::LogException(e, moxcore::StringValue(inFunction), &description);
        } catch (...) {
            std::runtime_error const unknown("unknown exception");
            moxcore::LogException(unknown, moxcore::StringValue(inFunction), &description);
        }
    } catch (...) {}
    // If logging itself throws, the outer catch swallows it to keep the noexcept promise, and
    // whatever text was gathered so far is returned.
    return description;
}

// A float control as a JSON double when it differs from its default. A control that is
// not finite has no JSON number (it would be written as null and could not be read back).
void AddControl(JSONObject& ioObject, char const* inKey, float inValue, float inDefault) {
    // Exact comparison is intended: a gain of 1.0f adds nothing, while 2.5f is written as 2.5. NaN
    // compares unequal to everything, so it goes on to the finite check. A knee of -0.0f equals
    // 0.0f, so it is omitted and reads back as positive zero.
    if (inValue == inDefault) return;
    if (!std::isfinite(inValue)) throw std::domain_error(std::string("non-finite value of ") + inKey);
    AddToObject(ioObject, inKey, static_cast<double>(inValue), false);
}

// A default changed here must change in ReadToneMapMembers too, or an omitted member would come
// back with a different value.
void AddToneMapMembers(JSONObject& ioObject, ToneMapControls const& inControls) {
    AddControl(ioObject, "peak", inControls.peak, 1.0f);
    AddControl(ioObject, "gain", inControls.gain, 1.0f);
    AddControl(ioObject, "desaturation", inControls.desaturation, 1.0f);
    if (inControls.algorithmType != kToneMapAlgorithmType_None) {
        AddToObject(ioObject, "algorithmType", JSONConvert<std::int32_t>::ToJSON(inControls.algorithmType), false);
    }
    AddControl(ioObject, "knee", inControls.knee, 0.0f);
    // Written even when it equals the first version, unlike the members above, so new output
    // states its version explicitly.
    AddToObject(ioObject, "version", static_cast<std::int64_t>(inControls.version), false);
}

// Starts from the members' absence: each one missing from the object takes the fallback passed to
// ReadMember, not the value set by the ToneMapControls constructor.
ToneMapControls ReadToneMapMembers(JSONObject const& inObject) {
    using details::JSONFloat;
    using details::ReadMember;
    ToneMapControls controls;
    controls.peak = ReadMember<JSONFloat>(inObject, "peak", {1.0f}).value;
    controls.gain = ReadMember<JSONFloat>(inObject, "gain", {1.0f}).value;
    controls.desaturation = ReadMember<JSONFloat>(inObject, "desaturation", {1.0f}).value;
    controls.algorithmType = static_cast<ToneMapAlgorithmType>(
        ReadMember<std::int32_t>(inObject, "algorithmType", kToneMapAlgorithmType_None));
    controls.knee = ReadMember<JSONFloat>(inObject, "knee", {0.0f}).value;
    // Settings written before versions were recorded carry no version.
    controls.version = ReadMember<std::int32_t>(inObject, "version", kFirstToneMapControlsVersion);
    return controls;
}

} // namespace

int GetFirstToneMapControlsVersion() noexcept { return kFirstToneMapControlsVersion; }
int GetToneMapControlsCurrentVersion() noexcept { return kToneMapControlsCurrentVersion; }
bool IsKneeAdjustable(ToneMapAlgorithmType const& inType) noexcept {
    return inType == kToneMapAlgorithmType_AdjustableKnee;
}

bool ToneMapControls::IsAnyControlUndefined() const noexcept {
    constexpr float kUndefined = -1.0f;
    constexpr float kTolerance = 1e-15f;
    // The tolerance is far below the spacing of floats near -1 (about 6e-8), so in effect only
    // exactly -1.0f matches. NaN fails the comparison and does not count as undefined. The
    // algorithm type and version are not examined.
    for (float const control : {peak, gain, desaturation, knee}) {
        if (std::fabs(control - kUndefined) < kTolerance) return true;
    }
    return false;
}

// The hash depends on the order of these calls as well as the values, so reordering or adding a
// field changes the GUIDs of existing settings. The version takes part, so controls that differ
// only in version are hashed from different input.
Guid ToneMapControls::ToGuid() const {
    moxcore::Murmur3MixerState state;
    details::HashText(state, "ToneMapControls");
    details::HashFloat(state, peak);
    details::HashFloat(state, gain);
    details::HashFloat(state, desaturation);
    details::HashInt32(state, algorithmType);
    details::HashFloat(state, knee);
    details::HashInt32(state, version);
    return moxcore::GetHashResult(state);
}

// A NaN or infinite control makes AddControl throw, so the caller gets an empty string rather than
// partial JSON.
UTF8String ToneMapControls::ToSerializedString() const {
    try {
        return GetJSONUTF8String(JSONConvert<ToneMapControls>::ToJSON(*this), false);
    } catch (...) {
        std::string const description =
            LogCurrentException("moxmediatypes::color::ToneMapControls::ToSerializedString");
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::ToneMapControls::ToSerializedString", "false",
                           "ToneMapControls serialization failed" << description);
    }
    return UTF8String();
}

Guid GamutMappingControls::ToGuid() const {
    moxcore::Murmur3MixerState state;
    details::HashText(state, "GamutMappingControls");
    // The tone-map settings enter as their finished GUID, so any change to what
    // ToneMapControls::ToGuid hashes carries through to this result.
    details::HashGuid(state, toneMapControls.ToGuid());
    details::HashInt32(state, gamutCompressionAlgorithmType);
    return moxcore::GetHashResult(state);
}

UTF8String GamutMappingControls::ToSerializedString() const {
    try {
        return GetJSONUTF8String(JSONConvert<GamutMappingControls>::ToJSON(*this), false);
    } catch (...) {
        MOX_REPORT_NOTHROW(kSourceFile, "moxmediatypes::color::GamutMappingControls::ToSerializedString", "false",
                           "GamutMappingControls serialization failed");
    }
    return UTF8String();
}

// A failure yields default-constructed controls, so the return value alone does not tell a caller
// whether the text was read.
ToneMapControls ToneMapControlsFromSerializedString(UTF8String const& inText) {
    try {
        return details::ReadSerializedText<ToneMapControls>(inText);
    } catch (...) {
        std::string const description =
            LogCurrentException("moxmediatypes::color::ToneMapControlsFromSerializedString");
        MOX_REPORT_NOTHROW(
            kSourceFile, "moxmediatypes::color::ToneMapControlsFromSerializedString", "false",
            "ToneMapControls Deserialization ToneMapControlsFromSerializedString Failed: " << description);
    }
    return ToneMapControls();
}

GamutMappingControls GamutMapControlsFromSerializedString(UTF8String const& inText) {
    try {
        return details::ReadSerializedText<GamutMappingControls>(inText);
    } catch (...) {
        std::string const description =
            LogCurrentException("moxmediatypes::color::GamutMapControlsFromSerializedString");
        MOX_REPORT_NOTHROW(
            kSourceFile, "moxmediatypes::color::GamutMapControlsFromSerializedString", "false",
            "GamutMappingControls Deserialization GamutMapControlsFromSerializedString Failed: " << description);
    }
    return GamutMappingControls();
}

} // namespace moxmediatypes::color

namespace moxcore::serialization {

std::any JSONConvert<ToneMapControls>::ToJSON(ToneMapControls const& inControls) {
    JSONObject object;
    moxmediatypes::color::AddToneMapMembers(object, inControls);
    return object;
}

ToneMapControls JSONConvert<ToneMapControls>::FromJSON(std::any const& inValue) {
    return moxmediatypes::color::ReadToneMapMembers(AsObject(inValue));
}

std::any JSONConvert<GamutMappingControls>::ToJSON(GamutMappingControls const& inControls) {
    // One object: the tone-map members and the gamut-compression algorithm beside them.
    JSONObject object;
    // Both sets of members share one flat object, so a new gamut member needs a name no tone-map
    // member uses. With gain 2, the other floats at their defaults and both algorithm types None,
    // the object holds just gain and version.
    moxmediatypes::color::AddToneMapMembers(object, inControls.toneMapControls);
    if (inControls.gamutCompressionAlgorithmType != moxmediatypes::color::kGamutCompressionAlgorithmType_None) {
        AddToObject(object, "gamutCompressionAlgorithmType",
                    JSONConvert<std::int32_t>::ToJSON(inControls.gamutCompressionAlgorithmType), false);
    }
    return object;
}

GamutMappingControls JSONConvert<GamutMappingControls>::FromJSON(std::any const& inValue) {
    JSONObject const& object = AsObject(inValue);
    GamutMappingControls controls;
    // Reads from the same object as the gamut member below, mirroring the flat layout that ToJSON
    // writes.
    controls.toneMapControls = moxmediatypes::color::ReadToneMapMembers(object);
    controls.gamutCompressionAlgorithmType = static_cast<moxmediatypes::color::GamutCompressionAlgorithmType>(
        moxmediatypes::details::ReadMember<std::int32_t>(object, "gamutCompressionAlgorithmType",
                                                         moxmediatypes::color::kGamutCompressionAlgorithmType_None));
    return controls;
}

} // namespace moxcore::serialization
