/*
 * Exercises a JSON layer built on std::any: text is parsed into shared pointers to values, values
 * are written back as text, and typed converters, a wrapper object and Base64 are tested beside
 * it. A null pointer means the text was not JSON, while an empty std::any behind a real pointer is
 * a JSON null. Integers that fit 64 bits are held as std::uint64_t, or as std::int64_t when below
 * zero; other numbers are double. Where a failure is reported as well as returned or thrown, an
 * AssertCapture is created before the call and asked afterwards.
 */
#include "moxcore/Serialization.h"

#include "AssertCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ser = moxcore::serialization;
using moxcore::UTF16String;
using moxcore::UTF8String;
using ser::JSONArray;
using ser::JSONObject;
using ser::JSONValuePtr;

namespace {

// The length comes from the string, so embedded zeros and malformed bytes reach the tested code
// unchanged.
UTF8String U8(std::string const& inText) {
    return UTF8String(reinterpret_cast<unsigned char const*>(inText.data()), inText.size());
}

std::string Std(UTF8String const& inText) { return std::string(inText.begin(), inText.end()); }

// The size passed leaves out the terminating zero, so the parser has to stop at the byte count by
// itself.
JSONValuePtr Parse(std::string const& inText) {
    return ser::JSONParse(reinterpret_cast<unsigned char const*>(inText.data()), inText.size());
}

// A container or number passed here is wrapped in a std::any with its own C++ type, and that type
// decides how the writer treats it.
std::string Write(std::any const& inValue, bool inPretty = false) {
    return Std(ser::GetJSONUTF8String(inValue, inPretty));
}

// The argument keeps its exact type inside the any, which is why callers spell out
// std::uint64_t{1}: a bare 1 would be an int, and the writer throws on that.
JSONValuePtr Value(std::any inValue) { return std::make_shared<std::any>(std::move(inValue)); }

} // namespace

TEST(CoreSerializationTest, ParsesScalarsIntoTheirRepresentations) {
    constexpr auto kU64Max = std::numeric_limits<std::uint64_t>::max();
    constexpr auto kI64Min = std::numeric_limits<std::int64_t>::min();
    struct UnsignedCase {
        char const* text;
        std::uint64_t value;
    };
    // The text "-0" has a minus sign but gives the unsigned type: the signed one is for values
    // below zero.
    UnsignedCase const unsignedCases[] = {{"0", 0}, {"42", 42}, {"-0", 0}, {"18446744073709551615", kU64Max}};
    for (UnsignedCase const& c : unsignedCases) {
        JSONValuePtr v = Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        // The type is asserted before the cast because std::any_cast does not convert between
        // number types; it throws on a mismatch.
        ASSERT_EQ(v->type(), typeid(std::uint64_t)) << c.text;
        EXPECT_EQ(std::any_cast<std::uint64_t>(*v), c.value) << c.text;
        EXPECT_TRUE(ser::IsJSONInteger(*v));
    }
    struct SignedCase {
        char const* text;
        std::int64_t value;
    };
    // The second value is the smallest that std::int64_t holds; one less appears among the doubles
    // below.
    SignedCase const signedCases[] = {{"-1", -1}, {"-9223372036854775808", kI64Min}};
    for (SignedCase const& c : signedCases) {
        JSONValuePtr v = Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        ASSERT_EQ(v->type(), typeid(std::int64_t)) << c.text;
        EXPECT_EQ(std::any_cast<std::int64_t>(*v), c.value) << c.text;
    }
    struct DoubleCase {
        char const* text;
        double value;
    };
    // Integers beyond 64 bits, fractions and exponents are doubles.
    DoubleCase const doubleCases[] = {{"1.5", 1.5},
                                      {"1.0", 1.0},
                                      {"1e2", 100.0},
                                      {"-2.5E-1", -0.25},
                                      {"18446744073709551616", 18446744073709551616.0},
                                      {"-9223372036854775809", -9223372036854775809.0}};
    // The spelling decides, not the value: "1.0" and "1e2" are whole numbers but stay doubles.
    // 18446744073709551616 is one more than the largest unsigned 64-bit value, so it changes
    // representation too.
    for (DoubleCase const& c : doubleCases) {
        JSONValuePtr v = Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        ASSERT_EQ(v->type(), typeid(double)) << c.text;
        EXPECT_EQ(std::any_cast<double>(*v), c.value) << c.text;
        EXPECT_FALSE(ser::IsJSONInteger(*v));
    }

    // White space around a value is accepted.
    JSONValuePtr t = Parse(" true ");
    ASSERT_TRUE(t);
    EXPECT_EQ(std::any_cast<bool>(*t), true);
    JSONValuePtr f = Parse("false");
    ASSERT_TRUE(f);
    EXPECT_EQ(std::any_cast<bool>(*f), false);

    // null is an empty value behind a real pointer.
    JSONValuePtr n = Parse("null");
    ASSERT_TRUE(n);
    EXPECT_FALSE(n->has_value());

    JSONValuePtr s = Parse(R"("a\u00e9\n\ud83d\ude00\"")");
    ASSERT_TRUE(s);
    EXPECT_EQ(std::any_cast<UTF8String>(*s), U8("a\xC3\xA9\n\xF0\x9F\x98\x80\""));
}

