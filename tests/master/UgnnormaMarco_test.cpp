/*
 * Tests the frame of a master form: hints in the status line, size limits, grid colours, the
 * report preview hook, the calculator, the about box, closing, remote calls and the Tab key. One
 * group builds the form directly with no start-up; the other derives from FormaMaestroTest and
 * goes through abrir(), usually checking errorInicio() before anything else. Dialogs, choosers,
 * prompts and the calculator's launcher are replaced by scripted ones, and the tests then read
 * what these recorded. Answers are queued before the action that asks for them, because triggers
 * and close() run their handlers at once. Modal drivers, launchers and environment variables
 * belong to the whole process, so whoever changes one puts it back.
 */
#include "UGnLibre.h"
#include "ULocalAppData.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "acercade.h"
#include "choosers.h"
#include "cliancestro.h"
#include "inifile.h"
#include "previewdialog.h"
#include "previewservice.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

using master::TfrmFormaMaestro;
using platform::forms::Prompts;
using platform::forms::TTalvexDBgrid;
namespace tf = master::textosForma;

namespace {

// The suite's folder of the test's own, so the shared settings file is a scratch one.
class RaizTemporal
{
public:
    // The old value is read in the initialiser list because the body overwrites the variable.
    // m_dir is a member, so its folder already exists when the body asks for the path.
    RaizTemporal() : m_anterior(qgetenv("TALVEX_ROOT"))
    {
        qputenv("TALVEX_ROOT", QFile::encodeName(m_dir.path()));
    }
    // The destructor's body runs before the members go, so the variable stops naming the folder
    // before QTemporaryDir removes it.
    ~RaizTemporal() { qputenv("TALVEX_ROOT", m_anterior); }
    // A copy would put the variable back a second time, perhaps over a newer value.
    RaizTemporal(const RaizTemporal&) = delete;
    RaizTemporal& operator=(const RaizTemporal&) = delete;

    QString ruta(const QString& relativa) const { return QDir(m_dir.path()).filePath(relativa); }
    bool valida() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};

// Creates the parent folders first, so a path in a folder that does not exist yet will do. It
// returns void because ASSERT_TRUE needs that, and a failed open leaves this helper but not the
// calling test. The file closes on return, so the text is on disk before the caller goes on.
void escribir(const QString& ruta, const QByteArray& texto)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
}

// sendEvent delivers before it returns and does not take the event over, so the event can live on
// the stack and the status line can be checked on the very next line.
void entrar(QWidget* w)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
}

