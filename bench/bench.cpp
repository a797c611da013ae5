// The generation benchmark. Without a case it drives the whole table: for each engine and size it
// builds a demo database once, records the statements of one real run, then runs, alternating and
// repeated, a real generation, a simulated one and two floors (the recorded statements replayed
// through the engine's own client library, and through Qt SQL) in child processes of its own,
// each on a fresh copy, and prints the medians. A case runs in the child.
//
//   zn-bench [--motores sqlite,pg] [--tamanos 1000,10000,100000] [--repeticiones 3]
//            [--grupo 1] [--salida DIR] [--extras no]
//
// --grupo: how many recorded transactions the floors commit at once (1: as the run had them).
// With SQLite it also measures (unless --extras no) the longest wait of events while the main
// form generates over 10,000 contracts, resolutions rendered to PDF per second, and instructions
// per contract under callgrind when valgrind is installed.
//   zn-bench --caso real|simulado|grabar|piso|piso-qt --sqlite FILE | --pg HOST PORT DB USER
//            [--grabacion FILE] [--grupo N]
//
// PostgreSQL comes from the ZN_TEST_PG_* variables of the test cluster (scripts/pg-cluster); a
// second server in ZN_BENCH_PG_RAPIDO_* gives a row of its own. Each row says whether its server
// syncs its commits, as the server itself reports it.
#include "DemoData.h"
#include "clock.h"
#include "connection.h"
#include "corrida.h"
#include "exceptions.h"
#include "repeticion.h"
#include "schemabuilder.h"
#include "sqlappserver.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

using platform::db::Connection;
using platform::db::ConnectionSettings;

const platform::TDateTime Fecha = platform::TDateTime::encodeDate(2026, 12, 1);

long picoMemoriaKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// --- The cases, run in a child process ------------------------------------------------------

// A real or simulated generation of both companies; with `grabacion` every statement is written
// to that file for the floor to replay.
int casoGeneracion(const ConnectionSettings& s, bool simulado, const QString& grabacion)
{
    auto connection = Connection::open(s);
    QFile archivo(grabacion);
    QDataStream salida;
    if (!grabacion.isEmpty()) {
        if (!archivo.open(QIODevice::WriteOnly))
            throw platform::Exception(QStringLiteral("No se pudo escribir %1").arg(grabacion));
        salida.setDevice(&archivo);
        connection->setRecorder([&salida](const QString& text, const QList<QVariant>& values,
                                          bool prepared) { salida << text << values << prepared; });
    }
    corrida::Corrida c(std::move(connection));
    corrida::ProgresoSilencioso p;
    const qint64 antes = c.server().statementCount();
    QElapsedTimer t;
    t.start();
    int filas = 0, fallidos = 0;
    for (const int empresa : {1, 2}) {
        c.generar(empresa, Fecha, simulado, p);
        filas += c.dtm().resumenGeneracion().procesados;
        fallidos += c.dtm().resumenGeneracion().fallidos;
    }
    const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
    corrida::imprimirJson(
        {{QStringLiteral("segundos"), segundos},
         {QStringLiteral("filas"), filas},
         {QStringLiteral("fallidos"), fallidos},
         {QStringLiteral("sentencias"), static_cast<double>(c.server().statementCount() - antes)},
         {QStringLiteral("memoria_kb"), static_cast<double>(picoMemoriaKb())}});
    return 0;
}

// A floor: the recorded statements replayed on a fresh copy, through the engine's own client
// library or through Qt SQL, with the recorded transactions grouped `grupo` to a commit.
int casoPiso(const ConnectionSettings& s, const QString& grabacion, int grupo, bool nativo)
{
    const repeticion::Grabacion g = repeticion::leer(grabacion);
    repeticion::Base base = repeticion::abrir(s);
    const repeticion::Resultado r =
        nativo ? repeticion::repetirNativa(base, g, grupo) : repeticion::repetirQt(base, g, grupo);
    corrida::imprimirJson({{QStringLiteral("segundos"), r.segundos},
                           {QStringLiteral("sentencias"), static_cast<double>(r.sentencias)},
                           {QStringLiteral("valores_leidos"), static_cast<double>(r.valoresLeidos)},
                           {QStringLiteral("memoria_kb"), static_cast<double>(picoMemoriaKb())}});
    return 0;
}

