/*
 * Holds the fixed Spanish wording of the window that defines a new Word mail merge, kept apart
 * from the window's code. Each function builds its QString from literals and keeps no state, so
 * calls need no order.
 */
#pragma once

#include <QString>

// The new-merge window's own texts, verbatim. Its checks' messages are the merge's
// (MaestroWordTextos.h).
namespace master::textos_crear {

inline QString encabezado1()
{
    return QStringLiteral("Generación de Datos");
}
inline QString encabezado2()
{
    return QStringLiteral("para Combinación con Word");
}
inline QString etiquetaNombre()
{
    return QStringLiteral("Nombre :");
}
inline QString camposDisponibles()
{
    return QStringLiteral("Campos Disponibles");
}
inline QString camposSeleccionados()
{
    return QStringLiteral("Campos Seleccionados");
}
inline QString seleccionarAlgunos()
{
    return QStringLiteral("Seleccionar Algunos");
}
inline QString seleccionarTodos()
{
    return QStringLiteral("Seleccionar Todos");
}
inline QString disponerAlgunos()
{
    return QStringLiteral("Disponer Algunos");
}
inline QString disponerTodos()
{
    return QStringLiteral("Disponer Todos");
}
inline QString archivoDatos()
{
    return QStringLiteral("Archivo de Datos:");
}
inline QString archivoPlantilla()
{
    return QStringLiteral("Archivo Plantilla:");
}
// In this and the other button captions the ampersand marks the letter that Qt underlines and uses
// as the Alt shortcut, so two buttons of one window should not share a letter.
inline QString botonGenerar()
{
    return QStringLiteral("&Generar");
}
inline QString botonPlantilla()
{
    return QStringLiteral("&Plantilla");
}
inline QString botonGuardar()
{
    return QStringLiteral("&Guardar");
}
inline QString hintGuardar()
{
    return QStringLiteral("Guardar en el Menú");
}
inline QString botonSalir()
{
    return QStringLiteral("&Salir");
}

// The window's caption: the application's title behind the suite's name.
inline QString titulo(const QString& aplicacion)
{
    // The separator is part of the prefix: an application title of "Ventas" gives "TalveX -
    // Ventas", and an empty one leaves the prefix with its trailing dash.
    return QStringLiteral("TalveX - ") + aplicacion;
}

// Ends in a colon and a space because the cause of the failure is meant to follow directly.
inline QString errorGuardar()
{
    return QStringLiteral("Ocurrió un error al momento de guardar la plantilla: ");
}

// A prefix too, with the same ending, for a failure while the merge is being created.
inline QString errorCreacion()
{
    return QStringLiteral(
        "Se produjo un error durante la creación de la combinación de correspondencia: ");
}

} // namespace master::textos_crear
