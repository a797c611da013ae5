#pragma once

#include <QDateTime>
#include <QString>

// Where the workbooks of the export go: a folder of the user's own, emptied of what an earlier
// day left there, one file per export named after the program and the moment.
namespace master {

// The folder, made when missing and open to its owner only.
QString carpetaLibros();
// "<program>_<yyyymmdd_hhmmss>.xlsx"; characters a file name should not carry become "_".
QString nombreLibro(const QString& programa, const QDateTime& momento);
// The file of one export, made empty in the folder and open to its owner only: nombreLibro's
// name, or that name with "_2", "_3"… before ".xlsx" when an export of the same second (another
// form, another process of the user) has it already. Raises platform::Exception naming the folder
// when no file can be made there.
QString reservarLibro(const QString& carpeta, const QString& programa, const QDateTime& momento);
// Removes the files of the folder last written more than a day before `ahora`; folders, links
// and anything it cannot remove are left.
void limpiarLibrosViejos(const QString& carpeta, const QDateTime& ahora);

} // namespace master
