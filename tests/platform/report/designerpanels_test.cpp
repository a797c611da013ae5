/*
 * Drives the panels of the template designer the way a user would, through widgets found by object
 * name, and checks three things: the layout in the model, the undo stack and what the widgets then
 * show. A test builds a TemplateDesigner over the fixture's Report, which carries a small known
 * layout, so the indexes and texts in the checks refer to that layout. Modal questions and colour
 * choices are met by scripted answers that have to be queued before the click that needs them. The
 * later tests use real focus, key and mouse events, to cover edits still pending in an editor when
 * a click, a drag or the end of the dialog interrupts them.
 */
#include "choosers.h"
#include "designermessages.h"
#include "designerpanels.h"
#include "prompts.h"
#include "report.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "templatedesigner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;
using platform::forms::ScriptedChoosers;
using platform::forms::ScriptedPrompts;
using platform::report::ColorButton;
using platform::report::DesignerModel;
using platform::report::Report;
using platform::report::TemplateDesigner;
using platform::report::VariableDecl;
namespace msg = platform::report::msg;
namespace dmsg = platform::report::designer::msg;
namespace pmsg = platform::report::designer::msg::paneles;

namespace {

// A header, a master band of QryDatos with a text and a filled rectangle, a summary; two
// variables; a second source the bands do not use yet.
ReportTemplate layout()
{
    // Placed at x 60 to 70, clear of Txt, which ends at 10 + 40 = 50, so a point in the band hits
    // one object at most.
    ReportObject box;
    box.kind = ReportObject::Kind::Rect;
    box.name = QStringLiteral("Caja");
    box.rect = QRectF(60, 0, 10, 5);
    box.fill = QColor(0x11, 0x22, 0x33);
    ReportTemplate t;
    // The order matters: the tests reach TITULO as row 0 and FECHA as row 1. FECHA has no default
    // value.
    t.variables = {{QStringLiteral("TITULO"), QStringLiteral("Globales"), QStringLiteral("X")},
                   {QStringLiteral("FECHA"), QStringLiteral("Globales"), {}}};
    t.bands = {
        band(Band::Kind::PageHeader, QStringLiteral("PageHeader1"), 10, {},
             {textObject(QStringLiteral("Titulo"), QRectF(0, 0, 80, 5),
                         QStringLiteral("Hola mundo"))}),
        band(Band::Kind::MasterData, QStringLiteral("MasterData1"), 6, QStringLiteral("QryDatos"),
             {textObject(QStringLiteral("Txt"), QRectF(10, 0, 40, 5),
                         QStringLiteral("[QryDatos.TXT]")),
              box}),
        band(Band::Kind::Summary, QStringLiteral("Summary1"), 8),
    };
    return t;
}

// GoogleTest builds a new fixture for each test, so the report and the scripted answers start
// afresh there. Within one test they are shared by all the designers a loop creates. That works
// because the edits live in the designer's model: the next designer built over the same report
// starts again from layout().
class DesignerPanelsTest : public ::testing::Test
{
protected:
    DesignerPanelsTest()
        : data(textDataset(QStringLiteral("QryDatos"), {QStringLiteral("uno")})),
          other(textDataset(QStringLiteral("QryOtro"), {QStringLiteral("dos")}))
    {
        // The same function serves later as the expected value: a check against layout() means
        // that nothing has changed since this point.
        report.setTemplate(layout());
        report.addDataSource(QStringLiteral("QryDatos"), data.get());
        report.addDataSource(QStringLiteral("QryOtro"), other.get());
        // The empty last member goes with the form in which the function is inserted: its name and
        // an empty pair of parentheses, "[ValorEscrito()]".
        report.registerFunction({QStringLiteral("ValorEscrito"),
                                 QStringLiteral("Texto"),
                                 QStringLiteral("El valor en letras"),
                                 {}});
    }

