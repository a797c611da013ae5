#include "DComun.h"

namespace bonus {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;

FieldDef campo(const char* name, FieldType type, int size, const QString& label)
{
    return FieldDef{QString::fromLatin1(name), type, size, label, false};
}

void prepararQryGnEmpre(platform::dataset::SClientDataSet& qry)
{
    qry.setProviderName(QStringLiteral("DtsGnEmpre"));
    qry.setCommandText(
        QStringLiteral("select cod_empr, ini_empr, nom_empr, bmp_repo, nit_empr, pai_empr "
                       "from gn_empre where cod_empr = :PSM_COD_EMPR"));
    qry.paramByName(QStringLiteral("PSM_COD_EMPR")).setDataType(FieldType::SmallInt);
    for (const FieldDef& f :
         {campo("COD_EMPR", FieldType::SmallInt, 0, {}),
          campo("INI_EMPR", FieldType::String, 10, {}),
          campo("NOM_EMPR", FieldType::String, 80, {}), campo("BMP_REPO", FieldType::Blob, 0, {}),
          campo("NIT_EMPR", FieldType::Float, 0, {}),
          campo("PAI_EMPR", FieldType::SmallInt, 0, {})})
        qry.addFieldDef(f);
}

} // namespace bonus
