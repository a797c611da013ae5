/*
 * Supplies the messages of the master module as inline functions that each return a QString, so
 * there is no shared state and no order of calls. Texts with a variable part take it as a
 * parameter and either join it on or fill numbered placeholders; the others are constant.
 */
#pragma once

#include <QString>

// Every text zn_master shows or raises, in one place so that tests compare them exactly.
namespace master::textos {

inline QString tipoUsuarioInvalido()
{
    return QStringLiteral("Tipo de Usuario Invalido");
}
inline QString errorIniciarSesion(const QString& texto)
{
    return QStringLiteral("Error al iniciar sesión: ") + texto;
}
inline QString sinUsuarioConexion()
{
    // The carriage return sets a first line apart from the message proper; accesoBloqueado and
    // verifiquePermisos use the same layout.
    return QStringLiteral("TalveX\rNo Existe Usuario de Conexión a TalveX!!");
}
inline QString accesoBloqueado(const QString& texto)
{
    return QStringLiteral("TalveX\r") + texto;
}
inline QString verifiquePermisos()
{
    return QStringLiteral("TalveX\rVerifique Permisos de Usuarios y Empresas. Bloqueado Acceso!");
}
inline QString sinEmpresas(const QString& usuario)
{
    // The user name is joined on rather than passed to arg, so a percent sign in it stays as
    // typed.
    return QStringLiteral("El Usuario \"") + usuario +
           QStringLiteral("\" no tiene permisos para la(s) empresa(s) del sistema.");
}
inline QString lanzamientoNoVerificado()
{
    return QStringLiteral("No fue posible verificar el ingreso desde el menú de la suite.");
}
inline QString filtroInicialNoValido(const QString& pieza)
{
    return QStringLiteral("Filtro inicial no válido: ") + pieza;
}
inline QString consultaDeUnaTabla()
{
    return QStringLiteral("La consulta principal debe ser de una única tabla.");
}
inline QString consultaSinCondicion()
{
    return QStringLiteral("La consulta principal no tiene condición.");
}

// The pieces of the connection line.
inline QString lineaMotor()
{
    return QStringLiteral("    Motor :");
}
inline QString lineaBase()
{
    return QStringLiteral("  Base :");
}
inline QString lineaServidor()
{
    return QStringLiteral("  Servidor : ");
}
inline QString lineaProtocolo()
{
    return QStringLiteral("     Protocolo: ");
}

// Refusals of our own.
inline QString cantidadDatosLogin(int recibidos, int esperados)
{
    // The expected count fills %1, so the arg calls run opposite to the parameters: recibidos 3
    // and esperados 5 read "deben ser 5 textos; se recibieron 3".
    return QStringLiteral("Los datos de ingreso deben ser %1 textos; se recibieron %2.")
        .arg(esperados)
        .arg(recibidos);
}
inline QString empresaNoNumerica(const QString& empresa)
{
    return QStringLiteral("La empresa \"%1\" de los permisos de ingreso no es un número.")
        .arg(empresa);
}
inline QString respuestaLoginIncompleta(int recibidos, int esperados)
{
    // Here the received count comes first, unlike in cantidadDatosLogin: 2 and 4 read "tiene 2
    // datos; se esperaban al menos 4".
    return QStringLiteral("La respuesta del servidor al ingreso tiene %1 datos; se esperaban al "
                          "menos %2.")
        .arg(recibidos)
        .arg(esperados);
}
inline QString menuSinNumero(const QString& caption)
{
    return QStringLiteral("La opción de menú \"%1\" no lleva número.").arg(caption);
}

} // namespace master::textos
