#pragma once

#include <QString>

// The Spanish texts of the library loader, in one place so tests compare them exactly.
namespace platform::plugins::msg {

inline QString sinCarpeta()
{
    return QStringLiteral("No fue posible ubicar la carpeta de librerías del programa.");
}
inline QString noSeAbre(const QString& ruta, const QString& razon)
{
    return QStringLiteral("No fue posible abrir %1: %2").arg(ruta, razon);
}
inline QString noEsCarpeta(const QString& ruta)
{
    return QStringLiteral("%1 no es una carpeta.").arg(ruta);
}
inline QString noEsArchivo(const QString& ruta)
{
    return QStringLiteral("%1 no es un archivo regular.").arg(ruta);
}
inline QString modificablePorOtros(const QString& ruta)
{
    return QStringLiteral("%1 puede ser modificado por otros usuarios; no se carga.").arg(ruta);
}
inline QString propietarioAjeno(const QString& ruta)
{
    return QStringLiteral("%1 no pertenece al usuario ni a root; no se carga.").arg(ruta);
}
inline QString noSeCarga(const QString& ruta, const QString& razon)
{
    return QStringLiteral("No fue posible cargar la librería %1: %2").arg(ruta, razon);
}
inline QString sinEntrada(const QString& ruta, const QString& entrada)
{
    return QStringLiteral("La librería %1 no tiene la entrada %2.").arg(ruta, entrada);
}

} // namespace platform::plugins::msg
