#pragma once

#include <QString>
#include <QStringList>

// The texts the start entry takes apart: the launch parameter string and the client's version
// and date. Kept apart from the entries so they can be checked without a started module.
namespace bonus {

// The launch parameter string split into its items, with the condition item taken out.
struct TParametrosHpv
{
    QStringList lista; // becomes gSlParams
    QString condicion; // becomes gStParHpv: the front-most item beginning with "AND", or empty
};

// Splits a launch parameter string the way the suite's menu program writes it: items separated
// by blanks, an item in double quotes kept whole with its blanks. The string is not trimmed
// before its first item, so a leading blank gives an empty first item. Items whose upper-cased
// text begins with "AND" are taken out of the list; the front-most of them is the condition.
TParametrosHpv SepararParametrosHpv(QString S);

struct TVersionCliente
{
    QString version; // gStVersionCliente
    QString fecha;   // gStFechaCliente
};

// "version;date": the text before the first ";" and the text after it. Without ";" the whole
// text is the version and the date is empty.
TVersionCliente SepararVersionCliente(const QString& texto);

} // namespace bonus
