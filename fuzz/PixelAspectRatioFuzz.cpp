// Pixel aspect ratios and the rectangle utilities on fuzzer-chosen terms, sizes and
// rectangles. Checked against models written here: equality within 0.001 and the
// orderings, reduction to lowest terms (exact), the downsample correction against the
// exact fraction of 128-bit products, widths against exact rationals, the nearest named
// ratio, the legacy corrections, and each integer rectangle against its float form
// rounded inward.
#include "FuzzSupport.h"

#include "moxmediatypes/PixelAspectRatio.h"
#include "moxmediatypes/PixelAspectRatioUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

using namespace moxmediatypes;
using moxcore::geom::PointT;
using moxcore::geom::RectT;

using moxfuzz::Gcd;
using moxfuzz::Int128;
using moxfuzz::UInt128;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Both terms must be nonzero, because the conversions divide by the ratio in one direction and by
// its inverse in the other.
bool Usable(PixelAspectRatio const& p) { return p.GetNumerator() != 0 && p.GetDenominator() != 0; }
// A zero denominator counts as the largest double, so 0/0 sorts above the finite ratios instead of
// causing a division by zero.
double Value(PixelAspectRatio const& p) {
    return p.GetDenominator() == 0 ? std::numeric_limits<double>::max()
                                   : static_cast<double>(p.GetNumerator()) / p.GetDenominator();
}
bool ModelEqual(PixelAspectRatio const& a, PixelAspectRatio const& b) {
    // Zero numerators equal each other whatever lies below them, so 0/0 equals 0/7. They equal
    // nothing else: 1/2000 differs from 0/1 although the gap is under 0.001.
    if (a.GetNumerator() == 0 || b.GetNumerator() == 0) return a.GetNumerator() == 0 && b.GetNumerator() == 0;
    if (a.GetDenominator() == 0 || b.GetDenominator() == 0) return a.GetDenominator() == 0 && b.GetDenominator() == 0;
    // The tolerance makes equality non-transitive: 1.0 equals 1.0006 and that equals 1.0012, yet
    // 1.0 does not equal 1.0012.
    return std::fabs(Value(a) - Value(b)) < 0.001;
}
// Compares the stored terms exactly. The class's own == would accept 2/2 for 1/1 and so hide a
// wrong reduction.
bool SameTerms(PixelAspectRatio const& a, PixelAspectRatio const& b) {
    return a.GetNumerator() == b.GetNumerator() && a.GetDenominator() == b.GetDenominator();
}

int Saturate(Int128 v) { return v > kIntMax ? kIntMax : v < kIntMin ? kIntMin : static_cast<int>(v); }

// trunc(x * n / d + 1/2), exactly.
int ExactWidth(int x, std::uint64_t n, std::uint64_t d) {
    // Doubling both sides keeps the half in whole numbers. For 10 * 10/11 this is (200 + 11) / 22
    // = 9; for -10 it is -189 / 22 = -8, as division truncates toward zero. The denominator must
    // not be zero.
    Int128 const twice = 2 * Int128{x} * static_cast<Int128>(n) + static_cast<Int128>(d);
    return Saturate(twice / (2 * static_cast<Int128>(d)));
}

// A float rectangle made whole with its edges rounded inward, as the integer functions do.
RectT<int> Inward(RectT<float> const& r) {
    // Converting NaN or an out-of-range value to int is undefined, so NaN becomes 0 and the others
    // stop at the ends of the range before the cast.
    auto const edge = [](double v) {
        if (std::isnan(v)) return 0;
        return v >= 2147483648.0 ? kIntMax : v <= -2147483648.0 ? kIntMin : static_cast<int>(v);
    };
    // The far edges are summed as floats, so the rounding of large coordinates is part of the
    // expected result.
    float const right = r.left + r.width;
    float const bottom = r.top + r.height;
    // Near edges round up and far edges down: left 0.5 with width 3 spans 1 to 3, so the width
    // becomes 2. A narrow rectangle can end up negative: left 0.2 with width 0.5 gives 0 - 1 = -1.
    int const l = edge(std::ceil(r.left)), t = edge(std::ceil(r.top));
    int const rr = edge(std::floor(right)), bb = edge(std::floor(bottom));
    return RectT<int>(l, t, Saturate(Int128{rr} - l), Saturate(Int128{bb} - t));
}
RectT<float> ToFloat(RectT<int> const& r) {
    return RectT<float>(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.width),
                        static_cast<float>(r.height));
}

