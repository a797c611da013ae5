/*
 * Exercises the form against a filled demo database, once for each engine the suite is
 * instantiated with. SetUp writes the data through the test's own connection, then a connection
 * file and the login globals, from which the form opens a session of its own. A test works the
 * form's widgets and compares labels, lists, recorded prompts and leftover rows with counts taken
 * by plain SQL on the first connection. That connection also plays the other session where locks
 * and commits matter. Login data, application tag and report handlers are process-wide, so
 * TearDown resets them after destroying the form.
 */
#include "DemoData.h"
#include "UNmVamur.h"
#include "Uprogres.h"
#include "application.h"
#include "clock.h"
#include "connection.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "inifile.h"
#include "logindata.h"
#include "messages.h"
#include "previewservice.h"
#include "prompts.h"
#include "testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

using bonus::TFrmNmVamur;
using platform::Application;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::SClientDataSet;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
using platform::forms::TZSDBQbe;
namespace forms = platform::forms;

namespace {

using Prompt = ScriptedPrompts::Prompt;

// The demo database of a fresh install, reached the way a login reaches it: the suite's
// connection file names the scratch database under the login's alias.
class MainFormTest : public EngineTest
{
protected:
    // Leaves the form uncreated, so that a test can plant rows or companies before calling
    // createForm().
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(root.isValid());
        // Both overrides are kept in members rather than locals because the form reads its files
        // long after SetUp has returned.
        talvex = std::make_unique<testsupport::ScopedEnv>("TALVEX_ROOT", root.path().toUtf8());
        data = std::make_unique<testsupport::ScopedEnv>(
            "XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        demo::writeDemoData(*connection, options);

        const platform::db::ConnectionSettings s = settings();
        QFile f(root.filePath(QStringLiteral("Conexiones.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        out << "[NOMINA]\n";
        // The server engine needs host, port, database and the login's user and password; SQLite
        // needs a file path, and the user name is then just the one the form reports.
        if (isPostgres()) {
            out << "Motor=PG\nServidor=" << s.host << "\nPuerto=" << s.port
                << "\nBaseDatos=" << s.database << '\n';
            forms::gStParUsu = s.user;
            forms::gStParPas = s.password;
        } else {
            out << "Motor=SQLITE\nArchivo=" << s.file << '\n';
            forms::gStParUsu = QStringLiteral("DEMO");
        }
        // Closing the file also flushes the text stream's buffer, so the connection file is
        // complete before a form reads it.
        f.close();
        forms::gStAliasCnx = QStringLiteral("NOMINA");
        forms::gStParSrv = QStringLiteral("localhost");
        forms::gStParEmp = QStringLiteral("1");
        // A report preview adds one to a counter instead of opening a window. The lambda holds
        // this, which is why TearDown has to replace it.
        platform::report::setPreviewHandler(
            [this](const platform::report::PageModel&) { ++previews; });
        // Cleared so that finding a design handler after createForm() proves that the form
        // installed it.
        platform::report::setDesignHandler({});
    }
    void TearDown() override
    {
        // The form goes first, while the modules it was given, the connection and the login data
        // still exist.
        form.reset();
        platform::report::setPreviewHandler({});
        platform::report::setDesignHandler({});
        forms::clearLoginData();
        // The tag holds the chosen company; left alone, it would carry over into the next test of
        // the process.
        Application::setTag(0);
        EngineTest::TearDown();
    }

    // The new form is built before the assignment destroys an old one, so a test that wants a
    // second form calls form.reset() first.
    void createForm() { form = std::make_unique<TFrmNmVamur>(&dtm, &rep, &lib); }

    // Runs a statement on the test's own connection.
    platform::db::QueryResult sql(const QString& text, const QList<Variant>& values = {})
    {
        // Values are converted for the connection's dialect, which lets one statement with ?
        // placeholders serve both engines.
        QList<QVariant> bound;
        for (const Variant& v : values)
            bound << platform::db::toBindValue(v, connection->dialect());
        return connection->run(text, bound);
    }
    // Expects a query that yields at least one row, as an aggregate without group by does; the
    // first column of the first row is the result.
    qint64 count(const QString& text, const QList<Variant>& values = {})
    {
        return sql(text, values).rows.at(0).at(0).toLongLong();
    }
    // The contracts a company lists: with requests once per pending request, otherwise once each.
    qint64 listed(int company)
    {
        // Company 1 works by requests, so the rows counted are those of nm_prtso: a contract with
        // two pending requests counts twice. Using exists rather than a join keeps the contract
        // and employee tables from multiplying or adding rows.
        if (company == 1)
            return count(QStringLiteral(
                             "select count(*) from nm_prtso c where c.cod_empr = ? and c.pro_cesa "
                             "<> 'S' and exists (select 1 from nm_contr a join bi_emple b on "
                             "b.cod_empr = a.cod_empr and b.cod_empl = a.cod_empl where "
                             "a.cod_empr = c.cod_empr and a.cod_empl = c.cod_empl and a.nro_cont "
                             "= c.nro_cont)"),
                         {company});
        // Other companies are counted by contract, one row of nm_contr each, provided the employee
        // exists.
        return count(QStringLiteral("select count(*) from nm_contr a where a.cod_empr = ? and "
                                    "exists (select 1 from bi_emple b where b.cod_empr = "
                                    "a.cod_empr and b.cod_empl = a.cod_empl)"),
                     {company});
    }
    QStringList contracts()
    {
        // Walks the same dataset the grid shows, from its first row, and leaves its cursor at the
        // end.
        QStringList out;
        SClientDataSet* q = dtm.QryQBE;
        for (q->first(); !q->eof(); q->next())
            out << q->fieldByName(QStringLiteral("nro_cont")).asString();
        return out;
    }
    // Plants one result row and one detail row as a run would leave them, without running one.
    // State T is what simulated() counts; passing A gives a real result that clean-ups must keep.
    void simulate(int company, const QString& state = QStringLiteral("T"))
    {
        sql(QStringLiteral(
                "insert into nm_vamur (act_usua, act_hora, act_esta, cod_empr, fec_proc, "
                "cod_empl, nro_cont) values ('DEMO', ?, ?, ?, ?, 1, 'X')"),
            {TDateTime::encodeDate(2026, 11, 30), state, company, options.processDate});
        // A detail row of that result.
        const qint64 result = count(QStringLiteral("select max(rmt_prit) from nm_vamur"));
        // The detail is tied to its result through the highest rmt_prit, which is the row just
        // inserted as long as keys ascend and nothing else inserts in between.
        sql(QStringLiteral(
                "insert into nm_prtpd (act_usua, act_hora, act_esta, cod_empr, rmt_prit, "
                "rmt_prtd) values ('DEMO', ?, ?, ?, ?, 1)"),
            {TDateTime::encodeDate(2026, 11, 30), state, company,
             static_cast<std::int64_t>(result)});
    }
    // Counts over all companies. The table name is pasted into the statement, so pass a plain
    // identifier.
    qint64 simulated(const QString& table)
    {
        return count(QStringLiteral("select count(*) from ") + table +
                     QStringLiteral(" where act_esta = 'T'"));
    }
    // Sends the event directly, so the widget's leaving code has run by the time this returns, and
    // the widget needs neither real focus nor a visible window.
    void leave(QWidget* w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    }
    // A missing widget is recorded as a failure but the test goes on, so a caller that uses the
    // result must allow for null.
    template <typename T>
    T* widget(const char* name)
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    demo::DemoOptions options;
    // Initialised from options, and so must stay declared after it.
    platform::FixedClock clock{options.processDate};
    QTemporaryDir root;
    std::unique_ptr<testsupport::ScopedEnv> talvex;
    std::unique_ptr<testsupport::ScopedEnv> data;
    // Records what the form tells or asks and gives back queued answers, so no test waits on a
    // dialog.
    ScriptedPrompts prompts;
    int previews = 0;
    general::TDtmGnLibre lib;
    bonus::TDtmNmVamur dtm;
    bonus::TDtmFrReportes rep;
    // Declared after the modules whose addresses it receives, so that it would be destroyed before
    // them even without TearDown's reset.
    std::unique_ptr<TFrmNmVamur> form;
};

} // namespace

TEST_P(MainFormTest, CreationOpensTheLoginCompanyOnTheFirstPage)
{
    createForm();
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmNmVaMur"));
    EXPECT_EQ(form->windowTitle(), bonus::textos::caption());
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(forms::gStNombProg, QStringLiteral("ZNmVamur"));
    EXPECT_EQ(forms::gByParametro, 3);
    // This check has weight on PostgreSQL, where SetUp stored a password: connecting must have
    // wiped it.
    EXPECT_TRUE(forms::gStParPas.isEmpty());
    EXPECT_EQ(form->CodiUsua(), forms::gStParUsu);
    EXPECT_EQ(Application::title(), QStringLiteral("Prima técnica"));
    EXPECT_EQ(form->DCOMCnction->serverName, QStringLiteral("ZNmVamur.ZNmVamurDmr"));
    // The reports' designer is installed with their preview, for Disenar.
    EXPECT_TRUE(platform::report::hasDesignHandler());

    // An empty text means that only the widget's existence is checked, as for the record count
    // label, whose text depends on the data and is compared further down.
    struct Named
    {
        const char* name;
        QString text;
    };
    for (const Named& n :
         {Named{"Label1", QStringLiteral("Fecha de proceso:")}, Named{"LblNroRegistros", QString()},
          Named{"ChkSImulacion", QStringLiteral("Simulación")},
          Named{"RbRepPritGral", QStringLiteral("Reporte general de prima técnica.")},
          Named{"RbRepPritResol", QStringLiteral("Resolución de prima técnica.")},
          Named{"RbRepPritAnex", QStringLiteral("Anexo de resolución")},
          Named{"BtnErrores", QStringLiteral("Errores")},
          Named{"BtnReporte", QStringLiteral("Reporte")},
          Named{"ZSDBQbe2", QStringLiteral("&Selección")}}) {
        QObject* o = widget<QObject>(n.name);
        // The null test matters because widget() reports a missing object without ending the test.
        if (o && !n.text.isEmpty()) {
            EXPECT_EQ(o->property("text").toString(), n.text) << n.name;
        }
    }
    for (const char* name :
         {"PCPrincipal", "TabSheet1",   "TabSheet2",   "EdtFecProc",   "ZsFecha1",
          "DBGrid1",     "DBGrid2",     "GroupBox1",   "EdtElaboro",   "EdtReviso",
          "EdtFirma",    "EdtCargo",    "ZSDBQbe1",    "BitBtnAcepta", "BitBtnCancela",
          "cmbEmpresa",  "NotasTalvex", "DCOMCnction", "CdsTemporal",  "DtsFrm"})
        widget<QObject>(name);
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Datos de resolución"));
    EXPECT_EQ(form->PCPrincipal->tabText(0), QStringLiteral("Proceso de Generación"));
    EXPECT_EQ(form->PCPrincipal->tabText(1), QStringLiteral("Reporte"));
    EXPECT_TRUE(form->RbRepPritGral->isChecked());
    EXPECT_EQ(form->ZSDBQbe2->toolTip(), QStringLiteral("Selección y ordenamientos"));
    EXPECT_FALSE(form->ZSDBQbe2->PermiteFiltro());

    // The company comes from the login's gStParEmp, which SetUp set to 1; the application tag must
    // follow it.
    EXPECT_EQ(form->empresaElegida(), 1);
    EXPECT_EQ(Application::tag(), 1);
    EXPECT_TRUE(form->parametrosVerificados());
    EXPECT_EQ(form->PCPrincipal->currentWidget(), form->TabSheet1);
    // Dates are shown day first, so this is 1 December.
    EXPECT_EQ(form->EdtFecProc->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(form->ZsFecha1->dateText(), QStringLiteral("01/12/2026"));
    const qint64 n = listed(1);
    // With an empty list the comparisons below would hold without proving anything.
    ASSERT_GT(n, 0);
    EXPECT_EQ(form->LblNroRegistros->text(), QStringLiteral("Nro. Registros: %1").arg(n));
    EXPECT_EQ(dtm.QryQBE->recordCount(), n);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), n);
    EXPECT_EQ(form->DtsFrm->DataSet(), dtm.QryQBE);
    EXPECT_FALSE(form->BtnErrores->isEnabled());
    EXPECT_FALSE(form->BtnReporte->isEnabled());
    // Qt reports a widget as visible only once its window is shown; before this call both
    // selection buttons would read as hidden.
    form->show();
    EXPECT_TRUE(form->ZSDBQbe1->isVisible());
    EXPECT_FALSE(form->ZSDBQbe2->isVisible());
    EXPECT_EQ(form->ZSDBQbe2->parentWidget(), form->ZSDBQbe1->parentWidget());
    EXPECT_EQ(form->ZSDBQbe2->Dataset(), rep.QryNmVaMurRep);
    EXPECT_NE(form->winId(), 0U);
}

TEST_P(MainFormTest, CompanyChangeListsTheContractsOfEachRequestMode)
{
    createForm();
    // The form opens on company 1, so starting with 2 makes every step a real change, and the
    // second visit to 2 shows that the request fields added for 1 are taken away again.
    for (const int company : {2, 1, 2}) {
        ASSERT_TRUE(form->elegirEmpresa(company));
        EXPECT_TRUE(prompts.asked().isEmpty());
        EXPECT_TRUE(form->parametrosVerificados());
        const qint64 n = listed(company);
        EXPECT_EQ(form->LblNroRegistros->text(), QStringLiteral("Nro. Registros: %1").arg(n));
        EXPECT_EQ(form->DBGrid1->model()->rowCount(), n);
        const QStringList list = contracts();
        const bool requests = company == 1;
        // The request key is a field only in request mode, where the grid also has two more
        // columns.
        EXPECT_EQ(dtm.QryQBE->findField(QStringLiteral("rmt_soli")) != nullptr, requests);
        EXPECT_EQ(form->DBGrid1->model()->columnCount(), requests ? 15 : 13);
        if (requests) {
            // Listed once per pending request; processed or missing requests are not listed.
            EXPECT_EQ(list.count(QStringLiteral("D1-21")), 2);
            EXPECT_FALSE(list.contains(QStringLiteral("D1-22")));
            EXPECT_FALSE(list.contains(QStringLiteral("D1-23")));
        } else {
            EXPECT_EQ(list.count(QStringLiteral("D2-01")), 1);
            QStringList unique = list;
            // removeDuplicates() returns how many entries it dropped, so 0 means that no contract
            // is listed twice.
            EXPECT_EQ(unique.removeDuplicates(), 0);
        }
    }
}

TEST_P(MainFormTest, ACompanyWithoutParametersKeepsThePreviousList)
{
    // Company 3 gets its company record and nothing else, which is what makes the parameter check
    // fail.
    sql(QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) values "
                       "(3, 'SP', 'SIN PARAMETROS', 900)"));
    createForm();
    const QString label = form->LblNroRegistros->text();
    const QStringList list = contracts();
    // A date other than the default, so that an unwanted reset to 01/12/2026 would show.
    form->EdtFecProc->setDateText(QStringLiteral("15/11/2026"));
    // The change itself succeeds and moves the tag to 3. The missing parameters surface through
    // the error prompt and parametrosVerificados(), not through the return value.
    ASSERT_TRUE(form->elegirEmpresa(3));
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first(),
              (Prompt{Prompts::Kind::Error, QStringLiteral("Prima técnica"),
                      bonus::msg::parametrosNoDefinidos()}));
    EXPECT_EQ(Application::tag(), 3);
    EXPECT_FALSE(form->parametrosVerificados());
    EXPECT_EQ(form->LblNroRegistros->text(), label);
    EXPECT_EQ(contracts(), list);
    EXPECT_EQ(form->EdtFecProc->text(), QStringLiteral("15/11/2026"));
    // The company record was reopened before the parameters were looked for.
    EXPECT_EQ(dtm.QryGnEmpre->fieldByName(QStringLiteral("NOM_EMPR")).asString(),
              QStringLiteral("SIN PARAMETROS"));

    ASSERT_TRUE(form->elegirEmpresa(1));
    EXPECT_TRUE(form->parametrosVerificados());
    // Once a company has parameters again, the typed 15/11/2026 gives way to the process date.
    EXPECT_EQ(form->EdtFecProc->text(), QStringLiteral("01/12/2026"));
}

