/*
 * Holds one replaceable handler each for previewing, printing and designing reports, and passes a
 * call to the matching one. Each handler lives in a static inside an accessor that its set, has
 * and run functions share. A handler has to be installed first: without one, the run functions
 * throw with a Spanish message instead of quietly doing nothing.
 */
#include "previewservice.h"

#include "exceptions.h"

namespace platform::report {

namespace {

namespace texts {

inline QString noPreview()
{
    return QStringLiteral("No hay una vista previa de reportes disponible");
}
inline QString noPrinting()
{
    return QStringLiteral("No hay una impresión de reportes disponible");
}

inline QString noDesigner()
{
    return QStringLiteral("No hay un diseñador de reportes disponible");
}

} // namespace texts

// A local static is built on first use, so a handler can be installed even while globals are still
// being set up.
PreviewHandler& handler()
{
    static PreviewHandler h;
    return h;
}

PrintHandler& printHandler()
{
    static PrintHandler h;
    return h;
}

DesignHandler& designHandler()
{
    static DesignHandler h;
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
        throw platform::Exception(texts::noPreview());
    handler()(model);
}

void setPrintHandler(PrintHandler h)
{
    printHandler() = std::move(h);
}

bool hasPrintHandler()
{
    return static_cast<bool>(printHandler());
}

bool printReport(const PageModel& model)
{
    if (!printHandler())
        throw platform::Exception(texts::noPrinting());
    return printHandler()(model);
}

void setDesignHandler(DesignHandler h)
{
    designHandler() = std::move(h);
}

bool hasDesignHandler()
{
    return static_cast<bool>(designHandler());
}

bool designReport(Report& report)
{
    if (!designHandler())
        throw platform::Exception(texts::noDesigner());
    return designHandler()(report);
}

} // namespace platform::report
