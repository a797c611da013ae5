/*
 * Checks what the dialects produce by running their statements on a live database of each engine
 * and looking at the results, rather than comparing the SQL text. The names test alone needs no
 * database, so it is a plain TEST; the others run once per engine on the scratch schema. Where the
 * engines differ by design, a test branches on whether the dialect's statement is empty, not on
 * the engine's name, so the dialect's own answers decide which path is checked.
 */
#include "dberror.h"
#include "dbfixture.h"
#include "dialect.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::db::Connection;
using platform::db::ConnectionSettings;
using platform::db::DbError;
using platform::db::Dialect;

namespace {

class DialectTest : public EngineTest
{
protected:
    const Dialect& dialect() const { return connection->dialect(); }

    // Gives the first column of each row as text, in the order of the result. Without rows the
    // list is empty, and value(0) on it is then a null string instead of an out of range access.
    QStringList column(const QString& statement, const QList<QVariant>& values)
    {
        QStringList out;
        for (const QList<QVariant>& row : connection->run(statement, values).rows)
            out << row.value(0).toString();
        return out;
    }
};

} // namespace

// A connection's settings name the engine by the name its dialect reports, in any case.
TEST(DialectNames, AnEngineIsFoundByTheNameItReports)
{
    struct Case
    {
        const char* name;
        std::optional<ConnectionSettings::Engine> engine;
    };
    // The cases without an engine must give a null dialect. The last one, with a trailing blank,
    // shows that only letter case is forgiven: the name is not trimmed.
    const Case cases[] = {
        {"SQLITE", ConnectionSettings::Engine::SQLite},
        {"sqlite", ConnectionSettings::Engine::SQLite},
        {"PG", ConnectionSettings::Engine::PostgreSQL},
        {"Pg", ConnectionSettings::Engine::PostgreSQL},
        {"ORA", std::nullopt},
        {"MSSQL", std::nullopt},
        {"", std::nullopt},
        {"SQLITE ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Dialect> d = Dialect::named(QString::fromLatin1(c.name));
        ASSERT_EQ(d != nullptr, c.engine.has_value());
        if (d) {
            EXPECT_EQ(d->engine(), c.engine.value());
            // Looking up by name and looking up by engine must lead to the same driver.
            EXPECT_EQ(Dialect::forEngine(*c.engine)->driverName(), d->driverName());
        }
    }
}

// The catalogue's answers: a table and a column are found whatever the case they are asked in,
// with the catalogue's own spelling, and a name the schema lacks is not.
TEST_P(DialectTest, TheCatalogueFindsTablesAndColumnsInAnyCase)
{
    // The catalogue's spelling depends on the engine: PostgreSQL folds unquoted names to lower
    // case, while SQLite keeps them as created. The test therefore takes whatever spelling comes
    // back, compares it in upper case, and uses it below as the expected answer and as the table
    // name for the column lookup.
    const QString table =
        column(dialect().catalogTableStatement(), {QStringLiteral("gn_empre")}).value(0);
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(table.toUpper(), QStringLiteral("GN_EMPRE"));

    struct Case
    {
        const char* asked;
        bool found;
    };
    // The two absent names are the real one cut short and the real one extended, so a match by
    // prefix in either direction would fail here.
    const Case tables[] = {
        {"GN_EMPRE", true}, {"Gn_Empre", true}, {"GN_EMPR", false}, {"GN_EMPRE_X", false}};
    for (const Case& c : tables) {
        SCOPED_TRACE(c.asked);
        const QString asked = QString::fromLatin1(c.asked);
        EXPECT_EQ(column(dialect().catalogTableStatement(), {asked}),
                  c.found ? QStringList{table} : QStringList{});
        // The existence statement is asked in upper case only. A missing row and a zero both read
        // as 0 here, so either form of "no" is accepted.
        EXPECT_EQ(connection->run(dialect().tableExistsStatement(), {asked.toUpper()})
                      .rows.value(0)
                      .value(0)
                      .toInt(),
                  c.found ? 1 : 0);
    }

    const Case columns[] = {{"NOM_EMPR", true}, {"nom_empr", true}, {"NOM_EMP", false}};
    for (const Case& c : columns) {
        SCOPED_TRACE(c.asked);
        const QStringList found =
            column(dialect().catalogColumnStatement(), {table, QString::fromLatin1(c.asked)});
        ASSERT_EQ(found.size(), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(found.first().toUpper(), QStringLiteral("NOM_EMPR"));
        }
    }

    EXPECT_GT(connection->run(dialect().objectCountStatement(), {}).rows.value(0).value(0).toInt(),
              0);
}

// The session tells who opened it where the server authenticates, else which file it opened.
TEST_P(DialectTest, TheSessionTellsWhoOrWhichFile)
{
    const QString identity = dialect().sessionIdentityStatement();
    // An empty statement means the dialect has no such answer.
    const QString file = dialect().databaseFileStatement();
    // Exactly one of the two answers.
    ASSERT_NE(identity.isEmpty(), file.isEmpty());
    EXPECT_EQ(file.isEmpty(), !dialect().databaseIsFile());
    if (!identity.isEmpty()) {
        const QList<QVariant> row = connection->run(identity, {}).rows.value(0);
        // The row holds three values, but only the user and the database are known to the test;
        // the third is required to be there and not compared.
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ(row.at(0).toString(), settings().user);
        EXPECT_EQ(row.at(1).toString(), settings().database);
    } else {
        const QString path = connection->run(file, {}).rows.value(0).value(0).toString();
        // Canonical paths resolve symbolic links, so a temporary directory reached through a link
        // still compares equal to the path the database reports.
        EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
                  QFileInfo(settings().file).canonicalFilePath());
    }
}

