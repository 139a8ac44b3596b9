#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Export.h"
#include "moxcore/Memory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

namespace moxcore {

// UTF-16 text: one UTF-16 code unit per wchar_t element (characters beyond the basic
// plane take two elements, a surrogate pair).
using UTF16Char = wchar_t;
using UTF16String = std::basic_string<wchar_t, std::char_traits<wchar_t>, STLAllocator<wchar_t>>;
// UTF-8 text held as bytes.
using UTF8Char = unsigned char;
using UTF8String = std::basic_string<unsigned char, std::char_traits<unsigned char>, STLAllocator<unsigned char>>;

using oUTF16StringStream = std::basic_ostringstream<wchar_t, std::char_traits<wchar_t>, STLAllocator<wchar_t>>;
using iUTF16StringStream = std::basic_istringstream<wchar_t, std::char_traits<wchar_t>, STLAllocator<wchar_t>>;

// A byte stream of UTF-8 text. The standard library has no number formatting for
// unsigned char streams, so numbers and narrow text are formatted by the overloads
// below with the stream's own flags and precision.
class oUTF8StringStream
    : public std::basic_ostringstream<unsigned char, std::char_traits<unsigned char>, STLAllocator<unsigned char>> {
public:
    oUTF8StringStream() = default;
};

namespace detail {
template <typename T>
void WriteNarrow(oUTF8StringStream& ioStream, T const& inValue) {
    std::ostringstream s;
    s.flags(ioStream.flags());
    s.precision(ioStream.precision());
    s << inValue;
    std::string const text = s.str();
    ioStream.write(reinterpret_cast<unsigned char const*>(text.data()), static_cast<std::streamsize>(text.size()));
}
} // namespace detail

template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, unsigned char>>>
oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, T inValue) {
    if constexpr (std::is_same_v<T, char>) {
        ioStream.put(static_cast<unsigned char>(inValue));
    } else {
        detail::WriteNarrow(ioStream, inValue);
    }
    return ioStream;
}
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, char const* inText);
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, std::string const& inText);
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, UTF8String const& inText);
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, unsigned char const* inText);
// UTF-16 text is written converted to UTF-8.
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, UTF16String const& inText);
MOXCORE_API oUTF8StringStream& operator<<(oUTF8StringStream& ioStream, wchar_t const* inText);
// Anything with a narrow operator<< (value types of the library).
// (The stream type is a parameter checked first, so that testing a narrow stream for an
// operator<< never instantiates this template again.)
template <typename S, typename T, typename = std::enable_if_t<std::is_same_v<S, oUTF8StringStream>>,
          typename = std::enable_if_t<!std::is_arithmetic_v<T>>,
          typename = decltype(std::declval<std::ostream&>() << std::declval<T const&>())>
S& operator<<(S& ioStream, T const& inValue) {
    detail::WriteNarrow(ioStream, inValue);
    return ioStream;
}

// Conversions. Invalid input never fails: malformed UTF-8 or unpaired surrogates
// become U+FFFD.
MOXCORE_API UTF16String UTF8to16(UTF8String const& inText);
MOXCORE_API UTF16String UTF8to16(unsigned char const* inText, std::size_t inLength);
MOXCORE_API UTF8String UTF16to8(UTF16String const& inText);
MOXCORE_API UTF8String UTF16to8(wchar_t const* inText);
// Narrow (UTF-8) standard strings.
MOXCORE_API UTF16String Std8ToUTF16String(std::string const& inText);
MOXCORE_API UTF8String Std8ToUTF8String(std::string const& inText);
MOXCORE_API std::string UTF8ToStd8String(UTF8String const& inText);
MOXCORE_API std::string UTF16ToStd8String(UTF16String const& inText);
// ASCII, character for character.
MOXCORE_API UTF16String AsciiToUTF16(char const* inText);
MOXCORE_API UTF16String AsciiToUTF16(std::string const& inText);
MOXCORE_API UTF8String AsciiToUTF8(char const* inText);

// Trims white space (space, tab, CR, LF, vertical tab, form feed) in place.
MOXCORE_API void LeftTrim(UTF16String& ioText);
MOXCORE_API void RightTrim(UTF16String& ioText);
MOXCORE_API void LeftTrim(UTF8String& ioText);
MOXCORE_API void RightTrim(UTF8String& ioText);

// One pass over inText: each "@0".."@9" is replaced by the matching argument; the
// arguments themselves are never scanned again, and anything else (a lone "@", an "@"
// at the end) is copied unchanged.
MOXCORE_API UTF16String ReplaceInString(UTF16String const& inText, std::array<UTF16String, 10> const& inArguments);

// Number to text with inDecimals digits after the point. inFlags bit 4 asks for
// trailing zeros to be kept; inMaxLength bounds the text. inBase is accepted as 1.
MOXCORE_API UTF16String NumberToString(double inValue, int inBase, int inDecimals, std::uint32_t inFlags,
                                       int inMaxLength);
MOXCORE_API UTF8String NumberToUTF8String(double inValue, int inDecimals);
// Number to UTF-8 text with at least inMinDecimals and at most inMaxDecimals digits after
// the point: the value is rounded to inMaxDecimals digits and trailing zeros beyond
// inMinDecimals are dropped (inFlags bit 4 keeps them all); inMaxLength bounds the text.
MOXCORE_API UTF8String NumberToUTF8String(double inValue, int inMinDecimals, int inMaxDecimals, std::uint32_t inFlags,
                                          int inMaxLength);
// Text to a double; returns false (and leaves outValue) when the text holds no number.
MOXCORE_API bool StringToNumber(UTF16String const& inText, double& outValue);

// Shared, immutable text. Two strings made apart compare equal when their text is equal;
// data() gives the stored text, whose address is stable for the life of the string.
class MOXCORE_API ImmutableString {
public:
    ImmutableString();
    // A constant made at load from ASCII (or UTF-8) text.
    static ImmutableString _PrivateCreateStatic(char const* inText);
    static ImmutableString Create(UTF16String const& inText);
    static ImmutableString CreateUTF8(UTF8String const& inText);

    char const* data() const noexcept;
    std::size_t size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    UTF16String ToString() const;
    UTF8String ToUTF8String() const;

    bool operator==(ImmutableString const& inOther) const noexcept;
    bool operator!=(ImmutableString const& inOther) const noexcept { return !(*this == inOther); }
    bool operator<(ImmutableString const& inOther) const noexcept;

private:
    std::shared_ptr<std::string const> mText;
};

} // namespace moxcore
