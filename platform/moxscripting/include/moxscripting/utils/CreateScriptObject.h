#pragma once
// Creating script objects from native code, in a context given by its handle.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptObject.h"

#include "moxcore/RefCounted.h"

#include <functional>

namespace moxscripting::utils {

using ScriptObjectInitializer = std::function<void(IntrusivePtr<ScriptObject> const&)>;

// A new object of the named class in the context of that handle, with the initializer run
// on it (an initializer that throws lets the exception pass, and the object is released).
// Null when the context or the class is unknown.
MOXSCRIPTING_API IntrusivePtr<ScriptObject> CreateScriptObject(int inContextHandle, char const* inClassName,
                                                               ScriptObjectInitializer const& inInitializer);

// The creation for class T: the initializer receives the new object as a T (null when the
// object is not a T), and the result is the object as a T (null when it is none).
template <typename T>
IntrusivePtr<T> CreateScriptObject(int inContextHandle,
                                   std::function<void(IntrusivePtr<T> const&)> const& inInitializer) {
    ScriptObjectInitializer const wrapper = [&inInitializer](IntrusivePtr<ScriptObject> const& inObject) {
        if (!inInitializer) return;
        inInitializer(moxcore::utility::dynamic_pointer_cast<T>(inObject));
    };
    IntrusivePtr<ScriptObject> const object = CreateScriptObject(inContextHandle, T::GetClassname(), wrapper);
    return moxcore::utility::dynamic_pointer_cast<T>(object);
}

// For tests only: while an override is installed, CreateScriptObject asks it for the
// object (it may give null or an object of another class) instead of creating one, then
// runs the initializer on what it gave. Installing returns the previous override; an
// empty one removes it. CreateScriptObjectWithoutOverride is the creation an override can
// fall back to.
using CreateScriptObjectOverride =
    std::function<IntrusivePtr<ScriptObject>(int inContextHandle, char const* inClassName)>;
MOXSCRIPTING_API CreateScriptObjectOverride
SetCreateScriptObjectOverrideForTesting(CreateScriptObjectOverride inOverride);
MOXSCRIPTING_API IntrusivePtr<ScriptObject> CreateScriptObjectWithoutOverride(int inContextHandle,
                                                                              char const* inClassName);

} // namespace moxscripting::utils
