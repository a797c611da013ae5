/*
 * Exercises the report data module against the demo database: its three datasets, the variables it
 * hands to the report templates, the pages it prepares, and the preview, print and design actions.
 * The fixture writes a small known set of results before each test, and the row counts expected
 * below follow from it. The tests set parameters or the application tag, open a dataset, and then
 * either read its fields or have the module prepare a report from it. Preview, print and design
 * handlers are installed for the whole report library, so the tests put lambdas there to record
 * what arrives, and the fixture clears them afterwards.
 */
#include "DFrReportes.h"
#include "DemoData.h"
#include "UGnDatasets.h"
#include "application.h"
#include "clock.h"
#include "dbfixture.h"
#include "demoserver.h"
#include "exceptions.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "renderers.h"
#include "sqlappserver.h"
#include "templatedesigner.h"
#include "testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using bonus::TDtmFrReportes;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::report::PageModel;
using platform::report::Report;

namespace {

// The two dates are a month apart and OtherDate is the earlier one. The range and sort checks
// depend on that order.
const TDateTime ProcessDate = TDateTime::encodeDate(2026, 12, 1);
const TDateTime OtherDate = TDateTime::encodeDate(2026, 11, 1);

// The demo database with results of a few of its contracts, and the report data module.
class ReportData : public DemoServerTest
{
protected:
    // A return from the base SetUp does not stop this one, so a skipped or failed start has to be
    // tested here. In that case dtm stays null, which TearDown's reset accepts.
    void SetUp() override
    {
        DemoServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dtm = std::make_unique<TDtmFrReportes>(nullptr, dcom.get());
        // The tag selects the current company. QryNmVaMurRep takes its cod_empr from it on
        // opening, whereas QryNmVaMur has to be given the company as a parameter.
        platform::Application::setTag(1);
        // Results for the first contracts of each company, process date and calculation date;
        // the first four of company 1 on the process date, the next two a month before.
        SClientDataSet k(nullptr, QStringLiteral("QryContratos"));
        k.setRemoteServer(dcom.get());
        k.setProviderName(QStringLiteral("DtsPTemporal"));
        general::ReabrirConsulta(
            &k,
            QStringLiteral("select cod_empr, cod_empl, nro_cont, cod_carg, sue_basi from "
                           "nm_contr order by cod_empr, cod_empl, nro_cont"),
            {});
        // Indexed directly by company code, so the demo contracts may carry only codes 0 to 2.
        int perCompany[3] = {0, 0, 0};
        for (k.first(); !k.eof(); k.next()) {
            const int empresa = static_cast<int>(k.field(0).asInteger());
            // Counts skipped contracts too, so n is the contract's position within its company,
            // starting at 0. The order by in the query makes that position repeatable.
            const int n = perCompany[empresa]++;
            if (n >= (empresa == 1 ? 6 : 2))
                continue;
            // For company 1, n = 0 to 3 get ProcessDate, and 4 and 5 get OtherDate. Company 2 gets
            // two rows, both on ProcessDate. The later counts of 4, 6 and 2 come from here.
            const TDateTime fecha = empresa == 1 && n >= 4 ? OtherDate : ProcessDate;
            // The fields are read by position in the select: 1 employee, 2 contract, 3 position, 4
            // salary. val_prit is the salary times 0.125, which agrees with the fixed 12.5 in
            // por_prit. rmt_prit is not supplied, so the tests read it back when they need the
            // key. Subtracting a number from a date moves it by days, so fec_calc is 20 days
            // before the process date.
            exec({QStringLiteral(
                      "insert into nm_vamur (cod_empr, fec_proc, fec_calc, cod_empl, nro_cont, "
                      "cod_carg, con_fijo, val_suel, por_prit, val_prit, val_anti, tit_espe, "
                      "tit_esph, por_reaj, val_educ, val_expe, nom_prof, tex_expe, fec_anti, "
                      "act_usua, act_hora, act_esta) values (:e, :f, :c, :em, :nc, :cc, 1, :s, "
                      "12.5, :v, 7, 'S', 'N', 0, 20.4167, 7, 'INGENIERÍA DE SISTEMAS', "
                      "'7 años de experiencia', :a, 'PRUEBA', :h, 'A')"),
                  empresa, fecha, fecha - 20.0, k.field(1).value(), k.field(2).value(),
                  k.field(3).value(), k.field(4).value(), k.field(4).asFloat() * 0.125,
                  fecha - 3650.0, fecha});
        }
    }
    void TearDown() override
    {
        // The report services a test installed go with it.
        platform::report::setDesignHandler({});
        // The handlers capture locals of the test body by reference, and those are gone by now.
        // Leaving one installed would let a later test call into dead variables.
        platform::report::setPreviewHandler({});
        platform::report::setPrintHandler({});
        // The module's datasets point at dcom, so the module is destroyed before the base class
        // takes the server down.
        dtm.reset();
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    // The listing's rows: company 1 on the process date.
    static void abrirListado(TDtmFrReportes& modulo)
    {
        SClientDataSet& q = *modulo.QryNmVaMur;
        // Closed first so that the helper also works on a dataset that is already open, and the
        // new parameters take effect when it opens again.
        q.close();
        q.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
        q.paramByName(QStringLiteral("fec_ini")).setAsDateTime(ProcessDate);
        // Both ends of the range are inclusive, so the same date twice selects that single day:
        // four rows.
        q.paramByName(QStringLiteral("fec_fina")).setAsDateTime(ProcessDate);
        q.open();
    }

    // Null until SetUp has got past the base class, and again after TearDown.
    std::unique_ptr<TDtmFrReportes> dtm;
};

// The listing's column title over the process date, and the one the tests design in its place.
const QString TitFecProc = QStringLiteral("TitFecProc");
// Has to equal the text of TitFecProc in the built-in listing template, because the design test
// compares against it both before and after designing.
const QString TituloFecha = QStringLiteral("FEC. PROCESO");
const QString TituloNuevo = QStringLiteral("FECHA DE PROCESO");

// The texts printed from the named template object, over all pages.
QStringList textosDe(const PageModel& model, const QString& name)
{
    // Keeps page order, with one entry for each occurrence, so a column title repeated on three
    // pages gives three equal texts. No match gives an empty list, which is why callers assert
    // that it is not empty before comparing.
    QStringList out;
    for (const platform::report::Page& page : model.pages)
        for (const platform::report::PageItem& item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

// The text of the named object of a layout; empty when there is none.
QString textoEnPlantilla(const platform::report::ReportTemplate& plantilla, const QString& name)
{
    // The first match in band order wins. An object whose text is empty gives the same answer as a
    // missing one.
    for (const platform::report::Band& band : plantilla.bands)
        for (const platform::report::ReportObject& o : band.objects)
            if (o.name == name)
                return o.text;
    return {};
}

QByteArray contenido(const QString& path)
{
    // A file that cannot be opened reads the same as an empty one, so a caller comparing contents
    // must first check that it got something.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Checks the module as constructed, before a dataset is opened: names, providers, server and
// default texts.
TEST_P(ReportData, ModuleHasItsDatasetsAndTexts)
{
    EXPECT_EQ(dtm->objectName(), QStringLiteral("DtmFrReportes"));
    EXPECT_EQ(dtm->QryNmVaMur->providerName(), QStringLiteral("DtsPNmVaMur"));
    EXPECT_EQ(dtm->QryNmVaMurRep->providerName(), QStringLiteral("DtsPNmVaMurRep"));
    EXPECT_EQ(dtm->QryGnEmpre->providerName(), QStringLiteral("DtsGnEmpre"));
    for (SClientDataSet* ds : {dtm->QryNmVaMur, dtm->QryNmVaMurRep, dtm->QryGnEmpre})
        EXPECT_EQ(ds->remoteServer(), dcom.get());
    EXPECT_TRUE(dtm->ReporteTitulo().isEmpty());
    EXPECT_FALSE(dtm->Disenar());
    // Written through Qt's property system and read back through the getters. With an undeclared
    // name, setProperty would only create a dynamic property and the getters would still return
    // the old values.
    dtm->setProperty("ReporteTitulo", QStringLiteral("Prima técnica"));
    dtm->setProperty("ReporteSubtitulo", QStringLiteral("Resultado"));
    dtm->setProperty("Disenar", true);
    EXPECT_EQ(dtm->ReporteTitulo(), QStringLiteral("Prima técnica"));
    EXPECT_EQ(dtm->ReporteSubtitulo(), QStringLiteral("Resultado"));
    EXPECT_TRUE(dtm->Disenar());
    dtm->setConnection(nullptr);
    EXPECT_EQ(dtm->QryNmVaMurRep->remoteServer(), nullptr);
}

TEST_P(ReportData, ListingReadsOneCompanyAndARangeOfDates)
{
    SClientDataSet& q = *dtm->QryNmVaMur;
    q.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
    q.paramByName(QStringLiteral("fec_ini")).setAsDateTime(ProcessDate);
    q.paramByName(QStringLiteral("fec_fina")).setAsDateTime(ProcessDate);
    q.open();
    EXPECT_EQ(q.recordCount(), 4);
    q.close();
    // Only the lower bound moves; the company and the upper bound keep their values. The range now
    // covers both months, 4 + 2 = 6 rows.
    q.paramByName(QStringLiteral("fec_ini")).setAsDateTime(OtherDate);
    q.open();
    EXPECT_EQ(q.recordCount(), 6);
    ASSERT_EQ(q.fieldCount(), 11);
    EXPECT_EQ(q.fieldByName(QStringLiteral("fec_proc")).asDateTime(), OtherDate); // oldest first
    // The fixture's insert does not supply the employee's name, so a non-empty value shows that
    // the query brings it in itself.
    EXPECT_FALSE(q.fieldByName(QStringLiteral("nom_empl")).asString().isEmpty());
    EXPECT_EQ(q.fieldByName(QStringLiteral("con_fijo")).asInteger(), 1);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("por_prit")).asFloat(), 12.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("fec_calc")).asDateTime(), OtherDate - 20.0);

    // Labels are compared as exact text, so a change of spelling, accent or letter case fails
    // here. These ten fields and fec_anti, which has no label, make up the eleven counted above.
    const std::pair<const char*, const char*> labels[] = {
        {"fec_proc", "Fecha de proceso"},
        {"fec_calc", "Fecha de solicitud"},
        {"cod_empl", "Identificaci{on"},
        {"nro_cont", "Contrato"},
        {"nom_empl", "NOmbre"},
        {"ape_empl", "Apellido"},
        {"con_fijo", "Concepto fijo"},
        {"val_suel", "Sueldo basico"},
        {"por_prit", "Porcentaje prima tecnica"},
        {"val_prit", "Valor prima tecnica"},
    };
    for (const auto& [name, label] : labels)
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(name)).def().displayLabel,
                  QString::fromUtf8(label))
            << name;
    EXPECT_TRUE(q.fieldByName(QStringLiteral("fec_anti")).def().displayLabel.isEmpty());
    // The grid shows the amounts of money as money; the percentage is no amount.
    for (const auto& [name, money] : {std::pair{"val_suel", true}, std::pair{"val_prit", true},
                                      std::pair{"por_prit", false}, std::pair{"cod_empl", false}})
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(name)).currency(), money) << name;
    EXPECT_EQ(q.fieldByName(QStringLiteral("cod_empl")).dataType(), FieldType::Float);
    EXPECT_EQ(q.fieldByName(QStringLiteral("nro_cont")).size(), 12);

    q.close();
    // The range still runs from OtherDate to ProcessDate, and company 2 has two rows in it. A
    // query that ignored the company would return eight.
    q.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

