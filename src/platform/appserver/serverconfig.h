#pragma once

#include "connection.h"

#include <QString>

#include <memory>

namespace platform::appserver {

// Where a login's database is. The host names a server and a connection alias; the suite's
// connection file ("Conexiones.ini" in the suite folder) may hold a section of that alias:
//
//   [NOMINA]
//   Motor=PG            ; PG or SQLITE
//   Servidor=db.local   ; PostgreSQL host (default: the host's server name)
//   Puerto=5432         ; 1 to 65535; absent or empty: 5432
//   BaseDatos=talvex
//   Archivo=Datos/nomina.db  ; SQLite file, relative to the suite folder unless absolute
//
// Without a section for the alias the embedded SQLite database of the suite folder is used
// ("Datos/znmvamur.db"). On PostgreSQL the login's user and password are the database login.
struct ServerLogin
{
    QString server;
    QString alias;
    QString user;
    QString password;
};

// Creates nothing: a missing SQLite file is reported when it is opened (openSuiteDatabase). A port
// that is not a number from 1 to 65535 is refused.
db::ConnectionSettings resolveConnection(const ServerLogin& login);

// The embedded database of the suite folder.
QString embeddedDatabaseFile();

// Opens the database a login resolved to, as a module starts on it: a SQLite file must exist and
// hold the suite's tables (nothing is created), and one of an earlier schema version is upgraded
// in place; a PostgreSQL database must hold the tables of this schema version (its owner upgrades
// it with zn-dbtool).
std::unique_ptr<db::Connection> openSuiteDatabase(const db::ConnectionSettings& settings);

namespace msg {
QString unknownEngine(const QString& alias, const QString& engine);
QString invalidPort(const QString& value, const QString& alias, const QString& file);
QString databaseNotFound(const QString& file);
QString serverWithoutTables(const QString& database, const QString& host);
QString serverSchemaOutdated(const QString& database, int stored, int needed);
} // namespace msg

} // namespace platform::appserver
