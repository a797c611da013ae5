// The scoring of one contract from what the generation read for it.

#include "DPuntuacion.h"

#include "DComun.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "exceptions.h"
#include "format.h"
#include "numeric.h"
#include "strutils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bonus {

using platform::Extended;

namespace {

// Hours in one unit of study: 8 hours a day, 30 days a month, and 3, 6 and 12 months.
std::optional<int> horasPorUnidad(const QString& unidad)
{
    // The match is exact and case-sensitive, so a lower-case or padded unit falls through to
    // nullopt, which puntuar turns into the contract's error.
    if (unidad == QLatin1String("H"))
        return 1;
    if (unidad == QLatin1String("D"))
        return 8;
    if (unidad == QLatin1String("M"))
        return 240;
    // Three months of 240 hours; the two below are 6 × 240 and 12 × 240.
    if (unidad == QLatin1String("T"))
        return 720;
    if (unidad == QLatin1String("S"))
        return 1440;
    if (unidad == QLatin1String("A"))
        return 2880;
    return std::nullopt;
}

// Divides day counts as integers, so a started year does not count: 719 days are 1 year, 720 are
// 2.
constexpr int DiasPorAno = 360;
constexpr int TitulosHomologacion = 2;  // other graduated degrees the homologation needs
constexpr int OrdinalSegundoTitulo = 2; // the further university degree that counts

bool esSi(const QString& texto)
{
    return general::EsValorSi(texto, QStringLiteral("S"), QStringLiteral("N"));
}

bool graduado(const TEstudioFormal& e)
{
    // A null column counts as not graduated; it is tested first because an empty optional must not
    // be dereferenced.
    return e.gra_duad && esSi(*e.gra_duad);
}

// Day counts and absence sums are 16-bit, as the stored columns are.
std::int16_t dias16(std::int64_t v, const char* what)
{
    // A value outside 16 bits raises instead of wrapping; `what` names the quantity for the error.
    return entero16(v, QString::fromLatin1(what));
}

// The actual calendar always, whatever the company's TipoCalendario holds; DiasEntre counts both
// ends, the periods count the days between them.
std::int16_t diasEntre(const general::TDtmGnLibre& calendario, TDateTime desde, TDateTime hasta)
{
    // From the 1st to the 31st of January both ends make 31 days, and one less gives the 30
    // between them; equal dates give 0.
    return dias16(
        static_cast<std::int64_t>(calendario.DiasEntre(desde, hasta, QStringLiteral("A"))) - 1,
        "DiasEntre");
}

// The first study from the first row with these values, as the education rows find it: a null
// column matches nothing.
std::optional<qsizetype> localizar(const QList<TEstudioFormal>& estudios, const QString& modo,
                                   const std::optional<QString>& titulo = std::nullopt)
{
    // Gives the position rather than the row, so that puntuar can go on walking the list from
    // there. With the list ordered by graduation date, the earliest dated match wins.
    for (qsizetype i = 0; i < estudios.size(); ++i) {
        const TEstudioFormal& e = estudios[i];
        // No trimming or change of case here: a title stored with blanks around it does not match.
        if (e.mod_acad && *e.mod_acad == modo &&
            (!titulo || (e.tit_obte && *e.tit_obte == *titulo)))
            return i;
    }
    return std::nullopt;
}

} // namespace

QString profesionPedida(const std::optional<TSolicitud>& solicitud)
{
    // The same "0" that puntuar writes into COD_PROF when there is no request.
    return solicitud ? solicitud->cod_prof : QStringLiteral("0");
}

