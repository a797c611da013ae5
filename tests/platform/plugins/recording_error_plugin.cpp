// A stand-in for the error display library: keeps every failure handed to it, so a test reads
// back exactly what the program passed through the loader.

#include "ZnPlugins.h"

#include <type_traits>
#include <vector>

namespace {

struct Copia
{
    ZnWideString texto = nullptr;
    explicit Copia(const ZnWideChar* origen)
        : texto(origen == nullptr ? nullptr : znWideStringAlloc(origen, znWideStringLength(origen)))
    {}
    Copia(const Copia&) = delete;
    Copia& operator=(const Copia&) = delete;
    ~Copia() { znWideStringFree(texto); }
};

struct Llamada
{
    ZnPluginWindow* ventana;
    Copia titulo, tipo, clase, mensaje, detalle;
    int32_t reservado;
    bool conError;
};

std::vector<Llamada*> g_llamadas;

struct Limpieza
{
    ~Limpieza()
    {
        for (Llamada* l : g_llamadas)
            delete l;
    }
} g_limpieza;

} // namespace

extern "C" {

ZN_PLUGIN_EXPORT void PGnMostrarError(ZnPluginWindow* window, ZnWideString title, ZnWideString kind,
                                      const ZnPluginError* error, int32_t reserved)
{
    const ZnPluginError vacio{nullptr, nullptr, nullptr};
    const ZnPluginError& e = error != nullptr ? *error : vacio;
    g_llamadas.push_back(new Llamada{window, Copia(title), Copia(kind), Copia(e.className),
                                     Copia(e.message), Copia(e.detail), reserved,
                                     error != nullptr});
}

// How many calls were kept.
ZN_PLUGIN_EXPORT int ZnRecordedErrorCount(void)
{
    return static_cast<int>(g_llamadas.size());
}

// A copy of one text of call `index`, the caller's to free: 0 title, 1 kind, 2 class, 3 message,
// 4 detail. Null for a text the call did not carry.
ZN_PLUGIN_EXPORT ZnWideString ZnRecordedErrorText(int index, int field)
{
    const Llamada& l = *g_llamadas.at(static_cast<std::size_t>(index));
    const Copia* campos[] = {&l.titulo, &l.tipo, &l.clase, &l.mensaje, &l.detalle};
    const ZnWideString t = campos[field]->texto;
    return t == nullptr ? nullptr : znWideStringAlloc(t, znWideStringLength(t));
}

ZN_PLUGIN_EXPORT ZnPluginWindow* ZnRecordedErrorWindow(int index)
{
    return g_llamadas.at(static_cast<std::size_t>(index))->ventana;
}

// The reserved argument, or -1 when the call carried no error struct.
ZN_PLUGIN_EXPORT int32_t ZnRecordedErrorReserved(int index)
{
    const Llamada& l = *g_llamadas.at(static_cast<std::size_t>(index));
    return l.conError ? l.reservado : -1;
}

} // extern "C"

static_assert(std::is_same_v<decltype(&PGnMostrarError), ZnGnMostrarErrorFn>);
