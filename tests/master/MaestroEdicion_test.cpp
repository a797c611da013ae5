#include "MaestroEdicion.h"
#include "MaestroEdicionTextos.h"
#include "application.h"
#include "clientdataset.h"
#include "clock.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using master::MaestroEdicion;
using master::Permisos;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

Permisos permisos(const QString& editar, const QString& insertar, const QString& borrar)
{
    Permisos p;
    p.editar = editar;
    p.insertar = insertar;
    p.borrar = borrar;
    return p;
}

// The companies' table read through its provider, with a form's editing around it.
class EdicionMaestro : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        platform::Application::setTitle(s("Maestro de cargos"));
        empresa(1, "Uno", "VIEJO", "M");
        empresa(2, "Dos", "VIEJO", "M");
    }
    void TearDown() override
    {
        edicion.reset();
        ds.reset();
        platform::Application::setTitle(QString());
        ServerTest::TearDown();
    }

    void empresa(int codigo, const char* nombre, const char* usuario = "", const char* estado = "")
    {
        exec({s("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr, act_usua, "
                "act_hora, act_esta) values (:c, 'E', :n, 900, :u, :h, :e)"),
              codigo, s(nombre), s(usuario), Variant(TDateTime::encodeDate(2001, 2, 3)),
              s(estado)});
    }

    int filasEnTabla()
    {
        SClientDataSet cuenta;
        cuenta.setRemoteServer(dcom.get());
        cuenta.setProviderName(s("DtsPTemporal"));
        cuenta.setCommandText(s("select count(*) as n from gn_empre"));
        cuenta.open();
        return static_cast<int>(cuenta.field(0).asInteger());
    }

    // The master dataset on the given statement, opened, with the editing installed.
    void abrir(const QString& sql = s("select cod_empr, nom_empr, act_usua, act_hora, act_esta "
                                      "from gn_empre order by cod_empr"))
    {
        ds = std::make_unique<SClientDataSet>(nullptr, s("CdsMaestro"));
        ds->setRemoteServer(dcom.get());
        ds->setProviderName(s("DtsGnEmpre"));
        ds->setCommandText(sql);
        edicion = std::make_unique<MaestroEdicion>(*ds, dcom.get(), s("USR1"));
        edicion->instalar();
        ds->open();
    }

    TDateTime horaServidor() { return server->BuscarFechaServidor(); }

    // The value is the server's time: on SQLite the fixed clock, on PostgreSQL a time between two
    // readings of the server's own clock (give or take the millisecond a stored time keeps).
    void esperaHoraServidor(const Variant& valor, TDateTime antes, TDateTime despues)
    {
        ASSERT_EQ(valor.type(), Variant::Type::DateTime);
        const double ms = 1.0 / TDateTime::MsPerDay;
        EXPECT_GE(valor.toDateTime().value(), antes.value() - ms);
        EXPECT_LE(valor.toDateTime().value(), despues.value() + ms);
    }

    std::unique_ptr<SClientDataSet> ds;
    std::unique_ptr<MaestroEdicion> edicion;
};

} // namespace

