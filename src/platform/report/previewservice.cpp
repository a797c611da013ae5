#include "previewservice.h"

#include "exceptions.h"

namespace platform::report {

namespace {

PreviewHandler& handler()
{
    static PreviewHandler h;
    return h;
}

} // namespace

void setPreviewHandler(PreviewHandler h)
{
    handler() = std::move(h);
}

bool hasPreviewHandler()
{
    return static_cast<bool>(handler());
}

void showReport(const PageModel& model)
{
    if (!handler())
        throw platform::Exception(QStringLiteral("No hay una vista previa de reportes disponible"));
    handler()(model);
}

} // namespace platform::report
