/*
 * Tests the date and time arithmetic of TDtmGnLibre, chiefly day counts and sums under two
 * calendars: the real one, "A", and the commercial one, "C", where a month counts 30 days and a
 * year 360. Tables pair inputs with expected results, built with F for a date at midnight and FH
 * for a date with a time. The stopwatch test relies on state outside the fixture: instances share
 * the stopwatches, so a new TDtmGnLibre does not reset them.
 */
#include "UGnLibre.h"
#include "clock.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using general::TDtmGnLibre;
using platform::TDateTime;
using platform::Variant;

namespace {

TDateTime F(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}

TDateTime FH(int y, int m, int d, int h, int n = 0, int s = 0, int ms = 0)
{
    return TDateTime::compose(F(y, m, d), TDateTime::encodeTime(h, n, s, ms));
}

class GnLibreFechas : public ::testing::Test
{
protected:
    TDtmGnLibre lib;
};

} // namespace

TEST_F(GnLibreFechas, DayCountsInBothCalendars)
{
    struct Case
    {
        TDateTime ini, fin;
        // Both ends count, so a date to itself gives 1. In "C" a 31st, or an end on the last day
        // of February, is taken as 30; then 28 February to 1 March 2023 is one month of 30 + (1 -
        // 28) + 1 = 4.
        int a, c, consolA, consolC;
    } cases[] = {
        {F(2024, 1, 1), F(2024, 12, 31), 366, 360, 366, 360},
        {F(2023, 2, 1), F(2023, 2, 28), 28, 30, 28, 30},
        {F(2023, 1, 1), F(2023, 2, 28), 59, 60, 59, 60},
        {F(2024, 1, 1), F(2024, 2, 28), 59, 58, 59, 58},
        {F(2024, 1, 1), F(2024, 2, 29), 60, 60, 60, 60},
        // A start in February keeps its calendar day: the 28th, 29th and 30th count.
        {F(2023, 2, 28), F(2023, 3, 1), 2, 4, 2, 4},
        {F(2024, 1, 30), F(2024, 1, 31), 2, 1, 2, 1},
        {F(2024, 1, 31), F(2024, 2, 29), 30, 31, 30, 31},
        {F(2024, 3, 31), F(2024, 4, 30), 31, 31, 31, 31},
        {F(2024, 5, 10), F(2024, 5, 10), 1, 1, 1, 1},
        // From the end of one February to the day before the end of another.
        {F(2023, 2, 28), F(2024, 2, 28), 366, 360, 366, 362},
        {F(2024, 2, 29), F(2025, 2, 27), 365, 360, 365, 361},
        {F(2023, 2, 28), F(2025, 2, 27), 731, 720, 731, 722},
        // An end one day before the start: "A" is the absolute span, the other counts are not.
        {F(2024, 5, 10), F(2024, 5, 9), 2, 0, 0, 0},
        // 10:00 on the 28th is not the last day of February as a whole value.
        {FH(2023, 2, 28, 10), F(2024, 2, 28), 365, 361, 365, 361},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ini.value() << " -> " << c.fin.value());
        EXPECT_EQ(lib.DiasEntre(c.ini, c.fin, QStringLiteral("A")), c.a);
        EXPECT_EQ(lib.DiasEntre(c.ini, c.fin, QStringLiteral("C")), c.c);
        // DiasEntreConsol departs from DiasEntre in the three midnight cases from February to
        // February (362 against 360 in the first) and when the end precedes the start, where its
        // "A" count keeps the sign: -1 + 1 = 0, not 2.
        EXPECT_EQ(lib.DiasEntreConsol(c.ini, c.fin, QStringLiteral("A")), c.consolA);
        EXPECT_EQ(lib.DiasEntreConsol(c.ini, c.fin, QStringLiteral("C")), c.consolC);
    }
}

