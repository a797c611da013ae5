/*
 * Drives the progress window's state through whole runs and reads back its texts, gauge, colours
 * and button flags. A run goes from Inicializar through pairs of naming and finishing an item to
 * Finalizar: naming advances the item count, finishing advances the gauge, the colour and the
 * times. Stopping is a flag that the running work reads through ContinuarProceso, and it lasts
 * until the next Inicializar. Time cases replace the clock, so the expected durations do not
 * depend on real time.
 */
#include "MaestroInfoProceso.h"
#include "MaestroInfoProcesoTextos.h"
#include "clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using master::ColorBarra;
using master::InfoProceso;
using platform::TDateTime;
namespace textos = master::textos_info;

// TDateTime counts in days, so an hour is 1/24 and the smaller units are fractions of it.
constexpr double unaHora = 1.0 / 24;
constexpr double unMinuto = unaHora / 60;
constexpr double unSegundo = unMinuto / 60;
constexpr double unMs = unSegundo / 1000;

// A run of n items, giving the bar's colour after each one.
std::vector<ColorBarra> coloresDeUnaCorrida(int n)
{
    // A new object for each run, so no colour or count is carried over from the run before.
    InfoProceso info;
    info.Inicializar(n, true);
    std::vector<ColorBarra> colores;
    for (int i = 0; i < n; ++i) {
        info.NombreItemActual(QStringLiteral("item"));
        info.ItemActualTerminado();
        colores.push_back(info.colorBarra());
    }
    return colores;
}

