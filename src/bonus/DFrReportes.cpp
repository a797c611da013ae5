/*
 * Builds and prints the reports on the technical bonus results: a general listing, a resolution
 * and its annex. The constructor declares the client datasets, and each report is built from its
 * template on first use and then kept with its data sources and callbacks. Imprimir prepares the
 * pages, and while it does so the engine calls back for variables, which are answered from the
 * main form's environment, the clock or the current row of QryNmVaMurRep. Preparing the annex also
 * reopens QryNmPrtpd for the result at hand, so the position of QryNmVaMurRep decides what both
 * the variables and the details show.
 */
#include "DFrReportes.h"

#include "DComun.h"
#include "application.h"
#include "clock.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"
#include "previewservice.h"
#include "strutils.h"

namespace bonus {

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::report::Report;

namespace msg {

// Raised by Imprimir when a preview is asked for with Disenar set and no design handler is
// installed; the text tells the user which option to clear.
QString disenadorNoDisponible()
{
    return QStringLiteral("El diseñador de reportes no está disponible: desmarque Disenar para ver "
                          "la vista previa.");
}

QString tituloListado()
{
    return QStringLiteral("Listado general de prima técnica");
}

QString tituloResolucion()
{
    return QStringLiteral("Resoluciones de prima técnica");
}

QString tituloAnexo()
{
    return QStringLiteral("Anexos de liquidación de prima técnica");
}

} // namespace msg

namespace {

// These names serve twice: they pick the built-in template, and Imprimir compares them with the
// name of the report's template to choose a title. Both uses must keep the same spelling.
const QString PlantillaListado = QStringLiteral("PrimaTecnicaListado");
const QString PlantillaResolucion = QStringLiteral("PrimaTecnicaResolucion");
const QString PlantillaAnexo = QStringLiteral("PrimaTecnicaAnexo");

// The program the listing names in its footer.
const QString NombrePrograma = QStringLiteral("ZNmVamur");

// Calling an empty std::function would throw, so a member of the environment that was not set
// gives an empty string here.
QString llamar(const std::function<QString()>& f)
{
    return f ? f() : QString();
}

// A date the result row holds, as the reports print it; a result without the date holds day 0,
// which prints as nothing rather than as 30/12/1899.
QString fechaTexto(const platform::dataset::TField& f)
{
    // The day 0 test stands beside the null test because a default TDateTime is a real value that
    // the format call would print as a date.
    if (f.isNull() || f.asDateTime() == platform::TDateTime())
        return {};
    // The Spanish settings are passed explicitly, so the text does not follow the settings of the
    // machine. 5 March 2024 comes out as 05/03/2024.
    return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), f.asDateTime(),
                                    platform::FormatSettings::spanish());
}

// What the report engine raises reaches the caller as a plain error with the same message.
template <typename F>
auto comoErrorSimple(F&& f)
{
    // Runs the callable and hands back its result. Something thrown that does not derive from
    // std::exception passes through unchanged.
    try {
        return f();
    } catch (const platform::Exception&) {
        // This handler stands before the general one, and the bare rethrow keeps the exception's
        // own type, so a caller can still tell a more specific platform error apart.
        throw;
    } catch (const std::exception& e) {
        // The text is read as UTF-8, so accented letters in an engine message survive only if the
        // engine wrote them in that encoding.
        throw platform::Exception(QString::fromUtf8(e.what()));
    }
}

} // namespace

