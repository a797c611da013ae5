/*
 * Exercises the master form in two ways. The layout tests build it on the stack and read its
 * widgets, menus and prompts without showing it, so no login takes place. The FormaMaestro tests
 * set rights, login data and the server's answer first and only then open the form, because
 * start-up reads them once. They compare what the form displays with what grabador noted of the
 * calls to the server. Tests that loop over cases drop the form at the end of each pass, so that
 * the next case starts up from nothing.
 */
#include "MaestroErroresTextos.h"
#include "MaestroTextos.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "exceptions.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QStatusTipEvent>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using master::TfrmFormaMaestro;
using platform::dataset::SClientDataSet;
using platform::forms::NavigateBtn;
using platform::forms::Prompts;
namespace tf = master::textosForma;

namespace {

// These forms run without the error library beside them: the prompt tells so, then the failure.
QString sinLibreria(const QString& mensaje)
{
    // The expected prompt has two parts joined by a line break, so "No se pudo" is looked for as
    // the second line, after the notice about the library.
    return master::textos_errores::sinLibreria() + QLatin1Char('\n') + mensaje;
}

// --- Layout, without a start-up -------------------------------------------------------------

TEST(FormaMaestroLayout, ComponentsCarryTheirNamesHintsAndSizes)
{
    TfrmFormaMaestro form;
    struct Boton
    {
        const char* name;
        QString hint;
    };
    const QList<Boton> botones = {
        {"SpdBttnCorreo", tf::correoElectronico()},   {"SpeedButton2", tf::copiarRegistro()},
        {"SpeedButton4", tf::pegarRegistro()},        {"spbReporte", tf::imprimirReporte()},
        {"spbPreview", tf::presentacionPreliminar()}, {"DBQbe1", tf::queryByExample()},
        {"SpeedButton1", tf::formaTabla()},           {"SpdBttnGraph", tf::cuboGraficas()},
        {"SpdBttnReportes", tf::reportesDinamicos()}, {"SpBAyuda", tf::combinacionWord()},
        {"SpExportaExcel", tf::exportarExcel()},      {"spAccessExport", tf::exportarAccess()},
        {"SpFiltroFecha", tf::filtroFecha()},         {"TBtnFiltro", tf::ejecutarFiltros()},
    };
    for (const Boton& b : botones) {
        // The lookup goes by object name and by type, so a control that lost its name, or is no
        // longer a button, comes back null. The assertion has to stop the test there, as the next
        // lines dereference it.
        auto* w = form.findChild<QAbstractButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_EQ(w->toolTip(), b.hint) << b.name;
        // Equal minimum and maximum sizes pin the button at 28 by 28 whatever the layout around it
        // does.
        EXPECT_EQ(w->minimumSize(), QSize(28, 28)) << b.name;
        EXPECT_EQ(w->maximumSize(), QSize(28, 28)) << b.name;
    }
    EXPECT_EQ(form.ImgTalvex->toolTip(), tf::acercaDe());
    EXPECT_EQ(form.GridPanel1->maximumHeight(), 65);
    EXPECT_EQ(form.PnlTalveX->maximumWidth(), 185);
    // The second row: company 400, then the date filter and the filters, 456 in all.
    EXPECT_EQ(form.cmbEmpresa->maximumWidth() + form.SpFiltroFecha->maximumWidth() +
                  form.TBtnFiltro->maximumWidth(),
              456);
    // The form is not shown here, so isVisible() would be false for its children in any case.
    // isHidden() tells a panel that was hidden on purpose from one that is only waiting for its
    // parent.
    EXPECT_TRUE(form.ScBFrm->isHidden());
    EXPECT_TRUE(form.PnlFecFilt->isHidden());
    EXPECT_TRUE(form.SBReglas->isHidden());
    EXPECT_EQ(form.dbrgAuditor->Items(), tf::estadosAuditoria());
    // Lists compare position by position, so the order of the letters is checked as well as their
    // presence.
    EXPECT_EQ(form.dbrgAuditor->Values(), (QStringList{u"A"_s, u"M"_s, u"T"_s}));
    EXPECT_TRUE(form.DBEUsuario->ReadOnly());
    EXPECT_EQ(form.CdsGnEmpre->providerName(), QStringLiteral("DtsGnEmpre"));
    EXPECT_EQ(form.CdsTemporal->providerName(), QStringLiteral("DtsPTemporal"));
    EXPECT_EQ(form.Exportar->defaultSuffix(), QStringLiteral("txt"));
    // Nine is the full set, the same buttons that a user with all rights sees after start-up.
    EXPECT_EQ(form.ZNvgdrFrm->VisibleButtons().size(), 9);
}

TEST(FormaMaestroLayout, MainMenuHoldsTheDesignItemsAndTheRunTimeOnes)
{
    TfrmFormaMaestro form;
    // Collects the top-level texts in display order. The last entry has an empty text and still
    // counts, which is why the expected list ends in an empty string.
    QStringList raiz;
    for (QAction* a : form.MMnFrm->actions())
        raiz << a->text();
    // "&Parámetros" stands just before "?".
    EXPECT_EQ(raiz, (QStringList{tf::menuArchivo(), tf::menuEdicion(), tf::menuExportar(),
                                 tf::menuHerramientas(), tf::menuParametros(), tf::menuAyudaRaiz(),
                                 QString()}));
    // Separators are written as "-" so that their places are compared too; by text alone a moved
    // separator could go unnoticed.
    QStringList edicion;
    for (QAction* a : form.Edicion1->actions())
        edicion << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(edicion, (QStringList{tf::cortarRegistro(), tf::copiarRegistro(), tf::pegarRegistro(),
                                    u"-"_s, tf::menuQbe(), tf::menuTabla(), u"-"_s,
                                    tf::menuBorradoGrupo(), tf::menuActualizacionGrupo()}));
    // actions() also returns invisible items, so standing in the list above does not mean being
    // shown, and visibility needs its own check.
    EXPECT_FALSE(form.Cortar1->isVisible());
    EXPECT_EQ(form.N1->menuAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F1));
    // The items made at run time are also looked up by name in a registry shared through a global
    // pointer, which the loop below dereferences.
    ASSERT_NE(platform::forms::gRntmComps, nullptr);
    for (const char* name :
         {"MnuParametros", "MnuIGnBrevf", "MnuParametrosDependInfo", "ZLngDefiTalvex"})
        EXPECT_TRUE(platform::forms::gRntmComps->ItemIs(QString::fromLatin1(name))) << name;
    EXPECT_EQ(form.MnuIGnBrevf->text(), tf::menuBrevFlags());
    EXPECT_EQ(form.MnuParametrosDependInfo->text(), tf::menuLibrerias());
}

