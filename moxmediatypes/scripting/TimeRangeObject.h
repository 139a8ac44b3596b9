#pragma once
// The script class "TimeRange": one TimeRange, read-only for scripts.
//
//   new moxmediatypes.TimeRange()   the unset range (both ends kTime_Invalid)
//   range.getStartTime(), range.getEndTime(), range.getDuration()
//                                   each a new TickTime object (the duration is
//                                   kTime_Invalid when an end is unset)
//
// Ranges with other ends reach scripts from native code, through CreateTimeRangeObject or
// TransformObjectIntoScriptingObject<TimeRange>; mox_scripting_cast<TimeRange> reads them
// back.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/TimeRange.h"
#include "moxmediatypes/scripting/ScriptTransform.h"

#include "moxscripting/ScriptCastInterface.h"
#include "moxscripting/ScriptObject.h"

// The cast interface is instantiated, and exported, once: by the class's source.
extern template class MOXMEDIATYPES_API moxscripting::ScriptCastInterface<moxmediatypes::TimeRange>;

namespace moxmediatypes::scripting {

class MOXMEDIATYPES_API TimeRangeObject : public moxscripting::ScriptObject,
                                          public moxscripting::ScriptCastInterface<TimeRange> {
public:
    // The unset range, built through TimeRange's checking constructor.
    TimeRangeObject();
    ~TimeRangeObject() override;

    static char const* GetClassname();
    static char const* GetDescription();
    static void DefineObject();

    // New tick-time objects in this object's context (null when the scripting layer gives
    // none).
    IntrusivePtr<moxscripting::ScriptObject> GetStartTime() const;
    IntrusivePtr<moxscripting::ScriptObject> GetEndTime() const;
    IntrusivePtr<moxscripting::ScriptObject> GetDuration() const;

    TimeRange GetTimeRange() const;
    // Replaces both ends, unchecked (every call).
    void Initialize(TimeRange const& inTimeRange);

    // A copy of the held range, moved into outTimeRange; the held range is unchanged.
    bool CastTo(TimeRange& outTimeRange) const override;

private:
    TimeRange mTimeRange;
};

// A new time-range object holding the range as it is (unchecked), in the context of that
// handle; null when the scripting layer gives no time-range object.
MOXMEDIATYPES_API moxcore::utility::IntrusivePtr<moxscripting::ScriptObject> CreateTimeRangeObject(
    TimeRange const& inTimeRange, int inContextHandle);

} // namespace moxmediatypes::scripting

// A new time-range object holding the range, in the context of that handle.
MOX_DECLARE_SCRIPT_TRANSFORM(moxmediatypes::TimeRange)
