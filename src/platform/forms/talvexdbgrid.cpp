/*
 * Makes a dataset-backed table editable and colours its cells. A key passes the registered hooks
 * first and may then open an editor: edit() brings the dataset to the cell's record and asks the
 * data source for the edit state before the view opens anything. The typed value returns through
 * commitData(), and moving the focus to another row posts the record. Rows and records are matched
 * by position, so the model's row order has to stay that of the dataset.
 */
#include "talvexdbgrid.h"

#include "appcontext.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QStyledItemDelegate>

namespace platform::forms {

using dataset::SClientDataSet;

namespace {

// Paints each cell on the background the grid gives it. The focused cell shows its own colour
// rather than the selection's.
class ColorDelegate : public QStyledItemDelegate
{
public:
    explicit ColorDelegate(TTalvexDBgrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option first, the model's own background included, so the brush
        // set below it is the one that counts.
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor color = m_grid->cellColor(index);
        if (!color.isValid())
            return;
        option->backgroundBrush = color;
        // A style paints the selection highlight over the background brush, so the focus colour
        // would stay hidden if the flag were kept. Other selected cells keep their highlight.
        if (index == m_grid->currentIndex())
            option->state &= ~QStyle::State_Selected;
    }

private:
    TTalvexDBgrid* m_grid;
};

} // namespace

TTalvexDBgrid::TTalvexDBgrid(QWidget* parent, const QString& name) : TDBGrid(parent, name)
{
    // setItemDelegate does not take ownership; the grid passed as parent is what deletes the
    // delegate.
    setItemDelegate(new ColorDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // QHeaderView emits sectionClicked only while its sections are clickable.
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TTalvexDBgrid::headerClicked);
}

QColor TTalvexDBgrid::defaultColorFilaA()
{
    return QColor(251, 251, 251);
}

// Read from the palette at the moment of the call. A grid takes it when it is built and keeps that
// value if the palette changes later, until the letter "G" asks for the defaults again.
QColor TTalvexDBgrid::defaultColorFilaB()
{
    // The colour tool tips are drawn on.
    return QApplication::palette().color(QPalette::ToolTipBase);
}

QColor TTalvexDBgrid::defaultColorFoco()
{
    return QColor(0, 128, 255);
}

void TTalvexDBgrid::setColorFilaA(const QColor& color)
{
    m_colorFilaA = color;
    // The cells are painted on the viewport, so that is the widget to repaint, not the grid
    // itself.
    viewport()->update();
}

void TTalvexDBgrid::setColorFilaB(const QColor& color)
{
    m_colorFilaB = color;
    viewport()->update();
}

void TTalvexDBgrid::setColorFoco(const QColor& color)
{
    m_colorFoco = color;
    viewport()->update();
}

QColor TTalvexDBgrid::colorFromInt(qint64 value)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255, the default focus
    // colour. Bits above the lowest 24 are ignored.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

qint64 TTalvexDBgrid::colorToInt(const QColor& color)
{
    return qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
}

void TTalvexDBgrid::EstablecerColores(bool desactivar, const QString& letra, const QVariant& color)
{
    if (desactivar) {
        // Only the flag changes, so a later call with "A" sets that colour and brings the other
        // two back as they were.
        m_colorsOn = false;
        viewport()->update();
        return;
    }
    const QString letter = letra.trimmed().toUpper();
    if (letter == QLatin1String("G")) {
        m_colorFilaA = defaultColorFilaA();
        m_colorFilaB = defaultColorFilaB();
        m_colorFoco = defaultColorFoco();
    } else {
        // Stays false for a null colour, which therefore leaves by the same return as a text that
        // is not a number.
        bool ok = false;
        const qint64 value = color.isNull() ? 0 : color.toLongLong(&ok);
        if (!ok)
            return;
        // An unknown letter returns from the chain below before the flag is set, so a grid whose
        // colours are off stays off.
        const QColor c = colorFromInt(value);
        if (letter == QLatin1String("A"))
            m_colorFilaA = c;
        else if (letter == QLatin1String("B"))
            m_colorFilaB = c;
        else if (letter == QLatin1String("F"))
            m_colorFoco = c;
        else
            return;
    }
    m_colorsOn = true;
    viewport()->update();
}

QColor TTalvexDBgrid::cellColor(const QModelIndex& index) const
{
    if (!m_colorsOn || !index.isValid())
        return {};
    // Tested before the row colours, so the focused cell differs from its row whichever of the two
    // that has.
    if (index == currentIndex())
        return m_colorFoco;
    // Model rows count from zero: rows 0 and 2, the first and third on screen, take colour A.
    return index.row() % 2 == 0 ? m_colorFilaA : m_colorFilaB;
}

dataset::TField* TTalvexDBgrid::SelectedField() const
{
    SClientDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    const QModelIndex current = currentIndex();
    if (!ds || !ds->active() || !current.isValid() || current.column() >= ds->fieldCount())
        return nullptr;
    return &ds->field(current.column());
}

void TTalvexDBgrid::addColumn(const QString& fieldName)
{
    SClientDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!ds || !ds->findField(fieldName))
        return;
    QStringList names = columns();
    if (names.contains(fieldName, Qt::CaseInsensitive))
        return;
    names << fieldName;
    setColumns(names);
}

