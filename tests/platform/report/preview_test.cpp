/*
 * Exercises the ReportPreview dialog end to end: paging, zoom, search, export, printing and
 * mailing. The fixture builds a three-page preview and replaces what would need a user or another
 * program with callbacks: messages, file names and printer requests end up in its members, which
 * the tests then read. The mail fixture adds a recorded mail launcher and a scratch cache folder.
 * The closing tests work on the print and preview handlers and the dialog runner, which are set
 * through free functions and outlive a test, so each of those tests clears or restores what it
 * installed.
 */
#include "clock.h"
#include "exceptions.h"
#include "previewdialog.h"
#include "previewservice.h"
#include "suitepaths.h"
#include "testsupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utime.h>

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
    // Index 2 is the third page. The search test expects this same rectangle back as the
    // highlight, so the two change together.
    model.pages[2].items << text(QStringLiteral("TOTAL GENERAL"), QRectF(20, 200, 80, 6));
    return model;
}

QByteArray readAll(const QString& file)
{
    // A file that can't be opened gives the same empty array as an empty one, so a caller's
    // content check fails instead of stopping here.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document's XMP metadata as read from the PDF's bytes: element name ("dc:title",
// "xmp:CreatorTool"...) to its text.
std::map<QString, QString> pdfMetadata(const QString& file)
{
    // The tags are searched in the raw bytes, which works as long as the metadata is stored
    // uncompressed.
    const QByteArray pdf = readAll(file);
    const qsizetype from = pdf.indexOf("<x:xmpmeta");
    const qsizetype to = pdf.indexOf("</x:xmpmeta>", from);
    std::map<QString, QString> meta;
    // A PDF without a complete metadata block gives an empty map, which can't equal an expected
    // set of entries.
    if (from < 0 || to < 0)
        return meta;
    QString element;
    // 12 is the length of "</x:xmpmeta>". Including the closing tag gives the reader a complete
    // XML document.
    for (QXmlStreamReader r(pdf.mid(from, to - from + 12)); !r.atEnd();) {
        r.readNext();
        // The rdf containers don't become keys, so text nested as dc:title, rdf:Alt, rdf:li is
        // filed under dc:title. Blank text between tags is dropped, or indentation would create
        // entries.
        if (r.isStartElement() && r.qualifiedName() != QLatin1String("rdf:Alt") &&
            r.qualifiedName() != QLatin1String("rdf:Seq") &&
            r.qualifiedName() != QLatin1String("rdf:li"))
            element = r.qualifiedName().toString();
        else if (r.isCharacters() && !r.isWhitespace())
            meta[element] += r.text();
    }
    return meta;
}

// Puts a file's modification time back by the given number of hours.
void age(const QString& path, int hours)
{
    // The time is in whole seconds: 25 hours take off 90000.
    const auto when = QDateTime::currentSecsSinceEpoch() - hours * 3600;
    const utimbuf times{when, when};
    // A failed assertion returns from this helper alone. The failure is recorded, but the calling
    // test goes on.
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0) << path.toStdString();
}

struct Message
{
    QString title, text;
    // Lets a test compare the whole list of messages at once, which also catches extra ones.
    friend bool operator==(const Message&, const Message&) = default;
};

// Every test gets a fresh instance, so page, zoom and recorded calls don't carry over. With no
// further setup the file and printer choosers both act as if the user had cancelled.
class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        preview.setMessageSink([this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        });
        // Records the filter and answers with chosenFile, whose initial empty value stands for a
        // cancelled dialog.
        preview.setFileChooser([this](const QString& filter) {
            filters << filter;
            return chosenFile;
        });
        // The request is counted before the answer is decided, so cancelled requests count too.
        // Without a choosePrinter the answer is false, as from a cancelled dialog.
        preview.setPrinterChooser([this](QPrinter& printer) {
            ++printerRequests;
            return choosePrinter ? choosePrinter(printer) : false;
        });
        preview.show();
    }

    QString indicatorLabel() const
    {
        // Reads the label on screen, so that a test can hold it against what pageIndicator()
        // returns.
        const auto* label = preview.findChild<QLabel*>(QStringLiteral("pageIndicator"));
        return label ? label->text() : QString();
    }
    // The scroll area's widget is the drawn page; its size is how the zoom tests see the scale.
    QWidget* pageWidget() const { return preview.findChild<QScrollArea*>()->widget(); }
    QAction* menuAction(const QString& text) const
    {
        // Compares the whole text of the entry and gives null when there is none, so callers
        // assert on the result before triggering it.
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
    // From page 0 the steps give 1, 2, 2, 1, 0, 0. The third and the last show that moving past
    // either end stays on the page instead of wrapping round.
    const Step steps[] = {
        {&ReportPreview::nextPage, 1},  {&ReportPreview::lastPage, 2},
        {&ReportPreview::nextPage, 2},  {&ReportPreview::priorPage, 1},
        {&ReportPreview::firstPage, 0}, {&ReportPreview::priorPage, 0},
    };
    for (const Step& s : steps) {
        (preview.*s.move)();
        EXPECT_EQ(preview.currentPage(), s.page);
        // currentPage() counts from 0 and the label from 1, so page 2 reads "Página 3 de 3".
        EXPECT_EQ(indicatorLabel(), QStringLiteral("Página %1 de 3").arg(s.page + 1));
        EXPECT_EQ(preview.pageIndicator(), indicatorLabel());
    }
}

