#include "MaestroLanzamiento.h"

#include "MaestroTextos.h"
#include "ULocalAppData.h"
#include "ZnWideStringQt.h"
#include "exceptions.h"
#include "inifile.h"
#include "plugins.h"

#include <QFile>

#include <bit>
#include <sys/stat.h>
#include <unistd.h>

namespace master {

namespace plugins = platform::plugins;

namespace {

// The marker the menu left, consumed as it is read: the next start must bring its own.
QString tomarMarcador()
{
    const auto leer =
        std::bit_cast<ZnGetParamsFn>(plugins::findEntry(plugins::Plugin::Params, "GetParams"));
    const auto poner =
        std::bit_cast<ZnSetParamsFn>(plugins::findEntry(plugins::Plugin::Params, "SetParams"));
    QString marcador;
    if (leer != nullptr) {
        ZnWideString texto = leer();
        marcador = znWideStringToQString(texto);
        znWideStringFree(texto);
    }
    if (poner != nullptr) {
        ZnWideString vacio = znWideStringAlloc(nullptr, 0);
        poner(vacio);
        znWideStringFree(vacio);
    }
    if (leer == nullptr || poner == nullptr)
        return {};
    return marcador;
}

// The program's key in the user's own launch file; empty when the file is missing, is not a
// plain file of this user, or others may read or write it.
QString claveDelPrograma(const QString& programa)
{
    const QString ruta = general::GetProductAppDataPath(QStringLiteral("lanzamiento.ini"), true);
    struct stat st
    {};
    if (lstat(QFile::encodeName(ruta).constData(), &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return {};
    const platform::IniFile ini(ruta, platform::IniFile::Access::Private);
    return ini.readString(QStringLiteral("LANZAMIENTO"), programa.trimmed());
}

} // namespace

void verificarLanzamiento(const QString& programa, const QString& texto)
{
    const QString rechazo = texto.isEmpty() ? textos::lanzamientoNoVerificado() : texto;
    QString marcador;
    QString clave;
    try {
        marcador = tomarMarcador();
        if (!marcador.isEmpty())
            clave = claveDelPrograma(programa);
    } catch (const platform::Exception&) {
        throw platform::Exception(rechazo);
    }
    if (marcador.isEmpty() || clave.isEmpty() || marcador != clave)
        throw platform::Exception(rechazo);
}

} // namespace master
