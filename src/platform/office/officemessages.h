/*
 * Builds the Spanish texts for workbook and dataset export failures, each as an inline function
 * returning a new QString. Most are lower-case fragments without a final period, so that they read
 * well after the colon of excelFailed() or databaseFailed(), or as a step in bookStep(). Limits
 * quoted in the texts are written out as digits, so they must be changed by hand along with the
 * limits in the code.
 */
#pragma once

#include <QDir>
#include <QString>

namespace platform::office::msg {

// The texts the user sees, in one place.

// Writing a workbook.
inline QString bookCreate()
{
    return QStringLiteral("no se pudo crear el libro");
}
inline QString bookClose()
{
    return QStringLiteral("no se pudo completar el libro");
}
inline QString bookStep(const QString& step, const QString& reason)
{
    // Both values go in through one arg() call, so a "%1" or "%2" inside the library's reason is
    // not taken for a marker.
    return QStringLiteral("%1 (%2)").arg(step, reason);
}
inline QString tempFolder()
{
    return QStringLiteral("no se pudo crear una carpeta temporal");
}
inline QString readBack(const QString& reason)
{
    return QStringLiteral("no se pudo leer el libro escrito (%1)").arg(reason);
}
inline QString cannotWrite(const QString& file, const QString& reason)
{
    // One arg() call again: a file named "a%2.xlsx" keeps its "%2" instead of having the reason
    // inserted there.
    return QStringLiteral("no se pudo escribir el archivo '%1': %2")
        .arg(QDir::toNativeSeparators(file), reason);
}

// The exports of a dataset.
inline QString excelFailed(const QString& detail)
{
    return QStringLiteral("No se pudo exportar a Excel: %1").arg(detail);
}
inline QString databaseFailed(const QString& detail)
{
    return QStringLiteral("No se pudo exportar a la base de datos: %1").arg(detail);
}
inline QString noDataset()
{
    return QStringLiteral("no hay un conjunto de datos abierto para exportar");
}
inline QString noFields()
{
    return QStringLiteral("no se eligió ningún campo para exportar");
}
inline QString noFileName()
{
    return QStringLiteral("no se indicó el archivo de destino");
}
inline QString tooManyRecords(int count)
{
    // Same figure as TscExcelExport::maxRecords: 1048576 rows less the title row.
    return QStringLiteral("los datos tienen %1 registros y una hoja admite 1048575 además de la "
                          "fila de títulos")
        .arg(count);
}
inline QString tooManyFields(int count)
{
    return QStringLiteral("se eligieron %1 campos y una hoja admite 16384 columnas").arg(count);
}
inline QString binaryField(const QString& name)
{
    return QStringLiteral("el campo '%1' es binario y no se puede escribir en una hoja").arg(name);
}
inline QString defaultSheet()
{
    // A sheet name, not a failure text. It has to be acceptable as it stands, because sheetName()
    // returns its fallback unchecked.
    return QStringLiteral("Datos");
}
inline QString sheet()
{
    return QStringLiteral("no se pudo crear la hoja");
}
inline QString cellFormat()
{
    return QStringLiteral("no se pudo crear un formato de celda");
}
inline QString cell(int row, int column)
{
    // Takes zero-based positions and shows them from one: row 0, column 2 reads "fila 1, columna
    // 3".
    return QStringLiteral("no se pudo escribir la celda de la fila %1, columna %2")
        .arg(row + 1)
        .arg(column + 1);
}
inline QString textCut(const QString& label)
{
    // A complete sentence, unlike the fragments, because it is a warning shown by itself. The
    // figure matches TscExcelExport::maxTextLength.
    return QStringLiteral("El campo '%1' tiene textos de más de 32767 caracteres: en la hoja se "
                          "cortaron a ese largo.")
        .arg(label);
}
inline QString repeatedColumn(const QString& name)
{
    return QStringLiteral("el campo '%1' está elegido dos veces (los nombres de columna no "
                          "distinguen mayúsculas de minúsculas)")
        .arg(name);
}
inline QString guardedTarget(const QString& file)
{
    return QStringLiteral("el archivo '%1' es una base de datos del sistema y no se puede "
                          "reemplazar con una exportación")
        .arg(QDir::toNativeSeparators(file));
}

} // namespace platform::office::msg
