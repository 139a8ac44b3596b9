/*
 * Converts picture sizes between stored pixels and square pixels, fits one rectangle into another,
 * and derives, reduces or replaces pixel aspect ratios. The conversions multiply or divide the
 * width by the ratio and leave the height alone; a ratio with a zero term leaves the size as it
 * was. The integer rectangle fits convert to float, call the float overload and round its result
 * once at the end. The functions keep no state between calls, so they can be called in any order.
 */
#include "moxmediatypes/PixelAspectRatioUtils.h"

#include "moxmediatypes/SafeArithmetic.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Numbers.h"

#include <cmath>
#include <cstdint>
#include <numeric>

namespace moxmediatypes {

using moxcore::geom::ConvertRect;
using moxcore::geom::kRectRound_IN;
using moxcore::geom::PointT;
using moxcore::geom::RectT;

namespace {

constexpr char const* kSourceFile = "moxmediatypes/src/PixelAspectRatioUtils";

// Both terms nonzero: ToDouble gives the value without a report.
constexpr bool IsUsable(PixelAspectRatio const& inPAR) noexcept {
    return inPAR.GetNumerator() != 0 && inPAR.GetDenominator() != 0;
}

using UInt128 = unsigned __int128;

// Euclid's algorithm, written out for the 128-bit products formed below. If a is smaller than b,
// the first round merely swaps them. The result is zero only when both arguments are zero, which
// the caller excludes before dividing by it.
UInt128 GreatestCommonDivisor(UInt128 a, UInt128 b) noexcept {
    while (b != 0) {
        UInt128 const r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The largest term of a reduced fraction that is taken as it is.
constexpr UInt128 kLargestExactTerm = 2147483646;

} // namespace

// Widens the video by the ratio, scales it to fit the target and centres it there. A ratio of 1/1
// with a 1920x1080 video and a 1000x1000 target at the origin gives w = 1920.5 and a scale of
// about 0.5207, so the result is 1000.5 wide and about 562.85 high. The added half can thus make
// the result slightly wider than the target, with left at -0.25.
RectT<float> AdaptVideoRectToPAR(PixelAspectRatio const& inPAR, RectT<float> const& inVideoRect,
                                 RectT<float> const& inTargetRect) {
    float w = inVideoRect.width;
    if (IsUsable(inPAR)) w = static_cast<float>(inPAR.ToDouble()) * inVideoRect.width + 0.5f;
    float const h = inVideoRect.height;

    // Starts from the target so that a zero w or h, by which nothing can be divided, leaves the
    // target's own size.
    RectT<float> result = inTargetRect;
    if (w != 0.0f && h != 0.0f) {
        float const byHeight = inTargetRect.height / h;
        float const byWidth = inTargetRect.width / w;
        // The smaller factor is the one at which both sides still fit.
        float const scale = byHeight < byWidth ? byHeight : byWidth;
        result.width = scale * w + 0.5f;
        result.height = h * scale + 0.5f;
    }
    // The minimum size is applied before centring, so that the position is worked out from the
    // final width and height.
    if (result.width < 1.0f) result.width = 1.0f;
    if (result.height < 2.0f) result.height = 2.0f;
    result.left = inTargetRect.left + (inTargetRect.width - result.width) * 0.5f;
    result.top = inTargetRect.top + (inTargetRect.height - result.height) * 0.5f;
    return result;
}

RectT<int> AdaptVideoRectToPAR(PixelAspectRatio const& inPAR, RectT<int> const& inVideoRect,
                               RectT<int> const& inTargetRect) {
    RectT<float> const adapted =
        AdaptVideoRectToPAR(inPAR, ConvertRect<float>(inVideoRect), ConvertRect<float>(inTargetRect));
    return ConvertRect<int>(adapted, kRectRound_IN);
}

PointT<int> AdjustPixelAspectDimensionToSquarePixelDimension(PointT<int> const& inDimension,
                                                             PixelAspectRatio const& inPAR) {
    PointT<int> result = inDimension;
    // Only x changes: 720 pixels at a ratio of 10/11 come to about 654.55, and 655.05 goes into
    // the cast.
    if (IsUsable(inPAR)) result.x = safe::SaturatingCast<int>(inPAR.ToDouble() * inDimension.x + 0.5);
    return result;
}

PointT<int> AdjustSquarePixelDimensionToPixelAspectDimension(PointT<int> const& inDimension,
                                                             PixelAspectRatio const& inPAR) {
    PointT<int> result = inDimension;
    // The inverse step divides, which is why a zero numerator must be excluded too. Each direction
    // rounds on its own, so converting there and back need not return the starting width.
    if (IsUsable(inPAR)) result.x = safe::SaturatingCast<int>(inDimension.x / inPAR.ToDouble() + 0.5);
    return result;
}

RectT<float> AdjustPixelAspectRectToSquarePixelRect(RectT<float> const& inRect, PixelAspectRatio const& inPAR) {
    RectT<float> result = inRect;
    if (IsUsable(inPAR)) result.width = static_cast<float>(inPAR.ToDouble()) * inRect.width + 0.5f;
    return result;
}

RectT<int> AdjustPixelAspectRectToSquarePixelRect(RectT<int> const& inRect, PixelAspectRatio const& inPAR) {
    // Returning early keeps the integers exact; a trip through float could alter values above
    // 2^24.
    if (!IsUsable(inPAR)) return inRect;
    return ConvertRect<int>(AdjustPixelAspectRectToSquarePixelRect(ConvertRect<float>(inRect), inPAR), kRectRound_IN);
}

RectT<int> AdjustSquarePixelRectToPixelAspectRect(RectT<int> const& inRect, PixelAspectRatio const& inPAR) {
    RectT<int> result = inRect;
    // Works in double directly on the integer width, so left, top and height never pass through
    // float.
    if (IsUsable(inPAR)) result.width = safe::SaturatingCast<int>(inRect.width / inPAR.ToDouble() + 0.5);
    return result;
}

// Finds the ratio that keeps the displayed shape when width and height were scaled by different
// factors: the old ratio times (source width / scaled width), divided by (source height / scaled
// height). Scaling 1920x1080 to 960x1080 at 1/1 gives 2073600/1036800, which reduces to 2/1.
PixelAspectRatio AdjustPixelAspectRatioForNonUniformDownsample(PixelAspectRatio const& inPAR,
                                                               RectT<int> const& inSourceRect,
                                                               RectT<int> const& inScaledRect) {
    auto const noRatio = [] {
        MOX_REPORT(kSourceFile, "moxmediatypes::AdjustPixelAspectRatioForNonUniformDownsample", "denominator != 0", "");
        return PixelAspectRatio(1, 1);
    };
    // A negative size has no pixel shape.
    if (inSourceRect.width < 0 || inSourceRect.height < 0 || inScaledRect.width < 0 || inScaledRect.height < 0) {
        return noRatio();
    }
    // With a zero size the shapes never agree (their quotient is 0, infinite or NaN), so
    // only sizes without a zero are compared.
    if (inSourceRect.width != 0 && inSourceRect.height != 0 && inScaledRect.width != 0 && inScaledRect.height != 0) {
        double const sourceShape = static_cast<double>(inSourceRect.width) / static_cast<double>(inSourceRect.height);
        double const scaledShape = static_cast<double>(inScaledRect.width) / static_cast<double>(inScaledRect.height);
        // A difference in shape under one percent counts as rounding of the scaled size: 1920x1080
        // to 640x361 differs by about 0.3 percent and keeps the ratio.
        if (std::fabs(sourceShape / scaledShape - 1.0) < 0.01) return inPAR;
    }

    // Three factors below 2^32, 2^31 and 2^31: the products fit 128 bits.
    UInt128 numerator = static_cast<UInt128>(inPAR.GetNumerator()) * static_cast<UInt128>(inScaledRect.height) *
                        static_cast<UInt128>(inSourceRect.width);
    UInt128 denominator = static_cast<UInt128>(inPAR.GetDenominator()) * static_cast<UInt128>(inScaledRect.width) *
                          static_cast<UInt128>(inSourceRect.height);
    // Tested before the numerator, so 0/0 is reported and yields 1/1, while a zero numerator alone
    // yields 0/1 without a report.
    if (denominator == 0) return noRatio();
    if (numerator == 0) return PixelAspectRatio(0, 1);

    UInt128 const divisor = GreatestCommonDivisor(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    // Both terms fit an unsigned int here, so the casts lose nothing. Larger terms go through
    // double and become an approximation.
    if (numerator <= kLargestExactTerm && denominator <= kLargestExactTerm) {
        return PixelAspectRatio(static_cast<unsigned int>(numerator), static_cast<unsigned int>(denominator));
    }
    boost::rational<int> const approximation =
        moxcore::RationalApproximation(static_cast<double>(numerator) / static_cast<double>(denominator));
    return PixelAspectRatio(safe::ClampCast<unsigned int>(approximation.numerator()),
                            safe::ClampCast<unsigned int>(approximation.denominator()));
}

// Picks the listed ratio with the smallest absolute difference, however large that is. The strict
// comparison lets the earlier entry win a tie, and a NaN or infinite input returns the square
// ratio because no comparison succeeds.
PixelAspectRatio ConvertToPixelAspectRatio(double inValue) {
    PixelAspectRatio const* const candidates[] = {
        &kPixelAspectRatio_Square,           &kPixelAspectRatio_DVNTSC,
        &kPixelAspectRatio_DVNTSCWide,       &kPixelAspectRatio_DVPAL,
        &kPixelAspectRatio_DVPALWide,        &kPixelAspectRatio_Anamorphic,
        &kPixelAspectRatio_HDAnamorphic1080, &kPixelAspectRatio_DVCProHD,
    };
    PixelAspectRatio const* nearest = candidates[0];
    double nearestDistance = std::fabs(inValue - nearest->ToDouble());
    for (PixelAspectRatio const* candidate : candidates) {
        double const distance = std::fabs(inValue - candidate->ToDouble());
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return *nearest;
}

// Replaces outdated constants by their current counterparts; other ratios come back unchanged. Two
// different old values lead to the same DV PAL ratio.
PixelAspectRatio CorrectLegacyPixelAspectRatio(PixelAspectRatio inPAR) {
    if (inPAR == kPixelAspectRatio_Square) return kPixelAspectRatio_Square;
    if (inPAR == kPixelAspectRatio_DVNTSC_Incorrect) return kPixelAspectRatio_DVNTSC;
    if (inPAR == kPixelAspectRatio_DVNTSCWide_Incorrect) return kPixelAspectRatio_DVNTSCWide;
    if (inPAR == kPixelAspectRatio_DVPAL_Incorrect || inPAR == kPixelAspectRatio_DVPAL_TooPrecise) {
        return kPixelAspectRatio_DVPAL;
    }
    if (inPAR == kPixelAspectRatio_DVPALWide_Incorrect) return kPixelAspectRatio_DVPALWide;
    return inPAR;
}

// Defined through the correction, so a new replacement above is recognised here without a second
// list.
bool IsLegacyPixelAspectRatio(PixelAspectRatio inPAR) { return CorrectLegacyPixelAspectRatio(inPAR) != inPAR; }

// Scales the inner size to fit the outer one but places it at the outer's top left corner, without
// centring or a minimum size. An inner 200x100 in an outer 100x100 gets the scale 0.5 and becomes
// 100.5x50.5.
void FitRectInRect(RectT<float> const& inInner, RectT<float> const& inOuter, RectT<float>& outResult) {
    if (inInner.width == 0.0f || inInner.height == 0.0f) {
        outResult = inOuter;
        return;
    }
    float const byHeight = inOuter.height / inInner.height;
    float const byWidth = inOuter.width / inInner.width;
    float const scale = byHeight < byWidth ? byHeight : byWidth;
    outResult = RectT<float>(inOuter.left, inOuter.top, scale * inInner.width + 0.5f, scale * inInner.height + 0.5f);
}

void FitRectInRect(RectT<int> const& inInner, RectT<int> const& inOuter, RectT<int>& outResult) {
    RectT<float> fitted;
    FitRectInRect(ConvertRect<float>(inInner), ConvertRect<float>(inOuter), fitted);
    outResult = ConvertRect<int>(fitted, kRectRound_IN);
}

// Divides both terms by their common divisor: 1920/1440 becomes 4/3. A zero denominator is
// reported and returned as it is.
PixelAspectRatio ReducePixelAspectRatio(PixelAspectRatio const& inPAR) {
    unsigned int const numerator = inPAR.GetNumerator();
    unsigned int const denominator = inPAR.GetDenominator();
    if (denominator == 0) {
        MOX_REPORT(kSourceFile, "moxmediatypes::ReducePixelAspectRatio", "inPAR.GetDenominator() > std::uint32_t(0)",
                   "");
        return inPAR;
    }
    constexpr unsigned int kFirstUnreducible = 0x80000000u;
    // Comes before the zero test, so a zero numerator over a denominator of 2^31 or more is also
    // returned unreduced.
    if (numerator >= kFirstUnreducible || denominator >= kFirstUnreducible) return inPAR;
    if (numerator == 0) return PixelAspectRatio(0, 1);
    unsigned int const divisor = std::gcd(numerator, denominator);
    return PixelAspectRatio(numerator / divisor, denominator / divisor);
}

} // namespace moxmediatypes
