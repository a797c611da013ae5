#include "datasetmodel.h"

#include "exceptions.h"
#include "format.h"

namespace platform::dataset {

namespace {
bool isNumber(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Integer || type == FieldType::SmallInt ||
           type == FieldType::LargeInt;
}
} // namespace

DatasetModel::DatasetModel(SClientDataSet* dataset, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset)
{
    connect(dataset, &SClientDataSet::dataChanged, this, [this] {
        // The dataset does not announce changes while its controls are disabled; this guards a
        // change announced by other means meanwhile.
        if (m_dataset && m_dataset->controlsDisabled())
            return;
        beginResetModel();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset || !m_dataset->active() ? 0 : m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataset || !m_dataset->active() ? 0 : m_dataset->fieldCount();
}

QString DatasetModel::currencyFormat()
{
    return QStringLiteral("#,##0.00");
}

QString DatasetModel::displayText(const Variant& v, FieldType type, bool currency) const
{
    if (v.isNull() || v.isEmpty())
        return {};
    if (currency && isNumber(type))
        return FormatFloat(currencyFormat(), v.toDouble(m_settings), m_settings);
    switch (type) {
    case FieldType::DateTime: {
        const TDateTime t = v.toDateTime();
        return t.timePart().value() == 0.0 ? DateToStr(t, m_settings)
                                           : DateTimeToStr(t, m_settings);
    }
    case FieldType::Float:
        return FloatToStr(v.toDouble(), m_settings);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return v.toString(m_settings);
    }
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset || !m_dataset->active())
        return {};
    const TField& f = m_dataset->field(index.column());
    const Variant v = m_dataset->valueAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return displayText(v, f.dataType(), f.currency());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment alignment = isNumber(f.dataType()) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                               : (Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(alignment);
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataset || !m_dataset->active())
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < m_dataset->fieldCount() ? m_dataset->field(section).displayLabel() : QString();
}

bool DatasetModel::editingRow(int row) const
{
    return m_dataset->state() == SClientDataSet::State::Edit && m_dataset->recNo() == row + 1;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable && m_dataset && index.isValid() && !m_dataset->readOnly() &&
        (m_autoEdit || editingRow(index.row())) && !m_dataset->field(index.column()).calculated())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_editable || role != Qt::EditRole || !index.isValid() || !m_dataset)
        return false;
    m_lastError.clear();
    if (!m_autoEdit && !editingRow(index.row()))
        return false;
    try {
        if (!editingRow(index.row())) {
            m_dataset->setRecNo(index.row() + 1);
            m_dataset->edit();
        }
        TField& f = m_dataset->field(index.column());
        const QString text = value.toString();
        if (text.isEmpty())
            f.clear();
        else if (f.dataType() == FieldType::DateTime)
            f.setAsDateTime(StrToDateTime(text, m_settings));
        else if (f.dataType() == FieldType::Float)
            f.setAsFloat(static_cast<double>(StrToFloat(text, m_settings)));
        else
            f.setValue(Variant(text));
        m_dataset->post();
        return true;
    } catch (const platform::EAbort&) {
        m_dataset->cancel();
    } catch (const platform::Exception& e) {
        m_lastError = e.message();
        m_dataset->cancel();
    }
    return false;
}

} // namespace platform::dataset
