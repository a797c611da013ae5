#include "Uprogres.h"
#include "prompts.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using bonus::TFrmProgress;

TEST(Progreso, CounterShowsPositionOverMaximumAndStopsAtTheMaximum)
{
    TFrmProgress p;
    p.Inicializar(10);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.lblMensaje->text(), QStringLiteral("Procesando Información ..."));
    EXPECT_EQ(p.LblRelacion->text(), QStringLiteral("0/10 "));
    QStringList seen;
    for (int i = 1; i <= 12; ++i) {
        p.Siguiente(QStringLiteral("  Empleado %1 contrato C-%1  ").arg(i));
        seen << p.LblRelacion->text();
    }
    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("%1/10 ").arg(i);
    expected << QStringLiteral("10/10 ") << QStringLiteral("10/10 ");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(p.ProgressBar1->value(), 10);
    EXPECT_EQ(p.lblSubMensaje->text(), QStringLiteral("Empleado 12 contrato C-12")); // trimmed
    p.Finalizar();
    EXPECT_FALSE(p.isVisible());
}

TEST(Progreso, NegativeMaximumAndPercentageStates)
{
    TFrmProgress p;
    p.Inicializar(QStringLiteral("  Cálculo  "), -5);
    EXPECT_EQ(p.ProgressBarMax(), 0);
    EXPECT_EQ(p.LblRelacion->text(), QStringLiteral("0/0 "));
    EXPECT_EQ(p.lblMensaje->text(), QStringLiteral("Cálculo"));
    p.Estado(QStringLiteral("mitad"), 50, 200);
    EXPECT_EQ(p.ProgressBarMax(), 200);
    EXPECT_EQ(p.ProgressBarPosition(), 25);
    p.Estado(QStringLiteral("cuenta"), 7);
    EXPECT_EQ(p.LblRelacion->text(), QStringLiteral("7/200 "));
    p.Titulo(QStringLiteral("  sin recortar "));
    EXPECT_EQ(p.lblMensaje->text(), QStringLiteral("  sin recortar "));
}

TEST(Progreso, CancelAsksAndOnlyYesCancels)
{
    platform::forms::ScriptedPrompts prompts;
    TFrmProgress p;
    p.Inicializar(QStringLiteral("Prima técnica"), QStringLiteral("Generando"), 3);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Prima técnica"));
    prompts.answer(false);
    p.BtnCancel->click();
    EXPECT_FALSE(p.cancelado());
    EXPECT_TRUE(p.isVisible());
    prompts.answer(true);
    p.BtnCancel->click();
    EXPECT_TRUE(p.cancelado());
    EXPECT_FALSE(p.isVisible());
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(0).text, QStringLiteral("Esta seguro de cancelar el proceso?"));
    // A new run forgets the cancel.
    p.Inicializar(3);
    EXPECT_FALSE(p.cancelado());
}
