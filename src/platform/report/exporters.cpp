#include "exporters.h"

#include "exceptions.h"
#include "format.h"
#include "formatsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QXmlStreamWriter>

#include <algorithm>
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
inline QString excelStep(const QString& step, lxw_error error)
{
    return QStringLiteral("%1 (%2)").arg(step, QString::fromUtf8(lxw_strerror(error)));
}
inline QString excelCreate()
{
    return QStringLiteral("no se pudo crear el libro");
}
inline QString excelCell(int row, int column)
{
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
inline QString excelClose()
{
    return QStringLiteral("no se pudo completar el libro");
}
inline QString tempFolder()
{
    return QStringLiteral("no se pudo crear una carpeta temporal");
}
inline QString readBack(const QString& reason)
{
    return QStringLiteral("no se pudo leer el libro escrito (%1)").arg(reason);
}
inline QString defaultSheetName()
{
    return QStringLiteral("Reporte");
}

} // namespace texts

QString formatName(ExportFormat format)
{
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

[[noreturn]] void fail(ExportFormat format, const QString& detail)
{
    throw Exception(texts::exportFailed(formatName(format), detail));
}

// Writes through QSaveFile: the target only changes once everything was written.
void writeWhole(ExportFormat format, const QString& file, const QByteArray& data)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        fail(format, texts::cannotWrite(file, out.errorString()));
}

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
    std::sort(values.begin(), values.end());
    QList<double> starts;
    for (double v : values)
        if (starts.isEmpty() || v - starts.last() > tolerance)
            starts << v;
    return starts;
}

int groupOf(const QList<double>& starts, double value)
{
    const auto it = std::upper_bound(starts.begin(), starts.end(), value);
    return std::max(0, static_cast<int>(it - starts.begin()) - 1);
}

// Millimetres to RTF's twips.
int twips(double mm)
{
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
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            // other control characters have no meaning in a paragraph
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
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
        const char16_t u = c.unicode();
        if (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r')
            if (u != 0xFFFE && u != 0xFFFF)
                out += c;
    }
    return out;
}

QString mmText(double mm)
{
    // A hundredth of a millimetre is finer than any device draws; more digits are noise.
    return QString::number(std::round(mm * 100.0) / 100.0 + 0.0, 'g', 12);
}

// A worksheet name Excel accepts: no []:*?/\, not starting or ending with an apostrophe, at most
// 31 characters.
QString sheetName(const QString& title)
{
    QString name;
    for (const QChar c : title)
        name += QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20 ? QChar(u' ') : c;
    name = name.simplified();
    while (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        name = (name.startsWith(QLatin1Char('\'')) ? name.mid(1) : name.chopped(1)).trimmed();
    if (name.size() > 31)
        name = name.left(31).trimmed();
    if (name.size() == 31 && name.back().isHighSurrogate())
        name.chop(1);
    return name.isEmpty() ? texts::defaultSheetName() : name;
}

// Owns a libxlsxwriter workbook: closes it on every path, since closing is also what frees it.
class Workbook
{
public:
    explicit Workbook(const QString& file, const QString& tmpdir)
        : m_tmpdir(QFile::encodeName(tmpdir))
    {
        lxw_workbook_options options{};
        options.tmpdir = m_tmpdir.data();
        m_book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
        if (!m_book)
            fail(ExportFormat::Excel, texts::excelCreate());
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }

    void close()
    {
        lxw_workbook* book = std::exchange(m_book, nullptr);
        check(workbook_close(book), texts::excelClose());
    }

    static void check(lxw_error error, const QString& step)
    {
        if (error != LXW_NO_ERROR)
            fail(ExportFormat::Excel, texts::excelStep(step, error));
    }

private:
    QByteArray m_tmpdir;
    lxw_workbook* m_book = nullptr;
};

// Excel's own number format for a number written like the text it came from.
QByteArray numberFormat(const CellNumber& number)
{
    QByteArray f = number.grouped ? "#,##0" : "0";
    if (number.decimals > 0)
        f += '.' + QByteArray(number.decimals, '0');
    return f;
}

void writeWorkbook(const PageModel& model, const QString& file, const QString& tmpdir)
{
    const SheetLayout layout = layoutCells(model);
    // Past the sheet's limits the library's narrow row and column types would wrap around.
    if (layout.rowCount > LXW_ROW_MAX || layout.columnMm.size() > LXW_COL_MAX)
        fail(ExportFormat::Excel, texts::excelTooLarge());
    Workbook book(file, tmpdir);

    const QByteArray title = model.title.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    Workbook::check(workbook_set_properties(book.get(), &properties), texts::excelProperties());

    const QByteArray name = sheetName(model.title).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), name.constData());
    if (!sheet)
        fail(ExportFormat::Excel, texts::excelSheet());

    for (qsizetype c = 0; c < layout.columnMm.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        const auto pixels = static_cast<uint32_t>(std::lround(layout.columnMm[c] * 96.0 / 25.4));
        Workbook::check(worksheet_set_column_pixels(sheet, column, column, pixels, nullptr),
                        texts::excelColumn());
    }

    // Formats belong to the workbook; one per look, made when first needed.
    using Look = std::tuple<bool, bool, int>; // bold, grouped, decimals
    QMap<Look, lxw_format*> formats;
    const auto formatFor = [&](bool bold, const std::optional<CellNumber>& number) -> lxw_format* {
        const bool plain = !number || (!number->grouped && number->decimals == 0);
        if (!bold && plain)
            return nullptr;
        const Look look{bold, !plain && number->grouped, plain ? 0 : number->decimals};
        if (lxw_format* known = formats.value(look))
            return known;
        lxw_format* f = workbook_add_format(book.get());
        if (!f)
            fail(ExportFormat::Excel, texts::excelFormat());
        if (bold)
            format_set_bold(f);
        if (!plain)
            format_set_num_format(f, numberFormat(*number).constData());
        formats.insert(look, f);
        return f;
    };

    for (const CellText& cell : layout.cells) {
        const auto row = static_cast<lxw_row_t>(cell.row);
        const auto column = static_cast<lxw_col_t>(cell.column);
        const std::optional<CellNumber> number = readCellNumber(cell.text);
        lxw_format* f = formatFor(cell.bold, number);
        const lxw_error error =
            number ? worksheet_write_number(sheet, row, column, number->value, f)
                   : worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), f);
        Workbook::check(error, texts::excelCell(cell.row, cell.column));
    }
    book.close();
}

} // namespace

