/*
 * Checks how report templates are written to XML, read back and refused. One template built in
 * code goes through toXml() and fromXml(), and a hand written one pins the attribute names and the
 * defaults. A table of broken inputs then pairs each with the message a user would see, and the
 * last tests cover files that are missing or cannot be opened. Failures are expected as platform
 * exceptions, so the tests compare message texts and not just the fact of a throw.
 */
#include "exceptions.h"
#include "reportfixture.h"
#include "reportmessages.h"
#include "template.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttest;
using platform::Exception;
using platform::report::FrameAll;
using platform::report::FrameBottom;
using platform::report::FrameLeft;
using platform::report::Orientation;
using platform::report::PageSettings;
namespace msg = platform::report::msg;

namespace {

// A template that sets every attribute away from its default somewhere.
ReportTemplate everyFeature()
{
    ReportTemplate t;
    t.name = QStringLiteral("Listado");
    t.title = QStringLiteral("Resultado [TIT_REPO]");
    t.page.paper = QSizeF(215.9, 279.4);
    t.page.orientation = Orientation::Landscape;
    t.page.margins = QMarginsF(10, 12.5, 8, 9);
    // The leading space in the second value must survive the trip, and the second variable shows
    // that empty parts are accepted.
    t.variables = {{QStringLiteral("TIT_REPO"), QStringLiteral(" Globales"), QStringLiteral("X")},
                   {QStringLiteral("SUB_REPO"), {}, {}}};

    ReportObject logo;
    logo.kind = ReportObject::Kind::Picture;
    logo.name = QStringLiteral("Logo");
    logo.rect = QRectF(0, 0, 30, 15);
    logo.text = QStringLiteral("[QryGnEmpre.BMP_REPO]");
    logo.keepAspect = false;
    logo.alignment = Qt::AlignRight | Qt::AlignVCenter;

    // The text has leading spaces, a line break and the characters & and <, which XML has to
    // escape or could otherwise trim.
    ReportObject heading = textObject(QStringLiteral("Empresa"), QRectF(32, 0, 120, 5),
                                      QStringLiteral("  [QryGnEmpre.NOM_EMPR] & <co>\n  NIT"));
    heading.font = {QStringLiteral("Times New Roman"), 10.5, true, true, true};
    heading.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    heading.wordWrap = false;
    heading.stretch = ReportObject::Stretch::Grow;
    heading.color = QColor(10, 20, 30);
    // The alpha of 128 means that a colour written as red, green and blue alone would not compare
    // equal after reading.
    heading.fill = QColor(200, 201, 202, 128);

    ReportObject rule;
    rule.kind = ReportObject::Kind::Line;
    // A line may have no height: 259.4 by 0 has to be read back, whereas an object at x = -1 is
    // refused as bad geometry.
    rule.rect = QRectF(0, 16, 259.4, 0);
    rule.color = Qt::red;
    rule.frame.width = 0.5;

    ReportObject cell = textObject(QStringLiteral("Sueldo"), QRectF(100, 0, 22, 4),
                                   QStringLiteral("[NM_VAMUR.VAL_SUEL]"));
    cell.alignment = Qt::AlignRight | Qt::AlignTop;
    cell.format = QStringLiteral("#,##0.00");
    cell.formatKind = ReportObject::FormatKind::Number;
    cell.stretch = ReportObject::Stretch::ToBand;
    cell.frame = {FrameLeft | FrameBottom, 0.3, Qt::blue};
    cell.highlight = QStringLiteral("([LINE#] mod 2) <> 0");
    cell.highlightFill = QColor(233, 233, 233);
    cell.boldTagsOnly = true;

    ReportObject box;
    box.kind = ReportObject::Kind::Rect;
    box.rect = QRectF(0, 0, 50, 4);
    box.frame = {FrameAll, 0.2, Qt::black};
    box.fill = Qt::yellow;

    ReportObject rich;
    rich.kind = ReportObject::Kind::RichText;
    rich.name = QStringLiteral("Considerando");
    rich.rect = QRectF(0, 0, 190, 20);
    rich.text = QStringLiteral("<p align=\"center\"><b>C O N S I D E R A N D O</b></p>");
    rich.alignment = Qt::AlignJustify | Qt::AlignTop;

    ReportObject sum = textObject(QStringLiteral("Total"), QRectF(0, 0, 40, 4),
                                  QStringLiteral("[SUM(NM_PRTPD.DIA_EXPE)]"));
    sum.format = QStringLiteral("dd/mm/yyyy");
    sum.formatKind = ReportObject::FormatKind::Date;

    // Kept in a variable because the band() helper has no parameter for startNewPage.
    Band master = band(Band::Kind::MasterData, QStringLiteral("Datos"), 4,
                       QStringLiteral("NM_VAMUR"), {cell, box});
    master.startNewPage = true;
    // fromXml() refuses a master band without a data source, a detail band without a master and a
    // detail footer without a detail, so these bands depend on each other. Several bands have no
    // name, which must also be read back without an error.
    t.bands = {
        band(Band::Kind::ReportTitle, QStringLiteral("Titulo"), 10, {}, {rich}),
        band(Band::Kind::PageHeader, QStringLiteral("Encabezado"), 17, {}, {logo, heading, rule}),
        band(Band::Kind::ColumnHeader, {}, 5),
        master,
        band(Band::Kind::DetailData, QStringLiteral("Experiencia"), 4, QStringLiteral("NM_PRTPD")),
        band(Band::Kind::DetailFooter, {}, 4, {}, {sum}),
        band(Band::Kind::MasterFooter, {}, 4),
        band(Band::Kind::PageFooter, {}, 8),
        band(Band::Kind::Summary, {}, 6),
    };
    return t;
}

TEST(ReportTemplateXml, RoundTripKeepsTheLayout)
{
    const ReportTemplate t = everyFeature();
    const QByteArray xml = t.toXml();
    const ReportTemplate back = ReportTemplate::fromXml(xml);
    EXPECT_EQ(back, t);
    // Writing the copy again must give the same bytes, so saving an unchanged template does not
    // alter it.
    EXPECT_EQ(back.toXml(), xml);
    // The defaults left out of the XML come back as defaults.
    EXPECT_FALSE(xml.contains("keepAspect=\"true\""));
    // This is the heading with the spaces, the line break and the escaped characters. It is
    // compared on its own so that a failure prints the two texts.
    EXPECT_EQ(back.bands[1].objects[1].text, t.bands[1].objects[1].text);
}

TEST(ReportTemplateXml, ReadsTheDocumentedForm)
{
    // The XML declaration follows the opening of the raw string directly, since XML allows nothing
    // before it, not even a line break.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Prueba">
  <page width="279.4" height="215.9" orientation="landscape" left="5" top="6" right="7" bottom="8"/>
  <band kind="masterData" name="Filas" height="4.5" dataSource="NM_VAMUR">
    <text name="Nombre" x="1" y="0.5" width="50" height="4" size="9" bold="true" align="center"
          frame="left,right" highlight="even" highlightFill="#e9e9e9">[NM_VAMUR.NOM_EMPL] [NM_VAMUR.APE_EMPL]</text>
  </band>
</report>)";
    const ReportTemplate t = ReportTemplate::fromXml(xml);
    EXPECT_EQ(t.name, QStringLiteral("Prueba"));
    // The sheet is already given wider than high, so landscape must not turn it a second time.
    EXPECT_EQ(t.page.pageSize(), QSizeF(279.4, 215.9));
    // The origin is the left and top margin, and the size loses both margins on each axis: 5 + 7 =
    // 12 across and 6 + 8 = 14 down.
    EXPECT_EQ(t.page.printableRect(), QRectF(5, 6, 279.4 - 12, 215.9 - 14));
    ASSERT_EQ(t.bands.size(), 1);
    const Band& b = t.bands[0];
    EXPECT_EQ(b.kind, Band::Kind::MasterData);
    EXPECT_EQ(b.dataSource, QStringLiteral("NM_VAMUR"));
    EXPECT_DOUBLE_EQ(b.height, 4.5);
    ASSERT_EQ(b.objects.size(), 1);
    const ReportObject& o = b.objects[0];
    EXPECT_EQ(o.rect, QRectF(1, 0.5, 50, 4));
    // The family is not in the XML, so this is the default, while the size and the bold flag
    // beside it were given.
    EXPECT_EQ(o.font.family, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(o.font.pointSize, 9);
    EXPECT_TRUE(o.font.bold);
    // The align attribute sets just the horizontal part here. The vertical part falls back to the
    // top.
    EXPECT_EQ(o.alignment, int(Qt::AlignHCenter | Qt::AlignTop));
    EXPECT_EQ(o.frame.sides, platform::report::FrameLeft | platform::report::FrameRight);
    EXPECT_EQ(o.highlightFill, QColor(233, 233, 233));
    EXPECT_EQ(o.text, QStringLiteral("[NM_VAMUR.NOM_EMPL] [NM_VAMUR.APE_EMPL]"));
}

TEST(ReportTemplateXml, OrientationTurnsTheSheet)
{
    PageSettings page;
    // The same sheet is given with its sides in either order. Portrait must put the short side
    // across and landscape the long one, so the orientation decides and not the order in which the
    // sides are stored.
    for (const QSizeF paper : {QSizeF(215.9, 279.4), QSizeF(279.4, 215.9)}) {
        page.paper = paper;
        page.orientation = Orientation::Portrait;
        EXPECT_EQ(page.pageSize(), QSizeF(215.9, 279.4));
        page.orientation = Orientation::Landscape;
        EXPECT_EQ(page.pageSize(), QSizeF(279.4, 215.9));
    }
}

TEST(ReportTemplateXml, RefusesBadInput)
{
    const QString notXml = QStringLiteral("La plantilla del reporte no es un XML válido");
    // Each row breaks one rule, so the message shows which check stopped it. A DOCTYPE is refused
    // as such, and without one the entity &big; is undeclared and the text is no longer valid XML.
    // The numbers passed to the messages are lines in the input: banda is reported at 2 because a
    // line break comes before it. The last row is one byte over the limit and holds only spaces,
    // so the size has to be checked before the parser runs.
    const struct
    {
        QByteArray xml;
        QString message; // the whole message, or its start
    } cases[] = {
        {R"(<?xml version="1.0"?><!DOCTYPE report [<!ENTITY big "x">]><report version="1"/>)",
         msg::templateHasDoctype()},
        {R"(<!DOCTYPE report SYSTEM "file:///etc/passwd"><report version="1"/>)",
         msg::templateHasDoctype()},
        {R"(<report version="1" name="&big;"/>)", notXml},
        {R"(<report version="1"><band kind="summary" height="4">)", notXml},
        {R"(<report version="1"/><report version="1"/>)", notXml},
        {"", notXml},
        {"<informe/>", msg::templateNoRoot()},
        {R"(<report version="2"/>)", msg::templateVersion(QStringLiteral("2"))},
        {R"(<report/>)", msg::templateVersion(QString())},
        {"<report version=\"1\">\n<banda/></report>",
         msg::unknownElement(QStringLiteral("banda"), 2)},
        {R"(<report version="1"><page colour="red"/></report>)",
         msg::unknownAttribute(QStringLiteral("colour"), QStringLiteral("page"), 1)},
        {R"(<report version="1"><page width="ancho"/></report>)",
         msg::badAttribute(QStringLiteral("width"), QStringLiteral("ancho"), 1)},
        {R"(<report version="1"><band kind="grupo" height="4"/></report>)",
         msg::badAttribute(QStringLiteral("kind"), QStringLiteral("grupo"), 1)},
        {R"(<report version="1"><band kind="summary"/></report>)",
         msg::missingAttribute(QStringLiteral("height"), QStringLiteral("band"), 1)},
        {R"(<report version="1"><band kind="summary" height="4"><text x="0" y="0" width="1" height="1" bold="si"/></band></report>)",
         msg::badAttribute(QStringLiteral("bold"), QStringLiteral("si"), 1)},
        {R"(<report version="1"><band kind="summary" height="4"><text x="0" y="0" width="1" height="1"><b/></text></band></report>)",
         notXml},
        {R"(<report version="1">texto suelto</report>)", notXml},
        {R"(<report version="1"><band kind="masterData" name="Filas" height="4"/></report>)",
         msg::bandWithoutSource(QStringLiteral("Filas"))},
        {R"(<report version="1"><band kind="detailData" name="Det" height="4" dataSource="D"/></report>)",
         msg::detailWithoutMaster(QStringLiteral("Det"))},
        {R"(<report version="1"><band kind="masterData" height="4" dataSource="M"/><band kind="detailFooter" name="Pie" height="4"/></report>)",
         msg::footerWithoutDetail(QStringLiteral("Pie"))},
        {R"(<report version="1"><band kind="summary" height="4"><text name="T" x="0" y="0" width="1" height="1">[A.B</text></band></report>)",
         msg::inObject(QStringLiteral("T"), msg::unclosedExpression(QStringLiteral("[A.B")))},
        {R"(<report version="1"><band kind="summary" height="4"><text name="T" x="0" y="0" width="1" height="1" highlight="odd or"/></band></report>)",
         msg::inObject(QStringLiteral("T"),
                       msg::badCondition(QStringLiteral("odd or"),
                                         QStringLiteral("se esperaba un valor al final")))},
        {R"(<report version="1"><band kind="summary" height="4"><text name="T" x="-1" y="0" width="1" height="1"/></band></report>)",
         msg::badGeometry(QStringLiteral("T"))},
        {R"(<report version="1"><page left="120" right="120"/></report>)", msg::badPage()},
        {QByteArray(ReportTemplate::maxXmlSize + 1, ' '),
         msg::templateTooLarge(ReportTemplate::maxXmlSize)},
    };
    for (const auto& c : cases) {
        try {
            ReportTemplate::fromXml(c.xml);
            // Does not stop the loop, so the remaining rows are still tried. The input is cut to
            // 200 bytes because the oversized row would flood the output.
            ADD_FAILURE() << "accepted: " << c.xml.left(200).toStdString();
        } catch (const Exception& e) {
            // Compares the start alone, since some messages go on with a detail that the table
            // does not spell out.
            EXPECT_TRUE(e.message().startsWith(c.message))
                << e.message().toStdString() << "\n for: " << c.xml.left(200).toStdString();
        }
    }
}

TEST(ReportTemplateXml, MissingFileIsReported)
{
    try {
        ReportTemplate::fromFile(QStringLiteral("/nonexistent/plantilla.xml"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const Exception& e) {
        // What follows the path is the reason for the failure, which is not compared.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(
            "No se pudo leer la plantilla del reporte '/nonexistent/plantilla.xml'")))
            << e.message().toStdString();
    }
    // An unknown built-in name must throw too, and not give back an empty template.
    EXPECT_THROW(ReportTemplate::builtin(QStringLiteral("NoExiste")), Exception);
}

TEST(ReportTemplateXml, AFileThatCannotBeOpenedForLackOfDescriptorsIsOutOfResources)
{
    // A file that exists: only the lack of descriptors keeps it from opening.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("plantilla.xml"));
    {
        // The inner block closes the file before the descriptors are used up, so the text is
        // written out and its own descriptor is released.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Report/>");
    }
    QString mensaje;
    try {
        // Lives inside the try block, so when fromFile() throws it is destroyed before a handler
        // runs. The handlers and the removal of the temporary directory therefore have descriptors
        // again.
        const testsupport::NoFreeDescriptors sinDescriptores;
        ReportTemplate::fromFile(path);
    } catch (const platform::EOutOfResources& e) {
        // This handler comes before the general one, which then gets only other failures and
        // reports them as wrong.
        mensaje = e.message();
    } catch (const Exception& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    // If nothing was thrown the message is still empty and this check fails, so no separate
    // failure is needed after the call.
    EXPECT_TRUE(mensaje.startsWith(
        QStringLiteral("Recursos del sistema agotados al abrir '%1': ").arg(path)))
        << mensaje.toStdString();
}

} // namespace
