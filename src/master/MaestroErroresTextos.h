#pragma once

#include <QString>

// The Spanish texts of the master form's error display, in one place so tests compare them
// exactly.
namespace master::textos_errores {

inline QString sinLibreria()
{
    return QStringLiteral("No se ha sido posible cargar la librería de Errores: ZOpError.dll.");
}
// A failure that carries no exception object.
inline QString errorSinObjeto()
{
    return QStringLiteral("Error inesperado");
}

} // namespace master::textos_errores
