#include "dialect.h"

#include "tdatetime.h"

#include <algorithm>

namespace platform::db {

QString Dialect::columnType(const ColumnDef& c) const
{
    switch (c.type) {
    case ColumnType::Numeric:
        return QStringLiteral("NUMERIC(%1,%2)").arg(c.size).arg(c.scale);
    case ColumnType::String:
        return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case ColumnType::Memo:
        return QStringLiteral("TEXT");
    default:
        return nativeType(c);
    }
}

QStringList Dialect::createTableStatements(const TableDef& table, bool identityNotNull) const
{
    QStringList parts;
    for (const ColumnDef& c : table.columns) {
        QString line = c.name + QLatin1Char(' ') + columnType(c);
        if ((!c.nullable && !c.identity) || (c.identity && identityNotNull))
            line += QLatin1String(" NOT NULL");
        parts << line;
    }
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QLatin1String(", ")));
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                      .arg(table.name, parts.join(QLatin1String(",\n  ")));
    for (const IndexDef& ix : table.indexes)
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name,
                               table.name, ix.columns.join(QLatin1String(", ")));
    return statements;
}

namespace {

class SqliteDialect : public Dialect
{
public:
    QString driverName() const override { return QStringLiteral("SQLITE"); }

    QString nativeType(const ColumnDef& c) const override
    {
        switch (c.type) {
        case ColumnType::SmallInt:
        case ColumnType::Integer:
        case ColumnType::BigInt:
            return c.identity ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
        case ColumnType::Float:
            return QStringLiteral("REAL");
        case ColumnType::Numeric:
        case ColumnType::String:
        case ColumnType::Memo:
            break; // spelled alike everywhere: Dialect::columnType
        case ColumnType::DateTime:
            return QStringLiteral("TIMESTAMP");
        case ColumnType::Blob:
            return QStringLiteral("BLOB");
        }
        return {};
    }

    // A key the database assigns is the row id itself (INTEGER PRIMARY KEY): the insert that omits
    // it gets the next one, a chosen one is kept, and the two can never collide. The key is unique
    // on its own, so a composite primary key or a unique index on it alone would only be one more
    // tree to write with every row.
    QStringList createTable(const TableDef& table) const override
    {
        const auto identity = std::find_if(table.columns.begin(), table.columns.end(),
                                           [](const ColumnDef& c) { return c.identity; });
        if (identity == table.columns.end())
            return createTableStatements(table, false);
        TableDef t = table;
        // The other columns of the key still lead the searches of the table (the log's rows of a
        // session): they keep an index unless one already starts with them.
        QStringList rest;
        for (const QString& k : table.primaryKey)
            if (k.compare(identity->name, Qt::CaseInsensitive) != 0)
                rest << k;
        const bool led = std::any_of(t.indexes.begin(), t.indexes.end(), [&](const IndexDef& ix) {
            return ix.columns.mid(0, rest.size()) == rest;
        });
        if (!rest.isEmpty() && !led)
            t.indexes.push_back(IndexDef{QStringLiteral("IX_%1_PK").arg(table.name), rest, false});
        t.primaryKey.clear();
        t.indexes.erase(std::remove_if(t.indexes.begin(), t.indexes.end(),
                                       [&](const IndexDef& ix) {
                                           return ix.unique && ix.columns.size() == 1 &&
                                                  ix.columns.first().compare(
                                                      identity->name, Qt::CaseInsensitive) == 0;
                                       }),
                        t.indexes.end());
        return createTableStatements(t, false);
    }

    // A writing transaction takes the write lock at once, so two writers queue on the busy
    // timeout instead of failing when the second tries to write.
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }

    // Dates are ISO texts that sort and compare as the dates they stand for.
    QVariant bindDateTime(double t) const override { return TDateTime(t).toIsoText(); }

    // The primary result codes (an extended code keeps its primary one in the low byte) of a
    // file that cannot be written or read as a database any more.
    DbError::Kind classify(const QString& nativeCode) const override
    {
        bool ok = false;
        const int code = nativeCode.toInt(&ok) & 0xff;
        if (!ok)
            return DbError::Kind::Statement;
        switch (code) {
        case 8:  // SQLITE_READONLY: also a file moved or removed while open
        case 10: // SQLITE_IOERR
        case 11: // SQLITE_CORRUPT
        case 13: // SQLITE_FULL
        case 14: // SQLITE_CANTOPEN
        case 26: // SQLITE_NOTADB
            return DbError::Kind::LostAccess;
        default:
            return DbError::Kind::Statement;
        }
    }

    // At the end of a run another user's run may be reading: copy what can be copied now. At
    // close, wait for it and leave the log empty.
    QString checkpointStatement(bool closing) const override
    {
        return closing ? QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")
                       : QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)");
    }
};

class PostgresDialect : public Dialect
{
public:
    QString driverName() const override { return QStringLiteral("PG"); }

    QString nativeType(const ColumnDef& c) const override
    {
        switch (c.type) {
        case ColumnType::SmallInt:
            return c.identity ? QStringLiteral("SMALLINT GENERATED BY DEFAULT AS IDENTITY")
                              : QStringLiteral("SMALLINT");
        case ColumnType::Integer:
            return c.identity ? QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY")
                              : QStringLiteral("INTEGER");
        case ColumnType::BigInt:
            return c.identity ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY")
                              : QStringLiteral("BIGINT");
        case ColumnType::Float:
            return QStringLiteral("DOUBLE PRECISION");
        case ColumnType::Numeric:
        case ColumnType::String:
        case ColumnType::Memo:
            break; // spelled alike everywhere: Dialect::columnType
        case ColumnType::DateTime:
            return QStringLiteral("TIMESTAMP(3)");
        case ColumnType::Blob:
            return QStringLiteral("BYTEA");
        }
        return {};
    }

    QStringList createFunctions() const override
    {
        return {
            QStringLiteral("CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp(3) "
                           "LANGUAGE sql STABLE AS $$ SELECT localtimestamp(3) $$"),
        };
    }

    QVariant bindDateTime(double t) const override { return TDateTime(t).toQDateTime(); }

    // SQLSTATE classes of a lost connection (08), of a server shutting down (57P01 to 57P03)
    // and of insufficient resources (53: disk full, out of memory, too many connections). A
    // failure without SQLSTATE was raised by the client library itself: the connection is gone.
    DbError::Kind classify(const QString& sqlState) const override
    {
        const QString s = sqlState.trimmed();
        if (s.isEmpty() || s.startsWith(QLatin1String("08")) || s.startsWith(QLatin1String("53")) ||
            s == QLatin1String("57P01") || s == QLatin1String("57P02") ||
            s == QLatin1String("57P03"))
            return DbError::Kind::LostAccess;
        return DbError::Kind::Statement;
    }

    // A session advisory lock on a key of two integers: the resource's name hashed by the
    // server and the number. The server releases it when the session ends, however it ends.
    QString sessionLockStatement(bool take) const override
    {
        return take ? QStringLiteral("SELECT pg_try_advisory_lock(hashtext(CAST(? AS text)), "
                                     "CAST(? AS integer))")
                    : QStringLiteral("SELECT pg_advisory_unlock(hashtext(CAST(? AS text)), "
                                     "CAST(? AS integer))");
    }
};

} // namespace

std::unique_ptr<Dialect> Dialect::sqlite()
{
    return std::make_unique<SqliteDialect>();
}

std::unique_ptr<Dialect> Dialect::postgres()
{
    return std::make_unique<PostgresDialect>();
}

} // namespace platform::db
