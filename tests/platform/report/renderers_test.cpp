/*
 * Checks the three outputs made from a prepared report: PDF, page image and plain text. A small
 * two-page report, run through the real template and dataset steps, feeds the PDF and text tests,
 * while the image test places its items by hand to know where each should appear. The PDF's text
 * is read back with pdftotext when that tool is installed.
 */
#include "exceptions.h"
#include "renderers.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace reporttest;
using platform::Exception;
using platform::report::PdfInfo;
using platform::report::renderPage;
using platform::report::renderToPdf;
using platform::report::Report;
using platform::report::toPlainText;
namespace msg = platform::report::msg;

namespace {

// Two pages: a heading on each and one row per page.
PageModel twoPageReport()
{
    // The name "Lista" ties three things together: the band's source, the field reference
    // [Lista.TXT] and the data source added below. TXT is the column that textDataset() creates.
    Band rows = band(
        Band::Kind::MasterData, {}, 10, QStringLiteral("Lista"),
        {textObject(QStringLiteral("Row"), QRectF(0, 0, 150, 6), QStringLiteral("[Lista.TXT]"))});
    // Both short rows would otherwise fit on one page.
    rows.startNewPage = true;
    ReportTemplate t;
    // Header and footer repeat on each page. The footer needs the total number of pages, giving
    // "Página 1 de 2" on the first.
    t.bands = {band(Band::Kind::PageHeader, {}, 10, {},
                    {textObject(QStringLiteral("Head"), QRectF(0, 0, 150, 6),
                                QStringLiteral("Listado de errores"))}),
               rows,
               band(Band::Kind::PageFooter, {}, 6, {},
                    {textObject(QStringLiteral("Foot"), QRectF(0, 0, 150, 6),
                                QStringLiteral("Página [PAGE#] de [TotalPages#]"))})};
    // textObject() takes no font, so the size is set afterwards, on the template's own copy.
    t.bands[0].objects[0].font.pointSize = 12;
    const auto ds = textDataset(QStringLiteral("Lista"), {QStringLiteral("Cargo sin puntaje"),
                                                          QStringLiteral("Empleado sin contrato")});
    // The report gets a plain pointer while ds keeps ownership, so the dataset has to live until
    // prepare() is done. The returned model is used after ds is gone.
    Report report(t);
    report.addDataSource(QStringLiteral("Lista"), ds.get());
    return report.prepare();
}

// The text pdftotext reads from a PDF, or nothing when the tool is not installed.
std::optional<QString> pdfText(const QString& file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // No value means the text could not be checked, which callers must tell apart from a PDF with
    // no text.
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    // The final "-" sends the text to standard output, and UTF-8 keeps accented letters
    // comparable.
    process.start(tool,
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(ReportRenderers, PdfHoldsThePagesAndTheirText)
{
    const PageModel model = twoPageReport();
    ASSERT_EQ(model.pageCount(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("errores.pdf"));
    renderToPdf(
        model, file,
        {QStringLiteral("Errores"), QStringLiteral("ADMIN"), QStringLiteral("ZNmVamur"), {}});
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));

    const std::optional<QString> text = pdfText(file);
    if (!text) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "pdftotext (poppler-utils) is required on CI";
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; the PDF text is not checked";
    }
    // pdftotext ends every page with a form feed.
    const QStringList pages = text->split(QLatin1Char('\f'));
    // Two pages, each ended by a form feed, split into three pieces; the last is what follows the
    // final one and should be blank.
    ASSERT_EQ(pages.size(), 3) << text->toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Listado de errores")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Cargo sin puntaje")));
    // The second row's absence here shows that the rows really were put on separate pages.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Empleado sin contrato")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Listado de errores")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Empleado sin contrato")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(pages[2].trimmed().isEmpty());
}

TEST(ReportRenderers, PdfFailuresAreReported)
{
    try {
        // The folder is an ordinary one, so the error has to come from the model having no pages.
        renderToPdf(PageModel(), QStringLiteral("/tmp/nada.pdf"), {});
        ADD_FAILURE() << "an empty report was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), msg::noPages());
    }
    const QString file = QStringLiteral("/nonexistent/folder/r.pdf");
    try {
        renderToPdf(twoPageReport(), file, {});
        ADD_FAILURE() << "a PDF was written into a missing folder";
    } catch (const Exception& e) {
        // With an empty reason the message is just its fixed beginning; the actual one may go on
        // with the cause.
        EXPECT_TRUE(e.message().startsWith(msg::pdfWriteError(file, {})))
            << e.message().toStdString();
    }
}

TEST(ReportRenderers, PageImageDrawsFillsAndText)
{
    Page page; // letter
    PageItem box;
    box.kind = PageItem::Kind::Rect;
    // Positions are in millimetres: this box covers 20 to 60 across and 20 to 40 down.
    box.rect = QRectF(20, 20, 40, 20);
    box.fill = Qt::red;
    PageItem text;
    text.rect = QRectF(20, 60, 150, 15);
    text.text = QStringLiteral("MMMM");
    text.font.pointSize = 24;
    text.font.bold = true;
    page.items = {box, text};
    PageModel model;
    model.pages = {page};

    const QImage image = renderPage(model, 0, 72);
    EXPECT_EQ(image.size(), QSize(612, 792)); // letter at 72 per inch
    // Pixels per millimetre, about 2.83. The middle of the box at (40, 30) becomes pixel (113,
    // 85), and (10, 10) lies outside both items.
    const double px = 72 / 25.4;
    EXPECT_EQ(image.pixelColor(int(40 * px), int(30 * px)), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(int(10 * px), int(10 * px)), QColor(Qt::white));
    // Counts pixels darker than mid-grey within the text's rectangle. A low threshold proves that
    // something was drawn without depending on the exact shape of the font.
    int dark = 0;
    for (int y = int(60 * px); y < int(75 * px); ++y)
        for (int x = int(20 * px); x < int(170 * px); ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    EXPECT_GT(dark, 100) << "the text was drawn";

    try {
        // Pages count from 0, so 1 is just past the end of a one-page model.
        renderPage(model, 1, 72);
        ADD_FAILURE() << "a missing page was drawn";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), msg::pageOutOfRange(1, 1));
    }
}

TEST(ReportRenderers, PlainTextSeparatesPagesWithFormFeeds)
{
    const PageModel model = twoPageReport();
    // The form feed separates pages and doesn't end them, so there is none after the last, unlike
    // in pdftotext's output.
    EXPECT_EQ(toPlainText(model),
              QStringLiteral("Listado de errores\nCargo sin puntaje\nPágina 1 de 2\n\f"
                             "Listado de errores\nEmpleado sin contrato\nPágina 2 de 2\n"));
}

} // namespace
