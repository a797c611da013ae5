#include "plugins.h"

#include "pluginsmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::plugins {

namespace {

constexpr std::size_t kPluginCount = 5;

struct Loaded
{
    void* handle = nullptr;
    // The descriptor the library was loaded through (see openChecked); kept open while the
    // library is loaded.
    int fd = -1;
    QString path; // as named in messages
};

std::mutex g_mutex;
std::array<Loaded, kPluginCount> g_loaded;
QString g_folderOverride;

// Any object of this file: its address tells dladdr which loaded file holds the loader.
const char g_anchor = 0;

std::size_t indexOf(Plugin plugin)
{
    return static_cast<std::size_t>(plugin);
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file holding the loader: the shared object whose address range holds g_anchor, or the
// program itself, which the dynamic linker lists without a name (dladdr would give argv[0],
// which need not be a path at all).
QString loaderFile()
{
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(&g_anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        map == nullptr)
        return QString();
    if (map->l_name != nullptr && map->l_name[0] != '\0')
        return QFile::decodeName(map->l_name);
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString defaultFolder()
{
    // Found once: a relative name of a loaded file is relative to the folder current when it was
    // loaded, which later changes of the current folder must not move.
    static const QString folder = [] {
        const QString file = loaderFile();
        if (file.isEmpty())
            return QString();
        return QFileInfo(file).absolutePath() + QStringLiteral("/plugins");
    }();
    if (folder.isEmpty())
        throw EPluginError(msg::sinCarpeta());
    return folder;
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Refuses what someone else could have replaced: a folder or file writable by its group or by
// everyone, or owned by a user that is neither this one nor root.
void checkOwnerAndMode(const struct stat& st, const QString& path)
{
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw EPluginError(msg::modificablePorOtros(path));
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        throw EPluginError(msg::propietarioAjeno(path));
}

// Opens the library file after checking its folder and the file itself, and gives the open
// descriptor. The checks are made on the descriptors (fstat), never on the names, and the file is
// then loaded through its descriptor (/proc/self/fd/N): what was checked is what gets loaded, so
// the file cannot be swapped between the check and the load. O_NOFOLLOW refuses a symbolic link
// as the folder's last component or as the file.
int openChecked(const QString& folder, const QString& fileName)
{
    const QString path = folder + QLatin1Char('/') + fileName;

    Descriptor dir(::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) {
        const int error = errno;
        throwIfOutOfFiles(error, folder);
        if (error == ELOOP || error == ENOTDIR)
            throw EPluginError(msg::noEsCarpeta(folder));
        throw EPluginError(msg::noSeAbre(folder, errnoText(error)));
    }
    struct stat dirStat
    {};
    if (::fstat(dir.get(), &dirStat) != 0)
        throw EPluginError(msg::noSeAbre(folder, errnoText(errno)));
    if (!S_ISDIR(dirStat.st_mode))
        throw EPluginError(msg::noEsCarpeta(folder));
    checkOwnerAndMode(dirStat, folder);

    // O_NONBLOCK: a FIFO put in the library's place must not hang the open; it is refused below.
    Descriptor file(::openat(dir.get(), QFile::encodeName(fileName).constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        throwIfOutOfFiles(error, path);
        if (error == ELOOP)
            throw EPluginError(msg::noEsArchivo(path));
        throw EPluginError(msg::noSeAbre(path, errnoText(error)));
    }
    struct stat fileStat
    {};
    if (::fstat(file.get(), &fileStat) != 0)
        throw EPluginError(msg::noSeAbre(path, errnoText(errno)));
    if (!S_ISREG(fileStat.st_mode))
        throw EPluginError(msg::noEsArchivo(path));
    checkOwnerAndMode(fileStat, path);
    return file.release();
}

QByteArray descriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Called with g_mutex held.
void* loadLocked(Plugin plugin)
{
    Loaded& slot = g_loaded[indexOf(plugin)];
    if (slot.handle != nullptr)
        return slot.handle;

    const QString folder =
        g_folderOverride.isEmpty() ? defaultFolder() : QDir::cleanPath(g_folderOverride);
    const QString fileName = pluginName(plugin) + QStringLiteral(".so");
    Descriptor fd(openChecked(folder, fileName));

    // The dynamic linker knows the library by the descriptor's name. The descriptor stays open
    // while the library is loaded: were its number reused for another library, dlopen would take
    // the same name for the library already loaded under it. A library loaded this way sees
    // /proc/self/fd as its $ORIGIN, so these libraries must not find their own dependencies
    // through it.
    dlerror();
    void* handle = ::dlopen(descriptorPath(fd.get()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw EPluginError(
            msg::noSeCarga(folder + QLatin1Char('/') + fileName,
                           reason != nullptr ? QString::fromLocal8Bit(reason) : QString()));
    }
    slot.handle = handle;
    slot.fd = fd.release();
    slot.path = folder + QLatin1Char('/') + fileName;
    return handle;
}

} // namespace

QString pluginName(Plugin plugin)
{
    switch (plugin) {
    case Plugin::Params:
        return QStringLiteral("ZOpParams");
    case Plugin::Error:
        return QStringLiteral("ZOpError");
    case Plugin::Grafica:
        return QStringLiteral("ZOprGrafica");
    case Plugin::Correo:
        return QStringLiteral("ZOpCorreo");
    case Plugin::ManRepo:
        return QStringLiteral("ZOpManRepo");
    }
    return QString();
}

QString pluginFolder()
{
    std::lock_guard lock(g_mutex);
    return g_folderOverride.isEmpty() ? defaultFolder() : QDir::cleanPath(g_folderOverride);
}

void setPluginFolder(const QString& folder)
{
    std::lock_guard lock(g_mutex);
    g_folderOverride = folder;
}

void* handle(Plugin plugin) noexcept
{
    std::lock_guard lock(g_mutex);
    return g_loaded[indexOf(plugin)].handle;
}

void* load(Plugin plugin)
{
    std::lock_guard lock(g_mutex);
    return loadLocked(plugin);
}

void* findEntry(Plugin plugin, const char* name)
{
    std::lock_guard lock(g_mutex);
    return ::dlsym(loadLocked(plugin), name);
}

void* entry(Plugin plugin, const char* name)
{
    std::lock_guard lock(g_mutex);
    void* found = ::dlsym(loadLocked(plugin), name);
    if (found == nullptr)
        throw EPluginError(
            msg::sinEntrada(g_loaded[indexOf(plugin)].path, QString::fromLatin1(name)));
    return found;
}

void unloadAllForTests()
{
    std::lock_guard lock(g_mutex);
    for (Loaded& slot : g_loaded) {
        if (slot.handle == nullptr)
            continue;
        const QByteArray name = descriptorPath(slot.fd);
        ::dlclose(slot.handle);
        slot.handle = nullptr;
        slot.path.clear();
        // A library the linker keeps despite dlclose still answers to the descriptor's name, so
        // the descriptor stays open rather than letting its number (and name) be reused.
        void* still = ::dlopen(name.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (still != nullptr)
            ::dlclose(still);
        else
            ::close(slot.fd);
        slot.fd = -1;
    }
}

} // namespace platform::plugins
