// The generation benchmark. Without a case it drives the whole table: for each engine and size it
// builds a demo database once, then runs, alternating and repeated, a real generation, a
// simulated one and the floor (the same statements straight through Qt SQL) in child processes
// of its own, each on a fresh copy, and prints the medians. A case runs in the child.
//
//   zn-bench [--motores sqlite,pg] [--tamanos 1000,10000,100000] [--repeticiones 3]
//            [--salida DIR] [--extras no]
//
// With SQLite it also measures (unless --extras no) the longest wait of events while the main
// form generates over 10,000 contracts, resolutions rendered to PDF per second, and instructions
// per contract under callgrind when valgrind is installed.
//   zn-bench --caso real|simulado|grabar|piso --sqlite FILE | --pg HOST PORT DB USER
//            [--grabacion FILE]
//
// PostgreSQL comes from the ZN_TEST_PG_* variables of the test cluster (scripts/pg-cluster).
#include "DemoData.h"
#include "clock.h"
#include "connection.h"
#include "corrida.h"
#include "exceptions.h"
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
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

// The floor: the recorded statements straight through Qt SQL, each text prepared once, rows
// read as the data layer reads them, the transactions where the run had them.
int casoPiso(const ConnectionSettings& s, const QString& grabacion)
{
    QFile archivo(grabacion);
    if (!archivo.open(QIODevice::ReadOnly))
        throw platform::Exception(QStringLiteral("No se pudo leer %1").arg(grabacion));
    QDataStream entrada(&archivo);
    struct Sentencia
    {
        QString text;
        QList<QVariant> values;
        bool prepared = false;
    };
    std::vector<Sentencia> lista;
    while (!entrada.atEnd()) {
        Sentencia st;
        entrada >> st.text >> st.values >> st.prepared;
        lista.push_back(std::move(st));
    }

    // The same connection set-up as the data layer (pragmas, functions): opened by it, then the
    // statements go around it.
    auto connection = Connection::open(s);
    QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::connectionNames().value(0));
    std::map<QString, QSqlQuery> preparadas;
    QElapsedTimer t;
    t.start();
    qint64 leidas = 0;
    for (const Sentencia& st : lista) {
        if (!st.prepared) {
            QSqlQuery q(db);
            if (!q.exec(st.text))
                throw platform::Exception(q.lastError().text());
            continue;
        }
        auto it = preparadas.find(st.text);
        if (it == preparadas.end()) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(st.text))
                throw platform::Exception(q.lastError().text());
            it = preparadas.emplace(st.text, std::move(q)).first;
        }
        QSqlQuery& q = it->second;
        for (qsizetype i = 0; i < st.values.size(); ++i)
            q.bindValue(static_cast<int>(i), st.values.at(i));
        if (!q.exec())
            throw platform::Exception(q.lastError().text() + QStringLiteral(": ") + st.text);
        if (q.isSelect()) {
            const int columnas = q.record().count();
            while (q.next())
                for (int c = 0; c < columnas; ++c)
                    leidas += q.value(c).isNull() ? 0 : 1;
        }
        q.finish();
    }
    const double segundos = static_cast<double>(t.nsecsElapsed()) / 1e9;
    corrida::imprimirJson({{QStringLiteral("segundos"), segundos},
                           {QStringLiteral("sentencias"), static_cast<double>(lista.size())},
                           {QStringLiteral("valores_leidos"), static_cast<double>(leidas)},
                           {QStringLiteral("memoria_kb"), static_cast<double>(picoMemoriaKb())}});
    return 0;
}

// --- The driver -----------------------------------------------------------------------------

ConnectionSettings cluster(const QString& database)
{
    ConnectionSettings s;
    s.engine = ConnectionSettings::Engine::PostgreSQL;
    s.host = qEnvironmentVariable("ZN_TEST_PG_HOST");
    s.port = qEnvironmentVariableIntValue("ZN_TEST_PG_PORT");
    s.user = qEnvironmentVariable("ZN_TEST_PG_USER");
    s.password = qEnvironmentVariable("ZN_TEST_PG_PASSWORD");
    s.database = database.isEmpty() ? qEnvironmentVariable("ZN_TEST_PG_DATABASE") : database;
    return s;
}

// The cluster's own database, for creating and dropping the others; dropping one that is not there
// is no news worth printing beside the table.
std::unique_ptr<Connection> administrador()
{
    auto admin = Connection::open(cluster({}));
    admin->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    return admin;
}

// A database for one engine and size: the template with the demo, and fresh copies of it.
class Bases
{
public:
    Bases(bool pg, int contratos, const QString& carpeta)
        : m_pg(pg), m_contratos(contratos), m_carpeta(carpeta)
    {
        const ConnectionSettings s = plantilla();
        if (m_pg) {
            auto admin = administrador();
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
            auto admin = administrador();
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
            admin->exec(
                QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(s.database, p.database));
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
            auto admin = administrador();
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
        } else {
            QFile::remove(s.file);
        }
    }

private:
    ConnectionSettings nombre(const QString& parte) const
    {
        if (m_pg)
            return cluster(QStringLiteral("zn_bench_%1_%2").arg(m_contratos).arg(parte));
        ConnectionSettings s;
        s.file =
            QDir(m_carpeta).filePath(QStringLiteral("bench_%1_%2.db").arg(m_contratos).arg(parte));
        return s;
    }