    // Uses EXPECT because the fatal ASSERT macros need a function returning void. A missing widget
    // is therefore reported here but still comes back as null, so callers that keep the pointer
    // check it before use.
    template <typename W>
    static W* child(TemplateDesigner& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Enters a number as a finished edit. setValue alone does not emit editingFinished, which Qt
    // sends on Enter or when the focus leaves, so the signal is emitted by hand. The spin box
    // still applies its own range and decimals to the value first.
    static void setSpin(TemplateDesigner& d, const char* name, double value)
    {
        if (auto* spin = child<QDoubleSpinBox>(d, name)) {
            spin->setValue(value);
            Q_EMIT spin->editingFinished();
        }
    }

    // Picks an entry by its exact text. setCurrentIndex does not emit activated, which Qt keeps
    // for a choice made by the user, hence the explicit signal. The ASSERT ends only this helper:
    // the calling test goes on, with the failure recorded.
    static void choose(TemplateDesigner& d, const char* name, const QString& text)
    {
        if (auto* combo = child<QComboBox>(d, name)) {
            const int i = combo->findText(text);
            ASSERT_GE(i, 0) << text.toStdString();
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
        }
    }

    // Changing the item's text makes the table report a changed cell, as typing in place does. The
    // row is the variable's index; column 0 holds the name and column 2 the default value. The
    // cell must already have an item, since the result of item() is used unchecked.
    static void editCell(TemplateDesigner& d, int row, int column, const QString& text)
    {
        if (auto* table = child<QTableWidget>(d, "tblVariables"))
            table->item(row, column)->setText(text);
    }

    // The report receives plain pointers to these data sets, so they are declared before it:
    // members are destroyed in reverse order, and the report goes first.
    std::unique_ptr<platform::dataset::SClientDataSet> data;
    std::unique_ptr<platform::dataset::SClientDataSet> other;
    Report report;
    // Both record what was asked as well as giving the queued answers. The record grows through a
    // test, so a later question is read at a later index.
    ScriptedPrompts prompts;
    ScriptedChoosers choosers;
};

// One row of the edit table. The edit acts through the widgets, and done looks for the exact
// result in the layout, so an edit that can be undone but did the wrong thing still fails.
struct EditCase
{
    const char* name;
    std::function<void(TemplateDesigner&, ScriptedPrompts&, ScriptedChoosers&)> edit;
    std::function<bool(const ReportTemplate&)> done;
};

// Every edit of the panels is one step that undo takes back byte for byte and redo puts again.
TEST_F(DesignerPanelsTest, EachPanelEditIsOneStepUndoneByteForByte)
{
    using T = const ReportTemplate&;
    using D = TemplateDesigner&;
    using P = ScriptedPrompts&;
    using C = ScriptedChoosers&;
    // Each case runs on its own designer, so indexes refer to layout(): band 0 is the header, 1
    // the master band, 2 the summary. Making a band current or selecting an object must not be a
    // step itself, or the count of one checked below would be exceeded.
    const QList<EditCase> cases = {
        {"BandName",
         [](D d, P, C) {
             d.setCurrentBand(1);
             auto* name = child<QLineEdit>(d, "edtNombreBanda");
             // setText does not emit editingFinished, so the end of the edit is signalled by hand.
             name->setText(QStringLiteral("Cargos"));
             Q_EMIT name->editingFinished();
         },
         [](T t) { return t.bands[1].name == QLatin1String("Cargos"); }},
        {"BandSource",
         [](D d, P, C) {
             d.setCurrentBand(1);
             choose(d, "cmbFuenteBanda", QStringLiteral("QryOtro"));
         },
         [](T t) { return t.bands[1].dataSource == QLatin1String("QryOtro"); }},
        {"BandNewPage",
         [](D d, P, C) {
             d.setCurrentBand(1);
             child<QCheckBox>(d, "chkNuevaPagina")->click();
         },
         [](T t) { return t.bands[1].startNewPage; }},
        {"BandHeight",
         [](D d, P, C) {
             // 12.5 has an exact binary form and fits the editor's two decimals, so the plain
             // comparison below holds.
             d.setCurrentBand(2);
             setSpin(d, "spnAltoBanda", 12.5);
         },
         [](T t) { return t.bands[2].height == 12.5; }},
        {"AddBand",
         [](D d, P, C) {
             // The new band does not go last: a column header is expected at index 1, between the
             // page header and the master band, which makes 3 + 1 = 4 bands.
             choose(d, "cmbTipoBanda", pmsg::bandKind(Band::Kind::ColumnHeader));
             child<QPushButton>(d, "btnAgregarBanda")->click();
         },
         [](T t) { return t.bands.size() == 4 && t.bands[1].kind == Band::Kind::ColumnHeader; }},
        {"RemoveBand",
         [](D d, P p, C) {
             d.setCurrentBand(2);
             // Queued before the click, because the question is asked and answered while the click
             // is being handled.
             p.answer(true);
             child<QPushButton>(d, "btnEliminarBanda")->click();
         },
         [](T t) { return t.bands.size() == 2; }},
        {"ObjectToAnotherBand",
         [](D d, P, C) {
             d.select({QStringLiteral("Txt")});
             choose(d, "cmbBandaObjeto", QStringLiteral("Summary1"));
         },
         [](T t) {
             // Txt has to leave its old band as well as arrive in the new one: band 1 goes from
             // two objects to one, and the empty summary from none to one.
             return t.bands[1].objects.size() == 1 && t.bands[2].objects.size() == 1 &&
                    t.bands[2].objects[0].name == QLatin1String("Txt");
         }},
        {"AddVariable", [](D d, P, C) { child<QPushButton>(d, "btnAgregarVariable")->click(); },
         [](T t) {
             return t.variables.size() == 3 && t.variables[2].name == QLatin1String("Variable1");
         }},
        {"EditVariableName", [](D d, P, C) { editCell(d, 1, 0, QStringLiteral("HOY")); },
         [](T t) { return t.variables[1].name == QLatin1String("HOY"); }},
        {"EditVariableDefault", [](D d, P, C) { editCell(d, 0, 2, QStringLiteral("Y")); },
         [](T t) { return t.variables[0].defaultValue == QLatin1String("Y"); }},
        {"RemoveVariable",
         [](D d, P, C) {
             // The button removes the variable of the current row, so a row has to be made current
             // first. Column 1 will do, as the cell's row is what counts.
             child<QTableWidget>(d, "tblVariables")->setCurrentCell(0, 1);
             child<QPushButton>(d, "btnEliminarVariable")->click();
         },
         [](T t) {
             return t.variables.size() == 1 && t.variables[0].name == QLatin1String("FECHA");
         }},
        {"NamedPaper", [](D d, P, C) { choose(d, "cmbPapel", QStringLiteral("A4")); },
         [](T t) { return t.page.paper == QSizeF(210, 297); }},
        {"FreePaper",
         [](D d, P, C) {
             // Choosing the free sheet changes no layout yet, so it is no step; typing the width
             // is the one step. The height is not typed and keeps the letter sheet's 279.4.
             choose(d, "cmbPapel", pmsg::freePaper());
             setSpin(d, "spnAnchoPapel", 200);
         },
         [](T t) { return t.page.paper == QSizeF(200, 279.4); }},
        {"Orientation", [](D d, P, C) { choose(d, "cmbOrientacion", pmsg::landscape()); },
         [](T t) { return t.page.orientation == platform::report::Orientation::Landscape; }},
        {"Margin", [](D d, P, C) { setSpin(d, "spnMargenSup", 25); },
         [](T t) { return t.page.margins == QMarginsF(10, 25, 10, 10); }},
        {"Colour",
         [](D d, P, C c) {
             d.select({QStringLiteral("Txt")});
             c.answerColor(QColor(Qt::red));
             child<ColorButton>(d, "btnColor")->click();
         },
         [](T t) { return t.bands[1].objects[0].color == QColor(Qt::red); }},
        {"NoFill",
         [](D d, P, C) {
             d.select({QStringLiteral("Caja")});
             // The first action of the button's menu takes the colour away. An object without fill
             // holds an invalid QColor, not a white or transparent one.
             child<ColorButton>(d, "btnRelleno")->menu()->actions().front()->trigger();
         },
         [](T t) { return !t.bands[1].objects[1].fill.isValid(); }},
        {"InsertField",
         [](D d, P, C) {
             // The cursor of a text just loaded stands at position 0, so the field lands in front
             // of "Hola mundo".
             d.select({QStringLiteral("Titulo")});
             d.insertIntoText(QStringLiteral("[QryDatos.TXT]"));
         },
         [](T t) {
             return t.bands[0].objects[0].text == QLatin1String("[QryDatos.TXT]Hola mundo");
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDesigner d(report);
        // The serialized form is compared, so a difference in anything the XML holds shows up,
        // beyond the one value that done looks at.
        const QByteArray before = d.model().layout().toXml();
        c.edit(d, prompts, choosers);
        EXPECT_EQ(d.model().undoStack()->count(), 1);
        EXPECT_TRUE(c.done(d.model().layout()));
        const QByteArray after = d.model().layout().toXml();
        // Without this check an edit that changed nothing would pass the undo and redo checks
        // trivially.
        EXPECT_NE(after, before);
        d.model().undoStack()->undo();
        EXPECT_EQ(d.model().layout().toXml(), before);
        d.model().undoStack()->redo();
        EXPECT_EQ(d.model().layout().toXml(), after);
    }
}

// The band panel shows the current band; a band added of any kind becomes the current one.
TEST_F(DesignerPanelsTest, TheBandPanelFollowsTheCurrentBandAndAddsEveryKind)
{
    TemplateDesigner d(report);
    auto* name = child<QLineEdit>(d, "edtNombreBanda");
    auto* source = child<QComboBox>(d, "cmbFuenteBanda");
    auto* height = child<QDoubleSpinBox>(d, "spnAltoBanda");
    auto* kinds = child<QComboBox>(d, "cmbTipoBanda");
    // Stops the test on a missing widget, since the pointers are used directly from here on.
    ASSERT_TRUE(name && source && height && kinds);
    EXPECT_EQ(name->text(), QLatin1String("PageHeader1"));
    QStringList offered;
    // The first entry is empty and stands for a band without a source. The others are the report's
    // sources, including QryOtro, which no band uses.
    for (int i = 0; i < source->count(); ++i)
        offered.append(source->itemText(i));
    EXPECT_EQ(offered,
              (QStringList{QString(), QStringLiteral("QryDatos"), QStringLiteral("QryOtro")}));
    d.setCurrentBand(1);
    EXPECT_EQ(name->text(), QLatin1String("MasterData1"));
    EXPECT_EQ(source->currentText(), QLatin1String("QryDatos"));
    EXPECT_DOUBLE_EQ(height->value(), 6.0);

    ASSERT_EQ(kinds->count(), 9);
    for (int i = 0; i < kinds->count(); ++i) {
        // The kind is read from the item's data and not taken from its position in the list, so
        // the order of the list is free to differ from that of the enum.
        const auto kind = Band::Kind(kinds->itemData(i).toInt());
        SCOPED_TRACE(pmsg::bandKind(kind).toStdString());
        EXPECT_EQ(kinds->itemText(i), pmsg::bandKind(kind));
        kinds->setCurrentIndex(i);
        child<QPushButton>(d, "btnAgregarBanda")->click();
        // The index is asked for after the click, since a new band may be put in the middle and
        // move the others.
        const Band& current = d.model().layout().bands[d.currentBand()];
        EXPECT_EQ(current.kind, kind);
        EXPECT_EQ(name->text(), current.name);
    }
    // The 3 bands of the layout and one for each of the 9 kinds. Kinds the layout already has,
    // such as a second summary, are accepted too.
    EXPECT_EQ(d.model().layout().bands.size(), 12);
}

// Answers no and then yes to the same question. The refusal must leave the whole layout untouched;
// the consent removes the band together with its objects, so looking up Txt by name then gives
// null.
TEST_F(DesignerPanelsTest, RemovingTheCurrentBandAsksFirst)
{
    TemplateDesigner d(report);
    d.setCurrentBand(1);
    prompts.answer(false);
    child<QPushButton>(d, "btnEliminarBanda")->click();
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].text, dmsg::confirmRemoveBand(QStringLiteral("MasterData1")));
    EXPECT_EQ(d.model().layout(), layout());

    prompts.answer(true);
    child<QPushButton>(d, "btnEliminarBanda")->click();
    ASSERT_EQ(d.model().layout().bands.size(), 2);
    EXPECT_EQ(d.model().object(QStringLiteral("Txt")), nullptr);
    // The panel shows the band now at that place.
    EXPECT_EQ(child<QLineEdit>(d, "edtNombreBanda")->text(), QLatin1String("Summary1"));
}

// One row of the refusal table. The kept value is compared as text, so the same field serves for
// cells, line edits and numbers.
struct RefusalCase
{
    const char* name;
    std::function<void(TemplateDesigner&)> edit;
    // The editor that must show the value kept, and that value.
    std::function<QString(TemplateDesigner&)> shown;
    const char* kept;
};

// An edit the model refuses leaves the layout as it was, with no step, and the editor shows the
// value kept.
TEST_F(DesignerPanelsTest, RefusedEditsKeepTheLayoutAndShowTheKeptValue)
{
    // Builds the function that reads one cell back. Row and column are captured by value because
    // the returned function outlives this call.
    const auto cell = [](int row, int column) {
        return [row, column](TemplateDesigner& d) {
            return child<QTableWidget>(d, "tblVariables")->item(row, column)->text();
        };
    };
    const auto spin = [](const char* name) {
        return [name](TemplateDesigner& d) {
            // QString::number drops trailing zeros, so 215.9 gives "215.9" whatever number of
            // decimals the editor displays.
            return QString::number(child<QDoubleSpinBox>(d, name)->value());
        };
    };
    // "titulo" is refused although the layout has "TITULO": variable names that differ only in
    // case count as the same name.
    const QList<RefusalCase> cases = {
        {"TakenVariableName",
         [](TemplateDesigner& d) { editCell(d, 1, 0, QStringLiteral("titulo")); }, cell(1, 0),
         "FECHA"},
        {"EmptyVariableName", [](TemplateDesigner& d) { editCell(d, 0, 0, QString()); }, cell(0, 0),
         "TITULO"},
        {"FreePaperOfZeroWidth",
         [](TemplateDesigner& d) {
             // The sheet has to be made free before a size can be typed. That choice is no step
             // either, so the undo stack must still be empty after the refused size.
             choose(d, "cmbPapel", pmsg::freePaper());
             setSpin(d, "spnAnchoPapel", 0);
         },
         spin("spnAnchoPapel"), "215.9"},
        {"FreePaperOfZeroHeight",
         [](TemplateDesigner& d) {
             choose(d, "cmbPapel", pmsg::freePaper());
             setSpin(d, "spnAltoPapel", 0);
         },
         spin("spnAltoPapel"), "279.4"},
        {"EmptyBandName",
         [](TemplateDesigner& d) {
             auto* name = child<QLineEdit>(d, "edtNombreBanda");
             // Two spaces and not an empty string: a name of blanks alone is refused as well.
             name->setText(QStringLiteral("  "));
             Q_EMIT name->editingFinished();
         },
         [](TemplateDesigner& d) { return child<QLineEdit>(d, "edtNombreBanda")->text(); },
         "PageHeader1"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateDesigner d(report);
        c.edit(d);
        EXPECT_EQ(d.model().undoStack()->count(), 0);
        EXPECT_EQ(d.model().layout(), layout());
        // The editor held the refused input a moment ago, so this shows that it was set back and
        // not merely that the model stayed as it was.
        EXPECT_EQ(c.shown(d), QLatin1String(c.kept));
    }
}

// The width and height of the paper are typed only for a free sheet; a named one shows its size.
TEST_F(DesignerPanelsTest, ThePaperSizeIsTypedOnlyWhenFree)
{
    // The letter sheet, "Carta", is 215.9 by 279.4, and "Oficio" is 216 by 356. A named sheet
    // shows its size in disabled editors.
    TemplateDesigner d(report);
    auto* paper = child<QComboBox>(d, "cmbPapel");
    auto* width = child<QDoubleSpinBox>(d, "spnAnchoPapel");
    auto* height = child<QDoubleSpinBox>(d, "spnAltoPapel");
    ASSERT_TRUE(paper && width && height);
    EXPECT_EQ(paper->currentText(), QLatin1String("Carta"));
    EXPECT_FALSE(width->isEnabled());
    choose(d, "cmbPapel", QStringLiteral("Oficio"));
    EXPECT_DOUBLE_EQ(height->value(), 356.0);
    EXPECT_FALSE(height->isEnabled());

    choose(d, "cmbPapel", pmsg::freePaper());
    EXPECT_TRUE(width->isEnabled() && height->isEnabled());
    // Another edit of the page before a size is typed keeps the choice.
    setSpin(d, "spnMargenSup", 12);
    // The page still measures 216 by 356 here, which would match Oficio. The panel must therefore
    // remember the free choice and not work it out from the size when the margin edit refreshes
    // it.
    EXPECT_EQ(paper->currentText(), pmsg::freePaper());
    EXPECT_TRUE(width->isEnabled() && height->isEnabled());
    setSpin(d, "spnAltoPapel", 300);
    // The free sheet starts from the size of the last named one: the width stays 216 and only the
    // height is typed.
    EXPECT_EQ(d.model().layout().page.paper, QSizeF(216, 300));
    EXPECT_EQ(paper->currentText(), pmsg::freePaper());
    EXPECT_TRUE(width->isEnabled());
    // Undone back to a named sheet, the panel names it again.
    d.model().undoStack()->undo();
    // Only the height is undone, so the size is 216 by 356 again and matches a named sheet. This
    // time the free choice must give way.
    EXPECT_EQ(paper->currentText(), QLatin1String("Oficio"));
    EXPECT_FALSE(width->isEnabled());
}

// Margins that leave no room are accepted as an edit and refused when saving, with the reason.
TEST_F(DesignerPanelsTest, MarginsWiderThanThePaperAreRefusedAtSaving)
{
    TemplateDesigner d(report);
    d.show();
    // Each margin fits on its own, as 120 + 10 is less than the width of 215.9, but together they
    // take 240. Checking only at saving lets the user pass through such a state while changing
    // both.
    setSpin(d, "spnMargenIzq", 120);
    setSpin(d, "spnMargenDer", 120);
    d.accept();
    // The refused save tells the reason once, leaves the dialog open and does not touch the
    // template of the report.
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked()[0].text, dmsg::cannotSave(msg::badPage()));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(report.reportTemplate(), layout());
}

// Locates an item by two indexes, the group at the top level and the child inside it. For the
// fields the groups are the data sources; both variables sit in one group.
struct InsertCase
{
    const char* list;
    int top;
    int item;
    const char* expected;
};

// What a double click on a list's item delivers: press and release, then the double click and
// release.
void doubleClick(QTreeWidget& list, QTreeWidgetItem& item)
{
    // Scrolling first brings the item into the visible area; outside it the rectangle below would
    // give no point that can be clicked.
    list.scrollToItem(&item);
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QPoint at = list.visualItemRect(&item).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A double click on a field, a variable or a function puts it at the text editor's cursor, in
// place of what is selected there, as one step.
TEST_F(DesignerPanelsTest, ADoubleClickInsertsAtTheCursor)
{
    const InsertCase cases[] = {
        {"lstCampos", 0, 0, "Hola [QryDatos.TXT]"},
        {"lstCampos", 1, 0, "Hola [QryOtro.TXT]"},
        {"lstVariables", 0, 1, "Hola [FECHA]"},
        {"lstFunciones", 0, 0, "Hola [ValorEscrito()]"},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.expected);
        TemplateDesigner d(report);
        // The dialog is shown so that the lists are laid out and their items have real positions
        // for the mouse.
        d.show();
        d.select({QStringLiteral("Titulo")});
        auto* text = child<QPlainTextEdit>(d, "memTexto");
        auto* list = child<QTreeWidget>(d, c.list);
        ASSERT_TRUE(text && list);
        QTextCursor cursor = text->textCursor();
        // "Hola mundo" has 10 characters, so 5 to 10 covers the last word. The first call sets the
        // anchor and the second moves only the position, which makes the selection.
        cursor.setPosition(5);
        cursor.setPosition(10, QTextCursor::KeepAnchor); // "mundo"
        // textCursor() returns a copy; the selection takes effect in the editor only once it is
        // set back.
        text->setTextCursor(cursor);

        QTreeWidgetItem* item = list->topLevelItem(c.top)->child(c.item);
        ASSERT_NE(item, nullptr);
        doubleClick(*list, *item);

        EXPECT_EQ(d.model().object(QStringLiteral("Titulo"))->text, QLatin1String(c.expected));
        EXPECT_EQ(text->toPlainText(), QLatin1String(c.expected));
        // The cursor ends behind what was inserted. The replaced word was the last, so that is the
        // end of the text: for "Hola [FECHA]", 5 + 7 = 12.
        EXPECT_EQ(text->textCursor().position(), int(qstrlen(c.expected)));
        EXPECT_EQ(d.model().undoStack()->count(), 1);
    }
}

// Calls the insertion directly, without mouse or focus, so nothing applies the typed text
// beforehand. That is what makes typing and insertion a single step here, unlike after a real
// click on a list.
TEST_F(DesignerPanelsTest, InsertionGoesIntoTypedTextAndOnlyIntoTexts)
{
    TemplateDesigner d(report);
    d.select({QStringLiteral("Titulo")});
    auto* text = child<QPlainTextEdit>(d, "memTexto");
    ASSERT_TRUE(text);
    // Typed and not yet applied: the typing and the insertion are the one step.
    text->setPlainText(QStringLiteral("Total: "));
    // setPlainText leaves the cursor at the start; without this move the function would land
    // before "Total: ".
    text->moveCursor(QTextCursor::End);
    d.insertIntoText(QStringLiteral("[ValorEscrito(1500)]"));
    EXPECT_EQ(d.model().object(QStringLiteral("Titulo"))->text,
              QLatin1String("Total: [ValorEscrito(1500)]"));
    EXPECT_EQ(d.model().undoStack()->count(), 1);

    d.select({QStringLiteral("Caja")});
    d.insertIntoText(QStringLiteral("[FECHA]"));
    d.select({});
    d.insertIntoText(QStringLiteral("[FECHA]"));
    // Still the one step from above: neither the rectangle nor the empty selection has a text to
    // insert into, and both calls do nothing.
    EXPECT_EQ(d.model().undoStack()->count(), 1);

    // The text shown is the first object's; the others of the selection keep theirs.
    d.select({QStringLiteral("Titulo"), QStringLiteral("Txt"), QStringLiteral("Caja")});
    text->moveCursor(QTextCursor::End);
    d.insertIntoText(QStringLiteral("[FECHA]"));
    EXPECT_EQ(d.model().object(QStringLiteral("Titulo"))->text,
              QLatin1String("Total: [ValorEscrito(1500)][FECHA]"));
    EXPECT_EQ(d.model().object(QStringLiteral("Txt"))->text, QLatin1String("[QryDatos.TXT]"));
    EXPECT_TRUE(d.model().object(QStringLiteral("Caja"))->text.isEmpty());
    EXPECT_EQ(d.selection().size(), 3);
}

// Typing in the text editor, then a double click on a variable: the click takes the focus, so
// the typed text is applied first (its own step) and the variable goes where the typing ended.
TEST_F(DesignerPanelsTest, ADoubleClickAfterTypingInsertsWhereTheTypingEnded)
{
    TemplateDesigner d(report);
    d.show();
    // A widget has the keyboard focus only in the active window, so the hasFocus check below
    // depends on this.
    QApplication::setActiveWindow(&d);
    d.select({QStringLiteral("Titulo")});
    auto* tabs = child<QTabWidget>(d, "tabPaneles");
    auto* text = child<QPlainTextEdit>(d, "memTexto");
    auto* list = child<QTreeWidget>(d, "lstVariables");
    ASSERT_TRUE(tabs && text && list);
    // The page with the text editor must be in front, because a hidden editor cannot take the
    // focus.
    tabs->setCurrentIndex(0);
    text->setFocus();
    ASSERT_TRUE(text->hasFocus());
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" Total: "));

