#pragma once

#include "template.h"

#include <QColor>
#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <QVariant>

class QUndoStack;

namespace platform::report {

class Report;

// The layout a designer edits: a copy of a template where every change is one step of an undo
// stack. It keeps the copy printable where it can (objects inside their band, lengths on the
// 0.5 mm grid when asked, new objects named apart) and leaves the rest to canSave(), which says
// why a layout would not load again. Objects are addressed by name, bands by their index in
// printing order.
class DesignerModel : public QObject
{
    Q_OBJECT
public:
    // The properties of an object that the designer edits. Values: doubles for lengths and
    // sizes, bools for flags, QColor (or its name; invalid = none) for colours, texts for the
    // rest; alignments, stretch, format kind and frame sides by their names in the XML form
    // ("left", "center", "grow", "number", "all", "left,top", ...). Band takes a band index.
    enum class Property
    {
        Name,
        X,
        Y,
        Width,
        Height,
        Text,
        FontFamily,
        FontSize,
        Bold,
        Italic,
        Underline,
        HAlign,
        VAlign,
        WordWrap,
        Stretch,
        Format,
        FormatKind,
        Color, // text, or a line's stroke
        Fill,
        FrameSides,
        FrameWidth, // also a line's thickness
        FrameColor,
        Highlight,
        HighlightFill,
        KeepAspect,
        Band,
    };
    Q_ENUM(Property)

    enum class Snap
    {
        Grid, // to the 0.5 mm grid
        Free,
    };

    static constexpr double gridStep = 0.5;
    // The length on the grid, or as it is when free.
    static double snapped(double v, Snap snap);

    explicit DesignerModel(ReportTemplate layout, QObject* parent = nullptr);
    ~DesignerModel() override;

    const ReportTemplate& layout() const { return m_layout; }
    QUndoStack* undoStack() const { return m_stack; }
    // Changed since construction or the last markSaved().
    bool isModified() const;
    void markSaved();

    // Where the object is: band index and index in the band, or -1, -1.
    std::pair<int, int> find(const QString& name) const;
    const ReportObject* object(const QString& name) const;

    // Adds an object of the kind to the band and gives its new name ("Memo1", "Line1", ...).
    // Empty when the band does not exist.
    QString addObject(int band, ReportObject::Kind kind, const QRectF& rect,
                      const QString& text = {}, Snap snap = Snap::Grid);
    // Every name that exists goes, in one step. False when none did.
    bool deleteObjects(const QStringList& names);
    // Moves the objects by delta, each kept inside its band. Between beginGesture() and
    // endGesture() the moves and resizes of the same objects are one step.
    bool moveObjects(const QStringList& names, const QPointF& delta, Snap snap = Snap::Grid);
    // Adds delta to the size of each object (not below zero, not past its band's edges).
    bool resizeObjects(const QStringList& names, const QSizeF& delta, Snap snap = Snap::Grid);
    // The object's new rectangle, kept in its band.
    bool setGeometry(const QString& name, const QRectF& rect, Snap snap = Snap::Grid);
    // Sets the property of every object named; false (and nothing changed) when the value does
    // not read, a new name is taken or empty, or nothing would change.
    bool setProperty(const QStringList& names, Property property, const QVariant& value);

    void beginGesture();
    void endGesture();

    // Puts a band of the kind where a printable layout wants it: headers first, footers last,
    // a detail after the last master band's rows, a footer after what it closes. Its name is
    // the kind's prefix numbered apart ("MasterData2"). Gives its index.
    int addBand(Band::Kind kind);
    bool removeBand(int band);
    // Not below the bottom of its lowest object.
    bool setBandHeight(int band, double height, Snap snap = Snap::Grid);
    bool renameBand(int band, const QString& name);
    bool setBandSource(int band, const QString& source);
    bool setBandNewPage(int band, bool newPage);

    bool addVariable(const VariableDecl& variable);
    bool editVariable(int index, const VariableDecl& variable);
    bool removeVariable(int index);

    bool setPaper(const QSizeF& paper);
    bool setOrientation(Orientation orientation);
    bool setMargins(const QMarginsF& margins);

    // Empty when the layout can be saved for the report: it validates, reads back from its XML
    // form and calls only functions the report has; otherwise the refusal to show.
    QString saveRefusal(const Report& report) const;

    // The property of an object in the form setProperty takes it (the band is not an object's).
    static QVariant propertyValue(const ReportObject& object, Property property);

    // The paper sizes offered by name: "Carta", "Oficio", "A4".
    static QList<std::pair<QString, QSizeF>> papers();
    static QString bandPrefix(Band::Kind kind);
    // A colour in the form the colour properties take and give: "#rrggbb", "#aarrggbb" when
    // not opaque, empty for none.
    static QString colorName(const QColor& color);
    static QString objectPrefix(ReportObject::Kind kind);

Q_SIGNALS:
    // After every change, undo and redo.
    void changed();

private:
    friend class LayoutCommand;

    // Records the change from the current layout to next as one step; false when nothing
    // changes. mergeKey > 0 lets it merge with the previous step of the same key.
    bool apply(const QString& text, ReportTemplate next, int mergeKey = 0);
    void restore(const ReportTemplate& layout);
    // Where each named object is, once each however often (and in whatever case) it is named.
    QList<std::pair<int, int>> locate(const QStringList& names) const;
    QRectF keptInBand(const ReportTemplate& t, int band, QRectF rect) const;
    // After a change of the page: objects past the printable width come back inside it.
    static void keepInPrintableWidth(ReportTemplate& t);

    ReportTemplate m_layout;
    QUndoStack* m_stack;
    int m_gesture = 0;     // the current gesture's number; 0 outside one
    int m_lastGesture = 0; // numbers handed out
};

} // namespace platform::report
