#pragma once
// Reading a value back out of a script object: a class whose value native code reads
// implements ScriptCastInterface<X>, and mox_scripting_cast<X> asks an object for it.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/ScriptObject.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/RefCounted.h"
#include "moxcore/Strings.h"

namespace moxscripting {

template <typename X>
class MOXSCRIPTING_API ScriptCastInterface {
public:
    // Copies the held value into outValue; false when there is none to give.
    virtual bool CastTo(X& outValue) const = 0;

protected:
    ScriptCastInterface() = default;
    ScriptCastInterface(ScriptCastInterface const&) = default;
    ScriptCastInterface(ScriptCastInterface&&) = default;
    // Assigning a cast interface does nothing: the value belongs to the object.
    ScriptCastInterface& operator=(ScriptCastInterface const&) { return *this; }
    ScriptCastInterface& operator=(ScriptCastInterface&&) { return *this; }
    virtual ~ScriptCastInterface() = default;
};

// How mox_scripting_cast reacts to an object without the cast interface.
enum class MismatchHandling : int {
    kSilent = 0, // nothing reported; the default value
    kAssert = 1, // reported; the default value
    kThrow = 2,  // reported, then ParameterErrorException
};

// The value an object holds, or a default-constructed X for a null object, for an object
// whose CastTo gives none, and (after the report the mode asks for) for an object without
// the interface.
template <typename X>
X mox_scripting_cast(ScriptObject const* inObject, MismatchHandling inOnCastInterfaceMismatch) {
    X result{};
    if (inObject == nullptr) return result;
    auto const* const castable = dynamic_cast<ScriptCastInterface<X> const*>(inObject);
    if (castable != nullptr) {
        X value{};
        if (castable->CastTo(value)) result = value;
        return result;
    }
    if (inOnCastInterfaceMismatch != MismatchHandling::kSilent) {
        moxcore::ReportAssert("moxscripting/ScriptCastInterface", __LINE__, "moxscripting::mox_scripting_cast",
                              "castable || (inOnCastInterfaceMismatch == MismatchHandling::kSilent)",
                              moxcore::UTF8String());
    }
    if (inOnCastInterfaceMismatch == MismatchHandling::kThrow) throw ParameterErrorException();
    return result;
}

template <typename X>
X mox_scripting_cast(IntrusivePtr<ScriptObject> const& inObject, MismatchHandling inOnCastInterfaceMismatch) {
    return mox_scripting_cast<X>(inObject.get(), inOnCastInterfaceMismatch);
}

} // namespace moxscripting
