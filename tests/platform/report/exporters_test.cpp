/*
 * Turns page models into cells, ordered texts and export files, and reads the files back to see
 * what they hold. The fixture gives each test a fresh copy of the two-page listing and a temporary
 * directory to export into. The tests of layout, number reading and file names build their own
 * small inputs. Many expected values follow from the positions in listing(), so moving or adding
 * an item there changes cell references, row counts, column widths and file contents in several
 * tests at once.
 */
#include "exceptions.h"
#include "exporters.h"
#include "testsupport.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

using namespace platform::report;

namespace platform::report {
// Failed comparisons of cell lists show the cells.
void PrintTo(const CellText& c, std::ostream* os)
{
    *os << '(' << c.row << ',' << c.column << ' ' << c.text.toStdString() << (c.bold ? " bold" : "")
        << " x" << c.columns << ' ' << c.value.toString().toStdString() << ')';
}
} // namespace platform::report

namespace {

// Positions and sizes are in millimetres. The default width of 60 enters into the column widths
// expected further down, so changing it breaks them.
PageItem text(const QString& s, double x, double y, bool bold = false, double w = 60.0)
{
    PageItem item;
    item.rect = QRectF(x, y, w, 5.0);
    item.text = s;
    item.font.bold = bold;
    return item;
}

// Two pages of a small payroll listing, with rows whose items are not exactly level and a column
// whose edges differ by less than a millimetre.
PageModel listing()
{
    PageModel model;
    model.title = QStringLiteral("Liquidación de sueldos");
    Page one;
    // Sueldo stands 0.6 below Nombre and 1.234,50 stands 0.8 below its neighbour, so each pair
    // must still come out as one row.
    one.items << text(QStringLiteral("Liquidación de sueldos"), 10, 10, true, 120)
              << text(QStringLiteral("Nombre"), 10, 20, true)
              << text(QStringLiteral("Sueldo"), 80, 20.6, true)
              << text(QStringLiteral("Pérez {ñ} \\ A<B & C>"), 10, 30)
              << text(QStringLiteral("1.234,50"), 80, 30.8);
    // A line carries no text and must not make a row of its own: Total at 40 comes straight after
    // the row at 30.
    PageItem line;
    line.kind = PageItem::Kind::Line;
    line.rect = QRectF(10, 38, 150, 0);
    one.items << line << text(QStringLiteral("Total"), 10, 40, true)
              << text(QStringLiteral("12"), 80, 40);
    Page two;
    // The items at 10.5 and 80.4 have to fall into the columns begun at 10 and 80 on the first
    // page, as both pages share one set of columns.
    two.items << text(QStringLiteral("Página 2"), 10, 10) << text(QStringLiteral("Gómez"), 10.5, 20)
              << text(QStringLiteral("987,5"), 80.4, 20.9);
    model.pages << one << two;
    return model;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    // A failed open is recorded without ending the test; the caller then gets an empty array and
    // its own checks fail too.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// Output of an external tool, or nullopt (with the test skipped, or failed on CI) when the tool
// is not installed.
std::optional<QByteArray> runTool(const QString& tool, const QStringList& args,
                                  QByteArray* errors = nullptr)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            ADD_FAILURE() << tool.toStdString() << " is required on CI";
        return std::nullopt;
    }
    // The wait comes before the reads, so that the exit code is final and both channels hold the
    // whole output of the tool.
    QProcess p;
    p.start(path, args);
    EXPECT_TRUE(p.waitForFinished()) << tool.toStdString();
    const QByteArray stderrText = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << stderrText.toStdString();
    // A tool may complain on standard error and still exit with 0, so a caller that cares about
    // warnings has to ask for this text.
    if (errors)
        *errors = stderrText;
    return p.readAllStandardOutput();
}

