/*
 * Shows a laid-out report one page at a time in a dialog with paging, zoom, text search, printing,
 * export to a file and handing a PDF to the mail program. User actions change the page, the zoom
 * or the search hit and then go through updateView(), which brings labels, buttons and the drawn
 * page in line with that state. Dialogs, messages and the mail launch go through replaceable
 * functions, so a program or a test can answer in their place. printPages() serves both the
 * preview and printing without one; usePreviewDialog() installs both as the report handlers.
 */
#include "previewdialog.h"

#include "clock.h"
#include "exceptions.h"
#include "previewservice.h"
#include "suitepaths.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// The texts the user sees, in one place.
namespace texts {

// The page counts from 1 here, while the dialog's m_page counts from 0.
inline QString pageOf(int page, int count)
{
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}
inline QString noPages()
{
    return QStringLiteral("Sin páginas");
}
inline QString zoomPercent(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}
inline QString defaultTitle()
{
    return QStringLiteral("Vista previa");
}
inline QString firstPage()
{
    return QStringLiteral("Primera página");
}
inline QString priorPage()
{
    return QStringLiteral("Página anterior");
}
inline QString nextPage()
{
    return QStringLiteral("Página siguiente");
}
inline QString lastPage()
{
    return QStringLiteral("Última página");
}
inline QString zoomIn()
{
    return QStringLiteral("Acercar");
}
inline QString zoomOut()
{
    return QStringLiteral("Alejar");
}
inline QString fitWidth()
{
    return QStringLiteral("Ajustar al ancho");
}
inline QString actualSize()
{
    return QStringLiteral("100 %");
}
inline QString findPlaceholder()
{
    return QStringLiteral("Texto a buscar");
}
inline QString find()
{
    return QStringLiteral("Buscar");
}
inline QString findNext()
{
    return QStringLiteral("Siguiente");
}
inline QString notFound()
{
    return QStringLiteral("Texto no encontrado");
}
inline QString print()
{
    return QStringLiteral("Imprimir…");
}
inline QString printTitle()
{
    return QStringLiteral("Imprimir");
}
inline QString cannotPrint()
{
    return QStringLiteral("No se pudo imprimir el reporte");
}
inline QString exportMenu()
{
    return QStringLiteral("Exportar");
}
inline QString exportTitle()
{
    return QStringLiteral("Exportar");
}
inline QString exportDialog()
{
    return QStringLiteral("Exportar reporte");
}
inline QString close()
{
    return QStringLiteral("Cerrar");
}
inline QString mail()
{
    return QStringLiteral("Correo electrónico");
}
inline QString mailTitle()
{
    return QStringLiteral("Correo electrónico");
}
// Both values go into one arg() call, which fills the places in a single pass: a folder name
// holding "%2" is not taken for the place of the reason.
inline QString noMailFolder(const QString& folder, const QString& reason)
{
    return QStringLiteral("No se pudo crear la carpeta temporal del correo (%1): %2")
        .arg(folder, reason);
}
// The message names the path because the exported file stays on disk when the mail program does
// not start, so the user can still attach it by hand.
inline QString noMailProgram(const QString& file)
{
    return QStringLiteral(
               "No se pudo abrir el programa de correo (xdg-email). El reporte quedó en %1.")
        .arg(file);
}
inline QString noCacheFolder()
{
    return QStringLiteral("no hay una carpeta de caché del usuario");
}
// The attachment's name when the title leaves nothing usable.
inline QString mailFileFallback()
{
    return QStringLiteral("reporte");
}
// The printer's job name for a report without a title.
inline QString documentName()
{
    return QStringLiteral("Reporte");
}
// The PDF author and creator when the application has no name.
inline QString defaultAuthor()
{
    return QStringLiteral("Recursos Humanos");
}

} // namespace texts

constexpr double zoomStep = 1.25;
constexpr int viewMargin = 8; // px of background around the page when it fits

// The bar owns the action. A key is also shown in the tool tip, as in "Imprimir… (Ctrl+P)";
// without one the tool tip is the bare text.
QAction* addButton(QToolBar* bar, const QString& text, const QIcon& icon,
                   const QKeySequence& key = {})
{
    QAction* action = bar->addAction(icon, text);
    action->setToolTip(key.isEmpty() ? text
                                     : QStringLiteral("%1 (%2)").arg(
                                           text, key.toString(QKeySequence::NativeText)));
    action->setShortcut(key);
    return action;
}

