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

namespace {

const QString PuntoContrato = QStringLiteral("contrato");

} // namespace

TGrupoContratos::TGrupoContratos(platform::appserver::IAppServer& server, int maximo,
                                 std::chrono::milliseconds plazo)
    : m_server(server), m_maximo(maximo < 1 ? 1 : maximo), m_plazo(plazo)
{}

TGrupoContratos::~TGrupoContratos()
{
    abandonar();
}

void TGrupoContratos::contrato(const std::function<void()>& trabajo)
{
    if (!m_abierto) {
        m_server.beginTransaction();
        m_abierto = true;
        m_pendientes = 0;
        m_desde.start();
    }
    ++m_pendientes;
    m_server.savepoint(PuntoContrato);
    const qint64 perdidas = m_server.lostAccessCount();
    try {
        trabajo();
    } catch (...) {
        // Without the database the whole group is gone: nothing to undo, and the reason of the
        // loss stays the failure's own.
        if (m_server.lostAccessCount() == perdidas) {
            try {
                m_server.rollbackToSavepoint(PuntoContrato);
                m_server.releaseSavepoint(PuntoContrato);
            } catch (...) { // NOLINT(bugprone-empty-catch): the first failure is raised
            }
        }
        throw;
    }
    m_server.releaseSavepoint(PuntoContrato);
}

void TGrupoContratos::confirmarSiToca()
{
    if (m_abierto && (m_pendientes >= m_maximo || m_desde.elapsed() >= m_plazo.count()))
        confirmar();
}

void TGrupoContratos::confirmar()
{
    if (!m_abierto)
        return;
    m_abierto = false;
    const int pendientes = m_pendientes;
    m_pendientes = 0;
    try {
        m_server.commitTransaction();
    } catch (...) {
        abandonarTransaccion();
        throw;
    }
    m_confirmados += pendientes;
    // The group's pages are copied from the log into the file now, a group at a time, so that
    // no later commit stops to copy thousands of them at once (nor the end of the run). One
    // that cannot copy now (another user reading) leaves them for the next.
    try {
        m_server.checkpoint();
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch)
    }
}

void TGrupoContratos::abandonar() noexcept
{
    if (!m_abierto)
        return;
    m_abierto = false;
    m_pendientes = 0;
    abandonarTransaccion();
}

void TGrupoContratos::abandonarTransaccion() noexcept
{
    try {
        if (m_server.inTransaction())
            m_server.rollbackTransaction();
    } catch (...) { // NOLINT(bugprone-empty-catch): a connection that is gone undid it already
    }
}

} // namespace bonus
