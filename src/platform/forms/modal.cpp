#include "modal.h"

#include "appcontext.h"
#include "dbgrid.h"
#include "exceptions.h"
#include "formsmessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>

namespace platform::forms {

namespace {

ModalDriver& installedDriver()
{
    static ModalDriver driver;
    return driver;
}

QList<QPointer<QWidget>>& watchedForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

void setUserProperty(QDialog& dialog, const QString& name, const QVariant& value)
{
    QWidget* w = dialog.findChild<QWidget*>(name);
    if (!w)
        throw Exception(msg::modalWidgetMissing(dialog.objectName(), name));
    const QMetaProperty property = w->metaObject()->userProperty();
    if (!property.isValid() || !property.write(w, value))
        throw Exception(msg::modalWidgetNotSet(dialog.objectName(), name));
}

} // namespace

// Only a widget not disabled by its own setting is touched, and only that one is enabled again,
// so a grid a form disabled on purpose stays disabled and a nested dialog leaves the outer one's
// work alone.
ModalScope::ModalScope(QDialog* dialog)
{
    QList<QPointer<QWidget>>& forms = watchedForms();
    forms.removeAll(QPointer<QWidget>());
    for (const QPointer<QWidget>& form : std::as_const(forms)) {
        if (form == dialog)
            continue;
        // Grids first: once the form is off, every child reads as disabled.
        for (TDBGrid* grid : form->findChildren<TDBGrid*>())
            disable(grid);
        disable(form);
    }
    // A dialog owned by a disabled form would be disabled with it; a window may be enabled on
    // its own.
    if (dialog && !dialog->isEnabled() && !dialog->testAttribute(Qt::WA_ForceDisabled))
        dialog->setEnabled(true);
    if (!m_disabled.isEmpty())
        QCoreApplication::processEvents();
}

ModalScope::~ModalScope()
{
    if (m_disabled.isEmpty())
        return;
    // Forms before their grids, the reverse of disabling.
    for (auto it = m_disabled.crbegin(); it != m_disabled.crend(); ++it)
        if (*it)
            (*it)->setEnabled(true);
    QCoreApplication::processEvents();
}

void ModalScope::disable(QWidget* w)
{
    if (w->testAttribute(Qt::WA_ForceDisabled))
        return;
    w->setEnabled(false);
    m_disabled.append(w);
}

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* main = ApplicationContext::mainWindow())
        return main;
    return QApplication::activeWindow();
}

int runModal(QDialog& dialog)
{
    const ModalScope guard(&dialog);
    if (const ModalDriver& driver = installedDriver())
        return driver(dialog);
    return dialog.exec();
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver previous = std::move(installedDriver());
    installedDriver() = std::move(driver);
    return previous;
}

void watchModal(QWidget* form)
{
    if (form && !watchedForms().contains(form))
        watchedForms().append(form);
}

void unwatchModal(QWidget* form)
{
    watchedForms().removeAll(form);
}

ScriptedModal::ScriptedModal()
    : m_previous(setModalDriver([this](QDialog& dialog) { return run(dialog); }))
{}

ScriptedModal::~ScriptedModal()
{
    setModalDriver(std::move(m_previous));
}

ScriptedModal& ScriptedModal::accept(const QVariantMap& values)
{
    m_steps.append({Outcome::Accept, QString(), values});
    return *this;
}

ScriptedModal& ScriptedModal::reject(const QVariantMap& values)
{
    m_steps.append({Outcome::Reject, QString(), values});
    return *this;
}

ScriptedModal& ScriptedModal::press(const QString& button, const QVariantMap& values)
{
    m_steps.append({Outcome::Press, button, values});
    return *this;
}

int ScriptedModal::run(QDialog& dialog)
{
    m_shown.append(dialog.objectName());
    dialog.setResult(QDialog::Rejected);
    if (m_steps.isEmpty()) {
        ++m_unanswered;
        dialog.reject();
        return dialog.result();
    }
    const Step step = m_steps.takeFirst();
    for (auto it = step.values.cbegin(); it != step.values.cend(); ++it)
        setUserProperty(dialog, it.key(), it.value());
    switch (step.outcome) {
    case Outcome::Accept:
        dialog.accept();
        break;
    case Outcome::Reject:
        dialog.reject();
        break;
    case Outcome::Press: {
        auto* button = dialog.findChild<QAbstractButton*>(step.button);
        if (!button)
            throw Exception(msg::modalWidgetMissing(dialog.objectName(), step.button));
        button->click();
        break;
    }
    }
    return dialog.result();
}

} // namespace platform::forms