void salir(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

// --- Without a start-up ------------------------------------------------------------------------

TEST(FormaMaestroMarcoSinInicio, EveryControlWithAHintPutsItInTheStatusLine)
{
    TfrmFormaMaestro form;
    EXPECT_EQ(form.PD->text(), u"TalveX VEV"_s);
    // An empty tip after one with text has to bring back the default line, not leave it blank.
    QStatusTipEvent vacio{QString()};
    QStatusTipEvent texto(u"Borrar el registro"_s);
    QApplication::sendEvent(&form, &texto);
    QApplication::sendEvent(&form, &vacio);
    EXPECT_EQ(form.PD->text(), u"TalveX VEV"_s);

    QList<QWidget*> controles{form.ImgTalvex, form.DBQbe1, form.NotasTalvex, form.SpFiltroFecha,
                              form.TBtnFiltro};
    // Just the buttons lying directly on the panel are added to the five named controls; those
    // nested deeper are not. The minimum size asserted below keeps the loop from passing with
    // hardly anything to look at.
    for (QAbstractButton* b :
         form.PnlMenu->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        controles << b;
    // Navigator buttons get theirs at the start-up; here they are wired the way it wires them.
    ASSERT_GE(controles.size(), 16);
    form.NotasTalvex->setToolTip(u"Notas"_s);
    // Entering has to show the control's own hint and leaving has to restore the default, so each
    // control starts from the same line as the one before it. The object name in the messages
    // tells which control failed.
    for (QWidget* c : controles) {
        const std::string nombre = c->objectName().toStdString();
        ASSERT_FALSE(c->toolTip().isEmpty()) << nombre;
        entrar(c);
        EXPECT_EQ(form.PD->text(), c->toolTip()) << nombre;
        salir(c);
        EXPECT_EQ(form.PD->text(), u"TalveX VEV"_s) << nombre;
    }
    // A control without hint leaves the line as it was.
    QApplication::sendEvent(&form, &texto);
    // The line now holds a text that is neither the default nor a hint, so a wrong reset and a
    // wrong hint would both be noticed here and in the check on Panel4.
    form.SpeedButton1->setToolTip(QString());
    entrar(form.SpeedButton1);
    EXPECT_EQ(form.PD->text(), u"Borrar el registro"_s);
    // A control the form does not watch changes nothing either.
    form.Panel4->setToolTip(u"Registros"_s);
    entrar(form.Panel4);
    EXPECT_EQ(form.PD->text(), u"Borrar el registro"_s);
}

TEST(FormaMaestroMarcoSinInicio, SizeLimitsNeverGoBelowZero)
{
    struct Caso
    {
        int alto, ancho, maxAlto, maxAncho;
    };
    // The limits are the given height less 18 and the given width less 2: 600 by 800 gives 582 and
    // 798. At 18 by 2 both are exactly 0, and 10 by 1 would give -8 and -1, which are raised to 0.
    for (const Caso& c :
         {Caso{600, 800, 582, 798}, Caso{18, 2, 0, 0}, Caso{10, 1, 0, 0}, Caso{-5, -5, 0, 0}}) {
        TfrmFormaMaestro form;
        form.CambiarTamano(c.alto, c.ancho);
        EXPECT_EQ(form.maximumHeight(), c.maxAlto) << c.alto;
        EXPECT_EQ(form.maximumWidth(), c.maxAncho) << c.ancho;
        // Setting the height alone has to follow the same rule as the height in CambiarTamano.
        form.CambiarAltura(c.alto);
        EXPECT_EQ(form.maximumHeight(), c.maxAlto) << c.alto;
    }
}

TEST(FormaMaestroMarcoSinInicio, ColourItemsAskTheChooserAndMarkTheColoursChanged)
{
    struct Caso
    {
        const char* item;
        // A pointer to the getter lets one loop read three different colours. The brackets in
        // (form.DBGFrm->*c.color)() are required, since a call binds tighter than ->*.
        QColor (TTalvexDBgrid::*color)() const;
    };
    const QList<Caso> casos = {
        {"ColorFoco1", &TTalvexDBgrid::ColorFoco},
        {"ColorFilaA1", &TTalvexDBgrid::ColorFilaA},
        {"ColorFilaB1", &TTalvexDBgrid::ColorFilaB},
    };
    // A new form and new choosers for each item, so the changed flag starts false and the count of
    // questions starts at zero.
    for (const Caso& c : casos) {
        TfrmFormaMaestro form;
        platform::forms::ScriptedChoosers choosers;
        auto* item = form.PpMGrilla->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        const QColor antes = (form.DBGFrm->*c.color)();
        // Cancelled: nothing changes.
        choosers.answerColor(std::nullopt);
        item->trigger();
        EXPECT_EQ((form.DBGFrm->*c.color)(), antes) << c.item;
        EXPECT_FALSE(form.gBoColoresCambiados) << c.item;
        choosers.answerColor(QColor(10, 20, 30));
        item->trigger();
        EXPECT_EQ((form.DBGFrm->*c.color)(), QColor(10, 20, 30)) << c.item;
        EXPECT_TRUE(form.gBoColoresCambiados) << c.item;
        // The cancelled question counts as well, which makes two. front() is that first one, asked
        // while the grid still had its old colour, hence the comparison with antes.
        ASSERT_EQ(choosers.asked().size(), 2);
        EXPECT_EQ(choosers.asked().front().kind, platform::forms::ScriptedChoosers::Kind::Color);
        // The chooser starts from the grid's colour and names the item.
        EXPECT_EQ(choosers.asked().front().start, antes.name()) << c.item;
        EXPECT_EQ(choosers.asked().front().title, item->text()) << c.item;
    }

    TfrmFormaMaestro form;
    // The focus colour is moved off its default first; otherwise the check after ColoresDefault1
    // would hold even if nothing had been reset.
    form.DBGFrm->setColorFoco(QColor(1, 1, 1));
    form.DesactivarColores1->trigger();
    EXPECT_FALSE(form.DBGFrm->coloresActivos());
    EXPECT_TRUE(form.gBoColoresCambiados);
    // Switching the colours off left the flag true, so it is cleared by hand to show that
    // ColoresDefault1 sets it by itself.
    form.gBoColoresCambiados = false;
    form.ColoresDefault1->trigger();
    EXPECT_TRUE(form.DBGFrm->coloresActivos());
    EXPECT_EQ(form.DBGFrm->ColorFoco(), QColor(0, 128, 255));
    EXPECT_EQ(form.DBGFrm->ColorFilaA(), QColor(251, 251, 251));
    EXPECT_TRUE(form.gBoColoresCambiados);
}

TEST(FormaMaestroMarcoSinInicio, ThePreviewHookShowsReportsInAFittedWindowUnlessOneIsThere)
{
    // BvAsignarRptPreview leaves an installed handler alone, so one left from elsewhere would keep
    // the form's own from being installed and the first half would see no window.
    platform::report::setPreviewHandler({});
    platform::forms::ApplicationContext::setTitle(u"Cargos"_s);
    TfrmFormaMaestro form;
    struct Visto
    {
        QString nombre, titulo;
        Qt::WindowFlags flags;
        double zoom = 0, zoomAjustado = 0;
    };
    QList<Visto> vistos;
    // Takes the place of the modal loop, so showReport returns without a user. What the checks
    // need is copied out, because the dialog need not exist any more when they run.
    const platform::forms::ModalDriver anterior = platform::forms::setModalDriver([&](QDialog& d) {
        Visto v{d.objectName(), d.windowTitle(), d.windowFlags()};
        if (auto* p = qobject_cast<platform::report::ReportPreview*>(&d)) {
            // The zoom at opening is read before anything touches it. Going to actual size and
            // fitting again then gives the value a fitted window has, and the two must agree.
            v.zoom = p->zoom();
            p->actualSize();
            p->fitWidth();
            v.zoomAjustado = p->zoom();
        }
        vistos << v;
        return int(QDialog::Rejected);
    });
    platform::report::PageModel informe;
    informe.title = u"Listado de cargos"_s;
    informe.pages << platform::report::Page{};

    form.BvAsignarRptPreview({&form});
    platform::report::showReport(informe);
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos.front().nombre, u"DlgVistaPrevia"_s);
    EXPECT_EQ(vistos.front().titulo, u"Cargos"_s);
    EXPECT_TRUE(vistos.front().flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(vistos.front().flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(vistos.front().flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Without this check the next one would prove nothing for a page whose fitted zoom happened to
    // be 1, the actual size.
    EXPECT_NE(vistos.front().zoom, 1.0);
    EXPECT_DOUBLE_EQ(vistos.front().zoom, vistos.front().zoomAjustado);

    // A preview the program installed stays.
    int propios = 0;
    // The second half installs a handler first and then assigns the form's. The report has to
    // reach this counter, and vistos has to stay at the one window of the first half.
    platform::report::setPreviewHandler([&](const platform::report::PageModel&) { ++propios; });
    form.BvAsignarRptPreview({});
    platform::report::showReport(informe);
    EXPECT_EQ(propios, 1);
    EXPECT_EQ(vistos.size(), 1);

    // Both the handler and the driver capture locals of this test by reference, so they must be
    // gone before it returns.
    platform::report::setPreviewHandler({});
    platform::forms::setModalDriver(anterior);
}

TEST(FormaMaestroMarcoSinInicio, DestroyingTheFormFreesTheRunTimeListAndTheExportChoices)
{
    auto form = std::make_unique<TfrmFormaMaestro>();
    platform::forms::gExportarConDetalle =
        std::make_unique<platform::forms::TZDatasetToExportList>();
    platform::forms::gExportarConDetalle->add({u"Detalle"_s, u"SELECT 1"_s, nullptr, {}});
    // Checked while the form is alive, since the null check at the end would also pass for a list
    // that had not been made at all.
    ASSERT_NE(platform::forms::gRntmComps, nullptr);
    form.reset();
    EXPECT_EQ(platform::forms::gExportarConDetalle, nullptr);
    EXPECT_EQ(platform::forms::gRntmComps, nullptr);
}

// A PATH of the test's own and the user's settings file of the form.
class CalculadoraForma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Tests run in processes of their own at once: each gets its own per-user folder.
        datos.emplace("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("datos"))));
        pathAnterior = qgetenv("PATH");
        // PATH holds just the temporary folder, so a calculator installed on the machine cannot be
        // found and the tests meet no programs but those they write themselves.
        qputenv("PATH", QFile::encodeName(dir.path()));
        ajustes = general::GetProductAppDataPath(tf::archivoAjustesUsuario(), true);
        QFile::remove(ajustes);
        // Records the full path in place of starting a process, and answers true as a launch that
        // worked. It captures the fixture, which is why TearDown clears it.
        TfrmFormaMaestro::setLanzadorCalculadora([this](const QString& programa) {
            lanzados << programa;
            return true;
        });
    }
    void TearDown() override
    {
        TfrmFormaMaestro::setLanzadorCalculadora({});
        QFile::remove(ajustes);
        qputenv("PATH", pathAnterior);
    }
    // Writes a small script that could really be run. QFile creates files without execute
    // permission, hence the chmod. The path returned is the one lanzados is compared with.
    QString programa(const QString& nombre)
    {
        const QString ruta = QDir(dir.path()).filePath(nombre);
        escribir(ruta, "#!/bin/sh\nexit 0\n");
        ::chmod(QFile::encodeName(ruta).constData(), 0755);
        return ruta;
    }

    QTemporaryDir dir;
    QByteArray pathAnterior;
    std::optional<testsupport::ScopedEnv> datos;
    QString ajustes;
    QStringList lanzados;
    platform::forms::ScriptedPrompts prompts;
};

TEST_F(CalculadoraForma, TheCalculatorIsTheOneTheSettingsAllow)
{
    TfrmFormaMaestro form;
    // None at all: the user is told.
    form.zzz1->trigger();
    EXPECT_TRUE(lanzados.isEmpty());
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Warning);
    EXPECT_EQ(prompts.asked().front().text, u"No se encontró una calculadora en este equipo."_s);

    // The settings name micalc, while xcalc is found without them, so the path recorded in
    // lanzados tells which of the two ways was taken.
    const QString propia = programa(u"micalc"_s);
    const QString conocida = programa(u"xcalc"_s);
    escribir(ajustes, "[CALCULADORA]\nPrograma=micalc\n");
    // Anyone may change this file: what it names is not run.
    ASSERT_EQ(::chmod(QFile::encodeName(ajustes).constData(), 0666), 0);
    form.zzz1->trigger();
    ASSERT_EQ(::chmod(QFile::encodeName(ajustes).constData(), 0600), 0);
    form.zzz1->trigger();
    // The same file content gives two results: xcalc while others could write the file, micalc
    // once its mode is 0600. The count of prompts stays at the one warning given when no
    // calculator existed, so passing over the file is not told to the user.
    EXPECT_EQ(lanzados, (QStringList{conocida, propia}));
    EXPECT_EQ(prompts.asked().size(), 1);
}

// --- With a start-up ---------------------------------------------------------------------------

class FormaMaestroMarco : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        // A skip or a fatal failure in the parent's SetUp returns from that function alone, so it
        // has to be looked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(raiz.valida());
        master::datosLoginModulo().acercaTexto = u"Versión cliente 4.2"_s;
        master::datosLoginModulo().acercaFecha = u"sin fecha"_s;
        // Changes what the login gives back, so it has to be in place before abrir(). Element 9
        // turns up in the about box as LblVersionServidor and element 10 as LblFechaServidor.
        alterarLogin = [](int&, QList<platform::Variant>& a, QString&) {
            a[9] = u"7.1.3"_s;
            a[10] = u"04/01/2027"_s;
        };
    }
    QString textos() const { return general::TDtmGnLibre::archivoTextos(); }

    // As a member it is built before SetUp runs and destroyed after TearDown, so TALVEX_ROOT names
    // the scratch folder during both.
    RaizTemporal raiz;
    platform::forms::ScriptedChoosers choosers;
};

