#pragma once

#include <QString>

// The texts of the export chooser and of the files it writes, in one place so tests compare them
// exactly.
namespace master::textos_campos_exportar {

// The dialog.
inline QString tituloExcel()
{
    return QStringLiteral("TalveX VEV - Exportar Excel");
}
inline QString tituloAccess()
{
    return QStringLiteral("TalveX VEV - Exportar MS Access");
}
inline QString encabezado()
{
    return QStringLiteral("Exportar");
}
inline QString subtitulo()
{
    return QStringLiteral("Selección de Datos");
}
inline QString disponibles()
{
    return QStringLiteral("Datos Disponibles");
}
inline QString seleccionados()
{
    return QStringLiteral("Datos Seleccionados");
}
inline QString aceptar()
{
    return QStringLiteral("&Aceptar");
}
inline QString cerrar()
{
    return QStringLiteral("&Cerrar");
}
inline QString acercaDe()
{
    return QStringLiteral("Acerca de TalveX");
}
inline QString sinCampos()
{
    return QStringLiteral("Debe seleccionar al menos un campo para exportar.");
}

// The single-file database: the save dialog's kind and the name's ending.
inline QString filtroSqlite()
{
    return QStringLiteral("Base de datos SQLite (*.sqlite)");
}
inline QString extensionSqlite()
{
    return QStringLiteral(".sqlite");
}

// The workbook: the per-user folder it is written to, its ending and the note when the desktop
// has no program to open it.
inline QString carpetaExportar()
{
    return QStringLiteral("exportar");
}
inline QString extensionLibro()
{
    return QStringLiteral(".xlsx");
}
inline QString libroSinAbrir(const QString& archivo)
{
    return QStringLiteral("El libro se guardó en '%1', pero no se pudo abrir.").arg(archivo);
}

// The user types that do not get the audit columns, and the fields they may not export.
inline QString tipoRestringidoC()
{
    return QStringLiteral("C");
}
inline QString tipoRestringidoD()
{
    return QStringLiteral("D");
}
inline QString auditoriaUsuario()
{
    return QStringLiteral("ACT_USUA");
}
inline QString auditoriaHora()
{
    return QStringLiteral("ACT_HORA");
}
inline QString auditoriaEstado()
{
    return QStringLiteral("ACT_ESTA");
}
inline QString centroCostos()
{
    return QStringLiteral("CAS_CONT");
}

// No file for a workbook could be made in the user's export folder.
inline QString libroSinReservar(const QString& carpeta)
{
    return QStringLiteral("No se pudo crear el libro en la carpeta '%1'.").arg(carpeta);
}

} // namespace master::textos_campos_exportar
