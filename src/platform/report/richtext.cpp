/*
 * Turns two kinds of input into the small HTML subset that reports use: markup, which is filtered,
 * and plain values, which are escaped. sanitizeHtml makes one pass over the markup: readTag parses
 * a tag into a Tag, allowedTag rebuilds it in canonical form, and text in between is copied or
 * escaped. Source tags are not copied through; an attribute value reaches the output after a
 * colour, size or alignment check. valueToHtml works apart from this, one character at a time.
 * Nothing is kept between calls but constant tables and patterns.
 */
#include "richtext.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

struct Attribute
{
    QString name; // lower case
    // Source text without its quotes; entities in it are not decoded.
    QString value;
};

struct Tag
{
    QString name; // lower case
    bool closing = false;
    // In source order, duplicates included; attributeValue takes the first of a name.
    QList<Attribute> attributes;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char(':');
}

// Reads the tag that starts at html[pos] == '<'. Gives the position after its '>', or -1 when
// the text there is no tag.
qsizetype readTag(const QString& html, qsizetype pos, Tag& tag)
{
    qsizetype i = pos + 1;
    const qsizetype n = html.size();
    if (i < n && html.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    // A letter must follow, so the "<" in "3 < 5" or "<3" is no tag and the caller prints it as
    // text.
    if (i >= n || !html.at(i).isLetter())
        return -1;
    const qsizetype nameStart = i;
    while (i < n && isNameChar(html.at(i)))
        ++i;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    // Each round reads one attribute. Slashes between attributes are skipped like blanks, so
    // "<br/>" and "<br />" read as "<br>".
    for (;;) {
        while (i < n && (html.at(i).isSpace() || html.at(i) == QLatin1Char('/')))
            ++i;
        // The text ended before a '>', so the whole of it counts as no tag.
        if (i >= n)
            return -1;
        if (html.at(i) == QLatin1Char('>'))
            return i + 1;
        const qsizetype attrStart = i;
        while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('=') &&
               html.at(i) != QLatin1Char('>') && html.at(i) != QLatin1Char('/'))
            ++i;
        Attribute a;
        a.name = html.mid(attrStart, i - attrStart).toLower();
        while (i < n && html.at(i).isSpace())
            ++i;
        if (i < n && html.at(i) == QLatin1Char('=')) {
            ++i;
            while (i < n && html.at(i).isSpace())
                ++i;
            if (i < n && (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))) {
                const QChar quote = html.at(i);
                // A quoted value runs to the same quote character and may hold '>' or the other
                // quote. Without a closing quote there is no tag.
                const qsizetype close = html.indexOf(quote, i + 1);
                if (close < 0)
                    return -1;
                a.value = html.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype valueStart = i;
                // An unquoted value does not end at a slash: size=3/ gives "3/", which the size
                // check then refuses.
                while (i < n && !html.at(i).isSpace() && html.at(i) != QLatin1Char('>'))
                    ++i;
                a.value = html.mid(valueStart, i - valueStart);
            }
        }
        // The name is empty when the text starts with '=', as in <p ="x">. The '=' has been
        // consumed by then, so the loop still moves on.
        if (!a.name.isEmpty())
            tag.attributes.append(a);
    }
}

// The name is compared as it stands and must be given in lower case, as readTag stores it. A
// missing attribute and an empty one both give an empty string.
QString attributeValue(const Tag& tag, const char* name)
{
    for (const Attribute& a : tag.attributes)
        if (a.name == QLatin1String(name))
            return a.value.trimmed();
    return {};
}

// Gives the colour as #rrggbb, or empty when it is refused. "red" and "#F00" both become
// "#ff0000", so the output never holds the spelling of the source. The pattern comes first because
// QColor accepts more forms than these.
QString safeColor(const QString& value)
{
    static const QRegularExpression allowed(
        QStringLiteral("^(#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}|[a-zA-Z]+)$"));
    if (!allowed.match(value).hasMatch())
        return {};
    const QColor c = QColor::fromString(value);
    return c.isValid() ? c.name(QColor::HexRgb) : QString();
}

// Keeps a size between 1 and 200 points with four significant digits: 0 gives "1pt", 12.3456 gives
// "12.35pt". Within this range the 'g' format does not switch to an exponent.
QString pointSize(double pt)
{
    return QString::number(std::clamp(pt, 1.0, 200.0), 'g', 4) + QStringLiteral("pt");
}

