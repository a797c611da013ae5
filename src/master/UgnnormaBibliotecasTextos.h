#pragma once

#include <QString>

// The Spanish texts and the statement of the master form's outside libraries (charts, mail and
// the report manager), in one place so tests compare them exactly.
namespace master::textos_bibliotecas {

inline QString sinGraficos()
{
    return QStringLiteral("No se ha sido posible cargar la librería Gráficos: ZOprGrafica.so.");
}
inline QString sinCorreos()
{
    return QStringLiteral("No se ha sido posible cargar la librería de Correos: ZOpCorreo.so.");
}
inline QString sinReportes()
{
    return QStringLiteral("No se ha sido posible cargar la librería de Reportes: ZOpManRepo.so.");
}

// The program's stored charts, by number: the engines would otherwise give them in any order.
inline QString sqlGraficas()
{
    return QStringLiteral(" SELECT * FROM GN_DGRAF  WHERE FOR_DGRA = :P_FOR_DGRA "
                          " ORDER BY RMT_DGRA ");
}

} // namespace master::textos_bibliotecas