TEST(CoreSerializationTest, ParsesContainers) {
    JSONValuePtr v = Parse(R"({"b": [1, -2, 2.5, "x", null, [], {}], "a": {"k": true}})");
    ASSERT_TRUE(v);
    // This reference, and those taken from it below, point into the value behind v and are good
    // only while v is alive.
    JSONObject const& root = ser::AsObject(*v);
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root.begin()->first, U8("a")); // members ordered by key

    JSONArray const& b = std::any_cast<JSONArray const&>(*ser::GetVariantInObject(root, "b"));
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(std::any_cast<std::uint64_t>(*b[0]), 1u);
    EXPECT_EQ(std::any_cast<std::int64_t>(*b[1]), -2);
    EXPECT_EQ(std::any_cast<double>(*b[2]), 2.5);
    EXPECT_EQ(std::any_cast<UTF8String>(*b[3]), U8("x"));
    // A null inside an array also has a pointer of its own to an empty value, so the pointer is
    // tested before the content.
    ASSERT_TRUE(b[4]);
    EXPECT_FALSE(b[4]->has_value());
    EXPECT_TRUE(std::any_cast<JSONArray const&>(*b[5]).empty());
    EXPECT_TRUE(ser::AsObject(*b[6]).empty());

    JSONObject const& a = ser::AsObject(*ser::GetVariantInObject(root, "a"));
    EXPECT_EQ(std::any_cast<bool>(*ser::GetVariantInObject(a, "k")), true);
}

TEST(CoreSerializationTest, DuplicateKeysKeepTheLastValue) {
    JSONValuePtr v = Parse(R"({"k": 1, "j": 0, "k": [2]})");
    ASSERT_TRUE(v);
    JSONObject const& o = ser::AsObject(*v);
    // Three members in the text leave two in the object: the second "k" takes the place of the
    // first, although it is an array and the first was a number.
    EXPECT_EQ(o.size(), 2u);
    JSONArray const& k = std::any_cast<JSONArray const&>(*ser::GetVariantInObject(o, "k"));
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(ser::AnyToUInt64(*k[0]), 2u);
}

TEST(CoreSerializationTest, TextThatIsNotJSONGivesNull) {
    // No entry yields a partial result. "1 2" and "[1]x" start with a complete value and still
    // give null, because nothing but white space may follow it.
    char const* const cases[] = {
        "",
        " \n\t",
        "abc",
        "[1,",
        "[1,]",
        "{\"a\":}",
        "{'a': 1}",
        "{\"a\" 1}",
        "1 2",
        "[1]x",
        "{} {}",
        "01",
        "+1",
        ".5",
        "1.",
        "NaN",
        "Infinity",
        "\"unterminated",
        "\"tab\there\"",
        "\"\\x\"",
        "[1]]",
        "1e999",       // out of double range
        "\"\\ud800\"", // an escaped lone surrogate stands for no character
        "/* c */ 1",   // no comments
        "\xFF",        // a byte that is no text at all
    };
    for (char const* text : cases) {
        EXPECT_FALSE(Parse(text)) << text;
    }
    // With a null pointer the length of 10 counts for nothing.
    EXPECT_FALSE(ser::JSONParse(nullptr, 10));
    EXPECT_FALSE(ser::JSONParse(UTF16String()));
    // The UTF-16 overload follows the same rule on text after the value.
    EXPECT_FALSE(ser::JSONParse(UTF16String(L"[1] 2")));
}

