/*
 * Drives the query helpers of general and TDtmGnLibre against a scratch database of three
 * companies, then checks two text-only routines that need no server. SetUp makes the fixture's
 * connection the default one, which the datasets from empresas() depend on because they name a
 * provider but no connection. Those datasets raise a shared counter just before they open, so a
 * test can tell a real reopening from a call that left the dataset alone. The expected keys and
 * row counts all rest on the company codes 1, 2 and 3.
 */
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "sqlquery.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using general::TDtmGnLibre;
using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

namespace {

// The application server over a scratch database, as the module's default connection, with
// three companies.
class DatasetRoutines : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before dcom and exec are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Passes a bare pointer: dcom keeps ownership, which is why TearDown has to take the
        // default back.
        SClientDataSet::setDefaultRemoteServer(dcom.get());
        for (int c = 1; c <= 3; ++c)
            exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                                 "values (:c, 'E', :n, 900)"),
                  c, QStringLiteral("Empresa %1").arg(c)});
    }
    void TearDown() override
    {
        // Cleared before the base is torn down, so that the static default does not go on pointing
        // to this test's connection. TearDown also runs after a skipped or failed SetUp.
        SClientDataSet::setDefaultRemoteServer(nullptr);
        ServerTest::TearDown();
    }

    // Returns a closed dataset owned by the caller. Its hook captures the fixture, so the dataset
    // must not outlive the test. The name QryEmpresas matters too, as the missing-parameter
    // message quotes it.
    std::unique_ptr<SClientDataSet> empresas(const QString& sql)
    {
        auto ds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("QryEmpresas"));
        ds->setProviderName(QStringLiteral("DtsPTemporal"));
        ds->setCommandText(sql);
        ds->beforeOpen = [this](SClientDataSet&) { ++opens; };
        return ds;
    }

    TDtmGnLibre lib;
    // Starts at 0 in each test because googletest builds a new fixture object for every one.
    int opens = 0;
};

} // namespace

TEST_P(DatasetRoutines, ReabrirConsultaGivesValuesByPositionAndAlwaysReopens)
{
    auto ds = empresas(
        QStringLiteral("select cod_empr, nom_empr from gn_empre where cod_empr between :a and :b "
                       "and nom_empr <> :c order by cod_empr"));
    // An empty text keeps the command already set. The values go to :a, :b and :c in turn, so the
    // range 1 to 2 gives two companies.
    general::ReabrirConsulta(ds.get(), QString(), {1, 2, QStringLiteral("x")});
    EXPECT_EQ(ds->recordCount(), 2);
    // Only :a changes. With :b still 2 the range becomes 2 to 2, which leaves one row.
    general::ReabrirConsulta(ds.get(), QString(), {2});
    EXPECT_EQ(ds->recordCount(), 1); // :b and :c keep their values
    // The second call found the dataset open and still opened it again.
    EXPECT_EQ(opens, 2);
    // A text that is not empty replaces the command, and the value goes to the new :x. Codes 2 and
    // 3 are above 1, so the count is 2.
    general::ReabrirConsulta(
        ds.get(), QStringLiteral("select count(*) from gn_empre where cod_empr > :x"), {1});
    EXPECT_EQ(ds->field(0).asInteger(), 2);
    try {
        general::ReabrirConsulta(nullptr, QString(), {});
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Objeto SClientDataSet invalido."));
    }
}

// The first argument decides whether the values are assigned, the last whether a dataset found
// open is left closed. The four calls run on one dataset, so each starts from the state the
// previous one left.
TEST_P(DatasetRoutines, AbrirConsultaParamsCanKeepAnOpenDatasetClosed)
{
    auto ds = empresas(QStringLiteral("select * from gn_empre where cod_empr = :c"));
    general::AbrirConsultaParams(true, ds.get(), QString(), {1}, true);
    EXPECT_TRUE(ds->active()); // it was closed, so it opens
    general::AbrirConsultaParams(true, ds.get(), QString(), {2}, true);
    EXPECT_FALSE(ds->active()); // it was open, so it stays closed
    // The value was assigned even though the dataset was not opened again.
    EXPECT_EQ(ds->Params()[0].asInteger(), 2);
    // With the first argument false the 3 is ignored, and with the last one false the closed
    // dataset opens, so it reads company 2.
    general::AbrirConsultaParams(false, ds.get(), QString(), {3}, false);
    EXPECT_EQ(ds->Params()[0].asInteger(), 2); // values not assigned
    EXPECT_EQ(ds->fieldByName(QStringLiteral("nom_empr")).asString(), QStringLiteral("Empresa 2"));
}

