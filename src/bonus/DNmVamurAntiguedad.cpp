// Service time, absences, external experience and the graduation date of the calculation data
// module.

#include "DComun.h"
#include "DNmVamur.h"
#include "DPuntuacion.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"
#include "strutils.h"

namespace bonus {

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;

namespace msg {

QString sinGnLibre()
{
    return QStringLiteral("El módulo de datos DtmNmVamur no tiene el módulo de datos general "
                          "(DtmGnLibre)");
}

QString valFechNulo()
{
    return QStringLiteral("Campo val_fech en BI_PARAM es nulo");
}

QString codigoProfesionInvalido(const QString& titObte)
{
    return QStringLiteral("Error en el codigo de profesion (") + titObte +
           QStringLiteral(") - Codigo invalido para obtener fecha de expedicón de tarjeta "
                          "profesional.");
}

QString exgTarpNulo(const QString& titObte)
{
    return QStringLiteral(" Educacion: ") + titObte +
           QStringLiteral(". - Campo EXG_TARP en BI_DMODA es NULO");
}

// The employee code is a double, and the "#" pattern writes it without decimals: 12345.0 appears
// as 12345. leerFechaGrado wraps each failure of its query in this text, so the log shows which
// employee it belongs to.
QString errorFechaGrado(double codEmpl, const QString& mensaje)
{
    return QStringLiteral("Empleado: ") +
           platform::FormatFloat(QStringLiteral("#"), static_cast<platform::Extended>(codEmpl),
                                 platform::FormatSettings::spanish()) +
           QStringLiteral(" - Error al asignar la fecha de grado. Error: ") + mensaje;
}

// Stands in for the profession's name when the code is a number but no study mode has it.
// QryBiEdforCalcFields keeps it in its cache like a real name.
QString noHallado()
{
    return QStringLiteral("NO HALLADO EN BASE DE DATOS");
}

// The call to arg binds to the last literal alone, before the concatenation, so a percent sign
// inside the contract number is never taken for a placeholder.
QString experienciaSinRetiro(double codEmpl, const QString& nroCont, const QString& nomEmpr)
{
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - La experiencia externa en %1 no tiene fecha de retiro.").arg(nomEmpr);
}

// The dates go in as retirement, employer, entry, the reverse of the parameter order. The three
// texts are replaced in one pass of arg, so an employer name that contains "%3" stays as it is.
QString retiroAnteriorIngreso(double codEmpl, const QString& nroCont, const QString& nomEmpr,
                              TDateTime ingreso, TDateTime retiro)
{
    const auto& fs = platform::FormatSettings::spanish();
    return prefijoContrato(codEmpl, nroCont) +
           QStringLiteral(" - La fecha de retiro (%1) de la experiencia externa en %2 es anterior "
                          "a su fecha de ingreso (%3).")
               .arg(platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), retiro, fs), nomEmpr,
                    platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), ingreso, fs));
}

} // namespace msg

