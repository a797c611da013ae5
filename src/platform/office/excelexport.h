#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform::dataset {
class SClientDataSet;
}

namespace platform::office {

// Writes chosen fields of a dataset's records to a workbook of one sheet: a bold row of the
// fields' display labels, then one row per record, in the order the dataset holds them.
//
// Numbers are numbers shown with the field's display format (a money field without one with two
// decimals and thousands grouping); dates are dates shown "dd/mm/yyyy", with " hh:mm:ss" when
// the value has a time of day; texts are always written as texts, so "=1+1" stays what it says;
// a null is a blank cell. A text longer than a cell holds (32,767 characters) is cut, and
// warnings() names the field. The workbook is written whole or not at all; a dataset of more
// records than a sheet has rows is refused before anything is written.
class TscExcelExport : public QObject
{
public:
    static constexpr int maxRecords = 1048575; // the sheet's rows but the title row
    static constexpr int maxTextLength = 32767;

    explicit TscExcelExport(QObject* owner = nullptr, const QString& name = QString());

    // The names of the fields to write, in column order.
    void setFields(const QStringList& names) { m_fields = names; }
    const QStringList& fields() const { return m_fields; }
    void setDataset(dataset::SClientDataSet* dataset) { m_dataset = dataset; }
    dataset::SClientDataSet* dataset() const { return m_dataset; }
    // The workbook written; an existing file is replaced once the new one is complete.
    void setFileName(const QString& file) { m_file = file; }
    const QString& fileName() const { return m_file; }

    // Writes the workbook, or raises platform::Exception with the reason and leaves the file as
    // it was. The dataset's current record is the same afterwards.
    void Exportar();

    // What the last export had to change, one text per field, for the user to read.
    const QStringList& warnings() const { return m_warnings; }

private:
    QStringList m_fields;
    QPointer<dataset::SClientDataSet> m_dataset;
    QString m_file;
    QStringList m_warnings;
};

// A number pattern of the suite (FormatFloat's) in the spreadsheet's own number-format syntax.
// Digits, the decimal mark, exponents and sections mean the same in both; a "," between digit
// places groups thousands as it does anywhere in the pattern; everything else the pattern copies
// as it stands is escaped, since the spreadsheet would read letters as parts of a date and "%" as
// a percentage the pattern never scales by.
QString excelNumberFormat(const QString& pattern);

} // namespace platform::office
