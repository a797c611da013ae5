// The SQLite engine: one file of this machine, written by one transaction at a time.
#include "clock.h"
#include "connection.h"
#include "dialect.h"
#include "exceptions.h"
#include "native.h"
#include "tdatetime.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace platform::db {

namespace {

// getdate(): the server's current date and time, as the engine stores dates.
void sqliteGetDate(sqlite3_context* context, int, sqlite3_value**)
{
    const QByteArray text =
        Now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// chr(n): the character of a code, as the other engines spell it.
void sqliteChr(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray text =
        QString(QChar(static_cast<char16_t>(sqlite3_value_int(argv[0])))).toUtf8();
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void registerSqliteFunctions(QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db.driver()->handle());
    if (!h)
        throw DbError(QStringLiteral("No se pudo obtener el manejador de la base de datos SQLite"));
    sqlite3_create_function(h, "getdate", 0, SQLITE_UTF8, nullptr, sqliteGetDate, nullptr, nullptr);
    sqlite3_create_function(h, "chr", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteChr,
                            nullptr, nullptr);
}

// The file is made before the driver opens it, so it never exists with wider permissions.
void createPrivateFile(const QString& file)
{
    if (QFile::exists(file))
        return;
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        throwIfOutOfFiles(errno, file);
        throw DbError(QStringLiteral("No se pudo crear la base de datos '%1'").arg(file));
    }
    ::close(fd);
}

class SqliteDialect : public Dialect
{
public:
    QString driverName() const override { return QStringLiteral("SQLITE"); }
    ConnectionSettings::Engine engine() const override
    {
        return ConnectionSettings::Engine::SQLite;
    }

    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    std::unique_ptr<NativeSession> nativeSession(const QVariant& handle) const override
    {
        return sqliteSession(handle);
    }
    bool databaseIsFile() const override { return true; }

    void configure(QSqlDatabase& db, const ConnectionSettings& s) const override
    {
        createPrivateFile(s.file);
        db.setDatabaseName(s.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }

    void prepareSession(QSqlDatabase& db, Connection& c, const ConnectionSettings& s) const override
    {
        // SQLite reads the file only at its first statement: a file that is no database fails
        // here, with the driver's English reason alone unless it is named.
        try {
            registerSqliteFunctions(db);
            // Every stored row is a transaction of its own, and each writes the pages it touched to
            // the log: smaller pages write less (a new file only; an existing one keeps its size).
            c.exec(QStringLiteral("PRAGMA page_size=2048"));
            c.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            c.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
            c.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
            // The log is copied into the file every 4,000 pages (8 MB) instead of 1,000: a page
            // that many small transactions rewrite is copied once per checkpoint, and there are a
            // quarter as many syncs.
            c.exec(QStringLiteral("PRAGMA wal_autocheckpoint=4000"));
        } catch (const DbError& e) {
            throw DbError(QStringLiteral("El archivo '%1' no es una base de datos SQLite que se "
                                         "pueda usar: %2")
                              .arg(s.file, e.message()),
                          e.kind());
        }
    }

    // The insert's row id is the key (INTEGER PRIMARY KEY), and the statement reports it.
    bool reportsInsertedKey() const override { return true; }
    bool grantsRights() const override { return false; }
    bool altersTablesInPlace() const override { return false; }

    QString tableExistsStatement() const override
    {
        return QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND upper(name) = ?");
    }
    QString objectCountStatement() const override
    {
        return QStringLiteral("SELECT count(*) FROM sqlite_master");
    }
    QString catalogTableStatement() const override
    {
        return QStringLiteral("SELECT name FROM sqlite_master "
                              "WHERE type = 'table' AND UPPER (name) = UPPER (?)");
    }
    QString catalogColumnStatement() const override
    {
        return QStringLiteral("SELECT name FROM pragma_table_info(?) "
                              "WHERE UPPER (name) = UPPER (?)");
    }
    QString databaseFileStatement() const override
    {
        return QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'");
    }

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

} // namespace

std::unique_ptr<Dialect> Dialect::sqlite()
{
    return std::make_unique<SqliteDialect>();
}

} // namespace platform::db
