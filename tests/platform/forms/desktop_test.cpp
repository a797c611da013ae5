/*
 * Checks how a document is handed to the desktop, using a shell script in place of the real
 * xdg-open. The script writes what it received to a file and exits with a code taken from the
 * environment, so a test chooses the outcome beforehand and reads the arguments afterwards. A
 * missing arguments file therefore proves that the program was not run.
 */
#include "desktop.h"
#include "exceptions.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::forms::Apertura;
using platform::forms::openDocument;
using platform::forms::setDocumentOpener;
using testsupport::ScopedEnv;

namespace {

// A folder holding a fake xdg-open that notes its arguments and exits with ZN_XDG_EXIT, made
// the only folder on PATH.
class FakeDesktop : public ::testing::Test
{
protected:
    // The members below are already built here, so PATH points at the folder before the script is
    // in it. ZN_XDG_EXIT is left for the tests to set.
    FakeDesktop()
    {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$ZN_XDG_ARGS\"\nexit "
                     "\"$ZN_XDG_EXIT\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile doc(document);
        EXPECT_TRUE(doc.open(QIODevice::WriteOnly));
    }

    QByteArray arguments() const
    {
        QFile f(argsFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declaration order matters: document and argsFile are built from docs, path from bin, and
    // args from argsFile.
    QTemporaryDir bin;
    QTemporaryDir docs;
    // A name a shell would take apart.
    const QString document = docs.filePath(QStringLiteral("informe final; $(rm x) 'a'.pdf"));
    const QString argsFile = docs.filePath(QStringLiteral("args"));
    ScopedEnv path{"PATH", bin.path().toLocal8Bit()};
    ScopedEnv args{"ZN_XDG_ARGS", argsFile.toLocal8Bit()};
};

TEST_F(FakeDesktop, TheExitOfXdgOpenGivesTheResult)
{
    const struct
    {
        const char* exit;
        Apertura result;
    } cases[] = {
        {"0", Apertura::Abierto},
        {"3", Apertura::SinAplicacion},
        {"4", Apertura::Fallo},
    };
    for (const auto& c : cases) {
        ScopedEnv code("ZN_XDG_EXIT", QByteArray(c.exit));
        // Drops the previous round's note, so the check below can only pass on arguments written
        // by this run.
        QFile::remove(argsFile);
        EXPECT_EQ(openDocument(document), c.result) << c.exit;
        // The file is the one argument, as it stands.
        EXPECT_EQ(arguments(), "1\n" + document.toLocal8Bit() + "\n") << c.exit;
    }
}

TEST_F(FakeDesktop, OnlyAnExistingFileByItsFullPathIsHandedOn)
{
    ScopedEnv code("ZN_XDG_EXIT", QByteArray("0"));
    const QString here = QDir::currentPath();
    // From inside docs the bare file name does exist, so its refusal is due to the relative path
    // and not to a missing file. The other cases are a missing file, a folder and an empty name.
    ASSERT_TRUE(QDir::setCurrent(docs.path()));
    for (const QString& bad :
         {QStringLiteral("informe final; $(rm x) 'a'.pdf"),
          docs.filePath(QStringLiteral("no-existe.pdf")), docs.path(), QString()}) {
        EXPECT_EQ(openDocument(bad), Apertura::Fallo) << bad.toStdString();
        EXPECT_FALSE(QFile::exists(argsFile)) << bad.toStdString();
    }
    QDir::setCurrent(here);
}

TEST_F(FakeDesktop, AnOpenerThatCannotStartForLackOfDescriptorsIsOutOfResources)
{
    ScopedEnv code("ZN_XDG_EXIT", QByteArray("0"));
    QString mensaje;
    try {
        // Lives only inside the try block: the descriptors are free again before the handler runs
        // and before the document is opened a second time.
        const testsupport::NoFreeDescriptors sinDescriptores;
        openDocument(document);
    } catch (const platform::EOutOfResources& e) {
        mensaje = e.message();
    }
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Recursos del sistema agotados al abrir '%1': ")
                                       .arg(bin.filePath(QStringLiteral("xdg-open")))))
        << mensaje.toStdString();
    // With descriptors again it opens.
    EXPECT_EQ(openDocument(document), Apertura::Abierto);
}

TEST_F(FakeDesktop, NoXdgOpenMeansNoProgram)
{
    QTemporaryDir empty;
    // Covers the fixture's PATH with an empty folder; being local, it is undone before the fixture
    // restores the original value.
    ScopedEnv none("PATH", empty.path().toLocal8Bit());
    EXPECT_EQ(openDocument(document), Apertura::SinAplicacion);
}

TEST_F(FakeDesktop, AnInstalledOpenerGetsTheCheckedPath)
{
    QStringList opened;
    const auto previous = setDocumentOpener([&](const QString& p) {
        opened.append(p);
        return Apertura::SinAplicacion;
    });
    EXPECT_EQ(openDocument(document), Apertura::SinAplicacion);
    EXPECT_EQ(openDocument(QStringLiteral("relativo.pdf")), Apertura::Fallo);
    // The opener is global and captures a local list, so it must be replaced before the test ends.
    // The list holds one path because the relative one was refused before reaching the opener.
    setDocumentOpener(previous);
    EXPECT_EQ(opened, QStringList{document});
    EXPECT_FALSE(QFile::exists(argsFile));
}

} // namespace