TEST(FormaMaestroLayout, TheStatusLineShowsTheCurrentHintOrItsDefault)
{
    TfrmFormaMaestro form;
    // sendEvent delivers synchronously, so the status line can be read on the very next line
    // without running an event loop.
    QStatusTipEvent conTexto(QStringLiteral("Guardar el registro"));
    QApplication::sendEvent(&form, &conTexto);
    EXPECT_EQ(form.PD->text(), QStringLiteral("Guardar el registro"));
    // The braces matter: with round brackets this line would declare a function taking a function,
    // not an event with an empty text.
    QStatusTipEvent vacio{QString()};
    // An empty tip does not blank the line but brings back the default text.
    QApplication::sendEvent(&form, &vacio);
    EXPECT_EQ(form.PD->text(), tf::estadoPorDefecto());
    // A control without hint leaves the line as it is.
    form.SpeedButton2->setToolTip(QString());
    // Puts a text other than the default in the line first. Otherwise a handler that wrongly reset
    // the line could not be told from one that left it alone.
    QApplication::sendEvent(&form, &conTexto);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(form.SpeedButton2, &enter);
    EXPECT_EQ(form.PD->text(), QStringLiteral("Guardar el registro"));
}

TEST(FormaMaestroLayout, AFailingHandlerIsShownAndASilentAbortIsNot)
{
    // Declared before the form and so destroyed after it, which keeps the prompts in place for the
    // form's whole life.
    platform::forms::ScriptedPrompts prompts;
    TfrmFormaMaestro form;
    // Both exceptions make ejecutar return false, so the result alone does not tell a silent abort
    // from a shown failure; only the list of prompts does.
    EXPECT_FALSE(form.ejecutar([] { throw platform::EAbort(); }));
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_FALSE(form.ejecutar([] { throw platform::Exception(QStringLiteral("No se pudo")); }));
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Error);
    EXPECT_EQ(prompts.asked().front().text, sinLibreria(QStringLiteral("No se pudo")));
    // A handler that ends normally returns true, and the count must stay at the one prompt of the
    // failure before it.
    EXPECT_TRUE(form.ejecutar([] {}));
    EXPECT_EQ(prompts.asked().size(), 1);
}

TEST(FormaMaestroLayout, SizeLimitsOfAnEmbeddingProgram)
{
    TfrmFormaMaestro form;
    // The height comes first, then the width. 600 by 800 gives limits of 582 and 798, that is 18
    // less in height and 2 less in width.
    form.CambiarTamano(600, 800);
    EXPECT_EQ(form.maximumHeight(), 582);
    EXPECT_EQ(form.maximumWidth(), 798);
    // Changes the height alone, by the same margin: 400 gives 382, while the width keeps the 798
    // of the call before.
    form.CambiarAltura(400);
    EXPECT_EQ(form.maximumHeight(), 382);
    EXPECT_EQ(form.maximumWidth(), 798);
}

