/*
 * Drives the progress window through its public widgets: each test builds its own TFrmProgress,
 * starts a run with Inicializar, moves it on, then reads back the labels, bar and visibility. The
 * cancel tests also create a ScriptedPrompts and queue a yes or no before clicking BtnCancel; its
 * list of asked questions then shows what was asked and in what order. The last test checks the
 * geometry instead: counter width, logo size and centring on the screen.
 */
#include "Uprogres.h"
#include "prompts.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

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
        // Both %1 take the same number, and the outer spaces are there to be trimmed. Steps 11 and
        // 12 go past the maximum of 10.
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
    // The three-argument call leaves a percentage as the position, 50 * 100 / 200 = 25, while the
    // maximum becomes 200 itself.
    EXPECT_EQ(p.ProgressBarPosition(), 25);
    // Without a maximum, the 200 of the call before stays and 7 is taken as the position.
    p.Estado(QStringLiteral("cuenta"), 7);
    EXPECT_EQ(p.LblRelacion->text(), QStringLiteral("7/200 "));
    // Titulo keeps the outer spaces, whereas Inicializar trimmed its message above.
    p.Titulo(QStringLiteral("  sin recortar "));
    EXPECT_EQ(p.lblMensaje->text(), QStringLiteral("  sin recortar "));
}

TEST(Progreso, CancelAsksAndOnlyYesCancels)
{
    platform::forms::ScriptedPrompts prompts;
    TFrmProgress p;
    p.Inicializar(QStringLiteral("Prima técnica"), QStringLiteral("Generando"), 3);
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Prima técnica"));
    // click() runs its handler before returning, so the answer has to be queued first.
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

// The process's own step runs before each question, while nothing has been asked yet; once
// cleared, the question comes alone.
TEST(Progreso, WhatTheProcessGivesRunsBeforeEachQuestion)
{
    platform::forms::ScriptedPrompts prompts;
    TFrmProgress p;
    p.Inicializar(3);
    QList<qsizetype> preguntasAlCorrer;
    p.antesDePreguntar([&] { preguntasAlCorrer << prompts.asked().size(); });
    prompts.answer(false);
    p.BtnCancel->click();
    prompts.answer(true);
    p.BtnCancel->click();
    // The step noted 0 questions before the first and 1 before the second; run after each question
    // it would have noted 1 and 2.
    EXPECT_EQ(preguntasAlCorrer, (QList<qsizetype>{0, 1}));
    EXPECT_EQ(prompts.asked().size(), 2);

    p.Inicializar(3);
    p.antesDePreguntar({});
    prompts.answer(false);
    p.BtnCancel->click();
    EXPECT_EQ(preguntasAlCorrer.size(), 2);
    EXPECT_EQ(prompts.asked().size(), 3);
}

TEST(Progreso, OpensCentredWithItsLogoAndACounterWideEnoughForSixDigitsEachSide)
{
    TFrmProgress p;
    const QRect contador = p.LblRelacion->geometry();
    p.Inicializar(1533);
    p.setProgressBarPosition(357);
    EXPECT_EQ(p.LblRelacion->text(), QStringLiteral("357/1533 "));
    // The right edge stays where the form has it; the width grows to the left.
    EXPECT_EQ(contador.right(), 520 + 56 - 1);
    const QFontMetrics fm = p.LblRelacion->fontMetrics();
    for (const QString& text : {p.LblRelacion->text(), TFrmProgress::contadorMasAncho()})
        EXPECT_LE(fm.horizontalAdvance(text), p.LblRelacion->contentsRect().width())
            << text.toStdString();
    EXPECT_EQ(TFrmProgress::contadorMasAncho(), QStringLiteral("999999/999999 "));
    // The main message ends before the counter begins.
    EXPECT_LT(p.lblMensaje->geometry().right(), contador.left());

    EXPECT_FALSE(p.ImgLogo->pixmap().isNull());
    EXPECT_EQ(p.ImgLogo->pixmap().size(), QSize(138, 48));

    ASSERT_TRUE(p.isVisible());
    const QRect pantalla = p.screen()->availableGeometry();
    const QPoint centro = p.frameGeometry().center();
    // QRect::center() rounds to whole pixels, so odd and even sizes can differ by one.
    EXPECT_LE(std::abs(centro.x() - pantalla.center().x()), 1);
    EXPECT_LE(std::abs(centro.y() - pantalla.center().y()), 1);
    // A frame filling the whole available area would pass the centre checks too; this rules it
    // out.
    EXPECT_NE(p.frameGeometry().topLeft(), pantalla.topLeft());
}
