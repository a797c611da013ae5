#include "MaestroReporteDinamicoTextos.h"
#include "MontoEscrito.h"
#include "UBiCargo.h"
#include "UDRepoTextos.h"
#include "UDReport.h"
#include "UEditarDRepo.h"
#include "UEliminarDRepo.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "connection.h"
#include "previewservice.h"
#include "template.h"
#include "testsupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

using master::TFrmEditarDRepo;
using master::TFrmEliminarDRepo;
using platform::forms::Prompts;
namespace td = master::textos_drepo;
namespace tf = master::textosForma;
using SClientDataSetState = platform::dataset::SClientDataSet::State;

namespace {

const QString kTitulo = u"Cargos"_s;

// A design listing the master's position codes under the report's title.
QByteArray disenoCodigos()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Codigos" title="[gStTitulo]">
  <page/>
  <variables>
    <variable name="gStTitulo" category="Talvex" default=""/>
  </variables>
  <band kind="pageHeader" height="5">
    <text x="0" y="0" width="150" height="5">[gStTitulo]</text>
  </band>
  <band kind="masterData" height="4" dataSource="QryDatos">
    <text x="0" y="0" width="30" height="4">[QryDatos.COD_CARG]</text>
  </band>
</report>
)"_ba;
}

// The user types into a line edit, replacing what it shows.
void teclear(QLineEdit& edit, const QString& texto)
{
    edit.setFocus();
    edit.selectAll();
    QKeyEvent borrar(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &borrar);
    for (const QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &tecla);
    }
}

// The form over positions C01, C02 of company 1, with its stored designs.
class ReportesForma : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        base = platform::db::Connection::open(settings());
        platform::report::setPreviewHandler(
            [this](const platform::report::PageModel& m) { vistas.append(m); });
    }
    void TearDown() override
    {
        platform::forms::setModalDriver({});
        platform::report::setPreviewHandler({});
        form.reset();
        base.reset();
        FormaMaestroTest::TearDown();
    }

    // A stored design; the program's name in another case, as another program may write it.
    void guardar(int numero, const QString& nombre, const platform::Variant& plan,
                 const QString& programa = master::TFrmBiCargo::programa().toLower())
    {
        exec({u"INSERT INTO GN_DREPO (ACT_USUA, ACT_HORA, ACT_ESTA, FOR_DREP, RMT_DREP, NOM_DREP, "
              u"RUT_DREP, REP_PLAN) VALUES ('OTRO', :H, 'A', :F, :R, :N, "
              u"'PLANTILLA DINAMICA', :P)"_s,
              platform::TDateTime::encodeDate(2026, 1, 5), programa, numero, nombre, plan});
    }

    // The form started, its first query run (which builds the dynamic menus).
    void consultar()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->NotasTalvex->setTituloForma(kTitulo);
        form->DBQbe1->apply();
        prompts.clear();
    }

    QMenu* menu() const { return form->Correo1->findChild<QMenu*>(u"MnuReportes"_s); }
    QStringList items() const
    {
        QStringList lista;
        for (QAction* a : menu()->actions())
            lista << (a->isSeparator() ? u"-"_s : a->text());
        return lista;
    }
    QAction* item(const QString& texto) const
    {
        for (QAction* a : menu()->actions())
            if (a->text() == texto)
                return a;
        return nullptr;
    }
    // "number name" of the stored designs, by number.
    QStringList guardados()
    {
        QStringList lista;
        for (const auto& f :
             base->run(u"SELECT RMT_DREP, NOM_DREP FROM GN_DREPO ORDER BY RMT_DREP"_s, {}).rows)
            lista << f.at(0).toString() + u' ' + f.at(1).toString();
        return lista;
    }

    std::unique_ptr<platform::db::Connection> base;
    QList<platform::report::PageModel> vistas;
};

TEST_P(ReportesForma, TheSubmenuListsTheProgramsDesignsByNumber)
{
    consultar();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(items(), (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar()}));

    guardar(12, u"Tope"_s, disenoCodigos());
    guardar(3, u"Nómina"_s, platform::Variant());
    guardar(1, u"Ajeno"_s, disenoCodigos(), u"OTROPROG"_s);
    form->CargarMenuReportes();
    EXPECT_EQ(items(), (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar(),
                                    u"-"_s, u"&3 Nómina"_s, u"&12 Tope"_s}));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