// --- Start-up ---------------------------------------------------------------------------------

class FormaMaestro : public FormaMaestroTest
{};

TEST_P(FormaMaestro, StartUpCallsTheServerInOrderAndWipesThePassword)
{
    struct Caso
    {
        QString protocolo;
        QStringList antes; // the calls up to the first company
    };
    // With DCOM the expected calls are ProgramLogin and AsignaEmpresa. With SOCKET, Set_Appserver
    // has to come before both.
    for (const Caso& c :
         {Caso{QStringLiteral("DCOM"), {u"ProgramLogin"_s}},
          Caso{QStringLiteral("SOCKET"), {u"Set_Appserver"_s, u"ProgramLogin"_s}}}) {
        master::datosLoginModulo().protocolo = c.protocolo;
        // Set again on each pass because start-up wipes it; the second protocol would otherwise
        // log in with an empty password.
        master::datosLoginModulo().password = QStringLiteral("secreta");
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        ASSERT_NE(grabador, nullptr);
        // Calls whose names begin with "provider" are left out, so that data traffic between the
        // others does not disturb the order under test.
        QStringList servidor;
        for (const QString& l : grabador->llamadas)
            if (!l.startsWith(QLatin1String("provider")))
                servidor << l;
        QStringList esperado = c.antes;
        esperado << QStringLiteral("AsignaEmpresa");
        // Only the beginning of the list is compared, so further calls after the first company do
        // not fail the test.
        EXPECT_EQ(servidor.mid(0, esperado.size()), esperado) << c.protocolo.toStdString();
        // The login's request: text, user, password, letter, company as a number, program.
        const QList<platform::Variant>& s = grabador->ultimaSolicitud;
        // Eight entries, at positions 0 to 7. The size is asserted first because at() must not be
        // called beyond the end.
        ASSERT_EQ(s.size(), 8);
        EXPECT_EQ(s.at(1).toString(), usuario);
        EXPECT_EQ(s.at(2).toString(), QStringLiteral("secreta"));
        EXPECT_EQ(s.at(3).toString(), QStringLiteral("C"));
        EXPECT_EQ(s.at(4).toInt64(), 1);
        EXPECT_EQ(s.at(5).toString(), QStringLiteral("BICARGO"));
        EXPECT_EQ(s.at(7).toString(), c.protocolo);
        // The password lives in two places, the module's login data and the form's own copy, and
        // neither may keep it once start-up is over.
        EXPECT_TRUE(master::datosLoginModulo().password.isEmpty());
        EXPECT_TRUE(form->datosLogin().password.isEmpty());
        EXPECT_EQ(grabador->empresas, QList<qint64>{1});
        EXPECT_EQ(form->pnlPrograma->text(), QStringLiteral("BICARGO"));
        // The system's own name of the user, whatever the environment says.
        EXPECT_EQ(form->pnlUsuario->text(),
                  QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name) + u':' + usuario);
        EXPECT_TRUE(form->Bandera);
        EXPECT_TRUE(form->DCOMCnction->connected());
        form.reset();
        // Cleared together with the form, so that the next pass cannot satisfy its null check with
        // the recorder of the form just destroyed.
        grabador = nullptr;
    }
}

