/*
 * Turns a laid-out page model into a PDF, Excel, RTF, JPEG, text or XML file, with exportReport
 * choosing the writer by format. The texts of a page come from pageTexts in reading order;
 * pageLines gathers them into lines for RTF and plain text, while layoutCells fits them to one
 * grid of rows and columns that writeWorkbook fills. RTF, text and XML are built whole in memory
 * before the target is touched, and JPEG writes one file per page. Failures found here are thrown
 * as exceptions whose Spanish message names the format. Positions and sizes in the model are
 * millimetres, so each writer converts them to its own unit.
 */
#include "exporters.h"

#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"
#include "textfile.h"
#include "xlsxbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageWriter>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocumentFragment>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <tuple>
#include <utility>
#include <xlsxwriter.h>

namespace platform::report {

namespace {

// The texts the user sees, in one place.
namespace texts {

inline QString exportFailed(const QString& formatName, const QString& detail)
{
    // Both arguments go in through a single arg call, so a "%1" inside the detail, such as one
    // from a file name, is not replaced in turn.
    return QStringLiteral("No se pudo exportar a %1: %2").arg(formatName, detail);
}
inline QString cannotWrite(const QString& file, const QString& reason)
{
    return QStringLiteral("no se pudo escribir el archivo '%1': %2")
        .arg(QDir::toNativeSeparators(file), reason);
}
inline QString noPages()
{
    return QStringLiteral("el reporte no tiene páginas");
}
inline QString excelCell(int row, int column)
{
    // Rows and columns count from 0 in the code and from 1 for the user: row 0, column 2 reads
    // "fila 1, columna 3".
    return QStringLiteral("no se pudo escribir la celda de la fila %1, columna %2")
        .arg(row + 1)
        .arg(column + 1);
}
inline QString excelTooLarge()
{
    return QStringLiteral("el reporte no cabe en una hoja de Excel");
}
inline QString excelFormat()
{
    return QStringLiteral("no se pudo crear un formato de celda");
}
inline QString excelSheet()
{
    return QStringLiteral("no se pudo crear la hoja");
}
inline QString excelColumn()
{
    return QStringLiteral("no se pudo fijar el ancho de una columna");
}
inline QString excelProperties()
{
    return QStringLiteral("no se pudieron fijar las propiedades del libro");
}
inline QString defaultSheetName()
{
    return QStringLiteral("Reporte");
}

} // namespace texts

QString formatName(ExportFormat format)
{
    // There is no default label, so compilers can warn when an enumerator has no case; the empty
    // string after the switch is for values outside the enum.
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF");
    case ExportFormat::Excel:
        return QStringLiteral("Excel");
    case ExportFormat::Rtf:
        return QStringLiteral("RTF");
    case ExportFormat::Jpeg:
        return QStringLiteral("JPEG");
    case ExportFormat::Text:
        return QStringLiteral("texto");
    case ExportFormat::Xml:
        return QStringLiteral("XML");
    }
    return {};
}

// It never returns, so callers can go on after a failed test without an else branch.
[[noreturn]] void fail(ExportFormat format, const QString& detail)
{
    throw Exception(texts::exportFailed(formatName(format), detail));
}

// The target only changes once everything was written.
void writeWhole(ExportFormat format, const QString& file, const QByteArray& data)
{
    // The callback makes the message for a failed write, so that it carries the format's name
    // along with the path and the reason.
    writeFileWhole(file, data, [format](const QString& path, const QString& reason) {
        return texts::exportFailed(formatName(format), texts::cannotWrite(path, reason));
    });
}

// Rich text holds HTML, which is parsed and reduced to its characters; any other item gives its
// text as it stands.
QString plainText(const PageItem& item)
{
    return item.kind == PageItem::Kind::RichText
               ? QTextDocumentFragment::fromHtml(item.text).toPlainText()
               : item.text;
}

// The first value of each group of sorted values lying within tolerance of it. A value belongs to
// the last start not above it.
QList<double> groupStarts(QList<double> values, double tolerance)
{
    // The list was taken by value, so sorting it leaves the caller's order alone. Each value is
    // compared with the start of its group and not with its neighbour, which keeps a chain of
    // close values from drifting into one wide group: with a tolerance of 1, the values 10.0, 10.6
    // and 11.2 give the starts 10.0 and 11.2.
    std::sort(values.begin(), values.end());
    QList<double> starts;
    for (double v : values)
        if (starts.isEmpty() || v - starts.last() > tolerance)
            starts << v;
    return starts;
}

int groupOf(const QList<double>& starts, double value)
{
    // upper_bound finds the first start above the value, and the one before it is the group: with
    // starts 10 and 30, 29.5 gives 0 and 30 gives 1. A value below the first start, or an empty
    // list, gives 0, so a caller that uses the result as an index needs at least one start.
    const auto it = std::upper_bound(starts.begin(), starts.end(), value);
    return std::max(0, static_cast<int>(it - starts.begin()) - 1);
}

// Millimetres to RTF's twips.
int twips(double mm)
{
    // There are 1440 twips to an inch, so 25.4 mm is 1440 and the 210 mm of an A4 sheet round to
    // 11906.
    return static_cast<int>(std::lround(mm * 1440.0 / 25.4));
}

// RTF is written in ASCII: its own marks escaped, anything else as a UTF-16 code with "?" for
// readers that do not know it.
QByteArray rtfEscape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            // The blank ends the control word and is swallowed by the reader; without it the next
            // letters of the text would be read as part of the word.
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            // other control characters have no meaning in a paragraph
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            // RTF takes the code as a signed 16-bit number, so codes from 0x8000 up come out
            // negative: U+00E9 is written as 233, U+FF01 as -255. A character beyond U+FFFF goes
            // out as its two surrogates, one after the other.
            out += QByteArray::number(static_cast<qint16>(u));
            out += '?';
        }
    }
    return out;
}