void CheckRatio(PixelAspectRatio const& a, PixelAspectRatio const& b, unsigned int inNumerator,
                unsigned int inDenominator) {
    // The constructor never keeps a nonzero numerator over zero.
    PixelAspectRatio const made(inNumerator, inDenominator);
    // A nonzero numerator over zero becomes 1/1, while 0/0 is kept as it is.
    MOX_FUZZ_CHECK(inDenominator == 0 && inNumerator != 0
                       ? SameTerms(made, PixelAspectRatio(1, 1))
                       : made.GetNumerator() == inNumerator && made.GetDenominator() == inDenominator);
    PixelAspectRatio set = a;
    set.SetValue(inNumerator, inDenominator);
    // Unlike the constructor, SetValue leaves the old ratio in place for a zero denominator, 0/0
    // included.
    MOX_FUZZ_CHECK(SameTerms(set, inDenominator == 0 ? a : PixelAspectRatio(inNumerator, inDenominator)));

    bool const equal = ModelEqual(a, b);
    MOX_FUZZ_CHECK((a == b) == equal && (a != b) == !equal && (b == a) == equal);
    // Strict order holds only outside the tolerance: 1/1 and 10001/10000 are equal, so neither is
    // less than the other.
    MOX_FUZZ_CHECK((a < b) == (!equal && Value(a) < Value(b)));
    MOX_FUZZ_CHECK((a > b) == (!equal && Value(a) > Value(b)));
    MOX_FUZZ_CHECK((a <= b) == ((a < b) || equal) && (a >= b) == ((a > b) || equal));

    // Reduction: exact, for terms below 2^31.
    PixelAspectRatio const reduced = ReducePixelAspectRatio(a);
    std::uint32_t const n = a.GetNumerator(), d = a.GetDenominator();
    // With a zero denominator, or a term of 2^31 or more, the ratio must come back unreduced.
    if (d == 0 || n >= 0x80000000u || d >= 0x80000000u) {
        MOX_FUZZ_CHECK(SameTerms(reduced, a));
    } else if (n == 0) {
        MOX_FUZZ_CHECK(SameTerms(reduced, PixelAspectRatio(0, 1)));
    } else {
        // Cross products in 64 bits prove the value unchanged without rounding: 4/6 to 2/3 gives 2
        // * 6 == 4 * 3. The divisor test then proves lowest terms.
        MOX_FUZZ_CHECK(std::uint64_t{reduced.GetNumerator()} * d == std::uint64_t{n} * reduced.GetDenominator());
        MOX_FUZZ_CHECK(std::gcd(reduced.GetNumerator(), reduced.GetDenominator()) == 1u);
    }

    // The legacy corrections and the nearest named ratio.
    struct Legacy {
        PixelAspectRatio const* from;
        PixelAspectRatio const* to;
    } const legacy[] = {
        {&kPixelAspectRatio_Square, &kPixelAspectRatio_Square},
        {&kPixelAspectRatio_DVNTSC_Incorrect, &kPixelAspectRatio_DVNTSC},
        {&kPixelAspectRatio_DVNTSCWide_Incorrect, &kPixelAspectRatio_DVNTSCWide},
        {&kPixelAspectRatio_DVPAL_Incorrect, &kPixelAspectRatio_DVPAL},
        {&kPixelAspectRatio_DVPAL_TooPrecise, &kPixelAspectRatio_DVPAL},
        {&kPixelAspectRatio_DVPALWide_Incorrect, &kPixelAspectRatio_DVPALWide},
    };
    PixelAspectRatio expected = a;
    // The first match within the tolerance wins, so the order of the table matters. A ratio that
    // matches nothing is expected back unchanged.
    for (Legacy const& l : legacy) {
        if (ModelEqual(a, *l.from)) {
            expected = *l.to;
            break;
        }
    }
    MOX_FUZZ_CHECK(SameTerms(CorrectLegacyPixelAspectRatio(a), expected));
    // A ratio counts as legacy only if its correction moves it beyond the tolerance; merely
    // tidying the terms does not.
    MOX_FUZZ_CHECK(IsLegacyPixelAspectRatio(a) == !ModelEqual(expected, a));

    PixelAspectRatio const* const named[] = {
        &kPixelAspectRatio_Square,           &kPixelAspectRatio_DVNTSC,
        &kPixelAspectRatio_DVNTSCWide,       &kPixelAspectRatio_DVPAL,
        &kPixelAspectRatio_DVPALWide,        &kPixelAspectRatio_Anamorphic,
        &kPixelAspectRatio_HDAnamorphic1080, &kPixelAspectRatio_DVCProHD,
    };
    // Shifts the ratio by up to 10 percent either way: a remainder of 0 gives a factor of 0.9, and
    // 1000 gives 1.0. The cast to int comes before the subtraction, which would wrap in unsigned
    // arithmetic.
    double const v = Value(a) * (1.0 + static_cast<double>(static_cast<int>(inNumerator % 2001) - 1000) * 1e-4);
    PixelAspectRatio const* nearest = named[0];
    for (PixelAspectRatio const* candidate : named) {
        // The strict comparison leaves ties with the earlier entry. The huge value of 0/0 is
        // equally far from all of them, so it stays with the first.
        if (std::fabs(v - Value(*candidate)) < std::fabs(v - Value(*nearest))) nearest = candidate;
    }
    MOX_FUZZ_CHECK(SameTerms(ConvertToPixelAspectRatio(v), *nearest));
}