// Every dataset is created as a child of the module, so Qt deletes them with it. The connection is
// handed out last, once all four exist, and it may be null at this point and come later through
// setConnection().
TDtmFrReportes::TDtmFrReportes(QObject* owner, SDCOMConnection* connection) : QObject(owner)
{
    setObjectName(QStringLiteral("DtmFrReportes"));

    // The listing's own query. No hook fills its parameters here, so whoever opens it must first
    // give the company and both dates; the types are fixed now and the values come later. The
    // range is inclusive at both ends, as BETWEEN is.
    QryNmVaMur = new SClientDataSet(this, QStringLiteral("QryNmVaMur"));
    QryNmVaMur->setProviderName(QStringLiteral("DtsPNmVaMur"));
    QryNmVaMur->setCommandText(QStringLiteral(
        "select a.fec_proc, a.fec_calc, a.cod_empl, a.nro_cont, c.nom_empl, c.ape_empl, "
        "a.con_fijo, a.val_suel, a.por_prit, a.val_prit, a.fec_anti "
        "from nm_vamur a, nm_contr b, bi_emple c "
        "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.nro_cont = b.nro_cont "
        "and a.cod_empr = c.cod_empr and a.cod_empl = c.cod_empl "
        "and a.cod_empr = :cod_empr and a.fec_proc between :fec_ini and :fec_fina "
        "order by a.fec_proc, a.cod_empl, a.nro_cont, a.rmt_prit"));
    QryNmVaMur->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryNmVaMur->paramByName(QStringLiteral("fec_ini")).setDataType(FieldType::DateTime);
    QryNmVaMur->paramByName(QStringLiteral("fec_fina")).setDataType(FieldType::DateTime);
    for (const FieldDef& f :
         {campo("fec_proc", FieldType::DateTime, 0, QStringLiteral("Fecha de proceso")),
          campo("fec_calc", FieldType::DateTime, 0, QStringLiteral("Fecha de solicitud")),
          campo("cod_empl", FieldType::Float, 0, QStringLiteral("Identificaci{on")),
          campo("nro_cont", FieldType::String, 12, QStringLiteral("Contrato")),
          campo("nom_empl", FieldType::String, 25, QStringLiteral("NOmbre")),
          campo("ape_empl", FieldType::String, 40, QStringLiteral("Apellido")),
          campo("con_fijo", FieldType::Integer, 0, QStringLiteral("Concepto fijo")),
          campoMoneda("val_suel", QStringLiteral("Sueldo basico")),
          campo("por_prit", FieldType::Float, 0, QStringLiteral("Porcentaje prima tecnica")),
          campoMoneda("val_prit", QStringLiteral("Valor prima tecnica")),
          campo("fec_anti", FieldType::DateTime, 0, QString())})
        QryNmVaMur->addFieldDef(f);

    // The text ends in a plain condition, with no ORDER BY, so that further conditions and an
    // order can be appended to it. The inner join with bi_cargo means that a result whose position
    // is not found there does not appear.
    QryNmVaMurRep = new SClientDataSet(this, QStringLiteral("QryNmVaMurRep"));
    QryNmVaMurRep->setProviderName(QStringLiteral("DtsPNmVaMurRep"));
    QryNmVaMurRep->setCommandText(QStringLiteral(
        "select a.fec_proc, a.fec_calc, b.cod_empl, b.nro_cont, c.nom_empl, c.ape_empl, "
        "a.cod_carg, d.gra_carg, d.nom_carg, a.nom_prof, a.fec_term, a.nom_espe, a.fec_grad, "
        "a.tex_expe, a.val_educ, a.val_expe, a.val_anti, a.tit_espe, a.tit_esph, a.por_reaj, "
        "a.con_fijo, a.val_suel, a.por_prit, a.val_prit, a.rmt_prit, a.fec_anti "
        "from nm_vamur a, nm_contr b, bi_emple c, bi_cargo d "
        "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.nro_cont = b.nro_cont "
        "and a.cod_empr = c.cod_empr and a.cod_empl = c.cod_empl "
        "and a.cod_empr = d.cod_empr and a.cod_carg = d.cod_carg "
        "and a.cod_empr = :cod_empr"));
    QryNmVaMurRep->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    for (const FieldDef& f :
         {campo("fec_proc", FieldType::DateTime, 0, QStringLiteral("Fecha de proceso")),
          campo("fec_calc", FieldType::DateTime, 0, QStringLiteral("Fecha de solicitud")),
          campo("cod_empl", FieldType::Float, 0, QStringLiteral("Identificacion")),
          campo("nro_cont", FieldType::String, 12, QStringLiteral("Contrato")),
          campo("nom_empl", FieldType::String, 25, QStringLiteral("Nombre")),
          campo("ape_empl", FieldType::String, 40, QStringLiteral("Apellido")),
          campo("cod_carg", FieldType::String, 6, QStringLiteral("Cargo")),
          campo("gra_carg", FieldType::String, 4, QStringLiteral("Grado")),
          campo("nom_carg", FieldType::String, 40, QStringLiteral("Nombre del cargo")),
          campo("nom_prof", FieldType::String, 80, QStringLiteral("Profesion")),
          campo("fec_term", FieldType::DateTime, 0, QStringLiteral("Fecha Termino")),
          campo("nom_espe", FieldType::String, 80, QStringLiteral("Posgrado")),
          campo("fec_grad", FieldType::DateTime, 0, QStringLiteral("fecha de grado")),
          campo("tex_expe", FieldType::String, 250, QStringLiteral("Experiencia")),
          campo("val_educ", FieldType::Float, 0, QStringLiteral("% Educacion")),
          campo("val_expe", FieldType::Float, 0, QStringLiteral("% Experiencia")),
          campo("val_anti", FieldType::SmallInt, 0, QStringLiteral("Antiguedad")),
          campo("tit_espe", FieldType::String, 1, QStringLiteral("Titulo de especializacion")),
          campo("tit_esph", FieldType::String, 1,
                QStringLiteral("Titulo de especializacion homologado")),
          campo("por_reaj", FieldType::Float, 0, QStringLiteral("Porcentaje de reajuste")),
          campo("con_fijo", FieldType::Integer, 0, QStringLiteral("Concepto fijo")),
          campoMoneda("val_suel", QStringLiteral("Sueldo basico")),
          campo("por_prit", FieldType::Float, 0, QStringLiteral("Porcentaje de prima técnica")),
          campoMoneda("val_prit", QStringLiteral("Valor de prima técnica")),
          campo("rmt_prit", FieldType::Integer, 0, QStringLiteral("Consecutivo")),
          campo("fec_anti", FieldType::DateTime, 0, QStringLiteral("Fecha de antigüedad"))})
        QryNmVaMurRep->addFieldDef(f);
    // The company is filled in at each opening and not once here, so a change of the current
    // company takes effect the next time the dataset opens.
    QryNmVaMurRep->beforeOpen = [this](SClientDataSet& ds) { QryNmVaMurRepBeforeOpen(ds); };

    QryGnEmpre = new SClientDataSet(this, QStringLiteral("QryGnEmpre"));
    prepararQryGnEmpre(*QryGnEmpre);

    // Dividing by 360.0 and not 360 keeps the fraction even for a whole number of days: 540 days
    // give 1.5 years, where an integer division would give 1.
    QryNmPrtpd = new SClientDataSet(this, QStringLiteral("QryNmPrtpd"));
    QryNmPrtpd->setProviderName(QStringLiteral("DtsPNmPrtpd"));
    QryNmPrtpd->setCommandText(QStringLiteral(
        "select nom_empr, fec_inic, fec_fina, dia_expe, dia_expe / 360.0 as ano_expe from "
        "nm_prtpd where cod_empr = :cod_empr and rmt_prit = :rmt_prit order by rmt_prtd"));
    QryNmPrtpd->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryNmPrtpd->paramByName(QStringLiteral("rmt_prit")).setDataType(FieldType::Integer);
    for (const FieldDef& f : {campo("NOM_EMPR", FieldType::String, 80, QStringLiteral("Empresa")),
                              campo("FEC_INIC", FieldType::DateTime, 0, QStringLiteral("Desde")),
                              campo("FEC_FINA", FieldType::DateTime, 0, QStringLiteral("Hasta")),
                              campo("DIA_EXPE", FieldType::Float, 0, QStringLiteral("Dias lab.")),
                              campo("ANO_EXPE", FieldType::Float, 0, QStringLiteral("Años"))})
        QryNmPrtpd->addFieldDef(f);

    // The listing prints its own query until setFrxDBDtsNmVaMur chooses another dataset.
    m_listado = QryNmVaMur;
    setConnection(connection);
}

