#pragma once

#include "exceptions.h"

namespace platform::db {

// A failure reported by the database or by the layer that talks to it.
class DbError : public platform::Exception
{
    using Exception::Exception;
};

} // namespace platform::db
