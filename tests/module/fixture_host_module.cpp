// A module for zn-host's own tests, so they need neither the process module's forms nor a
// master form: it has the entries every module has; built with ZN_FIXTURE_MASTER it also has the
// master entries, which write the login texts they get to the file named by
// ZN_FIXTURE_RECORD (one a line) and make a plain widget inside the host's window; with
// ZN_FIXTURE_STARTUP_ERROR set, that widget's start-up "fails" with that text, left for
// ZOpMensajeError.
#include "CNmVamur.h"
#include "ZnWideStringQt.h"

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace {

const char16_t Guid[] = u"{11111111-2222-3333-4444-555555555555}";
const char16_t Name[] = u"Fixture.Servidor";
const char16_t Token[] = u"0123456789abcdef";

const ZnWideChar* wide(const char16_t* text)
{
    return reinterpret_cast<const ZnWideChar*>(text);
}

QPointer<QWidget> gForm;
QString gError;

} // namespace

extern "C" {

ZnWindowHandle ZOpLoadDll(const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                          const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                          const ZnWideChar*, const ZnWideChar*, const ZnWideChar*)
{
    return 0;
}

int32_t ZOpUnLoadDll(void)
{
    delete gForm.data();
    return 1;
}

int32_t ZOpMensajeError(ZnWideString* pStMensaje)
{
    if (pStMensaje) {
        znWideStringFree(*pStMensaje);
        *pStMensaje = znWideStringFromQString(gError);
    }
    return gError.isEmpty() ? 0 : 1;
}

void ZOpAsignarAvisos(ZnMostrarAvisoProc, void*) {}

void CambiarTamano(int32_t, int32_t) {}

const ZnWideChar* getServerGuidNetW(const ZnWideChar**)
{
    return wide(Guid);
}
const ZnWideChar* getServerNameNetW(const ZnWideChar**)
{
    return wide(Name);
}
const ZnWideChar* getServerPublicTW(const ZnWideChar**)
{
    return wide(Token);
}

#ifdef ZN_FIXTURE_MASTER
void PFormLoginData(const ZnWideChar* const* pItems, int32_t pInCantidad)
{
    QStringList lines;
    for (int32_t i = 0; i < pInCantidad; ++i)
        lines << znWideTextToQString(pItems[i]);
    QFile record(qEnvironmentVariable("ZN_FIXTURE_RECORD"));
    if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
        record.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

void PFormCreate(ZnWindowHandle pHwPadre)
{
    QWidget* parent = QWidget::find(static_cast<WId>(pHwPadre));
    if (!parent)
        return;
    gForm = new QWidget(parent);
    gForm->resize(640, 420);
    gForm->show();
    gError = qEnvironmentVariable("ZN_FIXTURE_STARTUP_ERROR");
}
#endif

} // extern "C"
