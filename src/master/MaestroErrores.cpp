/*
 * Turns a caught exception into the kind letter, class name, message and detail that the error
 * library takes, then calls the library's entry point with them. mostrar is the outer shell: it
 * classifies through clasificarError, ends early when there is nothing to tell the user, and
 * otherwise goes on to mostrarClasificado. That method keeps the loaded library's handle between
 * calls and lets m_guarda, when set, run the library call. Whatever either step throws ends in the
 * log.
 */
#include "MaestroErrores.h"

#include "MaestroErroresTextos.h"
#include "MaestroLog.h"
#include "UGnLibre.h"
#include "ZnWideStringQt.h"
#include "dberror.h"
#include "exceptions.h"
#include "plugins.h"

#include <bit>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace master {

namespace {

// std::exception is polymorphic, so typeid gives the thrown object's real class and not the type
// of the reference: "St13runtime_error" becomes "std::runtime_error".
QString claseDe(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. When it fails, the
    // mangled name is used instead.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

ErrorClasificado clasificado(const QString& tipo, const std::exception& e)
{
    return {tipo, claseDe(e), platform::messageOf(e), QString()};
}

// clasificarError answers nullopt both for an abort and for exhausted memory; throwing the error
// once more tells the two apart.
bool esFaltaDeMemoria(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::optional<ErrorClasificado> clasificarError(const std::exception_ptr& error)
{
    // Must come before the rethrow: std::rethrow_exception on a null pointer is undefined.
    if (!error)
        return ErrorClasificado{QStringLiteral("G"), QString(), textos_errores::errorSinObjeto(),
                                QString()};
    // Handlers are tried from top to bottom, so the specific types have to stay above
    // std::exception, which would otherwise take those derived from it and report them as "X".
    try {
        std::rethrow_exception(error);
    } catch (const platform::EAbort&) {
        return std::nullopt;
    } catch (const platform::EOutOfResources& e) {
        return clasificado(QStringLiteral("R"), e);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    } catch (const platform::db::DbError& e) {
        ErrorClasificado d = clasificado(QStringLiteral("D"), e);
        // Only the detail gets the cleaned text; the message stays as messageOf gave it.
        d.detalle = general::TDtmGnLibre::LimpiarMensajeBD(e.message());
        return d;
    } catch (const platform::EConvertError& e) {
        return clasificado(QStringLiteral("C"), e);
    } catch (const platform::EVariantTypeCastError& e) {
        return clasificado(QStringLiteral("C"), e);
    } catch (const std::exception& e) {
        return clasificado(QStringLiteral("X"), e);
    } catch (...) {
        return ErrorClasificado{QStringLiteral("G"), QString(), textos_errores::errorSinObjeto(),
                                QString()};
    }
}

void MaestroErrores::mostrar(ZnPluginWindow* ventana, const QString& titulo,
                             const std::exception_ptr& error) noexcept
{
    try {
        const std::optional<ErrorClasificado> clasificado = clasificarError(error);
        if (!clasificado) {
            if (esFaltaDeMemoria(error))
                qCWarning(lcMaster) << "out of memory: the command ends without a message";
            return;
        }
        mostrarClasificado(ventana, titulo, *clasificado);
    } catch (const std::exception& e) {
        qCCritical(lcMaster) << "the error display failed:" << e.what();
    } catch (...) {
        qCCritical(lcMaster) << "the error display failed";
    }
}

void MaestroErrores::mostrarClasificado(ZnPluginWindow* ventana, const QString& titulo,
                                        const ErrorClasificado& error)
{
    using platform::plugins::Plugin;
    // The handle is assigned only when load returns, so a throw leaves it null.
    if (m_gHKOpError == nullptr) {
        try {
            m_gHKOpError = platform::plugins::load(Plugin::Error);
        } catch (const std::exception& e) {
            qCWarning(lcMaster) << "the error library did not load:" << e.what();
            if (m_aviso)
                m_aviso(textos_errores::sinLibreria() + QLatin1Char('\n') + error.mensaje);
            return;
        }
    }
    void* entrada = platform::plugins::findEntry(Plugin::Error, "PGnMostrarError");
    if (entrada == nullptr) {
        qCWarning(lcMaster) << "the error library has no PGnMostrarError; not shown:" << error.tipo
                            << error.mensaje;
        return;
    }
    const auto mostrarError = std::bit_cast<ZnGnMostrarErrorFn>(entrada);
    // These locals own the buffers that datos and the call point into, so they must outlive the
    // call. The lambda captures by reference, so m_guarda has to run it before returning and must
    // not keep it for later.
    const ZnScopedWideString textoTitulo(titulo);
    const ZnScopedWideString tipo(error.tipo);
    const ZnScopedWideString clase(error.clase);
    const ZnScopedWideString mensaje(error.mensaje);
    const ZnScopedWideString detalle(error.detalle);
    const ZnPluginError datos{clase.get(), mensaje.get(), detalle.get()};
    const auto llamada = [&] { mostrarError(ventana, textoTitulo.get(), tipo.get(), &datos, 0); };
    if (m_guarda)
        m_guarda(llamada);
    else
        llamada();
}

} // namespace master
