/*
 * Holds the data side of the bonus process: choosing contracts, removing results, and loading the
 * process parameters and scoring rules. The contract query has two forms, with or without a prior
 * request, and its statement, field definitions and order switch together in reasignarQBE.
 * Deletions by state or date range go through borrarResultados, which removes details and results
 * in one transaction, while the simulation clean-up also takes a lock on the company. Counting
 * simulations and loading parameters or rules share one temporary dataset lent by the main form,
 * so each of these calls replaces the rows the previous one left there.
 */
#include "DNmVamur.h"

#include "DComun.h"
#include "UGnDatasets.h"
#include "application.h"
#include "clock.h"
#include "exceptions.h"
#include "iappserver.h"
#include "strutils.h"

#include <algorithm>
#include <limits>

namespace bonus {

using platform::Variant;
using platform::appserver::IAppServer;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;

namespace msg {

QString parametrosNoDefinidos()
{
    return QStringLiteral("Los parametros del proceso no han sido definidos. Verifique los "
                          "parametros y vuelva a intentarlo.");
}

// The message names the table and column, so the user can find the parameter to correct. It is
// raised both when parameters load and when a column name is built from the number.
QString conceptoFijoInvalido(int valor)
{
    return QStringLiteral("El concepto fijo de los parámetros del proceso (NM_PRTPA.CON_FIJO) es "
                          "%1; debe ser 1, 2 o 3. Corrija los parámetros y vuelva a intentarlo.")
        .arg(valor);
}

// Shown by the direct clean-up as plain information: the deletion follows without an answer.
// borrarSimulacionPregunta is the text for the other path, where the user may refuse.
QString simulacionDetectada()
{
    return QStringLiteral("Se ha detectado un proceso en simulación.Los datos de simulación serán "
                          "eliminados del sistema.");
}

QString simulacionTitulo()
{
    return QStringLiteral("Simulación");
}

QString borrarSimulacionPregunta()
{
    return QStringLiteral("¿Desea borrar los datos de simulación existentes en la tabla?");
}

QString borrarSimulacionTitulo()
{
    return QStringLiteral("Borrar simulación");
}

QString nroRegistros(int registros)
{
    return QStringLiteral("Nro. Registros: %1").arg(registros);
}

// Raised when the server is first needed, not on construction, so the module can be created before
// the form has its connection.
QString sinConexion()
{
    return QStringLiteral(
        "El módulo de datos DtmNmVamur no tiene la conexión del formulario principal");
}

QString sinCdsTemporal()
{
    return QStringLiteral("El módulo de datos DtmNmVamur no tiene el conjunto de datos temporal "
                          "(CdsTemporal) del formulario principal");
}

} // namespace msg

namespace {

// The statements of the contract query, as the module's resource strings have them (the
// placeholder of the processed flag is filled with 'S').
const QString SqlSolicitudPrevia = QStringLiteral(
    "select a.cod_empl, a.nro_cont, b.nom_empl, b.ape_empl, a.sue_basi,      a.fec_ingr, "
    "a.fec_suel, a.cod_arbo, a.cod_ccos, a.cod_carg,      c.rmt_soli, c.fec_soli, a.ind_acti, "
    "a.cod_gpro, a.cod_tnom from nm_contr a, bi_emple b, nm_prtso c  where a.cod_empr = "
    "b.cod_empr and a.cod_empl = b.cod_empl    and a.cod_empr = c.cod_empr and a.cod_empl = "
    "c.cod_empl and a.nro_cont = c.nro_cont    and c.pro_cesa <> %1   and a.cod_empr = :cod_empr");
// With no request table in the join, each contract comes once per employee match, not once per
// open request. The constant 0 and getdate() stand in for the request's number and date, so both
// statements return the same column names.
const QString SqlSinSolicitud = QStringLiteral(
    "select a.cod_empl, a.nro_cont, b.nom_empl, b.ape_empl, a.sue_basi,      a.fec_ingr, "
    "a.fec_suel, a.cod_arbo, a.cod_ccos, a.cod_carg,0 as rmt_soli, getdate() as fec_soli,       "
    "a.ind_acti, a.cod_gpro, a.cod_tnom from nm_contr a, bi_emple b  where a.cod_empr = "
    "b.cod_empr and a.cod_empl = b.cod_empl    and a.cod_empr = :cod_empr");
// The order of the contract list: one contract's requests oldest first. Qualified, since the
// statement's tables share column names (ordenContratos gives it by result column).
const QString OrdenSolicitudPrevia =
    QStringLiteral("a.cod_empl, a.nro_cont, c.fec_soli, c.rmt_soli");
// Only the contract orders this list, because the request columns are constants here and would not
// separate any rows.
const QString OrdenSinSolicitud = QStringLiteral("a.cod_empl, a.nro_cont");

// A 16-bit field of a record read from a column as an integer (null reads as 0).
std::int16_t int16(const TField& f)
{
    return entero16(f.asInteger(), f.fieldName());
}

// For the flag columns read with S as yes and N as no. CargarPuntaje reads some of its flags by an
// exact comparison instead, so the two are not interchangeable.
bool esSi(const TField& f)
{
    return general::EsValorSi(f.asString(), QStringLiteral("S"), QStringLiteral("N"));
}

} // namespace

// The temporary dataset is borrowed: the module keeps the pointer and does not own it, so it must
// outlive its use here. Both it and the connection may be null until a method needs them.
TDtmNmVamur::TDtmNmVamur(QObject* owner, SDCOMConnection* connection, SClientDataSet* cdsTemporal)
    : QObject(owner), m_cdsTemporal(cdsTemporal)
{
    setObjectName(QStringLiteral("DtmNmVamur"));
    // Creates a dataset under its component name and provider. The module is its parent and
    // therefore deletes it, so the raw pointers kept in the members need no release.
    const auto dataset = [this](const char* name, const char* provider) {
        auto* ds = new SClientDataSet(this, QString::fromLatin1(name));
        ds->setProviderName(QString::fromLatin1(provider));
        return ds;
    };
    QryQBE = dataset("QryQBE", "DtsPQBE");
    QryGnEmpre = dataset("QryGnEmpre", "DtsGnEmpre");
    QryBiEdfor = dataset("QryBiEdfor", "DtsPBiEdfor");
    QryBiHvext = dataset("QryBiHvext", "DtsPBiHvext");
    QryNmContr = dataset("QryNmContr", "DtsPNmContr");
    QryNmHsuel = dataset("QryNmHsuel", "DtsPNmHsuel");
    QryDiasN = dataset("QryDiasN", "DtsPDiasN");
    QryNmPrtSo = dataset("QryNmPrtSo", "DtsPNmPrtSo");
    TblNmVaMur = dataset("TblNmVaMur", "DtsPNmVamurIns");
    TblNmPrtpd = dataset("TblNmPrtpd", "DtsPNmPrptdIns");

    // The contract query as the form resource has it, before any company is chosen.
    QryQBE->setCommandText(sentenciaContratos(true));
    // The company's type is declared here; its value is set by the beforeOpen hook.
    QryQBE->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    definirCamposQBE(true);
    QryQBE->beforeOpen = [this](SClientDataSet& ds) { QryQBEBeforeOpen(ds); };
    QryQBE->afterOpen = [this](SClientDataSet& ds) { QryQBEAfterOpen(ds); };
    QryQBE->onNewRecord = [this](SClientDataSet& ds) { QryQBENewRecord(ds); };

    // The datasets must all exist before these calls and before setConnection, which walks through
    // every one of them.
    prepararQryGnEmpre(*QryGnEmpre);
    definirConsultasAntiguedad();
    definirConsultasGeneracion();

    setConnection(connection);
}

TDtmNmVamur::~TDtmNmVamur() = default;

// Reaches all ten datasets. The temporary one is not in the list, as it belongs to the form, which
// connects it itself or leaves it as it is.
void TDtmNmVamur::setConnection(SDCOMConnection* connection)
{
    m_connection = connection;
    for (SClientDataSet* ds : {QryQBE, QryGnEmpre, QryBiEdfor, QryBiHvext, QryNmContr, QryNmHsuel,
                               QryDiasN, QryNmPrtSo, TblNmVaMur, TblNmPrtpd})
        ds->setRemoteServer(connection);
}

// The way to the server for statements that do not go through a dataset. A missing connection
// becomes a readable error here, not a null dereference.
IAppServer& TDtmNmVamur::appServer() const
{
    if (!m_connection)
        throw platform::Exception(msg::sinConexion());
    return m_connection->AppServer();
}

// Every user of the temporary dataset gets it through this check, so a module built without one
// fails with a message at the first query.
SClientDataSet& TDtmNmVamur::cdsTemporal() const
{
    if (!m_cdsTemporal)
        throw platform::Exception(msg::sinCdsTemporal());
    return *m_cdsTemporal;
}

// Without a handler the answer is false, which a question reads as "no": nothing is deleted unless
// someone can confirm it.
bool TDtmNmVamur::prompt(PromptKind kind, const QString& text, const QString& caption) const
{
    if (!m_prompt)
        return false;
    return m_prompt(kind, text, caption);
}

// ---- Contract selection ------------------------------------------------------------------------

QString TDtmNmVamur::sentenciaContratos(bool pboSolicitudPrevia)
{
    // Only the first statement has a placeholder; filled with 'S' it reads c.pro_cesa <> 'S',
    // which leaves out requests already processed.
    return pboSolicitudPrevia ? SqlSolicitudPrevia.arg(QStringLiteral("'S'")) +
                                    QStringLiteral(" order by ") + OrdenSolicitudPrevia
                              : SqlSinSolicitud + QStringLiteral(" order by ") + OrdenSinSolicitud;
}

// The same order as the statement's own, given by result column without table prefixes. The two
// must change together, or a list sorted from here would differ from the one the query returns.
QString TDtmNmVamur::ordenContratos(bool pboSolicitudPrevia)
{
    return pboSolicitudPrevia ? QStringLiteral("cod_empl, nro_cont, fec_soli, rmt_soli")
                              : QStringLiteral("cod_empl, nro_cont");
}

// Defines the fields from scratch each time, because the request's two fields sit in the middle,
// between cod_carg and ind_acti, and could not be appended later in that position.
void TDtmNmVamur::definirCamposQBE(bool conSolicitud)
{
    QryQBE->clearFieldDefs();
    QList<FieldDef> defs = {
        campo("cod_empl", FieldType::Float, 0, QStringLiteral("Identificación")),
        campo("nro_cont", FieldType::String, 12, QStringLiteral("Contrato")),
        campo("nom_empl", FieldType::String, 25, QStringLiteral("Nombre")),
        campo("ape_empl", FieldType::String, 40, QStringLiteral("Apellido")),
        campo("fec_ingr", FieldType::DateTime, 0, QStringLiteral("Fecha de Ingreso")),
        campo("fec_suel", FieldType::DateTime, 0, QStringLiteral("Fecha de sueldo")),
        campoMoneda("sue_basi", QStringLiteral("Sueldo Básico")),
        campo("cod_arbo", FieldType::SmallInt, 0, QStringLiteral("Arbol")),
        campo("cod_ccos", FieldType::SmallInt, 0, QStringLiteral("Centro de Costo")),
        campo("cod_carg", FieldType::String, 6, QStringLiteral("Cargo")),
    };
    // Without requests these two fields are left undefined, even though the statement still
    // returns columns of those names.
    if (conSolicitud) {
        defs << campo("rmt_soli", FieldType::Integer, 0, QStringLiteral("Solicitud"))
             << campo("fec_soli", FieldType::DateTime, 0, m_fecSoliLabel);
    }
    defs << campo("ind_acti", FieldType::String, 1, QStringLiteral("Indicador de actividad"))
         << campo("cod_gpro", FieldType::SmallInt, 0, QStringLiteral("Grupo de prototipo"))
         << campo("cod_tnom", FieldType::SmallInt, 0, QStringLiteral("Tipo de nomina"));
    for (const FieldDef& d : defs)
        QryQBE->addFieldDef(d);
}

// Null when the list has no requests or is closed, so a caller must test the pointer before
// reading. The field is looked up at each call, since redefining the fields would leave a stored
// pointer stale.
TField* TDtmNmVamur::QryQBErmt_soli() const
{
    return m_solicitudPrevia && QryQBE->active() ? QryQBE->findField(QStringLiteral("rmt_soli"))
                                                 : nullptr;
}

TField* TDtmNmVamur::QryQBEfec_soli() const
{
    return m_solicitudPrevia && QryQBE->active() ? QryQBE->findField(QStringLiteral("fec_soli"))
                                                 : nullptr;
}

// Rewrites the statement even when the mode stays the same, which drops whatever conditions or
// order had been added to it. The fields are rebuilt only when the mode really changes.
void TDtmNmVamur::reasignarQBE(bool pboSolicitudPrevia)
{
    // Closed first, since both the statement and the field definitions are replaced below. The
    // dataset is left closed; opening it is up to the caller.
    QryQBE->close();
    QryQBE->setCommandText(sentenciaContratos(pboSolicitudPrevia));
    // The new text takes the place of the old one, so the parameter's type is declared again.
    QryQBE->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    if (!pboSolicitudPrevia) {
        // The request fields are freed.
        if (m_solicitudPrevia)
            definirCamposQBE(false);
    } else if (!m_solicitudPrevia) {
        // Created again, with the label the module gives them.
        m_fecSoliLabel = QStringLiteral("Fecha de Solicitud");
        definirCamposQBE(true);
    }
    // Stored after the comparisons above, which need the previous mode, and before the signal, so
    // that its receivers already see the new one.
    m_solicitudPrevia = pboSolicitudPrevia;
    Q_EMIT inicializarQBE();
}

// Runs at every opening, so the list follows the current company without its callers passing it.
void TDtmNmVamur::QryQBEBeforeOpen(SClientDataSet& DataSet)
{
    general::AsignarParamEmpresa(DataSet);
}

// Reports the number of rows loaded, so the form's count is renewed each time the query opens.
void TDtmNmVamur::QryQBEAfterOpen(SClientDataSet& DataSet)
{
    Q_EMIT nroRegistros(msg::nroRegistros(DataSet.recordCount()));
}

void TDtmNmVamur::QryQBENewRecord(SClientDataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("COD_EMPR")).setAsInteger(platform::Application::tag());
    DataSet.fieldByName(QStringLiteral("ACT_USUA")).setAsString(CodiUsua());
    DataSet.fieldByName(QStringLiteral("ACT_HORA")).setAsDateTime(platform::Now());
    DataSet.fieldByName(QStringLiteral("ACT_ESTA")).setAsString(QStringLiteral("A"));
}

