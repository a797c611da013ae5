#pragma once

#include "dberror.h"
#include "tabledef.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace platform::db {

// What differs between the database engines: column types, table creation, how values and
// transactions are spelled. One small class per engine; everything else is shared.
class Dialect
{
public:
    virtual ~Dialect() = default;

    // The name the connection reports: "SQLITE" or "PG".
    virtual QString driverName() const = 0;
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

protected:
    // Integers, floats, dates and bytes as the engine names them.
    virtual QString nativeType(const ColumnDef& column) const = 0;
    QStringList createTableStatements(const TableDef& table, bool identityNotNull) const;
};

} // namespace platform::db
