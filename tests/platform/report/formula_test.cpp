/*
 * Follows formulas from their text to the printed page, in texts, highlights and conditions. The
 * fixture owns a dataset of one row and builds reports around it, with a variable callback and
 * registered functions; its tests call prepare() and look the results up by object name. The
 * remaining tests need no report and work on parseText, Condition and ReportTemplate directly. A
 * report is given only a raw pointer to the dataset, so it must not outlive the fixture.
 */
#include "clock.h"
#include "exceptions.h"
#include "expression.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace reporttest;
using platform::EVariantTypeCastError;
using platform::Exception;
using platform::FixedClock;
using platform::TDateTime;
using platform::report::Condition;
using platform::report::Expression;
using platform::report::parseText;
using platform::report::Report;
using platform::report::ReportFunction;
namespace msg = platform::report::msg;

namespace {

// One employee row, two functions of the report and a variable answered by the program.
class ReportFormula : public ::testing::Test
{
protected:
    ReportFormula()
    {
        // With a single row, SUM of a field equals the field itself, so the expected totals can be
        // worked out from the values here.
        rows = makeDataset(QStringLiteral("QryDatos"),
                           {{QStringLiteral("NOM_EMPL"), FieldType::String, 20, {}, false},
                            {QStringLiteral("APE_EMPL"), FieldType::String, 20, {}, false},
                            {QStringLiteral("VAL_SUEL"), FieldType::Float, 0, {}, false},
                            {QStringLiteral("VAL_PRIT"), FieldType::Float, 0, {}, false}},
                           {{Variant(QStringLiteral("Ana")), Variant(QStringLiteral("Ruiz")),
                             Variant(1234.5), Variant(1500.0)}});
    }

    // The report of one master band over QryDatos holding the object, and a summary holding
    // the other when it has a name.
    Report report(const ReportObject& row, const ReportObject& summary = {})
    {
        ReportTemplate t;
        t.bands = {band(Band::Kind::MasterData, {}, 10, QStringLiteral("QryDatos"), {row})};
        // The summary band depends on the object having a name, so a test that wants one must set
        // it.
        if (!summary.name.isEmpty())
            t.bands.append(band(Band::Kind::Summary, {}, 10, {}, {summary}));
        Report r(t);
        r.addDataSource(QStringLiteral("QryDatos"), rows.get());
        // Returning false tells the report that the name is not known here. The comparison ignores
        // case, so a formula may write the variable either way.
        r.setVariableCallback([](const QString& name, Variant& value) {
            if (name.compare(QLatin1String("gStTitulo"), Qt::CaseInsensitive) != 0)
                return false;
            value = Variant(QStringLiteral("Nómina"));
            return true;
        });
        // Registered in a case other than the one the formulas use.
        r.registerFunction(
            {QStringLiteral("DOBLE"), QStringLiteral("Pruebas"),
             QStringLiteral("El doble de un número"),
             [](const QList<Variant>& args) { return Variant(args.value(0).toDouble() * 2); }});
        r.registerFunction({QStringLiteral("mayusculas"), QStringLiteral("Pruebas"),
                            QStringLiteral("El texto en mayúsculas"),
                            [](const QList<Variant>& args) {
                                return Variant(args.value(0).toString().toUpper());
                            }});
        // Returns how many arguments arrived, which shows how the parser split a call.
        r.registerFunction(
            {QStringLiteral("Cuenta"), QStringLiteral("Pruebas"),
             QStringLiteral("Cuántos argumentos recibe"),
             [](const QList<Variant>& args) { return Variant(std::int64_t{args.size()}); }});
        return r;
    }

    // Each object is named F, the name by which the tests find the printed text and which the
    // error messages quote.
    static ReportObject object(const QString& text)
    {
        return textObject(QStringLiteral("F"), QRectF(0, 0, 150, 5), text);
    }

