#pragma once

#include "DNmVamur.h"
#include "UGnLibre.h"
#include "clientdataset.h"

#include <memory>

// The calculation data module wired as the main form wires it: its scratch dataset CdsTemporal on
// the connection, and the general data module for the day counts and the run error list.
inline void crearModuloCalculo(platform::dataset::SDCOMConnection* dcom,
                               std::unique_ptr<platform::dataset::SClientDataSet>& cds,
                               std::unique_ptr<general::TDtmGnLibre>& lib,
                               std::unique_ptr<bonus::TDtmNmVamur>& dtm)
{
    cds =
        std::make_unique<platform::dataset::SClientDataSet>(nullptr, QStringLiteral("CdsTemporal"));
    cds->setRemoteServer(dcom);
    cds->setProviderName(QStringLiteral("DtsPTemporal"));
    dtm = std::make_unique<bonus::TDtmNmVamur>(nullptr, dcom, cds.get());
    lib = std::make_unique<general::TDtmGnLibre>();
    dtm->setGnLibre(lib.get());
}
