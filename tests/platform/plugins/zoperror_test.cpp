#include "ZnWideStringQt.h"
#include "modal.h"
#include "zoperror_dialog.h"
#include "zoperrormessages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
    QWidget* owner = nullptr;
};

// Shows through the library's C entry body, as the program calls it, and reads the dialog.
Visto mostrar(QWidget* owner, const QString& titulo, const QString& tipo,
              const plugins::ErrorMostrado& error, bool conError = true)
{
    Visto visto;
    const auto previo = setModalDriver([&](QDialog& d) {
        visto.nombre = d.objectName();
        visto.caption = d.windowTitle();
        visto.owner = d.parentWidget();
        visto.encabezado = d.findChild<QLabel*>(QStringLiteral("LblEncabezado"))->text();
        visto.mensaje = d.findChild<QLabel*>(QStringLiteral("LblMensaje"))->text();
        auto* memo = d.findChild<QPlainTextEdit*>(QStringLiteral("MemDetalle"));
        visto.detalle = memo->toPlainText();
        visto.detalleVisible = !memo->isHidden();
        auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("BtnAceptar"));
        visto.boton = aceptar->text();
        aceptar->click();
        return d.result();
    });
    const auto texto = [](const QString& s) { return znWideStringFromQString(s); };
    ZnWideString t = texto(titulo), k = texto(tipo), c = texto(error.clase),
                 m = texto(error.mensaje), x = texto(error.detalle);
    const ZnPluginError datos{c, m, x};
    plugins::mostrarErrorDesdeC(reinterpret_cast<ZnPluginWindow*>(owner), t, k,
                                conError ? &datos : nullptr, 0);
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

TEST(FrmGnError, NullTextsAndNoErrorStructShowAnEmptyMessage)
{
    const Visto v = mostrar(nullptr, QString(), QStringLiteral("G"), {}, false);
    EXPECT_EQ(v.nombre, QStringLiteral("FrmGnError"));
    EXPECT_EQ(v.encabezado, QStringLiteral("Error"));
    EXPECT_TRUE(v.mensaje.isEmpty());
    EXPECT_FALSE(v.detalleVisible);
}

TEST(FrmGnError, AFailingDisplayLeavesTheEntryQuietly)
{
    const auto previo =
        setModalDriver([](QDialog&) -> int { throw std::runtime_error("sin pantalla"); });
    ZnWideString k = znWideStringFromQString(QStringLiteral("X"));
    EXPECT_NO_THROW(plugins::mostrarErrorDesdeC(nullptr, nullptr, k, nullptr, 0));
    znWideStringFree(k);
    setModalDriver(previo);
}

} // namespace
