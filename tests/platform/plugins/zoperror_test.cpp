/*
 * Tests the error dialog in two ways. The first tests call the C entry body directly, with a modal
 * driver standing in for the dialog's event loop: it reads the widgets, clicks the button and
 * returns the result. The last test loads the built library through the loader and lets the dialog
 * run its own loop while a timer reads and closes it. In both ways the texts are copied into a
 * Visto while the dialog exists and are checked after the call has returned.
 */
#include "ZnWideStringQt.h"
#include "modal.h"
#include "plugins.h"
#include "zoperror_dialog.h"
#include "zoperrormessages.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::forms::setModalDriver;
namespace plugins = platform::plugins;

// What the dialog showed when the driver got it.
struct Visto
{
    QString nombre, caption, encabezado, mensaje, detalle, boton;
    bool detalleVisible = false;
    // Compared by address only.
    QWidget* owner = nullptr;
};

// Shows through the library's C entry body, as the program calls it, and reads the dialog.
Visto mostrar(QWidget* owner, const QString& titulo, const QString& tipo,
              const plugins::ErrorMostrado& error, bool conError = true)
{
    Visto visto;
    // The driver is global and setting one returns the one before it, which is put back at the end
    // so that later tests are not affected.
    const auto previo = setModalDriver([&](QDialog& d) {
        visto.nombre = d.objectName();
        visto.caption = d.windowTitle();
        visto.owner = d.parentWidget();
        // The widgets are found by object name and used without a null check, so renaming one in
        // the dialog crashes the tests rather than failing them.
        visto.encabezado = d.findChild<QLabel*>(QStringLiteral("LblEncabezado"))->text();
        visto.mensaje = d.findChild<QLabel*>(QStringLiteral("LblMensaje"))->text();
        auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("MemDetalle"));
        visto.detalle = memo->toPlainText();
        // isVisible would also be false whenever the dialog itself is not on screen; isHidden
        // tells whether the memo was hidden explicitly.
        visto.detalleVisible = !memo->isHidden();
        auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("BtnAceptar"));
        visto.boton = aceptar->text();
        // The click comes before the result is read, as it is what closes the dialog and sets it.
        aceptar->click();
        return d.result();
    });
    const auto texto = [](const QString& s) { return znWideStringFromQString(s); };
    ZnWideString t = texto(titulo), k = texto(tipo), c = texto(error.clase),
                 m = texto(error.mensaje), x = texto(error.detalle);
    const ZnPluginError datos{c, m, x};
    // The owner crosses the C interface as an opaque pointer and is expected back as the dialog's
    // parent. A null error pointer stands for a call without an error struct.
    plugins::mostrarErrorDesdeC(reinterpret_cast<ZnPluginWindow*>(owner), t, k,
                                conError ? &datos : nullptr, 0);
    // The call has returned and the driver has taken its own QString copies, so the strings can
    // go.
    for (ZnWideString s : {t, k, c, m, x})
        znWideStringFree(s);
    setModalDriver(previo);
    return visto;
}

TEST(FrmGnError, EachKindHasItsHeadingAndOnlyTheDatabaseShowsItsCleanedText)
{
    struct Caso
    {
        QString tipo, encabezado;
        bool conDetalle;
    };
    // R, D and C have headings of their own, while X and G share the general one. Only D comes
    // with a detail text.
    const Caso casos[] = {
        {QStringLiteral("R"), QStringLiteral("Recursos del sistema agotados"), false},
        {QStringLiteral("D"), QStringLiteral("Error de base de datos"), true},
        {QStringLiteral("C"), QStringLiteral("Error de conversión"), false},
        {QStringLiteral("X"), QStringLiteral("Error"), false},
        {QStringLiteral("G"), QStringLiteral("Error"), false},
    };
    QWidget forma;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        // The message keeps its "[ODBC]" prefix and the detail does not, so a mix-up of the two
        // labels would show.
        const plugins::ErrorMostrado error{
            QString(), caso.tipo, QStringLiteral("platform::db::DbError"),
            QStringLiteral("[ODBC]Violación de llave <b>CARGOS</b>"),
            caso.conDetalle ? QStringLiteral("Violación de llave <b>CARGOS</b>") : QString()};
        const Visto v = mostrar(&forma, QStringLiteral("Maestro de Cargos"), caso.tipo, error);
        EXPECT_EQ(v.nombre, QStringLiteral("FrmGnError"));
        EXPECT_EQ(v.caption, QStringLiteral("Maestro de Cargos"));
        EXPECT_EQ(v.owner, &forma);
        EXPECT_EQ(v.encabezado, caso.encabezado);
        // Shown as written, markup included.
        EXPECT_EQ(v.mensaje, error.mensaje);
        EXPECT_EQ(v.detalleVisible, caso.conDetalle);
        if (caso.conDetalle) {
            EXPECT_EQ(v.detalle, QStringLiteral("Violación de llave <b>CARGOS</b>"));
        }
        EXPECT_EQ(v.boton, QStringLiteral("&Aceptar"));
    }
}

