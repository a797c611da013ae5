#pragma once

#include "clientdataset.h"
#include "variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace testsupport {

// An open in-memory dataset with the fields given and one row per list of values (in field
// order), positioned on its first row.
inline std::unique_ptr<platform::dataset::SClientDataSet>
makeDataset(const QString& name, const QList<platform::dataset::FieldDef>& fields,
            const QList<QList<platform::Variant>>& rows)
{
    auto ds = std::make_unique<platform::dataset::SClientDataSet>(nullptr, name);
    for (const platform::dataset::FieldDef& f : fields)
        ds->addFieldDef(f);
    ds->createDataSet();
    for (const QList<platform::Variant>& row : rows) {
        ds->append();
        for (int i = 0; i < row.size(); ++i)
            ds->field(i).setValue(row.at(i));
        ds->post();
    }
    ds->first();
    return ds;
}

} // namespace testsupport
