/*
 * Tests the pieces of the file export: text lines and their encoding, the XML file, the SQL
 * statements and parameters of the enriched export, and the field list built for it. Datasets are
 * filled in memory, and written files go to a temporary folder and are read back as bytes. The
 * enriched export works from two datasets: a structure that supplies the columns and the export
 * dataset that supplies labels and formats. Statements, parameters and fields are each tested
 * alone, without a database.
 */
#include "MaestroExportarArchivo.h"
#include "MaestroExportarArchivoTextos.h"
#include "MaestroExportarTextos.h"
#include "clientdataset.h"
#include "exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
namespace tx = master::textos_exportar;

namespace {

FieldDef campo(const QString& nombre, FieldType tipo, FieldKind clase = FieldKind::Data)
{
    FieldDef d;
    d.name = nombre;
    d.type = tipo;
    d.kind = clase;
    return d;
}

// An in-memory dataset of those fields and rows (one value per data field, in order).
void llenar(SClientDataSet& ds, const QList<FieldDef>& campos, const QList<QList<Variant>>& filas)
{
    ds.setRemoteServer(nullptr);
    for (const FieldDef& d : campos)
        ds.addFieldDef(d);
    ds.createDataSet();
    for (const QList<Variant>& fila : filas) {
        ds.append();
        // Counts data fields only, while i counts them all. In a dataset whose third field is
        // calculated, the fourth takes fila.at(2), so a row lists no value for calculated fields
        // and must have one for each of the others.
        int k = 0;
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (ds.field(i).kind() == FieldKind::Data)
                ds.field(i).setValue(fila.at(k++));
        ds.post();
    }
}

QByteArray leer(const QString& archivo)
{
    QFile f(archivo);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. A file that does not open is reported and read as empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo.toStdString();
    return f.readAll();
}

// ---------------------------------------------------------------------------------------------
// Text lines

TEST(LineasTexto, EveryLineHasTheSameColumnsWhateverTheValuesHold)
{
    SClientDataSet ds(nullptr, u"Cds"_s);
    llenar(ds,
           {campo(u"NOM_CARG"_s, FieldType::String), campo(u"GRA_CARG"_s, FieldType::Integer),
            campo(u"NOM_CALC"_s, FieldType::String, FieldKind::Calculated),
            campo(u"act_usua"_s, FieldType::String), campo(u"OBS_CARG"_s, FieldType::String)},
           {{Variant(), Variant(), Variant(u"ana"_s), Variant()},
            {Variant(u"uno\tdos"_s), Variant(5), Variant(u"ana"_s), Variant(u"fin"_s)},
            {Variant(u"a\r\nb"_s), Variant(7), Variant(), Variant(u"x\ny"_s)}});

    QStringList lineas;
    // The cursor is put on the first row beforehand, so that the lines start there and not at the
    // row filled last.
    ds.first();
    master::agregarLineasTexto(ds, false, lineas);
    // Two of the five columns are missing: the calculated one and act_usua, the audit one. Nulls
    // become empty text, so the first row is just two tabs. A tab, a carriage return and a line
    // feed each turn into one space, which is why "a\r\nb" gives two spaces between its letters.
    EXPECT_EQ(lineas, (QStringList{u"\t\t"_s, u"uno dos\t5\tfin"_s, u"a  b\t7\tx y"_s}));
    // Three columns need exactly two tabs; one more would mean that a tab inside a value had got
    // through and shifted the columns.
    for (const QString& linea : lineas)
        EXPECT_EQ(linea.count(u'\t'), 2) << linea.toStdString();

    // An auditor's lines keep the audit column.
    ds.first();
    ds.next();
    // The second row again, now with the audit column: "ana" stands in its dataset position,
    // between the 5 and "fin". The calculated column stays out.
    EXPECT_EQ(master::lineaTexto(ds, true), u"uno dos\t5\tana\tfin"_s);
}

// One case: the lines to save and the exact bytes expected in the file.
struct Bytes
{
    QStringList lineas;
    QByteArray esperado;
};

class GuardarTexto : public ::testing::TestWithParam<Bytes>
{};

TEST_P(GuardarTexto, WritesWindows1252OrUtf8WithAMarkAndEndsEveryLineWithCrLf)
{
    QTemporaryDir dir;
    const QString archivo = dir.filePath(u"salida.txt"_s);
    master::guardarLineasTexto(archivo, GetParam().lineas);
    EXPECT_EQ(leer(archivo), GetParam().esperado);
}

// The encoding is chosen for the whole file. The euro sign exists in Windows-1252 as byte 80, so
// the first case needs no mark. Omega does not exist there, so that file is UTF-8, opening with EF
// BB BF and holding omega as CE A9. With no lines the file is still created, but empty and without
// a mark.
INSTANTIATE_TEST_SUITE_P(
    Casos, GuardarTexto,
    ::testing::Values(Bytes{{u"Caf€\t1"_s, u"b"_s}, QByteArray("Caf\x80\t1\r\nb\r\n")},
                      Bytes{{u"Ω\t2"_s}, QByteArray("\xEF\xBB\xBF\xCE\xA9\t2\r\n")},
                      Bytes{{}, QByteArray()}));

TEST(GuardarXml, TheFileReadsBackAsTheSameFieldsAndRows)
{
    SClientDataSet ds(nullptr, u"Cds"_s);
    // The second row holds characters beyond Windows-1252 and a null, the values most easily lost
    // on the way. ACT_USUA is written too, unlike in the ordinary text lines.
    llenar(ds, {campo(u"COD_CARG"_s, FieldType::String), campo(u"ACT_USUA"_s, FieldType::String)},
           {{Variant(u"C01"_s), Variant(u"ana"_s)}, {Variant(u"Ω€"_s), Variant()}});
    QTemporaryDir dir;
    const QString archivo = dir.filePath(u"salida.xml"_s);
    master::guardarXml(archivo, ds);

    SClientDataSet leido(nullptr, u"Leido"_s);
    leido.setRemoteServer(nullptr);
    leido.loadFromXml(leer(archivo));
    // Names and row count are ASSERTs because the loops below read by position and need both rows
    // and both columns to be there.
    ASSERT_EQ(leido.fieldNames(), ds.fieldNames());
    ASSERT_EQ(leido.recordCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ(leido.valueAt(r, f), ds.valueAt(r, f)) << r << ' ' << f;

    // A folder that is not there: nothing written, the reason raised.
    const QString imposible = dir.filePath(u"no/existe.xml"_s);
    EXPECT_THROW(master::guardarXml(imposible, ds), platform::Exception);
    EXPECT_FALSE(QFile::exists(imposible));
}

// ---------------------------------------------------------------------------------------------
// Statements of the enriched export

struct Sentencias
{
    // The dataset's own statement, which supplies the condition and the order.
    const char* exportar;
    // Expected statement for reading the columns: 1=0 is never true, so it returns no rows.
    const char* estructura;
    // Expected statement for reading the rows, without the added guard.
    const char* datos;
};

class SentenciasExcel : public ::testing::TestWithParam<Sentencias>
{};

TEST_P(SentenciasExcel, TheStructureReadsNoRowsAndTheDataKeepsTheDatasetsOwnCondition)
{
    // The first argument replaces everything before the dataset's condition, so its column list
    // and its table alias are the ones that remain.
    const auto s = master::sentenciasExcel(u"SELECT E.* FROM ZN_E E"_s,
                                           QString::fromUtf8(GetParam().exportar));
    EXPECT_EQ(s.estructura, QString::fromUtf8(GetParam().estructura));
    EXPECT_EQ(s.datos, QString::fromUtf8(GetParam().datos));
}

// In the first case the text splits into "where e.nom = 'Ana'" and "order by e.cod", with the
// final space dropped. The structure puts a line break and " AND 1=0 " between the two, the data
// only the line break. Keywords are found in lower case as well and keep their case. Without an
// order, as in the second case, the structure ends in a space and the data in the line break; the
// comparison is exact, so both count.
INSTANTIATE_TEST_SUITE_P(
    Casos, SentenciasExcel,
    ::testing::Values(
        Sentencias{"select * from zn_e e where e.nom = 'Ana' order by e.cod ",
                   "SELECT E.* FROM ZN_E E where e.nom = 'Ana'\r\n AND 1=0 order by e.cod",
                   "SELECT E.* FROM ZN_E E where e.nom = 'Ana'\r\norder by e.cod"},
        Sentencias{"SELECT * FROM ZN_E WHERE COD = :P",
                   "SELECT E.* FROM ZN_E E WHERE COD = :P\r\n AND 1=0 ",
                   "SELECT E.* FROM ZN_E E WHERE COD = :P\r\n"},
        // Without a condition the guard is the condition.
        Sentencias{"SELECT * FROM ZN_E ORDER BY COD",
                   "SELECT E.* FROM ZN_E E \r\n WHERE 1=0 ORDER BY COD",
                   "SELECT E.* FROM ZN_E E \r\nORDER BY COD"},
        // The dataset's own guard (a company not chosen) stays in the data statement.
        Sentencias{"SELECT * FROM ZN_E WHERE COD = :P AND 1=0",
                   "SELECT E.* FROM ZN_E E WHERE COD = :P AND 1=0\r\n AND 1=0 ",
                   "SELECT E.* FROM ZN_E E WHERE COD = :P AND 1=0\r\n"}));

TEST(CopiarParametros, OnlyTheNamesBothHaveAreCopiedWithTheirType)
{
    SClientDataSet de(nullptr, u"De"_s);
    // The command text goes first, since the parameters set below are the ones it names.
    de.setCommandText(u"SELECT * FROM T WHERE A = :PSM_COD_EMPR AND B = :PDT_FEC"_s);
    de.paramByName(u"PSM_COD_EMPR"_s).setAsSmallInt(3);
    de.paramByName(u"PDT_FEC"_s).setAsDateTime(platform::TDateTime::encodeDate(2026, 5, 1));
    SClientDataSet a(nullptr, u"A"_s);
    // One parameter in common with the same spelling, one in common with a different case, and one
    // that the source lacks.
    a.setCommandText(
        u"SELECT * FROM T WHERE B = :PDT_FEC AND C = :PST_OTRO AND D = :psm_cod_empr"_s);
    a.paramByName(u"PST_OTRO"_s).setAsString(u"queda"_s);
    master::copiarParametros(de.Params(), a.Params());
    EXPECT_EQ(a.paramByName(u"PDT_FEC"_s).dataType(), FieldType::DateTime);
    EXPECT_EQ(a.paramByName(u"PDT_FEC"_s).asDateTime(),
              platform::TDateTime::encodeDate(2026, 5, 1));
    // PST_OTRO has no counterpart in the source and must keep its value instead of being cleared.
    EXPECT_EQ(a.paramByName(u"PST_OTRO"_s).asString(), u"queda"_s);
    // The names match without regard to case: the 3 set as PSM_COD_EMPR arrives under
    // psm_cod_empr.
    EXPECT_EQ(a.paramByName(u"psm_cod_empr"_s).asInteger(), 3);
}

// ---------------------------------------------------------------------------------------------
// Fields of the enriched export

class CamposExcel : public ::testing::Test
{
protected:
    // The structure with those columns, and an export dataset with the same ones, labelled.
    void preparar(const QList<FieldDef>& columnas)
    {
        llenar(estructura, columnas, {});
        // The labels are put on a copy, so the structure stays without them. A label found in the
        // result can then only have come from the export dataset.
        QList<FieldDef> propios = columnas;
        for (FieldDef& d : propios) {
            d.displayLabel = u"Etiqueta "_s + d.name;
            // Only this column gets a format, a currency mark and is hidden, three properties the
            // structure does not have, to show that they are carried over as well.
            if (d.name == u"SUE_BASI"_s) {
                d.displayFormat = u"#,##0.00"_s;
                d.currency = true;
                d.visible = false;
            }
        }
        llenar(exportar, propios, {});
    }
    // Builds just the level columns asked for, so a test can leave gaps: {1, 3} gives cod_niv1 and
    // cod_niv3.
    static QList<FieldDef> niveles(std::initializer_list<int> cuales)
    {
        QList<FieldDef> l;
        for (int n : cuales)
            l << campo(u"cod_niv"_s + QString::number(n), FieldType::Integer);
        return l;
    }

    SClientDataSet estructura{nullptr, u"Estructura"_s};
    SClientDataSet exportar{nullptr, u"Exportar"_s};
};

TEST_F(CamposExcel, TheLevelColumnsBringTheirNamesAndTheCodesAndTheLabelsComeFromTheDataset)
{
    preparar(QList<FieldDef>{campo(u"SUE_BASI"_s, FieldType::Float),
                             campo(u"RMT_NIVE"_s, FieldType::Integer)} +
             niveles({1, 2, 3, 4, 5, 6, 7}));
    const QList<FieldDef> campos = master::camposExcel(estructura, exportar);
    // Nine columns come from the structure: the salary, RMT_NIVE and seven levels. Eight are
    // added: a name for each level and one field for the codes, 17 in all.
    ASSERT_EQ(campos.size(), 9 + 8);
    EXPECT_TRUE(master::nivelesCompletos(campos));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(campos.at(i).effectiveKind(), FieldKind::Data);
        EXPECT_EQ(campos.at(i).displayLabel, u"Etiqueta "_s + campos.at(i).name);
    }
    EXPECT_EQ(campos.at(0).displayFormat, u"#,##0.00"_s);
    EXPECT_TRUE(campos.at(0).currency);
    EXPECT_FALSE(campos.at(0).visible);
    for (int n = 1; n <= 7; ++n) {
        // The added names follow the nine columns, so level 1 is at 9 and level 7 at 15, which
        // leaves 16 for the codes.
        const FieldDef& d = campos.at(8 + n);
        EXPECT_EQ(d.name, u"DtfNmbNiv"_s + QString::number(n));
        EXPECT_EQ(d.displayLabel, u"Nombre Nivel "_s + QString::number(n));
        EXPECT_EQ(d.effectiveKind(), FieldKind::Calculated);
        EXPECT_EQ(d.type, FieldType::String);
        EXPECT_EQ(d.size, 90);
        EXPECT_EQ(d.displayWidth, 90);
    }
    EXPECT_EQ(campos.at(16).name, u"DtfCodNiveles"_s);
    EXPECT_EQ(campos.at(16).displayLabel, u"Códigos de Nivel"_s);
    EXPECT_EQ(campos.at(16).size, 20);
    EXPECT_EQ(campos.at(16).effectiveKind(), FieldKind::Calculated);
}

TEST_F(CamposExcel, SomeLevelsGiveTheirNameFieldsOnly)
{
    preparar(niveles({1, 3}));
    const QList<FieldDef> campos = master::camposExcel(estructura, exportar);
    QStringList nombres;
    for (const FieldDef& d : campos)
        nombres << d.name;
    // Each level present brings its own name field, with no filling of the gap at 2. The field for
    // the codes is not added, and nivelesCompletos answers false for the same list.
    EXPECT_EQ(nombres,
              (QStringList{u"cod_niv1"_s, u"cod_niv3"_s, u"DtfNmbNiv1"_s, u"DtfNmbNiv3"_s}));
    EXPECT_FALSE(master::nivelesCompletos(campos));
}

TEST_F(CamposExcel, RefusesBinaryColumnsAndColumnsTheDatasetLacks)
{
    preparar({campo(u"COD_CARG"_s, FieldType::String), campo(u"BMP_REPO"_s, FieldType::Blob)});
    try {
        master::camposExcel(estructura, exportar);
        // Reached only when nothing was raised. FAIL returns from the test instead of throwing, so
        // the handler below does not swallow it.
        FAIL() << "a binary column was taken";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), tx::camposBinarios());
    }

    // New datasets, because preparar has already filled the fixture's own. NOM_CARG is missing
    // from the second one, and being a memo it must not be refused as binary: the message expected
    // is the one for a different structure.
    SClientDataSet otra(nullptr, u"Otra"_s);
    llenar(otra, {campo(u"COD_CARG"_s, FieldType::String), campo(u"NOM_CARG"_s, FieldType::Memo)},
           {});
    SClientDataSet corta(nullptr, u"Corta"_s);
    llenar(corta, {campo(u"cod_carg"_s, FieldType::String)}, {});
    try {
        master::camposExcel(otra, corta);
        FAIL() << "a column the dataset lacks was taken";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), tx::estructuraDistinta());
    }
}

} // namespace
