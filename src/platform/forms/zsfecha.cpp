/*
 * Turns dates into day/month/year text and back, and builds a calendar button and a date edit on
 * that pair of conversions. Both widgets keep text rather than a date and read it again through
 * textoAFecha when they need one. The button passes a chosen day through chooseDate, which stores
 * the text and then signals. The edit only signals that it was left; the check runs when its owner
 * calls checkOnExit.
 */
#include "zsfecha.h"

#include "appcontext.h"
#include "format.h"
#include "formsmessages.h"
#include "messages.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace platform::forms {

QString fechaATexto(TDateTime date)
{
    return FormatDateTime(msg::formatoFecha(), date, FormatSettings::spanish());
}

std::optional<TDateTime> textoAFecha(const QString& text)
{
    // The shape only counts digits, so 31/02/2024 passes here and is left for TryStrToDate to
    // refuse. It admits spaces around the date, hence the trim before converting.
    static const QRegularExpression shape(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{4}\\s*$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    TDateTime value;
    if (!TryStrToDate(text.trimmed(), value, FormatSettings::spanish()))
        return std::nullopt;
    return value;
}

// --- TZsFecha ---

TZsFecha::TZsFecha(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
    setText(msg::botonCalendario());
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QToolButton::clicked, this,
            [this] { guarded(this, [this] { showCalendar(); }); });
}

TZsFecha::~TZsFecha()
{
    delete m_popup.data();
}

QCalendarWidget* TZsFecha::calendar()
{
    if (!m_popup) {
        auto* popup = new QWidget(this, Qt::Popup);
        popup->setObjectName(objectName() + QStringLiteral("Calendario"));
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(popup);
        m_calendar->setGridVisible(true);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &TZsFecha::chooseDate);
        connect(m_calendar, &QCalendarWidget::activated, this, &TZsFecha::chooseDate);
        m_popup = popup;
    }
    return m_calendar;
}

void TZsFecha::showCalendar()
{
    QCalendarWidget* cal = calendar();
    // A text that is not a date leaves the calendar on the day it had selected.
    if (const auto current = textoAFecha(m_text))
        cal->setSelectedDate(current->toQDate());
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

void TZsFecha::chooseDate(const QDate& date)
{
    guarded(this, [&] {
        // The popup is null until calendar() has built it, and chooseDate can be called before
        // that.
        if (m_popup)
            m_popup->hide();
        if (!date.isValid())
            return;
        // The text is set before the signal, so a slot that reads dateText() gets the new date.
        setDate(TDateTime::fromQDate(date));
        Q_EMIT dateChosen();
    });
}

// --- TDateEdit ---

TDateEdit::TDateEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    setMaxLength(10);
}

void TDateEdit::setDate(TDateTime date)
{
    setDateText(fechaATexto(date));
}

void TDateEdit::setDateText(const QString& text)
{
    setText(text);
    if (text.trimmed().isEmpty() || textoAFecha(text))
        m_lastGood = text;
}

bool TDateEdit::checkOnExit()
{
    const QString typed = text();
    if (typed.trimmed().isEmpty() || textoAFecha(typed)) {
        m_lastGood = typed;
        return true;
    }
    // The good text goes back before the error is shown; typed still holds the refused one for the
    // message.
    setText(m_lastGood);
    showError(platform::msg::invalidDate(typed), window());
    return false;
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup taking the focus (a completion list, the calendar) is not leaving the edit.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT exited();
}

} // namespace platform::forms
