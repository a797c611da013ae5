// The entries linked into the test: what the start writes into the framework's globals, what it
// creates, and the stop's guard while a generation runs.
#include "CNmVamur.h"
#include "CNmVamurTextos.h"
#include "DEstadoGeneracion.h"
#include "UNmVamur.h"
#include "ZnWideStringQt.h"
#include "appcontext.h"
#include "demosuite.h"
#include "entrysupport.h"
#include "logindata.h"
#include "prompts.h"
#include "testsupport.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>

namespace forms = platform::forms;
using entrytest::demoLogin;
using entrytest::lastError;
using entrytest::mainForm;
using entrytest::start;
using entrytest::StartForm;

namespace {

QStringList ownedObjectNames()
{
    QStringList names;
    for (QObject* o : forms::ApplicationContext::owner()->children())
        names.append(o->objectName());
    return names;
}

class ModuleEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(suite.valid()); }
    void TearDown() override
    {
        bonus::gBoGenerando = false;
        EXPECT_EQ(ZOpUnLoadDll(), 1);
        EXPECT_EQ(prompts.unanswered(), 0);
    }

    DemoSuite suite;
    forms::ScriptedPrompts prompts;
};

class ModuleEntriesStartTest : public ModuleEntriesTest,
                               public ::testing::WithParamInterface<StartForm>
{};

TEST_P(ModuleEntriesStartTest, FillsTheLoginGlobalsAndCreatesTheModules)
{
    const ZnWindowHandle handle =
        start(GetParam(), demoLogin(QStringLiteral("A1  \"dos tres\" and x=1")));
    ASSERT_NE(handle, 0u) << lastError().toStdString();

    EXPECT_EQ(forms::gStProtocolo, QStringLiteral("TCP"));
    EXPECT_TRUE(forms::gStAliasCnx.isEmpty());
    EXPECT_EQ(forms::gStParSrv, QStringLiteral("localhost"));
    EXPECT_EQ(forms::gStParUsu, QStringLiteral("DEMO"));
    EXPECT_EQ(forms::gStParEmp, QStringLiteral("1"));
    EXPECT_EQ(forms::gSlParams, QStringList({QStringLiteral("A1"), QStringLiteral("dos tres"),
                                             QStringLiteral("x=1")}));
    EXPECT_EQ(forms::gStParHpv, QStringLiteral("and"));
    EXPECT_EQ(forms::gStVersionCliente, QStringLiteral("1.2"));
    EXPECT_EQ(forms::gStFechaCliente, QStringLiteral("2024-01-31"));
    EXPECT_TRUE(forms::gStParPas.isEmpty()) << "forgotten once the connection is open";

    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(forms::gStServerGUID).hasMatch());
    EXPECT_TRUE(guid.match(forms::gStServerGUIDNet).hasMatch());
    EXPECT_NE(forms::gStServerGUID, forms::gStServerGUIDNet);
    EXPECT_EQ(forms::gStServerName, QStringLiteral("ZNmVamur.ZNmVamurDmr"));
    EXPECT_EQ(forms::gStServerNameNet, QStringLiteral("ZNmVamurBD.ZNmVamur"));
    EXPECT_EQ(forms::gStServerGUIDNet, znWideTextToQString(getServerGuidNetW(nullptr)));
    EXPECT_EQ(forms::gStPublicKeyToken, znWideTextToQString(getServerPublicTW(nullptr)));

    // The data modules belong to the application, in the order they were created.
    EXPECT_EQ(ownedObjectNames().mid(0, 3),
              QStringList({QStringLiteral("DtmGnLibre"), QStringLiteral("DtmNmVamur"),
                           QStringLiteral("DtmFrReportes")}));
    bonus::TFrmNmVamur* form = mainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<ZnWindowHandle>(form->winId()), handle);
    EXPECT_EQ(form->DCOMCnction->serverGUID, forms::gStServerGUID);
    // Whatever host started it (this one never asked), the standard buttons speak Spanish.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sí"));

    EXPECT_EQ(ZOpUnLoadDll(), 1);
    EXPECT_EQ(mainForm(), nullptr);
    EXPECT_TRUE(ownedObjectNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Entries, ModuleEntriesStartTest,
                         ::testing::Values(StartForm::Counted, StartForm::Terminated),
                         [](const auto& caso) {
                             return std::string(caso.param == StartForm::Counted ? "ZOpLoadDll"
                                                                                 : "ZOpLoadDllW");
                         });

TEST_F(ModuleEntriesTest, BlankLaunchStringLeavesTheListAlone)
{
    forms::gSlParams = QStringList{QStringLiteral("anterior")};
    ASSERT_NE(start(StartForm::Counted, demoLogin(QStringLiteral("   "))), 0u)
        << lastError().toStdString();
    EXPECT_EQ(forms::gSlParams, QStringList{QStringLiteral("anterior")});
    EXPECT_EQ(forms::gStParHpv, QStringLiteral("   "));
}

