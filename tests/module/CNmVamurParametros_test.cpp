/*
 * Checks the two text splitters of the bonus module against tables of inputs and expected results.
 * Each parameterised test calls its splitter once per row and compares both parts of the answer. A
 * part that is absent is written as QString(), and since QString comparison treats null and empty
 * as equal, the tests do not tell the two apart.
 */
#include "CNmVamurParametros.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using bonus::SepararParametrosHpv;
using bonus::SepararVersionCliente;

namespace {

struct CasoHpv
{
    const char* nombre;
    QString texto;
    QStringList lista;
    QString condicion;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name when a row
// fails, in place of a raw byte dump of the struct.
void PrintTo(const CasoHpv& c, std::ostream* os)
{
    *os << c.nombre;
}

class SepararParametrosHpvTest : public ::testing::TestWithParam<CasoHpv>
{};

TEST_P(SepararParametrosHpvTest, ListaYCondicion)
{
    const CasoHpv& c = GetParam();
    const bonus::TParametrosHpv r = SepararParametrosHpv(c.texto);
    EXPECT_EQ(r.lista, c.lista);
    EXPECT_EQ(r.condicion, c.condicion);
}

// Several blanks between items add no empty item, but a leading blank does, and so does an empty
// or unclosed pair of quotes. The first item that starts with "and", in either case, becomes the
// condition and leaves the list; a later one is dropped, so "and1 AND2" gives an empty list and
// "and1".
const CasoHpv casosHpv[] = {
    {"ComillasYCondicionCortada",
     QStringLiteral("A1  \"dos tres\" and x=1"),
     {QStringLiteral("A1"), QStringLiteral("dos tres"), QStringLiteral("x=1")},
     QStringLiteral("and")},
    {"CondicionEnMayusculas",
     QStringLiteral("x \"a b\" AND y"),
     {QStringLiteral("x"), QStringLiteral("a b"), QStringLiteral("y")},
     QStringLiteral("AND")},
    {"QuedaLaPrimeraCondicion", QStringLiteral("and1 AND2"), {}, QStringLiteral("and1")},
    {"CondicionEntreComillas",
     QStringLiteral("\"AND COD_EMPL = 5\""),
     {},
     QStringLiteral("AND COD_EMPL = 5")},
    {"CondicionSinComillas",
     QStringLiteral("AND COD_EMPL = 5"),
     {QStringLiteral("COD_EMPL"), QStringLiteral("="), QStringLiteral("5")},
     QStringLiteral("AND")},
    {"PalabraQueEmpiezaPorAnd",
     QStringLiteral("uno ANDES dos"),
     {QStringLiteral("uno"), QStringLiteral("dos")},
     QStringLiteral("ANDES")},
    {"BlancoInicialDaItemVacio",
     QStringLiteral(" A1 B2"),
     {QString(), QStringLiteral("A1"), QStringLiteral("B2")},
     QString()},
    {"SinCondicion",
     QStringLiteral("A1 B2"),
     {QStringLiteral("A1"), QStringLiteral("B2")},
     QString()},
    {"ComillaSinCerrar",
     QStringLiteral("a \"b c"),
     {QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c")},
     QString()},
    {"ComillasVacias",
     QStringLiteral("a \"\" b"),
     {QStringLiteral("a"), QString(), QStringLiteral("b")},
     QString()},
    {"BlancosEntreComillasSeRecortan",
     QStringLiteral("\"  x y  \" z"),
     {QStringLiteral("x y"), QStringLiteral("z")},
     QString()},
    {"TabuladorSeparaComoBlanco",
     QStringLiteral("a\tb"),
     {QStringLiteral("a"), QStringLiteral("b")},
     QString()},
    {"BlancosFinales",
     QStringLiteral("a b   "),
     {QStringLiteral("a"), QStringLiteral("b")},
     QString()},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, SepararParametrosHpvTest, ::testing::ValuesIn(casosHpv),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

struct CasoVersion
{
    QString texto;
    QString version;
    QString fecha;
};

// These rows have no name, so the input identifies them; the quotes keep an empty text visible.
void PrintTo(const CasoVersion& c, std::ostream* os)
{
    *os << '"' << c.texto.toStdString() << '"';
}

class SepararVersionClienteTest : public ::testing::TestWithParam<CasoVersion>
{};

TEST_P(SepararVersionClienteTest, VersionYFecha)
{
    const CasoVersion& c = GetParam();
    const bonus::TVersionCliente v = SepararVersionCliente(c.texto);
    EXPECT_EQ(v.version, c.version);
    EXPECT_EQ(v.fecha, c.fecha);
}

// Only the first semicolon separates: "1.2;a;b" gives version "1.2" and date "a;b".
INSTANTIATE_TEST_SUITE_P(
    Casos, SepararVersionClienteTest,
    ::testing::Values(
        CasoVersion{QStringLiteral("1.2;2024-01-31"), QStringLiteral("1.2"),
                    QStringLiteral("2024-01-31")},
        CasoVersion{QStringLiteral("1.2"), QStringLiteral("1.2"), QString()},
        CasoVersion{QString(), QString(), QString()},
        CasoVersion{QStringLiteral("1.2;a;b"), QStringLiteral("1.2"), QStringLiteral("a;b")},
        CasoVersion{QStringLiteral(";2024-01-31"), QString(), QStringLiteral("2024-01-31")}));

} // namespace