void TDtmNmVamur::QryQBEAfterEdit(SClientDataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("ACT_USUA")).setAsString(CodiUsua());
    DataSet.fieldByName(QStringLiteral("ACT_HORA")).setAsDateTime(platform::Now());
    DataSet.fieldByName(QStringLiteral("ACT_ESTA")).setAsString(QStringLiteral("M"));
}

// ---- Result clean-up ---------------------------------------------------------------------------

qint64 TDtmNmVamur::borrarResultados(int empresa, const QString& condicion,
                                     const QList<Variant>& valores)
{
    // The details first, while their results can still be found; both in one transaction.
    const QString detalles =
        QStringLiteral("delete from nm_prtpd where cod_empr = :PSM_COD_EMPR and rmt_prit in "
                       "(select rmt_prit from nm_vamur where cod_empr = :PSM_COD_EMPR and %1)")
            .arg(condicion);
    // The condition goes into both statements as text, so they choose the same results. It must
    // name columns of nm_vamur and carry its values as parameters, not inside the text.
    const QString resultados =
        QStringLiteral("delete from nm_vamur where cod_empr = :PSM_COD_EMPR and %1").arg(condicion);
    // Statement first, then the company, then the values in the order in which the condition names
    // its parameters. The company is passed once although the first statement uses it twice.
    QList<Variant> request{detalles, empresa};
    request << valores;
    IAppServer& server = appServer();
    // Started after the server has been obtained and before the first deletion, so that both
    // statements fall inside it.
    Transaccion t(server);
    platform::appserver::ejecutarSQL(server, request);
    // Only the statement changes; company and values stay in place because both texts take the
    // same parameters in the same order.
    request[0] = resultados;
    // The count kept is that of this second statement, so the details removed before it are not
    // included in what the caller receives.
    const qint64 borrados = platform::appserver::ejecutarSQL(server, request);
    // Reached only if neither statement raised, so results are not committed without the removal
    // of their details.
    t.commit();
    return borrados;
}

