#pragma once

#include "DProgreso.h"
#include "clientdataset.h"
#include "tdatetime.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>

namespace platform::appserver {
class IAppServer;
}

namespace general {
class TDtmGnLibre;
}

namespace bonus {

struct TAusencia;
struct TEmpleoExterno;
struct TEntradaContrato;
struct TEstudioFormal;
struct TEstudioHoras;
struct TFilaFechaGrado;
struct TResultadoContrato;

using platform::TDateTime;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;
using platform::dataset::TField;

// The company's process parameters (NM_PRTPA and BI_PARAM), read by VerificarParametros.
struct TParametros
{
    bool SolicPrevia = false;     // the company works with prior bonus requests (NM_PRTSO)
    QChar TipoCalendario;         // "A" or "C"; no step of the run reads it
    bool ExplabValidExpi = false; // count the service time in the company
    bool ExplabValidExpe = false; // count external experience after graduation
    std::int16_t ExplabMaxAnos = 0;
    std::int16_t ConceptoFijo = 0; // 1, 2 or 3: the contract's fixed concept that gets the bonus
    QString CodUniversidad;        // study mode of university degrees
    QString CodEspecializa;        // study mode of specialisations
    bool Simulacion = false;       // set only by the form's "Simulación" check box
    bool BI_VAL_FECH = false;
    TDateTime BI_FEC_EXPE; // day 0 when null
    QString BI_COD_MODF;
    QString BI_COD_MODI;
};

// One hour-based scoring rule of a position (NM_PRTDP).
struct TDetPuntaje
{
    QString cod_modi;
    QString tip_educ; // "F" formal studies (bi_edfor), "N" other studies (bi_ednfo)
    std::int16_t can_hora = 0;
    std::int16_t val_punt = 0;
};

// The scoring rules of one position (NM_PRTPU), read by CargarPuntaje.
struct TPuntaje
{
    QString cod_carg;
    std::int16_t Minimo = 0;
    std::int16_t Maximo = 0;
    std::int16_t ExpLab_PorAno = 0;
    std::int16_t EduFor_TitUniv = 0;
    std::int16_t EduFor_TitEspe = 0;
    bool seg_tuni = false; // exactly "S"
    bool val_anex = false; // exactly "S"
    std::int16_t can_anex = 0;
    bool val_omac = false; // exactly "S"
    bool val_stea = false; // exactly "S"
    std::int16_t can_stea = 0;
    bool val_dire = false; // trimmed, case-insensitive "S"
    double por_dire = 0.0;
    QString tex_dire;
    QList<TDetPuntaje> arr_omac; // only when val_omac
};

// One experience period of a contract: the content of one row of NM_PRTPD. The service-time
// routines fill NOM_EMPR to ANO_EXPE; the audit columns and keys are set on the stored row.
struct TDetProceso
{
    QString ACT_USUA;
    TDateTime ACT_HORA;
    QString ACT_ESTA;
    std::int16_t COD_EMPR = 0;
    std::int32_t RMT_PRIT = 0;
    std::int32_t RMT_PRTD = 0;
    QString NOM_EMPR; // employer's name
    TDateTime FEC_INIC;
    TDateTime FEC_FINA;
    std::int16_t DIA_EXPE = 0; // days
    std::int16_t ANO_EXPE = 0; // whole 360-day years
};

// One contract's working record during a run; the run keeps one and reuses it for every
// contract. Every field down to TEX_EXPE is stored in the column of the same name of NM_VAMUR.
struct TRegProceso
{
    QString ACT_USUA;
    TDateTime ACT_HORA;
    QString ACT_ESTA; // "T" on a simulated run, "A" on a real one
    std::int16_t COD_EMPR = 0;
    std::int32_t RMT_PRIT = 0;
    TDateTime FEC_PROC;
    double COD_EMPL = 0.0;
    QString NRO_CONT;
    std::int32_t RMT_SOLI = 0; // -1 when the company works without requests
    std::int32_t CON_FIJO = 0;
    double VAL_SUEL = 0.0;
    double POR_PRIT = 0.0;
    double VAL_PRIT = 0.0;
    QString COD_CARG;
    TDateTime FEC_CALC; // the request date or the process date
    QString TIT_UNIV;
    QString TIT_ESPE;
    QString TIT_ESPH;
    TDateTime FEC_ANTI; // start of service in the company (the contract's fec_ingr)
    std::int16_t VAL_ANTI = 0;
    double POR_REAJ = 0.0;
    double VAL_EDUC = 0.0;
    double VAL_EXPE = 0.0;
    QString HOM_STEA;
    std::int16_t VAL_STEA = 0;
    QString NOM_PROF;
    TDateTime FEC_TERM;
    QString NOM_ESPE;
    TDateTime FEC_GRAD;
    QString TEX_EXPE;
    QString COD_MODI; // not stored
    QString TIP_EDUC; // not stored
    QString COD_PROF; // not stored
    QList<TDetProceso> ARR_EXPE;
};

// A span of service.
struct TAntiguedad
{
    std::int32_t Dias = 0;
    std::int32_t Anos = 0; // whole 360-day years
};

// What the generation needs of the main form; each piece may be left empty by a caller without a
// window (tests, benchmarks), which runs PrimaTecnica with a date and a progress of its own.
struct TFormularioGeneracion
{
    std::function<QString()> textoFechaProceso;     // the text of EdtFecProc
    std::function<void(bool enlazado)> enlazarGrid; // DBGrid1 off (false) and back on DtsFrm
    std::function<std::unique_ptr<IProgreso>()> crearProgreso; // the progress dialog
};

// How the last generation ended, for the form's closing message.
struct TResumenGeneracion
{
    std::int32_t total = 0;      // rows of the contract list
    std::int32_t procesados = 0; // rows handled, failed ones included
    std::int32_t fallidos = 0;   // rows recorded in the error list
    bool cancelado = false;      // stopped by the user before the end of the list
    // Not empty when the run stopped because the database could not be reached or written any
    // more: the database's reason, cleaned. The contract under way was undone; the rows counted
    // in procesados before it stay.
    QString accesoPerdido;
};

// The calculation data module of the technical bonus (object "DtmNmVamur"): the contract query,
// the company record, the clean-up of results, the process parameters and the scoring rules.
// It shows no window.
//
// Wiring by the main form (which owns both objects named below):
// - the connection: its client datasets name the form's connection component DCOMCnction as
//   their remote server. Pass it to the constructor or to setConnection() once the form exists;
//   setConnection() points every dataset of the module at it.
// - CdsTemporal: the form's inherited scratch dataset (provider DtsPTemporal) runs the ad-hoc
//   statements of the parameters, scoring rules and clean-up. The module keeps a pointer to it
//   (constructor or setCdsTemporal()); it never owns it. Operations that need it raise when it
//   has not been given.
// - the user code: setCodiUsua() with the form's CodiUsua (audit columns).
// - prompts: setPromptHandler() with the program's prompt service. Without one, information is
//   not shown and questions are answered No.
// - signals: inicializarQBE() when the contract query was rebuilt (the form calls its first
//   query-by-example button's Inicializar(false)); nroRegistros() after the contract query
//   opened (the form's LblNroRegistros shows the text).
class TDtmNmVamur : public QObject
{
    Q_OBJECT

public:
    explicit TDtmNmVamur(QObject* owner = nullptr, SDCOMConnection* connection = nullptr,
                         SClientDataSet* cdsTemporal = nullptr);
    ~TDtmNmVamur() override;

