// Pixel formats on fuzzer-chosen names, property words, sizes and lists. Checked against
// models written here: both table lookups against a linear search of the table's rows,
// the custom registry against a map of what this target registered, the conversion cost
// against its rules, bytes per pixel, planes, row bytes and frame sizes against their
// formulas in 64 bits (row bytes never above the 32-bit bound, frames never below row
// bytes times rows), and what each selection may return.
#include "FuzzSupport.h"
#include "PixelFormatTable.h"

#include "moxmediatypes/PixelFormat.h"
#include "moxmediatypes/PixelFormatUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace {

using namespace moxmediatypes;
namespace pw = details::PropertyWord;
// The rows of the built-in table, searched here from the first row.
constexpr auto const& kPixelFormatRows = details::PixelFormatTable::kRows;

constexpr std::uint32_t kInvalidName = 0x66646162; // "badf"
// All four layout bits are set (0x78000 >> 15 is 15) and both validity bits, 0x180000, are clear,
// so Valid() rejects this word and ModelCost gives it the full 10000.
constexpr std::uint32_t kUnknownWord = 0x78000;
constexpr std::size_t kRowCount = details::PixelFormatTable::kRowCount;
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::uint32_t NameOf(char const (&inText)[5]) {
    return static_cast<std::uint32_t>(details::PixelFormatNameFromText(inText));
}
// The first character of a name sits in its low byte, as 0x62, 'b', does in kInvalidName, so this
// tests whether the name starts with '@' or '_'.
bool IsCustom(std::uint32_t inName) { return (inName & 0xFF) == '@' || (inName & 0xFF) == '_'; }

// ---- Models ----------------------------------------------------------------------------

// What this target has registered; the registry holds nothing else.
std::map<std::uint32_t, std::uint32_t>& Registered() {
    // The map outlives a single input and nothing here clears it, so later inputs still expect
    // what earlier ones registered.
    static std::map<std::uint32_t, std::uint32_t> sRegistered;
    return sRegistered;
}

std::uint32_t ModelLookup(std::uint32_t inName) {
    // The wildcard name is answered before the registry and the table. Its word has validity bits
    // 0x100000 and layout 15, so Valid() is false for it as well.
    if (inName == 0) return 0x178000;
    if (IsCustom(inName)) {
        // A custom name is looked up in the registry alone; the table is not tried when it is
        // missing.
        auto const found = Registered().find(inName);
        return found == Registered().end() ? kUnknownWord : found->second;
    }
    for (auto const& row : kPixelFormatRows) {
        if (row.name == inName) return row.properties;
    }
    return kUnknownWord;
}

std::uint32_t ModelGuess(std::uint32_t inWord) {
    for (auto const& row : kPixelFormatRows) {
        // Rows may share a word; the earliest one gives the name.
        if (row.properties == inWord) return row.name;
    }
    // With no matching row, validity bits 0x100000 give the wildcard name 0, and other words give
    // the invalid name.
    return (inWord & 0x180000) == 0x100000 ? 0 : kInvalidName;
}

std::string ModelDescriptiveName(std::uint32_t inName) {
    for (auto const& row : kPixelFormatRows) {
        if (row.name == inName) return row.descriptiveName;
    }
    return "Invalid";
}

std::uint32_t ModelFindCustom(std::uint32_t inWord) {
    for (auto const& [name, word] : Registered()) { // in ascending name order
        // If two names were registered with the same word, the numerically smaller name is the
        // expected answer.
        if (word == inWord) return name;
    }
    return kInvalidName;
}

