#pragma once

#include "DFrReportes.h"
#include "DNmVamur.h"
#include "UGnLibre.h"
#include "datasource.h"
#include "dbgrid.h"
#include "formaprocesos.h"
#include "zsdbqbe.h"
#include "zsfecha.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace bonus {

// The main window of the technical-bonus process (object "FrmNmVaMur"): the first page picks the
// process date and the contracts and starts the generation, the second selects stored results
// for the reports.
//
// The three data modules exist before the form (the start entry creates them first) and
// outlive it; the form gives them its connection component, its scratch dataset, its user code
// and the prompt service, and takes them back when it goes. The constructor runs FormCreate,
// which connects with the login globals (platform::forms::gSt...): a failure to connect is told
// through the prompts and raised from the constructor.
class TFrmNmVamur : public platform::forms::TFrmFormaProcesos
{
    Q_OBJECT

public:
    TFrmNmVamur(TDtmNmVamur* dtmNmVamur, TDtmFrReportes* dtmFrReportes,
                general::TDtmGnLibre* dtmGnLibre, QWidget* parent = nullptr);
    ~TFrmNmVamur() override;

    // The user code of the audit columns and report variables.
    QString CodiUsua() const;
    // gParametros was verified for the current company: the generation may run only then.
    bool parametrosVerificados() const;
    // Whether the last generation ended with errors.
    bool hayErrores() const { return gBoHayErrores; }
    // The per-user settings file of the signature names.
    const QString& archivoIni() const { return gStArchivoIni; }

    // --- Components of the first page and the frame ---
    QTabWidget* PCPrincipal;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QLabel* Label1;
    platform::forms::TDateEdit* EdtFecProc;
    platform::forms::TZsFecha* ZsFecha1;
    QCheckBox* ChkSImulacion;
    QLabel* LblNroRegistros;
    platform::forms::TDBGrid* DBGrid1;

    // --- Components of the second page and the commands ---
    QRadioButton* RbRepPritGral;
    QRadioButton* RbRepPritResol;
    QRadioButton* RbRepPritAnex;
    QGroupBox* GroupBox1;
    QLineEdit* EdtElaboro;
    QLineEdit* EdtReviso;
    QLineEdit* EdtFirma;
    QLineEdit* EdtCargo;
    platform::forms::TDataSource* DtsNmVaMurRep;
    platform::forms::TDBGrid* DBGrid2;
    platform::forms::TZSDBQbe* ZSDBQbe2;
    QPushButton* BtnErrores;
    QPushButton* BtnReporte;

    // --- Handlers ---
    void FormCreate() override;
    void cmbEmpresaChange() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void ChkSImulacionClick();
    void ZsFecha1Click();
    void EdtFecProcExit();
    void PCPrincipalChange();
    void ZSDBQbe2SetupParametros(platform::forms::TZSDBQbe& sender);
    // Accept: confirms and runs the generation over the listed contracts. While it runs the form
    // takes no command (every handler here returns at once) and only the progress window answers.
    void BitBtnAceptaClick();
    void BtnReporteClick();
    void BtnErroresClick();
    // A generation is under way.
    bool generando() const;

private:
    void buildUi();
    void wireModules();
    void releaseModules();
    void leerFirmas();
    void guardarFirmas();
    // The process date typed, or a clear error when it is not a date.
    platform::TDateTime fechaProceso() const;
    void generar();
    static void alFrente(platform::forms::TZSDBQbe* front, platform::forms::TZSDBQbe* back);

    QPointer<TDtmNmVamur> m_dtm;
    QPointer<TDtmFrReportes> m_rep;
    QPointer<general::TDtmGnLibre> m_lib;
    QString gStArchivoIni;
    bool gBoHayErrores = false;
};

// The form's own texts, verbatim.
namespace textos {
QString caption();
QString paginaProceso();
QString paginaReporte();
QString fechaProceso();
QString simulacion();
QString nroRegistrosInicial();
QString reporteGeneral();
QString reporteResolucion();
QString reporteAnexo();
QString datosResolucion();
QString elaboro();
QString reviso();
QString firma();
QString cargo();
QString errores();
QString reporte();
QString seleccionHint();
QString tituloNotas();
QString formaNotas();
QString nombreServidor();
QString nombrePrograma();
QString carpetaIni();
QString archivoIni();
QString seccionFirmas();
QStringList clavesFirmas(); // ELABORO, REVISO, FIRMA, CARGO
QStringList excluidosQbe1();
QStringList excluidosQbe2();
QStringList columnasReporte();
QString tituloGeneracion();
QString confirmarGeneracion();
QString terminadoConErrores();
QString terminadoCorrectamente();
QString cancelado(int procesados, int total, bool conErrores);
QString tituloReporte();
QString subtituloReporte();
QString tituloErrores();
QString definicionErrores();
} // namespace textos

} // namespace bonus
