/*
 * Hands exceptions, held as exception_ptr, to one MaestroErrores object and checks where each of
 * them ends up: in the plug-in library, in the notice callback or in the log. The library is a
 * recorder copied as ZOpError.so into a temporary folder, and its own entries are called
 * afterwards to read back what it was given. The loader and the captured log lines are shared by
 * the whole process, so the fixture resets them around a test. A test installs a library, or
 * leaves the folder empty, before the failure it shows, because the library is looked for when a
 * failure is shown.
 */
#include "MaestroErrores.h"
#include "MaestroErroresTextos.h"
#include "ZnWideStringQt.h"
#include "dberror.h"
#include "exceptions.h"
#include "plugins.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

namespace {

using master::ErrorClasificado;
using master::MaestroErrores;
using testsupport::LogCapture;
namespace plugins = platform::plugins;

// The window and title the form would pass; the library only hands the window back.
ZnPluginWindow* const kVentana = std::bit_cast<ZnPluginWindow*>(std::uintptr_t{0x5150});
const QString kTitulo = QStringLiteral("Maestro de Cargos");

// The exception is stored with its static type E, so a caller passes the concrete class and never
// a reference to a base. It also takes values that are no exception objects: fallo(42) holds a
// plain int.
template <typename E>
std::exception_ptr fallo(E e)
{
    return std::make_exception_ptr(std::move(e));
}

// What the recording library kept of one call.
struct Registrado
{
    ZnPluginWindow* ventana = nullptr;
    QString titulo;
    ErrorClasificado error;
    // Starts at -1 because the tests expect 0, so a value that was not read back cannot pass for a
    // good one.
    int32_t reservado = -1;
};

// A plug-in folder of the test's own, made as the build makes the real one, pointed at by the
// loader for the test's life.
class MaestroErroresTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test works against a folder
    // that was not made.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_carpeta = m_tmp.path() + QStringLiteral("/plugins");
        ASSERT_TRUE(QDir().mkdir(m_carpeta));
        // The mode is set by hand because mkdir leaves it subject to the process umask; with umask
        // 077 the folder would end up as 0700.
        ASSERT_EQ(::chmod(QFile::encodeName(m_carpeta).constData(), 0755), 0);
        // Unloading comes before the new folder is set, so a library loaded by an earlier test
        // does not answer for this one.
        plugins::unloadAllForTests();
        plugins::setPluginFolder(m_carpeta);
        m_errores.setAviso([this](const QString& texto) { m_avisos.append(texto); });
        LogCapture::lines().clear();
    }
    void TearDown() override
    {
        // The library is let go while its file still exists: the temporary folder is removed
        // later, when the fixture object is destroyed.
        plugins::unloadAllForTests();
        plugins::setPluginFolder(QString());
    }

    // `origen` as ZOpError.so, mode 0755.
    void instalar(const char* origen) const
    {
        // QFile::copy does not overwrite, so this works once per test. The ASSERTs leave only this
        // helper; the test itself goes on after a failure.
        const QString destino = m_carpeta + QStringLiteral("/ZOpError.so");
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(origen), destino));
        ASSERT_EQ(::chmod(QFile::encodeName(destino).constData(), 0755), 0);
    }

    // Finds an entry by name in the error plug-in and reinterprets its address as Fn. The compiler
    // checks no more than the size, so Fn must repeat the exported signature exactly; a wrong one
    // compiles and fails when called.
    template <typename Fn>
    static Fn entrada(const char* nombre)
    {
        return std::bit_cast<Fn>(plugins::entry(plugins::Plugin::Error, nombre));
    }

    // The count lives in the library and not in the fixture. Tests rely on it starting at 0, which
    // is why the library is unloaded between them.
    static int llamadas() { return entrada<int (*)()>("ZnRecordedErrorCount")(); }

    // Rebuilds one recorded call from its zero-based index. Text 0 is the title and texts 1 to 4
    // fill ErrorClasificado in its member order, so a change in that order must be made here too.
    static Registrado registrado(int indice)
    {
        const auto texto = entrada<ZnWideString (*)(int, int)>("ZnRecordedErrorText");
        const auto campo = [&](int n) {
            const ZnWideString t = texto(indice, n);
            // The text is turned into a QString before the library's string is freed; the other
            // way round would read released memory.
            const QString q = znWideStringToQString(t);
            znWideStringFree(t);
            return q;
        };
        Registrado r;
        r.ventana = entrada<ZnPluginWindow* (*)(int)>("ZnRecordedErrorWindow")(indice);
        r.titulo = campo(0);
        r.error = {campo(1), campo(2), campo(3), campo(4)};
        r.reservado = entrada<int32_t (*)(int)>("ZnRecordedErrorReserved")(indice);
        return r;
    }

    // Keeps only this module's lines, so the counts in the tests are not upset by what the loader
    // or other code logs.
    QStringList lineasMaestro() const
    {
        return LogCapture::lines().filter(QStringLiteral("znmvamur.master:"));
    }

    // Declared first and so destroyed last: the folder is still there while the other members go.
    QTemporaryDir m_tmp;
    QString m_carpeta;
    MaestroErrores m_errores;
    QStringList m_avisos;
    LogCapture m_log;
};

