/*
 * Exercises the report designer's model without a window: each test builds its own model, edits
 * the layout through it, and compares the layout's XML, the rectangles or the undo stack. Tables
 * of cases cover undo of each kind of edit, moves with snapping, refused values, the place of a
 * new band and the reasons against saving. Lengths are in millimetres. Objects are addressed by
 * name, without regard to case, and bands by their index in the layout.
 */
#include "designermessages.h"
#include "designermodel.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;
using platform::report::DesignerModel;
using platform::report::FrameAll;
using platform::report::Orientation;
using platform::report::Report;
using platform::report::VariableDecl;
using Property = DesignerModel::Property;
using Snap = DesignerModel::Snap;
namespace msg = platform::report::msg;
namespace dmsg = platform::report::designer::msg;

namespace {

// A page header with a label, a line and a picture, a master band of QryDatos with a field, a
// summary.
ReportTemplate sample()
{
    // The tests rely on the positions and sizes here: band 0 is the page header (10 high), band 1
    // the master band (6 high) and band 2 the empty summary (8 high). A change to Nom's rectangle
    // or to a band's height shifts the numbers expected further down.
    ReportTemplate t;
    t.name = QStringLiteral("Listado");
    t.variables = {{QStringLiteral("TITULO"), QStringLiteral("General"), QStringLiteral("X")}};
    ReportObject rule;
    rule.kind = ReportObject::Kind::Line;
    rule.name = QStringLiteral("Line1");
    // A horizontal rule is a rectangle of height 0, so zero sizes are legitimate in a layout.
    rule.rect = QRectF(0, 9, 100, 0);
    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.rect = QRectF(85, 0, 20, 9);
    logo.text = QStringLiteral("[QryGnEmpre.BMP_REPO]");
    t.bands = {
        band(Band::Kind::PageHeader, QStringLiteral("PageHeader1"), 10, {},
             {textObject(QStringLiteral("Titulo"), QRectF(0, 0, 80, 5), QStringLiteral("Cargos")),
              rule, logo}),
        band(Band::Kind::MasterData, QStringLiteral("MasterData1"), 6, QStringLiteral("QryDatos"),
             {textObject(QStringLiteral("Nom"), QRectF(10, 0, 40, 5),
                         QStringLiteral("[QryDatos.NOM]"))}),
        band(Band::Kind::Summary, QStringLiteral("Summary1"), 8),
    };
    return t;
}

// One edit of the sample layout. The function returns true only if the edit took effect, and it
// must make exactly one undo step.
struct UndoCase
{
    // Doubles as the test's suffix, so it must be unique within the table and usable as an
    // identifier.
    const char* name;
    std::function<bool(DesignerModel&)> change;
};

void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerUndo : public ::testing::TestWithParam<UndoCase>
{};

// Every change is one step; undoing it gives the layout back byte for byte, redoing gives the
// change again.
TEST_P(DesignerUndo, UndoRestoresAndRedoReapplies)
{
    DesignerModel model(sample());
    // The XML stands for the whole layout, so a side effect on some other object or band is
    // noticed as well.
    const QByteArray before = model.layout().toXml();
    ASSERT_TRUE(GetParam().change(model));
    const QByteArray after = model.layout().toXml();
    EXPECT_NE(after, before);
    // An edit that also adjusts other objects must still count as one step, or a single undo would
    // restore only part of it.
    EXPECT_EQ(model.undoStack()->count(), 1);
    EXPECT_TRUE(model.isModified());

    model.undoStack()->undo();
    EXPECT_EQ(model.layout().toXml(), before);
    // Going back to the starting point also clears the modified flag; it is not enough that the
    // layout looks the same.
    EXPECT_FALSE(model.isModified());
    model.undoStack()->redo();
    EXPECT_EQ(model.layout().toXml(), after);
}

// The master band's only object, and the target of most property edits below.
const QStringList nom{QStringLiteral("Nom")};

INSTANTIATE_TEST_SUITE_P(
    Operations, DesignerUndo,
    ::testing::Values(
        UndoCase{"AddText",
                 [](DesignerModel& m) {
                     // The returned name is made from a prefix and the first free number. The
                     // sample has no Memo object, so it is Memo1.
                     return m.addObject(1, ReportObject::Kind::Text, QRectF(60, 0, 20, 5),
                                        QStringLiteral("[QryDatos.COD]")) ==
                            QLatin1String("Memo1");
                 }},
        UndoCase{"AddPicture",
                 [](DesignerModel& m) {
                     // Only a non-empty name is asked for here, as an empty one means that nothing
                     // was added.
                     return !m.addObject(0, ReportObject::Kind::Picture, QRectF(85, 0, 10, 8))
                                 .isEmpty();
                 }},
        UndoCase{"Delete", [](DesignerModel& m) { return m.deleteObjects(nom); }},
        UndoCase{"Move", [](DesignerModel& m) { return m.moveObjects(nom, QPointF(10, 0.5)); }},
        UndoCase{"Resize", [](DesignerModel& m) { return m.resizeObjects(nom, QSizeF(-10, 0)); }},
        UndoCase{"Geometry",
                 [](DesignerModel& m) {
                     // Fits exactly: top 1 plus height 5 reaches the band's 6, so the rectangle is
                     // taken unchanged.
                     return m.setGeometry(QStringLiteral("Nom"), QRectF(20, 1, 30, 5));
                 }},
        UndoCase{"Name",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Name, QStringLiteral("Nombre"));
                 }},
        UndoCase{"X", [](DesignerModel& m) { return m.setProperty(nom, Property::X, 12.5); }},
        UndoCase{"Y", [](DesignerModel& m) { return m.setProperty(nom, Property::Y, 1.0); }},
        UndoCase{"Width",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::Width, 30.0); }},
        UndoCase{"Height",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::Height, 4.0); }},
        UndoCase{"Text",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Text, QStringLiteral("Total: [LINE#]"));
                 }},
        UndoCase{"FontFamily",
                 [](DesignerModel& m) {
                     // Only offered families are accepted; the table of bad values has one that is
                     // refused.
                     return m.setProperty(nom, Property::FontFamily, QStringLiteral("Courier New"));
                 }},
        UndoCase{"FontSize",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::FontSize, 10.0); }},
        UndoCase{"Bold", [](DesignerModel& m) { return m.setProperty(nom, Property::Bold, true); }},
        UndoCase{"Italic",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::Italic, true); }},
        UndoCase{"Underline",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::Underline, true); }},
        UndoCase{"HAlign",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::HAlign, QStringLiteral("right"));
                 }},
        UndoCase{"VAlign",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::VAlign, QStringLiteral("bottom"));
                 }},
        UndoCase{"WordWrap",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::WordWrap, false); }},
        UndoCase{"Stretch",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Stretch, QStringLiteral("band"));
                 }},
        UndoCase{"Format",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Format, QStringLiteral("#,##0.00"));
                 }},
        UndoCase{"FormatKind",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::FormatKind, QStringLiteral("number"));
                 }},
        UndoCase{"Color",
                 [](DesignerModel& m) {
                     // Colours are accepted as a QColor, as here, or as text, as in the Fill case.
                     return m.setProperty(nom, Property::Color, QColor(Qt::blue));
                 }},
        UndoCase{"Fill",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Fill, QStringLiteral("#c0c0c0"));
                 }},
        UndoCase{"FrameSides",
                 [](DesignerModel& m) {
                     // Several sides are written as one comma-separated list.
                     return m.setProperty(nom, Property::FrameSides, QStringLiteral("left,bottom"));
                 }},
        UndoCase{"FrameWidth",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::FrameWidth, 0.5); }},
        UndoCase{"FrameColor",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::FrameColor, QColor(Qt::red));
                 }},
        UndoCase{"Highlight",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::Highlight, QStringLiteral("odd"));
                 }},
        UndoCase{"HighlightFill",
                 [](DesignerModel& m) {
                     return m.setProperty(nom, Property::HighlightFill, QColor(Qt::yellow));
                 }},
        UndoCase{"KeepAspect",
                 [](DesignerModel& m) {
                     // Applied to the picture instead of Nom, which is a text object.
                     return m.setProperty({QStringLiteral("Logo")}, Property::KeepAspect, false);
                 }},
        UndoCase{"ToOtherBand",
                 [](DesignerModel& m) { return m.setProperty(nom, Property::Band, 2); }},
        UndoCase{"ToOtherBandNamedTwice",
                 [](DesignerModel& m) {
                     // Both spellings name the same object, so it must move once: the header goes
                     // from three objects to two and the summary from none to one. Moving it per
                     // name given would duplicate it or fail on the second.
                     return m.setProperty({QStringLiteral("Logo"), QStringLiteral("logo")},
                                          Property::Band, 2) &&
                            m.layout().bands[2].objects.size() == 1 &&
                            m.layout().bands[0].objects.size() == 2;
                 }},
        UndoCase{"AddBand",
                 [](DesignerModel& m) { return m.addBand(Band::Kind::ColumnHeader) == 1; }},
        UndoCase{"RemoveBand", [](DesignerModel& m) { return m.removeBand(0); }},
        UndoCase{"BandHeight", [](DesignerModel& m) { return m.setBandHeight(1, 12); }},
        UndoCase{"BandName",
                 [](DesignerModel& m) { return m.renameBand(1, QStringLiteral("Cargos")); }},
        UndoCase{"BandSource",
                 [](DesignerModel& m) { return m.setBandSource(1, QStringLiteral("QryOtro")); }},
        UndoCase{"BandNewPage", [](DesignerModel& m) { return m.setBandNewPage(1, true); }},
        UndoCase{"AddVariable",
                 [](DesignerModel& m) {
                     return m.addVariable({QStringLiteral("SUBTIT"), {}, QStringLiteral("Y")});
                 }},
        UndoCase{"EditVariable",
                 [](DesignerModel& m) {
                     // Keeps the name and changes the other two values, so a variable's own name
                     // must not count as taken.
                     return m.editVariable(0, {QStringLiteral("TITULO"), QStringLiteral("Otra"),
                                               QStringLiteral("Z")});
                 }},
        UndoCase{"RemoveVariable", [](DesignerModel& m) { return m.removeVariable(0); }},
        UndoCase{"Paper", [](DesignerModel& m) { return m.setPaper(QSizeF(210, 297)); }},
        UndoCase{"Orientation",
                 [](DesignerModel& m) { return m.setOrientation(Orientation::Landscape); }},
        UndoCase{"Margins",
                 [](DesignerModel& m) { return m.setMargins(QMarginsF(15, 10, 15, 12)); }}),
    [](const auto& p) { return std::string(p.param.name); });

