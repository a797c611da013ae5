/*
 * Exports the positions form's master to a workbook and to a database file, then opens the results
 * to check what was written. Elegir takes the place of the modal field chooser and counts how
 * often it opens, while the fixture records the documents the form would hand to the desktop.
 * Tests open the master first, install an Elegir, press a button and read the recorded path back.
 * The detail list is a global shared with the form, so the fixture drops it after each test.
 */
#include "MaestroExportarTextos.h"
#include "UGnExcex.h"
#include "UgnnormaPrueba.h"
#include "choosers.h"
#include "cliancestro.h"
#include "connection.h"
#include "desktop.h"
#include "xlsxreader.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tx = master::textos_exportar;
using platform::forms::Prompts;

namespace {

// Runs the export chooser with `paso` instead of a modal loop and counts its runs.
class Elegir
{
public:
    // The driver captures this in order to count, which is why copying is deleted. The previous
    // driver is kept for the destructor, so instances that overlap have to end in the reverse
    // order of their creation.
    explicit Elegir(std::function<void(master::TFrmExcelex&)> paso)
    {
        m_previo = platform::forms::setModalDriver([this, paso](QDialog& d) {
            ++veces;
            // Starts as rejected, so a step that presses no accepting button counts as a cancel;
            // the click on BitBtn1 is what changes the result.
            d.setResult(0);
            // The cast to a reference throws if some other dialog opens, so the step cannot drive
            // the wrong one. The run has been counted by then.
            paso(dynamic_cast<master::TFrmExcelex&>(d));
            return d.result();
        });
    }
    ~Elegir() { platform::forms::setModalDriver(m_previo); }
    Elegir(const Elegir&) = delete;
    Elegir& operator=(const Elegir&) = delete;

    int veces = 0;

private:
    platform::forms::ModalDriver m_previo;
};

// Moves all the offered fields to the chosen side before accepting; the two clicks have to come in
// this order.
void elegirTodo(master::TFrmExcelex& d)
{
    d.SpdBttnAsociaTodo->click();
    d.BitBtn1->click();
}

// The positions form of a user of type C, the desktop's opener recorded.
class ExportarForma : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Reports success without starting a program, so the form carries on as if the document
        // had opened and the test finds its path in abiertos.
        m_previo = platform::forms::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return platform::forms::Apertura::Abierto;
        });
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        // Drops whatever the start of the form asked, so a test counts only its own prompts.
        prompts.clear();
    }
    void TearDown() override
    {
        // The installed opener captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        platform::forms::setDocumentOpener(m_previo);
        // The list is global and may hold a pointer to a dataset local to the test, so it must not
        // last into the next one.
        platform::forms::gExportarConDetalle.reset();
        FormaMaestroTest::TearDown();
    }

    // Applies an empty set of conditions, which leaves the fixture's two positions, C01 and C02.
    // The checks here end just this helper when they fail, not the test that called it.
    void abrirMaestro()
    {
        form->DBQbe1->setConditions({});
        form->DBQbe1->apply();
        ASSERT_TRUE(form->CdsBiCargo->active());
        ASSERT_EQ(form->CdsBiCargo->recordCount(), 2);
        prompts.clear();
    }
    // The text of the one error the form showed.
    QString error() const
    {
        // The fatal ASSERT macros need a function that returns void, so this one uses EXPECT and
        // guards the empty list by hand before calling back().
        EXPECT_EQ(prompts.asked().size(), 1);
        if (prompts.asked().isEmpty())
            return {};
        EXPECT_EQ(prompts.asked().back().kind, Prompts::Kind::Error);
        return prompts.asked().back().text;
    }

    QStringList abiertos;
    platform::forms::DocumentOpener m_previo;
};

} // namespace

TEST_P(ExportarForma, TheExcelButtonWritesTheChosenFieldsOfTheMaster)
{
    abrirMaestro();
    form->gStSqlExcel = u"  "_s; // blank: a plain export
    ASSERT_TRUE(form->SpExportaExcel->isEnabled());
    QStringList ofrecidos;
    Elegir elegir([&](master::TFrmExcelex& d) {
        // The codes are noted before any field is moved, so they are the full offer in its
        // original order.
        ofrecidos = d.LstCdgDatos->codes();
        elegirTodo(d);
    });
    form->SpExportaExcel->click();
    EXPECT_TRUE(prompts.asked().isEmpty()) << prompts.asked().front().text.toStdString();
    EXPECT_EQ(form->gStSqlExcel, u"  "_s);
    ASSERT_EQ(elegir.veces, 1);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abiertos.front()).fileName().startsWith(u"BICARGO_"_s));

    // A user of type C is not offered the audit columns.
    for (const QString& auditoria : {u"ACT_USUA"_s, u"ACT_HORA"_s, u"ACT_ESTA"_s})
        EXPECT_FALSE(ofrecidos.contains(auditoria, Qt::CaseInsensitive)) << auditoria.toStdString();
    // With all fields taken, a field's place in the offer is its column in the sheet: index 0
    // would be column A.
    const int codigo = static_cast<int>(ofrecidos.indexOf(u"COD_CARG"_s, 0));
    // indexOf gives -1 for a missing field, which would make no column.
    ASSERT_GE(codigo, 0) << ofrecidos.join(u',').toStdString();

    const auto hoja = platform::report::test::readXlsx(abiertos.front());
    ASSERT_TRUE(hoja.error.isEmpty()) << hoja.error.toStdString();
    const QString columna = platform::report::test::columnLetters(codigo);
    // Row 1 holds the display labels, rows 2 and 3 the two records, and row 4 must be absent.
    EXPECT_EQ(hoja.cells.value(columna + u"1"_s).value,
              form->CdsBiCargo->fieldByName(u"COD_CARG"_s).displayLabel());
    QStringList codigos = {hoja.cells.value(columna + u"2"_s).value,
                           hoja.cells.value(columna + u"3"_s).value};
    // Sorted first, so the test does not depend on the order of the master's rows.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{u"C01"_s, u"C02"_s}));
    EXPECT_FALSE(hoja.cells.contains(columna + u"4"_s));
}

