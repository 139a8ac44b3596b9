#include "moxmediatypes/scripting/RatioTimeObject.h"

#include "LoadOrder.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxscripting/moxscripting.h"

#include <cstdint>
#include <limits>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_RATIO_TIME)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<RatioTimeObject>());

constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

// Whether the fraction type can reduce inValue/inScale in 64-bit arithmetic. Its greatest
// common divisor takes a remainder by -1 of the smallest value (a trap) for the smallest
// value with -1 or with itself, and moving the sign of an odd negative scale to the
// smallest value would negate it out of range. Every other pair is reduced exactly (or
// refused by the fraction type itself: a zero scale, a reduced scale of -2^63).
constexpr bool CanReduce(std::int64_t inValue, std::int64_t inScale) noexcept {
    if (inValue == kSmallest) return inScale >= 0 || (inScale % 2 == 0 && inScale != kSmallest);
    if (inScale == kSmallest) return inValue != -1;
    return true;
}
} // namespace

RatioTimeObject::RatioTimeObject() : ScriptObject(GetClassname()), mRatioTime(0, 1) {}
RatioTimeObject::~RatioTimeObject() = default;

char const* RatioTimeObject::GetClassname() { return "RatioTime"; }
char const* RatioTimeObject::GetDescription() { return "Ratio time has a value and time scale."; }

void RatioTimeObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    SetNamespace<RatioTimeObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    SetNamespace<RatioTimeObject>("RatioTime", moxscripting::kScriptNamespaceFlag_StaticMembers);
    RegisterMethod("createRatioTime", ParameterType<std::int64_t>("value"), ParameterType<std::int64_t>("scale"),
                   PropertyType<IntrusivePtr<ScriptObject>>(GetClassname()), &RatioTimeObject::CreateRatioTime, kStatic,
                   kThread, "Construct a ratio time.", kNone);
    RegisterPropertyReadWrite("value", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &RatioTimeObject::GetValue, &RatioTimeObject::SetValue, kInstance, kThread,
                              "Ratio time value.", kNone);
    RegisterPropertyReadWrite("scale", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &RatioTimeObject::GetScale, &RatioTimeObject::SetScale, kInstance, kThread,
                              "Ratio time scale.", kNone);
}

RatioTimeObject::IntrusivePtr<ScriptObject> RatioTimeObject::CreateRatioTime(std::int64_t inValue,
                                                                             std::int64_t inScale) {
    if (!CanReduce(inValue, inScale)) throw boost::bad_rational("bad rational: value and scale cannot be reduced");
    RatioTime const ratio(inValue, inScale);
    return creation::NewObject<RatioTimeObject>(GetContextHdl(), ratio, creation::ForeignObject::kThrowNullPtr);
}

std::int64_t RatioTimeObject::GetValue() const { return mRatioTime.numerator(); }

bool RatioTimeObject::SetValue(std::int64_t inValue) {
    // Over a positive scale every value reduces.
    mRatioTime.assign(inValue, mRatioTime.denominator());
    return true;
}

std::int64_t RatioTimeObject::GetScale() const { return mRatioTime.denominator(); }

bool RatioTimeObject::SetScale(std::int64_t inScale) {
    if (inScale == 0 || !CanReduce(mRatioTime.numerator(), inScale)) return false;
    mRatioTime.assign(mRatioTime.numerator(), inScale);
    return true;
}

void RatioTimeObject::Initialize(RatioTime const& inRatioTime) { mRatioTime = inRatioTime; }

} // namespace moxmediatypes::scripting
