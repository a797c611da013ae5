#pragma once

#include "clientdataset.h"
#include "connection.h"

#include <QObject>

#include <memory>

namespace platform::dataset {

// A direct database connection (the general library's own, beside the application server).
class SDatabase : public QObject
{
    Q_OBJECT

public:
    explicit SDatabase(QObject* owner = nullptr, const QString& name = QString());
    ~SDatabase() override;

    void setSettings(const db::ConnectionSettings& settings) { m_settings = settings; }
    // Opens the connection and then runs afterConnect; raises the database's reason on failure.
    void open();
    void close();
    bool connected() const { return m_connection != nullptr; }
    // "SQLITE" or "PG"; empty while not connected.
    QString driverName() const;
    // The engine's dialect, to ask what the engine does; null while not connected.
    const db::Dialect* dialect() const;
    db::Connection& connection();
    // Runs one statement with named parameters; gives back the rows affected.
    qint64 execSQL(const QString& text, const QList<appserver::ParamValue>& params = {});

    std::function<void(SDatabase&)> afterConnect;

private:
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
};

// A query on a direct database connection: SQL lines, parameters by name, open, close, execute,
// fields by name. Rows posted on it stay in memory.
class SQuery : public SClientDataSet
{
    Q_OBJECT

public:
    explicit SQuery(QObject* owner = nullptr, const QString& name = QString());

    void setDatabase(SDatabase* database) { m_database = database; }
    SDatabase* database() const { return m_database; }
    // Runs the statement without reading rows; gives back the rows affected.
    qint64 execSQL();

private:
    appserver::ProviderData fetch() override;
    SDatabase& db() const;

    SDatabase* m_database = nullptr;
};

} // namespace platform::dataset
