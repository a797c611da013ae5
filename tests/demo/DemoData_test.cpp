/*
 * Fills databases through demo::writeDemoData and demo::writeDemoStepRows and checks the result
 * with SQL counts, table digests and program logins. A test starts on the fixture's `connection`
 * and takes further databases from freshDatabase; digests turns a database into one hash per table
 * for comparisons, while count answers single-number queries. The login tests hand `connection` to
 * a SqlAppServer, so what they need from the database has to be read before that. The suite is
 * instantiated per engine, and the PostgreSQL runs leave out the logins.
 */
#include "DemoData.h"
#include "dbfixture.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::TDateTime;
using platform::appserver::runQuery;
using platform::db::Connection;
using platform::db::ConnectionSettings;

namespace {

// Every table the demo fills.
const char* const DemoTables[] = {
    "GN_EMPRE", "GN_UEMPR", "GN_PROGR", "GN_PAISE", "GN_DIVIP", "GN_CARGO", "BI_EMPLE", "BI_CARGO",
    "BI_PARAM", "BI_DMODA", "BI_EDFOR", "BI_EDNFO", "BI_HVEXT", "NM_CONTR", "NM_CONCE", "NM_DIASN",
    "NM_HSUEL", "NM_PRTPA", "NM_PRTPU", "NM_PRTDP", "NM_PRTSO", "GN_UPERM", "GN_DBREV"};

// Tables whose rows do not depend on the seed: configuration and the hand-made cases' parents.
const char* const FixedTables[] = {"GN_EMPRE", "GN_PROGR", "GN_PAISE", "GN_DIVIP",
                                   "NM_PRTPA", "NM_PRTPU", "NM_PRTDP", "BI_DMODA",
                                   "BI_PARAM", "NM_CONCE", "GN_UPERM", "GN_DBREV"};

// Gives the date in the form the connection's own dialect binds, so one SQL text with a `?` can
// compare it with a date column on either engine.
QVariant date(Connection& c, TDateTime t)
{
    return c.dialect().bindDateTime(t.value());
}

// Runs a query whose answer is one number and returns its first cell. The values are bound to the
// `?` marks in order.
qint64 count(Connection& c, const QString& sql, const QList<QVariant>& values = {})
{
    // value(0) yields a default value when there is no such row or cell, so an empty result reads
    // as 0 instead of breaking on an index.
    const auto r = c.run(sql, values);
    return r.rows.value(0).value(0).toLongLong();
}

// One digest per table of every row's cells, rows sorted, so two databases can be compared
// without caring about the order the engine returns rows in.
QMap<QString, std::string> digests(Connection& c)
{
    // The cells of a row are joined in the order `select *` returns them, so equal digests also
    // require both databases to have the table's columns in the same order.
    QMap<QString, std::string> out;
    for (const char* table : DemoTables) {
        const auto r = c.run(QStringLiteral("select * from %1").arg(QLatin1String(table)), {});
        QStringList lines;
        for (const auto& row : r.rows) {
            QStringList cells;
            for (const QVariant& v : row) {
                // Null is tested first because a null QVariant turns into an empty string: without
                // the marker a null cell and an empty text would give the same digest. Bytes go
                // through hex, since reading arbitrary bytes as text could make different values
                // look equal.
                if (v.isNull())
                    cells << QStringLiteral("<null>");
                else if (v.metaType().id() == QMetaType::QByteArray)
                    cells << QString::fromLatin1(v.toByteArray().toHex());
                else
                    cells << v.toString();
            }
            lines << cells.join(QLatin1Char('|'));
        }
        // Sorting keeps repeated lines, so a row that was written twice changes the digest. The
        // upgrade tests rely on this to notice doubled rows.
        lines.sort();
        out.insert(QLatin1String(table),
                   QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(),
                                            QCryptographicHash::Sha256)
                       .toHex()
                       .toStdString());
    }
    return out;
}