    QTreeWidgetItem* item = list->topLevelItem(0)->child(1);
    ASSERT_NE(item, nullptr);
    doubleClick(*list, *item);

    EXPECT_EQ(d.model().object(QStringLiteral("Titulo"))->text,
              QLatin1String("Hola mundo Total: [FECHA]"));
    // The first step is the typed text and the second the variable. Undoing one must leave "Hola
    // mundo Total: ", trailing space included.
    ASSERT_EQ(d.model().undoStack()->count(), 2);
    d.model().undoStack()->undo();
    EXPECT_EQ(d.model().object(QStringLiteral("Titulo"))->text,
              QLatin1String("Hola mundo Total: "));
}

// A colour button asks the chooser from the colour shown; a cancel changes nothing.
TEST_F(DesignerPanelsTest, AColourButtonSetsTheAnswerAndACancelNothing)
{
    TemplateDesigner d(report);
    d.select({QStringLiteral("Caja")});
    auto* fill = child<ColorButton>(d, "btnRelleno");
    auto* frame = child<ColorButton>(d, "btnColorMarco");
    ASSERT_TRUE(fill && frame);
    EXPECT_EQ(fill->color(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(fill->text(), QLatin1String("#112233"));
    EXPECT_EQ(frame->menu(), nullptr); // a frame always has a colour

    fill->click(); // nothing queued: cancelled
    // The cancelled question is recorded and counted as unanswered, so the button did ask; the
    // checks after it show that no answer means no step.
    EXPECT_EQ(choosers.unanswered(), 1);
    EXPECT_EQ(d.model().undoStack()->count(), 0);
    EXPECT_EQ(d.model().layout(), layout());

    choosers.answerColor(QColor(0, 128, 0));
    fill->click();
    ASSERT_EQ(choosers.asked().size(), 2);
    // Index 1, because the cancelled question is still the first in the record. Its start colour
    // is the old one, which shows that the cancel did not alter the button.
    EXPECT_EQ(choosers.asked()[1].title, dmsg::propertyLabel(DesignerModel::Property::Fill));
    EXPECT_EQ(choosers.asked()[1].start, QLatin1String("#112233"));
    EXPECT_EQ(d.model().object(QStringLiteral("Caja"))->fill, QColor(0, 128, 0));
    EXPECT_EQ(fill->color(), QColor(0, 128, 0));

    fill->menu()->actions().front()->trigger();
    EXPECT_FALSE(d.model().object(QStringLiteral("Caja"))->fill.isValid());
    EXPECT_EQ(fill->text(), pmsg::noColour());
    // One step for the new colour and one for removing it; the cancel added none.
    EXPECT_EQ(d.model().undoStack()->count(), 2);
}

} // namespace

namespace {

// The dialog goes while a panel's editor has the focus and an edit it has not reported: the
// edit ends with the dialog, after its layout has gone, and must reach nothing.
TEST_F(DesignerPanelsTest, ClosingWithAPanelEditorFocusedIsSafe)
{
    for (const char* name : {"edtNombreBanda", "spnMargenIzq"}) {
        SCOPED_TRACE(name);
        // Held by pointer so that the dialog can be destroyed at a chosen moment, with the editor
        // still focused.
        auto d = std::make_unique<TemplateDesigner>(report);
        d->show();
        QApplication::setActiveWindow(d.get());
        auto* tabs = child<QTabWidget>(*d, "tabPaneles");
        auto* editor = child<QWidget>(*d, name);
        ASSERT_TRUE(tabs && editor);
        // The parent of these editors is the tab page itself, which lets the page be found from
        // the editor.
        tabs->setCurrentIndex(tabs->indexOf(editor->parentWidget()));
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus());
        // Leaves an edit pending: the key changes the text, but nothing has ended the edit yet.
        QTest::keyClicks(editor, QStringLiteral("9"));
        // Destroying the dialog takes the focus away and so ends the edit halfway through the
        // destruction. No check follows: the test passes when this finishes without a crash.
        d.reset();
    }
}

} // namespace

