// Memory sizes of pixel formats: padded row bytes, frame sizes of every layout family,
// the fixed DV frames and the padded video-frame header.
//
// Sizes are computed in 64 bits. Quantities derived from the width (row bytes and the
// plane widths of the codec layouts) must fit a signed 32-bit int, as buffers of this
// suite are walked with 32-bit row strides; a width or height of 0 or below, or a width
// quantity beyond 32 bits, gives 0 with the usual report.

#include "moxmediatypes/PixelFormatUtils.h"
#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Numbers.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace moxmediatypes {

namespace {

namespace pw = details::PropertyWord;

constexpr char const kSourceFile[] = "moxmediatypes/src/PixelFormatSize";

struct DVFrame {
    int width;
    int height;
    std::size_t bytes;
};

// By layout class; class 0 is no DV layout.
constexpr DVFrame kDVFrames[9] = {
    {0, 0, 0},
    {720, 480, 120000},   // 1 NTSC DV25
    {720, 576, 144000},   // 2 PAL DV25
    {960, 720, 240000},   // 3 NTSC DV100 720p
    {960, 720, 288000},   // 4 PAL DV100 720p
    {1280, 1080, 480000}, // 5 NTSC DV100 1080i
    {1440, 1080, 576000}, // 6 PAL DV100 1080i
    {720, 480, 240000},   // 7 NTSC DV50
    {720, 576, 288000},   // 8 PAL DV50
};

// A width quantity that does not fit a signed 32-bit int.
constexpr std::int64_t kNoWidth = -1;

// inValue (0 or more, well below 2^62) rounded up to a multiple of the power of two inAlignment.
constexpr std::int64_t AlignUp(std::int64_t inValue, std::int64_t inAlignment) noexcept {
    return (inValue + inAlignment - 1) & ~(inAlignment - 1);
}

// inValue rounded up to a multiple of inAlignment when the result fits a signed 32-bit
// int, else kNoWidth.
constexpr std::int64_t AlignWidth(std::int64_t inValue, std::int64_t inAlignment) noexcept {
    if (inValue < 0) return kNoWidth;
    std::int64_t const aligned = AlignUp(inValue, inAlignment);
    return aligned <= std::numeric_limits<std::int32_t>::max() ? aligned : kNoWidth;
}

// The product of sizes, or 0 when it does not fit size_t.
std::size_t SizeProduct(std::uint64_t inA, std::uint64_t inB) noexcept {
    std::uint64_t product = 0;
    return safe::CheckedMul(inA, inB, product) ? static_cast<std::size_t>(product) : 0;
}
std::size_t SizeSum(std::uint64_t inA, std::uint64_t inB) noexcept {
    std::uint64_t sum = 0;
    return safe::CheckedAdd(inA, inB, sum) ? static_cast<std::size_t>(sum) : 0;
}

// The packed 10-bit 4:2:2 layout: six pixels in 16 bytes.
bool IsPacked10Bit422(std::uint32_t inWord) noexcept {
    return pw::GetLayoutClass(inWord) == 0 && pw::IsYUV(inWord) && pw::GetDepthCode(inWord) == 1 &&
           !pw::IsFloat(inWord) && pw::GetSubsamplingCode(inWord) == kSubsampling_422 &&
           pw::GetInterleavingCode(inWord) == 0 && pw::GetAlphaKind(inWord) == 0;
}

std::int64_t RowBytesOf(PixelFormat const& inPixelFormat, int inWidth) noexcept {
    std::uint32_t const word = inPixelFormat.mProperties.mWord;
    if (!pw::IsConcrete(word) || inWidth <= 0) return 0;
    std::int64_t const width = inWidth;
    if (IsPacked10Bit422(word)) return AlignWidth(16 * ((width + 5) / 6), 128);
    std::int64_t const bytes = static_cast<std::int64_t>(GetBytesPerPixel(inPixelFormat)) * width;
    Subsampling const subsampling = GetSubsampling(inPixelFormat);
    if (subsampling == kSubsampling_422) return AlignWidth(bytes, 16);
    if (subsampling == kSubsampling_444 && GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma)
        return AlignWidth(bytes, 16);
    if (pw::GetLayoutClass(word) == 0) return AlignWidth(bytes, 64);
    return 0;
}

[[gnu::cold, gnu::noinline]] void ReportNoRowBytes() {
    MOX_REPORT(kSourceFile, "moxmediatypes::UncompressedPixelFormatRowBytes", "rowBytes != 0", "");
}

std::size_t RowBytesReported(PixelFormat const& inPixelFormat, int inWidth) {
    std::int64_t const rowBytes = RowBytesOf(inPixelFormat, inWidth);
    if (rowBytes <= 0) {
        ReportNoRowBytes();
        return 0;
    }
    return static_cast<std::size_t>(rowBytes);
}

std::size_t GetUncompressedPlanarPixelFormatSize(PixelFormat const& inPixelFormat, std::int64_t inHeight,
                                                 std::size_t inRowBytes) {
    char const* const function = "moxmediatypes::`anonymous-namespace'::GetUncompressedPlanarPixelFormatSize";
    MOX_CHECK(GetInterleavingType(inPixelFormat) == Interleaving::kPlanar, kSourceFile, function,
              "GetInterleavingType(inPixelFormat) == Interleaving::kPlanar", "");
    MOX_CHECK(Is4444Subsampling(inPixelFormat) || Is444Subsampling(inPixelFormat), kSourceFile, function,
              "Is4444Subsampling(inPixelFormat) || Is444Subsampling(inPixelFormat)", "");
    return SizeProduct(SizeProduct(GetNumberOfPlanes(inPixelFormat), static_cast<std::uint64_t>(inHeight)), inRowBytes);
}

std::size_t GetChromaInterleavedPixelFormatSize(PixelFormat const& inPixelFormat, std::int64_t inHeight,
                                                std::size_t inRowBytes) {
    char const* const function = "moxmediatypes::`anonymous-namespace'::GetChromaInterleavedPixelFormatSize";
    MOX_CHECK(GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma, kSourceFile, function,
              "GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma", "");
    MOX_CHECK(Is422Subsampling(inPixelFormat), kSourceFile, function, "Is422Subsampling(inPixelFormat)", "");
    return SizeProduct(SizeProduct(GetNumberOfPlanes(inPixelFormat), static_cast<std::uint64_t>(inHeight)), inRowBytes);
}

// The chroma plane holds two samples per pixel, so it counts twice.
std::size_t Get444ChromaInterleavedPixelFormatSize(PixelFormat const& inPixelFormat, std::int64_t inHeight,
                                                   std::size_t inRowBytes) {
    char const* const function = "moxmediatypes::`anonymous-namespace'::Get444ChromaInterleavedPixelFormatSize";
    MOX_CHECK(GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma, kSourceFile, function,
              "GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma", "");
    MOX_CHECK(GetSubsampling(inPixelFormat) == kSubsampling_444, kSourceFile, function,
              "GetSubsampling(inPixelFormat) == kSubsampling_444", "");
    return SizeProduct(SizeProduct(GetNumberOfPlanes(inPixelFormat) + 1, static_cast<std::uint64_t>(inHeight)),
                       inRowBytes);
}

std::size_t FrameBytesOf(PixelFormat const& inPixelFormat, int inWidth, int inHeight) {
    std::uint32_t const word = inPixelFormat.mProperties.mWord;
    std::uint32_t const layout = pw::GetLayoutClass(word);
    if (pw::IsDVLayout(word)) return kDVFrames[layout].bytes;

    std::int64_t const width = inWidth;
    // A height of 0 or below sizes no rows.
    std::int64_t const height = inHeight > 0 ? inHeight : 0;
    bool const yuv420 = pw::IsYUV(word) && pw::GetSubsamplingCode(word) == kSubsampling_420;
    if (yuv420 && layout >= 9 && layout <= 14) {
        if (inWidth <= 0 || inHeight <= 0) return 0;
        // A luma plane of H rows, a chroma plane of half as many (rounded up), one more row.
        std::uint64_t const rows = static_cast<std::uint64_t>(height + (height + 1) / 2 + 1);
        if (layout >= 13) {
            // Biplanar: 16-bit samples for the 10-bit rows, else 8-bit.
            std::int64_t const rowBytes = AlignWidth(pw::GetDepthCode(word) == 1 ? 2 * width : width, 128);
            if (rowBytes == kNoWidth) return 0;
            return SizeProduct(static_cast<std::uint64_t>(rowBytes), rows);
        }
        // Three planes: luma and both chroma planes side by side, rows aligned to 32, and
        // one further chroma row.
        std::int64_t const luma = AlignWidth(width, 128);
        std::int64_t const chroma = AlignWidth(width / 2, 128);
        std::int64_t const both = (luma == kNoWidth || chroma == kNoWidth) ? kNoWidth : AlignWidth(luma + chroma, 1);
        if (both == kNoWidth) return 0;
        return SizeSum(SizeProduct(static_cast<std::uint64_t>(both), static_cast<std::uint64_t>(AlignUp(height, 32))),
                       static_cast<std::uint64_t>(chroma));
    }

    if (!pw::IsConcrete(word) || layout != 0) return 0;
    // A width of 0 or below has no row bytes, which is reported like any other row.
    std::size_t const rowBytes = RowBytesReported(inPixelFormat, inWidth);
    Interleaving const interleaving = GetInterleavingType(inPixelFormat);
    if (interleaving == Interleaving::kPlanar)
        return GetUncompressedPlanarPixelFormatSize(inPixelFormat, height, rowBytes);
    if (interleaving == Interleaving::kInterleavedChroma) {
        if (GetSubsampling(inPixelFormat) != kSubsampling_444)
            return GetChromaInterleavedPixelFormatSize(inPixelFormat, height, rowBytes);
        return Get444ChromaInterleavedPixelFormatSize(inPixelFormat, height, rowBytes);
    }
    return SizeProduct(rowBytes, static_cast<std::uint64_t>(height));
}

[[gnu::cold, gnu::noinline]] void ReportNoBufferSize() {
    MOX_REPORT(kSourceFile, "moxmediatypes::PixelFormatSize", "bufferSize != 0", "");
}

} // namespace

std::size_t UncompressedPixelFormatRowBytes(PixelFormat const& inPixelFormat, int inWidth) {
    return RowBytesReported(inPixelFormat, inWidth);
}

std::size_t PixelFormatSize(PixelFormat const& inPixelFormat, int inWidth, int inHeight) {
    std::size_t const bufferSize = FrameBytesOf(inPixelFormat, inWidth, inHeight);
    if (bufferSize == 0) ReportNoBufferSize();
    return bufferSize;
}

void FixedSizedFormatDimensions(PixelFormat const& inPixelFormat, int& outWidth, int& outHeight) {
    if (!IsDV(inPixelFormat)) {
        MOX_REPORT(kSourceFile, "moxmediatypes::FixedSizedFormatDimensions", "IsDV(inPixelFormat)", "");
        return;
    }
    DVFrame const& frame = kDVFrames[pw::GetLayoutClass(inPixelFormat.mProperties.mWord)];
    outWidth = frame.width;
    outHeight = frame.height;
}

unsigned int GetVideoFrameHeaderPaddedSize() {
    return static_cast<unsigned int>(moxcore::NumericCast(std::size_t{512}));
}

} // namespace moxmediatypes
