#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace platform {

// The regional settings that number and date texts are written and read with. One object is
// handed to every routine that formats or parses, so a value written with it reads back the same;
// nothing here consults the C locale or QLocale.
struct FormatSettings
{
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("a. m.");
    QString timePMString = QStringLiteral("p. m.");
    // January first; Sunday first.
    QStringList longMonthNames = {
        QStringLiteral("enero"),   QStringLiteral("febrero"),   QStringLiteral("marzo"),
        QStringLiteral("abril"),   QStringLiteral("mayo"),      QStringLiteral("junio"),
        QStringLiteral("julio"),   QStringLiteral("agosto"),    QStringLiteral("septiembre"),
        QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
    QStringList shortMonthNames = {
        QStringLiteral("ene"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("abr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("ago"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dic")};
    QStringList longDayNames = {QStringLiteral("domingo"), QStringLiteral("lunes"),
                                QStringLiteral("martes"),  QStringLiteral("miércoles"),
                                QStringLiteral("jueves"),  QStringLiteral("viernes"),
                                QStringLiteral("sábado")};
    QStringList shortDayNames = {
        QStringLiteral("dom"), QStringLiteral("lun"), QStringLiteral("mar"), QStringLiteral("mié"),
        QStringLiteral("jue"), QStringLiteral("vie"), QStringLiteral("sáb")};
    // Two-digit years within this many years before the current one stay in its century.
    int twoDigitYearCenturyWindow = 50;

    // The suite's settings: Spanish names, comma as decimal mark, day/month/four-digit year.
    static const FormatSettings& spanish();
    // The same with a point as decimal mark and a comma for thousands.
    static FormatSettings withPointDecimal();
};

} // namespace platform
