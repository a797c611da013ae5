/*
 * Builds a scratch suite folder for tests: it points TALVEX_ROOT at a temporary directory, makes
 * the data folder and, on request, fills an SQLite database there with schema and demo data.
 */
#include "demosuite.h"

#include "connection.h"
#include "schemabuilder.h"

#include <QDir>
#include <QFile>

demo::DemoSummary writeDemoDatabase(const QString& file)
{
    platform::db::ConnectionSettings s;
    s.engine = platform::db::ConnectionSettings::Engine::SQLite;
    s.file = file;
    auto c = platform::db::Connection::open(s);
    platform::db::createSchema(*c);
    return demo::writeDemoData(*c, demo::DemoOptions{});
}

DemoSuite::DemoSuite(bool withEmbeddedDemo)
{
    if (!m_dir.isValid())
        return;
    m_root = std::make_unique<testsupport::ScopedEnv>("TALVEX_ROOT", QFile::encodeName(root()));
    if (!QDir(root()).mkpath(QStringLiteral("Datos")))
        return;
    if (withEmbeddedDemo)
        m_summary = writeDemoDatabase(embeddedDatabase());
    // Reached only when both folders are ready; each earlier return leaves valid() false.
    m_valid = true;
}

// m_root is declared after m_dir, so it is destroyed first, before the folder it names is deleted.
DemoSuite::~DemoSuite() = default;

QString DemoSuite::embeddedDatabase() const
{
    return QDir(root()).filePath(QStringLiteral("Datos/znmvamur.db"));
}

bool DemoSuite::writeConnectionFile(const QString& text) const
{
    QFile f(QDir(root()).filePath(QStringLiteral("Conexiones.ini")));
    const QByteArray bytes = text.toUtf8();
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
