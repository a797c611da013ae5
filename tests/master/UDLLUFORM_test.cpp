// The master form's entries linked into the test, beside the process module's: the login data
// they copy, the forms they create in a host widget, and how they and the process module's
// start entry keep out of each other's way.
#include "CNmVamur.h"
#include "CNmVamurTextos.h"
#include "DLLUFORM.h"
#include "DLLUFORMTextos.h"
#include "MaestroLogin.h"
#include "MaestroTextos.h"
#include "ZnWideStringQt.h"
#include "appcontext.h"
#include "demosuite.h"
#include "entrysupport.h"
#include "exceptions.h"
#include "prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace forms = platform::forms;
using entrytest::demoLogin;
using entrytest::lastError;
using entrytest::mainForm;
using entrytest::start;
using entrytest::StartForm;

namespace {

// A master form as the module's forms behave: it starts at its first show, reading the login
// data, and keeps the reason when its start-up fails.
class FormaPrueba : public QWidget
{
    Q_OBJECT

public:
    explicit FormaPrueba(QWidget* padre) : QWidget(padre) {}

    // What the next form's start-up does: fail with this text, tell the user this text, or run
    // this (the host calling the entries again from inside the start-up's message loop).
    static inline QString falloSiguiente;
    static inline QString avisoSiguiente;
    static inline std::function<void()> durante;
    // Closes seen by every form, by program read at the start-up.
    static inline QStringList cierres;

    int inicios = 0;
    QString programaLeido;
    const QString& errorInicio() const { return m_error; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        cierres << objectName();
        QWidget::closeEvent(event);
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (inicios++ > 0)
            return;
        programaLeido = master::datosLoginModulo().programa;
        if (!avisoSiguiente.isEmpty())
            forms::prompts().information(QStringLiteral("Prueba"),
                                         std::exchange(avisoSiguiente, {}));
        if (durante)
            std::exchange(durante, {})();
        m_error = std::exchange(falloSiguiente, {});
    }

private:
    QString m_error;
};

const QString Programa = QStringLiteral("PRUEBA");

// The 16 texts, each different, as the host hands them.
QStringList textosLogin(const QString& programa)
{
    QStringList t{programa};
    for (int i = 1; i < master::DatosLogin::cantidad; ++i)
        t << QStringLiteral("texto %1").arg(i);
    return t;
}

void darDatosLogin(const QStringList& textos)
{
    std::vector<const ZnWideChar*> items;
    for (const QString& t : textos)
        items.push_back(t.utf16());
    PFormLoginData(items.data(), static_cast<int32_t>(items.size()));
}

class MasterEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(suite.valid());
        master::registrarFormaMaestra<FormaPrueba>(Programa);
        host.resize(400, 300);
        host.show();
        darDatosLogin(textosLogin(Programa));
    }
    void TearDown() override
    {
        EXPECT_EQ(ZOpUnLoadDll(), 1);
        ZOpAsignarAvisos(nullptr, nullptr);
        EXPECT_EQ(prompts.unanswered(), 0);
    }

    ZnWindowHandle hostHandle() { return static_cast<ZnWindowHandle>(host.winId()); }
    FormaPrueba* create()
    {
        PFormCreate(hostHandle());
        return qobject_cast<FormaPrueba*>(master::ultimaFormaMaestra());
    }

    DemoSuite suite;
    forms::ScriptedPrompts prompts;
    QWidget host;
};

} // namespace

TEST_F(MasterEntriesTest, LoginDataAreCopiedInOrder)
{
    QStringList textos = textosLogin(QStringLiteral("BICARGO"));
    std::vector<const ZnWideChar*> items;
    for (const QString& t : textos)
        items.push_back(t.utf16());
    items[4] = nullptr; // a missing text is an empty one
    PFormLoginData(items.data(), static_cast<int32_t>(items.size()));
    ASSERT_TRUE(lastError().isEmpty()) << lastError().toStdString();
    textos.fill(QStringLiteral("cambiado")); // the host's texts are its own after the call

    const master::DatosLogin& d = master::datosLoginModulo();
    const QStringList copia = {d.programa,      d.usuario,        d.password,    d.permisos,
                               d.filtroInicial, d.textoLogin,     d.protocolo,   d.servidor,
                               d.servidorGuid,  d.servidorNombre, d.altGuid,     d.altNombre,
                               d.altIdentidad,  d.acercaFecha,    d.acercaTexto, d.alias};
    QStringList esperado = textosLogin(QStringLiteral("BICARGO"));
    esperado[4].clear();
    EXPECT_EQ(copia, esperado);
}

