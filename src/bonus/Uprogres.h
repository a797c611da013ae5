#pragma once

#include "DProgreso.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace bonus {

// A small modeless window that shows the progress of a long process: a main message, a
// sub-message, a bar with a position/maximum counter and a cancel button. Its texts, counter and
// bar change at every step; painting and the processing of pending events happen at most every
// 50 ms, so a fast process is not slowed down by its own window and the cancel button still
// answers within about a tenth of a second.
class TFrmProgress : public QWidget, public IProgreso
{
    Q_OBJECT

public:
    explicit TFrmProgress(QWidget* parent = nullptr);

    int ProgressBarPosition() const { return FProgressBarPosition; }
    void setProgressBarPosition(int value);
    int ProgressBarMax() const { return FProgressBarMax; }
    void setProgressBarMax(int value);
    const QString& TituloProgreso() const { return FTituloProgreso; }
    void setTituloProgreso(const QString& text);
    const QString& MensajeProgreso() const { return FMensajeProgreso; }
    void setMensajeProgreso(const QString& text);

    void Inicializar(const QString& titulo, int maximo);
    void Inicializar(int maximo) override;
    void Inicializar(const QString& proceso, const QString& titulo, int maximo);
    void Titulo(const QString& titulo);
    void Siguiente(const QString& mensaje) override;
    void Estado(const QString& mensaje);
    void Estado(const QString& mensaje, int cuenta);
    void Estado(const QString& mensaje, int cuenta, int total);
    void Finalizar() override;
    void CopiarArchivoAVI() { gBoActiveAvi = false; }
    bool cancelado() const override { return gBoCancel; }
    void antesDePreguntar(std::function<void()> accion) override
    {
        m_antesDePreguntar = std::move(accion);
    }
    // The widest counter the window is made to show whole.
    static QString contadorMasAncho();

    bool gBoCancel = false;    // the user confirmed cancelling
    bool gBoActiveAvi = false; // kept for callers; nothing sets it

    QLabel* ImgLogo;
    QLabel* lblMensaje;
    QLabel* lblSubMensaje;
    QLabel* LblRelacion;
    QProgressBar* ProgressBar1;
    QPushButton* BtnCancel;

public Q_SLOTS:
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Centres the window on the screen.
    void centrar();
    void mostrarContador();
    // Processes pending events now, or only when the last time was 50 ms ago or more.
    void procesarEventos(bool ahora);

    int FProgressBarPosition = 0;
    int FProgressBarMax = 0;
    QString FTituloProgreso;
    QString FMensajeProgreso;
    QElapsedTimer m_ultimoRepinte;
    std::function<void()> m_antesDePreguntar;
};

namespace msg {
QString tituloVentana();
QString procesando();
QString confirmarCancelar();
QString cancelar();
} // namespace msg

} // namespace bonus