TEST_F(PreviewTest, FitsTheScreenAndProposesTheTitleAndDateInTheDocumentsFolder)
{
    // The frame geometry includes the title bar and borders. The last check covers position as
    // well: a window of the right size could still hang off the screen.
    const QRect free = preview.screen()->availableGeometry();
    EXPECT_LE(preview.frameGeometry().width(), free.width());
    EXPECT_LE(preview.frameGeometry().height(), free.height());
    EXPECT_TRUE(free.contains(preview.frameGeometry()));

    // Fixes the time at 18:00 (0.75 of a day) on 30 December 2026. The object has to live until
    // the last proposed name is read, since the expected names carry that date.
    const platform::FixedClock clock(platform::TDateTime::encodeDate(2026, 12, 30) + 0.75);
    const QString documents = platform::suitepaths::documentsFolder();
    ASSERT_FALSE(documents.isEmpty());
    EXPECT_EQ(
        preview.proposedExportFile(ExportFormat::Pdf),
        QDir(documents).filePath(QStringLiteral("Planilla de remuneraciones 2026-12-30.pdf")));
    EXPECT_EQ(
        preview.proposedExportFile(ExportFormat::Excel),
        QDir(documents).filePath(QStringLiteral("Planilla de remuneraciones 2026-12-30.xlsx")));
    // A title with what file systems refuse still makes a file name.
    PageModel model = threePages();
    model.title = QStringLiteral("Nómina 12/2026: «prima»");
    const ReportPreview other{model};
    // The slash and the colon each become an underscore, while accents, spaces and guillemets
    // stay. An unreplaced slash would show here, because fileName() would return just the part
    // after it.
    EXPECT_EQ(QFileInfo(other.proposedExportFile(ExportFormat::Text)).fileName(),
              QStringLiteral("Nómina 12_2026_ «prima» 2026-12-30.txt"));
}

TEST(EmptyPreview, HasNoPageToShow)
{
    ReportPreview preview{PageModel{}};
    // This preview is built without the fixture, so it needs its own sink; it discards whatever
    // the failed search below reports.
    preview.setMessageSink([](const QString&, const QString&) {});
    preview.show();
    preview.lastPage();
    // -1 means no current page, and asking for the last page of nothing leaves it so.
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
    // Sizes are whole pixels, so doubling may be off by one through rounding.
    EXPECT_NEAR(pageWidget()->width(), 2 * atOne.width(), 1);
    EXPECT_NEAR(pageWidget()->height(), 2 * atOne.height(), 1);

    // One step is a factor of 1.25: 1.0 goes up to 1.25, back down to 1.0, then to 1.0 / 1.25 =
    // 0.8.
    preview.actualSize();
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.25);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), 0.8);

    // Values beyond either limit are brought to that limit, not refused: 100.0 gives maxZoom and
    // 0.0 gives minZoom.
    preview.setZoom(100.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), ReportPreview::maxZoom);
    preview.setZoom(0.0);
    EXPECT_DOUBLE_EQ(preview.zoom(), ReportPreview::minZoom);
}

TEST_F(PreviewTest, FitWidthFillsTheViewportWidth)
{
    preview.resize(700, 500);
    preview.fitWidth();
    // Measured after fitting, because the viewport's width depends on whether a vertical scroll
    // bar is showing.
    const int viewport = preview.findChild<QScrollArea*>()->viewport()->width();
    EXPECT_LE(pageWidget()->width(), viewport);
    // Up to 40 pixels may remain free beside the page.
    EXPECT_GE(pageWidget()->width(), viewport - 40);
}

