#pragma once

#include "exceptions.h"

namespace platform::db {

// A failure reported by the database or by the layer that talks to it.
class DbError : public platform::Exception
{
public:
    enum class Kind
    {
        // The statement failed on its own: a constraint, a bad value, a missing table.
        Statement,
        // The database cannot be reached or written any more: the connection is gone, the
        // server is shutting down or out of resources, the disk is full, the file is damaged,
        // read-only or no longer there. Nothing that follows on the connection can succeed.
        LostAccess,
    };

    explicit DbError(QString message, Kind kind = Kind::Statement)
        : Exception(std::move(message)), m_kind(kind)
    {}

    Kind kind() const { return m_kind; }
    bool lostAccess() const { return m_kind == Kind::LostAccess; }

private:
    Kind m_kind;
};

} // namespace platform::db
