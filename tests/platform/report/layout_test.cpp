/*
 * Checks how a report template and its data become laid out pages. Each test fills a
 * ReportTemplate with bands and objects, hands it to a Report and reads back the PageModel that
 * prepare() returns: page count, texts in printing order, and the rectangles, fills and kinds of
 * the items found by object name. Datasets are registered as raw pointers, so the test keeps them
 * alive until prepare() has run. Some tests then change the template through reportTemplate() and
 * prepare the same Report again. Positions are in millimetres from the page corner, so the margins
 * are part of the expected values.
 */
#include "clock.h"
#include "exceptions.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "testsupport.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace reporttest;
using platform::Exception;
using platform::FixedClock;
using platform::TDateTime;
using platform::report::Report;
namespace msg = platform::report::msg;

namespace {

constexpr double top = 10;                // the default margins
// Gives 269.4, the lower limit for printed content. A 10 mm page footer therefore starts at 259.4,
// and data rows must end at or above that line.
constexpr double pageBottom = 279.4 - 10; // letter, portrait

// Counts from 1 to count inclusive, so the number in a text is one more than its list index. A
// count of zero gives an empty list.
QStringList numbered(const QString& prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << prefix + QString::number(i);
    return out;
}

class ReportLayout : public ::testing::Test
{
protected:
    // Noon on 14 March 2026: the half added to the date is half a day. It is not passed to any
    // Report here, yet the [DATE] and [TIME] expectations of the display format test depend on
    // this exact instant.
    FixedClock clock{TDateTime::encodeDate(2026, 3, 14) + 0.5};
};

TEST_F(ReportLayout, ListingSpreadsOverPagesWithHeadersAndFooters)
{
    ReportTemplate t;
    t.bands = {
        band(Band::Kind::PageHeader, {}, 10, {},
             {textObject(QStringLiteral("Head"), QRectF(0, 0, 100, 5),
                         QStringLiteral("Listado de prueba"))}),
        band(Band::Kind::ReportTitle, {}, 10, {},
             {textObject(QStringLiteral("Title"), QRectF(0, 0, 100, 5),
                         QStringLiteral("Resultado del proceso"))}),
        band(
            Band::Kind::ColumnHeader, {}, 5, {},
            {textObject(QStringLiteral("Cols"), QRectF(0, 0, 100, 5), QStringLiteral("EMPLEADO"))}),
        band(Band::Kind::MasterData, {}, 10, QStringLiteral("Lista"),
             {textObject(QStringLiteral("Row"), QRectF(0, 0, 100, 10),
                         QStringLiteral("[Lista.TXT]"))}),
        band(Band::Kind::Summary, {}, 5, {},
             {textObject(QStringLiteral("End"), QRectF(0, 0, 100, 5), QStringLiteral("Fin"))}),
        band(Band::Kind::PageFooter, {}, 10, {},
             {textObject(QStringLiteral("Foot"), QRectF(0, 0, 100, 5),
                         QStringLiteral("Página [PAGE#] de [TotalPages#]"))}),
    };
    // Fifty rows of 10 mm split as 22 + 23 + 5, so the run covers a first page, a full middle page
    // and a short last page with room left for the summary.
    const auto rows = textDataset(QStringLiteral("Lista"), numbered(QStringLiteral("Fila "), 50));
    Report report(t);
    // The band asks for "Lista" and the source is registered as "LISTA": the lookup of data
    // sources must ignore case for this test to print anything.
    report.addDataSource(QStringLiteral("LISTA"), rows.get());
    const PageModel model = report.prepare();

    // 259.4 mm inside the margins, less header and footer: the first page also holds the title
    // and the column header (224.4 mm, 22 rows), the others the column header (234.4 mm, 23).
    ASSERT_EQ(model.pageCount(), 3);
    // Because numbering starts at 1, mid(22) on the first 45 texts leaves "Fila 23" to "Fila 45",
    // and mid(45) on all fifty leaves "Fila 46" to "Fila 50".
    const QList<QStringList> expectedRows = {
        numbered(QStringLiteral("Fila "), 22),
        numbered(QStringLiteral("Fila "), 45).mid(22),
        numbered(QStringLiteral("Fila "), 50).mid(45),
    };
    for (int p = 0; p < 3; ++p) {
        const Page& page = model.pages[p];
        EXPECT_EQ(page.size, QSizeF(215.9, 279.4));
        const QStringList texts = page.texts();
        // Stops the test before front() and back() are used on an empty list.
        ASSERT_GE(texts.size(), 3);
        EXPECT_EQ(texts.front(), QStringLiteral("Listado de prueba"));
        // The page header has to come first and the page footer last in printing order. Page 1
        // must already say "de 3", a number that is known only after the last page is laid out, so
        // it has to be filled in afterwards.
        EXPECT_EQ(texts.back(), QStringLiteral("Página %1 de 3").arg(p + 1));
        EXPECT_EQ(texts.contains(QStringLiteral("Resultado del proceso")), p == 0);
        EXPECT_TRUE(texts.contains(QStringLiteral("EMPLEADO")));
        EXPECT_EQ(texts.contains(QStringLiteral("Fin")), p == 2);

        const QList<const PageItem*> head = itemsNamed(page, QStringLiteral("Head"));
        ASSERT_EQ(head.size(), 1);
        EXPECT_DOUBLE_EQ(head[0]->rect.top(), top);
        EXPECT_DOUBLE_EQ(head[0]->rect.left(), 10);
        const QList<const PageItem*> foot = itemsNamed(page, QStringLiteral("Foot"));
        ASSERT_EQ(foot.size(), 1);
        // The footer sits at the bottom margin (259.4 mm) on the last page too, where five rows
        // and the summary end far above it.
        EXPECT_DOUBLE_EQ(foot[0]->rect.top(), pageBottom - 10);

        QStringList rowTexts;
        const QList<const PageItem*> rowItems = itemsNamed(page, QStringLiteral("Row"));
        for (const PageItem* item : rowItems)
            rowTexts << item->text;
        EXPECT_EQ(rowTexts, expectedRows[p]) << "page " << p + 1;
        ASSERT_FALSE(rowItems.isEmpty());
        // On page 1 the rows start below margin 10, header 10, title 10 and column header 5, at 35
        // mm. Later pages have no title and start at 25 mm.
        EXPECT_DOUBLE_EQ(rowItems.front()->rect.top(), top + 10 + (p == 0 ? 15 : 5));
        // Rows end at 255 mm on both full pages (35 + 22 * 10 and 25 + 23 * 10), and one more
        // would pass 259.4. The small tolerance absorbs rounding from summing heights.
        EXPECT_LE(rowItems.back()->rect.bottom(), pageBottom - 10 + 1e-9);
    }
}

TEST_F(ReportLayout, StretchingTextGrowsItsBandAndPushesWhatFollows)
{
    ReportObject value =
        textObject(QStringLiteral("Valor"), QRectF(0, 0, 60, 5), QStringLiteral("[Lista.TXT]"));
    // Grow lets the object become taller than designed when its text needs more lines, and the
    // band grows with it.
    value.stretch = ReportObject::Stretch::Grow;
    ReportObject cell =
        textObject(QStringLiteral("Celda"), QRectF(60, 0, 20, 5), QStringLiteral("[LINE#]"));
    // ToBand makes the object follow the final height of its band, whatever its own text needs.
    cell.stretch = ReportObject::Stretch::ToBand;
    // Same text and box as the growing object but with the default stretch mode, as the control
    // case.
    ReportObject fixed =
        textObject(QStringLiteral("Fijo"), QRectF(0, 0, 60, 5), QStringLiteral("[Lista.TXT]"));
    ReportTemplate t;
    t.bands = {
        band(Band::Kind::MasterData, {}, 10, QStringLiteral("Lista"),
             {value, cell,
              textObject(QStringLiteral("Debajo"), QRectF(0, 5, 60, 4), QStringLiteral("debajo")),
              textObject(QStringLiteral("Lado"), QRectF(85, 5, 30, 4), QStringLiteral("lado"))}),
        band(Band::Kind::MasterData, {}, 10, QStringLiteral("Otra"), {fixed}),
    };
    const QString longText =
        QStringLiteral("Texto largo que no cabe en una línea ").repeated(12).trimmed();
    const auto rows = textDataset(QStringLiteral("Lista"), {longText, QStringLiteral("corto")});
    const auto other = textDataset(QStringLiteral("Otra"), {longText});
    Report report(t);
    report.addDataSource(QStringLiteral("Lista"), rows.get());
    report.addDataSource(QStringLiteral("Otra"), other.get());
    const PageModel model = report.prepare();
    ASSERT_EQ(model.pageCount(), 1);
    const Page& page = model.pages[0];

    const auto values = itemsNamed(page, QStringLiteral("Valor"));
    ASSERT_EQ(values.size(), 2);
    // The designed height is 5 mm, so this is only the extra part. It is measured instead of
    // written as a number because it depends on how the font wraps the text; the checks below are
    // relative to it.
    const double growth = values[0]->rect.height() - 5;
    EXPECT_GT(growth, 5.0) << "a dozen phrases need several lines";
    EXPECT_EQ(values[0]->text, longText);
    EXPECT_DOUBLE_EQ(values[1]->rect.height(), 5.0) << "a short value keeps the designed height";

    // The object below moves down by the growth, the one beside does not, the cell reaches the
    // bottom of the grown band, and the next row starts below it.
    const auto below = itemsNamed(page, QStringLiteral("Debajo"));
    const auto beside = itemsNamed(page, QStringLiteral("Lado"));
    const auto cells = itemsNamed(page, QStringLiteral("Celda"));
    ASSERT_EQ(below.size(), 2);
    ASSERT_EQ(beside.size(), 2);
    ASSERT_EQ(cells.size(), 2);
    // "Debajo" was designed at y = 5, exactly where the 5 mm value ends, so after growth it must
    // still touch the bottom of the value.
    EXPECT_DOUBLE_EQ(below[0]->rect.top(), values[0]->rect.bottom());
    // "Lado" starts at x = 85, to the right of the value, which ends at x = 60. With no horizontal
    // overlap it keeps its designed offset of 5 mm.
    EXPECT_DOUBLE_EQ(beside[0]->rect.top(), values[0]->rect.top() + 5);
    // The band grows by the same amount as the text: with a value 25 mm high the growth is 20 and
    // a 10 mm band becomes 30 mm, which is where the cell must end.
    EXPECT_DOUBLE_EQ(cells[0]->rect.bottom(), values[0]->rect.top() + 10 + growth);
    // Even in the row that does not grow, the cell goes from its designed 5 mm to the full 10 mm
    // of the band.
    EXPECT_DOUBLE_EQ(cells[1]->rect.height(), 10.0);
    EXPECT_DOUBLE_EQ(values[1]->rect.top(), values[0]->rect.top() + 10 + growth);

    // Without stretching the same text keeps its box.
    const auto fixedItems = itemsNamed(page, QStringLiteral("Fijo"));
    ASSERT_EQ(fixedItems.size(), 1);
    EXPECT_DOUBLE_EQ(fixedItems[0]->rect.height(), 5.0);
    // The second row kept its designed 10 mm, so the growth of the first row must not carry over
    // into the position of the next band.
    EXPECT_DOUBLE_EQ(fixedItems[0]->rect.top(), values[1]->rect.top() + 10);
}

TEST_F(ReportLayout, StartNewPagePrintsOneRowPerPage)
{
    Band rows = band(Band::Kind::MasterData, {}, 50, QStringLiteral("Resol"),
                     {textObject(QStringLiteral("Row"), QRectF(0, 0, 100, 5),
                                 QStringLiteral("Resolución de [Resol.TXT]"))});
    // Three rows of 50 mm would fit on one letter page, so only this flag can produce three pages.
    // The first row must not leave an empty page before it, or the count would be four.
    rows.startNewPage = true;
    ReportTemplate t;
    t.bands = {band(Band::Kind::PageHeader, {}, 10, {},
                    {textObject(QStringLiteral("Head"), QRectF(0, 0, 100, 5),
                                QStringLiteral("RESOLUCION"))}),
               rows};
    const QStringList names = {QStringLiteral("Ana"), QStringLiteral("Luis"),
                               QStringLiteral("Marta")};
    const auto ds = textDataset(QStringLiteral("Resol"), names);
    Report report(t);
    report.addDataSource(QStringLiteral("Resol"), ds.get());
    const PageModel model = report.prepare();
    ASSERT_EQ(model.pageCount(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(model.pages[p].texts(),
                  QStringList(
                      {QStringLiteral("RESOLUCION"), QStringLiteral("Resolución de ") + names[p]}));
}

TEST_F(ReportLayout, APageCountInsideAFormulaIsFilledIn)
{
    Band rows = band(Band::Kind::MasterData, {}, 50, QStringLiteral("Resol"),
                     {textObject(QStringLiteral("Row"), QRectF(0, 0, 100, 5),
                                 QStringLiteral("[Resol.TXT & '.']"))});
    rows.startNewPage = true;
    ReportTemplate t;
    // The page count is an operand inside the expression here, not a bracket of its own, so the
    // concatenation must carry its placeholder along until the real number is known.
    t.bands = {rows, band(Band::Kind::PageFooter, {}, 10, {},
                          {textObject(QStringLiteral("Foot"), QRectF(0, 0, 100, 5),
                                      QStringLiteral("[PAGE# & ' de ' & TotalPages#]"))})};
    // The second name carries the character that stands for the page count while the pages
    // are laid out: data cannot fake the count.
    const auto ds = textDataset(QStringLiteral("Resol"),
                                {QStringLiteral("Ana"), QStringLiteral("Luis") + QChar(0xE000)});
    Report report(t);
    report.addDataSource(QStringLiteral("Resol"), ds.get());
    const PageModel model = report.prepare();
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(model.pages[0].texts(),
              QStringList({QStringLiteral("Ana."), QStringLiteral("1 de 2")}));
    // The placeholder character in the data is dropped from the printed name: the result is
    // "Luis." and not "Luis2.".
    EXPECT_EQ(model.pages[1].texts(),
              QStringList({QStringLiteral("Luis."), QStringLiteral("2 de 2")}));
}

// The count is known only once the pages are laid out: a formula or a highlight that computes
// with it or compares it reads it as empty, and the report still prints; a value of the formula's
// own that does not convert is still the failure told.
TEST_F(ReportLayout, APageCountComputedWithOrComparedIsEmptyUntilTheLayoutIsDone)
{
    // Three uses of the count side by side: the first bracket is the plain page number, the second
    // only joins the count to a text and still gets the final 2, and the third adds to it, which
    // reads it as empty and yields 0.
    ReportObject foot = textObject(QStringLiteral("Foot"), QRectF(0, 0, 100, 5),
                                   QStringLiteral("[PAGE#] [TotalPages# & ''] [TotalPages# + 0]"));
    // With the final count this would hold on page 2 (2 = 2). As the comparison sees an empty
    // value during layout, neither page is highlighted, which the invalid fills below confirm.
    foot.highlight = QStringLiteral("[PAGE#] = [TotalPages#]");
    foot.highlightFill = QColor(233, 233, 233);
    Band rows = band(
        Band::Kind::MasterData, {}, 50, QStringLiteral("Resol"),
        {textObject(QStringLiteral("Row"), QRectF(0, 0, 100, 5), QStringLiteral("[Resol.TXT]"))});
    rows.startNewPage = true;
    ReportTemplate t;
    t.bands = {rows, band(Band::Kind::PageFooter, {}, 10, {}, {foot})};
    const auto ds =
        textDataset(QStringLiteral("Resol"), {QStringLiteral("Ana"), QStringLiteral("Luis")});
    Report report(t);
    report.addDataSource(QStringLiteral("Resol"), ds.get());
    const PageModel model = report.prepare();
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(textsNamed(model, QStringLiteral("Foot")),
              QStringList({QStringLiteral("1 2 0"), QStringLiteral("2 2 0")}));
    for (const Page& page : model.pages)
        for (const PageItem* item : itemsNamed(page, QStringLiteral("Foot")))
            EXPECT_FALSE(item->fill.isValid());

    // Changes the footer in the report's own template for a second run. An empty count alone would
    // add up without error, so the failure has to come from the name in Resol.TXT, which cannot
    // become a number.
    report.reportTemplate().bands[1].objects[0].text = QStringLiteral("[TotalPages# + Resol.TXT]");
    // Removed so that the text formula is the only expression left in the footer that could fail.
    report.reportTemplate().bands[1].objects[0].highlight.clear();
    try {
        report.prepare();
        ADD_FAILURE() << "a text that is no number was added";
    } catch (const Exception& e) {
        // The local alias msg stands for platform::report::msg, so the conversion message of the
        // platform needs its full name.
        EXPECT_EQ(e.message(),
                  platform::msg::variantCast(QStringLiteral("String"), QStringLiteral("Double")));
    }
}

TEST_F(ReportLayout, HighlightFollowsEachBandsOwnLineCounter)
{
    const QColor grey(233, 233, 233);
    ReportObject first =
        textObject(QStringLiteral("A"), QRectF(0, 0, 100, 4), QStringLiteral("[Uno.TXT]"));
    first.highlight = QStringLiteral("odd");
    first.highlightFill = grey;
    // The copy keeps the "odd" condition and the grey highlight colour; only the name, the text
    // and the normal fill differ.
    ReportObject second = first;
    second.name = QStringLiteral("B");
    second.text = QStringLiteral("[Dos.TXT]");
    // Gives the second object a fill of its own, to show that a row without highlight goes back to
    // that colour, while the first object goes back to no fill at all.
    second.fill = Qt::white;
    ReportTemplate t;
    t.bands = {band(Band::Kind::MasterData, {}, 4, QStringLiteral("Uno"), {first}),
               band(Band::Kind::MasterData, {}, 4, QStringLiteral("Dos"), {second})};
    const auto uno = textDataset(QStringLiteral("Uno"), numbered(QStringLiteral("u"), 5));
    const auto dos = textDataset(QStringLiteral("Dos"), numbered(QStringLiteral("d"), 2));
    Report report(t);
    report.addDataSource(QStringLiteral("Uno"), uno.get());
    report.addDataSource(QStringLiteral("Dos"), dos.get());
    // Takes a copy of the page because the model is a temporary; the item pointers collected below
    // need a page that stays alive. If there were no pages, value(0) would give an empty one.
    const Page page = report.prepare().pages.value(0);

    QList<QColor> fills;
    for (const PageItem* item : itemsNamed(page, QStringLiteral("A")))
        fills << item->fill;
    EXPECT_EQ(fills, QList<QColor>({grey, QColor(), grey, QColor(), grey}));
    fills.clear();
    for (const PageItem* item : itemsNamed(page, QStringLiteral("B")))
        fills << item->fill;
    EXPECT_EQ(fills, QList<QColor>({grey, QColor(Qt::white)}));
}

// Loads the HTML into a document and looks at the format at the end of the first match, so it
// tests the rendered weight and not a particular tag. A word that is not found also gives false;
// the comparison of texts() shows that the words are present.
bool isBold(const QString& html, const QString& word)
{
    QTextDocument doc;
    doc.setHtml(html);
    const QTextCursor found = doc.find(word);
    return !found.isNull() && found.charFormat().fontWeight() >= QFont::Bold;
}

TEST_F(ReportLayout, ValuesArePrintedLiterallyInRichText)
{
    ReportObject boldOnly = textObject(QStringLiteral("Negrilla"), QRectF(0, 0, 150, 5),
                                       QStringLiteral("Error: [Lista.TXT]"));
    // In this mode only the bold tags of the value act as markup: "7" turns bold, while the image
    // tag stays visible as text.
    boldOnly.boldTagsOnly = true;
    ReportObject rich = textObject(QStringLiteral("Rico"), QRectF(0, 10, 150, 5),
                                   QStringLiteral("<p><i>Nota:</i> [Lista.TXT]</p>"
                                                  "<img src=\"logo.png\"><script>x()</script>"));
    // Here the markup belongs to the template, and the value inserted into it must stay literal,
    // including its bold tags. The image and script elements of the template itself are left out
    // of the result.
    rich.kind = ReportObject::Kind::RichText;
    const ReportObject plain = textObject(QStringLiteral("Plano"), QRectF(0, 20, 150, 5),
                                          QStringLiteral("<i>[Lista.TXT]</i>"));
    ReportTemplate t;
    t.bands = {
        band(Band::Kind::MasterData, {}, 30, QStringLiteral("Lista"), {boldOnly, rich, plain})};
    const auto ds = textDataset(QStringLiteral("Lista"),
                                {QStringLiteral("<img src=x> codigo <b>7</b> & sigue")});
    Report report(t);
    report.addDataSource(QStringLiteral("Lista"), ds.get());
    const Page page = report.prepare().pages.value(0);

    // texts() gives the readable text even for rich items, whereas the text field of a rich item
    // holds HTML. That is why the same item is compared here without tags and searched for markup
    // below.
    EXPECT_EQ(page.texts(),
              QStringList({QStringLiteral("Error: <img src=x> codigo 7 & sigue"),
                           QStringLiteral("Nota: <img src=x> codigo <b>7</b> & sigue"),
                           QStringLiteral("<i><img src=x> codigo <b>7</b> & sigue</i>")}));

    const auto bold = itemsNamed(page, QStringLiteral("Negrilla"));
    ASSERT_EQ(bold.size(), 1);
    EXPECT_EQ(bold[0]->kind, PageItem::Kind::RichText);
    EXPECT_TRUE(isBold(bold[0]->text, QStringLiteral("7")));
    EXPECT_FALSE(isBold(bold[0]->text, QStringLiteral("codigo")));

    const auto richItems = itemsNamed(page, QStringLiteral("Rico"));
    ASSERT_EQ(richItems.size(), 1);
    // Covers both sources at once: the image element of the template must be gone, and the one in
    // the data must be escaped, so neither leaves a raw tag in the HTML.
    EXPECT_FALSE(richItems[0]->text.contains(QLatin1String("<img")));
    EXPECT_FALSE(richItems[0]->text.contains(QLatin1String("script")));
    EXPECT_FALSE(isBold(richItems[0]->text, QStringLiteral("7")));

    const auto plainItems = itemsNamed(page, QStringLiteral("Plano"));
    ASSERT_EQ(plainItems.size(), 1);
    EXPECT_EQ(plainItems[0]->kind, PageItem::Kind::Text);
}

TEST_F(ReportLayout, VariablesComeFromTheCallbackOrTheDeclaredDefault)
{
    ReportTemplate t;
    // The title of the document is resolved like the text of an object, so the callback must
    // supply its value too.
    t.title = QStringLiteral("[TIT_REPO]");
    t.variables = {{QStringLiteral("SUB_REPO"), {}, QStringLiteral("Subtítulo por omisión")},
                   {QStringLiteral("TIT_REPO"), {}, QStringLiteral("sin título")}};
    t.bands = {band(Band::Kind::PageHeader, {}, 10, {},
                    {textObject(QStringLiteral("Head"), QRectF(0, 0, 150, 5),
                                QStringLiteral("[TIT_REPO] / [SUB_REPO]"))})};
    Report report(t);
    QStringList asked;
    // Returning true means that value has been set. Returning false leaves the name to its
    // declared default, as happens with SUB_REPO, while TIT_REPO shows that the callback wins over
    // a default.
    report.setVariableCallback([&](const QString& name, platform::Variant& value) {
        asked << name;
        if (name != QLatin1String("TIT_REPO"))
            return false;
        value = Variant(QStringLiteral("Prima técnica"));
        return true;
    });
    const PageModel model = report.prepare();
    EXPECT_EQ(model.title, QStringLiteral("Prima técnica"));
    EXPECT_EQ(textsNamed(model, QStringLiteral("Head")),
              QStringList({QStringLiteral("Prima técnica / Subtítulo por omisión")}));
    // Shows that the default was used only after the callback had been asked. How often and in
    // what order names are asked is left open.
    EXPECT_TRUE(asked.contains(QStringLiteral("SUB_REPO")));

    // OTRA is refused by the callback and has no declaration, so both sources of a value are
    // exhausted and prepare() must throw.
    report.reportTemplate().bands[0].objects[0].text = QStringLiteral("[OTRA]");
    try {
        report.prepare();
        ADD_FAILURE() << "an undeclared variable was printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), msg::undeclaredVariable(QStringLiteral("OTRA")));
    }
}

TEST_F(ReportLayout, DetailRowsAreReadForEachMasterRowAndSummedInFooters)
{
    const auto master = makeDataset(QStringLiteral("Resol"),
                                    {{QStringLiteral("COD_EMPL"), FieldType::Float, 0, {}, false},
                                     {QStringLiteral("NOM"), FieldType::String, 0, {}, false}},
                                    {{Variant(10.0), Variant(QStringLiteral("Ana"))},
                                     {Variant(20.0), Variant(QStringLiteral("Luis"))}});
    // The rows of employee 10 surround the one of employee 20, so the expected order A, B, C can
    // come only from reading the detail again under each master row.
    const auto detail =
        makeDataset(QStringLiteral("NM_PRTPD"),
                    {{QStringLiteral("COD_EMPL"), FieldType::Float, 0, {}, false},
                     {QStringLiteral("EMPRESA"), FieldType::String, 0, {}, false},
                     {QStringLiteral("DIA_EXPE"), FieldType::Float, 0, {}, false}},
                    {{Variant(10.0), Variant(QStringLiteral("A")), Variant(1234.5)},
                     {Variant(20.0), Variant(QStringLiteral("C")), Variant(90.0)},
                     {Variant(10.0), Variant(QStringLiteral("B")), Variant(180.0)}});

    const QString money = QStringLiteral("#,##0.00");
    ReportObject line = textObject(QStringLiteral("Exp"), QRectF(0, 0, 100, 4),
                                   QStringLiteral("[NM_PRTPD.EMPRESA] [NM_PRTPD.DIA_EXPE]"));
    line.format = money;
    ReportObject subtotal = textObject(QStringLiteral("Sub"), QRectF(0, 0, 100, 4),
                                       QStringLiteral("Total: [SUM(NM_PRTPD.DIA_EXPE)]"));
    subtotal.format = money;
    // Written in lower case on purpose: source and field names inside an aggregate are matched
    // without regard to case.
    ReportObject total = textObject(QStringLiteral("Tot"), QRectF(0, 0, 100, 4),
                                    QStringLiteral("Total general: [SUM(nm_prtpd.dia_expe)]"));
    total.format = money;
    ReportTemplate t;
    t.bands = {
        band(Band::Kind::MasterData, {}, 4, QStringLiteral("Resol"),
             {textObject(QStringLiteral("Nom"), QRectF(0, 0, 100, 4),
                         QStringLiteral("[Resol.NOM]"))}),
        band(Band::Kind::DetailData, {}, 4, QStringLiteral("NM_PRTPD"), {line}),
        band(Band::Kind::DetailFooter, {}, 4, {}, {subtotal}),
        band(Band::Kind::MasterFooter, {}, 4, {}, {total}),
    };
    Report report(t);
    report.addDataSource(QStringLiteral("Resol"), master.get());
    report.addDataSource(QStringLiteral("NM_PRTPD"), detail.get());
    QStringList reopened;
    // Runs once for each master row, before its detail rows are read. It depends on the master
    // standing on the row being printed, since the filter is built from its current COD_EMPL.
    report.setDetailCallback([&](const QString& source) {
        reopened << source;
        // The caller narrows the detail to the master row being printed.
        detail->setFilter(QStringLiteral("COD_EMPL = ") +
                          master->fieldByName(QStringLiteral("COD_EMPL")).asString());
        detail->setFiltered(true);
    });
    // Leaves the master on its second record beforehand. Printing must still begin with Ana, and
    // the position must be restored at the end.
    master->setRecNo(2);
    const PageModel model = report.prepare();

    ASSERT_EQ(model.pageCount(), 1);
    // The subtotal restarts for each master row: 1234.5 + 180 = 1414.5 for Ana, then 90 for Luis.
    // The sum in the master footer runs over both filtered readings: 1414.5 + 90 = 1504.5.
    EXPECT_EQ(
        model.pages[0].texts(),
        QStringList({QStringLiteral("Ana"), QStringLiteral("A 1.234,50"),
                     QStringLiteral("B 180,00"), QStringLiteral("Total: 1.414,50"),
                     QStringLiteral("Luis"), QStringLiteral("C 90,00"),
                     QStringLiteral("Total: 90,00"), QStringLiteral("Total general: 1.504,50")}));
    EXPECT_EQ(reopened, QStringList({QStringLiteral("NM_PRTPD"), QStringLiteral("NM_PRTPD")}));
    EXPECT_EQ(master->recNo(), 2) << "the master dataset is left where it was";
}

TEST_F(ReportLayout, DisplayFormatsFollowTheObject)
{
    using FK = ReportObject::FormatKind;
    // Each entry becomes one object on a single row of data. A format touches only values it
    // suits: under Auto the string "12,5" stays as it is, while Number converts it first and
    // prints "12,50"; a string that is no date is left alone by Date.
    const struct
    {
        const char* text;
        const char* format;
        FK kind;
        const char* expected;
    } cases[] = {
        {"[R.F]", "", FK::Auto, "1234,567"},
        {"[R.F]", "#,##0.00", FK::Auto, "1.234,57"},
        {"[R.D]", "", FK::Auto, "14/03/2026"},
        {"[R.D]", "d 'de' mmmm 'de' yyyy", FK::Auto, "14 de marzo de 2026"},
        {"[R.S]", "0.00", FK::Number, "12,50"},
        {"[R.S]", "0.00", FK::Auto, "12,5"},
        {"[R.S]", "dd/mm/yyyy", FK::Date, "12,5"},
        {"[R.N]", "#,##0.00", FK::Auto, ""},
        {"[DATE]", "", FK::Auto, "14/03/2026"},
        {"[DATE]", "yyyy-mm-dd", FK::Auto, "2026-03-14"},
        {"[TIME]", "", FK::Auto, "12:00:00"},
        {"[LINE#] de [R.F]", "0.0", FK::Auto, "1 de 1234,6"},
    };
    // The band is 100 mm high so that the thirteen objects, stacked 5 mm apart, fit inside it.
    Band b = band(Band::Kind::MasterData, {}, 100, QStringLiteral("R"));
    int y = 0;
    for (const auto& c : cases) {
        // The index gives the object both its position and its name; the checking loop uses the
        // same index to find the item again.
        ReportObject o = textObject(QStringLiteral("c%1").arg(y), QRectF(0, y * 5, 100, 5),
                                    QString::fromUtf8(c.text));
        o.format = QString::fromUtf8(c.format);
        o.formatKind = c.kind;
        b.objects.append(o);
        ++y;
    }
    ReportTemplate t;
    t.bands = {b};
    // The last field is null: its item must still exist, with an empty text.
    const auto ds = makeDataset(QStringLiteral("R"),
                                {{QStringLiteral("F"), FieldType::Float, 0, {}, false},
                                 {QStringLiteral("D"), FieldType::DateTime, 0, {}, false},
                                 {QStringLiteral("S"), FieldType::String, 0, {}, false},
                                 {QStringLiteral("N"), FieldType::Float, 0, {}, false}},
                                {{Variant(1234.567), Variant(TDateTime::encodeDate(2026, 3, 14)),
                                  Variant(QStringLiteral("12,5")), Variant::null()}});
    Report report(t);
    report.addDataSource(QStringLiteral("R"), ds.get());
    const Page page = report.prepare().pages.value(0);
    // Starts again from zero so that the names match those given while building the band.
    y = 0;
    for (const auto& c : cases) {
        const auto items = itemsNamed(page, QStringLiteral("c%1").arg(y++));
        ASSERT_EQ(items.size(), 1) << c.text;
        EXPECT_EQ(items[0]->text, QString::fromUtf8(c.expected)) << c.text << " " << c.format;
    }
}

TEST_F(ReportLayout, DataSourcesMustBeRegisteredAndMayBeClosed)
{
    ReportTemplate t;
    t.bands = {band(
        Band::Kind::MasterData, {}, 4, QStringLiteral("Falta"),
        {textObject(QStringLiteral("Row"), QRectF(0, 0, 100, 4), QStringLiteral("[Falta.TXT]"))})};
    Report report(t);
    try {
        report.prepare();
        ADD_FAILURE() << "a band over an unknown source was printed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), msg::unknownDataSource(QStringLiteral("Falta")));
    }

    const auto closed = textDataset(QStringLiteral("Falta"), {QStringLiteral("x")});
    // A closed source is known but has no rows to read, which is different from an unknown one:
    // the same Report that just threw now prepares one page without items.
    closed->close();
    report.addDataSource(QStringLiteral("Falta"), closed.get());
    const PageModel model = report.prepare();
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_TRUE(model.pages[0].items.isEmpty());
}

TEST_F(ReportLayout, FramesOnSomeSidesBecomeLines)
{
    ReportObject boxed =
        textObject(QStringLiteral("Caja"), QRectF(0, 0, 30, 5), QStringLiteral("a"));
    // A frame on all four sides in the colour of the text stays on the item itself, as its
    // frameWidth.
    boxed.frame = {platform::report::FrameAll, 0.3, Qt::black};
    ReportObject cell =
        textObject(QStringLiteral("Celda"), QRectF(40, 0, 30, 5), QStringLiteral("b"));
    cell.frame = {platform::report::FrameLeft | platform::report::FrameBottom, 0.2, Qt::black};
    ReportObject coloured =
        textObject(QStringLiteral("Color"), QRectF(80, 0, 30, 5), QStringLiteral("c"));
    coloured.frame = {platform::report::FrameAll, 0.2, Qt::blue};
    ReportTemplate t;
    // Without margins, positions on the page equal the designed ones, so the line rectangles below
    // can be written directly from the object boxes.
    t.page.margins = QMarginsF(0, 0, 0, 0);
    t.bands = {band(Band::Kind::Summary, {}, 5, {}, {boxed, cell, coloured})};
    // A summary band needs no data source, so the report can be a temporary; the page is copied
    // out of its model.
    const Page page = Report(t).prepare().pages.value(0);

    const auto box = itemsNamed(page, QStringLiteral("Caja"));
    ASSERT_EQ(box.size(), 1);
    EXPECT_DOUBLE_EQ(box[0]->frameWidth, 0.3);

    QList<QRectF> lines;
    QList<double> widths;
    // The lines carry the name of the object they frame, so this returns the text and its lines
    // together. The text item must have no frame width left, or the sides would be drawn twice.
    for (const PageItem* item : itemsNamed(page, QStringLiteral("Celda"))) {
        if (item->kind == PageItem::Kind::Line) {
            lines << item->rect;
            widths << item->frameWidth;
        } else {
            EXPECT_EQ(item->frameWidth, 0.0);
        }
    }
    // A side is a rectangle with no extent across it: the left one runs 5 mm down from (40, 0),
    // the bottom one 30 mm to the right from (40, 5).
    EXPECT_EQ(lines, QList<QRectF>({QRectF(40, 0, 0, 5), QRectF(40, 5, 30, 0)}));
    EXPECT_EQ(widths, QList<double>({0.2, 0.2}));

    int blueLines = 0;
    for (const PageItem* item : itemsNamed(page, QStringLiteral("Color")))
        blueLines += item->kind == PageItem::Kind::Line && item->color == QColor(Qt::blue) ? 1 : 0;
    EXPECT_EQ(blueLines, 4) << "a frame in another colour than the text is drawn apart";
}

} // namespace
