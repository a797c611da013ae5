/*
 * Checks the enriched Excel export, which runs the form's own column list with the filter and
 * order of the dataset being exported and adds level names taken from the tree tables. The fixture
 * builds a small table and a two-level tree, abrirExportar opens a dataset over them, and
 * exportarCon calls the form with an exporter that records what it was handed. Tests then compare
 * that record and the state the form is left in. After success, failure or cancel, the form's
 * statement must be back, the temporary dataset closed and the form enabled.
 */
#include "DGnArbol.h"
#include "MaestroExportarTextos.h"
#include "UgnnormaPrueba.h"
#include "strutils.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

using platform::Variant;
using platform::dataset::FieldKind;
using platform::dataset::SClientDataSet;
namespace tx = master::textos_exportar;

namespace {

// The head a form gives for its enriched export: every column of the fixture but the binary one.
const QString kSqlExcel = u"SELECT e.COD_CARG, e.NOM_CARG, e.SUE_BASI, e.RMT_NIVE, e.COD_NIV1, "
                          "e.COD_NIV2, e.COD_NIV3, e.COD_NIV4, e.COD_NIV5, e.COD_NIV6, e.COD_NIV7 "
                          "FROM ZN_EXPORTAR e"_s;
// The filter, its parameter and the order are found only here; the head above has none, so seeing
// them in the exported statement proves that they were carried over.
const QString kExportar = u"SELECT e.* FROM ZN_EXPORTAR e WHERE e.COD_EMPR = :PSM_COD_EMPR "
                          "ORDER BY e.COD_CARG"_s;

// What the exporter was handed.
struct Exportado
{
    QString sentencia;
    QStringList campos; // in capitals
    QMap<QString, QString> etiquetas;
    QMap<QString, FieldKind> clases;
    QString formatoSueldo;
    // This default and the two below are the opposite of what a full export must show, so a record
    // that was never filled in cannot pass for a good one.
    bool sueldoVisible = true;
    bool conEvento = false;
    bool formaHabilitada = true;
    // Per record: the position and every calculated field's value.
    QList<QStringList> filas;
};

// A table with the seven level codes and the node of each row, two positions of company 1 on the
// nodes 11 (level 2, under 10) and 10 (level 1), and one of company 2.
class ExportarExcel : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The server holds the fixture's connection; the table is made through one of our own.
        const auto base = platform::db::Connection::open(settings());
        QString columnas;
        // Gives the columns COD_NIV1 to COD_NIV7.
        for (int n = 1; n <= 7; ++n)
            columnas += u", COD_NIV"_s + QString::number(n) + u" INTEGER"_s;
        // The binary column has a different type name on PostgreSQL. It stands last, so the
        // closing NULL of each inserted row falls on it.
        base->exec(u"CREATE TABLE ZN_EXPORTAR (COD_EMPR SMALLINT, COD_CARG VARCHAR(6), "
                   "NOM_CARG VARCHAR(40), SUE_BASI NUMERIC(18,2), RMT_NIVE INTEGER"_s +
                   columnas + u", BMP_REPO "_s + (isPostgres() ? u"BYTEA)"_s : u"BLOB)"_s));
        // Each text fills the first seven columns, up to COD_NIV2; the five zeros and the NULL
        // added below fill COD_NIV3 to COD_NIV7 and the binary column. C02 goes in before C01, so
        // rows coming back as C01, C02 show that the order clause was applied.
        for (const char* fila :
             {"1, 'C02', 'Luis', 2000, 10, 1, 0", "1, 'C01', 'Ana', 1000.5, 11, 1, 5",
              "2, 'C01', 'Otra', 10, 10, 1, 0"})
            base->exec(u"INSERT INTO ZN_EXPORTAR VALUES ("_s + QString::fromLatin1(fila) +
                       u", 0, 0, 0, 0, 0, NULL)"_s);
        // Level 1 has code 1 and level 2 code 5. The second name ends in blanks, which the
        // exported value must not have.
        for (const auto& [nivel, codigo, nombre] :
             {std::tuple{1, 1, "Gerencia"}, std::tuple{2, 5, "Ventas  "}})
            exec({u"INSERT INTO GN_NIVEL (COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, "
                  "IDE_NIVE, NOM_NIVE) VALUES (1, 1, 'A', :n, :c, 1, :m)"_s,
                  Variant(nivel), Variant(codigo), Variant(QString::fromUtf8(nombre))});
        // Node 10 is a root with parent 0, and node 11 hangs from it, so a row on node 11 has
        // names for two levels.
        for (const auto& [nodo, padre, nivel, codigo] :
             {std::tuple{10, 0, 1, 1}, std::tuple{11, 10, 2, 5}})
            exec({u"INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV, RMT_ANTE, "
                  "NUM_NIVE, COD_NIVE, IDE_NIVE) VALUES (1, 1, 'A', :r, :a, :n, :c, 1)"_s,
                  Variant(nodo), Variant(padre), Variant(nivel), Variant(codigo)});
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        platform::Application::setTag(1);
    }
    void TearDown() override
    {
        // The dataset is bound to the form's connection, so it goes before the base class takes
        // the fixture down.
        exportar.reset();
        FormaMaestroTest::TearDown();
    }

    // The export dataset over that statement, open for that company, labelled as a form would.
    SClientDataSet& abrirExportar(const QString& sentencia, int empresa = 1)
    {
        exportar = std::make_unique<SClientDataSet>(nullptr, u"CdsExportar"_s);
        exportar->setRemoteServer(form->DCOMCnction);
        exportar->setProviderName(u"DtsPTemporal"_s);
        exportar->setCommandText(sentencia);
        // Some failure cases use a statement without this parameter, so it is looked for before it
        // is set.
        if (exportar->Params().findParam(u"PSM_COD_EMPR"_s))
            exportar->paramByName(u"PSM_COD_EMPR"_s).setAsSmallInt(empresa);
        exportar->open();
        if (auto* f = exportar->findField(u"NOM_CARG"_s))
            f->setDisplayLabel(u"Nombre"_s);
        // The label, format and visibility set here are marks to look for on the exported fields.
        // The checks for null matter because one case leaves SUE_BASI out.
        if (auto* f = exportar->findField(u"SUE_BASI"_s)) {
            f->setDisplayFormat(u"#,##0.00"_s);
            f->setVisible(false);
        }
        return *exportar;
    }

    // Copies everything into plain values, since the dataset is closed again by the time the test
    // looks. Call it while the dataset is open; it leaves the cursor past the last record.
    Exportado leer(SClientDataSet& ds)
    {
        Exportado e;
        e.sentencia = ds.commandText();
        e.conEvento = static_cast<bool>(ds.onCalcFields);
        e.formaHabilitada = form->isEnabled();
        for (int i = 0; i < ds.fieldCount(); ++i) {
            // Engines differ in the case they give to column names, so they are compared in
            // capitals.
            const QString nombre = platform::UpperCase(ds.field(i).fieldName());
            e.campos << nombre;
            e.etiquetas[nombre] = ds.field(i).displayLabel();
            e.clases[nombre] = ds.field(i).kind();
        }
        e.formatoSueldo = ds.fieldByName(u"SUE_BASI"_s).displayFormat();
        e.sueldoVisible = ds.fieldByName(u"SUE_BASI"_s).visible();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList fila{ds.fieldByName(u"COD_CARG"_s).asString()};
            for (int i = 0; i < ds.fieldCount(); ++i)
                if (ds.field(i).kind() == FieldKind::Calculated)
                    fila << ds.field(i).asString();
            e.filas << fila;
        }
        return e;
    }

    // The enriched export with a recording exporter; the message it raised, if any.
    QString exportarCon(const std::function<void(SClientDataSet&)>& ademas = {})
    {
        try {
            form->ExportacionExcelEnriquecida(*exportar, [&](SClientDataSet& ds) {
                exportado = leer(ds);
                ++llamadas;
                // Spoils the form's statement while the export is running, so finding the old text
                // afterwards proves that it was put back.
                form->gStSqlExcel = u"SELECT otra"_s;
                if (ademas)
                    ademas(ds);
            });
        } catch (const platform::EAbort&) {
            // Must stand before the general handler, so that a cancel leaves as an exception and
            // is not turned into a message.
            throw;
        } catch (const platform::Exception& e) {
            return e.message();
        }
        // An empty text means that the export ended without an error.
        return {};
    }

    std::unique_ptr<SClientDataSet> exportar;
    Exportado exportado;
    int llamadas = 0;
};

