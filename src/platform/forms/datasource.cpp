/*
 * Relays one dataset's signals to the controls listening to the source. setDataSet moves three
 * stored connections from the old dataset to the new one; a data change and a scroll both arrive
 * as dataChange.
 */
#include "datasource.h"

namespace platform::forms {

using dataset::SClientDataSet;

TDataSource::TDataSource(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

void TDataSource::setDataSet(SClientDataSet* dataset)
{
    if (m_dataset == dataset)
        return;
    disconnect(m_changed);
    disconnect(m_scrolled);
    disconnect(m_state);
    m_dataset = dataset;
    if (dataset) {
        m_changed = connect(dataset, &SClientDataSet::dataChanged, this, &TDataSource::dataChange);
        m_scrolled = connect(dataset, &SClientDataSet::scrolled, this, &TDataSource::dataChange);
        m_state = connect(dataset, &SClientDataSet::stateChanged, this, &TDataSource::stateChange);
    }
    // Sent before dataChange, so directly connected listeners have switched datasets before they
    // refresh.
    Q_EMIT dataSetChanged();
    Q_EMIT dataChange();
}

void TDataSource::setAutoEdit(bool on)
{
    if (m_autoEdit == on)
        return;
    m_autoEdit = on;
    Q_EMIT autoEditChanged(on);
}

bool TDataSource::edit()
{
    if (!m_dataset)
        return false;
    if (m_autoEdit && m_dataset->state() == SClientDataSet::State::Browse && !m_dataset->isEmpty())
        m_dataset->edit();
    // Read again because edit() may have changed it; with AutoEdit off, a dataset already in
    // Insert still gives true.
    const SClientDataSet::State s = m_dataset->state();
    return s == SClientDataSet::State::Edit || s == SClientDataSet::State::Insert;
}

} // namespace platform::forms