TEST_P(FormaMaestro, AFailedStartUpShowsWhyAndLeavesTheFormInert)
{
    struct Caso
    {
        const char* nombre;
        // Runs just before the form opens and spoils one thing in an otherwise good set-up.
        std::function<void()> preparar;
        QString mensaje;
        bool conectado; // whether the login was reached
    };
    const QString textoServidor = QStringLiteral("Ingrese desde el menú de la suite");
    const QList<Caso> casos = {
        {"login refused",
         [this] {
             alterarLogin = [](int& r, QList<platform::Variant>&, QString& e) {
                 // Result 1 has its text wrapped in the form's own login message. Result 2, in the
                 // next case, shows the server's text as it came.
                 r = 1;
                 e = QStringLiteral("Clave errada");
             };
         },
         master::textos::errorIniciarSesion(QStringLiteral("Clave errada")), true},
        {"hand-off refused",
         [this, textoServidor] {
             // The text is captured by copy, so the stored function does not depend on a local
             // variable of this test.
             alterarLogin = [textoServidor](int& r, QList<platform::Variant>&, QString& e) {
                 r = 2;
                 e = textoServidor;
             };
         },
         textoServidor, true},
        {"access blocked",
         [this] { permitir(QStringLiteral("C"), QStringLiteral("SSSSSSSSS"), true); },
         master::textos::accesoBloqueado(QStringLiteral("Programa bloqueado por mantenimiento")),
         true},
        {"bad type letter", [] { master::datosLoginModulo().permisos = QStringLiteral("1X"); },
         master::textos::tipoUsuarioInvalido(), false},
    };
    for (const Caso& c : casos) {
        prompts.clear();
        // Undoes what the previous case left behind. Without this the refusals of the first two
        // cases would still be in force when the blocked access and the bad letter are tried.
        alterarLogin = {};
        master::datosLoginModulo().permisos = QStringLiteral("1C");
        permitir(QStringLiteral("C"), QStringLiteral("SSSSSSSSS"));
        // Has to follow the defaults above: called earlier, the "1X" of the last case would be
        // overwritten by "1C" and the form would start normally.
        c.preparar();
        abrir();
        EXPECT_EQ(form->errorInicio(), c.mensaje) << c.nombre;
        ASSERT_EQ(prompts.asked().size(), 1) << c.nombre;
        EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Error) << c.nombre;
        EXPECT_EQ(prompts.asked().front().text, sinLibreria(c.mensaje)) << c.nombre;
        // The form stays on screen so that the user sees something after the message, but its
        // panels are disabled and the connection is closed.
        EXPECT_TRUE(form->isVisible()) << c.nombre;
        EXPECT_FALSE(form->PnlFrmPrncpal->isEnabled()) << c.nombre;
        EXPECT_FALSE(form->GridPanel1->isEnabled()) << c.nombre;
        EXPECT_FALSE(form->DCOMCnction->connected()) << c.nombre;
        // Without a recorder the login counts as not reached, so the null test comes first and
        // also guards the dereference.
        EXPECT_EQ(grabador != nullptr && grabador->llamadas.contains(u"ProgramLogin"_s),
                  c.conectado)
            << c.nombre;
        if (grabador) {
            EXPECT_TRUE(grabador->empresas.isEmpty()) << c.nombre;
        }
        EXPECT_EQ(form->cmbEmpresa->count(), 0) << c.nombre;
        form.reset();
        grabador = nullptr;
    }
}

TEST_P(FormaMaestro, AUserWithoutCompaniesIsToldAndTheNavigatorStillGivesHints)
{
    asignarEmpresas({});
    abrir();
    // Having no companies is not a start-up failure. An error prompt appears, yet errorInicio
    // stays empty and the main panel stays enabled, unlike in the failed start-ups above.
    EXPECT_TRUE(form->errorInicio().isEmpty());
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Error);
    EXPECT_EQ(prompts.asked().front().text, master::mensajeSinEmpresas(usuario));
    EXPECT_EQ(form->cmbEmpresa->count(), 0);
    // With no company chosen the dataset is not opened and no company is sent to the server.
    EXPECT_FALSE(form->CdsBiCargo->active());
    EXPECT_TRUE(grabador->empresas.isEmpty());
    EXPECT_TRUE(form->PnlFrmPrncpal->isEnabled());
    // A navigator button puts its hint in the status line and the default comes back after.
    platform::forms::TNavButton* primero = form->ZNvgdrFrm->button(platform::forms::nbFirst);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(primero, &enter);
    EXPECT_EQ(form->PD->text(), primero->toolTip());
    // Gives the comparison before it its worth: two empty texts would also have been equal.
    EXPECT_FALSE(primero->toolTip().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(primero, &leave);
    EXPECT_EQ(form->PD->text(), tf::estadoPorDefecto());
}