// --- The driver -----------------------------------------------------------------------------

// A PostgreSQL server for the table: the test cluster's variables under a prefix.
struct Servidor
{
    QString prefijo;
    ConnectionSettings ajustes(const QString& database) const
    {
        ConnectionSettings s;
        s.engine = ConnectionSettings::Engine::PostgreSQL;
        s.host = qEnvironmentVariable(qPrintable(prefijo + QStringLiteral("HOST")));
        s.port = qEnvironmentVariableIntValue(qPrintable(prefijo + QStringLiteral("PORT")));
        s.user = qEnvironmentVariable(qPrintable(prefijo + QStringLiteral("USER")));
        s.password = qEnvironmentVariable(qPrintable(prefijo + QStringLiteral("PASSWORD")));
        s.database = database.isEmpty()
                         ? qEnvironmentVariable(qPrintable(prefijo + QStringLiteral("DATABASE")))
                         : database;
        return s;
    }
    bool presente() const
    {
        return !qEnvironmentVariable(qPrintable(prefijo + QStringLiteral("HOST"))).isEmpty();
    }
};

// The cluster of the headline row (scripts/bench starts it durable) and the second one, for the
// figure without syncs.
const Servidor Principal{QStringLiteral("ZN_TEST_PG_")};
const Servidor Segundo{QStringLiteral("ZN_BENCH_PG_RAPIDO_")};

// The server's own database, for creating and dropping the others; dropping one that is not there
// is no news worth printing beside the table.
std::unique_ptr<Connection> administrador(const Servidor& servidor)
{
    auto admin = Connection::open(servidor.ajustes({}));
    admin->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    return admin;
}

// Whether the server syncs what it commits: asked of the server, not assumed.
bool durable(const Servidor& servidor)
{
    auto admin = administrador(servidor);
    for (const char* ajuste : {"fsync", "synchronous_commit", "full_page_writes"}) {
        const platform::db::QueryResult r =
            admin->run(QStringLiteral("SELECT setting FROM pg_settings WHERE name = ?"),
                       {QString::fromLatin1(ajuste)});
        if (r.rows.isEmpty() || r.rows.first().value(0).toString() != QLatin1String("on"))
            return false;
    }
    return true;
}