QList<ExportFormat> exportFormats()
{
    return {ExportFormat::Pdf,  ExportFormat::Excel, ExportFormat::Rtf,
            ExportFormat::Jpeg, ExportFormat::Text,  ExportFormat::Xml};
}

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

SheetLayout layoutCells(const PageModel& model)
{
    constexpr double tolerance = 1.0; // mm
    constexpr double narrowest = 10.0;

    QList<QList<PageText>> texts;
    QList<double> lefts;
    for (const Page& page : model.pages) {
        QList<PageText> pageList;
        for (const PageText& t : pageTexts(page))
            if (!t.text.trimmed().isEmpty()) {
                pageList << t;
                lefts << page.items[t.item].rect.left();
            }
        texts << pageList;
    }
    const QList<double> columns = groupStarts(lefts, tolerance);

    SheetLayout layout;
    layout.columnMm.fill(narrowest, columns.size());
    QHash<QPair<int, int>, qsizetype> cellAt;
    int firstRow = 0;
    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        const Page& page = model.pages[p];
        if (texts[p].isEmpty())
            continue;
        if (firstRow > 0)
            ++firstRow; // the empty row between pages
        QList<double> tops;
        for (const PageText& t : texts[p])
            tops << page.items[t.item].rect.top();
        const QList<double> rows = groupStarts(tops, tolerance);

        for (const PageText& t : texts[p]) {
            const PageItem& item = page.items[t.item];
            const int row = firstRow + groupOf(rows, item.rect.top());
            const int column = groupOf(columns, item.rect.left());
            auto& width = layout.columnMm[column];
            width = std::max(width, item.rect.right() - columns[column]);

            const QPair<int, int> key{row, column};
            if (const auto known = cellAt.constFind(key); known != cellAt.constEnd()) {
                CellText& cell = layout.cells[*known];
                cell.text += QLatin1Char(' ') + t.text;
                cell.bold = cell.bold || item.font.bold;
            } else {
                cellAt.insert(key, layout.cells.size());
                layout.cells << CellText{row, column, t.text, item.font.bold};
            }
        }
        firstRow += static_cast<int>(rows.size());
    }
    layout.rowCount = firstRow;

    // A column reaches at most to where the next one starts: a wide title in the first column must
    // not push the table to the right.
    for (qsizetype c = 0; c + 1 < columns.size(); ++c)
        layout.columnMm[c] = std::max(narrowest, columns[c + 1] - columns[c]);
    return layout;
}

