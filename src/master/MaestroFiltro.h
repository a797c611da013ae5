#pragma once

#include "variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace master {

// The initial filter the menu hands over, read as outside input: every value is bound.
struct FiltroInicial
{
    QString condicion;                                   // " AND <prefix>FIELD op :PFI_1 …"
    QList<QPair<QString, platform::Variant>> parametros; // PFI_n and their values, in order
    QList<QPair<QString, QString>> prellenado;           // "=" pieces: field, value in own case
};

// Whether the trimmed filter names a field of the master.
bool filtroInicialActivo(const QString& filtro, const QStringList& campos);
// Pieces `field op value` joined by AND (=, <>, <, >, <=, >=, LIKE; a master field, optionally
// in UPPER(…); a quoted text or a number). Throws "Filtro inicial no válido: <piece>".
FiltroInicial analizarFiltroInicial(const QString& filtro, const QStringList& campos,
                                    const QString& prefijo);

} // namespace master
