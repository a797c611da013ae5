#pragma once

#include "connection.h"
#include "tdatetime.h"

#include <QStringList>
#include <QtGlobal>

namespace demo {

struct DemoOptions
{
    // Total contracts over both companies. Counts below the number of hand-made contracts are
    // raised to it; everything above is generated.
    int contracts = 60;
    // The same seed and count give byte-identical data.
    quint32 seed = 20261230;
    // The date the demo is meant to be run on: hiring dates, requests, absences and the
    // hand-made cases are placed relative to it.
    platform::TDateTime processDate = platform::TDateTime::encodeDate(2026, 12, 1);
};

struct DemoSummary
{
    int companies = 0;
    int employees = 0;
    int contracts = 0;
    // Requests the process lists: rows of NM_PRTSO whose PRO_CESA is "N".
    int pendingRequests = 0;
    // One line per hand-made contract: company, contract, employee and what it shows.
    QStringList notes;
};

// Fills a database whose schema already exists (and holds no demo rows yet) with two companies,
// their bonus parameters and scoring rules, employees, contracts, education, work history,
// absences, requests and salary history. Runs in transactions of its own of a few thousand rows
// each, or inside the caller's transaction when one is open. Raises DbError on a failed insert;
// its own open transaction is rolled back.
DemoSummary writeDemoData(platform::db::Connection& c, const DemoOptions& o);

// The demo rows of the tables that the schema step to `version` brought (version 3: user DEMO's
// rights on the module's program), for a demo database upgraded from an earlier version: called
// inside the upgrade's transaction, after the step. A new demo database gets them from
// writeDemoData.
void writeDemoStepRows(platform::db::Connection& c, int version, const DemoOptions& o = {});

// The report logo stored in GN_EMPRE.BMP_REPO of a demo company (1 or 2): a small PNG picture.
QByteArray demoLogo(int company);

} // namespace demo
