#pragma once

#include "ZnPlugins.h"
#include "exceptions.h"

#include <QString>

#include <bit>

// The loader of the suite's outside libraries (ZnPlugins.h). A library is looked for only in the
// folder "plugins" beside the file that holds this loader (the module, or a program linking it
// statically), never on the system's search path. It is loaded on first use and kept loaded for
// the life of the process; a load that fails or is refused leaves nothing behind, so the next use
// tries again.
namespace platform::plugins {

enum class Plugin
{
    Params,  // ZOpParams: the launch marker
    Error,   // ZOpError: the error display
    Grafica, // ZOprGrafica: charts
    Correo,  // ZOpCorreo: mail
    ManRepo, // ZOpManRepo: the report manager
};

// A refused or failed load, or a missing entry; the text names the path.
class EPluginError : public platform::Exception
{
    using Exception::Exception;
};

// The library's name without its ".so": "ZOpParams", …
QString pluginName(Plugin plugin);

// The folder libraries are loaded from: the one set by setPluginFolder, else "plugins" beside
// the file holding the loader. Throws EPluginError when that file cannot be found.
QString pluginFolder();

// Loads libraries from `folder` from now on (tests); an empty text goes back to the default.
// Libraries already loaded stay loaded.
void setPluginFolder(const QString& folder);

// The library's handle; null until it has been loaded.
void* handle(Plugin plugin) noexcept;

// Loads the library unless it is loaded, and gives its handle. Refused, with EPluginError naming
// the path: a folder or file that others than its owner may write, one owned by neither the
// current user nor root, a folder that is not a folder, a file that is not a regular file (a
// symbolic link included).
void* load(Plugin plugin);

// The entry the library exports under `name`, loading the library first; null when it has none.
void* findEntry(Plugin plugin, const char* name);

// As findEntry, but a missing entry throws EPluginError naming the library and the entry.
void* entry(Plugin plugin, const char* name);

// entry() as the function pointer type of ZnPlugins.h.
template <typename Fn>
Fn entryAs(Plugin plugin, const char* name)
{
    static_assert(sizeof(Fn) == sizeof(void*));
    return std::bit_cast<Fn>(entry(plugin, name));
}

// Forgets every loaded library and unloads it, so a test starts from nothing loaded. Never used
// by the program: its libraries stay loaded.
void unloadAllForTests();

} // namespace platform::plugins
