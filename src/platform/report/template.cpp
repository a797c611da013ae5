/*
 * Converts report templates between XML and ReportTemplate, checks them and answers questions
 * about their contents. Loading goes from builtin to fromFile to fromXml, which parses with
 * XmlReader and then calls validate. The reader is strict: it throws on unknown elements, unknown
 * attributes and malformed values. It checks the form of the XML, while validate checks what the
 * parts mean together, such as band order and names. XmlWriter leaves out most values equal to the
 * defaults, and the reader starts from those same defaults, so both sides have to change together.
 */
#include "template.h"

#include "exceptions.h"
#include "expression.h"
#include "reportmessages.h"
#include "templatenames.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>

// The templates shipped with the program live in the library's resources; a static library's
// resources are only linked in when something refers to them.
static void initReportResources()
{
    // The macro declares an external function, so it must be used outside any namespace; this is
    // why the helper stands before the namespace opens.
    Q_INIT_RESOURCE(reports);
}

namespace platform::report {

// The stored paper may have its sides in either order; the orientation alone decides which is the
// width. Paper of 297 x 210 in portrait gives 210 x 297.
QSizeF PageSettings::pageSize() const
{
    const double shortSide = std::min(paper.width(), paper.height());
    const double longSide = std::max(paper.width(), paper.height());
    return orientation == Orientation::Portrait ? QSizeF(shortSide, longSide)
                                                : QSizeF(longSide, shortSide);
}

// The origin is the corner of the page, not of the printable area: 210 x 297 with margins of 10
// gives a rectangle at (10, 10) of 190 x 277. Margins larger than the page give a negative size,
// which validate refuses.
QRectF PageSettings::printableRect() const
{
    return QRectF(QPointF(0, 0), pageSize()) - margins;
}

// Ignores case and gives the first match, or null when there is none. The pointer refers into the
// variables list, so it must not be used after that list has changed.
const VariableDecl* ReportTemplate::findVariable(const QString& variable) const
{
    for (const VariableDecl& v : variables)
        if (v.name.compare(variable, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Names of the XML form

using namespace names;

// Used in both directions, by the reader and by bandKindName. These names are part of the file
// format: changing one makes existing templates unreadable.
constexpr Named<Band::Kind> bandKinds[] = {
    {Band::Kind::ReportTitle, "reportTitle"},   {Band::Kind::PageHeader, "pageHeader"},
    {Band::Kind::ColumnHeader, "columnHeader"}, {Band::Kind::MasterData, "masterData"},
    {Band::Kind::DetailData, "detailData"},     {Band::Kind::DetailFooter, "detailFooter"},
    {Band::Kind::MasterFooter, "masterFooter"}, {Band::Kind::PageFooter, "pageFooter"},
    {Band::Kind::Summary, "summary"},
};

// Here the name is that of the XML element itself, not an attribute value.
constexpr Named<ReportObject::Kind> objectKinds[] = {
    {ReportObject::Kind::Text, "text"},       {ReportObject::Kind::RichText, "richtext"},
    {ReportObject::Kind::Line, "line"},       {ReportObject::Kind::Rect, "rect"},
    {ReportObject::Kind::Picture, "picture"},
};

// Twelve significant digits hide binary rounding, so 0.1 + 0.2 is written as "0.3". The decimal
// separator is a point whatever the locale, as readNumber expects.
QString number(double v)
{
    return QString::number(v, 'g', 12);
}

// ---------------------------------------------------------------------------------------------
// Reading

class XmlReader
{
public:
    // A reader serves for one document, since read moves the stream to its end.
    explicit XmlReader(const QByteArray& xml) : m_xml(xml) {}

    ReportTemplate read()
    {
        ReportTemplate t;
        if (!nextElement())
            throw Exception(msg::templateNoRoot());
        if (m_xml.name() != QLatin1String("report"))
            throw Exception(msg::templateNoRoot());
        // Attributes belong to the start tag the stream is on, so they are checked and read before
        // nextChild moves it. The other read methods keep this order too.
        allow({"version", "name", "title"});
        const QString version = attr(QStringLiteral("version"));
        // Compared as text: "1.0" is refused, and so is a missing version, which reads as empty.
        if (version != QLatin1String("1"))
            throw Exception(msg::templateVersion(version));
        t.name = attr(QStringLiteral("name"));
        t.title = attr(QStringLiteral("title"));
        // Children may come in any order. A second page element changes the values it names, while
        // variables and bands add up. Bands keep their document order, which validate depends on.
        while (nextChild()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("page"))
                readPage(t.page);
            else if (name == QLatin1String("variables"))
                readVariables(t.variables);
            else if (name == QLatin1String("band"))
                t.bands.append(readBand());
            else
                unknownElement();
        }
        // Whatever follows the root must still be well-formed.
        while (!m_xml.atEnd())
            readNext();
        return t;
    }

private:
    void readNext()
    {
        // The read methods move the stream through here, except for readElementText in readObject,
        // so errors need no check after each step. Refusing a DOCTYPE also means that a template
        // cannot declare entities of its own.
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::DTD)
            throw Exception(msg::templateHasDoctype());
        if (m_xml.hasError())
            throw Exception(
                msg::templateNotXml(m_xml.errorString(), m_xml.lineNumber(), m_xml.columnNumber()));
    }

    // The next start element of the document (the root).
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            readNext();
            if (m_xml.isStartElement())
                return true;
        }
        return false;
    }

