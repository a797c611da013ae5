#pragma once

// The scoring of one contract from plain data: what the generation read of the contract, its
// employee and the run goes in, the result row with its experience details (or the contract's
// error) comes out. Nothing here reads a dataset, a connection or the clock.

#include "DNmVamur.h"
#include "tdatetime.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace general {
class TDtmGnLibre;
}

namespace bonus {

// One verified formal study of the employee (bi_edfor), in the order the generation reads them:
// dated graduations first, by date.
struct TEstudioFormal
{
    std::optional<QString> mod_acad; // nullopt for a null column
    std::optional<QString> tit_obte;
    std::optional<QString> gra_duad;
    TDateTime fec_grad; // day 0 when null
    QString nom_prof;   // the name of its profession, as the education rows show it
};

// One study counted by its hours, formal ("F") or other ("N"), as the statement gives it.
struct TEstudioHoras
{
    QString mod_acad;
    QString tip_educ;
    std::int64_t sem_apro = 0; // units of study
    QString uni_tiem;          // H, D, M, T, S or A
};

// The absence days of the contract that start on one day.
struct TAusencia
{
    TDateTime fec_desd;
    std::int64_t num_dias = 0;
};

// One earlier employer of the employee (bi_hvext, not the current one), by hiring date.
struct TEmpleoExterno
{
    QString nom_empr;
    std::optional<TDateTime> fec_ingr;
    std::optional<TDateTime> fec_reti;
};

// The first degree that can date the employee's graduation: the requested profession among the
// verified graduated university degrees, with the personnel parameters of the company.
struct TFilaFechaGrado
{
    QString tit_obte;
    std::optional<QString> val_fech;
    std::optional<TDateTime> fec_expe;
    std::optional<TDateTime> fec_grad;
    TDateTime fec_extp; // day 0 when null
    std::optional<QString> exg_tarp;
};

// The request of the contract (NM_PRTSO).
struct TSolicitud
{
    QString cod_modi;
    QString tip_educ;
    QString cod_prof;
};

// Everything the scoring of one contract uses.
struct TEntradaContrato
{
    // The run.
    TParametros parametros;
    bool conSolicitud = false;
    // The run's fields of the result row (user, time, state, company, concept, process date);
    // the others as InicializarRegistro leaves them.
    TRegProceso registro;
    QString nombreEmpresa; // the detail of the service in the company

    // The row of the contract list.
    double cod_empl = 0.0;
    QString nro_cont;
    QString cod_carg;
    double sue_basi = 0.0;
    std::optional<TDateTime> fec_ingr;
    std::optional<TDateTime> fec_soli; // with requests only
    std::int32_t rmt_soli = 0;         // with requests only
    platform::Variant fec_suel;        // copied to the salary history

    // The rules of the position; nullopt when it has none.
    std::optional<TPuntaje> puntaje;
    // The request; nullopt without requests or when it is not found.
    std::optional<TSolicitud> solicitud;
    // The contract's fixed concept before the run (null when empty) and its date.
    platform::Variant conceptoActual;
    TDateTime fechaConceptoActual;

    // The employee's studies.
    QList<TEstudioFormal> estudios;
    // Other graduated university degrees and specialisations than the requested one; read only
    // for rules that homologate a second degree.
    std::int64_t titulosHomologables = 0;
    // Studies counted by hours; read only for rules with hour-based studies.
    QList<TEstudioHoras> estudiosHoras;
    // Absences of the contract; read only when the service in the company counts.
    QList<TAusencia> ausencias;
    // Read only when external experience counts.
    std::optional<TFilaFechaGrado> fechaGrado;
    QList<TEmpleoExterno> empleos;
};

// The scored contract: the result row with its details, or why it cannot be scored.
struct TResultadoContrato
{
    TRegProceso registro;
    std::int16_t diasAusentismo = 0; // absence days counted up to the calculation date
    QString error;                   // empty when scored
    bool puntuado() const { return error.isEmpty(); }
};

// The profession code the contract's request asks for ("0" without one).
QString profesionPedida(const std::optional<TSolicitud>& solicitud);

// The pieces of the scoring, each on its own data. `calendario` only counts days between dates.
namespace puntuacion {

// A profession code kept as text, read as a 32-bit integer once the blanks around it go;
// nullopt when it is none.
std::optional<std::int32_t> codigoProfesion(const QString& texto);

// Absence days up to a date; raises ERangeError when they do not fit 16 bits.
std::int16_t diasAusencia(const QList<TAusencia>& ausencias, TDateTime hasta);
// Service in the company from FEC_ANTI to FEC_CALC less the absences; appends its detail and
// gives the absence days in `ausencia`.
TAntiguedad antiguedadEmpresa(TRegProceso& registro, const QList<TAusencia>& ausencias,
                              const QString& nombreEmpresa, const general::TDtmGnLibre& calendario,
                              std::int16_t& ausencia);
// The date from which external experience counts; day 0 without a degree. Raises with
// msg::errorFechaGrado.
TDateTime fechaGrado(double codEmpl, const std::optional<TFilaFechaGrado>& fila);
// Experience in earlier employers from the graduation date; one detail per counted employer.
TAntiguedad antiguedadExterna(TRegProceso& registro, TDateTime grado,
                              const QList<TEmpleoExterno>& empleos,
                              const general::TDtmGnLibre& calendario);

} // namespace puntuacion

// Scores one contract.
TResultadoContrato PuntuarContrato(const TEntradaContrato& entrada,
                                   const general::TDtmGnLibre& calendario);

} // namespace bonus
