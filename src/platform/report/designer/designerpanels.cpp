/*
 * Widgets that show and edit the bands, variables and page of a DesignerModel, and a button for
 * picking a colour. The panels keep no copy of the layout: a handler compares what was typed with
 * the model, calls the model's setter when they differ, and refresh() writes the model's values
 * back into the editors. The model's changed() also leads to refresh(), so undo and redo show up
 * the same way. Writing back happens with signals blocked, which keeps a refresh from being taken
 * for an edit. Adding or removing a band is only requested by signal, while variables and page
 * settings are changed on the model directly.
 */
#include "designerpanels.h"

#include "choosers.h"
#include "designermessages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace platform::report {

namespace msg = designer::msg::paneles;

// Makes the spin box used here for lengths: two decimals, steps of 0.5. It has no parent yet; the
// form layout it is added to gives it one, and with that an owner.
QDoubleSpinBox* lengthSpin(const char* objectName, double min, double max)
{
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(QString::fromLatin1(objectName));
    spin->setRange(min, max);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    // Half-typed numbers are not reported as values; the panels act on editingFinished instead.
    spin->setKeyboardTracking(false);
    return spin;
}

// Gives the value to store: the spin box's own if the user changed it, otherwise current with its
// full precision. The box holds only its rounded form, so a kept 100.126 shows as 100.13; leaving
// the field untouched must give back 100.126, not turn the rounding into a change.
double editedValue(const QDoubleSpinBox& spin, double current)
{
    const double shown = QString::number(current, 'f', spin.decimals()).toDouble();
    return spin.value() == shown ? current : spin.value();
}

namespace {

// Sets the value without valueChanged going out, for use by the refreshes.
void showValue(QDoubleSpinBox* spin, double value)
{
    const QSignalBlocker block(spin);
    spin->setValue(value);
}

// Compares two sheets whichever way round they are: 210 x 297 equals 297 x 210. The tolerance of
// 1e-6 absorbs floating-point noise.
bool samePaper(const QSizeF& a, const QSizeF& b)
{
    const auto near = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    return (near(a.width(), b.width()) && near(a.height(), b.height())) ||
           (near(a.width(), b.height()) && near(a.height(), b.width()));
}

// The owner's model goes before its child widgets do, and an editor that has the focus then
// still reports the end of its edit: from then on the panel's editors report to nobody.
void detachWhenGone(QWidget* panel, DesignerModel& model)
{
    // This reaches only connections that have the panel as receiver or context, so an editor's
    // handler must be connected with the panel as its context, as the constructors do. The search
    // is recursive. If the panel goes first, this connection goes with it.
    QObject::connect(&model, &QObject::destroyed, panel, [panel] {
        for (QObject* child : panel->findChildren<QObject*>())
            child->disconnect(panel);
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------

BandPanel::BandPanel(DesignerModel& model, QStringList sources, QWidget* parent)
    : QWidget(parent), m_model(model), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("pnlBanda"));
    auto* form = new QFormLayout(this);

    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("edtNombreBanda"));
    // editingFinished comes on Enter and again when the focus leaves, so an unchanged name must
    // not reach the model.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (const Band* b = shown(); b && m_name->text() != b->name)
            m_model.renameBand(m_band, m_name->text());
        refresh(); // a name that was refused shows the one kept
    });
    form->addRow(msg::bandName(), m_name);

    m_source = new QComboBox;
    m_source->setObjectName(QStringLiteral("cmbFuenteBanda"));
    // activated comes only from the user's choice, not from the index set in refresh().
    connect(m_source, &QComboBox::activated, this, [this] {
        if (const Band* b = shown(); b && m_source->currentText() != b->dataSource)
            m_model.setBandSource(m_band, m_source->currentText());
        refresh();
    });
    form->addRow(msg::bandSource(), m_source);

    m_newPage = new QCheckBox;
    m_newPage->setObjectName(QStringLiteral("chkNuevaPagina"));
    connect(m_newPage, &QCheckBox::clicked, this, [this](bool on) {
        if (shown())
            m_model.setBandNewPage(m_band, on);
        refresh();
    });
    form->addRow(msg::bandNewPage(), m_newPage);

    m_height = lengthSpin("spnAltoBanda", 0, 2000);
    connect(m_height, &QDoubleSpinBox::editingFinished, this, [this] {
        // The comparison goes through editedValue so that merely leaving the field does not put an
        // off-grid height on the grid. A height that was typed is passed with the model's default
        // snapping, and the refresh then shows what the model kept.
        if (const Band* b = shown(); b && editedValue(*m_height, b->height) != b->height)
            m_model.setBandHeight(m_band, m_height->value());
        refresh();
    });
    form->addRow(msg::bandHeight(), m_height);

    m_kind = new QComboBox;
    m_kind->setObjectName(QStringLiteral("cmbTipoBanda"));
    // The kind travels as an int in the item's data and is cast back when the add button is
    // clicked, so the order here is free to change.
    for (Band::Kind kind :
         {Band::Kind::ReportTitle, Band::Kind::PageHeader, Band::Kind::ColumnHeader,
          Band::Kind::MasterData, Band::Kind::DetailData, Band::Kind::DetailFooter,
          Band::Kind::MasterFooter, Band::Kind::PageFooter, Band::Kind::Summary})
        m_kind->addItem(msg::bandKind(kind), int(kind));
    m_kind->setCurrentIndex(m_kind->findData(int(Band::Kind::MasterData)));
    form->addRow(msg::newBandKind(), m_kind);

    auto* add = new QPushButton(msg::addBandButton());
    add->setObjectName(QStringLiteral("btnAgregarBanda"));
    // The panel does not touch the model here; whoever listens adds the band. This works with no
    // band shown too, since refresh() leaves the kind box and this button enabled.
    connect(add, &QPushButton::clicked, this,
            [this] { Q_EMIT addRequested(Band::Kind(m_kind->currentData().toInt())); });
    m_remove = new QPushButton(msg::removeBandButton());
    m_remove->setObjectName(QStringLiteral("btnEliminarBanda"));
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (shown())
            Q_EMIT removeRequested(m_band);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    form->addRow(buttons);

    connect(&m_model, &DesignerModel::changed, this, &BandPanel::refresh);
    detachWhenGone(this, m_model);
    refresh();
}

