#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform::dataset {
class SClientDataSet;
}

namespace platform::office {

// Writes chosen fields of a dataset's records to a new single-file SQLite database holding one
// table, Datos: a column per field, named as the field (the name double-quoted, so any name is
// one), typed INTEGER for integers and Booleans, REAL for floats, TEXT for texts, memos and
// date-times ("yyyy-MM-dd HH:mm:ss.zzz"), BLOB for binary fields; a row per record, all stored in
// one transaction.
//
// The database is built in a temporary file beside the target and renamed over it once complete,
// so the target is either the whole new database or what it was before; an existing file is never
// opened or written into. The suite's own database, the database the form works on and the files
// SQLite keeps beside either (-wal, -shm, -journal) are refused as targets, however the name
// reaches them (links, or letters in another case).
class TZAccessExport : public QObject
{
public:
    explicit TZAccessExport(QObject* owner = nullptr, const QString& name = QString());

    // The names of the fields to write, in column order.
    void setFields(const QStringList& names) { m_fields = names; }
    const QStringList& fields() const { return m_fields; }
    void setDataset(dataset::SClientDataSet* dataset) { m_dataset = dataset; }
    dataset::SClientDataSet* dataset() const { return m_dataset; }
    void setFileName(const QString& file) { m_file = file; }
    const QString& fileName() const { return m_file; }
    // The SQLite file of the connection the form works on (empty on a server engine).
    void setConnectionFile(const QString& file) { m_connectionFile = file; }
    const QString& connectionFile() const { return m_connectionFile; }

    // Writes the database, or raises platform::Exception with the reason and leaves the target as
    // it was. The dataset's current record is the same afterwards.
    void Exportar();

private:
    QStringList m_fields;
    QPointer<dataset::SClientDataSet> m_dataset;
    QString m_file;
    QString m_connectionFile;
};

// Whether `target` names one of the databases (or a file SQLite keeps beside one) an export must
// never replace: compared with links resolved, the same file reached through a hard link, and
// names equal but for letter case.
bool isGuardedTarget(const QString& target, const QStringList& databases);

} // namespace platform::office
