/*
 * Checks how TDtmGnLibre hands out numeric keys and how it writes process flags to a text file and
 * to GN_DLOGF. Database tests call the module on its own connection and read the outcome back
 * through the fixture's connection, so what they see is what the module committed. Starting the
 * flags opens the file and sets their identity, each flag then takes a key from the counter, and
 * closing resets the open state. Files go to a temporary suite folder that TALVEX_ROOT points to
 * for the length of one test. Two tests add threads with modules of their own to check the counter
 * under concurrent use.
 */
#include "UGnLibre.h"
#include "ULocalAppData.h"
#include "clock.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "sqlquery.h"
#include "suitepaths.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

using general::TDtmGnLibre;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::SDatabase;

namespace msg = general::msg;

namespace {

// Turns the outcome of a call into text, so one comparison checks both that it threw and what it
// said. An exception of another type is not caught here and fails the test.
template <class F>
QString failure(F&& f)
{
    try {
        f();
    } catch (const platform::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(sin error)");
}

// A file that cannot be opened gives a marker text, which keeps a missing file distinct from an
// empty one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

// The message of a file that cannot be opened, without the system's reason.
QString cannotOpen(const QString& file)
{
    // Dropping the last character of the message built with an empty reason leaves a prefix.
    // Callers therefore compare with startsWith, because the system's own wording follows it.
    return msg::archivoNoAbierto(file, QString()).chopped(1);
}

// The order is the one GenerarRMT expects: company, table, key column.
const QList<Variant> FlagKey = {1, QStringLiteral("GN_DLOGF"), QStringLiteral("RMT_FLAG")};

// A suite folder of its own for every test.
class SuiteFolder
{
protected:
    QString root() const { return QDir::cleanPath(m_root.path()); }

    QTemporaryDir m_root;
    // Must stay declared after m_root: members are initialised in declaration order and this one
    // reads the folder's path. It is also destroyed first, while the folder still exists. As a
    // base class, SuiteFolder is built before the derived fixture's lib, so the variable is set by
    // the time the module is constructed.
    testsupport::ScopedEnv m_env{"TALVEX_ROOT", m_root.path().toUtf8()};
};

// Fixture for what needs no database: DBGnLibre is not opened here, so these tests start and close
// flags but do not write one.
class FlagsFile : public ::testing::Test, protected SuiteFolder
{
protected:
    TDtmGnLibre lib;
};

// The general data module with DBGnLibre open on a scratch database.
class Flags : public EngineTest, protected SuiteFolder
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // GTEST_SKIP and a fatal failure only return from the function they occur in, so the base
        // SetUp comes back normally and its result has to be tested before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_root.isValid());
        lib.DBGnLibre->setSettings(settings());
        lib.DBGnLibre->open();
        // The test program's own name is longer than a program code.
        lib.gStCodProg = QStringLiteral("ZNMVAMUR");
    }
    void TearDown() override
    {
        // The module's connection goes before the base class cleans up. gtest calls TearDown even
        // after a skipped or failed SetUp, so this line is also reached when open() was not.
        lib.DBGnLibre->close();
        EngineTest::TearDown();
    }

    QList<QList<Variant>> rows(const QString& sql, const QString& table = QString())
    {
        return platform::appserver::runQuery(*connection, sql, {}, table).rows;
    }
    // QList::value returns a default Variant when there is no row, so an empty result does not
    // index out of range.
    std::int64_t number(const QString& sql) { return rows(sql).value(0).value(0).toInt64(); }
    // Inserts a key directly and leaves GN_CORMT alone, which is how a test puts the table ahead
    // of its counter.
    void flagRow(int company, int key)
    {
        connection->run(QStringLiteral("INSERT INTO GN_DLOGF (COD_EMPR, RMT_FLAG) VALUES (?, ?)"),
                        {company, key});
    }
    // Company 1's counters, as "TABLE=value" ("null" for a null value).
    QStringList counters()
    {
        QStringList out;
        for (const auto& r : rows(QStringLiteral(
                 "SELECT NOM_TABL, RMT_MAXI FROM GN_CORMT WHERE COD_EMPR = 1 ORDER BY NOM_TABL")))
            out << r.at(0).toString() + QLatin1Char('=') +
                       (r.at(1).isNull() ? QStringLiteral("null") : r.at(1).toString());
        return out;
    }

    TDtmGnLibre lib;
};