// XML 1.0 cannot carry most control characters, not even escaped.
QString xmlClean(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Works on UTF-16 units, so a character beyond U+FFFF passes as its two surrogates. Marks
        // such as "<" and "&" are kept too, because the stream writer escapes them.
        const char16_t u = c.unicode();
        if (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r')
            if (u != 0xFFFE && u != 0xFFFF)
                out += c;
    }
    return out;
}

// Adding 0.0 turns a negative zero into a plain one, so -0.001 is written "0" and not "-0". The
// 'g' format drops trailing zeros: 210.0 becomes "210" and 12.3456 becomes "12.35".
QString mmText(double mm)
{
    // A hundredth of a millimetre is finer than any device draws; more digits are noise.
    return QString::number(std::round(mm * 100.0) / 100.0 + 0.0, 'g', 12);
}

// Excel's own number format for a number written like the text it came from.
QByteArray numberFormat(const CellNumber& number)
{
    // The pattern uses a comma for groups and a point for decimals whatever the report's language,
    // because that is how the file stores it; Excel shows the user's own separators. A text
    // "1.234,50" (grouped, 2 decimals) gives "#,##0.00".
    QByteArray f = number.grouped ? "#,##0" : "0";
    if (number.decimals > 0)
        f += '.' + QByteArray(number.decimals, '0');
    return f;
}

// Excel measures columns in widths of the digit zero of the sheet's default font (Calibri 11: 7
// pixels at 96 dpi, with 5 pixels of padding) and rows in points (15 for one line of it).
constexpr double digitPixels = 7.0;
constexpr double cellPadding = 5.0;
constexpr double linePoints = 15.0;
constexpr double widestColumn = 255.0; // characters, Excel's limit
constexpr double tallestRow = 409.0;   // points, Excel's limit

// 100 pixels give (100 - 5) / 7, about 13.57 characters. The clamp keeps very narrow columns at
// one character and wide ones within Excel's limit.
double pixelsToChars(double pixels)
{
    return std::clamp((pixels - cellPadding) / digitPixels, 1.0, widestColumn);
}

// The way back from pixelsToChars, to whole pixels: 13.57 characters give 95 + 5 = 100. A width
// that was clamped there comes back as the clamped one, which is what the sheet really has.
double charsToPixels(double chars)
{
    return std::round(chars * digitPixels) + cellPadding;
}

