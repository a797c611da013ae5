#pragma once

#include "clientdataset.h"

#include <QObject>
#include <QPointer>

namespace platform::forms {

// The link between a dataset and the controls that show it: a grid bound to a data source
// follows whatever dataset the source is pointed at.
class TDataSource : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(QObject* owner = nullptr, const QString& name = QString());

    dataset::SClientDataSet* DataSet() const { return m_dataset; }
    void setDataSet(dataset::SClientDataSet* dataset);

Q_SIGNALS:
    void dataSetChanged();

private:
    QPointer<dataset::SClientDataSet> m_dataset;
};

} // namespace platform::forms
