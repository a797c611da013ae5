/*
 * Exercises the calculation data module against a demo database behind an application server: its
 * contract query, the process parameters, the scoring rules of a position and the deletion of
 * stored results. The fixture gives the module a scratch dataset and a prompt handler that records
 * what would be shown and returns a settable answer. The application tag selects the company:
 * SetUp leaves it at 1, tests switch it before calling the module, and TearDown puts it back to 0.
 * Many expected values come from separate SQL run through count(), so the module's results are
 * checked against the tables themselves.
 */
#include "DNmVamur.h"
#include "DemoData.h"
#include "UGnDatasets.h"
#include "application.h"
#include "dbfixture.h"
#include "demoserver.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using bonus::TDtmNmVamur;
using bonus::TParametros;
using bonus::TPuntaje;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

// The dates lie one month apart, so one deletion can hit a single date while a range from
// OtherDate to ProcessDate covers both.
const TDateTime ProcessDate = TDateTime::encodeDate(2026, 12, 1);
const TDateTime OtherDate = TDateTime::encodeDate(2026, 11, 1);

// The demo database behind the application server, the calculation data module wired as the
// main form wires it, and a scripted prompt service.
class BonusData : public DemoServerTest
{
protected:
    void SetUp() override
    {
        DemoServerTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so it has
        // to be tested here before dcom is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Created before the module, which receives it as a raw pointer and does not get ownership
        // from the unique_ptr.
        cds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("CdsTemporal"));
        cds->setRemoteServer(dcom.get());
        cds->setProviderName(QStringLiteral("DtsPTemporal"));
        dtm = std::make_unique<TDtmNmVamur>(nullptr, dcom.get(), cds.get());
        dtm->setCodiUsua([] { return QStringLiteral("PRUEBA"); });
        // Stands in for message boxes: each call is recorded for later inspection and answered at
        // once with the current value of answer, so no test waits for a user.
        dtm->setPromptHandler(
            [this](TDtmNmVamur::PromptKind kind, const QString& text, const QString& caption) {
                prompts.emplace_back(kind, text, caption);
                return answer;
            });
        platform::Application::setTag(1);
    }
    void TearDown() override
    {
        // The module goes first because it was handed raw pointers to cds and to the connection.
        // GoogleTest runs TearDown after a skipped SetUp too, and resetting an empty pointer does
        // nothing.
        dtm.reset();
        cds.reset();
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    // The values are listed in the order in which their placeholders appear in the statement, not
    // by name.
    qint64 count(const QString& sql, const QList<Variant>& values = {})
    {
        return scalar(sql, values).toInt64();
    }

    // A result row and its key, which the database assigns.
    int addResult(int empresa, TDateTime fecProc, const QString& estado, const QString& contrato)
    {
        // fecProc is bound twice, as process date and as audit time. The employee code is fixed at
        // 1, so only company and contract number tell the rows apart.
        exec({QStringLiteral(
                  "insert into nm_vamur (cod_empr, fec_proc, cod_empl, nro_cont, act_usua, "
                  "act_hora, act_esta) values (:e, :f, 1, :c, 'PRUEBA', :h, :s)"),
              empresa, fecProc, contrato, fecProc, estado});
        // The new key is looked up by company and contract number, so a contract number must be
        // used once per company in nm_vamur; a repeated one would make this lookup ambiguous. That
        // is why later additions take fresh numbers such as R1-T8 and R2-T9.
        return static_cast<int>(
            count(QStringLiteral("select rmt_prit from nm_vamur where cod_empr = :e and "
                                 "nro_cont = :c"),
                  {empresa, contrato}));
    }
    // The caller supplies both keys: rmtPrit ties the row to its result, rmtPrtd must be new. The
    // audit time is ProcessDate even for a result of the other date.
    void addDetail(int empresa, int rmtPrit, int rmtPrtd, const QString& estado)
    {
        exec({QStringLiteral("insert into nm_prtpd (cod_empr, rmt_prit, rmt_prtd, nom_empr, "
                             "act_usua, act_hora, act_esta) values (:e, :r, :d, 'EMPRESA', "
                             "'PRUEBA', :h, :s)"),
              empresa, rmtPrit, rmtPrtd, ProcessDate, estado});
    }
    // Company 1: real and simulated results on the process date and a real one a month before;
    // company 2: simulated results on the process date. Two details per result.
    void addResults()
    {
        // Detail keys run on across both companies: eight results with two details each give 1 to
        // 12 for company 1 and 13 to 16 for company 2.
        int next = 1;
        const auto add = [&](int empresa, TDateTime fecha, const QString& estado,
                             const QString& contrato) {
            const int key = addResult(empresa, fecha, estado, contrato);
            addDetail(empresa, key, next++, estado);
            addDetail(empresa, key, next++, estado);
        };
        // The tests rely on these totals. Company 1 has 6 results, 3 "A" and 3 "T", with 12
        // details; 5 of the results are on ProcessDate and 1 on OtherDate. Company 2 has 2 results
        // with 4 details. Adding a row here changes the counts expected further down.
        add(1, ProcessDate, QStringLiteral("A"), QStringLiteral("R1-A1"));
        add(1, ProcessDate, QStringLiteral("A"), QStringLiteral("R1-A2"));
        add(1, ProcessDate, QStringLiteral("T"), QStringLiteral("R1-T1"));
        add(1, ProcessDate, QStringLiteral("T"), QStringLiteral("R1-T2"));
        add(1, ProcessDate, QStringLiteral("T"), QStringLiteral("R1-T3"));
        add(1, OtherDate, QStringLiteral("A"), QStringLiteral("R1-B1"));
        add(2, ProcessDate, QStringLiteral("T"), QStringLiteral("R2-T1"));
        add(2, ProcessDate, QStringLiteral("T"), QStringLiteral("R2-T2"));
    }
    qint64 results(int empresa, const QString& estado = {})
    {
        // Leaving out the state counts real and simulated results together.
        if (estado.isEmpty())
            return count(QStringLiteral("select count(*) from nm_vamur where cod_empr = :e"),
                         {empresa});
        return count(QStringLiteral("select count(*) from nm_vamur where cod_empr = :e and "
                                    "act_esta = :s"),
                     {empresa, estado});
    }
    // Counts by the detail's own company column without joining nm_vamur, so a detail left behind
    // by a deleted result still counts; orphans() tells those apart.
    qint64 details(int empresa)
    {
        return count(QStringLiteral("select count(*) from nm_prtpd where cod_empr = :e"),
                     {empresa});
    }
    // Detail rows without their result.
    qint64 orphans()
    {
        // Matches on company and key together and looks at all companies at once, so a deletion
        // that strips another company's results shows up here too.
        return count(QStringLiteral(
            "select count(*) from nm_prtpd d where not exists (select 1 from nm_vamur v where "
            "v.cod_empr = d.cod_empr and v.rmt_prit = d.rmt_prit)"));
    }

    // Deleting results of NM_VAMUR fails from now on.
    void blockResultDeletion()
    {
        // The trigger sits on nm_vamur alone. Deleting details still succeeds, so a failing
        // deletion can stop halfway, after the details are gone, which is the state a rollback has
        // to repair.
        auto& c = server->connection();
        if (isPostgres()) {
            // PostgreSQL triggers call a function, so the function must exist before the trigger
            // that names it.
            c.exec(QStringLiteral("CREATE FUNCTION fn_bloqueo() RETURNS trigger LANGUAGE plpgsql "
                                  "AS $$ BEGIN RAISE EXCEPTION 'borrado bloqueado'; END $$"));
            c.exec(QStringLiteral("CREATE TRIGGER tg_bloqueo BEFORE DELETE ON nm_vamur FOR EACH "
                                  "ROW EXECUTE FUNCTION fn_bloqueo()"));
        } else {
            // RAISE(ABORT) in SQLite undoes the failing statement only and leaves the transaction
            // open with its earlier changes, so details already deleted come back only through an
            // explicit rollback.
            c.exec(QStringLiteral("CREATE TRIGGER tg_bloqueo BEFORE DELETE ON nm_vamur BEGIN "
                                  "SELECT RAISE(ABORT, 'borrado bloqueado'); END"));
        }
    }

    // Declared before dtm, so it is destroyed after the module that points to it even where
    // TearDown has not reset them.
    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<TDtmNmVamur> dtm;
    // Kind, text and caption of each prompt, in the order shown.
    std::vector<std::tuple<TDtmNmVamur::PromptKind, QString, QString>> prompts;
    // Returned for information prompts as well as questions; a test changes it before the call it
    // should affect.
    bool answer = true;
};

} // namespace

