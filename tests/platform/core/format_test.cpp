#include "clock.h"
#include "exceptions.h"
#include "format.h"
#include "messages.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using platform::EConvertError;
using platform::Extended;
using platform::FixedClock;
using platform::FormatSettings;
using platform::TDateTime;

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

const FormatSettings& es()
{
    return FormatSettings::spanish();
}

FormatSettings point()
{
    return FormatSettings::withPointDecimal();
}

TDateTime dateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return TDateTime::compose(TDateTime::encodeDate(y, mo, d), TDateTime::encodeTime(h, mi, s, ms));
}

// Runs a conversion that must fail and returns the message it failed with.
template <typename F>
QString conversionError(F&& f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FormatFloat

TEST(FormatFloat, WritesPatternsWithPointDecimal)
{
    struct Case
    {
        const char* format;
        Extended value;
        const char* expected;
    } cases[] = {
        {"0.##", 12.3456, "12.35"},
        {"0.##", 7.5, "7.5"},
        {"0.##", 3, "3"},
        {"0.##", 0.125, "0.13"},
        {"0.##", -2.345678, "-2.35"},
        {"0.##", 0.999, "1"},
        // Stored as 2.67499999... and 1.00499999...: read as the decimals written.
        {"0.##", 2.675, "2.68"},
        {"0.##", 1.005, "1.01"},
        {"0.0#", 2, "2.0"},
        {"0.0#", 2.5, "2.5"},
        // Ties go away from zero, not to the even neighbour.
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"000", 7, "007"},
        {"0", 123456, "123456"},
        {"0", 1e20, "100000000000000000000"},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#,##0.00", 12.5, "12.50"},
        {"#,##0", 999.6, "1,000"},
        {"#,##0", -1234, "-1,234"},
        {"00-00", 1234, "12-34"},
        {"'Total: '#,##0.00\" €\"", 1234.5, "Total: 1,234.50 €"},
        {"0 kg", 3, "3 kg"},
        {"0.0E+00", 12345, "1.2E+04"},
        {"0.0E-00", 12345, "1.2E04"},
        {"0.00E-0", 0.000123, "1.23E-4"},
        {"0.00e+0", -0.000123, "-1.23e-4"},
        {"0.0E+00", 9.96, "1.0E+01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatFloat(u8(c.format), c.value, point()), u8(c.expected))
            << c.format << " " << static_cast<double>(c.value);
}

TEST(FormatFloat, ChoosesTheSectionBySignAndRoundedValue)
{
    struct Case
    {
        const char* format;
        Extended value;
        const char* expected;
    } cases[] = {
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00)", 5, "5.00"},
        {"0.00;(0.00)", 0, "0.00"},
        // Rounded to nothing: the zero section, else section 0 without a sign.
        {"0.00;(0.00)", -0.001, "0.00"},
        {"0.00", -0.001, "0.00"},
        {"0", -0.4, "0"},
        {"0.00;;'cero'", 0, "cero"},
        {"0.00;;'cero'", 0.004, "cero"},
        {"0.00;;'cero'", -0.004, "cero"},
        {"0.00;(0.00);'cero'", -3, "(3.00)"},
        // An empty negative section falls back to section 0 with a minus.
        {"0.0;;'cero'", -1.25, "-1.3"},
        // A ';' inside quotes does not split sections.
        {"0';'", 5, "5;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatFloat(u8(c.format), c.value, point()), u8(c.expected))
            << c.format << " " << static_cast<double>(c.value);
}

TEST(FormatFloat, UsesTheRegionalMarks)
{
    EXPECT_EQ(platform::FormatFloat(u8("#,##0.00"), 1234.5, es()), u8("1.234,50"));
    EXPECT_EQ(platform::FormatFloat(u8("0.##"), 7.5, es()), u8("7,5"));
    EXPECT_EQ(platform::FormatFloat(u8("0.0E+0"), 0.25, es()), u8("2,5E-1"));
}

TEST(FormatFloat, EmptyPatternAndNonFiniteValuesWriteThePlainText)
{
    EXPECT_EQ(platform::FormatFloat(QString(), 1.5, es()), u8("1,5"));
    EXPECT_EQ(platform::FormatFloat(u8("0.00"), std::numeric_limits<Extended>::infinity(), es()),
              u8("INF"));
    EXPECT_EQ(platform::FormatFloat(u8("0.00"), -std::numeric_limits<Extended>::infinity(), es()),
              u8("-INF"));
    EXPECT_EQ(platform::FormatFloat(u8("0.00"), std::numeric_limits<Extended>::quiet_NaN(), es()),
              u8("NAN"));
}

// ---------------------------------------------------------------------------------------------
// FloatToStr

TEST(FloatToStr, SwitchesToScientificOutsideTheFixedRange)
{
    struct Case
    {
        Extended value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-1.5, "-1,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {123456.789, "123456,789"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {0.000015, "1,5E-5"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {-1e16, "-1E16"},
        {1e20, "1E20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FloatToStr(c.value, es()), u8(c.expected))
            << static_cast<double>(c.value);
    EXPECT_EQ(platform::FloatToStr(2.5, point()), u8("2.5"));
}

// ---------------------------------------------------------------------------------------------
// StrToFloat

TEST(StrToFloat, ReadsNumbersWithTheRegionalDecimalMark)
{
    struct Case
    {
        const char* text;
        bool pointDecimal;
        Extended expected;
    } cases[] = {
        {"1,5", false, 1.5L},
        {"  -2,25e3 ", false, -2250.0L},
        {"+,5", false, 0.5L},
        {"3,", false, 3.0L},
        {"1E-2", false, 0.01L},
        {"7", false, 7.0L},
        {"1.5", true, 1.5L},
        // Read at full precision, not through a double.
        {"0.1", true, 0.1L},
        {"-12.75E+1", true, -127.5L},
    };
    for (const auto& c : cases) {
        const FormatSettings fs = c.pointDecimal ? point() : es();
        Extended value = 0;
        EXPECT_TRUE(platform::TryStrToFloat(u8(c.text), value, fs)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(platform::StrToFloat(u8(c.text), fs), c.expected) << c.text;
    }
}

TEST(StrToFloat, RefusesAnythingElse)
{
    struct Case
    {
        const char* text;
        bool pointDecimal;
    } cases[] = {
        {"", false},    {"   ", false},     {"1.234,5", false}, {"1.5", false},
        {"1,5", true},  {"1,234.5", true},  {"abc", false},     {"1e", false},
        {"e5", false},  {"-", false},       {"1,2,3", false},   {"1e5x", false},
        {"1 5", false}, {"1e99999", false}, {"--1", false},     {",", false},
    };
    for (const auto& c : cases) {
        const FormatSettings fs = c.pointDecimal ? point() : es();
        Extended value = 42;
        EXPECT_FALSE(platform::TryStrToFloat(u8(c.text), value, fs)) << c.text;
        EXPECT_EQ(value, 42) << c.text;
        EXPECT_EQ(conversionError([&] { platform::StrToFloat(u8(c.text), fs); }),
                  platform::msg::invalidFloat(u8(c.text)));
    }
}

// ---------------------------------------------------------------------------------------------
// StrToInt64

TEST(StrToInt64, ReadsDecimalAndHexadecimalText)
{
    struct Case
    {
        const char* text;
        qint64 expected;
    } cases[] = {
        {"42", 42},
        {" -17 ", -17},
        {"+8", 8},
        {"$FF", 255},
        {"0x1f", 31},
        {"-$10", -16},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::StrToInt64(u8(c.text)), c.expected) << c.text;
    }
}

TEST(StrToInt64, RefusesOverflowAndStrayCharacters)
{
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "", "12a", "$", "0x",
                             "1.0", "$1FFFFFFFFFFFFFFFF", "$G", "- 1"}) {
        qint64 value = 5;
        EXPECT_FALSE(platform::TryStrToInt64(u8(text), value)) << text;
        EXPECT_EQ(value, 5) << text;
        EXPECT_EQ(conversionError([&] { platform::StrToInt64(u8(text)); }),
                  platform::msg::invalidInteger(u8(text)));
    }
}

// ---------------------------------------------------------------------------------------------
// FormatDateTime

TEST(FormatDateTime, WritesThePatternLetters)
{
    const TDateTime friday = dateTime(2024, 3, 15, 9, 5, 3, 7);
    struct Case
    {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "15/03/2024"},
        {"d 'de' mmmm 'de' yyyy", "15 de marzo de 2024"},
        {"yy", "24"},
        {"yyy", "2024"},
        {"m", "3"},
        {"mmm", "mar"},
        {"MMMM", "marzo"},
        {"d", "15"},
        {"ddd", "vie"},
        {"dddd", "viernes"},
        {"DDDD", "viernes"},
        {"ddddd", "15/03/2024"},
        {"dddddd", "viernes, 15 de marzo de 2024"},
        // Minutes when m follows an hour; month otherwise.
        {"hh:mm", "09:05"},
        {"h:m:s", "9:5:3"},
        {"hh dd/mm", "09 15/03"},
        {"hh 'x' mm", "09 x 05"},
        {"hh x mm", "09 x 03"},
        {"hh:mmm", "09:mar"},
        {"hh:nn:ss", "09:05:03"},
        {"n", "5"},
        {"z", "7"},
        {"zzz", "007"},
        {"t", "09:05"},
        {"tt", "09:05:03"},
        {"c", "15/03/2024 09:05:03"},
        {"", "15/03/2024 09:05:03"},
        {"h:nn am/pm", "9:05 am"},
        {"hh:nn AM/PM", "09:05 AM"},
        {"h a/p", "9 a"},
        {"h ampm", "9 a. m."},
        {"am/pm h", "am 9"},
        {"yyyy-mm-dd'T'hh:nn", "2024-03-15T09:05"},
        {"'hh' hh \"dd\"", "hh 09 dd"},
        {"g e x", "g e x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FormatDateTime(u8(c.format), friday, es()), u8(c.expected)) << c.format;
}

TEST(FormatDateTime, TwelveHourClock)
{
    struct Case
    {
        int hour, minute;
        const char* format;
        const char* expected;
    } cases[] = {
        {13, 5, "h:nn am/pm", "1:05 pm"}, {0, 30, "h:nn AM/PM", "12:30 AM"},
        {12, 0, "hh:nn A/P", "12:00 P"},  {23, 59, "h:nn ampm", "11:59 p. m."},
        {13, 5, "h:nn", "13:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            platform::FormatDateTime(u8(c.format), dateTime(2024, 3, 15, c.hour, c.minute), es()),
            u8(c.expected))
            << c.format << " " << c.hour;
}

TEST(FormatDateTime, SeparatorsAndNamedPatternsComeFromTheSettings)
{
    FormatSettings fs = point();
    fs.dateSeparator = QLatin1Char('-');
    fs.timeSeparator = QLatin1Char('.');
    fs.shortDateFormat = u8("yyyy/mm/dd");
    fs.longTimeFormat = u8("hh:nn");
    const TDateTime t = dateTime(2024, 3, 15, 9, 5);
    EXPECT_EQ(platform::FormatDateTime(u8("dd/mm hh:nn"), t, fs), u8("15-03 09.05"));
    EXPECT_EQ(platform::DateToStr(t, fs), u8("2024-03-15"));
    EXPECT_EQ(platform::TimeToStr(t, fs), u8("09.05"));
    EXPECT_EQ(platform::DateTimeToStr(t, fs), u8("2024-03-15 09.05"));
    // Midnight leaves the time out.
    EXPECT_EQ(platform::DateTimeToStr(t.datePart(), fs), u8("2024-03-15"));
}

TEST(FormatDateTime, APatternThatNamesItselfStops)
{
    FormatSettings fs = es();
    fs.shortDateFormat = u8("c dd");
    EXPECT_EQ(platform::FormatDateTime(u8("c"), dateTime(2024, 3, 15), fs), u8(" 15"));
}

// ---------------------------------------------------------------------------------------------
// Reading dates and times

TEST(StrToDate, ReadsFieldsInTheShortDateOrder)
{
    const FixedClock clock(dateTime(2026, 6, 1, 10, 0));
    FormatSettings iso = es();
    iso.shortDateFormat = u8("yyyy-mm-dd");
    iso.dateSeparator = QLatin1Char('-');
    FormatSettings us = es();
    us.shortDateFormat = u8("mm/dd/yy");
    FormatSettings noWindow = es();
    noWindow.twoDigitYearCenturyWindow = 0;
    struct Case
    {
        const char* text;
        const FormatSettings* fs;
        int y, m, d;
    } cases[] = {
        {"15/03/2024", &es(), 2024, 3, 15}, {" 5/3/2024 ", &es(), 2024, 3, 5},
        {"15/03", &es(), 2026, 3, 15},      {"15/03/30", &es(), 2030, 3, 15},
        {"15/03/76", &es(), 2076, 3, 15},   {"15/03/77", &es(), 1977, 3, 15},
        {"15/03/5", &es(), 2005, 3, 15},    {"15/03/0024", &es(), 24, 3, 15},
        {"29/02/2024", &es(), 2024, 2, 29}, {"15/03/99", &noWindow, 2099, 3, 15},
        {"2024-03-15", &iso, 2024, 3, 15},  {"03-15", &iso, 2026, 3, 15},
        {"03/15/24", &us, 2024, 3, 15},
    };
    for (const auto& c : cases) {
        TDateTime value;
        EXPECT_TRUE(platform::TryStrToDate(u8(c.text), value, *c.fs)) << c.text;
        EXPECT_EQ(value, TDateTime::encodeDate(c.y, c.m, c.d)) << c.text;
    }
}

TEST(StrToDate, RefusesImpossibleOrMalformedDates)
{
    const FixedClock clock(dateTime(2026, 6, 1));
    for (const char* text :
         {"30/02/2024", "15/13/2024", "00/03/2024", "abc", "15.03.2024", "", "15", "15/03/2024/1",
          "15//2024", "15/03/2024 10:00", "15 /03/2024", "15/03/20245", "-1/03/2024"}) {
        TDateTime value(7);
        EXPECT_FALSE(platform::TryStrToDate(u8(text), value, es())) << text;
        EXPECT_EQ(value, TDateTime(7)) << text;
        EXPECT_EQ(conversionError([&] { platform::StrToDate(u8(text), es()); }),
                  platform::msg::invalidDate(u8(text)));
    }
}

TEST(StrToTime, ReadsHoursMinutesSecondsAndMilliseconds)
{
    struct Case
    {
        const char* text;
        int h, m, s, ms;
    } cases[] = {
        {"9:05", 9, 5, 0, 0},
        {" 09:05:03 ", 9, 5, 3, 0},
        {"09:05:03,250", 9, 5, 3, 250},
        {"09:05:03.250", 9, 5, 3, 250},
        {"9:05:03.7", 9, 5, 3, 7},
        {"0:00", 0, 0, 0, 0},
        {"23:59:59", 23, 59, 59, 0},
        {"1:05 pm", 13, 5, 0, 0},
        {"12:00 AM", 0, 0, 0, 0},
        {"12:30 p. m.", 12, 30, 0, 0},
        {"9:05PM", 21, 5, 0, 0},
        {"9:05 a", 9, 5, 0, 0},
        {"11:15:20 A. M.", 11, 15, 20, 0},
    };
    for (const auto& c : cases) {
        TDateTime value;
        EXPECT_TRUE(platform::TryStrToTime(u8(c.text), value, es())) << c.text;
        EXPECT_EQ(value, TDateTime::encodeTime(c.h, c.m, c.s, c.ms)) << c.text;
    }
}

TEST(StrToTime, RefusesOutOfRangeOrMalformedTimes)
{
    for (const char* text :
         {"9", "24:00", "9:60", "9:05:60", "13:00 PM", "0:30 AM", "9:05 xm", "9:05:", "9:05:03,",
          "9:05:03.1234", "abc", "", "9.05", "9:05 am pm"}) {
        TDateTime value(7);
        EXPECT_FALSE(platform::TryStrToTime(u8(text), value, es())) << text;
        EXPECT_EQ(value, TDateTime(7)) << text;
        EXPECT_EQ(conversionError([&] { platform::StrToTime(u8(text), es()); }),
                  platform::msg::invalidTime(u8(text)));
    }
}

TEST(StrToDateTime, ReadsADateATimeOrBoth)
{
    const FixedClock clock(dateTime(2026, 6, 1));
    struct Case
    {
        const char* text;
        TDateTime expected;
    } cases[] = {
        {"15/03/2024 09:05:03", dateTime(2024, 3, 15, 9, 5, 3)},
        {" 15/03/2024   9:05 PM ", dateTime(2024, 3, 15, 21, 5)},
        {"15/03/2024", dateTime(2024, 3, 15)},
        {"15/03 10:30", dateTime(2026, 3, 15, 10, 30)},
        {"09:05", TDateTime::encodeTime(9, 5, 0, 0)},
        {"10:00 a. m.", TDateTime::encodeTime(10, 0, 0, 0)},
        // Before the epoch the time still counts away from zero.
        {"29/12/1899 06:00", TDateTime(-1.25)},
    };
    for (const auto& c : cases) {
        TDateTime value;
        EXPECT_TRUE(platform::TryStrToDateTime(u8(c.text), value, es())) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    for (const char* text :
         {"15/03/2024 25:00", "15/03/2024 x", "15/03/2024T09:05", "", "abc", "31/04/2024 10:00"}) {
        TDateTime value(7);
        EXPECT_FALSE(platform::TryStrToDateTime(u8(text), value, es())) << text;
        EXPECT_EQ(value, TDateTime(7)) << text;
        EXPECT_EQ(conversionError([&] { platform::StrToDateTime(u8(text), es()); }),
                  platform::msg::invalidDateTime(u8(text)));
    }
}

TEST(StrToDateTime, ReadsBackWhatIsWritten)
{
    for (const TDateTime t : {dateTime(2024, 2, 29, 23, 59, 59), dateTime(1999, 12, 31, 0, 0, 1),
                              dateTime(1850, 7, 4, 12, 30), dateTime(2024, 3, 15)}) {
        EXPECT_EQ(platform::StrToDateTime(platform::DateTimeToStr(t, es()), es()), t)
            << platform::DateTimeToStr(t, es()).toStdString();
        EXPECT_EQ(platform::StrToDate(platform::DateToStr(t, es()), es()), t.datePart());
        EXPECT_EQ(platform::StrToTime(platform::TimeToStr(t, es()), es()).toQTime(), t.toQTime());
    }
}
