/*
 * Drives the new-merge window, TFrmCrearWord, from the choice of fields to the stored GN_CWORD
 * row: through the positions form in most tests, and on its own in the last two. The fixture gives
 * each test its own home, desktop folder and xdg-open, and replaces the modal driver so that the
 * window is shown, handed to accion and closed without a user. A test therefore sets accion and
 * queues its answers first, then opens the window. What it left behind is read afterwards from the
 * files in carpeta, the recorded program arguments, the prompts and combinaciones().
 */
#include "MaestroWordTextos.h"
#include "UCrearWord.h"
#include "UCrearWordTextos.h"
#include "UINFOP50.h"
#include "UgnnormaPrueba.h"
#include "choosers.h"
#include "connection.h"
#include "testsupport.h"
#include "zscmbcodigo.h"
#include "zsdbqbe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using master::TFrmCrearWord;
using platform::forms::ScriptedChoosers;
using testsupport::ScopedEnv;
namespace tw = master::textos;
using Aviso = platform::forms::ScriptedPrompts::Prompt;
using Tipo = platform::forms::Prompts::Kind;

namespace {

// A file that can't be opened reads as empty, so a missing file fails the comparisons below
// instead of stopping the test.
QByteArray leer(const QString& archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT returns from this helper alone: the failure is recorded, but the calling test goes
// on.
void escribir(const QString& archivo, const QByteArray& bytes)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << archivo.toStdString();
    f.write(bytes);
}

// The positions form over a desktop of its own and a fake xdg-open (exit ZN_XDG_EXIT, the
// default 0) as the only program on PATH. The new-merge window runs through a driver that shows
// it, lets the test act on it and closes it.
class CrearWordForma : public FormaMaestroTest
{
protected:
    using Accion = std::function<void(TFrmCrearWord& crear)>;

    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        // A skip or a fatal failure in the base ends just the base's SetUp, so it has to be looked
        // for here before the rest is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().mkpath(raiz.filePath(u"config"_s)));
        // On Linux the desktop folder is looked up in this file under XDG_CONFIG_HOME. Pointing it
        // at escritorio keeps the window's files in the temporary folder, away from the real
        // desktop.
        escribir(raiz.filePath(u"config/user-dirs.dirs"_s),
                 "XDG_DESKTOP_DIR=\"" + QFile::encodeName(escritorio) + "\"\n");
        ASSERT_TRUE(QDir().mkpath(raiz.filePath(u"bin"_s)));
        const QString xdg = raiz.filePath(u"bin/xdg-open"_s);
        // Appends rather than overwrites, so the record holds one line for each opening and a
        // comparison with a single line also proves that there was just one.
        escribir(xdg, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$ZN_XDG_ARGS\"\n"
                      "exit \"${ZN_XDG_EXIT:-0}\"\n");
        QFile(xdg).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Runs in place of the dialog's own event loop, on the caller's stack. The call that opens
        // the window returns after accion is done and the window is rejected, which is why the
        // tests' lambdas can capture locals by reference. Any other dialog is turned down without
        // being shown.
        m_anterior = platform::forms::setModalDriver([this](QDialog& d) {
            auto* crear = qobject_cast<TFrmCrearWord*>(&d);
            if (!crear)
                return int(QDialog::Rejected);
            ++ventanas;
            crear->show();
            if (accion)
                accion(*crear);
            crear->reject();
            return crear->result();
        });
    }
    void TearDown() override
    {
        // The installed driver captures this fixture, so it must be replaced before the fixture
        // goes away.
        platform::forms::setModalDriver(std::move(m_anterior));
        FormaMaestroTest::TearDown();
    }

