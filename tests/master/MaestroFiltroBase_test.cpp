/*
 * Runs filter texts typed as SQL conditions against a real table and compares the keys of the rows
 * that come back. SetUp loads four rows, and cargos turns one filter into a condition plus
 * parameters, appends it to a fixed statement, binds the values and collects the codes. A filter
 * that is misread shows up as a missing or extra row.
 */
#include "MaestroFiltro.h"
#include "MaestroTexto.h"
#include "dbfixture.h"
#include "sqlquery.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using platform::dataset::SDatabase;
using platform::dataset::SQuery;

namespace {

// The initial filter applied to a master statement on a real database: the rows it lets through
// show the values reached the engine as values, never as statement text.
class FiltroEnBase : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the database is opened.
        if (IsSkipped())
            return;
        database.setSettings(settings());
        database.open();
        database.execSQL(QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                        "nit_empr) values (1, 'E', 'Uno', 900)"));
        // The names are picked to strain the parser: two spellings of "gerente" that differ in
        // case, a name containing the word AND, and one with an apostrophe.
        const struct
        {
            const char* cod;
            const char* grado;
            const char* nombre;
        } filas[] = {
            {"01", "01", "Gerente general"},
            {"02", "02", "gerente de ventas"},
            {"03", "02", "Vendedor AND asesor"},
            {"04", "03", "O'Neil"},
        };
        // Values are bound, so O'Neil is stored without doubling its quote.
        for (const auto& f : filas)
            database.execSQL(
                QStringLiteral("insert into bi_cargo (cod_empr, cod_carg, gra_carg, nom_carg) "
                               "values (1, :c, :g, :n)"),
                {{QStringLiteral("c"), platform::dataset::FieldType::String,
                  platform::Variant(QString::fromLatin1(f.cod))},
                 {QStringLiteral("g"), platform::dataset::FieldType::String,
                  platform::Variant(QString::fromLatin1(f.grado))},
                 {QStringLiteral("n"), platform::dataset::FieldType::String,
                  platform::Variant(QString::fromLatin1(f.nombre))}});
    }

    QStringList cargos(const QString& filtro)
    {
        // Already has a WHERE, and f.condicion is appended with nothing in between, so the
        // condition must bring its own leading space and connective.
        const QString base = QStringLiteral("SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = 1");
        const QStringList campos = {QStringLiteral("COD_EMPR"), QStringLiteral("COD_CARG"),
                                    QStringLiteral("GRA_CARG"), QStringLiteral("NOM_CARG")};
        const master::FiltroInicial f = master::analizarFiltroInicial(
            filtro, campos,
            master::prefijoAlias(master::HallarAliasTabla(base, QStringLiteral("BI_CARGO"))));
        SQuery q(nullptr, QStringLiteral("QryMaestro"));
        q.setDatabase(&database);
        // The fixed order makes the result comparable with a plain list.
        q.setCommandText(base + f.condicion + QStringLiteral(" ORDER BY C.COD_CARG"));
        // Binding comes after the text is set, because the parameter names come from the
        // condition.
        for (const auto& [nombre, valor] : f.parametros)
            q.paramByName(nombre).setValue(valor);
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.fieldByName(QStringLiteral("COD_CARG")).asString();
        return r;
    }

    SDatabase database;
};

} // namespace

TEST_P(FiltroEnBase, TheRowsTheFilterLetsThrough)
{
    // In the first case the column is in capitals but the pattern is not, so rows 01 and 02 match
    // only if the value is capitalised too or the engine ignores case. The AND inside 'Vendedor
    // AND asesor' must not split the condition.
    const struct
    {
        QString filtro;
        QStringList cargos;
    } cases[] = {
        {QStringLiteral("upper(nom_carg) like 'ge%'"),
         {QStringLiteral("01"), QStringLiteral("02")}},
        {QStringLiteral("nom_carg = 'Gerente general'"), {QStringLiteral("01")}},
        {QStringLiteral("gra_carg = '02' and upper(nom_carg) like '%VENTAS'"),
         {QStringLiteral("02")}},
        {QStringLiteral("nom_carg = 'Vendedor AND asesor'"), {QStringLiteral("03")}},
        {QStringLiteral("nom_carg = 'O''Neil'"), {QStringLiteral("04")}},
        {QStringLiteral("gra_carg > '01' and gra_carg <> '03'"),
         {QStringLiteral("02"), QStringLiteral("03")}},
        // Text that would widen the condition if it were pasted into the statement.
        {QStringLiteral("nom_carg = 'x'' OR ''1''=''1'"), {}},
        {QStringLiteral("nom_carg like '%'' OR COD_EMPR = 1 OR ''a''=''a'"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filtro.toStdString());
        // For 'x'' OR ''1''=''1' the bound value is the single text x' OR '1'='1, which equals no
        // name, so the list is empty. Read as SQL, the same text would let all four rows through.
        EXPECT_EQ(cargos(c.filtro), c.cargos);
    }
}

ZN_INSTANTIATE_ENGINES(FiltroEnBase);
