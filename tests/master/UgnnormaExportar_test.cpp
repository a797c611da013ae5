/*
 * Exports the positions form's master to text and XML files, checks that the reports right blocks
 * the exports, and sums the focused column. File dialogs are answered by ScriptedChoosers and
 * prompts are recorded, so nothing waits for a user. Tests open the master with abrirMaestro, call
 * the form's handlers and then read the files from a temporary folder or the recorded prompts.
 */
#include "DGnArbol.h"
#include "MaestroExportarTextos.h"
#include "UgnnormaPrueba.h"
#include "choosers.h"
#include "modal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using platform::Variant;
using platform::dataset::FieldKind;
using platform::dataset::SClientDataSet;
using platform::forms::ScriptedChoosers;
namespace tx = master::textos_exportar;

namespace {

using Pedido = ScriptedChoosers::Request;
using Aviso = platform::forms::ScriptedPrompts::Prompt;

// Reads raw bytes, without text mode, so line ends and encoding can be checked exactly. A failed
// open is reported and does not stop the test.
QByteArray leer(const QString& archivo)
{
    QFile f(archivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
    return f.readAll();
}

// The positions form started with its master open on company 1's positions.
class ExportarForma : public FormaMaestroTest
{
protected:
    // Opens the form and then its master, in that order, and drops the prompts of the start so
    // that a test counts its own. Changes to the rights have to be made before this call.
    void abrirMaestro()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->DBQbe1->apply();
        ASSERT_TRUE(form->CdsBiCargo->active());
        prompts.clear();
    }
    // The grade is a Variant so that a caller can pass an empty one, which is stored as null.
    void cargo(const char* codigo, const Variant& grado, const QString& nombre)
    {
        exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
              "VALUES (1, :C, :G, :N)"_s,
              QString::fromLatin1(codigo), grado, nombre});
    }

    // New for each test, which lets the tests prove that nothing was written by finding it empty.
    QTemporaryDir dir;
};

// ---------------------------------------------------------------------------------------------
// Text and XML files

class ExportarArchivos : public ExportarForma
{};

