/*
 * Checks how a group update is put together, from the grid's text to the finished statement,
 * without a database. CapturarCambios types the grid rows or refuses them, ConstruirUpdate derives
 * the statement and its ordered values from the master query, and tablaLogGrupo recovers the table
 * name from a finished statement. Most cases sit in tables that pair an input with either a result
 * or the message of the expected exception. The exact text matters, blanks included, because the
 * statements are compared as whole strings.
 */
#include "MaestroActualizacion.h"
#include "MaestroActualizacionTextos.h"
#include "MaestroTextos.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using master::CambioGrupo;
using master::TArregloCampos;
using platform::TDateTime;
using platform::Variant;

namespace {

// The name as messages must show it; the typed cases pass it with blanks around it to prove that
// it is trimmed.
const QString kCampo = QStringLiteral("CAMPO");
// Has an alias and an ORDER BY on purpose: neither may reach the update statement.
const QString kCargo =
    QStringLiteral("SELECT * FROM GN_CARGO A WHERE A.COD_EMPR = 1 ORDER BY A.NOM_CARG");

// The same name fills the first two members, so these tests do not show which of the two a message
// or a statement takes.
TArregloCampos fila(const QString& nombre, const QString& tipo, const QString& valor)
{
    return {nombre, nombre, tipo, valor};
}

// The changes, or the message that refused them.
std::pair<QList<CambioGrupo>, QString> capturar(const QList<TArregloCampos>& filas)
{
    // Exactly one side of the pair tells the outcome: an empty message means the changes were
    // accepted, and a refusal comes with an empty list.
    try {
        return {master::CapturarCambios(filas, platform::FormatSettings::spanish()), QString()};
    } catch (const platform::Exception& e) {
        return {{}, e.message()};
    }
}

} // namespace

TEST(ActualizacionGrupo, ValuesAreTypedOrRefusedNamingTheField)
{
    // The Spanish settings take a decimal comma, so 1,5 becomes 1.5 while 1.5 is refused, and
    // 31/02/2026 is refused because February has no such day. A value made of blanks still counts
    // as a change: it gives an empty text for S and Null for N and D. A row without a type is
    // refused with a message of its own.
    const struct
    {
        QString tipo, valor;
        Variant esperado;
        QString error;
    } casos[] = {
        {QStringLiteral("S"), QStringLiteral(" Jefe "), QStringLiteral("Jefe"), {}},
        {QStringLiteral("S"), QStringLiteral("   "), QString(), {}},
        {QStringLiteral("S"), QStringLiteral("a,b=c"), QStringLiteral("a,b=c"), {}},
        {QStringLiteral("N"), QStringLiteral("1,5"), 1.5, {}},
        {QStringLiteral("N"), QStringLiteral("  "), Variant::null(), {}},
        {QStringLiteral("N"), QStringLiteral("1.5"), {}, master::textos::valorNoValido(kCampo)},
        {QStringLiteral("N"), QStringLiteral("abc"), {}, master::textos::valorNoValido(kCampo)},
        {QStringLiteral("D"), QStringLiteral("28/02/2026"), TDateTime::encodeDate(2026, 2, 28), {}},
        {QStringLiteral("D"), QStringLiteral(" "), Variant::null(), {}},
        {QStringLiteral("D"),
         QStringLiteral("31/02/2026"),
         {},
         master::textos::valorNoValido(kCampo)},
        {QString(), QStringLiteral("1"), {}, master::textos::campoSinActualizacion(kCampo)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.tipo + QLatin1Char('|') + c.valor).toStdString());
        const auto [cambios, error] = capturar({fila(QStringLiteral(" CAMPO "), c.tipo, c.valor)});
        EXPECT_EQ(error, c.error);
        // A refused row leaves the list empty, so there is no change to look at.
        if (c.error.isEmpty()) {
            ASSERT_EQ(cambios.size(), 1);
            EXPECT_EQ(cambios.first().campo, QStringLiteral("CAMPO"));
            EXPECT_EQ(cambios.first().valor, c.esperado);
        }
    }
}

TEST(ActualizacionGrupo, OnlyRowsWithAValueInRowOrderAndNoneIsRefused)
{
    // The middle row has no text at all and is skipped, unlike a row of blanks, which sets its
    // field to empty or Null.
    const QList<TArregloCampos> filas = {
        fila(QStringLiteral("NOM_CARG"), QStringLiteral("S"), QStringLiteral("Jefe, área")),
        fila(QStringLiteral("FEC_CREA"), QStringLiteral("D"), QString()),
        fila(QStringLiteral("SAL_BASI"), QStringLiteral("N"), QStringLiteral("100")),
    };
    const auto [cambios, error] = capturar(filas);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The list shows each value as it was typed, so 100 stays 100 although the parameter is a
    // floating-point number. A comma inside a value is not escaped, so the list cannot be split
    // back into fields.
    EXPECT_EQ(master::listaCambios(cambios), QStringLiteral("NOM_CARG=Jefe, área,SAL_BASI=100"));
    ASSERT_EQ(cambios.size(), 2);
    EXPECT_EQ(cambios.at(0).valor, Variant(QStringLiteral("Jefe, área")));
    EXPECT_EQ(cambios.at(1).valor, Variant(100.0));

    // A grid whose rows are all empty and a grid without rows get the same refusal.
    EXPECT_EQ(capturar({fila(QStringLiteral("NOM_CARG"), QStringLiteral("S"), QString())}).second,
              master::textos::sinModificaciones());
    EXPECT_EQ(capturar({}).second, master::textos::sinModificaciones());
}

