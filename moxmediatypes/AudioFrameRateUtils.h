#pragma once
// The native audio sample rates, 8000 Hz to 96000 Hz, as FrameRate values (ticks per
// sample), and the native rate that suits any audio rate best.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"

#include "moxcore/Memory.h"

#include <functional>
#include <set>

namespace moxmediatypes {

// Frame rates ordered by rate (the slowest first).
using FrameRateSet = std::set<FrameRate, std::less<FrameRate>, moxcore::STLAllocator<FrameRate>>;

// The nine native rates: 8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200 and
// 96000 Hz. A new set on every call.
MOXMEDIATYPES_API FrameRateSet GetNativeFrameRates();

// A native rate is its own best rate. Above 96000 Hz (and for 0 or negative tick counts)
// the best rate is 96000 Hz, but 88200 Hz for 176400 Hz. Otherwise it is the slowest
// native rate that is a whole multiple, up to 16 times, of the whole part of the rate, and
// failing that the slowest native rate above it. A rate below 1 Hz, or no rate, is
// reported and gives 8000 Hz. Allocates nothing but for that report.
MOXMEDIATYPES_API FrameRate FindBestNativeAudioRate(FrameRate const& inRate);

} // namespace moxmediatypes
