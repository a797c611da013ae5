/*
 * Tests the master form's help action and its rules submenu. A row of GN_PROGR names the program's
 * document, help.ini may move the place where it is looked for, and the form then hands a path to
 * the document opener or an address to the desktop's web handler. The fixture replaces both ends
 * with recorders, so nothing really opens and a test compares what was handed over. Program root
 * and user data both lie in a temporary folder, set through environment variables before the form
 * is opened.
 */
#include "MaestroAyuda.h"
#include "MaestroAyudaTextos.h"
#include "ULocalAppData.h"
#include "UgnnormaPrueba.h"
#include "UgnnormaTextos.h"
#include "desktop.h"
#include "inifile.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tf = master::textosForma;
using platform::forms::Apertura;

namespace {

// Receives the addresses the form hands to the desktop.
class ReceptorDirecciones : public QObject
{
    Q_OBJECT
public:
    QStringList abiertas;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as text in SetUp, so a rename here
    // compiles and fails only at run time.
    void abrir(const QUrl& url) { abiertas << url.toString(QUrl::FullyEncoded); }
};

// The master form over its own suite folder, with the desktop's opener and web handler
// replaced by recorders.
class AyudaForma : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        platform::forms::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return Apertura::Abierto;
        });
        // The handler points at a member of the fixture, so TearDown must unset it before the
        // fixture is destroyed.
        QDesktopServices::setUrlHandler(u"https"_s, &receptor, "abrir");
        QDir().mkpath(raiz() + u"/Ayuda"_s);
        QFile f(raiz() + u"/Ayuda/bicargo.htm"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
        // Left by an earlier test in the same data folder.
        QFile::remove(pagina());
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(u"https"_s);
        // The recorder captured `this` and must not outlive the fixture.
        platform::forms::setDocumentOpener({});
        FormaMaestroTest::TearDown();
    }
    QString raiz() const { return QDir::cleanPath(m_raiz.path()); }
    void ayuda(const char* documento)
    {
        // The program's code is stored in lower case, so the document is found only if the lookup
        // ignores letter case.
        exec({u"INSERT INTO GN_PROGR (COD_PROG, RTF_HELP) VALUES (:P, :H)"_s,
              master::TFrmBiCargo::programa().toLower(), QString::fromUtf8(documento)});
    }
    void servidor(const QString& valor)
    {
        // The folder is made here because a test root starts without it. Tests call this with the
        // form already open, so the setting has to be read at each use of the help.
        QDir().mkpath(raiz() + u"/Version"_s);
        platform::IniFile ini(raiz() + u"/Version/help.ini"_s);
        ini.writeString(u"AYUDAS"_s, u"ServidorWeb"_s, valor);
        ini.save();
    }
    QString pagina() const
    {
        return general::GetProductAppDataPath(u"zdblocal/errayuda.html"_s, false);
    }
    QByteArray leerPagina() const
    {
        QFile f(pagina());
        // A page that is missing or cannot be read comes back empty, which makes the comparison
        // fail instead of the test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay above the two environment members: they read its path when they are built, and
    // going in reverse order they put the variables back before the folder is deleted.
    QTemporaryDir m_raiz;
    testsupport::ScopedEnv m_env{"TALVEX_ROOT", m_raiz.path().toUtf8()};
    // The page goes to the per-user data folder; the test binary's other processes (the other
    // engine's cases run at the same time) must not share it.
    testsupport::ScopedEnv m_datos{"XDG_DATA_HOME", (m_raiz.path() + u"/datos"_s).toUtf8()};
    QStringList abiertos;
    ReceptorDirecciones receptor;
};

class AyudaFormaMaestro : public AyudaForma
{};

TEST_P(AyudaFormaMaestro, OpensTheProgramsDocumentFoundInAnyLetterCase)
{
    ayuda("bicargo.htm");
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    form->Ayuda1->trigger();
    EXPECT_EQ(abiertos, QStringList{raiz() + u"/Ayuda/bicargo.htm"_s});
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_FALSE(QFile::exists(pagina()));
}

