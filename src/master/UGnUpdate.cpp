/*
 * Shows the updatable fields in a grid where only the value column can be edited, and turns the
 * typed values into a list of changes. FboGn_EstructurarUpdate calls FboGn_EstructurarCambios,
 * which runs the form modally. "Si" rereads the grid through filas(), converts it with
 * CapturarCambios and keeps the result in m_cambios, which is copied out only when the form was
 * accepted. Grid rows and m_campos share the same index, so the rows must not be sorted or
 * removed.
 */
#include "UGnUpdate.h"

#include "exceptions.h"
#include "modal.h"
#include "prompts.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace master {

TFrmGnUpdate::TFrmGnUpdate(QWidget* owner, const QList<TArregloCampos>& campos,
                           const platform::FormatSettings& fs)
    : QDialog(owner), m_campos(campos), m_fs(fs), m_grid(new QTableWidget(this)),
      m_buscar(new QLineEdit(this)), m_pregunta(new QLabel(this)), m_si(new QPushButton(this)),
      m_no(new QPushButton(this))
{
    setObjectName(QStringLiteral("FrmGnUpdate"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(602, 220);

    m_grid->setObjectName(QStringLiteral("StrngGrdUpdate"));
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("DESCRIPCION"), QStringLiteral("CAMPO"),
                                       QStringLiteral("TIPO"), QStringLiteral("VALOR")});
    // The widths add up to 573 of the form's 602 pixels, which leaves 29 for margins, frame and a
    // scroll bar.
    const int anchos[] = {226, 127, 42, 178};
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnWidth(c, anchos[c]);
    m_grid->verticalHeader()->hide();
    m_grid->setRowCount(static_cast<int>(m_campos.size()));
    for (int r = 0; r < m_campos.size(); ++r) {
        const TArregloCampos& campo = m_campos.at(r);
        const QString textos[] = {campo.lStDescCampo, campo.lStNombCampo, campo.lStTipoCampo,
                                  campo.lStValoCampo};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            // Enabled without selectable or editable: the three descriptive columns look normal
            // but cannot be selected or changed.
            if (!StrngGrdUpdateSelectCell(c))
                item->setFlags(Qt::ItemIsEnabled);
            m_grid->setItem(r, c, item);
        }
    }

    m_buscar->setObjectName(QStringLiteral("EdtCampos"));
    m_pregunta->setObjectName(QStringLiteral("Label1"));
    m_pregunta->setText(QStringLiteral("Desea Continuar con La Actualización en  Grupo"));
    QFont negrita = m_pregunta->font();
    negrita.setBold(true);
    m_pregunta->setFont(negrita);
    m_si->setObjectName(QStringLiteral("SpeedButton1"));
    m_si->setText(QStringLiteral("Si"));
    // With auto-default off on both buttons, Enter in the search box does not confirm or cancel
    // the group update.
    m_si->setAutoDefault(false);
    m_no->setObjectName(QStringLiteral("SpeedButton2"));
    m_no->setText(QStringLiteral("No"));
    m_no->setAutoDefault(false);

    auto* pie = new QHBoxLayout;
    pie->addWidget(m_buscar);
    pie->addWidget(m_pregunta, 1);
    pie->addWidget(m_si);
    pie->addWidget(m_no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(pie);

    connect(m_buscar, &QLineEdit::textChanged, this, &TFrmGnUpdate::EdtCamposChange);
    connect(m_si, &QPushButton::clicked, this, &TFrmGnUpdate::SpeedButton1Click);
    connect(m_no, &QPushButton::clicked, this, &TFrmGnUpdate::SpeedButton2Click);
}

QList<TArregloCampos> TFrmGnUpdate::filas() const
{
    // Starts from a copy of m_campos so that description, name and type come from the original
    // data; only the value is read from the grid. item() is never null here because the
    // constructor fills each cell.
    QList<TArregloCampos> lista = m_campos;
    for (int r = 0; r < lista.size(); ++r)
        lista[r].lStValoCampo = m_grid->item(r, 3)->text();
    return lista;
}

void TFrmGnUpdate::EdtCamposChange(const QString& texto)
{
    const QString buscado = texto.toLower();
    // Every text contains the empty string, so without this return clearing the box would jump to
    // the first row.
    if (buscado.isEmpty())
        return;
    // Stops at the first description that contains the text, ignoring case: "ciu" finds "Código
    // Ciudad". The value cell of that row becomes current, ready for typing. With no match the
    // grid stays where it was.
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, 0)->text().toLower().contains(buscado)) {
            m_grid->scrollToItem(m_grid->item(r, 0), QAbstractItemView::PositionAtTop);
            m_grid->setCurrentCell(r, 3);
            return;
        }
    }
}

void TFrmGnUpdate::SpeedButton1Click()
{
    // Taking the focus away from an open cell editor makes it commit its text; otherwise filas()
    // could miss the value still being typed.
    m_buscar->setFocus();
    try {
        m_cambios = CapturarCambios(filas(), m_fs);
    } catch (const platform::Exception& e) {
        // A value that cannot be converted leaves the form open with the typed text intact, and
        // m_cambios keeps its former content because the assignment did not happen.
        platform::forms::prompts().error(windowTitle(), e.message());
        return;
    }
    accept();
}

void TFrmGnUpdate::SpeedButton2Click()
{
    m_cambios.clear();
    reject();
}

void TFrmGnUpdate::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("Talvex ") + QString::number(QDate::currentDate().year()) +
                   QStringLiteral(" - Actualización en Grupo."));
    QDialog::showEvent(event);
}

bool TFrmGnUpdate::FboGn_EstructurarCambios(QList<CambioGrupo>& cambios)
{
    // Emptied first, so the caller gets no stale changes along with a false result.
    cambios.clear();
    if (platform::forms::runModal(*this) != QDialog::Accepted)
        return false;
    cambios = m_cambios;
    return true;
}

bool TFrmGnUpdate::FboGn_EstructurarUpdate(const QString& commandText, SentenciaGrupo& sentencia)
{
    // Reset before the form is shown, so a cancelled update returns an empty statement rather than
    // the caller's earlier one.
    sentencia = {};
    QList<CambioGrupo> cambios;
    if (!FboGn_EstructurarCambios(cambios))
        return false;
    sentencia = ConstruirUpdate(commandText, cambios);
    return true;
}

} // namespace master