TEST(CoreSerializationTest, ByteCountAndTerminatingZeroBoundTheText) {
    // The explicit length of 11 keeps the zero and the seven letters behind it; without it the
    // std::string would end at the zero. The parser stops there and sees "[1]".
    std::string const withZero("[1]\0garbage", 11);
    JSONValuePtr v = Parse(withZero);
    ASSERT_TRUE(v);
    EXPECT_EQ(std::any_cast<JSONArray const&>(*v).size(), 1u);

    // The way Serializer hands text over: size plus one, the zero included.
    UTF8String const text = U8("{\"a\":1}");
    EXPECT_TRUE(ser::JSONParse(text.c_str(), text.size() + 1));

    // The text goes on after the given count, so these calls show that the count wins: two bytes
    // of "12345" are the number 12, and three bytes of "[1,2]" are the unfinished "[1,".
    auto const* bytes = reinterpret_cast<unsigned char const*>("12345");
    EXPECT_EQ(ser::AnyToUInt64(*ser::JSONParse(bytes, 2)), 12u);
    EXPECT_FALSE(ser::JSONParse(bytes, 0));
    EXPECT_FALSE(ser::JSONParse(reinterpret_cast<unsigned char const*>("[1,2]"), 3));
    // A zero in first place leaves an empty text, which is not JSON, whatever follows it.
    EXPECT_FALSE(Parse(std::string("\0[1]", 4)));
}

TEST(CoreSerializationTest, NestingIsBoundedWithoutCrashing) {
    // Wraps a single 0 in the given number of openers and closers: depth 2 with brackets gives
    // "[[0]]".
    auto nested = [](int inDepth, char const* inOpen, char const* inClose) {
        std::string text;
        for (int i = 0; i < inDepth; ++i) text += inOpen;
        text += "0";
        for (int i = 0; i < inDepth; ++i) text += inClose;
        return text;
    };
    // The limit counts containers and not the scalar inside: kMaxJSONDepth brackets around the 0
    // pass, and one more fails.
    JSONValuePtr deepest = Parse(nested(ser::kMaxJSONDepth, "[", "]"));
    ASSERT_TRUE(deepest);
    EXPECT_FALSE(Parse(nested(ser::kMaxJSONDepth + 1, "[", "]")));
    EXPECT_TRUE(Parse(nested(ser::kMaxJSONDepth, "{\"a\":", "}")));
    EXPECT_FALSE(Parse(nested(ser::kMaxJSONDepth + 1, "{\"a\":", "}")));
    // Arrays and objects share one depth count. With a limit of 100, for example, 51 pairs would
    // make 102 levels, although neither kind alone goes beyond 51.
    EXPECT_FALSE(Parse(nested(ser::kMaxJSONDepth / 2 + 1, "[{\"a\":", "}]")));

    // The unclosed brackets would be refused at any depth; what matters is that input this deep
    // returns null and does not exhaust the stack.
    EXPECT_FALSE(Parse(std::string(100000, '[')));
    EXPECT_FALSE(Parse(nested(100000, "[", "]")));
    EXPECT_FALSE(ser::JSONParse(UTF16String(100000, L'[')));

    // What the parser accepts, the writer writes.
    std::string const written = Write(*deepest);
    // The writer's limit has to be no lower than the parser's, or a document could be read and
    // then not saved.
    EXPECT_EQ(written, nested(ser::kMaxJSONDepth, "[", "]"));
}

TEST(CoreSerializationTest, MalformedUTF8InStringsBecomesReplacementCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // One malformed sequence gives one replacement character, however many bytes it has: the four
    // bytes F4 90 80 80 become a single U+FFFD. This repair applies inside strings; a stray FF
    // outside them makes the whole text invalid.
    std::string const fffd = "\xEF\xBF\xBD";
    Case const cases[] = {
        {"\"a\xFF b\"", "a" + fffd + " b"}, // a byte that never starts a sequence
        {"\"\xC3\"", fffd},                 // a sequence cut short
        {"\"\xC0\x80\"", fffd},             // an overlong zero
        {"\"\xED\xA0\x80x\"", fffd + "x"},  // an encoded surrogate
        {"\"\xF4\x90\x80\x80\"", fffd},     // beyond U+10FFFF
        {"\"ok \xC3\xA9\"", "ok \xC3\xA9"}, // valid text stays as it is
    };
    for (Case const& c : cases) {
        JSONValuePtr v = Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(Std(std::any_cast<UTF8String>(*v)), c.expected) << c.text;
    }
    JSONValuePtr key = Parse("{\"k\xFE\": 1}");
    ASSERT_TRUE(key);
    // Keys are repaired like values, so the member is found under the repaired name.
    EXPECT_TRUE(ser::ObjectHasProperty(*key, ("k" + fffd).c_str()));
}

