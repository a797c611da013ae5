#pragma once

#include <QString>

#include <functional>

namespace bonus {

// What a long process reports its progress to and asks whether the user cancelled. The progress
// dialog is one; a process run without a window (tests, benchmarks) uses another.
class IProgreso
{
public:
    virtual ~IProgreso() = default;

    // Starts a run of `maximo` steps; forgets an earlier cancel.
    virtual void Inicializar(int maximo) = 0;
    // One step done; `mensaje` names what comes next.
    virtual void Siguiente(const QString& mensaje) = 0;
    // The user confirmed cancelling the run.
    virtual bool cancelado() const = 0;
    virtual void Finalizar() = 0;
    // What the process runs before the user is asked anything (whether to cancel), so that
    // nothing it holds open waits on the answer; an empty one for none. A progress that never
    // asks ignores it.
    virtual void antesDePreguntar(std::function<void()> accion) { (void)accion; }
};

} // namespace bonus
