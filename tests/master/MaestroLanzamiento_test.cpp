/*
 * Checks the start of a program from the menu, which needs a marker held by the Params plugin to
 * equal the program's key in lanzamiento.ini. Each test writes the file, sets the marker and calls
 * the check through verificar, which turns a refusal into its message. The check uses up the
 * marker whatever the outcome, so a marker must be set again before each call that should pass.
 * The environment, the plugin folder and the file are shared state, which SetUp and TearDown put
 * in place and clear.
 */
#include "MaestroLanzamiento.h"
#include "MaestroTextos.h"
#include "ULocalAppData.h"
#include "ZnWideStringQt.h"
#include "exceptions.h"
#include "plugins.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace plugins = platform::plugins;

namespace {

// The launch file and the launch library as the menu leaves them.
class Lanzamiento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run in processes of their own at once: each gets its own per-user folder.
        ASSERT_TRUE(casa.isValid());
        // Must come before the path is computed below, or the file would land in the user's real
        // data folder. It is an optional because its value depends on casa, which is first checked
        // here.
        datos.emplace("XDG_DATA_HOME", QFile::encodeName(casa.path()));
        // Plugins are unloaded before the folder changes, so that a library loaded by an earlier
        // test is not used again.
        plugins::unloadAllForTests();
        plugins::setPluginFolder(QStringLiteral(ZN_BUILT_PLUGINS));
        ruta = general::GetProductAppDataPath(QStringLiteral("lanzamiento.ini"), true);
        QFile::remove(ruta);
    }
    void TearDown() override
    {
        QFile::remove(ruta);
        plugins::unloadAllForTests();
        plugins::setPluginFolder(QString());
    }

    // The mode is set with chmod after writing, so the process's umask has no effect on it. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void escribirArchivo(const QByteArray& texto, mode_t modo)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        f.close();
        ASSERT_EQ(chmod(QFile::encodeName(ruta).constData(), modo), 0);
    }

    static void ponerMarcador(const QString& marcador)
    {
        const auto poner = plugins::entryAs<ZnSetParamsFn>(plugins::Plugin::Params, "SetParams");
        // The wide string belongs to this function and is freed after the plugin call, so the
        // plugin has to keep a copy of its own.
        ZnWideString w = znWideStringFromQString(marcador);
        poner(w);
        znWideStringFree(w);
    }

    static QString marcadorRestante()
    {
        const auto leer = plugins::entryAs<ZnGetParamsFn>(plugins::Plugin::Params, "GetParams");
        ZnWideString w = leer();
        // The text is copied into a QString before the plugin's string is freed; the other order
        // would read released memory.
        const QString r = znWideStringToQString(w);
        znWideStringFree(w);
        return r;
    }

    // Declared before datos and so destroyed after it: the environment setting ends before the
    // folder is removed.
    QTemporaryDir casa;
    std::optional<testsupport::ScopedEnv> datos;

    // The message of the refusal, nullopt when the check passed.
    static std::optional<QString> verificar(const QString& programa, const QString& texto)
    {
        try {
            master::verificarLanzamiento(programa, texto);
            return std::nullopt;
        } catch (const platform::Exception& e) {
            return e.message();
        }
    }

    QString ruta;
};

// The message expected when the caller passes an empty text; any other text replaces it in the
// refusal.
const QString porDefecto =
    QStringLiteral("No fue posible verificar el ingreso desde el menú de la suite.");

} // namespace