TDtmFrReportes::~TDtmFrReportes() = default;

// Gives the new connection to all four datasets, so a dataset added to the module must be added to
// this list as well or it keeps no remote server.
void TDtmFrReportes::setConnection(SDCOMConnection* connection)
{
    m_connection = connection;
    for (SClientDataSet* ds : {QryNmVaMur, QryNmVaMurRep, QryGnEmpre, QryNmPrtpd})
        ds->setRemoteServer(connection);
}

// Fills the slot it receives, one of the three report members, on the first call and returns the
// same report afterwards. That is why a layout changed in the designer is still there at the next
// print.
Report& TDtmFrReportes::plantilla(std::unique_ptr<Report>& report, const QString& name)
{
    if (!report) {
        // Built in a local pointer and moved into the slot once complete. If loading the template
        // raises, the slot stays empty and the next call tries again.
        auto r = std::make_unique<Report>(platform::report::ReportTemplate::builtin(name));
        r->addDataSource(QStringLiteral("QryGnEmpre"), QryGnEmpre);
        report = std::move(r);
    }
    return *report;
}

// Returns the listing ready to prepare. The reference stays valid as long as the module, which
// owns the report.
Report& TDtmFrReportes::frxReport()
{
    // Must be read before plantilla() runs, since that call fills the member and the test would
    // then be false even on the first use.
    const bool nuevo = !m_frxReport;
    Report& r = plantilla(m_frxReport, PlantillaListado);
    if (nuevo)
        r.setVariableCallback(
            [this](const QString& name, Variant& value) { return frxReportGetValue(name, value); });
    // Done at every call, unlike the callback, because the dataset behind the listing can be
    // switched between two prints.
    r.addDataSource(QStringLiteral("NM_VAMUR"), m_listado);
    return r;
}

