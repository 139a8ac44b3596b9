#pragma once
// Pixel formats: a FourCC name together with a property word that states, field by
// field, the memory layout the name stands for. The built-in table knows 123 names;
// callers register names of their own (first character '@' or '_') in the custom
// registry.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include "moxcore/Strings.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace moxmediatypes {

// A FourCC. The first character of its text is the lowest byte: "VUYA" is 0x41595556.
// Names compare as plain 32-bit values, so letter case matters.
enum PixelFormatName : std::uint32_t {};

// The wildcard name (any pixel format) and the name of no valid format ("badf").
MOXMEDIATYPES_API extern unsigned int const kPixelFormatFourCC_Any;
MOXMEDIATYPES_API extern unsigned int const kPixelFormatFourCC_Invalid;

// How the chroma of a format is sampled (bits 11-12 of the property word).
enum Subsampling : std::uint32_t {
    kSubsampling_444 = 0,
    kSubsampling_422 = 1,
    kSubsampling_DV = 2, // the DV formats' own chroma layout
    kSubsampling_420 = 3,
};

// How the components of a format are arranged in planes (bits 21-22).
enum class Interleaving : std::uint32_t {
    kInterleaved = 0,       // all components of a pixel together
    kInterleavedChroma = 1, // a luma plane and one plane of interleaved chroma
    kPlanar = 2,            // one plane per component
};

