#include "designermessages.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "templatedesigner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>

using namespace reporttest;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
using platform::report::DesignerModel;
using platform::report::Report;
using platform::report::TemplateDesigner;
using Property = DesignerModel::Property;
namespace msg = platform::report::msg;
namespace dmsg = platform::report::designer::msg;

namespace {

// A header with a label, a master band of QryDatos with its field TXT, a summary.
ReportTemplate layout()
{
    ReportTemplate t;
    // The tests refer to these bands by position: 0 is the page header, 1 the master band with
    // Txt, 2 the empty summary. Txt covers x from 10 to 50 and y from 0 to 5 in a band 6 mm high,
    // which leaves 1 mm of room below it and none above.
    t.bands = {
        band(Band::Kind::PageHeader, QStringLiteral("PageHeader1"), 10, {},
             {textObject(QStringLiteral("Titulo"), QRectF(0, 0, 80, 5), QStringLiteral("Cargos"))}),
        band(Band::Kind::MasterData, QStringLiteral("MasterData1"), 6, QStringLiteral("QryDatos"),
             {textObject(QStringLiteral("Txt"), QRectF(10, 0, 40, 5),
                         QStringLiteral("[QryDatos.TXT]"))}),
        band(Band::Kind::Summary, QStringLiteral("Summary1"), 8),
    };
    return t;
}

// Gives each test a fresh report over two rows, "uno" and "dos". A test makes its designer as a
// local variable, so the designer is gone before the report it refers to is destroyed.
class TemplateDesignerTest : public ::testing::Test
{
protected:
    TemplateDesignerTest()
        : data(textDataset(QStringLiteral("QryDatos"),
                           {QStringLiteral("uno"), QStringLiteral("dos")}))
    {
        report.setTemplate(layout());
        report.addDataSource(QStringLiteral("QryDatos"), data.get());
    }

    // Looks the object up anew on each call, so no pointer is held while an edit or an undo
    // replaces objects. An unknown name gives an empty rectangle. The cast is there because
    // model() is called on a designer that arrives as const.
    QRectF rectOf(const TemplateDesigner& d, const QString& name) const
    {
        const ReportObject* o = const_cast<TemplateDesigner&>(d).model().object(name);
        return o ? o->rect : QRectF();
    }