// Texts are measured with the sheet's font or, where it is missing, a wider face, so that a
// column made to fit a text fits it in the spreadsheet too.
QFont sheetFont(bool bold)
{
    // The size is set in pixels and not in points, so the measures do not change with the
    // resolution of the screen.
    QFont font;
    font.setFamilies(
        {QStringLiteral("Carlito"), QStringLiteral("Calibri"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(15); // 11 points at 96 dpi, rounded up
    font.setBold(bold);
    return font;
}

double textPixels(const QString& line, bool bold)
{
    // Font metrics need a running QGuiApplication, which makes one a precondition of the Excel
    // export.
    return QFontMetricsF(sheetFont(bold)).horizontalAdvance(line);
}

// The lines a text takes at a width in pixels, each of its lines wrapped at word boundaries.
int wrappedLines(const QString& text, bool bold, double pixels)
{
    const QFontMetricsF metrics(sheetFont(bold));
    // The box is given far more height than a text needs, so only the width limits it. Its height
    // need not be an exact multiple of the line spacing, hence the rounding, and an empty text
    // still counts as one line.
    const QRectF box =
        metrics.boundingRect(QRectF(0, 0, std::max(1.0, pixels), 1e6), Qt::TextWordWrap, text);
    return std::max(1, static_cast<int>(std::lround(box.height() / metrics.lineSpacing())));
}

// The sheet's paper code for the report's paper (either side may be the long one); 0, the
// printer's default, for a paper Excel does not name.
uint8_t paperCode(const QSizeF& size)
{
    // Sorting the sides first lets a landscape page match the same entry as a portrait one. The
    // papers below differ by much more than the 1 mm allowed on a side, so at most one of them can
    // match.
    const double shortSide = std::min(size.width(), size.height());
    const double longSide = std::max(size.width(), size.height());
    const struct
    {
        double shortSide, longSide;
        uint8_t code;
    } papers[] = {
        {215.9, 279.4, 1},  // letter
        {215.9, 355.6, 5},  // legal
        {297.0, 420.0, 8},  // A3
        {210.0, 297.0, 9},  // A4
        {148.0, 210.0, 11}, // A5
        {215.9, 330.2, 14}, // folio
    };
    for (const auto& paper : papers)
        if (std::abs(paper.shortSide - shortSide) <= 1.0 &&
            std::abs(paper.longSide - longSide) <= 1.0)
            return paper.code;
    return 0;
}

// How a cell looks; formats belong to the workbook, one per look, made when first needed.
struct Look
{
    bool bold = false;
    QByteArray numberFormat;
    uint8_t align = LXW_ALIGN_NONE;
    bool wrap = false;

    friend bool operator==(const Look&, const Look&) = default;
    // The order exists so that a Look can be a key of QMap. A field added to the struct has to
    // join both lists here, or two looks that differ only in it would share one format.
    friend bool operator<(const Look& a, const Look& b)
    {
        return std::tie(a.bold, a.numberFormat, a.align, a.wrap) <
               std::tie(b.bold, b.numberFormat, b.align, b.wrap);
    }
};

// Left alignment and none at all both give LXW_ALIGN_NONE, which leaves the cell to Excel's
// default: texts to the left, numbers and dates to the right.
uint8_t horizontalAlign(int alignment)
{
    if ((alignment & Qt::AlignHCenter) != 0)
        return LXW_ALIGN_CENTER;
    if ((alignment & Qt::AlignRight) != 0)
        return LXW_ALIGN_RIGHT;
    if ((alignment & Qt::AlignJustify) != 0)
        return LXW_ALIGN_JUSTIFY;
    return LXW_ALIGN_NONE;
}

// What a cell holds: a number, a date or a text.
struct CellValue
{
    // At most one of number and date is set. With neither, the cell holds the printed text; with
    // an empty numberFormat, the cell gets no number format of its own.
    std::optional<double> number;
    std::optional<lxw_datetime> date;
    QByteArray numberFormat;
};

CellValue cellValue(const CellText& cell)
{
    CellValue out;
    if (cell.value.typeId() == QMetaType::QDateTime) {
        // The date and the time are both taken in UTC, so the midnight test below, which decides
        // whether the time is shown, is made in UTC as well.
        const QDateTime when = cell.value.toDateTime().toUTC();
        const QDate d = when.date();
        const QTime t = when.time();
        // Excel's dates begin in 1900.
        if (d.isValid() && d.year() >= 1900 && d.year() <= 9999) {
            // Milliseconds travel as a fraction of the seconds: 30 s and 250 ms become 30.25. A
            // date that is invalid or outside these years sets nothing, and the cell falls back to
            // its printed text.
            out.date = lxw_datetime{d.year(), d.month(),  d.day(),
                                    t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            out.numberFormat = t == QTime(0, 0) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss";
        }
        return out;
    }
    if (cell.value.typeId() == QMetaType::QString)
        return out; // a field of text
    // The printed text decides whether the cell is a number, whatever the type of the value behind
    // it.
    const std::optional<CellNumber> shown = readCellNumber(cell.text);
    if (!shown)
        return out; // a number printed some other way ("12 %") stays the text printed
    // A double goes to the sheet with its full precision while the format shows the digits
    // printed: 1234.5678 printed as "1.234,57" keeps 1234.5678 under "#,##0.00". For other types
    // the number read from the text is used.
    out.number = cell.value.typeId() == QMetaType::Double ? cell.value.toDouble() : shown->value;
    if (shown->grouped || shown->decimals > 0)
        out.numberFormat = numberFormat(*shown);
    return out;
}

void writeWorkbook(const PageModel& model, const QString& file)
{
    // The grid is worked out before the workbook is opened, so a report too large for a sheet is
    // turned down before any of it is built.
    const SheetLayout layout = layoutCells(model);
    // Past the sheet's limits the library's narrow row and column types would wrap around.
    if (layout.rowCount > LXW_ROW_MAX || layout.columnMm.size() > LXW_COL_MAX)
        fail(ExportFormat::Excel, texts::excelTooLarge());
    office::Workbook book(file, [](const QString& detail) {
        return texts::exportFailed(formatName(ExportFormat::Excel), detail);
    });

    // The title needs a variable of its own, because properties.title points into its bytes until
    // the properties have been set.
    const QByteArray title = model.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    book.check(workbook_set_properties(book.get(), &properties), texts::excelProperties());

    const QByteArray name = office::sheetName(model.title, texts::defaultSheetName()).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), name.constData());
    if (!sheet)
        fail(ExportFormat::Excel, texts::excelSheet());

    // The page set up as the report's, fitted to the paper's width.
    if (!model.pages.isEmpty()) {
        const QSizeF size = model.pages.first().size;
        worksheet_set_paper(sheet, paperCode(size));
        if (size.width() > size.height())
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
    }
    // Excel's margins are in inches, the model's in millimetres.
    const QMarginsF& m = model.margins;
    worksheet_set_margins(sheet, m.left() / 25.4, m.right() / 25.4, m.top() / 25.4,
                          m.bottom() / 25.4);
    // One page wide and, by the 0, as many pages tall as the rows need.
    worksheet_fit_to_pages(sheet, 1, 0);
    // A negative repeatFirst means that no column header reached the sheet.
    if (layout.repeatFirst >= 0)
        book.check(worksheet_repeat_rows(sheet, static_cast<lxw_row_t>(layout.repeatFirst),
                                         static_cast<lxw_row_t>(layout.repeatLast)),
                   texts::excelSheet());
    if (!layout.pageStarts.isEmpty()) {
        // The library reads the breaks up to a closing 0, so row 0 can never be one of them;
        // layoutCells only adds starts above 0. Page starts past the library's maximum are left
        // out and the export goes on.
        std::vector<lxw_row_t> breaks;
        for (const int row : layout.pageStarts)
            if (breaks.size() < LXW_BREAKS_MAX)
                breaks.push_back(static_cast<lxw_row_t>(row));
        breaks.push_back(0);
        book.check(worksheet_set_h_pagebreaks(sheet, breaks.data()), texts::excelSheet());
    }

    // Columns as wide as the report's, and at least as wide as the longest line of any cell of
    // theirs alone: Excel shows "###" for a number that does not fit and cuts texts.
    QList<double> chars;
    // From millimetres to pixels at 96 dpi and then to characters: 25.4 mm are 96 pixels, or (96 -
    // 5) / 7 = 13 characters.
    for (const double mm : layout.columnMm)
        chars << pixelsToChars(mm * 96.0 / 25.4);
    // Cells that span several columns are passed over, since their text would widen the first
    // column for all. For the others pixelsToChars takes the padding off again, leaving one digit
    // of slack: a line of 70 pixels asks for (70 + 7) / 7 = 11 characters.
    for (const CellText& cell : layout.cells)
        if (cell.columns == 1)
            for (const QString& line : cell.text.split(QLatin1Char('\n')))
                chars[cell.column] =
                    std::max(chars[cell.column], pixelsToChars(textPixels(line, cell.bold) +
                                                               cellPadding + digitPixels));
    for (qsizetype c = 0; c < chars.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        book.check(worksheet_set_column(sheet, column, column, chars[c], nullptr),
                   texts::excelColumn());
    }
    // The width a text has inside its cell, merged columns included: two columns of 10 characters
    // give 75 + 75 - 5 = 145 pixels. It reads chars by reference, so it may only be used once the
    // widths are final.
    const auto spanPixels = [&](const CellText& cell) {
        double pixels = 0;
        for (int c = cell.column; c < cell.column + cell.columns; ++c)
            pixels += charsToPixels(chars[c]);
        return pixels - cellPadding;
    };

    QMap<Look, lxw_format*> formats;
    // Gives null for a default look, which then takes the sheet's own style. QMap::value also
    // gives null for a look not met before, so a single lookup tells whether the format still has
    // to be made.
    const auto formatFor = [&](const Look& look) -> lxw_format* {
        if (look == Look())
            return nullptr;
        if (lxw_format* known = formats.value(look))
            return known;
        lxw_format* f = workbook_add_format(book.get());
        if (!f)
            fail(ExportFormat::Excel, texts::excelFormat());
        if (look.bold)
            format_set_bold(f);
        if (!look.numberFormat.isEmpty())
            format_set_num_format(f, look.numberFormat.constData());
        if (look.align != LXW_ALIGN_NONE)
            format_set_align(f, look.align);
        // The second alignment call sets only the vertical side; the horizontal one set above
        // stays.
        if (look.wrap) {
            format_set_text_wrap(f);
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        }
        formats.insert(look, f);
        return f;
    };

    QMap<int, int> rowLines; // the lines the tallest wrapped cell of a row needs
    for (const CellText& cell : layout.cells) {
        const auto row = static_cast<lxw_row_t>(cell.row);
        const auto column = static_cast<lxw_col_t>(cell.column);
        const CellValue value = cellValue(cell);
        Look look{cell.bold, value.numberFormat, horizontalAlign(cell.alignment), false};
        const bool isText = !value.number && !value.date;
        // Only texts are wrapped and counted for the row's height; numbers and dates rely on the
        // width their column was given.
        if (isText) {
            const double width = spanPixels(cell);
            // A line break inside a cell shows as one only when wrapping is on, so such a text
            // wraps even if it would fit.
            look.wrap =
                cell.text.contains(QLatin1Char('\n')) || textPixels(cell.text, cell.bold) > width;
            // The line count is kept as the largest among the row's cells, because Excel does not
            // grow a row by itself to fit merged cells.
            if (look.wrap)
                rowLines[cell.row] = std::max(rowLines.value(cell.row, 1),
                                              wrappedLines(cell.text, cell.bold, width));
        }
        lxw_format* f = formatFor(look);
        const QByteArray utf8 = cell.text.toUtf8();
        // The library refuses to merge a single cell, hence the test. A merge writes a string into
        // its first cell: for a text that is the final content, for a number or a date it is a
        // blank that the write below replaces.
        if (cell.columns > 1)
            book.check(worksheet_merge_range(sheet, row, column, row,
                                             static_cast<lxw_col_t>(column + cell.columns - 1),
                                             isText ? utf8.constData() : "", f),
                       texts::excelCell(cell.row, cell.column));
        // Stays at no error for a merged text, which the merge has already written.
        lxw_error error = LXW_NO_ERROR;
        if (value.date) {
            lxw_datetime when = *value.date;
            error = worksheet_write_datetime(sheet, row, column, &when, f);
        } else if (value.number) {
            error = worksheet_write_number(sheet, row, column, *value.number, f);
        } else if (cell.columns == 1) {
            error = worksheet_write_string(sheet, row, column, utf8.constData(), f);
        }
        book.check(error, texts::excelCell(cell.row, cell.column));
    }
    // Rows of a single line keep the default height. Three lines give 45 points; 28 would give 420
    // and are held at the 409 Excel allows.
    for (auto it = rowLines.cbegin(); it != rowLines.cend(); ++it)
        if (it.value() > 1)
            book.check(worksheet_set_row(sheet, static_cast<lxw_row_t>(it.key()),
                                         std::min(tallestRow, it.value() * linePoints), nullptr),
                       texts::excelCell(it.key(), 0));
    // A failed check above throws and skips this call, so saving is reached only with a complete
    // sheet.
    book.save();
}

} // namespace

QList<ExportFormat> exportFormats()
{
    // Written out by hand: a format added to the enum has to be added here too, besides the
    // switches.
    return {ExportFormat::Pdf,  ExportFormat::Excel, ExportFormat::Rtf,
            ExportFormat::Jpeg, ExportFormat::Text,  ExportFormat::Xml};
}

// The result has the form Qt's file dialogs expect, a description with the pattern in parentheses.
// The pattern has to agree with exportSuffix.
QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("Archivo PDF (*.pdf)");
    case ExportFormat::Excel:
        return QStringLiteral("Libro de Excel (*.xlsx)");
    case ExportFormat::Rtf:
        return QStringLiteral("Documento RTF (*.rtf)");
    case ExportFormat::Jpeg:
        return QStringLiteral("Imagen JPEG (*.jpg)");
    case ExportFormat::Text:
        return QStringLiteral("Texto plano (*.txt)");
    case ExportFormat::Xml:
        return QStringLiteral("Documento XML (*.xml)");
    }
    return {};
}

