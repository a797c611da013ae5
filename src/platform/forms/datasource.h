#pragma once

#include "clientdataset.h"

#include <QMetaObject>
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

    // Whether typing in a bound control puts the current record into edit (on by default); off,
    // a record is changed only after something else (the navigator's edit button) started the
    // edit.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on);
    // What a control calls before it lets the user type: puts a browsing dataset into edit when
    // AutoEdit is on and it holds a record. Gives whether the dataset is now editing or inserting.
    // A refusal of the dataset (read-only, a before-edit that aborts) raises.
    bool edit();

Q_SIGNALS:
    void dataSetChanged();
    void autoEditChanged(bool on);
    // The dataset's data or its current record changed, or the source points at another
    // dataset.
    void dataChange();
    // The dataset started or stopped editing or inserting a record.
    void stateChange();

private:
    QPointer<dataset::SClientDataSet> m_dataset;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_scrolled;
    QMetaObject::Connection m_state;
    bool m_autoEdit = true;
};

} // namespace platform::forms