    // The form started, the master open on company 1's positions.
    void abrirMaestro()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        // Applied without conditions of the test's own, this opens the master. The ASSERTs leave
        // this helper alone, not the test that called it.
        form->DBQbe1->apply();
        ASSERT_TRUE(form->CdsBiCargo->active());
        // Drops whatever was asked during the start, so that tests can compare the whole list of
        // prompts.
        prompts.clear();
    }
    void filtrar(const QString& campo, const QString& valor)
    {
        form->DBQbe1->setConditions({{campo, platform::forms::Operador::Igual, valor, {}}});
        form->DBQbe1->apply();
    }

    // Selects by code, not by position, and moves the entries with the window's own button. A code
    // that is not available fails the test before anything is moved.
    static void elegir(TFrmCrearWord& c, const QStringList& codigos)
    {
        c.ZLCDisp->clearSelection();
        for (const QString& codigo : codigos) {
            const int i = c.ZLCDisp->indexOfCode(codigo);
            ASSERT_GE(i, 0) << codigo.toStdString();
            c.ZLCDisp->item(i)->setSelected(true);
        }
        c.SBSeleccionarAlgunos->click();
    }
    // The field's label as the form shows it, which is what the title line of the data file is
    // expected to carry.
    QString titulo(const char* campo) const
    {
        return form->CdsBiCargo->fieldByName(QLatin1String(campo)).displayLabel();
    }

    // Reads through a connection of its own, so it sees what is stored. Callers use positions: 0
    // number, 1 name, 2 data file, 3 template, 4 field list, 5 user, 6 state, 7 program. Ordering
    // by number puts the newest merge last.
    QList<QList<QVariant>> combinaciones()
    {
        auto base = platform::db::Connection::open(settings());
        return base
            ->run(u"SELECT RMT_CWOR, NOM_CWOR, RUT_DATA, RUT_PLAN, CAM_GENE, ACT_USUA, "
                  "ACT_ESTA, FOR_CWOR FROM GN_CWORD ORDER BY RMT_CWOR"_s,
                  {})
            .rows;
    }
    // A merge stored earlier by another user, under the same program as the form; its two paths
    // lead nowhere.
    void combinacion(int numero)
    {
        exec({u"INSERT INTO GN_CWORD (ACT_USUA, ACT_ESTA, FOR_CWOR, RMT_CWOR, NOM_CWOR, "
              "RUT_PLAN, RUT_DATA, CAM_GENE) VALUES ('OTRO', 'A', :F, :N, 'Vieja', "
              "'/no/p.docx', '/no/d.txt', 'COD_CARG')"_s,
              master::TFrmBiCargo::programa(), numero});
    }

    // Order matters from here on: the paths are derived from raiz, and the environment settings
    // from the paths. As members they are all in place before SetUp runs and the form opens.
    QTemporaryDir raiz;
    const QString escritorio = raiz.filePath(u"casa/Escritorio"_s);
    const QString carpeta = escritorio + u"/Talvex Combinacion Word/"_s;
    const QString args = raiz.filePath(u"args"_s);
    ScopedEnv home{"HOME", QFile::encodeName(raiz.filePath(u"casa"_s))};
    ScopedEnv config{"XDG_CONFIG_HOME", QFile::encodeName(raiz.filePath(u"config"_s))};
    ScopedEnv path{"PATH", QFile::encodeName(raiz.filePath(u"bin"_s))};
    ScopedEnv argsEnv{"ZN_XDG_ARGS", QFile::encodeName(args)};
    Accion accion;
    int ventanas = 0;

private:
    platform::forms::ModalDriver m_anterior;
};

