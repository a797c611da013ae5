/*
 * Rounds, scales and checks extended-precision values, with no state shared between calls.
 */
#include "numeric.h"

#include "exceptions.h"
#include "messages.h"

namespace platform {

Extended roundHalfEven(Extended x)
{
    const Extended whole = std::truncl(x);
    const Extended rest = x - whole;
    // An exact tie: 2.5 stays at the even 2, while 3.5 moves on to 4 and -3.5 to -4.
    if (std::fabs(rest) == 0.5L)
        return std::fmod(whole, 2.0L) == 0.0L ? whole : whole + (x < 0 ? -1.0L : 1.0L);
    return std::round(x);
}

Extended roundHalfAway(Extended x)
{
    return std::round(x);
}

Extended intPower10(int exponent)
{
    Extended result = 1.0L;
    const int n = exponent < 0 ? -exponent : exponent;
    for (int i = 0; i < n; ++i)
        result *= 10.0L;
    // -2 builds 100 first and then divides once, giving 0.01.
    return exponent < 0 ? 1.0L / result : result;
}

Extended checkedFinite(Extended x)
{
    if (!std::isfinite(x))
        throw EInvalidOp(msg::invalidOp());
    return x;
}

} // namespace platform