TEST_P(DatasetRoutines, NextKeyIsTheMaximumPlusTheIncrement)
{
    EXPECT_EQ(
        general::ObtSiguienteConsecutivo(QStringLiteral("cod_empr"), QStringLiteral("gn_empre"), 1),
        4);
    // Getting the increment itself means a maximum counted as 0, as with a table that has no rows.
    // A refused name would give 0 instead of 5.
    EXPECT_EQ(
        general::ObtSiguienteConsecutivo(QStringLiteral("RMT_PRTD"), QStringLiteral("NM_PRTPD"), 5),
        5);

    // Inside a transaction the read sees the transaction's own rows.
    server->beginTransaction();
    exec({QStringLiteral(
        "insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) values (10, 'E', 'D', 1)")});
    EXPECT_EQ(
        general::ObtSiguienteConsecutivo(QStringLiteral("cod_empr"), QStringLiteral("gn_empre"), 1),
        11);
    // Takes code 10 away again, so the checks below count from 3 once more.
    server->rollbackTransaction();

    auto ds = empresas(QStringLiteral("select cod_empr, nom_empr from gn_empre"));
    ds->open();
    ds->append();
    // Given a dataset in insert state, the routine also writes the key into its field: 3 + 2 = 5.
    // Upper-case names are accepted for lower-case columns.
    EXPECT_EQ(general::ObtSiguienteConsecutivo(QStringLiteral("COD_EMPR"),
                                               QStringLiteral("GN_EMPRE"), 2, ds.get()),
              5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("COD_EMPR")).asInteger(), 5);
    // The new record is dropped without being posted, so the highest stored code stays 3.
    ds->cancel();

    // Names that are not the schema's plain identifiers never reach the statement.
    for (const auto& [field, table] :
         {std::pair{"cod_empr", "gn_empre; drop table gn_empre"},
          std::pair{"cod_empr) from gn_empre --", "gn_empre"}, std::pair{"cod_empr", "no_existe"},
          std::pair{"no_existe", "gn_empre"}})
        EXPECT_EQ(general::ObtSiguienteConsecutivo(QString::fromLatin1(field),
                                                   QString::fromLatin1(table), 1),
                  0)
            << field << " / " << table;
    // Still 3 + 1, so the table and its rows came through the refused names unchanged.
    EXPECT_EQ(
        general::ObtSiguienteConsecutivo(QStringLiteral("cod_empr"), QStringLiteral("gn_empre"), 1),
        4);
}

TEST_P(DatasetRoutines, CompanyParameterComesFromTheApplication)
{
    // The application's tag holds the current company code, and AsignarParamEmpresa copies it into
    // :cod_empr.
    platform::Application::setTag(2);
    auto ds = empresas(QStringLiteral("select nom_empr from gn_empre where cod_empr = :cod_empr"));
    // Takes the place of the counting hook. Running before the open, it has the parameter filled
    // in time for the query.
    ds->beforeOpen = [](SClientDataSet& d) { general::AsignarParamEmpresa(d); };
    ds->open();
    EXPECT_EQ(ds->field(0).asString(), QStringLiteral("Empresa 2"));
    auto other = empresas(QStringLiteral("select nom_empr from gn_empre where cod_empr = :otro"));
    // The parameter is looked for by name, so a query that has only :otro raises an error.
    EXPECT_THROW(general::AsignarParamEmpresa(*other), platform::Exception);
}