// The whole road: the button opens the window over the program's merges, the data file holds the
// rows of the master's current condition only, the template is made and opened, and the stored
// definition takes the next number after the largest.
TEST_P(CrearWordForma, ANewMergeWritesTheFilteredRowsAndIsStoredAfterTheLargestNumber)
{
    // Numbers 1 and 3 leave a gap on purpose. The next number must be 3 + 1 = 4; filling the gap
    // would give 2 and counting the rows would give 3. The suggested file names carry it as 04.
    combinacion(1);
    combinacion(3);
    abrirMaestro();
    filtrar(u"COD_CARG"_s, u"C02"_s);
    ASSERT_EQ(form->CdsBiCargo->recordCount(), 1);
    // Queued ahead, since the question comes up inside accion, when BtnGuardar is clicked.
    prompts.answer(true); // store it
    // Left empty if the queued call never ran, so comparing it with false later proves both that
    // events ran during the walk and that the button was disabled then.
    std::optional<bool> habilitadaDuranteElRecorrido;
    accion = [&](TFrmCrearWord& c) {
        EXPECT_EQ(c.windowTitle(), master::textos_crear::titulo(platform::Application::title()));
        EXPECT_EQ(c.LblDireDatos->text(), carpeta);
        EXPECT_EQ(c.LblDirePlantilla->text(), carpeta);
        EXPECT_EQ(c.EdtNomRepo->text(), u"Combinación Word 4"_s);
        EXPECT_EQ(c.EdtFileDatos->text(), u"CW_Data04_FrmBiCargo.txt"_s);
        EXPECT_EQ(c.EdtFilePlantilla->text(), u"CW_Plan04_FrmBiCargo.docx"_s);
        // Both stay disabled until the data file has been generated.
        EXPECT_FALSE(c.BtnPlantilla->isEnabled());
        EXPECT_FALSE(c.BtnGuardar->isEnabled());
        elegir(c, {u"NOM_CARG"_s, u"COD_CARG"_s});
        // Chosen in the available list's order.
        EXPECT_EQ(c.ZLCSele->codes(), (QStringList{u"COD_CARG"_s, u"NOM_CARG"_s}));
        // Seen from inside the walk, where events run at every record.
        QMetaObject::invokeMethod(
            &c, [&] { habilitadaDuranteElRecorrido = c.BtnGenerar->isEnabled(); },
            Qt::QueuedConnection);
        // Returns when the walk is over. The call queued above runs somewhere inside it, which is
        // where BtnGenerar must be disabled, so that a second click can't start another walk over
        // the same master.
        c.BtnGenerar->click();
        EXPECT_TRUE(c.gBoGeneroReporte);
        EXPECT_TRUE(c.BtnGenerar->isEnabled());
        EXPECT_TRUE(c.BtnPlantilla->isEnabled());
        c.BtnPlantilla->click();
        c.BtnGuardar->click();
        EXPECT_TRUE(c.gBoCreoReporte);
        // Storing ends the round: the chosen list is emptied and both buttons go back to their
        // state at the opening.
        EXPECT_EQ(c.ZLCSele->count(), 0);
        EXPECT_FALSE(c.BtnPlantilla->isEnabled());
        EXPECT_FALSE(c.BtnGuardar->isEnabled());
    };
    form->SpBAyuda->click();
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(habilitadaDuranteElRecorrido, std::optional<bool>(false));

    const QString datos = carpeta + u"CW_Data04_FrmBiCargo.txt"_s;
    const QString plantilla = carpeta + u"CW_Plan04_FrmBiCargo.docx"_s;
    // Every value, the last one too, is followed by a tab, and lines end in CR LF. For C02 that is
    // "C02", tab, "Jefe", tab, line end. C01 is absent because of the master's condition. The
    // bytes are Latin-1.
    EXPECT_EQ(leer(datos),
              (titulo("COD_CARG") + u"\t"_s + titulo("NOM_CARG") + u"\t\r\nC02\tJefe\t\r\n"_s)
                  .toLatin1());
    // A .docx is a zip archive, and those begin with "PK".
    EXPECT_TRUE(leer(plantilla).startsWith("PK")) << "an empty document was made";
    EXPECT_EQ(leer(args), QFile::encodeName(plantilla) + "\n");
    EXPECT_EQ(prompts.asked(), (QList<Aviso>{{Tipo::Question, platform::Application::title(),
                                              tw::WordPreguntaGuardar()}}));

    const auto filas = combinaciones();
    ASSERT_EQ(filas.size(), 3);
    const QList<QVariant>& nueva = filas.back();
    EXPECT_EQ(nueva.value(0).toInt(), 4);
    // Trimmed, so that blanks padding a column do not matter to the comparison.
    EXPECT_EQ(nueva.value(1).toString().trimmed(), u"Combinación Word 4"_s);
    EXPECT_EQ(nueva.value(2).toString().trimmed(), datos);
    EXPECT_EQ(nueva.value(3).toString().trimmed(), plantilla);
    EXPECT_EQ(nueva.value(4).toString().trimmed(), u"COD_CARG,NOM_CARG"_s);
    EXPECT_EQ(nueva.value(5).toString().trimmed(), usuario);
    EXPECT_EQ(nueva.value(6).toString().trimmed(), u"A"_s);
    EXPECT_EQ(nueva.value(7).toString().trimmed(), master::TFrmBiCargo::programa());

    // The Word submenu offers the stored merge at once, and its "&Insertar" opens the window.
    QMenu* word = form->Correo1->findChild<QMenu*>(u"MnuWord"_s);
    ASSERT_NE(word, nullptr);
    QStringList items;
    for (QAction* a : word->actions())
        items << a->text();
    EXPECT_TRUE(items.contains(u"&4 Combinación Word 4"_s)) << items.join(u'|').toStdString();
    // The first action expects number 4 in the names and stores a merge, so it is replaced by an
    // empty one before the window opens again.
    accion = [](TFrmCrearWord&) {};
    QAction* insertar = nullptr;
    for (QAction* a : word->actions())
        if (a->objectName() == u"MnuWordInsertar"_s)
            insertar = a;
    ASSERT_NE(insertar, nullptr);
    insertar->trigger();
    EXPECT_EQ(ventanas, 2);
}