// The moves and resizes of one drag are one step; two drags are two.
TEST(DesignerModel, GestureIsOneStep)
{
    DesignerModel model(sample());
    const QByteArray before = model.layout().toXml();
    // Until endGesture the edits take effect at once but are gathered into one step.
    model.beginGesture();
    model.moveObjects(nom, QPointF(1, 0));
    model.moveObjects(nom, QPointF(2, 0));
    model.resizeObjects(nom, QSizeF(5, 0));
    model.endGesture();
    EXPECT_EQ(model.undoStack()->count(), 1);
    // The left edge goes 10 + 1 + 2 = 13 and the width 40 + 5 = 45; top and height are untouched.
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(13, 0, 45, 5));

    model.moveObjects(nom, QPointF(1, 0));
    model.moveObjects(nom, QPointF(1, 0));
    // The gesture's step plus one for each of the two loose moves. Outside a gesture, equal moves
    // of the same object are not merged.
    EXPECT_EQ(model.undoStack()->count(), 3);
    model.undoStack()->undo();
    model.undoStack()->undo();
    model.undoStack()->undo();
    EXPECT_EQ(model.layout().toXml(), before);
}

// One move of the sample's objects and the rectangle Nom must end up with.
struct GeometryCase
{
    const char* name;
    QPointF delta;
    // Grid rounds the resulting position to half millimetres; Free leaves it as it falls.
    Snap snap;
    QRectF expected;
    // Defaults to Nom alone, so only the case with a repeated name gives its own list.
    QStringList names = nom;
};