// Covers the dataset behind the resolution and the annex, which filters by company alone until a
// caller appends more conditions.
TEST_P(ReportData, ResultsWithPositionReadTheCurrentCompany)
{
    SClientDataSet& q = *dtm->QryNmVaMurRep;
    // Opened without setting a parameter: the module itself has to fill cod_empr from the
    // application tag, as the next two checks confirm.
    q.open();
    EXPECT_EQ(q.paramByName(QStringLiteral("cod_empr")).asInteger(), 1);
    EXPECT_EQ(q.paramByName(QStringLiteral("cod_empr")).dataType(), FieldType::SmallInt);
    EXPECT_EQ(q.recordCount(), 6); // no date condition
    ASSERT_EQ(q.fieldCount(), 26);
    EXPECT_FALSE(q.fieldByName(QStringLiteral("nom_carg")).asString().isEmpty());
    // The fixture leaves the key out of its insert, so a positive number shows that one was
    // generated.
    EXPECT_GT(q.fieldByName(QStringLiteral("rmt_prit")).asInteger(), 0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("val_educ")).asFloat(), 20.4167);
    EXPECT_EQ(q.fieldByName(QStringLiteral("val_anti")).asInteger(), 7);
    EXPECT_EQ(q.fieldByName(QStringLiteral("tit_espe")).asString(), QStringLiteral("S"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("nom_prof")).asString(),
              QStringLiteral("INGENIERÍA DE SISTEMAS"));
    // Not among the inserted columns. The reports have to cope with a missing graduation date, and
    // this confirms that the dataset passes it on as null.
    EXPECT_TRUE(q.fieldByName(QStringLiteral("fec_grad")).isNull());

    const std::pair<const char*, const char*> labels[] = {
        {"cod_empl", "Identificacion"},
        {"nom_empl", "Nombre"},
        {"por_prit", "Porcentaje de prima técnica"},
        {"val_prit", "Valor de prima técnica"},
        {"fec_anti", "Fecha de antigüedad"},
        {"cod_carg", "Cargo"},
        {"gra_carg", "Grado"},
        {"nom_carg", "Nombre del cargo"},
        {"val_educ", "% Educacion"},
        {"val_expe", "% Experiencia"},
        {"val_anti", "Antiguedad"},
        {"tit_espe", "Titulo de especializacion"},
        {"tit_esph", "Titulo de especializacion homologado"},
        {"por_reaj", "Porcentaje de reajuste"},
        {"nom_prof", "Profesion"},
        {"fec_term", "Fecha Termino"},
        {"nom_espe", "Posgrado"},
        {"fec_grad", "fecha de grado"},
        {"tex_expe", "Experiencia"},
        {"rmt_prit", "Consecutivo"},
    };
    for (const auto& [name, label] : labels)
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(name)).def().displayLabel,
                  QString::fromUtf8(label))
            << name;
    EXPECT_EQ(q.fieldByName(QStringLiteral("tex_expe")).size(), 250);
    for (const auto& [name, money] : {std::pair{"val_suel", true}, std::pair{"val_prit", true},
                                      std::pair{"por_prit", false}, std::pair{"val_expe", false}})
        EXPECT_EQ(q.fieldByName(QString::fromLatin1(name)).currency(), money) << name;
    EXPECT_EQ(q.fieldByName(QStringLiteral("gra_carg")).size(), 4);

    // A selection appends its condition.
    q.close();
    // Works only while the command text ends inside its where clause and keeps the alias a for the
    // results table. An order by or group by at its end would make the appended text invalid SQL.
    q.setCommandText(q.commandText() + QStringLiteral(" and a.fec_proc = :PDT_FEC"));
    q.paramByName(QStringLiteral("PDT_FEC")).setAsDateTime(OtherDate);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);

    q.close();
    // Changing the tag takes effect at the next open, with no parameter set by hand. Company 1 has
    // four rows on ProcessDate and company 2 has two, so the count of 2 proves that the company
    // switched.
    platform::Application::setTag(2);
    q.paramByName(QStringLiteral("PDT_FEC")).setAsDateTime(ProcessDate);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_P(ReportData, CompanyRecordReadsTheLogo)
{
    dtm->QryGnEmpre->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(1);
    dtm->QryGnEmpre->open();
    ASSERT_EQ(dtm->QryGnEmpre->recordCount(), 1);
    EXPECT_EQ(dtm->QryGnEmpre->fieldByName(QStringLiteral("INI_EMPR")).asString(),
              QStringLiteral("INGLLANO"));
    // Compared byte by byte with the demo image, so a conversion of the blob on its way through
    // the server would show.
    EXPECT_EQ(dtm->QryGnEmpre->fieldByName(QStringLiteral("BMP_REPO")).asBytes(),
              demo::demoLogo(1));
}