TEST_P(MainFormTest, TheSelectionButtonNarrowsTheContractList)
{
    createForm();
    TZSDBQbe* qbe = form->ZSDBQbe1;
    // Excluded fields are not offered.
    for (const auto& c : qbe->campos())
        EXPECT_NE(c.name.compare(QStringLiteral("cod_empr"), Qt::CaseInsensitive), 0);

    // A day on which the demo data must hold at least one pending request, or the count below
    // would be zero and stop the test.
    const TDateTime requested = options.processDate - 20;
    struct Case
    {
        QList<forms::CondicionQbe> conditions;
        QString where; // the same selection, written for the test's count
        QList<Variant> values;
    };
    // An equal-to on a date is counted as the half-open range from that day up to the next, so a
    // time of day in the column does not matter. In the last case the second condition, a name
    // other than x, excludes nobody; it is there to combine two fields, and the count leaves it
    // out.
    const QList<Case> cases = {
        {{{QStringLiteral("nro_cont"), forms::Operador::EmpiezaPor, QStringLiteral("D1-2"), {}}},
         QStringLiteral("c.nro_cont like 'D1-2%'"),
         {}},
        {{{QStringLiteral("fec_soli"), forms::Operador::Igual, forms::fechaATexto(requested), {}}},
         QStringLiteral("c.fec_soli >= ? and c.fec_soli < ?"),
         {requested, requested + 1}},
        // cod_empl is a column of all three tables of the statement.
        {{{QStringLiteral("cod_empl"), forms::Operador::Entre, QStringLiteral("79100001"),
           QStringLiteral("79100010")},
          {QStringLiteral("nom_empl"), forms::Operador::Distinto, QStringLiteral("x"), {}}},
         QStringLiteral("c.cod_empl between 79100001 and 79100010"),
         {}},
    };
    for (const Case& c : cases) {
        qbe->setConditions(c.conditions);
        qbe->apply();
        QList<Variant> values = c.values;
        // The company's placeholder comes first in the statement, ahead of those in c.where: the
        // date case binds 1, requested, requested + 1.
        values.prepend(1);
        const qint64 n = count(
            QStringLiteral("select count(*) from nm_prtso c join nm_contr a on a.cod_empr = "
                           "c.cod_empr and a.cod_empl = c.cod_empl and a.nro_cont = c.nro_cont "
                           "join bi_emple b on b.cod_empr = a.cod_empr and b.cod_empl = a.cod_empl "
                           "where c.cod_empr = ? and c.pro_cesa <> 'S' and ") +
                c.where,
            values);
        // Together these bounds show that the condition was applied: it kept something, yet fewer
        // rows than the full list.
        ASSERT_GT(n, 0);
        EXPECT_LT(n, listed(1));
        EXPECT_EQ(form->LblNroRegistros->text(), QStringLiteral("Nro. Registros: %1").arg(n));
    }

    // Without requests the request fields are gone from the list, and from the selection.
    ASSERT_TRUE(form->elegirEmpresa(2));
    // The company change discards the last selection, so the full list of company 2 is shown.
    EXPECT_TRUE(qbe->Kquery().isEmpty());
    EXPECT_EQ(dtm.QryQBE->recordCount(), listed(2));
    qbe->setConditions(
        {{QStringLiteral("fec_soli"), forms::Operador::Mayor, QStringLiteral("01/01/2000"), {}}});
    // Caught by hand instead of with EXPECT_THROW because the message is compared too. The field
    // is refused by apply(), and the list stays as it was.
    try {
        qbe->apply();
        ADD_FAILURE() << "fec_soli offered without requests";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), forms::msg::campoNoValido(QStringLiteral("fec_soli")));
    }
    EXPECT_EQ(dtm.QryQBE->recordCount(), listed(2));
}

