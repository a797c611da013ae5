#pragma once

#include "fieldtype.h"
#include "formatsettings.h"
#include "params.h"
#include "tdatetime.h"
#include "variant.h"

#include <QChar>
#include <QMap>
#include <QString>

#include <optional>

// The audit-date filter of the master form without its widgets: the dates it reads, the
// statement it builds and the parameters it keeps across the change of statement.
namespace master {

// The form's short date: the suite's settings with the server's date pattern. A pattern written
// with a separator other than "/" reads and writes that separator; an empty one keeps the
// suite's own.
platform::FormatSettings FormatoFechaCorta(const QString& patron);

// The date a box holds, read with the form's short date; nullopt when it is none.
std::optional<platform::TDateTime> LeerFechaCorta(const QString& texto,
                                                  const platform::FormatSettings& fs);

// Whether a character typed into a date box is kept: digits, the date separator, backspace,
// tab, carriage return and the character 7.
bool CaracterFechaAdmitido(QChar c, QChar separador);

// The filter's condition and order, on the master alias when there is one.
struct CondicionFiltroFecha
{
    QString condicion; // begins with "WHERE "
    QString orden;
};
CondicionFiltroFecha ConstruirCondicionFiltroFecha(const QString& alias);

// The filter's statement on the saved master statement: what the filter keeps of it (see
// ConstruirCabezaConsulta, which raises when the company condition cannot be found), the
// condition, without its WHERE when the kept part ends inside the base's condition, and the
// order.
QString ConstruirSentenciaFiltroFecha(const QString& base, const QString& alias, int empresa);

// The half-open range of audit times the filter selects: from the start day's midnight to the
// midnight after the end day. Raises the filter's message when start is later than end.
struct RangoFechas
{
    platform::TDateTime inicio;
    platform::TDateTime fin;
};
RangoFechas RangoFiltroFecha(platform::TDateTime inicio, platform::TDateTime fin);

// The variant types a kept parameter value is restored in.
inline constexpr short varSmallint = 2;
inline constexpr short varInteger = 3;
inline constexpr short varDouble = 5;
inline constexpr short varDate = 7;
inline constexpr short varBoolean = 11;
inline constexpr short varVariant = 12;
inline constexpr short varString = 256;

// One master parameter's value kept while the filter changes the statement, and the type it is
// restored in.
class TParams
{
public:
    platform::Variant VAL_PARA;
    short TIP_DATO = varVariant;
};

// The restore type of a parameter's declared type. Date-times come back as date-times, so a
// kept date is bound as a date again and not as its day number.
short TipoDatoParametro(platform::dataset::FieldType tipo);

// The kept value in its restore type; Null and Empty stay as they are. Raises the platform's
// conversion error when the value does not convert.
platform::Variant ValorRestaurado(const TParams& guardado);

// The parameters kept by name (upper case: parameter names match in any letter case).
using ParametrosGuardados = QMap<QString, TParams>;
ParametrosGuardados GuardarParametros(const platform::dataset::TParams& parametros);
// Every parameter of `destino` named in `guardados` gets its kept value back.
void RestaurarParametros(platform::dataset::TParams& destino, const ParametrosGuardados& guardados);

} // namespace master