TEST_F(MasterEntriesTest, AnotherCountIsRefusedAndTheDataStay)
{
    for (const int cantidad : {0, 15, 17, -1}) {
        SCOPED_TRACE(cantidad);
        QStringList textos = textosLogin(QStringLiteral("OTRO"));
        while (textos.size() < 17)
            textos << QStringLiteral("de más");
        std::vector<const ZnWideChar*> items;
        for (const QString& t : textos)
            items.push_back(t.utf16());
        PFormLoginData(items.data(), cantidad);
        EXPECT_EQ(lastError(), master::textos::cantidadDatosLogin(cantidad, 16));
        EXPECT_EQ(master::datosLoginModulo().programa, Programa);
    }
    PFormLoginData(nullptr, 16);
    EXPECT_EQ(lastError(), master::textos::datosLoginSinTextos());
    EXPECT_EQ(master::datosLoginModulo().programa, Programa);

    // Good data after a refusal: no error is left for the host to read.
    const QStringList buenos = textosLogin(QStringLiteral("OTRO"));
    std::vector<const ZnWideChar*> items;
    for (const QString& t : buenos)
        items.push_back(t.utf16());
    PFormLoginData(items.data(), 16);
    EXPECT_TRUE(lastError().isEmpty()) << lastError().toStdString();
    EXPECT_EQ(master::datosLoginModulo().programa, QStringLiteral("OTRO"));
}

TEST_F(MasterEntriesTest, TheFormOfTheProgramStartsInsideTheHostWidgetAndTheLastIsKept)
{
    FormaPrueba* primera = create();
    ASSERT_NE(primera, nullptr) << lastError().toStdString();
    EXPECT_TRUE(lastError().isEmpty());
    EXPECT_EQ(primera->parentWidget(), &host);
    EXPECT_TRUE(primera->isVisible());
    EXPECT_EQ(primera->inicios, 1);
    EXPECT_EQ(primera->programaLeido, Programa);
    EXPECT_EQ(forms::ApplicationContext::mainWindow(), primera) << "messages belong to the form";

    // Program names compare as the server compares them.
    darDatosLogin(textosLogin(QStringLiteral(" prueba ")));
    QPointer<FormaPrueba> anterior = primera;
    FormaPrueba* segunda = create();
    ASSERT_NE(segunda, nullptr) << lastError().toStdString();
    EXPECT_NE(segunda, primera);
    EXPECT_FALSE(anterior.isNull()) << "every call makes a new form; the earlier one stays";
    EXPECT_EQ(master::ultimaFormaMaestra(), segunda);
}

TEST_F(MasterEntriesTest, AProgramWithoutFormOrAWindowOfNoWidgetIsRefused)
{
    darDatosLogin(textosLogin(QStringLiteral("NOEXISTE")));
    PFormCreate(hostHandle());
    EXPECT_EQ(lastError(), master::textos::formaNoRegistrada(QStringLiteral("NOEXISTE")));

    darDatosLogin(textosLogin(Programa));
    for (const ZnWindowHandle handle : {ZnWindowHandle{0}, ZnWindowHandle{0x7ffffff1}}) {
        PFormCreate(handle);
        EXPECT_EQ(lastError(), master::textos::ventanaNoEncontrada(handle));
    }
    EXPECT_FALSE(master::hayFormasMaestras());
    EXPECT_EQ(master::ultimaFormaMaestra(), nullptr);
    EXPECT_TRUE(host.findChildren<FormaPrueba*>().isEmpty());
}

TEST_F(MasterEntriesTest, AFailedStartUpLeavesItsReasonAndTheFormOnScreen)
{
    FormaPrueba::falloSiguiente = QStringLiteral("Error al iniciar sesión: sin servidor");
    FormaPrueba* forma = create();
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(lastError(), QStringLiteral("Error al iniciar sesión: sin servidor"));
    EXPECT_TRUE(forma->isVisible());

    // A factory that fails: its reason, and nothing crosses the entry.
    master::registrarFormaMaestra(QStringLiteral("ROTA"), [](QWidget*) -> QWidget* {
        throw platform::Exception(QStringLiteral("no hay con qué"));
    });
    darDatosLogin(textosLogin(QStringLiteral("ROTA")));
    PFormCreate(hostHandle());
    EXPECT_EQ(lastError(), QStringLiteral("no hay con qué"));
    EXPECT_EQ(master::ultimaFormaMaestra(), forma);
}

// A form's start-up is on the stack while its messages wait: neither a stop nor another form
// may come in between.
TEST_F(MasterEntriesTest, NoStopAndNoOtherFormWhileAFormStarts)
{
    int32_t stopped = -1;
    QString stopReason;
    QString createReason;
    FormaPrueba::durante = [&] {
        stopped = ZOpUnLoadDll();
        stopReason = lastError();
        PFormCreate(hostHandle());
        createReason = lastError();
    };
    QPointer<FormaPrueba> forma = create();
    ASSERT_FALSE(forma.isNull());
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(stopReason, bonus::msg::moduloOcupado());
    EXPECT_EQ(createReason, master::textos::formaEnCreacion());
    EXPECT_EQ(host.findChildren<FormaPrueba*>().size(), 1);
    EXPECT_EQ(forma->inicios, 1);
}