// A CSS font size in points or pixels (at 96 per inch), as points.
QString safeCssSize(const QString& value)
{
    static const QRegularExpression size(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)\\s*(pt|px)$"));
    const QRegularExpressionMatch m = size.match(value.toLower());
    if (!m.hasMatch())
        return {};
    double v = m.captured(1).toDouble();
    // A pixel is 72/96 of a point, so 16px gives 12pt.
    if (m.captured(2) == QLatin1String("px"))
        v *= 0.75;
    return pointSize(v);
}

// The HTML sizes 1 to 7 in points.
QString safeHtmlSize(const QString& value)
{
    static const double points[] = {7.5, 10, 12, 13.5, 18, 24, 36};
    bool ok = false;
    const int n = value.toInt(&ok);
    // toInt would read "+2" as 2, but in HTML a sign makes the size relative to the current one,
    // so signed values are refused.
    if (!ok || n < 1 || n > 7 || value.startsWith(QLatin1Char('+')) ||
        value.startsWith(QLatin1Char('-')))
        return {};
    return pointSize(points[n - 1]);
}

// Joins the parts in a fixed order, as in "font-size:12pt;color:#ff0000". An empty part is left
// out; two empty parts give an empty style.
QString spanStyle(const QString& size, const QString& color)
{
    QStringList parts;
    if (!size.isEmpty())
        parts << QStringLiteral("font-size:") + size;
    if (!color.isEmpty())
        parts << QStringLiteral("color:") + color;
    return parts.join(QLatin1Char(';'));
}

// The canonical form of an allowed tag; empty for one that is dropped.
QString allowedTag(const Tag& tag)
{
    static const QStringList simple = {QStringLiteral("b"), QStringLiteral("i"),
                                       QStringLiteral("u")};
    if (simple.contains(tag.name))
        return tag.closing ? QStringLiteral("</%1>").arg(tag.name)
                           : QStringLiteral("<%1>").arg(tag.name);
    // A line break has no end tag, so "</br>" is dropped.
    if (tag.name == QLatin1String("br"))
        return tag.closing ? QString() : QStringLiteral("<br>");
    if (tag.name == QLatin1String("p")) {
        if (tag.closing)
            return QStringLiteral("</p>");
        const QString align = attributeValue(tag, "align").toLower();
        static const QStringList aligns = {QStringLiteral("left"), QStringLiteral("center"),
                                           QStringLiteral("right"), QStringLiteral("justify")};
        return aligns.contains(align) ? QStringLiteral("<p align=\"%1\">").arg(align)
                                      : QStringLiteral("<p>");
    }
    // Both elements come out as span, so "</font>" has to become "</span>" too.
    if (tag.name == QLatin1String("span") || tag.name == QLatin1String("font")) {
        if (tag.closing)
            return QStringLiteral("</span>");
        QString size;
        QString color;
        if (tag.name == QLatin1String("font")) {
            size = safeHtmlSize(attributeValue(tag, "size"));
            color = safeColor(attributeValue(tag, "color"));
        } else {
            // Properties other than these two are ignored, and so is a declaration without a
            // colon. When a property is repeated, the last one decides.
            for (const QString& declaration :
                 attributeValue(tag, "style").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                if (colon < 0)
                    continue;
                const QString property = declaration.left(colon).trimmed().toLower();
                const QString value = declaration.mid(colon + 1).trimmed();
                if (property == QLatin1String("font-size"))
                    size = safeCssSize(value);
                else if (property == QLatin1String("color"))
                    color = safeColor(value);
            }
        }
        const QString style = spanStyle(size, color);
        // A span with no usable style is still opened, because its end tag will be written without
        // knowing what the start tag held.
        return style.isEmpty() ? QStringLiteral("<span>")
                               : QStringLiteral("<span style=\"%1\">").arg(style);
    }
    return {};
}

// Elements whose content is never text to show.
bool dropsContent(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("head"),
        QStringLiteral("title"),    QStringLiteral("textarea"), QStringLiteral("iframe"),
        QStringLiteral("object"),   QStringLiteral("noscript"), QStringLiteral("template"),
        QStringLiteral("svg"),      QStringLiteral("math"),     QStringLiteral("xmp"),
        QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("select"),
        QStringLiteral("plaintext")};
    return names.contains(name);
}