TEST_P(FormaMaestroMarco, TheAboutBoxShowsTheSixTextsFromTheLogoAndTheMenu)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    form->NotasTalvex->setTituloForma(u"Cargos de la empresa"_s);
    QList<QStringList> vistos;
    const platform::forms::ModalDriver anterior = platform::forms::setModalDriver([&](QDialog& d) {
        auto* acerca = qobject_cast<platform::forms::TFrmGnAcerc*>(&d);
        if (!acerca)
            return int(QDialog::Rejected);
        QStringList textos;
        // The labels are read in the order of the list esperado; a change in one needs the same
        // change in the other.
        for (const char* nombre : {"LblTitulo", "LblPrograma", "LblFecha", "LblTexto",
                                   "LblFechaServidor", "LblVersionServidor"})
            textos << d.findChild<QLabel*>(QString::fromLatin1(nombre))->text();
        vistos << textos;
        return int(QDialog::Accepted);
    });
    QMouseEvent clic(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->ImgTalvex, &clic);
    form->AcercadeTalveX1->trigger();
    platform::forms::setModalDriver(anterior);
    const QStringList esperado{u"Cargos de la empresa"_s, u"BICARGO"_s,    u"sin fecha"_s,
                               u"Versión cliente 4.2"_s,  u"04/01/2027"_s, u"7.1.3"_s};
    // Two equal entries, one from the click on the logo and one from the menu item: both ways must
    // open the box once with the same texts.
    EXPECT_EQ(vistos, (QList<QStringList>{esperado, esperado}));

    // A failure still gives the cursor back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::forms::ModalDriver otro = platform::forms::setModalDriver(
        [](QDialog&) -> int { throw platform::Exception(u"sin ventana"_s); });
    // The driver throws in place of showing the box. The exception has to reach the caller, and
    // the wait cursor pushed above has to be popped on the way; overrideCursor() is null once that
    // stack is empty.
    EXPECT_THROW(form->ImgTalveXClick(form->ImgTalvex), platform::Exception);
    platform::forms::setModalDriver(otro);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(FormaMaestroMarco, TheToolsMenusCalculatorItemStartsTheCalculatorToo)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray pathAnterior = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    const QString kcalc = QDir(bin.path()).filePath(u"kcalc"_s);
    escribir(kcalc, "#!/bin/sh\nexit 0\n");
    ::chmod(QFile::encodeName(kcalc).constData(), 0755);
    QStringList lanzados;
    TfrmFormaMaestro::setLanzadorCalculadora([&](const QString& programa) {
        lanzados << programa;
        return true;
    });
    abrir();
    auto* item = form->Correo1->findChild<QAction*>(u"MnuCalculadora"_s);
    // A null item is not asserted yet. An ASSERT here would leave the test with the launcher still
    // holding references to its locals and with PATH changed, so the checks wait until both are
    // restored.
    if (item)
        item->trigger();
    TfrmFormaMaestro::setLanzadorCalculadora({});
    qputenv("PATH", pathAnterior);
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(lanzados, QStringList{kcalc});
}

