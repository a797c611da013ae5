#include "MaestroLibroExportar.h"

#include "MaestroCamposExportarTextos.h"
#include "ULocalAppData.h"
#include "suitepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace master {

namespace tx = textos_campos_exportar;

QString carpetaLibros()
{
    const QString carpeta = general::GetProductAppDataPath(tx::carpetaExportar(), true);
    platform::suitepaths::makePrivatePath(carpeta);
    // Exported rows are the user's to see: nobody else may list or read them.
    QFile::setPermissions(carpeta,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return carpeta;
}

QString nombreLibro(const QString& programa, const QDateTime& momento)
{
    QString nombre = programa;
    for (QChar& c : nombre)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return nombre + QLatin1Char('_') + momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           tx::extensionLibro();
}

void limpiarLibrosViejos(const QString& carpeta, const QDateTime& ahora)
{
    const QDateTime limite = ahora.addDays(-1);
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& archivo : archivos)
        if (archivo.lastModified() < limite)
            QFile::remove(archivo.absoluteFilePath());
}

} // namespace master
