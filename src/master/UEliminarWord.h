#pragma once

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;

namespace platform::dataset {
class SClientDataSet;
class SDCOMConnection;
} // namespace platform::dataset

namespace platform::forms {
class TZsListCodigo;
}

namespace master {

// Picks stored Word merges to delete. "&Aceptar" (or a double click on the list) asks the user
// to confirm and closes with the OK result whatever the answer; EliminoPlantilla() tells the
// answer. "&Cancelar" closes with the Cancel result. The caller fills the list and deletes.
class TFrmEliminarWord : public QDialog
{
    Q_OBJECT

public:
    TFrmEliminarWord(QWidget* owner, platform::dataset::SDCOMConnection* servidor);
    ~TFrmEliminarWord() override;

    bool EliminoPlantilla() const { return gBoEliminoPlantilla; }
    // The numbers of the selected entries, in list order.
    QList<int> seleccionados() const;

    // --- Components ---
    QFrame* PnlEncabezado;
    QLabel* LblTitulo;
    QLabel* LblSubtitulo;
    QLabel* Label1;
    platform::forms::TZsListCodigo* ZLC;
    QPushButton* BtnAceptar;
    QPushButton* BtnCancelar;
    platform::dataset::SClientDataSet* CdsCWord;

    // --- Handlers ---
    void BtnAceptarClick();
    void BtnCancelarClick();

private:
    bool gBoEliminoPlantilla = false;
};

} // namespace master
