#include "transactionscope.h"

#include "connection.h"

namespace platform::db {

TransactionScope::TransactionScope(Connection& connection)
    : m_connection(connection), m_owns(!connection.inTransaction())
{
    if (m_owns)
        m_connection.begin();
}

TransactionScope::~TransactionScope()
{
    if (!m_owns || m_done)
        return;
    try {
        m_connection.rollback();
    } catch (
        ...) { // NOLINT(bugprone-empty-catch): the failure that left the scope is the one raised
    }
}

void TransactionScope::commit()
{
    m_done = true;
    if (m_owns)
        m_connection.commit();
}

} // namespace platform::db
