/*
 * Wraps pointers to member functions in callbacks that convert script arguments, call the member
 * and store its result, and adds them as items to the definition being built. The class T is
 * deduced from the member pointer where there is one and named by the caller otherwise. Parameter
 * and result types are copied into the callback, which uses them on every call, and as a rule also
 * into the item, which describes itself with them. The variadic forms find their fixed arguments
 * by counting from the end, so whatever stands before those is a parameter type. All of this
 * depends on ScriptObjectDefinitionBase::sCurrent, so it has to run inside DefineObject.
 */
#pragma once
// The registration functions a class's static DefineObject calls, in the order its items
// are to appear. Each works on the current definition (the one whose DefineObject runs)
// and reports "curObjectDef != nullptr" and registers nothing when that is not a
// definition of the member's class.
//
//   SetNamespace<T>(name, flags)
//   RegisterConstructor<T>(description, itemFlag)                      no parameters, no initialiser
//   RegisterConstructor(ParameterType<A>..., &T::Init, description, itemFlag)
//   RegisterMethod(name, ParameterType<A>..., PropertyType<R>, &T::Member, modifier, threadOption,
//                  description, itemFlag)
//   RegisterPropertyReadonly(name, PropertyType<V>, &T::Get, modifier, threadOption, description, itemFlag)
//   RegisterPropertyReadWrite(name, PropertyType<V>, ParameterType<V>, &T::Get, &T::Set, modifier,
//                             threadOption, description, itemFlag)
//   RegisterPropertyConst<T>(name, value, modifier, description, itemFlag)   int, unsigned int or UTF-8 text
//   RegisterCollectionLengthPropertyReadonly(&T::GetLength, threadOption, description, itemFlag)
//   RegisterCollectionIndexPropertyReadonly(PropertyType<R>, &T::GetAt, threadOption, description, itemFlag)
//
// Members may be const or not; a setter and an initialiser return bool. Arguments are
// converted from the last parameter to the first, all before the member is called, so the
// error of the last bad argument is the one raised; a failed conversion leaves the member
// uncalled.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptTransferTypes.h"
#include "moxscripting/ScriptValues.h"
#include "moxscripting/definition/ScriptObjectDefinition.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Numbers.h"
#include "moxcore/RefCounted.h"
#include "moxcore/Strings.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace moxscripting::definition {