    // TDateTime counts in days, so adding 0.5 sets the clock to noon.
    FixedClock clock{TDateTime::encodeDate(2026, 3, 14) + 0.5};
    std::unique_ptr<SClientDataSet> rows;
};

TEST_F(ReportFormula, PrintsWhatTheFormulaWorksOut)
{
    // Inside a call a comma separates arguments, so Cuenta(1,5, 2) receives 1, 5 and 2 and prints
    // 3. A closing bracket within quotes does not end the expression, and a doubled quote stands
    // for one. Division comes before joining: 1500 / 4 gives 375, and then the text is added. The
    // nested Doble calls turn 1500 into 3000 and then 6000.
    const struct
    {
        const char* text;
        const char* printed;
    } cases[] = {
        {"[QryDatos.NOM_EMPL & ' ' & QryDatos.APE_EMPL]", "Ana Ruiz"},
        {"[QryDatos.VAL_SUEL * 2]", "2469"},
        {"[Mayusculas(QryDatos.NOM_EMPL & ' ' & mayusculas(QryDatos.APE_EMPL))]", "ANA RUIZ"},
        {"[doble(Doble(QryDatos.VAL_PRIT))]", "6000"},
        {"[Mayusculas('a]b')] y [Mayusculas('c''d')]", "A]B y C'D"},
        {"Total: [QryDatos.VAL_PRIT + 1] ([gStTitulo & '!'])", "Total: 1501 (Nómina!)"},
        {"[QryDatos.VAL_PRIT / 4 & ' c/u']", "375 c/u"},
        {"[Cuenta(1,5, 2)] [Cuenta()] [Cuenta((1))]", "3 0 1"},
        {"[PAGE# & '/' & LINE#]", "1/1"},
        {"[PAGE# & ' de ' & TotalPages#]", "1 de 1"},
        {"[(QryDatos.VAL_SUEL)]", "1234,5"},
        // Today's forms beside a formula print as they did.
        {"[QryDatos.NOM_EMPL] [QryDatos.VAL_SUEL] [[x] [Doble(2)]", "Ana 1234,5 [x] 4"},
    };
    for (const auto& c : cases) {
        // Each case gets a new report, so nothing carries over from one prepare() to the next.
        Report r = report(object(QString::fromUtf8(c.text)));
        EXPECT_EQ(textsNamed(r.prepare(), QStringLiteral("F")),
                  QStringList{QString::fromUtf8(c.printed)})
            << c.text;
    }
}

TEST_F(ReportFormula, SumsAndDisplayFormatsApplyInsideFormulas)
{
    // The sum is 1500, and doubling it gives 3000. The display format is applied to the result of
    // the formula, not to the sum inside it.
    ReportObject total = object(QStringLiteral("[SUM(QryDatos.VAL_PRIT) * 2]"));
    total.name = QStringLiteral("Total");
    total.format = QStringLiteral("#,##0.00");
    Report r = report(object(QStringLiteral("[QryDatos.NOM_EMPL]")), total);
    EXPECT_EQ(textsNamed(r.prepare(), QStringLiteral("Total")),
              QStringList{QStringLiteral("3.000,00")});
}

TEST_F(ReportFormula, AHighlightMayCallAFunction)
{
    // Doble gives 3000 for the row, which is above 2999 but not above 3000, so the two limits lie
    // on either side of the change.
    for (const auto& [limit, filled] : {std::pair{2999, true}, std::pair{3000, false}}) {
        ReportObject o = object(QStringLiteral("[QryDatos.NOM_EMPL]"));
        o.highlight = QStringLiteral("[Doble(QryDatos.VAL_PRIT)] > %1").arg(limit);
        o.highlightFill = Qt::yellow;
        Report r = report(o);
        const PageModel model = r.prepare();
        const QList<const PageItem*> items = itemsNamed(model.pages.front(), QStringLiteral("F"));
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.front()->fill == QColor(Qt::yellow), filled) << limit;
    }
}

