/*
 * Drives the process form from the login globals to a live database and back. The fixture writes a
 * connection file into a temporary root, points TALVEX_ROOT at it and fills the globals;
 * FormCreate then reads them, connects, loads the companies and chooses the login's one. ProbeForm
 * records the handlers that run on the way. Connecting empties the password global, so it has to
 * be set again before another form connects. The plain tests need no working database: they cover
 * failed connections, resizing, the report handlers and component names.
 */
#include "appcontext.h"
#include "application.h"
#include "connect.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "formaprocesos.h"
#include "formsmessages.h"
#include "logindata.h"
#include "previewservice.h"
#include "prompts.h"
#include "report.h"
#include "serverconfig.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using platform::Application;
using platform::dataset::SClientDataSet;
using platform::db::ConnectionSettings;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
using platform::forms::TFrmFormaProcesos;
namespace forms = platform::forms;

namespace {

// A process form that notes what its handlers were asked to do.
class ProbeForm : public TFrmFormaProcesos
{
public:
    // The base handler runs first, so the tag noted is the company it has just made current.
    void cmbEmpresaChange() override
    {
        TFrmFormaProcesos::cmbEmpresaChange();
        changes << Application::tag();
    }
    // Answers from allowClose alone and does not consult the base class, which lets a test refuse
    // or allow the closing.
    bool FormCloseQuery() override
    {
        ++closeQueries;
        return allowClose;
    }
    void FormClose() override
    {
        TFrmFormaProcesos::FormClose();
        ++closes;
    }

    QList<int> changes;
    bool allowClose = true;
    int closeQueries = 0;
    int closes = 0;
};

// Writes the suite's connection file with one section.
void writeConnections(const QString& root, const QStringList& lines)
{
    // Truncating means that each call leaves just the one section. A failed ASSERT returns from
    // this helper only, not from the test that called it.
    QFile f(root + QStringLiteral("/Conexiones.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Destroyed before the file, so its buffered text is flushed while the file is still open.
    QTextStream out(&f);
    out << QStringLiteral("[PRUEBA]\n");
    for (const QString& l : lines)
        out << l << '\n';
}

// The login globals and the current company, put back after each test.
class LoginState
{
public:
    // Only the company tag is remembered and put back; the login globals are cleared, not
    // restored.
    LoginState() : m_tag(Application::tag()) {}
    ~LoginState()
    {
        forms::clearLoginData();
        Application::setTag(m_tag);
    }

private:
    int m_tag;
};

// A scratch database with three companies, reached through the suite's connection file as a
// login names it.
class ProcessFormTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(root.isValid());
        env = std::make_unique<testsupport::ScopedEnv>("TALVEX_ROOT", root.path().toUtf8());
        // Inserted out of code order on purpose, so a list that comes out as 1, 2, 3 must have
        // been sorted.
        for (const auto& [code, name] : {std::pair{3, "EMPRESA TRES"}, std::pair{1, "EMPRESA UNO"},
                                         std::pair{2, "EMPRESA DOS"}})
            connection->run(QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, "
                                           "nit_empr) values (?, 'E', ?, 900)"),
                            {code, QString::fromLatin1(name)});
        const ConnectionSettings s = settings();
        // A server is named by host, port and database and needs the real user and password; an
        // SQLite engine is named by its file.
        if (isPostgres()) {
            writeConnections(root.path(),
                             {QStringLiteral("Motor=PG"), QStringLiteral("Servidor=") + s.host,
                              QStringLiteral("Puerto=%1").arg(s.port),
                              QStringLiteral("BaseDatos=") + s.database});
            forms::gStParUsu = s.user;
            forms::gStParPas = s.password;
        } else {
            writeConnections(root.path(),
                             {QStringLiteral("Motor=SQLITE"), QStringLiteral("Archivo=") + s.file});
            // The blanks around the name let a test see that the user code is stored trimmed.
            forms::gStParUsu = QStringLiteral(" DEMO ");
            forms::gStParPas = QStringLiteral("clave");
        }
        // Kept because a successful FormCreate empties the global; setPassword() copies it back
        // for the next form.
        m_password = forms::gStParPas;
        forms::gStAliasCnx = QStringLiteral("PRUEBA");
        forms::gStParSrv = QStringLiteral("servidor");
        Application::setTag(0);
    }

