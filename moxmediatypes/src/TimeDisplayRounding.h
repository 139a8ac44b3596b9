#pragma once
// Shared by the time-display sources: a rate's frames per second as a whole number.

#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/SafeArithmetic.h"

#include <cstdint>
#include <limits>

namespace moxmediatypes::details {

// The rate's frames per second rounded to the nearest whole number (halves away from
// zero) and kept within 1 to 2147483647: kFrameRate_Zero (0 fps), negative and very slow
// rates give 1; a rate of 0 ticks per frame, or of so few ticks that the rate passes the
// 32-bit range, gives 2147483647.
inline unsigned int RoundedFramesPerSecond(FrameRate const& inFrameRate) noexcept {
    double const fps = inFrameRate.GetFramesPerSecond(); // +infinity at 0 ticks per frame
    std::int32_t const rounded = safe::SaturatingRound<std::int32_t>(fps);
    return rounded < 1 ? 1u : static_cast<unsigned int>(rounded);
}

} // namespace moxmediatypes::details
