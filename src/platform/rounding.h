#pragma once
// The rounding rules of the system: "rounded" means to the nearest integer with halves to the
// even neighbour; truncation goes toward zero; MulDiv rounds halves away from zero.

#include <cmath>
#include <cstdint>
#include <limits>

namespace vantrel {

/// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int64_t Round(double value)
{
    // Below 2^52 the fraction a truncation leaves is exact, so halves are decided in integers:
    // no library call, which must save and restore the floating-point environment (dates are
    // split this way millions of times while scheduling).
    if (std::fabs(value) < 4503599627370496.0) {
        const auto whole = static_cast<std::int64_t>(value);
        const double fraction = value - static_cast<double>(whole);
        const bool odd = (whole & 1) != 0;
        if (fraction > 0.5 || (fraction == 0.5 && odd))
            return whole + 1;
        if (fraction < -0.5 || (fraction == -0.5 && odd))
            return whole - 1;
        return whole;
    }
    if (!std::isfinite(value))
        return 0;
    // std::nearbyint follows the current rounding mode, which is round-to-nearest-even unless
    // somebody changed it; std::round would round halves away from zero.
    const double r = std::nearbyint(value);
    if (r >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

/// Integer part toward zero.
inline std::int64_t Trunc(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

/// Fractional part with the sign of the value.
inline double Frac(double value) { return value - std::trunc(value); }

/// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero;
/// -1 for a zero denominator (the operating system's rule).
inline int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    const std::int64_t absRemainder2 = 2 * (remainder < 0 ? -remainder : remainder);
    const std::int64_t absDenominator = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    if (absRemainder2 >= absDenominator)
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

} // namespace vantrel
