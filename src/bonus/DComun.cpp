#include "DComun.h"

#include "exceptions.h"
#include "iappserver.h"

#include <limits>

namespace bonus {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;

FieldDef campo(const char* name, FieldType type, int size, const QString& label)
{
    return FieldDef{QString::fromLatin1(name), type, size, label, false};
}

FieldDef campoMoneda(const char* name, const QString& label)
{
    FieldDef f = campo(name, FieldType::Float, 0, label);
    f.currency = true;
    return f;
}

FieldDef campoCalculado(const char* name, FieldType type, int size)
{
    return FieldDef{QString::fromLatin1(name), type, size, {}, true};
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

std::int16_t entero16(std::int64_t v, const QString& what)
{
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        throw platform::ERangeError(
            QStringLiteral("El valor %1 de %2 no cabe en un entero de 16 bits").arg(v).arg(what));
    return static_cast<std::int16_t>(v);
}

Transaccion::Transaccion(platform::appserver::IAppServer& server)
    : m_server(server), m_own(!server.inTransaction())
{
    if (m_own)
        m_server.beginTransaction();
}

Transaccion::~Transaccion()
{
    if (m_own && !m_done) {
        try {
            m_server.rollbackTransaction();
        } catch (...) { // NOLINT(bugprone-empty-catch): the first failure is the one raised
        }
    }
}

void Transaccion::commit()
{
    if (m_own)
        m_server.commitTransaction();
    m_done = true;
}

} // namespace bonus
