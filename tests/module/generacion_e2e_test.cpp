// The whole job as a payroll clerk does it, through the module's widgets: start, simulate, run
// for real, read the errors, select the results and print the three reports to PDF.
#include "DEstadoGeneracion.h"
#include "DNmVamur.h"
#include "UNmVamur.h"
#include "Uprogres.h"
#include "appcontext.h"
#include "connection.h"
#include "demosuite.h"
#include "entrysupport.h"
#include "exporters.h"
#include "format.h"
#include "formatsettings.h"
#include "formsmessages.h"
#include "messages.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "zsdbqbe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace forms = platform::forms;
using platform::Variant;
using platform::report::PageModel;
using Prompt = forms::ScriptedPrompts::Prompt;

namespace {

const QString Fecha = QStringLiteral("01/12/2026"); // the demo's process date

// The progress window, with a script run at each step.
class ProgresoConGuion : public bonus::IProgreso
{
public:
    void Inicializar(int maximo) override { ventana.Inicializar(maximo); }
    // The window is updated before the script runs, so the script acts on a window that already
    // shows this step. Steps count from 1, and only while a script is set.
    void Siguiente(const QString& mensaje) override
    {
        ventana.Siguiente(mensaje);
        if (alPaso)
            alPaso(++pasos, ventana);
    }
    bool cancelado() const override { return ventana.cancelado(); }
    void Finalizar() override { ventana.Finalizar(); }

    bonus::TFrmProgress ventana;
    std::function<void(int, bonus::TFrmProgress&)> alPaso;
    int pasos = 0;
};

// Starts the module on a fresh demo database, with scripted answers in place of message boxes and
// a handler that keeps each previewed report in vistas. The tests then click the real widgets and
// check the outcome in the database and the PDFs.
class GeneracionDeExtremoAExtremo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(suite.valid());
        ASSERT_TRUE(carpeta.isValid());
        // Set before the start so that no preview escapes it. It captures this fixture, which is
        // why TearDown has to take it out again.
        platform::report::setPreviewHandler(
            [this](const PageModel& model) { vistas.push_back(model); });
        // The start returns 0 on failure; the error text is fetched only then, because the
        // streamed part runs only when the assertion fails.
        ASSERT_NE(entrytest::start(entrytest::StartForm::Counted, entrytest::demoLogin()), 0u)
            << entrytest::lastError().toStdString();
        form = entrytest::mainForm();
        ASSERT_NE(form, nullptr);
        form->show();
        dtm = forms::ApplicationContext::owner()->findChild<bonus::TDtmNmVamur*>(
            QStringLiteral("DtmNmVamur"));
        ASSERT_NE(dtm, nullptr);
        // A connection of the test's own, apart from the module's, so the counts see only what the
        // module has committed.
        platform::db::ConnectionSettings s;
        s.file = suite.embeddedDatabase();
        db = platform::db::Connection::open(s);
    }
    void TearDown() override
    {
        // This flag is a global and outlives the fixture. Clearing it keeps a test that broke off
        // in the middle of a run from affecting the unload below or the next start.
        bonus::gBoGenerando = false;
        EXPECT_EQ(ZOpUnLoadDll(), 1);
        platform::report::setPreviewHandler({});
        // An answer left over means that a question the test expected was not asked.
        EXPECT_EQ(prompts.unanswered(), 0);
    }

    qint64 cuenta(const QString& sql, const QList<Variant>& values = {})
    {
        // Values are converted for the connection's dialect, so a date is compared in the form in
        // which the database stores it.
        QList<QVariant> bound;
        for (const Variant& v : values)
            bound << platform::db::toBindValue(v, db->dialect());
        return db->run(sql, bound).rows.at(0).at(0).toLongLong();
    }
    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing.
    QVariant valor(const QString& sql)
    {
        const platform::db::QueryResult r = db->run(sql, {});
        return r.rows.isEmpty() ? QVariant() : r.rows.at(0).at(0);
    }
    // Accepts with the answer given to the confirmation.
    void aceptar(bool confirmar = true)
    {
        // The answer has to be queued before the click, because the question is asked, and the
        // whole run takes place, inside click().
        prompts.answer(confirmar);
        form->BitBtnAcepta->click();
    }
    // The preview shown last, written as a PDF and read back with pdftotext.
    QString textoPdf(const QString& nombre, int& paginas)
    {
        // Needs at least one entry in vistas, since back() on an empty vector is undefined;
        // callers assert the size first. It also needs the pdftotext program on the path, whose
        // "-" argument sends the text to standard output.
        const QString pdf = carpeta.filePath(nombre + QStringLiteral(".pdf"));
        platform::report::exportPdf(vistas.back(), pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // Pages end in a form feed.
        paginas = static_cast<int>(texto.count(QLatin1Char('\f')));
        return texto;
    }
    QString dinero(double v)
    {
        return platform::FormatFloat(QStringLiteral("#,##0.00"), v,
                                     platform::FormatSettings::spanish());
    }

    // Declared first and so destroyed last: db closes its file before the scratch folder is
    // removed.
    DemoSuite suite;
    forms::ScriptedPrompts prompts;
    QTemporaryDir carpeta;
    std::vector<PageModel> vistas;
    bonus::TFrmNmVamur* form = nullptr;
    bonus::TDtmNmVamur* dtm = nullptr;
    std::unique_ptr<platform::db::Connection> db;
};

} // namespace

