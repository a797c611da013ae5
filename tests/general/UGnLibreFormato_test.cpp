/*
 * Tests how TDtmGnLibre rounds amounts and turns numbers, dates and texts into fixed forms. Where
 * the decimal mark matters the calls are made on two instances: lib reads and writes a comma,
 * conPunto a point. Rounded amounts are compared through expectAmount within a small tolerance,
 * texts exactly. The fixture is built anew for each test, so the order of the tests does not
 * matter.
 */
#include "UGnLibre.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <limits>

using general::TDtmGnLibre;
using platform::Extended;
using platform::TDateTime;
using platform::Variant;

namespace {

class GnLibreFormato : public ::testing::Test
{
protected:
    TDtmGnLibre lib; // comma as decimal mark, day/month/year
    TDtmGnLibre conPunto{nullptr, platform::FormatSettings::withPointDecimal()};
};

void expectAmount(Extended actual, Extended expected, const char* what)
{
    // Decimal fractions such as 1.24 have no exact binary form, so an exact comparison could fail
    // on the last bits; 1e-9 hides that and still shows a wrong cent.
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected), 1e-9) << what;
}

} // namespace

TEST_F(GnLibreFormato, RoundingToAPowerOfTen)
{
    struct Case
    {
        Extended x;
        // The power of ten to round to: 2 means hundreds, -2 hundredths. The results match adding
        // a half and dropping the fraction: 1250 / 100 + 0.5 = 13 gives 1300, while -2.7 + 0.5 =
        // -2.2 gives -2.
        std::int16_t p;
        Extended r;
    } cases[] = {
        {1234.5L, 2, 1200}, {1250, 2, 1300},      {2.5L, 0, 3},   {-2.7L, 0, -2},
        {2500, 3, 3000},    {1.2351L, -2, 1.24L}, {-2.5L, 0, -2}, {0, 5, 0},
    };
    for (const auto& c : cases)
        expectAmount(lib.RedondearFloat(c.x, c.p), c.r, "RedondearFloat");
    EXPECT_THROW(lib.RedondearFloat(1, -6000), platform::EInvalidOp);
}

TEST_F(GnLibreFormato, RoundingToAMultiple)
{
    using general::trNormal, general::trPorArriba, general::trPorAbajo;
    struct Case
    {
        Extended x;
        // The result is a multiple of this unit: with trNormal 8 / 5 = 1.6 goes to 2 and gives 10,
        // and a half goes up, as 1250 to 1300. trPorArriba leaves an exact multiple such as 1200
        // as it is.
        std::int32_t unidad;
        general::TTipoRedondeo tipo;
        Extended r;
    } cases[] = {
        {1234, 100, trNormal, 1200},
        {1250, 100, trNormal, 1300},
        {1201, 100, trPorArriba, 1300},
        {1299, 100, trPorAbajo, 1200},
        {1200, 100, trPorArriba, 1200},
        {7, 5, trNormal, 5},
        {8, 5, trNormal, 10},
        {1234.56L, 1, trPorArriba, 1235},
        // Negative amounts come back unrounded; callers have relied on it.
        {-1250, 100, trNormal, -1250},
        {-1201, 100, trPorAbajo, -1201},
    };
    for (const auto& c : cases)
        expectAmount(lib.RedondearValor(c.x, c.unidad, c.tipo), c.r, "RedondearValor");
    try {
        lib.RedondearValor(10, 0, trNormal);
        FAIL() << "no error";
    } catch (const platform::EZeroDivide& e) {
        EXPECT_EQ(e.message(), QStringLiteral("División de punto flotante por cero"));
    }
}

TEST_F(GnLibreFormato, RoundingToCentsLookingPastThem)
{
    struct Case
    {
        // Positive amounts behave as if rounded to thousandths first: 1.2346 becomes 1.235 and
        // then 1.24, but 1.2344 becomes 1.234 and then 1.23. Negative ones go straight to the
        // nearest cent: -1.2349 gives -1.23 and -1.2351 gives -1.24.
        Extended x, r;
    } cases[] = {
        {1.2344L, 1.23L}, {1.2346L, 1.24L}, {1.2349L, 1.24L},   {0.0044L, 0},
        {0.0046L, 0.01L}, {10.999L, 11},    {-1.2349L, -1.23L}, {-1.2351L, -1.24L},
        {5, 5},           {1.235L, 1.24L},  {2.005L, 2.01L},
    };
    for (const auto& c : cases)
        expectAmount(lib.RedondearVenez(c.x), c.r, "RedondearVenez");
}

