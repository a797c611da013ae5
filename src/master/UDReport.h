#pragma once

#include "MaestroCamposExportar.h"
#include "MaestroReporteDinamico.h"
#include "clientdataset.h"
#include "pagemodel.h"
#include "report.h"
#include "zscmbcodigo.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform::dataset {
class SDCOMConnection;
}

namespace master {

// A list report over the master form's records, laid out without programming: the user picks
// fields, the form lays them out on the company-headed starting point, previews the result and
// stores it under a name for the program's menu. The same form runs a stored design without
// being shown.
//
// A new design: create, IniciarReporteDinamico, CargarCampos, runModal, read CreoReporte. A
// stored one: create, IniciarReporteDinamico, AbrirReporteDinamico.
class TFrmUDRepor : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUDRepor(QWidget* owner = nullptr);

    void IniciarReporteDinamico(platform::dataset::SDCOMConnection* pDCServidor, int pSmCodiEmpr,
                                const QString& pStNombProg, const QString& pStCodiUsua,
                                const QString& pStTituloForma, bool pBoUsuaAudi,
                                platform::dataset::SClientDataSet* pQr);
    void CargarCampos(platform::dataset::SClientDataSet& dataset);
    // Runs stored design `pInRmt` of the program: prepared and shown. A missing design or one
    // without a layout does nothing; one this version cannot read raises its message.
    void AbrirReporteDinamico(int pInRmt);

    // Lays the chosen fields out (raises the layout's messages) and prepares the report.
    void FormaQuickDesigner();
    // Asks, then stores the design; true when one was stored. Raises the storing's failure.
    bool GuardarReporte();
    int MaximoForma(const QString& pStNombProg);

    void BitBtn5Click();
    void BitBtnPreviewClick();
    // Opens the layout in the report designer, then prepares the report again.
    void BitBtnDisenoClick();
    void BitBtnGuardarClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void ZLCDispDblClick() { SpeedButton1Click(); }
    void ZLCSeleDblClick() { SpeedButton3Click(); }
    void FormShow();

    bool CreoReporte() const { return gBoCreoReporte; }
    void SetCreoReporte(bool on) { gBoCreoReporte = on; }

    // The layout the last Generar made (or the design last run) and its pages.
    const std::optional<platform::report::ReportTemplate>& diseno() const { return m_diseno; }
    const platform::report::PageModel& paginas() const { return m_paginas; }

    platform::forms::TZsListCodigo* ZLCDisp;
    platform::forms::TZsListCodigo* ZLCSele;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QLineEdit* EdtNomRepo;
    QPushButton* BitBtn5;
    QPushButton* BitBtnPreview;
    QPushButton* BitBtnDiseno;
    QPushButton* BitBtnGuardar;
    QPushButton* BitBtn2;
    QLabel* ImgTalvex;
    platform::dataset::SClientDataSet* QrDRepo;
    platform::dataset::SClientDataSet* QrTemporal;
    platform::dataset::SClientDataSet* CdsGnEmpre;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The report over a design: its two data sources, the variables and the functions.
    platform::report::Report reporte(const platform::report::ReportTemplate& plantilla) const;
    void habilitarResultado(bool on);

    QString gStCodiUsua;
    QString gStNombProg;
    QString gStTituloForma;
    int gSmCodiEmpr = 0;
    bool gBoUsuaAudi = false;
    bool gBoCreoReporte = false;
    platform::dataset::SClientDataSet* m_maestro = nullptr;
    std::optional<platform::report::ReportTemplate> m_diseno;
    platform::report::PageModel m_paginas;
};

} // namespace master
