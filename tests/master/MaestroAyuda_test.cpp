/*
 * Checks three things: where a help document is found from a server setting and a document name,
 * what the help error page holds and how it is written, and what is read from the database about a
 * program's help and rules. The location tests build a folder tree under a temporary root and name
 * that root in TALVEX_ROOT, so expected paths come from the same place the code under test looks.
 * The database tests share one scratch dataset that starts out open and filtered, and they check
 * that a reading leaves it closed and blank, even when the reading fails.
 */
#include "MaestroAyuda.h"
#include "MaestroAyudaTextos.h"
#include "clientdataset.h"
#include "connection.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using master::DestinoAyuda;
using platform::dataset::SClientDataSet;
using Tipo = master::DestinoAyuda::Tipo;

namespace {

// The literals hold characters such as ñ and é as UTF-8 bytes; reading them as Latin-1 would give
// two characters for each.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

void crear(const QString& ruta)
{
    // QFile::open creates a file but not its folder, so the folder has to be made first.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    // A failed ASSERT returns from this helper only; the caller carries on with the test marked as
    // failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// A suite root of its own with help documents in the suite's help folder, in a "Docs" folder
// below the root and in an absolute folder outside it.
class Ubicacion : public ::testing::Test
{
protected:
    // The targets of several refusals really exist: prog.exe, the folder carpeta.htm and the link
    // enlace.txt. Their refusal therefore cannot be put down to a missing file.
    void SetUp() override
    {
        crear(raiz() + s("/Ayuda/prog01.htm"));
        crear(raiz() + s("/Ayuda/manual/uno.pdf"));
        crear(raiz() + s("/Ayuda/prog.exe"));
        crear(raiz() + s("/Ayuda/prog02.HTML"));
        crear(raiz() + s("/Docs/Ayudas/prog01.htm"));
        crear(raiz() + s("/secreto.txt"));
        crear(afuera() + s("/Ayudas/prog01.htm"));
        QDir().mkpath(raiz() + s("/Ayuda/carpeta.htm"));
        ASSERT_TRUE(QFile::link(raiz() + s("/secreto.txt"), raiz() + s("/Ayuda/enlace.txt")));
    }
    QString raiz() const { return QDir::cleanPath(m_raiz.path()); }
    QString afuera() const { return QDir::cleanPath(m_afuera.path()); }

    QTemporaryDir m_raiz;
    QTemporaryDir m_afuera;
    // Must stay below m_raiz: members are built in the order they are declared, and this one reads
    // m_raiz.path(). It is also destroyed before the folder it points to.
    testsupport::ScopedEnv m_env{"TALVEX_ROOT", m_raiz.path().toUtf8()};
};

TEST_F(Ubicacion, FindsTheDocumentWhereTheSettingPutsIt)
{
    struct Caso
    {
        const char* servidor;
        const char* documento;
        QString esperado;
    };
    // "ERROR" and an empty setting both mean the Ayuda folder of the root, while a named folder is
    // searched in its Ayudas subfolder. So "D:\Docs" with prog01.htm gives Docs/Ayudas/prog01.htm
    // below the root. The setting "docs\" has to find the folder "Docs", and blanks around the
    // document name are dropped.
    const Caso casos[] = {
        {"ERROR", "prog01.htm", raiz() + s("/Ayuda/prog01.htm")},
        {"", "prog01.htm", raiz() + s("/Ayuda/prog01.htm")},
        {"ERROR", "manual\\uno.pdf", raiz() + s("/Ayuda/manual/uno.pdf")},
        {"ERROR", " prog02.HTML ", raiz() + s("/Ayuda/prog02.HTML")},
        // A Windows folder is read below the suite root, its drive dropped.
        {"D:\\Docs", "prog01.htm", raiz() + s("/Docs/Ayudas/prog01.htm")},
        {"docs\\", "prog01.htm", raiz() + s("/Docs/Ayudas/prog01.htm")},
        {"C:\\Talvex\\Docs", "prog01.htm", raiz() + s("/Docs/Ayudas/prog01.htm")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.servidor) + " / " + c.documento);
        const DestinoAyuda d = master::ubicarAyuda(s(c.servidor), s(c.documento));
        EXPECT_EQ(d.tipo, Tipo::Documento);
        EXPECT_EQ(d.destino, c.esperado);
    }
    // An absolute folder in the local style is used as it stands, not placed below the root.
    const DestinoAyuda absoluta = master::ubicarAyuda(afuera(), s("prog01.htm"));
    EXPECT_EQ(absoluta.tipo, Tipo::Documento);
    EXPECT_EQ(absoluta.destino, afuera() + s("/Ayudas/prog01.htm"));
}

TEST_F(Ubicacion, RefusesWhatIsNotAnExistingHelpDocument)
{
    const std::pair<const char*, const char*> casos[] = {
        {"ERROR", "../secreto.txt"},        // leaves the help folder
        {"ERROR", "manual/../prog01.htm"},  // a ".." part even when it comes back
        {"ERROR", "./prog01.htm"},          //
        {"ERROR", "/etc/passwd.txt"},       // absolute
        {"ERROR", "C:\\Ayuda\\prog01.htm"}, // a drive
        {"ERROR", "prog.exe"},              // not a document
        {"ERROR", "prog01"},                // no suffix
        {"ERROR", "falta.htm"},             // does not exist
        {"ERROR", "carpeta.htm"},           // a folder
        {"ERROR", "enlace.txt"},            // a link out of the help folder
        {"Docs\\..\\..", "prog01.htm"},     // a folder setting that leaves the root
    };
    for (const auto& [servidor, documento] : casos) {
        SCOPED_TRACE(std::string(servidor) + " / " + documento);
        const DestinoAyuda d = master::ubicarAyuda(s(servidor), s(documento));
        EXPECT_EQ(d.tipo, Tipo::Rechazado);
        // A refusal carries no path, so a caller that overlooks the type has nothing to open.
        EXPECT_TRUE(d.destino.isEmpty());
    }
}

TEST_F(Ubicacion, AWebServerGetsTheNameEscaped)
{
    // Nothing is looked up on disk here, only text is built. The ñ is C3 B1 in UTF-8 and becomes
    // %C3%B1, a blank becomes %20 and a backslash a slash. The # and ? must be escaped, or they
    // would start a fragment or a query and cut the name short. A final slash in the setting does
    // not double the separator.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"http://ayudas.example/", "prog01.htm", "http://ayudas.example/Ayudas/prog01.htm"},
        {"HTTPS://ayudas.example/raiz", "manual\\año 1.pdf",
         "HTTPS://ayudas.example/raiz/Ayudas/manual/a%C3%B1o%201.pdf"},
        {"https://ayudas.example", "a#b?.htm", "https://ayudas.example/Ayudas/a%23b%3F.htm"},
    };
    for (const auto& [servidor, documento, esperado] : casos) {
        SCOPED_TRACE(servidor);
        const DestinoAyuda d = master::ubicarAyuda(s(servidor), s(documento));
        EXPECT_EQ(d.tipo, Tipo::Direccion);
        EXPECT_EQ(d.destino, s(esperado));
    }
    // The rules on ".." parts and on suffixes hold for a web server too, not just for local
    // folders.
    EXPECT_EQ(master::ubicarAyuda(s("https://ayudas.example"), s("../x.htm")).tipo,
              Tipo::Rechazado);
    EXPECT_EQ(master::ubicarAyuda(s("https://ayudas.example"), s("x.exe")).tipo, Tipo::Rechazado);
}

