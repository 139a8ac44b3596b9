#pragma once
// Property accessors, selection, conversion cost and memory sizes of pixel formats.
// All of them read only the property word of a format.

#include "moxcore/LanguageCheck.h"

#include "moxmediatypes/Export.h"
#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/RenderQuality.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace moxmediatypes {

// A list of pixel formats; earlier entries win ties.
using PixelFormatVector = std::vector<PixelFormat, moxcore::STLAllocator<PixelFormat>>;

// ---- Property accessors ---------------------------------------------------------------

// A concrete format (validity bits 0x80000).
inline bool IsValidPixelFormat(PixelFormat const& inPixelFormat) noexcept {
    return details::PropertyWord::IsConcrete(inPixelFormat.mProperties.mWord);
}
inline Subsampling GetSubsampling(PixelFormat const& inPixelFormat) noexcept {
    return static_cast<Subsampling>(details::PropertyWord::GetSubsamplingCode(inPixelFormat.mProperties.mWord));
}
inline Interleaving GetInterleavingType(PixelFormat const& inPixelFormat) noexcept {
    return static_cast<Interleaving>(details::PropertyWord::GetInterleavingCode(inPixelFormat.mProperties.mWord));
}
// One of the eight DV layouts (layout classes 1 to 8).
inline bool IsDV(PixelFormat const& inPixelFormat) noexcept {
    return details::PropertyWord::IsDVLayout(inPixelFormat.mProperties.mWord);
}
// Valid, 4:4:4 and with an alpha kind.
inline bool Is4444Subsampling(PixelFormat const& inPixelFormat) noexcept {
    return IsValidPixelFormat(inPixelFormat) && GetSubsampling(inPixelFormat) == kSubsampling_444 &&
           details::PropertyWord::GetAlphaKind(inPixelFormat.mProperties.mWord) != 0;
}
// Valid, 4:4:4 and without an alpha kind.
inline bool Is444Subsampling(PixelFormat const& inPixelFormat) noexcept {
    return IsValidPixelFormat(inPixelFormat) && GetSubsampling(inPixelFormat) == kSubsampling_444 &&
           details::PropertyWord::GetAlphaKind(inPixelFormat.mProperties.mWord) == 0;
}
inline bool Is422Subsampling(PixelFormat const& inPixelFormat) noexcept {
    return IsValidPixelFormat(inPixelFormat) && GetSubsampling(inPixelFormat) == kSubsampling_422;
}

// ---- Bytes per pixel and planes ------------------------------------------------------

// Bytes of one pixel (of one plane for planar formats); 0 where a pixel has no whole
// number of bytes (the packed 10-bit 4:2:2 layout) or the word is no concrete layout.
inline std::uint32_t GetBytesPerPixel(PixelFormat const& inPixelFormat) noexcept {
    namespace pw = details::PropertyWord;
    std::uint32_t const word = inPixelFormat.mProperties.mWord;
    std::uint32_t const bits = pw::GetComponentBits(word);
    bool const valid = pw::IsConcrete(word);
    Subsampling const subsampling = GetSubsampling(inPixelFormat);
    Interleaving const interleaving = GetInterleavingType(inPixelFormat);
    std::uint32_t const alpha = pw::GetAlphaKind(word);

    if (interleaving == Interleaving::kPlanar) return bits / 8;
    if (valid && subsampling == kSubsampling_444) {
        if (interleaving == Interleaving::kInterleavedChroma) return bits / 8;
        if (alpha != 0) return 4 * bits / 8;
    }
    if (valid && subsampling == kSubsampling_422) {
        if (pw::IsYUV(word) && interleaving == Interleaving::kInterleavedChroma) return 2;
        // 10-bit samples in 16-bit containers; the packed 10-bit layout has no whole bytes.
        if (bits == 10) return alpha == pw::kAlphaIgnored ? 4 : 0;
        return 2 * bits / 8;
    }
    if (bits == 10) return 4; // packed 10-bit RGB, and the 10-bit 4:2:0 rows
    if (valid && subsampling == kSubsampling_444 && alpha == 0) return 3 * bits / 8;
    return 0;
}