namespace {

// Absence days per start date of one contract; inactive contracts and concepts that do not
// count as absences give none.
const QString SqlDiasN = QStringLiteral(
    "select b.fec_desd, sum(num_dias) as num_dias from nm_contr a, nm_diasn b, nm_conce c "
    "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.nro_cont = b.nro_cont "
    "and b.cod_empr = c.cod_empr and b.cod_conc = c.cod_conc and a.ind_acti <> 'I' "
    "and c.int_cont = 'S' and b.cod_empr = :cod_empr and b.cod_empl = :cod_empl "
    "and b.nro_cont = :nro_cont group by b.fec_desd order by b.fec_desd");

// Earlier employers only: the current one is the contract's own service.
const QString SqlBiHvext = QStringLiteral(
    "select nom_empr, fec_ingr, fec_reti, ano_serv, mes_serv, dia_serv from bi_hvext "
    "where cod_empr = :cod_empr and cod_empl = :cod_empl and emp_actu = 'N' order by fec_ingr");

// Studies without a graduation date go last on every engine, after the dated ones.
const QString SqlBiEdfor = QStringLiteral(
    "select * from bi_edfor where cod_empr = :cod_empr and cod_empl = :cod_empl "
    "and dat_veri = 'S' order by case when fec_grad is null then 1 else 0 end, fec_grad");

// The profession code is text in the studies and the requests and a number in the study modes.
// Every row selected has the request's code as its degree, so the study mode is found by that
// code's number (`cod_prof_num`, null for a code that is not a number), as the profession names
// are: "0101" finds profession 101, and both engines compare a number with a number. The earliest
// dated graduation comes first; a degree without a date is taken only when no dated one matches.
const QStringList SqlFechaGrado = {
    QStringLiteral("select a.tit_obte, b.val_fech, b.fec_expe, a.fec_grad, a.fec_extp, c.exg_tarp"),
    QStringLiteral("from bi_edfor a"),
    QStringLiteral("inner join bi_param b on a.cod_empr = b.cod_empr"),
    QStringLiteral("left join bi_dmoda c on a.cod_empr = c.cod_empr and a.mod_acad = c.cod_modi "
                   "and c.cod_prof = :cod_prof_num"),
    QStringLiteral("where a.cod_empr = :cod_empr"),
    QStringLiteral("  and a.dat_veri = :dat_veri"),
    QStringLiteral("  and a.gra_duad = :gra_duad"),
    QStringLiteral("  and a.cod_empl = :cod_empl"),
    QStringLiteral("  and a.mod_acad = :mod_acad"),
    QStringLiteral("  and upper(ltrim(rtrim(a.tit_obte))) = :cod_prof"),
    QStringLiteral("order by case when a.fec_grad is null then 1 else 0 end, a.fec_grad"),
};

const QString SqlNomEmpr =
    QStringLiteral("select nom_empr from gn_empre where cod_empr = :cod_empr");

// QryBiEdforCalcFields passes the values as a plain list in the order company, study mode,
// profession. Moving a condition here means moving its value there too.
const QString SqlProfesion =
    QStringLiteral("select * from BI_DMODA where COD_EMPR = :cod_empr  and COD_MODI = :mod_acad  "
                   "and COD_PROF = :cod_prof");

// A date column; nullopt when null.
std::optional<TDateTime> fechaOpcional(const TField& f)
{
    // Keeps a missing date apart from day 0, which a plain date cannot do. The scoring receives
    // the employment, issue and graduation dates in this form.
    return f.isNull() ? std::nullopt : std::optional<TDateTime>(f.asDateTime());
}

} // namespace

// Turns a missing general module into a readable exception instead of a null dereference.
// CalcAntiguedad, CalcAntiguedadExt and PrimaTecnica get the module through here.
general::TDtmGnLibre& TDtmNmVamur::gnLibreRef() const
{
    if (!m_gnLibre)
        throw platform::Exception(msg::sinGnLibre());
    return *m_gnLibre;
}

// Gives the three datasets their SQL, parameter types and fields once in the life of the module.
// leerAusencias and leerEmpleos call it themselves; leerEstudios does not, and counts on
// PrimaTecnica having called it before the walk.
void TDtmNmVamur::definirConsultasAntiguedad()
{
    if (m_consultasAntiguedad)
        return;

    // Closed first because the command and the fields are about to be replaced. clearFieldDefs
    // then keeps definitions from an earlier setup from mixing with the two added here.
    QryDiasN->close();
    QryDiasN->setCommandText(SqlDiasN);
    QryDiasN->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryDiasN->paramByName(QStringLiteral("cod_empl")).setDataType(FieldType::Float);
    QryDiasN->paramByName(QStringLiteral("nro_cont")).setDataType(FieldType::String);
    QryDiasN->clearFieldDefs();
    QryDiasN->addFieldDef(campo("fec_desd", FieldType::DateTime, 0));
    QryDiasN->addFieldDef(campo("num_dias", FieldType::Float, 0));

    QryBiHvext->close();
    QryBiHvext->setCommandText(SqlBiHvext);
    QryBiHvext->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryBiHvext->paramByName(QStringLiteral("cod_empl")).setDataType(FieldType::Float);

    QryBiEdfor->close();
    QryBiEdfor->setCommandText(SqlBiEdfor);
    QryBiEdfor->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryBiEdfor->paramByName(QStringLiteral("cod_empl")).setDataType(FieldType::Float);
    // DtfNomProf is not a column of bi_edfor: it is a calculated field, filled row by row in
    // QryBiEdforCalcFields from tit_obte and mod_acad. Both of those must therefore stay in this
    // list.
    QryBiEdfor->clearFieldDefs();
    for (const FieldDef& f :
         {campo("mod_acad", FieldType::String, 2), campo("uni_tiem", FieldType::String, 1),
          campo("gra_duad", FieldType::String, 1), campo("sem_apro", FieldType::Float, 0),
          campo("mat_prof", FieldType::String, 20), campo("fec_extp", FieldType::DateTime, 0),
          campo("tit_obte", FieldType::String, 255), campo("fec_grad", FieldType::DateTime, 0),
          campo("rmt_edfo", FieldType::Integer, 0),
          campoCalculado("DtfNomProf", FieldType::String, 80)})
        QryBiEdfor->addFieldDef(f);
    // The handler holds this, so the dataset must not move again once the module is destroyed.
    QryBiEdfor->onCalcFields = [this](SClientDataSet& ds) { QryBiEdforCalcFields(ds); };

    // Set last, so that an exception in any definition above leaves it false and the next call
    // starts over with all three.
    m_consultasAntiguedad = true;
}