// Without the dot. Empty only for a value outside the enum.
QString exportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Excel:
        return QStringLiteral("xlsx");
    case ExportFormat::Rtf:
        return QStringLiteral("rtf");
    case ExportFormat::Jpeg:
        return QStringLiteral("jpg");
    case ExportFormat::Text:
        return QStringLiteral("txt");
    case ExportFormat::Xml:
        return QStringLiteral("xml");
    }
    return {};
}

// Each result carries the index of its item in page.items, through which callers reach its
// rectangle, font and band, so the page must not change while the list is in use. Blank texts are
// included; callers that do not want them filter them out.
QList<PageText> pageTexts(const Page& page)
{
    QList<PageText> out;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem& item = page.items[i];
        if (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::RichText)
            out << PageText{static_cast<int>(i), plainText(item)};
    }
    // The same order as Page::texts(): tops within half a millimetre read as one line.
    std::stable_sort(out.begin(), out.end(), [&page](const PageText& a, const PageText& b) {
        const QRectF& ra = page.items[a.item].rect;
        const QRectF& rb = page.items[b.item].rect;
        if (std::abs(ra.top() - rb.top()) > 0.5)
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return out;
}

namespace {

bool isText(const PageItem& item)
{
    return item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::RichText;
}

// Headers that repeat on every page go on the sheet once, from the first page; the page footer
// once, from the last.
bool onSheet(const PageItem& item, qsizetype page, qsizetype pageCount)
{
    // On a report of one page both tests hold for page 0, so its headers and its footer are all
    // kept.
    switch (item.band) {
    case BandRole::PageHeader:
    case BandRole::ColumnHeader:
        return page == 0;
    case BandRole::PageFooter:
        return page == pageCount - 1;
    default:
        return true;
    }
}

} // namespace

// Works in two passes. The first goes over all pages to find the column starts, which the whole
// sheet shares, and keeps the texts each page contributes. The second groups every page's texts
// into rows and stacks the pages one below the other.
SheetLayout layoutCells(const PageModel& model)
{
    constexpr double tolerance = 1.0; // mm
    constexpr double narrowest = 10.0;

    // Having data items decides two things below: where the columns come from, and whether a new
    // page becomes a page break or an empty row.
    bool hasData = false;
    for (const Page& page : model.pages)
        for (const PageItem& item : page.items)
            hasData = hasData || (isText(item) && item.band == BandRole::MasterData);

    // The columns: from the data band's items when there is one, else from every text.
    QList<QList<PageText>> texts;
    QList<double> lefts;
    QList<QRectF> columnItems;
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        QList<PageText> pageList;
        for (const PageText& t : pageTexts(page)) {
            const PageItem& item = page.items[t.item];
            // With a data band, even a blank field marks a column, so a column whose values are
            // blank keeps its place. Without one, only texts with something in them count.
            if (hasData ? item.band == BandRole::MasterData : !t.text.trimmed().isEmpty()) {
                lefts << item.rect.left();
                columnItems << item.rect;
            }
            if (!t.text.trimmed().isEmpty() && onSheet(item, p, model.pages.size()))
                pageList << t;
        }
        // Added for each page even when empty, because the second pass looks the lists up by page
        // number.
        texts << pageList;
    }
    const QList<double> columns = groupStarts(lefts, tolerance);

    SheetLayout layout;
    // Happens only when there is no data item and every text is blank. Leaving here also guards
    // the calls to last() below, which need at least one column.
    if (columns.isEmpty())
        return layout;
    // Each column reaches to the start of the next, but never under 10 mm: starts at 10, 14 and 60
    // give widths of 10 and 46.
    layout.columnMm.fill(narrowest, columns.size());
    for (qsizetype c = 0; c + 1 < columns.size(); ++c)
        layout.columnMm[c] = std::max(narrowest, columns[c + 1] - columns[c]);
    // The last column has no next start to measure against, so it reaches to the farthest right
    // edge of the items in it: from 60 to an edge at 95 it is 35 mm wide.
    for (const QRectF& r : columnItems)
        if (groupOf(columns, r.left()) == columns.size() - 1)
            layout.columnMm.last() = std::max(layout.columnMm.last(), r.right() - columns.last());

    int firstRow = 0;
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        if (texts[p].isEmpty())
            continue;
        // Above 0 only after an earlier page has put rows on the sheet, so leading pages without
        // texts add neither a break nor an empty row, and pageStarts never holds row 0.
        if (firstRow > 0) {
            if (hasData)
                layout.pageStarts << firstRow;
            else
                ++firstRow; // the empty row between pages
        }
        QList<double> tops;
        for (const PageText& t : texts[p])
            tops << page.items[t.item].rect.top();
        const QList<double> rows = groupStarts(tops, tolerance);

        // The cells of each row by the column they start in, texts starting in one cell joined.
        QMap<int, QMap<int, CellText>> byRow;
        QMap<int, QMap<int, int>> lastColumn;
        for (const PageText& t : texts[p]) {
            const PageItem& item = page.items[t.item];
            const int row = firstRow + groupOf(rows, item.rect.top());
            // The tolerance is added so that a text beginning slightly left of a column still
            // falls in it: with columns at 10 and 50, a header at 49.4 is looked up as 50.4 and
            // lands in column 1.
            const int first = groupOf(columns, item.rect.left() + tolerance);
            // Here the tolerance is taken off, so an item that barely touches the next column does
            // not span it: with the same columns a right edge at 50.6 stays in column 0, while one
            // at 60 reaches column 1. The max covers items so narrow that the shift would put
            // their end before their start.
            const int last = std::max(first, groupOf(columns, item.rect.right() - tolerance));
            // onSheet lets column headers through from the first page only, so the range covers
            // rows of that page.
            if (item.band == BandRole::ColumnHeader) {
                layout.repeatFirst =
                    layout.repeatFirst < 0 ? row : std::min(layout.repeatFirst, row);
                layout.repeatLast = std::max(layout.repeatLast, row);
            }
            QMap<int, CellText>& cells = byRow[row];
            // The joined cell keeps the row, column and alignment of the first text in reading
            // order, turns bold if either text is, and reaches as far right as the wider one.
            if (const auto known = cells.find(first); known != cells.end()) {
                known->text += QLatin1Char(' ') + t.text;
                known->bold = known->bold || item.font.bold;
                known->value = QVariant(); // two values in one cell are a text
                lastColumn[row][first] = std::max(lastColumn[row][first], last);
            } else {
                // The span of 1 is provisional: the real one needs the starts of all cells in the
                // row, which are known only after this loop.
                cells.insert(first,
                             CellText{row, first, t.text, item.font.bold, 1,
                                      item.kind == PageItem::Kind::Text ? item.value : QVariant(),
                                      item.alignment});
                lastColumn[row][first] = last;
            }
        }
        for (auto row = byRow.begin(); row != byRow.end(); ++row) {
            const QList<int> starts = row->keys();
            for (qsizetype i = 0; i < starts.size(); ++i) {
                int last = lastColumn[row.key()][starts[i]];
                // A cell stops before the next one of its row, because merged ranges may not
                // overlap: one starting at 0 and reaching to 3 with a neighbour at 2 ends at 1 and
                // spans two columns.
                if (i + 1 < starts.size())
                    last = std::min(last, starts[i + 1] - 1);
                CellText cell = row->value(starts[i]);
                cell.columns = last - cell.column + 1;
                layout.cells << cell;
            }
        }
        // Moves on by the rows this page used, so the next page's first row follows directly.
        firstRow += static_cast<int>(rows.size());
    }
    layout.rowCount = firstRow;
    return layout;
}

