#pragma once

#include "tdatetime.h"

#include <QString>

namespace master {

// The colour of the progress bar, each component 0 to 255.
struct ColorBarra
{
    int rojo = 0;
    int verde = 0;
    int azul = 0;
    friend bool operator==(const ColorBarra&, const ColorBarra&) = default;
};

// What the process information window shows while a tool walks its items: the current item and
// its number, the process message, the last error and the error count, the item's and the run's
// times (read from platform::clock()), a gauge whose colour runs from green through yellow to red
// and turns blue at the end, and the user's request to stop. A tool drives it item by item and
// tests ContinuarProceso before every item. Without a view it only keeps the state; the window
// (TFrmInfoP50) is its view.
class InfoProceso
{
public:
    // Told after every change, so the window shows the state.
    class Vista
    {
    public:
        virtual ~Vista() = default;
        // A run was prepared: show the window and let pending events run.
        virtual void iniciado() = 0;
        // The state changed; `atenderEventos` at an item's start, where pending events run so
        // the window repaints and the stop button can be pressed.
        virtual void cambiado(bool atenderEventos) = 0;
        // The run ended.
        virtual void finalizado() = 0;
    };

    explicit InfoProceso(Vista* vista = nullptr) : m_vista(vista) {}

    // Prepares a run of that many items; `pResetAll` on a fresh run also clears the errors and
    // the times, enables the stop button and forgets an earlier stop. The item number is 0
    // afterwards. A run of 0 items has no colour ramp.
    void Inicializar(int pCantidadDeRegistros, bool pResetAll);
    // A new item starts: its name, the item number one further (or set to `pInRegActu`), the
    // run's start stamped when it is not yet, the item's start stamped.
    void NombreItemActual(const QString& Value);
    void NombreItemActual(const QString& Value, int pInRegActu);
    // The same with the name made of the identification without decimals, three blanks and the
    // name.
    void EmpleadoActual(double pIdentificacion, const QString& pNombre);
    void EmpleadoActual(double pIdentificacion, const QString& pNombre, int pInRegActu);
    // The current item is done: the times, the gauge one further (or set to `pInRegActu`) and
    // its colour.
    void ItemActualTerminado();
    void EmpleadoActualTerminado() { ItemActualTerminado(); }
    void EmpleadoActualTerminado(int pInRegActu);
    // Shown only while the run has not been asked to stop.
    void MensajeDelProceso(const QString& Value);
    // A non-empty text is shown behind the current item's name and counted; an empty one clears
    // the line.
    void UltimoError(const QString& Value);
    // The end of the run: the elapsed time, "PROCESO TERMINADO" unless stopped, the exit button
    // enabled and the stop button disabled, the bar blue.
    void Finalizar();
    // The stop button: the message that the run stops, then ContinuarProceso false.
    void DetenerProceso();
    // Shows or hides the details; gives the new setting.
    bool CambiarDetalles();

    bool ContinuarProceso() const { return m_continuarProceso; }
    // Between Inicializar and Finalizar.
    bool enCurso() const { return m_enCurso; }
    bool verDetalles() const { return m_verDetalles; }

    // What the window's labels show.
    const QString& nombreItemActual() const { return m_nombreItemActual; }
    QString itemActual() const;
    const QString& mensajeDelProceso() const { return m_mensaje; }
    const QString& ultimoError() const { return m_ultimoError; }
    QString numeroDeErrores() const { return QString::number(m_numeroDeErroresProducidos); }
    const QString& ultimoTiempo() const { return m_ultimoTiempo; }
    const QString& tiempoTranscurrido() const { return m_tiempoTranscurrido; }
    int maximoBarra() const { return m_maximoBarra; }
    int valorBarra() const { return m_valorBarra; }
    ColorBarra colorBarra() const { return m_color; }
    bool salirHabilitado() const { return m_salirHabilitado; }
    bool detenerHabilitado() const { return m_detenerHabilitado; }

private:
    void iniciarItem(const QString& nombre);
    void terminarItem(int valor);
    void actualizarTranscurrido();
    void avisar(bool atenderEventos) const;

    Vista* m_vista;
    bool m_continuarProceso = true;
    bool m_enCurso = false;
    int m_itemActual = 0;
    int m_itemsAProcesar = 0;
    bool m_horaDeInicioTransAsignada = false;
    platform::TDateTime m_horaDeInicioTrans;
    platform::TDateTime m_horaDeInicioItem;
    int m_numeroDeErroresProducidos = 0;
    bool m_verDetalles = true;
    double m_colorRojo = 0;
    double m_colorVerde = 255;
    double m_pasosDeColor = 0;

    QString m_nombreItemActual;
    QString m_mensaje;
    QString m_ultimoError;
    QString m_ultimoTiempo;
    QString m_tiempoTranscurrido;
    int m_maximoBarra = 0;
    int m_valorBarra = 0;
    ColorBarra m_color{0, 255, 0};
    bool m_salirHabilitado = false;
    bool m_detenerHabilitado = true;
};

} // namespace master
