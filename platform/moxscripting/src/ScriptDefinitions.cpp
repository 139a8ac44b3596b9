/*
 * Holds the process-wide registry of script classes, and the parts a class definition is built
 * from: its items, namespaces and components. A registrar object only queues its initiator. The
 * registration function runs later, when a lookup or RunPendingRegistrations finds the pending
 * flag set, and the definitions it adds are recorded under its id. When the registrar is
 * destroyed, that id is used to take the same definitions out again. One recursive mutex guards
 * the registry's lists, and it stays held while registration functions run, so that they can call
 * back into the registry on the same thread.
 */
#include "moxscripting/ScriptDefinitions.h"

#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/definition/ScriptObjectDefinitionUtils.h"
#include "moxscripting/factory/ScriptObjectDefinitionInitiator.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Strings.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace moxscripting {

// ---- Items ----------------------------------------------------------------------------------

ScriptItemDefinitionBase::ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                                                   std::shared_ptr<PropertyType_Base const> inResultType,
                                                   std::string inDescription)
    : mFlags(inFlags), mName(std::move(inName)), mResultType(std::move(inResultType)),
      mDescription(std::move(inDescription)) {}

ScriptItemDefinitionBase::ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                                                   std::shared_ptr<PropertyType_Base const> inResultType,
                                                   ParameterTypeList inParameterTypes, std::string inDescription)
    : mFlags(inFlags), mName(std::move(inName)), mResultType(std::move(inResultType)),
      mParameterTypes(std::move(inParameterTypes)), mDescription(std::move(inDescription)) {}

ScriptItemDefinitionBase::ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                                                   ScriptVariant inValue,
                                                   std::shared_ptr<PropertyType_Base const> inResultType,
                                                   std::string inDescription)
    : mFlags(inFlags), mName(std::move(inName)), mResultType(std::move(inResultType)),
      mDescription(std::move(inDescription)), mValue(std::move(inValue)) {}

// The nullptr overload takes the same place in the argument list as the value overload above, but
// leaves mValue default-constructed instead of storing a null pointer in it.
ScriptItemDefinitionBase::ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                                                   std::nullptr_t,
                                                   std::shared_ptr<PropertyType_Base const> inResultType,
                                                   std::string inDescription)
    : mFlags(inFlags), mName(std::move(inName)), mResultType(std::move(inResultType)),
      mDescription(std::move(inDescription)) {}

ScriptItemDefinitionBase::~ScriptItemDefinitionBase() = default;

// The base versions do nothing: the result variant stays as the caller passed it, and no error is
// raised.
void ScriptItemDefinitionBase::InvokeGetter(ScriptArguments const*, ScriptVariant*, ScriptObjectBase*) const {}
void ScriptItemDefinitionBase::InvokeSetter(ScriptArguments const*, ScriptVariant*, ScriptObjectBase*) const {}

// ---- Classes --------------------------------------------------------------------------------

thread_local ScriptObjectDefinitionBase* ScriptObjectDefinitionBase::sCurrent = nullptr;

ScriptObjectDefinitionBase::ScriptObjectDefinitionBase(std::string inClassName, std::string inDescription)
    : mName(std::move(inClassName)), mDescription(std::move(inDescription)) {}

ScriptObjectDefinitionBase::~ScriptObjectDefinitionBase() = default;

// By default a class has no factory object. ScriptContext::GetFactoryObject passes the null on
// without storing it, so it asks again at the next call.
IntrusivePtr<ScriptObject> ScriptObjectDefinitionBase::CreateFactoryInstance(IntrusivePtr<ScriptContext> const&) {
    return IntrusivePtr<ScriptObject>();
}

// Keeps each namespace name once. Naming a known one again replaces its flags as a whole (they are
// not merged with the old ones) and leaves its position alone, which matters because GetScriptName
// uses the first usable entry.
void ScriptObjectDefinitionBase::AddOrModifyNamespace(std::string const& inName, moxcore::Flags<unsigned int> inFlags) {
    for (auto& space : mNamespaces) {
        if (space.name == inName) {
            space.flags = inFlags;
            return;
        }
    }
    mNamespaces.push_back(ScriptNamespace{inName, inFlags});
}

