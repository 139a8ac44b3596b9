/*
 * Holds a frame rate as a 64-bit count of ticks per frame and converts it to and from frames per
 * second for scripts. The count is the only state; frames per second are worked out on each read.
 * kFrameRate_Zero marks "no rate" and is mapped to and from 0 frames per second. CreateWithValue
 * turns a rate into a count and then uses the same factory as the transform functor at the end.
 * Equality, hashing and the native cast all work on the stored rate, not on the computed value.
 */
#include "moxmediatypes/scripting/FrameRateObject.h"

#include "Fnv1aHash.h"
#include "LoadOrder.h"

#include "moxcore/SafeArithmetic.h"
#include "moxscripting/moxscripting.h"

#include <cstdint>
#include <limits>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;
using namespace moxscripting::definition;

// A new frame-rate object in the context of that handle (library-internal).
FrameRateObject::IntrusivePtr<ScriptObject> CreateFrameRateObject(FrameRate const& inFrameRate, int inContextHandle) {
    return moxscripting::utils::CreateScriptObject<FrameRateObject>(
        inContextHandle, [&inFrameRate](FrameRateObject::IntrusivePtr<FrameRateObject> const& inObject) {
            // Without an object there is nothing to fill, and the null is left for the caller to
            // notice.
            if (inObject) inObject->Initialize(inFrameRate);
        });
}

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_FRAME_RATE)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<FrameRateObject>());
} // namespace

// A fresh object holds the no-rate marker, so its value reads 0 until a count is set.
FrameRateObject::FrameRateObject() : ScriptObject(GetClassname()), mFrameRate(kFrameRate_Zero) {}
FrameRateObject::~FrameRateObject() = default;

char const* FrameRateObject::GetClassname() { return "FrameRate"; }
char const* FrameRateObject::GetDescription() { return "FrameRate class"; }

void FrameRateObject::DefineObject() {
    SetNamespace<FrameRateObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    // The constructor takes no arguments; a script sets ticksPerFrame afterwards or calls
    // createWithValue instead.
    RegisterConstructor<FrameRateObject>("Constructs a FrameRateObject object", moxscripting::kScriptItemFlag_None);
    RegisterPropertyReadWrite("ticksPerFrame", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &FrameRateObject::GetTicksPerFrame, &FrameRateObject::SetTicksPerFrame,
                              moxscripting::kScriptObjectPropertyModifier_Instance,
                              moxscripting::kItemThreadOption_ContextThread,
                              "Read/Write property to get/set ticks per frame.", moxscripting::kScriptItemFlag_None);
    RegisterPropertyReadonly("value", PropertyType<double>(), &FrameRateObject::GetValue,
                             moxscripting::kScriptObjectPropertyModifier_Instance,
                             moxscripting::kItemThreadOption_ContextThread, "Get the number of frames per second.",
                             moxscripting::kScriptItemFlag_None);
    // Static for scripts, yet bound to a non-static method, because CreateWithValue asks its
    // object for the context in which to create the new one.
    RegisterMethod("createWithValue", ParameterType<double>("value"),
                   PropertyType<IntrusivePtr<ScriptObject>>(GetClassname()), &FrameRateObject::CreateWithValue,
                   moxscripting::kScriptObjectPropertyModifier_Static, moxscripting::kItemThreadOption_ContextThread,
                   "Create frame rate object with a value", moxscripting::kScriptItemFlag_None);
    RegisterMethod("equals", ParameterType<IntrusivePtr<ScriptObject>>(GetClassname(), "frameRate"), PropertyType<bool>(),
                   &FrameRateObject::IsEqual, moxscripting::kScriptObjectPropertyModifier_Instance,
                   moxscripting::kItemThreadOption_ContextThread,
                   "Returns true if the given FrameRate is equal to this FrameRate object",
                   moxscripting::kScriptItemFlag_None);
}

std::int64_t FrameRateObject::GetTicksPerFrame() const { return mFrameRate.GetTicksPerFrame(); }

bool FrameRateObject::SetTicksPerFrame(std::int64_t inTicksPerFrame) {
    // Storing the marker's own count turns the object back into "no rate", since GetValue
    // recognises the marker by its count alone.
    mFrameRate = FrameRate::FromTicksPerFrame(inTicksPerFrame);
    return true;
}