TEST_F(GnLibreFechas, CalendarTypeIsTheFirstLetterCaseSensitive)
{
    const TDateTime a = F(2024, 1, 1);
    const TDateTime b = F(2024, 12, 31);
    EXPECT_EQ(lib.DiasEntre(a, b, QStringLiteral("Comercial")), 360);
    // A lower-case letter, an unknown one or an empty text gives 0 and raises nothing.
    EXPECT_EQ(lib.DiasEntre(a, b, QStringLiteral("c")), 0);
    EXPECT_EQ(lib.DiasEntre(a, b, QStringLiteral("X")), 0);
    EXPECT_EQ(lib.DiasEntre(a, b, QString()), 0);
    EXPECT_EQ(lib.DiasEntreConsol(a, b, QString()), 0);
}

TEST_F(GnLibreFechas, CalendarDaysCountWholeMillisecondsNotBinaryFractions)
{
    // 23:59:59.9996 after the start is a whole day once rounded to the millisecond.
    const TDateTime ini = FH(2024, 1, 1, 8);
    // The end is 0.4 ms short of a full day, which rounding restores: 1 + 1 = 2. At 07:59 the day
    // is a whole minute short, so the count is 0 + 1 = 1.
    EXPECT_EQ(lib.DiasEntre(ini, ini + (1.0 - 0.4 / 86400000.0), QStringLiteral("A")), 2);
    EXPECT_EQ(lib.DiasEntre(ini, FH(2024, 1, 2, 7, 59), QStringLiteral("A")), 1);
    EXPECT_EQ(lib.DiasEntreConsol(ini, FH(2024, 1, 2, 7, 59), QStringLiteral("A")), 1);
    EXPECT_EQ(lib.DiasEntreConsol(FH(2024, 1, 2, 12), ini, QStringLiteral("A")), 0);
}

TEST_F(GnLibreFechas, CountsOutsideSixteenBitsRaiseInsteadOfWrapping)
{
    // Both ends count, so dates 32766 days apart give 32767, the largest signed 16-bit value; one
    // day more must raise.
    EXPECT_EQ(lib.DiasEntre(F(1900, 1, 1), F(1900, 1, 1) + 32766, QStringLiteral("A")), 32767);
    EXPECT_THROW(lib.DiasEntre(F(1900, 1, 1), F(1900, 1, 1) + 32767, QStringLiteral("A")),
                 platform::ERangeError);
    EXPECT_THROW(lib.DiasEntre(F(1900, 1, 1), F(2000, 1, 1), QStringLiteral("C")),
                 platform::ERangeError);
    // Backwards over a century the count is about -36000, below the lower limit of -32768.
    EXPECT_THROW(lib.DiasEntreConsol(F(2000, 1, 1), F(1900, 1, 1), QStringLiteral("C")),
                 platform::ERangeError);
    try {
        lib.DiasEntre(F(1900, 1, 1), F(2000, 1, 1), QStringLiteral("A"));
        FAIL() << "no error";
    } catch (const platform::ERangeError& e) {
        EXPECT_EQ(e.message(), general::msg::diasFueraDeRango());
    }
}

TEST_F(GnLibreFechas, CommercialEndOfMonthRules)
{
    struct Case
    {
        // inic is the day expected from ValidarLimFecCalComInic, which turns 31 into 30 but leaves
        // February alone; com is the one from ValidarLimFecCalCom, which also turns the last day
        // of February into 30. So 28 February becomes 30 in 2023 and 1900 and stays 28 in the leap
        // years 2024 and 2000.
        std::uint16_t y, m, d, inic, com;
    } cases[] = {
        {2023, 2, 28, 28, 30}, {2024, 2, 28, 28, 28}, {2024, 2, 29, 29, 30}, {2024, 1, 31, 30, 30},
        {2024, 4, 30, 30, 30}, {2024, 3, 15, 15, 15}, {1900, 2, 28, 28, 30}, {2000, 2, 28, 28, 28},
    };
    for (const auto& c : cases) {
        std::uint16_t y = c.y, m = c.m, d = c.d;
        lib.ValidarLimFecCalComInic(y, m, d);
        EXPECT_EQ(d, c.inic) << c.y << "-" << c.m << "-" << c.d;
        // The first call changes its arguments in place, so the second must start from the table
        // values again.
        y = c.y, m = c.m, d = c.d;
        lib.ValidarLimFecCalCom(y, m, d);
        EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{c.y, c.m, c.com}));
    }
    EXPECT_TRUE(lib.EsBisiesto(2000));
    EXPECT_TRUE(lib.EsBisiesto(2024));
    EXPECT_FALSE(lib.EsBisiesto(1900));
    EXPECT_FALSE(lib.EsBisiesto(2023));
}