    // --- Wiring ---
    void setConnection(SDCOMConnection* connection);
    SDCOMConnection* connection() const { return m_connection; }
    void setCdsTemporal(SClientDataSet* cdsTemporal) { m_cdsTemporal = cdsTemporal; }
    SClientDataSet* cdsTemporalPointer() const { return m_cdsTemporal; }
    // The general data module whose DiasEntre measures the service time; not owned. The
    // service-time routines raise while it is missing.
    void setGnLibre(general::TDtmGnLibre* gnLibre) { m_gnLibre = gnLibre; }
    general::TDtmGnLibre* gnLibre() const { return m_gnLibre; }
    void setCodiUsua(std::function<QString()> codiUsua) { m_codiUsua = std::move(codiUsua); }
    QString CodiUsua() const { return m_codiUsua ? m_codiUsua() : QString(); }

    enum class PromptKind
    {
        Information, // OK button, information icon; the answer is ignored
        Question,    // Yes and No, question icon; true for Yes
    };
    using PromptHandler =
        std::function<bool(PromptKind kind, const QString& text, const QString& caption)>;
    void setPromptHandler(PromptHandler handler) { m_prompt = std::move(handler); }

    // --- Components, owned by the module ---
    // The contracts of the generation (provider DtsPQBE); statement from reasignarQBE.
    SClientDataSet* QryQBE;
    // The company record (provider DtsGnEmpre), parameter PSM_COD_EMPR.
    SClientDataSet* QryGnEmpre;
    // Datasets of the calculation run: provider and remote server only.
    SClientDataSet* QryBiEdfor;
    SClientDataSet* QryBiHvext;
    SClientDataSet* QryNmContr;
    SClientDataSet* QryNmHsuel;
    SClientDataSet* QryDiasN;
    SClientDataSet* QryNmPrtSo;
    SClientDataSet* TblNmVaMur;
    SClientDataSet* TblNmPrtpd;