    // The next child element of the current one; false at its end. Text between elements must
    // be blank.
    bool nextChild()
    {
        // The caller must have read the previous child up to its end tag; otherwise that child's
        // own children would be taken for its siblings. Comments and blank text are passed over by
        // going round again. After false the stream is on the end tag of the parent.
        for (;;) {
            readNext();
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isEndElement() || m_xml.atEnd())
                return false;
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                throw Exception(msg::templateNotXml(
                    QStringLiteral("texto fuera de lugar '%1'").arg(m_xml.text().trimmed()),
                    m_xml.lineNumber(), m_xml.columnNumber()));
        }
    }

    [[noreturn]] void unknownElement()
    {
        throw Exception(msg::unknownElement(m_xml.name().toString(), m_xml.lineNumber()));
    }

    // Besides refusing children, this moves the stream to the end tag of the element, which the
    // caller's next nextChild needs. It has to run for childless elements too.
    void noChildren()
    {
        if (nextChild())
            unknownElement();
    }

    void allow(std::initializer_list<const char*> names)
    {
        // Names are compared exactly, case included. A misspelt attribute is thus reported instead
        // of silently leaving a default in place.
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            const bool known = std::any_of(names.begin(), names.end(), [&](const char* n) {
                return a.name() == QLatin1String(n);
            });
            if (!known)
                throw Exception(msg::unknownAttribute(a.name().toString(), m_xml.name().toString(),
                                                      m_xml.lineNumber()));
        }
    }

    // attr gives an empty string for a missing attribute as well as for an empty one; has tells
    // them apart.
    bool has(const QString& name) const { return m_xml.attributes().hasAttribute(name); }
    QString attr(const QString& name) const { return m_xml.attributes().value(name).toString(); }

    [[noreturn]] void badValue(const QString& name) const
    {
        throw Exception(msg::badAttribute(name, attr(name), m_xml.lineNumber()));
    }

    // An optional number that is missing leaves out as it was, so the caller puts the default
    // there first. The sign is not checked here: negative values pass and are left to validate.
    void readNumber(const QString& name, double& out, bool required = false) const
    {
        if (!has(name)) {
            if (required)
                throw Exception(
                    msg::missingAttribute(name, m_xml.name().toString(), m_xml.lineNumber()));
            return;
        }
        bool ok = false;
        const double v = attr(name).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            badValue(name);
        out = v;
    }

    // Accepts exactly these four spellings, without trimming or ignoring case; "True" is an error.
    // A missing attribute keeps the value already in out.
    void readBool(const QString& name, bool& out) const
    {
        if (!has(name))
            return;
        const QString v = attr(name);
        if (v == QLatin1String("true") || v == QLatin1String("1"))
            out = true;
        else if (v == QLatin1String("false") || v == QLatin1String("0"))
            out = false;
        else
            badValue(name);
    }

    void readColor(const QString& name, QColor& out) const
    {
        if (!has(name))
            return;
        const QString v = attr(name).trimmed();
        // An invalid QColor stands for no colour. An empty value or "none" thus removes a default
        // colour, while a missing attribute keeps it.
        if (v.isEmpty() || v == QLatin1String("none")) {
            out = QColor();
            return;
        }
        const QColor c = QColor::fromString(v);
        if (!c.isValid())
            badValue(name);
        out = c;
    }

    // Looks the text up in a name table. A missing attribute keeps the value in out, so an
    // attribute that is required has to be tested with has beforehand.
    template <typename Table, typename T>
    void readEnum(const QString& name, const Table& table, T& out) const
    {
        if (!has(name))
            return;
        const auto value = fromName(table, attr(name));
        if (!value)
            badValue(name);
        out = *value;
    }

    void readPage(PageSettings& page)
    {
        allow({"width", "height", "orientation", "left", "top", "right", "bottom"});
        // Starts from the present values, so that a page element naming just one side keeps the
        // other.
        double w = page.paper.width();
        double h = page.paper.height();
        readNumber(QStringLiteral("width"), w);
        readNumber(QStringLiteral("height"), h);
        // Stored as written, even if the order of the sides disagrees with the orientation;
        // pageSize sorts them.
        page.paper = QSizeF(w, h);
        if (has(QStringLiteral("orientation"))) {
            const QString o = attr(QStringLiteral("orientation"));
            if (o == QLatin1String("portrait"))
                page.orientation = Orientation::Portrait;
            else if (o == QLatin1String("landscape"))
                page.orientation = Orientation::Landscape;
            else
                badValue(QStringLiteral("orientation"));
        }
        double l = page.margins.left();
        double t = page.margins.top();
        double r = page.margins.right();
        double b = page.margins.bottom();
        readNumber(QStringLiteral("left"), l);
        readNumber(QStringLiteral("top"), t);
        readNumber(QStringLiteral("right"), r);
        readNumber(QStringLiteral("bottom"), b);
        page.margins = QMarginsF(l, t, r, b);
        noChildren();
    }

    void readVariables(QList<VariableDecl>& out)
    {
        // An empty list allows no attributes at all.
        allow({});
        while (nextChild()) {
            if (m_xml.name() != QLatin1String("variable"))
                unknownElement();
            allow({"name", "category", "default"});
            if (!has(QStringLiteral("name")))
                throw Exception(msg::missingAttribute(
                    QStringLiteral("name"), QStringLiteral("variable"), m_xml.lineNumber()));
            // Must come before noChildren, which moves the stream to the end tag, where these
            // attributes are no longer available.
            out.append({attr(QStringLiteral("name")), attr(QStringLiteral("category")),
                        attr(QStringLiteral("default"))});
            noChildren();
        }
    }

    Band readBand()
    {
        allow({"kind", "name", "height", "dataSource", "startNewPage"});
        Band band;
        // readEnum passes over a missing attribute, so without this test such a band would
        // silently get the default kind.
        if (!has(QStringLiteral("kind")))
            throw Exception(msg::missingAttribute(QStringLiteral("kind"), QStringLiteral("band"),
                                                  m_xml.lineNumber()));
        readEnum(QStringLiteral("kind"), bandKinds, band.kind);
        band.name = attr(QStringLiteral("name"));
        readNumber(QStringLiteral("height"), band.height, true);
        band.dataSource = attr(QStringLiteral("dataSource"));
        readBool(QStringLiteral("startNewPage"), band.startNewPage);
        // readObject leaves the stream on the end tag of the object, as nextChild requires.
        while (nextChild())
            band.objects.append(readObject());
        return band;
    }

    void readGeometry(ReportObject& o)
    {
        // All four numbers are required, so the zeros are not used as defaults. Negative values
        // are refused later, in validate.
        double x = 0;
        double y = 0;
        double w = 0;
        double h = 0;
        readNumber(QStringLiteral("x"), x, true);
        readNumber(QStringLiteral("y"), y, true);
        readNumber(QStringLiteral("width"), w, true);
        readNumber(QStringLiteral("height"), h, true);
        o.rect = QRectF(x, y, w, h);
    }

    void readAlignment(ReportObject& o)
    {
        // One integer holds both directions as Qt flags. They are split so that giving one
        // attribute leaves the other half alone: in left and top, 0x21, replacing left (0x1) by
        // right (0x2) gives 0x22.
        int h = o.alignment & hAlignMask;
        int v = o.alignment & vAlignMask;
        readEnum(QStringLiteral("align"), hAligns, h);
        readEnum(QStringLiteral("valign"), vAligns, v);
        o.alignment = h | v;
    }

    void readFrame(ReportObject& o)
    {
        if (has(QStringLiteral("frame"))) {
            // An unknown frame name is an error; a missing attribute keeps the default sides.
            const std::optional<unsigned> sides = frameFromName(attr(QStringLiteral("frame")));
            if (!sides)
                badValue(QStringLiteral("frame"));
            o.frame.sides = *sides;
        }
        readNumber(QStringLiteral("frameWidth"), o.frame.width);
        readColor(QStringLiteral("frameColor"), o.frame.color);
    }

    void readFont(ReportObject& o)
    {
        if (has(QStringLiteral("font")))
            o.font.family = attr(QStringLiteral("font"));
        readNumber(QStringLiteral("size"), o.font.pointSize);
        readBool(QStringLiteral("bold"), o.font.bold);
        readBool(QStringLiteral("italic"), o.font.italic);
        readBool(QStringLiteral("underline"), o.font.underline);
    }

    // Reads an object from its start tag to its end tag. The element name gives the kind, the kind
    // gives the attributes allowed, and the rest is read the same way for all kinds.
    ReportObject readObject()
    {
        ReportObject o;
        const auto* kind =
            std::find_if(std::begin(objectKinds), std::end(objectKinds),
                         [&](const auto& e) { return m_xml.name() == QLatin1String(e.name); });
        if (kind == std::end(objectKinds))
            unknownElement();
        o.kind = kind->value;
        switch (o.kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::RichText:
            // The lists must cover what writeObject writes for the same kind; otherwise a saved
            // template could not be loaded again.
            allow({"name",       "x",          "y",         "width",        "height",
                   "font",       "size",       "bold",      "italic",       "underline",
                   "align",      "valign",     "wrap",      "stretch",      "boldTagsOnly",
                   "format",     "formatKind", "color",     "fill",         "frame",
                   "frameWidth", "frameColor", "highlight", "highlightFill"});
            break;
        case ReportObject::Kind::Line:
            allow({"name", "x", "y", "width", "height", "color", "lineWidth"});
            break;
        case ReportObject::Kind::Rect:
            allow({"name", "x", "y", "width", "height", "fill", "frame", "frameWidth", "frameColor",
                   "highlight", "highlightFill"});
            break;
        case ReportObject::Kind::Picture:
            allow({"name", "x", "y", "width", "height", "source", "keepAspect", "align", "valign"});
            break;
        }
        // From here on the attributes are read without regard to the kind. Those that do not fit
        // it were refused above, so they are missing here and their fields keep the defaults.
        o.name = attr(QStringLiteral("name"));
        readGeometry(o);
        readFont(o);
        readAlignment(o);
        readBool(QStringLiteral("wrap"), o.wordWrap);
        readEnum(QStringLiteral("stretch"), stretches, o.stretch);
        readBool(QStringLiteral("boldTagsOnly"), o.boldTagsOnly);
        o.format = attr(QStringLiteral("format"));
        readEnum(QStringLiteral("formatKind"), formatKinds, o.formatKind);
        readColor(QStringLiteral("color"), o.color);
        readColor(QStringLiteral("fill"), o.fill);
        readFrame(o);
        // Shares its field with frameWidth from readFrame. The two do not compete: a line allows
        // lineWidth alone, and the kinds with a frame allow frameWidth alone.
        readNumber(QStringLiteral("lineWidth"), o.frame.width);
        o.highlight = attr(QStringLiteral("highlight"));
        readColor(QStringLiteral("highlightFill"), o.highlightFill);
        readBool(QStringLiteral("keepAspect"), o.keepAspect);
        if (o.kind == ReportObject::Kind::Picture) {
            // A picture keeps its source in the text field; validate later requires it to be empty
            // or a single expression.
            o.text = attr(QStringLiteral("source"));
            noChildren();
        } else if (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::RichText) {
            // Moves to the end tag by itself and makes a child element an error. It does not go
            // through readNext, so the stream's error has to be checked here. All attributes must
            // have been read by now.
            o.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (m_xml.hasError())
                throw Exception(msg::templateNotXml(m_xml.errorString(), m_xml.lineNumber(),
                                                    m_xml.columnNumber()));
        } else {
            noChildren();
        }
        return o;
    }

    // The position of this stream is the state that all read methods share.
    QXmlStreamReader m_xml;
};

