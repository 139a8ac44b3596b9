#pragma once
// New "AudioChannelLayout" script objects for the audio script classes. Internal to the
// library.

#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"

#include "moxcore/Diagnostics.h"
#include "moxscripting/utils/CreateScriptObject.h"

#include <utility>

namespace moxmediatypes::scripting::details {

// A new layout object in the context of that handle, filled by Initialize with inValue (a
// layout or a list of label values), which the initializer owns. Null when the scripting
// layer gives no object; an object of another class raises the core null-pointer
// exception naming AudioChannelLayoutObject.
template <typename Value>
moxcore::utility::IntrusivePtr<moxscripting::ScriptObject> NewChannelLayoutObject(int inContextHandle, Value inValue) {
    return moxscripting::utils::CreateScriptObject<AudioChannelLayoutObject>(
        inContextHandle,
        [value = std::move(inValue)](moxcore::utility::IntrusivePtr<AudioChannelLayoutObject> const& inObject) {
            if (!inObject) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<AudioChannelLayoutObject>());
            inObject->Initialize(value);
        });
}

} // namespace moxmediatypes::scripting::details