namespace detail {

inline constexpr char const* kUtilsSourceFile = "moxscripting/definition/ScriptObjectDefinitionUtils";

// The current definition when it is one of class T; otherwise a report and null.
template <typename T>
ScriptObjectDefinitionBaseT<T>* CurrentDefinition(char const* inFunction) {
    // The cast gives null when no definition is current and also when the current one belongs to
    // another class. Inherited members fall under the second case: if Derived inherits Get from
    // Base, &Derived::Get has the type of a member of Base, so T is Base. Registering it from
    // Derived's DefineObject is then reported and adds nothing, unless Derived declares a Get of
    // its own.
    auto* const current = dynamic_cast<ScriptObjectDefinitionBaseT<T>*>(ScriptObjectDefinitionBase::sCurrent);
    if (current == nullptr) {
        moxcore::ReportAssert(kUtilsSourceFile, __LINE__, inFunction, "curObjectDef != nullptr", moxcore::UTF8String());
    }
    return current;
}

// kind | static modifier << 6 (only 0x40) | thread option & 0x580000 | item flag & 0x60000.
MOXSCRIPTING_API unsigned int BuildFlagWord(unsigned int inKind, unsigned int inModifier, unsigned int inThreadOption,
                                            unsigned int inItemFlag, bool inWithModifier,
                                            bool inWithThreadOption) noexcept;
// The result type of every constructor without parameters.
MOXSCRIPTING_API std::shared_ptr<PropertyType_Base const> GetConstructorResultType();

// Left undefined, so an argument that is not a pointer to a member function stops the compilation
// instead of giving a wrong class.
template <typename M>
struct Member;
#define MOXSCRIPTING_MEMBER_TRAITS(QUALIFIERS_)             \
    template <typename R, typename C, typename... P>        \
    struct Member<R (C::*)(P...) QUALIFIERS_> {             \
        using Class = C;                                    \
        using Result = R;                                   \
        static constexpr std::size_t kArity = sizeof...(P); \
    };
// Since C++17 noexcept is part of a function's type, so it needs specializations of its own beside
// the const ones. Members with a reference qualifier or volatile match none of the four.
MOXSCRIPTING_MEMBER_TRAITS()
MOXSCRIPTING_MEMBER_TRAITS(const)
MOXSCRIPTING_MEMBER_TRAITS(noexcept)
MOXSCRIPTING_MEMBER_TRAITS(const noexcept)
#undef MOXSCRIPTING_MEMBER_TRAITS

template <typename P>
struct ParameterValue;
// Gives the native type behind a converter, for example float for ParameterType<float>.
// ConvertAndCall uses it to declare the slots for the converted values.
template <typename A>
struct ParameterValue<ParameterType<A>> {
    using Type = A;
};
template <typename P>
struct PropertyValue;
// The same for results: StoreResult reads from it the type a member's result is cast to.
template <typename R>
struct PropertyValue<PropertyType<R>> {
    using Type = R;
};

// Copies the elements whose indexes are listed, here the leading parameter types. The source tuple
// comes from std::tie and holds references to the caller's arguments, which are gone when the
// callback runs, so decay_t strips the reference and the new tuple owns its elements. An empty
// index list gives an empty tuple.
template <typename Tuple, std::size_t... I>
auto CopySlice(Tuple const& inTuple, std::index_sequence<I...>) {
    return std::make_tuple(std::decay_t<std::tuple_element_t<I, Tuple>>(std::get<I>(inTuple))...);
}

// Every parameter converted, last first; then the values moved into the member.
template <typename Parameters, typename Function, std::size_t... I>
decltype(auto) ConvertAndCall(Parameters const& inParameters, ScriptArguments const* inArguments,
                              Function const& inFunction, std::index_sequence<I...>) {
    constexpr std::size_t kCount = sizeof...(I);
    std::tuple<std::optional<typename ParameterValue<std::tuple_element_t<I, Parameters>>::Type>...> values;
    // A comma fold runs left to right, so this converts parameter kCount-1 first and 0 last.
    (std::get<kCount - 1 - I>(values).emplace(
         std::get<kCount - 1 - I>(inParameters).Validate(kCount - 1 - I, inArguments)),
     ...);
    (void)inArguments;
    // The values arrive as rvalues, so a member may take them by value, by const reference or by
    // rvalue reference, but not by non-const reference. The slots end with this function, so a
    // member must not return a reference to one of its arguments.
    return inFunction(std::move(*std::get<I>(values))...);
}

// The explicit cast lets a member return a type other than the registered one, such as an enum
// registered as int. It checks no range, so the registered type must be able to hold every value
// the member returns.
template <typename ResultType, typename Value>
void StoreResult(ResultType const& inType, ScriptVariant* outResult, Value&& inValue) {
    using R = typename PropertyValue<ResultType>::Type;
    inType.Validate(static_cast<R>(std::forward<Value>(inValue)), outResult);
}

// Makes a shared copy of each parameter type for the item's own description, apart from the copies
// the callback uses. The fold runs left to right, so the list keeps the order of declaration,
// unlike the conversion in ConvertAndCall.
template <typename Tuple, std::size_t... I>
ParameterTypeList ListParameterTypes(Tuple const& inParameters, std::index_sequence<I...>) {
    ParameterTypeList list;
    (list.push_back(std::make_shared<std::tuple_element_t<I, Tuple>>(std::get<I>(inParameters))), ...);
    return list;
}

// Takes over an item fresh from new by putting it into an IntrusivePtr at once. As both arguments
// name the same T, an item cannot be added to the definition of another class by mistake.
template <typename T>
void AddItem(ScriptObjectDefinitionBaseT<T>* inDefinition, ScriptItemDefinition<T>* inItem) {
    inDefinition->AddProperty(IntrusivePtr<ScriptItemDefinitionBase>(inItem));
}

} // namespace detail

