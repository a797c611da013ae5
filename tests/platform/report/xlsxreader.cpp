/*
 * Turns an .xlsx archive into plain values that tests can compare. readXlsx pulls each XML part
 * out whole through readZipEntry, then parses them one after another with stream readers. The
 * order matters: shared strings and styles are gathered into lists first, because a cell in the
 * sheet holds only indexes into them. A missing required part ends the read early with just the
 * error set. XlsxSheet::column later works on the finished cells map and needs no file.
 */
#include "xlsxreader.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <memory>
#include <zip.h>

namespace platform::report::test {

// An empty array comes back both on failure and for an entry of size zero, so only the error text
// tells the two apart. It is written on failure alone and never cleared on success.
QByteArray readZipEntry(const QString& file, const QString& entry, QString* error)
{
    const auto failWith = [&](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    int code = 0;
    // Declared before the entry handle below, so it is destroyed after it and the entry is closed
    // while its archive is still open.
    const std::unique_ptr<zip_t, int (*)(zip_t*)> archive(
        zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &code), zip_close);
    if (!archive)
        return failWith(QStringLiteral("cannot open %1 (libzip error %2)").arg(file).arg(code));
    const QByteArray name = entry.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks in st.valid which fields it filled in; without the size flag st.size must not
    // be used for the buffer.
    if (zip_stat(archive.get(), name.constData(), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0)
        return failWith(QStringLiteral("no entry %1").arg(entry));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(
        zip_fopen(archive.get(), name.constData(), 0), zip_fclose);
    if (!in)
        return failWith(QStringLiteral("cannot read entry %1").arg(entry));
    // The buffer can start uninitialized because the read below either fills it completely or the
    // array is dropped.
    QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    if (zip_fread(in.get(), data.data(), st.size) != static_cast<zip_int64_t>(st.size))
        return failWith(QStringLiteral("short read of %1").arg(entry));
    return data;
}

QString columnLetters(int column)
{
    QString out;
    // Letters are digits from 1 to 26 with no zero, hence the c - 1 in both places. Column 27
    // starts as c = 28: 27 % 26 = 1 gives B, then c = 1 gives A, so the result is "AB". A negative
    // column gives an empty string.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        out.prepend(QChar(u'A' + (c - 1) % 26));
    return out;
}

QList<XlsxSheet::Cell> XlsxSheet::column(const QString& letters) const
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    // The cells map is sorted by text, which puts "A10" before "A2"; keying by row number restores
    // the order from top to bottom.
    QMap<int, Cell> byRow;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const auto m = ref.match(it.key());
        if (m.hasMatch() && m.captured(1) == letters)
            byRow.insert(m.captured(2).toInt(), it.value());
    }
    return byRow.values();
}