TEST_F(GnLibreFechas, EncodeDateCMovesMonthsIntoYearsAndClampsShortMonths)
{
    // Month 14 of 2023 is February 2024, where day 31 is cut to 29. Month 0 is December of the
    // year before, and -1 its November.
    EXPECT_EQ(lib.EncodeDateC(2023, 14, 31), F(2024, 2, 29));
    EXPECT_EQ(lib.EncodeDateC(2023, 0, 15), F(2022, 12, 15));
    EXPECT_EQ(lib.EncodeDateC(2023, -1, 15), F(2022, 11, 15));
    EXPECT_EQ(lib.EncodeDateC(2023, 25, 1), F(2025, 1, 1));
    EXPECT_EQ(lib.EncodeDateC(2024, 4, 31), F(2024, 4, 30));
    EXPECT_EQ(lib.EncodeDateC(2100, 2, 30), F(2100, 2, 28));
    // Clamping is for days that some month has; 0 and 32 raise instead.
    EXPECT_THROW(lib.EncodeDateC(2024, 1, 0), platform::EConvertError);
    EXPECT_THROW(lib.EncodeDateC(2024, 1, 32), platform::EConvertError);
}

TEST_F(GnLibreFechas, DateSums)
{
    const TDateTime conHora = FH(2024, 1, 31, 15, 30);
    EXPECT_EQ(lib.SumaAFecha(1, QLatin1Char('M'), F(2024, 1, 31), false), F(2024, 2, 29));
    // With the last argument true the same sum gives 1 March instead of 29 February. The unit is
    // accepted in lower case too.
    EXPECT_EQ(lib.SumaAFecha(1, QLatin1Char('m'), F(2024, 1, 31), true), F(2024, 3, 1));
    EXPECT_EQ(lib.SumaAFecha(2, QLatin1Char('s'), F(2024, 1, 1), false), F(2024, 1, 15));
    // Both a and Y mean years; 29 February becomes the 28th in a year that is not a leap year.
    EXPECT_EQ(lib.SumaAFecha(1, QLatin1Char('a'), F(2024, 2, 29), false), F(2025, 2, 28));
    EXPECT_EQ(lib.SumaAFecha(-1, QLatin1Char('Y'), F(2024, 2, 29), false), F(2023, 2, 28));
    EXPECT_EQ(lib.SumaAFecha(-13, QLatin1Char('M'), F(2024, 1, 15), false), F(2022, 12, 15));
    // Days and weeks keep the time of day; years and months give midnight.
    EXPECT_EQ(lib.SumaAFecha(3, QLatin1Char('D'), conHora, false), conHora + 3);
    EXPECT_EQ(lib.SumaAFecha(1, QLatin1Char('M'), conHora, false), F(2024, 2, 29));

    for (const QChar unidad : {QChar(u'X'), QChar(u'h'), QChar()}) {
        try {
            lib.SumaAFecha(1, unidad, F(2024, 1, 1), false);
            ADD_FAILURE() << "no error for " << int{unidad.unicode()};
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Unidad de Tiempo inválida para la función SumaAFecha"));
        }
    }
    EXPECT_THROW(lib.SumaAFechaComerc(1, QLatin1Char('X'), F(2024, 1, 1), false, QLatin1Char('C')),
                 platform::Exception);
}

