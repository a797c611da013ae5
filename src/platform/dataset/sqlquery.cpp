/*
 * Runs statements with named parameters over a connection that SDatabase owns and SQuery borrows.
 * SQuery gathers its parameters as name, type and value; fetch hands them to runQuery for rows,
 * while its execSQL goes through SDatabase::execSQL. Using either before a database is set and
 * opened raises notConnected.
 */
#include "sqlquery.h"

#include "exceptions.h"
#include "paramscanner.h"
#include "sqlappserver.h"

namespace platform::dataset {

SDatabase::SDatabase(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

SDatabase::~SDatabase() = default;

void SDatabase::open()
{
    if (m_connection)
        return;
    m_connection = db::Connection::open(m_settings);
    // Cleared only after a successful open, so a failed attempt can be repeated with the same
    // settings; after close, a password has to be set again.
    m_settings.password.clear();
    if (afterConnect)
        afterConnect(*this);
}

void SDatabase::close()
{
    m_connection.reset();
}

QString SDatabase::driverName() const
{
    return m_connection ? m_connection->driverName() : QString();
}

const db::Dialect* SDatabase::dialect() const
{
    return m_connection ? &m_connection->dialect() : nullptr;
}

db::Connection& SDatabase::connection()
{
    if (!m_connection)
        throw platform::Exception(msg::notConnected());
    return *m_connection;
}

qint64 SDatabase::execSQL(const QString& text, const QList<appserver::ParamValue>& params)
{
    // The text goes first, then one value per name in the order parseStatement lists them: names
    // b, a give text, b's value, a's value.
    QList<Variant> request{text};
    const db::ParsedStatement st = db::parseStatement(text);
    for (const QString& name : st.names) {
        const appserver::ParamValue* found = nullptr;
        // The search runs to the end, so the last of several entries with one name wins; entries
        // the statement does not name are ignored.
        for (const appserver::ParamValue& p : params)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                found = &p;
        if (!found)
            throw platform::Exception(appserver::msg::missingParameter(name));
        request << coerce(found->value, found->type);
    }
    return appserver::runCommand(connection(), request);
}

SQuery::SQuery(QObject* owner, const QString& name) : SClientDataSet(owner, name) {}

SDatabase& SQuery::db() const
{
    if (!m_database)
        throw platform::Exception(msg::notConnected());
    return *m_database;
}

appserver::ProviderData SQuery::fetch()
{
    QList<appserver::ParamValue> values;
    for (const TParam& p : Params().items())
        values.append({p.name(), p.dataType(), p.value()});
    return appserver::runQuery(db().connection(), commandText(), values);
}

qint64 SQuery::execSQL()
{
    QList<appserver::ParamValue> values;
    for (const TParam& p : Params().items())
        values.append({p.name(), p.dataType(), p.value()});
    return db().execSQL(commandText(), values);
}

} // namespace platform::dataset
