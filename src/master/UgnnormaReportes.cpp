// The stored report designs of the master form: the "&Reportes" submenu, the run of a design over
// the master dataset, and the delete and edit dialogs.
#include "MaestroMenus.h"
#include "MaestroTemporal.h"
#include "UDRepoTextos.h"
#include "UDReport.h"
#include "UEditarDRepo.h"
#include "UEliminarDRepo.h"
#include "Ugnnorma.h"
#include "UgnnormaTextos.h"
#include "appcontext.h"
#include "cursorkeeper.h"
#include "exceptions.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "report.h"
#include "template.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <optional>

namespace master {

namespace td = textos_drepo;
namespace tf = textosForma;
using platform::dataset::SClientDataSet;

void TfrmFormaMaestro::CargarMenuReportes()
{
    QMenu* reportes = Correo1->findChild<QMenu*>(QStringLiteral("MnuReportes"));
    if (!reportes)
        return;
    vaciarMenu(*reportes);
    connect(reportes->addAction(tf::menuInsertar()), &QAction::triggered, this,
            [this] { ejecutar([this] { SpdBttnReportesClick(); }); });
    connect(reportes->addAction(tf::menuEliminar()), &QAction::triggered, this,
            [this] { ejecutar([this] { EliminarReportesDinamicos1Click(); }); });
    connect(reportes->addAction(tf::menuEditar()), &QAction::triggered, this,
            [this] { ejecutar([this] { EditarReporteDinamicos1Click(); }); });

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const ConsultaTemporal disenos(*CdsTemporal, td::sqlMenuReportes(),
                                   {{QStringLiteral("P_FOR_DREP"), m_login.programa}});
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

namespace {

// While a report reads the master from its first record the grid does not follow it, and the
// master goes back to its record afterwards, also when the first record cannot be reached.
class MaestroDesdeElPrimero
{
public:
    explicit MaestroDesdeElPrimero(SClientDataSet* ds)
    {
        if (!ds)
            return;
        m_cursor.emplace(*ds);
        if (ds->active())
            ds->first();
    }

private:
    std::optional<platform::dataset::CursorKeeper> m_cursor;
};

} // namespace

void TfrmFormaMaestro::iniciarReporteDinamico(TFrmUDRepor& reporte)
{
    reporte.IniciarReporteDinamico(DCOMCnction, platform::forms::ApplicationContext::tag(),
                                   m_login.programa, m_usuario, NotasTalvex->TituloForma(),
                                   m_permisos.auditor, maestro());
}

void TfrmFormaMaestro::SpdBttnReportesClick()
{
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const MaestroDesdeElPrimero recorrido(maestro());
    TFrmUDRepor nuevo(this);
    iniciarReporteDinamico(nuevo);
    if (maestro())
        nuevo.CargarCampos(*maestro());
    platform::forms::runModal(nuevo);
    if (nuevo.CreoReporte())
        CargarMenuReportes();
}

void TfrmFormaMaestro::ClickReporteDinamico(QAction* item)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const MaestroDesdeElPrimero recorrido(maestro());
    const int numero = NumeroItemMenu(item->text());
    TFrmUDRepor reporte(this);
    iniciarReporteDinamico(reporte);
    try {
        reporte.AbrirReporteDinamico(numero);
    } catch (const platform::EAbort&) {
        throw;
    } catch (const platform::Exception& e) {
        // A design this version cannot read, or one that does not prepare: said in a box, and
        // nothing of it runs.
        platform::forms::prompts().error(NotasTalvex->TituloForma(), e.message());
    }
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