std::optional<CellNumber> readCellNumber(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const QString s = text.trimmed();
    const QRegularExpressionMatch m = shape.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1);
    if (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        return std::nullopt;

    const FormatSettings& fs = FormatSettings::spanish();
    QString plain = s;
    plain.remove(fs.thousandSeparator);
    Extended value = 0;
    if (!TryStrToFloat(plain, value, fs) || !std::isfinite(value))
        return std::nullopt;
    return CellNumber{static_cast<double>(value), static_cast<int>(m.captured(2).size()),
                      whole.contains(fs.thousandSeparator)};
}

QStringList jpegFileNames(const QString& file, int pageCount)
{
    if (pageCount <= 1)
        return {file};
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
    const QString base = info.suffix().isEmpty() ? file : file.chopped(info.suffix().size() + 1);
    QStringList names;
    for (int i = 1; i <= pageCount; ++i)
        names << QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(suffix);
    return names;
}

void exportPdf(const PageModel& model, const QString& file, const PdfInfo& info)
{
    PdfInfo withTitle = info;
    if (withTitle.title.isEmpty())
        withTitle.title = model.title;
    renderToPdf(model, file, withTitle);
}

void exportExcel(const PageModel& model, const QString& file)
{
    // The library writes to a path of its own; the book is made in a scratch folder and copied in
    // whole, so a failure leaves the target as it was.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        fail(ExportFormat::Excel, texts::tempFolder());
    const QString built = scratch.filePath(QStringLiteral("libro.xlsx"));
    writeWorkbook(model, built, scratch.path());

    QFile in(built);
    if (!in.open(QIODevice::ReadOnly))
        fail(ExportFormat::Excel, texts::readBack(in.errorString()));
    writeWhole(ExportFormat::Excel, file, in.readAll());
}

void exportRtf(const PageModel& model, const QString& file)
{
    QStringList families;
    for (const Page& page : model.pages)
        for (const PageItem& item : page.items)
            if (!families.contains(item.font.family))
                families << item.font.family;
    if (families.isEmpty())
        families << ItemFont().family;

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype f = 0; f < families.size(); ++f)
        rtf += "{\\f" + QByteArray::number(f) + "\\fnil " + rtfEscape(families[f]) + ";}";
    rtf += "}\n";
    if (!model.title.isEmpty())
        rtf += "{\\info{\\title " + rtfEscape(model.title) + "}}\n";
    if (!model.pages.isEmpty()) {
        const QSizeF size = model.pages.first().size;
        rtf += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
               QByteArray::number(twips(size.height())) + '\n';
    }

    for (qsizetype p = 0; p < model.pages.size(); ++p) {
        if (p > 0)
            rtf += "\\page\n";
        const Page& page = model.pages[p];
        for (const PageText& t : pageTexts(page)) {
            const ItemFont& font = page.items[t.item].font;
            rtf += "\\pard\\plain\\f" + QByteArray::number(families.indexOf(font.family)) + "\\fs" +
                   QByteArray::number(std::max(1L, std::lround(font.pointSize * 2.0)));
            if (font.bold)
                rtf += "\\b";
            if (font.italic)
                rtf += "\\i";
            if (font.underline)
                rtf += "\\ul";
            rtf += ' ' + rtfEscape(t.text) + "\\par\n";
        }
    }
    rtf += "}\n";
    writeWhole(ExportFormat::Rtf, file, rtf);
}

void exportJpeg(const PageModel& model, const QString& file, double dpi)
{
    if (model.pages.isEmpty())
        fail(ExportFormat::Jpeg, texts::noPages());
    const QStringList names = jpegFileNames(file, model.pageCount());
    for (int i = 0; i < model.pageCount(); ++i) {
        const QImage page = renderPage(model, i, dpi);
        const QString& name = names[i];
        QSaveFile out(name);
        if (!out.open(QIODevice::WriteOnly))
            fail(ExportFormat::Jpeg, texts::cannotWrite(name, out.errorString()));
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
        if (p > 0)
            text += QLatin1Char('\f');
        for (const QString& line : model.pages[p].texts())
            text += line + QLatin1Char('\n');
    }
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
        for (const PageText& t : pageTexts(page)) {
            const PageItem& item = page.items[t.item];
            w.writeStartElement(QStringLiteral("text"));
            w.writeAttribute(QStringLiteral("x"), mmText(item.rect.x()));
            w.writeAttribute(QStringLiteral("y"), mmText(item.rect.y()));
            w.writeAttribute(QStringLiteral("w"), mmText(item.rect.width()));
            w.writeAttribute(QStringLiteral("h"), mmText(item.rect.height()));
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
