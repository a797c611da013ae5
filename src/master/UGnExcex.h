#pragma once

#include "MaestroCamposExportar.h"
#include "accessexport.h"
#include "excelexport.h"
#include "zscmbcodigo.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;

namespace master {

// The export chooser: the user moves the fields to export from the available list to the chosen
// one, in the order wanted, and confirms; the workbook or the single-file database is then
// written with those fields. Shown through runModal, one dialog per export.
class TFrmExcelex : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmExcelex(QWidget* owner = nullptr);

    // The workbook's name begins with the program; the database export never replaces the file
    // of the connection the form works on.
    void setPrograma(const QString& programa) { m_programa = programa; }
    void setArchivoConexion(const QString& archivo) { m_archivoConexion = archivo; }

    // The workbook export: the fields are chosen, the workbook is written to the user's export
    // folder and opened by the desktop. Nothing happens on "&Cerrar"; a failure raises.
    void PStGn_CamposExp(platform::dataset::SClientDataSet* FDataset,
                         const QString& pStTipoUsuario);
    // The database export: the fields are chosen, then the file in the save dialog.
    void AccessExport(platform::dataset::SClientDataSet* FDataset, const QString& pStTipoUsuario);

    void CargarCamposExcel(platform::dataset::SClientDataSet& dataset);
    void CargarCamposAccess(platform::dataset::SClientDataSet& dataset);
    // One entry from the available list to the end of the chosen one, and back.
    void SeleccionarCampo(int fila);
    void DisponerCampo(int fila);

    void SpdBttnAsociaUnoClick();
    void SpdBttnAsociaTodoClick();
    void SpdBttnDisponerUnoClick();
    void SpdBttnDisponerTodoClick();
    void LstCdgDatosDblClick() { SpdBttnAsociaUnoClick(); }
    void LstCdgSeleccionDblClick() { SpdBttnDisponerUnoClick(); }
    // "&Aceptar": refused while no field is chosen.
    void BitBtn1Click();

    // The last workbook written (empty before the first).
    const QString& libro() const { return m_libro; }

    platform::forms::TZsListCodigo* LstCdgDatos;
    platform::forms::TZsListCodigo* LstCdgSeleccion;
    QToolButton* SpdBttnAsociaUno;
    QToolButton* SpdBttnAsociaTodo;
    QToolButton* SpdBttnDisponerUno;
    QToolButton* SpdBttnDisponerTodo;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLabel* ImgTalvex;
    platform::office::TscExcelExport* scExcelExport1;
    platform::office::TZAccessExport* ZAccessExport1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cargar(platform::dataset::SClientDataSet& dataset, ReglaExportacion regla);

    QString FUsuario;
    QString m_programa;
    QString m_archivoConexion;
    QString m_libro;
};

} // namespace master
