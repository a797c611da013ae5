/*
 * Builds SQL text by cutting statements at their keywords and joining the pieces again, and
 * decides which fields an export or a sum may use. cortarCondicion is the shared cutter:
 * sqlDetalleExportar uses it to carry the master's condition over to the detail. sqlSumatoria does
 * its own cut, since it needs the part from FROM on. Nothing here runs a statement or keeps state.
 */
#include "MaestroExportar.h"

#include "MaestroExportarTextos.h"
#include "format.h"
#include "strutils.h"

namespace master {

namespace tx = textos_exportar;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;

bool CampoTextoExportable(const platform::dataset::TField& campo, bool auditor)
{
    // Tested before the auditor shortcut, so it holds for auditors too.
    if (campo.kind() == FieldKind::Calculated || campo.kind() == FieldKind::Lookup)
        return false;
    if (auditor)
        return true;
    // Compared without regard to case, so the result does not hang on how the engine spells
    // column names.
    for (const QString& auditoria :
         {tx::auditoriaUsuario(), tx::auditoriaHora(), tx::auditoriaEstado()})
        if (campo.fieldName().compare(auditoria, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

PartesCondicion cortarCondicion(const QString& sql)
{
    // Positions found in the upper-cased copy are used to cut the original. "SELECT * FROM T WHERE
    // A='x' ORDER BY A" has WHERE at 16 and ORDER BY at 28, so donde is the 12 characters "WHERE
    // A='x' ", its last blank included.
    const QString mayus = platform::UpperCase(sql);
    const qsizetype orden = mayus.indexOf(QStringLiteral("ORDER BY"));
    const qsizetype donde = mayus.indexOf(QStringLiteral("WHERE"));
    PartesCondicion partes;
    if (orden >= 0)
        partes.orden = sql.mid(orden);
    // A WHERE found after ORDER BY is not taken as the condition.
    if (donde >= 0 && (orden < 0 || donde < orden))
        partes.donde = orden < 0 ? sql.mid(donde) : sql.mid(donde, orden - donde);
    return partes;
}

QString sqlDetalleExportar(const QString& sqlDetalle, const QString& sqlMaestro)
{
    PartesCondicion partes = cortarCondicion(sqlMaestro);
    if (sqlDetalle.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive)) {
        const qsizetype donde =
            partes.donde.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive);
        // 5 is the length of WHERE; "WHERE B=2" becomes "AND B=2" and continues the detail's own
        // condition.
        if (donde >= 0)
            partes.donde.replace(donde, 5, QStringLiteral("AND"));
    }
    return sqlDetalle + QLatin1Char('\n') + partes.donde + QLatin1Char('\n') + partes.orden;
}

bool tipoSumable(FieldType tipo)
{
    return tipo == FieldType::SmallInt || tipo == FieldType::Integer || tipo == FieldType::Float;
}

QString sqlSumatoria(const QString& sqlMaestro, const QString& alias, const QString& campo)
{
    // Alias "m" with field "total" gives "M.TOTAL"; an alias "m." is kept as typed, and an empty
    // one adds no prefix.
    QString prefijo = platform::Trim(alias);
    if (!prefijo.isEmpty() && !prefijo.contains(QLatin1Char('.')))
        prefijo = platform::UpperCase(prefijo) + QLatin1Char('.');

    QString texto = platform::Trim(sqlMaestro);
    const QString mayus = platform::UpperCase(texto);
    const qsizetype orden = mayus.indexOf(QStringLiteral("ORDER BY"));
    if (orden >= 0)
        texto.truncate(orden);
    // mayus was taken before the truncation, so it is shortened to the same length to keep the
    // search out of the removed ORDER BY part.
    const qsizetype desde = mayus.left(texto.size()).indexOf(QStringLiteral("FROM"));
    const QString parteFrom = desde >= 0 ? texto.mid(desde) : QString();

    return tx::inicioSumatoria() + prefijo + platform::UpperCase(campo) + QLatin1Char(')') +
           QStringLiteral("\r\n") + parteFrom;
}

std::optional<QString> mensajeSumatoria(const QString& etiqueta, const platform::Variant& suma,
                                        const platform::FormatSettings& fs)
{
    if (suma.isNull() || suma.isEmpty())
        return std::nullopt;
    // The same settings read the sum and format it.
    return etiqueta + tx::separadorSumatoria() +
           platform::FormatFloat(tx::formatoSumatoria(), suma.toDouble(fs), fs);
}

} // namespace master
