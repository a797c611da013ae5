/*
 * Builds the framed header panel as a child of the dialog and hands both labels back through the
 * reference parameters, while the caller places the returned panel in its own layout.
 */
#pragma once

#include "MaestroMenuWordTextos.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace master {

// The header of the stored-merge dialogs: a title in bold over "Combinación con Word".
inline QFrame* encabezadoWord(QWidget* dialogo, const QString& titulo, QLabel*& lblTitulo,
                              QLabel*& lblSubtitulo)
{
    auto* panel = new QFrame(dialogo);
    panel->setObjectName(QStringLiteral("PnlEncabezado"));
    panel->setFrameShape(QFrame::StyledPanel);
    // The Base background shows only with auto-fill on; a plain widget does not paint its own
    // background role.
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    lblTitulo = new QLabel(titulo, panel);
    lblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    // font() gives a read-only reference, so a copy is made bold and set back, which keeps the
    // label's family and size.
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblSubtitulo = new QLabel(textos::WordSubtitulo(), panel);
    lblSubtitulo->setObjectName(QStringLiteral("LblSubtitulo"));
    auto* capa = new QVBoxLayout(panel);
    capa->addWidget(lblTitulo);
    capa->addWidget(lblSubtitulo);
    return panel;
}

} // namespace master