void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerGeometry : public ::testing::TestWithParam<GeometryCase>
{};

// Nom is 40 × 5 at (10, 0) in a band 6 mm high; the printable width of letter with 10 mm margins
// is 195.9 mm.
TEST_P(DesignerGeometry, MovesSnapAndStayInBand)
{
    DesignerModel model(sample());
    model.moveObjects(GetParam().names, GetParam().delta, GetParam().snap);
    const QRectF r = model.object(QStringLiteral("Nom"))->rect;
    // Positions come from sums and rounding of doubles, hence the tolerance. The size is compared
    // exactly because a move must not touch it.
    EXPECT_NEAR(r.x(), GetParam().expected.x(), 1e-9);
    EXPECT_NEAR(r.y(), GetParam().expected.y(), 1e-9);
    EXPECT_EQ(r.size(), GetParam().expected.size());
}

// Snapping acts on the position, not on the delta: 10 + 0.3 = 10.3 becomes 10.5, and 0.7 becomes
// 0.5. The band's limits win over the grid: the right stop is 195.9 - 40 = 155.9, which is no grid
// point, and the bottom stop is 6 - 5 = 1. Naming Nom twice gives 11, not 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerGeometry,
    ::testing::Values(
        GeometryCase{"SnapsToHalfMillimetre", QPointF(0.3, 0.7), Snap::Grid,
                     QRectF(10.5, 0.5, 40, 5)},
        GeometryCase{"FreeKeepsTheTenth", QPointF(0.1, 0.3), Snap::Free, QRectF(10.1, 0.3, 40, 5)},
        GeometryCase{"StopsAtTheRightEdge", QPointF(500, 0), Snap::Grid, QRectF(155.9, 0, 40, 5)},
        GeometryCase{"StopsAtTheBottom", QPointF(0, 30), Snap::Grid, QRectF(10, 1, 40, 5)},
        GeometryCase{"StopsAtTheTopLeft", QPointF(-30, -30), Snap::Grid, QRectF(0, 0, 40, 5)},
        GeometryCase{"NamedTwiceMovesOnce",
                     QPointF(1, 0),
                     Snap::Grid,
                     QRectF(11, 0, 40, 5),
                     {QStringLiteral("Nom"), QStringLiteral("NOM")}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DesignerModel, ResizeStaysInBandAndBandKeepsItsObjects)
{
    DesignerModel model(sample());
    // 5 + 10 would be 15 high, so the height stops at the band's 6.
    model.resizeObjects(nom, QSizeF(0, 10));
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(10, 0, 40, 6));
    // Shrinking past nothing stops at zero; the size never turns negative and the corner stays
    // where it was.
    model.resizeObjects(nom, QSizeF(-100, -100));
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(10, 0, 0, 0));

    // A rectangle taller or wider than the band is cut to it, wherever it comes from.
    const QString alto = model.addObject(1, ReportObject::Kind::Rect, QRectF(0, 2, 20, 30));
    // The height is cut from 30 to 6, and the top then has to move from 2 to 0 for the rectangle
    // to fit.
    EXPECT_EQ(model.object(alto)->rect, QRectF(0, 0, 20, 6));
    // Both directions at once: 500 becomes 195.9 and 9 becomes 6, which leaves 0 as the only
    // possible left and top. The call still succeeds, since the rectangle is adjusted and not
    // refused.
    ASSERT_TRUE(model.setGeometry(QStringLiteral("Nom"), QRectF(10, 3, 500, 9)));
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(0, 0, 195.9, 6));

    DesignerModel twice(sample());
    // One object under two spellings shrinks once: 40 - 10 = 30, not 20.
    twice.resizeObjects({QStringLiteral("Nom"), QStringLiteral("nom")}, QSizeF(-10, 0));
    EXPECT_EQ(twice.object(QStringLiteral("Nom"))->rect, QRectF(10, 0, 30, 5));

    DesignerModel other(sample());
    // The band cannot get shorter than its contents, so 2 is raised to 5.
    other.setBandHeight(1, 2);
    EXPECT_EQ(other.layout().bands[1].height, 5.0); // the bottom of Nom
}