// Each case is written to the database, the dataset is placed on its row, and the resolution's
// variables are asked for by name, as the report does while printing.
TEST_P(ReportData, ResolutionVariablesFollowTheRowBeingPrinted)
{
    // The clock is set to a year other than that of the results, which are from 2026. ANORES must
    // give 2027, so it follows the current date and not the process date.
    const platform::FixedClock reloj{TDateTime::encodeDate(2027, 1, 15)};
    // Three callbacks supply the user, the program name and the signatures. The tags around Ana
    // are there to show that NOM_FIRM returns the text unchanged.
    dtm->setEntorno({[] { return QStringLiteral("CLERK"); }, [] { return QStringLiteral("PROG"); },
                     [] {
                         return bonus::TFirmas{QStringLiteral("<b>Ana</b>"), QStringLiteral("Jefe"),
                                               QStringLiteral("Rita"), QStringLiteral("Eva")};
                     }});
    dtm->setReporteTitulo(QStringLiteral("Titulo"));
    // Company 1's first four results, each with its own case.
    struct Caso
    {
        // The first five members are written to the row; the remaining ones are the texts expected
        // back.
        double porReaj;
        const char* titEspe;
        const char* titEsph;
        const char* nomProf; // with fec_term set
        const char* nomEspe; // with fec_grad set
        const char* titPosg;
        const char* posHomo;
        const char* tipRes1;
        const char* tipRes2;
        const char* fecTerm;
        const char* fecGrad;
    };
    // por_reaj decides the kind of resolution: 0 gives RECOONOCIMIENTO and Reconocer, while 4.5 or
    // 1 gives REAJUSTE and Reajustar. A date prints only when its name has more than blanks: in
    // the second case nom_prof is two spaces, so FEC_TERM is empty although the row holds
    // 30/06/2010, while GERENCIA lets FEC_GRAD print 01/02/2015.
    const std::vector<Caso> casos = {
        {0, "S", "N", "DERECHO", "", "SI", "", "RECOONOCIMIENTO", "Reconocer", "30/06/2010", ""},
        {4.5, "S", "S", "  ", "GERENCIA", "SI", "(homologado)", "REAJUSTE", "Reajustar", "",
         "01/02/2015"},
        {0, "N", "S", "ECONOMÍA", "  ", "NO", "(homologado)", "RECOONOCIMIENTO", "Reconocer",
         "30/06/2010", ""},
        {1, "N", "N", "", "", "NO", "", "REAJUSTE", "Reajustar", "", ""},
    };
    SClientDataSet& q = *dtm->QryNmVaMurRep;
    q.open();
    q.first();
    // The keys are kept because the rows are updated and the dataset reopened. Finding them by key
    // does not depend on the order after the reopen.
    std::vector<std::int64_t> claves;
    for (std::size_t i = 0; i < casos.size(); ++i, q.next())
        claves.push_back(q.fieldByName(QStringLiteral("rmt_prit")).asInteger());
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        // The update goes straight to the table and bypasses the dataset. Both dates are written
        // in all four cases, so what prints depends on the names alone.
        exec({QStringLiteral("update nm_vamur set por_reaj = :p, tit_espe = :e, tit_esph = :h, "
                             "nom_prof = :np, fec_term = :ft, nom_espe = :ne, fec_grad = :fg "
                             "where rmt_prit = :k"),
              c.porReaj, QString::fromLatin1(c.titEspe), QString::fromLatin1(c.titEsph),
              QString::fromUtf8(c.nomProf), TDateTime::encodeDate(2010, 6, 30),
              QString::fromUtf8(c.nomEspe), TDateTime::encodeDate(2015, 2, 1), Variant(claves[i])});
    }
    // The open dataset still holds the rows as they were before the updates; reopening fetches the
    // new values.
    q.close();
    q.open();
    // Also requires the handler to recognise the name, and reports which name failed. It reads the
    // row the dataset is on at the moment of the call.
    const auto valor = [&](const char* nombre) {
        Variant v;
        EXPECT_TRUE(dtm->FrxResolucionGetValue(QString::fromLatin1(nombre), v)) << nombre;
        return v.toString();
    };
    for (std::size_t i = 0; i < casos.size(); ++i) {
        // The handler receives only a variable name, so the row has to be selected by moving the
        // dataset itself.
        ASSERT_TRUE(q.locate(QStringLiteral("rmt_prit"), {Variant(claves[i])}));
        const Caso& c = casos[i];
        EXPECT_EQ(valor("TIT_POSG"), QString::fromLatin1(c.titPosg)) << i;
        EXPECT_EQ(valor("POS_HOMO"), QString::fromLatin1(c.posHomo)) << i;
        EXPECT_EQ(valor("TIP_RES1"), QString::fromLatin1(c.tipRes1)) << i;
        EXPECT_EQ(valor("TIP_RES2"), QString::fromLatin1(c.tipRes2)) << i;
        EXPECT_EQ(valor("FEC_TERM"), QString::fromLatin1(c.fecTerm)) << i;
        EXPECT_EQ(valor("FEC_GRAD"), QString::fromLatin1(c.fecGrad)) << i;
        // The profession comes back as stored, so the two blanks of the second case are expected
        // here, even though they count as no profession for FEC_TERM.
        EXPECT_EQ(valor("NOM_PROF"), QString::fromUtf8(c.nomProf)) << i;
    }
    EXPECT_EQ(valor("NOM_FIRM"), QStringLiteral("<b>Ana</b>"));
    EXPECT_EQ(valor("REV_ISOO"), QStringLiteral("Rita"));
    EXPECT_EQ(valor("ANORES"), QStringLiteral("2027"));
    EXPECT_EQ(valor("TIT_REPO"), QStringLiteral("Titulo"));
    EXPECT_EQ(valor("USU_PROG"), QStringLiteral("CLERK"));
    EXPECT_EQ(valor("NOM_PROG"), QStringLiteral("PROG"));
    EXPECT_EQ(valor("COD_EMPR"), QStringLiteral("1"));
    Variant v;
    // False means that the handler does not know the name. RMT_PRIT is refused although the
    // dataset has a field called that.
    EXPECT_FALSE(dtm->FrxResolucionGetValue(QStringLiteral("RMT_PRIT"), v));
    // The listing has its own handler and its own names. gStNomProg is ZNmVamur and not the PROG
    // supplied by setEntorno, while gStCodUsua does come from there. TIP_RES1 belongs to the
    // resolution and is refused.
    EXPECT_TRUE(dtm->frxReportGetValue(QStringLiteral("gStNomProg"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("ZNmVamur"));
    EXPECT_TRUE(dtm->frxReportGetValue(QStringLiteral("gStCodUsua"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("CLERK"));
    EXPECT_FALSE(dtm->frxReportGetValue(QStringLiteral("TIP_RES1"), v));
}

// Gives two results two details each, with texts that name their owner, so a detail printed under
// the wrong result can be recognised.
TEST_P(ReportData, EachAnnexListsTheDetailsOfItsOwnResult)
{
    SClientDataSet& q = *dtm->QryNmVaMurRep;
    q.open();
    QList<std::int64_t> claves;
    for (q.first(); !q.eof() && claves.size() < 2; q.next())
        claves << q.fieldByName(QStringLiteral("rmt_prit")).asInteger();
    // Runs on across both results, so the four details get the distinct numbers 1 to 4.
    int prtd = 0;
    for (int r = 0; r < 2; ++r)
        for (int d = 0; d < 2; ++d)
            exec({QStringLiteral("insert into nm_prtpd (act_usua, act_hora, act_esta, cod_empr, "
                                 "rmt_prit, rmt_prtd, nom_empr, dia_expe) values ('X', :h, 'A', "
                                 "1, :k, :d, :n, 540)"),
                  ProcessDate, Variant(claves[r]), ++prtd,
                  QStringLiteral("EMPLEADOR-%1-%2").arg(r).arg(d)});
    // Only those two results.
    q.close();
    // The order by ties pages to keys: the page of the lower key comes first. The checks below
    // take page r as that of claves[r], so the first key collected has to be the lower one.
    q.setCommandText(q.commandText() + QStringLiteral(" and a.rmt_prit in (:k1, :k2) order by "
                                                      "a.rmt_prit"));
    q.paramByName(QStringLiteral("k1")).setValue(Variant(claves[0]));
    q.paramByName(QStringLiteral("k2")).setValue(Variant(claves[1]));
    q.open();
    // Prepares the pages and hands them back, so no preview or print handler is needed.
    const platform::report::PageModel m = dtm->Preparar(dtm->frxAnexo());
    // A form feed separates the pages in the plain text. Empty parts are skipped so that a
    // separator at the very end does not count as a page.
    const QStringList paginas =
        platform::report::toPlainText(m).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    for (int r = 0; r < 2; ++r) {
        for (int d = 0; d < 2; ++d) {
            EXPECT_TRUE(paginas[r].contains(QStringLiteral("EMPLEADOR-%1-%2").arg(r).arg(d)));
            EXPECT_FALSE(paginas[1 - r].contains(QStringLiteral("EMPLEADOR-%1-%2").arg(r).arg(d)));
        }
        // 2 × 540 days, 3 years.
        EXPECT_TRUE(paginas[r].contains(QStringLiteral("1.080,00"))) << paginas[r].toStdString();
        // The years are counted as 360 days: 1080 / 360 = 3,00. With 365 days the result would be
        // 2,96.
        EXPECT_TRUE(paginas[r].contains(QStringLiteral("3,00")));
    }
}

TEST_P(ReportData, ImprimirShowsOrPrintsThePreparedPages)
{
    dtm->QryNmVaMur->paramByName(QStringLiteral("cod_empr")).setAsSmallInt(1);
    dtm->QryNmVaMur->paramByName(QStringLiteral("fec_ini")).setAsDateTime(ProcessDate);
    dtm->QryNmVaMur->paramByName(QStringLiteral("fec_fina")).setAsDateTime(ProcessDate);
    dtm->QryNmVaMur->open();
    int vistas = 0, impresos = 0;
    // Counts only models that have pages, so an empty report handed to the preview would not pass
    // for a shown one.
    platform::report::setPreviewHandler(
        [&](const platform::report::PageModel& m) { vistas += m.pageCount() > 0 ? 1 : 0; });
    platform::report::setPrintHandler([&](const platform::report::PageModel& m) {
        impresos += m.pageCount() > 0 ? 1 : 0;
        return false; // the user cancelled the print dialog
    });
    EXPECT_TRUE(dtm->Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true));
    // The print handler's false comes back as the result of Imprimir. The preview count stays at
    // 1, so printing does not also preview.
    EXPECT_FALSE(dtm->Imprimir(bonus::TZAccionRep::ZarImprimir, true));
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(impresos, 1);
    // Each report carries its own title, whatever TIT_REPO says.
    dtm->setReporteTitulo(QStringLiteral("Reporte de Prima técnica"));
    QStringList titulos;
    // Replaces the first preview handler but continues the same counter: 1 from before plus the
    // three reports below gives the 4 checked at the end.
    platform::report::setPreviewHandler([&](const platform::report::PageModel& m) {
        titulos << m.title;
        ++vistas;
    });
    for (platform::report::Report* r : {&dtm->frxReport(), &dtm->FrxResolucion(), &dtm->frxAnexo()})
        dtm->Imprimir(*r, bonus::TZAccionRep::ZarVistaPrevia, true);
    EXPECT_EQ(titulos, (QStringList{bonus::msg::tituloListado(), bonus::msg::tituloResolucion(),
                                    bonus::msg::tituloAnexo()}));
    dtm->setDisenar(true);
    try {
        // Design mode is on and no design handler is installed, so the preview action must throw.
        // The unchanged count of 4 shows that it does so without falling back to a preview.
        dtm->Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true);
        ADD_FAILURE() << "no designer here";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), bonus::msg::disenadorNoDisponible());
    }
    EXPECT_EQ(vistas, 4);
    platform::report::setPreviewHandler({});
    platform::report::setPrintHandler({});
}

