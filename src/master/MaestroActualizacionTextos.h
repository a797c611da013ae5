#pragma once

#include <QString>

// Every text of the group update's value grid, in one place so that tests compare them exactly.
namespace master::textos {

inline QString sinModificaciones()
{
    return QStringLiteral("No Existen Modificaciones Para Actualizar!!!");
}
inline QString valorNoValido(const QString& campo)
{
    return QStringLiteral("El valor de ") + campo + QStringLiteral(" no es válido.");
}
inline QString campoSinActualizacion(const QString& campo)
{
    return QStringLiteral("El campo ") + campo +
           QStringLiteral(" no admite actualización en grupo.");
}

inline QString logNoRegistrado(const QString& razon)
{
    return QStringLiteral(
               "No fue posible registrar la operación en GN_LOGBO; no se aplicó ningún cambio: ") +
           razon;
}

} // namespace master::textos