TEST_F(ModuleEntriesTest, FailedStartLeavesNothingBehind)
{
    ASSERT_TRUE(suite.writeConnectionFile(QStringLiteral("[MALA]\nMotor=XYZ\n")));
    std::array<QString, 9> login = demoLogin();
    login[2] = QStringLiteral("MALA");
    EXPECT_EQ(start(StartForm::Counted, login), 0u);
    EXPECT_FALSE(lastError().isEmpty());
    EXPECT_EQ(mainForm(), nullptr);
    EXPECT_TRUE(ownedObjectNames().isEmpty());
    EXPECT_TRUE(forms::gStParPas.isEmpty());
    EXPECT_EQ(prompts.asked().size(), 1);
}

using testsupport::LogCapture;

TEST_F(ModuleEntriesTest, StopDuringAGenerationFreesNothingAndAsksTheRunToCancel)
{
    ASSERT_NE(start(StartForm::Counted, demoLogin()), 0u) << lastError().toStdString();
    QPointer<bonus::TFrmNmVamur> form = mainForm();
    ASSERT_FALSE(form.isNull());
    form->show();

    bonus::gBoGenerando = true;
    bonus::gBoCancelarGeneracion = false;
    EXPECT_FALSE(form->close()) << "the window ignores a close while the run goes on";
    EXPECT_TRUE(form->isVisible());

    LogCapture::lines().clear();
    {
        const LogCapture log;
        EXPECT_EQ(ZOpUnLoadDll(), 0);
    }
    EXPECT_EQ(lastError(), bonus::msg::generacionEnCurso());
    EXPECT_TRUE(bonus::gBoCancelarGeneracion);
    EXPECT_EQ(LogCapture::lines(), QStringList{QStringLiteral("znmvamur.module: ") +
                                               bonus::msg::detencionDuranteGeneracion()});
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(ownedObjectNames().size(), 4) << "three data modules and the close guard";

    // Once the run is over the same stop takes effect.
    bonus::gBoGenerando = false;
    EXPECT_EQ(ZOpUnLoadDll(), 1);
    EXPECT_TRUE(form.isNull());
}

// What the host's handler was called with, and what it answers.
struct HostCall
{
    int32_t kind = -1;
    QString title;
    QString text;
    int32_t defaultYes = -1;
};
struct HostNotices
{
    QList<HostCall> calls;
    int32_t answer = 0;
};

int32_t recordNotice(void* context, int32_t kind, const ZnWideChar* title, const ZnWideChar* text,
                     int32_t defaultYes)
{
    auto* notices = static_cast<HostNotices*>(context);
    notices->calls.append(
        {kind, znWideTextToQString(title), znWideTextToQString(text), defaultYes});
    return notices->answer;
}

TEST(HostNotices, ConfirmationsAsQuestionsAndChoicesOneOptionALine)
{
    HostNotices host;
    ZOpAsignarAvisos(&recordNotice, &host);
    forms::Prompts& p = forms::prompts();
    const QStringList options = {QStringLiteral("Empresa 1"), QStringLiteral("Dos\nlíneas"),
                                 QStringLiteral("Tres")};
    host.answer = 1;
    EXPECT_TRUE(p.confirm(QStringLiteral("Borrar"), QStringLiteral("¿Seguro?")));
    EXPECT_EQ(p.choose(QStringLiteral("Elija"), options), 1);
    host.answer = 0;
    EXPECT_FALSE(p.confirm(QStringLiteral("Borrar"), QStringLiteral("¿Seguro?")));
    // Anything but an index of the options is a cancel.
    for (const int32_t answer : {-1, 3, -7}) {
        host.answer = answer;
        EXPECT_EQ(p.choose(QStringLiteral("Elija"), options), -1) << answer;
    }
    ZOpAsignarAvisos(nullptr, nullptr);

    ASSERT_EQ(host.calls.size(), 6);
    const HostCall& confirm = host.calls.at(0);
    EXPECT_EQ(confirm.kind, ZN_AVISO_PREGUNTA);
    EXPECT_EQ(confirm.title, QStringLiteral("Borrar"));
    EXPECT_EQ(confirm.text, QStringLiteral("¿Seguro?"));
    EXPECT_EQ(confirm.defaultYes, 1);
    const HostCall& choice = host.calls.at(1);
    EXPECT_EQ(choice.kind, ZN_AVISO_OPCION);
    EXPECT_EQ(choice.kind, 4);
    EXPECT_EQ(choice.title, QStringLiteral("Elija"));
    EXPECT_EQ(choice.text, QStringLiteral("Empresa 1\nDos líneas\nTres"));
}

} // namespace
