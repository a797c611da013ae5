#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform::forms {

// Every modal dialog of the forms runs through runModal. While one runs, the forms given to
// watchModal are disabled together with their data grids, so no grid repaints or takes a click
// from a dataset the dialog is changing; afterwards, also when the dialog raises, what was
// disabled here is enabled again. A form or grid that was disabled already stays so.
//
// Tests install a modal driver: it gets the dialog instead of exec(), sets its widgets and
// accepts or rejects it, so no test ever waits in a modal loop.
using ModalDriver = std::function<int(QDialog& dialog)>;

// The modal guard on its own, for a window that is modal without runModal (the error library's,
// run in a copy of this code that knows no watched forms): while it lives the watched forms and
// their grids are disabled as while a dialog runs; nested guards leave the outer one's work
// alone, so everything is enabled again only when the outermost ends.
class ModalScope
{
public:
    // `dialog`, when given, is left enabled though a disabled form owns it.
    explicit ModalScope(QDialog* dialog = nullptr);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    void disable(QWidget* w);

    QList<QPointer<QWidget>> m_disabled;
};

// exec() or, when one is installed, the driver; gives the dialog's result.
int runModal(QDialog& dialog);
// Installs a driver (empty: exec() again) and gives back the one it replaces.
ModalDriver setModalDriver(ModalDriver driver);

// The window a new dialog belongs to: the modal dialog in front, else the application's main
// window, else the active one (null when there is none).
QWidget* dialogOwner();

// The form is disabled while a modal dialog runs, for as long as it lives.
void watchModal(QWidget* form);
void unwatchModal(QWidget* form);

// A driver answering dialogs from a queue, installed for as long as it lives. Each step sets
// widgets by objectName (a value goes to the widget's user property: a line edit's text, a check
// box's state, a spin box's value …), then accepts, rejects or clicks the button of that name.
// A dialog with no step queued is rejected and counted in unanswered(). A named widget the
// dialog lacks raises, so a test notices a dialog that changed.
class ScriptedModal
{
public:
    ScriptedModal();
    ~ScriptedModal();
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    ScriptedModal& accept(const QVariantMap& values = {});
    ScriptedModal& reject(const QVariantMap& values = {});
    ScriptedModal& press(const QString& button, const QVariantMap& values = {});

    // The objectName of every dialog run, in order.
    const QStringList& shown() const { return m_shown; }
    int unanswered() const { return m_unanswered; }
    qsizetype pendingSteps() const { return m_steps.size(); }

private:
    enum class Outcome
    {
        Accept,
        Reject,
        Press,
    };
    struct Step
    {
        Outcome outcome = Outcome::Reject;
        QString button;
        QVariantMap values;
    };
    int run(QDialog& dialog);

    QList<Step> m_steps;
    QStringList m_shown;
    int m_unanswered = 0;
    ModalDriver m_previous;
};

} // namespace platform::forms
