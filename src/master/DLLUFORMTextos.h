/*
 * Builds the Spanish sentences that the master form entries throw when they refuse a call; the
 * text then becomes the last error kept for the host, so nothing here shows a message or holds
 * state.
 */
#pragma once

#include <QString>

// The texts of the master form's entries, in one place so the host and the tests compare them
// exactly.
namespace master::textos {

inline QString formaNoRegistrada(const QString& programa)
{
    return QStringLiteral("El programa '%1' no tiene forma maestra en este módulo.").arg(programa);
}
inline QString ventanaNoEncontrada(quintptr ventana)
{
    // The handle is written in decimal. A zero handle is never looked up and ends here too, as "La
    // ventana 0 …".
    return QStringLiteral("La ventana %1 no es una ventana de esta aplicación.").arg(ventana);
}
inline QString formaSinAplicacion()
{
    return QStringLiteral(
        "La forma maestra necesita la aplicación de ventanas del programa que la carga.");
}
inline QString formaConModuloIniciado()
{
    return QStringLiteral("No se puede abrir una forma maestra mientras el módulo de proceso está "
                          "iniciado; deténgalo primero.");
}
inline QString formaEnCreacion()
{
    return QStringLiteral("Ya se está creando una forma maestra.");
}
inline QString formaNoCreada(const QString& programa)
{
    // Used when a registered factory returned null; a program without a factory gets
    // formaNoRegistrada instead.
    return QStringLiteral("No se pudo crear la forma maestra del programa '%1'.").arg(programa);
}
inline QString datosLoginSinTextos()
{
    return QStringLiteral("Los datos de ingreso no llegaron: la lista de textos está vacía.");
}

} // namespace master::textos
