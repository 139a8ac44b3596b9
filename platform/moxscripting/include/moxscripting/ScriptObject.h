#pragma once
// Script objects: the native side of every object a script holds. Each belongs to one
// script context (by handle) and carries the definition of its class.
//
// An object lives while references to it are held: a script's value for it holds one
// until the heap frees that value, native code holds its own. Any thread may take and drop
// references, and so destroy an object (on the thread that drops the last one), and any
// thread may lock and unlock it.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/Numbers.h"
#include "moxcore/RefCounted.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace moxscripting {

class ScriptContext;
class ScriptObjectDefinitionBase;

// ---- Words the registration functions take --------------------------------------------

// Whether an item belongs to the objects of the class (instance) or to the class itself
// (static: constants, factory methods, static properties; run on the class's factory
// object). Part of an item's flag word as 0x40.
enum ScriptObjectPropertyModifier : unsigned int {
    kScriptObjectPropertyModifier_Instance = 0,
    kScriptObjectPropertyModifier_Static = 1,
};

// On which threads an item may be called. Part of an item's flag word (mask 0x580000).
// 0x80000: on the thread that runs the context, like every item; this engine never moves
// a call to another thread.
enum ItemThreadOption : unsigned int {
    kItemThreadOption_None = 0,
    kItemThreadOption_ContextThread = 0x80000,
};

// Item flags (mask 0x60000). No item of the library sets one; the engine keeps them in
// the flag word and gives them no meaning.
enum ScriptItemFlag : unsigned int {
    kScriptItemFlag_None = 0,
};

// Namespace flags (SetNamespace). 0x10000 marks the namespace that holds the class's static
// members. A script reaches a class as <namespace>.<ClassName> under each namespace its
// definition registered (a global object of that name, made when the first class that
// names it is published), in registration order, except a namespace named after the class
// itself with this flag: that one is the class object, on which this engine keeps the
// static members of every class, and it is recorded only. A namespace with the flag under
// another name is one the class is published under like any other (its static members
// stay on the class object), and an empty name is none. A class left with no namespace is
// a global of its own name. The first namespace published is the one its script name
// (ScriptObjectDefinitionBase::GetScriptName) and its error texts use.
enum ScriptNamespaceFlag : unsigned int {
    kScriptNamespaceFlag_None = 0,
    kScriptNamespaceFlag_StaticMembers = 0x10000,
};

// Object flags of a definition (GetObjectFlags). 0x400: new objects of the class are
// event targets (CreateInstance calls SetEventTarget). The engine dispatches no events.
enum ScriptObjectFlag : unsigned int {
    kScriptObjectFlag_None = 0,
    kScriptObjectFlag_EventTarget = 0x400,
};

// An adapter a host may attach to an object. The engine keeps its own bindings and never
// sets one.
class MOXSCRIPTING_API IScriptObjectAdapterBase {
public:
    virtual ~IScriptObjectAdapterBase();
};

// ---- Objects ----------------------------------------------------------------------------

class MOXSCRIPTING_API ScriptObjectBase : public moxcore::utility::RefCountedObjectWithWeakPtr {
public:
    ScriptObjectBase(ScriptObjectBase const&) = delete;
    ScriptObjectBase& operator=(ScriptObjectBase const&) = delete;

    // Objects are destroyed on the thread that releases them; there is no main thread to
    // move to, so this does nothing.
    virtual void DestructOnMainThread();
    virtual void SetDefinition(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition);
    virtual IntrusivePtr<ScriptObjectDefinitionBase> GetDefinition() const;
    virtual void AddComponent(IntrusivePtr<ScriptObjectDefinitionBase> const& inComponent);
    virtual void SetFactoryObject();
    virtual bool IsFactoryObject() const;
    virtual void SetEventTarget();
    virtual bool IsEventTarget() const;
    // Locking pins the object's script value: while an object is locked, the script engine
    // keeps the script value it made for the object alive (and with it the object), so
    // that every read gives the same script value, with the properties a script added to
    // it. Locks nest; the last UnlockObject drops the pin. Any thread may lock and unlock
    // an object at any time, while its context runs a script too: the pin follows on the
    // context's thread, when it next enters the heap (see ScriptContext).
    virtual void LockObject();
    virtual void UnlockObject();
    virtual bool IsObjectOwner() const;
    virtual void SetAdapter(IScriptObjectAdapterBase* inAdapter);
    virtual IScriptObjectAdapterBase* GetAdapter() const;
    virtual void ClearAdapter();
    virtual bool HasAdapter() const;
    virtual void Invalidate();
    virtual bool IsValid() const;
    virtual void SetObjectOwner(bool inOwner);
    // The default equality is identity, the default hash the object's address.
    virtual bool IsEqual(IntrusivePtr<ScriptObject> const& inOther) const;
    virtual std::uint64_t Hash() const;
    // The pending-object machinery of hosts that create adapters late; no object of this
    // engine is ever pending, so both do nothing.
    virtual void DoCreatePendingAdapter();
    virtual void InitializePendingAdapter();

    // The context the object belongs to, by handle (0: none).
    void SetContext(IntrusivePtr<ScriptContext> const& inContext);
    int GetContextHdl() const noexcept { return mContextHandle; }
    // The definition without taking a reference (for the engine's lookups).
    ScriptObjectDefinitionBase* GetDefinitionPointer() const noexcept;
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> const& GetComponents() const noexcept { return mComponents; }
    bool IsLocked() const noexcept { return mLockCount.load(std::memory_order_seq_cst) > 0; }
    // Kept by the script engine: how many heaps hold a script value for the object now.
    // Only while one does can a lock change matter (to its pin), so only then is a change
    // queued for the context's thread.
    void CountScriptValue(int inChange) noexcept { mScriptValues.fetch_add(inChange, std::memory_order_seq_cst); }
    bool HasScriptValue() const noexcept { return mScriptValues.load(std::memory_order_seq_cst) > 0; }

protected:
    ScriptObjectBase();
    // An object destroyed while locked is reported ("!IsLocked()").
    ~ScriptObjectBase() override;

private:
    int mContextHandle = 0;
    IntrusivePtr<ScriptObjectDefinitionBase> mDefinition;
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> mComponents;
    IScriptObjectAdapterBase* mAdapter = nullptr;
    std::atomic<int> mLockCount{0};
    std::atomic<int> mScriptValues{0};
    bool mFactory = false;
    bool mEventTarget = false;
    bool mOwner = true;
    bool mValid = true;
};

class MOXSCRIPTING_API ScriptObject : public ScriptObjectBase {
public:
    // The script class name; the text must live as long as the object (a class's static
    // name).
    char const* GetClassName() const noexcept { return mClassName; }

    // The last step of creating an object; the engine calls it once the object is set up.
    void Finalize() noexcept { mFinalized = true; }
    bool IsFinalized() const noexcept { return mFinalized; }
    // Whether the object waits for an adapter (never, with this engine).
    bool IsPending() const noexcept { return false; }

protected:
    explicit ScriptObject(char const* inClassName);
    ~ScriptObject() override;

private:
    char const* mClassName;
    bool mFinalized = false;
};

} // namespace moxscripting
