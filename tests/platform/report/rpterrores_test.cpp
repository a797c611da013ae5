/*
 * Prepares the built-in error list report with sixty rows and checks the laid out pages without
 * drawing them. The data sets, the fixed clock and the variable callback supply what the template
 * prints, and prepare() turns them into a PageModel. The checks then go from the whole model to
 * each page, where a line counter that runs on over the page break ties each row to its number and
 * its stripe.
 */
#include "clock.h"
#include "report.h"
#include "reportfixture.h"
#include "testsupport.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace reporttest;
using platform::FixedClock;
using platform::TDateTime;
using platform::report::Report;

namespace {

// The picture is twice as wide as it is high, which is the ratio the logo check on each page
// relies on. It is encoded as PNG because the blob field holds file bytes, not an image.
QByteArray logoPng()
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return bytes;
}

TEST(RptErrores, LaysOutSixtyErrorsOverTwoPages)
{
    // The report is never handed this clock, yet the pages must show 14/03/2026 and 08:30:00, so
    // it has to stay in scope through prepare().
    const FixedClock clock(TDateTime::encodeDate(2026, 3, 14) +
                           TDateTime::encodeTime(8, 30, 0, 0).value());
    const ReportTemplate t = ReportTemplate::builtin(QStringLiteral("RptErrores"));
    EXPECT_EQ(t.page.pageSize(), QSizeF(215.9, 279.4));
    EXPECT_EQ(t.page.margins, QMarginsF(10, 10, 10, 10));
    EXPECT_EQ(ReportTemplate::fromXml(t.toXml()), t);

    const auto company = makeDataset(
        QStringLiteral("QryGnEmpre"),
        {{QStringLiteral("COD_EMPR"), FieldType::Integer, 0, {}, false},
         {QStringLiteral("NOM_EMPR"), FieldType::String, 80, {}, false},
         {QStringLiteral("NIT_EMPR"), FieldType::Float, 0, {}, false},
         {QStringLiteral("BMP_REPO"), FieldType::Blob, 0, {}, false}},
        {{Variant(1), Variant(QStringLiteral("Otra empresa")), Variant(800.0), Variant::null()},
         {Variant(2), Variant(QStringLiteral("Empresa de Prueba S.A.")), Variant(900123456.0),
          Variant(logoPng())}});
    // The first row has another name and no logo, so a report that went back to the first record
    // would fail the text and logo checks.
    company->setRecNo(2);
    QStringList errors;
    QStringList expected;
    for (int i = 1; i <= 60; ++i) {
        errors << QStringLiteral("<b>%1</b> Cargo sin puntaje para el empleado %1").arg(i);
        // Both %1 markers take the same number, since arg() replaces each occurrence of the lowest
        // marker. The bold tags are absent because textsNamed() gives plain text.
        expected << QStringLiteral("%1 Cargo sin puntaje para el empleado %1").arg(i);
    }
    const QList<FieldDef> errorFields = {
        {QStringLiteral("TXT_ERRO"), FieldType::String, 1024, {}, false}};
    QList<QList<Variant>> errorRows;
    for (const QString& e : errors)
        errorRows.append({Variant(e)});
    const auto list = makeDataset(QStringLiteral("CdsRptErrores"), errorFields, errorRows);
    // With no rows, the object bound to this set must not appear at all.
    const auto serverLog = makeDataset(QStringLiteral("QryGnDloge"), errorFields, {});

    // The report gets plain pointers. The data sets remain owned by the variables above, which are
    // declared first and so outlive it.
    Report report(t);
    report.addDataSource(QStringLiteral("QryGnEmpre"), company.get());
    report.addDataSource(QStringLiteral("CdsRptErrores"), list.get());
    report.addDataSource(QStringLiteral("QryGnDloge"), serverLog.get());
    report.setVariableCallback([](const QString& name, platform::Variant& value) {
        const QHash<QString, QString> answers = {
            {QStringLiteral("gStTituloReporte"), QStringLiteral("Errores del proceso")},
            {QStringLiteral("gStRptDefinicion"), QStringLiteral("Prima técnica")},
            {QStringLiteral("gStNomProg"), QStringLiteral("ZNmVamur")},
            {QStringLiteral("gStCodUsua"), QStringLiteral("ADMIN")}};
        // Returning false tells the report that this callback has no value for the name.
        if (!answers.contains(name))
            return false;
        value = Variant(answers.value(name));
        return true;
    });
    const PageModel model = report.prepare();

    EXPECT_EQ(model.title, QStringLiteral("Errores del proceso"));
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(textsNamed(model, QStringLiteral("TxtErro")), expected);
    EXPECT_TRUE(textsNamed(model, QStringLiteral("TxtErroServidor")).isEmpty());
    EXPECT_EQ(company->recNo(), 2) << "the company row is read, not walked";

    // Not reset between pages: if page one ends at line n, page two must begin at n + 1, with the
    // stripe that number calls for.
    int line = 0;
    for (int p = 0; p < 2; ++p) {
        const Page& page = model.pages[p];
        const QStringList texts = page.texts();
        for (const QString& s :
             {QStringLiteral("Empresa de Prueba S.A."), QStringLiteral("NIT: 900123456"),
              QStringLiteral("Errores del proceso"), QStringLiteral("Prima técnica"),
              QStringLiteral("Página: %1").arg(p + 1), QStringLiteral("Fecha: 14/03/2026"),
              QStringLiteral("Hora: 08:30:00"), QStringLiteral("Usuario: ADMIN"),
              QStringLiteral("TalveX: ZNmVamur"),
              QStringLiteral("Gestión Administrativa de Recursos Humanos"),
              QStringLiteral("Brevanta")})
            EXPECT_TRUE(texts.contains(s)) << s.toStdString() << " on page " << p + 1;

        const auto logo = itemsNamed(page, QStringLiteral("Logo"));
        ASSERT_EQ(logo.size(), 1);
        EXPECT_EQ(logo[0]->kind, PageItem::Kind::Image);
        EXPECT_DOUBLE_EQ(logo[0]->rect.width(), 2 * logo[0]->rect.height()) << "aspect kept";

        const auto rows = itemsNamed(page, QStringLiteral("TxtErro"));
        ASSERT_FALSE(rows.isEmpty()) << "page " << p + 1;
        const auto footer = itemsNamed(page, QStringLiteral("Usuario"));
        ASSERT_EQ(footer.size(), 1);
        // itemsNamed() sorts top to bottom, so the last row is the lowest one. It may touch the
        // footer but not run into it.
        EXPECT_LE(rows.back()->rect.bottom(), footer[0]->rect.top() + 1e-9);
        for (const PageItem* row : rows) {
            ++line;
            EXPECT_EQ(row->kind, PageItem::Kind::RichText);
            EXPECT_TRUE(row->text.contains(QStringLiteral("<b>%1</b>").arg(line)));
            // Odd lines are grey. Even lines have an invalid QColor, which stands for no fill.
            EXPECT_EQ(row->fill, line % 2 == 1 ? QColor(233, 233, 233) : QColor())
                << "line " << line;
        }
    }
    const auto heading = itemsNamed(model.pages[0], QStringLiteral("NomEmpr"));
    ASSERT_EQ(heading.size(), 1);
    EXPECT_TRUE(heading[0]->font.bold);
    EXPECT_DOUBLE_EQ(heading[0]->font.pointSize, 10);
    const auto maker = itemsNamed(model.pages[0], QStringLiteral("Fabricante"));
    ASSERT_EQ(maker.size(), 1);
    EXPECT_TRUE(maker[0]->font.italic);
}

} // namespace