TEST_F(PreviewTest, FindMovesToThePageWithTheText)
{
    // The text on the page is "TOTAL GENERAL", so the match ignores case.
    EXPECT_TRUE(preview.find(QStringLiteral("total general")));
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.highlight(), QRectF(20, 200, 80, 6));
    EXPECT_TRUE(messages.empty());

    // Moving to another page drops the highlight, whose rectangle belongs to the page just left.
    preview.firstPage();
    EXPECT_TRUE(preview.highlight().isNull());
}

TEST_F(PreviewTest, FindSaysWhenNoPageHasTheText)
{
    // Starts away from the first page, so that a failed search which jumped to the beginning would
    // be noticed.
    preview.nextPage();
    EXPECT_FALSE(preview.find(QStringLiteral("aguinaldo")));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.highlight().isNull());
    EXPECT_EQ(messages, (std::vector<Message>{
                            {QStringLiteral("Buscar"), QStringLiteral("Texto no encontrado")}}));
}

TEST_F(PreviewTest, FindNextWalksThroughEveryMatchFromTheCurrentPage)
{
    // Starts on page 1, which has a match of its own: find() looks at the current page first, and
    // findNext() then goes on to page 2.
    preview.nextPage();
    ASSERT_TRUE(preview.find(QStringLiteral("EMPLEADO")));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.highlight(), QRectF(10, 30, 60, 5));
    ASSERT_TRUE(preview.findNext());
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(preview.findNext()); // page 1's match lies behind the start
    // A findNext() that runs out of matches reports it once; the two successful searches before it
    // reported nothing.
    EXPECT_EQ(messages.size(), 1U);
}