// ---- The module and its contract query
// -----------------------------------------------------------

TEST_P(BonusData, ModuleHasTheComponentsOfTheOriginal)
{
    EXPECT_EQ(dtm->objectName(), QStringLiteral("DtmNmVamur"));
    // Pairs each dataset of the module with the server-side provider it must be bound to; a wrong
    // name would send its statements to another provider.
    const std::pair<SClientDataSet*, const char*> expected[] = {
        {dtm->QryQBE, "DtsPQBE"},
        {dtm->QryGnEmpre, "DtsGnEmpre"},
        {dtm->QryBiEdfor, "DtsPBiEdfor"},
        {dtm->QryBiHvext, "DtsPBiHvext"},
        {dtm->QryNmContr, "DtsPNmContr"},
        {dtm->QryNmHsuel, "DtsPNmHsuel"},
        {dtm->QryDiasN, "DtsPDiasN"},
        {dtm->QryNmPrtSo, "DtsPNmPrtSo"},
        {dtm->TblNmVaMur, "DtsPNmVamurIns"},
        {dtm->TblNmPrtpd, "DtsPNmPrptdIns"},
    };
    for (const auto& [ds, provider] : expected) {
        EXPECT_EQ(ds->providerName(), QString::fromLatin1(provider));
        EXPECT_EQ(ds->remoteServer(), dcom.get());
        // Being children of the module, the datasets are released with it by Qt and can be found
        // by object name, as the next check does.
        EXPECT_EQ(ds->parent(), dtm.get());
    }
    EXPECT_EQ(dtm->findChild<SClientDataSet*>(QStringLiteral("QryQBE")), dtm->QryQBE);

    // The form resource's contract query: for prior requests, 15 persistent fields.
    const auto& defs = dtm->QryQBE->fieldDefs();
    // Fatal on purpose: the checks below index up to 14 and would read past the end of a shorter
    // list. The query has not been opened, so these definitions exist without any data.
    ASSERT_EQ(defs.size(), 15);
    EXPECT_EQ(defs.at(0).name, QStringLiteral("cod_empl"));
    EXPECT_EQ(defs.at(0).type, FieldType::Float);
    EXPECT_EQ(defs.at(0).displayLabel, QStringLiteral("Identificación"));
    EXPECT_EQ(defs.at(1).size, 12);
    EXPECT_EQ(defs.at(6).displayLabel, QStringLiteral("Sueldo Básico"));
    EXPECT_TRUE(defs.at(6).currency);
    EXPECT_FALSE(defs.at(0).currency);
    EXPECT_EQ(defs.at(10).name, QStringLiteral("rmt_soli"));
    EXPECT_EQ(defs.at(11).displayLabel, QStringLiteral("Fecha de solicitud"));
    EXPECT_EQ(defs.at(14).displayLabel, QStringLiteral("Tipo de nomina"));

    // Another connection reaches every dataset.
    dtm->setConnection(nullptr);
    // One dataset stands for the rest here. Removing the connection is accepted; the error comes
    // only when an operation needs it.
    EXPECT_EQ(dtm->QryNmHsuel->remoteServer(), nullptr);
    try {
        // Only platform::Exception is caught, and its message is compared, so a failure of another
        // kind or for another reason does not pass for the missing connection.
        dtm->BorrarPrimas(ProcessDate, ProcessDate);
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), bonus::msg::sinConexion());
    }
}

