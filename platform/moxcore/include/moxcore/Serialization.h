#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Export.h"
#include "moxcore/Strings.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace moxcore::serialization {

// JSON values are held in std::any:
//   null      -> an empty std::any
//   true/false -> bool
//   integers  -> std::uint64_t when the text is a non-negative integer, else std::int64_t
//   other numbers -> double
//   strings   -> UTF8String
//   arrays    -> JSONArray
//   objects   -> JSONObject (members ordered by key)
using JSONValuePtr = std::shared_ptr<std::any>;
using JSONObject =
    std::map<UTF8String, JSONValuePtr, std::less<UTF8String>, STLAllocator<std::pair<UTF8String const, JSONValuePtr>>>;
using JSONArray = std::vector<JSONValuePtr>;

// The member that wraps a serialized value in older files.
MOXCORE_API extern char const* const kSerializerWrappedObject;

// Deepest nesting the parser accepts; deeper text is not JSON to it.
constexpr int kMaxJSONDepth = 512;

// Parses JSON text. Returns null for text that is not JSON (malformed, trailing garbage,
// nesting deeper than kMaxJSONDepth, invalid UTF-8 inside strings is replaced by U+FFFD).
// The UTF-8 form takes a byte count; a terminating zero inside that count ends the text.
// A key that comes twice in an object keeps its last value.
MOXCORE_API JSONValuePtr JSONParse(unsigned char const* inText, std::size_t inLength);
MOXCORE_API JSONValuePtr JSONParse(UTF16String const& inText);

// Writes a value as JSON text; inPretty asks for indentation. A value that holds a type
// JSON cannot show throws std::bad_any_cast; one nested deeper than kMaxJSONDepth (or one
// that contains itself) throws std::runtime_error. A member pointer without a value is
// written as null, NaN and infinities as null, malformed UTF-8 with U+FFFD.
MOXCORE_API UTF8String GetJSONUTF8String(std::any const& inValue, bool inPretty);
MOXCORE_API UTF16String GetJSONString(std::any const& inValue, bool inPretty);

// Object members. inReplace false keeps an existing member unchanged.
MOXCORE_API void AddToObject(JSONObject& ioObject, char const* inKey, std::any inValue, bool inReplace);
MOXCORE_API bool ObjectHasProperty(JSONObject const& inObject, char const* inKey, bool inCaseInsensitive = false);
// Throws std::bad_any_cast when inValue holds no object.
MOXCORE_API bool ObjectHasProperty(std::any const& inValue, char const* inKey, bool inCaseInsensitive = false);
// The member's value, or null when missing.
MOXCORE_API JSONValuePtr GetVariantInObject(JSONObject const& inObject, char const* inKey);

// The object held by a value; throws std::bad_any_cast for anything else.
MOXCORE_API JSONObject const& AsObject(std::any const& inValue);

// Integers of either representation, as their low bits; any other type throws
// std::bad_any_cast.
MOXCORE_API std::uint64_t AnyToUInt64(std::any const& inValue);
MOXCORE_API bool IsJSONInteger(std::any const& inValue) noexcept;

// Converter between a value type and its JSON value; specialised per type.
template <typename T, typename Enable = void>
struct JSONConvert;

