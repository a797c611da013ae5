/*
 * Creates a scratch database before each test, drops it afterwards, and for server tests puts an
 * in-process application server over it. Setting up fills the settings, opens the connection and
 * builds the schema; ServerTest then moves that connection into its server, so the inherited
 * pointer is null from there on. Tearing down goes in reverse, since every session should be gone
 * before its database is. The two schema functions step a fresh database back, version 1 by way of
 * version 2.
 */
#include "dbfixture.h"

#include "clientdataset.h"
#include "dialect.h"
#include "sqlappserver.h"

#include <QAtomicInt>
#include <QCoreApplication>

using platform::db::Connection;
using platform::db::ConnectionSettings;

namespace {

// Tells apart the databases of one process, while the process id tells apart processes running in
// parallel: process 4711 makes zn_t_4711_0, then zn_t_4711_1.
QAtomicInt counter;

// An empty name selects the cluster's own database, from which the scratch ones are created and
// dropped: PostgreSQL cannot drop the database a session is connected to.
ConnectionSettings clusterSettings(const QString& database)
{
    ConnectionSettings s;
    s.engine = ConnectionSettings::Engine::PostgreSQL;
    s.host = qEnvironmentVariable("ZN_TEST_PG_HOST");
    s.port = qEnvironmentVariableIntValue("ZN_TEST_PG_PORT");
    s.user = qEnvironmentVariable("ZN_TEST_PG_USER");
    s.password = qEnvironmentVariable("ZN_TEST_PG_PASSWORD");
    s.database = database.isEmpty() ? qEnvironmentVariable("ZN_TEST_PG_DATABASE") : database;
    return s;
}

} // namespace

void makeVersion2Schema(Connection& connection)
{
    connection.begin();
    for (const char* table : {"GN_UPERM", "GN_DBREV", "GN_LOGBO", "GN_REGLA", "GN_CWORD",
                              "GN_DREPO", "GN_DGRAF", "GN_ARBOL", "GN_NIVEL", "GN_ANIVE"})
        connection.exec(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
    connection.exec(QStringLiteral("UPDATE ZN_SCHEMA SET VERSION = 2"));
    connection.commit();
}

void makeVersion1Schema(Connection& connection)
{
    makeVersion2Schema(connection);
    using platform::db::ColumnType;
    using platform::db::TableDef;
    TableDef requests = *platform::db::findTable(QStringLiteral("NM_PRTSO"));
    // The column is replaced whole, so nothing but its name carries over from the current
    // definition.
    for (platform::db::ColumnDef& c : requests.columns)
        if (c.name == QLatin1String("COD_PROF"))
            c = platform::db::ColumnDef{c.name, ColumnType::Integer};
    TableDef rules = *platform::db::findTable(QStringLiteral("NM_PRTDP"));
    rules.columns.removeIf(
        [](const platform::db::ColumnDef& c) { return c.name == QLatin1String("RMT_PRDP"); });
    rules.primaryKey = {QStringLiteral("COD_EMPR"), QStringLiteral("COD_CARG"),
                        QStringLiteral("COD_MODI"), QStringLiteral("TIP_EDUC")};
    rules.indexes.clear();
    connection.begin();
    for (const TableDef& t : {requests, rules}) {
        connection.exec(QStringLiteral("DROP TABLE %1").arg(t.name));
        for (const QString& statement : connection.dialect().createTable(t))
            connection.exec(statement);
    }
    connection.exec(QStringLiteral("UPDATE ZN_SCHEMA SET VERSION = 1"));
    connection.commit();
}

std::string engineName(const ::testing::TestParamInfo<ConnectionSettings::Engine>& info)
{
    return info.param == ConnectionSettings::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void EngineTest::SetUp()
{
    if (!isPostgres()) {
        ASSERT_TRUE(m_dir.isValid());
        m_settings.engine = ConnectionSettings::Engine::SQLite;
        m_settings.file = m_dir.filePath(QStringLiteral("test.db"));
    } else {
        if (qEnvironmentVariable("ZN_TEST_PG_HOST").isEmpty()) {
            if (!qEnvironmentVariable("CI").isEmpty())
                FAIL() << "CI is set but no PostgreSQL test cluster was started (ZN_TEST_PG_HOST)";
            GTEST_SKIP() << "no PostgreSQL test cluster: run scripts/test to include these cases";
        }
        // Each test gets a database of its own, so tests can run in parallel.
        m_pgDatabase = QStringLiteral("zn_t_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(counter.fetchAndAddRelaxed(1));
        // This session stays outside a transaction, because PostgreSQL refuses CREATE DATABASE
        // inside one.
        auto admin = Connection::open(clusterSettings({}));
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        m_settings = clusterSettings(m_pgDatabase);
    }
    connection = Connection::open(m_settings);
    platform::db::createSchema(*connection);
}

void EngineTest::TearDown()
{
    // The fixture's own session closes first; FORCE below ends those a test left open.
    connection.reset();
    // Empty on SQLite and after a skip, as googletest calls TearDown even then.
    if (!m_pgDatabase.isEmpty()) {
        auto admin = Connection::open(clusterSettings({}));
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
    }
}

// Defined here, where both classes are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
ServerTest::ServerTest() = default;
ServerTest::~ServerTest() = default;

void ServerTest::SetUp()
{
    EngineTest::SetUp();
    // A skip or failure in the base only returns from the base, leaving no connection to move.
    if (IsSkipped() || HasFatalFailure())
        return;
    server = std::make_unique<platform::appserver::SqlAppServer>(std::move(connection));
    dcom = std::make_unique<platform::dataset::SDCOMConnection>();
    dcom->setAppServer(server.get());
    dcom->setConnected(true);
}

void ServerTest::TearDown()
{
    // The component goes before the server whose raw pointer it was given.
    dcom.reset();
    server.reset();
    EngineTest::TearDown();
}

void ServerTest::exec(const QList<platform::Variant>& request)
{
    platform::appserver::ejecutarSQL(*server, request);
}
