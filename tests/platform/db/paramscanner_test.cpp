/*
 * Checks parseStatement on text alone, without a database: how named parameters become question
 * marks, and when a text counts as more than one statement. Quoted text and comments matter to
 * both, as a colon or a semicolon inside them means nothing.
 */
#include "paramscanner.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::db::parseStatement;

TEST(ParamScanner, FindsNamesInOrderOfFirstAppearanceAndSkipsWhatIsNotAParameter)
{
    // Each placeholder is the index in names of the parameter behind that question mark. In the
    // first case p1 appears twice but is listed once, giving 0, 1, 0. A comment is replaced by one
    // blank, hence the doubled blanks in the expected texts.
    struct Case
    {
        const char* sql;
        const char* text;
        QStringList names;
        QList<int> placeholders;
    } cases[] = {
        {"select * from t where a = :p1 and b = :P2 or c = :p1",
         "select * from t where a = ? and b = ? or c = ?",
         {QStringLiteral("p1"), QStringLiteral("P2")},
         {0, 1, 0}},
        {"select ':x', \"a:b\" from t where d = :d",
         "select ':x', \"a:b\" from t where d = ?",
         {QStringLiteral("d")},
         {0}},
        {"select 'it''s :no' from t", "select 'it''s :no' from t", {}, {}},
        {"select a::text from t -- :c\nwhere x = :x",
         "select a::text from t  \nwhere x = ?",
         {QStringLiteral("x")},
         {0}},
        {"select /* :c */ 1 from t where f = :cod_empr",
         "select   1 from t where f = ?",
         {QStringLiteral("cod_empr")},
         {0}},
        {"select 10:30, : x from t", "select 10:30, : x from t", {}, {}},
        {"where a=:P_COD_EMPR)", "where a=?)", {QStringLiteral("P_COD_EMPR")}, {0}},
    };
    for (const auto& c : cases) {
        const auto r = parseStatement(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(r.names, c.names) << c.sql;
        EXPECT_EQ(r.placeholders, c.placeholders) << c.sql;
        EXPECT_FALSE(r.severalStatements) << c.sql;
    }
}

TEST(ParamScanner, NoticesASecondStatement)
{
    // A semicolon counts only when something other than blanks follows it, outside quotes and
    // comments.
    EXPECT_TRUE(parseStatement(QStringLiteral("delete from t; drop table t")).severalStatements);
    EXPECT_TRUE(parseStatement(QStringLiteral("select 1;select 2")).severalStatements);
    EXPECT_FALSE(parseStatement(QStringLiteral("delete from t;  \n")).severalStatements);
    EXPECT_FALSE(parseStatement(QStringLiteral("select ';drop' from t")).severalStatements);
    EXPECT_FALSE(parseStatement(QStringLiteral("select 1 -- ; drop\n")).severalStatements);
}