QList<QList<PageText>> pageLines(const Page& page)
{
    constexpr double tolerance = 1.0; // mm
    const QList<PageText> texts = pageTexts(page);
    QList<double> tops;
    for (const PageText& t : texts)
        tops << page.items[t.item].rect.top();
    const QList<double> starts = groupStarts(tops, tolerance);
    // Every text falls in the group of some start and every start comes from a text, so none of
    // these lines stays empty.
    QList<QList<PageText>> lines(starts.size());
    for (const PageText& t : texts)
        lines[groupOf(starts, page.items[t.item].rect.top())] << t;
    QList<QList<PageText>> out;
    for (QList<PageText>& line : lines) {
        // Tops are grouped here with a wider tolerance than the one pageTexts sorts by, so its
        // order cannot be trusted to run from left to right within a line.
        std::stable_sort(line.begin(), line.end(), [&page](const PageText& a, const PageText& b) {
            return page.items[a.item].rect.left() < page.items[b.item].rect.left();
        });
        // A line is dropped only when all its texts are blank. A blank among others is kept, so it
        // still holds its place as a table cell in RTF or between tabs in plain text.
        if (std::any_of(line.begin(), line.end(),
                        [](const PageText& t) { return !t.text.trimmed().isEmpty(); }))
            out << line;
    }
    return out;
}

