#include "prompts.h"

#include "appcontext.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::forms {

namespace {

MessageBoxPrompts& messageBoxes()
{
    static MessageBoxPrompts service;
    return service;
}

Prompts* s_installed = nullptr;

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    QWidget* owner = ApplicationContext::mainWindow();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(icon, title, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

Prompts& prompts()
{
    return s_installed ? *s_installed : messageBoxes();
}

Prompts* setPrompts(Prompts* service)
{
    Prompts* previous = s_installed;
    s_installed = service;
    return previous;
}

void MessageBoxPrompts::information(const QString& title, const QString& text)
{
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::warning(const QString& title, const QString& text)
{
    showBox(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::error(const QString& title, const QString& text)
{
    showBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompts::question(const QString& title, const QString& text, bool defaultYes)
{
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                   defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

ScriptedPrompts::ScriptedPrompts() : m_previous(setPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(m_previous);
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_asked.clear();
    m_unanswered = 0;
}

void ScriptedPrompts::information(const QString& title, const QString& text)
{
    m_asked.append({Kind::Information, title, text});
}

void ScriptedPrompts::warning(const QString& title, const QString& text)
{
    m_asked.append({Kind::Warning, title, text});
}

void ScriptedPrompts::error(const QString& title, const QString& text)
{
    m_asked.append({Kind::Error, title, text});
}

bool ScriptedPrompts::question(const QString& title, const QString& text, bool)
{
    m_asked.append({Kind::Question, title, text});
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

} // namespace platform::forms
