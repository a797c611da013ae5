/*
 * Returns the version text that the build defines as ZN_PROJECT_VERSION.
 */
#include "version.h"

namespace platform {

QString projectVersion()
{
    return QStringLiteral(ZN_PROJECT_VERSION);
}

} // namespace platform
