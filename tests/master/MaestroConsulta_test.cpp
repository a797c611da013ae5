#include "MaestroConsulta.h"
#include "MaestroEdicion.h"
#include "MaestroEdicionTextos.h"
#include "MaestroFiltro.h"
#include "clientdataset.h"
#include "connection.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using master::FiltroInicial;
using platform::Variant;
using platform::dataset::SClientDataSet;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The scratch dataset as nobody has left it: closed, without statement or filter.
void esperaVacio(const SClientDataSet& ds)
{
    EXPECT_FALSE(ds.active());
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_FALSE(ds.filtered());
    EXPECT_TRUE(ds.commandText().isEmpty());
}

class VariablesBandera : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [programa, variable] :
             {std::pair{" bicargo ", " var1 "}, std::pair{"BICARGO", "Var2"},
              std::pair{"OTRO", "NO_ES"}})
            exec({s("insert into gn_dbrev (cod_prog, cod_vari) values (:p, :v)"), s(programa),
                  s(variable)});
        temporal.setRemoteServer(dcom.get());
        temporal.setProviderName(s("DtsPTemporal"));
        // Left by someone else with a statement and a filter that would hide every row.
        temporal.setCommandText(s("select cod_prog as cod_vari from gn_dbrev"));
        temporal.open();
        temporal.setFilter(s("COD_VARI = 'ZZZ'"));
        temporal.setFiltered(true);
    }
    SClientDataSet temporal{nullptr, s("CdsTemporal")};
};

} // namespace

// The program's variables whatever the blanks and case of the program in the table and in the
// call; the scratch dataset is left closed and empty.
TEST_P(VariablesBandera, AreReadTrimmedInCapitalsForTheProgram)
{
    QStringList leidas = master::leerVariablesBandera(temporal, s(" BiCargo"));
    std::sort(leidas.begin(), leidas.end());
    EXPECT_EQ(leidas, (QStringList{s("VAR1"), s("VAR2")}));
    esperaVacio(temporal);

    EXPECT_TRUE(master::leerVariablesBandera(temporal, s("SINVARIABLES")).isEmpty());
    esperaVacio(temporal);
}

// A failed reading still leaves the scratch dataset closed and empty, and the failure goes on.
TEST_P(VariablesBandera, AFailedReadingStillLeavesTheScratchDatasetEmpty)
{
    platform::db::Connection::open(settings())->exec(s("DROP TABLE GN_DBREV"));
    EXPECT_THROW(master::leerVariablesBandera(temporal, s("BICARGO")), platform::Exception);
    esperaVacio(temporal);
}

TEST(SqlVariablesBandera, IsTheStatementTheFormRuns)
{
    EXPECT_EQ(master::sqlVariablesBandera(),
              s(" SELECT COD_VARI FROM GN_DBREV \r\n WHERE UPPER(LTRIM(RTRIM(COD_PROG))) = "
                ":P_COD_PROG "));
}

ZN_INSTANTIATE_ENGINES(VariablesBandera);

namespace {

// A filter as the filter reader gives it for the alias E.
FiltroInicial filtro(const char* texto)
{
    return master::analizarFiltroInicial(
        s(texto), {s("COD_EMPR"), s("COD_EMPL"), s("NOM_EMPL"), s("APE_EMPL")}, s("E."));
}

FiltroInicial filtroEjemplo()
{
    return filtro("upper(nom_empl) like 'a%' and cod_empl = 5");
}

class ConsultaInicial : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [empresa, empleado, nombre, apellido] :
             {std::tuple{1, 1, "Ana", "Ruiz"}, std::tuple{1, 5, "andrés", "Paz"},
              std::tuple{1, 6, "Bea", "Gil"}, std::tuple{2, 5, "Alba", "Mora"},
              std::tuple{2, 8, "Adán", "Soto"}})
            exec({s("insert into bi_emple (cod_empr, cod_empl, nom_empl, ape_empl) values (:e, "
                    ":c, :n, :a)"),
                  empresa, empleado, s(nombre), s(apellido)});
        maestro.setRemoteServer(dcom.get());
        maestro.setProviderName(s("DtsPTemporal"));
    }

    QList<QPair<int, QString>> filas()
    {
        QList<QPair<int, QString>> out;
        for (maestro.first(); !maestro.eof(); maestro.next())
            out.append({static_cast<int>(maestro.fieldByName(s("COD_EMPL")).asInteger()),
                        maestro.fieldByName(s("NOM_EMPL")).asString()});
        return out;
    }

    SClientDataSet maestro{nullptr, s("CdsMaestro")};
};

} // namespace