// One long test on purpose of its shared state: each stage works on the rows, the selection and
// the tick box left by the stage before, so stages cannot be reordered or taken out alone.
TEST_F(GeneracionDeExtremoAExtremo, SimulateGeneratePrintAndTheRunsGuards)
{
    const QString titulo = bonus::textos::tituloGeneracion();
    const Prompt confirmacion{forms::Prompts::Kind::Question, titulo,
                              bonus::textos::confirmarGeneracion()};
    const Prompt conErrores{forms::Prompts::Kind::Information, titulo,
                            bonus::textos::terminadoConErrores()};
    // The later counts are all relative to this number, so the test holds when the demo gets more
    // requests.
    const qint64 lista = suite.summary().pendingRequests; // company 1 works with requests
    const qint64 historia = cuenta(QStringLiteral("select count(*) from nm_hsuel"));

    // A simulation: only rows in state "T"; five hand-made contracts always fail.
    form->EdtFecProc->setText(Fecha);
    form->ChkSImulacion->click();
    aceptar();
    EXPECT_EQ(prompts.asked(), (QList<Prompt>{confirmacion, conErrores}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'T'")),
              lista - 5);
    // A simulation must not use up the requests: all of them are still pending afterwards, those
    // that succeeded included.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtso where cod_empr = 1 and "
                                    "pro_cesa = 'N'")),
              lista);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_hsuel")), historia);

    // The real run: the simulation is removed first, and one more contract fails on its date.
    form->ChkSImulacion->click();
    prompts.clear();
    aceptar();
    // The notice about the simulation comes before the confirmation and takes no answer, so the
    // single answer queued by aceptar() goes to the confirmation.
    EXPECT_EQ(prompts.asked(),
              (QList<Prompt>{{forms::Prompts::Kind::Information, bonus::msg::simulacionTitulo(),
                              bonus::msg::simulacionDetectada()},
                             confirmacion,
                             conErrores}));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'T'")), 0);
    const qint64 guardados =
        cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'A'"));
    EXPECT_EQ(guardados, lista - 6);
    // The six requests still pending are the six contracts that failed; each saved result has
    // closed its own request.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtso where cod_empr = 1 and "
                                    "pro_cesa = 'N'")),
              6);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from nm_hsuel")), historia);
    // A real run also writes back to the contract: for D1-07 the amount and the calculation date
    // must match those of its result row, which makes the join find exactly one.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_contr c, nm_vamur v where "
                                    "v.cod_empr = c.cod_empr and v.cod_empl = c.cod_empl and "
                                    "v.nro_cont = c.nro_cont and v.nro_cont = 'D1-07' and "
                                    "c.con_fij1 = v.val_prit and c.fec_fij1 = v.fec_calc")),
              1);
    EXPECT_TRUE(form->BtnErrores->isEnabled());
    EXPECT_FALSE(form->BtnReporte->isEnabled());

    // The error report lists the failed contracts.
    form->BtnErrores->click();
    ASSERT_EQ(vistas.size(), 1u);
    int paginas = 0;
    EXPECT_TRUE(textoPdf(QStringLiteral("errores"), paginas)
                    .contains(QStringLiteral("Puntaje no definido para el cargo (AX0601)")));

    // The report page: the results of the process date, through the selection dialog.
    form->PCPrincipal->setCurrentIndex(1);
    EXPECT_TRUE(form->BtnReporte->isEnabled());
    {
        // The dialog blocks inside click(), so its steps are scripted beforehand. With the
        // "between" operator and the same date at both ends, the selection covers just that one
        // day.
        forms::ScriptedModal modal;
        modal.press(QStringLiteral("BtnAceptar"),
                    {{QStringLiteral("Condicion_fec_proc"), forms::msg::operadorEntre()},
                     {QStringLiteral("Valor_fec_proc"), Fecha},
                     {QStringLiteral("Hasta_fec_proc"), Fecha}});
        form->ZSDBQbe2->click();
        EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("DlgSeleccion")});
        ASSERT_EQ(modal.pendingSteps(), 0);
        ASSERT_EQ(form->ZSDBQbe2->dialog()->result(), QDialog::Accepted);
    }

    // Markup characters in the signature must reach the printed resolution as plain text; the
    // "resolucion" case below looks for this exact string.
    form->EdtFirma->setText(QStringLiteral("<b>Ana</b> Pérez & Cía"));
    form->EdtCargo->setText(QStringLiteral("Jefe de personal"));
    const QString apellido =
        valor(QStringLiteral("select ape_empl from bi_emple where cod_empl = 79100013")).toString();
    // Read from the database, so the listing is compared with what the run stored and not with a
    // fixed amount.
    const double valorD113 =
        valor(QStringLiteral("select val_prit from nm_vamur where nro_cont = 'D1-13'")).toDouble();
    ASSERT_FALSE(apellido.isEmpty());

    // One report to print: the radio button that picks it, the texts its PDF must contain, and
    // whether each result starts a page of its own.
    struct Caso
    {
        QRadioButton* boton;
        const char* nombre;
        QStringList textos;
        bool unaPorResultado;
    };
    const std::vector<Caso> casos = {
        {form->RbRepPritGral,
         "listado",
         {QStringLiteral("Resultado del proceso"), QStringLiteral("VALOR PRIMA"), apellido,
          dinero(valorD113)},
         false},
        {form->RbRepPritResol,
         "resolucion",
         {QStringLiteral("POR LA CUAL SE ORDENA EL"), apellido,
          QStringLiteral("<b>Ana</b> Pérez & Cía"), QStringLiteral("Jefe de personal")},
         true},
        {form->RbRepPritAnex,
         "anexo",
         {QStringLiteral("LIQUIDACION DE PRIMA TECNICA"), QStringLiteral("DETALLE DE EXPERIENCIA"),
          apellido},
         true},
    };
    for (const Caso& c : casos) {
        c.boton->setChecked(true);
        // Each click must add exactly one preview. The error report is already there, so the size
        // goes from 1 to 2, 3 and 4.
        const std::size_t antes = vistas.size();
        form->BtnReporte->click();
        ASSERT_EQ(vistas.size(), antes + 1) << c.nombre;
        const QString texto = textoPdf(QString::fromLatin1(c.nombre), paginas);
        // The form feeds counted in the PDF text must agree with the page count of the model that
        // was previewed.
        EXPECT_EQ(paginas, vistas.back().pageCount()) << c.nombre;
        if (c.unaPorResultado) {
            // At least, not exactly, one page per saved result, since a single result may run over
            // several pages.
            EXPECT_GE(paginas, guardados) << c.nombre;
        }
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << c.nombre << ": " << t.toStdString();
    }

    // Back on the first page. A date that does not exist deletes nothing, not even the
    // simulation of another date.
    form->PCPrincipal->setCurrentIndex(0);
    form->EdtFecProc->setText(QStringLiteral("02/12/2026"));
    form->ChkSImulacion->click();
    prompts.clear();
    aceptar();
    const qint64 simulados =
        cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'T'"));
    // With no simulated rows the later comparison would be 0 against 0 and prove nothing.
    ASSERT_GT(simulados, 0);
    form->ChkSImulacion->click();
    // November has 30 days. The box is now unticked, so this asks for a real run, the kind that
    // removed the earlier simulation.
    form->EdtFecProc->setText(QStringLiteral("31/11/2026"));
    prompts.clear();
    // Clicked directly and not through aceptar(): the run stops at the date error before any
    // confirmation, and a queued answer would stay unused and fail TearDown.
    form->BitBtnAcepta->click();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first().kind, forms::Prompts::Kind::Error);
    EXPECT_EQ(prompts.asked().first().text,
              platform::msg::invalidDate(QStringLiteral("31/11/2026")));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'T'")),
              simulados);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where act_esta = 'A'")),
              guardados);

    // A run the user cancels after two contracts says so; meanwhile accept is refused and the
    // form takes no input.
    form->EdtFecProc->setText(QStringLiteral("03/12/2026"));
    form->ChkSImulacion->click();
    bool deshabilitado = false;
    // Replaces the form's hooks for the date, the grid's data source and the progress window, so
    // that the script can act in the middle of a run.
    dtm->setFormularioGeneracion(
        {[this] { return form->EdtFecProc->text(); },
         [this](bool on) { form->DBGrid1->setDataSource(on ? form->DtsFrm : nullptr); },
         [&]() -> std::unique_ptr<bonus::IProgreso> {
             auto p = std::make_unique<ProgresoConGuion>();
             p->alPaso = [&](int paso, bonus::TFrmProgress& ventana) {
                 if (paso == 1) {
                     deshabilitado = !form->isEnabled();
                     // Accept is tried in two ways. The click goes to a button disabled along with
                     // its form, while the direct call passes by the widget state and so tests the
                     // handler's own refusal. Neither may add a prompt to the three counted below.
                     form->BitBtnAcepta->click();
                     form->BitBtnAceptaClick();
                 } else if (paso == 2) {
                     // The confirmation has already used the answer queued by aceptar(); this one
                     // is for the question that the cancel button asks.
                     prompts.answer(true);
                     ventana.BtnCancel->click();
                 }
             };
             return p;
         }});
    prompts.clear();
    aceptar();
    EXPECT_TRUE(deshabilitado);
    ASSERT_EQ(prompts.asked().size(), 3) << "the confirmation, the cancel question, the end";
    const QString fin = prompts.asked().last().text;
    EXPECT_NE(fin, bonus::textos::terminadoCorrectamente());
    EXPECT_EQ(fin, bonus::textos::cancelado(2, dtm->resumenGeneracion().total, false));
    // Cancelling during step 2 does not drop that contract: it is finished and stored, so the
    // summary and the table both show 2.
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where fec_proc = ?"),
                     {Variant(platform::TDateTime::encodeDate(2026, 12, 3))}),
              2);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->BtnReporte->isEnabled());
}
