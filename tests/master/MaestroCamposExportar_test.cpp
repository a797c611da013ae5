/*
 * Checks the export of a dataset: which fields are offered for a workbook or a database, how
 * entries move between the available and the chosen list, and how workbook files are named,
 * reserved and cleaned up. The field tests build datasets from definitions alone, without a
 * server. The moves change both lists in place, and the order of the chosen list counts. The file
 * tests pass in the moment to use, so names and ages do not hang on the clock during the run.
 */
#include "MaestroCamposExportar.h"
#include "MaestroLibroExportar.h"
#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using master::EntradaCampo;
using master::ListaCampos;
using master::ReglaExportacion;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

// ---------------------------------------------------------------------------------------------
// What the chooser offers

struct Oferta
{
    // One field definition, the type of the user who asks, and whether each of the two export
    // rules should offer the field.
    const char* nombre;
    FieldKind clase;
    FieldType tipo;
    bool visible;
    const char* usuario;
    bool excel;  // offered for the workbook
    bool access; // offered for the database
};

// GoogleTest finds this function through the namespace of Oferta and uses it to describe a failing
// case; without it the parameter would be shown as raw bytes.
void PrintTo(const Oferta& o, std::ostream* os)
{
    *os << o.nombre << " kind " << static_cast<int>(o.clase) << " type " << static_cast<int>(o.tipo)
        << (o.visible ? " visible" : " hidden") << " user '" << o.usuario << "'";
}

class CamposOfrecidos : public ::testing::TestWithParam<Oferta>
{};

TEST_P(CamposOfrecidos, FollowTheUserTypeTheKindTheTypeAndTheVisibility)
{
    const Oferta& o = GetParam();
    SClientDataSet ds(nullptr, QStringLiteral("Cds"));
    ds.setRemoteServer(nullptr);
    // A field every rule offers, so the one under test is seen among others.
    FieldDef codigo;
    codigo.name = QStringLiteral("COD_EMPL");
    codigo.displayLabel = QStringLiteral("Código");
    ds.addFieldDef(codigo);
    FieldDef d;
    d.name = QString::fromLatin1(o.nombre);
    d.kind = o.clase;
    d.type = o.tipo;
    d.visible = o.visible;
    d.displayLabel = QStringLiteral("Etiqueta");
    ds.addFieldDef(d);
    // The fields are created from the definitions, so both have to be added before this call.
    ds.createDataSet();

    const QString usuario = QString::fromLatin1(o.usuario);
    for (const auto& [regla, esperado] :
         {std::pair{ReglaExportacion::Excel, o.excel}, {ReglaExportacion::Access, o.access}}) {
        // Each expected entry is a label and a field name. Whole lists are compared, so the order
        // of the fields is checked along with their presence.
        ListaCampos esperada = {{QStringLiteral("Código"), QStringLiteral("COD_EMPL")}};
        if (esperado)
            esperada.append({QStringLiteral("Etiqueta"), d.name});
        EXPECT_EQ(master::camposOfrecidos(ds, usuario, regla), esperada)
            << (regla == ReglaExportacion::Excel ? "Excel" : "Access");
    }
}

// Short names that keep each case below on one line.
constexpr FieldKind D = FieldKind::Data;
constexpr FieldType S = FieldType::String;

