/*
 * Listens to a dataset's stored-row signal and writes one text line to a logging category for each
 * signal that arrives while the log is active.
 */
#include "zdatasetlog.h"

#include "clock.h"
#include "variant.h"

#include <QStringList>

namespace platform::forms {

Q_LOGGING_CATEGORY(lcDatasetLogCategory, "znmvamur.datasetlog")

const QLoggingCategory& lcDatasetLog()
{
    return lcDatasetLogCategory();
}

namespace {

QString kindText(dataset::SClientDataSet::StoredKind kind)
{
    switch (kind) {
    case dataset::SClientDataSet::StoredKind::Insert:
        return QStringLiteral("insert");
    case dataset::SClientDataSet::StoredKind::Modify:
        return QStringLiteral("modify");
    case dataset::SClientDataSet::StoredKind::Delete:
        return QStringLiteral("delete");
    }
    return {};
}

} // namespace

TZDatasetLog::TZDatasetLog(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

void TZDatasetLog::setDataSet(dataset::SClientDataSet* dataset)
{
    // Without this a replaced dataset would go on logging here, and setting the same one twice
    // would log each row twice. Null just detaches.
    disconnect(m_connection);
    m_dataset = dataset;
    if (dataset)
        m_connection =
            connect(dataset, &dataset::SClientDataSet::rowStored, this, &TZDatasetLog::stored);
}

QString TZDatasetLog::line(dataset::SClientDataSet::StoredKind kind, const QString& table,
                           const appserver::NamedValues& keys) const
{
    QStringList key;
    for (const auto& [name, value] : keys)
        key << name + QLatin1Char('=') + VarToStr(value);
    // A modify on table T with keys A=1 and B=2 begins "modify T [A=1, B=2] user=". All five texts
    // go into one arg() call, so a "%1" inside a key value is not replaced.
    return QStringLiteral("%1 %2 [%3] user=%4 time=%5")
        .arg(kindText(kind), table, key.join(QStringLiteral(", ")), m_user,
             Now().toQDateTime().toString(Qt::ISODate));
}

void TZDatasetLog::stored(dataset::SClientDataSet::StoredKind kind, const QString& table,
                          const appserver::NamedValues& keys)
{
    // Checked for each row, so switching the log needs no reconnecting. noquote() keeps the stream
    // from quoting and escaping the line.
    if (m_active)
        qCInfo(lcDatasetLogCategory).noquote() << line(kind, table, keys);
}

} // namespace platform::forms
