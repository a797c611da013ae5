/*
 * Runs the string helpers on fixed inputs and compares each result with a literal or a slice of
 * the input. Positions count from one, with zero for "not found", and lengths count UTF-16 units,
 * which is why accented letters and a surrogate pair appear among the inputs. The comma-text
 * writer and reader are checked against each other from one table, then the reader alone on looser
 * text. The tests share no state.
 */
#include "strutils.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(StrUtils, TrimDropsEveryCharacterUpToTheSpace)
{
    // The final \x01 sorts below the space, so it goes together with the blank before it. A trim
    // that knew only whitespace would stop there and keep both.
    const QString s = QStringLiteral("\t\r\n  ab c \x01");
    EXPECT_EQ(Trim(s), QStringLiteral("ab c"));
    EXPECT_EQ(TrimLeft(s), QStringLiteral("ab c \x01"));
    EXPECT_EQ(TrimRight(s), QStringLiteral("\t\r\n  ab c"));
    // Qt compares a null and an empty string as equal, so this check accepts either.
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
    // A no-break space is not a blank.
    EXPECT_EQ(Trim(QStringLiteral("\u00A0x")), QStringLiteral("\u00A0x"));
}

TEST(StrUtils, CaseChangesOnlyAsciiSoPositionsStayValid)
{
    const QString s = QStringLiteral("año Compañía");
    EXPECT_EQ(UpperCase(s), QStringLiteral("AñO COMPAñíA"));
    EXPECT_EQ(LowerCase(QStringLiteral("ÁRBOL Dos")), QStringLiteral("Árbol dos"));
    EXPECT_EQ(AnsiUpperCase(s), QStringLiteral("AÑO COMPAÑÍA"));
    // Full Unicode upper-casing can lengthen a text, as ß becomes SS, and a position found in one
    // copy would then miss in the other.
    EXPECT_EQ(UpperCase(s).size(), s.size());
}

TEST(StrUtils, PositionsAndCopiesCountFromOne)
{
    const QString s = QStringLiteral("SELECT * FROM t");
    EXPECT_EQ(Pos(QStringLiteral("FROM"), s), 10);
    EXPECT_EQ(Pos(QStringLiteral("WHERE"), s), 0);
    // An empty search text counts as not found; indexOf plus one would give 1 here.
    EXPECT_EQ(Pos(QString(), s), 0);
    EXPECT_EQ(Copy(s, 10, 4), QStringLiteral("FROM"));
    // A start of 0 is taken as 1 without shortening the count: six characters come back, not five.
    EXPECT_EQ(Copy(s, 0, 6), QStringLiteral("SELECT"));
    // The text has 15 characters, so only two remain from position 14 and the count is clipped.
    EXPECT_EQ(Copy(s, 14, 100), QStringLiteral(" t"));
    EXPECT_EQ(Copy(s, 99, 1), QString());
    EXPECT_EQ(Copy(s, 1, -1), QString());
    EXPECT_EQ(StringOfChar(QLatin1Char('0'), 3), QStringLiteral("000"));
    EXPECT_EQ(StringOfChar(QLatin1Char('0'), -3), QString());
}

TEST(StrUtils, FirstCharactersNeverEndInHalfACharacter)
{
    // The units are a, b, two for the sign, and c. A count of 3 would cut the pair, so it falls
    // back to 2, while 4 takes the pair whole.
    const QString clave = QStringLiteral("ab\U0001F511c"); // a key sign takes two units
    struct Case
    {
        qsizetype count;
        QString expected;
    } cases[] = {
        {0, QString()},
        {-1, QString()},
        {2, QStringLiteral("ab")},
        {3, QStringLiteral("ab")},
        {4, clave.left(4)},
        {5, clave},
        {9, clave},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstCharacters(clave, c.count), c.expected) << c.count;
}

TEST(StrUtils, CommaTextQuotesItemsWithBlanksCommasOrQuotes)
{
    struct Case
    {
        QStringList items;
        QString text;
    };
    // An empty list and a list of one empty item would both give empty text, so the second is
    // written as a pair of quotes. Beside other items an empty one needs none, since the commas
    // mark its place.
    const Case cases[] = {
        {{}, QString()},
        {{QString()}, QStringLiteral("\"\"")},
        {{QStringLiteral("Ana"), QStringLiteral("Luis")}, QStringLiteral("Ana,Luis")},
        {{QStringLiteral("La Casa"), QStringLiteral("x")}, QStringLiteral("\"La Casa\",x")},
        {{QStringLiteral("a,b")}, QStringLiteral("\"a,b\"")},
        {{QStringLiteral("di \"no\"")}, QStringLiteral("\"di \"\"no\"\"\"")},
        {{QStringLiteral("tab\there")}, QStringLiteral("\"tab\there\"")},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a,,b")},
        {{QStringLiteral("a"), QString()}, QStringLiteral("a,")},
        {{QStringLiteral("Compañía")}, QStringLiteral("Compañía")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommaText(c.items), c.text) << c.text.toStdString();
        EXPECT_EQ(SetCommaText(c.text), c.items) << c.text.toStdString();
    }
}

TEST(StrUtils, SetCommaTextSkipsBlanksBetweenItems)
{
    const struct
    {
        QString text;
        QStringList items;
    } cases[] = {
        {QStringLiteral("  a ,  b  "), {QStringLiteral("a"), QStringLiteral("b")}},
        // An unquoted blank separates items as a comma does.
        {QStringLiteral("a b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral(" \"x, y\" , z"), {QStringLiteral("x, y"), QStringLiteral("z")}},
        // An unterminated quote takes the rest of the text.
        {QStringLiteral("\"abc"), {QStringLiteral("abc")}},
        {QStringLiteral(",a"), {QString(), QStringLiteral("a")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetCommaText(c.text), c.items) << c.text.toStdString();
}