// ---------------------------------------------------------------------------------------------
// Writing

class XmlWriter
{
public:
    // The bytes go straight into the caller's array, which must outlive the writer.
    explicit XmlWriter(QByteArray* out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    void write(const ReportTemplate& t)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("report"));
        // The one version that XmlReader accepts.
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
        optional(QStringLiteral("name"), t.name);
        optional(QStringLiteral("title"), t.title);

        // An empty element stays open for attributes until the next element or text is written, so
        // they must follow at once. The page is written in full, defaults included.
        m_xml.writeEmptyElement(QStringLiteral("page"));
        m_xml.writeAttribute(QStringLiteral("width"), number(t.page.paper.width()));
        m_xml.writeAttribute(QStringLiteral("height"), number(t.page.paper.height()));
        m_xml.writeAttribute(QStringLiteral("orientation"),
                             t.page.orientation == Orientation::Portrait
                                 ? QStringLiteral("portrait")
                                 : QStringLiteral("landscape"));
        m_xml.writeAttribute(QStringLiteral("left"), number(t.page.margins.left()));
        m_xml.writeAttribute(QStringLiteral("top"), number(t.page.margins.top()));
        m_xml.writeAttribute(QStringLiteral("right"), number(t.page.margins.right()));
        m_xml.writeAttribute(QStringLiteral("bottom"), number(t.page.margins.bottom()));

