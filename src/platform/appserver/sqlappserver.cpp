#include "sqlappserver.h"

#include "dberror.h"
#include "paramscanner.h"
#include "tabledef.h"

#include <QDateTime>
#include <QMetaType>
#include <QRegularExpression>

namespace platform::appserver {

using db::ColumnDef;
using db::ColumnType;
using db::DbError;

namespace msg {

QString unknownProvider(const QString& name)
{
    return QStringLiteral("El proveedor '%1' no existe en el servidor de aplicaciones").arg(name);
}

QString readOnlyProvider(const QString& name)
{
    return QStringLiteral("El proveedor '%1' no permite grabar registros").arg(name);
}

QString severalStatements()
{
    return QStringLiteral("Solo se permite una sentencia SQL por llamada");
}

QString missingParameter(const QString& name)
{
    return QStringLiteral("No se ha asignado el parámetro '%1'").arg(name);
}

QString parameterCount(qsizetype expected, qsizetype given)
{
    return QStringLiteral("La sentencia espera %1 valores de parámetros y recibió %2")
        .arg(expected)
        .arg(given);
}

QString rowChanged()
{
    return QStringLiteral("El registro fue modificado o eliminado por otro usuario");
}

QString unknownColumn(const QString& column, const QString& table)
{
    return QStringLiteral("La columna '%1' no existe en la tabla %2").arg(column, table);
}

QString noExiste()
{
    return QStringLiteral("NO EXISTE");
}

QString diviPolLevels()
{
    return QStringLiteral(
        "DiviPol recibe de uno a cuatro códigos: país, departamento, municipio y localidad");
}

} // namespace msg

const QList<ProviderDef>& knownProviders()
{
    static const QList<ProviderDef> providers = {
        {QStringLiteral("DtsPTemporal"), QString()},
        {QStringLiteral("DtsPQBE"), QString()},
        {QStringLiteral("DtsPGnDloge"), QStringLiteral("GN_DLOGE")},
        {QStringLiteral("DtsGnEmpre"), QStringLiteral("GN_EMPRE")},
        {QStringLiteral("DtsPGnUempr"), QStringLiteral("GN_UEMPR")},
        {QStringLiteral("DtsPNmVaMur"), QString()},
        {QStringLiteral("DtsPNmVaMurRep"), QString()},
        {QStringLiteral("DtsPNmVamurIns"), QStringLiteral("NM_VAMUR")},
        {QStringLiteral("DtsPNmPrptdIns"), QStringLiteral("NM_PRTPD")},
        {QStringLiteral("DtsPNmPrtpd"), QString()},
        {QStringLiteral("DtsPNmHsuel"), QStringLiteral("NM_HSUEL")},
        {QStringLiteral("DtsPNmPrtSo"), QStringLiteral("NM_PRTSO")},
        {QStringLiteral("DtsPNmContr"), QStringLiteral("NM_CONTR")},
        {QStringLiteral("DtsPBiEdfor"), QString()},
        {QStringLiteral("DtsPBiHvext"), QString()},
        {QStringLiteral("DtsPDiasN"), QString()},
    };
    return providers;
}

namespace {

FieldType fieldType(ColumnType t)
{
    switch (t) {
    case ColumnType::SmallInt:
        return FieldType::SmallInt;
    case ColumnType::Integer:
        return FieldType::Integer;
    case ColumnType::BigInt:
        return FieldType::LargeInt;
    case ColumnType::Float:
    case ColumnType::Numeric:
        return FieldType::Float;
    case ColumnType::String:
        return FieldType::String;
    case ColumnType::Memo:
        return FieldType::Memo;
    case ColumnType::DateTime:
        return FieldType::DateTime;
    case ColumnType::Blob:
        return FieldType::Blob;
    }
    return FieldType::Unknown;
}

// Column names of the schema that mean the same everywhere they occur, for result columns that
// do not come from the provider's own table (joins, scratch statements).
const QHash<QString, const ColumnDef*>& columnsByName()
{
    static const QHash<QString, const ColumnDef*> map = [] {
        // A name that means different things in different tables is left out: its values keep
        // the type the database gives them.
        QHash<QString, const ColumnDef*> m;
        for (const db::TableDef& t : db::schemaTables())
            for (const ColumnDef& c : t.columns) {
                const QString key = c.name.toUpper();
                const auto it = m.constFind(key);
                if (it == m.constEnd())
                    m.insert(key, &c);
                else if (*it && (*it)->type != c.type)
                    m.insert(key, nullptr);
            }
        return m;
    }();
    return map;
}

TDateTime parseStoredDateTime(const QString& text)
{
    TDateTime fast;
    if (TDateTime::fromIsoText(text, fast))
        return fast;
    static const QString formats[] = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd"),
    };
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid())
            return TDateTime::fromQDateTime(dt);
    }
    const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid())
        return TDateTime::fromQDateTime(iso);
    throw DbError(
        QStringLiteral("La fecha '%1' guardada en la base de datos no es válida").arg(text));
}

} // namespace

