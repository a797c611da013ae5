#pragma once

#include <QString>

// The Spanish texts of the master form's exports and column sum, in one place so tests compare
// them exactly.
namespace master::textos_exportar {

inline QString detalleInvalido()
{
    return QStringLiteral("Debe establecer un dataset de detalle válido para exportar.");
}
inline QString datasetInvalido()
{
    return QStringLiteral("Debe establecer un dataset válido para exportar.");
}
inline QString sinSeleccion()
{
    return QStringLiteral("No ha seleccionado registros para Exportar.");
}
inline QString camposBinarios()
{
    return QStringLiteral("La consulta tiene campos Binarios los cuales no pueden ser exportados "
                          "a MS Excel.\rValide por favor.");
}
inline QString estructuraDistinta()
{
    return QStringLiteral("La estructura de Dataset de exportación no es igual al Dataset "
                          "principal. Valide por favor.");
}
inline QString sinRegistros()
{
    return QStringLiteral("No se han encontrado registros para exportar.");
}
inline QString errorExcel(const QString& motivo)
{
    return QStringLiteral("Error al Exportar a Excel: ") + motivo;
}
inline QString arbolNoAsignado()
{
    return QStringLiteral(
        "El DataModule del Árbol de Nómina no ha sido asignado. Valide por favor.");
}
inline QString tipoNoAplica()
{
    return QStringLiteral("Funcionalidad No Aplica Para Este Tipo de Dato!!!");
}

// The detail choice: its caption and the entry that keeps the master.
inline QString tituloExportarExcel()
{
    return QStringLiteral("Exportar a Excel");
}
inline QString exportacionEstandar()
{
    return QStringLiteral("Exportación estándar");
}

// The column sum: its statement's head, the label's separator and the number's pattern.
inline QString inicioSumatoria()
{
    return QStringLiteral(" SELECT SUM(");
}
inline QString separadorSumatoria()
{
    return QStringLiteral(" : ");
}
inline QString formatoSumatoria()
{
    return QStringLiteral("#,###.##");
}

// The audit columns a text export leaves out for users other than auditors.
inline QString auditoriaUsuario()
{
    return QStringLiteral("act_usua");
}
inline QString auditoriaHora()
{
    return QStringLiteral("act_hora");
}
inline QString auditoriaEstado()
{
    return QStringLiteral("act_esta");
}

} // namespace master::textos_exportar
