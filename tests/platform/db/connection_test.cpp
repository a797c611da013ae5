/*
 * Checks the database connection and the schema functions, running the same tests on SQLite and
 * PostgreSQL wherever both can answer. Three layers are exercised: Connection::run() with values
 * for "?" marks, runCommand() and runQuery() with named parameters on top of a connection, and the
 * functions that create, upgrade and grant access to the schema. Most tests use the fixture's
 * connection and open another from settings() when a second session or another user is needed.
 * Many end by asking that no transaction is left open or that lostAccessCount() is still 0, since
 * a fault in one statement must not be taken for a lost database.
 */
#include "clock.h"
#include "dberror.h"
#include "dbfixture.h"
#include "dbmessages.h"
#include "sqlappserver.h"
#include "sqlquery.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using platform::TDateTime;
using platform::Variant;
using platform::appserver::FieldType;
using platform::appserver::ParamValue;
using platform::appserver::runCommand;
using platform::appserver::runQuery;
using platform::db::Connection;

namespace {

class ConnectionTest : public EngineTest
{};

// Builds a date-time to the minute, with m as the month and n as the minute: at(2024, 3, 15, 10,
// 30) is half past ten on 15 March. Without a time it is midnight.
TDateTime at(int y, int m, int d, int h = 0, int n = 0)
{
    return TDateTime::compose(TDateTime::encodeDate(y, m, d), TDateTime::encodeTime(h, n, 0, 0));
}

} // namespace

TEST_P(ConnectionTest, ReportsItsDriverAndRecordsTheSchemaVersion)
{
    EXPECT_EQ(connection->driverName(),
              isPostgres() ? QStringLiteral("PG") : QStringLiteral("SQLITE"));
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), platform::db::schemaVersion());
    // The fixture's database already has its schema, and creating it a second time is refused
    // instead of passing quietly over the existing tables.
    EXPECT_THROW(platform::db::createSchema(*connection), platform::db::DbError);
}

// On SQLite an assigned key is the row id: no composite key, but the key's other columns keep
// an index where no other index starts with them.
TEST_P(ConnectionTest, AssignedKeysAreTheRowIdAndTheRestOfTheKeyStaysIndexed)
{
    if (isPostgres())
        GTEST_SKIP() << "the layout of SQLite files";
    // Lists the indexes of a table that were made by a CREATE INDEX. SQLite keeps no sql text for
    // those it creates itself for a key or a unique constraint, and the condition on sql leaves
    // them out.
    const auto indices = [&](const QString& table) {
        QStringList names;
        for (const auto& row :
             connection
                 ->run(QStringLiteral("select name from sqlite_master where type = 'index' and "
                                      "tbl_name = ? and sql is not null order by name"),
                       {table})
                 .rows)
            names << row.first().toString();
        return names;
    };
    EXPECT_EQ(indices(QStringLiteral("GN_DLOGE")), QStringList{QStringLiteral("IX_GN_DLOGE_PK")});
    EXPECT_FALSE(indices(QStringLiteral("NM_VAMUR")).contains(QStringLiteral("IX_NM_VAMUR_PK")));
    EXPECT_FALSE(indices(QStringLiteral("NM_VAMUR")).contains(QStringLiteral("IX_NM_VAMUR_RMT")));
    EXPECT_EQ(connection
                  ->run(QStringLiteral("select pk from pragma_table_info('NM_VAMUR') where name = "
                                       "'RMT_PRIT'"),
                        {})
                  .rows.first()
                  .first()
                  .toInt(),
              1);
}

// The same statement texts, with the same bound values, give the same rows on both engines.
TEST_P(ConnectionTest, OneTableOfStatementsRunsOnBothEngines)
{
    runCommand(*connection, {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                            "nit_empr) values (:c, 'E', :n, 900)"),
                             1, QStringLiteral("Compañía Uno")});
    runCommand(*connection, {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                            "nit_empr) values (:c, 'E', :n, 900)"),
                             2, QStringLiteral("Dos")});
    // One moment inside 15 March and one at the first instant of the 16th, so that a range over
    // the 15th has a row to include and a row just past its end.
    const TDateTime d1 = at(2024, 3, 15, 10, 30);
    const TDateTime d2 = at(2024, 3, 16);
    // Errors 1, 2 and 3 are stored: the first on the 15th, the others at midnight on the 16th. The
    // text has the name :f twice but the list holds a single value for it, so seven values fill
    // eight places.
    for (const auto& [empr, rmt, when] :
         {std::tuple{1, 1, d1}, std::tuple{1, 2, d2}, std::tuple{2, 3, d2}})
        runCommand(*connection,
                   {QStringLiteral(
                        "insert into gn_dloge (cod_empr, rmt_logp, cod_usua, cod_prog, fec_proc, "
                        "rmt_erro, rmt_thrd, txt_erro, act_usua, act_hora, act_esta) "
                        "values (:e, :l, :u, :p, :f, :r, 0, :t, 'ADMIN', :f, 'A')"),
                    empr, 7, QStringLiteral("ADMIN"), QStringLiteral("ZNMVAMUR"), when, rmt,
                    QStringLiteral("texto con ' comilla")});

    // Each case is a text, its parameters with their types, and the rows expected in order. The
    // range from 0:00 to 23:59 on the 15th takes in only the first log row, so its count is 1. In
    // the last case the whole text with its quotes is compared with the names as one value, and no
    // company is called that.
    struct Case
    {
        const char* sql;
        QList<ParamValue> params;
        QList<QList<Variant>> rows;
    } cases[] = {
        {"select cod_empr, nom_empr from gn_empre where cod_empr = :cod_empr",
         {{QStringLiteral("cod_empr"), FieldType::SmallInt, 1}},
         {{1, QStringLiteral("Compañía Uno")}}},
        {"select count(*) as n from gn_dloge where fec_proc between :ini and :fin",
         {{QStringLiteral("ini"), FieldType::DateTime, at(2024, 3, 15)},
          {QStringLiteral("fin"), FieldType::DateTime, at(2024, 3, 15, 23, 59)}},
         {{1}}},
        {"select rmt_erro from gn_dloge where fec_proc = :f order by rmt_erro",
         {{QStringLiteral("f"), FieldType::DateTime, d2}},
         {{2}, {3}}},
        {"select txt_erro from gn_dloge where cod_empr = :e and rmt_erro = :r",
         {{QStringLiteral("e"), FieldType::SmallInt, 2},
          {QStringLiteral("r"), FieldType::Integer, 3}},
         {{QStringLiteral("texto con ' comilla")}}},
        {"select fec_proc from gn_dloge where rmt_erro = :r",
         {{QStringLiteral("r"), FieldType::Integer, 1}},
         {{d1}}},
        {"select nom_empr from gn_empre where nom_empr = :n",
         {{QStringLiteral("n"), FieldType::String, QStringLiteral("x' or '1'='1")}},
         {}},
    };
    for (const auto& c : cases) {
        const auto data = runQuery(*connection, QString::fromUtf8(c.sql), c.params, QString());
        QList<QList<Variant>> rows;
        // The row is copied because its numbers are changed below. An engine may deliver a whole
        // number as a floating one; since no case expects a fraction, those are turned into
        // integers before comparing.
        for (auto row : data.rows) {
            for (Variant& v : row)
                if (v.type() == Variant::Type::Float)
                    v = static_cast<std::int64_t>(v.toDouble());
            rows << row;
        }
        EXPECT_EQ(rows.size(), c.rows.size()) << c.sql;
        // A wrong number of rows has already been reported above; stopping at the shorter list
        // lets the remaining rows be compared without reading past either end.
        for (qsizetype i = 0; i < std::min(rows.size(), c.rows.size()); ++i)
            for (qsizetype j = 0; j < c.rows.at(i).size(); ++j)
                EXPECT_EQ(VarCompare(rows.at(i).value(j), c.rows.at(i).at(j)),
                          std::partial_ordering::equivalent)
                    << c.sql << " row " << i << " col " << j << ": "
                    << VarToStr(rows.at(i).value(j)).toStdString();
    }
}