    // Sets the password again: a form that connected has forgotten it.
    void setPassword() { forms::gStParPas = m_password; }

    // Being first, it is destroyed after the other members here. The environment variable is
    // restored before the folder it names is removed.
    LoginState login;
    ScriptedPrompts prompts;
    QTemporaryDir root;
    std::unique_ptr<testsupport::ScopedEnv> env;

private:
    QString m_password;
};

} // namespace

TEST_P(ProcessFormTest, FormCreateConnectsAndChoosesTheCompanyOfTheLogin)
{
    struct Case
    {
        QString parEmp;
        int chosen; // -1: none
    };
    // Blanks around the number are accepted. A code without a company (9), an empty text and a
    // text that is no number all leave the form connected with nothing chosen.
    const QList<Case> cases = {
        {QStringLiteral("2"), 2}, {QStringLiteral(" 3 "), 3}, {QStringLiteral("9"), -1},
        {QString(), -1},          {QStringLiteral("x"), -1},
    };
    const QString user = forms::gStParUsu;
    for (const Case& c : cases) {
        // The previous round's form emptied the password and may have set the tag, so both are put
        // back before the next one.
        prompts.clear();
        forms::gStParEmp = c.parEmp;
        setPassword();
        Application::setTag(0);
        {
            // The inner scope destroys the form before the default connection is checked below.
            ProbeForm form;
            form.FormCreate();
            EXPECT_TRUE(prompts.asked().isEmpty()) << c.parEmp.toStdString();
            ASSERT_TRUE(form.DCOMCnction->connected());
            EXPECT_EQ(SClientDataSet::defaultRemoteServer(), form.DCOMCnction);
            EXPECT_TRUE(forms::gStParPas.isEmpty());
            EXPECT_EQ(forms::gStCodiUsua, user.trimmed());
            EXPECT_EQ(forms::ApplicationContext::mainWindow(), &form);
            EXPECT_EQ(form.appServer().driverName(),
                      isPostgres() ? QStringLiteral("PG") : QStringLiteral("SQLITE"));

            // The companies in code order, the login's one chosen.
            QList<int> codes;
            for (int i = 0; i < form.cmbEmpresa->count(); ++i)
                codes << form.cmbEmpresa->itemData(i).toInt();
            EXPECT_EQ(codes, (QList<int>{1, 2, 3}));
            EXPECT_EQ(form.cmbEmpresa->itemText(0), QStringLiteral("1 - EMPRESA UNO"));
            EXPECT_EQ(form.empresaElegida(), c.chosen);
            // The company change runs exactly once for the login's company and not at all when
            // none is chosen; the tag then keeps its 0.
            EXPECT_EQ(form.changes, c.chosen < 0 ? QList<int>{} : QList<int>{c.chosen});
            EXPECT_EQ(Application::tag(), c.chosen < 0 ? 0 : c.chosen);
            EXPECT_EQ(form.ZSDBQbe1->Empresa(),
                      c.chosen < 0 ? QString() : QString::number(c.chosen));
        }
        // A form that is gone leaves no connection behind for new datasets.
        EXPECT_EQ(SClientDataSet::defaultRemoteServer(), nullptr);
    }
}

// A file of an earlier schema version is upgraded as the form opens it; a server's database is
// left to its owner.
TEST_P(ProcessFormTest, AnOlderDatabaseIsUpgradedInAFileAndRefusedOnAServer)
{
    // Takes the scratch database back to version 1 before the form sees it, so the connection
    // meets an old schema.
    makeVersion1Schema(*connection);
    forms::gStParEmp = QStringLiteral("1");
    ProbeForm form;
    if (!isPostgres()) {
        form.FormCreate();
        EXPECT_TRUE(prompts.asked().isEmpty());
        EXPECT_TRUE(form.DCOMCnction->connected());
        EXPECT_EQ(platform::db::storedSchemaVersion(*connection), platform::db::schemaVersion());
        return;
    }
    // The reason is wrapped in the form's own connection message, so the expected text is built
    // from the two in the same way.
    const QString expected = forms::msg::sinConexion(platform::appserver::msg::serverSchemaOutdated(
        settings().database, 1, platform::db::schemaVersion()));
    try {
        form.FormCreate();
        // Records the failure without throwing, so the handler below does not swallow it.
        ADD_FAILURE() << "connected";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message(), expected);
    }
    EXPECT_FALSE(form.DCOMCnction->connected());
    // Read through the fixture's own connection: the refused database still holds version 1.
    EXPECT_EQ(platform::db::storedSchemaVersion(*connection), 1);
}

