/*
 * Tests the navigator bar at two levels: over three records in memory, for button states,
 * movement, editing, deletion and hints, and over a table behind a server, for applying,
 * cancelling and refreshing. In both, the navigator acts on the dataset through a data source and
 * takes its button states from the dataset, whoever changed it. A ScriptedPrompts in each fixture
 * answers the delete question and records any error shown. Server tests tell apart three places
 * where a value may be: the client's rows, its pending changes and the database.
 */
#include "datasource.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "prompts.h"
#include "sqlappserver.h"
#include "testsupport.h"
#include "znavegador.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::NavigateBtn;
using platform::forms::ScriptedPrompts;
using platform::forms::TDataSource;
using platform::forms::TZNavegador;
namespace forms = platform::forms;
namespace msg = platform::forms::msg;

namespace {

// Three records in memory under a navigator.
class NavegadorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addFieldDef(
            {QStringLiteral("cod_banc"), FieldType::String, 4, QStringLiteral("Banco"), false});
        ds.createDataSet();
        for (const char* code : {"B1", "B2", "B3"})
            addRow(QString::fromLatin1(code));
        // Appending leaves the dataset on the last row added, while the tests expect to begin on
        // B1.
        ds.first();
        source.setDataSet(&ds);
        nav.setDataSource(&source);
    }

    void addRow(const QString& code)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("cod_banc")).setAsString(code);
        ds.post();
    }

    // The enabled buttons as twelve digits in bar order (1 enabled).
    QString enabled() const
    {
        QString s;
        // Walks the enum values from 0, so the position of a digit equals the numeric value of its
        // button.
        for (int i = 0; i < forms::kNavButtonCount; ++i)
            s += nav.button(static_cast<NavigateBtn>(i))->isEnabled() ? QLatin1Char('1')
                                                                      : QLatin1Char('0');
        return s;
    }

    // Record numbers count from one and valueAt() rows from zero: at record 2 this reads row 1. It
    // needs a current record, so do not call it on an empty dataset.
    QString code() const { return ds.valueAt(ds.recNo() - 1, 0).toString(); }

    // Destruction runs in reverse, so the navigator goes before the source and the source before
    // the dataset it refers to.
    ScriptedPrompts prompts;
    SClientDataSet ds{nullptr, QStringLiteral("CdsBanc")};
    TDataSource source{nullptr, QStringLiteral("DtsBanc")};
    TZNavegador nav{nullptr, QStringLiteral("ZNav")};
};

} // namespace

