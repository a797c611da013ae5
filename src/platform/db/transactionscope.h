#pragma once

namespace platform::db {

class Connection;

// The work of one block inside a transaction: the caller's when one is open on the connection,
// else one of its own that begins here. commit() commits only a transaction the scope began;
// a scope left without commit(), by an exception or an early return, rolls back only a
// transaction it began. Joined to the caller's, it leaves the outcome to the caller.
class TransactionScope
{
public:
    explicit TransactionScope(Connection& connection);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void commit();
    // True when the scope began the transaction, false when it joined the caller's.
    bool owns() const { return m_owns; }

private:
    Connection& m_connection;
    bool m_owns;
    bool m_done = false;
};

} // namespace platform::db