TEST_P(DatasetRoutines, ReConsultarReopensOnlyWhenTheValuesDiffer)
{
    auto ds = empresas(
        QStringLiteral("select cod_empr from gn_empre where cod_empr >= :a and nom_empr <> :b "
                       "order by cod_empr"));
    lib.ReConsultar(*ds, {1, QStringLiteral("X")});
    EXPECT_EQ(opens, 1);
    // Moves off the first record, so that recNo 1 after the next call proves the return to it.
    ds->last();
    lib.ReConsultar(*ds, {1, QStringLiteral("X")});
    EXPECT_EQ(opens, 1); // same values: only back to the first record
    EXPECT_EQ(ds->recNo(), 1);
    lib.ReConsultar(*ds, {2, QStringLiteral("X")});
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(ds->recordCount(), 2);
    // The Null leaves :a at 2 while :b becomes 'Empresa 3'. Of companies 2 and 3 only 2 remains.
    lib.ReConsultar(*ds, {Variant::null(), QStringLiteral("Empresa 3")});
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(ds->Params()[0].asInteger(), 2); // a Null value keeps the parameter
    EXPECT_EQ(ds->recordCount(), 1);
    lib.ReConsultar(*ds, {});
    EXPECT_EQ(opens, 4); // no values: always reopened
    // These are the values the parameters already hold, so it is the final true that forces the
    // reopening.
    lib.ReConsultar(*ds, {2, QStringLiteral("Empresa 3")}, true);
    EXPECT_EQ(opens, 5);
    lib.ReConsultar(*ds, {99, QStringLiteral("Empresa 3")});
    EXPECT_TRUE(ds->isEmpty());

    auto fresh = empresas(QStringLiteral("select * from gn_empre where cod_empr = :a"));
    try {
        // An empty list assigns nothing, and this dataset never had a value for :a. The message
        // counts parameters from 1 and names the dataset.
        lib.ReConsultar(*fresh, {});
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("No se ha asignado el parámetro 1 de la consulta QryEmpresas"));
    }
    EXPECT_FALSE(fresh->active());
}

TEST_P(DatasetRoutines, VerOrdenReplacesTheOrderAndRefusesAnythingButFieldNames)
{
    platform::dataset::SDatabase database;
    database.setSettings(settings());
    database.open();
    platform::dataset::SQuery q(nullptr, QStringLiteral("QryOrden"));
    q.setDatabase(&database);
    // The old order stands on a line of its own. VerOrden drops it and adds its own line, which
    // starts with a blank.
    q.setSQL({QStringLiteral("select cod_empr, nom_empr from gn_empre"),
              QStringLiteral("ORDER BY nom_empr")});
    q.open();
    lib.VerOrden(q, QStringLiteral("COD_EMPR DESC"));
    EXPECT_EQ(q.SQL().last(), QStringLiteral(" ORDER BY COD_EMPR DESC"));
    // Descending by code puts company 3 first, so the query was run again and not just rewritten.
    EXPECT_EQ(q.field(0).asInteger(), 3);
    // An order of blanks only removes the clause and leaves the query open.
    lib.VerOrden(q, QStringLiteral("  "));
    EXPECT_FALSE(q.commandText().contains(QLatin1String("ORDER BY")));
    EXPECT_TRUE(q.active());
    lib.VerOrden(q, QStringLiteral("nom_empr asc, cod_empr"));
    EXPECT_EQ(q.recordCount(), 3);
}