// This is a macro because GTEST_SKIP returns from the function it stands in, which has to be the
// test body itself. The tool must be a string literal, since it is joined to the text after it. On
// CI runTool has already recorded a failure by then.
#define SKIP_WITHOUT(result, tool)                                                                 \
    if (!(result))                                                                                 \
    GTEST_SKIP() << tool " is not installed"

// GoogleTest builds a new fixture object for each test, so a test may change the title or drop a
// page of the model without touching the others. The directory and its files are removed with the
// object.
class ExportersTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running with no directory to write to.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    PageModel model = listing();
};

} // namespace

TEST_F(ExportersTest, CellsFollowRowsAndColumnsOfThePages)
{
    const SheetLayout layout = layoutCells(model);
    // Numbers are expected as plain text at this stage, with an empty value and the default
    // alignment.
    const auto cell = [](int row, int column, const QString& text, bool bold, int columns = 1) {
        return CellText{row, column, text, bold, columns, {}, PageItem().alignment};
    };
    const QList<CellText> expected = {
        // the title reaches over the second column: a merged cell
        cell(0, 0, QStringLiteral("Liquidación de sueldos"), true, 2),
        cell(1, 0, QStringLiteral("Nombre"), true),
        cell(1, 1, QStringLiteral("Sueldo"), true),
        cell(2, 0, QStringLiteral("Pérez {ñ} \\ A<B & C>"), false),
        cell(2, 1, QStringLiteral("1.234,50"), false),
        cell(3, 0, QStringLiteral("Total"), true),
        cell(3, 1, QStringLiteral("12"), false),
        // row 4 is left empty between the pages
        cell(5, 0, QStringLiteral("Página 2"), false),
        cell(6, 0, QStringLiteral("Gómez"), false),
        cell(6, 1, QStringLiteral("987,5"), false),
    };
    EXPECT_EQ(layout.cells, expected);
    // Four rows from the first page, the empty one and two from the second make 7.
    EXPECT_EQ(layout.rowCount, 7);
    // The first column starts at 10 and the second at 80, hence 70. The title runs from 10 to 130
    // and so passes the second start, which is why it spans two columns. In the last column 987,5
    // ends at 80.4 + 60 = 140.4, which lies 60.4 from the column start.
    ASSERT_EQ(layout.columnMm.size(), 2);
    EXPECT_DOUBLE_EQ(layout.columnMm[0], 70.0); // up to the next column, not the wide title
    EXPECT_DOUBLE_EQ(layout.columnMm[1], 60.4); // the widest item of the last column
}

TEST(LayoutCells, ItemsWithinAMillimetreShareARowOrColumn)
{
    // A second item against one at (10, 10): rows are tried in another column, columns in
    // another row, so the two never fall into one cell.
    struct Case
    {
        double top, left;
        bool sameRow, sameColumn;
    };
    // The limit is tried on both sides of the anchor: 10.9 and 9.2 share its row, being 0.9 and
    // 0.8 away, while 11.5 and 8.5 are 1.5 away and do not. The last four cases do the same for
    // columns.
    const Case cases[] = {
        {10.9, 50.0, true, false}, {11.5, 50.0, false, false}, {9.2, 50.0, true, false},
        {8.5, 50.0, false, false}, {30.0, 10.8, false, true},  {30.0, 11.4, false, false},
        {30.0, 9.5, false, true},  {30.0, 8.9, false, false},
    };
    for (const Case& c : cases) {
        PageModel model;
        Page page;
        page.items << text(QStringLiteral("ancla"), 10.0, 10.0)
                   << text(QStringLiteral("otro"), c.left, c.top);
        model.pages << page;
        const QList<CellText> cells = layoutCells(model).cells;
        ASSERT_EQ(cells.size(), 2);
        // An item at 8.5 makes a row above the anchor and may come first in the list, so the two
        // are told apart by their text and not by their index.
        const bool anchorFirst = cells[0].text == QStringLiteral("ancla");
        const CellText& anchor = cells[anchorFirst ? 0 : 1];
        const CellText& other = cells[anchorFirst ? 1 : 0];
        EXPECT_EQ(other.row == anchor.row, c.sameRow) << c.top << " " << c.left;
        EXPECT_EQ(other.column == anchor.column, c.sameColumn) << c.top << " " << c.left;
        // Whichever item is higher, or further left, has to take index 0: the numbering starts at
        // the first used row and column, not at the page edge.
        EXPECT_EQ(std::min(other.row, anchor.row), 0);
        EXPECT_EQ(std::min(other.column, anchor.column), 0);
    }
}