// A name in Windows-1252 and one that needs UTF-8, each with a TAB inside it and an empty grade.
TEST_P(ExportarArchivos, TextHasOneLinePerRecordWithTheSameTabsInTheSuitesEncoding)
{
    abrirMaestro();
    const struct
    {
        // In Windows-1252 the letter \xe9 and the euro sign \x80 take one byte each, so the first
        // file starts straight with its data. The Greek letter has no code there, so the second
        // file starts with the UTF-8 mark and holds the name in UTF-8.
        const char* nombre;
        QByteArray inicio;  // the file's first bytes
        QByteArray escrito; // the name as the file holds it
    } casos[] = {{"Caf\xc3\xa9 \xe2\x82\xac", "1\t", "Caf\xe9 \x80"},
                 {"\xce\xa9", "\xEF\xBB\xBF", "\xce\xa9"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both cases use the code C03, so the previous one is removed and the master is read again
        // below.
        exec({u"DELETE FROM BI_CARGO WHERE COD_CARG = 'C03'"_s});
        cargo("C03", Variant(), QString::fromUtf8(c.nombre) + u"\tfin"_s);
        form->DBQbe1->apply();
        SClientDataSet& ds = *form->CdsBiCargo;
        ASSERT_EQ(ds.recordCount(), 3);
        ds.first();
        // Moves to the second record, so the test can tell whether the export puts the cursor
        // back.
        ds.next();

        ScriptedChoosers choosers;
        choosers.answerPath(dir.filePath(u"cargos"_s));
        form->Texto1Click();
        ASSERT_EQ(choosers.asked().size(), 1);
        // The chooser object belongs to this pass of the loop, so there is one request in it each
        // time.
        EXPECT_EQ(choosers.asked().back(),
                  (Pedido{ScriptedChoosers::Kind::SaveFile, u"TalveX - Exportar "_s, QString(),
                          u"Texto (*.txt)"_s}));
        const QByteArray bytes = leer(dir.filePath(u"cargos.txt"_s));
        EXPECT_TRUE(bytes.startsWith(c.inicio)) << bytes.toHex().toStdString();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // The last line end is cut off first; otherwise the split would give a fourth, empty line.
        const QList<QByteArray> lineas = bytes.chopped(2).split('\n');
        ASSERT_EQ(lineas.size(), 3);
        for (const QByteArray& linea : lineas)
            // The audit columns are left out: four fields, three TABs.
            EXPECT_EQ(linea.count('\t'), 3) << linea.toStdString();
        // One line end per record, so none came from the data.
        EXPECT_EQ(bytes.count("\r\n"), 3);
        // The fields are company, code, empty grade and name. The empty grade leaves two TABs
        // together, and the TAB inside the name has become a space, which keeps the count at
        // three.
        EXPECT_TRUE(bytes.contains(QByteArray("1\tC03\t\t") + c.escrito + " fin\r\n"))
            << bytes.toStdString();
        // The master is back on its record and shows again.
        EXPECT_EQ(ds.recNo(), 2);
        EXPECT_FALSE(ds.controlsDisabled());
    }
}

TEST_P(ExportarArchivos, XmlHoldsEveryFieldAndRecordOfTheMaster)
{
    abrirMaestro();
    SClientDataSet& ds = *form->CdsBiCargo;
    ScriptedChoosers choosers;
    choosers.answerPath(dir.filePath(u"cargos"_s));
    form->MnuIExportXMLClick();
    ASSERT_EQ(choosers.asked().size(), 1);
    EXPECT_EQ(choosers.asked().front(),
              (Pedido{ScriptedChoosers::Kind::SaveFile, u"TalveX - Exportar "_s, QString(),
                      u"Archivos XML (*.xml)"_s}));

    SClientDataSet leido(nullptr, u"Leido"_s);
    leido.setRemoteServer(nullptr);
    // The file is loaded into a second dataset with no server, so its fields and values can come
    // only from the XML.
    leido.loadFromXml(leer(dir.filePath(u"cargos.xml"_s)));
    EXPECT_EQ(leido.fieldNames(), ds.fieldNames());
    // Unlike the text file, the XML keeps the audit columns.
    EXPECT_TRUE(leido.findField(u"ACT_USUA"_s));
    ASSERT_EQ(leido.recordCount(), ds.recordCount());
    for (int r = 0; r < ds.recordCount(); ++r)
        for (int f = 0; f < ds.fieldCount(); ++f)
            EXPECT_EQ(leido.valueAt(r, f), ds.valueAt(r, f)) << r << ' ' << f;
}

// A cancelled dialog writes nothing.
TEST_P(ExportarArchivos, ACancelledDialogWritesNothing)
{
    abrirMaestro();
    ScriptedChoosers choosers;
    // An empty path stands for a cancelled dialog; there is one answer for each of the two
    // exports.
    choosers.answerPath(QString());
    choosers.answerPath(QString());
    form->Texto1Click();
    form->MnuIExportXMLClick();
    EXPECT_EQ(choosers.asked().size(), 2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Without the reports right the text and XML items go with the Excel and Access ones, and the
// handlers refuse as well.
TEST_P(ExportarArchivos, WithoutTheReportsRightNothingIsExported)
{
    for (const bool reportes : {true, false}) {
        SCOPED_TRACE(reportes);
        // The two strings differ only in the fifth letter. The right is set before the form is
        // opened, so the form starts with it.
        permitir(u"C"_s, reportes ? u"SSSSSSSSS"_s : u"SSSSNSSSS"_s);
        abrirMaestro();
        for (const QAction* item :
             {form->Texto1, form->XML1, form->MnuExportarExcel, form->MnuExportarAccess})
            EXPECT_EQ(item->isEnabled(), reportes) << item->text().toStdString();
        EXPECT_EQ(form->SpExportaExcel->isEnabled(), reportes);
        EXPECT_EQ(form->spAccessExport->isEnabled(), reportes);
        if (reportes)
            continue;
        // Answers are ready for both dialogs, so a handler that ignored the right would write a
        // file and be noticed below.
        ScriptedChoosers choosers;
        choosers.answerPath(dir.filePath(u"cargos.txt"_s));
        choosers.answerPath(dir.filePath(u"cargos.xml"_s));
        // The handlers are called directly, because a disabled action does not respond to trigger.
        form->Texto1Click();
        form->MnuIExportXMLClick();
        // The workbook and database exports would open their field chooser first.
        int elegidos = 0;
        const platform::forms::ModalDriver previo =
            platform::forms::setModalDriver([&elegidos](QDialog&) {
                ++elegidos;
                return 0;
            });
        form->SpBExcelClick();
        form->spAccessExportClick();
        // The driver holds a reference to a local counter, so it is taken out as soon as the calls
        // are done.
        platform::forms::setModalDriver(previo);
        EXPECT_EQ(elegidos, 0);
        EXPECT_TRUE(choosers.asked().isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// Column sum

TEST_P(ExportarArchivos, TheSumOfTheFocusedColumnOverTheSelection)
{
    // Company 2's position is not in the selection.
    exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
          "VALUES (2, 'C01', '10', 'Otro')"_s});
    abrirMaestro();
    ASSERT_EQ(form->CdsBiCargo->recordCount(), 2);
    // Keyboard focus needs an active window. Some platforms give none, and the test is then
    // skipped, as the sum depends on the focused control.
    QApplication::setActiveWindow(form.get());
    form->DBGFrm->setFocus();
    if (form->focusWidget() != form->DBGFrm)
        GTEST_SKIP() << "the platform gives no focus";
    const int empresa = form->CdsBiCargo->fieldByName(u"COD_EMPR"_s).index();
    // The field's index serves as the grid column, so this puts the cursor on the company column
    // of the first row.
    form->DBGFrm->setCurrentIndex(form->DBGFrm->model()->index(0, empresa));
    QAction* suma = form->Correo1->findChild<QAction*>(u"MnuSumatoria"_s);
    ASSERT_NE(suma, nullptr);
    suma->trigger();
    // Both selected rows hold company 1, so the sum is 1 + 1 = 2. Counting the position of company
    // 2 would have given 4.
    EXPECT_EQ(prompts.asked(), (QList<Aviso>{{platform::forms::Prompts::Kind::Information,
                                              platform::Application::title(), u"Empresa : 2"_s}}));

    // A text column is refused; a control without a field does nothing.
    prompts.clear();
    const int nombre = form->CdsBiCargo->fieldByName(u"NOM_CARG"_s).index();
    form->DBGFrm->setCurrentIndex(form->DBGFrm->model()->index(0, nombre));
    try {
        // Called directly and not through the action, so that the exception reaches this handler.
        form->SumatoriaColumna();
        FAIL() << "a text column was summed";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), tx::tipoNoAplica());
    }
    // The company box has no dataset field behind it, so the call returns without a prompt or an
    // error.
    form->cmbEmpresa->setFocus();
    form->SumatoriaColumna();
    EXPECT_TRUE(prompts.asked().isEmpty());

    // A data edit gives its field.
    auto* edicion = new platform::forms::TDBEdit(form->PnlGrdFrm, u"EdtEmpresa"_s);
    edicion->setDataSource(form->dtsFrm);
    edicion->setDataField(u"COD_EMPR"_s);
    edicion->show();
    edicion->setFocus();
    // Without the focus on the edit, the next call would sum for some other control.
    ASSERT_EQ(form->focusWidget(), edicion);
    form->SumatoriaColumna();
    EXPECT_EQ(prompts.asked(), (QList<Aviso>{{platform::forms::Prompts::Kind::Information,
                                              platform::Application::title(), u"Empresa : 2"_s}}));
}

} // namespace

ZN_INSTANTIATE_ENGINES(ExportarArchivos);