// Section and key match without regard to case, but the marker itself does not: a1b2c3 against
// A1B2C3 is refused. An empty marker is refused even when the key is empty too, so two empty texts
// do not count as a match.
TEST_F(Lanzamiento, PassesOnlyWhenTheMarkerMatchesTheProgramsKey)
{
    const struct
    {
        QString marcador;
        std::optional<QByteArray> archivo; // nullopt: no file
        mode_t modo;
        QString programa, texto;
        std::optional<QString> rechazo;
    } cases[] = {
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=a1b2c3\n"), 0600,
         QStringLiteral("BICARGO"), QString(), std::nullopt},
        // Keys match without regard to case, as every key of the suite's settings does.
        {QStringLiteral("a1b2c3"), QByteArray("[lanzamiento]\nbicargo = a1b2c3\n"), 0600,
         QStringLiteral("BICARGO"), QStringLiteral("Abra el programa desde el menú"), std::nullopt},
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=zzz\n"), 0600,
         QStringLiteral("BICARGO"), QString(), porDefecto},
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=a1b2c3\n"), 0600,
         QStringLiteral("BICARGO"), QStringLiteral("Abra el programa desde el menú"), std::nullopt},
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=A1B2C3\n"), 0600,
         QStringLiteral("BICARGO"), QStringLiteral("Abra el programa desde el menú"),
         QStringLiteral("Abra el programa desde el menú")},
        // Another program's key is no key of this one.
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nNMVAMUR=a1b2c3\n"), 0600,
         QStringLiteral("BICARGO"), QString(), porDefecto},
        {QStringLiteral("a1b2c3"), QByteArray("[OTRA]\nBICARGO=a1b2c3\n"), 0600,
         QStringLiteral("BICARGO"), QString(), porDefecto},
        // No marker, or an empty key, never matches.
        {QString(), QByteArray("[LANZAMIENTO]\nBICARGO=\n"), 0600, QStringLiteral("BICARGO"),
         QString(), porDefecto},
        {QString(), QByteArray("[LANZAMIENTO]\nBICARGO=a1b2c3\n"), 0600, QStringLiteral("BICARGO"),
         QString(), porDefecto},
        {QStringLiteral("a1b2c3"), std::nullopt, 0600, QStringLiteral("BICARGO"), QString(),
         porDefecto},
        // A file others may read or write is not trusted.
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=a1b2c3\n"), 0644,
         QStringLiteral("BICARGO"), QString(), porDefecto},
        {QStringLiteral("a1b2c3"), QByteArray("[LANZAMIENTO]\nBICARGO=a1b2c3\n"), 0620,
         QStringLiteral("BICARGO"), QString(), porDefecto},
    };
    for (const auto& c : cases) {
        // The mode is printed in decimal in the trace: 0600 shows as 384, 0644 as 420 and 0620 as
        // 400.
        SCOPED_TRACE(c.archivo.value_or("(none)").toStdString() + " " + c.marcador.toStdString() +
                     " " + std::to_string(c.modo));
        // Removes the file of the previous case, which the case without a file depends on.
        QFile::remove(ruta);
        if (c.archivo)
            escribirArchivo(*c.archivo, c.modo);
        ponerMarcador(c.marcador);
        EXPECT_EQ(verificar(c.programa, c.texto), c.rechazo);
        // Consumed either way: a second start needs a marker of its own.
        EXPECT_EQ(marcadorRestante(), QString());
    }
}

// Nothing is written or set between the two calls, so the second refusal comes from the marker
// used up by the first.
TEST_F(Lanzamiento, TheMarkerServesOnce)
{
    escribirArchivo("[LANZAMIENTO]\nBICARGO=a1b2c3\n", 0600);
    ponerMarcador(QStringLiteral("a1b2c3"));
    EXPECT_EQ(verificar(QStringLiteral("BICARGO"), QString()), std::nullopt);
    EXPECT_EQ(verificar(QStringLiteral("BICARGO"), QString()), porDefecto);
}

// The target has the matching key and mode 0600, which pass as a plain file, so the link is the
// one difference that can cause the refusal.
TEST_F(Lanzamiento, ALinkInPlaceOfTheFileIsRefused)
{
    QTemporaryDir otro;
    ASSERT_TRUE(otro.isValid());
    const QString destino = otro.filePath(QStringLiteral("lanzamiento.ini"));
    {
        // The block closes the file, and so writes it out, before its mode is changed and the
        // check reads it.
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LANZAMIENTO]\nBICARGO=a1b2c3\n");
    }
    ASSERT_EQ(chmod(QFile::encodeName(destino).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(destino, ruta));
    ponerMarcador(QStringLiteral("a1b2c3"));
    EXPECT_EQ(verificar(QStringLiteral("BICARGO"), QString()), porDefecto);
}

TEST_F(Lanzamiento, AMissingLibraryFails)
{
    escribirArchivo("[LANZAMIENTO]\nBICARGO=a1b2c3\n", 0600);
    QTemporaryDir vacia;
    ASSERT_TRUE(vacia.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(vacia.path()).constData(), 0755), 0);
    // No plugin has been looked up yet in this test, so the first lookup happens inside the check
    // and finds an empty folder. The failure must appear as the usual refusal text and not as the
    // loader's own error.
    plugins::setPluginFolder(vacia.path());
    EXPECT_EQ(verificar(QStringLiteral("BICARGO"), QStringLiteral("Ingrese desde el menú")),
              QStringLiteral("Ingrese desde el menú"));
    EXPECT_EQ(verificar(QStringLiteral("BICARGO"), QString()), porDefecto);
}
