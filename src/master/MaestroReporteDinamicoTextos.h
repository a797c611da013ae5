/*
 * Supplies the wording and the SQL of the user-designed reports through small functions that each
 * build a QString and keep no state. Some of these texts are joined to others or must agree with
 * names used elsewhere, so changing them can alter behaviour and not just wording.
 */
#pragma once

#include <QString>

// The texts of the user-designed reports, in one place so tests compare them exactly.
namespace master::textos_reporte_dinamico {

// The form.
inline QString prefijoTitulo()
{
    return QStringLiteral("TalveX - ");
}
inline QString encabezado()
{
    return QStringLiteral("Generación de ");
}
inline QString subtitulo()
{
    return QStringLiteral("Reportes Dinámicos");
}
inline QString acercaDe()
{
    return QStringLiteral("Acerca de TalveX");
}
inline QString disponibles()
{
    return QStringLiteral("Campos Disponibles");
}
inline QString seleccionados()
{
    return QStringLiteral("Campos Seleccionados");
}
inline QString nombre()
{
    return QStringLiteral("Nombre :");
}
// The ampersand marks the letter after it as the hot key, as Qt captions do; a literal ampersand
// would have to be doubled.
inline QString generar()
{
    return QStringLiteral("&Generar");
}
inline QString preview()
{
    return QStringLiteral("&Preview");
}
inline QString diseno()
{
    return QStringLiteral("&Diseño");
}
inline QString guardar()
{
    return QStringLiteral("&Guardar");
}
inline QString guardarHint()
{
    return QStringLiteral("Guardar en el Menú");
}
inline QString salir()
{
    return QStringLiteral("&Salir");
}
// For numero 4 this gives "Reporte Dinámico 4".
inline QString nombrePropuesto(int numero)
{
    return QStringLiteral("Reporte Dinámico %1").arg(numero);
}

// Messages.
inline QString sinCampos()
{
    return QStringLiteral("No Ha Seleccionado ningún Campo.");
}
inline QString maximoCampos()
{
    // The 13 is written out here, so it has to change together with MaximoCamposReporte.
    return QStringLiteral(
        "Para un correcto diseño automático del reporte, solo se permite seleccionar un máximo de "
        "13 campos. Durante el diseño del mismo podrá modificar la presentación y cantidad de "
        "campos.");
}
inline QString preguntaGuardar()
{
    return QStringLiteral("Desea Guardar Este Diseño de Reporte?");
}
inline QString errorGuardar()
{
    // Ends in a space because the cause of the failure is appended directly.
    return QStringLiteral("Error al guardar el Reporte Dinámico: ");
}
inline QString nombreInvalido()
{
    return QStringLiteral("Nuevo Nombre del Reporte Inválido.");
}
inline QString formatoIlegible(const QString& nombre)
{
    return QStringLiteral("El diseño '%1' no tiene un formato que esta versión pueda leer.")
        .arg(nombre);
}

// The report.
inline QString tituloReporte(const QString& tituloForma)
{
    return QStringLiteral("Reporte Dinámico ") + tituloForma;
}
inline QString rutaPlantilla()
{
    return QStringLiteral("PLANTILLA DINAMICA");
}
inline QString funcionValorEscrito()
{
    // Stored designs call the function by this name, so renaming it would break their expressions.
    return QStringLiteral("ValorEscrito");
}
inline QString categoriaFunciones()
{
    return QStringLiteral("Funciones Talvex");
}
inline QString descripcionValorEscrito()
{
    return QStringLiteral("Convierte un valor numérico a Letras");
}

// Statements.
inline QString sqlDisenos()
{
    // Both sides are upper-cased so that the program matches in any case. The audit columns are
    // selected too, since GuardarDiseno turns on the audit fields before it posts through this
    // dataset.
    return QStringLiteral(
        "SELECT ACT_USUA, ACT_HORA, ACT_ESTA, FOR_DREP, RMT_DREP, NOM_DREP, RUT_DREP, REP_PLAN "
        "FROM GN_DREPO WHERE UPPER(FOR_DREP) = UPPER(:FORDREP) ORDER BY RMT_DREP");
}
inline QString sqlMaximo()
{
    return QStringLiteral(
        "SELECT MAX(RMT_DREP) AS MAXIMO FROM GN_DREPO WHERE UPPER(FOR_DREP) = UPPER(:FORDREP) ");
}
inline QString sqlEmpresa()
{
    // The parameter name is the one AbrirEmpresaReporte looks up, and the columns match those of
    // sqlEmpresaDefecto, so a heading can print from either statement.
    return QStringLiteral("SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR FROM "
                          "GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR");
}
// Company 0 prints under the default company.
inline QString sqlEmpresaDefecto()
{
    return QStringLiteral(" SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR  "
                          "FROM GN_EMPRE  WHERE (EMP_DEFA='S')");
}

} // namespace master::textos_reporte_dinamico