TEST_P(ConnectionTest, GetDateIsTheServersClock)
{
    // Neither engine has a getdate() function of its own, so this text works only because the
    // connection supplies it.
    const auto r =
        runQuery(*connection, QStringLiteral("select getdate() as ahora"), {}, QString());
    ASSERT_EQ(r.rows.size(), 1);
    const TDateTime now = platform::Now();
    // Two seconds are allowed, written as a fraction of a day. On PostgreSQL the server's clock is
    // compared with that of this process, so the two have to agree that closely.
    EXPECT_NEAR(r.rows.at(0).at(0).toDateTime().value(), now.value(), 2.0 / 86400);
}

TEST_P(ConnectionTest, ASecondStatementAndMissingValuesAreRefused)
{
    EXPECT_THROW(
        runCommand(*connection, {QStringLiteral("delete from gn_empre; delete from gn_dloge")}),
        platform::db::DbError);
    // A name without a value is an error and is not bound as null. The same holds for the query
    // below, whose parameter list is empty.
    EXPECT_THROW(
        runCommand(*connection, {QStringLiteral("delete from gn_empre where cod_empr = :c")}),
        platform::db::DbError);
    EXPECT_THROW(runQuery(*connection, QStringLiteral("select * from gn_empre where cod_empr = :c"),
                          {}, QString()),
                 platform::db::DbError);
}

// A prepared statement run again with other values: each run sees exactly its own values, a null
// after a value and back, a number after a text of the same digits, and everything again after
// a run that failed.
TEST_P(ConnectionTest, EachRunOfAStatementSeesItsOwnValues)
{
    // The text is the same in every run, so the connection can reuse one prepared statement, and
    // values left over from the run before would show up in the rows.
    const QString insert = QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                          "nit_empr, uni_dade) values (?, ?, ?, ?, ?)");
    const QVariant none;
    // The order of the rows is the test: the same text twice, then a text followed by null, null
    // twice, null followed by text, the text 7 followed by the number 7, and a number followed by
    // text. After that an empty text, a null one and an empty one again. Sorting or thinning the
    // list would lose these changes. Company 8 is missing because it is stored later, after the
    // failing run.
    const struct
    {
        int empresa;
        QVariant unidad;
        QString leida; // as read back; "-" for null
    } runs[] = {
        {1, QStringLiteral("PESO"), QStringLiteral("PESO")},
        {2, QStringLiteral("PESO"), QStringLiteral("PESO")},
        {3, none, QStringLiteral("-")},
        {4, none, QStringLiteral("-")},
        {5, QStringLiteral("7"), QStringLiteral("7")},
        {6, 7, QStringLiteral("7")},
        {7, QStringLiteral("DOLAR"), QStringLiteral("DOLAR")},
        // An empty text and a null one are equal as texts but not as values to store.
        {9, QString(QLatin1String("")), QString(QLatin1String(""))},
        {10, QString(), QStringLiteral("-")},
        {11, QString(QLatin1String("")), QString(QLatin1String(""))},
    };
    for (const auto& r : runs)
        connection->run(insert,
                        {r.empresa, QStringLiteral("E"), QStringLiteral("Empresa"), 900, r.unidad});
    // A key already taken fails; the next run binds all of its values again.
    EXPECT_THROW(connection->run(insert, {7, QStringLiteral("E"), QStringLiteral("Otra"), 901,
                                          QStringLiteral("EURO")}),
                 platform::db::DbError);
    // The failed run had EURO as its unit. A null here, read back below, shows that nothing of
    // that run stayed bound.
    connection->run(insert, {8, QStringLiteral("E"), QStringLiteral("Empresa"), 900, none});

    const QString select = QStringLiteral("select uni_dade from gn_empre where cod_empr = ?");
    for (const auto& r : runs) {
        const auto rows = connection->run(select, {r.empresa}).rows;
        ASSERT_EQ(rows.size(), 1) << r.empresa;
        const QVariant v = rows.first().first();
        // Null and the empty text both turn into an empty string, so null is shown as "-" to keep
        // companies 9 and 10 apart.
        EXPECT_EQ(v.isNull() ? QStringLiteral("-") : v.toString(), r.leida) << r.empresa;
    }
    EXPECT_TRUE(connection->run(select, {8}).rows.first().first().isNull());
    // Equal as numbers, not as values to bind: SQLite tells the three apart.
    if (!isPostgres()) {
        // typeof() gives the type SQLite received. The parameter has no column whose type could
        // convert it first, so a wrong binding cannot hide.
        const QString kind = QStringLiteral("select typeof(?)");
        EXPECT_EQ(connection->run(kind, {QStringLiteral("7")}).rows.first().first().toString(),
                  QStringLiteral("text"));
        EXPECT_EQ(connection->run(kind, {7}).rows.first().first().toString(),
                  QStringLiteral("integer"));
        EXPECT_EQ(connection->run(kind, {7.0}).rows.first().first().toString(),
                  QStringLiteral("real"));
    }
    // The run that failed on the key of company 7 left no row behind.
    EXPECT_EQ(connection
                  ->run(QStringLiteral("select count(*) from gn_empre where nom_empr = ?"),
                        {QStringLiteral("Otra")})
                  .rows.first()
                  .first()
                  .toInt(),
              0);
}

TEST_P(ConnectionTest, ARolledBackTransactionLeavesNothing)
{
    // The rollback removes company 9, and the connection can start a new transaction straight
    // away. Only company 8, which was committed, is left to read.
    connection->begin();
    runCommand(*connection, {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                            "nit_empr) values (:c, 'E', :n, 900)"),
                             9, QStringLiteral("Nueve")});
    connection->rollback();
    connection->begin();
    runCommand(*connection, {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                            "nit_empr) values (:c, 'E', :n, 900)"),
                             8, QStringLiteral("Ocho")});
    connection->commit();
    const auto r =
        runQuery(*connection, QStringLiteral("select cod_empr from gn_empre"), {}, QString());
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows.at(0).at(0).toInt64(), 8);
    EXPECT_GT(connection->statementCount(), 4);
}

