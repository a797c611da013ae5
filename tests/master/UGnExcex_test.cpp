/*
 * Exercises a dialog in which the user picks dataset fields and exports them to a workbook or to a
 * new database file. PStGn_CamposExp and AccessExport run the dialog through a replaceable modal
 * driver; Elegir installs a step that presses the buttons, and the result it leaves decides
 * whether anything is written. An Elegir must therefore be alive while the export method is
 * called. The home and data folders point into a temporary directory and the document opener just
 * records paths, so the tests can read back the files that were written.
 */
#include "MaestroCamposExportarTextos.h"
#include "UGnExcex.h"
#include "choosers.h"
#include "connection.h"
#include "desktop.h"
#include "exceptions.h"
#include "modal.h"
#include "prompts.h"
#include "serverconfig.h"
#include "suitepaths.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using master::TFrmExcelex;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::ScriptedPrompts;
namespace tx = master::textos_campos_exportar;

namespace {

// The kind matters to the tests: a calculated field is offered for the workbook but not for the
// database.
FieldDef campo(const QString& nombre, FieldType tipo, const QString& etiqueta,
               FieldKind clase = FieldKind::Data)
{
    FieldDef f;
    f.name = nombre;
    f.type = tipo;
    f.displayLabel = etiqueta;
    f.kind = clase;
    return f;
}

// Employees: a code, a name, a salary, a calculated level name and an audit column.
std::unique_ptr<SClientDataSet> empleados()
{
    auto ds = std::make_unique<SClientDataSet>(nullptr, u"CdsEmpleados"_s);
    ds->setRemoteServer(nullptr);
    for (const FieldDef& f :
         {campo(u"COD_EMPL"_s, FieldType::Integer, u"Código"_s),
          campo(u"NOM_EMPL"_s, FieldType::String, u"Nombre"_s),
          campo(u"SAL_BASI"_s, FieldType::Float, u"Salario"_s),
          campo(u"NOM_NIVE"_s, FieldType::String, u"Nivel"_s, FieldKind::Calculated),
          campo(u"ACT_USUA"_s, FieldType::String, u"Usuario"_s)})
        ds->addFieldDef(f);
    // Index 3 is NOM_NIVE. Its value comes from this callback and not from the rows, so a workbook
    // showing "Sede" proves that calculated values are exported.
    ds->onCalcFields = [](SClientDataSet& d) { d.field(3).setValue(u"Sede"_s); };
    ds->createDataSet();
    // The empty fourth value keeps the positions in line with the field indexes. The name "=1+1"
    // is there to show that text resembling a formula stays text.
    const QList<QList<Variant>> filas = {{7, u"Ana"_s, 1500.5, {}, u"ADMIN"_s},
                                         {9, u"=1+1"_s, 2000.0, {}, u"ADMIN"_s}};
    for (const auto& fila : filas) {
        ds->append();
        // Skips index 3, which the callback fills.
        for (int i : {0, 1, 2, 4})
            ds->field(i).setValue(fila.at(i));
        ds->post();
    }
    ds->first();
    return ds;
}

// Runs the chooser with `paso` instead of a modal loop; gives the dialog's result.
class Elegir
{
public:
    // The step is copied into the driver, but whatever it captures by reference must outlive this
    // object. The previous driver is kept to be put back by the destructor.
    explicit Elegir(std::function<void(TFrmExcelex&)> paso)
    {
        m_previo = platform::forms::setModalDriver([paso](QDialog& d) {
            // A cast to a reference throws if some other dialog is run, so a wrong window cannot
            // pass unnoticed.
            auto& forma = dynamic_cast<TFrmExcelex&>(d);
            // One dialog object is run several times in some tests; without the reset, a step that
            // presses nothing would return the result of the run before.
            d.setResult(0);
            paso(forma);
            return d.result();
        });
    }
    ~Elegir() { platform::forms::setModalDriver(m_previo); }
    // A copy would put the previous driver back twice, the first time too early.
    Elegir(const Elegir&) = delete;
    Elegir& operator=(const Elegir&) = delete;

private:
    platform::forms::ModalDriver m_previo;
};

// Looks for the common base class, because the tests press both push buttons and tool buttons.
// EXPECT is used since ASSERT needs a function that returns void.
QAbstractButton* boton(QDialog& d, const QString& nombre)
{
    auto* b = d.findChild<QAbstractButton*>(nombre);
    EXPECT_NE(b, nullptr) << nombre.toStdString();
    return b;
}

// Chooses the given fields, in this order, by selecting each and pressing the one-field arrow.
void elegirCampos(TFrmExcelex& d, const QStringList& codigos)
{
    for (const QString& codigo : codigos) {
        // The arrow moves whatever is selected, so an earlier selection would travel along and
        // spoil the order. The row is looked up on each turn because every move shortens the list.
        d.LstCdgDatos->clearSelection();
        const int fila = d.LstCdgDatos->indexOfCode(codigo);
        ASSERT_GE(fila, 0) << codigo.toStdString();
        d.LstCdgDatos->item(fila)->setSelected(true);
        boton(d, u"SpdBttnAsociaUno"_s)->click();
    }
}

// The user's folders in a scratch folder and the desktop's opener recorded.
class ExportarDialogo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_raiz.isValid());
        // The lambda reads apertura when a file is opened, so a test may change it after SetUp. It
        // holds this fixture, which is why TearDown puts the earlier opener back.
        m_previo = platform::forms::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return apertura;
        });
    }
    void TearDown() override { platform::forms::setDocumentOpener(m_previo); }

    platform::forms::Apertura apertura = platform::forms::Apertura::Abierto;

    // Must be declared before the two variables below, whose values are built from its path.
    // Members are destroyed in reverse order, so both of them end before the folder is removed.
    QTemporaryDir m_raiz;
    testsupport::ScopedEnv m_datos{"XDG_DATA_HOME", (m_raiz.path() + u"/datos"_s).toUtf8()};
    testsupport::ScopedEnv m_casa{"HOME", m_raiz.path().toUtf8()};
    QStringList abiertos;
    ScriptedPrompts avisos;
    platform::forms::DocumentOpener m_previo;
};

} // namespace

