#pragma once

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

    static std::unique_ptr<Dialect> sqlite();
    static std::unique_ptr<Dialect> postgres();

protected:
    // Integers, floats, dates and bytes as the engine names them.
    virtual QString nativeType(const ColumnDef& column) const = 0;
    QStringList createTableStatements(const TableDef& table, bool identityNotNull) const;
};

} // namespace platform::db
