/*
 * Drives an application server and the client datasets bound to it against a scratch database,
 * then checks the outcome by counting stored rows. An edit travels from a SClientDataSet through
 * dcom to the provider named on the dataset, which writes the table; count() reads the result back
 * through a separate dataset, so it sees what the database holds and not what the dataset under
 * test remembers. A dataset gets its server, provider and command text first, then its parameters,
 * which come from that text, and is opened last. The ServerConfig tests use no database: they
 * write a connection file under a temporary root and check how a login is resolved from it.
 */
#include "clientdataset.h"
#include "clock.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "serverconfig.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::Variant;
using platform::appserver::SqlAppServer;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

namespace {

// The application server over the scratch database, and a client dataset bound to it.
class AppServerTest : public ServerTest
{
protected:
    // Returns the first field of the first row as an int, so sql has to be a select that starts
    // with a number. The values fill the parameters by position, not by name: with "cod_usua = :u
    // and rmt_erro = :r" the first value goes to :u and the second to :r. There must not be more
    // values than parameters in the text.
    int count(const QString& sql, const QList<Variant>& values = {})
    {
        // A new dataset for each call: nothing is kept from an earlier count, and the cursor and
        // pending changes of the dataset under test stay as they are.
        SClientDataSet q(nullptr, QStringLiteral("Cuenta"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        q.setCommandText(sql);
        for (qsizetype i = 0; i < values.size(); ++i)
            q.Params()[i].setValue(values.at(i));
        q.open();
        return static_cast<int>(q.field(0).asInteger());
    }
};

} // namespace

// The server's method takes the text and its values in one list and answers 0 when the statement
// ran, 1 when it was refused or failed, with the reason in error and the affected rows in data.
// The free function of the same name, in lower case, returns the affected rows directly and throws
// on failure. The two results are easy to confuse, since 0 means success in one and no rows in the
// other.
TEST_P(AppServerTest, EjecutarSQLRunsOneStatementAndCountsItsRows)
{
    Variant data;
    QString error;
    // Stores codes 1, 2 and 3. An assertion stops the test here on failure, because the counts
    // further down need exactly these three rows.
    for (int c = 1; c <= 3; ++c)
        ASSERT_EQ(
            server->EjecutarSQL({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, "
                                                "nom_empr, nit_empr) values (:c, 'E', :n, 900)"),
                                 c, QStringLiteral("E%1").arg(c)},
                                data, error),
            0)
            << error.toStdString();
    // The values follow the order in which the names appear in the text, so "X" goes to :n and 2
    // to :c.
    EXPECT_EQ(server->EjecutarSQL(
                  {QStringLiteral("update gn_empre set nom_empr = :n where cod_empr >= :c"),
                   QStringLiteral("X"), 2},
                  data, error),
              0);
    // Codes 2 and 3 satisfy cod_empr >= 2, so two rows were changed.
    EXPECT_EQ(data.toInt64(), 2);
    // No company has code 9. The 0 expected here is a count of deleted rows, and finding none is
    // not an error.
    EXPECT_EQ(platform::appserver::ejecutarSQL(
                  *server, {QStringLiteral("delete from gn_empre where cod_empr = :c"), 9}),
              0);

    // A second statement never runs, whatever it is.
    EXPECT_EQ(
        server->EjecutarSQL(
            {QStringLiteral("delete from gn_empre where cod_empr = :c; delete from gn_empre"), 1},
            data, error),
        1);
    EXPECT_EQ(error, platform::appserver::msg::severalStatements());
    // Still three: had the first delete run alone, two rows would be left, and had both run, none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_empre")), 3);

    // One name in the text but two values in the list. The message gives the number needed first
    // and the number received second.
    EXPECT_EQ(server->EjecutarSQL(
                  {QStringLiteral("update gn_empre set nom_empr = :n"), QStringLiteral("a"), 2},
                  data, error),
              1);
    EXPECT_EQ(error, platform::appserver::msg::parameterCount(1, 2));
    EXPECT_EQ(
        server->EjecutarSQL({QStringLiteral("update tabla_que_no_existe set x = 1")}, data, error),
        1);
    // The text of this error depends on the engine, so the test asks only that there is one.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_THROW(platform::appserver::ejecutarSQL(
                     *server, {QStringLiteral("update tabla_que_no_existe set x = 1")}),
                 platform::Exception);
}

