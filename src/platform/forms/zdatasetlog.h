#pragma once

#include "clientdataset.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

namespace platform::forms {

// The category of the stored-row log.
const QLoggingCategory& lcDatasetLog();

// A log of the rows a dataset stores: while active, each row that reaches the table gives one
// line in the category znmvamur.datasetlog with what was done, the table, the key values, the
// user and the time. The line is built from the dataset's stored-row notice alone, which carries
// the key and nothing else of the row, so no other value of a record reaches the log.
class TZDatasetLog : public QObject
{
    Q_OBJECT

public:
    explicit TZDatasetLog(QObject* owner = nullptr, const QString& name = QString());

    dataset::SClientDataSet* DataSet() const { return m_dataset; }
    void setDataSet(dataset::SClientDataSet* dataset);
    bool Active() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    const QString& User() const { return m_user; }
    void setUser(const QString& user) { m_user = user; }

    // The line logged for a stored row (the time from the suite's clock).
    QString line(dataset::SClientDataSet::StoredKind kind, const QString& table,
                 const appserver::NamedValues& keys) const;

private:
    void stored(dataset::SClientDataSet::StoredKind kind, const QString& table,
                const appserver::NamedValues& keys);

    QPointer<dataset::SClientDataSet> m_dataset;
    QMetaObject::Connection m_connection;
    bool m_active = false;
    QString m_user;
};

} // namespace platform::forms
