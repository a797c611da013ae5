#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <compare>
#include <cstdint>

namespace platform {

// A point in time as the suite stores it: days since 30 December 1899, the time of day as the
// fraction. Before that day the value is negative and the whole part still names the day
// (truncated toward zero) while the fraction's absolute value is the time: -1.25 is
// 29 December 1899 at 06:00.
class TDateTime
{
public:
    static constexpr double MsPerDay = 86400000.0;
    static constexpr double MinValue = -693593.0;        // 1 January 0001
    static constexpr double MaxValue = 2958465.99999999; // 31 December 9999, last instant

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : m_value(days) {}

    constexpr double value() const { return m_value; }

    // Composing raises EConvertError for parts that make no date or time.
    static TDateTime encodeDate(int year, int month, int day);
    static TDateTime encodeTime(int hour, int minute, int second, int msec);
    static bool tryEncodeDate(int year, int month, int day, TDateTime& result);
    static bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
    // A date and a time of day joined the platform's way (the time counts away from zero).
    static TDateTime compose(TDateTime date, TDateTime time);

    static TDateTime fromQDate(const QDate& date);
    static TDateTime fromQTime(const QTime& time);
    static TDateTime fromQDateTime(const QDateTime& dateTime);

    // The split parts; the time is rounded to the nearest millisecond, and a time that rounds to
    // midnight moves to the next calendar day.
    void decodeDate(int& year, int& month, int& day) const;
    void decodeTime(int& hour, int& minute, int& second, int& msec) const;
    int dayOfWeek() const; // 1 = Sunday ... 7 = Saturday

    TDateTime datePart() const; // whole days, time dropped
    TDateTime timePart() const; // time of day only, date part 0

    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const; // local time, no zone conversion
    // "yyyy-MM-dd HH:mm:ss.zzz", as the databases store a date and time; no time-zone lookup.
    QString toIsoText() const;
    // Reads "yyyy-MM-dd", optionally followed by " HH:mm:ss" or "THH:mm:ss" and ".zzz" (one to
    // three digits); false, leaving the result alone, for anything else or a date that does not
    // exist.
    static bool fromIsoText(QStringView text, TDateTime& result);
    bool inRange() const { return m_value >= MinValue && m_value < MaxValue + 1e-9; }

    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.m_value <=> b.m_value; }
    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.m_value == b.m_value; }
    friend constexpr TDateTime operator+(TDateTime a, double days)
    {
        return TDateTime(a.m_value + days);
    }
    friend constexpr TDateTime operator-(TDateTime a, double days)
    {
        return TDateTime(a.m_value - days);
    }
    friend constexpr double operator-(TDateTime a, TDateTime b) { return a.m_value - b.m_value; }
    TDateTime& operator+=(double days)
    {
        m_value += days;
        return *this;
    }

private:
    // Whole day number (truncated) and milliseconds of the time of day, carry applied.
    void split(std::int64_t& day, std::int64_t& msec) const;

    double m_value = 0.0;
};

} // namespace platform