// The fields, read here with their own shifts.
std::uint32_t Field(std::uint32_t inWord, int inShift, std::uint32_t inMask) { return (inWord >> inShift) & inMask; }
// Bits 19 and 20 form one two-bit field, and just the value 0x80000 counts as valid; 0, 0x100000
// and 0x180000 do not.
bool Valid(std::uint32_t w) { return (w & 0x180000) == 0x80000; }
bool YUV(std::uint32_t w) { return (w & 1) != 0; }
// This is a code, not a number of bits; Bits() translates it. As an example of the fields,
// 0x082881 reads as YUV 1, depth 0, matrix 0, alpha 0, subsampling 1, layout 0 and interleaving 0,
// with the flags 0x80 and 0x2000 set.
std::uint32_t Depth(std::uint32_t w) { return Field(w, 1, 7); }
std::uint32_t Matrix(std::uint32_t w) { return Field(w, 5, 3); }
std::uint32_t Alpha(std::uint32_t w) { return Field(w, 8, 7); }
std::uint32_t Sub(std::uint32_t w) { return Field(w, 11, 3); }
std::uint32_t Layout(std::uint32_t w) { return Field(w, 15, 15); }
std::uint32_t Inter(std::uint32_t w) { return Field(w, 21, 3); }
bool RealAlpha(std::uint32_t w) { return Alpha(w) == 1 || Alpha(w) == 2; }
std::uint32_t Bits(std::uint32_t w) {
    // Codes 2 and 3 both stand for 16 bits, so formats can differ in depth code while having the
    // same size. Codes 6 and 7, and any invalid word, give 0.
    constexpr std::uint32_t kBits[8] = {8, 10, 16, 16, 24, 32, 0, 0};
    return Valid(w) ? kBits[Depth(w)] : 0;
}

int ModelCost(std::uint32_t s, std::uint32_t d, int q) {
    // This test comes before the equality test: an unusable word compared with itself still costs
    // 10000, not 0.
    if (!Valid(s) || !Valid(d) || Layout(s) == 15 || Layout(d) == 15) return 10000;
    if (s == d) return 0;
    bool const high = q >= 3;
    // The starting cost is at least 1, so 0 is left for identical words, even if the two differ
    // just in bits that no rule below looks at.
    int cost = Layout(s) != 0 ? 2 : 1;
    // Together with the cap at the end, this makes a destination with a nonzero layout cost 10000
    // unless it equals the source.
    if (Layout(d) != 0) cost += 10000;
    // Crossing between YUV and RGB costs 1 into depth code 5 and 2 at low quality. At high
    // quality, leaving YUV costs 100, and entering it costs 2 if the depth code does not drop,
    // otherwise 100.
    if (YUV(s) != YUV(d)) cost += Depth(d) == 5 ? 1 : !high ? 2 : YUV(s) ? 100 : (Depth(d) >= Depth(s) ? 2 : 100);
    if (YUV(s) && YUV(d) && Matrix(s) != Matrix(d)) cost += (high && Depth(d) != 5) ? 10 : 1;
    if (((s ^ d) & 0x80) != 0) cost += 100;
    // Losing depth is dearer than gaining it at high quality: from code 3 to code 1 costs 20 there
    // and 2 at low quality, while 1 to 3 costs 2 at either. The comparisons also keep the unsigned
    // differences from wrapping.
    if (Depth(s) > Depth(d)) cost += static_cast<int>(Depth(s) - Depth(d)) * (high ? 10 : 1);
    if (Depth(s) < Depth(d)) cost += static_cast<int>(Depth(d) - Depth(s));
    // Codes 1 and 2 count as real alpha. Swapping one for the other costs 1, losing real alpha 25,
    // gaining it 5, and a change between two other codes 1.
    if (Alpha(s) != Alpha(d)) cost += RealAlpha(s) && RealAlpha(d) ? 1 : RealAlpha(s) ? 25 : RealAlpha(d) ? 5 : 1;
    cost += ((s ^ d) & 0x2000) != 0;
    cost += ((s ^ d) & 0x4000) != 0;
    cost += ((s ^ d) & 0x10) != 0;
    if (Sub(s) != Sub(d)) {
        bool const subsampled = Sub(d) != 0;
        if (Layout(s) >= 1 && Layout(s) <= 8) {
            // A source with layout 1 to 8 is judged by the word it decodes to. Reaching exactly
            // that word adds nothing here; another destination adds 50 if subsampled and 5 if not.
            // These words match kDecoded in CheckSelections.
            std::uint32_t const decoded = Layout(s) <= 2 ? 0x080881 : Layout(s) <= 6 ? 0x0828A1 : 0x082881;
            if (decoded != d) cost += subsampled ? 50 : 5;
        } else if (subsampled) {
            cost += 50;
        }
    }
    return std::min(cost, 10000);
}

