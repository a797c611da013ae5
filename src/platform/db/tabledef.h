#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {

// Column types as the suite's tables use them; each dialect maps them to its own.
enum class ColumnType
{
    SmallInt, // 16-bit integer: company codes, small counters
    Integer,  // 32-bit integer: record keys
    BigInt,
    Float,    // double precision
    Numeric,  // exact decimal with precision and scale: amounts
    String,   // varchar(size), no blank padding
    Memo,     // long text
    DateTime, // timestamp(3) / ISO text "YYYY-MM-DD HH:MM:SS.SSS"
    Blob,     // bytes: pictures, stored documents
};

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::String;
    int size = 0;  // characters of a String; precision of a Numeric
    int scale = 0; // decimals of a Numeric
    bool nullable = true;
    bool identity = false; // the database assigns the value (an identity column / the row id)
};

struct IndexDef
{
    QString name;
    QStringList columns;
    bool unique = false;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;
    // Upper-case column names to their place in `columns`; filled for the tables of
    // schemaTables() (stored rows look their columns up by name many times).
    QHash<QString, qsizetype> columnIndex = {};

    // The column of that name, matched without regard to letter case; nullptr when absent.
    const ColumnDef* column(const QString& columnName) const;
};

// The version of the schema that schemaTables() describes; a database records the version it was
// created with, so later versions can migrate it.
int schemaVersion();

// Every table of the suite that the modules read or write, declared once.
const QList<TableDef>& schemaTables();

// The table of that name, matched without regard to letter case; nullptr when absent.
const TableDef* findTable(const QString& tableName);

} // namespace platform::db