// "&Generar" refuses before anything is written: no field, no open master, a master without
// records, no data file name.
TEST_P(CrearWordForma, GenerarRefusesWithoutFieldsOrRecordsAndWritesNothing)
{
    // Each case breaks one condition and meets those tested before it, so the message tells which
    // check refused.
    const struct
    {
        const char* caso;
        bool abierto;
        const char* codigo; // the master's condition
        bool elegir;
        const char* archivo;
        QString mensaje;
    } casos[] = {
        {"no field", true, "C01", false, "CW.txt", tw::WordSinCampos()},
        {"master closed", false, nullptr, true, "CW.txt", tw::WordSinDatosAbiertos()},
        {"empty master", true, "XX", true, "CW.txt", tw::WordSinRegistros()},
        {"no file name", true, "C01", true, "  ", tw::WordSinArchivoDatos()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        form.reset();
        abrirMaestro();
        // This case has no condition to apply, because filtrar() would open the master again.
        if (!c.abierto)
            form->CdsBiCargo->close();
        if (c.codigo)
            filtrar(u"COD_CARG"_s, QString::fromLatin1(c.codigo));
        accion = [&](TFrmCrearWord& crear) {
            if (!c.abierto) // a field chosen while the master was still open
                crear.ZLCSele->addItemCodigo(u"Código"_s, u"COD_CARG"_s);
            else if (c.elegir)
                elegir(crear, {u"COD_CARG"_s});
            // The last case passes two blanks, which must count as no name at all.
            crear.EdtFileDatos->setText(QString::fromLatin1(c.archivo));
            crear.BtnGenerar->click();
            EXPECT_FALSE(crear.gBoGeneroReporte);
            EXPECT_FALSE(crear.BtnGuardar->isEnabled());
        };
        form->NuevaCombinacionWord();
        EXPECT_EQ(prompts.asked(),
                  (QList<Aviso>{{Tipo::Error, platform::Application::title(), c.mensaje}}))
            << (prompts.asked().isEmpty() ? std::string()
                                          : prompts.asked().front().text.toStdString());
        // Also holds when the folder itself has not been made.
        EXPECT_TRUE(QDir(carpeta).isEmpty(QDir::Files | QDir::NoDotAndDotDot)) << "nothing written";
    }
}

// The walk is driven through the process information window: it names the item and the process,
// and a press of "Detener Proceso" keeps the title line and the records done.
TEST_P(CrearWordForma, StoppingTheWalkKeepsTheRecordsDone)
{
    // A third position is needed: with the stop taking effect after the second record, there has
    // to be one left that is not written.
    exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
          "VALUES (1, 'C03', '14', 'Director')"_s});
    abrirMaestro();
    ASSERT_EQ(form->CdsBiCargo->recordCount(), 3);
    QString item;
    QString mensaje;
    accion = [&](TFrmCrearWord& c) {
        elegir(c, {u"COD_CARG"_s});
        // Heard where the window lets events run; the stop is pressed as the second record
        // starts, once the first one has named the process. That record is still written.
        std::function<void()> vigilar = [&] {
            // Neither the information window nor its message exists when the first call runs, so
            // the function queues itself again until both are there. Its captures stay valid, as
            // it is run from within the click on BtnGenerar below, which returns after the walk.
            auto* info = c.findChild<master::TFrmInfoP50*>();
            if (!info || info->LMensajeDelProceso->text().isEmpty()) {
                QMetaObject::invokeMethod(&c, vigilar, Qt::QueuedConnection);
                return;
            }
            item = info->LNombreItemActual->text();
            mensaje = info->LMensajeDelProceso->text();
            info->BDetenerProceso->click();
        };
        QMetaObject::invokeMethod(&c, vigilar, Qt::QueuedConnection);
        c.BtnGenerar->click();
    };
    form->NuevaCombinacionWord();
    EXPECT_EQ(item, tw::WordGenerandoRegistros());
    EXPECT_EQ(mensaje, tw::WordMensajeProceso());
    // The title line, C01 and C02 are kept; C03 is the record the stop left out.
    EXPECT_EQ(leer(carpeta + u"CW_Data01_FrmBiCargo.txt"_s),
              (titulo("COD_CARG") + u"\t\r\nC01\t\r\nC02\t\r\n"_s).toLatin1());
}