TEST_P(ExportarExcel, TheLevelNamesAndCodesJoinTheColumnsWithTheDatasetsLabels)
{
    abrirExportar(kExportar);
    form->gStSqlExcel = kSqlExcel;
    ASSERT_EQ(exportarCon(), QString());
    ASSERT_EQ(llamadas, 1);
    const Exportado& e = exportado;
    // The head is kept as it is, and the WHERE and ORDER BY come from kExportar, with a line break
    // between them.
    EXPECT_EQ(e.sentencia,
              kSqlExcel + u" WHERE e.COD_EMPR = :PSM_COD_EMPR\r\nORDER BY e.COD_CARG"_s);
    QStringList esperados{u"COD_CARG"_s, u"NOM_CARG"_s, u"SUE_BASI"_s, u"RMT_NIVE"_s};
    for (int n = 1; n <= 7; ++n)
        esperados << u"COD_NIV"_s + QString::number(n);
    for (int n = 1; n <= 7; ++n)
        esperados << u"DTFNMBNIV"_s + QString::number(n);
    esperados << u"DTFCODNIVELES"_s;
    // The order matters: the selected columns, the seven names and last the joined codes.
    EXPECT_EQ(e.campos, esperados);
    EXPECT_EQ(e.etiquetas.value(u"NOM_CARG"_s), u"Nombre"_s);
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(e.etiquetas.value(u"DTFNMBNIV"_s + QString::number(n)),
                  u"Nombre Nivel "_s + QString::number(n));
    EXPECT_EQ(e.etiquetas.value(u"DTFCODNIVELES"_s), u"Códigos de Nivel"_s);
    EXPECT_EQ(e.clases.value(u"DTFCODNIVELES"_s), FieldKind::Calculated);
    EXPECT_EQ(e.clases.value(u"COD_NIV7"_s), FieldKind::Data);
    EXPECT_EQ(e.formatoSueldo, u"#,##0.00"_s);
    EXPECT_FALSE(e.sueldoVisible);
    EXPECT_TRUE(e.conEvento);
    EXPECT_FALSE(e.formaHabilitada);
    // Five empty names, for levels 3 to 7.
    const QStringList vacios(5);
    // C01 is on node 11, so it gets both names, and its level 2 code 5 shows as the leading 05 of
    // the joined codes. C02 is on node 10 and gets Gerencia alone, with all zeros. The level 1
    // code, 1 in both rows, does not appear in the joined text.
    EXPECT_EQ(e.filas, (QList<QStringList>{QStringList{u"C01"_s, u"Gerencia"_s, u"Ventas"_s} +
                                               vacios + QStringList{u"050000000000000"_s},
                                           QStringList{u"C02"_s, u"Gerencia"_s, QString()} +
                                               vacios + QStringList{u"000000000000000"_s}}));

    // Afterwards: the form's statement as it was, the dataset closed, the form enabled again.
    EXPECT_EQ(form->gStSqlExcel, kSqlExcel);
    EXPECT_FALSE(form->CdsTmpExpExcel->active());
    EXPECT_TRUE(form->isEnabled());
    // The company and the audit switch of the temporary dataset are checked too, since a value
    // left there would affect its next use.
    EXPECT_EQ(form->CdsTmpExpExcel->company(), 0);
    EXPECT_FALSE(form->CdsTmpExpExcel->auditFields());
}