void CheckDownsample(PixelAspectRatio const& p, RectT<int> const& source, RectT<int> const& scaled) {
    PixelAspectRatio const result = AdjustPixelAspectRatioForNonUniformDownsample(p, source, scaled);
    if (source.width < 0 || source.height < 0 || scaled.width < 0 || scaled.height < 0) {
        MOX_FUZZ_CHECK(SameTerms(result, PixelAspectRatio(1, 1)));
        return;
    }
    // Zero sizes skip the shape test, which would divide by zero, and are settled by the products
    // below.
    if (source.width != 0 && source.height != 0 && scaled.width != 0 && scaled.height != 0) {
        double const shapes =
            (static_cast<double>(source.width) / source.height) / (static_cast<double>(scaled.width) / scaled.height);
        // Shapes within 1 percent of each other keep the original terms, unreduced.
        if (std::fabs(shapes - 1.0) < 0.01) {
            MOX_FUZZ_CHECK(SameTerms(result, p));
            return;
        }
    }
    // The products need up to 94 bits. For 1/1, going from 1920x1080 to 1440x1080 gives 1080 *
    // 1920 over 1440 * 1080, which is 4/3.
    UInt128 const num =
        UInt128{p.GetNumerator()} * static_cast<UInt128>(scaled.height) * static_cast<UInt128>(source.width);
    UInt128 const den =
        UInt128{p.GetDenominator()} * static_cast<UInt128>(scaled.width) * static_cast<UInt128>(source.height);
    // Tested before the numerator, so 0 over 0 gives 1/1 rather than 0/1.
    if (den == 0) {
        MOX_FUZZ_CHECK(SameTerms(result, PixelAspectRatio(1, 1)));
        return;
    }
    if (num == 0) {
        MOX_FUZZ_CHECK(SameTerms(result, PixelAspectRatio(0, 1)));
        return;
    }
    UInt128 const g = Gcd(num, den);
    UInt128 const rn = num / g, rd = den / g;
    if (rn <= 2147483646 && rd <= 2147483646) {
        MOX_FUZZ_CHECK(result.GetNumerator() == rn && result.GetDenominator() == rd);
        return;
    }
    // Approximated: within a millionth of the exact value wherever a 32-bit fraction with
    // a denominator up to a million can come that close.
    long double const exact = static_cast<long double>(rn) / static_cast<long double>(rd);
    MOX_FUZZ_CHECK(result.GetDenominator() != 0);
    // Outside this range, a nonzero denominator is all that is required of an approximation.
    if (exact >= 1e-3L && exact <= 1e3L) {
        long double const got = static_cast<long double>(result.GetNumerator()) / result.GetDenominator();
        MOX_FUZZ_CHECK(std::fabs(got - exact) <= 1e-6L);
    }
}