// Every kind of value the suite binds comes back as it went in: texts with quotes, placeholders
// and accents, the empty text apart from NULL, bytes with zeros, integers beyond a double's
// precision, doubles and date-times to the millisecond.
TEST_P(ConnectionTest, EveryKindOfValueComesBackAsItWasBound)
{
    // The binary type is the one column that the two engines spell differently. TIMESTAMP(3) keeps
    // the milliseconds that the last check needs.
    connection->exec(QStringLiteral("CREATE TABLE zn_valores (k INTEGER PRIMARY KEY, t "
                                    "VARCHAR(60), b %1, r DOUBLE PRECISION, g BIGINT, f "
                                    "TIMESTAMP(3))")
                         .arg(isPostgres() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    const TDateTime when = TDateTime::compose(TDateTime::encodeDate(2024, 3, 15),
                                              TDateTime::encodeTime(10, 30, 5, 123));
    // The first text holds marks that mean something in a statement, such as ?, $1, :x and --,
    // which must stay plain characters in a value. 9007199254740993 is 2 to the power 53 plus 1,
    // the first whole number a double cannot hold, so any detour through a double would change it.
    // The bytes are built with an explicit length because a zero byte would otherwise end them.
    struct Case
    {
        QString text; // a null QString is NULL
        QByteArray bytes;
        double real;
        qint64 big;
    } cases[] = {
        {QStringLiteral("o'Neil ? $1 :x -- ñandú €"), QByteArray("\0'\x01\xff", 4), 0.1,
         9007199254740993LL},
        {QStringLiteral(""), QByteArray(), -1e300, -9223372036854775807LL},
        {QString(), QByteArray("\0", 1), 12345.678, 0},
    };
    const QString insert =
        QStringLiteral("insert into zn_valores (k, t, b, r, g, f) values (:k, :t, :b, :r, :g, :f)");
    for (int k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        // Null texts and bytes are turned into a null Variant here, while the empty text of the
        // second case goes in as a text. Without the distinction the two would be stored alike.
        runCommand(*connection, {insert, k, c.text.isNull() ? Variant::null() : Variant(c.text),
                                 c.bytes.isNull() ? Variant::null() : Variant(c.bytes), c.real,
                                 static_cast<std::int64_t>(c.big), when});
    }
    for (int k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(k);
        const auto data = runQuery(
            *connection, QStringLiteral("select t, b, r, g, f from zn_valores where k = :k"),
            {{QStringLiteral("k"), FieldType::Integer, k}}, QString());
        ASSERT_EQ(data.rows.size(), 1);
        const QList<Variant>& row = data.rows.first();
        // Whether the value is null is compared first, and its content only where there is one. A
        // null read where an empty text was stored is then reported as such.
        EXPECT_EQ(row.at(0).isNull(), c.text.isNull());
        if (!c.text.isNull()) {
            EXPECT_EQ(row.at(0).toString(), c.text);
        }
        EXPECT_EQ(row.at(1).isNull(), c.bytes.isNull());
        if (!c.bytes.isNull()) {
            EXPECT_EQ(row.at(1).toBytes(), c.bytes);
        }
        // Compared exactly, with no tolerance: 0.1 and -1e300 have to come back as the same double
        // that went in.
        EXPECT_EQ(row.at(2).toDouble(), c.real);
        EXPECT_EQ(row.at(3).toInt64(), c.big);
        EXPECT_EQ(row.at(4).type(), Variant::Type::DateTime);
        // The tolerance is a tenth of a millisecond, so losing the 123 milliseconds, or rounding
        // them to 120, fails.
        EXPECT_NEAR(row.at(4).toDateTime().value(), when.value(), 0.0001 / 86400);
    }
}

// A result that cannot be read to its end (a stored date that is no date) leaves no statement
// open on the session: the table it read can be dropped and a transaction runs as before.
TEST_P(ConnectionTest, AResultReadOnlyInPartLeavesNoStatementOpen)
{
    // The column has the name of a date in GN_DLOGE but holds text. The query below names that
    // table, so its values are read as dates and the first of them cannot be converted. The second
    // row is there so that something is still unread when the reading breaks off.
    connection->exec(QStringLiteral("CREATE TABLE zn_fechas (fec_proc VARCHAR(20))"));
    connection->exec(QStringLiteral("INSERT INTO zn_fechas (fec_proc) VALUES ('no es fecha')"));
    connection->exec(QStringLiteral("INSERT INTO zn_fechas (fec_proc) VALUES ('tampoco')"));
    EXPECT_THROW(runQuery(*connection, QStringLiteral("select fec_proc from zn_fechas"), {},
                          QStringLiteral("GN_DLOGE")),
                 platform::db::DbError);
    connection->begin();
    // SQLite refuses to drop a table while a statement is still reading from it, so this step
    // shows that the broken query was closed.
    EXPECT_NO_THROW(connection->exec(QStringLiteral("DROP TABLE zn_fechas")));
    EXPECT_NO_THROW(connection->commit());
    // A value that cannot be converted is a fault of the data and must not be counted as a lost
    // database.
    EXPECT_EQ(connection->lostAccessCount(), 0);
}

// On PostgreSQL a statement is prepared once in the protocol and its values travel beside it:
// the server holds the text with its parameters, never a value spelled into it.
TEST_P(ConnectionTest, ValuesReachTheServerAsParametersOfAPreparedStatement)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite binds in the process";
    const QString sql = QStringLiteral("select count(*) from gn_empre where nom_empr = ?");
    // Both runs use one text with different values. Neither value is a stored name, so both counts
    // are 0, quotes or not.
    for (const QString& name : {QStringLiteral("x' or '1'='1"), QStringLiteral("Otra")})
        EXPECT_EQ(connection->run(sql, {name}).rows.value(0).value(0).toLongLong(), 0);
    // The view lists the prepared statements of the current session, so the question has to go
    // through the same connection. The "?" has become $1 on the way to the server, and the text is
    // searched for in that form.
    const auto held = connection->run(
        QStringLiteral("select from_sql, parameter_types::text from pg_prepared_statements "
                       "where statement = ?"),
        {QStringLiteral("select count(*) from gn_empre where nom_empr = $1")});
    // One row for two runs: the second used the statement that the first had prepared.
    ASSERT_EQ(held.rows.size(), 1);
    // from_sql is true for a statement made with the PREPARE command and false for one prepared
    // through the protocol.
    EXPECT_FALSE(held.rows.first().at(0).toBool());
    EXPECT_EQ(held.rows.first().at(1).toString(), QStringLiteral("{text}"));
}

// The statements the connection forgets, the server forgets too: all at once when asked, the
// oldest when the connection holds too many, and those forgotten inside a failed transaction
// once it is over.
TEST_P(ConnectionTest, TheServerForgetsTheStatementsTheConnectionForgets)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite holds its statements in the process";
    // Counts the connection's statements by the prefix of their names. The counting query is
    // itself prepared by the connection, so it is part of its own result: after everything is
    // forgotten the answer is 1, not 0.
    const auto held = [&] {
        return connection
            ->run(QStringLiteral("select count(*) from pg_prepared_statements where "
                                 "starts_with(name, 'zn_st_')"),
                  {})
            .rows.value(0)
            .value(0)
            .toLongLong();
    };
    // The number k is written into the text, which makes each statement different, so each has to
    // be prepared on its own.
    const auto runDistinct = [&](int from, int count) {
        for (int k = from; k < from + count; ++k)
            connection->run(QStringLiteral("select cast(? as integer) + %1").arg(k), {1});
    };
    runDistinct(0, 5);
    // Five statements and the counting one make at least six.
    EXPECT_GE(held(), 6);
    connection->forgetPreparedStatements();
    EXPECT_EQ(held(), 1);

    runDistinct(0, 300);
    // 300 different texts were run, but the connection lets the oldest go and stays within 256,
    // the counting statement included.
    EXPECT_LE(held(), 256);

    connection->forgetPreparedStatements();
    runDistinct(0, 3);
    connection->begin();
    // After this error PostgreSQL refuses further commands until the transaction ends. Statements
    // forgotten now cannot be released on the server yet, so the connection has to remember them.
    EXPECT_THROW(connection->run(QStringLiteral("select * from zn_no_existe"), {}),
                 platform::db::DbError);
    connection->forgetPreparedStatements();
    connection->rollback();
    // Once the transaction is over the releases can be sent. If those from the failed transaction
    // had been lost, more than the counting statement would still be held.
    connection->forgetPreparedStatements();
    EXPECT_EQ(held(), 1);
}

