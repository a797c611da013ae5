/*
 * Drives a shown grid over an in-memory dataset with synthetic key and mouse events, then checks
 * the dataset, the grid and the recorded prompts. An edit travels from the key press to the cell
 * editor, through the data source to the dataset, and is posted on Enter; hooks on the dataset can
 * stop it on the way. Colours, columns, key hooks and title clicks are checked on the same
 * fixture. Grid rows and columns count from zero while the dataset's record numbers count from
 * one, so grid row 1 is record 2.
 */
#include "datasource.h"
#include "exceptions.h"
#include "prompts.h"
#include "talvexdbgrid.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::ScriptedPrompts;
using platform::forms::TDataSource;
using platform::forms::TTalvexDBgrid;

namespace {

// Three employees in memory on a shown grid.
class TalvexGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order in which fields are defined fixes the column numbers used throughout: 0
        // contract, 1 name, 2 salary. The definitions must be in place before createDataSet().
        ds.addFieldDef(
            {QStringLiteral("nro_cont"), FieldType::String, 12, QStringLiteral("Contrato"), false});
        ds.addFieldDef(
            {QStringLiteral("nom_empl"), FieldType::String, 25, QStringLiteral("Nombre"), false});
        ds.addFieldDef({QStringLiteral("sue_basi"), FieldType::Float, 0,
                        QStringLiteral("Sueldo Básico"), false});
        ds.createDataSet();
        for (const auto& [contrato, nombre] :
             {std::pair{"C-1", "ANA"}, std::pair{"C-2", "LUIS"}, std::pair{"C-3", "MARIA"}}) {
            // Every row is appended and posted on its own; the salary is left unset because no
            // test reads its value.
            ds.append();
            ds.fieldByName(QStringLiteral("nro_cont")).setAsString(QString::fromLatin1(contrato));
            ds.fieldByName(QStringLiteral("nom_empl")).setAsString(QString::fromLatin1(nombre));
            ds.post();
        }
        source.setDataSet(&ds);
        grid.setDataSource(&source);
        grid.resize(700, 200);
        grid.show();
    }

    // Reads column 1 from the dataset rather than from the grid, so a test sees what was stored
    // and not what an editor displays.
    QString nombre(int row) const { return ds.valueAt(row, 1).toString(); }

    void sendKey(QWidget* target, int key, const QString& text = QString())
    {
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and its effects are visible when the call returns.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
    }

    // Types a text over the name of a row and presses Enter, as a user would.
    void typeName(int row, const QString& text)
    {
        const QModelIndex cell = grid.model()->index(row, 1);
        grid.setCurrentIndex(cell);
        // For plain letters Qt's key codes equal the upper-case character code: "PEDRO" sends
        // Key_P with the text "P". The text must not be empty, since at(0) is read.
        sendKey(&grid, text.at(0).toUpper().unicode(), text.left(1));
        // When the grid refuses to edit there is no editor and the helper ends quietly; the tests
        // on refused edits rely on this.
        if (auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell))) {
            editor->setText(text);
            sendKey(editor, Qt::Key_Return);
            // The delegate commits what was typed from the event loop.
            QCoreApplication::processEvents();
        }
    }

    // Members are destroyed in reverse order, so the grid goes before its source, the source
    // before the dataset, and the prompts last. Keep this order when adding members.
    ScriptedPrompts prompts;
    SClientDataSet ds{nullptr, QStringLiteral("CdsFrm")};
    TDataSource source{nullptr, QStringLiteral("DtsFrm")};
    TTalvexDBgrid grid{nullptr, QStringLiteral("DBGFrm")};
};

} // namespace

