#pragma once
// The gaps between the ranges of a list.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/TimeRange.h"

namespace moxmediatypes {

// The gaps between neighbouring ranges of inRanges, in list order: for each pair, the
// range from the end of the earlier to the start of the later. The list is expected in
// ascending order without overlaps; it is not checked, sorted or merged, so touching
// neighbours give an empty gap and overlapping ones a backwards gap (which the range
// constructor reports). An empty list gives an empty list.
MOXMEDIATYPES_API TimeRangeVector InvertTimeRangeVector(TimeRangeVector const& inRanges);

// The same gaps, plus the part of inTotalRange before the first range (when the total
// range starts before it) and the part after the last range (when the total range ends
// after it). The total range clips nothing. An empty list gives the total range when it
// is valid, else an empty list.
MOXMEDIATYPES_API TimeRangeVector InvertTimeRangeVector(TimeRangeVector const& inRanges, TimeRange const& inTotalRange);

} // namespace moxmediatypes
