#pragma once
// Turning a native value into a new script object of the class that holds it:
// TransformObjectIntoScriptingObject<X>()(value, contextHandle). Each class that offers it
// specializes the template next to its own declaration.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/ScriptObject.h"

namespace moxscripting::utility {

template <typename X>
struct TransformObjectIntoScriptingObject;

} // namespace moxscripting::utility
