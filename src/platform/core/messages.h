/*
 * Returns error texts in Spanish and throws nothing itself: the caller wraps the text in an
 * exception, as checkedFinite does with invalidOp and TDateTime::encodeDate with dateEncodeError.
 * Texts about a bad value, a file or a resource take it as an argument and insert it as given, so
 * an empty input shows as two adjacent quotes. No state is kept between calls.
 */
#pragma once

#include <QString>

// The platform's own error texts, in one place so tests compare them exactly.
namespace platform::msg {

// The text of the silent abort (EAbort), never shown to the user.
inline QString operationAborted()
{
    return QStringLiteral("Operación cancelada");
}
inline QString dateEncodeError()
{
    return QStringLiteral("Argumento no válido para codificar una fecha");
}
inline QString timeEncodeError()
{
    return QStringLiteral("Argumento no válido para codificar una hora");
}
inline QString invalidFloat(const QString& text)
{
    return QStringLiteral("'%1' no es un valor numérico válido").arg(text);
}
inline QString invalidInteger(const QString& text)
{
    return QStringLiteral("'%1' no es un valor entero válido").arg(text);
}
inline QString invalidDate(const QString& text)
{
    return QStringLiteral("'%1' no es una fecha válida").arg(text);
}
inline QString invalidTime(const QString& text)
{
    return QStringLiteral("'%1' no es una hora válida").arg(text);
}
inline QString invalidDateTime(const QString& text)
{
    return QStringLiteral("'%1' no es una fecha y hora válida").arg(text);
}
inline QString zeroDivide()
{
    return QStringLiteral("División de punto flotante por cero");
}
inline QString invalidOp()
{
    return QStringLiteral("Operación de punto flotante no válida");
}
inline QString variantCast(const QString& from, const QString& to)
{
    // The first argument fills %1 and the second %2, so swapping them reverses the meaning.
    return QStringLiteral("No se puede convertir un valor de tipo (%1) a (%2)").arg(from, to);
}
inline QString dateOutOfRange()
{
    return QStringLiteral("Fecha fuera del rango permitido");
}

inline QString cannotWriteFile(const QString& path, const QString& reason)
{
    // One arg call fills both places in a single pass. With two chained calls, a path that itself
    // holds %2 would get the reason inserted into it.
    return QStringLiteral("No se pudo escribir el archivo '%1': %2").arg(path, reason);
}
inline QString cannotReadFile(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo leer el archivo '%1': %2").arg(path, reason);
}
inline QString outOfResources(const QString& what, const QString& reason)
{
    return QStringLiteral("Recursos del sistema agotados al abrir '%1': %2").arg(what, reason);
}

} // namespace platform::msg