// Every guard refuses only on "N"; a delete asks first and Cancel keeps the row. The saved
// handler runs after the guard's own work, and only when the operation goes on.
TEST_P(EdicionMaestro, GuardsRefuseOnNAndTheDeleteAsksFirst)
{
    enum class Op
    {
        Borrar,
        Editar,
        Insertar
    };
    const struct
    {
        Op op;
        const char* permiso;
        std::optional<bool> respuesta; // nullopt: no confirmation installed
        bool hecho;
        QStringList pasos;
    } casos[] = {
        {Op::Borrar, "N", true, false, {}},
        {Op::Borrar, "S", true, true, {s("confirmar"), s("anterior")}},
        {Op::Borrar, "", true, true, {s("confirmar"), s("anterior")}},
        {Op::Borrar, "S", false, false, {s("confirmar")}},
        {Op::Borrar, "S", std::nullopt, false, {}},
        {Op::Editar, "N", true, false, {}},
        {Op::Editar, "S", true, true, {s("anterior")}},
        {Op::Editar, "", true, true, {s("anterior")}},
        {Op::Insertar, "N", true, false, {}},
        {Op::Insertar, "S", true, true, {s("anterior")}},
        {Op::Insertar, "", true, true, {s("anterior")}},
    };
    int codigo = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.op) << " '" << c.permiso << "'");
        ++codigo;
        empresa(codigo, "Otra");
        ds.reset();
        edicion.reset();
        QStringList pasos;
        QList<QPair<QString, QString>> preguntas;
        ds = std::make_unique<SClientDataSet>(nullptr, s("CdsMaestro"));
        ds->setRemoteServer(dcom.get());
        ds->setProviderName(s("DtsGnEmpre"));
        ds->setCommandText(s("select * from gn_empre where cod_empr = :c"));
        ds->paramByName(s("c")).setValue(codigo);
        const auto anterior = [&pasos](SClientDataSet&) { pasos << s("anterior"); };
        ds->beforeDelete = anterior;
        ds->beforeEdit = anterior;
        ds->beforeInsert = anterior;
        edicion = std::make_unique<MaestroEdicion>(*ds, dcom.get(), s("USR1"));
        const QString p = s(c.permiso);
        edicion->setPermisos(permisos(c.op == Op::Editar ? p : s("S"),
                                      c.op == Op::Insertar ? p : s("S"),
                                      c.op == Op::Borrar ? p : s("S")));
        if (c.respuesta)
            edicion->setConfirmacion([&, r = *c.respuesta](const QString& t, const QString& x) {
                pasos << s("confirmar");
                preguntas.append({t, x});
                return r;
            });
        edicion->instalar();
        ds->open();
        const int antes = filasEnTabla();

        bool abortado = false;
        try {
            switch (c.op) {
            case Op::Borrar:
                ds->remove();
                break;
            case Op::Editar:
                ds->edit();
                break;
            case Op::Insertar:
                ds->insert();
                break;
            }
        } catch (const platform::EAbort&) {
            abortado = true;
        }
        EXPECT_EQ(abortado, !c.hecho);
        EXPECT_EQ(pasos, c.pasos);
        for (const auto& [titulo, texto] : preguntas) {
            EXPECT_EQ(titulo, s("Maestro de cargos"));
            EXPECT_EQ(texto, s("Eliminar Registro ?"));
        }
        const SClientDataSet::State estado = !c.hecho || c.op == Op::Borrar
                                                 ? SClientDataSet::State::Browse
                                             : c.op == Op::Editar ? SClientDataSet::State::Edit
                                                                  : SClientDataSet::State::Insert;
        EXPECT_EQ(ds->state(), estado);
        EXPECT_EQ(filasEnTabla(), c.op == Op::Borrar && c.hecho ? antes - 1 : antes);
        EXPECT_EQ(ds->recordCount(), c.op == Op::Borrar && c.hecho ? 0 : 1);
    }
}

// The handlers are taken once and given back: a second install does not chain the form's own
// handlers to themselves, and once the editing is gone the dataset has its earlier handlers.
TEST_P(EdicionMaestro, InstallingTwiceChainsOnceAndTheEarlierHandlersComeBack)
{
    int anteriores = 0;
    ds = std::make_unique<SClientDataSet>(nullptr, s("CdsMaestro"));
    ds->setRemoteServer(dcom.get());
    ds->setProviderName(s("DtsGnEmpre"));
    ds->setCommandText(s("select * from gn_empre order by cod_empr"));
    ds->beforeEdit = [&anteriores](SClientDataSet&) { ++anteriores; };
    ds->afterOpen = [&anteriores](SClientDataSet&) { anteriores += 100; };
    edicion = std::make_unique<MaestroEdicion>(*ds, dcom.get(), s("USR1"));
    edicion->instalar();
    edicion->instalar();
    ds->open();
    ds->edit();
    ds->cancel();
    EXPECT_EQ(anteriores, 101);

    edicion->setPermisos(permisos(s("N"), s("N"), s("N")));
    EXPECT_THROW(ds->edit(), platform::EAbort);
    edicion.reset();
    anteriores = 0;
    ds->edit(); // the refusal went with the editing
    EXPECT_EQ(ds->state(), SClientDataSet::State::Edit);
    ds->cancel();
    ds->close();
    ds->open();
    EXPECT_EQ(anteriores, 101);
}

