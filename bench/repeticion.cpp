/*
 * Records SQL statements, stores them in a file and replays them against a database with the loop
 * under a clock. A Grabacion filled by the recorder passes through escribir and leer; abrir
 * supplies the session, and repetirQt or repetirNativa number the texts, build an engine and hand
 * both to the repetir template. The engines share one shape: exec takes a bare text, and run takes
 * a prepared one with the number of the slot that keeps its statement between calls. Agrupador
 * stands between recording and engine and rewrites the transaction control when several
 * transactions share a commit. A statement the database rejects ends the replay with an Exception
 * carrying the engine's message and the text.
 */
#include "repeticion.h"

#include "exceptions.h"
#include "native.h"

#include <QDataStream>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <charconv>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unordered_map>

namespace repeticion {

using platform::Exception;

platform::db::Connection::Recorder grabadorEn(Grabacion& g)
{
    // The lambda holds `g` by reference, so the Grabacion must outlive the recorder and every call
    // made through it.
    return [&g](const QString& text, const QList<QVariant>& values, bool prepared) {
        g.push_back({text, values, prepared});
    };
}

void escribir(const Grabacion& g, const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("No se pudo escribir %1").arg(archivo));
    // The file has no header and no count, just the three fields of each statement one after
    // another. leer must extract them in this same order and with these same types.
    QDataStream salida(&f);
    for (const Sentencia& st : g)
        salida << st.text << st.values << st.prepared;
}

Grabacion leer(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("No se pudo leer %1").arg(archivo));
    QDataStream entrada(&f);
    Grabacion g;
    // With no count stored, the end of the file ends the loop; an empty file gives an empty
    // recording.
    while (!entrada.atEnd()) {
        Sentencia st;
        entrada >> st.text >> st.values >> st.prepared;
        g.push_back(std::move(st));
    }
    // Checked once, after the loop: a file cut inside a statement leaves the stream in
    // ReadPastEnd, and the partly filled recording is dropped instead of being replayed.
    if (entrada.status() != QDataStream::Ok)
        throw Exception(QStringLiteral("La grabación %1 está dañada").arg(archivo));
    return g;
}

Base abrir(const platform::db::ConnectionSettings& s)
{
    // The data layer names its Qt connections itself: the new one is the name that was not
    // there before.
    const QStringList antes = QSqlDatabase::connectionNames();
    Base b;
    b.conexion = platform::db::Connection::open(s);
    // Compares the names after opening with those taken before, so no other Qt connection may be
    // added in between. The `false` keeps QSqlDatabase::database from opening the connection
    // itself.
    for (const QString& n : QSqlDatabase::connectionNames())
        if (!antes.contains(n))
            b.db = QSqlDatabase::database(n, false);
    if (!b.db.isValid())
        throw Exception(QStringLiteral("No se encontró la conexión de Qt SQL de la base"));
    return b;
}

namespace {

// The recorded transaction control turned into the replay's grouping: the texts to run in place
// of each recorded BEGIN, COMMIT and ROLLBACK.
class Agrupador
{
public:
    // `begin` and `checkpoint` are compared with recorded texts character by character, so they
    // must be the ones of the dialect the recording was made with.
    Agrupador(int grupo, QString begin, QString checkpoint)
        : m_grupo(grupo), m_begin(std::move(begin)), m_checkpoint(std::move(checkpoint))
    {}

