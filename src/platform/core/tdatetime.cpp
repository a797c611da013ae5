#include "tdatetime.h"

#include "exceptions.h"
#include "messages.h"

#include <cmath>

namespace platform {

namespace {

// Julian day of 30 December 1899, day 0 of the suite's dates.
constexpr qint64 EpochJulianDay = 2415019;
constexpr std::int64_t MsPerDayInt = 86400000;

bool isLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

} // namespace

bool TDateTime::tryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return false;
    result = TDateTime(static_cast<double>(QDate(year, month, day).toJulianDay() - EpochJulianDay));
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
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int TDateTime::dayOfWeek() const
{
    // QDate counts Monday = 1 ... Sunday = 7.
    return toQDate().dayOfWeek() % 7 + 1;
}

TDateTime TDateTime::datePart() const
{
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

} // namespace platform