TEST_P(MainFormTest, TheProcessDateRefusesABadDateOnLeaving)
{
    createForm();
    // November has 30 days, so the text has the right form but names no real day. Setting it
    // raises nothing yet; the check comes with the loss of focus, which also puts the earlier date
    // back.
    form->EdtFecProc->setText(QStringLiteral("31/11/2026"));
    leave(form->EdtFecProc);
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first(),
              (Prompt{Prompts::Kind::Error, QStringLiteral("Prima técnica"),
                      platform::msg::invalidDate(QStringLiteral("31/11/2026"))}));
    EXPECT_EQ(form->EdtFecProc->text(), QStringLiteral("01/12/2026"));

    // An empty text is accepted; a day chosen in the calendar becomes the text.
    form->EdtFecProc->clear();
    leave(form->EdtFecProc);
    // Still the one prompt from before, so the empty text raised no new one.
    EXPECT_EQ(prompts.asked().size(), 1);
    form->ZsFecha1->chooseDate(QDate(2026, 11, 20));
    EXPECT_EQ(form->EdtFecProc->text(), QStringLiteral("20/11/2026"));
}

TEST_P(MainFormTest, CompanyChangeAndCloseRemoveSimulatedRows)
{
    createForm();
    // Planted while company 1 is current, so that moving to company 2 is what finds the row.
    simulate(2);
    ASSERT_TRUE(form->elegirEmpresa(2));
    const Prompt told{Prompts::Kind::Information, bonus::msg::simulacionTitulo(),
                      bonus::msg::simulacionDetectada()};
    EXPECT_EQ(prompts.asked(), QList<Prompt>{told});
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);

    // Simulated runs of two companies, and a real result that must stay.
    ASSERT_TRUE(form->elegirEmpresa(1));
    simulate(1);
    simulate(2);
    // Same company as the simulated row but in state A, to show that the clean-up goes by state
    // and not by company alone.
    simulate(1, QStringLiteral("A"));
    // Rows planted by SQL do not pass through the module, so company 2 has to be noted for closing
    // to consider it. Company 1 needs no note because it is the current one.
    dtm.anotarSimulacion(2);
    form->EdtElaboro->setText(QStringLiteral("Ana Pérez"));
    form->EdtCargo->setText(QStringLiteral("Jefe de personal"));
    // Drops the notice given by the earlier company change, leaving only what closing says.
    prompts.clear();
    form->show();
    EXPECT_TRUE(form->close());
    // One notice for both companies, naming them.
    const Prompt both{Prompts::Kind::Information, bonus::msg::simulacionTitulo(),
                      QStringLiteral("Se han detectado procesos en simulación de las empresas 1 - "
                                     "INGENIERÍA DEL LLANO S.A.S. y 2 - COOPERATIVA DE SALUD "
                                     "MONTECIELO. Los datos de simulación de todas ellas serán "
                                     "eliminados del sistema.")};
    EXPECT_EQ(prompts.asked(), QList<Prompt>{both});
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);
    EXPECT_EQ(simulated(QStringLiteral("nm_prtpd")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from nm_vamur where act_esta = 'A'")), 1);

    // The signature names were saved for the next session, in a file of the user's own.
    const platform::IniFile ini(form->archivoIni());
    // Readable and writable by the owner alone.
    EXPECT_EQ(testsupport::mode(form->archivoIni()), 0600U);
    EXPECT_TRUE(form->archivoIni().endsWith(QStringLiteral("/ZNmDorvo/ZNmVamur.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("RESOL"), QStringLiteral("ELABORO")),
              QStringLiteral("Ana Pérez"));
    EXPECT_EQ(ini.readString(QStringLiteral("RESOL"), QStringLiteral("REVISO")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("RESOL"), QStringLiteral("CARGO")),
              QStringLiteral("Jefe de personal"));
}

TEST_P(MainFormTest, ClosingAfterOneCompanysSimulationNamesItAndWithoutOneSaysNothing)
{
    createForm();
    // The change comes before the rows are planted; the other way round it would remove them and
    // leave closing nothing to report.
    ASSERT_TRUE(form->elegirEmpresa(2));
    simulate(2);
    // Company 1 was simulated earlier in the session, but its rows are gone already.
    dtm.anotarSimulacion(1);
    prompts.clear();
    form->show();
    EXPECT_TRUE(form->close());
    const Prompt told{Prompts::Kind::Information, bonus::msg::simulacionTitulo(),
                      QStringLiteral("Se ha detectado un proceso en simulación de la empresa 2 - "
                                     "COOPERATIVA DE SALUD MONTECIELO. Los datos de simulación "
                                     "serán eliminados del sistema.")};
    EXPECT_EQ(prompts.asked(), QList<Prompt>{told});
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);
    // Closing empties the list of noted companies, including company 1, which had no rows to
    // delete.
    EXPECT_TRUE(dtm.empresasSimuladas().isEmpty());

    // Nothing simulated: nothing to tell. (The login's password was forgotten once the first
    // form connected.)
    form.reset();
    if (isPostgres())
        forms::gStParPas = settings().password;
    createForm();
    prompts.clear();
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(MainFormTest, AFailingCloseIsToldAndTheFormStillCloses)
{
    createForm();
    ASSERT_TRUE(form->elegirEmpresa(1));
    simulate(1);
    // The settings file cannot be written: a folder stands where it goes.
    QFile::remove(form->archivoIni());
    // A regular file at this path would make mkpath fail, hence the removal just before. With a
    // folder in its place, saving the signature names must fail.
    ASSERT_TRUE(QDir().mkpath(form->archivoIni()));
    prompts.clear();
    form->show();
    EXPECT_TRUE(form->close());
    // Only the first prompt is examined: the error about the settings comes before anything else
    // closing may say.
    ASSERT_FALSE(prompts.asked().isEmpty());
    EXPECT_EQ(prompts.asked().first().kind, Prompts::Kind::Error);
    // The simulated rows went all the same.
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);
}

TEST_P(MainFormTest, TheListingOfTheFirstPageNeedsARealDate)
{
    createForm();
    ASSERT_TRUE(form->elegirEmpresa(1));
    form->EdtFecProc->setText(QStringLiteral("31/11/2026"));
    prompts.clear();
    // On the first page a company change leaves this button off, and click() does nothing on a
    // disabled button, so it is switched on by hand.
    form->BtnReporte->setEnabled(true);
    form->BtnReporte->click();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first().text,
              platform::msg::invalidDate(QStringLiteral("31/11/2026")));
    // No preview and a query that was not left open: the date is refused before the listing is
    // produced.
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(rep.QryNmVaMur->active());
}

TEST_P(MainFormTest, SignatureNamesAreReadAtEveryCompanyChange)
{
    createForm();
    EXPECT_TRUE(form->EdtFirma->text().isEmpty());
    {
        // The inner scope ends this object's use of the file before the form reads it; save() is
        // what writes the two names.
        platform::IniFile ini(form->archivoIni(), platform::IniFile::Access::Private);
        ini.writeString(QStringLiteral("RESOL"), QStringLiteral("FIRMA"),
                        QStringLiteral("Luis Gómez"));
        ini.writeString(QStringLiteral("RESOL"), QStringLiteral("REVISO"),
                        QStringLiteral("Marta Ruiz"));
        ini.save();
    }
    // ELABORO is not in the file, so the change must blank this box: unsaved text is replaced by
    // what is stored, not kept or saved.
    form->EdtElaboro->setText(QStringLiteral("sin guardar"));
    ASSERT_TRUE(form->elegirEmpresa(2));
    EXPECT_EQ(form->EdtFirma->text(), QStringLiteral("Luis Gómez"));
    EXPECT_EQ(form->EdtReviso->text(), QStringLiteral("Marta Ruiz"));
    EXPECT_TRUE(form->EdtElaboro->text().isEmpty());
}

TEST_P(MainFormTest, PagesDecideTheCommandsAndTheSelectionButton)
{
    createForm();
    // Needed for the isVisible() checks that follow.
    form->show();
    form->PCPrincipal->setCurrentWidget(form->TabSheet2);
    EXPECT_FALSE(form->BitBtnAcepta->isEnabled());
    EXPECT_FALSE(form->BitBtnCancela->isEnabled());
    EXPECT_TRUE(form->BtnReporte->isEnabled());
    EXPECT_FALSE(form->BtnErrores->isEnabled());
    EXPECT_TRUE(form->ZSDBQbe2->isVisible());
    EXPECT_FALSE(form->ZSDBQbe1->isVisible());
    EXPECT_EQ(form->ZSDBQbe2->size(), QSize(89, 28));

    // The report selection always belongs to the current company.
    form->ZSDBQbe2->apply();
    EXPECT_TRUE(rep.QryNmVaMurRep->active());
    EXPECT_EQ(rep.QryNmVaMurRep->paramByName(QStringLiteral("cod_empr")).asInteger(), 1);

    form->PCPrincipal->setCurrentWidget(form->TabSheet1);
    EXPECT_TRUE(form->BitBtnAcepta->isEnabled());
    EXPECT_TRUE(form->BitBtnCancela->isEnabled());
    // Back on the first page exactly one of the two commands is on: the error list if the run left
    // errors, otherwise the report.
    EXPECT_EQ(form->BtnReporte->isEnabled(), !form->hayErrores());
    EXPECT_EQ(form->BtnErrores->isEnabled(), form->hayErrores());
    EXPECT_TRUE(form->ZSDBQbe1->isVisible());
    EXPECT_FALSE(form->ZSDBQbe2->isVisible());

    // A company change goes back to the first page with its accept and selection button, and
    // both commands off.
    form->PCPrincipal->setCurrentWidget(form->TabSheet2);
    // Unlike a plain return to the first page, a company change switches both commands off
    // whatever hayErrores() says.
    ASSERT_TRUE(form->elegirEmpresa(2));
    EXPECT_EQ(form->PCPrincipal->currentWidget(), form->TabSheet1);
    EXPECT_FALSE(form->BtnReporte->isEnabled());
    EXPECT_FALSE(form->BtnErrores->isEnabled());
    EXPECT_TRUE(form->BitBtnAcepta->isEnabled());
    EXPECT_TRUE(form->BitBtnCancela->isEnabled());
    EXPECT_TRUE(form->ZSDBQbe1->isVisible());
    EXPECT_FALSE(form->ZSDBQbe2->isVisible());
    form->ZSDBQbe2->apply();
    // The query last ran for company 1, so a parameter left over from that run would show here as
    // 1.
    EXPECT_EQ(rep.QryNmVaMurRep->paramByName(QStringLiteral("cod_empr")).asInteger(), 2);
}

TEST_P(MainFormTest, SimulationBoxSetsTheRunParameter)
{
    createForm();
    // The box starts unchecked, so the first click turns it on and the second off; the run
    // parameter must follow both ways.
    for (const bool on : {true, false}) {
        form->ChkSImulacion->click();
        EXPECT_EQ(form->ChkSImulacion->isChecked(), on);
        EXPECT_EQ(dtm.gParametros.Simulacion, on);
    }
}

TEST_P(MainFormTest, TheGenerationRunsOnTheFormsDateWithItsProgressWindow)
{
    createForm();
    ASSERT_TRUE(form->elegirEmpresa(2));
    form->ChkSImulacion->click();
    form->EdtFecProc->setText(QStringLiteral("01/12/2026"));
    // D2-10 has no scoring rules; the rest is stored as simulated rows.
    EXPECT_FALSE(dtm.PrimaTecnica());
    // The total includes the contract that could not be scored, while one row fewer is stored.
    // That one contract is also why PrimaTecnica() returns false.
    EXPECT_EQ(dtm.resumenGeneracion().total, listed(2));
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), listed(2) - 1);
    // The grid must be attached to its data source again once the run is over.
    EXPECT_EQ(form->DBGrid1->DataSource(), form->DtsFrm);
    // topLevelWidgets() lists hidden windows too, so a progress window merely hidden rather than
    // destroyed would be found.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<bonus::TFrmProgress*>(w), nullptr);

    // A date that does not exist stops the run before anything is deleted.
    form->EdtFecProc->setText(QStringLiteral("31/11/2026"));
    EXPECT_THROW(dtm.PrimaTecnica(), platform::Exception);
    // The count from the first run is unchanged, which shows that the date is checked ahead of the
    // clean-up.
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), listed(2) - 1);
}