// After every open the form learns the count and whether typing may edit; with no rows it may
// not, and the first data change that shows a row switches it on again.
TEST_P(EdicionMaestro, AnOpenWithNoRowsSwitchesEditingByTypingOff)
{
    QStringList pasos;
    QList<QPair<int, bool>> aperturas;
    QList<bool> cambios;
    ds = std::make_unique<SClientDataSet>(nullptr, s("CdsMaestro"));
    ds->setRemoteServer(dcom.get());
    ds->setProviderName(s("DtsGnEmpre"));
    ds->setCommandText(s("select * from gn_empre where cod_empr > :desde order by cod_empr"));
    ds->paramByName(s("desde")).setValue(5);
    ds->afterOpen = [&pasos](SClientDataSet&) { pasos << s("anterior"); };
    edicion = std::make_unique<MaestroEdicion>(*ds, dcom.get(), s("USR1"));
    QObject::connect(edicion.get(), &MaestroEdicion::abierto, [&](int n, bool porTeclado) {
        pasos << s("abierto");
        aperturas.append({n, porTeclado});
    });
    QObject::connect(edicion.get(), &MaestroEdicion::edicionPorTecladoCambiada,
                     [&cambios](bool porTeclado) { cambios << porTeclado; });
    // The form's data source passes on the dataset's changes.
    QObject::connect(ds.get(), &SClientDataSet::dataChanged, edicion.get(),
                     &MaestroEdicion::datosCambiados);
    edicion->instalar();

    ds->open();
    EXPECT_EQ(aperturas, (QList<QPair<int, bool>>{{0, false}}));
    EXPECT_EQ(pasos, (QStringList{s("abierto"), s("anterior")}));
    ASSERT_FALSE(cambios.isEmpty());
    EXPECT_FALSE(cambios.last());

    ds->append();
    ds->fieldByName(s("COD_EMPR")).setAsInteger(7);
    ds->fieldByName(s("INI_EMPR")).setAsString(s("S"));
    ds->fieldByName(s("NOM_EMPR")).setAsString(s("Siete"));
    ds->fieldByName(s("NIT_EMPR")).setAsInteger(907);
    ds->post();
    EXPECT_TRUE(cambios.last());

    ds->close();
    ds->paramByName(s("desde")).setValue(0);
    ds->open();
    EXPECT_EQ(aperturas.last(), (QPair<int, bool>{3, true}));
}

// A copy then a paste: the row's own fields repeat, the audit fields are the user's, the
// server's time and "A" whatever the copied row held; the row is left for the user to post.
TEST_P(EdicionMaestro, APasteRepeatsTheCopiedRowWithFreshAuditFields)
{
    platform::FixedClock reloj(TDateTime::encodeDate(2026, 12, 30) + 0.5); // SQLite's server time
    abrir();
    ASSERT_TRUE(ds->locate(s("COD_EMPR"), {1}));
    EXPECT_FALSE(edicion->gBoCopyPaste());
    edicion->copiar();
    EXPECT_TRUE(edicion->gBoCopyPaste());
    ds->last();

    for (int vez = 0; vez < 2; ++vez) { // the clipboard stays for another paste
        SCOPED_TRACE(vez);
        const TDateTime antes = horaServidor();
        ASSERT_TRUE(edicion->pegar());
        const TDateTime despues = horaServidor();
        EXPECT_EQ(ds->state(), SClientDataSet::State::Insert);
        EXPECT_EQ(ds->fieldByName(s("COD_EMPR")).asInteger(), 1);
        EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Uno"));
        EXPECT_EQ(ds->fieldByName(s("ACT_USUA")).asString(), s("USR1"));
        EXPECT_EQ(ds->fieldByName(s("ACT_ESTA")).asString(), s("A"));
        esperaHoraServidor(ds->fieldByName(s("ACT_HORA")).value(), antes, despues);
    }
    EXPECT_EQ(filasEnTabla(), 2);
    ds->cancel();
    EXPECT_EQ(ds->recordCount(), 2);
}

// Before any copy the clipboard holds two empty values: only the audit fields are filled.
TEST_P(EdicionMaestro, APasteBeforeAnyCopyFillsOnlyTheAuditFields)
{
    abrir();
    const TDateTime antes = horaServidor();
    ASSERT_TRUE(edicion->pegar());
    const TDateTime despues = horaServidor();
    EXPECT_TRUE(ds->fieldByName(s("COD_EMPR")).isNull());
    EXPECT_TRUE(ds->fieldByName(s("NOM_EMPR")).isNull());
    EXPECT_EQ(ds->fieldByName(s("ACT_USUA")).asString(), s("USR1"));
    EXPECT_EQ(ds->fieldByName(s("ACT_ESTA")).asString(), s("A"));
    esperaHoraServidor(ds->fieldByName(s("ACT_HORA")).value(), antes, despues);
    EXPECT_FALSE(edicion->gBoCopyPaste());
}