// Names are compared whole and in any letter case: act_hora counts as an audit column, ACT_USUARIO
// does not. Where two rules meet, the refusal wins: a calculated field would go to the workbook,
// but a calculated ACT_HORA is still withheld from type C.
INSTANTIATE_TEST_SUITE_P(
    Casos, CamposOfrecidos,
    ::testing::Values(
        // The audit columns: offered to auditors and others, never to types C and D.
        Oferta{"ACT_USUA", D, S, true, "A", true, true},
        Oferta{"ACT_USUA", D, S, true, "C", false, false},
        Oferta{"act_hora", D, FieldType::DateTime, true, "D", false, false},
        Oferta{"Act_Esta", D, S, true, "C", false, false},
        Oferta{"ACT_ESTA", D, S, true, "", true, true},
        Oferta{"ACT_USUARIO", D, S, true, "C", true, true},
        // A hidden field is never offered; a visible CAS_CONT is, to everybody.
        Oferta{"NOM_EMPL", D, S, false, "A", false, false},
        Oferta{"CAS_CONT", D, S, false, "A", false, false},
        Oferta{"CAS_CONT", D, S, true, "C", true, true},
        Oferta{"cas_cont", D, S, true, "D", true, true},
        // Plain binary data has no cell; a memo is text.
        Oferta{"FOT_EMPL", D, FieldType::Blob, true, "A", false, false},
        Oferta{"OBS_EMPL", D, FieldType::Memo, true, "C", true, true},
        // Computed fields go to the workbook only.
        Oferta{"NOM_NIVE", FieldKind::Calculated, S, true, "A", true, false},
        Oferta{"NOM_CARG", FieldKind::Lookup, S, true, "C", true, false},
        Oferta{"TOT_SUEL", FieldKind::Aggregate, FieldType::Float, true, "A", true, false},
        Oferta{"INT_CALC", FieldKind::Internal, FieldType::Integer, true, "D", true, false},
        Oferta{"ACT_HORA", FieldKind::Calculated, S, true, "C", false, false},
        Oferta{"SAL_BASI", D, FieldType::Float, true, "D", true, true}));

// This check leaves visibility in general to others: a hidden CAS_CONT passes for type A here,
// although camposOfrecidos does not offer it.
TEST(CampoPermitido, HidesOnlyAHiddenCostCentreFromRestrictedUsers)
{
    SClientDataSet ds(nullptr, QStringLiteral("Cds"));
    ds.setRemoteServer(nullptr);
    FieldDef d;
    d.name = QStringLiteral("CAS_CONT");
    d.visible = false;
    ds.addFieldDef(d);
    ds.createDataSet();
    EXPECT_FALSE(master::CampoPermitido(ds.field(0), QStringLiteral("C")));
    EXPECT_TRUE(master::CampoPermitido(ds.field(0), QStringLiteral("A")));
    // The answer follows the field's current state, so showing the column lifts the restriction
    // without rebuilding the dataset.
    ds.field(0).setVisible(true);
    EXPECT_TRUE(master::CampoPermitido(ds.field(0), QStringLiteral("D")));
}

// ---------------------------------------------------------------------------------------------
// Moves between the lists

EntradaCampo e(const char* codigo)
{
    // The label differs from the code ("L A" and "A"), so an exchange of the two would show.
    return {QStringLiteral("L ") + QString::fromLatin1(codigo), QString::fromLatin1(codigo)};
}

TEST(MoverCampos, SelectedEntriesMoveInTheirOrderAndBackToTheEnd)
{
    // The selection has one flag for each available row. With the flags true, false, true, true
    // over A, B, C, D, only B stays, and A, C, D are appended after the Z already chosen.
    const struct
    {
        QList<bool> seleccion;
        ListaCampos quedan;
        ListaCampos elegidos;
    } casos[] = {
        {{true, false, true, true}, {e("B")}, {e("Z"), e("A"), e("C"), e("D")}},
        {{false, true, true, false}, {e("A"), e("D")}, {e("Z"), e("B"), e("C")}},
        {{false, false, false, false}, {e("A"), e("B"), e("C"), e("D")}, {e("Z")}},
        {{true, true, true, true}, {}, {e("Z"), e("A"), e("B"), e("C"), e("D")}},
    };
    for (const auto& c : casos) {
        // Both lists are changed by the move, so each case starts from new ones.
        ListaCampos disponibles = {e("A"), e("B"), e("C"), e("D")};
        ListaCampos elegidos = {e("Z")};
        master::moverSeleccionados(disponibles, elegidos, c.seleccion);
        EXPECT_EQ(disponibles, c.quedan);
        EXPECT_EQ(elegidos, c.elegidos);
    }
}

