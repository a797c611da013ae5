/*
 * Builds small datasets, bands and text objects for report tests and reads a prepared model's
 * texts back by object name.
 */
#include "reportfixture.h"

#include <QTextDocumentFragment>

#include <algorithm>

namespace reporttest {

std::unique_ptr<SClientDataSet> textDataset(const QString& name, const QStringList& values)
{
    QList<QList<Variant>> rows;
    for (const QString& v : values)
        rows.append({Variant(v)});
    // The single column is named TXT, so templates refer to it as [name.TXT].
    return makeDataset(name, {{QStringLiteral("TXT"), FieldType::String, 0, {}, false}}, rows);
}

ReportObject textObject(const QString& name, const QRectF& rect, const QString& text)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    return o;
}

Band band(Band::Kind kind, const QString& name, double height, const QString& source,
          const QList<ReportObject>& objects)
{
    // Fields without a parameter, such as startNewPage, keep their defaults for the caller to
    // change.
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.dataSource = source;
    b.objects = objects;
    return b;
}

// The pointers lead into page.items, so they hold while the page lives and its items stay
// unchanged.
QList<const PageItem*> itemsNamed(const Page& page, const QString& name)
{
    QList<const PageItem*> out;
    for (const PageItem& item : page.items)
        if (item.name == name)
            out.append(&item);
    // Top to bottom; the stable sort leaves items at equal height in page order.
    std::stable_sort(out.begin(), out.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    return out;
}

QString plainText(const PageItem& item)
{
    // Rich text is stored as HTML, so its markup is removed before comparing.
    return item.kind == PageItem::Kind::RichText
               ? QTextDocumentFragment::fromHtml(item.text).toPlainText()
               : item.text;
}

QStringList textsNamed(const PageModel& model, const QString& name)
{
    QStringList out;
    for (const Page& page : model.pages)
        for (const PageItem* item : itemsNamed(page, name))
            out << plainText(*item);
    return out;
}

} // namespace reporttest
