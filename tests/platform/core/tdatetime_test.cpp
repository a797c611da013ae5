/*
 * Checks the date value, a double whose whole part counts days from 30 December 1899 and whose
 * fraction is the time of day. Encoding and decoding are run against each other, with Qt's date
 * classes as the independent reference. Impossible parts raise an exception, whereas text that is
 * not a date is refused through a returned false. The last test sets the current time between two
 * readings of Qt's clock.
 */
#include "clock.h"
#include "exceptions.h"
#include "tdatetime.h"
#include "testsupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

using platform::EConvertError;
using platform::TDateTime;

TEST(TDateTime, DayNumbersMatchTheSuiteEpoch)
{
    // Whole day numbers are exact in a double, so they can be compared without a tolerance.
    struct Case
    {
        int y, m, d;
        double days;
    } cases[] = {
        {1899, 12, 30, 0},   {1899, 12, 31, 1},    {1900, 1, 1, 2},    {1899, 12, 29, -1},
        {2000, 1, 1, 36526}, {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        const TDateTime t = TDateTime::encodeDate(c.y, c.m, c.d);
        EXPECT_EQ(t.value(), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y = 0, m = 0, d = 0;
        t.decodeDate(y, m, d);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{c.y, c.m, c.d}));
        EXPECT_EQ(TDateTime::fromQDate(QDate(c.y, c.m, c.d)), t);
        EXPECT_EQ(t.toQDate(), QDate(c.y, c.m, c.d));
    }
}

// The day arithmetic is the suite's own; the Gregorian calendar of QDate is the reference.
TEST(TDateTime, EveryDayOfYearsOneTo9999AgreesWithTheGregorianCalendar)
{
    const QDate first(1, 1, 1);
    // Subtracting this turns a Julian day into the suite's day number: 1 January 1900 gives 2.
    const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    for (qint64 jd = first.toJulianDay(); jd <= QDate(9999, 12, 31).toJulianDay(); ++jd) {
        const QDate q = QDate::fromJulianDay(jd);
        int y = 0, m = 0, d = 0;
        const TDateTime t(static_cast<double>(jd - epoch));
        t.decodeDate(y, m, d);
        // The loop runs over 3,652,059 days, so it stops at the first mismatch instead of
        // reporting each one.
        ASSERT_EQ((std::tuple{y, m, d}), (std::tuple{q.year(), q.month(), q.day()})) << jd;
        ASSERT_EQ(TDateTime::encodeDate(y, m, d), t) << jd;
    }
    // Before year 1 the parts still come from the calendar of QDate.
    int y = 0, m = 0, d = 0;
    // QDate has no year 0, so the day before 1 January of year 1 falls in year -1.
    TDateTime(TDateTime::MinValue - 1).decodeDate(y, m, d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{-1, 12, 31}));
}

