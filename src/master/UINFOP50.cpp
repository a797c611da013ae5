/*
 * Shows the progress of a long process and lets the user ask it to stop. The state lives in
 * m_proceso, which is given a pointer to this window; mostrarEstado copies that state to the
 * controls at each of the notifications iniciado, cambiado and finalizado. Pending events are
 * handled inside iniciado and, on request, cambiado, so a click or a close can arrive in the
 * middle of a run. For that reason closing during a run only asks for a stop, and m_guardia is
 * held from the start until the end or the destructor.
 */
#include "UINFOP50.h"

#include "MaestroInfoProcesoTextos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace master {

namespace {

constexpr int anchoVentana = 507;
// The sum of the three stacked blocks, 78 + 68 + 35 = 181. A change to one of those heights has to
// be carried over here.
constexpr int altoVentana = 181;
constexpr int altoDetalles = 78;  // PSuperior
// Holds the 30 of PSuperior1 and the 18 of PInferior1, with 20 left for the group's title and
// margins.
constexpr int altoTiempos = 68;   // GBTiempos with its details
constexpr int altoDetalles1 = 30; // PSuperior1
constexpr int altoBarra = 18;     // PInferior1
constexpr int altoBotones = 35;   // PInferior

QFrame* panel(QWidget* parent, const char* nombre, int alto)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(nombre));
    // The height is fixed because SBVerDetallesClick reads it back to resize the window, also
    // while the panel is hidden.
    p->setFixedHeight(alto);
    return p;
}

QLabel* etiqueta(QWidget* parent, const char* nombre, const QString& texto = {})
{
    auto* l = new QLabel(texto, parent);
    // Captions pass a null name and stay unnamed; only the labels that show values can be looked
    // up by object name.
    if (nombre)
        l->setObjectName(QLatin1String(nombre));
    return l;
}

// A caption and its value on one row.
QHBoxLayout* fila(QWidget* parent, const QString& titulo, QLabel* valor)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(etiqueta(parent, nullptr, titulo));
    // The value takes all the spare width, so the caption keeps its natural size.
    h->addWidget(valor, 1);
    return h;
}

} // namespace