std::optional<CellNumber> readCellNumber(const QString& text)
{
    // Accepts Spanish notation only: digits either plain or in groups of three parted by points,
    // then an optional comma with decimals. "1.234,50" gives 1234.5, two decimals and grouped;
    // "1.234" is 1234; "1.5" and "12 %" do not match.
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const QString s = text.trimmed();
    const QRegularExpressionMatch m = shape.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1);
    // A text such as "007" would lose its zeros as a number, so it stays a text. "0" and "0,5"
    // pass, because their whole part is a single digit.
    if (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        return std::nullopt;

    const FormatSettings& fs = FormatSettings::spanish();
    // The separators can go now that the expression has checked their places; whole still has
    // them, which is how the result knows the number was grouped.
    QString plain = s;
    plain.remove(fs.thousandSeparator);
    Extended value = 0;
    // The expression puts no limit on the digits, so a value that is not finite is turned down
    // here as well.
    if (!TryStrToFloat(plain, value, fs) || !std::isfinite(value))
        return std::nullopt;
    return CellNumber{static_cast<double>(value), static_cast<int>(m.captured(2).size()),
                      whole.contains(fs.thousandSeparator)};
}

// Three pages to "ventas.jpg" give "ventas_1.jpg" to "ventas_3.jpg"; a single page keeps the name
// as given. The list has one name per page, which exportJpeg relies on to index it.
QStringList jpegFileNames(const QString& file, int pageCount)
{
    if (pageCount <= 1)
        return {file};
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    // Only the last suffix is cut, along with its dot: "a.b.jpg" has the base "a.b".
    const QString base = info.suffix().isEmpty() ? file : file.chopped(info.suffix().size() + 1);
    QStringList names;
    for (int i = 1; i <= pageCount; ++i)
        names << QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(suffix);
    return names;
}

