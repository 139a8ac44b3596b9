/*
 * Converts text between UTF-8 and UTF-16, trims it, fills in numbered arguments, and turns doubles
 * into text and back. Conversions that cross between the two encodings run through DecodeUTF8 or
 * EncodeUTF8, so the handling of malformed input is decided in those two workers. Number output
 * goes through FormatFixed, which yields plain ASCII that the callers then widen or copy; number
 * input goes through StringToNumber, which calls DecimalMagnitude only for values a double cannot
 * hold. ImmutableString keeps its text as UTF-8 in a shared std::string and converts when it is
 * created from or read as UTF-16. The one object with static storage is the empty text, which is
 * never modified.
 */
#include "moxcore/Strings.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>

namespace moxcore {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF, which DecodeUTF8 ensures by passing on only what utf8::next
// accepted.
template <typename Out>
void AppendUTF16(Out& ioOut, std::uint32_t inCodePoint) {
    if (inCodePoint > 0xFFFF) {
        // The subtraction leaves 20 bits, split 10 and 10 over the pair. U+1F600 becomes 0xF600,
        // whose upper bits 0x3D give 0xD83D and whose lower bits 0x200 give 0xDE00.
        inCodePoint -= 0x10000;
        ioOut.push_back(static_cast<wchar_t>(0xD800 + (inCodePoint >> 10)));
        ioOut.push_back(static_cast<wchar_t>(0xDC00 + (inCodePoint & 0x3FF)));
    } else {
        ioOut.push_back(static_cast<wchar_t>(inCodePoint));
    }
}

// Decodes UTF-8 bytes; each malformed sequence becomes U+FFFD.
UTF16String DecodeUTF8(unsigned char const* inBegin, unsigned char const* inEnd) {
    UTF16String out;
    // The byte count is an upper bound for the elements: one to three bytes give one element, four
    // bytes give two, and a broken sequence gives one for at least one byte. The loop therefore
    // never reallocates.
    out.reserve(static_cast<std::size_t>(inEnd - inBegin));
    unsigned char const* it = inBegin;
    while (it != inEnd) {
        unsigned char const* start = it;
        try {
            std::uint32_t cp = utf8::next(it, inEnd);
            AppendUTF16(out, cp);
        } catch (utf8::exception const&) {
            out.push_back(static_cast<wchar_t>(kReplacement));
            // Restarting one byte after the start guarantees progress, and the skip below stops at
            // the first byte that can begin a character. E2 82 41 gives one U+FFFD and then "A",
            // so valid text after a fault is kept.
            it = start + 1;
            // Skip continuation bytes of the broken sequence.
            while (it != inEnd && (*it & 0xC0) == 0x80) ++it;
        }
    }
    return out;
}

// Out may be a UTF8String or a std::string; bytes are cast to its element type. The range is
// bounded by pointers, so a zero element inside it is encoded like any other.
template <typename Out>
void EncodeUTF8(wchar_t const* inBegin, wchar_t const* inEnd, Out& ioOut) {
    for (wchar_t const* it = inBegin; it != inEnd; ++it) {
        // On platforms where wchar_t is signed, a negative element becomes a huge unsigned number
        // here and is caught by the test against 0x10FFFF below.
        std::uint32_t unit = static_cast<std::uint32_t>(*it);
        std::uint32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (it + 1 != inEnd) {
                std::uint32_t low = static_cast<std::uint32_t>(it[1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // For the pair 0xD83D 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    // The extra increment consumes the low half, which would otherwise be replaced
                    // as unpaired on the next turn.
                    cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    ++it;
                } else {
                    // The iterator stays on the high half, so the element after it is still
                    // encoded in its own right.
                    cp = kReplacement;
                }
            } else {
                cp = kReplacement;
            }
        } else if ((unit >= 0xDC00 && unit <= 0xDFFF) || unit > 0x10FFFF) {
            cp = kReplacement;
        }
        // Four bytes are enough for code points up to 0x10FFFF. The unchecked append does not
        // validate, so surrogates and larger values must have been replaced before this point.
        unsigned char buffer[4];
        unsigned char* end = utf8::unchecked::append(cp, buffer);
        for (unsigned char* b = buffer; b != end; ++b) ioOut.push_back(static_cast<typename Out::value_type>(*b));
    }
}

// A fixed ASCII set, independent of the locale; a no-break space, for instance, is not trimmed.
bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Finds the first character to keep and erases once, so the rest of the text moves only one time.
// Text of nothing but white space ends up empty.
template <typename S>
void LeftTrimT(S& ioText) {
    auto it =
        std::find_if(ioText.begin(), ioText.end(), [](auto c) { return !IsSpace(static_cast<std::uint32_t>(c)); });
    ioText.erase(ioText.begin(), it);
}
// The emptiness test must come first, since back() and pop_back() are undefined on an empty
// string.
template <typename S>
void RightTrimT(S& ioText) {
    while (!ioText.empty() && IsSpace(static_cast<std::uint32_t>(ioText.back()))) ioText.pop_back();
}

// write() is unformatted output: a width or fill set on the stream has no effect on this text.
void WriteBytes(oUTF8StringStream& ioStream, char const* inData, std::size_t inSize) {
    ioStream.write(reinterpret_cast<unsigned char const*>(inData), static_cast<std::streamsize>(inSize));
}

} // namespace