    // True when `text` is transaction control; `texts` then holds what to run instead.
    bool control(const QString& text, QStringList& texts)
    {
        // A run ends with a checkpoint, and a grouped run commits its last group before it.
        if (m_grupo > 1 && !m_checkpoint.isEmpty() && text == m_checkpoint) {
            // Both go out in this order: the COMMIT of the open group, if there is one, and then
            // the checkpoint, which therefore runs outside the group's transaction. With no group
            // open, `texts` holds the checkpoint alone.
            texts = fin();
            texts << text;
            return true;
        }
        const bool begin = text == m_begin;
        const bool commit = text == QLatin1String("COMMIT");
        const bool rollback = text == QLatin1String("ROLLBACK");
        if (!begin && !commit && !rollback)
            return false;
        texts.clear();
        // A group of 1, or of 0 or less, passes the recorded text through unchanged.
        if (m_grupo <= 1) {
            texts << text;
            return true;
        }
        // With a group of 2, two recorded transactions give: BEGIN, SAVEPOINT for the first begin;
        // RELEASE for its commit; SAVEPOINT for the second begin; RELEASE, COMMIT for its commit.
        // Four recorded texts become six. The begin text of the dialect is issued just when no
        // group is open.
        if (begin) {
            if (!m_abierta) {
                texts << m_begin;
                m_abierta = true;
                m_dentro = 0;
            }
            texts << QStringLiteral("SAVEPOINT zn_repeticion");
            return true;
        }
        // ROLLBACK TO undoes the work but leaves the savepoint on the stack, so the RELEASE below
        // is needed in this case too. Earlier transactions of the group are kept.
        if (rollback)
            texts << QStringLiteral("ROLLBACK TO SAVEPOINT zn_repeticion");
        texts << QStringLiteral("RELEASE SAVEPOINT zn_repeticion");
        // A rolled back transaction counts towards the group like a committed one.
        if (++m_dentro >= m_grupo) {
            texts << QStringLiteral("COMMIT");
            m_abierta = false;
        }
        return true;
    }
    // What closes the last group.
    QStringList fin()
    {
        // Empty when the last group was already closed by its count or by the checkpoint, so no
        // COMMIT is sent without a transaction.
        if (!m_abierta)
            return {};
        m_abierta = false;
        return {QStringLiteral("COMMIT")};
    }

private:
    int m_grupo;
    QString m_begin;
    QString m_checkpoint;
    // True from the begin that opens a group until the COMMIT that closes it, whether by count or
    // through fin.
    bool m_abierta = false;
    // Recorded transactions finished in the open group; set back to 0 when the next group opens,
    // not when this one closes.
    int m_dentro = 0;
};

// The texts of the recording, each numbered once, and for each statement its number: worked out
// before the clock starts.
struct Textos
{
    std::vector<QString> texto;
    // Parallel to the recording: position i belongs to statement i, with -1 for those that are not
    // prepared and so have no slot in an engine.
    std::vector<int> indice;
};

// Prepared A, plain X, prepared B, prepared A again give texto {A, B} and indice {0, -1, 1, 0}.
// The size of `texto` is then the number of slots an engine needs.
Textos numerar(const Grabacion& g)
{
    Textos t;
    std::unordered_map<QString, int> vistos;
    t.indice.reserve(g.size());
    for (const Sentencia& st : g) {
        if (!st.prepared) {
            t.indice.push_back(-1);
            continue;
        }
        // The size before the push is the number the new text will get. When the text is already
        // known, emplace inserts nothing and `it` points to the first entry, with its older
        // number.
        const auto [it, nuevo] = vistos.emplace(st.text, static_cast<int>(t.texto.size()));
        if (nuevo)
            t.texto.push_back(st.text);
        t.indice.push_back(it->second);
    }
    return t;
}

// A value Qt's drivers would bind as NULL.
bool esNulo(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    // From Qt 6 on, QVariant::isNull does not look inside the contained value, so a null QString
    // or QByteArray has to be asked directly. An empty but non-null text is a value and is bound
    // as such; a QDateTime that is not valid counts as NULL.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

// --- SQLite's C API ---------------------------------------------------------------------------

class ReplaySqlite
{
public:
    // The handle is borrowed: the destructor finalizes the statements and leaves the connection
    // open. The engine must therefore go before the connection is closed.
    ReplaySqlite(sqlite3* h, std::size_t textos) : m_h(h), m_st(textos, nullptr) {}
    ~ReplaySqlite()
    {
        // Slots whose text was never run are still null, which sqlite3_finalize accepts as a
        // no-op.
        for (sqlite3_stmt* s : m_st)
            sqlite3_finalize(s);
    }
    ReplaySqlite(const ReplaySqlite&) = delete;
    ReplaySqlite& operator=(const ReplaySqlite&) = delete;

    void exec(const QString& text)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_h, text.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied into a QString before sqlite3_free releases SQLite's buffer.
            const QString e = QString::fromUtf8(error ? error : sqlite3_errmsg(m_h));
            sqlite3_free(error);
            throw Exception(e + QStringLiteral(": ") + text);
        }
    }

