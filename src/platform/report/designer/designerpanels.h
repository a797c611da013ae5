#pragma once

#include "designermodel.h"

#include <QColor>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform::report {

// An editor of lengths (millimetres) and sizes (points) on half steps, reporting only finished
// edits.
QDoubleSpinBox* lengthSpin(const char* objectName, double min, double max);
// The spin box's value, or current while it shows current as its decimals round it: an editor
// passed through without typing changes nothing, also for a value off its decimals.
double editedValue(const QDoubleSpinBox& spin, double current);

// The settings of one band of the layout: name, data source, "new page per row" and height,
// each edit one step of the model; and the choice of a kind for a new band. Adding and removing
// are asked of the owner, who places the band and confirms the removal. The panel only knows
// which band it shows; everything else is read from the layout after each change.
class BandPanel : public QWidget
{
    Q_OBJECT
public:
    BandPanel(DesignerModel& model, QStringList sources, QWidget* parent = nullptr);

    int band() const { return m_band; }

public Q_SLOTS:
    // The band to show; out of range shows none.
    void setBand(int band);

Q_SIGNALS:
    void addRequested(platform::report::Band::Kind kind);
    void removeRequested(int band);

private:
    void refresh();
    const Band* shown() const;

    DesignerModel& m_model;
    QStringList m_sources;
    int m_band = -1;
    QLineEdit* m_name = nullptr;
    QComboBox* m_source = nullptr;
    QCheckBox* m_newPage = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_remove = nullptr;
};

// The layout's variables as a table of name, category and default value. An edited cell is
// one step; a value the model refuses (an empty name or one another variable has) is put back.
class VariablesPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VariablesPanel(DesignerModel& model, QWidget* parent = nullptr);

private:
    void refresh();
    void cellEdited(int row, int column);
    void addVariable();
    void removeVariable();

    DesignerModel& m_model;
    QTableWidget* m_table = nullptr;
};

// The page: paper by name or free with its size, orientation and margins. Margins that leave
// no room are the model's to refuse at saving, as any other layout that would not print.
class PagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit PagePanel(DesignerModel& model, QWidget* parent = nullptr);

private:
    void refresh();
    void paperChosen(int index);
    void sizeEdited();
    void marginsEdited();

    DesignerModel& m_model;
    QComboBox* m_paper = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_left = nullptr;
    QDoubleSpinBox* m_right = nullptr;
    QDoubleSpinBox* m_top = nullptr;
    QDoubleSpinBox* m_bottom = nullptr;
    // The sheet's size when "Libre" was chosen, until a size is typed: the choice stands over
    // other edits of the page although that size has a name.
    std::optional<QSizeF> m_freeFrom;
};

// A button showing a colour. A click asks the chooser service for another, starting from the
// one shown; an answer is reported by chosen(), a cancel changes nothing. With a "none" choice
// its menu offers "Sin color", reported as an invalid colour.
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    ColorButton(const QString& title, bool allowsNone, QWidget* parent = nullptr);

    const QColor& color() const { return m_color; }
    // Shows the colour; sends nothing.
    void setColor(const QColor& color);

Q_SIGNALS:
    void chosen(const QColor& color);

private:
    void choose();

    QString m_title;
    QColor m_color;
};

} // namespace platform::report
