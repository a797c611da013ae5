// The generation run of the calculation data module. Each selected contract is read into plain
// data (leerContrato), scored from it alone (PuntuarContrato, DPuntuacion.cpp) and stored
// (grabarContrato): its result, its experience details and, on a real run, the request, contract
// and salary history.

#include "DComun.h"
#include "DEstadoGeneracion.h"
#include "DNmVamur.h"
#include "DPuntuacion.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "clock.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"
#include "iappserver.h"
#include "strutils.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <optional>
#include <utility>

namespace bonus {

using platform::Extended;
using platform::Variant;
using platform::appserver::IAppServer;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;

namespace msg {

// Common start of the contract messages, also used by the external experience messages of the
// service time code. Employee 12345 with contract 2 gives "Empleado: 12345 Contrato: 2".
QString prefijoContrato(double codEmpl, const QString& nroCont)
{
    return QStringLiteral("Empleado: ") +
           platform::FormatFloat(QStringLiteral("#"), static_cast<Extended>(codEmpl),
                                 platform::FormatSettings::spanish()) +
           QStringLiteral(" Contrato: ") + nroCont;
}

// Takes the employee code as text because it comes straight from the list's field; the result goes
// to the progress window and not to the log.
QString progresoContrato(const QString& codEmpl, const QString& nroCont)
{
    return QStringLiteral("Empleado: ") + codEmpl + QStringLiteral(" Contrato: ") + nroCont;
}

QString puntajeNoDefinido(double codEmpl, const QString& nroCont, const QString& codCarg)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" Puntaje no definido para el cargo (") + codCarg + QStringLiteral(")");
}

QString errorGrabarDatos(double codEmpl, const QString& nroCont, const QString& motivo)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - Error al grabar datos del proceso. ") + motivo;
}

QString errorGrabarDetalles(double codEmpl, const QString& nroCont, const QString& motivo)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - Error al grabar detalles del proceso. ") + motivo;
}

QString fechaConceptoPosterior()
{
    return QStringLiteral(
        "La fecha de proceso es inferior a la fecha del sueldo registrada en el concepto fijo.");
}

QString errorActualizarContrato(double codEmpl, const QString& nroCont, const QString& motivo)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - Error al actualizar datos del contrato. Error: ") + motivo;
}

QString errorActualizarHistorico(double codEmpl, const QString& nroCont, const QString& motivo)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - Error al actualizar historico de sueldos. Error: ") + motivo;
}

// Only numbers are put in, so chaining arg cannot meet a placeholder inside a text inserted
// before.
QString solicitudNoActualizada(double codEmpl, const QString& nroCont, std::int32_t rmtSoli,
                               int filas)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - La marca de solicitud procesada debía cambiar una fila de NM_PRTSO "
                          "(solicitud %1) y cambió %2.")
               .arg(rmtSoli)
               .arg(filas);
}

QString contratoNoActualizado(int filas)
{
    return QStringLiteral("La actualización debía cambiar una fila de NM_CONTR y cambió %1.")
        .arg(filas);
}

// Used when a key of a new row comes back as zero or negative, both for the result row and for its
// details.
QString claveNoAsignada(const QString& columna)
{
    return QStringLiteral("No se obtuvo la clave %1 de la fila.").arg(columna);
}

// The date's name must be a feminine noun phrase, as the sentence starts with "La": "fecha de
// ingreso" gives "La fecha de ingreso está vacía."
QString fechaNula(double codEmpl, const QString& nroCont, const QString& fecha)
{
    return prefijoContrato(codEmpl, nroCont) + QStringLiteral(" - La ") + fecha +
           QStringLiteral(" está vacía.");
}

QString ingresoPosterior(double codEmpl, const QString& nroCont, TDateTime ingreso,
                         TDateTime calculo)
{
    const auto& fs = platform::FormatSettings::spanish();
    return prefijoContrato(codEmpl, nroCont) + QStringLiteral(" - La fecha de ingreso (") +
           platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), ingreso, fs) +
           QStringLiteral(") es posterior a la fecha de cálculo (") +
           platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), calculo, fs) +
           QStringLiteral(").");
}

QString horasCero(double codEmpl, const QString& nroCont, const QString& codCarg,
                  const QString& codModi, const QString& tipEduc)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - La regla de horas del cargo (%1) para la modalidad %2 (%3) tiene "
                          "0 horas por unidad.")
               .arg(codCarg, codModi, tipEduc);
}

QString unidadTiempoInvalida(double codEmpl, const QString& nroCont, const QString& uniTiem,
                             const QString& codModi)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - La unidad de tiempo (%1) del estudio de la modalidad %2 no es "
                          "válida: debe ser H, D, M, T, S o A.")
               .arg(uniTiem, codModi);
}

QString sueldoCero(double codEmpl, const QString& nroCont)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - El sueldo básico es 0 y el concepto fijo ya tiene valor: no se "
                          "puede calcular el porcentaje de reajuste.");
}

QString valorNoFinito(double codEmpl, const QString& nroCont)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - El cálculo de la prima dio un valor que no es un número finito.");
}

QString textoHomologacion(std::int16_t canStea, std::int16_t valStea)
{
    return QStringLiteral("Se homologa segundo titulo profesional por años (%1) de experiencia. "
                          "Se otorgan %2 puntos por homolgación. ")
        .arg(QString::number(canStea), QString::number(valStea));
}

QString textoCanje(std::int16_t canAnex, const QString& titulo)
{
    return QStringLiteral("se le conceden %1 puntos por la homolagoación del titulo de %2")
        .arg(QString::number(canAnex), titulo);
}

QString textoExperiencia(std::int16_t porAno, std::int16_t maxAnos, std::int16_t valAnti)
{
    return QStringLiteral(" %1 punto(s) por cada año de experiencia hasta un máximo de %2 puntos. "
                          "Por este concepto se le otorgan %3 punto(s)")
        .arg(QString::number(porAno), QString::number(maxAnos), QString::number(valAnti));
}

// Goes into obs_erva of the salary history, defined with 40 characters. This text has 24; a longer
// replacement must keep within that width.
QString observacionHistorico()
{
    return QStringLiteral("AUMENTO EN PRIMA TECNICA");
}

QString sinFormularioGeneracion()
{
    return QStringLiteral("El módulo de datos DtmNmVamur no tiene la fecha de proceso ni el "
                          "diálogo de progreso del formulario principal");
}

QString otroUsuarioGenerando()
{
    return QStringLiteral("Otro usuario está generando la prima técnica de esta empresa. Intente "
                          "de nuevo cuando termine.");
}

QString contratoCambio(double codEmpl, const QString& nroCont)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - El contrato cambió durante el proceso; vuelva a generarlo.");
}

QString accesoPerdido(const QString& motivo, int procesados, int total)
{
    return QStringLiteral("Se perdió el acceso a la base de datos: %1. Contratos procesados: %2 "
                          "de %3.")
        .arg(motivo)
        .arg(procesados)
        .arg(total);
}

} // namespace msg