TEST_P(FormaMaestroMarco, ClosingAfterDefaultColoursAndNoWritesNothingButLeavesTheExitRecord)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_FALSE(form->gBoColoresCambiados);
    form->ColoresDefault1->trigger();
    // Queued before close(), which asks during the call. With No as the answer the window closes
    // all the same and the settings file is not created.
    prompts.answer(false);
    EXPECT_TRUE(form->close());
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Question);
    EXPECT_EQ(prompts.asked().front().text,
              u"Desea Guardar La Nueva Configuración de Colores de La Grilla"_s);
    EXPECT_FALSE(QFile::exists(textos()));
    EXPECT_EQ(grabador->llamadas.count(u"ActualizarSalidas"_s), 1);
    // The exit record is the last call the server gets, so nothing may be sent after it while
    // closing.
    EXPECT_EQ(grabador->llamadas.last(), u"ActualizarSalidas"_s);
}

TEST_P(FormaMaestroMarco, ClosingWithoutColourChangesAsksNothing)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_FALSE(QFile::exists(textos()));
    EXPECT_EQ(grabador->llamadas.count(u"ActualizarSalidas"_s), 1);
}

TEST_P(FormaMaestroMarco, SavedColoursComeBackInTheNextForm)
{
    // Keys of other sections stay as they were.
    escribir(textos(), "[VERSION]\nMSSQL=80\n");
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    choosers.answerColor(QColor(255, 0, 0));
    form->ColorFoco1->trigger();
    choosers.answerColor(QColor(1, 2, 3));
    form->ColorFilaA1->trigger();
    prompts.answer(true);
    EXPECT_TRUE(form->close());
    {
        const platform::IniFile ini(textos());
        EXPECT_EQ(ini.readString(u"GRILLA"_s, u"ColorFoco"_s), u"clRed"_s);
        // The value is written in hexadecimal as blue, green, red: QColor(1, 2, 3) becomes 03 02
        // 01. A colour with a name is stored by name, as clRed above, and ColorFilaB is written
        // too although nobody changed it.
        EXPECT_EQ(ini.readString(u"GRILLA"_s, u"ColorFilaA"_s), u"$00030201"_s);
        EXPECT_EQ(ini.readString(u"GRILLA"_s, u"ColorFilaB"_s), u"clInfoBk"_s);
        EXPECT_EQ(ini.readString(u"VERSION"_s, u"MSSQL"_s), u"80"_s);
    }
    EXPECT_EQ(grabador->llamadas.count(u"ActualizarSalidas"_s), 1);
    // The first form has to be gone, so that the colours of the next one can come from nowhere but
    // the file.
    form.reset();

    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_EQ(form->DBGFrm->ColorFoco(), QColor(255, 0, 0));
    EXPECT_EQ(form->DBGFrm->ColorFilaA(), QColor(1, 2, 3));
    EXPECT_EQ(form->DBGFrm->ColorFilaB(), TTalvexDBgrid::defaultColorFilaB());
    // Loading stored colours is no change; otherwise closing this form would ask about saving
    // them.
    EXPECT_FALSE(form->gBoColoresCambiados);
}