// A narrower page brings the objects past its printable width back inside it, in the same step;
// a page with no room left (refused when saving) leaves them as they are.
TEST(DesignerModel, APageEditKeepsTheObjectsInsideThePrintableWidth)
{
    DesignerModel model(sample());
    const QByteArray before = model.layout().toXml();
    // Letter is 215.9 wide, which leaves 215.9 - 10 - 160 = 45.9. Nom is 40 wide and still fits,
    // so it is only shifted, to 45.9 - 40 = 5.9.
    ASSERT_TRUE(model.setMargins(QMarginsF(10, 10, 160, 10))); // 45.9 mm printable
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(5.9, 0, 40, 5));
    // Landscape gives more width, so nothing has to move; objects shifted earlier are not moved
    // back out either.
    ASSERT_TRUE(model.setOrientation(Orientation::Landscape));
    ASSERT_TRUE(model.setPaper(QSizeF(200, 100))); // 30 mm printable across in landscape
    // 200 - 10 - 160 leaves 30, less than Nom's 40. Shifting is not enough, so it goes to 0 and
    // its width is cut to 30.
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(0, 0, 30, 5));
    EXPECT_EQ(model.undoStack()->count(), 3);
    model.undoStack()->undo();
    model.undoStack()->undo();
    model.undoStack()->undo();
    // Three undos for three page edits restore the objects too, so their adjustment belongs to the
    // page's step and adds none of its own.
    EXPECT_EQ(model.layout().toXml(), before);

    // The side margins add up to 220, more than the 215.9 of the paper. There is no width to fit
    // objects into, so Nom keeps its place and size, and the edit itself is still accepted.
    ASSERT_TRUE(model.setMargins(QMarginsF(110, 10, 110, 10)));
    EXPECT_EQ(model.object(QStringLiteral("Nom"))->rect, QRectF(10, 0, 40, 5));
}

