/*
 * Checks text conversion and number formatting at their edges. Malformed UTF-8 or UTF-16 turns
 * into U+FFFD instead of failing, placeholders are filled in a single pass, and numbers are
 * rounded, padded and cut to a maximum length. Reading a number succeeds if the text begins with
 * one after white space, even beyond the double range, and leaves the output alone otherwise.
 */
#include "moxcore/Strings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using namespace moxcore;

TEST(CoreStrings, UTF8AndUTF16RoundTrip) {
    // "aé€😀": one, two, three and four UTF-8 bytes; the last is a surrogate pair.
    std::string const text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    UTF16String const wide = Std8ToUTF16String(text);
    // Asserted, because the indexing below would run past the end of a shorter string.
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide[0], L'a');
    EXPECT_EQ(wide[1], static_cast<wchar_t>(0xE9));
    EXPECT_EQ(wide[2], static_cast<wchar_t>(0x20AC));
    // U+1F600 minus 0x10000 is 0xF600. Its upper ten bits, 0x3D, are added to 0xD800, and its
    // lower ten, 0x200, to 0xDC00.
    EXPECT_EQ(wide[3], static_cast<wchar_t>(0xD83D));
    EXPECT_EQ(wide[4], static_cast<wchar_t>(0xDE00));
    EXPECT_EQ(UTF16ToStd8String(wide), text);
    EXPECT_EQ(UTF8to16(UTF16to8(wide)), wide);
}

TEST(CoreStrings, InvalidInputBecomesReplacementCharacter) {
    struct Case {
        std::string bytes;
        std::size_t units;
    };
    // Truncated sequence, lone continuation byte, overlong encoding, encoded surrogate, 0xFF.
    for (Case const& c :
         {Case{"\xE2\x82", 1}, Case{"a\x80z", 3}, Case{"\xC0\xAF", 1}, Case{"\xED\xA0\x80", 1}, Case{"\xFF", 1}}) {
        UTF16String const wide = Std8ToUTF16String(c.bytes);
        // The unit count shows that a malformed sequence gives one replacement: the two bytes E2
        // 82 become one unit, and "a", the stray byte and "z" become three.
        EXPECT_EQ(wide.size(), c.units) << c.bytes;
        EXPECT_NE(wide.find(static_cast<wchar_t>(0xFFFD)), UTF16String::npos);
    }
    // An unpaired surrogate in UTF-16 becomes U+FFFD in UTF-8.
    UTF16String lone;
    lone.push_back(static_cast<wchar_t>(0xD800));
    lone.push_back(L'x');
    EXPECT_EQ(UTF16ToStd8String(lone), "\xEF\xBF\xBDx");
}

TEST(CoreStrings, ReplaceInStringIsOnePass) {
    std::array<UTF16String, 10> args;
    args[0] = AsciiToUTF16("A@1");
    args[1] = AsciiToUTF16("B");
    // The text put in for @0 contains "@1" itself and stays as it is; a second pass would turn it
    // into "AB". An @ without a digit behind it is ordinary text.
    EXPECT_EQ(ReplaceInString(AsciiToUTF16("@0 and @1, 50@ @x @"), args), AsciiToUTF16("A@1 and B, 50@ @x @"));
    // Placeholders whose argument is empty vanish.
    EXPECT_EQ(ReplaceInString(AsciiToUTF16("@9@2"), args), UTF16String());
}

TEST(CoreStrings, NumberToStringDecimals) {
    EXPECT_EQ(NumberToString(23.976023976, 1, 3, 4, 31), AsciiToUTF16("23.976"));
    EXPECT_EQ(NumberToString(24.0, 1, 2, 4, 31), AsciiToUTF16("24.00"));
    // The fourth argument decides about trailing zeros: 4 keeps them, as in "24.00", and 0 drops
    // them together with the point. NumberToUTF8String below would keep one decimal here.
    EXPECT_EQ(NumberToString(24.0, 1, 2, 0, 31), AsciiToUTF16("24"));
    EXPECT_EQ(NumberToString(0.0, 1, 2, 4, 31), AsciiToUTF16("0.00"));
    // The value rounds to zero, and the minus sign has to go with it.
    EXPECT_EQ(NumberToString(-0.001, 1, 2, 0, 31), AsciiToUTF16("0"));
    // Written out, 1e300 has 301 digits; the last argument caps the length.
    EXPECT_LE(NumberToString(1e300, 1, 2, 4, 31).size(), 31u);
    EXPECT_EQ(NumberToString(-0.001, 1, 2, 4, 31), AsciiToUTF16("0.00"));
    EXPECT_EQ(NumberToString(std::nan(""), 1, 2, 4, 31), AsciiToUTF16("nan"));
}