// ---- Namespaces -----------------------------------------------------------------------------

template <typename T>
void SetNamespace(char const* inName, unsigned int inFlags) {
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::SetNamespace");
    if (definition == nullptr) return;
    // A null name is turned into an empty one first, because a std::string must not be built from
    // a null pointer.
    definition->AddOrModifyNamespace(std::string(inName != nullptr ? inName : ""),
                                     moxcore::Flags<unsigned int>(inFlags));
}

// ---- Constructors ---------------------------------------------------------------------------

// A constructor without parameters and without an initialiser: new objects keep the value
// their default constructor gives.
template <typename T>
void RegisterConstructor(char const* inDescription, unsigned int inItemFlag) {
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::RegisterConstructor");
    if (definition == nullptr) return;
    // The two false arguments tell BuildFlagWord that a constructor has neither a modifier nor a
    // thread option, so the zeros passed for them are placeholders.
    unsigned int const flags = detail::BuildFlagWord(kScriptItemKind_Constructor, 0, 0, inItemFlag, false, false);
    // The item bears the name of the class. Both callbacks are empty, so invoking it runs nothing
    // and stores no result.
    detail::AddItem(definition, new ScriptItemDefinition<T>(
                                    nullptr, nullptr, moxcore::Flags<unsigned int>(flags), definition->GetName(),
                                    nullptr, detail::GetConstructorResultType(), std::string(inDescription)));
}

// RegisterConstructor(ParameterType<A>..., &T::Init, description, itemFlag)
template <typename... Arguments, typename = std::enable_if_t<(sizeof...(Arguments) >= 3)>>
void RegisterConstructor(Arguments const&... inArguments) {
    // The enable_if leaves a call with just a description and a flag to the form above. Here five
    // arguments mean two parameter types at 0 and 1, the initialiser at 2, the description at 3
    // and the item flag at 4.
    constexpr std::size_t kCount = sizeof...(Arguments);
    // Holds references, which are good for the length of this call. What the callback needs is
    // therefore copied out below.
    auto const all = std::tie(inArguments...);
    using Initializer = std::decay_t<std::tuple_element_t<kCount - 3, std::tuple<Arguments...>>>;
    using T = typename detail::Member<Initializer>::Class;
    constexpr std::size_t kParameters = kCount - 3;
    // Catches a forgotten or surplus parameter type at compile time, with a clearer message than
    // the failed std::invoke would give.
    static_assert(detail::Member<Initializer>::kArity == kParameters, "one parameter type per initialiser parameter");
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::RegisterConstructor");
    if (definition == nullptr) return;
    unsigned int const flags = detail::BuildFlagWord(
        kScriptItemKind_Constructor, 0, 0, static_cast<unsigned int>(std::get<kCount - 1>(all)), false, false);
    auto const parameters = detail::CopySlice(all, std::make_index_sequence<kParameters>());
    Initializer const initializer = std::get<kCount - 3>(all);
    PropertyType<bool> const resultType;
    // Everything is captured by value, since the callback lives in the item long after this
    // function has returned. The object is not captured: it comes with each call, already tested
    // and cast by ScriptItemDefinition::Run.
    auto callback = [parameters, initializer, resultType](ScriptArguments const* inArgs, ScriptVariant* outResult,
                                                          T* inObject) {
        // An initialiser can turn down its arguments in two ways. A value that does not convert
        // raises ParameterErrorException before the initialiser runs, while an initialiser that
        // returns false raises nothing and has false stored as the result for the caller to test.
        bool const accepted = detail::ConvertAndCall(
            parameters, inArgs,
            [inObject, &initializer](auto&&... inValues) -> bool {
                return std::invoke(initializer, inObject, std::forward<decltype(inValues)>(inValues)...);
            },
            std::make_index_sequence<kParameters>());
        resultType.Validate(accepted, outResult);
    };
    // The description must not be null, since it goes straight into a std::string; this holds for
    // the other registration functions as well.
    std::string const description(std::get<kCount - 2>(all));
    // Without parameters the item is described just like one from the form without an initialiser,
    // with the shared result type and no parameter list. What sets it apart is its callback.
    if constexpr (kParameters == 0) {
        detail::AddItem(definition,
                        new ScriptItemDefinition<T>(std::move(callback), nullptr, moxcore::Flags<unsigned int>(flags),
                                                    definition->GetName(), nullptr, detail::GetConstructorResultType(),
                                                    description));
    } else {
        detail::AddItem(definition, new ScriptItemDefinition<T>(
                                        std::move(callback), nullptr, moxcore::Flags<unsigned int>(flags),
                                        definition->GetName(), std::make_shared<PropertyType<bool>>(resultType),
                                        detail::ListParameterTypes(parameters, std::make_index_sequence<kParameters>()),
                                        description));
    }
}

