#pragma once

#include "formatsettings.h"
#include "tdatetime.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <optional>

class QCalendarWidget;
class QFocusEvent;

namespace platform::forms {

// Dates as the forms show and read them: day/month/four-digit year ("dd/mm/yyyy") with the
// suite's settings. A year of one, two or three digits is refused, so "1/2/26" can never be taken
// for the year 26 or silently moved to a century.
QString fechaATexto(TDateTime date);
// The date of a text, or nullopt when the text is not a day/month/year date with four digits.
std::optional<TDateTime> textoAFecha(const QString& text);

// The calendar button beside a date edit: it keeps a date text, opens a calendar under itself
// when clicked, and on a chosen day takes that date as its text and emits dateChosen (the moment
// a form copies the text into its edit).
class TZsFecha : public QToolButton
{
    Q_OBJECT

public:
    explicit TZsFecha(QWidget* parent = nullptr, const QString& name = QString());
    ~TZsFecha() override;

    // The date text (the button's caption is the calendar glyph).
    const QString& dateText() const { return m_text; }
    void setDateText(const QString& text) { m_text = text; }
    void setDate(TDateTime date) { m_text = fechaATexto(date); }

    // The calendar, shown without a modal loop; created on first use.
    QCalendarWidget* calendar();
    void showCalendar();
    // What a click on a day of the calendar does.
    void chooseDate(const QDate& date);

Q_SIGNALS:
    void dateChosen();

private:
    QString m_text;
    QPointer<QWidget> m_popup;
    QCalendarWidget* m_calendar = nullptr;
};

// An edit for a date text. Leaving it emits exited (a form's OnExit); checkOnExit then reads the
// text: an empty text is accepted, a date is kept, anything else is reported through the prompts
// with the platform's conversion message and the last good text is put back.
class TDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr, const QString& name = QString());

    // Shows the date and remembers it as the last good text.
    void setDate(TDateTime date);
    // Shows a text as typed and, when it is empty or a date, remembers it as the last good one.
    void setDateText(const QString& text);
    // The date shown; nullopt when the text is empty or not a date.
    std::optional<TDateTime> date() const { return textoAFecha(text()); }
    const QString& lastGoodText() const { return m_lastGood; }

    // True when the text is empty or a date. Otherwise shows the conversion error through the
    // prompts, puts the last good text back and returns false.
    bool checkOnExit();

Q_SIGNALS:
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_lastGood;
};

} // namespace platform::forms
