/*
 * Implements the result slot that script calls share and the common state of script objects. A
 * result travels in a ScriptVariant under a single key, written by StoreScriptResult and read by
 * GetScriptResult. Script objects carry an atomic lock count, and its steps between zero and one
 * are reported to the object's context. The context is looked up from a stored handle at each
 * report, so SetContext has to run before a lock if the context is to hear of it.
 */
#include "moxscripting/ScriptObject.h"

#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/Diagnostics.h"

#include <cstdint>

namespace moxscripting {

ScriptException::~ScriptException() = default;
ParameterErrorException::~ParameterErrorException() = default;
IScriptObjectAdapterBase::~IScriptObjectAdapterBase() = default;

// ---- Values -------------------------------------------------------------------------------

UTF8String const& GetScriptResultKey() {
    static UTF8String const sKey = moxcore::AsciiToUTF8("value");
    return sKey;
}

ScriptVariant CreateVariant() { return ScriptVariant(); }

// Returns null both for a variant without the key and for a key whose slot holds no pointer. The
// pointer returned is borrowed from the slot: a later store may change the value behind it or drop
// the slot.
std::any const* GetScriptResult(ScriptVariant const& inVariant) noexcept {
    auto const found = inVariant.find(GetScriptResultKey());
    if (found == inVariant.end() || !found->second) return nullptr;
    return found->second.get();
}

void StoreScriptResult(ScriptVariant& ioVariant, std::any&& inValue) {
    auto const found = ioVariant.find(GetScriptResultKey());
    // With two holders the slot must not be written, or the other holder would see its value
    // change. In that case the variant gets a new slot below and the other holder keeps the old
    // value.
    if (found != ioVariant.end() && found->second && found->second.use_count() == 1) {
        // Nobody else holds the slot: reuse it (no allocation for a number).
        *found->second = std::move(inValue);
        return;
    }
    ioVariant[GetScriptResultKey()] = std::make_shared<std::any>(std::move(inValue));
}

// ---- Objects ------------------------------------------------------------------------------

namespace {
// Looking the context up by handle means that an object does not keep its context alive. The
// change goes unreported when the object has no context or the handle finds none. Since this is
// noexcept, an exception escaping from the context's handler would end the program.
void NotifyLockChanged(ScriptObjectBase& ioObject, bool inLocked) noexcept {
    if (ioObject.GetContextHdl() == 0) return;
    IntrusivePtr<ScriptContext> const context = ScriptContext::FromHandle(ioObject.GetContextHdl());
    if (context) context->OnObjectLockChanged(ioObject, inLocked);
}
} // namespace

ScriptObjectBase::ScriptObjectBase() = default;

ScriptObjectBase::~ScriptObjectBase() {
    if (IsLocked()) {
        try {
            moxcore::ReportAssert("moxscripting/ScriptObject", __LINE__,
                                  "moxscripting::ScriptObjectBase::~ScriptObjectBase", "!IsLocked()",
                                  moxcore::AsciiToUTF8("A script object is destroyed while locked"));
        } catch (...) {
            // A report that cannot be made is dropped: a destructor never throws.
        }
    }
}

void ScriptObjectBase::DestructOnMainThread() {}

void ScriptObjectBase::SetDefinition(IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) {
    mDefinition = inDefinition;
}

IntrusivePtr<ScriptObjectDefinitionBase> ScriptObjectBase::GetDefinition() const { return mDefinition; }

ScriptObjectDefinitionBase* ScriptObjectBase::GetDefinitionPointer() const noexcept { return mDefinition.get(); }

void ScriptObjectBase::AddComponent(IntrusivePtr<ScriptObjectDefinitionBase> const& inComponent) {
    mComponents.push_back(inComponent);
}

void ScriptObjectBase::SetFactoryObject() { mFactory = true; }
bool ScriptObjectBase::IsFactoryObject() const { return mFactory; }
void ScriptObjectBase::SetEventTarget() { mEventTarget = true; }
bool ScriptObjectBase::IsEventTarget() const { return mEventTarget; }

void ScriptObjectBase::LockObject() {
    // (Sequentially consistent, like the count of script values: the engine's queue of lock
    // changes relies on one single order of the two.)
    if (mLockCount.fetch_add(1, std::memory_order_seq_cst) == 0) NotifyLockChanged(*this, true);
}

// Lowers the count in a compare-and-swap loop rather than with a plain subtraction, so that it
// cannot drop below zero even when threads race. A failed exchange reloads count, and the check
// for zero runs again on the new value.
void ScriptObjectBase::UnlockObject() {
    int count = mLockCount.load(std::memory_order_seq_cst);
    do {
        if (count <= 0) {
            moxcore::ReportAssert("moxscripting/ScriptObject", __LINE__, "moxscripting::ScriptObjectBase::UnlockObject",
                                  "IsLocked()", moxcore::AsciiToUTF8("UnlockObject without LockObject"));
            return;
        }
    } while (!mLockCount.compare_exchange_weak(count, count - 1, std::memory_order_seq_cst));
    // Here count is the value before the decrement: going from 2 to 1 stays silent, going from 1
    // to 0 reports the unlock.
    if (count == 1) NotifyLockChanged(*this, false);
}

bool ScriptObjectBase::IsObjectOwner() const { return mOwner; }
void ScriptObjectBase::SetAdapter(IScriptObjectAdapterBase* inAdapter) { mAdapter = inAdapter; }
IScriptObjectAdapterBase* ScriptObjectBase::GetAdapter() const { return mAdapter; }
void ScriptObjectBase::ClearAdapter() { mAdapter = nullptr; }
bool ScriptObjectBase::HasAdapter() const { return mAdapter != nullptr; }
void ScriptObjectBase::Invalidate() { mValid = false; }
bool ScriptObjectBase::IsValid() const { return mValid; }
void ScriptObjectBase::SetObjectOwner(bool inOwner) { mOwner = inOwner; }

// Equality is identity. A null inOther stays null through the cast and so compares unequal.
bool ScriptObjectBase::IsEqual(IntrusivePtr<ScriptObject> const& inOther) const {
    return static_cast<ScriptObjectBase const*>(inOther.get()) == this;
}

// Derived from the address, in step with IsEqual: equal objects have equal hashes. The value means
// nothing once the object is gone, as its address may be reused.
std::uint64_t ScriptObjectBase::Hash() const {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
}

void ScriptObjectBase::DoCreatePendingAdapter() {}
void ScriptObjectBase::InitializePendingAdapter() {}

// Keeps the handle and not the pointer; a null context gives 0, which NotifyLockChanged takes as
// no context.
void ScriptObjectBase::SetContext(IntrusivePtr<ScriptContext> const& inContext) {
    mContextHandle = inContext ? inContext->GetHandle() : 0;
}

ScriptObject::ScriptObject(char const* inClassName) : mClassName(inClassName != nullptr ? inClassName : "") {}
ScriptObject::~ScriptObject() = default;

} // namespace moxscripting