    // Declared before the report, which is given a bare pointer to it. Members are destroyed in
    // reverse order, so the data outlives the report.
    std::unique_ptr<platform::dataset::SClientDataSet> data;
    Report report;
    // Queues answers with answer() and records in asked() what was shown. The record builds up
    // over a test, so the size checks count the prompts since its start.
    ScriptedPrompts prompts;
};

TEST_F(TemplateDesignerTest, ShowsEachBandInMillimetresAtTheZoom)
{
    TemplateDesigner d(report);
    EXPECT_EQ(d.objectName(), QLatin1String("TemplateDesigner"));
    EXPECT_EQ(d.windowTitle(), dmsg::caption());
    ASSERT_EQ(d.bandViews().size(), 3);
    // There are 25.4 mm to the inch, so this scale is pixels per millimetre: at 96 dots per inch
    // it is about 3.78, and about 7.56 at zoom 2.
    for (QGraphicsView* v : d.bandViews())
        EXPECT_DOUBLE_EQ(v->transform().m11(), d.logicalDpiX() / 25.4);
    // The scene is measured in millimetres and 6 is the band's height. The zoom belongs to the
    // view's transform and does not alter these numbers.
    EXPECT_EQ(d.bandViews()[1]->scene()->sceneRect(), QRectF(0, 0, 195.9, 6));
    EXPECT_EQ(d.bandViews()[1]->scene()->items().size(), 1);
    // The number in the widget's name is the band's position counted from 0, so this is the master
    // band.
    const auto* strip = d.findChild<QLabel*>(QStringLiteral("lblBanda1"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(
        strip->text(),
        QStringLiteral("MasterData1 (%1)").arg(dmsg::paneles::bandKind(Band::Kind::MasterData)));

    d.setZoom(2);
    EXPECT_DOUBLE_EQ(d.bandViews()[0]->transform().m11(), 2 * d.logicalDpiX() / 25.4);
    // Views are asked for again after the call, since adding a band must also add a view for it.
    d.addBand(Band::Kind::ColumnHeader);
    EXPECT_EQ(d.bandViews().size(), 4);
}

// One key press and the rectangle that Txt must have afterwards, in millimetres.
struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QRectF expected; // Txt starts at (10, 0), 40 × 5, in a band 6 mm high
};

// GoogleTest finds this by argument lookup in the type's own namespace and prints the name, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture with a parameter, so the report and prompts are set up anew for each key.
class DesignerKeys : public TemplateDesignerTest, public ::testing::WithParamInterface<KeyCase>
{};

// Each key is one step: Ctrl+Z gives the layout back, Ctrl+Y the change.
TEST_P(DesignerKeys, MoveOrResizeTheSelectionAndUndo)
{
    TemplateDesigner d(report);
    d.select({QStringLiteral("Txt")});
    // Undo is compared through the whole layout as XML, so a change to any other object or band
    // would show as well.
    const QByteArray before = d.model().layout().toXml();
    // Sends a press and a release, and the release ends the step. The event goes to the dialog
    // itself, not to one of its views.
    QTest::keyClick(&d, GetParam().key, GetParam().modifiers);
    const QRectF r = rectOf(d, QStringLiteral("Txt"));
    // Compared with a tolerance because steps of 0.1 have no exact binary form.
    EXPECT_NEAR(r.x(), GetParam().expected.x(), 1e-9);
    EXPECT_NEAR(r.y(), GetParam().expected.y(), 1e-9);
    EXPECT_NEAR(r.width(), GetParam().expected.width(), 1e-9);
    EXPECT_NEAR(r.height(), GetParam().expected.height(), 1e-9);
    const QByteArray after = d.model().layout().toXml();

    QTest::keyClick(&d, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.model().layout().toXml(), before);
    QTest::keyClick(&d, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(d.model().layout().toXml(), after);
}

// An arrow moves by 1 mm, or by 0.1 mm with Ctrl, and Shift changes the size instead of the place.
// Down takes Txt from y = 0 to 1, where its bottom, 1 + 5 = 6, meets the edge of the band. Shift
// and Down reach the same edge by growing the height from 5 to 6. The names become part of the
// test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerKeys,
    ::testing::Values(
        KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, QRectF(11, 0, 40, 5)},
        KeyCase{"CtrlRight", Qt::Key_Right, Qt::ControlModifier, QRectF(10.1, 0, 40, 5)},
        KeyCase{"DownStopsAtTheBand", Qt::Key_Down, Qt::NoModifier, QRectF(10, 1, 40, 5)},
        KeyCase{"LeftCtrl", Qt::Key_Left, Qt::ControlModifier, QRectF(9.9, 0, 40, 5)},
        KeyCase{"ShiftLeftNarrows", Qt::Key_Left, Qt::ShiftModifier, QRectF(10, 0, 39, 5)},
        KeyCase{"ShiftDownGrowsToTheBand", Qt::Key_Down, Qt::ShiftModifier, QRectF(10, 0, 40, 6)},
        KeyCase{"CtrlShiftRight", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier,
                QRectF(10, 0, 40.1, 5)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TemplateDesignerTest, SupressDeletesAndAHeldKeyIsOneStep)
{
    TemplateDesigner d(report);
    d.select({QStringLiteral("Txt")});
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The last argument marks the event as an automatic repeat. A held key can deliver such
    // releases between its presses, and they must not end the step.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // Three presses take x from 10 to 13, and only the final release is a real one, so one step is
    // expected. sendEvent() handles each event before it returns and does not take ownership, so
    // events on the stack will do.
    for (QKeyEvent* e : {&first, &repeatUp, &repeat, &repeatUp, &repeat, &up})
        QApplication::sendEvent(&d, e);
    EXPECT_EQ(rectOf(d, QStringLiteral("Txt")), QRectF(13, 0, 40, 5));
    EXPECT_EQ(d.model().undoStack()->count(), 1);

    QTest::keyClick(&d, Qt::Key_Delete);
    EXPECT_EQ(d.model().object(QStringLiteral("Txt")), nullptr);
    // Deleting must also clear the selection and the drawn item, or later edits would address a
    // name that no longer exists.
    EXPECT_TRUE(d.selection().isEmpty());
    EXPECT_EQ(d.bandViews()[1]->scene()->items().size(), 0);
}

TEST_F(TemplateDesignerTest, AClickSelectsAndCtrlClickAdds)
{
    TemplateDesigner d(report);
    // The window is shown first so that the views have their real geometry. The mapping from
    // millimetres to pixels used for the clicks depends on it.
    d.show();
    // Turns the centre of an object into a pixel of its band's view. The click goes to the
    // viewport, which is the widget that receives mouse events in a scrolling view.
    const auto clickOn = [&](int band, const QString& name, Qt::KeyboardModifiers mods) {
        QGraphicsView* v = d.bandViews()[band];
        const QPoint at = v->mapFromScene(rectOf(d, name).center());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, mods, at);
    };
    clickOn(1, QStringLiteral("Txt"), Qt::NoModifier);
    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Txt")});
    clickOn(0, QStringLiteral("Titulo"), Qt::ControlModifier);
    // The two objects lie in different bands, so the selection spans several scenes. The names are
    // in the order in which they were selected.
    EXPECT_EQ(d.selection(), (QStringList{QStringLiteral("Txt"), QStringLiteral("Titulo")}));
    // A plain click on an object that is already selected still reduces the selection to that
    // object.
    clickOn(0, QStringLiteral("Titulo"), Qt::NoModifier);
    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Titulo")});
}

// The modifier held during the drag, and whether the result must fall on the grid.
struct DragCase
{
    const char* name;
    Qt::KeyboardModifiers modifiers;
    bool onGrid;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

// The same drag is run for each case, so the modifier is the one thing that differs.
class DesignerDrag : public TemplateDesignerTest, public ::testing::WithParamInterface<DragCase>
{};

// A drag of the mouse moves the selection in one step, on the grid unless Alt is held.
TEST_P(DesignerDrag, MovesTheSelectionOnce)
{
    TemplateDesigner d(report);
    d.show();
    QGraphicsView* v = d.bandViews()[1];
    // The point (20, 2.5) lies inside Txt. Nothing is selected beforehand, so the press itself has
    // to select the object.
    const QPoint from = v->mapFromScene(QPointF(20, 2.5));
    const QPoint to = from + QPoint(41, 0);
    // Measured between the two pixels used, because mapping to whole pixels rounds. At 96 dots per
    // inch 41 pixels are about 10.85 mm.
    const double moved = v->mapToScene(to).x() - v->mapToScene(from).x();
    QTest::mousePress(v->viewport(), Qt::LeftButton, GetParam().modifiers, from);
    // Two moves before the release show that the undo step belongs to the whole drag and not to
    // each movement.
    QTest::mouseMove(v->viewport(), from + QPoint(20, 0));
    QTest::mouseMove(v->viewport(), to);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, GetParam().modifiers, to);
    // Runs whatever was queued during the release before the results are read.
    QCoreApplication::processEvents();

    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Txt")});
    const double x = rectOf(d, QStringLiteral("Txt")).x();
    ASSERT_GT(moved, 10.0);
    if (GetParam().onGrid) {
        // The grid is 0.5 mm, so the snapped place is at most half a step, 0.25 mm, from the free
        // one. With 10.85 mm moved, the free place is 20.85 and the snapped one 21.0.
        EXPECT_DOUBLE_EQ(std::fmod(x, 0.5), 0.0);
        EXPECT_NEAR(x, 10 + moved, 0.25);
    } else {
        EXPECT_NEAR(x, 10 + moved, 1e-9);
    }
    EXPECT_EQ(d.model().undoStack()->count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignerDrag,
                         ::testing::Values(DragCase{"OnTheGrid", Qt::NoModifier, true},
                                           DragCase{"FreeWithAlt", Qt::AltModifier, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A drag the band's edges undo entirely (Txt lies on the band's top) changes nothing, and the
// object is drawn where it is again, not where the mouse left it.
TEST_F(TemplateDesignerTest, ADragThatChangesNothingPutsTheObjectBack)
{
    TemplateDesigner d(report);
    d.show();
    QGraphicsView* v = d.bandViews()[1];
    const QPoint from = v->mapFromScene(QPointF(20, 2.5));
    // Straight up, so there is no sideways part that could count as a change.
    const QPoint to = from - QPoint(0, 30);
    QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(v->viewport(), from - QPoint(0, 10));
    QTest::mouseMove(v->viewport(), to);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();

    EXPECT_EQ(d.model().undoStack()->count(), 0);
    // The model alone would not reveal an item left at the mouse, so the drawn item is checked
    // too. Its position is the object's corner in millimetres.
    const QList<QGraphicsItem*> items = d.bandViews()[1]->scene()->items();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.front()->pos(), QPointF(10, 0));
}

TEST_F(TemplateDesignerTest, TheSidePanelListsFieldsVariablesAndFunctions)
{
    ReportTemplate t = layout();
    t.variables = {{QStringLiteral("TITULO"), QStringLiteral("Globales"), QStringLiteral("X")}};
    report.setTemplate(t);
    // The second text is the category under which the function is listed, and the third is the
    // description that appears as its tool tip.
    report.registerFunction({QStringLiteral("ValorEscrito"),
                             QStringLiteral("Texto"),
                             QStringLiteral("El valor en letras"),
                             {}});
    // Made after the variable and the function are in the report, so they are present when the
    // lists are first filled.
    TemplateDesigner d(report);
    const auto* fields = d.findChild<QTreeWidget*>(QStringLiteral("lstCampos"));
    const auto* variables = d.findChild<QTreeWidget*>(QStringLiteral("lstVariables"));
    const auto* functions = d.findChild<QTreeWidget*>(QStringLiteral("lstFunciones"));
    // A widget that is not found gives null, so the test stops here and does not go on to use it.
    ASSERT_TRUE(fields && variables && functions);

    ASSERT_EQ(fields->topLevelItemCount(), 1);
    EXPECT_EQ(fields->topLevelItem(0)->text(0), QLatin1String("QryDatos"));
    ASSERT_EQ(fields->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(fields->topLevelItem(0)->child(0)->text(0), QLatin1String("TXT"));

    ASSERT_EQ(functions->topLevelItemCount(), 1);
    EXPECT_EQ(functions->topLevelItem(0)->text(0), QLatin1String("Texto"));
    EXPECT_EQ(functions->topLevelItem(0)->child(0)->text(0), QLatin1String("ValorEscrito"));
    EXPECT_EQ(functions->topLevelItem(0)->child(0)->toolTip(0),
              QLatin1String("El valor en letras"));

    ASSERT_EQ(variables->topLevelItemCount(), 1);
    EXPECT_EQ(variables->topLevelItem(0)->text(0), QLatin1String("Globales"));
    EXPECT_EQ(variables->topLevelItem(0)->child(0)->text(1), QLatin1String("X"));
    // This goes through the model and not the panel, so the list must follow changes made
    // elsewhere. The new variable joins the existing group and does not open a second one.
    d.model().addVariable({QStringLiteral("SUBTIT"), QStringLiteral("Globales"), {}});
    EXPECT_EQ(variables->topLevelItem(0)->childCount(), 2);

    // A move leaves the lists as the user left them: they are not made again.
    for (const QTreeWidget* list : {fields, variables, functions})
        list->topLevelItem(0)->setExpanded(false);
    // All three groups were collapsed just before. The move changes the layout but not what the
    // lists show, so the groups must still be collapsed afterwards.
    ASSERT_TRUE(d.model().moveObjects({QStringLiteral("Txt")}, QPointF(1, 0)));
    for (const QTreeWidget* list : {fields, variables, functions})
        EXPECT_FALSE(list->topLevelItem(0)->isExpanded()) << list->objectName().toStdString();
}

// Each edit of the panel is one step on the selection; a value that does not read is not applied
// and the panel shows the one kept.
TEST_F(TemplateDesignerTest, ThePropertyPanelEditsTheSelection)
{
    TemplateDesigner d(report);
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("edtNombre"));
    auto* x = d.findChild<QDoubleSpinBox*>(QStringLiteral("spnX"));
    auto* size = d.findChild<QDoubleSpinBox*>(QStringLiteral("spnTamano"));
    auto* bold = d.findChild<QCheckBox*>(QStringLiteral("chkNegrita"));
    auto* align = d.findChild<QComboBox*>(QStringLiteral("cmbAlineacion"));
    auto* sides = d.findChild<QLineEdit*>(QStringLiteral("edtMarco"));
    auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("memTexto"));
    ASSERT_TRUE(name && x && size && bold && align && sides && text);
    // With nothing selected there is no object to edit, so the field is disabled.
    EXPECT_FALSE(name->isEnabled());

    d.select({QStringLiteral("Txt")});
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->text(), QLatin1String("Txt"));
    EXPECT_DOUBLE_EQ(x->value(), 10.0);
    EXPECT_EQ(text->toPlainText(), QLatin1String("[QryDatos.TXT]"));

    name->setText(QStringLiteral("Cargo"));
    // setText() does not emit this signal, which normally comes from Enter or from losing the
    // focus, so the test emits it to apply the value.
    Q_EMIT name->editingFinished();
    // Objects are selected by name, so a rename has to carry the selection along or the edits that
    // follow would find nothing.
    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Cargo")});
    size->setValue(10);
    Q_EMIT size->editingFinished();
    bold->click();
    align->setCurrentIndex(align->findText(QStringLiteral("right")));
    // Setting the index from code does not emit activated(), which is reserved for a choice made
    // by the user.
    Q_EMIT align->activated(align->currentIndex());
    x->setValue(22.5);
    Q_EMIT x->editingFinished();
    // Name, size, bold, alignment and x, one step for each.
    EXPECT_EQ(d.model().undoStack()->count(), 5);

    // The word "arriba" is not a side, so the whole value is refused, including the valid "left".
    // The field returns to "none" and no step is added.
    sides->setText(QStringLiteral("left,arriba"));
    Q_EMIT sides->editingFinished();
    EXPECT_EQ(sides->text(), QLatin1String("none"));
    EXPECT_EQ(d.model().undoStack()->count(), 5);

    const ReportObject* o = d.model().object(QStringLiteral("Cargo"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->font.pointSize, 10.0);
    EXPECT_TRUE(o->font.bold);
    // Masked because the panel's choice concerns the horizontal part, while the same value also
    // holds the vertical one.
    EXPECT_EQ(o->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(o->rect.x(), 22.5);
}

// A field dropped on a band is a text object holding it, where it was dropped, on the grid.
TEST_F(TemplateDesignerTest, AFieldDroppedOnABandBecomesItsTextObject)
{
    TemplateDesigner d(report);
    d.show();
    auto* fields = d.findChild<QTreeWidget*>(QStringLiteral("lstCampos"));
    ASSERT_TRUE(fields);
    QTreeWidgetItem* txt = fields->topLevelItem(0)->child(0);
    // Asks the list's own model for the data, so the drop carries what a real drag from the list
    // would. The caller owns the result, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(fields->model()->mimeData({fields->indexFromItem(txt)}));
    ASSERT_TRUE(mime);

    // The summary band is empty, so the dropped object will be the only one in it.
    QGraphicsView* v = d.bandViews()[2];
    const QPoint at = v->mapFromScene(QPointF(150.2, 1.1));
    // Enter, move and drop are sent by hand in the order Qt delivers them. No real drag is
    // started, since that would run its own event loop and wait for the mouse.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &drop);
    QCoreApplication::processEvents();

    ASSERT_EQ(d.model().layout().bands[2].objects.size(), 1);
    const ReportObject& o = d.model().layout().bands[2].objects[0];
    EXPECT_EQ(o.text, QLatin1String("[QryDatos.TXT]"));
    // The layout has no object of this name yet, so numbering starts at 1.
    EXPECT_EQ(o.name, QLatin1String("Memo1"));
    // Half a millimetre leaves room for the rounding to a pixel and then to the grid. The next
    // check is the strict one: the place must be a multiple of 0.5.
    EXPECT_NEAR(o.rect.x(), 150.0, 0.5);
    EXPECT_DOUBLE_EQ(std::fmod(o.rect.x(), 0.5), 0.0);
    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Memo1")});
}

TEST_F(TemplateDesignerTest, ABandGoesWithItsObjectsOnlyOnceConfirmed)
{
    TemplateDesigner d(report);
    // The answer is queued before the call, because removeBand() asks and reads the answer before
    // it returns.
    prompts.answer(false);
    EXPECT_FALSE(d.removeBand(1));
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].kind, Prompts::Kind::Confirmation);
    EXPECT_EQ(prompts.asked()[0].text, dmsg::confirmRemoveBand(QStringLiteral("MasterData1")));
    // Refusing must leave everything as it was, so the whole layout is compared and not just the
    // band.
    EXPECT_EQ(d.model().layout(), layout());

    prompts.answer(true);
    EXPECT_TRUE(d.removeBand(1));
    // Three bands less one. Txt stood in the removed band and must be gone from the model too.
    EXPECT_EQ(d.bandViews().size(), 2);
    EXPECT_EQ(d.model().object(QStringLiteral("Txt")), nullptr);
}

TEST_F(TemplateDesignerTest, AceptarRefusesWhatCannotBeSavedAndKeepsTheReportsLayout)
{
    TemplateDesigner d(report);
    d.show();
    d.select({QStringLiteral("Txt")});
    // The edit succeeds although the bracket is never closed. Expressions are checked when the
    // dialog is accepted, so a half finished text can stay in the designer meanwhile.
    ASSERT_TRUE(d.changeProperty(Property::Text, QStringLiteral("[QryDatos.TXT")));
    d.accept();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].kind, Prompts::Kind::Error);
    EXPECT_EQ(
        prompts.asked()[0].text,
        dmsg::cannotSave(msg::inObject(QStringLiteral("Txt"),
                                       msg::unclosedExpression(QStringLiteral("[QryDatos.TXT")))));
    // After the error the dialog stays open with the edit in it, and the report still has its
    // first layout.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(report.reportTemplate(), layout());

