/*
 * Supplies the texts of the Word merge windows and checks, together with the SQL statement that
 * finds a program's largest merge number. Every function is inline and returns a QString without
 * touching any state, so there is no order of calls. Variable parts come in as parameters and are
 * either joined on or put into placeholders.
 */
#pragma once

#include <QString>

namespace master::textos {

// --- A new merge ---

inline QString WordNombreCombinacion(int numero)
{
    // The number is not padded here, unlike in the file names that NombresNuevaCombinacion builds
    // beside it.
    return QStringLiteral("Combinación Word ") + QString::number(numero);
}

// Below the desktop, where a new merge's files go unless the user picks another folder.
inline QString WordCarpeta()
{
    // A bare folder name: CarpetaCombinacionesWord puts the desktop path before it and the "/"
    // after it.
    return QStringLiteral("Talvex Combinacion Word");
}

inline QString WordSinCampos()
{
    return QStringLiteral("No Ha Seleccionado ningun Campo.");
}

inline QString WordSinDatosAbiertos()
{
    return QStringLiteral("No Hay Datos Abiertos. Por Favor Abra el Query Haciendo QBE");
}

inline QString WordSinRegistros()
{
    return QStringLiteral(
        "El Query QBE no Tiene Registros. Sin Registros Word no Permite Crear un Combinación.");
}

inline QString WordSinArchivoDatos()
{
    return QStringLiteral("No Hay Definido Archivo de Datos.");
}

inline QString WordSqlMaximo()
{
    // MaximoForma binds FORCWOR and reads the result by the alias MAXIMO, so a change to either
    // name must be made there too. The query gives one row even when nothing matches, with a null
    // in it.
    return QStringLiteral(
        " SELECT MAX(RMT_CWOR) AS MAXIMO  FROM GN_CWORD  WHERE FOR_CWOR = :FORCWOR ");
}

// --- The data file ---

inline QString WordSinSqlInterno()
{
    // Raised for a null master, both when a stored field list is read and when the data file is
    // written.
    return QStringLiteral("No Ha Sido Asignado SQL Interno.");
}

// The question names the file on a second line, so the user sees what is replaced.
inline QString WordSobreescribir(const QString& ruta)
{
    return QStringLiteral("Desea Sobreescribir el Archivo de Datos Existente?\r") + ruta;
}

inline QString WordErrorLeyendoDatos(const QString& motivo)
{
    // Two carriage returns leave an empty line between the advice and the reason from the system.
    return QStringLiteral("Error Creando el Archivo de Datos. Verifique que el Directorio Exista y "
                          "que el Nombre del Archivo este Correcto.\r\r") +
           motivo;
}

inline QString WordDatosNoTxt(const QString& ruta)
{
    return QStringLiteral(
               "El archivo de datos %1 no es un archivo .txt común; no se escribió nada.")
        .arg(ruta);
}

inline QString WordGenerandoRegistros()
{
    return QStringLiteral("Generando Registros...");
}

inline QString WordMensajeProceso()
{
    return QStringLiteral("Combinación con Word");
}

// --- The template ---

inline QString WordPlantillaNoDocx(const QString& ruta)
{
    return QStringLiteral("La plantilla %1 no es un documento .docx; no se abrió.").arg(ruta);
}

inline QString WordNoAbre()
{
    return QStringLiteral("No Fue Posible Abrir la Aplicación Word\rPosiblemente No se encuentra "
                          "instalado.");
}

// --- Storing and editing a definition ---

inline QString WordPreguntaGuardar()
{
    return QStringLiteral("Desea Guardar Esta Definición de Combinación con Word?");
}

inline QString WordDatosNoExiste()
{
    return QStringLiteral("Archivo de Datos no Existe o no ha sido Generado.");
}

inline QString WordPlantillaNoExiste()
{
    return QStringLiteral("Archivo de Plantilla de Word no Existe o no ha sido Creado.");
}

inline QString WordDemasiadoLargo(const QString& campo, int caracteres, int maximo)
{
    // Passing the three values in one arg call fills them in a single pass, so a "%2" inside campo
    // would not be taken for a placeholder. NOM_CWOR, 51 and 50 read "NOM_CWOR tiene 51
    // caracteres; el máximo es 50."
    return QStringLiteral("%1 tiene %2 caracteres; el máximo es %3.")
        .arg(campo, QString::number(caracteres), QString::number(maximo));
}

inline QString WordNombreInvalido()
{
    // Serves both the storing of a new definition and the editing of a stored one, whenever the
    // name is blank.
    return QStringLiteral("Nuevo Nombre del Reporte Inválido.");
}

inline QString WordArchivoDatosInvalido()
{
    return QStringLiteral("Nombre Archivo de Datos Inválido.");
}

inline QString WordArchivoPlantillaInvalido()
{
    return QStringLiteral("Nombre Archivo de Plantilla de Word Inválido.");
}

} // namespace master::textos