// Answering No to the overwrite question keeps the file byte for byte; the question names it.
TEST_P(CrearWordForma, KeepingAnExistingDataFileLeavesItUntouched)
{
    abrirMaestro();
    const QString datos = carpeta + u"CW_Data01_FrmBiCargo.txt"_s;
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Starts with a UTF-8 byte order mark, so even a rewrite of the same text in another encoding
    // would show up in the comparison.
    const QByteArray antes("\xEF\xBB\xBFviejo\tcontenido\r\n");
    escribir(datos, antes);
    prompts.answer(false);
    accion = [&](TFrmCrearWord& c) {
        elegir(c, {u"COD_CARG"_s});
        c.BtnGenerar->click();
    };
    form->NuevaCombinacionWord();
    EXPECT_EQ(leer(datos), antes);
    // The question is the whole list: answering No brings no error message after it.
    EXPECT_EQ(prompts.asked(), (QList<Aviso>{{Tipo::Question, platform::Application::title(),
                                              tw::WordSobreescribir(datos)}}));
}

// The stored field list must fit its column: 255 characters are stored, 256 are refused with the
// storing prefix and leave no row.
TEST_P(CrearWordForma, AFieldListOverItsColumnIsRefusedAndNothingIsStored)
{
    abrirMaestro();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Storing checks that both files exist, so they are put there by hand; the lengths are then
    // the one thing that can refuse.
    escribir(carpeta + u"d.txt"_s, "x\t\r\n");
    escribir(carpeta + u"p.docx"_s, "PK");
    // 256 goes first, so that the refused pass can expect an empty table. The other way round, the
    // row stored with 255 would still be there.
    for (const int largo : {256, 255}) {
        SCOPED_TRACE(largo);
        prompts.clear();
        prompts.answer(true);
        accion = [&](TFrmCrearWord& c) {
            c.EdtFileDatos->setText(u"d.txt"_s);
            c.EdtFilePlantilla->setText(u"p.docx"_s);
            // 31 names of seven characters, each with its comma, make 248; the last one fills up.
            for (int i = 0; i < 31; ++i)
                c.ZLCSele->addItemCodigo(u"t"_s, u"CAMPO%1"_s.arg(i, 2, 10, QLatin1Char('0')));
            // With 248 characters used, this adds 8 for a total of 256, or 7 for 255. It is the
            // last entry and has no comma after it.
            c.ZLCSele->addItemCodigo(u"t"_s, QString(largo - 248, QLatin1Char('Z')));
            ASSERT_EQ(c.ListaCamposGenerados().size(), largo);
            // Enabled by hand because no data file was generated through the window in this test.
            c.BtnGuardar->setEnabled(true);
            c.BtnGuardar->click();
            EXPECT_EQ(c.gBoCreoReporte, largo == 255);
        };
        form->NuevaCombinacionWord();
        if (largo == 256) {
            // The storing question was asked and answered before, so the refusal is the last
            // prompt and not the only one.
            EXPECT_EQ(prompts.asked().back(),
                      (Aviso{Tipo::Error, platform::Application::title(),
                             master::textos_crear::errorGuardar() +
                                 tw::WordDemasiadoLargo(u"CAM_GENE"_s, 256, 255)}));
            EXPECT_TRUE(combinaciones().isEmpty());
        } else {
            ASSERT_EQ(combinaciones().size(), 1);
            // The full length comes back, so nothing was cut off on the way to the column.
            EXPECT_EQ(combinaciones().front().value(4).toString().trimmed().size(), 255);
        }
    }
}

