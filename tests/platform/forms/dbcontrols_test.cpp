/*
 * Tests the data-bound controls: lists with codes, the text editor, the radio group and the form
 * that builds one editor per field. Most tests load the same two workers into a dataset, attach a
 * source to it and a control to the source, then drive either end: moving the dataset must refresh
 * the control, and typing or clicking must reach the record through the source. A refused change
 * has to leave record and control agreeing.
 */
#include "dbedit.h"
#include "dbformview.h"
#include "exceptions.h"
#include "zscmbcodigo.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::TDataSource;
using platform::forms::TDBEdit;
using platform::forms::TDBFormView;
using platform::forms::TDBRadioGroup;
using platform::forms::TZsCmbCodigo;
using platform::forms::TZsListCodigo;

namespace {

// Two workers: code, name (6 characters), sex, a hidden internal number and a computed text.
void fill(SClientDataSet& ds)
{
    ds.addFieldDef({QStringLiteral("COD_EMPL"), FieldType::Integer, 0, QStringLiteral("Código")});
    // The size of 6 matters: the editor takes its length limit from it.
    ds.addFieldDef({QStringLiteral("NOM_EMPL"), FieldType::String, 6, QStringLiteral("Nombre")});
    ds.addFieldDef({QStringLiteral("SEX_EMPL"), FieldType::String, 1, QStringLiteral("Sexo")});
    // Not visible, so the form view must leave this field out.
    FieldDef hidden{QStringLiteral("RMT_EMPL"), FieldType::Integer, 0, {}};
    hidden.visible = false;
    ds.addFieldDef(hidden);
    // Computed from the record and never typed, which makes its editor read-only.
    FieldDef calc{QStringLiteral("TXT_CALC"), FieldType::String, 20, QStringLiteral("Cálculo")};
    calc.kind = FieldKind::Calculated;
    ds.addFieldDef(calc);
    // Puts "=" before the name, so "Ana" gives "=Ana". The value is never empty, even for a record
    // without a name.
    ds.onCalcFields = [](SClientDataSet& d) {
        d.fieldByName(QStringLiteral("TXT_CALC"))
            .setAsString(QStringLiteral("=") +
                         d.fieldByName(QStringLiteral("NOM_EMPL")).asString());
    };
    ds.createDataSet();
    const QList<std::tuple<int, QString, QString>> rows = {
        {1, QStringLiteral("Ana"), QStringLiteral("F")},
        {2, QStringLiteral("Luis"), QStringLiteral("M")}};
    for (const auto& [cod, nom, sex] : rows) {
        ds.append();
        ds.fieldByName(QStringLiteral("COD_EMPL")).setAsInteger(cod);
        ds.fieldByName(QStringLiteral("NOM_EMPL")).setAsString(nom);
        ds.fieldByName(QStringLiteral("SEX_EMPL")).setAsString(sex);
        ds.post();
    }
    // Ends on Ana, the record the first check of each test expects.
    ds.first();
}

// A key typed by the user at the end of the editor's text.
void type(QWidget& w, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 because the character travels in the event's text. sendEvent handles
        // the event before it returns and does not take ownership, so a local event is enough.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

QString name(SClientDataSet& ds)
{
    return ds.fieldByName(QStringLiteral("NOM_EMPL")).asString();
}

} // namespace

TEST(CodeLists, CodesStayWithTheirItemsAndQuietSelectionSendsNoSignal)
{
    TZsCmbCodigo combo(nullptr, QStringLiteral("CmbTipo"));
    combo.setItems({QStringLiteral("Activo"), QStringLiteral("Retirado"), QStringLiteral("Otro")},
                   {QStringLiteral("A"), QStringLiteral("R")});
    // Two codes for three items: the item left over gets an empty code, so both lists keep the
    // same length.
    EXPECT_EQ(combo.codes(), (QStringList{QStringLiteral("A"), QStringLiteral("R"), QString()}));
    combo.insertItem(0, QStringLiteral("Nuevo"));
    combo.removeItem(2); // "Retirado"
    // Inserting "Nuevo" gives empty, A, R, empty; removing index 2 takes R away with its item.
    // Codes kept in a separate list by position would now be one off.
    EXPECT_EQ(combo.codes(), (QStringList{QString(), QStringLiteral("A"), QString()}));
    EXPECT_EQ(combo.setCurrentCode(QStringLiteral("A")), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Activo"));
    EXPECT_EQ(combo.currentCode(), QStringLiteral("A"));
    // An index past the end gives an empty code.
    EXPECT_EQ(combo.codeAt(9), QString());

    TZsListCodigo list(nullptr, QStringLiteral("LstTipo"));
    list.setItems({QStringLiteral("Activo"), QStringLiteral("Retirado")},
                  {QStringLiteral("A"), QStringLiteral("R")});
    EXPECT_EQ(list.setCurrentCode(QStringLiteral("R")), 1);
    EXPECT_EQ(list.currentCode(), QStringLiteral("R"));
    // A code that is not in the list also drops the earlier choice, so the old code cannot be
    // taken for the one asked for.
    EXPECT_EQ(list.setCurrentCode(QStringLiteral("X")), -1);
    EXPECT_EQ(list.currentCode(), QString());

    int comboIndex = 0, comboText = 0, listRow = 0, listItem = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++comboIndex; });
    QObject::connect(&combo, &QComboBox::currentTextChanged, [&] { ++comboText; });
    QObject::connect(&list, &QListWidget::currentRowChanged, [&] { ++listRow; });
    QObject::connect(&list, &QListWidget::currentItemChanged, [&] { ++listItem; });
    // The combo goes from index 1 to 2, and the list from no code to its first row. Both
    // selections really change, so the zero below means the signals were held back.
    combo.setItemIndexQuiet(2);
    list.setItemIndexQuiet(0);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.currentCode(), QStringLiteral("A"));
    EXPECT_EQ(comboIndex + comboText + listRow + listItem, 0);
    // The ordinary selection still tells its handlers.
    combo.setCurrentIndex(0);
    list.setCurrentRow(1);
    // One signal each: the quiet selection did not leave the signals blocked.
    EXPECT_EQ(comboIndex, 1);
    EXPECT_EQ(listRow, 1);
}

