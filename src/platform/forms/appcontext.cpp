/*
 * Keeps process-wide state for the forms: the tag and title are forwarded to
 * platform::Application, while the main window and the modules' owner live in function-local
 * statics. The owner is made on first use, and freeModules deletes its children. showError picks a
 * title and passes the message to prompts().
 */
#include "appcontext.h"

#include "application.h"
#include "prompts.h"

#include <memory>

namespace platform::forms {

namespace {

QPointer<QWidget>& mainWindowRef()
{
    static QPointer<QWidget> window;
    return window;
}

std::unique_ptr<QObject>& ownerRef()
{
    static std::unique_ptr<QObject> owner;
    return owner;
}

} // namespace

int ApplicationContext::tag()
{
    return platform::Application::tag();
}

void ApplicationContext::setTag(int company)
{
    platform::Application::setTag(company);
}

QString ApplicationContext::title()
{
    return platform::Application::title();
}

void ApplicationContext::setTitle(const QString& title)
{
    platform::Application::setTitle(title);
}

QWidget* ApplicationContext::mainWindow()
{
    // Null once the window is destroyed, because the QPointer clears itself.
    return mainWindowRef().data();
}

void ApplicationContext::setMainWindow(QWidget* window)
{
    mainWindowRef() = window;
}

QObject* ApplicationContext::owner()
{
    auto& owner = ownerRef();
    if (!owner) {
        owner = std::make_unique<QObject>();
        owner->setObjectName(QStringLiteral("Application"));
    }
    return owner.get();
}

void ApplicationContext::freeModules()
{
    // Uses ownerRef() rather than owner(), so stopping does not create an owner just to empty it.
    // The owner itself stays and can take new children.
    auto& owner = ownerRef();
    if (!owner)
        return;
    // Last created first, as the stop entry frees the modules in the reverse order of creation.
    QList<QPointer<QObject>> children;
    // Copied first because each delete changes children(). Children A, B, C are deleted as C, B,
    // A.
    for (QObject* child : owner->children())
        children.append(child);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        delete it->data(); // a module may already have freed a sibling
}

void showError(const QString& message, const QWidget* window)
{
    QString title = ApplicationContext::title();
    if (title.isEmpty() && window)
        title = window->windowTitle();
    if (title.isEmpty())
        title = msg::tituloError();
    prompts().error(title, message);
}

} // namespace platform::forms
