/*
 * Converts between the loosely typed values of a script call and the C++ types of native code. On
 * the way in, a ParameterType fetches its argument with Find and converts it, or leaves through
 * Refuse, which throws an error naming the argument. On the way out, a PropertyType wraps the
 * native value in std::any and puts it into the result slot of the variant. Numbers may arrive in
 * another numeric kind as long as the value fits, and text in another encoding. Integers pass
 * through WideInteger, so that range checks on 64-bit values are exact.
 */
#include "moxscripting/ScriptTransferTypes.h"

#include "moxscripting/ScriptException.h"

#include "ScriptValueText.h"

#include "moxcore/SafeArithmetic.h"
#include "moxcore/Strings.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace moxscripting {

namespace detail {

// The index is printed as it is used for the lookup, counting from zero: index 2 with the name
// "width" gives "argument 2 (width)", and without a name just "argument 2".
std::string ArgumentText(std::size_t inIndex, std::string const& inName) {
    std::string text = "argument " + std::to_string(inIndex);
    if (!inName.empty()) text += " (" + inName + ")";
    return text;
}

// Returns string literals, so the caller has nothing to free and the text stays valid for good.
char const* DescribeValue(std::any const& inValue) noexcept {
    if (!inValue.has_value()) return "nothing";
    std::type_info const& type = inValue.type();
    if (type == typeid(bool)) return "a boolean";
    if (type == typeid(double) || type == typeid(float) || type == typeid(int) || type == typeid(unsigned int) ||
        type == typeid(long) || type == typeid(long long) || type == typeid(unsigned long) ||
        type == typeid(unsigned long long)) {
        return "a number";
    }
    if (type == typeid(UTF16String) || type == typeid(UTF8String) || type == typeid(std::string)) return "text";
    if (type == typeid(IntrusivePtr<ScriptObject>)) return "a script object";
    if (type == typeid(ScriptArray) || type == typeid(ScriptIntVector) || type == typeid(std::vector<int>))
        return "an array";
    return "another kind of value";
}

} // namespace detail

