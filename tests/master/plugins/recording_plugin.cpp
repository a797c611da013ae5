// A stand-in for the chart, mail and report-manager libraries: every entry the master form calls,
// each keeping what it was handed, in order, as one line "Entry|argument|argument…" (windows and
// objects by their numbers, texts as they came, a null text as "(null)"). The test copies this
// one file under the three libraries' names; each copy loaded keeps its own lines, which
// ZnGrabacion gives back (the caller frees them with znWideStringFree).

#include "ZnPlugins.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace {

std::u16string g_lineas;

std::u16string numero(std::uintptr_t n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string texto(const ZnWideChar* t)
{
    if (t == nullptr)
        return u"(null)";
    return std::u16string(reinterpret_cast<const char16_t*>(t), znWideStringLength(t));
}

void linea(std::u16string entrada, std::initializer_list<std::u16string> argumentos)
{
    for (const std::u16string& a : argumentos)
        entrada += u'|' + a;
    g_lineas += entrada + u'\n';
}

std::u16string objeto(const void* p)
{
    return numero(reinterpret_cast<std::uintptr_t>(p));
}

} // namespace

extern "C" {

ZN_PLUGIN_EXPORT void FGenerarGrafica(ZnWindowHandle window, ZnServidor* server, ZnDatos* master,
                                      const ZnWideChar* program, const ZnWideChar* user)
{
    linea(u"FGenerarGrafica",
          {numero(window), objeto(server), objeto(master), texto(program), texto(user)});
}

ZN_PLUGIN_EXPORT void FEditarGraficaDinamica(ZnWindowHandle window, ZnServidor* server,
                                             const ZnWideChar* program)
{
    linea(u"FEditarGraficaDinamica", {numero(window), objeto(server), texto(program)});
}

ZN_PLUGIN_EXPORT void FEliminarGraficaDinamica(ZnWindowHandle window, ZnServidor* server,
                                               const ZnWideChar* program)
{
    linea(u"FEliminarGraficaDinamica", {numero(window), objeto(server), texto(program)});
}

ZN_PLUGIN_EXPORT void FAbrirGraficaDinamica(ZnWindowHandle window, ZnServidor* server,
                                            int16_t chart, const ZnWideChar* program,
                                            ZnDatos* master)
{
    const std::string n = std::to_string(chart);
    linea(u"FAbrirGraficaDinamica",
          {numero(window), objeto(server), std::u16string(n.begin(), n.end()), texto(program),
           objeto(master)});
}

ZN_PLUGIN_EXPORT void FGenerarCorreo(ZnWindowHandle window, ZnServidor* server,
                                     const ZnWideChar* program, const ZnWideChar* user,
                                     const ZnWideChar* password, const ZnWideChar* commandText)
{
    linea(u"FGenerarCorreo", {numero(window), objeto(server), texto(program), texto(user),
                              texto(password), texto(commandText)});
}

ZN_PLUGIN_EXPORT void MostrarPantalla(void)
{
    linea(u"MostrarPantalla", {});
}

ZN_PLUGIN_EXPORT ZnWideString ZnGrabacion(void)
{
    return znWideStringAlloc(reinterpret_cast<const ZnWideChar*>(g_lineas.data()),
                             static_cast<uint32_t>(g_lineas.size()));
}

} // extern "C"

// The entries have the types the program calls them through.
static_assert(std::is_same_v<decltype(&FGenerarGrafica), ZnGenerarGraficaFn>);
static_assert(std::is_same_v<decltype(&FEditarGraficaDinamica), ZnEditarGraficaDinamicaFn>);
static_assert(std::is_same_v<decltype(&FEliminarGraficaDinamica), ZnEliminarGraficaDinamicaFn>);
static_assert(std::is_same_v<decltype(&FAbrirGraficaDinamica), ZnAbrirGraficaDinamicaFn>);
static_assert(std::is_same_v<decltype(&FGenerarCorreo), ZnGenerarCorreoFn>);
static_assert(std::is_same_v<decltype(&MostrarPantalla), ZnMostrarPantallaFn>);