namespace {

struct HostNotice
{
    int32_t kind;
    QString text;
};

int32_t recordNotice(void* context, int32_t kind, const ZnWideChar*, const ZnWideChar* text,
                     int32_t)
{
    static_cast<QList<HostNotice>*>(context)->append({kind, znWideTextToQString(text)});
    return 0;
}

} // namespace

TEST_F(MasterEntriesTest, TheFormsMessagesReachTheHostsHandler)
{
    QList<HostNotice> notices;
    ZOpAsignarAvisos(&recordNotice, &notices);
    FormaPrueba::avisoSiguiente = QStringLiteral("Bienvenido");
    ASSERT_NE(create(), nullptr) << lastError().toStdString();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).kind, ZN_AVISO_INFORMACION);
    EXPECT_EQ(notices.at(0).text, QStringLiteral("Bienvenido"));
}

// The application context is one per process: the process module and master forms take turns.
TEST_F(MasterEntriesTest, TheProcessModuleAndMasterFormsRefuseEachOther)
{
    ASSERT_NE(start(StartForm::Counted, demoLogin()), 0u) << lastError().toStdString();
    PFormCreate(hostHandle());
    EXPECT_EQ(lastError(), master::textos::formaConModuloIniciado());
    EXPECT_FALSE(master::hayFormasMaestras());
    ASSERT_EQ(ZOpUnLoadDll(), 1);

    QPointer<FormaPrueba> forma = create();
    ASSERT_FALSE(forma.isNull()) << lastError().toStdString();
    EXPECT_EQ(start(StartForm::Terminated, demoLogin()), 0u);
    EXPECT_EQ(lastError(), bonus::msg::moduloConFormasMaestras());
    EXPECT_EQ(mainForm(), nullptr);
    EXPECT_FALSE(forma.isNull());
}

TEST_F(MasterEntriesTest, TheStopEntryFreesEveryMasterForm)
{
    QPointer<FormaPrueba> primera = create();
    QPointer<FormaPrueba> segunda = create();
    ASSERT_FALSE(primera.isNull());
    ASSERT_FALSE(segunda.isNull());
    EXPECT_EQ(ZOpUnLoadDll(), 1);
    EXPECT_TRUE(primera.isNull());
    EXPECT_TRUE(segunda.isNull());
    EXPECT_FALSE(master::hayFormasMaestras());
    EXPECT_EQ(master::ultimaFormaMaestra(), nullptr);
    EXPECT_EQ(forms::ApplicationContext::mainWindow(), nullptr);

    // With the forms gone the process module may start.
    ASSERT_NE(start(StartForm::Counted, demoLogin()), 0u) << lastError().toStdString();
}

TEST_F(MasterEntriesTest, TheStopEntryClosesAFormOnScreenBeforeFreeingIt)
{
    FormaPrueba::cierres.clear();
    FormaPrueba* abierta = create();
    FormaPrueba* cerrada = create();
    ASSERT_NE(abierta, nullptr);
    ASSERT_NE(cerrada, nullptr);
    abierta->setObjectName(QStringLiteral("abierta"));
    cerrada->setObjectName(QStringLiteral("cerrada"));
    // This one closed itself already: what a close does is done.
    cerrada->close();
    EXPECT_EQ(ZOpUnLoadDll(), 1);
    EXPECT_EQ(FormaPrueba::cierres,
              (QStringList{QStringLiteral("cerrada"), QStringLiteral("abierta")}));
    EXPECT_FALSE(master::hayFormasMaestras());
}

TEST_F(MasterEntriesTest, ALastFormDestroyedElsewhereIsForgotten)
{
    FormaPrueba* forma = create();
    ASSERT_NE(forma, nullptr);
    delete forma; // the host closed it, or freed the widget it lived in
    EXPECT_EQ(master::ultimaFormaMaestra(), nullptr);
    EXPECT_FALSE(master::hayFormasMaestras());
    ASSERT_NE(start(StartForm::Counted, demoLogin()), 0u) << lastError().toStdString();
    EXPECT_EQ(ZOpUnLoadDll(), 1);

    // A later form is the last one again.
    FormaPrueba* otra = create();
    ASSERT_NE(otra, nullptr) << lastError().toStdString();
    EXPECT_EQ(master::ultimaFormaMaestra(), otra);
}

#include "UDLLUFORM_test.moc"
