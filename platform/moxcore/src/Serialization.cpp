/*
 * Reads JSON text into a tree of std::any values held by shared pointers, writes such trees back
 * as text, and offers helpers for object members and base64. Both JSONParse overloads end in
 * ParseUTF8, which lets nlohmann's event parser drive AnyTreeBuilder. Writing goes the other way:
 * ToNlohmann copies the tree recursively into an nlohmann value, which is then dumped. Parsing
 * reports failure with a null pointer, whereas writing throws on unsupported types or excessive
 * depth. Both directions share the limit kMaxJSONDepth.
 */
#include "moxcore/Serialization.h"

#include <nlohmann/json.hpp>
#include <utf8.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace moxcore::serialization {

char const* const kSerializerWrappedObject = "SerializerWrappedObject";

namespace {

// Copies the bytes as they are, with no UTF-8 check; ToStdString does the same in the other
// direction.
UTF8String ToUTF8String(std::string const& inText) {
    return UTF8String(reinterpret_cast<unsigned char const*>(inText.data()), inText.size());
}

std::string ToStdString(UTF8String const& inText) {
    return std::string(reinterpret_cast<char const*>(inText.data()), inText.size());
}

// Builds the std::any tree straight from the parser's events. Containers under
// construction sit on an explicit stack, so neither parsing nor building recurses, and
// a container that would open deeper than kMaxJSONDepth stops the parse.
class AnyTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Moves the root out, so it yields the tree once, and is meaningful only after a parse that
    // succeeded.
    JSONValuePtr TakeResult() { return std::move(mRoot); }

    // A JSON null becomes a pointer to an empty std::any, which keeps it distinct from the null
    // pointer that means a failed parse.
    bool null() override { return Attach(std::make_shared<std::any>()); }
    bool boolean(bool inValue) override { return Attach(std::make_shared<std::any>(inValue)); }
    bool number_integer(number_integer_t inValue) override {
        // The parser hands "-0" over as a signed zero; every non-negative integer is
        // held unsigned.
        if (inValue >= 0) return number_unsigned(static_cast<number_unsigned_t>(inValue));
        return Attach(std::make_shared<std::any>(static_cast<std::int64_t>(inValue)));
    }
    bool number_unsigned(number_unsigned_t inValue) override {
        return Attach(std::make_shared<std::any>(static_cast<std::uint64_t>(inValue)));
    }
    bool number_float(number_float_t inValue, string_t const&) override {
        return Attach(std::make_shared<std::any>(static_cast<double>(inValue)));
    }
    bool string(string_t& inValue) override { return Attach(std::make_shared<std::any>(ToUTF8String(inValue))); }
    bool binary(binary_t&) override { return false; } // JSON text has no binary values

    bool start_object(std::size_t) override {
        // The stack size is the number of containers already open, so kMaxJSONDepth nested
        // containers are accepted and one more returns false, which ends the parse.
        if (mStack.size() >= static_cast<std::size_t>(kMaxJSONDepth)) return false;
        auto value = std::make_shared<std::any>(JSONObject());
        // The raw pointer is taken before value is moved away. It stays valid because moving a
        // shared_ptr does not move the std::any it owns.
        JSONObject* object = std::any_cast<JSONObject>(value.get());
        if (!Attach(std::move(value))) return false;
        mStack.push_back(Frame{nullptr, object, UTF8String()});
        return true;
    }
    bool key(string_t& inKey) override {
        // The parser reports a key only inside an open object, so the stack is not empty here. The
        // key waits in the frame until Attach receives its value.
        mStack.back().key = ToUTF8String(inKey);
        return true;
    }
    bool end_object() override {
        mStack.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (mStack.size() >= static_cast<std::size_t>(kMaxJSONDepth)) return false;
        auto value = std::make_shared<std::any>(JSONArray());
        JSONArray* array = std::any_cast<JSONArray>(value.get());
        if (!Attach(std::move(value))) return false;
        mStack.push_back(Frame{array, nullptr, UTF8String()});
        return true;
    }
    bool end_array() override {
        mStack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, std::string const&, nlohmann::detail::exception const&) override { return false; }

private:
    // A container being filled. The container lives inside a std::any owned by a
    // shared_ptr, so its address stays put while its parent grows.
    struct Frame {
        JSONArray* array;
        JSONObject* object;
        UTF8String key; // the member that the next value of an object belongs to
    };

