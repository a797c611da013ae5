/*
 * Lends a shared dataset to one statement at a time: the constructor empties it, sets the text,
 * then the parameters, and opens it, and the destructor empties it again.
 */
#include "MaestroTemporal.h"

namespace master {

using platform::dataset::SClientDataSet;

void VaciarTemporal(SClientDataSet& ds)
{
    ds.close();
    ds.setFilter(QString());
    ds.setFiltered(false);
    ds.setCommandText(QString());
}

// The lambda may hold textos by reference because it runs only inside the delegated constructor.
ConsultaTemporal::ConsultaTemporal(SClientDataSet& ds, const QString& sql,
                                   const QList<std::pair<QString, QString>>& textos)
    : ConsultaTemporal(ds, sql, [&textos](platform::dataset::TParams& parametros) {
          for (const auto& [nombre, valor] : textos)
              parametros.paramByName(nombre).setAsString(valor);
      })
{}

ConsultaTemporal::ConsultaTemporal(SClientDataSet& ds, const QString& sql,
                                   const std::function<void(platform::dataset::TParams&)>& asignar)
    : m_ds(ds)
{
    try {
        VaciarTemporal(m_ds);
        m_ds.setCommandText(sql);
        asignar(m_ds.Params());
        m_ds.open();
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the cleanup is done here.
        VaciarTemporal(m_ds);
        throw;
    }
}

ConsultaTemporal::~ConsultaTemporal()
{
    try {
        VaciarTemporal(m_ds);
    } catch (...) {
        // Closing a dataset does not fail; nothing may leave a destructor anyway.
    }
}

} // namespace master