TEST_P(FormaMaestro, TheStatusPanelsTellWhetherTheChosenCompanyIsTheLoginOne)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // The positions matter below: index 0 is company 1, the login's, and index 1 is company 2.
    ASSERT_EQ(form->cmbEmpresa->codes(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(form->cmbEmpresa->currentCode(), QStringLiteral("1"));
    const QColor boton = form->palette().color(QPalette::Button);
    const QColor info = form->palette().color(QPalette::ToolTipBase);
    // If the palette had the same colour for both roles, the checks below would pass without
    // proving anything.
    ASSERT_NE(boton, info);
    for (QLabel* l : {form->Panel4, form->PD, form->pnlUsuario, form->pnlPrograma})
        EXPECT_EQ(l->palette().color(QPalette::Window), boton) << l->objectName().toStdString();
    EXPECT_EQ(form->pnlEmpresa->text(), QStringLiteral("EMP1"));

    // Choosing a company other than the login's recolours the four panels and moves the name, the
    // application's tag and the query button to company 2.
    form->cmbEmpresa->setCurrentIndex(1);
    for (QLabel* l : {form->Panel4, form->PD, form->pnlUsuario, form->pnlPrograma})
        EXPECT_EQ(l->palette().color(QPalette::Window), info) << l->objectName().toStdString();
    EXPECT_EQ(form->pnlEmpresa->text(), QStringLiteral("EMP2"));
    EXPECT_EQ(platform::Application::tag(), 2);
    EXPECT_EQ(form->DBQbe1->Empresa(), QStringLiteral("2"));
    // One assignment from start-up and one from the choice; a repeated call for the same company
    // would show up here.
    EXPECT_EQ(grabador->empresas, (QList<qint64>{1, 2}));
    // The grid stays blank until the user queries.
    EXPECT_TRUE(form->CdsBiCargo->isEmpty());
    EXPECT_EQ(form->comandoGuardado(), form->CdsBiCargo->commandText());
}

TEST_P(FormaMaestro, CompanyZeroTakesTheInsertButtonAwayOnlyWhileItIsChosen)
{
    struct Caso
    {
        // The second letter is the right to insert, and it is the only difference between the two
        // cases.
        QString flags;
        bool insertarAlFinal;
    };
    for (const Caso& c :
         {Caso{QStringLiteral("SSSSSSSSS"), true}, Caso{QStringLiteral("SNSSSSSSS"), false}}) {
        permitir(QStringLiteral("C"), c.flags);
        alterarLogin = [](int&, QList<platform::Variant>& a, QString&) {
            // Entries 7 and 8 of the answer are matching comma-separated lists of codes and names,
            // so code 0 goes with "Todas" and code 1 with "Empresa 1".
            a[7] = QStringLiteral("0,1");
            a[8] = QStringLiteral("Todas,Empresa 1");
        };
        master::datosLoginModulo().permisos = QStringLiteral("1C");
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        const auto insertar = [this] {
            return form->ZNvgdrFrm->VisibleButtons().contains(platform::forms::nbInsert);
        };
        form->cmbEmpresa->setCurrentIndex(0);
        EXPECT_FALSE(insertar()) << c.flags.toStdString();
        EXPECT_EQ(platform::Application::tag(), 0);
        // The tag remembers that company zero took the button away. It is 1 only if the user had
        // the right to insert; with the second letter N nothing was taken, so it stays 0 and the
        // button does not appear on leaving company zero.
        EXPECT_EQ(form->ZNvgdrFrm->Tag(), c.insertarAlFinal ? 1 : 0);
        form->cmbEmpresa->setCurrentIndex(1);
        EXPECT_EQ(insertar(), c.insertarAlFinal) << c.flags.toStdString();
        EXPECT_EQ(form->ZNvgdrFrm->Tag(), 0);
        // Start-up takes company 1 although it is second in the list; the two choices above then
        // add 0 and 1.
        EXPECT_EQ(grabador->empresas, (QList<qint64>{1, 0, 1}));
        form.reset();
        grabador = nullptr;
    }
}

TEST_P(FormaMaestro, RightsOfEachUserTypeReachButtonsMenusAndTheDataset)
{
    using platform::forms::nbCancel;
    using platform::forms::nbDelete;
    using platform::forms::nbEdit;
    using platform::forms::nbFirst;
    using platform::forms::nbInsert;
    using platform::forms::nbLast;
    using platform::forms::nbNext;
    using platform::forms::nbPost;
    using platform::forms::nbPrior;
    struct Caso
    {
        QString tipo, flags;
        QList<NavigateBtn> navegador;
        // The expected state of the controls in the order of the checks below; soloLectura is
        // about the dataset, not about a button.
        bool qbe, reportes, borradoGrupo, logGeneralBorrado, actualizacionGrupo, soloLectura;
    };
    const QList<NavigateBtn> todos = {nbFirst,  nbPrior, nbNext, nbLast,  nbInsert,
                                      nbDelete, nbEdit,  nbPost, nbCancel};
    // Flags are read by position: 1 edit, 2 insert, 4 browse, 5 reports. NNSSNSNNS thus loses
    // insert, edit and reports. In SSSNSNNNN letters 1 and 5 are S, yet the refused browse takes
    // edit and reports away too. Type D keeps all nine buttons although its first five letters are
    // N, and type A gets only the moves and a read-only dataset although all its letters are S.
    const QList<Caso> casos = {
        {u"C"_s, u"SSSSSSSSS"_s, todos, true, true, true, true, true, false},
        {u"C"_s,
         u"NNSSNSNNS"_s,
         {nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbPost, nbCancel},
         true,
         false,
         true,
         true,
         true,
         false},
        // Browse refused: no moves, no query, and neither edit nor reports.
        {u"C"_s,
         u"SSSNSNNNN"_s,
         {nbInsert, nbDelete, nbPost, nbCancel},
         false,
         false,
         false,
         false,
         false,
         false},
        {u"D"_s, u"NNNNNSNSN"_s, todos, true, true, true, false, true, false},
        {u"A"_s,
         u"SSSSSSSSS"_s,
         {nbFirst, nbPrior, nbNext, nbLast},
         true,
         true,
         false,
         false,
         false,
         true},
    };
    for (const Caso& c : casos) {
        const std::string nombre = (c.tipo + c.flags).toStdString();
        permitir(c.tipo, c.flags);
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << nombre;
        EXPECT_EQ(form->ZNvgdrFrm->VisibleButtons(), c.navegador) << nombre;
        // The form keeps its own copy of the button list, which must agree with what the navigator
        // shows.
        EXPECT_EQ(form->BtnNavigator, c.navegador) << nombre;
        EXPECT_EQ(form->DBQbe1->isEnabled(), c.qbe) << nombre;
        for (QAbstractButton* b : QList<QAbstractButton*>{form->spbReporte, form->spbPreview,
                                                          form->SpdBttnGraph, form->SpExportaExcel})
            EXPECT_EQ(b->isEnabled(), c.reportes) << nombre << b->objectName().toStdString();
        EXPECT_EQ(form->Imprimir1->isEnabled(), c.reportes) << nombre;
        EXPECT_EQ(form->MnuExportarExcel->isEnabled(), c.reportes) << nombre;
        // A submenu is shown or hidden through the action that opens it, so that action is asked
        // and not the menu.
        EXPECT_EQ(form->BorradoenGrupo1->menuAction()->isVisible(), c.borradoGrupo) << nombre;
        EXPECT_EQ(form->LogGeneral1->isVisible(), c.logGeneralBorrado) << nombre;
        EXPECT_EQ(form->ActualizacionenGrupo1->menuAction()->isVisible(), c.actualizacionGrupo)
            << nombre;
        EXPECT_EQ(form->CdsBiCargo->readOnly(), c.soloLectura) << nombre;
        EXPECT_EQ(form->permisos().auditor, c.tipo == QLatin1String("A")) << nombre;
        form.reset();
    }
}

TEST_P(FormaMaestro, ToolsMenuAndDynamicMenusAreBuiltOnce)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    QStringList herramientas;
    for (QAction* a : form->Correo1->actions())
        herramientas << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(herramientas,
              (QStringList{tf::menuCorreo(), u"-"_s, tf::menuReportes(), tf::menuGraficas(),
                           tf::menuWord(), u"-"_s, tf::menuSumatoria(), tf::menuCalculadora()}));
    QStringList reportes;
    // Position 2 is the reports entry, after the mail item and the first separator.
    for (QAction* a : form->Correo1->actions().at(2)->menu()->actions())
        reportes << a->text();
    EXPECT_EQ(reportes, (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar()}));
    EXPECT_FALSE(form->zzz1->isVisible());

    QStringList orden;
    // The builders are registered as rules, Word, reports, graphics, on purpose not the order
    // expected below. The form's own order must decide, not that of registration.
    form->registrarConstructorMenu(TfrmFormaMaestro::MenuDinamico::Reglas,
                                   [&](TfrmFormaMaestro&) { orden << u"reglas"_s; });
    form->registrarConstructorMenu(TfrmFormaMaestro::MenuDinamico::Word,
                                   [&](TfrmFormaMaestro&) { orden << u"word"_s; });
    form->registrarConstructorMenu(TfrmFormaMaestro::MenuDinamico::Reportes,
                                   [&](TfrmFormaMaestro&) { orden << u"reportes"_s; });
    form->registrarConstructorMenu(TfrmFormaMaestro::MenuDinamico::Graficas,
                                   [&](TfrmFormaMaestro&) { orden << u"graficas"_s; });
    // Taken before the first query, since each query and each change of view may invert it and the
    // checks below compare with this starting value.
    const bool tabStop = form->grillaTabStop();
    platform::forms::CondicionQbe empiezaPorC;
    empiezaPorC.field = QStringLiteral("COD_CARG");
    empiezaPorC.op = platform::forms::Operador::EmpiezaPor;
    empiezaPorC.value = QStringLiteral("C");
    form->DBQbe1->setConditions({empiezaPorC});
    form->DBQbe1->apply();
    EXPECT_EQ(orden, (QStringList{u"reportes"_s, u"graficas"_s, u"word"_s, u"reglas"_s}));
    // Bandera is true after start-up and the first query turns it off; from then on the menus
    // count as built.
    EXPECT_FALSE(form->Bandera);
    EXPECT_NE(form->grillaTabStop(), tabStop);
    // Goes to the form view, so that the second query also has to bring the grid back.
    form->SpeedButton1->click();
    EXPECT_FALSE(form->ScBFrm->isHidden());
    form->DBQbe1->apply();
    // Still four: the second query did not run the builders again.
    EXPECT_EQ(orden.size(), 4);
    // Inverted by the first query, back by the view switch, inverted again by the second.
    EXPECT_NE(form->grillaTabStop(), tabStop);
    EXPECT_TRUE(form->ScBFrm->isHidden());
    // The query ran: the company's positions are shown.
    EXPECT_EQ(form->CdsBiCargo->recordCount(), 2);
    EXPECT_EQ(form->Panel4->text(), QStringLiteral("2"));
}