    ASSERT_TRUE(d.changeProperty(Property::Text, QStringLiteral("Total: [LINE#]")));
    d.accept();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The report takes over the layout only now, once the text can be parsed.
    EXPECT_EQ(report.reportTemplate().bands[1].objects[0].text, QLatin1String("Total: [LINE#]"));
    EXPECT_EQ(report.reportTemplate(), d.model().layout());
}

TEST_F(TemplateDesignerTest, CancelAsksOnlyWithChanges)
{
    {
        // Has a block of its own so that this designer is destroyed before the second one opens on
        // the same report.
        TemplateDesigner d(report);
        d.show();
        d.reject();
        EXPECT_TRUE(prompts.asked().isEmpty());
        EXPECT_FALSE(d.isVisible());
    }
    TemplateDesigner d(report);
    d.show();
    // One added object is enough to count as a change. From here on, closing asks first.
    d.addObject(2, ReportObject::Kind::Rect, QRectF(0, 0, 10, 5));
    prompts.answer(false);
    d.reject();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].text, dmsg::discardChanges());
    // The answer was no, so the change is kept and the dialog stays open. The second reject() gets
    // a yes and closes it.
    EXPECT_TRUE(d.isVisible());
    prompts.answer(true);
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(report.reportTemplate(), layout());
}

