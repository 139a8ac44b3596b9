/*
 * Builds, intersects and sets time ranges, with StartAndEndAreValid as the test for new ends. Bad
 * ends are met in three ways: CreateUsingDuration reports them and carries on, Intersection
 * answers an invalid range with a default one, and SetRange throws.
 */
#include "moxmediatypes/TimeRange.h"

#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>
#include <string>

namespace moxmediatypes {

namespace {

constexpr char kSourceFile[] = "moxmediatypes/src/TimeRange";
constexpr std::int32_t kInvalidRangeCode = static_cast<std::int32_t>(0xF865001Eu);

// The line number comes from the caller, so the exception points at the failed check and not at
// this helper.
[[noreturn]] void ThrowInvalidRange(std::uint64_t inLine) {
    moxcore::mox_exception exception("The TimeRange is set to invalid start and/or end time values.",
                                     kInvalidRangeCode);
    exception.AddAdditionalData(moxcore::Dictionary{
        {moxcore::kDebugSourceFile, moxcore::StringValue(kSourceFile)},
        {moxcore::kDebugSourceLine, moxcore::StringValue(std::to_string(inLine))},
        {moxcore::kDebugSourceFunction, moxcore::StringValue("moxmediatypes::TimeRange::SetRange")},
        {moxcore::kDebugExpression, moxcore::StringValue("!StartAndEndAreValid(inStartTime, inEndTime)")},
    });
    throw exception;
}

} // namespace

// Makes no check itself; the caller must already have found the ends invalid.
void TimeRange::ReportInvalidEnds() noexcept {
    // A report must never escape as an exception from a noexcept operation; a report
    // that cannot be made (no memory for its text) is dropped.
    try {
        MOX_REPORT(kSourceFile, "moxmediatypes::TimeRange::TimeRange", "StartAndEndAreValid(inStart, inEnd)", "");
    } catch (...) {}
}

TimeRange TimeRange::CreateUsingDuration(TickTime const& inStart, TickTime const& inDuration) noexcept {
    // The sum saturates, so a duration beyond the 64-bit range still ends at the upper bound.
    TickTime end(safe::SaturatingAdd(inStart.GetTicks(), inDuration.GetTicks()));
    // Only the upper side is clamped: start 100 with duration -30 gives end 70, which goes to the
    // check as it is.
    if (end.GetTicks() > details::kTimeValidRangeTicks) end = TickTime(details::kTimeValidRangeTicks);
    if (!StartAndEndAreValid(inStart, end)) {
        try {
            MOX_REPORT(kSourceFile, "moxmediatypes::TimeRange::CreateUsingDuration",
                       "StartAndEndAreValid(inStart, end)", "");
        } catch (...) {}
    }
    return TimeRange(inStart, end);
}

TimeRange TimeRange::Intersection(TimeRange const& inOther) const noexcept {
    if (!IsValid() || !inOther.IsValid()) return TimeRange();
    // Ranges that only touch give the default range, as 0 to 10 and 10 to 20 do. Without this line
    // they would give 10 to 10, which the later test for an end before the start lets through.
    if (mEnd == inOther.mStart || inOther.mEnd == mStart) return TimeRange();
    TickTime const start = mStart < inOther.mStart ? inOther.mStart : mStart;
    TickTime const end = inOther.mEnd < mEnd ? inOther.mEnd : mEnd;
    if (end < start) return TimeRange();
    return TimeRange(start, end);
}

void TimeRange::SetRange(TickTime const& inStartTime, TickTime const& inEndTime) {
    // Checked before either member is written, so a throw leaves the old range whole.
    if (!StartAndEndAreValid(inStartTime, inEndTime)) ThrowInvalidRange(__LINE__);
    mStart = inStartTime;
    mEnd = inEndTime;
}

} // namespace moxmediatypes
