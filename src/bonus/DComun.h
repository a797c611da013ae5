#pragma once

#include "clientdataset.h"

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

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

// The contracts of a run stored in groups: each contract inside a savepoint of a transaction
// that commits once it holds `maximo` contracts or has been open `plazo`, and whenever
// confirmar() is called (the end of the run, a cancel, a question to the user). A contract is
// still all or nothing; others see the rows when its group commits. A killed run loses the open
// group only.
class TGrupoContratos
{
public:
    TGrupoContratos(platform::appserver::IAppServer& server, int maximo,
                    std::chrono::milliseconds plazo);
    // Rolls back a group left open (the run failed).
    ~TGrupoContratos();
    TGrupoContratos(const TGrupoContratos&) = delete;
    TGrupoContratos& operator=(const TGrupoContratos&) = delete;

    // Runs one contract's reads and writes in the open group (opening one when none is). When
    // `trabajo` raises, what it wrote is undone, the group stays open with the contracts before
    // it, and the exception goes on.
    void contrato(const std::function<void()>& trabajo);
    // Commits the open group once it is full or has been open long enough.
    void confirmarSiToca();
    // Commits the open group, if there is one. When the commit fails the group is gone.
    void confirmar();
    // Rolls back the open group, if there is one, without raising.
    void abandonar() noexcept;

    // Contracts (stored or failed) of the groups committed so far.
    int confirmados() const { return m_confirmados; }
    // Contracts of the open group.
    int pendientes() const { return m_pendientes; }

private:
    platform::appserver::IAppServer& m_server;
    int m_maximo;
    std::chrono::milliseconds m_plazo;
    bool m_abierto = false;
    int m_pendientes = 0;
    int m_confirmados = 0;
    QElapsedTimer m_desde;

    void abandonarTransaccion() noexcept;
};

} // namespace bonus
