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
//
// Lifetime. A native object's script value is a plain heap object (for a collection, that
// object and the proxy in front of it, which hold each other and go together). The engine
// sets no finalizer on it: it learns that a value is gone from the heap's own free
// function, which is handed the heap pointer of every object it frees. From that moment
// the value's identity is gone (both map entries, so no later heap object at the same
// address is taken for it), and the native object waits in a queue for its reference to be
// released at the next safe point: after each item call, at the start and end of a run,
// and when the heap goes. Never inside the free function, since a native destructor may
// unlock (and so reach) other objects. So no script can reach, call or replace anything of
// the engine's through Duktape.fin (it reads undefined); a finalizer a script sets runs on
// a value that is still whole (Duktape runs none on a proxy, so none on a collection's
// value); and a value that Duktape frees without running finalizers (one whose last
// reference goes inside a coroutine) ends like any other. Every item call holds a
// reference to its target, and one to the context (the run's, or its own when a host
// entered the heap), for the whole call. Once the context's count has reached zero (its
// end has begun: destroying the heap runs the finalizers scripts set), items, constructors,
// static items, print and runs refuse with an error, and nothing takes a new reference to
// the context.
//
// Threads. The heap runs on one thread at a time (the context's). Any thread may lock,
// unlock and release a context's objects at any time, so none of that touches the heap:
// the context queues a lock change (LockChanges), and the engine makes each queued
// object's pin follow its lock state (whatever the order and number of the changes) at the
// next safe point on the context's thread; a native object released on another thread has
// no script value left (the value's reference would still hold it).

#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