// A COMMIT can fail on its own (a deferred constraint here; a full disk or a busy database on
// SQLite): the transaction is then over on both engines, its rows gone, and the connection and
// every other session write again.
TEST_P(ConnectionTest, AFailedCommitLeavesNoTransactionOpen)
{
    connection->exec(QStringLiteral("CREATE TABLE zn_padre (id INTEGER PRIMARY KEY)"));
    connection->exec(QStringLiteral("CREATE TABLE zn_hija (id INTEGER PRIMARY KEY, padre INTEGER "
                                    "REFERENCES zn_padre (id) DEFERRABLE INITIALLY DEFERRED)"));
    // The row points to a parent 99 that does not exist. The constraint is deferred, so the insert
    // passes and the check is made at the commit, which is where it fails.
    connection->begin();
    connection->exec(QStringLiteral("INSERT INTO zn_hija (id, padre) VALUES (1, 99)"));
    EXPECT_THROW(connection->commit(), platform::db::DbError);
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(connection->lostAccessCount(), 0);

    // The same connection writes again, which needs the failed transaction to be closed.
    connection->begin();
    connection->exec(QStringLiteral("INSERT INTO zn_padre (id) VALUES (1)"));
    connection->commit();
    // A second session writes too. On SQLite a transaction still open in the first would hold the
    // lock and block this one.
    auto other = Connection::open(settings());
    other->begin();
    other->exec(QStringLiteral("INSERT INTO zn_padre (id) VALUES (2)"));
    other->commit();
    // Both counts are packed into one number: two parents times ten plus no children is 20. A
    // child row left over from the failed commit would make it 21.
    EXPECT_EQ(runQuery(*connection,
                       QStringLiteral("select (select count(*) from zn_padre) * 10 + (select "
                                      "count(*) from zn_hija)"),
                       {}, QString())
                  .rows.at(0)
                  .at(0)
                  .toInt64(),
              20);
}

// A run stops on a lost database only: what a statement does wrong on its own, the row it fails
// mid-walk included, is never taken for one (PostgreSQL gives each of them a SQLSTATE).
TEST_P(ConnectionTest, AStatementsOwnFaultIsNotALostDatabase)
{
    connection->exec(QStringLiteral("CREATE TABLE zn_f (id INTEGER PRIMARY KEY, t VARCHAR(3))"));
    connection->exec(QStringLiteral("INSERT INTO zn_f (id, t) VALUES (1, 'a')"));
    connection->exec(QStringLiteral("INSERT INTO zn_f (id, t) VALUES (0, 'b')"));
    const QStringList faults = {
        QStringLiteral("INSERT INTO zn_f (id, t) VALUES (1, 'x')"),
        QStringLiteral("INSERT INTO zn_f (id, t) VALUES (NULL, 'x')"),
        QStringLiteral("SELEC 1"),
        QStringLiteral("SELECT * FROM zn_no_existe"),
        QStringLiteral("SELECT id FROM zn_f WHERE id = ? AND t = ?"),
    };
    for (const QString& sql : faults) {
        SCOPED_TRACE(sql.toStdString());
        try {
            connection->run(sql, {1});
            ADD_FAILURE() << "ran";
        } catch (const platform::db::DbError& e) {
            // lostAccess() is how a caller tells a lost database from a bad statement. A true
            // value here would stop a whole run over one faulty text.
            EXPECT_FALSE(e.lostAccess()) << e.message().toStdString();
        }
    }
    // The rows come with id 1 first and id 0 second: 10 / 1 works and 10 / 0 fails, and the cast
    // likewise fails on the 'x' of id 0. The check is for PostgreSQL because SQLite raises no
    // error for either, giving null for the division and 0 for the cast.
    if (isPostgres()) {
        // Each fails at its own row, once the first rows have been read.
        for (const QString& sql :
             {QStringLiteral("SELECT 10 / id FROM zn_f ORDER BY id DESC"),
              QStringLiteral("SELECT CAST(CASE WHEN id = 0 THEN 'x' ELSE '1' END AS integer) FROM "
                             "zn_f ORDER BY id DESC")}) {
            SCOPED_TRACE(sql.toStdString());
            try {
                connection->run(sql, {});
                ADD_FAILURE() << "ran";
            } catch (const platform::db::DbError& e) {
                EXPECT_FALSE(e.lostAccess()) << e.message().toStdString();
            }
        }
    }
    // The connection's own counter has to agree with the errors: none of these faults was noted as
    // a loss.
    EXPECT_EQ(connection->lostAccessCount(), 0);
}

// A text with no statement in it, however it reaches the database, is the caller's fault told in
// Spanish: never a lost database, and the connection goes on working.
TEST_P(ConnectionTest, ATextOfOnlyBlanksOrCommentsIsRefusedAsEmpty)
{
    const QStringList texts = {
        QString(),
        QStringLiteral(" \n\t "),
        QStringLiteral("-- nada"),
        QStringLiteral("/* nada */"),
        QStringLiteral("  -- nada\n  /* tampoco */  "),
    };
    // The three ways a text can reach the database: run() with values, exec() without, and
    // runCommand() on top of the connection. Each text is tried on each way, fifteen combinations
    // in all.
    const std::function<void(const QString&)> ways[] = {
        [&](const QString& sql) { connection->run(sql, {}); },
        [&](const QString& sql) { connection->exec(sql); },
        [&](const QString& sql) { runCommand(*connection, {sql}); },
    };
    for (const QString& sql : texts) {
        for (std::size_t way = 0; way < std::size(ways); ++way) {
            SCOPED_TRACE(sql.toStdString() + " way " + std::to_string(way));
            try {
                ways[way](sql);
                ADD_FAILURE() << "ran";
            } catch (const platform::db::DbError& e) {
                // The same message is expected on both engines and for each way in, so it has to
                // come from the program and not from the engine.
                EXPECT_EQ(e.message(), platform::db::msg::emptyStatement());
                EXPECT_FALSE(e.lostAccess());
            }
        }
    }
    EXPECT_EQ(connection->lostAccessCount(), 0);
    // An ordinary statement afterwards shows that the refusals left the connection usable.
    EXPECT_EQ(connection->run(QStringLiteral("select 1"), {}).rows.size(), 1);
}