TEST_F(NavegadorTest, ButtonsFollowTheDatasetWhoeverChangesIt)
{
    //                                     first prior next last ins del edit post canc refr app
    //                                     canu
    struct Case
    {
        const char* name;
        std::function<void(SClientDataSet&)> change;
        const char* expected;
    };
    // The cases are steps of one sequence on one dataset, not independent rows: "editing" starts
    // on the last record because the step before went there. Reordering or removing a step changes
    // what later ones expect. For example, "000001011000" means that only delete, post and cancel
    // are enabled.
    const Case cases[] = {
        {"on the first record", [](SClientDataSet&) {}, "001111100000"},
        {"in the middle", [](SClientDataSet& d) { d.next(); }, "111111100000"},
        {"on the last record", [](SClientDataSet& d) { d.last(); }, "110011100000"},
        {"editing", [](SClientDataSet& d) { d.edit(); }, "000001011000"},
        {"inserting",
         [](SClientDataSet& d) {
             // Leaves the edit begun by the previous step before appending.
             d.cancel();
             d.append();
         },
         "000001011000"},
        {"cancelled", [](SClientDataSet& d) { d.cancel(); }, "110011100000"},
        {"emptied", [](SClientDataSet& d) { d.emptyDataSet(); }, "000010000000"},
        {"closed", [](SClientDataSet& d) { d.close(); }, "000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change goes straight to the dataset, not through a button, so the bar has to notice
        // it by itself.
        c.change(ds);
        EXPECT_EQ(enabled(), QString::fromLatin1(c.expected));
    }
}

TEST_F(NavegadorTest, AReadOnlyDatasetOnlyMoves)
{
    TDataSource other;
    ds.setReadOnly(true);
    other.setDataSet(&ds);
    nav.setDataSource(&other);
    // On the first record only next and last remain: insert, delete and edit are off because the
    // dataset is read-only.
    EXPECT_EQ(enabled(), QStringLiteral("001100000000"));
    // Besides checking that a bar without a source is fully disabled, this detaches the navigator
    // from a local source that is destroyed before the fixture is.
    nav.setDataSource(nullptr);
    EXPECT_EQ(enabled(), QStringLiteral("000000000000"));
}

TEST_F(NavegadorTest, ButtonsMoveEditAndStore)
{
    QList<NavigateBtn> done;
    // Collects the signal for every button pressed, to be compared in order at the end.
    QObject::connect(&nav, &TZNavegador::clicked, [&](NavigateBtn b) { done << b; });
    nav.button(forms::nbLast)->click();
    EXPECT_EQ(code(), QStringLiteral("B3"));
    nav.button(forms::nbPrior)->click();
    EXPECT_EQ(code(), QStringLiteral("B2"));

    nav.button(forms::nbEdit)->click();
    // The bar stands on the second record, so the new value must turn up in row 1 after the post.
    ds.fieldByName(QStringLiteral("cod_banc")).setAsString(QStringLiteral("B9"));
    nav.button(forms::nbPost)->click();
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    EXPECT_EQ(ds.valueAt(1, 0).toString(), QStringLiteral("B9"));

    nav.button(forms::nbInsert)->click();
    EXPECT_EQ(ds.state(), SClientDataSet::State::Insert);
    nav.button(forms::nbCancel)->click();
    // Cancelling an insert drops the new row, which leaves the original three.
    EXPECT_EQ(ds.recordCount(), 3);
    nav.button(forms::nbFirst)->click();
    EXPECT_EQ(code(), QStringLiteral("B1"));
    EXPECT_EQ(done, (QList<NavigateBtn>{forms::nbLast, forms::nbPrior, forms::nbEdit, forms::nbPost,
                                        forms::nbInsert, forms::nbCancel, forms::nbFirst}));
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_F(NavegadorTest, DeleteAsksFirstUnlessToldNot)
{
    // Answers must be queued before the click, because the question is asked while the click is
    // being handled.
    prompts.answer(false);
    nav.button(forms::nbDelete)->click();
    EXPECT_EQ(ds.recordCount(), 3);
    prompts.answer(true);
    nav.button(forms::nbDelete)->click();
    EXPECT_EQ(ds.recordCount(), 2);
    // With B1 gone, the record that followed it becomes the current one.
    EXPECT_EQ(code(), QStringLiteral("B2"));
    const ScriptedPrompts::Prompt question{ScriptedPrompts::Kind::Question, msg::tituloConfirmar(),
                                           msg::borrarRegistro()};
    EXPECT_EQ(prompts.asked(), (QList<ScriptedPrompts::Prompt>{question, question}));

    nav.setConfirmDelete(false);
    nav.button(forms::nbDelete)->click();
    EXPECT_EQ(ds.recordCount(), 1);
    // Still the two earlier questions. Had the third delete asked, the size would be 3 and the
    // unanswered count 1.
    EXPECT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.unanswered(), 0);
}

TEST_F(NavegadorTest, RefusalsOfTheDatasetAreToldUnlessSilent)
{
    // The two hooks refuse in different ways: EAbort stops the deletion silently, while the other
    // exception must be shown with its text.
    ds.beforeDelete = [](SClientDataSet&) { throw platform::EAbort(); };
    ds.beforeEdit = [](SClientDataSet&) {
        throw platform::Exception(QStringLiteral("Registro bloqueado"));
    };
    nav.setConfirmDelete(false);
    nav.button(forms::nbDelete)->click();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(prompts.asked().isEmpty());
    nav.button(forms::nbEdit)->click();
    EXPECT_EQ(ds.state(), SClientDataSet::State::Browse);
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().front().kind, ScriptedPrompts::Kind::Error);
    EXPECT_EQ(prompts.asked().front().text, QStringLiteral("Registro bloqueado"));
    // After the refused edit the bar is back to what a first record in browse allows.
    EXPECT_EQ(enabled(), QStringLiteral("001111100000"));
}