// The short form works on the current company.
bool TDtmNmVamur::BorrarSimulacion(bool pBoBorradoDirecto)
{
    return BorrarSimulacion(pBoBorradoDirecto, platform::Application::tag());
}

// False means there was nothing to clean or the user declined. In direct mode the notice's answer
// is ignored, so the clean-up goes on even when no prompt handler is set.
bool TDtmNmVamur::BorrarSimulacion(bool pBoBorradoDirecto, int pSmCodEmpr)
{
    if (!haySimulacion(pSmCodEmpr))
        return false;
    if (pBoBorradoDirecto) {
        prompt(PromptKind::Information, msg::simulacionDetectada(), msg::simulacionTitulo());
    } else if (!prompt(PromptKind::Question, msg::borrarSimulacionPregunta(),
                       msg::borrarSimulacionTitulo())) {
        return false;
    }
    EliminarSimulacion(pSmCodEmpr);
    return true;
}

// Counts the rows in state T, the simulated ones, and uses the temporary dataset, whose previous
// rows are lost.
bool TDtmNmVamur::haySimulacion(int pSmCodEmpr)
{
    SClientDataSet& tmp = cdsTemporal();
    tmp.close();
    tmp.setCommandText(QStringLiteral(" select count(*) as can_regi from nm_vamur where cod_empr "
                                      "= :cod_empr and act_esta = :act_esta"));
    tmp.paramByName(QStringLiteral("cod_empr")).setAsInteger(pSmCodEmpr);
    tmp.paramByName(QStringLiteral("act_esta")).setAsString(QStringLiteral("T"));
    tmp.open();
    // The count is read by position. The test for an empty result comes first, so that no field is
    // read without a row.
    const bool hay = !tmp.isEmpty() && tmp.field(0).asInteger() != 0;
    if (!hay) {
        // The company has no simulated rows left, so it is dropped from the list of companies
        // still to be cleaned.
        m_simuladas.remove(pSmCodEmpr);
        return false;
    }
    // The simulated rows of a company that another session is generating right now are that
    // run's own: they are not counted here, and a later clean-up takes them.
    const TBloqueoEmpresa bloqueo(*this, pSmCodEmpr, std::nothrow);
    // True only when this session could take the company's lock. The lock is local to this call,
    // and EliminarSimulacion takes one of its own for the deletion.
    return bloqueo.tomado();
}

