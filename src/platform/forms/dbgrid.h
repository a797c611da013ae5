#pragma once

#include "datasetmodel.h"
#include "datasource.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <memory>

namespace platform::forms {

// A read-only grid over the dataset of a data source. Choosing a row moves the dataset to that
// record. Columns are the dataset's fields in order, or the fields named by setColumns.
class TDBGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TDBGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~TDBGrid() override;

    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);

    // The fields shown, in this order (names without regard to letter case); empty shows all.
    void setColumns(const QStringList& fieldNames);
    const QStringList& columns() const { return m_columns; }

    dataset::DatasetModel* datasetModel() const { return m_model.get(); }

private:
    void rebind();
    void applyColumns();
    void followCurrentRow(const QModelIndex& current);

    QPointer<TDataSource> m_source;
    std::unique_ptr<dataset::DatasetModel> m_model;
    QStringList m_columns;
};

} // namespace platform::forms
