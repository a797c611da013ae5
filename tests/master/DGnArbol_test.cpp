#include "DGnArbol.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "iappserver.h"
#include "strutils.h"

#include <QMap>

#include <gtest/gtest.h>

#include <map>

using master::TDtmGnArbol;
using platform::Variant;
using platform::appserver::ColumnInfo;
using platform::appserver::ParamValue;
using platform::appserver::ProviderData;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// ---------------------------------------------------------------------------------------------
// Fitting a text to a length

struct Corte
{
    int longitud;
    const char* texto;
    char ladoCorte;
    char relleno;
    char ladoRelleno;
    const char* esperado;
};

class CorregirLongitud : public ::testing::TestWithParam<Corte>
{};

TEST_P(CorregirLongitud, GivesTheTextOfExactlyThatLength)
{
    const Corte& c = GetParam();
    EXPECT_EQ(TDtmGnArbol::CorregirLongitud(c.longitud, s(c.texto), QLatin1Char(c.ladoCorte),
                                            QLatin1Char(c.relleno), QLatin1Char(c.ladoRelleno)),
              s(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CorregirLongitud,
    ::testing::Values(Corte{3, "abc", 'X', '0', 'X', "abc"}, // equal: no side is looked at
                      Corte{2, "abc", 'D', '0', 'X', "ab"},  // cut: the first characters stay
                      Corte{2, "abc", 'I', '0', 'X', "bc"},  // cut: the last characters stay
                      Corte{2, "abc", 'd', '0', 'D', ""},    // unknown cut side
                      Corte{4, "7", 'X', '0', 'D', "0007"},  // filled before
                      Corte{4, "7", 'X', '*', 'I', "7***"},  // filled after
                      Corte{4, "7", 'D', '0', 'i', ""},      // unknown fill side
                      Corte{0, "12", 'D', '0', 'D', ""}, Corte{2, "", 'D', '0', 'D', "00"}));

// ---------------------------------------------------------------------------------------------
// Level names over a server that answers from a table of nodes and counts what it is asked

struct Nodo
{
    int rmtAnte;
    int numNive;
    int codNive;
    const char* nombre;
};

class ServidorNodos : public platform::appserver::IAppServer
{
public:
    // By company and node number.
    std::map<std::pair<int, int>, Nodo> nodos;
    int consultas = 0;
    QStringList proveedores;

    QString driverName() const override { return QStringLiteral("SQLITE"); }
    ProviderData providerOpen(const QString& provider, const QString&,
                              const QList<ParamValue>& params, bool) override
    {
        ++consultas;
        proveedores << provider;
        QMap<QString, qint64> valor;
        for (const ParamValue& p : params)
            valor.insert(p.name, p.value.toInt64());
        ProviderData d;
        d.columns = {{s("RMT_ANIV"), FieldType::Integer},  {s("RMT_ANTE"), FieldType::Integer},
                     {s("NUM_NIVE"), FieldType::SmallInt}, {s("COD_NIVE"), FieldType::SmallInt},
                     {s("IDE_NIVE"), FieldType::Integer},  {s("NOM_NIVE"), FieldType::String, 90}};
        const int numero = static_cast<int>(valor.value(s("PIN_RMT_ANIV")));
        const auto it = nodos.find({static_cast<int>(valor.value(s("PSM_COD_EMPR"))), numero});
        if (it != nodos.end()) {
            const Nodo& n = it->second;
            d.rows.append({Variant(numero), Variant(n.rmtAnte), Variant(n.numNive),
                           Variant(n.codNive), Variant(1), Variant(s(n.nombre))});
        }
        return d;
    }
    platform::appserver::NamedValues providerApply(const QString&,
                                                   const platform::appserver::RowChange&) override
    {
        throw platform::Exception(s("solo lectura"));
    }
    int EjecutarSQL(const QList<Variant>&, Variant&, QString&) override { return 1; }
    platform::TDateTime BuscarFechaServidor() override { return {}; }
    int DiviPol(const QList<Variant>&, QList<Variant>&, QString&) override { return 1; }
    void Set_Appserver(const QString&, const QString&) override {}
    int ProgramLogin(const QList<Variant>&, QList<Variant>&, QString&) override { return 1; }
    void AsignaEmpresa(const QList<Variant>&) override {}
    void ActualizarSalidas(const QString&) override {}
    void beginTransaction() override {}
    void commitTransaction() override {}
    void rollbackTransaction() override {}
    bool inTransaction() const override { return false; }
    void savepoint(const QString&) override {}
    void releaseSavepoint(const QString&) override {}
    void rollbackToSavepoint(const QString&) override {}
    void lockUntilTransactionEnds(const QString&) override {}
    qint64 statementCount() const override { return consultas; }
    qint64 lostAccessCount() const override { return 0; }
    QString lostAccessReason() const override { return {}; }
    void checkpoint() override {}
    bool tryLockResource(const QString&, qint32) override { return false; }
    void unlockResource(const QString&, qint32) override {}
};

// One exported record: company, node and the level codes it carries (levels 1 to 7).
struct Registro
{
    int empresa;
    int nodo;
    std::array<int, 7> codigos;
};

// An export's records with the name and code fields, filled by the level-name routine as the
// cursor reaches each record.
class Exportados
{
public:
    explicit Exportados(const QList<Registro>& registros, bool conCodigos = true)
    {
        ds.setRemoteServer(nullptr);
        const auto def = [&](const QString& nombre, FieldType tipo, int tamano, bool calculado) {
            FieldDef d;
            d.name = nombre;
            d.type = tipo;
            d.size = tamano;
            d.kind = calculado ? FieldKind::Calculated : FieldKind::Data;
            ds.addFieldDef(d);
        };
        def(s("COD_EMPR"), FieldType::SmallInt, 0, false);
        def(s("RMT_NIVE"), FieldType::Integer, 0, false);
        for (int n = 1; n <= 7; ++n)
            def(s("COD_NIV") + QString::number(n), FieldType::Integer, 0, false);
        for (int n = 1; n <= 7; ++n)
            def(s("DtfNmbNiv") + QString::number(n), FieldType::String, 90, true);
        if (conCodigos)
            def(s("DtfCodNiveles"), FieldType::String, 20, true);
        ds.createDataSet();
        for (const Registro& r : registros) {
            ds.append();
            ds.fieldByName(s("COD_EMPR")).setAsInteger(r.empresa);
            ds.fieldByName(s("RMT_NIVE")).setAsInteger(r.nodo);
            for (int n = 1; n <= 7; ++n)
                ds.fieldByName(s("COD_NIV") + QString::number(n))
                    .setAsInteger(r.codigos[static_cast<std::size_t>(n - 1)]);
            ds.post();
        }
    }

    // Moves to each record in turn, with the routine as the calculated-fields event; after each
    // record `despues` sees the record and the server's count.
    void recorrer(TDtmGnArbol& arbol, SDCOMConnection* conexion,
                  const std::function<void(SClientDataSet&)>& despues = {})
    {
        ds.onCalcFields = [&](SClientDataSet& d) {
            arbol.AsignarNombresNiveles(conexion, d,
                                        static_cast<int>(d.fieldByName(s("COD_EMPR")).asInteger()),
                                        static_cast<int>(d.fieldByName(s("RMT_NIVE")).asInteger()));
        };
        for (ds.first(); !ds.eof(); ds.next())
            if (despues)
                despues(ds);
    }

    QStringList nombres(int registro)
    {
        QStringList out;
        for (int n = 1; n <= 7; ++n)
            out << ds.valueAt(registro, ds.fieldByName(s("DtfNmbNiv") + QString::number(n)).index())
                       .toString();
        return out;
    }
    Variant codigos(int registro)
    {
        return ds.valueAt(registro, ds.fieldByName(s("DtfCodNiveles")).index());
    }

    SClientDataSet ds{nullptr, s("CdsExportados")};
};

class NombresNiveles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Company 1: a three-level branch. Company 2: a node of the same number at the top.
        servidor.nodos = {
            {{1, 100}, {0, 1, 1, "EMPRESA UNO  "}}, {{1, 110}, {100, 2, 5, " Ventas"}},
            {{1, 111}, {110, 3, 12, "Norte"}},      {{2, 111}, {0, 1, 9, "OTRA"}},
            {{1, 800}, {0, 8, 1, "FUERA"}},
        };
        conexion.setAppServer(&servidor);
        conexion.setConnected(true);
    }

    ServidorNodos servidor;
    SDCOMConnection conexion{nullptr, s("DCOMCnction")};
    TDtmGnArbol arbol;
};