void TDtmNmVamur::EliminarSimulacion(int pSmCodEmpr)
{
    // Held while deleting: a run of this company started meanwhile elsewhere keeps its rows.
    const TBloqueoEmpresa bloqueo(*this, pSmCodEmpr, std::nothrow);
    // Leaves quietly when the lock is held elsewhere. The company stays in m_simuladas, so
    // empresasSimuladas still lists it for a later attempt.
    if (!bloqueo.tomado())
        return;
    // Forgotten only after the deletion has returned: if it raises, the company remains listed as
    // having simulated rows.
    borrarResultados(pSmCodEmpr, QStringLiteral("act_esta = :PST_ACT_ESTA"), {QStringLiteral("T")});
    m_simuladas.remove(pSmCodEmpr);
}

// Deletes the current company's results in a range of process dates and returns how many. An empty
// state places no condition on it, so simulated and definitive results go alike.
qint64 TDtmNmVamur::BorrarPrimas(TDateTime pDtFecInic, TDateTime pDtFecFina,
                                 const QString& pStActEsta)
{
    QString condicion = QStringLiteral("fec_proc between :PDT_FEC_INIC and :PDT_FEC_FINA");
    // Both limits lose their time of day, so a range given as 1 March 15:00 to 31 March 09:00 runs
    // from the start of the 1st to the start of the 31st, both included.
    QList<Variant> valores{pDtFecInic.datePart(), pDtFecFina.datePart()};
    if (!pStActEsta.isEmpty()) {
        // The condition and its value are added together, after the two dates, since
        // borrarResultados needs the values in the order of the parameters.
        condicion += QStringLiteral(" and act_esta = :PST_ACT_ESTA");
        valores << pStActEsta;
    }
    return borrarResultados(platform::Application::tag(), condicion, valores);
}

