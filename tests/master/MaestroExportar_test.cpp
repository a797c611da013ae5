/*
 * Checks the master:: functions behind the export and the column sum: which fields go into a text
 * export, how a statement's condition and order are cut out and attached to a detail statement,
 * and how a sum is built and worded. Each function gets a table of literal cases compared with
 * exact text, so spaces, line ends and letter case count. The table tests need no server. The last
 * two suites derive from ServerTest and send statements through the fixture's dcom, so the
 * generated SQL is also run on a database.
 */
#include "MaestroExportar.h"
#include "MaestroExportarTextos.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"

#include <gtest/gtest.h>

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// ---------------------------------------------------------------------------------------------
// Fields of the text export

struct Exportable
{
    const char* nombre;
    FieldKind clase;
    // True lets the audit columns through, as the fourth case shows. It has no effect on computed
    // fields, which stay out even then.
    bool auditor;
    bool esperado;
};

class CampoTextoExportable : public ::testing::TestWithParam<Exportable>
{};

TEST_P(CampoTextoExportable, LeavesOutComputedFieldsAndTheAuditColumnsInAnyCase)
{
    const Exportable& c = GetParam();
    SClientDataSet ds(nullptr, s("Cds"));
    // No server is attached: createDataSet builds the dataset from the single definition added
    // below, so field(0) is the field under test.
    ds.setRemoteServer(nullptr);
    FieldDef d;
    d.name = s(c.nombre);
    d.kind = c.clase;
    ds.addFieldDef(d);
    ds.createDataSet();
    EXPECT_EQ(master::CampoTextoExportable(ds.field(0), c.auditor), c.esperado);
}

// ACT_USUARIO is exported although it begins with ACT_USUA, so audit names have to be compared
// whole and not as prefixes. The calculated and lookup cases pass auditor as true to show that the
// kind of field decides before the flag does.
INSTANTIATE_TEST_SUITE_P(Casos, CampoTextoExportable,
                         ::testing::Values(Exportable{"ACT_USUA", FieldKind::Data, false, false},
                                           Exportable{"act_hora", FieldKind::Data, false, false},
                                           Exportable{"Act_Esta", FieldKind::Data, false, false},
                                           Exportable{"ACT_USUA", FieldKind::Data, true, true},
                                           Exportable{"ACT_USUARIO", FieldKind::Data, false, true},
                                           Exportable{"NOM_EMPL", FieldKind::Data, false, true},
                                           Exportable{"NOM_EMPL", FieldKind::Calculated, true,
                                                      false},
                                           Exportable{"NOM_EMPL", FieldKind::Lookup, true, false}));

// ---------------------------------------------------------------------------------------------
// Condition and order of a statement

struct Corte
{
    const char* sql;
    // Runs from WHERE up to the first letter of ORDER BY, so it keeps the space between them;
    // empty when the statement has no WHERE.
    const char* donde;
    const char* orden;
};

class CortarCondicion : public ::testing::TestWithParam<Corte>
{};

// The pieces are cut from the original text and not from a capitalised copy: 'Mixto' has to come
// back as 'Mixto', or the condition would select other rows. Donde followed by orden gives back
// the statement's tail unchanged.
TEST_P(CortarCondicion, TakesThePiecesAsWritten)
{
    const Corte& c = GetParam();
    const master::PartesCondicion p = master::cortarCondicion(s(c.sql));
    EXPECT_EQ(p.donde, s(c.donde));
    EXPECT_EQ(p.orden, s(c.orden));
}

INSTANTIATE_TEST_SUITE_P(Casos, CortarCondicion,
                         ::testing::Values(Corte{"SELECT * FROM T WHERE A = 'x' ORDER BY B",
                                                 "WHERE A = 'x' ", "ORDER BY B"},
                                           Corte{"select * from t where a = 'Mixto' order by b",
                                                 "where a = 'Mixto' ", "order by b"},
                                           Corte{"SELECT * FROM T WHERE A=1", "WHERE A=1", ""},
                                           Corte{"SELECT * FROM T ORDER BY B", "", "ORDER BY B"},
                                           Corte{"SELECT * FROM T", "", ""}));

struct Detalle
{
    const char* detalle;
    const char* maestro;
    const char* esperado;
};

class SqlDetalle : public ::testing::TestWithParam<Detalle>
{};