TEST_P(BonusData, CompanyWithRequestsListsOneRowPerPendingRequestOldestFirst)
{
    int inicializados = 0;
    QString etiqueta;
    QObject::connect(dtm.get(), &TDtmNmVamur::inicializarQBE, [&] { ++inicializados; });
    QObject::connect(dtm.get(), &TDtmNmVamur::nroRegistros,
                     [&](const QString& texto) { etiqueta = texto; });
    // Counts the signal during the switch itself, before the dataset is opened, so the receiver
    // can set itself up for the new fields first.
    dtm->reasignarQBE(true);
    EXPECT_EQ(inicializados, 1);
    EXPECT_FALSE(dtm->QryQBE->active()); // reasignarQBE does not open it
    dtm->QryQBE->open();

    // Every request whose processed flag is set and not "S", once, with its contract.
    const qint64 expected = count(
        QStringLiteral(
            "select count(*) from nm_prtso s where s.cod_empr = :e and s.pro_cesa is not null and "
            "s.pro_cesa <> 'S' and exists (select 1 from nm_contr k, bi_emple b where k.cod_empr = "
            "s.cod_empr and k.cod_empl = s.cod_empl and k.nro_cont = s.nro_cont and b.cod_empr = "
            "k.cod_empr and b.cod_empl = k.cod_empl)"),
        {1});
    // Without this, a demo database with no pending requests would let the comparison pass as 0
    // against 0.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(dtm->QryQBE->recordCount(), expected);
    EXPECT_EQ(dtm->QryQBE->recordCount(), summary.pendingRequests); // company 2 has none
    // The text is captured by the slot connected above and must carry the number of rows just
    // opened.
    EXPECT_EQ(etiqueta, QStringLiteral("Nro. Registros: %1").arg(expected));

    // Both accessors are dereferenced in the loop, so a null here has to end the test.
    ASSERT_NE(dtm->QryQBErmt_soli(), nullptr);
    ASSERT_NE(dtm->QryQBEfec_soli(), nullptr);
    SClientDataSet& q = *dtm->QryQBE;
    // The tuple's members stand in the expected sort order: employee, contract, request date,
    // request number. Comparing tuples then checks the whole ordering in one go.
    QList<std::tuple<double, QString, double, qint64>> keys;
    int d121 = 0, d122 = 0, d123 = 0, d118 = 0;
    TDateTime previousD121;
    for (q.first(); !q.eof(); q.next()) {
        const QString contrato = q.fieldByName(QStringLiteral("nro_cont")).asString();
        keys << std::make_tuple(q.fieldByName(QStringLiteral("cod_empl")).asFloat(), contrato,
                                dtm->QryQBEfec_soli()->asDateTime().value(),
                                dtm->QryQBErmt_soli()->asInteger());
        EXPECT_GT(dtm->QryQBErmt_soli()->asInteger(), 0);
        if (contrato == QLatin1String("D1-21")) {
            const TDateTime fecha = dtm->QryQBEfec_soli()->asDateTime();
            // The first D1-21 row has no predecessor; the comparison starts with the second one.
            // EXPECT_LT is strict, so two requests with the same date would fail.
            if (d121 > 0) {
                EXPECT_LT(previousD121, fecha); // oldest request first
            }
            previousD121 = fecha;
            ++d121;
        }
        // Each comparison yields 0 or 1, so the sums count rows per contract.
        d122 += contrato == QLatin1String("D1-22");
        d123 += contrato == QLatin1String("D1-23");
        d118 += contrato == QLatin1String("D1-18");
    }
    EXPECT_EQ(d121, 2); // two pending requests: listed twice
    EXPECT_EQ(d122, 0); // processed, and a null flag
    EXPECT_EQ(d123, 0); // no request
    EXPECT_EQ(d118, 1); // inactive, with a pending request
    // Equal neighbours are accepted here; the row count above is what rules out repeated or lost
    // rows.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_P(BonusData, CompanyWithoutRequestsListsEveryContractOnce)
{
    platform::Application::setTag(2);
    dtm->reasignarQBE(false);
    // 15 less the request number and the request date, the two fields that exist only with
    // requests.
    EXPECT_EQ(dtm->QryQBE->fieldDefs().size(), 13);
    dtm->QryQBE->open();
    const qint64 expected =
        count(QStringLiteral("select count(*) from nm_contr k, bi_emple b where k.cod_empr = :e "
                             "and b.cod_empr = k.cod_empr and b.cod_empl = k.cod_empl"),
              {2});
    ASSERT_GT(expected, 0);
    EXPECT_EQ(dtm->QryQBE->recordCount(), expected);
    // Without requests the accessors return null instead of raising an error, so callers must test
    // them before use.
    EXPECT_EQ(dtm->QryQBErmt_soli(), nullptr);
    EXPECT_EQ(dtm->QryQBEfec_soli(), nullptr);
    EXPECT_EQ(dtm->QryQBE->findField(QStringLiteral("rmt_soli")), nullptr);
    // Inactive contracts are listed too.
    const qint64 inactivos =
        count(QStringLiteral("select count(*) from nm_contr where cod_empr = :e and ind_acti = "
                             "'I'"),
              {2});
    qint64 vistos = 0;
    QList<std::pair<double, QString>> keys;
    for (dtm->QryQBE->first(); !dtm->QryQBE->eof(); dtm->QryQBE->next()) {
        vistos +=
            dtm->QryQBE->fieldByName(QStringLiteral("ind_acti")).asString() == QLatin1String("I");
        keys << std::make_pair(dtm->QryQBE->fieldByName(QStringLiteral("cod_empl")).asFloat(),
                               dtm->QryQBE->fieldByName(QStringLiteral("nro_cont")).asString());
    }
    // Equality with the table's own count shows that no inactive contract is dropped or repeated.
    EXPECT_EQ(vistos, inactivos);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // adjacent_find sees only neighbours, so it proves uniqueness because the list has just been
    // found sorted.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()); // each once

    // Twice without requests changes nothing; back to requests makes the fields readable again.
    dtm->reasignarQBE(false);
    // A second switch must not remove two more fields from the 13 that are left.
    EXPECT_EQ(dtm->QryQBE->fieldDefs().size(), 13);
    platform::Application::setTag(1);
    dtm->reasignarQBE(true);
    ASSERT_EQ(dtm->QryQBE->fieldDefs().size(), 15);
    dtm->QryQBE->open();
    ASSERT_NE(dtm->QryQBEfec_soli(), nullptr);
    // The label has a capital S here, while the definition read right after construction says
    // "Fecha de solicitud". The comparison is case-sensitive, so the two texts are not
    // interchangeable.
    EXPECT_EQ(dtm->QryQBEfec_soli()->displayLabel(), QStringLiteral("Fecha de Solicitud"));
    EXPECT_EQ(dtm->QryQBErmt_soli()->displayLabel(), QStringLiteral("Solicitud"));
    EXPECT_GT(dtm->QryQBErmt_soli()->asInteger(), 0);
}

TEST_P(BonusData, SelectionWrapsTheStatementAndKeepsTheContractOrderAfterItsOwn)
{
    // As the query-by-example button runs a selection: the statement as a subquery, its
    // condition, its sort and then the contract order by result column.
    for (const bool solicitud : {true, false}) {
        // Company 1 works with requests and company 2 without, so each pass uses a company whose
        // data fit the query variant.
        platform::Application::setTag(solicitud ? 1 : 2);
        dtm->reasignarQBE(solicitud);
        SClientDataSet& q = *dtm->QryQBE;
        // The result reads "select * from (contract query) q where cod_carg = :PQB_1 order by
        // sue_basi desc, contract order". Outside the subquery its table aliases no longer exist,
        // so ordenContratos has to name result columns; an alias such as a.cod_empl would be an
        // SQL error.
        q.setCommandText(QStringLiteral("select * from (") + q.commandText() +
                         QStringLiteral(") q where cod_carg = :PQB_1 order by sue_basi desc, ") +
                         TDtmNmVamur::ordenContratos(solicitud));
        q.paramByName(QStringLiteral("PQB_1")).setAsString(QStringLiteral("PU0101"));
        // Only the type is given here; the test assigns no company value itself.
        q.paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
        q.open();
        // A null pro_cesa makes the comparison with 'S' unknown rather than true, so such requests
        // are left out without a separate test for null.
        const qint64 expected =
            solicitud
                ? count(QStringLiteral(
                            "select count(*) from nm_contr k, nm_prtso s where k.cod_empr = :e "
                            "and k.cod_carg = 'PU0101' and s.cod_empr = k.cod_empr and "
                            "s.cod_empl = k.cod_empl and s.nro_cont = k.nro_cont and s.pro_cesa "
                            "<> 'S'"),
                        {1})
                : count(QStringLiteral("select count(*) from nm_contr k where k.cod_empr = :e "
                                       "and k.cod_carg = 'PU0101'"),
                        {2});
        // More than one row is required because a single row is sorted whatever the order by says.
        ASSERT_GT(expected, 1);
        EXPECT_EQ(q.recordCount(), expected);
        QList<std::tuple<double, double, QString, double>> keys;
        for (q.first(); !q.eof(); q.next()) {
            EXPECT_EQ(q.fieldByName(QStringLiteral("cod_carg")).asString(),
                      QStringLiteral("PU0101"));
            // The salary is negated so that its descending order becomes ascending for is_sorted:
            // 3000 before 2000 turns into -3000 before -2000. Without requests the last member is
            // a constant 0.0 and has no effect.
            keys << std::make_tuple(-q.fieldByName(QStringLiteral("sue_basi")).asFloat(),
                                    q.fieldByName(QStringLiteral("cod_empl")).asFloat(),
                                    q.fieldByName(QStringLiteral("nro_cont")).asString(),
                                    solicitud ? dtm->QryQBEfec_soli()->asDateTime().value() : 0.0);
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }
    // The company condition and the order close the statement. The texts are compared exactly, so
    // even the run of blanks expected below is significant.
    EXPECT_TRUE(TDtmNmVamur::sentenciaContratos(false).endsWith(
        QStringLiteral(" and a.cod_empr = :cod_empr order by a.cod_empl, a.nro_cont")));
    EXPECT_TRUE(TDtmNmVamur::sentenciaContratos(true).contains(
        QStringLiteral("and c.pro_cesa <> 'S'   and a.cod_empr = :cod_empr order by ")));
}

TEST_P(BonusData, ContractGridRowsCannotBeInserted)
{
    dtm->reasignarQBE(true);
    dtm->QryQBE->open();
    try {
        dtm->QryQBE->insert();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        // The refusal must name the company column; a different error would not satisfy the test.
        EXPECT_TRUE(e.message().contains(QStringLiteral("COD_EMPR"))) << e.what();
    }
    // Drops whatever the refused insert may have left pending before the fixture is torn down.
    dtm->QryQBE->cancel();
}

TEST_P(BonusData, CompanyRecordOpensWithItsLogo)
{
    // Closed first so that the open below runs with the new parameter. The company comes from this
    // parameter, not from the tag, which is still 1.
    dtm->QryGnEmpre->close();
    dtm->QryGnEmpre->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(2);
    dtm->QryGnEmpre->open();
    ASSERT_EQ(dtm->QryGnEmpre->recordCount(), 1);
    EXPECT_EQ(dtm->QryGnEmpre->fieldByName(QStringLiteral("NOM_EMPR")).asString(),
              QStringLiteral("COOPERATIVA DE SALUD MONTECIELO"));
    // The image is compared byte for byte, so a conversion of the blob to text on its way from the
    // database would show.
    EXPECT_EQ(dtm->QryGnEmpre->fieldByName(QStringLiteral("BMP_REPO")).asBytes(),
              demo::demoLogo(2));
    // A whole number of this size is held exactly by a double, so plain equality is enough.
    EXPECT_EQ(dtm->QryGnEmpre->fieldByName(QStringLiteral("NIT_EMPR")).asFloat(), 860532118.0);
}

// ---- Process parameters ------------------------------------------------------------------------

TEST_P(BonusData, VerificarParametrosReadsBothCompanies)
{
    // -1 means that no company's parameters have been loaded yet, which is also why they do not
    // count as current.
    EXPECT_EQ(dtm->parametrosEmpresa(), -1);
    EXPECT_FALSE(dtm->parametrosVigentes());
    // Set before loading to show that the load fills only what the tables hold; whether a run is a
    // simulation is the caller's choice and must survive.
    dtm->gParametros.Simulacion = true;
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    // A reference, not a copy: after the second load the same name shows the values of company 2.
    const TParametros& p = dtm->gParametros;
    EXPECT_EQ(dtm->parametrosEmpresa(), 1);
    EXPECT_TRUE(dtm->parametrosVigentes());
    EXPECT_TRUE(p.SolicPrevia);
    EXPECT_EQ(p.TipoCalendario, QLatin1Char('A')); // "G"
    EXPECT_TRUE(p.ExplabValidExpi);
    EXPECT_TRUE(p.ExplabValidExpe);
    EXPECT_EQ(p.ExplabMaxAnos, 10);
    EXPECT_EQ(p.ConceptoFijo, 1);
    EXPECT_EQ(p.CodUniversidad, QStringLiteral("UN"));
    EXPECT_EQ(p.CodEspecializa, QStringLiteral("ES"));
    EXPECT_TRUE(p.Simulacion); // left alone
    EXPECT_TRUE(p.BI_VAL_FECH);
    EXPECT_EQ(p.BI_FEC_EXPE, TDateTime::encodeDate(2011, 1, 1));
    EXPECT_EQ(p.BI_COD_MODF, QStringLiteral("UN"));
    EXPECT_EQ(p.BI_COD_MODI, QStringLiteral("CU"));

    platform::Application::setTag(2);
    // Changing the tag alone is enough to make the loaded parameters out of date; nothing is
    // reloaded until VerificarParametros is called.
    EXPECT_FALSE(dtm->parametrosVigentes());
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    EXPECT_EQ(dtm->parametrosEmpresa(), 2);
    EXPECT_FALSE(p.SolicPrevia);
    EXPECT_EQ(p.TipoCalendario, QLatin1Char('C'));
    EXPECT_EQ(p.ExplabMaxAnos, 15);
    EXPECT_EQ(p.ConceptoFijo, 2);
    EXPECT_FALSE(p.BI_VAL_FECH);
    EXPECT_EQ(p.BI_FEC_EXPE, TDateTime()); // null reads as day 0
    // The number is appended to the base name: "con_fij" with concept 2 gives "con_fij2".
    EXPECT_EQ(TDtmNmVamur::columnaConcepto(QStringLiteral("con_fij"), p.ConceptoFijo),
              QStringLiteral("con_fij2"));

    // Another record is filled without changing whose gParametros are.
    TParametros otro;
    platform::Application::setTag(1);
    ASSERT_TRUE(dtm->VerificarParametros(otro));
    EXPECT_TRUE(otro.SolicPrevia);
    // The company is noted only when gParametros itself is filled. Loading company 1 into another
    // record therefore leaves this at 2.
    EXPECT_EQ(dtm->parametrosEmpresa(), 2);
}

TEST_P(BonusData, CompanyWithoutParametersKeepsThePreviousOnes)
{
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    // A copy, so that it keeps company 1's values whatever the failed loads do to gParametros.
    const TParametros before = dtm->gParametros;

    platform::Application::setTag(3); // no company 3 at all
    // A company without parameters gives false, not an exception; the record and the company it
    // belongs to stay as they were.
    EXPECT_FALSE(dtm->VerificarParametros(dtm->gParametros));
    EXPECT_EQ(dtm->parametrosEmpresa(), 1);
    EXPECT_FALSE(dtm->parametrosVigentes());
    EXPECT_EQ(dtm->gParametros.SolicPrevia, before.SolicPrevia);
    EXPECT_EQ(dtm->gParametros.ConceptoFijo, before.ConceptoFijo);
    EXPECT_EQ(dtm->gParametros.BI_FEC_EXPE, before.BI_FEC_EXPE);
    EXPECT_EQ(bonus::msg::parametrosNoDefinidos(),
              QStringLiteral("Los parametros del proceso no han sido definidos. Verifique los "
                             "parametros y vuelva a intentarlo."));

    // NM_PRTPA without BI_PARAM, and the reverse.
    exec({QStringLiteral("delete from bi_param where cod_empr = :e"), 2});
    platform::Application::setTag(2);
    EXPECT_FALSE(dtm->VerificarParametros(dtm->gParametros));
    // Company 2 has its NM_PRTPA row still, with no prior requests and 15 years. Reading true and
    // 10 here shows that nothing was copied before both tables had been found.
    EXPECT_TRUE(dtm->gParametros.SolicPrevia); // still company 1's
    EXPECT_EQ(dtm->gParametros.ExplabMaxAnos, 10);
    exec({QStringLiteral("delete from nm_prtpa where cod_empr = :e"), 1});
    platform::Application::setTag(1);
    // False although the record held is already company 1's: each call reads the tables again
    // instead of relying on the earlier load.
    EXPECT_FALSE(dtm->VerificarParametros(dtm->gParametros));
    EXPECT_EQ(dtm->parametrosEmpresa(), 1);
}

TEST_P(BonusData, FlagsAndCalendarReadAsSpecified)
{
    // Loaded first so that there is a known calendar to fall back on; company 2's own value was
    // "C", so an "A" later can only be the one kept from here.
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros)); // company 1: "A"
    exec({QStringLiteral("update nm_prtpa set tip_cale = 'c', prv_soli = 's', max_anos = "
                         "null, cod_univ = null where cod_empr = :e"),
          2});
    platform::Application::setTag(2);
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    EXPECT_EQ(dtm->gParametros.TipoCalendario, QLatin1Char('A')); // "c" keeps the previous
    EXPECT_TRUE(dtm->gParametros.SolicPrevia);                    // "s" is yes
    EXPECT_EQ(dtm->gParametros.ExplabMaxAnos, 0);                 // null reads as 0
    EXPECT_EQ(dtm->gParametros.CodUniversidad, QString());        // null reads as ""
    // This column was not altered, so a 2 proves that the row read was company 2's and that only
    // the calendar was carried over.
    EXPECT_EQ(dtm->gParametros.ConceptoFijo, 2);
}