// A text of two statements runs neither of them; what follows the one statement may be blanks,
// semicolons and comments.
TEST_P(ConnectionTest, ATextOfSeveralStatementsRunsNone)
{
    connection->exec(QStringLiteral("CREATE TABLE zn_v (id INTEGER PRIMARY KEY)"));
    // The first text would store two rows. The second would store one and delete it again, so its
    // refusal is seen in the error rather than in the count.
    const QStringList several = {
        QStringLiteral("INSERT INTO zn_v (id) VALUES (1); INSERT INTO zn_v (id) VALUES (2)"),
        QStringLiteral("INSERT INTO zn_v (id) VALUES (1);\n-- luego\nDELETE FROM zn_v"),
    };
    for (const QString& sql : several) {
        SCOPED_TRACE(sql.toStdString());
        try {
            connection->run(sql, {});
            ADD_FAILURE() << "ran";
        } catch (const platform::db::DbError& e) {
            EXPECT_FALSE(e.lostAccess()) << e.message().toStdString();
            // On PostgreSQL the test asks only that the text fails without counting as a lost
            // database; the Spanish message is compared on SQLite.
            if (!isPostgres()) {
                EXPECT_EQ(e.message(), platform::db::msg::severalStatements());
            }
        }
        // PostgreSQL runs each statement of a text that is not prepared.
        if (!isPostgres()) {
            try {
                connection->exec(sql);
                ADD_FAILURE() << "ran";
            } catch (const platform::db::DbError& e) {
                EXPECT_EQ(e.message(), platform::db::msg::severalStatements());
            }
        }
    }
    // No row was stored: had the first text run only its first statement, the count would be 1.
    EXPECT_EQ(connection->run(QStringLiteral("SELECT count(*) FROM zn_v"), {})
                  .rows.value(0)
                  .value(0)
                  .toLongLong(),
              0);
    for (const QString& sql :
         {QStringLiteral("INSERT INTO zn_v (id) VALUES (3);"),
          QStringLiteral("INSERT INTO zn_v (id) VALUES (4); -- fin"),
          QStringLiteral("INSERT INTO zn_v (id) VALUES (5) /* fin */ ;\n ;")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_NO_THROW(connection->run(sql, {}));
    }
    // exec() accepts a comment after the statement as run() does.
    connection->exec(QStringLiteral("INSERT INTO zn_v (id) VALUES (6); /* fin */"));
    // The rows with ids 3, 4, 5 and 6, one from each text that was accepted.
    EXPECT_EQ(connection->run(QStringLiteral("SELECT count(*) FROM zn_v"), {})
                  .rows.value(0)
                  .value(0)
                  .toLongLong(),
              4);
    EXPECT_EQ(connection->lostAccessCount(), 0);
}

// A "?" left in a command's text asks for a value the command does not give.
TEST_P(ConnectionTest, AStrayPlaceholderIsAMissingValueToldInSpanish)
{
    try {
        runCommand(
            *connection,
            {QStringLiteral("delete from gn_empre where cod_empr = :c and nom_empr = ?"), 1});
        ADD_FAILURE() << "ran";
    } catch (const platform::db::DbError& e) {
        // The text needs two values, one for :c and one for the "?", and the list has one. The
        // message gives the number needed first.
        EXPECT_EQ(e.message(), platform::db::msg::parameterCount(2, 1));
    }
}

// One session holds a row changed but not committed while another thread wants to change it too.
// The second must wait for the commit and then build on its result, on both engines, though they
// wait at different points: SQLite at the begin, PostgreSQL at the update.
TEST_P(ConnectionTest, TwoWritersQueueInsteadOfFailing)
{
    runCommand(*connection,
               {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                               "values (1, 'E', 'Uno', 900)")});
    // The flags are shared between the running threads and are therefore atomic. secondError is a
    // plain string: the second thread writes it, and it is read only after the join.
    std::atomic<bool> firstCommitted{false};
    std::atomic<bool> secondSawCommit{false};
    std::string secondError;
    connection->begin();
    runCommand(*connection,
               {QStringLiteral("update gn_empre set nom_empr = 'A' where cod_empr = 1")});
    std::thread second([&] {
        // An exception that left the thread's function would end the whole program, so it is
        // caught here and its text handed over for the check at the end.
        try {
            auto other = Connection::open(settings());
            other->begin(); // waits for the first writer on SQLite
            // A read before the write: with a deferred begin its snapshot would be stale by the
            // time it may write, and the write would fail instead of waiting.
            runQuery(*other, QStringLiteral("select max(cod_empr) from gn_empre"), {}, QString());
            runCommand(*other,
                       {QStringLiteral(
                           "update gn_empre set nom_empr = nom_empr || 'B' where cod_empr = 1")});
            // Read after the update has gone through. If the second writer had not waited, the
            // flag would still be false at this point.
            secondSawCommit = firstCommitted.load();
            other->commit();
        } catch (const std::exception& e) {
            secondError = e.what();
        }
    });
    // Gives the second thread time to reach its wait. On a slow machine it may arrive later; the
    // test then still passes but proves less.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set before the commit, since the second writer may wake and read the flag before commit()
    // has returned here.
    firstCommitted = true;
    connection->commit();
    second.join();
    EXPECT_EQ(secondError, std::string());
    EXPECT_TRUE(secondSawCommit.load());
    const auto r =
        runQuery(*connection, QStringLiteral("select nom_empr from gn_empre"), {}, QString());
    // The first writer set 'A' and the second added 'B' to what it found. "UnoB" would mean that
    // the second had worked on the old name, and "A" that its change was lost.
    EXPECT_EQ(r.rows.at(0).at(0).toString(), QStringLiteral("AB"));
}

TEST(SqliteFile, IsCreatedForTheOwnerOnly)
{
    QTemporaryDir dir;
    platform::db::ConnectionSettings s;
    s.file = dir.filePath(QStringLiteral("nuevo.db"));
    auto c = Connection::open(s);
    // Read and write for the owner and nothing for the group or others.
    EXPECT_EQ(testsupport::mode(s.file), 0600U);
    // In WAL mode readers can go on while another connection writes. The mode is stored in the
    // file, so later connections find it as well.
    const auto r = runQuery(*c, QStringLiteral("pragma journal_mode"), {}, QString());
    EXPECT_EQ(r.rows.at(0).at(0).toString(), QStringLiteral("wal"));
}