#include <duktape.h>

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace moxscripting::detail {

// The lock changes of one context's objects, made on any thread, waiting for the context's
// thread: each object once, however often its lock changed, held by a reference that is
// taken only while the object still has one (an object on its way out is never brought
// back; it has no script value left to pin either). Only objects that have a script value
// are queued: for the others there is no pin to change, and they are not kept alive.
class LockChanges {
public:
    using Objects = std::unordered_map<ScriptObjectBase*, IntrusivePtr<ScriptObjectBase>>;

    void Add(ScriptObjectBase& ioObject) noexcept;
    bool Pending() const noexcept { return mPending.load(std::memory_order_acquire); }
    // Hands the waiting objects over into ioObjects (empty on entry); the caller releases
    // them, outside the lock.
    void Take(Objects& ioObjects) noexcept;

private:
    std::mutex mMutex;
    Objects mObjects;
    std::atomic<bool> mPending{false};
};

class DuktapeEngine {
public:
    explicit DuktapeEngine(ScriptContext& ioContext);
    ~DuktapeEngine();
    DuktapeEngine(DuktapeEngine const&) = delete;
    DuktapeEngine& operator=(DuktapeEngine const&) = delete;

    ScriptRunResult Run(std::string_view inSource, std::string const& inFileName);
    void* GetHandle() const noexcept { return mHeap; }
    // The result of a run that cannot start: an Error with that message.
    static ScriptRunResult FailedRun(std::string const& inMessage);
    // What everything of a context whose end has begun raises.
    static constexpr char const* kEndingMessage = "the script context is ending";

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
    static constexpr std::uint32_t kNoItem = 0xFFFFFFFFu;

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
    // The heap frees (or moves) a block: when it is a script value, its identity ends and
    // its native object waits for the next safe point.
    void OnHeapFree(void* inBlock) noexcept;
    // Whether the context's end has begun (nothing of it may be touched any more).
    bool IsEnding() const noexcept { return mDestroying || mContext.GetRefCount() == 0; }
    // Applies the lock changes waiting and releases the native objects whose script values
    // are gone; inContext is the heap's running thread.
    void AtSafePoint(duk_context* inContext) noexcept {
        if (!mReleases.empty() || mLockChanges.Pending()) SafePoint(inContext);
    }

    // The error of the call being failed. Every error an item, element or constructor
    // raises names it first: "<Class>.<item>: ", "<Class>[index]: ", "new <Class's script
    // name>: " (SetItemError, and every error of a call through InCall); SetClassError names
    // the class as a script reaches it.
    void SetError(duk_errcode_t inCode, char const* inName, std::string_view inMessage) noexcept;
    void SetItemError(duk_errcode_t inCode, std::uint32_t inItem, char const* inWhat) noexcept;
    void SetClassError(duk_errcode_t inCode, std::uint32_t inClass, char const* inWhat) noexcept;

    ItemBinding const& Item(std::uint32_t inItem) const noexcept { return mItems[inItem]; }
    ClassBinding const& Class(std::uint32_t inClass) const noexcept { return mClasses[inClass]; }
    std::size_t ClassCount() const noexcept { return mClasses.size(); }
    std::uint32_t ItemCount() const noexcept { return static_cast<std::uint32_t>(mItems.size()); }
    // Publishes class inClass (its class object, prototype and items) and leaves the class
    // object on the stack.
    void PublishClass(duk_context* inContext, std::uint32_t inClass);
    void SetClassHeapObjects(std::uint32_t inClass, void* inConstructor, void* inPrototype, void* inHandler) noexcept;

    // print(...)
    void AppendPrint(char const* inText, std::size_t inLength, bool inSeparate) noexcept;
    void FlushPrint() noexcept;
    // Run results.
    void SetRunField(std::string& outField, char const* inText, std::size_t inLength) noexcept;
    ScriptRunResult& RunResult() noexcept { return mRunResult; }
    void PinLocked(duk_context* inContext, void* inScriptValue, bool inPin);

private:
    // What an error names: item `item` of the engine's list, or (item kNoItem) the
    // constructor of class `classIndex`; `assigned` for an assignment, whose one argument is
    // the value assigned.
    struct CallSite {
        std::uint32_t item;
        std::uint32_t classIndex;
        bool assigned;
    };
    // One item call: its arguments and result, and the references it holds for its whole
    // length: the target's once it is known, and the context's when no run holds one.
    struct CallFrame {
        ScriptArguments arguments;
        ScriptVariant result;
        IntrusivePtr<ScriptContext> context;
        IntrusivePtr<ScriptObjectBase> target;
    };
    // The next frame, holding a reference to the context; null with an error set when the
    // context is ending or memory runs out.
    CallFrame* BeginCall() noexcept;
    // Clears the frame's arguments and references, passing a safe point; gives inResult.
    bool FinishCall(duk_context* inContext, CallFrame& ioFrame, bool inResult) noexcept;
    // One call in a frame of its own: begins it (false, with the error set, when it cannot
    // begin), runs inBody(frame), which gives true with the result in the frame or false with
    // an error set (a native exception it raises is caught and becomes the error), puts what
    // inSite names before the error, and finishes the frame, whatever the body gave. The body
    // takes its target into the frame first, so that it is held for the whole call.
    template <typename Body>
    bool InCall(duk_context* inContext, CallSite const& inSite, Body const& inBody) noexcept;
    void SafePoint(duk_context* inContext) noexcept;
    void ApplyLockChanges(duk_context* inContext) noexcept;
    void ReleaseFreed() noexcept;
    // Binds the classes registered since the last time and publishes them.
    void SyncClasses();
    bool AppendElement(duk_context* inContext, ScriptArray& ioElements) noexcept;
    bool ConvertValue(duk_context* inContext, duk_idx_t inIndex, std::any& outValue) noexcept;
    bool ConvertArguments(duk_context* inContext, CallFrame& ioFrame, duk_idx_t inCount, std::size_t inWanted,
                          CallSite const& inSite) noexcept;
    void ClearArguments(CallFrame& ioFrame) noexcept;
    // The object item inItem runs on, for "this" inThis: the class's factory object for a
    // static item, else the native object of an object of the item's class (null with a
    // TypeError set for any other value, which InCall prefixes).
    ScriptObjectBase* TargetOf(std::uint32_t inItem, void* inThis) noexcept;
    std::uint32_t BindClass(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) noexcept;
    std::uint32_t ClassOf(ScriptObject* inObject) noexcept;
    bool RegisterScriptValue(ScriptObject* inObject, void* inTarget, void* inProxy) noexcept;
    bool EncodeText(std::any const& inValue) noexcept;
    void ReleaseAll() noexcept;

    // ---- Error texts ---------------------------------------------------------------------
    // "TickTime.add", "Probe[index]", "new moxtest.Probe" (empty when it cannot be made).
    std::string SiteName(CallSite const& inSite) const noexcept;
    // The item whose parameters the site's arguments are for (the constructor item).
    ScriptItemDefinitionBase const* SiteItem(CallSite const& inSite) const noexcept;
    // "argument 1 (frameRate)", or "the value assigned" for an assignment.
    std::string ArgumentLabel(CallSite const& inSite, std::size_t inIndex) const;
    // Puts "<inWhere>: " before the error's message (a message that is empty says so).
    void PrefixError(std::string const& inWhere) noexcept;
    // (Kept out of the calls' own code: they are taken only when a call fails.)
    [[gnu::cold, gnu::noinline]] void NameFailedCall(CallSite const& inSite) noexcept;
    [[gnu::cold, gnu::noinline]] void SetOtherClassError(ScriptObject const& inObject) noexcept;
    // "expected a FrameRate, got a TickTime" for the first argument that is an object of
    // another class than its parameter names (or null, with inNull; only for a parameter
    // whose class inNamed holds, when it is not empty), after its label with inLabelled;
    // empty when there is none.
    std::string Mismatch(CallSite const& inSite, ScriptArguments const& inArguments, bool inNull,
                         std::string_view inNamed, bool inLabelled) const;
    // A native refusal (a ParameterErrorException's message, or a null-pointer exception's
    // with inNullPointer) as a script sees it, after the site's name: for an empty message or
    // a null pointer, the argument of another class that caused it; for a converter's
    // refusal, that argument (as the value assigned in an assignment) with the class an
    // object parameter expects; else the message itself.
    std::string DescribeRefusal(CallSite const& inSite, ScriptArguments const* inArguments,
                                std::string const& inMessage, bool inNullPointer) const;
    void SetDescribedError(duk_errcode_t inCode, char const* inName, CallSite const& inSite,
                           ScriptArguments const* inArguments, char const* inMessage, bool inNullPointer) noexcept;
    // inWhat, and what came instead where the site's parameter names a class.
    void SetRefusal(duk_errcode_t inCode, CallSite const& inSite, ScriptArguments const& inArguments,
                    char const* inWhat) noexcept;
    // The exception being handled as the error; inArguments: the call's arguments, if any.
    void CaptureException(CallSite const& inSite, ScriptArguments const* inArguments) noexcept;

    friend duk_ret_t ReadArrayElements(duk_context*, void*);

    ScriptContext& mContext;
    LockChanges& mLockChanges;
    duk_context* mHeap = nullptr;
    bool mDestroying = false;
    bool mRunning = false;
    std::vector<ClassBinding> mClasses;
    std::vector<ItemBinding> mItems;
    std::unordered_map<ScriptObjectDefinitionBase const*, std::uint32_t> mClassOf;
    std::vector<std::uint32_t> mPendingPublish;
    bool mReadingArray = false;
    // Every script value the heap holds for a native object: the object's value (the proxy
    // for a collection) and the heap object behind a proxy (the value itself otherwise),
    // and each of these heap objects back to the object. Each entry of mScriptValueOf holds
    // one reference to its object; the entries of a value go when the heap frees it.
    struct ScriptValue {
        void* value;
        void* target;
    };
    std::unordered_map<ScriptObject*, ScriptValue> mScriptValueOf;
    std::unordered_map<void*, ScriptObject*> mNativeOf;
    // Native objects whose script values are gone, each with the reference its entry held,
    // released at the next safe point. Its capacity always covers every entry of
    // mScriptValueOf too, so that the free function never allocates.
    std::vector<ScriptObject*> mReleases;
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
