// The master form's stored Word merges: the submenu, running one, deleting and editing them.
#include "DocxVacio.h"
#include "MaestroMenuWord.h"
#include "MaestroMenuWordTextos.h"
#include "MaestroMenus.h"
#include "MaestroWord.h"
#include "MaestroWordTextos.h"
#include "UAbrirWord.h"
#include "UCrearWord.h"
#include "UEditarWord.h"
#include "UEliminarWord.h"
#include "Ugnnorma.h"
#include "UgnnormaTextos.h"
#include "appcontext.h"
#include "modal.h"
#include "zscmbcodigo.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <memory>

namespace master {

namespace tf = textosForma;
using platform::dataset::SClientDataSet;

namespace {

// The walk starts with first(), so the result does not depend on where the cursor stood, and it
// leaves the dataset past its last row. The dataset must already be open, which is why both
// dialogs call AbrirCombinacionesWord before this. An empty dataset gives an empty list.
void llenarLista(platform::forms::TZsListCodigo& lista, SClientDataSet& cdsCWord)
{
    lista.clear();
    for (cdsCWord.first(); !cdsCWord.eof(); cdsCWord.next())
        lista.addItemCodigo(cdsCWord.fieldByName(QStringLiteral("NOM_CWOR")).asString(),
                            cdsCWord.fieldByName(QStringLiteral("RMT_CWOR")).asString());
}

} // namespace

// Runs again after a merge is created or deleted and after each use of the edit dialog, so it has
// to be repeatable: it looks the submenu up by object name, empties it and builds it anew.
void TfrmFormaMaestro::CargarMenuWord()
{
    QMenu* word = Correo1->findChild<QMenu*>(QStringLiteral("MnuWord"));
    if (!word)
        return;
    // Without this step a rebuild would append a second set of entries below the first.
    vaciarMenu(*word);
    QAction* insertar = word->addAction(tf::menuInsertar());
    insertar->setObjectName(QStringLiteral("MnuWordInsertar"));
    // "&Insertar" opens the new-merge window.
    connect(insertar, &QAction::triggered, this,
            [this] { ejecutar([this] { NuevaCombinacionWord(); }); });
    QAction* eliminar = word->addAction(tf::menuEliminar());
    eliminar->setObjectName(QStringLiteral("EliminarCombinacionWord1"));
    connect(eliminar, &QAction::triggered, this,
            [this] { ejecutar([this] { EliminarCombinacionWord1Click(); }); });
    QAction* editar = word->addAction(tf::menuEditar());
    editar->setObjectName(QStringLiteral("EditarCombinacionWord1"));
    connect(editar, &QAction::triggered, this,
            [this] { ejecutar([this] { EditarCombinacionWord1Click(); }); });

    // The three fixed entries are in place before the read, so they stay available if it throws.
    // The guard takes the wait cursor off on that path too, and on the early return below.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const QList<CombinacionWord> combinaciones =
        LeerCombinacionesWord(*CdsTemporal, m_login.programa);
    // With no stored merges the menu ends at the fixed entries, without a separator that has
    // nothing under it.
    if (combinaciones.isEmpty())
        return;
    word->addSeparator();
    for (const CombinacionWord& c : combinaciones) {
        QAction* item = word->addAction(CaptionCombinacionWord(c));
        // Only the action is captured, not the merge's number: ClickCombinacionWord reads the
        // number back from the caption, so the caption's format and NumeroItemMenu must stay in
        // step.
        connect(item, &QAction::triggered, this,
                [this, item] { ejecutar([this, item] { ClickCombinacionWord(item); }); });
    }
}

void TfrmFormaMaestro::ClickCombinacionWord(QAction* sender)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ConPrefijoWord(textos::WordErrorApertura(), [&] {
        const int numero = NumeroItemMenu(sender->text());
        // The click reads through a dataset of its own, so it leaves CdsTemporal, which the menu
        // build uses, alone.
        SClientDataSet cdsCWord(nullptr, QStringLiteral("CdsCWord"));
        cdsCWord.setRemoteServer(DCOMCnction);
        cdsCWord.setProviderName(QStringLiteral("DtsPCWord"));
        AbrirCombinacionesWord(cdsCWord, m_login.programa);
        // The row is looked up again at click time. If it is no longer among the program's merges,
        // the click ends quietly; this return leaves the lambda only.
        if (!cdsCWord.locate(QStringLiteral("RMT_CWOR"), {numero}))
            return;
        const QString plantilla = cdsCWord.fieldByName(QStringLiteral("RUT_PLAN")).asString();
        const QString datos = cdsCWord.fieldByName(QStringLiteral("RUT_DATA")).asString();
        // The two file names and then the master are checked before the column lists are built and
        // the data file is generated, so a check that throws stops the merge before that work.
        VerificarArchivosCombinacion(plantilla, datos);
        VerificarMaestroWord(maestro());
        const ColumnasWord columnas = GenerarListasWord(
            *maestro(), cdsCWord.fieldByName(QStringLiteral("CAM_GENE")).asString());
        // The data file is generated before the template is opened, so the records are on disk by
        // the time Word gets the template.
        GenerarArchivoPlanoConProceso(this, maestro(), datos, columnas.codigos, columnas.titulos);
        AbrirAplicacionWord(plantilla, &escribirPlantillaVacia);
    });
}

void TfrmFormaMaestro::EliminarCombinacionWord1Click()
{
    ConPrefijoWord(textos::WordErrorEliminacion(), [&] {
        TFrmEliminarWord dialogo(nullptr, DCOMCnction);
        AbrirCombinacionesWord(*dialogo.CdsCWord, m_login.programa);
        dialogo.setWindowTitle(
            textos::WordTituloVentana(platform::forms::ApplicationContext::title()));
        llenarLista(*dialogo.ZLC, *dialogo.CdsCWord);
        // Both conditions are needed: a dialog that was accepted without marking a deletion leaves
        // the rows and the submenu as they were.
        if (platform::forms::runModal(dialogo) != QDialog::Accepted || !dialogo.EliminoPlantilla())
            return;
        // The selection and the dataset both belong to the dialog, so the deletion has to happen
        // while the dialog object is still in scope, although its window has already closed.
        EliminarCombinacionesWord(*dialogo.CdsCWord, dialogo.seleccionados());
        CargarMenuWord();
    });
}

void TfrmFormaMaestro::EditarCombinacionWord1Click()
{
    ConPrefijoWord(textos::WordErrorApertura(), [&] {
        TFrmEditarWord dialogo(this, DCOMCnction);
        // The flag is down while the fields are cleared and the list is filled, and goes up just
        // before the dialog runs. New set-up steps belong between the two assignments.
        dialogo.gBoEnabled = false;
        dialogo.EdtNomRepo->clear();
        dialogo.EdtFileDatos->clear();
        dialogo.EdtFilePlantilla->clear();
        dialogo.LblDireDatos->clear();
        dialogo.LblDirePlantilla->clear();
        dialogo.setWindowTitle(
            textos::WordTituloVentana(platform::forms::ApplicationContext::title()));
        AbrirCombinacionesWord(*dialogo.CdsCWord, m_login.programa);
        llenarLista(*dialogo.ZLC, *dialogo.CdsCWord);
        dialogo.gBoEnabled = true;
        // The submenu follows the names, whether the dialog stored any or not.
        try {
            platform::forms::runModal(dialogo);
        } catch (...) {
            CargarMenuWord();
            throw;
        }
        CargarMenuWord();
    });
}

} // namespace master