// A paste during an edit throws the edit away first; a paste the insert guard refuses ends
// without a word and without a new row.
TEST_P(EdicionMaestro, APasteCancelsAPendingEditAndARefusedInsertEndsIt)
{
    abrir();
    edicion->copiar();
    ds->last();
    ds->edit();
    ds->fieldByName(s("NOM_EMPR")).setAsString(s("Cambiado"));
    ASSERT_TRUE(edicion->pegar());
    EXPECT_EQ(ds->state(), SClientDataSet::State::Insert);
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Uno"));
    ds->cancel();
    ds->last();
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Dos"));

    edicion->setPermisos(permisos(s("S"), s("N"), s("S")));
    ds->edit();
    ds->fieldByName(s("NOM_EMPR")).setAsString(s("Cambiado"));
    EXPECT_FALSE(edicion->pegar());
    EXPECT_EQ(ds->state(), SClientDataSet::State::Browse);
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Dos"));
    EXPECT_EQ(filasEnTabla(), 2);
}

// A value a field does not take is skipped and the fields after it are still filled; a server
// that cannot tell its time leaves ACT_HORA empty.
TEST_P(EdicionMaestro, AFailingAssignmentIsSkippedAndThePasteGoesOn)
{
    abrir();
    edicion->copiar(); // COD_EMPR 1, NOM_EMPR "Uno", …
    ds->close();
    // The same fields in another order: the number lands in the text, the text in the number.
    ds->setCommandText(s("select nom_empr, cod_empr, ini_empr, act_usua, act_hora, act_esta "
                         "from gn_empre"));
    ds->open();
    platform::dataset::SDCOMConnection desconectada; // no server behind it
    edicion->setConexion(&desconectada);
    ASSERT_TRUE(edicion->pegar());
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("1"));
    EXPECT_TRUE(ds->fieldByName(s("COD_EMPR")).isNull());
    EXPECT_EQ(ds->fieldByName(s("INI_EMPR")).asString(), s("VIEJO"));
    EXPECT_EQ(ds->fieldByName(s("ACT_USUA")).asString(), s("USR1"));
    EXPECT_TRUE(ds->fieldByName(s("ACT_HORA")).isNull());
    EXPECT_EQ(ds->fieldByName(s("ACT_ESTA")).asString(), s("A"));
}

// A cut keeps the row in the clipboard and empties it in edit, without posting; the edit guard
// can refuse it.
TEST_P(EdicionMaestro, ACutEmptiesTheRowItKeepsInTheClipboard)
{
    abrir();
    ASSERT_TRUE(ds->locate(s("COD_EMPR"), {2}));
    ASSERT_TRUE(edicion->cortar());
    EXPECT_EQ(ds->state(), SClientDataSet::State::Edit);
    for (int i = 0; i < ds->fieldCount(); ++i)
        EXPECT_TRUE(ds->field(i).isNull()) << ds->field(i).fieldName().toStdString();
    ASSERT_EQ(edicion->portapapeles().size(), ds->fieldCount());
    EXPECT_EQ(edicion->portapapeles().at(1).toString(), s("Dos"));
    EXPECT_FALSE(edicion->gBoCopyPaste());

    ASSERT_TRUE(edicion->pegar()); // the cut edit is cancelled, the row stays in the table
    EXPECT_EQ(ds->fieldByName(s("COD_EMPR")).asInteger(), 2);
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Dos"));
    ds->cancel();
    EXPECT_EQ(filasEnTabla(), 2);
    ASSERT_TRUE(ds->locate(s("COD_EMPR"), {2}));
    EXPECT_EQ(ds->fieldByName(s("NOM_EMPR")).asString(), s("Dos"));

    edicion->setPermisos(permisos(s("N"), s("S"), s("S")));
    ds->first();
    EXPECT_FALSE(edicion->cortar());
    EXPECT_EQ(ds->state(), SClientDataSet::State::Browse);
    EXPECT_EQ(edicion->portapapeles().at(1).toString(), s("Dos"));
}

