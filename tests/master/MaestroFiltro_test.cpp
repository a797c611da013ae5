/*
 * Runs the initial filter's parser over tables of texts and compares the result, or the message of
 * the refusal, with the one written beside each text. An accepted filter gives three things that
 * must agree: an SQL condition with placeholders, the values bound to them in the same order, and
 * the pairs that pre-fill fields. One piece outside the accepted grammar refuses the whole filter
 * through platform::Exception. A separate check answers with a bool whether a filter names a known
 * column, and the tests share one column list.
 */
#include "MaestroFiltro.h"
#include "MaestroTextos.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using master::FiltroInicial;
using platform::Variant;

namespace {

// The names are in upper case while the filters write them in lower or mixed case, so the cases
// also cover matching without regard to case. FEC_RETI is absent, and the refused and inactive
// cases depend on that.
const QStringList campos = {QStringLiteral("COD_EMPR"), QStringLiteral("COD_EMPL"),
                            QStringLiteral("NOM_EMPL"), QStringLiteral("SAL_BASI")};

using Parametros = QList<QPair<QString, Variant>>;
using Prellenado = QList<QPair<QString, QString>>;

} // namespace

// The condition starts with " AND " so that it can follow an existing WHERE condition. With the
// prefix "E.", upper(nom_empl) like 'a%' becomes UPPER(E.NOM_EMPL) LIKE :PFI_1 bound to "A%": the
// prefix goes inside the call. Equalities reach the pre-fill; LIKE and the other comparisons leave
// no pair there.
TEST(FiltroInicial, PiecesBecomeBoundConditions)
{
    const struct
    {
        // The prefix is copied as given ("x." stays in lower case), while the column after it is
        // written in upper case.
        QString filtro, prefijo, condicion;
        Parametros parametros;
        Prellenado prellenado;
    } cases[] = {
        {QStringLiteral("upper(nom_empl) like 'a%' and cod_empl = 5"),
         QStringLiteral("E."),
         QStringLiteral(" AND UPPER(E.NOM_EMPL) LIKE :PFI_1 AND E.COD_EMPL = :PFI_2"),
         {{QStringLiteral("PFI_1"), Variant(QStringLiteral("A%"))},
          {QStringLiteral("PFI_2"), Variant(5)}},
         {{QStringLiteral("COD_EMPL"), QStringLiteral("5")}}},
        // Only a value compared with UPPER( is upper-cased; the pre-fill keeps the given case.
        {QStringLiteral("nom_empl = 'Ana María' AND UPPER(Nom_Empl) = 'josé'"),
         QString(),
         QStringLiteral(" AND NOM_EMPL = :PFI_1 AND UPPER(NOM_EMPL) = :PFI_2"),
         {{QStringLiteral("PFI_1"), Variant(QStringLiteral("Ana María"))},
          {QStringLiteral("PFI_2"), Variant(QStringLiteral("JOSÉ"))}},
         {{QStringLiteral("NOM_EMPL"), QStringLiteral("Ana María")},
          {QStringLiteral("NOM_EMPL"), QStringLiteral("josé")}}},
        {QStringLiteral("cod_empl<>1 and cod_empl<2 and cod_empl>-3 and sal_basi<=2.5 and "
                        "sal_basi >= 0"),
         QStringLiteral("x."),
         QStringLiteral(" AND x.COD_EMPL <> :PFI_1 AND x.COD_EMPL < :PFI_2 AND x.COD_EMPL > "
                        ":PFI_3 AND x.SAL_BASI <= :PFI_4 AND x.SAL_BASI >= :PFI_5"),
         {{QStringLiteral("PFI_1"), Variant(1)},
          {QStringLiteral("PFI_2"), Variant(2)},
          {QStringLiteral("PFI_3"), Variant(-3)},
          {QStringLiteral("PFI_4"), Variant(2.5)},
          {QStringLiteral("PFI_5"), Variant(0)}},
         {}},
        // The words of a literal are the literal's: an AND inside it cuts nothing.
        {QStringLiteral("nom_empl = 'FERNANDO AND CIA'"),
         QString(),
         QStringLiteral(" AND NOM_EMPL = :PFI_1"),
         {{QStringLiteral("PFI_1"), Variant(QStringLiteral("FERNANDO AND CIA"))}},
         {{QStringLiteral("NOM_EMPL"), QStringLiteral("FERNANDO AND CIA")}}},
        // An attempt to close the literal stays inside the bound value.
        {QStringLiteral("nom_empl = 'x'' OR ''1''=''1'"),
         QString(),
         QStringLiteral(" AND NOM_EMPL = :PFI_1"),
         {{QStringLiteral("PFI_1"), Variant(QStringLiteral("x' OR '1'='1"))}},
         {{QStringLiteral("NOM_EMPL"), QStringLiteral("x' OR '1'='1")}}},
        // Empty pieces are dropped.
        {QStringLiteral(" and cod_empl = 5 AND  and "),
         QString(),
         QStringLiteral(" AND COD_EMPL = :PFI_1"),
         {{QStringLiteral("PFI_1"), Variant(5)}},
         {{QStringLiteral("COD_EMPL"), QStringLiteral("5")}}},
        {QStringLiteral("   "), QStringLiteral("E."), QString(), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filtro.toStdString());
        const FiltroInicial f = master::analizarFiltroInicial(c.filtro, campos, c.prefijo);
        EXPECT_EQ(f.condicion, c.condicion);
        EXPECT_EQ(f.parametros, c.parametros);
        // The pairs are compared in order, and a field may appear twice, as NOM_EMPL does with
        // "Ana María" and "josé".
        EXPECT_EQ(f.prellenado, c.prellenado);
    }
}

