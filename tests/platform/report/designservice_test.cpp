/*
 * Checks the design handler, which is shared by the whole program and so is cleared before and
 * after use, and the names under which a Report lists its data sources.
 */
#include "exceptions.h"
#include "previewservice.h"
#include "report.h"

#include <gtest/gtest.h>

using platform::report::Report;

namespace {

TEST(DesignService, WithoutHandlerRaisesWithHandlerPassesTheReportAndItsAnswer)
{
    platform::report::setDesignHandler({});
    Report report;
    EXPECT_FALSE(platform::report::hasDesignHandler());
    EXPECT_THROW(platform::report::designReport(report), platform::Exception);

    for (const bool answer : {true, false}) {
        Report* seen = nullptr;
        platform::report::setDesignHandler([&](Report& r) {
            seen = &r;
            r.reportTemplate().name = QStringLiteral("Nuevo");
            return answer;
        });
        EXPECT_TRUE(platform::report::hasDesignHandler());
        EXPECT_EQ(platform::report::designReport(report), answer);
        // The addresses match, so the handler works on the caller's own report and its changes to
        // the template stay there.
        EXPECT_EQ(seen, &report);
        EXPECT_EQ(report.reportTemplate().name, QLatin1String("Nuevo"));
    }
    platform::report::setDesignHandler({});
}

// The designer lists the sources by the names they were given.
TEST(ReportSources, NamesAsRegisteredInOrder)
{
    Report report;
    report.addDataSource(QStringLiteral("QryDatos"), nullptr);
    report.addDataSource(QStringLiteral("QryGnEmpre"), nullptr);
    report.addDataSource(QStringLiteral("QRYDATOS"), nullptr);
    // Names match without regard to case: QRYDATOS replaces QryDatos, and the new registration
    // takes its place at the end, after QryGnEmpre.
    EXPECT_EQ(report.dataSourceNames(),
              (QStringList{QStringLiteral("QryGnEmpre"), QStringLiteral("QRYDATOS")}));
    report.removeDataSource(QStringLiteral("qrygnempre"));
    EXPECT_EQ(report.dataSourceNames(), QStringList{QStringLiteral("QRYDATOS")});
}

} // namespace
