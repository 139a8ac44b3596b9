#pragma once
// Settings of tone mapping and gamut mapping, with their JSON forms and content GUIDs.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Guid.h"
#include "moxcore/Strings.h"

#include <cstdint>

namespace moxmediatypes::color {

// 0 applies no tone mapping; 5 is the one algorithm whose knee can be adjusted.
enum ToneMapAlgorithmType : std::int32_t {
    kToneMapAlgorithmType_None = 0,
    kToneMapAlgorithmType_AdjustableKnee = 5,
};

// 0 applies no gamut compression.
enum GamutCompressionAlgorithmType : std::int32_t { kGamutCompressionAlgorithmType_None = 0 };

// The first version of the settings (also that of settings never serialized) and the
// current one.
MOXMEDIATYPES_API int GetFirstToneMapControlsVersion() noexcept;
MOXMEDIATYPES_API int GetToneMapControlsCurrentVersion() noexcept;
MOXMEDIATYPES_API bool IsKneeAdjustable(ToneMapAlgorithmType const& inType) noexcept;

// A float control of -1.0 is undefined.
class MOXMEDIATYPES_API ToneMapControls {
public:
    ToneMapControls(float inPeak = 1.0f, float inGain = 1.0f, float inDesaturation = 1.0f,
                    ToneMapAlgorithmType inAlgorithmType = kToneMapAlgorithmType_None, float inKnee = 0.0f,
                    int inVersion = 100) noexcept
        : version(inVersion), peak(inPeak), gain(inGain), desaturation(inDesaturation), knee(inKnee),
          algorithmType(inAlgorithmType) {}

    int GetVersion() const noexcept { return version; }
    void SetVersion(int inVersion) noexcept { version = inVersion; }
    void ResetToCurrentVersion() noexcept { version = GetToneMapControlsCurrentVersion(); }
    void ResetToUnserializedVersion() noexcept { version = GetFirstToneMapControlsVersion(); }
    // Peak, gain and desaturation back to 1.0; knee, algorithm and version stay.
    void ResetOutputToneMappingControlsToDefault() noexcept {
        peak = 1.0f;
        gain = 1.0f;
        desaturation = 1.0f;
    }

    bool IsNoOp() const noexcept { return algorithmType == kToneMapAlgorithmType_None; }
    // Peak, gain, desaturation or knee is -1.0 (a NaN never is).
    bool IsAnyControlUndefined() const noexcept;

    moxcore::Guid ToGuid() const;
    // The JSON text; empty text after a report when it cannot be written (a control that
    // is not finite cannot). Never throws.
    moxcore::UTF8String ToSerializedString() const;

    std::int32_t version;
    float peak;
    float gain;
    float desaturation;
    float knee;
    ToneMapAlgorithmType algorithmType;
};

class MOXMEDIATYPES_API GamutMappingControls {
public:
    GamutMappingControls() noexcept = default;
    GamutMappingControls(ToneMapControls const& inToneMapControls,
                         GamutCompressionAlgorithmType const& inGamutCompressionAlgorithmType) noexcept
        : toneMapControls(inToneMapControls), gamutCompressionAlgorithmType(inGamutCompressionAlgorithmType) {}

    int GetToneMapControlsVersion() const noexcept { return toneMapControls.GetVersion(); }
    void SetToneMapControlsVersion(int inVersion) noexcept { toneMapControls.SetVersion(inVersion); }
    bool IsNoOp() const noexcept {
        return gamutCompressionAlgorithmType == kGamutCompressionAlgorithmType_None && toneMapControls.IsNoOp();
    }

    moxcore::Guid ToGuid() const;
    // The JSON text (the tone-map members and "gamutCompressionAlgorithmType" in one
    // object); empty text after a report when it cannot be written. Never throws.
    moxcore::UTF8String ToSerializedString() const;

    ToneMapControls toneMapControls;
    GamutCompressionAlgorithmType gamutCompressionAlgorithmType = kGamutCompressionAlgorithmType_None;
};

// Read the JSON text (bare, or wrapped in "SerializerWrappedObject"); a missing "version"
// reads as version 1. Text that cannot be read gives the default value (version 100) after
// a report. Never throw.
MOXMEDIATYPES_API ToneMapControls ToneMapControlsFromSerializedString(moxcore::UTF8String const& inText);
MOXMEDIATYPES_API GamutMappingControls GamutMapControlsFromSerializedString(moxcore::UTF8String const& inText);

} // namespace moxmediatypes::color
