#pragma once

#include "clientdataset.h"

#include <QString>

#include <cstdint>

namespace platform::appserver {
class IAppServer;
}

// Pieces the bonus data modules share.
namespace bonus {

// A declared field of a dataset, with its display label.
platform::dataset::FieldDef campo(const char* name, platform::dataset::FieldType type, int size = 0,
                                  const QString& label = {});
// A field of an amount of money, shown with the listings' money format.
platform::dataset::FieldDef campoMoneda(const char* name, const QString& label);
// A calculated field: computed by the dataset's OnCalcFields, never read from the statement.
platform::dataset::FieldDef campoCalculado(const char* name, platform::dataset::FieldType type,
                                           int size);

// The company record the reports print under (provider DtsGnEmpre, parameter PSM_COD_EMPR): its
// statement, parameter type and fields.
void prepararQryGnEmpre(platform::dataset::SClientDataSet& qry);

// A count or sum that the stored columns keep in 16 bits; raises ERangeError naming `what` when
// it does not fit, instead of wrapping.
std::int16_t entero16(std::int64_t v, const QString& what);

// One statement or a group of them in one transaction of the server: its own when none is open,
// otherwise the caller's (which the caller commits or rolls back). Rolled back when left without
// commit().
class Transaccion
{
public:
    explicit Transaccion(platform::appserver::IAppServer& server);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    void commit();

private:
    platform::appserver::IAppServer& m_server;
    bool m_own;
    bool m_done = false;
};

} // namespace bonus