        // The reader does not need the element, so it is left out when there are no variables.
        if (!t.variables.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("variables"));
            for (const VariableDecl& v : t.variables) {
                m_xml.writeEmptyElement(QStringLiteral("variable"));
                m_xml.writeAttribute(QStringLiteral("name"), v.name);
                optional(QStringLiteral("category"), v.category);
                optional(QStringLiteral("default"), v.defaultValue);
            }
            m_xml.writeEndElement();
        }
        for (const Band& b : t.bands)
            writeBand(b);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // Leaving out an empty value loses nothing where the reader uses attr, which reads a missing
    // attribute as empty.
    void optional(const QString& name, const QString& value)
    {
        if (!value.isEmpty())
            m_xml.writeAttribute(name, value);
    }
    // byDefault must be the value the reader starts from, or a flag left out would come back
    // changed.
    void flag(const QString& name, bool value, bool byDefault)
    {
        if (value != byDefault)
            m_xml.writeAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void color(const QString& name, const QColor& value, const QColor& byDefault)
    {
        // A colour removed from an object with a default colour is written as "none", which
        // readColor turns back into an invalid QColor. Leaving it out would bring the default
        // back.
        if (value != byDefault)
            m_xml.writeAttribute(name, value.isValid() ? colorName(value) : QStringLiteral("none"));
    }

    void writeBand(const Band& b)
    {
        m_xml.writeStartElement(QStringLiteral("band"));
        // Kind and height are written even when they equal a default, because readBand requires
        // them.
        m_xml.writeAttribute(QStringLiteral("kind"), bandKindName(b.kind));
        optional(QStringLiteral("name"), b.name);
        m_xml.writeAttribute(QStringLiteral("height"), number(b.height));
        optional(QStringLiteral("dataSource"), b.dataSource);
        flag(QStringLiteral("startNewPage"), b.startNewPage, false);
        for (const ReportObject& o : b.objects)
            writeObject(o);
        m_xml.writeEndElement();
    }

    void writeObject(const ReportObject& o)
    {
        // The reader starts from the same default object, so what is left out here comes back
        // equal. Changing a default in ReportObject therefore changes the meaning of saved
        // templates that omit the attribute.
        const ReportObject d; // the defaults, left out
        const char* element = "text";
        for (const auto& k : objectKinds)
            if (k.value == o.kind)
                element = k.name;
        const bool textual =
            o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::RichText;
        // Text needs a start tag that stays open for its content; the other kinds have attributes
        // alone and no end tag to write.
        if (textual)
            m_xml.writeStartElement(QLatin1String(element));
        else
            m_xml.writeEmptyElement(QLatin1String(element));
        optional(QStringLiteral("name"), o.name);
        m_xml.writeAttribute(QStringLiteral("x"), number(o.rect.x()));
        m_xml.writeAttribute(QStringLiteral("y"), number(o.rect.y()));
        m_xml.writeAttribute(QStringLiteral("width"), number(o.rect.width()));
        m_xml.writeAttribute(QStringLiteral("height"), number(o.rect.height()));

        // Left and top are the defaults; a value the table does not name is not written.
        const auto writeAlignment = [&] {
            // Tests the two directions apart, as readAlignment reads them, so that one can be
            // written without the other.
            const int h = o.alignment & hAlignMask;
            const int v = o.alignment & vAlignMask;
            if (h != Qt::AlignLeft)
                optional(QStringLiteral("align"), nameOf(hAligns, h));
            if (v != Qt::AlignTop)
                optional(QStringLiteral("valign"), nameOf(vAligns, v));
        };
        const auto writeFrame = [&] {
            if (o.frame.sides != d.frame.sides)
                m_xml.writeAttribute(QStringLiteral("frame"), frameName(o.frame.sides));
            if (o.frame.width != d.frame.width)
                m_xml.writeAttribute(QStringLiteral("frameWidth"), number(o.frame.width));
            color(QStringLiteral("frameColor"), o.frame.color, d.frame.color);
        };
        const auto writeHighlight = [&] {
            optional(QStringLiteral("highlight"), o.highlight);
            color(QStringLiteral("highlightFill"), o.highlightFill, d.highlightFill);
        };

        // Writes just the attributes that readObject allows for the kind. A new attribute has to
        // be added in both places.
        switch (o.kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::RichText:
            if (o.font.family != d.font.family)
                m_xml.writeAttribute(QStringLiteral("font"), o.font.family);
            if (o.font.pointSize != d.font.pointSize)
                m_xml.writeAttribute(QStringLiteral("size"), number(o.font.pointSize));
            flag(QStringLiteral("bold"), o.font.bold, d.font.bold);
            flag(QStringLiteral("italic"), o.font.italic, d.font.italic);
            flag(QStringLiteral("underline"), o.font.underline, d.font.underline);
            writeAlignment();
            flag(QStringLiteral("wrap"), o.wordWrap, d.wordWrap);
            if (o.stretch != d.stretch)
                optional(QStringLiteral("stretch"), nameOf(stretches, o.stretch));
            flag(QStringLiteral("boldTagsOnly"), o.boldTagsOnly, d.boldTagsOnly);
            optional(QStringLiteral("format"), o.format);
            if (o.formatKind != d.formatKind)
                optional(QStringLiteral("formatKind"), nameOf(formatKinds, o.formatKind));
            color(QStringLiteral("color"), o.color, d.color);
            color(QStringLiteral("fill"), o.fill, d.fill);
            writeFrame();
            writeHighlight();
            // Has to come after all attributes, since writing text closes the start tag. The
            // stream writer escapes characters such as '<' and '&'.
            m_xml.writeCharacters(o.text);
            m_xml.writeEndElement();
            break;
        case ReportObject::Kind::Line:
            color(QStringLiteral("color"), o.color, d.color);
            // The width of a line lives in the frame, but its attribute is called lineWidth;
            // readObject would refuse frameWidth here.
            if (o.frame.width != d.frame.width)
                m_xml.writeAttribute(QStringLiteral("lineWidth"), number(o.frame.width));
            break;
        case ReportObject::Kind::Rect:
            color(QStringLiteral("fill"), o.fill, d.fill);
            writeFrame();
            writeHighlight();
            break;
        case ReportObject::Kind::Picture:
            optional(QStringLiteral("source"), o.text);
            flag(QStringLiteral("keepAspect"), o.keepAspect, d.keepAspect);
            writeAlignment();
            break;
        }
    }

    QXmlStreamWriter m_xml;
};

