#pragma once

#include <QString>
#include <QStringList>

// The Spanish texts of the process-form framework, in one place so tests compare them exactly.
namespace platform::forms::msg {

inline QString errorInesperado()
{
    return QStringLiteral("Error inesperado");
}
inline QString tituloError()
{
    return QStringLiteral("Error");
}

// The process base form.
inline QString etiquetaEmpresa()
{
    return QStringLiteral("Empresa:");
}
inline QString botonAceptar()
{
    return QStringLiteral("&Aceptar");
}
inline QString botonCancelar()
{
    return QStringLiteral("&Cancelar");
}
inline QString sinConexion(const QString& razon)
{
    return QStringLiteral("No fue posible conectarse con la base de datos.\n%1").arg(razon);
}

// The query-by-example button and its dialog.
inline QString botonSeleccion()
{
    return QStringLiteral("&Selección");
}
inline QString tituloSeleccion()
{
    return QStringLiteral("Selección y ordenamientos");
}
inline QString sinDatosSeleccion()
{
    return QStringLiteral("La selección no tiene un conjunto de datos asignado.");
}
inline QString campoNoValido(const QString& campo)
{
    return QStringLiteral("El campo '%1' no se puede usar en la selección.").arg(campo);
}
inline QString condicionNoValida(const QString& campo, const QString& condicion)
{
    return QStringLiteral("La condición '%2' no se aplica al campo '%1'.").arg(campo, condicion);
}
inline QString empresaNoValida(const QString& empresa)
{
    return QStringLiteral("Empresa no válida: %1").arg(empresa);
}
inline QString aliasNoValido(const QString& alias)
{
    return QStringLiteral("El alias '%1' no se puede usar en la selección.").arg(alias);
}
inline QString kquerySoloMaestro()
{
    return QStringLiteral("La cláusula de selección solo se usa en el modo maestro.");
}
inline QString faltaValor(const QString& campo)
{
    return QStringLiteral("Falta el valor de la condición sobre '%1'.").arg(campo);
}
inline QString valorNoValido(const QString& campo, const QString& valor)
{
    return QStringLiteral("'%2' no es un valor válido para '%1'.").arg(campo, valor);
}
inline QString columnaCampo()
{
    return QStringLiteral("Campo");
}
inline QString columnaCondicion()
{
    return QStringLiteral("Condición");
}
inline QString columnaValor()
{
    return QStringLiteral("Valor");
}
inline QString columnaHasta()
{
    return QStringLiteral("Hasta");
}
inline QString columnaOrden()
{
    return QStringLiteral("Orden");
}
inline QString ordenAscendente()
{
    return QStringLiteral("Ascendente");
}
inline QString ordenDescendente()
{
    return QStringLiteral("Descendente");
}
inline QString botonLimpiar()
{
    return QStringLiteral("&Limpiar");
}

// The names of the comparisons offered, in the order of TZSDBQbe::Operador.
inline QString operadorIgual()
{
    return QStringLiteral("=");
}
inline QString operadorDistinto()
{
    return QStringLiteral("<>");
}
inline QString operadorMenor()
{
    return QStringLiteral("<");
}
inline QString operadorMayor()
{
    return QStringLiteral(">");
}
inline QString operadorMenorIgual()
{
    return QStringLiteral("<=");
}
inline QString operadorMayorIgual()
{
    return QStringLiteral(">=");
}
inline QString operadorContiene()
{
    return QStringLiteral("contiene");
}
inline QString operadorEmpiezaPor()
{
    return QStringLiteral("empieza por");
}
inline QString operadorEntre()
{
    return QStringLiteral("entre");
}

// The notes button.
inline QString hintNotas(const QString& titulo)
{
    return QStringLiteral("Notas ") + titulo;
}

// The date edit.
inline QString formatoFecha()
{
    return QStringLiteral("dd/mm/yyyy");
}
inline QString botonCalendario()
{
    return QStringLiteral("...");
}

// A scripted dialog step naming a control the dialog lacks, or one whose value does not fit it.
inline QString modalWidgetMissing(const QString& dialog, const QString& widget)
{
    return QStringLiteral("El diálogo '%1' no tiene el control '%2'.").arg(dialog, widget);
}
inline QString modalWidgetNotSet(const QString& dialog, const QString& widget)
{
    return QStringLiteral("No se pudo dar un valor al control '%2' del diálogo '%1'.")
        .arg(dialog, widget);
}

// The navigator bar: the hints of its buttons, in button order, and the question before a
// deletion.
inline QStringList navegadorHints()
{
    return {QStringLiteral("Primer registro"),         QStringLiteral("Registro anterior"),
            QStringLiteral("Registro siguiente"),      QStringLiteral("Último registro"),
            QStringLiteral("Insertar registro"),       QStringLiteral("Borrar registro"),
            QStringLiteral("Modificar registro"),      QStringLiteral("Grabar cambios"),
            QStringLiteral("Cancelar cambios"),        QStringLiteral("Refrescar datos"),
            QStringLiteral("Aplicar actualizaciones"), QStringLiteral("Cancelar actualizaciones")};
}
inline QString tituloConfirmar()
{
    return QStringLiteral("Confirmar");
}
inline QString borrarRegistro()
{
    return QStringLiteral("¿Borrar el registro?");
}

// The flag-variables dialog.
inline QString tituloBrevflags()
{
    return QStringLiteral("Variables de control del programa");
}
inline QString etiquetaBrevflags()
{
    return QStringLiteral("Variables de control definidas para este programa:");
}

// The client ancestor form: a server method that does not exist, and the dependency list.
inline QString funcionRemotaInexistente(const QString& name)
{
    return QStringLiteral("La función remota '%1' no existe en el servidor.").arg(name);
}
inline QString tituloDependInfo()
{
    return QStringLiteral("Librerías Vinculadas");
}
inline QString versionModulo(const QString& version)
{
    return QStringLiteral("Versión del módulo: %1").arg(version);
}
inline QStringList columnasDependInfo()
{
    return {QStringLiteral("Librería"), QStringLiteral("Ruta"), QStringLiteral("Estado")};
}
inline QString libreriaCargada()
{
    return QStringLiteral("Cargada");
}
inline QString libreriaDisponible()
{
    return QStringLiteral("Disponible, sin cargar");
}
inline QString libreriaAusente()
{
    return QStringLiteral("No se encuentra");
}

// The about box.
inline QString tituloAcercaDe(const QString& titulo)
{
    return titulo.isEmpty() ? QStringLiteral("Acerca de")
                            : QStringLiteral("Acerca de %1").arg(titulo);
}
inline QString acercaPrograma()
{
    return QStringLiteral("Programa:");
}
inline QString acercaVersion()
{
    return QStringLiteral("Versión:");
}
inline QString acercaServidor()
{
    return QStringLiteral("Servidor:");
}

} // namespace platform::forms::msg
