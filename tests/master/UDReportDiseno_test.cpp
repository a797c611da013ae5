/*
 * Drives the report designer through two dialogs of the master form, TFrmUDRepor for a new report
 * and TFrmEditarDRepo for stored ones, and checks what reaches GN_DREPO and what is printed. The
 * dialogs are modal, so a test sets the callbacks enReportes, enEdicion and enDisenador first and
 * then triggers the menu item or form method; the fixture's modal driver runs the callback that
 * fits the dialog. Callbacks nest: a click on BitBtnDiseno inside one runs enDisenador before the
 * click returns. States seen inside are kept in captured locals for checks after the dialogs
 * close, and previews gather in vistas.
 */
#include "MontoEscrito.h"
#include "UBiCargo.h"
#include "UDReport.h"
#include "UEditarDRepo.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "connection.h"
#include "previewservice.h"
#include "renderers.h"
#include "template.h"
#include "templatedesigner.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

using master::TFrmEditarDRepo;
using master::TFrmUDRepor;
using platform::report::Band;
using platform::report::ReportObject;
using platform::report::ReportTemplate;
using platform::report::TemplateDesigner;
using Property = platform::report::DesignerModel::Property;
namespace tf = master::textosForma;

namespace {

const QString kTitulo = u"Cargos"_s;

// The index of the first band of that name, or -1, so callers check it before they index bands
// with it.
int bandaLlamada(const ReportTemplate& t, const QString& nombre)
{
    for (int i = 0; i < t.bands.size(); ++i)
        if (t.bands[i].name == nombre)
            return i;
    return -1;
}

// The result points into t: it is good only while that template lives and its bands are not
// changed, so callers keep the template in a local of their own.
const ReportObject* objetoConTexto(const ReportTemplate& t, const QString& texto)
{
    for (const Band& b : t.bands)
        for (const ReportObject& o : b.objects)
            if (o.text == texto)
                return &o;
    return nullptr;
}

// The user drags a field of the designer's field list onto a band, dropping it at a point of
// the band in millimetres.
void soltarCampo(TemplateDesigner& d, const QString& fuente, const QString& campo, int banda,
                 const QPointF& en)
{
    // A failed ASSERT leaves this helper only, not the test that called it; the caller finds out
    // by looking at the selection afterwards.
    auto* campos = d.findChild<QTreeWidget*>(u"lstCampos"_s);
    ASSERT_TRUE(campos);
    QTreeWidgetItem* item = nullptr;
    // The tree has two levels, sources above and their fields below. Both loops stop at the first
    // match, so a field of the same name under another source is not taken.
    for (int i = 0; i < campos->topLevelItemCount() && !item; ++i)
        if (campos->topLevelItem(i)->text(0) == fuente)
            for (int j = 0; j < campos->topLevelItem(i)->childCount() && !item; ++j)
                if (campos->topLevelItem(i)->child(j)->text(0) == campo)
                    item = campos->topLevelItem(i)->child(j);
    ASSERT_TRUE(item) << campo.toStdString();
    // The tree's own model packs the data, so the drop carries what a real drag of that row would.
    // The caller owns the packet, and the three events below only point to it, so it must outlive
    // them.
    std::unique_ptr<QMimeData> mime(campos->model()->mimeData({campos->indexFromItem(item)}));
    ASSERT_TRUE(mime);

    // The scene is measured in millimetres and the events in whole viewport pixels, hence the
    // mapping.
    QGraphicsView* v = d.bandViews().at(banda);
    const QPoint punto = v->mapFromScene(en);
    QTest::mouseMove(v->viewport(), punto);
    // The order enter, move, drop matters: Qt hands a move or a drop to the widget that accepted
    // the enter. They go to the viewport, where a scroll area receives its drag events.
    QDragEnterEvent entrar(punto, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &entrar);
    QDragMoveEvent mover(punto, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &mover);
    QDropEvent soltar(QPointF(punto), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &soltar);
    // Lets work queued by the drop run before the caller reads the selection.
    QCoreApplication::processEvents();
}

// The text of a PDF file, through pdftotext.
QString textoPdf(const QString& archivo)
{
    QProcess p;
    // The "-" sends the text to standard output instead of to a file.
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {archivo, u"-"_s});
    // False when the program did not start or is still running after 30 seconds; the empty text
    // then fails the caller's checks instead of hanging the test.
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The master form of positions C01 Analista and C02 Jefe, with the designer its start-up
// installs; one modal driver answers the dialogs by kind.
class DisenoReportes : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before anything more is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A connection of the test's own, so that plan() sees what the server holds and not
        // changes still pending in a dialog.
        base = platform::db::Connection::open(settings());
        // With no design handler left over, the designer must come from the form's start-up. The
        // preview handler set next survives that start-up, and the counts of vistas rely on it.
        platform::report::setDesignHandler({});
        platform::report::setPreviewHandler(
            [this](const platform::report::PageModel& m) { vistas.append(m); });
        platform::forms::setModalDriver([this](QDialog& d) {
            // A dialog of a known kind whose callback is not set falls through to the failure
            // below, like an unknown one.
            if (auto* v = qobject_cast<TFrmUDRepor*>(&d); v && enReportes)
                enReportes(*v);
            else if (auto* e = qobject_cast<TFrmEditarDRepo*>(&d); e && enEdicion)
                enEdicion(*e);
            else if (auto* t = qobject_cast<TemplateDesigner*>(&d); t && enDisenador) {
                // The designer is shown before its callback runs and returns its own result:
                // Accepted after accept(), otherwise Rejected.
                t->show();
                enDisenador(*t);
                return t->result();
            } else
                ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString();
            // A callback may leave its dialog open; it is then closed as cancelled, so nothing
            // waits for a user.
            if (d.isVisible())
                d.reject();
            return d.result();
        });
    }
    void TearDown() override
    {
        // The driver and the preview handler hold this, so they go before the members they use.
        // TearDown also runs after a skipped SetUp, when form and base may be empty; resetting
        // them is harmless.
        platform::forms::setModalDriver({});
        platform::report::setPreviewHandler({});
        platform::report::setDesignHandler({});
        form.reset();
        base.reset();
        FormaMaestroTest::TearDown();
    }

    // Opens the form, runs its query so there are records to report on, and forgets earlier
    // messages, so that the tests count only the questions they cause.
    void consultar()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->NotasTalvex->setTituloForma(kTitulo);
        form->DBQbe1->apply();
        prompts.clear();
    }
    QAction* item(const QString& texto) const
    {
        const auto* menu = form->Correo1->findChild<QMenu*>(u"MnuReportes"_s);
        for (QAction* a : menu->actions())
            if (a->text() == texto)
                return a;
        return nullptr;
    }
    // REP_PLAN of the stored design, as the server has it.
    QByteArray plan(int numero)
    {
        // Empty both when there is no such row and when the row has no design.
        const auto r = base->run(u"SELECT REP_PLAN FROM GN_DREPO WHERE RMT_DREP = ?"_s, {numero});
        return r.rows.isEmpty() ? QByteArray() : r.rows.at(0).at(0).toByteArray();
    }
    // An empty Variant as diseno makes a row without a design.
    void guardar(int numero, const QString& nombre, const platform::Variant& diseno)
    {
        exec({u"INSERT INTO GN_DREPO (ACT_USUA, ACT_HORA, ACT_ESTA, FOR_DREP, RMT_DREP, NOM_DREP, "
              u"RUT_DREP, REP_PLAN) VALUES ('OTRO', :H, 'A', :F, :R, :N, "
              u"'PLANTILLA DINAMICA', :P)"_s,
              platform::TDateTime::encodeDate(2026, 1, 5), master::TFrmBiCargo::programa(), numero,
              nombre, diseno});
    }

    std::unique_ptr<platform::db::Connection> base;
    QList<platform::report::PageModel> vistas;
    std::function<void(TFrmUDRepor&)> enReportes;
    std::function<void(TFrmEditarDRepo&)> enEdicion;
    std::function<void(TemplateDesigner&)> enDisenador;
};

