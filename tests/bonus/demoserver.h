#pragma once

#include "DemoData.h"
#include "UGnDatasets.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "sqlappserver.h"

// The demo database behind the application server, on each engine.
class DemoServerTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        summary = demo::writeDemoData(server->connection(), opcionesDemo());
    }

    // The demo's size and seed; the default demo unless a test needs another.
    virtual demo::DemoOptions opcionesDemo() const { return {}; }

    // The first column of the first row of a statement with values by position; Null for none.
    platform::Variant scalar(const QString& sql, const QList<platform::Variant>& values = {})
    {
        platform::dataset::SClientDataSet q(nullptr, QStringLiteral("QryPrueba"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        general::ReabrirConsulta(&q, sql, values);
        return q.isEmpty() ? platform::Variant::null() : q.field(0).value();
    }

    demo::DemoSummary summary;
};
