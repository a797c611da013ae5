#pragma once

#include "MaestroFiltro.h"
#include "clientdataset.h"
#include "formatsettings.h"

#include <QString>
#include <QStringList>

// The statements the master form runs when it starts and when the company changes.
namespace master {

// The flag variables of a program from GN_DBREV, each trimmed and in upper case, read through the
// scratch dataset. Afterwards, also when the reading fails, the scratch dataset is closed and its
// filter text, filter and command text are empty.
QStringList leerVariablesBandera(platform::dataset::SClientDataSet& cdsTemporal,
                                 const QString& programa);
// The statement leerVariablesBandera runs.
QString sqlVariablesBandera();

// The first query of a master opened with an initial filter: the master statement restricted to
// the company (" AND " when the query-by-example button's tag says the statement has a condition,
// " WHERE " when its tag is 0) and to the filter's condition, both bound and put before the
// statement's ORDER BY; then opened. When no row matches, a row is appended and filled from the
// filter's "=" pieces (text fields with the text, the others with the number); a value that is no
// number for such a field raises a Spanish error naming the field before anything is appended. An
// append the insert guard refuses leaves the dataset open and empty. Returns whether a row was
// appended.
bool abrirConsultaInicial(platform::dataset::SClientDataSet& maestro, const QString& prefijo,
                          const QString& empresa, int tagQbe, const FiltroInicial& filtro);
// The statement abrirConsultaInicial opens, for a given master statement.
QString sqlConsultaInicial(const QString& commandText, const QString& prefijo, int tagQbe,
                           const QString& condicion);

// The about-box date text read with the current settings and written again, as date and time,
// with the same settings and the server's short date format. A text that does not read (or reads
// as day 0) is given back as it was.
QString reescribirFechaAcerca(const QString& texto, const platform::FormatSettings& actuales,
                              const QString& formatoCorto);

} // namespace master
