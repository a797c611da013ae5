// The exported entries of the module and the start and stop of its long-lived objects.
//
// Every entry is a C function that lets no exception out (an exception crossing a C boundary is
// undefined): each body runs inside entrada(), which keeps the failure's text for
// ZOpMensajeError.
#include "CNmVamur.h"

#include "CNmVamurParametros.h"
#include "CNmVamurTextos.h"
#include "DEstadoGeneracion.h"
#include "DFrReportes.h"
#include "DLLUFORM.h"
#include "DNmVamur.h"
#include "UGnLibre.h"
#include "UNmVamur.h"
#include "ZnWideStringQt.h"
#include "appcontext.h"
#include "exceptions.h"
#include "format.h"
#include "logindata.h"
#include "messages.h"
#include "prompts.h"
#include "spanishui.h"
#include "strutils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLoggingCategory>
#include <QPointer>

#include <array>
#include <exception>
#include <limits>

Q_LOGGING_CATEGORY(lcModulo, "znmvamur.module")

namespace bonus {

namespace {

namespace forms = platform::forms;

// The identity of the module's application server. The class ids and the token are fixed when
// the module is built and must agree with the server's registration.
constexpr char16_t ServerGUID[] = u"{0FCB874B-EDE0-48E1-AB23-F95798BA7C7C}";
constexpr char16_t ServerName[] = u"ZNmVamur.ZNmVamurDmr";
constexpr char16_t ServerGUIDNet[] = u"{92983B34-BFE4-465B-B818-58AAC62ECD8C}";
constexpr char16_t ServerNameNet[] = u"ZNmVamurBD.ZNmVamur";
constexpr char16_t PublicKeyToken[] = u"80948bcad7e4ed16";

const ZnWideChar* texto(const char16_t* constante)
{
    return reinterpret_cast<const ZnWideChar*>(constante);
}

// The module's long-lived objects, one reference each, named after the object; gFrmProceso is
// the library's own reference to the main form. QPointer, so a reference never outlives its
// object whoever frees it.
QPointer<general::TDtmGnLibre> DtmGnLibre;
QPointer<TDtmNmVamur> DtmNmVamur;
QPointer<TDtmFrReportes> DtmFrReportes;
QPointer<TFrmNmVamur> FrmNmVaMur;
QPointer<forms::TFrmFormaProcesos> gFrmProceso;

// Refuses close requests of the main form while a generation runs: the run is on the stack of
// the form's own handler, and closing (or freeing) the form under it would pull the ground away.
class TGuardiaCierre : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && gBoGenerando) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
QPointer<TGuardiaCierre> gGuardia;

// Set while a start or a stop runs: a message box shown on the way spins an event loop, in
// which the host could call again.
bool gBoOcupado = false;

QString gStUltimoError;

// The host's message handler, when it gave one (ZOpAsignarAvisos).
class TAvisosAnfitrion : public forms::Prompts
{
public:
    ZnMostrarAvisoProc mostrar = nullptr;
    void* contexto = nullptr;