// Adds further databases to the engine fixture. On PostgreSQL they are real databases created
// through `connection`; otherwise they are files in a temporary folder.
class DemoDataTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // The order matters: the extra connections are closed first, then their databases are
        // dropped through `connection`, and the base class cleans up last because the drops still
        // need its connection. A test that has given `connection` away must have created no
        // PostgreSQL database, so that the loop has nothing to run; the login tests return or skip
        // on that engine before they do so.
        m_extra.clear();
        for (const QString& db : m_pgDatabases)
            connection->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db));
        EngineTest::TearDown();
    }

    // Another empty database with the schema, on the same engine as `connection`.
    Connection& freshDatabase()
    {
        // Starts from the settings of the fixture's own connection, so that just the database name
        // or the file differs.
        ConnectionSettings s = settings();
        if (isPostgres()) {
            // The suffix is the number of databases created so far: for a base name `t` the first
            // call gives `t_x0` and the second `t_x1`.
            s.database = QStringLiteral("%1_x%2").arg(s.database).arg(m_pgDatabases.size());
            connection->exec(QStringLiteral("CREATE DATABASE %1").arg(s.database));
            // Noted as soon as it exists, before it is opened, so TearDown also drops it when
            // opening it or creating the schema throws.
            m_pgDatabases << s.database;
        } else {
            s.file = m_dir.filePath(QStringLiteral("extra%1.db").arg(m_extra.size()));
        }
        // The vector owns the connections through pointers. When it grows it moves the pointers
        // and not the connections, so references returned by earlier calls stay valid until
        // TearDown; tests hold two or three of them at once.
        m_extra.push_back(Connection::open(s));
        platform::db::createSchema(*m_extra.back());
        return *m_extra.back();
    }

private:
    QTemporaryDir m_dir;
    QStringList m_pgDatabases;
    // Declared after m_dir and therefore destroyed before it: the connections are gone by the time
    // the folder with their files is removed.
    std::vector<std::unique_ptr<Connection>> m_extra;
};

// Sets the two options the tests vary and leaves the others, such as processDate, at their
// defaults. The fixed default seed makes a test see the same data in each run.
demo::DemoOptions withContracts(int contracts, quint32 seed = 20261230)
{
    demo::DemoOptions o;
    o.contracts = contracts;
    o.seed = seed;
    return o;
}

} // namespace

TEST_P(DemoDataTest, SameSeedAndCountGiveIdenticalRows)
{
    // Three databases are written: two with seed 7 and one with seed 8, all with 150 contracts.
    // The first pair must agree on every demo table, the seeds may differ just outside
    // FixedTables.
    demo::writeDemoData(*connection, withContracts(150, 7));
    Connection& same = freshDatabase();
    demo::writeDemoData(same, withContracts(150, 7));
    Connection& other = freshDatabase();
    demo::writeDemoData(other, withContracts(150, 8));

    const auto a = digests(*connection);
    const auto b = digests(same);
    const auto c = digests(other);
    for (const char* table : DemoTables)
        EXPECT_EQ(a.value(QLatin1String(table)), b.value(QLatin1String(table))) << table;
    for (const char* table : FixedTables)
        EXPECT_EQ(a.value(QLatin1String(table)), c.value(QLatin1String(table))) << table;
    // These tables have to change with the seed. Without this check a generator that ignored the
    // seed would pass the comparisons above.
    for (const char* table : {"BI_EMPLE", "NM_CONTR", "BI_EDFOR", "NM_PRTSO"})
        EXPECT_NE(a.value(QLatin1String(table)), c.value(QLatin1String(table))) << table;
}