// When the accept command's end message appears, the run's last group, however few contracts it
// held, is committed: another session already sees every stored row.
TEST_P(MainFormTest, TheEndMessageComesAfterTheLastGroupIsCommitted)
{
    struct AlAvisar : ScriptedPrompts
    {
        std::function<void()> alAvisar;
        void information(const QString& title, const QString& text) override
        {
            // Recorded first, so the message is already in asked() when the hook runs. The hook
            // runs inside the accept command, before the message returns, and so sees the database
            // as it is at that moment.
            ScriptedPrompts::information(title, text);
            if (alAvisar)
                alAvisar();
        }
    } avisos;
    createForm();
    ASSERT_TRUE(form->elegirEmpresa(2));
    form->ChkSImulacion->click();
    form->EdtFecProc->setText(QStringLiteral("01/12/2026"));
    // With a full-size group and an hour's interval, neither limit is reached by this short list,
    // so all its rows fall in the last group. The assertion on listed(2) below guards that
    // condition.
    dtm.agruparContratos(bonus::TDtmNmVamur::ContratosPorGrupo, std::chrono::hours(1));
    // Minus one tells a hook that was not called from one that saw no rows.
    qint64 vistos = -1;
    // Counts through the test's own connection, a different session from the form's, so
    // uncommitted rows would not be included.
    avisos.alAvisar = [&] { vistos = simulated(QStringLiteral("nm_vamur")); };
    avisos.answer(true); // generate
    form->BitBtnAcepta->click();
    ASSERT_FALSE(avisos.asked().isEmpty());
    EXPECT_EQ(avisos.asked().last().kind, Prompts::Kind::Information);
    // D2-10 has no scoring rules; the rest is stored as simulated rows.
    ASSERT_LT(listed(2), bonus::TDtmNmVamur::ContratosPorGrupo);
    EXPECT_EQ(vistos, listed(2) - 1);
}