// The desktop's icon, or the style's own where the desktop has no icon theme, so the toolbar
// keeps its width.
QIcon themed(const char* name, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}
// Without a fallback the icon is null where the theme lacks it; the tool button then shows its
// text although the bar asks for icons only.
QIcon themed(const char* name)
{
    return QIcon::fromTheme(QLatin1String(name));
}

// The wait cursor while a long task runs.
class BusyCursor
{
public:
    // Override cursors form a stack, so each one set needs one restore. The destructor also does
    // it when an exception passes, which in exportTo() brings the normal cursor back before the
    // warning appears.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take off a cursor it did not set.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// How a print run ended. The caller tells the user about a failure in its own way.
enum class PrintResult
{
    Printed,
    NotPrinted, // cancelled, or nothing to print
    Failed,
};

// Sets a printer up for the report, lets choose() adjust it (false cancels) and prints the pages
// it selects. currentPage (0-based, -1 for none) is the page a "current page" range prints.
PrintResult printPages(const PageModel& model, const QString& docName, int currentPage,
                       const ReportPreview::PrinterChooser& choose)
{
    // Has to come before first() below, which needs at least one page.
    if (model.pages.isEmpty())
        return PrintResult::NotPrinted;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    // The paper of the report's first page, without margins: the layout already holds them, and
    // printing at real size keeps forms aligned with pre-printed stationery.
    const QSizeF size = model.pages.first().size;
    // The size is given upright and the orientation turns it: a page of 279.4 x 215.9 mm becomes a
    // size of 215.9 x 279.4 mm in Landscape.
    const bool landscape = size.width() > size.height();
    printer.setPageLayout(
        QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                    landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                    QPageLayout::Millimeter));
    // Puts the painter's origin at the corner of the paper, from which the item positions are
    // measured.
    printer.setFullPage(true);
    // The chooser gets the printer with the paper already set, and the page range is read after it
    // returns. Without a chooser nothing is printed.
    if (!choose || !choose(printer))
        return PrintResult::NotPrinted;

    int from = 1;
    int to = model.pageCount();
    // Pages count from 1 here. With five pages, a range of 3 to 9 prints 3 to 5, a range of 4 to 2
    // prints page 4 alone, and an end of 0 runs to the last page. A current-page range without a
    // current page prints the whole report.
    if (printer.printRange() == QPrinter::CurrentPage && currentPage >= 0) {
        from = to = std::min(currentPage + 1, to);
    } else if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, to);
        to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, to) : to;
    }

    // Set after the chooser has returned, so its dialog keeps the normal cursor.
    const BusyCursor busy;
    QPainter painter;
    bool ok = painter.begin(&printer);
    for (int p = from; ok && p <= to; ++p) {
        // begin() has already opened the first sheet; calling newPage() for it too would leave a
        // blank one in front.
        if (p > from)
            ok = printer.newPage();
        if (!ok)
            break;
        painter.save();
        renderPage(painter, model.pages[p - 1], printer.pageRect(QPrinter::DevicePixel));
        painter.restore();
    }
    // end() finishes the job and can fail itself, so its result counts. It stands first in the
    // expression so that it also runs after a failed page.
    if (painter.isActive())
        ok = painter.end() && ok;
    return ok ? PrintResult::Printed : PrintResult::Failed;
}

// The standard print dialog, offering the report's pages.
bool askPrinter(QPrinter& printer, int pageCount, bool offerCurrentPage, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("DlgImprimir"));
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, offerCurrentPage);
    return runDialog(dialog) == QDialog::Accepted;
}

QString mailProgram()
{
    return QStringLiteral("xdg-email");
}
// A mail attachment is kept this long: the mail program reads it after the preview may be gone,
// and nothing else would remove it.
constexpr qint64 mailKeepSeconds = 24 * 60 * 60;
constexpr qsizetype maxMailNameLength = 100;