    // The request fields of the contract query: null while the contract query is built for a
    // company without requests, or while it is not open.
    TField* QryQBErmt_soli() const;
    TField* QryQBEfec_soli() const;

    // --- Fields ---
    // The process parameters of the company they were last verified for (parametrosEmpresa()).
    TParametros gParametros;
    std::int16_t gSmDiasAusentismo = 0; // absence days of the contract being scored

    // --- Contract selection ---
    // Closes the contract query and gives it the statement for a company with or without prior
    // requests; the fields follow (no request fields without requests). Does not open it. The
    // statement ends in an order that keeps one contract's requests oldest first.
    void reasignarQBE(bool pboSolicitudPrevia);
    bool solicitudPreviaQBE() const { return m_solicitudPrevia; }
    // The contract statement for a company with or without prior requests.
    static QString sentenciaContratos(bool pboSolicitudPrevia);
    // The same order by the statement's result columns ("cod_empl, nro_cont, ..."), for a
    // selection that wraps the statement ("select * from (<statement>) q ... order by <its own
    // keys>, <this>"), so the selection's sort comes first and one contract's requests stay
    // oldest first.
    static QString ordenContratos(bool pboSolicitudPrevia);

    // --- Result clean-up (each one transaction, or inside the caller's open transaction) ---
    // Deletes the rows of a simulated run (ACT_ESTA "T") of the current company, or of the
    // company given, with the detail rows of those results. With direct deletion the user is
    // told first; without it the user is asked and nothing happens unless the answer is Yes.
    // True when rows were deleted.
    bool BorrarSimulacion(bool pBoBorradoDirecto);
    bool BorrarSimulacion(bool pBoBorradoDirecto, int pSmCodEmpr);
    // Whether the company has rows of a simulated run that no other session is generating
    // right now; a company without any is taken off empresasSimuladas.
    bool haySimulacion(int pSmCodEmpr);
    // Deletes the company's simulated rows with their detail rows, telling nobody: for a caller
    // that has told the user once for several companies. Rows of a company another session is
    // generating stay.
    void EliminarSimulacion(int pSmCodEmpr);
    // Deletes the current company's results whose process date lies in the range (dates
    // without time of day, both included), only those in the row state given when one is
    // given, with their detail rows. Gives back the results deleted.
    qint64 BorrarPrimas(TDateTime pDtFecInic, TDateTime pDtFecFina,
                        const QString& pStActEsta = QString());
    qint64 LimpiarReporte(TDateTime pDtFechaInic, TDateTime pDtFechaFina);