// Returns one entry per start date, oldest first, and an empty list when the contract has none.
// The query adds up rows that share a date: absences of 3 and 2 days that both start on 1 March
// arrive as one entry of 5.
QList<TAusencia> TDtmNmVamur::leerAusencias(std::int16_t empresa, double codEmpl,
                                            const QString& nroCont)
{
    definirConsultasAntiguedad();
    general::ReabrirConsulta(
        QryDiasN, QString(),
        {Variant(static_cast<int>(empresa)), Variant(codEmpl), Variant(nroCont)});
    QList<TAusencia> out;
    // Looked up after the reopening and once for the whole walk: the field objects follow the
    // current row, so each step of the loop reads new values through the same references.
    TField& fecDesd = QryDiasN->fieldByName(QStringLiteral("fec_desd"));
    TField& numDias = QryDiasN->fieldByName(QStringLiteral("num_dias"));
    for (QryDiasN->first(); !QryDiasN->eof(); QryDiasN->next())
        out << TAusencia{fecDesd.asDateTime(), numDias.asInteger()};
    return out;
}

// Outside a run the name is queried on each call, so a changed name is seen. Within a run it is
// kept without the company in a key, which holds because a run works on a single company and
// PrimaTecnica empties the cache at both ends.
QString TDtmNmVamur::nombreEmpresa(std::int16_t empresa)
{
    if (m_enCorrida && m_nombreEmpresa)
        return *m_nombreEmpresa;
    // The scratch dataset also serves leerFechaGrado, the calculated profession name and others.
    // Calling this while walking rows in it would lose them, so the name is copied out before
    // returning.
    SClientDataSet& tmp = cdsTemporal();
    general::ReabrirConsulta(&tmp, SqlNomEmpr, {Variant(static_cast<int>(empresa))});
    const QString nombre =
        tmp.isEmpty() ? QString() : tmp.fieldByName(QStringLiteral("nom_empr")).asString();
    // An empty name is kept as well: the optional tells "read and empty" from "not read yet", so a
    // company without a name is not queried again for each contract.
    if (m_enCorrida)
        m_nombreEmpresa = nombre;
    return nombre;
}

// Lists the earlier jobs by entry date. Null dates stay nullopt, so that the scoring can tell a
// job without a leaving date from one that ended on a real day.
QList<TEmpleoExterno> TDtmNmVamur::leerEmpleos(std::int16_t empresa, double codEmpl)
{
    definirConsultasAntiguedad();
    general::ReabrirConsulta(QryBiHvext, QString(),
                             {Variant(static_cast<int>(empresa)), Variant(codEmpl)});
    TField& nomEmpr = QryBiHvext->fieldByName(QStringLiteral("nom_empr"));
    TField& fecIngr = QryBiHvext->fieldByName(QStringLiteral("fec_ingr"));
    TField& fecReti = QryBiHvext->fieldByName(QStringLiteral("fec_reti"));
    QList<TEmpleoExterno> out;
    for (QryBiHvext->first(); !QryBiHvext->eof(); QryBiHvext->next())
        out << TEmpleoExterno{nomEmpr.asString(), fechaOpcional(fecIngr), fechaOpcional(fecReti)};
    return out;
}

