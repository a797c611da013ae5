// The built library as the host sees it: loaded with QLibrary, entries resolved by name, started
// on a demo database, resized and stopped.
#include "CNmVamur.h"
#include "CNmVamurTextos.h"
#include "DemoData.h"
#include "ZnWideStringQt.h"
#include "dbfixture.h"
#include "demosuite.h"
#include "formsmessages.h"
#include "messages.h"
#include "prompts.h"
#include "serverconfig.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

using platform::forms::ScriptedPrompts;

namespace {

// The library is loaded once for the whole program and stays loaded: Qt code is not unloaded
// under a running application.
QLibrary& library()
{
    static QLibrary lib(QStringLiteral(ZN_MODULE_PATH));
    if (!lib.isLoaded())
        lib.load();
    return lib;
}

template <typename T>
T entry(const char* name)
{
    return reinterpret_cast<T>(library().resolve(name));
}

QString lastError()
{
    ZnWideString text = nullptr;
    entry<ZOpMensajeErrorProc>("ZOpMensajeError")(&text);
    const QString message = znWideStringToQString(text);
    znWideStringFree(text);
    return message;
}

struct Login
{
    QString protocol;
    QString alias;
    QString server = QStringLiteral("localhost");
    QString user = QStringLiteral("DEMO");
    QString password;
    QString company = QStringLiteral("1");
    QString params;
    QString version = QStringLiteral("1.0;2026-12-01");
};

ZnWindowHandle start(const Login& l)
{
    const std::array<QString, 9> values{QString(),  l.protocol, l.alias,  l.server, l.user,
                                        l.password, l.company,  l.params, l.version};
    std::array<ZnWideString, 9> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = znWideStringFromQString(values[i]);
    const ZnWindowHandle h =
        entry<ZOpLoadDllProc>("ZOpLoadDll")(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    for (ZnWideString s : a)
        znWideStringFree(s);
    return h;
}

int32_t stop()
{
    return entry<ZOpUnLoadDllProc>("ZOpUnLoadDll")();
}

QWidget* formOf(ZnWindowHandle handle)
{
    return QWidget::find(static_cast<WId>(handle));
}

qsizetype mainFormsAlive()
{
    qsizetype n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += w->objectName() == QLatin1String("FrmNmVaMur") ? 1 : 0;
    return n;
}

// The module's messages reach the test's scripted prompts through the host's handler entry.
int32_t forwardPrompt(void* context, int32_t kind, const ZnWideChar* title, const ZnWideChar* text,
                      int32_t defaultYes)
{
    auto* prompts = static_cast<ScriptedPrompts*>(context);
    const QString t = znWideTextToQString(title);
    const QString x = znWideTextToQString(text);
    switch (kind) {
    case ZN_AVISO_INFORMACION:
        prompts->information(t, x);
        break;
    case ZN_AVISO_ADVERTENCIA:
        prompts->warning(t, x);
        break;
    case ZN_AVISO_ERROR:
        prompts->error(t, x);
        break;
    case ZN_AVISO_OPCION:
        return prompts->choose(t, x.split(QLatin1Char('\n')));
    default:
        return prompts->question(t, x, defaultYes != 0) ? 1 : 0;
    }
    return 0;
}

class ModuleHarness
{
protected:
    void attach()
    {
        ASSERT_TRUE(library().isLoaded()) << library().errorString().toStdString();
        entry<ZOpAsignarAvisosProc>("ZOpAsignarAvisos")(&forwardPrompt, &prompts);
    }
    void detach()
    {
        if (!library().isLoaded())
            return;
        EXPECT_EQ(stop(), 1);
        entry<ZOpAsignarAvisosProc>("ZOpAsignarAvisos")(nullptr, nullptr);
        EXPECT_EQ(prompts.unanswered(), 0);
    }

    ScriptedPrompts prompts;
};

class ModuleTest : public ::testing::Test, public ModuleHarness
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(attach());
        ASSERT_TRUE(suite.valid());
    }
    void TearDown() override { detach(); }

