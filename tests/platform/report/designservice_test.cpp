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
        EXPECT_EQ(seen, &report);
        EXPECT_EQ(report.reportTemplate().name, QLatin1String("Nuevo"));
    }
    platform::report::setDesignHandler({});
}

} // namespace
