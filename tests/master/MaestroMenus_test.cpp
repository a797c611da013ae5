/*
 * Checks how the item number of a menu caption is taken from its first word with the hot-key mark
 * dropped, and that a caption without such a number throws an error whose text is built from that
 * same caption.
 */
#include "MaestroMenus.h"
#include "MaestroTextos.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

TEST(NumeroItemMenu, ReadsTheNumberOfTheFirstWordWithoutTheHotKeyMark)
{
    const struct
    {
        QString caption;
        int numero;
    } cases[] = {
        {QStringLiteral("&12 Nombre"), 12}, {QStringLiteral("&7 x"), 7},
        {QStringLiteral("1&5 x"), 15},      {QStringLiteral("&3 Nómina de 2024"), 3},
        {QStringLiteral("  &40"), 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(master::NumeroItemMenu(c.caption), c.numero);
    }
}

TEST(NumeroItemMenu, ACaptionWithoutNumberIsRefusedByName)
{
    // In "& 12" the mark stands alone as the first word, and in "&1x2" a letter breaks the digits;
    // neither counts as a number.
    for (const QString& caption :
         {QStringLiteral("&Insertar"), QStringLiteral("Nombre 12"), QStringLiteral("& 12"),
          QStringLiteral("&1x2 Nombre"), QString()}) {
        SCOPED_TRACE(caption.toStdString());
        try {
            master::NumeroItemMenu(caption);
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::menuSinNumero(caption));
        }
    }
}