// Zero is a valid length; negative values, NaN and infinities are not.
bool validLength(double v)
{
    return std::isfinite(v) && v >= 0.0;
}

} // namespace

QString bandKindName(Band::Kind kind)
{
    return nameOf(bandKinds, kind);
}

ReportTemplate ReportTemplate::fromXml(const QByteArray& xml)
{
    // Tested before parsing, so that oversized input costs no parsing time. Exactly maxXmlSize
    // bytes are still accepted.
    if (xml.size() > maxXmlSize)
        throw Exception(msg::templateTooLarge(maxXmlSize));
    ReportTemplate t = XmlReader(xml).read();
    // Templates loaded through fromXml, fromFile or builtin all pass this check. One that is built
    // or changed in memory has to be validated by its owner.
    t.validate();
    return t;
}

ReportTemplate ReportTemplate::fromFile(const QString& path)
{
    QFile file(path);
    // Cleared so that an old error code is not taken for the reason why this open failed.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // Comes first so that running out of file handles can be reported as such, not as a fault
        // of this file.
        throwIfOutOfFiles(errno, path);
        throw Exception(msg::templateFileError(path, file.errorString()));
    }
    if (file.size() > maxXmlSize)
        throw Exception(msg::templateTooLarge(maxXmlSize));
    // Asks for one byte more than allowed. If the file holds more than size() told, because it
    // grew in the meantime, fromXml sees the extra byte and refuses it instead of parsing a
    // cut-off text.
    return fromXml(file.read(maxXmlSize + 1));
}

