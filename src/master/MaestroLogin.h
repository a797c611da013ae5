#pragma once

#include "variant.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace master {

// The texts the host hands to the module before creating a master form, in this order.
struct DatosLogin
{
    QString programa, usuario, password, permisos, filtroInicial, textoLogin, protocolo, servidor,
        servidorGuid, servidorNombre, altGuid, altNombre, altIdentidad, acercaFecha, acercaTexto,
        alias;
    static constexpr int cantidad = 16;

    // Throws platform::Exception (Spanish, naming the count) for another count.
    static DatosLogin desdeTextos(const QStringList& textos);
    // Overwrites the password's characters, then clears it.
    void borrarPassword();
};

// The module's copy of the login data (set by the login-data entry, read by the form).
DatosLogin& datosLoginModulo();

// What the permission string of the login data says before the login: only what the request
// needs. The rights themselves come from the server's answer.
struct PermisoIngreso
{
    QString empresa;  // leading digits ("" when none)
    QString tipo;     // the first non-digit: "C", "D" or "A"
    int posicion = 0; // 1-based position of that letter
};

// Where the leading company digits of a permission string end (its first other character).
qsizetype finDigitos(const QString& texto);

// An empty string gives all empty. A first non-digit other than C, D or A (or none at all)
// throws "Tipo de Usuario Invalido".
PermisoIngreso leerPermisoIngreso(const QString& permisos);

// The eight items of the login request: login text, user, password, type letter, company
// (integer; a company that is no number throws a Spanish error naming it), program, local
// address, protocol.
QList<platform::Variant> solicitudLogin(const DatosLogin& datos, const PermisoIngreso& permiso,
                                        const QString& direccionLocal);
QString direccionLocal();   // the host name's first IPv4 address, else ""
QString nombreComputador(); // the host name, at most 50 characters

struct RespuestaLogin
{
    QString motor, baseDatos, servidor, textoBloqueo;
    bool bloqueado = false, tieneEmpresas = false;
    QStringList codigos, nombres; // answers 7 and 8 read as comma text
    QString version, fecha, permisos, formatoFecha;
    qint64 entero12 = 0;
    int hilos = 1;      // answer 14 when present and above 0, else 1
    bool traza = false; // answer 15 when present

    // Fewer than 14 items throws a Spanish error.
    static RespuestaLogin leer(const QList<platform::Variant>& respuesta);
};

// The access check: the message to show when refused (no user, or access blocked), nullopt
// when allowed.
std::optional<QString> rechazoAcceso(const QString& usuario, const RespuestaLogin& respuesta);
QString mensajeSinEmpresas(const QString& usuario);
// The status panel's connection line, and the engine's colour (nullopt: leave it unchanged;
// with tracing on, 255,255,6 whatever the engine).
QString lineaConexion(const RespuestaLogin& respuesta, const QString& protocolo);
std::optional<QColor> colorMotor(const QString& motor, bool traza);

} // namespace master