// The company and the filter restrict the master statement, each value bound, both ahead of its
// ORDER BY; " AND " joins them to a statement that has a condition of its own.
TEST_P(ConsultaInicial, TheCompanyAndTheFilterRestrictTheMasterStatement)
{
    const FiltroInicial soloNombre = filtro("UPPER(NOM_EMPL) LIKE 'a%'");
    const struct
    {
        const char* sql;
        int tagQbe;
        const char* empresa;
        FiltroInicial filtro;
        QList<QPair<int, QString>> esperadas;
    } casos[] = {
        {"SELECT * FROM BI_EMPLE E", 0, "1", filtroEjemplo(), {{5, s("andrés")}}},
        {"SELECT * FROM BI_EMPLE E", 0, "2", filtroEjemplo(), {{5, s("Alba")}}},
        {"SELECT * FROM BI_EMPLE E ORDER BY E.COD_EMPL DESC",
         0,
         "2",
         soloNombre,
         {{8, s("Adán")}, {5, s("Alba")}}},
        {"SELECT * FROM BI_EMPLE E WHERE E.APE_EMPL <> 'Paz' ORDER BY E.COD_EMPL",
         1,
         "1",
         soloNombre,
         {{1, s("Ana")}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        maestro.close();
        maestro.setCommandText(s(c.sql));
        EXPECT_FALSE(
            master::abrirConsultaInicial(maestro, s("E."), s(c.empresa), c.tagQbe, c.filtro));
        EXPECT_TRUE(maestro.active());
        EXPECT_EQ(maestro.state(), SClientDataSet::State::Browse);
        EXPECT_EQ(filas(), c.esperadas);
    }
}

// The statement of the example: the company's condition, then after a blank the filter's.
TEST(SqlConsultaInicial, PutsTheConditionsBeforeTheOrder)
{
    EXPECT_EQ(master::sqlConsultaInicial(s("SELECT * FROM BI_EMPLE E"), s("E."), 0,
                                         filtroEjemplo().condicion),
              s("SELECT * FROM BI_EMPLE E WHERE E.COD_EMPR = :P_COD_EMPR  AND UPPER(E.NOM_EMPL) "
                "LIKE :PFI_1 AND E.COD_EMPL = :PFI_2"));
    EXPECT_EQ(master::sqlConsultaInicial(s("select * from bi_cargo where gra_carg = '1' order by "
                                           "cod_carg"),
                                         QString(), 1, QString()),
              s("select * from bi_cargo where gra_carg = '1' AND COD_EMPR = :P_COD_EMPR  order "
                "by cod_carg"));
}

// No row matches: one is appended and filled from the filter's "=" pieces in their own case,
// texts as texts and numbers as numbers; it is not posted.
TEST_P(ConsultaInicial, NoMatchAppendsARowFilledFromTheFilter)
{
    const FiltroInicial zoe = filtro("nom_empl = 'Zoé' and cod_empl = 7");
    const struct
    {
        const char* empresa;
        FiltroInicial filtro;
        int empleado;
        const char* nombre; // nullptr: left empty
    } casos[] = {
        {"3", filtroEjemplo(), 5, nullptr},
        {"1", zoe, 7, "Zoé"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.empresa);
        maestro.close();
        maestro.setCommandText(s("SELECT * FROM BI_EMPLE E"));
        EXPECT_TRUE(master::abrirConsultaInicial(maestro, s("E."), s(c.empresa), 0, c.filtro));
        EXPECT_EQ(maestro.state(), SClientDataSet::State::Insert);
        EXPECT_EQ(maestro.fieldByName(s("COD_EMPL")).value(), Variant(double(c.empleado)));
        if (c.nombre)
            EXPECT_EQ(maestro.fieldByName(s("NOM_EMPL")).asString(), s(c.nombre));
        else
            EXPECT_TRUE(maestro.fieldByName(s("NOM_EMPL")).isNull());
        maestro.cancel();
        EXPECT_TRUE(maestro.isEmpty());
    }
}

// A value that is no number for a number field is refused by name before anything is appended;
// an append the insert guard refuses leaves the grid open and empty without a word.
TEST_P(ConsultaInicial, ABadValueOrARefusedInsertLeavesTheMasterOpenAndEmpty)
{
    FiltroInicial malo;
    malo.condicion = s(" AND E.NOM_EMPL = :PFI_1");
    malo.parametros = {{s("PFI_1"), Variant(s("Nadie"))}};
    malo.prellenado = {{s("NOM_EMPL"), s("Nadie")}, {s("COD_EMPL"), s("cinco")}};
    maestro.setCommandText(s("SELECT * FROM BI_EMPLE E"));
    try {
        master::abrirConsultaInicial(maestro, s("E."), s("1"), 0, malo);
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), master::textos::valorFiltroNoNumerico(s("COD_EMPL"), s("cinco")));
        EXPECT_NE(e.message().indexOf(s("COD_EMPL")), -1);
    }
    EXPECT_TRUE(maestro.active());
    EXPECT_EQ(maestro.state(), SClientDataSet::State::Browse);
    EXPECT_TRUE(maestro.isEmpty());

    master::MaestroEdicion edicion(maestro, dcom.get(), s("USR1"));
    master::Permisos sinInsertar;
    sinInsertar.insertar = s("N");
    edicion.setPermisos(sinInsertar);
    edicion.instalar();
    maestro.close();
    maestro.setCommandText(s("SELECT * FROM BI_EMPLE E"));
    EXPECT_FALSE(master::abrirConsultaInicial(maestro, s("E."), s("3"), 0, filtroEjemplo()));
    EXPECT_TRUE(maestro.active());
    EXPECT_EQ(maestro.state(), SClientDataSet::State::Browse);
    EXPECT_TRUE(maestro.isEmpty());
}

