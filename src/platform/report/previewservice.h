#pragma once

#include "pagemodel.h"

namespace platform::report {
class Report;
}

#include <functional>

namespace platform::report {

// Where prepared reports go to be seen. Data modules prepare a report and hand it here; the
// program installs the preview dialog, tests install a handler that keeps the pages.
using PreviewHandler = std::function<void(const PageModel&)>;

void setPreviewHandler(PreviewHandler handler);
bool hasPreviewHandler();
// Shows the report through the installed handler; raises platform::Exception when there is none.
void showReport(const PageModel& model);

// Where reports go to be printed without being shown first. The program installs the print
// dialog (see usePreviewDialog); the handler says whether the report was printed, false when the
// user cancelled or printing failed.
using PrintHandler = std::function<bool(const PageModel&)>;

void setPrintHandler(PrintHandler handler);
bool hasPrintHandler();
// Prints the report through the installed handler and gives its result; raises
// platform::Exception when there is none.
bool printReport(const PageModel& model);

// Where a report's layout goes to be edited. The program installs the designer dialog (see
// useTemplateDesigner); the handler edits the report's template in place and says whether the
// user accepted a new one, false when the template is as it was.
using DesignHandler = std::function<bool(Report&)>;

void setDesignHandler(DesignHandler handler);
bool hasDesignHandler();
// Opens the report's layout in the installed handler and gives its result; raises
// platform::Exception when there is none.
bool designReport(Report& report);

} // namespace platform::report
