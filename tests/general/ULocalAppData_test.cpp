/*
 * Checks how paths below the user's data and configuration folders are formed, and which folders
 * are created on the way. The tests point the XDG variables at a temporary folder, so the real
 * home is not touched, and call each function first without and then with the create flag. A
 * returned path alone proves nothing about the disk, which is why existence and mode are checked
 * separately.
 */
#include "ULocalAppData.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sys/stat.h>

using namespace general;

using testsupport::mode;
using testsupport::ScopedEnv;

namespace {

TEST(LocalAppData, NormalizeFilePathTidiesOnlyTheFolderPart)
{
    // The folder part is trimmed and each run of slashes or backslashes becomes one "/", except
    // that two stay at the start: "///srv//x/f" gives "//srv/x/f". What follows the last separator
    // is left alone, so the blanks in "  f " survive. A name without a folder gets "/" in front,
    // and an empty text gives just "/".
    const struct
    {
        const char* given;
        const char* expected;
    } cases[] = {
        {"a\\b\\\\c\\f.txt", "a/b/c/f.txt"},
        {"\\\\srv\\share\\\\x\\f", "//srv/share/x/f"},
        {"///srv//x/f", "//srv/x/f"},
        {"f.txt", "/f.txt"},
        {"  /tmp/x/  f ", "/tmp/x/  f "},
        {"/a//b/", "/a/b/"},
        {"C:\\Talvex\\x.ini", "C:/Talvex/x.ini"},
        {"\t/dir/\\/sub\\", "/dir/sub/"},
        {"", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(NormalizeFilePath(QString::fromUtf8(c.given)), QString::fromUtf8(c.expected));
    }
}

TEST(LocalAppData, SpecialFoldersFollowTheEnvironment)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString data = scratch.path() + QStringLiteral("/data");
    const QString config = scratch.path() + QStringLiteral("/config");
    // The slash at the end of the variable is there on purpose: the folder is expected back
    // without it.
    const ScopedEnv dataEnv("XDG_DATA_HOME", QFile::encodeName(data + QLatin1Char('/')));
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QFile::encodeName(config));

    EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA, false), data);
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA, true), config);
    EXPECT_TRUE(QFileInfo(config).isDir());
    EXPECT_EQ(mode(config), 0700U);
    for (const int unknown : {0, 35, -1}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(GetSpecialFolderPath(unknown, true), QString());
        EXPECT_EQ(GetSpecialFolderFilePath(unknown, QStringLiteral("x/y.txt"), true), QString());
    }
    // Only the folder asked for with the create flag exists; neither the plain query nor the
    // unknown numbers left anything behind.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("config")});
}

TEST(LocalAppData, SubPathsJoinTheSpecialFolderWithOneSeparator)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString data = scratch.path() + QStringLiteral("/data");
    const ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(data));

    EXPECT_EQ(GetLocalAppDataPath(QString(), false), data);
    EXPECT_EQ(GetLocalAppDataPath(QStringLiteral("\\uno\\dos.txt"), false),
              data + QStringLiteral("/uno/dos.txt"));
    // Separators in front of the sub-path shrink to the single joining one, but the one at its end
    // is kept.
    EXPECT_EQ(GetLocalAppDataPath(QStringLiteral("//uno/"), false), data + QStringLiteral("/uno/"));
    EXPECT_EQ(GetSpecialFolderFilePath(CSIDL_APPDATA, QStringLiteral("a\\b.ini"), false),
              GetSpecialFolderPath(CSIDL_APPDATA, false) + QStringLiteral("/a/b.ini"));
    EXPECT_FALSE(QFileInfo::exists(data)) << "nothing is made unless asked";

    // With an empty sub-path the special folder is the "file", so the folder above it is made.
    ASSERT_TRUE(QDir().rmdir(scratch.path()));
    EXPECT_EQ(GetLocalAppDataPath(QString(), true), data);
    EXPECT_TRUE(QFileInfo(scratch.path()).isDir());
    EXPECT_FALSE(QFileInfo::exists(data));

    EXPECT_EQ(GetLocalAppDataPath(QStringLiteral("a/b/f.txt"), true),
              data + QStringLiteral("/a/b/f.txt"));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/a/b")).isDir());
    // The last part of the sub-path counts as a file: its folders are made, the file itself is
    // not.
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/a/b/f.txt")));
}

TEST(LocalAppData, ProductFolderIsPrivateAndBelowTheLocalDataFolder)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(scratch.path()));

    const QString product = scratch.path() + QStringLiteral("/Brevanta/Talvex/ZNmDorvo/");
    EXPECT_EQ(GetProductAppDataPath(QStringLiteral("ZNmDorvo\\"), false), product);
    EXPECT_FALSE(QFileInfo::exists(product));
    EXPECT_EQ(GetProductAppDataPath(QStringLiteral("ZNmDorvo\\"), true), product);
    // Every level created on the way has to be private, not just the last one.
    for (const char* made : {"/Brevanta", "/Brevanta/Talvex", "/Brevanta/Talvex/ZNmDorvo"}) {
        SCOPED_TRACE(made);
        const QString folder = scratch.path() + QString::fromUtf8(made);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(mode(folder), 0700U);
    }
    EXPECT_EQ(GetProductAppDataPath(QStringLiteral("ZNmDorvo\\Usuario.ini"), true),
              product + QStringLiteral("Usuario.ini"));
}

TEST(LocalAppData, YesAndNoWordsInOrder)
{
    // List equality goes position by position, so a changed order fails too. Words at the same
    // index are opposites: SI and NO, S and N.
    EXPECT_EQ(TrueWords(), (QStringList{QStringLiteral("SI"), QStringLiteral("S"),
                                        QStringLiteral("TRUE"), QStringLiteral("VERDADERO")}));
    EXPECT_EQ(FalseWords(), (QStringList{QStringLiteral("NO"), QStringLiteral("N"),
                                         QStringLiteral("FALSE"), QStringLiteral("FALSO")}));
}

} // namespace