TEST(PaginaErrorAyuda, HasItsNineLinesWithTheDetailEscaped)
{
    // Characters beyond ASCII come out as decimal references, which keeps the page independent of
    // its encoding: ñ is U+00F1, so &#241;. The emoji is U+1F600, so &#128512;. A QString holds it
    // as two UTF-16 units, and they must be joined into one reference.
    const QByteArray pagina = master::paginaErrorAyuda(s("<a href=\"x\">Año & 'ñ'</a> 😀"));
    ASSERT_TRUE(pagina.endsWith('\n'));
    // The final line break is cut off first, as the split would otherwise yield an empty tenth
    // item.
    const QList<QByteArray> lineas = pagina.chopped(1).split('\n');
    const QList<QByteArray> esperadas{
        "<html>",
        "\t<head>",
        "\t\t<title>Ayuda no disponible</title>",
        "\t</head>",
        "\t<body BGCOLOR=\"#cbdbea\">",
        "\t  <H1><font face=\"Arial\" size=\"3\"><b>No fue posible localizar el archivo de ayuda "
        "seleccionado</b></font></H1>",
        "\t  <p><font face=\"Arial\" size=\"2\">&lt;a href=&quot;x&quot;&gt;A&#241;o &amp; "
        "&#39;&#241;&#39;&lt;/a&gt; &#128512;</font>",
        "\t</body>",
        "</html>",
    };
    EXPECT_EQ(lineas, esperadas);
    EXPECT_FALSE(pagina.contains('\r'));
    EXPECT_TRUE(master::paginaErrorAyuda(QString()).contains("size=\"2\"></font>\n"));
}