// With just some of the seven codes selected, a name field is added for each one present, but no
// joined codes and no calculation, so the names stay empty. Leaving out RMT_NIVE is accepted here,
// unlike in the case with all seven codes.
TEST_P(ExportarExcel, SomeLevelCodesGiveEmptyNameFieldsAndNoEvent)
{
    abrirExportar(kExportar);
    form->gStSqlExcel =
        u"SELECT e.COD_CARG, e.SUE_BASI, e.COD_NIV1, e.COD_NIV3 FROM ZN_EXPORTAR e"_s;
    ASSERT_EQ(exportarCon(), QString());
    EXPECT_EQ(exportado.campos, (QStringList{u"COD_CARG"_s, u"SUE_BASI"_s, u"COD_NIV1"_s,
                                             u"COD_NIV3"_s, u"DTFNMBNIV1"_s, u"DTFNMBNIV3"_s}));
    EXPECT_FALSE(exportado.conEvento);
    EXPECT_EQ(exportado.filas, (QList<QStringList>{{u"C01"_s, QString(), QString()},
                                                   {u"C02"_s, QString(), QString()}}));
}

struct Falla
{
    const char* caso;
    QString sqlExcel;
    QString exportar;
    int empresa;
    // The bare reason; the test adds the export's prefix when it compares.
    QString motivo;
};

