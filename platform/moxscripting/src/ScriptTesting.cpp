/*
 * Lets C++ code create script objects, use their properties and call their methods by name. Get,
 * Set, Call, Length and Index find an item of the wanted kind in the object's definition and hand
 * it to Invoke, which runs it with a fresh result variant. The static forms do the same on the
 * factory object of a context. Failed lookups throw FacadeError, while exceptions thrown by the
 * item itself pass through. Results come back as std::any values, which the As functions unpack.
 */
#include "moxscripting/testing/ScriptTesting.h"

#include "moxscripting/ScriptDefinitions.h"
#include "moxscripting/ScriptException.h"
#include "moxscripting/utils/CreateScriptObject.h"

#include <string>

namespace moxscripting::testing {

FacadeError::~FacadeError() = default;

namespace {

// Turns a failed lookup into an exception, so callers may dereference the result without a check.
IntrusivePtr<ScriptObjectDefinitionBase> RequireDefinition(std::string_view inClassName) {
    IntrusivePtr<ScriptObjectDefinitionBase> definition =
        ScriptDefinitions::GetInstance().GetObjectDefinition(inClassName);
    if (!definition) throw FacadeError("no script class " + std::string(inClassName));
    return definition;
}

// The reference is borrowed from the object, which holds the definition; it must not be used after
// the object is released or given another definition.
ScriptObjectDefinitionBase const& DefinitionOf(IntrusivePtr<ScriptObject> const& inObject) {
    if (!inObject) throw FacadeError("no object");
    ScriptObjectDefinitionBase const* const definition = inObject->GetDefinitionPointer();
    if (definition == nullptr) throw FacadeError("the object has no definition");
    return *definition;
}

// The kind is part of the lookup, so a name that exists with another kind counts as absent.
// Calling Set on a read-only property, for example, ends with "has no read-write property". The
// item belongs to the definition, which must outlive the reference.
ScriptItemDefinitionBase const& RequireItem(ScriptObjectDefinitionBase const& inDefinition, std::string_view inName,
                                            std::initializer_list<unsigned int> inKinds, char const* inWhat) {
    ScriptItemDefinitionBase const* const item = inDefinition.FindItem(inName, inKinds);
    if (item == nullptr) {
        throw FacadeError(inDefinition.GetName() + " has no " + inWhat + " " + std::string(inName));
    }
    return *item;
}

// Copies the value out, because the variant that owns it usually ends with the calling function. A
// call that stored no result yields an empty Value.
Value ResultOf(ScriptVariant const& inResult) {
    std::any const* const value = GetScriptResult(inResult);
    return value != nullptr ? *value : Value();
}

} // namespace

IntrusivePtr<ScriptContext> Engine::NewContext() { return ScriptContext::Create(); }

IntrusivePtr<ScriptObjectDefinitionBase> Engine::Definition(std::string_view inClassName) {
    return RequireDefinition(inClassName);
}

// Creates the native instance first and then runs the constructor item on it, which is registered
// under the class's own name. The constructor is run through InvokeGetter, and its result tells
// whether the arguments were accepted.
IntrusivePtr<ScriptObject> Engine::Construct(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName,
                                             ScriptArguments const& inArguments) {
    IntrusivePtr<ScriptObjectDefinitionBase> const definition = RequireDefinition(inClassName);
    // Looked up before the instance is made, so a class without a constructor fails with nothing
    // created.
    ScriptItemDefinitionBase const& constructor =
        RequireItem(*definition, definition->GetName(), {kScriptItemKind_Constructor}, "constructor");
    IntrusivePtr<ScriptObject> object = definition->CreateInstance(inContext);
    // A null instance is handed back as it is, since there is nothing to run the constructor on.
    if (!object) return object;
    ScriptVariant result = CreateVariant();
    constructor.InvokeGetter(&inArguments, &result, object.get());
    std::any const* const accepted = GetScriptResult(result);
    // Only a bool holding false is a refusal. No result, or one of another type such as the int 0,
    // counts as acceptance; testing the type first also keeps any_cast from throwing.
    if (accepted != nullptr && accepted->type() == typeid(bool) && !std::any_cast<bool>(*accepted)) {
        throw ScriptException(definition->GetName() + " refused the arguments of its constructor");
    }
    return object;
}

// Stops after creating the instance: unlike in Construct, no constructor item is looked up or run.
IntrusivePtr<ScriptObject> Engine::CreateNative(IntrusivePtr<ScriptContext> const& inContext,
                                                std::string_view inClassName) {
    return RequireDefinition(inClassName)->CreateInstance(inContext);
}

IntrusivePtr<ScriptObject> Engine::Factory(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName) {
    // Checked here because the context is dereferenced on the next line.
    if (!inContext) throw FacadeError("no context");
    return inContext->GetFactoryObject(RequireDefinition(inClassName));
}

Value Engine::Get(IntrusivePtr<ScriptObject> const& inObject, std::string_view inProperty) {
    ScriptItemDefinitionBase const& item =
        RequireItem(DefinitionOf(inObject), inProperty,
                    {kScriptItemKind_ReadOnlyProperty, kScriptItemKind_ReadWriteProperty}, "property");
    return Invoke(item, inObject.get(), ScriptArguments());
}

// The new value becomes the single argument of the setter. The return value is whatever the setter
// stored as its result, empty if it stored none.
Value Engine::Set(IntrusivePtr<ScriptObject> const& inObject, std::string_view inProperty, Value inValue) {
    ScriptItemDefinitionBase const& item =
        RequireItem(DefinitionOf(inObject), inProperty, {kScriptItemKind_ReadWriteProperty}, "read-write property");
    ScriptArguments arguments;
    arguments.push_back(std::make_shared<std::any>(std::move(inValue)));
    return Invoke(item, inObject.get(), arguments, true);
}

Value Engine::Call(IntrusivePtr<ScriptObject> const& inObject, std::string_view inMethod,
                   ScriptArguments const& inArguments) {
    ScriptItemDefinitionBase const& item =
        RequireItem(DefinitionOf(inObject), inMethod, {kScriptItemKind_Method}, "method");
    return Invoke(item, inObject.get(), inArguments);
}

Value Engine::GetStatic(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName,
                        std::string_view inProperty) {
    // The temporary pointer from Factory lives until the whole expression ends, so the factory
    // object stays referenced during the call.
    return Get(Factory(inContext, inClassName), inProperty);
}

Value Engine::CallStatic(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName,
                         std::string_view inMethod, ScriptArguments const& inArguments) {
    return Call(Factory(inContext, inClassName), inMethod, inArguments);
}

// Reads the value kept in the item, so neither a context nor an object is needed. The local
// definition pointer keeps the item referenced until the value has been copied.
Value Engine::Constant(std::string_view inClassName, std::string_view inName) {
    IntrusivePtr<ScriptObjectDefinitionBase> const definition = RequireDefinition(inClassName);
    ScriptItemDefinitionBase const& item = RequireItem(*definition, inName, {kScriptItemKind_Constant}, "constant");
    ScriptVariant const* const value = item.GetConstantValue();
    return value != nullptr ? ResultOf(*value) : Value();
}

// Throws std::bad_any_cast if the getter gives no result or one that AsInt64 does not read as an
// integer.
int Engine::Length(IntrusivePtr<ScriptObject> const& inObject) {
    ScriptItemDefinitionBase const& item =
        RequireItem(DefinitionOf(inObject), "length", {kScriptItemKind_CollectionLength}, "collection length");
    return static_cast<int>(AsInt64(Invoke(item, inObject.get(), ScriptArguments())));
}

// The index is passed on without a range check; what happens to a negative or too large one is up
// to the item.
Value Engine::Index(IntrusivePtr<ScriptObject> const& inObject, int inIndex) {
    ScriptItemDefinitionBase const& item =
        RequireItem(DefinitionOf(inObject), ".index", {kScriptItemKind_CollectionIndex}, "collection index");
    return Invoke(item, inObject.get(), Args(inIndex));
}

Value Engine::Invoke(ScriptItemDefinitionBase const& inItem, ScriptObjectBase* inTarget,
                     ScriptArguments const& inArguments, bool inSetter) {
    // A new variant for each call ensures that a result left by an earlier call cannot be mistaken
    // for this one's.
    ScriptVariant result = CreateVariant();
    if (inSetter) {
        inItem.InvokeSetter(&inArguments, &result, inTarget);
    } else {
        inItem.InvokeGetter(&inArguments, &result, inTarget);
    }
    return ResultOf(result);
}

// ---- Results ----------------------------------------------------------------------------------

bool IsEmpty(Value const& inValue) noexcept { return !inValue.has_value(); }

// The pointer form of any_cast matches the exact type and does not convert, hence one test per
// kind. An unsigned int 7 fails the first two tests and is widened by the third. Both std::int64_t
// and long long are listed because they are different types on some platforms. A bool or a double
// ends in the exception.
std::int64_t AsInt64(Value const& inValue) {
    if (auto const* value = std::any_cast<std::int64_t>(&inValue)) return *value;
    if (auto const* value = std::any_cast<int>(&inValue)) return *value;
    if (auto const* value = std::any_cast<unsigned int>(&inValue)) return *value;
    if (auto const* value = std::any_cast<long long>(&inValue)) return *value;
    throw std::bad_any_cast();
}

double AsDouble(Value const& inValue) {
    if (auto const* value = std::any_cast<double>(&inValue)) return *value;
    if (auto const* value = std::any_cast<float>(&inValue)) return *value;
    // Integers beyond 2^53 may be rounded here, and a value that is no number leaves with the
    // exception from AsInt64.
    return static_cast<double>(AsInt64(inValue));
}

// Accepts a bool and nothing else: an int 1 throws std::bad_any_cast.
bool AsBool(Value const& inValue) { return std::any_cast<bool>(inValue); }

UTF16String AsU16(Value const& inValue) {
    if (auto const* value = std::any_cast<UTF16String>(&inValue)) return *value;
    if (auto const* value = std::any_cast<UTF8String>(&inValue)) return moxcore::UTF8to16(*value);
    throw std::bad_any_cast();
}

std::string AsString(Value const& inValue) {
    // UTF-8 text is converted directly, which spares it the detour through UTF-16 that AsU16 would
    // take. AsU16 handles UTF-16 text and throws for the rest.
    if (auto const* value = std::any_cast<UTF8String>(&inValue)) return moxcore::UTF8ToStd8String(*value);
    return moxcore::UTF16ToStd8String(AsU16(inValue));
}

// An empty value becomes a null object, so a call without a result can be read as "no object"; a
// value of another type throws.
IntrusivePtr<ScriptObject> AsObject(Value const& inValue) {
    if (!inValue.has_value()) return IntrusivePtr<ScriptObject>();
    return std::any_cast<IntrusivePtr<ScriptObject>>(inValue);
}

} // namespace moxscripting::testing