    // Puts a finished scalar or a newly opened container where it belongs: root, array end or
    // object member. For {"a":[1]} the object becomes the root, the array is stored under "a"
    // while still empty, and 1 is then appended through the array's frame.
    bool Attach(JSONValuePtr inValue) {
        if (mStack.empty()) {
            mRoot = std::move(inValue);
        } else if (Frame& top = mStack.back(); top.array != nullptr) {
            top.array->push_back(std::move(inValue));
        } else {
            // A key that comes twice keeps the value that comes last.
            top.object->insert_or_assign(std::move(top.key), std::move(inValue));
            // A moved-from string has an unspecified value, so the key is reset before the next
            // member arrives.
            top.key.clear();
        }
        return true;
    }

    JSONValuePtr mRoot;
    std::vector<Frame> mStack;
};

JSONValuePtr ParseUTF8(unsigned char const* inBegin, unsigned char const* inEnd) {
    char const* begin = reinterpret_cast<char const*>(inBegin);
    char const* end = reinterpret_cast<char const*>(inEnd);
    // The parser refuses malformed UTF-8; such bytes become U+FFFD first, so a string
    // with a broken sequence still reads (as it would through the UTF-16 form).
    std::string repaired;
    // When repair is needed, begin and end are redirected into repaired, which therefore has to
    // live until the parse is over.
    if (!utf8::is_valid(begin, end)) {
        repaired.reserve(static_cast<std::size_t>(end - begin) + 8);
        utf8::replace_invalid(begin, end, std::back_inserter(repaired));
        begin = repaired.data();
        end = begin + repaired.size();
    }
    AnyTreeBuilder builder;
    // The flag true demands that the whole input be one JSON value, so trailing text fails the
    // parse; false means that comments are not accepted.
    if (!nlohmann::json::sax_parse(begin, end, &builder, nlohmann::json::input_format_t::json, true, false)) {
        return JSONValuePtr();
    }
    return builder.TakeResult();
}

// Declared ahead because the two overloads call each other: this one walks containers, and the
// pointer overload handles their children.
nlohmann::json ToNlohmann(std::any const& inValue, int inDepth);

nlohmann::json ToNlohmann(JSONValuePtr const& inValue, int inDepth) {
    // A member or element without a value is written as null.
    if (!inValue) return nlohmann::json();
    return ToNlohmann(*inValue, inDepth);
}

nlohmann::json ToNlohmann(std::any const& inValue, int inDepth) {
    if (!inValue.has_value()) return nlohmann::json();
    std::type_info const& type = inValue.type();
    // Types are matched exactly, with no numeric conversion: a plain int or a std::string falls
    // through to the throw at the end. Integers have to be stored as std::uint64_t or
    // std::int64_t.
    if (type == typeid(bool)) return nlohmann::json(std::any_cast<bool>(inValue));
    if (type == typeid(std::uint64_t)) return nlohmann::json(std::any_cast<std::uint64_t>(inValue));
    if (type == typeid(std::int64_t)) return nlohmann::json(std::any_cast<std::int64_t>(inValue));
    if (type == typeid(double)) return nlohmann::json(std::any_cast<double>(inValue)); // NaN and infinities write null
    if (type == typeid(UTF8String)) return nlohmann::json(ToStdString(*std::any_cast<UTF8String>(&inValue)));
    if (type == typeid(JSONArray)) {
        // The same bound as the parser's; it also stops a value that contains itself.
        if (inDepth >= kMaxJSONDepth) throw std::runtime_error("JSON too deep");
        nlohmann::json out = nlohmann::json::array();
        for (JSONValuePtr const& element : *std::any_cast<JSONArray>(&inValue)) {
            out.push_back(ToNlohmann(element, inDepth + 1));
        }
        return out;
    }
    if (type == typeid(JSONObject)) {
        if (inDepth >= kMaxJSONDepth) throw std::runtime_error("JSON too deep");
        nlohmann::json out = nlohmann::json::object();
        for (auto const& [key, member] : *std::any_cast<JSONObject>(&inValue)) {
            // nlohmann::json keeps object members sorted by key, so the written order does not
            // depend on the order in which they were added.
            out[ToStdString(key)] = ToNlohmann(member, inDepth + 1);
        }
        return out;
    }
    throw std::bad_any_cast();
}