TEST_P(BonusData, ConceptoFijoOutsideOneToThreeIsRefused)
{
    // Gives the record known values, so the checks after the exception can tell whether a refused
    // load changed any of them.
    ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    exec({QStringLiteral("update nm_prtpa set con_fijo = 4 where cod_empr = :e"), 2});
    platform::Application::setTag(2);
    try {
        dtm->VerificarParametros(dtm->gParametros);
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), bonus::msg::conceptoFijoInvalido(4));
        EXPECT_TRUE(e.message().contains(QStringLiteral(" 4;"))) << e.what();
    }
    // The concept in the record is still company 1's: an invalid number is refused before it can
    // replace a good one.
    EXPECT_EQ(dtm->gParametros.ConceptoFijo, 1);
    EXPECT_EQ(dtm->parametrosEmpresa(), 1);
    // A null concept is refused too, unlike max_anos, where null is accepted as 0.
    exec({QStringLiteral("update nm_prtpa set con_fijo = null where cod_empr = :e"), 2});
    EXPECT_THROW(dtm->VerificarParametros(dtm->gParametros), platform::Exception);
    // Both sides of the range are tried, since the number ends up in a column name and columns
    // exist only for 1 to 3.
    for (int concepto : {0, 4, -1})
        EXPECT_THROW(TDtmNmVamur::columnaConcepto(QStringLiteral("fec_fij"), concepto),
                     platform::Exception);
    EXPECT_EQ(TDtmNmVamur::columnaConcepto(QStringLiteral("ant_fij"), 3),
              QStringLiteral("ant_fij3"));
}