// A demo database of an earlier version upgraded with the steps' demo rows holds the rights of a
// new one, and with them user DEMO logs in to the module's program with both companies.
TEST_P(DemoDataTest, AnUpgradedDemoHoldsTheRightsOfANewOneAndDemoLogsIn)
{
    demo::writeDemoData(*connection, withContracts(1));
    Connection& older = freshDatabase();
    demo::writeDemoData(older, withContracts(1));
    // The demo rows are written first and the schema is then taken back to version 2, so the
    // upgrade runs on a database that already holds companies, users and contracts.
    makeVersion2Schema(older);
    // The callback receives the version of a step and writes that step's demo rows into the
    // database being upgraded.
    platform::db::upgradeSchema(older,
                                [&older](int version) { demo::writeDemoStepRows(older, version); });
    const auto fresh = digests(*connection).value(QStringLiteral("GN_UPERM"));
    EXPECT_EQ(digests(older).value(QStringLiteral("GN_UPERM")), fresh);
    // A database with the schema and no demo rows must give a different digest, so the equality
    // above cannot come from two empty tables.
    EXPECT_NE(digests(freshDatabase()).value(QStringLiteral("GN_UPERM")), fresh);
    if (isPostgres())
        return; // there the login's user is the connection's role, not DEMO

    // The server takes the connection over; the digests were compared before this line because
    // `connection` cannot be used after it.
    platform::appserver::SqlAppServer server(std::move(connection));
    QList<platform::Variant> answer;
    QString error;
    // ProgramLogin returns 0 when the login succeeds and fills `answer` by position. Here position
    // 4 holds the blocked flag, 7 the companies separated by commas and 11 the rights for the
    // program.
    ASSERT_EQ(server.ProgramLogin({QStringLiteral("ZN"), QStringLiteral("DEMO"), QStringLiteral(""),
                                   QStringLiteral("C"), 1, QStringLiteral("ZNmVamur"),
                                   QStringLiteral("127.0.0.1"), QStringLiteral("DCOM")},
                                  answer, error),
              0)
        << error.toStdString();
    EXPECT_EQ(answer.value(4), platform::Variant(false));
    EXPECT_EQ(answer.value(7).toString(), QStringLiteral("1,2"));
    EXPECT_EQ(answer.value(11).toString(), QStringLiteral("1CSSSSSSSSS"));
}

// A demo file of version 2 had the companies and positions but none of the master form's users:
// the upgrade's step gives it the rows a new demo file has, without doubling those it had.
TEST_P(DemoDataTest, AnUpgradedDemoGetsTheMasterFormsUsersAsANewOneHasThem)
{
    demo::writeDemoData(*connection, withContracts(1));
    Connection& older = freshDatabase();
    demo::writeDemoData(older, withContracts(1));
    makeVersion2Schema(older);
    // Removes the program and the users that the step has to supply. User DEMO's company rows
    // stay, so the step meets both missing rows and rows that are already there, and must insert
    // the former without repeating the latter.
    older.run(QStringLiteral("delete from gn_progr where cod_prog = 'BICARGO'"), {});
    older.run(QStringLiteral("delete from gn_uempr where cod_usua <> 'DEMO'"), {});
    platform::db::upgradeSchema(older,
                                [&older](int version) { demo::writeDemoStepRows(older, version); });
    const auto fresh = digests(*connection);
    const auto upgraded = digests(older);
    // The digests cover whole tables, so a row that is missing, altered or doubled by the step
    // shows up here.
    for (const char* table : {"GN_UPERM", "GN_DBREV", "GN_PROGR", "GN_UEMPR", "BI_CARGO"})
        EXPECT_EQ(upgraded.value(QLatin1String(table)), fresh.value(QLatin1String(table))) << table;
    // Equal digests would also result if neither database had such rows, so the number is checked
    // on its own: two GN_DBREV rows for BICARGO.
    EXPECT_EQ(count(older, QStringLiteral("select count(*) from gn_dbrev where cod_prog = ?"),
                    {QStringLiteral("BICARGO")}),
              2);
}

// A file without positions gets the demo's; one with positions of its own keeps just those.
TEST_P(DemoDataTest, TheUpgradeAddsPositionsOnlyToAnEmptyTable)
{
    // This database has the schema but never received demo data, so the 12 positions counted below
    // can only come from the upgrade.
    Connection& empty = freshDatabase();
    makeVersion2Schema(empty);
    platform::db::upgradeSchema(empty,
                                [&empty](int version) { demo::writeDemoStepRows(empty, version); });
    EXPECT_EQ(count(empty, QStringLiteral("select count(*) from bi_cargo")), 12);
    EXPECT_EQ(count(empty, QStringLiteral("select count(*) from bi_cargo where cod_empr = 1 and "
                                          "cod_carg = 'PU0101'")),
              1);

    Connection& own = freshDatabase();
    makeVersion2Schema(own);
    // The row goes in after the return to version 2 and before the upgrade, so the step finds a
    // table that is not empty. The demo's 12 positions must then stay out and the count remains 1.
    own.run(QStringLiteral("insert into bi_cargo (cod_empr, cod_carg, nom_carg) values (1, "
                           "'X1', 'PROPIO')"),
            {});
    platform::db::upgradeSchema(own,
                                [&own](int version) { demo::writeDemoStepRows(own, version); });
    EXPECT_EQ(count(own, QStringLiteral("select count(*) from bi_cargo")), 1);
    // Having positions of its own holds back just the demo positions: the step still writes the
    // three BICARGO rights rows.
    EXPECT_EQ(count(own, QStringLiteral("select count(*) from gn_uperm where cod_prog = ?"),
                    {QStringLiteral("BICARGO")}),
              3);
}

