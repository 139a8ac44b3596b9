/*
 * Puts a TimeDisplay behind a script object, so that scripts and native code work on one value.
 * Native code enters through CreateTimeDisplayObject, which has the scripting layer make the
 * object and fills it through Initialize; CastTo hands the value back. Scripts enter through the
 * items that DefineObject registers, which lead to the getters, the setters and IsEqual. The
 * registrar ties the class to the scripting layer while the library loads.
 */
#include "moxmediatypes/scripting/TimeDisplayObject.h"

#include "LoadOrder.h"
#include "detail/Fnv1aHash.h"
#include "detail/ScriptItemWords.h"
#include "detail/ScriptObjectCreation.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/SafeArithmetic.h"
#include "moxscripting/moxscripting.h"

#include <cstdint>

namespace moxmediatypes::scripting {

using moxscripting::ParameterType;
using moxscripting::PropertyType;
using moxscripting::ScriptObject;

// The class of the library's time-display objects (not exported).
class TimeDisplayObject : public ScriptObject, public moxscripting::ScriptCastInterface<TimeDisplay> {
public:
    TimeDisplayObject() : ScriptObject(GetClassname()) {}
    ~TimeDisplayObject() override = default;

    static char const* GetClassname() { return "TimeDisplay"; }
    static char const* GetDescription() { return "TimeDisplay class"; }
    static void DefineObject();

    // The type code widened with its sign.
    std::int64_t GetType() const { return mTimeDisplay.GetType(); }
    // The low 32 bits of the value, read as a signed code (every code is kept); always true.
    bool SetType(std::int64_t inType) {
        // The cut to 32 bits comes before the enum cast, so a wide script number lands on some
        // code instead of being refused: 4294968294, which is 4294967296 + 998, is stored as 998.
        mTimeDisplay.SetType(static_cast<TimeDisplayType>(moxcore::safe::LowInt32(inType)));
        return true;
    }
    // The custom rate of a custom display (998), else 0.
    unsigned int GetCustomFPS() const { return mTimeDisplay.IsCustom() ? mTimeDisplay.GetCustomFramesPerSecond() : 0u; }
    // Makes the display custom at that rate (0 included); always true.
    bool SetCustomFPS(unsigned int inFramesPerSecond) {
        // Type and rate live in the one TimeDisplay, so this write changes what the type property
        // reads as well.
        mTimeDisplay.SetCustomFramesPerSecond(inFramesPerSecond);
        return true;
    }
    TimeDisplay GetTimeDisplay() const { return mTimeDisplay; }
    // Replaces the held display (every call).
    void Initialize(TimeDisplay const& inTimeDisplay) { mTimeDisplay = inTimeDisplay; }

    bool CastTo(TimeDisplay& outTimeDisplay) const override {
        outTimeDisplay = mTimeDisplay;
        return true;
    }
    bool IsEqual(IntrusivePtr<ScriptObject> const& inOther) const override {
        // A null pointer and an object of another class both make the cast give null, and the
        // answer is then false without the other object being read.
        auto const* const other = dynamic_cast<TimeDisplayObject const*>(inOther.get());
        return other != nullptr && other->mTimeDisplay == mTimeDisplay;
    }
    // FNV-1a over the type code's four bytes, least significant first; the custom rate
    // does not enter it.
    std::uint64_t Hash() const override {
        // Displays that differ in their custom rate alone share a hash, so equal hashes do not
        // prove equal displays.
        return details::Fnv1a64LittleEndian(static_cast<std::uint32_t>(mTimeDisplay.GetType()), 4);
    }

private:
    TimeDisplay mTimeDisplay;
};

namespace {
moxscripting::factory::ScriptObjectDefinitionRegistrar const sRegistrar MOX_LOAD_ORDER(MOX_LOAD_SCRIPT_TIME_DISPLAY)(
    new moxscripting::factory::ScriptObjectDefinitionInitiator<TimeDisplayObject>());
} // namespace

void TimeDisplayObject::DefineObject() {
    using namespace moxscripting::definition;
    using namespace item;
    SetNamespace<TimeDisplayObject>("moxmediatypes", moxscripting::kScriptNamespaceFlag_None);
    RegisterConstructor<TimeDisplayObject>("Constructs a TimeDisplay object", kNone);
    RegisterPropertyReadWrite("type", PropertyType<std::int64_t>(), ParameterType<std::int64_t>(""),
                              &TimeDisplayObject::GetType, &TimeDisplayObject::SetType, kInstance, kThread,
                              "Read/Write property to get/set the time display type numeric code", kNone);
    RegisterPropertyReadWrite("customFPS", PropertyType<unsigned int>(), ParameterType<unsigned int>(""),
                              &TimeDisplayObject::GetCustomFPS, &TimeDisplayObject::SetCustomFPS, kInstance, kThread,
                              "Read/Write property to get/set the time display custom frames per second value", kNone);
    // Scripts get the same IsEqual that overrides the ScriptObject comparison, so both sides agree
    // on what equal means.
    RegisterMethod("equals", ParameterType<IntrusivePtr<ScriptObject>>(GetClassname(), "timeDisplay"),
                   PropertyType<bool>(), &TimeDisplayObject::IsEqual, kInstance, kThread,
                   "Returns true if the given TimeDisplay is equal to this TimeDisplay object", kNone);
}

moxcore::utility::IntrusivePtr<ScriptObject> CreateTimeDisplayObject(
    TimeDisplay const& inTimeDisplay, moxcore::utility::IntrusivePtr<moxscripting::ScriptContext> const& inContext) {
    // The check has to come first, since the next statement reads the handle through this pointer.
    if (!inContext) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<moxscripting::ScriptContext>());
    // With kSkip the initializer returns early for an object of another class, so the caller sees
    // null and has to test for it.
    return creation::NewObject<TimeDisplayObject>(inContext->GetHandle(), inTimeDisplay,
                                                  creation::ForeignObject::kSkip);
}

} // namespace moxmediatypes::scripting