TEST(ActualizacionGrupo, UpdateStatementsFromTheMasterStatement)
{
    // The value is left at its default because this test compares only the statement text.
    const QList<CambioGrupo> uno = {{QStringLiteral("NOM_CARG"), QStringLiteral("x"), {}}};
    const QString set = QStringLiteral("set  NOM_CARG = :PVA_NOM_CARG, ACT_USUA = :PST_COD_USUA, "
                                       "ACT_HORA = :PDT_ACT_HORA, ACT_ESTA = :PST_ACT_ESTA ");
    // The condition comes over in the letter case of the master query, without its ORDER BY and
    // with the table's alias taken off: A.COD_EMPR = 1 becomes COD_EMPR = 1. DATA.X = A.Y becomes
    // DATA.X = Y, since the A. that ends DATA. is part of a longer name. A query without a
    // condition is refused, as its update would reach every row of the table, and so is a query
    // over two tables.
    const struct
    {
        QString master, sql, error;
    } casos[] = {
        {kCargo,
         QStringLiteral("Update GN_CARGO ") + set + QStringLiteral("WHERE COD_EMPR = 1"),
         {}},
        {QStringLiteral("select * from gn_cargo a where a.nom_carg like 'ab%'"),
         QStringLiteral("Update gn_cargo ") + set + QStringLiteral("where nom_carg like 'ab%'"),
         {}},
        {QStringLiteral("SELECT * FROM GN_CARGO A WHERE DATA.X = A.Y"),
         QStringLiteral("Update GN_CARGO ") + set + QStringLiteral("WHERE DATA.X = Y"),
         {}},
        {QStringLiteral("SELECT * FROM GN_CARGO A WHERE A.COD_CARG IN (SELECT B.COD_CARG FROM "
                        "GN_EMPLE B WHERE B.X = A.Y)"),
         QStringLiteral("Update GN_CARGO ") + set +
             QStringLiteral("WHERE A.COD_CARG IN (SELECT B.COD_CARG FROM GN_EMPLE B WHERE B.X = "
                            "A.Y)"),
         {}},
        {QStringLiteral("SELECT * FROM GN_CARGO A ORDER BY A.NOM_CARG"),
         {},
         master::textos::consultaSinCondicion()},
        {QStringLiteral("SELECT * FROM GN_CARGO A, GN_EMPLE B WHERE A.X = B.X"),
         {},
         master::textos::consultaDeUnaTabla()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.master.toStdString());
        // Both outcomes are covered. If a refusal is expected and none comes, the empty sql and
        // the filled error each fail; if an unexpected exception comes, its message fails against
        // the empty error.
        try {
            EXPECT_EQ(master::ConstruirUpdate(c.master, uno).sql, c.sql);
            EXPECT_TRUE(c.error.isEmpty());
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.error);
        }
    }
}

TEST(ActualizacionGrupo, SetClauseAndValuesFollowGridOrder)
{
    const QList<CambioGrupo> cambios = {
        {QStringLiteral("NOM_CARG"), QStringLiteral("a,b"), Variant(QStringLiteral("a,b"))},
        {QStringLiteral("SAL_BASI"), QString(), Variant::null()},
    };
    const master::SentenciaGrupo s = master::ConstruirUpdate(kCargo, cambios);
    // Each field gets a parameter named :PVA_ plus its own name and is preceded by two blanks. The
    // ACT_ columns come last, whatever the fields are.
    EXPECT_EQ(s.sql, QStringLiteral("Update GN_CARGO set  NOM_CARG = :PVA_NOM_CARG,  SAL_BASI = "
                                    ":PVA_SAL_BASI, ACT_USUA = :PST_COD_USUA, ACT_HORA = "
                                    ":PDT_ACT_HORA, ACT_ESTA = :PST_ACT_ESTA WHERE COD_EMPR = 1"));
    // Two values for five placeholders: the caller has to append user, time and state, in that
    // order, before running the statement.
    ASSERT_EQ(s.valores.size(), 2);
    EXPECT_EQ(s.valores.at(0), Variant(QStringLiteral("a,b")));
    // A Null value keeps its place in the list; leaving it out would shift the values after it to
    // the wrong parameters.
    EXPECT_TRUE(s.valores.at(1).isNull());
}

TEST(ActualizacionGrupo, LoggedTableFromTheStatement)
{
    // The letter chooses the word that ends the name: WHERE for D and SET for E. GN_ASSET
    // therefore gives GN_AS, as its last three letters are SET, and NOWHERE_T gives NO. Line
    // breaks around the name are dropped and the result is in capitals, so gn_cargo gives
    // GN_CARGO.
    const struct
    {
        QString sentencia, letra, tabla;
    } casos[] = {
        {QStringLiteral(" DELETE FROM GN_CARGO WHERE COD_EMPR = 1"), QStringLiteral("D"),
         QStringLiteral("GN_CARGO")},
        {QStringLiteral(" DELETE FROM\r\ngn_cargo\r\nWHERE COD_EMPR = 1\r\n"), QStringLiteral("D"),
         QStringLiteral("GN_CARGO")},
        {QStringLiteral("Update GN_CARGO set  NOM_CARG = :PVA_NOM_CARG WHERE X = 1"),
         QStringLiteral("E"), QStringLiteral("GN_CARGO")},
        // The cut falls on the first occurrence, inside a name too.
        {QStringLiteral("Update GN_ASSET set  X = :PVA_X WHERE Y = 1"), QStringLiteral("E"),
         QStringLiteral("GN_AS")},
        {QStringLiteral(" DELETE FROM NOWHERE_T WHERE Y = 1"), QStringLiteral("D"),
         QStringLiteral("NO")},
    };
    // The statement is printed with a failure because the loop sets no trace to tell the cases
    // apart.
    for (const auto& c : casos)
        EXPECT_EQ(master::tablaLogGrupo(c.sentencia, c.letra), c.tabla)
            << c.sentencia.toStdString();
}