// Each demo user of the positions' master form logs in with its own rights and companies.
TEST_P(DemoDataTest, TheMasterFormsDemoUsersLogInWithTheirRights)
{
    if (isPostgres())
        GTEST_SKIP() << "there the login's user is the connection's role";
    demo::writeDemoData(*connection, withContracts(1));
    platform::appserver::SqlAppServer server(std::move(connection));
    struct Case
    {
        const char* user;
        const char* permissions;
        const char* companies;
    };
    // DEMO's rights here differ from those it gets for program ZNmVamur in the login test above,
    // so the server has to look them up by user and program together.
    const Case cases[] = {{"DEMO", "1DSSSSSSSSS", "1,2"},
                          {"CONSULTA", "1CNSNSNNNNN", "1"},
                          {"AUDITOR", "1ANNNNNNNNN", "1,2"}};
    // One server takes the three logins in turn, so a login must not keep rights or companies from
    // the one before it. `answer` and `error` start empty in each pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        QList<platform::Variant> answer;
        QString error;
        ASSERT_EQ(server.ProgramLogin({QStringLiteral("ZN"), QString::fromLatin1(c.user), QString(),
                                       QStringLiteral("C"), 1, QStringLiteral("BICARGO"),
                                       QStringLiteral("127.0.0.1"), QStringLiteral("DCOM")},
                                      answer, error),
                  0)
            << error.toStdString();
        // The login can return 0 and still report a blocked program, which is why the flag is
        // checked apart from the return value.
        EXPECT_EQ(answer.value(4), platform::Variant(false)) << "not blocked";
        EXPECT_EQ(answer.value(11).toString(), QString::fromLatin1(c.permissions));
        EXPECT_EQ(answer.value(7).toString(), QString::fromLatin1(c.companies));
    }
}

TEST_P(DemoDataTest, WritesTheContractsAskedForAndNeverFewerThanTheHandMadeOnes)
{
    // The three sizes cover a request below the number of hand-made contracts, a small one and a
    // large one, each in a database of its own.
    for (const int asked : {1, 60, 2000}) {
        SCOPED_TRACE(asked);
        Connection& c = freshDatabase();
        const demo::DemoSummary s = demo::writeDemoData(c, withContracts(asked));
        // There is one note per hand-made contract, so notes.size() is the lower limit: asking for
        // 1 gives as many contracts as there are notes, asking for 2000 gives 2000.
        const qint64 expected = qMax<qint64>(asked, s.notes.size());
        EXPECT_EQ(s.contracts, expected);
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from nm_contr")), expected);
        // The summary's figures are compared with what the tables really hold, so a total that is
        // counted but not written, or written but not counted, fails.
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from bi_emple")), s.employees);
        EXPECT_EQ(s.companies, 2);
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from gn_empre")), 2);
        // Every contract belongs to an employee of its company.
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from nm_contr a where not exists "
                                          "(select 1 from bi_emple b where b.cod_empr = "
                                          "a.cod_empr and b.cod_empl = a.cod_empl)")),
                  0);
        // Pending means pro_cesa is exactly 'N'. Requests with 'S' and those with null are left
        // out, as a comparison with null is not true in SQL.
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'N'")),
                  s.pendingRequests);
        // Only the company with requests has them.
        EXPECT_EQ(count(c, QStringLiteral("select count(*) from nm_prtso where cod_empr <> 1")), 0);
    }
}

