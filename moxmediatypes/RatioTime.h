#pragma once
// Ratio time: a time as an exact fraction of seconds, and legacy ratio time, its 32-bit
// form kept by older callers. Both are boost::rational values, always in lowest terms
// with a positive denominator.
//
// A legacy time scale counts time units per second in a whole multiple of 2997, where a
// 29.97 fps frame lasts 100/2997 s instead of the true 1001/30000 s; times counted at
// such a scale are corrected by the factor 999999/1000000.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/FrameRate.h"
#include "moxmediatypes/TickTime.h"

#include <boost/rational.hpp>

#include <cstdint>

namespace moxmediatypes {

// Seconds as a fraction of 64-bit integers.
using RatioTime = boost::rational<std::int64_t>;
// Seconds as a fraction of 32-bit integers.
using LegacyRatioTime = boost::rational<int>;

// The time in seconds: ticks / 254016000000 in lowest terms.
MOXMEDIATYPES_API RatioTime TimeToRatioTime(TickTime inTime);

// The nearest tick; a value halfway between two ticks goes to the later one (2.5 ticks
// give 3, -2.5 ticks give -2). Below 2^52 ticks (about 4 h 55 min) it is computed in
// double precision, so a fraction whose tick value is not exact as a double (a
// denominator of 11) is rounded as that double; from 2^52 ticks on it is exact. Values
// beyond the 64-bit tick range saturate at its bounds.
MOXMEDIATYPES_API TickTime RatioTimeToTime(RatioTime inRatioTime);

// Frames per second as a fraction: 254016000000 / ticks per frame in lowest terms.
// Throws boost::bad_rational for a rate of 0 ticks per frame and for one of the smallest
// 64-bit tick count, whose sign cannot be moved to the numerator.
MOXMEDIATYPES_API boost::rational<std::int64_t> FrameRateToRatio(FrameRate const& inFrameRate);

// True when the scale is a whole multiple of 2997 (0 and negative multiples included).
MOXMEDIATYPES_API bool IsLegacyTimeScale(std::int64_t inTimeScale);

// The same value as a 64-bit fraction.
MOXMEDIATYPES_API RatioTime LegacyRatioTimeToRatioTime(LegacyRatioTime inLegacyRatioTime);

// The same value when numerator and denominator both lie within +-2147483646; otherwise
// the core library's 32-bit rational approximation of their quotient.
MOXMEDIATYPES_API LegacyRatioTime RatioTimeToLegacyRatioTime(RatioTime inRatioTime);

// At a legacy time scale, the time multiplied by 999999/1000000 (100/2997 s becomes
// 1001/30000 s); at any other scale the time unchanged. The product is exact whenever it
// fits the fraction type; a product that does not fit becomes the closest fraction that
// does (for the legacy form, the core library's rational approximation).
MOXMEDIATYPES_API LegacyRatioTime CorrectLegacyRatioTimeAtTimeScale(LegacyRatioTime inTime, std::int64_t inTimeScale);
MOXMEDIATYPES_API RatioTime CorrectLegacyRatioTimeAtTimeScale(RatioTime inTime, std::int64_t inTimeScale);

} // namespace moxmediatypes