// The folder mail attachments are written under, one private folder per export; empty when the
// user has no cache folder.
QString mailRoot()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/correo");
}

// Removes what earlier mail exports left that is more than a day old.
void removeOldMailFiles(const QString& root)
{
    // An entry exactly at the limit stays. A folder's modification time is that of the last entry
    // added or removed in it, so for an export it is about when the PDF was created.
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-mailKeepSeconds);
    // QDir::System makes the listing include links whose target is gone, which would otherwise
    // stay behind.
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.lastModified() >= limit)
            continue;
        // A link is removed itself, never what it points to.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

bool isBlankOrDot(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.');
}

// Strips blanks and dots in any mix from both ends, so ". enero. ." gives "enero"; inner ones
// stay. A name made of nothing else comes out empty.
QString trimmedName(const QString& name)
{
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && isBlankOrDot(name[from]))
        ++from;
    while (to > from && isBlankOrDot(name[to - 1]))
        --to;
    return name.mid(from, to - from);
}

// A file name made of the report's title: without the characters file systems (and the mail
// program on the other side of an attachment) refuse, without leading dots that would hide it or
// trailing ones Windows drops, short enough for any file system.
QString safeFileName(const QString& title)
{
    const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString name;
    // simplified() has already turned tabs and line breaks into single blanks, so they do not
    // become underscores. "Nómina 1/2: enero." ends up as "Nómina 1_2_ enero" once trimmed.
    for (const QChar c : title.simplified())
        name += c.category() == QChar::Other_Control || refused.contains(c) ? QLatin1Char('_') : c;
    name = trimmedName(name);
    if (name.size() > maxMailNameLength) {
        name.truncate(maxMailNameLength);
        // The cut counts UTF-16 units and may split a surrogate pair, whose lone first half is
        // dropped. It may also leave a blank or a dot at the end, hence the second trimming.
        if (name.back().isHighSurrogate())
            name.chop(1);
        name = trimmedName(name);
    }
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        name = texts::mailFileFallback();
    return name;
}

QString mailFileName(const QString& title)
{
    return safeFileName(title) + QStringLiteral(".pdf");
}

} // namespace

// The current page as drawn on screen: the renderer fills the widget, the search hit is marked on
// top of it.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    // The page is borrowed, not copied: it must stay in place until another setPage() replaces it.
    // A null page leaves the view blank.
    void setPage(const Page* page, double pixelsPerMm, const QRectF& highlight)
    {
        m_page = page;
        m_scale = pixelsPerMm;
        m_highlight = highlight;
        // At 96 dpi and zoom 1.0 the scale is 96 / 25.4 pixels per mm, so a page of 215.9 x 279.4
        // mm takes 816 x 1056 pixels. Without a page the size is -1 x -1, which max() raises to 1
        // x 1.
        const QSizeF size = page ? page->size * pixelsPerMm : QSizeF();
        resize(std::max(1, static_cast<int>(std::lround(size.width()))),
               std::max(1, static_cast<int>(std::lround(size.height()))));
        update();
    }

    QRect toView(const QRectF& mm) const
    {
        // toAlignedRect() rounds outwards, so the result covers the whole rectangle.
        return QRectF(mm.topLeft() * m_scale, mm.size() * m_scale).toAlignedRect();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!m_page)
            return;
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // The mark below is placed in widget pixels, so any state renderPage() sets on the painter
        // has to be undone first.
        painter.save();
        renderPage(painter, *m_page, QRectF(rect()));
        painter.restore();
        if (!m_highlight.isNull()) {
            // Two pixels larger than the item on each side; the translucent fill (alpha 90 of 255)
            // leaves the text under it readable.
            const QRect mark = toView(m_highlight).adjusted(-2, -2, 2, 2);
            painter.fillRect(mark, QColor(255, 210, 0, 90));
            painter.setPen(QPen(QColor(230, 120, 0), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(mark);
        }
    }

private:
    const Page* m_page = nullptr;
    double m_scale = 1.0;
    QRectF m_highlight;
};