// A listed dataset gets the server's time in ACT_HORA before its earlier handler runs; a dataset
// without ACT_HORA only runs its handler; a dataset not listed is left alone.
TEST_P(EdicionMaestro, ListedDatasetsAreStampedWithTheServersTimeAtThePost)
{
    platform::FixedClock reloj(TDateTime::encodeDate(2026, 12, 30) + 0.75);
    abrir();
    SClientDataSet sinHora(nullptr, s("CdsSinHora"));
    sinHora.setRemoteServer(dcom.get());
    sinHora.setProviderName(s("DtsGnEmpre"));
    sinHora.setCommandText(s("select cod_empr, nom_empr from gn_empre order by cod_empr"));
    sinHora.open();

    QList<Variant> vistos;
    int sinHoraLlamado = 0;
    ds->beforePost = [&vistos](SClientDataSet& d) {
        vistos << d.fieldByName(s("ACT_HORA")).value();
    };
    sinHora.beforePost = [&sinHoraLlamado](SClientDataSet&) { ++sinHoraLlamado; };
    edicion->enlazarBeforePost(*ds);
    edicion->enlazarBeforePost(sinHora);
    ASSERT_EQ(edicion->ListaBeforePost().size(), 2);

    ds->first();
    ds->edit();
    ds->fieldByName(s("NOM_EMPR")).setAsString(s("Primera"));
    const TDateTime antes = horaServidor();
    ds->post();
    const TDateTime despues = horaServidor();
    ASSERT_EQ(vistos.size(), 1);
    esperaHoraServidor(vistos.at(0), antes, despues);

    SClientDataSet leida;
    leida.setRemoteServer(dcom.get());
    leida.setProviderName(s("DtsPTemporal"));
    leida.setCommandText(s("select nom_empr, act_hora from gn_empre where cod_empr = 1"));
    leida.open();
    EXPECT_EQ(leida.field(0).asString(), s("Primera"));
    esperaHoraServidor(leida.field(1).value(), antes, despues);

    sinHora.edit();
    sinHora.post();
    EXPECT_EQ(sinHoraLlamado, 1);

    SClientDataSet otra(nullptr, s("CdsOtra"));
    otra.addFieldDef({s("ACT_HORA"), FieldType::DateTime, 0, {}, false});
    otra.createDataSet();
    otra.append();
    edicion->BeforePostMaestro(otra);
    EXPECT_TRUE(otra.fieldByName(s("ACT_HORA")).isNull());
}

ZN_INSTANTIATE_ENGINES(EdicionMaestro);

namespace {

// Three rows in memory, for the grid's keys.
class TeclasMaestro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addFieldDef({s("COD_CARG"), FieldType::String, 6, {}, false});
        ds.createDataSet();
        for (const char* c : {"A", "B", "C"}) {
            ds.append();
            ds.field(0).setAsString(s(c));
            ds.post();
        }
    }
    SClientDataSet ds{nullptr, s("CdsMaestro")};
};

} // namespace

// Down, or Tab on the last column, is discarded only on the last row of a user who may not
// insert; the dataset is probed with its controls disabled and stays where it was.
TEST_F(TeclasMaestro, DownOnTheLastRowIsDiscardedOnlyWhenInsertsAreRefused)
{
    const struct
    {
        const char* insertar;
        int fila;
        bool abajo, tabUltima;
        bool descartar;
    } casos[] = {
        {"N", 3, true, false, true},  {"N", 3, false, true, true},  {"N", 3, false, false, false},
        {"N", 1, true, false, false}, {"N", 2, false, true, false}, {"S", 3, true, false, false},
        {"", 3, false, true, false},
    };
    MaestroEdicion edicion(ds, nullptr, s("USR1"));
    edicion.instalar();
    int movidas = 0;
    QObject::connect(&ds, &SClientDataSet::scrolled, [&movidas] { ++movidas; });
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message()
                     << "'" << c.insertar << "' fila " << c.fila << " " << c.abajo << c.tabUltima);
        edicion.setPermisos(permisos(s("S"), s(c.insertar), s("S")));
        ds.setRecNo(c.fila);
        movidas = 0;
        EXPECT_EQ(edicion.descartarTeclaAbajo(c.abajo, c.tabUltima), c.descartar);
        EXPECT_EQ(ds.recNo(), c.fila);
        EXPECT_EQ(movidas, 0);
        EXPECT_EQ(ds.recordCount(), 3);
        EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
        EXPECT_FALSE(ds.controlsDisabled());
    }
}

TEST(TeclaMayuscula, OnlyLettersAToZOfFieldsTaggedOneAreRaised)
{
    const struct
    {
        int tag;
        char16_t tecla, esperada;
    } casos[] = {
        {1, u'a', u'A'}, {1, u'z', u'Z'}, {1, u'A', u'A'}, {1, u'ñ', u'ñ'},
        {1, u'é', u'é'}, {1, u'5', u'5'}, {0, u'a', u'a'}, {2, u'a', u'a'},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MaestroEdicion::teclaMayuscula(c.tag, QChar(c.tecla)), QChar(c.esperada))
            << c.tag << " " << static_cast<int>(c.tecla);
}
