/*
 * Checks the prompt and dialog helpers with no person at the screen: scripts are loaded with
 * answers first, the code under test runs, and the recorded prompts are compared with the expected
 * ones. Code that asks through platform::forms::prompts() reaches the innermost living
 * ScriptedPrompts, so a script must exist before the call and outlive it. MessageBoxPrompts is
 * called directly instead, and its dialogs are answered by a ScriptedModal. The title, tag and
 * module owner in ApplicationContext are shared by the whole process, so tests that change the
 * title or tag put them back.
 */
#include "appcontext.h"
#include "application.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "modal.h"
#include "prompts.h"
#include "testsupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::forms::ApplicationContext;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;

namespace {

using Prompt = ScriptedPrompts::Prompt;

// Keeps the application title of a test from leaking into the next one.
class ScopedTitle
{
public:
    // The old title is read in the initializer list, before the body overwrites it.
    explicit ScopedTitle(const QString& title) : m_old(ApplicationContext::title())
    {
        ApplicationContext::setTitle(title);
    }
    // Restoring in the destructor also covers an ASSERT that returns early from the test.
    ~ScopedTitle() { ApplicationContext::setTitle(m_old); }

private:
    QString m_old;
};

} // namespace

TEST(ScriptedPrompts, RecordsEveryPromptAndAnswersQuestionsInOrder)
{
    ScriptedPrompts script;
    // Answers are used first in, first out, and only by questions: true goes to "¿dos?" and false
    // to "¿cuatro?", while the information, warning and error calls take none.
    script.answer(true);
    script.answer(false);
    Prompts& p = platform::forms::prompts();
    p.information(QStringLiteral("Simulación"), QStringLiteral("uno"));
    EXPECT_TRUE(p.question(QStringLiteral("Borrar"), QStringLiteral("¿dos?")));
    p.warning(QStringLiteral("Aviso"), QStringLiteral("tres"));
    EXPECT_FALSE(p.question(QStringLiteral("Borrar"), QStringLiteral("¿cuatro?")));
    p.error(QStringLiteral("Error"), QStringLiteral("cinco"));

    // All kinds share one list in call order, so a prompt that is lost, repeated or swapped makes
    // the comparison fail.
    const QList<Prompt> expected = {
        {Prompts::Kind::Information, QStringLiteral("Simulación"), QStringLiteral("uno")},
        {Prompts::Kind::Question, QStringLiteral("Borrar"), QStringLiteral("¿dos?")},
        {Prompts::Kind::Warning, QStringLiteral("Aviso"), QStringLiteral("tres")},
        {Prompts::Kind::Question, QStringLiteral("Borrar"), QStringLiteral("¿cuatro?")},
        {Prompts::Kind::Error, QStringLiteral("Error"), QStringLiteral("cinco")},
    };
    EXPECT_EQ(script.asked(), expected);
    // Both counters at zero mean that questions and answers paired off exactly: no question found
    // the queue empty and no answer was left over.
    EXPECT_EQ(script.unanswered(), 0);
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST(ScriptedPrompts, AQuestionWithoutAnAnswerIsNoAndCounted)
{
    ScriptedPrompts script;
    EXPECT_FALSE(platform::forms::prompts().question(QStringLiteral("t"), QStringLiteral("q")));
    EXPECT_EQ(script.unanswered(), 1);
}

TEST(ScriptedPrompts, NestedScriptsPutThePreviousServiceBack)
{
    ScriptedPrompts outer;
    {
        // The inner script takes over from the outer one until this block ends, when its
        // destructor puts the outer one back.
        ScriptedPrompts inner;
        platform::forms::prompts().information(QStringLiteral("t"), QStringLiteral("interior"));
        EXPECT_EQ(inner.asked().size(), 1);
    }
    platform::forms::prompts().information(QStringLiteral("t"), QStringLiteral("exterior"));
    // A size of 1 also shows that "interior" never reached the outer script. It is an ASSERT
    // because first() below needs a non-empty list.
    ASSERT_EQ(outer.asked().size(), 1);
    EXPECT_EQ(outer.asked().first().text, QStringLiteral("exterior"));
}

TEST(ShowError, TitleIsTheApplicationTitleElseTheWindowTitle)
{
    struct Case
    {
        QString appTitle;
        QString windowTitle;
        QString expected;
    };
    // One row for each step of the fallback: the application title wins over the window title, the
    // window title serves when the first is empty, and a fixed message serves when both are.
    const QList<Case> cases = {
        {QStringLiteral("Prima técnica"), QStringLiteral("Ventana"),
         QStringLiteral("Prima técnica")},
        {QString(), QStringLiteral("Ventana"), QStringLiteral("Ventana")},
        {QString(), QString(), platform::forms::msg::tituloError()},
    };
    for (const Case& c : cases) {
        // Title, script and window are rebuilt on each pass, so every case starts with an empty
        // record and the previous title restored.
        ScopedTitle title(c.appTitle);
        ScriptedPrompts script;
        QWidget window;
        window.setWindowTitle(c.windowTitle);
        platform::forms::showError(QStringLiteral("falló"), &window);
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_EQ(script.asked().first(),
                  (Prompt{Prompts::Kind::Error, c.expected, QStringLiteral("falló")}));
    }
}

TEST(Guarded, AFailureIsShownAndDoesNotEscape)
{
    ScopedTitle title(QStringLiteral("Módulo"));
    struct Case
    {
        // The action handed to guarded(); completes is the value guarded() must return, true only
        // when nothing was thrown.
        std::function<void()> action;
        bool completes;
        QString shown; // empty: nothing shown
    };
    // A domain exception and a standard one show their own text. The thrown int carries no text,
    // so the generic message is shown, and EAbort returns false without showing anything.
    const QList<Case> cases = {
        {[] {}, true, QString()},
        {[] { throw platform::Exception(QStringLiteral("Texto del dominio")); }, false,
         QStringLiteral("Texto del dominio")},
        {[] { throw std::runtime_error("fallo de la biblioteca"); }, false,
         QStringLiteral("fallo de la biblioteca")},
        {[] { throw 42; }, false, platform::forms::msg::errorInesperado()},
        {[] { throw platform::EAbort(); }, false, QString()}, // the silent abort
    };
    for (const Case& c : cases) {
        ScriptedPrompts script;
        // There is no parent window here, so the title of the error has to come from the
        // application title set above.
        EXPECT_EQ(platform::forms::guarded(nullptr, c.action), c.completes);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(script.asked().isEmpty());
        } else {
            ASSERT_EQ(script.asked().size(), 1);
            EXPECT_EQ(script.asked().first(),
                      (Prompt{Prompts::Kind::Error, QStringLiteral("Módulo"), c.shown}));
        }
    }
}