TEST(DesignerModel, NewObjectsGetNamesApart)
{
    ReportTemplate t = sample();
    // Spelled in capitals on purpose: names that differ only in case count as the same, so Memo1
    // is taken and numbering starts at 2.
    t.bands[1].objects.append(textObject(QStringLiteral("MEMO1"), QRectF(0, 0, 5, 5), {}));
    DesignerModel model(t);
    EXPECT_EQ(model.addObject(1, ReportObject::Kind::Text, QRectF(0, 0, 5, 5)),
              QLatin1String("Memo2"));
    EXPECT_EQ(model.addObject(1, ReportObject::Kind::Text, QRectF(0, 0, 5, 5)),
              QLatin1String("Memo3"));
    // Band 7 does not exist; the empty name tells the caller that nothing was added.
    EXPECT_TRUE(model.addObject(7, ReportObject::Kind::Text, QRectF(0, 0, 5, 5)).isEmpty());

    // A band is not renamed to another band's name, nor to nothing.
    const QByteArray before = model.layout().toXml();
    // Differs only in case from Summary1, the name of band 2.
    EXPECT_FALSE(model.renameBand(1, QStringLiteral("summary1")));
    // Blanks alone count as no name.
    EXPECT_FALSE(model.renameBand(1, QStringLiteral("  ")));
    EXPECT_EQ(model.layout().toXml(), before);
    // The same name in other capitals is allowed, because a band does not clash with itself.
    EXPECT_TRUE(model.renameBand(1, QStringLiteral("MASTERDATA1")));
}