// The order may name any column of the suite's tables, selected or not, plain or qualified by a
// table or an alias; anything else is refused naming the item that is not a column.
TEST_P(DatasetRoutines, VerOrdenTakesTheSchemasColumnsAndNamesWhatItRefuses)
{
    platform::dataset::SDatabase database;
    database.setSettings(settings());
    database.open();
    platform::dataset::SQuery q(nullptr, QStringLiteral("QryOrden"));
    q.setDatabase(&database);
    q.setSQL({QStringLiteral("select e.cod_empr from gn_empre e")});
    q.open();
    // The refused text is the single item at fault, not the whole order: 'cod_empr desc, 1' is
    // split at the comma, its first item passes and the message quotes just '1'.
    struct Caso
    {
        const char* orden;
        const char* rechazado; // nullptr: the order is taken
    } casos[] = {
        {"nom_empr DESC", nullptr},
        {"e.nom_empr desc, cod_empr", nullptr},
        {"cod_empr; delete from gn_empre", "cod_empr; delete from gn_empre"},
        {"(select 1)", "(select 1)"},
        {"cod_empr desc, 1", "1"},
        {"no_existe", "no_existe"},
        {"cod_empr sideways", "cod_empr sideways"},
        {"nom_empr desc nulls first", "nom_empr desc nulls first"},
        {"gn_empre.nom_empl", "gn_empre.nom_empl"}, // a column of another table
        {"x.e.cod_empr", "x.e.cod_empr"},
        {"e.", "e."},
    };
    // One query serves all the cases, so an accepted order must also replace whatever an earlier
    // case left. When VerOrden throws, the three checks after it are skipped and the handler
    // compares the message.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        try {
            lib.VerOrden(q, QString::fromLatin1(c.orden));
            EXPECT_EQ(c.rechazado, nullptr) << "taken";
            EXPECT_EQ(q.SQL().last(), QStringLiteral(" ORDER BY ") + QString::fromLatin1(c.orden));
            EXPECT_EQ(q.recordCount(), 3);
        } catch (const platform::Exception& e) {
            ASSERT_NE(c.rechazado, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(),
                      QStringLiteral("Orden no válido: '%1'. Use nombres de columnas, cada uno con "
                                     "ASC o DESC si hace falta, separados por comas")
                          .arg(QString::fromLatin1(c.rechazado)));
        }
    }
    q.setSQL({QStringLiteral("select cod_empr from gn_empre")});
    // Without an alias the table's own name qualifies the column, which need not be selected nor
    // match in letter case.
    lib.VerOrden(q, QStringLiteral("gn_empre.INI_EMPR ASC"));
    EXPECT_EQ(q.recordCount(), 3);
}

// TEST_P bodies run only through an instantiation. The TESTs below stand outside it and run once.
ZN_INSTANTIATE_ENGINES(DatasetRoutines);

// The dataset only carries the text and is never opened. The part ends at ORDER BY or, when there
// is none, at GROUP BY. That is why GROUP BY A survives in the case that has both clauses and is
// cut in the one that has no order.
TEST(GnLibreTexto, SentenciaWhereCutsTheWherePart)
{
    TDtmGnLibre lib;
    SClientDataSet ds;
    struct Case
    {
        const char* sql;
        const char* where;
    } cases[] = {
        {"SELECT A FROM T WHERE B = 1 ORDER BY A", "WHERE B = 1"},
        {"SELECT A FROM T WHERE B = 1", "WHERE B = 1"},
        {"SELECT A FROM T", ""},
        {"select a from t where b = 1\norder by a", "where b = 1"},
        {"SELECT A FROM T WHERE B = 1 GROUP BY A ORDER BY A", "WHERE B = 1 GROUP BY A"},
        {"SELECT A FROM T WHERE B = 1 GROUP BY A", "WHERE B = 1"},
        // Known limits of the plain text search, kept as callers know them:
        {"SELECT SOMEWHERE_X FROM T", "WHERE_X FROM T"},
        {"SELECT A FROM T ORDER BY A WHERE", ""},
    };
    for (const auto& c : cases) {
        ds.setCommandText(QString::fromLatin1(c.sql));
        EXPECT_EQ(lib.SentenciaWhere(ds), QString::fromLatin1(c.where)) << c.sql;
    }
}

// Both the text and the yes value are trimmed, so a tab, s and line end match ' S'. An accent
// still counts as a difference: 'sí' is not 'SI'. Two empty texts are equal and give true.
TEST(GnDatasets, EsValorSiTrimsAndIgnoresAsciiCase)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* yes;
        bool result;
    } cases[] = {
        {u" s ", u"S", true},      {u"N", u"S", false}, {u"sí", u"SI", false}, {u"si", u"SI", true},
        {u"\ts\r\n", u" S", true}, {u"", u"S", false},  {u"", u"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(general::EsValorSi(QString::fromUtf16(c.text), QString::fromUtf16(c.yes),
                                     QStringLiteral("N")),
                  c.result)
            << QString::fromUtf16(c.text).toStdString();
}