namespace {

// One asker for the whole process, created on first use. It is returned by reference so that
// setExportFileAsker() can replace it; an empty one means the save dialog.
ExportFileAsker& exportFileAsker()
{
    static ExportFileAsker asker;
    return asker;
}

DialogRunner& installedRunner()
{
    static DialogRunner runner;
    return runner;
}

void warningBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MsgAviso"));
    runDialog(box);
}

} // namespace

// Hands back the runner that was in place, so the caller can restore it later. An empty runner
// brings back dialog.exec(). The moved-from function is overwritten at once, since a move leaves
// its state unspecified.
DialogRunner setDialogRunner(DialogRunner runner)
{
    DialogRunner previous = std::move(installedRunner());
    installedRunner() = std::move(runner);
    return previous;
}

// The print, save and message dialogs and the preview itself run through here, so one installed
// runner answers for them all. The print and save callers compare the result with
// QDialog::Accepted; the others ignore it.
int runDialog(QDialog& dialog)
{
    if (const DialogRunner& runner = installedRunner())
        return runner(dialog);
    return dialog.exec();
}

namespace {

QString saveDialog(QWidget* parent, const QString& title, const QString& proposed,
                   const QString& filter)
{
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setObjectName(QStringLiteral("DlgGuardar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Cancelling and accepting without a file both give an empty text, which exportAs() takes as a
    // cancelled export.
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The asker is looked up at each export, so a change also reaches open previews, unless
// setFileChooser() has replaced their chooser.
ExportFileAsker setExportFileAsker(ExportFileAsker asker)
{
    ExportFileAsker previous = std::move(exportFileAsker());
    exportFileAsker() = std::move(asker);
    return previous;
}

ReportPreview::ReportPreview(PageModel model, QWidget* parent)
    : QDialog(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("DlgVistaPrevia"));
    // These defaults can be swapped with the setters. They read the members when called, as the
    // model parameter has been moved from by now.
    m_printerChooser = [this](QPrinter& printer) {
        return askPrinter(printer, m_model.pageCount(), true, this);
    };
    // m_proposedFile is read at the time of the call, so exportAs() has to set it first.
    m_fileChooser = [this](const QString& filter) {
        if (const ExportFileAsker& asker = exportFileAsker())
            return asker(texts::exportDialog(), m_proposedFile, filter);
        return saveDialog(this, texts::exportDialog(), m_proposedFile, filter);
    };
    m_messageSink = [this](const QString& title, const QString& text) {
        warningBox(this, title, text);
    };
    m_mailLauncher = [](const QString& program, const QStringList& arguments) {
        // Reports whether the program started, without waiting for it to end.
        return QProcess::startDetached(program, arguments);
    };

    setWindowTitle(m_model.title.isEmpty() ? texts::defaultTitle() : m_model.title);
    setSizeGripEnabled(true);
    buildUi();
    // -1 stands for "no page" and is checked before the pages are indexed. updateView() needs both
    // this value and the widgets of buildUi(), so it comes last.
    m_page = m_model.pages.isEmpty() ? -1 : 0;
    updateView();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildUi()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_first = addButton(bar, texts::firstPage(), themed("go-first", QStyle::SP_MediaSkipBackward),
                        QKeySequence(QKeySequence::MoveToStartOfDocument));
    m_prior = addButton(bar, texts::priorPage(), themed("go-previous", QStyle::SP_ArrowLeft),
                        QKeySequence(Qt::Key_PageUp));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pageIndicator"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(m_pageLabel);
    m_next = addButton(bar, texts::nextPage(), themed("go-next", QStyle::SP_ArrowRight),
                       QKeySequence(Qt::Key_PageDown));
    m_last = addButton(bar, texts::lastPage(), themed("go-last", QStyle::SP_MediaSkipForward),
                       QKeySequence(QKeySequence::MoveToEndOfDocument));
    connect(m_first, &QAction::triggered, this, &ReportPreview::firstPage);
    connect(m_prior, &QAction::triggered, this, &ReportPreview::priorPage);
    connect(m_next, &QAction::triggered, this, &ReportPreview::nextPage);
    connect(m_last, &QAction::triggered, this, &ReportPreview::lastPage);
    bar->addSeparator();

    connect(
        addButton(bar, texts::zoomOut(), themed("zoom-out"), QKeySequence(QKeySequence::ZoomOut)),
        &QAction::triggered, this, &ReportPreview::zoomOut);
    m_zoomLabel = new QLabel(bar);
    m_zoomLabel->setObjectName(QStringLiteral("zoomIndicator"));
    m_zoomLabel->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(m_zoomLabel);
    connect(addButton(bar, texts::zoomIn(), themed("zoom-in"), QKeySequence(QKeySequence::ZoomIn)),
            &QAction::triggered, this, &ReportPreview::zoomIn);
    connect(addButton(bar, texts::fitWidth(), themed("zoom-fit-width")), &QAction::triggered, this,
            &ReportPreview::fitWidth);
    connect(addButton(bar, texts::actualSize(), themed("zoom-original")), &QAction::triggered, this,
            &ReportPreview::actualSize);
    bar->addSeparator();

    m_findEdit = new QLineEdit(bar);
    m_findEdit->setObjectName(QStringLiteral("findText"));
    m_findEdit->setPlaceholderText(texts::findPlaceholder());
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMaximumWidth(180);
    bar->addWidget(m_findEdit);
    QAction* findAction = bar->addAction(texts::find());
    QAction* nextAction = bar->addAction(texts::findNext());
    nextAction->setShortcut(QKeySequence(QKeySequence::FindNext));
    // This action has no button. It is added to the dialog itself because a shortcut works only
    // while its action belongs to a widget.
    auto* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence(QKeySequence::Find));
    addAction(focusFind);
    // This button starts a new search at the page shown. Enter and "Siguiente" go to findNext(),
    // which moves on from the last hit unless the text has changed.
    connect(findAction, &QAction::triggered, this, [this] { find(m_findEdit->text()); });
    connect(nextAction, &QAction::triggered, this, &ReportPreview::findNext);
    connect(m_findEdit, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    connect(focusFind, &QAction::triggered, this, [this] {
        m_findEdit->setFocus(Qt::ShortcutFocusReason);
        m_findEdit->selectAll();
    });
    bar->addSeparator();

    connect(
        addButton(bar, texts::print(), themed("document-print"), QKeySequence(QKeySequence::Print)),
        &QAction::triggered, this, &ReportPreview::print);
    auto* exportMenu = new QMenu(texts::exportMenu(), this);
    // The format is captured by value, since the loop variable is gone by the time an entry is
    // chosen.
    for (const ExportFormat format : exportFormats())
        connect(exportMenu->addAction(exportFilter(format)), &QAction::triggered, this,
                [this, format] { exportAs(format); });
    exportMenu->addSeparator();
    connect(exportMenu->addAction(themed("mail-send"), texts::mail()), &QAction::triggered, this,
            &ReportPreview::exportToMail);
    auto* exportButton = new QToolButton(bar);
    exportButton->setText(texts::exportMenu());
    exportButton->setIcon(themed("document-save-as", QStyle::SP_DialogSaveButton));
    exportButton->setToolTip(texts::exportMenu());
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(exportButton);
    bar->addSeparator();
    connect(addButton(bar, texts::close(), themed("window-close", QStyle::SP_DialogCloseButton)),
            &QAction::triggered, this, &QDialog::reject);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    // The scroll area is not told to resize its widget, so the size given in PageView::setPage()
    // stands and sets the scroll range.
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    fitToScreen();
}

void ReportPreview::showEvent(QShowEvent* event)
{
    // Once the window exists its frame is known: fit it, frame included, the first time.
    if (!m_fitted) {
        // The flag keeps a later show from undoing a size or position the user has chosen.
        m_fitted = true;
        fitToScreen();
    }
    QDialog::showEvent(event);
}

void ReportPreview::fitToScreen()
{
    // The size it opens with, within what the screen leaves free.
    QSize size(1000, 800);
    // Opens on the screen of the parent, else on that of the active window, else on the primary
    // one.
    const QWidget* over = parentWidget() ? parentWidget() : QApplication::activeWindow();
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        // The window frame of the desktop comes on top of the dialog's size.
        const QSize frame = frameGeometry().size() - geometry().size();
        // With 1366 x 728 pixels free and a frame of 2 x 30, the dialog becomes 1000 x 698. Before
        // the window exists the frame counts as 0, which is why showEvent() repeats this.
        size = size.boundedTo(free.size() - frame);
        resize(size);
        QRect placed(QPoint(), size + frame);
        placed.moveCenter(free.center());
        // move() places a window by the corner of its frame, so the centred rectangle includes the
        // frame.
        move(placed.topLeft());
        return;
    }
    resize(size);
}

void ReportPreview::setPrinterChooser(PrinterChooser chooser)
{
    m_printerChooser = std::move(chooser);
}

// With an empty chooser, exportAs() returns false and writes nothing.
void ReportPreview::setFileChooser(FileChooser chooser)
{
    m_fileChooser = std::move(chooser);
}

// An empty sink silences the messages; the return values still tell of a failure.
void ReportPreview::setMessageSink(MessageSink sink)
{
    m_messageSink = std::move(sink);
}

// An empty launcher counts as a failed start: the PDF is still written, and the message names its
// path.
void ReportPreview::setMailLauncher(MailLauncher launcher)
{
    m_mailLauncher = std::move(launcher);
}

void ReportPreview::setPdfInfo(const PdfInfo& info)
{
    m_pdfInfo = info;
}

// Fills the gaps on a copy, so m_pdfInfo keeps exactly what was set. With just an author set,
// title and subject come from the report and the creator from the application's name.
PdfInfo ReportPreview::pdfInfo() const
{
    const QString application = QCoreApplication::applicationName().isEmpty()
                                    ? texts::defaultAuthor()
                                    : QCoreApplication::applicationName();
    PdfInfo info = m_pdfInfo;
    if (info.title.isEmpty())
        info.title = m_model.title;
    if (info.subject.isEmpty())
        info.subject = m_model.title;
    if (info.author.isEmpty())
        info.author = application;
    if (info.creator.isEmpty())
        info.creator = application;
    return info;
}

QString ReportPreview::pageIndicator() const
{
    return m_page < 0 ? texts::noPages() : texts::pageOf(m_page + 1, m_model.pageCount());
}

// A hit on another page gives a null rectangle, which PageView takes as no mark. The hit itself is
// kept and shows again when its page returns.
QRectF ReportPreview::highlight() const
{
    return m_hitPage >= 0 && m_hitPage == m_page ? m_hitRect : QRectF();
}

void ReportPreview::firstPage()
{
    goToPage(0);
}

void ReportPreview::priorPage()
{
    goToPage(m_page - 1);
}

void ReportPreview::nextPage()
{
    goToPage(m_page + 1);
}

void ReportPreview::lastPage()
{
    goToPage(m_model.pageCount() - 1);
}

// A page out of range goes to the nearest one, so priorPage() on the first page changes nothing.
// An empty model must leave early: the upper bound would be -1, and clamp() needs it not to be
// below the lower one.
void ReportPreview::goToPage(int page)
{
    if (m_model.pages.isEmpty())
        return;
    showPage(std::clamp(page, 0, m_model.pageCount() - 1));
}

// Expects a valid index: goToPage() clamps it and search() passes one from its own loop. The
// signal comes last, so receivers find the view already on the new page.
void ReportPreview::showPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    updateView();
    m_scroll->verticalScrollBar()->setValue(0);
    Q_EMIT pageChanged(m_page);
}

// A zoom that comes out unchanged, as when zooming in at maxZoom, neither redraws nor signals.
void ReportPreview::setZoom(double zoom)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    updateView();
    Q_EMIT zoomChanged(m_zoom);
}

