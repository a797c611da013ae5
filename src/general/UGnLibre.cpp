#include "UGnLibre.h"

namespace general {

TDtmGnLibre::TDtmGnLibre(QObject* owner, const platform::FormatSettings& settings)
    : QObject(owner), m_settings(settings)
{
    setObjectName(QStringLiteral("DtmGnLibre"));
}

namespace msg {

QString unidadInvalida()
{
    return QStringLiteral("Unidad de Tiempo inválida para la función SumaAFecha");
}

QString accionInvalida()
{
    return QStringLiteral("Accion inválida para la función Cronometro");
}

QString cronometroInvalido(int numero)
{
    return QStringLiteral(
               "Número de cronómetro inválido (%1) para la función Cronometro: use de 1 a 5")
        .arg(numero);
}

QString diasFueraDeRango()
{
    return QStringLiteral(
        "El número de días entre las fechas excede el rango permitido (-32768 a 32767)");
}

QString tiempoNegativo()
{
    return QStringLiteral(
        "La cantidad deja el tiempo por debajo de cero en la función SumaATiempo");
}

QString decimalesInvalidos()
{
    return QStringLiteral(
        "El número de decimales no puede ser negativo en la función FormatearNumero");
}

QString parametroNoAsignado(int posicion, const QString& consulta)
{
    return QStringLiteral("No se ha asignado el parámetro %1 de la consulta %2")
        .arg(posicion)
        .arg(consulta);
}

QString ordenInvalido(const QString& orden)
{
    return QStringLiteral("Orden no válido: '%1'. Use nombres de campos, cada uno con ASC o DESC, "
                          "separados por comas")
        .arg(orden);
}

} // namespace msg

} // namespace general