namespace {

// An integer held in any of the integer kinds, widened without loss.
struct WideInteger {
    // Tells how to read the 64 bits beside it. An int of -1 and an unsigned 64-bit value of 2^64 -
    // 1 have the same bits there; only this flag keeps them apart.
    bool negative;
    std::uint64_t magnitudeOrValue; // the value when not negative, else the signed value's bits
    // Meaningful when negative is set; a non-negative value above the signed maximum would come
    // out negative.
    std::int64_t AsSigned() const noexcept { return static_cast<std::int64_t>(magnitudeOrValue); }
};

template <typename I>
bool ReadIntegerKind(std::any const& inValue, WideInteger& outValue) {
    // any_cast matches the exact type only, so each kind needs its own instantiation. On a
    // mismatch outValue is left untouched.
    if (auto const* value = std::any_cast<I>(&inValue)) {
        if constexpr (std::is_signed_v<I>) {
            outValue.negative = *value < 0;
            // Going through std::int64_t first extends the sign, so a short of -5 keeps its value
            // when AsSigned reads the bits back.
            outValue.magnitudeOrValue = static_cast<std::uint64_t>(static_cast<std::int64_t>(*value));
        } else {
            outValue.negative = false;
            outValue.magnitudeOrValue = static_cast<std::uint64_t>(*value);
        }
        return true;
    }
    return false;
}

// Tries the kinds in turn and stops at the first match. bool is not among them, so true is not
// accepted as the number 1. Both long and long long are listed because they are distinct types
// even where they have the same size.
bool ReadInteger(std::any const& inValue, WideInteger& outValue) {
    return ReadIntegerKind<int>(inValue, outValue) || ReadIntegerKind<unsigned int>(inValue, outValue) ||
           ReadIntegerKind<long>(inValue, outValue) || ReadIntegerKind<long long>(inValue, outValue) ||
           ReadIntegerKind<unsigned long>(inValue, outValue) ||
           ReadIntegerKind<unsigned long long>(inValue, outValue) || ReadIntegerKind<short>(inValue, outValue) ||
           ReadIntegerKind<unsigned short>(inValue, outValue);
}

// Any number kind as a double (integers beyond 2^53 rounded).
bool ReadNumber(std::any const& inValue, double& outValue);

bool ReadFloating(std::any const& inValue, double& outValue) {
    if (auto const* value = std::any_cast<double>(&inValue)) {
        outValue = *value;
        return true;
    }
    if (auto const* value = std::any_cast<float>(&inValue)) {
        outValue = static_cast<double>(*value);
        return true;
    }
    return false;
}

// IntegerRefusal recognises this reason by its address, not by its text. Code that reports a value
// of another kind has to return this very constant; an equal literal might not be recognised.
constexpr char const* kExpectedNumber = "expected a number";

bool ReadNumber(std::any const& inValue, double& outValue) {
    if (ReadFloating(inValue, outValue)) return true;
    WideInteger integer{};
    if (!ReadInteger(inValue, integer)) return false;
    // The sign decides which reading is converted: taken as unsigned, the bits of -1 would become
    // about 1.8e19.
    outValue =
        integer.negative ? static_cast<double>(integer.AsSigned()) : static_cast<double>(integer.magnitudeOrValue);
    return true;
}

// The value as Int, or the reason it is none (kExpectedNumber for a value of another kind).
template <typename Int>
char const* ToInteger(std::any const& inValue, Int& outValue) {
    // Returns null on success and otherwise a reason that is a string literal. Integer kinds are
    // tried first and never pass through double, which would round large 64-bit values before the
    // range check.
    WideInteger integer{};
    if (ReadInteger(inValue, integer)) {
        if (integer.negative) {
            if constexpr (std::is_signed_v<Int>) {
                // Compared as 64-bit signed values: for a 32-bit int, -3000000000 lies below
                // -2147483648 and is refused. For std::int64_t the test cannot be true.
                if (integer.AsSigned() < static_cast<std::int64_t>(std::numeric_limits<Int>::min()))
                    return "out of range";
                outValue = static_cast<Int>(integer.AsSigned());
                return nullptr;
            } else {
                return "out of range (negative)";
            }
        }
        // Both sides are unsigned 64-bit here, so the comparison holds for signed and unsigned
        // targets alike. 4294967295 is accepted for a 32-bit unsigned int but is out of range for
        // a 32-bit int.
        if (integer.magnitudeOrValue > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            return "out of range";
        outValue = static_cast<Int>(integer.magnitudeOrValue);
        return nullptr;
    }
    double number = 0.0;
    if (ReadFloating(inValue, number)) {
        // NaN and infinity are handled before the whole-number test, because that test would call
        // NaN "not an integer" and let infinity through, as truncating it changes nothing.
        if (std::isnan(number)) return "not a number (NaN)";
        if (std::isinf(number)) return "out of range (infinite)";
        // Fractions are refused rather than rounded: 3.0 goes on, 2.5 stops here.
        if (std::trunc(number) != number) return "not an integer";
        // The largest 64-bit value reads as the double 2^63 in a script; it comes back as
        // that largest value, so that a 64-bit value read and written back keeps its value.
        if constexpr (std::is_same_v<Int, std::int64_t>) {
            // The test is for exactly 2^63. The next larger double, 2^63 + 2048, does not match
            // and goes on to the checked cast.
            if (number == 9223372036854775808.0) {
                outValue = std::numeric_limits<std::int64_t>::max();
                return nullptr;
            }
        }
        // A whole number may still be too large for Int, and a plain cast of such a double would
        // be undefined behaviour.
        if (!moxcore::safe::CheckedCast(number, outValue)) return "out of range";
        return nullptr;
    }
    // Reached by values that are neither an integer nor a floating kind, such as a bool or text.
    return kExpectedNumber;
}

} // namespace

char const* GetScriptValueKindName(ScriptValueKind inKind) noexcept {
    switch (inKind) {
    case ScriptValueKind::kNone:
        return "none";
    case ScriptValueKind::kBool:
        return "bool";
    case ScriptValueKind::kInt:
        return "int";
    case ScriptValueKind::kUnsigned:
        return "unsigned int";
    case ScriptValueKind::kInt64:
        return "int64";
    case ScriptValueKind::kFloat:
        return "float";
    case ScriptValueKind::kDouble:
        return "double";
    case ScriptValueKind::kUTF16String:
        return "UTF-16 text";
    case ScriptValueKind::kUTF8String:
        return "UTF-8 text";
    case ScriptValueKind::kObject:
        return "object";
    case ScriptValueKind::kIntVector:
        return "vector of int";
    }
    // Reached only by a value that matches none of the cases, such as an integer cast to the
    // enumeration. Without a default label, compilers can warn when a new kind is left out of the
    // switch.
    return "unknown";
}

// ---- Bases ----------------------------------------------------------------------------------

ScriptTransferTypeInfo::ScriptTransferTypeInfo(ScriptValueKind inKind, char const* inClassName)
    : mKind(inKind), mClassName(inClassName != nullptr ? inClassName : "") {}
ScriptTransferTypeInfo::~ScriptTransferTypeInfo() = default;

PropertyType_Base::PropertyType_Base(ScriptValueKind inKind, char const* inClassName)
    : ScriptTransferTypeInfo(inKind, inClassName) {}
PropertyType_Base::~PropertyType_Base() = default;

ParameterType_Base::ParameterType_Base(ScriptValueKind inKind, char const* inClassName, char const* inName,
                                       bool inHasDefault)
    : ScriptTransferTypeInfo(inKind, inClassName), mName(inName != nullptr ? inName : ""), mHasDefault(inHasDefault) {}
ParameterType_Base::~ParameterType_Base() = default;

// Folds four situations into one null result: no argument list, an index past its end, a null
// entry and an entry holding an empty std::any. An argument passed explicitly as empty is thus
// treated like one left out, and takes the default if the parameter has one. The pointer returned
// is borrowed from the argument list.
std::any const* ParameterType_Base::Find(std::size_t inIndex, ScriptArguments const* inArguments) noexcept {
    if (inArguments == nullptr || inIndex >= inArguments->size()) return nullptr;
    std::shared_ptr<std::any> const& argument = (*inArguments)[inIndex];
    if (!argument || !argument->has_value()) return nullptr;
    return argument.get();
}

// Does not return. The validators count on that: after refusing a missing argument they go on to
// dereference the pointer without another check. The message is composed before the throw, so
// inReason may point into a temporary string of the caller. A missing first argument named "x"
// reads "argument 0 (x): missing".
void ParameterType_Base::Refuse(std::size_t inIndex, char const* inReason) const {
    throw ParameterErrorException(detail::ArgumentText(inIndex, mName) + ": " + inReason);
}

namespace {
// A refusal that names what was given.
std::string Given(char const* inReason, std::any const& inValue) {
    // For a bool given as text this yields "expected text, got a boolean".
    return std::string(inReason) + ", got " + detail::DescribeValue(inValue);
}
// The reason an integer conversion gave, naming the value for a value of another kind.
std::string IntegerRefusal(char const* inReason, std::any const& inValue) {
    // Compares pointers on purpose, see kExpectedNumber. A bool gives "expected a number, got a
    // boolean", while reasons such as "out of range" already say enough and stay as they are.
    return inReason == kExpectedNumber ? Given(inReason, inValue) : std::string(inReason);
}
template <typename Int>
Int ValidateInteger(ParameterType_Base const& inParameter, std::size_t inIndex, std::any const& inValue) {
    Int value{};
    // A non-null reason means failure, and Refuse then throws, so value is returned only after a
    // successful conversion.
    if (char const* const reason = ToInteger(inValue, value)) {
        inParameter.Refuse(inIndex, IntegerRefusal(reason, inValue).c_str());
    }
    return value;
}
} // namespace

// ---- Numbers --------------------------------------------------------------------------------

ParameterType<int>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kInt, nullptr, inName, false) {}
int ParameterType<int>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    // This parameter has no default, so an absent argument is an error.
    if (argument == nullptr) Refuse(inIndex, "missing");
    return ValidateInteger<int>(*this, inIndex, *argument);
}