// A database for one engine and size: the template with the demo, and fresh copies of it.
class Bases
{
public:
    Bases(const Servidor* pg, int contratos, const QString& carpeta)
        : m_pg(pg), m_contratos(contratos), m_carpeta(carpeta)
    {
        const ConnectionSettings s = plantilla();
        if (m_pg) {
            auto admin = administrador(*m_pg);
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
            admin->exec(QStringLiteral("CREATE DATABASE %1").arg(s.database));
        } else {
            QFile::remove(s.file);
        }
        auto c = Connection::open(s);
        platform::db::createSchema(*c);
        demo::DemoOptions o;
        o.contracts = contratos;
        demo::writeDemoData(*c, o);
    }
    ConnectionSettings plantilla() const { return nombre(QStringLiteral("plantilla")); }
    // A fresh copy of the template.
    ConnectionSettings copia(int n) const
    {
        const ConnectionSettings p = plantilla();
        const ConnectionSettings s = nombre(QStringLiteral("copia%1").arg(n));
        if (m_pg) {
            auto admin = administrador(*m_pg);
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
            admin->exec(
                QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(s.database, p.database));
            // The copy went through the server's log: written out now, so that no case pays for
            // the checkpoint of the one before.
            admin->exec(QStringLiteral("CHECKPOINT"));
        } else {
            QFile::remove(s.file);
            if (!QFile::copy(p.file, s.file))
                throw platform::Exception(QStringLiteral("No se pudo copiar %1").arg(p.file));
            QFile::setPermissions(s.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        return s;
    }
    void borrar(const ConnectionSettings& s) const
    {
        if (m_pg) {
            auto admin = administrador(*m_pg);
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
        } else {
            QFile::remove(s.file);
        }
    }

private:
    ConnectionSettings nombre(const QString& parte) const
    {
        if (m_pg)
            return m_pg->ajustes(QStringLiteral("zn_bench_%1_%2").arg(m_contratos).arg(parte));
        ConnectionSettings s;
        s.file =
            QDir(m_carpeta).filePath(QStringLiteral("bench_%1_%2.db").arg(m_contratos).arg(parte));
        return s;
    }

    const Servidor* m_pg;
    int m_contratos;
    QString m_carpeta;
};

QStringList argumentosDe(const ConnectionSettings& s)
{
    if (s.engine == ConnectionSettings::Engine::PostgreSQL)
        return {QStringLiteral("--pg"), s.host, QString::number(s.port), s.database, s.user};
    return {QStringLiteral("--sqlite"), s.file};
}

// Another program's last line of output, a JSON object; `env` adds to the environment.
QJsonObject programa(const QString& archivo, const QStringList& args,
                     const QList<QPair<QString, QString>>& env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [nombre, valor] : env)
        e.insert(nombre, valor);
    p.setProcessEnvironment(e);
    p.start(archivo, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        throw platform::Exception(QStringLiteral("%1 %2 falló: %3")
                                      .arg(archivo, args.join(QLatin1Char(' ')),
                                           QString::fromUtf8(p.readAllStandardError())));
    return QJsonDocument::fromJson(p.readAllStandardOutput().trimmed().split('\n').last()).object();
}

// One case in a child process of this program.
QJsonObject hija(const QString& caso, const ConnectionSettings& s, const QString& grabacion,
                 int grupo)
{
    QStringList args{QStringLiteral("--caso"), caso};
    args << argumentosDe(s);
    if (!grabacion.isEmpty())
        args << QStringLiteral("--grabacion") << grabacion << QStringLiteral("--grupo")
             << QString::number(grupo);
    return programa(QCoreApplication::applicationFilePath(), args,
                    {{QStringLiteral("ZN_PG_PASSWORD"), s.password}});
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

int positivo(const QString& opcion, const QString& texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n <= 0)
        throw platform::Exception(
            QStringLiteral("%1 espera números mayores que cero, no '%2'").arg(opcion, texto));
    return n;
}

int conducir(const QStringList& args)
{
    QStringList motores{QStringLiteral("sqlite"), QStringLiteral("pg")};
    QList<int> tamanos{1000, 10000, 100000};
    int repeticiones = 3;
    int grupo = 1;
    bool sinExtras = false;
    QString salida = QDir::current().filePath(QStringLiteral("bench-results"));
    if (args.size() % 2 != 0)
        throw platform::Exception(
            QStringLiteral("Falta el valor de la opción %1").arg(args.constLast()));
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        const QString& opcion = args.at(i);
        const QString v = args.at(i + 1);
        if (opcion == QLatin1String("--motores")) {
            motores = v.split(QLatin1Char(','));
            for (const QString& m : motores)
                if (m != QLatin1String("sqlite") && m != QLatin1String("pg"))
                    throw platform::Exception(
                        QStringLiteral("Motor desconocido '%1' (sqlite o pg)").arg(m));
        } else if (opcion == QLatin1String("--tamanos")) {
            tamanos.clear();
            for (const QString& t : v.split(QLatin1Char(',')))
                tamanos << positivo(opcion, t);
        } else if (opcion == QLatin1String("--repeticiones")) {
            repeticiones = positivo(opcion, v);
        } else if (opcion == QLatin1String("--grupo")) {
            grupo = positivo(opcion, v);
        } else if (opcion == QLatin1String("--salida")) {
            salida = v;
        } else if (opcion == QLatin1String("--extras")) {
            sinExtras = v == QLatin1String("no");
        } else {
            throw platform::Exception(QStringLiteral("Opción desconocida %1").arg(opcion));
        }
    }
    if (motores.contains(QStringLiteral("pg")) && !Principal.presente())
        throw platform::Exception(
            QStringLiteral("PostgreSQL: falta el servidor de pruebas (ZN_TEST_PG_*)"));
    QDir().mkpath(salida);
    QTemporaryDir trabajo;

    // One row per engine and size; PostgreSQL once per server given, each named by whether it
    // syncs its commits.
    struct Motor
    {
        QString nombre;
        const Servidor* pg = nullptr;
        bool durable = false;
    };
    std::vector<Motor> filasMotor;
    for (const QString& motor : motores) {
        if (motor == QLatin1String("sqlite")) {
            filasMotor.push_back({motor, nullptr, false});
            continue;
        }
        for (const Servidor* sv : {&Principal, &Segundo})
            if (sv->presente()) {
                const bool d = durable(*sv);
                filasMotor.push_back(
                    {d ? QStringLiteral("pg durable") : QStringLiteral("pg sin sync"), sv, d});
            }
    }

    QJsonArray tabla;
    std::printf("Transacciones de la grabación por confirmación en los pisos: %d\n", grupo);
    std::printf("%-11s %9s | %9s %9s | %9s %6s | %9s %6s | %10s %10s %8s\n", "motor", "contratos",
                "real c/s", "simul c/s", "piso c/s", "x piso", "Qt c/s", "x Qt", "sent/contr",
                "memoria MB", "filas");
    std::fflush(stdout);
    for (const Motor& motor : filasMotor) {
        for (const int n : tamanos) {
            const Bases bases(motor.pg, n, trabajo.path());
            // The statements of one real run, for the floors.
            const QString grabacion =
                QDir(trabajo.path()).filePath(QStringLiteral("sentencias.bin"));
            {
                const ConnectionSettings s = bases.copia(0);
                hija(QStringLiteral("grabar"), s, grabacion, grupo);
                bases.borrar(s);
            }
            std::map<QString, std::vector<double>> tiempos;
            std::vector<double> memoria;
            double sentencias = 0, filas = 0;
            for (int r = 0; r < repeticiones; ++r) {
                for (const QString& caso :
                     {QStringLiteral("real"), QStringLiteral("piso"), QStringLiteral("simulado"),
                      QStringLiteral("piso-qt")}) {
                    const ConnectionSettings s = bases.copia(1);
                    const bool esPiso = caso.startsWith(QLatin1String("piso"));
                    const QJsonObject o = hija(caso, s, esPiso ? grabacion : QString(), grupo);
                    bases.borrar(s);
                    tiempos[caso].push_back(o.value(QStringLiteral("segundos")).toDouble());
                    if (caso == QLatin1String("real")) {
                        filas = o.value(QStringLiteral("filas")).toDouble();
                        sentencias = o.value(QStringLiteral("sentencias")).toDouble();
                        memoria.push_back(o.value(QStringLiteral("memoria_kb")).toDouble() / 1024);
                    }
                }
            }
            const double mr = mediana(tiempos[QStringLiteral("real")]),
                         mp = mediana(tiempos[QStringLiteral("piso")]),
                         mq = mediana(tiempos[QStringLiteral("piso-qt")]),
                         ms = mediana(tiempos[QStringLiteral("simulado")]);
            const QJsonObject fila{
                {QStringLiteral("motor"), motor.pg ? QStringLiteral("pg") : motor.nombre},
                {QStringLiteral("durable"), motor.durable},
                {QStringLiteral("contratos"), n},
                {QStringLiteral("filas"), filas},
                {QStringLiteral("real_contratos_s"), filas / mr},
                {QStringLiteral("simulado_contratos_s"), filas / ms},
                {QStringLiteral("piso_contratos_s"), filas / mp},
                {QStringLiteral("relacion_piso"), mr / mp},
                {QStringLiteral("piso_qt_contratos_s"), filas / mq},
                {QStringLiteral("relacion_piso_qt"), mr / mq},
                {QStringLiteral("grupo_piso"), grupo},
                {QStringLiteral("sentencias_contrato"), sentencias / filas},
                {QStringLiteral("memoria_mb"), mediana(memoria)},
                {QStringLiteral("repeticiones"), repeticiones}};
            tabla.append(fila);
            std::printf("%-11s %9d | %9.0f %9.0f | %9.0f %6.2f | %9.0f %6.2f | %10.1f %10.1f "
                        "%8.0f\n",
                        motor.nombre.toUtf8().constData(), n, filas / mr, filas / ms, filas / mp,
                        mr / mp, filas / mq, mr / mq, sentencias / filas, mediana(memoria), filas);
            std::fflush(stdout);
        }
    }
    QJsonObject extras;
    if (motores.contains(QStringLiteral("sqlite")) && !sinExtras) {
        const QString gui =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zn-bench-gui"));
        // The main form generating over 10,000 contracts: how long events wait.
        {
            const Bases b(nullptr, 10000, trabajo.path());
            const ConnectionSettings s = b.copia(1);
            const QJsonObject o = programa(gui, {QStringLiteral("huecos"), s.file});
            extras.insert(QStringLiteral("hueco_mayor_ms"), o.value(QStringLiteral("hueco_ms")));
            std::printf("Hueco mayor entre eventos (formulario, 10.000 contratos): %.1f ms\n",
                        o.value(QStringLiteral("hueco_ms")).toDouble());
        }
        // About a thousand resolutions (company 1 of a 2,000-contract demo) to one PDF.
        {
            const Bases b(nullptr, 2000, trabajo.path());
            const ConnectionSettings s = b.copia(1);
            const QJsonObject o = programa(gui, {QStringLiteral("pdf"), s.file});
            extras.insert(QStringLiteral("resoluciones_paginas"),
                          o.value(QStringLiteral("paginas")));
            extras.insert(QStringLiteral("resoluciones_paginas_s"),
                          o.value(QStringLiteral("paginas_s")));
            std::printf("Resoluciones a PDF: %.0f páginas en %.2f s, %.0f páginas/s\n",
                        o.value(QStringLiteral("paginas")).toDouble(),
                        o.value(QStringLiteral("segundos")).toDouble(),
                        o.value(QStringLiteral("paginas_s")).toDouble());
        }
        // Instructions per contract of a 1,000-contract SQLite real run, under callgrind.
        const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
        if (!valgrind.isEmpty()) {
            const Bases b(nullptr, 1000, trabajo.path());
            const ConnectionSettings s = b.copia(1);
            QProcess p;
            p.start(valgrind, {QStringLiteral("--tool=callgrind"),
                               QStringLiteral("--callgrind-out-file=") +
                                   QDir(trabajo.path()).filePath(QStringLiteral("callgrind.out")),
                               QCoreApplication::applicationFilePath(), QStringLiteral("--caso"),
                               QStringLiteral("real"), QStringLiteral("--sqlite"), s.file});
            p.waitForFinished(-1);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(err);
            const QJsonObject o =
                QJsonDocument::fromJson(p.readAllStandardOutput().trimmed().split('\n').last())
                    .object();
            const double filas = o.value(QStringLiteral("filas")).toDouble();
            if (m.hasMatch() && filas > 0) {
                const double porContrato = m.captured(1).toDouble() / filas;
                extras.insert(QStringLiteral("instrucciones_contrato"), porContrato);
                std::printf("Instrucciones por contrato (callgrind, SQLite, 1.000): %.0f\n",
                            porContrato);
            }
        }
    }
    const QJsonObject todo{{QStringLiteral("generacion"), tabla},
                           {QStringLiteral("extras"), extras}};
    QFile json(QDir(salida).filePath(
        QStringLiteral("generacion-%1.json")
            .arg(platform::Now().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")))));
    if (json.open(QIODevice::WriteOnly))
        json.write(QJsonDocument(todo).toJson());
    std::printf("JSON: %s\n", json.fileName().toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("--caso")) {
            const QString caso = args.value(1);
            QStringList resto;
            const ConnectionSettings s = corrida::conexionDeArgumentos(args.mid(2), &resto);
            QString grabacion;
            int grupo = 1;
            if (resto.size() % 2 != 0)
                throw platform::Exception(
                    QStringLiteral("Falta el valor de la opción %1").arg(resto.constLast()));
            for (qsizetype i = 0; i + 1 < resto.size(); i += 2) {
                if (resto.at(i) == QLatin1String("--grabacion"))
                    grabacion = resto.at(i + 1);
                else if (resto.at(i) == QLatin1String("--grupo"))
                    grupo = positivo(resto.at(i), resto.at(i + 1));
                else
                    throw platform::Exception(
                        QStringLiteral("Opción desconocida %1").arg(resto.at(i)));
            }
            if (caso == QLatin1String("piso") || caso == QLatin1String("piso-qt"))
                return casoPiso(s, grabacion, grupo, caso == QLatin1String("piso"));
            if (caso != QLatin1String("real") && caso != QLatin1String("simulado") &&
                caso != QLatin1String("grabar"))
                throw platform::Exception(
                    QStringLiteral("Caso desconocido '%1' (real, simulado, grabar, piso o piso-qt)")
                        .arg(caso));
            return casoGeneracion(s, caso == QLatin1String("simulado"),
                                  caso == QLatin1String("grabar") ? grabacion : QString());
        }
        return conducir(args);
    } catch (const platform::Exception& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
