#pragma once

// The module's side of the master forms: the forms registered by program name, the ones created
// so far, and the link to the process module's entries (the module has one application context
// per process, so a master form and the process module's form never live at the same time).
// The C entries PFormLoginData and PFormCreate are declared in CNmVamur.h.
#include <QString>
#include <QWidget>

#include <concepts>
#include <functional>

namespace master {

// Makes the master form of a program as a child of `padre`; the form starts itself when first
// shown.
using FabricaFormaMaestra = std::function<QWidget*(QWidget* padre)>;
// The reason a form's start-up failed, empty when it did not.
using LectorErrorInicio = std::function<QString(const QWidget* forma)>;

// Registers the master form of a program (the name is compared trimmed and without regard to
// letter case, as the server compares program codes); a second registration replaces the first.
void registrarFormaMaestra(const QString& programa, FabricaFormaMaestra fabrica,
                           LectorErrorInicio errorInicio = {});

// The usual registration: a form class constructed from its parent; its errorInicio(), when it
// has one, is read after the first show.
template <class Forma>
void registrarFormaMaestra(const QString& programa)
{
    LectorErrorInicio lector;
    if constexpr (requires(const Forma& f) {
                      {
                          f.errorInicio()
                          } -> std::convertible_to<QString>;
                  }) {
        lector = [](const QWidget* forma) {
            const auto* f = qobject_cast<const Forma*>(forma);
            return f ? QString(f->errorInicio()) : QString();
        };
    }
    registrarFormaMaestra(
        programa, [](QWidget* padre) -> QWidget* { return new Forma(padre); }, std::move(lector));
}

// The module's own master forms, registered once before the first form is created
// (DLLUFORMFormas.cpp).
void registrarFormasDelModulo();

// The last master form created, while it lives.
QWidget* ultimaFormaMaestra();
// Whether any master form created by the entry still lives.
bool hayFormasMaestras();
// Frees every master form that still lives.
void liberarFormasMaestras();
// Whether a master form is being created and started: its start-up's messages run an event
// loop, from which the host could call the entries again.
bool creandoFormaMaestra();

// What the master entries need from the process module's entries: whether the process module is
// started (or starting), and where the entries keep the last failure for ZOpMensajeError. The
// process module installs it when it is loaded; without it no module is taken as started and
// failures are kept for ultimoErrorMaestro().
struct EnlaceModulo
{
    std::function<bool()> moduloIniciado;
    std::function<void(const QString&)> guardarError;
};
void enlazarModulo(EnlaceModulo enlace);
// The last failure of a master entry when no module is linked.
QString ultimoErrorMaestro();

} // namespace master