TEST_F(GnLibreFormato, FormatearFloatWritesAndReadsBackWithTheSameSettings)
{
    struct Case
    {
        Extended x, r;
    } cases[] = {
        {3, 3},
        {0.125L, 0.13L},
        {-2.345678L, -2.35L},
        {12.3456L, 12.35L},
        {7.5L, 7.5L},
        // A double that prints as 2.675 rounds as 2.675.
        {static_cast<Extended>(2.675), 2.68L},
    };
    for (const auto& c : cases) {
        // The amount is written with the pattern and the text is read back as a number, so both
        // steps must use the same decimal mark; hence the check on both instances.
        expectAmount(lib.FormatearFloat(QStringLiteral("0.##"), c.x), c.r, "comma");
        expectAmount(conPunto.FormatearFloat(QStringLiteral("0.##"), c.x), c.r, "point");
    }
    // Grouping marks or literal text cannot be read back as a number.
    EXPECT_THROW(lib.FormatearFloat(QStringLiteral("#,##0.00"), 1234.5L), platform::EConvertError);
    EXPECT_THROW(lib.FormatearFloat(QStringLiteral("0.00 'kg'"), 3), platform::EConvertError);
}

TEST_F(GnLibreFormato, NumberAndDateTests)
{
    // These answers must not depend on the decimal mark. A number passes as a date and a date as a
    // number, null as neither, and 31 February is refused.
    for (TDtmGnLibre* l : {&lib, &conPunto}) {
        EXPECT_TRUE(l->EsNumero(12));
        EXPECT_TRUE(l->EsNumero(TDateTime(45000)));
        EXPECT_FALSE(l->EsNumero(Variant::null()));
        EXPECT_FALSE(l->EsNumero(QStringLiteral("abc")));
        EXPECT_FALSE(l->EsFecha(Variant::null()));
        EXPECT_FALSE(l->EsFecha(QStringLiteral("31/02/2024")));
        EXPECT_TRUE(l->EsFecha(QStringLiteral("29/02/2024")));
        EXPECT_TRUE(l->EsFecha(45000.5));
    }
    // The decimal mark of the settings decides what a text reads as.
    EXPECT_TRUE(lib.EsNumero(QStringLiteral("12,5")));
    EXPECT_FALSE(lib.EsNumero(QStringLiteral("12.5")));
    EXPECT_TRUE(conPunto.EsNumero(QStringLiteral("12.5")));
    EXPECT_FALSE(conPunto.EsNumero(QStringLiteral("12,5")));

    EXPECT_EQ(lib.FormatFloatDef(QStringLiteral("0.00"), QStringLiteral("12,345"), 0),
              QStringLiteral("12,35"));
    // A text that is not a number, or a null, yields the default, which goes through the same
    // pattern: -1 becomes -1,00.
    EXPECT_EQ(lib.FormatFloatDef(QStringLiteral("0.00"), QStringLiteral("n/a"), -1),
              QStringLiteral("-1,00"));
    EXPECT_EQ(lib.FormatFloatDef(QStringLiteral("0.00"), Variant::null(), 7),
              QStringLiteral("7,00"));
}

TEST_F(GnLibreFormato, FloatTextAlwaysUsesAPoint)
{
    EXPECT_EQ(lib.FStFormatearFlotante(1234.5L), QStringLiteral("1234.5"));
    EXPECT_EQ(conPunto.FStFormatearFlotante(1234.5L), QStringLiteral("1234.5"));
    EXPECT_EQ(lib.FStFormatearFlotante(7), QStringLiteral("7"));
    EXPECT_EQ(lib.FStFormatearFlotante(-0.25L), QStringLiteral("-0.25"));
}