TEST(DBEdit, ShowsTheRecordAndTypingEditsItThroughTheSource)
{
    SClientDataSet ds(nullptr, QStringLiteral("CdsEmpl"));
    fill(ds);
    TDataSource source;
    source.setDataSet(&ds);
    TDBEdit edit(nullptr, QStringLiteral("EdtNombre"));
    edit.setDataSource(&source);
    // In lower case, while the field is defined as NOM_EMPL: names are matched in any case.
    edit.setDataField(QStringLiteral("nom_empl"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ana"));
    EXPECT_EQ(edit.maxLength(), 6);
    ds.next();
    EXPECT_EQ(edit.text(), QStringLiteral("Luis"));

    // "Luis" has four characters and the limit is six, so "i" and "t" enter and "o" is dropped.
    type(edit, QStringLiteral("ito"));
    // Nobody called edit(): the first key made the source start it.
    EXPECT_EQ(ds.state(), SClientDataSet::State::Edit);
    EXPECT_EQ(name(ds), QStringLiteral("Luisit")); // cut at the field's six characters
    EXPECT_EQ(edit.text(), QStringLiteral("Luisit"));
    ds.post();
    // Leaving the record and coming back shows that the value was stored and not just kept in the
    // edit.
    ds.first();
    ds.next();
    EXPECT_EQ(name(ds), QStringLiteral("Luisit"));

    // Pointed at another dataset, the editor follows it.
    SClientDataSet other(nullptr, QStringLiteral("CdsOtro"));
    fill(other);
    // The editor is not touched; it learns of the change from the source alone.
    source.setDataSet(&other);
    EXPECT_EQ(edit.text(), QStringLiteral("Ana"));
}

// Every refusal leaves the record and puts the shown value back.
TEST(DBEdit, ARefusedChangeLeavesTheRecordAsItWas)
{
    struct Case
    {
        const char* what;
        QString field;
        // Called once the editor is bound to its field, and changes the one thing that makes the
        // case refuse.
        std::function<void(SClientDataSet&, TDataSource&, TDBEdit&)> setup;
        bool readOnly; // the editor itself refuses typing
    };
    // In the first two cases the editor accepts the key and the source then refuses the edit, so
    // the text has to be put back. In the other three the editor is read-only beforehand. The last
    // needs no setup, as the field itself is the reason.
    const QList<Case> cases = {
        {"AutoEdit off", QStringLiteral("NOM_EMPL"),
         [](SClientDataSet&, TDataSource& s, TDBEdit&) { s.setAutoEdit(false); }, false},
        {"before-edit aborts", QStringLiteral("NOM_EMPL"),
         [](SClientDataSet& d, TDataSource&, TDBEdit&) {
             d.beforeEdit = [](SClientDataSet&) { throw platform::EAbort(); };
         },
         false},
        {"read-only dataset", QStringLiteral("NOM_EMPL"),
         [](SClientDataSet& d, TDataSource&, TDBEdit&) { d.setReadOnly(true); }, true},
        {"read-only editor", QStringLiteral("NOM_EMPL"),
         [](SClientDataSet&, TDataSource&, TDBEdit& e) { e.setReadOnly(true); }, true},
        {"computed field", QStringLiteral("TXT_CALC"),
         [](SClientDataSet&, TDataSource&, TDBEdit&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SClientDataSet ds(nullptr, QStringLiteral("CdsEmpl"));
        fill(ds);
        TDataSource source;
        source.setDataSet(&ds);
        TDBEdit edit;
        edit.setDataSource(&source);
        edit.setDataField(c.field);
        c.setup(ds, source, edit);
        // Refresh the editor as a change of the dataset would.
        ds.next();
        // Back on the first record, so the text compared is that of Ana.
        ds.first();
        const QString before = edit.text();
        // Guards the checks below: with an empty text, an editor that showed nothing would pass
        // them.
        EXPECT_FALSE(before.isEmpty());
        EXPECT_EQ(edit.isReadOnly(), c.readOnly);
        type(edit, QStringLiteral("x"));
        // A read-only editor does not even take the key; the others refuse it afterwards.
        EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
        EXPECT_EQ(edit.text(), before);
        // The record must agree with the screen, so a value written and merely not shown would
        // fail here.
        EXPECT_EQ(ds.fieldByName(c.field).asString(), before);
    }
}

TEST(DBRadioGroup, ShowsAndChoosesTheFieldsValue)
{
    SClientDataSet ds(nullptr, QStringLiteral("CdsEmpl"));
    fill(ds);
    TDataSource source;
    source.setDataSet(&ds);
    TDBRadioGroup group(nullptr, QStringLiteral("RgpSexo"));
    // Captions and values are paired by position: "Femenino" stores F and "Masculino" stores M.
    group.setItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    group.setValues({QStringLiteral("F"), QStringLiteral("M")});
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("SEX_EMPL"));
    EXPECT_EQ(group.itemIndex(), 0);
    ds.next();
    EXPECT_EQ(group.itemIndex(), 1);

    const QList<QRadioButton*> buttons = group.findChildren<QRadioButton*>();
    // Must hold before at() is used below, which does not accept an index out of range.
    ASSERT_EQ(buttons.size(), 2);
    // click() acts as a user's click would, so the choice passes through the source and starts the
    // edit.
    buttons.at(0)->click();
    EXPECT_EQ(ds.state(), SClientDataSet::State::Edit);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SEX_EMPL")).asString(), QStringLiteral("F"));
    EXPECT_EQ(group.itemIndex(), 0);
    // A value no option stands for chooses none.
    ds.fieldByName(QStringLiteral("SEX_EMPL")).setAsString(QStringLiteral("X"));
    ds.post();
    // No button may stay checked, or the group would show F for a record that holds X.
    EXPECT_EQ(group.itemIndex(), -1);

    // Without values the captions are stored.
    group.setValues({});
    buttons.at(1)->click();
    // The caption "Masculino" is what gets stored, cut to the field's single character.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SEX_EMPL")).asString(), QStringLiteral("M"));
    // Drops that choice, leaving the dataset in Browse for the read-only part.
    ds.cancel();

    // A read-only dataset shows its value and takes no choice.
    group.setValues({QStringLiteral("F"), QStringLiteral("M")});
    ds.setReadOnly(true);
    ds.first();
    // The first record still holds F, as all the changes were made to the second.
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_FALSE(buttons.at(1)->isEnabled());
    buttons.at(1)->click();
    // Qt ignores click() on a disabled button, so neither the choice nor the dataset's state
    // moves.
    EXPECT_EQ(group.itemIndex(), 0);
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
}

TEST(DBFormView, OneLabelledEditorPerVisibleField)
{
    SClientDataSet ds(nullptr, QStringLiteral("CdsEmpl"));
    fill(ds);
    // Dataset, source and view are declared in this order so that they are destroyed in reverse,
    // the view first.
    TDataSource source;
    source.setDataSet(&ds);
    TDBFormView view(nullptr, QStringLiteral("FrmEmpl"));
    view.setDataSource(&source);

    // Reads the layout afresh at each call, because the rows are rebuilt when the dataset reopens.
    // Each line is caption=field:text, as in "Nombre=NOM_EMPL:Ana".
    auto shown = [&] {
        QStringList out;
        auto* form = qobject_cast<QFormLayout*>(view.layout());
        for (int row = 0; row < form->rowCount(); ++row) {
            auto* label =
                qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
            auto* edit =
                qobject_cast<TDBEdit*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
            out << label->text() + QLatin1Char('=') + edit->DataField() + QLatin1Char(':') +
                       edit->text();
        }
        return out;
    };
    // Four rows for five fields, in the order of their definition: RMT_EMPL is hidden.
    EXPECT_EQ(
        shown(),
        (QStringList{QStringLiteral("Código=COD_EMPL:1"), QStringLiteral("Nombre=NOM_EMPL:Ana"),
                     QStringLiteral("Sexo=SEX_EMPL:F"), QStringLiteral("Cálculo=TXT_CALC:=Ana")}));
    // Index 3 is the computed field; the hidden one takes no place among the editors.
    EXPECT_TRUE(view.editors().at(3)->isReadOnly());
    ds.next();
    EXPECT_EQ(view.editors().at(1)->text(), QStringLiteral("Luis"));

    // Reopened with other fields, the form shows those.
    ds.close();
    // The editors go as soon as the dataset closes, so pointers taken from editors() must not be
    // kept across a close.
    EXPECT_TRUE(view.editors().isEmpty());
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("COD_CARG"), FieldType::Integer, 0, {}});
    ds.createDataSet();
    // Without a caption of its own the field is labelled with its name, and with no records the
    // text after the colon is empty.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("COD_CARG=COD_CARG:")}));
}
