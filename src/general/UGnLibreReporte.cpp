// The error report of a process: the run error list and the server log rows of the session,
// under the company's heading.
#include "UGnLibre.h"
#include "clientdataset.h"
#include "previewservice.h"
#include "report.h"

namespace general {

platform::report::PageModel
TDtmGnLibre::PrepararRptError(std::int32_t pInSessionID,
                              platform::dataset::SClientDataSet& pQryGnEmpre)
{
    // The module has no connection to the application server of its own: the log query uses
    // the one of the caller's company dataset.
    QryGnDloge->setRemoteServer(pQryGnEmpre.remoteServer());
    QryGnDloge->close();
    QryGnDloge->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(gSmCodigoEmpresa);
    QryGnDloge->paramByName(QStringLiteral("PIN_RMT_LOGP")).setAsInteger(pInSessionID);
    QryGnDloge->open();
    if (!CdsRptErrores->active())
        CdsRptErrores->createDataSet();

    platform::report::Report report(
        platform::report::ReportTemplate::builtin(QStringLiteral("RptErrores")));
    report.setFormatSettings(m_settings);
    report.addDataSource(QStringLiteral("CdsRptErrores"), CdsRptErrores);
    report.addDataSource(QStringLiteral("QryGnDloge"), QryGnDloge);
    report.addDataSource(QStringLiteral("QryGnEmpre"), &pQryGnEmpre);
    report.setVariableCallback([this](const QString& name, Variant& value) {
        Variant answer;
        RptErroresGetValue(name, answer);
        if (answer.isEmpty())
            return false;
        value = answer;
        return true;
    });
    return report.prepare();
}

void TDtmGnLibre::GenerarRptError(std::int32_t pInSessionID,
                                  platform::dataset::SClientDataSet& pQryGnEmpre, bool)
{
    platform::report::showReport(PrepararRptError(pInSessionID, pQryGnEmpre));
}

} // namespace general