// ---- Methods ----------------------------------------------------------------------------------

// RegisterMethod(name, ParameterType<A>..., PropertyType<R>, &T::Member, modifier, threadOption,
//                description, itemFlag)
template <typename... Arguments>
void RegisterMethod(char const* inName, Arguments const&... inArguments) {
    // With two parameters there are eight arguments: parameter types at 0 and 1, result type at 2,
    // member at 3, modifier at 4, thread option at 5, description at 6 and item flag at 7.
    // kParameters is then 8 - 6 = 2.
    constexpr std::size_t kCount = sizeof...(Arguments);
    // With fewer than six arguments the unsigned kCount - 6 would wrap to a huge number, and the
    // errors that followed would hide the cause.
    static_assert(kCount >= 6, "RegisterMethod(name, parameter types..., result type, member, modifier, thread option, "
                               "description, item flag)");
    auto const all = std::tie(inArguments...);
    constexpr std::size_t kParameters = kCount - 6;
    using ResultType = std::decay_t<std::tuple_element_t<kCount - 6, std::tuple<Arguments...>>>;
    using Function = std::decay_t<std::tuple_element_t<kCount - 5, std::tuple<Arguments...>>>;
    using T = typename detail::Member<Function>::Class;
    static_assert(detail::Member<Function>::kArity == kParameters, "one parameter type per member parameter");
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::RegisterMethod");
    if (definition == nullptr) return;
    // The casts let callers pass either the enumerators or plain numbers. A static method with
    // kItemThreadOption_ContextThread adds 0x40 and 0x80000 to its kind, so the word is the kind
    // combined with 0x80040.
    unsigned int const flags =
        detail::BuildFlagWord(kScriptItemKind_Method, static_cast<unsigned int>(std::get<kCount - 4>(all)),
                              static_cast<unsigned int>(std::get<kCount - 3>(all)),
                              static_cast<unsigned int>(std::get<kCount - 1>(all)), true, true);
    auto const parameters = detail::CopySlice(all, std::make_index_sequence<kParameters>());
    ResultType const resultType = std::get<kCount - 6>(all);
    Function const function = std::get<kCount - 5>(all);
    auto callback = [parameters, resultType, function](ScriptArguments const* inArgs, ScriptVariant* outResult,
                                                       T* inObject) {
        // The result is stored after the member has returned, so a failed conversion or an
        // exception from the member leaves outResult as it was. Because the result is passed on as
        // an argument, a member that returns void cannot be registered.
        detail::StoreResult(resultType, outResult,
                            detail::ConvertAndCall(
                                parameters, inArgs,
                                [inObject, &function](auto&&... inValues) -> decltype(auto) {
                                    // The decltype(auto) return type hands on a reference as a
                                    // reference, so a member that returns one has its value copied
                                    // no earlier than in StoreResult.
                                    return std::invoke(function, inObject,
                                                       std::forward<decltype(inValues)>(inValues)...);
                                },
                                std::make_index_sequence<kParameters>()));
    };
    std::string const description(std::get<kCount - 2>(all));
    auto const result = std::make_shared<ResultType>(resultType);
    // Picks the item constructor at compile time: a method without parameters is made without a
    // parameter list, not with an empty one.
    if constexpr (kParameters == 0) {
        detail::AddItem(definition,
                        new ScriptItemDefinition<T>(std::move(callback), nullptr, moxcore::Flags<unsigned int>(flags),
                                                    std::string(inName), result, description));
    } else {
        detail::AddItem(definition,
                        new ScriptItemDefinition<T>(
                            std::move(callback), nullptr, moxcore::Flags<unsigned int>(flags), std::string(inName),
                            result, detail::ListParameterTypes(parameters, std::make_index_sequence<kParameters>()),
                            description));
    }
}