void BandPanel::setBand(int band)
{
    m_band = band;
    refresh();
}

// The band being edited, or null when m_band is outside the list, as it can be after a removal or
// an undo. The pointer leads into the model's own list: read what is needed before calling a
// setter and do not keep it afterwards.
const Band* BandPanel::shown() const
{
    const QList<Band>& bands = m_model.layout().bands;
    return m_band >= 0 && m_band < bands.size() ? &bands[m_band] : nullptr;
}

void BandPanel::refresh()
{
    const Band* b = shown();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_name, m_source, m_newPage, m_height, m_remove})
        w->setEnabled(b != nullptr);

    const QSignalBlocker blockName(m_name);
    m_name->setText(b ? b->name : QString());

    // The report's sources, and the band's own when the report does not have it.
    const QSignalBlocker blockSource(m_source);
    // Rebuilt each time, because the list may still hold a source that was added just for the band
    // shown before. The blank entry at index 0 stands for no band as well.
    m_source->clear();
    m_source->addItem(QString());
    m_source->addItems(m_sources);
    if (b && m_source->findText(b->dataSource) < 0)
        m_source->addItem(b->dataSource);
    m_source->setCurrentIndex(b ? m_source->findText(b->dataSource) : 0);

    const QSignalBlocker blockNewPage(m_newPage);
    m_newPage->setChecked(b && b->startNewPage);
    showValue(m_height, b ? b->height : 0.0);
}

// ---------------------------------------------------------------------------------------------

VariablesPanel::VariablesPanel(DesignerModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("pnlVariables"));
    m_table = new QTableWidget(0, 3);
    m_table->setObjectName(QStringLiteral("tblVariables"));
    m_table->setHorizontalHeaderLabels(
        {msg::variableName(), msg::variableCategory(), msg::variableDefault()});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // cellChanged is also emitted when code changes an item, hence the blocker in refresh().
    connect(m_table, &QTableWidget::cellChanged, this, &VariablesPanel::cellEdited);

    auto* add = new QPushButton(msg::addVariableButton());
    add->setObjectName(QStringLiteral("btnAgregarVariable"));
    connect(add, &QPushButton::clicked, this, &VariablesPanel::addVariable);
    auto* remove = new QPushButton(msg::removeVariableButton());
    remove->setObjectName(QStringLiteral("btnEliminarVariable"));
    connect(remove, &QPushButton::clicked, this, &VariablesPanel::removeVariable);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    connect(&m_model, &DesignerModel::changed, this, &VariablesPanel::refresh);
    detachWhenGone(this, m_model);
    refresh();
}