// While another session generates the company, the accept command is refused before its
// clean-up: the simulated rows stay and no question is asked.
TEST_P(MainFormTest, AcceptIsRefusedBeforeItsCleanUpWhileAnotherSessionGenerates)
{
    createForm();
    ASSERT_TRUE(form->elegirEmpresa(1));
    form->EdtFecProc->setText(QStringLiteral("01/12/2026"));
    simulate(1);
    // Taken on the test's connection, which thereby stands for the other session. The lock is by
    // company, here 1.
    ASSERT_TRUE(connection->tryLockResource(QStringLiteral("prima"), 1));
    prompts.clear();
    form->BitBtnAcepta->click();
    // One prompt in all, and an error: the question whether to generate was not reached.
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first().kind, Prompts::Kind::Error);
    EXPECT_EQ(prompts.asked().first().text, bonus::msg::otroUsuarioGenerando());
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 1);
    EXPECT_EQ(simulated(QStringLiteral("nm_prtpd")), 1);

    // Once it is free the same command cleans up and asks (answered No: nothing runs).
    connection->unlockResource(QStringLiteral("prima"), 1);
    prompts.clear();
    prompts.answer(false);
    form->BitBtnAcepta->click();
    // The rows are gone although the answer was No, because the clean-up comes before the
    // question.
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);
    EXPECT_EQ(prompts.unanswered(), 0);
    // No queued answer is left over, which proves that the question was asked; the line above
    // proves that nothing was asked beyond it.
    EXPECT_EQ(prompts.pendingAnswers(), 0);
}

