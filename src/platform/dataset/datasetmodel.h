#pragma once

#include "clientdataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace platform::dataset {

// A dataset's visible records as a table for a view: one column per field, headed by its display
// label. Read-only unless made editable; an edit posts the record through the dataset, so a
// failed store shows as a refused edit (its text in lastError), and a silent abort (EAbort) from
// one of the dataset's before-events as a refused edit with no text. While the dataset's
// controls are disabled the model keeps what it showed; it shows the rows again once they are
// enabled.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DatasetModel(SClientDataSet* dataset, QObject* parent = nullptr);

    void setEditable(bool on) { m_editable = on; }
    // Off: typing changes a record only while the dataset is already editing that record (the
    // data source's AutoEdit); on, the default, typing puts the record into edit.
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }
    // Why the last refused edit was refused; empty after an edit that went through or a silent
    // abort.
    const QString& lastError() const { return m_lastError; }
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
    bool editingRow(int row) const;

    bool m_editable = false;
    bool m_autoEdit = true;
    QString m_lastError;
    FormatSettings m_settings = FormatSettings::spanish();
};

} // namespace platform::dataset
