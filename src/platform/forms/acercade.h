#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace platform::forms {

// The suite's about box: the form's title, the program, the client's date and version texts and
// the application server's date and version, each in a label of its own. Shown through runModal.
class TFrmGnAcerc : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmGnAcerc(QWidget* owner);

    // Puts the six texts, in this order, into LblTitulo, LblPrograma, LblFecha, LblTexto,
    // LblFechaServidor and LblVersionServidor.
    void PGn_Acercade(const QString& titulo, const QString& programa, const QString& fecha,
                      const QString& texto, const QString& fechaServidor,
                      const QString& versionServidor);

    QLabel* LblTitulo;
    QLabel* LblPrograma;
    QLabel* LblFecha;
    QLabel* LblTexto;
    QLabel* LblFechaServidor;
    QLabel* LblVersionServidor;
    QPushButton* BtnAceptar;
};

} // namespace platform::forms
