#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace platform::report {

// A laid-out report: pages of positioned items, independent of any output device. Lengths are in
// millimetres from the page's top-left corner. Renderers (PDF, printer, image, text) and the
// preview draw this model; tests read it.

struct ItemFont
{
    QString family = QStringLiteral("Arial"); // drawn with a metric-compatible face when absent
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const ItemFont&, const ItemFont&) = default;
};

// The kind of band an item was printed by. Exports use it: a data band's items give a worksheet its
// columns, and headers and footers that repeat on every page are written once.
enum class BandRole
{
    None, // not from a band (models built by hand)
    PageHeader,
    ReportTitle,
    ColumnHeader,
    MasterData,
    DetailData,
    Footer, // detail and master footers
    Summary,
    PageFooter,
};

struct PageItem
{
    enum class Kind
    {
        Text,     // plain text, wrapped inside rect when wordWrap
        RichText, // a safe subset of HTML (b, i, u, br, p, font size/colour); values already
                  // escaped
        Line,     // from rect.topLeft() to rect.bottomRight()
        Rect,     // a frame and/or a fill
        Image,
    };

    Kind kind = Kind::Text;
    QRectF rect;
    QString text; // the text of Text; the HTML of RichText
    ItemFont font;
    int alignment = 0x0001 | 0x0020; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = true;
    QColor color = Qt::black; // text or line colour
    QColor fill;              // background; invalid = none
    double frameWidth = 0.0;  // mm; 0 = no frame (a Line always draws, at least hairline)
    QImage image;             // Image
    QString name;             // the template object it came from, for tests and search
    BandRole band = BandRole::None;
    // What the text shows when it is one number or one date of the data and nothing else: a
    // double, or a QDateTime (in UTC, holding the date and time as printed); the text itself
    // (a QString) when it is one text field, which stays text however it reads. Invalid otherwise.
    // Lets a worksheet hold a number or a date where the page shows its formatted text.
    QVariant value;
};

struct Page
{
    QSizeF size{215.9, 279.4}; // mm
    QList<PageItem> items;

    // The texts of the page in reading order (top to bottom, then left to right), rich text with
    // its tags removed: what a text export or a search sees.
    QStringList texts() const;
};

struct PageModel
{
    QString title;
    // The margins the report was laid out with, for exports that set up a page of their own.
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};
    QList<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace platform::report
