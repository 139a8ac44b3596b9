#pragma once
// A C++ facade over the scripting layer for unit tests, fuzz targets and benchmarks: it
// creates contexts and objects, reads and writes properties, calls methods and reads
// constants through the same definitions and item calls the script engine uses, without
// script text. Values go in and come out as the std::any kinds of ScriptValues.h.
//
// It differs from a script in two ways that fine-grained tests want: Set returns the
// setter's bool (a script raises an error for false), and nothing converts a result to a
// script value (an int64 result stays exact).

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptContext.h"
#include "moxscripting/ScriptDefinitionBase.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

#include "moxcore/RefCounted.h"

#include <any>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace moxscripting::testing {

using Value = std::any;

// Misuse of the facade: no class, item or constructor of that name.
class MOXSCRIPTING_API FacadeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    ~FacadeError() override;
};

namespace detail {
template <typename T>
struct IsIntrusivePtr : std::false_type {};
template <typename U>
struct IsIntrusivePtr<IntrusivePtr<U>> : std::true_type {};

template <typename V>
std::shared_ptr<std::any> MakeArgument(V&& inValue) {
    using D = std::decay_t<V>;
    if constexpr (std::is_same_v<D, std::any>) {
        return std::make_shared<std::any>(std::forward<V>(inValue));
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        return std::make_shared<std::any>();
    } else if constexpr (std::is_same_v<D, char const*> || std::is_same_v<D, char*>) {
        return std::make_shared<std::any>(moxcore::Std8ToUTF16String(inValue));
    } else if constexpr (std::is_same_v<D, wchar_t const*> || std::is_same_v<D, wchar_t*>) {
        return std::make_shared<std::any>(UTF16String(inValue));
    } else if constexpr (IsIntrusivePtr<D>::value) {
        return std::make_shared<std::any>(IntrusivePtr<ScriptObject>(inValue));
    } else {
        return std::make_shared<std::any>(std::forward<V>(inValue));
    }
}
} // namespace detail

// An argument list: each value in its own any. Text literals become UTF-16 text, nullptr
// a missing argument, a pointer to any script object an IntrusivePtr<ScriptObject>.
template <typename... V>
ScriptArguments Args(V&&... inValues) {
    ScriptArguments arguments;
    arguments.reserve(sizeof...(V));
    (arguments.push_back(detail::MakeArgument(std::forward<V>(inValues))), ...);
    return arguments;
}

class MOXSCRIPTING_API Engine {
public:
    // A new context (runs the pending registrations first).
    static IntrusivePtr<ScriptContext> NewContext();
    static IntrusivePtr<ScriptObjectDefinitionBase> Definition(std::string_view inClassName);

    // What `new` does in a script: a new object of the class and its constructor item run
    // with the arguments. FacadeError when the class has no constructor item;
    // ScriptException when the constructor refuses its arguments (gives false).
    static IntrusivePtr<ScriptObject> Construct(IntrusivePtr<ScriptContext> const& inContext,
                                                std::string_view inClassName, ScriptArguments const& inArguments = {});
    // A new object of the class as native code makes one (no constructor item).
    static IntrusivePtr<ScriptObject> CreateNative(IntrusivePtr<ScriptContext> const& inContext,
                                                   std::string_view inClassName);
    static IntrusivePtr<ScriptObject> Factory(IntrusivePtr<ScriptContext> const& inContext,
                                              std::string_view inClassName);

    // Property getter (read-only or read-write), setter (the setter's bool), method.
    static Value Get(IntrusivePtr<ScriptObject> const& inObject, std::string_view inProperty);
    static Value Set(IntrusivePtr<ScriptObject> const& inObject, std::string_view inProperty, Value inValue);
    static Value Call(IntrusivePtr<ScriptObject> const& inObject, std::string_view inMethod,
                      ScriptArguments const& inArguments = {});
    // The same on the class's factory object (static items).
    static Value GetStatic(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName,
                           std::string_view inProperty);
    static Value CallStatic(IntrusivePtr<ScriptContext> const& inContext, std::string_view inClassName,
                            std::string_view inMethod, ScriptArguments const& inArguments = {});
    // A constant's stored value.
    static Value Constant(std::string_view inClassName, std::string_view inName);
    // The collection length and index items.
    static int Length(IntrusivePtr<ScriptObject> const& inObject);
    static Value Index(IntrusivePtr<ScriptObject> const& inObject, int inIndex);

    // One item run on any target as the engine runs it: the getter, or with inSetter the
    // setter; the result (empty when the item left none).
    static Value Invoke(ScriptItemDefinitionBase const& inItem, ScriptObjectBase* inTarget,
                        ScriptArguments const& inArguments, bool inSetter = false);
};

// Results read back; each throws std::bad_any_cast for a value of another kind.
MOXSCRIPTING_API bool IsEmpty(Value const& inValue) noexcept;
// Any integer kind.
MOXSCRIPTING_API std::int64_t AsInt64(Value const& inValue);
// Any number kind.
MOXSCRIPTING_API double AsDouble(Value const& inValue);
MOXSCRIPTING_API bool AsBool(Value const& inValue);
// UTF-16 text (UTF-8 text is converted).
MOXSCRIPTING_API UTF16String AsU16(Value const& inValue);
// Text as a narrow UTF-8 string.
MOXSCRIPTING_API std::string AsString(Value const& inValue);
// A script object, or null for an empty value.
MOXSCRIPTING_API IntrusivePtr<ScriptObject> AsObject(Value const& inValue);

} // namespace moxscripting::testing
