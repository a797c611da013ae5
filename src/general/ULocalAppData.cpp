/*
 * Turns special-folder numbers into paths and joins them with sub-paths. The local-data and
 * product functions only add their own part and pass on to GetSpecialFolderFilePath, which fetches
 * the base folder, joins the sub-path, normalises the result and only then creates folders. The
 * two word lists stand apart from the path code and share no state with it.
 */
#include "ULocalAppData.h"

#include "strutils.h"
#include "suitepaths.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace general {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

QString GetSpecialFolderPath(int csidl, bool create)
{
    QString folder;
    switch (csidl) {
    case CSIDL_LOCAL_APPDATA:
        folder = platform::suitepaths::localAppDataFolder();
        break;
    case CSIDL_APPDATA:
        folder = platform::suitepaths::userConfigFolder();
        break;
    case CSIDL_PERSONAL:
        folder = platform::suitepaths::documentsFolder();
        break;
    case CSIDL_DESKTOPDIRECTORY:
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        break;
    default:
        return {};
    }
    // The size test keeps a lone "/" from being cut down to nothing, while "/home/u/" becomes
    // "/home/u".
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    if (create)
        platform::suitepaths::makePrivatePath(folder);
    return folder;
}

QString GetSpecialFolderFilePath(int csidl, const QString& subPath, bool createFolder)
{
    // The base folder is asked for without creating it, because the folder to create is known only
    // once the sub-path is joined and normalised.
    QString path = GetSpecialFolderPath(csidl, false);
    // Without a folder to start from, the sub-path alone would land below the file-system root.
    if (path.isEmpty())
        return {};
    if (!subPath.isEmpty()) {
        if (!isSeparator(path.back()))
            path += QLatin1Char('/');
        path += subPath;
    }
    path = NormalizeFilePath(path);
    if (createFolder) {
        // What follows the last "/" counts as a file name: sub-path "a/b.txt" creates the folder
        // "a", while "a/b/" creates "b" as well.
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (!folder.isEmpty() && !QFileInfo::exists(folder))
            platform::suitepaths::makePrivatePath(folder);
    }
    return path;
}

QString GetLocalAppDataPath(const QString& subPath, bool createFolder)
{
    return GetSpecialFolderFilePath(CSIDL_LOCAL_APPDATA, subPath, createFolder);
}

QString GetProductAppDataPath(const QString& subPath, bool createFolder)
{
    return GetLocalAppDataPath(QStringLiteral("Brevanta/Talvex/") + subPath, createFolder);
}

QString NormalizeFilePath(const QString& path)
{
    // Splits after the last separator. The file name is kept as it is, blanks included; only the
    // folder part is trimmed and rewritten.
    qsizetype split = path.size();
    while (split > 0 && !isSeparator(path.at(split - 1)))
        --split;
    const QString fileName = path.mid(split);

    qsizetype begin = 0;
    qsizetype end = split;
    while (begin < end && platform::IsBlank(path.at(begin)))
        ++begin;
    while (end > begin && platform::IsBlank(path.at(end - 1)))
        --end;

    QString folder;
    folder.reserve(end - begin + 1);
    // A folder part opening with two separators is a network path ("\\server\share\"), whose
    // leading pair is part of the name.
    if (end - begin >= 2 && isSeparator(path.at(begin)) && isSeparator(path.at(begin + 1))) {
        folder = QStringLiteral("//");
        begin += 2;
    }
    // Each separator is compared with the last character written, so mixed runs also collapse:
    // "x\/y\b.txt" gives "x/y/b.txt".
    for (qsizetype i = begin; i < end; ++i) {
        if (!isSeparator(path.at(i)))
            folder += path.at(i);
        else if (folder.isEmpty() || folder.back() != QLatin1Char('/'))
            folder += QLatin1Char('/');
    }
    // A path without any separator arrives here with an empty folder, so "b.txt" becomes "/b.txt".
    if (folder.isEmpty() || folder.back() != QLatin1Char('/'))
        folder += QLatin1Char('/');
    return folder + fileName;
}

const QStringList& TrueWords()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList words{QStringLiteral("SI"), QStringLiteral("S"),
                                   QStringLiteral("TRUE"), QStringLiteral("VERDADERO")};
    return words;
}

const QStringList& FalseWords()
{
    static const QStringList words{QStringLiteral("NO"), QStringLiteral("N"),
                                   QStringLiteral("FALSE"), QStringLiteral("FALSO")};
    return words;
}

} // namespace general
