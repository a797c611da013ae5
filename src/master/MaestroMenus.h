#pragma once

#include <QString>

namespace master {

// The number a run-time menu item carries in its caption ("&12 Nombre" → 12). Throws a Spanish
// error when the caption has no number.
int NumeroItemMenu(const QString& caption);

} // namespace master
