/*
 * Finds a fraction close to a double by continued fractions, keeping the denominator within a
 * limit. NaN gives 0, and values beyond the int range are clamped to its ends.
 */
#include "moxcore/Numbers.h"

#include <cmath>

namespace moxcore {

boost::rational<int> RationalApproximation(double inValue, int inMaxDenominator) {
    if (std::isnan(inValue)) return boost::rational<int>(0, 1);
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    if (inValue >= kMax) return boost::rational<int>(std::numeric_limits<int>::max(), 1);
    if (inValue <= -kMax) return boost::rational<int>(-std::numeric_limits<int>::max(), 1);
    if (inMaxDenominator < 1) inMaxDenominator = 1;

    bool const negative = inValue < 0;
    double x = negative ? -inValue : inValue;
    // Convergents h/k of the continued fraction of x.
    long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double rest = x;
    for (int i = 0; i < 64; ++i) {
        double a = std::floor(rest);
        if (a > kMax) break;
        long long ai = static_cast<long long>(a);
        // Every factor is at most the int maximum, so these products fit in 64 bits and can be
        // checked before they are stored.
        long long h2 = ai * h1 + h0;
        long long k2 = ai * k1 + k0;
        // With 3.14159 and a limit of 100, 3/1 and 22/7 pass; 333/106 stops the loop, leaving
        // 22/7.
        if (k2 > inMaxDenominator || h2 > std::numeric_limits<int>::max()) break;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        double frac = rest - a;
        if (frac < 1e-12) break;
        rest = 1.0 / frac;
    }
    if (k1 == 0) return boost::rational<int>(0, 1);
    int num = static_cast<int>(h1);
    return boost::rational<int>(negative ? -num : num, static_cast<int>(k1));
}

} // namespace moxcore
