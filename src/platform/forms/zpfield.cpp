/*
 * Builds a tool button that carries the given object name.
 */
#include "zpfield.h"

namespace platform::forms {

TZPField::TZPField(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
}

} // namespace platform::forms
