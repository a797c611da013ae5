/*
 * Opens a master dataset with its first query, and also reads a program's flag variables and
 * rewrites date texts. abrirConsultaInicial has sqlConsultaInicial add the company and filter
 * conditions to the dataset's own statement, binds the parameters and opens it; when no row comes
 * back it starts a new one filled from the filter. The extended statement stays in the dataset, so
 * the base statement must be set again before another call, or the conditions would be added
 * twice.
 */
#include "MaestroConsulta.h"

#include "MaestroEdicionTextos.h"
#include "MaestroTemporal.h"
#include "exceptions.h"
#include "format.h"
#include "sqltext.h"

#include <optional>

using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace master {

namespace {

// These types take the filter's text unchanged; a value for any other type is read as a number.
bool esTexto(FieldType tipo)
{
    return tipo == FieldType::String || tipo == FieldType::Memo;
}

} // namespace

QString sqlVariablesBandera()
{
    return QStringLiteral(" SELECT COD_VARI FROM GN_DBREV \r\n WHERE "
                          "UPPER(LTRIM(RTRIM(COD_PROG))) = :P_COD_PROG ");
}

QStringList leerVariablesBandera(SClientDataSet& cdsTemporal, const QString& programa)
{
    // The value is trimmed and capitalised to match what the statement does to COD_PROG.
    const ConsultaTemporal q(cdsTemporal, sqlVariablesBandera(),
                             {{QStringLiteral("P_COD_PROG"), programa.trimmed().toUpper()}});
    QStringList variables;
    // The statement has no ORDER BY, so the order is whatever the database gives, and repeated
    // names are kept.
    for (q->first(); !q->eof(); q->next())
        variables << q->fieldByName(QStringLiteral("COD_VARI")).asString().trimmed().toUpper();
    return variables;
}

QString sqlConsultaInicial(const QString& commandText, const QString& prefijo, int tagQbe,
                           const QString& condicion)
{
    // Both conditions go before the statement's ORDER BY, where they belong to its WHERE.
    const platform::MasterText texto(commandText);
    QString sql = texto.withoutOrder();
    // A tagQbe other than 0 means that the statement already has a WHERE. With 0 and the prefix
    // "T.", "SELECT * FROM T ORDER BY X" gets "WHERE T.COD_EMPR = :P_COD_EMPR" ahead of its ORDER
    // BY.
    sql += tagQbe != 0 ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    sql += prefijo + QStringLiteral("COD_EMPR = :P_COD_EMPR");
    // Appended as it stands, so a condition that is not empty must bring its own leading AND.
    sql += QLatin1Char(' ') + condicion;
    if (!texto.orderPart.isEmpty())
        sql += QLatin1Char(' ') + texto.orderPart;
    return sql;
}

bool abrirConsultaInicial(SClientDataSet& maestro, const QString& prefijo, const QString& empresa,
                          int tagQbe, const FiltroInicial& filtro)
{
    bool esNumero = false;
    // Converted before the dataset is touched, so a bad company code raises with the dataset still
    // as it was. Blanks around the number are accepted.
    const int codigoEmpresa = empresa.trimmed().toInt(&esNumero);
    if (!esNumero)
        throw platform::Exception(textos::empresaNoNumero(empresa));

    maestro.close();
    maestro.setCommandText(
        sqlConsultaInicial(maestro.commandText(), prefijo, tagQbe, filtro.condicion));
    // Parameters are bound only after the new statement is set, since their names come from it.
    maestro.paramByName(QStringLiteral("P_COD_EMPR")).setValue(Variant(codigoEmpresa));
    for (const auto& [nombre, valor] : filtro.parametros)
        maestro.paramByName(nombre).setValue(valor);
    maestro.open();
    // Rows were found, so nothing is prefilled; true is returned only when a new row was started.
    if (!maestro.isEmpty())
        return false;

    // Every value is converted first, so that a bad one leaves no half-filled row behind.
    QList<QPair<platform::dataset::TField*, Variant>> valores;
    for (const auto& [nombre, texto] : filtro.prellenado) {
        platform::dataset::TField& campo = maestro.fieldByName(nombre);
        if (esTexto(campo.dataType())) {
            valores.append({&campo, Variant(texto)});
            continue;
        }
        // The filter's numbers are written as in SQL, with a point.
        platform::Extended numero = 0;
        // "12.5" is twelve and a half whatever the user's regional settings are.
        if (!platform::TryStrToFloat(texto.trimmed(), numero,
                                     platform::FormatSettings::withPointDecimal()))
            throw platform::Exception(textos::valorFiltroNoNumerico(nombre, texto));
        valores.append({&campo, Variant(static_cast<double>(numero))});
    }
    // EAbort is a silent cancel and is reported as no new row; other exceptions go on to the
    // caller.
    try {
        maestro.append();
    } catch (const platform::EAbort&) {
        return false;
    }
    // Nothing here posts the row: it is left in insertion for the caller to complete or cancel.
    for (const auto& [campo, valor] : valores)
        campo->setValue(valor);
    return true;
}

QString reescribirFechaAcerca(const QString& texto, const platform::FormatSettings& actuales,
                              const QString& formatoCorto)
{
    platform::TDateTime valor;
    // Text that is not a date and time under the current settings, or that gives the zero value,
    // is returned unchanged.
    if (!platform::TryStrToDateTime(texto, valor, actuales) || valor == platform::TDateTime())
        return texto;
    // Works on a copy, so the caller's settings stay as they are and only the short date format
    // differs.
    platform::FormatSettings nuevos = actuales;
    nuevos.shortDateFormat = formatoCorto;
    return platform::DateTimeToStr(valor, nuevos);
}

} // namespace master
