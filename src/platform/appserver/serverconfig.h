#pragma once

#include "connection.h"

#include <QString>

namespace platform::appserver {

// Where a login's database is. The host names a server and a connection alias; the suite's
// connection file ("Conexiones.ini" in the suite folder) may hold a section of that alias:
//
//   [NOMINA]
//   Motor=PG            ; PG or SQLITE
//   Servidor=db.local   ; PostgreSQL host (default: the host's server name)
//   Puerto=5432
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

db::ConnectionSettings resolveConnection(const ServerLogin& login);

// The embedded database of the suite folder.
QString embeddedDatabaseFile();

namespace msg {
QString unknownEngine(const QString& alias, const QString& engine);
} // namespace msg

} // namespace platform::appserver
