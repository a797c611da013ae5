/*
 * Loads a module library at run time and drives it through function pointers resolved by name. The
 * order is load, optionally setPromptHandler, then start or startMaster, then stop and unload;
 * m_started guards the last steps, so the library is not unloaded under a running module. Failures
 * leave a text in m_error, taken from the module when it gives one and from the host's own texts
 * otherwise. The login password is wiped as soon as the copy for the module has been made.
 */
#include "hostmodule.h"

#include "ZnWideStringQt.h"

#include <array>
#include <vector>

namespace {

namespace texts {
QString missingEntry(const QString& entry, const QString& path)
{
    // The sentence names the path first, the reverse of the parameters. The two-argument form of
    // arg fills both marks in one pass, so a "%2" inside a path is not replaced.
    return QStringLiteral("El módulo '%1' no tiene la entrada %2").arg(path, entry);
}
QString startFailed()
{
    return QStringLiteral("El módulo no pudo iniciarse");
}
QString stopRefused()
{
    return QStringLiteral("El módulo no puede detenerse todavía");
}
QString missingMasterEntry(const QString& entry, const QString& path)
{
    return QStringLiteral("El módulo '%1' no tiene formas maestras: le falta la entrada %2")
        .arg(path, entry);
}
QString outOfMemory()
{
    return QStringLiteral("No hay memoria para pasar los datos al módulo");
}
} // namespace texts

// Overwrites a text's characters before it is dropped (the password).
void wipe(QString& text)
{
    // Overwriting comes before clear, which would otherwise let go of the characters as they are.
    text.fill(QChar(u'\0'));
    text.clear();
    text.squeeze();
}

} // namespace

// The position is the meaning of each text, so the order is fixed; startMaster also relies on the
// password being at index 2.
QStringList masterLoginTexts(const HostLogin& login, const HostMasterLogin& master)
{
    // "version;date", as the process module takes it.
    const qsizetype cut = login.version.indexOf(QLatin1Char(';'));
    // "3.1;D" has its cut at 3 and gives version "3.1" and date "D". Without a semicolon the whole
    // text is the version and the date is empty.
    const QString version = cut < 0 ? login.version : login.version.left(cut);
    const QString date = cut < 0 ? QString() : login.version.mid(cut + 1);
    return {master.program,
            login.user,
            login.password,
            login.company + QStringLiteral("C"),
            QString(),
            QStringLiteral("zn-host"),
            login.protocol,
            login.server,
            master.serverGuid,
            master.serverName,
            master.serverGuid,
            master.serverName,
            master.publicToken,
            date,
            version,
            login.alias};
}

HostModule::~HostModule()
{
    // A module that is still started keeps its library: its widgets and objects live in it.
    if (!m_started)
        unload();
}

bool HostModule::load(const QString& path)
{
    m_library.setFileName(path);
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    struct Entry
    {
        const char* name;
        QFunctionPointer* target;
    };
    QFunctionPointer loadEntry = nullptr;
    QFunctionPointer unloadEntry = nullptr;
    QFunctionPointer errorEntry = nullptr;
    QFunctionPointer promptsEntry = nullptr;
    QFunctionPointer resizeEntry = nullptr;
    const std::array<Entry, 5> entries{{{"ZOpLoadDll", &loadEntry},
                                        {"ZOpUnLoadDll", &unloadEntry},
                                        {"ZOpMensajeError", &errorEntry},
                                        {"ZOpAsignarAvisos", &promptsEntry},
                                        {"CambiarTamano", &resizeEntry}}};
    // All or nothing: the members are assigned after the five entries are found, and one missing
    // entry unloads the library again.
    for (const Entry& e : entries) {
        *e.target = m_library.resolve(e.name);
        if (*e.target == nullptr) {
            m_error = texts::missingEntry(QString::fromLatin1(e.name), path);
            m_library.unload();
            return false;
        }
    }
    // The entries are resolved by name; their types are the module header's.
    m_load = reinterpret_cast<ZOpLoadDllProc>(loadEntry);
    m_unload = reinterpret_cast<ZOpUnLoadDllProc>(unloadEntry);
    m_mensajeError = reinterpret_cast<ZOpMensajeErrorProc>(errorEntry);
    m_asignarAvisos = reinterpret_cast<ZOpAsignarAvisosProc>(promptsEntry);
    m_cambiarTamano = reinterpret_cast<CambiarTamanoProc>(resizeEntry);
    return true;
}

void HostModule::setPromptHandler(ZnMostrarAvisoProc handler, void* context)
{
    // Has an effect only after load has succeeded; before that the handler is dropped without an
    // error.
    if (m_asignarAvisos)
        m_asignarAvisos(handler, context);
}

