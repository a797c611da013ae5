/*
 * Checks the small language in which reports write references, texts with bracketed parts, and
 * conditions. Parsing needs no data: it either yields an object or raises. Values come in only
 * when a condition is evaluated, through a callback that is asked for each reference, which is the
 * part rowValue plays here.
 */
#include "exceptions.h"
#include "expression.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::Exception;
using platform::Variant;
using platform::report::Condition;
using platform::report::Expression;
using platform::report::parseText;

namespace {

TEST(ReportExpression, RecognisesEveryKind)
{
    using K = Expression::Kind;
    // Keywords are recognised in any case, while the names of sources, fields and variables keep
    // the case they were written in. Blanks around the text or inside SUM are dropped.
    const struct
    {
        const char* text;
        K kind;
        const char* source;
        const char* name;
    } cases[] = {
        {"PAGE#", K::Page, "", ""},
        {"Page#", K::Page, "", ""},
        {"TotalPages#", K::TotalPages, "", ""},
        {"date", K::Date, "", ""},
        {"TIME", K::Time, "", ""},
        {"LINE#", K::Line, "", ""},
        {"QryGnEmpre.NOM_EMPR", K::Field, "QryGnEmpre", "NOM_EMPR"},
        {" Resol.val_educ ", K::Field, "Resol", "val_educ"},
        {"SUM(NM_PRTPD.DIA_EXPE)", K::Sum, "NM_PRTPD", "DIA_EXPE"},
        {"sum( A.B )", K::Sum, "A", "B"},
        {"gStTituloReporte", K::Variable, "", "gStTituloReporte"},
    };
    for (const auto& c : cases) {
        const Expression e = Expression::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.source, QString::fromUtf8(c.source)) << c.text;
        EXPECT_EQ(e.name, QString::fromUtf8(c.name)) << c.text;
    }
}

TEST(ReportExpression, RefusesWhatNamesNothing)
{
    // A reference has at most one dot with a name on each side of it, and SUM accepts only a field
    // with its source.
    for (const char* text : {"", " ", "a b", ".F", "S.", "SUM(X)", "SUM()", "x-y", "A.B.C"})
        EXPECT_THROW(Expression::parse(QString::fromUtf8(text)), Exception) << text;
}

TEST(ReportText, CutsLiteralsAndExpressions)
{
    const auto parts = parseText(QStringLiteral("Página [PAGE#] de [TotalPages#]"));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].literal, QStringLiteral("Página "));
    EXPECT_EQ(parts[1].expression->kind, Expression::Kind::Page);
    EXPECT_EQ(parts[2].literal, QStringLiteral(" de "));
    EXPECT_EQ(parts[3].expression->kind, Expression::Kind::TotalPages);

    // A doubled opening bracket stands for one literal bracket, and a closing one outside an
    // expression is ordinary text, so the whole becomes a single literal.
    const auto escaped = parseText(QStringLiteral("[[x] y]"));
    ASSERT_EQ(escaped.size(), 1);
    EXPECT_EQ(escaped[0].literal, QStringLiteral("[x] y]"));

    EXPECT_THROW(parseText(QStringLiteral("NIT: [QryGnEmpre.NIT_EMPR")), Exception);
}

// Resolves the line counter and two fields of a row.
Variant rowValue(const Expression& e, int line)
{
    switch (e.kind) {
    case Expression::Kind::Line:
        return Variant(line);
    case Expression::Kind::Field:
        if (e.name == QLatin1String("POR_REAJ"))
            return Variant(2.5);
        if (e.name == QLatin1String("TIT_ESPE"))
            return Variant(QStringLiteral("S"));
        // Other fields, such as NULO in the cases below, are null.
        return Variant::null();
    default:
        return {};
    }
}

TEST(ReportCondition, EvaluatesTheLanguage)
{
    // The words odd and even test the line number. Multiplication binds tighter than addition, so
    // 1 + 2 * 3 is 7, and 2.5 * 2 - 1 is 4. Decimals may be written with a comma or a point. A
    // null counts as false by itself and equals the empty string, while a number other than zero
    // counts as true.
    const struct
    {
        const char* condition;
        int line;
        bool expected;
    } cases[] = {
        {"odd", 1, true},
        {"odd", 2, false},
        {"EVEN", 2, true},
        {"even", 3, false},
        {"([LINE#] mod 2) <> 0", 3, true},
        {"([LINE#] mod 2) <> 0", 4, false},
        {"[LINE#] mod 3 = 0", 6, true},
        {"not odd", 1, false},
        {"odd and [R.POR_REAJ] > 2", 1, true},
        {"odd and [R.POR_REAJ] > 3", 1, false},
        {"even or [R.TIT_ESPE] = 'S'", 1, true},
        {"[R.POR_REAJ] >= 2,5 and [R.POR_REAJ] <= 2.5", 1, true},
        {"[R.POR_REAJ] * 2 - 1 = 4", 1, true},
        {"-[LINE#] < 0", 1, true},
        {"[R.TIT_ESPE] <> 'N'", 1, true},
        {"'it''s' = 'it''s'", 1, true},
        {"[R.NULO]", 1, false},
        {"[R.NULO] = ''", 1, true},
        {"[R.POR_REAJ]", 1, true},
        {"not (odd or even)", 5, false},
        {"1 + 2 * 3 = 7", 1, true},
    };
    for (const auto& c : cases) {
        const Condition cond = Condition::parse(QString::fromUtf8(c.condition));
        EXPECT_EQ(cond.evaluate([&](const Expression& e) { return rowValue(e, c.line); }),
                  c.expected)
            << c.condition << " at line " << c.line;
    }
}

TEST(ReportCondition, EmptyIsFalseAndBadTextIsRefused)
{
    const Condition empty = Condition::parse(QStringLiteral("  "));
    EXPECT_TRUE(empty.isEmpty());
    // The callback would answer 1, which counts as true, so the false result comes from the
    // condition being empty.
    EXPECT_FALSE(empty.evaluate([](const Expression&) { return Variant(1); }));

    for (const char* text : {"odd and", "(odd", "odd)", "[LINE#", "'abc", "[LINE#] ?? 2",
                             "sometimes", "= 1", "[a b] = 1"})
        EXPECT_THROW(Condition::parse(QString::fromUtf8(text)), Exception) << text;
}

TEST(ReportCondition, ModuloByZeroRaises)
{
    // The zero divisor passes the parser and raises only when the condition is evaluated.
    const Condition cond = Condition::parse(QStringLiteral("[LINE#] mod 0 = 1"));
    EXPECT_THROW(cond.evaluate([](const Expression& e) { return rowValue(e, 1); }),
                 platform::EZeroDivide);
}

TEST(ReportCondition, ListsTheExpressionsItReads)
{
    const Condition cond = Condition::parse(QStringLiteral("odd and [SUM(A.B)] > [LIMITE]"));
    const QList<Expression> used = cond.expressions();
    // The word odd reads the line number and so counts as the first expression, although it has no
    // brackets.
    ASSERT_EQ(used.size(), 3);
    EXPECT_EQ(used[0].kind, Expression::Kind::Line);
    EXPECT_EQ(used[1].kind, Expression::Kind::Sum);
    EXPECT_EQ(used[2].kind, Expression::Kind::Variable);
}

} // namespace