TEST_P(BonusData, CargarPuntajeReadsThePositionsRules)
{
    // The same record is used throughout, so anything a later load fails to overwrite or clear
    // would show as a leftover of the previous position.
    TPuntaje p;
    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("PU0101")));
    EXPECT_EQ(p.cod_carg, QStringLiteral("PU0101"));
    EXPECT_EQ(p.Maximo, 40);
    EXPECT_EQ(p.ExpLab_PorAno, 2);
    EXPECT_EQ(p.EduFor_TitUniv, 20);
    EXPECT_EQ(p.EduFor_TitEspe, 10);
    EXPECT_TRUE(p.seg_tuni);
    EXPECT_TRUE(p.val_omac);
    EXPECT_FALSE(p.val_dire);
    ASSERT_EQ(p.arr_omac.size(), 4);
    int matched = 0;
    for (const bonus::TDetPuntaje& d : p.arr_omac) {
        // Compares all four members of a rule, so a match means that the course type, the kind of
        // education, the hours and the points agree.
        const auto is = [&](const char* m, const char* t, int h, int v) {
            return d.cod_modi == QLatin1String(m) && d.tip_educ == QLatin1String(t) &&
                   d.can_hora == h && d.val_punt == v;
        };
        // Counts the loaded rules that equal one of the four expected ones, which leaves their
        // order in the list open.
        matched += is("TE", "F", 1440, 2) || is("DI", "F", 240, 1) || is("CU", "N", 40, 1) ||
                   is("DI", "N", 120, 2);
    }
    EXPECT_EQ(matched, 4);

    // The second call replaces every field.
    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("AS0501")));
    // Lower case does not count as yes for this flag, whereas prv_soli accepts "s" in the process
    // parameters.
    EXPECT_FALSE(p.seg_tuni); // "s"
    EXPECT_FALSE(p.val_omac);
    // The four rules of PU0101 must be gone: the list is replaced, not added to.
    EXPECT_TRUE(p.arr_omac.isEmpty());
    EXPECT_EQ(p.Maximo, 45);

    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("PE0201")));
    EXPECT_TRUE(p.val_anex);
    EXPECT_EQ(p.can_anex, 3);
    EXPECT_TRUE(p.val_stea);
    EXPECT_EQ(p.can_stea, 2);

    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("DI0401")));
    EXPECT_TRUE(p.val_dire);
    EXPECT_DOUBLE_EQ(p.por_dire, 45.5);
    EXPECT_FALSE(p.tex_dire.isEmpty());

    // Not found: everything but the position code is reset.
    EXPECT_FALSE(dtm->CargarPuntaje(p, QStringLiteral("AX0601")));
    // The code still names the last position found, not the one asked for, so only the return
    // value tells that the lookup failed.
    EXPECT_EQ(p.cod_carg, QStringLiteral("DI0401"));
    EXPECT_EQ(p.Maximo, 0);
    EXPECT_FALSE(p.val_dire);
    EXPECT_EQ(p.por_dire, 0.0);
    EXPECT_TRUE(p.tex_dire.isEmpty());
    EXPECT_FALSE(dtm->CargarPuntaje(p, QStringLiteral("pu0101"))); // case counts

    // val_omac "S" without hour rules: an empty list.
    exec({QStringLiteral("delete from nm_prtdp where cod_empr = :e and cod_carg = 'PU0101'"), 1});
    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("PU0101")));
    EXPECT_TRUE(p.val_omac);
    EXPECT_TRUE(p.arr_omac.isEmpty());

    // Company 2's rules of the same code.
    platform::Application::setTag(2);
    // The same code has different rules per company: a maximum of 40 in company 1 and 45 here.
    ASSERT_TRUE(dtm->CargarPuntaje(p, QStringLiteral("PU0101")));
    EXPECT_EQ(p.Maximo, 45);
    EXPECT_FALSE(p.seg_tuni);
}