// The message carries the piece that failed: cod_empl = 5 and fec_reti = 0 reports fec_reti = 0,
// since the first piece is valid. A text with OR or a semicolon has no AND to cut it, so it is
// reported whole. A column written with its prefix is refused, even E.cod_empl when "E." is the
// prefix passed in.
TEST(FiltroInicial, AnythingElseIsRefusedNamingThePiece)
{
    const struct
    {
        QString filtro, pieza;
    } cases[] = {
        {QStringLiteral("cod_empl = 5 or 1 = 1"), QStringLiteral("cod_empl = 5 or 1 = 1")},
        {QStringLiteral("cod_empl = 5; drop table bi_emple"),
         QStringLiteral("cod_empl = 5; drop table bi_emple")},
        {QStringLiteral("cod_empl = 5 -- resto"), QStringLiteral("cod_empl = 5 -- resto")},
        {QStringLiteral("cod_empl = 5 and fec_reti = 0"), QStringLiteral("fec_reti = 0")},
        {QStringLiteral("nom_empl = 'abc"), QStringLiteral("nom_empl = 'abc")},
        {QStringLiteral("cod_empl = (select max(cod_empl) from bi_emple)"),
         QStringLiteral("cod_empl = (select max(cod_empl) from bi_emple)")},
        {QStringLiteral("cod_empl = cod_empr"), QStringLiteral("cod_empl = cod_empr")},
        {QStringLiteral("cod_empl != 5"), QStringLiteral("cod_empl != 5")},
        {QStringLiteral("cod_empl in (1, 2)"), QStringLiteral("cod_empl in (1, 2)")},
        {QStringLiteral("cod_empl = 5x"), QStringLiteral("cod_empl = 5x")},
        {QStringLiteral("upper(nom_empl like 'a'"), QStringLiteral("upper(nom_empl like 'a'")},
        {QStringLiteral("nom_empl like 'a' || 'b'"), QStringLiteral("nom_empl like 'a' || 'b'")},
        {QStringLiteral("lower(nom_empl) = 'a'"), QStringLiteral("lower(nom_empl) = 'a'")},
        {QStringLiteral("E.cod_empl = 5"), QStringLiteral("E.cod_empl = 5")},
        {QStringLiteral("5 = cod_empl"), QStringLiteral("5 = cod_empl")},
        {QStringLiteral("cod_empl ="), QStringLiteral("cod_empl =")},
        {QStringLiteral("1=1"), QStringLiteral("1=1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filtro.toStdString());
        try {
            // The result is dropped because the call must throw. ADD_FAILURE marks a case that
            // returns and lets the loop go on to the next.
            master::analizarFiltroInicial(c.filtro, campos, QStringLiteral("E."));
            ADD_FAILURE() << "accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Filtro inicial no válido: ") + c.pieza);
        }
    }
}

// An unknown column does not throw here: fec_reti = 0 gives false, while the parser refuses it.
// Blank and null texts also give false, and outer spaces do not matter.
TEST(FiltroInicial, ActiveWhenItNamesAFieldOfTheMaster)
{
    const struct
    {
        QString filtro;
        bool activo;
    } cases[] = {
        {QStringLiteral("cod_empl = 5"), true},
        {QStringLiteral("  UPPER(nom_empl) like 'a%' "), true},
        {QStringLiteral("fec_reti = 0"), false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filtro.toStdString());
        EXPECT_EQ(master::filtroInicialActivo(c.filtro, campos), c.activo);
    }
}
