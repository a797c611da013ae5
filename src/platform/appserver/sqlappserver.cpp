/*
 * Runs the suite's data requests on one database connection and converts between the driver's
 * values and the suite's own. Queries go from providerOpen to runQuery, which takes the parsed
 * statement from a per-thread cache, binds the parameters and types each column by the schema. Row
 * changes go through providerApply, which binds them to a statement that applyShape builds and
 * keeps for the next change of the same form. ProgramLogin records the user and the assigned
 * companies, and AsignaEmpresa accepts a company from that record, so the login has to come first.
 * Transactions, savepoints and locks are handed to the same connection.
 */
#include "sqlappserver.h"

#include "dberror.h"
#include "dbmessages.h"
#include "paramscanner.h"
#include "strutils.h"
#include "tabledef.h"
#include "textaddresscache.h"
#include "version.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>
#include <QRegularExpression>
#include <QSysInfo>

#include <unordered_map>
#include <vector>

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
    return db::msg::severalStatements();
}

QString missingParameter(const QString& name)
{
    return QStringLiteral("No se ha asignado el parámetro '%1'").arg(name);
}

QString parameterCount(qsizetype expected, qsizetype given)
{
    return db::msg::parameterCount(expected, given);
}

QString rowChanged()
{
    return QStringLiteral("El registro fue modificado o eliminado por otro usuario");
}

QString unknownColumn(const QString& column, const QString& table)
{
    return QStringLiteral("La columna '%1' no existe en la tabla %2").arg(column, table);
}

// This text is data, not an error: DiviPol puts it in the place of a name that was not found.
QString noExiste()
{
    return QStringLiteral("NO EXISTE");
}

QString diviPolLevels()
{
    return QStringLiteral(
        "DiviPol recibe de uno a cuatro códigos: país, departamento, municipio y localidad");
}

QString loginRequestSize(qsizetype given)
{
    return QStringLiteral("La solicitud de inicio de sesión tiene %1 elementos y necesita ocho")
        .arg(given);
}

QString loginOtherUser(const QString& user, const QString& connectionUser)
{
    return QStringLiteral("El usuario %1 no es el usuario %2 con el que se abrió la conexión")
        .arg(user, connectionUser);
}

QString noProgramPermission(const QString& user, const QString& program)
{
    return QStringLiteral("El usuario %1 no tiene permisos para el programa %2.")
        .arg(user, program);
}

QString companyNotAssigned(const QString& company, const QString& user)
{
    return QStringLiteral("La empresa %1 no está asignada al usuario %2.").arg(company, user);
}

} // namespace msg

// An empty table name makes a provider read-only for providerApply and leaves its result columns
// to be typed by name alone. provider() keeps pointers into this list, which works because the
// list is static and constant.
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
        {QStringLiteral("DtsPBiCargo"), QStringLiteral("BI_CARGO")},
        {QStringLiteral("DtsPDiasN"), QString()},
        {QStringLiteral("DtsPExpExcel"), QString()},
        {QStringLiteral("DtsPCWord"), QStringLiteral("GN_CWORD")},
        {QStringLiteral("DtsPDRepo"), QStringLiteral("GN_DREPO")},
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
    // Numeric columns share the Float type, so their values reach the suite as double.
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
                // Keys are in capitals so that the lookup in describeColumnUncached ignores case.
                // The map keeps pointers into the schema's definitions and relies on their staying
                // in place while the program runs.
                const QString key = c.name.toUpper();
                const auto it = m.constFind(key);
                // A null entry marks a name with conflicting types and stays null however many
                // tables follow: Integer, String, Integer ends as null. When the types agree but
                // the sizes differ, the definition met first is kept, and its size is the one
                // reported.
                if (it == m.constEnd())
                    m.insert(key, &c);
                else if (*it && (*it)->type != c.type)
                    m.insert(key, nullptr);
            }
        return m;
    }();
    return map;
}

// Reads a date kept as text, trying the cheap parser first and QDateTime's slower ones after it.
// Text that none of them accepts raises DbError, so a damaged date is reported instead of turning
// into a null or a zero date.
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
    // fromString accepts a text only when the whole of it fits the format, so "2024-03-05" fails
    // the two longer formats and matches the third.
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

