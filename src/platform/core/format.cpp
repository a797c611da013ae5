/*
 * Turns numbers, dates and times into text and back, following patterns and the separators, names
 * and settings patterns of a FormatSettings. Numbers pass through a decimal form of up to 15
 * digits, which is rounded in decimal and then laid out by a pattern section or as plain text.
 * Dates are split into parts and written letter by letter, and reading takes the field order from
 * the short date pattern. The Try functions report failure by returning false, while the StrTo
 * functions wrap the same parsers and throw EConvertError with the text as given. The current year
 * comes from clock.h, so an installed clock also governs reading dates.
 */
#include "format.h"

#include "clock.h"
#include "exceptions.h"
#include "messages.h"
#include "strutils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <utility>

namespace platform {

namespace {

// ---------------------------------------------------------------------------------------------
// Shared text helpers

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Meaningful for characters that passed isDigit; there is no check here.
int digitValue(QChar c)
{
    return c.unicode() - '0';
}

// Decides what appendDateFormat treats as a pattern letter; a character outside A to Z, after
// UpCase, is copied to the output as it stands.
bool isAsciiLetter(QChar c)
{
    const char16_t u = UpCase(c).unicode();
    return u >= 'A' && u <= 'Z';
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Index just past the quoted text that opens at `open` (the closing quote included); an
// unterminated quote runs to the end of the pattern.
qsizetype skipQuoted(const QString& s, qsizetype open)
{
    // The search is for the same character that opened the quote, so an apostrophe inside double
    // quotes is plain text and does not close it.
    const qsizetype close = s.indexOf(s[open], open + 1);
    return close < 0 ? s.size() : close + 1;
}

// Appends the text between the quote at `open` and its closing quote; returns the index just past
// the closing one.
qsizetype copyQuoted(const QString& s, qsizetype open, QString& out)
{
    // Must agree with skipQuoted on where the quote ends: the scanning pass skips what the writing
    // pass copies, and both have to see the same placeholders.
    const qsizetype close = s.indexOf(s[open], open + 1);
    if (close < 0) {
        out += QStringView(s).mid(open + 1);
        return s.size();
    }
    out += QStringView(s).mid(open + 1, close - open - 1);
    return close + 1;
}

// The C locale, whatever the process locale is: the application object sets the user's locale
// at start-up, and a comma decimal mark there must not leak into number conversions.
locale_t cLocale()
{
    // Made once, on first use, and kept for the life of the process, since every number read needs
    // it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// ---------------------------------------------------------------------------------------------
// Decimal digits of a number

// |value| = 0.digits x 10^point, digits without trailing zeros; no digits means zero.
struct Decimal
{
    // Example: 1234.5 is digits "12345" with point 4, and 0.05 is digits "5" with point -1.
    std::string digits;
    int point = 0;

    bool isZero() const { return digits.empty(); }
};

// Restores the rule that digits never end in zero. When nothing is left, point goes back to 0, so
// zero has a single form.
void stripTrailingZeros(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.point = 0;
}

// The value taken to 15 significant digits. The binary value is written once in scientific
// notation and the digits are read back, so later rounding works on what the user would read
// (2.675 stored as 2.67499999... is 2.675 here).
Decimal toDecimal(Extended value)
{
    // The sign is dropped here; generalText and FormatFloat put it back themselves.
    Decimal d;
    const Extended magnitude = std::fabs(value);
    if (magnitude == 0)
        return d;
    std::array<char, 64> buf{};
    // One digit before the mark and 14 after it make the 15. For 2.675 this writes
    // 2.67500000000000e+00, which is read back as digits "2675".
    std::snprintf(buf.data(), buf.size(), "%.14Le", magnitude);
    // The mark between the first digit and the rest depends on the process locale, so only the
    // digits and the exponent are read.
    const char* p = buf.data();
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    }
    int exponent = 0;
    if (*p != '\0')
        exponent = static_cast<int>(std::strtol(p + 1, nullptr, 10));
    // Scientific notation has one digit before the mark and Decimal has none, hence the one more:
    // 1234.5 is 1.2345e+03, so point is 4.
    d.point = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit that follows.
void roundDigits(Decimal& d, int keep)
{
    // Nothing lies beyond the kept digits. This also guarantees that the digit at index keep
    // exists when it is read below.
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The first digit lies more than one place below the last one kept, so it cannot round up. For
    // 0.004 with one decimal, point is -2, keep is -1 and the result is zero.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const auto k = static_cast<std::size_t>(keep);
    // With keep 0 the first digit alone decides: 0.05 with one decimal has point -1, so keep is 0,
    // and the 5 rounds it up to 0.1.
    const bool up = d.digits[k] >= '5';
    d.digits.resize(k);
    if (up) {
        // The carry turns trailing nines into zeros, which are simply not stored. If every kept
        // digit was a nine, the number becomes a 1 one place higher: 9.99 with one decimal goes
        // from digits "99" to "1" with point 2, that is 10.
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.push_back('1');
            d.point += 1;
        } else {
            d.digits.back() = static_cast<char>(d.digits.back() + 1);
        }
    }
    stripTrailingZeros(d);
}

QString fromAscii(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Writes a number without a pattern, with up to 15 significant digits and no trailing zeros after
// the mark. FloatToStr uses it directly, and FormatFloat falls back on it for an empty format or
// an empty section.
QString generalText(Extended value, const FormatSettings& fs)
{
    // NaN and infinity must leave before toDecimal: their printed form has no digits, so they
    // would come out as zero.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = toDecimal(value);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    const int size = static_cast<int>(d.digits.size());
    // Plain notation runs from 0.0001 (point -3) to numbers with 15 whole digits (point 15).
    // Beyond that the exponent form is used: 0.00001 gives 1E-5 and 10 to the 15th gives 1E15.
    if (d.point >= -3 && d.point <= 15) {
        if (d.point <= 0) {
            out += QLatin1Char('0');
            out += fs.decimalSeparator;
            out += QString(-d.point, QLatin1Char('0'));
            out += fromAscii(d.digits);
        } else if (d.point >= size) {
            // The stripped zeros of a whole number are put back: 1200 is digits "12" with point 4,
            // so two zeros follow.
            out += fromAscii(d.digits);
            out += QString(d.point - size, QLatin1Char('0'));
        } else {
            const auto p = static_cast<std::size_t>(d.point);
            out += fromAscii(d.digits.substr(0, p));
            out += fs.decimalSeparator;
            out += fromAscii(d.digits.substr(p));
        }
    } else {
        out += QLatin1Char(d.digits[0]);
        if (size > 1) {
            out += fs.decimalSeparator;
            out += fromAscii(d.digits.substr(1));
        }
        out += QLatin1Char('E');
        // Back from 0.digits to one digit before the mark, so the exponent is one less than point.
        const int exponent = d.point - 1;
        if (exponent < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exponent));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Number patterns

// Sections split at ';' outside quotes.
QStringList splitSections(const QString& format)
{
    // Empty sections are kept, since FormatFloat gives them a meaning: "0.00;;" yields three, the
    // last two empty. There is at least one section whatever the text.
    QStringList sections;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < format.size()) {
        if (isQuote(format[i])) {
            i = skipQuoted(format, i);
        } else if (format[i] == QLatin1Char(';')) {
            sections << format.mid(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    sections << format.mid(start);
    return sections;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Length of an exponent token ("E+00") starting at i, 0 when the text there is not one.
qsizetype exponentTokenLength(const QString& s, qsizetype i)
{
    // The size check comes first because the sign and one zero are read right after it. An E
    // without a sign and a zero is ordinary text.
    if (UpCase(s[i]) != QLatin1Char('E') || i + 2 >= s.size() ||
        (s[i + 1] != QLatin1Char('+') && s[i + 1] != QLatin1Char('-')) ||
        s[i + 2] != QLatin1Char('0'))
        return 0;
    qsizetype end = i + 2;
    while (end < s.size() && s[end] == QLatin1Char('0'))
        ++end;
    // The count covers the letter and the sign, so callers subtract 2 to get the exponent digits:
    // 4 for "E+00".
    return end - i;
}

// What formatSection has to know about a whole section before it writes the first character, such
// as how many digits to round to and how many to pad.
struct SectionLayout
{
    int intPlaceholders = 0;  // '0'/'#' before the decimal point
    int intRequired = 0;      // from the first '0' to the point
    int fracPlaceholders = 0; // after the point
    int fracRequired = 0;     // up to the last '0' after the point
    bool hasPoint = false;
    bool grouping = false;
    bool scientific = false;
    int exponentDigits = 0;
};

// Placeholders after an exponent token are plain text: the exponent closes the number.
SectionLayout scanSection(const QString& s)
{
    // Example: "#,##0.00" gives 4 integer placeholders with 1 required, 2 fraction placeholders
    // with 2 required, and grouping on.
    SectionLayout l;
    int firstZero = -1;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (isQuote(c)) {
            i = skipQuoted(s, i);
            continue;
        }
        if (isPlaceholder(c)) {
            if (!l.hasPoint) {
                // The first '0' makes every later integer placeholder required, even a '#': "0##"
                // requires three digits.
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = l.intPlaceholders;
                ++l.intPlaceholders;
            } else {
                // Counted before the test, so that the last '0' seen fixes how many decimals are
                // required: "0.0#" requires one and "0.#0" two.
                ++l.fracPlaceholders;
                if (c == QLatin1Char('0'))
                    l.fracRequired = l.fracPlaceholders;
            }
        } else if (c == QLatin1Char('.')) {
            l.hasPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma after the point does not switch grouping on.
            if (!l.hasPoint)
                l.grouping = true;
        } else if (const qsizetype len = exponentTokenLength(s, i); len > 0) {
            l.scientific = true;
            l.exponentDigits = static_cast<int>(len - 2);
            break;
        }
        ++i;
    }
    l.intRequired = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
    if (l.scientific)
        l.grouping = false;
    return l;
}

// Writes the magnitude of `value` with one section; `shownZero` tells whether every digit the
// section shows came out zero.
QString formatSection(const QString& s, Extended value, const FormatSettings& fs, bool& shownZero)
{
    // Works in two passes: the layout fixes the rounding and the padded digit strings, then the
    // section is walked again to place those digits among its text.
    const SectionLayout l = scanSection(s);
    Decimal d = toDecimal(value);
    std::string intDigits;
    std::string fracDigits;
    int exponent = 0;

    if (l.scientific) {
        // With no digit placeholders at all the exponent still counts one leading digit.
        const int intCount = l.intPlaceholders + l.fracPlaceholders == 0 ? 1 : l.intPlaceholders;
        // Here the placeholders count significant digits, not decimal places: 12345 with
        // "0.00E+00" keeps three digits and comes out as 1.23E+04.
        roundDigits(d, intCount + l.fracPlaceholders);
        if (!d.isZero()) {
            // Taken after rounding, because a carry may have moved point: 9999 with "0.00E+00"
            // rounds to a 1 with point 5, so it shows 1.00E+04.
            exponent = d.point - intCount;
            intDigits =
                d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(intCount)));
            intDigits.append(static_cast<std::size_t>(intCount) - intDigits.size(), '0');
            if (d.digits.size() > static_cast<std::size_t>(intCount))
                fracDigits = d.digits.substr(static_cast<std::size_t>(intCount));
        }
    } else {
        // Keeps the whole digits plus one for each fraction placeholder: 1234.567 with two
        // decimals has point 4, keeps 6 digits and becomes 1234.57.
        roundDigits(d, d.point + l.fracPlaceholders);
        if (!d.isZero()) {
            if (d.point > 0) {
                const auto p = static_cast<std::size_t>(d.point);
                intDigits = d.digits.substr(0, std::min(p, d.digits.size()));
                // Puts back the whole zeros that Decimal leaves out: 1200 holds "12" with point 4
                // and needs two more.
                intDigits.append(p - intDigits.size(), '0');
                if (d.digits.size() > p)
                    fracDigits = d.digits.substr(p);
            } else {
                // The zeros between the mark and the first digit are not stored either: 0.05 has
                // point -1, so the fraction is "05".
                fracDigits = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
            }
        }
    }
    // Read before the padding below, which adds zeros for show. FormatFloat needs it to notice a
    // nonzero value that rounded to nothing.
    shownZero = d.isZero();
    // Whole digits are padded on the left and decimals on the right. With "#.00" no whole digit is
    // required, so 0.5 shows as ".50".
    if (intDigits.size() < static_cast<std::size_t>(l.intRequired))
        intDigits.insert(0, static_cast<std::size_t>(l.intRequired) - intDigits.size(), '0');
    if (fracDigits.size() < static_cast<std::size_t>(l.fracRequired))
        fracDigits.append(static_cast<std::size_t>(l.fracRequired) - fracDigits.size(), '0');

    const int intLen = static_cast<int>(intDigits.size());
    QString out;
    auto writeIntDigits = [&](int from, int to) {
        // The range may start or end below zero when the number has fewer digits than the section
        // has placeholders; those placeholders then write nothing.
        for (int j = std::max(from, 0); j <= to; ++j) {
            out += QLatin1Char(intDigits[static_cast<std::size_t>(j)]);
            const int left = intLen - 1 - j;
            // Groups are counted from the right, by the digits still to come: in 1234567 a
            // separator follows the 1 (six left) and the 4 (three left).
            if (l.grouping && left > 0 && left % 3 == 0)
                out += fs.thousandSeparator;
        }
    };

    int intIndex = 0;
    int fracIndex = 0;
    bool pastPoint = false;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (isQuote(c)) {
            i = copyQuoted(s, i, out);
            continue;
        }
        if (isPlaceholder(c)) {
            if (!pastPoint) {
                // Digits beyond the placeholders all come out at the first one.
                const int last = intIndex + intLen - l.intPlaceholders;
                // Example: 12345 with "#,##0" has 5 digits for 4 placeholders, so the first
                // placeholder writes digits 0 to 1 and each later one writes one more. With 7 and
                // "##0", last is -2, then -1, then 0, so just the third placeholder writes.
                writeIntDigits(intIndex == 0 ? 0 : last, last);
                ++intIndex;
            } else {
                // Optional places past the last digit write nothing, so 2.5 with "0.##" stays 2.5.
                if (fracIndex < static_cast<int>(fracDigits.size()))
                    out += QLatin1Char(fracDigits[static_cast<std::size_t>(fracIndex)]);
                ++fracIndex;
            }
        } else if (c == QLatin1Char('.') && !pastPoint) {
            pastPoint = true;
            // A pattern with no integer placeholders still shows the whole part of the number.
            if (l.intPlaceholders == 0)
                writeIntDigits(0, intLen - 1);
            // The mark needs at least one decimal after it: 5 with "0.##" is written "5", while
            // "0.00" has padded the decimals and gets its mark.
            if (!fracDigits.empty())
                out += fs.decimalSeparator;
        } else if (c == QLatin1Char(',')) {
            // Only a switch for grouping; never written.
        } else if (const qsizetype len = exponentTokenLength(s, i); len > 0) {
            // The letter keeps the case used in the pattern. A negative exponent shows its minus
            // with either token, a positive one shows a plus just with "E+".
            out += c;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (s[i + 1] == QLatin1Char('+'))
                out += QLatin1Char('+');
            // The zeros in the token set a minimum width: exponent 4 with "E+00" gives 04, and a
            // longer exponent is written whole.
            out += QString::number(std::abs(exponent)).rightJustified(len - 2, QLatin1Char('0'));
            i += len;
            // Whatever follows the exponent is text.
            while (i < s.size()) {
                if (isQuote(s[i])) {
                    i = copyQuoted(s, i, out);
                } else {
                    out += s[i++];
                }
            }
            break;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Date and time patterns

struct DateParts
{
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Counts from 1, as the day names are looked up at dayOfWeek - 1.
    int dayOfWeek = 1;
};

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// An index outside the list gives an empty text, so a settings list that is too short drops the
// name without failing.
QString nameAt(const QStringList& names, int index)
{
    return index >= 0 && index < names.size() ? names[index] : QString();
}

// Length of the am/pm token starting at i ("am/pm" 5, "a/p" 3, "ampm" 4), 0 when none.
qsizetype amPmTokenLength(const QString& s, qsizetype i)
{
    const QStringView rest = QStringView(s).mid(i);
    if (rest.startsWith(u"am/pm", Qt::CaseInsensitive))
        return 5;
    if (rest.startsWith(u"a/p", Qt::CaseInsensitive))
        return 3;
    if (rest.startsWith(u"ampm", Qt::CaseInsensitive))
        return 4;
    return 0;
}

// An hour is written on the 12-hour clock when an am/pm token follows it in the pattern.
bool amPmFollows(const QString& s, qsizetype from)
{
    qsizetype i = from;
    while (i < s.size()) {
        if (isQuote(s[i])) {
            i = skipQuoted(s, i);
        } else if (amPmTokenLength(s, i) > 0) {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

// A settings pattern may name other settings patterns; one level of that is expanded, which
// also stops a pattern that names itself.
constexpr int MaxDateFormatLevel = 2;

// Appends to out, so that a nested settings pattern writes in place. The caller starts at level 0
// and a settings pattern runs at level 1; a letter in it that names yet another settings pattern
// reaches level 2 and writes nothing.
void appendDateFormat(QString& out, const QString& fmt, const DateParts& p,
                      const FormatSettings& fs, int level)
{
    if (level >= MaxDateFormatLevel)
        return;
    auto expand = [&](const QString& nested) { appendDateFormat(out, nested, p, fs, level + 1); };

    // The last pattern letter handled, kept so that M can tell minutes from months. Separators,
    // blanks and quoted text do not reset it, which is what makes "hh:mm" work.
    QChar lastLetter;
    qsizetype i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        if (isQuote(c)) {
            i = copyQuoted(fmt, i, out);
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += fs.dateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += fs.timeSeparator;
            ++i;
            continue;
        }
        if (!isAsciiLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const QChar letter = UpCase(c);
        qsizetype count = 1;
        // The run ignores case, so "dD" counts as two.
        while (i + count < fmt.size() && UpCase(fmt[i + count]) == letter)
            ++count;

        switch (letter.unicode()) {
        case 'Y':
            // One or two letters give the last two digits of the year, three or more give all
            // four: 2026 is "26" or "2026".
            out += count <= 2 ? padded(p.year % 100, 2) : padded(p.year, 4);
            break;
        case 'M':
            // Right after an hour, one or two M's are minutes. In "hh:mm mm" the second group is
            // the month, because the last letter is then M. Three or more are a month name even
            // after an hour.
            if (lastLetter == QLatin1Char('H') && count <= 2)
                out += count == 1 ? QString::number(p.minute) : padded(p.minute, 2);
            else if (count == 1)
                out += QString::number(p.month);
            else if (count == 2)
                out += padded(p.month, 2);
            else if (count == 3)
                out += nameAt(fs.shortMonthNames, p.month - 1);
            else
                out += nameAt(fs.longMonthNames, p.month - 1);
            break;
        case 'D':
            if (count == 1)
                out += QString::number(p.day);
            else if (count == 2)
                out += padded(p.day, 2);
            else if (count == 3)
                out += nameAt(fs.shortDayNames, p.dayOfWeek - 1);
            else if (count == 4)
                out += nameAt(fs.longDayNames, p.dayOfWeek - 1);
            else if (count == 5)
                expand(fs.shortDateFormat);
            else
                expand(fs.longDateFormat);
            break;
        case 'H': {
            int hour = p.hour;
            // Looks ahead in this pattern alone; a nested settings pattern decides for its own
            // hours. On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            if (amPmFollows(fmt, i + count)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += count == 1 ? QString::number(hour) : padded(hour, 2);
            break;
        }
        case 'N':
            out += count == 1 ? QString::number(p.minute) : padded(p.minute, 2);
            break;
        case 'S':
            out += count == 1 ? QString::number(p.second) : padded(p.second, 2);
            break;
        case 'Z':
            // The plain count of milliseconds, not a decimal fraction: 7 is "7" with one or two
            // letters and "007" with three.
            out += count < 3 ? QString::number(p.msec) : padded(p.msec, 3);
            break;
        case 'T':
            expand(count == 1 ? fs.shortTimeFormat : fs.longTimeFormat);
            break;
        case 'C':
            expand(fs.shortDateFormat);
            // At exactly midnight the date stands alone, so a value without a time does not show a
            // row of zeros.
            if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0) {
                out += QLatin1Char(' ');
                expand(fs.longTimeFormat);
            }
            break;
        case 'A': {
            const qsizetype len = amPmTokenLength(fmt, i);
            const bool pm = p.hour >= 12;
            // The two slashed forms are cut out of the pattern itself and so keep its case: the
            // offset skips "am/" or "a/" for the afternoon. The form without a slash takes its
            // words from the settings.
            if (len == 5)
                out += fmt.mid(pm ? i + 3 : i, 2);
            else if (len == 3)
                out += fmt[pm ? i + 2 : i];
            else if (len == 4)
                out += pm ? fs.timePMString : fs.timeAMString;
            else
                out += c;
            // The run counted above covers just repeated A's, so it is replaced by the token's
            // length; otherwise the rest of the token would be read as pattern letters. An A that
            // opens no token advances by one letter.
            count = len > 0 ? len : 1;
            break;
        }
        default:
            out += fmt.mid(i, count);
            break;
        }
        // Set after the switch, because the M case needs the letter before its own.
        lastLetter = letter;
        i += count;
    }
}

DateParts decode(TDateTime value)
{
    DateParts p;
    value.decodeDate(p.year, p.month, p.day);
    value.decodeTime(p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = value.dayOfWeek();
    return p;
}

// ---------------------------------------------------------------------------------------------
// Reading dates and times

// Reads up to maxDigits ASCII digits at i; false when there is none or more follow.
bool readNumber(const QString& s, qsizetype& i, int maxDigits, int& value, int& digits)
{
    // Advances i past the digits it takes, so the caller finds the separator there. On failure i
    // may already have moved; the callers give up at that point.
    value = 0;
    digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        if (digits == maxDigits)
            return false;
        value = value * 10 + digitValue(s[i]);
        ++digits;
        ++i;
    }
    return digits > 0;
}

// The order of day, month and year in the short date pattern, as 'D', 'M', 'Y'.
std::array<char, 3> dateFieldOrder(const QString& pattern)
{
    std::array<char, 3> order{};
    std::size_t n = 0;
    // Ignores a letter already stored. Besides collapsing runs such as "dd", this keeps the three
    // calls at the end from writing past the array once it is full.
    auto add = [&](char f) {
        for (std::size_t k = 0; k < n; ++k) {
            if (order[k] == f)
                return;
        }
        order[n++] = f;
    };
    qsizetype i = 0;
    while (i < pattern.size() && n < 3) {
        if (isQuote(pattern[i])) {
            i = skipQuoted(pattern, i);
            continue;
        }
        const QChar u = UpCase(pattern[i]);
        if (u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y'))
            add(static_cast<char>(u.unicode()));
        ++i;
    }
    // A pattern that leaves a part out reads the missing ones in day, month, year order.
    add('D');
    add('M');
    add('Y');
    return order;
}

// A year written with one or two digits falls in the hundred years that end (100 - window)
// years after the current one: with window 50 in 2026, 00..76 are 2000..2076 and 77..99 are
// 1977..1999. Without a window it stays in the current century.
int expandTwoDigitYear(int year, int currentYear, int window)
{
    // Traced for 85 in 2026 with window 50: it starts as 2085, the last year allowed is 2076, so
    // it drops to 1985.
    int result = currentYear / 100 * 100 + year;
    if (window > 0) {
        const int last = currentYear + 100 - window;
        while (result > last)
            result -= 100;
        while (result <= last - 100)
            result += 100;
    }
    return result;
}

int currentYear()
{
    int y = 0, m = 0, d = 0;
    // Asks Date(), so a FixedClock decides which year short dates fall in.
    Date().decodeDate(y, m, d);
    return y;
}

// Takes two or three numbers of up to four digits, joined by the settings' date separator with no
// blanks between them, and assigns them in the order of the short date pattern.
bool parseDate(const QString& text, TDateTime& result, const FormatSettings& fs)
{
    const QString s = Trim(text);
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    int fields = 0;
    qsizetype i = 0;
    while (true) {
        // Reached when a separator followed the third number, so there is too much text for a
        // date.
        if (fields == 3)
            return false;
        if (!readNumber(s, i, 4, values[static_cast<std::size_t>(fields)],
                        digits[static_cast<std::size_t>(fields)]))
            return false;
        ++fields;
        if (i == s.size())
            break;
        if (s[i] != fs.dateSeparator)
            return false;
        ++i;
    }
    // A single number is not a date.
    if (fields < 2)
        return false;

    const std::array<char, 3> order = dateFieldOrder(fs.shortDateFormat);
    int year = 0, month = 0, day = 0;
    bool haveYear = false;
    int yearDigits = 0;
    std::size_t field = 0;
    for (const char f : order) {
        // With two numbers the year is passed over without using one up, so "5/3" under
        // "dd/mm/yyyy" is day 5, month 3, in the current year.
        if (f == 'Y' && fields == 2)
            continue;
        const int v = values[field];
        if (f == 'D') {
            day = v;
        } else if (f == 'M') {
            month = v;
        } else {
            year = v;
            // The digits typed decide, not the value: "26" is expanded to a full year, "0026" is
            // not.
            yearDigits = digits[field];
            haveYear = true;
        }
        ++field;
    }
    if (!haveYear)
        year = currentYear();
    else if (yearDigits <= 2)
        year = expandTwoDigitYear(year, currentYear(), fs.twoDigitYearCenturyWindow);
    // Whether the day exists in that month has not been checked up to here, so the answer to the
    // caller is the one given by tryEncodeDate.
    return TDateTime::tryEncodeDate(year, month, day, result);
}

// +1 for an AM word, +2 for PM, 0 when the text is neither.
int amPmWord(const QString& word, const FormatSettings& fs)
{
    // The settings' words come first and win if they clash with the fixed ones. An empty settings
    // word is skipped in the loop.
    const std::array<std::pair<QString, int>, 6> words = {{
        {fs.timeAMString, 1},
        {fs.timePMString, 2},
        {QStringLiteral("AM"), 1},
        {QStringLiteral("PM"), 2},
        {QStringLiteral("A"), 1},
        {QStringLiteral("P"), 2},
    }};
    for (const auto& [w, kind] : words) {
        if (!w.isEmpty() && word.compare(w, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return 0;
}

// Needs hour and minutes; seconds, milliseconds and an am/pm word are optional.
bool parseTime(const QString& text, TDateTime& result, const FormatSettings& fs)
{
    const QString s = Trim(text);
    qsizetype i = 0;
    int digits = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!readNumber(s, i, 2, hour, digits))
        return false;
    if (i == s.size() || s[i] != fs.timeSeparator)
        return false;
    ++i;
    if (!readNumber(s, i, 2, minute, digits))
        return false;
    if (i < s.size() && s[i] == fs.timeSeparator) {
        ++i;
        if (!readNumber(s, i, 2, second, digits))
            return false;
        // The mark is taken just when a digit follows. Otherwise it stays in the rest of the text,
        // which then fails as an am/pm word.
        if (i < s.size() && (s[i] == fs.decimalSeparator || s[i] == QLatin1Char('.')) &&
            i + 1 < s.size() && isDigit(s[i + 1])) {
            ++i;
            // Written as the z/zzz pattern letters write it: the count of milliseconds.
            if (!readNumber(s, i, 3, msec, digits))
                return false;
        }
    }
    const QString rest = Trim(s.mid(i));
    if (!rest.isEmpty()) {
        const int kind = amPmWord(rest, fs);
        // With an am/pm word the hour must be 1 to 12, so "13:00 PM" and "0:30 AM" are refused.
        if (kind == 0 || hour < 1 || hour > 12)
            return false;
        // The remainder makes 12 AM hour 0 and lets the next step turn 12 PM into 12 and 3 PM into
        // 15.
        hour %= 12;
        if (kind == 2)
            hour += 12;
    }
    return TDateTime::tryEncodeTime(hour, minute, second, msec, result);
}

// Tries a date alone, then a date and a time split at the first blank, then a time alone.
bool parseDateTime(const QString& text, TDateTime& result, const FormatSettings& fs)
{
    const QString s = Trim(text);
    if (parseDate(s, result, fs))
        return true;
    qsizetype blank = 0;
    // Just the first blank matters: in "5/3/2026 3:20 PM" the second one belongs to the time. A
    // bare "3:20 PM" also has a blank, but its left part normally fails as a date and the whole
    // text is read as a time below.
    while (blank < s.size() && !IsBlank(s[blank]))
        ++blank;
    if (blank < s.size()) {
        TDateTime date;
        TDateTime time;
        if (parseDate(s.left(blank), date, fs) && parseTime(s.mid(blank), time, fs)) {
            result = TDateTime::compose(date, time);
            return true;
        }
    }
    return parseTime(s, result, fs);
}

} // namespace

// -------------------------------------------------------------------------------------------------
// Numbers

QString FormatFloat(const QString& format, Extended value, const FormatSettings& fs)
{
    // Infinity and NaN have no digits to lay out, so the pattern is ignored for them.
    if (std::isnan(value) || std::isinf(value) || format.isEmpty())
        return generalText(value, fs);

    const QStringList sections = splitSections(format);
    auto usable = [&](qsizetype k) { return sections.size() > k && !sections[k].isEmpty(); };

    // Sections are, in order, for positive, negative and zero values. A missing or empty zero
    // section hands over to the first one.
    qsizetype index = 0;
    bool minus = false;
    if (value == 0) {
        index = usable(2) ? 2 : 0;
    } else if (value < 0) {
        // A negative section gets the magnitude and must show the sign in its own way: -5 with
        // "0.00;(0.00)" gives "(5.00)". Without one, the first section is used and a minus is put
        // in front.
        if (usable(1))
            index = 1;
        else
            minus = true;
    }
    // A section left empty writes the number as plain text.
    if (sections[index].isEmpty())
        return generalText(value, fs);

    bool shownZero = false;
    QString out = formatSection(sections[index], value, fs, shownZero);
    // Example: -0.004 with "0.00" shows all zeros, so it is written again as a zero and returns
    // before the minus is added.
    if (shownZero && value != 0) {
        // Rounded away to nothing: written as a zero, never as "-0".
        const qsizetype zeroIndex = usable(2) ? 2 : 0;
        if (sections[zeroIndex].isEmpty())
            return generalText(0, fs);
        return formatSection(sections[zeroIndex], 0, fs, shownZero);
    }
    if (minus)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString FloatToStr(Extended value, const FormatSettings& fs)
{
    return generalText(value, fs);
}

// Copies the text into a form with '.' as its mark, checking each character on the way, and
// converts that copy. The value is left untouched on failure.
bool TryStrToFloat(const QString& text, Extended& value, const FormatSettings& fs)
{
    const QString s = Trim(text);
    std::string plain;
    plain.reserve(static_cast<std::size_t>(s.size()));
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        plain.push_back(static_cast<char>(s[i++].unicode()));
    // Counts digits on both sides of the mark, so ".5" and "5." are accepted and a lone mark or
    // sign is not. Thousand separators are not skipped; they end the scan and the text is refused.
    int mantissaDigits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            plain.push_back(static_cast<char>(s[i].unicode()));
            ++mantissaDigits;
        } else if (s[i] == fs.decimalSeparator && !point) {
            plain.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && UpCase(s[i]) == QLatin1Char('E')) {
        plain.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            plain.push_back(static_cast<char>(s[i++].unicode()));
        int exponentDigits = 0;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            plain.push_back(static_cast<char>(s[i].unicode()));
            ++exponentDigits;
        }
        // An E must be followed by at least one digit, so "5E" and "5E+" are refused.
        if (exponentDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    // The copy uses '.', so it has to be converted under the C locale. A number too large for the
    // type comes back as infinity and is refused.
    const Extended result = strtold_l(plain.c_str(), nullptr, cLocale());
    if (std::isinf(result))
        return false;
    value = result;
    return true;
}

Extended StrToFloat(const QString& text, const FormatSettings& fs)
{
    Extended value = 0;
    if (!TryStrToFloat(text, value, fs))
        throw EConvertError(msg::invalidFloat(text));
    return value;
}

// Reads decimal text, or hexadecimal after '$' or "0x", with an optional sign before either. The
// value is set just on success.
bool TryStrToInt64(const QString& text, qint64& value)
{
    const QString s = Trim(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        negative = s[i++] == QLatin1Char('-');

    quint64 magnitude = 0;
    if (i < s.size() &&
        (s[i] == QLatin1Char('$') ||
         (s[i] == QLatin1Char('0') && i + 1 < s.size() && UpCase(s[i + 1]) == QLatin1Char('X')))) {
        i += s[i] == QLatin1Char('$') ? 1 : 2;
        const qsizetype start = i;
        for (; i < s.size(); ++i) {
            const char16_t u = UpCase(s[i]).unicode();
            unsigned digit = 0;
            if (u >= '0' && u <= '9')
                digit = static_cast<unsigned>(u - '0');
            else if (u >= 'A' && u <= 'F')
                digit = static_cast<unsigned>(u - 'A' + 10);
            else
                return false;
            // The next shift would push out the top four bits, so a number that needs more than 64
            // bits is refused. Leading zeros do not count against it.
            if (magnitude > (std::numeric_limits<quint64>::max() >> 4))
                return false;
            magnitude = (magnitude << 4) | digit;
        }
        if (i == start)
            return false;
        // Hexadecimal text is a bit pattern: $FFFFFFFFFFFFFFFF is -1.
        const auto bits = static_cast<qint64>(magnitude);
        // The negation is done unsigned, where wrapping is well defined: "-$1" gives -1.
        value = negative ? static_cast<qint64>(0 - magnitude) : bits;
        return true;
    }

    const qsizetype start = i;
    // The negative side reaches one further, so that -9223372036854775808 can be read although its
    // magnitude does not fit a qint64.
    const quint64 limit =
        negative ? quint64{1} << 63 : static_cast<quint64>(std::numeric_limits<qint64>::max());
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return false;
        const auto digit = static_cast<quint64>(digitValue(s[i]));
        // Tested before multiplying, so the product cannot overflow. After 922337203685477580 a
        // last digit 7 passes for either sign, and 8 passes just for a negative number.
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (i == start)
        return false;
    value = negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    return true;
}

qint64 StrToInt64(const QString& text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(msg::invalidInteger(text));
    return value;
}

// -------------------------------------------------------------------------------------------------
// Dates and times

QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& fs)
{
    QString out;
    // An empty format means "c": the short date, plus the long time when it is not midnight.
    appendDateFormat(out, format.isEmpty() ? QStringLiteral("c") : format, decode(value), fs, 0);
    return out;
}

// Five d's name the settings' short date pattern, so the layout is decided there.
QString DateToStr(TDateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("ddddd"), value, fs);
}

// Two t's name the long time pattern; a single one would name the short one.
QString TimeToStr(TDateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("tt"), value, fs);
}

QString DateTimeToStr(TDateTime value, const FormatSettings& fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& fs)
{
    return parseDate(text, value, fs);
}

bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& fs)
{
    return parseTime(text, value, fs);
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& fs)
{
    return parseDateTime(text, value, fs);
}

// Throws on the same texts that TryStrToDate refuses, and the message carries the text before
// trimming.
TDateTime StrToDate(const QString& text, const FormatSettings& fs)
{
    TDateTime value;
    if (!parseDate(text, value, fs))
        throw EConvertError(msg::invalidDate(text));
    return value;
}

TDateTime StrToTime(const QString& text, const FormatSettings& fs)
{
    TDateTime value;
    if (!parseTime(text, value, fs))
        throw EConvertError(msg::invalidTime(text));
    return value;
}

TDateTime StrToDateTime(const QString& text, const FormatSettings& fs)
{
    TDateTime value;
    if (!parseDateTime(text, value, fs))
        throw EConvertError(msg::invalidDateTime(text));
    return value;
}

} // namespace platform
