#pragma once

#include "clientdataset.h"

#include <QObject>
#include <QString>

namespace bonus {

using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

// The report data module of the technical bonus (object "DtmFrReportes"): the datasets of the
// result reports and the texts the caller gives them. Its client datasets name the main form's
// connection component as remote server: pass it to the constructor or to setConnection().
// The templates and Imprimir come with the reports.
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
    // When set, the preview action opens the report designer instead; nothing here sets it.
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

    void QryNmVaMurRepBeforeOpen(SClientDataSet& DataSet);

private:
    SDCOMConnection* m_connection = nullptr;
    QString FReporteTitulo;
    QString FReporteSubtitulo;
    bool FDisenar = false;
};

} // namespace bonus
