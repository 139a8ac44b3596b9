/*
 * Wraps a FrameRate, in essence one 64-bit tick count, for scripts and for native casts. The count
 * is the only state: GetValue derives frames per second from it on each read, and CreateWithValue
 * goes the other way, turning a rate into a count for a new object. IsEqual and Hash both work on
 * the count, never on the derived double. The definitions at the end connect FrameRate to the
 * script cast and transform interfaces.
 */
#include "moxmediatypes/scripting/FrameRateObject.h"

#include "LoadOrder.h"
#include "detail/Fnv1aHash.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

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
    return creation::NewObject<FrameRateObject>(inContextHandle, inFrameRate, creation::ForeignObject::kSkip);
}

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_FRAME_RATE)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<FrameRateObject>());
} // namespace

FrameRateObject::FrameRateObject() : ScriptObject(GetClassname()), mFrameRate(kFrameRate_Zero) {}
FrameRateObject::~FrameRateObject() = default;

char const* FrameRateObject::GetClassname() { return "FrameRate"; }
char const* FrameRateObject::GetDescription() { return "FrameRate class"; }

void FrameRateObject::DefineObject() {
    using namespace item;
    SetNamespace<FrameRateObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    RegisterConstructor<FrameRateObject>("Constructs a FrameRateObject object", kNone);
    RegisterPropertyReadWrite("ticksPerFrame", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &FrameRateObject::GetTicksPerFrame, &FrameRateObject::SetTicksPerFrame, kInstance,
                              kThread, "Read/Write property to get/set ticks per frame.", kNone);
    // Read-only, because the rate is derived from the count. A script that starts from frames per
    // second makes a new object with createWithValue.
    RegisterPropertyReadonly("value", PropertyType<double>(), &FrameRateObject::GetValue, kInstance, kThread,
                             "Get the number of frames per second.", kNone);
    // Registered as static, yet the bound function is an ordinary member that reads GetContextHdl,
    // so the scripting layer has to supply an object for the call.
    RegisterMethod("createWithValue", ParameterType<double>("value"),
                   PropertyType<IntrusivePtr<ScriptObject>>(GetClassname()), &FrameRateObject::CreateWithValue, kStatic,
                   kThread, "Create frame rate object with a value", kNone);
    RegisterMethod("equals", ParameterType<IntrusivePtr<ScriptObject>>(GetClassname(), "frameRate"),
                   PropertyType<bool>(), &FrameRateObject::IsEqual, kInstance, kThread,
                   "Returns true if the given FrameRate is equal to this FrameRate object", kNone);
}

std::int64_t FrameRateObject::GetTicksPerFrame() const { return mFrameRate.GetTicksPerFrame(); }

bool FrameRateObject::SetTicksPerFrame(std::int64_t inTicksPerFrame) {
    mFrameRate = FrameRate::FromTicksPerFrame(inTicksPerFrame);
    return true;
}

double FrameRateObject::GetValue() const {
    std::int64_t const ticks = mFrameRate.GetTicksPerFrame();
    // The no-rate count has to be caught before the division, which would otherwise turn it into
    // an ordinary quotient. For a real count such as 10160640000, the division below gives
    // 254016000000 / 10160640000 = 25.
    if (ticks == kFrameRate_Zero.GetTicksPerFrame()) return 0.0;
    // A count of 0 divides to positive infinity, as IEEE division does.
    return details::kTicksPerSecondDouble / static_cast<double>(ticks);
}

namespace {
// The count createWithValue gives: kFrameRate_Zero for 0 (and -0.0), else 254016000000
// divided by the rate, truncated toward zero.
std::int64_t TicksPerFrameForScriptValue(double inFramesPerSecond) noexcept {
    // Without this test a zero rate would divide to infinity and end up as the out-of-range count
    // below instead of as no rate.
    if (inFramesPerSecond == 0.0) return kFrameRate_Zero.GetTicksPerFrame();
    // The quotient is tested against the 64-bit range before it is converted: NaN and
    // quotients beyond the range give the smallest count.
    std::int64_t ticks = 0;
    // Converting an out-of-range double to an integer is undefined in C++, hence the checked cast.
    // Rates nearer zero than about 2.75e-8 overflow the count. At the other end, an infinite rate,
    // or one above 254016000000, truncates to 0 ticks.
    if (!moxcore::safe::CheckedCast(details::kTicksPerSecondDouble / inFramesPerSecond, ticks)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // The fraction is dropped, so 29.97 gives 8475675675 ticks, while the exact 30000/1001 would
    // be 8475667200; the two rates don't compare equal.
    return ticks;
}
} // namespace

FrameRateObject::IntrusivePtr<ScriptObject> FrameRateObject::CreateWithValue(double inFramesPerSecond) const {
    return CreateFrameRateObject(FrameRate::FromTicksPerFrame(TicksPerFrameForScriptValue(inFramesPerSecond)),
                                 GetContextHdl());
}

FrameRate FrameRateObject::GetFrameRate() const { return mFrameRate; }

void FrameRateObject::Initialize(FrameRate const& inFrameRate) { mFrameRate = inFrameRate; }

bool FrameRateObject::CastTo(FrameRate& outFrameRate) const {
    outFrameRate = mFrameRate;
    return true;
}

bool FrameRateObject::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    auto const* const other = dynamic_cast<FrameRateObject const*>(inOther.get());
    return other != nullptr && other->mFrameRate.GetTicksPerFrame() == mFrameRate.GetTicksPerFrame();
}

// Hashes exactly what IsEqual compares, so equal objects hash alike; a change to one needs the
// same change to the other. The cast to unsigned keeps the bit pattern of negative counts.
std::uint64_t FrameRateObject::Hash() const {
    return details::Fnv1a64LittleEndian(static_cast<std::uint64_t>(mFrameRate.GetTicksPerFrame()), 8);
}

} // namespace moxmediatypes::scripting

// Supplies the one instantiation that the header's extern template promises. Without it, other
// sources using the interface could fail to link.
template class moxscripting::ScriptCastInterface<moxmediatypes::FrameRate>;

MOX_DEFINE_SCRIPT_TRANSFORM(moxmediatypes::FrameRate, moxmediatypes::scripting::CreateFrameRateObject)