TEST_F(ExportarDialogo, ShowsItsPartsAndOffersTheFieldsOfEachExport)
{
    auto ds = empleados();
    TFrmExcelex d;
    EXPECT_EQ(d.size(), QSize(432, 348));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_EQ(d.BitBtn1->text(), u"&Aceptar"_s);
    EXPECT_EQ(d.BitBtn2->text(), u"&Cerrar"_s);
    EXPECT_EQ(d.ImgTalvex->toolTip(), u"Acerca de TalveX"_s);
    QStringList rotulos;
    for (const QLabel* l : d.findChildren<QLabel*>())
        rotulos << l->text();
    for (const QString& t :
         {u"Exportar"_s, u"Selección de Datos"_s, u"Datos Disponibles"_s, u"Datos Seleccionados"_s})
        EXPECT_TRUE(rotulos.contains(t)) << t.toStdString();
    EXPECT_EQ(d.scExcelExport1->objectName(), u"scExcelExport1"_s);
    EXPECT_EQ(d.ZAccessExport1->objectName(), u"ZAccessExport1"_s);
    {
        // Centred on the screen, not on a form in a corner that opens it.
        QWidget forma;
        // The centre of this form lies near (100, 75), so a dialog centred on its parent would
        // miss the screen's centre by far more than the 10 pixels tolerated below.
        forma.setGeometry(0, 0, 200, 150);
        forma.show();
        TFrmExcelex enEsquina(&forma);
        enEsquina.show();
        ASSERT_NE(enEsquina.screen(), nullptr);
        EXPECT_LE((enEsquina.geometry().center() - enEsquina.screen()->availableGeometry().center())
                      .manhattanLength(),
                  10);
    }

    const struct
    {
        // Holds a pointer to a member function; the dialog passed as first argument becomes the
        // object it is called on, so one loop covers both kinds of export.
        std::function<void(TFrmExcelex&, SClientDataSet*, const QString&)> entrada;
        QString usuario;
        QString titulo;
        QStringList ofrecidos;
    } casos[] = {
        {&TFrmExcelex::PStGn_CamposExp,
         u"A"_s,
         u"TalveX VEV - Exportar Excel"_s,
         {u"COD_EMPL"_s, u"NOM_EMPL"_s, u"SAL_BASI"_s, u"NOM_NIVE"_s, u"ACT_USUA"_s}},
        {&TFrmExcelex::PStGn_CamposExp,
         u"C"_s,
         u"TalveX VEV - Exportar Excel"_s,
         {u"COD_EMPL"_s, u"NOM_EMPL"_s, u"SAL_BASI"_s, u"NOM_NIVE"_s}},
        {&TFrmExcelex::AccessExport,
         u"D"_s,
         u"TalveX VEV - Exportar MS Access"_s,
         {u"COD_EMPL"_s, u"NOM_EMPL"_s, u"SAL_BASI"_s}},
    };
    // The same dialog serves the three cases, so each call has to reload the available list and
    // leave the chosen one empty.
    for (const auto& c : casos) {
        QString titulo;
        QStringList ofrecidos;
        // Starts at -1 so that a step that never ran is not mistaken for an empty list.
        int elegidos = -1;
        {
            Elegir cerrar([&](TFrmExcelex& f) {
                titulo = f.windowTitle();
                ofrecidos = f.LstCdgDatos->codes();
                elegidos = f.LstCdgSeleccion->count();
                boton(f, u"BitBtn2"_s)->click();
            });
            c.entrada(d, ds.get(), c.usuario);
        }
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(ofrecidos, c.ofrecidos) << c.usuario.toStdString();
        EXPECT_EQ(elegidos, 0);
    }
    // Closing writes nothing and opens nothing.
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(d.libro().isEmpty());
    EXPECT_TRUE(avisos.asked().isEmpty());
}