// A null pointer writes nothing and leaves the stream state alone.
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, char const* inText) {
    if (inText != nullptr) WriteBytes(ioStream, inText, std::strlen(inText));
    return ioStream;
}
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, std::string const& inText) {
    WriteBytes(ioStream, inText.data(), inText.size());
    return ioStream;
}
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, UTF8String const& inText) {
    ioStream.write(inText.data(), static_cast<std::streamsize>(inText.size()));
    return ioStream;
}
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, unsigned char const* inText) {
    if (inText != nullptr) {
        ioStream.write(inText, static_cast<std::streamsize>(std::char_traits<unsigned char>::length(inText)));
    }
    return ioStream;
}
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, UTF16String const& inText) {
    return ioStream << UTF16to8(inText);
}
// A null pointer converts to an empty string, so nothing is written for it.
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, wchar_t const* inText) {
    return ioStream << UTF16to8(inText);
}

UTF16String UTF8to16(UTF8String const& inText) { return DecodeUTF8(inText.data(), inText.data() + inText.size()); }

UTF16String UTF8to16(unsigned char const* inText, std::size_t inLength) {
    if (inText == nullptr) return UTF16String();
    return DecodeUTF8(inText, inText + inLength);
}

UTF8String UTF16to8(UTF16String const& inText) {
    UTF8String out;
    // Only a lower bound: each element yields at least one byte, and non-ASCII text makes the
    // string grow.
    out.reserve(inText.size());
    EncodeUTF8(inText.data(), inText.data() + inText.size(), out);
    return out;
}

UTF8String UTF16to8(wchar_t const* inText) {
    UTF8String out;
    if (inText != nullptr) EncodeUTF8(inText, inText + std::wcslen(inText), out);
    return out;
}

UTF16String Std8ToUTF16String(std::string const& inText) {
    auto const* p = reinterpret_cast<unsigned char const*>(inText.data());
    return DecodeUTF8(p, p + inText.size());
}

// Copies the bytes without decoding them, so malformed sequences pass through as they are.
UTF8String Std8ToUTF8String(std::string const& inText) {
    return UTF8String(reinterpret_cast<unsigned char const*>(inText.data()), inText.size());
}

std::string UTF8ToStd8String(UTF8String const& inText) {
    return std::string(reinterpret_cast<char const*>(inText.data()), inText.size());
}

std::string UTF16ToStd8String(UTF16String const& inText) {
    std::string out;
    EncodeUTF8(inText.data(), inText.data() + inText.size(), out);
    return out;
}

UTF16String AsciiToUTF16(char const* inText) {
    UTF16String out;
    if (inText != nullptr) {
        // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
        // becomes element 0x00E9, not a negative value.
        for (char const* p = inText; *p != 0; ++p) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    }
    return out;
}

UTF16String AsciiToUTF16(std::string const& inText) {
    UTF16String out;
    out.reserve(inText.size());
    for (char c : inText) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return out;
}

UTF8String AsciiToUTF8(char const* inText) {
    if (inText == nullptr) return UTF8String();
    return UTF8String(reinterpret_cast<unsigned char const*>(inText), std::strlen(inText));
}

void LeftTrim(UTF16String& ioText) { LeftTrimT(ioText); }
void RightTrim(UTF16String& ioText) { RightTrimT(ioText); }
void LeftTrim(UTF8String& ioText) { LeftTrimT(ioText); }
void RightTrim(UTF8String& ioText) { RightTrimT(ioText); }