    // Prepares on the first use of slot `n`, binds, steps to the end and resets, so the statement
    // is ready for its next values. Returns how many non-NULL column values were read.
    qint64 run(int n, const QString& text, const QList<QVariant>& values)
    {
        // A reference to the slot, so that the prepare call below stores the statement in m_st.
        sqlite3_stmt*& s = m_st[static_cast<std::size_t>(n)];
        if (!s) {
            const QByteArray utf8 = text.toUtf8();
            if (sqlite3_prepare_v3(m_h, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
                throw error(text);
        }
        // Sized before binding: SQLITE_STATIC makes SQLite keep the pointers without copying, so
        // these buffers must stay untouched until the stepping is over.
        m_textos.resize(static_cast<std::size_t>(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            // SQLite numbers parameters from 1, the list from 0.
            const int k = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (esNulo(v)) {
                rc = sqlite3_bind_null(s, k);
            } else {
                switch (v.metaType().id()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(s, k, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(s, k, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    QByteArray& b = m_textos[static_cast<std::size_t>(i)];
                    b = v.toByteArray();
                    rc = sqlite3_bind_blob(s, k, b.constData(), static_cast<int>(b.size()),
                                           SQLITE_STATIC);
                    break;
                }
                // Whatever has no case of its own, dates included, is bound as the text
                // QVariant::toString gives.
                default: {
                    QByteArray& b = m_textos[static_cast<std::size_t>(i)];
                    b = v.toString().toUtf8();
                    rc = sqlite3_bind_text(s, k, b.constData(), static_cast<int>(b.size()),
                                           SQLITE_STATIC);
                }
                }
            }
            if (rc != SQLITE_OK)
                throw error(text);
        }
        qint64 leidos = 0;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int columnas = sqlite3_column_count(s);
            for (int c = 0; c < columnas; ++c) {
                switch (sqlite3_column_type(s, c)) {
                case SQLITE_INTEGER:
                    m_suma += sqlite3_column_int64(s, c);
                    break;
                case SQLITE_FLOAT:
                    m_suma += static_cast<qint64>(sqlite3_column_double(s, c));
                    break;
                case SQLITE_TEXT:
                    // An empty text adds 0: its first byte is the terminator and its length is 0.
                    // "AB" adds 65 + 2 = 67.
                    m_suma += static_cast<qint64>(sqlite3_column_text(s, c)[0]) +
                              sqlite3_column_bytes(s, c);
                    break;
                case SQLITE_BLOB:
                    m_suma +=
                        sqlite3_column_bytes(s, c) + (sqlite3_column_blob(s, c) != nullptr ? 1 : 0);
                    break;
                default:
                    // This `continue` belongs to the column loop, so a NULL skips the count below.
                    continue; // NULL
                }
                ++leidos;
            }
        }
        if (rc != SQLITE_DONE) {
            // The message is fetched before the reset makes another call on the same connection.
            // The reset leaves the statement out of its failed execution.
            const Exception e = error(text);
            sqlite3_reset(s);
            throw e;
        }
        sqlite3_reset(s);
        return leidos;
    }

private:
    Exception error(const QString& text) const
    {
        return Exception(QString::fromUtf8(sqlite3_errmsg(m_h)) + QStringLiteral(": ") + text);
    }

    sqlite3* m_h;
    std::vector<sqlite3_stmt*> m_st;
    std::vector<QByteArray> m_textos;
    qint64 m_suma = 0; // what was read, so that every read is used
};

// --- libpq ------------------------------------------------------------------------------------

class ReplayPg
{
public:
    // The connection is borrowed here as well. Prepared statements live in the server session
    // under their names, so the engine keeps just a flag for each slot.
    ReplayPg(PGconn* h, std::size_t textos) : m_h(h), m_preparada(textos, false) {}

    void exec(const QString& text)
    {
        PGresult* r = PQexec(m_h, text.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            const QString e = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            throw Exception(e + QStringLiteral(": ") + text);
        }
        PQclear(r);
    }

    qint64 run(int n, const QString& text, const QList<QVariant>& values)
    {
        // The name derives from the slot number, for instance zn_repeticion_3 for slot 3, and is
        // how the later executions find the statement.
        const QByteArray nombre = "zn_repeticion_" + QByteArray::number(n);
        if (!m_preparada[static_cast<std::size_t>(n)]) {
            int marcas = 0;
            const QByteArray numerado = platform::db::numberedPlaceholders(text, marcas);
            // The null type list leaves the server to infer each parameter's type from the
            // statement.
            PGresult* r = PQprepare(m_h, nombre.constData(), numerado.constData(),
                                    static_cast<int>(values.size()), nullptr);
            comprobar(r, text);
            PQclear(r);
            // Set after comprobar, which throws on failure, so a slot is marked once the server
            // has accepted its text.
            m_preparada[static_cast<std::size_t>(n)] = true;
        }
        const auto k = static_cast<std::size_t>(values.size());
        // All four vectors get their final length before the loop. The pointers stored in
        // m_punteros refer to the buffers of m_textos, which must not change until PQexecPrepared
        // returns.
        m_textos.resize(k);
        m_punteros.assign(k, nullptr);
        m_largos.assign(k, 0);
        m_formatos.assign(k, 0);
        for (std::size_t i = 0; i < k; ++i) {
            const QVariant& v = values.at(static_cast<qsizetype>(i));
            // The null pointer left by assign is how libpq receives a NULL; what m_textos[i] keeps
            // from an earlier call is not sent.
            if (esNulo(v))
                continue;
            QByteArray& b = m_textos[i];
            switch (v.metaType().id()) {
            case QMetaType::Bool:
                b = v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
                b = numero(v);
                break;
            case QMetaType::QDateTime:
                b = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
                break;
            case QMetaType::QByteArray:
                b = v.toByteArray();
                m_formatos[i] = 1; // binary: bytes need no escaping
                break;
            default:
                b = v.toString().toUtf8();
            }
            m_punteros[i] = b.constData();
            // libpq reads the length for binary parameters and ignores it for text ones.
            m_largos[i] = static_cast<int>(b.size());
        }
        PGresult* r = PQexecPrepared(m_h, nombre.constData(), static_cast<int>(k),
                                     m_punteros.data(), m_largos.data(), m_formatos.data(), 0);
        comprobar(r, text);
        qint64 leidos = 0;
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            const int filas = PQntuples(r), columnas = PQnfields(r);
            // Column by column, so that the type is looked up once per column rather than once per
            // value.
            for (int c = 0; c < columnas; ++c) {
                const Oid tipo = PQftype(r, c);
                for (int f = 0; f < filas; ++f) {
                    if (PQgetisnull(r, f, c))
                        continue;
                    const char* valor = PQgetvalue(r, f, c);
                    m_suma += leer(tipo, valor, PQgetlength(r, f, c));
                    ++leidos;
                }
            }
        }
        PQclear(r);
        return leidos;
    }

private:
    static QByteArray numero(const QVariant& v)
    {
        // 32 bytes suffice: the shortest round-trip form of a double takes at most 24 characters
        // and a 64-bit integer at most 20. to_chars writes no terminator, hence the length
        // computed from r.ptr.
        char buf[32];
        std::to_chars_result r{};
        if (v.metaType().id() == QMetaType::Double)
            r = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        else
            r = std::to_chars(buf, buf + sizeof buf, v.toLongLong());
        return QByteArray(buf, static_cast<qsizetype>(r.ptr - buf));
    }

    // A column's text as the type the server gave it (the built-in types' fixed numbers).
    static qint64 leer(Oid tipo, const char* valor, int largo)
    {
        switch (tipo) {
        case 20: // int8
        case 21: // int2
        case 23: // int4
            return std::strtoll(valor, nullptr, 10);
        case 700:  // float4
        case 701:  // float8
        case 1700: // numeric
            // The fraction is dropped: "12.75" adds 12.
            return static_cast<qint64>(std::strtod(valor, nullptr));
        default:
            // libpq ends each value with a zero byte, so valor[0] can be read for an empty text
            // too. "ABC" adds 3 + 65 = 68.
            return largo + static_cast<unsigned char>(valor[0]);
        }
    }

    // Takes care of `r` on failure: it is cleared here before throwing, so callers clear it just
    // when this returns. A null result, which libpq gives when it could not send the command or
    // lacked memory, reports as an error status, and the message then comes from the connection.
    void comprobar(PGresult* r, const QString& text) const
    {
        const ExecStatusType st = PQresultStatus(r);
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
            return;
        const QString e = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_h));
        PQclear(r);
        throw Exception(e.trimmed() + QStringLiteral(": ") + text);
    }