// Storing needs both files on disk.
TEST_P(CrearWordForma, StoringWithoutTheFilesIsRefused)
{
    abrirMaestro();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const struct
    {
        const char* caso;
        bool datos;
        QString mensaje;
    } casos[] = {{"no data file", false, tw::WordDatosNoExiste()},
                 {"no template", true, tw::WordPlantillaNoExiste()}};
    // The order of the cases counts: d.txt is written in the second and not removed, so the case
    // without a data file has to come first. p.docx is missing in both.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompts.clear();
        prompts.answer(true);
        if (c.datos)
            escribir(carpeta + u"d.txt"_s, "x\t\r\n");
        accion = [&](TFrmCrearWord& crear) {
            crear.EdtFileDatos->setText(u"d.txt"_s);
            crear.EdtFilePlantilla->setText(u"p.docx"_s);
            elegir(crear, {u"COD_CARG"_s});
            crear.BtnGuardar->setEnabled(true);
            crear.BtnGuardar->click();
            EXPECT_FALSE(crear.gBoCreoReporte);
            // A refusal keeps the chosen fields, so the user can try again; a successful store
            // would have emptied the list.
            EXPECT_EQ(crear.ZLCSele->count(), 1);
        };
        form->NuevaCombinacionWord();
        EXPECT_EQ(prompts.asked().back(),
                  (Aviso{Tipo::Error, platform::Application::title(),
                         master::textos_crear::errorGuardar() + c.mensaje}));
        EXPECT_TRUE(combinaciones().isEmpty());
    }
}

// "&Plantilla": the desktop's opener missing, or reporting no application (exit 3), is told with
// the error icon; any other failure (exit 4) is the desktop's to report.
TEST_P(CrearWordForma, TheTemplateButtonTellsOnlyAMissingProgram)
{
    abrirMaestro();
    const struct
    {
        const char* caso;
        bool conOpener;
        const char* salida;
        bool aviso;
    } casos[] = {{"no xdg-open", false, "0", true},
                 {"exit 3", true, "3", true},
                 {"exit 4", true, "4", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompts.clear();
        QTemporaryDir vacio;
        const ScopedEnv salida("ZN_XDG_EXIT", c.salida);
        // Optional because a single case needs the empty PATH. It is declared outside the if so
        // that the setting lasts until the end of the pass, beyond the opening of the window.
        std::optional<ScopedEnv> sinPrograma;
        if (!c.conOpener)
            sinPrograma.emplace("PATH", QFile::encodeName(vacio.path()));
        accion = [&](TFrmCrearWord& crear) {
            // Enabled by hand, since nothing has been generated; the template button is tested by
            // itself.
            crear.BtnPlantilla->setEnabled(true);
            crear.BtnPlantilla->click();
        };
        form->NuevaCombinacionWord();
        const QList<Aviso> esperado =
            c.aviso ? QList<Aviso>{{Tipo::Error, platform::Application::title(), tw::WordNoAbre()}}
                    : QList<Aviso>{};
        EXPECT_EQ(prompts.asked(), esperado);
        // Already true after the first case, in which there was no program to open it: the
        // template is made whether or not it can be shown.
        EXPECT_TRUE(leer(carpeta + u"CW_Plan01_FrmBiCargo.docx"_s).startsWith("PK"));
    }
}

// The folder buttons start at the label's folder and put the chosen one there, with its "/".
TEST_P(CrearWordForma, TheFolderButtonsTakeTheChosenFolder)
{
    abrirMaestro();
    ScriptedChoosers choosers;
    // The answers are used in the order of the clicks below: the first for the data folder, the
    // second for the template folder.
    choosers.answerPath(raiz.filePath(u"datos"_s));
    choosers.answerPath(QString()); // cancelled
    accion = [&](TFrmCrearWord& c) {
        c.SBFileData->click();
        c.SBFilePlantilla->click();
        // "datos" is given without a slash and shown as "datos/", so a file name can be appended
        // directly. The cancelled choice leaves the other label at carpeta.
        EXPECT_EQ(c.LblDireDatos->text(), raiz.filePath(u"datos/"_s));
        EXPECT_EQ(c.LblDirePlantilla->text(), carpeta);
    };
    form->NuevaCombinacionWord();
    ASSERT_EQ(choosers.asked().size(), 2);
    EXPECT_EQ(choosers.asked().front().start, carpeta);
    EXPECT_EQ(choosers.asked().front().kind, ScriptedChoosers::Kind::Folder);
}

// Covers the tests above that need a database; the plain TESTs below run once, without an engine.
ZN_INSTANTIATE_ENGINES(CrearWordForma);

// Moving entries between the lists, by the buttons and by double clicks; the caller's own
// entries (the employee's names, "&…") are dropped instead of given back.
TEST(TFrmCrearWord, EntriesMoveBetweenTheListsAndTheCallersOwnAreDropped)
{
    // Built on null arguments, with no master form behind it, so the lists are filled by hand and
    // nothing is generated or stored.
    TFrmCrearWord c(nullptr, nullptr);
    c.ZLCDisp->setItems({u"A"_s, u"B"_s, u"C"_s, u"D"_s}, {u"A"_s, u"B"_s, u"C"_s, u"D"_s});
    // Positions 1 and 2 are B and C. They move together and keep their order, leaving A and D.
    c.ZLCDisp->item(1)->setSelected(true);
    c.ZLCDisp->item(2)->setSelected(true);
    c.SBSeleccionarAlgunos->click();
    EXPECT_EQ(c.ZLCDisp->codes(), (QStringList{u"A"_s, u"D"_s}));
    EXPECT_EQ(c.ZLCSele->codes(), (QStringList{u"B"_s, u"C"_s}));
    c.ZLCDisp->item(1)->setSelected(true);
    // Position 1 is now D. The signal is emitted directly in place of a real double click.
    Q_EMIT c.ZLCDisp->itemDoubleClicked(c.ZLCDisp->item(1));
    EXPECT_EQ(c.ZLCDisp->codes(), (QStringList{u"A"_s}));
    c.SBSeleccionarTodos->click();
    EXPECT_EQ(c.ZLCDisp->count(), 0);
    // Moved entries go to the end of the list: B and C were there, D came by the double click and
    // A with the last button.
    EXPECT_EQ(c.ZLCSele->codes(), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}));
    c.ZLCSele->addItemCodigo(u"Nombre"_s, u"DtfNmbEmpleado"_s);
    c.ZLCSele->addItemCodigo(u"Apellido"_s, u"DtfApeEmpleado"_s);
    c.ZLCSele->addItemCodigo(u"Fecha"_s, u"&FECHA"_s);
    // Differs from the caller's own code in its capitals alone, and is given back further down
    // like an ordinary field: the comparison is case-sensitive.
    c.ZLCSele->addItemCodigo(u"Otro"_s, u"dtfnmbempleado"_s);
    EXPECT_EQ(c.ListaCamposGenerados(),
              u"B,C,D,A,DtfNmbEmpleado,DtfApeEmpleado,&FECHA,dtfnmbempleado"_s);
    c.ZLCSele->item(0)->setSelected(true);
    // Position 4 is DtfNmbEmpleado. Of the two selected entries B returns to the available list,
    // while this one disappears from both.
    c.ZLCSele->item(4)->setSelected(true);
    c.SBDisponerAlgunos->click();
    EXPECT_EQ(c.ZLCDisp->codes(), (QStringList{u"B"_s}));
    c.SBDisponerTodos->click();
    EXPECT_EQ(c.ZLCSele->count(), 0);
    // B was there already. C, D, A and the small-letter name follow in the order of the chosen
    // list; DtfApeEmpleado and &FECHA are dropped.
    EXPECT_EQ(c.ZLCDisp->codes(),
              (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s, u"dtfnmbempleado"_s}));
}