// A width typed and not applied is a change the close box asks about.
TEST_F(TemplateDesignerTest, CancelAsksAboutAnEditTypedAndNotApplied)
{
    TemplateDesigner d(report);
    d.show();
    // A widget has the keyboard focus only while its window is the active one, and the check on
    // hasFocus() below depends on that.
    QApplication::setActiveWindow(&d);
    d.select({QStringLiteral("Txt")});
    auto* width = d.findChild<QDoubleSpinBox*>(QStringLiteral("spnAncho"));
    ASSERT_TRUE(width);
    width->setFocus();
    ASSERT_TRUE(width->hasFocus());
    // Selects the old number so that the typed digits replace it and are not added to it. Neither
    // Enter nor a change of focus follows, so the value remains typed but not applied.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("33"));
    prompts.answer(false);
    d.reject();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].text, dmsg::discardChanges());
    EXPECT_TRUE(d.isVisible());
    // The designer applies the pending value before it decides whether to ask, so the width is 33
    // even though the dialog was not closed.
    EXPECT_EQ(rectOf(d, QStringLiteral("Txt")).width(), 33.0);
}

// The bands take the larger share of the window, not what their empty surface asked for.
TEST_F(TemplateDesignerTest, TheBandsTakeMostOfTheWidth)
{
    TemplateDesigner d(report);
    d.show();
    // Lets the layout of the new window settle before the widths are read.
    QCoreApplication::processEvents();
    auto* bands = d.findChild<QWidget*>(QStringLiteral("scrBandas"));
    auto* panels = d.findChild<QWidget*>(QStringLiteral("tabPaneles"));
    ASSERT_TRUE(bands && panels);
    EXPECT_GT(bands->width(), panels->width());
}

