/*
 * Holds the fixed Spanish texts of the master form as small inline functions, together with a few
 * strings that are not shown as captions: setting names, a file name, an extension and two SQL
 * statements. The functions keep no state and can be called in any order; callers such as
 * CargarMenuWord and CargarMenuReportes fetch a caption at the moment they build an action. Being
 * inline, they can be included from many source files without duplicate definitions. Since the
 * texts are compared exactly, a change of accent, space or ampersand counts as a change of text.
 */
#pragma once

#include <QString>
#include <QStringList>

// The master form's own texts, verbatim, in one place so tests compare them exactly.
namespace master::textosForma {

inline QString tituloAplicacion()
{
    return QStringLiteral("TalveX");
}
// What the status line shows when no control gives a hint.
inline QString estadoPorDefecto()
{
    return QStringLiteral("TalveX VEV");
}
inline QString protocoloDcom()
{
    return QStringLiteral("DCOM");
}
inline QString notas(const QString& titulo)
{
    // The space that separates the words is inside the literal, so a title "Clientes" gives "Notas
    // Clientes" and an empty title leaves "Notas " with its trailing space.
    return QStringLiteral("Notas ") + titulo;
}

// Hints of the top strip.
inline QString acercaDe()
{
    return QStringLiteral("Acerca de TalveX");
}
inline QString correoElectronico()
{
    // The accented letter stands in the source as it is, so the compiler must read this file in
    // the encoding it is saved in, or the text shown changes.
    return QStringLiteral("Correo Electrónico");
}
inline QString copiarRegistro()
{
    return QStringLiteral("Copiar Registro");
}
inline QString pegarRegistro()
{
    return QStringLiteral("Pegar Registro");
}
inline QString cortarRegistro()
{
    return QStringLiteral("Cortar Registro");
}
inline QString imprimirReporte()
{
    return QStringLiteral("Imprimir Reporte");
}
inline QString presentacionPreliminar()
{
    return QStringLiteral("Presentación Preliminar");
}
inline QString queryByExample()
{
    return QStringLiteral("Query By Example");
}
inline QString formaTabla()
{
    return QStringLiteral("Forma / Tabla");
}
inline QString cuboGraficas()
{
    return QStringLiteral("Cubo / Gráficas");
}
inline QString reportesDinamicos()
{
    return QStringLiteral("Reportes Dinámicos");
}
inline QString combinacionWord()
{
    return QStringLiteral("Combinación con Word");
}
inline QString exportarExcel()
{
    return QStringLiteral("Exportar Excel");
}
inline QString exportarAccess()
{
    return QStringLiteral("Exportar MS Access");
}
inline QString filtroFecha()
{
    return QStringLiteral("Seleccionar X Fecha Auditoria");
}
inline QString ejecutarFiltros()
{
    return QStringLiteral("Ejecutar Filtros");
}
inline QString reglas()
{
    return QStringLiteral("Reglas");
}
inline QString reglasInactivas()
{
    return QStringLiteral("Reglas inactivas");
}
inline QString filtrarFechas()
{
    // A separate text from filtroFecha(), in wording and in accents; one cannot replace the other
    // where texts are matched exactly.
    return QStringLiteral("Filtrar por fecha de auditoría");
}

// The audit panel.
inline QStringList estadosAuditoria()
{
    // Runs parallel to valoresAuditoria(): position 1 is "Modificó" here and "M" there. A state
    // added or moved in one list needs the same change in the other.
    return {QStringLiteral("Adicionó"), QStringLiteral("Modificó"), QStringLiteral("Temporal")};
}
inline QStringList valoresAuditoria()
{
    return {QStringLiteral("A"), QStringLiteral("M"), QStringLiteral("T")};
}

// The main menu.
inline QString menuArchivo()
{
    // In a Qt menu the ampersand is not drawn; it makes the letter after it the mnemonic, here A.
    // A literal ampersand in a caption would have to be doubled.
    return QStringLiteral("&Archivo");
}
inline QString menuPresentacion()
{
    // Written without the accent that the hint presentacionPreliminar() carries, so the two are
    // different strings.
    return QStringLiteral("Presentacion Preliminar");
}
inline QString menuPrepararPagina()
{
    return QStringLiteral("Preparar Página ...");
}
inline QString menuImprimir()
{
    return QStringLiteral("Imprimir ...");
}
inline QString menuGenerarReportes()
{
    return QStringLiteral("Generar Reportes");
}
inline QString menuEdicion()
{
    return QStringLiteral("&Edición");
}
inline QString menuQbe()
{
    return QStringLiteral("QBE");
}
inline QString menuTabla()
{
    return QStringLiteral("Tabla");
}
inline QString menuBorradoGrupo()
{
    return QStringLiteral("Borrado en Grupo");
}
inline QString menuActualizacionGrupo()
{
    return QStringLiteral("Actualizacion en Grupo");
}
inline QString menuLogRegistro()
{
    return QStringLiteral("Log Registro");
}
inline QString menuLogGeneral()
{
    return QStringLiteral("Log General");
}
inline QString menuExportar()
{
    // The mnemonic is the x, which keeps it apart from the E of menuEdicion().
    return QStringLiteral("E&xportar");
}
inline QString menuTexto()
{
    return QStringLiteral("Texto");
}
inline QString menuXml()
{
    return QStringLiteral("XML");
}
inline QString menuHerramientas()
{
    return QStringLiteral("Herramientas");
}
inline QString menuAyudaRaiz()
{
    return QStringLiteral("?");
}
inline QString menuAyuda()
{
    return QStringLiteral("Ayuda");
}
inline QString menuCalculadora()
{
    return QStringLiteral("Calculadora");
}
inline QString menuParametros()
{
    return QStringLiteral("&Parámetros");
}
inline QString menuBrevFlags()
{
    return QStringLiteral("Brev&Flags");
}
inline QString menuLibrerias()
{
    return QStringLiteral("Librerías Vinculadas");
}
inline QString menuExportarExcel()
{
    return QStringLiteral("&Exportar a Excel");
}
inline QString menuExportarAccess()
{
    return QStringLiteral("Exportar a MS Acces&s");
}
inline QString menuCorreo()
{
    return QStringLiteral("&Correo");
}
inline QString menuReportes()
{
    return QStringLiteral("&Reportes");
}
inline QString menuGraficas()
{
    return QStringLiteral("&Graficas");
}
inline QString menuWord()
{
    return QStringLiteral("Combinación con &Word");
}
inline QString menuSumatoria()
{
    return QStringLiteral("&Sumatoria Columna");
}
inline QString menuInsertar()
{
    return QStringLiteral("&Insertar");
}
inline QString menuEliminar()
{
    return QStringLiteral("&Eliminar");
}
// The d matters because this entry shares its submenu with "&Insertar" and "&Eliminar": the three
// answer to I, E and d, with no letter used twice.
inline QString menuEditar()
{
    return QStringLiteral("E&ditar");
}

// The grid's pop-up menu.
inline QString menuColorFoco()
{
    return QStringLiteral("Color Foco");
}
inline QString menuColorFilaA()
{
    return QStringLiteral("Color Fila A");
}
inline QString menuColorFilaB()
{
    return QStringLiteral("Color Fila B");
}
inline QString menuDesactivarColores()
{
    return QStringLiteral("Desactivar Colores");
}
inline QString menuColoresDefault()
{
    return QStringLiteral("Colores Default");
}

// The grid colours: the close's question, and where they are kept in the suite's shared file.
inline QString preguntaGuardarColores()
{
    return QStringLiteral("Desea Guardar La Nueva Configuración de Colores de La Grilla");
}
inline QString seccionGrilla()
{
    // This section name and the three keys below are lookup names, not captions. Changing one
    // means that colours already stored under the old name are no longer found.
    return QStringLiteral("GRILLA");
}
inline QString claveColorFilaA()
{
    return QStringLiteral("ColorFilaA");
}
inline QString claveColorFilaB()
{
    return QStringLiteral("ColorFilaB");
}
inline QString claveColorFoco()
{
    return QStringLiteral("ColorFoco");
}

// The calculator.
inline QString archivoAjustesUsuario()
{
    // A bare file name; the folder has to come from the caller.
    return QStringLiteral("maestro.ini");
}
inline QString sinCalculadora()
{
    return QStringLiteral("No se encontró una calculadora en este equipo.");
}

// Statements of the form's own datasets.
inline QString sqlEmpresa()
{
    // The two literals are joined by the compiler, and the space after FROM keeps the table name
    // apart from it. PSM_COD_EMPR must be bound before the statement is opened.
    return QStringLiteral("SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM "
                          "GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR");
}
inline QString sqlUsuarioEmpresas()
{
    // Selects by user alone, so a user with several rows in the table gets them all, in no
    // guaranteed order. P_COD_USUA must be bound first.
    return QStringLiteral("select * from gn_uempr where cod_usua = :P_COD_USUA");
}
inline QString extensionExportar()
{
    // The extension has no dot, so code that builds a file name has to add it.
    return QStringLiteral("txt");
}

} // namespace master::textosForma
