/*
 * Writes chosen fields of an open dataset to a spreadsheet with libxlsxwriter: a bold heading row,
 * then one row per record. Exportar checks settings, fields and record count before it creates the
 * workbook, then hands each cell to a SheetWriter, which picks the cell type from the field type
 * and reuses formats. Display patterns are translated by excelNumberFormat, section by section.
 * Texts too long for a cell are cut, and the columns concerned are listed as warnings once the
 * book is saved.
 */
#include "excelexport.h"

#include "clientdataset.h"
#include "cursorkeeper.h"
#include "exceptions.h"
#include "officemessages.h"
#include "tdatetime.h"
#include "xlsxbook.h"

#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <vector>

namespace platform::office {

using dataset::FieldType;
using dataset::SClientDataSet;
using dataset::TField;

namespace {

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// One section of a pattern (no ";" outside quotes).
QString excelSection(const QString& pattern)
{
    QString out;
    // grouping records that the pattern has a comma at all, grouped that one was copied where it
    // stood. A comma seen but not copied is made up for after the loop.
    bool grouping = false;
    bool grouped = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            for (qsizetype j = i + 1; j < stop; ++j)
                out += QLatin1Char('\\') + pattern[j];
            i = stop;
        } else if (isDigitPlace(c) || c == QLatin1Char('.')) {
            out += c;
        } else if (c == QLatin1Char(',')) {
            // Elsewhere than between two digit places the spreadsheet would divide by 1000.
            grouping = true;
            if (i > 0 && i + 1 < pattern.size() && isDigitPlace(pattern[i - 1]) &&
                isDigitPlace(pattern[i + 1])) {
                out += c;
                grouped = true;
            }
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < pattern.size() &&
                   (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-'))) {
            // Only an E followed by a sign is an exponent, written in upper case; any other E
            // falls through to the literal case below.
            out += QLatin1Char('E') + pattern[i + 1];
            ++i;
        } else {
            // Everything else is escaped to show as itself; a percent sign, for example, is
            // displayed without multiplying the number by 100.
            out += QLatin1Char('\\') + c;
        }
    }
    // Grouping is restored at the first digit place: ",0.00" loses its comma in the loop, leaving
    // "0.00", and becomes "#,0.00" here. "#,##0.00" kept its comma and is not touched.
    if (grouping && !grouped) {
        const qsizetype first = [&out] {
            for (qsizetype i = 0; i < out.size(); ++i) {
                // Skips the character after a backslash, so a 0 inside literal text is not taken
                // for a digit place.
                if (out[i] == QLatin1Char('\\'))
                    ++i;
                else if (isDigitPlace(out[i]))
                    return i;
            }
            return qsizetype(-1);
        }();
        if (first >= 0)
            out.insert(first, QStringLiteral("#,"));
    }
    return out;
}

// The format a number of the field is shown with; empty for the spreadsheet's general one.
QString numberFormatOf(const TField& field)
{
    // The field's own pattern wins over its currency flag.
    const QString pattern = field.displayFormat().trimmed();
    if (!pattern.isEmpty())
        return excelNumberFormat(pattern);
    if (field.currency())
        return QStringLiteral("#,##0.00");
    return {};
}

// A text cut to what a cell holds, without splitting a character made of two code units.
QString cellText(const QString& text, bool& cut)
{
    cut = text.size() > TscExcelExport::maxTextLength;
    if (!cut)
        return text;
    qsizetype keep = TscExcelExport::maxTextLength;
    // The text is longer than keep, so index keep - 1 exists. If that unit is the first half of a
    // pair, its second half would fall outside the cut, so both are dropped.
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep);
}

// The text a date before the sheet's first day is written as.
QString dateText(TDateTime value, bool timed)
{
    // Milliseconds are read but not shown: 5 March 1899 at 7:08:09.250 gives "05/03/1899
    // 07:08:09".
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    value.decodeDate(y, mo, d);
    value.decodeTime(h, mi, s, ms);
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(d, 2, 10, QLatin1Char('0'))
                       .arg(mo, 2, 10, QLatin1Char('0'))
                       .arg(y, 4, 10, QLatin1Char('0'));
    if (timed)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(h, 2, 10, QLatin1Char('0'))
                    .arg(mi, 2, 10, QLatin1Char('0'))
                    .arg(s, 2, 10, QLatin1Char('0'));
    return text;
}