namespace {

// A click on a band takes the focus from an editor with an edit it has not applied: the edit is
// applied, which lays the bands out again, in the middle of the click the old band views still
// receive. The click then selects what it hit.
TEST_F(DesignerPanelsTest, AClickOnABandAppliesThePendingEditAndSelects)
{
    for (const char* name : {"edtNombreBanda", "spnAltoBanda", "spnMargenIzq", "spnX"}) {
        SCOPED_TRACE(name);
        TemplateDesigner d(report);
        d.show();
        QApplication::setActiveWindow(&d);
        // Txt gives the spnX editor an object to work on. It lies in another band than the one
        // clicked, so a selection of Titulo afterwards can only come from the click.
        d.select({QStringLiteral("Txt")});
        auto* tabs = child<QTabWidget>(d, "tabPaneles");
        auto* editor = child<QWidget>(d, name);
        ASSERT_TRUE(tabs && editor);
        tabs->setCurrentIndex(tabs->indexOf(editor->parentWidget()));
        if (tabs->currentIndex() < 0)
            tabs->setCurrentIndex(0); // the property panel sits in a scroll area
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("2"));

        // The view is fetched just before the click and not used after it, because the click
        // applies the edit and the views are replaced.
        QGraphicsView* v = d.bandViews()[0];
        // Scene positions are in the lengths of the layout, so (40, 2.5) is the centre of Titulo,
        // which measures 80 by 5.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v->mapFromScene(QPointF(40, 2.5)));
        QCoreApplication::processEvents();

        // The one step is the pending edit; selecting adds none.
        EXPECT_EQ(d.model().undoStack()->count(), 1);
        EXPECT_EQ(d.selection(), QStringList{QStringLiteral("Titulo")});
    }
}

} // namespace

