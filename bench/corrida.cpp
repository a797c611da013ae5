/*
 * Builds the module graph needed for a bonus generation without a form: a server over one
 * connection, a remote connection and dataset on top, and the data modules that use them. The
 * constructor wires these in dependency order, and generar then runs one company per call on the
 * same modules. Progress goes to a counter that can cancel the run, while the remaining helpers
 * turn command-line arguments into connection settings and print a result as JSON.
 */
#include "corrida.h"

#include "UGnLibre.h"
#include "application.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "sqlappserver.h"

#include <QJsonDocument>

#include <cstdio>

namespace corrida {

using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

struct Corrida::Partes
{
    // Declared in dependency order: members are destroyed in reverse, so the server outlives the
    // connection that points to it.
    std::unique_ptr<platform::appserver::SqlAppServer> server;
    std::unique_ptr<SDCOMConnection> dcom;
    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<general::TDtmGnLibre> lib;
    std::unique_ptr<bonus::TDtmNmVamur> dtm;
};

Corrida::Corrida(std::unique_ptr<platform::db::Connection> connection, const QString& usuario)
    : m(std::make_unique<Partes>())
{
    m->server = std::make_unique<platform::appserver::SqlAppServer>(std::move(connection));
    m->dcom = std::make_unique<SDCOMConnection>();
    m->dcom->setAppServer(m->server.get());
    m->dcom->setConnected(true);
    SClientDataSet::setDefaultRemoteServer(m->dcom.get());
    m->cds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("CdsTemporal"));
    m->cds->setRemoteServer(m->dcom.get());
    m->cds->setProviderName(QStringLiteral("DtsPTemporal"));
    m->lib = std::make_unique<general::TDtmGnLibre>();
    m->dtm = std::make_unique<bonus::TDtmNmVamur>(nullptr, m->dcom.get(), m->cds.get());
    m->dtm->setGnLibre(m->lib.get());
    // Captures the user by value, since the reference parameter may be gone when the module calls
    // this.
    m->dtm->setCodiUsua([usuario] { return usuario; });
}

Corrida::~Corrida()
{
    // Users go before what they use; dcom and server remain until m itself is destroyed.
    m->dtm.reset();
    m->lib.reset();
    m->cds.reset();
    // The default is shared by the whole process, so it is cleared only while it still points to
    // this object's connection.
    if (SClientDataSet::defaultRemoteServer() == m->dcom.get())
        SClientDataSet::setDefaultRemoteServer(nullptr);
}

platform::appserver::SqlAppServer& Corrida::server()
{
    return *m->server;
}

bonus::TDtmNmVamur& Corrida::dtm()
{
    return *m->dtm;
}

general::TDtmGnLibre& Corrida::lib()
{
    return *m->lib;
}

bool Corrida::generar(int empresa, platform::TDateTime fecha, bool simulacion,
                      bonus::IProgreso& progreso)
{
    platform::Application::setTag(empresa);
    bonus::TDtmNmVamur& d = *m->dtm;
    if (!d.VerificarParametros(d.gParametros))
        throw platform::Exception(bonus::msg::parametrosNoDefinidos());
    d.reasignarQBE(d.gParametros.SolicPrevia);
    // Assigned on each call because gParametros outlives the run: a real run after a simulated one
    // must not inherit its flag.
    d.gParametros.Simulacion = simulacion;
    return d.PrimaTecnica(fecha, progreso);
}

void ProgresoSilencioso::Inicializar(int)
{
    m_pasos = 0;
    m_cancelado = false;
}

void ProgresoSilencioso::Siguiente(const QString&)
{
    ++m_pasos;
    // The hook is optional and sees the count already incremented, so its first call gets 1. Once
    // it returns true, the cancellation holds until Inicializar.
    if (alPaso && alPaso(m_pasos))
        m_cancelado = true;
}

platform::db::ConnectionSettings conexionDeArgumentos(const QStringList& argumentos,
                                                      QStringList* resto)
{
    const QString uso = QStringLiteral(
        "Uso: --sqlite ARCHIVO | --pg SERVIDOR PUERTO BASE USUARIO (clave en ZN_PG_PASSWORD)");
    platform::db::ConnectionSettings s;
    qsizetype usados = 0;
    if (argumentos.size() >= 2 && argumentos.at(0) == QLatin1String("--sqlite")) {
        s.engine = platform::db::ConnectionSettings::Engine::SQLite;
        s.file = argumentos.at(1);
        usados = 2;
    } else if (argumentos.size() >= 5 && argumentos.at(0) == QLatin1String("--pg")) {
        bool ok = false;
        s.engine = platform::db::ConnectionSettings::Engine::PostgreSQL;
        s.host = argumentos.at(1);
        s.port = argumentos.at(2).toInt(&ok);
        s.database = argumentos.at(3);
        s.user = argumentos.at(4);
        s.password = qEnvironmentVariable("ZN_PG_PASSWORD");
        if (!ok)
            throw platform::Exception(uso);
        usados = 5;
    } else {
        throw platform::Exception(uso);
    }
    // With "--sqlite a.db --grupo 4", usados is 2 and resto receives "--grupo 4".
    if (resto)
        *resto = argumentos.mid(usados);
    return s;
}

void imprimirJson(const QJsonObject& o)
{
    // Compact form keeps the object on one line, which callers reading the last line of output
    // rely on.
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

} // namespace corrida