// Returns the first matching degree of the university mode, or nullopt. codProf must come trimmed
// and in upper case, because the query compares it with the degree in that form. The inner join
// means that a company without a row in bi_param gives nullopt even when the degree exists.
std::optional<TFilaFechaGrado> TDtmNmVamur::leerFechaGrado(std::int16_t empresa, double codEmpl,
                                                           const QString& codProf)
{
    try {
        SClientDataSet& tmp = cdsTemporal();
        tmp.close();
        // The lines are joined on the first call and the text is reused afterwards, as it has no
        // part that varies.
        static const QString texto = SqlFechaGrado.join(QLatin1Char('\n'));
        tmp.setCommandText(texto);
        tmp.paramByName(QStringLiteral("cod_empr")).setAsInteger(empresa);
        tmp.paramByName(QStringLiteral("dat_veri")).setAsString(QStringLiteral("S"));
        tmp.paramByName(QStringLiteral("gra_duad")).setAsString(QStringLiteral("S"));
        tmp.paramByName(QStringLiteral("cod_empl")).setAsFloat(codEmpl);
        tmp.paramByName(QStringLiteral("mod_acad")).setAsString(gParametros.CodUniversidad);
        tmp.paramByName(QStringLiteral("cod_prof")).setAsString(codProf);
        // The type is set before the value so that a null still goes out as an integer. "0101" is
        // sent as text to match the degree and as 101 to find the study mode. A code such as "ABC"
        // sends null: the left join then matches nothing, the degree is still returned and
        // exg_tarp is nullopt.
        platform::dataset::TParam& numero = tmp.paramByName(QStringLiteral("cod_prof_num"));
        numero.setDataType(FieldType::Integer);
        if (const std::optional<std::int32_t> codigoPedido = puntuacion::codigoProfesion(codProf))
            numero.setAsInteger(*codigoPedido);
        else
            numero.clear();
        tmp.open();
        if (tmp.isEmpty())
            return std::nullopt;
        tmp.first();
        // A null column and an empty text are different cases for the scoring, so null is not
        // flattened into an empty string.
        const auto textoOpcional = [&](const char* name) -> std::optional<QString> {
            const TField& f = tmp.fieldByName(QString::fromLatin1(name));
            return f.isNull() ? std::nullopt : std::optional<QString>(f.asString());
        };
        TFilaFechaGrado fila;
        fila.tit_obte = tmp.fieldByName(QStringLiteral("tit_obte")).asString();
        fila.val_fech = textoOpcional("val_fech");
        fila.fec_expe = fechaOpcional(tmp.fieldByName(QStringLiteral("fec_expe")));
        fila.fec_grad = fechaOpcional(tmp.fieldByName(QStringLiteral("fec_grad")));
        fila.fec_extp = tmp.fieldByName(QStringLiteral("fec_extp")).asDateTime();
        fila.exg_tarp = textoOpcional("exg_tarp");
        return fila;
    } catch (const platform::Exception& e) {
        // Platform exceptions are caught first to use their own text; others give what(), read as
        // UTF-8. The original type is lost here, which is why the run detects a lost database by a
        // counter and not by the exception's type.
        throw platform::Exception(msg::errorFechaGrado(codEmpl, e.message()));
    } catch (const std::exception& e) {
        throw platform::Exception(msg::errorFechaGrado(codEmpl, QString::fromUtf8(e.what())));
    }
}

// Takes the record by value, so the caller's copy is untouched. The result is left in the shared
// gSmDiasAusentismo as well as returned.
std::int16_t TDtmNmVamur::CalcDiasN(TRegProceso pRegistro)
{
    // Cleared before the query: if reading fails, the shared count is 0 and not that of the
    // contract calculated before.
    gSmDiasAusentismo = 0;
    gSmDiasAusentismo = puntuacion::diasAusencia(
        leerAusencias(pRegistro.COD_EMPR, pRegistro.COD_EMPL, pRegistro.NRO_CONT),
        pRegistro.FEC_CALC);
    return gSmDiasAusentismo;
}

// Does the reading and leaves the arithmetic to puntuacion::antiguedadEmpresa. In a generation
// run, leerContrato gathers the same absences and company name, so a new input must be added in
// both places.
TAntiguedad TDtmNmVamur::CalcAntiguedad(TRegProceso& pRegistro)
{
    // Taken first, so that a missing general module is reported before any query runs.
    const general::TDtmGnLibre& calendario = gnLibreRef();
    const QList<TAusencia> ausencias =
        leerAusencias(pRegistro.COD_EMPR, pRegistro.COD_EMPL, pRegistro.NRO_CONT);
    const QString empresa = nombreEmpresa(pRegistro.COD_EMPR);
    // antiguedadEmpresa receives this shared count as its last argument, so it starts from 0 and
    // not from the previous contract's days.
    gSmDiasAusentismo = 0;
    return puntuacion::antiguedadEmpresa(pRegistro, ausencias, empresa, calendario,
                                         gSmDiasAusentismo);
}

