/*
 * Wraps a TimeRange for scripts, which can read its start, end and duration but get no setter.
 * CreateTimeRangeObject makes the object and fills it through Initialize; the three getters then
 * turn the held times into TickTime objects, and CastTo gives native code the range back. The last
 * two statements emit the template members that the headers declare.
 */
#include "moxmediatypes/scripting/TimeRangeObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxmediatypes/scripting/TickTimeObject.h"

#include "moxscripting/moxscripting.h"

#include <utility>

namespace moxmediatypes::scripting {

using moxscripting::PropertyType;
using moxscripting::ScriptObject;

using ObjectPtr = TimeRangeObject::IntrusivePtr<ScriptObject>;

ObjectPtr CreateTimeRangeObject(TimeRange const& inTimeRange, int inContextHandle) {
    return creation::NewObject<TimeRangeObject>(inContextHandle, inTimeRange, creation::ForeignObject::kSkip);
}

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_TIME_RANGE)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<TimeRangeObject>());
} // namespace

// An object constructed by a script stays in this state; one made by CreateTimeRangeObject has it
// replaced by Initialize.
TimeRangeObject::TimeRangeObject() : ScriptObject(GetClassname()), mTimeRange(kTime_Invalid, kTime_Invalid) {}
TimeRangeObject::~TimeRangeObject() = default;

char const* TimeRangeObject::GetClassname() { return "TimeRange"; }
char const* TimeRangeObject::GetDescription() { return "TimeRange class"; }

void TimeRangeObject::DefineObject() {
    using namespace moxscripting::definition;
    using Object = IntrusivePtr<ScriptObject>;
    using namespace item;
    SetNamespace<TimeRangeObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    RegisterConstructor<TimeRangeObject>("Constructs a TimeRange object", kNone);
    RegisterMethod("getStartTime", PropertyType<Object>(), &TimeRangeObject::GetStartTime, kInstance, kThread,
                   "Returns the start time of the TimeRange object", kNone);
    RegisterMethod("getEndTime", PropertyType<Object>(), &TimeRangeObject::GetEndTime, kInstance, kThread,
                   "Returns the end time of the TimeRange object", kNone);
    RegisterMethod("getDuration", PropertyType<Object>(), &TimeRangeObject::GetDuration, kInstance, kThread,
                   "Returns the duration of the TimeRange object", kNone);
}

// The times are handed out as objects in the context this object belongs to, built anew on every
// call, so two calls on an unchanged range do not share a result.
ObjectPtr TimeRangeObject::GetStartTime() const { return CreateTickTimeObject(mTimeRange.GetStart(), GetContextHdl()); }
ObjectPtr TimeRangeObject::GetEndTime() const { return CreateTickTimeObject(mTimeRange.GetEnd(), GetContextHdl()); }
ObjectPtr TimeRangeObject::GetDuration() const {
    return CreateTickTimeObject(mTimeRange.GetDuration(), GetContextHdl());
}

TimeRange TimeRangeObject::GetTimeRange() const { return mTimeRange; }

void TimeRangeObject::Initialize(TimeRange const& inTimeRange) { mTimeRange = inTimeRange; }

bool TimeRangeObject::CastTo(TimeRange& outTimeRange) const {
    // Copying first leaves the held range whole, so the cast can be repeated.
    TimeRange copy = mTimeRange;
    outTimeRange = std::move(copy);
    return true;
}

} // namespace moxmediatypes::scripting

// Pairs with the extern template declaration in the header, which keeps other sources from
// instantiating the class themselves; without this definition their references would not link.
template class moxscripting::ScriptCastInterface<moxmediatypes::TimeRange>;

// Stands at global scope because the macro defines members of a template from the moxscripting
// namespace.
MOX_DEFINE_SCRIPT_TRANSFORM(moxmediatypes::TimeRange, moxmediatypes::scripting::CreateTimeRangeObject)