// Passes no state, so the clean-up before a report follows the default of BorrarPrimas.
qint64 TDtmNmVamur::LimpiarReporte(TDateTime pDtFechaInic, TDateTime pDtFechaFina)
{
    return BorrarPrimas(pDtFechaInic, pDtFechaFina);
}

QList<int> TDtmNmVamur::empresasSimuladas() const
{
    // Copied and sorted, so the companies come in ascending order whatever order the container
    // keeps, and the caller can clean them while m_simuladas shrinks.
    QList<int> list(m_simuladas.begin(), m_simuladas.end());
    std::sort(list.begin(), list.end());
    return list;
}

// ---- Process parameters and scoring rules ------------------------------------------------------

QString TDtmNmVamur::columnaConcepto(const QString& pStRaiz, int pSmConcepto)
{
    // The range is checked before the number becomes part of a column name. With root "abc",
    // concept 2 gives "abc2", while 0 or 4 raises instead of naming a column outside the three.
    if (pSmConcepto < 1 || pSmConcepto > 3)
        throw platform::Exception(msg::conceptoFijoInvalido(pSmConcepto));
    return pStRaiz + QString::number(pSmConcepto);
}

// A negative company means no load has been recorded. Comparing with the current company makes the
// parameters stale as soon as the user changes to another one.
bool TDtmNmVamur::parametrosVigentes() const
{
    return m_parametrosEmpresa >= 0 && m_parametrosEmpresa == platform::Application::tag();
}