std::uint32_t ModelBytesPerPixel(std::uint32_t w) {
    std::uint32_t const b = Bits(w);
    // The order of these tests matters, since the first match wins. No validity test is needed
    // here because Bits() is already 0 for an invalid word.
    if (Inter(w) == 2) return b / 8;
    if (Valid(w) && Sub(w) == 0 && Inter(w) == 1) return b / 8;
    if (Valid(w) && Sub(w) == 0 && Alpha(w) != 0) return 4 * b / 8;
    if (Valid(w) && Sub(w) == 1) {
        if (YUV(w) && Inter(w) == 1) return 2;
        // Zero means that no whole number of bytes describes a pixel. ModelRowBytes handles the
        // plain 10-bit case through its six-pixel groups instead.
        if (b == 10) return Alpha(w) == 3 ? 4 : 0;
        return 2 * b / 8;
    }
    // This must precede the three-component formula, which would give 3 * 10 / 8 = 3 for 10-bit
    // pixels that take 4 bytes.
    if (b == 10) return 4;
    if (Valid(w) && Sub(w) == 0 && Alpha(w) == 0) return 3 * b / 8;
    return 0;
}

std::uint64_t ModelPlanes(std::uint32_t w) {
    bool const valid444 = Valid(w) && Sub(w) == 0;
    if (Inter(w) == 2) return valid444 ? (Alpha(w) != 0 ? 4 : 3) : 1;
    if (Inter(w) == 1) return valid444 && Alpha(w) != 0 ? 3 : 2;
    return 1;
}

// x rounded up to a multiple of n, or -1 when that does not fit a signed 32-bit int.
std::int64_t Align(std::int64_t x, std::int64_t n) {
    // The arithmetic is in 64 bits, so a size near the 32-bit limit is rounded first and judged
    // afterwards. For example, Align(3424, 128) is 3456.
    std::int64_t const a = (x + n - 1) / n * n;
    return a <= kInt32Max ? a : -1;
}

std::int64_t ModelRowBytes(std::uint32_t w, std::int64_t W) {
    if (!Valid(w) || W <= 0) return 0;
    std::int64_t const bpp = ModelBytesPerPixel(w);
    std::int64_t rowBytes = 0;
    // This case must come before the general subsampled one, where bytes per pixel would be 0. Six
    // pixels take 16 bytes: width 1280 makes 214 groups, 3424 bytes, padded to 3456.
    if (Layout(w) == 0 && YUV(w) && Depth(w) == 1 && (w & 0x10) == 0 && Sub(w) == 1 && Inter(w) == 0 && Alpha(w) == 0) {
        rowBytes = Align(16 * ((W + 5) / 6), 128);
    } else if (Sub(w) == 1 || (Sub(w) == 0 && Inter(w) == 1)) {
        rowBytes = Align(bpp * W, 16);
    } else if (Layout(w) == 0) {
        rowBytes = Align(bpp * W, 64);
    }
    // A row too large for a signed 32-bit int is reported as 0, the same as an unsupported format
    // or an empty width.
    return rowBytes < 0 ? 0 : rowBytes;
}

// Products of sizes, 0 when they pass 64 bits.
std::uint64_t Mul(std::uint64_t a, std::uint64_t b) {
    std::uint64_t p = 0;
    return __builtin_mul_overflow(a, b, &p) ? 0 : p;
}

