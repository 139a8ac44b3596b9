// The process-wide default colour space and the cache of colour spaces by content GUID.
#include "moxmediatypes/ColorSpace.h"

#include "ColorSpaceCacheInternal.h"

#include "moxcore/Guid.h"
#include "moxcore/Memory.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace moxmediatypes::color {

namespace {

using moxcore::Guid;

using ColorSpaceMap = std::unordered_map<Guid, ColorSpace, std::hash<Guid>, std::equal_to<Guid>,
                                         moxcore::STLAllocator<std::pair<Guid const, ColorSpace>>>;

// Guards the default colour space and the map. Not recursive: callbacks never call back
// into the cache.
std::mutex sColorSpaceCacheMutex;

// Runs inCallback on the default colour space and the map under the lock. Both are made on
// first use (the default colour space first) and live until the library is unloaded.
void AccessColorSpaceCache(std::function<void(ColorSpace&, ColorSpaceMap&)> inCallback) {
    static ColorSpace sDefaultColorSpace;
    static ColorSpaceMap sColorSpaceMap = [] {
        ColorSpaceMap map(8);
        map.max_load_factor(1.0f);
        return map;
    }();
    std::lock_guard<std::mutex> lock(sColorSpaceCacheMutex);
    inCallback(sDefaultColorSpace, sColorSpaceMap);
}

} // namespace

Guid AddColorSpaceToCache(ColorSpace const& inColorSpace) {
    Guid guid;
    AccessColorSpaceCache([&](ColorSpace&, ColorSpaceMap& ioMap) {
        guid = inColorSpace.ToGuid();
        ioMap.try_emplace(guid, inColorSpace);
    });
    return guid;
}

ColorSpace RetrieveColorSpaceFromCache(Guid const& inGuid) {
    // Nothing is ever found under the null GUID (empty colour spaces are stored there).
    if (inGuid.IsNull()) return ColorSpace();
    ColorSpace result;
    AccessColorSpaceCache([&](ColorSpace&, ColorSpaceMap& ioMap) {
        auto it = ioMap.find(inGuid);
        if (it != ioMap.end()) result = it->second;
    });
    return result;
}

void SetDefaultColorSpace(ColorSpace const& inColorSpace) {
    AccessColorSpaceCache([&](ColorSpace& ioDefault, ColorSpaceMap& ioMap) {
        ioDefault = inColorSpace;
        ioMap.try_emplace(inColorSpace.ToGuid(), inColorSpace);
    });
}

ColorSpace GetDefaultColorSpace() {
    ColorSpace result;
    AccessColorSpaceCache([&](ColorSpace& ioDefault, ColorSpaceMap&) { result = ioDefault; });
    if (result.empty()) return ColorSpace();
    return result;
}

void ClearColorSpaceCache() {
    AccessColorSpaceCache([](ColorSpace&, ColorSpaceMap& ioMap) {
        if (!ioMap.empty()) ioMap.clear();
    });
}

} // namespace moxmediatypes::color