// Another module on its own connection, as a second process would be.
std::int32_t keyOnOwnConnection(const platform::db::ConnectionSettings& settings)
{
    // The module is created, used and destroyed inside this call, so a thread running it shares no
    // connection object with the fixture's lib.
    TDtmGnLibre other;
    other.DBGnLibre->setSettings(settings);
    other.DBGnLibre->open();
    return other.GenerarRMT(FlagKey);
}

} // namespace

// The expected key is the larger of counter and table maximum, plus one, with a missing or null
// value counting as zero. Counter 10 with table maximum 25 gives 26; counter 30 with the same
// table gives 31.
TEST_P(Flags, CounterIsAboveBothTheCounterAndTheTableMaximumOfTheCompany)
{
    // Negative markers cannot be confused with a real counter value.
    constexpr int NoRow = -1;
    constexpr int NullRow = -2;
    struct Case
    {
        const char* name;
        int counter;  // NoRow, NullRow or the value
        int tableMax; // 0: no rows of company 1
        int expected;
    };
    const Case cases[] = {
        {"nothing yet", NoRow, 0, 1},
        {"no counter, rows already there", NoRow, 12, 13},
        {"counter behind the table", 10, 25, 26},
        {"counter ahead of the table", 30, 25, 31},
        {"counter equal to the table", 25, 25, 26},
        {"null counter, no rows", NullRow, 0, 1},
        {"null counter, rows there", NullRow, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied for each case, otherwise the counter or rows left by one case
        // would raise the maximum seen by the next.
        connection->exec(QStringLiteral("DELETE FROM GN_CORMT"));
        connection->exec(QStringLiteral("DELETE FROM GN_DLOGF"));
        // 500 is above every expected key, so a maximum taken over all companies would show up as
        // 501.
        flagRow(2, 500); // another company's keys do not count
        if (c.tableMax > 0) {
            // The highest key goes in first and a lower one after it. With 12 and then 11 the
            // answer must be 13, which neither the row count nor the last inserted row would give.
            flagRow(1, c.tableMax);
            flagRow(1, c.tableMax - 1);
        }
        if (c.counter != NoRow)
            connection->run(
                QStringLiteral("INSERT INTO GN_CORMT (COD_EMPR, NOM_TABL, RMT_MAXI) VALUES (1, "
                               "'GN_DLOGF', ?)"),
                {c.counter == NullRow ? QVariant() : QVariant(c.counter)});

        EXPECT_EQ(lib.GenerarRMT(FlagKey), c.expected);
        // One counter row, updated in place when it was there (also when its value was null).
        EXPECT_EQ(counters(), QStringList{QStringLiteral("GN_DLOGF=%1").arg(c.expected)});
        // Asking for company 1 must not create a counter for company 2, although that company has
        // rows.
        EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM GN_CORMT WHERE COD_EMPR = 2")), 0);
    }
}

TEST_P(Flags, CounterNamesMatchWithoutRegardToCaseAndAsTheCatalogueSpellsThem)
{
    // GN_DLOGF holds no rows here, so the second call can only reach 2 by finding the counter the
    // first one left. Both spellings share one row, stored under the upper-case name.
    EXPECT_EQ(lib.GenerarRMT({1, QStringLiteral("gn_dlogf"), QStringLiteral("rmt_flag")}), 1);
    EXPECT_EQ(lib.GenerarRMT({1, QStringLiteral("Gn_DLogF"), QStringLiteral("RMT_FLAG")}), 2);
    EXPECT_EQ(counters(), QStringList{QStringLiteral("GN_DLOGF=2")});

    // Names created quoted in mixed case are found only when the statement spells them so.
    connection->exec(QStringLiteral(
        "CREATE TABLE \"Gn_Mixta\" (\"Cod_Empr\" SMALLINT NOT NULL, \"Rmt_Clave\" INTEGER)"));
    connection->exec(QStringLiteral("INSERT INTO \"Gn_Mixta\" VALUES (1, 41)"));
    // There is no counter for this table yet, so 42 comes from the stored 41. That requires the
    // table, the key column and the company column all to be found despite their mixed case.
    EXPECT_EQ(lib.GenerarRMT({1, QStringLiteral("GN_MIXTA"), QStringLiteral("RMT_CLAVE")}), 42);
    EXPECT_EQ(counters(),
              (QStringList{QStringLiteral("GN_DLOGF=2"), QStringLiteral("GN_MIXTA=42")}));
}

TEST_P(Flags, CounterRefusesABadRequestBeforeTouchingTheCounter)
{
    // The counter starts at 5 so that any change a refused request made to it would be visible.
    connection->exec(QStringLiteral(
        "INSERT INTO GN_CORMT (COD_EMPR, NOM_TABL, RMT_MAXI) VALUES (1, 'GN_DLOGF', 5)"));
    const QString dlogf = QStringLiteral("GN_DLOGF");
    const QString flag = QStringLiteral("RMT_FLAG");
    // The whole text has to come back as the name of an unknown table. Had it run as SQL, the
    // DELETE would have emptied GN_CORMT and the counter check in the loop would fail.
    const QString injectedTable = QStringLiteral("GN_DLOGF WHERE 1 = 0; DELETE FROM GN_CORMT --");
    const QString injectedColumn = QStringLiteral("RMT_FLAG) FROM GN_CORMT --");
    // Besides unknown names, the cases cover a request without its column and company 40000, which
    // is above 32767, the top of SMALLINT.
    const struct
    {
        QList<Variant> request;
        QString message;
    } cases[] = {
        {{1, QStringLiteral("GN_NOEXISTE"), flag},
         msg::tablaNoExiste(QStringLiteral("GN_NOEXISTE"))},
        {{1, dlogf, QStringLiteral("RMT_NADA")},
         msg::columnaNoExiste(QStringLiteral("RMT_NADA"), dlogf)},
        {{1, injectedTable, flag}, msg::tablaNoExiste(injectedTable)},
        {{1, dlogf, injectedColumn}, msg::columnaNoExiste(injectedColumn, dlogf)},
        // A table without a company column has no keys per company.
        {{1, QStringLiteral("GN_PROGR"), QStringLiteral("COD_PROG")},
         msg::columnaNoExiste(QStringLiteral("COD_EMPR"), QStringLiteral("GN_PROGR"))},
        {{1, dlogf}, msg::solicitudRmtNoValida()},
        {{40000, dlogf, flag}, msg::empresaNoValida(QStringLiteral("40000"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(failure([&] { lib.GenerarRMT(c.request); }), c.message);
        // A transaction left open by a refusal would be joined by the next call, whose key would
        // then stay uncommitted.
        EXPECT_FALSE(lib.DBGnLibre->connection().inTransaction());
        EXPECT_EQ(counters(), QStringList{QStringLiteral("GN_DLOGF=5")});
    }
}

// Inside a transaction the caller began, GenerarRMT does not commit by itself. Keys 1 and 2 are
// handed out, the rollback removes the counter along with them, and the next request gets 1 again.
TEST_P(Flags, CounterJoinsTheCallersTransaction)
{
    auto& own = lib.DBGnLibre->connection();
    own.begin();
    EXPECT_EQ(lib.GenerarRMT(FlagKey), 1);
    EXPECT_EQ(lib.GenerarRMT(FlagKey), 2);
    own.rollback();
    EXPECT_TRUE(counters().isEmpty());
    EXPECT_EQ(lib.GenerarRMT(FlagKey), 1);
}

// No rows are added to GN_DLOGF, so the counter alone has to keep the keys apart.
TEST_P(Flags, TwoProcessesAskingAtOnceNeverGetTheSameKey)
{
    constexpr int PerWriter = 25;
    // Each thread writes only to its own slot, and the slots are read after both joins, so no lock
    // is needed.
    std::vector<std::int32_t> keys[2];
    std::string errors[2];
    const auto writer = [&](int w) {
        // An exception leaving a thread function would end the whole program, so it is carried out
        // as text and checked after the joins.
        try {
            TDtmGnLibre other;
            other.DBGnLibre->setSettings(settings());
            other.DBGnLibre->open();
            for (int i = 0; i < PerWriter; ++i)
                keys[w].push_back(other.GenerarRMT(FlagKey));
        } catch (const std::exception& e) {
            errors[w] = e.what();
        }
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    std::set<std::int32_t> all(keys[0].begin(), keys[0].end());
    all.insert(keys[1].begin(), keys[1].end());
    // Fifty distinct keys with 50 as the highest mean that 1 to 50 were each given once, without
    // gaps.
    EXPECT_EQ(all.size(), 2U * PerWriter);
    // The check above does not stop the test, and reading the last element of an empty set is
    // undefined, hence the guard.
    EXPECT_EQ(all.empty() ? 0 : *all.rbegin(), 2 * PerWriter);
    EXPECT_EQ(counters(), QStringList{QStringLiteral("GN_DLOGF=%1").arg(2 * PerWriter)});
}

// The first module holds key 1 in an open transaction while a second one asks for a key on another
// thread. The second must be seen waiting, and after the commit it must get 2 rather than another
// 1.
TEST_P(Flags, SecondWriterWaitsForTheFirstTransactionAndGetsTheNextKey)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time; its waits cannot be observed";
    auto& own = lib.DBGnLibre->connection();
    own.begin();
    // The first key of a counter that does not exist yet: no counter row to lock.
    EXPECT_EQ(lib.GenerarRMT(FlagKey), 1);

    // 0 means no answer yet and -1 a failed call; real keys start at 1. Either answer ends the
    // polling loop early.
    std::atomic<std::int32_t> secondKey{0};
    std::string error;
    std::thread second([&] {
        try {
            secondKey = keyOnOwnConnection(settings());
        } catch (const std::exception& e) {
            error = e.what();
            secondKey = -1;
        }
    });
    bool waiting = false;
    // Up to 500 rounds with 20 ms pauses give the second thread about ten seconds to reach the
    // lock.
    for (int i = 0; i < 500 && !waiting && secondKey == 0; ++i) {
        // The fixture's connection does the looking, outside the open transaction. Only advisory
        // locks not yet granted in the current database count, so waits in other databases on the
        // same server do not matter.
        waiting = number(QStringLiteral(
                      "SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                      "WHERE d.datname = current_database() AND l.locktype = 'advisory' "
                      "AND NOT l.granted")) == 1;
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // These checks must not be fatal: returning before the join would destroy a joinable thread,
    // which terminates the program.
    EXPECT_TRUE(waiting);
    EXPECT_EQ(secondKey.load(), 0);
    // The commit has to come before the join, since the second thread is waiting for this
    // transaction to end.
    own.commit();
    second.join();
    EXPECT_EQ(secondKey.load(), 2) << error;
    EXPECT_EQ(counters(), QStringList{QStringLiteral("GN_DLOGF=2")});
}

TEST_P(Flags, FlagsGoToTheFileAndToGnDlogf)
{
    // Half a day is added to the date, giving noon. The process date below is a different day, so
    // swapping ACT_HORA and FEC_PROC would be noticed.
    const TDateTime at = TDateTime::encodeDate(2026, 12, 1) + 0.5;
    const TDateTime fecha = TDateTime::encodeDate(2026, 11, 30);
    const platform::FixedClock clock(at);
    SDatabase caller; // the caller's connection: it gets the module's queries, not the flags
    lib.gSmCodigoEmpresa = 3;
    lib.gInRmtLogP = 77;
    // With 9 already in the table and no counter, the two flags must take 10 and 11. The query
    // further down skips this row with RMT_FLAG > 9.
    flagRow(3, 9); // a flag written without the counter

    // The drive and suite folder of the Windows path are replaced by the test's root. The folders
    // below it do not exist yet, so the start has to create them, and the modes checked later are
    // the ones it gives.
    lib.InicBanderas(QStringLiteral("C:\\Talvex\\Log\\Banderas\\Proceso.txt"), &caller,
                     QStringLiteral("USR1"), fecha);
    EXPECT_TRUE(lib.gBoBanderasAbierto);
    // caller is never opened, so the rows found later cannot have been stored through it.
    EXPECT_EQ(lib.QryTemporal->database(), &caller);
    EXPECT_EQ(lib.QryGnDlogeCount->database(), &caller);
    lib.GenerarBandera(QStringLiteral("Inicio del proceso"));
    lib.GenerarBandera(QStringLiteral("Fin"));
    lib.CerrarBanderas(TDateTime(), TDateTime());
    EXPECT_FALSE(lib.gBoBanderasAbierto);
    EXPECT_EQ(lib.gQrTemporalB, nullptr);

    const QString file = root() + QStringLiteral("/Log/Banderas/Proceso.txt");
    EXPECT_EQ(contents(file), QByteArray("Inicio del proceso\nFin\n"));
    EXPECT_EQ(testsupport::mode(file), 0600U);
    EXPECT_EQ(testsupport::mode(root() + QStringLiteral("/Log/Banderas")), 0700U);

    const auto stored =
        rows(QStringLiteral("SELECT ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, RMT_LOGP, COD_USUA, "
                            "COD_PROG, FEC_PROC, RMT_FLAG, TXT_FLAG FROM GN_DLOGF "
                            "WHERE RMT_FLAG > 9 ORDER BY RMT_FLAG"),
             QStringLiteral("GN_DLOGF"));
    ASSERT_EQ(stored.size(), 2);
    const char* texts[] = {"Inicio del proceso", "Fin"};
    for (int i = 0; i < 2; ++i) {
        const auto& r = stored.at(i);
        EXPECT_EQ(r.at(0).toString(), QStringLiteral("USR1"));
        EXPECT_DOUBLE_EQ(r.at(1).toDateTime().value(), at.value());
        EXPECT_EQ(r.at(2).toString(), QStringLiteral("A"));
        EXPECT_EQ(r.at(3).toInt64(), 3);
        EXPECT_EQ(r.at(4).toInt64(), 77);
        EXPECT_EQ(r.at(5).toString(), QStringLiteral("USR1"));
        EXPECT_EQ(r.at(6).toString(), QStringLiteral("ZNMVAMUR"));
        EXPECT_DOUBLE_EQ(r.at(7).toDateTime().value(), fecha.value());
        EXPECT_EQ(r.at(8).toInt64(), 10 + i);
        EXPECT_EQ(r.at(9).toString(), QString::fromLatin1(texts[i]));
    }
}

TEST_P(Flags, AfterClosingNoFlagIsWrittenAndReopeningAppends)
{
    const QString path = QStringLiteral("Log/Banderas.txt");
    const QString file = root() + QStringLiteral("/Log/Banderas.txt");
    lib.InicBanderas(path, lib.DBGnLibre, QStringLiteral("USR1"), TDateTime());
    lib.GenerarBandera(QStringLiteral("Uno"));
    lib.CerrarBanderas(TDateTime(), TDateTime());
    lib.CerrarBanderas(TDateTime(), TDateTime()); // nothing left to close

    // The refused flag must reach neither side: the table keeps its single row and the file its
    // single line.
    EXPECT_EQ(failure([&] { lib.GenerarBandera(QStringLiteral("Perdida")); }),
              msg::banderasNoAbiertas());
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM GN_DLOGF")), 1);
    EXPECT_EQ(contents(file), QByteArray("Uno\n"));

    lib.InicBanderas(path, lib.DBGnLibre, QStringLiteral("USR1"), TDateTime());
    lib.GenerarBandera(QStringLiteral("Dos"));
    lib.CerrarBanderas(TDateTime(), TDateTime());
    // The second start keeps the earlier line, and the new flag continues with key 2 instead of
    // starting over.
    EXPECT_EQ(contents(file), QByteArray("Uno\nDos\n"));
    EXPECT_EQ(number(QStringLiteral("SELECT max(RMT_FLAG) FROM GN_DLOGF")), 2);
}

// A start that cannot open its new file must fail before giving up the old one, so the next flag
// still lands in A.txt.
TEST_P(Flags, AFailedStartKeepsTheFlagsAlreadyOpen)
{
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/Log/Carpeta")));
    lib.InicBanderas(QStringLiteral("Log/A.txt"), lib.DBGnLibre, QStringLiteral("U"), TDateTime());
    // A folder of that name is there: the file cannot be opened.
    const QString error = failure([&] {
        lib.InicBanderas(QStringLiteral("Log/Carpeta"), lib.DBGnLibre, QStringLiteral("U"),
                         TDateTime());
    });
    EXPECT_TRUE(error.startsWith(cannotOpen(root() + QStringLiteral("/Log/Carpeta"))))
        << error.toStdString();
    EXPECT_TRUE(lib.gBoBanderasAbierto);
    lib.GenerarBandera(QStringLiteral("Sigue"));
    lib.CerrarBanderas(TDateTime(), TDateTime());
    EXPECT_EQ(contents(root() + QStringLiteral("/Log/A.txt")), QByteArray("Sigue\n"));
}

// gtest runs TEST_P bodies only for parameters that are instantiated, so the Flags tests depend on
// this line.
ZN_INSTANTIATE_ENGINES(Flags);

TEST_F(FlagsFile, StartSetsTheFlagIdentity)
{
    const TDateTime fecha = TDateTime::encodeDate(2026, 12, 1);
    lib.gSmCodigoEmpresa = 4;
    lib.gStCodUsua = QStringLiteral(" "); // blanks are a value here
    auto& other = *lib.DBGnLibre;
    lib.InicBanderas(QStringLiteral("B.txt"), &other, QStringLiteral("USR1"), fecha);
    EXPECT_EQ(lib.gStCodUsua, QStringLiteral(" "));
    // The program code was empty before the start, so it takes the executable's file name.
    EXPECT_EQ(lib.gStCodProg, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_DOUBLE_EQ(lib.gDtFecProc.value(), fecha.value());
    EXPECT_EQ(lib.gDataIB,
              (QList<Variant>{4, QStringLiteral("GN_DLOGF"), QStringLiteral("RMT_FLAG")}));
    ASSERT_NE(lib.gQrTemporalB, nullptr);
    EXPECT_EQ(lib.gQrTemporalB->database(), lib.DBGnLibre);

    lib.gStCodUsua.clear();
    lib.gStCodProg = QStringLiteral("PROG.EXE");
    // Starts again without closing first. The emptied user code takes the new user, while the
    // program code already set is kept.
    lib.InicBanderas(QStringLiteral("B.txt"), &other, QStringLiteral("USR2"), fecha);
    EXPECT_EQ(lib.gStCodUsua, QStringLiteral("USR2"));
    EXPECT_EQ(lib.gStCodProg, QStringLiteral("PROG.EXE")); // only an empty code is replaced
}

TEST_F(FlagsFile, TheFileIsAlwaysBelowTheSuiteFolders)
{
    // The folder exists in upper case while the first path says Log. The file must go into the
    // existing folder, not into a second one differing only in case.
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/LOG")));
    const QString product = general::GetProductAppDataPath(QStringLiteral("Banderas/P.txt"), false);
    const struct
    {
        QString given;
        QString expected;
    } cases[] = {
        {QStringLiteral("C:\\Talvex\\Log\\W.txt"), root() + QStringLiteral("/LOG/W.txt")},
        {QStringLiteral("Procesos/R.txt"), root() + QStringLiteral("/Procesos/R.txt")},
        {root() + QStringLiteral("/Datos/D.txt"), root() + QStringLiteral("/Datos/D.txt")},
        {product, product},
        // Any other absolute path is taken below the suite folder, as the suite's own are.
        {QStringLiteral("/zn-fuera/F.txt"), root() + QStringLiteral("/zn-fuera/F.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // A null database is accepted, and starting and closing without any flag is enough to
        // create the file.
        lib.InicBanderas(c.given, nullptr, QStringLiteral("U"), TDateTime());
        lib.CerrarBanderas(TDateTime(), TDateTime());
        EXPECT_TRUE(QFileInfo::exists(c.expected));
    }
    // The absolute path must not have created anything at the root of the real file system.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/zn-fuera")));

    // Refused are paths that climb with "..", one starting with "./", one ending in a folder and
    // the empty one. The message quotes the path as it was given.
    for (const QString& refused :
         {QStringLiteral("C:\\Talvex\\..\\..\\etc\\X.txt"), root() + QStringLiteral("/../X.txt"),
          QStringLiteral("./X.txt"), QStringLiteral("Log/"), QString()}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_EQ(
            failure([&] { lib.InicBanderas(refused, nullptr, QStringLiteral("U"), TDateTime()); }),
            msg::rutaBanderasNoValida(refused));
        EXPECT_FALSE(lib.gBoBanderasAbierto);
        EXPECT_EQ(lib.gQrTemporalB, nullptr);
    }
    // This is where root()/../X.txt would have ended up, next to the suite folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(root()).absolutePath() + QStringLiteral("/X.txt")));
}

// Here the path is valid but names an existing folder, so the failure comes from opening the file.
// With no earlier flags open, the state must stay closed, and a close that follows must do
// nothing.
TEST_F(FlagsFile, ClosingFlagsThatNeverOpenedClosesNothing)
{
    const QString folder = root() + QStringLiteral("/Log");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString error = failure([&] {
        lib.InicBanderas(QStringLiteral("Log"), nullptr, QStringLiteral("U"), TDateTime());
    });
    EXPECT_TRUE(error.startsWith(cannotOpen(folder))) << error.toStdString();
    EXPECT_FALSE(lib.gBoBanderasAbierto);
    lib.CerrarBanderas(TDateTime(), TDateTime());
    EXPECT_FALSE(lib.gBoBanderasAbierto);
    EXPECT_EQ(lib.gQrTemporalB, nullptr);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