TEST(LayoutCells, TextsInOneCellAreJoined)
{
    PageModel model;
    Page page;
    // The second item is 0.5 to the right and 0.2 lower, so row and column are both the same. The
    // texts are joined with a space, and the bold second one makes the whole cell bold.
    page.items << text(QStringLiteral("Hola"), 10.0, 10.0)
               << text(QStringLiteral("mundo"), 10.5, 10.2, true);
    model.pages << page;
    const QList<CellText> expected = {
        {0, 0, QStringLiteral("Hola mundo"), true, 1, {}, PageItem().alignment}};
    EXPECT_EQ(layoutCells(model).cells, expected);
}

TEST(ReadCellNumber, ReadsTheSuitesNumbersOnly)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
        int decimals;
        bool grouped;
    };
    // The point groups thousands and the comma starts the decimals. So 1.5 and 12.34 are refused,
    // because a point must be followed by three digits, and 1,2,3 because there can be only one
    // comma. Blanks around a number are dropped. A leading zero is accepted in 0 and 0,25 but not
    // in 007, which stays a text.
    const Case cases[] = {
        {"1.234,50", 1234.5, 2, true},   {"12", 12.0, 0, false},
        {"-3,5", -3.5, 1, false},        {" 1.000.000 ", 1000000.0, 0, true},
        {"0,25", 0.25, 2, false},        {"0", 0.0, 0, false},
        {"1.5", std::nullopt, 0, false}, {"12.345.678-9", std::nullopt, 0, false},
        {"007", std::nullopt, 0, false}, {"1,2,3", std::nullopt, 0, false},
        {"abc", std::nullopt, 0, false}, {"", std::nullopt, 0, false},
        {"1e5", std::nullopt, 0, false}, {"12.34", std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        const auto n = readCellNumber(QString::fromUtf8(c.text));
        // This has to be fatal: after it, a number that was read is known to have an expected
        // value, and c.value can be dereferenced.
        ASSERT_EQ(n.has_value(), c.value.has_value()) << c.text;
        if (!n)
            continue;
        EXPECT_DOUBLE_EQ(n->value, *c.value) << c.text;
        EXPECT_EQ(n->decimals, c.decimals) << c.text;
        EXPECT_EQ(n->grouped, c.grouped) << c.text;
    }
}

TEST(PageTexts, FollowTheReadingOrderOfThePage)
{
    // The items are added out of reading order on purpose: the text nearest the top comes last,
    // and the frame stands between two texts in the list.
    Page page;
    PageItem rich = text(QStringLiteral("<b>Negrita</b> y <i>cursiva</i>"), 50, 20.3);
    rich.kind = PageItem::Kind::RichText;
    PageItem frame;
    frame.kind = PageItem::Kind::Rect;
    frame.rect = QRectF(0, 0, 100, 100);
    page.items << text(QStringLiteral("abajo"), 10, 60) << frame << rich
               << text(QStringLiteral("izquierda"), 10, 20)
               << text(QStringLiteral("arriba"), 90, 5);
    QStringList seen;
    for (const PageText& t : pageTexts(page)) {
        seen << t.text;
        // The frame has no text and must not be reported. The field item is an index into
        // page.items, which is what makes this lookup possible.
        EXPECT_NE(page.items[t.item].kind, PageItem::Kind::Rect);
    }
    EXPECT_EQ(seen, page.texts());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("arriba"), QStringLiteral("izquierda"),
                                 QStringLiteral("Negrita y cursiva"), QStringLiteral("abajo")}));
    // The third text in reading order is the rich one, which is item 2 of the page: the index
    // counts the frame before it.
    EXPECT_EQ(pageTexts(page)[2].item, 2);
}