TFrmInfoP50::TFrmInfoP50(QWidget* owner) : QDialog(owner), m_proceso(this)
{
    setObjectName(QStringLiteral("FrmInfoP50"));
    setWindowTitle(textos_info::tituloVentana());
    // The window is opened with show(), which returns at once, so the work can go on while it is
    // visible.
    setModal(false);
    setFixedSize(anchoVentana, altoVentana);

    PSuperior = panel(this, "PSuperior", altoDetalles);
    LNombreItemActual = etiqueta(PSuperior, "LNombreItemActual");
    LItemActual = etiqueta(PSuperior, "LItemActual");
    LItemActual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita = LItemActual->font();
    negrita.setBold(true);
    LItemActual->setFont(negrita);
    QPalette azulMarino = LItemActual->palette();
    azulMarino.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LItemActual->setPalette(azulMarino);
    LMensajeDelProceso = etiqueta(PSuperior, "LMensajeDelProceso");
    LUltimoError = etiqueta(PSuperior, "LUltimoError");
    LUltimoError->setWordWrap(true);
    LUltimoError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two wrapped lines. The fixed height keeps a long message from pushing the error
    // count out of the panel, whose own height is fixed too.
    LUltimoError->setFixedHeight(2 * LUltimoError->fontMetrics().lineSpacing());
    LNumeroDeErroresProducidos = etiqueta(PSuperior, "LNumeroDeErroresProducidos");
    {
        auto* v = new QVBoxLayout(PSuperior);
        v->setContentsMargins(6, 2, 6, 0);
        v->setSpacing(0);
        auto* item = new QHBoxLayout;
        item->addWidget(LNombreItemActual, 1);
        item->addWidget(LItemActual);
        v->addLayout(item);
        v->addLayout(fila(PSuperior, textos_info::etiquetaMensaje(), LMensajeDelProceso));
        auto* error = new QHBoxLayout;
        error->setSpacing(6);
        error->addWidget(etiqueta(PSuperior, nullptr, textos_info::etiquetaUltimoError()), 0,
                         Qt::AlignTop);
        error->addWidget(LUltimoError, 1);
        v->addLayout(error);
        v->addLayout(
            fila(PSuperior, textos_info::etiquetaNumeroErrores(), LNumeroDeErroresProducidos));
    }

    GBTiempos = new QGroupBox(textos_info::grupoEstadisticas(), this);
    GBTiempos->setObjectName(QStringLiteral("GBTiempos"));
    GBTiempos->setFixedHeight(altoTiempos);
    PSuperior1 = panel(GBTiempos, "PSuperior1", altoDetalles1);
    LUltimoTiempo = etiqueta(PSuperior1, "LUltimoTiempo");
    LTiempoTranscurrido = etiqueta(PSuperior1, "LTiempoTranscurrido");
    {
        auto* h = new QHBoxLayout(PSuperior1);
        h->setContentsMargins(0, 0, 0, 0);
        h->addLayout(fila(PSuperior1, textos_info::etiquetaUltimoTiempo(), LUltimoTiempo), 1);
        h->addLayout(
            fila(PSuperior1, textos_info::etiquetaTiempoTranscurrido(), LTiempoTranscurrido), 1);
    }
    PInferior1 = panel(GBTiempos, "PInferior1", altoBarra);
    GBarraDeAvance = new QProgressBar(PInferior1);
    GBarraDeAvance->setObjectName(QStringLiteral("GBarraDeAvance"));
    // A range of 0 to 0 would show the moving busy indicator, so the bar starts with one step at
    // value 0.
    GBarraDeAvance->setRange(0, 1);
    GBarraDeAvance->setValue(0);
    GBarraDeAvance->setAlignment(Qt::AlignCenter);
    {
        auto* h = new QHBoxLayout(PInferior1);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(GBarraDeAvance);
        auto* v = new QVBoxLayout(GBTiempos);
        v->setContentsMargins(4, 0, 4, 2);
        v->setSpacing(0);
        v->addWidget(PSuperior1);
        v->addWidget(PInferior1);
    }

    PInferior = panel(this, "PInferior", altoBotones);
    SBVerDetalles = new QToolButton(PInferior);
    SBVerDetalles->setObjectName(QStringLiteral("SBVerDetalles"));
    SBVerDetalles->setText(textos_info::botonVerDetalles());
    SBVerDetalles->setAutoRaise(true);
    BDetenerProceso = new QPushButton(textos_info::botonDetener(), PInferior);
    BDetenerProceso->setObjectName(QStringLiteral("BDetenerProceso"));
    // Keeps Enter from stopping the process by way of an automatic default button; BSalir gets the
    // same setting.
    BDetenerProceso->setAutoDefault(false);
    BSalir = new QPushButton(textos_info::botonSalir(), PInferior);
    BSalir->setObjectName(QStringLiteral("BSalir"));
    BSalir->setAutoDefault(false);
    {
        auto* h = new QHBoxLayout(PInferior);
        h->setContentsMargins(6, 4, 6, 4);
        h->addWidget(SBVerDetalles);
        h->addStretch(1);
        h->addWidget(BDetenerProceso);
        h->addWidget(BSalir);
    }

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(PSuperior);
    v->addWidget(GBTiempos);
    v->addWidget(PInferior);
    v->addStretch(1);

    connect(BDetenerProceso, &QPushButton::clicked, this, &TFrmInfoP50::BDetenerProcesoClick);
    connect(BSalir, &QPushButton::clicked, this, &TFrmInfoP50::BSalirClick);
    connect(SBVerDetalles, &QToolButton::clicked, this, &TFrmInfoP50::SBVerDetallesClick);
    // Must come last, because it writes to nearly every control created above. It also gives the
    // two buttons their first enabled state.
    mostrarEstado();
}

// Freed mid-run (the tool's loop ended by an error): the forms are given back while the window
// is still whole.
TFrmInfoP50::~TFrmInfoP50()
{
    m_guardia.reset();
}

void TFrmInfoP50::BDetenerProcesoClick()
{
    m_proceso.DetenerProceso();
}

void TFrmInfoP50::BSalirClick()
{
    // Goes through closeEvent, so the check for a running process applies to this button as well.
    close();
}