TAntiguedad TDtmNmVamur::CalcAntiguedadExt(TRegProceso& pRegistro)
{
    const TDateTime grado = ObtFechaGrado(pRegistro);
    // A default date means that no graduation date was obtained. The result is then an empty
    // service time, and the external jobs are not even read.
    if (grado == TDateTime())
        return {};
    const QList<TEmpleoExterno> empleos = leerEmpleos(pRegistro.COD_EMPR, pRegistro.COD_EMPL);
    return puntuacion::antiguedadExterna(pRegistro, grado, empleos, gnLibreRef());
}

// COD_PROF must be set in the record before the call, in the trimmed upper-case form that
// leerFechaGrado matches. CalcAntiguedadExt takes a default date returned here as "no graduation".
TDateTime TDtmNmVamur::ObtFechaGrado(TRegProceso pRegistro)
{
    return puntuacion::fechaGrado(
        pRegistro.COD_EMPL,
        leerFechaGrado(pRegistro.COD_EMPR, pRegistro.COD_EMPL, pRegistro.COD_PROF));
}

// Fills DtfNomProf for the current study. A null degree leaves it unset, a degree that is not a
// number is shown as it stands, and a number is replaced by its profession name, or by the "not
// found" text when no study mode has it.
void TDtmNmVamur::QryBiEdforCalcFields(SClientDataSet& DataSet)
{
    // Runs while the dataset moves: it must never fail, so the raw code is the fallback.
    QString titObte;
    // titObte is declared outside the block so that the handler below can still show it. It is
    // empty if the failure came before the degree was read.
    try {
        const TField& tit = DataSet.fieldByName(QStringLiteral("tit_obte"));
        if (tit.isNull())
            return;
        titObte = tit.asString();
        const std::optional<std::int32_t> leido = puntuacion::codigoProfesion(titObte);
        if (!leido) {
            DataSet.fieldByName(QStringLiteral("DtfNomProf")).setAsString(titObte);
            return;
        }
        const std::int32_t codigo = *leido;
        const QString modo = DataSet.fieldByName(QStringLiteral("mod_acad")).asString();
        // Built from the number and not from the text, so "0101" and "101" in the same study mode
        // share one entry. The mode is part of the key because the same code can name something
        // else in another mode.
        const QString clave = modo + QLatin1Char('|') + QString::number(codigo);
        if (m_enCorrida) {
            const auto it = m_nombresProfesion.constFind(clave);
            if (it != m_nombresProfesion.constEnd()) {
                DataSet.fieldByName(QStringLiteral("DtfNomProf")).setAsString(*it);
                return;
            }
        }
        // Uses the scratch dataset while QryBiEdfor moves, so code that walks QryBiEdfor must not
        // be holding rows in the scratch dataset at the same time. The company comes from the
        // application, as cod_empr is not among the fields defined for the studies.
        SClientDataSet& tmp = cdsTemporal();
        general::ReabrirConsulta(
            &tmp, SqlProfesion,
            {Variant(platform::Application::tag()), Variant(modo), Variant(codigo)});
        const QString nombre = tmp.isEmpty()
                                   ? msg::noHallado()
                                   : tmp.fieldByName(QStringLiteral("nom_prof")).asString();
        // "Not found" is kept too, so an unknown code costs one query per run however many studies
        // carry it. Outside a run nothing is kept and an edited name shows at once.
        if (m_enCorrida)
            m_nombresProfesion.insert(clave, nombre);
        DataSet.fieldByName(QStringLiteral("DtfNomProf")).setAsString(nombre);
    } catch (...) {
        // Setting the field can itself fail, for instance when the field is the thing that is
        // missing, so the fallback has its own guard. An exception that left this handler would
        // break the walk over the studies.
        try {
            DataSet.fieldByName(QStringLiteral("DtfNomProf")).setAsString(titObte);
        } catch (...) { // NOLINT(bugprone-empty-catch): nothing more can be shown
        }
    }
}

} // namespace bonus