TEST(ApplicationContext, TagIsTheApplicationTagAndModulesAreFreedLastFirst)
{
    // The tag is global and has no scoped guard here; EXPECT does not return on failure, so the
    // line that restores it is still reached.
    const int old = platform::Application::tag();
    ApplicationContext::setTag(7);
    EXPECT_EQ(platform::Application::tag(), 7);
    ApplicationContext::setTag(old);

    QStringList freed;
    for (const char* name : {"DtmGnLibre", "DtmNmVamur", "DtmFrReportes"}) {
        // The owner is the parent of each module, which is what lets freeModules() find and delete
        // it.
        auto* module = new QObject(ApplicationContext::owner());
        module->setObjectName(QString::fromLatin1(name));
        // The name is copied into the lambda when connecting, so it does not depend on the module
        // during destruction. The list is held by reference, so the modules must be freed before
        // it goes out of scope.
        QObject::connect(module, &QObject::destroyed,
                         [&freed, n = QString::fromLatin1(name)] { freed << n; });
    }
    ApplicationContext::freeModules();
    EXPECT_EQ(freed, (QStringList{QStringLiteral("DtmFrReportes"), QStringLiteral("DtmNmVamur"),
                                  QStringLiteral("DtmGnLibre")}));
    EXPECT_TRUE(ApplicationContext::owner()->children().isEmpty());
}

