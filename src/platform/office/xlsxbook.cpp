/*
 * Builds a workbook in a scratch folder, then closes it, reads it back and writes its bytes to the
 * target. Failures pass through the caller's message function before being raised, and m_book is
 * non-null only while the book still has to be closed.
 */
#include "xlsxbook.h"

#include "exceptions.h"
#include "officemessages.h"
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <utility>

namespace platform::office {

QString sheetName(const QString& title, const QString& fallback)
{
    QString name;
    for (const QChar c : title)
        name += QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20 ? QChar(u' ') : c;
    name = name.simplified();
    // Trimming after each removal exposes apostrophes behind spaces: "' 'Ventas" loses both.
    while (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        name = (name.startsWith(QLatin1Char('\'')) ? name.mid(1) : name.chopped(1)).trimmed();
    if (name.size() > 31)
        name = name.left(31).trimmed();
    // Cutting at 31 can split a surrogate pair; the orphaned first half is dropped, leaving 30
    // units.
    if (name.size() == 31 && name.back().isHighSurrogate())
        name.chop(1);
    return name.isEmpty() ? fallback : name;
}

Workbook::Workbook(const QString& file, Message message)
    : m_file(file), m_message(std::move(message)), m_scratch(std::make_unique<QTemporaryDir>())
{
    if (!m_scratch->isValid())
        fail(msg::tempFolder());
    m_tmpdir = QFile::encodeName(m_scratch->path());
    m_built = m_scratch->filePath(QStringLiteral("libro.xlsx"));
    lxw_workbook_options options{};
    options.tmpdir = m_tmpdir.data();
    m_book = workbook_new_opt(QFile::encodeName(m_built).constData(), &options);
    if (!m_book)
        fail(msg::bookCreate());
}

Workbook::~Workbook()
{
    // Reached when save() never took the book. The scratch folder still exists here, since members
    // are destroyed after this body.
    if (m_book)
        workbook_close(m_book);
}

void Workbook::check(lxw_error error, const QString& step) const
{
    if (error != LXW_NO_ERROR)
        fail(msg::bookStep(step, QString::fromUtf8(lxw_strerror(error))));
}

void Workbook::fail(const QString& detail) const
{
    throw Exception(m_message(detail));
}

void Workbook::save()
{
    // Cleared before closing, because closing frees the book even on error and check() may throw;
    // the destructor must not close it again.
    lxw_workbook* book = std::exchange(m_book, nullptr);
    check(workbook_close(book), msg::bookClose());

    QFile in(m_built);
    // Reset so that a stale value is not mistaken for the cause of a failed open.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        throwIfOutOfFiles(errno, m_built);
        fail(msg::readBack(in.errorString()));
    }
    writeFileWhole(m_file, in.readAll(), [this](const QString& file, const QString& reason) {
        return m_message(msg::cannotWrite(file, reason));
    });
}

} // namespace platform::office
