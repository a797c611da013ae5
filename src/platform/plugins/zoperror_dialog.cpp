#include "zoperror_dialog.h"

#include "ZnWideStringQt.h"
#include "modal.h"
#include "zoperrormessages.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace platform::plugins {

namespace {

Q_LOGGING_CATEGORY(lcErrorDisplay, "znmvamur.zoperror")

} // namespace

QString encabezadoError(const QString& tipo)
{
    if (tipo == QLatin1String("R"))
        return msg::encabezadoRecursos();
    if (tipo == QLatin1String("D"))
        return msg::encabezadoBaseDatos();
    if (tipo == QLatin1String("C"))
        return msg::encabezadoConversion();
    return msg::encabezadoGeneral();
}

FrmGnError::FrmGnError(const ErrorMostrado& error, QWidget* owner)
    : QDialog(owner), m_encabezado(new QLabel(this)), m_mensaje(new QLabel(this)),
      m_detalle(new QPlainTextEdit(this)), m_aceptar(new QPushButton(msg::botonAceptar(), this))
{
    setObjectName(QStringLiteral("FrmGnError"));
    setWindowTitle(error.titulo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_encabezado->setObjectName(QStringLiteral("LblEncabezado"));
    m_encabezado->setText(encabezadoError(error.tipo));
    QFont negrita = m_encabezado->font();
    negrita.setBold(true);
    m_encabezado->setFont(negrita);

    // Plain text: a database's message may hold anything, markup included.
    m_mensaje->setObjectName(QStringLiteral("LblMensaje"));
    m_mensaje->setTextFormat(Qt::PlainText);
    m_mensaje->setWordWrap(true);
    m_mensaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_mensaje->setText(error.mensaje);

    m_detalle->setObjectName(QStringLiteral("MemDetalle"));
    m_detalle->setReadOnly(true);
    m_detalle->setPlainText(error.detalle);
    m_detalle->setHidden(error.tipo != QLatin1String("D"));

    m_aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    m_aceptar->setDefault(true);
    connect(m_aceptar, &QPushButton::clicked, this, &QDialog::accept);

    auto* botones = new QDialogButtonBox(this);
    botones->addButton(m_aceptar, QDialogButtonBox::AcceptRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_encabezado);
    layout->addWidget(m_mensaje);
    layout->addWidget(m_detalle);
    layout->addWidget(botones);
}

void mostrarError(const ErrorMostrado& error, QWidget* owner)
{
    FrmGnError dialog(error, owner);
    platform::forms::runModal(dialog);
}

void mostrarErrorDesdeC(ZnPluginWindow* window, ZnWideString title, ZnWideString kind,
                        const ZnPluginError* error, int32_t /*reserved*/) noexcept
{
    try {
        ErrorMostrado mostrado;
        mostrado.titulo = znWideStringToQString(title);
        mostrado.tipo = znWideStringToQString(kind);
        if (error != nullptr) {
            mostrado.clase = znWideStringToQString(error->className);
            mostrado.mensaje = znWideStringToQString(error->message);
            mostrado.detalle = znWideStringToQString(error->detail);
        }
        // The window is the program's widget: this library is built with the same toolkit.
        mostrarError(mostrado, reinterpret_cast<QWidget*>(window));
    } catch (const std::exception& e) {
        qCWarning(lcErrorDisplay) << "the error display failed:" << e.what();
    } catch (...) {
        qCWarning(lcErrorDisplay) << "the error display failed";
    }
}

} // namespace platform::plugins
