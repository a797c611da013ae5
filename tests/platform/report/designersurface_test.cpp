#include "designermessages.h"
#include "prompts.h"
#include "report.h"
#include "reportfixture.h"
#include "templatedesigner.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>

using namespace reporttest;
using platform::forms::ScriptedPrompts;
using platform::report::DesignerModel;
using platform::report::Report;
using platform::report::TemplateDesigner;
namespace tools = platform::report::designer::msg::herramientas;

namespace {

ReportObject lineObject(const QString& name, const QRectF& rect)
{
    ReportObject o = textObject(name, rect, {});
    o.kind = ReportObject::Kind::Line;
    return o;
}

// A header with three texts and a line, a master band with one box, an empty summary.
ReportTemplate layout()
{
    ReportTemplate t;
    t.bands = {
        band(Band::Kind::PageHeader, QStringLiteral("PageHeader1"), 10, {},
             {textObject(QStringLiteral("A"), QRectF(10, 1, 10, 3), QStringLiteral("a")),
              textObject(QStringLiteral("B"), QRectF(30, 1, 10, 3), QStringLiteral("b")),
              textObject(QStringLiteral("C"), QRectF(60, 5, 10, 3), QStringLiteral("c")),
              lineObject(QStringLiteral("Raya"), QRectF(10, 9, 20, 0))}),
        band(Band::Kind::MasterData, QStringLiteral("MasterData1"), 10, QStringLiteral("QryDatos"),
             {textObject(QStringLiteral("Box"), QRectF(20, 2, 20, 4), QStringLiteral("x"))}),
        band(Band::Kind::Summary, QStringLiteral("Summary1"), 8),
    };
    return t;
}

constexpr double pixelsPerMm = 5.0;

// A shown designer at a zoom of five pixels to the millimetre, so that mouse steps of whole
// pixels are exact fifths of a millimetre.
class DesignerSurfaceTest : public ::testing::Test
{
protected:
    DesignerSurfaceTest()
    {
        d.show();
        d.setZoom(pixelsPerMm * 25.4 / d.logicalDpiX());
    }

    QWidget* viewport(int band) const { return d.bandViews()[band]->viewport(); }
    QPoint at(int band, const QPointF& mm) const { return d.bandViews()[band]->mapFromScene(mm); }
    static QPoint pixels(const QPointF& mm)
    {
        return {int(std::lround(mm.x() * pixelsPerMm)), int(std::lround(mm.y() * pixelsPerMm))};
    }

    // Press at from, move half way and the rest, let go at to (mm), with the modifiers.
    void drag(int band, const QPointF& from, const QPointF& to, Qt::KeyboardModifiers mods)
    {
        const QPoint a = at(band, from);
        const QPoint b = a + pixels(to - from);
        QTest::mousePress(viewport(band), Qt::LeftButton, mods, a);
        QTest::mouseMove(viewport(band), (a + b) / 2);
        QTest::mouseMove(viewport(band), b);
        QTest::mouseRelease(viewport(band), Qt::LeftButton, mods, b);
        QCoreApplication::processEvents();
    }

    QRectF rectOf(const QString& name)
    {
        const ReportObject* o = d.model().object(name);
        return o ? o->rect : QRectF();
    }

    static Report withLayout()
    {
        Report r;
        r.setTemplate(layout());
        return r;
    }