// A property and a value that setProperty must turn down for Nom.
struct BadValue
{
    const char* name;
    Property property;
    // May hold the property's own type or text, as the model takes either and has to check both.
    QVariant value;
};

void PrintTo(const BadValue& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerBadValue : public ::testing::TestWithParam<BadValue>
{};

// A value that does not read changes nothing and leaves no step.
TEST_P(DesignerBadValue, IsNotApplied)
{
    DesignerModel model(sample());
    const QByteArray before = model.layout().toXml();
    EXPECT_FALSE(model.setProperty(nom, GetParam().property, GetParam().value));
    EXPECT_EQ(model.layout().toXml(), before);
    // A refused edit must not leave an empty step, or the user would press undo and see nothing
    // happen.
    EXPECT_EQ(model.undoStack()->count(), 0);
}

// Refusals come from the type ("diez" for a number), the range (500.5 for a font size), a clash
// ("titulo" against Titulo) or a target that is not there (band 9 of three). One unknown side
// spoils the whole list "left,up". SameValue is valid in itself but equals the current text, and
// reports false because nothing changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerBadValue,
    ::testing::Values(BadValue{"NameTakenInOtherCase", Property::Name, QStringLiteral("titulo")},
                      BadValue{"NameEmpty", Property::Name, QStringLiteral("  ")},
                      BadValue{"XNotANumber", Property::X, QStringLiteral("diez")},
                      BadValue{"WidthNegative", Property::Width, -1.0},
                      BadValue{"FontNotOffered", Property::FontFamily, QStringLiteral("Verdana")},
                      BadValue{"FontSizeZero", Property::FontSize, 0.0},
                      BadValue{"FontSizePastTheLargest", Property::FontSize, 500.5},
                      BadValue{"BoldNotAFlag", Property::Bold, QStringLiteral("quizá")},
                      BadValue{"AlignUnknown", Property::HAlign, QStringLiteral("middle")},
                      BadValue{"StretchUnknown", Property::Stretch, QStringLiteral("fit")},
                      BadValue{"ColourUnknown", Property::Color, QStringLiteral("#12345z")},
                      BadValue{"FrameSideUnknown", Property::FrameSides, QStringLiteral("left,up")},
                      BadValue{"BandMissing", Property::Band, 9},
                      BadValue{"SameValue", Property::Text, QStringLiteral("[QryDatos.NOM]")}),
    [](const auto& p) { return std::string(p.param.name); });

// A sequence of band kinds already present, the kind to add, and the index at which it must land.
struct BandCase
{
    const char* name;
    QList<Band::Kind> bands;
    Band::Kind added;
    // Counted after the insertion, so it is where the new band can be read back.
    int expectedIndex;
};

void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerBandPlace : public ::testing::TestWithParam<BandCase>
{};

// A new band goes where the layout stays printable.
TEST_P(DesignerBandPlace, GoesWhereItPrints)
{
    ReportTemplate t;
    // Each kind occurs at most once in a case, so naming every band prefix plus "1" gives no
    // duplicates.
    for (Band::Kind k : GetParam().bands)
        t.bands.append(band(k, DesignerModel::bandPrefix(k) + QStringLiteral("1"), 5,
                            QStringLiteral("QryDatos")));
    DesignerModel model(t);
    EXPECT_EQ(model.addBand(GetParam().added), GetParam().expectedIndex);
    const Band& added = model.layout().bands[GetParam().expectedIndex];
    EXPECT_EQ(added.kind, GetParam().added);
    // The number follows the bands already there: a second master becomes "2", while the first of
    // its kind gets "1".
    EXPECT_EQ(added.name, DesignerModel::bandPrefix(GetParam().added) +
                              (GetParam().bands.contains(GetParam().added) ? QStringLiteral("2")
                                                                           : QStringLiteral("1")));
    // addBand takes no source, so one is set before validating; otherwise a data band could be
    // turned down for that and not for its place.
    model.setBandSource(GetParam().expectedIndex, QStringLiteral("QryDatos"));
    EXPECT_NO_THROW(model.layout().validate());
}