TEST_F(GnLibreFormato, FixedLength)
{
    const QChar D = QLatin1Char('D'), I = QLatin1Char('I'), X = QLatin1Char('X');
    const QChar cero = QLatin1Char('0'), blanco = QLatin1Char(' ');
    struct Case
    {
        std::int16_t largo;
        const char16_t* texto;
        QChar trunc, relleno, just;
        const char16_t* r;
    } cases[] = {
        {5, u"42", D, cero, D, u"00042"},    {5, u"42", D, cero, I, u"42000"},
        {3, u"ABCDE", D, blanco, D, u"ABC"}, {3, u"ABCDE", I, blanco, D, u"CDE"},
        {5, u"42", D, cero, X, u""},         {3, u"ABCDE", X, blanco, D, u""},
        {3, u"ABC", X, blanco, X, u"ABC"},   {5, u"42", D, cero, QLatin1Char('d'), u""},
        {0, u"AB", D, blanco, D, u""},       {-2, u"AB", I, blanco, D, u""},
        {4, u"ñá", D, blanco, I, u"ñá  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            lib.CorregirLongitud(c.largo, QString::fromUtf16(c.texto), c.trunc, c.relleno, c.just),
            QString::fromUtf16(c.r))
            << QString::fromUtf16(c.texto).toStdString() << " " << c.largo;
}

TEST_F(GnLibreFormato, DatePatternsAreLowerCasedQuotedTextIncluded)
{
    const TDateTime t =
        TDateTime::compose(TDateTime::encodeDate(2024, 3, 5), TDateTime::encodeTime(9, 7, 0, 0));
    EXPECT_EQ(lib.FormatearFecha(t, QStringLiteral("DD/MM/YYYY")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(lib.FormatearFecha(t, QStringLiteral("YYYYMMDD")), QStringLiteral("20240305"));
    // After HH, MM means minutes: the result is 09:07 although the month is March.
    EXPECT_EQ(lib.FormatearFecha(t, QStringLiteral("HH:MM")), QStringLiteral("09:07"));
    // Kept as it always was: quoted text is lower-cased with the pattern.
    EXPECT_EQ(lib.FormatearFecha(t, QStringLiteral("D 'DE' MMMM 'DE' YYYY")),
              QStringLiteral("5 de marzo de 2024"));
}

TEST_F(GnLibreFormato, NumberWithSeparatorAndDecimals)
{
    struct Case
    {
        Extended x;
        const char16_t* sep;
        // The number of decimals is exact, with zeros added as needed. The separator is written
        // even for 0 decimals, as in "7.", and an empty one joins the digits, so 12.5 becomes
        // 1250. An amount that rounds to zero loses its minus sign.
        std::int16_t dec;
        const char16_t* r;
    } cases[] = {
        {1234.5L, u",", 2, u"1234,50"},
        {5.05L, u",", 2, u"5,05"},
        {2.999L, u",", 2, u"3,00"},
        {-2.3L, u",", 2, u"-2,30"},
        {7, u".", 0, u"7."},
        {12.5L, u"", 2, u"1250"},
        {0.125L, u".", 2, u"0.13"},
        {-0.001L, u".", 2, u"0.00"},
        {1e12L, u",", 1, u"1000000000000,0"},
        {static_cast<Extended>(1.005), u".", 2, u"1.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lib.FormatearNumero(c.x, QString::fromUtf16(c.sep), c.dec),
                  QString::fromUtf16(c.r));
    EXPECT_THROW(lib.FormatearNumero(1, QStringLiteral(","), -1), platform::Exception);
}

TEST_F(GnLibreFormato, MonthNames)
{
    EXPECT_EQ(lib.NombreMes(9, QLatin1Char('C')), QStringLiteral("SEPTIEMBRE"));
    // Both c and x give the three-letter form; the whole name takes an upper-case C.
    EXPECT_EQ(lib.NombreMes(9, QLatin1Char('c')), QStringLiteral("SEP"));
    EXPECT_EQ(lib.NombreMes(1, QLatin1Char('x')), QStringLiteral("ENE"));
    EXPECT_EQ(lib.NombreMes(12, QLatin1Char('C')), QStringLiteral("DICIEMBRE"));
    // A month outside 1 to 12 gives an empty text and no error.
    EXPECT_EQ(lib.NombreMes(0, QLatin1Char('C')), QString());
    EXPECT_EQ(lib.NombreMes(13, QLatin1Char('C')), QString());
    EXPECT_EQ(lib.NombreMes(-1, QLatin1Char('A')), QString());
}

TEST_F(GnLibreFormato, WordsOfAPhrase)
{
    using L = QStringList;
    // Blanks at the ends or in a row produce no empty words.
    EXPECT_EQ(lib.SepararPalabras(QStringLiteral("  uno   dos ")),
              (L{QStringLiteral("uno"), QStringLiteral("dos")}));
    EXPECT_EQ(lib.SepararPalabras(QString()), L{});
    EXPECT_EQ(lib.SepararPalabras(QStringLiteral("    ")), L{});
    // Only the space separates: a tab stays inside its word, a word of control characters is
    // dropped.
    EXPECT_EQ(lib.SepararPalabras(QStringLiteral("a\tb \t c")),
              (L{QStringLiteral("a\tb"), QStringLiteral("c")}));
    // The first word is longer than a signed 16-bit position can count (32767), so narrower
    // positions would fail to reach the second.
    EXPECT_EQ(lib.SepararPalabras(QString(40000, QLatin1Char('x')) + QStringLiteral(" y")).size(),
              2);
}