namespace {

// A length off the editors' two decimals (a free drag leaves such ones) is kept when its editor
// is passed through without typing: no step, nothing to discard.
TEST_F(DesignerPanelsTest, PassingThroughANumberEditorChangesNothing)
{
    // The values are set through the model with the free snap, since the editors would round them.
    // 20.8479 shows as 20.85, and writing that back would shift the object without the user having
    // typed anything.
    const struct
    {
        const char* editor;
        std::function<bool(DesignerModel&)> offGrid;
    } cases[] = {
        {"spnX",
         [](DesignerModel& m) {
             return m.setGeometry(QStringLiteral("Txt"), QRectF(20.8479, 0, 40, 5),
                                  DesignerModel::Snap::Free);
         }},
        {"spnAltoBanda",
         [](DesignerModel& m) { return m.setBandHeight(0, 12.3456, DesignerModel::Snap::Free); }},
        {"spnMargenIzq",
         [](DesignerModel& m) { return m.setMargins(QMarginsF(10.004, 10, 10, 10)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        TemplateDesigner d(report);
        ASSERT_TRUE(c.offGrid(d.model()));
        // Setting the odd value is a change itself. Marking it as saved makes isModified below
        // speak only of what the editor does.
        d.model().markSaved();
        d.select({QStringLiteral("Txt")});
        const QByteArray before = d.model().layout().toXml();
        auto* spin = child<QDoubleSpinBox>(d, c.editor);
        ASSERT_TRUE(spin);
        // The signal without a new value is what passing through the editor produces.
        Q_EMIT spin->editingFinished();
        EXPECT_EQ(d.model().layout().toXml(), before);
        // Checked besides the XML, because a step that writes back an equal value would leave the
        // same bytes and still mark the layout as modified.
        EXPECT_FALSE(d.model().isModified());
    }
}

} // namespace

namespace {

// A drag that starts by taking the focus from an editor with an edit not yet applied: the edit
// is applied and the drag still moves what it pressed.
TEST_F(DesignerPanelsTest, ADragRightAfterAnEditStillMoves)
{
    TemplateDesigner d(report);
    d.show();
    QApplication::setActiveWindow(&d);
    auto* tabs = child<QTabWidget>(d, "tabPaneles");
    auto* height = child<QDoubleSpinBox>(d, "spnAltoBanda");
    ASSERT_TRUE(tabs && height);
    d.setCurrentBand(1);
    tabs->setCurrentIndex(tabs->indexOf(height->parentWidget()));
    height->setFocus();
    ASSERT_TRUE(height->hasFocus());
    // Selecting the old height makes the key replace it, so the pending value is exactly 9.
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("9"));

    QGraphicsView* v = d.bandViews()[1];
    // Txt covers x 10 to 50 in its band, so x 20 hits it, and the drag covers 10 units. Both
    // points are worked out before the press, while this view still exists.
    const QPoint from = v->mapFromScene(QPointF(20, 2.5));
    const QPoint to = v->mapFromScene(QPointF(30, 2.5));
    QTest::mousePress(v->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The rest of the drag goes to the band's view under the mouse, once the press is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The press alone must already have applied the height. Otherwise the moves below would not
    // run against rebuilt views, which is the case under test.
    ASSERT_EQ(d.model().layout().bands[1].height, 9.0);
    // Fetched again, since the earlier pointer refers to a view that has been replaced.
    v = d.bandViews()[1];
    // Halfway first and then the end. The object must follow the distance from the press and not
    // the sum of the moves: 5 and then 10 give x = 10 + 10 = 20, not 25.
    QTest::mouseMove(v->viewport(), (from + to) / 2);
    QTest::mouseMove(v->viewport(), to);
    QTest::mouseRelease(v->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();

    EXPECT_EQ(d.model().object(QStringLiteral("Txt"))->rect.x(), 20.0);
    // One step for the height and one for the whole drag, however many moves it had.
    EXPECT_EQ(d.model().undoStack()->count(), 2);
}

} // namespace