// Posts reach the database at once, because a dataset applies its changes automatically unless
// told otherwise. RMT_ERRO is left unset on purpose: the test reads it from the dataset after the
// posts, without reopening, which shows that the assigned key came back into the row.
TEST_P(AppServerTest, APostedRowReachesItsTableAndTheDatabaseAssignsItsKey)
{
    SClientDataSet log(nullptr, QStringLiteral("TblLog"));
    log.setRemoteServer(dcom.get());
    log.setProviderName(QStringLiteral("DtsPGnDloge"));
    log.setCommandText(QStringLiteral("select * from gn_dloge where cod_empr = :PSM_COD_EMPR"));
    log.paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(1);
    log.open();
    EXPECT_TRUE(log.isEmpty());
    // Two rows alike but for their error text and times, so that the assigned keys can be compared
    // with each other.
    for (int i = 0; i < 2; ++i) {
        log.append();
        log.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(1);
        log.fieldByName(QStringLiteral("RMT_LOGP")).setAsInteger(5);
        log.fieldByName(QStringLiteral("COD_USUA"))
            .setAsString(QStringLiteral("USUARIO-LARGO-DE-MAS"));
        log.fieldByName(QStringLiteral("COD_PROG")).setAsString(QStringLiteral("ZNMVAMUR"));
        log.fieldByName(QStringLiteral("TXT_ERRO")).setAsString(QStringLiteral("error %1").arg(i));
        log.fieldByName(QStringLiteral("FEC_PROC")).setAsDateTime(platform::Now());
        log.fieldByName(QStringLiteral("RMT_THRD")).setAsInteger(0);
        log.fieldByName(QStringLiteral("ACT_USUA")).setAsString(QStringLiteral("ADMIN"));
        log.fieldByName(QStringLiteral("ACT_HORA")).setAsDateTime(platform::Now());
        log.fieldByName(QStringLiteral("ACT_ESTA")).setAsString(QStringLiteral("A"));
        log.post();
    }
    // After two appends the cursor is on the last row, so it has to go back to the start before
    // the first key is read.
    const std::int64_t first = [&] {
        log.first();
        return log.fieldByName(QStringLiteral("RMT_ERRO")).asInteger();
    }();
    log.next();
    const std::int64_t second = log.fieldByName(QStringLiteral("RMT_ERRO")).asInteger();
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    // The user code was cut to the column's eight characters before it was stored.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from gn_dloge where cod_usua = :u and rmt_erro = :r"),
              {QStringLiteral("USUARIO-"), static_cast<int>(second)}),
        1);

    // The cursor is still on the second row. Finding one row with the new text shows that the
    // update reached that row and not its neighbour.
    log.edit();
    log.fieldByName(QStringLiteral("TXT_ERRO")).setAsString(QStringLiteral("cambiado"));
    log.post();
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_dloge where txt_erro = :t"),
                    {QStringLiteral("cambiado")}),
              1);
    // A removal is written at once too: the table and the dataset both go from two rows to one.
    log.remove();
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_dloge")), 1);
    EXPECT_EQ(log.recordCount(), 1);
}

