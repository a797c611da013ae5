#pragma once

#include <QString>

namespace platform::db {

struct ConnectionSettings
{
    enum class Engine
    {
        SQLite,
        PostgreSQL,
    };
    Engine engine = Engine::SQLite;
    QString file; // SQLite: the database file
    QString host; // PostgreSQL
    int port = 5432;
    QString database;
    QString user;
    QString password; // kept only as long as the connection opens; never logged
};

} // namespace platform::db
