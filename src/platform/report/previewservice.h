#pragma once

#include "pagemodel.h"

#include <functional>

namespace platform::report {

// Where prepared reports go to be seen. Data modules prepare a report and hand it here; the
// program installs the preview dialog, tests install a handler that keeps the pages.
using PreviewHandler = std::function<void(const PageModel&)>;

void setPreviewHandler(PreviewHandler handler);
bool hasPreviewHandler();
// Shows the report through the installed handler; raises platform::Exception when there is none.
void showReport(const PageModel& model);

} // namespace platform::report
