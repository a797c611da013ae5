#pragma once

#include "connection.h"
#include "schemabuilder.h"
#include "variant.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A scratch database with the suite's schema, on SQLite or on the PostgreSQL test cluster that
// scripts/test starts (its address comes in the ZN_TEST_PG_* variables). Without the cluster the
// PostgreSQL cases skip, unless CI is set: then they fail.
class EngineTest : public ::testing::TestWithParam<platform::db::ConnectionSettings::Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings of the scratch database (the password included), for tests that open their own
    // second connection.
    platform::db::ConnectionSettings settings() const { return m_settings; }
    bool isPostgres() const
    {
        return GetParam() == platform::db::ConnectionSettings::Engine::PostgreSQL;
    }

    std::unique_ptr<platform::db::Connection> connection;

private:
    QTemporaryDir m_dir;
    platform::db::ConnectionSettings m_settings;
    QString m_pgDatabase;
};

// Turns a database of the current schema into one of schema version 2, as the statements of that
// version made it: without the tables of the master maintenance form.
void makeVersion2Schema(platform::db::Connection& connection);

// Turns a database of the current schema into one of schema version 1, as the statements of that
// version made it: version 2 less its changes, NM_PRTSO.COD_PROF an integer, and NM_PRTDP keyed by
// company, position, study mode and education type, without RMT_PRDP. The tables must hold no
// rows.
void makeVersion1Schema(platform::db::Connection& connection);

std::string
engineName(const ::testing::TestParamInfo<platform::db::ConnectionSettings::Engine>& info);

#define ZN_INSTANTIATE_ENGINES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Engines, Suite,                                                                            \
        ::testing::Values(platform::db::ConnectionSettings::Engine::SQLite,                        \
                          platform::db::ConnectionSettings::Engine::PostgreSQL),                   \
        engineName)

namespace platform::appserver {
class SqlAppServer;
}
namespace platform::dataset {
class SDCOMConnection;
}

// The application server in process over the scratch database, reached through a connection
// component as the modules reach it.
class ServerTest : public EngineTest
{
protected:
    ServerTest();
    ~ServerTest() override;
    void SetUp() override;
    void TearDown() override;

    // Runs one statement through the server's statement method, raising its reason on failure.
    void exec(const QList<platform::Variant>& request);

    std::unique_ptr<platform::appserver::SqlAppServer> server;
    std::unique_ptr<platform::dataset::SDCOMConnection> dcom;
};
