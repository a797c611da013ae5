/*
 * Builds the Spanish error texts by filling numbered placeholders in fixed literals and returning
 * a new QString. Nothing here raises an error, logs or keeps state, so the functions can be called
 * in any order and the caller decides what to do with the text. Some take a reason or a finished
 * message from elsewhere and embed it unchanged. Being inline, they can be defined in a header
 * that several source files include.
 */
#pragma once

#include <QString>

// The report engine's error texts, in one place so tests compare them exactly.
namespace platform::report::msg {

// The limit is in bytes and the integer division drops any fraction: 16777216 gives 16 MiB,
// 1572864 gives 1, and a limit below 1048576 shows as 0.
inline QString templateTooLarge(qint64 limit)
{
    return QStringLiteral("La plantilla del reporte excede el tamaño permitido (%1 MiB)")
        .arg(limit / (1024 * 1024));
}
inline QString templateHasDoctype()
{
    return QStringLiteral("La plantilla del reporte no puede declarar un DOCTYPE");
}
inline QString templateNotXml(const QString& reason, qint64 line, qint64 column)
{
    return QStringLiteral("La plantilla del reporte no es un XML válido: %1 (línea %2, columna %3)")
        .arg(reason)
        .arg(line)
        .arg(column);
}
inline QString templateNoRoot()
{
    return QStringLiteral("La plantilla del reporte no tiene el elemento 'report'");
}
// The version stays text, so a value that is not a number can be quoted as it was written; an
// empty one shows as ''.
inline QString templateVersion(const QString& version)
{
    return QStringLiteral("Versión de plantilla de reporte no soportada: '%1'").arg(version);
}
inline QString unknownElement(const QString& name, qint64 line)
{
    return QStringLiteral("Elemento desconocido '%1' en la plantilla del reporte (línea %2)")
        .arg(name)
        .arg(line);
}
inline QString unknownAttribute(const QString& name, const QString& element, qint64 line)
{
    // The two-string arg fills %1 and %2 in one pass, leaving %3 as the lowest marker for the line
    // number.
    return QStringLiteral("Atributo desconocido '%1' en el elemento '%2' (línea %3)")
        .arg(name, element)
        .arg(line);
}
// Parameters run name then value, but the sentence quotes the value first, hence the swapped order
// in arg.
inline QString badAttribute(const QString& name, const QString& value, qint64 line)
{
    return QStringLiteral("Valor no válido '%1' para el atributo '%2' (línea %3)")
        .arg(value, name)
        .arg(line);
}
inline QString missingAttribute(const QString& name, const QString& element, qint64 line)
{
    return QStringLiteral("Falta el atributo '%1' en el elemento '%2' (línea %3)")
        .arg(name, element)
        .arg(line);
}
inline QString templateFileError(const QString& path, const QString& reason)
{
    // Both strings go in through one arg call, so a path that itself contains "%2" is kept
    // literally instead of receiving the reason.
    return QStringLiteral("No se pudo leer la plantilla del reporte '%1': %2").arg(path, reason);
}
inline QString badPage()
{
    // The two literals join into one sentence; the space ending the first keeps "espacio" and
    // "para" apart.
    return QStringLiteral("El tamaño de página o las márgenes de la plantilla no dejan espacio "
                          "para imprimir");
}
inline QString badGeometry(const QString& object)
{
    return QStringLiteral("La posición o el tamaño del objeto '%1' no son válidos").arg(object);
}
inline QString bandWithoutSource(const QString& band)
{
    return QStringLiteral("La banda de datos '%1' no indica su fuente de datos").arg(band);
}
inline QString detailWithoutMaster(const QString& band)
{
    return QStringLiteral("La banda '%1' debe ir después de una banda maestra").arg(band);
}
inline QString footerWithoutDetail(const QString& band)
{
    return QStringLiteral("La banda '%1' debe ir después de una banda de detalle").arg(band);
}
inline QString unclosedExpression(const QString& text)
{
    return QStringLiteral("Expresión sin cerrar en el texto '%1'").arg(text);
}
// The brackets are added here, so pass the bare expression: "A+" is shown as '[A+]'.
inline QString badExpression(const QString& expression)
{
    return QStringLiteral("Expresión no válida '[%1]'").arg(expression);
}
inline QString badCondition(const QString& condition, const QString& reason)
{
    return QStringLiteral("Condición no válida '%1': %2").arg(condition, reason);
}
inline QString badFormula(const QString& formula, const QString& reason)
{
    return QStringLiteral("Fórmula no válida '[%1]': %2").arg(formula, reason);
}
inline QString unregisteredFunction(const QString& name)
{
    return QStringLiteral("La función '%1' no está registrada en el reporte").arg(name);
}
inline QString duplicateName(const QString& name)
{
    return QStringLiteral("El nombre '%1' se repite en la plantilla del reporte").arg(name);
}
// Prefixes a finished message with the object it concerns: "Memo1" and badExpression("A+") give
// "Objeto 'Memo1': Expresión no válida '[A+]'".
inline QString inObject(const QString& object, const QString& message)
{
    return QStringLiteral("Objeto '%1': %2").arg(object, message);
}
inline QString unknownDataSource(const QString& name)
{
    return QStringLiteral("La fuente de datos '%1' no está registrada en el reporte").arg(name);
}
inline QString undeclaredVariable(const QString& name)
{
    return QStringLiteral("La variable '%1' no está declarada en la plantilla del reporte")
        .arg(name);
}
inline QString needsGuiApplication()
{
    return QStringLiteral("El reporte necesita una aplicación gráfica (QGuiApplication) para "
                          "medir los textos");
}
inline QString noPages()
{
    return QStringLiteral("El reporte no tiene páginas");
}
// page counts from zero and is shown from one, while count is shown as it is: page 3 of a 3-page
// report reads "La página 4 no existe; el reporte tiene 3".
inline QString pageOutOfRange(int page, int count)
{
    return QStringLiteral("La página %1 no existe; el reporte tiene %2").arg(page + 1).arg(count);
}
inline QString pdfWriteError(const QString& file, const QString& reason)
{
    return QStringLiteral("No se pudo escribir el archivo PDF '%1': %2").arg(file, reason);
}

} // namespace platform::report::msg
