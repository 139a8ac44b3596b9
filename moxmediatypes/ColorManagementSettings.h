#pragma once
// Colour-management settings and their enumerations.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Guid.h"
#include "moxcore/Strings.h"

#include <boost/operators.hpp>

#include <cstdint>
#include <utility>

namespace moxmediatypes::color {

// Luminance of graphics white in nits; 100, 203 and 300 are the valid values.
enum GraphicsWhiteLuminance : std::uint32_t {
    kGraphicsWhiteLuminance_100 = 100,
    kGraphicsWhiteLuminance_203 = 203,
    kGraphicsWhiteLuminance_300 = 300,
};

// Trilinear blends the eight corners of the table cell around a colour; tetrahedral blends the
// four corners of the tetrahedron that contains it.
enum LUTInterpolationMethod : std::uint32_t {
    kLUTInterpolationMethod_Trilinear = 0,
    kLUTInterpolationMethod_Tetrahedral = 1,
};

enum ColorManagementSystem : std::int32_t {
    kColorManagementSystem_Native = 0, // the suite's own colour management
    kColorManagementSystem_OCIO = 1,
    // Stands apart from 0 and 1, so these values are not a contiguous range and cannot serve as
    // array indexes.
    kColorManagementSystem_Bypassed = 99,
};

// Gamma of SDR material, times 100.
enum SDRGamma : std::int32_t {
    // Whole hundredths keep comparisons exact: 196 means a gamma of 1.96.
    kSDRGamma_196 = 196,
    kSDRGamma_220 = 220, // web delivery
    kSDRGamma_240 = 240, // broadcast
};

// 0 by default; other values are carried as they are.
enum EnableLogColorManagement : std::int32_t { kEnableLogColorManagement_Default = 0 };

enum ColorAwareEffectsEnabled : bool {
    kColorAwareEffects_Disabled = false,
    kColorAwareEffects_Enabled = true,
};

struct MOXMEDIATYPES_API ColorManagementSettings : boost::totally_ordered<ColorManagementSettings> {
    ColorManagementSettings() = default;
    explicit ColorManagementSettings(GraphicsWhiteLuminance inGraphicsWhiteLuminance) noexcept
        : graphicsWhiteLuminance(inGraphicsWhiteLuminance) {}
    explicit ColorManagementSettings(LUTInterpolationMethod inLUTInterpolationMethod) noexcept
        : lutInterpolationMethod(inLUTInterpolationMethod) {}
    // Note the order: the SDR gamma comes before the log colour management here.
    ColorManagementSettings(GraphicsWhiteLuminance inGraphicsWhiteLuminance,
                            LUTInterpolationMethod inLUTInterpolationMethod,
                            moxcore::UTF8String inOCIOConfigurationFile, ColorManagementSystem inColorManagementSystem,
                            bool inAutoToneMapEnabled, SDRGamma inSDRGamma,
                            EnableLogColorManagement inEnableLogColorManagement,
                            ColorAwareEffectsEnabled inColorAwareEffectsEnabled,
                            bool inAutoInputGamutCompressionEnabled) noexcept
        : graphicsWhiteLuminance(inGraphicsWhiteLuminance), lutInterpolationMethod(inLUTInterpolationMethod),
          ocioConfigurationFile(std::move(inOCIOConfigurationFile)), colorManagementSystem(inColorManagementSystem),
          autoToneMapEnabled(inAutoToneMapEnabled), enableLogColorManagement(inEnableLogColorManagement),
          sdrGamma(inSDRGamma), colorAwareEffectsEnabled(inColorAwareEffectsEnabled),
          autoInputGamutCompressionEnabled(inAutoInputGamutCompressionEnabled) {}

