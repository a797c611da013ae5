#pragma once

#include <QString>

namespace platform {

// Where the suite's shared folders and the per-user data live on this machine.
//
// The suite's folder ("C:\Talvex" on the machines the suite came from) is one root folder:
// the TALVEX_ROOT environment variable, else "talvex" under the per-user data folder
// ($XDG_DATA_HOME, else ~/.local/share). Folder and file names below the root are matched without
// regard to letter case, so "Version\Textos.ini" finds "version/textos.ini".
namespace suitepaths {

QString suiteRoot();

// A path below the suite root. Accepts "C:\Talvex\Version\Textos.ini", "Version/Textos.ini" and
// the like: a drive and a leading "Talvex" folder are dropped, "\" and "/" both separate. Each
// part that exists in another letter case resolves to the existing entry; parts that do not exist
// keep the spelling given. Parts "." and ".." are refused (an empty result), so a name taken from
// a file or a user can never leave the root.
QString suitePath(const QString& relativeOrWindowsPath);

// The per-user local application-data folder ($XDG_DATA_HOME, else ~/.local/share).
QString localAppDataFolder();
// The per-user settings folder ($XDG_CONFIG_HOME, else ~/.config).
QString userConfigFolder();
// The user's documents folder.
QString documentsFolder();

// Creates a folder and its missing parents with owner-only access (0700). Returns false on
// failure; an existing folder is left as it is.
bool makePrivatePath(const QString& folder);

} // namespace suitepaths
} // namespace platform