void exportPdf(const PageModel& model, const QString& file, const PdfInfo& info)
{
    // Worked on a copy, since the caller's info is const. A title given there wins over the
    // report's.
    PdfInfo withTitle = info;
    if (withTitle.title.isEmpty())
        withTitle.title = model.title;
    renderToPdf(model, file, withTitle);
}

void exportExcel(const PageModel& model, const QString& file)
{
    writeWorkbook(model, file);
}

void exportRtf(const PageModel& model, const QString& file)
{
    // The font table stands at the head of the file and the texts refer to it by index, so the
    // families of all items are gathered before anything is written.
    QStringList families;
    for (const Page& page : model.pages)
        for (const PageItem& item : page.items)
            if (!families.contains(item.font.family))
                families << item.font.family;
    // Without any item the default family fills the table, so that \deff0 still has an entry to
    // point to.
    if (families.isEmpty())
        families << ItemFont().family;

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype f = 0; f < families.size(); ++f)
        rtf += "{\\f" + QByteArray::number(f) + "\\fnil " + rtfEscape(families[f]) + ";}";
    rtf += "}\n";
    if (!model.title.isEmpty())
        rtf += "{\\info{\\title " + rtfEscape(model.title) + "}}\n";
    // The whole document takes the first page's size, and a page wider than it is tall is also
    // marked as landscape.
    if (!model.pages.isEmpty()) {
        const QSizeF size = model.pages.first().size;
        const QMarginsF& m = model.margins;
        rtf += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
               QByteArray::number(twips(size.height())) + "\\margl" +
               QByteArray::number(twips(m.left())) + "\\margr" +
               QByteArray::number(twips(m.right())) + "\\margt" +
               QByteArray::number(twips(m.top())) + "\\margb" +
               QByteArray::number(twips(m.bottom())) + '\n';
        if (size.width() > size.height())
            rtf += "\\landscape\n";
    }

    // \plain clears the character style left by the text before, so each look is complete by
    // itself. Sizes are in half points: 10.5 points are written as 21. The index is always found,
    // because families was built from the same items.
    const auto look = [&families](const PageItem& item) {
        const ItemFont& font = item.font;
        QByteArray out = "\\plain\\f" + QByteArray::number(families.indexOf(font.family)) + "\\fs" +
                         QByteArray::number(std::max(1L, std::lround(font.pointSize * 2.0)));
        if (font.bold)
            out += "\\b";
        if (font.italic)
            out += "\\i";
        if (font.underline)
            out += "\\ul";
        return out;
    };
    // Left alignment needs no word, because the \pard written just before already resets the
    // paragraph to it.
    const auto paragraphAlign = [](int alignment) -> QByteArray {
        if ((alignment & Qt::AlignHCenter) != 0)
            return "\\qc";
        if ((alignment & Qt::AlignRight) != 0)
            return "\\qr";
        if ((alignment & Qt::AlignJustify) != 0)
            return "\\qj";
        return {};
    };

    bool afterRow = false; // the last thing written was a table row
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        // A break right after a row would still belong to the table, where readers ignore it: it
        // gets a paragraph of its own.
        if (p > 0)
            rtf += afterRow ? "\\pard\\plain\\page\\par\n" : "\\page\n";
        const Page& page = model.pages[p];
        for (const QList<PageText>& line : pageLines(page)) {
            afterRow = line.size() > 1;
            if (line.size() == 1) {
                // A text alone on its line: each of its lines a paragraph of its own.
                const PageItem& item = page.items[line.front().item];
                // Each paragraph repeats the alignment and the look, since \pard and \plain reset
                // them.
                for (const QString& paragraph : line.front().text.split(QLatin1Char('\n')))
                    rtf += "\\pard" + paragraphAlign(item.alignment) + look(item) + ' ' +
                           rtfEscape(paragraph) + "\\par\n";
                continue;
            }
            // Texts side by side: one table row, each cell reaching to where the next begins.
            rtf += "\\trowd\\trgaph57";
            int previous = 0;
            for (qsizetype c = 0; c < line.size(); ++c) {
                const QRectF& r = page.items[line[c].item].rect;
                const double right =
                    c + 1 < line.size() ? page.items[line[c + 1].item].rect.left() : r.right();
                // \cellx takes the cell's right edge from the left margin, in twips: with a margin
                // of 10 mm and the next text at 60 mm it is 50 mm, or 2835. The edges of a row
                // have to grow, so one that would not is put one twip past the previous.
                previous = std::max(previous + 1, twips(right - model.margins.left()));
                rtf += "\\cellx" + QByteArray::number(previous);
            }
            rtf += '\n';
            // Goes over the same texts as the loop above, so the row has as many \cell marks as
            // \cellx edges.
            for (const PageText& t : line) {
                const PageItem& item = page.items[t.item];
                rtf += "\\pard\\intbl" + paragraphAlign(item.alignment) + look(item) + ' ' +
                       rtfEscape(t.text) + "\\cell\n";
            }
            rtf += "\\row\n";
        }
    }
    // Closes the group opened by "{\rtf1" at the start.
    rtf += "}\n";
    writeWhole(ExportFormat::Rtf, file, rtf);
}

