#pragma once

#include <QString>

namespace master::textos {

// --- The stored merges of a program ---

// The merge dataset's statement (CdsCWord), for the new-merge window and the submenu alike.
inline QString WordSqlCombinaciones()
{
    return QStringLiteral("SELECT * FROM GN_CWORD WHERE FOR_CWOR = :FORCWOR");
}

// The submenu's query; ordered, since an engine may give the rows in any order otherwise.
inline QString WordSqlMenu()
{
    return QStringLiteral(
        " SELECT * FROM GN_CWORD  WHERE FOR_CWOR = :P_FOR_CWOR  ORDER BY RMT_CWOR ");
}

// --- Running a stored merge ---

inline QString WordPlantillaNoEncontrada(const QString& ruta)
{
    return QStringLiteral("Archivo de Plantilla de Word ") + ruta +
           QStringLiteral(" no Encontrato.");
}

inline QString WordDatosNoEncontrados(const QString& ruta)
{
    return QStringLiteral("Archivo de Datos para Combinación ") + ruta +
           QStringLiteral(" no Encontrato.");
}

inline QString WordErrorApertura()
{
    return QStringLiteral(
        "Se produjo un error durante la apertura de la combinación de correspondencia: ");
}

// --- Deleting ---

inline QString WordErrorEliminacion()
{
    return QStringLiteral(
        "Se produjo un error durante la eliminación de la combinación de correspondencia: ");
}

inline QString WordPreguntaEliminar()
{
    return QStringLiteral("¿Desea eliminar las combinaciones seleccionadas y sus archivos?");
}

// --- Editing ---

inline QString WordPreguntaEditar()
{
    return QStringLiteral("Esta Seguro Desea Cambiar la Información de la Combinación con Word?");
}

// --- The two dialogs ---

inline QString WordTituloVentana(const QString& aplicacion)
{
    return QStringLiteral("TalveX - ") + aplicacion;
}

inline QString WordEncabezadoEliminar()
{
    return QStringLiteral("Eliminar");
}

inline QString WordEncabezadoEditar()
{
    return QStringLiteral("Editar");
}

inline QString WordSubtitulo()
{
    return QStringLiteral("Combinación con Word");
}

inline QString WordSeleccioneEliminar()
{
    return QStringLiteral("Seleccione los documentos a Eliminar :");
}

inline QString WordSeleccioneEditar()
{
    return QStringLiteral("Seleccione el Documento a Editar :");
}

inline QString WordNuevoNombre()
{
    return QStringLiteral("Nuevo Nombre Reporte");
}

inline QString WordArchivoDatos()
{
    return QStringLiteral("Archivo de Datos");
}

inline QString WordArchivoPlantilla()
{
    return QStringLiteral("Archivo Plantilla");
}

inline QString WordAceptar()
{
    return QStringLiteral("&Aceptar");
}

inline QString WordActualizar()
{
    return QStringLiteral("&Actualizar");
}

inline QString WordCancelar()
{
    return QStringLiteral("&Cancelar");
}

} // namespace master::textos
