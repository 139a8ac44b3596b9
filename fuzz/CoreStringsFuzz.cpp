// The core layer's text functions on fuzzer bytes, each checked against a model written
// here: UTF-8 and UTF-16 conversions (valid text round-trips, invalid units become
// U+FFFD, output is always well formed), base64 (only the encoder's own form decodes, and
// it decodes to what was encoded), number text (against the C library's formatting and
// reading), trims, and placeholder filling in one pass.
#include "FuzzSupport.h"

#include "moxcore/Serialization.h"
#include "moxcore/Strings.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using moxcore::UTF16String;
using moxcore::UTF8String;

// ---- UTF --------------------------------------------------------------------------------

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUTF8(UTF8String const& inText) {
    std::size_t i = 0;
    while (i < inText.size()) {
        std::uint32_t const b = inText[i];
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + length > inText.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((inText[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (inText[i + k] & 0x3F);
        }
        std::uint32_t const smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool IsHigh(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Well-formed UTF-16: 16-bit units, every surrogate in a high-low pair.
bool IsValidUTF16(UTF16String const& inText) {
    for (std::size_t i = 0; i < inText.size(); ++i) {
        std::uint32_t const u = static_cast<std::uint32_t>(inText[i]);
        if (u > 0xFFFF || IsLow(u)) return false;
        if (IsHigh(u)) {
            if (i + 1 == inText.size() || !IsLow(static_cast<std::uint32_t>(inText[i + 1]))) return false;
            ++i;
        }
    }
    return true;
}

// The text that UTF-16 units come back as through UTF-8: pairs stay, a lone surrogate or
// a value beyond U+10FFFF becomes U+FFFD, and a code point above U+FFFF held in one unit
// becomes its surrogate pair.
UTF16String ThroughUTF8(UTF16String const& inText) {
    UTF16String out;
    for (std::size_t i = 0; i < inText.size(); ++i) {
        std::uint32_t const u = static_cast<std::uint32_t>(inText[i]);
        if (IsHigh(u) && i + 1 < inText.size() && IsLow(static_cast<std::uint32_t>(inText[i + 1]))) {
            out.push_back(inText[i]);
            out.push_back(inText[++i]);
        } else if (IsHigh(u) || IsLow(u) || u > 0x10FFFF) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
        } else if (u > 0xFFFF) {
            out.push_back(static_cast<wchar_t>(0xD800 + ((u - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
        } else {
            out.push_back(inText[i]);
        }
    }
    return out;
}

void CheckUTF(UTF8String const& inBytes, UTF16String const& inUnits) {
    UTF16String const decoded = moxcore::UTF8to16(inBytes);
    MOX_FUZZ_CHECK(IsValidUTF16(decoded));
    MOX_FUZZ_CHECK(decoded == moxcore::UTF8to16(inBytes.data(), inBytes.size()));
    if (IsValidUTF8(inBytes)) MOX_FUZZ_CHECK(moxcore::UTF16to8(decoded) == inBytes);

    UTF8String const encoded = moxcore::UTF16to8(inUnits);
    MOX_FUZZ_CHECK(IsValidUTF8(encoded));
    MOX_FUZZ_CHECK(moxcore::UTF8to16(encoded) == ThroughUTF8(inUnits));
    // The zero-terminated form stops at the first NUL.
    UTF16String const terminated = inUnits.substr(0, inUnits.find(L'\0'));
    MOX_FUZZ_CHECK(moxcore::UTF16to8(terminated.c_str()) == moxcore::UTF16to8(terminated));
}

// ---- base64 -----------------------------------------------------------------------------

int Base64Digit(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The encoder's own form: whole groups of four, '=' only at the end of the last group and
// zero bits under it. Gives false for anything else.
bool ModelDecode(UTF8String const& inText, std::vector<std::uint8_t>& outBytes) {
    outBytes.clear();
    if (inText.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < inText.size(); i += 4) {
        bool const last = i + 4 == inText.size();
        int pad = 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            unsigned char const c = inText[i + k];
            if (c == '=' && last && k >= 2 && (k == 3 || inText[i + 3] == '=')) {
                ++pad;
                group <<= 6;
                continue;
            }
            int const d = Base64Digit(c);
            if (d < 0 || pad != 0) return false;
            group = (group << 6) | static_cast<std::uint32_t>(d);
        }
        if ((pad == 1 && (group & 0xFF) != 0) || (pad == 2 && (group & 0xFFFF) != 0)) return false;
        outBytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (pad < 2) outBytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (pad < 1) outBytes.push_back(static_cast<std::uint8_t>(group));
    }
    return true;
}

void CheckBase64(std::uint8_t const* inData, std::size_t inSize, UTF8String const& inText) {
    namespace ser = moxcore::serialization;
    UTF8String const encoded = ser::EncodeBinaryDataToUTF8String(inData, inSize);
    MOX_FUZZ_CHECK(encoded.size() == (inSize + 2) / 3 * 4);
    std::vector<std::uint8_t> bytes;
    MOX_FUZZ_CHECK(ser::DecodeBinaryDataFromUTF8String(encoded, bytes));
    MOX_FUZZ_CHECK(bytes == std::vector<std::uint8_t>(inData, inData + inSize));

    std::vector<std::uint8_t> expected;
    bool const valid = ModelDecode(inText, expected);
    MOX_FUZZ_CHECK(ser::DecodeBinaryDataFromUTF8String(inText, bytes) == valid);
    if (valid) {
        MOX_FUZZ_CHECK(bytes == expected);
        MOX_FUZZ_CHECK(ser::EncodeBinaryDataToUTF8String(bytes.data(), bytes.size()) == inText);
    }
}

// ---- Number text ------------------------------------------------------------------------

bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Fixed-point text as the C library writes it, trimmed as the core layer promises.
std::string ModelNumberText(double inValue, int inMinDecimals, int inMaxDecimals, std::uint32_t inFlags,
                            int inMaxLength) {
    int const maxDecimals = inMaxDecimals < 0 ? 0 : inMaxDecimals > 17 ? 17 : inMaxDecimals;
    int const minDecimals = inMinDecimals < 0 ? 0 : inMinDecimals > maxDecimals ? maxDecimals : inMinDecimals;
    std::string text;
    if (std::isnan(inValue)) {
        text = "nan";
    } else if (std::isinf(inValue)) {
        text = inValue < 0 ? "-inf" : "inf";
    } else {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", maxDecimals, inValue);
        text = buffer;
        std::size_t const point = text.find('.');
        if ((inFlags & 4u) == 0 && point != std::string::npos) {
            while (text.size() > point + 1 + static_cast<std::size_t>(minDecimals) && text.back() == '0') {
                text.pop_back();
            }
            if (text.back() == '.') text.pop_back();
        }
        // A value that rounds to zero is written without a sign.
        if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    }
    if (inMaxLength > 0 && text.size() > static_cast<std::size_t>(inMaxLength)) text.resize(inMaxLength);
    return text;
}

// The number that text holds, as the C library reads it (the ASCII part, leading white
// space and one plus sign skipped); nothing for text that holds none, or that the C
// library would read as a hexadecimal number.
bool ModelReadNumber(UTF16String const& inText, double& outValue, bool& outComparable) {
    std::string narrow;
    for (wchar_t const c : inText) {
        if (c < 0 || c > 0x7F) break;
        narrow.push_back(static_cast<char>(c));
    }
    narrow = narrow.substr(0, narrow.find('\0'));
    std::size_t start = narrow.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return false;
    if (narrow[start] == '+' && start + 1 < narrow.size() && narrow[start + 1] != '-') ++start;
    std::string const number = narrow.substr(start);
    std::size_t const digits = number.find_first_not_of("+-");
    outComparable = !(digits != std::string::npos && number.compare(digits, 2, "0x") == 0) &&
                    !(digits != std::string::npos && number.compare(digits, 2, "0X") == 0) &&
                    (number.empty() || (number[0] != '+' && !IsSpace(static_cast<unsigned char>(number[0]))));
    char* end = nullptr;
    outValue = std::strtod(number.c_str(), &end);
    return end != number.c_str();
}

void CheckNumbers(double inValue, int inMinDecimals, int inMaxDecimals, std::uint32_t inFlags, int inMaxLength,
                  UTF16String const& inText) {
    std::string const expected = ModelNumberText(inValue, inMinDecimals, inMaxDecimals, inFlags, inMaxLength);
    UTF8String const text = moxcore::NumberToUTF8String(inValue, inMinDecimals, inMaxDecimals, inFlags, inMaxLength);
    MOX_FUZZ_CHECK(moxcore::UTF8ToStd8String(text) == expected);
    MOX_FUZZ_CHECK(moxcore::NumberToString(inValue, 1, inMaxDecimals, inFlags, inMaxLength) ==
                   moxcore::AsciiToUTF16(ModelNumberText(inValue, 0, inMaxDecimals, inFlags, inMaxLength)));

    // Written with all its digits, a finite value reads back exactly.
    if (std::isfinite(inValue)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", inValue);
        double back = 0.0;
        MOX_FUZZ_CHECK(moxcore::StringToNumber(moxcore::AsciiToUTF16(buffer), back));
        MOX_FUZZ_CHECK(back == inValue && std::signbit(back) == std::signbit(inValue));
    }

    double expectedValue = 0.0;
    bool comparable = true;
    bool const holdsNumber = ModelReadNumber(inText, expectedValue, comparable);
    if (!comparable) return;
    double value = 12345.0;
    bool const read = moxcore::StringToNumber(inText, value);
    MOX_FUZZ_CHECK(read == holdsNumber);
    if (!read) {
        MOX_FUZZ_CHECK(value == 12345.0); // left as it was
    } else if (std::isnan(expectedValue)) {
        MOX_FUZZ_CHECK(std::isnan(value));
    } else {
        MOX_FUZZ_CHECK(value == expectedValue && std::signbit(value) == std::signbit(expectedValue));
    }
}

// ---- Trims and placeholders -------------------------------------------------------------

template <typename S>
void CheckTrims(S const& inText) {
    std::size_t first = 0;
    while (first < inText.size() && IsSpace(static_cast<std::uint32_t>(inText[first]))) ++first;
    std::size_t last = inText.size();
    while (last > 0 && IsSpace(static_cast<std::uint32_t>(inText[last - 1]))) --last;
    S left = inText;
    moxcore::LeftTrim(left);
    MOX_FUZZ_CHECK(left == inText.substr(first));
    S right = inText;
    moxcore::RightTrim(right);
    MOX_FUZZ_CHECK(right == inText.substr(0, last));
}

// Placeholders filled by walking the text from one "@" to the next.
UTF16String ModelFill(UTF16String const& inText, std::array<UTF16String, 10> const& inArguments) {
    UTF16String out;
    std::size_t position = 0;
    for (;;) {
        std::size_t const at = inText.find(L'@', position);
        if (at == UTF16String::npos || at + 1 == inText.size()) break;
        wchar_t const next = inText[at + 1];
        bool const placeholder = next >= L'0' && next <= L'9';
        out.append(inText, position, at - position);
        if (placeholder) {
            out += inArguments[static_cast<std::size_t>(next - L'0')];
            position = at + 2;
        } else {
            out.push_back(L'@');
            position = at + 1;
        }
    }
    out.append(inText, position, UTF16String::npos);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    moxfuzz::Reader reader(inData, inSize);
    double const number = reader.Read<double>();
    std::int8_t const minDecimals = reader.Read<std::int8_t>();
    std::int8_t const maxDecimals = reader.Read<std::int8_t>();
    std::uint8_t const flags = reader.Read<std::uint8_t>();
    std::int8_t const maxLength = reader.Read<std::int8_t>();

    // The rest as bytes, as 16-bit units (low byte first; a unit of 0xFFFF takes the next
    // four bytes as a 32-bit value, so values beyond U+FFFF and negative ones occur too)
    // and as text of 8-bit units.
    std::uint8_t const* const rest = reader.Rest();
    std::size_t const restSize = reader.RestSize();
    UTF8String const bytes(rest, rest + restSize);
    UTF16String units;
    moxfuzz::Reader unitReader(rest, restSize);
    while (!unitReader.AtEnd()) {
        std::uint16_t const unit = unitReader.Read<std::uint16_t>();
        units.push_back(unit == 0xFFFF ? static_cast<wchar_t>(unitReader.Read<std::int32_t>())
                                       : static_cast<wchar_t>(unit));
    }
    UTF16String narrowUnits;
    for (std::uint8_t const b : bytes) narrowUnits.push_back(static_cast<wchar_t>(b));

    CheckUTF(bytes, units);
    CheckBase64(rest, restSize, bytes);
    CheckNumbers(number, minDecimals, maxDecimals, flags, maxLength, narrowUnits);
    CheckNumbers(number, minDecimals, maxDecimals, flags, maxLength, units);
    CheckTrims(bytes);
    CheckTrims(units);

    // Placeholders: the 8-bit text up to the first 0xFF is the template, each further
    // 0xFF-separated piece an argument (which may hold placeholders of its own).
    std::array<UTF16String, 10> arguments;
    std::size_t const end = narrowUnits.find(static_cast<wchar_t>(0xFF));
    UTF16String const text = narrowUnits.substr(0, end);
    std::size_t position = end;
    for (std::size_t i = 0; i < arguments.size() && position != UTF16String::npos; ++i) {
        std::size_t const next = narrowUnits.find(static_cast<wchar_t>(0xFF), position + 1);
        arguments[i] =
            narrowUnits.substr(position + 1, next == UTF16String::npos ? UTF16String::npos : next - position - 1);
        position = next;
    }
    MOX_FUZZ_CHECK(moxcore::ReplaceInString(text, arguments) == ModelFill(text, arguments));
    return 0;
}