TEST(PaginaErrorAyuda, IsWrittenPrivatelyAndReplacedWhole)
{
    QTemporaryDir dir;
    const QString archivo = dir.path() + s("/nueva/zdblocal/errayuda.html");
    // The first call has to create both missing folders, and the second finds the file already
    // there. The page read back must be the second one alone, with no remains of the first.
    master::escribirPaginaErrorAyuda(archivo, s("uno.htm"));
    master::escribirPaginaErrorAyuda(archivo, s("dos.htm"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), master::paginaErrorAyuda(s("dos.htm")));
    // Only the owner may read or write the page, and only the owner may enter its folder.
    EXPECT_EQ(testsupport::mode(archivo) & 0777, 0600u);
    EXPECT_EQ(testsupport::mode(QFileInfo(archivo).absolutePath()) & 0777, 0700u);

    // A folder that cannot be made: the page is not written and the failure names the file.
    crear(dir.path() + s("/archivo"));
    // "archivo" is a plain file, so no folder can be made below it, whatever rights the user
    // running the test has.
    const QString imposible = dir.path() + s("/archivo/zdblocal/errayuda.html");
    try {
        master::escribirPaginaErrorAyuda(imposible, QString());
        ADD_FAILURE() << "no exception";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(imposible)) << e.what();
    }
}

// The scratch dataset as nobody has left it: closed, without statement or filter.
void esperaVacio(const SClientDataSet& ds)
{
    // EXPECT is used so that one run reports every property left behind, not just the first.
    EXPECT_FALSE(ds.active());
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_FALSE(ds.filtered());
    EXPECT_TRUE(ds.commandText().isEmpty());
}

// Fills the help and rule tables through the server connection and hands each test a scratch
// dataset already in use. The rules go in as 2, 1 and 10, so neither insertion order nor a sort by
// text, which would give 1, 10, 2, passes for number order.
class LecturaAyuda : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [programa, ayuda] :
             {std::pair{"BICARGO", "bicargo.htm"}, std::pair{"SINAYUDA", ""}})
            exec({s("insert into gn_progr (cod_prog, rtf_help) values (:p, :h)"), s(programa),
                  s(ayuda)});
        for (const auto& [programa, numero, nombre] :
             {std::tuple{"BICARGO", 2, "Segunda"}, std::tuple{"BICARGO", 1, "Primera "},
              std::tuple{"BICARGO", 10, "Décima"}, std::tuple{"OTRO", 3, "Ajena"}})
            exec({s("insert into gn_regla (for_regl, rmt_regl, nom_regl, ind_acti) "
                    "values (:p, :n, :m, 'A')"),
                  s(programa), numero, s(nombre)});
        temporal.setRemoteServer(dcom.get());
        temporal.setProviderName(s("DtsPTemporal"));
        // Left by someone else with a filter that would hide every row.
        temporal.setCommandText(s("select cod_prog from gn_progr"));
        temporal.open();
        temporal.setFilter(s("COD_PROG = 'ZZZ'"));
        temporal.setFiltered(true);
    }
    SClientDataSet temporal{nullptr, s("CdsTemporal")};
};

TEST_P(LecturaAyuda, FindsTheProgramsDocumentInAnyLetterCase)
{
    // The stored code is BICARGO, so the match has to ignore case.
    EXPECT_EQ(master::leerDocumentoAyuda(temporal, s("biCargo")), s("bicargo.htm"));
    esperaVacio(temporal);
    // A program without a document and a program that does not exist give the same empty answer,
    // and neither is an error.
    EXPECT_TRUE(master::leerDocumentoAyuda(temporal, s("SINAYUDA")).isEmpty());
    EXPECT_TRUE(master::leerDocumentoAyuda(temporal, s("NOESTA")).isEmpty());
    esperaVacio(temporal);
}

TEST_P(LecturaAyuda, ReadsTheProgramsRulesInNumberOrder)
{
    // Each entry is "&", the number, a blank and the name without its trailing blanks: "Primera "
    // with number 1 gives "&1 Primera". Rule 3 belongs to another program and must not appear.
    EXPECT_EQ(master::leerReglas(temporal, s("BICARGO")),
              (QStringList{s("&1 Primera"), s("&2 Segunda"), s("&10 Décima")}));
    esperaVacio(temporal);
    EXPECT_TRUE(master::leerReglas(temporal, s("SINREGLAS")).isEmpty());
    esperaVacio(temporal);
}

TEST_P(LecturaAyuda, AFailedReadingLeavesTheScratchDatasetEmpty)
{
    // With its table gone the query itself fails, which takes the reading down the path where the
    // dataset must still be cleared before the exception leaves.
    platform::db::Connection::open(settings())->exec(s("DROP TABLE GN_REGLA"));
    EXPECT_THROW(master::leerReglas(temporal, s("BICARGO")), platform::Exception);
    esperaVacio(temporal);
}

// A TEST_P body runs only through an instantiation, so the three tests above depend on this line.
ZN_INSTANTIATE_ENGINES(LecturaAyuda);

} // namespace