// A packet size of 0 opens the dataset for its structure: the fields and their sizes are known,
// but no row is fetched. It suits a caller that only adds rows and has no use for the existing
// ones.
TEST_P(AppServerTest, AnInsertOnlyDatasetOpensWithItsFieldsAndNoRows)
{
    // With a row already stored, an empty dataset can only come from the packet size and not from
    // an empty table.
    exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) values "
                         "(1, 'E', 'UNA', 900)")});
    SClientDataSet ins(nullptr, QStringLiteral("TblEmpre"));
    ins.setRemoteServer(dcom.get());
    ins.setProviderName(QStringLiteral("DtsGnEmpre"));
    // The semicolon at the end belongs to the test: a text that ends in one still counts as a
    // single statement.
    ins.setCommandText(QStringLiteral("select * from gn_empre where cod_empr > :c order by "
                                      "cod_empr;"));
    ins.paramByName(QStringLiteral("c")).setAsInteger(0);
    ins.setPacketRecords(0);
    ins.open();
    EXPECT_TRUE(ins.isEmpty());
    ASSERT_NE(ins.findField(QStringLiteral("NOM_EMPR")), nullptr);
    EXPECT_GT(ins.fieldByName(QStringLiteral("NOM_EMPR")).size(), 0);

    ins.append();
    ins.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(2);
    ins.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("D"));
    // The text is given 300 characters so that the field's size decides what is stored; the count
    // further down looks for exactly that many letters.
    ins.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QString(300, QLatin1Char('N')));
    ins.fieldByName(QStringLiteral("NIT_EMPR")).setAsFloat(901);
    ins.post();
    ins.close();
    ins.open();
    // The table now holds two rows, yet reopening gives none, so the packet size outlives a close.
    EXPECT_TRUE(ins.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_empre")), 2);
    // The expected text is built from the size the field reports, so the test does not repeat the
    // column's width and goes on holding if the width changes within those 300 characters.
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from gn_empre where nom_empr = :n"),
              {QString(ins.fieldByName(QStringLiteral("NOM_EMPR")).size(), QLatin1Char('N'))}),
        1);

    ins.close();
    // With -1 the same dataset fetches the whole result: the row stored at the start and the one
    // it appended.
    ins.setPacketRecords(-1);
    ins.open();
    EXPECT_EQ(ins.recordCount(), 2);
    EXPECT_THROW(ins.setPacketRecords(5), platform::Exception);
}