void ReportPreview::zoomIn()
{
    setZoom(m_zoom * zoomStep);
}

void ReportPreview::zoomOut()
{
    setZoom(m_zoom / zoomStep);
}

void ReportPreview::actualSize()
{
    setZoom(1.0);
}

void ReportPreview::fitWidth()
{
    if (m_page < 0)
        return;
    // The vertical scroll bar a tall page brings takes its width from the viewport.
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // With a viewport of 900 pixels, the bar hidden and 14 wide, 900 - 16 - 14 = 870 are left. A
    // page 215.9 mm wide takes 816 at 96 dpi, so the zoom becomes about 1.07.
    const int available = m_scroll->viewport()->width() - 2 * viewMargin -
                          (bar->isVisible() ? 0 : bar->sizeHint().width());
    const double pixelsPerMmAt100 = m_view->logicalDpiX() / 25.4;
    setZoom(std::max(1, available) / (m_model.pages[m_page].size.width() * pixelsPerMmAt100));
}

// Copies the state to the widgets and emits nothing itself. Code that changes the page, the zoom
// or the hit has to call it afterwards, or the screen keeps the old state.
void ReportPreview::updateView()
{
    const int count = m_model.pageCount();
    m_pageLabel->setText(pageIndicator());
    m_zoomLabel->setText(texts::zoomPercent(static_cast<int>(std::lround(m_zoom * 100.0))));
    m_first->setEnabled(m_page > 0);
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page >= 0 && m_page < count - 1);
    m_last->setEnabled(m_page >= 0 && m_page < count - 1);
    m_view->setPage(m_page >= 0 ? &m_model.pages[m_page] : nullptr,
                    m_zoom * m_view->logicalDpiX() / 25.4, highlight());
}

