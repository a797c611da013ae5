#pragma once

#include "clientdataset.h"

#include <QList>
#include <QString>

namespace master {

// One field of the master as the group tools list it: name, label, type letter and value.
struct TArregloCampos
{
    QString lStNombCampo, lStDescCampo, lStTipoCampo, lStValoCampo;
};

// "S" text, "N" number, "D" date and time, "" anything else.
QString letraTipo(platform::dataset::FieldType tipo);
// Appends the fields a group update may change, in the dataset's order: neither the company,
// the audit stamps, the attachment key nor a calculated or lookup field.
void PLsGn_GenerarEstructura(const platform::dataset::SClientDataSet& pQuery,
                             QList<TArregloCampos>& pLstCampos);
void PLsGn_LiberarEstructura(QList<TArregloCampos>& pLstCampos);

} // namespace master
