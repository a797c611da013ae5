#pragma once

#include <QString>

// The designer's own texts, in one place so tests compare them exactly.
namespace platform::report::designer::msg {

inline QString cannotSave(const QString& reason)
{
    return QStringLiteral("El diseño no se puede guardar: %1").arg(reason);
}
inline QString discardChanges()
{
    return QStringLiteral("¿Descartar los cambios del diseño?");
}
inline QString caption()
{
    return QStringLiteral("Diseñador de Reportes");
}

inline QString previewButton()
{
    return QStringLiteral("&Vista previa");
}
inline QString acceptButton()
{
    return QStringLiteral("&Aceptar");
}
inline QString cancelButton()
{
    return QStringLiteral("&Cancelar");
}

inline QString fieldsHeader()
{
    return QStringLiteral("Campos");
}
inline QString labelHeader()
{
    return QStringLiteral("Etiqueta");
}
inline QString variablesHeader()
{
    return QStringLiteral("Variables");
}
inline QString defaultHeader()
{
    return QStringLiteral("Valor");
}
inline QString functionsHeader()
{
    return QStringLiteral("Funciones");
}

} // namespace platform::report::designer::msg