void TTalvexDBgrid::addKeyHook(KeyHook hook)
{
    // Calling an empty std::function throws, so an empty hook is not stored. Stored hooks are not
    // taken out again, so whatever a hook captures must live as long as the grid receives keys.
    if (hook)
        m_keyHooks.push_back(std::move(hook));
}

void TTalvexDBgrid::modelBound(dataset::DatasetModel* model)
{
    // Without this, binding the same model again would leave two links, and a replaced model that
    // still lives would keep following the data source.
    disconnect(m_autoEditLink);
    if (!model)
        return;
    model->setEditable(true);
    // The signal tells only of later changes, so the present value is copied here. A model must
    // come with a data source already set, as it is used unchecked.
    model->setAutoEdit(DataSource()->autoEdit());
    m_autoEditLink = connect(DataSource(), &TDataSource::autoEditChanged, model,
                             [model](bool on) { model->setAutoEdit(on); });
}

void TTalvexDBgrid::keyPressEvent(QKeyEvent* event)
{
    // Hooks run in the order they were added and the first that takes the key ends the search.
    // Accepting the event keeps it from going on to the parent widget.
    for (const KeyHook& hook : m_keyHooks) {
        if (hook(*event)) {
            event->accept();
            return;
        }
    }
    TDBGrid::keyPressEvent(event);
}

bool TTalvexDBgrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    dataset::DatasetModel* model = datasetModel();
    SClientDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // Only a typed change, with an editor about to open, puts the record into edit; the other
    // triggers (a click that only moves, a current change) go to the view as they are.
    if (!model || !ds || !index.isValid() || state() == QAbstractItemView::EditingState ||
        !(model->flags(index) & Qt::ItemIsEditable) || !(editTriggers() & trigger))
        return TDBGrid::edit(index, trigger, event);
    // Record numbers count from one and rows from zero. With record 2 in edit and a key typed in
    // row 4, record 2 is posted, the dataset moves to record 5 and that one is put into edit.
    // Another cell of the record already in edit causes neither post nor move.
    const bool ready = guarded(this, [&] {
        if (ds->state() != SClientDataSet::State::Browse && ds->recNo() != index.row() + 1)
            ds->post();
        if (ds->recNo() != index.row() + 1)
            ds->setRecNo(index.row() + 1);
        // Turns a plain refusal into the silent abort, so it ends like a before-event that aborts:
        // no message and no editor.
        if (!DataSource()->edit())
            throw platform::EAbort();
    });
    if (!ready)
        return false;
    return TDBGrid::edit(index, trigger, event);
}

// A move along the same row posts nothing, so several cells can be changed before the record is
// stored. An invalid index on either side, as when a model reset clears the focus, does not post
// either.
void TTalvexDBgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    SClientDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    // Leaving the record being edited stores it, as moving the dataset would.
    if (ds && current.isValid() && previous.isValid() && current.row() != previous.row() &&
        (ds->state() == SClientDataSet::State::Edit ||
         ds->state() == SClientDataSet::State::Insert))
        guarded(this, [&] { ds->post(); });
    TDBGrid::currentChanged(current, previous);
}

void TTalvexDBgrid::commitData(QWidget* editor)
{
    // Kept as plain numbers because a reload during the commit makes the index itself invalid. If
    // the row no longer exists afterwards, the focus is not put back.
    const QModelIndex cell = currentIndex();
    const int row = cell.row();
    const int column = cell.column();
    TDBGrid::commitData(editor);
    dataset::DatasetModel* model = datasetModel();
    if (!model)
        return;
    // The post reloads the model, which forgets the focused cell; the user stays where he typed.
    if (!currentIndex().isValid() && row >= 0 && row < model->rowCount())
        setCurrentIndex(model->index(row, column));
    // The view's commit returns nothing, so a refused value shows only in the model's error text.
    if (!model->lastError().isEmpty())
        showError(model->lastError(), this);
}

void TTalvexDBgrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A commit that reloaded the model has already let go of the editor.
    if (state() != QAbstractItemView::EditingState)
        return;
    TDBGrid::closeEditor(editor, hint);
}

// The header gives the logical index, which stays the same when the user drags a section
// elsewhere.
void TTalvexDBgrid::headerClicked(int logical)
{
    SClientDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
    if (ds && ds->active() && logical >= 0 && logical < ds->fieldCount())
        Q_EMIT titleClick(ds->field(logical).fieldName());
}

} // namespace platform::forms