TEST_P(AppServerTest, AFilterSwitchedOnBeforeOpeningAppliesToEveryOpen)
{
    for (int c = 1; c <= 3; ++c)
        exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) values "
                             "(:c, 'E', :n, 900)"),
              c, QStringLiteral("E%1").arg(c)});
    SClientDataSet ds(nullptr, QStringLiteral("QryEmpre"));
    ds.setRemoteServer(dcom.get());
    ds.setProviderName(QStringLiteral("DtsGnEmpre"));
    ds.setCommandText(QStringLiteral("select cod_empr, nom_empr from gn_empre order by cod_empr"));
    // The filter is set and switched on while the dataset is closed. Of codes 1, 2 and 3 it lets 2
    // and 3 through, hence the two rows and the name E2 on the first of them.
    ds.setFilter(QStringLiteral("cod_empr >= 2"));
    ds.setFiltered(true);
    // Holds the field's address from the first pass, to compare in the second. Code that keeps a
    // TField pointer across a close and a reopen relies on the two being the same object.
    platform::dataset::TField* nombre = nullptr;
    for (int vez = 0; vez < 2; ++vez) {
        ds.open();
        EXPECT_EQ(ds.recordCount(), 2) << vez;
        EXPECT_EQ(ds.fieldByName(QStringLiteral("nom_empr")).asString(), QStringLiteral("E2"));
        // Reopening the same statement keeps its field objects.
        if (vez == 0)
            nombre = &ds.fieldByName(QStringLiteral("nom_empr"));
        else
            EXPECT_EQ(&ds.fieldByName(QStringLiteral("nom_empr")), nombre);
        ds.close();
    }
    // A filter on a field the statement does not give fails the open and leaves it closed, so
    // the next open, with a filter that reads, opens.
    ds.setFilter(QStringLiteral("no_existe = 1"));
    // setFilter() accepted the unknown name without complaint; the error appears when the dataset
    // is opened.
    EXPECT_THROW(ds.open(), platform::Exception);
    EXPECT_FALSE(ds.active());
    // The filter is still switched on, so changing its text is enough for the next open to give
    // just code 3.
    ds.setFilter(QStringLiteral("cod_empr = 3"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_P(AppServerTest, AFailedStoreRaisesAtThePostAndTheRowDoesNotLookStored)
{
    // One row inserted, so the free function returns 1. The later posts need this row, first as a
    // key to collide with and then as a row to edit.
    ASSERT_EQ(platform::appserver::ejecutarSQL(
                  *server, {QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                           "nit_empr) values (:c, 'E', :n, 900)"),
                            1, QStringLiteral("Uno")}),
              1);
    SClientDataSet empresas(nullptr, QStringLiteral("CdsGnEmpre"));
    empresas.setRemoteServer(dcom.get());
    empresas.setProviderName(QStringLiteral("DtsGnEmpre"));
    empresas.setCommandText(QStringLiteral("select * from gn_empre"));
    empresas.open();
    empresas.append();
    empresas.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(1); // the key exists already
    empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Repetida"));
    empresas.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("R"));
    empresas.fieldByName(QStringLiteral("NIT_EMPR")).setAsFloat(800);
    EXPECT_THROW(empresas.post(), platform::Exception);
    // The failed post leaves the dataset in insert state with the typed values in place, so a user
    // can correct the key and post again or give up with cancel().
    EXPECT_EQ(empresas.state(), SClientDataSet::State::Insert);
    EXPECT_EQ(empresas.fieldByName(QStringLiteral("NOM_EMPR")).asString(),
              QStringLiteral("Repetida"));
    // Cancelling drops the refused row and leaves no trace in the change log; otherwise a later
    // apply would send it again.
    empresas.cancel();
    EXPECT_EQ(empresas.recordCount(), 1);
    EXPECT_EQ(empresas.changeCount(), 0);

    // A row changed behind the dataset's back is not overwritten silently.
    platform::appserver::ejecutarSQL(*server, {QStringLiteral("delete from gn_empre")});
    // The dataset still shows the row it read, although the table is now empty. The edit works on
    // that copy, and the difference is found when the post looks for the row to update.
    empresas.edit();
    empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("Tarde"));
    try {
        empresas.post();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), platform::appserver::msg::rowChanged());
    }
}

