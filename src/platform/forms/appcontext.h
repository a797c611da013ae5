#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform::forms {

// What the suite's forms took from the application object: its tag (the current company), its
// title, the window message boxes belong to, and the owner of the module's long-lived objects.
// One per process.
class ApplicationContext
{
public:
    static int tag();
    static void setTag(int company);
    static QString title();
    static void setTitle(const QString& title);

    // The window prompts are owned by: the module's main form while it lives.
    static QWidget* mainWindow();
    static void setMainWindow(QWidget* window);

    // The owner of the module's data modules (created by the start entry, freed by the stop
    // entry with freeModules, or when the process ends).
    static QObject* owner();
    // Frees every object the owner holds, last created first.
    static void freeModules();
};

// Shows a failure the way the application shows errors: an error box titled with the
// application title (or the given window's title when the application has none).
void showError(const QString& message, const QWidget* window = nullptr);

// Runs an action at the boundary of a slot or event handler: a failure is shown with showError
// instead of leaving through Qt's event loop; the silent abort (EAbort) ends the action without a
// message. Returns whether the action completed.
template <typename F>
bool guarded(const QWidget* window, F&& action);

} // namespace platform::forms

#include "exceptions.h"
#include "formsmessages.h"

#include <exception>

namespace platform::forms {

template <typename F>
bool guarded(const QWidget* window, F&& action)
{
    try {
        action();
        return true;
    } catch (const platform::EAbort&) {
        // Refused on purpose; whoever aborted has already told the user what was needed.
    } catch (const platform::Exception& e) {
        showError(e.message(), window);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()), window);
    } catch (...) {
        showError(msg::errorInesperado(), window);
    }
    return false;
}

} // namespace platform::forms
