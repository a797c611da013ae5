/*
 * Finds the calculator program to start. The user's own choice comes first, but it counts only
 * when the settings file passes the permission test and the value is a bare name found in PATH. A
 * refused, unreadable or missing choice leads on to the fixed list, whose first installed program
 * wins.
 */
#include "MaestroCalculadora.h"

#include "MaestroLog.h"
#include "inifile.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace master {

namespace {

// Only a file nobody else may change names what this user runs.
bool soloDelDueno(const QString& archivo)
{
    struct stat st
    {};
    // stat follows links, so the mode is that of the real file. A file that cannot be examined
    // counts as one that others may change.
    if (::stat(QFile::encodeName(archivo).constData(), &st) != 0)
        return false;
    // Mode 0644 passes; 0664 and 0666 do not.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool nombreSimple(const QString& nombre)
{
    // With a slash the name would be taken as a path and not looked up in PATH.
    if (nombre.isEmpty() || nombre.contains(QLatin1Char('/')))
        return false;
    for (const QChar c : nombre)
        if (c.isSpace())
            return false;
    return true;
}

QString programaElegido(const QString& archivoAjustes)
{
    // Having no settings file is an ordinary case, so it gives no warning.
    if (archivoAjustes.isEmpty() || !QFile::exists(archivoAjustes))
        return {};
    if (!soloDelDueno(archivoAjustes)) {
        qCWarning(lcMaster) << "calculator setting ignored: others may write" << archivoAjustes;
        return {};
    }
    try {
        const platform::IniFile ini(archivoAjustes, platform::IniFile::Access::Private);
        return ini.readString(QStringLiteral("CALCULADORA"), QStringLiteral("Programa")).trimmed();
    } catch (const std::exception& e) {
        qCWarning(lcMaster) << "calculator setting unreadable:" << e.what();
        return {};
    }
}

} // namespace

QStringList calculadorasConocidas()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"), QStringLiteral("xcalc")};
}

std::optional<QString> buscarCalculadora(const QString& archivoAjustes)
{
    const QString elegido = programaElegido(archivoAjustes);
    // A well-formed name that is not installed falls through to the known list without a warning.
    if (nombreSimple(elegido)) {
        const QString ruta = QStandardPaths::findExecutable(elegido);
        if (!ruta.isEmpty())
            return ruta;
    } else if (!elegido.isEmpty()) {
        qCWarning(lcMaster) << "calculator setting ignored: not a bare program name" << elegido;
    }
    for (const QString& nombre : calculadorasConocidas()) {
        const QString ruta = QStandardPaths::findExecutable(nombre);
        if (!ruta.isEmpty())
            return ruta;
    }
    return std::nullopt;
}

} // namespace master
