/*
 * Supplies the two GN_DREPO queries and the Spanish wording for listing, deleting, editing and
 * running stored report designs. The functions are stateless: some return fixed text, others
 * append the caller's title or error message to a prefix. Both queries match a program without
 * regard to letter case, but they name their parameter differently, so the caller must bind the
 * name used by the query it opens.
 */
#pragma once

// The texts of the stored report designs: the "&Reportes" submenu, the delete and edit dialogs
// and the run of a design.

#include <QString>

namespace master::textos_drepo {

// --- Submenu and run ---
inline QString sqlMenuReportes()
{
    // Ordered by number: without it the engines may give the rows in any order.
    return QStringLiteral(" SELECT * FROM GN_DREPO  WHERE UPPER(FOR_DREP) = UPPER(:P_FOR_DREP) "
                          " ORDER BY RMT_DREP");
}
// Binds :FORDREP, not the :P_FOR_DREP of the menu query. It has no ORDER BY, so callers must not
// rely on the order of the rows.
inline QString sqlDRepo()
{
    // UPPER on both sides makes a stored "Clientes" match a bound "CLIENTES". The columns are
    // listed by name, so a new column reaches the dataset only when it is added here.
    return QStringLiteral(" SELECT ACT_USUA, ACT_HORA, ACT_ESTA,  FOR_DREP, RMT_DREP, NOM_DREP,  "
                          "RUT_DREP, REP_PLAN  FROM GN_DREPO  WHERE UPPER (FOR_DREP) = UPPER "
                          "(:FORDREP) ");
}

// --- Delete dialog ---
inline QString eliminarCaption()
{
    return QStringLiteral("Eliminar Reportes Dinámicos");
}
// The trailing space separates this text from whatever is placed after it.
inline QString eliminarEncabezado1()
{
    return QStringLiteral("Eliminación de ");
}
inline QString reportesDinamicos()
{
    return QStringLiteral("Reportes Dinámicos");
}
inline QString seleccioneEliminar()
{
    return QStringLiteral("Seleccione los Reportes a Eliminar :");
}
inline QString preguntaEliminar()
{
    return QStringLiteral("Esta Seguro Desea Eliminar los Reportes Dinámicos Seleccionados?");
}

// --- Edit dialog ---
inline QString editarEncabezado1()
{
    return QStringLiteral("Editar");
}
inline QString seleccioneEditar()
{
    return QStringLiteral("Seleccione el Reporte a Editar :");
}
inline QString nuevoNombre()
{
    return QStringLiteral("Nuevo Nombre Reporte");
}
inline QString aceptar()
{
    return QStringLiteral("&Aceptar");
}
inline QString diseno()
{
    return QStringLiteral("&Diseño");
}
inline QString cancelar()
{
    return QStringLiteral("&Cancelar");
}
inline QString captionEditar(const QString& titulo)
{
    return QStringLiteral("TalveX - ") + titulo;
}
inline QString nombreInvalido()
{
    return QStringLiteral("Nuevo Nombre del Reporte Inválido.");
}
inline QString preguntaCambiar()
{
    // The line feed puts the question on one line and the warning that the changes cannot be
    // undone on the next.
    return QStringLiteral("Está Seguro que Desea Cambiar la Información del Reporte Dinámico?.") +
           QLatin1Char('\n') +
           QStringLiteral("Los cambios realizados al diseño serán irreversibles y solo podrán "
                          "modificarse mediante la opción de Edición.");
}
// The cause is appended unchanged: "sin conexión" is shown right after the colon and space.
inline QString errorEdicion(const QString& mensaje)
{
    return QStringLiteral("Error durante la edición de reportes dinámicos: ") + mensaje;
}
inline QString preguntaCancelar()
{
    return QStringLiteral("Ésto realizará la cancelación de todos las actualizaciones realizadas "
                          "e incluso las modificaciones realizadas a los diseños se perderán.") +
           QLatin1Char('\n') + QStringLiteral("Desea continuar?.");
}

} // namespace master::textos_drepo
