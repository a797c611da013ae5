#include "MaestroMenus.h"

#include "MaestroTextos.h"
#include "exceptions.h"
#include "strutils.h"

namespace master {

int NumeroItemMenu(const QString& caption)
{
    // The number is the first word, with the menu's hot-key mark taken out of it.
    const QString texto = platform::Trim(caption);
    const qsizetype blanco = texto.indexOf(QLatin1Char(' '));
    QString palabra = blanco < 0 ? texto : texto.left(blanco);
    const qsizetype marca = palabra.indexOf(QLatin1Char('&'));
    if (marca >= 0)
        palabra = platform::Trim(palabra.left(marca)) + platform::Trim(palabra.mid(marca + 1));
    bool ok = false;
    const int numero = palabra.toInt(&ok);
    if (!ok)
        throw platform::Exception(textos::menuSinNumero(caption));
    return numero;
}

} // namespace master
