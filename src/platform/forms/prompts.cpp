#include "prompts.h"

#include "appcontext.h"
#include "modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace platform::forms {

namespace {

MessageBoxPrompts& messageBoxes()
{
    static MessageBoxPrompts service;
    return service;
}

Prompts* s_installed = nullptr;

// The standard button pressed; NoButton when the box was closed without one.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, dialogOwner());
    box.setObjectName(QStringLiteral("DlgMensaje"));
    box.setDefaultButton(defaultButton);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Yes, "Yes"},
        {QMessageBox::No, "No"},
        {QMessageBox::Ok, "Ok"},
        {QMessageBox::Cancel, "Cancel"},
    };
    for (const auto& [standard, name] : names)
        if (QAbstractButton* button = box.button(standard))
            button->setObjectName(QLatin1String(name));
    runModal(box);
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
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

bool MessageBoxPrompts::confirm(const QString& title, const QString& text)
{
    return showBox(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok;
}

int MessageBoxPrompts::choose(const QString& title, const QStringList& options)
{
    QDialog dialog(dialogOwner());
    dialog.setObjectName(QStringLiteral("DlgOpcion"));
    dialog.setWindowTitle(title);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("cmbOpciones"));
    list->addItems(options);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (runModal(dialog) != QDialog::Accepted)
        return -1;
    return list->currentIndex();
}

ScriptedPrompts::ScriptedPrompts() : m_previous(setPrompts(this)) {}

ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(m_previous);
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_choices.clear();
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

bool ScriptedPrompts::nextAnswer(Kind kind, const QString& title, const QString& text)
{
    m_asked.append({kind, title, text});
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return false;
    }
    return m_answers.takeFirst();
}

bool ScriptedPrompts::question(const QString& title, const QString& text, bool)
{
    return nextAnswer(Kind::Question, title, text);
}

bool ScriptedPrompts::confirm(const QString& title, const QString& text)
{
    return nextAnswer(Kind::Confirmation, title, text);
}

int ScriptedPrompts::choose(const QString& title, const QStringList& options)
{
    m_asked.append({Kind::Choice, title, options.join(QLatin1Char('\n'))});
    if (m_choices.isEmpty()) {
        ++m_unanswered;
        return -1;
    }
    return m_choices.takeFirst();
}

} // namespace platform::forms
