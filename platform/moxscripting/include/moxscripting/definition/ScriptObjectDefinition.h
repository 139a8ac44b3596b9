/*
 * Builds the native description of a C++ class as a script class and later creates its objects.
 * RegisterDefinition makes a ScriptObjectDefinition, runs T's static DefineObject while that
 * definition is the current one, appends the component definitions and passes the result to
 * AddObjectDefinition. During DefineObject the registration functions find the definition through
 * that shared current pointer and add ScriptItemDefinition objects to it. When an item is invoked,
 * it casts its target to T and runs the callback stored for it.
 */
#pragma once
// The templates that define one script class T: its definition, its items, and the
// registration that builds the definition and adds it to the registry. They are
// instantiated in the library that holds T.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptObject.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/RefCounted.h"
#include "moxcore/Strings.h"

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace moxscripting::definition {

namespace detail {
// Given to ReportAssert in place of __FILE__, so the reported name does not change with the path
// the header is included from.
inline constexpr char const* kDefinitionSourceFile = "moxscripting/definition/ScriptObjectDefinition";

// "moxscripting::definition::ScriptObjectDefinition<class NAME>::OPERATION"
template <typename T>
std::string DefinitionFunctionText(char const* inOperation) {
    return "moxscripting::definition::ScriptObjectDefinition<class " + moxcore::GetTypeName<T>() + ">::" + inOperation;
}
} // namespace detail

// The base of the definition of class T: remembers T's type.
template <typename T>
class MOXSCRIPTING_API ScriptObjectDefinitionBaseT : public ScriptObjectDefinitionBase {
public:
    // CurrentDefinition casts the current definition to this class, so the template argument is
    // what tells the definition of one script class from that of another.
    ScriptObjectDefinitionBaseT(std::string inClassName, std::string inDescription)
        : ScriptObjectDefinitionBase(std::move(inClassName), std::move(inDescription)), mType(&typeid(T)) {}

    std::type_info const& GetObjectType() const noexcept { return *mType; }

    void DefineObject() override = 0;
    void DefineComponent(std::function<void()> inComponent) override = 0;
    IntrusivePtr<ScriptObject> CreateInstance(IntrusivePtr<ScriptContext> const& inContext) override = 0;

private:
    // A plain pointer is enough: the std::type_info that typeid yields has static storage
    // duration.
    std::type_info const* mType;
};

template <typename T>
class MOXSCRIPTING_API ScriptObjectDefinition : public ScriptObjectDefinitionBaseT<T> {
public:
    static_assert(std::is_base_of_v<ScriptObject, T>, "a script class derives from ScriptObject");

    ScriptObjectDefinition(std::string inClassName, std::string inDescription)
        : ScriptObjectDefinitionBaseT<T>(std::move(inClassName), std::move(inDescription)) {}

    // Runs T::DefineObject with this definition current. A std::exception it throws is
    // reported; the items registered before it stay, and registration goes on.
    void DefineObject() override {
        // The caller must already hold a reference to the definition. The pointer made from this
        // takes one and gives it back, and if it were the sole reference, giving it back would
        // destroy the definition.
        ScriptDefinitionContext const context{IntrusivePtr<ScriptObjectDefinitionBase>(this)};
        try {
            T::DefineObject();
        } catch (std::exception const& inException) {
            // Something thrown that does not derive from std::exception is not caught here. It
            // leaves RegisterDefinition too, before the class is added.
            moxcore::oUTF8StringStream message;
            message << inException.what();
            moxcore::ReportAssert(detail::kDefinitionSourceFile, __LINE__,
                                  detail::DefinitionFunctionText<T>("DefineObject").c_str(), "false", message.str());
        }
    }

    // Not meant to be called: reports and does nothing.
    void DefineComponent(std::function<void()> inComponent) override {
        // The callable is dropped without being run. It was taken by value, so the caller's own
        // copy is untouched.
        inComponent = nullptr;
        moxcore::ReportAssert(
            detail::kDefinitionSourceFile, __LINE__, detail::DefinitionFunctionText<T>("DefineComponent").c_str(),
            "false",
            moxcore::AsciiToUTF8(
                "DefineComponent() shouldn't be called at template<...> class ScriptObjectDefinition"));
    }

    IntrusivePtr<ScriptObject> CreateInstance(IntrusivePtr<ScriptContext> const& inContext) override {
        return Create(inContext, false, "CreateInstance");
    }
    IntrusivePtr<ScriptObject> CreateFactoryInstance(IntrusivePtr<ScriptContext> const& inContext) override {
        return Create(inContext, true, "CreateFactoryInstance");
    }

private:
    // Shared by both creation functions; inOperation serves the report text alone. The object gets
    // its context, definition, flags and components first and is finalized last, so a finalized
    // object is a complete one. A null context is reported and gives a null object, which callers
    // must expect.
    IntrusivePtr<ScriptObject> Create(IntrusivePtr<ScriptContext> const& inContext, bool inFactory,
                                      char const* inOperation) {
        if (!inContext) {
            moxcore::ReportAssert(detail::kDefinitionSourceFile, __LINE__,
                                  detail::DefinitionFunctionText<T>(inOperation).c_str(), "inContext",
                                  moxcore::UTF8String());
            return IntrusivePtr<ScriptObject>();
        }
        // The pointer owns the object from here on, so an exception in a later step releases the
        // half-built object.
        IntrusivePtr<ScriptObjectBase> const object(new T());
        object->SetContext(inContext);
        object->SetDefinition(IntrusivePtr<ScriptObjectDefinitionBase>(this));
        if (inFactory) object->SetFactoryObject();
        if ((this->GetObjectFlags(false) & kScriptObjectFlag_EventTarget) != 0) object->SetEventTarget();
        // An object takes the components its definition has at this moment, so RegisterDefinition
        // adds them before it passes the definition to AddObjectDefinition.
        for (auto component = this->ComponentsBegin(); component != this->ComponentsEnd(); ++component) {
            object->AddComponent(*component);
        }
        // The static cast is valid because the object was created as a T just above. Both pointers
        // share the count kept inside the object.
        IntrusivePtr<ScriptObject> const scriptObject(static_cast<T*>(object.get()));
        scriptObject->Finalize();
        if (inFactory && scriptObject->IsPending()) (void)scriptObject->GetAdapter();
        return scriptObject;
    }
};

// One item of class T: a getter (property getter; body of a method, constructor, length or
// index item) and a setter (of a read-write property). Either may be empty.
template <typename T>
class MOXSCRIPTING_API ScriptItemDefinition : public ScriptItemDefinitionBase {
public:
    using Callback = std::function<void(ScriptArguments const*, ScriptVariant*, T*)>;

    // The trailing arguments go on to a ScriptItemDefinitionBase constructor, so this one
    // constructor serves items with parameters, items without and constants. A nullptr callback
    // becomes an empty std::function, which Run skips.
    template <typename... BaseArguments>
    ScriptItemDefinition(Callback inGetter, Callback inSetter, BaseArguments&&... inBaseArguments)
        : ScriptItemDefinitionBase(std::forward<BaseArguments>(inBaseArguments)...), mGetter(std::move(inGetter)),
          mSetter(std::move(inSetter)) {}

    void InvokeGetter(ScriptArguments const* inArguments, ScriptVariant* outResult,
                      ScriptObjectBase* inTarget) const override {
        Run(mGetter, inArguments, outResult, inTarget);
    }
    void InvokeSetter(ScriptArguments const* inArguments, ScriptVariant* outResult,
                      ScriptObjectBase* inTarget) const override {
        Run(mSetter, inArguments, outResult, inTarget);
    }

private:
    static void Run(Callback const& inCallback, ScriptArguments const* inArguments, ScriptVariant* outResult,
                    ScriptObjectBase* inTarget) {
        // A null target, a target of another class and an empty callback all end here silently,
        // with outResult untouched. An exception from the callback, such as a
        // ParameterErrorException, passes through to the caller.
        T* const target = Cast(inTarget);
        if (target == nullptr || !inCallback) return;
        inCallback(inArguments, outResult, target);
    }
    // The target as a T (tested at run time; the exact class is found without a search).
    static T* Cast(ScriptObjectBase* inTarget) noexcept {
        // This test must come first: typeid of a dereferenced null pointer throws, and in a
        // noexcept function that ends the program.
        if (inTarget == nullptr) return nullptr;
        if (typeid(*inTarget) == typeid(T)) return static_cast<T*>(inTarget);
        // Reached by objects of a class derived from T, for which the cast succeeds, and by
        // unrelated objects, for which it gives null.
        return dynamic_cast<T*>(inTarget);
    }

    Callback mGetter;
    Callback mSetter;
};

} // namespace moxscripting::definition

namespace moxscripting {

template <typename T>
void ScriptDefinitions::RegisterDefinition() {
    std::string const className = T::GetClassname();
    IntrusivePtr<ScriptObjectDefinitionBase> definition(
        new definition::ScriptObjectDefinition<T>(className, T::GetDescription()));
    if (!definition) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<ScriptObjectDefinitionBase>());
    definition->DefineObject();
    // The text of typeid(T).name() depends on the compiler, so a component group is found only if
    // its key was made the same way.
    std::vector<IntrusivePtr<ScriptObjectDefinitionBase>> const components =
        GetScriptComponentGroupDefinitions(std::string(typeid(T).name()));
    for (auto const& component : components) {
        // The exception leaves before AddObjectDefinition, so a class with a null component is not
        // added at all.
        if (!component) moxcore::DoThrowNullPtrException(moxcore::GetTypeName<ScriptObjectDefinitionBase>());
        definition->AddComponent(component);
    }
    AddObjectDefinition(className, definition);
    // The flag is set after the definition has been added, so code that sees it set can already
    // find the class.
    std::lock_guard<std::recursive_mutex> const lock(mMutex);
    mDefinitionsChanged = true;
}

} // namespace moxscripting
