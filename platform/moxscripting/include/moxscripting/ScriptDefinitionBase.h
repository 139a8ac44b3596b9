#pragma once
// Class and item definitions: what a script class offers, as the registration functions
// build it and as the script engine publishes it.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptTransferTypes.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/Numbers.h"
#include "moxcore/RefCounted.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moxscripting {

// ---- Item flag words ------------------------------------------------------------------
// An item's flag word is its kind, or-ed with the static modifier (0x40), the thread
// option (mask 0x580000) and the item flag (mask 0x60000).
enum ScriptItemKind : unsigned int {
    kScriptItemKind_ReadOnlyProperty = 0x1,
    kScriptItemKind_ReadWriteProperty = 0x2,
    kScriptItemKind_Method = 0x4,
    kScriptItemKind_Constructor = 0x80,
    kScriptItemKind_Constant = 0x101,
    kScriptItemKind_CollectionLength = 0x2001,
    kScriptItemKind_CollectionIndex = 0x4001,
};
inline constexpr unsigned int kScriptItemMask_Static = 0x40;
inline constexpr unsigned int kScriptItemMask_ThreadOption = 0x580000;
inline constexpr unsigned int kScriptItemMask_ItemFlag = 0x60000;
inline constexpr unsigned int kScriptItemMask_Kind =
    ~(kScriptItemMask_Static | kScriptItemMask_ThreadOption | kScriptItemMask_ItemFlag);

// ---- Items ----------------------------------------------------------------------------

using ParameterTypeList = std::vector<std::shared_ptr<ParameterType_Base const>>;

class MOXSCRIPTING_API ScriptItemDefinitionBase : public moxcore::utility::RefCountedObject {
public:
    // A read-only property, a method without parameters, a collection length or index.
    ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                             std::shared_ptr<PropertyType_Base const> inResultType, std::string inDescription);
    // A method with parameters, a read-write property (its setter's one parameter), a
    // constructor with parameters.
    ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName,
                             std::shared_ptr<PropertyType_Base const> inResultType, ParameterTypeList inParameterTypes,
                             std::string inDescription);
    // A constant, with its value fixed now.
    ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName, ScriptVariant inValue,
                             std::shared_ptr<PropertyType_Base const> inResultType, std::string inDescription);
    // A constructor without parameters.
    ScriptItemDefinitionBase(moxcore::Flags<unsigned int> inFlags, std::string inName, std::nullptr_t,
                             std::shared_ptr<PropertyType_Base const> inResultType, std::string inDescription);
    ScriptItemDefinitionBase(ScriptItemDefinitionBase const&) = delete;
    ScriptItemDefinitionBase& operator=(ScriptItemDefinitionBase const&) = delete;

    // Runs the getter (property getter, method, constructor, length, index) or the setter
    // (assignment to a read-write property) on the target. A target of another class, or
    // an item without that callback, leaves the result holder as it was.
    virtual void InvokeGetter(ScriptArguments const* inArguments, ScriptVariant* outResult,
                              ScriptObjectBase* inTarget) const;
    virtual void InvokeSetter(ScriptArguments const* inArguments, ScriptVariant* outResult,
                              ScriptObjectBase* inTarget) const;

    moxcore::Flags<unsigned int> GetFlags() const noexcept { return mFlags; }
    unsigned int GetKind() const noexcept { return mFlags.Get() & kScriptItemMask_Kind; }
    bool IsStatic() const noexcept { return (mFlags.Get() & kScriptItemMask_Static) != 0; }
    std::string const& GetName() const noexcept { return mName; }
    std::string const& GetDescription() const noexcept { return mDescription; }
    PropertyType_Base const* GetResultType() const noexcept { return mResultType.get(); }
    ParameterTypeList const& GetParameterTypes() const noexcept { return mParameterTypes; }
    // A constant's value (null for every other kind).
    ScriptVariant const* GetConstantValue() const noexcept { return mValue ? &*mValue : nullptr; }

protected:
    ~ScriptItemDefinitionBase() override;

private:
    moxcore::Flags<unsigned int> mFlags;
    std::string mName;
    std::shared_ptr<PropertyType_Base const> mResultType;
    ParameterTypeList mParameterTypes;
    std::string mDescription;
    std::optional<ScriptVariant> mValue;
};

