/*
 * Checks that the grid mirrors whatever dataset its data source points at, without letting the
 * user edit it. The fixture fills a three-row dataset, hands it to the source and the source to
 * the grid, so rows, titles and column choices reach the grid along that one path. In the other
 * direction, a change of current row in the grid moves the dataset's record. The last test builds
 * its own dataset and shows the grid, because number formats and column widths need other fields
 * and a real layout.
 */
#include "datasource.h"
#include "dbgrid.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::TDataSource;
using platform::forms::TDBGrid;

namespace {

// Three contracts in memory.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of these definitions fixes the model's column numbers used below: nro_cont is
        // 0, nom_empl is 1 and sue_basi is 2.
        ds.addFieldDef(
            {QStringLiteral("nro_cont"), FieldType::String, 12, QStringLiteral("Contrato"), false});
        ds.addFieldDef(
            {QStringLiteral("nom_empl"), FieldType::String, 25, QStringLiteral("Nombre"), false});
        ds.addFieldDef({QStringLiteral("sue_basi"), FieldType::Float, 0,
                        QStringLiteral("Sueldo Básico"), false});
        ds.createDataSet();
        for (const auto& [contrato, nombre, sueldo] :
             {std::tuple{"C-1", "ANA", 1000.0}, std::tuple{"C-2", "LUIS", 2000.0},
              std::tuple{"C-3", "MARIA", 3000.0}}) {
            ds.append();
            ds.fieldByName(QStringLiteral("nro_cont")).setAsString(QString::fromLatin1(contrato));
            ds.fieldByName(QStringLiteral("nom_empl")).setAsString(QString::fromLatin1(nombre));
            ds.fieldByName(QStringLiteral("sue_basi")).setAsFloat(sueldo);
            ds.post();
        }
        source.setDataSet(&ds);
        grid.setDataSource(&source);
    }

    // Members are destroyed in reverse order, so the grid goes before the source and the source
    // before the dataset; neither outlives what it points to.
    SClientDataSet ds;
    TDataSource source{nullptr, QStringLiteral("DtsFrm")};
    TDBGrid grid{nullptr, QStringLiteral("DBGrid1")};
};

} // namespace

TEST_F(GridTest, ShowsTheRowsAndNeverEditsThem)
{
    auto* model = grid.model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Sueldo Básico"));
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Row 1, column 1 is the name in the second record, LUIS. Model rows count from 0 and recNo
    // from 1, hence setRecNo(2) further down.
    const QModelIndex cell = model->index(1, 1);
    EXPECT_FALSE(model->flags(cell).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model->setData(cell, QStringLiteral("OTRO")));
    // Asks for an editor directly, past the edit triggers. An editor opened on the cell would come
    // back from indexWidget.
    grid.edit(cell);
    EXPECT_EQ(grid.indexWidget(cell), nullptr);
    // Reads the value from the dataset itself: still LUIS, and the Browse state shows that the
    // refused edit left no record half changed.
    ds.setRecNo(2);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("nom_empl")).asString(), QStringLiteral("LUIS"));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
}

