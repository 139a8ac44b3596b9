#pragma once
// The Duktape heap of one script context and the bindings that publish the registered
// classes in it. Internal to the scripting layer.
//
// Duktape reports script errors with longjmp, and the library is C: no C++ exception may
// cross a Duktape frame, and no Duktape call that can throw may run while a C++ object
// with a destructor lives in the calling frame. So every entry from Duktape (the
// trampolines in DuktapeEngine.cpp) is a frame of plain values that calls noexcept C++
// helpers, and only then the Duktape functions that may throw; C++ code that must call
// Duktape otherwise does so through duk_safe_call.

#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

#include <duktape.h>

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace moxscripting::detail {

class DuktapeEngine {
public:
    explicit DuktapeEngine(ScriptContext& ioContext);
    ~DuktapeEngine();
    DuktapeEngine(DuktapeEngine const&) = delete;
    DuktapeEngine& operator=(DuktapeEngine const&) = delete;

    ScriptRunResult Run(std::string_view inSource, std::string const& inFileName);
    void* GetHandle() const noexcept { return mHeap; }
    void OnObjectLockChanged(ScriptObjectBase& ioObject, bool inLocked) noexcept;

    // ---- For the trampolines ---------------------------------------------------------------
    struct ClassBinding {
        IntrusivePtr<ScriptObjectDefinitionBase> definition;
        void* constructor = nullptr; // the class object (kept reachable from the stash)
        void* prototype = nullptr;
        void* proxyHandler = nullptr; // for classes with an index item
        ScriptItemDefinitionBase const* constructorItem = nullptr;
        ScriptItemDefinitionBase const* indexItem = nullptr;
        IntrusivePtr<ScriptObject> factory;
        // The class's items in the engine's item list (all but the constructor).
        std::uint32_t firstItem = 0;
        std::uint32_t itemCount = 0;
    };
    struct ItemBinding {
        ScriptItemDefinitionBase const* item;
        std::uint32_t classIndex;
    };
    enum class Mode { kGetter, kSetter, kMethod };
    static constexpr std::uint32_t kNoClass = 0xFFFFFFFFu;

    // Item calls: true with the result in the current frame, or false with an error set.
    bool InvokeItem(duk_context* inContext, std::uint32_t inItem, Mode inMode, duk_idx_t inArgumentCount,
                    void* inThis) noexcept;
    bool InvokeIndex(duk_context* inContext, std::uint32_t inItem, void* inTarget, int inIndex) noexcept;
    bool Construct(duk_context* inContext, std::uint32_t inClass, duk_idx_t inArgumentCount) noexcept;
    // Pushes the current frame's result and ends the frame (throws on failure).
    duk_ret_t PushResultAndEnd(duk_context* inContext, std::size_t inDepth);
    duk_ret_t ThrowPending(duk_context* inContext, std::size_t inDepth);
    void EndCall(std::size_t inDepth) noexcept { mDepth = inDepth; }
    std::size_t Depth() const noexcept { return mDepth; }
    // Pushes a value (false with an error set when it cannot).
    bool PushValue(duk_context* inContext, std::any const& inValue);
    bool PushObject(duk_context* inContext, ScriptObject* inObject);
    void OnFinalize(void* inHeapObject) noexcept;

    void SetError(duk_errcode_t inCode, char const* inName, std::string_view inMessage) noexcept;
    void SetItemError(duk_errcode_t inCode, std::uint32_t inItem, char const* inWhat) noexcept;
    void SetClassError(duk_errcode_t inCode, std::uint32_t inClass, char const* inWhat) noexcept;
    void CaptureException() noexcept;

    ItemBinding const& Item(std::uint32_t inItem) const noexcept { return mItems[inItem]; }
    ClassBinding const& Class(std::uint32_t inClass) const noexcept { return mClasses[inClass]; }
    std::size_t ClassCount() const noexcept { return mClasses.size(); }
    std::uint32_t ItemCount() const noexcept { return static_cast<std::uint32_t>(mItems.size()); }
    // Publishes class inClass (its class object, prototype and items) and leaves the class
    // object on the stack.
    void PublishClass(duk_context* inContext, std::uint32_t inClass);
    void SetClassHeapObjects(std::uint32_t inClass, void* inConstructor, void* inPrototype, void* inHandler) noexcept;
    void* FinalizerFunction() const noexcept { return mFinalizer; }
    void SetFinalizerFunction(void* inFunction) noexcept { mFinalizer = inFunction; }

    // print(...)
    void AppendPrint(char const* inText, std::size_t inLength, bool inSeparate) noexcept;
    void FlushPrint() noexcept;
    // Run results.
    void SetRunField(std::string& outField, char const* inText, std::size_t inLength) noexcept;
    ScriptRunResult& RunResult() noexcept { return mRunResult; }
    void PinLocked(duk_context* inContext, void* inScriptValue, bool inPin);

private:
    struct CallFrame {
        ScriptArguments arguments;
        ScriptVariant result;
    };
    CallFrame* BeginCall() noexcept;
    // Binds the classes registered since the last time and publishes them.
    void SyncClasses();
    bool AppendElement(duk_context* inContext, ScriptArray& ioElements) noexcept;
    bool ConvertValue(duk_context* inContext, duk_idx_t inIndex, std::any& outValue) noexcept;
    bool ConvertArguments(duk_context* inContext, CallFrame& ioFrame, duk_idx_t inCount, std::size_t inWanted) noexcept;
    void ClearArguments(CallFrame& ioFrame) noexcept;
    ScriptObjectBase* TargetOf(std::uint32_t inItem, void* inThis) noexcept;
    std::uint32_t BindClass(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) noexcept;
    std::uint32_t ClassOf(ScriptObject* inObject) noexcept;
    bool RegisterScriptValue(ScriptObject* inObject, void* inTarget, void* inProxy) noexcept;
    bool EncodeText(std::any const& inValue) noexcept;
    void ReleaseAll() noexcept;

    friend duk_ret_t ReadArrayElements(duk_context*, void*);

    ScriptContext& mContext;
    duk_context* mHeap = nullptr;
    bool mDestroying = false;
    bool mRunning = false;
    std::vector<ClassBinding> mClasses;
    std::vector<ItemBinding> mItems;
    std::unordered_map<ScriptObjectDefinitionBase const*, std::uint32_t> mClassOf;
    std::vector<std::uint32_t> mPendingPublish;
    bool mReadingArray = false;
    // Every script value the heap holds for a native object: the object's primary script
    // value (the proxy for a collection), and each heap object (value and proxy) back to the
    // object. Each entry of mScriptValueOf holds one reference to its object.
    std::unordered_map<ScriptObject*, void*> mScriptValueOf;
    std::unordered_map<void*, ScriptObject*> mNativeOf;
    void* mFinalizer = nullptr;
    std::vector<std::unique_ptr<CallFrame>> mFrames;
    std::size_t mDepth = 0;
    // Error of the call being failed.
    duk_errcode_t mErrorCode = DUK_ERR_ERROR;
    char const* mErrorName = nullptr;
    std::string mErrorMessage;
    std::string mText;
    std::string mPrintLine;
    ScriptRunResult mRunResult;
};

} // namespace moxscripting::detail