template <>
struct JSONConvert<std::int64_t> {
    static std::any ToJSON(std::int64_t inValue) { return inValue; }
    static std::int64_t FromJSON(std::any const& inValue) { return static_cast<std::int64_t>(AnyToUInt64(inValue)); }
};
template <>
struct JSONConvert<std::uint64_t> {
    static std::any ToJSON(std::uint64_t inValue) { return inValue; }
    static std::uint64_t FromJSON(std::any const& inValue) { return AnyToUInt64(inValue); }
};
template <>
struct JSONConvert<std::int32_t> {
    static std::any ToJSON(std::int32_t inValue) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(inValue));
    }
    static std::int32_t FromJSON(std::any const& inValue) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(AnyToUInt64(inValue)));
    }
};
template <>
struct JSONConvert<std::uint32_t> {
    static std::any ToJSON(std::uint32_t inValue) { return static_cast<std::uint64_t>(inValue); }
    static std::uint32_t FromJSON(std::any const& inValue) { return static_cast<std::uint32_t>(AnyToUInt64(inValue)); }
};
template <>
struct JSONConvert<bool> {
    static std::any ToJSON(bool inValue) { return inValue; }
    static bool FromJSON(std::any const& inValue) { return std::any_cast<bool>(inValue); }
};
template <>
struct JSONConvert<UTF8String> {
    static std::any ToJSON(UTF8String const& inValue) { return inValue; }
    static UTF8String FromJSON(std::any const& inValue) { return std::any_cast<UTF8String const&>(inValue); }
};

// Reads a member: a missing member is reported ("v.get()", "Unable to find key: " and
// the key) and reads as a default T; a present member goes through JSONConvert<T>.
template <typename T>
T ExtractPropertyFromObject(JSONObject const& inObject, char const* inKey) {
    JSONValuePtr v = GetVariantInObject(inObject, inKey);
    if (!v.get()) {
        MOX_REPORT("moxcore/serialization/JSONConvert", "moxcore::serialization::ExtractPropertyFromObject", "v.get()",
                   "Unable to find key: " << inKey);
        return T{};
    }
    return JSONConvert<T>::FromJSON(*v);
}
template <typename T>
T ExtractPropertyFromObject(std::any const& inValue, char const* inKey) {
    return ExtractPropertyFromObject<T>(AsObject(inValue), inKey);
}

// Adds a member through JSONConvert<T>.
template <typename T>
void AddPropertyToObject(JSONObject& ioObject, char const* inKey, T const& inValue) {
    AddToObject(ioObject, inKey, JSONConvert<T>::ToJSON(inValue), false);
}

// The value to read: the member "SerializerWrappedObject" when the value is an object
// that has one, else the value itself.
MOXCORE_API JSONValuePtr UnwrapSerializedValue(JSONValuePtr const& inValue);

// The type name that Serializer<T> reports; a type may specialise it.
template <typename T>
struct SerializedTypeName {
    static std::string Get() { return GetTypeName<T>(); }
};

// Text forms of a value type through its JSONConvert.
template <typename T>
struct Serializer {
    static UTF16String ToString(T const& inValue) { return GetJSONString(JSONConvert<T>::ToJSON(inValue), false); }
    static UTF8String ToUTF8String(T const& inValue) {
        return GetJSONUTF8String(JSONConvert<T>::ToJSON(inValue), false);
    }
    static T FromString(UTF16String const& inText) { return FromValue(JSONParse(inText)); }
    static T FromUTF8String(UTF8String const& inText) {
        // The terminating zero is handed over with the text.
        return FromValue(JSONParse(inText.c_str(), inText.size() + 1));
    }

private:
    static T FromValue(JSONValuePtr const& inParsed) {
        JSONValuePtr v = UnwrapSerializedValue(inParsed);
        if (!v) {
            MOX_REPORT(
                "moxcore/serialization/Serializer",
                ("moxcore::serialization::Serializer<" + SerializedTypeName<T>::Get() + ">::FromUTF8String").c_str(),
                "v", SerializedTypeName<T>::Get());
            throw std::runtime_error("JSON not well-formed");
        }
        return JSONConvert<T>::FromJSON(*v);
    }
};

// Base64 text of bytes, and back. Decoding returns false for text that is not base64
// (outBytes then holds what decoded before the fault).
MOXCORE_API UTF8String EncodeBinaryDataToUTF8String(void const* inData, std::size_t inSize);
MOXCORE_API bool DecodeBinaryDataFromUTF8String(UTF8String const& inText, std::vector<std::uint8_t>& outBytes);

} // namespace moxcore::serialization
