/*
 * Tests the plug-in loader against real shared libraries placed in a temporary folder. The fixture
 * points the loader at that folder and resets it afterwards, because the folder and the loaded
 * handles outlive a single test. The tests go through load, findEntry, entry and entryAs, and use
 * handle to see what is loaded without asking for a load. A refused load must leave no handle
 * behind, so that the next use tries again, while a successful one is kept. The last test runs
 * against the parameter library from the build instead of the fixture library.
 */
#include "ZnWideStringQt.h"
#include "plugins.h"
#include "pluginsmessages.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform::plugins;

using FixtureCallsFn = int (*)();

// The POSIX calls here take a byte path, so the name is encoded the way Qt itself encodes file
// names.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// ASSERT needs a void function and returns only from this helper: on failure the test is marked
// failed, but the caller carries on.
void chmodOrFail(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0) << std::strerror(errno);
}

// A folder "plugins" of the test's own, made as the build makes the real one.
class PluginsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_folder = m_tmp.path() + QStringLiteral("/plugins");
        ASSERT_TRUE(QDir().mkdir(m_folder));
        // The mode mkdir gives depends on the umask. With 002 the folder would come out 0775,
        // which the loader refuses, so the mode is set outright.
        chmodOrFail(m_folder, 0755);
        setPluginFolder(m_folder);
    }
    // Unloading makes the next test start with no handle, and the empty path brings back the
    // default folder.
    void TearDown() override
    {
        unloadAllForTests();
        setPluginFolder(QString());
    }

    QString pathOf(Plugin plugin) const
    {
        return m_folder + QLatin1Char('/') + pluginName(plugin) + QStringLiteral(".so");
    }

    // The fixture library under the plug-in's name, mode 0755.
    void install(Plugin plugin, const QString& target = QString()) const
    {
        const QString path = target.isEmpty() ? pathOf(plugin) : target;
        // QFile::copy does not overwrite, so whatever already stands at the path has to be removed
        // first.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZN_FIXTURE_PLUGIN), path));
        chmodOrFail(path, 0755);
    }

    // Only EPluginError is turned into text; another exception goes on and fails the test. When
    // nothing is thrown the marker text comes back, which cannot equal an expected message.
    static QString messageOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EPluginError& e) {
            return e.message();
        }
        return QStringLiteral("(nothing thrown)");
    }

    QTemporaryDir m_tmp;
    QString m_folder;
};

TEST_F(PluginsTest, ALoadWithoutFreeDescriptorsIsOutOfResourcesAndTheNextUseRetries)
{
    install(Plugin::ManRepo);
    QString mensaje;
    try {
        // The guard lives only inside the try block, so it is already destroyed when the handler
        // runs and the later load can open files again.
        const testsupport::NoFreeDescriptors sinDescriptores;
        load(Plugin::ManRepo);
    } catch (const platform::EOutOfResources& e) {
        mensaje = e.message();
    }
    EXPECT_TRUE(mensaje.startsWith(
        QStringLiteral("Recursos del sistema agotados al abrir '%1': ").arg(m_folder)))
        << mensaje.toStdString();
    EXPECT_EQ(handle(Plugin::ManRepo), nullptr);
    EXPECT_NE(load(Plugin::ManRepo), nullptr);
}

