#include "connection.h"

#include "dberror.h"
#include "dbmessages.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::db {

namespace {

QAtomicInt connectionCounter;

QString errorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

} // namespace

Connection::Connection(QString name, std::unique_ptr<Dialect> dialect)
    : m_name(std::move(name)), m_dialect(std::move(dialect))
{}

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& s)
{
    // Qt's connection names are per process; the counter's address tells apart two copies of
    // this code loaded in one process (a host and the module it loads).
    const QString name = QStringLiteral("zn-db-%1-%2")
                             .arg(reinterpret_cast<quintptr>(&connectionCounter), 0, 16)
                             .arg(connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Connection> c(new Connection(name, Dialect::forEngine(s.engine)));
    const Dialect& dialect = *c->m_dialect;
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.qtDriver(), name);
    if (!db.isValid())
        throw DbError(QStringLiteral("El controlador de base de datos %1 no está instalado")
                          .arg(dialect.qtDriver()));
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    dialect.configure(db, s);
    if (!db.open()) {
        const QString reason = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("No se pudo conectar a la base de datos: %1").arg(reason));
    }
    // The password is not kept once the session is open.
    db.setPassword(QString());
    c->m_native = dialect.nativeSession(db.driver()->handle());
    if (!c->m_native)
        throw DbError(QStringLiteral("No se pudo obtener el manejador de la base de datos"));
    dialect.prepareSession(db, *c, s);
    if (dialect.databaseIsFile())
        c->m_file = s.file;
    return c;
}

Connection::~Connection()
{
    // The driver closes the session only once no statement is left open on it.
    m_preparedByAddress.clear();
    m_prepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            if (m_native) {
                try {
                    if (m_inTransaction)
                        m_native->exec(QStringLiteral("ROLLBACK"));
                    // A copy of the main file taken once the program has closed holds every
                    // row.
                    const QString checkpoint = m_dialect->checkpointStatement(true);
                    if (!checkpoint.isEmpty())
                        m_native->exec(checkpoint);
                } catch (const NativeFailure&) {
                    // a failure leaves the rows in the log, where they are safe
                }
                m_native.reset();
            }
            db.close();
        }
    }
    // Closing the descriptors releases the locks; the server drops its own with the session.
    for (const int fd : std::as_const(m_locks))
        if (fd >= 0)
            ::close(fd);
    QSqlDatabase::removeDatabase(m_name);
}

DbError Connection::failure(const NativeFailure& f)
{
    // The caller's fault, not the database's: no text and no code to tell it by.
    if (f.noStatement)
        return DbError(msg::emptyStatement());
    const QString& reason = f.text;
    const DbError::Kind kind = m_dialect->classify(f.code);
    if (kind == DbError::Kind::LostAccess) {
        ++m_lostAccess;
        m_lostReason = reason;
    }
    // The engine may have ended the transaction with the failure; this connection must not go
    // on as if it were open, or later statements would run outside it unnoticed.
    if (m_inTransaction && !m_native->inTransaction())
        m_inTransaction = false;
    return DbError(reason, kind);
}

void Connection::checkpoint()
{
    const QString text = m_dialect->checkpointStatement(false);
    if (!text.isEmpty())
        exec(text);
}

QString Connection::lockKey(const QString& resource, qint32 id)
{
    static const QRegularExpression name(QStringLiteral("^[a-z][a-z0-9_]*$"));
    if (!name.match(resource).hasMatch())
        throw DbError(QStringLiteral("El nombre de bloqueo '%1' no es válido").arg(resource));
    return resource + QLatin1Char('-') + QString::number(id);
}

bool Connection::tryLockResource(const QString& resource, qint32 id)
{
    const QString key = lockKey(resource, id);
    if (m_locks.contains(key))
        return false;
    const QString statement = m_dialect->sessionLockStatement(true);
    if (!statement.isEmpty()) {
        const QueryResult r = run(statement, {resource, id});
        if (r.rows.isEmpty() || !r.rows.first().value(0).toBool())
            return false;
        m_locks.insert(key, -1);
        return true;
    }
    // A database in memory is seen by this connection alone.
    if (m_file.isEmpty() || m_file == QLatin1String(":memory:")) {
        m_locks.insert(key, -1);
        return true;
    }
    const QString file = m_file + QLatin1Char('.') + key + QStringLiteral(".lock");
    const int fd = ::open(QFile::encodeName(file).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        throwIfOutOfFiles(err, file);
        throw DbError(QStringLiteral("No se pudo abrir el archivo de bloqueo '%1': %2")
                          .arg(file, QString::fromLocal8Bit(std::strerror(err))));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return false;
        throw DbError(QStringLiteral("No se pudo bloquear el archivo '%1': %2")
                          .arg(file, QString::fromLocal8Bit(std::strerror(err))));
    }
    m_locks.insert(key, fd);
    return true;
}

void Connection::unlockResource(const QString& resource, qint32 id)
{
    const QString key = lockKey(resource, id);
    const auto it = m_locks.find(key);
    if (it == m_locks.end())
        return;
    const int fd = it.value();
    m_locks.erase(it);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    const QString statement = m_dialect->sessionLockStatement(false);
    if (!statement.isEmpty())
        run(statement, {resource, id});
}

void Connection::lockUntilTransactionEnds(const QString& name)
{
    const QString statement = m_dialect->transactionLockStatement(Dialect::LockKey::Name);
    if (!statement.isEmpty())
        run(statement, {name});
}

