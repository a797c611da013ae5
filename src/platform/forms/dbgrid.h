#pragma once

#include "datasetmodel.h"
#include "datasource.h"

#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <memory>

namespace platform::forms {

// A read-only grid over the dataset of a data source. Choosing a row moves the dataset to that
// record. Columns are the dataset's fields in order, or the fields named by setColumns. Each
// column is as wide as its title and the texts it shows; room left over goes to the text
// columns (names), in proportion to the characters their fields hold.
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Called each time the grid is put on a new model (nullptr when it has none), after the
    // columns are laid out; a grid that edits or draws differently sets up the model here.
    virtual void modelBound(dataset::DatasetModel* model) { Q_UNUSED(model); }

private:
    void rebind();
    void applyColumns();
    // Sizes the shown columns to their titles and contents, then shares out the room left.
    void fitColumns();
    void shareRoom();
    void followCurrentRow(const QModelIndex& current);

    QPointer<TDataSource> m_source;
    std::unique_ptr<dataset::DatasetModel> m_model;
    QStringList m_columns;
    // The width each column needs, by model column, from the last fitColumns.
    QList<int> m_needed;
};

} // namespace platform::forms
