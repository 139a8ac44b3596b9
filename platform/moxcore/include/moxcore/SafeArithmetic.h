#pragma once
// Overflow-safe integer and conversion helpers shared by the core layer and every
// component of the library above (which reaches them through a namespace alias of its own).
// Wrapping operations compute in unsigned arithmetic and give the two's-complement
// result, so an overflow gives a defined value instead of undefined behaviour.

#include "moxcore/LanguageCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace moxcore::safe {

constexpr std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
constexpr std::int64_t WrappingSub(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
constexpr std::int64_t WrappingMul(std::int64_t a, std::int64_t b) noexcept {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
constexpr std::int64_t WrappingNeg(std::int64_t a) noexcept {
    return static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(a));
}
constexpr std::int32_t WrappingAdd32(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingMul32(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncating division that never traps: the smallest value divided by -1 gives the
// wrapped quotient (the smallest value itself). The divisor must not be 0.
constexpr std::int64_t WrappingDiv(std::int64_t a, std::int64_t b) noexcept {
    if (b == -1) return WrappingNeg(a);
    return a / b;
}
// The remainder of WrappingDiv, with the sign of the dividend; 0 for a divisor of -1.
constexpr std::int64_t WrappingRem(std::int64_t a, std::int64_t b) noexcept {
    if (b == -1) return 0;
    return a % b;
}
// Floor division and its non-negative remainder (for positive divisors).
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t q = WrappingDiv(a, b);
    std::int64_t r = WrappingRem(a, b);
    if (r != 0 && ((r < 0) != (b < 0))) --q;
    return q;
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t r = WrappingRem(a, b);
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

// Saturating arithmetic: the result is clamped to the 64-bit range.
constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return r;
}
constexpr std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return r;
}
constexpr std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return ((a < 0) != (b < 0)) ? std::numeric_limits<std::int64_t>::min()
                                    : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}
// True when a * b fits; the product is stored in outProduct.
template <typename T>
constexpr bool CheckedMul(T a, T b, T& outProduct) noexcept {
    return !__builtin_mul_overflow(a, b, &outProduct);
}
template <typename T>
constexpr bool CheckedAdd(T a, T b, T& outSum) noexcept {
    return !__builtin_add_overflow(a, b, &outSum);
}
template <typename T>
constexpr bool CheckedSub(T a, T b, T& outDifference) noexcept {
    return !__builtin_sub_overflow(a, b, &outDifference);
}

// The magnitude of a signed value as an unsigned number; exact for the smallest value
// too (2^63 for the smallest 64-bit value).
constexpr std::uint64_t UnsignedAbs(std::int64_t a) noexcept {
    return a < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
}

// A double truncated toward zero to an integer type, saturating at the type's bounds;
// NaN gives inNaNValue.
template <typename Int>
constexpr Int SaturatingCast(double inValue, Int inNaNValue = 0) noexcept {
    static_assert(std::is_integral_v<Int>, "integer target");
    if (inValue != inValue) return inNaNValue;
    // 2^(digits) as a double is exact; the largest Int is 2^digits - 1.
    constexpr double kUpper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    constexpr double kLower = static_cast<double>(std::numeric_limits<Int>::min());
    if (inValue >= kUpper) return std::numeric_limits<Int>::max();
    if (inValue <= kLower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(inValue);
}
// A double truncated toward zero to an integer type when the result fits: true and the
// value in outValue; false (outValue untouched) for NaN and for a value beyond the type's
// range, so that no out-of-range conversion ever happens.
template <typename Int>
constexpr bool CheckedCast(double inValue, Int& outValue) noexcept {
    static_assert(std::is_integral_v<Int>, "integer target");
    constexpr double kUpper = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    // The smallest value of a signed type is a power of two and exact; for unsigned
    // types anything above -1 truncates to 0 or more.
    constexpr double kLower = std::is_signed_v<Int> ? static_cast<double>(std::numeric_limits<Int>::min()) : -1.0;
    if (!(inValue < kUpper)) return false; // also NaN
    if (std::is_signed_v<Int> ? !(inValue >= kLower) : !(inValue > kLower)) return false;
    outValue = static_cast<Int>(inValue);
    return true;
}
// The low 32 bits of a 64-bit value read as a signed (two's-complement) 32-bit number,
// without an implementation-defined narrowing.
constexpr std::int32_t LowInt32(std::int64_t inValue) noexcept {
    std::uint32_t const low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(inValue));
    return low <= 0x7FFFFFFFu ? static_cast<std::int32_t>(low)
                              : static_cast<std::int32_t>(static_cast<std::int64_t>(low) - 0x100000000LL);
}
// The nearest integer (halves away from zero), saturating; NaN gives inNaNValue.
template <typename Int>
inline Int SaturatingRound(double inValue, Int inNaNValue = 0) noexcept {
    if (inValue != inValue) return inNaNValue;
    return SaturatingCast<Int>(std::round(inValue), inNaNValue);
}
// A 128-bit integer clamped into the signed 64-bit range.
__extension__ constexpr std::int64_t ClampToInt64(__int128 inValue) noexcept {
    if (inValue > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (inValue < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(inValue);
}
// An integer value clamped into another integer type's range.
template <typename To, typename From>
constexpr To ClampCast(From inValue) noexcept {
    static_assert(std::is_integral_v<To> && std::is_integral_v<From>, "integers");
    if constexpr (std::is_signed_v<From>) {
        if (inValue < 0) {
            if constexpr (!std::is_signed_v<To>) {
                return 0;
            } else {
                if (static_cast<long long>(inValue) < static_cast<long long>(std::numeric_limits<To>::min()))
                    return std::numeric_limits<To>::min();
                return static_cast<To>(inValue);
            }
        }
    }
    if (static_cast<unsigned long long>(inValue) > static_cast<unsigned long long>(std::numeric_limits<To>::max()))
        return std::numeric_limits<To>::max();
    return static_cast<To>(inValue);
}

} // namespace moxcore::safe
