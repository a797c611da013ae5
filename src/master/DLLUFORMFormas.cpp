// The master forms this module brings, one registration a program.
#include "DLLUFORM.h"
#include "UBiCargo.h"

namespace master {

void registrarFormasDelModulo()
{
    registrarFormaMaestra<TFrmBiCargo>(TFrmBiCargo::programa());
}

} // namespace master
