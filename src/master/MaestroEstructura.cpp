#include "MaestroEstructura.h"

#include "strutils.h"

namespace master {

using platform::dataset::FieldKind;
using platform::dataset::FieldType;

QString letraTipo(FieldType tipo)
{
    switch (tipo) {
    case FieldType::String:
        return QStringLiteral("S");
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Float:
        return QStringLiteral("N");
    case FieldType::DateTime:
        return QStringLiteral("D");
    default:
        return {};
    }
}

void PLsGn_GenerarEstructura(const platform::dataset::SClientDataSet& pQuery,
                             QList<TArregloCampos>& pLstCampos)
{
    // The company and the audit stamps are the system's, never a user's to change in a group.
    static const QStringList omitidos = {
        QStringLiteral("COD_EMPR"), QStringLiteral("ACT_USUA"), QStringLiteral("ACT_HORA"),
        QStringLiteral("ACT_ESTA"), QStringLiteral("ADJ_GUID"), QStringLiteral("CAS_CONT"),
    };
    // Reading fields changes nothing; field() only lacks a const overload.
    auto& ds = const_cast<platform::dataset::SClientDataSet&>(pQuery);
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const platform::dataset::TField& f = ds.field(i);
        if (omitidos.contains(platform::UpperCase(f.fieldName())))
            continue;
        if (f.kind() == FieldKind::Calculated || f.kind() == FieldKind::Lookup)
            continue;
        pLstCampos.append({f.fieldName(), f.displayLabel(), letraTipo(f.dataType()), QString()});
    }
}

void PLsGn_LiberarEstructura(QList<TArregloCampos>& pLstCampos)
{
    pLstCampos.clear();
}

} // namespace master