using K = Band::Kind;
// A second master goes after the first and ahead of the page footer and summary, at 1. A second
// detail stays within its master's group, after the existing detail and before the master footer,
// at 2. A master footer closes the group, so it follows master, detail and detail footer at 3. The
// summary goes last, even behind a page footer.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignerBandPlace,
    ::testing::Values(
        BandCase{"PageHeaderFirst", {K::ReportTitle, K::MasterData}, K::PageHeader, 0},
        BandCase{"TitleAfterPageHeader", {K::PageHeader, K::MasterData}, K::ReportTitle, 1},
        BandCase{"ColumnHeaderAfterTitle",
                 {K::PageHeader, K::ReportTitle, K::MasterData},
                 K::ColumnHeader,
                 2},
        BandCase{
            "MasterBeforeFooters", {K::MasterData, K::PageFooter, K::Summary}, K::MasterData, 1},
        BandCase{"DetailBeforeMasterFooter",
                 {K::MasterData, K::DetailData, K::MasterFooter, K::Summary},
                 K::DetailData,
                 2},
        BandCase{"DetailFooterAfterDetail",
                 {K::MasterData, K::DetailData, K::MasterFooter},
                 K::DetailFooter,
                 2},
        BandCase{"MasterFooterAfterDetails",
                 {K::MasterData, K::DetailData, K::DetailFooter, K::PageFooter},
                 K::MasterFooter,
                 3},
        BandCase{"PageFooterBeforeSummary", {K::MasterData, K::Summary}, K::PageFooter, 1},
        BandCase{"SummaryLast", {K::MasterData, K::PageFooter}, K::Summary, 2}),
    [](const auto& p) { return std::string(p.param.name); });