// ---- Result clean-up ---------------------------------------------------------------------------

TEST_P(BonusData, BorrarSimulacionDeletesTheCompanysSimulatedResultsWithTheirDetails)
{
    addResults();
    ASSERT_EQ(results(1), 6);
    ASSERT_EQ(details(1), 12);
    // Notes both companies as having a simulation, so that the list of simulated companies can be
    // followed as each one is cleaned up.
    dtm->anotarSimulacion(1);
    dtm->anotarSimulacion(2);

    // With true the user is only informed, and the deletion does not depend on the answer. With no
    // company given, the one in the tag is meant.
    EXPECT_TRUE(dtm->BorrarSimulacion(true));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(std::get<0>(prompts[0]), TDtmNmVamur::PromptKind::Information);
    EXPECT_EQ(std::get<1>(prompts[0]),
              QStringLiteral("Se ha detectado un proceso en simulación.Los datos de simulación "
                             "serán eliminados del sistema."));
    EXPECT_EQ(std::get<2>(prompts[0]), QStringLiteral("Simulación"));
    EXPECT_EQ(results(1, QStringLiteral("T")), 0);
    // 6 results less the 3 simulated ones; their 6 details go with them, which leaves 6 of 12.
    EXPECT_EQ(results(1), 3);
    EXPECT_EQ(details(1), 6);
    EXPECT_EQ(results(2), 2); // another company's simulation stays
    EXPECT_EQ(details(2), 4);
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(server->inTransaction());
    // A successful deletion takes the company off the list; company 2 remains noted.
    EXPECT_EQ(dtm->empresasSimuladas(), QList<int>{2});

    // Nothing left: nothing shown, nothing deleted.
    const qint64 statements = server->statementCount();
    EXPECT_FALSE(dtm->BorrarSimulacion(true));
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(server->statementCount(), statements + 1); // only the look-up

    // Another company's simulation, asked first: No keeps it, Yes deletes it.
    answer = false;
    // The company is passed explicitly while the tag stays at 1. With false the user is asked
    // first, and a No returns false without deleting.
    EXPECT_FALSE(dtm->BorrarSimulacion(false, 2));
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(std::get<0>(prompts[1]), TDtmNmVamur::PromptKind::Question);
    EXPECT_EQ(std::get<1>(prompts[1]),
              QStringLiteral("¿Desea borrar los datos de simulación existentes en la tabla?"));
    EXPECT_EQ(std::get<2>(prompts[1]), QStringLiteral("Borrar simulación"));
    EXPECT_EQ(results(2), 2);
    answer = true;
    EXPECT_TRUE(dtm->BorrarSimulacion(false, 2));
    EXPECT_EQ(results(2), 0);
    EXPECT_EQ(details(2), 0);
    EXPECT_EQ(results(1), 3);
    EXPECT_EQ(details(1), 6);
    EXPECT_TRUE(dtm->empresasSimuladas().isEmpty());

    // Without a prompt service a question is answered No.
    addResult(2, ProcessDate, QStringLiteral("T"), QStringLiteral("R2-T9"));
    dtm->setPromptHandler({});
    EXPECT_FALSE(dtm->BorrarSimulacion(false, 2));
    EXPECT_EQ(results(2), 1);
    // Without a prompt service the information cannot be shown, but the deletion goes ahead, since
    // it needs no answer.
    EXPECT_TRUE(dtm->BorrarSimulacion(true, 2));
    EXPECT_EQ(results(2), 0);
}

