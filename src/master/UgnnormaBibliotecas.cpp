// The master form's side of its three outside libraries: charts (ZOprGrafica.so), mail
// (ZOpCorreo.so) and the report manager (ZOpManRepo.so). What they do inside is theirs; the form
// decides what each entry is handed, in which order, and when the charts submenu is rebuilt.

#include "MaestroLog.h"
#include "MaestroMenus.h"
#include "MaestroTemporal.h"
#include "Ugnnorma.h"
#include "UgnnormaBibliotecasTextos.h"
#include "UgnnormaTextos.h"
#include "ZnPlugins.h"
#include "ZnWideStringQt.h"
#include "exceptions.h"
#include "plugins.h"

#include <QApplication>
#include <QScopeGuard>

#include <bit>
#include <limits>

namespace master {

namespace tb = textos_bibliotecas;
namespace tf = textosForma;
using platform::plugins::Plugin;

namespace {

// A text handed to a library that cannot be made stops the call: the library cannot tell a
// missing text from an empty one.
constexpr auto obligatorio = ZnScopedWideString::OnFailure::ThrowBadAlloc;

QString mensajeSinBiblioteca(Plugin plugin)
{
    switch (plugin) {
    case Plugin::Grafica:
        return tb::sinGraficos();
    case Plugin::Correo:
        return tb::sinCorreos();
    default:
        return tb::sinReportes();
    }
}

// The entry `nombre` of the library, loading it first when `handle` is still null; null when the
// library lacks the entry. A library that does not load (missing, refused by the loader's checks,
// or failing in the dynamic linker) leaves `handle` null and raises the library's message; the
// loader's reason goes to the log.
template <typename Fn>
Fn entradaBiblioteca(void*& handle, Plugin plugin, const char* nombre)
{
    if (handle == nullptr) {
        try {
            handle = platform::plugins::load(plugin);
        } catch (const std::exception& e) {
            qCWarning(lcMaster) << "library not loaded:" << e.what();
        }
    }
    if (handle == nullptr)
        throw platform::Exception(mensajeSinBiblioteca(plugin));
    return std::bit_cast<Fn>(platform::plugins::findEntry(plugin, nombre));
}

// Whatever happened, the normal cursor at the end.
auto cursorNormalAlSalir()
{
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

} // namespace

quintptr TfrmFormaMaestro::ventana()
{
    // The host knows the application's windows by their window ids.
    return window()->winId();
}

void TfrmFormaMaestro::SpdBttnGraphClick()
{
    const auto cursor = cursorNormalAlSalir();
    const auto generar =
        entradaBiblioteca<ZnGenerarGraficaFn>(gHKOprGrafica, Plugin::Grafica, "FGenerarGrafica");
    if (generar == nullptr)
        return;
    const ZnScopedWideString programa(m_login.programa, obligatorio);
    const ZnScopedWideString usuario(m_usuario, obligatorio);
    generar(ventana(), reinterpret_cast<ZnServidor*>(DCOMCnction),
            reinterpret_cast<ZnDatos*>(maestro()), programa.get(), usuario.get());
    CargarMenuGraficas();
}

void TfrmFormaMaestro::EditarGraficaDinamicaClick()
{
    const auto cursor = cursorNormalAlSalir();
    const auto editar = entradaBiblioteca<ZnEditarGraficaDinamicaFn>(gHKOprGrafica, Plugin::Grafica,
                                                                     "FEditarGraficaDinamica");
    if (editar == nullptr)
        return;
    const ZnScopedWideString programa(m_login.programa, obligatorio);
    editar(ventana(), reinterpret_cast<ZnServidor*>(DCOMCnction), programa.get());
    CargarMenuGraficas();
}

void TfrmFormaMaestro::Eliminar2Click()
{
    const auto cursor = cursorNormalAlSalir();
    const auto eliminar = entradaBiblioteca<ZnEliminarGraficaDinamicaFn>(
        gHKOprGrafica, Plugin::Grafica, "FEliminarGraficaDinamica");
    if (eliminar == nullptr)
        return;
    const ZnScopedWideString programa(m_login.programa, obligatorio);
    eliminar(ventana(), reinterpret_cast<ZnServidor*>(DCOMCnction), programa.get());
    CargarMenuGraficas();
}

void TfrmFormaMaestro::ClickGraficaDinamica(QAction* item)
{
    const auto cursor = cursorNormalAlSalir();
    // The submenu lists only numbers a SmallInt holds (CargarMenuGraficas).
    const auto numero = static_cast<int16_t>(NumeroItemMenu(item->text()));
    const auto abrir = entradaBiblioteca<ZnAbrirGraficaDinamicaFn>(gHKOprGrafica, Plugin::Grafica,
                                                                   "FAbrirGraficaDinamica");
    if (abrir == nullptr)
        return;
    const ZnScopedWideString programa(m_login.programa, obligatorio);
    abrir(ventana(), reinterpret_cast<ZnServidor*>(DCOMCnction), numero, programa.get(),
          reinterpret_cast<ZnDatos*>(maestro()));
}

void TfrmFormaMaestro::SpdBttnCorreoClick()
{
    const auto cursor = cursorNormalAlSalir();
    const auto correo =
        entradaBiblioteca<ZnGenerarCorreoFn>(gHKOpCorreo, Plugin::Correo, "FGenerarCorreo");
    if (correo == nullptr)
        return;
    const ZnScopedWideString programa(m_login.programa, obligatorio);
    const ZnScopedWideString usuario(m_usuario, obligatorio);
    // The password stays in the module: a library of its own reaches the server through the
    // connection it is handed, which is logged in already.
    const ZnScopedWideString clave(QString(), obligatorio);
    const ZnScopedWideString comando(maestro() ? maestro()->commandText() : QString(), obligatorio);
    correo(ventana(), reinterpret_cast<ZnServidor*>(DCOMCnction), programa.get(), usuario.get(),
           clave.get(), comando.get());
}

void TfrmFormaMaestro::Correo2Click()
{
    SpdBttnCorreo->click();
}

void TfrmFormaMaestro::GenerarReportes1Click()
{
    const auto cursor = cursorNormalAlSalir();
    const auto mostrar =
        entradaBiblioteca<ZnMostrarPantallaFn>(gHKOpManRepo, Plugin::ManRepo, "MostrarPantalla");
    if (mostrar != nullptr)
        mostrar();
}

void TfrmFormaMaestro::agregarItemsGraficas(QMenu* graficas)
{
    const auto agregar = [this, graficas](const QString& caption,
                                          void (TfrmFormaMaestro::*accion)()) {
        QAction* a = graficas->addAction(caption);
        connect(a, &QAction::triggered, this,
                [this, accion] { ejecutar([&] { (this->*accion)(); }); });
    };
    agregar(tf::menuInsertar(), &TfrmFormaMaestro::SpdBttnGraphClick);
    agregar(tf::menuEliminar(), &TfrmFormaMaestro::Eliminar2Click);
    agregar(tf::menuEditar(), &TfrmFormaMaestro::EditarGraficaDinamicaClick);
}

void TfrmFormaMaestro::CargarMenuGraficas()
{
    const auto cursor = cursorNormalAlSalir();
    QMenu* graficas = Correo1->findChild<QMenu*>(QStringLiteral("MnuGraficas"));
    if (graficas == nullptr)
        return;
    vaciarMenu(*graficas);
    agregarItemsGraficas(graficas);

    const ConsultaTemporal graficasGuardadas(*CdsTemporal, tb::sqlGraficas(),
                                             {{QStringLiteral("P_FOR_DGRA"), m_login.programa}});
    QStringList items;
    for (CdsTemporal->first(); !CdsTemporal->eof(); CdsTemporal->next()) {
        const platform::Variant numero =
            CdsTemporal->fieldByName(QStringLiteral("RMT_DGRA")).value();
        // The library opens a chart by a SmallInt; another number would open a different chart.
        const qint64 n = numero.toInt64();
        if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max()) {
            qCWarning(lcMaster) << "chart number out of range, not listed:" << n;
            continue;
        }
        items << QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') +
                     CdsTemporal->fieldByName(QStringLiteral("NOM_DGRA")).asString();
    }
    if (items.isEmpty())
        return;
    graficas->addSeparator();
    for (const QString& caption : items) {
        QAction* a = graficas->addAction(caption);
        connect(a, &QAction::triggered, this,
                [this, a] { ejecutar([this, a] { ClickGraficaDinamica(a); }); });
    }
}

} // namespace master
