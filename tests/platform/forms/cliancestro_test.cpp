/*
 * Exercises the client ancestor form and its helpers: calling server methods by name, choosing an
 * option, recording user and language, finding run-time components, listing detail exports and
 * showing the state of the plugin libraries. The remote calls need the server fixture and run
 * against its database; the rest needs no server and uses scripted prompts and dialogs in place of
 * a user. Plugin folder and loaded libraries are global state, which the last test sets up and
 * must undo.
 */
#include "cliancestro.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "modal.h"
#include "plugins.h"
#include "prompts.h"
#include "sqlappserver.h"
#include "version.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::Variant;
using platform::forms::TDlgDependInfo;
using platform::forms::TFrmCliAncestro;
using platform::forms::TZDatasetToExportItem;
using platform::forms::TZDatasetToExportList;
using platform::forms::TZListComponents;
namespace msg = platform::forms::msg;

namespace {

// Output and error are members, not locals, so a test can fill them with old values and see
// whether a call clears them.
class RemoteFunctionTest : public ServerTest
{
protected:
    // Gives back the function's own result: in these tests 0 for success and 1 for a refusal, with
    // the reason left in error. Failures of the connection or inside the server's method come as
    // exceptions instead.
    int call(const QString& name, const QList<Variant>& input)
    {
        return TFrmCliAncestro::ExecRemoteFunction(*dcom, name, input, output, error);
    }
    // The rows of GN_DBREV, as the rows an update of all of them touches.
    qint64 flagCount()
    {
        // Each code is set to itself, so the rows keep their content and only the number of rows
        // touched matters. The call overwrites output and error, so a test must check its own
        // results before asking for the count.
        EXPECT_EQ(call(QStringLiteral("EjecutarSQL"),
                       {Variant(QStringLiteral("update gn_dbrev set cod_vari = cod_vari"))}),
                  0)
            << error.toStdString();
        return output.value(0).toInt64();
    }

    QList<Variant> output;
    QString error;
};

} // namespace

TEST_P(RemoteFunctionTest, CallsTheServersMethodByNameInAnyCase)
{
    // Leftovers of an imaginary earlier call: the checks below want exactly one output value and
    // an empty error, so both must be replaced, not added to.
    output = {Variant(QStringLiteral("de antes"))};
    error = QStringLiteral("de antes");
    // The name is all in lower case on purpose; further down the same method is called as
    // EjecutarSQL. The values after the statement fill :p and :v in that order.
    ASSERT_EQ(call(QStringLiteral("ejecutarsql"),
                   {Variant(QStringLiteral("insert into gn_dbrev (cod_prog, cod_vari) values "
                                           "(:p, :v)")),
                    Variant(QStringLiteral("BICARGO")), Variant(QStringLiteral("IND_NOMI"))}),
              0)
        << error.toStdString();
    ASSERT_EQ(output.size(), 1);
    // One row inserted, and the count is the only output.
    EXPECT_EQ(output.first().toInt64(), 1);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(flagCount(), 1);

    // A statement the server refuses: its reason, and the rows as they were.
    EXPECT_EQ(call(QStringLiteral("EjecutarSQL"),
                   {Variant(QStringLiteral("insert into gn_dbrev (cod_prog, cod_vari) values "
                                           "(:p, :v)")),
                    Variant(QStringLiteral("BICARGO")), Variant(QStringLiteral("IND_NOMI"))}),
              1);
    // The same program and flag were stored a few lines above. The second insert is refused
    // through the result and the error text, without an exception.
    EXPECT_FALSE(error.isEmpty());

    // Takes no input and gives a single value, the server's date.
    ASSERT_EQ(call(QStringLiteral("BuscarFechaServidor"), {}), 0);
    ASSERT_EQ(output.size(), 1);
    EXPECT_TRUE(output.first().toDateTime().toQDateTime().isValid());

    // A method that raises on the server raises here too: no login has given companies yet.
    EXPECT_THROW(call(QStringLiteral("AsignaEmpresa"), {Variant(1)}), platform::Exception);
}