TEST_F(TalvexGridTest, TypingPostsTheChangeThroughTheDataset)
{
    int edits = 0;
    int posts = 0;
    ds.beforeEdit = [&](SClientDataSet&) { ++edits; };
    ds.beforePost = [&](SClientDataSet&) { ++posts; };
    typeName(1, QStringLiteral("PEDRO"));
    EXPECT_EQ(nombre(1), QStringLiteral("PEDRO"));
    EXPECT_EQ(nombre(0), QStringLiteral("ANA"));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(posts, 1);
    // Enter stores the text and closes the editor, but the current cell stays on the edited row
    // instead of moving down.
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 1));
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_F(TalvexGridTest, WithoutAutoEditOnlyTheRecordAlreadyInEditChanges)
{
    // With auto-edit off, typing alone must not put the dataset into edit, so the name stays
    // "LUIS".
    source.setAutoEdit(false);
    typeName(1, QStringLiteral("PEDRO"));
    EXPECT_EQ(nombre(1), QStringLiteral("LUIS"));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);

    // Record 2 is grid row 1. Once code has put it in edit, typing is accepted there and Enter
    // posts it, even with auto-edit still off.
    ds.setRecNo(2);
    ds.edit();
    typeName(1, QStringLiteral("PEDRO"));
    EXPECT_EQ(nombre(1), QStringLiteral("PEDRO"));
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_F(TalvexGridTest, RefusedEditsLeaveTheRecordAndTellOnlyARealFailure)
{
    struct Case
    {
        // The label reaches failure messages through SCOPED_TRACE; errors is the number of prompts
        // the case must produce.
        const char* name;
        std::function<void(SClientDataSet&)> setUp;
        int errors;
    };
    const Case cases[] = {
        {"read-only", [](SClientDataSet& d) { d.setReadOnly(true); }, 0},
        {"before-edit aborts",
         [](SClientDataSet& d) {
             // An EAbort refuses the edit without a message, so the expected count stays 0.
             d.beforeEdit = [](SClientDataSet&) { throw platform::EAbort(); };
         },
         0},
        {"before-post aborts",
         [](SClientDataSet& d) {
             d.beforePost = [](SClientDataSet&) { throw platform::EAbort(); };
         },
         0},
        {"before-post fails",
         [](SClientDataSet& d) {
             d.beforePost = [](SClientDataSet&) {
                 // Any other platform exception is a real failure, and its text has to reach the
                 // user exactly once.
                 throw platform::Exception(QStringLiteral("Nombre repetido"));
             };
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A script per pass takes over from the fixture's, so the prompts of one case are not
        // counted in the next.
        ScriptedPrompts asked;
        // The dataset is shared by all cases, so the hooks and the read-only flag of the previous
        // one are cleared before the new set-up is applied.
        ds.beforeEdit = nullptr;
        ds.beforePost = nullptr;
        ds.setReadOnly(false);
        c.setUp(ds);
        typeName(1, QStringLiteral("PEDRO"));
        // In the before-post cases editing had already begun, so this also shows that the typed
        // value was discarded and the dataset left edit.
        EXPECT_EQ(nombre(1), QStringLiteral("LUIS"));
        EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
        ASSERT_EQ(asked.asked().size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(asked.asked().front().text, QStringLiteral("Nombre repetido"));
        }
    }
}

TEST_F(TalvexGridTest, RowsAlternateAndTheFocusedCellHasItsOwnColour)
{
    EXPECT_EQ(grid.ColorFilaA(), QColor(251, 251, 251));
    EXPECT_EQ(grid.ColorFilaB(), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(grid.ColorFoco(), QColor(0, 128, 255));

    grid.setColorFilaA(QColor(200, 10, 10));
    grid.setColorFilaB(QColor(10, 200, 10));
    // The focus is put on row 0 so that the sampled column has one cell of each colour: focus, B
    // and A.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    const QImage shot = grid.viewport()->grab().toImage();
    // A point well to the right of each name, clear of its text and of the grid lines.
    auto at = [&](int row, int column) {
        // visualRect() gives viewport coordinates, and the image was grabbed from the viewport, so
        // the point needs no conversion.
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        return shot.pixelColor(r.right() - 4, r.center().y());
    };
    // Even rows take colour A and odd rows colour B, counting from zero; the focused cell
    // overrides the A of its row.
    EXPECT_EQ(at(0, 1), QColor(0, 128, 255));
    EXPECT_EQ(at(1, 1), QColor(10, 200, 10));
    EXPECT_EQ(at(2, 1), QColor(200, 10, 10));
}

TEST_F(TalvexGridTest, EstablecerColoresSetsSwitchesOffAndRestores)
{
    const QModelIndex row0 = grid.model()->index(0, 0);
    const QModelIndex row1 = grid.model()->index(1, 0);
    // The focus is parked in another row and column so that the two cells checked below show their
    // row colours.
    grid.setCurrentIndex(grid.model()->index(2, 2));

    // The colour dialog's integer: blue in the high byte, red in the low one.
    grid.EstablecerColores(false, QStringLiteral("A"), QVariant(qint64(0x0000FF)));
    // The lower-case letter is accepted too. 0xFF0000 has 255 in the blue byte and 0 in the red
    // one, giving QColor(0, 0, 255).
    grid.EstablecerColores(false, QStringLiteral("b"), QVariant(qint64(0xFF0000)));
    grid.EstablecerColores(false, QStringLiteral("F"), QVariant(qint64(0x00FF00)));
    EXPECT_EQ(grid.ColorFilaA(), QColor(255, 0, 0));
    EXPECT_EQ(grid.ColorFilaB(), QColor(0, 0, 255));
    EXPECT_EQ(grid.ColorFoco(), QColor(0, 255, 0));
    EXPECT_EQ(grid.cellColor(row0), QColor(255, 0, 0));
    EXPECT_EQ(grid.cellColor(row1), QColor(0, 0, 255));
    EXPECT_EQ(grid.cellColor(grid.currentIndex()), QColor(0, 255, 0));
    // The reverse conversion: blue 255, green 128 and red 0 pack into 0xFF8000.
    EXPECT_EQ(TTalvexDBgrid::colorToInt(QColor(0, 128, 255)), 0xFF8000);

    // Row colour A must survive both a call without a value and a letter that names none of the
    // colours.
    grid.EstablecerColores(false, QStringLiteral("A"), QVariant());
    grid.EstablecerColores(false, QStringLiteral("X"), QVariant(qint64(0x123456)));
    EXPECT_EQ(grid.ColorFilaA(), QColor(255, 0, 0));

    // True with "G" switches colouring off: cells report an invalid colour, yet the configured
    // colours are kept.
    grid.EstablecerColores(true, QStringLiteral("G"), QVariant());
    EXPECT_FALSE(grid.coloresActivos());
    EXPECT_FALSE(grid.cellColor(row0).isValid());
    EXPECT_EQ(grid.ColorFilaA(), QColor(255, 0, 0));

    // False with "G" switches colouring back on and resets all three colours to the defaults, not
    // to the ones set earlier.
    grid.EstablecerColores(false, QStringLiteral("G"), QVariant());
    EXPECT_TRUE(grid.coloresActivos());
    EXPECT_EQ(grid.cellColor(row0), TTalvexDBgrid::defaultColorFilaA());
    EXPECT_EQ(grid.cellColor(row1), TTalvexDBgrid::defaultColorFilaB());
    EXPECT_EQ(grid.ColorFoco(), TTalvexDBgrid::defaultColorFoco());
}

TEST_F(TalvexGridTest, SelectedFieldAndAddedColumns)
{
    grid.setCurrentIndex(grid.model()->index(0, 2));
    ASSERT_NE(grid.SelectedField(), nullptr);
    EXPECT_EQ(grid.SelectedField()->fieldName(), QStringLiteral("sue_basi"));

    TTalvexDBgrid other;
    other.setDataSource(&source);
    // Names match without regard to case and keep the spelling of the first call. The repeated
    // "SUE_BASI" and the unknown field are ignored, which leaves two columns.
    other.addColumn(QStringLiteral("sue_basi"));
    other.addColumn(QStringLiteral("NOM_EMPL"));
    other.addColumn(QStringLiteral("SUE_BASI"));
    other.addColumn(QStringLiteral("no_existe"));
    EXPECT_EQ(other.columns(),
              (QStringList{QStringLiteral("sue_basi"), QStringLiteral("NOM_EMPL")}));
    // Columns keep the dataset's logical numbers: contract (0) was not added and is hidden, while
    // salary (2) and name (1) are only moved visually into the order they were added.
    EXPECT_TRUE(other.isColumnHidden(0));
    EXPECT_FALSE(other.isColumnHidden(1));
    EXPECT_EQ(other.horizontalHeader()->visualIndex(2), 0);
    EXPECT_EQ(other.horizontalHeader()->visualIndex(1), 1);
}

TEST_F(TalvexGridTest, KeyHooksRunFirstAndMaySwallowTheKey)
{
    QList<int> seen;
    grid.addKeyHook([&](QKeyEvent& e) {
        seen << 1;
        // Returning true swallows the key: later hooks do not run and the grid does not move.
        return e.key() == Qt::Key_Up;
    });
    grid.addKeyHook([&](QKeyEvent&) {
        seen << 2;
        return false;
    });
    grid.setCurrentIndex(grid.model()->index(0, 0));
    sendKey(&grid, Qt::Key_Down);
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    // Both hooks let Down through, so the grid moves to row 1 and takes the dataset to record 2.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(ds.recNo(), 2);

    seen.clear();
    sendKey(&grid, Qt::Key_Up);
    EXPECT_EQ(seen, (QList<int>{1}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST_F(TalvexGridTest, ClickingATitleTellsItsField)
{
    QStringList clicked;
    QObject::connect(&grid, &TTalvexDBgrid::titleClick,
                     [&](const QString& field) { clicked << field; });
    QHeaderView* header = grid.horizontalHeader();
    // Five pixels inside the section, because a press close to a section border would start a
    // resize instead of a click.
    const QPointF at(header->sectionViewportPosition(2) + 5, header->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // On a release, Qt's set of held buttons no longer includes the one released, hence NoButton
    // in the second place.
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QApplication::sendEvent(header->viewport(), &release);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("sue_basi")});
}