TEST_F(MaestroErroresTest, EachKindReachesTheLibraryWithItsLetterAndTexts)
{
    instalar(ZN_ERROR_RECORDER);
    struct Caso
    {
        std::exception_ptr error;
        ErrorClasificado esperado;
    };
    // The letter follows the kind of failure: R for resources, D for the database, C for
    // conversions, X for other exception objects and G for a thrown value that is no object, which
    // has no class name and gets a fixed message. Only the database case fills the last text: the
    // bracketed prefixes and "dbo." are dropped, so "[Microsoft][ODBC][SQL Server]Violación de
    // llave en dbo.CARGOS" becomes "Violación de llave en CARGOS".
    const Caso casos[] = {
        {fallo(platform::EOutOfResources(QStringLiteral("sin descriptores"))),
         {QStringLiteral("R"), QStringLiteral("platform::EOutOfResources"),
          QStringLiteral("sin descriptores"), QString()}},
        {fallo(platform::db::DbError(
             QStringLiteral("[Microsoft][ODBC][SQL Server]Violación de llave en dbo.CARGOS"))),
         {QStringLiteral("D"), QStringLiteral("platform::db::DbError"),
          QStringLiteral("[Microsoft][ODBC][SQL Server]Violación de llave en dbo.CARGOS"),
          QStringLiteral("Violación de llave en CARGOS")}},
        {fallo(platform::EConvertError(QStringLiteral("'x' no es un valor entero válido"))),
         {QStringLiteral("C"), QStringLiteral("platform::EConvertError"),
          QStringLiteral("'x' no es un valor entero válido"), QString()}},
        {fallo(platform::EVariantTypeCastError(QStringLiteral("no convierte"))),
         {QStringLiteral("C"), QStringLiteral("platform::EVariantTypeCastError"),
          QStringLiteral("no convierte"), QString()}},
        {fallo(platform::EZeroDivide(QStringLiteral("División"))),
         {QStringLiteral("X"), QStringLiteral("platform::EZeroDivide"), QStringLiteral("División"),
          QString()}},
        {fallo(std::runtime_error("falló algo")),
         {QStringLiteral("X"), QStringLiteral("std::runtime_error"), QStringLiteral("falló algo"),
          QString()}},
        {fallo(42),
         {QStringLiteral("G"), QString(), master::textos_errores::errorSinObjeto(), QString()}},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado.tipo.toStdString() + " " + caso.esperado.clase.toStdString());
        m_errores.mostrar(kVentana, kTitulo, caso.error);
        // One more call per case, so record n belongs to case n. This is an ASSERT because the
        // record is read next and has to exist.
        ASSERT_EQ(llamadas(), n + 1);
        const Registrado r = registrado(n);
        EXPECT_EQ(r.ventana, kVentana);
        EXPECT_EQ(r.titulo, kTitulo);
        EXPECT_EQ(r.error, caso.esperado);
        EXPECT_EQ(r.reservado, 0);
        ++n;
    }
    EXPECT_TRUE(m_avisos.isEmpty());
    // Loaded once and kept.
    EXPECT_EQ(m_errores.gHKOpError(), plugins::handle(plugins::Plugin::Error));
    EXPECT_NE(m_errores.gHKOpError(), nullptr);
}

