#pragma once

#include "clientdataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace platform::dataset {

// A dataset's visible records as a table for a view: one column per field, headed by its display
// label. Read-only unless made editable; an edit posts the record through the dataset, so a
// failed store shows as a refused edit.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(SClientDataSet* dataset, QObject* parent = nullptr);

    void setEditable(bool on) { m_editable = on; }
    // How values read: dates with the suite's short date, numbers with its decimal mark and
    // amounts of money with its thousands separator.
    void setFormatSettings(const FormatSettings& fs) { m_settings = fs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text shown for a value of a field; amounts of money (currency) in the listings' money
    // format.
    QString displayText(const Variant& value, FieldType type, bool currency = false) const;
    // The format amounts of money are shown with.
    static QString currencyFormat();

private:
    QPointer<SClientDataSet> m_dataset;
    bool m_editable = false;
    FormatSettings m_settings = FormatSettings::spanish();
};

} // namespace platform::dataset