TEST_P(FormaMaestro, FlagVariablesEnableTheFlagsDialog)
{
    for (const bool conVariables : {false, true}) {
        // Empties the table first, so that each pass depends only on the row it inserts itself.
        exec({QStringLiteral("DELETE FROM GN_DBREV")});
        // The stored values carry stray spaces and lower case, "bicargo " and " grado_min", and
        // still have to match program BICARGO and come out as GRADO_MIN.
        if (conVariables)
            exec({QStringLiteral("INSERT INTO GN_DBREV (COD_PROG, COD_VARI) VALUES (:P, :V)"),
                  QStringLiteral("bicargo "), QStringLiteral(" grado_min")});
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        EXPECT_EQ(form->MnuIGnBrevf->isEnabled(), conVariables);
        // Qt ignores trigger() on a disabled action, so without variables no dialog opens. That
        // pass runs first, which is why exactly one dialog is expected in the second.
        form->MnuIGnBrevf->trigger();
        if (conVariables) {
            EXPECT_EQ(form->variablesBandera(), QStringList{u"GRADO_MIN"_s});
            ASSERT_EQ(modal.shown().size(), 1);
        } else {
            EXPECT_TRUE(modal.shown().isEmpty());
        }
        form.reset();
    }
}

} // namespace

namespace {

TEST_P(FormaMaestro, TheMakersComponentsAreWiredToTheLoginAndTheCompany)
{
    permitir(QStringLiteral("C"), QStringLiteral("NSNSSSSSS"));
    // Built by hand instead of through abrir(), because the extra components must be in the form
    // before it is shown; start-up runs on show() and wires what it finds then.
    form = std::make_unique<master::TFrmBiCargo>();
    auto* field = new platform::forms::TZPField(form->ScBFrm, QStringLiteral("ZPField1"));
    auto* query = new platform::forms::TZPQuery(form->ScBFrm, QStringLiteral("ZPQuery1"));
    auto* adj = new platform::forms::TAdjButton(form->ScBFrm, QStringLiteral("AdjButton1"));
    form->show();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_EQ(field->servidor(), form->DCOMCnction);
    EXPECT_EQ(query->servidor(), form->DCOMCnction);
    EXPECT_EQ(query->Programa(), QStringLiteral("BICARGO"));
    EXPECT_EQ(query->Usuario(), usuario);
    EXPECT_EQ(adj->remoteServer(), form->DCOMCnction);
    EXPECT_EQ(adj->Usuario(), usuario);
    EXPECT_EQ(adj->Programa(), QStringLiteral("BICARGO"));
    EXPECT_EQ(adj->TipoUsuario(), QStringLiteral("C"));
    // Edit refused, insert allowed, delete refused.
    EXPECT_TRUE(adj->PuedeModificar());
    EXPECT_TRUE(adj->PuedeAdicionar());
    EXPECT_FALSE(adj->PuedeBorrar());
    EXPECT_EQ(adj->Empresa(), 1);
    // The set-up gave them their glyphs and sizes.
    EXPECT_FALSE(field->icon().isNull());
    EXPECT_EQ(query->maximumSize(), QSize(28, 28));
    // The button was given company 1 at start-up; a later choice has to reach it as well.
    form->cmbEmpresa->setCurrentIndex(1);
    EXPECT_EQ(adj->Empresa(), 2);
    EXPECT_EQ(form->NotasTalvex->Usuario(), usuario);
    EXPECT_EQ(form->NotasTalvex->toolTip(),
              tf::notas(platform::forms::ApplicationContext::title()));
}

TEST_P(FormaMaestro, ANavigatorInTheFormViewGetsTheRightsToo)
{
    struct Caso
    {
        QString tipo, flags;
        QList<NavigateBtn> navegador;
        bool soloLectura, autoEdit;
    };
    using namespace platform::forms;
    // In the last case browse is refused: the edit button goes with the moves and automatic
    // editing is off, but the dataset is not read-only, since inserting and deleting are still
    // allowed.
    const QList<Caso> casos = {
        {u"C"_s,
         u"SSSSSSSSS"_s,
         {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel},
         false,
         true},
        {u"A"_s, u"SSSSSSSSS"_s, {nbFirst, nbPrior, nbNext, nbLast}, true, false},
        {u"C"_s, u"SSSNSSSSS"_s, {nbInsert, nbDelete, nbPost, nbCancel}, false, false},
    };
    for (const Caso& c : casos) {
        permitir(c.tipo, c.flags);
        form = std::make_unique<master::TFrmBiCargo>();
        auto* detalle = new SClientDataSet(form.get(), QStringLiteral("CdsDetalle"));
        auto* fuente = new TDataSource(form.get(), QStringLiteral("DtsDetalle"));
        fuente->setDataSet(detalle);
        // The navigator sits in a plain widget inside the form view, one level further down, so
        // the form has to find it among nested children and not only among direct ones.
        auto* caja = new QWidget(form->ScBFrm);
        auto* nav = new TZNavegador(caja, QStringLiteral("ZNvgdrDetalle"));
        nav->setDataSource(fuente);
        // Starts with all nine buttons, so that whatever is gone afterwards was taken away by the
        // rights.
        nav->setVisibleButtons(
            {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel});
        form->show();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        const std::string nombre = (c.tipo + c.flags).toStdString();
        EXPECT_EQ(nav->VisibleButtons(), c.navegador) << nombre;
        EXPECT_EQ(detalle->readOnly(), c.soloLectura) << nombre;
        EXPECT_EQ(fuente->autoEdit(), c.autoEdit) << nombre;
        form.reset();
    }
}

TEST_P(FormaMaestro, TheEngineIndicatorTakesTheEnginesColour)
{
    struct Caso
    {
        QString motor;
        bool traza;
        std::optional<QColor> color; // none: as it was
    };
    // The last case has the same engine as the first but with the trace on: the trace alone
    // changes the colour.
    const QList<Caso> casos = {
        {u"SQLITE"_s, false, std::nullopt},
        {u"PG"_s, false, QColor(0, 128, 0)},
        {u"SQLITE"_s, true, QColor(255, 255, 6)},
    };
    for (const Caso& c : casos) {
        // The case is captured by copy because the stored function outlives this pass of the loop.
        // Entry 0 of the answer is the engine and entry 15 the trace, so the result does not
        // depend on the engine the test really runs on.
        alterarLogin = [c](int&, QList<platform::Variant>& a, QString&) {
            a[0] = c.motor;
            a[15] = c.traza;
        };
        form = std::make_unique<master::TFrmBiCargo>();
        // Read before show(), as this is the colour the indicator must keep when the case names
        // none.
        const QColor antes = form->pnlMotor->palette().color(QPalette::Window);
        form->show();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        EXPECT_EQ(form->pnlMotor->palette().color(QPalette::Window), c.color.value_or(antes))
            << c.motor.toStdString() << c.traza;
        EXPECT_TRUE(form->InfoBde->text().contains(c.motor)) << c.motor.toStdString();
        EXPECT_EQ(form->gBoTraza, c.traza);
        form.reset();
    }
}

TEST_P(FormaMaestro, TabMovesAmongTheFormsControlsButNotInTheGrid)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // Focus goes only to widgets of the active window, so without this setFocus() would not be
    // reflected in focusWidget().
    QApplication::setActiveWindow(form.get());
    form->DBEUsuario->setFocus();
    // Some platforms do not give focus in a test run; the test is then skipped, as the moves below
    // could not be observed.
    if (QApplication::focusWidget() != form->DBEUsuario)
        GTEST_SKIP() << "the platform gives no focus";
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The key is handed straight to the form's handler, whose result tells whether it used the
    // key. True here: the focus has moved on.
    EXPECT_TRUE(form->FormKeyPress(tab));
    EXPECT_NE(QApplication::focusWidget(), form->DBEUsuario);
    form->DBGFrm->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->DBGFrm);
    // In the grid the handler declines the key and leaves the focus alone, so that Tab remains the
    // grid's own.
    EXPECT_FALSE(form->FormKeyPress(tab));
    EXPECT_EQ(QApplication::focusWidget(), form->DBGFrm);
}

} // namespace