TEST_P(ConsultaInicial, ACompanyThatIsNoNumberIsRefusedByName)
{
    maestro.setCommandText(s("SELECT * FROM BI_EMPLE E"));
    try {
        master::abrirConsultaInicial(maestro, s("E."), s("X1"), 0, filtroEjemplo());
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), master::textos::empresaNoNumero(s("X1")));
    }
    EXPECT_FALSE(maestro.active());
}

ZN_INSTANTIATE_ENGINES(ConsultaInicial);

// The about-box date is written again with the server's short date format; a text that does not
// read as a date, or reads as day 0, stays as it was.
TEST(FechaAcerca, IsRewrittenWithTheNewShortDateFormat)
{
    const struct
    {
        const char* texto;
        const char* formato;
        const char* esperado;
    } casos[] = {
        {"04/01/2027 10:30:15", "mm/dd/yyyy", "01/04/2027 10:30:15"},
        {"04/01/2027", "yyyy/mm/dd", "2027/01/04"},
        {"4/1/27", "dd/mm/yyyy", "04/01/2027"},
        {"30/12/1899", "yyyy/mm/dd", "30/12/1899"},
        {"ayer", "mm/dd/yyyy", "ayer"},
        {"", "mm/dd/yyyy", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(master::reescribirFechaAcerca(s(c.texto), platform::FormatSettings::spanish(),
                                                s(c.formato)),
                  s(c.esperado))
            << c.texto;
}
