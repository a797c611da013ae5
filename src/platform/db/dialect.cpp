/*
 * Builds the table-creation SQL that the engines share and picks the dialect for an engine value
 * or a driver name. Each column's type comes from columnType, which spells texts and decimals
 * itself and leaves the rest to the engine's nativeType.
 */
#include "dialect.h"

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
        // An identity column ignores its nullable flag; SQLite passes false because its type
        // already reads INTEGER PRIMARY KEY.
        if ((!c.nullable && !c.identity) || (c.identity && identityNotNull))
            line += QLatin1String(" NOT NULL");
        parts << line;
    }
    // Empty for a SQLite table with an identity column, where a second PRIMARY KEY would be
    // refused.
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QLatin1String(", ")));
    QStringList statements;
    // The table goes first because the index statements need it to exist.
    statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                      .arg(table.name, parts.join(QLatin1String(",\n  ")));
    for (const IndexDef& ix : table.indexes)
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), ix.name,
                               table.name, ix.columns.join(QLatin1String(", ")));
    return statements;
}

std::unique_ptr<Dialect> Dialect::forEngine(ConnectionSettings::Engine engine)
{
    switch (engine) {
    case ConnectionSettings::Engine::SQLite:
        return sqlite();
    case ConnectionSettings::Engine::PostgreSQL:
        return postgres();
    }
    // Reached only by a value outside the enum.
    return sqlite();
}

std::unique_ptr<Dialect> Dialect::named(const QString& name)
{
    // Builds each dialect in turn to ask its name, so "sqlite" finds "SQLITE".
    for (auto* make : {&Dialect::sqlite, &Dialect::postgres}) {
        std::unique_ptr<Dialect> d = make();
        if (d->driverName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    }
    return nullptr;
}

} // namespace platform::db