TEST_P(ExportarForma, TheDatabaseButtonWritesTheMastersRows)
{
    abrirMaestro();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::forms::ScriptedChoosers archivos;
    // The path is given without an extension; the export is expected to add .sqlite.
    archivos.answerPath(dir.filePath(u"cargos"_s));
    Elegir elegir([](master::TFrmExcelex& d) {
        // Just one field is moved across, so the table Datos has a single column and ORDER BY 1
        // sorts by the name.
        d.LstCdgDatos->item(d.LstCdgDatos->indexOfCode(u"NOM_CARG"_s))->setSelected(true);
        d.SpdBttnAsociaUno->click();
        d.BitBtn1->click();
    });
    ASSERT_TRUE(form->spAccessExport->isEnabled());
    form->spAccessExport->click();
    EXPECT_TRUE(prompts.asked().isEmpty()) << prompts.asked().front().text.toStdString();
    platform::db::ConnectionSettings s;
    // The exported file is SQLite whichever engine the form itself runs on, so it is read through
    // a connection of its own.
    s.engine = platform::db::ConnectionSettings::Engine::SQLite;
    s.file = dir.filePath(u"cargos.sqlite"_s);
    ASSERT_TRUE(QFile::exists(s.file));
    const auto c = platform::db::Connection::open(s);
    QStringList nombres;
    for (const auto& fila : c->run(u"SELECT * FROM Datos ORDER BY 1"_s, {}).rows) {
        ASSERT_EQ(fila.size(), 1);
        nombres << fila.at(0).toString();
    }
    EXPECT_EQ(nombres, (QStringList{u"Analista"_s, u"Jefe"_s}));
}

