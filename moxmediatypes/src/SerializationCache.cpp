// The two process-wide serialization caches of colour values.
#include "moxmediatypes/SerializationCache.h"

#include "LoadOrder.h"

namespace moxmediatypes::SerializationCache {

namespace {
// Made when the library is loaded (the profile cache first) and destroyed when it is
// unloaded, in the reverse order.
moxcore::serialization::CachedSerializer<ColorProfile> sColorProfileCache MOX_LOAD_ORDER(MOX_LOAD_SERIALIZATION_CACHES);
moxcore::serialization::CachedSerializer<color::ColorSpace> sColorSpaceCache
    MOX_LOAD_ORDER(MOX_LOAD_SERIALIZATION_CACHES);
} // namespace

moxcore::serialization::CachedSerializer<ColorProfile>& GetColorProfileCache() { return sColorProfileCache; }

moxcore::serialization::CachedSerializer<color::ColorSpace>& GetColorSpaceCache() { return sColorSpaceCache; }

void ClearAll() {
    // One cache at a time, so no order between the two locks arises.
    sColorProfileCache.Clear();
    sColorSpaceCache.Clear();
}

} // namespace moxmediatypes::SerializationCache
