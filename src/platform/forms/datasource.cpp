#include "datasource.h"

namespace platform::forms {

TDataSource::TDataSource(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

void TDataSource::setDataSet(dataset::SClientDataSet* dataset)
{
    if (m_dataset == dataset)
        return;
    m_dataset = dataset;
    Q_EMIT dataSetChanged();
}

} // namespace platform::forms
