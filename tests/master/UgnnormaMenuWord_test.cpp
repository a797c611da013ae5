/*
 * Tests the Word merges of a master form: the submenu that lists them, running one, deleting and
 * editing. MenuWord is the common fixture: it stores merges as rows of GN_CWORD with two files
 * each, opens the form, and records the documents that would be opened. Merges are stored before
 * abrirMaestro(), because the submenu is built when the form starts; one stored later shows up
 * after a rebuild. Dialogs run through conDialogo(), which puts a list of steps in place of the
 * modal loop. Afterwards the tests compare rows, files, submenu captions and prompts with what was
 * there before.
 */
#include "MaestroMenuWordTextos.h"
#include "MaestroWordTextos.h"
#include "UEditarWord.h"
#include "UEliminarWord.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "appcontext.h"
#include "choosers.h"
#include "connection.h"
#include "desktop.h"
#include "exceptions.h"
#include "zscmbcodigo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tf = master::textosForma;
namespace tx = master::textos;
using platform::forms::Apertura;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;

namespace {

// A file that is absent and one that is empty both read as empty, so comparing with a known text
// also fails when the file has gone.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly by itself empties an existing file, so this replaces the content too. The folder must
// exist already.
void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(contenido);
}

// The positions form with its master open, stored merges written straight into GN_CWORD with
// their files in a temporary folder, and the desktop's opener replaced by a recorder.
class MenuWord : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers that the document was opened, so the code under test goes on as after a success,
        // and keeps the path. It captures the fixture and is therefore cleared in TearDown.
        platform::forms::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return Apertura::Abierto;
        });
        // A connection apart from the form's, so filas() reads what was really stored and not what
        // the form holds in memory.
        base = platform::db::Connection::open(settings());
    }
    void TearDown() override
    {
        // The form goes first, while the opener and the connections it may use are still there;
        // the parent's TearDown comes last.
        form.reset();
        base.reset();
        platform::forms::setDocumentOpener({});
        platform::forms::ApplicationContext::setTitle(m_titulo);
        FormaMaestroTest::TearDown();
    }

    // Must come after the merges of a test are stored, or the submenu will not list them. Clearing
    // the prompts lets tests count questions from zero. A failed ASSERT leaves this function but
    // not the test that called it.
    void abrirMaestro()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->DBQbe1->apply();
        ASSERT_TRUE(form->CdsBiCargo->active());
        // After the start-up, which sets the application's title of its own.
        platform::forms::ApplicationContext::setTitle(u"Cargos"_s);
        prompts.clear();
    }

    QString plantilla(int n) const { return dir.filePath(u"CW_Plan%1.docx"_s.arg(n)); }
    QString datos(int n) const { return dir.filePath(u"CW_Data%1.txt"_s.arg(n)); }

    // Merge n of the positions program, stored by another user, with both its files.
    void combinacion(int n, const QString& nombre, const QString& programa = {})
    {
        // ACT_HORA is not among the columns, so it stays null, and fila() counts on that. The
        // values after the statement are bound in the order of the placeholders: program, number,
        // name, template, data file.
        exec({u"INSERT INTO GN_CWORD (ACT_USUA, ACT_ESTA, FOR_CWOR, RMT_CWOR, NOM_CWOR, "
              "RUT_PLAN, RUT_DATA, CAM_GENE) VALUES ('CREADOR', 'A', :F, :N, :M, :P, :D, "
              "'COD_CARG,NOM_CARG')"_s,
              programa.isEmpty() ? master::TFrmBiCargo::programa() : programa, n, nombre,
              plantilla(n), datos(n)});
        // Each file holds a known word, so a later read tells an untouched file from one written
        // again.
        escribir(plantilla(n), "plantilla");
        escribir(datos(n), "viejo");
    }

    // "numero nombre plantilla datos usuario estado hora" of every stored merge, by number.
    QStringList filas()
    {
        QStringList lista;
        for (const auto& f :
             base->run(u"SELECT RMT_CWOR, NOM_CWOR, RUT_PLAN, RUT_DATA, ACT_USUA, ACT_ESTA, "
                       "ACT_HORA FROM GN_CWORD ORDER BY RMT_CWOR"_s,
                       {})
                 .rows) {
            QStringList celdas;
            // Null gets a mark of its own, so that it cannot be taken for an empty text.
            for (const QVariant& v : f)
                celdas << (v.isNull() ? u"<null>"_s : v.toString());
            lista << celdas.join(u'|');
        }
        return lista;
    }
    // The row as combinacion() stored it, apart from the values passed in. User, state and the
    // null hour are fixed, so code that touched the audit columns would fail the comparison.
    QString fila(int n, const QString& nombre, const QString& plan, const QString& data) const
    {
        return u"%1|%2|%3|%4|CREADOR|A|<null>"_s.arg(QString::number(n), nombre, plan, data);
    }

    QMenu* menuWord() const { return form->Correo1->findChild<QMenu*>(u"MnuWord"_s); }
    QStringList items() const
    {
        QStringList lista;
        for (QAction* a : menuWord()->actions())
            lista << (a->isSeparator() ? u"-"_s : a->text());
        return lista;
    }
    // Captions are compared whole, with the ampersand and the number, as in "&12 Doce".
    // ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a value.
    QAction* item(const QString& caption) const
    {
        for (QAction* a : menuWord()->actions())
            if (a->text() == caption)
                return a;
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    // The message a handler raised, empty when it raised nothing.
    template <typename F>
    QString error(F&& handler)
    {
        // Other kinds of exception are let through and fail the test, so an empty result means the
        // handler really ended without one.
        try {
            handler();
        } catch (const platform::Exception& e) {
            return e.message();
        }
        return {};
    }

    // Runs the dialog the handler opens with `pasos` instead of a modal loop, then rejects it.
    template <typename D>
    void conDialogo(const std::function<void()>& handler, const std::function<void(D&)>& pasos)
    {
        int vistos = 0;
        const platform::forms::ModalDriver anterior =
            platform::forms::setModalDriver([&](QDialog& d) -> int {
                // A dialog of another type is rejected and not counted, so the check on vistos
                // fails if the handler opened the wrong one.
                auto* dialogo = qobject_cast<D*>(&d);
                if (!dialogo)
                    return QDialog::Rejected;
                ++vistos;
                pasos(*dialogo);
                // The result comes from what the steps did, a click on a button or reject(), and
                // the handler takes it as the user's choice.
                return d.result();
            });
        // Puts the driver back when the handler throws as well, as it does when the server refuses
        // a deletion. The driver refers to locals of this function and must not outlive it.
        const auto restaurar = qScopeGuard([&] { platform::forms::setModalDriver(anterior); });
        handler();
        // Expectations inside the steps are not run if no dialog opens, and this is what makes
        // that case fail.
        EXPECT_EQ(vistos, 1);
    }

    // Read when the fixture is built, before a form has set a title of its own.
    const QString m_titulo = platform::forms::ApplicationContext::title();
    QTemporaryDir dir;
    QStringList abiertos;
    std::unique_ptr<platform::db::Connection> base;
};