TEST_P(FormaMaestroMarco, AColourThatDoesNotReadKeepsItsDefault)
{
    // Section and first key are in lower case, unlike the names the form writes, and are still
    // found: the warning about "rojo" proves it. The three values are one that does not read, one
    // that does, and an empty one, which gives the default with no warning.
    escribir(textos(), "[grilla]\ncolorfoco=rojo\nColorFilaA=clYellow\nColorFilaB=\n");
    testsupport::LogCapture log;
    // The captured lines are shared by all captures, so older ones are dropped before the start-up
    // that is to be measured.
    testsupport::LogCapture::lines().clear();
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_EQ(form->DBGFrm->ColorFoco(), TTalvexDBgrid::defaultColorFoco());
    EXPECT_EQ(form->DBGFrm->ColorFilaA(), QColor(255, 255, 0));
    EXPECT_EQ(form->DBGFrm->ColorFilaB(), TTalvexDBgrid::defaultColorFilaB());
    const QStringList avisos = testsupport::LogCapture::lines().filter(u"znmvamur.master: "_s);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos.front().contains(u"rojo"_s));
}

TEST_P(FormaMaestroMarco, AColoursFileThatCannotBeWrittenIsToldAndTheCloseGoesOn)
{
    const QString version = QFileInfo(textos()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(version));
    ASSERT_EQ(::chmod(QFile::encodeName(version).constData(), 0555), 0);
    // A user the permissions do not hold back (root) gets a folder that is no folder instead.
    if (QFile prueba(QDir(version).filePath(u"prueba"_s)); prueba.open(QIODevice::WriteOnly)) {
        prueba.close();
        prueba.remove();
        ::chmod(QFile::encodeName(version).constData(), 0755);
        ASSERT_TRUE(QDir(version).removeRecursively());
        escribir(version, "no es una carpeta");
    }
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    form->DesactivarColores1->trigger();
    prompts.answer(true);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(form->isHidden());
    // First the question about saving, then the error about the file. The form still closes and
    // the exit record is still sent.
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(0).kind, Prompts::Kind::Question);
    EXPECT_EQ(prompts.asked().at(1).kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.asked().at(1).text.contains(u"extos.ini"_s))
        << prompts.asked().at(1).text.toStdString();
    EXPECT_EQ(grabador->llamadas.count(u"ActualizarSalidas"_s), 1);
    ::chmod(QFile::encodeName(version).constData(), 0755);
}