TEST(SqliteFile, AFileThatIsNoDatabaseIsNamedInSpanishAndKeptAsItWas)
{
    QTemporaryDir dir;
    platform::db::ConnectionSettings s;
    s.file = dir.filePath(QStringLiteral("texto.db"));
    {
        // The surrounding block closes the file, so its bytes are written out before the
        // connection tries to open it.
        QFile f(s.file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    try {
        auto c = Connection::open(s);
        FAIL() << "opened";
    } catch (const platform::db::DbError& e) {
        // Only the beginning is compared: the sentence with the file's path. What follows the
        // colon is left open.
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("El archivo '%1' no es una base de datos SQLite que se pueda usar: ")
                .arg(s.file)))
            << e.message().toStdString();
    }
    QFile f(s.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refused file still has its 4096 letters: opening it neither emptied it nor wrote a
    // database header over it.
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

// Gives the suite its engines. The tests of the same suite that follow are covered too, because
// GoogleTest combines tests and parameters when the program starts.
ZN_INSTANTIATE_ENGINES(ConnectionTest);

// Creates a group without login and a member of it, grants the module's rights to the group alone,
// and then works as the member. What the member can do therefore comes from the group.
TEST_P(ConnectionTest, TheUsersGroupRoleMayReadAndWriteRowsButNotChangeTables)
{
    if (!isPostgres())
        GTEST_SKIP() << "roles exist on PostgreSQL only";
    // Roles belong to the whole PostgreSQL server and not to one database, so fixed names would
    // collide with those of a test running beside this one.
    const QString suffix = settings().database; // unique per test
    const QString group = QStringLiteral("g_") + suffix;
    const QString member = QStringLiteral("u_") + suffix;
    connection->exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(group));
    connection->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clave-de-prueba' IN ROLE %2")
                         .arg(member, group));
    platform::db::grantModuleAccess(*connection, group);
    // The group's name becomes part of a statement, where a value cannot be bound, so a text that
    // is more than a plain name is refused.
    EXPECT_THROW(
        platform::db::grantModuleAccess(*connection, QStringLiteral("x; drop table gn_empre")),
        platform::db::DbError);
    {
        // The block ends the member's session before the roles are dropped further down.
        auto s = settings();
        s.user = member;
        s.password = QStringLiteral("clave-de-prueba");
        auto user = Connection::open(s);
        runCommand(*user,
                   {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                                   "values (:c, 'E', :n, 900)"),
                    1, QStringLiteral("Uno")});
        runCommand(*user,
                   {QStringLiteral(
                       "insert into nm_hsuel (cod_empr, cod_empl, nro_cont) values (1, 1, 'C1')")});
        EXPECT_EQ(runQuery(*user, QStringLiteral("select count(*) from nm_hsuel"), {}, QString())
                      .rows.at(0)
                      .at(0)
                      .toInt64(),
                  1);
        // Dropping a table is reserved for its owner, and the granted rights do not include it.
        EXPECT_THROW(user->exec(QStringLiteral("DROP TABLE gn_empre")), platform::db::DbError);
    }
    // A role that still holds rights in the database cannot be dropped, so its rights are taken
    // away first. If an assertion ended the test earlier, the roles would stay on the server.
    connection->exec(QStringLiteral("DROP OWNED BY %1").arg(member));
    connection->exec(QStringLiteral("DROP ROLE %1").arg(member));
    connection->exec(QStringLiteral("DROP OWNED BY %1").arg(group));
    connection->exec(QStringLiteral("DROP ROLE %1").arg(group));
}

namespace {

// What a table is made of, in a form that does not depend on its name or the names of its
// indexes: each column (name, type, nullability, key) in order, then each index (unique or not,
// its columns), sorted.
QStringList tableLayout(Connection& c, const QString& table, bool postgres)
{
    // The columns come first, in table order, so a column in another position makes two layouts
    // differ.
    QStringList out;
    const auto rows = [&c](const QString& sql, const QList<QVariant>& values) {
        return c.run(sql, values).rows;
    };
    // Joins the values of a row with bars. A null becomes an empty part, so the number of parts
    // stays the same.
    const auto line = [](const QList<QVariant>& row) {
        QStringList parts;
        for (const QVariant& v : row)
            parts << v.toString();
        return parts.join(QLatin1Char('|'));
    };
    QStringList indexes;
    if (postgres) {
        // PostgreSQL stores names written without quotes in lower case, so the table's name is
        // lowered before it is looked up.
        for (const auto& row :
             rows(QStringLiteral("SELECT column_name, data_type, character_maximum_length, "
                                 "is_nullable, is_identity FROM information_schema.columns WHERE "
                                 "table_schema = current_schema() AND table_name = lower(?) "
                                 "ORDER BY ordinal_position"),
                  {table}))
            out << line(row);
        // Lists each index by its properties and columns and leaves out its name. The numbering of
        // the unnested keys preserves the order of the columns, which matters: an index on (a, b)
        // is not the same as one on (b, a).
        for (const auto& row :
             rows(QStringLiteral("SELECT i.indisunique, i.indisprimary, array_to_string(array("
                                 "SELECT a.attname FROM unnest(i.indkey) WITH ORDINALITY k(n, o) "
                                 "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
                                 "k.n ORDER BY k.o), ',') FROM pg_index i WHERE i.indrelid = "
                                 "cast(lower(?) AS regclass)"),
                  {table}))
            indexes << line(row);
    } else {
        // The word notnull is also an operator in SQLite, so the column of that name has to be
        // quoted.
        for (const auto& row :
             rows(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) "
                                 "ORDER BY cid"),
                  {table}))
            out << line(row);
        // The name is fetched only to look up the index's columns and does not go into the result.
        // The origin tells an index that serves a key or a unique constraint from one made by a
        // statement.
        for (const auto& index :
             rows(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"),
                  {table})) {
            QStringList columns;
            for (const auto& col :
                 rows(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                      {index.at(0)}))
                columns << col.at(0).toString();
            indexes << QStringLiteral("%1|%2|%3")
                           .arg(index.at(1).toString(), index.at(2).toString(),
                                columns.join(QLatin1Char(',')));
        }
    }
    // The engine may list the indexes in another order when their names differ, so they are sorted
    // by content before two tables are compared.
    indexes.sort();
    return out + indexes;
}

} // namespace

