#pragma once
// The built-in pixel-format table as constant data, for the lookups of PixelFormatTable.cpp
// and for the project's tests and fuzz targets. Each row of PixelFormatTable.inl names the
// fields of its property word; Fields composes them into the word, whose layout is that of
// details::PropertyWord. Internal to the library.

#include "moxmediatypes/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace moxmediatypes::details::PixelFormatTable {

// ---- The values a row names ----------------------------------------------------------

// Bits per component: the depth codes 0 to 3 ("15u" is the code of the 16-bit formats of
// that name), and 32-bit floating point (depth code 5 with the float flag).
enum DepthCode : std::uint32_t { k8u = 0, k10u = 1, k15u = 2, k16u = 3, k32f = PropertyWord::kDepthCode32 };

enum MatrixCode : std::uint32_t { k601 = 0, k709 = 1, k2020 = 2, kHDR = 3 };

// Straight alpha, premultiplied alpha, or an alpha slot that is ignored (the pixel is
// opaque); a row that names none has no alpha channel.
enum AlphaKind : std::uint32_t { kStraight = 1, kPremultiplied = 2, kIgnored = PropertyWord::kAlphaIgnored };

inline constexpr Subsampling k422 = kSubsampling_422;
inline constexpr Subsampling kDV = kSubsampling_DV;
inline constexpr Subsampling k420 = kSubsampling_420;

inline constexpr Interleaving kBiplanar = Interleaving::kInterleavedChroma;
inline constexpr Interleaving kPlanar = Interleaving::kPlanar;

// The codec layouts; class 0 is the ordinary layout that the other fields describe fully.
// The MPEG classes keep their plane arrangement here, not in the interleaving field.
enum LayoutClass : std::uint32_t {
    kNTSCDV25 = 1,
    kPALDV25 = 2,
    kNTSCDV100_720p = 3,
    kPALDV100_720p = 4,
    kNTSCDV100_1080i = 5,
    kPALDV100_1080i = 6,
    kNTSCDV50 = 7,
    kPALDV50 = 8,
    kMPEG2Field = 9, // YUV 4:2:0, three planes
    kMPEG2Frame = 10,
    kMPEG4Field = 11,
    kMPEG4Frame = 12,
    kMPEG4FieldBiplanar = 13, // YUV 4:2:0, a luma plane and one of interleaved chroma
    kMPEG4FrameBiplanar = 14,
};

// ---- The fields of a row -------------------------------------------------------------

// The property word of a row, built field by field: YUV or RGB with a depth, then the
// fields in which the row differs from most rows. What a row leaves out is BT.601 for YUV
// (RGB rows all carry the BT.709 matrix code), full range, no alpha, 4:4:4, the family's
// first component order, no linear light, the ordinary layout and all components
// interleaved. Every built-in row is a concrete format.
class Fields {
public:
    constexpr explicit Fields(std::uint32_t inWord) noexcept : mWord(inWord) {}

    constexpr std::uint32_t GetWord() const noexcept { return mWord; }

    constexpr Fields Matrix(MatrixCode inCode) const noexcept {
        return Fields(PropertyWord::WithMatrixCode(mWord, inCode));
    }
    constexpr Fields LimitedRange() const noexcept {
        return Fields(PropertyWord::WithFlag(mWord, PropertyWord::kLimitedRangeMask, true));
    }
    constexpr Fields Alpha(AlphaKind inKind) const noexcept {
        return Fields(PropertyWord::WithAlphaKind(mWord, inKind));
    }
    constexpr Fields Chroma(Subsampling inSubsampling) const noexcept {
        return Fields(PropertyWord::WithSubsamplingCode(mWord, inSubsampling));
    }
    constexpr Fields SwappedOrder() const noexcept {
        return Fields(PropertyWord::WithFlag(mWord, PropertyWord::kSwappedOrderMask, true));
    }
    constexpr Fields Linear() const noexcept {
        return Fields(PropertyWord::WithFlag(mWord, PropertyWord::kLinearMask, true));
    }
    constexpr Fields Layout(LayoutClass inClass) const noexcept {
        return Fields(PropertyWord::WithLayoutClass(mWord, inClass));
    }
    constexpr Fields Planes(Interleaving inInterleaving) const noexcept {
        return Fields(PropertyWord::WithInterleavingCode(mWord, static_cast<std::uint32_t>(inInterleaving)));
    }

private:
    std::uint32_t mWord;
};

constexpr Fields Components(bool inYUV, DepthCode inDepth, MatrixCode inMatrix) noexcept {
    namespace pw = PropertyWord;
    std::uint32_t word = pw::WithValidity(0, pw::kValidityConcrete);
    word = pw::WithFlag(word, pw::kYUVMask, inYUV);
    word = pw::WithDepthCode(word, inDepth);
    word = pw::WithFlag(word, pw::kFloatMask, inDepth == k32f);
    return Fields(pw::WithMatrixCode(word, inMatrix));
}

// Luma and chroma components.
constexpr Fields YUV(DepthCode inDepth) noexcept { return Components(true, inDepth, k601); }
// Red, green and blue components.
constexpr Fields RGB(DepthCode inDepth) noexcept { return Components(false, inDepth, k709); }

// ---- The table -----------------------------------------------------------------------

struct Row {
    char fourCC[5];     // the FourCC text
    std::uint32_t name; // the PixelFormatName of the text
    std::uint32_t properties;
    char const* descriptiveName;
};

// The built-in formats in table order; both lookups give the first row that matches.
inline constexpr Row kRows[] = {
#define MOX_PIXEL_FORMAT(FOURCC_, FIELDS_, WORD_, NAME_) \
    {FOURCC_, static_cast<std::uint32_t>(PixelFormatNameFromText(FOURCC_)), (FIELDS_).GetWord(), NAME_},
#include "PixelFormatTable.inl"
#undef MOX_PIXEL_FORMAT
};

inline constexpr std::size_t kRowCount = std::size(kRows);
static_assert(kRowCount == 123, "the built-in table has 123 rows");

// Each row's fields give the word the row states: the words that stored files and callers
// hold stay as they are, and a field placed or valued wrongly does not compile.
#define MOX_PIXEL_FORMAT(FOURCC_, FIELDS_, WORD_, NAME_) \
    static_assert((FIELDS_).GetWord() == (WORD_), "the fields of " FOURCC_ " give its word");
#include "PixelFormatTable.inl"
#undef MOX_PIXEL_FORMAT

} // namespace moxmediatypes::details::PixelFormatTable