// The run walks the master from its first record and leaves it on the record it showed.
TEST_P(ReportesForma, ARunPreviewsTheMasterAndPutsTheGridBack)
{
    guardar(1, u"Códigos"_s, disenoCodigos());
    consultar();
    form->CdsBiCargo->last();
    const int fila = form->CdsBiCargo->recNo();
    ASSERT_GT(fila, 1);
    item(u"&1 Códigos"_s)->trigger();

    ASSERT_EQ(vistas.size(), 1) << prompts.asked().size();
    const QStringList textos = vistas.front().pages.front().texts();
    EXPECT_EQ(textos, (QStringList{master::textos_reporte_dinamico::tituloReporte(kTitulo),
                                   u"C01"_s, u"C02"_s}));
    EXPECT_EQ(form->CdsBiCargo->recNo(), fila);
    EXPECT_FALSE(form->CdsBiCargo->controlsDisabled());
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_TRUE(prompts.asked().isEmpty());
}

// "&Insertar" opens the layout window over the master's fields; a design stored there is in the
// submenu at once, and run from it the report's own functions are there ("ValorEscrito").
TEST_P(ReportesForma, ANewDesignIsLaidOutStoredAndRunFromTheSubmenu)
{
    consultar();
    int ventanas = 0;
    platform::forms::setModalDriver([&ventanas](QDialog& d) {
        auto& ventana = dynamic_cast<master::TFrmUDRepor&>(d);
        ++ventanas;
        ventana.show(); // the name and fields are proposed when it shows
        ventana.ZLCDisp->item(ventana.ZLCDisp->indexOfCode(u"COD_CARG"_s))->setSelected(true);
        ventana.SpeedButton1->click();
        ventana.BitBtn5->click(); // &Generar
        ventana.BitBtnGuardar->click();
        return 0;
    });
    prompts.answer(true); // store it
    item(tf::menuInsertar())->trigger();
    EXPECT_EQ(ventanas, 1);
    ASSERT_EQ(guardados().size(), 1) << prompts.asked().size();
    const QString nuevo = u"&"_s + guardados().front();
    EXPECT_EQ(items().mid(3), (QStringList{u"-"_s, nuevo}));

    // A stored layout whose text calls the report function.
    QByteArray plan = disenoCodigos();
    plan.replace("[QryDatos.COD_CARG]", "[ValorEscrito(1500)]");
    guardar(7, u"Monto"_s, plan);
    form->CargarMenuReportes();
    vistas.clear();
    prompts.clear();
    item(u"&7 Monto"_s)->trigger();
    EXPECT_TRUE(prompts.asked().isEmpty())
        << (prompts.asked().isEmpty() ? std::string() : prompts.asked().front().text.toStdString());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas.front().pages.front().texts().contains(general::MontoEnLetras(1500)));
}

// A layout this version cannot read is never run: the user is told which design it is. A design
// gone since the menu was built, or one without a layout, does nothing.
TEST_P(ReportesForma, ADesignThatDoesNotReadIsRefusedByName)
{
    const struct
    {
        const char* que;
        QByteArray plan;
        bool aviso;
    } casos[] = {
        {"foreign text", "object frxReport: TfrxReport\n  ScriptLanguage = 'PascalScript'\nend"_ba,
         true},
        {"script element", disenoCodigos().replace("<page/>", "<page/><script>Borrar;</script>"),
         true},
        {"DOCTYPE",
         disenoCodigos().replace("<report ", "<!DOCTYPE report [<!ENTITY x \"y\">]>\n<report "),
         true},
        {"8 MiB + 1",
         disenoCodigos().replace("</report>",
                                 "<!--" +
                                     QByteArray(platform::report::ReportTemplate::maxXmlSize + 1 -
                                                    disenoCodigos().size() - 8,
                                                'x') +
                                     "-->\n</report>"),
         true},
        {"empty layout", QByteArray(), false},
    };
    int numero = 0;
    for (const auto& c : casos)
        guardar(++numero, QString::fromLatin1(c.que), c.plan);
    guardar(++numero, u"Borrado"_s, disenoCodigos());
    consultar();
    exec({u"DELETE FROM GN_DREPO WHERE RMT_DREP = :R"_s, numero});

    numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ++numero;
        prompts.clear();
        item(u"&%1 %2"_s.arg(numero).arg(QString::fromLatin1(c.que)))->trigger();
        EXPECT_TRUE(vistas.isEmpty());
        if (c.aviso) {
            ASSERT_EQ(prompts.asked().size(), 1);
            EXPECT_EQ(
                prompts.asked().front(),
                (platform::forms::ScriptedPrompts::Prompt{
                    Prompts::Kind::Error, kTitulo,
                    master::textos_reporte_dinamico::formatoIlegible(QString::fromLatin1(c.que))}));
        } else {
            EXPECT_TRUE(prompts.asked().isEmpty());
        }
    }
    prompts.clear();
    item(u"&%1 Borrado"_s.arg(++numero))->trigger();
    EXPECT_TRUE(vistas.isEmpty());
    EXPECT_TRUE(prompts.asked().isEmpty());
}

