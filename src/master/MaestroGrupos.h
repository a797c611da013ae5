#pragma once

#include "MaestroActualizacion.h"
#include "params.h"
#include "tdatetime.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <utility>

// The values a group statement of the master form is sent with.
namespace master {

// A value a group statement may ask for, by its parameter name.
using ValorNombrado = std::pair<QString, platform::Variant>;

// One value per distinct parameter of `sentencia`, in the order the parameters first appear in
// it, as EjecutarSQL takes them after the statement; a parameter named twice takes one value.
// Each is the first of `valores` with that name, letter case ignored. Raises naming a parameter
// that no value is given for.
QList<platform::Variant> valoresEnOrden(const QString& sentencia,
                                        const QList<ValorNombrado>& valores);

// The request of EjecutarSQL: `sentencia` trimmed, then valoresEnOrden of it.
QList<platform::Variant> solicitudGrupo(const QString& sentencia,
                                        const QList<ValorNombrado>& valores);

// The master dataset's parameters with their current values, typed as the dataset holds them; a
// date-time parameter gives a date-time.
QList<ValorNombrado> parametrosMaestro(const platform::dataset::TParams& params);

// The values an update statement built by ConstruirUpdate names besides the master's: each
// PVA_ parameter with its typed value (the statement's PVA_ parameters are the values in grid
// order), the user for PST_COD_USUA, the server's date and time for PDT_ACT_HORA and "M" for
// PST_ACT_ESTA. Raises when the statement's PVA_ parameters and the values do not pair up.
QList<ValorNombrado> valoresActualizacion(const SentenciaGrupo& sentencia, const QString& usuario,
                                          platform::TDateTime hora);

// The message of a failed group update: the wrapper, a carriage return, the reason the server
// gave for refusing the statement (empty when the failure was another), a carriage return and
// the message of the failure.
QString mensajeActualizacionFallida(const QString& mensaje);

} // namespace master
