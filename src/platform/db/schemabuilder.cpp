#include "schemabuilder.h"

#include "dberror.h"
#include "tabledef.h"

namespace platform::db {

namespace {

const QString VersionTable = QStringLiteral("ZN_SCHEMA");

} // namespace

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            c == QLatin1Char('_');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

void createSchema(Connection& connection)
{
    if (storedSchemaVersion(connection) != 0)
        throw DbError(QStringLiteral("La base de datos ya tiene las tablas del sistema"));
    connection.begin();
    try {
        for (const QString& f : connection.dialect().createFunctions())
            connection.exec(f);
        for (const TableDef& t : schemaTables())
            for (const QString& statement : connection.dialect().createTable(t))
                connection.exec(statement);
        connection.exec(
            QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL)").arg(VersionTable));
        connection.run(QStringLiteral("INSERT INTO %1 (VERSION) VALUES (?)").arg(VersionTable),
                       {schemaVersion()});
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

int storedSchemaVersion(Connection& connection)
{
    const bool lite = connection.driverName() == QLatin1String("SQLITE");
    const QString probe =
        lite ? QStringLiteral(
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND upper(name) = ?")
             : QStringLiteral(
                   "SELECT count(*) FROM information_schema.tables WHERE upper(table_name) = ? "
                   "AND table_schema = current_schema()");
    const QueryResult exists = connection.run(probe, {VersionTable});
    if (exists.rows.value(0).value(0).toInt() == 0)
        return 0;
    const QueryResult r =
        connection.run(QStringLiteral("SELECT max(VERSION) FROM %1").arg(VersionTable), {});
    return r.rows.value(0).value(0).toInt();
}

void grantModuleAccess(Connection& connection, const QString& role)
{
    if (connection.driverName() != QLatin1String("PG"))
        return;
    if (!isPlainIdentifier(role))
        throw DbError(QStringLiteral("Nombre de rol no válido: %1").arg(role));
    connection.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role));
    for (const TableDef& t : schemaTables())
        connection.exec(
            QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(t.name, role));
    connection.exec(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(VersionTable, role));
    connection.exec(
        QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role));
    connection.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION getdate() TO %1").arg(role));
}

} // namespace platform::db