    bool m_pg;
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
QJsonObject hija(const QString& caso, const ConnectionSettings& s, const QString& grabacion)
{
    QStringList args{QStringLiteral("--caso"), caso};
    args << argumentosDe(s);
    if (!grabacion.isEmpty())
        args << QStringLiteral("--grabacion") << grabacion;
    return programa(QCoreApplication::applicationFilePath(), args,
                    {{QStringLiteral("ZN_PG_PASSWORD"), s.password}});
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

int conducir(const QStringList& args)
{
    QStringList motores{QStringLiteral("sqlite"), QStringLiteral("pg")};
    QList<int> tamanos{1000, 10000, 100000};
    int repeticiones = 3;
    bool sinExtras = false;
    QString salida = QDir::current().filePath(QStringLiteral("bench-results"));
    const auto positivo = [](const QString& opcion, const QString& texto) {
        bool ok = false;
        const int n = texto.toInt(&ok);
        if (!ok || n <= 0)
            throw platform::Exception(
                QStringLiteral("%1 espera números mayores que cero, no '%2'").arg(opcion, texto));
        return n;
    };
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
        } else if (opcion == QLatin1String("--salida")) {
            salida = v;
        } else if (opcion == QLatin1String("--extras")) {
            sinExtras = v == QLatin1String("no");
        } else {
            throw platform::Exception(QStringLiteral("Opción desconocida %1").arg(opcion));
        }
    }
    if (motores.contains(QStringLiteral("pg")) && qEnvironmentVariable("ZN_TEST_PG_HOST").isEmpty())
        throw platform::Exception(
            QStringLiteral("PostgreSQL: falta el servidor de pruebas (ZN_TEST_PG_*)"));
    QDir().mkpath(salida);
    QTemporaryDir trabajo;

    QJsonArray tabla;
    std::printf("%-8s %8s | %10s %10s %10s %6s | %10s %10s %8s\n", "motor", "contratos", "real c/s",
                "simul c/s", "piso c/s", "x piso", "sent/contr", "memoria MB", "filas");
    std::fflush(stdout);
    for (const QString& motor : motores) {
        const bool pg = motor == QLatin1String("pg");
        for (const int n : tamanos) {
            const Bases bases(pg, n, trabajo.path());
            // The statements of one real run, for the floor.
            const QString grabacion =
                QDir(trabajo.path()).filePath(QStringLiteral("sentencias.bin"));
            {
                const ConnectionSettings s = bases.copia(0);
                hija(QStringLiteral("grabar"), s, grabacion);
                bases.borrar(s);
            }
            std::vector<double> real, simulado, piso, memoria;
            double sentencias = 0, filas = 0;
            for (int r = 0; r < repeticiones; ++r) {
                for (const QString& caso :
                     {QStringLiteral("real"), QStringLiteral("piso"), QStringLiteral("simulado")}) {
                    const ConnectionSettings s = bases.copia(1);
                    const QJsonObject o =
                        hija(caso, s, caso == QLatin1String("piso") ? grabacion : QString());
                    bases.borrar(s);
                    const double seg = o.value(QStringLiteral("segundos")).toDouble();
                    if (caso == QLatin1String("real")) {
                        real.push_back(seg);
                        filas = o.value(QStringLiteral("filas")).toDouble();
                        sentencias = o.value(QStringLiteral("sentencias")).toDouble();
                        memoria.push_back(o.value(QStringLiteral("memoria_kb")).toDouble() / 1024);
                    } else if (caso == QLatin1String("piso")) {
                        piso.push_back(seg);
                    } else {
                        simulado.push_back(seg);
                    }
                }
            }
            const double mr = mediana(real), mp = mediana(piso), ms = mediana(simulado);
            const QJsonObject fila{{QStringLiteral("motor"), motor},
                                   {QStringLiteral("contratos"), n},
                                   {QStringLiteral("filas"), filas},
                                   {QStringLiteral("real_contratos_s"), filas / mr},
                                   {QStringLiteral("simulado_contratos_s"), filas / ms},
                                   {QStringLiteral("piso_contratos_s"), filas / mp},
                                   {QStringLiteral("relacion_piso"), mr / mp},
                                   {QStringLiteral("sentencias_contrato"), sentencias / filas},
                                   {QStringLiteral("memoria_mb"), mediana(memoria)},
                                   {QStringLiteral("repeticiones"), repeticiones}};
            tabla.append(fila);
            std::printf("%-8s %8d | %10.0f %10.0f %10.0f %6.2f | %10.1f %10.1f %8.0f\n",
                        motor.toUtf8().constData(), n, filas / mr, filas / ms, filas / mp, mr / mp,
                        sentencias / filas, mediana(memoria), filas);
            std::fflush(stdout);
        }
    }
    QJsonObject extras;
    if (motores.contains(QStringLiteral("sqlite")) && !sinExtras) {
        const QString gui =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zn-bench-gui"));
        // The main form generating over 10,000 contracts: how long events wait.
        {
            const Bases b(false, 10000, trabajo.path());
            const ConnectionSettings s = b.copia(1);
            const QJsonObject o = programa(gui, {QStringLiteral("huecos"), s.file});
            extras.insert(QStringLiteral("hueco_mayor_ms"), o.value(QStringLiteral("hueco_ms")));
            std::printf("Hueco mayor entre eventos (formulario, 10.000 contratos): %.1f ms\n",
                        o.value(QStringLiteral("hueco_ms")).toDouble());
        }
        // About a thousand resolutions (company 1 of a 2,000-contract demo) to one PDF.
        {
            const Bases b(false, 2000, trabajo.path());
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
            const Bases b(false, 1000, trabajo.path());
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
            const QString grabacion =
                resto.value(0) == QLatin1String("--grabacion") ? resto.value(1) : QString();
            if (caso == QLatin1String("piso"))
                return casoPiso(s, grabacion);
            if (caso != QLatin1String("real") && caso != QLatin1String("simulado") &&
                caso != QLatin1String("grabar"))
                throw platform::Exception(
                    QStringLiteral("Caso desconocido '%1' (real, simulado, grabar o piso)")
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