bool EqualsIgnoringASCIICase(UTF8String const& inText, char const* inKey, std::size_t inKeyLength) {
    if (inText.size() != inKeyLength) return false;
    for (std::size_t i = 0; i < inKeyLength; ++i) {
        unsigned char a = inText[i];
        unsigned char b = static_cast<unsigned char>(inKey[i]);
        // Only A to Z are folded; bytes of non-ASCII characters have to match exactly.
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

UTF8String KeyText(char const* inKey) {
    return UTF8String(reinterpret_cast<unsigned char const*>(inKey), std::strlen(inKey));
}

// The index of a character here is its six-bit value. Base64Value computes the inverse from
// character ranges, so the two have to agree.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six-bit value of a base64 character, or -1.
int Base64Value(unsigned char inChar) {
    if (inChar >= 'A' && inChar <= 'Z') return inChar - 'A';
    if (inChar >= 'a' && inChar <= 'z') return inChar - 'a' + 26;
    if (inChar >= '0' && inChar <= '9') return inChar - '0' + 52;
    if (inChar == '+') return 62;
    if (inChar == '/') return 63;
    return -1;
}

} // namespace

JSONValuePtr JSONParse(unsigned char const* inText, std::size_t inLength) {
    if (inText == nullptr) return JSONValuePtr();
    // The text ends at a terminating zero inside the count.
    void const* zero = std::memchr(inText, 0, inLength);
    std::size_t const length =
        zero != nullptr ? static_cast<std::size_t>(static_cast<unsigned char const*>(zero) - inText) : inLength;
    return ParseUTF8(inText, inText + length);
}

JSONValuePtr JSONParse(UTF16String const& inText) {
    // The whole string is the text; unpaired surrogates become U+FFFD.
    UTF8String const text = UTF16to8(inText);
    return ParseUTF8(text.data(), text.data() + text.size());
}

UTF8String GetJSONUTF8String(std::any const& inValue, bool inPretty) {
    nlohmann::json const value = ToNlohmann(inValue, 0);
    // Strings that hold malformed UTF-8 are written with U+FFFD in place of the bad bytes.
    return ToUTF8String(value.dump(inPretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

UTF16String GetJSONString(std::any const& inValue, bool inPretty) {
    return UTF8to16(GetJSONUTF8String(inValue, inPretty));
}

void AddToObject(JSONObject& ioObject, char const* inKey, std::any inValue, bool inReplace) {
    if (inKey == nullptr) return; // no key, no member
    auto value = std::make_shared<std::any>(std::move(inValue));
    if (inReplace) {
        ioObject.insert_or_assign(KeyText(inKey), std::move(value));
    } else {
        // Without inReplace an existing member wins: emplace leaves it untouched and the new value
        // is dropped.
        ioObject.emplace(KeyText(inKey), std::move(value));
    }
}

bool ObjectHasProperty(JSONObject const& inObject, char const* inKey, bool inCaseInsensitive) {
    if (inKey == nullptr) return false;
    if (!inCaseInsensitive) return inObject.find(KeyText(inKey)) != inObject.end();
    std::size_t const keyLength = std::strlen(inKey);
    // The ignoring-case search has to visit the members one by one, since the container can only
    // look up exact keys.
    for (auto const& member : inObject) {
        if (EqualsIgnoringASCIICase(member.first, inKey, keyLength)) return true;
    }
    return false;
}

bool ObjectHasProperty(std::any const& inValue, char const* inKey, bool inCaseInsensitive) {
    // AsObject throws std::bad_any_cast if the value is not an object, even when inKey is null.
    return ObjectHasProperty(AsObject(inValue), inKey, inCaseInsensitive);
}

// A null result can mean a null or absent key, or a member stored without a value;
// ObjectHasProperty tells the last two apart.
JSONValuePtr GetVariantInObject(JSONObject const& inObject, char const* inKey) {
    if (inKey == nullptr) return JSONValuePtr();
    auto it = inObject.find(KeyText(inKey));
    return it != inObject.end() ? it->second : JSONValuePtr();
}

// The reference points into inValue and is valid only while that std::any lives and keeps its
// object.
JSONObject const& AsObject(std::any const& inValue) { return std::any_cast<JSONObject const&>(inValue); }

std::uint64_t AnyToUInt64(std::any const& inValue) {
    if (auto const* u = std::any_cast<std::uint64_t>(&inValue)) return *u;
    // A negative number wraps modulo 2^64, so -1 becomes 18446744073709551615. Doubles are not
    // converted; they reach the throw.
    if (auto const* s = std::any_cast<std::int64_t>(&inValue)) return static_cast<std::uint64_t>(*s);
    throw std::bad_any_cast();
}

// Both types count because the parser stores non-negative integers unsigned and negative ones
// signed. A number written as 1.0 is held as a double and does not qualify.
bool IsJSONInteger(std::any const& inValue) noexcept {
    return inValue.type() == typeid(std::uint64_t) || inValue.type() == typeid(std::int64_t);
}

// Removes one level of wrapping only. Anything that is not an object with the wrapper key,
// including a null pointer, is returned unchanged.
JSONValuePtr UnwrapSerializedValue(JSONValuePtr const& inValue) {
    if (inValue) {
        if (auto const* object = std::any_cast<JSONObject>(inValue.get())) {
            auto it = object->find(KeyText(kSerializerWrappedObject));
            if (it != object->end()) return it->second;
        }
    }
    return inValue;
}

UTF8String EncodeBinaryDataToUTF8String(void const* inData, std::size_t inSize) {
    UTF8String out;
    if (inData == nullptr || inSize == 0) return out;
    auto const* bytes = static_cast<unsigned char const*>(inData);
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((inSize + 2) / 3 * 4);
    std::size_t i = 0;
    for (; inSize - i >= 3; i += 3) {
        std::uint32_t const group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[(group >> 18) & 0x3F]));
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[(group >> 12) & 0x3F]));
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[(group >> 6) & 0x3F]));
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[group & 0x3F]));
    }
    std::size_t const rest = inSize - i;
    if (rest != 0) {
        // The missing bytes count as zero. The single byte 0x4D yields the values 19 and 16, hence
        // "TQ==".
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[(group >> 18) & 0x3F]));
        out.push_back(static_cast<unsigned char>(kBase64Alphabet[(group >> 12) & 0x3F]));
        out.push_back(rest == 2 ? static_cast<unsigned char>(kBase64Alphabet[(group >> 6) & 0x3F]) : '=');
        out.push_back('=');
    }
    return out;
}