TEST_F(ReportFormula, RefusesWhatCannotBeWorkedOut)
{
    // A function that is not registered is reported by its name alone, even when nested in a known
    // call or used only in a highlight. Text that cannot be parsed is reported together with the
    // object that holds it. In the fourth case the open quote swallows the closing bracket, so the
    // error is an unclosed expression and not a bad formula.
    const struct
    {
        const char* text;
        const char* highlight;
        QString message;
    } cases[] = {
        {"[Nada(QryDatos.VAL_PRIT)]", "", msg::unregisteredFunction(QStringLiteral("Nada"))},
        {"[Doble(Ninguna(1))]", "", msg::unregisteredFunction(QStringLiteral("Ninguna"))},
        {"x", "[Otra()] > 0", msg::unregisteredFunction(QStringLiteral("Otra"))},
        {"[Mayusculas('abc)]", "",
         msg::inObject(QStringLiteral("F"),
                       msg::unclosedExpression(QStringLiteral("[Mayusculas('abc)]")))},
        {"[Doble(1]", "",
         msg::inObject(QStringLiteral("F"),
                       msg::badFormula(QStringLiteral("Doble(1"),
                                       QStringLiteral("falta ')' en la llamada a 'Doble'")))},
        {"[SUM(X) * 2]", "",
         msg::inObject(
             QStringLiteral("F"),
             msg::badFormula(QStringLiteral("SUM(X) * 2"),
                             QStringLiteral("SUM necesita un campo: SUM(Fuente.CAMPO)")))},
        {"[QryDatos.NOM_EMPL &]", "",
         msg::inObject(QStringLiteral("F"),
                       msg::badFormula(QStringLiteral("QryDatos.NOM_EMPL &"),
                                       QStringLiteral("se esperaba un valor al final")))},
        {"[and 1]", "",
         msg::inObject(QStringLiteral("F"),
                       msg::badFormula(QStringLiteral("and 1"),
                                       QStringLiteral("palabra desconocida 'and'")))},
    };
    for (const auto& c : cases) {
        ReportObject o = object(QString::fromUtf8(c.text));
        o.highlight = QString::fromUtf8(c.highlight);
        // Building the report stays outside the try block: these errors are expected from
        // prepare(), and one raised earlier would end the test.
        Report r = report(o);
        try {
            r.prepare();
            ADD_FAILURE() << "prepared: " << c.text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message) << c.text;
        }
    }
}

TEST_F(ReportFormula, AFunctionRefusingItsArgumentStopsTheReport)
{
    // The function itself raises, as x does not convert to a number. The exception must come out
    // of prepare() with its own type.
    Report r = report(object(QStringLiteral("[Doble('x')]")));
    EXPECT_THROW(r.prepare(), EVariantTypeCastError);
}

TEST_F(ReportFormula, FunctionNamesAreOneInEitherCase)
{
    Report r = report(object(QStringLiteral("[doble(2)]")));
    // The name differs only in case from DOBLE, so this replaces the earlier function. The entry
    // keeps its first place in the list but takes the new spelling and category, and doble(2) now
    // gives 6 instead of 4.
    r.registerFunction(
        {QStringLiteral("Doble"), QStringLiteral("Otra"), QStringLiteral("El triple"),
         [](const QList<Variant>& args) { return Variant(args.value(0).toDouble() * 3); }});
    QStringList names;
    for (const ReportFunction& f : r.functions())
        names << f.name + QLatin1Char('/') + f.category;
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Doble/Otra"), QStringLiteral("mayusculas/Pruebas"),
                           QStringLiteral("Cuenta/Pruebas")}));
    EXPECT_EQ(textsNamed(r.prepare(), QStringLiteral("F")), QStringList{QStringLiteral("6")});
}

TEST(ReportFormulaText, ABracketIsASingleValueOrAFormula)
{
    using K = Expression::Kind;
    // A lone reference keeps its own kind, and an operator or a call to a registered function's
    // name makes the bracket a formula. Called functions are listed in the order they appear, the
    // outer one before those in its arguments.
    const struct
    {
        const char* text;
        K kind;
        const char* functions; // as a list with commas
    } cases[] = {
        {"A.B", K::Field, ""},          {"SUM(A.B)", K::Sum, ""},
        {"gStTitulo", K::Variable, ""}, {"PAGE#", K::Page, ""},
        {"A.B * 2", K::Formula, ""},    {"F(G(A.B), 'x]') & H()", K::Formula, "F,G,H"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QList<platform::report::TextSegment> parts =
            parseText(QLatin1Char('[') + text + QLatin1Char(']'));
        // Both checks are fatal because the expression is dereferenced right after them.
        ASSERT_EQ(parts.size(), 1) << c.text;
        ASSERT_TRUE(parts.front().expression) << c.text;
        const Expression& e = *parts.front().expression;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.text, text) << c.text;
        // A single value has no formula object, so the pointer is tested first and an empty list
        // is expected.
        EXPECT_EQ(e.formula ? e.formula->functions().join(QLatin1Char(',')) : QString(),
                  QString::fromUtf8(c.functions))
            << c.text;
    }
}