// ---- Properties -----------------------------------------------------------------------------

template <typename V, typename Getter>
void RegisterPropertyReadonly(char const* inName, PropertyType<V> const& inType, Getter inGetter,
                              unsigned int inModifier, unsigned int inThreadOption, char const* inDescription,
                              unsigned int inItemFlag) {
    using T = typename detail::Member<Getter>::Class;
    // V comes from the result type and not from the getter, so the getter may return another type
    // as long as it casts to V.
    static_assert(detail::Member<Getter>::kArity == 0, "a getter takes no argument");
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::RegisterPropertyReadonly");
    if (definition == nullptr) return;
    unsigned int const flags =
        detail::BuildFlagWord(kScriptItemKind_ReadOnlyProperty, inModifier, inThreadOption, inItemFlag, true, true);
    PropertyType<V> const type = inType;
    // Arguments passed to a read are ignored and do not raise an error.
    auto getter = [type, inGetter](ScriptArguments const*, ScriptVariant* outResult, T* inObject) {
        detail::StoreResult(type, outResult, std::invoke(inGetter, inObject));
    };
    // The setter is empty, so InvokeSetter on this item changes nothing, stores no result and
    // raises no error. A caller that wants to report a write to a read-only property has to look
    // at the item's kind.
    detail::AddItem(definition,
                    new ScriptItemDefinition<T>(std::move(getter), nullptr, moxcore::Flags<unsigned int>(flags),
                                                std::string(inName), std::make_shared<PropertyType<V>>(type),
                                                std::string(inDescription)));
}