TEST_P(ProcessFormTest, ChoosingACompanyRunsTheCompanyChange)
{
    forms::gStParEmp = QStringLiteral("1");
    ProbeForm form;
    form.FormCreate();
    // Setting the index from code triggers the change just as elegirEmpresa does.
    form.cmbEmpresa->setCurrentIndex(form.cmbEmpresa->findData(3));
    EXPECT_EQ(Application::tag(), 3);
    EXPECT_TRUE(form.elegirEmpresa(2));
    // An unknown code returns false, adds no change and leaves company 2 current, which is why the
    // list ends at 1, 3, 2.
    EXPECT_FALSE(form.elegirEmpresa(7));
    EXPECT_EQ(form.changes, (QList<int>{1, 3, 2}));
    EXPECT_EQ(Application::tag(), 2);

    // The scratch dataset runs what it is given on the form's connection.
    form.CdsTemporal->close();
    form.CdsTemporal->setCommandText(
        QStringLiteral("select count(*) as n from gn_empre where cod_empr > :c"));
    // Of the companies 1, 2 and 3, two have a code above 1.
    form.CdsTemporal->paramByName(QStringLiteral("c")).setAsInteger(1);
    form.CdsTemporal->open();
    EXPECT_EQ(form.CdsTemporal->field(0).asInteger(), 2);
}

TEST_P(ProcessFormTest, ClosingAsksTheCloseQueryFirst)
{
    for (const bool allow : {false, true}) {
        // The first round's form emptied the password; without this the second could not log in
        // with it.
        setPassword();
        ProbeForm form;
        form.FormCreate();
        form.allowClose = allow;
        form.show();
        // click() runs the handlers before it returns, so the counts can be read at once. A
        // refusal means the query was asked once, FormClose did not run and the form is still
        // showing.
        form.BitBtnCancela->click();
        EXPECT_EQ(form.closeQueries, 1);
        EXPECT_EQ(form.closes, allow ? 1 : 0);
        EXPECT_EQ(form.isVisible(), !allow);
    }
}

// The opening is the process form's, without the form: it leaves the login and the datasets'
// default connection alone, and tells a failure in the form's words.
TEST_P(ProcessFormTest, OpenAppServerOpensTheLoginsDatabaseAndLeavesTheLoginAsItIs)
{
    // Cleared first, so that the null found after the opening shows that openAppServer set
    // nothing.
    SClientDataSet::setDefaultRemoteServer(nullptr);
    const platform::appserver::ServerLogin given{forms::gStParSrv, forms::gStAliasCnx,
                                                 forms::gStParUsu, forms::gStParPas};
    const std::unique_ptr<platform::appserver::SqlAppServer> server = forms::openAppServer(given);
    ASSERT_NE(server, nullptr);
    // Unlike FormCreate, this opening leaves the password both in the global and in the login
    // passed to it.
    EXPECT_EQ(given.password, forms::gStParPas);
    EXPECT_FALSE(given.password.isEmpty());
    EXPECT_EQ(SClientDataSet::defaultRemoteServer(), nullptr);

    // The connection gets a plain pointer while the unique_ptr keeps ownership; declared after the
    // server, both it and the dataset are destroyed first.
    platform::dataset::SDCOMConnection dcom;
    dcom.setAppServer(server.get());
    dcom.setConnected(true);
    SClientDataSet ds(nullptr, QStringLiteral("CdsPrueba"));
    // Set by hand, because there is no default connection for a new dataset to pick up.
    ds.setRemoteServer(&dcom);
    ds.setProviderName(QStringLiteral("DtsPTemporal"));
    ds.setCommandText(QStringLiteral("select count(*) as n from gn_empre"));
    ds.open();
    EXPECT_EQ(ds.field(0).asInteger(), 3);

    platform::appserver::ServerLogin wrong = given;
    wrong.alias = QStringLiteral("OTRA");
    try {
        forms::openAppServer(wrong);
        ADD_FAILURE() << "opened an alias the connection file does not name";
    } catch (const platform::Exception& e) {
        // An empty reason leaves just the fixed start of the message, which matches whatever the
        // reason turns out to be.
        EXPECT_TRUE(e.message().startsWith(forms::msg::sinConexion(QString())))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(given.password));
    }
}