// The bar starts at (0, 255, 0) and each finished item moves it by 510 / n: red rises while the
// step still fits under 255, then green falls. With 3 items the step is 170. Red goes to 170; a
// second step would reach 340, so red stays and green drops to 85; the third step would give -85
// and is held at 0.
TEST(InfoProceso, TheBarRunsFromGreenThroughYellowToRed)
{
    struct Caso
    {
        int items;
        std::vector<ColorBarra> colores;
    };
    const Caso casos[] = {
        // A single step of 510 takes green below 0 while red never rises.
        {1, {{0, 0, 0}}},
        {2, {{255, 255, 0}, {255, 0, 0}}},
        {3, {{170, 255, 0}, {170, 85, 0}, {170, 0, 0}}},
        // Steps of 127.5: the integer part is shown, the fraction is kept.
        {4, {{127, 255, 0}, {255, 255, 0}, {255, 127, 0}, {255, 0, 0}}},
        {10,
         {{51, 255, 0},
          {102, 255, 0},
          {153, 255, 0},
          {204, 255, 0},
          {255, 255, 0},
          {255, 204, 0},
          {255, 153, 0},
          {255, 102, 0},
          {255, 51, 0},
          {255, 0, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.items);
        const std::vector<ColorBarra> colores = coloresDeUnaCorrida(c.items);
        // Fatal, because the loop below indexes both vectors by the same position.
        ASSERT_EQ(colores.size(), c.colores.size());
        for (std::size_t i = 0; i < colores.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(colores[i], c.colores[i]);
        }
    }
}

// The two buttons are opposites: stopping is enabled during the run and leaving is enabled after
// it. A normal end does not count as a stop, so ContinuarProceso is still true after Finalizar.
TEST(InfoProceso, ARunCountsItsItemsAndEndsBlue)
{
    InfoProceso info;
    info.Inicializar(10, true);
    EXPECT_EQ(info.colorBarra(), (ColorBarra{0, 255, 0}));
    EXPECT_EQ(info.itemActual(), QStringLiteral("0 de 10"));
    EXPECT_FALSE(info.salirHabilitado());
    EXPECT_TRUE(info.detenerHabilitado());
    for (int i = 0; i < 10; ++i) {
        info.NombreItemActual(QStringLiteral("Generando Registros..."));
        info.ItemActualTerminado();
    }
    EXPECT_EQ(info.itemActual(), QStringLiteral("10 de 10"));
    EXPECT_EQ(info.valorBarra(), 10);
    EXPECT_EQ(info.maximoBarra(), 10);
    info.Finalizar();
    EXPECT_EQ(info.colorBarra(), (ColorBarra{0, 0, 255}));
    EXPECT_EQ(info.mensajeDelProceso(), textos::procesoTerminado());
    EXPECT_TRUE(info.salirHabilitado());
    EXPECT_FALSE(info.detenerHabilitado());
    EXPECT_TRUE(info.ContinuarProceso());

    // A second run on the same window starts counting again from 0.
    info.Inicializar(3, true);
    EXPECT_EQ(info.itemActual(), QStringLiteral("0 de 3"));
    // Naming the item moves the count to 1, but the gauge and the colour wait for
    // ItemActualTerminado.
    info.NombreItemActual(QStringLiteral("otro"));
    EXPECT_EQ(info.itemActual(), QStringLiteral("1 de 3"));
    EXPECT_EQ(info.colorBarra(), (ColorBarra{0, 255, 0}));
    EXPECT_EQ(info.valorBarra(), 0);
}

TEST(InfoProceso, GivenNumbersSetTheItemAndTheGauge)
{
    InfoProceso info;
    info.Inicializar(10, true);
    // The code is shown rounded to a whole number, 1234.6 as 1235, and the third argument sets the
    // item number directly.
    info.EmpleadoActual(1234.6, QStringLiteral("Ana Pérez"), 7);
    EXPECT_EQ(info.nombreItemActual(), QStringLiteral("1235   Ana Pérez"));
    EXPECT_EQ(info.itemActual(), QStringLiteral("7 de 10"));
    info.EmpleadoActualTerminado(7);
    EXPECT_EQ(info.valorBarra(), 7);
    // Past the gauge's maximum the gauge stays full.
    info.EmpleadoActualTerminado(12);
    EXPECT_EQ(info.valorBarra(), 10);
    // Without a number the count goes on from the last item set, 7, and gives 8. The 12 passed to
    // the gauge did not touch it.
    info.EmpleadoActual(88, QStringLiteral("Luis"));
    EXPECT_EQ(info.nombreItemActual(), QStringLiteral("88   Luis"));
    EXPECT_EQ(info.itemActual(), QStringLiteral("8 de 10"));
}

// The item's time is written without padding and with milliseconds; the run's time pads minutes
// and seconds to two digits and drops the milliseconds. For 1 h 5 m 9 s these read 5m:9s:0ms and
// 1h:05m:09s.
TEST(InfoProceso, TimesOfTheItemAndOfTheRun)
{
    const TDateTime inicio = TDateTime::encodeDate(2027, 1, 4) + 9 * unaHora;
    struct Caso
    {
        double duracion;
        const char* ultimo;
        const char* transcurrido;
    };
    const Caso casos[] = {
        {2 * unSegundo + 15 * unMs, "0m:2s:15ms", "0h:00m:02s"},
        // Whole hours are dropped from the item's time.
        {unaHora + 5 * unMinuto + 9 * unSegundo, "5m:9s:0ms", "1h:05m:09s"},
        // The run's time shows the hours of a day: 25 hours read as 1.
        {25 * unaHora + 3 * unMinuto + 7 * unSegundo + 250 * unMs, "3m:7s:250ms", "1h:03m:07s"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultimo);
        // The clock is set up before the object and again for each case, so every case starts at
        // nine in the morning.
        platform::FixedClock reloj(inicio);
        InfoProceso info;
        info.Inicializar(2, true);
        EXPECT_EQ(info.ultimoTiempo(), textos::ultimoTiempoInicial());
        EXPECT_EQ(info.tiempoTranscurrido(), textos::tiempoTranscurridoInicial());
        // The run starts with its first item, not with Inicializar.
        reloj.advance(10 * unMinuto);
        info.NombreItemActual(QStringLiteral("uno"));
        // The ten minutes before the first item must not count: the first case has to read
        // 0h:00m:02s and not 0h:10m:02s.
        reloj.advance(c.duracion);
        info.ItemActualTerminado();
        EXPECT_EQ(info.ultimoTiempo(), QString::fromUtf8(c.ultimo));
        EXPECT_EQ(info.tiempoTranscurrido(), QString::fromUtf8(c.transcurrido));
    }
}

// The item's time covers the last item alone, 4 s, while the run's time adds both, 3 + 4 = 7 s.
// Finalizar computes the run's time again, so the minute that passes after the last item is
// included.
TEST(InfoProceso, TheRunTimeCountsFromTheFirstItem)
{
    platform::FixedClock reloj(TDateTime::encodeDate(2027, 1, 4));
    InfoProceso info;
    info.Inicializar(2, true);
    info.NombreItemActual(QStringLiteral("uno"));
    reloj.advance(3 * unSegundo);
    info.ItemActualTerminado();
    info.NombreItemActual(QStringLiteral("dos"));
    reloj.advance(4 * unSegundo);
    info.ItemActualTerminado();
    EXPECT_EQ(info.ultimoTiempo(), QStringLiteral("0m:4s:0ms"));
    EXPECT_EQ(info.tiempoTranscurrido(), QStringLiteral("0h:00m:07s"));
    reloj.advance(unMinuto);
    info.Finalizar();
    EXPECT_EQ(info.tiempoTranscurrido(), QStringLiteral("0h:01m:07s"));
}

// The stop message must outlast both a later MensajeDelProceso and Finalizar, which otherwise puts
// its own closing text on that line.
TEST(InfoProceso, AfterAStopLaterMessagesAreNotShown)
{
    InfoProceso info;
    info.Inicializar(5, true);
    info.NombreItemActual(QStringLiteral("uno"));
    info.MensajeDelProceso(QStringLiteral("Combinación con Word"));
    EXPECT_EQ(info.mensajeDelProceso(), QStringLiteral("Combinación con Word"));
    EXPECT_TRUE(info.ContinuarProceso());
    info.DetenerProceso();
    EXPECT_FALSE(info.ContinuarProceso());
    EXPECT_EQ(info.mensajeDelProceso(), textos::deteniendoProceso());
    info.MensajeDelProceso(QStringLiteral("Combinación con Word"));
    info.Finalizar();
    EXPECT_EQ(info.mensajeDelProceso(), textos::deteniendoProceso());
    EXPECT_FALSE(info.ContinuarProceso());
    // A fresh run forgets the stop.
    info.Inicializar(5, true);
    EXPECT_TRUE(info.ContinuarProceso());
    EXPECT_TRUE(info.mensajeDelProceso().isEmpty());
}

// The line joins the current item's name and the error with a colon. An empty text clears the line
// but keeps the count, so the next error is number 2 and not 1.
TEST(InfoProceso, AnEmptyErrorClearsTheLineWithoutCounting)
{
    InfoProceso info;
    info.Inicializar(3, true);
    info.NombreItemActual(QStringLiteral("Registro 4"));
    info.UltimoError(QStringLiteral("campo inválido"));
    EXPECT_EQ(info.ultimoError(), QStringLiteral("Registro 4: campo inválido"));
    EXPECT_EQ(info.numeroDeErrores(), QStringLiteral("1"));
    info.UltimoError(QString());
    EXPECT_TRUE(info.ultimoError().isEmpty());
    EXPECT_EQ(info.numeroDeErrores(), QStringLiteral("1"));
    info.UltimoError(QStringLiteral("otra"));
    EXPECT_EQ(info.numeroDeErrores(), QStringLiteral("2"));
    // Without pResetAll the errors stay; with it they go.
    info.Inicializar(3, false);
    EXPECT_EQ(info.numeroDeErrores(), QStringLiteral("2"));
    info.Inicializar(3, true);
    EXPECT_EQ(info.numeroDeErrores(), QStringLiteral("0"));
    EXPECT_TRUE(info.ultimoError().isEmpty());
}

// The step 510 / n has no value for n = 0, so finishing an item leaves the bar green and the gauge
// at 0. Finalizar still turns the bar blue.
TEST(InfoProceso, ARunOfNoItemsHasNoRamp)
{
    InfoProceso info;
    info.Inicializar(0, true);
    EXPECT_EQ(info.itemActual(), QStringLiteral("0 de 0"));
    EXPECT_EQ(info.maximoBarra(), 0);
    info.NombreItemActual(QStringLiteral("uno"));
    info.ItemActualTerminado();
    EXPECT_EQ(info.colorBarra(), (ColorBarra{0, 255, 0}));
    EXPECT_EQ(info.valorBarra(), 0);
    info.Finalizar();
    EXPECT_EQ(info.colorBarra(), (ColorBarra{0, 0, 255}));
}

} // namespace
