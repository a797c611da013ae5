/*
 * Lays out the text of page items, either to learn the height it needs or to paint it. Both paths
 * build a fresh layout from the item with the same helpers for font, wrapping and width, which is
 * what makes their line breaks agree; a change to one path has to reach the other. Plain text goes
 * through QTextLayout and rich text through QTextDocument. Lengths arrive in mm, are worked on in
 * paint units, and a measured height goes back to mm.
 */
#include "textlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace platform::report {

namespace {

constexpr int hAlignMask = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify;

// A point is 1/72 inch and an inch 25.4 mm, so 12 pt gives 12 * 25.4 / 72 * 100 = 423.3 units.
double pointsToUnits(double pt)
{
    return pt * 25.4 / 72.0 * paintUnitsPerMm;
}

QTextOption textOption(const PageItem& item)
{
    // Only the horizontal flags pass; verticalOffset handles the vertical ones.
    QTextOption option(static_cast<Qt::Alignment>(item.alignment & hAlignMask));
    option.setWrapMode(item.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

// A box of 20 x 5 mm is 2000 x 500 units and leaves 1900 x 450 inside the gaps. A box smaller than
// its gaps gives a negative size.
QRectF innerRect(const PageItem& item)
{
    const QRectF box(item.rect.topLeft() * paintUnitsPerMm, item.rect.size() * paintUnitsPerMm);
    const double gx = textGapX * paintUnitsPerMm;
    const double gy = textGapY * paintUnitsPerMm;
    return box.adjusted(gx, gy, -gx, -gy);
}

double innerWidth(const PageItem& item)
{
    // A box under 1 mm wide has no room between its gaps; the floor keeps the line width positive.
    return std::max(1.0, innerRect(item).width());
}

// Lays out plain text in lines of the given width; gives the height of all lines.
double layoutPlain(QTextLayout& layout, const PageItem& item, double width)
{
    layout.setTextOption(textOption(item));
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where the line breaks, so it is set before the height is read.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

QString plainLines(const QString& text)
{
    QString t = text;
    // Pairs go first; otherwise "\r\n" would turn into two breaks. QTextLayout breaks a line at
    // LineSeparator, not at "\n".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

// The rich text of the page model sizes its fonts in points; the document measures in paint
// units.
QString paintHtml(const QString& html)
{
    // Only sizes written without a space after the colon and in pt match; other text is copied
    // unchanged. "font-size:9.5pt" becomes "font-size:335px".
    static const QRegularExpression size(QStringLiteral("font-size:([0-9]+(?:\\.[0-9]+)?)pt"));
    QString out;
    qsizetype last = 0;
    for (auto it = size.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out += QStringLiteral("font-size:%1px")
                   .arg(std::max(1L, std::lround(pointsToUnits(m.captured(1).toDouble()))));
        last = m.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

std::unique_ptr<QTextDocument> richDocument(const PageItem& item)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    // The document's own default margin would add to the gaps innerRect already takes off.
    doc->setDocumentMargin(0);
    doc->setUseDesignMetrics(true);
    const QFont font = paintFont(item.font);
    doc->setDefaultFont(font);
    doc->setDefaultTextOption(textOption(item));
    // Paragraphs are set apart by half a line of the object's font.
    doc->setDefaultStyleSheet(
        QStringLiteral("p { margin-top: 0px; margin-bottom: %1px; }").arg(font.pixelSize() / 2));
    // The default style sheet applies only to HTML set after it, so this call follows it.
    doc->setHtml(paintHtml(item.text));
    doc->setTextWidth(innerWidth(item));
    return doc;
}

// Negative when the text is taller than the room: 600 units in 450 give -150 at the bottom and -75
// centred, so the text runs over the top edge and the clip in drawItemText cuts it.
double verticalOffset(const PageItem& item, double available, double needed)
{
    if ((item.alignment & Qt::AlignBottom) != 0)
        return available - needed;
    if ((item.alignment & Qt::AlignVCenter) != 0)
        return (available - needed) / 2;
    return 0;
}

// Each family a template names and the face installed that stands for it.
constexpr struct
{
    const char* family;
    const char* face;
} templateFonts[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QStringList fontFamilies()
{
    QStringList out;
    for (const auto& f : templateFonts)
        out << QLatin1String(f.family);
    return out;
}

void ensureFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& f : templateFonts)
            QFont::insertSubstitution(QLatin1String(f.family), QLatin1String(f.face));
    });
}

QFont paintFont(const ItemFont& font)
{
    QFont f(font.family);
    // Pixels stand for paint units here, which keeps the size independent of the device's
    // resolution. Qt refuses a pixel size of zero, hence the floor of 1.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointsToUnits(font.pointSize)))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double measureTextHeight(const PageItem& item)
{
    double height = 0;
    if (item.kind == PageItem::Kind::RichText) {
        height = richDocument(item)->size().height();
    } else {
        QTextLayout layout(plainLines(item.text), paintFont(item.font));
        height = layoutPlain(layout, item, innerWidth(item));
    }
    // 400 units of text need 4 + 2 * 0.25 = 4.5 mm. The rect's height plays no part.
    return height / paintUnitsPerMm + 2 * textGapY;
}

void drawItemText(QPainter& painter, const PageItem& item)
{
    const QRectF box(item.rect.topLeft() * paintUnitsPerMm, item.rect.size() * paintUnitsPerMm);
    const QRectF inner = innerRect(item);
    painter.save();
    // Clips to the whole box, so glyphs may reach into the gaps, and keeps any clip the caller has
    // set.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(item.color);
    if (item.kind == PageItem::Kind::RichText) {
        const std::unique_ptr<QTextDocument> doc = richDocument(item);
        const double dy = verticalOffset(item, inner.height(), doc->size().height());
        painter.translate(inner.left(), inner.top() + dy);
        QAbstractTextDocumentLayout::PaintContext context;
        // The document takes its default text colour from the palette, not from the painter's pen.
        context.palette.setColor(QPalette::Text, item.color);
        // In document coordinates, whose origin the translate moved down by dy: with dy = 100 the
        // top of the box lies at -125.
        context.clip = QRectF(0, -dy - textGapY * paintUnitsPerMm, inner.width() + 1, box.height());
        doc->documentLayout()->draw(&painter, context);
    } else {
        QTextLayout layout(plainLines(item.text), paintFont(item.font));
        const double height = layoutPlain(layout, item, std::max(1.0, inner.width()));
        layout.draw(&painter, QPointF(inner.left(),
                                      inner.top() + verticalOffset(item, inner.height(), height)));
    }
    painter.restore();
}

} // namespace platform::report
