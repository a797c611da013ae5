#include "schemabuilder.h"

#include "dberror.h"
#include "tabledef.h"

#include <QSet>

#include <iterator>

namespace platform::db {

namespace {

const QString VersionTable = QStringLiteral("ZN_SCHEMA");

const TableDef& currentTable(const char* name)
{
    const TableDef* t = findTable(QString::fromLatin1(name));
    if (t == nullptr)
        throw DbError(QStringLiteral("Tabla desconocida: %1").arg(QString::fromLatin1(name)));
    return *t;
}

// An engine that changes neither a column's type nor a table's key in place (SQLite) gets the
// table made again with its current declaration and the rows copied over. `sources` gives, per
// column of the new table, what fills it from the old one; a column it leaves out takes its default
// (a key the database assigns gets one per row). The old table's indexes go with it, and the new
// ones are made once the table has its name.
void rebuildTable(Connection& connection, const TableDef& table,
                  const QList<std::pair<QString, QString>>& sources)
{
    const QString scratch = QStringLiteral("ZN_REHACER_") + table.name;
    TableDef renamed = table;
    renamed.name = scratch;
    connection.exec(connection.dialect().createTable(renamed).first());
    QStringList into;
    QStringList from;
    for (const auto& [column, source] : sources) {
        into << column;
        from << source;
    }
    connection.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                        .arg(scratch, into.join(QLatin1String(", ")),
                             from.join(QLatin1String(", ")), table.name));
    connection.exec(QStringLiteral("DROP TABLE %1").arg(table.name));
    connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(scratch, table.name));
    const QStringList statements = connection.dialect().createTable(table);
    for (qsizetype i = 1; i < statements.size(); ++i)
        connection.exec(statements.at(i));
}

// The columns of a table copied as they are, but for those named in `except`.
QList<std::pair<QString, QString>> sameColumns(const TableDef& table, const QStringList& except)
{
    QList<std::pair<QString, QString>> out;
    for (const ColumnDef& c : table.columns)
        if (!except.contains(c.name))
            out.append({c.name, c.name});
    return out;
}

// Version 2: a request's profession code is text (it is compared with the text of the education
// records, and a code such as "0101" keeps its zeros), and the hour-based rules of a position get
// a key of their own, so that one position can have several rules for a study mode and type.
// Stored codes become the text of their number.
void upgradeToVersion2(Connection& connection)
{
    const TableDef& requests = currentTable("NM_PRTSO");
    const TableDef& rules = currentTable("NM_PRTDP");
    const ColumnDef* profession = requests.column(QStringLiteral("COD_PROF"));
    const ColumnDef* key = rules.column(QStringLiteral("RMT_PRDP"));
    const QString text = connection.dialect().columnType(*profession);
    const QString asText = QStringLiteral("CAST(COD_PROF AS %1)").arg(text);
    if (!connection.dialect().altersTablesInPlace()) {
        auto requestColumns = sameColumns(requests, {profession->name});
        requestColumns.append({profession->name, asText});
        rebuildTable(connection, requests, requestColumns);
        rebuildTable(connection, rules, sameColumns(rules, {key->name}));
        return;
    }
    // Altered in place, the tables keep what was granted on them.
    connection.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN COD_PROF TYPE %2 USING %3")
                        .arg(requests.name, text, asText));
    const QueryResult pk =
        connection.run(connection.dialect().primaryKeyNamesStatement(), {rules.name});
    for (const QList<QVariant>& row : pk.rows) {
        const QString name = row.value(0).toString();
        if (!isPlainIdentifier(name))
            throw DbError(QStringLiteral("Nombre de restricción no válido: %1").arg(name));
        connection.exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(rules.name, name));
    }
    connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 NOT NULL")
                        .arg(rules.name, key->name, connection.dialect().columnType(*key)));
    connection.exec(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)")
                        .arg(rules.name, rules.primaryKey.join(QLatin1String(", "))));
    const QStringList statements = connection.dialect().createTable(rules);
    for (qsizetype i = 1; i < statements.size(); ++i)
        connection.exec(statements.at(i));
}

// Where the engine grants rights per role, the roles that use the suite's tables get on tables an
// upgrade makes what they hold on the companies' table (there since the first version), so the
// users keep working without a second grant; the same holds for the sequences of the keys the
// database assigns.
void grantAsTheCompanies(Connection& connection, const QStringList& tables)
{
    if (!connection.dialect().grantsRights())
        return;
    const QueryResult r = connection.run(
        connection.dialect().grantsToOthersStatement(QStringLiteral("gn_empre")), {});
    static const QStringList known = {QStringLiteral("SELECT"), QStringLiteral("INSERT"),
                                      QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    QStringList writers;
    for (const QList<QVariant>& row : r.rows) {
        const QString grantee = row.value(0).toString();
        const QString privilege = row.value(1).toString();
        if (!isPlainIdentifier(grantee) || !known.contains(privilege))
            continue;
        for (const QString& table : tables)
            connection.exec(QStringLiteral("GRANT %1 ON %2 TO %3").arg(privilege, table, grantee));
        if (privilege == QLatin1String("INSERT"))
            writers << grantee;
    }
    for (const QString& grantee : writers)
        connection.exec(
            QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1")
                .arg(grantee));
}

// Version 3: the tables of the master maintenance form: users' rights on programs, flag
// variables, the group-operation log, rules, stored merges, reports and charts, and the
// organisation trees. None of them existed, so they are made as a new database makes them.
void upgradeToVersion3(Connection& connection)
{
    QStringList made;
    for (const char* name : {"GN_UPERM", "GN_DBREV", "GN_LOGBO", "GN_REGLA", "GN_CWORD", "GN_DREPO",
                             "GN_DGRAF", "GN_ARBOL", "GN_NIVEL", "GN_ANIVE"}) {
        const TableDef& table = currentTable(name);
        for (const QString& statement : connection.dialect().createTable(table))
            connection.exec(statement);
        made << table.name;
    }
    grantAsTheCompanies(connection, made);
}

} // namespace