// Searches from the start of the page shown, not from the first page. An empty text just clears
// the mark, without a message.
bool ReportPreview::find(const QString& text)
{
    m_findText = text;
    // An equal text is not written again, which would move the cursor in the field.
    if (m_findEdit->text() != text)
        m_findEdit->setText(text);
    m_hitPage = -1;
    m_hitText = -1;
    if (text.isEmpty() || m_page < 0) {
        updateView();
        return false;
    }
    return search(m_page, 0);
}

bool ReportPreview::findNext()
{
    // The field may have been edited since the last search; a different text starts a new one.
    if (m_findText.isEmpty() || m_findText != m_findEdit->text())
        return find(m_findEdit->text());
    if (m_page < 0)
        return false;
    // After a hit on text 4 of this page the search resumes at text 5. If the user has moved to
    // another page, it starts at that page's first text.
    return m_hitPage == m_page ? search(m_page, m_hitText + 1) : search(m_page, 0);
}

// Runs forward to the last page without wrapping round. fromText counts within pageTexts() and
// applies to the first page searched; later pages start at 0.
bool ReportPreview::search(int fromPage, int fromText)
{
    for (int p = fromPage; p < m_model.pageCount(); ++p) {
        const Page& page = m_model.pages[p];
        const QList<PageText> list = pageTexts(page);
        for (int i = p == fromPage ? fromText : 0; i < list.size(); ++i) {
            if (!list[i].text.contains(m_findText, Qt::CaseInsensitive))
                continue;
            m_hitPage = p;
            m_hitText = i;
            // The hit is the whole item, so a word found twice in one item counts once.
            m_hitRect = page.items[list[i].item].rect;
            showPage(p);
            // showPage() returns early when the hit is on the page already shown, so the mark
            // needs this update of its own.
            updateView();
            const QRect mark = m_view->toView(m_hitRect);
            // Comes after showPage(), which scrolls a new page to its top. Half the mark plus 20
            // pixels around its centre brings all of it into sight, with some space, where the
            // viewport is large enough.
            m_scroll->ensureVisible(mark.center().x(), mark.center().y(), mark.width() / 2 + 20,
                                    mark.height() / 2 + 20);
            return true;
        }
    }
    // Forgetting the hit lets the next findNext() start again at the first text of the page shown.
    m_hitPage = -1;
    m_hitText = -1;
    updateView();
    warn(texts::find(), texts::notFound());
    return false;
}