// The result is the detail, a line feed, the condition, a line feed and the order. The second line
// feed is there even without an order, which is why the third case ends in one. The condition's
// own trailing space also stays, as in ":X \nORDER BY".
TEST_P(SqlDetalle, AddsTheMastersConditionAndOrderAsTwoLines)
{
    const Detalle& c = GetParam();
    EXPECT_EQ(master::sqlDetalleExportar(s(c.detalle), s(c.maestro)), s(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SqlDetalle,
    ::testing::Values(
        // Without a WHERE of its own the master's comes as it is.
        Detalle{"SELECT * FROM D", "SELECT * FROM M WHERE M.X = :X ORDER BY M.Y",
                "SELECT * FROM D\nWHERE M.X = :X \nORDER BY M.Y"},
        // With one, the master's first WHERE becomes AND; literals keep their case.
        Detalle{"SELECT * FROM D WHERE D.K = 1", "select * from m where m.x = 'Where' order by y",
                "SELECT * FROM D WHERE D.K = 1\nAND m.x = 'Where' \norder by y"},
        // A detail's WHERE in lower case counts too.
        Detalle{"select * from d where d.k = 1", "SELECT * FROM M WHERE X = 'a'",
                "select * from d where d.k = 1\nAND X = 'a'\n"}));

// ---------------------------------------------------------------------------------------------
// The column sum

TEST(Sumatoria, OnlyWholeAndFloatNumbersAreSummed)
{
    for (const FieldType t : {FieldType::SmallInt, FieldType::Integer, FieldType::Float})
        EXPECT_TRUE(master::tipoSumable(t));
    // None of these types may reach SUM; the text checked below belongs to this refusal.
    for (const FieldType t : {FieldType::String, FieldType::DateTime, FieldType::Boolean,
                              FieldType::Memo, FieldType::Blob})
        EXPECT_FALSE(master::tipoSumable(t));
    EXPECT_EQ(master::textos_exportar::tipoNoAplica(),
              s("Funcionalidad No Aplica Para Este Tipo de Dato!!!"));
}

struct Suma
{
    const char* sql;
    const char* alias;
    const char* campo;
    const char* esperado;
};

class SqlSumatoria : public ::testing::TestWithParam<Suma>
{};

// The field comes out in capitals and the alias is trimmed. " e " gives "E.", while " e. ", which
// already has its dot, keeps its letter case and gives "e.". The text from FROM onwards is copied
// as written, minus the ORDER BY: ordering by a column outside the aggregate is an error in many
// engines. The space before ORDER BY remains, so the first case ends in "'Ana' ".
TEST_P(SqlSumatoria, SumsTheFieldOverTheMastersFromPart)
{
    const Suma& c = GetParam();
    EXPECT_EQ(master::sqlSumatoria(s(c.sql), s(c.alias), s(c.campo)), s(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SqlSumatoria,
    ::testing::Values(Suma{"  SELECT E.* FROM NM_EMPLE E WHERE E.NOM = 'Ana' ORDER BY E.COD  ",
                           " e ", "sal_basi",
                           " SELECT SUM(E.SAL_BASI)\r\nFROM NM_EMPLE E WHERE E.NOM = 'Ana' "},
                      Suma{"select * from nm_emple where nom = 'ana'", "", "Sal",
                           " SELECT SUM(SAL)\r\nfrom nm_emple where nom = 'ana'"},
                      Suma{"select e.x from t e", " e. ", "x", " SELECT SUM(e.X)\r\nfrom t e"}));

struct Mensaje
{
    Variant suma;
    const char* esperado; // null: no message
};

class MensajeSumatoria : public ::testing::TestWithParam<Mensaje>
{};

// A null and an unassigned sum both mean no message, which differs from zero: zero still gives the
// label, with nothing after it.
TEST_P(MensajeSumatoria, WritesTheLabelAndTheSumWithGroupingAndTwoDecimals)
{
    const Mensaje& c = GetParam();
    const std::optional<QString> m =
        master::mensajeSumatoria(s("Salario"), c.suma, platform::FormatSettings::spanish());
    if (!c.esperado) {
        // The streamed text is evaluated only if the expectation fails, that is when m holds a
        // value, so the dereference is valid there.
        EXPECT_FALSE(m.has_value()) << m->toStdString();
        return;
    }
    // An ASSERT and not an EXPECT, because the next line dereferences m and must not run on an
    // empty optional.
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(*m, s(c.esperado));
}

// Decimals are rounded to two and written only when present: 1234567.891 ends in ",89" and 15 has
// none. A value below one has no leading zero, so 0.5 is ",5".
INSTANTIATE_TEST_SUITE_P(Casos, MensajeSumatoria,
                         ::testing::Values(Mensaje{Variant(1234567.891), "Salario : 1.234.567,89"},
                                           Mensaje{Variant(std::int64_t{15}), "Salario : 15"},
                                           Mensaje{Variant(0.5), "Salario : ,5"},
                                           Mensaje{Variant(0), "Salario : "},
                                           Mensaje{Variant::null(), nullptr},
                                           Mensaje{Variant(), nullptr}));

// The sum's statement run on the database: a literal in lower case still picks its rows, and
// a column with no value to add gives no message.
class SumatoriaEnBase : public ServerTest
{};

TEST_P(SumatoriaEnBase, RunsWithTheMastersLiteralsAndParameters)
{
    // The rows tell the possible mistakes apart. Tree "a" adds up to 5 + 7 = 12; a literal turned
    // into capitals would give 100, and a comparison that ignores case would give 112. Tree "n"
    // has a single row with a null parent.
    for (const auto& [arbol, nodo, padre] :
         {std::tuple{"a", 1, Variant(5)}, std::tuple{"a", 2, Variant(7)},
          std::tuple{"A", 3, Variant(100)}, std::tuple{"n", 4, Variant::null()}})
        exec({s("INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV, RMT_ANTE) "
                "VALUES (1, 1, :i, :r, :a)"),
              Variant(s(arbol)), Variant(nodo), padre});

    // Follows the whole path of a sum: build the statement from the master's, run it through the
    // provider, read the single column and word the message.
    const auto sumar = [&](const char* arbol) {
        const QString maestro = s("select an.* from gn_anive an where an.ide_arbo = '") + s(arbol) +
                                s("' and an.cod_empr = :PSM_COD_EMPR order by an.rmt_aniv");
        SClientDataSet temporal(nullptr, s("CdsTemporal"));
        temporal.setRemoteServer(dcom.get());
        temporal.setProviderName(s("DtsPTemporal"));
        // The parameter's name exists only inside this text, so the text is set before the
        // parameter is looked up, and both before open.
        temporal.setCommandText(master::sqlSumatoria(maestro, s("an"), s("rmt_ante")));
        temporal.paramByName(s("PSM_COD_EMPR")).setAsSmallInt(1);
        temporal.open();
        return master::mensajeSumatoria(s("Padre"), temporal.field(0).value(),
                                        platform::FormatSettings::spanish());
    };
    EXPECT_EQ(sumar("a"), std::optional<QString>(s("Padre : 12")));
    // SUM over nothing but nulls still returns one row, holding null, so field(0) can be read and
    // the message is absent.
    EXPECT_EQ(sumar("n"), std::nullopt);
}

// The enriched export's provider runs any statement and stores nothing.
class ProveedorExportacion : public ServerTest
{};

TEST_P(ProveedorExportacion, ReadsAndRefusesToStore)
{
    exec(
        {s("INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV) VALUES (1, 1, 'A', 9)")});
    SClientDataSet q(nullptr, s("CdsTmpExpExcel"));
    q.setRemoteServer(dcom.get());
    q.setProviderName(s("DtsPExpExcel"));
    q.setCommandText(s("select rmt_aniv from gn_anive where cod_empr = 1"));
    q.open();
    // Stops the test if the row did not arrive, since the reads and the edit below need a current
    // row.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 9);
    // Editing the local row is expected to work; the refusal comes with post.
    q.edit();
    q.field(0).setAsInteger(10);
    // FAIL leaves the test if post goes through. The message is compared together with the
    // provider's name, so an error raised for another reason does not pass as the refusal.
    try {
        q.post();
        FAIL() << "stored";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), platform::appserver::msg::readOnlyProvider(s("DtsPExpExcel")));
    }
}

} // namespace

// TEST_P only declares a pattern: without an instantiation the suite has no cases to run.
ZN_INSTANTIATE_ENGINES(SumatoriaEnBase);
ZN_INSTANTIATE_ENGINES(ProveedorExportacion);