TEST_F(ExportarDialogo, ButtonsAndDoubleClicksMoveTheSelectedEntriesToTheEnd)
{
    auto ds = empleados();
    TFrmExcelex d;
    // Fills the list without running the dialog, so no driver is needed and the widgets can be
    // worked directly.
    d.CargarCamposExcel(*ds);
    // Positions 1 and 3 are the name and the level.
    d.LstCdgDatos->item(1)->setSelected(true);
    d.LstCdgDatos->item(3)->setSelected(true);
    boton(d, u"SpdBttnAsociaUno"_s)->click();
    EXPECT_EQ(d.LstCdgSeleccion->codes(), (QStringList{u"NOM_EMPL"_s, u"NOM_NIVE"_s}));
    EXPECT_EQ(d.LstCdgSeleccion->item(1)->text(), u"Nivel"_s);
    EXPECT_EQ(d.LstCdgDatos->codes(), (QStringList{u"COD_EMPL"_s, u"SAL_BASI"_s, u"ACT_USUA"_s}));

    // A double click on the chosen list gives back what is selected there.
    d.LstCdgSeleccion->item(0)->setSelected(true);
    // The signal is emitted by hand. The item is selected first because the handler moves the
    // selection, not the entry that was clicked.
    Q_EMIT d.LstCdgSeleccion->itemDoubleClicked(d.LstCdgSeleccion->item(0));
    EXPECT_EQ(d.LstCdgSeleccion->codes(), (QStringList{u"NOM_NIVE"_s}));
    EXPECT_EQ(d.LstCdgDatos->codes(),
              (QStringList{u"COD_EMPL"_s, u"SAL_BASI"_s, u"ACT_USUA"_s, u"NOM_EMPL"_s}));

    d.LstCdgDatos->item(0)->setSelected(true);
    Q_EMIT d.LstCdgDatos->itemDoubleClicked(d.LstCdgDatos->item(0));
    EXPECT_EQ(d.LstCdgSeleccion->codes(), (QStringList{u"NOM_NIVE"_s, u"COD_EMPL"_s}));

    // The rest follows in its current order, SAL, ACT, NOM: the name comes last because it was
    // given back after the others.
    boton(d, u"SpdBttnAsociaTodo"_s)->click();
    EXPECT_EQ(d.LstCdgDatos->count(), 0);
    EXPECT_EQ(d.LstCdgSeleccion->codes(), (QStringList{u"NOM_NIVE"_s, u"COD_EMPL"_s, u"SAL_BASI"_s,
                                                       u"ACT_USUA"_s, u"NOM_EMPL"_s}));
    boton(d, u"SpdBttnDisponerTodo"_s)->click();
    EXPECT_EQ(d.LstCdgSeleccion->count(), 0);
    EXPECT_EQ(d.LstCdgDatos->count(), 5);
}

