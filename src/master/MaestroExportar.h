#pragma once

#include "clientdataset.h"
#include "formatsettings.h"
#include "variant.h"

#include <QString>

#include <optional>

// The statements and texts behind the master form's exports and column sum. Keywords are looked
// for in an upper-cased copy of a statement; pieces are taken from the original, so literals
// keep their case.
namespace master {

// Whether the text export writes the field: never a calculated or lookup one; for users other
// than auditors none of the audit columns (act_usua, act_hora, act_esta, in any case).
bool CampoTextoExportable(const platform::dataset::TField& campo, bool auditor);

// The condition of a statement, from WHERE up to ORDER BY, and its order, from ORDER BY to the
// end; either "" when the statement has none.
struct PartesCondicion
{
    QString donde;
    QString orden;
};
PartesCondicion cortarCondicion(const QString& sql);

// The detail's statement with the master's condition and order added as two more lines. When
// the detail has a WHERE of its own (in any case) the master's WHERE becomes AND.
QString sqlDetalleExportar(const QString& sqlDetalle, const QString& sqlMaestro);

// The column sum: its field must be of one of these types.
bool tipoSumable(platform::dataset::FieldType tipo);
// " SELECT SUM(<ALIAS.>FIELD)" with the master's FROM part (up to ORDER BY) on a second line.
// An alias without a "." is taken in capitals and followed by one.
QString sqlSumatoria(const QString& sqlMaestro, const QString& alias, const QString& campo);
// "<label> : <sum as #,###.##>"; none when the sum is null (no value to add).
std::optional<QString> mensajeSumatoria(const QString& etiqueta, const platform::Variant& suma,
                                        const platform::FormatSettings& fs);

} // namespace master
