/*
 * Builds a tool button and gives it its object name.
 */
#include "zpquery.h"

namespace platform::forms {

TZPQuery::TZPQuery(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
}

} // namespace platform::forms