// Looks in the provider's own table first, because the definition there is exact, and then among
// the names that have one type throughout the schema. A column found in neither is Unknown, which
// makes fromDatabase go by the type of the driver's value. The size is given for String columns
// and is 0 for the others.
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
    // The line break keeps the two parts apart: without it, table "AB" with column "C" and table
    // "A" with column "BC" would share one entry.
    const QString key = table + QLatin1Char('\n') + column;
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // Columns of computed results can bear endless different names, so the cache is emptied once
    // it has passed 4096 entries. The function returns copies, so clearing leaves no caller with a
    // dangling reference.
    if (cache.size() > 4096)
        cache.clear();
    return *cache.insert(key, describeColumnUncached(column, table));
}

// Converts in two stages: the column's type decides when it is known, and for Unknown the driver's
// own type does. Null is tested first because QVariant's conversions would turn it into 0, 0.0 or
// an empty text.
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
        // Drivers may deliver a date as a date-time, as a plain date or as text, and each form
        // needs its own conversion.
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
        // The length is checked before the pattern because it is cheap and rules out most texts:
        // "2024-03-05 10:20:30.000" has 10 + 1 + 12 = 23 characters. Other text is returned
        // unchanged.
        if (text.size() == 23 && stored.match(text).hasMatch())
            return parseStoredDateTime(text);
        return text;
    }
    }
}

namespace {

// A value as it was fetched, straight into the suite's type: integers, reals and texts the
// column's type takes as they are; the rest as the driver's value would be converted.
Variant fromFetched(const db::FetchedRow& row, int c, FieldType type)
{
    using Kind = db::FetchedRow::Kind;
    switch (row.kind(c)) {
    case Kind::Null:
        return Variant::null();
    case Kind::Integer:
        switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Unknown:
            return static_cast<std::int64_t>(row.integer(c));
        case FieldType::Float:
            return static_cast<double>(row.integer(c));
        default:
            break;
        }
        break;
    case Kind::Real:
        if (type == FieldType::Float || type == FieldType::Unknown)
            return row.real(c);
        break;
    case Kind::Text:
        // Text in an Unknown column is not taken directly: it has to pass through fromDatabase,
        // which recognises the dates of computed columns.
        if (type == FieldType::String || type == FieldType::Memo)
            return row.text(c);
        if (type == FieldType::DateTime) // the engine keeps dates as text
            return parseStoredDateTime(row.text(c));
        break;
    case Kind::Other:
        break;
    }
    return fromDatabase(row.value(c), type);
}

} // namespace

// The server takes ownership of the connection. Its methods use the pointer without a check, so it
// must not be null.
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
        // As spelled, and in capitals for any other spelling.
        for (const ProviderDef& p : knownProviders()) {
            h.insert(p.name, &p);
            // The capital form is added only if absent, so it cannot replace a provider that is
            // really spelled that way. A request for "dtsgnempre" misses at first and is then
            // found as "DTSGNEMPRE".
            if (!h.contains(p.name.toUpper()))
                h.insert(p.name.toUpper(), &p);
        }
        return h;
    }();
    if (const ProviderDef* p = porNombre.value(name, nullptr))
        return *p;
    if (const ProviderDef* p = porNombre.value(name.toUpper(), nullptr))
        return *p;
    throw DbError(msg::unknownProvider(name));
}

