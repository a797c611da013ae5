/*
 * Reads the dates of an audit-time filter, builds its statement and carries parameter values
 * across the change of statement. Typed text becomes a date through LeerFechaCorta, and
 * RangoFiltroFecha widens two dates to the half-open range that the condition's >= and < expect.
 * GuardarParametros has to run while the old parameters still hold their values, and
 * RestaurarParametros once the new ones exist.
 */
#include "MaestroFiltroFecha.h"

#include "MaestroConsultasGuardadas.h"
#include "MaestroFiltroFechaTextos.h"
#include "exceptions.h"
#include "format.h"

namespace master {

using platform::Variant;
using platform::dataset::FieldType;

platform::FormatSettings FormatoFechaCorta(const QString& patron)
{
    platform::FormatSettings fs = platform::FormatSettings::spanish();
    const QString p = patron.trimmed();
    if (p.isEmpty())
        return fs;
    // With yyyy-mm-dd the loop below makes "-" the separator; with dd/mm/yyyy the regional one
    // stays. Only the first mark that is no letter counts.
    fs.shortDateFormat = p;
    // "/" in a pattern stands for the regional separator; any other mark is written as it is,
    // so it is the one the dates are read with too.
    for (const QChar c : p) {
        if (!c.isLetter()) {
            if (c != QLatin1Char('/'))
                fs.dateSeparator = c;
            break;
        }
    }
    return fs;
}

std::optional<platform::TDateTime> LeerFechaCorta(const QString& texto,
                                                  const platform::FormatSettings& fs)
{
    platform::TDateTime valor;
    if (!platform::TryStrToDate(texto, valor, fs))
        return std::nullopt;
    return valor;
}

bool CaracterFechaAdmitido(QChar c, QChar separador)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || c == separador || u == 8 || u == 9 || u == 13 || u == 7;
}

// Alias "M" yields M.COD_EMPR and M.ACT_HORA; a blank alias yields bare column names with no stray
// point. One arg call fills every %1.
CondicionFiltroFecha ConstruirCondicionFiltroFecha(const QString& alias)
{
    const QString a = alias.trimmed();
    const QString p = a.isEmpty() ? QString() : a + QLatin1Char('.');
    return {QStringLiteral("WHERE %1COD_EMPR = :P_COD_EMPR AND %1ACT_HORA >= :PDT_ACT_HORA_INIC "
                           "AND %1ACT_HORA < :PDT_ACT_HORA_FINA")
                .arg(p),
            QStringLiteral("ORDER BY %1ACT_HORA").arg(p)};
}

// The company number goes only into building the head; the condition still names :P_COD_EMPR,
// which needs its own value.
QString ConstruirSentenciaFiltroFecha(const QString& base, const QString& alias, int empresa)
{
    const CondicionFiltroFecha filtro = ConstruirCondicionFiltroFecha(alias);
    return ConstruirSentenciaConsulta(ConstruirCabezaConsulta(base, alias, empresa),
                                      filtro.condicion, filtro.orden);
}

// Only the days are compared, so the same day at 15:00 and 09:00 is accepted. Days 10 to 10 give
// day 10 at 00:00 up to day 11 at 00:00, which takes in the whole last day.
RangoFechas RangoFiltroFecha(platform::TDateTime inicio, platform::TDateTime fin)
{
    const QDate dia = inicio.toQDate();
    const QDate ultimo = fin.toQDate();
    if (dia > ultimo)
        throw platform::Exception(textos::fechasAuditoriaInconsistentes());
    return {platform::TDateTime::fromQDate(dia), platform::TDateTime::fromQDate(ultimo.addDays(1))};
}

short TipoDatoParametro(FieldType tipo)
{
    switch (tipo) {
    case FieldType::String:
        return varString;
    case FieldType::SmallInt:
        return varSmallint;
    case FieldType::Integer:
        return varInteger;
    case FieldType::Boolean:
        return varBoolean;
    case FieldType::Float:
        return varDouble;
    case FieldType::DateTime:
        return varDate;
    default:
        // Types without a case here are kept as varVariant, which ValorRestaurado hands back
        // unconverted.
        return varVariant;
    }
}

Variant ValorRestaurado(const TParams& guardado)
{
    const Variant& v = guardado.VAL_PARA;
    // Tested before any conversion, so a missing value does not turn into 0, false or an empty
    // text.
    if (v.isNull() || v.isEmpty())
        return v;
    switch (guardado.TIP_DATO) {
    case varString:
        return Variant(v.toString());
    // Both integer sizes come back as a 64-bit integer; the smaller one is not range-checked here.
    case varSmallint:
    case varInteger:
        return Variant(v.toInt64());
    case varBoolean:
        return Variant(v.toBool());
    case varDouble:
        return Variant(v.toDouble());
    case varDate:
        return Variant(v.toDateTime());
    default:
        return v;
    }
}

// Names that differ only in letter case share one key, and the last one inserted wins.
ParametrosGuardados GuardarParametros(const platform::dataset::TParams& parametros)
{
    ParametrosGuardados guardados;
    for (const platform::dataset::TParam& p : parametros.items())
        guardados.insert(p.name().toUpper(), TParams{p.value(), TipoDatoParametro(p.dataType())});
    return guardados;
}

namespace {

// The declared type a restore type gives a parameter that has none yet.
FieldType TipoDeclarado(short tipoDato)
{
    switch (tipoDato) {
    case varString:
        return FieldType::String;
    case varSmallint:
        return FieldType::SmallInt;
    case varInteger:
        return FieldType::Integer;
    case varBoolean:
        return FieldType::Boolean;
    case varDouble:
        return FieldType::Float;
    case varDate:
        return FieldType::DateTime;
    default:
        return FieldType::Unknown;
    }
}

} // namespace

// Parameters of `destino` without a kept value are left untouched, and kept names that `destino`
// lacks are ignored.
void RestaurarParametros(platform::dataset::TParams& destino, const ParametrosGuardados& guardados)
{
    for (qsizetype i = 0; i < destino.count(); ++i) {
        platform::dataset::TParam& p = destino[i];
        const auto it = guardados.constFind(p.name().toUpper());
        if (it == guardados.constEnd())
            continue;
        // A type already declared is respected; only an Unknown one is filled in from the kept
        // type, such as varDate giving DateTime.
        if (p.dataType() == FieldType::Unknown)
            p.setDataType(TipoDeclarado(it->TIP_DATO));
        p.setValue(ValorRestaurado(*it));
    }
}

} // namespace master