    // Companies whose simulated rows were written while the module lived (the run notes them);
    // BorrarSimulacion of a company takes it off.
    void anotarSimulacion(int pSmCodEmpr) { m_simuladas.insert(pSmCodEmpr); }
    QList<int> empresasSimuladas() const;

    // --- Process parameters and scoring rules ---
    // Fills the parameters of the current company. True when the company has a row in NM_PRTPA
    // and in BI_PARAM; then pParametros receives them and, when it is gParametros,
    // parametrosEmpresa() becomes the company. False leaves pParametros untouched. A ConceptoFijo
    // outside 1 to 3 raises (msg::conceptoFijoInvalido) and leaves it untouched too.
    bool VerificarParametros(TParametros& pParametros);
    // The company gParametros was last verified for; -1 before any.
    int parametrosEmpresa() const { return m_parametrosEmpresa; }
    // gParametros belongs to the current company.
    bool parametrosVigentes() const;
    // Fills the scoring rules of a position of the current company. False when it has none
    // (every field but cod_carg reset).
    bool CargarPuntaje(TPuntaje& pPuntaje, const QString& pStCodCarg);
    // A fixed-concept column ("con_fij", "fec_fij", "ant_fij" followed by 1, 2 or 3); raises
    // for a concept outside 1 to 3.
    static QString columnaConcepto(const QString& pStRaiz, int pSmConcepto);

    // --- Service time and graduation date ---
    // Gives QryDiasN, QryBiHvext and QryBiEdfor their statements, parameter types and fields and
    // binds QryBiEdforCalcFields. Idempotent; the routines below call it themselves.
    void definirConsultasAntiguedad();
    // Absence days of the contract up to its calculation date; also sets gSmDiasAusentismo.
    std::int16_t CalcDiasN(TRegProceso pRegistro);
    // Service in the company from FEC_ANTI to FEC_CALC less absences; appends one detail.
    TAntiguedad CalcAntiguedad(TRegProceso& pRegistro);
    // Experience in earlier employers after graduation; one detail per counted employer. An
    // earlier job without a leaving date, or leaving before it started, raises.
    TAntiguedad CalcAntiguedadExt(TRegProceso& pRegistro);
    // The date from which external experience counts; day 0 when there is none.
    TDateTime ObtFechaGrado(TRegProceso pRegistro);
    // OnCalcFields of QryBiEdfor: the profession name DtfNomProf of the current row.
    void QryBiEdforCalcFields(SClientDataSet& DataSet);

    // --- The generation ---
    void setFormularioGeneracion(TFormularioGeneracion formulario)
    {
        m_formulario = std::move(formulario);
    }
    // The run over the selected rows of QryQBE on the process date of the form's EdtFecProc,
    // with the form's progress dialog. True when no contract failed; the failures are in the
    // general data module's error list, one line per row with its counter. Each row of the list
    // is stored in one transaction: all of its rows or none. A process date that is not a date,
    // parameters not verified for the current company or a failing clean-up raise before any
    // contract.
    bool PrimaTecnica();
    // The same run with the date and the progress given.
    bool PrimaTecnica(TDateTime pDtFecProc, IProgreso& pProgreso);
    const TResumenGeneracion& resumenGeneracion() const { return m_resumen; }

    // The company lock of a generation, real or simulated: while one session holds it for a
    // company, no other session (in this process or another, on the same database) can run
    // that company's generation or the clean-up that comes before it. Taken at construction,
    // without waiting, for the current company; a company already held raises
    // msg::otroUsuarioGenerando() and nothing else happens. Released at destruction, or by
    // the database server or the kernel when the process dies. Nested guards of one module
    // and company share one lock: the form takes it before its clean-up and PrimaTecnica
    // again for the run.
    class TBloqueoEmpresa
    {
    public:
        explicit TBloqueoEmpresa(TDtmNmVamur& dtm);
        // The same for the given company, without raising: tomado() tells whether it is held.
        TBloqueoEmpresa(TDtmNmVamur& dtm, int empresa, std::nothrow_t);
        ~TBloqueoEmpresa();
        TBloqueoEmpresa(const TBloqueoEmpresa&) = delete;
        TBloqueoEmpresa& operator=(const TBloqueoEmpresa&) = delete;
        bool tomado() const { return m_tomado; }

