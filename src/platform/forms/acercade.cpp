/*
 * Builds a dialog of captioned text labels and fills them on request. The constructor lays out a
 * title, a grid of captions and values and an accept button, leaving the value labels blank.
 * PGn_Acercade then writes the six texts and the window caption, so it has to run before the
 * dialog has anything to show; a later call replaces them all.
 */
#include "acercade.h"

#include "formsmessages.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::forms {

namespace {

// Gives the label the object name passed in, so it can be found with findChild. Its text can be
// selected with the mouse, which lets a user copy a version or a date.
QLabel* etiqueta(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TFrmGnAcerc::TFrmGnAcerc(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmGnAcerc"));
    setWindowTitle(msg::tituloAcercaDe(QString()));
    auto* raiz = new QVBoxLayout(this);
    LblTitulo = etiqueta(this, "LblTitulo");
    QFont grande = LblTitulo->font();
    grande.setBold(true);
    // Scales from the label's own font: 10 points become 14.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    LblTitulo->setFont(grande);
    raiz->addWidget(LblTitulo);

    auto* datos = new QGridLayout;
    LblPrograma = etiqueta(this, "LblPrograma");
    LblFecha = etiqueta(this, "LblFecha");
    LblTexto = etiqueta(this, "LblTexto");
    LblFechaServidor = etiqueta(this, "LblFechaServidor");
    LblVersionServidor = etiqueta(this, "LblVersionServidor");
    datos->addWidget(new QLabel(msg::acercaPrograma(), this), 0, 0);
    datos->addWidget(LblPrograma, 0, 1);
    datos->addWidget(new QLabel(msg::acercaVersion(), this), 1, 0);
    datos->addWidget(LblTexto, 1, 1);
    // Rows 2 and 4 have no caption in column 0, so each date reads as a continuation of the
    // version above it.
    datos->addWidget(LblFecha, 2, 1);
    datos->addWidget(new QLabel(msg::acercaServidor(), this), 3, 0);
    datos->addWidget(LblVersionServidor, 3, 1);
    datos->addWidget(LblFechaServidor, 4, 1);
    datos->setColumnStretch(1, 1);
    raiz->addLayout(datos);

    auto* botones = new QDialogButtonBox(this);
    BtnAceptar = botones->addButton(msg::botonAceptar(), QDialogButtonBox::AcceptRole);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    raiz->addWidget(botones);
}

// All six parameters are QStrings, so the compiler does not notice two swapped arguments.
void TFrmGnAcerc::PGn_Acercade(const QString& titulo, const QString& programa, const QString& fecha,
                               const QString& texto, const QString& fechaServidor,
                               const QString& versionServidor)
{
    setWindowTitle(msg::tituloAcercaDe(titulo));
    LblTitulo->setText(titulo);
    LblPrograma->setText(programa);
    LblFecha->setText(fecha);
    LblTexto->setText(texto);
    LblFechaServidor->setText(fechaServidor);
    LblVersionServidor->setText(versionServidor);
}

} // namespace platform::forms