// "&Aceptar" with nothing marked closes without asking and without rebuilding the menu; marked
// rows go once the user says Yes, and the menu follows.
TEST_P(ReportesForma, DeletingAsksOnlyForMarkedRows)
{
    guardar(1, u"Uno"_s, disenoCodigos());
    guardar(2, u"Dos"_s, disenoCodigos());
    guardar(3, u"Tres"_s, disenoCodigos());
    consultar();
    const QStringList antes = items();

    // The designs marked, by number.
    QList<int> marcar;
    platform::forms::setModalDriver([&marcar](QDialog& d) {
        auto& forma = dynamic_cast<TFrmEliminarDRepo&>(d);
        for (int numero : marcar) {
            const bool hay = forma.QrDRepo->locate(u"RMT_DREP"_s, {numero});
            forma.DBGrdDRepo->selectionModel()->select(
                forma.DBGrdDRepo->model()->index(hay ? forma.QrDRepo->recNo() - 1 : -1, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        forma.BitBtn1->click();
        return forma.result();
    });

    // Behind the menu's back, so a rebuild would show.
    exec({u"UPDATE GN_DREPO SET NOM_DREP = 'Uno bis' WHERE RMT_DREP = 1"_s});
    form->EliminarReportesDinamicos1Click();
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(items(), antes);

    marcar = {1, 3};
    prompts.answer(false);
    form->EliminarReportesDinamicos1Click();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front(),
              (platform::forms::ScriptedPrompts::Prompt{Prompts::Kind::Question, kTitulo,
                                                        td::preguntaEliminar()}));
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno bis"_s, u"2 Dos"_s, u"3 Tres"_s}));
    EXPECT_EQ(items(), antes);

    prompts.answer(true);
    form->EliminarReportesDinamicos1Click();
    EXPECT_EQ(guardados(), (QStringList{u"2 Dos"_s}));
    EXPECT_EQ(items(), (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar(),
                                    u"-"_s, u"&2 Dos"_s}));
    EXPECT_EQ(prompts.unanswered(), 0);
}

class EdicionForma : public ReportesForma
{
protected:
    void SetUp() override
    {
        ReportesForma::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        guardar(1, u"Uno"_s, disenoCodigos());
        guardar(2, u"Dos"_s, disenoCodigos());
    }
    // Runs the edit dialog with the steps given, each on the open dialog; the dialog is told to
    // close with "&Cancelar" (answered Yes) when they leave it open.
    void editar(const std::function<void(TFrmEditarDRepo&)>& pasos)
    {
        platform::forms::setModalDriver([this, pasos](QDialog& d) {
            auto& forma = dynamic_cast<TFrmEditarDRepo&>(d);
            abierta = true;
            cerrada = false;
            QObject::connect(&forma, &QDialog::finished, &forma, [this] { cerrada = true; });
            pasos(forma);
            pendientes = forma.QrDRepo->changeCount();
            disenoVisible = !forma.BitBtnDiseno->isHidden();
            disenoActivo = forma.BitBtnDiseno->isEnabled();
            disenoAyuda = forma.BitBtnDiseno->toolTip();
            caption = forma.windowTitle();
            if (!cerrada) {
                abiertaAlFinal = true;
                forma.QrDRepo->cancelUpdates();
                forma.reject();
            }
            return forma.result();
        });
        abiertaAlFinal = false;
        form->EditarReporteDinamicos1Click();
    }
    static void renombrar(TFrmEditarDRepo& forma, int numero, const QString& nombre)
    {
        ASSERT_TRUE(forma.QrDRepo->locate(u"RMT_DREP"_s, {numero}));
        teclear(*forma.DBEdtNomDrep, nombre);
        forma.DBEdtNomDrepExit();
    }

    bool abierta = false;
    bool cerrada = false;
    bool abiertaAlFinal = false;
    int pendientes = 0;
    bool disenoVisible = false;
    bool disenoActivo = true;
    QString disenoAyuda;
    QString caption;
};

TEST_P(EdicionForma, RenamesAreStoredTogetherAndTheMenuFollows)
{
    consultar();
    prompts.answer(true);
    editar([](TFrmEditarDRepo& f) {
        renombrar(f, 1, u"Primero"_s);
        renombrar(f, 2, u"Segundo"_s);
        f.BitBtnAceptar->click();
    });
    EXPECT_FALSE(abiertaAlFinal);
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front(),
              (platform::forms::ScriptedPrompts::Prompt{Prompts::Kind::Question, kTitulo,
                                                        td::preguntaCambiar()}));
    EXPECT_EQ(guardados(), (QStringList{u"1 Primero"_s, u"2 Segundo"_s}));
    const auto f = base->run(u"SELECT ACT_USUA, ACT_ESTA FROM GN_DREPO WHERE RMT_DREP = 1"_s, {});
    EXPECT_EQ(f.rows.at(0).at(0).toString(), usuario);
    EXPECT_EQ(f.rows.at(0).at(1).toString(), u"M"_s);
    EXPECT_EQ(items().mid(3), (QStringList{u"-"_s, u"&1 Primero"_s, u"&2 Segundo"_s}));
    EXPECT_EQ(caption, td::captionEditar(kTitulo));
    // The designs' provider opened and the row has a design: redesign is offered.
    EXPECT_TRUE(disenoVisible);
    EXPECT_TRUE(disenoActivo);
    EXPECT_TRUE(disenoAyuda.isEmpty());
}

