// Statements on the PGconn* handle of Qt's driver: each text prepared once on the server
// (PQprepare) and run with its values in the extended protocol (PQexecPrepared), never spelled
// into the text. The values go as text of no declared type, so the server gives each the type
// its place in the statement asks for, as when the text was prepared by name before.
#include "native.h"

#include <QAtomicInteger>
#include <QByteArray>
#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace platform::db {

namespace {

// The fixed numbers of the server's built-in types.
enum : Oid
{
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestampTzOid = 1184,
    NumericOid = 1700,
};

// The server's reason with its SQLSTATE after it, as the driver reported failures. A text of
// blanks or comments gives an empty result with neither.
NativeFailure failureOf(PGconn* h, const PGresult* r)
{
    if (r && PQresultStatus(r) == PGRES_EMPTY_QUERY)
        return {QString(), QString(), true};
    QString text = QString::fromUtf8(PQerrorMessage(h));
    QString code;
    if (r) {
        code = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        if (!code.isEmpty())
            text += QLatin1Char('(') + code + QLatin1Char(')');
    }
    return {text.trimmed(), code};
}

bool succeeded(const PGresult* r)
{
    const ExecStatusType st = PQresultStatus(r);
    return r && (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK);
}

struct Clear
{
    PGresult* r;
    ~Clear() { PQclear(r); }
};

double realOf(const char* v, int size)
{
    if (std::strcmp(v, "NaN") == 0)
        return std::nan("");
    if (std::strcmp(v, "Infinity") == 0)
        return HUGE_VAL;
    if (std::strcmp(v, "-Infinity") == 0)
        return -HUGE_VAL;
    double d = 0;
    std::from_chars(v, v + size, d);
    return d;
}

qint64 integerOf(const char* v, int size)
{
    qint64 i = 0;
    std::from_chars(v, v + size, i);
    return i;
}

QDateTime dateTimeOf(const char* v)
{
    QString text = QString::fromLatin1(v);
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

class PostgresRow : public FetchedRow
{
public:
    PostgresRow(const PGresult* r, const std::vector<Oid>& types) : m_r(r), m_types(types) {}
    void at(int row) { m_row = row; }

    Kind kind(int c) const override
    {
        if (PQgetisnull(m_r, m_row, c))
            return Kind::Null;
        switch (m_types[static_cast<std::size_t>(c)]) {
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            return Kind::Integer;
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            return Kind::Real;
        case BoolOid:
        case ByteaOid:
        case DateOid:
        case TimeOid:
        case TimestampOid:
        case TimestampTzOid:
            return Kind::Other;
        default:
            return Kind::Text;
        }
    }
    qint64 integer(int c) const override
    {
        return integerOf(PQgetvalue(m_r, m_row, c), PQgetlength(m_r, m_row, c));
    }
    double real(int c) const override
    {
        return realOf(PQgetvalue(m_r, m_row, c), PQgetlength(m_r, m_row, c));
    }
    QString text(int c) const override
    {
        return QString::fromUtf8(PQgetvalue(m_r, m_row, c), PQgetlength(m_r, m_row, c));
    }
    QVariant value(int c) const override
    {
        if (PQgetisnull(m_r, m_row, c))
            return {};
        const char* v = PQgetvalue(m_r, m_row, c);
        switch (m_types[static_cast<std::size_t>(c)]) {
        case BoolOid:
            return QVariant(v[0] == 't');
        case Int2Oid:
        case Int4Oid:
            return QVariant(static_cast<int>(integer(c)));
        case OidOid:
            return QVariant(static_cast<uint>(integer(c)));
        case Int8Oid:
            return QVariant(integer(c));
        case Float4Oid:
        case Float8Oid:
        case NumericOid:
            return QVariant(real(c));
        case DateOid:
            return QVariant(QDate::fromString(QString::fromLatin1(v), Qt::ISODate));
        case TimeOid:
            return QVariant(QTime::fromString(QString::fromLatin1(v), Qt::ISODateWithMs));
        case TimestampOid:
            return QVariant(dateTimeOf(v));
        case TimestampTzOid:
            return QVariant(dateTimeOf(v).toLocalTime());
        case ByteaOid: {
            size_t size = 0;
            unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &size);
            QByteArray bytes(reinterpret_cast<const char*>(b), static_cast<qsizetype>(size));
            PQfreemem(b);
            return QVariant(bytes);
        }
        default:
            return QVariant(text(c));
        }
    }

private:
    const PGresult* m_r;
    const std::vector<Oid>& m_types;
    int m_row = 0;
};

// The names of the statements destroyed that the server still holds.
using DestroyedNames = std::vector<QByteArray>;

class PostgresStatement : public NativeStatement
{
public:
    PostgresStatement(PGconn* h, QByteArray name, int parameters,
                      std::shared_ptr<DestroyedNames> destroyed)
        : m_h(h), m_name(std::move(name)), m_parameters(parameters),
          m_destroyed(std::move(destroyed))
    {}
    // The server forgets the statement with the others destroyed in one round trip
    // (forgetDestroyed), or with the session.
    ~PostgresStatement() override { m_destroyed->push_back(std::move(m_name)); }
    PostgresStatement(const PostgresStatement&) = delete;
    PostgresStatement& operator=(const PostgresStatement&) = delete;

    int parameterCount() const override { return m_parameters; }

