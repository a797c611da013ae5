/*
 * Turns the permission string into the flags of Permisos. Every flag starts at "N", the user type
 * after the digits then decides which flags are granted or read, and a last rule takes back the
 * rights that depend on browsing.
 */
#include "MaestroPermisos.h"

#include "MaestroLogin.h"

namespace master {

namespace {

const QString S = QStringLiteral("S");
const QString N = QStringLiteral("N");

// A flag reads "S" only when it says so: a missing or unknown character refuses.
QString bandera(const QString& texto, qsizetype indice)
{
    return indice < texto.size() && texto.at(indice) == u'S' ? S : N;
}

} // namespace

bool Permisos::soloLectura() const
{
    // A default-constructed Permisos has empty flags, which are not "N", so it does not count as
    // read-only.
    return editar == N && insertar == N && borrar == N;
}

Permisos leerPermisos(const QString& permisoServidor)
{
    Permisos p;
    QString* const valores[9] = {&p.editar,     &p.insertar,    &p.borrar,
                                 &p.consultar,  &p.reportes,    &p.actRegistro,
                                 &p.actGeneral, &p.borRegistro, &p.borGeneral};
    for (QString* v : valores)
        *v = N;
    p.aplicados = true;

    const qsizetype i = finDigitos(permisoServidor);
    if (i == permisoServidor.size())
        return p;
    p.tipo = QString(permisoServidor.at(i));

    if (p.tipo == QLatin1String("C")) {
        // With "1CSNNS" the type is at index 1 and the flags start at index 2: editar S, insertar
        // N, borrar N, consultar S; the other five lie past the end and read "N".
        for (int k = 0; k < 9; ++k)
            *valores[k] = bandera(permisoServidor, i + 1 + k);
    } else if (p.tipo == QLatin1String("D")) {
        for (int k = 0; k < 5; ++k)
            *valores[k] = S;
        for (int k = 5; k < 9; ++k)
            *valores[k] = bandera(permisoServidor, i + 1 + k);
    } else if (p.tipo == QLatin1String("A")) {
        p.consultar = S;
        p.reportes = S;
        p.auditor = true;
    }

    // Who may not browse may neither edit nor print.
    if (p.consultar == N) {
        p.editar = N;
        p.reportes = N;
    }
    return p;
}

} // namespace master