// A way to bring a layout into a state that cannot be saved, and the exact message expected for
// it. Some states can only come in with the template, others are reached by editing.
struct Refusal
{
    const char* name;
    std::function<void(ReportTemplate&)> prepare; // the report's template as it comes
    // Return values of the edits are not checked here; a refused edit shows up as a missing
    // message instead.
    std::function<void(DesignerModel&)> change;
    // The whole text, with the reason wrapped in the designer's own sentence.
    QString expected;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

class DesignerRefusal : public ::testing::TestWithParam<Refusal>
{};

// A layout that would not print or load again is refused with its reason.
TEST_P(DesignerRefusal, SaysWhy)
{
    ReportTemplate t = sample();
    GetParam().prepare(t);
    // Report and model start from the same prepared template. The layout that is judged is the
    // model's; the report supplies the functions that are registered.
    Report report(t);
    // The only function registered here, so an expression calling Nada must be refused.
    report.registerFunction({QStringLiteral("ValorEscrito"), QStringLiteral("Texto"),
                             QStringLiteral("El valor en letras"),
                             [](const QList<Variant>&) { return Variant(QStringLiteral("uno")); }});
    DesignerModel model(t);
    GetParam().change(model);
    // The reason comes back as text, and an empty text means the layout can be saved.
    EXPECT_EQ(model.saveRefusal(report), GetParam().expected);
}

// Cases that need no preparation or no edit pass these, because calling an empty std::function
// would throw.
const auto asIs = [](ReportTemplate&) {};
const auto nothing = [](DesignerModel&) {};

INSTANTIATE_TEST_SUITE_P(Cases, DesignerRefusal,
                         ::testing::Values(Refusal{"UnclosedField", asIs,
                                                   [](DesignerModel& m) {
                                                       // The model takes the broken expression as it is, so
                                                       // a user can leave it half typed; only saving
                                                       // refuses it.
                                                       m.setProperty(
                                                           nom, Property::Text,
                                                           QStringLiteral("[QryDatos.NOM"));
                                                   },
                                                   dmsg::cannotSave(msg::inObject(
                                                       QStringLiteral("Nom"),
                                                       msg::unclosedExpression(
                                                           QStringLiteral("[QryDatos.NOM"))))},
                                           Refusal{"DuplicateName",
                                                   [](ReportTemplate& tpl) {
                                                       // Put straight into the template because setProperty
                                                       // would not accept a name already taken. NOM and Nom
                                                       // clash in spite of their case.
                                                       tpl.bands[2].objects.append(
                                                           textObject(QStringLiteral("NOM"),
                                                                      QRectF(0, 0, 10, 5), {}));
                                                   },
                                                   nothing,
                                                   dmsg::cannotSave(
                                                       msg::duplicateName(QStringLiteral("NOM")))},
                                           Refusal{
                                               "DetailBeforeAnyMaster",
                                               [](ReportTemplate& tpl) { tpl.bands.removeAt(1); },
                                               [](DesignerModel& m) {
                                                   // With the master band removed, only the page header
                                                   // and summary remain. The model still adds the
                                                   // detail band, and its source is set so that the
                                                   // missing master is the reason reported.
                                                   const int at = m.addBand(Band::Kind::DetailData);
                                                   m.setBandSource(at, QStringLiteral("QryDatos"));
                                               },
                                               dmsg::cannotSave(msg::detailWithoutMaster(
                                                   QStringLiteral("DetailData1")))},
                                           Refusal{"MarginsWiderThanPaper", asIs,
                                                   [](DesignerModel& m) {
                                                       // 110 + 110 = 220 is more than the paper's 215.9.
                                                       // The model accepts it while editing, and saving
                                                       // gives the reason.
                                                       m.setMargins(QMarginsF(110, 10, 110, 10));
                                                   },
                                                   dmsg::cannotSave(msg::badPage())},
                                           Refusal{"UnregisteredFunction", asIs,
                                                   [](DesignerModel& m) {
                                                       // The first call is to the registered function and
                                                       // passes, so the message has to name the second one.
                                                       m.setProperty(
                                                           nom, Property::Text,
                                                           QStringLiteral("[ValorEscrito(1)] "
                                                                          "[Nada(QryDatos.NOM)]"));
                                                   },
                                                   dmsg::cannotSave(msg::unregisteredFunction(
                                                       QStringLiteral("Nada")))},
                                           Refusal{"UnregisteredFunctionInHighlight", asIs,
                                                   [](DesignerModel& m) {
                                                       // Highlight conditions hold expressions too, and are
                                                       // searched for unknown functions just like texts.
                                                       m.setProperty(
                                                           nom, Property::Highlight,
                                                           QStringLiteral("[Nada(1)] = 'x'"));
                                                   },
                                                   dmsg::cannotSave(msg::unregisteredFunction(
                                                       QStringLiteral("Nada")))}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DesignerModel, RegisteredFunctionsAndFieldsSave)
{
    DesignerModel model(sample());
    Report report(sample());
    // Registered without a body: the check needs only the name and never calls the function.
    report.registerFunction({QStringLiteral("ValorEscrito"), {}, {}, {}});
    // The call is in lower case and still matches ValorEscrito, and [LINE#] must not be taken for
    // an unknown function.
    model.addObject(2, ReportObject::Kind::Text, QRectF(0, 0, 60, 5),
                    QStringLiteral("Total: [LINE#] [valorescrito(1500)]"));
    EXPECT_EQ(model.saveRefusal(report), QString());
}

} // namespace
