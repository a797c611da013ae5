#pragma once

#include "clientdataset.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// The form's scratch datasets (CdsTemporal, QrTemporal): many short statements share one dataset,
// so each use starts and ends with it empty.
namespace master {

// The scratch dataset as the next user expects it: closed, with neither statement nor filter.
void VaciarTemporal(platform::dataset::SClientDataSet& ds);

// The scratch dataset open on one statement with text parameters for the length of a scope; on
// every way out, also when opening fails, it is emptied again.
class ConsultaTemporal
{
public:
    ConsultaTemporal(platform::dataset::SClientDataSet& ds, const QString& sql,
                     const QList<std::pair<QString, QString>>& textos = {});
    // The parameters as `asignar` sets them (copied from another dataset, typed values).
    ConsultaTemporal(platform::dataset::SClientDataSet& ds, const QString& sql,
                     const std::function<void(platform::dataset::TParams&)>& asignar);
    ~ConsultaTemporal();
    ConsultaTemporal(const ConsultaTemporal&) = delete;
    ConsultaTemporal& operator=(const ConsultaTemporal&) = delete;

    platform::dataset::SClientDataSet* operator->() const { return &m_ds; }
    platform::dataset::SClientDataSet& operator*() const { return m_ds; }

private:
    platform::dataset::SClientDataSet& m_ds;
};

} // namespace master
