#pragma once
// Colour spaces, their text form, the default colour space and the cache of colour spaces
// by content GUID.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/ColorProfile.h"
#include "moxmediatypes/Export.h"

#include "moxcore/Guid.h"
#include "moxcore/Strings.h"

#include <boost/operators.hpp>

#include <cstdint>

namespace moxmediatypes::color {

// Kinds of base profile.
enum : std::int32_t {
    kBaseProfileType_None = 0,
    kBaseProfileType_Tagged = 1, // a tagged colour model
    kBaseProfileType_ICC = 2,
    kBaseProfileType_OCIO = 3,
};

struct MOXMEDIATYPES_API ColorSpace : boost::totally_ordered<ColorSpace> {
    ColorSpace() = default;
    // Copies carry every field, the cached GUIDs and text included; the profile bytes are
    // shared. A colour space has no move of its own: moving copies.
    ColorSpace(ColorSpace const&) = default;
    ColorSpace& operator=(ColorSpace const&) = default;

    // A model colour space from a tagged base: the base's name, type and linearization,
    // the given metadata, and profile bytes that hold the value 1 and the metadata's peak
    // luminance (two little-endian 32-bit words). Throws mox_exception for an empty base
    // or a base that is not of type 1.
    ColorSpace(ColorSpace const& inBase, ColorSpaceMetaData const& inMetadata);

    bool IsModel() const noexcept { return baseProfileType == kBaseProfileType_Tagged; }
    bool IsICC() const noexcept { return baseProfileType == kBaseProfileType_ICC; }
    bool IsOCIO() const noexcept { return baseProfileType == kBaseProfileType_OCIO; }
    bool IsLinear() const noexcept { return colorSpaceLinearized; }

    ColorSpaceMetaData GetColorSpaceMetadata() const noexcept { return colorSpaceMetadata; }
    // "tagged", "icc" or "ocio" for types 1 to 3; empty for any other type.
    moxcore::UTF8String GetColorSpaceTypeString() const;

    // Empty exactly when the base profile is empty.
    bool empty() const noexcept { return baseColorProfile.empty(); }

    // The content GUID, kept in cachedGuid once computed (the base profile keeps its own);
    // null for an empty colour space. Safe to call from several threads at once.
    moxcore::Guid ToGuid() const;

    // The JSON text, kept in cachedSerializedString once written. A colour space that
    // cannot be written gives the default colour space's text (not kept), after a report.
    // Safe to call from several threads at once; never throws.
    moxcore::UTF8String ToSerializedString() const;

    // Content comparison (profile, type, linearization, metadata); the caches are not
    // looked at.
    bool operator==(ColorSpace const& inOther) const noexcept;
    bool operator<(ColorSpace const& inOther) const noexcept;

    ColorProfile baseColorProfile;
    std::int32_t baseProfileType = kBaseProfileType_None;
    bool colorSpaceLinearized = false;
    details::CachedValue<moxcore::Guid> cachedGuid;
    ColorSpaceMetaData colorSpaceMetadata;
    details::CachedValue<moxcore::UTF8String> cachedSerializedString;
};

// Reads a colour space from its JSON text (bare, or wrapped in "SerializerWrappedObject");
// text that cannot be read gives the default colour space. The result joins the colour-space
// cache either way. Never throws.
MOXMEDIATYPES_API ColorSpace ColorSpaceFromSerializedString(moxcore::UTF8String const& inText);

// The process-wide default colour space and the cache of colour spaces by GUID. Every
// function may be called from any thread; one mutex guards both. The cache only grows
// (until the library's last Terminate empties it).

// Stores a copy under the colour space's GUID unless that GUID is already cached (the
// earlier entry stays); returns the GUID. Fills the caches of inColorSpace.
MOXMEDIATYPES_API moxcore::Guid AddColorSpaceToCache(ColorSpace const& inColorSpace);
// A copy of the cached colour space, or an empty colour space for the null GUID or a GUID
// not in the cache.
MOXMEDIATYPES_API ColorSpace RetrieveColorSpaceFromCache(moxcore::Guid const& inGuid);
// Makes a copy of inColorSpace the default and adds it to the cache.
MOXMEDIATYPES_API void SetDefaultColorSpace(ColorSpace const& inColorSpace);
// A copy of the default colour space; an empty colour space until one is set.
MOXMEDIATYPES_API ColorSpace GetDefaultColorSpace();

} // namespace moxmediatypes::color