namespace details {

// The fields of a property word, in one place. Bit 0 is the lowest bit.
namespace PropertyWord {

inline constexpr std::uint32_t kYUVMask = 0x1;             // luma and chroma, else RGB
inline constexpr std::uint32_t kDepthMask = 0xE;           // depth code, bits 1-3
inline constexpr std::uint32_t kFloatMask = 0x10;          // floating-point components
inline constexpr std::uint32_t kMatrixMask = 0x60;         // 0 BT.601, 1 BT.709, 2 BT.2020, 3 HDR
inline constexpr std::uint32_t kLimitedRangeMask = 0x80;   // video (limited) range
inline constexpr std::uint32_t kAlphaMask = 0x700;         // 0 none, 1 straight, 2 premultiplied, 3 ignored
inline constexpr std::uint32_t kSubsamplingMask = 0x1800;  // Subsampling
inline constexpr std::uint32_t kSwappedOrderMask = 0x2000; // the family's second component order
inline constexpr std::uint32_t kLinearMask = 0x4000;       // linear-light RGB
inline constexpr std::uint32_t kLayoutClassMask = 0x78000; // 0 ordinary, 1-8 DV, 9-14 MPEG, 15 unknown
inline constexpr std::uint32_t kValidityMask = 0x180000;
inline constexpr std::uint32_t kInterleavingMask = 0x600000; // Interleaving

inline constexpr int kDepthShift = 1;
inline constexpr int kMatrixShift = 5;
inline constexpr int kAlphaShift = 8;
inline constexpr int kSubsamplingShift = 11;
inline constexpr int kLayoutClassShift = 15;
inline constexpr int kInterleavingShift = 21;

inline constexpr std::uint32_t kValidityConcrete = 0x80000;
inline constexpr std::uint32_t kValidityWildcard = 0x100000;

inline constexpr std::uint32_t kDepthCode32 = 5; // the depth code of 32-bit components
inline constexpr std::uint32_t kLayoutClassUnknown = 15;
inline constexpr std::uint32_t kAlphaIgnored = 3;

// Layout class 15 with validity 0: a format of no known layout.
inline constexpr std::uint32_t kUnknownWord = 0x78000;
// Layout class 15 with the wildcard's validity.
inline constexpr std::uint32_t kWildcardWord = 0x178000;

constexpr bool IsYUV(std::uint32_t inWord) noexcept { return (inWord & kYUVMask) != 0; }
constexpr std::uint32_t GetDepthCode(std::uint32_t inWord) noexcept { return (inWord & kDepthMask) >> kDepthShift; }
constexpr bool IsFloat(std::uint32_t inWord) noexcept { return (inWord & kFloatMask) != 0; }
constexpr std::uint32_t GetMatrixCode(std::uint32_t inWord) noexcept { return (inWord & kMatrixMask) >> kMatrixShift; }
constexpr bool IsLimitedRange(std::uint32_t inWord) noexcept { return (inWord & kLimitedRangeMask) != 0; }
constexpr std::uint32_t GetAlphaKind(std::uint32_t inWord) noexcept { return (inWord & kAlphaMask) >> kAlphaShift; }
// Straight or premultiplied alpha; none and an ignored slot are no real alpha.
constexpr bool HasRealAlpha(std::uint32_t inWord) noexcept {
    std::uint32_t const kind = GetAlphaKind(inWord);
    return kind == 1 || kind == 2;
}
constexpr std::uint32_t GetSubsamplingCode(std::uint32_t inWord) noexcept {
    return (inWord & kSubsamplingMask) >> kSubsamplingShift;
}
constexpr bool IsSwappedOrder(std::uint32_t inWord) noexcept { return (inWord & kSwappedOrderMask) != 0; }
constexpr bool IsLinear(std::uint32_t inWord) noexcept { return (inWord & kLinearMask) != 0; }
constexpr std::uint32_t GetLayoutClass(std::uint32_t inWord) noexcept {
    return (inWord & kLayoutClassMask) >> kLayoutClassShift;
}
constexpr std::uint32_t GetValidity(std::uint32_t inWord) noexcept { return inWord & kValidityMask; }
constexpr bool IsConcrete(std::uint32_t inWord) noexcept { return GetValidity(inWord) == kValidityConcrete; }
constexpr std::uint32_t GetInterleavingCode(std::uint32_t inWord) noexcept {
    return (inWord & kInterleavingMask) >> kInterleavingShift;
}
constexpr bool IsDVLayout(std::uint32_t inWord) noexcept {
    std::uint32_t const layout = GetLayoutClass(inWord);
    return layout >= 1 && layout <= 8;
}

// Bits per component of a concrete word; 0 for any other word and for depth codes 6, 7.
constexpr std::uint32_t GetComponentBits(std::uint32_t inWord) noexcept {
    if (!IsConcrete(inWord)) return 0;
    constexpr std::uint32_t kBits[8] = {8, 10, 16, 16, 24, 32, 0, 0};
    return kBits[GetDepthCode(inWord)];
}

constexpr std::uint32_t WithField(std::uint32_t inWord, std::uint32_t inMask, int inShift,
                                  std::uint32_t inValue) noexcept {
    return (inWord & ~inMask) | ((inValue << inShift) & inMask);
}
constexpr std::uint32_t WithFlag(std::uint32_t inWord, std::uint32_t inMask, bool inSet) noexcept {
    return inSet ? (inWord | inMask) : (inWord & ~inMask);
}
constexpr std::uint32_t WithDepthCode(std::uint32_t inWord, std::uint32_t inCode) noexcept {
    return WithField(inWord, kDepthMask, kDepthShift, inCode);
}
constexpr std::uint32_t WithMatrixCode(std::uint32_t inWord, std::uint32_t inCode) noexcept {
    return WithField(inWord, kMatrixMask, kMatrixShift, inCode);
}
constexpr std::uint32_t WithAlphaKind(std::uint32_t inWord, std::uint32_t inKind) noexcept {
    return WithField(inWord, kAlphaMask, kAlphaShift, inKind);
}
constexpr std::uint32_t WithSubsamplingCode(std::uint32_t inWord, std::uint32_t inCode) noexcept {
    return WithField(inWord, kSubsamplingMask, kSubsamplingShift, inCode);
}
constexpr std::uint32_t WithLayoutClass(std::uint32_t inWord, std::uint32_t inClass) noexcept {
    return WithField(inWord, kLayoutClassMask, kLayoutClassShift, inClass);
}
constexpr std::uint32_t WithValidity(std::uint32_t inWord, std::uint32_t inValidity) noexcept {
    return (inWord & ~kValidityMask) | (inValidity & kValidityMask);
}
constexpr std::uint32_t WithInterleavingCode(std::uint32_t inWord, std::uint32_t inCode) noexcept {
    return WithField(inWord, kInterleavingMask, kInterleavingShift, inCode);
}

} // namespace PropertyWord

// The name of four characters of FourCC text, the first character in the lowest byte.
constexpr PixelFormatName PixelFormatNameFromText(char const (&inText)[5]) noexcept {
    return static_cast<PixelFormatName>(static_cast<std::uint32_t>(static_cast<unsigned char>(inText[0])) |
                                        static_cast<std::uint32_t>(static_cast<unsigned char>(inText[1])) << 8 |
                                        static_cast<std::uint32_t>(static_cast<unsigned char>(inText[2])) << 16 |
                                        static_cast<std::uint32_t>(static_cast<unsigned char>(inText[3])) << 24);
}

inline constexpr std::uint32_t kFourCCAnyValue = 0;
inline constexpr std::uint32_t kFourCCInvalidValue = 0x66646162; // "badf"

} // namespace details

// The name of a FourCC text of exactly four bytes, the first byte in the lowest byte:
// PixelFormatNameFromFourCC("v210") is the name of the built-in v210 format. Text of any
// other length gives no name. Case matters, and nothing else is checked: a name that no
// table row or registration knows still converts, and LookupPropertiesForName then gives
// it the word of no known layout.
constexpr std::optional<PixelFormatName> PixelFormatNameFromFourCC(std::string_view inText) noexcept {
    if (inText.size() != 4) return std::nullopt;
    std::uint32_t name = 0;
    for (std::size_t i = 4; i-- > 0;) name = name << 8 | static_cast<unsigned char>(inText[i]);
    return static_cast<PixelFormatName>(name);
}