// The simulated rows of a company another session is generating are that run's own: a
// company change leaves them, unasked, and the next change after the run takes them.
TEST_P(MainFormTest, CompanyChangeLeavesTheSimulatedRowsOfARunUnderWay)
{
    createForm();
    simulate(2);
    // Locks company 2 before the form moves there, so the change meets both the rows and a run
    // under way.
    ASSERT_TRUE(connection->tryLockResource(QStringLiteral("prima"), 2));
    prompts.clear();
    ASSERT_TRUE(form->elegirEmpresa(2));
    EXPECT_EQ(prompts.asked(), QList<Prompt>{});
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 1);
    EXPECT_EQ(simulated(QStringLiteral("nm_prtpd")), 1);

    connection->unlockResource(QStringLiteral("prima"), 2);
    // The form already stands on company 2, so it goes through 1 to make the return a real change.
    ASSERT_TRUE(form->elegirEmpresa(1));
    ASSERT_TRUE(form->elegirEmpresa(2));
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 0);
    EXPECT_EQ(simulated(QStringLiteral("nm_prtpd")), 0);

    // Nor does closing name or delete them.
    simulate(2);
    // Noted on purpose: without the lock, closing would name company 2 and delete its rows.
    dtm.anotarSimulacion(2);
    ASSERT_TRUE(connection->tryLockResource(QStringLiteral("prima"), 2));
    prompts.clear();
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(prompts.asked(), QList<Prompt>{});
    EXPECT_EQ(simulated(QStringLiteral("nm_vamur")), 1);
    connection->unlockResource(QStringLiteral("prima"), 2);
}

TEST_P(MainFormTest, TheModulesLetGoOfTheFormWhenItGoes)
{
    createForm();
    EXPECT_EQ(dtm.connection(), form->DCOMCnction);
    EXPECT_EQ(dtm.cdsTemporalPointer(), form->CdsTemporal);
    EXPECT_EQ(rep.connection(), form->DCOMCnction);
    // The modules outlive the form but point at objects it owns; unless they are cleared as it
    // goes, those pointers would dangle and a later form's set-up would start from them.
    form.reset();
    EXPECT_EQ(dtm.connection(), nullptr);
    EXPECT_EQ(dtm.cdsTemporalPointer(), nullptr);
    EXPECT_EQ(rep.connection(), nullptr);
}

// TEST_P bodies run only when instantiated; this supplies the engines, and isPostgres() tells the
// fixture which one is in use.
ZN_INSTANTIATE_ENGINES(MainFormTest);