namespace {

// The homologation count of further degrees (run on the scratch dataset).
const QString SqlHomologacion =
    QStringLiteral(" select count(rmt_edfo) from bi_edfor ") +
    QStringLiteral(" WHERE cod_empr = :cod_empr ") + QStringLiteral(" and cod_empl = :cod_empl ") +
    QStringLiteral(" and (upper(ltrim(rtrim(tit_obte))) <> :cod_prof) ") +
    QStringLiteral(" and (((mod_acad = :cod_tuni) or (mod_acad = :cod_espe)) and (gra_duad = ") +
    QStringLiteral("'S'") + QStringLiteral(")) ");

// Formal and other studies with their hours, for the hour-based rules.
const QStringList SqlEstudiosHoras = {
    QStringLiteral("select mod_acad, ") + QStringLiteral("'F'") +
        QStringLiteral(" as tip_educ, sem_apro, uni_tiem, gra_duad from bi_edfor where cod_empr "
                       "= :cod_empr and cod_empl = :cod_empl"),
    QStringLiteral("union"),
    QStringLiteral("select mod_acad, ") + QStringLiteral("'N'") +
        QStringLiteral(" as tip_educ, num_hora as sem_apro, ") + QStringLiteral("'H'") +
        QStringLiteral(" as uni_tiem, est_term as gra_duad from bi_ednfo where cod_empr = "
                       ":cod_empr and cod_empl = :cod_empl"),
};

const QString SqlNmPrtSo =
    QStringLiteral("select * from nm_prtso where cod_empr = :cod_empr and rmt_soli = :rmt_soli");
// Three sets of columns, one for each fixed concept: the value, the date from which it holds and
// the value it had before. grabarContrato updates one set and grabarHistorico copies the values
// and dates of all three.
const QString SqlNmContr = QStringLiteral(
    "select con_fij1, fec_fij1, ant_fij1, con_fij2, fec_fij2, ant_fij2, con_fij3, fec_fij3, "
    "ant_fij3 from nm_contr where cod_empr = :cod_empr and cod_empl = :cod_empl and nro_cont = "
    ":nro_cont");
const QString SqlNmHsuel = QStringLiteral("select * from nm_hsuel where cod_empr = :cod_empr and "
                                          "cod_empl = :cod_empl and nro_cont = :nro_cont");
const QString SqlNmVamurIns = QStringLiteral(
    "select * from nm_vamur where cod_empr = :P_COD_EMPR and act_esta = :P_ACT_ESTA");
const QString SqlNmPrtpdIns = QStringLiteral(
    "select * from nm_prtpd where cod_empr = :P_COD_EMPR and act_esta = :P_ACT_ESTA");

// Only a request still pending: one that another run took meanwhile changes no row.
const QString SqlMarcarSolicitud =
    QStringLiteral("update nm_prtso set pro_cesa = 'S' where cod_empr = :cod_empr and rmt_soli = "
                   ":rmt_soli and coalesce(pro_cesa, 'N') <> 'S'");

// The name of the company lock of the generation (a lock file "<database>.prima-<company>.lock"
// on SQLite).
const QString RecursoBloqueo = QStringLiteral("prima");

// The database's reason on one line, without the prefixes of the drivers or a closing period.
QString motivoLimpio(const QString& motivo)
{
    // simplified() turns line breaks into single spaces, which keeps the log entry on one line.
    // The closing periods go because the message adds its own: "connection closed.." becomes
    // "connection closed".
    QString t = general::TDtmGnLibre::LimpiarMensajeBD(motivo).simplified();
    while (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

} // namespace

// Either holds the company when it returns or throws. The company is fixed here, so the destructor
// releases the same one even if the application's current company changes meanwhile. When this
// throws, the destructor does not run, and tomar has already removed its count.
TDtmNmVamur::TBloqueoEmpresa::TBloqueoEmpresa(TDtmNmVamur& dtm)
    : m_dtm(dtm), m_empresa(platform::Application::tag())
{
    if (!tomar())
        throw platform::Exception(msg::otroUsuarioGenerando());
}

// For callers that go on without the lock: a busy company raises nothing here, m_tomado stays
// false and the destructor then releases nothing.
TDtmNmVamur::TBloqueoEmpresa::TBloqueoEmpresa(TDtmNmVamur& dtm, int empresa, std::nothrow_t)
    : m_dtm(dtm), m_empresa(empresa)
{
    tomar();
}

// Guards of the same module can be nested. m_bloqueos counts them by company and only the first
// asks the server: a second guard inside a run takes the count from 1 to 2 without another
// request. With m_omitirBloqueo the guards are counted but the server is not asked.
bool TDtmNmVamur::TBloqueoEmpresa::tomar()
{
    int& guardas = m_dtm.m_bloqueos[m_empresa];
    if (guardas == 0 && !m_dtm.m_omitirBloqueo &&
        !m_dtm.appServer().tryLockResource(RecursoBloqueo, m_empresa)) {
        // Reading the count above created an entry of 0, so a refused lock removes it again.
        // guardas refers to that entry and must not be used after this line.
        m_dtm.m_bloqueos.remove(m_empresa);
        return false;
    }
    ++guardas;
    m_tomado = true;
    return true;
}

TDtmNmVamur::TBloqueoEmpresa::~TBloqueoEmpresa()
{
    if (!m_tomado)
        return;
    const auto it = m_dtm.m_bloqueos.find(m_empresa);
    // Only the last guard releases: from 2 the count drops to 1 and the lock stays, from 1 it
    // drops to 0 and goes on to the release below.
    if (it == m_dtm.m_bloqueos.end() || --it.value() > 0)
        return;
    // The count is erased before the server is called, so a failed release does not leave the
    // module believing that it still holds the company.
    m_dtm.m_bloqueos.erase(it);
    if (m_dtm.m_omitirBloqueo)
        return;
    try {
        m_dtm.appServer().unlockResource(RecursoBloqueo, m_empresa);
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
        // A connection that is gone took its lock with it.
    }
}

// What stays the same for a whole run: PrimaTecnica fills it and hands it to leerContrato and
// grabarContrato. The field pointers belong to QryQBE and hold only while that dataset keeps its
// fields. rmtSoli and fecSoli stay null in a run without requests, so they may be used only when
// conSolicitud is true.
struct TDtmNmVamur::TCorrida
{
    general::TDtmGnLibre* lib = nullptr;
    int empresa = 0;
    bool simulacion = false;
    bool conSolicitud = false;
    QString estado; // "T" simulated, "A" real
    TDateTime fechaProceso;
    // For fixed concept 2 these are con_fij2, fec_fij2 and ant_fij2.
    QString conFij, fecFij, antFij; // the concept's columns
    // The company's positions: read once per run, the rules cannot change during it.
    QHash<QString, std::optional<TPuntaje>> puntajes;
    // The contract row of the list.
    TField* codEmpl = nullptr;
    TField* nroCont = nullptr;
    TField* codCarg = nullptr;
    TField* sueBasi = nullptr;
    TField* fecIngr = nullptr;
    TField* fecSuel = nullptr;
    TField* rmtSoli = nullptr;
    TField* fecSoli = nullptr;
    // Requests (or contracts) that already had results of the process date when a real run
    // began: only those rows have earlier results to replace.
    QSet<QString> conResultados;
};

namespace {

// Both the set of earlier results and the lookup in grabarContrato must build their keys here.
// Request 57 gives "57"; employee 12345 with contract 2 gives "12345|2". The 'f' format with no
// decimals matters: the default one keeps six digits, so 1234567 would become "1.23457e+06" and
// share its key with its neighbours.
QString claveResultado(bool conSolicitud, std::int32_t rmtSoli, double codEmpl, const QString& nro)
{
    return conSolicitud ? QString::number(rmtSoli)
                        : QString::number(codEmpl, 'f', 0) + QLatin1Char('|') + nro;
}

} // namespace

// Prepares the datasets that the run reads by contract or inserts into. It must come before the
// walk, because leerContrato and grabarContrato reopen them without giving any SQL.
void TDtmNmVamur::definirConsultasGeneracion()
{
    // The text is set before the types because the parameters are those that the text names.
    const auto preparar = [](SClientDataSet* ds, const QString& sql,
                             std::initializer_list<std::pair<const char*, FieldType>> params) {
        ds->close();
        ds->setCommandText(sql);
        for (const auto& [name, type] : params)
            ds->paramByName(QString::fromLatin1(name)).setDataType(type);
    };
    // The text already in place serves as the mark of an earlier call, so a second run does not
    // define fields and handlers again.
    if (QryNmPrtSo->commandText() == SqlNmPrtSo)
        return;

    preparar(QryNmPrtSo, SqlNmPrtSo,
             {{"cod_empr", FieldType::Integer}, {"rmt_soli", FieldType::Integer}});
    preparar(QryNmContr, SqlNmContr,
             {{"cod_empr", FieldType::SmallInt},
              {"cod_empl", FieldType::Float},
              {"nro_cont", FieldType::String}});
    QryNmContr->clearFieldDefs();
    // Gives the nine fields in the order of the select: con_fij1, fec_fij1, ant_fij1, then the
    // same for 2 and 3.
    for (int c = 1; c <= 3; ++c) {
        for (const auto& [raiz, tipo] :
             {std::pair{"con_fij", FieldType::Float}, std::pair{"fec_fij", FieldType::DateTime},
              std::pair{"ant_fij", FieldType::Float}})
            QryNmContr->addFieldDef(
                FieldDef{QString::fromLatin1(raiz) + QString::number(c), tipo, 0, {}, false});
    }

    preparar(QryNmHsuel, SqlNmHsuel,
             {{"cod_empr", FieldType::SmallInt},
              {"cod_empl", FieldType::Float},
              {"nro_cont", FieldType::String}});
    QryNmHsuel->clearFieldDefs();
    // The names mix upper and lower case: FEC_FIJ1 is defined here and looked up as fec_fij1 in
    // grabarHistorico. Field lookups must therefore go on ignoring case.
    for (const FieldDef& f :
         {campo("cod_empr", FieldType::SmallInt), campo("rmt_hsue", FieldType::Integer),
          campo("cod_empl", FieldType::Float), campo("nro_cont", FieldType::String, 12),
          campo("sue_basi", FieldType::Float), campo("con_fij1", FieldType::Float),
          campo("con_fij2", FieldType::Float), campo("con_fij3", FieldType::Float),
          campo("fec_nove", FieldType::DateTime), campo("fec_repo", FieldType::DateTime),
          campo("obs_erva", FieldType::String, 40), campo("act_usua", FieldType::String, 8),
          campo("act_hora", FieldType::DateTime), campo("act_esta", FieldType::String, 1),
          campo("FEC_FIJ1", FieldType::DateTime), campo("FEC_FIJ2", FieldType::DateTime),
          campo("FEC_FIJ3", FieldType::DateTime)})
        QryNmHsuel->addFieldDef(f);
    QryNmHsuel->onNewRecord = [this](SClientDataSet& ds) { QryNmHsuelNewRecord(ds); };

    // The salary history only takes a new row: its earlier rows are never read.
    QryNmHsuel->setPacketRecords(0);

    // Both serve only to insert: their rows are never read.
    for (const auto& [ds, sql] :
         {std::pair{TblNmVaMur, SqlNmVamurIns}, std::pair{TblNmPrtpd, SqlNmPrtpdIns}}) {
        preparar(ds, sql, {{"P_COD_EMPR", FieldType::SmallInt}, {"P_ACT_ESTA", FieldType::String}});
        ds->setPacketRecords(0);
    }
}

// Called with pBoFull once per run and without it before each contract. The short form leaves the
// user, state, company, concept, process date and calculation date alone, so what PrimaTecnica set
// for the run survives from one contract to the next.
void TDtmNmVamur::InicializarRegistro(TRegProceso& pRegProceso, bool pBoFull)
{
    TRegProceso& r = pRegProceso;
    r.RMT_PRIT = 0;
    r.RMT_SOLI = 0;
    r.COD_EMPL = 0.0;
    r.VAL_SUEL = 0.0;
    r.POR_PRIT = 0.0;
    r.VAL_PRIT = 0.0;
    r.VAL_ANTI = 0;
    r.POR_REAJ = 0.0;
    r.VAL_EDUC = 0.0;
    r.VAL_EXPE = 0.0;
    r.VAL_STEA = 0;
    for (QString* t : {&r.NRO_CONT, &r.COD_CARG, &r.NOM_PROF, &r.NOM_ESPE, &r.TEX_EXPE, &r.COD_MODI,
                       &r.TIP_EDUC, &r.COD_PROF})
        t->clear();
    r.FEC_TERM = TDateTime();
    r.FEC_GRAD = TDateTime();
    // These flags start as "N" and not empty, because grabarContrato stores them in the result row
    // as they stand.
    for (QString* t : {&r.TIT_UNIV, &r.TIT_ESPE, &r.TIT_ESPH, &r.HOM_STEA})
        *t = QStringLiteral("N");
    r.FEC_ANTI = platform::Now();
    r.ARR_EXPE.clear();
    if (pBoFull) {
        r.ACT_USUA.clear();
        r.ACT_ESTA.clear();
        r.COD_EMPR = 0;
        r.CON_FIJO = 0;
        // The clock is read once and copied, so the three dates are equal; separate readings could
        // fall on either side of midnight.
        r.ACT_HORA = platform::Now();
        r.FEC_PROC = r.ACT_HORA;
        r.FEC_CALC = r.ACT_HORA;
    }
}

// Runs inside insert(), before grabarHistorico sets its own columns, so anything set there wins
// over these defaults. The state is "A" because a simulation ends before it reaches the history.
void TDtmNmVamur::QryNmHsuelNewRecord(SClientDataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(platform::Application::tag());
    DataSet.fieldByName(QStringLiteral("ACT_USUA")).setAsString(CodiUsua());
    DataSet.fieldByName(QStringLiteral("ACT_HORA")).setAsDateTime(platform::Now());
    DataSet.fieldByName(QStringLiteral("ACT_ESTA")).setAsString(QStringLiteral("A"));
    DataSet.fieldByName(QStringLiteral("RMT_HSUE")).setAsInteger(0);
}

// Entry from the main form: it needs both the date text and the maker of the progress window. The
// date is read as Spanish text before the window is created, and the window is owned here and only
// lent to the run.
bool TDtmNmVamur::PrimaTecnica()
{
    if (!m_formulario.textoFechaProceso || !m_formulario.crearProgreso)
        throw platform::Exception(msg::sinFormularioGeneracion());
    const TDateTime fecha =
        platform::StrToDate(m_formulario.textoFechaProceso(), platform::FormatSettings::spanish());
    const std::unique_ptr<IProgreso> progreso = m_formulario.crearProgreso();
    return PrimaTecnica(fecha, *progreso);
}

// Returns true when no contract failed, no commit failed and the database was not lost. A
// cancelled run can still return true; m_resumen tells the difference. Failures of single
// contracts go to the log, while missing parameters, a busy company or a failure of the walk
// itself are thrown.
bool TDtmNmVamur::PrimaTecnica(TDateTime pDtFecProc, IProgreso& pProgreso)
{
    if (!parametrosVigentes())
        throw platform::Exception(msg::parametrosNoDefinidos());
    // Before anything of the company is read or deleted, and to the end of the run.
    const TBloqueoEmpresa bloqueo(*this);
    IAppServer& server = appServer();
    TCorrida c;
    c.lib = &gnLibreRef();
    c.empresa = platform::Application::tag();
    c.simulacion = gParametros.Simulacion;
    c.conSolicitud = gParametros.SolicPrevia;
    c.estado = c.simulacion ? QStringLiteral("T") : QStringLiteral("A");
    // The time is dropped because earlier results are searched with this same value as both ends
    // of a range. FEC_PROC is stored from it, so a time left in would make a later run of the same
    // day miss these rows.
    c.fechaProceso = pDtFecProc.datePart();
    // Column names cannot be bound as parameters, so grabarContrato writes these into its SQL.
    // They come from the concept's number, and definirConsultasGeneracion defines fields for 1, 2
    // and 3.
    c.conFij = columnaConcepto(QStringLiteral("con_fij"), gParametros.ConceptoFijo);
    c.fecFij = columnaConcepto(QStringLiteral("fec_fij"), gParametros.ConceptoFijo);
    c.antFij = columnaConcepto(QStringLiteral("ant_fij"), gParametros.ConceptoFijo);
    // Needed here even though leerAusencias and leerEmpleos would call it: with both kinds of
    // service switched off neither is called, and leerEstudios would reopen QryBiEdfor without its
    // SQL.
    definirConsultasAntiguedad();
    definirConsultasGeneracion();
    m_resumen = TResumenGeneracion{};

    // A simulation never removes the results of a real run. A real run replaces, row by row,
    // only the results it computes again (grabarContrato).
    if (c.simulacion) {
        BorrarPrimas(c.fechaProceso, c.fechaProceso, QStringLiteral("T"));
    } else {
        SClientDataSet& tmp = cdsTemporal();
        // Both queries give the same three columns in the same order, with a constant where a
        // column has no part in the key. The loop below can then read them by position, whatever
        // the kind of run.
        general::ReabrirConsulta(
            &tmp,
            c.conSolicitud
                ? QStringLiteral("select distinct rmt_soli, 0 as cod_empl, '' as nro_cont from "
                                 "nm_vamur where cod_empr = :cod_empr and fec_proc between :desde "
                                 "and :hasta")
                : QStringLiteral("select distinct 0 as rmt_soli, cod_empl, nro_cont from nm_vamur "
                                 "where cod_empr = :cod_empr and fec_proc between :desde and "
                                 ":hasta"),
            {Variant(c.empresa), Variant(c.fechaProceso), Variant(c.fechaProceso)});
        for (tmp.first(); !tmp.eof(); tmp.next())
            c.conResultados.insert(
                claveResultado(c.conSolicitud, static_cast<std::int32_t>(tmp.field(0).asInteger()),
                               tmp.field(1).asFloat(), tmp.field(2).asString()));
        tmp.close();
    }
    gBoCancelarGeneracion = false;
    // Turns on the caches of the company name and the profession names. They are emptied next, so
    // that the run does not use names read in an earlier one.
    m_enCorrida = true;
    m_nombresProfesion.clear();
    m_nombreEmpresa.reset();

    c.lib->InicLog();
    bool hayError = false;

    TRegProceso reg;
    // reg is only a pattern for the contracts. leerContrato puts it into each entry and the
    // scoring returns its own record, so values of one contract do not reach the next through it.
    InicializarRegistro(reg, true);
    reg.ACT_USUA = CodiUsua();
    reg.ACT_HORA = platform::Now();
    reg.ACT_ESTA = c.estado;
    reg.COD_EMPR = static_cast<std::int16_t>(c.empresa);
    reg.CON_FIJO = gParametros.ConceptoFijo;
    reg.FEC_PROC = c.fechaProceso;

    // The hook is optional. It is called with false before the walk and with true in terminar, so
    // the form gets its grid back after a failure too.
    const auto enlazar = [this](bool on) {
        if (m_formulario.enlazarGrid)
            m_formulario.enlazarGrid(on);
    };
    enlazar(false);
    const TDateTime inicio = platform::Now();
    // The contracts are stored in groups; whatever ends the run commits the open one first.
    TGrupoContratos grupo(server, m_contratosPorGrupo, m_plazoDeGrupo);
    // Carries a failed commit out of the window's callback to confirmar, with the number of lost
    // accesses read before that commit. The walk checks it right after each call that lets the
    // window run.
    std::exception_ptr fallaAlPreguntar;
    qint64 perdidasAlPreguntar = 0;
    // The open group is committed before the window asks the user something, so no transaction
    // stays open while the question waits for an answer.
    pProgreso.antesDePreguntar([&] {
        // Called from the progress window's events, between two contracts: a failure is taken
        // up by the walk, not thrown through the window.
        const qint64 perdidas = server.lostAccessCount();
        try {
            grupo.confirmar();
        } catch (...) {
            fallaAlPreguntar = std::current_exception();
            perdidasAlPreguntar = perdidas;
        }
    });
    // Undoes the setup of the run on the normal way out as well as after an exception. Anything
    // else that the run switches on should be switched off here.
    const auto terminar = [&] {
        // Comes first because the callback refers to local variables of this method, and the
        // progress window outlives them.
        pProgreso.antesDePreguntar({});
        enlazar(true);
        TDateTime fin = platform::Now();
        c.lib->CerrarLog(inicio, fin);
        m_enCorrida = false;
        m_nombresProfesion.clear();
        m_nombreEmpresa.reset();
        pProgreso.Finalizar();
        gBoCancelarGeneracion = false;
        if (c.simulacion)
            anotarSimulacion(c.empresa);
        // A copy of the database file taken now holds the run. Where the database is lost the
        // rows stay in its log.
        if (m_resumen.accesoPerdido.isEmpty()) {
            // The results are already committed at this point, so a checkpoint that fails does not
            // change the outcome of the run.
            try {
                server.checkpoint();
            } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
            }
        }
    };
    // The database is gone while a contract or a commit ran: the open group is lost with it, so
    // only the contracts of the committed groups count as processed.
    const auto perderAcceso = [&](std::int32_t contador) {
        // The reason is the failure's, not that of undoing the group on a connection gone.
        m_resumen.accesoPerdido = motivoLimpio(server.lostAccessReason());
        grupo.abandonar();
        // The count goes back from the contracts walked to those really stored. If 100 were
        // committed and the access is lost at number 121, the 20 in the open group are gone and
        // the summary says 100.
        m_resumen.procesados = grupo.confirmados();
        c.lib->GrabarLogCli(
            Variant(contador),
            msg::accesoPerdido(m_resumen.accesoPerdido, m_resumen.procesados, m_resumen.total));
        hayError = true;
    };
    // Commits the open group (or only when it is due); false when the commit failed, with the
    // reason in the log and the run to stop.
    const auto confirmar = [&](bool soloSiToca, std::int32_t contador) {
        // When the callback has already failed, the counter has already moved. If it went from 0
        // to 1 there, reading it now would compare 1 with 1 and take a lost database for an
        // ordinary commit error, so the earlier reading is used.
        const qint64 perdidas = fallaAlPreguntar ? perdidasAlPreguntar : server.lostAccessCount();
        // A failure kept by the callback is raised in place of a new commit. The exchange empties
        // the pointer while rethrowing, so the same failure is not handled twice.
        try {
            if (fallaAlPreguntar)
                std::rethrow_exception(std::exchange(fallaAlPreguntar, nullptr));
            if (soloSiToca)
                grupo.confirmarSiToca();
            else
                grupo.confirmar();
            return true;
        } catch (const std::exception& e) {
            if (server.lostAccessCount() != perdidas) {
                perderAcceso(contador);
            } else {
                // The database still answers but the group was refused, so its contracts are not
                // stored and only the committed ones count.
                m_resumen.procesados = grupo.confirmados();
                c.lib->GrabarLogCli(Variant(contador), platform::messageOf(e));
                hayError = true;
            }
            return false;
        }
    };
    try {
        QryQBE->open();
        // The total sets the length of the progress bar and also tells whether a cancel came
        // before the end of the list.
        m_resumen.total = QryQBE->recordCount();
        pProgreso.Inicializar(m_resumen.total);
        QryQBE->first();
        // Looked up once: the fields follow the row as the list moves, so leerContrato reads the
        // current contract through these pointers without searching by name each time.
        c.codEmpl = &QryQBE->fieldByName(QStringLiteral("cod_empl"));
        c.nroCont = &QryQBE->fieldByName(QStringLiteral("nro_cont"));
        c.codCarg = &QryQBE->fieldByName(QStringLiteral("cod_carg"));
        c.sueBasi = &QryQBE->fieldByName(QStringLiteral("sue_basi"));
        c.fecIngr = &QryQBE->fieldByName(QStringLiteral("fec_ingr"));
        c.fecSuel = &QryQBE->fieldByName(QStringLiteral("fec_suel"));
        if (c.conSolicitud) {
            c.rmtSoli = &QryQBE->fieldByName(QStringLiteral("rmt_soli"));
            c.fecSoli = &QryQBE->fieldByName(QStringLiteral("fec_soli"));
        }

        // Position in the list, starting at 1, under which the log files each message. It moves on
        // before the group is committed, so messages about that commit use contador - 1, the last
        // contract walked.
        std::int32_t contador = 1;
        // Becomes false when a commit fails or the database is lost. The closing commit after the
        // loop is then skipped, as the open group is already dealt with.
        bool seguir = true;
        while (!QryQBE->eof()) {
            // The window handles its events here and may run the callback that commits the group.
            // A failure kept there is looked at before the next contract is added to the group.
            pProgreso.Siguiente(
                msg::progresoContrato(c.codEmpl->asString(), c.nroCont->asString()));
            if (fallaAlPreguntar && !confirmar(false, contador)) {
                seguir = false;
                break;
            }
            InicializarRegistro(reg, false);
            gSmDiasAusentismo = 0;
            // Read anew for each contract, so that a loss is tied to the work just done.
            const qint64 perdidas = server.lostAccessCount();
            try {
                // Its reads too run in the group's transaction.
                grupo.contrato([&] {
                    const TEntradaContrato entrada = leerContrato(c, reg);
                    // A contract that cannot be scored comes back with its message in error.
                    // Throwing it here, before anything is written, gives it the same treatment as
                    // a failed read or store: one log line, and the walk goes on.
                    TResultadoContrato resultado = PuntuarContrato(entrada, *c.lib);
                    if (!resultado.puntuado())
                        throw platform::Exception(resultado.error);
                    // The scoring returns the absence days as part of its result; they are copied
                    // to the shared variable that CalcDiasN and CalcAntiguedad also set.
                    gSmDiasAusentismo = resultado.diasAusentismo;
                    grabarContrato(c, entrada, resultado);
                });
            } catch (const std::exception& e) {
                // Without the database no other contract can be stored: the walk stops here,
                // this contract and its open group undone, with one line for the whole run.
                if (server.lostAccessCount() != perdidas) {
                    perderAcceso(contador);
                    seguir = false;
                    break;
                }
                c.lib->GrabarLogCli(Variant(contador), platform::messageOf(e));
                hayError = true;
                ++m_resumen.fallidos;
            }
            // Failed contracts count too: 10 walked with 2 failures give procesados 10 and
            // fallidos 2.
            ++m_resumen.procesados;
            QryQBE->next();
            ++contador;
            if (pProgreso.cancelado() || gBoCancelarGeneracion) {
                // A cancel that arrives with the last contract is not recorded as one, since
                // nothing was left to do: 40 of 40 gives false, 39 of 40 gives true.
                m_resumen.cancelado = m_resumen.procesados < m_resumen.total;
                break;
            }
            if (!confirmar(true, contador - 1)) {
                seguir = false;
                break;
            }
        }
        // The end of the list or a cancel: what was stored stands.
        if (seguir)
            confirmar(false, contador - 1);
    } catch (...) {
        // The contracts stored before whatever failed here stand, as each one is whole.
        try {
            grupo.confirmar();
        } catch (...) { // NOLINT(bugprone-empty-catch): the first failure is the one raised
        }
        // Runs before rethrowing, so the grid, the log, the caches and the window are restored by
        // the time the caller sees the exception.
        terminar();
        throw;
    }
    terminar();
    return !hayError;
}

// --- Reading: what the scoring of one contract needs, into one struct ---

TEntradaContrato TDtmNmVamur::leerContrato(TCorrida& c, const TRegProceso& base)
{
    // Reads only. A new rule that needs more data must get it through this struct, because the
    // scoring receives nothing else of the contract.
    TEntradaContrato in;
    in.parametros = gParametros;
    in.conSolicitud = c.conSolicitud;
    in.registro = base;

    // The row of the contract list.
    in.cod_empl = c.codEmpl->asFloat();
    in.nro_cont = c.nroCont->asString();
    in.cod_carg = c.codCarg->asString();
    in.sue_basi = c.sueBasi->asFloat();
    if (!c.fecIngr->isNull())
        in.fec_ingr = c.fecIngr->asDateTime();
    // Kept as a variant so that a missing salary date reaches the salary history as null and not
    // as day 0.
    in.fec_suel = c.fecSuel->value();
    if (c.conSolicitud) {
        if (!c.fecSoli->isNull())
            in.fec_soli = c.fecSoli->asDateTime();
        in.rmt_soli = static_cast<std::int32_t>(c.rmtSoli->asInteger());
    }

    // The position's rules: read once per run, they cannot change during it.
    auto regla = c.puntajes.find(in.cod_carg);
    // A position without rules is kept as nullopt, so it is looked up once and not again for each
    // contract that holds it. Each of those contracts still gets its own entry without rules.
    if (regla == c.puntajes.end()) {
        TPuntaje p;
        regla = c.puntajes.insert(in.cod_carg, CargarPuntaje(p, in.cod_carg)
                                                   ? std::optional<TPuntaje>(std::move(p))
                                                   : std::nullopt);
    }
    in.puntaje = *regla;

    // The request; without requests there is none to find.
    if (c.conSolicitud) {
        // A request that is not found leaves solicitud empty even though the run works with
        // requests; profesionPedida receives it in that state.
        general::ReabrirConsulta(QryNmPrtSo, QString(), {Variant(c.empresa), Variant(in.rmt_soli)});
        if (!QryNmPrtSo->isEmpty())
            in.solicitud =
                TSolicitud{QryNmPrtSo->fieldByName(QStringLiteral("COD_MODI")).asString(),
                           QryNmPrtSo->fieldByName(QStringLiteral("TIP_EDUC")).asString(),
                           QryNmPrtSo->fieldByName(QStringLiteral("COD_PROF")).asString()};
    }
    // The same code goes to the graduation date and to the count of further degrees. Both queries
    // compare it with the degree trimmed and in upper case, so it must have that form or nothing
    // will match.
    const QString codProf = profesionPedida(in.solicitud);

    // The contract's concept as it was before the run.
    general::ReabrirConsulta(
        QryNmContr, QString(),
        {Variant(static_cast<int>(base.COD_EMPR)), Variant(in.cod_empl), Variant(in.nro_cont)});
    // The value stays a variant so that a null can be written back as the previous value. The date
    // is plain: a null one reads as day 0, which is not later than any real calculation date and
    // so does not block the update.
    in.conceptoActual = QryNmContr->fieldByName(c.conFij).value();
    in.fechaConceptoActual = QryNmContr->fieldByName(c.fecFij).asDateTime();

    // Service and experience, as the company counts them.
    const TParametros& par = in.parametros;
    // The queries run only for the kinds of service the parameters switch on. For the others the
    // entry keeps its empty lists, so the scoring must look at the same switches before using
    // them.
    if (par.ExplabValidExpi) {
        in.ausencias = leerAusencias(base.COD_EMPR, in.cod_empl, in.nro_cont);
        in.nombreEmpresa = nombreEmpresa(base.COD_EMPR);
    }
    if (par.ExplabValidExpe) {
        in.fechaGrado = leerFechaGrado(base.COD_EMPR, in.cod_empl, codProf);
        in.empleos = leerEmpleos(base.COD_EMPR, in.cod_empl);
    }

    // Studies.
    in.estudios = leerEstudios(c.empresa, in.cod_empl);
    // The rule is tested before its value because a position without rules has none. The two
    // queries below are spared for positions whose rule does not use further degrees or hours.
    if (in.puntaje && in.puntaje->val_stea)
        in.titulosHomologables = leerTitulosHomologables(c.empresa, in.cod_empl, codProf);
    if (in.puntaje && in.puntaje->val_omac)
        in.estudiosHoras = leerEstudiosHoras(c.empresa, in.cod_empl);
    return in;
}

// Returns the verified studies, the dated ones first by graduation date. A null code, degree or
// graduation mark stays nullopt, while a null date arrives as day 0.
QList<TEstudioFormal> TDtmNmVamur::leerEstudios(int empresa, double codEmpl)
{
    general::ReabrirConsulta(QryBiEdfor, QString(), {Variant(empresa), Variant(codEmpl)});
    // Looked up after the reopening, which may have given the dataset other fields.
    TField& mod = QryBiEdfor->fieldByName(QStringLiteral("mod_acad"));
    TField& tit = QryBiEdfor->fieldByName(QStringLiteral("tit_obte"));
    TField& gra = QryBiEdfor->fieldByName(QStringLiteral("gra_duad"));
    TField& fec = QryBiEdfor->fieldByName(QStringLiteral("fec_grad"));
    TField& prof = QryBiEdfor->fieldByName(QStringLiteral("DtfNomProf"));
    const auto texto = [](const TField& f) {
        return f.isNull() ? std::nullopt : std::optional<QString>(f.asString());
    };
    // Moving to a row fills DtfNomProf, which may run a query on the scratch dataset. The names
    // kept during the run spare it for codes already seen.
    QList<TEstudioFormal> out;
    for (QryBiEdfor->first(); !QryBiEdfor->eof(); QryBiEdfor->next())
        out << TEstudioFormal{texto(mod), texto(tit), texto(gra), fec.asDateTime(),
                              prof.asString()};
    return out;
}

// Counts finished university or specialization degrees other than the one asked for: with 101
// requested and degrees 101, 205 and 310, the answer is 2. A study with a null degree is not
// counted, since SQL does not treat null as different from a value.
std::int64_t TDtmNmVamur::leerTitulosHomologables(int empresa, double codEmpl,
                                                  const QString& codProf)
{
    SClientDataSet& tmp = cdsTemporal();
    tmp.close();
    tmp.setCommandText(SqlHomologacion);
    tmp.paramByName(QStringLiteral("cod_empr")).setAsInteger(empresa);
    tmp.paramByName(QStringLiteral("cod_empl")).setAsFloat(codEmpl);
    tmp.paramByName(QStringLiteral("cod_prof")).setAsString(codProf);
    tmp.paramByName(QStringLiteral("cod_tuni")).setAsString(gParametros.CodUniversidad);
    tmp.paramByName(QStringLiteral("cod_espe")).setAsString(gParametros.CodEspecializa);
    std::int64_t titulos = 0;
    try {
        tmp.open();
        if (!tmp.isEmpty())
            titulos = tmp.field(0).asInteger();
    } catch (...) {
        // The scratch dataset is closed on the failing path too, so its next user does not find
        // this query open; the error still goes to the caller.
        tmp.close();
        throw;
    }
    tmp.close();
    return titulos;
}

// Puts two kinds of study into one shape, with the amount in sem_apro and its unit in uni_tiem. A
// non-formal course of 40 hours arrives as "N", 40, "H"; a formal study keeps its own unit, so 6
// with "S" arrives as "F", 6, "S". The amount means nothing without the unit.
QList<TEstudioHoras> TDtmNmVamur::leerEstudiosHoras(int empresa, double codEmpl)
{
    SClientDataSet& tmp = cdsTemporal();
    tmp.close();
    tmp.setSQL(SqlEstudiosHoras);
    tmp.paramByName(QStringLiteral("cod_empl")).setAsFloat(codEmpl);
    tmp.paramByName(QStringLiteral("cod_empr")).setAsInteger(empresa);
    QList<TEstudioHoras> out;
    try {
        tmp.open();
        TField& mod = tmp.fieldByName(QStringLiteral("mod_acad"));
        TField& tip = tmp.fieldByName(QStringLiteral("tip_educ"));
        TField& sem = tmp.fieldByName(QStringLiteral("sem_apro"));
        TField& uni = tmp.fieldByName(QStringLiteral("uni_tiem"));
        for (tmp.first(); !tmp.eof(); tmp.next())
            out << TEstudioHoras{mod.asString(), tip.asString(), sem.asInteger(), uni.asString()};
    } catch (...) {
        tmp.close();
        throw;
    }
    tmp.close();
    return out;
}

// --- Storing: the scored contract, all of it or nothing ---

void TDtmNmVamur::grabarContrato(TCorrida& c, const TEntradaContrato& entrada,
                                 TResultadoContrato& resultado)
{
    // The order is fixed by dependencies: decide what changes, remove earlier results, insert the
    // result, then the details that need its key, then mark the request, update the contract and
    // add the history. A throw at any step must leave none of it behind.
    general::TDtmGnLibre& lib = *c.lib;
    IAppServer& server = appServer();
    // Taken by reference because the new keys and audit values are written back into the result
    // while storing.
    TRegProceso& reg = resultado.registro;
    const Variant& conceptoActual = entrada.conceptoActual;
    // A null concept counts as 0, which must match the coalesce in the update below: otherwise a
    // contract that never had the concept would look as if it had changed meanwhile.
    const double actual = conceptoActual.isNull() ? 0.0 : conceptoActual.toDouble();

    // What a real run will change, and the checks that can refuse it, before anything is
    // written.
    bool actualizar = false;
    TDateTime vigencia;
    if (!c.simulacion) {
        // With a request the new value holds from the calculation date. Without one, hiring on
        // 15/03/2010, a calculation on 20/06/2024 and 10 absence days give 15/03/2024 plus 10,
        // that is 25/03/2024.
        if (c.conSolicitud) {
            vigencia = reg.FEC_CALC;
        } else {
            // The anniversary of hiring in the calculation year (29 February falls back to the
            // 28th in a common year), moved by the contract's absence days.
            vigencia = lib.EncodeDateC(static_cast<std::int16_t>(lib.Year(reg.FEC_CALC)),
                                       static_cast<std::int16_t>(lib.Month(reg.FEC_ANTI)),
                                       static_cast<std::int16_t>(lib.Day(reg.FEC_ANTI))) +
                       static_cast<double>(resultado.diasAusentismo);
        }
        // A first assignment is never held back; only months are compared.
        const bool retenido = actual > 0 && (lib.Year(vigencia) != lib.Year(reg.FEC_CALC) ||
                                             lib.Month(vigencia) > lib.Month(reg.FEC_CALC));
        // For a calculation in June 2024, an effective date in September is held back, and so is
        // 28/12/2024 moved by 10 days to 07/01/2025, because the year differs; 25/06 passes
        // against 20/06. An unchanged value gives neither a contract update nor a history row,
        // though the request is still marked as processed.
        actualizar = !retenido && actual != reg.VAL_PRIT;
        // Checked only when the contract would change, and thrown before the transaction opens.
        if (actualizar && entrada.fechaConceptoActual > reg.FEC_CALC)
            throw platform::Exception(msg::fechaConceptoPosterior());
    }

    // All the writes below belong to this transaction. It is committed in two places, after the
    // details in a simulation and at the very end in a real run; leaving by an exception skips
    // both.
    Transaccion t(server);
    // The set spares a delete for contracts without earlier results. Simulations do not pass here,
    // as their old rows were removed before the walk.
    if (!c.simulacion && c.conResultados.contains(claveResultado(c.conSolicitud, reg.RMT_SOLI,
                                                                 reg.COD_EMPL, reg.NRO_CONT))) {
        // The earlier results of this process date that this row computes again.
        if (c.conSolicitud)
            borrarResultados(c.empresa,
                             QStringLiteral("fec_proc between :PDT_FEC_INIC and :PDT_FEC_FINA and "
                                            "rmt_soli = :PIN_RMT_SOLI"),
                             {c.fechaProceso, c.fechaProceso, reg.RMT_SOLI});
        else
            borrarResultados(
                c.empresa,
                QStringLiteral("fec_proc between :PDT_FEC_INIC and :PDT_FEC_FINA and "
                               "cod_empl = :PFL_COD_EMPL and nro_cont = :PST_NRO_CONT"),
                {c.fechaProceso, c.fechaProceso, reg.COD_EMPL, reg.NRO_CONT});
    }

    // The result row.
    try {
        TblNmVaMur->close();
        TblNmVaMur->paramByName(QStringLiteral("P_COD_EMPR")).setAsSmallInt(c.empresa);
        // This "T" only completes the query that opens the dataset and no rows are read through
        // it. The state of the new row comes from the record, so a real run still stores "A".
        TblNmVaMur->paramByName(QStringLiteral("P_ACT_ESTA")).setAsString(QStringLiteral("T"));
        TblNmVaMur->open();
        TblNmVaMur->cancel();
        TblNmVaMur->insert();
        const auto set = [this](const QString& name, const Variant& v) {
            TblNmVaMur->fieldByName(name).setValue(v);
        };
        set(QStringLiteral("ACT_USUA"), reg.ACT_USUA);
        set(QStringLiteral("ACT_HORA"), reg.ACT_HORA);
        set(QStringLiteral("ACT_ESTA"), reg.ACT_ESTA);
        set(QStringLiteral("COD_EMPR"), static_cast<int>(reg.COD_EMPR));
        set(QStringLiteral("RMT_PRIT"), 0);
        set(QStringLiteral("FEC_PROC"), reg.FEC_PROC);
        set(QStringLiteral("COD_EMPL"), reg.COD_EMPL);
        set(QStringLiteral("NRO_CONT"), reg.NRO_CONT);
        set(QStringLiteral("RMT_SOLI"), c.conSolicitud ? Variant(reg.RMT_SOLI) : Variant::null());
        set(QStringLiteral("CON_FIJO"), reg.CON_FIJO);
        set(QStringLiteral("VAL_SUEL"), reg.VAL_SUEL);
        set(QStringLiteral("COD_CARG"), reg.COD_CARG);
        set(QStringLiteral("FEC_CALC"), reg.FEC_CALC);
        set(QStringLiteral("TIT_UNIV"), reg.TIT_UNIV);
        set(QStringLiteral("TIT_ESPE"), reg.TIT_ESPE);
        set(QStringLiteral("TIT_ESPH"), reg.TIT_ESPH);
        set(QStringLiteral("FEC_ANTI"), reg.FEC_ANTI);
        set(QStringLiteral("VAL_ANTI"), static_cast<int>(reg.VAL_ANTI));
        set(QStringLiteral("POR_REAJ"), reg.POR_REAJ);
        set(QStringLiteral("VAL_EDUC"), reg.VAL_EDUC);
        set(QStringLiteral("VAL_EXPE"), reg.VAL_EXPE);
        set(QStringLiteral("HOM_STEA"), reg.HOM_STEA);
        set(QStringLiteral("VAL_STEA"), static_cast<int>(reg.VAL_STEA));
        set(QStringLiteral("NOM_PROF"), reg.NOM_PROF);
        set(QStringLiteral("FEC_TERM"), reg.FEC_TERM);
        set(QStringLiteral("NOM_ESPE"), reg.NOM_ESPE);
        set(QStringLiteral("FEC_GRAD"), reg.FEC_GRAD);
        set(QStringLiteral("TEX_EXPE"), reg.TEX_EXPE);
        set(QStringLiteral("POR_PRIT"),
            static_cast<double>(lib.FormatearFloat(QStringLiteral("0.##"), reg.POR_PRIT)));
        set(QStringLiteral("VAL_PRIT"),
            static_cast<double>(lib.FormatearFloat(QStringLiteral("0.##"), reg.VAL_PRIT)));
        // The percentage and the amount were passed through "0.##", which leaves at most two
        // decimals: 1234.567 is stored as 1234.57.
        TblNmVaMur->post();
        // The row is posted with key 0 and the real key is read back afterwards. The details carry
        // it, so they cannot be written before this point, and a key of 0 or less stops the
        // contract.
        reg.RMT_PRIT = static_cast<std::int32_t>(
            TblNmVaMur->fieldByName(QStringLiteral("RMT_PRIT")).asInteger());
        if (reg.RMT_PRIT <= 0)
            throw platform::Exception(msg::claveNoAsignada(QStringLiteral("RMT_PRIT")));
    } catch (const std::exception& e) {
        throw platform::Exception(
            msg::errorGrabarDatos(reg.COD_EMPL, reg.NRO_CONT,
                                  general::TDtmGnLibre::LimpiarMensajeBD(platform::messageOf(e))));
    }

    // Its experience details, in the order they were found.
    try {
        // Each detail is taken by reference, so the keys and audit values given here stay in the
        // result. A contract without external experience skips the loop.
        for (TDetProceso& det : reg.ARR_EXPE) {
            TblNmPrtpd->close();
            TblNmPrtpd->paramByName(QStringLiteral("P_COD_EMPR")).setAsSmallInt(c.empresa);
            TblNmPrtpd->paramByName(QStringLiteral("P_ACT_ESTA")).setAsString(QStringLiteral("T"));
            TblNmPrtpd->open();
            TblNmPrtpd->cancel();
            TblNmPrtpd->insert();
            det.ACT_USUA = reg.ACT_USUA;
            det.ACT_HORA = platform::Now();
            det.ACT_ESTA = reg.ACT_ESTA;
            det.COD_EMPR = reg.COD_EMPR;
            det.RMT_PRIT = reg.RMT_PRIT;
            // Unlike the key of the result row, this one is asked for before posting, and it is
            // checked before the row is written.
            det.RMT_PRTD = general::ObtSiguienteConsecutivo(
                QStringLiteral("rmt_prtd"), QStringLiteral("nm_prtpd"), 1, TblNmPrtpd);
            if (det.RMT_PRTD <= 0)
                throw platform::Exception(msg::claveNoAsignada(QStringLiteral("RMT_PRTD")));
            const auto set = [this](const QString& name, const Variant& v) {
                TblNmPrtpd->fieldByName(name).setValue(v);
            };
            set(QStringLiteral("ACT_USUA"), det.ACT_USUA);
            set(QStringLiteral("ACT_HORA"), det.ACT_HORA);
            set(QStringLiteral("ACT_ESTA"), det.ACT_ESTA);
            set(QStringLiteral("COD_EMPR"), static_cast<int>(det.COD_EMPR));
            set(QStringLiteral("RMT_PRIT"), det.RMT_PRIT);
            set(QStringLiteral("RMT_PRTD"), det.RMT_PRTD);
            set(QStringLiteral("NOM_EMPR"), det.NOM_EMPR);
            set(QStringLiteral("FEC_INIC"), det.FEC_INIC);
            set(QStringLiteral("FEC_FINA"), det.FEC_FINA);
            set(QStringLiteral("DIA_EXPE"), static_cast<int>(det.DIA_EXPE));
            set(QStringLiteral("ANO_EXPE"), static_cast<int>(det.ANO_EXPE));
            TblNmPrtpd->post();
        }
    } catch (const std::exception& e) {
        throw platform::Exception(msg::errorGrabarDetalles(
            reg.COD_EMPL, reg.NRO_CONT,
            general::TDtmGnLibre::LimpiarMensajeBD(platform::messageOf(e))));
    }

    if (c.simulacion) {
        // A simulation keeps its result and details under state "T" and stops here: the request,
        // the contract and the salary history remain as they were.
        t.commit();
        return;
    }

    // The request is processed.
    if (c.conSolicitud) {
        Variant filas;
        QString error;
        // A nonzero return means that the statement failed, with the reason in error. Success
        // alone is not enough, so the number of rows is checked next.
        if (server.EjecutarSQL({SqlMarcarSolicitud, c.empresa, reg.RMT_SOLI}, filas, error) != 0)
            throw platform::Exception(error);
        // No row changed means that the request is no longer pending or no longer exists. Throwing
        // here takes back the result and the details already inserted for it.
        if (filas.toInt64() != 1)
            throw platform::Exception(msg::solicitudNoActualizada(
                reg.COD_EMPL, reg.NRO_CONT, reg.RMT_SOLI, static_cast<int>(filas.toInt64())));
    }

    if (actualizar) {
        // Only while the concept still holds the value the run read: a contract changed or
        // removed meanwhile (by another run too) changes no row.
        qint64 filas = 0;
        try {
            // The columns are filled in by arg, which replaces both places of %2. If concept 1
            // goes from 50000 to 60000, ant_fij1 takes 50000 and con_fij1 takes 60000, but only
            // where con_fij1 is still 50000. The values below must keep the order in which the
            // parameters appear in the text.
            const QString sql =
                QStringLiteral("update nm_contr set %1 = :ant_fij, %2 = :con_fij, %3 = :fec_fij "
                               "where cod_empr = :cod_empr and cod_empl = :cod_empl and nro_cont "
                               "= :nro_cont and coalesce(%2, 0) = :leido")
                    .arg(c.antFij, c.conFij, c.fecFij);
            filas = platform::appserver::ejecutarSQL(
                server, {sql, conceptoActual, reg.VAL_PRIT, vigencia,
                         static_cast<int>(reg.COD_EMPR), reg.COD_EMPL, reg.NRO_CONT, actual});
            // More than one row means that company, employee and number did not single out one
            // contract, so the change is refused.
            if (filas > 1)
                throw platform::Exception(msg::contratoNoActualizado(static_cast<int>(filas)));
        } catch (const std::exception& e) {
            throw platform::Exception(
                msg::errorActualizarContrato(reg.COD_EMPL, reg.NRO_CONT, platform::messageOf(e)));
        }
        // Tested outside the block above so that this message reaches the log as it is, not
        // wrapped as an update error.
        if (filas == 0)
            throw platform::Exception(msg::contratoCambio(reg.COD_EMPL, reg.NRO_CONT));
        // Comes after the update because the history copies the concepts from the contract as it
        // now stands.
        grabarHistorico(c, entrada, reg, vigencia);
    }
    t.commit();
}

// Adds one row to the salary history with the salary, the dates and the three concepts of the
// contract. It is called inside the transaction of grabarContrato, so a failure here also undoes
// the result and the contract update.
void TDtmNmVamur::grabarHistorico(const TCorrida& c, const TEntradaContrato& entrada,
                                  const TRegProceso& reg, TDateTime vigencia)
{
    // Read again because the earlier reading dates from leerContrato, before the update. The two
    // concepts that the run does not touch are copied from this reading.
    general::ReabrirConsulta(
        QryNmContr, QString(),
        {Variant(static_cast<int>(reg.COD_EMPR)), Variant(reg.COD_EMPL), Variant(reg.NRO_CONT)});
    try {
        general::ReabrirConsulta(QryNmHsuel, QString(),
                                 {Variant(static_cast<int>(reg.COD_EMPR)), Variant(reg.COD_EMPL),
                                  Variant(reg.NRO_CONT)});
        // Inserting fires QryNmHsuelNewRecord, which supplies the company, user, time and state,
        // so they are not repeated below.
        QryNmHsuel->insert();
        const auto set = [this](const QString& name, const Variant& v) {
            QryNmHsuel->fieldByName(name).setValue(v);
        };
        set(QStringLiteral("cod_empl"), reg.COD_EMPL);
        set(QStringLiteral("nro_cont"), reg.NRO_CONT);
        set(QStringLiteral("sue_basi"), reg.VAL_SUEL);
        set(QStringLiteral("fec_nove"), entrada.fec_suel);
        set(QStringLiteral("fec_repo"), reg.FEC_CALC);
        set(QStringLiteral("obs_erva"), msg::observacionHistorico());
        // An empty concept is copied as 0, a date as day 0.
        static const QString conceptos[][2] = {
            {QStringLiteral("con_fij1"), QStringLiteral("fec_fij1")},
            {QStringLiteral("con_fij2"), QStringLiteral("fec_fij2")},
            {QStringLiteral("con_fij3"), QStringLiteral("fec_fij3")},
        };
        // Copies all three concepts, the run's own included. That one is set again after the loop
        // with the new amount and its effective date, so those two assignments must stay last.
        for (const auto& [con, fec] : conceptos) {
            set(con, QryNmContr->fieldByName(con).asFloat());
            set(fec, QryNmContr->fieldByName(fec).asDateTime());
        }
        set(c.conFij, reg.VAL_PRIT);
        set(c.fecFij, vigencia);
        QryNmHsuel->post();
    } catch (const std::exception& e) {
        // The dataset is used again for the next contract, so a half-filled row must not stay
        // pending in it. The check is needed because the failure may have come while opening, with
        // no row to cancel.
        if (QryNmHsuel->active())
            QryNmHsuel->cancel();
        throw platform::Exception(
            msg::errorActualizarHistorico(reg.COD_EMPL, reg.NRO_CONT, platform::messageOf(e)));
    }
}

} // namespace bonus
