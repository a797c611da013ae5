/*
 * Rebinds and reopens client datasets and works out the next integer key of a table. Both ways of
 * reopening run through AbrirConsultaParams, which throws on a null dataset.
 * ObtSiguienteConsecutivo instead logs a warning and returns 0, so its callers have to test the
 * result.
 */
#include "UGnDatasets.h"

#include "application.h"
#include "exceptions.h"
#include "logging.h"
#include "schemabuilder.h"
#include "sqlappserver.h"
#include "strutils.h"
#include "tabledef.h"

namespace general {

using platform::Variant;

namespace msg {
QString datasetInvalido()
{
    return QStringLiteral("Objeto SClientDataSet invalido.");
}
} // namespace msg

void AbrirConsultaParams(bool keepClosed, SClientDataSet* dataset, const QString& statement,
                         const QList<Variant>& values, bool assignValues)
{
    if (!dataset)
        throw platform::Exception(msg::datasetInvalido());
    // Read before close(), which ends the active state. With keepClosed true, an open dataset
    // gives false and stays closed, while one that was already closed gives true and is opened.
    const bool openAtEnd = !(keepClosed && dataset->active());
    dataset->close();
    if (!statement.isEmpty())
        dataset->setCommandText(statement);
    // Value i goes to parameter i, counted from 0; parameters beyond the last value are not
    // touched here.
    if (assignValues)
        for (qsizetype i = 0; i < values.size(); ++i)
            dataset->Params()[i].setValue(values.at(i));
    if (openAtEnd)
        dataset->open();
}

void ReabrirConsulta(SClientDataSet* dataset, const QString& statement,
                     const QList<Variant>& values)
{
    AbrirConsultaParams(false, dataset, statement, values, true);
}

std::int32_t ObtSiguienteConsecutivo(const QString& field, const QString& table,
                                     std::int16_t increment, SClientDataSet* dataset)
{
    // Both names go into the statement text, so only names of the schema are accepted.
    const platform::db::TableDef* def =
        platform::db::isPlainIdentifier(table) ? platform::db::findTable(table) : nullptr;
    // def is tested first because the column lookup goes through it.
    if (!def || !platform::db::isPlainIdentifier(field) || !def->column(field)) {
        qCWarning(lcGeneral).noquote()
            << QStringLiteral("ObtSiguienteConsecutivo: tabla o campo no válido (%1.%2)")
                   .arg(table, field);
        return 0;
    }
    try {
        platform::dataset::SDCOMConnection* remote = dataset && dataset->remoteServer()
                                                         ? dataset->remoteServer()
                                                         : SClientDataSet::defaultRemoteServer();
        if (!remote)
            throw platform::Exception(platform::dataset::msg::notConnected());
        auto& server = remote->AppServer();
        // The lock precedes the read, since a maximum read before waiting for the lock could be
        // outdated once it is granted. It is requested only inside a transaction, whose end
        // releases it.
        if (server.inTransaction())
            server.lockUntilTransactionEnds(def->name.toUpper());
        // One value read inside the caller's transaction, many times a run: straight from the
        // provider, without a dataset of its own.
        const platform::appserver::ProviderData max = server.providerOpen(
            QStringLiteral("DtsPTemporal"),
            QStringLiteral("select max(%1) from %2").arg(def->column(field)->name, def->name), {},
            true);
        // max() over an empty table yields one row holding null, so null and a missing row both
        // count as 0 below: a maximum of 41 with increment 1 gives 42, an empty table gives 1.
        const platform::Variant mayor = max.rows.isEmpty() || max.rows.first().isEmpty()
                                            ? platform::Variant::null()
                                            : max.rows.first().first();
        const std::int64_t next = (mayor.isNull() ? 0 : mayor.toInt64()) + increment;
        const auto result = static_cast<std::int32_t>(next);
        if (dataset && dataset->state() == SClientDataSet::State::Insert)
            dataset->fieldByName(field).setAsInteger(result);
        return result;
    } catch (const std::exception& e) {
        qCWarning(lcGeneral).noquote() << QStringLiteral("ObtSiguienteConsecutivo(%1.%2): %3")
                                              .arg(table, field, QString::fromUtf8(e.what()));
        return 0;
    }
}

void AsignarParamEmpresa(SClientDataSet& dataset)
{
    dataset.paramByName(QStringLiteral("cod_empr")).setAsInteger(platform::Application::tag());
}

// " s " matches "S", but "S I" does not match "SI", because inner blanks count. A blank text
// matches a blank yes-word.
bool EsValorSi(const QString& text, const QString& yesWord, const QString&)
{
    return platform::UpperCase(platform::Trim(text)) ==
           platform::UpperCase(platform::Trim(yesWord));
}

} // namespace general