TEST_P(FormaMaestroMarco, AFailingExitRecordStillCloses)
{
    fallarSalidas = true;
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    testsupport::LogCapture log;
    // Emptied after the start-up, so the single warning expected below can come from nothing but
    // the close. The failure goes to the log, and the user is asked nothing.
    testsupport::LogCapture::lines().clear();
    EXPECT_TRUE(form->close());
    const QStringList avisos = testsupport::LogCapture::lines().filter(u"znmvamur.master: "_s);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    EXPECT_TRUE(avisos.front().contains(u"Servidor no disponible"_s));
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(grabador->llamadas.count(u"ActualizarSalidas"_s), 1);
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(FormaMaestroMarco, ARemoteFunctionEmptiesOutputAndErrorAndReachesTheServer)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // Output and error start with leftovers, since emptying them could not be seen otherwise. The
    // name is given in lower case and is recorded as ActualizarSalidas, so its case does not
    // matter.
    QList<platform::Variant> salida{platform::Variant(1), platform::Variant(2)};
    QString error = u"de antes"_s;
    const int r = form->ExecRemoteFunction(u"actualizarsalidas"_s,
                                           {platform::Variant(u"BICARGO"_s)}, error, salida);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(salida.isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(grabador->llamadas.last(), u"ActualizarSalidas"_s);
    error.clear();
    // An unknown name gives 1 and a message, where a call that worked gave 0 and an empty error.
    EXPECT_EQ(form->ExecRemoteFunction(u"NoExiste"_s, {}, error, salida), 1);
    EXPECT_EQ(error, platform::forms::msg::funcionRemotaInexistente(u"NoExiste"_s));
}

TEST_P(FormaMaestroMarco, TabIsTheGridsInTheGridAndMovesTheFocusInTheFormView)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    platform::forms::CondicionQbe todos;
    todos.field = u"COD_CARG"_s;
    todos.op = platform::forms::Operador::EmpiezaPor;
    todos.value = u"C"_s;
    form->DBQbe1->setConditions({todos});
    form->DBQbe1->apply();
    ASSERT_EQ(form->CdsBiCargo->recordCount(), 2);
    QApplication::setActiveWindow(form.get());
    form->DBGFrm->setFocus();
    // Some platforms the tests run on hand out no focus. The checks below would fail there for a
    // reason that has nothing to do with the form, so the test is skipped.
    if (QApplication::focusWidget() != form->DBGFrm)
        GTEST_SKIP() << "the platform gives no focus";
    form->DBGFrm->setCurrentIndex(form->DBGFrm->model()->index(0, 0));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(form->DBGFrm, &tab);
    EXPECT_EQ(QApplication::focusWidget(), form->DBGFrm);
    EXPECT_EQ(form->DBGFrm->currentIndex().column(), 1);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. In the grid it goes back from
    // column 1 to column 0.
    QKeyEvent atras(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(form->DBGFrm, &atras);
    EXPECT_EQ(form->DBGFrm->currentIndex().column(), 0);

    form->SpeedButton1->click();
    ASSERT_FALSE(form->ScBFrm->isHidden());
    const QList<platform::forms::TDBEdit*>& editores = form->ScBFrm->editors();
    ASSERT_GE(editores.size(), 2);
    editores.at(0)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editores.at(0));
    // The same key events now go to an editor of the form view, where they move the focus from the
    // first editor to the second and back, not between columns.
    QApplication::sendEvent(editores.at(0), &tab);
    EXPECT_EQ(QApplication::focusWidget(), editores.at(1));
    QApplication::sendEvent(editores.at(1), &atras);
    EXPECT_EQ(QApplication::focusWidget(), editores.at(0));
}

} // namespace

// A TEST_P does not run until its suite is instantiated. The suites above that use TEST and TEST_F
// need no such line.
ZN_INSTANTIATE_ENGINES(FormaMaestroMarco);