// Runs the real designer dialog with scripted input and then looks at what the same module prints,
// what another module prints, and what is on disk.
TEST_P(ReportData, DisenarOpensTheListingInTheDesignerAndWhatIsAcceptedStaysInMemory)
{
    using Property = platform::report::DesignerModel::Property;
    abrirListado(*dtm);
    // ZN_REPORT_SOURCES has to be defined as a string literal, since it is joined to the file name
    // at compile time.
    const QString fuente = QStringLiteral(ZN_REPORT_SOURCES "/PrimaTecnicaListado.xml");
    const QByteArray original = contenido(fuente);
    // An unreadable file would also give empty contents at the end, and the comparison there would
    // pass without proving anything.
    ASSERT_FALSE(original.isEmpty());
    QList<PageModel> vistas, impresos;
    platform::report::setPreviewHandler([&](const PageModel& m) { vistas << m; });
    platform::report::setPrintHandler([&](const PageModel& m) {
        impresos << m;
        return true;
    });
    platform::report::useTemplateDesigner();
    platform::forms::ScriptedPrompts prompts;
    // The designer changes the title of the process date; cancelled, it drops the change.
    const struct
    {
        bool aceptar;
        QString titulo; // what the listing prints afterwards
    } cases[] = {{false, TituloFecha}, {true, TituloNuevo}};
    // The cancelled case has to come first. An accepted title stays in this module, so after it
    // the designer would no longer open on the old one. In this order, the second opening also
    // proves that the cancelled change left nothing behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aceptar ? "accepted" : "cancelled");
        vistas.clear();
        impresos.clear();
        QStringList abiertos; // the layouts the designer opened on, and their title
        // The driver stands in for the user whenever a modal dialog runs. It captures locals of
        // this loop pass, so the previous driver is put back before they go out of scope.
        const auto anterior = platform::forms::setModalDriver([&](QDialog& dialog) {
            auto* d = qobject_cast<platform::report::TemplateDesigner*>(&dialog);
            // A dialog other than the designer is simply rejected, so the test does not block on
            // it. The missing entry in abiertos then fails the check below.
            if (!d)
                return int(QDialog::Rejected);
            const platform::report::ReportObject* titulo = d->model().object(TitFecProc);
            // Recorded before the change, so it holds the title the designer opened with. A
            // missing object adds an empty text, which fails the comparison instead of crashing.
            abiertos << d->model().layout().name + QLatin1Char(':') +
                            (titulo ? titulo->text : QString());
            d->select({TitFecProc});
            d->changeProperty(Property::Text, TituloNuevo);
            if (c.aceptar) {
                d->accept();
            } else {
                // The answer is queued before reject, because reject asks its question while it
                // runs.
                prompts.answer(true); // drop the changes
                d->reject();
            }
            return d->result();
        });
        dtm->setDisenar(true);
        EXPECT_TRUE(dtm->Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true));
        platform::forms::setModalDriver(anterior);
        // One entry means that the designer opened exactly once, on the listing's layout and with
        // the original title.
        EXPECT_EQ(abiertos, QStringList{QStringLiteral("PrimaTecnicaListado:") + TituloFecha});
        EXPECT_TRUE(vistas.isEmpty());

        // With design mode off, the same call previews again. Preview and print must both use the
        // layout the module now holds in memory.
        dtm->setDisenar(false);
        EXPECT_TRUE(dtm->Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true));
        EXPECT_TRUE(dtm->Imprimir(bonus::TZAccionRep::ZarImprimir, true));
        ASSERT_EQ(vistas.size(), 1);
        ASSERT_EQ(impresos.size(), 1);
        for (const PageModel& m : {vistas[0], impresos[0]}) {
            const QStringList titulos = textosDe(m, TitFecProc);
            ASSERT_FALSE(titulos.isEmpty());
            // Builds a list of the same length filled with the expected title, so the title is
            // checked on every page where it printed.
            EXPECT_EQ(titulos, QStringList(titulos.size(), c.titulo));
            EXPECT_EQ(m.title, bonus::msg::tituloListado());
        }
    }
    // Only the cancelled design asked before dropping its change.
    EXPECT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.unanswered(), 0);

    // Nothing went to disk and the built-in template is as compiled: another module prints the
    // title it always had.
    EXPECT_EQ(contenido(fuente), original);
    EXPECT_EQ(textoEnPlantilla(
                  platform::report::ReportTemplate::builtin(QStringLiteral("PrimaTecnicaListado")),
                  TitFecProc),
              TituloFecha);
    // A fresh module loads its own layout. Printing the old title here shows that the accepted
    // design belongs to the first module and is not shared.
    TDtmFrReportes otro(nullptr, dcom.get());
    abrirListado(otro);
    vistas.clear();
    EXPECT_TRUE(otro.Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true));
    ASSERT_EQ(vistas.size(), 1);
    const QStringList titulos = textosDe(vistas[0], TitFecProc);
    ASSERT_FALSE(titulos.isEmpty());
    EXPECT_EQ(titulos, QStringList(titulos.size(), TituloFecha));
}

