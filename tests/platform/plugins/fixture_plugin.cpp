// A stand-in for one of the outside libraries: the report manager's entry, and a count of its
// calls so a test sees that the library it called is the one loaded.

#include "ZnPlugins.h"

#include <type_traits>

namespace {

int g_calls = 0;

} // namespace

extern "C" {

ZN_PLUGIN_EXPORT void MostrarPantalla(void)
{
    ++g_calls;
}

ZN_PLUGIN_EXPORT int ZnFixtureCalls(void)
{
    return g_calls;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&MostrarPantalla), ZnMostrarPantallaFn>);