namespace {

TEST_P(FormaMaestro, TheServersDateFormatReachesEverySelectionButton)
{
    alterarLogin = [](int&, QList<platform::Variant>& a, QString&) {
        // Entry 13 of the login's answer is the date format.
        a[13] = QStringLiteral("yyyy/mm/dd");
    };
    form = std::make_unique<master::TFrmBiCargo>();
    // A second button, added before show(), proves that the format reaches those in the form view
    // and not just DBQbe1.
    auto* otro = new platform::forms::TZSDBQbe(form->ScBFrm, QStringLiteral("ZSDBQbeDetalle"));
    form->show();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    EXPECT_EQ(form->DBQbe1->FormatoFecha(), QStringLiteral("yyyy/mm/dd"));
    EXPECT_EQ(otro->FormatoFecha(), QStringLiteral("yyyy/mm/dd"));
    // The menu items got their bitmaps with the tools menu.
    for (QAction* a : {form->Copiar1, form->Pegar1, form->QBE1, form->Tabla1, form->Imprimir1})
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
}

} // namespace

// TEST_P only defines the tests; without an instantiation none of those on FormaMaestro would run.
// The fixture can be named here because the unnamed namespaces above are all one within the same
// source file.
ZN_INSTANTIATE_ENGINES(FormaMaestro);
