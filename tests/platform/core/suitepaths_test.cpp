/*
 * Checks where the suite's folders lie, how Windows-style paths map onto real ones, and how
 * owner-only folders are made. Each test works in its own temporary folder, with real files and,
 * for the first two, real environment variables. The folder functions are called again after each
 * change of a variable, so they must read the environment anew and not remember an earlier answer.
 * The mapping test needs a file system that tells upper from lower case.
 */
#include "suitepaths.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sys/stat.h>

namespace ps = platform::suitepaths;

using testsupport::mode;
using testsupport::ScopedEnv;

namespace {

TEST(SuitePaths, FoldersFollowTheEnvironment)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // HOME has to be set first, as the fallbacks compared below are built on it.
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    const QByteArray absolute = QFile::encodeName(home.path() + QStringLiteral("/xdg"));

    const struct
    {
        const char* variable;
        QString (*folder)();
        const char* fallback;
    } cases[] = {{"XDG_DATA_HOME", &ps::localAppDataFolder, "/.local/share"},
                 {"XDG_CONFIG_HOME", &ps::userConfigFolder, "/.config"}};
    // Only an absolute value is taken, and without its trailing slash. A relative, empty or absent
    // one gives the fallback under HOME.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        const QString fallback = home.path() + QString::fromUtf8(c.fallback);
        {
            const ScopedEnv env(c.variable, absolute + '/');
            EXPECT_EQ(c.folder(), QFile::decodeName(absolute));
        }
        {
            const ScopedEnv env(c.variable, QByteArray("relativo/xdg"));
            EXPECT_EQ(c.folder(), fallback);
        }
        {
            const ScopedEnv env(c.variable, QByteArray());
            EXPECT_EQ(c.folder(), fallback);
        }
        {
            const ScopedEnv env(c.variable, std::nullopt);
            EXPECT_EQ(c.folder(), fallback);
        }
    }

    const ScopedEnv data("XDG_DATA_HOME", absolute);
    {
        const ScopedEnv root("TALVEX_ROOT", QFile::encodeName(home.path() + QStringLiteral("/r/")));
        EXPECT_EQ(ps::suiteRoot(), home.path() + QStringLiteral("/r"));
    }
    {
        // An empty root counts as no root: the answer then comes from the data folder set above,
        // plus the suite's own subfolder.
        const ScopedEnv root("TALVEX_ROOT", QByteArray());
        EXPECT_EQ(ps::suiteRoot(), QFile::decodeName(absolute) + QStringLiteral("/talvex"));
    }
}

TEST(SuitePaths, WindowsStylePathsResolveBelowTheRootWithoutRegardToCase)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ScopedEnv env("TALVEX_ROOT", QFile::encodeName(root.path()));
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("Version/Sub")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("Datos")));
    // Differs from the folder above only in case, so that one given name can match two entries.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("datos")));
    // The odd spelling on disk shows that the result takes its letters from the entry found, not
    // from the path given.
    QFile file(dir.filePath(QStringLiteral("Version/textos.INI")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString r = root.path();
    const QString textos = r + QStringLiteral("/Version/textos.INI");
    // The drive is dropped, both slashes separate parts, and the first Talvex of an absolute path
    // stands for the root. C:Version has a drive but no slash after it, so it is relative. The
    // remaining parts are matched one by one against the disk. DATOS fits both folders and gets
    // Datos, as D sorts before d. A . or .. part gives an empty string, even in .\Version, which
    // would stay below the root.
    const struct
    {
        const char* given;
        QString expected;
    } cases[] = {
        {"C:\\Talvex\\Version\\Textos.ini", textos},
        {"c:/talvex/version/textos.ini", textos},
        {"\\Talvex\\VERSION\\TEXTOS.INI", textos},
        {"/talvex//Version\\textos.ini", textos},
        {"Version/Textos.ini", textos},
        {"Version\\Textos.ini", textos},
        {"C:Version\\textos.ini", textos},
        {"C:\\Talvex", r},
        {"", r},
        // Only an absolute path names the root by its Windows folder.
        {"Talvex\\Version\\Textos.ini", r + QStringLiteral("/Talvex/Version/Textos.ini")},
        {"C:\\Talvex\\Talvex\\x", r + QStringLiteral("/Talvex/x")},
        // Parts from a missing one on keep the spelling given.
        {"version\\Nuevo\\SUB\\x.txt", r + QStringLiteral("/Version/Nuevo/SUB/x.txt")},
        {"VERSION\\sub\\x.txt", r + QStringLiteral("/Version/Sub/x.txt")},
        // An exact spelling wins; else the first entry in name order.
        {"datos", r + QStringLiteral("/datos")},
        {"DATOS", r + QStringLiteral("/Datos")},
        {"Version/../../etc/passwd", QString()},
        {"C:\\Talvex\\..\\x", QString()},
        {".\\Version", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ps::suitePath(QString::fromUtf8(c.given)), c.expected);
    }
}

TEST(SuitePaths, MakePrivatePathCreatesOwnerOnlyFolders)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString base = scratch.path();
    // QTemporaryDir makes its folder 0700, the very mode tested for; 0755 lets the later checks
    // tell an untouched folder from a changed one.
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0755), 0);

    EXPECT_TRUE(ps::makePrivatePath(base + QStringLiteral("/a/b/c")));
    // The parents made on the way must be private too, not just the last folder.
    for (const char* made : {"/a", "/a/b", "/a/b/c"}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(QFileInfo(base + QString::fromUtf8(made)).isDir());
        EXPECT_EQ(mode(base + QString::fromUtf8(made)), 0700U);
    }
    EXPECT_EQ(mode(base), 0755U) << "an existing folder is left as it is";
    // Asking again for folders that exist succeeds, with or without a trailing slash, and does not
    // tighten their mode.
    EXPECT_TRUE(ps::makePrivatePath(base + QStringLiteral("/a/b/c/")));
    EXPECT_TRUE(ps::makePrivatePath(base));
    EXPECT_EQ(mode(base), 0755U);

    QFile file(base + QStringLiteral("/archivo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file in the way fails both as the last part and as a parent.
    EXPECT_FALSE(ps::makePrivatePath(file.fileName()));
    EXPECT_FALSE(ps::makePrivatePath(file.fileName() + QStringLiteral("/debajo")));
    EXPECT_FALSE(ps::makePrivatePath(QString()));
}

} // namespace
