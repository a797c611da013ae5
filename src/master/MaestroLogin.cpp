#include "MaestroLogin.h"

#include "MaestroTextos.h"
#include "exceptions.h"
#include "strutils.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace master {

using platform::Variant;

namespace {

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The index of the first character that is no ASCII digit, or the length when all are.
} // namespace

qsizetype finDigitos(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && esDigito(texto.at(i)))
        ++i;
    return i;
}

DatosLogin DatosLogin::desdeTextos(const QStringList& textos)
{
    if (textos.size() != cantidad)
        throw platform::Exception(textos::cantidadDatosLogin(int(textos.size()), cantidad));
    DatosLogin d;
    QString* const campos[cantidad] = {
        &d.programa,      &d.usuario,        &d.password,    &d.permisos,
        &d.filtroInicial, &d.textoLogin,     &d.protocolo,   &d.servidor,
        &d.servidorGuid,  &d.servidorNombre, &d.altGuid,     &d.altNombre,
        &d.altIdentidad,  &d.acercaFecha,    &d.acercaTexto, &d.alias,
    };
    for (int i = 0; i < cantidad; ++i)
        *campos[i] = textos.at(i);
    return d;
}

void DatosLogin::borrarPassword()
{
    // fill() writes into this copy's own buffer (detaching first when the text is shared), so
    // the characters are gone from it before it is freed; a holder sharing the text keeps its own.
    password.fill(QChar(u'\0'));
    password.clear();
    password.squeeze();
}

DatosLogin& datosLoginModulo()
{
    static DatosLogin datos;
    return datos;
}

PermisoIngreso leerPermisoIngreso(const QString& permisos)
{
    PermisoIngreso p;
    if (permisos.isEmpty())
        return p;
    const qsizetype i = finDigitos(permisos);
    if (i == permisos.size())
        throw platform::Exception(textos::tipoUsuarioInvalido());
    const QChar letra = permisos.at(i);
    if (letra != u'C' && letra != u'D' && letra != u'A')
        throw platform::Exception(textos::tipoUsuarioInvalido());
    p.empresa = permisos.left(i);
    p.tipo = QString(letra);
    p.posicion = int(i) + 1;
    return p;
}

QList<Variant> solicitudLogin(const DatosLogin& datos, const PermisoIngreso& permiso,
                              const QString& direccionLocal)
{
    bool ok = false;
    const int empresa = permiso.empresa.toInt(&ok);
    if (!ok)
        throw platform::Exception(textos::empresaNoNumerica(permiso.empresa));
    return {
        Variant(datos.textoLogin), Variant(datos.usuario),   Variant(datos.password),
        Variant(permiso.tipo),     Variant(empresa),         Variant(datos.programa),
        Variant(direccionLocal),   Variant(datos.protocolo),
    };
}

QString direccionLocal()
{
    char nombre[256] = {};
    if (gethostname(nombre, sizeof nombre - 1) != 0)
        return {};
    addrinfo pista{};
    pista.ai_family = AF_INET;
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(nombre, nullptr, &pista, &lista) != 0 || lista == nullptr)
        return {};
    QString direccion;
    for (const addrinfo* a = lista; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr)
            continue;
        char texto[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, texto, sizeof texto) != nullptr) {
            direccion = QString::fromLatin1(texto);
            break;
        }
    }
    freeaddrinfo(lista);
    return direccion;
}

QString nombreComputador()
{
    return platform::FirstCharacters(QSysInfo::machineHostName(), 50);
}

RespuestaLogin RespuestaLogin::leer(const QList<Variant>& respuesta)
{
    constexpr int minimo = 14;
    if (respuesta.size() < minimo)
        throw platform::Exception(textos::respuestaLoginIncompleta(int(respuesta.size()), minimo));
    RespuestaLogin r;
    r.motor = platform::VarToStr(respuesta.at(0));
    r.baseDatos = platform::VarToStr(respuesta.at(1));
    r.servidor = platform::VarToStr(respuesta.at(2));
    r.textoBloqueo = platform::VarToStr(respuesta.at(3));
    r.bloqueado = respuesta.at(4).toBool();
    r.tieneEmpresas = respuesta.at(6).toBool();
    r.codigos = platform::SetCommaText(platform::VarToStr(respuesta.at(7)));
    r.nombres = platform::SetCommaText(platform::VarToStr(respuesta.at(8)));
    r.version = platform::VarToStr(respuesta.at(9));
    r.fecha = platform::VarToStr(respuesta.at(10));
    r.permisos = platform::VarToStr(respuesta.at(11));
    r.entero12 = respuesta.at(12).toInt64();
    r.formatoFecha = platform::VarToStr(respuesta.at(13));
    if (respuesta.size() > 14) {
        const qint64 hilos = respuesta.at(14).toInt64();
        r.hilos = hilos > 0 && hilos <= 32767 ? int(hilos) : 1;
    }
    if (respuesta.size() > 15)
        r.traza = respuesta.at(15).toBool();
    return r;
}

std::optional<QString> rechazoAcceso(const QString& usuario, const RespuestaLogin& respuesta)
{
    if (usuario.trimmed().isEmpty())
        return textos::sinUsuarioConexion();
    if (respuesta.bloqueado)
        return textos::accesoBloqueado(respuesta.textoBloqueo);
    return std::nullopt;
}

QString mensajeSinEmpresas(const QString& usuario)
{
    return textos::sinEmpresas(usuario);
}

QString lineaConexion(const RespuestaLogin& respuesta, const QString& protocolo)
{
    // With "ORA" the database name stands where the server would.
    const bool ora = respuesta.motor == QLatin1String("ORA");
    const QString base = ora ? QString() : respuesta.baseDatos;
    const QString servidor = ora ? respuesta.baseDatos : respuesta.servidor;
    return textos::lineaMotor() + respuesta.motor + textos::lineaBase() + base +
           textos::lineaServidor() + servidor + textos::lineaProtocolo() + protocolo;
}

std::optional<QColor> colorMotor(const QString& motor, bool traza)
{
    if (traza)
        return QColor(255, 255, 6);
    if (motor == QLatin1String("ORA"))
        return QColor(255, 0, 0);
    if (motor == QLatin1String("MSSQL"))
        return QColor(0, 0, 255);
    if (motor == QLatin1String("PG"))
        return QColor(0, 128, 0);
    return std::nullopt;
}

} // namespace master
