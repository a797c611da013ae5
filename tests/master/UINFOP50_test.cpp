/*
 * Tests the progress window of a long run, driven as a tool's loop would drive it: Inicializar
 * with the number of items, then for each item its name, its end and the question whether to go
 * on, and Finalizar last. The user's side is played by clicking the window's buttons or closing
 * it. Two tests also watch an owner form, which the run disables and must enable again whether it
 * ends by Finalizar or by the window's destruction.
 */
#include "MaestroInfoProcesoTextos.h"
#include "UINFOP50.h"
#include "modal.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using master::TFrmInfoP50;
namespace textos = master::textos_info;

TEST(TFrmInfoP50, HidingAndShowingTheDetailsGivesBackTheHeight)
{
    TFrmInfoP50 info;
    info.proceso().Inicializar(3, true);
    ASSERT_TRUE(info.isVisible());
    // Measured once the run has started and the window is visible; the later heights are compared
    // with these.
    const int alto = info.height();
    const int altoTiempos = info.GBTiempos->height();
    const int detalles = info.PSuperior->height();
    const int detalles1 = info.PSuperior1->height();
    EXPECT_EQ(alto, 181);
    EXPECT_EQ(info.width(), 507);

    info.SBVerDetalles->click();
    EXPECT_FALSE(info.proceso().verDetalles());
    EXPECT_FALSE(info.PSuperior->isVisible());
    EXPECT_FALSE(info.PSuperior1->isVisible());
    EXPECT_TRUE(info.GBarraDeAvance->isVisible());
    EXPECT_TRUE(info.BDetenerProceso->isVisible());
    EXPECT_TRUE(info.BSalir->isVisible());
    EXPECT_TRUE(info.SBVerDetalles->isVisible());
    // The window loses the height of both panels, the times box only that of PSuperior1. The
    // second click must add back exactly the same amounts.
    EXPECT_EQ(info.height(), alto - detalles - detalles1);
    EXPECT_EQ(info.GBTiempos->height(), altoTiempos - detalles1);

    info.SBVerDetalles->click();
    EXPECT_TRUE(info.proceso().verDetalles());
    EXPECT_TRUE(info.PSuperior->isVisible());
    EXPECT_TRUE(info.PSuperior1->isVisible());
    EXPECT_EQ(info.height(), alto);
    EXPECT_EQ(info.GBTiempos->height(), altoTiempos);
}

TEST(TFrmInfoP50, TheStopButtonIsHeardAtTheNextItem)
{
    TFrmInfoP50 info;
    info.proceso().Inicializar(5, true);
    info.proceso().NombreItemActual(QStringLiteral("uno"));
    info.proceso().ItemActualTerminado();
    // A click waiting in the event queue, as the user's press while the walk runs.
    QMetaObject::invokeMethod(info.BDetenerProceso, &QPushButton::click, Qt::QueuedConnection);
    // Still true: the click is only queued. The test never runs the event loop itself, so the
    // click is delivered inside one of these calls, in time for the next question to answer false.
    EXPECT_TRUE(info.proceso().ContinuarProceso());
    info.proceso().NombreItemActual(QStringLiteral("dos"));
    EXPECT_FALSE(info.proceso().ContinuarProceso());
    EXPECT_EQ(info.LMensajeDelProceso->text(), textos::deteniendoProceso());
    // One item finished and the second one named reads as 2 of 5: the item under way is counted.
    EXPECT_EQ(info.LItemActual->text(), QStringLiteral("2 de 5"));
    EXPECT_EQ(info.LNombreItemActual->text(), QStringLiteral("dos"));
}

TEST(TFrmInfoP50, TheRunHoldsTheModalGuardAndTheCloseBoxStopsIt)
{
    QWidget maestro;
    maestro.show();
    // The inner block makes the window go before its owner is unwatched and destroyed.
    platform::forms::watchModal(&maestro);
    {
        TFrmInfoP50 info(&maestro);
        info.proceso().Inicializar(2, true);
        // The window is a child of the disabled form and still has to stay enabled, or nobody
        // could press its stop button.
        EXPECT_FALSE(maestro.isEnabled());
        EXPECT_TRUE(info.isEnabled());
        EXPECT_FALSE(info.BSalir->isEnabled());
        EXPECT_TRUE(info.BDetenerProceso->isEnabled());

        info.proceso().NombreItemActual(QStringLiteral("uno"));
        // The error is shown behind the name of the current item, so the name has to be given
        // first: "uno" and "sin cargo" make "uno: sin cargo".
        info.proceso().UltimoError(QStringLiteral("sin cargo"));
        EXPECT_EQ(info.LUltimoError->text(), QStringLiteral("uno: sin cargo"));
        EXPECT_EQ(info.LNumeroDeErroresProducidos->text(), QStringLiteral("1"));
        info.proceso().ItemActualTerminado();
        // One of two items done gives 1, not 50: the bar counts items.
        EXPECT_EQ(info.GBarraDeAvance->value(), 1);
        EXPECT_EQ(info.GBarraDeAvance->palette().color(QPalette::Highlight), QColor(255, 255, 0));

        // Neither Escape nor the close box takes the window away from the walk: they ask it
        // to stop.
        info.reject();
        EXPECT_TRUE(info.isVisible());
        EXPECT_FALSE(info.proceso().ContinuarProceso());
        // close() answers false because the window refuses the close event while the run lasts.
        EXPECT_FALSE(info.close());
        EXPECT_TRUE(info.isVisible());

        // Ending the run swaps the two buttons and turns the bar from yellow to blue, although the
        // second item was never done; the stopping message stays.
        info.proceso().Finalizar();
        EXPECT_TRUE(maestro.isEnabled());
        EXPECT_TRUE(info.BSalir->isEnabled());
        EXPECT_FALSE(info.BDetenerProceso->isEnabled());
        EXPECT_EQ(info.GBarraDeAvance->palette().color(QPalette::Highlight), QColor(0, 0, 255));
        EXPECT_EQ(info.LMensajeDelProceso->text(), textos::deteniendoProceso());

        info.BSalir->click();
        EXPECT_FALSE(info.isVisible());
    }
    platform::forms::unwatchModal(&maestro);
}

TEST(TFrmInfoP50, ARunOfNoItemsShowsAnEmptyBar)
{
    TFrmInfoP50 info;
    info.proceso().Inicializar(0, true);
    EXPECT_EQ(info.LItemActual->text(), QStringLiteral("0 de 0"));
    // Not the busy indicator of an empty range.
    EXPECT_EQ(info.GBarraDeAvance->text(), QStringLiteral("0%"));
    info.proceso().Finalizar();
    EXPECT_EQ(info.GBarraDeAvance->text(), QStringLiteral("0%"));
}

TEST(TFrmInfoP50, FreedMidRunGivesTheFormsBack)
{
    QWidget maestro;
    maestro.show();
    platform::forms::watchModal(&maestro);
    {
        // The tool's loop ended by an error: the window is freed without Finalizar.
        TFrmInfoP50 info(&maestro);
        info.proceso().Inicializar(4, true);
        EXPECT_FALSE(maestro.isEnabled());
    }
    // Checked after the block, since it is the window's destructor that has to enable the owner.
    EXPECT_TRUE(maestro.isEnabled());
    platform::forms::unwatchModal(&maestro);
}

} // namespace
