#pragma once

#include "CNmVamur.h"

#include <QLibrary>
#include <QString>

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
