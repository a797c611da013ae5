#pragma once

#include "MaestroWord.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QShowEvent;
class QToolButton;

namespace platform::dataset {
class SClientDataSet;
class SDCOMConnection;
} // namespace platform::dataset

namespace platform::forms {
class TZsListCodigo;
}

namespace master {

// An entry of the chosen list that goes back to the available list when it is given back. The
// employee's name columns and the "&" entries are offered by the caller, not by the master, so
// they are only dropped.
bool VuelveADisponibles(const QString& codigo);

// A folder button of the Word windows: a folder dialog with that title starting at the label's
// folder; the label takes the chosen folder with its trailing "/", and stays as it was when the
// dialog is cancelled.
void ElegirCarpetaWord(QLabel* carpeta, const QString& titulo);

// Writes the data file (GenerarArchivoPlanoWord) with a process information window over `dueno`;
// the user is asked before an existing file is overwritten. False when the user kept it.
bool GenerarArchivoPlanoConProceso(QWidget* dueno, platform::dataset::SClientDataSet* maestro,
                                   const QString& ruta, const QStringList& codigos,
                                   const QStringList& titulos);

// The window in which the user makes a new mail merge over the master form's dataset: choose
// fields, write the data file, create or open the template, store the definition in GN_CWORD.
// The caller sets the public fields, reopens CdsCWord for the program (AbrirCombinaciones),
// fills the lists (CargarCampos) and shows the window modally; gBoCreoReporte tells afterwards
// whether a definition was stored. Every button's failure is shown with the error icon and the
// window stays open.
class TFrmCrearWord : public QDialog
{
    Q_OBJECT

public:
    TFrmCrearWord(QWidget* AOwner, platform::dataset::SDCOMConnection* pServidor);
    ~TFrmCrearWord() override;

    // --- Set by the caller before use ---
    platform::dataset::SClientDataSet* gQrPrinc = nullptr;
    QString gStForma;
    QString gStNombProg;
    QString gStCodiUsua;
    bool gBoUsuaAudi = false;
    bool gBoCreoReporte = false;
    bool gBoGeneroReporte = false;
    // The default folder, with a trailing "/" (empty when it could not be made).
    QString gStDirectorio;

    // --- Components ---
    QLabel* LblTitulo1;
    QLabel* LblTitulo2;
    QLabel* LblNombre;
    QLineEdit* EdtNomRepo;
    QLabel* LblDisponibles;
    QLabel* LblSeleccionados;
    platform::forms::TZsListCodigo* ZLCDisp;
    platform::forms::TZsListCodigo* ZLCSele;
    QToolButton* SBSeleccionarAlgunos;
    QToolButton* SBSeleccionarTodos;
    QToolButton* SBDisponerAlgunos;
    QToolButton* SBDisponerTodos;
    QLabel* LblArchivoDatos;
    QLabel* LblDireDatos;
    QLineEdit* EdtFileDatos;
    QToolButton* SBFileData;
    QLabel* LblArchivoPlantilla;
    QLabel* LblDirePlantilla;
    QLineEdit* EdtFilePlantilla;
    QToolButton* SBFilePlantilla;
    QPushButton* BtnGenerar;
    QPushButton* BtnPlantilla;
    QPushButton* BtnGuardar;
    QPushButton* BtnSalir;
    platform::dataset::SClientDataSet* CdsCWord;
    platform::dataset::SClientDataSet* CdsTemporal;

    // --- Operations ---
    // CdsCWord opened again on the merges of gStNombProg.
    void AbrirCombinaciones();
    // Empties both lists and offers the master's fields.
    void CargarCampos();
    void SeleccionarCampo(int pSmItem);
    void DisponerCampo(int pSmItem);
    // Writes the data file with the process information window; false when the user kept an
    // existing file. This window and the watched forms take no input meanwhile.
    bool GenerarArchivoPlano(const QString& pStArchivo, const QStringList& pStlCodigos,
                             const QStringList& pStlTitulos);
    void GenerarListas(QStringList& pStlCodigos, QStringList& pStlTitulos,
                       const QString& pStListaCampos);
    QString ListaCamposGenerados() const;
    void AbrirAplicacionWord(const QString& pStArchivoPlantilla);
    int MaximoForma(const QString& pStForma);
    // Behind "&Guardar"; raises with the storing prefix.
    void GuardarReporte();

    // --- Handlers ---
    void FormShow();
    void SeleccionarAlgunosClick();
    void SeleccionarTodosClick();
    void DisponerAlgunosClick();
    void DisponerTodosClick();
    void SBFileDataClick();
    void SBFilePlantillaClick();
    void BtnGenerarClick();
    void BtnPlantillaClick();
    void BtnGuardarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void construir();
    void conectar();
    // GuardarReporte's work, without its prefix.
    void guardar();
    QString rutaDatos() const;
    QString rutaPlantilla() const;
    bool m_mostrado = false;
};

} // namespace master