ReportTemplate ReportTemplate::builtin(const QString& name)
{
    // Must run before the file is opened, or the resource path may not exist yet.
    initReportResources();
    return fromFile(QStringLiteral(":/reports/%1.xml").arg(name));
}

// Writes the template as it is, without validating it first.
QByteArray ReportTemplate::toXml() const
{
    QByteArray out;
    XmlWriter(&out).write(*this);
    return out;
}

// Throws at the first problem found and changes nothing. Bands are checked in list order, because
// what a band may be depends on those before it.
void ReportTemplate::validate() const
{
    const QSizeF size = page.pageSize();
    const QRectF printable = page.printableRect();
    // The printable area must be larger than zero in both directions: a width of 210 with side
    // margins of 105 leaves 0 and is refused.
    if (!validLength(size.width()) || !validLength(size.height()) ||
        !validLength(page.margins.left()) || !validLength(page.margins.top()) ||
        !validLength(page.margins.right()) || !validLength(page.margins.bottom()) ||
        printable.width() <= 0.0 || printable.height() <= 0.0)
        throw Exception(msg::badPage());

    try {
        // Parsed for its errors alone; the result is discarded. The handler adds where the error
        // was found.
        parseText(title);
    } catch (const Exception& e) {
        throw Exception(msg::inObject(QStringLiteral("report"), e.message()));
    }

    // These flags follow the grouping of the bands. A master opens a group and ends the detail of
    // the one before, so master, detail, detail footer is accepted, but master, detail, master,
    // detail footer is not.
    bool inMasterGroup = false;
    bool inDetail = false;
    QSet<QString> names; // upper-cased
    for (const Band& b : bands) {
        const QString bandName = b.name.isEmpty() ? QStringLiteral("(sin nombre)") : b.name;
        if (!validLength(b.height))
            throw Exception(msg::badGeometry(bandName));
        switch (b.kind) {
        case Band::Kind::MasterData:
            inMasterGroup = true;
            inDetail = false;
            break;
        case Band::Kind::DetailData:
            if (!inMasterGroup)
                throw Exception(msg::detailWithoutMaster(bandName));
            inDetail = true;
            break;
        case Band::Kind::DetailFooter:
            if (!inDetail)
                throw Exception(msg::footerWithoutDetail(bandName));
            break;
        case Band::Kind::MasterFooter:
            if (!inMasterGroup)
                throw Exception(msg::detailWithoutMaster(bandName));
            break;
        // Other bands leave the flags alone, so a page header listed between a master and its
        // detail does not split the group.
        default:
            break;
        }
        // The two data bands need a source; one made of blanks counts as missing.
        if ((b.kind == Band::Kind::MasterData || b.kind == Band::Kind::DetailData) &&
            b.dataSource.trimmed().isEmpty())
            throw Exception(msg::bandWithoutSource(bandName));

        for (const ReportObject& o : b.objects) {
            // Names must be unique over the whole template and not just within a band, ignoring
            // case: "Total" and "TOTAL" clash. Any number of objects may have no name.
            if (!o.name.isEmpty()) {
                const QString key = o.name.toUpper();
                if (names.contains(key))
                    throw Exception(msg::duplicateName(o.name));
                names.insert(key);
            }
            // For messages only: an object without a name is reported under that of its band.
            const QString objectName = o.name.isEmpty() ? bandName : o.name;
            // Positions count as lengths, so an object cannot start left of or above the origin.
            // Frame width and font size are checked for all kinds, which works for a line or
            // picture because unused fields keep their defaults. A font of exactly 500 points
            // passes.
            if (!validLength(o.rect.x()) || !validLength(o.rect.y()) ||
                !validLength(o.rect.width()) || !validLength(o.rect.height()) ||
                !validLength(o.frame.width) || !validLength(o.font.pointSize) ||
                o.font.pointSize > 500.0)
                throw Exception(msg::badGeometry(objectName));
            try {
                if (o.kind == ReportObject::Kind::Picture) {
                    const QList<TextSegment> parts = parseText(o.text);
                    // A picture source is either empty or one expression and nothing else; plain
                    // text, or text around an expression, is refused. Thrown inside the try block
                    // so that the handler adds the name of the object.
                    if (!o.text.isEmpty() && (parts.size() != 1 || !parts.front().expression))
                        throw Exception(msg::badExpression(o.text));
                } else {
                    parseText(o.text);
                }
                Condition::parse(o.highlight);
            } catch (const Exception& e) {
                throw Exception(msg::inObject(objectName, e.message()));
            }
        }
    }
}

