#pragma once

#include "exporters.h"
#include "pagemodel.h"
#include "renderers.h"

#include <QDialog>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;

namespace platform::report {

class PageView;

// The on-screen preview of a laid-out report: one page at a time at a chosen zoom, with paging,
// text search, printing and export. Everything that would open another window (the print dialog,
// the save dialog, a message box, the mail program) goes through a replaceable callback, so the
// dialog can be driven without a user.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // Sets the printer up and says whether to print; the default shows the print dialog.
    using PrinterChooser = std::function<bool(QPrinter& printer)>;
    // The file to export to for a file-dialog filter, empty to cancel; the default asks through
    // the export file asker when one is set (setExportFileAsker), else with the save dialog.
    using FileChooser = std::function<QString(const QString& filter)>;
    // Shows a warning; the default is a message box.
    using MessageSink = std::function<void(const QString& title, const QString& text)>;
    // Starts the mail program with its arguments, without waiting for it, and says whether it
    // started; the default starts it detached from this process.
    using MailLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

    explicit ReportPreview(PageModel model, QWidget* parent = nullptr);
    ~ReportPreview() override;

    void setPrinterChooser(PrinterChooser chooser);
    void setFileChooser(FileChooser chooser);
    void setMessageSink(MessageSink sink);
    void setMailLauncher(MailLauncher launcher);
    // The metadata of exported PDF files. Fields left empty get the preview's own: the report's
    // title as title and subject, the application's name as author and creator.
    void setPdfInfo(const PdfInfo& info);

    const PageModel& model() const { return m_model; }
    // The page shown, counted from 0; -1 when the report has no pages.
    int currentPage() const { return m_page; }
    // 1.0 shows the page at its real size on the screen.
    double zoom() const { return m_zoom; }
    // The text shown between the paging buttons: "Página 2 de 3".
    QString pageIndicator() const;
    // The item the last search found, in millimetres on currentPage(); null when none is shown.
    QRectF highlight() const;

    static constexpr double minZoom = 0.1;
    static constexpr double maxZoom = 8.0;

public Q_SLOTS:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);

    // Clamped to [minZoom, maxZoom].
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void actualSize();

    // Looks for text (ignoring case) from the start of the current page on, moves to the first
    // page that has it and marks the item; says "Texto no encontrado" through the message sink
    // when no page does.
    bool find(const QString& text);
    // The next match after the one shown (or from the start of the current page when the user has
    // moved away from it).
    bool findNext();

    // Exports the whole report; failures are shown through the message sink.
    bool exportTo(ExportFormat format, const QString& file);
    // Asks the file chooser where to export to, adding the format's suffix when missing. The
    // default chooser proposes proposedExportFile.
    bool exportAs(ExportFormat format);
    // The file an export proposes: the report's title and today's date in the user's documents
    // folder, "<documents>/Reporte de Prima técnica 2026-12-30.pdf".
    QString proposedExportFile(ExportFormat format) const;
    // Writes the report as a PDF into a private folder under the user's cache folder and opens
    // the desktop's mail program (xdg-email) with it attached; the user sends it from there. The
    // file stays until a later mail export finds it more than a day old. False when the file
    // could not be written or the program did not start, both shown through the message sink.
    bool exportToMail();
    // Asks the printer chooser and prints the pages it selects; false when cancelled or failed.
    bool print();

Q_SIGNALS:
    void pageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void showPage(int page);
    void updateView();
    bool search(int fromPage, int fromText);
    void warn(const QString& title, const QString& text) const;
    // Sizes the window within the screen's free area and centres it there.
    void fitToScreen();
    PdfInfo pdfInfo() const;

    PageModel m_model;
    PdfInfo m_pdfInfo;
    int m_page = -1;
    double m_zoom = 1.0;

    QString m_findText;
    int m_hitPage = -1;
    int m_hitText = -1; // index in pageTexts() of the hit page
    QRectF m_hitRect;

    PrinterChooser m_printerChooser;
    FileChooser m_fileChooser;
    // The file the export being chosen proposes.
    QString m_proposedFile;
    bool m_fitted = false;
    MessageSink m_messageSink;
    MailLauncher m_mailLauncher;

    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QAction* m_first = nullptr;
    QAction* m_prior = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
};

// Opens the preview of a report and waits until the user closes it.
void showPreview(const PageModel& model, QWidget* parent = nullptr);

// How previews ask for the file to export to when they were given no chooser of their own: the
// dialog's title, the file proposed and the file-dialog filter; empty to cancel. The program
// routes it to the forms' file dialogs, so an export asks the way every other save does.
using ExportFileAsker =
    std::function<QString(const QString& title, const QString& proposed, const QString& filter)>;
// Installs the asker (empty: the save dialog again) and gives back the one it replaces.
ExportFileAsker setExportFileAsker(ExportFileAsker asker);

// How the preview runs the dialogs it opens itself (the preview of showPreview, the print dialog,
// its message boxes, the save dialog when no asker is set): the dialog's result. The program
// routes them through the forms' modal runner, so its forms are kept out of the way the same as
// for any other dialog. Empty: exec().
using DialogRunner = std::function<int(QDialog& dialog)>;
// Installs the runner (empty: exec() again) and gives back the one it replaces.
DialogRunner setDialogRunner(DialogRunner runner);
// Runs the dialog with the installed runner.
int runDialog(QDialog& dialog);

// Makes showReport() open the preview dialog and printReport() ask with the print dialog and print
// the pages chosen there (the program does this once at start-up).
void usePreviewDialog();

} // namespace platform::report
