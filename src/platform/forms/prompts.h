#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace platform::forms {

// Every message box of the forms goes through this service. The program uses message boxes owned
// by the application window and kept on top; tests install ScriptedPrompts, which answers from a
// queue and records what was asked, so no test ever waits in a modal loop.
class Prompts
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Error,
        Question,
        Confirmation,
        Choice,
    };

    virtual ~Prompts() = default;

    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    virtual void error(const QString& title, const QString& text) = 0;
    // Yes and No buttons; true for Yes. defaultYes chooses the button Enter presses.
    virtual bool question(const QString& title, const QString& text, bool defaultYes = true) = 0;
    // OK and Cancel buttons, OK by default; true for OK.
    virtual bool confirm(const QString& title, const QString& text) = 0;
    // One of the options; its index, -1 on cancel.
    virtual int choose(const QString& title, const QStringList& options) = 0;
};

// The installed service; message boxes when nothing else is installed.
Prompts& prompts();
// Installs a service (not owned) and gives back the one it replaces; nullptr restores the
// message boxes.
Prompts* setPrompts(Prompts* service);

// Message boxes owned by the application window (ApplicationContext::mainWindow, else the active
// window), kept on top and run through runModal. The box is "DlgMensaje", its buttons are named
// after their standard button ("Yes", "No", "Ok", "Cancel"); the choice is "DlgOpcion" with the
// combo box "cmbOpciones".
class MessageBoxPrompts : public Prompts
{
public:
    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text, bool defaultYes = true) override;
    bool confirm(const QString& title, const QString& text) override;
    int choose(const QString& title, const QStringList& options) override;
};

// Answers questions from a queue and records every prompt. Installs itself for as long as it
// lives and then puts the previous service back. A question or confirmation with no answer queued
// is answered No, a choice with none is cancelled; both are counted in unanswered(), so a test
// notices a prompt it did not expect. A choice is recorded with its options one a line as text.
class ScriptedPrompts : public Prompts
{
public:
    struct Prompt
    {
        Kind kind = Kind::Information;
        QString title;
        QString text;
        friend bool operator==(const Prompt&, const Prompt&) = default;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The answer to the next question or confirmation (true for Yes or OK).
    void answer(bool yes) { m_answers.append(yes); }
    // The answer to the next choice: an index, -1 to cancel.
    void answerChoice(int index) { m_choices.append(index); }
    const QList<Prompt>& asked() const { return m_asked; }
    int unanswered() const { return m_unanswered; }
    // Answers queued and not used yet.
    qsizetype pendingAnswers() const { return m_answers.size() + m_choices.size(); }
    void clear();

    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void error(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text, bool defaultYes = true) override;
    bool confirm(const QString& title, const QString& text) override;
    int choose(const QString& title, const QStringList& options) override;

private:
    bool nextAnswer(Kind kind, const QString& title, const QString& text);

    QList<bool> m_answers;
    QList<int> m_choices;
    QList<Prompt> m_asked;
    int m_unanswered = 0;
    Prompts* m_previous = nullptr;
};

} // namespace platform::forms
