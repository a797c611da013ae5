/*
 * Converts between calendar dates, clock times, ISO text, Qt's types and one double that counts
 * days from 30 December 1899. The whole part is the day and the size of the fraction is the time,
 * also before day 0: -1.25 is 06:00 on day -1. compose builds such a value and split takes it
 * apart, rounding to the millisecond; the decode, toQ and toIsoText methods all read through
 * split, so they agree on the day. The try methods and fromIsoText report bad input by returning
 * false, while encodeDate and encodeTime throw EConvertError.
 */
#include "tdatetime.h"

#include "exceptions.h"
#include "messages.h"

#include <cmath>

namespace platform {

namespace {

// Julian day of 30 December 1899, day 0 of the suite's dates.
constexpr qint64 EpochJulianDay = 2415019;
// Whole-number form of the day length, so that the carry in split is exact.
constexpr std::int64_t MsPerDayInt = 86400000;

bool isLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table.
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// Day 0 of the suite's dates counted from 1 March of year 0 of the proleptic Gregorian calendar,
// where the civil conversions below start their 400-year eras.
constexpr std::int64_t EpochFromMarch0 = 693899;

// Days of a date of years 1 to 9999 since 30 December 1899, and back (the conversions of
// H. Hinnant's "chrono-compatible low-level date algorithms"). A date is converted for every
// value written or read, so this stays clear of QDate, which works each part out again.
std::int64_t daysFromCivil(int year, int month, int day)
{
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the other month starts fixed. For 1 January 1900, y is 1899, era 4 and yoe 299.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400; // years from 1 on, so never negative
    const int yoe = y - era * 400;
    // Days before the month, counting from March: April gives (153 + 2) / 5 = 31. For 1 January
    // 1900 doy is 306 and doe 109513, and the result is 584388 + 109513 - 693899 = 2.
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - EpochFromMarch0;
}

void civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Not negative for dates from year 1 on, so the divisions below round down as the method
    // needs.
    const std::int64_t z = days + EpochFromMarch0;
    const std::int64_t era = z / 146097;
    const auto doe = static_cast<int>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where 146000 would give a year 400 that belongs to
    // the next era.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(era * 400) + yoe + (month <= 2 ? 1 : 0);
}

} // namespace

bool TDateTime::tryEncodeDate(int year, int month, int day, TDateTime& result)
{
    // The month is tested before daysInMonth runs, since the tests stop at the first that holds.
    // On failure result keeps its old value.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return false;
    result = TDateTime(static_cast<double>(daysFromCivil(year, month, day)));
    return true;
}

TDateTime TDateTime::encodeDate(int year, int month, int day)
{
    TDateTime result;
    if (!tryEncodeDate(year, month, day, result))
        throw EConvertError(msg::dateEncodeError());
    return result;
}

bool TDateTime::tryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        return false;
    // 06:00 is 21600000 ms, stored as 0.25 of a day.
    const std::int64_t ms =
        ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    result = TDateTime(static_cast<double>(ms) / MsPerDay);
    return true;
}

TDateTime TDateTime::encodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result;
    if (!tryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError(msg::timeEncodeError());
    return result;
}

TDateTime TDateTime::compose(TDateTime date, TDateTime time)
{
    const double d = std::trunc(date.m_value);
    // Only the time of day is taken from the second value, whatever its day or sign. It is
    // subtracted for negative days so that the fraction grows away from zero: day -1 at 06:00 is
    // -1.25, not -0.75.
    const double t = std::fabs(time.m_value - std::trunc(time.m_value));
    return TDateTime(d < 0 ? d - t : d + t);
}

TDateTime TDateTime::fromQDate(const QDate& date)
{
    return TDateTime(static_cast<double>(date.toJulianDay() - EpochJulianDay));
}

TDateTime TDateTime::fromQTime(const QTime& time)
{
    return TDateTime(static_cast<double>(time.msecsSinceStartOfDay()) / MsPerDay);
}

TDateTime TDateTime::fromQDateTime(const QDateTime& dateTime)
{
    return compose(fromQDate(dateTime.date()), fromQTime(dateTime.time()));
}

void TDateTime::split(std::int64_t& day, std::int64_t& msec) const
{
    const double whole = std::trunc(m_value);
    day = static_cast<std::int64_t>(whole);
    // Rounds because most milliseconds have no exact double as a fraction of a day; cutting off
    // could read a time one millisecond early.
    msec = std::llround(std::fabs(m_value - whole) * MsPerDay);
    if (msec >= MsPerDayInt) {
        // 23:59:59.9996 reads as midnight of the next calendar day, never as 24:00.
        msec -= MsPerDayInt;
        day += 1;
    }
}

