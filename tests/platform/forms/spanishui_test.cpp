#include "spanishui.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using platform::forms::useSpanishInterface;

// The tests run under LC_ALL=C.UTF-8: what they see comes from the suite's choice, not from the
// desktop's language.
TEST(SpanishInterface, StandardButtonsAndCalendarsSpeakSpanishWhateverTheLocale)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::C);
    ASSERT_TRUE(useSpanishInterface());
    // A second call, as from a module started after its host did the same, adds nothing.
    ASSERT_TRUE(useSpanishInterface());
    EXPECT_EQ(qApp->findChildren<QTranslator*>(
                      QString::fromLatin1(platform::forms::spanishTranslatorName),
                      Qt::FindDirectChildrenOnly)
                  .size(),
              1);

    QMessageBox box(QMessageBox::Question, QStringLiteral("Prima técnica"),
                    QStringLiteral("¿Continuar?"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sí"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&No"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    const QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().language(), QLocale::Spanish);
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("diciembre"));
}
