/*
 * Draws laid-out pages with a QPainter and builds the PDF and image forms of a report on top of
 * that. The drawing works in paint units, a fixed number per millimetre, and a single scale fits
 * the page into its target, so paper and screen get the same layout. The PDF is written into
 * memory first, amended there with the author and subject, and only then saved. Plain text
 * bypasses the painter and takes the pages' texts directly.
 */
#include "renderers.h"

#include "exceptions.h"
#include "reportmessages.h"
#include "textlayout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace platform::report {

namespace {

// In dots per inch. The writer's resolution and the page rectangle in renderToPdf must both use
// it, or pages would come out at the wrong size.
constexpr int pdfResolution = 300;

QRectF paintRect(const QRectF& mm)
{
    return QRectF(mm.topLeft() * paintUnitsPerMm, mm.size() * paintUnitsPerMm);
}

QPen strokePen(const QColor& color, double widthMm)
{
    // Zero width is the thinnest line the device draws.
    QPen pen(color, widthMm > 0 ? widthMm * paintUnitsPerMm : 0.0);
    // Square caps run half the pen's width past each end, so frame sides drawn as separate lines
    // still close at the corners.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawFrame(QPainter& painter, const PageItem& item, const QRectF& r)
{
    // No width means no frame here, unlike a Line item, where zero still draws the thinnest line.
    if (item.frameWidth <= 0)
        return;
    painter.setPen(strokePen(item.color, item.frameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
}

QPageLayout pageLayout(const Page& page)
{
    const double w = page.size.width();
    const double h = page.size.height();
    // The size is given upright and the turn as an orientation: a 297 x 210 page becomes 210 x 297
    // Landscape.
    return QPageLayout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter),
                       w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString xmlEscaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// The document's metadata in XMP form; the author goes into dc:creator, which is where PDF
// readers look for it.
QByteArray xmpMetadata(const PdfInfo& info)
{
    QString xmp =
        QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) +
        QStringLiteral(
            "\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    if (!info.title.isEmpty())
        xmp += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>"
                              "</rdf:Alt></dc:title>\n")
                   .arg(xmlEscaped(info.title));
    if (!info.author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlEscaped(info.author));
    if (!info.subject.isEmpty())
        xmp += QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1"
                              "</rdf:li></rdf:Alt></dc:description>\n")
                   .arg(xmlEscaped(info.subject));
    if (!info.creator.isEmpty())
        xmp +=
            QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(xmlEscaped(info.creator));
    xmp += QStringLiteral("</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return xmp.toUtf8();
}

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal, so nothing in it needs
// escaping.
QByteArray pdfString(const QString& text)
{
    QByteArray utf16 = "\xFE\xFF";
    // A character beyond the basic plane goes out as its two surrogates. "Añ" gives the digits
    // FEFF004100F1 between angle brackets.
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() >> 8);
        utf16 += static_cast<char>(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The value of "/Key" in a dictionary's text: the token after it.
QByteArray dictValue(const QByteArray& dict, const QByteArray& key)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+(?:\\s+\\d+\\s+R)?)"));
    // The key must be followed by a space or a newline, so a longer key that begins alike does not
    // match. "/Info 12 0 R" gives "12 0 R" and "/Size 40" gives "40".
    const qsizetype at =
        dict.indexOf(key + ' ') >= 0 ? dict.indexOf(key + ' ') : dict.indexOf(key + '\n');
    if (at < 0)
        return {};
    const QRegularExpressionMatch m =
        pattern.match(QString::fromLatin1(dict.mid(at + key.size(), 40)));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// QPdfWriter (Qt 6.4) puts only the title, the creator and the producer into the document
// information dictionary, where most readers look for the author and the subject. They are added
// by an incremental update, the way PDF amends a written file: the information object is written
// again with them, followed by a cross-reference section of its own that points back to the
// original one. Nothing written before changes. A file whose trailer cannot be read (another
// writer's layout) is left as written; its XMP metadata still has both.
QByteArray withDocumentInfo(const QByteArray& pdf, const PdfInfo& info)
{
    if (info.author.isEmpty() && info.subject.isEmpty())
        return pdf;
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return pdf;
    const qsizetype open = pdf.indexOf("<<", trailerAt);
    const qsizetype close = pdf.lastIndexOf(">>", startXrefAt);
    if (open < 0 || close < open)
        return pdf;
    const QByteArray trailer = pdf.mid(open + 2, close - open - 2);
    const QByteArray infoRef = dictValue(trailer, "/Info");
    // The number after the last startxref is the offset of the existing cross-reference section;
    // it becomes /Prev below.
    const QByteArray previous =
        pdf.mid(startXrefAt + 9, 24).trimmed().split('\n').value(0).trimmed();
    // A direct /Info value or a trailer that already has /Prev is not handled, and the bytes go
    // back unchanged.
    if (!infoRef.endsWith('R') || trailer.contains("/Prev") || previous.isEmpty())
        return pdf;
    const QByteArray number = infoRef.split(' ').value(0);

    // The newline in front keeps object 2 from being found inside "12 0 obj".
    const qsizetype objAt = pdf.indexOf('\n' + number + " 0 obj");
    const qsizetype endAt = pdf.indexOf("endobj", objAt);
    if (objAt < 0 || endAt < 0)
        return pdf;
    QByteArray dict = pdf.mid(objAt, endAt - objAt);
    dict = dict.mid(dict.indexOf("obj") + 3).trimmed();
    if (!dict.startsWith("<<") || !dict.endsWith(">>"))
        return pdf;
    dict.chop(2);
    if (!info.author.isEmpty() && !dict.contains("/Author"))
        dict += "/Author " + pdfString(info.author) + '\n';
    if (!info.subject.isEmpty() && !dict.contains("/Subject"))
        dict += "/Subject " + pdfString(info.subject) + '\n';
    dict += ">>";

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Taken before the object is written, because the cross-reference entry has to hold the byte
    // offset of its first digit.
    const qsizetype objectOffset = out.size();
    out += number + " 0 obj\n" + dict + "\nendobj\n";
    const qsizetype xrefOffset = out.size();
    // Entries are exactly 20 bytes: ten digits, five digits, the type and a two-byte end.
    out += "xref\n0 1\n0000000000 65535 f \n" + number + " 1\n" +
           QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    // The old trailer is repeated whole, which carries over its references and /Size; the size
    // stays right because the object keeps its old number.
    out += "trailer\n<<" + trailer + "/Prev " + previous + "\n>>\nstartxref\n" +
           QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

} // namespace

void renderPage(QPainter& painter, const Page& page, const QRectF& target)
{
    if (page.size.isEmpty())
        return;
    // The smaller ratio wins, so the page fits both ways undistorted. For a 100 x 200 target and a
    // page of 100 x 100 paint units the scale is min(1, 2) = 1.
    const double scale = std::min(target.width() / (page.size.width() * paintUnitsPerMm),
                                  target.height() / (page.size.height() * paintUnitsPerMm));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Items are painted in list order, later ones on top; within an item the fill comes first and
    // the frame last.
    for (const PageItem& item : page.items) {
        const QRectF r = paintRect(item.rect);
        switch (item.kind) {
        case PageItem::Kind::Text:
        case PageItem::Kind::RichText:
            if (item.fill.isValid())
                painter.fillRect(r, item.fill);
            drawItemText(painter, item);
            drawFrame(painter, item, r);
            break;
        case PageItem::Kind::Line:
            painter.setPen(strokePen(item.color, item.frameWidth));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Kind::Rect:
            if (item.fill.isValid())
                painter.fillRect(r, item.fill);
            drawFrame(painter, item, r);
            break;
        case PageItem::Kind::Image:
            if (!item.image.isNull())
                painter.drawImage(r, item.image);
            break;
        }
    }
    painter.restore();
}

void renderToPdf(const PageModel& model, const QString& file, const PdfInfo& info)
{
    if (model.pages.isEmpty())
        throw Exception(msg::noPages());
    ensureFontSubstitutions();
    // QSaveFile replaces the target only on commit(), so a failure on the way leaves an earlier
    // file as it was.
    QSaveFile out(file);
    // Cleared so that a value left by an earlier call is not taken for the reason this open
    // failed.
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        throwIfOutOfFiles(errno, file);
        throw Exception(msg::pdfWriteError(file, out.errorString()));
    }
    QByteArray pdf;
    {
        // The buffer, writer and painter live in this block, so the PDF is complete, trailer
        // included, before withDocumentInfo reads it.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfResolution);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setDocumentXmpMetadata(xmpMetadata(info));
        // The first page starts with begin() and later ones with newPage(), so a page's layout
        // must be set before that call.
        writer.setPageLayout(pageLayout(model.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Exception(msg::pdfWriteError(file, out.errorString()));
        for (qsizetype i = 0; i < model.pages.size(); ++i) {
            const Page& page = model.pages.at(i);
            if (i > 0) {
                writer.setPageLayout(pageLayout(page));
                writer.newPage();
            }
            // 300 / 25.4 is about 11.81 dots per millimetre: A4, 210 x 297 mm, fills about 2480 x
            // 3508 dots.
            const double toDevice = pdfResolution / 25.4;
            renderPage(painter, page,
                       QRectF(0, 0, page.size.width() * toDevice, page.size.height() * toDevice));
        }
        painter.end();
    }
    pdf = withDocumentInfo(pdf, info);
    if (out.write(pdf) != pdf.size() || !out.commit())
        throw Exception(msg::pdfWriteError(file, out.errorString()));
}

QImage renderPage(const PageModel& model, int page, double dpi)
{
    if (page < 0 || page >= model.pageCount())
        throw Exception(msg::pageOutOfRange(page, model.pageCount()));
    ensureFontSubstitutions();
    const Page& p = model.pages.at(page);
    const double toDevice = dpi / 25.4;
    // At 96 dpi, A4 gives 794 x 1123 pixels; the minimum of 1 keeps a tiny page from making a null
    // image.
    const QSize size(std::max(1, static_cast<int>(std::lround(p.size.width() * toDevice))),
                     std::max(1, static_cast<int>(std::lround(p.size.height() * toDevice))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, p, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter has to let go of the image before it is handed out.
    painter.end();
    return image;
}

QString toPlainText(const PageModel& model)
{
    QStringList pages;
    for (const Page& page : model.pages) {
        const QStringList texts = page.texts();
        // Each text ends its own line, and a page without texts adds nothing but its separator: a
        // page with A and B, an empty one and one with C give "A\nB\n\f\fC\n".
        pages << (texts.isEmpty() ? QString() : texts.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    return pages.join(QLatin1Char('\f'));
}

} // namespace platform::report
