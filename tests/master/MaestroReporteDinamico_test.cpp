/*
 * Exercises the dynamic report from the choice of fields to the stored design: which fields of a
 * data set are offered, how the chosen ones become a page template, what the formula function and
 * the variables print, and how designs go to and from the gn_drepo table. The tests before the
 * DisenosGuardados fixture work on templates and in-memory data sets alone. The fixture's tests go
 * through the server: GuardarDiseno or a direct insert stores the row that AbrirDisenos,
 * NumerosDisenos and LeerDiseno then look for. Refusals are caught by mensajeDe and compared by
 * their message.
 */
#include "MaestroReporteDinamico.h"
#include "MaestroReporteDinamicoTextos.h"
#include "MontoEscrito.h"
#include "clientdataset.h"
#include "clock.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

using master::CamposReporteDinamico;
using master::FormaQuickDesigner;
using master::ListaCampos;
using platform::Exception;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::report::Band;
using platform::report::Orientation;
using platform::report::PageModel;
using platform::report::Report;
using platform::report::ReportObject;
using platform::report::ReportTemplate;
namespace tx = master::textos_reporte_dinamico;

namespace {

// Turns a refusal into a value: the message of the platform exception the call throws, or a null
// string when it throws none. An exception of another type passes through and fails the test. One
// with an empty message would look the same as success.
template <typename F>
QString mensajeDe(F&& llamada)
{
    try {
        llamada();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// Numbers from 1, so campos(2) gives cam_1 and cam_2; the layout upper-cases the codes, which is
// how they meet the CAM_1 and CAM_2 columns of the printing test.
ListaCampos campos(int n)
{
    ListaCampos lista;
    for (int i = 1; i <= n; ++i)
        lista.append({u"Campo %1"_s.arg(i), u"cam_%1"_s.arg(i)});
    return lista;
}

// Returns a reference into the template, so the template must outlive it; a temporary passed here
// would leave it dangling. A missing name records a failure and yields an empty band, so the
// caller goes on with no objects.
const Band& banda(const ReportTemplate& t, const QString& nombre)
{
    for (const Band& b : t.bands)
        if (b.name == nombre)
            return b;
    ADD_FAILURE() << "no band " << nombre.toStdString();
    // Static because a reference to it is returned; an ordinary local would be gone before the
    // caller reads it.
    static const Band ninguna;
    return ninguna;
}

// The memos the layout added to a band: those named "Memo<n>".
QList<ReportObject> memos(const Band& b)
{
    QList<ReportObject> lista;
    for (const ReportObject& o : b.objects)
        if (o.name.startsWith(u"Memo"_s))
            lista.append(o);
    return lista;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The function of the formulas

TEST(ReporteDinamico, ValorEscritoPrintsTheAmountInWords)
{
    // One page header with one text object, so the page must hold exactly one string.
    ReportTemplate t;
    Band b;
    b.kind = Band::Kind::PageHeader;
    b.height = 10;
    ReportObject o;
    o.rect = QRectF(0, 0, 190, 8);
    o.text = u"[ValorEscrito(1500)]"_s;
    b.objects.append(o);
    t.bands.append(b);
    Report report(t);
    master::RegistrarFuncionesReporte(report);
    // Looked up in upper, lower and mixed case, since a formula may spell the name in any of them.
    // The assertion comes first because the next lines dereference the result.
    ASSERT_NE(report.findFunction(u"VALORESCRITO"_s), nullptr);
    EXPECT_EQ(report.findFunction(u"valorescrito"_s)->category, u"Funciones Talvex"_s);
    EXPECT_EQ(report.findFunction(u"ValorEscrito"_s)->description,
              u"Convierte un valor numérico a Letras"_s);
    const PageModel m = report.prepare();
    ASSERT_EQ(m.pageCount(), 1);
    const QString esperado = general::MontoEnLetras(1500);
    // Without this, an empty result on both sides could pass as a match.
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(m.pages[0].texts(), QStringList{esperado});
}

// ---------------------------------------------------------------------------------------------
// The automatic layout

struct CasoDisposicion
{
    // One row of the layout table: how many fields are chosen, then the orientation, printable
    // width and column width expected for them.
    int campos;
    Orientation orientacion;
    double anchoBanda;
    double anchoColumna;
};

class Disposicion : public ::testing::TestWithParam<CasoDisposicion>
{};

TEST_P(Disposicion, OrientationAndColumnsFollowTheNumberOfFields)
{
    const CasoDisposicion c = GetParam();
    const ReportTemplate t = FormaQuickDesigner(campos(c.campos));
    EXPECT_EQ(t.page.orientation, c.orientacion);
    EXPECT_NEAR(t.page.printableRect().width(), c.anchoBanda, 0.001);
    for (const char* nombre : {"Header1", "MasterData1"}) {
        const QList<ReportObject> m = memos(banda(t, QString::fromLatin1(nombre)));
        // The loop below indexes the memos by field number and m.back() needs at least one, so a
        // wrong count has to stop the test here.
        ASSERT_EQ(m.size(), c.campos) << nombre;
        for (int i = 0; i < c.campos; ++i) {
            EXPECT_NEAR(m[i].rect.width(), c.anchoColumna, 0.01) << nombre << i;
            // The tolerance grows with the index, because small differences in width add up from
            // left to right: 0.01 for the first column, 0.13 for the thirteenth.
            EXPECT_NEAR(m[i].rect.left(), i * c.anchoColumna, 0.01 * (i + 1)) << nombre << i;
        }
        // The right edge is held to 0.001, tighter than the columns: whatever the widths before it
        // add up to, the last column must end where the band ends.
        EXPECT_NEAR(m.back().rect.right(), c.anchoBanda, 0.001) << nombre;
    }
    // The silver ground of the column header spans the band.
    for (const ReportObject& o : banda(t, u"Header1"_s).objects) {
        if (o.kind == ReportObject::Kind::Rect) {
            EXPECT_NEAR(o.rect.width(), c.anchoBanda, 0.001);
        }
    }
}

// The widths are those of 215.9 by 279.4 paper less a margin of 10 on each side: 195.9 upright,
// 259.4 turned. A column is that width divided by the fields: 195.9 / 9 = 21.7667, 259.4 / 10 =
// 25.94, 259.4 / 13 = 19.9538. Nine and ten lie on either side of the change of orientation, and
// thirteen is the largest number accepted.
INSTANTIATE_TEST_SUITE_P(
    Campos, Disposicion,
    ::testing::Values(CasoDisposicion{1, Orientation::Portrait, 195.9, 195.9},
                      CasoDisposicion{9, Orientation::Portrait, 195.9, 21.7667},
                      CasoDisposicion{10, Orientation::Landscape, 259.4, 25.94},
                      CasoDisposicion{13, Orientation::Landscape, 259.4, 19.9538}));

TEST(ReporteDinamico, TheLayoutRefusesNoFieldAndMoreThanThirteen)
{
    // 14 is the first count above the limit; the empty list has a message of its own.
    EXPECT_EQ(mensajeDe([] { FormaQuickDesigner(campos(14)); }),
              u"Para un correcto diseño automático del reporte, solo se permite seleccionar un "
              u"máximo de 13 campos. Durante el diseño del mismo podrá modificar la presentación "
              u"y cantidad de campos."_s);
    EXPECT_EQ(mensajeDe([] { FormaQuickDesigner({}); }), u"No Ha Seleccionado ningún Campo."_s);
}

TEST(ReporteDinamico, EachColumnHasItsLabelOverItsFieldInUniquelyNamedMemos)
{
    // One code is in lower case and the other in upper case; both must reach the formula in upper
    // case, as [QryDatos.COD_EMPL] and [QryDatos.NOM_EMPL].
    const ListaCampos elegidos = {{u"Código"_s, u"cod_empl"_s}, {u"Nombre"_s, u"NOM_EMPL"_s}};
    const ReportTemplate t = FormaQuickDesigner(elegidos);
    const QList<ReportObject> titulos = memos(banda(t, u"Header1"_s));
    const QList<ReportObject> datos = memos(banda(t, u"MasterData1"_s));
    ASSERT_EQ(titulos.size(), 2);
    ASSERT_EQ(datos.size(), 2);
    EXPECT_EQ(banda(t, u"MasterData1"_s).dataSource, u"QryDatos"_s);
    EXPECT_EQ(banda(t, u"Header1"_s).kind, Band::Kind::ColumnHeader);

    // Names are gathered as label, field, label, field, so the list compared after the loop also
    // fixes the numbering: it runs column by column, with Memo1 and Memo2 for Código, then Memo3
    // and Memo4 for Nombre.
    QStringList nombres;
    for (int i = 0; i < 2; ++i) {
        for (const auto& [memo, negrita, horizontal, texto] :
             {std::tuple{titulos[i], true, int(Qt::AlignHCenter), elegidos[i].texto},
              std::tuple{datos[i], false, int(Qt::AlignJustify),
                         u"[QryDatos.%1]"_s.arg(elegidos[i].codigo.toUpper())}}) {
            EXPECT_EQ(memo.kind, ReportObject::Kind::Text);
            EXPECT_EQ(memo.font.family, u"Arial"_s);
            EXPECT_DOUBLE_EQ(memo.font.pointSize, 8.0);
            EXPECT_EQ(memo.font.bold, negrita);
            EXPECT_EQ(memo.alignment, horizontal | int(Qt::AlignVCenter));
            EXPECT_EQ(memo.stretch, ReportObject::Stretch::ToBand);
            EXPECT_EQ(memo.text, texto);
            EXPECT_DOUBLE_EQ(memo.rect.top(), 0.0);
            EXPECT_DOUBLE_EQ(memo.rect.height(), 4.0);
            nombres.append(memo.name);
        }
    }
    EXPECT_EQ(nombres, (QStringList{u"Memo1"_s, u"Memo2"_s, u"Memo3"_s, u"Memo4"_s}));
    EXPECT_NO_THROW(t.validate());
}

// Brackets enclose an expression in a report text, as in [PAGE#], so the label "Valor [COP]" could
// be taken for a formula called COP. The report is prepared in full because only the printed page
// shows what became of the label.
TEST(ReporteDinamico, ALabelPrintsAsItReadsEvenWithBrackets)
{
    SClientDataSet datos(nullptr, u"CdsDatos"_s);
    FieldDef f;
    f.name = u"VAL_PRIT"_s;
    f.type = FieldType::Float;
    datos.addFieldDef(f);
    // The set is opened without any row; the label stands in the column header, and one page is
    // still expected.
    datos.createDataSet();
    SClientDataSet empresa(nullptr, u"CdsGnEmpre"_s);
    Report r(FormaQuickDesigner({{u"Valor [COP]"_s, u"val_prit"_s}}));
    r.addDataSource(u"QryDatos"_s, &datos);
    r.addDataSource(u"QryGnEmpre"_s, &empresa);
    r.setVariableCallback(master::VariablesReporteDinamico({}));
    const PageModel m = r.prepare();
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_TRUE(m.pages[0].texts().contains(u"Valor [COP]"_s))
        << m.pages[0].texts().join(u'|').toStdString();
}

TEST(ReporteDinamico, TheStartingPointIsTheCompanyHeadingAndTheProgramsFooter)
{
    const ReportTemplate t = master::PlantillaReporteDinamico();
    EXPECT_EQ(t.page.paper, QSizeF(215.9, 279.4));
    EXPECT_EQ(t.page.margins, QMarginsF(10, 10, 10, 10));
    QStringList variables;
    for (const auto& v : t.variables)
        variables.append(v.name);
    EXPECT_EQ(variables, (QStringList{u"gStCodUsua"_s, u"gStDateFormat"_s, u"gStNomProg"_s,
                                      u"gSmCodEmpr"_s, u"gStTitulo"_s, u"gStDefinicion"_s}));
    // The texts are collected in the order of bands and objects and compared as one list, so
    // moving an object fails here just as rewording it does.
    QStringList textos;
    for (const Band& b : t.bands)
        for (const ReportObject& o : b.objects)
            if (o.kind == ReportObject::Kind::Text)
                textos.append(o.text);
    // The brand line is the one the run error list prints.
    QString producto;
    for (const Band& b : ReportTemplate::builtin(u"RptErrores"_s).bands)
        for (const ReportObject& o : b.objects)
            if (o.name == u"Producto"_s)
                producto = o.text;
    // If RptErrores had no object named Producto, the string would stay empty and the list below
    // would be compared with a wrong line.
    ASSERT_FALSE(producto.isEmpty());
    EXPECT_EQ(textos, (QStringList{u"[QryGnEmpre.NOM_EMPR]"_s, u"NIT: [QryGnEmpre.NIT_EMPR]"_s,
                                   u"[gStTitulo]"_s, u"[gStDefinicion]"_s, u"Página: [PAGE#]"_s,
                                   u"Fecha: [DATE]"_s, u"Hora: [TIME]"_s, u"TalveX: [gStNomProg]"_s,
                                   u"Usuario: [gStCodUsua]"_s, producto, u"Brevanta"_s}));
}

// ---------------------------------------------------------------------------------------------
// Fields and names

TEST(ReporteDinamico, FieldsOfferedDependOnTheUser)
{
    SClientDataSet ds(nullptr, u"CdsMaestro"_s);
    const auto campo = [](const char* nombre, const char* etiqueta, bool visible = true,
                          FieldKind clase = FieldKind::Data) {
        FieldDef f;
        f.name = QString::fromLatin1(nombre);
        f.type = FieldType::String;
        f.size = 10;
        f.displayLabel = QString::fromUtf8(etiqueta);
        f.visible = visible;
        f.kind = clase;
        return f;
    };
    // COD_EMPR and the three ACT_ fields are held back only when the flag is false. The invisible
    // OCULTO is held back in both cases, and so is " cas_cont ", though it is visible and its name
    // is padded and in lower case. The calculated NOM_NIVE is offered like a data field, and
    // act_hora comes back in its own case.
    for (const FieldDef& f :
         {campo("COD_EMPR", "Empresa"), campo("COD_CARG", "Cargo"), campo(" cas_cont ", "Caso"),
          campo("NOM_CARG", "Nombre"), campo("OCULTO", "Oculto", false),
          campo("NOM_NIVE", "Nivel", true, FieldKind::Calculated), campo("ACT_USUA", "Usuario"),
          campo("act_hora", "Hora"), campo("ACT_ESTA", "Estado")})
        ds.addFieldDef(f);
    ds.createDataSet();

    const auto codigos = [](const ListaCampos& l) {
        QStringList c;
        for (const auto& e : l)
            c.append(e.codigo);
        return c;
    };
    EXPECT_EQ(codigos(CamposReporteDinamico(ds, false)),
              (QStringList{u"COD_CARG"_s, u"NOM_CARG"_s, u"NOM_NIVE"_s}));
    EXPECT_EQ(codigos(CamposReporteDinamico(ds, true)),
              (QStringList{u"COD_EMPR"_s, u"COD_CARG"_s, u"NOM_CARG"_s, u"NOM_NIVE"_s,
                           u"ACT_USUA"_s, u"act_hora"_s, u"ACT_ESTA"_s}));
    EXPECT_EQ(CamposReporteDinamico(ds, false).front().texto, u"Cargo"_s);
}

// The search starts at the count of used numbers plus one and goes up to the first that is free.
// For 1, 2, 4 it starts at 4, which is taken, and gives 5; for 1, 3 it starts at 3, also taken,
// and gives 4. A gap below the start, such as the 2 in that last list, is not filled.
TEST(ReporteDinamico, TheProposedNumberIsTheFirstFreeFromTheCountPlusOne)
{
    for (const auto& [usados, propuesto] :
         {std::pair{QList<int>{}, 1}, std::pair{QList<int>{1, 2, 4}, 5},
          std::pair{QList<int>{2, 3}, 4}, std::pair{QList<int>{1, 3}, 4}})
        EXPECT_EQ(master::NumeroPropuestoReporte(usados), propuesto);
}

// The limit lies at 50 characters: 50 pass and 51 are refused. Blanks alone count as no name. For
// a valid name mensajeDe gives an empty string, since nothing is thrown.
TEST(ReporteDinamico, ANewNameMustNotBeBlankNorLongerThanItsColumn)
{
    for (const auto& [nombre, valido] :
         {std::pair{QString(), false}, std::pair{u"   "_s, false},
          std::pair{QString(50, u'x'), true}, std::pair{QString(51, u'x'), false},
          std::pair{u"Reporte Dinámico 1"_s, true}})
        EXPECT_EQ(mensajeDe([&] { master::VerificarNombreReporte(nombre); }),
                  valido ? QString() : u"Nuevo Nombre del Reporte Inválido."_s)
            << nombre.toStdString();
}

// The callback returns true for a variable it has answered and false for one it leaves to the
// design.
TEST(ReporteDinamico, TheVariablesAnswerTheUserProgramAndTitle)
{
    const auto respuesta =
        master::VariablesReporteDinamico({u"ADMIN"_s, u"BICARGO"_s, u"Cargos"_s});
    for (const auto& [nombre, valor] :
         {std::pair{"gStCodUsua", u"ADMIN"_s}, std::pair{"gStNomProg", u"BICARGO"_s},
          std::pair{"gStTitulo", u"Reporte Dinámico Cargos"_s},
          std::pair{"gStDefinicion", QString()}}) {
        // The earlier value shows whether the callback wrote at all: gStDefinicion must be
        // replaced by an empty string, not just left alone.
        Variant v(u"previo"_s);
        EXPECT_TRUE(respuesta(QString::fromLatin1(nombre), v)) << nombre;
        EXPECT_EQ(v.toString(), valor) << nombre;
    }
    // gStDateFormat is declared in the template but not answered here, so the value it had must
    // survive the call.
    Variant v(u"del diseño"_s);
    EXPECT_FALSE(respuesta(u"gStDateFormat"_s, v));
    EXPECT_EQ(v.toString(), u"del diseño"_s);
}

// ---------------------------------------------------------------------------------------------
// Stored designs

class DisenosGuardados : public ServerTest
{
protected:
    // A skip in the base SetUp returns only from that function, so this one has to ask for it and
    // stop as well. Both data sets then stay null, which the resets in TearDown accept.
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped())
            return;
        qrDRepo = std::make_unique<SClientDataSet>(nullptr, u"QrDRepo"_s);
        qrDRepo->setRemoteServer(dcom.get());
        qrDRepo->setProviderName(u"DtsPDRepo"_s);
        qrTemporal = std::make_unique<SClientDataSet>(nullptr, u"QrTemporal"_s);
        qrTemporal->setRemoteServer(dcom.get());
        qrTemporal->setProviderName(u"DtsPTemporal"_s);
    }
    // The data sets were given the raw pointer of dcom, so they go before the base class tears
    // down its part.
    void TearDown() override
    {
        qrDRepo.reset();
        qrTemporal.reset();
        ServerTest::TearDown();
    }

    // Writes the row directly, past GuardarDiseno, so a test can store a plan that is null, empty
    // or foreign. The name is built from the number, 3 giving "Diseño 3", and LeerDiseno's error
    // message repeats it.
    void insertar(const QString& programa, int numero, const Variant& plan)
    {
        exec({u"insert into gn_drepo (act_usua, act_hora, act_esta, for_drep, rmt_drep, "
              u"nom_drep, rut_drep, rep_plan) values ('ADMIN', :h, 'A', :p, :n, :d, 'X', :r)"_s,
              Variant(platform::TDateTime(45000.0)), programa, numero, u"Diseño %1"_s.arg(numero),
              plan});
    }

    std::unique_ptr<SClientDataSet> qrDRepo;
    std::unique_ptr<SClientDataSet> qrTemporal;
};

// The result is the largest stored number plus one: 1 while the program has no design, 5 after 1,
// 2 and 4. The 9 stored for OTRO must not count.
TEST_P(DisenosGuardados, TheNextNumberIsTheLargestOfTheProgramInAnyCase)
{
    EXPECT_EQ(master::MaximoFormaReporte(*qrTemporal, u"BiCargo"_s), 1);
    for (int n : {1, 2, 4})
        insertar(u"BICARGO"_s, n, Variant());
    insertar(u"OTRO"_s, 9, Variant());
    EXPECT_EQ(master::MaximoFormaReporte(*qrTemporal, u"bicargo"_s), 5);
    // The function must leave the borrowed data set closed.
    EXPECT_FALSE(qrTemporal->active());
    master::AbrirDisenos(*qrDRepo, u"BiCargo"_s);
    EXPECT_EQ(master::NumerosDisenos(*qrDRepo), (QList<int>{1, 2, 4}));
    // Both numbers agree here but are worked out differently: with a single design numbered 5 the
    // proposal would be 2, and the largest plus one 6.
    EXPECT_EQ(master::NumeroPropuestoReporte(master::NumerosDisenos(*qrDRepo)), 5);
}

TEST_P(DisenosGuardados, AStoredDesignReadsBackUnderAnyCaseOfItsProgram)
{
    const ReportTemplate diseno = FormaQuickDesigner(campos(3));
    master::GuardarDiseno(*qrDRepo, {u"ADMIN"_s, u"BiCargo"_s, 1, u"Mi reporte"_s, diseno});

    // A second data set fetches the row from the server, so the checks see what was stored and not
    // what qrDRepo may still hold.
    SClientDataSet otro(nullptr, u"QrDRepo"_s);
    otro.setRemoteServer(dcom.get());
    otro.setProviderName(u"DtsPDRepo"_s);
    master::AbrirDisenos(otro, u"BICARGO"_s);
    ASSERT_EQ(otro.recordCount(), 1);
    EXPECT_EQ(otro.fieldByName(u"ACT_USUA"_s).asString().trimmed(), u"ADMIN"_s);
    EXPECT_EQ(otro.fieldByName(u"ACT_ESTA"_s).asString(), u"A"_s);
    EXPECT_FALSE(otro.fieldByName(u"ACT_HORA"_s).isNull());
    // The program name keeps the case it was saved with; only the search ignores case.
    EXPECT_EQ(otro.fieldByName(u"FOR_DREP"_s).asString().trimmed(), u"BiCargo"_s);
    EXPECT_EQ(otro.fieldByName(u"NOM_DREP"_s).asString().trimmed(), u"Mi reporte"_s);
    EXPECT_EQ(otro.fieldByName(u"RUT_DREP"_s).asString().trimmed(), u"PLANTILLA DINAMICA"_s);

    const auto leido = master::LeerDiseno(*qrDRepo, u"bicargo"_s, 1);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(*leido, diseno);
    // A number or a program without a row gives an empty optional, not an error.
    EXPECT_FALSE(master::LeerDiseno(*qrDRepo, u"BICARGO"_s, 2).has_value());
    EXPECT_FALSE(master::LeerDiseno(*qrDRepo, u"OTRO"_s, 1).has_value());
}

TEST_P(DisenosGuardados, AStoredAndReloadedDesignPrintsTheSamePages)
{
    SClientDataSet datos(nullptr, u"CdsDatos"_s);
    for (const char* nombre : {"CAM_1", "CAM_2"}) {
        FieldDef f;
        f.name = QString::fromLatin1(nombre);
        f.type = FieldType::String;
        f.size = 20;
        datos.addFieldDef(f);
    }
    datos.createDataSet();
    // Sixty rows run over more than one page, so the page breaks are compared too; an assertion
    // below makes sure of it.
    for (int i = 0; i < 60; ++i) {
        datos.append();
        datos.field(0).setAsString(u"Fila %1"_s.arg(i));
        datos.field(1).setAsString(u"Valor %1"_s.arg(i * 7));
        datos.post();
    }
    SClientDataSet empresa(nullptr, u"CdsGnEmpre"_s);
    // The heading prints the hour: both runs must read the same second.
    const platform::FixedClock reloj(platform::TDateTime(46391.5));
    // Builds a new Report over the same two data sets and variables, so the template is the only
    // thing that differs between the two runs.
    const auto preparar = [&](const ReportTemplate& t) {
        Report r(t);
        r.addDataSource(u"QryDatos"_s, &datos);
        r.addDataSource(u"QryGnEmpre"_s, &empresa);
        r.setVariableCallback(master::VariablesReporteDinamico({u"ADMIN"_s, u"BICARGO"_s, u"T"_s}));
        master::RegistrarFuncionesReporte(r);
        return r.prepare();
    };
    const ReportTemplate diseno = FormaQuickDesigner(campos(2));
    master::GuardarDiseno(*qrDRepo, {u"ADMIN"_s, u"BICARGO"_s, 1, u"R"_s, diseno});
    const auto leido = master::LeerDiseno(*qrDRepo, u"BICARGO"_s, 1);
    ASSERT_TRUE(leido.has_value());

    const PageModel antes = preparar(diseno);
    const PageModel despues = preparar(*leido);
    ASSERT_GT(antes.pageCount(), 1);
    ASSERT_EQ(despues.pageCount(), antes.pageCount());
    for (int p = 0; p < antes.pageCount(); ++p) {
        EXPECT_EQ(despues.pages[p].texts(), antes.pages[p].texts()) << p;
        // The next loop reads both item lists with one index, so their sizes must match first.
        ASSERT_EQ(despues.pages[p].items.size(), antes.pages[p].items.size()) << p;
        for (qsizetype i = 0; i < antes.pages[p].items.size(); ++i)
            EXPECT_EQ(despues.pages[p].items[i].rect, antes.pages[p].items[i].rect) << p << i;
    }
    // Two equally empty runs would also match, so this makes sure that data and title reached the
    // page. "Valor 7" belongs to the row with i = 1.
    EXPECT_TRUE(antes.pages[0].texts().contains(u"Valor 7"_s));
    EXPECT_TRUE(antes.pages[0].texts().contains(u"Reporte Dinámico T"_s));
}

TEST_P(DisenosGuardados, AMissingOrEmptyDesignIsSilentAForeignOneNamesItself)
{
    // A null plan and one of zero length both read as no design, the same answer as for number 7,
    // which has no row.
    insertar(u"BICARGO"_s, 1, Variant());
    insertar(u"BICARGO"_s, 2, Variant(QByteArray()));
    EXPECT_FALSE(master::LeerDiseno(*qrDRepo, u"BICARGO"_s, 1).has_value());
    EXPECT_FALSE(master::LeerDiseno(*qrDRepo, u"BICARGO"_s, 2).has_value());
    EXPECT_FALSE(master::LeerDiseno(*qrDRepo, u"BICARGO"_s, 7).has_value());

    QByteArray conScript = FormaQuickDesigner(campos(1)).toXml();
    // A replace that finds nothing changes nothing, so this case and the DOCTYPE one depend on
    // toXml writing "<variables>" and "<report" in just this form.
    conScript.replace("<variables>", "<script>x</script><variables>");
    QByteArray conDoctype = FormaQuickDesigner(campos(1)).toXml();
    conDoctype.replace("<report", "<!DOCTYPE report><report");
    QByteArray grande = FormaQuickDesigner(campos(1)).toXml();
    // Blanks bring the text to exactly one byte over maxXmlSize. The design in front of them is
    // unchanged, so its size alone is the ground for refusing it.
    grande.append(QByteArray(ReportTemplate::maxXmlSize + 1 - grande.size(), ' '));
    // Starts at 10 to keep clear of the rows stored above; each plan gets its own number and with
    // it its own name in the message.
    int n = 10;
    for (const QByteArray& plan :
         {QByteArray("<TfrxReport Version=\"4\"/>"), conScript, conDoctype, grande}) {
        insertar(u"BICARGO"_s, n, Variant(plan));
        EXPECT_EQ(
            mensajeDe([&] { master::LeerDiseno(*qrDRepo, u"BICARGO"_s, n); }),
            u"El diseño 'Diseño %1' no tiene un formato que esta versión pueda leer."_s.arg(n));
        ++n;
    }
}

TEST_P(DisenosGuardados, AFailedStoreSaysSoAndLeavesNothing)
{
    // The key is taken: the second design of number 1 is refused by the database.
    const ReportTemplate diseno = FormaQuickDesigner(campos(1));
    master::GuardarDiseno(*qrDRepo, {u"ADMIN"_s, u"BICARGO"_s, 1, u"R"_s, diseno});
    const QString mensaje = mensajeDe([&] {
        master::GuardarDiseno(*qrDRepo, {u"ADMIN"_s, u"BICARGO"_s, 1, u"S"_s, diseno});
    });
    EXPECT_TRUE(mensaje.startsWith(u"Error al guardar el Reporte Dinámico: "_s))
        << mensaje.toStdString();
    // Longer than the fixed opening, so a cause must follow it.
    EXPECT_GT(mensaje.size(), tx::errorGuardar().size());
    // Opened again before counting; the one row left is that of the first save.
    master::AbrirDisenos(*qrDRepo, u"BICARGO"_s);
    EXPECT_EQ(qrDRepo->recordCount(), 1);
}

// Supplies the parameters of the fixture's TEST_P cases; without an instantiation gtest would not
// run them.
ZN_INSTANTIATE_ENGINES(DisenosGuardados);