namespace msg {
QString sinTablasDelSistema()
{
    return QStringLiteral("La base de datos no tiene las tablas del sistema");
}
QString versionPosterior(int stored, int known)
{
    return QStringLiteral("La base de datos tiene la versión %1 de las tablas, posterior a la %2 "
                          "que conoce este programa")
        .arg(stored)
        .arg(known);
}
} // namespace msg

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                            c == QLatin1Char('_');
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

void createSchema(Connection& connection)
{
    if (storedSchemaVersion(connection) != 0)
        throw DbError(QStringLiteral("La base de datos ya tiene las tablas del sistema"));
    connection.begin();
    try {
        for (const QString& f : connection.dialect().createFunctions())
            connection.exec(f);
        for (const TableDef& t : schemaTables())
            for (const QString& statement : connection.dialect().createTable(t))
                connection.exec(statement);
        connection.exec(
            QStringLiteral("CREATE TABLE %1 (VERSION INTEGER NOT NULL)").arg(VersionTable));
        connection.run(QStringLiteral("INSERT INTO %1 (VERSION) VALUES (?)").arg(VersionTable),
                       {schemaVersion()});
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}

int upgradeSchema(Connection& connection, const UpgradeStepDone& stepDone)
{
    connection.begin();
    try {
        // The version is read under the transaction's lock, so that of two programs upgrading
        // one database at once the second finds the work done.
        const QString lock = connection.dialect().exclusiveTableLockStatement(VersionTable);
        if (!lock.isEmpty() && storedSchemaVersion(connection) != 0)
            connection.exec(lock);
        const int stored = storedSchemaVersion(connection);
        if (stored == 0)
            throw DbError(msg::sinTablasDelSistema());
        if (stored > schemaVersion())
            throw DbError(msg::versionPosterior(stored, schemaVersion()));
        using Step = void (*)(Connection&);
        // The step that takes a database of version n - 1 to version n is at index n - 2.
        static constexpr Step steps[] = {upgradeToVersion2, upgradeToVersion3};
        if (std::size(steps) != static_cast<std::size_t>(schemaVersion() - 1))
            throw DbError(QStringLiteral("Faltan pasos de actualización de las tablas"));
        for (int version = stored + 1; version <= schemaVersion(); ++version) {
            steps[version - 2](connection);
            if (stepDone)
                stepDone(version);
        }
        if (stored < schemaVersion())
            connection.run(QStringLiteral("UPDATE %1 SET VERSION = ?").arg(VersionTable),
                           {schemaVersion()});
        connection.commit();
        connection.forgetPreparedStatements();
        return stored;
    } catch (...) {
        connection.rollback();
        connection.forgetPreparedStatements();
        throw;
    }
}

int storedSchemaVersion(Connection& connection)
{
    const QueryResult exists =
        connection.run(connection.dialect().tableExistsStatement(), {VersionTable});
    if (exists.rows.value(0).value(0).toInt() == 0)
        return 0;
    const QueryResult r =
        connection.run(QStringLiteral("SELECT max(VERSION) FROM %1").arg(VersionTable), {});
    return r.rows.value(0).value(0).toInt();
}

void grantModuleAccess(Connection& connection, const QString& role)
{
    if (!connection.dialect().grantsRights())
        return;
    if (!isPlainIdentifier(role))
        throw DbError(QStringLiteral("Nombre de rol no válido: %1").arg(role));
    connection.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role));
    // A database of an earlier version lacks the tables later versions brought.
    const QueryResult present = connection.run(
        QStringLiteral("SELECT upper(table_name) FROM information_schema.tables WHERE "
                       "table_schema = current_schema()"),
        {});
    QSet<QString> tables;
    for (const QList<QVariant>& row : present.rows)
        tables.insert(row.value(0).toString());
    for (const TableDef& t : schemaTables())
        if (tables.contains(t.name))
            connection.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2")
                                .arg(t.name, role));
    connection.exec(QStringLiteral("GRANT SELECT ON %1 TO %2").arg(VersionTable, role));
    connection.exec(
        QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role));
    connection.exec(QStringLiteral("GRANT EXECUTE ON FUNCTION getdate() TO %1").arg(role));
}

} // namespace platform::db
