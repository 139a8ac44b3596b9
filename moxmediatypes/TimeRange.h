#pragma once
// TimeRange: a half-open span of time [start, end) of two TickTime values. An end of
// kTime_Invalid is an end that is not set; the unset range has both ends kTime_Invalid.
//
// Two tests of validity differ on purpose:
// - IsValid (and the conversion to bool) only asks whether both ends are set;
// - StartAndEndAreValid asks whether each end is unset or within plus or minus 100
//   hours, and a set end is not before the start.
// The constructor reports ends that fail StartAndEndAreValid and keeps them; SetRange
// and the setters throw moxcore::mox_exception instead and keep the old ends.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/TickTime.h"

#include "moxcore/Memory.h"

#include <cstdint>
#include <vector>

namespace moxcore::serialization {
template <typename T, typename Enable>
struct JSONConvert;
} // namespace moxcore::serialization

namespace moxmediatypes {

class MOXMEDIATYPES_API TimeRange {
public:
    // The unset range.
    constexpr TimeRange() noexcept = default;
    // A range from inStart with an unset end.
    explicit TimeRange(TickTime const& inStart) noexcept : TimeRange(inStart, kTime_Invalid) {}
    // The range [inStart, inEnd). Ends that fail StartAndEndAreValid are reported and
    // kept as given.
    TimeRange(TickTime const& inStart, TickTime const& inEnd) noexcept : mStart(inStart), mEnd(inEnd) {
        if (!StartAndEndAreValid(inStart, inEnd)) ReportInvalidEnds();
    }

    constexpr TimeRange(TimeRange const&) noexcept = default;
    constexpr TimeRange& operator=(TimeRange const&) noexcept = default;
    // A range moved from becomes the unset range.
    constexpr TimeRange(TimeRange&& ioOther) noexcept : mStart(ioOther.mStart), mEnd(ioOther.mEnd) {
        ioOther.mStart = kTime_Invalid;
        ioOther.mEnd = kTime_Invalid;
    }
    constexpr TimeRange& operator=(TimeRange&& ioOther) noexcept {
        if (this != &ioOther) {
            mStart = ioOther.mStart;
            mEnd = ioOther.mEnd;
            ioOther.mStart = kTime_Invalid;
            ioOther.mEnd = kTime_Invalid;
        }
        return *this;
    }

    constexpr bool operator==(TimeRange const& inOther) const noexcept {
        return mStart == inOther.mStart && mEnd == inOther.mEnd;
    }
    constexpr bool operator!=(TimeRange const& inOther) const noexcept { return !(*this == inOther); }

    // Neither end is kTime_Invalid. Ends out of bounds or backwards still count as valid.
    constexpr bool IsValid() const noexcept { return mStart != kTime_Invalid && mEnd != kTime_Invalid; }
    constexpr explicit operator bool() const noexcept { return IsValid(); }

    // Valid ranges order by start, then by end; every range with an unset end sorts after
    // all valid ranges and is equivalent to every other such range.
    constexpr bool operator<(TimeRange const& inOther) const noexcept {
        if (!IsValid()) return false;
        if (!inOther.IsValid()) return true;
        if (mStart < inOther.mStart) return true;
        if (inOther.mStart < mStart) return false;
        return mEnd < inOther.mEnd;
    }

    // start <= inTime < end; false when any of the three is kTime_Invalid.
    constexpr bool Contains(TickTime const& inTime) const noexcept {
        if (inTime == kTime_Invalid || !IsValid()) return false;
        return mStart <= inTime && inTime < mEnd;
    }

    // The range from inStart lasting inDuration. The end saturates at the 64-bit range and
    // is then clamped to at most +100 hours (there is no lower limit); ends that fail
    // StartAndEndAreValid are reported here and again by the constructor.
    static TimeRange CreateUsingDuration(TickTime const& inStart, TickTime const& inDuration) noexcept;

    // kTime_Invalid when either end is unset, else end minus start (wrapping).
    constexpr TickTime GetDuration() const noexcept { return IsValid() ? mEnd - mStart : kTime_Invalid; }
    constexpr TickTime const& GetStart() const noexcept { return mStart; }
    constexpr TickTime const& GetEnd() const noexcept { return mEnd; }

    // The common part of the two ranges; the unset range when either has an unset end,
    // when they touch (one ends where the other starts) or when they are apart.
    TimeRange Intersection(TimeRange const& inOther) const noexcept;

    // Set both ends, or throw moxcore::mox_exception (code 0xF865001E, with the debug data
    // of the throw) and keep the old ends when they fail StartAndEndAreValid.
    void SetRange(TickTime const& inStartTime, TickTime const& inEndTime);
    void SetStartTime(TickTime const& inStartTime) { SetRange(inStartTime, mEnd); }
    void SetEndTime(TickTime const& inEndTime) { SetRange(mStart, inEndTime); }

    // Each end is kTime_Invalid or within plus or minus 100 hours, and a set end is not
    // less than the start (compared as plain tick counts, so an unset start never makes a
    // set end fail).
    static constexpr bool StartAndEndAreValid(TickTime const& inStart, TickTime const& inEnd) noexcept {
        return (inStart == kTime_Invalid || IsWithinBounds(inStart)) &&
               (inEnd == kTime_Invalid || (IsWithinBounds(inEnd) && !(inEnd < inStart)));
    }

private:
    // The JSON reader restores stored ends as they are, without the check.
    friend struct moxcore::serialization::JSONConvert<TimeRange, void>;

    static constexpr bool IsWithinBounds(TickTime const& inTime) noexcept {
        return inTime.GetTicks() >= -details::kTimeValidRangeTicks &&
               inTime.GetTicks() <= details::kTimeValidRangeTicks;
    }
    [[gnu::cold]] static void ReportInvalidEnds() noexcept;

    TickTime mStart = kTime_Invalid;
    TickTime mEnd = kTime_Invalid;
};

// A list of ranges.
using TimeRangeVector = std::vector<TimeRange, moxcore::STLAllocator<TimeRange>>;

} // namespace moxmediatypes
