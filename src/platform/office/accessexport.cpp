/*
 * Copies chosen fields of an open dataset into a fresh SQLite file and puts that file in the
 * target's place with a rename. Exportar checks its settings first, then the fields, then the
 * target, and only after that creates anything on disk. The helpers above it give each field its
 * column name, column type and stored value, and decide when two paths mean the same file.
 * Clean-up rests on the scope of the local objects, so the order of their declarations matters.
 */
#include "accessexport.h"

#include "clientdataset.h"
#include "connection.h"
#include "cursorkeeper.h"
#include "exceptions.h"
#include "officemessages.h"
#include "serverconfig.h"
#include "tdatetime.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform::office {

using dataset::FieldType;
using dataset::SClientDataSet;
using dataset::TField;

namespace {

// The files SQLite keeps beside a database.
const QStringList& sideSuffixes()
{
    // The empty suffix stands for the database itself, so one loop covers it and its side files;
    // SideFiles skips that entry.
    static const QStringList suffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                         QStringLiteral("-journal")};
    return suffixes;
}

// The path with its links resolved: the file's own when it exists, else its folder's and the name
// as given.
QString resolved(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file yet to be created has no canonical path, so only its folder is resolved: with /a
    // linking to /b, a new /a/x.db gives /b/x.db.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

// Device and inode together identify a file, which catches hard links that no comparison of paths
// can. When either file is missing the answer is false.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa
    {};
    struct stat sb
    {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString columnName(const QString& field)
{
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString columnType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Boolean:
        return QStringLiteral("INTEGER");
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

// The cases must stay in step with columnType: a type declared INTEGER there has to yield a qint64
// here, and so on. A null field gives an invalid QVariant whatever its type.
QVariant columnValue(const TField& field)
{
    if (field.isNull())
        return {};
    switch (field.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QVariant::fromValue<qint64>(field.asInteger());
    case FieldType::Boolean:
        return QVariant::fromValue<qint64>(field.asInteger() != 0 ? 1 : 0);
    case FieldType::Float:
        return field.asFloat();
    case FieldType::DateTime:
        return field.asDateTime().toIsoText();
    case FieldType::Blob:
        return field.asBytes();
    default:
        return field.asString();
    }
}

// Removes what SQLite may have left beside the temporary database; the file itself goes with
// its QTemporaryFile unless it was renamed.
class SideFiles
{
public:
    explicit SideFiles(QString file) : m_file(std::move(file)) {}
    ~SideFiles()
    {
        for (const QString& suffix : sideSuffixes())
            if (!suffix.isEmpty())
                QFile::remove(m_file + suffix);
    }
    SideFiles(const SideFiles&) = delete;
    SideFiles& operator=(const SideFiles&) = delete;

private:
    QString m_file;
};

} // namespace

bool isGuardedTarget(const QString& target, const QStringList& databases)
{
    const QString t = resolved(target);
    for (const QString& database : databases) {
        if (database.trimmed().isEmpty())
            continue;
        const QString base = resolved(database);
        for (const QString& suffix : sideSuffixes()) {
            // Three comparisons, because links can enter at different points: base + suffix finds
            // the side files next to a linked database's real file, resolved(side) follows a side
            // file that is itself a link, and sameFile covers hard links.
            const QString side = database + suffix;
            if (t.compare(base + suffix, Qt::CaseInsensitive) == 0 ||
                t.compare(resolved(side), Qt::CaseInsensitive) == 0 || sameFile(target, side))
                return true;
        }
    }
    return false;
}

TZAccessExport::TZAccessExport(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

void TZAccessExport::Exportar()
{
    SClientDataSet* ds = m_dataset;
    if (!ds || !ds->active())
        throw Exception(msg::databaseFailed(msg::noDataset()));
    if (m_fields.isEmpty())
        throw Exception(msg::databaseFailed(msg::noFields()));
    if (m_file.trimmed().isEmpty())
        throw Exception(msg::databaseFailed(msg::noFileName()));
    std::vector<TField*> fields;
    QStringList columns;
    for (const QString& name : m_fields) {
        TField& f = ds->fieldByName(name);
        // SQLite's column names ignore letter case.
        for (const TField* earlier : fields)
            if (earlier->fieldName().compare(f.fieldName(), Qt::CaseInsensitive) == 0)
                throw Exception(msg::databaseFailed(msg::repeatedColumn(f.fieldName())));
        fields.push_back(&f);
        columns << columnName(f.fieldName()) + QLatin1Char(' ') + columnType(f.dataType());
    }
    if (isGuardedTarget(m_file, {appserver::embeddedDatabaseFile(), m_connectionFile}))
        throw Exception(msg::databaseFailed(msg::guardedTarget(m_file)));

    const QFileInfo target(m_file);
    // The temporary file lies in the target's own folder so that the final rename stays within one
    // file system. For data.db the name is .data.db. plus six characters chosen by QTemporaryFile.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    // Cleared so that the value tested after a failed open is not left over from an earlier call.
    errno = 0;
    if (!temp.open()) {
        throwIfOutOfFiles(errno, m_file);
        throw Exception(msg::databaseFailed(msg::cannotWrite(m_file, temp.errorString())));
    }
    // Closing keeps the file and its name; SQLite takes an empty file as a new database.
    temp.close();
    const QString built = temp.fileName();
    // Declared after temp and outside the try block: the connection closes first, then the side
    // files are removed, and last temp deletes its own file.
    const SideFiles leftovers(built);
    try {
        db::ConnectionSettings settings;
        settings.engine = db::ConnectionSettings::Engine::SQLite;
        settings.file = built;
        // The connection lives only inside the try block, so the database is closed before it is
        // renamed.
        const std::unique_ptr<db::Connection> c = db::Connection::open(settings);
        c->exec(QStringLiteral("CREATE TABLE Datos (%1)").arg(columns.join(QStringLiteral(", "))));
        QStringList marks;
        for (size_t i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        // Values are matched by position, in the order of the CREATE TABLE columns; three fields
        // give VALUES (?, ?, ?).
        const QString insert =
            QStringLiteral("INSERT INTO Datos VALUES (%1)").arg(marks.join(QStringLiteral(", ")));
        c->begin();
        {
            dataset::CursorKeeper keep(*ds);
            QList<QVariant> values;
            for (ds->first(); !ds->eof(); ds->next()) {
                values.clear();
                for (const TField* f : fields)
                    values << columnValue(*f);
                c->run(insert, values);
            }
        }
        c->commit();
        // A file on its own: no write-ahead log a reader would need beside it.
        c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const db::DbError& e) {
        throw Exception(msg::databaseFailed(e.message()));
    }
    // Renaming replaces an existing target in one step. If it fails the target is untouched and
    // temp still deletes the built file; if it succeeds, nothing is left under the temporary name.
    if (std::rename(QFile::encodeName(built).constData(), QFile::encodeName(m_file).constData()) !=
        0)
        throw Exception(msg::databaseFailed(
            msg::cannotWrite(m_file, QString::fromLocal8Bit(std::strerror(errno)))));
}

} // namespace platform::office
