#pragma once

#include "clientdataset.h"

#include <QString>

// Pieces the bonus data modules share.
namespace bonus {

// A declared field of a dataset, with its display label.
platform::dataset::FieldDef campo(const char* name, platform::dataset::FieldType type, int size,
                                  const QString& label);

// The company record the reports print under (provider DtsGnEmpre, parameter PSM_COD_EMPR): its
// statement, parameter type and fields.
void prepararQryGnEmpre(platform::dataset::SClientDataSet& qry);

} // namespace bonus