// Gives the namespaces the class itself is published under, in the order they were added. The
// empty name is left out, and so is a namespace that has the class's own name and the
// static-members flag: for a class "Probe", such an entry "Probe" would otherwise give the script
// name "Probe.Probe".
std::vector<std::string> ScriptObjectDefinitionBase::GetScriptNamespaces() const {
    std::vector<std::string> names;
    for (auto const& space : mNamespaces) {
        if (space.name.empty()) continue;
        if (space.name == mName && (space.flags.Get() & kScriptNamespaceFlag_StaticMembers) != 0) continue;
        names.push_back(space.name); // (each name once: AddOrModifyNamespace)
    }
    return names;
}

// Only the first remaining namespace counts: "Probe" with the namespaces "moxtest" and "other"
// gives "moxtest.Probe", and with none it gives plain "Probe".
std::string ScriptObjectDefinitionBase::GetScriptName() const {
    std::vector<std::string> const names = GetScriptNamespaces();
    return names.empty() ? mName : names.front() + "." + mName;
}

// A null item is dropped here, which lets FindItem dereference every entry of mItems without a
// check.
void ScriptObjectDefinitionBase::AddProperty(IntrusivePtr<ScriptItemDefinitionBase> const& inItem) {
    if (inItem) mItems.push_back(inItem);
}

// Several items may share a name and differ in kind, so a name match of an unwanted kind does not
// end the search. An empty inKinds accepts any kind, and the item added first wins. The pointer
// returned is not a new reference: it is valid only as long as this definition holds the item.
ScriptItemDefinitionBase const* ScriptObjectDefinitionBase::FindItem(
    std::string_view inName, std::initializer_list<unsigned int> inKinds) const noexcept {
    for (auto const& item : mItems) {
        if (item->GetName() != inName) continue;
        if (inKinds.size() == 0 || std::find(inKinds.begin(), inKinds.end(), item->GetKind()) != inKinds.end()) {
            return item.get();
        }
    }
    return nullptr;
}

void ScriptObjectDefinitionBase::AddComponent(IntrusivePtr<ScriptObjectDefinitionBase> const& inComponent) {
    mComponents.push_back(inComponent);
}

unsigned int ScriptObjectDefinitionBase::GetObjectFlags(bool) const noexcept { return mObjectFlags; }

// Makes inDefinition the current definition of this thread for the lifetime of this object. The
// previous one is saved before it is replaced, so contexts can nest as long as they end in the
// reverse order of their start. The reference in mDefinition keeps the raw pointer in sCurrent
// valid meanwhile.
ScriptDefinitionContext::ScriptDefinitionContext(IntrusivePtr<ScriptObjectDefinitionBase> inDefinition) noexcept
    : mDefinition(std::move(inDefinition)), mPrevious(ScriptObjectDefinitionBase::sCurrent) {
    ScriptObjectDefinitionBase::sCurrent = mDefinition.get();
}

ScriptDefinitionContext::~ScriptDefinitionContext() { ScriptObjectDefinitionBase::sCurrent = mPrevious; }

// ---- Registration helpers -----------------------------------------------------------------------

namespace definition::detail {

// Packs an item's options into one flag word. The kind goes in as it is; the other parts are
// masked to their own bits, so an out-of-range option cannot change the kind. The modifier is
// shifted first: a modifier of 1 becomes 64, and whatever falls outside the static mask is
// dropped. The modifier and the thread option count only when their inWith argument is true.
unsigned int BuildFlagWord(unsigned int inKind, unsigned int inModifier, unsigned int inThreadOption,
                           unsigned int inItemFlag, bool inWithModifier, bool inWithThreadOption) noexcept {
    unsigned int word = inKind;
    // Only the static bit: a modifier of another value must not reach the kind bits.
    if (inWithModifier) word |= (inModifier << 6) & kScriptItemMask_Static;
    if (inWithThreadOption) word |= inThreadOption & kScriptItemMask_ThreadOption;
    word |= inItemFlag & kScriptItemMask_ItemFlag;
    return word;
}

// All constructors share this one result type of kind kNone. The local static is initialized once,
// even when several threads arrive together.
std::shared_ptr<PropertyType_Base const> GetConstructorResultType() {
    static std::shared_ptr<PropertyType_Base const> const sType =
        std::make_shared<PropertyType_Base>(ScriptValueKind::kNone, "");
    return sType;
}

} // namespace definition::detail