ZN_INSTANTIATE_ENGINES(ProcessFormTest);

TEST(ProcessForm, AFailedConnectionIsToldAndRaisedWithoutThePassword)
{
    LoginState login;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    testsupport::ScopedEnv env("TALVEX_ROOT", root.path().toUtf8());
    const QString password = QStringLiteral("Secreto-4711");
    struct Case
    {
        QStringList section;
        QString reason; // empty: the driver's own
    };
    // The refused connection's text comes from the driver, so only its start can be checked; the
    // unknown engine is caught with a known message and compared in full.
    const QList<Case> cases = {
        // Nothing listens on port 1.
        {{QStringLiteral("Motor=PG"), QStringLiteral("Servidor=127.0.0.1"),
          QStringLiteral("Puerto=1"), QStringLiteral("BaseDatos=nomina")},
         QString()},
        {{QStringLiteral("Motor=ORACLE")},
         platform::appserver::msg::unknownEngine(QStringLiteral("PRUEBA"),
                                                 QStringLiteral("ORACLE"))},
    };
    for (const Case& c : cases) {
        writeConnections(root.path(), c.section);
        forms::gStAliasCnx = QStringLiteral("PRUEBA");
        forms::gStParUsu = QStringLiteral("nomina");
        forms::gStParPas = password;
        // New for each round, so the single prompt counted below belongs to this form.
        ScriptedPrompts prompts;
        ProbeForm form;
        try {
            form.FormCreate();
            ADD_FAILURE() << "connected";
        } catch (const platform::Exception& e) {
            const QString prefix = forms::msg::sinConexion(QString());
            EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().toStdString();
            if (!c.reason.isEmpty()) {
                EXPECT_EQ(e.message(), forms::msg::sinConexion(c.reason));
            }
            EXPECT_FALSE(e.message().contains(password));
            // The user is told once, with the very text that is raised to the caller.
            ASSERT_EQ(prompts.asked().size(), 1);
            EXPECT_EQ(prompts.asked().first().kind, Prompts::Kind::Error);
            EXPECT_EQ(prompts.asked().first().text, e.message());
        }
        EXPECT_FALSE(form.DCOMCnction->connected());
        EXPECT_EQ(form.cmbEmpresa->count(), 0);
    }
}

// Without its database file the form says where the file was expected and how to make it, and
// makes nothing; a file without the suite's tables is told the same way.
TEST(ProcessForm, AMissingOrEmptyDatabaseFileIsToldAndNothingIsMade)
{
    LoginState login;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    testsupport::ScopedEnv env("TALVEX_ROOT", root.path().toUtf8());
    // A file of zero bytes: it exists but has no tables, and is expected to give the same message
    // as a missing one.
    QFile empty(root.filePath(QStringLiteral("vacia.db")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    struct Case
    {
        QString alias;
        QString archivo; // the section's file; empty: no section, the embedded database
        QString file;
    };
    // An alias without a section falls back to Datos/znmvamur.db under the root, and a relative
    // Archivo is resolved against that root too. In the first case the section written is
    // PRUEBA's, so OTRA does not find it.
    const QList<Case> cases = {
        {QStringLiteral("OTRA"), QString(), root.filePath(QStringLiteral("Datos/znmvamur.db"))},
        {QStringLiteral("PRUEBA"), QStringLiteral("Datos/nomina.db"),
         root.filePath(QStringLiteral("Datos/nomina.db"))},
        {QStringLiteral("PRUEBA"), QStringLiteral("vacia.db"), empty.fileName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        writeConnections(root.path(),
                         {QStringLiteral("Motor=SQLITE"), QStringLiteral("Archivo=") + c.archivo});
        forms::gStAliasCnx = c.alias;
        forms::gStParUsu = QStringLiteral("DEMO");
        ScriptedPrompts prompts;
        ProbeForm form;
        const QString expected =
            forms::msg::sinConexion(platform::appserver::msg::databaseNotFound(c.file));
        try {
            form.FormCreate();
            ADD_FAILURE() << "connected";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), expected);
        }
        ASSERT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.asked().first().text, expected);
        EXPECT_FALSE(form.DCOMCnction->connected());
    }
    // Not even the folder may appear, as opening a missing SQLite file can otherwise create it.
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("Datos"))));
    EXPECT_EQ(platform::appserver::msg::databaseNotFound(QStringLiteral("/s/Datos/znmvamur.db")),
              QStringLiteral("No se encontró la base de datos en '/s/Datos/znmvamur.db'. Créela "
                             "con zn-dbtool --sqlite /s/Datos/znmvamur.db --demo."));
}