void TDateTime::decodeDate(int& year, int& month, int& day) const
{
    std::int64_t d = 0;
    std::int64_t ms = 0;
    split(d, ms);
    // civilFromDays holds only for this range, so the bounds are checked after split, whose carry
    // may have moved the day.
    if (d >= static_cast<std::int64_t>(MinValue) && d <= static_cast<std::int64_t>(MaxValue)) {
        civilFromDays(d, year, month, day);
        return;
    }
    // Outside years 1 to 9999 the calendar of QDate (no year 0) decides.
    const QDate date = QDate::fromJulianDay(EpochJulianDay + d);
    year = date.year();
    month = date.month();
    day = date.day();
}

void TDateTime::decodeTime(int& hour, int& minute, int& second, int& msec) const
{
    std::int64_t d = 0;
    std::int64_t ms = 0;
    split(d, ms);
    // 45296789 ms gives 12 hours, 754 % 60 = 34 minutes, 45296 % 60 = 56 seconds and 789 ms.
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

// Sunday is 1 and Saturday 7: the remainder turns Qt's 7 into 0 before 1 is added.
int TDateTime::dayOfWeek() const
{
    // QDate counts Monday = 1 ... Sunday = 7.
    return toQDate().dayOfWeek() % 7 + 1;
}

TDateTime TDateTime::datePart() const
{
    // Cuts the raw value without the rounding of split, so 23:59:59.9996 keeps its own day here
    // although decodeDate gives the next one.
    return TDateTime(std::trunc(m_value));
}

TDateTime TDateTime::timePart() const
{
    return TDateTime(std::fabs(m_value - std::trunc(m_value)));
}

QDate TDateTime::toQDate() const
{
    std::int64_t d = 0;
    std::int64_t ms = 0;
    split(d, ms);
    return QDate::fromJulianDay(EpochJulianDay + d);
}

QTime TDateTime::toQTime() const
{
    std::int64_t d = 0;
    std::int64_t ms = 0;
    split(d, ms);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime TDateTime::toQDateTime() const
{
    return QDateTime(toQDate(), toQTime());
}

QString TDateTime::toIsoText() const
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    decodeDate(y, m, d);
    decodeTime(h, n, sec, ms);
    // The buffer starts with undefined content, so the calls below must write exactly 23
    // characters: 17 digits and 6 separators.
    QString out(23, Qt::Uninitialized);
    QChar* p = out.data();
    const auto digits = [&p](int v, int count) {
        // Fills from the right, which gives leading zeros: 7 with a count of 3 becomes 007.
        for (int i = count - 1; i >= 0; --i) {
            p[i] = QLatin1Char(static_cast<char>('0' + v % 10));
            v /= 10;
        }
        p += count;
    };
    const auto sep = [&p](char c) { *p++ = QLatin1Char(c); };
    digits(y, 4);
    sep('-');
    digits(m, 2);
    sep('-');
    digits(d, 2);
    sep(' ');
    digits(h, 2);
    sep(':');
    digits(n, 2);
    sep(':');
    digits(sec, 2);
    sep('.');
    digits(ms, 3);
    return out;
}

bool TDateTime::fromIsoText(QStringView text, TDateTime& result)
{
    qsizetype i = 0;
    // Reads exactly the given number of digits and moves i past them; a shorter run fails.
    const auto number = [&](int digits, int& out) {
        out = 0;
        for (int k = 0; k < digits; ++k, ++i) {
            if (i >= text.size())
                return false;
            const char16_t c = text.at(i).unicode();
            if (c >= u'0' && c <= u'9')
                out = out * 10 + (c - u'0');
            else if (text.at(i).isDigit())
                out = out * 10 + text.at(i).digitValue();
            else
                return false;
        }
        return true;
    };
    const auto expect = [&](char c) {
        if (i >= text.size() || text.at(i) != QLatin1Char(c))
            return false;
        ++i;
        return true;
    };
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    if (!number(4, y) || !expect('-') || !number(2, m) || !expect('-') || !number(2, d))
        return false;
    // A date alone is accepted and means midnight, as the time fields stay 0.
    if (i < text.size()) {
        if (text.at(i) != QLatin1Char(' ') && text.at(i) != QLatin1Char('T'))
            return false;
        ++i;
        if (!number(2, h) || !expect(':') || !number(2, n) || !expect(':') || !number(2, sec))
            return false;
        if (i < text.size()) {
            if (!expect('.'))
                return false;
            int digits = 0;
            while (i < text.size() && text.at(i).isDigit() && digits < 3) {
                ms = ms * 10 + text.at(i).digitValue();
                ++i;
                ++digits;
            }
            // A point needs at least one digit after it, and a fourth digit or other trailing text
            // is refused.
            if (digits == 0 || i != text.size())
                return false;
            // Scales a short fraction to milliseconds: ".5" becomes 500 and ".25" becomes 250.
            for (; digits < 3; ++digits)
                ms *= 10;
        }
    }
    TDateTime date, time;
    // Digits alone prove no date: 30 February and hour 24 are refused here. Both parts go into
    // locals first, so a failure leaves result untouched.
    if (!tryEncodeDate(y, m, d, date) || !tryEncodeTime(h, n, sec, ms, time))
        return false;
    result = compose(date, time);
    return true;
}

} // namespace platform
