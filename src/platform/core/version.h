#pragma once

#include <QString>

namespace platform {

// The version of this build of the suite ("1.4.0"), the one the project is configured with.
QString projectVersion();

} // namespace platform
