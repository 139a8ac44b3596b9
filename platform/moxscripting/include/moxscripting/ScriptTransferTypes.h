#pragma once
// Converters between script values and native values: ParameterType<A> reads one argument
// as an A, PropertyType<R> stores one result of type R.
//
// Argument conversion is exact and bounds-checked:
// - a missing argument (past the end of the list, a null pointer or an empty any) gives
//   the converter's default; without one it raises ParameterErrorException, except for
//   an object parameter, for which it is null;
// - a number becomes an int, unsigned int or int64 parameter only when it is integral and
//   in range (never from NaN, a fraction, a negative number for unsigned, or a number
//   beyond the type); the double 2^63, which is what the largest 64-bit value reads as
//   in a script, gives that largest value back, so a 64-bit property read and written
//   back keeps its value;
// - a float parameter takes any number whose magnitude fits a float (infinities and NaN
//   included); a finite number beyond the float range is refused;
// - UTF-8 and UTF-16 text convert into each other; no other value becomes text, and text
//   never becomes a number;
// - an object parameter takes a script object of any class (the class name is kept for
//   hosts; the items test the class themselves) or null;
// - a vector<int> parameter takes an array whose every element converts to int.
// Every refusal raises ParameterErrorException naming the argument.

#include "moxcore/LanguageCheck.h"

#include "moxscripting/Export.h"
#include "moxscripting/ScriptObject.h"
#include "moxscripting/ScriptValues.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace moxscripting {

// The kind of value a converter handles.
enum class ScriptValueKind : int {
    kNone,
    kBool,
    kInt,
    kUnsigned,
    kInt64,
    kFloat,
    kDouble,
    kUTF16String,
    kUTF8String,
    kObject,
    kIntVector,
};
MOXSCRIPTING_API char const* GetScriptValueKindName(ScriptValueKind inKind) noexcept;

class MOXSCRIPTING_API ScriptTransferTypeInfo {
public:
    virtual ~ScriptTransferTypeInfo();
    ScriptValueKind GetKind() const noexcept { return mKind; }
    // The script class of an object value ("" when any class will do, or not an object).
    std::string const& GetClassName() const noexcept { return mClassName; }

protected:
    ScriptTransferTypeInfo(ScriptValueKind inKind, char const* inClassName);

private:
    ScriptValueKind mKind;
    std::string mClassName;
};

class MOXSCRIPTING_API PropertyType_Base : public ScriptTransferTypeInfo {
public:
    PropertyType_Base(ScriptValueKind inKind, char const* inClassName);
    ~PropertyType_Base() override;
};

class MOXSCRIPTING_API ParameterType_Base : public ScriptTransferTypeInfo {
public:
    ~ParameterType_Base() override;
    std::string const& GetName() const noexcept { return mName; }
    bool HasDefault() const noexcept { return mHasDefault; }

    // The argument, or null when it is missing.
    static std::any const* Find(std::size_t inIndex, ScriptArguments const* inArguments) noexcept;
    // Raises ParameterErrorException: "argument <index> (<name>): <reason>".
    [[noreturn]] void Refuse(std::size_t inIndex, char const* inReason) const;

protected:
    ParameterType_Base(ScriptValueKind inKind, char const* inClassName, char const* inName, bool inHasDefault);

private:
    std::string mName;
    bool mHasDefault;
};

template <typename A>
class ParameterType; // only the specializations below exist
template <typename R>
class PropertyType;

// ---- Parameters ---------------------------------------------------------------------------

template <>
class MOXSCRIPTING_API ParameterType<int> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    int Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

template <>
class MOXSCRIPTING_API ParameterType<unsigned int> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    ParameterType(unsigned int inDefault, char const* inName);
    unsigned int Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
    // The value a missing argument gives (when HasDefault()).
    unsigned int GetDefault() const noexcept { return mDefault; }

private:
    unsigned int mDefault = 0;
};

template <>
class MOXSCRIPTING_API ParameterType<std::int64_t> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    std::int64_t Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

template <>
class MOXSCRIPTING_API ParameterType<float> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    ParameterType(float inDefault, char const* inName);
    float Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
    // The value a missing argument gives (when HasDefault()).
    float GetDefault() const noexcept { return mDefault; }

private:
    float mDefault = 0.0f;
};

template <>
class MOXSCRIPTING_API ParameterType<double> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    double Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

template <>
class MOXSCRIPTING_API ParameterType<UTF16String> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    UTF16String Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

template <>
class MOXSCRIPTING_API ParameterType<UTF8String> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    UTF8String Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

template <>
class MOXSCRIPTING_API ParameterType<IntrusivePtr<ScriptObject>> : public ParameterType_Base {
public:
    // The script class the parameter expects; the parameter's name; the object a missing
    // argument gives (null by default).
    explicit ParameterType(char const* inClassName);
    ParameterType(char const* inClassName, char const* inName);
    ParameterType(char const* inClassName, char const* inName, IntrusivePtr<ScriptObject> const& inDefault);
    ~ParameterType() override;
    IntrusivePtr<ScriptObject> Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
    // The object a missing argument gives (when HasDefault(); may be null).
    IntrusivePtr<ScriptObject> const& GetDefault() const noexcept { return mDefault; }

private:
    IntrusivePtr<ScriptObject> mDefault;
};

template <>
class MOXSCRIPTING_API ParameterType<ScriptIntVector> : public ParameterType_Base {
public:
    explicit ParameterType(char const* inName);
    ScriptIntVector Validate(std::size_t inIndex, ScriptArguments const* inArguments) const;
};

// ---- Results ------------------------------------------------------------------------------

#define MOXSCRIPTING_PROPERTY_TYPE(TYPE_)                                     \
    template <>                                                               \
    class MOXSCRIPTING_API PropertyType<TYPE_> : public PropertyType_Base {   \
    public:                                                                   \
        PropertyType();                                                       \
        void Validate(TYPE_ const& inValue, ScriptVariant* outVariant) const; \
    }

MOXSCRIPTING_PROPERTY_TYPE(bool);
MOXSCRIPTING_PROPERTY_TYPE(int);
MOXSCRIPTING_PROPERTY_TYPE(unsigned int);
MOXSCRIPTING_PROPERTY_TYPE(std::int64_t);
MOXSCRIPTING_PROPERTY_TYPE(float);
MOXSCRIPTING_PROPERTY_TYPE(double);
MOXSCRIPTING_PROPERTY_TYPE(UTF16String);
MOXSCRIPTING_PROPERTY_TYPE(UTF8String);
#undef MOXSCRIPTING_PROPERTY_TYPE

template <>
class MOXSCRIPTING_API PropertyType<IntrusivePtr<ScriptObject>> : public PropertyType_Base {
public:
    // A result of any script class, or of the named one.
    PropertyType();
    explicit PropertyType(char const* inClassName);
    void Validate(IntrusivePtr<ScriptObject> const& inValue, ScriptVariant* outVariant) const;
};

} // namespace moxscripting
