// The scoring of one contract on plain data: tables of what was read and the row that comes out.

#include "DNmVamur.h"
#include "DPuntuacion.h"
#include "UGnLibre.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using bonus::PuntuarContrato;
using bonus::TDetProceso;
using bonus::TEntradaContrato;
using bonus::TEstudioFormal;
using bonus::TEstudioHoras;
using bonus::TPuntaje;
using bonus::TRegProceso;
using bonus::TResultadoContrato;
using platform::TDateTime;
using platform::Variant;

namespace {

// Every service length and request date below is an offset from this fixed day, so the expected
// figures do not depend on the day the tests run.
const TDateTime P = TDateTime::encodeDate(2026, 12, 1);

TDateTime fecha(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}
// A hiring date that gives this many whole 360-day years of service up to the process date.
TDateTime contratadoHace(int anos)
{
    // The ten spare days keep the count off the boundary between two years: 5 years gives 1810
    // days, and 1810 / 360 is 5 with 10 left over. A day's difference in the counting then cannot
    // change the expected years.
    return P - (360.0 * anos + 10.0);
}

// The mode is matched with CodUniversidad or CodEspecializa of the parameters, the title is the
// degree's code, and "S" in the third argument means graduated. The codes go through fromLatin1,
// while the name comes as a QString so that it can hold any text.
TEstudioFormal estudio(const char* modo, const char* titulo, const char* graduado, TDateTime grado,
                       const QString& nombre = {})
{
    return TEstudioFormal{QString::fromLatin1(modo), QString::fromLatin1(titulo),
                          QString::fromLatin1(graduado), grado, nombre};
}

// A company without requests that counts the service in the company, up to 10 years; one
// contract of position C1 hired five years ago, a salary of 1,000,000 and an empty concept.
TEntradaContrato entrada()
{
    TEntradaContrato in;
    // ExplabValidExpi turns on the service in the company. ExplabValidExpe, one letter away, turns
    // on the jobs held elsewhere, and the tests that need those set it themselves.
    in.parametros.ExplabValidExpi = true;
    in.parametros.ExplabMaxAnos = 10;
    in.parametros.ConceptoFijo = 1;
    // These two codes decide what a study counts as: the studies below with mode "UN" are
    // university degrees and those with "ES" are specialisations. Another mode, such as "XX", is
    // neither.
    in.parametros.CodUniversidad = QStringLiteral("UN");
    in.parametros.CodEspecializa = QStringLiteral("ES");
    TRegProceso& r = in.registro;
    // The record is initialised in two steps: the call with true comes before the fields of the
    // run are filled, the call with false after them. The second call must keep what was set in
    // between, which the worked example checks by reading the user, time, company, concept and
    // process date back from the result.
    bonus::TDtmNmVamur::InicializarRegistro(r, true);
    r.ACT_USUA = QStringLiteral("PRUEBA");
    r.ACT_HORA = P + 0.5;
    r.ACT_ESTA = QStringLiteral("A");
    r.COD_EMPR = 1;
    r.CON_FIJO = 1;
    r.FEC_PROC = P;
    bonus::TDtmNmVamur::InicializarRegistro(r, false);
    in.nombreEmpresa = QStringLiteral("EMPRESA UNO");
    in.cod_empl = 101;
    in.nro_cont = QStringLiteral("K-1");
    in.cod_carg = QStringLiteral("C1");
    in.sue_basi = 1000000;
    in.fec_ingr = contratadoHace(5);
    TPuntaje p;
    p.cod_carg = QStringLiteral("C1");
    // A maximum of 100 keeps the cap out of the way, so a row that wants to see it lowers the
    // value itself. The point fields not set here keep the defaults of TPuntaje, and the rows that
    // expect 0 points rely on that.
    p.Maximo = 100;
    in.puntaje = p;
    // A null concept means there is no present value to compare with, and the adjustment then
    // stays 0: rows below with 50 points and no concept expect a POR_REAJ of 0, not 50.
    in.conceptoActual = Variant::null();
    return in;
}

class Puntuacion : public ::testing::Test
{
protected:
    TResultadoContrato puntuar(const TEntradaContrato& in) const
    {
        return PuntuarContrato(in, calendario);
    }

    // GoogleTest builds a new fixture for each TEST_F, so each test gets its own calendar, shared
    // by the rows of its table.
    general::TDtmGnLibre calendario;
};

} // namespace

