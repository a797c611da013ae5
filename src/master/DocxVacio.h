#pragma once

#include <QString>

namespace master {

// Writes at `ruta` an empty word-processing document in the Office Open XML format: one empty
// paragraph on a Letter page (215.9 × 279.4 mm) with margins of 30 mm left and right and 25 mm
// top and bottom. The document is put together in a temporary file beside it and renamed into
// place, so the path never holds half a document, and an existing file (or link) of that name is
// never replaced. Raises platform::Exception when it cannot be written.
void escribirPlantillaVacia(const QString& ruta);

} // namespace master