TEST_F(ExportersTest, PdfHasEveryPageAndTheCallersMetadata)
{
    const QString file = path("informe.pdf");
    PdfInfo info;
    info.author = QStringLiteral("Remuneraciones y Compañía");
    // Parentheses and the backslash have a meaning of their own in PDF strings, so they only come
    // back intact if the writer encodes them. The pattern below escapes them again, this time for
    // the regular expression.
    info.subject = QStringLiteral("Mayo (cierre) \\ año");
    exportPdf(model, file, info);
    QByteArray complaints;
    const auto meta = runTool(QStringLiteral("pdfinfo"), {file}, &complaints);
    SKIP_WITHOUT(meta, "pdfinfo");
    // A cross-reference that does not add up makes the reader rebuild it, and say so.
    EXPECT_TRUE(complaints.isEmpty()) << complaints.toStdString();
    const QString text = QString::fromUtf8(*meta);
    // Title, author and subject are in the document information, where readers show them.
    for (const QString& line :
         {QStringLiteral("Pages:\\s+2\\n"), QStringLiteral("Title:\\s+Liquidación de sueldos\\n"),
          QStringLiteral("Author:\\s+Remuneraciones y Compañía\\n"),
          QStringLiteral("Subject:\\s+Mayo \\(cierre\\) \\\\ año\\n")})
        EXPECT_TRUE(text.contains(QRegularExpression(line))) << line.toStdString() << "\n"
                                                             << text.toStdString();
    // and in the XMP metadata as well.
    const auto xmp = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), file});
    // The same tool ran a moment ago, so its absence here would be a failure and no reason to
    // skip.
    ASSERT_TRUE(xmp.has_value());
    EXPECT_TRUE(
        xmp->contains(QStringLiteral("<rdf:li>Remuneraciones y Compañía</rdf:li>").toUtf8()))
        << xmp->toStdString();
    // The dash makes pdftotext write to standard output, where runTool collects it. The name
    // looked for is on the second page and has an accent, so both that page and its character
    // mapping are covered.
    const auto body = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    SKIP_WITHOUT(body, "pdftotext");
    EXPECT_TRUE(QString::fromUtf8(*body).contains(QStringLiteral("Gómez")));
}