XlsxSheet readXlsx(const QString& file)
{
    XlsxSheet sheet;
    QString error;
    // The three reads share one error string, so a later success does not hide an earlier failure,
    // and with several failures the last one is reported.
    const QByteArray sheetXml =
        readZipEntry(file, QStringLiteral("xl/worksheets/sheet1.xml"), &error);
    const QByteArray styles = readZipEntry(file, QStringLiteral("xl/styles.xml"), &error);
    const QByteArray book = readZipEntry(file, QStringLiteral("xl/workbook.xml"), &error);
    if (!error.isEmpty()) {
        sheet.error = error;
        return sheet;
    }
    // Without strings the workbook has no sharedStrings part.
    const QByteArray strings = readZipEntry(file, QStringLiteral("xl/sharedStrings.xml"));

    QStringList shared;
    for (QXmlStreamReader r(strings); !r.atEnd();) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("si")) {
            // A string with mixed formatting is split over several t elements, which are joined
            // here. An entry without text is still appended, since cells refer to strings by
            // position.
            QString text;
            while (!(r.readNext() == QXmlStreamReader::EndElement &&
                     r.name() == QLatin1String("si")) &&
                   !r.atEnd())
                if (r.isStartElement() && r.name() == QLatin1String("t"))
                    text += r.readElementText();
            shared << text;
        }
    }

    // The looks cells refer to by their "s" index.
    struct Look
    {
        bool bold = false;
        bool wrap = false;
        QString format;
    };
    QList<Look> looks;
    {
        // Format 14 is built in, so files use its id without a numFmt element to define it. Other
        // ids that are not defined in the file give an empty format.
        QMap<int, QString> formats = {{14, QStringLiteral("mm-dd-yy")}};
        QList<bool> boldFonts;
        // xf elements also occur under cellStyleXfs, and font elements under dxfs. The two flags
        // keep those out, as one extra entry would shift the indexes. A single pass is enough
        // because numFmts and fonts come before cellXfs in the part.
        bool inCellXfs = false;
        bool inFonts = false;
        QXmlStreamReader r(styles);
        while (!r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (r.name() == QLatin1String("cellXfs"))
                    inCellXfs = false;
                if (r.name() == QLatin1String("fonts"))
                    inFonts = false;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == QLatin1String("numFmt"))
                formats[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            else if (r.name() == QLatin1String("fonts"))
                inFonts = true;
            else if (r.name() == QLatin1String("font") && inFonts)
                boldFonts << false;
            else if (r.name() == QLatin1String("b") && inFonts && !boldFonts.isEmpty())
                boldFonts.last() = true;
            else if (r.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (r.name() == QLatin1String("xf") && inCellXfs)
                looks << Look{boldFonts.value(a.value(QLatin1String("fontId")).toInt()), false,
                              formats.value(a.value(QLatin1String("numFmtId")).toInt())};
            else if (r.name() == QLatin1String("alignment") && inCellXfs && !looks.isEmpty())
                looks.last().wrap = a.value(QLatin1String("wrapText")) == QLatin1String("1");
        }
        if (r.hasError())
            sheet.error = QStringLiteral("styles.xml: ") + r.errorString();
    }

    QXmlStreamReader r(sheetXml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        const auto attr = [&a](const char* n) { return a.value(QLatin1String(n)).toString(); };
        if (r.name() == QLatin1String("col")) {
            // One col element covers a range, counted from 1 with both ends included: min 2 and
            // max 4 fill keys 1, 2 and 3.
            for (int c = attr("min").toInt(); c <= attr("max").toInt(); ++c)
                sheet.widths[c - 1] = attr("width").toDouble();
        } else if (r.name() == QLatin1String("row")) {
            if (a.hasAttribute(QLatin1String("ht")))
                sheet.heights[attr("r").toInt() - 1] = attr("ht").toDouble();
        } else if (r.name() == QLatin1String("c")) {
            const QString ref = attr("r");
            // A cell without an "s" attribute converts to 0 and takes the first look; an index out
            // of range gives a default Look.
            const Look look = looks.value(attr("s").toInt());
            // With t="s" the v element holds an index into shared, not the text itself.
            const bool isString = attr("t") == QLatin1String("s");
            QString v;
            bool hasValue = false;
            // Stops at the closing c tag, or at the end of the data if the XML breaks off inside a
            // cell.
            while (
                !(r.readNext() == QXmlStreamReader::EndElement && r.name() == QLatin1String("c")) &&
                !r.atEnd())
                if (r.isStartElement() && r.name() == QLatin1String("v")) {
                    v = r.readElementText();
                    hasValue = true;
                }
            if (hasValue)
                sheet.cells[ref] = {isString ? shared.value(v.toInt()) : v, !isString, look.bold,
                                    look.wrap, look.format};
        } else if (r.name() == QLatin1String("mergeCell")) {
            sheet.merged << attr("ref");
        } else if (r.name() == QLatin1String("pageSetup")) {
            for (const auto& at : a)
                sheet.pageSetup[at.name().toString()] = at.value().toString();
        } else if (r.name() == QLatin1String("pageMargins")) {
            for (const auto& at : a)
                sheet.pageMargins[at.name().toString()] = at.value().toString();
        } else if (r.name() == QLatin1String("pageSetUpPr")) {
            sheet.fitToPage = attr("fitToPage") == QLatin1String("1");
        } else if (r.name() == QLatin1String("brk")) {
            ++sheet.rowBreaks;
        }
    }
    if (r.hasError())
        sheet.error = QStringLiteral("sheet1.xml: ") + r.errorString();

    for (QXmlStreamReader w(book); !w.atEnd();) {
        if (w.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (w.name() == QLatin1String("sheet"))
            sheet.sheetNames << w.attributes().value(QLatin1String("name")).toString();
        else if (w.name() == QLatin1String("definedName")) {
            // Taken before readElementText moves the reader to the end tag, where the attributes
            // are no longer available.
            const QString name = w.attributes().value(QLatin1String("name")).toString();
            sheet.definedNames << name + QLatin1Char('=') + w.readElementText();
        }
    }
    return sheet;
}

} // namespace platform::report::test
