// The stored report designs of the master form: the "&Reportes" submenu, the run of a design over
// the master dataset, and the delete and edit dialogs.
#include "MaestroMenus.h"
#include "UDRepoTextos.h"
#include "UEditarDRepo.h"
#include "UEliminarDRepo.h"
#include "Ugnnorma.h"
#include "UgnnormaTextos.h"
#include "appcontext.h"
#include "exceptions.h"
#include "previewservice.h"
#include "prompts.h"
#include "report.h"
#include "template.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace master {

namespace td = textos_drepo;
namespace tf = textosForma;
using platform::dataset::SClientDataSet;

void TfrmFormaMaestro::CargarMenuReportes()
{
    QMenu* reportes = Correo1->findChild<QMenu*>(QStringLiteral("MnuReportes"));
    if (!reportes)
        return;
    reportes->clear();
    // A new design needs the layout window, which comes in a later version.
    reportes->addAction(tf::menuInsertar());
    connect(reportes->addAction(tf::menuEliminar()), &QAction::triggered, this,
            [this] { ejecutar([this] { EliminarReportesDinamicos1Click(); }); });
    connect(reportes->addAction(tf::menuEditar()), &QAction::triggered, this,
            [this] { ejecutar([this] { EditarReporteDinamicos1Click(); }); });

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    CdsTemporal->close();
    CdsTemporal->setCommandText(QString());
    CdsTemporal->setCommandText(td::sqlMenuReportes());
    CdsTemporal->paramByName(QStringLiteral("P_FOR_DREP")).setAsString(m_login.programa);
    CdsTemporal->open();
    const auto cerrar = qScopeGuard([this] { CdsTemporal->close(); });
    if (CdsTemporal->isEmpty())
        return;
    reportes->addSeparator();
    for (CdsTemporal->first(); !CdsTemporal->eof(); CdsTemporal->next()) {
        QAction* item = reportes->addAction(
            QLatin1Char('&') + CdsTemporal->fieldByName(QStringLiteral("RMT_DREP")).asString() +
            QLatin1Char(' ') + CdsTemporal->fieldByName(QStringLiteral("NOM_DREP")).asString());
        connect(item, &QAction::triggered, this,
                [this, item] { ejecutar([this, item] { ClickReporteDinamico(item); }); });
    }
}

void TfrmFormaMaestro::ClickReporteDinamico(QAction* item)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SClientDataSet* ds = maestro();
    const bool activo = ds && ds->active();
    const int marca = activo ? ds->recNo() : 0;
    if (ds)
        ds->disableControls();
    const auto restaurar = qScopeGuard([ds, activo, marca] {
        QGuiApplication::restoreOverrideCursor();
        if (!ds)
            return;
        if (activo && ds->active() && marca > 0)
            ds->setRecNo(marca);
        ds->enableControls();
    });
    if (activo)
        ds->first();
    const int numero = NumeroItemMenu(item->text());
    const QString programa = m_login.programa;
    const QString titulo = NotasTalvex->TituloForma();

    SClientDataSet diseno(nullptr, QStringLiteral("QrDRepo"));
    diseno.setRemoteServer(DCOMCnction);
    diseno.setProviderName(QStringLiteral("DtsPDRepo"));
    diseno.setCommandText(td::sqlDRepo());
    diseno.paramByName(QStringLiteral("FORDREP")).setAsString(programa);
    diseno.open();
    // A design deleted meanwhile, or one without a layout, does nothing.
    if (!diseno.locate(QStringLiteral("RMT_DREP"), {numero}))
        return;
    const platform::dataset::TField& plan = diseno.fieldByName(QStringLiteral("REP_PLAN"));
    const QByteArray xml = plan.isNull() ? QByteArray() : plan.asBytes();
    if (xml.isEmpty())
        return;
    platform::report::ReportTemplate plantilla;
    try {
        plantilla = platform::report::ReportTemplate::fromXml(xml);
    } catch (const platform::Exception&) {
        // Another format, a script, a DOCTYPE or an oversized text: none of it is run.
        platform::forms::prompts().error(
            titulo, td::disenoIlegible(diseno.fieldByName(QStringLiteral("NOM_DREP")).asString()));
        return;
    }

    // The company header: the form's company, or the default one for company 0.
    const int empresa = platform::forms::ApplicationContext::tag();
    SClientDataSet gnEmpre(nullptr, QStringLiteral("CdsGnEmpre"));
    gnEmpre.setRemoteServer(DCOMCnction);
    gnEmpre.setProviderName(QStringLiteral("DtsGnEmpre"));
    if (empresa != 0) {
        gnEmpre.setCommandText(tf::sqlEmpresa());
        gnEmpre.paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(empresa);
    } else {
        gnEmpre.setCommandText(td::sqlEmpresaDefecto());
    }
    gnEmpre.open();

    platform::report::Report report(std::move(plantilla));
    report.addDataSource(QStringLiteral("QryGnEmpre"), &gnEmpre);
    if (ds)
        report.addDataSource(QStringLiteral("QryDatos"), ds);
    const QString usuario = m_usuario;
    report.setVariableCallback(
        [usuario, programa, titulo](const QString& nombre, platform::Variant& valor) {
            const QString n = nombre.toUpper();
            if (n == QStringLiteral("GSTCODUSUA"))
                valor = usuario;
            else if (n == QStringLiteral("GSTNOMPROG"))
                valor = programa;
            else if (n == QStringLiteral("GSTTITULO"))
                valor = td::tituloReporte(titulo);
            else if (n == QStringLiteral("GSTDEFINICION"))
                valor = QString();
            else
                return false;
            return true;
        });
    platform::report::showReport(report.prepare());
}

void TfrmFormaMaestro::EliminarReportesDinamicos1Click()
{
    bool elimino = false;
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    TFrmEliminarDRepo::EliminarReporteDinamico(DCOMCnction, m_login.programa,
                                               NotasTalvex->TituloForma(), elimino);
    if (elimino)
        CargarMenuReportes();
}

void TfrmFormaMaestro::EditarReporteDinamicos1Click()
{
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    // The submenu is rebuilt after every use of the dialog, also one that failed.
    try {
        TFrmEditarDRepo::EditarReporteDinamico(
            DCOMCnction, maestro(), platform::forms::ApplicationContext::tag(), m_login.programa,
            m_usuario, NotasTalvex->TituloForma());
    } catch (...) {
        CargarMenuReportes();
        throw;
    }
    CargarMenuReportes();
}

} // namespace master
