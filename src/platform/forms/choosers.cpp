/*
 * Routes file, folder and colour requests to whichever service is installed, falling back to Qt's
 * dialogs. DialogChoosers builds each dialog on the stack and runs it through runModal, while
 * ScriptedChoosers takes answers from queues and logs the requests. Both are reached through
 * choosers(), whose target is the shared pointer s_installed that setChoosers swaps.
 */
#include "choosers.h"

#include "appcontext.h"
#include "modal.h"
#include "previewdialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace platform::forms {

namespace {

DialogChoosers& dialogs()
{
    static DialogChoosers service;
    return service;
}

// Not owned. Null means the built-in dialogs, so an installed service has to be taken out before
// it is destroyed.
Choosers* s_installed = nullptr;

// Shared by the three path requests. Mode and file mode tell them apart: AnyFile accepts a name
// that does not exist yet, ExistingFile does not, and Directory picks a folder.
QString runFileDialog(QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      const QString& title, const QString& start, const QString& filter)
{
    QFileDialog dialog(dialogOwner(), title, start, filter);
    dialog.setObjectName(QStringLiteral("DlgArchivo"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    if (fileMode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (runModal(dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string if the list is empty, which callers read as a cancel.
    return dialog.selectedFiles().value(0);
}

} // namespace

Choosers& choosers()
{
    return s_installed ? *s_installed : dialogs();
}

Choosers* setChoosers(Choosers* service)
{
    Choosers* previous = s_installed;
    s_installed = service;
    return previous;
}

QString DialogChoosers::saveFile(const QString& title, const QString& proposed,
                                 const QString& filter)
{
    return runFileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, proposed, filter);
}

QString DialogChoosers::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return runFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, title, folder, filter);
}

QString DialogChoosers::folder(const QString& title, const QString& start)
{
    return runFileDialog(QFileDialog::AcceptOpen, QFileDialog::Directory, title, start, QString());
}

std::optional<QColor> DialogChoosers::color(const QString& title, const QColor& initial)
{
    QColorDialog dialog(initial, dialogOwner());
    dialog.setObjectName(QStringLiteral("DlgColor"));
    dialog.setWindowTitle(title);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

// Keeps the service it displaces, so nested instances unwind properly when destroyed in reverse
// order of creation.
ScriptedChoosers::ScriptedChoosers() : m_previous(setChoosers(this)) {}

ScriptedChoosers::~ScriptedChoosers()
{
    setChoosers(m_previous);
}

QString ScriptedChoosers::nextPath(Kind kind, const QString& title, const QString& start,
                                   const QString& filter)
{
    // Logged before the queue is checked, so an unanswered request also appears in asked().
    m_asked.append({kind, title, start, filter});
    if (m_paths.isEmpty()) {
        ++m_unanswered;
        return QString();
    }
    // Save, open and folder requests share this one queue, so paths are handed out in request
    // order whatever the kind. A queued empty path also cancels, but is not counted as unanswered.
    return m_paths.takeFirst();
}

QString ScriptedChoosers::saveFile(const QString& title, const QString& proposed,
                                   const QString& filter)
{
    return nextPath(Kind::SaveFile, title, proposed, filter);
}

QString ScriptedChoosers::openFile(const QString& title, const QString& folder,
                                   const QString& filter)
{
    return nextPath(Kind::OpenFile, title, folder, filter);
}

QString ScriptedChoosers::folder(const QString& title, const QString& start)
{
    return nextPath(Kind::Folder, title, start, QString());
}

std::optional<QColor> ScriptedChoosers::color(const QString& title, const QColor& initial)
{
    // name() gives the colour as "#rrggbb", so opaque red is logged as "#ff0000" and alpha is left
    // out.
    m_asked.append({Kind::Color, title, initial.name(), QString()});
    if (m_colors.isEmpty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    return m_colors.takeFirst();
}

void useChoosersForReportExports()
{
    report::setExportFileAsker(
        [](const QString& title, const QString& proposed, const QString& filter) {
            // Looks the service up at each call, so one installed after this setup still answers
            // the exports.
            return choosers().saveFile(title, proposed, filter);
        });
    report::setDialogRunner([](QDialog& dialog) { return runModal(dialog); });
}

} // namespace platform::forms
