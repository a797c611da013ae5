/*
 * Writes an empty Word document with master::escribirPlantillaVacia and checks what lands on disk:
 * the package parts, the page size and margins, the file mode and the names left in the folder. A
 * part goes from the zip through parte to elementos, which returns attribute lists, so a test can
 * count elements and then compare their values. The refusal cases expect a platform::Exception and
 * check that whatever already stood under the name is left as it was. The tests share no state:
 * each one works in its own QTemporaryDir, which removes the folder when the test ends.
 */
#include "DocxVacio.h"
#include "DocxVacioTextos.h"
#include "exceptions.h"
#include "xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::report::test::readZipEntry;

// Elements and attributes are matched by this namespace and not by a prefix, so the checks hold
// whatever prefix the document declares for it.
const QString nsW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
// function that has a result. After a failed read the caller goes on with the bytes it got.
QByteArray parte(const QString& archivo, const char* nombre)
{
    QString error;
    const QByteArray datos = readZipEntry(archivo, QString::fromLatin1(nombre), &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return datos;
}

// The attributes of every element of that name, in document order.
QList<QXmlStreamAttributes> elementos(const QByteArray& xml, const QString& ns,
                                      const QString& nombre)
{
    QList<QXmlStreamAttributes> hallados;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.namespaceUri() == ns &&
            r.name() == nombre)
            hallados.append(r.attributes());
    }
    // atEnd() is also true after a parse error, so malformed XML ends the loop early. Only this
    // check tells a list cut short from a complete one; an empty part counts as an error too.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return hallados;
}

// Hidden shows names that begin with a dot, and System shows links whose target does not exist.
// Without them a leftover temporary file or the dangling link of a later test would be missing
// from the list.
QStringList archivosDe(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot);
}

TEST(DocxVacio, AnEmptyLetterPageWithTheMargins)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("CW_Plan03_FrmGnCargo.docx"));
    master::escribirPlantillaVacia(ruta);
    // Only the document: the temporary file was renamed into place.
    EXPECT_EQ(archivosDe(dir.path()), QStringList{QStringLiteral("CW_Plan03_FrmGnCargo.docx")});

    const auto tipos =
        elementos(parte(ruta, "[Content_Types].xml"),
                  QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"),
                  QStringLiteral("Override"));
    // ASSERT stops the test here, because the next lines index element 0 of a list that could be
    // empty.
    ASSERT_EQ(tipos.size(), 1);
    EXPECT_EQ(tipos[0].value(QStringLiteral("PartName")), QStringLiteral("/word/document.xml"));
    EXPECT_EQ(
        tipos[0].value(QStringLiteral("ContentType")),
        QStringLiteral(
            "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));

    const auto relaciones =
        elementos(parte(ruta, "_rels/.rels"),
                  QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"),
                  QStringLiteral("Relationship"));
    ASSERT_EQ(relaciones.size(), 1);
    EXPECT_EQ(relaciones[0].value(QStringLiteral("Target")), QStringLiteral("word/document.xml"));
    EXPECT_EQ(
        relaciones[0].value(QStringLiteral("Type")),
        QStringLiteral(
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"));

    const QByteArray documento = parte(ruta, "word/document.xml");
    // One paragraph and nothing written in it.
    EXPECT_EQ(elementos(documento, nsW, QStringLiteral("p")).size(), 1);
    EXPECT_TRUE(elementos(documento, nsW, QStringLiteral("r")).isEmpty());
    EXPECT_TRUE(elementos(documento, nsW, QStringLiteral("t")).isEmpty());
    // With a single section, the one pgSz and the one pgMar found below apply to the whole
    // document.
    EXPECT_EQ(elementos(documento, nsW, QStringLiteral("sectPr")).size(), 1);

    // Twentieths of a point: 215.9 × 279.4 mm; 30 mm left and right, 25 mm top and bottom.
    const auto pagina = elementos(documento, nsW, QStringLiteral("pgSz"));
    ASSERT_EQ(pagina.size(), 1);
    EXPECT_EQ(pagina[0].value(nsW, QStringLiteral("w")), QStringLiteral("12240"));
    EXPECT_EQ(pagina[0].value(nsW, QStringLiteral("h")), QStringLiteral("15840"));
    const auto margenes = elementos(documento, nsW, QStringLiteral("pgMar"));
    ASSERT_EQ(margenes.size(), 1);
    // An inch is 25.4 mm or 1440 units: 30 / 25.4 × 1440 = 1700.8, rounded to 1701, and 25 mm
    // gives 1417.3, rounded to 1417.
    EXPECT_EQ(margenes[0].value(nsW, QStringLiteral("left")), QStringLiteral("1701"));
    EXPECT_EQ(margenes[0].value(nsW, QStringLiteral("right")), QStringLiteral("1701"));
    EXPECT_EQ(margenes[0].value(nsW, QStringLiteral("top")), QStringLiteral("1417"));
    EXPECT_EQ(margenes[0].value(nsW, QStringLiteral("bottom")), QStringLiteral("1417"));
}

TEST(DocxVacio, TheDocumentGetsTheModeOfANewFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso
    {
        mode_t mascara;
        mode_t modo;
    };
    // A new file gets 0666 without the bits of the mask: 022 leaves 0644 and 077 leaves 0600. The
    // first case shows that a private 0600 mode of the temporary file does not survive the rename.
    for (const Caso c : {Caso{022, 0644}, Caso{077, 0600}}) {
        // The mask belongs to the whole process, so the old one is kept and put back before the
        // checks.
        const mode_t anterior = ::umask(c.mascara);
        // The mask in octal makes the names p22.docx and p77.docx. They must differ, since an
        // existing name is refused.
        const QString ruta = dir.filePath(QStringLiteral("p%1.docx").arg(c.mascara, 0, 8));
        master::escribirPlantillaVacia(ruta);
        ::umask(anterior);
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.modo) << std::oct << c.mascara;
    }
}

TEST(DocxVacio, NothingInTheWayIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existente = dir.filePath(QStringLiteral("mia.docx"));
    {
        // The inner scope closes the file, which flushes its text to disk before anything tries to
        // write over it.
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("el documento del usuario");
    }
    const QString victima = dir.filePath(QStringLiteral("victima.txt"));
    const QString enlace = dir.filePath(QStringLiteral("enlace.docx"));
    // A plain existence check follows the link and answers false, so this case needs a test of the
    // name itself.
    ASSERT_TRUE(QFile::link(victima, enlace)); // a link whose target does not exist yet

    for (const QString& ruta : {existente, enlace}) {
        SCOPED_TRACE(ruta.toStdString());
        try {
            master::escribirPlantillaVacia(ruta);
            ADD_FAILURE() << "written over an existing name";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos_docx::plantillaNoEscrita(
                                       ruta, master::textos_docx::plantillaExistente()));
        }
    }
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("el documento del usuario"));
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    // Writing through the link would have created its target.
    EXPECT_FALSE(QFileInfo::exists(victima));
    // No temporary file is left behind.
    EXPECT_EQ(archivosDe(dir.path()).size(), 2);
}

TEST(DocxVacio, AMissingFolderIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath(QStringLiteral("no/existe/plantilla.docx"));
    EXPECT_THROW(master::escribirPlantillaVacia(ruta), platform::Exception);
    EXPECT_FALSE(QFileInfo::exists(ruta));
}

} // namespace