// Company 1 lists a contract once per pending request; the demo gives one contract two.
TEST_P(DemoDataTest, CompanyOneListsAContractTwice)
{
    const demo::DemoSummary s = demo::writeDemoData(*connection, withContracts(60));
    // One row per contract, with the number of its pending requests as the third column. `pro_cesa
    // <> 'S'` also drops null, since that comparison is not true either, so the rows that remain
    // are comparable with s.pendingRequests.
    const QString listed = QStringLiteral(
        "select a.cod_empl, a.nro_cont, count(*) from nm_contr a, bi_emple b, nm_prtso c "
        "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.cod_empr = c.cod_empr "
        "and a.cod_empl = c.cod_empl and a.nro_cont = c.nro_cont and c.pro_cesa <> 'S' "
        "and a.cod_empr = ? group by a.cod_empl, a.nro_cont");
    const auto r = connection->run(listed, {1});
    qint64 rows = 0;
    int twice = 0;
    for (const auto& row : r.rows) {
        // Adds up the group counts: a contract with two requests contributes 2, which gives the
        // length the list would have without the grouping.
        rows += row.value(2).toLongLong();
        if (row.value(2).toLongLong() == 2)
            ++twice;
    }
    EXPECT_EQ(rows, s.pendingRequests);
    EXPECT_EQ(twice, 1);
}

TEST_P(DemoDataTest, CompaniesCarryTheirParametersAndALogo)
{
    demo::writeDemoData(*connection, withContracts(60));
    // These are inner joins, so a company without its NM_PRTPA or BI_PARAM row would vanish from
    // the result and the row count of 2 would fail. The order by puts company 1 at index 0 and
    // company 2 at index 1.
    const auto r = connection->run(
        QStringLiteral("select e.cod_empr, p.prv_soli, e.bmp_repo, e.uni_dads, b.val_fech "
                       "from gn_empre e join nm_prtpa p on p.cod_empr = e.cod_empr "
                       "join bi_param b on b.cod_empr = e.cod_empr order by e.cod_empr"),
        {});
    // An ASSERT, because the lines below index the rows directly.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0].value(1).toString(), QStringLiteral("S"));
    EXPECT_EQ(r.rows[1].value(1).toString(), QStringLiteral("N"));
    for (const auto& row : r.rows) {
        EXPECT_EQ(row.value(3).toString(), QStringLiteral("PESOS"));
        QImage logo;
        // Decoding checks that the stored bytes survived the trip through the engine as a valid
        // PNG; the comparison with demoLogo below then asks for exactly the same bytes, so
        // demoLogo has to return the same image on each call.
        ASSERT_TRUE(logo.loadFromData(row.value(2).toByteArray(), "PNG"));
        EXPECT_EQ(logo.size(), QSize(16, 16));
        EXPECT_EQ(row.value(2).toByteArray(), demo::demoLogo(row.value(0).toInt()));
    }
    EXPECT_NE(r.rows[0].value(2).toByteArray(), r.rows[1].value(2).toByteArray());
    // Each company has positions with and without scoring rules.
    for (const int company : {1, 2}) {
        SCOPED_TRACE(company);
        // Counts positions for which no NM_PRTPU row has the same company and code. Both kinds are
        // needed per company, so this must exceed 0 and the number of rules below must exceed 2.
        EXPECT_GT(count(*connection,
                        QStringLiteral("select count(*) from bi_cargo c where c.cod_empr = ? and "
                                       "not exists (select 1 from nm_prtpu p where p.cod_empr = "
                                       "c.cod_empr and p.cod_carg = c.cod_carg)"),
                        {company}),
                  0);
        EXPECT_GT(count(*connection,
                        QStringLiteral("select count(*) from nm_prtpu where cod_empr = ?"),
                        {company}),
                  2);
    }
}

