#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace platform::forms {

// Every file, folder and colour dialog of the forms goes through this service, as message boxes
// go through Prompts. The program shows Qt's dialogs through runModal; tests install
// ScriptedChoosers, which answers from a queue and records what was asked.
class Choosers
{
public:
    virtual ~Choosers() = default;

    // The file to write, empty on cancel. proposed is the file (or folder) offered first; filter
    // is a file-dialog filter ("Documentos PDF (*.pdf)"), empty for every file.
    virtual QString saveFile(const QString& title, const QString& proposed,
                             const QString& filter) = 0;
    // An existing file to read, empty on cancel.
    virtual QString openFile(const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // An existing folder, empty on cancel.
    virtual QString folder(const QString& title, const QString& start) = 0;
    // The colour chosen, nothing on cancel.
    virtual std::optional<QColor> color(const QString& title, const QColor& initial) = 0;
};

// The installed service; Qt's dialogs when nothing else is installed.
Choosers& choosers();
// Installs a service (not owned) and gives back the one it replaces; nullptr restores the
// dialogs.
Choosers* setChoosers(Choosers* service);

// Qt's own dialogs (not the desktop's), so they look the same everywhere and speak Spanish, owned
// by the modal dialog in front, else the application window, and run through runModal.
class DialogChoosers : public Choosers
{
public:
    QString saveFile(const QString& title, const QString& proposed, const QString& filter) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString folder(const QString& title, const QString& start) override;
    std::optional<QColor> color(const QString& title, const QColor& initial) override;
};

// Answers from a queue and records every request. Installs itself for as long as it lives and
// then puts the previous service back. A request with nothing queued for its kind is cancelled
// and counted in unanswered().
class ScriptedChoosers : public Choosers
{
public:
    enum class Kind
    {
        SaveFile,
        OpenFile,
        Folder,
        Color,
    };
    struct Request
    {
        Kind kind = Kind::SaveFile;
        QString title;
        QString start;  // the proposed file, the folder or the initial colour's name
        QString filter; // file kinds only
        friend bool operator==(const Request&, const Request&) = default;
    };

    ScriptedChoosers();
    ~ScriptedChoosers() override;
    ScriptedChoosers(const ScriptedChoosers&) = delete;
    ScriptedChoosers& operator=(const ScriptedChoosers&) = delete;

    // The answer to the next file or folder request (empty: cancel).
    void answerPath(const QString& path) { m_paths.append(path); }
    // The answer to the next colour request (nothing: cancel).
    void answerColor(std::optional<QColor> color) { m_colors.append(color); }

    const QList<Request>& asked() const { return m_asked; }
    int unanswered() const { return m_unanswered; }
    qsizetype pendingAnswers() const { return m_paths.size() + m_colors.size(); }

    QString saveFile(const QString& title, const QString& proposed, const QString& filter) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString folder(const QString& title, const QString& start) override;
    std::optional<QColor> color(const QString& title, const QColor& initial) override;

private:
    QString nextPath(Kind kind, const QString& title, const QString& start, const QString& filter);

    QList<QString> m_paths;
    QList<std::optional<QColor>> m_colors;
    QList<Request> m_asked;
    int m_unanswered = 0;
    Choosers* m_previous = nullptr;
};

// Makes report previews ask for their export files through choosers(), so the file dialog of an
// export is the same as every other and scripted choosers answer it in tests, and run every
// dialog they open (the preview itself, the print dialog, their warnings) through runModal.
void useChoosersForReportExports();

} // namespace platform::forms
