// The master form's group delete and group update: row by row through the master dataset, or by
// one statement for the whole selection that is logged in GN_LOGBO ("Log General").
#include "MaestroGrupos.h"
#include "MaestroGruposTextos.h"
#include "MaestroPermisos.h"
#include "MaestroTextos.h"
#include "UGnUpdate.h"
#include "Ugnnorma.h"
#include "cursorkeeper.h"
#include "exceptions.h"
#include "prompts.h"

#include <QApplication>
#include <QScopeGuard>

namespace master {

using platform::dataset::SClientDataSet;
namespace tg = textos_grupos;

void TfrmFormaMaestro::LogRegistro1Click()
{
    auto& avisos = platform::forms::prompts();
    const QString titulo = NotasTalvex->TituloForma();
    if (rehusa(m_permisos.borrar)) {
        avisos.warning(titulo, tg::sinPermisoBorrado());
        return;
    }
    if (!avisos.confirm(titulo, tg::borrarSeleccionRegistro()))
        return;
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    // Each delete goes through the before-delete guard, which asks for the row; a Cancel there
    // ends the walk and keeps the rows not reached yet.
    try {
        ds->first();
        while (!ds->eof())
            ds->remove();
    } catch (const platform::EAbort&) {
    }
}

void TfrmFormaMaestro::LogGeneral1Click()
{
    auto& avisos = platform::forms::prompts();
    const QString titulo = NotasTalvex->TituloForma();
    if (rehusa(m_permisos.borrar)) {
        avisos.warning(titulo, tg::sinPermisoBorrado());
        return;
    }
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    // The statement as it is logged; a master of several tables is refused before the question.
    const QString borrado = QLatin1Char(' ') + GenerarSqlBorrado();
    if (!avisos.question(titulo, tg::borrarSeleccionGeneral()))
        return;
    const QList<platform::Variant> solicitud =
        solicitudGrupo(borrado, parametrosMaestro(ds->Params()));
    EjecutarGrupoRegistrado(DCOMCnction->AppServer(), solicitud, borrado, QStringLiteral("D"),
                            m_usuario, tg::errorBorrado());
    ds->close();
}

void TfrmFormaMaestro::LogRegistro2Click()
{
    auto& avisos = platform::forms::prompts();
    const QString titulo = NotasTalvex->TituloForma();
    if (rehusa(m_permisos.editar)) {
        avisos.warning(titulo, tg::sinPermisoActualizacion());
        return;
    }
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    QList<CambioGrupo> cambios;
    {
        TFrmGnUpdate dialogo(this, Lista, formatoFechaForma());
        if (!dialogo.FboGn_EstructurarCambios(cambios))
            return;
    }
    if (!avisos.confirm(titulo, tg::actualizarSeleccion()))
        return;
    if (cambios.isEmpty())
        return;
    QCoreApplication::processEvents();
    {
        const platform::dataset::ControlsDisabled controles(*ds);
        ds->first();
        while (!ds->eof()) {
            // The typed values go to the fields as they are, so a "," or "=" typed in a value
            // stays in it.
            ds->edit();
            try {
                for (const CambioGrupo& c : std::as_const(cambios))
                    ds->fieldByName(c.campo).setValue(c.valor);
                ds->post();
            } catch (...) {
                // The refused row is not left half changed; the rows before it stay posted.
                if (ds->state() == SClientDataSet::State::Edit)
                    ds->cancel();
                throw;
            }
            ds->next();
        }
    }
    ds->close();
}

void TfrmFormaMaestro::LogGeneral2Click()
{
    auto& avisos = platform::forms::prompts();
    const QString titulo = NotasTalvex->TituloForma();
    if (rehusa(m_permisos.editar)) {
        avisos.warning(titulo, tg::sinPermisoActualizacion());
        return;
    }
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    if (!EsConsultaDeUnaTabla())
        throw platform::Exception(textos::consultaDeUnaTabla());
    SentenciaGrupo sentencia;
    {
        TFrmGnUpdate dialogo(this, Lista, formatoFechaForma());
        if (!dialogo.FboGn_EstructurarUpdate(ds->commandText(), sentencia))
            return;
    }
    if (!avisos.confirm(titulo, tg::actualizarSeleccion()))
        return;
    try {
        platform::appserver::IAppServer& servidor = DCOMCnction->AppServer();
        QList<ValorNombrado> valores =
            valoresActualizacion(sentencia, m_usuario, servidor.BuscarFechaServidor());
        valores << parametrosMaestro(ds->Params());
        EjecutarGrupoRegistrado(servidor, solicitudGrupo(sentencia.sql, valores), sentencia.sql,
                                QStringLiteral("E"), m_usuario, tg::errorActualizacion());
    } catch (const std::exception& e) {
        throw platform::Exception(mensajeActualizacionFallida(platform::messageOf(e)));
    }
    ds->close();
}

} // namespace master