TEST_F(PluginsTest, DefaultFolderIsBesideTheFileHoldingTheLoader)
{
    setPluginFolder(QString());
    // The loader is linked into this test program.
    EXPECT_EQ(pluginFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
}

// Each case spoils a correct installation; the load is refused naming what is wrong and nothing
// is kept loaded; mended, the next use loads.
struct Spoiled
{
    // Also becomes the test's suffix, so it has to be letters, digits or underscores.
    const char* name;
    bool needsRoot;
    // Spoils the installation of ZOpManRepo in `folder`; gives the path the message names.
    std::function<QString(const QString& folder, const QString& file)> spoil;
    // Builds the expected text from the path that spoil returned.
    std::function<QString(const QString& path)> message;
    // Has to undo spoil completely, since the retry loads from the same path.
    std::function<void(const QString& folder, const QString& file)> mend;
};

// GoogleTest finds this by the argument's type and shows the case by name; without it the struct
// would be printed as raw bytes.
void PrintTo(const Spoiled& c, std::ostream* os)
{
    *os << c.name;
}

// PluginsTest is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PluginsRefusal : public PluginsTest, public ::testing::WithParamInterface<Spoiled>
{};

TEST_P(PluginsRefusal, IsNamedAndTheNextUseRetries)
{
    const Spoiled& c = GetParam();
    // Skipped rather than failed: without root the chown in these cases has no effect and the load
    // would succeed.
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const QString file = pathOf(Plugin::ManRepo);
    install(Plugin::ManRepo);
    const QString named = c.spoil(m_folder, file);

    EXPECT_EQ(messageOf([] { load(Plugin::ManRepo); }), c.message(named));
    EXPECT_EQ(handle(Plugin::ManRepo), nullptr);
    // A second use gets the same refusal, so the first one left no half-loaded state. findEntry
    // throws here because the library itself is refused; it returns null only when a loaded
    // library lacks the entry.
    EXPECT_EQ(messageOf([] { findEntry(Plugin::ManRepo, "MostrarPantalla"); }), c.message(named));

    c.mend(m_folder, file);
    EXPECT_NE(load(Plugin::ManRepo), nullptr);
    EXPECT_NE(findEntry(Plugin::ManRepo, "MostrarPantalla"), nullptr);
}

// Returns the path so that a spoil lambda can change the mode and name the culprit in one
// expression.
QString chmodTo(const QString& path, mode_t mode)
{
    ::chmod(native(path).constData(), mode);
    return path;
}

// The link leads to a working library with a correct mode, so the refusal can come only from the
// link itself.
void replaceBySymlink(const QString& file)
{
    const QString real = file + QStringLiteral(".real");
    QFile::rename(file, real);
    QFile::link(real, file);
}

void putBack(const QString& file)
{
    QFile::remove(file);
    QFile::rename(file + QStringLiteral(".real"), file);
}

// Each permission case sets one write bit too many: 0775 adds the group's, 0757 and 0646 add that
// of others. The owner cases need root to run.
const Spoiled kSpoiled[] = {
    {"FolderGroupWritable", false,
     [](const QString& folder, const QString&) { return chmodTo(folder, 0775); },
     &msg::modificablePorOtros,
     [](const QString& folder, const QString&) { chmodTo(folder, 0755); }},
    {"FolderWorldWritable", false,
     [](const QString& folder, const QString&) { return chmodTo(folder, 0757); },
     &msg::modificablePorOtros,
     [](const QString& folder, const QString&) { chmodTo(folder, 0755); }},
    {"FileGroupWritable", false,
     [](const QString&, const QString& file) { return chmodTo(file, 0775); },
     &msg::modificablePorOtros, [](const QString&, const QString& file) { chmodTo(file, 0755); }},
    {"FileWorldWritable", false,
     [](const QString&, const QString& file) { return chmodTo(file, 0646); },
     &msg::modificablePorOtros, [](const QString&, const QString& file) { chmodTo(file, 0755); }},
    {"FileIsSymlink", false,
     [](const QString&, const QString& file) {
         replaceBySymlink(file);
         return file;
     },
     &msg::noEsArchivo, [](const QString&, const QString& file) { putBack(file); }},
    {"FileIsFolder", false,
     [](const QString&, const QString& file) {
         QFile::rename(file, file + QStringLiteral(".real"));
         QDir().mkdir(file);
         return file;
     },
     &msg::noEsArchivo,
     [](const QString&, const QString& file) {
         // A folder is not removed by QFile::remove, so this case cannot use putBack.
         QDir().rmdir(file);
         QFile::rename(file + QStringLiteral(".real"), file);
     }},
    {"FileIsFifo", false,
     [](const QString&, const QString& file) {
         // A plain open of a FIFO for reading waits for a writer, so a loader that opened it that
         // way would hang here instead of refusing it.
         QFile::rename(file, file + QStringLiteral(".real"));
         ::mkfifo(native(file).constData(), 0644);
         return file;
     },
     &msg::noEsArchivo, [](const QString&, const QString& file) { putBack(file); }},
    {"FolderIsSymlink", false,
     [](const QString& folder, const QString&) {
         // The configured folder becomes a link to the real one.
         QFile::rename(folder, folder + QStringLiteral(".real"));
         QFile::link(folder + QStringLiteral(".real"), folder);
         return folder;
     },
     &msg::noEsCarpeta,
     [](const QString& folder, const QString&) {
         // Removes the link only; the real folder is then moved back to its configured name.
         QFile::remove(folder);
         QFile::rename(folder + QStringLiteral(".real"), folder);
     }},
    {"FileOfAnotherUser", true,
     [](const QString&, const QString& file) {
         ::chown(native(file).constData(), 65534, 65534);
         return file;
     },
     &msg::propietarioAjeno,
     [](const QString&, const QString& file) { ::chown(native(file).constData(), 0, 0); }},
    {"FolderOfAnotherUser", true,
     [](const QString& folder, const QString&) {
         ::chown(native(folder).constData(), 65534, 65534);
         return folder;
     },
     &msg::propietarioAjeno,
     [](const QString& folder, const QString&) { ::chown(native(folder).constData(), 0, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, PluginsRefusal, ::testing::ValuesIn(kSpoiled),
                         [](const ::testing::TestParamInfo<Spoiled>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PluginsTest, ALibraryThatAppearsLaterLoadsOnTheNextUseAndStaysLoaded)
{
    const QString path = pathOf(Plugin::ManRepo);
    // No file is there yet, so the message carries the system's own text for ENOENT.
    EXPECT_EQ(messageOf([] { entry(Plugin::ManRepo, "MostrarPantalla"); }),
              msg::noSeAbre(path, QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_EQ(handle(Plugin::ManRepo), nullptr);

    install(Plugin::ManRepo);
    entryAs<ZnMostrarPantallaFn>(Plugin::ManRepo, "MostrarPantalla")();
    void* const loaded = handle(Plugin::ManRepo);
    ASSERT_NE(loaded, nullptr);

    // Kept: the file gone and the folder changed, the same library answers.
    ASSERT_TRUE(QFile::remove(path));
    setPluginFolder(m_tmp.path() + QStringLiteral("/elsewhere"));
    // The new folder does not exist, so equality shows that the kept handle is used before any
    // path is looked at.
    EXPECT_EQ(load(Plugin::ManRepo), loaded);
    entryAs<ZnMostrarPantallaFn>(Plugin::ManRepo, "MostrarPantalla")();
    // One call before the file was removed and one after it give 2. A library loaded anew would
    // have started again from 0.
    EXPECT_EQ(entryAs<FixtureCallsFn>(Plugin::ManRepo, "ZnFixtureCalls")(), 2);
    // Each library has its own handle: another one is still looked for.
    EXPECT_EQ(handle(Plugin::Correo), nullptr);
}

// Both files are copies of one fixture library, yet each loaded copy has its own call counter. One
// call through ManRepo must therefore read 1 there and 0 in Correo.
TEST_F(PluginsTest, EachPlugInIsItsOwnLibrary)
{
    install(Plugin::ManRepo);
    install(Plugin::Correo);
    entryAs<ZnMostrarPantallaFn>(Plugin::ManRepo, "MostrarPantalla")();
    EXPECT_NE(load(Plugin::Correo), load(Plugin::ManRepo));
    EXPECT_EQ(entryAs<FixtureCallsFn>(Plugin::Correo, "ZnFixtureCalls")(), 0);
    EXPECT_EQ(entryAs<FixtureCallsFn>(Plugin::ManRepo, "ZnFixtureCalls")(), 1);
}

TEST_F(PluginsTest, AMissingEntryIsNamedAndTheLibraryStaysLoaded)
{
    install(Plugin::Correo);
    // For a missing entry, entry throws and findEntry returns null; neither unloads the library,
    // and its other entries can still be found.
    EXPECT_EQ(messageOf([] { entry(Plugin::Correo, "FGenerarCorreo"); }),
              msg::sinEntrada(pathOf(Plugin::Correo), QStringLiteral("FGenerarCorreo")));
    EXPECT_EQ(findEntry(Plugin::Correo, "FGenerarCorreo"), nullptr);
    EXPECT_NE(handle(Plugin::Correo), nullptr);
    EXPECT_NE(findEntry(Plugin::Correo, "MostrarPantalla"), nullptr);
}

TEST_F(PluginsTest, AFileThatIsNoLibraryIsRefusedAndRetried)
{
    const QString path = pathOf(Plugin::Error);
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // With a correct mode the file passes the permission checks, so the refusal comes from loading
    // its content.
    chmodOrFail(path, 0755);
    const QString message = messageOf([] { load(Plugin::Error); });
    // An empty reason gives the fixed start of the message; the system's wording after it is not
    // compared.
    EXPECT_TRUE(message.startsWith(msg::noSeCarga(path, QString()))) << message.toStdString();
    EXPECT_EQ(handle(Plugin::Error), nullptr);

    ASSERT_TRUE(QFile::remove(path));
    install(Plugin::Error);
    EXPECT_NE(load(Plugin::Error), nullptr);
}

// The parameter library the build makes, loaded from the folder the build made for it.
TEST_F(PluginsTest, TheBuiltParamsLibraryKeepsOneMarker)
{
    setPluginFolder(QStringLiteral(ZN_BUILT_PLUGINS));
    const auto get = entryAs<ZnGetParamsFn>(Plugin::Params, "GetParams");
    const auto set = entryAs<ZnSetParamsFn>(Plugin::Params, "SetParams");
    // Each get hands over a string the caller must free. The copy must be non-null even when the
    // marker is empty.
    const auto read = [&] {
        ZnWideString copy = get();
        EXPECT_NE(copy, nullptr);
        const QString text = znWideStringToQString(copy);
        znWideStringFree(copy);
        return text;
    };

    EXPECT_EQ(read(), QString());
    const QString marker = QStringLiteral("ZNMVAMUR|Año 2026|\u00e9\u20ac");
    ZnWideString given = znWideStringFromQString(marker);
    set(given);
    // The library keeps its own copy: the caller's string may go.
    znWideStringFree(given);

    ZnWideString first = get();
    ZnWideString second = get();
    EXPECT_NE(first, second) << "each reader gets a copy";
    // Writing into one copy must show neither in the other copy nor in the marker the library
    // holds.
    first[0] = u'X';
    EXPECT_EQ(znWideStringToQString(second), marker);
    znWideStringFree(first);
    znWideStringFree(second);

    ZnWideString replacement = znWideStringFromQString(QStringLiteral("otro"));
    set(replacement);
    znWideStringFree(replacement);
    EXPECT_EQ(read(), QStringLiteral("otro"));

    ZnWideString empty = znWideStringFromQString(QString());
    set(empty);
    znWideStringFree(empty);
    EXPECT_EQ(read(), QString()) << "an empty marker consumes it";
    set(nullptr);
    // Null clears the marker just as an empty string does, and reading still gives an empty text.
    EXPECT_EQ(read(), QString());
}

} // namespace