// Needs a row in both NM_PRTPA and bi_param. If either is missing it returns false, and the
// caller's record keeps its former values, as it does when a check raises.
bool TDtmNmVamur::VerificarParametros(TParametros& pParametros)
{
    const int empresa = platform::Application::tag();
    SClientDataSet& tmp = cdsTemporal();
    // Read into a copy: the record changes only when the company has all its parameters.
    TParametros p = pParametros;

    tmp.close();
    tmp.setCommandText(QStringLiteral("SELECT * FROM NM_PRTPA WHERE COD_EMPR = :COD_EMPR "));
    tmp.paramByName(QStringLiteral("COD_EMPR")).setAsSmallInt(empresa);
    tmp.open();
    // Kept in a variable because the dataset is reused for the second table below, after which its
    // emptiness would tell about bi_param.
    const bool hayPrtpa = !tmp.isEmpty();
    if (hayPrtpa) {
        tmp.first();
        p.SolicPrevia = esSi(tmp.fieldByName(QStringLiteral("prv_soli")));
        // C gives C, and both G and A give A. Any other value changes nothing, so the calendar
        // already in the caller's record stays.
        const QString cale = tmp.fieldByName(QStringLiteral("tip_cale")).asString();
        if (cale == QLatin1String("C"))
            p.TipoCalendario = QLatin1Char('C');
        else if (cale == QLatin1String("G") || cale == QLatin1String("A"))
            p.TipoCalendario = QLatin1Char('A');
        p.ExplabValidExpi = esSi(tmp.fieldByName(QStringLiteral("val_expi")));
        p.ExplabValidExpe = esSi(tmp.fieldByName(QStringLiteral("val_expe")));
        p.ExplabMaxAnos = int16(tmp.fieldByName(QStringLiteral("max_anos")));
        p.ConceptoFijo = int16(tmp.fieldByName(QStringLiteral("con_fijo")));
        p.CodUniversidad = tmp.fieldByName(QStringLiteral("cod_univ")).asString();
        p.CodEspecializa = tmp.fieldByName(QStringLiteral("cod_espe")).asString();
        // Checked while the values are still in the copy, so a wrong concept does not reach the
        // caller. Later, columnaConcepto relies on the same range.
        if (p.ConceptoFijo < 1 || p.ConceptoFijo > 3)
            throw platform::Exception(msg::conceptoFijoInvalido(p.ConceptoFijo));
    }

    // All columns of NM_PRTPA must have been read by now, since this query takes over the dataset.
    general::ReabrirConsulta(&tmp,
                             QStringLiteral("select * from bi_param where cod_empr = :cod_empr"),
                             {Variant(static_cast<std::int64_t>(empresa))});
    const bool hayParam = !tmp.isEmpty();
    if (hayParam) {
        tmp.first();
        p.BI_VAL_FECH = esSi(tmp.fieldByName(QStringLiteral("VAL_FECH")));
        p.BI_FEC_EXPE = tmp.fieldByName(QStringLiteral("FEC_EXPE")).asDateTime();
        p.BI_COD_MODF = tmp.fieldByName(QStringLiteral("COD_MODF")).asString();
        p.BI_COD_MODI = tmp.fieldByName(QStringLiteral("COD_MODI")).asString();
    }

    if (!hayPrtpa || !hayParam)
        return false;
    pParametros = p;
    // Compared by address: only a load into the shared record marks the company as loaded. Filling
    // some other record leaves parametrosVigentes as it was.
    if (&pParametros == &gParametros)
        m_parametrosEmpresa = empresa;
    return true;
}