bool DecodeBinaryDataFromUTF8String(UTF8String const& inText, std::vector<std::uint8_t>& outBytes) {
    // Only the encoder's own form is accepted: groups of four characters of the standard
    // alphabet, '=' padding in the last group only, and zero bits under the padding.
    outBytes.clear();
    std::size_t const size = inText.size();
    outBytes.reserve(size / 4 * 3);
    for (std::size_t i = 0; i < size; i += 4) {
        // A length that is not a multiple of four fails here, at the incomplete last group.
        if (size - i < 4) return false;
        bool const last = size - i == 4;
        int const v0 = Base64Value(inText[i]);
        int const v1 = Base64Value(inText[i + 1]);
        if (v0 < 0 || v1 < 0) return false;
        std::uint32_t const high = static_cast<std::uint32_t>(v0 << 18 | v1 << 12);
        if (last && inText[i + 2] == '=' && inText[i + 3] == '=') {
            // One byte uses only the top two bits of v1. "TQ==" passes because Q is 16; "TR=="
            // fails because R is 17, so each byte sequence has just one accepted text.
            if ((v1 & 0x0F) != 0) return false;
            outBytes.push_back(static_cast<std::uint8_t>(high >> 16));
            return true;
        }
        int const v2 = Base64Value(inText[i + 2]);
        // An '=' in any place not handled above has no value, so it is refused here or at v3.
        if (v2 < 0) return false;
        if (last && inText[i + 3] == '=') {
            // Two bytes use the top four bits of v2: "TWE=" passes with E as 4, "TWF=" fails with
            // F as 5.
            if ((v2 & 0x03) != 0) return false;
            std::uint32_t const group = high | static_cast<std::uint32_t>(v2 << 6);
            outBytes.push_back(static_cast<std::uint8_t>(group >> 16));
            outBytes.push_back(static_cast<std::uint8_t>(group >> 8));
            return true;
        }
        int const v3 = Base64Value(inText[i + 3]);
        if (v3 < 0) return false;
        std::uint32_t const group = high | static_cast<std::uint32_t>(v2 << 6 | v3);
        outBytes.push_back(static_cast<std::uint8_t>(group >> 16));
        outBytes.push_back(static_cast<std::uint8_t>(group >> 8));
        outBytes.push_back(static_cast<std::uint8_t>(group));
    }
    return true;
}

} // namespace moxcore::serialization