// Each hand-made case is in the data, and the generated contracts add none of the kinds that
// make a contract fail: those are found exactly as often as they were made by hand.
TEST_P(DemoDataTest, EveryHandMadeCaseIsPresent)
{
    // One kind of contract or record to look for: a text for the failure message, a query
    // returning a single number, and the number expected.
    struct Case
    {
        const char* what;
        const char* sql;
        qint64 expected; // -1: at least one
    };
    // The company's bonus concept, by the number its process parameters name.
    const char* const value = "case p.con_fijo when 1 then a.con_fij1 when 2 then a.con_fij2 "
                              "else a.con_fij3 end";
    // The date that belongs to the same concept as `value`, picked by the same number: con_fijo 2
    // reads fec_fij2, and anything other than 1 or 2, null included, reads fec_fij3. Both expect
    // the aliases `a` for the contract and `p` for the parameters.
    const char* const since = "case p.con_fijo when 1 then a.fec_fij1 when 2 then a.fec_fij2 "
                              "else a.fec_fij3 end";
    // Holds the query from its `from` to the first condition of the `where`, so a case that uses
    // it goes on with `and`. It yields one row per pair of a pending request and a graduated,
    // verified UN study of the same employee, with the company's parameters as `b`.
    const QString pending = QStringLiteral(
        "from nm_prtso s join bi_edfor e on e.cod_empr = s.cod_empr and e.cod_empl = s.cod_empl "
        "and e.mod_acad = 'UN' and e.dat_veri = 'S' and e.gra_duad = 'S' "
        "join bi_param b on b.cod_empr = s.cod_empr where s.pro_cesa = 'N' ");
    // {PENDING}, {VALUE} and {SINCE} are replaced by the three texts above when the case runs. A
    // `?` stands for the process date and may appear at most once in a case, because a single
    // value is bound. Study modes are cast to text before they are compared with a request's
    // cod_prof.
    const std::vector<Case> cases = {
        {"contracts whose position has no scoring rules",
         "select count(*) from nm_contr a where not exists (select 1 from nm_prtpu u where "
         "u.cod_empr = a.cod_empr and u.cod_carg = a.cod_carg)",
         2},
        {"degree code that matches its request only once trimmed",
         "select count(*) {PENDING} and ltrim(rtrim(e.tit_obte)) = s.cod_prof and "
         "e.tit_obte <> ltrim(rtrim(e.tit_obte)) and e.fec_grad > b.fec_expe",
         1},
        {"requested degree whose study mode leaves the card requirement empty",
         "select count(*) {PENDING} and e.tit_obte = s.cod_prof and "
         "e.fec_grad > b.fec_expe and exists (select 1 from bi_dmoda d where d.cod_empr = "
         "s.cod_empr and d.cod_modi = 'UN' and cast(d.cod_prof as varchar(20)) = s.cod_prof and "
         "d.exg_tarp is null)",
         1},
        {"requested degree missing from the study modes",
         "select count(*) {PENDING} and e.tit_obte = s.cod_prof and "
         "e.fec_grad > b.fec_expe and not exists (select 1 from bi_dmoda d where d.cod_empr = "
         "s.cod_empr and d.cod_modi = 'UN' and cast(d.cod_prof as varchar(20)) = s.cod_prof)",
         1},
        {"contract whose hour rule has 0 hours and a study it applies to",
         "select count(distinct a.nro_cont) from nm_contr a join nm_prtdp r on r.cod_empr = "
         "a.cod_empr and r.cod_carg = a.cod_carg and r.can_hora = 0 and r.tip_educ = 'F' join "
         "bi_edfor e on e.cod_empr = a.cod_empr and e.cod_empl = a.cod_empl and e.mod_acad = "
         "r.cod_modi",
         1},
        {"salary 0 with a value in the bonus concept",
         "select count(*) from nm_contr a join nm_prtpa p on p.cod_empr = a.cod_empr where "
         "a.sue_basi = 0 and {VALUE} > 0",
         1},
        {"bonus concept dated after a pending request",
         "select count(*) from nm_contr a join nm_prtpa p on p.cod_empr = a.cod_empr join "
         "nm_prtso s on s.cod_empr = a.cod_empr and s.cod_empl = a.cod_empl and s.nro_cont = "
         "a.nro_cont and s.pro_cesa = 'N' where {SINCE} > s.fec_soli",
         1},
        {"bonus concept dated after the process date, company without requests",
         "select count(*) from nm_contr a join nm_prtpa p on p.cod_empr = a.cod_empr where "
         "p.prv_soli = 'N' and {SINCE} > ?",
         1},
        {"inactive contract with counted absences and a pending request",
         "select count(distinct a.nro_cont) from nm_contr a join nm_diasn d on d.cod_empr = "
         "a.cod_empr and d.cod_empl = a.cod_empl and d.nro_cont = a.nro_cont join nm_conce k on "
         "k.cod_empr = d.cod_empr and k.cod_conc = d.cod_conc and k.int_cont = 'S' join "
         "nm_prtso s on s.cod_empr = a.cod_empr and s.cod_empl = a.cod_empl and s.nro_cont = "
         "a.nro_cont and s.pro_cesa = 'N' where a.ind_acti = 'I'",
         1},
        {"contracts with two pending requests",
         "select count(*) from (select s.nro_cont from nm_prtso s where s.pro_cesa = 'N' group "
         "by s.cod_empr, s.cod_empl, s.nro_cont having count(*) = 2) t",
         1},
        {"time units of formal studies that an hour rule of the position scores",
         "select count(distinct e.uni_tiem) from nm_contr a join nm_prtpu u on u.cod_empr = "
         "a.cod_empr and u.cod_carg = a.cod_carg and u.val_omac = 'S' join nm_prtdp r on "
         "r.cod_empr = a.cod_empr and r.cod_carg = a.cod_carg and r.tip_educ = 'F' and "
         "r.can_hora > 0 join bi_edfor e on e.cod_empr = a.cod_empr and e.cod_empl = a.cod_empl "
         "and e.mod_acad = r.cod_modi",
         6},
        {"employees without any education record",
         "select count(*) from bi_emple m where not exists (select 1 from bi_edfor e where "
         "e.cod_empr = m.cod_empr and e.cod_empl = m.cod_empl)",
         -1},
        {"earlier job that ended on the requested degree's graduation day",
         "select count(*) {PENDING} and e.tit_obte = s.cod_prof and exists "
         "(select 1 from bi_hvext h where h.cod_empr = e.cod_empr and h.cod_empl = e.cod_empl "
         "and h.emp_actu = 'N' and h.fec_reti = e.fec_grad)",
         -1},
        {"graduated degree without a graduation date",
         "select count(*) from bi_edfor where mod_acad = 'UN' and gra_duad = 'S' and fec_grad "
         "is null",
         -1},
        {"absences on a concept that does not count",
         "select count(*) from nm_diasn d join nm_conce k on k.cod_empr = d.cod_empr and "
         "k.cod_conc = d.cod_conc where k.int_cont = 'N'",
         -1},
        {"requests never marked and requests already processed",
         "select count(distinct coalesce(pro_cesa, '-')) from nm_prtso where pro_cesa is null or "
         "pro_cesa = 'S'",
         2},
        {"company without requests: degrees recorded as profession 0",
         "select count(*) from bi_edfor where cod_empr = 2 and mod_acad = 'UN' and tit_obte = "
         "'0' and gra_duad = 'S'",
         -1},
        {"current employer rows", "select count(*) from bi_hvext where emp_actu = 'S'", -1},
        {"salary history rows with their key assigned",
         "select count(*) from nm_hsuel where rmt_hsue is not null", -1},
    };

    // The exact numbers must hold at both sizes: if generated contracts added to one of these
    // kinds, the count would grow between 60 and 2000.
    for (const int asked : {60, 2000}) {
        SCOPED_TRACE(asked);
        Connection& c = freshDatabase();
        const demo::DemoOptions o = withContracts(asked);
        const demo::DemoSummary s = demo::writeDemoData(c, o);

        // Fixes the form of a note and captures company, contract and employee. The contract
        // number may be any text without blanks, while the employee has to be digits.
        const QRegularExpression note(
            QStringLiteral("^Company ([12]), contract (\\S+) \\(employee (\\d+)\\): .+$"));
        QStringList seen;
        for (const QString& n : s.notes) {
            const auto m = note.match(n);
            ASSERT_TRUE(m.hasMatch()) << n.toStdString();
            // The note must name a contract that exists under exactly that company, employee and
            // number.
            EXPECT_EQ(count(c,
                            QStringLiteral("select count(*) from nm_contr where cod_empr = ? and "
                                           "cod_empl = ? and nro_cont = ?"),
                            {m.captured(1).toInt(), m.captured(3).toDouble(), m.captured(2)}),
                      1)
                << n.toStdString();
            seen << m.captured(2);
        }
        // The list shrinks if a contract number occurs twice, so equal sizes mean each note names
        // a different contract. The company is not part of the comparison, so numbers must not
        // repeat across companies either.
        seen.removeDuplicates();
        EXPECT_EQ(seen.size(), s.notes.size());

        for (const Case& k : cases) {
            const QString sql = QString::fromLatin1(k.sql)
                                    .replace(QLatin1String("{PENDING}"), pending)
                                    .replace(QLatin1String("{VALUE}"), QLatin1String(value))
                                    .replace(QLatin1String("{SINCE}"), QLatin1String(since));
            // The bound values have to match the marks in the text, so the process date is passed
            // just when the finished SQL contains a `?`.
            const QList<QVariant> values = sql.contains(QLatin1Char('?'))
                                               ? QList<QVariant>{date(c, o.processDate)}
                                               : QList<QVariant>{};
            const qint64 n = count(c, sql, values);
            if (k.expected < 0)
                EXPECT_GT(n, 0) << k.what;
            else
                EXPECT_EQ(n, k.expected) << k.what;
        }
    }
}

