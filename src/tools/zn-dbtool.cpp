// Creates the suite's database: an empty one of either engine, or one filled with the demo data;
// or upgrades one made by an earlier version to the current tables.
//
//   zn-dbtool --sqlite FILE [--demo] [--contracts N] [--seed S]
//   zn-dbtool --pg --host H [--port P] --database D --user OWNER [--group ROLE] [--demo] ...
//   zn-dbtool --sqlite FILE --upgrade [--demo]
//   zn-dbtool --pg ... --user OWNER [--group ROLE] --upgrade [--demo]
//
// --upgrade --demo upgrades a demo database: each step adds the demo rows of the tables it brings.
//
// An existing SQLite file is never overwritten. With --demo, a file of an earlier schema version
// is upgraded (its rows are kept, and each step adds the demo rows of the tables it brings) and a
// file without any table is filled as a new one; any other existing file is refused. A missing
// folder of the file is made with owner-only access.
//
// The PostgreSQL password is read from ZN_DB_PASSWORD (or PGPASSWORD), never from the command
// line, so it does not show in the process list or the shell history.
#include "DemoData.h"
#include "clock.h"
#include "connection.h"
#include "exceptions.h"
#include "schemabuilder.h"
#include "suitepaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

void say(const QString& text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

int fail(const QString& text)
{
    std::fprintf(stderr, "zn-dbtool: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zn-dbtool"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Crea la base de datos del sistema, vacía o con los datos de demostración, o actualiza "
        "las tablas de una existente."));
    p.addHelpOption();
    const QCommandLineOption sqlite(QStringLiteral("sqlite"),
                                    QStringLiteral("Archivo SQLite a crear."),
                                    QStringLiteral("archivo"));
    const QCommandLineOption pg(QStringLiteral("pg"), QStringLiteral("Crear en PostgreSQL."));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Servidor PostgreSQL."),
                                  QStringLiteral("servidor"), QStringLiteral("localhost"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Puerto PostgreSQL."),
                                  QStringLiteral("puerto"), QStringLiteral("5432"));
    const QCommandLineOption database(
        QStringLiteral("database"), QStringLiteral("Base de datos PostgreSQL (ya creada, vacía)."),
        QStringLiteral("nombre"));
    const QCommandLineOption user(
        QStringLiteral("user"), QStringLiteral("Rol dueño de las tablas."), QStringLiteral("rol"));
    const QCommandLineOption group(
        QStringLiteral("group"),
        QStringLiteral("Rol de grupo de los usuarios: recibe lectura y escritura de las tablas."),
        QStringLiteral("rol"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Llenar con los datos de demostración."));
    const QCommandLineOption upgrade(
        QStringLiteral("upgrade"),
        QStringLiteral("Actualizar las tablas de una base de datos existente a esta versión."));
    const QCommandLineOption contracts(QStringLiteral("contracts"),
                                       QStringLiteral("Contratos de la demostración."),
                                       QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Semilla de la demostración."),
                                  QStringLiteral("n"), QStringLiteral("20261230"));
    p.addOptions({sqlite, pg, host, port, database, user, group, demo, upgrade, contracts, seed});
    p.process(app);

    platform::db::ConnectionSettings s;
    if (p.isSet(sqlite) == p.isSet(pg))
        return fail(QStringLiteral("indique --sqlite ARCHIVO o --pg"));
    // An existing file that --demo may complete: one of an earlier version, or an empty one.
    bool existing = false;
    if (p.isSet(sqlite)) {
        s.engine = platform::db::ConnectionSettings::Engine::SQLite;
        s.file = p.value(sqlite);
        existing = QFileInfo::exists(s.file);
        if (p.isSet(upgrade) && !existing)
            return fail(QStringLiteral("el archivo '%1' no existe").arg(s.file));
        if (existing && !p.isSet(upgrade) && !p.isSet(demo))
            return fail(QStringLiteral("el archivo '%1' ya existe").arg(s.file));
        const QString folder = QFileInfo(s.file).absolutePath();
        if (!existing && !platform::suitepaths::makePrivatePath(folder))
            return fail(QStringLiteral("no se pudo crear la carpeta '%1'").arg(folder));
    } else {
        s.engine = platform::db::ConnectionSettings::Engine::PostgreSQL;
        s.host = p.value(host);
        bool ok = false;
        s.port = p.value(port).toInt(&ok);
        if (!ok || s.port <= 0 || s.port > 65535)
            return fail(QStringLiteral("puerto no válido: %1").arg(p.value(port)));
        s.database = p.value(database);
        s.user = p.value(user);
        s.password = qEnvironmentVariable("ZN_DB_PASSWORD", qEnvironmentVariable("PGPASSWORD"));
        if (s.database.isEmpty() || s.user.isEmpty())
            return fail(QStringLiteral("indique --database y --user"));
    }
    bool ok = false;
    const int n = p.value(contracts).toInt(&ok);
    if (!ok || n < 1)
        return fail(QStringLiteral("número de contratos no válido: %1").arg(p.value(contracts)));
    const quint32 seedValue = p.value(seed).toUInt(&ok);
    if (!ok)
        return fail(QStringLiteral("semilla no válida: %1").arg(p.value(seed)));

    try {
        auto c = platform::db::Connection::open(s);
        // A file without any table is filled as a new one: also one that a start-up opened and
        // so gave a header (it is no longer of zero length), as the start-up's message says.
        const bool empty =
            existing &&
            c->run(c->dialect().objectCountStatement(), {}).rows.at(0).at(0).toLongLong() == 0;
        if (p.isSet(upgrade) || (existing && !empty)) {
            const int stored = platform::db::storedSchemaVersion(*c);
            if (!p.isSet(upgrade) && (stored == 0 || stored >= platform::db::schemaVersion()))
                return fail(QStringLiteral("el archivo '%1' ya existe").arg(s.file));
            // A demo database upgraded gets the demo rows of each step's new tables.
            platform::db::UpgradeStepDone stepRows;
            if (p.isSet(demo))
                stepRows = [&c](int version) { demo::writeDemoStepRows(*c, version); };
            const int from = platform::db::upgradeSchema(*c, stepRows);
            if (from == platform::db::schemaVersion())
                say(QStringLiteral("Las tablas ya están en la versión %1.").arg(from));
            else
                say(QStringLiteral("Tablas actualizadas de la versión %1 a la %2; los datos se "
                                   "conservan.")
                        .arg(from)
                        .arg(platform::db::schemaVersion()));
            if (p.isSet(group)) {
                platform::db::grantModuleAccess(*c, p.value(group));
                say(QStringLiteral("Permisos concedidos al rol %1.").arg(p.value(group)));
            }
            return 0;
        }
        platform::db::createSchema(*c);
        say(QStringLiteral("Tablas creadas (%1, versión %2).")
                .arg(c->driverName())
                .arg(platform::db::schemaVersion()));
        if (p.isSet(group)) {
            platform::db::grantModuleAccess(*c, p.value(group));
            say(QStringLiteral("Permisos concedidos al rol %1.").arg(p.value(group)));
        }
        if (p.isSet(demo)) {
            demo::DemoOptions o;
            o.contracts = n;
            o.seed = seedValue;
            const demo::DemoSummary sum = demo::writeDemoData(*c, o);
            say(QStringLiteral("Datos de demostración: %1 empresas, %2 empleados, %3 contratos, %4 "
                               "solicitudes pendientes.")
                    .arg(sum.companies)
                    .arg(sum.employees)
                    .arg(sum.contracts)
                    .arg(sum.pendingRequests));
        }
    } catch (const platform::Exception& e) {
        return fail(e.message());
    }
    return 0;
}