TEST_P(BonusData, BorrarPrimasDeletesOneDateWithItsDetails)
{
    addResults();
    // The time of day of the bounds does not count.
    EXPECT_EQ(dtm->BorrarPrimas(ProcessDate + 0.75, ProcessDate + 0.25, QStringLiteral("T")), 3);
    EXPECT_EQ(results(1), 3);
    EXPECT_EQ(results(1, QStringLiteral("A")), 3);
    EXPECT_EQ(details(1), 6);
    EXPECT_EQ(orphans(), 0);

    addResult(1, ProcessDate, QStringLiteral("T"), QStringLiteral("R1-T8"));
    // Without a state all results of the date go: R1-A1, R1-A2 and the R1-T8 just added. A result
    // without details is no obstacle.
    EXPECT_EQ(dtm->BorrarPrimas(ProcessDate, ProcessDate), 3); // real and simulated
    EXPECT_EQ(results(1), 1);
    EXPECT_EQ(details(1), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from nm_vamur where cod_empr = 1 and "
                                   "fec_proc = :f"),
                    {OtherDate}),
              1);
    EXPECT_EQ(results(2), 2); // another company's rows of the same date stay
    EXPECT_EQ(details(2), 4);
    EXPECT_EQ(orphans(), 0);
    EXPECT_FALSE(server->inTransaction());
    // An empty range gives 0 rather than an error.
    EXPECT_EQ(dtm->BorrarPrimas(ProcessDate, ProcessDate), 0);
}

