// The two process-wide serialization caches of colour values.
#include "moxmediatypes/SerializationCache.h"

namespace moxmediatypes::SerializationCache {

namespace {
// Made when the library is loaded (the profile cache first) and destroyed when it is
// unloaded, in the reverse order.
moxcore::serialization::CachedSerializer<ColorProfile> sColorProfileCache;
moxcore::serialization::CachedSerializer<color::ColorSpace> sColorSpaceCache;
} // namespace

moxcore::serialization::CachedSerializer<ColorProfile>& GetColorProfileCache() { return sColorProfileCache; }

moxcore::serialization::CachedSerializer<color::ColorSpace>& GetColorSpaceCache() { return sColorSpaceCache; }

void ClearAll() {
    // One cache at a time, so no order between the two locks arises.
    sColorProfileCache.Clear();
    sColorSpaceCache.Clear();
}

} // namespace moxmediatypes::SerializationCache