TEST_F(GridTest, ChoosingARowMovesTheDataset)
{
    // Two different rows are chosen so that a record number that was already right beforehand
    // cannot satisfy both checks.
    grid.selectionModel()->setCurrentIndex(grid.model()->index(2, 0),
                                           QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds.recNo(), 3);
    grid.selectionModel()->setCurrentIndex(grid.model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(GridTest, ColumnsShowTheNamedFieldsInTheirOrder)
{
    // Names match whatever their case, SUE_BASI finding sue_basi, and a name the dataset lacks is
    // passed over without taking up a position.
    grid.setColumns(
        {QStringLiteral("SUE_BASI"), QStringLiteral("nro_cont"), QStringLiteral("no_existe")});
    const QHeaderView* header = grid.horizontalHeader();
    // logicalIndex turns a position on screen into a model column: sue_basi (2) is now first and
    // nro_cont (0) second, while the unnamed nom_empl (1) is hidden.
    EXPECT_EQ(header->logicalIndex(0), 2);
    EXPECT_EQ(header->logicalIndex(1), 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_FALSE(grid.isColumnHidden(0));
    EXPECT_FALSE(grid.isColumnHidden(2));
    // The choice survives the dataset reopening under the grid.
    ds.close();
    // The field definitions outlive close(), so the dataset can be created again without them; its
    // rows do not, which is why one append gives a row count of 1.
    ds.createDataSet();
    ds.append();
    ds.fieldByName(QStringLiteral("nro_cont")).setAsString(QStringLiteral("C-9"));
    ds.post();
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(header->logicalIndex(0), 2);
    // An empty list means no choice: the hidden column returns and the dataset's own order applies
    // again.
    grid.setColumns({});
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(header->logicalIndex(0), 0);
}

TEST_F(GridTest, FollowsTheDatasetOfItsSource)
{
    SClientDataSet other;
    other.addFieldDef({QStringLiteral("x"), FieldType::Integer, 0, {}, false});
    other.createDataSet();
    source.setDataSet(&other);
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.model()->columnCount(), 1);
    // Detaches the local dataset before it is destroyed, which happens before the fixture's source
    // and grid go. Without a dataset the grid has no model at all, rather than an empty one.
    source.setDataSet(nullptr);
    EXPECT_EQ(grid.model(), nullptr);
}

TEST(GridColumns, AmountsShowAsMoneyAndColumnsFitTheirTitlesAndTexts)
{
    SClientDataSet ds;
    FieldDef sueldo{QStringLiteral("val_suel"), FieldType::Float, 0,
                    QStringLiteral("Sueldo basico"), false};
    // Only this flag separates the two Float columns: 1234567.891 is rounded to two decimals and
    // grouped as 1.234.567,89, while the plain 12.5 shows as 12,5.
    sueldo.currency = true;
    ds.addFieldDef(sueldo);
    ds.addFieldDef({QStringLiteral("por_prit"), FieldType::Float, 0,
                    QStringLiteral("Porcentaje prima tecnica"), false});
    ds.addFieldDef(
        {QStringLiteral("ape_empl"), FieldType::String, 40, QStringLiteral("Apellido"), false});
    ds.addFieldDef({QStringLiteral("nro_cont"), FieldType::String, 12, QStringLiteral("C"), false});
    ds.createDataSet();
    for (const auto& [valor, apellido, contrato] :
         {std::tuple{1234567.891, "PÉREZ GÓMEZ DE LA ESPRIELLA", "CT-2026-0001"},
          std::tuple{-0.5, "RUIZ", "1"}}) {
        ds.append();
        ds.field(0).setAsFloat(valor);
        ds.field(1).setAsFloat(12.5);
        // The surname holds accented letters stored as UTF-8; reading it as Latin-1 would split
        // each into two characters and change the measured width.
        ds.field(2).setAsString(QString::fromUtf8(apellido));
        ds.field(3).setAsString(QString::fromLatin1(contrato));
        ds.post();
    }
    TDataSource source{nullptr, QStringLiteral("DtsFrm")};
    source.setDataSet(&ds);
    TDBGrid grid{nullptr, QStringLiteral("DBGrid2")};
    // A fixed size and show() give the viewport a real width before the columns are measured
    // against it.
    grid.resize(900, 300);
    grid.setDataSource(&source);
    grid.show();

    QAbstractItemModel* model = grid.model();
    ASSERT_NE(model, nullptr);
    // Amounts with the listing's money format; other numbers as they are.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("-0,50"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("12,5"));

    // Titles and cells may use different fonts, so each is measured with its own metrics.
    const QFontMetrics header = grid.horizontalHeader()->fontMetrics();
    const QFontMetrics cells = grid.fontMetrics();
    int total = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(grid.columnWidth(column), header.horizontalAdvance(title));
        for (int row = 0; row < model->rowCount(); ++row)
            EXPECT_GE(grid.columnWidth(column),
                      cells.horizontalAdvance(model->index(row, column).data().toString()));
        total += grid.columnWidth(column);
    }
    // The room left went to the text columns, the surname most.
    EXPECT_GE(total, grid.viewport()->width() - 1);
    // Compares spare room, not width: each column's longest text is subtracted first, so the
    // surname column cannot win merely because its text is longer.
    EXPECT_GT(grid.columnWidth(2) - cells.horizontalAdvance(model->index(0, 2).data().toString()),
              grid.columnWidth(3) - cells.horizontalAdvance(model->index(0, 3).data().toString()));
}
