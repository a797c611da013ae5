#include "MaestroLibroExportar.h"

#include "MaestroCamposExportarTextos.h"
#include "ULocalAppData.h"
#include "exceptions.h"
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

QString reservarLibro(const QString& carpeta, const QString& programa, const QDateTime& momento)
{
    const QString nombre = nombreLibro(programa, momento);
    const QString base = nombre.chopped(tx::extensionLibro().size());
    // Made with exclusive creation, so two exports can never be handed the same file.
    for (int n = 1; n <= 1000; ++n) {
        const QString archivo = QDir(carpeta).filePath(
            n == 1 ? nombre : base + QLatin1Char('_') + QString::number(n) + tx::extensionLibro());
        QFile f(archivo);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return archivo;
        }
        if (f.error() != QFileDevice::OpenError || !QFileInfo::exists(archivo))
            break;
    }
    throw platform::Exception(tx::libroSinReservar(QDir::toNativeSeparators(carpeta)));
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