TEST(TFrmCrearWord, CaptionsHintsAndButtonsAsTheWindowOpens)
{
    TFrmCrearWord c(nullptr, nullptr);
    EXPECT_EQ(c.size(), QSize(441, 423));
    EXPECT_EQ(c.SBSeleccionarAlgunos->toolTip(), u"Seleccionar Algunos"_s);
    EXPECT_EQ(c.SBSeleccionarTodos->toolTip(), u"Seleccionar Todos"_s);
    EXPECT_EQ(c.SBDisponerAlgunos->toolTip(), u"Disponer Algunos"_s);
    EXPECT_EQ(c.SBDisponerTodos->toolTip(), u"Disponer Todos"_s);
    EXPECT_EQ(c.BtnGuardar->toolTip(), u"Guardar en el Menú"_s);
    // The default button even while it is still disabled.
    EXPECT_TRUE(c.BtnPlantilla->isDefault());
    EXPECT_FALSE(c.BtnPlantilla->isEnabled());
    EXPECT_FALSE(c.BtnGuardar->isEnabled());
    EXPECT_EQ(c.ZLCDisp->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(c.ZLCSele->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The window has to be visible first, or the check after BtnSalir would pass without the
    // button doing anything.
    c.show();
    c.BtnSalir->click();
    EXPECT_FALSE(c.isVisible());
}

} // namespace