ParameterType<unsigned int>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kUnsigned, nullptr, inName, false) {}
ParameterType<unsigned int>::ParameterType(unsigned int inDefault, char const* inName)
    : ParameterType_Base(ScriptValueKind::kUnsigned, nullptr, inName, true), mDefault(inDefault) {}
unsigned int ParameterType<unsigned int>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) {
        // The flag is asked rather than the value, because 0 is a valid default and could not be
        // told from having none.
        if (HasDefault()) return mDefault;
        Refuse(inIndex, "missing");
    }
    return ValidateInteger<unsigned int>(*this, inIndex, *argument);
}

ParameterType<std::int64_t>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kInt64, nullptr, inName, false) {}
std::int64_t ParameterType<std::int64_t>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) Refuse(inIndex, "missing");
    // The one target type for which a double of exactly 2^63 is accepted; ToInteger turns it into
    // the largest 64-bit value.
    return ValidateInteger<std::int64_t>(*this, inIndex, *argument);
}

ParameterType<float>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kFloat, nullptr, inName, false) {}
ParameterType<float>::ParameterType(float inDefault, char const* inName)
    : ParameterType_Base(ScriptValueKind::kFloat, nullptr, inName, true), mDefault(inDefault) {}
// Accepts any number kind that ReadNumber knows. An absent argument takes the default if there is
// one, while a present argument of the wrong kind is refused even then.
float ParameterType<float>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) {
        if (HasDefault()) return mDefault;
        Refuse(inIndex, "missing");
    }
    // A stored float is returned untouched, with no detour through double and no range check.
    if (auto const* value = std::any_cast<float>(argument)) return *value;
    double number = 0.0;
    if (!ReadNumber(*argument, number)) Refuse(inIndex, Given("expected a number", *argument).c_str());
    // A finite double beyond the float range has no float value (converting it would be
    // undefined); infinities and NaN carry over.
    if (std::isfinite(number) && std::fabs(number) > static_cast<double>(FLT_MAX)) {
        Refuse(inIndex, "out of range for a float");
    }
    // May round to the nearest float without an error: 16777217 becomes 16777216.
    return static_cast<float>(number);
}

