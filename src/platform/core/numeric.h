#pragma once

#include <cmath>

namespace platform {

// The suite's extended-precision number: 80-bit on x86-64, as the amounts were computed before.
using Extended = long double;

// Integer and fractional parts; both keep the sign of the value.
inline Extended Int(Extended x)
{
    return std::trunc(x);
}
inline Extended Frac(Extended x)
{
    return x - std::trunc(x);
}

// Nearest whole number with ties to the even neighbour (the platform's Round).
Extended roundHalfEven(Extended x);
// Nearest whole number with ties away from zero.
Extended roundHalfAway(Extended x);
// 10 raised to a whole power, by repeated multiplication as the platform does it.
Extended intPower10(int exponent);
// The value itself when finite; EInvalidOp otherwise. No amount leaves a routine as inf or NaN.
Extended checkedFinite(Extended x);

} // namespace platform