// A program that installs no report services still previews and designs from the form: its
// start-up puts in its own preview window and the designer.
TEST_P(DisenoReportes, TheFormsStartUpInstallsThePreviewAndTheDesigner)
{
    // Takes away the handler SetUp put in; the one found after the form opens can then only come
    // from its start-up.
    platform::report::setPreviewHandler({});
    consultar();
    ASSERT_TRUE(platform::report::hasPreviewHandler());
    EXPECT_TRUE(platform::report::hasDesignHandler());
    QStringList vistos;
    // The earlier driver is kept and put back below, since this one refers to the local vistos.
    const auto anterior = platform::forms::setModalDriver([&](QDialog& d) {
        vistos << d.objectName();
        return int(QDialog::Rejected);
    });
    platform::report::PageModel informe;
    informe.pages << platform::report::Page{};
    platform::report::showReport(informe);
    platform::forms::setModalDriver(anterior);
    EXPECT_EQ(vistos, QStringList{u"DlgVistaPrevia"_s});
}

// A layout generated for two columns is refined in the designer: a field dragged in, moved,
// resized and formatted, a summary with the count and an amount in words. Stored, the design
// holds exactly that, and run from the menu it prints it.
TEST_P(DisenoReportes, ADesignedLayoutIsStoredAndRunsAsDesigned)
{
    consultar();
    QString campo;
    bool disenoActivo = false;
    enDisenador = [&campo](TemplateDesigner& d) {
        const int datos = bandaLlamada(d.model().layout(), u"MasterData1"_s);
        ASSERT_GE(datos, 0);
        soltarCampo(d, u"QryDatos"_s, u"NOM_CARG"_s, datos, QPointF(150.0, 0.2));
        // The drop leaves the new object selected, which is how the test learns the name the
        // designer gave it.
        ASSERT_EQ(d.selection().size(), 1);
        campo = d.selection().front();
        d.moveSelection(10.0, 0.0);
        // The band grows first, so the field can be 5 mm high.
        d.model().setBandHeight(datos, 5.0);
        // resizeSelection takes differences, not sizes. A field dropped 25 wide and 4 high would
        // get 5 and 1, ending at 30 by 5 like one of any other size.
        const QRectF r = d.model().object(campo)->rect;
        d.resizeSelection(30.0 - r.width(), 5.0 - r.height());
        d.changeProperty(Property::FontSize, 10.0);
        d.changeProperty(Property::Bold, true);
        d.changeProperty(Property::FrameSides, u"all"_s);

        const int resumen = d.addBand(Band::Kind::Summary);
        // 12 mm holds both texts: the second starts at 6 and is 5 high, so it ends at 11.
        d.model().setBandHeight(resumen, 12.0);
        d.addObject(resumen, ReportObject::Kind::Text, QRectF(0, 0, 60, 5), u"Total: [LINE#]"_s);
        d.addObject(resumen, ReportObject::Kind::Text, QRectF(0, 6, 190, 5),
                    u"[ValorEscrito(1500)]"_s);
        d.accept();
    };
    enReportes = [&disenoActivo](TFrmUDRepor& v) {
        v.show();
        // NOM_CARG is not chosen here, so its object in the stored design can only be the one
        // dragged in.
        for (const QString& c : {u"COD_CARG"_s, u"GRA_CARG"_s})
            v.ZLCDisp->item(v.ZLCDisp->indexOfCode(c))->setSelected(true);
        v.SpeedButton1->click();
        v.BitBtn5->click(); // &Generar
        disenoActivo = v.BitBtnDiseno->isEnabled();
        v.BitBtnDiseno->click();
        v.BitBtnGuardar->click();
    };
    // Queued beforehand, because the question comes up inside trigger(), which returns only after
    // the dialog has closed.
    prompts.answer(true); // store it
    item(tf::menuInsertar())->trigger();
    ASSERT_TRUE(disenoActivo);
    ASSERT_FALSE(campo.isEmpty());
    EXPECT_EQ(prompts.asked().size(), 1);

    const QByteArray xml = plan(1);
    ASSERT_FALSE(xml.isEmpty());
    const ReportTemplate guardado = ReportTemplate::fromXml(xml);
    const int datos = bandaLlamada(guardado, u"MasterData1"_s);
    ASSERT_GE(datos, 0);
    ReportObject esperado;
    esperado.name = campo;
    esperado.text = u"[QryDatos.NOM_CARG]"_s;
    // Dropped at x 150 and moved by 10 gives 160; the drop at y 0.2 is expected to settle at 0.
    // The whole object is compared, so a property not set here must still have its default.
    esperado.rect = QRectF(160.0, 0.0, 30.0, 5.0);
    esperado.font.pointSize = 10.0;
    esperado.font.bold = true;
    esperado.frame.sides = platform::report::FrameAll;
    const ReportObject* nombre = objetoConTexto(guardado, esperado.text);
    ASSERT_TRUE(nombre);
    EXPECT_EQ(*nombre, esperado);
    // The search by text covers all bands; this ties the object to the data band.
    EXPECT_TRUE(guardado.bands[datos].objects.contains(esperado));
    // The generated columns are still there.
    EXPECT_TRUE(objetoConTexto(guardado, u"[QryDatos.COD_CARG]"_s));
    EXPECT_TRUE(objetoConTexto(guardado, u"[QryDatos.GRA_CARG]"_s));
    // One list for each summary band, so a second summary or an extra text fails the comparison
    // too.
    QList<QStringList> resumenes;
    for (const Band& b : guardado.bands)
        if (b.kind == Band::Kind::Summary) {
            resumenes.append(QStringList());
            for (const ReportObject& o : b.objects)
                resumenes.back() << o.text;
        }
    EXPECT_EQ(resumenes, (QList<QStringList>{{u"Total: [LINE#]"_s, u"[ValorEscrito(1500)]"_s}}));

    // Run from the menu, printed to PDF.
    form->CargarMenuReportes();
    // Looked up after the menu is loaded again. The blank in the prefix keeps an entry numbered 10
    // from matching.
    QAction* corrida = nullptr;
    for (QAction* a : form->Correo1->findChild<QMenu*>(u"MnuReportes"_s)->actions())
        if (a->text().startsWith(u"&1 "_s))
            corrida = a;
    ASSERT_TRUE(corrida);
    corrida->trigger();
    ASSERT_EQ(vistas.size(), 1) << (prompts.asked().isEmpty()
                                        ? std::string()
                                        : prompts.asked().back().text.toStdString());
    // All but the printed text is checked by now. Without the tool a CI run fails, while a
    // developer's machine only skips the rest.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
        if (!qEnvironmentVariable("CI").isEmpty())
            FAIL() << "pdftotext (poppler-utils) is missing";
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QTemporaryDir dir;
    const QString archivo = dir.filePath(u"diseno.pdf"_s);
    platform::report::renderToPdf(vistas.front(), archivo, {kTitulo, {}, {}, {}});
    // pdftotext gives runs of blanks as one.
    const QString texto = textoPdf(archivo).simplified();
    const QString letras = general::MontoEnLetras(1500);
    // Any text contains the empty string, so without this the check of the words could pass on
    // nothing.
    ASSERT_FALSE(letras.isEmpty());
    for (const QString& esperadoPdf :
         {u"Analista"_s, u"Jefe"_s, u"Total: 2"_s, letras.simplified()})
        EXPECT_TRUE(texto.contains(esperadoPdf)) << esperadoPdf.toStdString() << " in:\n"
                                                 << texto.toStdString();
}