TEST_F(ExportarDialogo, AcceptWithoutFieldsIsRefusedAndTheDialogStaysOpen)
{
    auto ds = empleados();
    TFrmExcelex d;
    d.setPrograma(u"BIEMPLE"_s);
    int resultadoVacio = -1;
    {
        // Both presses happen within one run of the dialog. The first is refused and leaves the
        // result at 0, read before the second press can change it; choosing a field then makes the
        // same button accept.
        Elegir elegir([&](TFrmExcelex& f) {
            boton(f, u"BitBtn1"_s)->click();
            resultadoVacio = f.result();
            elegirCampos(f, {u"NOM_EMPL"_s});
            boton(f, u"BitBtn1"_s)->click();
        });
        d.PStGn_CamposExp(ds.get(), u"A"_s);
    }
    EXPECT_EQ(resultadoVacio, 0);
    ASSERT_EQ(avisos.asked().size(), 1);
    EXPECT_EQ(avisos.asked().front(),
              (ScriptedPrompts::Prompt{platform::forms::Prompts::Kind::Warning,
                                       u"TalveX VEV - Exportar Excel"_s,
                                       u"Debe seleccionar al menos un campo para exportar."_s}));
    // The second press went through: the workbook of the one field was written and opened.
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = platform::report::test::readXlsx(abiertos.front());
    ASSERT_TRUE(hoja.error.isEmpty()) << hoja.error.toStdString();
    EXPECT_EQ(hoja.cells.value(u"A1"_s).value, u"Nombre"_s);
    // A single chosen field gives a single column.
    EXPECT_FALSE(hoja.cells.contains(u"B1"_s));
}

TEST_F(ExportarDialogo, TheWorkbookGoesToThePrivateFolderInTheChosenOrder)
{
    auto ds = empleados();
    // The cursor starts on the second row: the export must still write both rows and come back to
    // it, as the recNo check at the end confirms.
    ds->next(); // the current record is kept
    const QString carpeta = m_raiz.path() + u"/datos/Brevanta/Talvex/exportar"_s;
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // A leftover workbook of the same program, made two days old below; the export is expected to
    // delete it.
    const QString viejo = carpeta + u"/BIEMPLE_20200101_000000.xlsx"_s;
    {
        QFile f(viejo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte has to reach the file before its time is set, or a later write would bring the
        // modification time back to now.
        f.flush();
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                  QFileDevice::FileModificationTime));
    }
    // The name carries whole seconds, so its time can seem earlier than the real start; the slack
    // here and in the comparison below absorbs that.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);

    TFrmExcelex d;
    d.setPrograma(u"BIEMPLE"_s);
    {
        Elegir elegir([](TFrmExcelex& f) {
            // Deliberately not the dataset's order: salary goes to column A, level to B, name to C
            // and code to D.
            elegirCampos(f, {u"SAL_BASI"_s, u"NOM_NIVE"_s, u"NOM_EMPL"_s, u"COD_EMPL"_s});
            boton(f, u"BitBtn1"_s)->click();
        });
        d.PStGn_CamposExp(ds.get(), u"C"_s);
    }
    EXPECT_FALSE(QFile::exists(viejo));
    ASSERT_EQ(abiertos, QStringList{d.libro()});
    const QFileInfo libro(d.libro());
    EXPECT_EQ(libro.absolutePath(), QFileInfo(carpeta).absoluteFilePath());
    const QString nombre = libro.fileName();
    ASSERT_TRUE(nombre.startsWith(u"BIEMPLE_"_s) && nombre.endsWith(u".xlsx"_s))
        << nombre.toStdString();
    // "BIEMPLE_" takes 8 characters and the stamp 15: eight digits of date, an underscore and six
    // of time.
    const QDateTime momento = QDateTime::fromString(nombre.mid(8, 15), u"yyyyMMdd_HHmmss"_s);
    ASSERT_TRUE(momento.isValid()) << nombre.toStdString();
    EXPECT_GE(momento, antes.addSecs(-1));
    EXPECT_LE(momento, QDateTime::currentDateTime());
    const QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions dueno =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The mask drops the bits Qt reports for the current user, leaving owner, group and others.
    // The folder is open to its owner alone, and the workbook is neither executable nor visible to
    // anyone else.
    EXPECT_EQ(QFile::permissions(carpeta) & (ajenos | dueno), dueno);
    EXPECT_EQ(QFile::permissions(d.libro()) & (ajenos | dueno),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const auto hoja = platform::report::test::readXlsx(d.libro());
    ASSERT_TRUE(hoja.error.isEmpty()) << hoja.error.toStdString();
    EXPECT_EQ(hoja.cells.value(u"A1"_s).value, u"Salario"_s);
    EXPECT_EQ(hoja.cells.value(u"B1"_s).value, u"Nivel"_s);
    EXPECT_EQ(hoja.cells.value(u"C1"_s).value, u"Nombre"_s);
    EXPECT_EQ(hoja.cells.value(u"D1"_s).value, u"Código"_s);
    EXPECT_FALSE(hoja.cells.contains(u"E1"_s)); // the audit column was not offered
    EXPECT_TRUE(hoja.cells.value(u"A2"_s).isNumber);
    EXPECT_DOUBLE_EQ(hoja.cells.value(u"A2"_s).value.toDouble(), 1500.5);
    EXPECT_EQ(hoja.cells.value(u"B2"_s).value, u"Sede"_s);
    // Row 1 holds the captions, so the second employee is on row 3.
    EXPECT_EQ(hoja.cells.value(u"C3"_s).value, u"=1+1"_s);
    EXPECT_FALSE(hoja.cells.value(u"C3"_s).isNumber);
    EXPECT_EQ(hoja.cells.value(u"D3"_s).value, u"9"_s);
    EXPECT_EQ(ds->recNo(), 2);
}