// Writes the cells of one sheet, keeping the formats it made.
class SheetWriter
{
public:
    SheetWriter(Workbook& book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {}

    lxw_format* format(const QString& numberFormat, bool bold = false)
    {
        // The prefix keeps a bold format and a plain one with the same pattern apart. Each
        // distinct key makes one format, however many cells use it; the workbook owns the formats,
        // so they are not freed here.
        const QString key = (bold ? QStringLiteral("b:") : QStringLiteral("n:")) + numberFormat;
        if (lxw_format* known = m_formats.value(key))
            return known;
        lxw_format* f = workbook_add_format(m_book.get());
        if (!f)
            m_book.fail(msg::cellFormat());
        if (bold)
            format_set_bold(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        m_formats.insert(key, f);
        return f;
    }

    void text(lxw_row_t row, lxw_col_t column, const QString& value, lxw_format* f = nullptr)
    {
        m_book.check(worksheet_write_string(m_sheet, row, column, value.toUtf8().constData(), f),
                     msg::cell(static_cast<int>(row), column));
    }

    // Writes the field's value in the current record; true when a text had to be cut.
    bool value(lxw_row_t row, lxw_col_t column, const TField& field)
    {
        // A null field leaves its cell unwritten.
        if (field.isNull())
            return false;
        lxw_error error = LXW_NO_ERROR;
        switch (field.dataType()) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float: {
            const double number = field.dataType() == FieldType::Float
                                      ? field.asFloat()
                                      : static_cast<double>(field.asInteger());
            // A number cell cannot hold NaN or an infinity, so these go in as text. The result is
            // false because nothing was cut.
            if (!std::isfinite(number)) {
                text(row, column, field.asString());
                return false;
            }
            const QString numberFormat = numberFormatOf(field);
            error = worksheet_write_number(m_sheet, row, column, number,
                                           numberFormat.isEmpty() ? nullptr : format(numberFormat));
            break;
        }
        case FieldType::Boolean:
            error = worksheet_write_boolean(m_sheet, row, column, field.asInteger() != 0, nullptr);
            break;
        case FieldType::DateTime: {
            const TDateTime when = field.asDateTime();
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
            when.decodeDate(y, mo, d);
            when.decodeTime(h, mi, s, ms);
            // A value at exactly midnight is shown as a date alone; a single millisecond is enough
            // to show the time.
            const bool timed = h != 0 || mi != 0 || s != 0 || ms != 0;
            // The sheet's dates begin in 1900; earlier ones are written as the text they show.
            if (y < 1900) {
                text(row, column, dateText(when, timed));
                return false;
            }
            // The library takes seconds with their fraction, so 5 s and 250 ms become 5.25.
            lxw_datetime dt{y, mo, d, h, mi, s + ms / 1000.0};
            error = worksheet_write_datetime(m_sheet, row, column, &dt,
                                             format(timed ? QStringLiteral("dd/mm/yyyy hh:mm:ss")
                                                          : QStringLiteral("dd/mm/yyyy")));
            break;
        }
        default: {
            // text() checks its own write, so this case returns directly instead of reaching the
            // check below the switch.
            bool cut = false;
            text(row, column, cellText(field.asString(), cut));
            return cut;
        }
        }
        m_book.check(error, msg::cell(static_cast<int>(row), column));
        return false;
    }

private:
    Workbook& m_book;
    lxw_worksheet* m_sheet;
    QHash<QString, lxw_format*> m_formats;
};

} // namespace

QString excelNumberFormat(const QString& pattern)
{
    // Sections split on ";" outside quotes.
    QStringList sections(1);
    // A null quote means outside quotes. The other kind of quote inside a quoted run is ordinary
    // text, and the quotes stay in the section because excelSection needs them.
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    for (QString& s : sections)
        s = excelSection(s);
    // Empty sections keep their place: "0;;" splits into three and joins back as "0;;", while
    // "0.00;-0.00" becomes "0.00;\-0.00".
    return sections.join(QLatin1Char(';'));
}

TscExcelExport::TscExcelExport(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

void TscExcelExport::Exportar()
{
    // Cleared before any check, so an export that fails does not leave the warnings of an earlier
    // one.
    m_warnings.clear();
    SClientDataSet* ds = m_dataset;
    if (!ds || !ds->active())
        throw Exception(msg::excelFailed(msg::noDataset()));
    if (m_fields.isEmpty())
        throw Exception(msg::excelFailed(msg::noFields()));
    if (m_file.trimmed().isEmpty())
        throw Exception(msg::excelFailed(msg::noFileName()));
    if (m_fields.size() > LXW_COL_MAX)
        throw Exception(msg::excelFailed(msg::tooManyFields(static_cast<int>(m_fields.size()))));
    std::vector<TField*> fields;
    for (const QString& name : m_fields) {
        TField& f = ds->fieldByName(name);
        // Binary fields are refused here, so SheetWriter::value has no case for them.
        if (f.dataType() == FieldType::Blob)
            throw Exception(msg::excelFailed(msg::binaryField(f.fieldName())));
        fields.push_back(&f);
    }
    if (ds->recordCount() > maxRecords)
        throw Exception(msg::excelFailed(msg::tooManyRecords(ds->recordCount())));

    Workbook book(m_file, [](const QString& detail) { return msg::excelFailed(detail); });
    // Only the last extension is dropped: ventas.2024.xlsx gives ventas.2024. The bytes are held
    // in a variable because the call below takes a pointer into them.
    const QByteArray name =
        sheetName(QFileInfo(m_file).completeBaseName(), msg::defaultSheet()).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), name.constData());
    if (!sheet)
        book.fail(msg::sheet());
    SheetWriter out(book, sheet);

    lxw_format* bold = out.format(QString(), true);
    for (size_t c = 0; c < fields.size(); ++c) {
        // A cut heading is not reported; only cuts in the records lead to warnings.
        bool cut = false;
        out.text(0, static_cast<lxw_col_t>(c), cellText(fields[c]->displayLabel(), cut), bold);
    }

    // One flag per column, so a column with many cut texts gives a single warning.
    std::vector<bool> cutIn(fields.size(), false);
    {
        dataset::CursorKeeper keep(*ds);
        // Row 0 holds the headings, so the first record goes to row 1.
        lxw_row_t row = 1;
        for (ds->first(); !ds->eof(); ds->next(), ++row)
            for (size_t c = 0; c < fields.size(); ++c)
                if (out.value(row, static_cast<lxw_col_t>(c), *fields[c]))
                    cutIn[c] = true;
    }
    book.save();

    // Runs after the save, so the warnings stay empty if saving raises.
    for (size_t c = 0; c < fields.size(); ++c)
        if (cutIn[c])
            m_warnings << msg::textCut(fields[c]->displayLabel());
}

} // namespace platform::office
