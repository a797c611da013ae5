#pragma once

#include <QString>
#include <QStringList>

namespace general {

// The Windows special-folder numbers that callers name, and the folder each stands for here.
enum Csidl : int
{
    CSIDL_DESKTOPDIRECTORY = 16, // the desktop folder
    CSIDL_PERSONAL = 5,          // the documents folder
    CSIDL_APPDATA = 26,          // the per-user settings folder ($XDG_CONFIG_HOME)
    CSIDL_LOCAL_APPDATA = 28,    // the per-user data folder ($XDG_DATA_HOME)
};

// The folder a special-folder number stands for, created when asked (owner-only access); an
// unknown number gives the empty text.
QString GetSpecialFolderPath(int csidl, bool create);
// The special folder joined with a sub-path and normalised; with createFolder, the folder part of
// the result is created when missing. Creation failures are not reported: writing a file there
// later gives the file's own error.
QString GetSpecialFolderFilePath(int csidl, const QString& subPath, bool createFolder);
QString GetLocalAppDataPath(const QString& subPath, bool createFolder);
// The suite's per-user folder: the local data folder, then "Brevanta/Talvex/", then the sub-path.
QString GetProductAppDataPath(const QString& subPath, bool createFolder);
// The folder part trimmed of blanks, "\" taken as "/", doubled separators made single (a leading
// pair is kept), and a trailing separator added before the file name.
QString NormalizeFilePath(const QString& path);

// The words read as yes and as no, in this order.
const QStringList& TrueWords();
const QStringList& FalseWords();

} // namespace general
