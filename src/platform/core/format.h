#pragma once

#include "formatsettings.h"
#include "numeric.h"
#include "tdatetime.h"

#include <QString>

namespace platform {

// Numbers written by a pattern: "0" a digit always written, "#" a digit written when significant,
// "." the place of the decimal mark, "," thousands grouping, "E+00"/"E-00" scientific, quoted text
// and other characters copied, up to three sections "positive;negative;zero". The value is first
// taken to 15 significant digits, then rounded half away from zero at the last digit shown.
QString FormatFloat(const QString& format, Extended value, const FormatSettings& fs);

// The general number text: up to 15 significant digits, no grouping, fixed notation unless the
// exponent calls for scientific ("1E20", "1,5E-5").
QString FloatToStr(Extended value, const FormatSettings& fs);

// A number read from text: optional blanks, sign, digits with the decimal mark, optional
// exponent. Anything else (thousands marks included) raises EConvertError.
Extended StrToFloat(const QString& text, const FormatSettings& fs);
bool TryStrToFloat(const QString& text, Extended& value, const FormatSettings& fs);

// Whole numbers read from text (blanks around allowed, optional sign, decimal digits or "$" hex).
qint64 StrToInt64(const QString& text);
bool TryStrToInt64(const QString& text, qint64& value);

// Dates written by a pattern: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" as the regional
// separators, quoted text copied; letters are matched in either case.
QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& fs);
QString DateToStr(TDateTime value, const FormatSettings& fs);
QString TimeToStr(TDateTime value, const FormatSettings& fs);
QString DateTimeToStr(TDateTime value, const FormatSettings& fs);

// Dates read in the order of the short date pattern with the regional separators; the year may be
// left out (the current year) or written with two digits. Times as h:n[:s[.z]] with an optional
// AM/PM word. Failures raise EConvertError.
TDateTime StrToDate(const QString& text, const FormatSettings& fs);
TDateTime StrToTime(const QString& text, const FormatSettings& fs);
TDateTime StrToDateTime(const QString& text, const FormatSettings& fs);
bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& fs);
bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& fs);
bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& fs);

} // namespace platform
