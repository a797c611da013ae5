/*
 * Checks how TDtmNmVamur measures service time: days worked in the company, outside experience and
 * the graduation date that outside experience starts from. The fixture opens the demo database and
 * wires the calculation module. Tests then add rows for one spare employee or use demo contracts,
 * build a TRegProceso and call the routine. Results are read from the returned days and years,
 * from the detail rows appended to ARR_EXPE and from the absence count left in the module.
 * Expected day counts come from QDate, so an error in the module's own date arithmetic cannot hide
 * in them.
 */
#include "DNmVamur.h"
#include "DemoData.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "dbfixture.h"
#include "demoserver.h"
#include "exceptions.h"
#include "modulocalculo.h"
#include "sqlappserver.h"

#include <QDate>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using bonus::TAntiguedad;
using bonus::TDtmNmVamur;
using bonus::TRegProceso;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::SClientDataSet;

namespace {

// Must stay above R, which is computed from it: constants at namespace scope in one file are
// initialised in order of declaration.
const TDateTime P = TDateTime::encodeDate(2026, 12, 1); // the demo's process date
// Subtracting 20.0 moves the date back 20 days, to 11 November 2026.
const TDateTime R = P - 20.0;                           // company 1's usual request date

// Moves by calendar years, not by blocks of 360 or 365 days, and drops any time of day by passing
// through QDate. From 29 February, a target year without that day gives 28 February. A negative
// count moves forward, which yearsAfter relies on.
TDateTime yearsBefore(TDateTime d, int years)
{
    return TDateTime::fromQDate(d.toQDate().addYears(-years));
}
TDateTime yearsAfter(TDateTime d, int years)
{
    return yearsBefore(d, -years);
}
// Days from one date to the other, independently of the module's calendar routines.
int daysFrom(TDateTime from, TDateTime to)
{
    // Only one end is counted: 1 January to 2 January gives 1, and equal dates give 0. The result
    // is negative when the second date is the earlier one.
    return static_cast<int>(from.toQDate().daysTo(to.toQDate()));
}

// An employee of company 1 that the demo does not use, for rows the cases write themselves.
constexpr int Empleado = 1;

// The demo database behind the application server and the calculation data module wired as
// the main form wires it, with the general data module for the day counts.
class ServiceTime : public DemoServerTest
{
protected:
    void SetUp() override
    {
        DemoServerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the wiring below would go on with a server that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        crearModuloCalculo(dcom.get(), cds, lib, dtm);
        // The tag belongs to the application, not to the fixture, so TearDown sets it back to 0 to
        // keep it from reaching the next test.
        platform::Application::setTag(1);
        // A failure here is fatal, and googletest then skips the test body, so no case runs on
        // parameters that were not accepted.
        ASSERT_TRUE(dtm->VerificarParametros(dtm->gParametros));
    }
    void TearDown() override
    {
        // The calculation module is released before the general module and the dataset it was
        // wired with. Leaving this to the destructors would give another order: members die in
        // reverse of their declaration, so lib would go before dtm.
        dtm.reset();
        lib.reset();
        cds.reset();
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    // Fills only the key, the calculation date and the profession. FEC_ANTI keeps its default, so
    // a test of CalcAntiguedad has to set the start of service itself. The profession matters to
    // the graduation and outside experience routines, hence the empty default.
    static TRegProceso registro(int empresa, double empleado, const QString& contrato,
                                TDateTime calculo, const QString& profesion = {})
    {
        TRegProceso r;
        r.COD_EMPR = static_cast<std::int16_t>(empresa);
        r.COD_EMPL = empleado;
        r.NRO_CONT = contrato;
        r.FEC_CALC = calculo;
        r.COD_PROF = profesion;
        return r;
    }

    // Values are bound in the order in which the placeholders appear, so the list has to follow
    // the SQL text. Company 1 is fixed in the statement, here and in the helpers below.
    void addContract(const QString& contrato, const QString& activo, TDateTime ingreso)
    {
        exec({QStringLiteral("insert into nm_contr (cod_empr, cod_empl, nro_cont, ind_acti, "
                             "fec_ingr) values (1, :e, :c, :a, :i)"),
              Empleado, contrato, activo, ingreso});
    }
    // Stores a start date and a number of days, with no end date. Two rows may share a start date,
    // which one of the cases uses.
    void addAbsence(const QString& contrato, int concepto, TDateTime desde, int dias)
    {
        exec({QStringLiteral("insert into nm_diasn (cod_empr, cod_empl, nro_cont, cod_conc, "
                             "fec_desd, num_dias) values (1, :e, :c, :k, :d, :n)"),
              Empleado, contrato, concepto, desde, dias});
    }
    // An empty hasta is written as a database null, so a job without a leaving date stays distinct
    // from one with any real date.
    void addJob(const QString& empresa, TDateTime desde, std::optional<TDateTime> hasta,
                const QString& actual = QStringLiteral("N"))
    {
        exec({QStringLiteral("insert into bi_hvext (cod_empr, cod_empl, nom_empr, fec_ingr, "
                             "fec_reti, emp_actu) values (1, :e, :n, :d, :h, :a)"),
              Empleado, empresa, desde, hasta ? Variant(*hasta) : Variant::null(), actual});
    }
    // The study is written as graduated, and titulo is a Variant so that a case can store a null
    // title. The card's issue date goes to fec_extp and is null unless given.
    void addStudy(int clave, const QString& modo, const Variant& titulo, TDateTime grado,
                  const Variant& tarjeta = Variant::null())
    {
        exec({QStringLiteral("insert into bi_edfor (cod_empr, cod_empl, rmt_edfo, mod_acad, "
                             "gra_duad, tit_obte, fec_grad, fec_extp, dat_veri) values (1, :e, "
                             ":k, :m, 'S', :t, :g, :x, 'S')"),
              Empleado, clave, modo, titulo, grado, tarjeta});
    }

    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<TDtmNmVamur> dtm;
    std::unique_ptr<general::TDtmGnLibre> lib;
};

struct Ausencia
{
    int concepto;
    int desdeCalculo; // days after the calculation date (negative: before)
    int dias;
};

TEST_P(ServiceTime, ServiceInTheCompanyIsTheDaysBetweenLessCountedAbsences)
{
    struct Caso
    {
        const char* nombre;
        int diasServicio; // from the start of service to the calculation date
        bool activo;
        std::vector<Ausencia> ausencias;
        // Written by hand, not added up from ausencias, because some of the listed absences are
        // expected to be left out.
        int ausentismo; // the absence days the case counts
    };
    // 101 and 102 count as absences; 110 (sick leave) does not.
    const std::vector<Caso> casos = {
        {"720 days less one absence day", 720, true, {{101, -30, 1}}, 1},
        {"359 days", 359, true, {}, 0},
        {"exactly one commercial year", 360, true, {}, 0},
        {"absence on the calculation date counts, the day after does not",
         400,
         true,
         {{101, 0, 5}, {102, 1, 7}},
         5},
        {"two periods on the same day are added", 400, true, {{101, -10, 10}, {102, -10, 3}}, 13},
        {"sick leave does not count", 400, true, {{110, -10, 9}, {101, -50, 2}}, 2},
        {"an inactive contract takes nothing off", 800, false, {{101, -10, 40}}, 0},
    };
    const TDateTime calculo = TDateTime::encodeDate(2025, 6, 15);
    const QString empresa =
        scalar(QStringLiteral("select nom_empr from gn_empre where cod_empr = 1")).toString();
    // An empty name would let the comparison of NOM_EMPR below pass without proving anything.
    ASSERT_FALSE(empresa.isEmpty());
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new contract number for each case keeps the absences of earlier cases out of the
        // count, since they share one employee.
        const QString contrato = QStringLiteral("T-%1").arg(++n);
        // Counting back from the calculation date makes the span exactly diasServicio days,
        // whatever the lengths of the months between.
        const TDateTime inicio = calculo - static_cast<double>(c.diasServicio);
        addContract(contrato, c.activo ? QStringLiteral("A") : QStringLiteral("I"), inicio);
        for (const Ausencia& a : c.ausencias)
            addAbsence(contrato, a.concepto, calculo + static_cast<double>(a.desdeCalculo), a.dias);

        TRegProceso r = registro(1, Empleado, contrato, calculo);
        r.FEC_ANTI = inicio;
        r.ARR_EXPE << bonus::TDetProceso{}; // details already there are kept
        const TAntiguedad a = dtm->CalcAntiguedad(r);

        // Years are whole blocks of 360 days, with the remainder dropped. For 720 days less 1
        // absence day, 719 / 360 gives 1 year, not 2; 359 gives 0 and 360 gives 1.
        const int dias = daysFrom(inicio, calculo) - c.ausentismo;
        EXPECT_EQ(a.Dias, dias);
        EXPECT_EQ(a.Anos, dias / 360);
        // The inactive contract expects 0 right after a case that leaves 2, so a count carried
        // over from the previous call would show.
        EXPECT_EQ(dtm->gSmDiasAusentismo, c.ausentismo);
        // One detail was put in beforehand and one is added by the call, so the new one is at
        // index 1. The check is fatal because reading that index needs it to exist.
        ASSERT_EQ(r.ARR_EXPE.size(), 2);
        const bonus::TDetProceso& d = r.ARR_EXPE.at(1);
        EXPECT_EQ(d.NOM_EMPR, empresa);
        EXPECT_EQ(d.FEC_INIC, inicio);
        EXPECT_EQ(d.FEC_FINA, calculo);
        EXPECT_EQ(d.DIA_EXPE, dias);
        EXPECT_EQ(d.ANO_EXPE, dias / 360);
    }
}

TEST_P(ServiceTime, AbsenceDaysOfTheDemoContractsUpToTheCalculationDate)
{
    struct Caso
    {
        const char* contrato;
        double empleado;
        TDateTime calculo;
        // Kept as a sum so that each absence period can be told apart. An absence counts when it
        // starts on or before the calculation date: D1-20 gives 16 days at R, 13 one day earlier,
        // without the 3 that start on R, and 21 five days later.
        int dias;
    };
    // D1-20: 10 days 400 days before the request, 2 + 1 on one day 200 days before, 3 on the
    // request date, 5 after it and 12 of sick leave.
    const std::vector<Caso> casos = {
        {"D1-20", 79100019, R, 10 + 2 + 1 + 3},
        {"D1-20", 79100019, R - 1.0, 10 + 2 + 1},
        {"D1-20", 79100019, R + 5.0, 10 + 2 + 1 + 3 + 5},
        {"D1-19", 79100018, R, 12},
        {"D1-18", 79100018, R, 0}, // inactive
        {"D1-01", 79100001, R, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        // No case expects -1, so the check on the field fails if the call leaves it untouched,
        // even where the expected count is 0.
        dtm->gSmDiasAusentismo = -1;
        EXPECT_EQ(
            dtm->CalcDiasN(registro(1, c.empleado, QString::fromLatin1(c.contrato), c.calculo)),
            c.dias);
        EXPECT_EQ(dtm->gSmDiasAusentismo, c.dias);
    }
}

// Four jobs cover the positions around graduation: across it, ending on it, starting after it, and
// the current job. Two of them should produce details.
TEST_P(ServiceTime, ExternalExperienceCountsOnlyAfterGraduation)
{
    const TDateTime g = TDateTime::encodeDate(2006, 1, 1);
    // Graduation lies before the reference date of 1 January 2011, so it counts by itself and no
    // card date is needed.
    addStudy(90001, QStringLiteral("UN"), QStringLiteral("12"), g);
    const TDateTime a1 = TDateTime::encodeDate(2005, 1, 1), a2 = TDateTime::encodeDate(2007, 1, 1);
    const TDateTime b1 = TDateTime::encodeDate(2003, 1, 1);
    const TDateTime c1 = TDateTime::encodeDate(2007, 2, 1), c2 = TDateTime::encodeDate(2008, 3, 1);
    addJob(QStringLiteral("SPANS GRADUATION"), a1, a2);
    // Ends on the very day that counting starts, so it has no days to give and must not leave an
    // empty detail.
    addJob(QStringLiteral("ENDED ON GRADUATION"), b1, g);
    addJob(QStringLiteral("AFTER GRADUATION"), c1, c2);
    // Starts after graduation but is marked 'S' as the current job, and is expected to add
    // nothing.
    addJob(QStringLiteral("CURRENT"), TDateTime::encodeDate(2009, 1, 1), P, QStringLiteral("S"));

    TRegProceso r = registro(1, Empleado, QStringLiteral("T-1"), R, QStringLiteral("12"));
    const TAntiguedad a = dtm->CalcAntiguedadExt(r);

    // The first job is cut to start at graduation: 1 January 2006 to 1 January 2007 is 365 days,
    // and its year before graduation is lost. The second runs 394 days, through 29 February 2008.
    // Together they make 759 days, or 2 years of 360.
    const int d1 = daysFrom(g, a2), d2 = daysFrom(c1, c2);
    EXPECT_EQ(a.Dias, d1 + d2);
    EXPECT_EQ(a.Anos, (d1 + d2) / 360);
    ASSERT_EQ(r.ARR_EXPE.size(), 2);
    EXPECT_EQ(r.ARR_EXPE.at(0).NOM_EMPR, QStringLiteral("SPANS GRADUATION"));
    // The detail carries the shortened start, not the date on which the job began.
    EXPECT_EQ(r.ARR_EXPE.at(0).FEC_INIC, g);
    EXPECT_EQ(r.ARR_EXPE.at(0).FEC_FINA, a2);
    EXPECT_EQ(r.ARR_EXPE.at(0).DIA_EXPE, d1);
    EXPECT_EQ(r.ARR_EXPE.at(0).ANO_EXPE, d1 / 360);
    EXPECT_EQ(r.ARR_EXPE.at(1).NOM_EMPR, QStringLiteral("AFTER GRADUATION"));
    EXPECT_EQ(r.ARR_EXPE.at(1).FEC_INIC, c1);
    EXPECT_EQ(r.ARR_EXPE.at(1).DIA_EXPE, d2);
    EXPECT_EQ(r.ARR_EXPE.at(1).ANO_EXPE, d2 / 360);
}

TEST_P(ServiceTime, AnEarlierJobThatCannotBeMeasuredFailsTheContract)
{
    const TDateTime g = TDateTime::encodeDate(2006, 1, 1);
    addStudy(90001, QStringLiteral("UN"), QStringLiteral("12"), g);
    struct Caso
    {
        TDateTime desde;
        // Empty for a job that has no leaving date and is not marked as current.
        std::optional<TDateTime> hasta;
        QString mensaje;
    };
    // The leaving date d2 comes before the starting date d1. The message prints day first, so
    // 01/02/2009 is 1 February.
    const TDateTime d1 = TDateTime::encodeDate(2010, 3, 1), d2 = TDateTime::encodeDate(2009, 2, 1);
    const QString prefijo = QStringLiteral("Empleado: 1 Contrato: T-1 - ");
    const std::vector<Caso> casos = {
        {d1, std::nullopt,
         prefijo + QStringLiteral("La experiencia externa en X no tiene fecha de retiro.")},
        {d1, d2,
         prefijo + QStringLiteral("La fecha de retiro (01/02/2009) de la experiencia externa en X "
                                  "es anterior a su fecha de ingreso (01/03/2010).")},
    };
    for (const Caso& c : casos) {
        // With no where clause this removes every job row, leaving X as the sole job when the case
        // runs.
        exec({QStringLiteral("delete from bi_hvext")});
        addJob(QStringLiteral("X"), c.desde, c.hasta);
        TRegProceso r = registro(1, Empleado, QStringLiteral("T-1"), R, QStringLiteral("12"));
        try {
            dtm->CalcAntiguedadExt(r);
            // Records the failure without throwing, so the handler below does not catch it and the
            // remaining cases still run.
            ADD_FAILURE() << "no failure for " << c.mensaje.toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.mensaje);
        }
        // A contract that fails must not leave part of its experience in the record.
        EXPECT_TRUE(r.ARR_EXPE.isEmpty());
    }
}

TEST_P(ServiceTime, ExternalExperienceOfTheDemoContracts)
{
    struct Periodo
    {
        TDateTime desde, hasta;
    };
    struct Caso
    {
        const char* contrato;
        double empleado;
        const char* profesion;
        // An empty list means that no experience is credited: the call succeeds with 0 days and
        // adds no detail, unlike the failures tested above.
        std::vector<Periodo> periodos;
    };
    // These are 1 December of 2006, 2020 and 2021. For D1-02, counting runs from 29 July 2021, 240
    // days after graduation, to 31 December 2022: 520 days, which is 1 year of 360.
    const TDateTime g01 = yearsBefore(P, 20), g02 = yearsBefore(P, 6), g24 = yearsBefore(P, 5);
    const std::vector<Caso> casos = {
        // Spanning graduation: from it; the later job from its own start.
        {"D1-01",
         79100001,
         "12",
         {{g01, yearsAfter(g01, 3)}, {yearsAfter(g01, 3) + 30.0, yearsBefore(P, 9) - 45.0}}},
        // From the card's issue date, 240 days after graduation.
        {"D1-02", 79100002, "15", {{g02 + 240.0, yearsAfter(g02 + 30.0, 2)}}},
        {"D1-03", 79100003, "31", {}}, // card required, no issue date
        {"D1-04", 79100004, "20", {}}, // no graduation date
        {"D1-05", 79100005, "44", {}}, // not graduated
        {"D1-17", 79100017, "31", {}}, // profession not held
        // "12 " is trimmed; the job starts after the card's issue date.
        {"D1-24", 79100023, "12", {{g24 + 60.0, yearsBefore(P, 4) - 15.0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        TRegProceso r = registro(1, c.empleado, QString::fromLatin1(c.contrato), R,
                                 QString::fromLatin1(c.profesion));
        const TAntiguedad a = dtm->CalcAntiguedadExt(r);
        int total = 0;
        // Fatal, because the loop reads both lists with the same index.
        ASSERT_EQ(r.ARR_EXPE.size(), static_cast<qsizetype>(c.periodos.size()));
        for (std::size_t i = 0; i < c.periodos.size(); ++i) {
            const bonus::TDetProceso& d = r.ARR_EXPE.at(static_cast<qsizetype>(i));
            const int dias = daysFrom(c.periodos[i].desde, c.periodos[i].hasta);
            EXPECT_EQ(d.FEC_INIC, c.periodos[i].desde);
            EXPECT_EQ(d.FEC_FINA, c.periodos[i].hasta);
            EXPECT_EQ(d.DIA_EXPE, dias);
            total += dias;
        }
        EXPECT_EQ(a.Dias, total);
        // Years come from the total of days, not from adding the years of the periods, which would
        // lose the remainder of each one.
        EXPECT_EQ(a.Anos, total / 360);
    }
}

TEST_P(ServiceTime, GraduationDateOfTheDemoContracts)
{
    struct Caso
    {
        const char* contrato;
        double empleado;
        const char* profesion;
        // A default TDateTime stands for no usable date. ObtFechaGrado returns it without
        // throwing, and that is how the contracts concerned end up with no outside experience.
        TDateTime fecha;
    };
    const std::vector<Caso> casos = {
        {"D1-01", 79100001, "12", yearsBefore(P, 20)},        // before the reference date
        {"D1-02", 79100002, "15", yearsBefore(P, 6) + 240.0}, // the card, after graduation
        {"D1-03", 79100003, "31", TDateTime()},               // the card has no issue date
        {"D1-04", 79100004, "20", TDateTime()},
        {"D1-05", 79100005, "44", TDateTime()},
        {"D1-06", 79100006, "52", TDateTime()},
        {"D1-24", 79100023, "12", yearsBefore(P, 5) + 30.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contrato);
        EXPECT_EQ(dtm->ObtFechaGrado(registro(1, c.empleado, QString::fromLatin1(c.contrato), R,
                                              QString::fromLatin1(c.profesion))),
                  c.fecha);
    }
}

TEST_P(ServiceTime, EarliestDatedGraduationComesFirstOnEveryEngine)
{
    const TDateTime temprano = TDateTime::encodeDate(2004, 6, 30);
    // The later degree is inserted first, so returning rows in insertion order would give the
    // wrong date.
    addStudy(90001, QStringLiteral("UN"), QStringLiteral("20"), TDateTime::encodeDate(2008, 1, 1));
    addStudy(90002, QStringLiteral("UN"), QStringLiteral("20"), temprano);
    // Written out here because addStudy always binds a graduation date, and this row needs
    // fec_grad to stay null. Database engines differ on whether nulls sort first or last, so the
    // expected place of this row has to be the same on each.
    exec({QStringLiteral("insert into bi_edfor (cod_empr, cod_empl, rmt_edfo, mod_acad, "
                         "gra_duad, tit_obte, dat_veri) values (1, :e, 90003, 'UN', 'S', '20', "
                         "'S')"),
          Empleado});
    EXPECT_EQ(
        dtm->ObtFechaGrado(registro(1, Empleado, QStringLiteral("T-1"), R, QStringLiteral("20"))),
        temprano);

    // The education records the run walks come in the same order: a study without a date last.
    dtm->definirConsultasAntiguedad();
    // The query is opened directly, with the company and employee bound by hand, to see the row
    // order itself and not just the date derived from it.
    SClientDataSet& q = *dtm->QryBiEdfor;
    q.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
    q.paramByName(QStringLiteral("cod_empl")).setAsFloat(Empleado);
    q.open();
    QList<std::int64_t> orden;
    for (q.first(); !q.eof(); q.next())
        orden << q.fieldByName(QStringLiteral("rmt_edfo")).asInteger();
    // The inner parentheses keep the commas of the list from being read as separate macro
    // arguments.
    EXPECT_EQ(orden, (QList<std::int64_t>{90002, 90001, 90003}));
}

TEST_P(ServiceTime, GraduationDateFailuresNameTheEmployee)
{
    const QString prefijo = QStringLiteral("Empleado: %1 - Error al asignar la fecha de grado. "
                                           "Error: ");
    // A degree after the reference date (1 January 2011), so the card rule applies.
    addStudy(90001, QStringLiteral("UN"), QStringLiteral("ABC"), TDateTime::encodeDate(2020, 1, 1));
    struct Caso
    {
        double empleado;
        const char* profesion;
        // The inner part of the message; the prefix with the employee number is added when
        // comparing.
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {Empleado, "ABC", bonus::msg::codigoProfesionInvalido(QStringLiteral("ABC"))},
        {79100025, "77", bonus::msg::exgTarpNulo(QStringLiteral("77"))},
        {79100026, "88", bonus::msg::exgTarpNulo(QStringLiteral("88"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.profesion);
        try {
            dtm->ObtFechaGrado(
                registro(1, c.empleado, QStringLiteral("X"), R, QString::fromLatin1(c.profesion)));
            ADD_FAILURE() << "no failure";
        } catch (const platform::Exception& e) {
            // Format 'f' with 0 decimals prints the employee as 79100025. The default format of
            // QString::number would give 7.91e+07 for a double of this size.
            EXPECT_EQ(e.message(), prefijo.arg(QString::number(c.empleado, 'f', 0)) + c.mensaje);
        }
    }
    // The cases above compare with these same functions and would follow any change in their text,
    // so the wording is fixed here as literals, the leading space of the second one included.
    EXPECT_EQ(bonus::msg::codigoProfesionInvalido(QStringLiteral("ABC")),
              QStringLiteral("Error en el codigo de profesion (ABC) - Codigo invalido para "
                             "obtener fecha de expedicón de tarjeta profesional."));
    EXPECT_EQ(bonus::msg::exgTarpNulo(QStringLiteral("77")),
              QStringLiteral(" Educacion: 77. - Campo EXG_TARP en BI_DMODA es NULO"));

    // The external experience fails the same way, before reading any job.
    TRegProceso r = registro(1, 79100025, QStringLiteral("D1-26"), R, QStringLiteral("77"));
    EXPECT_THROW(dtm->CalcAntiguedadExt(r), platform::Exception);
    EXPECT_TRUE(r.ARR_EXPE.isEmpty());

    // Comes last because it removes the reference date that the cases above depend on. D1-01 has a
    // valid graduation otherwise, so the failure can be put down to the missing parameter.
    exec({QStringLiteral("update bi_param set val_fech = null where cod_empr = 1")});
    try {
        dtm->ObtFechaGrado(registro(1, 79100001, QStringLiteral("D1-01"), R, QStringLiteral("12")));
        ADD_FAILURE() << "no failure";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), prefijo.arg(QStringLiteral("79100001")) +
                                   QStringLiteral("Campo val_fech en BI_PARAM es nulo"));
    }
}

TEST_P(ServiceTime, ProfessionNameOfTheEducationRows)
{
    // The titles cover a code with spaces around it, one that is not a number, one absent from the
    // profession table, a null, and a valid code under the other mode, ES.
    addStudy(90001, QStringLiteral("UN"), QStringLiteral(" 12 "), P);
    addStudy(90002, QStringLiteral("UN"), QStringLiteral("12A"), P);
    addStudy(90003, QStringLiteral("ES"), QStringLiteral("599"), P);
    addStudy(90004, QStringLiteral("UN"), Variant::null(), P);
    addStudy(90005, QStringLiteral("ES"), QStringLiteral("501"), P);
    // Reads the expected name from the same table as the demo data, so the test does not depend on
    // how a profession is worded. The mode is part of the key along with the code.
    const auto nombre = [this](const QString& modo, int codigo) {
        return scalar(QStringLiteral("select nom_prof from bi_dmoda where cod_empr = 1 and "
                                     "cod_modi = :m and cod_prof = :p"),
                      {modo, codigo})
            .toString();
    };
    struct Caso
    {
        int clave;
        QString nombre;
    };
    const std::vector<Caso> casos = {
        {90001, nombre(QStringLiteral("UN"), 12)},
        {90002, QStringLiteral("12A")},
        {90003, QStringLiteral("NO HALLADO EN BASE DE DATOS")},
        {90004, QString()},
        {90005, nombre(QStringLiteral("ES"), 501)},
    };
    // If profession 12 had no name, the first case would compare two empty strings and prove
    // nothing.
    ASSERT_FALSE(casos[0].nombre.isEmpty());

    dtm->definirConsultasAntiguedad();
    SClientDataSet& q = *dtm->QryBiEdfor;
    q.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
    q.paramByName(QStringLiteral("cod_empl")).setAsFloat(Empleado);
    q.open();
    // Confirms that the rows with a null or unknown title are still listed and not dropped for
    // lacking a profession.
    ASSERT_EQ(q.recordCount(), 5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        // Fatal, because the field read next belongs to the current row, and without a match that
        // would be some other study.
        ASSERT_TRUE(q.locate(QStringLiteral("rmt_edfo"), {c.clave}));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DtfNomProf")).asString(), c.nombre);
    }
}

TEST_P(ServiceTime, RoutinesNeedTheGeneralDataModule)
{
    // Takes away the module that SetUp supplied; it provides the day counts, so the calculation
    // cannot go on.
    dtm->setGnLibre(nullptr);
    TRegProceso r = registro(1, 79100001, QStringLiteral("D1-01"), R, QStringLiteral("12"));
    // The start of service is filled in so that the missing module is what stops the call, not an
    // incomplete record.
    r.FEC_ANTI = yearsBefore(P, 9);
    try {
        dtm->CalcAntiguedad(r);
        ADD_FAILURE() << "no failure";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), bonus::msg::sinGnLibre());
    }
    // The error has to come before any detail is added to the record.
    EXPECT_TRUE(r.ARR_EXPE.isEmpty());
}

// A TEST_P suite runs nothing until it is instantiated; this supplies the engines that the cases
// above are repeated on.
ZN_INSTANTIATE_ENGINES(ServiceTime);

} // namespace