// The points of the rules, the cap, the value and the adjustment, one contract per row.
TEST_F(Puntuacion, PointsCapValueAndAdjustment)
{
    // Each row changes a fresh entrada() through preparar and then lists the expected fields in
    // the order of the checks at the end of the test. porReaj is porPrit less the whole percentage
    // that the present concept is of the salary.
    struct Caso
    {
        const char* nombre;
        std::function<void(TEntradaContrato&)> preparar;
        double porPrit;
        double valPrit;
        double porReaj;
        double valExpe;
        int valAnti;
        double valEduc;
        const char* titUniv;
    };
    // This is the degree that scores EduFor_TitUniv: mode "UN", title "0" and graduated. The rows
    // that change one of the last two expect 0 points and "N".
    const auto conTitulo = [](TEntradaContrato& in) {
        in.estudios << estudio("UN", "0", "S", fecha(2010, 6, 30), QStringLiteral("PROFESIONAL"));
    };
    const std::vector<Caso> casos = {
        {"worked example: 7 years by 2, a degree of 20, capped at 30",
         [&](TEntradaContrato& in) {
             // 2600 days / 360 gives 7 whole years, and 7 * 2 = 14 points. With the 20 of the
             // degree that makes 34, which the maximum cuts to 30. The value is 30 % of 2,000,000
             // = 600,000. The concept of 500,000 is 25 % of the salary, so the adjustment is 30 -
             // 25 = 5. VAL_ANTI and VAL_EDUC keep their uncapped 14 and 20.
             in.puntaje->Maximo = 30;
             in.puntaje->ExpLab_PorAno = 2;
             in.puntaje->EduFor_TitUniv = 20;
             in.fec_ingr = P - 2600.0;
             in.sue_basi = 2000000;
             in.conceptoActual = 500000.0;
             conTitulo(in);
         },
         30, 600000, 5, 7, 14, 20, "S"},
        {"another degree than profession 0 does not score",
         [](TEntradaContrato& in) {
             // The five years still show in VAL_EXPE, but ExpLab_PorAno is not set, so they bring
             // no points and the percentage stays 0.
             in.puntaje->EduFor_TitUniv = 20;
             in.estudios << estudio("UN", "12", "S", fecha(2011, 6, 30));
         },
         0, 0, 0, 5, 0, 0, "N"},
        {"a degree not graduated does not score",
         [](TEntradaContrato& in) {
             in.puntaje->EduFor_TitUniv = 20;
             in.estudios << estudio("UN", "0", "N", fecha(2011, 6, 30));
         },
         0, 0, 0, 5, 0, 0, "N"},
        {"half a unit of money rounds to even (500.5)",
         [&](TEntradaContrato& in) {
             // 50 % of 1001 is 500.5, which goes down to the even 500. Rounding halves upwards
             // would give 501.
             in.puntaje->EduFor_TitUniv = 50;
             in.sue_basi = 1001;
             conTitulo(in);
         },
         50, 500, 0, 5, 0, 50, "S"},
        {"half a unit of money rounds to even (501.5)",
         [&](TEntradaContrato& in) {
             // 50 % of 1003 is 501.5, and here the even neighbour lies above, at 502. Cutting off
             // the fraction would give 501.
             in.puntaje->EduFor_TitUniv = 50;
             in.sue_basi = 1003;
             conTitulo(in);
         },
         50, 502, 0, 5, 0, 50, "S"},
        {"half a unit of money rounds to even (502.5)",
         [&](TEntradaContrato& in) {
             // 50 % of 1005 is 502.5, which returns to the even 502 where rounding upwards would
             // give 503.
             in.puntaje->EduFor_TitUniv = 50;
             in.sue_basi = 1005;
             conTitulo(in);
         },
         50, 502, 0, 5, 0, 50, "S"},
        {"the concept's 12.5 % rounds to 12",
         [&](TEntradaContrato& in) {
             // 125 of 1000 is 12.5 %, rounded to the even 12 before the subtraction, so the
             // adjustment is 50 - 12 = 38. Subtracting first would leave 37.5.
             in.puntaje->EduFor_TitUniv = 50;
             in.sue_basi = 1000;
             in.conceptoActual = 125.0;
             conTitulo(in);
         },
         50, 500, 38, 5, 0, 50, "S"},
        {"the concept's 37.5 % rounds to 38",
         [&](TEntradaContrato& in) {
             // 375 of 1000 is 37.5 %, rounded to the even 38, and 50 - 38 = 12.
             in.puntaje->EduFor_TitUniv = 50;
             in.sue_basi = 1000;
             in.conceptoActual = 375.0;
             conTitulo(in);
         },
         50, 500, 12, 5, 0, 50, "S"},
        {"a direct percentage replaces the percentage, not the value",
         [&](TEntradaContrato& in) {
             // POR_PRIT takes the 45.5 as it is, with its fraction, while VAL_PRIT still comes
             // from the points: 20 % of 1,000,000 = 200,000. A value taken from the direct
             // percentage would be 455,000.
             in.puntaje->EduFor_TitUniv = 20;
             in.puntaje->val_dire = true;
             in.puntaje->por_dire = 45.5;
             in.puntaje->tex_dire = QStringLiteral("TEXTO DEL CARGO");
             conTitulo(in);
         },
         45.5, 200000, 0, 5, 0, 20, "S"},
        {"service is not counted: no years",
         [](TEntradaContrato& in) {
             // With 2 points a year the five years would bring 10 points. With the switch off even
             // VAL_EXPE is 0, so the years are not counted at all, rather than counted and left
             // without points.
             in.parametros.ExplabValidExpi = false;
             in.puntaje->ExpLab_PorAno = 2;
         },
         0, 0, 0, 0, 0, 0, "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        c.preparar(in);
        const TResultadoContrato r = puntuar(in);
        // A failed ASSERT leaves the whole test, so the rows after it do not run, whereas a failed
        // EXPECT lets the table go on. The trace names the row in either case.
        ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
        EXPECT_EQ(r.registro.POR_PRIT, c.porPrit);
        EXPECT_EQ(r.registro.VAL_PRIT, c.valPrit);
        EXPECT_EQ(r.registro.POR_REAJ, c.porReaj);
        EXPECT_EQ(r.registro.VAL_EXPE, c.valExpe);
        EXPECT_EQ(r.registro.VAL_ANTI, c.valAnti);
        EXPECT_EQ(r.registro.VAL_EDUC, c.valEduc);
        EXPECT_EQ(r.registro.TIT_UNIV, QString::fromLatin1(c.titUniv));
    }
}

// The same 2600 days, rate and degree as the first row of the table, but with the salary of
// 1,000,000 and no concept. Here the remaining fields of the record are checked, which the table
// leaves out.
TEST_F(Puntuacion, TheWorkedExampleFillsTheRunsFieldsTheDegreeAndTheServiceDetail)
{
    TEntradaContrato in = entrada();
    in.puntaje->Maximo = 30;
    in.puntaje->ExpLab_PorAno = 2;
    in.puntaje->EduFor_TitUniv = 20;
    const TDateTime ingreso = P - 2600.0;
    in.fec_ingr = ingreso;
    in.estudios << estudio("UN", "0", "S", fecha(2010, 6, 30), QStringLiteral("PROFESIONAL"));
    const TResultadoContrato r = puntuar(in);
    ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
    const TRegProceso& g = r.registro;
    EXPECT_EQ(g.ACT_USUA, QStringLiteral("PRUEBA"));
    EXPECT_EQ(g.ACT_HORA, P + 0.5);
    EXPECT_EQ(g.ACT_ESTA, QStringLiteral("A"));
    EXPECT_EQ(g.COD_EMPR, 1);
    EXPECT_EQ(g.CON_FIJO, 1);
    EXPECT_EQ(g.FEC_PROC, P);
    // Without a request the calculation date is the process date, and the request number is -1.
    // With a request both come from it, as the test of absences shows.
    EXPECT_EQ(g.FEC_CALC, P);
    EXPECT_EQ(g.RMT_SOLI, -1);
    EXPECT_EQ(g.COD_EMPL, 101);
    EXPECT_EQ(g.NRO_CONT, QStringLiteral("K-1"));
    EXPECT_EQ(g.COD_CARG, QStringLiteral("C1"));
    EXPECT_EQ(g.VAL_SUEL, 1000000);
    EXPECT_EQ(g.FEC_ANTI, ingreso);
    EXPECT_EQ(g.NOM_PROF, QStringLiteral("PROFESIONAL"));
    EXPECT_EQ(g.FEC_TERM, fecha(2010, 6, 30));
    // The comparison covers the text exactly, including its two leading spaces, which stay even
    // when nothing is written before the yearly part. The 14 is 7 years by 2 points, and the 10
    // matches ExplabMaxAnos.
    EXPECT_EQ(g.TEX_EXPE,
              QStringLiteral("  2 punto(s) por cada año de experiencia hasta un máximo de 10 "
                             "puntos. Por este concepto se le otorgan 14 punto(s)"));
    ASSERT_EQ(g.ARR_EXPE.size(), 1);
    EXPECT_EQ(g.ARR_EXPE[0].NOM_EMPR, QStringLiteral("EMPRESA UNO"));
    EXPECT_EQ(g.ARR_EXPE[0].FEC_INIC, ingreso);
    EXPECT_EQ(g.ARR_EXPE[0].FEC_FINA, P);
    // The days are the plain difference between the two dates, without adding one for the last
    // day: P - (P - 2600) = 2600.
    EXPECT_EQ(g.ARR_EXPE[0].DIA_EXPE, 2600);
    EXPECT_EQ(g.ARR_EXPE[0].ANO_EXPE, 7);
    EXPECT_EQ(r.diasAusentismo, 0);
}

// Years over the company's maximum, the homologation of a second degree by years and the
// exchange of years for a specialisation.
TEST_F(Puntuacion, YearCapsHomologationAndExchange)
{
    // A name this long makes the text of the last row pass well beyond 250 characters, so a text
    // cut inside the scoring would fail the comparison.
    const QString largo = QString(80, QLatin1Char('L'));
    struct Caso
    {
        const char* nombre;
        int anos;
        int porAno;
        bool homologa;
        int canStea;
        int espe;
        bool anexo;
        int canAnex;
        bool otrosTitulos; // two further graduated degrees
        double valExpe;
        int valAnti;
        const char* homStea;
        int valStea;
        const char* titEspe;
        double valEduc;
    };
    // Years are capped first, then homologation adds can_stea, then the exchange takes can_anex
    // away, and the points come last. In the last row 6 + 2 = 8, 8 - 3 = 5, and 5 * 1 = 5 points.
    // VAL_STEA holds points, not years: 2 years at 2 points give 4. The exchange needs more years
    // than it takes, so 4 years with 3 exchanged leave 1 and earn the 15 points, while exactly 3
    // years stay untouched.
    const std::vector<Caso> casos = {
        {"12 years capped at 10", 12, 2, false, 0, 0, false, 0, false, 10, 20, "N", 0, "N", 0},
        {"homologation adds its years", 5, 2, true, 2, 0, false, 0, true, 7, 14, "S", 4, "N", 0},
        {"homologation only below the cap", 10, 2, true, 2, 0, false, 0, true, 10, 20, "N", 0, "N",
         0},
        {"homologation needs two further degrees", 5, 2, true, 2, 0, false, 0, false, 5, 10, "N", 0,
         "N", 0},
        {"exchange of 3 of 4 years", 4, 1, false, 0, 15, true, 3, false, 1, 1, "N", 0, "S", 15},
        {"no exchange of 3 of 3 years", 3, 1, false, 0, 15, true, 3, false, 3, 3, "N", 0, "N", 0},
        {"homologation then exchange", 6, 1, true, 2, 5, true, 3, true, 5, 5, "S", 2, "S", 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        in.fec_ingr = contratadoHace(c.anos);
        TPuntaje& p = *in.puntaje;
        p.ExpLab_PorAno = static_cast<std::int16_t>(c.porAno);
        p.val_stea = c.homologa;
        p.can_stea = static_cast<std::int16_t>(c.canStea);
        p.EduFor_TitEspe = static_cast<std::int16_t>(c.espe);
        p.val_anex = c.anexo;
        p.can_anex = static_cast<std::int16_t>(c.canAnex);
        // The number of degrees that can be homologated is an input of its own, so it is set
        // together with the studies. The degree with the long name goes in first, because without
        // the second-degree rule the exchange names the first study.
        if (c.otrosTitulos) {
            in.estudios << estudio("UN", "31", "S", fecha(2001, 1, 1), largo)
                        << estudio("UN", "44", "S", fecha(2003, 1, 1),
                                   QStringLiteral("PSICOLOGIA"));
            in.titulosHomologables = 2;
        }
        const TResultadoContrato r = puntuar(in);
        ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
        EXPECT_EQ(r.registro.VAL_EXPE, c.valExpe);
        EXPECT_EQ(r.registro.VAL_ANTI, c.valAnti);
        EXPECT_EQ(r.registro.HOM_STEA, QString::fromLatin1(c.homStea));
        EXPECT_EQ(r.registro.VAL_STEA, c.valStea);
        EXPECT_EQ(r.registro.TIT_ESPE, QString::fromLatin1(c.titEspe));
        EXPECT_EQ(r.registro.VAL_EDUC, c.valEduc);
        // The texts in full: the stored column keeps its first 250 characters.
        if (c.otrosTitulos && c.anexo) {
            // The parts follow the order of the calculation: homologation, exchange, then points
            // per year. The figures are the 2 years added, their 2 points at 1 a year, the 3 years
            // exchanged, and the 5 points left. Spelling and double spaces belong to the
            // comparison.
            EXPECT_EQ(r.registro.TEX_EXPE,
                      QStringLiteral("Se homologa segundo titulo profesional por años (2) de "
                                     "experiencia. Se otorgan 2 puntos por homolgación.  se le "
                                     "conceden 3 puntos por la homolagoación del titulo de ") +
                          largo +
                          QStringLiteral("  1 punto(s) por cada año de experiencia hasta un "
                                         "máximo de 10 puntos. Por este concepto se le otorgan 5 "
                                         "punto(s)"));
        }
    }
}

// The specialisation, or a second university degree other than the requested one standing for
// it: the studies come dated graduations first.
TEST_F(Puntuacion, SpecialisationOrASecondFurtherDegree)
{
    // titEspe says whether the specialisation points are given, and titEsph whether a second
    // degree earned them in place of a real specialisation. The name and date are those of the
    // study that scored, and are empty when none did.
    struct Caso
    {
        const char* nombre;
        bool segundoTitulo;
        QList<TEstudioFormal> estudios;
        const char* titEspe;
        const char* titEsph;
        QString nomEspe;
        TDateTime fecGrad;
        double valEduc;
    };
    // Title "0" is the requested degree and is passed over, so it takes two others to reach a
    // second one. An "ES" study closes that way even when it is not graduated. The row with " 0 "
    // shows why the code is trimmed: untrimmed it would count as a further degree, and DERECHO
    // would score as the second in place of PSICOLOGIA.
    const std::vector<Caso> casos = {
        {"a graduated specialisation",
         false,
         {estudio("ES", "7", "S", fecha(2005, 1, 1), QStringLiteral("GERENCIA"))},
         "S",
         "N",
         QStringLiteral("GERENCIA"),
         fecha(2005, 1, 1),
         10},
        {"a specialisation not graduated: nothing, and no second degree looked for",
         true,
         {estudio("UN", "0", "S", fecha(2000, 1, 1)),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO")),
          estudio("UN", "44", "S", fecha(2006, 1, 1), QStringLiteral("PSICOLOGIA")),
          estudio("ES", "7", "N", TDateTime())},
         "N",
         "N",
         QString(),
         TDateTime(),
         0},
        {"the requested degree and one further: nothing",
         true,
         {estudio("UN", "0", "S", fecha(2000, 1, 1)),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO"))},
         "N",
         "N",
         QString(),
         TDateTime(),
         0},
        {"the second further degree scores, graduated or not",
         true,
         {estudio("UN", "0", "S", fecha(2000, 1, 1)),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO")),
          estudio("UN", "44", "N", fecha(2012, 1, 1), QStringLiteral("PSICOLOGIA"))},
         "S",
         "S",
         QStringLiteral("PSICOLOGIA"),
         fecha(2012, 1, 1),
         10},
        {"the requested degree compared trimmed and in capitals",
         true,
         {estudio("UN", " 0 ", "S", fecha(2000, 1, 1)),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO")),
          estudio("UN", "44", "S", fecha(2006, 1, 1), QStringLiteral("PSICOLOGIA"))},
         "S",
         "S",
         QStringLiteral("PSICOLOGIA"),
         fecha(2006, 1, 1),
         10},
        {"without the rule two further degrees give nothing",
         false,
         {estudio("UN", "31", "S", fecha(2004, 1, 1)), estudio("UN", "44", "S", fecha(2006, 1, 1))},
         "N",
         "N",
         QString(),
         TDateTime(),
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        // EduFor_TitUniv stays unset, so the university degree itself adds nothing and VAL_EDUC is
        // either 10 or 0.
        in.puntaje->EduFor_TitEspe = 10;
        in.puntaje->seg_tuni = c.segundoTitulo;
        in.estudios = c.estudios;
        const TResultadoContrato r = puntuar(in);
        ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
        EXPECT_EQ(r.registro.TIT_ESPE, QString::fromLatin1(c.titEspe));
        EXPECT_EQ(r.registro.TIT_ESPH, QString::fromLatin1(c.titEsph));
        EXPECT_EQ(r.registro.NOM_ESPE, c.nomEspe);
        EXPECT_EQ(r.registro.FEC_GRAD, c.fecGrad);
        EXPECT_EQ(r.registro.VAL_EDUC, c.valEduc);
    }
}

// Studies counted by hours against the position's rules of their mode and type.
TEST_F(Puntuacion, HourBasedStudies)
{
    struct Caso
    {
        const char* nombre;
        QList<TEstudioHoras> estudios;
        double valEduc;
    };
    const auto horas = [](const char* modo, const char* tipo, int cantidad, const char* unidad) {
        return TEstudioHoras{QString::fromLatin1(modo), QString::fromLatin1(tipo), cantidad,
                             QString::fromLatin1(unidad)};
    };
    // Each study is turned into hours, divided by the hours of the rule and multiplied by its
    // points. A day is 8 hours, a month 240, a quarter 720, a semester 1440 and a year 2880. Two
    // semesters are 2880 hours, and 2880 / 480 * 1 = 6. One day gives 8 / 480 * 3 = 0.05, so
    // fractions of a point are kept.
    const std::vector<Caso> casos = {
        {"two semesters against 480 hours a point", {horas("TE", "F", 2, "S")}, 6},
        {"one day against 480 hours for 3 points", {horas("DI", "F", 1, "D")}, 0.05},
        {"a 480-hour course", {horas("CU", "N", 480, "H")}, 1},
        {"a mode without a rule", {horas("SE", "N", 480, "H")}, 0},
        {"a type other than the rule's", {horas("CU", "F", 480, "H")}, 0},
        {"every unit: hour, day, month, quarter, semester, year",
         {horas("CU", "N", 480, "H"), horas("CU", "N", 60, "D"), horas("CU", "N", 2, "M"),
          horas("CU", "N", 1, "T"), horas("CU", "N", 1, "S"), horas("CU", "N", 1, "A")},
         1 + 1 + 1 + 1.5 + 3 + 6},
        {"every rule of a mode and type adds", {horas("MA", "F", 2, "S")}, 6 + 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        in.puntaje->val_omac = true;
        // Each rule is mode, type, hours and the points those hours are worth. "MA" has two rules
        // on purpose: 2880 hours give 2880 / 480 * 1 = 6 by the first and 2880 / 1440 * 4 = 8 by
        // the second, and both are added.
        in.puntaje->arr_omac = {
            {QStringLiteral("TE"), QStringLiteral("F"), 480, 1},
            {QStringLiteral("DI"), QStringLiteral("F"), 480, 3},
            {QStringLiteral("CU"), QStringLiteral("N"), 480, 1},
            {QStringLiteral("MA"), QStringLiteral("F"), 480, 1},
            {QStringLiteral("MA"), QStringLiteral("F"), 1440, 4},
        };
        in.estudiosHoras = c.estudios;
        const TResultadoContrato r = puntuar(in);
        ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
        // A tolerance is used because fractions such as 0.05 have no exact binary form.
        EXPECT_NEAR(r.registro.VAL_EDUC, c.valEduc, 1e-9);
        // The service earns no points here, as ExpLab_PorAno is unset, and the largest sum, 14, is
        // below the maximum of 100. The percentage is therefore the points of the studies alone.
        EXPECT_NEAR(r.registro.POR_PRIT, c.valEduc, 1e-9);
    }
    // Without the rule's flag the hours count nothing.
    TEntradaContrato in = entrada();
    in.puntaje->arr_omac = {{QStringLiteral("TE"), QStringLiteral("F"), 480, 1}};
    in.estudiosHoras = {horas("TE", "F", 2, "S")};
    EXPECT_EQ(puntuar(in).registro.VAL_EDUC, 0);
}

// Absences up to the calculation date shorten the service; external experience counts from
// the graduation date, or from the professional card's date where the profession needs it.
TEST_F(Puntuacion, ServiceAbsencesAndExternalExperience)
{
    TEntradaContrato in = entrada();
    in.conSolicitud = true;
    // The request's date replaces the process date as the calculation date, so the service runs
    // from P - 1005 to P - 5, which is 1000 days.
    in.fec_soli = P - 5.0;
    in.rmt_soli = 77;
    in.solicitud =
        bonus::TSolicitud{QStringLiteral("UN"), QStringLiteral("F"), QStringLiteral("0101")};
    in.fec_ingr = P - 1005.0;
    // The absence that starts on the calculation date itself still counts, with all of its 3 days,
    // and the one a day later does not: 10 + 3 = 13. An exclusive limit would give 10.
    in.ausencias = {{P - 400.0, 10}, {P - 5.0, 3}, {P - 4.0, 50}};
    in.parametros.ExplabValidExpe = true;
    in.fechaGrado =
        bonus::TFilaFechaGrado{QStringLiteral("0101"), QStringLiteral("S"), fecha(2011, 1, 1),
                               fecha(2015, 1, 1),      fecha(2016, 1, 1),   QStringLiteral("S")};
    // The three jobs cover the positions around the starting date of 2016-01-01. ANTES ended
    // before it and gets no row, CRUZA runs across it and is cut to start there, and DESPUES lies
    // wholly after it and keeps its dates.
    in.empleos = {{QStringLiteral("ANTES"), fecha(2010, 1, 1), fecha(2015, 12, 1)},
                  {QStringLiteral("CRUZA"), fecha(2015, 6, 1), fecha(2017, 1, 1)},
                  {QStringLiteral("DESPUES"), fecha(2018, 1, 1), fecha(2018, 1, 31)}};
    const TResultadoContrato r = puntuar(in);
    ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
    EXPECT_EQ(r.registro.FEC_CALC, P - 5.0);
    EXPECT_EQ(r.registro.RMT_SOLI, 77);
    EXPECT_EQ(r.registro.COD_PROF, QStringLiteral("0101"));
    EXPECT_EQ(r.diasAusentismo, 13);
    ASSERT_EQ(r.registro.ARR_EXPE.size(), 3);
    const TDetProceso& servicio = r.registro.ARR_EXPE[0];
    EXPECT_EQ(servicio.FEC_INIC, P - 1005.0);
    EXPECT_EQ(servicio.FEC_FINA, P - 5.0);
    // The dates of the row stay as they are and only the day count loses the absences. 987 / 360
    // gives 2 whole years.
    EXPECT_EQ(servicio.DIA_EXPE, 1000 - 13);
    EXPECT_EQ(servicio.ANO_EXPE, 2);
    // The card's date, 2016-01-01, stands for the graduation: the first job ended before it.
    const TDetProceso& cruza = r.registro.ARR_EXPE[1];
    EXPECT_EQ(cruza.NOM_EMPR, QStringLiteral("CRUZA"));
    EXPECT_EQ(cruza.FEC_INIC, fecha(2016, 1, 1));
    EXPECT_EQ(cruza.FEC_FINA, fecha(2017, 1, 1));
    // The cut job covers all of 2016, a leap year, hence 366 days.
    EXPECT_EQ(cruza.DIA_EXPE, 366);
    EXPECT_EQ(cruza.ANO_EXPE, 1);
    EXPECT_EQ(r.registro.ARR_EXPE[2].DIA_EXPE, 30);
    // An integer division: 1383 days / 360 gives 3 whole years, and the rest is dropped.
    EXPECT_EQ(r.registro.VAL_EXPE, (987 + 366 + 30) / 360);

    // A card the profession does not need leaves the graduation date.
    in.fechaGrado->exg_tarp = QStringLiteral("N");
    const TResultadoContrato sinTarjeta = puntuar(in);
    ASSERT_TRUE(sinTarjeta.puntuado()) << sinTarjeta.error.toStdString();
    ASSERT_EQ(sinTarjeta.registro.ARR_EXPE.size(), 4);
    EXPECT_EQ(sinTarjeta.registro.ARR_EXPE[1].NOM_EMPR, QStringLiteral("ANTES"));
    EXPECT_EQ(sinTarjeta.registro.ARR_EXPE[1].FEC_INIC, fecha(2015, 1, 1));
}

// The contract's errors, with their texts, in the order they are met.
TEST_F(Puntuacion, ErrorsOfTheContract)
{
    namespace msg = bonus::msg;
    struct Caso
    {
        const char* nombre;
        std::function<void(TEntradaContrato&)> preparar;
        QString error;
    };
    // A complete graduation row with the external experience switched on, and no card date. The
    // rows that use it then spoil a single rule, so that the error expected is the only one they
    // can meet.
    const auto conGrado = [](TEntradaContrato& in) {
        in.parametros.ExplabValidExpe = true;
        in.fechaGrado =
            bonus::TFilaFechaGrado{QStringLiteral("0"), QStringLiteral("S"), fecha(2011, 1, 1),
                                   fecha(2010, 1, 1),   TDateTime(),         QStringLiteral("N")};
    };
    const std::vector<Caso> casos = {
        {"a request without a date, before a position without rules",
         [](TEntradaContrato& in) {
             // Both faults are present at once: conSolicitud is on with fec_soli left empty, and
             // the position has no rules. Only the date is reported, since the first error met
             // ends the scoring.
             in.conSolicitud = true;
             in.puntaje.reset();
         },
         msg::fechaNula(101, QStringLiteral("K-1"), QStringLiteral("fecha de la solicitud"))},
        {"no hiring date", [](TEntradaContrato& in) { in.fec_ingr.reset(); },
         msg::fechaNula(101, QStringLiteral("K-1"), QStringLiteral("fecha de ingreso"))},
        {"hired after the calculation date", [](TEntradaContrato& in) { in.fec_ingr = P + 1.0; },
         msg::ingresoPosterior(101, QStringLiteral("K-1"), P + 1.0, P)},
        {"a position without rules", [](TEntradaContrato& in) { in.puntaje.reset(); },
         msg::puntajeNoDefinido(101, QStringLiteral("K-1"), QStringLiteral("C1"))},
        {"a salary of 0 and a concept with a value",
         [](TEntradaContrato& in) {
             // The present concept is expressed as a percentage of the salary, and a salary of 0
             // gives nothing to divide by.
             in.sue_basi = 0;
             in.conceptoActual = 10.0;
         },
         msg::sueldoCero(101, QStringLiteral("K-1"))},
        {"an hour rule of 0 hours",
         [](TEntradaContrato& in) {
             // The hours of the rule are the divisor of its points, so 0 is answered with an
             // error. The study must match the rule in mode and type for the rule to be used at
             // all.
             in.puntaje->val_omac = true;
             in.puntaje->arr_omac = {{QStringLiteral("TE"), QStringLiteral("F"), 0, 1}};
             in.estudiosHoras = {
                 {QStringLiteral("TE"), QStringLiteral("F"), 2, QStringLiteral("S")}};
         },
         msg::horasCero(101, QStringLiteral("K-1"), QStringLiteral("C1"), QStringLiteral("TE"),
                        QStringLiteral("F"))},
        {"a unit of time that is not one",
         [](TEntradaContrato& in) {
             // This rule has 0 hours too, yet the unit is what gets reported: the study is
             // converted to hours before the rule divides them.
             in.puntaje->val_omac = true;
             in.puntaje->arr_omac = {{QStringLiteral("TE"), QStringLiteral("F"), 0, 1}};
             in.estudiosHoras = {
                 {QStringLiteral("TE"), QStringLiteral("F"), 2, QStringLiteral("X")}};
         },
         msg::unidadTiempoInvalida(101, QStringLiteral("K-1"), QStringLiteral("X"),
                                   QStringLiteral("TE"))},
        {"personnel parameters without their date rule",
         [&](TEntradaContrato& in) {
             conGrado(in);
             in.fechaGrado->val_fech.reset();
         },
         msg::errorFechaGrado(101, msg::valFechNulo())},
        {"a card date needed of a profession code that is not a number",
         [&](TEntradaContrato& in) {
             // The card date makes the profession matter, so its code has to be read as a number.
             // conGrado leaves that date empty, which is why it is filled in here.
             conGrado(in);
             in.fechaGrado->fec_expe = fecha(2009, 1, 1);
             in.fechaGrado->tit_obte = QStringLiteral("ABC");
         },
         msg::errorFechaGrado(101, msg::codigoProfesionInvalido(QStringLiteral("ABC")))},
        {"a card date needed of a study mode that does not say",
         [&](TEntradaContrato& in) {
             conGrado(in);
             in.fechaGrado->fec_expe = fecha(2009, 1, 1);
             in.fechaGrado->exg_tarp.reset();
         },
         msg::errorFechaGrado(101, msg::exgTarpNulo(QStringLiteral("0")))},
        {"an earlier job without a leaving date",
         [&](TEntradaContrato& in) {
             // A missing leaving date is an error and is not taken as a job that still goes on.
             conGrado(in);
             in.empleos = {{QStringLiteral("SIN FIN"), fecha(2012, 1, 1), std::nullopt}};
         },
         msg::experienciaSinRetiro(101, QStringLiteral("K-1"), QStringLiteral("SIN FIN"))},
        {"an earlier job that ends before it starts",
         [&](TEntradaContrato& in) {
             conGrado(in);
             in.empleos = {{QStringLiteral("AL REVES"), fecha(2014, 1, 1), fecha(2013, 1, 1)}};
         },
         msg::retiroAnteriorIngreso(101, QStringLiteral("K-1"), QStringLiteral("AL REVES"),
                                    fecha(2014, 1, 1), fecha(2013, 1, 1))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        c.preparar(in);
        const TResultadoContrato r = puntuar(in);
        EXPECT_FALSE(r.puntuado());
        EXPECT_EQ(r.error, c.error);
        // An error leaves no partial detail. That matters most in the rows about earlier jobs,
        // where the service in the company is counted as well and would otherwise have left its
        // row.
        EXPECT_TRUE(r.registro.ARR_EXPE.isEmpty());
    }
}

// The exchange of years names the study the education rows stand on: the first one, or the last
// university degree the search for a second one looked at.
TEST_F(Puntuacion, TheExchangeNamesTheStudyTheRowsStandOn)
{
    struct Caso
    {
        const char* nombre;
        bool segundoTitulo;
        QList<TEstudioFormal> estudios;
        QString nombrado;
        double valEduc;
    };
    // Without the rule the first study is named whatever its mode, even "XX". With it, the search
    // steps over other modes, so OTRO MAS does not take the place of DERECHO, and it stops at the
    // second further degree, so FILOSOFIA is not reached. Finding one earns the 7 points a second
    // time: 7 for the exchange and 7 for the degree make 14.
    const std::vector<Caso> casos = {
        {"without the second-degree rule: the first study",
         false,
         {estudio("XX", "5", "S", fecha(1999, 1, 1), QStringLiteral("OTRO")),
          estudio("UN", "0", "S", fecha(2000, 1, 1), QStringLiteral("UNO")),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO"))},
         QStringLiteral("OTRO"),
         7},
        {"a search that ends without a second degree: the last degree it saw",
         true,
         {estudio("XX", "5", "S", fecha(1999, 1, 1), QStringLiteral("OTRO")),
          estudio("UN", "0", "S", fecha(2000, 1, 1), QStringLiteral("UNO")),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO")),
          estudio("XX", "6", "S", fecha(2005, 1, 1), QStringLiteral("OTRO MAS"))},
         QStringLiteral("DERECHO"),
         7},
        {"a search that finds the second degree: that degree, which also scores",
         true,
         {estudio("UN", "0", "S", fecha(2000, 1, 1), QStringLiteral("UNO")),
          estudio("UN", "31", "S", fecha(2004, 1, 1), QStringLiteral("DERECHO")),
          estudio("UN", "44", "S", fecha(2006, 1, 1), QStringLiteral("PSICOLOGIA")),
          estudio("UN", "52", "S", fecha(2008, 1, 1), QStringLiteral("FILOSOFIA"))},
         QStringLiteral("PSICOLOGIA"),
         14},
        {"no studies: no name", true, {}, QString(), 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TEntradaContrato in = entrada();
        in.puntaje->EduFor_TitEspe = 7;
        in.puntaje->seg_tuni = c.segundoTitulo;
        in.puntaje->val_anex = true;
        // The base contract has 5 years, more than the 2 asked for, so the exchange takes place in
        // every row, including the one without studies.
        in.puntaje->can_anex = 2;
        in.estudios = c.estudios;
        const TResultadoContrato r = puntuar(in);
        ASSERT_TRUE(r.puntuado()) << r.error.toStdString();
        // Only the beginning is compared, since the yearly part follows. The two spaces at the end
        // close the name: a text naming OTRO MAS would not pass for one naming OTRO.
        EXPECT_TRUE(r.registro.TEX_EXPE.startsWith(
            QStringLiteral(" ") + bonus::msg::textoCanje(2, c.nombrado) + QStringLiteral("  ")))
            << r.registro.TEX_EXPE.toStdString();
        EXPECT_EQ(r.registro.VAL_EDUC, c.valEduc);
        EXPECT_EQ(r.registro.VAL_EXPE, 3); // five years less the two exchanged
    }
}