const std::array<int, 7> kRama{1, 5, 12, 0, 0, 0, 0};

} // namespace

// A node of level 3 names its three levels (trimmed) and leaves the others empty, with zero
// codes at the end of its code string; the next record of the same node asks nothing.
TEST_F(NombresNiveles, ANodeOfLevelThreeIsAskedOnceAndThenAnsweredFromTheCache)
{
    Exportados e({{1, 111, kRama}, {1, 111, kRama}});
    QList<int> cuenta;
    e.recorrer(arbol, &conexion, [&](SClientDataSet&) { cuenta << servidor.consultas; });
    EXPECT_EQ(cuenta, (QList<int>{3, 3}));
    EXPECT_EQ(servidor.proveedores, QStringList(3, s("DtsPTemporal")));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(e.nombres(r), (QStringList{s("EMPRESA UNO"), s("Ventas"), s("Norte"), QString(),
                                             QString(), QString(), QString()}));
        EXPECT_EQ(e.codigos(r), Variant(s("050120000000000")));
    }
    const master::TNiveles* n = arbol.niveles(1, 111);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->NUM_NIVE, 3);
    EXPECT_EQ(n->RMT_ANTE, (std::array<int, 7>{0, 100, 110, 0, 0, 0, 0}));
    EXPECT_EQ(n->COD_NIVE, (std::array<int, 7>{1, 5, 12, 0, 0, 0, 0}));
}

