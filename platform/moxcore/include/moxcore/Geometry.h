#pragma once
#include <type_traits>

namespace moxcore {

template <typename T>
struct PointT {
    T x{};
    T y{};
    constexpr PointT() = default;
    constexpr PointT(T inX, T inY) : x(inX), y(inY) {}
    constexpr bool operator==(PointT const& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(PointT const& o) const { return !(*this == o); }
};

// A rectangle by its edges: left and top included, right and bottom excluded.
template <typename T>
struct RectT {
    T left{};
    T top{};
    T right{};
    T bottom{};
    constexpr RectT() = default;
    constexpr RectT(T inLeft, T inTop, T inRight, T inBottom)
        : left(inLeft), top(inTop), right(inRight), bottom(inBottom) {}
    constexpr T Width() const { return right - left; }
    constexpr T Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return !(right > left) || !(bottom > top); }
    constexpr bool operator==(RectT const& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(RectT const& o) const { return !(*this == o); }
};

using Point = PointT<int>;
using Rect = RectT<int>;
using FloatPoint = PointT<float>;
using FloatRect = RectT<float>;

} // namespace moxcore