TEST(CoreSerializationTest, ParsesUTF16Text) {
    // The last character lies beyond U+FFFF and takes two units where wchar_t has 16 bits; it must
    // still come out as one four-byte sequence. The lookup name is UTF-8 although the source was
    // UTF-16.
    JSONValuePtr v = ser::JSONParse(UTF16String(L"{\"k\u00e9\": \"\u20ac\U0001F600\"}"));
    ASSERT_TRUE(v);
    JSONValuePtr member = ser::GetVariantInObject(ser::AsObject(*v), "k\xC3\xA9");
    ASSERT_TRUE(member);
    EXPECT_EQ(std::any_cast<UTF8String>(*member), U8("\xE2\x82\xAC\xF0\x9F\x98\x80"));

    // A lone surrogate code unit inside a string becomes U+FFFD.
    UTF16String lone = L"\"x\"";
    // The unit is inserted at run time because C++ does not allow a universal character name for a
    // surrogate. Position 1 is just behind the opening quote.
    lone.insert(lone.begin() + 1, static_cast<wchar_t>(0xD800));
    JSONValuePtr s = ser::JSONParse(lone);
    ASSERT_TRUE(s);
    EXPECT_EQ(std::any_cast<UTF8String>(*s), U8("\xEF\xBF\xBDx"));
}