TEST_P(ExportarForma, AClosedOrEmptyMasterHasNothingToExport)
{
    // Nothing should open the chooser here, but if something did it would be counted instead of
    // blocking the test.
    Elegir elegir(elegirTodo);
    // The two buttons and the two menu items are all tried, as each has to refuse.
    const std::function<void()> pulsar[] = {
        [this] { form->SpExportaExcel->click(); },
        [this] { form->spAccessExport->click(); },
        [this] { form->MnuExportarExcel->trigger(); },
        [this] { form->MnuExportarAccess->trigger(); },
    };
    // The first pass closes the master; the second opens it again with a condition that matches
    // nothing.
    for (const bool abierto : {false, true}) {
        if (abierto) {
            platform::forms::CondicionQbe ninguno;
            ninguno.field = u"COD_CARG"_s;
            ninguno.op = platform::forms::Operador::EmpiezaPor;
            // No position code starts with ZZ, so the dataset is active and empty, which is a
            // different state from closed.
            ninguno.value = u"ZZ"_s;
            form->DBQbe1->setConditions({ninguno});
            form->DBQbe1->apply();
            ASSERT_TRUE(form->CdsBiCargo->active());
            ASSERT_TRUE(form->CdsBiCargo->isEmpty());
        } else {
            form->CdsBiCargo->close();
        }
        for (const auto& p : pulsar) {
            // error() demands exactly one prompt, so the one from the previous command has to go
            // first.
            prompts.clear();
            p();
            // Compared by its ending, because the shown text may carry something in front of the
            // reason.
            EXPECT_TRUE(error().endsWith(tx::sinSeleccion())) << error().toStdString();
        }
    }
    EXPECT_EQ(elegir.veces, 0);
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_P(ExportarForma, TheDetailListOffersTheStandardExportFirst)
{
    abrirMaestro();
    auto& lista = platform::forms::gExportarConDetalle;
    lista = std::make_unique<platform::forms::TZDatasetToExportList>();
    // The null is the item's dataset, which makes this detail impossible to export; the last
    // argument leaves it without a preparation callback.
    lista->add({u"Empleados del cargo"_s, u"SELECT * FROM BI_CARGO"_s, nullptr, {}});
    form->gStSqlExcel = u"SELECT A.* FROM BI_CARGO A"_s;
    Elegir elegir(elegirTodo);

    // Cancelled: nothing asked further.
    prompts.answerChoice(-1);
    form->SpExportaExcel->click();
    ASSERT_EQ(prompts.asked().size(), 1);
    // The standard export comes before the details, so answer 0 means the standard one, 1 the
    // first detail and -1 a cancel.
    EXPECT_EQ(prompts.asked().front(), (platform::forms::ScriptedPrompts::Prompt{
                                           Prompts::Kind::Choice, tx::tituloExportarExcel(),
                                           u"Exportación estándar\nEmpleados del cargo"_s}));
    EXPECT_EQ(elegir.veces, 0);

    // A detail without a dataset: refused, and the form's statement is kept.
    prompts.clear();
    prompts.answerChoice(1);
    form->SpExportaExcel->click();
    // The choice itself is one prompt and the refusal the second.
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_TRUE(prompts.asked().back().text.endsWith(tx::detalleInvalido()))
        << prompts.asked().back().text.toStdString();
    EXPECT_EQ(form->gStSqlExcel, u"SELECT A.* FROM BI_CARGO A"_s);
    EXPECT_EQ(elegir.veces, 0);

    // The standard export of a form without a statement of its own is the plain one.
    form->gStSqlExcel.clear();
    prompts.clear();
    prompts.answerChoice(0);
    form->SpExportaExcel->click();
    EXPECT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(elegir.veces, 1);
    // One in the whole test: neither the cancel nor the refused detail opened a document.
    EXPECT_EQ(abiertos.size(), 1);
}

// A detail with a condition of its own gets the master's joined with AND, the master's
// parameters it shares, and is what the workbook holds.
TEST_P(ExportarForma, ADetailIsExportedWithTheMastersConditionJoinedByAnd)
{
    abrirMaestro();
    // A precondition of the test: without a WHERE in the master there would be no condition to
    // join.
    ASSERT_TRUE(form->CdsBiCargo->commandText().contains(u"WHERE"_s, Qt::CaseInsensitive))
        << form->CdsBiCargo->commandText().toStdString();
    // Lives on the stack and is lent to the list by address, so the list must not be used once
    // this test ends.
    platform::dataset::SClientDataSet detalle(nullptr, u"CdsDetalle"_s);
    // The detail runs through the master's server and provider, which its statement needs to be
    // opened.
    detalle.setRemoteServer(form->DCOMCnction);
    detalle.setProviderName(master::TFrmBiCargo::proveedor());
    int preparado = 0;
    auto& lista = platform::forms::gExportarConDetalle;
    lista = std::make_unique<platform::forms::TZDatasetToExportList>();
    lista->add({u"Grado 10"_s,
                u"SELECT C.COD_CARG, C.NOM_CARG FROM BI_CARGO C WHERE C.GRA_CARG = '10'"_s,
                &detalle, [&](platform::forms::TZDatasetToExportItem& item) {
                    // When the callback runs, the dataset already holds the item's statement; the
                    // counter shows that it ran once.
                    EXPECT_EQ(item.dataset->commandText(), item.commandText);
                    ++preparado;
                }});
    form->gStSqlExcel = u"SELECT A.* FROM BI_CARGO A"_s; // a detail is never enriched
    QStringList ofrecidos;
    Elegir elegir([&](master::TFrmExcelex& d) {
        ofrecidos = d.LstCdgDatos->codes();
        elegirTodo(d);
    });
    prompts.answerChoice(1);
    form->SpExportaExcel->click();
    ASSERT_EQ(prompts.asked().size(), 1) << prompts.asked().back().text.toStdString();
    EXPECT_EQ(preparado, 1);
    EXPECT_EQ(form->gStSqlExcel, u"SELECT A.* FROM BI_CARGO A"_s);
    const QStringList lineas = detalle.SQL();
    // The detail's own text stays whole on the first line, and the master's condition starts on
    // the next with AND, because the detail already has a WHERE.
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.at(0),
              u"SELECT C.COD_CARG, C.NOM_CARG FROM BI_CARGO C WHERE C.GRA_CARG = '10'"_s);
    EXPECT_TRUE(lineas.at(1).trimmed().startsWith(u"AND"_s)) << lineas.at(1).toStdString();
    // The engine spells the names of fields it was not told about.
    for (QString& nombre : ofrecidos)
        nombre = nombre.toUpper();
    EXPECT_EQ(ofrecidos, (QStringList{u"COD_CARG"_s, u"NOM_CARG"_s}));

    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = platform::report::test::readXlsx(abiertos.front());
    ASSERT_TRUE(hoja.error.isEmpty()) << hoja.error.toStdString();
    // Of the fixture's positions, C01 alone has grade 10, so one record in row 2 and nothing in
    // row 3 shows that the detail was exported and not the master.
    EXPECT_EQ(hoja.cells.value(u"A2"_s).value, u"C01"_s);
    EXPECT_EQ(hoja.cells.value(u"B2"_s).value, u"Analista"_s);
    EXPECT_FALSE(hoja.cells.contains(u"A3"_s));
}

ZN_INSTANTIATE_ENGINES(ExportarForma);
