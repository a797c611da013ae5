#include "UGnLibre.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "format.h"
#include "inifile.h"
#include "suitepaths.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <numeric>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace general {

using platform::Exception;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

namespace {

// The counter of the counted form is a small integer: past its last value there is no name.
constexpr int kUltimoContador = std::numeric_limits<std::int16_t>::max();
// The random form draws from 0 to 99.
constexpr int kNumerosAleatorios = 100;

bool esSeparador(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// A file name given by a caller as a path of this machine below the suite folder. A path that is
// already below the suite folder (a name these routines handed out) is taken as it is; any other
// goes through the suite's path mapping. Parts "." and "..", an empty name and a name ending in a
// separator (a folder, not a file) are refused, so the name can never leave the suite folder.
QString resolverArchivo(const QString& ruta)
{
    if (ruta.isEmpty() || esSeparador(ruta.back()))
        throw Exception(msg::rutaInvalida(ruta));
    QString barras = ruta;
    barras.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& parte : barras.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (parte == QLatin1String(".") || parte == QLatin1String(".."))
            throw Exception(msg::rutaInvalida(ruta));
    const QString raiz = platform::suitepaths::suiteRoot() + QLatin1Char('/');
    if (barras.startsWith(raiz))
        return barras;
    const QString resuelto = platform::suitepaths::suitePath(ruta);
    if (resuelto.isEmpty())
        throw Exception(msg::rutaInvalida(ruta));
    return resuelto;
}

[[noreturn]] void falloDeArchivo(const QString& ruta, int error)
{
    throw Exception(msg::archivoNoAbierto(ruta, qt_error_string(error)));
}

// Creates the file when no entry of that name exists, in one step, readable and writable by the
// owner only. False when the name is taken (by a file, a folder or a link of any kind); any other
// failure (a missing folder, no right to write in it) raises.
bool crearExclusivo(const QString& ruta)
{
    const QByteArray nativo = QFile::encodeName(ruta);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return false;
    falloDeArchivo(ruta, errno);
}

enum class EstadoArchivo
{
    NoExiste,
    Libre,
    EnUso,
};

// Whether a file can be had for exclusive reading and writing. The system has no sharing modes:
// a program that wants a file for itself holds an exclusive lock (flock) on it, and that lock is
// what makes a file "in use" here. A file that does not open for reading and writing at all (a
// folder, no right to it) is in use too.
EstadoArchivo estadoArchivo(const QString& ruta)
{
    const QByteArray nativo = QFile::encodeName(ruta);
    const int fd = ::open(nativo.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? EstadoArchivo::NoExiste : EstadoArchivo::EnUso;
    const bool bloqueado = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd); // closing lets go of the lock
    return bloqueado ? EstadoArchivo::Libre : EstadoArchivo::EnUso;
}

bool abreParaEscritura(const QString& ruta)
{
    const QByteArray nativo = QFile::encodeName(ruta);
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

QString TDtmGnLibre::archivoTextos()
{
    return platform::suitepaths::suitePath(QStringLiteral("C:\\Talvex\\Version\\Textos.ini"));
}

QString TDtmGnLibre::FechaServidor(TDateTime pDTFecha) const
{
    const platform::IniFile ini(archivoTextos());
    const QString formato =
        ini.readString(QStringLiteral("FormatoFechaServidor"), QStringLiteral("Formato"));
    if (formato.isEmpty())
        throw Exception(msg::sinFormatoFechaServidor());
    return platform::FormatDateTime(formato, pDTFecha, m_settings);
}

std::int16_t TDtmGnLibre::VersionMSSQL() const
{
    constexpr int porDefecto = 65;
    const platform::IniFile ini(archivoTextos());
    const int version =
        ini.readInteger(QStringLiteral("VERSION"), QStringLiteral("MSSQL"), porDefecto);
    if (version < std::numeric_limits<std::int16_t>::min() ||
        version > std::numeric_limits<std::int16_t>::max())
        return porDefecto;
    return static_cast<std::int16_t>(version);
}

QString TDtmGnLibre::GenerarSecuenciaArchivo(const QString& pStFileName, bool pBoUseExist) const
{
    const QString ruta = resolverArchivo(pStFileName);
    const qsizetype barra = ruta.lastIndexOf(QLatin1Char('/'));
    const QString carpeta = ruta.left(barra + 1);
    const QString nombre = ruta.mid(barra + 1);
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString base = punto < 0 ? nombre : nombre.left(punto);
    const QString extension = punto < 0 ? QString() : nombre.mid(punto);
    const auto candidato = [&](int contador) {
        return QStringLiteral("%1%2_%3%4")
            .arg(carpeta, base, QStringLiteral("%1").arg(contador, 3, 10, QLatin1Char('0')),
                 extension);
    };
    for (int contador = 1; contador <= kUltimoContador; ++contador) {
        const QString nombreArchivo = candidato(contador);
        if (crearExclusivo(nombreArchivo))
            return nombreArchivo;
        if (pBoUseExist && estadoArchivo(nombreArchivo) == EstadoArchivo::Libre)
            return nombreArchivo;
    }
    throw Exception(msg::nombresOcupados(candidato(1), candidato(kUltimoContador)));
}

void TDtmGnLibre::GenerarSecuenciaArchivo(const QString& pStFileName, const QString& pStFileExt,
                                          QString& pStArchivoError) const
{
    const QString ruta = resolverArchivo(pStFileName);
    if (std::any_of(pStFileExt.cbegin(), pStFileExt.cend(), esSeparador))
        throw Exception(msg::rutaInvalida(pStFileName + QLatin1Char('.') + pStFileExt));
    const auto candidato = [&](int numero) {
        return QStringLiteral("%1%2.%3").arg(
            ruta, QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')), pStFileExt);
    };
    // Every number once, in random order: a free name is always found, and when all hundred are
    // taken the search ends.
    std::array<int, kNumerosAleatorios> numeros{};
    std::iota(numeros.begin(), numeros.end(), 0);
    std::shuffle(numeros.begin(), numeros.end(), *QRandomGenerator::global());
    for (const int numero : numeros) {
        const QString nombreArchivo = candidato(numero);
        if (crearExclusivo(nombreArchivo) || abreParaEscritura(nombreArchivo)) {
            pStArchivoError = nombreArchivo;
            return;
        }
    }
    throw Exception(msg::nombresOcupados(candidato(0), candidato(kNumerosAleatorios - 1)));
}

bool TDtmGnLibre::ArchivoenUso(const QString& pStFileName) const
{
    return estadoArchivo(resolverArchivo(pStFileName)) == EstadoArchivo::EnUso;
}

SClientDataSet* TDtmGnLibre::BuscarDataset(SClientDataSet& pDataset,
                                           const QObject& pAplicacion) const
{
    const QObject* propietario = pDataset.parent();
    if (propietario == nullptr)
        throw Exception(msg::datasetSinPropietario(pDataset.objectName()));
    const QString nombrePropietario = propietario->objectName();
    if (!nombrePropietario.contains(QLatin1Char('_')))
        return &pDataset;
    const QObject* instancia =
        pAplicacion.findChild<QObject*>(nombrePropietario, Qt::FindDirectChildrenOnly);
    if (instancia == nullptr)
        throw Exception(msg::componenteNoEncontrado(nombrePropietario));
    QObject* componente = instancia->findChild<QObject*>(pDataset.objectName());
    if (componente == nullptr)
        return nullptr;
    auto* dataset = qobject_cast<SClientDataSet*>(componente);
    if (dataset == nullptr)
        throw Exception(msg::noEsDataset(pDataset.objectName()));
    return dataset;
}

int TDtmGnLibre::NumeroColumna(const QStringList& Grilla, const QString& NomCampo) const
{
    const qsizetype indice = Grilla.indexOf(NomCampo);
    if (indice < 0)
        throw Exception(msg::columnaNoEncontrada(NomCampo));
    return static_cast<int>(indice);
}

void TDtmGnLibre::LocalQuerys(SDCOMConnection& DComConnection, const Variant& Pais,
                              const Variant& Dpto, const Variant& Mpio, const Variant& Loca,
                              QString& NomPais, QString& NomDpto, QString& NomMpio,
                              QString& NomLoca)
{
    for (SClientDataSet* consulta : {QryPais, QryDpto, QryMpio, QryLoca}) {
        if (consulta->active())
            continue;
        consulta->setRemoteServer(&DComConnection);
        consulta->setProviderName(QStringLiteral("DtsPTemporal"));
        consulta->open();
    }
    const auto buscar = [](SClientDataSet* consulta, const QString& campos,
                           const QList<Variant>& valores,
                           const QString& campoNombre) -> std::optional<QString> {
        if (!consulta->locate(campos, valores))
            return std::nullopt;
        return consulta->fieldByName(campoNombre).asString();
    };
    NomPais = buscar(QryPais, QStringLiteral("cod_pais"), {Pais}, QStringLiteral("nom_pais"))
                  .value_or(msg::noExiste());
    NomDpto = buscar(QryDpto, QStringLiteral("cod_pais;cod_dpto"), {Pais, Dpto},
                     QStringLiteral("nom_mpio"))
                  .value_or(msg::noExiste());
    NomMpio = buscar(QryMpio, QStringLiteral("cod_pais;cod_dpto;cod_mpio"), {Pais, Dpto, Mpio},
                     QStringLiteral("nom_mpio"))
                  .value_or(msg::noExiste());
    NomLoca.clear();
    if (Loca.isNull())
        return;
    const std::optional<QString> localidad =
        buscar(QryLoca, QStringLiteral("cod_pais;cod_dpto;cod_mpio;cod_loca"),
               {Pais, Dpto, Mpio, Loca}, QStringLiteral("nom_mpio"));
    if (localidad)
        NomLoca = *localidad;
    else if (platform::VarCompare(Loca, Variant(0), m_settings) != 0)
        NomLoca = msg::noExiste();
}

void TDtmGnLibre::DiviPol(SDCOMConnection& DComConnection, SClientDataSet& DataSet,
                          const QList<Variant>& Valores, const QStringList& Campos) const
{
    QList<Variant> entrada;
    entrada.reserve(Valores.size());
    for (const Variant& valor : Valores)
        entrada << (valor.isNull() ? Variant(0) : valor);
    QList<Variant> salida;
    QString error;
    if (DComConnection.AppServer().DiviPol(entrada, salida, error) != 0)
        throw Exception(error);
    // Checked before any field is written, so a short answer leaves the record as it was.
    if (salida.size() < Campos.size())
        throw Exception(msg::diviPolIncompleto(salida.size(), Campos.size()));
    for (qsizetype i = 0; i < Campos.size(); ++i)
        DataSet.fieldByName(Campos.at(i)).setAsString(platform::VarToStr(salida.at(i), m_settings));
}

namespace msg {

QString sinFormatoFechaServidor()
{
    return QStringLiteral("No se ha configurado un formato para fecha de servidor");
}

QString noExiste()
{
    return QStringLiteral("NO EXISTE");
}

QString rutaInvalida(const QString& ruta)
{
    return QStringLiteral("La ruta '%1' no es válida: debe nombrar un archivo y no puede "
                          "contener '.' ni '..'")
        .arg(ruta);
}

QString nombresOcupados(const QString& primero, const QString& ultimo)
{
    return QStringLiteral("Todos los nombres de archivo de '%1' a '%2' están ocupados")
        .arg(primero, ultimo);
}

QString datasetSinPropietario(const QString& dataset)
{
    return QStringLiteral("El dataset '%1' no tiene propietario").arg(dataset);
}

QString componenteNoEncontrado(const QString& nombre)
{
    return QStringLiteral("La aplicación no tiene un componente llamado '%1'").arg(nombre);
}

QString noEsDataset(const QString& nombre)
{
    return QStringLiteral("El componente '%1' no es un dataset").arg(nombre);
}

QString columnaNoEncontrada(const QString& campo)
{
    return QStringLiteral("La grilla no tiene una columna del campo '%1'").arg(campo);
}

QString diviPolIncompleto(qsizetype recibidos, qsizetype esperados)
{
    return QStringLiteral("El servidor devolvió %1 nombres de la división política para %2 campos")
        .arg(recibidos)
        .arg(esperados);
}

} // namespace msg

} // namespace general