UTF16String ReplaceInString(UTF16String const& inText, std::array<UTF16String, 10> const& inArguments) {
    UTF16String out;
    out.reserve(inText.size());
    for (std::size_t i = 0; i < inText.size(); ++i) {
        wchar_t c = inText[i];
        // Exactly one digit is taken, so "@12" gives argument 1 followed by "2". The bounds test
        // precedes the look at the next element; in "@@3" the first "@" is copied and "@3" is
        // replaced.
        if (c == L'@' && i + 1 < inText.size() && inText[i + 1] >= L'0' && inText[i + 1] <= L'9') {
            out += inArguments[static_cast<std::size_t>(inText[i + 1] - L'0')];
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Fixed-point text with at most inMaxDecimals digits after the point, independent of the
// process locale. Without flag 4 trailing zeros are dropped down to inMinDecimals (and a
// bare point with them); a negative zero loses its sign; inMaxLength bounds the text.
std::string FormatFixed(double inValue, int inMinDecimals, int inMaxDecimals, std::uint32_t inFlags, int inMaxLength) {
    // The maximum is clamped first because it is the upper bound of the next clamp, which needs
    // bounds in order.
    inMaxDecimals = std::clamp(inMaxDecimals, 0, 17);
    inMinDecimals = std::clamp(inMinDecimals, 0, inMaxDecimals);
    std::string text;
    if (std::isnan(inValue)) {
        text = "nan";
    } else if (std::isinf(inValue)) {
        text = inValue < 0 ? "-inf" : "inf";
    } else {
        char buffer[400]; // the largest double has 309 digits before the point
        std::to_chars_result const r =
            std::to_chars(buffer, buffer + sizeof buffer, inValue, std::chars_format::fixed, inMaxDecimals);
        text.assign(buffer, r.ec == std::errc() ? r.ptr : buffer);
        std::size_t const point = text.find('.');
        // Without a point the zeros are significant: "100" must not shrink to "1".
        if ((inFlags & 4u) == 0 && point != std::string::npos) {
            // With a minimum of 2 and a maximum of 4, 1.5 is "1.5000" and keep is 4, leaving
            // "1.50". With a minimum of 0, 3 goes from "3.0000" to "3." and the next line drops
            // the point.
            std::size_t const keep = point + 1 + static_cast<std::size_t>(inMinDecimals);
            while (text.size() > keep && text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        // Done after rounding, so it also catches small negatives: -0.001 at two decimals is
        // "-0.00", trimmed to "-0" and then to "0".
        if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
            text.erase(0, 1);
        }
    }
    // Characters are cut from the end without rounding, so 123.456 with a limit of 5 gives
    // "123.4". A limit of 0 or less means no limit.
    if (inMaxLength > 0 && text.size() > static_cast<std::size_t>(inMaxLength)) {
        text.resize(static_cast<std::size_t>(inMaxLength));
    }
    return text;
}

} // namespace

// The unnamed base has no influence; the digits are decimal.
UTF16String NumberToString(double inValue, int, int inDecimals, std::uint32_t inFlags, int inMaxLength) {
    return AsciiToUTF16(FormatFixed(inValue, 0, inDecimals, inFlags, inMaxLength));
}

UTF8String NumberToUTF8String(double inValue, int inDecimals) {
    return Std8ToUTF8String(FormatFixed(inValue, 0, inDecimals, 0, 64));
}

UTF8String NumberToUTF8String(double inValue, int inMinDecimals, int inMaxDecimals, std::uint32_t inFlags,
                              int inMaxLength) {
    return Std8ToUTF8String(FormatFixed(inValue, inMinDecimals, inMaxDecimals, inFlags, inMaxLength));
}

namespace {

// For the text of a decimal number (sign, digits with an optional point, an optional
// exponent), the power of ten just above its magnitude: m for a value in [10^(m-1), 10^m).
// Saturates far beyond the double range; 0 for a value of zero.
long long DecimalMagnitude(char const* inBegin, char const* inEnd) {
    // The bound keeps the counters from overflowing: an exponent stops growing once it reaches
    // this value, so it stays below 10^10 and the final sum fits easily.
    constexpr long long kFar = 1000000000;
    char const* p = inBegin;
    if (p != inEnd && (*p == '-' || *p == '+')) ++p;
    // "123.4" counts its three digits before the point and gives 3; "0.00123" counts two zeros
    // after the point down to -2, as the value lies in [10^-3, 10^-2).
    long long magnitude = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    for (; p != inEnd && ((*p >= '0' && *p <= '9') || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (seenNonZero) {
            if (!seenPoint && magnitude < kFar) ++magnitude;
        } else if (*p != '0') {
            seenNonZero = true;
            if (!seenPoint) magnitude = 1;
        } else if (seenPoint && magnitude > -kFar) {
            --magnitude; // a zero between the point and the first other digit
        }
    }
    if (!seenNonZero) return 0;
    if (p != inEnd && (*p == 'e' || *p == 'E')) {
        ++p;
        bool const negativeExponent = p != inEnd && *p == '-';
        if (p != inEnd && (*p == '-' || *p == '+')) ++p;
        long long exponent = 0;
        for (; p != inEnd && *p >= '0' && *p <= '9'; ++p) {
            if (exponent < kFar) exponent = exponent * 10 + (*p - '0');
        }
        // The exponent shifts the magnitude directly: "1e400" gives 1 + 400 = 401.
        magnitude += negativeExponent ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

bool StringToNumber(UTF16String const& inText, double& outValue) {
    // Leading white space and a plus sign are skipped; the number is read in the C
    // locale whatever the process locale is, and what follows it is ignored.
    std::string narrow;
    narrow.reserve(inText.size());
    for (wchar_t c : inText) {
        // Stops at the first non-ASCII element, so a number followed by such text still reads,
        // while text that begins with one holds no number.
        if (c < 0 || c > 0x7F) break;
        narrow.push_back(static_cast<char>(c));
    }
    std::size_t start = narrow.find_first_not_of(" \t\r\n\v\f");
    if (start == std::string::npos) return false;
    // std::from_chars rejects a leading plus, so one is skipped here. It stays in place before a
    // minus, so that "+-5" is refused instead of being read as -5.
    if (narrow[start] == '+' && start + 1 < narrow.size() && narrow[start + 1] != '-') ++start;
    double value = 0.0;
    std::from_chars_result const r =
        std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value, std::chars_format::general);
    // An unmoved pointer means no number was matched. Trailing text is no failure: "12px" gives
    // 12.
    if (r.ptr == narrow.data() + start) return false;
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the double range: the infinity or zero of the right sign, as strtod gives.
        bool const negative = narrow[start] == '-';
        // On a range error from_chars leaves value unset, so the direction must come from the
        // text. Such values lie far from 1, which makes the sign of the magnitude enough: "1e400"
        // gives 401 and infinity, "-1e-400" gives -399 and negative zero.
        bool const tiny = DecimalMagnitude(narrow.data() + start, r.ptr) <= 0;
        value = tiny ? (negative ? -0.0 : 0.0)
                     : (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    outValue = value;
    return true;
}

// ---- ImmutableString ------------------------------------------------------------------

namespace {
// Built on first use, so strings constructed during static initialisation of other files can rely
// on it. Default construction shares this text and leaves no null pointer for the accessors to
// dereference.
std::shared_ptr<std::string const> const& EmptyText() {
    static std::shared_ptr<std::string const> const sEmpty = std::make_shared<std::string const>();
    return sEmpty;
}
} // namespace

ImmutableString::ImmutableString() : mText(EmptyText()) {}

// A null pointer gives empty text.
ImmutableString ImmutableString::_PrivateCreateStatic(char const* inText) {
    ImmutableString s;
    s.mText = std::make_shared<std::string const>(inText != nullptr ? inText : "");
    return s;
}

// Unpaired surrogates are replaced on the way in, so ToString() returns U+FFFD in their place.
ImmutableString ImmutableString::Create(UTF16String const& inText) {
    ImmutableString s;
    s.mText = std::make_shared<std::string const>(UTF16ToStd8String(inText));
    return s;
}

ImmutableString ImmutableString::CreateUTF8(UTF8String const& inText) {
    ImmutableString s;
    s.mText = std::make_shared<std::string const>(UTF8ToStd8String(inText));
    return s;
}

// Copies share one std::string, so they return the same zero-terminated address.
char const* ImmutableString::data() const noexcept { return mText->c_str(); }
// Counts UTF-8 bytes, not characters.
std::size_t ImmutableString::size() const noexcept { return mText->size(); }
UTF16String ImmutableString::ToString() const { return Std8ToUTF16String(*mText); }
UTF8String ImmutableString::ToUTF8String() const { return Std8ToUTF8String(*mText); }

// The pointer test settles copies without reading the text; strings made apart are compared by
// content.
bool ImmutableString::operator==(ImmutableString const& inOther) const noexcept {
    return mText == inOther.mText || *mText == *inOther.mText;
}
// std::string compares bytes as unsigned, so valid UTF-8 sorts by code point, consistently with
// operator==.
bool ImmutableString::operator<(ImmutableString const& inOther) const noexcept { return *mText < *inOther.mText; }

} // namespace moxcore
