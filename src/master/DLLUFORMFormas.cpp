// The master forms this module brings, one registration a program.
#include "DLLUFORM.h"

namespace master {

void registrarFormasDelModulo() {}

} // namespace master