namespace {

// One statement text as the server runs it: scanned once, wrapped once to read no rows, and its
// result columns described once for each table they are typed by.
struct Consulta
{
    db::ParsedStatement st;
    QString sinFilas;
    struct Descritas
    {
        QStringList nombres; // the result's column names they were described from
        QList<ColumnInfo> columnas;
    };
    // Keyed by table name, since the same text run for two providers may type a column
    // differently. runQuery fills the entries.
    QHash<QString, Descritas> porTabla;
};

// Returns the cached form of a text, parsing it on first use. The reference stays good until this
// thread's cache is cleared, which a later call with a new text may do, so a caller must not keep
// it across another call.
Consulta& consulta(const QString& commandText)
{
    // The same few texts are run over and over; selections build texts of their own, so the
    // cache starts over when it grows large.
    thread_local std::unordered_map<QString, Consulta> consultas;
    thread_local TextAddressCache<Consulta*> porDireccion;
    if (Consulta* const* known = porDireccion.find(commandText))
        return **known;
    auto it = consultas.find(commandText);
    if (it != consultas.end()) {
        porDireccion.insert(commandText, &it->second);
        return it->second;
    }
    if (consultas.size() > 2048) {
        // Both caches have to go together: pointers left in porDireccion would refer to destroyed
        // entries.
        porDireccion.clear();
        consultas.clear();
    }
    Consulta c;
    c.st = db::parseStatement(commandText);
    QString text = c.st.text;
    // A closing ";" would end the statement inside the parentheses.
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
        text.chop(1);
    // "select 1;" becomes "SELECT * FROM (select 1) zn_columnas WHERE 1 = 0", which yields the
    // columns and no rows. The parameter markers inside keep their number and order, so the same
    // values fit both forms. The text in st keeps its ending.
    c.sinFilas = QStringLiteral("SELECT * FROM (%1) zn_columnas WHERE 1 = 0").arg(text);
    Consulta& nueva = consultas.emplace(commandText, std::move(c)).first->second;
    porDireccion.insert(commandText, &nueva);
    return nueva;
}

// An exact spelling wins over one that differs in case, and among equals the first is taken. The
// pointer leads into params, so it lives as long as that list; null means that the parameter was
// not given.
const ParamValue* parametro(const QList<ParamValue>& params, const QString& name)
{
    for (const ParamValue& pv : params)
        if (pv.name == name)
            return &pv;
    for (const ParamValue& pv : params)
        if (pv.name.compare(name, Qt::CaseInsensitive) == 0)
            return &pv;
    return nullptr;
}

} // namespace

// Binds the parameters by name, runs the statement and collects the converted rows. The table
// serves to type the result columns and does not limit what is read. Without withRows the caller
// gets the column descriptions and an empty row list.
ProviderData runQuery(db::Connection& connection, const QString& commandText,
                      const QList<ParamValue>& params, const QString& table, bool withRows)
{
    Consulta& c = consulta(commandText);
    if (c.st.severalStatements)
        throw DbError(msg::severalStatements());
    QList<QVariant> values;
    values.reserve(c.st.placeholders.size());
    // The statement takes one value per marker, not per name: a placeholder list of 0, 1, 0 binds
    // the first parameter twice. Given parameters that the statement does not name are ignored.
    for (const int index : c.st.placeholders) {
        const QString& name = c.st.names.at(index);
        const ParamValue* found = parametro(params, name);
        if (!found)
            throw DbError(msg::missingParameter(name));
        // The value is first brought to the type the caller declared, then to the form the engine
        // stores, so a number sent as text is bound as a number if declared as one.
        values << db::toBindValue(coerce(found->value, found->type), connection.dialect());
    }
    // Each row becomes the suite's values as it is fetched: no copy of the whole result is
    // made beside them.
    class Reader : public db::RowConsumer
    {
    public:
        Reader(ProviderData& data, Consulta::Descritas& d, const QString& table)
            : m_data(data), m_d(d), m_table(table)
        {}
        void columns(const QStringList& names) override
        {
            // Descriptions are reused while the result has the same column names. The shared-data
            // test costs nothing and spares comparing the lists; a statement whose names have
            // changed since the last run is described afresh.
            if (!names.isSharedWith(m_d.nombres) && names != m_d.nombres) {
                QList<ColumnInfo> columnas;
                columnas.reserve(names.size());
                for (const QString& col : names)
                    columnas << describeColumn(col, m_table);
                m_d.columnas = std::move(columnas);
            }
            // Kept shared with the statement's list, so the next result is known at a glance.
            m_d.nombres = names;
            m_data.columns = m_d.columnas;
            m_types.clear();
            for (const ColumnInfo& col : std::as_const(m_data.columns))
                m_types.push_back(col.type);
        }
        void row(const db::FetchedRow& row) override
        {
            // Relies on columns() having run before the first row, since m_types sets both the
            // number of values read and their conversion.
            QList<Variant> out;
            out.reserve(static_cast<qsizetype>(m_types.size()));
            for (std::size_t i = 0; i < m_types.size(); ++i)
                out << fromFetched(row, static_cast<int>(i), m_types[i]);
            m_data.rows << std::move(out);
        }

    private:
        ProviderData& m_data;
        // Refers to the cached entry itself, so what columns() works out here serves the next run
        // of the same text and table.
        Consulta::Descritas& m_d;
        const QString& m_table;
        std::vector<FieldType> m_types;
    };
    ProviderData data;
    // The index operator creates an empty entry the first time a table is used with this text. Its
    // empty name list then differs from the result's names, which makes columns() fill it.
    Reader reader(data, c.porTabla[table], table);
    connection.run(withRows ? c.st.text : c.sinFilas, values, reader);
    return data;
}

