#pragma once

#include "ZnPlugins.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The error display of ZOpError.so, kept apart from the library's entry so the program's tests
// can show it under their modal driver.
namespace platform::plugins {

// A failure as the display shows it.
struct ErrorMostrado
{
    QString titulo;  // the window's caption
    QString tipo;    // "R", "D", "C", "X" or "G"
    QString clase;   // the exception's class; empty without an exception object
    QString mensaje; // what the user reads
    QString detalle; // "D": the database's cleaned text
};

// The heading of a kind: "R" out of resources, "D" database, "C" conversion, anything else the
// plain heading.
QString encabezadoError(const QString& tipo);

// The dialog "FrmGnError": the caption, the kind's heading in LblEncabezado, the message in
// LblMensaje, for "D" the database's text in MemDetalle (hidden for the other kinds) and the
// button BtnAceptar.
class FrmGnError : public QDialog
{
    Q_OBJECT

public:
    FrmGnError(const ErrorMostrado& error, QWidget* owner);

private:
    QLabel* m_encabezado;
    QLabel* m_mensaje;
    QPlainTextEdit* m_detalle;
    QPushButton* m_aceptar;
};

// Shows the failure through runModal, owned by `owner` (may be null).
void mostrarError(const ErrorMostrado& error, QWidget* owner);

// The body of PGnMostrarError: reads its C arguments (null texts read as empty, a null error as
// an empty one) and shows them. Nothing escapes: a failure of the display itself is logged.
void mostrarErrorDesdeC(ZnPluginWindow* window, ZnWideString title, ZnWideString kind,
                        const ZnPluginError* error, int32_t reserved) noexcept;

} // namespace platform::plugins