// One V serves both converters, so a property is read and written as the same native type.
template <typename V, typename Getter, typename Setter>
void RegisterPropertyReadWrite(char const* inName, PropertyType<V> const& inType, ParameterType<V> const& inParameter,
                               Getter inGetter, Setter inSetter, unsigned int inModifier, unsigned int inThreadOption,
                               char const* inDescription, unsigned int inItemFlag) {
    using T = typename detail::Member<Getter>::Class;
    // The class comes from the pointer types, so a getter inherited from a base paired with a
    // setter declared in the derived class fails here, even though both can be called on the same
    // object.
    static_assert(std::is_same_v<T, typename detail::Member<Setter>::Class>, "getter and setter of one class");
    static_assert(detail::Member<Getter>::kArity == 0 && detail::Member<Setter>::kArity == 1,
                  "a getter takes no argument, a setter one");
    auto* const definition = detail::CurrentDefinition<T>("moxscripting::definition::RegisterPropertyReadWrite");
    if (definition == nullptr) return;
    unsigned int const flags =
        detail::BuildFlagWord(kScriptItemKind_ReadWriteProperty, inModifier, inThreadOption, inItemFlag, true, true);
    PropertyType<V> const type = inType;
    auto getter = [type, inGetter](ScriptArguments const*, ScriptVariant* outResult, T* inObject) {
        detail::StoreResult(type, outResult, std::invoke(inGetter, inObject));
    };
    // ConvertAndCall works on a tuple of parameter types, so the single one is wrapped. The new
    // value is then argument 0 of the write.
    auto const parameters = std::make_tuple(inParameter);
    PropertyType<bool> const accepted;
    // The stored result says whether the setter took the value; it is not the new value. A refusal
    // by the setter shows as false, a value of the wrong type as a ParameterErrorException.
    auto setter = [parameters, accepted, inSetter](ScriptArguments const* inArgs, ScriptVariant* outResult,
                                                   T* inObject) {
        bool const result = detail::ConvertAndCall(
            parameters, inArgs,
            [inObject, &inSetter](auto&& inValue) -> bool {
                return std::invoke(inSetter, inObject, std::forward<decltype(inValue)>(inValue));
            },
            std::make_index_sequence<1>());
        accepted.Validate(result, outResult);
    };
    // The result type describes what the getter gives. The bool a write stores is not part of the
    // item's description.
    detail::AddItem(definition, new ScriptItemDefinition<T>(
                                    std::move(getter), std::move(setter), moxcore::Flags<unsigned int>(flags),
                                    std::string(inName), std::make_shared<PropertyType<V>>(type),
                                    ParameterTypeList{std::make_shared<ParameterType<V>>(inParameter)},
                                    std::string(inDescription)));
}

// ---- Constants ------------------------------------------------------------------------------

namespace detail {
// The value is converted once, at registration, and kept in the item. Both callbacks are empty, so
// a reader has to take the value from the item: InvokeGetter would store nothing.
template <typename T, typename V>
void RegisterConstant(char const* inName, V const& inValue, unsigned int inModifier, char const* inDescription,
                      unsigned int inItemFlag) {
    auto* const definition = CurrentDefinition<T>("moxscripting::definition::RegisterPropertyConst");
    if (definition == nullptr) return;
    // A constant may be static, so the modifier counts, but it runs no code and its thread option
    // is left out.
    unsigned int const flags = BuildFlagWord(kScriptItemKind_Constant, inModifier, 0, inItemFlag, true, false);
    auto const type = std::make_shared<PropertyType<V>>();
    // Validate writes into a result holder, so the constant is stored in the same form in which a
    // getter would return it.
    ScriptVariant value = CreateVariant();
    type->Validate(inValue, &value);
    AddItem(definition,
            new ScriptItemDefinition<T>(nullptr, nullptr, moxcore::Flags<unsigned int>(flags), std::string(inName),
                                        std::move(value), type, std::string(inDescription)));
}
} // namespace detail

// T cannot be deduced and must be named. The literal 1 selects this form and 1u the unsigned one;
// 0 matches int exactly and is therefore not taken for a null text pointer.
template <typename T>
void RegisterPropertyConst(char const* inName, int inValue, unsigned int inModifier, char const* inDescription,
                           unsigned int inItemFlag) {
    detail::RegisterConstant<T>(inName, inValue, inModifier, inDescription, inItemFlag);
}
// A 64-bit integer or a floating-point value converts equally well to int and to unsigned int, so
// such a call is ambiguous and does not compile until the caller casts it.
template <typename T>
void RegisterPropertyConst(char const* inName, unsigned int inValue, unsigned int inModifier, char const* inDescription,
                           unsigned int inItemFlag) {
    detail::RegisterConstant<T>(inName, inValue, inModifier, inDescription, inItemFlag);
}
template <typename T>
void RegisterPropertyConst(char const* inName, UTF8String const& inValue, unsigned int inModifier,
                           char const* inDescription, unsigned int inItemFlag) {
    detail::RegisterConstant<T>(inName, inValue, inModifier, inDescription, inItemFlag);
}
// UTF-8 text given as a narrow string.
template <typename T>
void RegisterPropertyConst(char const* inName, char const* inValue, unsigned int inModifier, char const* inDescription,
                           unsigned int inItemFlag) {
    // A null pointer registers an empty text instead of failing.
    detail::RegisterConstant<T>(inName, moxcore::Std8ToUTF8String(inValue != nullptr ? inValue : ""), inModifier,
                                inDescription, inItemFlag);
}