    PGconn* m_h;
    std::vector<bool> m_preparada;
    std::vector<QByteArray> m_textos;
    std::vector<const char*> m_punteros;
    std::vector<int> m_largos;
    std::vector<int> m_formatos;
    qint64 m_suma = 0;
};

// Walks the recording with the grouping, handing each statement to `motor`.
template <typename Motor>
Resultado repetir(Motor& motor, const Grabacion& g, const Textos& t, int grupo,
                  const platform::db::Dialect& dialect)
{
    Agrupador agrupador(grupo, dialect.beginTransaction(), dialect.checkpointStatement(false));
    QStringList control;
    Resultado r;
    QElapsedTimer reloj;
    // Numbering the texts and building the engine are done by now; preparing each text falls
    // inside the measured time, on its first run.
    reloj.start();
    for (std::size_t i = 0; i < g.size(); ++i) {
        const Sentencia& st = g[i];
        if (!st.prepared) {
            if (agrupador.control(st.text, control)) {
                for (const QString& c : control)
                    motor.exec(c);
                // Counts what was really sent: a begin that opens a group adds 2, BEGIN and
                // SAVEPOINT.
                r.sentencias += control.size();
            } else {
                motor.exec(st.text);
                ++r.sentencias;
            }
            continue;
        }
        r.valoresLeidos += motor.run(t.indice[i], st.text, st.values);
        ++r.sentencias;
    }
    // The commit of an unfinished group is part of the work, so it runs before the clock is read.
    // With groups of 10 and 25 transactions, this one closes the last 5.
    for (const QString& c : agrupador.fin()) {
        motor.exec(c);
        ++r.sentencias;
    }
    r.segundos = static_cast<double>(reloj.nsecsElapsed()) / 1e9;
    return r;
}