// The title goes over as an empty string and the error pointer as null. The dialog must still
// open, with the general heading and no detail.
TEST(FrmGnError, NullTextsAndNoErrorStructShowAnEmptyMessage)
{
    const Visto v = mostrar(nullptr, QString(), QStringLiteral("G"), {}, false);
    EXPECT_EQ(v.nombre, QStringLiteral("FrmGnError"));
    EXPECT_EQ(v.encabezado, QStringLiteral("Error"));
    EXPECT_TRUE(v.mensaje.isEmpty());
    EXPECT_FALSE(v.detalleVisible);
}

// The driver's exception must be stopped inside the entry, since a C caller could not handle it.
// Title, owner and error are all null here.
TEST(FrmGnError, AFailingDisplayLeavesTheEntryQuietly)
{
    const auto previo =
        setModalDriver([](QDialog&) -> int { throw std::runtime_error("sin pantalla"); });
    ZnWideString k = znWideStringFromQString(QStringLiteral("X"));
    EXPECT_NO_THROW(plugins::mostrarErrorDesdeC(nullptr, nullptr, k, nullptr, 0));
    znWideStringFree(k);
    setModalDriver(previo);
}

// The library the build makes, loaded by the real loader and called as the program calls it: its
// dialog runs its own modal loop, closed here from a timer as a user would.
TEST(ZOpErrorLibrary, TheBuiltLibraryShowsItsDialogAndReturnsWhenItIsClosed)
{
    // Drops what earlier tests loaded, so that the entry is taken from the build's folder.
    plugins::unloadAllForTests();
    plugins::setPluginFolder(QStringLiteral(ZN_BUILT_PLUGINS));
    const auto mostrarError =
        plugins::entryAs<ZnGnMostrarErrorFn>(plugins::Plugin::Error, "PGnMostrarError");
    QWidget forma;
    forma.show();
    Visto visto;
    QTimer cerrar;
    // 250 turns of 20 ms give the dialog about five seconds to appear.
    cerrar.setInterval(20);
    int vueltas = 0;
    // Runs inside the dialog's own event loop, while the call to mostrarError further down is
    // still waiting.
    QObject::connect(&cerrar, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) {
            if (++vueltas > 250)
                cerrar.stop(); // never shown: the call below returns by itself or the test fails
            return;
        }
        visto.nombre = d->objectName();
        visto.caption = d->windowTitle();
        visto.owner = d->parentWidget();
        visto.encabezado = d->findChild<QLabel*>(QStringLiteral("LblEncabezado"))->text();
        visto.mensaje = d->findChild<QLabel*>(QStringLiteral("LblMensaje"))->text();
        visto.detalle = d->findChild<QPlainTextEdit*>(QStringLiteral("MemDetalle"))->toPlainText();
        d->findChild<QPushButton*>(QStringLiteral("BtnAceptar"))->click();
    });
    cerrar.start();
    ZnWideString t = znWideStringFromQString(QStringLiteral("Maestro de Cargos"));
    ZnWideString k = znWideStringFromQString(QStringLiteral("D"));
    ZnWideString c = znWideStringFromQString(QStringLiteral("platform::db::DbError"));
    ZnWideString m = znWideStringFromQString(QStringLiteral("[ODBC]La fila ya existe"));
    ZnWideString x = znWideStringFromQString(QStringLiteral("La fila ya existe"));
    const ZnPluginError datos{c, m, x};
    mostrarError(reinterpret_cast<ZnPluginWindow*>(&forma), t, k, &datos, 0);
    // The handler refers to locals of this test, so the timer is stopped once the call is back.
    cerrar.stop();
    for (ZnWideString s : {t, k, c, m, x})
        znWideStringFree(s);
    // The library stays loaded, as in the program: texts it made (its headings) live in it.
    plugins::setPluginFolder(QString());

    // If the dialog never appeared, visto is still empty and this check fails.
    EXPECT_EQ(visto.nombre, QStringLiteral("FrmGnError"));
    EXPECT_EQ(visto.caption, QStringLiteral("Maestro de Cargos"));
    EXPECT_EQ(visto.owner, &forma);
    EXPECT_EQ(visto.encabezado, QStringLiteral("Error de base de datos"));
    EXPECT_EQ(visto.mensaje, QStringLiteral("[ODBC]La fila ya existe"));
    EXPECT_EQ(visto.detalle, QStringLiteral("La fila ya existe"));
}

} // namespace
