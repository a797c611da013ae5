/*
 * Builds the Spanish failure texts in inline functions, so several sources can include the header
 * without clashing definitions. QStringLiteral keeps the characters in the binary's read-only
 * data, so a QString obtained here must not outlive the library that holds it.
 */
#pragma once

#include <QString>

// The texts of the module's entries, in one place so the host and the tests compare them exactly.
namespace bonus::msg {

inline QString moduloSinAplicacion()
{
    return QStringLiteral("El módulo necesita la aplicación de ventanas del programa que lo carga");
}
inline QString moduloYaIniciado()
{
    return QStringLiteral("El módulo ya está iniciado");
}
inline QString moduloConFormasMaestras()
{
    // The two literals join into one text, so the space that ends the first keeps the words apart.
    return QStringLiteral("El módulo no puede iniciarse mientras hay formas maestras abiertas; "
                          "deténgalo primero para cerrarlas");
}
inline QString moduloOcupado()
{
    return QStringLiteral("El módulo se está iniciando o deteniendo");
}
inline QString generacionEnCurso()
{
    return QStringLiteral("Hay una generación en curso: el módulo se detendrá cuando termine");
}
inline QString detencionDuranteGeneracion()
{
    return QStringLiteral("Detención pedida durante una generación: se pide cancelar el proceso y "
                          "el módulo sigue iniciado");
}
inline QString sinMemoria()
{
    return QStringLiteral("No hay memoria para el texto");
}
inline QString errorInesperado()
{
    return QStringLiteral("Error inesperado");
}

} // namespace bonus::msg
