#pragma once
#include "moxcore/LanguageCheck.h"

#include "moxcore/Diagnostics.h"
#include "moxcore/Export.h"

#include <boost/rational.hpp>

#include <cstdint>
#include <limits>
#include <type_traits>

namespace moxcore {

// A word of bit flags, passed by value. Constructible from a plain T, so callers may
// pass 0 or an or-ed set of flag constants.
template <typename T>
class Flags {
public:
    constexpr Flags() noexcept = default;
    constexpr Flags(T inBits) noexcept : mBits(inBits) {}
    constexpr T Get() const noexcept { return mBits; }
    constexpr bool IsSet(T inFlag) const noexcept { return (mBits & inFlag) == inFlag && inFlag != 0; }
    constexpr bool Any(T inMask) const noexcept { return (mBits & inMask) != 0; }
    constexpr void Set(T inFlag, bool inOn = true) noexcept { mBits = inOn ? (mBits | inFlag) : (mBits & ~inFlag); }
    constexpr bool operator==(Flags inOther) const noexcept { return mBits == inOther.mBits; }
    constexpr bool operator!=(Flags inOther) const noexcept { return mBits != inOther.mBits; }

private:
    T mBits = 0;
};

// A fraction of 32-bit integers close to inValue (continued fractions, denominators up
// to inMaxDenominator). NaN gives 0/1; values beyond the int range give the nearest
// representable bound over 1.
MOXCORE_API boost::rational<int> RationalApproximation(double inValue, int inMaxDenominator = 1000000);

// A value that fits int is returned unchanged; any other is reported (with its type's
// name) and its low 32 bits are returned.
template <typename T>
int NumericCast(T inValue) {
    static_assert(std::is_integral_v<T>, "NumericCast takes an integer");
    bool fits;
    if constexpr (std::is_signed_v<T>) {
        fits = static_cast<std::int64_t>(inValue) >= std::numeric_limits<int>::min() &&
               static_cast<std::int64_t>(inValue) <= std::numeric_limits<int>::max();
    } else {
        fits = static_cast<std::uint64_t>(inValue) <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!fits) {
        MOX_REPORT("moxcore/NumericCast", "moxcore::NumericCast", "fits",
                   "Value does not fit int: " << GetTypeName<T>());
    }
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(inValue)));
}

} // namespace moxcore
