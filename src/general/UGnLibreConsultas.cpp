// Reopening queries with new parameter values, and the SQL text helpers of the general data
// module.
#include "UGnLibre.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "schemabuilder.h"
#include "sqlquery.h"
#include "strutils.h"
#include "tabledef.h"

#include <algorithm>

namespace general {

using platform::dataset::SClientDataSet;
using platform::dataset::TParam;

namespace {

bool isMissing(const Variant& v)
{
    return v.isEmpty() || v.isNull();
}

bool sameValue(const Variant& a, const Variant& b)
{
    try {
        return platform::VarCompare(a, b) == 0;
    } catch (const platform::Exception&) {
        return false; // values that cannot be compared are not the same
    }
}

} // namespace

void TDtmGnLibre::ReConsultar(SClientDataSet& pQry, const QList<Variant>& values) const
{
    ReConsultar(pQry, values, false);
}

void TDtmGnLibre::ReConsultar(SClientDataSet& pQry, const QList<Variant>& values, bool force) const
{
    bool reopen = force || !pQry.active();
    if (!reopen) {
        // The values match only when there is at least one and each is set and equal to its
        // parameter's current value.
        bool match = !values.isEmpty();
        for (qsizetype i = 0; match && i < values.size(); ++i)
            match = !isMissing(values.at(i)) && i < pQry.Params().count() &&
                    sameValue(values.at(i), pQry.Params()[i].value());
        reopen = !match;
    }
    if (reopen) {
        pQry.close();
        for (qsizetype i = 0; i < values.size(); ++i)
            if (!isMissing(values.at(i)))
                pQry.Params()[i].setValue(values.at(i));
        for (qsizetype i = 0; i < pQry.Params().count(); ++i) {
            const TParam& p = pQry.Params()[i];
            if (p.paramType() == TParam::ParamType::Input && p.isNull())
                throw platform::Exception(
                    msg::parametroNoAsignado(static_cast<int>(i + 1), pQry.objectName()));
        }
        pQry.open();
    }
    if (pQry.active() && !pQry.isEmpty())
        pQry.first();
}

QString TDtmGnLibre::SentenciaWhere(const SClientDataSet& pQry) const
{
    const QString text = pQry.commandText();
    const QString upper = platform::UpperCase(text);
    const qsizetype where = upper.indexOf(QLatin1String("WHERE"));
    if (where < 0)
        return {};
    qsizetype end = text.size();
    bool atKeyword = false;
    const qsizetype orderBy = upper.indexOf(QLatin1String("ORDER BY"));
    const qsizetype groupBy = upper.indexOf(QLatin1String("GROUP BY"));
    // ORDER BY is looked at last and wins: a text with both keeps its GROUP BY in the result.
    if (orderBy >= 0) {
        end = orderBy;
        atKeyword = true;
    } else if (groupBy >= 0) {
        end = groupBy;
        atKeyword = true;
    }
    // The character just before the keyword (its separating blank) is not part of the result.
    const qsizetype length = end - where - (atKeyword ? 1 : 0);
    return length > 0 ? text.mid(where, length) : QString();
}

namespace {

// An order item names a column: a field of the query, or a column of the suite's tables,
// optionally qualified by a table or an alias, followed by ASC or DESC at most. A qualifier that
// is a table of the schema must hold the column; any other qualifier is taken as an alias.
bool esOrdenConocido(const QString& item, const QStringList& campos)
{
    const QStringList words = platform::Trim(item).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 2)
        return false;
    if (words.size() == 2 && words.at(1).compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0 &&
        words.at(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0)
        return false;
    const QStringList parts = words.first().split(QLatin1Char('.'));
    if (parts.size() > 2)
        return false;
    for (const QString& part : parts)
        if (!platform::db::isPlainIdentifier(part))
            return false;
    const QString& columna = parts.last();
    if (parts.size() == 2)
        if (const platform::db::TableDef* tabla = platform::db::findTable(parts.first()))
            return tabla->column(columna) != nullptr;
    if (campos.contains(columna, Qt::CaseInsensitive))
        return true;
    const QList<platform::db::TableDef>& tablas = platform::db::schemaTables();
    return std::any_of(tablas.begin(), tablas.end(),
                       [&columna](const auto& tabla) { return tabla.column(columna) != nullptr; });
}

} // namespace

void TDtmGnLibre::VerOrden(platform::dataset::SQuery& pQuery, const QString& pStFiltro) const
{
    // The order reaches the statement text, so every item must be a known column name.
    if (!platform::Trim(pStFiltro).isEmpty()) {
        const QStringList campos = pQuery.fieldNames();
        for (const QString& item : pStFiltro.split(QLatin1Char(',')))
            if (!esOrdenConocido(item, campos))
                throw platform::Exception(msg::ordenInvalido(platform::Trim(item)));
    }
    pQuery.close();
    QStringList sql = pQuery.SQL();
    const QString text = sql.join(QLatin1Char('\n'));
    const qsizetype orderBy = platform::UpperCase(text).indexOf(QLatin1String("ORDER BY"));
    if (orderBy >= 0)
        sql = QStringList{text.left(orderBy)};
    if (!platform::Trim(pStFiltro).isEmpty())
        sql << QStringLiteral(" ORDER BY ") + pStFiltro;
    pQuery.setSQL(sql);
    pQuery.open();
}

} // namespace general