double FrameRateObject::GetValue() const {
    std::int64_t const ticks = mFrameRate.GetTicksPerFrame();
    // The marker must be caught before the division, which would otherwise report a meaningless
    // rate for it. For an ordinary count such as 10584000000 the division gives 24.
    if (ticks == kFrameRate_Zero.GetTicksPerFrame()) return 0.0;
    // A count of 0 divides to positive infinity, as IEEE division does.
    return details::kTicksPerSecondDouble / static_cast<double>(ticks);
}

namespace {
// The count createWithValue gives: kFrameRate_Zero for 0 (and -0.0), else 254016000000
// divided by the rate, truncated toward zero.
std::int64_t TicksPerFrameForScriptValue(double inFramesPerSecond) noexcept {
    // Handled apart because dividing by zero would give an infinity, which then fails the range
    // check below instead of meaning "no rate".
    if (inFramesPerSecond == 0.0) return kFrameRate_Zero.GetTicksPerFrame();
    // The quotient is tested against the 64-bit range before it is converted: NaN and
    // quotients beyond the range give the smallest count.
    std::int64_t ticks = 0;
    // Converting an out-of-range double to an integer is undefined in C++, hence the checked cast.
    // A rate of 25 gives 10160640000; 29.97 gives 8475675675, not the 8475667200 of 30000/1001. A
    // rate of 1e-9 gives about 2.5e20, beyond the range, so the cast fails. An infinite rate gives
    // a count of 0.
    if (!moxcore::safe::CheckedCast(details::kTicksPerSecondDouble / inFramesPerSecond, ticks)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return ticks;
}
} // namespace

FrameRateObject::IntrusivePtr<ScriptObject> FrameRateObject::CreateWithValue(double inFramesPerSecond) const {
    // Only the context is taken from this object; its own rate plays no part and stays as it is.
    return CreateFrameRateObject(FrameRate::FromTicksPerFrame(TicksPerFrameForScriptValue(inFramesPerSecond)),
                                 GetContextHdl());
}

FrameRate FrameRateObject::GetFrameRate() const { return mFrameRate; }

void FrameRateObject::Initialize(FrameRate const& inFrameRate) { mFrameRate = inFrameRate; }

// Succeeds even for an object with no rate, so a caller that needs a real rate must compare the
// result with kFrameRate_Zero.
bool FrameRateObject::CastTo(FrameRate& outFrameRate) const {
    outFrameRate = mFrameRate;
    return true;
}

bool FrameRateObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<FrameRateObject const*>(inOther.get());
    // The comparison is exact, with no tolerance: objects made from 29.97 and from 30000.0/1001
    // differ although their values look alike.
    return other != nullptr && other->mFrameRate.GetTicksPerFrame() == mFrameRate.GetTicksPerFrame();
}

std::uint64_t FrameRateObject::Hash() const {
    // Hashes the same count that IsEqual compares, so equal objects hash alike. Writing
    // ticksPerFrame changes the hash, so an object should not be modified while it serves as a
    // key.
    return details::Fnv1a64LittleEndian(static_cast<std::uint64_t>(mFrameRate.GetTicksPerFrame()), 8);
}

} // namespace moxmediatypes::scripting

// The header declares this instantiation extern, so sources including it rely on this definition
// at link time.
template class moxscripting::ScriptCastInterface<moxmediatypes::FrameRate>;

namespace moxscripting::utility {

using Transform = TransformObjectIntoScriptingObject<moxmediatypes::FrameRate>;

Transform& Transform::operator=(TransformObjectIntoScriptingObject const&) { return *this; }
Transform& Transform::operator=(TransformObjectIntoScriptingObject&&) { return *this; }

moxcore::utility::IntrusivePtr<ScriptObject> Transform::operator()(moxmediatypes::FrameRate const& inFrameRate,
                                                                   int inContextHandle) const {
    // A null from the factory is passed on unchanged.
    return moxmediatypes::scripting::CreateFrameRateObject(inFrameRate, inContextHandle);
}

} // namespace moxscripting::utility
