#pragma once

#include <QString>

// The Spanish texts of the empty template writer, in one place so tests compare them exactly.
namespace master::textos_docx {

inline QString plantillaNoEscrita(const QString& ruta, const QString& motivo)
{
    return QStringLiteral("No fue posible crear la plantilla %1: %2").arg(ruta, motivo);
}
inline QString plantillaExistente()
{
    return QStringLiteral("ya existe un archivo con ese nombre.");
}

} // namespace master::textos_docx