// A held arrow key whose release went to another window ends its step at the next drag.
TEST_F(TemplateDesignerTest, ADragAfterAKeyWithoutItsReleaseIsAStepOfItsOwn)
{
    TemplateDesigner d(report);
    d.show();
    d.select({QStringLiteral("Txt")});
    // Only the press is sent, so the step it opens is still open when the drag begins.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&d, &press);
    ASSERT_EQ(d.model().undoStack()->count(), 1);
    QGraphicsView* v = d.bandViews()[1];
    // The key has moved Txt to x = 11, so it covers 11 to 51 and the point at 20 still hits it.
    const QPoint from = v->mapFromScene(QPointF(20, 2.5));
    QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(v->viewport(), from + QPoint(10, 0));
    QTest::mouseMove(v->viewport(), from + QPoint(40, 0));
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    QCoreApplication::processEvents();
    // One step for the key and one for the drag. If the drag were merged into the open step the
    // count would stay at 1, and one undo would take back both.
    EXPECT_EQ(d.model().undoStack()->count(), 2);
}

TEST_F(TemplateDesignerTest, PreviewShowsTheCurrentLayoutOrWhyNot)
{
    QList<PageModel> shown;
    // Takes the place of the preview window and keeps each model it is given. It refers to a local
    // list, so it is removed again at the end of the test.
    platform::report::setPreviewHandler([&](const PageModel& m) { shown.append(m); });
    TemplateDesigner d(report);
    // Given no name, the object is called Memo1. In the summary, after the two data rows, [LINE#]
    // prints 2.
    d.addObject(2, ReportObject::Kind::Text, QRectF(0, 0, 40, 5), QStringLiteral("Filas: [LINE#]"));
    d.preview();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(textsNamed(shown[0], QStringLiteral("Txt")),
              (QStringList{QStringLiteral("uno"), QStringLiteral("dos")}));
    EXPECT_EQ(textsNamed(shown[0], QStringLiteral("Memo1")),
              QStringList{QStringLiteral("Filas: 2")});
    // The preview uses the edited layout, but the report must have its own one back afterwards.
    EXPECT_EQ(report.reportTemplate(), layout());

    d.select({QStringLiteral("Txt")});
    d.changeProperty(Property::Text, QStringLiteral("[QryOtro.TXT]"));
    d.preview();
    // The count stays at 1 because the report names a data source it does not have. No pages are
    // shown and the reason goes to the prompts instead.
    EXPECT_EQ(shown.size(), 1);
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].text, msg::unknownDataSource(QStringLiteral("QryOtro")));
    platform::report::setPreviewHandler({});
}