TEST_P(AyudaFormaMaestro, WithoutADocumentShowsTheMissingHelpPage)
{
    // No row for the program, then a row without a document, then refused and missing ones:
    // the page, with the name looked for as its detail.
    struct Caso
    {
        // The empty text is a different case from null: the row exists and names no document.
        const char* documento; // null: no row
        const char* detalle;
    };
    const Caso casos[] = {{nullptr, ""},
                          {"", ""},
                          {"../secreto.txt", "../secreto.txt"},
                          {"falta.htm", "falta.htm"},
                          {"prog.sh", "prog.sh"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento ? c.documento : "(no row)");
        // The form is opened in the first round and kept, while the row changes under it, so the
        // document has to be looked up at each trigger.
        exec({u"DELETE FROM GN_PROGR"_s});
        if (c.documento)
            ayuda(c.documento);
        abiertos.clear();
        if (!form)
            abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->Ayuda1->trigger();
        // What opens is the error page itself, through the same opener as a real document.
        EXPECT_EQ(abiertos, QStringList{pagina()});
        EXPECT_EQ(leerPagina(), master::paginaErrorAyuda(QString::fromUtf8(c.detalle)));
        // Only the owner may read or write the page: group and others get no bits.
        EXPECT_EQ(testsupport::mode(pagina()) & 0777, 0600u);
    }
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(AyudaFormaMaestro, TheSettingMovesTheHelpToAFolderOrAWebServer)
{
    ayuda("bicargo.htm");
    QDir().mkpath(raiz() + u"/Docs/Ayudas"_s);
    // The copy makes the document exist in the place the setting leads to, so the path found there
    // is not the error page.
    ASSERT_TRUE(
        QFile::copy(raiz() + u"/Ayuda/bicargo.htm"_s, raiz() + u"/Docs/Ayudas/bicargo.htm"_s));
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // The drive letter is dropped and the rest is taken under the root, with "Ayudas" added:
    // D:\Docs gives <root>/Docs/Ayudas.
    servidor(u"D:\\Docs"_s);
    form->Ayuda1->trigger();
    EXPECT_EQ(abiertos, QStringList{raiz() + u"/Docs/Ayudas/bicargo.htm"_s});

    // "ERROR" reads as no setting.
    abiertos.clear();
    servidor(u"ERROR"_s);
    form->Ayuda1->trigger();
    EXPECT_EQ(abiertos, QStringList{raiz() + u"/Ayuda/bicargo.htm"_s});

    abiertos.clear();
    servidor(u"https://ayudas.example"_s);
    form->Ayuda1->trigger();
    // A web address must go to the URL handler alone; the document opener hears nothing.
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(receptor.abiertas, QStringList{u"https://ayudas.example/Ayudas/bicargo.htm"_s});
}

TEST_P(AyudaFormaMaestro, APageThatCannotBeWrittenIsToldAndNothingOpens)
{
    // No document is stored for the program, so the help needs the error page, and that is what
    // cannot be written.
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // A file where the page's folder should be.
    const QString carpeta = QFileInfo(pagina()).absolutePath();
    QDir(carpeta).removeRecursively();
    // removeRecursively may have found nothing to remove, and the file can be created only if the
    // folder above it exists.
    QDir().mkpath(QFileInfo(carpeta).absolutePath());
    {
        QFile f(carpeta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    form->Ayuda1->trigger();
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_EQ(prompts.asked().size(), 1);
    // The message has to name the page that could not be written.
    EXPECT_TRUE(prompts.asked().front().text.contains(pagina()))
        << prompts.asked().front().text.toStdString();
    QFile::remove(carpeta);
}

TEST_P(AyudaFormaMaestro, TheRulesMenuIsBuiltHiddenAtTheFirstQuery)
{
    // Stored as 2 and then 1, so the menu order 1, 2 shows that the rules are sorted by number.
    for (const auto& [numero, nombre] : {std::pair{2, "Tope"}, std::pair{1, "Mínimo"}})
        exec({u"INSERT INTO GN_REGLA (FOR_REGL, RMT_REGL, NOM_REGL, IND_ACTI) "
              u"VALUES (:P, :N, :M, 'A')"_s,
              master::TFrmBiCargo::programa(), numero, QString::fromUtf8(nombre)});
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    // Opening the form does not build the submenu yet; the first query does.
    EXPECT_EQ(form->Correo1->findChild<QMenu*>(u"MnuReglas"_s), nullptr);
    form->DBQbe1->apply();
    const auto* reglas = form->Correo1->findChild<QMenu*>(u"MnuReglas"_s);
    ASSERT_NE(reglas, nullptr);
    EXPECT_FALSE(reglas->menuAction()->isVisible());
    EXPECT_EQ(form->Correo1->actions().last(), reglas->menuAction());
    QStringList items;
    for (QAction* a : reglas->actions())
        items << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(items, (QStringList{tf::menuInsertar(), tf::menuEliminar(), tf::menuEditar(), u"-"_s,
                                  u"&1 Mínimo"_s, u"&2 Tope"_s}));
    // No wait cursor may be left over from the query.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

ZN_INSTANTIATE_ENGINES(AyudaFormaMaestro);

} // namespace

#include "UgnnormaAyuda_test.moc"