// ---- Registry -------------------------------------------------------------------------------

ScriptDefinitions::ScriptDefinitions() = default;
ScriptDefinitions::~ScriptDefinitions() = default;

ScriptDefinitions& ScriptDefinitions::GetInstance() {
    // Never destroyed: libraries that unload after the registry's own would otherwise find
    // it gone when their registrars go.
    static ScriptDefinitions* const sInstance = new ScriptDefinitions();
    return *sInstance;
}

// The check without the lock keeps the usual case, nothing pending, cheap. The flag is cleared
// only after the whole list has run, so a thread that arrives during a run still sees it set and
// waits at the mutex until the classes are there.
void ScriptDefinitions::RunPendingRegistrations() {
    if (!mHasPending.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    RunPendingLocked();
}

// The caller must hold mMutex. Since the lock is held for the whole run, a nonzero mRunningID seen
// here can only come from the same thread, out of a registration function; that nested lookup then
// sees just the definitions added so far.
void ScriptDefinitions::RunPendingLocked() {
    // A registration that registers another registrar (a class library loading another)
    // adds to the end of the list, which this loop reaches too.
    if (mRunningID != 0) return; // a registration function asked again: it is running now
    // Goes by index, and copies the id and the initiator out of the entry, because a registration
    // function may append to mRegistrations and so move its elements.
    for (std::size_t i = 0; i < mRegistrations.size(); ++i) {
        if (mRegistrations[i].ran) continue;
        // Marked before the call, so a registration that throws is not tried again at the next
        // lookup.
        mRegistrations[i].ran = true;
        std::uint64_t const id = mRegistrations[i].id;
        IntrusivePtr<factory::ScriptObjectDefinitionInitiatorBase> const initiator = mRegistrations[i].initiator;
        mRunningID = id;
        // An exception is reported and goes no further: the remaining registrations still run, and
        // mRunningID is reset below. If it stayed set, every later run would return at once.
        // Definitions added before the exception remain registered.
        try {
            std::function<void()> const registration = initiator->GetRegistrationFunction();
            if (registration) registration();
        } catch (std::exception const& inException) {
            moxcore::oUTF8StringStream message;
            message << "A script class registration failed: " << inException.what();
            moxcore::ReportAssert("moxscripting/ScriptDefinitions", __LINE__,
                                  "moxscripting::ScriptDefinitions::RunPendingRegistrations", "false", message.str());
        } catch (...) {
            moxcore::ReportAssert("moxscripting/ScriptDefinitions", __LINE__,
                                  "moxscripting::ScriptDefinitions::RunPendingRegistrations", "false",
                                  moxcore::AsciiToUTF8("A script class registration failed"));
        }
        mRunningID = 0;
    }
    mHasPending.store(false, std::memory_order_release);
}

// Adds a definition under inName; a null one is ignored. When a registration function is running,
// the name is also noted in its entry, which is how RemoveRegistration knows what to take out.
void ScriptDefinitions::AddObjectDefinition(std::string const& inName,
                                            IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) {
    if (!inDefinition) return;
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    for (auto& registration : mRegistrations) {
        if (registration.id == mRunningID) registration.classNames.push_back(inName);
    }
    for (auto& entry : mDefinitions) {
        if (entry.first == inName) {
            moxcore::oUTF8StringStream message;
            message << "Script class registered twice: " << inName;
            moxcore::ReportAssert("moxscripting/ScriptDefinitions", __LINE__,
                                  "moxscripting::ScriptDefinitions::AddObjectDefinition", "!registered", message.str());
            // The later definition takes over the existing entry, so names stay unique and the
            // class keeps its position in the order GetObjectDefinitions gives.
            entry.second = inDefinition;
            return;
        }
    }
    mDefinitions.emplace_back(inName, inDefinition);
}

IntrusivePtr<ScriptObjectDefinitionBase> ScriptDefinitions::GetObjectDefinition(std::string_view inName) {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    // Relaxed order is enough here, because the flag is written only with mMutex held.
    if (mHasPending.load(std::memory_order_relaxed)) RunPendingLocked();
    for (auto const& entry : mDefinitions) {
        if (entry.first == inName) return entry.second;
    }
    return IntrusivePtr<ScriptObjectDefinitionBase>();
}

// Returns a copy with a reference to each definition, in registration order, so the caller can
// walk it without the lock while the registry changes.
std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> ScriptDefinitions::GetObjectDefinitions() {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    if (mHasPending.load(std::memory_order_relaxed)) RunPendingLocked();
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> definitions;
    definitions.reserve(mDefinitions.size());
    for (auto const& entry : mDefinitions) definitions.push_back(entry.second);
    return definitions;
}

// Gives the definitions added for inTypeName in the order they were added, or an empty list. It
// does not start waiting registrations, so groups that one of them adds are found only after it
// has run.
std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> ScriptDefinitions::GetScriptComponentGroupDefinitions(
    std::string const& inTypeName) {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> definitions;
    for (auto const& group : mComponentGroups) {
        if (group.typeName == inTypeName) definitions.push_back(group.definition);
    }
    return definitions;
}

void ScriptDefinitions::AddScriptComponentGroupDefinition(
    std::string const& inTypeName, IntrusivePtr<ScriptObjectDefinitionBase> const& inDefinition) {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    mComponentGroups.push_back(ComponentGroup{inTypeName, inDefinition});
}

bool ScriptDefinitions::DefinitionsChanged() const {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    return mDefinitionsChanged;
}

void ScriptDefinitions::ClearDefinitionsChanged() {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    mDefinitionsChanged = false;
}

// Only queues the initiator; none of its code runs here. The flag is set after the entry is in the
// list, and the id returned is what RemoveRegistration needs.
std::uint64_t ScriptDefinitions::AddRegistration(
    IntrusivePtr<factory::ScriptObjectDefinitionInitiatorBase> const& inInitiator) {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    std::uint64_t const id = mNextID++;
    mRegistrations.push_back(Registration{id, inInitiator, false, {}});
    mHasPending.store(true, std::memory_order_release);
    return id;
}

// Drops the definitions recorded under the id, then the registration itself. An unknown id changes
// nothing. Only the registry's references go: a definition that is held elsewhere, such as in an
// engine's class binding, lives on.
void ScriptDefinitions::RemoveRegistration(std::uint64_t inID) {
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    for (auto registration = mRegistrations.begin(); registration != mRegistrations.end(); ++registration) {
        if (registration->id != inID) continue;
        for (auto const& name : registration->classNames) {
            mDefinitions.erase(std::remove_if(mDefinitions.begin(), mDefinitions.end(),
                                              [&name](auto const& inEntry) { return inEntry.first == name; }),
                               mDefinitions.end());
        }
        // The erase invalidates the iterator, so the loop must end here; ids are unique, and there
        // is no second match to look for.
        mRegistrations.erase(registration);
        return;
    }
}

// ---- Registrars -----------------------------------------------------------------------------

namespace factory {

ScriptObjectDefinitionInitiatorBase::~ScriptObjectDefinitionInitiatorBase() = default;

// Ties a registration to this object's lifetime: the classes are available from the first lookup
// after construction until the destructor withdraws them.
ScriptObjectDefinitionRegistrar::ScriptObjectDefinitionRegistrar(
    IntrusivePtr<ScriptObjectDefinitionInitiatorBase> const& inInitiator)
    : mID(ScriptDefinitions::GetInstance().AddRegistration(inInitiator)) {}

ScriptObjectDefinitionRegistrar::~ScriptObjectDefinitionRegistrar() {
    ScriptDefinitions::GetInstance().RemoveRegistration(mID);
}

} // namespace factory

} // namespace moxscripting
