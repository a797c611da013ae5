/*
 * Checks how MasterText cuts a SQL statement into select, from, where and order pieces by
 * searching for keywords as plain letters. Each case lists the positions and pieces expected from
 * one text, including texts where a column name misleads the search.
 */
#include "sqltext.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::MasterText;

TEST(MasterText, CutsTheOriginalAtKeywordsFoundInUpperCase)
{
    const struct
    {
        QString sql;
        // Positions count from 1, and 0 means the keyword was not found: "SELECT a " has nine
        // characters, so FROM is at 10.
        qsizetype from, where, order;
        QString select, fromPart, wherePart, orderPart, withoutOrder;
    } cases[] = {
        {QStringLiteral("select * from gn_empre e where e.nom_empr = 'Abc' order by e.cod_empr"),
         10, 26, 51, QStringLiteral("select * "), QStringLiteral("from gn_empre e "),
         QStringLiteral("where e.nom_empr = 'Abc' "), QStringLiteral("order by e.cod_empr"),
         QStringLiteral("select * from gn_empre e where e.nom_empr = 'Abc'")},
        {QStringLiteral("SELECT a FROM t ORDER BY a"), 10, 0, 17, QStringLiteral("SELECT a "),
         QStringLiteral("FROM t "), QString(), QStringLiteral("ORDER BY a"),
         QStringLiteral("SELECT a FROM t")},
        {QStringLiteral("SELECT a FROM t WHERE x = 1"), 10, 17, 0, QStringLiteral("SELECT a "),
         QStringLiteral("FROM t "), QStringLiteral("WHERE x = 1"), QString(),
         QStringLiteral("SELECT a FROM t WHERE x = 1")},
        // A column holding the letters of a keyword moves the cut: the text is not parsed.
        {QStringLiteral("SELECT fromx FROM t"), 8, 0, 0, QStringLiteral("SELECT "),
         QStringLiteral("fromx FROM t"), QString(), QString(),
         QStringLiteral("SELECT fromx FROM t")},
        // Accented letters keep their place: only a to z change case.
        {QStringLiteral("SELECT año FROM t where ñ = 1"), 12, 19, 0, QStringLiteral("SELECT año "),
         QStringLiteral("FROM t "), QStringLiteral("where ñ = 1"), QString(),
         QStringLiteral("SELECT año FROM t where ñ = 1")},
        // A keyword before the previous cut is not a cut: pieces never overlap.
        {QStringLiteral("SELECT whereby FROM t"), 16, 8, 0, QStringLiteral("SELECT whereby "),
         QStringLiteral("FROM t"), QString(), QString(), QStringLiteral("SELECT whereby FROM t")},
        {QStringLiteral("VALUES (1)"), 0, 0, 0, QStringLiteral("VALUES (1)"), QString(), QString(),
         QString(), QStringLiteral("VALUES (1)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const MasterText m(c.sql);
        EXPECT_EQ(m.fromPos, c.from);
        // A position can be set while its piece is empty: in "SELECT whereby FROM t" the letters
        // are found at 8, before FROM at 16, so there is no where piece.
        EXPECT_EQ(m.wherePos, c.where);
        EXPECT_EQ(m.orderPos, c.order);
        EXPECT_EQ(m.selectPart, c.select);
        EXPECT_EQ(m.fromPart, c.fromPart);
        EXPECT_EQ(m.wherePart, c.wherePart);
        EXPECT_EQ(m.orderPart, c.orderPart);
        // Also drops the blank left before the order piece, which the piece ahead of it keeps.
        EXPECT_EQ(m.withoutOrder(), c.withoutOrder);
        // Joined again, the pieces give the text in its own case, so no cut loses or repeats a
        // character.
        EXPECT_EQ(m.selectPart + m.fromPart + m.wherePart + m.orderPart, c.sql);
    }
}