std::uint64_t ModelFrameBytes(std::uint32_t w, std::int64_t W, std::int64_t H) {
    constexpr std::uint64_t kDV[9] = {0, 120000, 144000, 240000, 288000, 480000, 576000, 240000, 288000};
    // These layouts have a fixed frame size, so width, height and the validity bits are not
    // consulted. Entry 0 of the table is just a filler for the index.
    if (Layout(w) >= 1 && Layout(w) <= 8) return kDV[Layout(w)];
    if (YUV(w) && Sub(w) == 3 && Layout(w) >= 9 && Layout(w) <= 14) {
        if (W <= 0 || H <= 0) return 0;
        // Full-height rows, then half-height rows rounded up, then one extra row: height 1080
        // gives 1080 + 540 + 1 = 1621.
        std::uint64_t const rows = static_cast<std::uint64_t>(H + (H + 1) / 2 + 1);
        if (Layout(w) >= 13) {
            std::int64_t const rowBytes = Align(Depth(w) == 1 ? 2 * W : W, 128);
            return rowBytes < 0 ? 0 : Mul(static_cast<std::uint64_t>(rowBytes), rows);
        }
        // For 1920 by 1080, luma is 1920 and chroma 960 padded to 1024; with the height rounded up
        // to 1088, the frame is 2944 * 1088 + 1024 = 3204096 bytes.
        std::int64_t const luma = Align(W, 128), chroma = Align(W / 2, 128);
        if (luma < 0 || chroma < 0 || luma + chroma > kInt32Max) return 0;
        std::uint64_t const planes =
            Mul(static_cast<std::uint64_t>(luma + chroma), static_cast<std::uint64_t>((H + 31) / 32 * 32));
        // The extra chroma row is added only to a nonzero product, so a failed size stays 0 rather
        // than becoming a small one.
        return planes == 0 ? 0 : planes + static_cast<std::uint64_t>(chroma);
    }
    // The height must be tested before it is cast to unsigned, where a negative value would become
    // huge. ModelRowBytes deals with the width.
    if (!Valid(w) || Layout(w) != 0 || H <= 0) return 0;
    std::uint64_t const rowBytes = static_cast<std::uint64_t>(ModelRowBytes(w, W));
    std::uint64_t planes = 1;
    if (Inter(w) == 2) planes = ModelPlanes(w);
    // A row here holds one component when subsampling is 0, so the plane with two interleaved
    // components needs two rows per line. At 8 bits without alpha, 100 by 10 gives rows of 112
    // bytes and 3 * 10 * 112 = 3360 bytes.
    if (Inter(w) == 1) planes = ModelPlanes(w) + (Sub(w) == 0 ? 1 : 0);
    return Mul(Mul(planes, static_cast<std::uint64_t>(H)), rowBytes);
}

// ---- Checks ----------------------------------------------------------------------------

void CheckLookups(std::uint32_t inName, std::uint32_t inWord) {
    MOX_FUZZ_CHECK(LookupPropertiesForName(static_cast<PixelFormatName>(inName)).GetWord() == ModelLookup(inName));
    MOX_FUZZ_CHECK(PixelFormat(static_cast<PixelFormatName>(inName)).GetProperties().GetWord() == ModelLookup(inName));
    MOX_FUZZ_CHECK(moxcore::UTF8ToStd8String(GetFourCCDescriptiveName(static_cast<PixelFormatName>(inName))) ==
                   ModelDescriptiveName(inName));
    MOX_FUZZ_CHECK(static_cast<std::uint32_t>(GuessNameForProperties(PixelFormatProperties(inWord))) ==
                   ModelGuess(inWord));
    MOX_FUZZ_CHECK(FindCustomPixelFormatByProperties(PixelFormatProperties(inWord)) == ModelFindCustom(inWord));
}

