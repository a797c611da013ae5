/*
 * Builds the error report of TDtmGnLibre and checks its pages, its hand-over to the preview and
 * its PDF form. SetUp stores server log rows for two sessions, opens the company dataset through
 * the application server and fills the module's run error list. PrepararRptError turns these into
 * a page model, and GenerarRptError passes such a model to the preview handler. That handler is
 * shared by the whole process, so a test that sets one relies on TearDown to remove it.
 */
#include "UGnLibre.h"
#include "clientdataset.h"
#include "clock.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "pagemodel.h"
#include "previewservice.h"
#include "renderers.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using general::TDtmGnLibre;
using platform::Variant;
using platform::dataset::SClientDataSet;

namespace {

// A company with a session of server log rows, and a run error list long enough for two pages.
class ErrorReport : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                             "values (3, 'ACME', 'Compañía de Pruebas S.A.', 900123456)")});
        // Two rows for the session that is reported and one for another, so the report has to show
        // exactly two and leave out the third.
        for (int session : {7, 7, 8})
            exec({QStringLiteral(
                      "insert into gn_dloge (cod_empr, rmt_logp, cod_usua, cod_prog, fec_proc, "
                      "rmt_thrd, "
                      "txt_erro, act_usua, act_hora, act_esta) values (3, :s, 'ADMIN', 'ZNMVAMUR', "
                      ":f, 0, :t, 'ADMIN', :f, 'A')"),
                  session, platform::TDateTime(46000),
                  QStringLiteral("registro del servidor %1").arg(session)});
        empresa.setRemoteServer(dcom.get());
        empresa.setProviderName(QStringLiteral("DtsGnEmpre"));
        empresa.setCommandText(
            QStringLiteral("select * from gn_empre where cod_empr = :PSM_COD_EMPR"));
        empresa.paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(3);
        empresa.open();

        lib.gStTituloRpt = QStringLiteral(" ");
        lib.gStRptDefinicion = QStringLiteral("Generación de prima técnica");
        lib.gStCodUsua = QStringLiteral("ADMIN");
        lib.gStCodProg = QStringLiteral("ZNmVamur");
        lib.gSmCodigoEmpresa = 3;
        // This start takes no arguments; the program and user printed on every page are the ones
        // set in the fields above.
        lib.InicLog();
        for (int i = 1; i <= 70; ++i)
            lib.GrabarLogCli(i,
                             QStringLiteral("[Microsoft]contrato %1 sin reglas de puntaje").arg(i));
        lib.GrabarLogCli(71, QStringLiteral("<img src=x> & otros"));
        // Has no number in front and is longer than the report keeps: 1500 characters go in and
        // 1024 are printed.
        lib.GrabarLogQ2Cli(QString(1500, QLatin1Char('m')));
    }
    void TearDown() override
    {
        // The handler set by the preview test refers to a local variable of that test, so it may
        // not stay installed after it; the last test also needs to find none.
        platform::report::setPreviewHandler({});
        ServerTest::TearDown();
    }

    SClientDataSet empresa{nullptr, QStringLiteral("QryGnEmpre")};
    TDtmGnLibre lib;
};

} // namespace

TEST_P(ErrorReport, ListsTheRunErrorsThenTheSessionsServerLogUnderTheCompanyHeading)
{
    // Adding half a day puts the fixed clock at noon, so the printed date does not depend on when
    // the test runs.
    platform::FixedClock clock(platform::TDateTime::encodeDate(2026, 12, 1) + 0.5);
    const platform::report::PageModel model = lib.PrepararRptError(7, empresa);
    ASSERT_GE(model.pageCount(), 2);
    const QStringList first = model.pages.first().texts();
    EXPECT_TRUE(first.contains(QStringLiteral("Compañía de Pruebas S.A.")));
    EXPECT_TRUE(first.contains(QStringLiteral("Reporte Errores")));
    EXPECT_TRUE(first.contains(QStringLiteral("Generación de prima técnica")));
    EXPECT_TRUE(first.contains(QStringLiteral("Fecha: 01/12/2026")));
    EXPECT_TRUE(first.contains(QStringLiteral("1  contrato 1 sin reglas de puntaje")));
    QStringList all;
    for (const auto& p : model.pages) {
        const QStringList t = p.texts();
        EXPECT_TRUE(t.contains(QStringLiteral("TalveX: ZNmVamur")));
        EXPECT_TRUE(t.contains(QStringLiteral("Usuario: ADMIN")));
        all << t;
    }
    // Markup in a message prints as the characters it is made of.
    EXPECT_TRUE(all.contains(QStringLiteral("71  <img src=x> & otros")));
    EXPECT_TRUE(all.contains(QString(1024, QLatin1Char('m'))));
    // The server log of the session given follows the list; other sessions do not appear.
    EXPECT_EQ(all.count(QStringLiteral("registro del servidor 7")), 2);
    EXPECT_FALSE(all.contains(QStringLiteral("registro del servidor 8")));
    // The texts are collected in page order. The long line is the last run error, so finding it
    // before the first server row proves the order of the two parts.
    EXPECT_LT(all.indexOf(QString(1024, QLatin1Char('m'))),
              all.indexOf(QStringLiteral("registro del servidor 7")));
}

TEST_P(ErrorReport, IsHandedToThePreviewAndPrintsAsAPdf)
{
    platform::report::PageModel shown;
    platform::report::setPreviewHandler([&](const platform::report::PageModel& m) { shown = m; });
    lib.GenerarRptError(7, empresa, true);
    ASSERT_GE(shown.pageCount(), 2);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        // On a build server a missing tool is a failure, so the PDF checks cannot drop out
        // unnoticed; elsewhere the test is only skipped.
        if (!qEnvironmentVariable("CI").isEmpty())
            FAIL() << "pdftotext (poppler-utils) is missing";
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("errores.pdf"));
    platform::report::renderToPdf(shown, file, {QStringLiteral("Reporte Errores"), {}, {}, {}});
    QProcess p;
    p.start(pdftotext, {file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so their number is the number of pages in the
    // PDF.
    EXPECT_EQ(text.count(QLatin1Char('\f')), shown.pageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Compañía de Pruebas S.A.")));
    EXPECT_TRUE(text.contains(QStringLiteral("contrato 70 sin reglas de puntaje")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=x> & otros")));
    EXPECT_TRUE(text.contains(QStringLiteral("Usuario: ADMIN")));
}

TEST_P(ErrorReport, WithoutAPreviewOrAServerItSaysWhy)
{
    // No handler is installed here, so even a report with data has to fail rather than vanish
    // silently. The second call fails for another reason: its company dataset has no server to
    // read from.
    EXPECT_THROW(lib.GenerarRptError(7, empresa, true), platform::Exception);
    SClientDataSet sinServidor(nullptr, QStringLiteral("QryGnEmpre"));
    sinServidor.setRemoteServer(nullptr);
    EXPECT_THROW(lib.PrepararRptError(0, sinServidor), platform::Exception);
}

ZN_INSTANTIATE_ENGINES(ErrorReport);
