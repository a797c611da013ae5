#pragma once

#include "CNmVamur.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

// The login data the host hands to a module's start entry.
struct HostLogin
{
    QString protocol;
    QString alias;
    QString server;
    QString user;
    QString password; // wiped as soon as the module has it
    QString company;
    QString parameters; // the launch parameter string
    QString version;    // "version;date"
};

// What the host hands to the module for a master form besides the login: the program whose
// form opens and the module's server identity.
struct HostMasterLogin
{
    QString program;
    QString serverGuid;
    QString serverName;
    QString publicToken;
};

// The 16 login-data texts of a master form, in the order the module takes them: program, user,
// password, permission string (the company and user type "C"), initial filter (none), login
// text, protocol, server, server class and program ids, alternative class id, program id and
// identity text, about-box date and text (the client version's date and version), alias.
QStringList masterLoginTexts(const HostLogin& login, const HostMasterLogin& master);

// A process module loaded at run time: the library and the entries the host calls. Nothing of
// the module is linked into the host; it is found by path and its entries by name.
class HostModule
{
public:
    HostModule() = default;
    ~HostModule();
    HostModule(const HostModule&) = delete;
    HostModule& operator=(const HostModule&) = delete;

    // Loads the library and resolves the entries. False with the reason in error() when the
    // file cannot be loaded or an entry is missing.
    bool load(const QString& path);
    bool loaded() const { return m_library.isLoaded(); }

    // Hands the module's messages to the handler instead of its message boxes (unattended runs).
    void setPromptHandler(ZnMostrarAvisoProc handler, void* context);

    // Starts the module; the window id of its main form, or 0 with the reason in error(). The
    // password in `login` is wiped, whatever the outcome.
    ZnWindowHandle start(HostLogin& login);
    bool started() const { return m_started; }

    // Asks the module for the master form of `master.program` inside the host's widget `parent`
    // (its window id), which must be shown: the form starts at its first show. The master
    // entries and the identity entries are resolved only here; the identity fields of `master`
    // left empty are filled from the module. False with the reason in error() when an entry is
    // missing. Otherwise true, with the module's message in error(): empty when the form opened
    // and started, else why it refused (no form) or why the form's start-up failed (the form
    // stays on screen doing nothing); the caller tells the two apart by the form. From here on
    // the module counts as started: stop() frees the form. The password in `login` is wiped.
    bool startMaster(HostLogin& login, HostMasterLogin master, ZnWindowHandle parent);
    // Resizes the module's form: height first, then width.
    void resize(int height, int width);
    // Stops the module. False when the module refused (a generation is under way); the
    // reason is in error() and the library must stay loaded.
    bool stop();
    // Unloads the library; refused (false) while the module is started.
    bool unload();

    const QString& error() const { return m_error; }

private:
    QString moduleError() const;

    QLibrary m_library;
    ZOpLoadDllProc m_load = nullptr;
    ZOpUnLoadDllProc m_unload = nullptr;
    ZOpMensajeErrorProc m_mensajeError = nullptr;
    ZOpAsignarAvisosProc m_asignarAvisos = nullptr;
    CambiarTamanoProc m_cambiarTamano = nullptr;
    bool m_started = false;
    QString m_error;
};