ParameterType<double>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kDouble, nullptr, inName, false) {}
double ParameterType<double>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) Refuse(inIndex, "missing");
    double number = 0.0;
    // No range check follows, since the number kinds read here all fit a double. Large integers
    // may lose precision: 9007199254740993 arrives as 9007199254740992.
    if (!ReadNumber(*argument, number)) Refuse(inIndex, Given("expected a number", *argument).c_str());
    return number;
}

// ---- Text -----------------------------------------------------------------------------------

ParameterType<UTF16String>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kUTF16String, nullptr, inName, false) {}
// Text already in UTF-16 is copied; UTF-8 text and std::string are converted. Numbers are not
// turned into text but refused.
UTF16String ParameterType<UTF16String>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) Refuse(inIndex, "missing");
    if (auto const* text = std::any_cast<UTF16String>(argument)) return *text;
    if (auto const* text = std::any_cast<UTF8String>(argument)) return moxcore::UTF8to16(*text);
    if (auto const* text = std::any_cast<std::string>(argument)) return moxcore::Std8ToUTF16String(*text);
    // No return statement follows because Refuse leaves by throwing.
    Refuse(inIndex, Given("expected text", *argument).c_str());
}

ParameterType<UTF8String>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kUTF8String, nullptr, inName, false) {}
// Mirrors the UTF-16 parameter with the encodings swapped, testing the native UTF-8 first so that
// the common case needs no conversion.
UTF8String ParameterType<UTF8String>::Validate(std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) Refuse(inIndex, "missing");
    if (auto const* text = std::any_cast<UTF8String>(argument)) return *text;
    if (auto const* text = std::any_cast<UTF16String>(argument)) return moxcore::UTF16to8(*text);
    if (auto const* text = std::any_cast<std::string>(argument)) return moxcore::Std8ToUTF8String(*text);
    Refuse(inIndex, Given("expected text", *argument).c_str());
}

// ---- Objects and arrays -----------------------------------------------------------------------

ParameterType<IntrusivePtr<ScriptObject>>::ParameterType(char const* inClassName)
    : ParameterType_Base(ScriptValueKind::kObject, inClassName, nullptr, false) {}
ParameterType<IntrusivePtr<ScriptObject>>::ParameterType(char const* inClassName, char const* inName)
    : ParameterType_Base(ScriptValueKind::kObject, inClassName, inName, false) {}
ParameterType<IntrusivePtr<ScriptObject>>::ParameterType(char const* inClassName, char const* inName,
                                                         IntrusivePtr<ScriptObject> const& inDefault)
    : ParameterType_Base(ScriptValueKind::kObject, inClassName, inName, true), mDefault(inDefault) {}
ParameterType<IntrusivePtr<ScriptObject>>::~ParameterType() = default;
IntrusivePtr<ScriptObject> ParameterType<IntrusivePtr<ScriptObject>>::Validate(
    std::size_t inIndex, ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    // An absent object is not refused, even for a parameter built without a default; mDefault is
    // returned as it stands. An argument that holds a null object pointer is not absent: its
    // std::any has a value, so the null itself is returned and not the default.
    if (argument == nullptr) return mDefault;
    if (auto const* object = std::any_cast<IntrusivePtr<ScriptObject>>(argument)) return *object;
    Refuse(inIndex, Given(detail::kExpectedScriptObject, *argument).c_str());
}