TEST_F(NavegadorTest, VisibleButtonsHintsAndTag)
{
    EXPECT_EQ(nav.VisibleButtons().size(), forms::kNavButtonCount);
    // Given out of order on purpose: the getter returns the buttons in bar order, not in the order
    // they were set.
    nav.setVisibleButtons({forms::nbPost, forms::nbFirst, forms::nbCancel});
    EXPECT_EQ(nav.VisibleButtons(),
              (QList<NavigateBtn>{forms::nbFirst, forms::nbPost, forms::nbCancel}));
    // The navigator itself is never shown, so isVisible() would be false for every button;
    // isHidden() tells which ones were hidden explicitly.
    EXPECT_TRUE(nav.button(forms::nbNext)->isHidden());

    const QStringList ours = msg::navegadorHints();
    ASSERT_EQ(ours.size(), forms::kNavButtonCount);
    EXPECT_EQ(nav.button(forms::nbFirst)->toolTip(), QStringLiteral("Primer registro"));
    EXPECT_EQ(nav.button(forms::nbCancelUpdates)->toolTip(),
              QStringLiteral("Cancelar actualizaciones"));
    // Hints go by position. The empty second entry and the positions past the end, such as nbLast
    // at index 3, keep their default text.
    nav.setHints({QStringLiteral("Al inicio"), QString(), QStringLiteral("Adelante")});
    EXPECT_EQ(nav.button(forms::nbFirst)->toolTip(), QStringLiteral("Al inicio"));
    EXPECT_EQ(nav.button(forms::nbPrior)->toolTip(), ours.at(forms::nbPrior));
    EXPECT_EQ(nav.button(forms::nbNext)->toolTip(), QStringLiteral("Adelante"));
    EXPECT_EQ(nav.button(forms::nbLast)->toolTip(), ours.at(forms::nbLast));
    // An empty list brings every default back, including the one replaced above.
    nav.setHints({});
    EXPECT_EQ(nav.button(forms::nbFirst)->toolTip(), ours.at(forms::nbFirst));

    nav.setTag(7);
    EXPECT_EQ(nav.Tag(), 7);
}

namespace {

// The navigator over the companies as the server stores them.
class NavegadorServerTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it is
        // checked here before the server is used. The dataset then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int code : {1, 2, 3})
            exec({Variant(QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                         "nit_empr) values (:c, 'E', :n, 900)")),
                  Variant(code), Variant(QStringLiteral("EMPRESA %1").arg(code))});
        ds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("CdsEmpre"));
        ds->setRemoteServer(dcom.get());
        ds->setProviderName(QStringLiteral("DtsGnEmpre"));
        ds->setCommandText(QStringLiteral("select cod_empr, nom_empr from gn_empre order by "
                                          "cod_empr"));
        // Without this, a post would not wait for the apply button, and the tests could not tell
        // posted rows from stored ones.
        ds->setAutoApply(false);
        ds->open();
        source.setDataSet(ds.get());
        nav.setDataSource(&source);
    }
    void TearDown() override
    {
        // Taken down from the top: navigator, source, dataset, and only then the server the
        // dataset uses. It also runs after a skipped set-up, where resetting a null pointer does
        // nothing.
        nav.setDataSource(nullptr);
        source.setDataSet(nullptr);
        ds.reset();
        ServerTest::TearDown();
    }

    // The name the database holds for a company.
    QString stored(int code)
    {
        // A separate dataset with its own query, so the result comes from the database and is not
        // affected by changes pending in the fixture's dataset.
        SClientDataSet q(nullptr, QStringLiteral("CdsLeer"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        q.setCommandText(QStringLiteral("select nom_empr from gn_empre where cod_empr = :c"));
        q.paramByName(QStringLiteral("c")).setAsInteger(code);
        q.open();
        return q.fieldByName(QStringLiteral("nom_empr")).asString();
    }
    QString shown() const { return ds->fieldByName(QStringLiteral("nom_empr")).asString(); }

    ScriptedPrompts prompts;
    std::unique_ptr<SClientDataSet> ds;
    TDataSource source{nullptr, QStringLiteral("DtsEmpre")};
    TZNavegador nav{nullptr, QStringLiteral("ZNav")};
};

} // namespace