ProviderData SqlAppServer::providerOpen(const QString& providerName, const QString& commandText,
                                        const QList<ParamValue>& params, bool withRows)
{
    // The provider is looked up before the statement runs, so an unknown name is refused without
    // reaching the database.
    return runQuery(*m_connection, commandText, params, provider(providerName).table, withRows);
}

namespace {

// Null, empty and 0 all mean that the client leaves the key to the database; any other number, a
// negative one included, counts as chosen.
bool chosenKey(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toInt64() != 0;
}

} // namespace

// The statement that stores one kind of change of one table, for one list of field names. A run
// posts the same fields row after row, so the statement and the columns it names are worked out
// once and only checked against the next change.
struct SqlAppServer::ApplyShape
{
    QStringList names;                     // the change's field names, as given
    // Runs parallel to names, position by position, with null where the table has no such column.
    // providerApply relies on this to pair values with columns.
    std::vector<const ColumnDef*> columns; // the stored column of each name, or none
    std::vector<const ColumnDef*> keys;    // update and delete: the key columns
    qsizetype identityAt = -1;             // insert: the name of the assigned key
    bool identityChosen = false;           // insert: whether the client chose the key
    bool stores = false;                   // update: whether any name is a stored column
    QString sql;
};

// Keeps one shape per table and kind of change, the latest one, so two alternating field lists
// rebuild it each time. The reference returned is good until the next call for the same table and
// kind.
const SqlAppServer::ApplyShape& SqlAppServer::applyShape(const db::TableDef& table,
                                                         const RowChange& change)
{
    // A delete needs no field values, so it is given an empty list, and its shape fits every later
    // delete of that table.
    const NamedValues& named =
        change.kind == RowChange::Kind::Delete ? NamedValues() : change.values;
    std::unique_ptr<ApplyShape>& cached =
        m_shapes[std::make_pair(&table, static_cast<int>(change.kind))];
    if (cached && cached->names.size() == named.size()) {
        bool same = true;
        for (qsizetype i = 0; same && i < named.size(); ++i)
            same = named.at(i).first == cached->names.at(i);
        // The same names can still need another statement: an insert that brings its own key lists
        // the key column, and one that leaves it to the database does not.
        if (same && cached->identityAt >= 0)
            same = chosenKey(named.at(cached->identityAt).second) == cached->identityChosen;
        if (same)
            return *cached;
    }

    // The shape is built aside and stored at the end, so an exception on the way leaves the
    // previous one intact.
    auto shape = std::make_unique<ApplyShape>();
    QStringList stored;
    for (qsizetype i = 0; i < named.size(); ++i) {
        const QString& name = named.at(i).first;
        shape->names << name;
        const ColumnDef* c = table.column(name);
        shape->columns.push_back(c);
        if (!c)
            continue; // calculated or looked-up fields are not stored
        if (change.kind == RowChange::Kind::Insert && c->identity) {
            // The position is noted in both cases, but a key that is not chosen is left out of the
            // column list and asked back through the returning clause below.
            shape->identityAt = i;
            // The database assigns the key unless the client chose one.
            shape->identityChosen = chosenKey(named.at(i).second);
            if (!shape->identityChosen)
                continue;
        }
        stored << c->name;
    }
    shape->stores = !stored.isEmpty();
    if (change.kind != RowChange::Kind::Insert)
        for (const QString& key : table.primaryKey)
            shape->keys.push_back(table.column(key));
    QStringList where;
    for (const ColumnDef* k : shape->keys)
        where << k->name + QStringLiteral(" = ?");
    switch (change.kind) {
    case RowChange::Kind::Insert:
        // With the stored columns A and B of a table T this gives "INSERT INTO T (A, B) VALUES (?,
        // ?)".
        shape->sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table.name, stored.join(QLatin1String(", ")),
                     QStringList(stored.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        if (shape->identityAt >= 0 && !shape->identityChosen)
            shape->sql += m_connection->dialect().returningClause(
                shape->columns[static_cast<std::size_t>(shape->identityAt)]->name);
        break;
    case RowChange::Kind::Update:
        for (QString& set : stored)
            set += QStringLiteral(" = ?");
        // For a field A and a key K this gives "UPDATE T SET A = ? WHERE K = ?". The markers of
        // the fields stand before those of the keys, and providerApply adds its values in that
        // order.
        shape->sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(table.name, stored.join(QLatin1String(", ")),
                              where.join(QLatin1String(" AND ")));
        break;
    case RowChange::Kind::Delete:
        shape->sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                         .arg(table.name, where.join(QLatin1String(" AND ")));
        break;
    }
    cached = std::move(shape);
    return *cached;
}

// Posts one inserted, updated or deleted row and returns the key the database assigned, or an
// empty list when there is none to report. The statement comes from applyShape; the values are
// collected here for each change.
NamedValues SqlAppServer::providerApply(const QString& providerName, const RowChange& change)
{
    const ProviderDef& p = provider(providerName);
    if (p.table.isEmpty())
        throw DbError(msg::readOnlyProvider(providerName));
    const db::TableDef* table = db::findTable(p.table);
    if (!table)
        throw DbError(msg::readOnlyProvider(providerName));
    const db::Dialect& dialect = m_connection->dialect();
    const ApplyShape& shape = applyShape(*table, change);

    NamedValues assigned;
    // With no stored column the SET list would be empty and the statement invalid. An update of
    // calculated fields alone therefore ends here as a success, without touching the database.
    if (change.kind == RowChange::Kind::Update && !shape.stores)
        return assigned;
    QList<QVariant> values;
    values.reserve(change.values.size() + static_cast<qsizetype>(shape.keys.size()));
    if (change.kind != RowChange::Kind::Delete)
        for (qsizetype i = 0; i < change.values.size(); ++i) {
            const ColumnDef* c = shape.columns[static_cast<std::size_t>(i)];
            // These are the same fields that applyShape left out of the statement. The two
            // conditions must stay in step, or the values would shift against their markers.
            if (!c || (i == shape.identityAt && !shape.identityChosen))
                continue;
            values << db::toBindValue(coerce(change.values.at(i).second, fieldType(c->type)),
                                      dialect);
        }
    // Keys are taken from the original values, not the new ones, so an update that changes a key
    // still finds the row under its old key. If a name occurs more than once, the last one counts.
    for (const ColumnDef* key : shape.keys) {
        const Variant* value = nullptr;
        for (const auto& [name, v] : change.original)
            if (name.compare(key->name, Qt::CaseInsensitive) == 0)
                value = &v;
        // A null key is refused here because "= NULL" matches no row in SQL, and the user would be
        // told that somebody else had changed the record.
        if (!value || value->isNull() || value->isEmpty())
            throw DbError(msg::missingParameter(key->name));
        values << db::toBindValue(coerce(*value, fieldType(key->type)), dialect);
    }

    const db::QueryResult r = m_connection->run(shape.sql, values);
    if (change.kind == RowChange::Kind::Insert) {
        if (shape.identityAt >= 0 && !shape.identityChosen) {
            QVariant id;
            // A dialect with a returning clause delivers the new key as the first value of the
            // first row; with no row, the driver's last inserted id is used.
            if (!r.rows.isEmpty())
                id = r.rows.first().value(0);
            else
                id = r.lastInsertId; // where the insert reports the key itself
            assigned.append({shape.columns[static_cast<std::size_t>(shape.identityAt)]->name,
                             fromDatabase(id, FieldType::Integer)});
        }
    } else if (r.rowsAffected != 1) {
        // The key should match exactly one row; 0 means that it is gone or has another key by now.
        // The statement has already run at this point, so undoing its effect is up to the caller's
        // transaction.
        throw DbError(msg::rowChanged());
    }
    return assigned;
}

// The first element of the request is the statement and the rest are its parameters, by position
// in the order of the parsed names. Their number must match exactly, which also keeps the indexing
// below within the list. Returns the number of rows affected.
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
    // Adding 1 skips the statement text: placeholders 0, 1, 0 bind the elements 1, 2, 1. The
    // values carry no declared type here, so they are bound without the coercion that runQuery
    // does.
    for (const int index : st.placeholders)
        values << db::toBindValue(request.at(index + 1), connection.dialect());
    return connection.run(st.text, values).rowsAffected;
}

