#pragma once
// The process-wide caches that pair colour profiles and colour spaces with their
// serialized text. Callers fill and query them; the library only creates, empties and
// destroys them.
#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/ColorProfile.h"
#include "moxmediatypes/ColorSpace.h"
#include "moxmediatypes/Export.h"

#include "moxcore/CachedSerializer.h"

namespace moxmediatypes::SerializationCache {

// Always the same object.
MOXMEDIATYPES_API moxcore::serialization::CachedSerializer<ColorProfile>& GetColorProfileCache();
MOXMEDIATYPES_API moxcore::serialization::CachedSerializer<color::ColorSpace>& GetColorSpaceCache();
// Empties the colour-profile cache, then the colour-space cache (one lock at a time).
MOXMEDIATYPES_API void ClearAll();

} // namespace moxmediatypes::SerializationCache