    void information(const QString& title, const QString& text) override
    {
        llamar(ZN_AVISO_INFORMACION, title, text, false);
    }
    void warning(const QString& title, const QString& text) override
    {
        llamar(ZN_AVISO_ADVERTENCIA, title, text, false);
    }
    void error(const QString& title, const QString& text) override
    {
        llamar(ZN_AVISO_ERROR, title, text, false);
    }
    bool question(const QString& title, const QString& text, bool defaultYes) override
    {
        return llamar(ZN_AVISO_PREGUNTA, title, text, defaultYes) != 0;
    }
    bool confirm(const QString& title, const QString& text) override
    {
        return llamar(ZN_AVISO_PREGUNTA, title, text, true) != 0;
    }
    int choose(const QString& title, const QStringList& options) override
    {
        // One option a line: a line break inside an option would make two.
        QStringList lines;
        lines.reserve(options.size());
        for (const QString& option : options) {
            QString line = option;
            line.replace(QLatin1String("\r\n"), QLatin1String(" "));
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            line.replace(QLatin1Char('\r'), QLatin1Char(' '));
            lines.append(line);
        }
        const int32_t chosen = llamar(ZN_AVISO_OPCION, title, lines.join(QLatin1Char('\n')), false);
        return chosen >= 0 && chosen < options.size() ? int(chosen) : -1;
    }

private:
    int32_t llamar(int32_t tipo, const QString& title, const QString& text, bool si) const
    {
        return mostrar(contexto, tipo, title.utf16(), text.utf16(), si ? 1 : 0);
    }
};
TAvisosAnfitrion gAvisos;

// Runs an entry's body: a failure is kept for ZOpMensajeError and `fallo` is given back.
template <typename T, typename F>
T entrada(T fallo, F&& cuerpo) noexcept
{
    try {
        return cuerpo();
    } catch (const platform::Exception& e) {
        gStUltimoError = e.message();
    } catch (const std::exception& e) {
        gStUltimoError = QString::fromUtf8(e.what());
    } catch (...) {
        gStUltimoError = msg::errorInesperado();
    }
    return fallo;
}

template <typename F>
void entradaSinResultado(F&& cuerpo) noexcept
{
    entrada(0, [&] {
        cuerpo();
        return 0;
    });
}

// Replaces a counted string handed out through an out parameter, freeing the earlier one as an
// assignment to the host's string would.
void asignar(ZnWideString* destino, const QString& valor)
{
    if (destino == nullptr)
        return;
    znWideStringFree(*destino);
    *destino = znWideStringFromQString(valor);
    if (*destino == nullptr)
        throw platform::Exception(msg::sinMemoria());
}

// Splits the launch parameter string into the framework's globals.
void SepararParametrosHpv(const QString& S)
{
    TParametrosHpv r = bonus::SepararParametrosHpv(S);
    forms::gSlParams = std::move(r.lista);
    forms::gStParHpv = std::move(r.condicion);
}

bool iniciado()
{
    return gFrmProceso || DtmGnLibre || DtmNmVamur || DtmFrReportes;
}

// The master form's entries share the process-wide application context: they refuse while this
// module is started (or starting), and keep their failures where ZOpMensajeError finds them.
struct TEnlaceMaestro
{
    TEnlaceMaestro()
    {
        master::enlazarModulo({[] { return gBoOcupado || iniciado(); },
                               [](const QString& texto) { gStUltimoError = texto; }});
    }
};
const TEnlaceMaestro gEnlaceMaestro;

// Frees the objects, the form first, and forgets them. With `cerrar` the form is closed first,
// which runs its close query (signature names saved, simulated rows deleted); a start that failed
// frees without it, since the form may have no connection to work with.
void LiberarModulos(bool cerrar)
{
    if (gFrmProceso) {
        if (cerrar)
            gFrmProceso->close();
        delete gFrmProceso.data();
    }
    delete gGuardia.data();
    delete DtmFrReportes.data();
    delete DtmNmVamur.data();
    delete DtmGnLibre.data();
    // Anything else the modules left with the owner goes with them.
    forms::ApplicationContext::freeModules();
    forms::ApplicationContext::setMainWindow(nullptr);
    forms::clearPassword();
}

// Creates the four objects in the order their wiring needs: the data modules' datasets name the
// form's connection, which the form hands them when it is created; the form's creation handler
// uses the report and general data modules; the base form's creation handler opens the
// connection from the login globals.
void CrearModulos()
{
    QObject* owner = forms::ApplicationContext::owner();
    DtmGnLibre = new general::TDtmGnLibre(owner);
    DtmNmVamur = new TDtmNmVamur(owner);
    DtmFrReportes = new TDtmFrReportes(owner);
    FrmNmVaMur = new TFrmNmVamur(DtmNmVamur.data(), DtmFrReportes.data(), DtmGnLibre.data());
    gFrmProceso = FrmNmVaMur.data();
    gGuardia = new TGuardiaCierre(owner);
    gFrmProceso->installEventFilter(gGuardia.data());
}

ZnWindowHandle IniciarModulo(const std::array<QString, 9>& a)
{
    if (gBoOcupado)
        throw platform::Exception(msg::moduloOcupado());
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw platform::Exception(msg::moduloSinAplicacion());
    if (iniciado())
        throw platform::Exception(msg::moduloYaIniciado());
    if (master::hayFormasMaestras())
        throw platform::Exception(msg::moduloConFormasMaestras());
    gBoOcupado = true;
    gStUltimoError.clear();
    try {
        forms::gStParSrv = a[3];
        forms::gStParUsu = a[4];
        forms::gStParPas = a[5];
        forms::gStParEmp = a[6];
        forms::gStParHpv = a[7];
        forms::gStAliasCnx = a[2];
        if (!platform::Trim(forms::gStParHpv).isEmpty())
            SepararParametrosHpv(forms::gStParHpv);
        forms::gStProtocolo = a[1];
        forms::gStServerGUID = QString::fromUtf16(ServerGUID);
        forms::gStServerName = QString::fromUtf16(ServerName);
        forms::gStServerGUIDNet = QString::fromUtf16(ServerGUIDNet);
        forms::gStServerNameNet = QString::fromUtf16(ServerNameNet);
        forms::gStPublicKeyToken = QString::fromUtf16(PublicKeyToken);
        const TVersionCliente v = SepararVersionCliente(a[8]);
        forms::gStVersionCliente = v.version;
        forms::gStFechaCliente = v.fecha;
        gBoGenerando = false;
        gBoCancelarGeneracion = false;
        // Whatever host starts the module, its dialogs speak Spanish; a host that did this
        // already is left as it is.
        platform::forms::useSpanishInterface();
        CrearModulos();
        const ZnWindowHandle handle = static_cast<ZnWindowHandle>(gFrmProceso->winId());
        gBoOcupado = false;
        return handle;
    } catch (...) {
        LiberarModulos(false);
        gBoOcupado = false;
        throw;
    }
}

int32_t DetenerModulo()
{
    // A master form being started is on the stack below this call, as a start is.
    if (gBoOcupado || master::creandoFormaMaestra())
        throw platform::Exception(msg::moduloOcupado());
    if (gBoGenerando) {
        // The run is under way on this thread, below the event loop that delivered this call:
        // freeing its objects now would pull them from under it. Ask it to stop instead.
        gBoCancelarGeneracion = true;
        qCWarning(lcModulo).noquote() << msg::detencionDuranteGeneracion();
        throw platform::Exception(msg::generacionEnCurso());
    }
    master::liberarFormasMaestras();
    if (!iniciado())
        return 1;
    gBoOcupado = true;
    try {
        LiberarModulos(true);
    } catch (...) {
        gBoOcupado = false;
        throw;
    }
    gBoOcupado = false;
    return 1;
}

// Overwrites the copy of the password an entry made, however the entry ends.
struct TBorrarAlSalir
{
    QString& texto;
    ~TBorrarAlSalir() { texto.fill(QChar(u'\0')); }
};

std::int32_t EnteroDeTexto(const QString& text)
{
    const qint64 value = platform::StrToInt64(text);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw platform::EConvertError(platform::msg::invalidInteger(text));
    return static_cast<std::int32_t>(value);
}

} // namespace

} // namespace bonus