// Uses a recording handler in place of the designer, to check which report objects reach it, when
// they do, and how its errors come back.
TEST_P(ReportData, DisenarHandsTheModulesOwnReportToTheDesignerAndOnlyForThePreview)
{
    // Holds addresses, so the later comparison requires the module's own report objects in call
    // order; copies would not match.
    std::vector<Report*> disenados;
    // Captured by reference: setting it later makes the handler already installed start throwing.
    bool falla = false;
    platform::report::setDesignHandler([&](Report& r) {
        disenados.push_back(&r);
        if (falla)
            throw std::runtime_error("El diseño no se pudo abrir");
        // Stands for a design that was not accepted. Imprimir is still expected to return true for
        // the preview action.
        return false;
    });
    int vistas = 0, impresos = 0;
    platform::report::setPreviewHandler([&](const PageModel&) { ++vistas; });
    platform::report::setPrintHandler([&](const PageModel&) {
        ++impresos;
        return true;
    });
    abrirListado(*dtm);
    dtm->setDisenar(true);
    const std::vector<Report*> reportes = {&dtm->frxReport(), &dtm->FrxResolucion(),
                                           &dtm->frxAnexo()};
    for (Report* r : reportes) // true whatever the designer answers
        EXPECT_TRUE(dtm->Imprimir(*r, bonus::TZAccionRep::ZarVistaPrevia, true));
    EXPECT_EQ(disenados, reportes);
    EXPECT_EQ(vistas, 0);
    // Printing does not design.
    EXPECT_TRUE(dtm->Imprimir(bonus::TZAccionRep::ZarImprimir, true));
    // Design mode is still on at this point, yet the print goes to the print handler and the list
    // of designed reports does not grow.
    EXPECT_EQ(impresos, 1);
    EXPECT_EQ(disenados.size(), reportes.size());

    // What the designer raises comes back as a plain error with its message; without a
    // designer the preview action says so.
    falla = true;
    const struct
    {
        bool instalado;
        QString mensaje;
    } cases[] = {{true, QStringLiteral("El diseño no se pudo abrir")},
                 {false, bonus::msg::disenadorNoDisponible()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mensaje.toStdString());
        // The second case removes the handler for good, so it has to follow the one that needs it.
        // The same call then fails with the module's own message instead of the handler's.
        if (!c.instalado)
            platform::report::setDesignHandler({});
        try {
            dtm->Imprimir(bonus::TZAccionRep::ZarVistaPrevia, true);
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.mensaje);
        }
    }
    EXPECT_EQ(vistas, 0);
}

// The tests above are parameterised, and googletest runs their bodies only for the parameters an
// instantiation supplies.
ZN_INSTANTIATE_ENGINES(ReportData);