// The walk up from a node keeps each parent it reads: a sibling asks only for itself, and a
// parent of a later record asks nothing.
TEST_F(NombresNiveles, AWalkKeepsTheParentsItReads)
{
    servidor.nodos.insert({{1, 112}, {110, 3, 13, "Sur"}});
    Exportados e({{1, 111, kRama}, {1, 112, {1, 5, 13, 0, 0, 0, 0}}, {1, 110, kRama}});
    QList<int> cuenta;
    e.recorrer(arbol, &conexion, [&](SClientDataSet&) { cuenta << servidor.consultas; });
    EXPECT_EQ(cuenta, (QList<int>{3, 4, 4}));
    EXPECT_EQ(e.nombres(1), (QStringList{s("EMPRESA UNO"), s("Ventas"), s("Sur"), QString(),
                                         QString(), QString(), QString()}));
    EXPECT_EQ(e.codigos(1), Variant(s("050130000000000")));
    EXPECT_EQ(e.nombres(2), (QStringList{s("EMPRESA UNO"), s("Ventas"), QString(), QString(),
                                         QString(), QString(), QString()}));
    const master::TNiveles* padre = arbol.niveles(1, 110);
    ASSERT_NE(padre, nullptr);
    EXPECT_EQ(padre->NUM_NIVE, 2);
    EXPECT_EQ(padre->RMT_ANTE, (std::array<int, 7>{0, 100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(padre->COD_NIVE, (std::array<int, 7>{1, 5, 0, 0, 0, 0, 0}));
    const master::TNiveles* cima = arbol.niveles(1, 100);
    ASSERT_NE(cima, nullptr);
    EXPECT_EQ(cima->NUM_NIVE, 1);
    EXPECT_EQ(cima->NOM_NIVE[0], s("EMPRESA UNO"));
}

// A level whose code in the record is not the node's gets no name, but the code string still
// carries the node's code.
TEST_F(NombresNiveles, ACodeMismatchEmptiesThatLevelsNameOnly)
{
    Exportados e({{1, 111, {1, 6, 12, 0, 0, 0, 0}}});
    e.recorrer(arbol, &conexion);
    EXPECT_EQ(e.nombres(0), (QStringList{s("EMPRESA UNO"), QString(), s("Norte"), QString(),
                                         QString(), QString(), QString()}));
    EXPECT_EQ(e.codigos(0), Variant(s("050120000000000")));
}

// The same node number in two companies is two nodes.
TEST_F(NombresNiveles, CompaniesKeepTheirOwnNodes)
{
    Exportados e({{1, 111, kRama}, {2, 111, {9, 0, 0, 0, 0, 0, 0}}, {1, 111, kRama}});
    e.recorrer(arbol, &conexion);
    EXPECT_EQ(servidor.consultas, 4);
    EXPECT_EQ(e.nombres(0).value(0), s("EMPRESA UNO"));
    EXPECT_EQ(e.nombres(1), (QStringList{s("OTRA"), QString(), QString(), QString(), QString(),
                                         QString(), QString()}));
    EXPECT_EQ(e.nombres(2).value(2), s("Norte"));
}

// A node the database does not have, or has at a level outside the seven, gives empty names and
// leaves the code string alone; nothing is kept, so the next record asks again.
TEST_F(NombresNiveles, ANodeFoundNowhereIsAskedForAgain)
{
    for (const int nodo : {999, 800}) {
        SCOPED_TRACE(nodo);
        TDtmGnArbol otro;
        servidor.consultas = 0;
        Exportados e({{1, nodo, kRama}, {1, nodo, kRama}});
        QList<int> cuenta;
        e.recorrer(otro, &conexion, [&](SClientDataSet&) { cuenta << servidor.consultas; });
        EXPECT_EQ(cuenta, (QList<int>{1, 2}));
        EXPECT_EQ(e.nombres(1), QStringList(7, QString()));
        EXPECT_TRUE(e.codigos(1).isNull());
        EXPECT_EQ(otro.niveles(1, nodo), nullptr);
    }
}

// Codes wider than their place keep their first digits; levels 2 to 7 take 2, 3, 2, 2, 3 and
// 3 places, level 1 none.
TEST_F(NombresNiveles, TheCodeStringFitsEachLevelToItsPlace)
{
    const std::array<int, 7> codigos{4, 5, 12, 3, 4, 7, 9};
    const std::array<int, 7> anchos{4, 123, 12, 3, 4, 7, 9};
    int padre = 0;
    for (int nivel = 1; nivel <= 7; ++nivel) {
        const int numero = 200 + nivel;
        servidor.nodos[{1, numero}] = {padre, nivel, codigos[static_cast<std::size_t>(nivel - 1)],
                                       "n"};
        servidor.nodos[{1, 300 + nivel}] = {padre == 0 ? 0 : padre + 100, nivel,
                                            anchos[static_cast<std::size_t>(nivel - 1)], "m"};
        padre = numero;
    }
    Exportados e({{1, 207, codigos}, {1, 307, anchos}});
    e.recorrer(arbol, &conexion);
    EXPECT_EQ(e.codigos(0), Variant(s("050120304007009")));
    EXPECT_EQ(e.codigos(1), Variant(s("120120304007009")));
    EXPECT_EQ(e.nombres(0), QStringList(7, s("n")));
}

// A record already filled is left as it is; a dataset without the code string still gets
// its names.
TEST_F(NombresNiveles, AFilledRecordIsLeftAloneAndTheCodeStringIsOptional)
{
    Exportados e({{1, 110, kRama}}, false);
    e.recorrer(arbol, &conexion);
    EXPECT_EQ(e.nombres(0).mid(0, 2), (QStringList{s("EMPRESA UNO"), s("Ventas")}));
    const int antes = servidor.consultas;
    TDtmGnArbol otro;
    // The routine runs again on the record (calculated fields are recomputed on each visit) and
    // finds it filled: nothing is asked.
    e.recorrer(otro, &conexion);
    EXPECT_EQ(servidor.consultas, antes);
    EXPECT_EQ(otro.niveles(1, 110), nullptr);
}

// A tree in memory answers before the database: a node from its level's index, the parents
// through the index of the level above or by walking the tree, names after the "]".
TEST_F(NombresNiveles, ATreeInMemoryAnswersBeforeTheDatabase)
{
    struct Arbol : master::FuenteArbol
    {
        QList<master::NodoArbol> nodos;
        QList<std::pair<int, int>> indices; // (level, number) the indexes hold
        std::optional<master::NodoArbol> enIndice(int nivel, int numero) const override
        {
            if (!indices.contains(std::pair{nivel, numero}))
                return std::nullopt;
            return recorrer(numero);
        }
        std::optional<master::NodoArbol> recorrer(int numero) const override
        {
            for (const auto& n : nodos)
                if (n.numero == numero)
                    return n;
            return std::nullopt;
        }
    } fuente;
    fuente.nodos = {{100, 0, 1, 1, s("[01] Raíz ")},
                    {110, 100, 2, 5, s("Sin código")},
                    {111, 110, 3, 12, s("[012] Norte] sur")}};
    fuente.indices = {{3, 111}, {1, 100}}; // level 2 only by walking
    arbol.setFuenteArbol(&fuente);
    Exportados e({{1, 111, kRama}});
    e.recorrer(arbol, &conexion);
    EXPECT_EQ(servidor.consultas, 0);
    EXPECT_EQ(e.nombres(0), (QStringList{s("Raíz"), s("Sin código"), s("Norte] sur"), QString(),
                                         QString(), QString(), QString()}));
    EXPECT_EQ(arbol.BuscarNodo(110)->padre, 100);
    EXPECT_FALSE(arbol.BuscarNodo(5).has_value());
}

// The module is made with the first master form and freed with the last.
TEST(DtmGnArbolGlobal, LivesFromTheFirstFormToTheLast)
{
    ASSERT_TRUE(master::DtmGnArbol.isNull());
    master::adquirirDtmGnArbol();
    const QPointer<TDtmGnArbol> primero = master::DtmGnArbol;
    ASSERT_FALSE(primero.isNull());
    EXPECT_EQ(primero->objectName(), s("DtmGnArbol"));
    master::adquirirDtmGnArbol();
    EXPECT_EQ(master::DtmGnArbol, primero);
    master::liberarDtmGnArbol();
    EXPECT_FALSE(primero.isNull());
    master::liberarDtmGnArbol();
    EXPECT_TRUE(primero.isNull());
    EXPECT_TRUE(master::DtmGnArbol.isNull());
}

// ---------------------------------------------------------------------------------------------
// The statements on the database

class NivelesEnBase : public ServerTest
{};

// A node of level 2 read through the module's statement, with the names of its tree's levels,
// and not those of another tree or company.
TEST_P(NivelesEnBase, ReadsANodeAndItsParentWithTheirLevelNames)
{
    for (const auto& [empresa, nivel, codigo, nombre] :
         {std::tuple{1, 1, 1, "Gerencia"}, std::tuple{1, 2, 5, "Ventas  "},
          std::tuple{2, 1, 1, "De otra empresa"}})
        exec({s("INSERT INTO GN_NIVEL (COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, "
                "IDE_NIVE, NOM_NIVE) VALUES (:e, 1, 'A', :n, :c, 1, :m)"),
              Variant(empresa), Variant(nivel), Variant(codigo), Variant(s(nombre))});
    for (const auto& [empresa, nodo, padre, nivel, codigo] :
         {std::tuple{1, 10, 0, 1, 1}, std::tuple{1, 11, 10, 2, 5}, std::tuple{2, 11, 0, 1, 1}})
        exec({s("INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV, RMT_ANTE, "
                "NUM_NIVE, COD_NIVE, IDE_NIVE) VALUES (:e, 1, 'A', :r, :a, :n, :c, 1)"),
              Variant(empresa), Variant(nodo), Variant(padre), Variant(nivel), Variant(codigo)});

    TDtmGnArbol arbol;
    Exportados e({{1, 11, {1, 5, 0, 0, 0, 0, 0}}, {2, 11, {1, 0, 0, 0, 0, 0, 0}}});
    e.recorrer(arbol, dcom.get());
    EXPECT_EQ(e.nombres(0), (QStringList{s("Gerencia"), s("Ventas"), QString(), QString(),
                                         QString(), QString(), QString()}));
    EXPECT_EQ(e.codigos(0), Variant(s("050000000000000")));
    EXPECT_EQ(e.nombres(1).value(0), s("De otra empresa"));

    // The trees and a node's children read too.
    exec({s("INSERT INTO GN_ARBOL (COD_EMPR, COD_ARBO, IDE_ARBO, NOM_ARBO, CAN_NIVE, CAP_FIJA) "
            "VALUES (1, 1, 'A', 'Organigrama', 2, 'S')")});
    arbol.QryGnArbol->setRemoteServer(dcom.get());
    arbol.QryGnArbol->open();
    ASSERT_EQ(arbol.QryGnArbol->recordCount(), 1);
    EXPECT_EQ(platform::Trim(arbol.QryGnArbol->fieldByName(s("NOM_ARBO")).asString()),
              s("Organigrama"));
    arbol.QryGnAnive->setRemoteServer(dcom.get());
    arbol.QryGnAnive->paramByName(s("PSM_COD_EMPR")).setAsSmallInt(1);
    arbol.QryGnAnive->paramByName(s("PSM_COD_ARBO")).setAsSmallInt(1);
    arbol.QryGnAnive->paramByName(s("PST_IDE_ARBO")).setAsString(s("A"));
    arbol.QryGnAnive->paramByName(s("PIN_RMT_ANTE")).setAsInteger(10);
    arbol.QryGnAnive->open();
    ASSERT_EQ(arbol.QryGnAnive->recordCount(), 1);
    EXPECT_EQ(arbol.QryGnAnive->fieldByName(s("RMT_ANIV")).asInteger(), 11);
    EXPECT_EQ(platform::Trim(arbol.QryGnAnive->fieldByName(s("NOM_NIVE")).asString()), s("Ventas"));
}

ZN_INSTANTIATE_ENGINES(NivelesEnBase);