using namespace bonus;

extern "C" {

ZnWindowHandle ZOpLoadDll(const ZnWideChar* pStNoUsado, const ZnWideChar* pStProtocolo,
                          const ZnWideChar* pStAlias, const ZnWideChar* pStServidor,
                          const ZnWideChar* pStUsuario, const ZnWideChar* pStClave,
                          const ZnWideChar* pStEmpresa, const ZnWideChar* pStParametros,
                          const ZnWideChar* pStVersion)
{
    return entrada(ZnWindowHandle{0}, [&] {
        std::array<QString, 9> a{
            znWideStringToQString(pStNoUsado), znWideStringToQString(pStProtocolo),
            znWideStringToQString(pStAlias),   znWideStringToQString(pStServidor),
            znWideStringToQString(pStUsuario), znWideStringToQString(pStClave),
            znWideStringToQString(pStEmpresa), znWideStringToQString(pStParametros),
            znWideStringToQString(pStVersion)};
        const TBorrarAlSalir clave{a[5]};
        return IniciarModulo(a);
    });
}

ZnWindowHandle ZOpLoadDllW(const ZnWideChar* pPcNoUsado, const ZnWideChar* pPcProtocolo,
                           const ZnWideChar* pPcAlias, const ZnWideChar* pPcServidor,
                           const ZnWideChar* pPcUsuario, const ZnWideChar* pPcClave,
                           const ZnWideChar* pPcEmpresa, const ZnWideChar* pPcParametros,
                           const ZnWideChar* pPcVersion)
{
    return entrada(ZnWindowHandle{0}, [&] {
        std::array<QString, 9> a{
            znWideTextToQString(pPcNoUsado), znWideTextToQString(pPcProtocolo),
            znWideTextToQString(pPcAlias),   znWideTextToQString(pPcServidor),
            znWideTextToQString(pPcUsuario), znWideTextToQString(pPcClave),
            znWideTextToQString(pPcEmpresa), znWideTextToQString(pPcParametros),
            znWideTextToQString(pPcVersion)};
        const TBorrarAlSalir clave{a[5]};
        return IniciarModulo(a);
    });
}

int32_t ZOpUnLoadDll(void)
{
    return entrada(int32_t{0}, [] { return DetenerModulo(); });
}

int32_t ZOpMensajeError(ZnWideString* pStMensaje)
{
    const QString texto = gStUltimoError;
    entradaSinResultado([&] { asignar(pStMensaje, texto); });
    return texto.isEmpty() ? 0 : 1;
}

void ZOpAsignarAvisos(ZnMostrarAvisoProc pMostrar, void* pContexto)
{
    gAvisos.mostrar = pMostrar;
    gAvisos.contexto = pContexto;
    platform::forms::setPrompts(pMostrar ? &gAvisos : nullptr);
}

void getServerGuidNet(ZnWideString* pStValor)
{
    entradaSinResultado([&] { asignar(pStValor, QString::fromUtf16(ServerGUIDNet)); });
}

void getServerNameNet(ZnWideString* pStValor)
{
    entradaSinResultado([&] { asignar(pStValor, QString::fromUtf16(ServerNameNet)); });
}

void getServerPublicT(ZnWideString* pStValor)
{
    entradaSinResultado([&] { asignar(pStValor, QString::fromUtf16(PublicKeyToken)); });
}

const ZnWideChar* getServerGuidNetW(const ZnWideChar** pPcValor)
{
    if (pPcValor)
        *pPcValor = texto(ServerGUIDNet);
    return texto(ServerGUIDNet);
}

const ZnWideChar* getServerNameNetW(const ZnWideChar** pPcValor)
{
    if (pPcValor)
        *pPcValor = texto(ServerNameNet);
    return texto(ServerNameNet);
}

const ZnWideChar* getServerPublicTW(const ZnWideChar** pPcValor)
{
    if (pPcValor)
        *pPcValor = texto(PublicKeyToken);
    return texto(PublicKeyToken);
}

void CambiarTamano(int32_t pInAltura, int32_t pInAncho)
{
    entradaSinResultado([&] {
        if (gFrmProceso)
            gFrmProceso->CambiarTamano(pInAltura, pInAncho);
    });
}

void CambiarTamanoW(const ZnWideChar* pStAltura, const ZnWideChar* pStAncho)
{
    entradaSinResultado([&] {
        // Both texts are converted before anything is resized.
        const std::int32_t altura = EnteroDeTexto(znWideStringToQString(pStAltura));
        const std::int32_t ancho = EnteroDeTexto(znWideStringToQString(pStAncho));
        if (gFrmProceso)
            gFrmProceso->CambiarTamano(altura, ancho);
    });
}

void CambiarAltura(int32_t pInAltura)
{
    entradaSinResultado([&] {
        if (gFrmProceso)
            gFrmProceso->CambiarAltura(pInAltura);
    });
}

} // extern "C"
