#pragma once

#include <QString>

// The database layer's own error texts, in one place so tests compare them exactly.
namespace platform::db::msg {

inline QString emptyStatement()
{
    return QStringLiteral("La sentencia SQL está vacía");
}
inline QString severalStatements()
{
    return QStringLiteral("Solo se permite una sentencia SQL por llamada");
}
inline QString parameterCount(qsizetype expected, qsizetype given)
{
    return QStringLiteral("La sentencia espera %1 valores de parámetros y recibió %2")
        .arg(expected)
        .arg(given);
}

} // namespace platform::db::msg