// Tells the user about a platform Exception itself, so callers need no message of their own. Other
// exceptions pass through.
bool ReportPreview::exportTo(ExportFormat format, const QString& file)
{
    try {
        const BusyCursor busy;
        exportReport(format, m_model, file, pdfInfo());
        return true;
    } catch (const Exception& e) {
        warn(texts::exportTitle(), e.message());
        return false;
    }
}

bool ReportPreview::exportAs(ExportFormat format)
{
    m_proposedFile = proposedExportFile(format);
    QString file = m_fileChooser ? m_fileChooser(exportFilter(format)) : QString();
    if (file.isEmpty())
        return false;
    // Another ending is kept and the right one added: "nomina.v2" gets the format's suffix after
    // "v2". The comparison ignores case, and JPEG also accepts "jpeg".
    const QString suffix = QFileInfo(file).suffix();
    const bool known = suffix.compare(exportSuffix(format), Qt::CaseInsensitive) == 0 ||
                       (format == ExportFormat::Jpeg &&
                        suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0);
    if (!known)
        file += QLatin1Char('.') + exportSuffix(format);
    return exportTo(format, file);
}

// The cleaned title keeps a "/" in it from being read as a folder. A report without a title is
// proposed as "reporte", followed by the date and the suffix.
QString ReportPreview::proposedExportFile(ExportFormat format) const
{
    const QString name = safeFileName(m_model.title) + QLatin1Char(' ') +
                         platform::Date().toQDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QLatin1Char('.') + exportSuffix(format);
    return QDir(suitepaths::documentsFolder()).filePath(name);
}

