#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/SafeArithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace moxcore::geom {

template <typename T>
struct PointT {
    T x{};
    T y{};
    constexpr PointT() = default;
    constexpr PointT(T inX, T inY) : x(inX), y(inY) {}
    constexpr bool operator==(PointT const& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(PointT const& o) const { return !(*this == o); }
};

// A rectangle by its top-left corner and its size; right = left + width and
// bottom = top + height (left and top included, right and bottom excluded).
template <typename T>
struct RectT {
    T left{};
    T top{};
    T width{};
    T height{};
    constexpr RectT() = default;
    constexpr RectT(T inLeft, T inTop, T inWidth, T inHeight)
        : left(inLeft), top(inTop), width(inWidth), height(inHeight) {}
    constexpr T Right() const { return left + width; }
    constexpr T Bottom() const { return top + height; }
    constexpr bool operator==(RectT const& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    constexpr bool operator!=(RectT const& o) const { return !(*this == o); }
};

// How ConvertRect makes whole numbers of the edges of a float rectangle.
enum RectRound : int {
    kRectRound_OUT = 0,     // left and top down, right and bottom up: the rectangle grows
    kRectRound_IN = 1,      // left and top up, right and bottom down: the rectangle shrinks
    kRectRound_NEAREST = 2, // every edge to the nearest whole number, halves toward +infinity
};

namespace detail {
// A whole-number edge as an int: saturating at the int range, NaN giving 0.
inline int EdgeToInt(double inEdge) noexcept { return safe::SaturatingCast<int>(inEdge); }
// The difference of two edges, saturating at the int range.
constexpr int EdgeDistance(int inFrom, int inTo) noexcept {
    return safe::ClampCast<int>(static_cast<std::int64_t>(inTo) - static_cast<std::int64_t>(inFrom));
}
inline double RoundEdge(float inEdge, bool inUp) noexcept { return inUp ? std::ceil(inEdge) : std::floor(inEdge); }
inline double RoundEdgeNearest(float inEdge) noexcept {
    // A float plus one half is exact in double, so this is the nearest whole number with
    // halves toward +infinity for every float.
    return std::floor(static_cast<double>(inEdge) + 0.5);
}
} // namespace detail

// Converts a rectangle between element types. Integer to float converts each member.
// Float to integer computes the four edges in single precision, makes whole numbers of
// them as inRound says (an unknown mode is reported and taken as kRectRound_OUT), and
// gives width = right - left and height = bottom - top; edges outside the int range
// saturate and NaN gives 0.
template <typename To, typename From>
RectT<To> ConvertRect(RectT<From> const& inRect, RectRound inRound = kRectRound_OUT) {
    if constexpr (std::is_integral_v<To> && std::is_floating_point_v<From>) {
        static_assert(std::is_same_v<To, int> && std::is_same_v<From, float>, "float to int rectangles");
        float const left = inRect.left;
        float const top = inRect.top;
        float const right = inRect.left + inRect.width;
        float const bottom = inRect.top + inRect.height;
        double l, t, r, b;
        switch (inRound) {
        case kRectRound_IN:
            l = detail::RoundEdge(left, true);
            t = detail::RoundEdge(top, true);
            r = detail::RoundEdge(right, false);
            b = detail::RoundEdge(bottom, false);
            break;
        case kRectRound_NEAREST:
            l = detail::RoundEdgeNearest(left);
            t = detail::RoundEdgeNearest(top);
            r = detail::RoundEdgeNearest(right);
            b = detail::RoundEdgeNearest(bottom);
            break;
        default:
            MOX_CHECK(inRound == kRectRound_OUT, "moxcore/Geometry.h", "moxcore::geom::ConvertRect",
                      "rect_round == kRectRound_OUT", "");
            l = detail::RoundEdge(left, false);
            t = detail::RoundEdge(top, false);
            r = detail::RoundEdge(right, true);
            b = detail::RoundEdge(bottom, true);
            break;
        }
        int const il = detail::EdgeToInt(l);
        int const it = detail::EdgeToInt(t);
        return RectT<To>(il, it, detail::EdgeDistance(il, detail::EdgeToInt(r)),
                         detail::EdgeDistance(it, detail::EdgeToInt(b)));
    } else {
        (void)inRound;
        return RectT<To>(static_cast<To>(inRect.left), static_cast<To>(inRect.top), static_cast<To>(inRect.width),
                         static_cast<To>(inRect.height));
    }
}

} // namespace moxcore::geom

namespace moxcore {
using geom::PointT;
using geom::RectT;
using Point = geom::PointT<int>;
using Rect = geom::RectT<int>;
using FloatPoint = geom::PointT<float>;
using FloatRect = geom::RectT<float>;
} // namespace moxcore