namespace puntuacion {

std::optional<std::int32_t> codigoProfesion(const QString& texto)
{
    // Parsed in 64 bits and then checked against 32, so "2147483648" is a readable number and
    // still gives nullopt.
    qint64 v = 0;
    const QString limpio = platform::Trim(texto);
    if (limpio.isEmpty() || !platform::TryStrToInt64(limpio, v) ||
        v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::int16_t diasAusencia(const QList<TAusencia>& ausencias, TDateTime hasta)
{
    // Checked after each addition: two absences of 20000 days raise at the second one. The running
    // sum therefore fits 16 bits at every step, and the cast at the end loses nothing.
    std::int64_t suma = 0;
    for (const TAusencia& a : ausencias) {
        // Absences that start after the calculation date have not happened yet for this run.
        if (a.fec_desd <= hasta)
            suma = dias16(suma + a.num_dias, "num_dias");
    }
    return static_cast<std::int16_t>(suma);
}

TAntiguedad antiguedadEmpresa(TRegProceso& registro, const QList<TAusencia>& ausencias,
                              const QString& nombreEmpresa, const general::TDtmGnLibre& calendario,
                              std::int16_t& ausencia)
{
    // With 750 days between the dates and 30 of absence, 720 days remain, which are 2 years.
    // FEC_ANTI and FEC_CALC must already be in the record.
    const std::int16_t entre = diasEntre(calendario, registro.FEC_ANTI, registro.FEC_CALC);
    ausencia = diasAusencia(ausencias, registro.FEC_CALC);
    const std::int16_t dias = dias16(static_cast<std::int64_t>(entre) - ausencia, "CalcAntiguedad");
    const auto anos = static_cast<std::int16_t>(dias / DiasPorAno);

    // The dates span the whole service while DIA_EXPE already has the absences taken off, so the
    // days cannot be recomputed from the two dates alone.
    TDetProceso det;
    det.NOM_EMPR = nombreEmpresa;
    det.FEC_INIC = registro.FEC_ANTI;
    det.FEC_FINA = registro.FEC_CALC;
    det.DIA_EXPE = dias;
    det.ANO_EXPE = anos;
    registro.ARR_EXPE << det;
    return TAntiguedad{dias, anos};
}

TDateTime fechaGrado(double codEmpl, const std::optional<TFilaFechaGrado>& fila)
{
    // The default date is the mark for no degree; antiguedadExterna then counts nothing.
    if (!fila)
        return {};
    try {
        const TFilaFechaGrado& f = *fila;
        // A degree row without a date also ends as day 0, the same as no row.
        TDateTime resultado = f.fec_grad.value_or(TDateTime());
        if (!f.val_fech)
            throw platform::Exception(msg::valFechNulo());
        // A degree obtained after the personnel parameters' reference date counts from the
        // professional card's issue date when its profession requires the card.
        if (esSi(*f.val_fech) && f.fec_grad && f.fec_expe && *f.fec_expe < *f.fec_grad) {
            // Only checks that the code is readable; the number itself is not used. It is reached
            // only when the card could change the date, so other degrees are not held to it.
            if (!puntuacion::codigoProfesion(f.tit_obte))
                throw platform::Exception(msg::codigoProfesionInvalido(f.tit_obte));
            if (!f.exg_tarp)
                throw platform::Exception(msg::exgTarpNulo(f.tit_obte));
            // A required card without an issue date gives day 0, and with it no external
            // experience.
            if (esSi(*f.exg_tarp))
                resultado = f.fec_extp;
        }
        return resultado;
    } catch (const platform::Exception& e) {
        // Wraps the errors raised above as well, so the message also says which employee the date
        // belongs to.
        throw platform::Exception(msg::errorFechaGrado(codEmpl, e.message()));
    }
}

TAntiguedad antiguedadExterna(TRegProceso& registro, TDateTime grado,
                              const QList<TEmpleoExterno>& empleos,
                              const general::TDtmGnLibre& calendario)
{
    // Leaves before the jobs are looked at, so incomplete dates in them raise nothing for an
    // employee without a graduation date.
    if (grado == TDateTime())
        return {};
    std::int32_t total = 0;
    for (const TEmpleoExterno& e : empleos) {
        // An earlier job without a leaving date, or one that ends before it starts, cannot be
        // measured: read as it stands it would count days back to 1899 or negative days.
        if (!e.fec_reti)
            throw platform::Exception(
                msg::experienciaSinRetiro(registro.COD_EMPL, registro.NRO_CONT, e.nom_empr));
        // A missing hiring date reads as day 0. It skips the order check below, and the job then
        // counts from graduation if it ended later.
        const TDateTime ingreso = e.fec_ingr.value_or(TDateTime());
        const TDateTime retiro = *e.fec_reti;
        if (e.fec_ingr && retiro < ingreso)
            throw platform::Exception(msg::retiroAnteriorIngreso(
                registro.COD_EMPL, registro.NRO_CONT, e.nom_empr, ingreso, retiro));
        TDateTime inicio;
        // For a graduation on 1 June 2010, a job from March 2009 to December 2011 counts from 1
        // June 2010, one begun that day or later counts whole, and one that ended that day or
        // before is skipped without a detail.
        if (ingreso >= grado)
            inicio = ingreso;
        else if (retiro > grado)
            inicio = grado;
        else
            continue; // the job ended before graduation
        const std::int16_t dias = diasEntre(calendario, inicio, retiro);
        total += dias;
        TDetProceso det;
        det.NOM_EMPR = e.nom_empr;
        det.FEC_INIC = inicio;
        det.FEC_FINA = retiro;
        det.DIA_EXPE = dias;
        det.ANO_EXPE = static_cast<std::int16_t>(dias / DiasPorAno);
        registro.ARR_EXPE << det;
    }
    // Taken from the total, not from the details: two jobs of 200 days show 0 years each, but
    // their 400 days make 1 year here.
    return TAntiguedad{total, total / DiasPorAno};
}

} // namespace puntuacion

namespace {

// The scoring proper; raises the contract's error.
void puntuar(const TEntradaContrato& in, const general::TDtmGnLibre& calendario,
             TResultadoContrato& out)
{
    // Results are written straight into `out`, so an exception leaves a half-filled row;
    // PuntuarContrato discards it.
    const TParametros& par = in.parametros;
    TRegProceso& reg = out.registro;

    // The contract.
    reg.COD_EMPL = in.cod_empl;
    reg.NRO_CONT = in.nro_cont;
    reg.COD_CARG = in.cod_carg;
    reg.VAL_SUEL = in.sue_basi;
    // The date that experience is measured up to: the request's own, or the process date when the
    // run has no requests.
    if (in.conSolicitud) {
        if (!in.fec_soli)
            throw platform::Exception(msg::fechaNula(reg.COD_EMPL, reg.NRO_CONT,
                                                     QStringLiteral("fecha de la solicitud")));
        reg.FEC_CALC = *in.fec_soli;
        reg.RMT_SOLI = in.rmt_soli;
    } else {
        reg.FEC_CALC = reg.FEC_PROC;
        reg.RMT_SOLI = -1;
    }
    if (!in.fec_ingr)
        throw platform::Exception(
            msg::fechaNula(reg.COD_EMPL, reg.NRO_CONT, QStringLiteral("fecha de ingreso")));
    if (*in.fec_ingr > reg.FEC_CALC)
        throw platform::Exception(
            msg::ingresoPosterior(reg.COD_EMPL, reg.NRO_CONT, *in.fec_ingr, reg.FEC_CALC));

    // Rules, request and concept.
    if (!in.puntaje)
        throw platform::Exception(msg::puntajeNoDefinido(reg.COD_EMPL, reg.NRO_CONT, reg.COD_CARG));
    const TPuntaje& pun = *in.puntaje;
    // A run with requests may still lack this contract's; it is then scored with the codes at "0",
    // as in a run without them.
    if (in.conSolicitud && in.solicitud) {
        reg.COD_MODI = in.solicitud->cod_modi;
        reg.TIP_EDUC = in.solicitud->tip_educ;
        reg.COD_PROF = in.solicitud->cod_prof;
    } else {
        reg.COD_MODI = reg.TIP_EDUC = reg.COD_PROF = QStringLiteral("0");
    }
    // Zero, whether null or stored, skips the adjustment at the end.
    const double actual = in.conceptoActual.isNull() ? 0.0 : in.conceptoActual.toDouble();
    // Must be set before antiguedadEmpresa, which measures from it.
    reg.FEC_ANTI = *in.fec_ingr;

    // Experience.
    std::int32_t dias = 0;
    if (par.ExplabValidExpi)
        dias = puntuacion::antiguedadEmpresa(reg, in.ausencias, in.nombreEmpresa, calendario,
                                             out.diasAusentismo)
                   .Dias;
    if (par.ExplabValidExpe) {
        const TDateTime grado = puntuacion::fechaGrado(reg.COD_EMPL, in.fechaGrado);
        dias = entero16(static_cast<std::int64_t>(dias) +
                            puntuacion::antiguedadExterna(reg, grado, in.empleos, calendario).Dias,
                        QStringLiteral("días de experiencia"));
    }
    // Years come from the joined days: 200 inside the company and 200 outside give 1 year, though
    // neither does alone.
    std::int32_t anos = dias / DiasPorAno;
    Extended puntos = 0;

    // University degree: the requested one, compared exactly.
    const QList<TEstudioFormal>& estudios = in.estudios;
    // Only the first row with this title is judged; if it is not graduated the degree gives no
    // points.
    if (const auto i = localizar(estudios, par.CodUniversidad, reg.COD_PROF);
        i && graduado(estudios[*i])) {
        puntos += pun.EduFor_TitUniv;
        reg.VAL_EDUC += pun.EduFor_TitUniv;
        reg.TIT_UNIV = QStringLiteral("S");
        reg.NOM_PROF = estudios[*i].nom_prof;
        reg.FEC_TERM = estudios[*i].fec_grad;
    }

    // Homologation of a second degree by years of experience.
    if (anos < par.ExplabMaxAnos && pun.val_stea && in.titulosHomologables >= TitulosHomologacion) {
        // These points are not added to `puntos` here; they arrive through the extra years. With
        // can_stea 2 and 3 points a year, VAL_STEA is 6 and 4 years become 6 for the steps below.
        reg.HOM_STEA = QStringLiteral("S");
        reg.VAL_STEA = entero16(static_cast<std::int64_t>(pun.can_stea) * pun.ExpLab_PorAno,
                                QStringLiteral("VAL_STEA"));
        reg.TEX_EXPE = msg::textoHomologacion(pun.can_stea, reg.VAL_STEA);
        anos = entero16(static_cast<std::int64_t>(anos) + pun.can_stea,
                        QStringLiteral("años de experiencia"));
    }

    // Specialisation, or what stands for one.
    if (const auto i = localizar(estudios, par.CodEspecializa)) {
        // The mere presence of a specialisation row rules out the substitutes in the else branch,
        // even when it is not graduated and gives nothing.
        if (graduado(estudios[*i])) {
            puntos += pun.EduFor_TitEspe;
            reg.VAL_EDUC += pun.EduFor_TitEspe;
            reg.TIT_ESPE = QStringLiteral("S");
            reg.TIT_ESPH = QStringLiteral("N");
            reg.NOM_ESPE = estudios[*i].nom_prof;
            reg.FEC_GRAD = estudios[*i].fec_grad;
        }
    } else {
        // The study the exchange below names: the first one, or the last university degree the
        // walk looked at.
        qsizetype actualEstudio = 0;
        if (const auto desde =
                pun.seg_tuni ? localizar(estudios, par.CodUniversidad) : std::nullopt) {
            int otros = 0;
            actualEstudio = *desde;
            for (qsizetype k = *desde; k < estudios.size(); ++k) {
                const TEstudioFormal& e = estudios[k];
                if (e.mod_acad.value_or(QString()) != par.CodUniversidad)
                    continue;
                // Moved before the title test, so the requested degree itself can be the study the
                // exchange text names.
                actualEstudio = k;
                // The study's title is trimmed and upper-cased here, unlike the exact comparison
                // in localizar.
                if (platform::UpperCase(platform::Trim(e.tit_obte.value_or(QString()))) ==
                    reg.COD_PROF)
                    continue;
                // The first other degree is only counted; the second scores, and the break keeps a
                // third from scoring again.
                if (++otros == OrdinalSegundoTitulo) {
                    puntos += pun.EduFor_TitEspe;
                    reg.VAL_EDUC += pun.EduFor_TitEspe;
                    reg.TIT_ESPE = QStringLiteral("S");
                    reg.TIT_ESPH = QStringLiteral("S");
                    reg.NOM_ESPE = e.nom_prof;
                    reg.FEC_GRAD = e.fec_grad;
                    break;
                }
            }
        }
        if (pun.val_anex && pun.can_anex < anos) {
            // Years spent here no longer give experience points: with can_anex 3, 5 years leave 2.
            // The strict comparison means at least one year remains.
            puntos += pun.EduFor_TitEspe;
            reg.VAL_EDUC += pun.EduFor_TitEspe;
            anos -= pun.can_anex;
            reg.TIT_ESPE = QStringLiteral("S");
            reg.TIT_ESPH = QStringLiteral("S");
            // Appended, to keep any homologation text. The name is looked up only when there are
            // studies, since position 0 does not exist in an empty list.
            reg.TEX_EXPE +=
                QStringLiteral(" ") +
                msg::textoCanje(pun.can_anex,
                                estudios.isEmpty() ? QString() : estudios[actualEstudio].nom_prof);
        }
    }

    // Experience points.
    anos = std::min<std::int32_t>(anos, par.ExplabMaxAnos);
    // The cap comes after the exchange, so years above the maximum can pay for it: 12 years less 3
    // exchanged, with a maximum of 10, leave 9, not 7.
    reg.VAL_ANTI =
        entero16(static_cast<std::int64_t>(pun.ExpLab_PorAno) * anos, QStringLiteral("VAL_ANTI"));
    puntos += reg.VAL_ANTI;

    // Hour-based studies.
    if (pun.val_omac) {
        for (const TEstudioHoras& estudio : in.estudiosHoras) {
            for (const TDetPuntaje& r : pun.arr_omac) {
                // The unit and the rule's hours are checked only past this test, so a study that
                // no rule asks for cannot raise. One that fits several rules scores under each.
                if (estudio.mod_acad != r.cod_modi || estudio.tip_educ != r.tip_educ)
                    continue;
                const std::optional<int> factor = horasPorUnidad(estudio.uni_tiem);
                if (!factor)
                    throw platform::Exception(msg::unidadTiempoInvalida(
                        reg.COD_EMPL, reg.NRO_CONT, estudio.uni_tiem, estudio.mod_acad));
                if (r.can_hora == 0)
                    throw platform::Exception(msg::horasCero(reg.COD_EMPL, reg.NRO_CONT,
                                                             reg.COD_CARG, estudio.mod_acad,
                                                             estudio.tip_educ));
                // Two units of "M" are 480 hours; against a rule of 240 hours worth 1.5 points
                // they give 3. Fractions are kept.
                const Extended horas = static_cast<Extended>(estudio.sem_apro) * *factor;
                const Extended valor = horas / r.can_hora * r.val_punt;
                puntos += valor;
                reg.VAL_EDUC += static_cast<double>(valor);
            }
        }
    }

    // Cap, percentage, value and adjustment.
    if (puntos > pun.Maximo)
        puntos = pun.Maximo;
    // Only the total is capped: VAL_EDUC and VAL_ANTI keep their full points and may add up to
    // more than this.
    reg.POR_PRIT = static_cast<double>(puntos);
    reg.VAL_PRIT = static_cast<double>(
        platform::roundHalfEven(static_cast<Extended>(reg.VAL_SUEL) * (puntos / 100)));
    // A zero salary is an error only here, where it would divide. A current value of 300 on a
    // salary of 1000 is 30 percent; against 25 points POR_REAJ is 5, without a sign.
    if (actual > 0) {
        if (reg.VAL_SUEL == 0.0)
            throw platform::Exception(msg::sueldoCero(reg.COD_EMPL, reg.NRO_CONT));
        const Extended porcentaje = platform::roundHalfEven(
            static_cast<Extended>(actual) / static_cast<Extended>(reg.VAL_SUEL) * 100);
        reg.POR_REAJ = static_cast<double>(std::fabs(porcentaje - puntos));
    }
    // The years that gave points, after homologation, exchange and cap, not the years actually
    // worked.
    reg.VAL_EXPE = anos;
    reg.TEX_EXPE += QStringLiteral(" ") +
                    msg::textoExperiencia(pun.ExpLab_PorAno, par.ExplabMaxAnos, reg.VAL_ANTI);
    // Comes last because it replaces the whole text and the percentage built above.
    if (pun.val_dire) {
        reg.TEX_EXPE = pun.tex_dire;
        reg.POR_PRIT = pun.por_dire;
    }
    // A NaN compares false with everything, so the cap above lets it through; this is what stops
    // it.
    for (const double v : {reg.POR_PRIT, reg.VAL_PRIT, reg.POR_REAJ, reg.VAL_EDUC})
        if (!std::isfinite(v))
            throw platform::Exception(msg::valorNoFinito(reg.COD_EMPL, reg.NRO_CONT));
}

} // namespace

TResultadoContrato PuntuarContrato(const TEntradaContrato& entrada,
                                   const general::TDtmGnLibre& calendario)
{
    TResultadoContrato out;
    // Copied before scoring because puntuar reads FEC_PROC from it and adds to its totals and
    // details.
    out.registro = entrada.registro;
    try {
        // Errors become data in the result, so one bad contract does not end the caller's loop.
        puntuar(entrada, calendario, out);
    } catch (const platform::Exception& e) {
        out.error = e.message();
    } catch (const std::exception& e) {
        out.error = QString::fromUtf8(e.what());
    }
    // Back to the row as it came in, so an unscored contract carries no partial points or details.
    if (!out.puntuado()) {
        out.registro = entrada.registro;
        out.diasAusentismo = 0;
    }
    return out;
}

} // namespace bonus
