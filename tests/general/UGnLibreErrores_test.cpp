/*
 * Tests the error list that TDtmGnLibre keeps for a run, together with its report variables and
 * its title file. InicLog empties the list and clears gBoIndErro; GrabarLogCli and GrabarLogQ2Cli
 * then add lines and raise the flag, while CopiarErrores adds the texts of an XML data packet. The
 * tests read the result back from CdsRptErrores through lines(), so InicLog comes first wherever
 * the list is read.
 */
#include "UGnLibre.h"
#include "clientdataset.h"
#include "clock.h"
#include "exceptions.h"
#include "testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using general::TDtmGnLibre;
using platform::Variant;

namespace {

class RunErrorList : public ::testing::Test
{
protected:
    // Returns TXT_ERRO from first record to last, so the comparisons also check the order. The
    // walk moves the dataset's cursor and leaves it at the end.
    QStringList lines()
    {
        QStringList out;
        auto* ds = lib.CdsRptErrores;
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->fieldByName(QStringLiteral("TXT_ERRO")).asString();
        return out;
    }

    TDtmGnLibre lib;
};

} // namespace

TEST_F(RunErrorList, CodedLinesPutTheCodeBetweenBoldTags)
{
    lib.InicLog();
    struct Case
    {
        // A Variant, because the kind of value decides the text: 3.6 is rounded to 4, "12,5" is
        // read with a decimal comma and becomes 13, "A12b" stays as written and null leaves the
        // tags empty.
        Variant code;
        const char* message;
        const char* line;
    } cases[] = {
        {7, "Cargo sin puntaje", "<b>7</b>  Cargo sin puntaje"},
        {3.6, "  con blancos  ", "<b>4</b>  con blancos"},
        {QStringLiteral("A12b"), "x", "<b>A12b</b>  x"},
        {QStringLiteral("12,5"), "x", "<b>13</b>  x"}, // a text that reads as a number is one
        {Variant::null(), "sin código", "<b></b>  sin código"},
    };
    for (const auto& c : cases)
        lib.GrabarLogCli(c.code, QString::fromUtf8(c.message));
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromUtf8(c.line);
    EXPECT_EQ(lines(), expected);
    EXPECT_TRUE(lib.gBoIndErro);

    // The second InicLog must drop the five lines above and the flag, or one run's errors would
    // show up in the next.
    lib.InicLog();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(lib.gBoIndErro);
    // No code tags here: the driver prefixes go, and so do the blanks at both ends.
    lib.GrabarLogQ2Cli(QStringLiteral("  [Microsoft][SQL Server]Violación de clave  "));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Violación de clave")});
    EXPECT_TRUE(lib.gBoIndErro);
}

TEST_F(RunErrorList, DatabaseMessagesLoseTheDriverPrefixes)
{
    // The bracketed driver names are removed wherever they stand, as after the x in the fourth
    // case, and so is the dbo. before a table name.
    struct Case
    {
        const char* raw;
        const char* clean;
    } cases[] = {
        {"[Microsoft][SQL Server Native Client 11.0][SQL Server]Invalid column", "Invalid column"},
        {"[odbc]error en dbo.NM_VAMUR", "error en NM_VAMUR"},
        {"[FireDAC][Phys]fallo  ", "fallo  "}, // nothing else changes, trailing blanks included
        {"[SQL Server Native Client 12.0]x[SQL Server Native Client 10.0]", "x"},
        {"sin prefijos", "sin prefijos"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDtmGnLibre::LimpiarMensajeBD(QString::fromUtf8(c.raw)),
                  QString::fromUtf8(c.clean))
            << c.raw;
}

TEST_F(RunErrorList, LinesAreCutAtTheFieldSizeNeverInsideACharacter)
{
    lib.InicLog();
    lib.GrabarLogQ2Cli(QString(2000, QLatin1Char('x')));
    // "<b>1</b>  " is 10 characters; an emoji is two UTF-16 units and falls on the 1024 boundary.
    lib.GrabarLogCli(1, QString(1013, QLatin1Char('y')) + QStringLiteral("\U0001F600z"));
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).size(), 1024);
    // 10 + 1013 = 1023 units are used when the emoji starts, so just its first half would fit; the
    // whole pair is left out and the line ends one short of 1024.
    EXPECT_EQ(l.at(1).size(), 1023);
    EXPECT_FALSE(l.at(1).back().isHighSurrogate());
    // Markup in a message is kept as written; only the report decides what is markup.
    lib.GrabarLogCli(2, QStringLiteral("<img src=x>"));
    EXPECT_EQ(lines().last(), QStringLiteral("<b>2</b>  <img src=x>"));
}

