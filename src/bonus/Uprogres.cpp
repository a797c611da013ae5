/*
 * Shows the progress of a long process in a small window: Inicializar prepares and shows it,
 * Siguiente and Estado advance it, and Finalizar hides it. Labels, counter and bar are updated at
 * each step, and the steps also let pending events run, which is how a click on the cancel button
 * arrives while the process keeps the thread busy. Cancelling only sets gBoCancel and hides the
 * window; the process itself has to ask cancelado() and stop. Inicializar and FormShow clear the
 * flag, so the same window can serve one process after another.
 */
#include "Uprogres.h"

#include "appcontext.h"
#include "prompts.h"
#include "strutils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

// The pictures live in a static library: their registration must be pulled in by name, and
// Q_INIT_RESOURCE cannot be used inside a namespace.
static void iniciarImagenes()
{
    Q_INIT_RESOURCE(images);
}

namespace bonus {

namespace msg {
QString tituloVentana()
{
    return QStringLiteral("Estado de proceso: ");
}
QString procesando()
{
    return QStringLiteral("Procesando Información ...");
}
QString confirmarCancelar()
{
    return QStringLiteral("Esta seguro de cancelar el proceso?");
}
QString cancelar()
{
    return QStringLiteral("Cancelar");
}
} // namespace msg

namespace {
constexpr qint64 IntervaloRepinteMs = 50;
// The counter's right edge; it grows to the left so the widest count it can show fits.
constexpr int BordeDerechoContador = 576;
constexpr int AnchoMinimoContador = 56;
} // namespace

// Ends in a blank because mostrarContador also writes one after the maximum; the measured width
// must include it.
QString TFrmProgress::contadorMasAncho()
{
    return QStringLiteral("999999/999999 ");
}

TFrmProgress::TFrmProgress(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmProgress"));
    setWindowTitle(msg::tituloVentana());
    setFixedSize(585, 98);
    ImgLogo = new QLabel(this);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    ImgLogo->setGeometry(8, 24, 138, 48);
    // Has to run before the pixmap is loaded, since the resource path resolves only once the
    // pictures are registered.
    iniciarImagenes();
    ImgLogo->setPixmap(QPixmap(QStringLiteral(":/images/talvex-logo.png")));
    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setGeometry(160, 8, 350, 16);
    lblSubMensaje = new QLabel(this);
    lblSubMensaje->setObjectName(QStringLiteral("lblSubMensaje"));
    lblSubMensaje->setGeometry(160, 24, 417, 16);
    LblRelacion = new QLabel(this);
    LblRelacion->setObjectName(QStringLiteral("LblRelacion"));
    LblRelacion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Six digits each side ("357/1533" must not lose its first digit), whatever the font; the
    // main message gives up what the counter takes.
    const int ancho = std::max(AnchoMinimoContador,
                               LblRelacion->fontMetrics().horizontalAdvance(contadorMasAncho()) +
                                   2 * LblRelacion->margin() + 2);
    // The right edge stays at 576: a counter 90 wide starts at 486 and leaves the message 486 - 4
    // - 160 = 322, while at the minimum width of 56 the message keeps its full 350.
    LblRelacion->setGeometry(BordeDerechoContador - ancho, 8, ancho, 16);
    lblMensaje->resize(std::min(350, LblRelacion->x() - 4 - lblMensaje->x()), 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(160, 40, 417, 14);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 0);
    BtnCancel = new QPushButton(msg::cancelar(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setGeometry(328, 64, 89, 28);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmProgress::BtnCancelClick);
    // A range of 0..0 makes Qt draw a busy bar; the maximum is set apart so it never does.
    ProgressBar1->setMaximum(1);
    gBoCancel = false;
    gBoActiveAvi = false;
}

void TFrmProgress::procesarEventos(bool ahora)
{
    // The timer is invalid until the first pass, so the first call processes events whatever its
    // argument.
    if (!ahora && m_ultimoRepinte.isValid() && m_ultimoRepinte.elapsed() < IntervaloRepinteMs)
        return;
    // Restarted before the events run: an unforced call made from inside an event handler within
    // the interval returns at once instead of nesting another pass.
    m_ultimoRepinte.start();
    QCoreApplication::processEvents();
}

void TFrmProgress::mostrarContador()
{
    const int mostrada =
        FProgressBarPosition < FProgressBarMax ? FProgressBarPosition : FProgressBarMax;
    LblRelacion->setText(QStringLiteral("%1/%2 ").arg(mostrada).arg(FProgressBarMax));
}

void TFrmProgress::setProgressBarMax(int value)
{
    FProgressBarMax = value;
    // Only the bar gets the substitute maximum of 1; FProgressBarMax keeps the real value, so a
    // process with nothing to do reads "0/0" beside an empty bar.
    ProgressBar1->setMaximum(value > 0 ? value : 1);
    // The bar keeps its position within its range.
    if (FProgressBarPosition > value)
        FProgressBarPosition = value < 0 ? 0 : value;
    ProgressBar1->setValue(FProgressBarPosition);
    mostrarContador();
}

void TFrmProgress::setProgressBarPosition(int value)
{
    // Positions outside the range are clamped: with a maximum of 10, 12 becomes 10 and -1 becomes
    // 0. A maximum of zero or less pins the position at 0.
    FProgressBarPosition = std::clamp(value, 0, FProgressBarMax < 0 ? 0 : FProgressBarMax);
    ProgressBar1->setValue(FProgressBarPosition);
    mostrarContador();
}

void TFrmProgress::setTituloProgreso(const QString& text)
{
    FTituloProgreso = platform::Trim(text);
    setWindowTitle(FTituloProgreso);
}

void TFrmProgress::setMensajeProgreso(const QString& text)
{
    FMensajeProgreso = platform::Trim(text);
    lblSubMensaje->setText(FMensajeProgreso);
    procesarEventos(false);
}

void TFrmProgress::Inicializar(const QString& titulo, int maximo)
{
    lblMensaje->setText(platform::Trim(titulo));
    lblSubMensaje->clear();
    FMensajeProgreso.clear();
    LblRelacion->clear();
    FProgressBarPosition = 0;
    setProgressBarMax(maximo < 0 ? 0 : maximo);
    setProgressBarPosition(0);
    procesarEventos(true);
    // Cleared after the forced pass above, so a click still waiting from before this start does
    // not cancel the new process.
    gBoCancel = false;
    // Showing a hidden window goes through showEvent, which centres it again; a window already
    // visible stays where it is.
    if (isHidden())
        show();
}

void TFrmProgress::Inicializar(int maximo)
{
    Inicializar(msg::procesando(), maximo);
}

void TFrmProgress::Inicializar(const QString& proceso, const QString& titulo, int maximo)
{
    // Set first because FormShow takes the window title from FTituloProgreso when the window
    // appears.
    setTituloProgreso(proceso);
    Inicializar(titulo, maximo);
}

void TFrmProgress::Titulo(const QString& titulo)
{
    lblMensaje->setText(titulo);
}

void TFrmProgress::Siguiente(const QString& mensaje)
{
    setMensajeProgreso(mensaje);
    setProgressBarPosition(FProgressBarPosition + 1);
    procesarEventos(false);
}

void TFrmProgress::Estado(const QString& mensaje)
{
    setMensajeProgreso(mensaje);
}

void TFrmProgress::Estado(const QString& mensaje, int cuenta)
{
    setMensajeProgreso(mensaje);
    setProgressBarPosition(cuenta);
}

void TFrmProgress::Estado(const QString& mensaje, int cuenta, int total)
{
    setMensajeProgreso(mensaje);
    if (total != 0)
        setProgressBarMax(total);
    if (FProgressBarMax > 0)
        setProgressBarPosition(cuenta * 100 / FProgressBarMax);
}

void TFrmProgress::Finalizar()
{
    hide();
}

void TFrmProgress::showEvent(QShowEvent* event)
{
    // Sent just before the window appears: it appears where it belongs.
    centrar();
    QWidget::showEvent(event);
    FormShow();
}

void TFrmProgress::centrar()
{
    // On the screen of the application's main window (the form it reports for), else on the
    // primary one.
    const QWidget* principal = platform::forms::ApplicationContext::mainWindow();
    QScreen* pantalla = principal ? principal->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    QRect marco = frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    move(marco.topLeft());
}

void TFrmProgress::FormShow()
{
    gBoCancel = false;
    // Replaces the title given in the constructor as soon as the window is shown; a title of
    // blanks counts as none.
    setWindowTitle(platform::Trim(FTituloProgreso).isEmpty()
                       ? platform::forms::ApplicationContext::title()
                       : FTituloProgreso);
}

// Runs while the process waits inside procesarEventos. After a yes the process carries on until it
// next reads the flag; after a no the flag and the window stay as they were.
void TFrmProgress::BtnCancelClick()
{
    if (m_antesDePreguntar)
        m_antesDePreguntar();
    if (platform::forms::prompts().question(platform::forms::ApplicationContext::title(),
                                            msg::confirmarCancelar())) {
        gBoCancel = true;
        hide();
    }
}

} // namespace bonus