// With automatic apply off, post() only records the change in the dataset. applyUpdates() sends
// the recorded changes and cancelUpdates() throws them away, so nothing reaches the table between
// the two.
TEST_P(AppServerTest, WithoutAutoApplyChangesWaitForApplyUpdates)
{
    SClientDataSet empresas(nullptr, QStringLiteral("CdsGnEmpre"));
    empresas.setRemoteServer(dcom.get());
    empresas.setProviderName(QStringLiteral("DtsGnEmpre"));
    empresas.setCommandText(
        QStringLiteral("select cod_empr, ini_empr, nom_empr, nit_empr from gn_empre"));
    empresas.setAutoApply(false);
    empresas.open();
    for (int c = 1; c <= 2; ++c) {
        empresas.append();
        empresas.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(c);
        empresas.fieldByName(QStringLiteral("NOM_EMPR")).setAsString(QStringLiteral("E"));
        empresas.fieldByName(QStringLiteral("INI_EMPR")).setAsString(QStringLiteral("E"));
        empresas.fieldByName(QStringLiteral("NIT_EMPR")).setAsFloat(800);
        empresas.post();
    }
    // The dataset counts two changes while the table has no rows: count() asks the database and
    // cannot see what is only pending.
    EXPECT_EQ(empresas.changeCount(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_empre")), 0);
    // The result of 0 goes with both rows stored and an empty change log.
    EXPECT_EQ(empresas.applyUpdates(0), 0);
    EXPECT_EQ(empresas.changeCount(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_empre")), 2);

    // This removal is pending as well, so cancelling brings the row back in the dataset and the
    // table never lost it.
    empresas.first();
    empresas.remove();
    empresas.cancelUpdates();
    EXPECT_EQ(empresas.recordCount(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from gn_empre")), 2);
}

// The positions' master form reads its table under an alias and stores through its provider.
TEST_P(AppServerTest, ThePositionsProviderStoresRowsReadUnderAnAlias)
{
    SClientDataSet cargos(nullptr, QStringLiteral("CdsBiCargo"));
    cargos.setRemoteServer(dcom.get());
    cargos.setProviderName(QStringLiteral("DtsPBiCargo"));
    // The alias C stands only in this select. The rows posted below still have to land in BI_CARGO
    // itself.
    cargos.setCommandText(QStringLiteral("SELECT * FROM BI_CARGO C"));
    cargos.open();
    EXPECT_TRUE(cargos.isEmpty());
    cargos.append();
    cargos.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(1);
    cargos.fieldByName(QStringLiteral("COD_CARG")).setAsString(QStringLiteral("AUX01"));
    cargos.fieldByName(QStringLiteral("GRA_CARG")).setAsString(QStringLiteral("G1"));
    cargos.fieldByName(QStringLiteral("NOM_CARG")).setAsString(QStringLiteral("AUXILIAR"));
    cargos.post();
    EXPECT_EQ(count(QStringLiteral("select count(*) from bi_cargo where cod_empr = :e and "
                                   "cod_carg = :c and nom_carg = :n"),
                    {1, QStringLiteral("AUX01"), QStringLiteral("AUXILIAR")}),
              1);

    // The key names the row: a change of the name reaches that row only.
    exec({QStringLiteral("insert into bi_cargo (cod_empr, cod_carg, nom_carg) values (2, 'AUX01', "
                         "'OTRA')")});
    // The cursor is on the row of company 1. The row just inserted has the same COD_CARG but
    // belongs to company 2, so an update that matched on the code alone would change both and the
    // next count would be 2.
    cargos.edit();
    cargos.fieldByName(QStringLiteral("NOM_CARG")).setAsString(QStringLiteral("AUXILIAR I"));
    cargos.post();
    EXPECT_EQ(count(QStringLiteral("select count(*) from bi_cargo where nom_carg = :n"),
                    {QStringLiteral("AUXILIAR I")}),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bi_cargo where cod_empr = 2 and "
                                   "nom_carg = 'OTRA'")),
              1);
    // The row of company 2 survives the removal for the same reason, which leaves one.
    cargos.remove();
    EXPECT_EQ(count(QStringLiteral("select count(*) from bi_cargo")), 1);
}

TEST_P(AppServerTest, ProvidersAreKnownByNameAndReadOnlyOnesRefuseToStore)
{
    SClientDataSet q(nullptr, QStringLiteral("Q"));
    q.setRemoteServer(dcom.get());
    q.setProviderName(QStringLiteral("DtsPNoExiste"));
    q.setCommandText(QStringLiteral("select 1 as uno"));
    // An unknown provider name is taken by setProviderName() and refused when the dataset is
    // opened. The same dataset can then be given a valid provider and be opened.
    EXPECT_THROW(q.open(), platform::Exception);
    q.setProviderName(QStringLiteral("DtsPTemporal"));
    q.setCommandText(QStringLiteral("select cod_empr, nom_empr from gn_empre"));
    q.open();
    // Adding and filling the row works even with a read-only provider; the refusal comes with the
    // post and names the provider.
    q.append();
    q.fieldByName(QStringLiteral("cod_empr")).setAsInteger(3);
    try {
        q.post();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(),
                  platform::appserver::msg::readOnlyProvider(QStringLiteral("DtsPTemporal")));
    }
    // Every provider that stores rows names a table of the schema.
    for (const auto& p : platform::appserver::knownProviders()) {
        // A provider without a table is skipped. For the rest, a name misspelled in the list is
        // found here instead of at a user's first post.
        if (!p.table.isEmpty()) {
            EXPECT_NE(platform::db::findTable(p.table), nullptr) << p.name.toStdString();
        }
    }
}

TEST_P(AppServerTest, ServerDateAndCountedStatements)
{
    const qint64 before = server->statementCount();
    const platform::TDateTime now = server->BuscarFechaServidor();
    // A date-time is counted in days, so 2.0 / 86400 allows a difference of two seconds between
    // the two clocks.
    EXPECT_NEAR(now.value(), platform::Now().value(), 2.0 / 86400);
    // Asking for the date costs exactly one statement, and the counter shows it.
    EXPECT_EQ(server->statementCount(), before + 1);
    EXPECT_EQ(server->driverName(), isPostgres() ? QStringLiteral("PG") : QStringLiteral("SQLITE"));
}

// Without this line the parametrized tests would have no engine to run on. GoogleTest pairs tests
// and parameters when the program starts, so the test of this suite defined further down is
// included.
ZN_INSTANTIATE_ENGINES(AppServerTest);

// Covers four outcomes for a login's alias: a PostgreSQL section, an SQLite section, no section,
// which falls back to the embedded database, and a section with an unknown engine, which is an
// error and not a fallback.
TEST(ServerConfig, AliasesNameEntriesOfTheConnectionFileElseTheEmbeddedDatabase)
{
    QTemporaryDir root;
    const testsupport::ScopedEnv env("TALVEX_ROOT", QFile::encodeName(root.path()));
    // The name is spelled with another case than in the next test, so the file has to be found
    // whatever the case of its letters.
    QFile f(root.filePath(QStringLiteral("conexiones.INI")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NOMINA]\nMotor=PG\nPuerto=6543\nBaseDatos=talvex\n"
            "[LOCAL]\nMotor=sqlite\nArchivo=Datos/local.db\n"
            "[RARO]\nMotor=ORACLE\n");
    f.close();
    using platform::appserver::resolveConnection;
    using Engine = platform::db::ConnectionSettings::Engine;

    // The login lists server, alias, user and password. The host and user come from the login, the
    // port and database from the file, and the alias "nomina" finds the section [NOMINA] in spite
    // of its case.
    const auto pg = resolveConnection({QStringLiteral("srv01"), QStringLiteral("nomina"),
                                       QStringLiteral("ana"), QStringLiteral("secreto")});
    EXPECT_EQ(pg.engine, Engine::PostgreSQL);
    EXPECT_EQ(pg.host, QStringLiteral("srv01"));
    EXPECT_EQ(pg.port, 6543);
    EXPECT_EQ(pg.database, QStringLiteral("talvex"));
    EXPECT_EQ(pg.user, QStringLiteral("ana"));

    const auto lite = resolveConnection({{}, QStringLiteral("LOCAL"), {}, {}});
    EXPECT_EQ(lite.engine, Engine::SQLite);
    // The path in the section is relative and is taken from the root directory, not from the
    // current one.
    EXPECT_EQ(lite.file, root.filePath(QStringLiteral("Datos/local.db")));

    const auto embedded =
        resolveConnection({QStringLiteral("srv01"), QStringLiteral("OTRA"), {}, {}});
    EXPECT_EQ(embedded.engine, Engine::SQLite);
    EXPECT_EQ(embedded.file, platform::appserver::embeddedDatabaseFile());
    EXPECT_TRUE(embedded.file.startsWith(root.path()));

    EXPECT_THROW(resolveConnection({{}, QStringLiteral("RARO"), {}, {}}), platform::Exception);
}

TEST(ServerConfig, APortOutsideOneTo65535IsRefusedNamingTheFileAndTheKey)
{
    QTemporaryDir root;
    const testsupport::ScopedEnv env("TALVEX_ROOT", QFile::encodeName(root.path()));
    const QString file = root.filePath(QStringLiteral("Conexiones.ini"));
    struct Case
    {
        const char* line; // the Puerto line of the section, if any
        int port;         // 0: refused
        const char* shown = "";
    };
    // A missing or empty port means 5432, and blanks around the number are ignored. 1 and 65535
    // are the limits, with 0 and 65536 just outside. 99999999999 does not fit in 32 bits, so a
    // careless conversion could wrap it into range. 0x1538 is 5432 in hexadecimal and is refused
    // all the same, as only decimal digits count.
    const Case cases[] = {
        {"", 5432},
        {"Puerto=", 5432},
        {"Puerto=1", 1},
        {"Puerto= 6543 ", 6543},
        {"Puerto=65535", 65535},
        {"Puerto=99999999999", 0, "99999999999"},
        {"Puerto=65536", 0, "65536"},
        {"Puerto=0", 0, "0"},
        {"Puerto=-5432", 0, "-5432"},
        {"Puerto=54 32", 0, "54 32"},
        {"Puerto=0x1538", 0, "0x1538"},
        {"Puerto=cinco", 0, "cinco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QFile f(file);
        // The file is rewritten for each case; truncating it keeps the end of a longer line from
        // staying behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[NOMINA]\nMotor=PG\n") + c.line + '\n');
        f.close();
        const platform::appserver::ServerLogin login{
            QStringLiteral("srv01"), QStringLiteral("NOMINA"), {}, {}};
        // 0 can mark the refused cases because it is not a valid port itself.
        if (c.port != 0) {
            EXPECT_EQ(platform::appserver::resolveConnection(login).port, c.port);
            continue;
        }
        try {
            platform::appserver::resolveConnection(login);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Exception& e) {
            // The message repeats the port as it was written, not a converted number, so the user
            // can find it in the file.
            EXPECT_EQ(e.message(),
                      platform::appserver::msg::invalidPort(QString::fromLatin1(c.shown),
                                                            QStringLiteral("NOMINA"), file));
        }
    }
    // The cases above compare the message with the function that builds it; this one fixes the
    // actual Spanish wording once.
    EXPECT_EQ(platform::appserver::msg::invalidPort(QStringLiteral("99999999999"),
                                                    QStringLiteral("X"),
                                                    QStringLiteral("Conexiones.ini")),
              QStringLiteral("El puerto '99999999999' de la conexión 'X' en 'Conexiones.ini' "
                             "(clave Puerto) no es válido: debe estar entre 1 y 65535."));
}

TEST_P(AppServerTest, DiviPolNamesEachLevelOfADivision)
{
    platform::appserver::ejecutarSQL(
        *server,
        {QStringLiteral("insert into gn_paise (cod_pais, nom_pais) values (57, 'COLOMBIA')")});
    // Each level is a row of the same table, with zeros below its own level: 11-0-0 is the
    // department, 11-1-0 its municipality and 11-1-3 the locality within it.
    for (const auto& [d, m, l, name] :
         {std::tuple{11, 0, 0, "BOGOTA D.C."}, std::tuple{11, 1, 0, "BOGOTA"},
          std::tuple{11, 1, 3, "USAQUEN"}})
        platform::appserver::ejecutarSQL(
            *server, {QStringLiteral(
                          "insert into gn_divip (cod_pais, cod_dpto, cod_mpio, cod_loca, nom_mpio) "
                          "values (57, :d, :m, :l, :n)"),
                      d, m, l, QString::fromLatin1(name)});
    QList<Variant> names;
    QString error;
    // One name comes back for each code given, from the country down.
    ASSERT_EQ(server->DiviPol({57, 11, 1, 3}, names, error), 0) << error.toStdString();
    EXPECT_EQ(names, (QList<Variant>{QStringLiteral("COLOMBIA"), QStringLiteral("BOGOTA D.C."),
                                     QStringLiteral("BOGOTA"), QStringLiteral("USAQUEN")}));
    // Two codes give two names, so the list is replaced and not added to. A code without a row is
    // no failure: the result is still 0 and the name reads NO EXISTE.
    ASSERT_EQ(server->DiviPol({57, 12}, names, error), 0);
    EXPECT_EQ(names, (QList<Variant>{QStringLiteral("COLOMBIA"), QStringLiteral("NO EXISTE")}));
    EXPECT_EQ(server->DiviPol({}, names, error), 1);
    EXPECT_EQ(error, platform::appserver::msg::diviPolLevels());
}