    private:
        bool tomar();

        TDtmNmVamur& m_dtm;
        int m_empresa;
        bool m_tomado = false;
    };
    // For tests that check what the rows' own conditions do when two runs of one company
    // overlap: the lock is not taken. Never set by the program.
    void omitirBloqueoEmpresa(bool omitir) { m_omitirBloqueo = omitir; }
    // How many contracts, or how long, a group of the generation holds before it commits.
    static constexpr int ContratosPorGrupo = 250;
    static constexpr std::chrono::milliseconds PlazoDeGrupo{200};
    // For tests that need the groups' edges where they can see them. Never set by the program.
    void agruparContratos(int maximo, std::chrono::milliseconds plazo)
    {
        m_contratosPorGrupo = maximo;
        m_plazoDeGrupo = plazo;
    }
    // Clears the working record; the run's own fields (user, state, company, concept, dates)
    // only when full.
    static void InicializarRegistro(TRegProceso& pRegProceso, bool pBoFull);
    // OnNewRecord of QryNmHsuel: company, audit columns, state "A", key 0 (the database's).
    void QryNmHsuelNewRecord(SClientDataSet& DataSet);

    // --- Event handlers of the contract query ---
    void QryQBEBeforeOpen(SClientDataSet& DataSet);
    void QryQBEAfterOpen(SClientDataSet& DataSet);
    void QryQBENewRecord(SClientDataSet& DataSet);
    // The platform's dataset has no after-edit event: this handler is not bound. Like the
    // original, it cannot succeed on the contract query (no audit columns).
    void QryQBEAfterEdit(SClientDataSet& DataSet);

Q_SIGNALS:
    void inicializarQBE();
    // "Nro. Registros: " and the row count of the contract query.
    void nroRegistros(const QString& texto);

private:
    platform::appserver::IAppServer& appServer() const;
    SClientDataSet& cdsTemporal() const;
    bool prompt(PromptKind kind, const QString& text, const QString& caption) const;
    void definirCamposQBE(bool conSolicitud);
    qint64 borrarResultados(int empresa, const QString& condicion,
                            const QList<platform::Variant>& valores);

    general::TDtmGnLibre& gnLibreRef() const;

    // What the scoring reads of the employee and the contract.
    QList<TAusencia> leerAusencias(std::int16_t empresa, double codEmpl, const QString& nroCont);
    QList<TEmpleoExterno> leerEmpleos(std::int16_t empresa, double codEmpl);
    std::optional<TFilaFechaGrado> leerFechaGrado(std::int16_t empresa, double codEmpl,
                                                  const QString& codProf);
    QString nombreEmpresa(std::int16_t empresa);

    // The generation, contract by contract: read (leerContrato), score (PuntuarContrato, on
    // plain data) and store (grabarContrato).
    struct TCorrida; // the state of one generation run
    void definirConsultasGeneracion();
    TEntradaContrato leerContrato(TCorrida& corrida, const TRegProceso& base);
    QList<TEstudioFormal> leerEstudios(int empresa, double codEmpl);
    std::int64_t leerTitulosHomologables(int empresa, double codEmpl, const QString& codProf);
    QList<TEstudioHoras> leerEstudiosHoras(int empresa, double codEmpl);
    void grabarContrato(TCorrida& corrida, const TEntradaContrato& entrada,
                        TResultadoContrato& resultado);
    void grabarHistorico(const TCorrida& corrida, const TEntradaContrato& entrada,
                         const TRegProceso& reg, TDateTime vigencia);

