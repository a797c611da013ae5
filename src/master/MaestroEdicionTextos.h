#pragma once

#include <QString>

// Every text the master form's editing and first query show or raise, in one place so that tests
// compare them exactly.
namespace master::textos {

inline QString eliminarRegistro()
{
    return QStringLiteral("Eliminar Registro ?");
}
inline QString empresaNoNumero(const QString& empresa)
{
    return QStringLiteral("El código de empresa \"%1\" no es un número.").arg(empresa);
}
inline QString valorFiltroNoNumerico(const QString& campo, const QString& valor)
{
    return QStringLiteral("El valor \"%1\" del filtro inicial no es un número válido para el "
                          "campo %2.")
        .arg(valor, campo);
}

} // namespace master::textos