TEST(CoreStrings, NumberToUTF8StringMinimumAndMaximumDecimals) {
    auto text = [](double v, int minDecimals, int maxDecimals, std::uint32_t flags, int maxLength) {
        return UTF8ToStd8String(NumberToUTF8String(v, minDecimals, maxDecimals, flags, maxLength));
    };
    EXPECT_EQ(text(1.0, 1, 1, 0, 31), "1.0");
    EXPECT_EQ(text(1.0, 1, 4, 0, 31), "1.0");
    // 10/11 is 0.90909..., which rounds to 0.9091 at four decimals. Without the flag 4, trailing
    // zeros are removed down to the minimum; with it, they fill up to the maximum.
    EXPECT_EQ(text(10.0 / 11.0, 1, 4, 0, 31), "0.9091");
    EXPECT_EQ(text(1.2, 1, 4, 0, 31), "1.2");
    EXPECT_EQ(text(1.2, 1, 4, 4, 31), "1.2000");
    EXPECT_EQ(text(1.5, 0, 2, 0, 31), "1.5");
    EXPECT_EQ(text(2.0, 0, 2, 0, 31), "2");
    EXPECT_EQ(text(-0.00001, 1, 4, 0, 31), "0.0");
    EXPECT_EQ(text(1.7976931348623157e308, 1, 4, 0, 31).size(), 31u);
}

TEST(CoreStrings, StringToNumberAndTrims) {
    double v = -1;
    EXPECT_TRUE(StringToNumber(AsciiToUTF16(" 29.97 "), v));
    EXPECT_DOUBLE_EQ(v, 29.97);
    // A known value is set first, to show that a failed read leaves the output untouched.
    v = 5;
    EXPECT_FALSE(StringToNumber(AsciiToUTF16("abc"), v));
    EXPECT_FALSE(StringToNumber(UTF16String(), v));
    EXPECT_EQ(v, 5);
    struct Case {
        char const* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number, so "-2.5e1x" is -25.
    // Overflow and underflow still count as success, with a signed infinity or zero.
    for (Case const& c : {Case{"+5", 5.0}, Case{"-2.5e1x", -25.0}, Case{"1e999", HUGE_VAL}, Case{"-1e999", -HUGE_VAL},
                          Case{"1e-999", 0.0}, Case{"inf", HUGE_VAL}}) {
        EXPECT_TRUE(StringToNumber(AsciiToUTF16(c.text), v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_FALSE(StringToNumber(AsciiToUTF16("+-1"), v));
    UTF16String t = AsciiToUTF16(" \t x y \n");
    LeftTrim(t);
    RightTrim(t);
    EXPECT_EQ(t, AsciiToUTF16("x y"));
}

// A number beyond the double range is an infinity or a zero by its magnitude, however it
// is written; the text ends at the first unit that is not ASCII.
TEST(CoreStrings, StringToNumberBeyondTheRangeAndAfterASCII) {
    // The digits and the exponent have to be weighed together: 400 zeros and then a 1 is 1e-401,
    // below the double range, but with e+500 it is 1e99. Likewise 1e400 with e-10 is 1e390, which
    // is still infinite.
    std::string const zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    } const cases[] = {
        {"0." + zeros + "1", 0.0},
        {"-0." + zeros + "1", -0.0},
        {"1" + zeros, HUGE_VAL},
        {"1" + zeros + "e-10", HUGE_VAL},
        {"-1" + zeros + "e-10", -HUGE_VAL},
        {"0." + zeros + "1e+500", 1e99},
        {"0.0001e-400", 0.0},
        {"1e-400", 0.0},
        {"1.5e+400", HUGE_VAL},
        {"0e99999", 0.0},
        {"1e99999999999999999999", HUGE_VAL},
        {"1e-99999999999999999999", 0.0},
    };
    for (Case const& c : cases) {
        double v = 7;
        EXPECT_TRUE(StringToNumber(AsciiToUTF16(c.text), v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // -0.0 equals 0.0, so the sign is compared separately.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    }
    // The low byte of -200 is 0x38, the digit 8, and that of 0x10030 is 0x30, the digit 0. A
    // reader that narrowed units to bytes would go on past them, while the right result ends at
    // 12.
    for (wchar_t const stop : {static_cast<wchar_t>(0xB2), static_cast<wchar_t>(-200), static_cast<wchar_t>(0x10030)}) {
        UTF16String text = AsciiToUTF16("12");
        text.push_back(stop);
        text += AsciiToUTF16("5");
        double v = 7;
        EXPECT_TRUE(StringToNumber(text, v));
        EXPECT_EQ(v, 12.0) << static_cast<long>(stop);
        EXPECT_FALSE(StringToNumber(UTF16String(1, stop), v)) << static_cast<long>(stop);
    }
}

TEST(CoreStrings, UTF8StreamFormatsNumbersAndText) {
    oUTF8StringStream s;
    // Wide text is converted to UTF-8 on its way into the stream.
    s << "count: " << -5 << ' ' << 2.5 << ' ' << std::string("x") << AsciiToUTF16(" w") << AsciiToUTF8(" u");
    EXPECT_EQ(UTF8ToStd8String(s.str()), "count: -5 2.5 x w u");
}

TEST(CoreStrings, ImmutableStringComparesByText) {
    ImmutableString const a = ImmutableString::_PrivateCreateStatic("Main");
    ImmutableString const b = ImmutableString::Create(AsciiToUTF16("Main"));
    // Equal text may live in different buffers, so comparing data() pointers is no test of
    // equality.
    EXPECT_NE(a.data(), b.data());
    EXPECT_EQ(a, b);
    EXPECT_EQ(ImmutableString(), ImmutableString::_PrivateCreateStatic(""));
    EXPECT_STREQ(ImmutableString().data(), "");
    ImmutableString const copy = a;
    // A copy points at the same characters as its source.
    EXPECT_EQ(copy.data(), a.data());
}