// Each failure is raised with the export's prefix, the exporter is not reached, and the form's
// statement and dataset are as before.
TEST_P(ExportarExcel, EveryFailureCarriesThePrefixAndLeavesTheFormAsItWas)
{
    // Keeps the seven level codes but drops the node they are looked up by, which must be an
    // error.
    QString sinNodo = kSqlExcel;
    sinNodo.remove(u" e.RMT_NIVE,"_s);
    // Company 3 has no rows in the table. The first case works on a copy of the head, because
    // replace changes the string it is called on.
    const Falla fallas[] = {
        {"binary column", QString(kSqlExcel).replace(u" FROM"_s, u", e.BMP_REPO FROM"_s), kExportar,
         1, tx::camposBinarios()},
        {"no rows", kSqlExcel, kExportar, 3, tx::sinRegistros()},
        // A company not chosen: the master's guard stays, so nothing is exported.
        {"guard joined", kSqlExcel,
         u"SELECT e.* FROM ZN_EXPORTAR e WHERE e.COD_EMPR = :PSM_COD_EMPR AND 1=0 ORDER BY "
         "e.COD_CARG"_s,
         1, tx::sinRegistros()},
        {"guard alone", kSqlExcel, u"SELECT e.* FROM ZN_EXPORTAR e WHERE 1=0"_s, 1,
         tx::sinRegistros()},
        {"column missing", kSqlExcel,
         u"SELECT e.COD_CARG, e.NOM_CARG FROM ZN_EXPORTAR e WHERE e.COD_EMPR = :PSM_COD_EMPR"_s, 1,
         tx::estructuraDistinta()},
        {"level codes without their node", sinNodo, kExportar, 1,
         platform::dataset::msg::fieldNotFound(u"RMT_NIVE"_s)},
    };
    for (const Falla& f : fallas) {
        SCOPED_TRACE(f.caso);
        // Opens a new dataset per case, so nothing of the previous failure is carried along.
        abrirExportar(f.exportar, f.empresa);
        form->gStSqlExcel = f.sqlExcel;
        llamadas = 0;
        EXPECT_EQ(exportarCon(), tx::errorExcel(f.motivo));
        EXPECT_EQ(llamadas, 0);
        EXPECT_EQ(form->gStSqlExcel, f.sqlExcel);
        EXPECT_FALSE(form->CdsTmpExpExcel->active());
        EXPECT_TRUE(form->isEnabled());
    }

    // The exporter's own failure, and the tree module missing.
    abrirExportar(kExportar);
    form->gStSqlExcel = kSqlExcel;
    // Here the exporter is reached and fails after it has spoiled the statement, so the restore is
    // tested on that path as well.
    EXPECT_EQ(exportarCon([](SClientDataSet&) { throw platform::Exception(u"Disco lleno"_s); }),
              tx::errorExcel(u"Disco lleno"_s));
    EXPECT_EQ(form->gStSqlExcel, kSqlExcel);
    EXPECT_FALSE(form->CdsTmpExpExcel->active());
    // Removes the shared tree module for one call. A new one is put back before anything is
    // checked, so later code finds it again.
    delete master::DtmGnArbol.data();
    const QString sinArbol = exportarCon();
    master::DtmGnArbol = new master::TDtmGnArbol();
    EXPECT_EQ(sinArbol, tx::errorExcel(tx::arbolNoAsignado()));
    EXPECT_EQ(form->gStSqlExcel, kSqlExcel);
}

TEST_P(ExportarExcel, ACancelPassesSilentlyAndLeavesTheStatement)
{
    abrirExportar(kExportar);
    form->gStSqlExcel = kSqlExcel;
    // The cancel must come out as EAbort itself, with no message made from it. It is thrown after
    // the recorder changed the statement, so the checks below also cover the restore.
    EXPECT_THROW(exportarCon([](SClientDataSet&) { throw platform::EAbort(); }), platform::EAbort);
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(form->gStSqlExcel, kSqlExcel);
    EXPECT_FALSE(form->CdsTmpExpExcel->active());
    EXPECT_TRUE(form->isEnabled());
}

} // namespace

ZN_INSTANTIATE_ENGINES(ExportarExcel);