TEST_F(TemplateDesignerTest, TheInstalledServiceRunsTheDialogAndKeepsWhatIsAccepted)
{
    platform::report::useTemplateDesigner();
    bool acceptIt = true;
    // Replaces the modal loop, which would wait for a user. The driver receives the dialog that
    // designReport() opens and returns its result, and the one it replaces is kept so that it can
    // be put back.
    const auto previous = platform::forms::setModalDriver([&](QDialog& dialog) {
        auto* d = qobject_cast<TemplateDesigner*>(&dialog);
        // A dialog of another kind is rejected at once, so the test fails on its checks and does
        // not hang.
        if (!d)
            return int(QDialog::Rejected);
        d->select({QStringLiteral("Titulo")});
        d->changeProperty(Property::Bold, true);
        prompts.answer(true); // drop the change when cancelling
        if (acceptIt)
            d->accept();
        else
            d->reject();
        return d->result();
    });
    // The driver holds acceptIt by reference, so changing it here steers the next run. Cancelling
    // comes first, while the report still has the layout it is compared with.
    acceptIt = false;
    EXPECT_FALSE(platform::report::designReport(report));
    EXPECT_EQ(report.reportTemplate(), layout());
    acceptIt = true;
    EXPECT_TRUE(platform::report::designReport(report));
    // Band 0, object 0 is Titulo, which the driver made bold before accepting.
    EXPECT_TRUE(report.reportTemplate().bands[0].objects[0].font.bold);
    // The driver and the design handler are shared by the whole process, so both are reset for the
    // tests that run after this one.
    platform::forms::setModalDriver(previous);
    platform::report::setDesignHandler({});
}

} // namespace