TEST_F(RunErrorList, CopiesTheErrorTextsOfADataPacket)
{
    platform::dataset::SClientDataSet other;
    other.addFieldDef(
        {QStringLiteral("TEX_EROR"), platform::dataset::FieldType::Memo, 0, {}, false});
    other.createDataSet();
    for (const char* t : {"primero", "<b>9</b>  segundo"}) {
        other.append();
        other.fieldByName(QStringLiteral("TEX_EROR")).setAsString(QString::fromLatin1(t));
        other.post();
    }
    lib.InicLog();
    lib.GrabarLogCli(1, QStringLiteral("antes"));
    // The copied texts go after the line already there and are taken as written: the one that
    // brings its own code tags gets no second pair.
    lib.CopiarErrores(QString::fromUtf8(other.saveToXml()));
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("<b>1</b>  antes"), QStringLiteral("primero"),
                                    QStringLiteral("<b>9</b>  segundo")}));
    // A packet with a document type declaration is refused, and what was there stays.
    EXPECT_THROW(lib.CopiarErrores(QStringLiteral("<!DOCTYPE x [<!ENTITY a \"b\">]><DATAPACKET/>")),
                 platform::Exception);
    EXPECT_THROW(lib.CopiarErrores(QStringLiteral("no es xml")), platform::Exception);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(RunErrorList, ReportVariables)
{
    lib.gStCodUsua = QStringLiteral("ADMIN");
    lib.gStCodProg = QStringLiteral("ZNMVAMUR");
    lib.gStRptDefinicion = QStringLiteral("Generación");
    // Exactly one blank stands for the default title. An empty text and two blanks come back
    // unchanged, so trimming before the comparison would break the second and fourth cases.
    struct Case
    {
        const char* titulo;
        const char* esperado;
    } titles[] = {{" ", "Reporte Errores"},
                  {"", ""},
                  {"Errores del proceso", "Errores del proceso"},
                  {"  ", "  "}};
    for (const auto& c : titles) {
        lib.gStTituloRpt = QString::fromLatin1(c.titulo);
        Variant v;
        lib.RptErroresGetValue(QStringLiteral("gStTituloReporte"), v);
        EXPECT_EQ(v, Variant(QString::fromLatin1(c.esperado))) << "'" << c.titulo << "'";
    }
    Variant v;
    lib.RptErroresGetValue(QStringLiteral("gStNomProg"), v);
    EXPECT_EQ(v, Variant(QStringLiteral("ZNMVAMUR")));
    lib.RptErroresGetValue(QStringLiteral("gStCodUsua"), v);
    EXPECT_EQ(v, Variant(QStringLiteral("ADMIN")));
    lib.RptErroresGetValue(QStringLiteral("gStRptDefinicion"), v);
    EXPECT_EQ(v, Variant(QStringLiteral("Generación")));
    // A name that is not recognised must leave the caller's value alone; 42 would reveal an
    // overwrite or a reset to null.
    Variant untouched(42);
    lib.RptErroresGetValue(QStringLiteral("gstcodusua"), untouched); // names are case-sensitive
    lib.RptErroresGetValue(QStringLiteral("gSmCodEmpr"), untouched);
    EXPECT_EQ(untouched, Variant(42));
}

TEST_F(RunErrorList, TitleLinesGoToThePerUserErrorFile)
{
    QTemporaryDir data;
    // Set before the first GrabarTitulo, so that the file is created under the temporary
    // directory.
    const testsupport::ScopedEnv env("XDG_DATA_HOME", QFile::encodeName(data.path()));
    lib.GrabarTitulo(QStringLiteral("Proceso de prima técnica"));
    lib.GrabarTitulo(QStringLiteral("segunda"));
    QFile f(lib.archivoErrores());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both titles end in a blank and a line feed, and the second call appends instead of replacing
    // the file.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("Proceso de prima técnica \nsegunda \n"));
    EXPECT_TRUE(
        lib.archivoErrores().startsWith(data.path() + QStringLiteral("/Brevanta/Talvex/Log/")));
    EXPECT_EQ(testsupport::mode(lib.archivoErrores()), 0600U);

    platform::FixedClock clock(platform::TDateTime(46000.5));
    platform::TDateTime fin;
    // The end time comes from the clock, fixed here at 46000.5 (noon, half a day past midnight),
    // and not from the first argument.
    lib.CerrarLog(platform::TDateTime(1), fin);
    EXPECT_EQ(fin, platform::TDateTime(46000.5));
}
