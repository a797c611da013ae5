#pragma once

#include <QString>

namespace platform {

// The version of this build of the suite, the one the project is configured with.
QString projectVersion();

} // namespace platform