TEST_P(EdicionForma, ABlankNameIsRefusedBeforeItIsPosted)
{
    consultar();
    SClientDataSetState estado = SClientDataSetState::Browse;
    editar([&estado](TFrmEditarDRepo& f) {
        renombrar(f, 1, u"   "_s);
        estado = f.QrDRepo->state();
    });
    EXPECT_EQ(estado, SClientDataSetState::Edit);
    ASSERT_GE(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front(), (platform::forms::ScriptedPrompts::Prompt{
                                           Prompts::Kind::Error, kTitulo, td::nombreInvalido()}));
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno"_s, u"2 Dos"_s}));
}

// Boxes that take the focus from the name edit as they open, as a modal box does: the edit's
// window stops being the active one.
class CajasQueTomanElFoco : public platform::forms::ScriptedPrompts
{
public:
    QWidget* edit = nullptr;
    int abiertas = 0;
    int anidadas = 0;

    void error(const QString& title, const QString& text) override
    {
        ScriptedPrompts::error(title, text);
        ++abiertas;
        anidadas = std::max(anidadas, abiertas);
        if (edit && abiertas < 3) {
            QFocusEvent salida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(edit, &salida);
        }
        --abiertas;
    }
};

// The box that refuses a blank name on "&Aceptar" takes the focus as it opens; that is not the
// user leaving the edit, so the post is not tried again under it and one box shows. Leaving the
// edit for another control of the dialog still posts; a popup taking the focus does not.
TEST_P(EdicionForma, TheBoxTakingTheFocusIsNotLeavingTheName)
{
    consultar();
    CajasQueTomanElFoco cajas;
    const Prompts::Kind error = Prompts::Kind::Error;
    editar([&cajas](TFrmEditarDRepo& f) {
        ASSERT_TRUE(f.QrDRepo->locate(u"RMT_DREP"_s, {1}));
        teclear(*f.DBEdtNomDrep, u"   "_s);
        cajas.edit = f.DBEdtNomDrep;
        f.BitBtnAceptar->click();
    });
    EXPECT_EQ(cajas.anidadas, 1);
    EXPECT_EQ(cajas.asked(), (QList<platform::forms::ScriptedPrompts::Prompt>{
                                 {error, kTitulo, td::nombreInvalido()}}));

    const struct
    {
        Qt::FocusReason motivo;
        qsizetype cajas;
    } salidas[] = {
        {Qt::TabFocusReason, 1},   {Qt::BacktabFocusReason, 1},      {Qt::MouseFocusReason, 1},
        {Qt::OtherFocusReason, 1}, {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0},
    };
    for (const auto& salida : salidas) {
        SCOPED_TRACE(int(salida.motivo));
        cajas.clear();
        cajas.edit = nullptr;
        editar([&salida](TFrmEditarDRepo& f) {
            ASSERT_TRUE(f.QrDRepo->locate(u"RMT_DREP"_s, {1}));
            teclear(*f.DBEdtNomDrep, u"   "_s);
            QFocusEvent evento(QEvent::FocusOut, salida.motivo);
            QApplication::sendEvent(f.DBEdtNomDrep, &evento);
        });
        EXPECT_EQ(cajas.asked().size(), salida.cajas);
    }
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno"_s, u"2 Dos"_s}));
}