// Number of planes of a format; a planar format that is not 4:4:4 is reported and
// counts as one plane.
inline std::size_t GetNumberOfPlanes(PixelFormat const& inPixelFormat) {
    namespace pw = details::PropertyWord;
    std::uint32_t const word = inPixelFormat.mProperties.mWord;
    bool const valid444 = pw::IsConcrete(word) && GetSubsampling(inPixelFormat) == kSubsampling_444;
    bool const hasAlpha = pw::GetAlphaKind(word) != 0;
    switch (GetInterleavingType(inPixelFormat)) {
    case Interleaving::kPlanar:
        if (valid444) return hasAlpha ? 4 : 3;
        MOX_REPORT("moxmediatypes/PixelFormatUtils", "moxmediatypes::GetNumberOfPlanes", "false",
                   "Unimplemented planar format");
        return 1;
    case Interleaving::kInterleavedChroma:
        return (valid444 && hasAlpha) ? 3 : 2; // luma, interleaved chroma (and alpha)
    default:
        return 1;
    }
}

// ---- Conversion cost and selection ---------------------------------------------------

// The cost, 0 to 10000, of converting frames of one property word into another;
// 10000 means the conversion is not possible.
MOXMEDIATYPES_API int PixelConversionCost(PixelFormatProperties const& inSource,
                                          PixelFormatProperties const& inDestination, RenderQuality inQuality);

// The format in which frames should pass from a producer offering the sources to a
// consumer accepting the destinations (which may list kPixelFormat_Any). With
// inKeepPreferred set, the preferred format is returned whenever it is acceptable.
MOXMEDIATYPES_API PixelFormat SelectNearestPixelFormat(PixelFormatVector const& inSources,
                                                       PixelFormat const& inPreferred,
                                                       PixelFormatVector const& inDestinations, RenderQuality inQuality,
                                                       bool inKeepPreferred);

// The source that converts most cheaply into the destination word.
MOXMEDIATYPES_API PixelFormat SelectNearestSourcePixelFormat(PixelFormatVector const& inSources,
                                                             PixelFormatProperties const& inDestination,
                                                             RenderQuality inQuality);

// A 4:4:4 format with an alpha channel (or an ignored alpha slot) that the format can be
// converted to.
MOXMEDIATYPES_API PixelFormat Select4444PixelFormat(PixelFormat const& inPixelFormat, RenderQuality inQuality);

// The format that a DV format decodes into; any other format is returned unchanged.
MOXMEDIATYPES_API PixelFormat SelectDVDecompressionFormat(PixelFormat const& inPixelFormat);

// The RGB format of the same depth, alpha kind, order, linearity and interleaving.
MOXMEDIATYPES_API PixelFormat SelectSameBitDepthRGBPixelFormat(PixelFormat const& inPixelFormat);

// ---- Sizes ---------------------------------------------------------------------------

// Padded bytes of one row of an uncompressed format; 0 (reported) when there is none.
MOXMEDIATYPES_API std::size_t UncompressedPixelFormatRowBytes(PixelFormat const& inPixelFormat, int inWidth);

// Bytes of one frame; the fixed size of a DV frame whatever the dimensions; 0
// (reported) when it cannot be computed.
MOXMEDIATYPES_API std::size_t PixelFormatSize(PixelFormat const& inPixelFormat, int inWidth, int inHeight);

// Writes the frame dimensions of a DV format; any other format is reported and the
// outputs are left as they are.
MOXMEDIATYPES_API void FixedSizedFormatDimensions(PixelFormat const& inPixelFormat, int& outWidth, int& outHeight);

// Padded bytes of a video-frame header: 512.
MOXMEDIATYPES_API unsigned int GetVideoFrameHeaderPaddedSize();

} // namespace moxmediatypes
