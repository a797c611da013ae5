#pragma once

#include <QString>

// The Spanish texts of the process information window, in one place so tests compare them
// exactly.
namespace master::textos_info {

inline QString tituloVentana()
{
    return QStringLiteral("Información del Proceso");
}
inline QString etiquetaMensaje()
{
    return QStringLiteral("Mensaje del Proceso:");
}
inline QString etiquetaUltimoError()
{
    return QStringLiteral("Ultimo Error:");
}
inline QString etiquetaNumeroErrores()
{
    return QStringLiteral("Número de errores producidos:");
}
inline QString grupoEstadisticas()
{
    return QStringLiteral(" Estadísticas ");
}
inline QString etiquetaUltimoTiempo()
{
    return QStringLiteral("Ultimo tiempo Registrado:");
}
inline QString etiquetaTiempoTranscurrido()
{
    return QStringLiteral("Tiempo Transcurrido:");
}
inline QString botonVerDetalles()
{
    return QStringLiteral("&Ver Detalles");
}
inline QString botonDetener()
{
    return QStringLiteral("Detener Proceso");
}
inline QString botonSalir()
{
    return QStringLiteral("&Salir");
}

// "<item> de <count>".
inline QString separadorItems()
{
    return QStringLiteral(" de ");
}
// Between the current item's name and the error's text.
inline QString separadorError()
{
    return QStringLiteral(": ");
}
// Between an employee's identification and name: three blanks.
inline QString separadorEmpleado()
{
    return QStringLiteral("   ");
}
inline QString ultimoTiempoInicial()
{
    return QStringLiteral("00m:00s:00ms");
}
inline QString tiempoTranscurridoInicial()
{
    return QStringLiteral("0h:00m:00s");
}
inline QString procesoTerminado()
{
    return QStringLiteral("PROCESO TERMINADO");
}
inline QString deteniendoProceso()
{
    return QStringLiteral("DETENIENDO EL PROCESO...");
}

} // namespace master::textos_info