// ---- Classes --------------------------------------------------------------------------

struct ScriptNamespace {
    std::string name;
    moxcore::Flags<unsigned int> flags;
};

class MOXSCRIPTING_API ScriptObjectDefinitionBase : public moxcore::utility::RefCountedObject {
public:
    ScriptObjectDefinitionBase(std::string inClassName, std::string inDescription);
    ScriptObjectDefinitionBase(ScriptObjectDefinitionBase const&) = delete;
    ScriptObjectDefinitionBase& operator=(ScriptObjectDefinitionBase const&) = delete;

    virtual void DefineObject() = 0;
    virtual void DefineComponent(std::function<void()> inComponent) = 0;
    virtual IntrusivePtr<ScriptObject> CreateInstance(IntrusivePtr<ScriptContext> const& inContext) = 0;
    // The factory object of the class in a context; the base creates none.
    virtual IntrusivePtr<ScriptObject> CreateFactoryInstance(IntrusivePtr<ScriptContext> const& inContext);

    std::string const& GetName() const noexcept { return mName; }
    std::string const& GetDescription() const noexcept { return mDescription; }

    // Adds a namespace, or changes the flags of one already there.
    void AddOrModifyNamespace(std::string const& inName, moxcore::Flags<unsigned int> inFlags);
    std::vector<ScriptNamespace> const& GetNamespaces() const noexcept { return mNamespaces; }
    // The namespaces a script reaches the class in, in registration order (see
    // ScriptNamespaceFlag); none: the class is a global of its own name.
    std::vector<std::string> GetScriptNamespaces() const;
    // The class as a script names it: "<namespace>.<ClassName>" with the first of those
    // namespaces, or the class name alone.
    std::string GetScriptName() const;

    // Items in registration order.
    void AddProperty(IntrusivePtr<ScriptItemDefinitionBase> const& inItem);
    std::vector<IntrusivePtr<ScriptItemDefinitionBase>> const& GetItems() const noexcept { return mItems; }
    // The first item of that name whose kind is in inKinds (a list of kinds; empty: any).
    ScriptItemDefinitionBase const* FindItem(std::string_view inName,
                                             std::initializer_list<unsigned int> inKinds = {}) const noexcept;

    void AddComponent(IntrusivePtr<ScriptObjectDefinitionBase> const& inComponent);
    using ComponentIterator = std::vector<IntrusivePtr<ScriptObjectDefinitionBase>>::const_iterator;
    ComponentIterator ComponentsBegin() const noexcept { return mComponents.begin(); }
    ComponentIterator ComponentsEnd() const noexcept { return mComponents.end(); }

    // The class's object flags (ScriptObjectFlag); inInherited is accepted and ignored.
    unsigned int GetObjectFlags(bool inInherited) const noexcept;
    void SetObjectFlags(unsigned int inFlags) noexcept { mObjectFlags = inFlags; }

    // The definition the registration functions work on: set by a ScriptDefinitionContext
    // while a definition's DefineObject runs, on the thread that runs it (other threads
    // see none).
    static thread_local ScriptObjectDefinitionBase* sCurrent;

protected:
    ~ScriptObjectDefinitionBase() override;

private:
    std::string mName;
    std::string mDescription;
    std::vector<ScriptNamespace> mNamespaces;
    std::vector<IntrusivePtr<ScriptItemDefinitionBase>> mItems;
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> mComponents;
    unsigned int mObjectFlags = 0;
};

// Makes a definition the current one while it lives, and restores the one before.
class MOXSCRIPTING_API ScriptDefinitionContext {
public:
    explicit ScriptDefinitionContext(IntrusivePtr<ScriptObjectDefinitionBase> inDefinition) noexcept;
    ~ScriptDefinitionContext();
    ScriptDefinitionContext(ScriptDefinitionContext const&) = delete;
    ScriptDefinitionContext& operator=(ScriptDefinitionContext const&) = delete;

private:
    IntrusivePtr<ScriptObjectDefinitionBase> mDefinition;
    ScriptObjectDefinitionBase* mPrevious;
};

} // namespace moxscripting