// A layout accepted in the designer that does not prepare (a call without its argument) is
// neither previewed nor stored: "&Preview" and "&Guardar" wait until the designer mends it, and
// the next preview shows the mended layout.
TEST_P(DisenoReportes, ALayoutThatDoesNotPrepareWaitsForTheDesigner)
{
    consultar();
    int disenos = 0;
    enDisenador = [&disenos](TemplateDesigner& d) {
        // The first opening adds the broken call, the second finds it by its text, as its name is
        // not known here, and mends it.
        if (++disenos == 1) {
            d.addObject(0, ReportObject::Kind::Text, QRectF(0, 0, 40, 4), u"[ValorEscrito()]"_s);
        } else {
            QStringList malos;
            for (const Band& b : d.model().layout().bands)
                for (const ReportObject& o : b.objects)
                    if (o.text == u"[ValorEscrito()]"_s)
                        malos << o.name;
            d.select(malos);
            d.changeProperty(Property::Text, u"[ValorEscrito(1500)]"_s);
        }
        d.accept();
    };
    // These start at the opposite of what is expected, so a callback that never ran fails the
    // test.
    bool previewTrasFallo = true;
    bool guardarTrasFallo = true;
    bool disenoTrasFallo = false;
    bool previewTrasArreglo = false;
    int vistasTrasFallo = -1;
    enReportes = [&](TFrmUDRepor& v) {
        v.show();
        v.ZLCDisp->item(v.ZLCDisp->indexOfCode(u"COD_CARG"_s))->setSelected(true);
        v.SpeedButton1->click();
        v.BitBtn5->click(); // &Generar
        v.BitBtnDiseno->click();
        previewTrasFallo = v.BitBtnPreview->isEnabled();
        guardarTrasFallo = v.BitBtnGuardar->isEnabled();
        disenoTrasFallo = v.BitBtnDiseno->isEnabled();
        // A click on a disabled button does nothing, so the count read next must still be 0.
        v.BitBtnPreview->click();
        vistasTrasFallo = int(vistas.size());
        v.BitBtnDiseno->click();
        previewTrasArreglo = v.BitBtnPreview->isEnabled() && v.BitBtnGuardar->isEnabled();
        // The dialog is left open without storing; the driver cancels it, and no question about
        // storing is expected.
        v.BitBtnPreview->click();
    };
    item(tf::menuInsertar())->trigger();

    EXPECT_FALSE(previewTrasFallo);
    EXPECT_FALSE(guardarTrasFallo);
    EXPECT_TRUE(disenoTrasFallo);
    EXPECT_EQ(vistasTrasFallo, 0);
    ASSERT_EQ(prompts.asked().size(), 1); // the reason it does not prepare
    EXPECT_TRUE(previewTrasArreglo);
    ASSERT_EQ(vistas.size(), 1);
    QString texto;
    for (const auto& pagina : vistas.front().pages)
        for (const auto& elemento : pagina.items)
            texto += elemento.text + u' ';
    EXPECT_TRUE(texto.contains(general::MontoEnLetras(1500).trimmed())) << texto.toStdString();
}

