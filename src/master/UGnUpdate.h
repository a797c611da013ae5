#pragma once

#include "MaestroActualizacion.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace master {

// The value grid of the group update: one row per updatable field, the user types new values in
// the last column and confirms with "Si". Shown through runModal; the conversion and the statement
// are MaestroActualizacion's.
class TFrmGnUpdate : public QDialog
{
    Q_OBJECT

public:
    TFrmGnUpdate(QWidget* owner, const QList<TArregloCampos>& campos,
                 const platform::FormatSettings& fs);

    // The value grid shown modally. True when the user confirmed; the typed changes in `cambios`.
    bool FboGn_EstructurarCambios(QList<CambioGrupo>& cambios);
    // The same, and the UPDATE statement for the master statement `commandText` in `sentencia`.
    bool FboGn_EstructurarUpdate(const QString& commandText, SentenciaGrupo& sentencia);

    // The rows as the grid holds them now.
    QList<TArregloCampos> filas() const;

    void EdtCamposChange(const QString& texto);
    void SpeedButton1Click();
    void SpeedButton2Click();
    bool StrngGrdUpdateSelectCell(int columna) const { return columna == 3; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<TArregloCampos> m_campos;
    platform::FormatSettings m_fs;
    QList<CambioGrupo> m_cambios; // set when "Si" succeeds
    QTableWidget* m_grid;
    QLineEdit* m_buscar;
    QLabel* m_pregunta;
    QPushButton* m_si;
    QPushButton* m_no;
};

} // namespace master