    Report report = withLayout();
    ScriptedPrompts prompts;
    TemplateDesigner d{report};
};

void expectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

struct SweepCase
{
    const char* name;
    const char* before; // the selection, names separated by commas
    QPointF from;       // mm, in the header band
    QPointF to;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
};

QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void PrintTo(const SweepCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerSweep : public DesignerSurfaceTest, public ::testing::WithParamInterface<SweepCase>
{};

// A drag from an empty spot selects what the rectangle touches; Ctrl adds to the selection.
TEST_P(DesignerSweep, SelectsWhatTheRubberBandTouches)
{
    const SweepCase& c = GetParam();
    d.select(names(c.before));
    const QByteArray before = d.model().layout().toXml();
    drag(0, c.from, c.to, c.modifiers);
    EXPECT_EQ(d.selection(), names(c.expected));
    EXPECT_EQ(d.model().layout().toXml(), before);
    EXPECT_EQ(d.bandViews()[0]->scene()->items().size(), 4); // the rubber band has gone
}

const QStringList box{QStringLiteral("Box")};

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerSweep,
    ::testing::Values(
        SweepCase{"Plain", "Box", {5, 0.2}, {35, 2}, Qt::NoModifier, "A,B"},
        SweepCase{"BackwardsTouchingOnly", "", {75, 9.8}, {65, 7.5}, Qt::NoModifier, "C"},
        SweepCase{"ALine", "", {5, 8.5}, {12, 9.5}, Qt::NoModifier, "Raya"},
        SweepCase{"CtrlAdds", "Box", {45, 0.2}, {33, 2}, Qt::ControlModifier, "Box,B"},
        SweepCase{"EmptyClears", "Box", {80, 0.2}, {120, 9}, Qt::NoModifier, ""},
        SweepCase{"EmptyWithCtrlKeeps", "Box", {80, 0.2}, {120, 9}, Qt::ControlModifier, "Box"},
        SweepCase{
            "NamedTwiceSelectedOnce", "Box,BOX", {80, 0.2}, {120, 9}, Qt::ControlModifier, "Box"}),
    [](const auto& p) { return std::string(p.param.name); });

// A click on an empty spot clears the selection (Ctrl keeps it) and makes the band current.
TEST_F(DesignerSurfaceTest, AClickOnAnEmptySpotMakesItsBandCurrent)
{
    ASSERT_EQ(d.currentBand(), 0);
    d.select(box);
    QTest::mouseClick(viewport(2), Qt::LeftButton, Qt::ControlModifier, at(2, {100, 4}));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentBand(), 2);
    EXPECT_EQ(d.selection(), box);

    QTest::mouseClick(viewport(0), Qt::LeftButton, Qt::NoModifier, at(0, {100, 4}));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentBand(), 0);
    EXPECT_TRUE(d.selection().isEmpty());
}

struct HandleCase
{
    const char* name;
    QPointF handle; // where on Box (20, 2, 20 x 4 in a band 10 high): 0, 0.5 or 1 of each side
    Qt::CursorShape cursor;
    QPointF drag; // mm
    Qt::KeyboardModifiers modifiers;
    QRectF expected;
};