// Makes the table match the model's list, row for index; cellEdited() and removeVariable() rely on
// that when they pass a row as the variable's index.
void VariablesPanel::refresh()
{
    // The cells are rewritten in place: refresh runs inside the report of an edited cell.
    const QSignalBlocker block(m_table);
    const QList<VariableDecl>& variables = m_model.layout().variables;
    m_table->setRowCount(int(variables.size()));
    for (int row = 0; row < variables.size(); ++row) {
        const VariableDecl& v = variables[row];
        const QString texts[] = {v.name, v.category, v.defaultValue};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            // A row that was just added has no items yet. The table owns those it is given.
            if (!item) {
                item = new QTableWidgetItem;
                m_table->setItem(row, column, item);
            }
            item->setText(texts[column]);
        }
    }
}

// Changes one field on a copy of the variable and offers the whole copy to the model. When the
// model accepts, its changed() brings the refresh; when it refuses, or the text is the same, the
// refresh has to be called here.
void VariablesPanel::cellEdited(int row, int column)
{
    const QList<VariableDecl>& variables = m_model.layout().variables;
    if (row < 0 || row >= variables.size() || !m_table->item(row, column))
        return;
    VariableDecl v = variables[row];
    const QString text = m_table->item(row, column)->text();
    switch (column) {
    case 0:
        v.name = text;
        break;
    case 1:
        v.category = text;
        break;
    default:
        v.defaultValue = text;
        break;
    }
    if (v == variables[row] || !m_model.editVariable(row, v))
        refresh(); // the cell shows the value kept
}

void VariablesPanel::addVariable()
{
    QStringList taken;
    for (const VariableDecl& v : m_model.layout().variables)
        taken.append(v.name);
    // The name has to be free before the model is asked, so the existing ones are collected first.
    const QString name = firstFreeName(msg::newVariablePrefix(), taken);
    if (m_model.addVariable({name, {}, {}})) {
        // Counts on the model appending the variable and on changed() having already given the
        // table its new row; otherwise there would be no cell to select.
        const int row = int(m_model.layout().variables.size()) - 1;
        m_table->setCurrentCell(row, 0);
    }
}

void VariablesPanel::removeVariable()
{
    const int row = m_table->currentRow();
    // The current row is -1 when no cell is current.
    if (row >= 0)
        m_model.removeVariable(row);
}

// ---------------------------------------------------------------------------------------------

PagePanel::PagePanel(DesignerModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("pnlPagina"));
    auto* form = new QFormLayout(this);

    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("cmbPapel"));
    // Each named paper carries its size as item data. The free entry carries none, which is how
    // paperChosen() recognises it, and it must stay last because refresh() takes the last index
    // for it.
    for (const auto& [name, size] : DesignerModel::papers())
        m_paper->addItem(name, size);
    m_paper->addItem(msg::freePaper());
    connect(m_paper, &QComboBox::activated, this, &PagePanel::paperChosen);
    form->addRow(msg::paper(), m_paper);

    m_width = lengthSpin("spnAnchoPapel", 0, 5000);
    m_height = lengthSpin("spnAltoPapel", 0, 5000);
    for (QDoubleSpinBox* spin : {m_width, m_height})
        connect(spin, &QDoubleSpinBox::editingFinished, this, &PagePanel::sizeEdited);
    form->addRow(msg::paperWidth(), m_width);
    form->addRow(msg::paperHeight(), m_height);

    m_orientation = new QComboBox;
    m_orientation->setObjectName(QStringLiteral("cmbOrientacion"));
    m_orientation->addItem(msg::portrait(), int(Orientation::Portrait));
    m_orientation->addItem(msg::landscape(), int(Orientation::Landscape));
    connect(m_orientation, &QComboBox::activated, this, [this] {
        const auto o = Orientation(m_orientation->currentData().toInt());
        if (o != m_model.layout().page.orientation)
            m_model.setOrientation(o);
    });
    form->addRow(msg::orientation(), m_orientation);

    m_left = lengthSpin("spnMargenIzq", 0, 5000);
    m_right = lengthSpin("spnMargenDer", 0, 5000);
    m_top = lengthSpin("spnMargenSup", 0, 5000);
    m_bottom = lengthSpin("spnMargenInf", 0, 5000);
    for (QDoubleSpinBox* spin : {m_left, m_right, m_top, m_bottom})
        connect(spin, &QDoubleSpinBox::editingFinished, this, &PagePanel::marginsEdited);
    form->addRow(msg::marginLeft(), m_left);
    form->addRow(msg::marginRight(), m_right);
    form->addRow(msg::marginTop(), m_top);
    form->addRow(msg::marginBottom(), m_bottom);

    connect(&m_model, &DesignerModel::changed, this, &PagePanel::refresh);
    detachWhenGone(this, m_model);
    refresh();
}

