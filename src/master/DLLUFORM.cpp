// The entries that hand the login data to the module and create master forms in the host's
// window. As every entry of the module, they let no exception out (an exception crossing a C
// boundary is undefined); a refusal or failure is kept for ZOpMensajeError.
#include "DLLUFORM.h"

#include "CNmVamur.h"
#include "DLLUFORMTextos.h"
#include "MaestroLogin.h"
#include "MaestroTextos.h"
#include "ZnWideStringQt.h"
#include "appcontext.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "spanishui.h"

#include <QApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>

#include <exception>
#include <utility>

namespace master {

namespace {

struct FormaRegistrada
{
    FabricaFormaMaestra fabrica;
    LectorErrorInicio errorInicio;
};

QString clavePrograma(const QString& programa)
{
    return programa.trimmed().toUpper();
}

QHash<QString, FormaRegistrada>& registro()
{
    static QHash<QString, FormaRegistrada> formas;
    return formas;
}

// Every master form created, for the stop entry; the last one is the module variable the forms
// of later features read.
QList<QPointer<QWidget>>& formasCreadas()
{
    static QList<QPointer<QWidget>> formas;
    return formas;
}
QPointer<QWidget>& ultimaForma()
{
    static QPointer<QWidget> forma;
    return forma;
}

EnlaceModulo& enlace()
{
    static EnlaceModulo e;
    return e;
}
QString& errorPropio()
{
    static QString texto;
    return texto;
}

void guardarError(const QString& texto)
{
    if (enlace().guardarError)
        enlace().guardarError(texto);
    else
        errorPropio() = texto;
}

bool moduloIniciado()
{
    return enlace().moduloIniciado && enlace().moduloIniciado();
}

// Set while a form is being created and started: its start-up shows messages, whose event loop
// could deliver another call of the entry.
bool gBoCreando = false;

template <typename F>
void entrada(F&& cuerpo) noexcept
{
    try {
        cuerpo();
    } catch (const platform::Exception& e) {
        guardarError(e.message());
    } catch (const std::exception& e) {
        guardarError(QString::fromUtf8(e.what()));
    } catch (...) {
        guardarError(platform::forms::msg::errorInesperado());
    }
}

void AsignarDatosLogin(const ZnWideChar* const* items, int32_t cantidad)
{
    // The host reads the last error after the call: one left by an earlier entry is not this
    // call's.
    guardarError(QString());
    if (cantidad != DatosLogin::cantidad)
        throw platform::Exception(textos::cantidadDatosLogin(cantidad, DatosLogin::cantidad));
    if (items == nullptr)
        throw platform::Exception(textos::datosLoginSinTextos());
    QStringList lista;
    lista.reserve(cantidad);
    for (int32_t i = 0; i < cantidad; ++i)
        lista.append(znWideTextToQString(items[i]));
    // The password's characters have one buffer, shared by the list and the parsed copy; once
    // both are gone only the module's copy holds it. The earlier password is wiped.
    DatosLogin datos = DatosLogin::desdeTextos(lista);
    lista.clear();
    DatosLogin& modulo = datosLoginModulo();
    modulo.borrarPassword();
    modulo = std::move(datos);
}

void CrearFormaMaestra(ZnWindowHandle padre)
{
    if (gBoCreando)
        throw platform::Exception(textos::formaEnCreacion());
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw platform::Exception(textos::formaSinAplicacion());
    if (moduloIniciado())
        throw platform::Exception(textos::formaConModuloIniciado());
    QWidget* const ventana = padre != 0 ? QWidget::find(static_cast<WId>(padre)) : nullptr;
    if (ventana == nullptr)
        throw platform::Exception(textos::ventanaNoEncontrada(padre));

    static const bool registradas = [] {
        registrarFormasDelModulo();
        return true;
    }();
    Q_UNUSED(registradas);
    const QString programa = datosLoginModulo().programa;
    const auto it = registro().constFind(clavePrograma(programa));
    if (it == registro().constEnd())
        throw platform::Exception(textos::formaNoRegistrada(programa));
    const FormaRegistrada registrada = it.value();

    const QScopedValueRollback<bool> creando(gBoCreando, true);
    guardarError(QString());
    // Whatever host creates the form, its dialogs speak Spanish.
    platform::forms::useSpanishInterface();
    QPointer<QWidget> forma = registrada.fabrica(ventana);
    if (forma.isNull())
        throw platform::Exception(textos::formaNoCreada(programa));
    formasCreadas().removeAll(QPointer<QWidget>());
    formasCreadas().append(forma);
    ultimaForma() = forma;
    platform::forms::ApplicationContext::setMainWindow(forma);
    // The form's start-up runs at its first show and handles its own failures; the reason
    // of one is left for the host.
    forma->show();
    if (!forma.isNull() && registrada.errorInicio) {
        const QString error = registrada.errorInicio(forma);
        if (!error.isEmpty())
            guardarError(error);
    }
}

} // namespace

void registrarFormaMaestra(const QString& programa, FabricaFormaMaestra fabrica,
                           LectorErrorInicio errorInicio)
{
    registro().insert(clavePrograma(programa), {std::move(fabrica), std::move(errorInicio)});
}

QWidget* ultimaFormaMaestra()
{
    return ultimaForma().data();
}

bool hayFormasMaestras()
{
    for (const QPointer<QWidget>& f : formasCreadas())
        if (!f.isNull())
            return true;
    return false;
}

void liberarFormasMaestras()
{
    // Taken out first: a form's destruction may run code that looks at the list.
    const QList<QPointer<QWidget>> formas = std::exchange(formasCreadas(), {});
    // A form still on screen is closed first, so it asks what a close asks and leaves its exit
    // record with the server; one that closed itself did that already.
    for (const QPointer<QWidget>& f : formas)
        if (!f.isNull() && !f->isHidden())
            f->close();
    for (const QPointer<QWidget>& f : formas)
        delete f.data();
    ultimaForma().clear();
}

bool creandoFormaMaestra()
{
    return gBoCreando;
}

void enlazarModulo(EnlaceModulo e)
{
    enlace() = std::move(e);
}

QString ultimoErrorMaestro()
{
    return errorPropio();
}

} // namespace master

extern "C" {

void PFormLoginData(const ZnWideChar* const* pItems, int32_t pInCantidad)
{
    master::entrada([&] { master::AsignarDatosLogin(pItems, pInCantidad); });
}

void PFormCreate(ZnWindowHandle pHwPadre)
{
    master::entrada([&] { master::CrearFormaMaestra(pHwPadre); });
}

} // extern "C"
