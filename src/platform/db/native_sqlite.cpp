// Statements on the sqlite3* handle of Qt's driver: prepared once and kept (persistent), values
// bound by position, each column read by the type the engine stored.
#include "dbmessages.h"
#include "native.h"

#include <QByteArray>

#include <cctype>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace platform::db {

namespace {

NativeFailure failureOf(sqlite3* h, int code)
{
    return {QString::fromUtf8(sqlite3_errmsg(h)).trimmed(), QString::number(code)};
}

// A text as UTF-8, the database's own encoding (a text bound in UTF-16 is converted by the
// engine on every run), written into a buffer the statement keeps from run to run.
void utf8Into(QByteArray& out, const QString& text)
{
    const qsizetype n = text.size();
    const QChar* u = text.constData();
    out.resize(n);
    char* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (u[i].unicode() >= 0x80) {
            out = text.toUtf8();
            return;
        }
        d[i] = static_cast<char>(u[i].unicode());
    }
}

class SqliteRow : public FetchedRow
{
public:
    explicit SqliteRow(sqlite3_stmt* s) : m_s(s) {}

    Kind kind(int c) const override
    {
        switch (sqlite3_column_type(m_s, c)) {
        case SQLITE_NULL:
            return Kind::Null;
        case SQLITE_INTEGER:
            return Kind::Integer;
        case SQLITE_FLOAT:
            return Kind::Real;
        case SQLITE_TEXT:
            return Kind::Text;
        default:
            return Kind::Other;
        }
    }
    qint64 integer(int c) const override { return sqlite3_column_int64(m_s, c); }
    double real(int c) const override { return sqlite3_column_double(m_s, c); }
    QString text(int c) const override
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_s, c));
        return QString::fromUtf8(t, sqlite3_column_bytes(m_s, c));
    }
    QVariant value(int c) const override
    {
        switch (sqlite3_column_type(m_s, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(sqlite3_column_int64(m_s, c));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_s, c));
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(m_s, c));
            return QVariant(QByteArray(b, sqlite3_column_bytes(m_s, c)));
        }
        default:
            return QVariant(text(c));
        }
    }

private:
    sqlite3_stmt* m_s;
};

class SqliteStatement : public NativeStatement
{
public:
    SqliteStatement(sqlite3* h, sqlite3_stmt* s) : m_h(h), m_s(s)
    {
        const int count = sqlite3_column_count(s);
        for (int i = 0; i < count; ++i)
            m_columns << QString::fromUtf8(sqlite3_column_name(s, i)).remove(QLatin1Char('"'));
    }
    ~SqliteStatement() override { sqlite3_finalize(m_s); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int parameterCount() const override { return sqlite3_bind_parameter_count(m_s); }

    Outcome execute(const QList<QVariant>& values, RowConsumer* consumer) override
    {
        // Reset however the walk ends (a consumer may raise), so that no statement stays
        // open holding the database's read lock.
        struct Reset
        {
            sqlite3_stmt* s;
            ~Reset() { sqlite3_reset(s); }
        } reset{m_s};
        bind(values);
        Outcome out;
        out.gaveRows = !m_columns.isEmpty();
        if (out.gaveRows && consumer)
            consumer->columns(m_columns);
        const SqliteRow row(m_s);
        int rc;
        while ((rc = sqlite3_step(m_s)) == SQLITE_ROW)
            if (consumer)
                consumer->row(row);
        if (rc != SQLITE_DONE)
            throw failureOf(m_h, rc);
        if (!out.gaveRows) {
            out.rowsAffected = sqlite3_changes(m_h);
            if (const sqlite3_int64 id = sqlite3_last_insert_rowid(m_h))
                out.lastInsertId = id;
        }
        return out;
    }

private:
    void bind(const QList<QVariant>& values)
    {
        m_texts.resize(static_cast<std::size_t>(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            const int k = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (bindsNull(v)) {
                rc = sqlite3_bind_null(m_s, k);
            } else {
                switch (v.metaType().id()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(m_s, k, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(m_s, k, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const auto* b = static_cast<const QByteArray*>(v.constData());
                    rc = sqlite3_bind_blob(m_s, k, b->constData(), static_cast<int>(b->size()),
                                           SQLITE_STATIC);
                    break;
                }
                case QMetaType::QString: {
                    QByteArray& b = m_texts[static_cast<std::size_t>(i)];
                    utf8Into(b, *static_cast<const QString*>(v.constData()));
                    rc = sqlite3_bind_text(m_s, k, b.constData(), static_cast<int>(b.size()),
                                           SQLITE_STATIC);
                    break;
                }
                default: {
                    QByteArray& b = m_texts[static_cast<std::size_t>(i)];
                    b = v.toString().toUtf8();
                    rc = sqlite3_bind_text(m_s, k, b.constData(), static_cast<int>(b.size()),
                                           SQLITE_STATIC);
                }
                }
            }
            if (rc != SQLITE_OK)
                throw failureOf(m_h, rc);
        }
    }

    sqlite3* m_h;
    sqlite3_stmt* m_s;
    QStringList m_columns;
    std::vector<QByteArray> m_texts; // the bound values' texts in UTF-8
};

class SqliteSession : public NativeSession
{
public:
    explicit SqliteSession(sqlite3* h) : m_h(h) {}

    std::unique_ptr<NativeStatement> prepare(const QString& text) override
    {
        return prepareWith(text, SQLITE_PREPARE_PERSISTENT);
    }

    void exec(const QString& text) override
    {
        const std::unique_ptr<NativeStatement> s = prepareWith(text, 0);
        s->execute({}, nullptr);
    }

    bool inTransaction() const override { return sqlite3_get_autocommit(m_h) == 0; }

private:
    // The engine prepares the first statement of a text only: a text with more after it is
    // refused rather than run in part.
    std::unique_ptr<NativeStatement> prepareWith(const QString& text, unsigned flags)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_stmt* s = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v3(m_h, utf8.constData(), static_cast<int>(utf8.size()),
                                          flags, &s, &tail);
        if (rc != SQLITE_OK) {
            const NativeFailure f = failureOf(m_h, rc);
            sqlite3_finalize(s);
            throw f;
        }
        if (!s) // only blanks or comments
            throw NativeFailure{QString(), QString(), true};
        if (!onlyBlanks(tail, utf8.constData() + utf8.size())) {
            sqlite3_finalize(s);
            throw NativeFailure{msg::severalStatements(), QString()};
        }
        return std::make_unique<SqliteStatement>(m_h, s);
    }

    // Whether [from, to) holds nothing but blanks, semicolons and comments.
    static bool onlyBlanks(const char* from, const char* to)
    {
        const std::string_view rest(from, static_cast<std::size_t>(to - from));
        std::size_t i = 0;
        while (i < rest.size()) {
            const char c = rest[i];
            if (c == ';' || std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (rest.substr(i, 2) == "--") {
                const std::size_t end = rest.find('\n', i);
                i = end == std::string_view::npos ? rest.size() : end + 1;
            } else if (rest.substr(i, 2) == "/*") {
                const std::size_t end = rest.find("*/", i + 2);
                i = end == std::string_view::npos ? rest.size() : end + 2;
            } else {
                return false;
            }
        }
        return true;
    }

    sqlite3* m_h;
};

} // namespace

sqlite3* sqliteHandle(const QVariant& handle)
{
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

std::unique_ptr<NativeSession> sqliteSession(const QVariant& handle)
{
    sqlite3* h = sqliteHandle(handle);
    if (!h)
        return nullptr;
    return std::make_unique<SqliteSession>(h);
}

} // namespace platform::db
