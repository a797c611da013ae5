/*
 * Covers the file, folder and colour choosers, scripted and real, and the report preview that asks
 * through them. A scripted object queues the answers, the code under test calls choosers(), and
 * the script then tells what was asked and how many requests found no answer. The modal driver and
 * the report hooks are global, so the last test puts them back before it ends.
 */
#include "choosers.h"
#include "exporters.h"
#include "modal.h"
#include "pagemodel.h"
#include "previewdialog.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::forms::choosers;
using platform::forms::ScriptedChoosers;
using platform::forms::ScriptedModal;
using Kind = ScriptedChoosers::Kind;

// The two queued paths serve saveFile and openFile in turn, and the queued colour serves the first
// colour request. The folder and the second colour find nothing left, which makes the two
// unanswered. The empty path was queued, so it reads as a cancel but is not counted.
TEST(ScriptedChoosers, AnswersFromTheQueueAndCancelsWhatIsNotQueued)
{
    ScriptedChoosers script;
    script.answerPath(QStringLiteral("/tmp/a.pdf"));
    script.answerPath(QString());
    script.answerColor(QColor(Qt::red));
    auto& c = choosers();
    EXPECT_EQ(c.saveFile(QStringLiteral("Guardar"), QStringLiteral("/tmp/x.pdf"),
                         QStringLiteral("PDF (*.pdf)")),
              QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(c.openFile(QStringLiteral("Abrir"), QStringLiteral("/tmp"), QString()), QString());
    EXPECT_EQ(c.color(QStringLiteral("Color Foco"), Qt::white), QColor(Qt::red));
    EXPECT_EQ(c.folder(QStringLiteral("Carpeta"), QStringLiteral("/tmp")), QString());
    EXPECT_EQ(c.color(QStringLiteral("Color Fila A"), Qt::blue), std::nullopt);
    EXPECT_EQ(script.unanswered(), 2);
    // Each request is recorded, answered or not. A colour request keeps its initial colour as
    // #rrggbb text in the place where the others keep their starting path.
    const QList<ScriptedChoosers::Request> expected = {
        {Kind::SaveFile, QStringLiteral("Guardar"), QStringLiteral("/tmp/x.pdf"),
         QStringLiteral("PDF (*.pdf)")},
        {Kind::OpenFile, QStringLiteral("Abrir"), QStringLiteral("/tmp"), QString()},
        {Kind::Color, QStringLiteral("Color Foco"), QStringLiteral("#ffffff"), QString()},
        {Kind::Folder, QStringLiteral("Carpeta"), QStringLiteral("/tmp"), QString()},
        {Kind::Color, QStringLiteral("Color Fila A"), QStringLiteral("#0000ff"), QString()},
    };
    EXPECT_EQ(script.asked(), expected);
}

// The real dialogs run through the modal runner: accepted they give what was chosen, rejected
// nothing.
TEST(DialogChoosers, RunThroughTheModalRunner)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nuevo.txt"));
    ScriptedModal script;
    // One answer per dialog, in the order they are opened below: a file typed into the named edit,
    // a cancelled file, an accepted colour and a cancelled one.
    script.accept({{QStringLiteral("fileNameEdit"), file}}).reject().accept().reject();
    auto& c = choosers();
    EXPECT_EQ(c.saveFile(QStringLiteral("Guardar"), dir.path(), QString()), file);
    EXPECT_EQ(c.saveFile(QStringLiteral("Guardar"), dir.path(), QString()), QString());
    // Accepted untouched, the colour dialog gives back the colour it started with; cancelled, it
    // gives nullopt, which no real colour can be mistaken for.
    EXPECT_EQ(c.color(QStringLiteral("Color Foco"), QColor(10, 20, 30)), QColor(10, 20, 30));
    EXPECT_EQ(c.color(QStringLiteral("Color Foco"), QColor(10, 20, 30)), std::nullopt);
    EXPECT_EQ(script.shown(),
              (QStringList{QStringLiteral("DlgArchivo"), QStringLiteral("DlgArchivo"),
                           QStringLiteral("DlgColor"), QStringLiteral("DlgColor")}));
    EXPECT_EQ(script.unanswered(), 0);
}

// A preview given no chooser of its own asks for its export file through the choosers.
TEST(DialogChoosers, ReportPreviewsAskForExportFilesThroughThem)
{
    using namespace platform::report;
    platform::forms::useChoosersForReportExports();
    QTemporaryDir dir;
    PageModel model;
    model.title = QStringLiteral("Planilla");
    Page page;
    PageItem item;
    item.rect = QRectF(10, 10, 40, 5);
    item.text = QStringLiteral("Hoja 1");
    page.items << item;
    model.pages << page;
    ReportPreview preview(model);

    ScriptedChoosers script;
    // The answer has no extension, yet the file looked for below is planilla.txt: the export adds
    // the one of its format.
    script.answerPath(dir.filePath(QStringLiteral("planilla")));
    EXPECT_TRUE(preview.exportAs(ExportFormat::Text));
    // Stops the test here if nothing was asked, as first() must not be called on an empty list.
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked().first().kind, Kind::SaveFile);
    EXPECT_EQ(script.asked().first().start, preview.proposedExportFile(ExportFormat::Text));
    EXPECT_EQ(script.asked().first().filter, exportFilter(ExportFormat::Text));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("planilla.txt"))));
    // Cancelled, nothing is written.
    EXPECT_FALSE(preview.exportAs(ExportFormat::Xml));
    // The only path went to the text export, so the XML one met an empty queue and was cancelled.
    EXPECT_EQ(script.unanswered(), 1);

    // The preview's own dialogs run modally with the watched forms out of the way.
    QWidget form;
    platform::forms::watchModal(&form);
    bool formEnabled = true;
    QStringList shown;
    const auto previous = platform::forms::setModalDriver([&](QDialog& d) {
        shown << d.objectName();
        // Read while the dialog is being run, the only moment when the watched form is expected to
        // be disabled.
        formEnabled = form.isEnabled();
        // Rejecting first sets the result that the next line returns, and so print() gives false.
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(preview.print());
    // The lambda refers to shown, formEnabled and form, so it must not stay installed after them.
    platform::forms::setModalDriver(previous);
    EXPECT_EQ(shown, QStringList{QStringLiteral("DlgImprimir")});
    EXPECT_FALSE(formEnabled);
    EXPECT_TRUE(form.isEnabled());
    // The form is a local: it leaves the watch list before it is destroyed.
    platform::forms::unwatchModal(&form);
    // Empties both report hooks, so that later tests do not inherit this routing.
    setExportFileAsker({});
    setDialogRunner({});
}
