/*
 * Turns a page's positioned items into plain strings in reading order. It sorts pointers to the
 * text items, so the items themselves keep their order on the page.
 */
#include "pagemodel.h"

#include <QTextDocumentFragment>

#include <algorithm>

namespace platform::report {

QStringList Page::texts() const
{
    std::vector<const PageItem*> textItems;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::RichText)
            textItems.push_back(&item);
    std::stable_sort(textItems.begin(), textItems.end(), [](const PageItem* a, const PageItem* b) {
        // Items whose tops lie within half a millimetre read as one line.
        if (std::abs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    // Rich text is parsed as HTML, so entities become their characters as well as tags going away.
    for (const PageItem* item : textItems)
        out << (item->kind == PageItem::Kind::RichText
                    ? QTextDocumentFragment::fromHtml(item->text).toPlainText()
                    : item->text);
    return out;
}

} // namespace platform::report
