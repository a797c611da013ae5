#pragma once

#include "dberror.h"
#include "tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlDatabase;

namespace platform::db {

class Connection;
class NativeSession;

// The engines, and what a connection to each of them needs.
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

// What differs between the database engines: how a connection opens, column types, table
// creation, how values, transactions, locks and catalogue lookups are spelled, and what the
// engine can do. One small class per engine (dialect_<engine>.cpp); the code above asks it
// instead of asking which engine it is, so an engine more is a file more, its value in Engine
// and its line in forEngine and named.
class Dialect
{
public:
    virtual ~Dialect() = default;

    // The name the connection reports: "SQLITE" or "PG".
    virtual QString driverName() const = 0;
    virtual ConnectionSettings::Engine engine() const = 0;

    // --- Opening ---

    // The name of Qt's driver for the engine.
    virtual QString qtDriver() const = 0;
    // The session Qt's driver opened, worked through the engine's own client library (the
    // driver's handle()); null when the handle is not the engine's.
    virtual std::unique_ptr<NativeSession> nativeSession(const QVariant& handle) const = 0;
    // The database is a file of this machine (ConnectionSettings::file), not one on a server:
    // opening a file that is not there makes an empty one.
    virtual bool databaseIsFile() const = 0;
    // Gives the driver what it needs from the settings before it opens (the connection forgets
    // the password once open). Raises DbError when the database cannot be prepared.
    virtual void configure(QSqlDatabase& db, const ConnectionSettings& settings) const = 0;
    // Readies a session that has just opened (functions the suite's statements use, session
    // settings). Raises DbError with the reason when the database cannot be used.
    virtual void prepareSession(QSqlDatabase& db, Connection& connection,
                                const ConnectionSettings& settings) const
    {
        Q_UNUSED(db);
        Q_UNUSED(connection);
        Q_UNUSED(settings);
    }

    // --- What the engine can do ---

    // A statement that inserts a row reports the key the database gave it, without a clause
    // asking for it (returningClause is then empty).
    virtual bool reportsInsertedKey() const = 0;
    // The engine keeps rights per role: the suite's tables are granted to the roles that use
    // them, and a user who works with them does not change them (their owner upgrades them).
    virtual bool grantsRights() const = 0;
    // A column's type and a table's key change in place; otherwise the table is made again and
    // its rows copied over.
    virtual bool altersTablesInPlace() const = 0;

    // The engine reports the rows a statement affected only while the session asks for it
    // (the general library's log asks before it writes and stops asking after).
    virtual bool reportsRowCountsOnRequest() const { return false; }
    // Texts are joined with '+', a long text cast to the engine's long text type first, and a
    // character of a code is CHAR(n); otherwise '||' and CHR(n).
    virtual bool joinsTextsWithPlus() const { return false; }
    // A row number that the column's default would give is sent by the client instead (0).
    virtual bool sendsDefaultRowNumbers() const { return false; }

    // --- Statement forms ---

    // What an insert adds so that its result row gives the key column the database assigned;
    // empty where the insert reports the key itself.
    virtual QString returningClause(const QString& keyColumn) const
    {
        Q_UNUSED(keyColumn);
        return {};
    }
    // A count of the tables of the working schema whose name is the value given (in capitals).
    virtual QString tableExistsStatement() const = 0;
    // A count of the objects of the database (zero only for a database nothing was made in).
    virtual QString objectCountStatement() const = 0;
    // The names, as the catalogue spells them, of the working schema's tables whose name is
    // the value given, compared without case.
    virtual QString catalogTableStatement() const = 0;
    // The names, as the catalogue spells them, of the columns of a table (first value, spelt
    // as the catalogue spells it) whose name is the second value, compared without case.
    virtual QString catalogColumnStatement() const = 0;
    // The names of the primary key constraints of a table of the working schema (the value: its
    // name in capitals). Asked only where tables alter in place.
    virtual QString primaryKeyNamesStatement() const { return {}; }
    // Each right (grantee, privilege) on a table of the working schema, named as the catalogue
    // spells it (a name of the suite, never one from outside), that went to a role other than
    // the table's owner. Asked only where the engine grants rights per role.
    virtual QString grantsToOthersStatement(const QString& catalogTable) const
    {
        Q_UNUSED(catalogTable);
        return {};
    }
    // One row telling who and where the session is: the user the server authenticated, the
    // database's name and the server's address (NULL when the connection came through the
    // local socket). Empty for an engine that authenticates nobody.
    virtual QString sessionIdentityStatement() const { return {}; }
    // One row with the path of the database's main file; empty where the database is no file.
    virtual QString databaseFileStatement() const { return {}; }

    // --- Locks ---

    // The statement that keeps other sessions from writing a table until the transaction ends,
    // while they may still read it; empty where a writing transaction holds the whole
    // database's write lock from its start.
    virtual QString exclusiveTableLockStatement(const QString& table) const
    {
        Q_UNUSED(table);
        return {};
    }
    // The key of a lock held until the transaction ends: a name, or a number and a name.
    enum class LockKey
    {
        Name,
        NumberAndName,
    };
    // The statement that waits for and takes such a lock, with the key's values in that order.
    // Empty where a writing transaction holds the whole database's write lock from its start,
    // which keeps every other writer out already.
    virtual QString transactionLockStatement(LockKey key) const
    {
        Q_UNUSED(key);
        return {};
    }

    // --- Types, values, transactions, failures ---

    // The column's type in this engine: the texts and exact decimals are spelled alike
    // everywhere; the rest is the engine's own (nativeType).
    QString columnType(const ColumnDef& column) const;
    // CREATE TABLE and CREATE INDEX statements of one table.
    virtual QStringList createTable(const TableDef& table) const
    {
        return createTableStatements(table, true);
    }
    // Statements that create the engine's stand-ins for functions the suite's statements use.
    virtual QStringList createFunctions() const { return {}; }
    virtual QString beginTransaction() const { return QStringLiteral("BEGIN"); }
    // A date-time as the engine stores it when bound.
    virtual QVariant bindDateTime(double tdatetime) const = 0;

    // What a failure with the driver's native code means: the statement's own fault, or that
    // the database cannot be reached or written any more.
    virtual DbError::Kind classify(const QString& nativeCode) const = 0;

    // The statement that copies what is committed from the engine's write-ahead log into the
    // database's main file, so that file alone holds every committed row; empty for an engine
    // that keeps no such log beside its files. `closing`: the connection is about to close and
    // may wait for other sessions; otherwise it copies what it can without waiting.
    virtual QString checkpointStatement(bool closing) const
    {
        Q_UNUSED(closing);
        return {};
    }

    // The statement that takes (`take`) or releases a session lock on the server, with two
    // values: the resource's name and a number within it. Empty for an engine without a server:
    // the connection then locks a file beside the database file.
    virtual QString sessionLockStatement(bool take) const
    {
        Q_UNUSED(take);
        return {};
    }

    static std::unique_ptr<Dialect> sqlite();
    static std::unique_ptr<Dialect> postgres();
    static std::unique_ptr<Dialect> forEngine(ConnectionSettings::Engine engine);
    // The dialect whose driverName is `name` (in any case); null when no engine has that name.
    static std::unique_ptr<Dialect> named(const QString& name);

protected:
    // Integers, floats, dates and bytes as the engine names them.
    virtual QString nativeType(const ColumnDef& column) const = 0;
    QStringList createTableStatements(const TableDef& table, bool identityNotNull) const;
};

} // namespace platform::db