TEST_F(GnLibreFechas, CommercialDaySumStepsOverThirtyFirsts)
{
    // 15 January + 30 is 14 February, but 31 January lies on the way and is not a commercial day,
    // so the result moves one day on. The lower-case c in the next call does not select this
    // calendar and gives the plain sum.
    EXPECT_EQ(lib.SumaAFechaComerc(30, QLatin1Char('D'), F(2024, 1, 15), false, QLatin1Char('C')),
              F(2024, 2, 15));
    EXPECT_EQ(lib.SumaAFechaComerc(30, QLatin1Char('d'), F(2024, 1, 15), false, QLatin1Char('c')),
              F(2024, 2, 14));
    EXPECT_EQ(lib.SumaAFecha(30, QLatin1Char('D'), F(2024, 1, 15), false), F(2024, 2, 14));
    // Both ends count: a start on the 31st is stepped over too.
    EXPECT_EQ(lib.SumaAFechaComerc(1, QLatin1Char('D'), F(2024, 1, 31), false, QLatin1Char('C')),
              F(2024, 2, 2));
    EXPECT_EQ(lib.SumaAFechaComerc(1, QLatin1Char('D'), F(2024, 1, 30), true, QLatin1Char('C')),
              F(2024, 2, 2));
    // A year from 1 January passes seven 31sts; February is not lengthened.
    EXPECT_EQ(lib.SumaAFechaComerc(365, QLatin1Char('D'), F(2023, 1, 1), false, QLatin1Char('C')),
              F(2023, 1, 1) + 365 + 7);
    // Going back, the 31st is not stepped over: 5 February - 10 is the plain 26 January.
    EXPECT_EQ(lib.SumaAFechaComerc(-10, QLatin1Char('D'), F(2024, 2, 5), false, QLatin1Char('C')),
              F(2024, 1, 26));
    EXPECT_EQ(lib.SumaAFechaComerc(1, QLatin1Char('M'), F(2024, 1, 31), false, QLatin1Char('C')),
              F(2024, 2, 29));
}

TEST_F(GnLibreFechas, PartsAndBoundariesOfADate)
{
    // The time of 18:45 shows that the boundary dates come back at midnight.
    const TDateTime t = FH(2024, 7, 9, 18, 45);
    EXPECT_EQ((std::tuple{lib.Year(t), lib.Month(t), lib.Day(t)}),
              (std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>{2024, 7, 9}));
    EXPECT_EQ(lib.EneroPrimero(t), F(2024, 1, 1));
    EXPECT_EQ(lib.DiciembreUltimo(t), F(2024, 12, 31));
    EXPECT_EQ(lib.PrimerDiaDelMes(t), F(2024, 7, 1));
    EXPECT_EQ(lib.UltimoDiaDelMes(t), F(2024, 7, 31));
    // 2100 is not a leap year although 4 divides it, while 2000 is one because 400 does.
    EXPECT_EQ(lib.UltimoDiaDelMes(F(2100, 2, 10)), F(2100, 2, 28));
    EXPECT_EQ(lib.UltimoDiaDelMes(F(2000, 2, 10)), F(2000, 2, 29));
    EXPECT_EQ(lib.UltimoDiaDelMes(F(2024, 12, 5)), F(2024, 12, 31));
}

TEST_F(GnLibreFechas, TimeOfDaySums)
{
    const TDateTime t = FH(2024, 7, 9, 10, 45);
    // The result is a time of day without the date of t: 10:45 + 90 minutes = 12:15.
    EXPECT_EQ(lib.SumaATiempo(90, QLatin1Char('m'), t), TDateTime::encodeTime(12, 15, 0, 0));
    EXPECT_EQ(lib.SumaATiempo(1500, QLatin1Char('L'), t), TDateTime::encodeTime(10, 45, 1, 500));
    EXPECT_EQ(lib.SumaATiempo(3661, QLatin1Char('S'), t), TDateTime::encodeTime(11, 46, 1, 0));
    EXPECT_EQ(lib.SumaATiempo(-45, QLatin1Char('M'), t), TDateTime::encodeTime(10, 0, 0, 0));
    // Unlike SumaAFecha, an unknown unit raises nothing; the amount is ignored.
    EXPECT_EQ(lib.SumaATiempo(99, QLatin1Char('x'), t), TDateTime::encodeTime(10, 45, 0, 0));
    // 10 + 14 = 24 is not a valid hour, and the sum does not wrap into the next day.
    EXPECT_THROW(lib.SumaATiempo(14, QLatin1Char('H'), t), platform::EConvertError);
    try {
        // Nothing is borrowed from the hour: 45 - 46 leaves the minutes at -1, which raises, while
        // the -45 above just reaches 10:00.
        lib.SumaATiempo(-46, QLatin1Char('m'), t);
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), general::msg::tiempoNegativo());
    }
}