// An entity reference at html[pos] == '&' kept as it is: named, decimal or hexadecimal.
qsizetype entityLength(const QString& html, qsizetype pos)
{
    // Checks the shape of the reference, not whether the name exists. The result counts the '&'
    // and the ';', so "&amp;" gives 5; "&amp" without its semicolon gives 0 and is escaped by the
    // caller.
    static const QRegularExpression entity(
        QStringLiteral("&(?:[a-zA-Z][a-zA-Z0-9]{1,31}|#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6});"));
    // Anchored at pos; otherwise a reference further on in the text would match.
    const QRegularExpressionMatch m = entity.match(html, pos, QRegularExpression::NormalMatch,
                                                   QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedLength() : 0;
}

} // namespace

QString sanitizeHtml(const QString& html)
{
    QString out;
    out.reserve(html.size());
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const QChar c = html.at(i);
        // A complete reference is copied whole, so text that is already escaped is not escaped
        // twice.
        if (c == QLatin1Char('&')) {
            const qsizetype len = entityLength(html, i);
            if (len > 0) {
                out += QStringView(html).mid(i, len);
                i += len;
            } else {
                out += QStringLiteral("&amp;");
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('>')) {
            out += QStringLiteral("&gt;");
            ++i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            out += QStringLiteral("&quot;");
            ++i;
            continue;
        }
        if (c != QLatin1Char('<')) {
            out += c;
            ++i;
            continue;
        }
        // Comments, declarations and processing instructions.
        if (QStringView(html).mid(i).startsWith(QLatin1String("<!--"))) {
            // Searched for "-->" and not for the next '>', since a comment may contain one.
            // Without an end the rest of the text is dropped.
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        // Has to come after the comment case, as "<!--" also starts with "<!".
        if (i + 1 < n &&
            (html.at(i + 1) == QLatin1Char('!') || html.at(i + 1) == QLatin1Char('?'))) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        Tag tag;
        const qsizetype after = readTag(html, i, tag);
        // Just the '<' is consumed here; what follows it is read again as ordinary text.
        if (after < 0) {
            out += QStringLiteral("&lt;");
            ++i;
            continue;
        }
        i = after;
        // The name is one of the fixed words in dropsContent, so it can go into the pattern
        // unescaped. A stray end tag of such an element goes on to allowedTag, which drops it.
        if (!tag.closing && dropsContent(tag.name)) {
            // Skip to the matching end tag; without one, everything after is dropped.
            const QRegularExpression end(QStringLiteral("</\\s*%1\\s*>").arg(tag.name),
                                         QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = end.match(html, i);
            i = m.hasMatch() ? m.capturedEnd() : n;
            continue;
        }
        out += allowedTag(tag);
    }
    return out;
}

QString valueToHtml(const QString& value, bool boldTagsOnly)
{
    QString out;
    // Leaves an eighth of extra room for the escapes; the string still grows when that is not
    // enough.
    out.reserve(value.size() + value.size() / 8);
    QChar previous;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        // In a "\r\n" pair the '\r' writes nothing and the '\n' writes the break, so the pair
        // gives one <br>. A lone '\r' is a break of its own.
        case '\r':
            if (i + 1 < value.size() && value.at(i + 1) == QLatin1Char('\n'))
                break;
            out += QStringLiteral("<br>");
            break;
        case '\n':
            out += QStringLiteral("<br>");
            break;
        // The first blank of a run stays an ordinary space, where the line may wrap, and the
        // others become &nbsp;: three blanks give " &nbsp;&nbsp;". A tab counts as one blank.
        case ' ':
        case '\t':
            // HTML folds runs of blanks; the value keeps its own.
            out += previous == QLatin1Char(' ') ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            break;
        default:
            out += c;
        }
        // A tab is remembered as a space, so that a blank after it is seen as part of the same
        // run.
        previous = c == QLatin1Char('\t') ? QLatin1Char(' ') : c;
    }
    if (boldTagsOnly) {
        // Works on the escaped text. A value that spells out "&lt;b&gt;" has become
        // "&amp;lt;b&amp;gt;" by now and does not match, so it still prints as written.
        out.replace(QLatin1String("&lt;b&gt;"), QLatin1String("<b>"));
        out.replace(QLatin1String("&lt;/b&gt;"), QLatin1String("</b>"));
    }
    return out;
}

QString plainToHtml(const QString& text)
{
    return valueToHtml(text, false);
}

} // namespace platform::report
