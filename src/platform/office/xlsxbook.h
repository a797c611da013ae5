#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <xlsxwriter.h>

class QTemporaryDir;

namespace platform::office {

// A worksheet name the spreadsheet accepts: no []:*?/\ or control characters, not starting or
// ending with an apostrophe, at most 31 characters; `fallback` when nothing is left of the title.
QString sheetName(const QString& title, const QString& fallback);

// Owns a workbook while it is built. The library writes to a path of its own, so the book is made
// in a scratch folder and save() copies it over the target whole (through QSaveFile): a failure
// at any step leaves the target as it was. The book is closed on every path, since closing is
// also what frees it.
class Workbook
{
public:
    // Turns the detail of a failure into the message raised (platform::Exception).
    using Message = std::function<QString(const QString& detail)>;

    Workbook(const QString& file, Message message);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }

    // Raises the message of `step` when the library reported an error.
    void check(lxw_error error, const QString& step) const;
    [[noreturn]] void fail(const QString& detail) const;

    // Completes the book and writes it to the target.
    void save();

private:
    QString m_file;
    Message m_message;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QByteArray m_tmpdir;
    QString m_built;
    lxw_workbook* m_book = nullptr;
};

} // namespace platform::office
