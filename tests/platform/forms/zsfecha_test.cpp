/*
 * Exercises dates as typed text and as a chosen calendar day. The two text functions are checked
 * first, then an edit that validates when it loses the focus, then a button that shows a calendar.
 * ScriptedPrompts records what the edit tells the user, so the error can be compared as data.
 */
#include "messages.h"
#include "prompts.h"
#include "testsupport.h"
#include "zsfecha.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <optional>

using platform::TDateTime;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
using platform::forms::TDateEdit;
using platform::forms::TZsFecha;

namespace {

// sendEvent delivers before it returns, so the exit check has run when the caller looks at the
// text. The widget need not be shown or hold the focus.
void leave(QWidget& w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &out);
}

} // namespace

TEST(DateTexts, DayMonthAndFourDigitYearOnly)
{
    struct Case
    {
        QString text;
        std::optional<QDate> date;
    };
    // The day comes first, so 1/2/2026 is 1 February. A day its month lacks, such as 29 February
    // in 2026, gives no date.
    const QList<Case> cases = {
        {QStringLiteral("01/12/2026"), QDate(2026, 12, 1)},
        {QStringLiteral("1/2/2026"), QDate(2026, 2, 1)},
        {QStringLiteral(" 29/02/2024 "), QDate(2024, 2, 29)},
        {QStringLiteral("29/02/2026"), std::nullopt},
        {QStringLiteral("01/12/26"), std::nullopt},
        {QStringLiteral("01/12/026"), std::nullopt},
        {QStringLiteral("01/12"), std::nullopt},
        {QStringLiteral("2026-12-01"), std::nullopt},
        {QStringLiteral("32/01/2026"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = platform::forms::textoAFecha(c.text);
        ASSERT_EQ(read.has_value(), c.date.has_value()) << c.text.toStdString();
        if (read) {
            EXPECT_EQ(read->toQDate(), *c.date) << c.text.toStdString();
        }
    }
    EXPECT_EQ(platform::forms::fechaATexto(TDateTime::encodeDate(2026, 3, 7)),
              QStringLiteral("07/03/2026"));
}

TEST(TDateEdit, LeavingWithABadDateTellsAndPutsTheLastGoodTextBack)
{
    ScriptedPrompts prompts;
    TDateEdit edit(nullptr, QStringLiteral("EdtFecProc"));
    edit.setWindowTitle(QStringLiteral("Proceso"));
    int exited = 0;
    QObject::connect(&edit, &TDateEdit::exited, [&exited] { ++exited; });
    edit.setDate(TDateTime::encodeDate(2026, 12, 1));
    ASSERT_EQ(edit.text(), QStringLiteral("01/12/2026"));

    struct Case
    {
        QString typed;
        bool accepted;
        QString after;
    };
    // The order matters, since one edit carries its last good text from case to case: the empty
    // text is accepted, so the x after it falls back to empty and not to 15/11/2026.
    const QList<Case> cases = {
        {QStringLiteral("15/11/2026"), true, QStringLiteral("15/11/2026")},
        {QStringLiteral("31/11/2026"), false, QStringLiteral("15/11/2026")},
        {QStringLiteral("15/11/26"), false, QStringLiteral("15/11/2026")},
        {QStringLiteral("mañana"), false, QStringLiteral("15/11/2026")},
        {QString(), true, QString()},
        {QStringLiteral("x"), false, QString()},
    };
    for (const Case& c : cases) {
        prompts.clear();
        edit.setText(c.typed);
        leave(edit);
        // Read after the refused text was replaced, this still reports the refusal, and it must
        // not add a second prompt.
        EXPECT_EQ(edit.checkOnExit(), c.accepted) << c.typed.toStdString();
        EXPECT_EQ(edit.text(), c.after) << c.typed.toStdString();
        if (c.accepted) {
            EXPECT_TRUE(prompts.asked().isEmpty());
        } else {
            ASSERT_EQ(prompts.asked().size(), 1);
            EXPECT_EQ(prompts.asked().first(),
                      (ScriptedPrompts::Prompt{Prompts::Kind::Error, QStringLiteral("Proceso"),
                                               platform::msg::invalidDate(c.typed)}));
        }
    }
    // Refused texts signal the exit too: six cases, six signals.
    EXPECT_EQ(exited, cases.size());
}

TEST(TZsFecha, AChosenDayBecomesTheDateTextAndIsSignalled)
{
    TZsFecha button(nullptr, QStringLiteral("ZsFecha1"));
    int chosen = 0;
    QObject::connect(&button, &TZsFecha::dateChosen, [&chosen] { ++chosen; });
    button.setDate(TDateTime::encodeDate(2026, 12, 1));
    button.click();
    ASSERT_TRUE(button.calendar()->isVisible());
    EXPECT_EQ(button.calendar()->selectedDate(), QDate(2026, 12, 1));
    button.calendar()->setSelectedDate(QDate(2027, 1, 15));
    // setSelectedDate does not emit clicked, so the test does. The count of one also shows that
    // setDate signals no choice.
    Q_EMIT button.calendar()->clicked(QDate(2027, 1, 15));
    EXPECT_FALSE(button.calendar()->isVisible());
    EXPECT_EQ(button.dateText(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(chosen, 1);
}
