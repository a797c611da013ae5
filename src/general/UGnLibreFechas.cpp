// Date arithmetic of the general data module: calendar and commercial (30/360) day counts, date
// sums, month and year boundaries, times of day, elapsed times and stopwatches.
#include "UGnLibre.h"
#include "clock.h"
#include "exceptions.h"
#include "strutils.h"

#include <cmath>
#include <limits>

namespace general {

using platform::Exception;

namespace {

constexpr std::int64_t MsPerDay = 86400000;

// Spans are taken in whole milliseconds, rounded to the nearest, so that a span of exactly one
// hour or one day never reads as a hair less because of the binary fraction.
std::int64_t spanMs(TDateTime from, TDateTime to)
{
    // Signed: negative when "to" is earlier than "from".
    return std::llround((to - from) * TDateTime::MsPerDay);
}

// Day counts leave this unit as 16-bit numbers, which reach 32767, a little under 90 years. A
// larger count throws here instead of wrapping round to a negative one.
std::int16_t checkedDays(std::int64_t days)
{
    if (days < std::numeric_limits<std::int16_t>::min() ||
        days > std::numeric_limits<std::int16_t>::max())
        throw platform::ERangeError(msg::diasFueraDeRango());
    return static_cast<std::int16_t>(days);
}

bool esBisiesto(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Month overflow moves into the year (13 is January of the next, 0 December of the previous) and
// days past the end of a short month fall back to its last day.
TDateTime encodeDateC(int year, int month, int day)
{
    // The sign is chosen once from the starting month: month 14 of 2023 becomes February 2024, and
    // month -1 of 2024 becomes November 2023.
    const int s = month > 0 ? 1 : -1;
    while (month < 1 || month > 12) {
        month -= 12 * s;
        year += s;
    }
    // The fallback covers days 29 to 31; a day such as 0 or 32 goes on to encodeDate unchanged.
    if (month == 2 && day >= 29 && day <= 31)
        day = esBisiesto(year) ? 29 : 28;
    else if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31)
        day = 30;
    return TDateTime::encodeDate(year, month, day);
}

// Unsigned 16-bit fields, because the ValidarLim methods adjust them in place through references
// of that type.
struct Partes
{
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
};

Partes partes(TDateTime fecha)
{
    int y = 0;
    int m = 0;
    int d = 0;
    fecha.decodeDate(y, m, d);
    return {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
            static_cast<std::uint16_t>(d)};
}

// Counts the start but not the end: 15 January to 10 March of one year is 60 - 5 = 55. Callers add
// 1 to count both ends. The result is negative when b comes before a.
std::int64_t cuenta360(const Partes& a, const Partes& b)
{
    return 360 * (std::int64_t{b.y} - a.y) + 30 * (std::int64_t{b.m} - a.m) +
           (std::int64_t{b.d} - a.d);
}

// One set for the whole process, shared by all instances of the data module.
TDateTime cronometros[5] = {};

} // namespace

bool TDtmGnLibre::EsBisiesto(std::uint16_t Year) const
{
    return esBisiesto(Year);
}

// Limit for a start date: the 31st becomes the 30th, and the last day of February is left alone,
// unlike in ValidarLimFecCalCom.
void TDtmGnLibre::ValidarLimFecCalComInic(std::uint16_t&, std::uint16_t&,
                                          std::uint16_t& pWoDay) const
{
    if (pWoDay == 31)
        pWoDay = 30;
}

// Makes the last day of a month the 30th: 28 February becomes 30 in 2023 but stays 28 in 2024,
// where the 29th is the last day.
void TDtmGnLibre::ValidarLimFecCalCom(std::uint16_t& pWoYear, std::uint16_t& pWoMonth,
                                      std::uint16_t& pWoDay) const
{
    if (pWoMonth == 2) {
        if (pWoDay == (EsBisiesto(pWoYear) ? 29 : 28))
            pWoDay = 30;
    } else if (pWoDay == 31) {
        pWoDay = 30;
    }
}

// The first letter of the calendar type decides, capitals only: 'A' counts calendar days, 'C'
// commercial ones, and anything else or an empty text gives 0. Both ends count: 1 to 31 January is
// 31 days under 'A' and 30 under 'C'.
std::int16_t TDtmGnLibre::DiasEntre(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                                    const QString& pStTipoDeCalentario) const
{
    const QChar tipo = pStTipoDeCalentario.isEmpty() ? QChar() : pStTipoDeCalentario.at(0);
    // The order of the dates does not matter here, and a part of a day is dropped before the 1 is
    // added: 36 hours give 2.
    if (tipo == QLatin1Char('A'))
        return checkedDays(std::llabs(spanMs(pDTFechaIni, pDTFechaFin)) / MsPerDay + 1);
    if (tipo != QLatin1Char('C'))
        return 0;

    Partes ini = partes(pDTFechaIni);
    Partes fin = partes(pDTFechaFin);
    // From 28 February 2023 to 28 February 2024 both days become 30 and the count is 360; the
    // general path below would give 361.
    if (ini.m == 2 && fin.m == 2 && pDTFechaIni == UltimoDiaDelMes(pDTFechaIni) &&
        pDTFechaFin + 1 == UltimoDiaDelMes(pDTFechaFin)) {
        // From the end of one February to the day before the end of another: whole
        // commercial years.
        ++fin.d;
        ValidarLimFecCalCom(ini.y, ini.m, ini.d);
        ValidarLimFecCalCom(fin.y, fin.m, fin.d);
        return checkedDays(cuenta360(ini, fin));
    }
    // A start in February keeps its calendar day, so a start on the 28th counts the 28th, 29th
    // and 30th of the commercial February.
    if (ini.m != 2)
        ValidarLimFecCalCom(ini.y, ini.m, ini.d);
    // The end is adjusted in February too, so 1 to 28 February 2023 counts 30 days.
    ValidarLimFecCalCom(fin.y, fin.m, fin.d);
    return checkedDays(cuenta360(ini, fin) + 1);
}

// Differs from DiasEntre in two places: calendar counts keep their sign, and in the
// end-of-February case the start day is not raised to 30.
std::int16_t TDtmGnLibre::DiasEntreConsol(TDateTime pDTFechaIni, TDateTime pDTFechaFin,
                                          const QString& pStTipoDeCalentario) const
{
    const QChar tipo = pStTipoDeCalentario.isEmpty() ? QChar() : pStTipoDeCalentario.at(0);
    // Without an absolute value, 3 January back to 1 January gives -2 + 1 = -1, where DiasEntre
    // gives 3.
    if (tipo == QLatin1Char('A'))
        return checkedDays((spanMs(pDTFechaIni, pDTFechaFin) + MsPerDay) / MsPerDay);
    if (tipo != QLatin1Char('C'))
        return 0;

    Partes ini = partes(pDTFechaIni);
    Partes fin = partes(pDTFechaFin);
    const bool finDeFebrero = ini.m == 2 && fin.m == 2 &&
                              pDTFechaIni == UltimoDiaDelMes(pDTFechaIni) &&
                              pDTFechaFin + 1 == UltimoDiaDelMes(pDTFechaFin);
    if (finDeFebrero)
        ++fin.d;
    ValidarLimFecCalComInic(ini.y, ini.m, ini.d);
    ValidarLimFecCalCom(fin.y, fin.m, fin.d);
    return checkedDays(cuenta360(ini, fin) + (finDeFebrero ? 0 : 1));
}

TDateTime TDtmGnLibre::EncodeDateC(std::int16_t pSmAno, std::int16_t pSmMes,
                                   std::int16_t pSmDia) const
{
    return encodeDateC(pSmAno, pSmMes, pSmDia);
}

// Units are 'A' or 'Y' for years, 'M' months, 'D' days and 'S' weeks, in either case. Years and
// months rebuild the date from its parts, which drops the time of day; days and weeks keep it. 31
// January 2023 plus one month is 28 February.
TDateTime TDtmGnLibre::SumaAFecha(std::int16_t pSmCantidad, QChar pChUnidad, TDateTime pTDFecha,
                                  bool pBoAjusteUnDia) const
{
    if (pBoAjusteUnDia)
        pTDFecha += 1;
    // Split after the one-day adjustment, so 31 January with the adjustment plus one month gives 1
    // March.
    const Partes p = partes(pTDFecha);
    switch (platform::UpCase(pChUnidad).unicode()) {
    case 'A':
    case 'Y':
        return encodeDateC(p.y + pSmCantidad, p.m, p.d);
    case 'M':
        return encodeDateC(p.y, p.m + pSmCantidad, p.d);
    case 'D':
        return pTDFecha + pSmCantidad;
    case 'S':
        return pTDFecha + 7.0 * pSmCantidad;
    default:
        throw Exception(msg::unidadInvalida());
    }
}

// Just days on the 'C' calendar get special treatment; other combinations go to SumaAFecha. 30
// January 2024 plus 2 days reaches 1 February, and the 31st passed on the way moves the result to
// 2 February.
TDateTime TDtmGnLibre::SumaAFechaComerc(std::int16_t pSmCantidad, QChar pChUnidad,
                                        TDateTime pTDFecha, bool pBoAjusteUnDia,
                                        QChar pChTipoCalen) const
{
    if (platform::UpCase(pChUnidad) != QLatin1Char('D') || pChTipoCalen != QLatin1Char('C'))
        return SumaAFecha(pSmCantidad, pChUnidad, pTDFecha, pBoAjusteUnDia);

    const TDateTime inicio = pBoAjusteUnDia ? pTDFecha + 1 : pTDFecha;
    const TDateTime fin = inicio + pSmCantidad;
    // The 31st days of the span are not days of the commercial calendar: step over them.
    int dias31 = 0;
    for (TDateTime d = inicio; d <= fin; d += 1)
        if (partes(d).d == 31)
            ++dias31;
    return fin + dias31;
}

std::uint16_t TDtmGnLibre::Year(TDateTime pTDFecha) const
{
    return partes(pTDFecha).y;
}

std::uint16_t TDtmGnLibre::Month(TDateTime pTDFecha) const
{
    return partes(pTDFecha).m;
}

std::uint16_t TDtmGnLibre::Day(TDateTime pTDFecha) const
{
    return partes(pTDFecha).d;
}

TDateTime TDtmGnLibre::EneroPrimero(TDateTime pDTFecha) const
{
    return TDateTime::encodeDate(Year(pDTFecha), 1, 1);
}

TDateTime TDtmGnLibre::DiciembreUltimo(TDateTime pDTFecha) const
{
    return TDateTime::encodeDate(Year(pDTFecha), 12, 31);
}

TDateTime TDtmGnLibre::PrimerDiaDelMes(TDateTime pDTFecha) const
{
    const Partes p = partes(pDTFecha);
    return TDateTime::encodeDate(p.y, p.m, 1);
}

// Relies on the short-month fallback of SumaAFecha: 31 January plus a month is the end of
// February, not a day in March, so the first of that month less one day is 31 January again. The
// result carries no time of day.
TDateTime TDtmGnLibre::UltimoDiaDelMes(TDateTime pDTFecha) const
{
    return PrimerDiaDelMes(SumaAFecha(1, QLatin1Char('m'), pDTFecha, false)) - 1;
}

// Units are 'H', 'M' for minutes, 'S' and 'L' for milliseconds. Another unit adds nothing and
// raises no error, unlike in SumaAFecha.
TDateTime TDtmGnLibre::SumaATiempo(std::int16_t pSmCantidad, QChar pChUnidad,
                                   TDateTime pTDTiempo) const
{
    int h = 0;
    int n = 0;
    int s = 0;
    int ms = 0;
    pTDTiempo.decodeTime(h, n, s, ms);
    int* parte = nullptr;
    switch (platform::UpCase(pChUnidad).unicode()) {
    case 'H':
        parte = &h;
        break;
    case 'M':
        parte = &n;
        break;
    case 'S':
        parte = &s;
        break;
    case 'L':
        parte = &ms;
        break;
    default:
        break;
    }
    if (parte) {
        *parte += pSmCantidad;
        // Nothing is borrowed from the larger part: 10:05 less 10 minutes makes the minutes -5 and
        // throws.
        if (*parte < 0)
            throw Exception(msg::tiempoNegativo());
    }
    // Carries run from the smallest part up, since each one feeds the next: 10:50 plus 75 minutes
    // has 125 minutes, giving 12:05. Hours have nowhere to carry, so 24 or more reach encodeTime.
    s += ms / 1000;
    ms %= 1000;
    n += s / 60;
    s %= 60;
    h += n / 60;
    n %= 60;
    return TDateTime::encodeTime(h, n, s, ms);
}

// A span of 90061500 ms gives "1D:1H:1M:1S.": no padding, and the milliseconds left over are
// dropped.
QString TDtmGnLibre::TimeEllapsed(TDateTime pDtHorInic, TDateTime pDtHorFina) const
{
    std::int64_t rest = spanMs(pDtHorInic, pDtHorFina);
    const std::int64_t days = rest / MsPerDay;
    rest -= days * MsPerDay;
    const std::int64_t hours = rest / 3600000;
    rest -= hours * 3600000;
    const std::int64_t minutes = rest / 60000;
    rest -= minutes * 60000;
    const std::int64_t seconds = rest / 1000;
    return QStringLiteral("%1D:%2H:%3M:%4S.").arg(days).arg(hours).arg(minutes).arg(seconds);
}

// Ends are inclusive: 1 to 5 and 5 to 9 meet in 5 to 5, while 1 to 4 and 5 to 9 give two nulls.
TArrayVar TDtmGnLibre::IntersecRangNum(const Variant& pVrRango1Izq, const Variant& pVrRango1Der,
                                       const Variant& pVrRango2Izq,
                                       const Variant& pVrRango2Der) const
{
    const TArrayVar vacio = {Variant::null(), Variant::null()};
    // A range with a missing end overlaps nothing.
    if (pVrRango1Izq.isNull() || pVrRango1Der.isNull() || pVrRango2Izq.isNull() ||
        pVrRango2Der.isNull())
        return vacio;
    const auto& fs = m_settings;
    const Variant& izq =
        platform::VarCompare(pVrRango1Izq, pVrRango2Izq, fs) > 0 ? pVrRango1Izq : pVrRango2Izq;
    const Variant& der =
        platform::VarCompare(pVrRango1Der, pVrRango2Der, fs) < 0 ? pVrRango1Der : pVrRango2Der;
    if (platform::VarCompare(izq, der, fs) <= 0)
        return {izq, der};
    return vacio;
}

// Action 'I' starts a stopwatch and returns the current time; 'R' returns the time since its start
// without stopping it, so it can be read repeatedly. The number is checked before it becomes an
// index.
TDateTime TDtmGnLibre::Cronometro(std::uint8_t pByCronometro, QChar pChAccion)
{
    if (pByCronometro < 1 || pByCronometro > 5)
        throw Exception(msg::cronometroInvalido(pByCronometro));
    TDateTime& inicio = cronometros[pByCronometro - 1];
    const TDateTime ahora = platform::Now();
    if (pChAccion == QLatin1Char('I')) {
        inicio = ahora;
        return ahora;
    }
    if (pChAccion == QLatin1Char('R'))
        return TDateTime(ahora - inicio);
    throw Exception(msg::accionInvalida());
}

void TDtmGnLibre::IniciarCronometro(std::uint8_t pByCronometro)
{
    Cronometro(pByCronometro, QLatin1Char('I'));
}

TDateTime TDtmGnLibre::GetTiempoCronometro(std::uint8_t pByCronometro)
{
    return Cronometro(pByCronometro, QLatin1Char('R'));
}

} // namespace general