void Connection::lockUntilTransactionEnds(qint64 number, const QString& name)
{
    const QString statement = m_dialect->transactionLockStatement(Dialect::LockKey::NumberAndName);
    if (!statement.isEmpty())
        run(statement, {number, name});
}

void Connection::forgetPreparedStatements()
{
    m_preparedByAddress.clear();
    m_prepared.clear();
    m_native->forgetDestroyed();
}

NativeStatement& Connection::prepared(const QString& text)
{
    if (NativeStatement* const* known = m_preparedByAddress.find(text))
        return **known;
    auto it = m_prepared.find(text);
    if (it == m_prepared.end()) {
        // Statement texts built from user choices (query-by-example conditions) vary without
        // end; the cache starts over rather than grow with them.
        constexpr std::size_t MaxPrepared = 256;
        if (m_prepared.size() >= MaxPrepared)
            forgetPreparedStatements();
        try {
            it = m_prepared.emplace(text, m_native->prepare(text)).first;
        } catch (const NativeFailure& f) {
            throw failure(f);
        }
    }
    m_preparedByAddress.insert(text, it->second.get());
    return *it->second;
}

namespace {

// Keeps what a statement gave back, as the driver returned it.
class Collector : public RowConsumer
{
public:
    explicit Collector(QueryResult& r) : m_r(r) {}
    void columns(const QStringList& names) override
    {
        m_r.columns = names;
        m_count = static_cast<int>(names.size());
    }
    void row(const FetchedRow& row) override
    {
        QList<QVariant> values;
        values.reserve(m_count);
        for (int i = 0; i < m_count; ++i)
            values << row.value(i);
        m_r.rows << std::move(values);
    }

private:
    QueryResult& m_r;
    int m_count = 0;
};

} // namespace

QueryResult Connection::run(const QString& text, const QList<QVariant>& values)
{
    QueryResult r;
    Collector collector(r);
    const Outcome out = run(text, values, collector);
    r.rowsAffected = out.rowsAffected;
    r.lastInsertId = out.lastInsertId;
    return r;
}

Outcome Connection::run(const QString& text, const QList<QVariant>& values, RowConsumer& consumer)
{
    if (m_recorder)
        m_recorder(text, values, true);
    NativeStatement& st = prepared(text);
    if (st.parameterCount() != values.size())
        throw DbError(msg::parameterCount(st.parameterCount(), values.size()));
    ++m_statements;
    Outcome out;
    try {
        out = st.execute(values, &consumer);
    } catch (const NativeFailure& f) {
        throw failure(f);
    }
    // Asked only where the statement itself answers it (see the dialect).
    if (out.gaveRows || !m_dialect->reportsInsertedKey())
        out.lastInsertId = QVariant();
    return out;
}

void Connection::exec(const QString& text)
{
    if (m_recorder)
        m_recorder(text, {}, false);
    ++m_statements;
    try {
        m_native->exec(text);
    } catch (const NativeFailure& f) {
        throw failure(f);
    }
}

void Connection::control(const QString& text)
{
    if (m_recorder)
        m_recorder(text, {}, false);
    NativeStatement& st = prepared(text);
    ++m_statements;
    try {
        st.execute({}, nullptr);
    } catch (const NativeFailure& f) {
        throw failure(f);
    }
}

void Connection::begin()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("Ya hay una transacción abierta en esta conexión"));
    control(m_dialect->beginTransaction());
    m_inTransaction = true;
}

void Connection::commit()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No hay una transacción abierta que confirmar"));
    m_inTransaction = false;
    try {
        control(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // SQLite keeps the transaction open after a COMMIT that failed (a deferred constraint, a
        // full disk): undone here, or this connection could not begin again and would keep
        // every other session from writing. PostgreSQL has ended it already.
        try {
            m_native->exec(QStringLiteral("ROLLBACK"));
        } catch (const NativeFailure&) {
            // fails where nothing is left to undo
        }
        throw;
    }
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    control(QStringLiteral("ROLLBACK"));
}

void Connection::savepoint(const QString& name)
{
    savepointStatement("SAVEPOINT", name);
}

void Connection::releaseSavepoint(const QString& name)
{
    savepointStatement("RELEASE SAVEPOINT", name);
}

void Connection::rollbackToSavepoint(const QString& name)
{
    savepointStatement("ROLLBACK TO SAVEPOINT", name);
}

void Connection::savepointStatement(const char* verb, const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[a-z][a-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("Nombre de punto de retorno no válido: %1").arg(name));
    if (!m_inTransaction)
        throw DbError(
            QStringLiteral("No hay una transacción abierta para el punto de retorno %1").arg(name));
    control(QString::fromLatin1(verb) + QLatin1Char(' ') + name);
}

bool bindsNull(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

QVariant toBindValue(const Variant& v, const Dialect& dialect)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return QVariant();
    case Variant::Type::Boolean:
        return QVariant(v.toBool());
    case Variant::Type::Integer:
        return QVariant(static_cast<qlonglong>(v.toInt64()));
    case Variant::Type::Float:
        return QVariant(v.toDouble());
    case Variant::Type::DateTime:
        return dialect.bindDateTime(v.toDateTime().value());
    case Variant::Type::String:
        return QVariant(v.toString());
    case Variant::Type::Bytes:
        return QVariant(v.toBytes());
    }
    return {};
}

} // namespace platform::db
