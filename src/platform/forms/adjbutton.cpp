/*
 * Constructs the button, handing its name to Qt as the objectName.
 */
#include "adjbutton.h"

namespace platform::forms {

TAdjButton::TAdjButton(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
}

} // namespace platform::forms