// Lists the functions used in the title, the object texts and the highlight conditions, in order
// of first appearance. Names differing just in case count once, in the spelling met first. The
// texts are parsed anew, so a template that fails validate may throw here as well.
QStringList ReportTemplate::functionsCalled() const
{
    QStringList out;
    const auto add = [&out](const QStringList& called) {
        for (const QString& f : called)
            if (!out.contains(f, Qt::CaseInsensitive))
                out.append(f);
    };
    const auto addText = [&add](const QString& text) {
        for (const TextSegment& s : parseText(text))
            if (s.expression && s.expression->formula)
                add(s.expression->formula->functions());
    };
    addText(title);
    for (const Band& b : bands)
        for (const ReportObject& o : b.objects) {
            addText(o.text);
            add(Condition::parse(o.highlight).functions());
        }
    return out;
}

QString firstFreeName(const QString& prefix, const QStringList& taken)
{
    // Compared in upper case, like the names in validate, so a name found here does not clash
    // there.
    QSet<QString> upper;
    for (const QString& name : taken)
        upper.insert(name.toUpper());
    // Counts from 1 and fills gaps: with "text1" and "Text3" taken, the prefix "Text" gives
    // "Text2". The loop ends because the list of taken names is finite.
    for (qsizetype n = 1;; ++n) {
        const QString candidate = prefix + QString::number(n);
        if (!upper.contains(candidate.toUpper()))
            return candidate;
    }
}

// The name is not reserved: until an object carrying it is added, another call with the same
// prefix gives the same name. Several new objects need their names added in between, or
// firstFreeName with a list that the caller extends.
QString ReportTemplate::uniqueName(const QString& prefix) const
{
    QStringList taken;
    for (const Band& b : bands)
        for (const ReportObject& o : b.objects)
            taken.append(o.name);
    return firstFreeName(prefix, taken);
}

} // namespace platform::report