TEST(CoreSerializationTest, WritesEveryTypeAndReadsItBack) {
    JSONObject object;
    // The names are added out of order on purpose, since the writer puts them out sorted by key.
    ser::AddToObject(object, "u", std::numeric_limits<std::uint64_t>::max(), false);
    ser::AddToObject(object, "i", std::numeric_limits<std::int64_t>::min(), false);
    ser::AddToObject(object, "d", 0.1, false);
    ser::AddToObject(object, "one", 1.0, false);
    ser::AddToObject(object, "b", false, false);
    ser::AddToObject(object, "n", std::any(), false);
    ser::AddToObject(object, "s", U8("\"q\" \\ \x01 \xC3\xA9"), false);
    ser::AddToObject(object, "a", JSONArray{Value(std::uint64_t{7}), Value(JSONObject()), Value(JSONArray())}, false);

    std::string const text = Write(object);
    // "one" is written as 1.0 and not as 1, so that it reads back as a double instead of an
    // integer. The control character 01 must be escaped, while the two bytes of the accented
    // letter go out as they are.
    EXPECT_EQ(text, "{\"a\":[7,{},[]],\"b\":false,\"d\":0.1,\"i\":-9223372036854775808,\"n\":null,\"one\":1.0,"
                    "\"s\":\"\\\"q\\\" \\\\ \\u0001 \xC3\xA9\",\"u\":18446744073709551615}");

    JSONValuePtr back = Parse(text);
    ASSERT_TRUE(back);
    JSONObject const& o = ser::AsObject(*back);
    EXPECT_EQ(std::any_cast<std::uint64_t>(*o.at(U8("u"))), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(std::any_cast<std::int64_t>(*o.at(U8("i"))), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(std::any_cast<double>(*o.at(U8("d"))), 0.1);
    EXPECT_EQ(std::any_cast<double>(*o.at(U8("one"))), 1.0);
    EXPECT_EQ(std::any_cast<bool>(*o.at(U8("b"))), false);
    EXPECT_FALSE(o.at(U8("n"))->has_value());
    EXPECT_EQ(std::any_cast<UTF8String>(*o.at(U8("s"))), U8("\"q\" \\ \x01 \xC3\xA9"));
    // Writing what was just read gives the same text again, so repeated saving does not change a
    // document.
    EXPECT_EQ(Write(*back), text);

    EXPECT_EQ(Std(ser::GetJSONUTF8String(object, false)), text);
    EXPECT_EQ(ser::GetJSONString(object, false), moxcore::UTF8to16(U8(text)));
}

TEST(CoreSerializationTest, WriterDetails) {
    JSONObject object;
    ser::AddToObject(object, "a", std::uint64_t{1}, false);
    ser::AddToObject(object, "b", JSONArray{Value(true)}, false);
    // Pretty output indents by four spaces per level, puts one space after the colon and ends
    // without a line break.
    EXPECT_EQ(Write(object, true), "{\n    \"a\": 1,\n    \"b\": [\n        true\n    ]\n}");
    EXPECT_EQ(ser::GetJSONString(object, true), L"{\n    \"a\": 1,\n    \"b\": [\n        true\n    ]\n}");

    EXPECT_EQ(Write(std::any()), "null");
    // JSON has no notation for NaN or infinity, so both are written as null and do not come back
    // as numbers.
    EXPECT_EQ(Write(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(Write(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(Write(JSONArray{JSONValuePtr()}), "[null]"); // a member without a value
    // The writer repairs malformed UTF-8 as the parser does, instead of throwing.
    EXPECT_EQ(Write(U8("bad \xFF")), "\"bad \xEF\xBF\xBD\"");
}

TEST(CoreSerializationTest, WriterRefusesWhatJSONCannotHold) {
    // The held type has to match exactly: an int, a std::string or a float is not converted to the
    // representation it resembles.
    EXPECT_THROW(Write(42), std::bad_any_cast);
    EXPECT_THROW(Write(std::string("narrow")), std::bad_any_cast);
    EXPECT_THROW(Write(1.5f), std::bad_any_cast);
    // The second element is a 32-bit integer; its failure makes the whole call throw, so no
    // partial array is returned.
    EXPECT_THROW(Write(JSONArray{Value(std::uint64_t{1}), Value(std::uint32_t{2})}), std::bad_any_cast);

    // Deeper than the parser accepts, and a value that holds itself.
    auto inner = Value(JSONArray());
    JSONValuePtr outer = inner;
    // The innermost empty array is already one level, so kMaxJSONDepth wraps make one level too
    // many. Taking element 0 removes the outermost level, and the rest is exactly at the limit and
    // can be written.
    for (int i = 0; i < ser::kMaxJSONDepth; ++i) outer = Value(JSONArray{outer});
    EXPECT_THROW(Write(*outer), std::runtime_error);
    EXPECT_NO_THROW(Write(*std::any_cast<JSONArray&>(*outer)[0]));

    auto cycle = Value(JSONArray());
    std::any_cast<JSONArray&>(*cycle).push_back(cycle);
    EXPECT_THROW(Write(*cycle), std::runtime_error);
    // The array holds a shared pointer to its own value, a cycle that reference counting cannot
    // free; clearing it lets the memory go.
    std::any_cast<JSONArray&>(*cycle).clear();
}

TEST(CoreSerializationTest, ObjectMembers) {
    JSONObject object;
    // The last argument says whether an existing member is replaced: with false the 1 stays and
    // the 2 is dropped, with true the 3 takes over.
    ser::AddToObject(object, "Key", std::uint64_t{1}, false);
    ser::AddToObject(object, "Key", std::uint64_t{2}, false);
    EXPECT_EQ(ser::AnyToUInt64(*ser::GetVariantInObject(object, "Key")), 1u);
    ser::AddToObject(object, "Key", std::uint64_t{3}, true);
    EXPECT_EQ(ser::AnyToUInt64(*ser::GetVariantInObject(object, "Key")), 3u);
    // A null name adds nothing, even when replacing is allowed.
    ser::AddToObject(object, nullptr, true, true);
    EXPECT_EQ(object.size(), 1u);

    EXPECT_TRUE(ser::ObjectHasProperty(object, "Key"));
    EXPECT_FALSE(ser::ObjectHasProperty(object, "key"));
    // The third argument makes the comparison ignore case, but the whole name must still match:
    // neither the shorter "Ke" nor the longer "Keys" finds "Key".
    EXPECT_TRUE(ser::ObjectHasProperty(object, "kEY", true));
    EXPECT_FALSE(ser::ObjectHasProperty(object, "Ke", true));
    EXPECT_FALSE(ser::ObjectHasProperty(object, "Keys", true));
    EXPECT_FALSE(ser::ObjectHasProperty(object, nullptr));
    // This lookup is exact in case and answers a missing name with a null pointer, so the result
    // must be tested before use.
    EXPECT_FALSE(ser::GetVariantInObject(object, "key"));
    EXPECT_FALSE(ser::GetVariantInObject(object, nullptr));

    std::any const held = object;
    EXPECT_TRUE(ser::ObjectHasProperty(held, "Key"));
    EXPECT_TRUE(ser::ObjectHasProperty(held, "KEY", true));
    // Asking a value that is not an object is an error and throws; it is not answered with false.
    EXPECT_THROW(ser::ObjectHasProperty(std::any(JSONArray()), "Key"), std::bad_any_cast);
    EXPECT_THROW(ser::AsObject(std::any()), std::bad_any_cast);
    // The same address shows that AsObject refers to the object inside the any and makes no copy.
    EXPECT_EQ(&ser::AsObject(held), std::any_cast<JSONObject>(&held));
}

TEST(CoreSerializationTest, IntegersOfEitherRepresentation) {
    EXPECT_EQ(ser::AnyToUInt64(std::uint64_t{5}), 5u);
    // The bits are kept and not the value: -1 has all 64 bits set, which read as unsigned is the
    // largest value.
    EXPECT_EQ(ser::AnyToUInt64(std::int64_t{-1}), std::numeric_limits<std::uint64_t>::max());
    // std::any(5) holds an int and is refused although it is a whole number; so is true, with no
    // conversion to 1.
    for (std::any const& other : {std::any(), std::any(1.0), std::any(true), std::any(U8("1")), std::any(5)}) {
        EXPECT_THROW(ser::AnyToUInt64(other), std::bad_any_cast);
        EXPECT_FALSE(ser::IsJSONInteger(other));
    }
    EXPECT_EQ(ser::JSONConvert<std::int32_t>::FromJSON(*Parse("-5")), -5);
    // 4294967295 is 2^32 - 1. Its low 32 bits are all set, which gives -1 as a signed 32-bit
    // number; the narrowing neither throws nor clamps.
    EXPECT_EQ(ser::JSONConvert<std::int32_t>::FromJSON(*Parse("4294967295")), -1);
    EXPECT_EQ(ser::JSONConvert<std::int32_t>::FromJSON(ser::JSONConvert<std::int32_t>::ToJSON(-7)), -7);
    EXPECT_EQ(ser::JSONConvert<std::int64_t>::FromJSON(*Parse("18446744073709551615")), -1);
}

TEST(CoreSerializationTest, WrappedValuesAndSerializer) {
    // The name is written into serialized text, so with another spelling existing text would no
    // longer be unwrapped.
    EXPECT_STREQ(ser::kSerializerWrappedObject, "SerializerWrappedObject");

    JSONValuePtr wrapped = Parse(R"({"SerializerWrappedObject": {"ticks": 5}, "other": 1})");
    // The member inside the wrapper is returned, and its sibling "other" is ignored.
    JSONValuePtr inner = ser::UnwrapSerializedValue(wrapped);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(ser::ObjectHasProperty(*inner, "ticks"));
    for (char const* text : {R"({"ticks": 5})", "5", "[{\"SerializerWrappedObject\": 1}]"}) {
        JSONValuePtr plain = Parse(text);
        // Comparing the pointers shows that an unwrapped value is handed back itself and not as a
        // copy. In the third text the wrapper sits inside an array, and it is left alone because
        // the top value is not an object.
        EXPECT_EQ(ser::UnwrapSerializedValue(plain), plain) << text;
    }
    EXPECT_FALSE(ser::UnwrapSerializedValue(JSONValuePtr()));

    EXPECT_EQ(ser::Serializer<std::int64_t>::FromUTF8String(U8("-7")), -7);
    // The wrapper is removed before conversion, so wrapped and bare text both give the number.
    EXPECT_EQ(ser::Serializer<std::int64_t>::FromString(L"{\"SerializerWrappedObject\": 9}"), 9);
    EXPECT_EQ(ser::Serializer<std::int64_t>::ToString(-7), L"-7");
    // The quote in the middle has to be escaped on the way out and restored on the way in.
    EXPECT_EQ(ser::Serializer<UTF8String>::FromUTF8String(ser::Serializer<UTF8String>::ToUTF8String(U8("a\"b"))),
              U8("a\"b"));

    moxtest::AssertCapture capture;
    // Text that does not parse is reported and thrown as std::runtime_error. Text that parses to
    // the wrong type, as in the last line, gives std::bad_any_cast, so a caller who handles one
    // does not cover the other.
    EXPECT_THROW(ser::Serializer<std::int64_t>::FromString(L"abc"), std::runtime_error);
    EXPECT_TRUE(capture.Contains("v"));
    EXPECT_THROW(ser::Serializer<std::int64_t>::FromString(L"\"text\""), std::bad_any_cast);
}

TEST(CoreSerializationTest, ExtractPropertyReportsMissingMembers) {
    JSONValuePtr v = Parse(R"({"ticks": -3})");
    ASSERT_TRUE(v);
    moxtest::AssertCapture capture;
    EXPECT_EQ(ser::ExtractPropertyFromObject<std::int64_t>(*v, "ticks"), -3);
    EXPECT_EQ(capture.Count(), 0u);
    // A missing member does not throw: it gives zero and a report naming the key, so the result
    // alone cannot be told from a stored 0.
    EXPECT_EQ(ser::ExtractPropertyFromObject<std::int64_t>(*v, "mStart"), 0);
    EXPECT_TRUE(capture.Contains("v.get()", "Unable to find key: mStart"));

    JSONObject object;
    ser::AddPropertyToObject<std::uint32_t>(object, "n", 7u);
    ser::AddPropertyToObject<std::uint32_t>(object, "n", 8u); // kept: no replace
    EXPECT_EQ(ser::ExtractPropertyFromObject<std::uint32_t>(object, "n"), 7u);
}

TEST(CoreSerializationTest, Base64MatchesTheStandardVectors) {
    struct Case {
        char const* bytes;
        char const* text;
    };
    // Three bytes become four characters of six bits. The single byte "f" is 01100110: its first
    // six bits give 25, "Z", the other two padded with zeros give 32, "g", and two equals signs
    // fill the group.
    Case const cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (Case const& c : cases) {
        EXPECT_EQ(Std(ser::EncodeBinaryDataToUTF8String(c.bytes, std::strlen(c.bytes))), c.text);
        // The vector starts with two bytes in it to show that decoding replaces the content and
        // does not append.
        std::vector<std::uint8_t> out{9, 9};
        EXPECT_TRUE(ser::DecodeBinaryDataFromUTF8String(U8(c.text), out)) << c.text;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
    }
    // A null pointer gives empty text, whatever the length says.
    EXPECT_EQ(Std(ser::EncodeBinaryDataToUTF8String(nullptr, 4)), "");

    // Every byte value, at every length modulo three.
    std::vector<std::uint8_t> all(256 + 2);
    // Counts down from 255 to 0 and starts over at 255 for the last two bytes. The lengths 256,
    // 257 and 258 leave remainders of 1, 2 and 0, so both kinds of padding and none occur.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(255 - i % 256);
    for (std::size_t length : {256u, 257u, 258u}) {
        UTF8String const text = ser::EncodeBinaryDataToUTF8String(all.data(), length);
        // The division rounds up to whole groups: 256 bytes need (256 + 2) / 3 = 86 groups, which
        // is 344 characters.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(ser::DecodeBinaryDataFromUTF8String(text, out));
        EXPECT_EQ(out, std::vector<std::uint8_t>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(length)));
    }
}

TEST(CoreSerializationTest, Base64RejectsWhatTheEncoderNeverWrites) {
    // Decoding is strict, with one accepted spelling per byte sequence. In "Zh==" the "h" is 33,
    // binary 100001, and its last four bits belong to no byte; they must be zero. White space, the
    // "-" and "_" of the URL alphabet and data after padding are refused as well.
    char const* const cases[] = {
        "Zg",       "Zg=",   "Zm9vY",  "=",        "====", "Z===", "Zg=a", "Zm9v!AAA", "Zm-v", "Zm_v",
        "Zh==", // bits set under the padding
        "Zm9=", // likewise
        "Zg==Zg==", " Zm9v", "Zm9v\n", "Zm9v====",
    };
    for (char const* text : cases) {
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(ser::DecodeBinaryDataFromUTF8String(U8(text), out)) << text;
    }
    // What decoded before the fault is kept.
    std::vector<std::uint8_t> out;
    // The first eight characters give six bytes before the "!" stops the decoder. The vector is
    // therefore filled even on failure, and the return value has to be checked.
    EXPECT_FALSE(ser::DecodeBinaryDataFromUTF8String(U8("Zm9vYmFy!!"), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "foobar");
    // The length of 8 keeps the zero in the text, where it counts as an invalid character and not
    // as the end; otherwise the call would succeed with "foo". The vector still held "foobar",
    // which is gone afterwards.
    EXPECT_FALSE(ser::DecodeBinaryDataFromUTF8String(U8(std::string("Zm9v\0AAA", 8)), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "foo");
}
