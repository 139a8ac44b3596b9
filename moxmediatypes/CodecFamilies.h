#pragma once
// Codec families of the four-character codes (FourCCs) that media files name their video
// and audio codecs by. A codec FourCC is compared as an unsigned 32-bit integer whose most
// significant byte holds the first character: "avc1" is 0x61766331. (This is the reverse of
// the byte order of a PixelFormatName.)

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"

#include <cstdint>
#include <string>

namespace moxmediatypes {

namespace details {
// The codec FourCC of a four-character literal, first character in the most significant
// byte: CodecFourCC("avc1") == 0x61766331. Only a literal of exactly four characters binds.
constexpr std::uint32_t CodecFourCC(char const (&inCode)[5]) noexcept {
    return (std::uint32_t{static_cast<unsigned char>(inCode[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(inCode[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(inCode[2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(inCode[3])};
}
} // namespace details

// The display name of the codec family of a FourCC ("ProRes", "H.264", "Uncompressed (PCM)",
// ...), or "unknown" for a code the library does not know. Not localized. The code is taken
// as it is: translate it first with TranslateFourCC where an alternative code may appear.
MOXMEDIATYPES_API std::string GetCodecFamilyName(unsigned int inFourCC);

// The code that stands for the same codec where a few alternative codes exist ("cva1" to
// "cva4" give "avci", "MCPT" gives "MPEG"); every other code is returned unchanged.
MOXMEDIATYPES_API unsigned int TranslateFourCC(unsigned int inFourCC);

} // namespace moxmediatypes