// ---- Collections ----------------------------------------------------------------------------

// The item "length": the number of elements.
template <typename Getter>
void RegisterCollectionLengthPropertyReadonly(Getter inGetter, unsigned int inThreadOption, char const* inDescription,
                                              unsigned int inItemFlag) {
    using T = typename detail::Member<Getter>::Class;
    auto* const definition =
        detail::CurrentDefinition<T>("moxscripting::definition::RegisterCollectionLengthPropertyReadonly");
    if (definition == nullptr) return;
    // A length belongs to an object, so there is no modifier to pass and the last two arguments
    // count in the thread option alone.
    unsigned int const flags =
        detail::BuildFlagWord(kScriptItemKind_CollectionLength, 0, inThreadOption, inItemFlag, false, true);
    PropertyType<int> const type;
    auto getter = [type, inGetter](ScriptArguments const*, ScriptVariant* outResult, T* inObject) {
        // The cast accepts getters that return an unsigned or 64-bit count. The count has to fit
        // an int, so it may be at most 2147483647 where int has 32 bits.
        type.Validate(static_cast<int>(std::invoke(inGetter, inObject)), outResult);
    };
    detail::AddItem(definition,
                    new ScriptItemDefinition<T>(std::move(getter), nullptr, moxcore::Flags<unsigned int>(flags),
                                                std::string("length"), std::make_shared<PropertyType<int>>(),
                                                std::string(inDescription)));
}

// The item ".index": the element at an index (obj[i] in a script).
template <typename V, typename Getter>
void RegisterCollectionIndexPropertyReadonly(PropertyType<V> const& inType, Getter inGetter,
                                             unsigned int inThreadOption, char const* inDescription,
                                             unsigned int inItemFlag) {
    using T = typename detail::Member<Getter>::Class;
    // Only the number of parameters is tested here; the index type may be any that an int converts
    // to.
    static_assert(detail::Member<Getter>::kArity == 1, "an index getter takes the index");
    auto* const definition =
        detail::CurrentDefinition<T>("moxscripting::definition::RegisterCollectionIndexPropertyReadonly");
    if (definition == nullptr) return;
    unsigned int const flags =
        detail::BuildFlagWord(kScriptItemKind_CollectionIndex, 0, inThreadOption, inItemFlag, false, true);
    PropertyType<V> const type = inType;
    // The index has no default, so a missing one raises ParameterErrorException, just as a
    // fraction such as 1.5 does. A negative index is a valid int and goes through.
    auto const parameters = std::make_tuple(ParameterType<int>(""));
    auto getter = [type, parameters, inGetter](ScriptArguments const* inArgs, ScriptVariant* outResult, T* inObject) {
        detail::StoreResult(type, outResult,
                            detail::ConvertAndCall(
                                parameters, inArgs,
                                [inObject, &inGetter](int inIndex) -> decltype(auto) {
                                    // Nothing here compares the index with the length, so the
                                    // getter must check the range itself. A getter with a 32-bit
                                    // unsigned parameter receives 4294967295 for the index -1.
                                    return std::invoke(inGetter, inObject, inIndex);
                                },
                                std::make_index_sequence<1>()));
    };
    // Unlike a method with one parameter, this item is made without a parameter list, so its
    // description does not show the index it takes.
    detail::AddItem(definition,
                    new ScriptItemDefinition<T>(std::move(getter), nullptr, moxcore::Flags<unsigned int>(flags),
                                                std::string(".index"), std::make_shared<PropertyType<V>>(type),
                                                std::string(inDescription)));
}

} // namespace moxscripting::definition