// Fills a version 1 database, upgrades it and checks three things: the old rows are there with
// their new column types and keys, rows that version 1 refused are now accepted, and the changed
// tables have the same layout as newly created ones.
TEST_P(ConnectionTest, AVersion1DatabaseIsUpgradedKeepingItsRows)
{
    makeVersion1Schema(*connection);
    ASSERT_EQ(platform::db::storedSchemaVersion(*connection), 1);
    const QString rule = QStringLiteral("insert into nm_prtdp (cod_empr, cod_carg, cod_modi, "
                                        "tip_educ, can_hora, val_punt) values (?, 'C1', 'UN', ?, "
                                        "?, ?)");
    // Company 1 has a rule of type F and one of type N, and company 2 one of type F. They differ
    // in type or company, so version 1 accepts all three.
    for (const auto& [empr, tipo, horas, puntos] :
         {std::tuple{1, "F", 480, 1}, std::tuple{1, "N", 240, 2}, std::tuple{2, "F", 100, 3}})
        connection->run(rule, {empr, QString::fromLatin1(tipo), horas, puntos});
    // Version 1 holds one rule per position, mode and type.
    EXPECT_THROW(connection->run(rule, {1, QStringLiteral("F"), 960, 5}), platform::db::DbError);
    const QString request = QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_prof) "
                                           "values (1, ?, ?)");
    // One code is a number and the other null, since the change of type has to handle both.
    connection->run(request, {1, 101});
    connection->run(request, {2, QVariant()});

    // The function returns the version it started from, not the one it reached; that is read from
    // the database on the next line.
    EXPECT_EQ(platform::db::upgradeSchema(*connection), 1);
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), platform::db::schemaVersion());

    // The codes became the text of their numbers, and a new one keeps its zeros.
    connection->run(request, {3, QStringLiteral("0101")});
    const auto codes = connection->run(
        QStringLiteral("select rmt_soli, cod_prof from nm_prtso order by rmt_soli"), {});
    ASSERT_EQ(codes.rows.size(), 3);
    // The type is checked as well as the text, because a code still stored as a number would also
    // read as "101" here.
    EXPECT_EQ(codes.rows[0][1].typeId(), QMetaType::QString);
    EXPECT_EQ(codes.rows[0][1].toString(), QStringLiteral("101"));
    EXPECT_TRUE(codes.rows[1][1].isNull());
    EXPECT_EQ(codes.rows[2][1].toString(), QStringLiteral("0101"));

    // The rules are kept, each with a key of its own, and a second rule of a mode and type fits.
    connection->run(rule, {1, QStringLiteral("F"), 960, 5});
    // Sorted by company, type and hours, so the new rule of 960 hours comes second, between the F
    // rule of 480 and the N rule.
    const auto rules =
        connection->run(QStringLiteral("select cod_empr, tip_educ, can_hora, val_punt, rmt_prdp "
                                       "from nm_prtdp order by cod_empr, tip_educ, can_hora"),
                        {});
    ASSERT_EQ(rules.rows.size(), 4);
    // Each entry holds company, hours and points, which are columns 0, 2 and 3 of the query. The
    // type is covered by the sort order.
    const QList<QList<int>> expected = {{1, 480, 1}, {1, 960, 5}, {1, 240, 2}, {2, 100, 3}};
    QSet<qint64> keys;
    for (qsizetype i = 0; i < rules.rows.size(); ++i) {
        const auto& r = rules.rows[i];
        EXPECT_EQ((QList<int>{r[0].toInt(), r[2].toInt(), r[3].toInt()}), expected[i]) << i;
        EXPECT_FALSE(r[4].isNull());
        keys.insert(r[4].toLongLong());
    }
    // A set drops repeated values, so four entries mean four different keys.
    EXPECT_EQ(keys.size(), 4);

    // The upgraded tables are laid out as new ones are.
    for (const char* name : {"NM_PRTSO", "NM_PRTDP"}) {
        SCOPED_TRACE(name);
        // A copy of the current definition is created under another name beside the upgraded
        // table. Its indexes are renamed too, because index names have to be unique in the schema
        // and not just within a table.
        platform::db::TableDef fresh = *platform::db::findTable(QString::fromLatin1(name));
        fresh.name = QStringLiteral("NUEVA_") + fresh.name;
        for (platform::db::IndexDef& ix : fresh.indexes)
            ix.name = QStringLiteral("NUEVA_") + ix.name;
        for (const QString& statement : connection->dialect().createTable(fresh))
            connection->exec(statement);
        EXPECT_EQ(tableLayout(*connection, QString::fromLatin1(name), isPostgres()),
                  tableLayout(*connection, fresh.name, isPostgres()));
    }

    // Upgrading again finds nothing to do.
    EXPECT_EQ(platform::db::upgradeSchema(*connection), platform::db::schemaVersion());
}

// A database of either earlier version goes through every later step: its rows stay, the tables
// of the master maintenance form are there and work, and every table is laid out as in a new
// database.
TEST_P(ConnectionTest, AnOlderDatabaseUpgradedKeepsItsRowsAndEqualsAFreshOne)
{
    // Both versions run on one database, the second pass starting from what the first left behind.
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        // Companies 1 and 2 and the user's links to them are stored again in each pass, so those
        // from the pass before have to go first.
        connection->exec(QStringLiteral("DELETE FROM GN_UEMPR"));
        connection->exec(QStringLiteral("DELETE FROM GN_EMPRE"));
        if (version == 1)
            makeVersion1Schema(*connection);
        else
            makeVersion2Schema(*connection);
        ASSERT_EQ(platform::db::storedSchemaVersion(*connection), version);
        for (int c = 1; c <= 2; ++c) {
            connection->run(QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                           "nit_empr) values (?, 'E', ?, 900)"),
                            {c, QStringLiteral("Empresa %1").arg(c)});
            connection->run(
                QStringLiteral("insert into gn_uempr (cod_usua, cod_empr) values ('DEMO', ?)"),
                {c});
        }

        // Collects what the upgrade reports after each step, which is the version just reached: 2
        // and 3 when starting from version 1, only 3 when starting from 2.
        QList<int> steps;
        EXPECT_EQ(
            platform::db::upgradeSchema(*connection, [&steps](int reached) { steps << reached; }),
            version);
        EXPECT_EQ(platform::db::storedSchemaVersion(*connection), platform::db::schemaVersion());
        EXPECT_EQ(steps, (version == 1 ? QList<int>{2, 3} : QList<int>{3}));
        // The join gives a row only where both the link and its company survived, so 2 means that
        // neither table lost any.
        EXPECT_EQ(runQuery(*connection,
                           QStringLiteral("select count(*) from gn_uempr u join gn_empre e on "
                                          "e.cod_empr = u.cod_empr where u.cod_usua = 'DEMO'"),
                           {})
                      .rows.at(0)
                      .at(0)
                      .toInt64(),
                  2);

        // The new tables take rows; the log's key comes from the database.
        runCommand(*connection, {QStringLiteral("insert into gn_uperm (cod_usua, cod_prog, "
                                                "tip_usua, per_miso, ind_bloq) values ('DEMO', "
                                                "'ZNmVamur', 'C', 'SSSSSSSSS', 'N')")});
        // Two rows with the same content and no key. Two distinct keys show that the database
        // assigned them.
        for (int i = 0; i < 2; ++i)
            runCommand(*connection, {QStringLiteral("insert into gn_logbo (log_tipo, log_regi) "
                                                    "values ('D', 'delete from bi_emple')")});
        EXPECT_EQ(runQuery(*connection,
                           QStringLiteral("select count(distinct rmt_logb) from gn_logbo"), {})
                      .rows.at(0)
                      .at(0)
                      .toInt64(),
                  2);

        // Goes through all tables of the schema and not just those that a step changes, so a
        // column added to the definition but forgotten in the upgrade is found.
        for (const platform::db::TableDef& table : platform::db::schemaTables()) {
            SCOPED_TRACE(table.name.toStdString());
            platform::db::TableDef fresh = table;
            fresh.name = QStringLiteral("NUEVA_") + fresh.name;
            for (platform::db::IndexDef& ix : fresh.indexes)
                ix.name = QStringLiteral("NUEVA_") + ix.name;
            for (const QString& statement : connection->dialect().createTable(fresh))
                connection->exec(statement);
            EXPECT_EQ(tableLayout(*connection, table.name, isPostgres()),
                      tableLayout(*connection, fresh.name, isPostgres()));
            // The copies are dropped because the second pass creates tables with the same names.
            connection->exec(QStringLiteral("DROP TABLE %1").arg(fresh.name));
        }
    }
}