// Hiring dates lie between one and thirty years before the process date, whatever that date is;
// only the hand-made contract of company 2 was hired on a 29 February.
TEST_P(DemoDataTest, HiringDatesFollowTheProcessDate)
{
    // Two process dates, so that hiring dates tied to a fixed calendar range could not satisfy
    // both passes.
    for (const TDateTime processDate :
         {TDateTime::encodeDate(2026, 12, 1), TDateTime::encodeDate(2031, 6, 15)}) {
        Connection& c = freshDatabase();
        demo::DemoOptions o = withContracts(2000, 99);
        o.processDate = processDate;
        demo::writeDemoData(c, o);
        // Reads through runQuery because its cells are platform values, which convert to TDateTime
        // and can be decoded below.
        const auto rows = runQuery(c, QStringLiteral("select cod_empr, fec_ingr from nm_contr"), {},
                                   QStringLiteral("NM_CONTR"))
                              .rows;
        ASSERT_EQ(rows.size(), 2000);
        int y = 0, m = 0, d = 0;
        processDate.decodeDate(y, m, d);
        // For 2026-12-01 the range runs from 1996-12-01 to 2025-12-01, the latter being 365 days
        // earlier. Both ends are allowed.
        const TDateTime earliest = TDateTime::encodeDate(y - 30, m, d);
        const TDateTime latest = processDate - 365.0;
        int leapDays[2] = {0, 0};
        int outside = 0;
        for (const auto& row : rows) {
            const TDateTime hired = row.value(1).toDateTime();
            if (hired < earliest || hired > latest)
                ++outside;
            // Reuses y, m and d, which is possible because `earliest` has already been computed
            // from the process date's parts.
            hired.decodeDate(y, m, d);
            // Index 0 counts company 1 and index 1 the other company.
            if (m == 2 && d == 29)
                ++leapDays[row.value(0).toInt64() == 1 ? 0 : 1];
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(leapDays[0], 0);
        EXPECT_EQ(leapDays[1], 1);
    }
}

TEST_P(DemoDataTest, WritesInsideTheCallersTransaction)
{
    // The caller opens the transaction, so writeDemoData must work inside it and neither commit
    // nor end it.
    connection->begin();
    demo::writeDemoData(*connection, withContracts(60));
    EXPECT_TRUE(connection->inTransaction());
    EXPECT_EQ(count(*connection, QStringLiteral("select count(*) from nm_contr")), 60);
    connection->rollback();
    // No contract may survive the rollback; a commit somewhere inside writeDemoData would leave
    // rows behind here.
    EXPECT_EQ(count(*connection, QStringLiteral("select count(*) from nm_contr")), 0);
}

ZN_INSTANTIATE_ENGINES(DemoDataTest);
