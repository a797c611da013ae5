#include "designermodel.h"

#include "designermessages.h"
#include "exceptions.h"
#include "report.h"
#include "reportmessages.h"
#include "templatenames.h"
#include "textlayout.h"

#include <QColor>
#include <QSet>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace platform::report {

// One step: the layout before and after. Steps of one gesture merge into the first.
class LayoutCommand : public QUndoCommand
{
public:
    LayoutCommand(DesignerModel* model, const QString& text, ReportTemplate before,
                  ReportTemplate after, int mergeKey)
        : QUndoCommand(text), m_model(model), m_before(std::move(before)),
          m_after(std::move(after)), m_mergeKey(mergeKey)
    {}

    int id() const override { return m_mergeKey > 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const LayoutCommand*>(other);
        if (next->m_mergeKey != m_mergeKey)
            return false;
        m_after = next->m_after;
        return true;
    }
    void undo() override { m_model->restore(m_before); }
    void redo() override { m_model->restore(m_after); }

private:
    DesignerModel* m_model;
    ReportTemplate m_before;
    ReportTemplate m_after;
    int m_mergeKey;
};

namespace {

bool validBand(const ReportTemplate& t, int band)
{
    return band >= 0 && band < t.bands.size();
}

bool isHeader(Band::Kind k)
{
    return k == Band::Kind::PageHeader || k == Band::Kind::ReportTitle ||
           k == Band::Kind::ColumnHeader;
}

// Headers print in this order on the first page.
int headerRank(Band::Kind k)
{
    switch (k) {
    case Band::Kind::PageHeader:
        return 0;
    case Band::Kind::ReportTitle:
        return 1;
    default:
        return 2;
    }
}

bool isTrailing(Band::Kind k)
{
    return k == Band::Kind::PageFooter || k == Band::Kind::Summary;
}

std::optional<double> readDouble(const QVariant& v)
{
    bool ok = false;
    const double d =
        v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<bool> readBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    if (s == QLatin1String("true") || s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("false") || s == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// A colour, or an invalid one for "none" or an empty text.
std::optional<QColor> readColor(const QVariant& v)
{
    if (v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    const QString s = v.toString().trimmed();
    if (s.isEmpty() || s == QLatin1String("none"))
        return QColor();
    const QColor c = QColor::fromString(s);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

template <typename E, std::size_t N>
std::optional<E> readName(const QVariant& v, const names::Named<E> (&table)[N])
{
    return names::fromName(table, QStringView(v.toString()).trimmed());
}

std::optional<unsigned> readSides(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? unsigned(FrameNone) : names::frameFromName(s);
}

using names::hAlignMask;
using names::vAlignMask;

} // namespace

DesignerModel::DesignerModel(ReportTemplate layout, QObject* parent)
    : QObject(parent), m_layout(std::move(layout)), m_stack(new QUndoStack(this))
{}

DesignerModel::~DesignerModel() = default;

bool DesignerModel::isModified() const
{
    return !m_stack->isClean();
}

void DesignerModel::markSaved()
{
    m_stack->setClean();
}

std::pair<int, int> DesignerModel::find(const QString& name) const
{
    if (name.isEmpty())
        return {-1, -1};
    for (int b = 0; b < m_layout.bands.size(); ++b)
        for (int o = 0; o < m_layout.bands[b].objects.size(); ++o)
            if (m_layout.bands[b].objects[o].name.compare(name, Qt::CaseInsensitive) == 0)
                return {b, o};
    return {-1, -1};
}

QList<std::pair<int, int>> DesignerModel::locate(const QStringList& names) const
{
    QList<std::pair<int, int>> where;
    for (const QString& name : names) {
        const auto at = find(name);
        if (at.first >= 0 && !where.contains(at))
            where.append(at);
    }
    return where;
}

const ReportObject* DesignerModel::object(const QString& name) const
{
    const auto [b, o] = find(name);
    return b < 0 ? nullptr : &m_layout.bands[b].objects[o];
}

bool DesignerModel::apply(const QString& text, ReportTemplate next, int mergeKey)
{
    if (next == m_layout)
        return false;
    m_stack->push(new LayoutCommand(this, text, m_layout, std::move(next), mergeKey));
    return true;
}

void DesignerModel::restore(const ReportTemplate& layout)
{
    m_layout = layout;
    Q_EMIT changed();
}

QRectF DesignerModel::keptInBand(const ReportTemplate& t, int band, QRectF rect) const
{
    const double width = t.page.printableRect().width();
    const double height = t.bands[band].height;
    rect.setWidth(std::clamp(rect.width(), 0.0, std::max(width, 0.0)));
    rect.setHeight(std::clamp(rect.height(), 0.0, std::max(height, 0.0)));
    rect.moveLeft(std::clamp(rect.x(), 0.0, std::max(width - rect.width(), 0.0)));
    rect.moveTop(std::clamp(rect.y(), 0.0, std::max(height - rect.height(), 0.0)));
    return rect;
}

void DesignerModel::keepInPrintableWidth(ReportTemplate& t)
{
    // A page with no room left is refused when saving; its objects are left as they are, so
    // the margins can be typed one after the other.
    const double width = t.page.printableRect().width();
    if (!(width > 0))
        return;
    for (Band& b : t.bands)
        for (ReportObject& o : b.objects) {
            o.rect.setWidth(std::min(o.rect.width(), width));
            o.rect.moveLeft(std::clamp(o.rect.x(), 0.0, width - o.rect.width()));
        }
}

QString DesignerModel::addObject(int band, ReportObject::Kind kind, const QRectF& rect,
                                 const QString& text, Snap snap)
{
    if (!validBand(m_layout, band))
        return {};
    ReportTemplate next = m_layout;
    ReportObject o;
    o.kind = kind;
    o.name = m_layout.uniqueName(objectPrefix(kind));
    o.text = text;
    o.rect = keptInBand(next, band,
                        QRectF(snapped(rect.x(), snap), snapped(rect.y(), snap),
                               snapped(rect.width(), snap), snapped(rect.height(), snap)));
    next.bands[band].objects.append(o);
    apply(designer::msg::pasos::agregar(o.name), std::move(next));
    return o.name;
}

bool DesignerModel::deleteObjects(const QStringList& names)
{
    ReportTemplate next = m_layout;
    for (Band& b : next.bands)
        b.objects.removeIf([&](const ReportObject& o) {
            return !o.name.isEmpty() && names.contains(o.name, Qt::CaseInsensitive);
        });
    return apply(designer::msg::pasos::eliminar(), std::move(next));
}

void DesignerModel::beginGesture()
{
    m_gesture = ++m_lastGesture;
}

void DesignerModel::endGesture()
{
    m_gesture = 0;
}

bool DesignerModel::moveObjects(const QStringList& names, const QPointF& delta, Snap snap)
{
    ReportTemplate next = m_layout;
    for (const auto& [b, o] : locate(names)) {
        QRectF r = next.bands[b].objects[o].rect;
        r.moveTo(snapped(r.x() + delta.x(), snap), snapped(r.y() + delta.y(), snap));
        next.bands[b].objects[o].rect = keptInBand(next, b, r);
    }
    return apply(designer::msg::pasos::mover(), std::move(next), m_gesture);
}

bool DesignerModel::resizeObjects(const QStringList& names, const QSizeF& delta, Snap snap)
{
    ReportTemplate next = m_layout;
    for (const auto& [b, o] : locate(names)) {
        QRectF r = next.bands[b].objects[o].rect;
        const double width = next.page.printableRect().width() - r.x();
        const double height = next.bands[b].height - r.y();
        r.setWidth(std::clamp(snapped(r.width() + delta.width(), snap), 0.0, std::max(width, 0.0)));
        r.setHeight(
            std::clamp(snapped(r.height() + delta.height(), snap), 0.0, std::max(height, 0.0)));
        next.bands[b].objects[o].rect = r;
    }
    return apply(designer::msg::pasos::cambiarTamano(), std::move(next), m_gesture);
}

bool DesignerModel::setGeometry(const QString& name, const QRectF& rect, Snap snap)
{
    const auto [b, o] = find(name);
    if (b < 0 || !std::isfinite(rect.x()) || !std::isfinite(rect.y()) ||
        !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return false;
    ReportTemplate next = m_layout;
    next.bands[b].objects[o].rect =
        keptInBand(next, b,
                   QRectF(snapped(rect.x(), snap), snapped(rect.y(), snap),
                          snapped(rect.width(), snap), snapped(rect.height(), snap)));
    return apply(designer::msg::pasos::mover(), std::move(next), m_gesture);
}

bool DesignerModel::setProperty(const QStringList& names, Property property, const QVariant& value)
{
    ReportTemplate next = m_layout;
    QList<std::pair<int, int>> where = locate(names);
    if (where.isEmpty())
        return false;

    if (property == Property::Name) {
        const QString name = value.toString().trimmed();
        if (where.size() != 1 || name.isEmpty())
            return false;
        const auto taken = find(name);
        if (taken.first >= 0 && taken != where.front())
            return false;
        next.bands[where.front().first].objects[where.front().second].name = name;
        return apply(designer::msg::pasos::nombre(), std::move(next));
    }

    if (property == Property::Band) {
        bool ok = false;
        const int target = value.toInt(&ok);
        if (!ok || !validBand(next, target))
            return false;
        // Taken out from the last so the indexes of the rest still hold.
        std::sort(where.begin(), where.end(), std::greater<>());
        QList<ReportObject> moving;
        for (const auto& [b, o] : where)
            moving.prepend(next.bands[b].objects.takeAt(o));
        for (ReportObject& o : moving) {
            o.rect = keptInBand(next, target, o.rect);
            next.bands[target].objects.append(o);
        }
        return apply(designer::msg::pasos::banda(), std::move(next));
    }

    // Every other property is one value put into each object: the setter of the value read,
    // none when it does not read.
    using Setter = std::function<bool(ReportObject&)>;
    const auto put = [](const auto& read, auto assign) -> Setter {
        if (!read)
            return {};
        return [assign, v = *read](ReportObject& o) {
            assign(o, v);
            return true;
        };
    };
    const std::optional<double> number = readDouble(value);
    const auto length = [&](auto assign) {
        return put(number && *number >= 0 ? number : std::nullopt, assign);
    };
    const auto flag = [&](auto assign) { return put(readBool(value), assign); };
    const auto colour = [&](auto assign) { return put(readColor(value), assign); };
    const auto text = [&](auto assign) { return put(std::optional(value.toString()), assign); };

    Setter set;
    switch (property) {
    case Property::X:
        set = length([](ReportObject& o, double v) { o.rect.moveLeft(v); });
        break;
    case Property::Y:
        set = length([](ReportObject& o, double v) { o.rect.moveTop(v); });
        break;
    case Property::Width:
        set = length([](ReportObject& o, double v) { o.rect.setWidth(v); });
        break;
    case Property::Height:
        set = length([](ReportObject& o, double v) { o.rect.setHeight(v); });
        break;
    case Property::Text:
        set = text([](ReportObject& o, const QString& v) { o.text = v; });
        break;
    case Property::FontFamily: {
        const QString family = value.toString().trimmed();
        if (fontFamilies().contains(family))
            set = put(std::optional(family),
                      [](ReportObject& o, const QString& v) { o.font.family = v; });
        break;
    }
    case Property::FontSize: {
        const bool fits = number && *number > 0 && *number <= 500;
        set = put(fits ? number : std::nullopt,
                  [](ReportObject& o, double v) { o.font.pointSize = v; });
        break;
    }
    case Property::Bold:
        set = flag([](ReportObject& o, bool v) { o.font.bold = v; });
        break;
    case Property::Italic:
        set = flag([](ReportObject& o, bool v) { o.font.italic = v; });
        break;
    case Property::Underline:
        set = flag([](ReportObject& o, bool v) { o.font.underline = v; });
        break;
    case Property::HAlign:
        set = put(readName(value, names::hAligns),
                  [](ReportObject& o, int a) { o.alignment = (o.alignment & vAlignMask) | a; });
        break;
    case Property::VAlign:
        set = put(readName(value, names::vAligns),
                  [](ReportObject& o, int a) { o.alignment = (o.alignment & hAlignMask) | a; });
        break;
    case Property::WordWrap:
        set = flag([](ReportObject& o, bool v) { o.wordWrap = v; });
        break;
    case Property::Stretch:
        set = put(readName(value, names::stretches),
                  [](ReportObject& o, ReportObject::Stretch v) { o.stretch = v; });
        break;
    case Property::Format:
        set = text([](ReportObject& o, const QString& v) { o.format = v; });
        break;
    case Property::FormatKind:
        set = put(readName(value, names::formatKinds),
                  [](ReportObject& o, ReportObject::FormatKind v) { o.formatKind = v; });
        break;
    case Property::Color:
        set = colour([](ReportObject& o, const QColor& v) { o.color = v; });
        break;
    case Property::Fill:
        set = colour([](ReportObject& o, const QColor& v) { o.fill = v; });
        break;
    case Property::FrameSides:
        set = put(readSides(value), [](ReportObject& o, unsigned v) { o.frame.sides = v; });
        break;
    case Property::FrameWidth:
        set = length([](ReportObject& o, double v) { o.frame.width = v; });
        break;
    case Property::FrameColor:
        set = colour([](ReportObject& o, const QColor& v) { o.frame.color = v; });
        break;
    case Property::Highlight:
        set = text([](ReportObject& o, const QString& v) { o.highlight = v; });
        break;
    case Property::HighlightFill:
        set = colour([](ReportObject& o, const QColor& v) { o.highlightFill = v; });
        break;
    case Property::KeepAspect:
        set = flag([](ReportObject& o, bool v) { o.keepAspect = v; });
        break;
    case Property::Name:
    case Property::Band:
        break;
    }
    if (!set)
        return false;
    const bool geometry = property == Property::X || property == Property::Y ||
                          property == Property::Width || property == Property::Height;
    for (const auto& [b, o] : where) {
        ReportObject& obj = next.bands[b].objects[o];
        set(obj);
        if (geometry)
            obj.rect = keptInBand(next, b, obj.rect);
    }
    return apply(designer::msg::pasos::propiedad(), std::move(next));
}

double DesignerModel::snapped(double v, Snap snap)
{
    if (snap == Snap::Free)
        return v;
    return std::round(v / gridStep) * gridStep;
}

QString DesignerModel::colorName(const QColor& color)
{
    return color.isValid() ? names::colorName(color) : QString();
}

QVariant DesignerModel::propertyValue(const ReportObject& o, Property property)
{
    switch (property) {
    case Property::Name:
        return o.name;
    case Property::X:
        return o.rect.x();
    case Property::Y:
        return o.rect.y();
    case Property::Width:
        return o.rect.width();
    case Property::Height:
        return o.rect.height();
    case Property::Text:
        return o.text;
    case Property::FontFamily:
        return o.font.family;
    case Property::FontSize:
        return o.font.pointSize;
    case Property::Bold:
        return o.font.bold;
    case Property::Italic:
        return o.font.italic;
    case Property::Underline:
        return o.font.underline;
    case Property::HAlign:
        return names::nameOf(names::hAligns, o.alignment & hAlignMask);
    case Property::VAlign:
        return names::nameOf(names::vAligns, o.alignment & vAlignMask);
    case Property::WordWrap:
        return o.wordWrap;
    case Property::Stretch:
        return names::nameOf(names::stretches, o.stretch);
    case Property::Format:
        return o.format;
    case Property::FormatKind:
        return names::nameOf(names::formatKinds, o.formatKind);
    case Property::Color:
        return colorName(o.color);
    case Property::Fill:
        return colorName(o.fill);
    case Property::FrameSides:
        return names::frameName(o.frame.sides);
    case Property::FrameWidth:
        return o.frame.width;
    case Property::FrameColor:
        return colorName(o.frame.color);
    case Property::Highlight:
        return o.highlight;
    case Property::HighlightFill:
        return colorName(o.highlightFill);
    case Property::KeepAspect:
        return o.keepAspect;
    case Property::Band:
        break;
    }
    return {};
}

QString DesignerModel::bandPrefix(Band::Kind kind)
{
    // The kind's XML name with a capital: "MasterData".
    QString prefijo = bandKindName(kind);
    if (!prefijo.isEmpty())
        prefijo[0] = prefijo.at(0).toUpper();
    return prefijo;
}

QString DesignerModel::objectPrefix(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Kind::Text:
        return QStringLiteral("Memo");
    case ReportObject::Kind::RichText:
        return QStringLiteral("Rich");
    case ReportObject::Kind::Line:
        return QStringLiteral("Line");
    case ReportObject::Kind::Rect:
        return QStringLiteral("Rect");
    case ReportObject::Kind::Picture:
        return QStringLiteral("Picture");
    }
    return QStringLiteral("Object");
}

int DesignerModel::addBand(Band::Kind kind)
{
    const QList<Band>& bands = m_layout.bands;
    const int n = int(bands.size());
    // The end of the data part: before the page footer and the summary.
    int body = n;
    while (body > 0 && isTrailing(bands[body - 1].kind))
        --body;
    int at = n;
    switch (kind) {
    case Band::Kind::PageHeader:
    case Band::Kind::ReportTitle:
    case Band::Kind::ColumnHeader:
        at = 0;
        while (at < n && isHeader(bands[at].kind) && headerRank(bands[at].kind) <= headerRank(kind))
            ++at;
        break;
    case Band::Kind::PageFooter:
        at = n;
        while (at > 0 && bands[at - 1].kind == Band::Kind::Summary)
            --at;
        break;
    case Band::Kind::Summary:
        at = n;
        break;
    case Band::Kind::MasterData:
    case Band::Kind::MasterFooter:
        at = body;
        break;
    case Band::Kind::DetailData:
    case Band::Kind::DetailFooter:
        // Inside the last master band's group, before its footer.
        at = body;
        while (at > 0 && bands[at - 1].kind == Band::Kind::MasterFooter)
            --at;
        break;
    }

    QStringList taken;
    for (const Band& b : bands)
        taken.append(b.name);
    Band band;
    band.kind = kind;
    band.name = firstFreeName(bandPrefix(kind), taken);
    ReportTemplate next = m_layout;
    next.bands.insert(at, band);
    apply(designer::msg::pasos::agregarBanda(), std::move(next));
    return at;
}

bool DesignerModel::removeBand(int band)
{
    if (!validBand(m_layout, band))
        return false;
    ReportTemplate next = m_layout;
    next.bands.removeAt(band);
    return apply(designer::msg::pasos::eliminarBanda(), std::move(next));
}

bool DesignerModel::setBandHeight(int band, double height, Snap snap)
{
    if (!validBand(m_layout, band) || !std::isfinite(height))
        return false;
    double lowest = 0;
    for (const ReportObject& o : m_layout.bands[band].objects)
        lowest = std::max(lowest, o.rect.bottom());
    ReportTemplate next = m_layout;
    next.bands[band].height = std::max(snapped(height, snap), lowest);
    return apply(designer::msg::pasos::altoBanda(), std::move(next), m_gesture);
}

bool DesignerModel::renameBand(int band, const QString& name)
{
    if (!validBand(m_layout, band) || name.trimmed().isEmpty())
        return false;
    // Bands are told apart by name in the designer's lists, as objects are.
    for (int i = 0; i < m_layout.bands.size(); ++i)
        if (i != band && m_layout.bands[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return false;
    ReportTemplate next = m_layout;
    next.bands[band].name = name.trimmed();
    return apply(designer::msg::pasos::nombreBanda(), std::move(next));
}

bool DesignerModel::setBandSource(int band, const QString& source)
{
    if (!validBand(m_layout, band))
        return false;
    ReportTemplate next = m_layout;
    next.bands[band].dataSource = source.trimmed();
    return apply(designer::msg::pasos::fuenteDatos(), std::move(next));
}

bool DesignerModel::setBandNewPage(int band, bool newPage)
{
    if (!validBand(m_layout, band))
        return false;
    ReportTemplate next = m_layout;
    next.bands[band].startNewPage = newPage;
    return apply(designer::msg::pasos::nuevaPagina(), std::move(next));
}

bool DesignerModel::addVariable(const VariableDecl& variable)
{
    if (variable.name.trimmed().isEmpty() || m_layout.findVariable(variable.name.trimmed()))
        return false;
    ReportTemplate next = m_layout;
    VariableDecl v = variable;
    v.name = v.name.trimmed();
    next.variables.append(v);
    return apply(designer::msg::pasos::agregarVariable(), std::move(next));
}

bool DesignerModel::editVariable(int index, const VariableDecl& variable)
{
    if (index < 0 || index >= m_layout.variables.size() || variable.name.trimmed().isEmpty())
        return false;
    const VariableDecl* same = m_layout.findVariable(variable.name.trimmed());
    // Read without detaching: the list is shared with the undo steps, and a detached copy would
    // not be where findVariable points.
    if (same && same != &std::as_const(m_layout.variables)[index])
        return false;
    ReportTemplate next = m_layout;
    next.variables[index] = variable;
    next.variables[index].name = variable.name.trimmed();
    return apply(designer::msg::pasos::variable(), std::move(next));
}

bool DesignerModel::removeVariable(int index)
{
    if (index < 0 || index >= m_layout.variables.size())
        return false;
    ReportTemplate next = m_layout;
    next.variables.removeAt(index);
    return apply(designer::msg::pasos::eliminarVariable(), std::move(next));
}

bool DesignerModel::setPaper(const QSizeF& paper)
{
    if (!std::isfinite(paper.width()) || !std::isfinite(paper.height()) || paper.width() <= 0 ||
        paper.height() <= 0)
        return false;
    ReportTemplate next = m_layout;
    next.page.paper = paper;
    keepInPrintableWidth(next);
    return apply(designer::msg::pasos::papel(), std::move(next));
}

bool DesignerModel::setOrientation(Orientation orientation)
{
    ReportTemplate next = m_layout;
    next.page.orientation = orientation;
    keepInPrintableWidth(next);
    return apply(designer::msg::pasos::orientacion(), std::move(next));
}

bool DesignerModel::setMargins(const QMarginsF& margins)
{
    for (double m : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        if (!std::isfinite(m) || m < 0)
            return false;
    ReportTemplate next = m_layout;
    next.page.margins = margins;
    keepInPrintableWidth(next);
    return apply(designer::msg::pasos::margenes(), std::move(next));
}

QList<std::pair<QString, QSizeF>> DesignerModel::papers()
{
    return {{QStringLiteral("Carta"), QSizeF(215.9, 279.4)},
            {QStringLiteral("Oficio"), QSizeF(216, 356)},
            {QStringLiteral("A4"), QSizeF(210, 297)}};
}

QString DesignerModel::saveRefusal(const Report& report) const
{
    try {
        // Validated as it is read back.
        ReportTemplate::fromXml(m_layout.toXml());
        for (const QString& f : m_layout.functionsCalled())
            if (!report.findFunction(f))
                throw Exception(msg::unregisteredFunction(f));
    } catch (const Exception& e) {
        return designer::msg::cannotSave(e.message());
    }
    return {};
}

} // namespace platform::report