// The resolution takes its rows from QryNmVaMurRep whatever the listing prints, so its source and
// callback are attached once, when the report is created.
Report& TDtmFrReportes::FrxResolucion()
{
    const bool nuevo = !m_frxResolucion;
    Report& r = plantilla(m_frxResolucion, PlantillaResolucion);
    if (nuevo) {
        r.addDataSource(QStringLiteral("Resol"), QryNmVaMurRep);
        r.setVariableCallback([this](const QString& name, Variant& value) {
            return FrxResolucionGetValue(name, value);
        });
    }
    return r;
}

// The annex shares the rows and the variable callback of the resolution, so both documents give
// the same texts for one result, and adds the experience details as a second source.
Report& TDtmFrReportes::frxAnexo()
{
    const bool nuevo = !m_frxAnexo;
    Report& r = plantilla(m_frxAnexo, PlantillaAnexo);
    if (nuevo) {
        r.addDataSource(QStringLiteral("Resol"), QryNmVaMurRep);
        r.addDataSource(QStringLiteral("NM_PRTPD"), QryNmPrtpd);
        r.setVariableCallback([this](const QString& name, Variant& value) {
            return FrxResolucionGetValue(name, value);
        });
        // Each annex lists the experience details of its own result.
        r.setDetailCallback([this](const QString& source) {
            // The callback can be asked about any source; the name test leaves the others alone,
            // so only the details are queried again.
            if (source.compare(QStringLiteral("NM_PRTPD"), Qt::CaseInsensitive) == 0)
                abrirDetalles();
        });
    }
    return r;
}

// Reads the key from the current row of QryNmVaMurRep, so it must run while that dataset stands on
// the result being printed.
void TDtmFrReportes::abrirDetalles()
{
    // Closed before the parameters change, so that the opening below runs the query with the new
    // key instead of keeping the rows of the previous result.
    QryNmPrtpd->close();
    QryNmPrtpd->paramByName(QStringLiteral("cod_empr")).setAsSmallInt(platform::Application::tag());
    QryNmPrtpd->paramByName(QStringLiteral("rmt_prit"))
        .setAsInteger(static_cast<int>(
            QryNmVaMurRep->active()
                ? QryNmVaMurRep->fieldByName(QStringLiteral("rmt_prit")).asInteger()
                : 0));
    QryNmPrtpd->open();
}

// Null goes back to QryNmVaMur. A listing already built is bound to the new dataset at once;
// otherwise the choice is only remembered, and frxReport() binds it on creation.
void TDtmFrReportes::setFrxDBDtsNmVaMur(SClientDataSet* dataset)
{
    m_listado = dataset ? dataset : QryNmVaMur;
    if (m_frxReport)
        m_frxReport->addDataSource(QStringLiteral("NM_VAMUR"), m_listado);
}