void CheckSizes(PixelFormat const& inFormat, int inWidth, int inHeight) {
    // The models work from the word the format carries, not from its name, because PickFormat can
    // pair a name with an unrelated word.
    std::uint32_t const w = inFormat.GetProperties().GetWord();
    MOX_FUZZ_CHECK(GetBytesPerPixel(inFormat) == ModelBytesPerPixel(w));
    MOX_FUZZ_CHECK(GetNumberOfPlanes(inFormat) == ModelPlanes(w));
    std::size_t const rowBytes = UncompressedPixelFormatRowBytes(inFormat, inWidth);
    MOX_FUZZ_CHECK(rowBytes == static_cast<std::size_t>(ModelRowBytes(w, inWidth)));
    MOX_FUZZ_CHECK(rowBytes <= static_cast<std::size_t>(kInt32Max));
    std::size_t const frameBytes = PixelFormatSize(inFormat, inWidth, inHeight);
    MOX_FUZZ_CHECK(frameBytes == ModelFrameBytes(w, inWidth, inHeight));
    // Dividing the frame by the height avoids a product that could overflow. A frame of 0 is left
    // out because it stands for a size that could not be given.
    if (frameBytes != 0 && Layout(w) == 0 && inHeight > 0) {
        MOX_FUZZ_CHECK(frameBytes / static_cast<std::size_t>(inHeight) >= rowBytes);
    }
    // The negative starting values show whether the call wrote to its outputs: formats without
    // fixed dimensions must leave both as they were.
    int width = -7, height = -9;
    FixedSizedFormatDimensions(inFormat, width, height);
    bool const dv = Layout(w) >= 1 && Layout(w) <= 8;
    MOX_FUZZ_CHECK(dv ? (width >= 720 && height >= 480) : (width == -7 && height == -9));
}

