// The master form's text and XML exports, the enriched dataset of the Excel export and the
// column sum.
#include "DGnArbol.h"
#include "MaestroExportar.h"
#include "MaestroExportarArchivo.h"
#include "MaestroExportarArchivoTextos.h"
#include "MaestroExportarTextos.h"
#include "MaestroTemporal.h"
#include "Ugnnorma.h"
#include "application.h"
#include "choosers.h"
#include "cursorkeeper.h"
#include "dbgrid.h"
#include "exceptions.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

namespace master {

using platform::dataset::SClientDataSet;
using platform::dataset::TField;
namespace ta = textos_archivo;
namespace tx = textos_exportar;

namespace {

// A cursor shown while the object lives.
class Cursor
{
public:
    // Qt keeps override cursors on a stack, so this push must meet exactly one restore, the
    // destructor's; nested objects give back the cursor of the outer one.
    explicit Cursor(Qt::CursorShape forma) { QGuiApplication::setOverrideCursor(forma); }
    ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take off a cursor set by someone else.
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
};

// The file the user chose, with the kind's extension when it has none; empty on cancel.
QString archivoElegido(const QString& filtro, const QString& extension)
{
    QString archivo = platform::forms::choosers().saveFile(ta::tituloExportar(), QString(), filtro);
    // With extension xml, "lista" becomes "lista.xml" and "lista.dat" stays as typed. A cancelled
    // dialog stays empty, which the callers take as nothing to write.
    if (!archivo.isEmpty() && QFileInfo(archivo).suffix().isEmpty())
        archivo += QLatin1Char('.') + extension;
    return archivo;
}

// The field of the grid's focused column.
TField* campoDeGrilla(const platform::forms::TDBGrid& grilla)
{
    SClientDataSet* ds = grilla.DataSource() ? grilla.DataSource()->DataSet() : nullptr;
    const QModelIndex actual = grilla.currentIndex();
    // The column number doubles as the field index, so it is checked against fieldCount before
    // field() uses it; no focused cell gives null.
    if (!ds || !ds->active() || !actual.isValid() || actual.column() >= ds->fieldCount())
        return nullptr;
    return &ds->field(actual.column());
}

} // namespace

void TfrmFormaMaestro::Texto1Click()
{
    if (rehusa(m_permisos.reportes))
        return;
    const QString archivo = archivoElegido(ta::filtroTexto(), ta::extensionTexto());
    if (!archivo.isEmpty())
        ExportarArchivo(1, archivo);
}

void TfrmFormaMaestro::MnuIExportXMLClick()
{
    if (rehusa(m_permisos.reportes))
        return;
    const QString archivo = archivoElegido(ta::filtroXml(), ta::extensionXml());
    if (!archivo.isEmpty())
        ExportarArchivo(2, archivo);
}

// Type 1 writes text and type 2 XML; another number writes nothing.
void TfrmFormaMaestro::ExportarArchivo(short tipo, const QString& archivo)
{
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    const Cursor espera(Qt::WaitCursor);
    if (tipo == 2) {
        guardarXml(archivo, *ds);
        return;
    }
    if (tipo != 1)
        return;

    QStringList lineas;
    // Whatever happens, the lines gathered so far are written and the dataset is left where it
    // was (a record that cannot be left is the failure the user is told, not a second one).
    const platform::dataset::CursorKeeper cursor(*ds);
    try {
        ds->first();
        // Fills lineas by reference, so after a failure on the fourth record the catch still has
        // the lines already appended and writes them before passing the same exception on.
        agregarLineasTexto(*ds, m_permisos.auditor, lineas);
    } catch (...) {
        guardarLineasTexto(archivo, lineas);
        throw;
    }
    guardarLineasTexto(archivo, lineas);
}

// Adds up the column of the focused control with a query built on the master's statement and
// parameters, so the master itself is not moved.
void TfrmFormaMaestro::SumatoriaColumna()
{
    SClientDataSet* ds = maestro();
    if (!ds || !ds->active() || ds->isEmpty())
        return;

    TField* campo = nullptr;
    QWidget* activo = focusWidget();
    if (auto* edicion = qobject_cast<platform::forms::TDBEdit*>(activo))
        campo = edicion->field();
    else if (auto* talvex = qobject_cast<platform::forms::TTalvexDBgrid*>(activo))
        campo = talvex->SelectedField();
    else if (auto* grilla = qobject_cast<platform::forms::TDBGrid*>(activo))
        campo = campoDeGrilla(*grilla);
    if (!campo)
        return;
    if (!tipoSumable(campo->dataType()))
        throw platform::Exception(tx::tipoNoAplica());
    // The sum names the field in SQL, so a field of another kind, such as a calculated one, is
    // passed over without a message.
    if (campo->kind() != platform::dataset::FieldKind::Data)
        return;

    const QString etiqueta = campo->displayLabel();
    // Declared outside the block so that suma is gone before the message waits for the user.
    std::optional<QString> mensaje;
    {
        const ConsultaTemporal suma(
            *CdsTemporal, sqlSumatoria(ds->commandText(), HallarAliasTabla(), campo->fieldName()),
            [ds](platform::dataset::TParams& p) { copiarParametros(ds->Params(), p); });
        mensaje =
            mensajeSumatoria(etiqueta, suma->field(0).value(), platform::FormatSettings::spanish());
    }
    if (mensaje)
        platform::forms::prompts().information(platform::Application::title(), *mensaje);
}

// Opens CdsTmpExpExcel twice: first with the structure statement to learn its fields, then with
// the data statement under the definitions built from them. exportador runs while the second is
// open and must not keep the dataset afterwards.
void TfrmFormaMaestro::ExportacionExcelEnriquecida(SClientDataSet& exportar,
                                                   const ExportadorExcel& exportador)
{
    const QString sqlExcel = gStSqlExcel;
    SClientDataSet* cds = CdsTmpExpExcel;
    // The earlier state is kept because a form that was already disabled must stay so afterwards.
    const bool habilitada = isEnabled();
    // The form takes no input while the export runs, so the pending events let through below
    // reach no other handler of it.
    setEnabled(false);
    const auto alSalir = qScopeGuard([&] {
        cds->close();
        gStSqlExcel = sqlExcel;
        setEnabled(habilitada);
    });
    const Cursor espera(Qt::BusyCursor);
    // Lets the disabled form and the busy cursor be painted; keys and clicks stay queued rather
    // than lost.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        cds->close();
        // The dataset is shared between exports: a handler or definitions left from the last one
        // would act on this structure pass.
        cds->onCalcFields = nullptr;
        cds->clearFieldDefs();
        cds->setCompany(0);
        cds->setAuditFields(false);

        const SentenciasExcel sentencias = sentenciasExcel(sqlExcel, exportar.commandText());
        cds->setCommandText(sentencias.estructura);
        copiarParametros(exportar.Params(), cds->Params());
        cds->open();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QList<platform::dataset::FieldDef> campos = camposExcel(*cds, exportar);
        cds->close();
        for (const platform::dataset::FieldDef& campo : campos)
            cds->addFieldDef(campo);
        if (nivelesCompletos(campos))
            cds->onCalcFields = [this](SClientDataSet& d) { ExpExcelOnCalcFields(d); };

        cds->setCommandText(sentencias.datos);
        copiarParametros(exportar.Params(), cds->Params());
        cds->open();
        if (cds->isEmpty())
            throw platform::Exception(tx::sinRegistros());
        exportador(*cds);
    } catch (const platform::EAbort&) {
        // A cancelled choice does nothing, and says nothing.
        throw;
    } catch (const std::exception& e) {
        throw platform::Exception(tx::errorExcel(platform::messageOf(e)));
    }
}

// Runs for the records of the enriched dataset when nivelesCompletos accepted its fields; the
// level names are looked up from the record's RMT_NIVE.
void TfrmFormaMaestro::ExpExcelOnCalcFields(SClientDataSet& ds)
{
    if (!DtmGnArbol)
        throw platform::Exception(tx::arbolNoAsignado());
    DtmGnArbol->AsignarNombresNiveles(
        DCOMCnction, ds, platform::Application::tag(),
        static_cast<int>(ds.fieldByName(QStringLiteral("RMT_NIVE")).asInteger()));
}

} // namespace master