void TFrmInfoP50::SBVerDetallesClick()
{
    const bool ver = m_proceso.CambiarDetalles();
    // The gauge and the buttons stay; the window and the statistics group take or give back
    // the room of both detail panels.
    const int cambio = ver ? 1 : -1;
    PSuperior->setVisible(ver);
    PSuperior1->setVisible(ver);
    // Hiding takes the group from 68 to 38 and the window from 181 to 181 - (78 + 30) = 73, which
    // is 38 plus the 35 of the button row. Showing adds the same amounts back. The sizes are
    // changed relative to the current ones, so they stay right only while the value of
    // CambiarDetalles() alternates from call to call.
    GBTiempos->setFixedHeight(GBTiempos->height() + cambio * PSuperior1->height());
    setFixedSize(width(), height() + cambio * (PSuperior->height() + PSuperior1->height()));
}

void TFrmInfoP50::closeEvent(QCloseEvent* event)
{
    // While the walk runs the close box asks it to stop; the tool closes the window at its end.
    if (m_proceso.enCurso()) {
        // Without ignore() the window would close while the process is still reporting to it.
        event->ignore();
        BDetenerProcesoClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmInfoP50::reject()
{
    // Escape reaches reject() directly, without a close event, so the same check is needed here.
    if (m_proceso.enCurso()) {
        BDetenerProcesoClick();
        return;
    }
    QDialog::reject();
}

void TFrmInfoP50::iniciado()
{
    mostrarEstado();
    // A start that arrives while the guard is still held keeps the existing one instead of
    // replacing it.
    if (!m_guardia)
        m_guardia.emplace(this);
    // Centred only when it is about to appear, on the owner's screen or else on the primary one,
    // so a window the user has moved stays in place on a later start.
    if (!isVisible()) {
        QScreen* pantalla =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (pantalla) {
            QRect marco = frameGeometry();
            marco.moveCenter(pantalla->availableGeometry().center());
            move(marco.topLeft());
        }
        show();
    }
    // Gives the window a chance to be painted before the caller goes on with its work.
    QCoreApplication::processEvents();
}

void TFrmInfoP50::cambiado(bool atenderEventos)
{
    // The controls are updated even when events are not handled; the new texts are then painted
    // the next time events run. When they are handled, a click on BDetenerProceso can run before
    // this call returns.
    mostrarEstado();
    if (atenderEventos)
        QCoreApplication::processEvents();
}

void TFrmInfoP50::finalizado()
{
    mostrarEstado();
    // Released once the final state is on the controls. A later run takes a new guard in iniciado.
    m_guardia.reset();
}

void TFrmInfoP50::mostrarEstado()
{
    LNombreItemActual->setText(m_proceso.nombreItemActual());
    LItemActual->setText(m_proceso.itemActual());
    LMensajeDelProceso->setText(m_proceso.mensajeDelProceso());
    LUltimoError->setText(m_proceso.ultimoError());
    LNumeroDeErroresProducidos->setText(m_proceso.numeroDeErrores());
    LUltimoTiempo->setText(m_proceso.ultimoTiempo());
    LTiempoTranscurrido->setText(m_proceso.tiempoTranscurrido());
    // A bar of no items shows 0 % rather than the busy indicator of an empty range.
    GBarraDeAvance->setRange(0, std::max(1, m_proceso.maximoBarra()));
    // The range has to be set first, since QProgressBar ignores a value outside its current range:
    // going from 0..1 to 0..200, a value of 50 set too early would be lost.
    GBarraDeAvance->setValue(m_proceso.valorBarra());
    const ColorBarra c = m_proceso.colorBarra();
    // The palette is copied, changed in one role and set back, so the bar's other colours stay as
    // they were.
    QPalette barra = GBarraDeAvance->palette();
    barra.setColor(QPalette::Highlight, QColor(c.rojo, c.verde, c.azul));
    GBarraDeAvance->setPalette(barra);
    // Both buttons follow the state held by m_proceso, which is why the click handlers do not
    // enable or disable them.
    BSalir->setEnabled(m_proceso.salirHabilitado());
    BDetenerProceso->setEnabled(m_proceso.detenerHabilitado());
}

} // namespace master