ZnWindowHandle HostModule::start(HostLogin& login)
{
    // The first argument is not used by the module; it gets an empty text.
    const std::array<const QString*, 9> values{nullptr,        &login.protocol,   &login.alias,
                                               &login.server,  &login.user,       &login.password,
                                               &login.company, &login.parameters, &login.version};
    // Starts with null in each slot, so the clean-up can tell nothing apart and still walk the
    // whole array when the loop stops halfway.
    std::array<ZnWideString, 9> args{};
    bool complete = m_load != nullptr;
    for (std::size_t i = 0; i < args.size() && complete; ++i) {
        args[i] = znWideStringFromQString(values[i] ? *values[i] : QString());
        complete = args[i] != nullptr;
    }
    // args[5] already holds the module's copy, and this runs ahead of the outcome so that both
    // branches leave the caller's password wiped.
    wipe(login.password);
    ZnWindowHandle handle = 0;
    if (!complete) {
        m_error = texts::outOfMemory();
    } else {
        handle =
            m_load(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]);
        // A handle of 0 is the module's refusal: it does not count as started and stop will not
        // call it.
        m_started = handle != 0;
        if (!m_started) {
            m_error = moduleError();
            if (m_error.isEmpty())
                m_error = texts::startFailed();
        }
    }
    // The password's copy has its own release, which overwrites it; the loop below skips index 5
    // so it is not freed twice.
    znWideStringWipeAndFree(args[5]);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != 5)
            znWideStringFree(args[i]);
    }
    return handle;
}

bool HostModule::startMaster(HostLogin& login, HostMasterLogin master, ZnWindowHandle parent)
{
    struct Entry
    {
        const char* name;
        QFunctionPointer pointer;
    };
    // The order matters: 0 and 1 are called by index below, and 2 to 4 match the order of
    // `identity`.
    std::array<Entry, 5> entries{{{"PFormLoginData", nullptr},
                                  {"PFormCreate", nullptr},
                                  {"getServerGuidNetW", nullptr},
                                  {"getServerNameNetW", nullptr},
                                  {"getServerPublicTW", nullptr}}};
    for (Entry& e : entries) {
        // QLibrary::resolve would load the library by itself, so an unloaded one is treated here
        // as lacking the entry.
        e.pointer = m_library.isLoaded() ? m_library.resolve(e.name) : nullptr;
        if (e.pointer == nullptr) {
            m_error = texts::missingMasterEntry(QString::fromLatin1(e.name), m_library.fileName());
            wipe(login.password);
            return false;
        }
    }
    // The entries are resolved by name; their types are the module header's.
    const auto loginData = reinterpret_cast<PFormLoginDataProc>(entries[0].pointer);
    const auto create = reinterpret_cast<PFormCreateProc>(entries[1].pointer);
    const std::array<QString*, 3> identity{&master.serverGuid, &master.serverName,
                                           &master.publicToken};
    for (std::size_t i = 0; i < identity.size(); ++i) {
        if (identity[i]->isEmpty())
            *identity[i] = znWideTextToQString(
                reinterpret_cast<ZnIdentidadWProc>(entries[2 + i].pointer)(nullptr));
    }

    QStringList texts = masterLoginTexts(login, master);
    // QString shares its characters, so the list keeps its own password after this wipe; that one
    // is overwritten further down.
    wipe(login.password);
    std::vector<const ZnWideChar*> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& t : texts)
        items.push_back(t.utf16());
    m_error.clear();
    loginData(items.data(), static_cast<int32_t>(items.size()));
    m_error = moduleError();
    // The module copied them: the host's copy of the password goes.
    wipe(texts[2]);
    // A message at this point means the module refused the data: no form is created and m_started
    // stays as it was.
    if (!m_error.isEmpty())
        return true;
    create(parent);
    // Set before looking at the message, since a form whose start-up failed still has to be
    // released through stop.
    m_started = true;
    m_error = moduleError();
    return true;
}

void HostModule::resize(int height, int width)
{
    if (m_started && m_cambiarTamano)
        m_cambiarTamano(height, width);
}

bool HostModule::stop()
{
    if (!m_started)
        return true;
    // 0 is a refusal. m_started then stays true, which makes unload and the destructor keep the
    // library.
    if (m_unload() == 0) {
        m_error = moduleError();
        if (m_error.isEmpty())
            m_error = texts::stopRefused();
        return false;
    }
    m_started = false;
    return true;
}

bool HostModule::unload()
{
    if (m_started)
        return false;
    if (!m_library.isLoaded())
        return true;
    // Cleared before the library goes, so that the null checks in setPromptHandler, resize and
    // moduleError stop calls into code no longer loaded.
    m_load = nullptr;
    m_unload = nullptr;
    m_mensajeError = nullptr;
    m_asignarAvisos = nullptr;
    m_cambiarTamano = nullptr;
    return m_library.unload();
}

QString HostModule::moduleError() const
{
    if (!m_mensajeError)
        return QString();
    // The module stores its text through this pointer and the host frees it once converted.
    // Without the entry, the message is empty.
    ZnWideString text = nullptr;
    m_mensajeError(&text);
    const QString message = znWideStringToQString(text);
    znWideStringFree(text);
    return message;
}