TEST_P(RemoteFunctionTest, AnUnknownNameIsRefusedWithItsName)
{
    // An old output value, which a refused call has to clear as well.
    output = {Variant(1)};
    EXPECT_EQ(call(QStringLiteral("BorrarTodo"), {}), 1);
    EXPECT_TRUE(output.isEmpty());
    // The message quotes the name as the caller wrote it, so a misspelt call can be recognised
    // from the text alone.
    EXPECT_EQ(error, QStringLiteral("La función remota 'BorrarTodo' no existe en el servidor."));
    // No flag was inserted in this test, so the count is 0; that the count works at all shows the
    // refusal left the connection usable.
    EXPECT_EQ(flagCount(), 0);

    // Without a server there is nothing to call.
    dcom->setConnected(false);
    // The name is a valid one, so the exception comes from the lost connection. It is not reported
    // as result 1, which is kept for what the server refuses.
    EXPECT_THROW(call(QStringLiteral("BuscarFechaServidor"), {}), platform::Exception);
}

ZN_INSTANTIATE_ENGINES(RemoteFunctionTest);

TEST(ClientAncestor, ChoosesAnOptionThroughThePrompts)
{
    platform::forms::ScriptedPrompts prompts;
    // The answers are used in order: option 2 for the first question, and a negative index, the
    // sign of a cancel, for the second.
    prompts.answerChoice(2);
    prompts.answerChoice(-1);
    const QStringList options = {QStringLiteral("Exportación estándar"), QStringLiteral("Cargos"),
                                 QStringLiteral("Empleados")};
    EXPECT_EQ(TFrmCliAncestro::InputOptionSelect(QStringLiteral("Exportar a Excel"), options), 2);
    EXPECT_LT(TFrmCliAncestro::InputOptionSelect(QStringLiteral("Exportar a Excel"), options), 0);
    // The cancelled question is recorded too, hence two.
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().first().kind, platform::forms::Prompts::Kind::Choice);
    EXPECT_EQ(prompts.asked().first().title, QStringLiteral("Exportar a Excel"));
    // The prompt record has a single text, so the options are kept in it one per line.
    EXPECT_EQ(prompts.asked().first().text, options.join(QLatin1Char('\n')));
}

TEST(ClientAncestor, TheLanguageIsRecordedAndTheTextsStay)
{
    TFrmCliAncestro form;
    // The action is a child of the form, so a translation that walked the form's children would
    // reach its caption.
    QAction action(QStringLiteral("&Exportar a Excel"), &form);
    form.InicLanguage(nullptr, QStringLiteral("DEMO"), QStringLiteral("BICARGO"));
    form.Traducir(&form);
    EXPECT_EQ(form.user(), QStringLiteral("DEMO"));
    EXPECT_EQ(form.program(), QStringLiteral("BICARGO"));
    EXPECT_EQ(action.text(), QStringLiteral("&Exportar a Excel"));
}

TEST(RunTimeComponents, AreFoundByNameWhileTheyLive)
{
    TZListComponents list;
    QObject owner;
    // The actions belong to owner; the list only refers to them and has to cope with their
    // deletion.
    auto* brevf = new QAction(&owner);
    brevf->setObjectName(QStringLiteral("MnuIGnBrevf"));
    auto* depend = new QAction(&owner);
    depend->setObjectName(QStringLiteral("MnuParametrosDependInfo"));
    list.add(brevf);
    list.add(depend);
    list.add(brevf); // once only
    list.add(nullptr);
    // Four calls leave two entries: the repeated action and the null one are both ignored.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.ItemByName(QStringLiteral("MnuIGnBrevf")), brevf);
    EXPECT_TRUE(list.ItemIs(QStringLiteral("MnuParametrosDependInfo")));
    EXPECT_FALSE(list.ItemIs(QStringLiteral("mnuignbrevf"))); // names are exact
    EXPECT_EQ(list.ItemByName(QStringLiteral("MnuOtro")), nullptr);

    // Nothing tells the list of the deletion by hand. The entry has to disappear by itself, or a
    // later search by name would read a destroyed object.
    delete brevf;
    EXPECT_EQ(list.count(), 1);
    EXPECT_FALSE(list.ItemIs(QStringLiteral("MnuIGnBrevf")));
}

