#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace platform::db {

// One row of a result as the engine's client library holds it, readable until the next row is
// fetched. Each value is read by its kind, with no copy beside the one the reader makes.
class FetchedRow
{
public:
    // What a value is in the engine: the kinds a reader takes as they are, and Other for the
    // rest (dates, booleans, bytes), which value() gives as Qt's drivers did.
    enum class Kind
    {
        Null,
        Integer,
        Real,
        Text,
        Other,
    };
    virtual ~FetchedRow() = default;
    virtual Kind kind(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QString text(int column) const = 0;
    // The value with the type Qt's driver of the engine gave it (a null is an invalid QVariant).
    virtual QVariant value(int column) const = 0;
};

// Takes a statement's result as it is fetched: the names of its columns once, then each row.
class RowConsumer
{
public:
    virtual ~RowConsumer() = default;
    // `names` is the statement's own list, the same shared list at every run of it.
    virtual void columns(const QStringList& names) = 0;
    virtual void row(const FetchedRow& row) = 0;
};

// What a statement that gives no rows did.
struct Outcome
{
    bool gaveRows = false;
    qint64 rowsAffected = 0;
    QVariant lastInsertId; // where the engine reports the key it gave an inserted row
};

// A failure the engine reported: its text (trimmed) and its native code; or a text that held no
// statement at all (only blanks or comments), which the engines report without either.
struct NativeFailure
{
    QString text;
    QString code;
    bool noStatement = false;
};

// A statement prepared once on the session, run again and again with values bound by position.
class NativeStatement
{
public:
    virtual ~NativeStatement() = default;
    // Binds `values`, runs, hands any rows to `consumer` (may be null) and says what it did.
    // Raises NativeFailure.
    virtual Outcome execute(const QList<QVariant>& values, RowConsumer* consumer) = 0;
    // How many values the statement takes.
    virtual int parameterCount() const = 0;
};

// The session Qt SQL opened, worked through the engine's own client library.
class NativeSession
{
public:
    virtual ~NativeSession() = default;
    // Prepares a statement with positional "?" placeholders. Raises NativeFailure.
    virtual std::unique_ptr<NativeStatement> prepare(const QString& positionalText) = 0;
    // Runs a statement without values, its rows read and dropped. Raises NativeFailure.
    virtual void exec(const QString& text) = 0;
    // Has the engine forget, at once, the statements of this session destroyed since the last
    // call, where it holds them apart from their objects. Closing the session forgets them all
    // without it.
    virtual void forgetDestroyed() {}
    // Whether the engine holds a transaction open on the session: after a failure it may have
    // ended one by itself (SQLite undoes the whole transaction on a full disk or an I/O error).
    virtual bool inTransaction() const = 0;
};

// The sessions on the handles of Qt's drivers (QSqlDriver::handle()); null when the handle is
// not the engine's.
std::unique_ptr<NativeSession> sqliteSession(const QVariant& handle);
std::unique_ptr<NativeSession> postgresSession(const QVariant& handle);
// The SQLite connection a handle of Qt's driver holds; null when it holds none.
sqlite3* sqliteHandle(const QVariant& handle);

// A text's positional "?" placeholders as PostgreSQL numbers them ("$1", "$2"…), in UTF-8, with
// how many there were; quoted literals and names are left alone.
QByteArray numberedPlaceholders(const QString& positionalText, int& count);

// Whether Qt's drivers bind the value as NULL.
bool bindsNull(const QVariant& value);

} // namespace platform::db