// Loads the scoring rules of one position of the current company. The query brings the rules of
// all its positions, and locate then moves to the one asked for.
bool TDtmNmVamur::CargarPuntaje(TPuntaje& pPuntaje, const QString& pStCodCarg)
{
    const int empresa = platform::Application::tag();
    SClientDataSet& tmp = cdsTemporal();
    general::ReabrirConsulta(&tmp,
                             QStringLiteral(" SELECT  * FROM NM_PRTPU A WHERE  A.COD_EMPR = "
                                            ":cod_empr"),
                             {Variant(static_cast<std::int64_t>(empresa))});
    if (tmp.isEmpty() || !tmp.locate(QStringLiteral("cod_carg"), {pStCodCarg})) {
        // Without rules the record goes back to its defaults, so no points of an earlier position
        // remain. Its own cod_carg is kept, which is the former code and not the one just sought.
        TPuntaje vacio;
        vacio.cod_carg = pPuntaje.cod_carg;
        pPuntaje = vacio;
        return false;
    }
    // Starts from a fresh record and not from the caller's, so the list of details begins empty
    // and nothing carries over from the previous position.
    TPuntaje p;
    p.cod_carg = pStCodCarg;
    p.Minimo = int16(tmp.fieldByName(QStringLiteral("pun_mini")));
    p.Maximo = int16(tmp.fieldByName(QStringLiteral("pun_maxi")));
    p.ExpLab_PorAno = int16(tmp.fieldByName(QStringLiteral("exl_ppan")));
    p.EduFor_TitUniv = int16(tmp.fieldByName(QStringLiteral("edf_pptu")));
    p.EduFor_TitEspe = int16(tmp.fieldByName(QStringLiteral("edf_pphe")));
    // Stricter than esSi: anything other than a capital "S", an empty value included, counts as
    // no. Of the flags below only val_dire goes through esSi.
    const auto exactoS = [&tmp](const char* name) {
        return tmp.fieldByName(QString::fromLatin1(name)).asString() == QLatin1String("S");
    };
    p.seg_tuni = exactoS("seg_tuni");
    p.val_anex = exactoS("val_anex");
    p.can_anex = int16(tmp.fieldByName(QStringLiteral("can_anex")));
    p.val_omac = exactoS("val_omac");
    p.val_stea = exactoS("val_stea");
    p.can_stea = int16(tmp.fieldByName(QStringLiteral("can_stea")));
    p.val_dire = esSi(tmp.fieldByName(QStringLiteral("val_dire")));
    p.por_dire = tmp.fieldByName(QStringLiteral("por_dire")).asFloat();
    p.tex_dire = tmp.fieldByName(QStringLiteral("tex_dire")).asString();
    // The details are read last because they reuse the same dataset: once it closes, the row of
    // NM_PRTPU is gone. Without this flag arr_omac stays empty.
    if (p.val_omac) {
        tmp.close();
        tmp.setCommandText(QStringLiteral(
            "select * from nm_prtdp where cod_empr = :cod_empr and cod_carg = :cod_carg"));
        tmp.paramByName(QStringLiteral("cod_carg")).setAsString(pStCodCarg);
        tmp.paramByName(QStringLiteral("cod_empr")).setAsInteger(empresa);
        tmp.open();
        // Room for all rows is taken in one step, as the number is known once the query is open;
        // with no rows the loop below does nothing.
        p.arr_omac.reserve(tmp.recordCount());
        for (tmp.first(); !tmp.eof(); tmp.next())
            p.arr_omac << TDetPuntaje{tmp.fieldByName(QStringLiteral("cod_modi")).asString(),
                                      tmp.fieldByName(QStringLiteral("tip_educ")).asString(),
                                      int16(tmp.fieldByName(QStringLiteral("can_hora"))),
                                      int16(tmp.fieldByName(QStringLiteral("val_punt")))};
    }
    // Handed over only when everything has been read, so a failure on the way leaves the caller's
    // record untouched.
    pPuntaje = p;
    return true;
}

} // namespace bonus
