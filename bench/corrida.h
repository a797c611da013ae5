#pragma once

#include "DNmVamur.h"
#include "DProgreso.h"
#include "connection.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace general {
class TDtmGnLibre;
}
namespace platform::appserver {
class SqlAppServer;
}

namespace corrida {

// The generation without a window: the application server over one connection and the data
// modules wired as the main form wires them. For the benchmarks and for tests that run the
// generation in a process of its own.
class Corrida
{
public:
    explicit Corrida(std::unique_ptr<platform::db::Connection> connection,
                     const QString& usuario = QStringLiteral("BENCH"));
    ~Corrida();
    Corrida(const Corrida&) = delete;
    Corrida& operator=(const Corrida&) = delete;

    platform::appserver::SqlAppServer& server();
    bonus::TDtmNmVamur& dtm();
    general::TDtmGnLibre& lib();

    // Runs the company's contract list on the date; true when no row failed.
    bool generar(int empresa, platform::TDateTime fecha, bool simulacion,
                 bonus::IProgreso& progreso);

private:
    struct Partes;
    std::unique_ptr<Partes> m;
};

// A progress that shows nothing; `alPaso` (when set) hears every step and may ask to cancel.
class ProgresoSilencioso : public bonus::IProgreso
{
public:
    void Inicializar(int maximo) override;
    void Siguiente(const QString& mensaje) override;
    bool cancelado() const override { return m_cancelado; }
    void Finalizar() override {}

    // Returns true to cancel after the step's contract.
    std::function<bool(int paso)> alPaso;
    int pasos() const { return m_pasos; }

private:
    int m_pasos = 0;
    bool m_cancelado = false;
};

// The database named by the arguments: "--sqlite FILE" or "--pg HOST PORT DATABASE USER" with the
// password in the environment variable ZN_PG_PASSWORD (never on the command line). Raises with
// the usage for anything else. `resto` receives the arguments that follow.
platform::db::ConnectionSettings conexionDeArgumentos(const QStringList& argumentos,
                                                      QStringList* resto = nullptr);

// One measurement as one JSON line on standard output, flushed: the benchmark driver reads the
// last line of each child.
void imprimirJson(const QJsonObject& o);

} // namespace corrida
