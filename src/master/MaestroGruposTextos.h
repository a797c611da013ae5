#pragma once

#include <QString>

// Every text the master form's group delete and group update show or raise, in one place so that
// tests compare them exactly.
namespace master::textos_grupos {

inline QString sinPermisoBorrado()
{
    return QStringLiteral("Usuario No Tiene Permiso De Borrado");
}
inline QString sinPermisoActualizacion()
{
    return QStringLiteral("Usuario No Tiene Permiso De Actualización en Grupo");
}
// The row-by-row delete asks with a blank before the question mark, the statement's without.
inline QString borrarSeleccionRegistro()
{
    return QStringLiteral("Realmente Desea Borrar Toda La Selección ?");
}
inline QString borrarSeleccionGeneral()
{
    return QStringLiteral("Realmente Desea Borrar Toda La Selección?");
}
inline QString actualizarSeleccion()
{
    return QStringLiteral("Realmente Desea Actualizar Toda La Selección?");
}
inline QString errorBorrado()
{
    return QStringLiteral("Error al borrar los Registros seleccionados: ");
}
inline QString errorActualizacion()
{
    return QStringLiteral("Error al actualizar los Registros seleccionados: ");
}
inline QString actualizacionFallida()
{
    return QStringLiteral("No fue posible actualizar la selección: ");
}
inline QString parametroSinValor(const QString& nombre)
{
    return QStringLiteral("La sentencia del grupo pide el parámetro ") + nombre +
           QStringLiteral(", que no tiene valor.");
}
inline QString valoresNoCoinciden()
{
    return QStringLiteral(
        "Los valores de la actualización en grupo no coinciden con su sentencia.");
}

} // namespace master::textos_grupos
