#include "suitepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

namespace platform::suitepaths {

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the fallback below home.
// Relative values are ignored, as the XDG rules ask.
QString xdgFolder(const char* variable, const QString& fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

// The entry of the folder that has this name, the exact spelling first, else one that differs only
// in letter case; empty when there is none.
QString existingEntry(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool isDirectory(const QByteArray& path)
{
    struct stat info
    {};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

QString suiteRoot()
{
    const QString root = qEnvironmentVariable("TALVEX_ROOT");
    if (!root.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(root));
    return localAppDataFolder() + QStringLiteral("/talvex");
}

QString suitePath(const QString& relativeOrWindowsPath)
{
    QString path = relativeOrWindowsPath;
    bool absolute = false;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).unicode() < 0x80 &&
        path.at(0).isLetter()) {
        path.remove(0, 2);
        absolute = true;
    }
    if (path.startsWith(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/')))
        absolute = true;

    QStringList parts;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return {};
        parts.append(part);
    }
    // "C:\Talvex\..." names the suite root itself; a relative "Talvex\..." is a folder below it.
    if (absolute && !parts.isEmpty() &&
        QString::compare(parts.front(), QLatin1String("talvex"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();

    QString result = suiteRoot();
    bool resolving = true;
    for (const QString& part : parts) {
        if (resolving) {
            const QString entry = existingEntry(result, part);
            if (entry.isEmpty()) {
                // Nothing below a missing folder can exist, so the rest keeps its spelling.
                resolving = false;
                result += QLatin1Char('/') + part;
            } else {
                result += QLatin1Char('/') + entry;
            }
        } else {
            result += QLatin1Char('/') + part;
        }
    }
    return result;
}

QString localAppDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString userConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool makePrivatePath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString target = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    if (isDirectory(QFile::encodeName(target)))
        return true;
    // Each missing component is made here rather than with QDir::mkpath so that it is private
    // from the moment it exists.
    qsizetype from = 1; // past the root "/"
    while (from <= target.size()) {
        qsizetype end = target.indexOf(QLatin1Char('/'), from);
        if (end < 0)
            end = target.size();
        const QByteArray component = QFile::encodeName(target.left(end));
        if (!isDirectory(component) && ::mkdir(component.constData(), 0700) != 0 &&
            !(errno == EEXIST && isDirectory(component)))
            return false;
        from = end + 1;
    }
    return true;
}

} // namespace platform::suitepaths
