#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace master {

// The calculators looked for when the user names none, in this order.
QStringList calculadorasConocidas();

// The calculator to start: key Programa of section CALCULADORA in the user's settings file
// (archivoAjustes) when it is a bare program name (no "/", no blank) found in PATH and the file
// is not writable by the group or by others; else the first of calculadorasConocidas() found in
// PATH. The full path of the program; nothing when none is found. A settings file that cannot be
// read counts as one without the key.
std::optional<QString> buscarCalculadora(const QString& archivoAjustes);

} // namespace master
