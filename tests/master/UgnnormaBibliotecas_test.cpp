#include "MaestroErroresTextos.h"
#include "UgnnormaBibliotecasTextos.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "ZnPlugins.h"
#include "ZnWideStringQt.h"
#include "plugins.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace tb = master::textos_bibliotecas;
namespace tf = master::textosForma;
using platform::forms::Prompts;
using platform::plugins::Plugin;

namespace {

// The text expected when a library cannot be loaded: the common line first, then the library's own
// message.
QString sinLibreria(const QString& mensaje)
{
    return master::textos_errores::sinLibreria() + QLatin1Char('\n') + mensaje;
}

// Pointers are compared as decimal numbers, the form in which they are expected in the recorded
// lines.
QString numero(const void* p)
{
    return QString::number(reinterpret_cast<quintptr>(p));
}

// The master form with its outside libraries looked for in a folder of the test's own, empty
// until the test copies the recording stand-in there under a library's name.
class BibliotecasFormaMaestro : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_carpeta.isValid());
        // A library still loaded from an earlier test would answer in place of the one looked for
        // in the new folder.
        platform::plugins::unloadAllForTests();
        platform::plugins::setPluginFolder(m_carpeta.path());
    }
    void TearDown() override
    {
        // The base goes first, so that the libraries are unloaded only after its own teardown has
        // run.
        FormaMaestroTest::TearDown();
        platform::plugins::unloadAllForTests();
        // The temporary folder is deleted with the fixture, so the loader must stop pointing at
        // it.
        platform::plugins::setPluginFolder(QString());
    }

    QString archivo(Plugin plugin) const
    {
        return m_carpeta.path() + QLatin1Char('/') + platform::plugins::pluginName(plugin) +
               u".so"_s;
    }
    // The default permissions are 0755: everybody may read and run the file, only the owner may
    // write it. The loader refuses a library that its group may write, so a test passes other
    // permissions to provoke that.
    void instalar(Plugin plugin, QFile::Permissions permisos = QFile::ReadOwner |
                                                               QFile::WriteOwner | QFile::ExeOwner |
                                                               QFile::ReadGroup | QFile::ExeGroup |
                                                               QFile::ReadOther | QFile::ExeOther)
    {
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(archivo(plugin));
        // A failed ASSERT leaves only this helper; the calling test goes on and fails later at its
        // own checks.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZN_MASTER_RECORDER), archivo(plugin)));
        ASSERT_TRUE(QFile::setPermissions(archivo(plugin), permisos));
    }
    void instalarTodas()
    {
        for (Plugin p : {Plugin::Grafica, Plugin::Correo, Plugin::ManRepo})
            instalar(p);
    }
    // What the loaded copy of the stand-in was handed, a line per call.
    static QStringList grabacion(Plugin plugin)
    {
        // A library that was never loaded has recorded nothing, so an empty list also means "not
        // loaded".
        if (platform::plugins::handle(plugin) == nullptr)
            return {};
        using Fn = ZnWideString (*)(void);
        const ZnWideString lineas = platform::plugins::entryAs<Fn>(plugin, "ZnGrabacion")();
        const QString texto = znWideStringToQString(lineas);
        // The text handed out by the library has to be freed here, after its content has been
        // copied into the QString.
        znWideStringFree(lineas);
        // Each recorded call ends up as one entry; the empty piece after a final line break is
        // dropped, or the counts in the tests would be one too high.
        return texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Without a program the chart belongs to the form's own program. Only charts stored before the
    // menu is built appear in it.
    void grafica(int numeroGrafica, const QString& nombre, const QString& programa = {})
    {
        exec({u"INSERT INTO GN_DGRAF (FOR_DGRA, RMT_DGRA, NOM_DGRA) VALUES (:P, :N, :M)"_s,
              programa.isEmpty() ? master::TFrmBiCargo::programa() : programa, numeroGrafica,
              nombre});
    }
    QMenu* graficas() const { return form->Correo1->findChild<QMenu*>(u"MnuGraficas"_s); }
    QStringList itemsGraficas() const
    {
        // Separators are written as "-", so one list comparison checks both the items and where
        // they are divided.
        QStringList items;
        for (QAction* a : graficas()->actions())
            items << (a->isSeparator() ? u"-"_s : a->text());
        return items;
    }
    // The caption is compared whole, with its "&" and number, and a missing item gives null.
    QAction* item(const QString& caption) const
    {
        for (QAction* a : graficas()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    void abrirYConsultar()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        // The query fills the data set whose address and command text the libraries are handed.
        // The messages raised so far are then dropped, so that mensajes() tells only of the
        // library calls that follow.
        form->DBQbe1->apply();
        prompts.clear();
    }
    QStringList mensajes() const
    {
        QStringList textos;
        for (const auto& p : prompts.asked()) {
            // Checked for each message, so any prompt that is not an error fails the test that
            // reads the list.
            EXPECT_EQ(p.kind, Prompts::Kind::Error);
            textos << p.text;
        }
        return textos;
    }

private:
    QTemporaryDir m_carpeta;
};

// How a test reaches each use of a library: the form's own buttons and menu items.
struct Uso
{
    // Names the use in failure messages, and picks single uses out of the list in the rebuild
    // test.
    const char* nombre;
    Plugin plugin;
    std::function<void(master::TfrmFormaMaestro& f, QMenu& graficas)> usar;
};

// The same search as the fixture's item(), as a free function because the lambdas in usos() have
// only the form and the menu.
QAction* itemDe(QMenu& menu, const QString& caption)
{
    for (QAction* a : menu.actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

const QList<Uso>& usos()
{
    // The order is relied upon: the argument test compares the recorded calls with a list in this
    // same order, the four chart uses first, then mail, then reports.
    static const QList<Uso> lista = {
        {"insertar", Plugin::Grafica,
         [](master::TfrmFormaMaestro& f, QMenu&) { f.SpdBttnGraph->click(); }},
        {"editar", Plugin::Grafica,
         [](master::TfrmFormaMaestro&, QMenu& g) { itemDe(g, tf::menuEditar())->trigger(); }},
        {"eliminar", Plugin::Grafica,
         [](master::TfrmFormaMaestro&, QMenu& g) { itemDe(g, tf::menuEliminar())->trigger(); }},
        {"abrir", Plugin::Grafica,
         [](master::TfrmFormaMaestro&, QMenu& g) {
             // Works only if chart 7 was stored under this name before the menu was built;
             // otherwise itemDe gives null and the call crashes.
             itemDe(g, u"&7 Cargos por grado"_s)->trigger();
         }},
        {"correo", Plugin::Correo,
         [](master::TfrmFormaMaestro& f, QMenu&) { f.SpdBttnCorreo->click(); }},
        {"reportes", Plugin::ManRepo,
         [](master::TfrmFormaMaestro& f, QMenu&) { f.GenerarReportes1->trigger(); }},
    };
    return lista;
}

TEST_P(BibliotecasFormaMaestro, EachEntryGetsItsArgumentsInOrderAndNeverThePassword)
{
    // Stored before the form opens, so that the "abrir" use finds its item.
    grafica(7, u"Cargos por grado"_s);
    instalarTodas();
    abrirYConsultar();
    ASSERT_NE(form->maestro(), nullptr);
    // An empty command text would make the last argument of the mail call prove nothing.
    ASSERT_FALSE(form->maestro()->commandText().isEmpty());
    const QString ventana = QString::number(form->window()->winId());
    const QString servidor = numero(form->DCOMCnction);
    const QString datos = numero(form->maestro());
    const QString programa = master::TFrmBiCargo::programa();
    // One line per use, in the order of usos(): the entry's name and then its arguments. The "||"
    // in the mail line is the empty place where a password would stand.
    const QStringList esperadas = {
        u"FGenerarGrafica|%1|%2|%3|%4|%5"_s.arg(ventana, servidor, datos, programa, usuario),
        u"FEditarGraficaDinamica|%1|%2|%3"_s.arg(ventana, servidor, programa),
        u"FEliminarGraficaDinamica|%1|%2|%3"_s.arg(ventana, servidor, programa),
        u"FAbrirGraficaDinamica|%1|%2|7|%3|%4"_s.arg(ventana, servidor, programa, datos),
        // The password ("secreta" at the login) is handed as the empty text.
        u"FGenerarCorreo|%1|%2|%3|%4||%5"_s.arg(ventana, servidor, programa, usuario,
                                                form->maestro()->commandText()),
        u"MostrarPantalla"_s,
    };
    for (qsizetype i = 0; i < usos().size(); ++i) {
        // Set before each use to see that the use leaves no override cursor behind.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The submenu is fetched again for every use, because inserting, editing and deleting a
        // chart rebuild it.
        usos()[i].usar(*form, *graficas());
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << usos()[i].nombre;
    }
    EXPECT_TRUE(mensajes().isEmpty());
    // Each library recorded only its own calls: entries 0 to 3 are the charts, 4 the mail and 5
    // the reports.
    EXPECT_EQ(grabacion(Plugin::Grafica), esperadas.mid(0, 4));
    EXPECT_EQ(grabacion(Plugin::Correo), esperadas.mid(4, 1));
    EXPECT_EQ(grabacion(Plugin::ManRepo), esperadas.mid(5, 1));
}

TEST_P(BibliotecasFormaMaestro, TheChartsSubmenuListsTheProgramsChartsByNumber)
{
    // Numbers out of the order they are stored in; one of another program, one of the program's
    // name in other letters (compared exactly), one beyond what the chart library takes.
    grafica(10, u"Costos"_s);
    grafica(2, u"Ventas"_s);
    grafica(3, u"Ajena"_s, u"OTRO"_s);
    grafica(4, u"Minúsculas"_s, master::TFrmBiCargo::programa().toLower());
    grafica(40000, u"Fuera de rango"_s);
    // If the program's name had no capitals, the lower-case chart would belong to the same program
    // and the exact comparison would not be tested.
    ASSERT_NE(master::TFrmBiCargo::programa(), master::TFrmBiCargo::programa().toLower());
    abrirYConsultar();
    // Sorted as numbers: 2 comes before 10, while sorted as text "10" would come first.
    EXPECT_EQ(itemsGraficas(),
              (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar(), u"-"_s,
                           u"&2 Ventas"_s, u"&10 Costos"_s}));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_P(BibliotecasFormaMaestro, WithoutChartsTheSubmenuHasItsThreeItems)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    const QStringList fijos = {tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar()};
    // Unlike the rules submenu, this one is there before the first query. With no charts it also
    // has no separator.
    EXPECT_EQ(itemsGraficas(), fijos);
    form->DBQbe1->apply();
    EXPECT_EQ(itemsGraficas(), fijos);
}

TEST_P(BibliotecasFormaMaestro, ChangingAChartRebuildsTheSubmenuOpeningOneDoesNot)
{
    struct Caso
    {
        const char* uso;
        bool reconstruye;
    };
    for (const Caso& c : {Caso{"insertar", true}, Caso{"editar", true}, Caso{"eliminar", true},
                          Caso{"abrir", false}}) {
        // Every round starts with chart 7 alone, so chart 8 left by the round before cannot pass
        // for the result of a rebuild.
        exec({u"DELETE FROM GN_DGRAF"_s});
        grafica(7, u"Cargos por grado"_s);
        instalarTodas();
        abrirYConsultar();
        // What the library would have stored meanwhile.
        grafica(8, u"Nueva"_s);
        // Only the use named by the case is made, which is why exactly one recorded call is
        // expected below.
        for (const Uso& u : usos())
            if (QString::fromLatin1(u.nombre) == QLatin1String(c.uso))
                u.usar(*form, *graficas());
        EXPECT_TRUE(mensajes().isEmpty()) << c.uso;
        ASSERT_EQ(grabacion(Plugin::Grafica).size(), 1) << c.uso;
        QStringList esperados = {tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar(), u"-"_s,
                                 u"&7 Cargos por grado"_s};
        // Chart 8 was stored after the menu was built, so it can appear only through a rebuild.
        if (c.reconstruye)
            esperados << u"&8 Nueva"_s;
        EXPECT_EQ(itemsGraficas(), esperados) << c.uso;
        // The rebuilt items work as the first ones did.
        if (c.reconstruye) {
            item(u"&8 Nueva"_s)->trigger();
            // Field 3 of the recorded line, counting the entry's name as field 0, is the chart
            // number: "FAbrirGraficaDinamica|window|server|8|...". value(1) gives an empty text if
            // no second call was recorded, so the check fails without a crash.
            EXPECT_EQ(grabacion(Plugin::Grafica).value(1).section(QLatin1Char('|'), 3, 3), u"8"_s)
                << c.uso;
        }
        // The form goes before the libraries are unloaded, since it may still be using them; the
        // next round opens a new one.
        form.reset();
        platform::plugins::unloadAllForTests();
    }
}

TEST_P(BibliotecasFormaMaestro, AMissingLibraryIsToldAtEachUseAndLoadsOncePresent)
{
    grafica(7, u"Cargos por grado"_s);
    for (const Uso& u : usos()) {
        const QString mensaje = u.plugin == Plugin::Grafica  ? tb::sinGraficos()
                                : u.plugin == Plugin::Correo ? tb::sinCorreos()
                                                             : tb::sinReportes();
        abrirYConsultar();
        // Twice, because a failed load must not silence the next one: both uses have to raise the
        // same message.
        for (int vez = 0; vez < 2; ++vez) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            u.usar(*form, *graficas());
            EXPECT_FALSE(QGuiApplication::overrideCursor()) << u.nombre;
        }
        EXPECT_EQ(mensajes(), (QStringList{sinLibreria(mensaje), sinLibreria(mensaje)}))
            << u.nombre;
        // Put in place while the form is open: the next use has to look for the library again and
        // load it, without a restart.
        instalar(u.plugin);
        prompts.clear();
        u.usar(*form, *graficas());
        EXPECT_TRUE(mensajes().isEmpty()) << u.nombre;
        EXPECT_EQ(grabacion(u.plugin).size(), 1) << u.nombre;
        form.reset();
        platform::plugins::unloadAllForTests();
        // Four of the uses share the chart library, so its file must go, or the next round would
        // not start with the library missing.
        QFile::remove(archivo(u.plugin));
    }
}

TEST_P(BibliotecasFormaMaestro, ALibraryWithoutTheEntryDoesNothing)
{
    // A library that has only the report manager's entry, under each library's name.
    for (Plugin p : {Plugin::Grafica, Plugin::Correo}) {
        QFile::remove(archivo(p));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZN_FIXTURE_PLUGIN), archivo(p)));
        ASSERT_TRUE(QFile::setPermissions(archivo(p),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    grafica(7, u"Cargos por grado"_s);
    abrirYConsultar();
    // The menu before any use. Chart 8 is stored next, so a wrongly made rebuild would show as an
    // extra item.
    const QStringList antes = itemsGraficas();
    // What a rebuild would list.
    grafica(8, u"Nueva"_s);
    for (const Uso& u : usos()) {
        // The report manager's entry does exist in this library, so its use is not a case of a
        // missing entry.
        if (u.plugin == Plugin::ManRepo)
            continue;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        u.usar(*form, *graficas());
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << u.nombre;
        // Shows that the library did load, so the silence comes from the missing entry and not
        // from a library that was never found.
        EXPECT_NE(platform::plugins::handle(u.plugin), nullptr) << u.nombre;
    }
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(itemsGraficas(), antes);
}

TEST_P(BibliotecasFormaMaestro, ALibraryItsGroupMayWriteIsRefused)
{
    abrirYConsultar();
    instalar(Plugin::Correo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                 QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
    form->SpdBttnCorreo->click();
    EXPECT_EQ(mensajes(), QStringList{sinLibreria(tb::sinCorreos())});
    // The refused library must not stay loaded, even though its file was found.
    EXPECT_EQ(platform::plugins::handle(Plugin::Correo), nullptr);
    // Taking the group's permissions away is enough: the next click loads the same file in the
    // same form.
    ASSERT_TRUE(QFile::setPermissions(archivo(Plugin::Correo),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    prompts.clear();
    form->SpdBttnCorreo->click();
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(grabacion(Plugin::Correo).size(), 1);
}

TEST_P(BibliotecasFormaMaestro, TheMailItemDoesWhatTheMailButtonDoes)
{
    instalarTodas();
    abrirYConsultar();
    QAction* correo = form->Correo1->findChild<QAction*>(u"MnuCorreo"_s);
    ASSERT_NE(correo, nullptr);
    EXPECT_EQ(correo->text(), tf::menuCorreo());
    int clics = 0;
    // Counts the button's own signal. One trigger of the item and one click make 2, so the item
    // has to work through the button instead of calling the library by itself.
    QObject::connect(form->SpdBttnCorreo, &QAbstractButton::clicked, [&clics] { ++clics; });
    correo->trigger();
    form->SpdBttnCorreo->click();
    EXPECT_EQ(clics, 2);
    const QStringList lineas = grabacion(Plugin::Correo);
    ASSERT_EQ(lineas.size(), 2);
    // Both ways must hand over identical arguments, down to the last field.
    EXPECT_EQ(lineas[0], lineas[1]);
    EXPECT_TRUE(lineas[0].startsWith(u"FGenerarCorreo|"_s));
}

} // namespace

// TEST_P only describes the tests; this makes them run, once for each database engine.
ZN_INSTANTIATE_ENGINES(BibliotecasFormaMaestro);
