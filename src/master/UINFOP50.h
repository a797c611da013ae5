#pragma once

#include "MaestroInfoProceso.h"
#include "modal.h"

#include <QDialog>

#include <optional>

class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace master {

// The process information window: a modeless window a long-running tool shows while it walks
// its items. The tool drives proceso() and tests proceso().ContinuarProceso() before every item;
// the window shows the state and lets pending events run at every item's start, so the stop
// button can be pressed. From Inicializar to Finalizar it holds the modal guard, so the watched
// forms stay disabled while the walk uses them, and its close box asks the run to stop.
class TFrmInfoP50 : public QDialog, private InfoProceso::Vista
{
    Q_OBJECT

public:
    explicit TFrmInfoP50(QWidget* owner = nullptr);
    ~TFrmInfoP50() override;

    InfoProceso& proceso() { return m_proceso; }

    // --- Components ---
    QFrame* PSuperior;
    QLabel* LNombreItemActual;
    QLabel* LItemActual;
    QLabel* LMensajeDelProceso;
    QLabel* LUltimoError;
    QLabel* LNumeroDeErroresProducidos;
    QGroupBox* GBTiempos;
    QFrame* PSuperior1;
    QLabel* LUltimoTiempo;
    QLabel* LTiempoTranscurrido;
    QFrame* PInferior1;
    QProgressBar* GBarraDeAvance;
    QFrame* PInferior;
    QToolButton* SBVerDetalles;
    QPushButton* BDetenerProceso;
    QPushButton* BSalir;

    // --- Handlers ---
    void BDetenerProcesoClick();
    void BSalirClick();
    void SBVerDetallesClick();

    // Escape: while the walk runs, the same as the close box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void iniciado() override;
    void cambiado(bool atenderEventos) override;
    void finalizado() override;
    void mostrarEstado();

    InfoProceso m_proceso;
    std::optional<platform::forms::ModalScope> m_guardia;
};

} // namespace master