    Outcome execute(const QList<QVariant>& values, RowConsumer* consumer) override
    {
        bind(values);
        const Clear result{PQexecPrepared(m_h, m_name.constData(), static_cast<int>(values.size()),
                                          m_pointers.data(), m_lengths.data(), m_formats.data(),
                                          0)};
        if (!succeeded(result.r))
            throw failureOf(m_h, result.r);
        Outcome out;
        if (PQresultStatus(result.r) != PGRES_TUPLES_OK) {
            out.rowsAffected = integerOf(PQcmdTuples(result.r),
                                         static_cast<int>(std::strlen(PQcmdTuples(result.r))));
            return out;
        }
        out.gaveRows = true;
        const int count = PQnfields(result.r);
        // A statement's columns stay what they were when it first gave rows: the list is made
        // once and shared by every result.
        if (m_columns.size() != count) {
            m_columns.clear();
            for (int i = 0; i < count; ++i)
                m_columns << QString::fromUtf8(PQfname(result.r, i));
        }
        if (!consumer)
            return out;
        m_types.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_types[static_cast<std::size_t>(i)] = PQftype(result.r, i);
        consumer->columns(m_columns);
        PostgresRow row(result.r, m_types);
        const int rows = PQntuples(result.r);
        for (int i = 0; i < rows; ++i) {
            row.at(i);
            consumer->row(row);
        }
        return out;
    }

private:
    void bind(const QList<QVariant>& values)
    {
        const auto k = static_cast<std::size_t>(values.size());
        m_texts.resize(k);
        m_pointers.assign(k, nullptr);
        m_lengths.assign(k, 0);
        m_formats.assign(k, 0);
        for (std::size_t i = 0; i < k; ++i) {
            const QVariant& v = values.at(static_cast<qsizetype>(i));
            if (bindsNull(v))
                continue;
            QByteArray& b = m_texts[i];
            switch (v.metaType().id()) {
            case QMetaType::Bool:
                b = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                b = QByteArray::number(v.toLongLong());
                break;
            case QMetaType::Double: {
                char buf[32];
                const auto r = std::to_chars(buf, buf + sizeof buf, v.toDouble());
                b = QByteArray(buf, static_cast<qsizetype>(r.ptr - buf));
                break;
            }
            case QMetaType::QDateTime:
                // The wall-clock time as given: the column keeps the time of day it was told.
                b = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
                break;
            case QMetaType::QDate:
                b = v.toDate().toString(Qt::ISODate).toLatin1();
                break;
            case QMetaType::QByteArray:
                b = v.toByteArray();
                m_formats[i] = 1; // binary: bytes need no escaping
                break;
            default:
                b = v.toString().toUtf8();
            }
            m_pointers[i] = b.constData();
            m_lengths[i] = static_cast<int>(b.size());
        }
    }

    PGconn* m_h;
    QByteArray m_name;
    int m_parameters;
    std::shared_ptr<DestroyedNames> m_destroyed;
    QStringList m_columns;
    std::vector<Oid> m_types;
    std::vector<QByteArray> m_texts;
    std::vector<const char*> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

class PostgresSession : public NativeSession
{
public:
    explicit PostgresSession(PGconn* h) : m_h(h) {}

    std::unique_ptr<NativeStatement> prepare(const QString& text) override
    {
        // Numbered in the process: a name is never given twice, forgotten statements included.
        static QAtomicInteger<quint64> counter;
        const QByteArray name = "zn_st_" + QByteArray::number(counter.fetchAndAddRelaxed(1) + 1);
        int parameters = 0;
        const QByteArray sql = numberedPlaceholders(text, parameters);
        const Clear r{PQprepare(m_h, name.constData(), sql.constData(), 0, nullptr)};
        if (!succeeded(r.r))
            throw failureOf(m_h, r.r);
        return std::make_unique<PostgresStatement>(m_h, name, parameters, m_destroyed);
    }

    void exec(const QString& text) override
    {
        const Clear r{PQexec(m_h, text.toUtf8().constData())};
        if (!succeeded(r.r))
            throw failureOf(m_h, r.r);
    }

    void forgetDestroyed() override
    {
        if (m_destroyed->empty())
            return;
        // A lost session has forgotten them already; a failed transaction refuses every
        // statement but its end, so they wait for the next call.
        if (PQstatus(m_h) != CONNECTION_OK) {
            m_destroyed->clear();
            return;
        }
        if (PQtransactionStatus(m_h) == PQTRANS_INERROR)
            return;
        QByteArray text;
        for (const QByteArray& name : std::as_const(*m_destroyed))
            text += "DEALLOCATE " + name + ';';
        m_destroyed->clear();
        PQclear(PQexec(m_h, text.constData()));
    }

    bool inTransaction() const override
    {
        // A failed transaction is still open: it waits for its ROLLBACK.
        const PGTransactionStatusType t = PQtransactionStatus(m_h);
        return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
    }

private:
    PGconn* m_h;
    std::shared_ptr<DestroyedNames> m_destroyed = std::make_shared<DestroyedNames>();
};

} // namespace

QByteArray numberedPlaceholders(const QString& text, int& count)
{
    QString r;
    r.reserve(text.size() + 16);
    count = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            r += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            r += c;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++count);
        } else {
            r += c;
        }
    }
    return r.toUtf8();
}

std::unique_ptr<NativeSession> postgresSession(const QVariant& handle)
{
    // The driver names the handle's type by the structure's tag or by its typedef.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    PGconn* h = *static_cast<PGconn* const*>(handle.data());
    if (!h)
        return nullptr;
    return std::make_unique<PostgresSession>(h);
}

} // namespace platform::db
