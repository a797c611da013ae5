#pragma once

#include <QString>

// The Spanish texts and statements of the master form's help and rules menu, in one place so
// tests compare them exactly.
namespace master::textos_ayuda {

// The help folder's setting: its section, key, and the default read as "absent".
inline QString seccionAyudas()
{
    return QStringLiteral("AYUDAS");
}
inline QString claveServidorWeb()
{
    return QStringLiteral("ServidorWeb");
}
inline QString servidorAusente()
{
    return QStringLiteral("ERROR");
}
inline QString sqlAyudaPrograma()
{
    return QStringLiteral(" select * from gn_progr  where upper (cod_prog) = upper(:P_COD_PROG) ");
}
inline QString sqlConteoReglas()
{
    return QStringLiteral(
        " SELECT COUNT(*) AS CONTEO FROM GN_REGLA  WHERE FOR_REGL = :P_FOR_REGL ");
}
inline QString sqlReglas()
{
    return QStringLiteral(
        " SELECT * FROM GN_REGLA  WHERE FOR_REGL = :P_FOR_REGL  ORDER BY RMT_REGL");
}
inline QString tituloPaginaError()
{
    return QStringLiteral("Ayuda no disponible");
}
inline QString encabezadoPaginaError()
{
    return QStringLiteral("No fue posible localizar el archivo de ayuda seleccionado");
}
inline QString archivoPaginaError()
{
    return QStringLiteral("zdblocal/errayuda.html");
}
inline QString errorEscrituraPagina()
{
    return QStringLiteral("No fue posible escribir la página de ayuda ");
}

} // namespace master::textos_ayuda