TEST(DetailExports, TitlesFollowThePrefixInListOrder)
{
    TZDatasetToExportList list;
    // With no details there is still one title, the standard export.
    EXPECT_EQ(list.Titulos(QStringLiteral("Exportación estándar")),
              QStringList{QStringLiteral("Exportación estándar")});
    int prepared = 0;
    // The last member is a step run just before the export; it receives the item itself and may
    // rewrite its query.
    list.add({QStringLiteral("Cargos"), QStringLiteral("select * from bi_cargo"), nullptr,
              [&](TZDatasetToExportItem& item) {
                  ++prepared;
                  item.commandText += QStringLiteral(" where 1 = 1");
              }});
    list.add({QStringLiteral("Empleados"), QString(), nullptr, {}});
    EXPECT_EQ(list.count(), 2);
    // The prefix takes index 0, so item i of the list stands at title i + 1: "Cargos" is item 0
    // and title 1. Code that turns a chosen title into an item must subtract one.
    EXPECT_EQ(list.Titulos(QStringLiteral("Exportación estándar")),
              (QStringList{QStringLiteral("Exportación estándar"), QStringLiteral("Cargos"),
                           QStringLiteral("Empleados")}));
    // Must be a reference: the step changes the item inside the list, as the check through item(0)
    // shows. Each run appends the condition again, so it is run once.
    TZDatasetToExportItem& first = list.item(0);
    first.onPreparar(first);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(list.item(0).commandText, QStringLiteral("select * from bi_cargo where 1 = 1"));
    // An item added without a step holds an empty callable, which has to be tested before it is
    // called.
    EXPECT_FALSE(list.item(1).onPreparar);
}

TEST(DependencyList, TellsEachLibrarysPathAndStateWithoutLoadingIt)
{
    using platform::plugins::Plugin;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + QStringLiteral("/plugins");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Sets the mode outright, because the one mkdir gives depends on the umask of whoever runs the
    // tests.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // Copies the same fixture library under the given name. An ASSERT inside a lambda only leaves
    // the lambda, so a failed copy is reported but the test goes on.
    const auto install = [&](const char* name) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZN_FIXTURE_PLUGIN), target));
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    };
    install("ZOpError.so");
    install("ZOpCorreo.so");
    platform::plugins::setPluginFolder(folder);
    // Only this one of the two installed libraries is loaded, which gives the list one of each
    // state.
    ASSERT_NE(platform::plugins::load(Plugin::Error), nullptr);

    TDlgDependInfo dialog(nullptr);
    const auto path = [&](const char* name) {
        return folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".so");
    };
    // ZOpError is installed and loaded, ZOpCorreo is installed only, and the other three have no
    // file. Even those show the path where they would be expected.
    const QList<QStringList> expected = {
        {QStringLiteral("ZOpParams"), path("ZOpParams"), msg::libreriaAusente()},
        {QStringLiteral("ZOpError"), path("ZOpError"), msg::libreriaCargada()},
        {QStringLiteral("ZOprGrafica"), path("ZOprGrafica"), msg::libreriaAusente()},
        {QStringLiteral("ZOpCorreo"), path("ZOpCorreo"), msg::libreriaDisponible()},
        {QStringLiteral("ZOpManRepo"), path("ZOpManRepo"), msg::libreriaAusente()},
    };
    EXPECT_EQ(dialog.rows(), expected);
    // Checked after the rows were built: listing a library as available must not have loaded it.
    EXPECT_EQ(platform::plugins::handle(Plugin::Correo), nullptr);
    EXPECT_EQ(dialog.version(), platform::projectVersion());
    EXPECT_FALSE(dialog.version().isEmpty());

    // The menu's operation shows it through the modal runner.
    platform::forms::ScriptedModal modal;
    modal.accept();
    TFrmCliAncestro form;
    form.verDlgDependInfo();
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("DlgDependInfo")});

    // Libraries are unloaded before the folder setting is cleared and before the temporary folder
    // with their files is removed.
    platform::plugins::unloadAllForTests();
    platform::plugins::setPluginFolder(QString());
}