TEST_F(PreviewTest, ExportAsAsksForTheFileAndAddsTheSuffix)
{
    // Chosen without a suffix; the written file is expected as planilla.txt.
    chosenFile = dir.filePath(QStringLiteral("planilla"));
    QAction* action = menuAction(QStringLiteral("Texto plano (*.txt)"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    // The menu entry's text is also the filter handed to the file chooser.
    EXPECT_EQ(filters, QStringList{QStringLiteral("Texto plano (*.txt)")});
    QFile written(chosenFile + QStringLiteral(".txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Each item takes a line and a form feed stands between pages, with none after the last, so
    // three pages hold two.
    EXPECT_EQ(QString::fromUtf8(written.readAll()),
              QStringLiteral("Hoja 1\nEmpleado 1\n\fHoja 2\nEmpleado 2\n\fHoja 3\nEmpleado 3\n"
                             "TOTAL GENERAL\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewTest, CancelledExportWritesNothing)
{
    // An empty name is how the chooser reports a cancelled dialog. That is not an error: the
    // export returns false, shows no message and leaves the folder empty.
    chosenFile.clear();
    EXPECT_FALSE(preview.exportAs(ExportFormat::Xml));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Documento XML (*.xml)")});
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PreviewTest, ExportFailureIsShown)
{
    // The folder "no" doesn't exist, so opening the file fails. exportTo() takes the path directly
    // and involves no chooser.
    EXPECT_FALSE(preview.exportTo(ExportFormat::Rtf, dir.filePath(QStringLiteral("no/hay.rtf"))));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].title, QStringLiteral("Exportar"));
    // Just the fixed beginning is compared; the reason after the colon can vary with the system.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("No se pudo exportar a RTF: ")))
        << messages[0].text.toStdString();
}

TEST_F(PreviewTest, CancelledPrintPrintsNothing)
{
    // No choosePrinter is set, so the fixture's chooser answers false. Printing stops there
    // without a message.
    EXPECT_FALSE(preview.print());
    EXPECT_EQ(printerRequests, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewTest, PrintsThePagesTheChooserSelects)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // A missing tool skips the test on a developer's machine but fails it where CI is set, so the
    // check can't quietly drop out there.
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
    // An untouched printer prints all three pages, the range 2 to 3 counts from 1 and gives two,
    // and the current page gives one.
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
        // A new name for each case, so that a print that wrote nothing can't be counted from the
        // previous case's file.
        const QString file = dir.filePath(QStringLiteral("impreso%1.pdf").arg(++n));
        // Holds references to this turn's file and case, so it is replaced on each turn before
        // print() calls it.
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
        // pdfinfo pads its columns, hence the flexible space. The line break after the number
        // keeps 3 from matching 30.
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PreviewTest, ExportedPdfCarriesTheReportsOwnMetadataUnlessTheCallerGivesIt)
{
    const QString application = QCoreApplication::applicationName();
    // An empty name would make the comparisons with it below say nothing.
    ASSERT_FALSE(application.isEmpty());
    const QString title = QStringLiteral("Planilla de remuneraciones");

    const QString plain = dir.filePath(QStringLiteral("propio.pdf"));
    ASSERT_TRUE(preview.exportTo(ExportFormat::Pdf, plain));
    // Comparing the whole map also rules out further entries. With no PdfInfo set, the report's
    // title serves as title and description, and the application's name as author and creator
    // tool.
    EXPECT_EQ(pdfMetadata(plain),
              (std::map<QString, QString>{{QStringLiteral("dc:title"), title},
                                          {QStringLiteral("dc:creator"), application},
                                          {QStringLiteral("dc:description"), title},
                                          {QStringLiteral("xmp:CreatorTool"), application}}));

    // Just the author and subject are given; title and creator tool are expected to keep their
    // defaults, so each field falls back on its own.
    PdfInfo info;
    info.author = QStringLiteral("Remuneraciones");
    info.subject = QStringLiteral("Mayo");
    preview.setPdfInfo(info);
    const QString given = dir.filePath(QStringLiteral("dado.pdf"));
    ASSERT_TRUE(preview.exportTo(ExportFormat::Pdf, given));
    auto meta = pdfMetadata(given);
    // Looking up a missing element in the map gives an empty string, which then fails the
    // comparison.
    EXPECT_EQ(meta[QStringLiteral("dc:creator")], QStringLiteral("Remuneraciones"));
    EXPECT_EQ(meta[QStringLiteral("dc:description")], QStringLiteral("Mayo"));
    EXPECT_EQ(meta[QStringLiteral("dc:title")], title);
    EXPECT_EQ(meta[QStringLiteral("xmp:CreatorTool")], application);
    EXPECT_TRUE(messages.empty());
}

namespace {

struct Launch
{
    QString program;
    QStringList arguments;
    friend bool operator==(const Launch&, const Launch&) = default;
};

// The preview with the user's cache folder in a scratch folder and a mail program that only
// records how it was started.
class MailTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.isValid());
        // The base setup installs its own message sink; watch() then replaces it with an
        // equivalent one and adds the launcher.
        PreviewTest::SetUp();
        watch(preview);
    }

    // Separate from SetUp() because some tests build further previews, which need the same
    // recorders. Without a launcher set here, such a preview would not report to launches.
    void watch(ReportPreview& p)
    {
        p.setMailLauncher([this](const QString& program, const QStringList& arguments) {
            // Recorded before the answer is given, so a launch that is made to fail is counted as
            // well.
            launches.push_back({program, arguments});
            return launcherStarts;
        });
        p.setMessageSink([this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        });
    }

    QString attachment() const
    {
        // Expects the form "--attach file". With no launch yet, or another number of arguments,
        // the result is empty and the checks on the file fail.
        return launches.empty() || launches.back().arguments.size() != 2
                   ? QString()
                   : launches.back().arguments[1];
    }
    QString mailRoot() const
    {
        // Worked out on each call, since the location follows XDG_CACHE_HOME, which the fixture
        // points at its scratch folder.
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
               QStringLiteral("/correo");
    }

    QTemporaryDir cache;
    // Must stay below cache: members are initialised in the order they are declared, and this one
    // reads cache's path.
    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", cache.path().toLocal8Bit()};
    std::vector<Launch> launches;
    bool launcherStarts = true;
};

} // namespace

TEST_F(MailTest, MailEntryAttachesAPrivatePdfAndNothingElseLaunches)
{
    // Exports and prints by the other routes first, to show that none of them starts the mail
    // program.
    chosenFile = dir.filePath(QStringLiteral("planilla.txt"));
    ASSERT_TRUE(preview.exportAs(ExportFormat::Text));
    ASSERT_TRUE(preview.exportTo(ExportFormat::Pdf, dir.filePath(QStringLiteral("p.pdf"))));
    EXPECT_FALSE(preview.print());
    EXPECT_TRUE(launches.empty());

    QAction* action = menuAction(QStringLiteral("Correo electrónico"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_EQ(launches.size(), 1U);
    const QString file = attachment();
    EXPECT_EQ(launches[0],
              (Launch{QStringLiteral("xdg-email"), {QStringLiteral("--attach"), file}}));
    EXPECT_TRUE(messages.empty());

    const QFileInfo info(file);
    EXPECT_EQ(info.fileName(), QStringLiteral("Planilla de remuneraciones.pdf"));
    // The file lies two levels below the root, as root/own folder/title.pdf. The folder in between
    // keeps exports with the same title apart.
    EXPECT_EQ(QFileInfo(info.path()).path(), mailRoot());
    EXPECT_TRUE(file.startsWith(cache.path() + QLatin1Char('/')));
    EXPECT_TRUE(readAll(file).startsWith("%PDF"));
    // Octal modes: the file can be read and written by its owner alone, and both folders are
    // closed to everybody else.
    EXPECT_EQ(testsupport::mode(file), 0600U);
    EXPECT_EQ(testsupport::mode(info.path()), 0700U);
    EXPECT_EQ(testsupport::mode(mailRoot()), 0700U);
    EXPECT_EQ(pdfMetadata(file)[QStringLiteral("dc:creator")], QCoreApplication::applicationName());

    // A second export of the same report does not overwrite the first attachment, which the
    // mail program may still be holding.
    ASSERT_TRUE(preview.exportToMail());
    EXPECT_NE(attachment(), file);
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(MailTest, MailProgramThatDoesNotStartLeavesTheFileAndSaysWhere)
{
    // The launcher now answers false. The PDF is written before the launch, so it is still there
    // and the message can tell the user its path.
    launcherStarts = false;
    EXPECT_FALSE(preview.exportToMail());
    ASSERT_EQ(launches.size(), 1U);
    EXPECT_TRUE(QFileInfo::exists(attachment()));
    EXPECT_EQ(messages, (std::vector<Message>{
                            {QStringLiteral("Correo electrónico"),
                             QStringLiteral("No se pudo abrir el programa de correo (xdg-email). "
                                            "El reporte quedó en %1.")
                                 .arg(attachment())}}));
}

TEST_F(MailTest, ReportWithoutPagesLaunchesNothing)
{
    ReportPreview empty{PageModel{}};
    watch(empty);
    EXPECT_FALSE(empty.exportToMail());
    EXPECT_TRUE(launches.empty());
    ASSERT_EQ(messages.size(), 1U);
    // The message carries the export title, not the mail one: it fails at making the PDF, before
    // any launch.
    EXPECT_EQ(messages[0].title, QStringLiteral("Exportar"));
}

TEST_F(MailTest, AttachmentIsNamedAfterTheTitleMadeSafe)
{
    struct Case
    {
        QString title;
        QString name;
    };
    // Each refused character becomes one underscore, a run of tab and line break becomes one
    // space, and dots and spaces at the ends go. When nothing usable remains, as with "../..", the
    // name is "reporte". Long titles are cut to 100 characters, not counting the suffix.
    const Case cases[] = {
        {QStringLiteral("Liquidación de sueldos"), QStringLiteral("Liquidación de sueldos.pdf")},
        {QStringLiteral("Bono 05/2024: \"Área\" <Norte>"),
         QStringLiteral("Bono 05_2024_ _Área_ _Norte_.pdf")},
        {QStringLiteral("a\\b|c*d?e"), QStringLiteral("a_b_c_d_e.pdf")},
        {QStringLiteral("  ..oculto.  "), QStringLiteral("oculto.pdf")},
        {QStringLiteral("Mayo\t\n2024\x01"), QStringLiteral("Mayo 2024_.pdf")},
        {QString(), QStringLiteral("reporte.pdf")},
        {QStringLiteral("../.."), QStringLiteral("reporte.pdf")},
        {QString(150, QLatin1Char('x')), QString(100, QLatin1Char('x')) + QStringLiteral(".pdf")},
    };
    for (const Case& c : cases) {
        PageModel model = threePages();
        model.title = c.title;
        ReportPreview p{model};
        watch(p);
        ASSERT_TRUE(p.exportToMail()) << c.title.toStdString();
        EXPECT_EQ(QFileInfo(attachment()).fileName(), c.name);
        EXPECT_TRUE(QFileInfo::exists(attachment()));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(MailTest, NextMailExportRemovesWhatIsMoreThanADayOld)
{
    ASSERT_TRUE(preview.exportToMail());
    const QString recent = QFileInfo(attachment()).path();
    // The folder's time is what gets changed, not the PDF's. At 20 hours it is still within the
    // day and has to survive.
    age(recent, 20);

    const QString old = mailRoot() + QStringLiteral("/viejo");
    ASSERT_TRUE(QDir().mkpath(old));
    QFile oldFile(old + QStringLiteral("/Planilla.pdf"));
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    oldFile.close();
    // Has to come after the file is created, since adding an entry renews the folder's
    // modification time.
    age(old, 25);
    // A link is removed, never what it points to.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString kept = outside.filePath(QStringLiteral("ajeno.txt"));
    ASSERT_TRUE(QFile(kept).open(QIODevice::WriteOnly));
    // Made old so that a cleanup following the link would find a folder past the limit and delete
    // its contents.
    age(outside.path(), 48);
    const QString link = mailRoot() + QStringLiteral("/enlace");
    ASSERT_TRUE(QFile::link(outside.path(), link));

    ASSERT_TRUE(preview.exportToMail());
    EXPECT_FALSE(QFileInfo::exists(old));
    // Asks about the link itself; exists() would follow it and answer for the target.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo::exists(recent));
    EXPECT_TRUE(QFileInfo::exists(attachment()));
}

TEST(PrintService, PrintsThroughTheInstalledHandler)
{
    // Starts from a known state, since an earlier test may have left a handler installed.
    setPrintHandler({});
    EXPECT_FALSE(hasPrintHandler());
    try {
        printReport(threePages());
        // Reached just when nothing was thrown, which would otherwise let the test pass.
        ADD_FAILURE() << "printed without a handler";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No hay una impresión de reportes disponible"));
    }

    // Both values are tried to show that printReport() passes on the handler's answer instead of
    // reporting success by itself.
    for (const bool result : {true, false}) {
        QStringList seen;
        setPrintHandler([&](const PageModel& model) {
            seen << model.title << QString::number(model.pageCount());
            return result;
        });
        EXPECT_EQ(printReport(threePages()), result);
        EXPECT_EQ(seen,
                  (QStringList{QStringLiteral("Planilla de remuneraciones"), QStringLiteral("3")}));
    }
    // The handler refers to variables of the loop that are gone by now, so it must not stay
    // installed.
    setPrintHandler({});
}

TEST(PrintService, PreviewDialogInstallsPreviewAndPrinting)
{
    // Cleared first, so that the handlers found below can come from nothing but
    // usePreviewDialog().
    setPreviewHandler({});
    setPrintHandler({});
    usePreviewDialog();
    EXPECT_TRUE(hasPreviewHandler());
    EXPECT_TRUE(hasPrintHandler());
    setPreviewHandler({});
    setPrintHandler({});
}

TEST(PreviewDialogs, RunThroughTheInstalledRunner)
{
    setPreviewHandler({});
    setPrintHandler({});
    usePreviewDialog();
    QStringList shown;
    // Both start as true, so the checks for false fail if the runner never gets to the preview.
    bool exported = true;
    bool printed = true;
    // Stands in for showing a dialog: it notes the name and rejects at once, so nothing waits for
    // a user. print() and exportAs() open their own dialogs through it while the preview's call is
    // still running, so it is entered again from within itself.
    const DialogRunner previous = setDialogRunner([&](QDialog& dialog) {
        shown << dialog.objectName();
        if (auto* preview = qobject_cast<ReportPreview*>(&dialog)) {
            // Inside the preview: the print and save dialogs it opens itself, both cancelled.
            printed = preview->print();
            exported = preview->exportAs(ExportFormat::Pdf);
        }
        dialog.reject();
        return dialog.result();
    });
    showReport(threePages());
    EXPECT_FALSE(printed);
    EXPECT_FALSE(exported);
    EXPECT_FALSE(printReport(threePages()));
    // Restored before the test ends, because the runner refers to its local variables.
    setDialogRunner(previous);
    setPreviewHandler({});
    setPrintHandler({});
    // The preview comes first, then the two dialogs opened inside it, and last the one from the
    // separate printReport() call.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("DlgVistaPrevia"), QStringLiteral("DlgImprimir"),
                                  QStringLiteral("DlgGuardar"), QStringLiteral("DlgImprimir")}));
}
