/*
 * Keeps the progress of a run over many items: counter, times, errors, gauge and colour, and tells
 * an optional view when they change. Inicializar comes first, then each item is started by a
 * NombreItemActual or EmpleadoActual call and closed by a matching finish call, and Finalizar ends
 * the run. Stopping only clears a flag; items can still be started and finished afterwards.
 */
#include "MaestroInfoProceso.h"

#include "MaestroInfoProcesoTextos.h"
#include "clock.h"
#include "format.h"

#include <algorithm>

namespace master {

namespace {

// Minutes, seconds and milliseconds of a span; whole hours are dropped.
QString textoUltimoTiempo(double dias)
{
    int h = 0, m = 0, s = 0, ms = 0;
    platform::TDateTime(dias).decodeTime(h, m, s, ms);
    return QStringLiteral("%1m:%2s:%3ms").arg(m).arg(s).arg(ms);
}

// Hours of the day, minutes and seconds of a span: a span of a day or more wraps.
QString textoTranscurrido(double dias)
{
    int h = 0, m = 0, s = 0, ms = 0;
    platform::TDateTime(dias).decodeTime(h, m, s, ms);
    // A span of 25 h 1 min 5 s reads "1h:01m:05s".
    return QStringLiteral("%1h:%2m:%3s")
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

// Without pResetAll the error count, the run's start and a stop request carry over from before, so
// several batches can report as one run. A negative count is taken as 0.
void InfoProceso::Inicializar(int pCantidadDeRegistros, bool pResetAll)
{
    // Clearing the name starts an item, which stamps the run's start if none is set; the count
    // starts again from 0 so the last item reads "<n> de <n>".
    m_nombreItemActual.clear();
    if (!m_horaDeInicioTransAsignada) {
        m_horaDeInicioTrans = platform::Now();
        m_horaDeInicioTransAsignada = true;
    }
    m_horaDeInicioItem = platform::Now();
    m_itemsAProcesar = std::max(0, pCantidadDeRegistros);
    m_itemActual = 0;
    if (pResetAll) {
        m_numeroDeErroresProducidos = 0;
        m_ultimoError.clear();
        m_ultimoTiempo = textos_info::ultimoTiempoInicial();
        m_tiempoTranscurrido = textos_info::tiempoTranscurridoInicial();
        m_salirHabilitado = false;
        m_detenerHabilitado = true;
        // Drops the start stamped above, so iniciarItem stamps it again and elapsed time runs from
        // the first item.
        m_horaDeInicioTransAsignada = false;
        m_continuarProceso = true;
    }
    m_mensaje.clear();
    m_maximoBarra = m_itemsAProcesar;
    m_valorBarra = 0;
    m_colorRojo = 0;
    m_colorVerde = 255;
    m_color = {0, 255, 0};
    // Half the run climbs red to 255, the other half takes green to 0. No items: no ramp.
    m_pasosDeColor = m_itemsAProcesar > 0 ? 255.0 / (m_itemsAProcesar / 2.0) : 0.0;
    m_enCurso = true;
    if (m_vista)
        m_vista->iniciado();
}

QString InfoProceso::itemActual() const
{
    return QString::number(m_itemActual) + textos_info::separadorItems() +
           QString::number(m_itemsAProcesar);
}

void InfoProceso::iniciarItem(const QString& nombre)
{
    m_nombreItemActual = nombre;
    if (!m_horaDeInicioTransAsignada) {
        m_horaDeInicioTrans = platform::Now();
        m_horaDeInicioTransAsignada = true;
    }
    m_horaDeInicioItem = platform::Now();
    avisar(true);
}

// Adds one before starting, so the first item after Inicializar is number 1. The overload with
// pInRegActu sets the number instead.
void InfoProceso::NombreItemActual(const QString& Value)
{
    ++m_itemActual;
    iniciarItem(Value);
}

void InfoProceso::NombreItemActual(const QString& Value, int pInRegActu)
{
    m_itemActual = pInRegActu;
    iniciarItem(Value);
}

void InfoProceso::EmpleadoActual(double pIdentificacion, const QString& pNombre)
{
    NombreItemActual(platform::FormatFloat(QStringLiteral("0"), pIdentificacion,
                                           platform::FormatSettings::spanish()) +
                     textos_info::separadorEmpleado() + pNombre);
}

void InfoProceso::EmpleadoActual(double pIdentificacion, const QString& pNombre, int pInRegActu)
{
    NombreItemActual(platform::FormatFloat(QStringLiteral("0"), pIdentificacion,
                                           platform::FormatSettings::spanish()) +
                         textos_info::separadorEmpleado() + pNombre,
                     pInRegActu);
}

void InfoProceso::actualizarTranscurrido()
{
    // Before any item started there is no run start to measure from.
    if (m_horaDeInicioTransAsignada)
        m_tiempoTranscurrido = textoTranscurrido(platform::Now() - m_horaDeInicioTrans);
}

// Item time is measured from the last iniciarItem, so a finish call belongs after its start call.
void InfoProceso::terminarItem(int valor)
{
    m_ultimoTiempo = textoUltimoTiempo(platform::Now() - m_horaDeInicioItem);
    actualizarTranscurrido();
    // The gauge holds no value beyond its range.
    m_valorBarra = std::clamp(valor, 0, m_maximoBarra);
    // Ten items give steps of 51: items 1 to 5 raise red to 255, and items 6 to 10 lower green to
    // 0. Five items give steps of 102: green goes 153, 51, and the clamp stops it at 0 instead of
    // -51. Each finish moves one step, however far the gauge jumps. With no items this is skipped,
    // which avoids dividing by zero.
    if (m_maximoBarra > 0) {
        const double avance = static_cast<double>(m_valorBarra) / m_maximoBarra;
        if (avance > 0.5)
            m_colorVerde = std::max(0.0, m_colorVerde - m_pasosDeColor);
        else
            m_colorRojo = std::min(255.0, m_colorRojo + m_pasosDeColor);
        m_color = {static_cast<int>(m_colorRojo), static_cast<int>(m_colorVerde), 0};
    }
    avisar(false);
}

void InfoProceso::ItemActualTerminado()
{
    terminarItem(m_valorBarra + 1);
}

// Takes the absolute position, whereas ItemActualTerminado moves the gauge on by one.
void InfoProceso::EmpleadoActualTerminado(int pInRegActu)
{
    terminarItem(pInRegActu);
}

void InfoProceso::MensajeDelProceso(const QString& Value)
{
    // After a stop, later messages are dropped so the stopping notice stays visible.
    if (!m_continuarProceso)
        return;
    m_mensaje = Value;
    avisar(false);
}

void InfoProceso::UltimoError(const QString& Value)
{
    // An empty text clears the shown error but leaves the count. Others are prefixed with the
    // current item's name, so report them before the next item starts.
    if (Value.isEmpty()) {
        m_ultimoError.clear();
    } else {
        m_ultimoError = m_nombreItemActual + textos_info::separadorError() + Value;
        ++m_numeroDeErroresProducidos;
    }
    avisar(false);
}

void InfoProceso::Finalizar()
{
    actualizarTranscurrido();
    // A stopped run keeps its stopping notice instead of claiming to have finished.
    if (m_continuarProceso)
        m_mensaje = textos_info::procesoTerminado();
    m_salirHabilitado = true;
    m_detenerHabilitado = false;
    m_color = {0, 0, 255};
    m_enCurso = false;
    if (m_vista)
        m_vista->finalizado();
}

void InfoProceso::DetenerProceso()
{
    // The message must go first: once the flag is false, MensajeDelProceso ignores it. A second
    // call therefore changes nothing.
    MensajeDelProceso(textos_info::deteniendoProceso());
    m_continuarProceso = false;
}

// Returns the new state and does not notify the view, so the caller applies it.
bool InfoProceso::CambiarDetalles()
{
    m_verDetalles = !m_verDetalles;
    return m_verDetalles;
}

// Callers update their fields first, since the view may read them during the call. Only
// iniciarItem passes true for atenderEventos.
void InfoProceso::avisar(bool atenderEventos) const
{
    if (m_vista)
        m_vista->cambiado(atenderEventos);
}

} // namespace master
