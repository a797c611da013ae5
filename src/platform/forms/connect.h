#pragma once

#include "serverconfig.h"
#include "sqlappserver.h"

#include <memory>

namespace platform::forms {

// Opens the application server a login names: the suite database its alias resolves to, as its
// user (an older SQLite file is upgraded, see openSuiteDatabase). The password is copied only for
// the opening and overwritten once the database has it; the caller's login is left as it is, so
// the caller wipes its own copy. Nothing becomes the datasets' default connection: the process
// base form alone decides that. Raises platform::Exception with msg::sinConexion and the reason
// when the database cannot be reached or does not hold the suite's tables; the text never holds
// the password.
std::unique_ptr<appserver::SqlAppServer> openAppServer(const appserver::ServerLogin& login);

} // namespace platform::forms