ColumnInfo describeColumnUncached(const QString& column, const QString& table)
{
    const ColumnDef* c = nullptr;
    if (const db::TableDef* t = table.isEmpty() ? nullptr : db::findTable(table))
        c = t->column(column);
    if (!c)
        c = columnsByName().value(column.toUpper(), nullptr);
    if (!c)
        return {column, FieldType::Unknown, 0};
    return {column, fieldType(c->type), c->type == ColumnType::String ? c->size : 0};
}

// The schema is fixed while the program runs: each column is looked up once per thread.
ColumnInfo describeColumn(const QString& column, const QString& table)
{
    thread_local QHash<QString, ColumnInfo> cache;
    const QString key = table + QLatin1Char('\n') + column;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 4096)
        cache.clear();
    return *cache.insert(key, describeColumnUncached(column, table));
}

Variant fromDatabase(const QVariant& v, FieldType type)
{
    if (v.isNull() || !v.isValid())
        return Variant::null();
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return static_cast<std::int64_t>(v.toLongLong());
    case FieldType::Float:
        return v.toDouble();
    case FieldType::String:
    case FieldType::Memo:
        return v.toString();
    case FieldType::DateTime:
        if (v.metaType().id() == QMetaType::QDateTime)
            return TDateTime::fromQDateTime(v.toDateTime());
        if (v.metaType().id() == QMetaType::QDate)
            return TDateTime::fromQDate(v.toDate());
        return parseStoredDateTime(v.toString());
    case FieldType::Blob:
        return v.toByteArray();
    case FieldType::Boolean:
        return v.toBool();
    case FieldType::Unknown:
        break;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return static_cast<std::int64_t>(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QDateTime:
        return TDateTime::fromQDateTime(v.toDateTime());
    case QMetaType::QDate:
        return TDateTime::fromQDate(v.toDate());
    case QMetaType::QByteArray:
        return v.toByteArray();
    default: {
        // SQLite gives dates of computed columns (getdate(), max(fec_proc)) as the text it stores
        // them in.
        const QString text = v.toString();
        static const QRegularExpression stored(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
        if (text.size() == 23 && stored.match(text).hasMatch())
            return parseStoredDateTime(text);
        return text;
    }
    }
}

SqlAppServer::SqlAppServer(std::unique_ptr<db::Connection> connection)
    : m_connection(std::move(connection))
{}

SqlAppServer::~SqlAppServer() = default;

QString SqlAppServer::driverName() const
{
    return m_connection->driverName();
}

const ProviderDef& SqlAppServer::provider(const QString& name) const
{
    static const QHash<QString, const ProviderDef*> porNombre = [] {
        QHash<QString, const ProviderDef*> h;
        for (const ProviderDef& p : knownProviders())
            h.insert(p.name.toUpper(), &p);
        return h;
    }();
    if (const ProviderDef* p = porNombre.value(name.toUpper(), nullptr))
        return *p;
    throw DbError(msg::unknownProvider(name));
}

ProviderData runQuery(db::Connection& connection, const QString& commandText,
                      const QList<ParamValue>& params, const QString& table, bool withRows)
{
    const db::ParsedStatement st = db::parseStatement(commandText);
    if (st.severalStatements)
        throw DbError(msg::severalStatements());
    QList<QVariant> values;
    values.reserve(st.placeholders.size());
    for (const int index : st.placeholders) {
        const QString& name = st.names.at(index);
        const ParamValue* found = nullptr;
        for (const ParamValue& pv : params)
            if (pv.name.compare(name, Qt::CaseInsensitive) == 0) {
                found = &pv;
                break;
            }
        if (!found)
            throw DbError(msg::missingParameter(name));
        values << db::toBindValue(coerce(found->value, found->type), connection.dialect());
    }
    QString text = st.text;
    if (!withRows) {
        // A closing ";" would end the statement inside the parentheses.
        while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
            text.chop(1);
        text = QStringLiteral("SELECT * FROM (%1) zn_columnas WHERE 1 = 0").arg(text);
    }
    const db::QueryResult r = connection.run(text, values);
    ProviderData data;
    // A statement's columns are described once per thread.
    thread_local QHash<QString, QList<ColumnInfo>> descritas;
    const QString clave = table + QLatin1Char('\n') + text;
    auto d = descritas.constFind(clave);
    const auto mismas = [&r](const QList<ColumnInfo>& cols) {
        if (cols.size() != r.columns.size())
            return false;
        for (qsizetype i = 0; i < cols.size(); ++i)
            if (cols.at(i).name != r.columns.at(i))
                return false;
        return true;
    };
    if (d == descritas.constEnd() || !mismas(*d)) {
        QList<ColumnInfo> cols;
        cols.reserve(r.columns.size());
        for (const QString& c : r.columns)
            cols << describeColumn(c, table);
        if (descritas.size() > 2048)
            descritas.clear();
        d = descritas.insert(clave, cols);
    }
    data.columns = *d;
    data.rows.reserve(r.rows.size());
    for (const QList<QVariant>& row : r.rows) {
        QList<Variant> out;
        out.reserve(row.size());
        for (qsizetype i = 0; i < row.size(); ++i)
            out << fromDatabase(row.at(i), data.columns.at(i).type);
        data.rows << std::move(out);
    }
    return data;
}

ProviderData SqlAppServer::providerOpen(const QString& providerName, const QString& commandText,
                                        const QList<ParamValue>& params, bool withRows)
{
    return runQuery(*m_connection, commandText, params, provider(providerName).table, withRows);
}

NamedValues SqlAppServer::providerApply(const QString& providerName, const RowChange& change)
{
    const ProviderDef& p = provider(providerName);
    if (p.table.isEmpty())
        throw DbError(msg::readOnlyProvider(providerName));
    const db::TableDef* table = db::findTable(p.table);
    if (!table)
        throw DbError(msg::readOnlyProvider(providerName));
    const db::Dialect& dialect = m_connection->dialect();

    const auto bind = [&](const ColumnDef& c, const Variant& v) {
        return db::toBindValue(coerce(v, fieldType(c.type)), dialect);
    };
    const auto keyCondition = [&](QStringList& where, QList<QVariant>& values) {
        for (const QString& key : table->primaryKey) {
            const ColumnDef* c = table->column(key);
            const Variant* value = nullptr;
            for (const auto& [name, v] : change.original)
                if (name.compare(key, Qt::CaseInsensitive) == 0)
                    value = &v;
            if (!value || value->isNull() || value->isEmpty())
                throw DbError(msg::missingParameter(key));
            where << c->name + QStringLiteral(" = ?");
            values << bind(*c, *value);
        }
    };

    NamedValues assigned;
    QStringList columns;
    QList<QVariant> values;
    QString sql;
    const ColumnDef* identity = nullptr;
    switch (change.kind) {
    case RowChange::Kind::Insert: {
        for (const auto& [name, v] : change.values) {
            const ColumnDef* c = table->column(name);
            if (!c)
                continue; // calculated or looked-up fields are not stored
            if (c->identity) {
                identity = c;
                // The database assigns the key unless the client chose one.
                if (v.isNull() || v.isEmpty() || v.toInt64() == 0)
                    continue;
            }
            columns << c->name;
            values << bind(*c, v);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table->name, columns.join(QLatin1String(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        if (identity && dialect.driverName() == QLatin1String("PG"))
            sql += QStringLiteral(" RETURNING ") + identity->name;
        break;
    }
    case RowChange::Kind::Update: {
        QStringList sets;
        for (const auto& [name, v] : change.values) {
            const ColumnDef* c = table->column(name);
            if (!c)
                continue;
            sets << c->name + QStringLiteral(" = ?");
            values << bind(*c, v);
        }
        if (sets.isEmpty())
            return assigned;
        QStringList where;
        keyCondition(where, values);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                  .arg(table->name, sets.join(QLatin1String(", ")),
                       where.join(QLatin1String(" AND ")));
        break;
    }
    case RowChange::Kind::Delete: {
        QStringList where;
        keyCondition(where, values);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                  .arg(table->name, where.join(QLatin1String(" AND ")));
        break;
    }
    }

    const db::QueryResult r = m_connection->run(sql, values);
    if (change.kind == RowChange::Kind::Insert) {
        if (identity) {
            QVariant id;
            if (!r.rows.isEmpty())
                id = r.rows.first().value(0);
            else if (dialect.driverName() != QLatin1String("PG"))
                id = r.lastInsertId; // the row id, which the trigger copied into the key
            bool chosen = false;
            for (const auto& [name, v] : change.values)
                if (name.compare(identity->name, Qt::CaseInsensitive) == 0 && !v.isNull() &&
                    !v.isEmpty() && v.toInt64() != 0)
                    chosen = true;
            if (!chosen)
                assigned.append({identity->name, fromDatabase(id, FieldType::Integer)});
        }
    } else if (r.rowsAffected != 1) {
        throw DbError(msg::rowChanged());
    }
    return assigned;
}

qint64 runCommand(db::Connection& connection, const QList<Variant>& request)
{
    if (request.isEmpty())
        throw DbError(msg::parameterCount(1, 0));
    const db::ParsedStatement st = db::parseStatement(request.first().toString());
    if (st.severalStatements)
        throw DbError(msg::severalStatements());
    if (st.names.size() != request.size() - 1)
        throw DbError(msg::parameterCount(st.names.size(), request.size() - 1));
    QList<QVariant> values;
    values.reserve(st.placeholders.size());
    for (const int index : st.placeholders)
        values << db::toBindValue(request.at(index + 1), connection.dialect());
    return connection.run(st.text, values).rowsAffected;
}

int SqlAppServer::EjecutarSQL(const QList<Variant>& request, Variant& data, QString& error)
{
    try {
        data = static_cast<std::int64_t>(runCommand(*m_connection, request));
        error.clear();
        return 0;
    } catch (const platform::Exception& e) {
        error = e.message();
        return 1;
    }
}

TDateTime SqlAppServer::BuscarFechaServidor()
{
    const db::QueryResult r = m_connection->run(QStringLiteral("SELECT getdate()"), {});
    return fromDatabase(r.rows.value(0).value(0), FieldType::DateTime).toDateTime();
}

int SqlAppServer::DiviPol(const QList<Variant>& request, QList<Variant>& result, QString& error)
{
    // One statement per level: the country, then the division rows whose lower levels are 0.
    static const QString statements[] = {
        QStringLiteral("select nom_pais from gn_paise where cod_pais = :p"),
        QStringLiteral(
            "select nom_mpio from gn_divip where cod_pais = :p and cod_dpto = :d and cod_mpio = 0 "
            "and cod_loca = 0"),
        QStringLiteral(
            "select nom_mpio from gn_divip where cod_pais = :p and cod_dpto = :d and cod_mpio = :m "
            "and cod_loca = 0"),
        QStringLiteral(
            "select nom_mpio from gn_divip where cod_pais = :p and cod_dpto = :d and cod_mpio = :m "
            "and cod_loca = :l"),
    };
    static const char* names[] = {"p", "d", "m", "l"};
    try {
        if (request.isEmpty() || request.size() > 4)
            throw DbError(msg::diviPolLevels());
        QList<Variant> names_;
        for (qsizetype level = 0; level < request.size(); ++level) {
            QList<ParamValue> params;
            for (qsizetype k = 0; k <= level; ++k)
                params.append({QString::fromLatin1(names[k]), FieldType::SmallInt, request.at(k)});
            const ProviderData d = runQuery(*m_connection, statements[level], params);
            names_ << (d.rows.isEmpty() ? Variant(msg::noExiste()) : d.rows.first().value(0));
        }
        result = names_;
        error.clear();
        return 0;
    } catch (const platform::Exception& e) {
        error = e.message();
        return 1;
    }
}

void SqlAppServer::Set_Appserver(const QString& protocolo, const QString& computador)
{
    m_protocol = protocolo;
    m_computer = computador;
}

void SqlAppServer::AsignaEmpresa(const QList<Variant>& empresa)
{
    m_company = empresa.value(0);
}

void SqlAppServer::ActualizarSalidas(const QString&) {}

void SqlAppServer::beginTransaction()
{
    m_connection->begin();
}

void SqlAppServer::commitTransaction()
{
    m_connection->commit();
}

void SqlAppServer::rollbackTransaction()
{
    m_connection->rollback();
}

bool SqlAppServer::inTransaction() const
{
    return m_connection->inTransaction();
}

qint64 SqlAppServer::statementCount() const
{
    return m_connection->statementCount();
}

qint64 ejecutarSQL(IAppServer& server, const QList<Variant>& request)
{
    Variant data;
    QString error;
    if (server.EjecutarSQL(request, data, error) != 0)
        throw platform::Exception(error);
    return data.toInt64();
}

} // namespace platform::appserver
