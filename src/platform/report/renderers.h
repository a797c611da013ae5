#pragma once

#include "pagemodel.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform::report {

struct PdfInfo
{
    QString title;
    QString author;
    QString creator;
    QString subject;
};

// Draws one page into target (device coordinates of the painter), scaled evenly to fit it and
// placed at its top-left corner. The printer, the PDF and image output and the preview all draw
// through here.
void renderPage(QPainter& painter, const Page& page, const QRectF& target);

// Writes the report as a PDF file, each page at its own size. The title, author and creator
// go into the document's metadata. Raises platform::Exception when the model has no pages or the
// file cannot be written.
void renderToPdf(const PageModel& model, const QString& file, const PdfInfo& info);

// One page (0-based) as an image at the given resolution, on white. Raises for a page that does
// not exist.
QImage renderPage(const PageModel& model, int page, double dpi);

// The texts of every page in reading order, one line per text; pages are separated by a form
// feed ("\f").
QString toPlainText(const PageModel& model);

} // namespace platform::report