TEST_F(ExportersTest, ExcelPlacesTextsAndNumbersInCells)
{
    const QString file = path("informe.xlsx");
    exportExcel(model, file);
    // A workbook is a ZIP archive, and these are the first two bytes of one.
    EXPECT_TRUE(readAll(file).startsWith("PK"));

    const test::XlsxSheet sheet = test::readXlsx(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // Each cell by its reference: what it holds ("=" before a number) and how it looks.
    QMap<QString, test::XlsxSheet::Cell> cells;
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        // The mark goes on a copy. It keeps the number 12, seen as =12, apart from a cell that
        // holds the text 12.
        cells[it.key()] = it.value();
        if (it->isNumber)
            cells[it.key()].value.prepend(QLatin1Char('='));
    }

    struct Expected
    {
        const char* ref;
        QString value;
        bool bold;
        QString format;
    };
    // Layout indexes count from 0 and references from 1, so row 2, column 1 becomes B3. Row 4 of
    // the layout is empty, so nothing is expected at A5 and the second page begins at A6. The
    // formats follow the source text: two decimals and grouping for 1.234,50, one decimal for
    // 987,5 and no format for 12.
    const Expected expected[] = {
        {"A1", QStringLiteral("Liquidación de sueldos"), true, {}},
        {"A2", QStringLiteral("Nombre"), true, {}},
        {"B2", QStringLiteral("Sueldo"), true, {}},
        {"A3", QStringLiteral("Pérez {ñ} \\ A<B & C>"), false, {}},
        {"B3", QStringLiteral("=1234.5"), false, QStringLiteral("#,##0.00")},
        {"A4", QStringLiteral("Total"), true, {}},
        {"B4", QStringLiteral("=12"), false, {}},
        {"A6", QStringLiteral("Página 2"), false, {}},
        {"A7", QStringLiteral("Gómez"), false, {}},
        {"B7", QStringLiteral("=987.5"), false, QStringLiteral("0.0")},
    };
    // Comparing the counts catches a cell too many, which the loop over the expected ones would
    // pass by.
    EXPECT_EQ(cells.size(), static_cast<qsizetype>(std::size(expected)));
    for (const Expected& e : expected) {
        const QString ref = QString::fromUtf8(e.ref);
        // This check must come first and be fatal, because the index operator of a non-const QMap
        // inserts an empty cell for a missing key.
        ASSERT_TRUE(cells.contains(ref)) << e.ref;
        EXPECT_EQ(cells[ref].value, e.value) << e.ref;
        EXPECT_EQ(cells[ref].bold, e.bold) << e.ref;
        EXPECT_EQ(cells[ref].numberFormat, e.format) << e.ref;
    }
    // The title reaches over the second column.
    EXPECT_EQ(sheet.merged, QStringList{QStringLiteral("A1:B1")});
}

TEST_F(ExportersTest, ExcelSheetIsNamedAfterTheTitle)
{
    // Excel refuses sheet names with []:*?/\, with apostrophes at either end or longer than 31
    // characters; the title is made into one it accepts.
    struct Case
    {
        QString title, sheet;
    };
    // In the second case the apostrophes at the ends go and each run of refused characters and
    // blanks becomes one space. The third title is cut after exactly 31 characters. The last one
    // has nothing left once its question marks are gone, so a default name stands in.
    const Case cases[] = {
        {QStringLiteral("Liquidación de sueldos"), QStringLiteral("Liquidación de sueldos")},
        {QStringLiteral("'Sueldos [05/2026]: final'"), QStringLiteral("Sueldos 05 2026 final")},
        {QStringLiteral("Remuneraciones imponibles del personal de planta"),
         QStringLiteral("Remuneraciones imponibles del p")},
        {QStringLiteral("??"), QStringLiteral("Reporte")},
    };
    // The cases share one file, so each export also has to replace the workbook of the case
    // before.
    const QString file = path("hoja.xlsx");
    for (const Case& c : cases) {
        model.title = c.title;
        exportExcel(model, file);
        const test::XlsxSheet sheet = test::readXlsx(file);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        EXPECT_EQ(sheet.sheetNames, QStringList{c.sheet}) << c.title.toStdString();
    }
}