void exportJpeg(const PageModel& model, const QString& file, double dpi)
{
    // Without this test the loop below would run zero times, and the export would seem to succeed
    // with no file written.
    if (model.pages.isEmpty())
        fail(ExportFormat::Jpeg, texts::noPages());
    const QStringList names = jpegFileNames(file, model.pageCount());
    for (int i = 0; i < model.pageCount(); ++i) {
        const QImage page = renderPage(model, i, dpi);
        const QString& name = names[i];
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a page
        // that fails leaves an existing file of that name as it was. Pages already committed stay
        // on disk when a later one fails.
        QSaveFile out(name);
        // Cleared so that the value handed to throwIfOutOfFiles comes from this open and not from
        // some earlier call.
        errno = 0;
        if (!out.open(QIODevice::WriteOnly)) {
            throwIfOutOfFiles(errno, name);
            fail(ExportFormat::Jpeg, texts::cannotWrite(name, out.errorString()));
        }
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(90);
        if (!writer.write(page))
            fail(ExportFormat::Jpeg, texts::cannotWrite(name, writer.errorString()));
        if (!out.commit())
            fail(ExportFormat::Jpeg, texts::cannotWrite(name, out.errorString()));
    }
}

void exportText(const PageModel& model, const QString& file)
{
    QString text;
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        // The form feed goes between pages only, so there is none after the last.
        if (p > 0)
            text += QLatin1Char('\f');
        for (const QList<PageText>& line : pageLines(model.pages[p])) {
            // A text alone on its line keeps its own line breaks.
            if (line.size() == 1) {
                text += line.front().text + QLatin1Char('\n');
                continue;
            }
            // A row of texts side by side is one line: breaks inside a cell become blanks.
            QStringList cells;
            // The text is copied first because replace works in place and the line is const.
            for (const PageText& t : line)
                cells << QString(t.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
    }
    // The encoding is always UTF-8, with no byte order mark.
    writeWhole(ExportFormat::Text, file, text.toUtf8());
}

void exportXml(const PageModel& model, const QString& file)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("title"), xmlClean(model.title));
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("number"), QString::number(p + 1));
        w.writeAttribute(QStringLiteral("width"), mmText(page.size.width()));
        w.writeAttribute(QStringLiteral("height"), mmText(page.size.height()));
        // Taken from pageTexts and not from pageLines, so blank texts are written too and each
        // text keeps its own position instead of being merged into a line.
        for (const PageText& t : pageTexts(page)) {
            const PageItem& item = page.items[t.item];
            w.writeStartElement(QStringLiteral("text"));
            w.writeAttribute(QStringLiteral("x"), mmText(item.rect.x()));
            w.writeAttribute(QStringLiteral("y"), mmText(item.rect.y()));
            w.writeAttribute(QStringLiteral("w"), mmText(item.rect.width()));
            w.writeAttribute(QStringLiteral("h"), mmText(item.rect.height()));
            // Attributes have to be written before the characters, because the first characters
            // close the start tag. Bold and name appear only when they say something, so a reader
            // must take their absence as not bold and unnamed.
            if (item.font.bold)
                w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
            if (!item.name.isEmpty())
                w.writeAttribute(QStringLiteral("name"), xmlClean(item.name));
            w.writeCharacters(xmlClean(t.text));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    writeWhole(ExportFormat::Xml, file, xml);
}

// Only the PDF uses info; the other formats ignore it. JPEG pages are drawn at exportJpeg's
// default resolution, and a value outside the enum writes nothing and raises no error.
void exportReport(ExportFormat format, const PageModel& model, const QString& file,
                  const PdfInfo& info)
{
    switch (format) {
    case ExportFormat::Pdf:
        exportPdf(model, file, info);
        return;
    case ExportFormat::Excel:
        exportExcel(model, file);
        return;
    case ExportFormat::Rtf:
        exportRtf(model, file);
        return;
    case ExportFormat::Jpeg:
        exportJpeg(model, file);
        return;
    case ExportFormat::Text:
        exportText(model, file);
        return;
    case ExportFormat::Xml:
        exportXml(model, file);
        return;
    }
}

} // namespace platform::report