TEST_P(BonusData, LimpiarReporteDeletesARangeOfDates)
{
    addResults();
    // Both bounds are included: 1 result on the first date and 5 on the last make 6, whatever
    // their state.
    EXPECT_EQ(dtm->LimpiarReporte(OtherDate, ProcessDate), 6);
    EXPECT_EQ(results(1), 0);
    EXPECT_EQ(details(1), 0);
    EXPECT_EQ(results(2), 2);
    EXPECT_EQ(details(2), 4);
}

TEST_P(BonusData, AFailedDeletionLeavesResultsAndDetailsAsTheyWere)
{
    addResults();
    blockResultDeletion();
    // The three deletions are tried in turn on the same rows, which also shows that each failure
    // leaves the data ready for the next attempt.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            if (attempt == 0)
                dtm->BorrarPrimas(ProcessDate, ProcessDate);
            else if (attempt == 1)
                dtm->LimpiarReporte(OtherDate, ProcessDate);
            else
                dtm->BorrarSimulacion(true);
            FAIL() << "no error";
        } catch (const platform::Exception& e) {
            // The database's own message must reach the caller, not be replaced by a general one.
            EXPECT_TRUE(e.message().contains(QStringLiteral("borrado bloqueado"))) << e.what();
        }
        // A transaction left open would make the following counts see uncommitted changes and
        // would block the next attempt from starting its own.
        EXPECT_FALSE(server->inTransaction());
        EXPECT_EQ(results(1), 6);
        EXPECT_EQ(details(1), 12); // the details went first and came back
    }

    // Inside the caller's transaction the caller decides.
    server->connection().exec(QStringLiteral("DROP TRIGGER tg_bloqueo%1")
                                  .arg(isPostgres() ? QStringLiteral(" ON nm_vamur") : QString()));
    server->beginTransaction();
    // Five results of company 1 fall on ProcessDate: two real and three simulated.
    EXPECT_EQ(dtm->BorrarPrimas(ProcessDate, ProcessDate), 5);
    // The module must neither commit nor roll back a transaction it did not start.
    EXPECT_TRUE(server->inTransaction());
    // The caller's rollback brings back both tables, which shows that the deletion had not been
    // committed on its own.
    server->rollbackTransaction();
    EXPECT_EQ(results(1), 6);
    EXPECT_EQ(details(1), 12);
}

TEST_P(BonusData, OperationsNeedTheScratchDataset)
{
    // Taken away after construction, as the module can exist without it; the error comes only when
    // an operation needs it.
    dtm->setCdsTemporal(nullptr);
    try {
        dtm->VerificarParametros(dtm->gParametros);
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), bonus::msg::sinCdsTemporal());
    }
    EXPECT_THROW(dtm->BorrarSimulacion(true), platform::Exception);
}

// TEST_P only declares parameterized tests; they run once instantiated, here for the engines the
// macro supplies.
ZN_INSTANTIATE_ENGINES(BonusData);