TEST(ReportFormulaText, AConditionWorksOutFormulasInItsBrackets)
{
    // Bare references stay out of conditions; in brackets they are formulas.
    EXPECT_THROW(Condition::parse(QStringLiteral("A.B = 'x'")), Exception);
    const Condition c = Condition::parse(QStringLiteral("[A.B & 'y'] = 'xy' and [Uno() + 1] = 2"));
    EXPECT_EQ(c.functions(), QStringList{QStringLiteral("Uno")});
    // Answers any field with x and anything else with an empty Variant.
    const auto resolve = [](const Expression& e) {
        return e.kind == Expression::Kind::Field ? Variant(QStringLiteral("x")) : Variant();
    };
    EXPECT_THROW(c.evaluate(resolve), Exception); // nobody answers the call
    // With both callbacks the left side joins x and y, and on the right Uno returns 1, so 1 + 1 =
    // 2 holds as well.
    EXPECT_TRUE(c.evaluate(resolve, platform::FormatSettings::spanish(),
                           [](const QString&, const QList<Variant>&) { return Variant(1); }));
    // Unlike a condition, a formula parsed by itself takes bare references. The comma here is a
    // decimal sign, as it stands outside a call, and the number is joined with a comma again.
    EXPECT_EQ(Condition::parseFormula(QStringLiteral("A.B & 1,5")).value(resolve).toString(),
              QStringLiteral("x1,5"));
}

TEST(ReportTemplateNames, UniqueNameTakesTheFirstFreeNumber)
{
    ReportTemplate t;
    EXPECT_EQ(t.uniqueName(QStringLiteral("Memo")), QStringLiteral("Memo1"));
    // The objects hold the numbers 1, 2 and 4, two of them in another case, and only the band
    // holds 3.
    t.bands = {band(Band::Kind::PageHeader, QStringLiteral("Memo3"), 10, {},
                    {textObject(QStringLiteral("Memo1"), QRectF(0, 0, 10, 5), {}),
                     textObject(QStringLiteral("MEMO2"), QRectF(0, 0, 10, 5), {})}),
               band(Band::Kind::Summary, {}, 10, {},
                    {textObject(QStringLiteral("memo4"), QRectF(0, 0, 10, 5), {})})};
    // A band is no object: its name is free for one.
    EXPECT_EQ(t.uniqueName(QStringLiteral("Memo")), QStringLiteral("Memo3"));
    // The name is worked out before the object is added. Afterwards 1 to 4 are taken, which makes
    // Memo5 the next one free.
    t.bands[1].objects.append(textObject(t.uniqueName(QStringLiteral("Memo")), {0, 0, 10, 5}, {}));
    EXPECT_EQ(t.uniqueName(QStringLiteral("Memo")), QStringLiteral("Memo5"));
    EXPECT_EQ(t.uniqueName(QStringLiteral("Linea")), QStringLiteral("Linea1"));
    // A band and an object that share the name Memo3 pass validation too.
    EXPECT_NO_THROW(t.validate());
}

TEST(ReportTemplateNames, TwoObjectsOfOneNameAreRefused)
{
    ReportTemplate t;
    // The two objects without a name must not count as duplicates of each other. The clash lies
    // across two bands and differs in case, so names are compared over the whole template.
    t.bands = {
        band(Band::Kind::PageHeader, {}, 10, {},
             {textObject(QStringLiteral("Memo1"), QRectF(0, 0, 10, 5), {}),
              textObject({}, QRectF(0, 0, 10, 5), {}), textObject({}, QRectF(0, 0, 10, 5), {})}),
        band(Band::Kind::Summary, {}, 10, {},
             {textObject(QStringLiteral("MEMO1"), QRectF(0, 0, 10, 5), {})})};
    try {
        t.validate();
        ADD_FAILURE() << "two objects named Memo1 were accepted";
    } catch (const Exception& e) {
        // The message names the later of the two objects, in its own spelling.
        EXPECT_EQ(e.message(), msg::duplicateName(QStringLiteral("MEMO1")));
    }
    // The same template is refused on its way through XML too, so a file cannot bring in the
    // duplicate.
    EXPECT_THROW(ReportTemplate::fromXml(t.toXml()), Exception);
    t.bands[1].objects.front().name = QStringLiteral("Memo2");
    EXPECT_NO_THROW(t.validate());
}

TEST(ReportTemplateNames, AFormulaSurvivesTheXmlForm)
{
    ReportTemplate t;
    // The formula holds an ampersand, angle brackets and a quoted closing bracket, which have to
    // come through XML unchanged for the two templates to be equal.
    t.bands = {band(Band::Kind::Summary, {}, 10, {},
                    {textObject(QStringLiteral("Memo1"), QRectF(0, 0, 10, 5),
                                QStringLiteral("[A.B & ' <y> ' & F('a]b', 2)]"))})};
    EXPECT_EQ(ReportTemplate::fromXml(t.toXml()), t);
}

} // namespace