    SDCOMConnection* m_connection = nullptr;
    SClientDataSet* m_cdsTemporal = nullptr;
    general::TDtmGnLibre* m_gnLibre = nullptr;
    bool m_consultasAntiguedad = false;
    std::function<QString()> m_codiUsua;
    PromptHandler m_prompt;
    bool m_solicitudPrevia = true;
    // The form resource's label; the fields created again by reasignarQBE carry another one.
    QString m_fecSoliLabel = QStringLiteral("Fecha de solicitud");
    int m_parametrosEmpresa = -1;
    QSet<int> m_simuladas;
    TFormularioGeneracion m_formulario;
    TResumenGeneracion m_resumen;
    // Master data read once while a generation runs (it cannot change meanwhile): profession
    // names by study mode and code, and the company's name. Empty outside a run.
    bool m_enCorrida = false;
    QHash<QString, QString> m_nombresProfesion;
    std::optional<QString> m_nombreEmpresa;
    // Company locks held by this module's guards, with how many guards share each.
    QHash<int, int> m_bloqueos;
    bool m_omitirBloqueo = false;
    int m_contratosPorGrupo = ContratosPorGrupo;
    std::chrono::milliseconds m_plazoDeGrupo = PlazoDeGrupo;
};

namespace msg {
QString parametrosNoDefinidos();
QString conceptoFijoInvalido(int valor);
QString simulacionDetectada();
QString simulacionTitulo();
QString borrarSimulacionPregunta();
QString borrarSimulacionTitulo();
QString nroRegistros(int registros);
QString sinConexion();
QString sinCdsTemporal();
QString sinGnLibre();
QString valFechNulo();
QString codigoProfesionInvalido(const QString& titObte);
QString exgTarpNulo(const QString& titObte);
QString errorFechaGrado(double codEmpl, const QString& mensaje);
QString noHallado();
QString experienciaSinRetiro(double codEmpl, const QString& nroCont, const QString& nomEmpr);
QString retiroAnteriorIngreso(double codEmpl, const QString& nroCont, const QString& nomEmpr,
                              TDateTime ingreso, TDateTime retiro);
// The generation's texts.
QString prefijoContrato(double codEmpl, const QString& nroCont);
QString progresoContrato(const QString& codEmpl, const QString& nroCont);
QString puntajeNoDefinido(double codEmpl, const QString& nroCont, const QString& codCarg);
QString errorGrabarDatos(double codEmpl, const QString& nroCont, const QString& motivo);
QString errorGrabarDetalles(double codEmpl, const QString& nroCont, const QString& motivo);
QString fechaConceptoPosterior();
QString errorActualizarContrato(double codEmpl, const QString& nroCont, const QString& motivo);
QString errorActualizarHistorico(double codEmpl, const QString& nroCont, const QString& motivo);
QString solicitudNoActualizada(double codEmpl, const QString& nroCont, std::int32_t rmtSoli,
                               int filas);
QString contratoNoActualizado(int filas);
QString claveNoAsignada(const QString& columna);
QString fechaNula(double codEmpl, const QString& nroCont, const QString& fecha);
QString ingresoPosterior(double codEmpl, const QString& nroCont, TDateTime ingreso,
                         TDateTime calculo);
QString horasCero(double codEmpl, const QString& nroCont, const QString& codCarg,
                  const QString& codModi, const QString& tipEduc);
QString unidadTiempoInvalida(double codEmpl, const QString& nroCont, const QString& uniTiem,
                             const QString& codModi);
QString sueldoCero(double codEmpl, const QString& nroCont);
QString valorNoFinito(double codEmpl, const QString& nroCont);
QString textoHomologacion(std::int16_t canStea, std::int16_t valStea);
QString textoCanje(std::int16_t canAnex, const QString& titulo);
QString textoExperiencia(std::int16_t porAno, std::int16_t maxAnos, std::int16_t valAnti);
QString observacionHistorico();
QString sinFormularioGeneracion();
QString otroUsuarioGenerando();
QString contratoCambio(double codEmpl, const QString& nroCont);
QString accesoPerdido(const QString& motivo, int procesados, int total);
} // namespace msg

} // namespace bonus