// An export that fails leaves no empty workbook behind in the folder, and none is opened.
TEST_F(ExportarDialogo, AFailedExportLeavesNoWorkbook)
{
    auto ds = empleados();
    const QString carpeta = m_raiz.path() + u"/datos/Brevanta/Talvex/exportar"_s;
    TFrmExcelex d;
    d.setPrograma(u"BIEMPLE"_s);
    {
        // The dataset closes while the dialog is open (another window refreshed it, say).
        Elegir elegir([&ds](TFrmExcelex& f) {
            elegirCampos(f, {u"NOM_EMPL"_s});
            boton(f, u"BitBtn1"_s)->click();
            // Closing after the accept button leaves the dialog accepted, so the failure comes
            // when the rows are about to be read and not from a refused dialog.
            ds->close();
        });
        EXPECT_THROW(d.PStGn_CamposExp(ds.get(), u"A"_s), platform::Exception);
    }
    // The folder exists, so the export got at least as far as preparing it. Hidden files are
    // listed too, so a temporary one left behind would also fail the test.
    ASSERT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(d.libro().isEmpty());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(ExportarDialogo, TheDatabaseIsANewFileAndNeverTheFormsOwn)
{
    auto ds = empleados();
    const QString conexion = m_raiz.filePath(u"nomina.db"_s);
    {
        QFile f(conexion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text is enough: the file stands for the form's database, and its bytes are
        // compared at the end.
        f.write("la base de la forma");
    }
    const auto elegirTodo = [](TFrmExcelex& f) {
        boton(f, u"SpdBttnAsociaTodo"_s)->click();
        boton(f, u"BitBtn1"_s)->click();
    };

    // The four answers are used in order, one for each AccessExport below: a new file, the form's
    // own database, the suite's database and a cancelled dialog. Adding or moving an export means
    // changing this queue as well.
    platform::forms::ScriptedChoosers archivos;
    // Given without an extension; the file is written as Empleados.sqlite.
    archivos.answerPath(m_raiz.filePath(u"Empleados"_s));
    archivos.answerPath(m_raiz.filePath(u"NOMINA.DB"_s));
    archivos.answerPath(platform::appserver::embeddedDatabaseFile());
    archivos.answerPath(QString());
    TFrmExcelex d;
    // Tells the dialog which file the form is working on, so that it can refuse it as a target.
    d.setArchivoConexion(conexion);
    {
        Elegir elegir(elegirTodo);
        d.AccessExport(ds.get(), u"A"_s);
    }
    ASSERT_EQ(archivos.asked().size(), 1);
    EXPECT_EQ(
        archivos.asked().front(),
        (platform::forms::ScriptedChoosers::Request{
            platform::forms::ScriptedChoosers::Kind::SaveFile, u"TalveX VEV - Exportar MS Access"_s,
            platform::suitepaths::documentsFolder(), u"Base de datos SQLite (*.sqlite)"_s}));
    const QString escrito = m_raiz.filePath(u"Empleados.sqlite"_s);
    ASSERT_TRUE(QFile::exists(escrito));
    {
        // Reopens the file as a real database instead of just checking that it exists. The rows
        // are in a table called Datos, with a column for each chosen field.
        platform::db::ConnectionSettings s;
        s.engine = platform::db::ConnectionSettings::Engine::SQLite;
        s.file = escrito;
        const auto c = platform::db::Connection::open(s);
        // Sorted by code, so row 0 is employee 7 and row 1 is employee 9; the positions read below
        // follow the order of this SELECT.
        const auto filas =
            c->run(u"SELECT COD_EMPL, NOM_EMPL, SAL_BASI, ACT_USUA FROM Datos ORDER BY 1"_s, {})
                .rows;
        ASSERT_EQ(filas.size(), 2);
        EXPECT_EQ(filas.at(0).at(1).toString(), u"Ana"_s);
        EXPECT_DOUBLE_EQ(filas.at(0).at(2).toDouble(), 1500.5);
        EXPECT_EQ(filas.at(1).at(3).toString(), u"ADMIN"_s);
        // The calculated field is not stored data: not offered, no column.
        EXPECT_THROW(c->run(u"SELECT NOM_NIVE FROM Datos"_s, {}), platform::db::DbError);
    }

    // The form's own database, named in other letters: refused, untouched.
    {
        Elegir elegir(elegirTodo);
        EXPECT_THROW(d.AccessExport(ds.get(), u"A"_s), platform::Exception);
    }
    // Nor the suite's.
    {
        Elegir elegir(elegirTodo);
        EXPECT_THROW(d.AccessExport(ds.get(), u"A"_s), platform::Exception);
    }
    // The refusal must not create the suite's file either.
    EXPECT_FALSE(QFile::exists(platform::appserver::embeddedDatabaseFile()));
    QFile f(conexion);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("la base de la forma"));
    // A refused name is not turned into a new one by adding the extension.
    EXPECT_FALSE(QFile::exists(m_raiz.filePath(u"NOMINA.DB.sqlite"_s)));

    // A cancelled save dialog writes nothing.
    {
        Elegir elegir(elegirTodo);
        d.AccessExport(ds.get(), u"A"_s);
    }
    // Four requests for four exports: the two refusals came after a path had been chosen.
    EXPECT_EQ(archivos.asked().size(), 4);
    EXPECT_EQ(QDir(m_raiz.path()).entryList(QDir::Files),
              (QStringList{u"Empleados.sqlite"_s, u"nomina.db"_s}));
}

TEST_F(ExportarDialogo, ACutTextAndAWorkbookTheDesktopCannotOpenAreTold)
{
    auto ds = empleados();
    ds->edit();
    // Replaces the first employee's name with 40000 characters, above the 32767 that an Excel cell
    // can hold.
    ds->field(1).setValue(QString(40000, u'x'));
    ds->post();
    // The recording opener returns this value from now on, as if no application could open the
    // workbook.
    apertura = platform::forms::Apertura::SinAplicacion;
    TFrmExcelex d;
    d.setPrograma(u"BIEMPLE"_s);
    {
        Elegir elegir([](TFrmExcelex& f) {
            elegirCampos(f, {u"NOM_EMPL"_s});
            boton(f, u"BitBtn1"_s)->click();
        });
        d.PStGn_CamposExp(ds.get(), u"A"_s);
    }
    ASSERT_EQ(abiertos, QStringList{d.libro()});
    // Two notices in order: first the cut text, naming the column by its caption, then the path of
    // the workbook that could not be opened. The workbook stays on disk in spite of both.
    ASSERT_EQ(avisos.asked().size(), 2);
    EXPECT_EQ(avisos.asked().at(0).kind, platform::forms::Prompts::Kind::Warning);
    EXPECT_TRUE(avisos.asked().at(0).text.contains(u"Nombre"_s))
        << avisos.asked().at(0).text.toStdString();
    EXPECT_EQ(
        avisos.asked().at(1),
        (ScriptedPrompts::Prompt{platform::forms::Prompts::Kind::Information,
                                 u"TalveX VEV - Exportar Excel"_s, tx::libroSinAbrir(d.libro())}));
    const auto hoja = platform::report::test::readXlsx(d.libro());
    // Cut at the limit exactly, so 40000 - 32767 = 7233 characters are lost and the rest is kept.
    EXPECT_EQ(hoja.cells.value(u"A2"_s).value.size(), 32767);
}
