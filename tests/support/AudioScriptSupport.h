#pragma once
// Helpers of the suites of the audio script classes: layout objects made and read back, and
// counting the "AudioChannelLayout" objects alive. Include this header in one source file
// of a test program.

#include "moxmediatypes/scripting/AudioChannelLayoutObject.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/utils/CreateScriptObject.h"

#include "moxscripting/ScriptCastInterface.h"

#include <atomic>
#include <cstring>

namespace moxtest {

// A new layout object holding the layout, in that context.
inline moxscripting::IntrusivePtr<moxscripting::ScriptObject> LayoutObject(
    moxscripting::IntrusivePtr<moxscripting::ScriptContext> const& inContext,
    moxmediatypes::ChannelLayout const& inLayout) {
    return moxscripting::utility::TransformObjectIntoScriptingObject<moxmediatypes::ChannelLayout>()(
        inLayout, inContext->GetHandle());
}
// The layout a layout object holds.
inline moxmediatypes::ChannelLayout LayoutOf(moxscripting::IntrusivePtr<moxscripting::ScriptObject> const& inLayout) {
    return moxscripting::mox_scripting_cast<moxmediatypes::ChannelLayout>(inLayout,
                                                                          moxscripting::MismatchHandling::kThrow);
}

// While a LayoutObjectCounter lives, every layout object the scripting layer creates for
// native code (those that formats, buses and the layout methods make) is a counted one.

inline std::atomic<int> gLiveLayoutObjects{0};

class CountedLayoutObject : public moxmediatypes::scripting::AudioChannelLayoutObject {
public:
    CountedLayoutObject() { ++gLiveLayoutObjects; }
    ~CountedLayoutObject() override { --gLiveLayoutObjects; }
};

class LayoutObjectCounter {
public:
    LayoutObjectCounter()
        : mPrevious(moxscripting::utils::SetCreateScriptObjectOverrideForTesting(&LayoutObjectCounter::Create)) {}
    ~LayoutObjectCounter() { moxscripting::utils::SetCreateScriptObjectOverrideForTesting(mPrevious); }
    LayoutObjectCounter(LayoutObjectCounter const&) = delete;
    LayoutObjectCounter& operator=(LayoutObjectCounter const&) = delete;

    // The counted layout objects alive now.
    static int Live() { return gLiveLayoutObjects.load(); }

private:
    static moxscripting::IntrusivePtr<moxscripting::ScriptObject> Create(int inContextHandle, char const* inClassName) {
        using moxmediatypes::scripting::AudioChannelLayoutObject;
        if (std::strcmp(inClassName, AudioChannelLayoutObject::GetClassname()) != 0) {
            return moxscripting::utils::CreateScriptObjectWithoutOverride(inContextHandle, inClassName);
        }
        auto const context = moxscripting::ScriptContext::FromHandle(inContextHandle);
        if (!context) return nullptr;
        moxscripting::IntrusivePtr<moxscripting::ScriptObject> const object(new CountedLayoutObject());
        object->SetContext(context);
        object->SetDefinition(moxscripting::ScriptDefinitions::GetInstance().GetObjectDefinition(inClassName));
        object->Finalize();
        return object;
    }

    moxscripting::utils::CreateScriptObjectOverride mPrevious;
};

} // namespace moxtest
