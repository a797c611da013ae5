#pragma once

#include <QString>

namespace master::textos {

// A saved-query line this form does not accept; the query is not run.
inline QString ConsultaLineaNoValida(const QString& archivo, const QString& seccion, int linea,
                                     const QString& texto)
{
    return QStringLiteral("La consulta guardada '%1' no es válida: [%2] línea %3: %4")
        .arg(archivo, seccion, QString::number(linea), texto);
}

inline QString ConsultaDemasiadoGrande(const QString& archivo)
{
    return QStringLiteral("El archivo '%1' excede el tamaño permitido para una consulta")
        .arg(archivo);
}

inline QString ConsultaIlegible(const QString& archivo, const QString& motivo)
{
    return QStringLiteral("No se pudo leer el archivo '%1': %2").arg(archivo, motivo);
}

// The master statement has a condition but none on the company the filter can replace.
inline QString ConsultaSinCondicionEmpresa()
{
    return QStringLiteral("No se encontró la condición de la empresa en la consulta del maestro.");
}

} // namespace master::textos