TEST(ScriptedPrompts, ConfirmsAndChoosesFromTheirQueues)
{
    ScriptedPrompts script;
    // Yes/no answers and choices wait in separate queues: confirm() takes the true and choose()
    // takes the 2, a zero-based index that means "Tres".
    script.answer(true);
    script.answerChoice(2);
    Prompts& p = platform::forms::prompts();
    const QStringList options = {QStringLiteral("Uno"), QStringLiteral("Dos"),
                                 QStringLiteral("Tres")};
    EXPECT_TRUE(p.confirm(QStringLiteral("Borrar"), QStringLiteral("¿Seguro?")));
    EXPECT_EQ(p.choose(QStringLiteral("Elija"), options), 2);
    // Nothing queued: not confirmed, cancelled, and both counted.
    EXPECT_FALSE(p.confirm(QStringLiteral("Borrar"), QStringLiteral("¿Otra vez?")));
    EXPECT_EQ(p.choose(QStringLiteral("Elija"), options), -1);
    EXPECT_EQ(script.unanswered(), 2);
    // A choice is recorded with its options joined by line breaks as the text, and unanswered
    // prompts are recorded like the others.
    const QList<Prompt> expected = {
        {Prompts::Kind::Confirmation, QStringLiteral("Borrar"), QStringLiteral("¿Seguro?")},
        {Prompts::Kind::Choice, QStringLiteral("Elija"), QStringLiteral("Uno\nDos\nTres")},
        {Prompts::Kind::Confirmation, QStringLiteral("Borrar"), QStringLiteral("¿Otra vez?")},
        {Prompts::Kind::Choice, QStringLiteral("Elija"), QStringLiteral("Uno\nDos\nTres")},
    };
    EXPECT_EQ(script.asked(), expected);
}

TEST(MessageBoxPrompts, AnswerWithTheButtonPressedInTheModalRunner)
{
    platform::forms::MessageBoxPrompts boxes;
    platform::forms::ScriptedModal modal;
    // Each dialog uses up one entry, in order: three for confirm(), two for question() and two for
    // choose(). Adding or moving a call below means changing this chain to match.
    modal.press(QStringLiteral("Ok"))
        .press(QStringLiteral("Cancel"))
        .reject()
        .press(QStringLiteral("Yes"))
        .press(QStringLiteral("No"))
        .accept({{QStringLiteral("cmbOpciones"), QStringLiteral("Dos")}})
        .reject({{QStringLiteral("cmbOpciones"), QStringLiteral("Dos")}});
    EXPECT_TRUE(boxes.confirm(QStringLiteral("t"), QStringLiteral("¿Seguro?")));
    EXPECT_FALSE(boxes.confirm(QStringLiteral("t"), QStringLiteral("¿Seguro?")));
    // Closed without a button: not confirmed.
    EXPECT_FALSE(boxes.confirm(QStringLiteral("t"), QStringLiteral("¿Seguro?")));
    EXPECT_TRUE(boxes.question(QStringLiteral("t"), QStringLiteral("¿Sí?")));
    EXPECT_FALSE(boxes.question(QStringLiteral("t"), QStringLiteral("¿Sí?")));
    const QStringList options = {QStringLiteral("Uno"), QStringLiteral("Dos")};
    // "Dos" is the second option, hence index 1. The next call makes the same selection but
    // rejects the dialog, and the result is -1: a selection counts only when accepted.
    EXPECT_EQ(boxes.choose(QStringLiteral("Elija"), options), 1);
    EXPECT_EQ(boxes.choose(QStringLiteral("Elija"), options), -1);
    // Three confirmations and two questions make five message dialogs, followed by the two option
    // dialogs.
    EXPECT_EQ(modal.shown(), (QStringList(5, QStringLiteral("DlgMensaje"))
                              << QStringLiteral("DlgOpcion") << QStringLiteral("DlgOpcion")));
    EXPECT_EQ(modal.unanswered(), 0);
}
