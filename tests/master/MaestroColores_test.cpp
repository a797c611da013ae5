/*
 * Checks the conversion between colours and their text, which is either a name such as clRed or a
 * hexadecimal number. The first test goes both ways with each pair, the second only reads, with
 * other spellings and with texts that must be refused, and the last settles which name wins when
 * two fit.
 */
#include "MaestroColores.h"

#include <gtest/gtest.h>

namespace {

// The tool tip background is handed to both functions as an argument, so the results do not depend
// on the desktop's style.
const QColor kInfo(255, 255, 225);

TEST(MaestroColores, NamedColoursAndHexadecimalTextBothWays)
{
    struct Caso
    {
        QColor color;
        QString texto;
    };
    // A colour without a name is written as blue, green, red: (0, 128, 255) gives FF, 80, 00 and
    // so $00FF8000. In (1, 2, 3) all three parts differ, so any mix-up of their order shows.
    const QList<Caso> casos = {
        {QColor(0, 0, 0), QStringLiteral("clBlack")},
        {QColor(128, 0, 0), QStringLiteral("clMaroon")},
        {QColor(0, 128, 0), QStringLiteral("clGreen")},
        {QColor(128, 128, 0), QStringLiteral("clOlive")},
        {QColor(0, 0, 128), QStringLiteral("clNavy")},
        {QColor(128, 0, 128), QStringLiteral("clPurple")},
        {QColor(0, 128, 128), QStringLiteral("clTeal")},
        {QColor(128, 128, 128), QStringLiteral("clGray")},
        {QColor(192, 192, 192), QStringLiteral("clSilver")},
        {QColor(255, 0, 0), QStringLiteral("clRed")},
        {QColor(0, 255, 0), QStringLiteral("clLime")},
        {QColor(255, 255, 0), QStringLiteral("clYellow")},
        {QColor(0, 0, 255), QStringLiteral("clBlue")},
        {QColor(255, 0, 255), QStringLiteral("clFuchsia")},
        {QColor(0, 255, 255), QStringLiteral("clAqua")},
        {QColor(255, 255, 255), QStringLiteral("clWhite")},
        {QColor(192, 220, 192), QStringLiteral("clMoneyGreen")},
        {QColor(166, 202, 240), QStringLiteral("clSkyBlue")},
        {QColor(255, 251, 240), QStringLiteral("clCream")},
        {QColor(160, 160, 164), QStringLiteral("clMedGray")},
        {kInfo, QStringLiteral("clInfoBk")},
        // The grid's default focus and row colours: blue first.
        {QColor(0, 128, 255), QStringLiteral("$00FF8000")},
        {QColor(251, 251, 251), QStringLiteral("$00FBFBFB")},
        {QColor(1, 2, 3), QStringLiteral("$00030201")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(master::textoColor(c.color, kInfo), c.texto) << c.texto.toStdString();
        const std::optional<QColor> leido = master::colorDeTexto(c.texto, kInfo);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(leido.has_value()) << c.texto.toStdString();
        EXPECT_EQ(leido->rgb(), c.color.rgb()) << c.texto.toStdString();
    }
}

TEST(MaestroColores, ReadingAcceptsOtherSpellingsAndRefusesTheRest)
{
    struct Caso
    {
        QString texto;
        std::optional<QColor> color;
    };
    // Numbers have red in the lowest byte: $FF is pure red, and decimal 32768 is hexadecimal 8000,
    // a green of 128. The highest value accepted is FFFFFF, or 16777215, so 16777216 is refused as
    // one too many. A refusal is an empty result, not a default colour.
    const QList<Caso> casos = {
        {QStringLiteral("$00ff8000"), QColor(0, 128, 255)},
        {QStringLiteral("  $00FbFbFb "), QColor(251, 251, 251)},
        {QStringLiteral("$FF"), QColor(255, 0, 0)},
        {QStringLiteral("CLRED"), QColor(255, 0, 0)},
        {QStringLiteral("clinfobk"), kInfo},
        {QStringLiteral("32768"), QColor(0, 128, 0)},
        {QStringLiteral("rojo"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("$"), std::nullopt},
        {QStringLiteral("$00GG0000"), std::nullopt},
        {QStringLiteral("$0100000000"), std::nullopt},
        {QStringLiteral("$80000018"), std::nullopt},
        {QStringLiteral("16777216"), std::nullopt},
        {QStringLiteral("-1"), std::nullopt},
        {QStringLiteral("#FF8000"), std::nullopt},
    };
    for (const Caso& c : casos) {
        const std::optional<QColor> leido = master::colorDeTexto(c.texto, kInfo);
        ASSERT_EQ(leido.has_value(), c.color.has_value()) << c.texto.toStdString();
        // For a refused text the comparison above has already said everything, and there is no
        // colour to read.
        if (c.color) {
            EXPECT_EQ(leido->rgb(), c.color->rgb()) << c.texto.toStdString();
        }
    }
}

TEST(MaestroColores, ANamedColourWinsOverTheInfoBackground)
{
    // A style whose tool tips are white writes the name of white, which reads back the same.
    EXPECT_EQ(master::textoColor(QColor(255, 255, 255), QColor(255, 255, 255)),
              QStringLiteral("clWhite"));
    // With an invalid colour as background no clInfoBk is given, and the number is written
    // instead: 225 is E1, so blue, green, red is E1, FF, FF.
    EXPECT_EQ(master::textoColor(QColor(255, 255, 225), QColor()), QStringLiteral("$00E1FFFF"));
}

} // namespace