void CheckSelections(PixelFormatVector const& inSources, PixelFormatVector const& inDestinations,
                     PixelFormat const& inPreferred, std::uint32_t inWord, int inQuality, bool inKeep) {
    RenderQuality const quality = static_cast<RenderQuality>(inQuality);
    for (PixelFormat const& s : inSources) {
        for (PixelFormat const& d : inDestinations) {
            std::uint32_t const sw = s.GetProperties().GetWord(), dw = d.GetProperties().GetWord();
            MOX_FUZZ_CHECK(PixelConversionCost(s.GetProperties(), d.GetProperties(), quality) ==
                           ModelCost(sw, dw, inQuality));
        }
    }

    auto const listed = [](PixelFormatVector const& inList, PixelFormat const& inFormat) {
        return std::find(inList.begin(), inList.end(), inFormat) != inList.end();
    };
    PixelFormat const nearest = SelectNearestPixelFormat(inSources, inPreferred, inDestinations, quality, inKeep);
    MOX_FUZZ_CHECK(nearest == kPixelFormat_Invalid || nearest == inPreferred || listed(inSources, nearest) ||
                   listed(inDestinations, nearest));
    // Keeping the preferred format is required whenever it is among the destinations, even if
    // there are no sources.
    if (inKeep && listed(inDestinations, inPreferred)) MOX_FUZZ_CHECK(nearest == inPreferred);

    // The cheapest source; among equally cheap ones, the lower depth.
    PixelFormat const source = SelectNearestSourcePixelFormat(inSources, PixelFormatProperties(inWord), quality);
    if ((inWord & 0x180000) == 0) {
        MOX_FUZZ_CHECK(source == kPixelFormat_Invalid);
    } else if ((inWord & 0x180000) == 0x100000) {
        // A wildcard target takes the first source in list order that is valid and not custom;
        // costs play no part.
        auto const first = std::find_if(inSources.begin(), inSources.end(), [](PixelFormat const& f) {
            return !IsCustom(static_cast<std::uint32_t>(f.GetName())) && Valid(f.GetProperties().GetWord());
        });
        MOX_FUZZ_CHECK(source == (first == inSources.end() ? kPixelFormat_Invalid : *first));
    } else {
        // 10000 is the cap of ModelCost, so best stays there when the list is empty or no source
        // is usable. Words with both validity bits set also come here and must give the invalid
        // format.
        int best = 10000;
        for (PixelFormat const& s : inSources)
            best = std::min(best, ModelCost(s.GetProperties().GetWord(), inWord, inQuality));
        if (best == 10000) {
            MOX_FUZZ_CHECK(source == kPixelFormat_Invalid);
        } else {
            MOX_FUZZ_CHECK(listed(inSources, source) &&
                           ModelCost(source.GetProperties().GetWord(), inWord, inQuality) == best);
            for (PixelFormat const& s : inSources) {
                if (ModelCost(s.GetProperties().GetWord(), inWord, inQuality) == best) {
                    // Sources that tie on both cost and depth code are all accepted, so list order
                    // is left open.
                    MOX_FUZZ_CHECK(Depth(source.GetProperties().GetWord()) <= Depth(s.GetProperties().GetWord()));
                }
            }
        }
    }

    // A 4:4:4 format with an alpha slot, the format itself, the wildcard or none; a built
    // word carries the table's name for it.
    PixelFormat const format = inSources.empty() ? inPreferred : inSources.front();
    PixelFormat const alpha = Select4444PixelFormat(format, quality);
    std::uint32_t const aw = alpha.GetProperties().GetWord();
    if (alpha != format && alpha != kPixelFormat_Invalid && alpha != kPixelFormat_Any) {
        MOX_FUZZ_CHECK(Sub(aw) == 0 && Layout(aw) == 0 && Alpha(aw) != 0 && Valid(aw));
        MOX_FUZZ_CHECK(static_cast<std::uint32_t>(alpha.GetName()) == ModelGuess(aw));
    }
    PixelFormat const rgb = SelectSameBitDepthRGBPixelFormat(format);
    std::uint32_t const rw = rgb.GetProperties().GetWord(), fw = format.GetProperties().GetWord();
    if (rgb != kPixelFormat_Invalid && rgb != kPixelFormat_Any) {
        MOX_FUZZ_CHECK(!YUV(rw) && Sub(rw) == 0 && Layout(rw) == 0 && Matrix(rw) == 1 && Valid(rw));
        // Besides depth, alpha and interleaving, the flags 0x10, 0x2000 and 0x4000 must carry over
        // unchanged; flag 0x80 is not compared.
        MOX_FUZZ_CHECK(Depth(rw) == Depth(fw) && Alpha(rw) == Alpha(fw) && Inter(rw) == Inter(fw) &&
                       ((rw ^ fw) & 0x6010) == 0);
        MOX_FUZZ_CHECK(static_cast<std::uint32_t>(rgb.GetName()) == ModelGuess(rw));
    }
    struct Decoded {
        char const fourCC[5];
        std::uint32_t word;
    } const kDecoded[3] = {{"uyvy", 0x080881}, {"yuy3", 0x0828A1}, {"yuy2", 0x082881}};
    PixelFormat const decoded = SelectDVDecompressionFormat(format);
    if (Layout(fw) >= 1 && Layout(fw) <= 8) {
        // Layouts 1 and 2 map to the first entry, 3 to 6 to the second, and 7 and 8 to the third;
        // layout 5, for instance, expects "yuy3". Both name and word must match.
        Decoded const& expected = kDecoded[Layout(fw) <= 2 ? 0 : Layout(fw) <= 6 ? 1 : 2];
        MOX_FUZZ_CHECK(decoded == PixelFormat(static_cast<PixelFormatName>(NameOf(expected.fourCC)),
                                              PixelFormatProperties(expected.word)));
    } else {
        MOX_FUZZ_CHECK(decoded == format);
    }
}

// A name: a row of the table, one of 32 custom names, the wildcard, or (unless only
// names that may be registered are asked for, which keeps the registry small) any value.
std::uint32_t PickName(moxfuzz::Reader& ioReader, bool inForRegistry = false) {
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    // Both reads come before any branch, so a call makes the same reads whichever kind of name it
    // returns.
    std::uint32_t const raw = ioReader.Read<std::uint32_t>();
    if (choice < 128) return kPixelFormatRows[choice % kRowCount].name;
    // Two first characters and 16 values of the second byte make the 32 names. An odd choice with
    // raw 0x1234 gives 0x74740240.
    if (choice < 192 || inForRegistry) return ((choice & 1) ? '@' : '_') | (raw & 0x0F00) | 0x74740000; // "@?tt"
    if (choice < 200) return 0;
    return raw;
}