TEST_P(NavegadorServerTest, ApplyStoresThePostedRowsAndCancelDropsThem)
{
    // The query orders by code, so record 2 is company 2 and record 3 is company 3.
    ds->setRecNo(2);
    nav.BtnClick(forms::nbEdit);
    ds->fieldByName(QStringLiteral("nom_empr")).setAsString(QStringLiteral("EMPRESA DOS SA"));
    nav.BtnClick(forms::nbPost);
    // The post is only a pending change on the client: it is counted and enables apply, but the
    // database still holds the old name.
    EXPECT_EQ(ds->changeCount(), 1);
    EXPECT_TRUE(nav.button(forms::nbApplyUpdates)->isEnabled());
    EXPECT_EQ(stored(2), QStringLiteral("EMPRESA 2"));
    nav.BtnClick(forms::nbApplyUpdates);
    EXPECT_EQ(ds->changeCount(), 0);
    EXPECT_EQ(stored(2), QStringLiteral("EMPRESA DOS SA"));

    ds->setRecNo(3);
    nav.BtnClick(forms::nbEdit);
    ds->fieldByName(QStringLiteral("nom_empr")).setAsString(QStringLiteral("OTRA"));
    nav.BtnClick(forms::nbPost);
    nav.BtnClick(forms::nbCancelUpdates);
    EXPECT_EQ(ds->changeCount(), 0);
    // Sets the place again so that shown() reads company 3 wherever the cancel left the cursor.
    ds->setRecNo(3);
    EXPECT_EQ(shown(), QStringLiteral("EMPRESA 3"));
    EXPECT_EQ(stored(3), QStringLiteral("EMPRESA 3"));
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(NavegadorServerTest, RefreshReadsWhatOthersStoredAndKeepsThePlace)
{
    ds->setRecNo(2);
    // Written directly to the server, as another user would do. The client goes on showing the old
    // name until it refreshes.
    exec({Variant(QStringLiteral("update gn_empre set nom_empr = :n where cod_empr = 2")),
          Variant(QStringLiteral("CAMBIADA POR OTRO"))});
    EXPECT_EQ(shown(), QStringLiteral("EMPRESA 2"));
    nav.BtnClick(forms::nbRefresh);
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(shown(), QStringLiteral("CAMBIADA POR OTRO"));

    // The last row gone: the place is the nearest the rows allow.
    ds->setRecNo(3);
    exec({Variant(QStringLiteral("delete from gn_empre where cod_empr = 3"))});
    nav.BtnClick(forms::nbRefresh);
    EXPECT_EQ(ds->recordCount(), 2);
    // Record 3 no longer exists after the refresh, so the place falls back to 2, the last of the
    // remaining rows.
    EXPECT_EQ(ds->recNo(), 2);
}

// TEST_P bodies run only when their fixture is instantiated, so the server tests above depend on
// this line.
ZN_INSTANTIATE_ENGINES(NavegadorServerTest);