// True means that the PDF was written and the mail program started, not that a message was sent.
bool ReportPreview::exportToMail()
{
    const QString root = mailRoot();
    if (root.isEmpty()) {
        warn(texts::mailTitle(), texts::noMailFolder(root, texts::noCacheFolder()));
        return false;
    }
    // The root is made private even when it was there before: the attachments are payroll data.
    if (!platform::suitepaths::makePrivatePath(root) ||
        !QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner)) {
        warn(texts::mailTitle(), texts::noMailFolder(root, qt_error_string()));
        return false;
    }
    removeOldMailFiles(root);

    // A folder of its own per export keeps the file name the title while an attachment of an
    // earlier export of the same report may still be waiting in the mail program.
    QTemporaryDir folder(root + QStringLiteral("/XXXXXX"));
    if (!folder.isValid()) {
        warn(texts::mailTitle(), texts::noMailFolder(root, folder.errorString()));
        return false;
    }
    const QString file = folder.filePath(mailFileName(m_model.title));
    // exportTo() has already told the user. The folder still removes itself on this return, with
    // anything written in it.
    if (!exportTo(ExportFormat::Pdf, file))
        return false;
    // The folder already keeps others out; the file's own mode matters once the user copies it.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // From here on the folder has to outlive this function, as the mail program reads the file
    // later; removeOldMailFiles() clears it in a later export.
    folder.setAutoRemove(false);

    if (!m_mailLauncher || !m_mailLauncher(mailProgram(), {QStringLiteral("--attach"), file})) {
        warn(texts::mailTitle(), texts::noMailProgram(file));
        return false;
    }
    return true;
}

bool ReportPreview::print()
{
    // The window title names the print job, so a report without a title prints as "Vista previa"
    // here.
    const PrintResult result = printPages(m_model, windowTitle(), m_page, m_printerChooser);
    if (result == PrintResult::Failed)
        warn(texts::printTitle(), texts::cannotPrint());
    // A cancelled print also returns false, but without a message.
    return result == PrintResult::Printed;
}

void ReportPreview::warn(const QString& title, const QString& text) const
{
    if (m_messageSink)
        m_messageSink(title, text);
}

void showPreview(const PageModel& model, QWidget* parent)
{
    ReportPreview preview(model, parent);
    // Shown before fitting, because fitWidth() measures the viewport, which has its real width
    // only once the dialog is laid out.
    preview.show();
    preview.fitWidth();
    runDialog(preview);
}

void usePreviewDialog()
{
    setPreviewHandler([](const PageModel& model) { showPreview(model); });
    // Prints without a preview: there is no current page, so -1 is passed and the dialog does not
    // offer that choice. The inner function may capture by reference because printPages() calls it
    // before returning.
    setPrintHandler([](const PageModel& model) {
        QWidget* parent = QApplication::activeWindow();
        const PrintResult result =
            printPages(model, model.title.isEmpty() ? texts::documentName() : model.title, -1,
                       [&](QPrinter& printer) {
                           return askPrinter(printer, model.pageCount(), false, parent);
                       });
        // There is no preview and so no message sink here; the warning box is opened directly.
        if (result == PrintResult::Failed)
            warningBox(parent, texts::printTitle(), texts::cannotPrint());
        return result == PrintResult::Printed;
    });
}

} // namespace platform::report