    DemoSuite suite;
};

TEST_F(ModuleTest, EveryEntryIsExportedByName)
{
    for (const char* name :
         {"ZOpLoadDll", "ZOpLoadDllW", "ZOpUnLoadDll", "ZOpMensajeError", "ZOpAsignarAvisos",
          "getServerGuidNet", "getServerNameNet", "getServerPublicT", "getServerGuidNetW",
          "getServerNameNetW", "getServerPublicTW", "CambiarTamano", "CambiarTamanoW",
          "CambiarAltura"})
        EXPECT_NE(library().resolve(name), nullptr) << name;
}

struct IdentityCase
{
    const char* counted;
    const char* wide;
    const char* pattern;
};

void PrintTo(const IdentityCase& c, std::ostream* os)
{
    *os << c.counted;
}

class ModuleIdentityTest : public ::testing::TestWithParam<IdentityCase>
{};

TEST_P(ModuleIdentityTest, CountedAndWideFormsAgree)
{
    const IdentityCase& c = GetParam();
    ASSERT_TRUE(library().isLoaded());
    // An earlier string in the out parameter is replaced (and freed by the entry).
    ZnWideString counted = znWideStringFromQString(QStringLiteral("anterior"));
    entry<ZnIdentidadProc>(c.counted)(&counted);
    const QString value = znWideStringToQString(counted);
    znWideStringFree(counted);

    const ZnWideChar* out = nullptr;
    const ZnWideChar* result = entry<ZnIdentidadWProc>(c.wide)(&out);
    EXPECT_EQ(out, result);
    EXPECT_EQ(znWideTextToQString(result), value);
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(value).hasMatch())
        << value.toStdString();
    // The same constant every time.
    EXPECT_EQ(entry<ZnIdentidadWProc>(c.wide)(nullptr), result);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, ModuleIdentityTest,
    ::testing::Values(
        IdentityCase{"getServerGuidNet", "getServerGuidNetW",
                     "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"},
        IdentityCase{"getServerNameNet", "getServerNameNetW", "^ZNmVamurBD\\.ZNmVamur$"},
        IdentityCase{"getServerPublicT", "getServerPublicTW", "^[0-9a-f]{16}$"}),
    [](const auto& caso) { return std::string(caso.param.counted); });

// Start, resize and stop on either engine: the embedded SQLite database of the suite folder, or
// a PostgreSQL database named in the connection file, with the host's user and password as the
// database login.
class ModuleStartTest : public EngineTest, public ModuleHarness
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(attach());
        suite = std::make_unique<DemoSuite>(!isPostgres());
        // The test's database code and the module's are two copies in one process, each
        // numbering the connections it names in Qt's one registry: the test's own connection is
        // closed before the module opens one, so the names never meet.
        ASSERT_TRUE(suite->valid());
        if (isPostgres()) {
            summary = demo::writeDemoData(*connection, demo::DemoOptions{});
            connection.reset();
            const platform::db::ConnectionSettings s = settings();
            ASSERT_TRUE(suite->writeConnectionFile(
                QStringLiteral("[PRUEBA]\nMotor=PG\nServidor=%1\nPuerto=%2\nBaseDatos=%3\n")
                    .arg(s.host)
                    .arg(s.port)
                    .arg(s.database)));
            login.alias = QStringLiteral("PRUEBA");
            login.user = s.user;
            login.password = s.password;
        } else {
            connection.reset();
            summary = suite->summary();
        }
    }
    void TearDown() override
    {
        if (suite)
            detach();
        suite.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<DemoSuite> suite;
    demo::DemoSummary summary;
    Login login;
};