// --- Qt SQL -----------------------------------------------------------------------------------

class ReplayQt
{
public:
    explicit ReplayQt(QSqlDatabase db, std::size_t textos) : m_db(std::move(db)), m_q(textos) {}

    void exec(const QString& text)
    {
        QSqlQuery q(m_db);
        if (!q.exec(text))
            throw Exception(q.lastError().text() + QStringLiteral(": ") + text);
    }

    qint64 run(int n, const QString& text, const QList<QVariant>& values)
    {
        std::unique_ptr<QSqlQuery>& p = m_q[static_cast<std::size_t>(n)];
        if (!p) {
            p = std::make_unique<QSqlQuery>(m_db);
            // Must precede the execution; it lets the driver hand over rows without keeping those
            // already passed.
            p->setForwardOnly(true);
            if (!p->prepare(text))
                throw Exception(p->lastError().text() + QStringLiteral(": ") + text);
        }
        QSqlQuery& q = *p;
        for (qsizetype i = 0; i < values.size(); ++i)
            q.bindValue(static_cast<int>(i), values.at(i));
        if (!q.exec())
            throw Exception(q.lastError().text() + QStringLiteral(": ") + text);
        qint64 leidos = 0;
        if (q.isSelect()) {
            // Taken once per execution, since building a record for each row would add to the time
            // measured.
            const int columnas = q.record().count();
            while (q.next())
                for (int c = 0; c < columnas; ++c)
                    leidos += q.value(c).isNull() ? 0 : 1;
        }
        // Releases the result set while the statement stays prepared for the next call.
        q.finish();
        return leidos;
    }

private:
    QSqlDatabase m_db;
    // Declared after m_db, so the queries are destroyed before this copy of the connection.
    std::vector<std::unique_ptr<QSqlQuery>> m_q;
};

} // namespace

Resultado repetirQt(Base& base, const Grabacion& g, int grupo)
{
    const Textos t = numerar(g);
    ReplayQt motor(base.db, t.texto.size());
    return repetir(motor, g, t, grupo, base.conexion->dialect());
}

Resultado repetirNativa(Base& base, const Grabacion& g, int grupo)
{
    const Textos t = numerar(g);
    const platform::db::Dialect& dialect = base.conexion->dialect();
    const QVariant handle = base.db.driver()->handle();
    // The variant holds the driver's pointer by value, so data() is the address of that pointer
    // and the cast needs one more dereference. The type name is checked first because the cast
    // itself verifies nothing.
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        ReplaySqlite motor(*static_cast<sqlite3* const*>(handle.data()), t.texto.size());
        return repetir(motor, g, t, grupo, dialect);
    }
    // The driver's type name is the struct's or its typedef's, as Qt's version spells it.
    if (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0) {
        ReplayPg motor(*static_cast<PGconn* const*>(handle.data()), t.texto.size());
        return repetir(motor, g, t, grupo, dialect);
    }
    throw Exception(QStringLiteral("No hay repetición nativa para el controlador %1 (%2)")
                        .arg(base.db.driverName(), QString::fromLatin1(handle.typeName())));
}

} // namespace repeticion
