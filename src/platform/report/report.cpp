/*
 * Turns a report's template and its datasets into finished pages of positioned items. The Report
 * methods keep the named datasets and functions; prepare() runs a LayoutEngine, which sorts the
 * bands by role, walks the records, evaluates the objects and stacks the bands down the page in
 * millimetres. The datasets' cursors, the running sums and the current height are shared state, so
 * rows are placed and counted in a strict order, and a sum is whatever has been added up to that
 * moment. The total page count is known only at the end, so a mark stands in for it and is
 * replaced last.
 */
#include "report.h"

#include "clientdataset.h"
#include "clock.h"
#include "exceptions.h"
#include "expression.h"
#include "format.h"
#include "reportmessages.h"
#include "richtext.h"
#include "textlayout.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTimeZone>

#include <algorithm>
#include <array>

namespace platform::report {

using dataset::SClientDataSet;

// Names are matched without regard to case. Adding a name again swaps its dataset and moves the
// name to the end of the list, in its new spelling.
void Report::addDataSource(const QString& name, SClientDataSet* dataset)
{
    m_sources.insert(name.toUpper(), dataset);
    m_sourceNames.removeIf(
        [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    m_sourceNames.append(name);
}

void Report::removeDataSource(const QString& name)
{
    m_sources.remove(name.toUpper());
    m_sourceNames.removeIf(
        [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

SClientDataSet* Report::dataSource(const QString& name) const
{
    return m_sources.value(name.toUpper(), nullptr);
}

void Report::registerFunction(ReportFunction function)
{
    for (ReportFunction& f : m_functions)
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            f = std::move(function);
            return;
        }
    m_functions.append(std::move(function));
}

// The pointer leads into m_functions, so use it at once: a later registration may overwrite or
// move the entry. Null when the name is unknown.
const ReportFunction* Report::findFunction(const QString& name) const
{
    for (const ReportFunction& f : m_functions)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

namespace {

// Stands for [TotalPages#] until the page count is known; taken out of every value so data
// cannot fake it.
const QChar totalPagesMark(0xE000);
// In millimetres: it absorbs the rounding left by adding up heights, so a band that fits exactly
// is not sent to a new page.
constexpr double epsilon = 1e-6;

// A value from data (a field, a variable, a function's answer) without the page-count mark.
Variant fromData(const Variant& v)
{
    if (v.type() != Variant::Type::String || !v.toString().contains(totalPagesMark))
        return v;
    return Variant(v.toString().remove(totalPagesMark));
}

// The band being printed and its line counter.
struct Scope
{
    Band::Kind kind;
    int line;
};

// A master band with what belongs to it, in template order.
struct Group
{
    struct Detail
    {
        const Band* band = nullptr;
        QList<const Band*> footers;
    };
    const Band* master = nullptr;
    QList<Detail> details;
    QList<const Band*> footers;
};

// A band laid out at the top-left of the printable area.
struct LaidBand
{
    // Measured from the printable area's left edge and the band's top; put() moves them to their
    // place on the page.
    QList<PageItem> items;
    double height = 0;
};

// Each counted row is added to all four tables, which differ only in when they are cleared: before
// a detail band's rows, at the start of a master band, on a new page, or not at all. SumScopes is
// their number and must stay last.
enum SumScope
{
    DetailSums,
    MasterSums,
    PageSums,
    ReportSums,
    SumScopes,
};

QString sumKey(const QString& source, const QString& field)
{
    return source.toUpper() + QLatin1Char('.') + field.toUpper();
}

QList<PageItem> frameLines(const QRectF& r, const Frame& frame, const QString& name)
{
    QList<PageItem> lines;
    const auto add = [&](unsigned side, QPointF from, QPointF to) {
        if ((frame.sides & side) == 0)
            return;
        PageItem line;
        line.kind = PageItem::Kind::Line;
        // The two ends become the rectangle's corners, so a side is a rectangle without width or
        // height, which the renderer draws corner to corner.
        line.rect = QRectF(from, to);
        line.color = frame.color;
        line.frameWidth = frame.width;
        line.name = name;
        lines.append(line);
    };
    add(FrameLeft, r.topLeft(), r.bottomLeft());
    add(FrameTop, r.topLeft(), r.topRight());
    add(FrameRight, r.topRight(), r.bottomRight());
    add(FrameBottom, r.bottomLeft(), r.bottomRight());
    return lines;
}

BandRole roleOf(Band::Kind kind)
{
    switch (kind) {
    case Band::Kind::ReportTitle:
        return BandRole::ReportTitle;
    case Band::Kind::PageHeader:
        return BandRole::PageHeader;
    case Band::Kind::ColumnHeader:
        return BandRole::ColumnHeader;
    case Band::Kind::MasterData:
        return BandRole::MasterData;
    case Band::Kind::DetailData:
        return BandRole::DetailData;
    case Band::Kind::DetailFooter:
    case Band::Kind::MasterFooter:
        return BandRole::Footer;
    case Band::Kind::PageFooter:
        return BandRole::PageFooter;
    case Band::Kind::Summary:
        return BandRole::Summary;
    }
    return BandRole::None;
}

// The image size is in pixels and the box in millimetres, but only the proportions count. A 400 x
// 100 image in a 40 x 20 box scales by min(0.1, 0.2) to 40 x 10; centred vertically, it starts 5
// below the box's top. Without a matching flag it stays at the top left.
QRectF fitImage(const QSizeF& image, const QRectF& box, int alignment, bool keepAspect)
{
    if (!keepAspect || image.isEmpty())
        return box;
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size = image * scale;
    double x = box.left();
    double y = box.top();
    if ((alignment & Qt::AlignRight) != 0)
        x = box.right() - size.width();
    else if ((alignment & Qt::AlignHCenter) != 0)
        x = box.left() + (box.width() - size.width()) / 2;
    if ((alignment & Qt::AlignBottom) != 0)
        y = box.bottom() - size.height();
    else if ((alignment & Qt::AlignVCenter) != 0)
        y = box.top() + (box.height() - size.height()) / 2;
    return QRectF(QPointF(x, y), size);
}

} // namespace

// Does one layout run and is then thrown away. It keeps pointers to the template's bands and
// objects, also as cache keys, so the template must not change while it runs.
class LayoutEngine
{
public:
    explicit LayoutEngine(Report& report) : m_report(report), m_t(report.m_template)
    {
        m_title.text = m_t.title;
    }

    PageModel run()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            throw Exception(msg::needsGuiApplication());
        ensureFontSubstitutions();
        m_t.validate();
        for (const QString& f : m_t.functionsCalled())
            requireFunction(f);
        collectBands();
        // Read once, so every page carries the same date and time however long the run takes.
        m_now = Now();

        // Evaluated before the first page exists: a page number in it is 0, sums are 0 and fields
        // come from the record the datasets stand on.
        m_model.title = text(m_title, {Band::Kind::ReportTitle, 0}, false);
        m_model.margins = m_t.page.margins;

        // Opened whatever the data holds, so a report without rows still has one page with its
        // headers and footers.
        startPage();
        for (const Group& g : m_groups)
            printGroup(g);
        for (const Band* b : m_summaries)
            place(*b, {Band::Kind::Summary, m_lastMasterLine});
        finishPage();

        // Only texts need this: typed values come from a lone field or sum, which cannot hold the
        // mark. Heights measured with the one-character mark stay as they are.
        const QString total = QString::number(m_model.pageCount());
        m_model.title.replace(totalPagesMark, total);
        for (Page& page : m_model.pages)
            for (PageItem& item : page.items)
                item.text.replace(totalPagesMark, total);
        return m_model;
    }

private:
    // --- The template's structure ---

    void collectBands()
    {
        for (const Band& b : m_t.bands) {
            switch (b.kind) {
            case Band::Kind::ReportTitle:
                m_titles.append(&b);
                break;
            case Band::Kind::PageHeader:
                m_pageHeaders.append(&b);
                break;
            case Band::Kind::ColumnHeader:
                m_columnHeaders.append(&b);
                break;
            case Band::Kind::PageFooter:
                m_pageFooters.append(&b);
                break;
            case Band::Kind::Summary:
                m_summaries.append(&b);
                break;
            case Band::Kind::MasterData:
                m_groups.append(Group{&b, {}, {}});
                break;
            case Band::Kind::DetailData:
                // back() relies on the template's order: a detail band needs a master band before
                // it, and a detail footer needs a detail band.
                m_groups.back().details.append(Group::Detail{&b, {}});
                break;
            case Band::Kind::DetailFooter:
                m_groups.back().details.back().footers.append(&b);
                break;
            case Band::Kind::MasterFooter:
                m_groups.back().footers.append(&b);
                break;
            }
            // Called for its exception, so an unknown dataset is reported before anything is
            // printed.
            if (!b.dataSource.isEmpty())
                source(b.dataSource);
            for (const ReportObject& o : b.objects) {
                QList<Expression> used;
                for (const TextSegment& s : segments(o))
                    if (s.expression)
                        used.append(*s.expression);
                // The loop below goes by index because the list grows as it is walked; that way a
                // formula inside a formula is reached too.
                used += condition(o).expressions();
                // What formulas read counts as read.
                for (qsizetype i = 0; i < used.size(); ++i)
                    if (used[i].kind == Expression::Kind::Formula)
                        used += used[i].formula->expressions();
                for (const Expression& e : used)
                    if (e.kind == Expression::Kind::Sum) {
                        source(e.source);
                        // Listed once per field in any spelling: sumKey() ignores case, so "Total"
                        // and "TOTAL" side by side would add each row twice to one sum.
                        QStringList& fields = m_sumFields[e.source.toUpper()];
                        if (!fields.contains(e.name, Qt::CaseInsensitive))
                            fields.append(e.name);
                    }
            }
        }
    }

    SClientDataSet* source(const QString& name) const
    {
        SClientDataSet* ds = m_report.dataSource(name);
        if (ds == nullptr)
            throw Exception(msg::unknownDataSource(name));
        return ds;
    }

    void requireFunction(const QString& name) const
    {
        if (m_report.findFunction(name) == nullptr)
            throw Exception(msg::unregisteredFunction(name));
    }

    Variant call(const QString& name, const QList<Variant>& args) const
    {
        const ReportFunction* f = m_report.findFunction(name);
        if (f == nullptr || !f->call)
            throw Exception(msg::unregisteredFunction(name));
        return fromData(f->call(args));
    }

    static bool hasRows(const SClientDataSet* ds) { return ds->active() && !ds->isEmpty(); }

    const QList<TextSegment>& segments(const ReportObject& o)
    {
        // Parsed once per object, as the same bands are laid out for row after row. The reference
        // holds only until another object is parsed, since QHash may move its values on insertion.
        auto it = m_segments.find(&o);
        if (it == m_segments.end())
            it = m_segments.insert(&o, parseText(o.text));
        return *it;
    }

    const Condition& condition(const ReportObject& o)
    {
        auto it = m_conditions.find(&o);
        if (it == m_conditions.end())
            it = m_conditions.insert(&o, Condition::parse(o.highlight));
        return *it;
    }

    // --- Values ---

    Variant value(const Expression& e, const Scope& scope)
    {
        switch (e.kind) {
        case Expression::Kind::Field: {
            SClientDataSet* ds = source(e.source);
            // A closed or empty dataset gives an empty value instead of failing; otherwise the
            // field is read from the current record, which printRows() advances.
            if (!hasRows(ds))
                return {};
            const dataset::TField& field = ds->fieldByName(e.name);
            return field.isNull() ? Variant() : fromData(field.value());
        }
        case Expression::Kind::Sum: {
            source(e.source);
            // Bands other than the three footers read the report's sums as they stand, so a
            // running total in a data band does not yet hold its own row.
            SumScope s = ReportSums;
            if (scope.kind == Band::Kind::DetailFooter)
                s = DetailSums;
            else if (scope.kind == Band::Kind::MasterFooter)
                s = MasterSums;
            else if (scope.kind == Band::Kind::PageFooter)
                s = PageSums;
            return Variant(m_sums[s].value(sumKey(e.source, e.name), 0.0));
        }
        case Expression::Kind::Variable: {
            Variant v;
            // The report's own callback is asked first, then the default declared in the template;
            // a name that neither knows is an error.
            if (m_report.m_variables && m_report.m_variables(e.name, v))
                return fromData(v);
            if (const VariableDecl* decl = m_t.findVariable(e.name))
                return fromData(Variant(decl->defaultValue));
            throw Exception(msg::undeclaredVariable(e.name));
        }
        case Expression::Kind::Page:
            // The page being filled is already in the list, so the count is the current page
            // number, from 1.
            return Variant(m_model.pageCount());
        case Expression::Kind::TotalPages:
            // Filled in once the layout is done, wherever concatenation carried it. Where the
            // count is computed with or compared, it is not known yet and counts as empty.
            return m_pageCountAsText ? Variant(QString(totalPagesMark)) : Variant();
        case Expression::Kind::Date:
            return Variant(m_now.datePart());
        case Expression::Kind::Time:
            return Variant(m_now);
        case Expression::Kind::Line:
            return Variant(scope.line);
        case Expression::Kind::Formula: {
            const auto evaluate = [&] {
                return e.formula->value(
                    [&](const Expression& inner) { return value(inner, scope); }, m_report.m_fs,
                    [&](const QString& name, const QList<Variant>& args) {
                        return call(name, args);
                    });
            };
            if (!m_pageCountAsText)
                return evaluate();
            // The first try lets the mark through as text, which suits a concatenation such as
            // "1/" with the total. If a conversion fails, the whole formula runs again with the
            // count empty, so functions and variables may be asked twice.
            try {
                return evaluate();
            } catch (const EVariantTypeCastError&) {
            } catch (const EConvertError&) {
            }
            // The formula computes with a value that did not convert: the page count's mark, or
            // a value of its own that fails again below and is the one told.
            m_pageCountAsText = false;
            const auto restore = qScopeGuard([this] { m_pageCountAsText = true; });
            return evaluate();
        }
        }
        return {};
    }

    // A highlight compares values: the page count, not known yet, counts as empty there.
    bool highlighted(const ReportObject& o, const Scope& scope)
    {
        // The guard sets true instead of the earlier value, which holds because layoutBand() calls
        // this outside any evaluation.
        m_pageCountAsText = false;
        const auto restore = qScopeGuard([this] { m_pageCountAsText = true; });
        return condition(o).evaluate(
            [&](const Expression& e) { return value(e, scope); }, m_report.m_fs,
            [&](const QString& name, const QList<Variant>& args) { return call(name, args); });
    }

    QString formatted(const Variant& v, const ReportObject& o) const
    {
        const FormatSettings& fs = m_report.m_fs;
        if (v.isEmpty() || v.isNull() || v.type() == Variant::Type::Bytes)
            return {};
        if (!o.format.isEmpty()) {
            try {
                switch (o.formatKind) {
                case ReportObject::FormatKind::Number:
                    return FormatFloat(o.format, v.toDouble(fs), fs);
                case ReportObject::FormatKind::Date:
                    return FormatDateTime(o.format, v.toDateTime(fs), fs);
                case ReportObject::FormatKind::Auto:
                    if (v.type() == Variant::Type::DateTime)
                        return FormatDateTime(o.format, v.toDateTime(fs), fs);
                    if (v.isNumeric())
                        return FormatFloat(o.format, v.toDouble(fs), fs);
                    break;
                }
            } catch (const EVariantTypeCastError&) {
                // A text that reads as no number or date prints as it is.
            } catch (const EConvertError&) {
            }
        }
        return VarToStr(v, fs);
    }

    QString display(const Expression& e, const ReportObject& o, const Scope& scope)
    {
        switch (e.kind) {
        // Page, line and total ignore the object's format. For the total this matters: the mark
        // has to come through untouched to be replaced later.
        case Expression::Kind::Page:
        case Expression::Kind::Line:
        case Expression::Kind::TotalPages:
            return value(e, scope).toString();
        case Expression::Kind::Date:
            return o.format.isEmpty() ? DateToStr(m_now, m_report.m_fs)
                                      : formatted(value(e, scope), o);
        case Expression::Kind::Time:
            return o.format.isEmpty() ? TimeToStr(m_now, m_report.m_fs)
                                      : formatted(value(e, scope), o);
        default:
            return formatted(value(e, scope), o);
        }
    }

    // The object's text with its expressions replaced; as HTML for rich text.
    QString text(const ReportObject& o, const Scope& scope, bool html)
    {
        const bool rich = o.kind == ReportObject::Kind::RichText;
        QString out;
        for (const TextSegment& s : segments(o)) {
            if (!s.expression)
                out += html && !rich ? plainToHtml(s.literal) : s.literal;
            else if (html)
                out += valueToHtml(display(*s.expression, o, scope), o.boldTagsOnly);
            else
                out += display(*s.expression, o, scope);
        }
        return rich ? sanitizeHtml(out) : out;
    }

    // The number or date a text object shows when its text is one field or sum and nothing else
    // (blanks aside); see PageItem::value.
    QVariant typedValue(const ReportObject& o, const Scope& scope, const QString& shown)
    {
        // A number alone in the object keeps its type; with "Total: " before it, or a second
        // expression beside it, the result is empty and only the text remains.
        if (o.kind != ReportObject::Kind::Text || o.boldTagsOnly || shown.trimmed().isEmpty())
            return {};
        const Expression* only = nullptr;
        for (const TextSegment& s : segments(o)) {
            if (!s.expression) {
                if (!s.literal.trimmed().isEmpty())
                    return {};
            } else if (only != nullptr) {
                return {};
            } else {
                only = &*s.expression;
            }
        }
        if (only == nullptr ||
            (only->kind != Expression::Kind::Field && only->kind != Expression::Kind::Sum))
            return {};
        const Variant v = value(*only, scope);
        if (v.type() == Variant::Type::DateTime) {
            if (o.formatKind == ReportObject::FormatKind::Number)
                return {};
            int y = 0, m = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
            const TDateTime when = v.toDateTime(m_report.m_fs);
            when.decodeDate(y, m, d);
            when.decodeTime(h, mi, sec, ms);
            // UTC has no clock changes, so the date and time read from the value stay exactly as
            // they were.
            return QDateTime(QDate(y, m, d), QTime(h, mi, sec, ms), QTimeZone::utc());
        }
        if (v.isNumeric() && v.type() != Variant::Type::Boolean &&
            o.formatKind != ReportObject::FormatKind::Date)
            return v.toDouble(m_report.m_fs);
        // A field of text stays text wherever it goes, even when it reads as a number: a
        // contract "12" or an account "0012".
        if (v.type() == Variant::Type::String)
            return shown;
        return {};
    }

    QImage image(const Variant& v)
    {
        const QByteArray bytes = v.type() == Variant::Type::Bytes ? v.toBytes() : QByteArray();
        if (bytes.isEmpty())
            return {};
        // Headers print the same logo on every page: decode it once.
        if (bytes.constData() != m_imageBytes.constData() || bytes.size() != m_imageBytes.size()) {
            // Holding the bytes keeps their memory in use, so no other image can turn up at the
            // same address and be taken for this one. Equal bytes at another address are merely
            // decoded again.
            m_imageBytes = bytes;
            m_image = QImage::fromData(bytes);
        }
        return m_image;
    }

    // --- Bands ---

    LaidBand layoutBand(const Band& band, const Scope& scope)
    {
        // An object between its evaluation and its final place: height is what its content needs,
        // shift how far the objects above push it down.
        struct Placed
        {
            const ReportObject* object;
            PageItem item;
            double height;
            double shift = 0;
            bool present = true;
        };
        std::vector<Placed> placed;
        placed.reserve(static_cast<std::size_t>(band.objects.size()));
        for (const ReportObject& o : band.objects) {
            PageItem item;
            item.rect = o.rect;
            item.name = o.name;
            item.band = roleOf(band.kind);
            item.color = o.color;
            item.fill = o.fill;
            // Lines and pictures drop this fill again below, so a highlight shows on texts and
            // rectangles only.
            if (!o.highlight.isEmpty() && highlighted(o, scope))
                item.fill = o.highlightFill;
            double height = o.rect.height();
            bool present = true;
            switch (o.kind) {
            case ReportObject::Kind::Text:
            case ReportObject::Kind::RichText: {
                const bool rich = o.kind == ReportObject::Kind::RichText || o.boldTagsOnly;
                item.kind = rich ? PageItem::Kind::RichText : PageItem::Kind::Text;
                item.text = text(o, scope, rich);
                if (!rich)
                    item.value = typedValue(o, scope, item.text);
                item.font = o.font;
                item.alignment = o.alignment;
                item.wordWrap = o.wordWrap;
                // An item has one colour, so only a four-sided frame in the text's colour can
                // travel with it; others become separate lines below.
                if (o.frame.sides == FrameAll && o.frame.color == o.color)
                    item.frameWidth = o.frame.width;
                // Font, alignment and wrapping must be set by now, since the measuring goes by the
                // item. The object may grow but does not shrink under its designed height.
                if (o.stretch != ReportObject::Stretch::None)
                    height = std::max(height, measureTextHeight(item));
                break;
            }
            case ReportObject::Kind::Line:
                item.kind = PageItem::Kind::Line;
                item.fill = QColor();
                item.frameWidth = o.frame.width;
                break;
            case ReportObject::Kind::Rect:
                item.kind = PageItem::Kind::Rect;
                item.color = o.frame.color;
                if (o.frame.sides == FrameAll)
                    item.frameWidth = o.frame.width;
                break;
            case ReportObject::Kind::Picture: {
                item.kind = PageItem::Kind::Image;
                item.fill = QColor();
                const QList<TextSegment>& parts = segments(o);
                // Only the first segment counts. Without an image the object leaves no item, yet
                // it still takes part in the shifting with its designed height.
                if (!parts.isEmpty() && parts.front().expression)
                    item.image = image(value(*parts.front().expression, scope));
                present = !item.image.isNull();
                break;
            }
            }
            placed.push_back({&o, item, height, 0, present});
        }

        // An object that grows pushes down the objects below it that share its columns.
        std::vector<std::size_t> order(placed.size());
        // Sorting goes through indexes, so placed keeps the template's order, which is also the
        // drawing order.
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return placed[a].object->rect.top() < placed[b].object->rect.top();
        });
        double growth = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            Placed& p = placed[order[k]];
            const QRectF& r = p.object->rect;
            // Position and columns are judged by the designed rectangles, and shifts add up down a
            // chain. A text at 0, designed 5 high, that grows to 12 pushes an object at 6 below it
            // by 0 + 12 - 5 = 7, to 13.
            for (std::size_t j = 0; j < k; ++j) {
                const Placed& above = placed[order[j]];
                const QRectF& a = above.object->rect;
                if (a.bottom() <= r.top() + epsilon && a.left() < r.right() && r.left() < a.right())
                    p.shift = std::max(p.shift, above.shift + above.height - a.height());
            }
            // The band grows by the largest such amount, even where it had room to spare, which
            // keeps the gap under its objects: with the 7 above, a band of 12 becomes 19.
            growth = std::max(growth, p.shift + p.height - r.height());
        }

        LaidBand laid;
        laid.height = band.height + growth;
        for (Placed& p : placed) {
            if (!p.present)
                continue;
            const ReportObject& o = *p.object;
            const double top = o.rect.top() + p.shift;
            double height = p.height;
            // Needs the band's final height, which is why this is a second pass.
            if (o.stretch == ReportObject::Stretch::ToBand)
                height = std::max(height, laid.height - top);
            const QRectF box(o.rect.left(), top, o.rect.width(), height);
            if (p.item.kind == PageItem::Kind::Image)
                p.item.rect = fitImage(p.item.image.size(), box, o.alignment, o.keepAspect);
            else
                p.item.rect = box;
            laid.items.append(p.item);
            const bool framedApart =
                (o.kind == ReportObject::Kind::Text || o.kind == ReportObject::Kind::RichText ||
                 o.kind == ReportObject::Kind::Rect) &&
                o.frame.sides != FrameNone && p.item.frameWidth == 0.0;
            if (framedApart)
                for (PageItem& line : frameLines(box, o.frame, o.name)) {
                    line.band = p.item.band;
                    laid.items.append(line);
                }
        }
        return laid;
    }

    // Puts a laid-out band at the current position, cutting what falls below limit.
    void put(const LaidBand& laid, double limit)
    {
        const QPointF origin(m_t.page.margins.left(), m_y);
        Page& page = m_model.pages.back();
        for (PageItem item : laid.items) {
            item.rect.translate(origin);
            // With a limit of 250, an item from 240 to 260 is cut at 250 and one starting at 255
            // is dropped. The band's height still counts in full, so the next body band moves on
            // to a new page.
            if (item.rect.top() > limit + epsilon)
                continue;
            if (item.rect.bottom() > limit)
                item.rect.setBottom(limit);
            page.items.append(item);
        }
        m_y += laid.height;
    }

    // A body band: on a new page when it does not fit above the page footer.
    void place(const Band& band, const Scope& scope)
    {
        LaidBand laid = layoutBand(band, scope);
        // The second test stops a band taller than the body from opening page after page: at the
        // top of a page it is printed and cut.
        if (m_y + laid.height > m_bodyBottom + epsilon && m_y > m_bodyTop + epsilon) {
            newPage();
            // Laid out again because the page number has changed, and with it perhaps the text and
            // its height.
            laid = layoutBand(band, scope);
        }
        put(laid, m_bodyBottom);
        m_pageHasBody = true;
    }

    LaidBand layoutFooters()
    {
        // Called twice per page: at the start for the room the footers take, at the end for their
        // contents, when the page's sums are complete.
        LaidBand all;
        for (const Band* b : m_pageFooters) {
            LaidBand laid = layoutBand(*b, {Band::Kind::PageFooter, m_lastMasterLine});
            for (PageItem& item : laid.items)
                item.rect.translate(0, all.height);
            all.items += laid.items;
            all.height += laid.height;
        }
        return all;
    }

    void startPage()
    {
        Page page;
        page.size = m_t.page.pageSize();
        // Goes into the model first: put() writes to the last page, and the page number is the
        // page count.
        m_model.pages.append(page);
        m_sums[PageSums].clear();
        m_y = m_t.page.margins.top();
        const double pageBottom = page.size.height() - m_t.page.margins.bottom();
        // The footer's room is taken as it looks when the page starts.
        m_bodyBottom = pageBottom - layoutFooters().height;
        const auto header = [&](const Band* b, Band::Kind kind) {
            // Headers use put() and not place(), which could open another page while this one is
            // being started and would count them as body.
            put(layoutBand(*b, {kind, m_lastMasterLine}), m_bodyBottom);
        };
        for (const Band* b : m_pageHeaders)
            header(b, Band::Kind::PageHeader);
        if (m_model.pageCount() == 1)
            for (const Band* b : m_titles)
                header(b, Band::Kind::ReportTitle);
        for (const Band* b : m_columnHeaders)
            header(b, Band::Kind::ColumnHeader);
        m_bodyTop = m_y;
        m_pageHasBody = false;
    }

    void finishPage()
    {
        const LaidBand footers = layoutFooters();
        const Page& page = m_model.pages.back();
        // Placed upwards from the bottom margin by the height the footers have now, which can
        // differ from the height reserved at the start.
        m_y = page.size.height() - m_t.page.margins.bottom() - footers.height;
        put(footers, page.size.height());
    }

    void newPage()
    {
        finishPage();
        startPage();
    }

    // --- Data ---

    void addRow(const QString& sourceName)
    {
        const auto fields = m_sumFields.constFind(sourceName.toUpper());
        if (fields == m_sumFields.constEnd())
            return;
        SClientDataSet* ds = source(sourceName);
        for (const QString& f : *fields) {
            const double v = ds->fieldByName(f).asFloat();
            // A detail row of 10 and one of 20 under the first master record, then 5 under the
            // second, leave 5 in DetailSums and 35 in MasterSums.
            for (auto& sums : m_sums)
                sums[sumKey(sourceName, f)] += v;
        }
    }

    void printRows(const Band& band, Band::Kind kind, const std::function<void()>& afterRow,
                   int& line)
    {
        SClientDataSet* ds = source(band.dataSource);
        line = 0;
        if (!hasRows(ds))
            return;
        const int saved = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next()) {
            ++line;
            if (kind == Band::Kind::MasterData)
                m_lastMasterLine = line;
            // Skipped while the page has only headers, so the first row does not leave an empty
            // page behind.
            if (band.startNewPage && m_pageHasBody)
                newPage();
            place(band, {kind, line});
            // Must follow place(): if the row goes to a new page, the old page's footer is printed
            // and PageSums cleared inside that call. With 100 on the page and a row of 30 that no
            // longer fits, the old footer shows 100 and the new page starts from 30.
            addRow(band.dataSource);
            if (afterRow)
                afterRow();
        }
        if (saved > 0)
            ds->setRecNo(saved);
    }

    void printGroup(const Group& g)
    {
        m_sums[MasterSums].clear();
        int line = 0;
        printRows(
            *g.master, Band::Kind::MasterData,
            [&] {
                for (const Group::Detail& d : g.details) {
                    // Called while the master stands on its current record and before the detail
                    // rows are read, so a change it makes to the detail dataset is what gets
                    // printed.
                    if (m_report.m_detail)
                        m_report.m_detail(d.band->dataSource);
                    m_sums[DetailSums].clear();
                    int detailLine = 0;
                    printRows(*d.band, Band::Kind::DetailData, nullptr, detailLine);
                    for (const Band* f : d.footers)
                        place(*f, {Band::Kind::DetailFooter, detailLine});
                }
            },
            line);
        for (const Band* f : g.footers)
            place(*f, {Band::Kind::MasterFooter, line});
    }

    Report& m_report;
    const ReportTemplate& m_t;
    ReportObject m_title; // the report's title, read as a text object
    PageModel m_model;
    TDateTime m_now;
    // Whether [TotalPages#] gives its mark, to be filled in once the pages are counted.
    bool m_pageCountAsText = true;

    QList<const Band*> m_titles, m_pageHeaders, m_columnHeaders, m_pageFooters, m_summaries;
    QList<Group> m_groups;
    QHash<const ReportObject*, QList<TextSegment>> m_segments;
    QHash<const ReportObject*, Condition> m_conditions;
    QHash<QString, QStringList> m_sumFields; // by upper-case source
    std::array<QHash<QString, double>, SumScopes> m_sums;

    // Heights in millimetres from the top edge of the page: the next free position, where the body
    // starts under the headers, and where it ends above the footers.
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_pageHasBody = false;
    // The line number for headers, page footers and the summary, which have no row of their own; 0
    // until a master row is reached.
    int m_lastMasterLine = 0;

    QByteArray m_imageBytes;
    QImage m_image;
};

// Each call starts a new engine with its own sums, caches and pages, so a report can be prepared
// again after its data changed.
PageModel Report::prepare()
{
    return LayoutEngine(*this).run();
}

} // namespace platform::report