TEST_P(ModuleStartTest, StartsResizesAndStops)
{
    const ZnWindowHandle handle = start(login);
    ASSERT_NE(handle, 0u) << lastError().toStdString();
    EXPECT_TRUE(lastError().isEmpty());
    EXPECT_TRUE(prompts.asked().isEmpty());

    QWidget* form = formOf(handle);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmNmVaMur"));
    EXPECT_EQ(static_cast<ZnWindowHandle>(form->winId()), handle);
    EXPECT_NE(form->findChild<QTabWidget*>(QStringLiteral("PCPrincipal")), nullptr);
    auto* company = form->findChild<QComboBox*>(QStringLiteral("cmbEmpresa"));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->currentData().toInt(), 1);
    // The company change ran on the form's connection: the contract list of company 1 (one row
    // per pending request) is open.
    auto* count = form->findChild<QLabel*>(QStringLiteral("LblNroRegistros"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("Nro. Registros: %1").arg(summary.pendingRequests));

    entry<CambiarTamanoProc>("CambiarTamano")(400, 700); // height first
    EXPECT_EQ(form->size(), QSize(700, 400));
    entry<CambiarAlturaProc>("CambiarAltura")(450);
    EXPECT_EQ(form->size(), QSize(700, 450));

    EXPECT_EQ(stop(), 1);
    EXPECT_EQ(formOf(handle), nullptr);
    EXPECT_EQ(mainFormsAlive(), 0);
    EXPECT_EQ(stop(), 1) << "a second stop has nothing to free";
}

ZN_INSTANTIATE_ENGINES(ModuleStartTest);

TEST_F(ModuleTest, StartsWithTerminatedTexts)
{
    const std::array<QString, 9> values{QString(),
                                        QString(),
                                        QString(),
                                        QStringLiteral("localhost"),
                                        QStringLiteral("DEMO"),
                                        QString(),
                                        QStringLiteral("1"),
                                        QString(),
                                        QStringLiteral("1.0;2026-12-01")};
    std::array<const ZnWideChar*, 9> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = values[i].isNull() ? nullptr : values[i].utf16(); // null pointers are empty texts
    const ZnWindowHandle handle =
        entry<ZOpLoadDllWProc>("ZOpLoadDllW")(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    ASSERT_NE(handle, 0u) << lastError().toStdString();
    QWidget* form = formOf(handle);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmNmVaMur"));
}

TEST_F(ModuleTest, SecondStartIsRefused)
{
    const ZnWindowHandle first = start(Login{});
    ASSERT_NE(first, 0u) << lastError().toStdString();
    EXPECT_EQ(start(Login{}), 0u);
    EXPECT_EQ(lastError(), bonus::msg::moduloYaIniciado());
    EXPECT_NE(formOf(first), nullptr) << "the running module is left as it was";
    EXPECT_EQ(mainFormsAlive(), 1);
}

struct FailingStart
{
    const char* name;
    QString connectionFile;
    // The reason the start gives, or its beginning when the driver words the rest.
    QString reason;
    bool exact;
};

void PrintTo(const FailingStart& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleFailingStartTest : public ::testing::TestWithParam<FailingStart>, public ModuleHarness
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(attach());
        ASSERT_TRUE(suite.valid());
    }
    void TearDown() override { detach(); }

    DemoSuite suite;
};

