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

} // namespace platform::report::designer::msg
