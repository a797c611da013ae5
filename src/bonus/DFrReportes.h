#pragma once

#include "clientdataset.h"
#include "report.h"

#include <QObject>
#include <QString>

#include <functional>

namespace bonus {

using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

// What a report action does: print with the print dialog, or show the preview.
enum class TZAccionRep
{
    ZarImprimir,
    ZarVistaPrevia,
};

// The names printed under the resolution, as the main form's edits hold them when it prints.
struct TFirmas
{
    QString NOM_FIRM; // EdtFirma
    QString CAR_FIRM; // EdtCargo
    QString REV_ISOO; // EdtReviso
    QString ELA_BORO; // EdtElaboro
};

// What the reports read from the main form while they print. A member left empty reads as empty.
struct TEntornoReportes
{
    std::function<QString()> codiUsua; // the form's CodiUsua
    std::function<QString()> nombProg; // the framework's program code
    std::function<TFirmas()> firmas;
};

// The report data module of the technical bonus (object "DtmFrReportes"): the datasets of the
// result reports, the three templates (general listing, resolution, annex), the report variables
// they ask for and Imprimir. Its client datasets name the main form's connection component as
// remote server: pass it to the constructor or to setConnection().
class TDtmFrReportes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ReporteTitulo READ ReporteTitulo WRITE setReporteTitulo)
    Q_PROPERTY(QString ReporteSubtitulo READ ReporteSubtitulo WRITE setReporteSubtitulo)
    Q_PROPERTY(bool Disenar READ Disenar WRITE setDisenar)

public:
    explicit TDtmFrReportes(QObject* owner = nullptr, SDCOMConnection* connection = nullptr);
    ~TDtmFrReportes() override;

    void setConnection(SDCOMConnection* connection);
    SDCOMConnection* connection() const { return m_connection; }

    // The report variables TIT_REPO and SUB_REPO.
    const QString& ReporteTitulo() const { return FReporteTitulo; }
    void setReporteTitulo(const QString& v) { FReporteTitulo = v; }
    const QString& ReporteSubtitulo() const { return FReporteSubtitulo; }
    void setReporteSubtitulo(const QString& v) { FReporteSubtitulo = v; }
    // When set, the preview action opens the report in the designer instead; nothing here sets
    // it.
    bool Disenar() const { return FDisenar; }
    void setDisenar(bool v) { FDisenar = v; }

    // --- Components, owned by the module ---
    // Results of one company and a range of process dates (provider DtsPNmVaMur); parameters
    // cod_empr (small integer), fec_ini and fec_fina (date-times).
    SClientDataSet* QryNmVaMur;
    // Results of one company with position and employee data (provider DtsPNmVaMurRep);
    // parameter cod_empr, set before it opens to the current company. No date condition and no
    // order: the form's second selection button narrows and sorts it (conditions begin with
    // "and").
    SClientDataSet* QryNmVaMurRep;
    // The company record (provider DtsGnEmpre), parameter PSM_COD_EMPR.
    SClientDataSet* QryGnEmpre;
    // The experience details of the result the annex prints (provider DtsPNmPrtpd), found by
    // the result's key; ANO_EXPE is DIA_EXPE in 360-day years with their fraction.
    SClientDataSet* QryNmPrtpd;

    // The templates: the general listing, the resolution and its annex. Loaded on first use.
    platform::report::Report& frxReport();
    platform::report::Report& FrxResolucion();
    platform::report::Report& frxAnexo();
    // The dataset the general listing prints as "NM_VAMUR": QryNmVaMur (the default) or
    // QryNmVaMurRep.
    void setFrxDBDtsNmVaMur(SClientDataSet* dataset);
    SClientDataSet* frxDBDtsNmVaMur() const { return m_listado; }

    void setEntorno(TEntornoReportes entorno) { m_entorno = std::move(entorno); }

    // Prepares the report and prints it (ZarImprimir: the result is the print dialog's) or shows
    // it (ZarVistaPrevia: true). Every report is prepared anew, so `pBoLimpiar` changes nothing.
    // With Disenar set, ZarVistaPrevia opens the report in the designer instead (true, whether
    // the user accepts or not); a layout accepted there stays with the module's report, in memory
    // only. A failure of the report engine is raised again as a plain error with its message.
    bool Imprimir(TZAccionRep pAccion, bool pBoLimpiar);
    bool Imprimir(platform::report::Report& pReporte, TZAccionRep pAccion, bool pBoLimpiar);
    // The pages Imprimir would show, for callers that write them elsewhere (a PDF).
    platform::report::PageModel Preparar(platform::report::Report& pReporte);

    // The report variables: the listing's, and the resolution's and annex's (read from the
    // current row of QryNmVaMurRep). False leaves the template's default.
    bool frxReportGetValue(const QString& VarName, platform::Variant& Value) const;
    bool FrxResolucionGetValue(const QString& VarName, platform::Variant& Value) const;

    void QryNmVaMurRepBeforeOpen(SClientDataSet& DataSet);

private:
    bool variableComun(const QString& VarName, platform::Variant& Value) const;
    platform::report::Report& plantilla(std::unique_ptr<platform::report::Report>& report,
                                        const QString& name);
    void abrirDetalles();

    SDCOMConnection* m_connection = nullptr;
    SClientDataSet* m_listado = nullptr;
    TEntornoReportes m_entorno;
    std::unique_ptr<platform::report::Report> m_frxReport;
    std::unique_ptr<platform::report::Report> m_frxResolucion;
    std::unique_ptr<platform::report::Report> m_frxAnexo;
    QString FReporteTitulo;
    QString FReporteSubtitulo;
    bool FDisenar = false;
};

namespace msg {
QString disenadorNoDisponible();
// The titles the prepared reports carry (preview, exported files, PDF document information).
QString tituloListado();
QString tituloResolucion();
QString tituloAnexo();
} // namespace msg

} // namespace bonus
