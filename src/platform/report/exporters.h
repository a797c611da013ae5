#pragma once

#include "pagemodel.h"
#include "renderers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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
// An Excel workbook with one sheet holding all pages one after the other (see layoutCells): the
// report's paper, orientation and margins, fitted to the page's width when printed.
void exportExcel(const PageModel& model, const QString& file);
// A plain RTF document: each line of a page (pageLines) with several texts is a table row of one
// cell per text, a line of one text is a paragraph per line of that text; a page break between
// pages.
void exportRtf(const PageModel& model, const QString& file);
// One JPEG image per page, named by jpegFileNames.
void exportJpeg(const PageModel& model, const QString& file, double dpi = 150.0);
// Each line of a page (pageLines) as one line of text, its texts separated by tabs; a line of one
// text keeps the text's own line breaks. A form feed between pages, UTF-8.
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
    int columns = 1; // how many columns the cell spans: more than one is a merged cell
    // The number or date behind the text (PageItem::value); invalid for a text.
    QVariant value;
    int alignment = 0x0001 | 0x0020; // the item's, Qt::AlignLeft | Qt::AlignTop by default

    friend bool operator==(const CellText&, const CellText&) = default;
};

struct SheetLayout
{
    QList<CellText> cells;  // in reading order
    QList<double> columnMm; // the width each column is given, in millimetres
    int rowCount = 0;
    // The column header's rows, printed again at the top of every printed page; -1 when none.
    int repeatFirst = -1;
    int repeatLast = -1;
    QList<int> pageStarts; // the rows where the report's pages after the first begin
};

// Where the texts of a report go in a worksheet.
//
// Columns: in a report with a master data band, the left edges of that band's items, so that
// every value of a data column lands in one sheet column however the headers above are placed;
// otherwise the left edges of all texts. Edges within a millimetre of each other are one
// column. A column is as wide as the distance to the next one; the last as wide as its widest
// data item (at least 10 mm).
//
// Cells: an item goes into the column its left edge falls in and spans the columns that start
// before its right edge, stopping short of the next cell of its row; a cell of several columns is
// merged. Within a page, items whose tops lie within a millimetre share a row, one row per such
// line from top to bottom. Texts that land in the same cell are joined with a blank.
//
// Pages: the page header and the column header are taken from the first page only and the page
// footer from the last, so that the data of all pages forms one table; the column header rows
// repeat when the sheet is printed and each later page of the report begins a printed page. A
// model without bands (built by hand) has every text of every page, with an empty row between
// pages.
SheetLayout layoutCells(const PageModel& model);

// The lines of a page as the text and RTF exports write them: the texts whose tops lie within a
// millimetre of the line's first, left to right, lines from top to bottom. Empty texts are kept
// as empty cells of their line; lines with nothing but empty texts are left out.
QList<QList<PageText>> pageLines(const Page& page);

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
