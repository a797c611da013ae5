// The master form's exports to a workbook and to a single-file database.
#include "MaestroCamposExportarTextos.h"
#include "MaestroExportar.h"
#include "MaestroExportarArchivo.h"
#include "MaestroExportarTextos.h"
#include "UGnExcex.h"
#include "Ugnnorma.h"
#include "exceptions.h"
#include "serverconfig.h"
#include "strutils.h"

#include <QScopeGuard>

namespace master {

namespace tx = textos_exportar;
using platform::dataset::SClientDataSet;

// Settles which dataset goes out, the master or one of the registered details, and then which path
// it takes: the enriched export when gStSqlExcel holds a statement, otherwise the field chooser
// directly on that dataset.
void TfrmFormaMaestro::SpBExcelClick()
{
    if (rehusa(m_permisos.reportes))
        return;
    // Whatever happens here, a form's own enriched statement is what it was before.
    const QString sqlExcel = gStSqlExcel;
    // Needed because the detail branch empties gStSqlExcel; the guard puts it back on each early
    // return and on a throw too.
    const auto restaurar = qScopeGuard([this, sqlExcel] { gStSqlExcel = sqlExcel; });

    SClientDataSet* exportado = maestro();
    if (auto* lista = platform::forms::gExportarConDetalle.get(); lista && lista->count() > 0) {
        // Choice 0 keeps the master, a negative one ends without exporting, and choice n takes
        // item n - 1, so 2 exports lista->item(1).
        const int opcion =
            InputOptionSelect(tx::tituloExportarExcel(), lista->Titulos(tx::exportacionEstandar()));
        if (opcion < 0)
            return;
        if (opcion > 0) {
            platform::forms::TZDatasetToExportItem& item = lista->item(opcion - 1);
            if (!item.dataset)
                throw platform::Exception(tx::detalleInvalido());
            exportado = item.dataset;
            exportado->close();
            exportado->setCommandText(item.commandText);
            if (item.onPreparar)
                item.onPreparar(item);
            // A detail is always exported as it reads.
            gStSqlExcel.clear();
            const QString sqlMaestro = maestro() ? maestro()->commandText() : QString();
            // The text is read back from the dataset, not from the item, so a change onPreparar
            // makes to it reaches the final statement.
            exportado->setCommandText(sqlDetalleExportar(exportado->commandText(), sqlMaestro));
            if (maestro())
                copiarParametros(maestro()->Params(), exportado->Params());
            exportado->open();
        }
    }

    if (!exportado)
        throw platform::Exception(tx::datasetInvalido());
    if (!exportado->active() || exportado->isEmpty())
        throw platform::Exception(tx::sinSeleccion());

    // A text of blanks alone counts as no statement. A chosen detail cannot enter here, since its
    // branch cleared the text.
    if (!platform::Trim(gStSqlExcel).isEmpty()) {
        exportarExcelEnriquecido(*exportado);
        return;
    }
    TFrmExcelex elegir(this);
    elegir.setPrograma(m_login.programa);
    elegir.PStGn_CamposExp(exportado, m_permiso.tipo);
}

void TfrmFormaMaestro::spAccessExportClick()
{
    if (rehusa(m_permisos.reportes))
        return;
    SClientDataSet* ds = maestro();
    if (!ds || !ds->active() || ds->isEmpty())
        throw platform::Exception(tx::sinSeleccion());
    TFrmExcelex elegir(this);
    elegir.setPrograma(m_login.programa);
    elegir.setArchivoConexion(archivoConexion());
    elegir.AccessExport(ds, m_permiso.tipo);
}

// Path of the database file for an SQLite connection; empty for other engines and when the login
// does not resolve.
QString TfrmFormaMaestro::archivoConexion() const
{
    try {
        const platform::db::ConnectionSettings s =
            platform::appserver::resolveConnection({m_login.servidor, m_login.alias, {}, {}});
        if (s.engine == platform::db::ConnectionSettings::Engine::SQLite)
            return s.file;
    } catch (const std::exception&) {
        // A login the suite cannot resolve reached no file here either.
    }
    return {};
}

void TfrmFormaMaestro::exportarExcelEnriquecido(SClientDataSet& exportado)
{
    // The chooser runs as a callback because the enriched dataset is open only during this call
    // and is closed once it ends.
    ExportacionExcelEnriquecida(exportado, [this](SClientDataSet& enriquecido) {
        TFrmExcelex elegir(this);
        elegir.setPrograma(m_login.programa);
        elegir.PStGn_CamposExp(&enriquecido, m_permiso.tipo);
    });
}

} // namespace master
