#pragma once

#include "pagemodel.h"
#include "renderers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::report {

// Writing a laid-out report to files. Every exporter works on the page model alone (no printer, no
// window) and raises platform::Exception with the Spanish text the user sees when the file cannot
// be written; the single-file formats write through a temporary file, so a failure never leaves a
// half-written file behind.

enum class ExportFormat
{
    Pdf,
    Excel,
    Rtf,
    Jpeg,
    Text,
    Xml,
};

// The formats in the order the preview's export menu lists them.
QList<ExportFormat> exportFormats();
// The file-dialog filter of a format, also the text of its menu entry: "Archivo PDF (*.pdf)".
QString exportFilter(ExportFormat format);
// The file suffix of a format without the dot: "pdf".
QString exportSuffix(ExportFormat format);

// PDF through the page renderer. An empty title is taken from the model.
void exportPdf(const PageModel& model, const QString& file, const PdfInfo& info = {});
// An Excel workbook with one sheet holding all pages one after the other (see layoutCells).
void exportExcel(const PageModel& model, const QString& file);
// A plain RTF document: the texts of each page as paragraphs, a page break between pages.
void exportRtf(const PageModel& model, const QString& file);
// One JPEG image per page, named by jpegFileNames.
void exportJpeg(const PageModel& model, const QString& file, double dpi = 150.0);
// The texts of each page one per line, a form feed between pages, UTF-8.
void exportText(const PageModel& model, const QString& file);
// The pages and their texts with positions in millimetres, as XML.
void exportXml(const PageModel& model, const QString& file);

// The exporter of a format; info only matters to PDF.
void exportReport(ExportFormat format, const PageModel& model, const QString& file,
                  const PdfInfo& info = {});

// The files a JPEG export writes: the file itself for a single page; otherwise one per page,
// "reporte.jpg" giving "reporte_1.jpg", "reporte_2.jpg"...
QStringList jpegFileNames(const QString& file, int pageCount);

// A text of a page: the index of its item in Page::items and its plain text (rich text without
// its tags).
struct PageText
{
    int item = -1;
    QString text;
};

// The text items of a page in the reading order of Page::texts(), with the item each text comes
// from, so that a search or an export can tell where a text is and how it is drawn.
QList<PageText> pageTexts(const Page& page);

// A text placed in a worksheet cell; rows and columns count from 0.
struct CellText
{
    int row = 0;
    int column = 0;
    QString text;
    bool bold = false;

    friend bool operator==(const CellText&, const CellText&) = default;
};

struct SheetLayout
{
    QList<CellText> cells;  // in reading order
    QList<double> columnMm; // the width each column is given, in millimetres
    int rowCount = 0;
};

// Where the texts of a report go in a worksheet. Within a page, items whose tops lie within a
// millimetre of each other share a row, one row per such line from top to bottom. Columns come
// from the left edges of the items of all pages, grouped the same way, so a column of amounts
// stays one column across pages. The pages follow each other down the sheet with an empty row
// between them. Texts that land in the same cell are joined with a blank.
SheetLayout layoutCells(const PageModel& model);

// A cell text that reads as a number in the suite's settings (comma as decimal mark, optional
// point thousands marks in groups of three): its value and how it was written, so the cell can
// show it the same way. Codes with leading zeros ("007") stay texts.
struct CellNumber
{
    double value = 0.0;
    int decimals = 0;
    bool grouped = false;
};
std::optional<CellNumber> readCellNumber(const QString& text);

} // namespace platform::report
