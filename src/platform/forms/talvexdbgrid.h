#pragma once

#include "dbgrid.h"

#include <QColor>
#include <QVariant>

#include <functional>
#include <vector>

class QKeyEvent;

namespace platform::forms {

// The data grid of the maintenance forms: the plain grid made editable, with alternating row
// colours and a colour of its own for the focused cell. A typed change goes through the dataset:
// the record is put into edit through the data source (so AutoEdit, a read-only dataset and a
// before-edit that refuses are honoured) and posted when the cell is left. A refusal with a text
// is shown as an error; a silent abort (EAbort) shows nothing.
class TTalvexDBgrid : public TDBGrid
{
    Q_OBJECT

public:
    // Runs before the grid's own handling of a key; true when it took the key, so the grid does
    // nothing more with it.
    using KeyHook = std::function<bool(QKeyEvent& event)>;

    explicit TTalvexDBgrid(QWidget* parent = nullptr, const QString& name = QString());

    // The colours of the odd (first, third, ...) rows, of the even rows and of the focused cell.
    QColor ColorFilaA() const { return m_colorFilaA; }
    QColor ColorFilaB() const { return m_colorFilaB; }
    QColor ColorFoco() const { return m_colorFoco; }
    void setColorFilaA(const QColor& color);
    void setColorFilaB(const QColor& color);
    void setColorFoco(const QColor& color);
    static QColor defaultColorFilaA();
    static QColor defaultColorFilaB();
    static QColor defaultColorFoco();
    // Off, the grid is drawn with the style's own colours; the three colours are kept.
    bool coloresActivos() const { return m_colorsOn; }

    // desactivar: the colours are switched off (letter and colour do not matter). Otherwise the
    // colour given by letter ("A" ColorFilaA, "B" ColorFilaB, "F" ColorFoco; any case) becomes
    // the colour given, or, for "G", all three go back to their defaults; the colours are then on.
    // The colour is the integer of the colour dialogs and settings files (0x00BBGGRR); an empty
    // colour or an unknown letter changes nothing.
    void EstablecerColores(bool desactivar, const QString& letra, const QVariant& color);
    static QColor colorFromInt(qint64 value);
    static qint64 colorToInt(const QColor& color);

    // The background a cell is drawn with; invalid while the colours are off.
    QColor cellColor(const QModelIndex& index) const;

    // The field of the focused column; nullptr without a dataset or a focused column.
    dataset::TField* SelectedField() const;
    // Shows the field after the columns shown so far (only it when the grid showed every field).
    // A field already shown, or one the dataset does not have, changes nothing.
    void addColumn(const QString& fieldName);

    void addKeyHook(KeyHook hook);

Q_SIGNALS:
    // A column title was clicked: the field of that column.
    void titleClick(const QString& fieldName);

protected:
    void modelBound(dataset::DatasetModel* model) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void headerClicked(int logical);

    QColor m_colorFilaA = defaultColorFilaA();
    QColor m_colorFilaB = defaultColorFilaB();
    QColor m_colorFoco = defaultColorFoco();
    bool m_colorsOn = true;
    std::vector<KeyHook> m_keyHooks;
    QMetaObject::Connection m_autoEditLink;
};

} // namespace platform::forms
