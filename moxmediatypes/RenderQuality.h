#pragma once
// How much precision a renderer may trade for speed. Pixel-format selection only asks
// whether a quality is at least kRenderQuality_Medium.

#include "moxcore/LanguageCheck.h"

#include <cstdint>

namespace moxmediatypes {

enum RenderQuality : std::int32_t {
    kRenderQuality_Draft = 1,
    kRenderQuality_Low = 2,
    kRenderQuality_Medium = 3,
    kRenderQuality_High = 4,
    kRenderQuality_Max = 5,
};

} // namespace moxmediatypes