    GraphicsWhiteLuminance GetGraphicsWhiteLuminance() const noexcept { return graphicsWhiteLuminance; }
    void SetGraphicsWhiteLuminance(GraphicsWhiteLuminance inValue) noexcept { graphicsWhiteLuminance = inValue; }
    LUTInterpolationMethod GetLUTInterpolationMethod() const noexcept { return lutInterpolationMethod; }
    void SetLUTInterpolationMethod(LUTInterpolationMethod inValue) noexcept { lutInterpolationMethod = inValue; }
    moxcore::UTF8String GetOCIOConfigurationFile() const { return ocioConfigurationFile; }
    void SetOCIOConfigurationFile(moxcore::UTF8String const& inValue) { ocioConfigurationFile = inValue; }
    ColorManagementSystem GetColorManagementSystem() const noexcept { return colorManagementSystem; }
    void SetColorManagementSystem(ColorManagementSystem inValue) noexcept { colorManagementSystem = inValue; }
    bool GetAutoToneMapEnabled() const noexcept { return autoToneMapEnabled; }
    void SetAutoToneMapEnabled(bool inValue) noexcept { autoToneMapEnabled = inValue; }
    EnableLogColorManagement GetEnableLogColorManagement() const noexcept { return enableLogColorManagement; }
    void SetEnableLogColorManagement(EnableLogColorManagement inValue) noexcept { enableLogColorManagement = inValue; }
    SDRGamma GetSDRGamma() const noexcept { return sdrGamma; }
    void SetSDRGamma(SDRGamma inValue) noexcept { sdrGamma = inValue; }
    ColorAwareEffectsEnabled GetColorAwareEffectsEnabled() const noexcept { return colorAwareEffectsEnabled; }
    void SetColorAwareEffectsEnabled(ColorAwareEffectsEnabled inValue) noexcept { colorAwareEffectsEnabled = inValue; }
    void SetColorAwareEffectsEnabled(bool inValue) noexcept {
        colorAwareEffectsEnabled = inValue ? kColorAwareEffects_Enabled : kColorAwareEffects_Disabled;
    }
    bool GetAutoInputGamutCompressionEnabled() const noexcept { return autoInputGamutCompressionEnabled; }
    void SetAutoInputGamutCompressionEnabled(bool inValue) noexcept { autoInputGamutCompressionEnabled = inValue; }
    bool GetUseOutputPeakLuminanceInColorConversion() const noexcept { return useOutputPeakLuminanceInColorConversion; }
    void SetUseOutputPeakLuminanceInColorConversion(bool inValue) noexcept {
        useOutputPeakLuminanceInColorConversion = inValue;
    }

    // The graphics white luminance is 100, 203 or 300.
    bool IsValid() const noexcept {
        // A cast can put any 32-bit number in the field, so the three levels are compared one by
        // one: 150 lies between 100 and 203 but is rejected. True says nothing about the other
        // fields.
        return graphicsWhiteLuminance == kGraphicsWhiteLuminance_100 ||
               graphicsWhiteLuminance == kGraphicsWhiteLuminance_203 ||
               graphicsWhiteLuminance == kGraphicsWhiteLuminance_300;
    }
    bool IsColorManagementBypassed() const noexcept { return colorManagementSystem == kColorManagementSystem_Bypassed; }
    bool IsColorAwareEffectsEnabled() const noexcept { return colorAwareEffectsEnabled == kColorAwareEffects_Enabled; }
    // Repeats the initializer of colorManagementSystem; change both together.
    static ColorManagementSystem GetDefaultColorManagementSystem() noexcept { return kColorManagementSystem_Native; }

    // The content GUID, computed on every call.
    moxcore::Guid ToGuid() const;
    // The JSON text; empty text after a report when it cannot be written. Never throws.
    moxcore::UTF8String ToSerializedString() const;

    // Field by field, in field order.
    bool operator==(ColorManagementSettings const& inOther) const noexcept;
    bool operator<(ColorManagementSettings const& inOther) const noexcept;

    // The fields are initialised in this declaration order, which the long constructor's
    // initializer list follows even though its parameters differ.
    GraphicsWhiteLuminance graphicsWhiteLuminance = kGraphicsWhiteLuminance_100;
    LUTInterpolationMethod lutInterpolationMethod = kLUTInterpolationMethod_Trilinear;
    moxcore::UTF8String ocioConfigurationFile;
    ColorManagementSystem colorManagementSystem = kColorManagementSystem_Native;
    bool autoToneMapEnabled = false;
    EnableLogColorManagement enableLogColorManagement = kEnableLogColorManagement_Default;
    SDRGamma sdrGamma = kSDRGamma_240;
    ColorAwareEffectsEnabled colorAwareEffectsEnabled = kColorAwareEffects_Disabled;
    bool autoInputGamutCompressionEnabled = false;
    // No constructor takes this flag, so it starts false even after the long constructor and has
    // to be set separately.
    bool useOutputPeakLuminanceInColorConversion = false;
};

// Reads settings from their JSON text (bare, or wrapped in "SerializerWrappedObject");
// default settings after a report when the text cannot be read. Never throws.
MOXMEDIATYPES_API ColorManagementSettings
ColorManagementSettingsFromSerializedString(moxcore::UTF8String const& inText);

} // namespace moxmediatypes::color
