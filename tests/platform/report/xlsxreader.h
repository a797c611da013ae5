#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform::report::test {

// The first worksheet of an .xlsx file as the tests look at it, read back from the file's own
// parts (xl/worksheets/sheet1.xml, xl/styles.xml, xl/sharedStrings.xml, xl/workbook.xml).
struct XlsxSheet
{
    struct Cell
    {
        QString value; // the text of a string cell; the stored number of a number cell
        bool isNumber = false;
        bool bold = false;
        bool wrap = false;
        QString numberFormat; // the format code, empty for General
    };

    QString error;                      // why the file could not be read; empty when it was
    QMap<QString, Cell> cells;          // by reference ("A1"); cells without a value are left out
    QMap<int, double> widths;           // column (from 0) -> width in characters
    QMap<int, double> heights;          // row (from 0) -> height in points, for rows given one
    QStringList merged;                 // "A1:H1"
    QMap<QString, QString> pageSetup;   // the attributes of <pageSetup>
    QMap<QString, QString> pageMargins; // the attributes of <pageMargins>
    bool fitToPage = false;
    QStringList definedNames; // "_xlnm.Print_Titles=Hoja!$5:$5"
    QStringList sheetNames;
    int rowBreaks = 0;

    // The cells of a column (letters, "B") from top to bottom.
    QList<Cell> column(const QString& letters) const;
};

// Reads the first sheet; readZipEntry gives one part of the archive as it is stored.
XlsxSheet readXlsx(const QString& file);
QByteArray readZipEntry(const QString& file, const QString& entry, QString* error = nullptr);

// "B" for column 1, "AA" for 26.
QString columnLetters(int column);

} // namespace platform::report::test