// The steps of an upgrade and what is done after each commit together or not at all.
TEST_P(ConnectionTest, AnUpgradeThatFailsInALaterStepLeavesTheDatabaseAsItWas)
{
    makeVersion1Schema(*connection);
    connection->run(QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_prof) values "
                                   "(1, 1, 101)"),
                    {});
    // Reads both layouts anew at each call, to compare the state before the upgrade with the state
    // after its failure.
    const auto layout = [&] {
        return tableLayout(*connection, QStringLiteral("NM_PRTSO"), isPostgres()) +
               tableLayout(*connection, QStringLiteral("NM_PRTDP"), isPostgres());
    };
    const QStringList before = layout();
    // The callback throws when version 3 is reached, after both steps have done their work. The
    // error must pass through the upgrade and undo both of them, not just the last.
    EXPECT_THROW(platform::db::upgradeSchema(*connection,
                                             [](int reached) {
                                                 if (reached == 3)
                                                     throw platform::db::DbError(
                                                         QStringLiteral("sin filas de ejemplo"));
                                             }),
                 platform::db::DbError);
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), 1);
    // Neither the first step's change nor the second's tables stayed.
    EXPECT_EQ(layout(), before);
    // GN_UPERM is one of the tables an upgrade adds, so after the rollback reading from it has to
    // fail.
    EXPECT_THROW(connection->run(QStringLiteral("select count(*) from gn_uperm"), {}),
                 platform::db::DbError);
    // A second attempt without the failing callback starts from version 1 again and goes through,
    // so the failure left nothing in its way.
    EXPECT_EQ(platform::db::upgradeSchema(*connection), 1);
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), platform::db::schemaVersion());
}

TEST_P(ConnectionTest, AnUpgradeRefusesADatabaseItDoesNotKnowAndChangesNothing)
{
    // A version higher than the program knows stands for a database written by a newer program.
    // There is no step that leads back, so it is refused.
    connection->exec(QStringLiteral("UPDATE ZN_SCHEMA SET VERSION = 99"));
    try {
        platform::db::upgradeSchema(*connection);
        ADD_FAILURE() << "upgraded";
    } catch (const platform::db::DbError& e) {
        // The message gives the version found first and the version the program knows second.
        EXPECT_EQ(e.message(),
                  platform::db::msg::versionPosterior(99, platform::db::schemaVersion()));
    }
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), 99);
    EXPECT_FALSE(connection->inTransaction());

    // Without this table there is no version to start from. The upgrade says that the system's
    // tables are missing instead of assuming an old version.
    connection->exec(QStringLiteral("DROP TABLE ZN_SCHEMA"));
    try {
        platform::db::upgradeSchema(*connection);
        ADD_FAILURE() << "upgraded";
    } catch (const platform::db::DbError& e) {
        EXPECT_EQ(e.message(), platform::db::msg::sinTablasDelSistema());
    }
}

// The owner upgrades a server's database; the users' group keeps its rights on the tables, gets
// them on the tables the upgrade made, and writes rows whose keys the database assigns.
TEST_P(ConnectionTest, AfterAnUpgradeTheUsersGroupWritesTheRules)
{
    if (!isPostgres())
        GTEST_SKIP() << "roles exist on PostgreSQL only";
    const QString suffix = settings().database;
    const QString group = QStringLiteral("g_") + suffix;
    const QString member = QStringLiteral("u_") + suffix;
    connection->exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(group));
    connection->exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'clave-de-prueba' IN ROLE %2")
                         .arg(member, group));
    // The order matters: the rights are granted on the version 1 tables and the upgrade comes
    // after. Tables that the upgrade rebuilds or adds did not exist in their present form when the
    // rights were given, so the upgrade has to pass them on.
    makeVersion1Schema(*connection);
    platform::db::grantModuleAccess(*connection, group);
    platform::db::upgradeSchema(*connection);
    {
        auto s = settings();
        s.user = member;
        s.password = QStringLiteral("clave-de-prueba");
        auto user = Connection::open(s);
        // Two identical rules, which version 1 would have refused. They are accepted because each
        // gets a key of its own from the database, and the member needs the right to obtain that
        // key.
        for (int i = 0; i < 2; ++i)
            runCommand(*user, {QStringLiteral("insert into nm_prtdp (cod_empr, cod_carg, cod_modi, "
                                              "tip_educ) values (1, 'C1', 'UN', 'F')")});
        runCommand(*user, {QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_prof) "
                                          "values (1, 1, '0101')")});
        // The tables the upgrade made are the group's as well, keys from the database included.
        runCommand(*user, {QStringLiteral("insert into gn_logbo (log_tipo) values ('E')")});
        runCommand(*user, {QStringLiteral("insert into gn_uperm (cod_usua, cod_prog, tip_usua, "
                                          "per_miso, ind_bloq) values ('U', 'P', 'C', "
                                          "'SSSSSSSSS', 'N')")});
        // Two distinct keys for the two rules, read by the member, so the right to read is covered
        // as well.
        EXPECT_EQ(runQuery(*user, QStringLiteral("select count(distinct rmt_prdp) from nm_prtdp"),
                           {}, QString())
                      .rows.at(0)
                      .at(0)
                      .toInt64(),
                  2);
    }
    // The member's session ended with the block above. The rights of each role are removed before
    // the role itself, since PostgreSQL does not drop a role that still holds some.
    connection->exec(QStringLiteral("DROP OWNED BY %1").arg(member));
    connection->exec(QStringLiteral("DROP ROLE %1").arg(member));
    connection->exec(QStringLiteral("DROP OWNED BY %1").arg(group));
    connection->exec(QStringLiteral("DROP ROLE %1").arg(group));
}

TEST_P(ConnectionTest, DirectQueriesRunOnTheirOwnConnection)
{
    // This database object opens a connection of its own from the fixture's settings, and the
    // queries below run on it instead of going through an application server.
    platform::dataset::SDatabase database(nullptr, QStringLiteral("DBGnLibre"));
    QString driverAtConnect;
    // The handler is set before open(), which calls it once the connection stands: the driver's
    // name can already be read inside it.
    database.afterConnect = [&](platform::dataset::SDatabase& d) {
        driverAtConnect = d.driverName();
    };
    database.setSettings(settings());
    database.open();
    EXPECT_EQ(driverAtConnect, isPostgres() ? QStringLiteral("PG") : QStringLiteral("SQLITE"));

    platform::dataset::SQuery insert(nullptr, QStringLiteral("QryIns"));
    insert.setDatabase(&database);
    // The statement is given as a list of lines and runs as one text. Its parameters can be found
    // by name as soon as the text is set.
    insert.setSQL({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr)"),
                   QStringLiteral("values (:c, 'E', :n, 900)")});
    insert.paramByName(QStringLiteral("c")).setAsSmallInt(4);
    insert.paramByName(QStringLiteral("n")).setAsString(QStringLiteral("Cuatro"));
    // The result is the number of rows affected, here the one inserted.
    EXPECT_EQ(insert.execSQL(), 1);

    // A second query on the same database object finds the row stored by the first, with no
    // explicit commit between them.
    platform::dataset::SQuery select(nullptr, QStringLiteral("QrySel"));
    select.setDatabase(&database);
    select.setCommandText(QStringLiteral("select nom_empr from gn_empre where cod_empr = :c"));
    select.paramByName(QStringLiteral("c")).setAsInteger(4);
    select.open();
    EXPECT_EQ(select.fieldByName(QStringLiteral("nom_empr")).asString(), QStringLiteral("Cuatro"));
    // The name :falta is given no value. The call throws, so a forgotten value shows up as an
    // error and not as a delete that matches nothing.
    EXPECT_THROW(database.execSQL(QStringLiteral("delete from gn_empre where cod_empr = :falta")),
                 platform::Exception);
}