TEST(TDateTime, ImpossibleDatesAndTimesRaiseTheConversionError)
{
    EXPECT_THROW(TDateTime::encodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(TDateTime::encodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(TDateTime::encodeDate(2024, 1, 0), EConvertError);
    EXPECT_THROW(TDateTime::encodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(TDateTime::encodeDate(10000, 1, 1), EConvertError);
    EXPECT_THROW(TDateTime::encodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(TDateTime::encodeTime(10, 60, 0, 0), EConvertError);
    // A century year is a leap year when 400 divides it; a rule that refused every century would
    // fail here.
    EXPECT_NO_THROW(TDateTime::encodeDate(2000, 2, 29));
}

TEST(TDateTime, NegativeValuesKeepTheWholePartAsTheDayAndTheFractionAsTheTime)
{
    // -1.25 is 29 December 1899 at 06:00, not 28 December at 18:00.
    const TDateTime t(-1.25);
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    t.decodeDate(y, m, d);
    t.decodeTime(h, n, s, ms);
    EXPECT_EQ((std::tuple{y, m, d, h, n}), (std::tuple{1899, 12, 29, 6, 0}));
    // The time moves away from zero, so it is subtracted from a negative day: -1 - 0.25 = -1.25.
    // Adding it would give -0.75, which reads as 18:00 of day 0. For day 2 it is added, giving
    // 2.25.
    EXPECT_EQ(TDateTime::compose(TDateTime(-1), TDateTime::encodeTime(6, 0, 0, 0)).value(), -1.25);
    EXPECT_EQ(TDateTime::compose(TDateTime(2), TDateTime::encodeTime(6, 0, 0, 0)).value(), 2.25);
}

TEST(TDateTime, TimeRoundsToTheMillisecondAndNeverReadsAsTwentyFourHours)
{
    const TDateTime noon = TDateTime::encodeDate(2024, 3, 15) + 0.5;
    EXPECT_EQ(noon.toQDateTime(), QDateTime(QDate(2024, 3, 15), QTime(12, 0)));

    // A millisecond is about 1.16e-8 of a day. Added to 45000 it is no longer exact, and cutting
    // the fraction off instead of rounding could give 0 ms.
    const TDateTime oneMs = TDateTime::encodeTime(0, 0, 0, 1);
    int h = 0, n = 0, s = 0, ms = 0;
    (TDateTime(45000) + oneMs.value()).decodeTime(h, n, s, ms);
    EXPECT_EQ(ms, 1);

    // 1e-10 of a day is about 9 microseconds, so the time rounds up to midnight. The day must
    // carry to 45001 as well; otherwise the value would read as midnight a whole day early.
    const TDateTime almostMidnight(45000.0 + 1.0 - 1e-10);
    EXPECT_EQ(almostMidnight.toQDate(), TDateTime(45001).toQDate());
    EXPECT_EQ(almostMidnight.toQTime(), QTime(0, 0));
}

TEST(TDateTime, RoundTripsThroughQDateTimeAndPartsAndWeekday)
{
    const QDateTime qt(QDate(2026, 12, 30), QTime(7, 45, 12, 345));
    const TDateTime t = TDateTime::fromQDateTime(qt);
    EXPECT_EQ(t.toQDateTime(), qt);
    EXPECT_EQ(t.datePart(), TDateTime::encodeDate(2026, 12, 30));
    int h = 0, n = 0, sec = 0, ms = 0;
    // The time must survive to the millisecond once the day is taken off, though the fraction was
    // stored beside a large day number.
    t.timePart().decodeTime(h, n, sec, ms);
    EXPECT_EQ((std::tuple{h, n, sec, ms}), (std::tuple{7, 45, 12, 345}));
    EXPECT_EQ(t.dayOfWeek(), 4); // a Wednesday; Sunday is 1
    EXPECT_EQ(TDateTime::encodeDate(2024, 3, 17).dayOfWeek(), 1);
}

TEST(TDateTime, IsoTextRoundTripsAndRefusesWhatIsNotADate)
{
    const platform::TDateTime t = platform::TDateTime::compose(
        platform::TDateTime::encodeDate(2024, 2, 29), platform::TDateTime::encodeTime(7, 5, 9, 42));
    EXPECT_EQ(t.toIsoText(), QStringLiteral("2024-02-29 07:05:09.042"));
    EXPECT_EQ(platform::TDateTime().toIsoText(), QStringLiteral("1899-12-30 00:00:00.000"));
    struct Caso
    {
        const char* text;
        bool ok;
        platform::TDateTime value;
    };
    const platform::TDateTime dia = platform::TDateTime::encodeDate(2026, 12, 1);
    // A T or a blank may separate date and time, and a date alone means midnight. Seconds are
    // required once there is a time. One to three decimals are read as a fraction, so .4 is 400 ms
    // and not 4.
    const Caso casos[] = {
        {"2024-02-29 07:05:09.042", true, t},
        {"2024-02-29T07:05:09.042", true, t},
        {"2026-12-01", true, dia},
        {"2026-12-01 00:00:00", true, dia},
        {"2024-02-29 07:05:09.4", true,
         platform::TDateTime::compose(platform::TDateTime::encodeDate(2024, 2, 29),
                                      platform::TDateTime::encodeTime(7, 5, 9, 400))},
        {"2025-02-29", false, {}},
        {"2026-12-01 24:00:00", false, {}},
        {"2026-12-01 10:00", false, {}},
        {"2026-12-01 10:00:00.", false, {}},
        {"2026-12-01 10:00:00.1234", false, {}},
        {"01/12/2026", false, {}},
        {"", false, {}},
    };
    for (const Caso& c : casos) {
        // The preset -1 shows that a refused text leaves the caller's value as it was.
        platform::TDateTime r(-1.0);
        EXPECT_EQ(platform::TDateTime::fromIsoText(QString::fromLatin1(c.text), r), c.ok) << c.text;
        EXPECT_EQ(r, c.ok ? c.value : platform::TDateTime(-1.0)) << c.text;
    }
}

TEST(TDateTime, NowIsTheLocalTimeOfTheSystemClock)
{
    const double antes = platform::TDateTime::fromQDateTime(QDateTime::currentDateTime()).value();
    const double ahora = platform::Now().value();
    const double despues = platform::TDateTime::fromQDateTime(QDateTime::currentDateTime()).value();
    // A second of margin on either side allows for rounding between the readings.
    const double segundo = 1.0 / 86400.0;
    EXPECT_GE(ahora, antes - segundo);
    EXPECT_LE(ahora, despues + segundo);
}
