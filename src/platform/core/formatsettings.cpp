/*
 * Hands out one shared default object by reference, and a fresh one with swapped number marks by
 * value.
 */
#include "formatsettings.h"

namespace platform {

const FormatSettings& FormatSettings::spanish()
{
    static const FormatSettings settings;
    return settings;
}

FormatSettings FormatSettings::withPointDecimal()
{
    FormatSettings s;
    s.decimalSeparator = QLatin1Char('.');
    s.thousandSeparator = QLatin1Char(',');
    return s;
}

} // namespace platform
