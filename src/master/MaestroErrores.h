#pragma once

#include "ZnPlugins.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace master {

// A failure as the error library receives it.
struct ErrorClasificado
{
    QString tipo;    // "R", "D", "C", "X" or "G"
    QString clase;   // the exception's class; empty without an exception object
    QString mensaje; // the text the user reads
    QString detalle; // "D": the database's text cleaned of its driver prefixes
    friend bool operator==(const ErrorClasificado&, const ErrorClasificado&) = default;
};

// The kind of a failure, tested in this order: out of resources "R"; out of memory: nothing to
// show; database "D"; a value that does not convert "C"; any other exception "X"; no exception
// object "G". The silent abort has nothing to show either.
std::optional<ErrorClasificado> clasificarError(const std::exception_ptr& error);

// The master form's error display: hands each failure to PGnMostrarError of ZOpError.so, which
// is loaded on the first failure and kept for the form's life (a failed load is tried again on
// the next one). Nothing leaves it: a failure of the display itself is told through the
// notice or logged, never raised, since raising from the place that reports failures would end
// the program.
class MaestroErrores
{
public:
    // Tells the user something when the library is missing; the form passes the prompt service.
    using Aviso = std::function<void(const QString& texto)>;
    // Runs the library's call; the form passes one that holds the modal guard around it.
    using Guarda = std::function<void(const std::function<void()>& llamada)>;

    void setAviso(Aviso aviso) { m_aviso = std::move(aviso); }
    void setGuarda(Guarda guarda) { m_guarda = std::move(guarda); }

    // Shows the failure in the window with that title.
    void mostrar(ZnPluginWindow* ventana, const QString& titulo,
                 const std::exception_ptr& error) noexcept;

    // The library's handle: null until a load succeeded.
    void* gHKOpError() const { return m_gHKOpError; }

private:
    void mostrarClasificado(ZnPluginWindow* ventana, const QString& titulo,
                            const ErrorClasificado& error);

    void* m_gHKOpError = nullptr;
    Aviso m_aviso;
    Guarda m_guarda;
};

} // namespace master