// A design the edit dialog lays out again: nothing reaches the server until "&Aceptar" and Yes;
// "&Cancelar" and Yes drop it. "&Diseño" is offered only on a row with a design.
TEST_P(DisenoReportes, ARedesignWaitsForAceptar)
{
    // Compared byte for byte below, so a rewrite of the stored design shows even if its layout
    // means the same.
    const QByteArray original = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Codigos">
  <page/>
  <band kind="masterData" name="MasterData1" height="5" dataSource="QryDatos">
    <text name="Codigo" x="0" y="0" width="30" height="5">[QryDatos.COD_CARG]</text>
  </band>
</report>
)"_ba;
    guardar(1, u"Con diseño"_s, original);
    guardar(2, u"Sin diseño"_s, platform::Variant());
    consultar();

    // The order counts: cancelling leaves the original stored, and the accepting pass starts from
    // it. The other way round, the second pass would no longer find the original.
    const struct
    {
        const char* cierre;
        bool guarda;
    } casos[] = {{"cancelar", false}, {"aceptar", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cierre);
        prompts.clear();
        QStringList fuentes;
        enDisenador = [&fuentes](TemplateDesigner& d) {
            auto* campos = d.findChild<QTreeWidget*>(u"lstCampos"_s);
            for (int i = 0; campos && i < campos->topLevelItemCount(); ++i)
                fuentes << campos->topLevelItem(i)->text(0);
            d.select({u"Codigo"_s});
            d.changeProperty(Property::Bold, true);
            d.preview(); // reads the master from its first record
            // Accepted only where the report has the function.
            d.addObject(0, ReportObject::Kind::Text, QRectF(40, 0, 100, 5),
                        u"[ValorEscrito(1500)]"_s);
            d.accept();
        };
        bool sinDisenoActivo = true;
        bool conDisenoActivo = false;
        QByteArray antesDeCerrar;
        int pendientes = 0;
        enEdicion = [&](TFrmEditarDRepo& f) {
            // isHidden() asks about the button itself; isVisible() would also be false whenever
            // the dialog is not shown.
            ASSERT_FALSE(f.BitBtnDiseno->isHidden());
            ASSERT_TRUE(f.QrDRepo->locate(u"RMT_DREP"_s, {2}));
            sinDisenoActivo = f.BitBtnDiseno->isEnabled();
            ASSERT_TRUE(f.QrDRepo->locate(u"RMT_DREP"_s, {1}));
            conDisenoActivo = f.BitBtnDiseno->isEnabled();
            f.BitBtnDiseno->click();
            // The new layout is one pending change in the dialog's dataset, while plan() still
            // reads the old one from the server.
            pendientes = f.QrDRepo->changeCount();
            antesDeCerrar = plan(1);
            prompts.answer(true);
            if (c.guarda)
                f.BitBtnAceptar->click();
            else
                f.BitBtnCancelar->click();
        };
        // vistas grows over both passes, so each pass counts from where it began: 0 to 1, then 1
        // to 2.
        const int vistasAntes = int(vistas.size());
        // The designer's preview walks the form's records, so the position is noted to see that it
        // is restored.
        const int fila = form->CdsBiCargo->recNo();
        form->EditarReporteDinamicos1Click();

        EXPECT_EQ(vistas.size(), vistasAntes + 1);
        EXPECT_EQ(form->CdsBiCargo->recNo(), fila) << "the grid is not back on its record";
        EXPECT_FALSE(sinDisenoActivo);
        EXPECT_TRUE(conDisenoActivo);
        fuentes.sort();
        // Exactly these two sources, once each; a second opening of the designer would list them
        // twice.
        EXPECT_EQ(fuentes, (QStringList{u"QryDatos"_s, u"QryGnEmpre"_s}));
        EXPECT_EQ(pendientes, 1);
        EXPECT_EQ(antesDeCerrar, original) << "stored before the dialog closed";
        EXPECT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.unanswered(), 0);
        const ReportTemplate guardado = ReportTemplate::fromXml(plan(1));
        const ReportObject* codigo = objetoConTexto(guardado, u"[QryDatos.COD_CARG]"_s);
        ASSERT_TRUE(codigo);
        // The bold type and the added text stand or fall together: both stored after accepting,
        // neither after cancelling.
        EXPECT_EQ(codigo->font.bold, c.guarda);
        EXPECT_EQ(objetoConTexto(guardado, u"[ValorEscrito(1500)]"_s) != nullptr, c.guarda);
        if (!c.guarda) {
            EXPECT_EQ(plan(1), original);
        }
        EXPECT_TRUE(plan(2).isEmpty());
    }
}

// The tests are parameterised and run only through this instantiation.
ZN_INSTANTIATE_ENGINES(DisenoReportes);

} // namespace
