/*
 * Checks the functions that work on the SQL text of a query: turning it into a group delete,
 * telling whether it reads a single table, finding the alias of a table and cutting out the
 * condition. One table of queries drives the first three together, so each row shows how their
 * answers fit. The helper borrado turns a refusal into a value, which lets refused and accepted
 * queries share that table. The last test takes the condition alone.
 */
#include "MaestroTexto.h"
#include "MaestroTextos.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What came of asking for a delete: a statement, or one of the two refusals.
enum class Falla
{
    Ninguna,
    VariasTablas,
    SinCondicion,
};

// The delete, or the refusal it gives.
std::pair<QString, Falla> borrado(const QString& sql)
{
    // Both refusals arrive as the same exception type, so only the message tells them apart.
    try {
        return {master::GenerarSqlBorrado(sql), Falla::Ninguna};
    } catch (const platform::Exception& e) {
        if (e.message() == master::textos::consultaDeUnaTabla())
            return {QString(), Falla::VariasTablas};
        if (e.message() == master::textos::consultaSinCondicion())
            return {QString(), Falla::SinCondicion};
        ADD_FAILURE() << "unexpected: " << e.what();
        // The empty pair holds the first value, Ninguna, so the failure recorded above is what
        // marks this case.
        return {};
    }
}

} // namespace

