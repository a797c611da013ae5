/*
 * Opens a merge's template through the desktop: the ending is checked before anything is written,
 * a missing file is made by the caller's writer, and only then is the document opened.
 */
#include "UAbrirWord.h"

#include "MaestroWord.h"
#include "MaestroWordTextos.h"
#include "appcontext.h"
#include "desktop.h"
#include "prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace master {

void AbrirAplicacionWord(const QString& rutaPlantilla, const EscritorPlantillaWord& plantillaVacia)
{
    VerificarRutaPlantillaWord(rutaPlantilla);
    if (!QFileInfo::exists(rutaPlantilla))
        plantillaVacia(rutaPlantilla);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, also when openDocument raises.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const platform::forms::Apertura resultado = platform::forms::openDocument(rutaPlantilla);
    if (resultado == platform::forms::Apertura::SinAplicacion)
        platform::forms::prompts().error(platform::forms::ApplicationContext::title(),
                                         textos::WordNoAbre());
}

} // namespace master