// Reports failure by return value instead of exception: 0 with the affected rows in data, or 1
// with the message in error. When the command fails, data keeps what it held, because the
// assignment comes after the run.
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
    // Converting as DateTime covers an engine that answers with a real date as well as one that
    // answers with text.
    return fromDatabase(r.rows.value(0).value(0), FieldType::DateTime).toDateTime();
}

// Translates a chain of codes into one name per level: three codes run the first three statements
// and give three names. A level that is not found gets the text of noExiste and the loop goes on,
// so the result has as many entries as the request.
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
        // This limit also protects the indexing of statements and names, which have four entries
        // each.
        if (request.isEmpty() || request.size() > 4)
            throw DbError(msg::diviPolLevels());
        QList<Variant> names_;
        for (qsizetype level = 0; level < request.size(); ++level) {
            QList<ParamValue> params;
            // Level k needs the codes of the levels above it too, so the third statement receives
            // p, d and m.
            for (qsizetype k = 0; k <= level; ++k)
                params.append({QString::fromLatin1(names[k]), FieldType::SmallInt, request.at(k)});
            const ProviderData d = runQuery(*m_connection, statements[level], params);
            names_ << (d.rows.isEmpty() ? Variant(msg::noExiste()) : d.rows.first().value(0));
        }
        // The result is assigned after the last level, so an error halfway leaves the caller's
        // list as it was.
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

