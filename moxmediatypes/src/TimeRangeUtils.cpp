/*
 * Computes the gaps between time ranges, within a given total or within the span from the first
 * start to the last end. Ranges must be in ascending order without overlap, since only neighbours
 * are compared and nothing is sorted.
 */
#include "moxmediatypes/TimeRangeUtils.h"

namespace moxmediatypes {

TimeRangeVector InvertTimeRangeVector(TimeRangeVector const& inRanges) {
    TimeRange total;
    if (!inRanges.empty()) total = TimeRange(inRanges.front().GetStart(), inRanges.back().GetEnd());
    return InvertTimeRangeVector(inRanges, total);
}

TimeRangeVector InvertTimeRangeVector(TimeRangeVector const& inRanges, TimeRange const& inTotalRange) {
    TimeRangeVector result;
    if (inRanges.empty()) {
        if (inTotalRange.IsValid()) result.push_back(inTotalRange);
        return result;
    }
    // n - 1 inner gaps and at most two outer ones: one allocation, no moves.
    result.reserve(inRanges.size() + 1);
    // Ranges 2-4 and 6-9 in a total of 0-10 give 0-2, 4-6 and 9-10.
    if (inTotalRange.GetStart() < inRanges.front().GetStart()) {
        result.emplace_back(inTotalRange.GetStart(), inRanges.front().GetStart());
    }
    // Neighbours that touch still add an entry, whose start equals its end.
    for (auto it = inRanges.begin(), next = it + 1; next != inRanges.end(); it = next++) {
        result.emplace_back(it->GetEnd(), next->GetStart());
    }
    if (inRanges.back().GetEnd() < inTotalRange.GetEnd()) {
        result.emplace_back(inRanges.back().GetEnd(), inTotalRange.GetEnd());
    }
    return result;
}

} // namespace moxmediatypes