// A name of the caller's own, kept in the custom registry: its first character (the
// lowest byte) is '@' or '_'.
constexpr bool IsCustomPixelFormatName(PixelFormatName inName) noexcept {
    std::uint32_t const first = static_cast<std::uint32_t>(inName) & 0xFF;
    return first == '@' || first == '_';
}

// One 32-bit property word. The default word 0x78000 is a format of no known layout.
struct PixelFormatProperties {
    constexpr PixelFormatProperties() noexcept = default;
    constexpr explicit PixelFormatProperties(std::uint32_t inWord) noexcept : mWord(inWord) {}

    constexpr std::uint32_t GetWord() const noexcept { return mWord; }

    constexpr bool operator==(PixelFormatProperties const& inOther) const noexcept { return mWord == inOther.mWord; }
    constexpr bool operator!=(PixelFormatProperties const& inOther) const noexcept { return mWord != inOther.mWord; }

    std::uint32_t mWord = details::PropertyWord::kUnknownWord;
};

// The property word of a name: the wildcard word for kPixelFormatFourCC_Any, the word
// registered for a custom name, the word of the first built-in row with the name, and
// 0x78000 for a name that nothing knows.
MOXMEDIATYPES_API PixelFormatProperties LookupPropertiesForName(PixelFormatName inName);

// The built-in name whose property word is exactly the argument (the first such row),
// kPixelFormatFourCC_Any for a wildcard word, else kPixelFormatFourCC_Invalid. Custom
// names are never returned.
MOXMEDIATYPES_API PixelFormatName GuessNameForProperties(PixelFormatProperties inProperties);

// The descriptive name of the built-in row for the name, "Invalid" for every other name
// and for the rows that have none.
MOXMEDIATYPES_API moxcore::UTF8String GetFourCCDescriptiveName(PixelFormatName inName);

// Stores the properties of a name in the custom registry; the last registration of a
// name wins. Any 32-bit value may be registered, but only custom names are resolved
// through the registry by LookupPropertiesForName.
MOXMEDIATYPES_API void RegisterCustomPixelFormatProperties(unsigned int inName, PixelFormatProperties inProperties);

// The registered name whose properties equal the argument in all bits (the smallest
// such name value), or kPixelFormatFourCC_Invalid.
MOXMEDIATYPES_API unsigned int FindCustomPixelFormatByProperties(PixelFormatProperties inProperties);

// A FourCC name and its property word. Equal when both words are equal.
struct PixelFormat {
    // kPixelFormat_Invalid.
    constexpr PixelFormat() noexcept = default;
    constexpr PixelFormat(PixelFormatName inName, PixelFormatProperties inProperties) noexcept
        : mName(inName), mProperties(inProperties) {}
    // The name with the property word that LookupPropertiesForName gives for it.
    explicit PixelFormat(PixelFormatName inName) : mName(inName), mProperties(LookupPropertiesForName(inName)) {}

    constexpr PixelFormatName GetName() const noexcept { return mName; }
    constexpr PixelFormatProperties GetProperties() const noexcept { return mProperties; }

    constexpr bool operator==(PixelFormat const& inOther) const noexcept {
        return mName == inOther.mName && mProperties == inOther.mProperties;
    }
    constexpr bool operator!=(PixelFormat const& inOther) const noexcept { return !(*this == inOther); }

    PixelFormatName mName = static_cast<PixelFormatName>(details::kFourCCInvalidValue);
    PixelFormatProperties mProperties;
};

// The result of every failed selection: { "badf", 0x78000 }.
inline constexpr PixelFormat kPixelFormat_Invalid{static_cast<PixelFormatName>(details::kFourCCInvalidValue),
                                                  PixelFormatProperties(details::PropertyWord::kUnknownWord)};
// The wildcard entry of a list of acceptable formats: { 0, 0x178000 }.
inline constexpr PixelFormat kPixelFormat_Any{static_cast<PixelFormatName>(details::kFourCCAnyValue),
                                              PixelFormatProperties(details::PropertyWord::kWildcardWord)};

// Diagnostic text: the format's description (PixelFormatDescription). The narrow and the
// unsigned-char stream receive the same UTF-8 bytes, the wide stream the UTF-16 text.
// (An unsigned-char stream uses the generic char_traits of GNU libstdc++.)
MOXMEDIATYPES_API std::ostream& operator<<(std::ostream& ioStream, PixelFormat const& inPixelFormat);
MOXMEDIATYPES_API std::basic_ostream<unsigned char>& operator<<(std::basic_ostream<unsigned char>& ioStream,
                                                                PixelFormat const& inPixelFormat);
MOXMEDIATYPES_API std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& ioStream,
                                                          PixelFormat const& inPixelFormat);

} // namespace moxmediatypes