namespace {

// A user without a row of rights on the program is blocked; the permission string it gets back
// refuses everything as well ("N" is no user type), for a client that reads it regardless.
const QString NoRights = QStringLiteral("NNNNNNNNNN");

} // namespace

// Checks the user, reads the rights on the program and the assigned companies, and fills the
// answer. Elements 1, 4 and 5 of the request are user, company and program. A return of 0 means
// that the answer was filled, not that the user may work: a blocked user gets 0 too, with the
// block stated in the answer.
int SqlAppServer::ProgramLogin(const QList<Variant>& request, QList<Variant>& answer,
                               QString& error)
{
    // The earlier login is forgotten before anything can fail, so after a failed attempt
    // AsignaEmpresa refuses every company.
    m_loggedIn = false;
    m_loginUser.clear();
    m_loginCompanies.clear();
    try {
        if (request.size() < 8)
            throw DbError(msg::loginRequestSize(request.size()));
        const QString user = VarToStr(request.at(1)).trimmed();
        const qint64 company = request.at(4).toInt64();
        const QString program = VarToStr(request.at(5)).trimmed();
        const db::Dialect& dialect = m_connection->dialect();
        const QString identity = dialect.sessionIdentityStatement();
        QString database;
        QString host;
        // A non-empty statement means that the engine knows who is connected. Its row gives the
        // user, the database and the server address, and the name in the request must equal that
        // user exactly, case included.
        if (!identity.isEmpty()) {
            const db::QueryResult r = m_connection->run(identity, {});
            const QList<QVariant> row = r.rows.value(0);
            const QString connectionUser = row.value(0).toString();
            if (user != connectionUser)
                throw DbError(msg::loginOtherUser(user, connectionUser));
            database = row.value(1).toString();
            // No address: the connection came through the local socket, so the server is here.
            host = row.value(2).isNull() ? QSysInfo::machineHostName() : row.value(2).toString();
        } else {
            // An engine that authenticates nobody takes the user as given.
            const db::QueryResult r = m_connection->run(dialect.databaseFileStatement(), {});
            database = QFileInfo(r.rows.value(0).value(0).toString()).fileName();
            host = QSysInfo::machineHostName();
        }

        const ProviderData rights =
            runQuery(*m_connection,
                     QStringLiteral("select tip_usua, per_miso, ind_bloq, tex_bloq from gn_uperm "
                                    "where cod_usua = :u and upper(cod_prog) = upper(:p)"),
                     {{QStringLiteral("u"), FieldType::String, user},
                      {QStringLiteral("p"), FieldType::String, program}},
                     QStringLiteral("GN_UPERM"));
        QString blockText;
        // Blocked is the starting value, so a user without a row of rights stays blocked; a row
        // lifts it unless its flag is "S".
        bool blocked = true;
        QString permissions = QString::number(company);
        if (rights.rows.isEmpty()) {
            blockText = msg::noProgramPermission(user, program);
            permissions += NoRights;
        } else {
            const QList<Variant>& r = rights.rows.first();
            blocked = VarToStr(r.at(2)).trimmed().toUpper() == QLatin1String("S");
            blockText = VarToStr(r.at(3));
            // The string is the company, the user type and the permissions run together: company
            // 12, type "A" and permissions "SSN" give "12ASSN".
            permissions += VarToStr(r.at(0)).trimmed() + VarToStr(r.at(1)).trimmed();
        }

        // The inner join drops assignments whose company has no row in gn_empre. Such a company is
        // missing from the lists in the answer and cannot be chosen in AsignaEmpresa either.
        const ProviderData companies = runQuery(
            *m_connection,
            QStringLiteral("select u.cod_empr, e.nom_empr from gn_uempr u join gn_empre e "
                           "on e.cod_empr = u.cod_empr where u.cod_usua = :u order by u.cod_empr"),
            {{QStringLiteral("u"), FieldType::String, user}}, QStringLiteral("GN_UEMPR"));
        QStringList codes;
        QStringList names;
        QSet<qint64> assigned;
        for (const QList<Variant>& r : companies.rows) {
            assigned.insert(r.at(0).toInt64());
            codes << QString::number(r.at(0).toInt64());
            names << VarToStr(r.at(1));
        }

        const QString serverTime =
            BuscarFechaServidor().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The client gets these values by position, so their order and number must not change.
        // Codes and names are filled by the same loop, so the entries of the two lists correspond.
        answer = {
            Variant(driverName()),
            Variant(database),
            Variant(host),
            Variant(blockText),
            Variant(blocked),
            Variant(false),
            Variant(!codes.isEmpty()),
            Variant(platform::CommaText(codes)),
            Variant(platform::CommaText(names)),
            Variant(platform::projectVersion()),
            Variant(serverTime),
            Variant(permissions),
            Variant(0),
            Variant(QStringLiteral("dd/mm/yyyy")),
            Variant(1),
            Variant(false),
        };
        // The login takes effect here, after every query has succeeded, so no half-finished login
        // is recorded.
        m_loggedIn = true;
        m_loginUser = user;
        m_loginCompanies = std::move(assigned);
        error.clear();
        return 0;
    } catch (const platform::Exception& e) {
        error = e.message();
        return 1;
    }
}