TEST_F(MaestroErroresTest, OutOfMemoryAndTheSilentAbortReachNothing)
{
    instalar(ZN_ERROR_RECORDER);
    m_errores.mostrar(kVentana, kTitulo, fallo(platform::EAbort()));
    EXPECT_TRUE(lineasMaestro().isEmpty());
    m_errores.mostrar(kVentana, kTitulo, fallo(std::bad_alloc()));
    EXPECT_EQ(lineasMaestro().size(), 1);
    // Out of resources is not out of memory: it is shown.
    m_errores.mostrar(kVentana, kTitulo, fallo(platform::EOutOfResources(QStringLiteral("r"))));
    // Three failures were shown and one call was recorded, which proves that the abort and the
    // lack of memory never got to the library. They differ in the log: the abort leaves no line,
    // the lack of memory leaves one.
    ASSERT_EQ(llamadas(), 1);
    EXPECT_EQ(registrado(0).error.tipo, QStringLiteral("R"));
    EXPECT_TRUE(m_avisos.isEmpty());
}

TEST_F(MaestroErroresTest, TheCallRunsInsideTheGuard)
{
    instalar(ZN_ERROR_RECORDER);
    // With -1 as the start, a guard that is never run fails both checks below.
    int antes = -1;
    int despues = -1;
    // The guard receives the library call as a function and has to run it itself. The count goes
    // from 0 to 1 across that line, so the call happens inside the guard and not before or after
    // it.
    m_errores.setGuarda([&](const std::function<void()>& llamada) {
        antes = llamadas();
        llamada();
        despues = llamadas();
    });
    m_errores.mostrar(kVentana, kTitulo, fallo(std::runtime_error("x")));
    EXPECT_EQ(antes, 0);
    EXPECT_EQ(despues, 1);
}

TEST_F(MaestroErroresTest, WithoutTheLibraryTheNoticeTellsWhyAndWhatAndTheNextFailureTriesAgain)
{
    const QString mensaje = QStringLiteral("[ODBC]La fila ya existe");
    EXPECT_NO_THROW(m_errores.mostrar(kVentana, kTitulo, fallo(platform::db::DbError(mensaje))));
    // The notice is the missing-library text, a line break and the message as it was raised:
    // "[ODBC]" stays, unlike in the cleaned text the library gets.
    EXPECT_EQ(m_avisos,
              QStringList{master::textos_errores::sinLibreria() + QLatin1Char('\n') + mensaje});
    EXPECT_EQ(m_errores.gHKOpError(), nullptr);

    // The library put in place afterwards is found by the next failure.
    instalar(ZN_ERROR_RECORDER);
    m_errores.mostrar(kVentana, kTitulo, fallo(std::runtime_error("otra")));
    // Still the one notice from the first failure. The recorder then holds a single call, so the
    // earlier failure is not sent again once the library appears.
    EXPECT_EQ(m_avisos.size(), 1);
    EXPECT_NE(m_errores.gHKOpError(), nullptr);
    ASSERT_EQ(llamadas(), 1);
    EXPECT_EQ(registrado(0).error.mensaje, QStringLiteral("otra"));
}

TEST_F(MaestroErroresTest, ANoticeThatRaisesStaysInside)
{
    // No library is installed, so the failure goes to the notice, which throws in turn. That
    // second exception must end as one log line and not leave mostrar.
    m_errores.setAviso([](const QString&) { throw std::runtime_error("sin pantalla"); });
    EXPECT_NO_THROW(m_errores.mostrar(kVentana, kTitulo, fallo(std::runtime_error("x"))));
    EXPECT_EQ(lineasMaestro().filter(QStringLiteral("sin pantalla")).size(), 1);
}

TEST_F(MaestroErroresTest, ALibraryWithoutTheEntryShowsNothingAndLogs)
{
    instalar(ZN_FIXTURE_PLUGIN);
    m_errores.mostrar(kVentana, kTitulo, fallo(std::runtime_error("no se ve")));
    EXPECT_TRUE(m_avisos.isEmpty());
    const QStringList lineas = lineasMaestro();
    // An ASSERT, since front() on an empty list is undefined. Here the library file exists but
    // lacks the entry: unlike a missing file it gives no notice, and the one line must carry both
    // the entry's name and the lost message.
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas.front().contains(QStringLiteral("PGnMostrarError")));
    EXPECT_TRUE(lineas.front().contains(QStringLiteral("no se ve")));
}

} // namespace
