#pragma once

#include "pagemodel.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace platform::report {

// A report layout: the sheet, the bands printed top to bottom and the objects on them. Lengths
// are millimetres. The XML form is described in docs/report-templates.md.

enum class Orientation
{
    Portrait,
    Landscape,
};

struct PageSettings
{
    QSizeF paper{215.9,
                 279.4}; // the sheet as it is named (letter); either side may be the long one
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};

    // The sheet turned to the orientation: portrait puts the long side upright.
    QSizeF pageSize() const;
    // The part of the page inside the margins.
    QRectF printableRect() const;

    friend bool operator==(const PageSettings&, const PageSettings&) = default;
};

// Sides of a frame, as flags.
enum FrameSide : unsigned
{
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15,
};

struct Frame
{
    unsigned sides = FrameNone;
    double width = 0.2; // mm; also the thickness of a Line object
    QColor color = Qt::black;

    friend bool operator==(const Frame&, const Frame&) = default;
};

struct ReportObject
{
    enum class Kind
    {
        Text,
        RichText, // template HTML filtered to a safe subset; values are escaped
        Line,     // from the top-left to the bottom-right corner of rect
        Rect,
        Picture, // an image read from the blob value of text, e.g. "[QryGnEmpre.BMP_REPO]"
    };
    enum class Stretch
    {
        None,   // the designed height; longer text is cut
        Grow,   // grows to fit its text
        ToBand, // grows to fit its text, then to the bottom of the band (cells of one row)
    };
    // How the display format reads: by the value's type, or forcing a number or a date.
    enum class FormatKind
    {
        Auto,
        Number,
        Date,
    };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // from the band's top-left corner
    QString text;
    ItemFont font;
    int alignment = 0x0001 | 0x0020; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = true;
    Stretch stretch = Stretch::None;
    // The values put into the text are plain text except the exact tags "<b>" and "</b>", which
    // make bold (error texts mark their code that way). The object prints as rich text.
    bool boldTagsOnly = false;
    QString format; // "#,##0.00", "dd/mm/yyyy"; applied to every value but the counters
    FormatKind formatKind = FormatKind::Auto;
    QColor color = Qt::black; // text, or the stroke of a Line
    QColor fill;              // invalid = none
    Frame frame;
    QString highlight; // a condition (see Condition); when it holds, highlightFill is the fill
    QColor highlightFill;
    bool keepAspect = true; // Picture

    friend bool operator==(const ReportObject&, const ReportObject&) = default;
};

struct Band
{
    enum class Kind
    {
        ReportTitle,  // once, on the first page below the page header
        PageHeader,   // at the top of every page
        ColumnHeader, // below the page header (and the title) on every page
        MasterData,   // once per row of its data source
        DetailData,   // once per row of its data source, after each master row
        DetailFooter, // after the detail rows of each master row
        MasterFooter, // after all rows of the master band
        PageFooter,   // at the bottom of every page
        Summary,      // once, after all data
    };

    Kind kind = Kind::MasterData;
    QString name;
    double height = 5.0;
    QString dataSource;        // MasterData, DetailData
    bool startNewPage = false; // MasterData, DetailData: each row begins on a fresh page
    QList<ReportObject> objects;

    friend bool operator==(const Band&, const Band&) = default;
};

// The kind's name in the XML form ("masterData").
QString bandKindName(Band::Kind kind);

// A report variable the template asks for by name; the default is used when the program does
// not answer it.
struct VariableDecl
{
    QString name;
    QString category;
    QString defaultValue;

    friend bool operator==(const VariableDecl&, const VariableDecl&) = default;
};

struct ReportTemplate
{
    QString name;
    QString title; // may hold expressions; the title of the prepared report
    PageSettings page;
    QList<VariableDecl> variables;
    QList<Band> bands; // in printing order; detail and footer bands follow their master

    // Reads the XML form. Raises platform::Exception on a text larger than maxXmlSize, a
    // DOCTYPE, XML that is not well-formed, unknown elements or attributes, bad values, or a
    // layout that validate() refuses.
    static ReportTemplate fromXml(const QByteArray& xml);
    static ReportTemplate fromFile(const QString& path);
    // A template shipped with the program (":/reports/<name>.xml"), e.g. "RptErrores".
    static ReportTemplate builtin(const QString& name);
    QByteArray toXml() const;

    // Raises platform::Exception when the layout cannot be printed: no room inside the margins,
    // negative sizes, data bands without a source, detail or footer bands out of place, texts
    // or conditions that do not parse, two objects of one name (in either case; unnamed objects
    // may be many).
    void validate() const;
    // Every function the title, the objects' texts and their highlights call, once each (in
    // either case), in the order they first appear. For a layout that validates.
    QStringList functionsCalled() const;

    // prefix followed by the first number from 1 that makes a name no object has (in either
    // case): "Memo1", "Memo2", ... (see firstFreeName).
    QString uniqueName(const QString& prefix) const;

    const VariableDecl* findVariable(const QString& name) const; // in either case

    static constexpr qint64 maxXmlSize = 8 * 1024 * 1024;

    friend bool operator==(const ReportTemplate&, const ReportTemplate&) = default;
};

// prefix followed by the first number from 1 that makes a name not among those taken (in either
// case).
QString firstFreeName(const QString& prefix, const QStringList& taken);

} // namespace platform::report