TEST(ProcessForm, ResizeOperationsTakeTheHeightFirst)
{
    TFrmFormaProcesos form;
    // The arguments are height then width, the reverse of QSize: (300, 700) gives 700 wide by 300
    // high. CambiarAltura then changes the height and keeps the 700.
    form.CambiarTamano(300, 700);
    EXPECT_EQ(form.size(), QSize(700, 300));
    form.CambiarAltura(250);
    EXPECT_EQ(form.size(), QSize(700, 250));
}

TEST(ProcessForm, ReportPreviewKeepsAHandlerAlreadyInstalled)
{
    int shown = 0;
    // Handlers are global and this one captures a local counter, so it has to be removed before
    // the test returns.
    platform::report::setPreviewHandler([&](const platform::report::PageModel&) { ++shown; });
    TFrmFormaProcesos form;
    form.BvAsignarRptPreview({&form});
    platform::report::showReport({});
    EXPECT_EQ(shown, 1);
    platform::report::setPreviewHandler({});
    // With no handler in place the same call installs one; above, it left the counting handler
    // where it was.
    form.BvAsignarRptPreview({});
    EXPECT_TRUE(platform::report::hasPreviewHandler());
    platform::report::setPreviewHandler({});
}

TEST(ProcessForm, ReportDesignKeepsAHandlerAlreadyInstalledElseInstallsTheDesigner)
{
    int designed = 0;
    platform::report::setDesignHandler([&](platform::report::Report&) {
        ++designed;
        return false;
    });
    TFrmFormaProcesos form;
    form.BvAsignarRptPreview({&form});
    platform::report::Report report;
    platform::report::designReport(report);
    EXPECT_EQ(designed, 1);
    platform::report::setDesignHandler({});
    form.BvAsignarRptPreview({});
    EXPECT_TRUE(platform::report::hasDesignHandler());
    platform::report::setDesignHandler({});
    // BvAsignarRptPreview installs a preview handler as well as the designer, so both are cleared
    // for the tests that follow.
    platform::report::setPreviewHandler({});
}

TEST(ProcessForm, ComponentsCarryTheirNames)
{
    TFrmFormaProcesos form;
    for (const char* name : {"DCOMCnction", "CdsTemporal", "DtsFrm", "ZSDBQbe1", "BitBtnAcepta",
                             "BitBtnCancela", "cmbEmpresa", "NotasTalvex"})
        EXPECT_NE(form.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.CdsTemporal->providerName(), QStringLiteral("DtsPTemporal"));
    EXPECT_EQ(form.CdsTemporal->remoteServer(), form.DCOMCnction);
    EXPECT_EQ(form.ZSDBQbe1->parentWidget(), form.qbeSlot());
    // There is no notes table: the button stays out of the way.
    EXPECT_FALSE(form.NotasTalvex->ExistenNotas());
    EXPECT_FALSE(form.NotasTalvex->isEnabled());
    // A child of a hidden form is not visible in any case; the form must be showing for the next
    // check to mean something.
    form.show();
    EXPECT_FALSE(form.NotasTalvex->isVisible());
}