void PrintTo(const HandleCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerHandles : public DesignerSurfaceTest, public ::testing::WithParamInterface<HandleCase>
{};

// A handle shows the resize cursor; dragging it moves its sides, on the grid unless Alt is held,
// inside the band and never past the other side, as one step.
TEST_P(DesignerHandles, ResizeTheObjectFromThatSide)
{
    const HandleCase& c = GetParam();
    d.select(box);
    const QRectF r = rectOf(QStringLiteral("Box"));
    const QPointF handle(r.x() + c.handle.x() * r.width(), r.y() + c.handle.y() * r.height());
    for (const auto& [where, shape] :
         {std::pair{r.center(), Qt::ArrowCursor}, std::pair{handle, c.cursor}}) {
        const QPoint p = at(1, where);
        QMouseEvent hover(QEvent::MouseMove, p, viewport(1)->mapToGlobal(p), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(1), &hover);
        EXPECT_EQ(viewport(1)->cursor().shape(), shape);
    }

    const QByteArray before = d.model().layout().toXml();
    drag(1, handle, handle + c.drag, c.modifiers);
    expectRect(rectOf(QStringLiteral("Box")), c.expected);
    EXPECT_EQ(d.selection(), box);
    EXPECT_EQ(d.model().undoStack()->count(), 1);
    d.model().undoStack()->undo();
    EXPECT_EQ(d.model().layout().toXml(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerHandles,
    ::testing::Values(
        HandleCase{"Right", {1, 0.5}, Qt::SizeHorCursor, {1.4, 0}, {}, {20, 2, 21.5, 4}},
        HandleCase{"RightFreeWithAlt",
                   {1, 0.5},
                   Qt::SizeHorCursor,
                   {1.4, 0},
                   Qt::AltModifier,
                   {20, 2, 21.4, 4}},
        HandleCase{"Left", {0, 0.5}, Qt::SizeHorCursor, {-1.4, 0}, {}, {18.5, 2, 21.5, 4}},
        HandleCase{"Top", {0.5, 0}, Qt::SizeVerCursor, {0, -1.4}, {}, {20, 0.5, 20, 5.5}},
        HandleCase{"Bottom", {0.5, 1}, Qt::SizeVerCursor, {0, 1.4}, {}, {20, 2, 20, 5.5}},
        HandleCase{"TopLeftFree",
                   {0, 0},
                   Qt::SizeFDiagCursor,
                   {-1.4, -1.4},
                   Qt::AltModifier,
                   {18.6, 0.6, 21.4, 5.4}},
        HandleCase{"TopRight", {1, 0}, Qt::SizeBDiagCursor, {1.4, -1.4}, {}, {20, 0.5, 21.5, 5.5}},
        HandleCase{"BottomRight", {1, 1}, Qt::SizeFDiagCursor, {1.4, 1.4}, {}, {20, 2, 21.5, 5.5}},
        HandleCase{
            "BottomLeft", {0, 1}, Qt::SizeBDiagCursor, {-1.4, 1.4}, {}, {18.5, 2, 21.5, 5.5}},
        HandleCase{
            "BottomStopsAtTheBand", {0.5, 1}, Qt::SizeVerCursor, {0, 12}, {}, {20, 2, 20, 8}},
        HandleCase{"LeftStopsAtTheBand", {0, 0.5}, Qt::SizeHorCursor, {-30, 0}, {}, {0, 2, 40, 4}},
        HandleCase{
            "RightDoesNotCrossTheLeft", {1, 0.5}, Qt::SizeHorCursor, {-30, 0}, {}, {20, 2, 0.5, 4}},
        HandleCase{"TopDoesNotCrossTheBottom",
                   {0.5, 0},
                   Qt::SizeVerCursor,
                   {0, 10},
                   {},
                   {20, 5.5, 20, 0.5}}),
    [](const auto& p) { return std::string(p.param.name); });

struct GripCase
{
    const char* name;
    double drag; // mm
    Qt::KeyboardModifiers modifiers;
    double expected; // the master band's height, 10 mm with Box's bottom at 6
};

void PrintTo(const GripCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerGrip : public DesignerSurfaceTest, public ::testing::WithParamInterface<GripCase>
{};

// The strip under a band sets its height, on the grid unless Alt is held, not above its lowest
// object, as one step.
TEST_P(DesignerGrip, DraggingABandsLowerEdgeSetsItsHeight)
{
    const GripCase& c = GetParam();
    auto* grip = d.findChild<QWidget*>(QStringLiteral("grpBanda1"));
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->cursor().shape(), Qt::SizeVerCursor);
    const QByteArray before = d.model().layout().toXml();

    // The view above stretches while the button is held, so each step is aimed at the screen.
    const QPoint start = grip->mapToGlobal(QPoint(10, 3));
    const QPoint end = start + QPoint(0, pixels({0, c.drag}).y());
    QTest::mousePress(grip, Qt::LeftButton, c.modifiers, QPoint(10, 3));
    QTest::mouseMove(grip, grip->mapFromGlobal((start + end) / 2));
    QTest::mouseMove(grip, grip->mapFromGlobal(end));
    QTest::mouseRelease(grip, Qt::LeftButton, c.modifiers, grip->mapFromGlobal(end));
    QCoreApplication::processEvents();

    EXPECT_NEAR(d.model().layout().bands[1].height, c.expected, 1e-6);
    EXPECT_NEAR(d.bandViews()[1]->scene()->sceneRect().height(), c.expected, 1e-6);
    EXPECT_EQ(d.model().undoStack()->count(), 1);
    d.model().undoStack()->undo();
    EXPECT_EQ(d.model().layout().toXml(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignerGrip,
                         ::testing::Values(GripCase{"Lower", 3.4, Qt::NoModifier, 13.5},
                                           GripCase{"LowerFree", 3.4, Qt::AltModifier, 13.4},
                                           GripCase{"Higher", -2.6, Qt::NoModifier, 7.5},
                                           GripCase{"NotAboveItsLowestObject", -8, Qt::NoModifier,
                                                    6}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ToolCase
{
    const char* button;
    QString caption;
    ReportObject::Kind kind;
    QRectF first; // in the empty summary band, 8 mm high
    QRectF second;
};

void PrintTo(const ToolCase& c, std::ostream* os)
{
    *os << c.button;
}

class DesignerTools : public DesignerSurfaceTest, public ::testing::WithParamInterface<ToolCase>
{};

// Each tool adds its kind to the band last clicked, at its size cut to the band, at the first
// free spot from the top-left, and selects it; undo takes it away.
TEST_P(DesignerTools, AddItsKindToTheCurrentBand)
{
    const ToolCase& c = GetParam();
    auto* bar = d.findChild<QToolBar*>(QStringLiteral("tbrDisenador"));
    ASSERT_TRUE(bar);
    auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(c.button));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), c.caption);
    EXPECT_FALSE(button->toolTip().isEmpty());

    QTest::mouseClick(viewport(2), Qt::LeftButton, Qt::NoModifier, at(2, {150, 4}));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentBand(), 2);
    const QByteArray before = d.model().layout().toXml();

    for (const QRectF& expected : {c.first, c.second}) {
        button->click();
        const QList<ReportObject>& objects = d.model().layout().bands[2].objects;
        ASSERT_FALSE(objects.isEmpty());
        EXPECT_EQ(objects.back().kind, c.kind);
        expectRect(objects.back().rect, expected);
        EXPECT_EQ(d.selection(), QStringList{objects.back().name});
    }
    EXPECT_EQ(d.model().layout().bands[2].objects.size(), 2);
    d.model().undoStack()->undo();
    EXPECT_EQ(d.model().layout().bands[2].objects.size(), 1);
    d.model().undoStack()->undo();
    EXPECT_EQ(d.model().layout().toXml(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerTools,
    ::testing::Values(
        ToolCase{
            "btnTexto", tools::texto(), ReportObject::Kind::Text, {0, 0, 30, 5}, {30, 0, 30, 5}},
        ToolCase{
            "btnLinea", tools::linea(), ReportObject::Kind::Line, {0, 0, 30, 0}, {30, 0, 30, 0}},
        ToolCase{"btnRectangulo",
                 tools::rectangulo(),
                 ReportObject::Kind::Rect,
                 {0, 0, 30, 8},
                 {30, 0, 30, 8}},
        ToolCase{"btnImagen",
                 tools::imagen(),
                 ReportObject::Kind::Picture,
                 {0, 0, 20, 8},
                 {20, 0, 20, 8}}),
    [](const auto& p) { return std::string(p.param.button); });

// In a band with objects the new one goes beside them, not over them.
TEST_F(DesignerSurfaceTest, ANewObjectTakesAFreeSpot)
{
    EXPECT_EQ(d.currentBand(), 0);
    const QString name = d.addToCurrentBand(ReportObject::Kind::Text);
    expectRect(rectOf(name), {40, 0, 30, 5});
    d.setCurrentBand(1);
    expectRect(rectOf(d.addToCurrentBand(ReportObject::Kind::Rect)), {40, 0, 30, 10});
}

TEST_F(DesignerSurfaceTest, TheZoomListScalesTheViews)
{
    auto* zoom = d.findChild<QComboBox*>(QStringLiteral("cmbZoom"));
    ASSERT_TRUE(zoom);
    QStringList entries;
    for (int i = 0; i < zoom->count(); ++i)
        entries.append(zoom->itemText(i));
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("50 %"), QStringLiteral("75 %"), QStringLiteral("100 %"),
                           QStringLiteral("150 %"), QStringLiteral("200 %")}));

    zoom->setCurrentIndex(zoom->findText(QStringLiteral("150 %")));
    Q_EMIT zoom->activated(zoom->currentIndex());
    EXPECT_DOUBLE_EQ(d.zoom(), 1.5);
    const double scale = 1.5 * d.logicalDpiX() / 25.4;
    for (QGraphicsView* v : d.bandViews())
        EXPECT_DOUBLE_EQ(v->transform().m11(), scale);
    QGraphicsView* header = d.bandViews()[0];
    EXPECT_EQ(header->height(), int(std::ceil(10 * scale)) + 2 * header->frameWidth());

    d.setZoom(0.5);
    EXPECT_EQ(zoom->currentText(), QLatin1String("50 %"));
}

} // namespace

namespace {

// A press on one of several selected objects drags them all; a click on it without dragging
// selects it alone. A click that wanders a pixel, or a drag with the right button, moves nothing.
TEST_F(DesignerSurfaceTest, TheWholeSelectionDragsAndAClickWithoutDragNarrowsIt)
{
    d.select({QStringLiteral("A"), QStringLiteral("B")});
    drag(0, QPointF(15, 2), QPointF(20, 2), Qt::NoModifier);
    expectRect(rectOf(QStringLiteral("A")), QRectF(15, 1, 10, 3));
    expectRect(rectOf(QStringLiteral("B")), QRectF(35, 1, 10, 3));
    EXPECT_EQ(d.selection(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(d.model().undoStack()->count(), 1);

    const QPoint a = at(0, QPointF(20, 2));
    QTest::mousePress(viewport(0), Qt::LeftButton, Qt::NoModifier, a);
    QTest::mouseMove(viewport(0), a + QPoint(1, 0));
    QTest::mouseRelease(viewport(0), Qt::LeftButton, Qt::NoModifier, a + QPoint(1, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.selection(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(d.model().undoStack()->count(), 1);

    const QPoint b = at(0, QPointF(40, 2));
    QTest::mousePress(viewport(0), Qt::RightButton, Qt::NoModifier, b);
    QTest::mouseMove(viewport(0), b + QPoint(25, 0));
    QTest::mouseRelease(viewport(0), Qt::RightButton, Qt::NoModifier, b + QPoint(25, 0));
    QCoreApplication::processEvents();
    expectRect(rectOf(QStringLiteral("B")), QRectF(35, 1, 10, 3));
    EXPECT_EQ(d.model().undoStack()->count(), 1);
}

// A selected line dragged from its middle moves; its ends still pull it open.
TEST_F(DesignerSurfaceTest, ASelectedLineMovesFromItsMiddle)
{
    d.select({QStringLiteral("Raya")});
    drag(0, QPointF(20, 9), QPointF(25, 9), Qt::NoModifier);
    expectRect(rectOf(QStringLiteral("Raya")), QRectF(15, 9, 20, 0));
    drag(0, QPointF(35, 9), QPointF(40, 9), Qt::NoModifier);
    expectRect(rectOf(QStringLiteral("Raya")), QRectF(15, 9, 25, 0));
}

} // namespace

namespace {

// The band under a held grip goes (its addition undone): the drag ends there, and the band that
// now has that place keeps its height.
TEST_F(DesignerSurfaceTest, AGripHeldWhileItsBandGoesChangesNothing)
{
    ASSERT_EQ(d.addBand(Band::Kind::ColumnHeader), 1);
    auto* grip = d.findChild<QWidget*>(QStringLiteral("grpBanda1"));
    ASSERT_TRUE(grip);
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
    QTest::mouseMove(grip, QPoint(5, 30));
    d.model().undoStack()->undo();
    QTest::mouseMove(grip, QPoint(5, 60));
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(5, 60));
    QCoreApplication::processEvents();

    ASSERT_EQ(d.model().layout().bands.size(), 3);
    EXPECT_EQ(d.model().layout().bands[1].height, 10.0);
    EXPECT_EQ(d.model().undoStack()->count(), 1);
    EXPECT_EQ(d.model().undoStack()->index(), 0);
}

// A press on a selected object of another band makes that band current, the drag too.
TEST_F(DesignerSurfaceTest, DraggingASelectedObjectMakesItsBandCurrent)
{
    d.select({QStringLiteral("Box")});
    d.setCurrentBand(0);
    drag(1, QPointF(25, 4), QPointF(30, 4), Qt::NoModifier);
    EXPECT_EQ(d.currentBand(), 1);
    expectRect(rectOf(QStringLiteral("Box")), QRectF(25, 2, 20, 4));
}

} // namespace