TEST_F(ExportersTest, RtfHasEscapedParagraphsTableRowsAndPageBreaks)
{
    const QString file = path("informe.rtf");
    exportRtf(model, file);
    const QByteArray rtf = readAll(file);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).toStdString();
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Two pages need a single break, between them and not after the last.
    EXPECT_EQ(rtf.count("\\page"), 1);
    // The first page ends with a table row: the break stands in a paragraph after the table,
    // where readers honour it (inside the table's last paragraph it is ignored).
    EXPECT_TRUE(rtf.contains("\\row\n\\pard\\plain\\page\\par\n")) << rtf.toStdString();
    // A text alone in its row is a paragraph and not a table row. The character ó is written as
    // its code 243, followed by the question mark that readers without Unicode show instead.
    EXPECT_TRUE(rtf.contains("\\b Liquidaci\\u243?n de sueldos\\par")) << rtf.toStdString();
    // Texts side by side make a table row, one cell each.
    EXPECT_TRUE(rtf.contains("\\fs16 P\\u233?rez \\{\\u241?\\} \\\\ A<B & C>\\cell\n"
                             "\\pard\\intbl\\plain\\f0\\fs16 1.234,50\\cell\n\\row"))
        << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\row\n"), 4); // headings, Pérez, total, Gómez
    // Each row is opened by its own definition, so this count has to equal that of the row ends.
    EXPECT_EQ(rtf.count("\\trowd"), 4);
    EXPECT_LT(rtf.indexOf("Total"), rtf.indexOf("\\page"));
    EXPECT_GT(rtf.indexOf("G\\u243?mez"), rtf.indexOf("\\page"));
    // Braces balance once the escaped ones are left out.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash takes the next character with it, so an escaped brace is not counted. Of a
        // control word this skips only the first letter, which changes nothing in the count.
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // Checked at each step, because a closing brace ahead of its opening one could still add
        // up to 0 at the end.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // The file must be plain ASCII: characters beyond it may appear only as escapes.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(ExportersTest, TextHasOneLinePerRowWithTabsAndAFormFeedBetweenPages)
{
    const QString file = path("informe.txt");
    exportText(model, file);
    // The form feed opens the second page, and none follows the last. The drawn line leaves no
    // trace, and a row with one text gets no tab.
    EXPECT_EQ(QString::fromUtf8(readAll(file)),
              QStringLiteral("Liquidación de sueldos\nNombre\tSueldo\nPérez {ñ} \\ A<B & C>\t"
                             "1.234,50\nTotal\t12\n\fPágina 2\nGómez\t987,5\n"));
}

TEST_F(ExportersTest, XmlReadsBackWithPositionsAndTexts)
{
    const QString file = path("informe.xml");
    exportXml(model, file);
    QXmlStreamReader r(readAll(file));
    QString title;
    QStringList pages;
    QList<QStringList> texts;
    QStringList firstTextAttributes;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The attributes are taken before readElementText below, which moves the reader on to the
        // end of the element.
        const auto a = r.attributes();
        if (r.name() == QLatin1String("report")) {
            title = a.value(QLatin1String("title")).toString();
        } else if (r.name() == QLatin1String("page")) {
            pages << QStringLiteral("%1:%2x%3")
                         .arg(a.value(QLatin1String("number")), a.value(QLatin1String("width")),
                              a.value(QLatin1String("height")));
            // Each page opens a list of its own, and the texts that follow go into the last one.
            // The file must therefore nest its texts inside their page.
            texts << QStringList();
        } else if (r.name() == QLatin1String("text")) {
            if (firstTextAttributes.isEmpty())
                for (const char* n : {"x", "y", "w", "h", "bold"})
                    firstTextAttributes << a.value(QLatin1String(n)).toString();
            texts.last() << r.readElementText();
        }
    }
    // The loop also ends on malformed XML, since atEnd is true after an error. Without this check
    // a broken file would show up only as missing texts.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(title, model.title);
    // listing() sets no page size, so these are the default width and height of a Page.
    EXPECT_EQ(pages,
              (QStringList{QStringLiteral("1:215.9x279.4"), QStringLiteral("2:215.9x279.4")}));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], model.pages[0].texts());
    EXPECT_EQ(texts[1], model.pages[1].texts());
    // The first text is the title: at 10, 10, with a width of 120, the helper's height of 5, and
    // bold written as 1.
    EXPECT_EQ(firstTextAttributes,
              (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("120"),
                           QStringLiteral("5"), QStringLiteral("1")}));
}

