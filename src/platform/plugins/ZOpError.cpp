// The error display library: the master form hands it each failure it catches.

#include "ZnPlugins.h"
#include "zoperror_dialog.h"

#include <type_traits>

extern "C" {

ZN_PLUGIN_EXPORT void PGnMostrarError(ZnPluginWindow* window, ZnWideString title, ZnWideString kind,
                                      const ZnPluginError* error, int32_t reserved)
{
    platform::plugins::mostrarErrorDesdeC(window, title, kind, error, reserved);
}

} // extern "C"

static_assert(std::is_same_v<decltype(&PGnMostrarError), ZnGnMostrarErrorFn>);
