#pragma once

#include <QString>

#include <functional>

namespace master {

// Writes an empty template at a path (the caller's writer for the open document format).
using EscritorPlantillaWord = std::function<void(const QString& ruta)>;

// Opens a merge's template with the desktop's program for it, after writing an empty one there
// when the file does not exist. Only a ".docx" path is made or opened (platform::Exception
// otherwise). When no program is there for it (xdg-open missing, or reporting no application) the
// user is told with the error icon; any other outcome stays silent, since the desktop reports its
// own failures. The hourglass shows meanwhile.
void AbrirAplicacionWord(const QString& rutaPlantilla, const EscritorPlantillaWord& plantillaVacia);

} // namespace master
