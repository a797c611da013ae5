/*
 * Turns a login's alias into database settings and opens the database they name. resolveConnection
 * reads the connection file and settles the engine, then either a file path or a host, port,
 * database and user; it opens no database. openSuiteDatabase takes such settings, opens the
 * connection and compares the stored schema version with the program's before handing the
 * connection over. Refusals in both are thrown as platform::Exception carrying a text for the
 * user.
 */
#include "serverconfig.h"

#include "exceptions.h"
#include "inifile.h"
#include "schemabuilder.h"
#include "suitepaths.h"

#include <QDir>
#include <QFileInfo>

namespace platform::appserver {

namespace msg {
// Both values go through one arg call, which replaces the markers in a single pass, so an alias
// that itself contains "%2" is shown as typed.
QString unknownEngine(const QString& alias, const QString& engine)
{
    return QStringLiteral("La conexión '%1' indica un motor desconocido: '%2' (use PG o SQLITE)")
        .arg(alias, engine);
}
QString invalidPort(const QString& value, const QString& alias, const QString& file)
{
    return QStringLiteral("El puerto '%1' de la conexión '%2' en '%3' (clave Puerto) no es "
                          "válido: debe estar entre 1 y 65535.")
        .arg(value, alias, file);
}
// The marker %1 stands twice in the text and the one arg call fills both, so the command shown
// already carries the path.
QString databaseNotFound(const QString& file)
{
    return QStringLiteral(
               "No se encontró la base de datos en '%1'. Créela con zn-dbtool --sqlite %1 --demo.")
        .arg(file);
}
QString serverWithoutTables(const QString& database, const QString& host)
{
    return QStringLiteral("La base de datos '%1' del servidor '%2' no tiene las tablas del "
                          "sistema. Créelas con zn-dbtool --pg.")
        .arg(database, host);
}
QString serverSchemaOutdated(const QString& database, int stored, int needed)
{
    return QStringLiteral("La base de datos '%1' tiene la versión %2 de las tablas y este "
                          "programa necesita la %3. Actualícela con zn-dbtool --pg --upgrade.")
        .arg(database)
        .arg(stored)
        .arg(needed);
}
} // namespace msg

namespace {

// The port of a PostgreSQL connection: 5432 when the key is absent or empty.
int portOf(const IniFile& ini, const QString& alias)
{
    const QString text = ini.readString(alias, QStringLiteral("Puerto")).trimmed();
    if (text.isEmpty())
        return 5432;
    bool ok = false;
    // Base 10 and the range check work together: " 5433 " gives 5433, while "0", "70000" and "54a"
    // are refused.
    const int port = text.toInt(&ok, 10);
    if (!ok || port < 1 || port > 65535)
        throw platform::Exception(msg::invalidPort(text, alias, ini.fileName()));
    return port;
}

} // namespace

QString embeddedDatabaseFile()
{
    return suitepaths::suitePath(QStringLiteral("Datos/znmvamur.db"));
}

db::ConnectionSettings resolveConnection(const ServerLogin& login)
{
    db::ConnectionSettings s;
    const QString file = suitepaths::suitePath(QStringLiteral("Conexiones.ini"));
    const IniFile ini(file);
    const QString alias = login.alias.trimmed();
    // A blank alias and an alias without a section take the same way out, with user and password
    // left unset.
    if (alias.isEmpty() || !ini.sectionExists(alias)) {
        s.engine = db::ConnectionSettings::Engine::SQLite;
        s.file = embeddedDatabaseFile();
        return s;
    }
    // Upper case lets "pg" in the file match as "PG". A name that Dialect::named does not know
    // gives null and is refused below, before the dialect is used.
    const QString engine =
        ini.readString(alias, QStringLiteral("Motor"), QStringLiteral("SQLITE")).toUpper();
    const std::unique_ptr<db::Dialect> dialect = db::Dialect::named(engine);
    if (!dialect)
        throw platform::Exception(msg::unknownEngine(alias, engine));
    s.engine = dialect->engine();
    if (dialect->databaseIsFile()) {
        const QString f = ini.readString(alias, QStringLiteral("Archivo"));
        s.file = f.isEmpty() ? embeddedDatabaseFile()
                             : (QDir::isAbsolutePath(f) ? f : suitepaths::suitePath(f));
        if (s.file.isEmpty())
            throw platform::Exception(
                QStringLiteral("La conexión '%1' indica un archivo no válido: '%2'").arg(alias, f));
    } else {
        // The login supplies what the section leaves out: its server is the default host, and the
        // alias in lower case the default database, so NOMINA gives "nomina".
        s.host = ini.readString(alias, QStringLiteral("Servidor"), login.server);
        s.port = portOf(ini, alias);
        s.database = ini.readString(alias, QStringLiteral("BaseDatos"), alias.toLower());
        s.user = login.user;
        s.password = login.password;
    }
    return s;
}

std::unique_ptr<db::Connection> openSuiteDatabase(const db::ConnectionSettings& settings)
{
    const bool file = db::Dialect::forEngine(settings.engine)->databaseIsFile();
    // Opening a file that is not there would make an empty one, and every later start would
    // find a database without tables.
    if (file && !QFileInfo::exists(settings.file))
        throw platform::Exception(msg::databaseNotFound(settings.file));
    std::unique_ptr<db::Connection> c = db::Connection::open(settings);
    const int stored = db::storedSchemaVersion(*c);
    // Version 0 means that no suite tables were found. It must be ruled out before the comparison
    // below, which would take 0 for an old version and try to upgrade it.
    if (stored == 0)
        throw platform::Exception(file
                                      ? msg::databaseNotFound(settings.file)
                                      : msg::serverWithoutTables(settings.database, settings.host));
    if (stored < db::schemaVersion()) {
        // The users of a database that grants rights per role hold no right to change its
        // tables: its owner upgrades it.
        if (c->dialect().grantsRights())
            throw platform::Exception(
                msg::serverSchemaOutdated(settings.database, stored, db::schemaVersion()));
        db::upgradeSchema(*c);
    } else if (stored > db::schemaVersion()) {
        // Tables newer than the program are refused. If the program needs version 5, a stored 5
        // opens as it is, and a stored 6 ends here.
        throw platform::Exception(db::msg::versionPosterior(stored, db::schemaVersion()));
    }
    return c;
}

} // namespace platform::appserver
