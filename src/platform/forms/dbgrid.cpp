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
    if (m_columns.isEmpty() || !ds)
        return;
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
