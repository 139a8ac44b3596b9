#pragma once
// MOX_DECLARE_SCRIPT_TRANSFORM(X): the exported TransformObjectIntoScriptingObject<X> of a
// value type X that a script class holds, a function object without state:
//
//   TransformObjectIntoScriptingObject<X>()(value, contextHandle)
//
// gives a new script object of that class holding a copy of the value, in the context of
// that handle. Assignment does nothing. A class's header uses the macro once, at global
// scope; the class's source defines the members.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/RefCounted.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/utility/TransformObjectIntoScriptingObject.h"

#define MOX_DECLARE_SCRIPT_TRANSFORM(VALUE_)                                                                       \
    namespace moxscripting::utility {                                                                              \
    template <>                                                                                                    \
    struct MOXMEDIATYPES_API TransformObjectIntoScriptingObject<VALUE_> {                                          \
        TransformObjectIntoScriptingObject() = default;                                                            \
        TransformObjectIntoScriptingObject(TransformObjectIntoScriptingObject const&) = default;                   \
        TransformObjectIntoScriptingObject(TransformObjectIntoScriptingObject&&) = default;                        \
        TransformObjectIntoScriptingObject& operator=(TransformObjectIntoScriptingObject const&);                  \
        TransformObjectIntoScriptingObject& operator=(TransformObjectIntoScriptingObject&&);                       \
                                                                                                                   \
        moxcore::utility::IntrusivePtr<ScriptObject> operator()(VALUE_ const& inValue, int inContextHandle) const; \
    };                                                                                                             \
    }
