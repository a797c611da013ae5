#include "serverconfig.h"

#include "exceptions.h"
#include "inifile.h"
#include "suitepaths.h"

#include <QDir>
#include <QFileInfo>

namespace platform::appserver {

namespace msg {
QString unknownEngine(const QString& alias, const QString& engine)
{
    return QStringLiteral("La conexión '%1' indica un motor desconocido: '%2' (use PG o SQLITE)")
        .arg(alias, engine);
}
} // namespace msg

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
    if (alias.isEmpty() || !ini.sectionExists(alias)) {
        s.engine = db::ConnectionSettings::Engine::SQLite;
        s.file = embeddedDatabaseFile();
        QDir().mkpath(QFileInfo(s.file).absolutePath());
        return s;
    }
    const QString engine =
        ini.readString(alias, QStringLiteral("Motor"), QStringLiteral("SQLITE")).toUpper();
    if (engine == QLatin1String("SQLITE")) {
        s.engine = db::ConnectionSettings::Engine::SQLite;
        const QString f = ini.readString(alias, QStringLiteral("Archivo"));
        s.file = f.isEmpty() ? embeddedDatabaseFile()
                             : (QDir::isAbsolutePath(f) ? f : suitepaths::suitePath(f));
        if (s.file.isEmpty())
            throw platform::Exception(
                QStringLiteral("La conexión '%1' indica un archivo no válido: '%2'").arg(alias, f));
        QDir().mkpath(QFileInfo(s.file).absolutePath());
    } else if (engine == QLatin1String("PG")) {
        s.engine = db::ConnectionSettings::Engine::PostgreSQL;
        s.host = ini.readString(alias, QStringLiteral("Servidor"), login.server);
        s.port = ini.readInteger(alias, QStringLiteral("Puerto"), 5432);
        s.database = ini.readString(alias, QStringLiteral("BaseDatos"), alias.toLower());
        s.user = login.user;
        s.password = login.password;
    } else {
        throw platform::Exception(msg::unknownEngine(alias, engine));
    }
    return s;
}

} // namespace platform::appserver
