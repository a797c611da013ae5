#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform::dataset {
class SClientDataSet;
class SDCOMConnection;
} // namespace platform::dataset

namespace platform::forms {
class TZsListCodigo;
}

namespace master {

// Edits a stored Word merge: its name and where its two files are. Picking an entry shows its
// values; "&Actualizar" asks, checks and stores them (ActualizarCombinacionWord). The files on
// disk are neither moved nor renamed.
class TFrmEditarWord : public QDialog
{
    Q_OBJECT

public:
    TFrmEditarWord(QWidget* owner, platform::dataset::SDCOMConnection* servidor);
    ~TFrmEditarWord() override;

    // While false, changes of the edits do not enable "&Actualizar" (the program is filling
    // them).
    bool gBoEnabled = true;

    // --- Components ---
    QFrame* PnlEncabezado;
    QLabel* LblTitulo;
    QLabel* LblSubtitulo;
    QLabel* Label1;
    platform::forms::TZsListCodigo* ZLC;
    QLabel* Label2; // "Nuevo Nombre Reporte"
    QLineEdit* EdtNomRepo;
    QLabel* Label3; // "Archivo de Datos"
    QLabel* LblDireDatos;
    QLineEdit* EdtFileDatos;
    QToolButton* SBFileData;
    QLabel* Label4; // "Archivo Plantilla"
    QLabel* LblDirePlantilla;
    QLineEdit* EdtFilePlantilla;
    QToolButton* SBFilePlantilla;
    QPushButton* BtnActualizar;
    QPushButton* BtnCancelar;
    platform::dataset::SClientDataSet* CdsCWord;

    // --- Handlers ---
    void ZLCClick();
    void EdicionChange();
    void SBFileDataClick();
    void SBFilePlantillaClick();
    // A refused edit raises; the button's connection shows it with the error icon.
    void BtnActualizarClick();
};

} // namespace master