TEST(MoverCampos, AllAndOneAppendAtTheEndSoTheOrderIsTheUsers)
{
    ListaCampos disponibles = {e("A"), e("B"), e("C")};
    ListaCampos elegidos;
    master::moverTodos(disponibles, elegidos);
    EXPECT_TRUE(disponibles.isEmpty());
    EXPECT_EQ(elegidos, (ListaCampos{e("A"), e("B"), e("C")}));
    // A is sent back and chosen again. Since a move appends at the end, A, B, C becomes B, C, A,
    // which is how a user rearranges the columns.
    master::moverCampo(elegidos, disponibles, 0);
    master::moverCampo(disponibles, elegidos, 0);
    EXPECT_EQ(elegidos, (ListaCampos{e("B"), e("C"), e("A")}));
    // Three entries have rows 0 to 2, so row 3 is just past the end; the call must leave both
    // lists alone.
    master::moverCampo(elegidos, disponibles, 3); // no such row
    EXPECT_EQ(elegidos.size(), 3);
    EXPECT_TRUE(disponibles.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The workbooks' folder

TEST(LibroExportado, IsNamedAfterTheProgramAndTheMoment)
{
    const QDateTime momento(QDate(2027, 1, 4), QTime(9, 5, 7));
    // Each part of the date and time is padded with zeros: 4 January at 9:05:07 gives
    // 20270104_090507. Names of equal length then sort by time for one program.
    EXPECT_EQ(master::nombreLibro(QStringLiteral("BICARGO"), momento),
              QStringLiteral("BICARGO_20270104_090507.xlsx"));
    // Dots, slash and blank each become an underscore, so "../x y" turns into "___x_y" and the
    // name cannot lead out of the folder.
    EXPECT_EQ(master::nombreLibro(QStringLiteral("../x y"), momento),
              QStringLiteral("___x_y_20270104_090507.xlsx"));
}

// Two exports of one second, in one process or two, never share a workbook.
TEST(LibroExportado, ExportsOfTheSameSecondGetFilesOfTheirOwn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime momento(QDate(2027, 1, 4), QTime(9, 5, 7));
    QStringList nombres;
    for (int i = 0; i < 3; ++i)
        nombres << QFileInfo(master::reservarLibro(dir.path(), QStringLiteral("BICARGO"), momento))
                       .fileName();
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("BICARGO_20270104_090507.xlsx"),
                                    QStringLiteral("BICARGO_20270104_090507_2.xlsx"),
                                    QStringLiteral("BICARGO_20270104_090507_3.xlsx")}));
    const QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The workbook must give no read or write permission to the group or to others.
    EXPECT_FALSE(QFileInfo(dir.filePath(nombres.front())).permissions() & ajenos);
    // A missing folder is not created; the reservation fails with an exception.
    EXPECT_THROW(master::reservarLibro(dir.filePath(QStringLiteral("falta")),
                                       QStringLiteral("BICARGO"), momento),
                 platform::Exception);
}

TEST(LibroExportado, OnlyFilesOlderThanADayAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDateTime ahora = QDateTime::currentDateTime();
    // The limit is 24 hours, tried a minute to either side: 86460 seconds is removed, 86340 is
    // kept. The .txt case shows that the suffix does not matter.
    const struct
    {
        const char* nombre;
        qint64 segundos; // age
        bool queda;
    } casos[] = {
        {"viejo.xlsx", 24 * 3600 + 60, false},
        {"otro.txt", 3 * 24 * 3600, false},
        {"reciente.xlsx", 24 * 3600 - 60, true},
        {"nuevo.xlsx", 0, true},
    };
    for (const auto& c : casos) {
        QFile f(dir.filePath(QString::fromLatin1(c.nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Buffered data written on closing would set the modification time to the present again,
        // so it has to reach the file before the time is changed.
        f.flush();
        ASSERT_TRUE(f.setFileTime(ahora.addSecs(-c.segundos), QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    // The same moment served to compute the ages, so the time the test takes cannot push a file
    // over the limit.
    master::limpiarLibrosViejos(dir.path(), ahora);
    for (const auto& c : casos)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(c.nombre))), c.queda) << c.nombre;
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("carpeta"))).exists());
}

} // namespace