ParameterType<ScriptIntVector>::ParameterType(char const* inName)
    : ParameterType_Base(ScriptValueKind::kIntVector, nullptr, inName, false) {}
// Accepts three forms: the native vector, a std::vector of int, and a script array whose elements
// are converted one at a time. The first unsuitable element refuses the whole argument, so a
// partial result is never returned.
ScriptIntVector ParameterType<ScriptIntVector>::Validate(std::size_t inIndex,
                                                         ScriptArguments const* inArguments) const {
    std::any const* const argument = Find(inIndex, inArguments);
    if (argument == nullptr) Refuse(inIndex, "missing");
    if (auto const* values = std::any_cast<ScriptIntVector>(argument)) return *values;
    if (auto const* values = std::any_cast<std::vector<int>>(argument)) {
        return ScriptIntVector(values->begin(), values->end());
    }
    auto const* const array = std::any_cast<ScriptArray>(argument);
    // The pointer form of any_cast gives null for any other type, so array can be used freely
    // after this line.
    if (array == nullptr) Refuse(inIndex, Given("expected an array of integers", *argument).c_str());
    ScriptIntVector result;
    result.reserve(array->size());
    for (std::size_t element = 0; element < array->size(); ++element) {
        std::shared_ptr<std::any> const& value = (*array)[element];
        int number = 0;
        // Starts as a failure so that a null or empty element is refused without being converted.
        // For an element with a value, ToInteger replaces it, with null on success.
        char const* reason = "missing";
        if (value && value->has_value()) reason = ToInteger(*value, number);
        if (reason != nullptr) {
            // The check on value keeps a null element from being dereferenced for the message. For
            // an unnamed parameter at index 0, the array 1, 2.5 gives "argument 0: element 1: not
            // an integer".
            std::string const text = "element " + std::to_string(element) + ": " +
                                     (value ? IntegerRefusal(reason, *value) : std::string(reason));
            Refuse(inIndex, text.c_str());
        }
        result.push_back(number);
    }
    return result;
}

// ---- Results --------------------------------------------------------------------------------

#define MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(TYPE_, KIND_)                                     \
    PropertyType<TYPE_>::PropertyType() : PropertyType_Base(ScriptValueKind::KIND_, nullptr) {} \
    void PropertyType<TYPE_>::Validate(TYPE_ const& inValue, ScriptVariant* outVariant) const { \
        if (outVariant != nullptr) StoreScriptResult(*outVariant, std::any(inValue));           \
    }

// Each use defines the constructor and Validate for one type. The std::any holds exactly that
// type, which matters because readers match it without conversion: a float result has to be read
// as a float. A null outVariant means that the caller does not want the result, and nothing is
// stored.
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(bool, kBool)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(int, kInt)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(unsigned int, kUnsigned)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(std::int64_t, kInt64)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(float, kFloat)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(double, kDouble)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(UTF16String, kUTF16String)
MOXSCRIPTING_PROPERTY_TYPE_DEFINITION(UTF8String, kUTF8String)
#undef MOXSCRIPTING_PROPERTY_TYPE_DEFINITION

PropertyType<IntrusivePtr<ScriptObject>>::PropertyType() : PropertyType_Base(ScriptValueKind::kObject, nullptr) {}
// The class name is handed to the base along with the kind; the constructor without one passes
// null, which the base stores as empty text.
PropertyType<IntrusivePtr<ScriptObject>>::PropertyType(char const* inClassName)
    : PropertyType_Base(ScriptValueKind::kObject, inClassName) {}
void PropertyType<IntrusivePtr<ScriptObject>>::Validate(IntrusivePtr<ScriptObject> const& inValue,
                                                        ScriptVariant* outVariant) const {
    // Stored as an IntrusivePtr to ScriptObject, the exact type that object parameters look for,
    // so the result of one call can be passed as an argument to the next. The copy in the slot
    // holds its own reference. A null object is stored too, and differs from no result: the slot
    // then has a value, which is a null pointer.
    if (outVariant != nullptr) StoreScriptResult(*outVariant, std::any(inValue));
}

} // namespace moxscripting