// "&Cancelar" with a pending rename asks: No keeps the dialog and the rename, Yes drops it.
TEST_P(EdicionForma, CancellingAsksWhileChangesArePending)
{
    consultar();
    int trasNo = -1;
    bool abiertaTrasNo = false;
    prompts.answer(false);
    prompts.answer(true);
    editar([&](TFrmEditarDRepo& f) {
        renombrar(f, 1, u"Primero"_s);
        f.BitBtnCancelar->click();
        trasNo = f.QrDRepo->changeCount();
        abiertaTrasNo = !cerrada;
        f.BitBtnCancelar->click();
    });
    EXPECT_TRUE(abiertaTrasNo);
    EXPECT_EQ(trasNo, 1);
    EXPECT_FALSE(abiertaAlFinal);
    EXPECT_EQ(pendientes, 0);
    ASSERT_EQ(prompts.asked().size(), 2);
    for (const auto& p : prompts.asked())
        EXPECT_EQ(p, (platform::forms::ScriptedPrompts::Prompt{Prompts::Kind::Question, kTitulo,
                                                               td::preguntaCancelar()}));
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno"_s, u"2 Dos"_s}));

    // Without changes it closes at once.
    prompts.clear();
    editar([](TFrmEditarDRepo& f) { f.BitBtnCancelar->click(); });
    EXPECT_FALSE(abiertaAlFinal);
    EXPECT_TRUE(prompts.asked().isEmpty());
}

// The second rename fails at the server (its row was deleted meanwhile): the first is rolled back
// with it, and the dialog stays open with both renames pending.
TEST_P(EdicionForma, AFailedApplyLeavesTheServerAsItWasAndTheChangesPending)
{
    consultar();
    prompts.answer(true);
    editar([this](TFrmEditarDRepo& f) {
        renombrar(f, 1, u"Primero"_s);
        renombrar(f, 2, u"Segundo"_s);
        exec({u"DELETE FROM GN_DREPO WHERE RMT_DREP = 2"_s});
        f.BitBtnAceptar->click();
    });
    EXPECT_TRUE(abiertaAlFinal);
    EXPECT_EQ(pendientes, 2);
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(1).kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.asked().at(1).text.startsWith(td::errorEdicion(QString())))
        << prompts.asked().at(1).text.toStdString();
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno"_s}));
}

// A server whose designs' provider is missing: the general one lists the designs, offers no
// redesign, and refuses to store the renames.
class SinProveedorDRepo : public ServidorGrabador
{
public:
    using ServidorGrabador::ServidorGrabador;
    platform::appserver::ProviderData
    providerOpen(const QString& provider, const QString& commandText,
                 const QList<platform::appserver::ParamValue>& params, bool withRows) override
    {
        if (provider == u"DtsPDRepo"_s)
            throw platform::Exception(u"El proveedor 'DtsPDRepo' no existe"_s);
        return ServidorGrabador::providerOpen(provider, commandText, params, withRows);
    }
};

TEST_P(EdicionForma, WithoutTheDesignsProviderRenamesAreRefused)
{
    master::TfrmFormaMaestro::setFabricaServidor([this](const platform::appserver::ServerLogin&) {
        grabador = std::make_shared<RegistroServidor>();
        return std::make_unique<SinProveedorDRepo>(*server, grabador);
    });
    consultar();
    prompts.answer(true);
    editar([](TFrmEditarDRepo& f) {
        renombrar(f, 1, u"Primero"_s);
        f.BitBtnAceptar->click();
    });
    EXPECT_TRUE(abiertaAlFinal);
    EXPECT_FALSE(disenoVisible);
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(1),
              (platform::forms::ScriptedPrompts::Prompt{
                  Prompts::Kind::Error, kTitulo,
                  td::errorEdicion(u"El proveedor 'DtsPTemporal' no permite grabar registros"_s)}));
    EXPECT_EQ(guardados(), (QStringList{u"1 Uno"_s, u"2 Dos"_s}));
}

ZN_INSTANTIATE_ENGINES(ReportesForma);
ZN_INSTANTIATE_ENGINES(EdicionForma);

} // namespace