// These come first in the submenu in this order. A separator follows them where there are merges
// to list.
const QStringList kFijos = {tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar()};

} // namespace

// ---------------------------------------------------------------------------------------------
// The submenu

class SubmenuWord : public MenuWord
{};

// Only the program's merges, by number whatever order they were stored in.
TEST_P(SubmenuWord, ListsTheProgramsMergesByNumberAfterTheThreeItems)
{
    const struct
    {
        const char* caso;
        QList<int> numeros;
        QStringList esperado;
    } casos[] = {
        {"none", {}, kFijos},
        {"12 and 3", {12, 3}, kFijos + QStringList{u"-"_s, u"&3 Tres"_s, u"&12 Doce"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases use the same database, so the table is emptied before each.
        exec({u"DELETE FROM GN_CWORD"_s});
        combinacion(7, u"Otro programa"_s, u"OTRO"_s);
        // Stored as 12 and then 3 but expected as 3 and then 12. The order is by value: sorted as
        // text, "12" would come before "3".
        for (int n : c.numeros)
            combinacion(n, n == 3 ? u"Tres"_s : u"Doce"_s);
        abrirMaestro();
        ASSERT_NE(menuWord(), nullptr);
        EXPECT_EQ(items(), c.esperado);
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        // The next case needs a new form, since the submenu reflects the merges stored when it was
        // built.
        form.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Running a stored merge

class EjecutarWord : public MenuWord
{};

// The item's number picks the merge: its data file is written from the master, its template
// opened; merge 2 is left alone.
TEST_P(EjecutarWord, TheItemRunsTheMergeOfItsNumber)
{
    // Numbers 2 and 12 sit at places 1 and 2 of the list, so choosing by place and not by number
    // would give the wrong file.
    combinacion(2, u"Dos"_s);
    combinacion(12, u"Doce"_s);
    abrirMaestro();
    prompts.answer(true);
    item(u"&12 Doce"_s)->trigger();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Question);
    EXPECT_EQ(prompts.asked().front().text, tx::WordSobreescribir(datos(12)));
    const QList<QByteArray> lineas = leer(datos(12)).split('\n');
    // Four pieces: the heading, two records and the empty rest after the last line end. Lines end
    // in CR LF, so splitting at LF leaves the CR, and each field is followed by a tab, the last
    // one included.
    ASSERT_EQ(lineas.size(), 4) << leer(datos(12)).toStdString();
    EXPECT_EQ(lineas.at(1), "C01\tAnalista\t\r");
    EXPECT_EQ(lineas.at(2), "C02\tJefe\t\r");
    EXPECT_EQ(leer(datos(2)), "viejo");
    EXPECT_EQ(abiertos, QStringList{plantilla(12)});
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

// A missing file stops the run before anything is written or opened.
TEST_P(EjecutarWord, AMissingFileIsToldWithTheRunPrefix)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    const struct
    {
        const char* caso;
        QString borrar;
        QString mensaje;
    } casos[] = {
        {"template", plantilla(1), tx::WordPlantillaNoEncontrada(plantilla(1))},
        {"data file", datos(1), tx::WordDatosNoEncontrados(datos(1))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // One file is removed in each case and written again at the end, so the message can be
        // about that file alone.
        ASSERT_TRUE(QFile::remove(c.borrar));
        EXPECT_EQ(error([&] { form->ClickCombinacionWord(item(u"&1 Uno"_s)); }),
                  tx::WordErrorApertura() + c.mensaje);
        EXPECT_TRUE(prompts.asked().isEmpty());
        EXPECT_TRUE(abiertos.isEmpty());
        // In the second case the data file is the one that was removed, so there is no content to
        // compare.
        if (QFile::exists(datos(1))) {
            EXPECT_EQ(leer(datos(1)), "viejo");
        }
        escribir(c.borrar, c.borrar == datos(1) ? "viejo" : "plantilla");
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

// A stored path of a kind the merge may not use (outside input: anyone with the reports flag edits
// it) is refused before the user is asked about the data file or anything is written.
TEST_P(EjecutarWord, AStoredPathOfTheWrongKindIsRefusedBeforeAnythingIsWritten)
{
    combinacion(1, u"Uno"_s);
    const QString doc = dir.filePath(u"CW_Plan1.doc"_s);
    const QString csv = dir.filePath(u"CW_Data1.csv"_s);
    // Both files really exist, so the refusal can come from the extension and not from a file that
    // is absent.
    escribir(doc, "plantilla");
    escribir(csv, "viejo");
    abrirMaestro();
    const struct
    {
        const char* caso;
        QString plan;
        QString data;
        QString mensaje;
    } casos[] = {
        {"template not .docx", doc, datos(1), tx::WordPlantillaNoDocx(doc)},
        {"data file not .txt", plantilla(1), csv, tx::WordDatosNoTxt(csv)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The row changes after the submenu was built, and the message still names the new path:
        // the run reads the row again and does not rely on what the item was built from.
        exec({u"UPDATE GN_CWORD SET RUT_PLAN = :P, RUT_DATA = :D WHERE RMT_CWOR = 1"_s, c.plan,
              c.data});
        prompts.clear();
        // A Yes is waiting although no question is expected. Should the run ask after all, it
        // would go ahead, and the checks on prompts and files would show it.
        prompts.answer(true);
        EXPECT_EQ(error([&] { form->ClickCombinacionWord(item(u"&1 Uno"_s)); }),
                  tx::WordErrorApertura() + c.mensaje);
        EXPECT_TRUE(prompts.asked().isEmpty());
        EXPECT_EQ(leer(c.data), "viejo");
        EXPECT_EQ(leer(c.plan), "plantilla");
        EXPECT_TRUE(abiertos.isEmpty());
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

// A master that is closed or holds no records is refused as a new merge is.
TEST_P(EjecutarWord, AClosedOrEmptyMasterIsRefusedBeforeWriting)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    // The order of the cases matters: the first closes the master, and the second opens it again
    // through apply() on a table that has just been emptied.
    const struct
    {
        const char* caso;
        std::function<void()> preparar;
        QString mensaje;
    } casos[] = {
        {"closed", [this] { form->CdsBiCargo->close(); }, tx::WordSinDatosAbiertos()},
        {"empty",
         [this] {
             exec({u"DELETE FROM BI_CARGO"_s});
             form->DBQbe1->apply();
             ASSERT_TRUE(form->CdsBiCargo->isEmpty());
         },
         tx::WordSinRegistros()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        EXPECT_EQ(error([&] { form->ClickCombinacionWord(item(u"&1 Uno"_s)); }),
                  tx::WordErrorApertura() + c.mensaje);
        EXPECT_EQ(leer(datos(1)), "viejo");
        EXPECT_TRUE(abiertos.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting

class EliminarWord : public MenuWord
{
protected:
    // filasElegidas holds places in the dialog's list counted from 0, not merge numbers: with
    // merges 1, 2 and 3 stored, {0, 2} selects 1 and 3. The answer is queued first because the
    // question comes while the dialog is being handled.
    void eliminar(const QList<int>& filasElegidas, bool respuesta, bool aceptar = true)
    {
        prompts.answer(respuesta);
        conDialogo<master::TFrmEliminarWord>([this] { form->EliminarCombinacionWord1Click(); },
                                             [&](master::TFrmEliminarWord& d) {
                                                 EXPECT_EQ(d.windowTitle(), u"TalveX - Cargos"_s);
                                                 for (int f : filasElegidas)
                                                     d.ZLC->item(f)->setSelected(true);
                                                 (aceptar ? d.BtnAceptar : d.BtnCancelar)->click();
                                             });
    }
};

// Nothing goes unless the user confirms with entries chosen; a confirmed deletion rebuilds the
// submenu even when nothing was chosen.
TEST_P(EliminarWord, NothingIsDeletedWithoutAChoiceOrAYes)
{
    combinacion(1, u"Uno"_s);
    combinacion(2, u"Dos"_s);
    abrirMaestro();
    const QStringList antes = filas();
    const struct
    {
        const char* caso;
        QList<int> elegidas;
        bool respuesta;
        bool aceptar;
        bool reconstruido;
    } casos[] = {
        {"nothing chosen, Yes", {}, true, true, true},
        {"both chosen, No", {0, 1}, false, true, false},
        {"both chosen, Cancel", {0, 1}, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Takes away the merge left by the case before and rebuilds the submenu, so each case
        // starts with merges 1 and 2 shown. Merge 3 is then stored behind the submenu's back, to
        // reveal whether a rebuild took place.
        exec({u"DELETE FROM GN_CWORD WHERE RMT_CWOR = 3"_s});
        form->CargarMenuWord();
        // Stored elsewhere after the submenu was built: shown only once it is rebuilt.
        combinacion(3, u"Tres"_s);
        prompts.clear();
        eliminar(c.elegidas, c.respuesta, c.aceptar);
        // The first two rows are the ones at stake; the third is the probe merge and is counted
        // separately.
        EXPECT_EQ(filas().mid(0, 2), antes);
        EXPECT_EQ(filas().size(), 3);
        for (int n : {1, 2})
            EXPECT_TRUE(QFile::exists(plantilla(n)) && QFile::exists(datos(n)));
        EXPECT_EQ(items().contains(u"&3 Tres"_s), c.reconstruido);
        // Cancel leaves the dialog without a question, while accepting asks even with nothing
        // selected.
        const bool preguntado = c.aceptar;
        EXPECT_EQ(prompts.asked().size(), preguntado ? 1 : 0);
        if (preguntado) {
            EXPECT_EQ(prompts.asked().front().text, tx::WordPreguntaEliminar());
        }
    }
}

// The chosen merges go with their files; the submenu follows.
TEST_P(EliminarWord, TheChosenMergesGoWithTheirFiles)
{
    for (const auto& [n, nombre] : {std::pair{1, "Uno"}, std::pair{2, "Dos"}, std::pair{3, "Tres"}})
        combinacion(n, QString::fromUtf8(nombre));
    abrirMaestro();
    eliminar({0, 2}, true);
    EXPECT_EQ(filas(), QStringList{fila(2, u"Dos"_s, plantilla(2), datos(2))});
    for (int n : {1, 3})
        EXPECT_FALSE(QFile::exists(plantilla(n)) || QFile::exists(datos(n))) << n;
    EXPECT_TRUE(QFile::exists(plantilla(2)) && QFile::exists(datos(2)));
    EXPECT_EQ(items(), (kFijos + QStringList{u"-"_s, u"&2 Dos"_s}));
}

// A merge whose row the server keeps keeps its files too: the row goes before them.
TEST_P(EliminarWord, AMergeTheServerKeepsKeepsItsFiles)
{
    combinacion(1, u"Uno"_s);
    // The trigger makes the server itself refuse the deletion, in the words of each engine:
    // PostgreSQL needs a function that raises an exception, the other branch uses RAISE(ABORT).
    const auto conexion = platform::db::Connection::open(settings());
    if (isPostgres()) {
        conexion->exec(u"CREATE FUNCTION zn_guarda_cword() RETURNS trigger LANGUAGE plpgsql AS "
                       u"$$ BEGIN RAISE EXCEPTION 'guardada'; END $$"_s);
        conexion->exec(u"CREATE TRIGGER zn_guarda_cword BEFORE DELETE ON GN_CWORD FOR EACH ROW "
                       u"EXECUTE FUNCTION zn_guarda_cword()"_s);
    } else {
        conexion->exec(u"CREATE TRIGGER zn_guarda_cword BEFORE DELETE ON GN_CWORD BEGIN "
                       u"SELECT RAISE(ABORT, 'guardada'); END"_s);
    }
    abrirMaestro();
    const QStringList antes = filas();
    // The exception passes through the dialog's steps and conDialogo() up to the test. Had the
    // files been deleted before the row, they would be gone by now.
    EXPECT_THROW(eliminar({0}, true), platform::Exception);
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(QFile::exists(plantilla(1)) && QFile::exists(datos(1)));
    if (isPostgres()) {
        // The trigger is dropped before the function, because PostgreSQL refuses to drop a
        // function that a trigger still depends on.
        conexion->exec(u"DROP TRIGGER zn_guarda_cword ON GN_CWORD"_s);
        conexion->exec(u"DROP FUNCTION zn_guarda_cword()"_s);
    }
}

// A data file that is a link is not followed: the row and the template go, the link and what it
// points to stay.
TEST_P(EliminarWord, ADataFileThatIsALinkIsLeftAlone)
{
    combinacion(1, u"Uno"_s);
    const QString destino = dir.filePath(u"ajeno.txt"_s);
    escribir(destino, "ajeno");
    // QFile::link does not replace an existing file, so the real data file has to make room for
    // the link.
    ASSERT_TRUE(QFile::remove(datos(1)));
    ASSERT_TRUE(QFile::link(destino, datos(1)));
    abrirMaestro();
    eliminar({0}, true);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_FALSE(QFile::exists(plantilla(1)));
    // isSymLink looks at the link itself. QFile::exists would follow it and report on the file it
    // points to.
    EXPECT_TRUE(QFileInfo(datos(1)).isSymLink());
    EXPECT_EQ(leer(destino), "ajeno");
}

// ---------------------------------------------------------------------------------------------
// Editing

class EditarWord : public MenuWord
{};

// Picking an entry shows its values without enabling "&Actualizar"; a change of an edit or a
// folder button, chosen or cancelled, enables it; either answer to the question disables it.
TEST_P(EditarWord, TheUpdateButtonFollowsTheUsersChanges)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    platform::forms::ScriptedChoosers choosers;
    conDialogo<master::TFrmEditarWord>(
        [this] { form->EditarCombinacionWord1Click(); },
        [&](master::TFrmEditarWord& d) {
            EXPECT_EQ(d.windowTitle(), u"TalveX - Cargos"_s);
            EXPECT_TRUE(d.BtnActualizar->isEnabled());
            ASSERT_EQ(d.ZLC->count(), 1);
            d.ZLC->setCurrentRow(0);
            EXPECT_EQ(d.EdtNomRepo->text(), u"Uno"_s);
            EXPECT_EQ(d.LblDireDatos->text(), QDir(dir.path()).path() + u'/');
            EXPECT_EQ(d.EdtFileDatos->text(), u"CW_Data1.txt"_s);
            EXPECT_EQ(d.LblDirePlantilla->text(), QDir(dir.path()).path() + u'/');
            EXPECT_EQ(d.EdtFilePlantilla->text(), u"CW_Plan1.docx"_s);
            EXPECT_TRUE(d.BtnActualizar->isEnabled());
            // The button starts out enabled, so it takes an answered question to see it disabled.
            // No stores nothing and disables it all the same.
            prompts.answer(false);
            d.BtnActualizar->click();
            EXPECT_FALSE(d.BtnActualizar->isEnabled());
            // Choosing the row that is already current would signal nothing. Going through -1
            // makes the dialog fill the edits again, which must not count as a change.
            d.ZLC->setCurrentRow(-1);
            d.ZLC->setCurrentRow(0);
            EXPECT_FALSE(d.BtnActualizar->isEnabled()) << "filling the edits is no change";

            const struct
            {
                const char* caso;
                std::function<void()> cambio;
            } cambios[] = {
                {"name typed", [&] { d.EdtNomRepo->setText(u"Uno bis"_s); }},
                {"data folder cancelled",
                 [&] {
                     // An empty path stands for a cancelled folder dialog.
                     choosers.answerPath({});
                     d.SBFileData->click();
                 }},
                {"template folder chosen",
                 [&] {
                     // The label shows the folder with a slash at its end: "/tmp/otra" becomes
                     // "/tmp/otra/".
                     choosers.answerPath(u"/tmp/otra"_s);
                     d.SBFilePlantilla->click();
                     EXPECT_EQ(d.LblDirePlantilla->text(), u"/tmp/otra/"_s);
                 }},
            };
            for (const auto& c : cambios) {
                SCOPED_TRACE(c.caso);
                // Disabled again before each change, so that finding it enabled afterwards is due
                // to that change alone.
                d.BtnActualizar->setEnabled(false);
                c.cambio();
                EXPECT_TRUE(d.BtnActualizar->isEnabled());
            }
            d.reject();
        });
    EXPECT_EQ(filas(), QStringList{fila(1, u"Uno"_s, plantilla(1), datos(1))});
}

// Each blank value is refused after the Yes with its message; the row stays and so may the
// user's correction.
TEST_P(EditarWord, BlankValuesAreRefusedAndTheRowStays)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    const struct
    {
        const char* caso;
        // A pointer to the member lets one loop blank a different edit in each case.
        QLineEdit* master::TFrmEditarWord::*edit;
        QString mensaje;
    } casos[] = {
        {"name", &master::TFrmEditarWord::EdtNomRepo, tx::WordNombreInvalido()},
        {"data file", &master::TFrmEditarWord::EdtFileDatos, tx::WordArchivoDatosInvalido()},
        {"template", &master::TFrmEditarWord::EdtFilePlantilla, tx::WordArchivoPlantillaInvalido()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompts.clear();
        conDialogo<master::TFrmEditarWord>([this] { form->EditarCombinacionWord1Click(); },
                                           [&](master::TFrmEditarWord& d) {
                                               // Two spaces are typed, not an empty text: a value
                                               // made of blanks alone is refused as well.
                                               d.ZLC->setCurrentRow(0);
                                               (d.*c.edit)->setText(u"  "_s);
                                               prompts.answer(true);
                                               d.BtnActualizar->click();
                                               EXPECT_TRUE(d.BtnActualizar->isEnabled());
                                               d.reject();
                                           });
        // The question comes first and the error after the Yes. Each case opens a new dialog,
        // which fills its edits from the stored row, so one case's blank does not reach the next.
        ASSERT_EQ(prompts.asked().size(), 2);
        EXPECT_EQ(prompts.asked().at(0).text, tx::WordPreguntaEditar());
        EXPECT_EQ(prompts.asked().at(1).kind, Prompts::Kind::Error);
        EXPECT_EQ(prompts.asked().at(1).text, c.mensaje);
        EXPECT_EQ(filas(), QStringList{fila(1, u"Uno"_s, plantilla(1), datos(1))});
    }
}

// A store that fails for another reason is shown with the error icon, a silent abort without a
// message; either way the row stays and "&Actualizar" stays enabled.
TEST_P(EditarWord, AFailedStoreIsToldAndASilentAbortIsNot)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    const struct
    {
        const char* caso;
        std::function<void()> falla;
        QStringList errores;
    } casos[] = {
        {"silent abort", [] { throw platform::EAbort(); }, {}},
        {"other failure", [] { throw std::runtime_error("sin conexión"); }, {u"sin conexión"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prompts.clear();
        conDialogo<master::TFrmEditarWord>(
            [this] { form->EditarCombinacionWord1Click(); },
            [&](master::TFrmEditarWord& d) {
                d.ZLC->setCurrentRow(0);
                d.EdtNomRepo->setText(u"Uno nuevo"_s);
                // Runs just before the record is stored, which makes it the place to let the store
                // fail without touching the database.
                d.CdsCWord->beforePost = [&](platform::dataset::SClientDataSet&) { c.falla(); };
                prompts.answer(true);
                d.BtnActualizar->click();
                EXPECT_TRUE(d.BtnActualizar->isEnabled());
                EXPECT_EQ(d.ZLC->item(0)->text(), u"Uno"_s);
                d.reject();
            });
        QStringList errores;
        // The question is among the prompts as well, so only the errors are kept. For the silent
        // abort that leaves an empty list.
        for (const auto& p : prompts.asked())
            if (p.kind == Prompts::Kind::Error)
                errores << p.text;
        EXPECT_EQ(errores, c.errores);
        EXPECT_EQ(filas(), QStringList{fila(1, u"Uno"_s, plantilla(1), datos(1))});
    }
}

// An edit to a file that does not exist is stored as typed, without touching the audit columns
// or the files; the submenu shows the new name, and the run then names the missing file.
TEST_P(EditarWord, AnEditToAMissingFileIsStoredAndTheRunThenFails)
{
    combinacion(1, u"Uno"_s);
    abrirMaestro();
    conDialogo<master::TFrmEditarWord>([this] { form->EditarCombinacionWord1Click(); },
                                       [&](master::TFrmEditarWord& d) {
                                           d.ZLC->setCurrentRow(0);
                                           d.EdtNomRepo->setText(u"Uno nuevo"_s);
                                           d.EdtFileDatos->setText(u"otro.txt"_s);
                                           prompts.answer(true);
                                           d.BtnActualizar->click();
                                           EXPECT_FALSE(d.BtnActualizar->isEnabled());
                                           EXPECT_EQ(d.ZLC->item(0)->text(), u"Uno nuevo"_s);
                                           d.reject();
                                       });
    // The dialog edits the file name alone; the folder shown in its label is put in front before
    // the path is stored.
    const QString nuevo = QDir(dir.path()).path() + u"/otro.txt"_s;
    EXPECT_EQ(filas(), QStringList{fila(1, u"Uno nuevo"_s, plantilla(1), nuevo)});
    // Storing another name neither renames nor rewrites the file the row named before.
    EXPECT_EQ(leer(datos(1)), "viejo");
    // The submenu follows the edit although the dialog was left with reject(): the store had
    // already happened at the click on the button.
    EXPECT_EQ(items(), (kFijos + QStringList{u"-"_s, u"&1 Uno nuevo"_s}));
    EXPECT_EQ(error([&] { form->ClickCombinacionWord(item(u"&1 Uno nuevo"_s)); }),
              tx::WordErrorApertura() + tx::WordDatosNoEncontrados(nuevo));
    EXPECT_TRUE(abiertos.isEmpty());
}

// Parameterised tests are registered under the fixture they name, so each of the four derived
// fixtures needs a line of its own. MenuWord has no tests and needs none.
ZN_INSTANTIATE_ENGINES(SubmenuWord);
ZN_INSTANTIATE_ENGINES(EjecutarWord);
ZN_INSTANTIATE_ENGINES(EliminarWord);
ZN_INSTANTIATE_ENGINES(EditarWord);