// The short form prints the general listing and builds it if this is its first use.
bool TDtmFrReportes::Imprimir(TZAccionRep pAccion, bool pBoLimpiar)
{
    return Imprimir(frxReport(), pAccion, pBoLimpiar);
}

platform::report::PageModel TDtmFrReportes::Preparar(Report& pReporte)
{
    return comoErrorSimple([&] { return pReporte.prepare(); });
}

// Disenar matters only for the preview; ZarImprimir prepares and prints even when it is set.
bool TDtmFrReportes::Imprimir(Report& pReporte, TZAccionRep pAccion, bool pBoLimpiar)
{
    Q_UNUSED(pBoLimpiar);
    // The handler is checked before anything is opened, so the user gets a clear message. This
    // branch returns without preparing pages, since the designer works on the report itself.
    if (pAccion == TZAccionRep::ZarVistaPrevia && FDisenar) {
        if (!platform::report::hasDesignHandler())
            throw platform::Exception(msg::disenadorNoDisponible());
        // The report is the module's own, so a layout the user accepts is the one its later
        // previews and prints use until the module goes; the built-in template is not touched.
        comoErrorSimple([&] { return platform::report::designReport(pReporte); });
        return true;
    }
    // The pages are a local copy of the outcome, so the title set below belongs to this run and
    // leaves the report unchanged.
    platform::report::PageModel paginas = Preparar(pReporte);
    // The three templates share TIT_REPO; each report is told apart by a title of its own, which
    // names the exported files and the PDF's document information.
    const QString plantilla = pReporte.reportTemplate().name;
    // A report built from some other template matches none of the three names and keeps the title
    // its preparation gave it.
    if (plantilla == PlantillaListado)
        paginas.title = msg::tituloListado();
    else if (plantilla == PlantillaResolucion)
        paginas.title = msg::tituloResolucion();
    else if (plantilla == PlantillaAnexo)
        paginas.title = msg::tituloAnexo();
    if (pAccion == TZAccionRep::ZarImprimir)
        return platform::report::printReport(paginas);
    platform::report::showReport(paginas);
    return true;
}

// Answers the variables that all three reports share, in any letter case. For a name it does not
// know it returns false and leaves Value as it came, which lets the callers go on to their own
// names.
bool TDtmFrReportes::variableComun(const QString& VarName, Variant& Value) const
{
    const QString v = VarName.toUpper();
    if (v == QLatin1String("COD_EMPR"))
        Value = platform::Application::tag();
    else if (v == QLatin1String("NOM_PROG"))
        Value = llamar(m_entorno.nombProg);
    else if (v == QLatin1String("USU_PROG"))
        Value = llamar(m_entorno.codiUsua);
    else if (v == QLatin1String("TIT_REPO"))
        Value = FReporteTitulo;
    else if (v == QLatin1String("SUB_REPO"))
        Value = FReporteSubtitulo;
    else
        return false;
    return true;
}

// The listing's two extra names are tried first. gStNomProg gives the fixed program name, while
// NOM_PROG, answered by variableComun, asks the environment.
bool TDtmFrReportes::frxReportGetValue(const QString& VarName, Variant& Value) const
{
    if (VarName.compare(QLatin1String("gStCodUsua"), Qt::CaseInsensitive) == 0) {
        Value = llamar(m_entorno.codiUsua);
        return true;
    }
    if (VarName.compare(QLatin1String("gStNomProg"), Qt::CaseInsensitive) == 0) {
        Value = NombrePrograma;
        return true;
    }
    return variableComun(VarName, Value);
}

