#pragma once
// New script objects of the library's classes made for native code and for the methods that
// hand out objects, and the members of the TransformObjectIntoScriptingObject<X> that a
// class's header declares. Internal to the script classes.

#include "moxcore/Diagnostics.h"
#include "moxcore/RefCounted.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/utility/TransformObjectIntoScriptingObject.h"
#include "moxscripting/utils/CreateScriptObject.h"

namespace moxmediatypes::scripting::creation {

// What the initializer of a new object does when the scripting layer gives an object of
// another class (the initializer then sees none): skip it, so that the creation gives null,
// or raise the core null-pointer exception naming the class that was asked for.
enum class ForeignObject { kSkip, kThrowNullPtr };

// A new object of class T in the context of that handle, filled by T's Initialize with
// inValue (read only while the creation runs). Null when the scripting layer gives no object
// (the initializer does not run then); an object of another class as inForeign says.
template <typename T, typename Value>
moxcore::utility::IntrusivePtr<T> NewObject(int inContextHandle, Value const& inValue, ForeignObject inForeign) {
    return moxscripting::utils::CreateScriptObject<T>(
        inContextHandle, [&inValue, inForeign](moxcore::utility::IntrusivePtr<T> const& inObject) {
            if (!inObject) {
                if (inForeign == ForeignObject::kSkip) return;
                moxcore::DoThrowNullPtrException(moxcore::GetTypeName<T>());
            }
            inObject->Initialize(inValue);
        });
}

} // namespace moxmediatypes::scripting::creation

// The members of TransformObjectIntoScriptingObject<VALUE_> (declared by
// MOX_DECLARE_SCRIPT_TRANSFORM): assignment does nothing, and the call gives
// CREATE_(value, context handle). Used once, at global scope, by the class's source.
#define MOX_DEFINE_SCRIPT_TRANSFORM(VALUE_, CREATE_)                                                           \
    moxscripting::utility::TransformObjectIntoScriptingObject<VALUE_>&                                         \
    moxscripting::utility::TransformObjectIntoScriptingObject<VALUE_>::operator=(                              \
        TransformObjectIntoScriptingObject const&) {                                                           \
        return *this;                                                                                          \
    }                                                                                                          \
    moxscripting::utility::TransformObjectIntoScriptingObject<VALUE_>&                                         \
    moxscripting::utility::TransformObjectIntoScriptingObject<VALUE_>::operator=(                              \
        TransformObjectIntoScriptingObject&&) {                                                                \
        return *this;                                                                                          \
    }                                                                                                          \
    moxcore::utility::IntrusivePtr<moxscripting::ScriptObject>                                                 \
    moxscripting::utility::TransformObjectIntoScriptingObject<VALUE_>::operator()(VALUE_ const& inValue,       \
                                                                                  int inContextHandle) const { \
        return CREATE_(inValue, inContextHandle);                                                              \
    }