TEST_F(ExportersTest, JpegWritesOneImagePerPage)
{
    exportJpeg(model, path("informe.jpg"), 100.0);
    for (const char* name : {"informe_1.jpg", "informe_2.jpg"}) {
        const QImage image(path(name));
        ASSERT_FALSE(image.isNull()) << name;
        // Millimetres over 25.4 give inches, and at 100 dots per inch the page is 850 by 1100
        // pixels. The tolerance leaves room for rounding.
        EXPECT_NEAR(image.width(), 215.9 / 25.4 * 100.0, 2.0) << name;
        EXPECT_NEAR(image.height(), 279.4 / 25.4 * 100.0, 2.0) << name;
    }
    // With several pages only the numbered files are written, and the name asked for is not used.
    EXPECT_FALSE(QFile::exists(path("informe.jpg")));

    // With one page left, the file takes the given name without a number.
    model.pages.removeLast();
    exportJpeg(model, path("una.jpg"), 50.0);
    EXPECT_FALSE(QImage(path("una.jpg")).isNull());
}

TEST(JpegFileNames, NumberThePagesWhenThereAreSeveral)
{
    struct Case
    {
        const char* file;
        int pages;
        QStringList names;
    };
    // The number goes before the last suffix only, which keeps its case, as in mes.05_1.JPEG. The
    // dot in the directory a.b is not taken for the start of a suffix, so informe there gets .jpg
    // added.
    const Case cases[] = {
        {"/tmp/a/informe.jpg", 1, {QStringLiteral("/tmp/a/informe.jpg")}},
        {"/tmp/a/informe.jpg",
         2,
         {QStringLiteral("/tmp/a/informe_1.jpg"), QStringLiteral("/tmp/a/informe_2.jpg")}},
        {"/tmp/a.b/informe",
         2,
         {QStringLiteral("/tmp/a.b/informe_1.jpg"), QStringLiteral("/tmp/a.b/informe_2.jpg")}},
        {"/tmp/mes.05.JPEG",
         2,
         {QStringLiteral("/tmp/mes.05_1.JPEG"), QStringLiteral("/tmp/mes.05_2.JPEG")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jpegFileNames(QString::fromUtf8(c.file), c.pages), c.names) << c.file;
}

TEST_F(ExportersTest, FailuresRaiseAndLeaveNoFile)
{
    struct Case
    {
        ExportFormat format;
        const char* message;
    };
    const Case cases[] = {
        {ExportFormat::Excel, "No se pudo exportar a Excel: "},
        {ExportFormat::Rtf, "No se pudo exportar a RTF: "},
        {ExportFormat::Jpeg, "No se pudo exportar a JPEG: "},
        {ExportFormat::Text, "No se pudo exportar a texto: "},
        {ExportFormat::Xml, "No se pudo exportar a XML: "},
    };
    // This directory is never created, so no exporter can open its file there.
    const QString missing = path("no-existe");
    for (const Case& c : cases) {
        const QString file = missing + QStringLiteral("/informe.") + exportSuffix(c.format);
        try {
            exportReport(c.format, model, file);
            ADD_FAILURE() << c.message << "did not raise";
        } catch (const platform::Exception& e) {
            // Only the start of the message is compared; the reason after the colon is left open.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message)))
                << e.message().toStdString();
        }
    }
    // An exporter must not create the missing directory, nor leave a partial or temporary file in
    // the one above it.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST(ExportFormats, MenuOffersEveryFormatWithItsFilter)
{
    QStringList filters;
    for (const ExportFormat f : exportFormats()) {
        filters << exportFilter(f);
        // The pattern in the filter and the suffix come from two functions, and they have to agree
        // for each format.
        EXPECT_TRUE(exportFilter(f).endsWith(QStringLiteral("(*.%1)").arg(exportSuffix(f))));
    }
    // The order counts as well: it is the order in which exportFormats() returns them.
    EXPECT_EQ(filters,
              (QStringList{
                  QStringLiteral("Archivo PDF (*.pdf)"), QStringLiteral("Libro de Excel (*.xlsx)"),
                  QStringLiteral("Documento RTF (*.rtf)"), QStringLiteral("Imagen JPEG (*.jpg)"),
                  QStringLiteral("Texto plano (*.txt)"), QStringLiteral("Documento XML (*.xml)")}));
}