// The delete takes the table as the query spells it and the text from WHERE up to any ORDER BY. In
// the simple cases the alias is dropped from the columns, as the new statement no longer declares
// it: "E.COD_EMPR = 1" becomes "COD_EMPR = 1".
TEST(TextoMaestro, GroupDeleteSingleTableTestAndAlias)
{
    const struct
    {
        // The table name goes only to HallarAliasTabla; the delete finds its own in the query.
        QString sql, tabla;
        QString borrado;
        Falla falla;
        // False in just the rows refused for several tables. A query without a condition still
        // counts as one table, and a list of tables without a condition is refused for its tables,
        // not for the condition.
        bool unaTabla;
        QString alias;
    } cases[] = {
        {QStringLiteral("SELECT * FROM GN_EMPRE E WHERE E.COD_EMPR = 1"),
         QStringLiteral("GN_EMPRE"), QStringLiteral("DELETE FROM GN_EMPRE WHERE COD_EMPR = 1"),
         Falla::Ninguna, true, QStringLiteral("E")},
        // Literals, and everything else, keep their case.
        {QStringLiteral("SELECT * FROM gn_empre where nom_empr = 'Abc'"),
         QStringLiteral("GN_EMPRE"), QStringLiteral("DELETE FROM gn_empre where nom_empr = 'Abc'"),
         Falla::Ninguna, true, QString()},
        {QStringLiteral("SELECT * FROM BI_EMPLE E, GN_EMPRE G WHERE E.COD_EMPR = G.COD_EMPR"),
         QStringLiteral("GN_EMPRE"), QString(), Falla::VariasTablas, false, QStringLiteral("G")},
        {QStringLiteral("SELECT * FROM GN_EMPRE E INNER JOIN BI_EMPLE B ON B.COD_EMPR = "
                        "E.COD_EMPR WHERE E.COD_EMPR = 1"),
         QStringLiteral("GN_EMPRE"), QString(), Falla::VariasTablas, false, QStringLiteral("E")},
        // A sub-select may name the outer table by its alias: the qualifiers stay.
        {QStringLiteral("SELECT * FROM BI_EMPLE E WHERE E.COD_EMPR IN (SELECT COD_EMPR FROM "
                        "GN_EMPRE) AND E.COD_EMPL > 3"),
         QStringLiteral("BI_EMPLE"),
         QStringLiteral("DELETE FROM BI_EMPLE WHERE E.COD_EMPR IN (SELECT COD_EMPR FROM GN_EMPRE) "
                        "AND E.COD_EMPL > 3"),
         Falla::Ninguna, true, QStringLiteral("E")},
        // The condition ends before the order.
        {QStringLiteral("SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = 1 ORDER BY C.COD_CARG"),
         QStringLiteral("BI_CARGO"), QStringLiteral("DELETE FROM BI_CARGO WHERE COD_EMPR = 1"),
         Falla::Ninguna, true, QStringLiteral("C")},
        // No condition: the delete would empty the table.
        {QStringLiteral("SELECT * FROM BI_CARGO C ORDER BY C.COD_CARG"), QStringLiteral("BI_CARGO"),
         QString(), Falla::SinCondicion, true, QStringLiteral("C")},
        {QStringLiteral("SELECT * FROM BI_CARGO"), QStringLiteral("BI_CARGO"), QString(),
         Falla::SinCondicion, true, QString()},
        // The alias goes only where it qualifies a column: not inside a literal, not at the end
        // of a longer name.
        {QStringLiteral("select * from bi_cargo c where c.nom_carg = 'Jefe c.Ventas' and "
                        "abc.cod_carg = 1 and (c.cod_empr = 2)"),
         QStringLiteral("BI_CARGO"),
         QStringLiteral("DELETE FROM bi_cargo where nom_carg = 'Jefe c.Ventas' and abc.cod_carg = "
                        "1 and (cod_empr = 2)"),
         Falla::Ninguna, true, QStringLiteral("c")},
        // The whole table name, whatever its length.
        {QStringLiteral("SELECT * FROM BI_CARGOS_HIST H WHERE H.COD_EMPR = 1"),
         QStringLiteral("BI_CARGOS_HIST"),
         QStringLiteral("DELETE FROM BI_CARGOS_HIST WHERE COD_EMPR = 1"), Falla::Ninguna, true,
         QStringLiteral("H")},
        {QStringLiteral("SELECT * FROM BI_CARGO AS C WHERE C.COD_EMPR = 1"),
         QStringLiteral("BI_CARGO"), QStringLiteral("DELETE FROM BI_CARGO WHERE COD_EMPR = 1"),
         Falla::Ninguna, true, QStringLiteral("C")},
        // A table whose name only begins with the master's is another table.
        {QStringLiteral("SELECT * FROM GN_EMPRE_H H, GN_EMPRE G WHERE G.COD_EMPR = H.COD_EMPR"),
         QStringLiteral("GN_EMPRE"), QString(), Falla::VariasTablas, false, QStringLiteral("G")},
        // The text is not parsed: a column holding the letters of JOIN fails the test.
        {QStringLiteral("SELECT FEC_JOINX FROM BI_EMPLE WHERE COD_EMPR = 1"),
         QStringLiteral("BI_EMPLE"), QString(), Falla::VariasTablas, false, QString()},
        // A list of tables is several tables with or without a condition.
        {QStringLiteral("SELECT * FROM BI_EMPLE E, GN_EMPRE G"), QStringLiteral("GN_EMPRE"),
         QString(), Falla::VariasTablas, false, QStringLiteral("G")},
        {QStringLiteral("SELECT 1"), QStringLiteral("GN_EMPRE"), QString(), Falla::VariasTablas,
         false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const auto [texto, falla] = borrado(c.sql);
        EXPECT_EQ(falla, c.falla);
        EXPECT_EQ(texto, c.borrado);
        // Asked for refused queries too, as neither this answer nor the alias depends on a delete
        // being possible.
        EXPECT_EQ(master::EsConsultaDeUnaTabla(c.sql), c.unaTabla);
        EXPECT_EQ(master::HallarAliasTabla(c.sql, c.tabla), c.alias);
    }
}

TEST(TextoMaestro, AliasOfATableNamedAnotherWayOrAbsent)
{
    // The table is found whatever its case, and the alias comes back as the query writes it:
    // BI_CARGO matches bi_cargo and gives "c".
    const QString sql = QStringLiteral("select * from bi_cargo c where c.cod_empr = 1");
    EXPECT_EQ(master::HallarAliasTabla(sql, QStringLiteral("BI_CARGO")), QStringLiteral("c"));
    EXPECT_EQ(master::HallarAliasTabla(sql, QStringLiteral("GN_EMPRE")), QString());
    EXPECT_EQ(master::prefijoAlias(QStringLiteral("c")), QStringLiteral("c."));
    // A blank alias gives no prefix at all instead of a lone dot, so the result can be put before
    // a column name either way.
    EXPECT_EQ(master::prefijoAlias(QStringLiteral("  ")), QString());
    EXPECT_EQ(master::prefijoAlias(QString()), QString());
}

TEST(TextoMaestro, GroupConditionFromWhereUpToTheOrder)
{
    const struct
    {
        QString sql;
        // No value means that condicionGrupo must throw.
        std::optional<QString> condicion;
    } cases[] = {
        {QStringLiteral("SELECT * FROM BI_CARGO C WHERE C.nom_carg LIKE 'ab%' ORDER BY 2"),
         QStringLiteral("WHERE C.nom_carg LIKE 'ab%'")},
        {QStringLiteral("select * from bi_cargo where cod_empr = :P_COD_EMPR  "),
         QStringLiteral("where cod_empr = :P_COD_EMPR")},
        {QStringLiteral("SELECT * FROM BI_CARGO ORDER BY 1"), std::nullopt},
        {QStringLiteral("SELECT * FROM BI_CARGO"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        try {
            // If a query that should be refused returns a text, the comparison with the empty
            // optional fails; the handler covers the opposite case, a refusal where a condition
            // was expected.
            EXPECT_EQ(std::optional<QString>(master::condicionGrupo(c.sql)), c.condicion);
        } catch (const platform::Exception& e) {
            EXPECT_FALSE(c.condicion.has_value());
            EXPECT_EQ(e.message(), QStringLiteral("La consulta principal no tiene condición."));
        }
    }
}
