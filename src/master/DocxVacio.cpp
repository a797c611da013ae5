#include "DocxVacio.h"

#include "DocxVacioTextos.h"
#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace master {

namespace {

const char tiposContenido[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" )"
    R"(ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType=")"
    R"(application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";

const char relaciones[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Sizes in twentieths of a point: 8.5 × 11 inches; 30 mm = 1701, 25 mm = 1417. The header and
// footer distances (12.5 mm) are the ones the page margins element cannot go without.
const char documento[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:body><w:p/><w:sectPr>)"
    R"(<w:pgSz w:w="12240" w:h="15840"/>)"
    R"(<w:pgMar w:top="1417" w:right="1701" w:bottom="1417" w:left="1701" )"
    R"(w:header="708" w:footer="708" w:gutter="0"/>)"
    R"(</w:sectPr></w:body></w:document>)";

struct Parte
{
    const char* nombre;
    const char* datos;
    std::size_t largo;
};

const Parte partes[] = {
    {"[Content_Types].xml", tiposContenido, sizeof tiposContenido - 1},
    {"_rels/.rels", relaciones, sizeof relaciones - 1},
    {"word/document.xml", documento, sizeof documento - 1},
};

QString motivoZip(zip_t* archivo)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(archivo)));
}

// Writes the three parts into the archive at `temporal`; the reason when it fails.
QString escribirPartes(const QString& temporal)
{
    int codigo = 0;
    zip_t* archivo =
        zip_open(QFile::encodeName(temporal).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!archivo) {
        zip_error_t error;
        zip_error_init_with_code(&error, codigo);
        const QString motivo = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return motivo;
    }
    for (const Parte& parte : partes) {
        // The data are static: the archive reads them when it is closed.
        zip_source_t* fuente = zip_source_buffer(archivo, parte.datos, parte.largo, 0);
        if (!fuente || zip_file_add(archivo, parte.nombre, fuente, ZIP_FL_ENC_UTF_8) < 0) {
            const QString motivo = motivoZip(archivo);
            if (fuente)
                zip_source_free(fuente);
            zip_discard(archivo);
            return motivo;
        }
    }
    if (zip_close(archivo) != 0) {
        const QString motivo = motivoZip(archivo);
        zip_discard(archivo);
        return motivo;
    }
    return {};
}

// Moves `desde` to `hasta` only when nothing (not even a dangling link) has that name; the
// reason when it does not.
QString renombrarSinReemplazar(const QString& desde, const QString& hasta)
{
    const QByteArray de = QFile::encodeName(desde);
    const QByteArray a = QFile::encodeName(hasta);
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, a.constData(), RENAME_NOREPLACE) == 0)
        return {};
    // A file system without the no-replace rename: a new hard link refuses an existing name too.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(de.constData(), a.constData()) == 0) {
            ::unlink(de.constData());
            return {};
        }
    }
    if (errno == EEXIST)
        return textos_docx::plantillaExistente();
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

void escribirPlantillaVacia(const QString& ruta)
{
    const QFileInfo destino(ruta);
    // A name of our own in the same folder, so the rename stays on one file system. Made with
    // the mode a new file gets (the user's umask applies): the archive keeps the mode of the file
    // it replaces.
    QString temporal;
    QString motivo;
    for (int intento = 0; intento < 16 && temporal.isEmpty(); ++intento) {
        const QString nombre = destino.absoluteDir().filePath(
            QStringLiteral(".plantilla-%1")
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        const int fd = ::open(QFile::encodeName(nombre).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            temporal = nombre;
        } else if (errno != EEXIST) {
            motivo = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
    }
    if (temporal.isEmpty())
        throw platform::Exception(textos_docx::plantillaNoEscrita(
            ruta, motivo.isEmpty() ? textos_docx::plantillaExistente() : motivo));
    const auto limpiar = [&temporal](QString razon) {
        QFile::remove(temporal);
        return razon;
    };

    motivo = escribirPartes(temporal);
    if (!motivo.isEmpty())
        throw platform::Exception(textos_docx::plantillaNoEscrita(ruta, limpiar(motivo)));
    motivo = renombrarSinReemplazar(temporal, ruta);
    if (!motivo.isEmpty())
        throw platform::Exception(textos_docx::plantillaNoEscrita(ruta, limpiar(motivo)));
}

} // namespace master