// Shows the page and works out which paper entry fits it. The free entry is the starting answer,
// and a named one replaces it when the size matches in either orientation.
void PagePanel::refresh()
{
    const PageSettings& page = m_model.layout().page;
    int named = m_paper->count() - 1; // free
    // After the user picks the free entry the sheet still has its old size, say a named 210 x 297.
    // Without this check the refresh would jump back to that name and disable the size fields
    // before anything could be typed. It holds only while the paper is still that size.
    const bool freeChosen = m_freeFrom && samePaper(*m_freeFrom, page.paper);
    for (int i = 0; i < m_paper->count() - 1 && !freeChosen; ++i)
        if (samePaper(m_paper->itemData(i).toSizeF(), page.paper))
            named = i;
    {
        const QSignalBlocker block(m_paper);
        m_paper->setCurrentIndex(named);
    }
    const bool freeSize = named == m_paper->count() - 1;
    m_width->setEnabled(freeSize);
    m_height->setEnabled(freeSize);
    showValue(m_width, page.paper.width());
    showValue(m_height, page.paper.height());
    {
        const QSignalBlocker block(m_orientation);
        m_orientation->setCurrentIndex(m_orientation->findData(int(page.orientation)));
    }
    showValue(m_left, page.margins.left());
    showValue(m_right, page.margins.right());
    showValue(m_top, page.margins.top());
    showValue(m_bottom, page.margins.bottom());
}

void PagePanel::paperChosen(int index)
{
    const QVariant size = m_paper->itemData(index);
    if (!size.isValid()) {
        // Free: the size is typed; until then the sheet stays as it is.
        m_freeFrom = m_model.layout().page.paper;
        refresh();
        return;
    }
    // Must come before the refresh: picking the free entry and then the same named paper again
    // changes nothing in the model, and a size left here would keep the box on the free entry.
    m_freeFrom.reset();
    // A sheet that already has this size, even turned, is left alone, so choosing its name adds no
    // undo step.
    if (!samePaper(size.toSizeF(), m_model.layout().page.paper))
        m_model.setPaper(size.toSizeF());
    refresh();
}

void PagePanel::sizeEdited()
{
    const QSizeF& paper = m_model.layout().page.paper;
    const QSizeF size(editedValue(*m_width, paper.width()), editedValue(*m_height, paper.height()));
    // A typed size shows its name when it has one; a size that was refused shows the one kept.
    if (size != m_model.layout().page.paper && m_model.setPaper(size))
        m_freeFrom.reset();
    refresh();
}

void PagePanel::marginsEdited()
{
    const QMarginsF& kept = m_model.layout().page.margins;
    // QMarginsF takes left, top, right, bottom, not the order of the form. The four go to the
    // model together, as one change.
    const QMarginsF margins(editedValue(*m_left, kept.left()), editedValue(*m_top, kept.top()),
                            editedValue(*m_right, kept.right()),
                            editedValue(*m_bottom, kept.bottom()));
    if (margins != m_model.layout().page.margins)
        m_model.setMargins(margins);
    refresh();
}

// ---------------------------------------------------------------------------------------------

ColorButton::ColorButton(const QString& title, bool allowsNone, QWidget* parent)
    : QToolButton(parent), m_title(title)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
    // With a menu, the button's main part still opens the chooser and only its arrow opens the
    // menu, whose entry reports an invalid colour, meaning none.
    if (allowsNone) {
        auto* menu = new QMenu(this);
        QAction* none = menu->addAction(msg::noColour());
        none->setObjectName(QStringLiteral("actSinColor"));
        connect(none, &QAction::triggered, this, [this] { Q_EMIT chosen(QColor()); });
        setMenu(menu);
        setPopupMode(QToolButton::MenuButtonPopup);
    }
    setColor(QColor());
}

// Sets the colour shown and the one the chooser starts from, without emitting chosen(). An invalid
// colour gives a transparent swatch and the text for no colour.
void ColorButton::setColor(const QColor& color)
{
    m_color = color;
    QPixmap swatch(16, 16);
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    setIcon(QIcon(swatch));
    setText(color.isValid() ? DesignerModel::colorName(color) : msg::noColour());
}

// Cancelling gives no answer and so no signal. The button does not take on the picked colour
// itself; it shows it once the receiver of chosen() calls setColor().
void ColorButton::choose()
{
    if (const std::optional<QColor> answer = forms::choosers().color(m_title, m_color))
        Q_EMIT chosen(*answer);
}

} // namespace platform::report
