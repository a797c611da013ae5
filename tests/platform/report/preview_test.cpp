#include "previewdialog.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::report;

namespace {

PageItem text(const QString& s, const QRectF& rect)
{
    PageItem item;
    item.rect = rect;
    item.text = s;
    return item;
}

// Three pages, each with its number; the grand total only on the last one.
PageModel threePages()
{
    PageModel model;
    model.title = QStringLiteral("Planilla de remuneraciones");
    for (int i = 1; i <= 3; ++i) {
        Page page;
        page.items << text(QStringLiteral("Hoja %1").arg(i), QRectF(10, 10, 40, 5))
                   << text(QStringLiteral("Empleado %1").arg(i), QRectF(10, 30, 60, 5));
        model.pages << page;
    }
    model.pages[2].items << text(QStringLiteral("TOTAL GENERAL"), QRectF(20, 200, 80, 6));
    return model;
}

struct Message
{
    QString title, text;
    friend bool operator==(const Message&, const Message&) = default;
};

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        preview.setMessageSink([this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        });
        preview.setFileChooser([this](const QString& filter) {
            filters << filter;
            return chosenFile;
        });
        preview.setPrinterChooser([this](QPrinter& printer) {
            ++printerRequests;
            return choosePrinter ? choosePrinter(printer) : false;
        });
        preview.show();
    }

    QString indicatorLabel() const
    {
        const auto* label = preview.findChild<QLabel*>(QStringLiteral("pageIndicator"));
        return label ? label->text() : QString();
    }
    QWidget* pageWidget() const { return preview.findChild<QScrollArea*>()->widget(); }
    QAction* menuAction(const QString& text) const
    {
        for (QAction* a : preview.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    QTemporaryDir dir;
    ReportPreview preview{threePages()};
    std::vector<Message> messages;
    QStringList filters;
    QString chosenFile;
    int printerRequests = 0;
    std::function<bool(QPrinter&)> choosePrinter;
};

} // namespace

TEST_F(PreviewTest, TitleComesFromTheReport)
{
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Planilla de remuneraciones"));
}

TEST_F(PreviewTest, PagesThroughTheReport)
{
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(indicatorLabel(), QStringLiteral("Página 1 de 3"));

    struct Step
    {
        void (ReportPreview::*move)();
        int page;
    };
    const Step steps[] = {
        {&ReportPreview::nextPage, 1},  {&ReportPreview::lastPage, 2},
        {&ReportPreview::nextPage, 2},  {&ReportPreview::priorPage, 1},
        {&ReportPreview::firstPage, 0}, {&ReportPreview::priorPage, 0},
    };
    for (const Step& s : steps) {
        (preview.*s.move)();
        EXPECT_EQ(preview.currentPage(), s.page);
        EXPECT_EQ(indicatorLabel(), QStringLiteral("Página %1 de 3").arg(s.page + 1));
        EXPECT_EQ(preview.pageIndicator(), indicatorLabel());
    }
}

TEST(EmptyPreview, HasNoPageToShow)
{
    ReportPreview preview{PageModel{}};
    preview.setMessageSink([](const QString&, const QString&) {});
    preview.show();
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), -1);
    EXPECT_EQ(preview.pageIndicator(), QStringLiteral("Sin páginas"));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Vista previa"));
    EXPECT_FALSE(preview.find(QStringLiteral("algo")));
}

TEST_F(PreviewTest, ZoomScalesThePageAndStaysInRange)
{
    preview.setZoom(1.0);
    const QSize atOne = pageWidget()->size();
    preview.setZoom(2.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);
    EXPECT_NEAR(pageWidget()->width(), 2 * atOne.width(), 1);
    EXPECT_NEAR(pageWidget()->height(), 2 * atOne.height(), 1);

    preview.actualSize();
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.8);

    preview.setZoom(100.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), ReportPreview::maxZoom);
    preview.setZoom(0.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), ReportPreview::minZoom);
}

TEST_F(PreviewTest, FitWidthFillsTheViewportWidth)
{
    preview.resize(700, 500);
    preview.fitWidth();
    const int viewport = preview.findChild<QScrollArea*>()->viewport()->width();
    EXPECT_LE(pageWidget()->width(), viewport);
    EXPECT_GE(pageWidget()->width(), viewport - 40);
}

TEST_F(PreviewTest, FindMovesToThePageWithTheText)
{
    EXPECT_TRUE(preview.find(QStringLiteral("total general")));
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.highlight(), QRectF(20, 200, 80, 6));
    EXPECT_TRUE(messages.empty());

    preview.firstPage();
    EXPECT_TRUE(preview.highlight().isNull());
}

TEST_F(PreviewTest, FindSaysWhenNoPageHasTheText)
{
    preview.nextPage();
    EXPECT_FALSE(preview.find(QStringLiteral("aguinaldo")));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.highlight().isNull());
    EXPECT_EQ(messages, (std::vector<Message>{
                            {QStringLiteral("Buscar"), QStringLiteral("Texto no encontrado")}}));
}

TEST_F(PreviewTest, FindNextWalksThroughEveryMatchFromTheCurrentPage)
{
    preview.nextPage();
    ASSERT_TRUE(preview.find(QStringLiteral("EMPLEADO")));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.highlight(), QRectF(10, 30, 60, 5));
    ASSERT_TRUE(preview.findNext());
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(preview.findNext()); // page 1's match lies behind the start
    EXPECT_EQ(messages.size(), 1U);
}

TEST_F(PreviewTest, ExportAsAsksForTheFileAndAddsTheSuffix)
{
    chosenFile = dir.filePath(QStringLiteral("planilla"));
    QAction* action = menuAction(QStringLiteral("Texto plano (*.txt)"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Texto plano (*.txt)")});
    QFile written(chosenFile + QStringLiteral(".txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()),
              QStringLiteral("Hoja 1\nEmpleado 1\n\fHoja 2\nEmpleado 2\n\fHoja 3\nEmpleado 3\n"
                             "TOTAL GENERAL\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewTest, CancelledExportWritesNothing)
{
    chosenFile.clear();
    EXPECT_FALSE(preview.exportAs(ExportFormat::Xml));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Documento XML (*.xml)")});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PreviewTest, ExportFailureIsShown)
{
    EXPECT_FALSE(preview.exportTo(ExportFormat::Rtf, dir.filePath(QStringLiteral("no/hay.rtf"))));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, QStringLiteral("Exportar"));
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("No se pudo exportar a RTF: ")))
        << messages[0].text.toStdString();
}

TEST_F(PreviewTest, CancelledPrintPrintsNothing)
{
    EXPECT_FALSE(preview.print());
    EXPECT_EQ(printerRequests, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewTest, PrintsThePagesTheChooserSelects)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "pdfinfo is required on CI";
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    // The chooser sends the output to a PDF file instead of a printer, so the pages can be
    // counted.
    struct Case
    {
        std::function<void(QPrinter&)> choose;
        int pages;
    };
    const Case cases[] = {
        {[](QPrinter&) {}, 3},
        {[](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
         },
         2},
        {[](QPrinter& p) { p.setPrintRange(QPrinter::CurrentPage); }, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("impreso%1.pdf").arg(++n));
        choosePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            c.choose(printer);
            return true;
        };
        EXPECT_TRUE(preview.print());
        QProcess p;
        p.start(pdfinfo, {file});
        ASSERT_TRUE(p.waitForFinished());
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
    }
    EXPECT_TRUE(messages.empty());
}