// Goes from the general to the particular: shared variables, the year, the signatures, then the
// fields of the current row. Only the last group needs an open dataset.
bool TDtmFrReportes::FrxResolucionGetValue(const QString& VarName, Variant& Value) const
{
    if (variableComun(VarName, Value))
        return true;
    const QString v = VarName.toUpper();
    // The year is that of the day of printing, not of the result: a result processed in 2023 and
    // printed in 2024 shows 2024.
    if (v == QLatin1String("ANORES")) {
        int y = 0, m = 0, d = 0;
        platform::Date().decodeDate(y, m, d);
        Value = y;
        return true;
    }
    // The signatures are read from the form only when a signature is asked for.
    const auto firma = [this](QString TFirmas::*campo) {
        // The pointer to member picks one name out of the record that the form returns. The form
        // is asked again for each signature, so an edit changed between two prints is picked up.
        return m_entorno.firmas ? m_entorno.firmas().*campo : QString();
    };
    // Pairs each variable with the member that holds it; a new signature needs a line here and a
    // field in TFirmas, with no further branch.
    static const std::pair<QLatin1String, QString TFirmas::*> firmas[] = {
        {QLatin1String("NOM_FIRM"), &TFirmas::NOM_FIRM},
        {QLatin1String("CAR_FIRM"), &TFirmas::CAR_FIRM},
        {QLatin1String("REV_ISOO"), &TFirmas::REV_ISOO},
        {QLatin1String("ELA_BORO"), &TFirmas::ELA_BORO},
    };
    for (const auto& [nombre, campo] : firmas)
        if (v == nombre) {
            Value = firma(campo);
            return true;
        }
    // The rest reads the result being printed.
    static const QStringList deLaFila = {
        QStringLiteral("TIT_POSG"), QStringLiteral("POS_HOMO"), QStringLiteral("TIP_RES1"),
        QStringLiteral("TIP_RES2"), QStringLiteral("NOM_PROF"), QStringLiteral("FEC_TERM"),
        QStringLiteral("NOM_ESPE"), QStringLiteral("FEC_GRAD"), QStringLiteral("TEX_EXPE")};
    // Unknown names are turned away before the dataset is looked at, so the template's default
    // applies to them whether or not there is a row.
    if (!deLaFila.contains(v))
        return false;
    // Without a current row the known names give an empty text and true. This keeps the template's
    // default out and avoids reading fields of a closed or empty dataset.
    if (!QryNmVaMurRep->active() || QryNmVaMurRep->isEmpty()) {
        Value = QString();
        return true;
    }
    const auto f = [this](const char* name) -> const platform::dataset::TField& {
        return QryNmVaMurRep->fieldByName(QString::fromLatin1(name));
    };
    // One figure decides both wordings, so heading and body agree: a por_reaj of 5 gives REAJUSTE
    // and Reajustar, and 0 selects the recognition texts.
    const bool reajuste = f("por_reaj").asFloat() > 0;
    // Only an exact "S" counts as yes; an empty value or "s" gives NO. The two dates print only if
    // the degree they belong to has a non-blank name, so a stray date does not stand alone. The
    // closing else serves TEX_EXPE, the one name left of the list above, so a name added to that
    // list needs a branch of its own before it.
    if (v == QLatin1String("TIT_POSG"))
        Value = f("tit_espe").asString() == QLatin1String("S") ? QStringLiteral("SI")
                                                               : QStringLiteral("NO");
    else if (v == QLatin1String("POS_HOMO"))
        Value = f("tit_esph").asString() == QLatin1String("S") ? QStringLiteral("(homologado)")
                                                               : QString();
    else if (v == QLatin1String("TIP_RES1"))
        Value = reajuste ? QStringLiteral("REAJUSTE") : QStringLiteral("RECOONOCIMIENTO");
    else if (v == QLatin1String("TIP_RES2"))
        Value = reajuste ? QStringLiteral("Reajustar") : QStringLiteral("Reconocer");
    else if (v == QLatin1String("NOM_PROF"))
        Value = f("nom_prof").asString();
    else if (v == QLatin1String("FEC_TERM"))
        Value = platform::Trim(f("nom_prof").asString()).isEmpty() ? QString()
                                                                   : fechaTexto(f("fec_term"));
    else if (v == QLatin1String("NOM_ESPE"))
        Value = f("nom_espe").asString();
    else if (v == QLatin1String("FEC_GRAD"))
        Value = platform::Trim(f("nom_espe").asString()).isEmpty() ? QString()
                                                                   : fechaTexto(f("fec_grad"));
    else
        Value = f("tex_expe").asString();
    return true;
}

// Runs from the dataset's beforeOpen hook, so it replaces a company that was set by hand before
// opening.
void TDtmFrReportes::QryNmVaMurRepBeforeOpen(SClientDataSet& DataSet)
{
    DataSet.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(platform::Application::tag());
}

} // namespace bonus