// Sets the working company if the current login has it assigned, and throws otherwise, leaving the
// previous company in place. The companies are those read at login, so one assigned later needs a
// new login.
void SqlAppServer::AsignaEmpresa(const QList<Variant>& empresa)
{
    // An empty list gives a default Variant here instead of an access out of range.
    const Variant value = empresa.value(0);
    bool assigned = false;
    if (m_loggedIn) {
        try {
            assigned = m_loginCompanies.contains(value.toInt64());
        } catch (const platform::Exception&) {
            assigned = false; // not a company code at all
        }
    }
    if (!assigned)
        throw platform::Exception(msg::companyNotAssigned(VarToStr(value), m_loginUser));
    m_company = value;
}

void SqlAppServer::ActualizarSalidas(const QString&) {}

// Transactions act on the connection that queries and row changes use, so whatever is posted
// between begin and commit belongs to one transaction.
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

void SqlAppServer::savepoint(const QString& name)
{
    m_connection->savepoint(name);
}

void SqlAppServer::releaseSavepoint(const QString& name)
{
    m_connection->releaseSavepoint(name);
}

void SqlAppServer::rollbackToSavepoint(const QString& name)
{
    m_connection->rollbackToSavepoint(name);
}

void SqlAppServer::lockUntilTransactionEnds(const QString& name)
{
    m_connection->lockUntilTransactionEnds(name);
}

qint64 SqlAppServer::statementCount() const
{
    return m_connection->statementCount();
}

qint64 SqlAppServer::lostAccessCount() const
{
    return m_connection->lostAccessCount();
}

QString SqlAppServer::lostAccessReason() const
{
    return m_connection->lostAccessReason();
}

void SqlAppServer::checkpoint()
{
    m_connection->checkpoint();
}

// The result has to be checked: false means that the lock was not obtained, and the call itself
// raises no message about it.
bool SqlAppServer::tryLockResource(const QString& resource, qint32 id)
{
    return m_connection->tryLockResource(resource, id);
}

void SqlAppServer::unlockResource(const QString& resource, qint32 id)
{
    m_connection->unlockResource(resource, id);
}

// Wraps the method of the same name for callers that prefer exceptions: a result other than 0 is
// thrown with the server's message, and success returns the number of affected rows. It works
// through the interface, so it serves any implementation of it.
qint64 ejecutarSQL(IAppServer& server, const QList<Variant>& request)
{
    Variant data;
    QString error;
    if (server.EjecutarSQL(request, data, error) != 0)
        throw platform::Exception(error);
    return data.toInt64();
}

} // namespace platform::appserver
