#pragma once

#include <QString>

namespace master {

// The check that the program was started from the suite's menu. It passes when the launch
// library's GetParams gives a marker, not empty, equal to the program's key in the per-user file
// "lanzamiento.ini" (section LANZAMIENTO; the file must belong to the user and be readable by
// nobody else). The marker is consumed either way. Any failure (library, entry, file or value
// missing, a mismatch) throws platform::Exception with `texto`, or when it is empty "No fue
// posible verificar el ingreso desde el menú de la suite."
void verificarLanzamiento(const QString& programa, const QString& texto);

} // namespace master
