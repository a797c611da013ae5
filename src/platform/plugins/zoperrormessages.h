#pragma once

#include <QString>

// The Spanish texts of the error display, in one place so tests compare them exactly.
namespace platform::plugins::msg {

inline QString encabezadoRecursos()
{
    return QStringLiteral("Recursos del sistema agotados");
}
inline QString encabezadoBaseDatos()
{
    return QStringLiteral("Error de base de datos");
}
inline QString encabezadoConversion()
{
    return QStringLiteral("Error de conversión");
}
inline QString encabezadoGeneral()
{
    return QStringLiteral("Error");
}
inline QString botonAceptar()
{
    return QStringLiteral("&Aceptar");
}

} // namespace platform::plugins::msg
