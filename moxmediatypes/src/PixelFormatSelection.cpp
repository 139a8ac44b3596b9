// Pixel-format negotiation: the cost of converting one property word into another and
// the selections built on it. Reads only property words and the built-in table.

#include "moxmediatypes/PixelFormatUtils.h"

#include "moxcore/Diagnostics.h"

#include <algorithm>
#include <cstdint>

namespace moxmediatypes {

namespace {

namespace pw = details::PropertyWord;

// Serves both as the upper limit of a cost and as the starting value of the searches. A candidate
// must cost strictly less to be taken, so an impossible pair is never chosen by cost.
constexpr int kImpossibleCost = 10000;

constexpr char const kSourceFile[] = "moxmediatypes/src/PixelFormatSelection";

constexpr bool IsHighQuality(RenderQuality inQuality) noexcept { return inQuality >= kRenderQuality_Medium; }

constexpr std::uint32_t NameValue(PixelFormat const& inFormat) noexcept {
    return static_cast<std::uint32_t>(inFormat.mName);
}

// The array type demands exactly four characters and the terminator, so a name of another length
// does not compile.
constexpr PixelFormat MakeFormat(char const (&inFourCC)[5], std::uint32_t inWord) noexcept {
    return PixelFormat(details::PixelFormatNameFromText(inFourCC), PixelFormatProperties(inWord));
}

constexpr PixelFormat kDV25Decompression = MakeFormat("uyvy", 0x080881);  // UYVY 4:2:2 8-bit, BT.601
constexpr PixelFormat kDV100Decompression = MakeFormat("yuy3", 0x0828A1); // YUYV 4:2:2 8-bit, BT.709
constexpr PixelFormat kDV50Decompression = MakeFormat("yuy2", 0x082881);  // YUYV 4:2:2 8-bit, BT.601

// The decompression format of a DV word; kPixelFormat_Invalid for any other word.
PixelFormat SelectDVDecompressionFormatForProperties(std::uint32_t inWord) {
    switch (pw::GetLayoutClass(inWord)) {
    case 1: // NTSC DV25
    case 2: // PAL DV25
        return kDV25Decompression;
    case 3: // NTSC DV100 720p
    case 4: // PAL DV100 720p
    case 5: // NTSC DV100 1080i
    case 6: // PAL DV100 1080i
        return kDV100Decompression;
    case 7: // NTSC DV50
    case 8: // PAL DV50
        return kDV50Decompression;
    default:
        return kPixelFormat_Invalid;
    }
}

// A concrete format whose name is not one of the custom names.
bool IsUsableWithoutCustomName(PixelFormat const& inFormat) noexcept {
    return !IsCustomPixelFormatName(inFormat.mName) && IsValidPixelFormat(inFormat);
}

// The format named by the table for a word built by a selection.
PixelFormat FormatForBuiltWord(std::uint32_t inWord) {
    // The lookup can answer with two special names, which become the matching constants. Any other
    // name is paired with the word itself, marked concrete.
    std::uint32_t const name = GuessNameForProperties(PixelFormatProperties(inWord));
    if (name == details::kFourCCInvalidValue) return kPixelFormat_Invalid;
    if (name == details::kFourCCAnyValue) return kPixelFormat_Any;
    return PixelFormat(static_cast<PixelFormatName>(name),
                       PixelFormatProperties(pw::WithValidity(inWord, pw::kValidityConcrete)));
}

// Called only when the alpha kinds differ, so two real alphas here are of different kinds and cost
// a mere 1. Losing alpha is five times as dear as gaining it.
int CostOfAlphaChange(std::uint32_t inSource, std::uint32_t inDestination) noexcept {
    bool const sourceAlpha = pw::HasRealAlpha(inSource);
    bool const destinationAlpha = pw::HasRealAlpha(inDestination);
    if (sourceAlpha && destinationAlpha) return 1;
    if (sourceAlpha) return 25; // alpha is lost
    if (destinationAlpha) return 5;
    return 1;
}

// The cost of converting word s into word d; the selections call it directly so that it
// can be inlined into their loops.
inline int ConversionCost(std::uint32_t s, std::uint32_t d, RenderQuality inQuality) noexcept {
    // Stands before the equality test, so even two identical wildcard words are impossible rather
    // than free.
    if (!pw::IsConcrete(s) || !pw::IsConcrete(d) || pw::GetLayoutClass(s) == pw::kLayoutClassUnknown ||
        pw::GetLayoutClass(d) == pw::kLayoutClassUnknown) {
        return kImpossibleCost;
    }
    // This also makes a codec layout free to itself, although the rule below rules it out as a
    // destination for any other word.
    if (s == d) return 0;

    bool const high = IsHighQuality(inQuality);
    std::uint32_t const sourceDepth = pw::GetDepthCode(s);
    std::uint32_t const destinationDepth = pw::GetDepthCode(d);

    // Starts at 1 or more, so that an exact match stays cheaper than any conversion. Penalties are
    // then added up: at high quality, limited-range YUV 4:2:2 to full-range RGB 4:4:4 with no
    // codec layout, a depth code other than the 32-bit one and all else equal costs 1 + 100 + 100
    // = 201; at lower quality it costs 1 + 2 + 100 = 103.
    int cost = pw::GetLayoutClass(s) != 0 ? 2 : 1;
    // A codec layout (DV or MPEG) is never a destination.
    if (pw::GetLayoutClass(d) != 0) cost += kImpossibleCost;

    if (pw::IsYUV(s) != pw::IsYUV(d)) {
        // A 32-bit destination makes the change between YUV and RGB cheap at any quality.
        // Otherwise high quality penalises leaving YUV, and entering it only if the depth code
        // falls.
        if (destinationDepth == pw::kDepthCode32) {
            cost += 1;
        } else if (high) {
            if (pw::IsYUV(s)) {
                cost += 100;
            } else {
                cost += destinationDepth >= sourceDepth ? 2 : 100;
            }
        } else {
            cost += 2;
        }
    }

    // The matrix matters only between two YUV words; for a change to or from RGB the step above
    // has already charged.
    if (pw::IsYUV(s) && pw::IsYUV(d) && pw::GetMatrixCode(s) != pw::GetMatrixCode(d)) {
        cost += (high && destinationDepth != pw::kDepthCode32) ? 10 : 1;
    }

    // Charged in both directions and at any quality.
    if (pw::IsLimitedRange(s) != pw::IsLimitedRange(d)) cost += 100;

    if (sourceDepth != destinationDepth) {
        // Losing depth is weighted tenfold at high quality: two codes down cost 20, or 2 at lower
        // quality, while two codes up cost 2 either way.
        if (sourceDepth > destinationDepth) {
            int const lost = static_cast<int>(sourceDepth - destinationDepth);
            cost += high ? 10 * lost : lost;
        } else {
            cost += static_cast<int>(destinationDepth - sourceDepth);
        }
    }

    if (pw::GetAlphaKind(s) != pw::GetAlphaKind(d)) cost += CostOfAlphaChange(s, d);

    if (pw::IsSwappedOrder(s) != pw::IsSwappedOrder(d)) cost += 1;
    if (pw::IsLinear(s) != pw::IsLinear(d)) cost += 1;
    if (pw::IsFloat(s) != pw::IsFloat(d)) cost += 1;

    // Going to 4:4:4 is free unless the source is DV, and going to another subsampled layout costs
    // 50. A DV source pays nothing for the format it decompresses to, and 5 for 4:4:4, which
    // steers the choice to that format.
    if (pw::GetSubsamplingCode(s) != pw::GetSubsamplingCode(d)) {
        bool const destinationSubsampled = pw::GetSubsamplingCode(d) != kSubsampling_444;
        if (pw::IsDVLayout(s)) {
            if (SelectDVDecompressionFormatForProperties(s).mProperties.mWord != d) {
                cost += destinationSubsampled ? 50 : 5;
            }
        } else if (destinationSubsampled) {
            cost += 50;
        }
    }

    // Caps the sum, so that a codec destination compares equal to the impossible cost and not
    // above it.
    return std::min(cost, kImpossibleCost);
}

} // namespace

int PixelConversionCost(PixelFormatProperties const& inSource, PixelFormatProperties const& inDestination,
                        RenderQuality inQuality) {
    return ConversionCost(inSource.mWord, inDestination.mWord, inQuality);
}

PixelFormat SelectDVDecompressionFormat(PixelFormat const& inPixelFormat) {
    // A format that is not DV passes through unchanged, so callers need not test first.
    if (!IsDV(inPixelFormat)) return inPixelFormat;
    PixelFormat const result = SelectDVDecompressionFormatForProperties(inPixelFormat.mProperties.mWord);
    // Every DV layout class has a mapping, so this is never reached.
    MOX_CHECK(result != kPixelFormat_Invalid, kSourceFile,
              "moxmediatypes::`anonymous-namespace'::SelectDVDecompressionFormat", "!IsDV(inPixelFormat)", "");
    return result;
}

// Tries, in order: the preferred format if it is to be kept, a format common to both lists, the
// cheapest conversion, and finally a fallback taken from one of the lists. The result is
// kPixelFormat_Invalid if none of these finds anything.
PixelFormat SelectNearestPixelFormat(PixelFormatVector const& inSources, PixelFormat const& inPreferred,
                                     PixelFormatVector const& inDestinations, RenderQuality inQuality,
                                     bool inKeepPreferred) {
    auto const contains = [](PixelFormatVector const& inList, PixelFormat const& inFormat) {
        return std::find(inList.begin(), inList.end(), inFormat) != inList.end();
    };

    // Neither of the two tests for keeping the preferred format looks at inSources.
    if (inKeepPreferred && contains(inDestinations, inPreferred)) return inPreferred;

    bool const anyDestination = contains(inDestinations, kPixelFormat_Any);
    if (inKeepPreferred && anyDestination && inPreferred != kPixelFormat_Invalid) return inPreferred;

    // A format that both sides list needs no conversion.
    for (PixelFormat const& destination : inDestinations) {
        if ((IsCustomPixelFormatName(destination.mName) || IsValidPixelFormat(destination)) &&
            contains(inSources, destination)) {
            return destination;
        }
    }

    // The cheapest conversion; among equally cheap pairs, the destination that is
    // cheapest to reach from the preferred format.
    PixelFormat best = kPixelFormat_Invalid;
    int bestCost = kImpossibleCost;
    int secondCost = kImpossibleCost;
    for (PixelFormat const& source : inSources) {
        for (PixelFormat const& destination : inDestinations) {
            int const cost = ConversionCost(source.mProperties.mWord, destination.mProperties.mWord, inQuality);
            if (cost < bestCost) {
                // If the destinations accept any format, the source can stay as it is and is
                // returned itself.
                best = anyDestination ? source : destination;
                bestCost = cost;
                // Recomputed with each new best, since the tie-break compares against the current
                // choice. If two destinations cost 3 each and are 7 and 2 away from the preferred
                // format, the second replaces the first. A preferred word that is not concrete
                // makes these costs all impossible, and the first pair stays.
                secondCost = ConversionCost(inPreferred.mProperties.mWord, best.mProperties.mWord, inQuality);
            } else if (cost == bestCost && cost < kImpossibleCost) {
                int const fromPreferred =
                    ConversionCost(inPreferred.mProperties.mWord, destination.mProperties.mWord, inQuality);
                if (fromPreferred < secondCost) {
                    best = destination;
                    secondCost = fromPreferred;
                }
            }
        }
    }

    // No pair had a possible cost. The sources may answer only if the destinations set no limit;
    // 4:4:4:4 formats are preferred, then the first concrete one without a custom name.
    if (best == kPixelFormat_Invalid && (anyDestination || inDestinations.empty())) {
        auto found = std::find_if(inSources.begin(), inSources.end(), Is4444Subsampling);
        if (found == inSources.end())
            found = std::find_if(inSources.begin(), inSources.end(), IsUsableWithoutCustomName);
        if (found != inSources.end()) best = *found;
    }
    // The last resort is a destination to which no listed source has a possible conversion.
    if (best == kPixelFormat_Invalid) {
        auto found = std::find_if(inDestinations.begin(), inDestinations.end(), Is4444Subsampling);
        if (found == inDestinations.end())
            found = std::find_if(inDestinations.begin(), inDestinations.end(), IsUsableWithoutCustomName);
        if (found != inDestinations.end()) best = *found;
    }
    return best;
}

PixelFormat SelectNearestSourcePixelFormat(PixelFormatVector const& inSources,
                                           PixelFormatProperties const& inDestination, RenderQuality inQuality) {
    // A word without validity matches nothing, and a wildcard takes the first usable source in
    // list order. Both must be settled here, since the cost function calls any such word
    // impossible.
    std::uint32_t const validity = pw::GetValidity(inDestination.mWord);
    if (validity == 0) return kPixelFormat_Invalid;
    if (validity == pw::kValidityWildcard) {
        auto const found = std::find_if(inSources.begin(), inSources.end(), IsUsableWithoutCustomName);
        return found != inSources.end() ? *found : kPixelFormat_Invalid;
    }

    PixelFormat best = kPixelFormat_Invalid;
    int bestCost = kImpossibleCost;
    for (PixelFormat const& source : inSources) {
        int const cost = ConversionCost(source.mProperties.mWord, inDestination.mWord, inQuality);
        // Among equally cheap sources the lower depth code wins; if that is equal too, the earlier
        // source stays. The check against the impossible cost ensures that best already holds a
        // real source when its depth code is read.
        if (cost < bestCost ||
            (cost == bestCost && cost < kImpossibleCost &&
             pw::GetDepthCode(source.mProperties.mWord) < pw::GetDepthCode(best.mProperties.mWord))) {
            best = source;
            bestCost = cost;
        }
    }
    return best;
}

// Builds the word of a 4:4:4:4 counterpart field by field and then looks up its name. A format
// that already qualifies is returned as it is, except YUV with interleaved chroma, which still has
// to be rebuilt.
PixelFormat Select4444PixelFormat(PixelFormat const& inPixelFormat, RenderQuality inQuality) {
    std::uint32_t const p = inPixelFormat.mProperties.mWord;
    bool const biplanarYUV = pw::IsYUV(p) && GetInterleavingType(inPixelFormat) == Interleaving::kInterleavedChroma;
    if (Is4444Subsampling(inPixelFormat) && !biplanarYUV) return inPixelFormat;

    std::uint32_t w = pw::WithLayoutClass(pw::WithSubsamplingCode(p, kSubsampling_444), 0);
    // A fourth channel is needed even if the source has no alpha, so it is added and marked as
    // ignored.
    if (pw::GetAlphaKind(w) == 0) w = pw::WithAlphaKind(w, pw::kAlphaIgnored);

    bool const biplanar422 = biplanarYUV && GetSubsampling(inPixelFormat) == kSubsampling_422;
    // Anything but integer samples of depth code 0 goes to one of two depths: 32-bit float for
    // high quality, or depth code 0 without float. Interleaved-chroma 4:2:2 takes the float form
    // at any quality.
    if (pw::GetDepthCode(w) != 0 || pw::IsFloat(w)) {
        if (IsHighQuality(inQuality) || biplanar422) {
            w = pw::WithFlag(pw::WithDepthCode(w, pw::kDepthCode32), pw::kFloatMask, true);
        } else {
            w = pw::WithFlag(pw::WithDepthCode(w, 0), pw::kFloatMask, false);
        }
    }

    // Full-range YUV becomes RGB; BT.2020 and HDR YUV become full-range RGB.
    if (!pw::IsLimitedRange(w)) w = pw::WithFlag(w, pw::kYUVMask, false);
    // Reads the matrix code before the RGB branch below overwrites it with 1; in the other order,
    // codes 2 and 3 would go unnoticed for words already turned into RGB.
    if (pw::GetMatrixCode(w) == 2 || pw::GetMatrixCode(w) == 3) {
        w = pw::WithFlag(pw::WithFlag(w, pw::kYUVMask, false), pw::kLimitedRangeMask, false);
    }

    // What is still YUV here is limited range. It gets the unswapped order, while RGB keeps the
    // order of its source.
    if (pw::IsYUV(w)) {
        w = pw::WithFlag(w, pw::kSwappedOrderMask, false);
    } else {
        w = pw::WithMatrixCode(w, 1);
    }

    // Depends on the float flag set above: 4:2:2 that stayed at depth code 0 keeps its
    // interleaving code.
    if (biplanarYUV && (GetSubsampling(inPixelFormat) == kSubsampling_444 || (biplanar422 && pw::IsFloat(w)))) {
        w = pw::WithInterleavingCode(w, 0);
    }

    PixelFormat result = FormatForBuiltWord(w);
    // Brings both kinds of failed lookup to the one constant before the check.
    if (NameValue(result) == details::kFourCCInvalidValue || pw::GetValidity(result.mProperties.mWord) == 0) {
        result = kPixelFormat_Invalid;
    }
    MOX_CHECK(IsValidPixelFormat(result), kSourceFile, "moxmediatypes::Select4444PixelFormat",
              "IsValidPixelFormat(format)", "");
    return result;
}

// Changes only the colour model, range, subsampling, layout class and matrix code. Depth, float,
// alpha and order carry over from the source, so the lookup fails if the table has no RGB format
// with that combination.
PixelFormat SelectSameBitDepthRGBPixelFormat(PixelFormat const& inPixelFormat) {
    std::uint32_t w = inPixelFormat.mProperties.mWord;
    w = pw::WithFlag(w, pw::kYUVMask | pw::kLimitedRangeMask, false);
    w = pw::WithLayoutClass(pw::WithSubsamplingCode(w, kSubsampling_444), 0);
    w = pw::WithMatrixCode(w, 1);

    PixelFormat const result = FormatForBuiltWord(w);
    MOX_CHECK(IsValidPixelFormat(result), kSourceFile, "moxmediatypes::SelectSameBitDepthRGBPixelFormat",
              "IsValidPixelFormat(format)", "");
    return result;
}

} // namespace moxmediatypes