TEST_F(GnLibreFechas, ElapsedTimeText)
{
    const TDateTime ini = FH(2024, 7, 9, 10);
    struct Case
    {
        // The 900 ms of the first case are dropped, not rounded up to 5S. An hour added as 1.0 /
        // 24 must still read 1H and not 59M:59S, and in a negative span the hours and the minutes
        // both carry the sign.
        TDateTime fin;
        const char16_t* texto;
    } cases[] = {
        {ini + 1 + TDateTime::encodeTime(2, 3, 4, 900).value(), u"1D:2H:3M:4S."},
        {ini, u"0D:0H:0M:0S."},
        {ini + 1.0 / 24, u"0D:1H:0M:0S."},
        {FH(2024, 7, 9, 11), u"0D:1H:0M:0S."},
        {ini - 1.0 / 24 - 1.0 / 1440, u"0D:-1H:-1M:0S."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.TimeEllapsed(ini, c.fin), QString::fromUtf16(c.texto));
}

TEST_F(GnLibreFechas, RangeOverlap)
{
    const auto r = [&](Variant a, Variant b, Variant c, Variant d) {
        return lib.IntersecRangNum(a, b, c, d);
    };
    // The overlap runs from the larger start to the smaller end. Ranges that just touch share one
    // value, as {3, 3} below; with no overlap, or with a null bound, both results are null.
    EXPECT_EQ(r(1, 5, 3, 8), (general::TArrayVar{3, 5}));
    EXPECT_EQ(r(1, 3, 3, 8), (general::TArrayVar{3, 3}));
    EXPECT_EQ(r(3, 8, 1, 5), (general::TArrayVar{3, 5}));
    EXPECT_EQ(r(1, 2, 3, 8), (general::TArrayVar{Variant::null(), Variant::null()}));
    // Equal ends come from the second range.
    EXPECT_EQ(r(3, 5, 3.0, 5.0), (general::TArrayVar{3.0, 5.0}));
    EXPECT_EQ(r(Variant::null(), 5, 3, 8), (general::TArrayVar{Variant::null(), Variant::null()}));
    EXPECT_THROW(r(QStringLiteral("x"), 5, 3, 8), platform::EVariantTypeCastError);
}

TEST_F(GnLibreFechas, StopwatchesMeasureFromTheirStartAndCheckTheirArguments)
{
    platform::FixedClock reloj(FH(2024, 7, 9, 10));
    // One never started reads the current date-time itself.
    EXPECT_EQ(lib.GetTiempoCronometro(5), FH(2024, 7, 9, 10));
    EXPECT_EQ(lib.Cronometro(2, QLatin1Char('I')), FH(2024, 7, 9, 10));
    reloj.advance(0.25);
    EXPECT_DOUBLE_EQ(lib.GetTiempoCronometro(2).value(), 0.25);
    reloj.advance(0.25);
    // R reads without restarting: the two advances add up to 0.5 although the stopwatch was
    // already read at 0.25.
    EXPECT_DOUBLE_EQ(lib.Cronometro(2, QLatin1Char('R')).value(), 0.5);
    // The table is shared by every instance.
    TDtmGnLibre otra;
    EXPECT_DOUBLE_EQ(otra.GetTiempoCronometro(2).value(), 0.5);
    otra.IniciarCronometro(2);
    EXPECT_DOUBLE_EQ(lib.GetTiempoCronometro(2).value(), 0.0);

    try {
        lib.Cronometro(1, QLatin1Char('r'));
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Accion inválida para la función Cronometro"));
    }
    // Number 5 was accepted above, so 6 is the first one past the end.
    for (const std::uint8_t n : {std::uint8_t{0}, std::uint8_t{6}, std::uint8_t{255}}) {
        try {
            lib.Cronometro(n, QLatin1Char('I'));
            ADD_FAILURE() << "no error for " << int{n};
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), general::msg::cronometroInvalido(n));
        }
    }
}
