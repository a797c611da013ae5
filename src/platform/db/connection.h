#pragma once

#include "dberror.h"
#include "dialect.h"
#include "native.h"
#include "textaddresscache.h"
#include "variant.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::db {

// The rows a statement gave back, each value typed as Qt's driver of the engine typed it.
struct QueryResult
{
    QStringList columns;
    QList<QList<QVariant>> rows;
    qint64 rowsAffected = 0;
    QVariant lastInsertId;
};

// One open database connection with its engine's dialect. Qt SQL opens the session; every
// statement then runs on the session's handle through the engine's own client library, prepared
// once per text and reused. Every value is bound; the text itself never carries a value.
class Connection
{
public:
    // Opens the database or raises DbError with the driver's reason (without the password).
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const Dialect& dialect() const { return *m_dialect; }
    QString driverName() const { return m_dialect->driverName(); }

    // Runs one statement with positional placeholders ("?"), one value per placeholder.
    QueryResult run(const QString& positionalText, const QList<QVariant>& values);
    // The same, handing the result's rows to `consumer` as they are fetched, with nothing kept.
    Outcome run(const QString& positionalText, const QList<QVariant>& values,
                RowConsumer& consumer);
    // Runs a statement without parameters (schema statements, transaction control).
    void exec(const QString& text);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // A point inside the open transaction to undo back to: rolling back to it undoes what ran
    // since and leaves the transaction open (on PostgreSQL, also after a statement failed);
    // releasing it keeps that work in the transaction. The name is of lower-case letters, digits
    // and '_'.
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Drops the prepared statements, after the tables they read changed: PostgreSQL keeps the
    // types a statement's values had when it was prepared.
    void forgetPreparedStatements();

    // How many statements this connection has run.
    qint64 statementCount() const { return m_statements; }

    // Failures that meant the database could not be reached or written any more (DbError of
    // kind LostAccess), counted from the opening, and the driver's reason of the last one. A
    // caller that wraps failures in messages of its own still tells them apart by the count.
    qint64 lostAccessCount() const { return m_lostAccess; }
    const QString& lostAccessReason() const { return m_lostReason; }

    // Copies what is committed into the database's main file where the engine keeps a
    // write-ahead log beside it, without waiting for other sessions (nothing on other engines).
    // The connection does it once more, waiting, when it closes.
    void checkpoint();

    // An exclusive lock of one resource (a name of lower-case letters, digits and '_', and a
    // number within it: a module's work on one company), held by this session until
    // unlockResource or the connection closes. True when taken; false at once, without
    // waiting, while another session holds it, in this process or another, and while this one
    // already does. A process that dies releases it: the server on PostgreSQL (a session
    // advisory lock), the kernel on SQLite (flock on the file "<database>.<name>-<number>.lock"
    // beside the database file, created 0600 and left there).
    bool tryLockResource(const QString& resource, qint32 id);
    void unlockResource(const QString& resource, qint32 id);

    // Waits for and takes a lock on a name, or on a number and a name, that the open transaction
    // holds until it ends, so that writers of the same thing follow one another. Nothing where
    // the engine's writing transaction holds the whole database's write lock from its start.
    void lockUntilTransactionEnds(const QString& name);
    void lockUntilTransactionEnds(qint64 number, const QString& name);

    // Hears every statement before it runs: its text, its values, and whether it went through
    // run() (prepared, with values) or exec(). For the benchmarks that replay a run.
    using Recorder =
        std::function<void(const QString& text, const QList<QVariant>& values, bool prepared)>;
    void setRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

private:
    Connection(QString name, std::unique_ptr<Dialect> dialect);
    using Prepared = std::unique_ptr<NativeStatement>;
    NativeStatement& prepared(const QString& text);
    // Transaction control, prepared like any statement and heard by the recorder as exec().
    void control(const QString& text);
    // The DbError of a failed statement, counted when it means the database is lost.
    DbError failure(const NativeFailure& failure);
    static QString lockKey(const QString& resource, qint32 id);
    // The savepoint statement `verb` on `name`, inside the open transaction.
    void savepointStatement(const char* verb, const QString& name);

    QString m_name;
    std::unique_ptr<Dialect> m_dialect;
    std::unordered_map<QString, Prepared> m_prepared;
    TextAddressCache<NativeStatement*> m_preparedByAddress;
    std::unique_ptr<NativeSession> m_native;
    bool m_inTransaction = false;
    qint64 m_statements = 0;
    Recorder m_recorder;
    QString m_file; // SQLite: the database file
    qint64 m_lostAccess = 0;
    QString m_lostReason;
    // The resources this session holds, with the lock file's descriptor on SQLite (-1 when the
    // lock lives on the server or the database is in memory).
    QHash<QString, int> m_locks;
};

// A value of the suite's variant type as the engine takes it when bound.
QVariant toBindValue(const Variant& value, const Dialect& dialect);

} // namespace platform::db
