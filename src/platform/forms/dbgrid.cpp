#include "dbgrid.h"

#include "appcontext.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace platform::forms {

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : QTableView(parent)
{
    setObjectName(name);
    // The grid only shows rows: the datasets it is put on are selections, not tables to edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

TDBGrid::~TDBGrid()
{
    // The view must let go of the model before the model goes.
    setModel(nullptr);
}

void TDBGrid::setDataSource(TDataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &TDataSource::dataSetChanged, this, &TDBGrid::rebind);
    rebind();
}

void TDBGrid::setColumns(const QStringList& fieldNames)
{
    m_columns = fieldNames;
    applyColumns();
}

void TDBGrid::rebind()
{
    dataset::SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    auto previous = std::move(m_model);
    if (ds) {
        m_model = std::make_unique<dataset::DatasetModel>(ds);
        m_model->setEditable(false);
    }
    setModel(m_model.get());
    // After setModel: the header resets its sections on a model reset, and the columns chosen
    // must be applied once it has.
    if (m_model)
        connect(m_model.get(), &QAbstractItemModel::modelReset, this, &TDBGrid::applyColumns);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { followCurrentRow(current); });
    applyColumns();
    modelBound(m_model.get());
}

void TDBGrid::applyColumns()
{
    if (!m_model)
        return;
    dataset::SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    const int count = m_model->columnCount();
    QHeaderView* header = horizontalHeader();
    // Put every section back in model order, then hide and order as asked.
    for (int logical = 0; logical < count; ++logical) {
        header->moveSection(header->visualIndex(logical), logical);
        setColumnHidden(logical, false);
    }
    if (m_columns.isEmpty() || !ds) {
        fitColumns();
        return;
    }
    int visual = 0;
    QList<bool> shown(count, false);
    for (const QString& name : m_columns) {
        const dataset::TField* f = ds->findField(name);
        if (!f || f->index() >= count)
            continue;
        shown[f->index()] = true;
        header->moveSection(header->visualIndex(f->index()), visual++);
    }
    for (int logical = 0; logical < count; ++logical)
        setColumnHidden(logical, !shown[logical]);
    fitColumns();
}

void TDBGrid::fitColumns()
{
    m_needed.clear();
    if (!m_model)
        return;
    const int count = m_model->columnCount();
    m_needed.reserve(count);
    for (int logical = 0; logical < count; ++logical) {
        if (isColumnHidden(logical)) {
            m_needed.append(0);
            continue;
        }
        // The larger of the title's and the cells' hints (Qt looks at the rows in view and a
        // bounded number of others).
        resizeColumnToContents(logical);
        m_needed.append(columnWidth(logical));
    }
    shareRoom();
}

void TDBGrid::shareRoom()
{
    dataset::SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!m_model || !ds || m_needed.size() != m_model->columnCount() ||
        m_needed.size() > ds->fieldCount())
        return;
    int used = 0;
    qint64 weight = 0;
    for (int logical = 0; logical < m_needed.size(); ++logical) {
        if (isColumnHidden(logical))
            continue;
        used += m_needed.at(logical);
        const dataset::TField& f = ds->field(logical);
        if (f.dataType() == dataset::FieldType::String)
            weight += f.size();
    }
    const int room = viewport()->width() - used;
    qint64 given = 0;
    qint64 seen = 0;
    for (int logical = 0; logical < m_needed.size(); ++logical) {
        if (isColumnHidden(logical))
            continue;
        int width = m_needed.at(logical);
        const dataset::TField& f = ds->field(logical);
        if (room > 0 && weight > 0 && f.dataType() == dataset::FieldType::String) {
            // Cumulative shares, so the rounding loses no pixel.
            seen += f.size();
            const qint64 upTo = room * seen / weight;
            width += static_cast<int>(upTo - given);
            given = upTo;
        }
        setColumnWidth(logical, width);
    }
}

void TDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    shareRoom();
}

void TDBGrid::followCurrentRow(const QModelIndex& current)
{
    dataset::SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !current.isValid())
        return;
    guarded(this, [&] {
        if (ds->active() && ds->state() == dataset::SClientDataSet::State::Browse)
            ds->setRecNo(current.row() + 1);
    });
}

} // namespace platform::forms