// A word: that of a row, one with a field or two changed, or any 32-bit value.
std::uint32_t PickWord(moxfuzz::Reader& ioReader) {
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    std::uint32_t const raw = ioReader.Read<std::uint32_t>();
    std::uint32_t const row = kPixelFormatRows[(choice & 0x7F) % kRowCount].properties;
    if (choice < 128) return row;
    // The top five bits of raw place a four-bit window, and the bits of raw inside it are flipped,
    // within the 23 bits the fields use. Raw 0x58000800 puts the window at bit 11 and flips the
    // low subsampling bit. A window starting at bit 23 or above leaves the row's word unchanged.
    if (choice < 224) return row ^ (raw & 0x7FFFFF & (0xFu << (raw >> 27)));
    return raw;
}

PixelFormat PickFormat(moxfuzz::Reader& ioReader) {
    std::uint32_t const name = PickName(ioReader);
    std::uint8_t const how = ioReader.Read<std::uint8_t>();
    if (how < 160) return PixelFormat(static_cast<PixelFormatName>(name));
    if (how < 170) return kPixelFormat_Any;
    if (how < 180) return kPixelFormat_Invalid;
    return PixelFormat(static_cast<PixelFormatName>(name), PixelFormatProperties(PickWord(ioReader)));
}

int PickDimension(moxfuzz::Reader& ioReader) {
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    std::int32_t const raw = ioReader.Read<std::int32_t>();
    if (choice < 160) return raw & 0xFFF;                                   // ordinary sizes
    // Dividing by 1 to 64 puts width times bytes per pixel close to the limit. A divisor of 4
    // gives 536870911, which at 4 bytes per pixel fits until padding to 64 takes it to 2147483648,
    // so the row size must be 0.
    if (choice < 200) return kInt32Max / (1 + (raw & 0x3F)) - (choice & 7); // near the 32-bit row bound
    // Zero and negative sizes come through here too.
    return raw;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    moxfuzz::Reader reader(inData, inSize);

    // A registration (of a custom name, mostly), then the lookups.
    std::uint8_t const registerChoice = reader.Read<std::uint8_t>();
    if (registerChoice < 96) {
        std::uint32_t const name = PickName(reader, true);
        std::uint32_t const word = PickWord(reader);
        RegisterCustomPixelFormatProperties(name, PixelFormatProperties(word));
        // The model must record the same pair before any check runs, and a repeated name takes the
        // newer word. A table name registered this way can be found by its word in
        // ModelFindCustom, while ModelLookup still answers from the table.
        Registered()[name] = word;
    }
    CheckLookups(PickName(reader), PickWord(reader));

    PixelFormat const format = PickFormat(reader);
    int const width = PickDimension(reader);
    int const height = PickDimension(reader);
    CheckSizes(format, width, height);

    // One byte sets the shape of the selection: bits 0 to 2 count sources, 3 to 5 destinations,
    // bit 6 adds the wildcard and bit 7 asks to keep the preferred format. 0xCA means two sources,
    // one destination plus the wildcard, and keep.
    std::uint8_t const counts = reader.Read<std::uint8_t>();
    // The remainder keeps the sign, so quality runs from -6 to 6; ModelCost treats everything
    // below 3, negatives included, as low quality.
    int const quality = static_cast<std::int8_t>(reader.Read<std::uint8_t>()) % 7;
    PixelFormatVector sources, destinations;
    for (int i = 0; i < (counts & 7); ++i) sources.push_back(PickFormat(reader));
    for (int i = 0; i < ((counts >> 3) & 7); ++i) destinations.push_back(PickFormat(reader));
    if (counts & 0x40) destinations.push_back(kPixelFormat_Any);
    PixelFormat const preferred = PickFormat(reader);
    CheckSelections(sources, destinations, preferred, PickWord(reader), quality, (counts & 0x80) != 0);
    return 0;
}