void CheckDimensions(PixelAspectRatio const& p, PointT<int> const& point, RectT<int> const& rect,
                     RectT<int> const& target) {
    // The two conversions run in opposite directions: the first multiplies x by n/d, the second by
    // d/n. Heights must stay as they are in both.
    PointT<int> const square = AdjustPixelAspectDimensionToSquarePixelDimension(point, p);
    PointT<int> const aspect = AdjustSquarePixelDimensionToPixelAspectDimension(point, p);
    RectT<int> const narrowed = AdjustSquarePixelRectToPixelAspectRect(rect, p);
    MOX_FUZZ_CHECK(square.y == point.y && aspect.y == point.y);
    MOX_FUZZ_CHECK(narrowed.left == rect.left && narrowed.top == rect.top && narrowed.height == rect.height);
    if (!Usable(p)) {
        MOX_FUZZ_CHECK(square.x == point.x && aspect.x == point.x && narrowed == rect);
    } else {
        // The double computation is within one of the exact truncation.
        auto const near = [](int inGot, int inExact) {
            // Subtracting in 128 bits avoids overflow when the two results lie at opposite ends of
            // the int range.
            Int128 const difference = Int128{inGot} - inExact;
            return difference >= -1 && difference <= 1;
        };
        MOX_FUZZ_CHECK(near(square.x, ExactWidth(point.x, p.GetNumerator(), p.GetDenominator())));
        MOX_FUZZ_CHECK(near(aspect.x, ExactWidth(point.x, p.GetDenominator(), p.GetNumerator())));
        MOX_FUZZ_CHECK(near(narrowed.width, ExactWidth(rect.width, p.GetDenominator(), p.GetNumerator())));
    }

    // Each integer form is its float form rounded inward.
    MOX_FUZZ_CHECK(AdjustPixelAspectRectToSquarePixelRect(rect, p) ==
                   (Usable(p) ? Inward(AdjustPixelAspectRectToSquarePixelRect(ToFloat(rect), p)) : rect));
    RectT<float> const adapted = AdaptVideoRectToPAR(p, ToFloat(rect), ToFloat(target));
    MOX_FUZZ_CHECK(AdaptVideoRectToPAR(p, rect, target) == Inward(adapted));
    // The adapted size is at least 1 by 2. Written as negated comparisons, the checks let NaN
    // through, which a plain >= would refuse.
    MOX_FUZZ_CHECK(!(adapted.width < 1.0f) && !(adapted.height < 2.0f));
    RectT<float> fitted;
    FitRectInRect(ToFloat(rect), ToFloat(target), fitted);
    RectT<int> fittedInt;
    FitRectInRect(rect, target, fittedInt);
    MOX_FUZZ_CHECK(fittedInt == Inward(fitted));
    MOX_FUZZ_CHECK(fitted.left == static_cast<float>(target.left) && fitted.top == static_cast<float>(target.top));
}

// Terms: a named ratio's, small ones, or any 32-bit values.
PixelAspectRatio PickRatio(moxfuzz::Reader& ioReader) {
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    // Both terms are read even when a named ratio is chosen, so each ratio takes nine bytes and
    // later fields keep their place.
    std::uint32_t const n = ioReader.Read<std::uint32_t>();
    std::uint32_t const d = ioReader.Read<std::uint32_t>();
    PixelAspectRatio const* const named[] = {
        &kPixelAspectRatio_Unknown,
        &kPixelAspectRatio_Any,
        &kPixelAspectRatio_Square,
        &kPixelAspectRatio_DVNTSC,
        &kPixelAspectRatio_DVNTSCWide,
        &kPixelAspectRatio_DVPAL,
        &kPixelAspectRatio_DVPALWide,
        &kPixelAspectRatio_DVNTSC_Incorrect,
        &kPixelAspectRatio_DVNTSCWide_Incorrect,
        &kPixelAspectRatio_DVPAL_Incorrect,
        &kPixelAspectRatio_DVPAL_TooPrecise,
        &kPixelAspectRatio_DVPALWide_Incorrect,
        &kPixelAspectRatio_Anamorphic,
        &kPixelAspectRatio_HDAnamorphic1080,
        &kPixelAspectRatio_DVCProHD,
    };
    // The modulus must match the number of entries in the table above.
    if (choice < 64) return *named[choice % 15];
    // 0/0 exists; a nonzero numerator over 0 becomes 1/1.
    if (choice < 192) return PixelAspectRatio(n % 4096, d % 4096);
    return PixelAspectRatio(n, d);
}

int PickSize(moxfuzz::Reader& ioReader) {
    std::uint8_t const choice = ioReader.Read<std::uint8_t>();
    std::int32_t const raw = ioReader.Read<std::int32_t>();
    // Three quarters of the sizes lie between -8191 and 8191, as the remainder keeps the sign; the
    // others may be any int.
    return choice < 192 ? raw % 8192 : raw;
}

RectT<int> PickRect(moxfuzz::Reader& ioReader) {
    // Separate declarations fix the order of the reads, which the arguments of one call would not.
    int const left = PickSize(ioReader), top = PickSize(ioReader);
    int const width = PickSize(ioReader), height = PickSize(ioReader);
    return RectT<int>(left, top, width, height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* inData, std::size_t inSize) {
    moxfuzz::SilenceReports();
    // Past the end the reader gives zeros, so a short input still goes through all three groups of
    // checks.
    moxfuzz::Reader reader(inData, inSize);
    PixelAspectRatio const a = PickRatio(reader);
    PixelAspectRatio const b = PickRatio(reader);
    std::uint32_t const n = reader.Read<std::uint32_t>();
    std::uint32_t const d = reader.Read<std::uint32_t>();
    RectT<int> const source = PickRect(reader);
    RectT<int> const scaled = PickRect(reader);
    PointT<int> point;
    point.x = PickSize(reader);
    point.y = PickSize(reader);

    CheckRatio(a, b, n, d);
    CheckDownsample(a, source, scaled);
    // The rectangle that served as the downsample result is reused here as the target to fit into.
    CheckDimensions(a, point, source, scaled);
    return 0;
}