// An insert gives back the key the database assigned, by the clause the dialect adds or by
// the statement's own report.
TEST_P(DialectTest, AnInsertGivesBackTheAssignedKey)
{
    platform::db::TableDef table;
    table.name = QStringLiteral("ZN_CLAVES");
    table.columns = {
        {QStringLiteral("CLAVE"), platform::db::ColumnType::Integer, 0, 0, false, true},
        {QStringLiteral("NOMBRE"), platform::db::ColumnType::String, 10}};
    table.primaryKey = {QStringLiteral("CLAVE")};
    for (const QString& statement : dialect().createTable(table))
        connection->exec(statement);
    QList<QVariant> keys;
    for (const char* name : {"uno", "dos"}) {
        // The insert leaves CLAVE out, so its value can only come from the database.
        const platform::db::QueryResult r =
            connection->run(QStringLiteral("INSERT INTO ZN_CLAVES (NOMBRE) VALUES (?)") +
                                dialect().returningClause(QStringLiteral("CLAVE")),
                            {QString::fromLatin1(name)});
        // A returned row takes precedence; lastInsertId counts only when the added clause gave
        // none.
        keys << (r.rows.isEmpty() ? r.lastInsertId : r.rows.first().value(0));
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_FALSE(keys.at(0).isNull());
    // The keys need only differ, since the engines are not held to a first value or to a step of
    // one. Reading each name back by its key then proves that the key belongs to its own row.
    EXPECT_NE(keys.at(0).toLongLong(), keys.at(1).toLongLong());
    for (qsizetype i = 0; i < keys.size(); ++i)
        EXPECT_EQ(
            connection
                ->run(QStringLiteral("SELECT NOMBRE FROM ZN_CLAVES WHERE CLAVE = ?"), {keys.at(i)})
                .rows.value(0)
                .value(0)
                .toString(),
            i == 0 ? QStringLiteral("uno") : QStringLiteral("dos"));
}

// A lock held until the transaction ends keeps a second session waiting on the same key only,
// and is gone with the transaction. Where the dialect has no such statement, the writing
// transaction itself keeps the second session out.
TEST_P(DialectTest, ATransactionLockHoldsItsKeyUntilTheTransactionEnds)
{
    // An empty statement is the dialect's way of saying that it has no lock by key.
    if (dialect().transactionLockStatement(Dialect::LockKey::Name).isEmpty())
        GTEST_SKIP() << "the writing transaction holds the database's write lock";
    auto other = Connection::open(settings());
    // A wait longer than this is a lock the second session cannot take.
    other->exec(QStringLiteral("SET statement_timeout = 300"));
    // Tries a lock in a transaction of the second session and tells whether it was obtained. Both
    // sessions share this thread, so without the timeout a wait would never end: the holder
    // commits only after this returns. The rollback is needed either way: it gives back a lock
    // that was taken, and after an error PostgreSQL accepts nothing else in that transaction.
    const auto takes = [&](const std::function<void(Connection&)>& lock) {
        other->begin();
        bool taken = true;
        try {
            lock(*other);
        } catch (const DbError&) {
            taken = false;
        }
        other->rollback();
        return taken;
    };
    using Lock = std::function<void(Connection&)>;
    // The lambdas keep the bare pointer, which holds because the names passed are string literals.
    const auto name = [](const char* n) -> Lock {
        return [n](Connection& c) { c.lockUntilTransactionEnds(QString::fromLatin1(n)); };
    };
    const auto numbered = [](qint64 k, const char* n) -> Lock {
        return [k, n](Connection& c) { c.lockUntilTransactionEnds(k, QString::fromLatin1(n)); };
    };
    struct Case
    {
        const char* what;
        Lock held;
        Lock asked;
        bool waits;
    };
    // A key is the name alone or the number together with the name, and the two kinds never meet.
    // With 1 and NM_CONTR held, asking for 2 and NM_CONTR goes through, and so does NM_CONTR
    // without a number; only 1 and NM_CONTR again has to wait.
    const Case cases[] = {
        {"the same name", name("GN_DLOGE"), name("GN_DLOGE"), true},
        {"another name", name("GN_DLOGE"), name("NM_VAMUR"), false},
        {"the same number and name", numbered(1, "NM_CONTR"), numbered(1, "NM_CONTR"), true},
        {"another number", numbered(1, "NM_CONTR"), numbered(2, "NM_CONTR"), false},
        {"another name with the number", numbered(1, "NM_CONTR"), numbered(1, "NM_VAMUR"), false},
        {"a name against a number and that name", numbered(1, "NM_CONTR"), name("NM_CONTR"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connection->begin();
        c.held(*connection);
        // A case that waits spends the full 300 ms of the timeout here.
        EXPECT_EQ(takes(c.asked), !c.waits);
        connection->commit();
        // After the commit the same request must succeed in every case, which also shows that an
        // earlier refusal came from the lock and not from a faulty statement.
        EXPECT_TRUE(takes(c.asked)) << "released with the transaction";
    }
}

ZN_INSTANTIATE_ENGINES(DialectTest);
