// The parameter hand-over library: the menu program leaves the launch marker here, the module
// reads it and consumes it. One marker per process, the library's own copy.

#include "ZnPlugins.h"

#include <mutex>
#include <type_traits>

namespace {

// Freed when the library is unloaded, so an unload leaves no block behind.
struct Marker
{
    ZnWideString text = nullptr;
    ~Marker() { znWideStringFree(text); }
};

std::mutex g_mutex;
Marker g_marker;

} // namespace

extern "C" {

ZN_PLUGIN_EXPORT ZnWideString GetParams(void)
{
    std::lock_guard lock(g_mutex);
    return znWideStringAlloc(g_marker.text, znWideStringLength(g_marker.text));
}

ZN_PLUGIN_EXPORT void SetParams(ZnWideString marker)
{
    const uint32_t length = znWideStringLength(marker);
    ZnWideString copy = length == 0u ? nullptr : znWideStringAlloc(marker, length);
    std::lock_guard lock(g_mutex);
    znWideStringFree(g_marker.text);
    g_marker.text = copy;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&GetParams), ZnGetParamsFn>);
static_assert(std::is_same_v<decltype(&SetParams), ZnSetParamsFn>);