TEST_P(ModuleFailingStartTest, GivesZeroKeepsTheReasonAndLeavesNothing)
{
    const FailingStart& c = GetParam();
    ASSERT_TRUE(suite.writeConnectionFile(c.connectionFile));
    Login bad;
    bad.alias = QStringLiteral("MALA");
    EXPECT_EQ(start(bad), 0u);
    const QString reason = lastError();
    if (c.exact)
        EXPECT_EQ(reason, c.reason);
    else
        EXPECT_TRUE(reason.startsWith(c.reason)) << reason.toStdString();
    // The form told the user before the start gave up.
    ASSERT_EQ(prompts.asked().size(), 1);
    EXPECT_EQ(prompts.asked().first().kind, ScriptedPrompts::Kind::Error);
    EXPECT_EQ(prompts.asked().first().text, reason);
    EXPECT_EQ(mainFormsAlive(), 0);

    // Nothing of the failed start is in the way of the next one.
    const ZnWindowHandle handle = start(Login{});
    EXPECT_NE(handle, 0u) << lastError().toStdString();
    EXPECT_TRUE(lastError().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ModuleFailingStartTest,
    ::testing::Values(
        FailingStart{"UnknownEngine", QStringLiteral("[MALA]\nMotor=XYZ\n"),
                     platform::forms::msg::sinConexion(platform::appserver::msg::unknownEngine(
                         QStringLiteral("MALA"), QStringLiteral("XYZ"))),
                     true},
        FailingStart{"FolderAsDatabaseFile",
                     QStringLiteral("[MALA]\nMotor=SQLITE\nArchivo=Datos\n"),
                     platform::forms::msg::sinConexion(QString()), false}),
    [](const auto& caso) { return std::string(caso.param.name); });

struct ResizeText
{
    const char* name;
    QString height;
    QString width;
    QSize expected;
    QString error; // empty: resized
};

void PrintTo(const ResizeText& c, std::ostream* os)
{
    *os << c.name;
}

class ModuleResizeTextTest : public ::testing::TestWithParam<ResizeText>, public ModuleHarness
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(attach());
        ASSERT_TRUE(suite.valid());
    }
    void TearDown() override { detach(); }

    DemoSuite suite;
};

TEST_P(ModuleResizeTextTest, ConvertsBothTextsBeforeResizing)
{
    const ResizeText& c = GetParam();
    const ZnWindowHandle handle = start(Login{});
    ASSERT_NE(handle, 0u) << lastError().toStdString();
    QWidget* form = formOf(handle);
    ASSERT_NE(form, nullptr);
    entry<CambiarTamanoProc>("CambiarTamano")(300, 500);

    ZnWideString h = znWideStringFromQString(c.height);
    ZnWideString w = znWideStringFromQString(c.width);
    entry<CambiarTamanoWProc>("CambiarTamanoW")(h, w);
    znWideStringFree(h);
    znWideStringFree(w);
    EXPECT_EQ(form->size(), c.expected);
    EXPECT_EQ(lastError(), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ModuleResizeTextTest,
    ::testing::Values(
        ResizeText{"Numbers", QStringLiteral("410"), QStringLiteral("620"), QSize(620, 410), {}},
        ResizeText{
            "BlanksAround", QStringLiteral(" 410 "), QStringLiteral("620"), QSize(620, 410), {}},
        ResizeText{"BadHeight", QStringLiteral("41O"), QStringLiteral("620"), QSize(500, 300),
                   platform::msg::invalidInteger(QStringLiteral("41O"))},
        ResizeText{"BadWidth", QStringLiteral("410"), QStringLiteral("6,2"), QSize(500, 300),
                   platform::msg::invalidInteger(QStringLiteral("6,2"))},
        ResizeText{"Empty", QStringLiteral("410"), QString(), QSize(500, 300),
                   platform::msg::invalidInteger(QString())},
        ResizeText{"BeyondInt32", QStringLiteral("4294967296"), QStringLiteral("620"),
                   QSize(500, 300), platform::msg::invalidInteger(QStringLiteral("4294967296"))}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(ModuleTest, ResizeWithoutAStartedModuleDoesNothing)
{
    // A start and a stop leave no failure behind.
    ASSERT_NE(start(Login{}), 0u) << lastError().toStdString();
    ASSERT_EQ(stop(), 1);
    entry<CambiarTamanoProc>("CambiarTamano")(100, 100);
    entry<CambiarAlturaProc>("CambiarAltura")(100);
    EXPECT_TRUE(lastError().isEmpty());
    EXPECT_EQ(mainFormsAlive(), 0);
}

} // namespace
