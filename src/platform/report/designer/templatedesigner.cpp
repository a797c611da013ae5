#include "templatedesigner.h"

#include "clientdataset.h"
#include "designermessages.h"
#include "designerpanels.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "report.h"
#include "templatenames.h"
#include "textlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::report {

namespace {

constexpr double gridLines = 5.0;  // mm between grid lines
constexpr double handleSize = 1.2; // mm
constexpr int clickSlack = 3;      // screen pixels a click may wander without dragging

// A field dragged from the list: "Source.FIELD".
constexpr char fieldMime[] = "application/x-zn-report-field";
constexpr QSizeF droppedField{30.0, 5.0}; // mm

// The sides of an object's rectangle a handle moves.
enum Edge : unsigned
{
    EdgeLeft = 1,
    EdgeTop = 2,
    EdgeRight = 4,
    EdgeBottom = 8,
};

struct Handle
{
    unsigned edges;
    Qt::CursorShape cursor;
};

// The eight handles in the order they are looked for: on an object with a side of no length
// (a line) handles fall together, and the lower, right one is the one that can pull it open.
constexpr Handle handles[] = {
    {EdgeRight | EdgeBottom, Qt::SizeFDiagCursor},
    {EdgeLeft | EdgeBottom, Qt::SizeBDiagCursor},
    {EdgeRight | EdgeTop, Qt::SizeBDiagCursor},
    {EdgeLeft | EdgeTop, Qt::SizeFDiagCursor},
    {EdgeBottom, Qt::SizeVerCursor},
    {EdgeRight, Qt::SizeHorCursor},
    {EdgeTop, Qt::SizeVerCursor},
    {EdgeLeft, Qt::SizeHorCursor},
};

QPointF handlePoint(const QRectF& r, unsigned edges)
{
    const double x = (edges & EdgeLeft)    ? r.left()
                     : (edges & EdgeRight) ? r.right()
                                           : r.center().x();
    const double y = (edges & EdgeTop)      ? r.top()
                     : (edges & EdgeBottom) ? r.bottom()
                                            : r.center().y();
    return {x, y};
}

// A side of no length (a line) has no handles in its middle: a press there moves the line.
bool hasHandle(const QRectF& r, const Handle& handle)
{
    return !((r.height() == 0 && !(handle.edges & (EdgeLeft | EdgeRight))) ||
             (r.width() == 0 && !(handle.edges & (EdgeTop | EdgeBottom))));
}

double onGrid(double v, bool free)
{
    return DesignerModel::snapped(v, free ? DesignerModel::Snap::Free : DesignerModel::Snap::Grid);
}

// The rectangle r once the handle's sides have followed the mouse by delta: the sides it moves
// land on the grid unless free, stay inside the band (0, 0 to its size) and do not cross the
// others; a side keeps at least a grid step of length, or the length it had when shorter (a
// line stays a line).
QRectF draggedRect(const QRectF& r, unsigned edges, const QPointF& delta, bool free,
                   const QSizeF& band)
{
    const double minWidth = std::min(DesignerModel::gridStep, r.width());
    const double minHeight = std::min(DesignerModel::gridStep, r.height());
    double left = r.left();
    double top = r.top();
    double right = r.right();
    double bottom = r.bottom();
    if (edges & EdgeLeft)
        left = std::max(0.0, std::min(onGrid(left + delta.x(), free), right - minWidth));
    if (edges & EdgeRight)
        right = std::min(band.width(), std::max(onGrid(right + delta.x(), free), left + minWidth));
    if (edges & EdgeTop)
        top = std::max(0.0, std::min(onGrid(top + delta.y(), free), bottom - minHeight));
    if (edges & EdgeBottom)
        bottom =
            std::min(band.height(), std::max(onGrid(bottom + delta.y(), free), top + minHeight));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether two rectangles meet, edges included, so a line (no height) is touched too.
bool touches(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

// The first spot on the grid lines, row by row from the band's top-left, where an object of
// the size overlaps none of the band's objects; the top-left when there is none.
QPointF freeSpot(const Band& band, double width, const QSizeF& size)
{
    // A line has no height but takes room all the same.
    const auto solid = [](QRectF r) {
        r.setWidth(std::max(r.width(), DesignerModel::gridStep));
        r.setHeight(std::max(r.height(), DesignerModel::gridStep));
        return r;
    };
    const QRectF wanted = solid(QRectF(QPointF(0, 0), size));
    constexpr double slack = 1e-9;
    for (double y = 0; y + size.height() <= band.height + slack; y += gridLines)
        for (double x = 0; x + size.width() <= width + slack; x += gridLines) {
            const QRectF r = wanted.translated(x, y);
            if (std::none_of(band.objects.begin(), band.objects.end(),
                             [&](const ReportObject& o) { return solid(o.rect).intersects(r); }))
                return {x, y};
        }
    return {0, 0};
}

// A band's surface: white, with the grid. A field dropped on it becomes a text object there.
// A press on an empty spot starts a rubber band over it.
class BandScene : public QGraphicsScene
{
public:
    using Dropped = std::function<void(const QString& field, const QPointF& at)>;

    using Pressed = std::function<void()>;
    using Swept = std::function<void(const QRectF& area, bool add)>;

    BandScene(Dropped dropped, QObject* parent)
        : QGraphicsScene(parent), m_dropped(std::move(dropped))
    {}

    // The bands changed under a sweep under way: it ends without selecting.
    void cancelSweep()
    {
        delete m_rubber;
        m_rubber = nullptr;
    }

    void setSweep(Pressed pressed, Swept swept)
    {
        m_pressed = std::move(pressed);
        m_swept = std::move(swept);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsScene::mousePressEvent(event);
        if (event->isAccepted() || event->button() != Qt::LeftButton || m_rubber)
            return; // an object took it
        event->accept();
        m_from = inside(event->scenePos());
        m_add = event->modifiers().testFlag(Qt::ControlModifier);
        QPen pen(QColor(0, 90, 200), 0);
        pen.setStyle(Qt::DashLine);
        m_rubber = addRect(QRectF(m_from, m_from), pen);
        m_rubber->setAcceptedMouseButtons(Qt::NoButton);
        m_rubber->setZValue(2);
        if (m_pressed)
            m_pressed();
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (!m_rubber) {
            QGraphicsScene::mouseMoveEvent(event);
            return;
        }
        m_rubber->setRect(QRectF(m_from, inside(event->scenePos())).normalized());
        event->accept();
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (!m_rubber || event->button() != Qt::LeftButton) {
            QGraphicsScene::mouseReleaseEvent(event);
            return;
        }
        const QRectF area = QRectF(m_from, inside(event->scenePos())).normalized();
        delete m_rubber;
        m_rubber = nullptr;
        event->accept();
        if (m_swept)
            m_swept(area, m_add);
    }

    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override
    {
        event->setAccepted(event->mimeData()->hasFormat(QLatin1String(fieldMime)));
    }
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override
    {
        event->setAccepted(event->mimeData()->hasFormat(QLatin1String(fieldMime)));
    }
    void dropEvent(QGraphicsSceneDragDropEvent* event) override
    {
        const QString field = QString::fromUtf8(event->mimeData()->data(QLatin1String(fieldMime)));
        if (field.isEmpty()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        m_dropped(field, event->scenePos());
    }

    void drawBackground(QPainter* painter, const QRectF& exposed) override
    {
        const QRectF r = sceneRect();
        painter->fillRect(r, Qt::white);
        QPen pen(QColor(225, 225, 225));
        pen.setCosmetic(true);
        painter->setPen(pen);
        for (double x = gridLines; x < r.right(); x += gridLines)
            if (x >= exposed.left() && x <= exposed.right())
                painter->drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        for (double y = gridLines; y < r.bottom(); y += gridLines)
            painter->drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }

private:
    QPointF inside(const QPointF& p) const
    {
        const QRectF r = sceneRect();
        return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
    }

    Dropped m_dropped;
    Pressed m_pressed;
    Swept m_swept;
    QGraphicsRectItem* m_rubber = nullptr;
    QPointF m_from;
    bool m_add = false;
};

// The strip under a band's view: dragging it sets the band's height. While the button is held
// the view follows the mouse; the layout changes once, when it is let go.
class BandGrip : public QFrame
{
public:
    using Moved = std::function<void(double dy)>; // pixels from the press
    using Released = std::function<void(double dy, bool free)>;

    // The bands changed under a drag under way: it ends without a change.
    void cancel() { m_dragging = false; }

    BandGrip(Moved moved, Released released)
        : m_moved(std::move(moved)), m_released(std::move(released))
    {
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Sunken);
        setFixedHeight(6);
        setCursor(Qt::SizeVerCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QFrame::mousePressEvent(event);
        m_from = event->globalPosition().y();
        m_dragging = true;
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return QFrame::mouseMoveEvent(event);
        m_moved(event->globalPosition().y() - m_from);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return QFrame::mouseReleaseEvent(event);
        m_dragging = false;
        event->accept();
        m_released(event->globalPosition().y() - m_from,
                   event->modifiers().testFlag(Qt::AltModifier));
    }

private:
    Moved m_moved;
    Released m_released;
    double m_from = 0;
    bool m_dragging = false;
};

// The fields of the sources, dragged as "Source.FIELD".
class FieldList : public QTreeWidget
{
public:
    FieldList()
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        if (items.isEmpty() || !items.front()->parent())
            return nullptr;
        auto* mime = new QMimeData;
        mime->setData(QLatin1String(fieldMime),
                      (items.front()->parent()->text(0) + QLatin1Char('.') + items.front()->text(0))
                          .toUtf8());
        return mime;
    }
};

// One object of the layout as it prints, and its selection marks. A marked object's handles
// resize it: while the button is held the object follows the mouse, and the layout changes once,
// when it is let go.
class ObjectItem : public QGraphicsItem
{
public:
    using Clicked = std::function<void(const QString& name, bool add)>;
    using Dragged = std::function<void(const QPointF& delta, bool free)>;
    using Resized = std::function<void(const QString& name, const QRectF& rect)>;

    ObjectItem(const ReportObject& object, const QSizeF& band, Clicked clicked, Dragged dragged,
               Resized resized)
        : m_object(object), m_band(band), m_size(object.rect.size()), m_clicked(std::move(clicked)),
          m_dragged(std::move(dragged)), m_resized(std::move(resized))
    {
        setPos(object.rect.topLeft());
        setAcceptHoverEvents(true);
    }

    const QString& name() const { return m_object.name; }
    bool marked() const { return m_marked; }
    void setMarked(bool marked)
    {
        m_marked = marked;
        setZValue(marked ? 1 : 0); // the handles over the neighbours
        if (!marked)
            unsetCursor();
        update();
    }

    QRectF boundingRect() const override
    {
        const double pad = handleSize + m_object.frame.width;
        return QRectF(QPointF(0, 0), m_size).adjusted(-pad, -pad, pad, pad);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF r(QPointF(0, 0), m_size);
        if (m_object.fill.isValid())
            painter->fillRect(r, m_object.fill);
        switch (m_object.kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::RichText:
            paintText(painter, r);
            break;
        case ReportObject::Kind::Line:
            painter->setPen(QPen(m_object.color, m_object.frame.width));
            painter->drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportObject::Kind::Rect:
            break;
        case ReportObject::Kind::Picture: {
            // The picture comes from the data, which the layout does not have.
            QPen pen(Qt::gray, 0);
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            painter->drawRect(r);
            painter->drawLine(r.topLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomLeft());
            break;
        }
        }
        paintFrame(painter, r);
        if (m_marked)
            paintMarks(painter, r);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        m_handle = m_marked ? handleAt(event->pos()) : nullptr;
        const bool add = event->modifiers().testFlag(Qt::ControlModifier);
        // A press on a marked object keeps the selection, so all of it can be dragged; a click
        // that does not drag selects that object alone, when it is let go.
        m_clickPending = !m_handle && m_marked && !add;
        if (!m_handle)
            m_clicked(m_object.name, add || m_clickPending); // kept: its band becomes current
        m_press = event->scenePos();
        m_pressScreen = event->screenPos();
        m_moved = false;
        event->accept();
    }

    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override
    {
        if (const Handle* h = m_marked ? handleAt(event->pos()) : nullptr)
            setCursor(h->cursor);
        else
            unsetCursor();
    }

    void hoverLeaveEvent(QGraphicsSceneHoverEvent*) override { unsetCursor(); }

    // While the button is held the marked objects of the band follow the mouse; the layout
    // changes once, when it is let go.
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        // A hand that trembles in a click moves nothing.
        m_moved = m_moved || (event->screenPos() - m_pressScreen).manhattanLength() >= clickSlack;
        if (!m_moved)
            return;
        const QPointF delta = event->scenePos() - m_press;
        if (m_handle) {
            const QRectF r = draggedRect(m_object.rect, m_handle->edges, delta,
                                         event->modifiers().testFlag(Qt::AltModifier), m_band);
            prepareGeometryChange();
            m_size = r.size();
            setPos(r.topLeft());
            return;
        }
        for (QGraphicsItem* item : scene()->items())
            if (auto* other = dynamic_cast<ObjectItem*>(item); other && other->marked())
                other->setPos(other->m_object.rect.topLeft() + delta);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const bool free = event->modifiers().testFlag(Qt::AltModifier);
        if (m_clickPending && !m_moved)
            m_clicked(m_object.name, false);
        else if (m_moved && m_handle)
            m_resized(m_object.name, draggedRect(m_object.rect, m_handle->edges,
                                                 event->scenePos() - m_press, free, m_band));
        else if (m_moved)
            m_dragged(event->scenePos() - m_press, free);
        m_moved = false;
        m_clickPending = false;
        m_handle = nullptr;
    }

private:
    void paintText(QPainter* painter, const QRectF& r) const
    {
        // Fonts are sized in device pixels: draw in a system of pixels at the zoom's scale one.
        const double dpi = painter->device() ? painter->device()->logicalDpiY() : 96.0;
        const double perMm = dpi / 25.4;
        QFont font(m_object.font.family);
        font.setPointSizeF(m_object.font.pointSize);
        font.setBold(m_object.font.bold);
        font.setItalic(m_object.font.italic);
        font.setUnderline(m_object.font.underline);
        painter->save();
        painter->scale(1.0 / perMm, 1.0 / perMm);
        painter->setFont(font);
        painter->setPen(m_object.color);
        const int flags = m_object.alignment | (m_object.wordWrap ? int(Qt::TextWordWrap) : 0);
        painter->drawText(QRectF(r.topLeft() * perMm, r.size() * perMm), flags, m_object.text);
        painter->restore();
    }

    void paintFrame(QPainter* painter, const QRectF& r) const
    {
        if (m_object.kind == ReportObject::Kind::Line)
            return;
        const unsigned sides =
            m_object.kind == ReportObject::Kind::Rect && m_object.frame.sides == FrameNone
                ? unsigned(FrameAll)
                : m_object.frame.sides;
        painter->setPen(QPen(m_object.frame.color, m_object.frame.width));
        if (sides & FrameLeft)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        if (sides & FrameTop)
            painter->drawLine(r.topLeft(), r.topRight());
        if (sides & FrameRight)
            painter->drawLine(r.topRight(), r.bottomRight());
        if (sides & FrameBottom)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
    }

    static void paintMarks(QPainter* painter, const QRectF& r)
    {
        QPen pen(QColor(0, 90, 200), 0);
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->setBrush(QColor(0, 90, 200));
        const double h = handleSize / 2;
        for (const Handle& handle : handles) {
            if (!hasHandle(r, handle))
                continue;
            const QPointF p = handlePoint(r, handle.edges);
            painter->drawRect(QRectF(p.x() - h, p.y() - h, handleSize, handleSize));
        }
    }

    // The handle nearest to p (item coordinates) within the handle drawn there.
    const Handle* handleAt(const QPointF& p) const
    {
        const QRectF r(QPointF(0, 0), m_object.rect.size());
        const Handle* nearest = nullptr;
        double best = handleSize / 2;
        for (const Handle& handle : handles) {
            if (!hasHandle(r, handle))
                continue;
            const QPointF d = handlePoint(r, handle.edges) - p;
            if (const double away = std::max(std::abs(d.x()), std::abs(d.y())); away < best) {
                best = away;
                nearest = &handle;
            }
        }
        return nearest;
    }

    ReportObject m_object;
    QSizeF m_band;
    QSizeF m_size; // as drawn: the object's, or where a handle has taken it
    Clicked m_clicked;
    Dragged m_dragged;
    Resized m_resized;
    QPointF m_press;
    QPointF m_pressScreen;
    const Handle* m_handle = nullptr; // the one being dragged
    bool m_moved = false;
    bool m_clickPending = false;
    bool m_marked = false;
};

} // namespace

TemplateDesigner::TemplateDesigner(Report& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_model(report.reportTemplate())
{
    setObjectName(QStringLiteral("TemplateDesigner"));
    setWindowTitle(designer::msg::caption());
    setFocusPolicy(Qt::StrongFocus);

    auto* surface = new QWidget;
    m_bands = new QVBoxLayout(surface);
    m_bands->setSpacing(2);
    m_bands->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrBandas"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(surface);
    scroll->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox;
    auto* previewButton =
        buttons->addButton(designer::msg::previewButton(), QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("btnVistaPrevia"));
    auto* acceptButton =
        buttons->addButton(forms::msg::botonAceptar(), QDialogButtonBox::AcceptRole);
    acceptButton->setObjectName(QStringLiteral("btnAceptar"));
    auto* cancelButton =
        buttons->addButton(forms::msg::botonCancelar(), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {previewButton, acceptButton, cancelButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(previewButton, &QPushButton::clicked, this, &TemplateDesigner::preview);
    connect(buttons, &QDialogButtonBox::accepted, this, &TemplateDesigner::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TemplateDesigner::reject);

    m_fields = new FieldList;
    m_fields->setObjectName(QStringLiteral("lstCampos"));
    m_variables = new QTreeWidget;
    m_variables->setObjectName(QStringLiteral("lstVariables"));
    m_functions = new QTreeWidget;
    m_functions->setObjectName(QStringLiteral("lstFunciones"));
    auto* side = new QSplitter(Qt::Vertical);
    // The selection's properties, the current band, the page and the variables, one tab each.
    auto* properties = new QScrollArea;
    properties->setWidgetResizable(true);
    properties->setWidget(buildPropertyPanel());
    m_bandPanel = new BandPanel(m_model, m_report.dataSourceNames());
    m_pagePanel = new PagePanel(m_model);
    m_variablesPanel = new VariablesPanel(m_model);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabPaneles"));
    tabs->addTab(properties, designer::msg::paneles::propertiesTab());
    tabs->addTab(m_bandPanel, designer::msg::paneles::bandTab());
    tabs->addTab(m_pagePanel, designer::msg::paneles::pageTab());
    tabs->addTab(m_variablesPanel, designer::msg::paneles::variablesTab());
    side->addWidget(tabs);
    m_bandPanel->setBand(m_currentBand);
    connect(this, &TemplateDesigner::currentBandChanged, m_bandPanel, &BandPanel::setBand);
    connect(m_bandPanel, &BandPanel::addRequested, this,
            [this](Band::Kind kind) { setCurrentBand(addBand(kind)); });
    connect(m_bandPanel, &BandPanel::removeRequested, this, [this](int band) { removeBand(band); });
    for (QTreeWidget* list : {m_fields, m_variables, m_functions}) {
        list->setColumnCount(2);
        list->setFocusPolicy(Qt::NoFocus);
        side->addWidget(list);
        // A double click puts what the item stands for into the text being edited.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            insertIntoText(item->data(0, Qt::UserRole).toString());
        });
    }
    m_fields->setHeaderLabels({designer::msg::fieldsHeader(), designer::msg::labelHeader()});
    m_variables->setHeaderLabels(
        {designer::msg::variablesHeader(), designer::msg::defaultHeader()});
    m_functions->setHeaderLabels({designer::msg::functionsHeader(), QString()});
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(scroll);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // The bands are laid out after the splitter measures them: it is given its shares.
    split->setSizes({825, 275});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolBar());
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    // The step of a held arrow key ends with the key, or when the keys go to another widget and
    // its release with them.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != this)
            m_model.endGesture();
    });
    connect(&m_model, &DesignerModel::changed, this, [this] {
        rebuild();
        buildVariableList();
        refreshProperties();
    });
    rebuild();
    buildLists();
    buildVariableList();
    resize(1100, 650);
}

QList<QGraphicsView*> TemplateDesigner::bandViews() const
{
    return m_views;
}

double TemplateDesigner::scale() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

void TemplateDesigner::addBandWidgets(int i)
{
    auto* strip = new QLabel;
    strip->setObjectName(QStringLiteral("lblBanda%1").arg(i));

    auto* scene = new BandScene(
        [this, i](const QString& field, const QPointF& at) {
            // Queued: the new object lays the bands out again, this one included.
            QMetaObject::invokeMethod(
                this,
                [this, i, field, at] {
                    if (i >= m_model.layout().bands.size())
                        return;
                    const double height = m_model.layout().bands[i].height;
                    addObject(i, ReportObject::Kind::Text,
                              QRectF(at, QSizeF(droppedField.width(),
                                                std::min(droppedField.height(), height))),
                              QLatin1Char('[') + field + QLatin1Char(']'));
                },
                Qt::QueuedConnection);
        },
        this);
    scene->setSweep(
        [this, i] {
            QMetaObject::invokeMethod(
                this, [this, i] { setCurrentBand(i); }, Qt::QueuedConnection);
        },
        [this, i](const QRectF& area, bool add) {
            QMetaObject::invokeMethod(
                this, [this, i, area, add] { sweep(i, area, add); }, Qt::QueuedConnection);
        });

    auto* view = new QGraphicsView(scene);
    view->setAcceptDrops(true);
    view->setObjectName(QStringLiteral("vwBanda%1").arg(i));
    view->setFocusPolicy(Qt::NoFocus);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* grip = new BandGrip(
        [this, i](double dy) {
            if (i >= m_views.size())
                return; // the band went while its grip was held
            QGraphicsView* v = m_views[i];
            const int height =
                int(std::ceil(v->sceneRect().height() * scale())) + 2 * v->frameWidth();
            v->setFixedHeight(std::max(height + int(std::lround(dy)), 0));
        },
        [this, i](double dy, bool free) {
            const double by = dy / scale();
            QMetaObject::invokeMethod(
                this, [this, i, by, free] { resizeBand(i, by, free); }, Qt::QueuedConnection);
        });
    grip->setObjectName(QStringLiteral("grpBanda%1").arg(i));

    // Before the stretch that closes the column.
    const int at = 3 * i;
    m_bands->insertWidget(at, strip);
    m_bands->insertWidget(at + 1, view);
    m_bands->insertWidget(at + 2, grip);
    m_strips.append(strip);
    m_scenes.append(scene);
    m_views.append(view);
    m_grips.append(grip);
}

void TemplateDesigner::removeLastBandWidgets()
{
    // It can go in the middle of an event to one of its widgets: they go once that event is
    // over, nameless so the ones that stay are the ones found.
    for (QWidget* w : {static_cast<QWidget*>(m_strips.takeLast()),
                       static_cast<QWidget*>(m_views.takeLast()), m_grips.takeLast()}) {
        m_bands->removeWidget(w);
        w->hide();
        w->setObjectName(QString());
        w->deleteLater();
    }
    m_scenes.takeLast()->deleteLater();
}

void TemplateDesigner::rebuild()
{
    // The views stay and only their objects are made again, so a change that comes in the
    // middle of a click on a band (an editor applies its value when the click takes the focus)
    // leaves the click and the drag that follows to the view that has them.
    const ReportTemplate& t = m_model.layout();
    if (m_views.size() != t.bands.size()) {
        // Band i may be another band now: what a sweep or a grip was doing to it ends.
        for (QGraphicsScene* scene : std::as_const(m_scenes))
            static_cast<BandScene*>(scene)->cancelSweep();
        for (QWidget* grip : std::as_const(m_grips))
            static_cast<BandGrip*>(grip)->cancel();
    }
    while (m_views.size() > t.bands.size())
        removeLastBandWidgets();
    while (m_views.size() < t.bands.size())
        addBandWidgets(int(m_views.size()));

    const double width = std::max(t.page.printableRect().width(), 1.0);
    const double zoomScale = scale();
    QStringList kept;
    for (int i = 0; i < t.bands.size(); ++i) {
        const Band& band = t.bands[i];
        m_strips[i]->setText(
            QStringLiteral("%1 (%2)").arg(band.name, designer::msg::paneles::bandKind(band.kind)));

        QGraphicsScene* scene = m_scenes[i];
        for (QGraphicsItem* item : scene->items())
            if (dynamic_cast<ObjectItem*>(item))
                delete item;
        scene->setSceneRect(0, 0, width, std::max(band.height, 0.5));
        for (const ReportObject& o : band.objects) {
            auto* item = new ObjectItem(
                o, QSizeF(width, band.height),
                [this, i](const QString& name, bool add) {
                    setCurrentBand(i);
                    QStringList names = add ? m_selection : QStringList();
                    if (!names.contains(name, Qt::CaseInsensitive))
                        names.append(name);
                    select(names);
                },
                [this](const QPointF& delta, bool free) {
                    // Queued: the change makes the objects again, the one that reports it too.
                    QMetaObject::invokeMethod(
                        this, [this, delta, free] { dragSelection(delta, free); },
                        Qt::QueuedConnection);
                },
                [this](const QString& name, const QRectF& rect) {
                    QMetaObject::invokeMethod(
                        this, [this, name, rect] { resizeObject(name, rect); },
                        Qt::QueuedConnection);
                });
            if (m_selection.contains(o.name, Qt::CaseInsensitive) && !o.name.isEmpty()) {
                item->setMarked(true);
                kept.append(o.name);
            }
            scene->addItem(item);
        }

        QGraphicsView* view = m_views[i];
        view->setTransform(QTransform::fromScale(zoomScale, zoomScale));
        view->setFixedSize(int(std::ceil(width * zoomScale)) + 2 * view->frameWidth(),
                           int(std::ceil(scene->sceneRect().height() * zoomScale)) +
                               2 * view->frameWidth());
        m_grips[i]->setFixedWidth(view->width());
    }
    if (m_zoomBox) {
        const QSignalBlocker block(m_zoomBox);
        m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    }
    m_selection = kept;
    if (const int last = std::max(int(t.bands.size()) - 1, 0); m_currentBand > last) {
        m_currentBand = last;
        Q_EMIT currentBandChanged(last);
    }
}

namespace {

// A plain text edit that reports the end of an edit, as a line edit does.
class TextEditor : public QPlainTextEdit
{
public:
    std::function<void()> finished;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (finished)
            finished();
    }
};

} // namespace

QWidget* TemplateDesigner::buildPropertyPanel()
{
    using P = DesignerModel::Property;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlPropiedades"));
    auto* form = new QFormLayout(panel);
    const auto apply = [this](P property, const QVariant& value) {
        if (!m_selection.isEmpty() &&
            DesignerModel::propertyValue(*m_model.object(m_selection.front()), property) != value)
            changeProperty(property, value);
        refreshProperties(); // a value that did not read shows the one kept
    };
    const auto add = [&](P property, const QString& objectName, QWidget* editor) {
        editor->setObjectName(objectName);
        form->addRow(designer::msg::propertyLabel(property), editor);
        m_editors.append({property, editor});
    };
    const auto line = [&](P property, const char* objectName) {
        auto* edit = new QLineEdit;
        connect(edit, &QLineEdit::editingFinished, this,
                [apply, property, edit] { apply(property, edit->text()); });
        add(property, QString::fromLatin1(objectName), edit);
    };
    const auto number = [&](P property, const char* objectName, double min, double max) {
        auto* spin = lengthSpin(objectName, min, max);
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, apply, property, spin] {
            const ReportObject* o =
                m_selection.isEmpty() ? nullptr : m_model.object(m_selection.front());
            apply(property,
                  o ? editedValue(*spin, DesignerModel::propertyValue(*o, property).toDouble())
                    : spin->value());
        });
        add(property, QString::fromLatin1(objectName), spin);
    };
    const auto check = [&](P property, const char* objectName) {
        auto* box = new QCheckBox;
        connect(box, &QCheckBox::clicked, this,
                [apply, property](bool on) { apply(property, on); });
        add(property, QString::fromLatin1(objectName), box);
    };
    const auto choice = [&](P property, const char* objectName, QStringList values) {
        auto* combo = new QComboBox;
        combo->addItems(values);
        connect(combo, &QComboBox::activated, this,
                [apply, property, combo] { apply(property, combo->currentText()); });
        add(property, QString::fromLatin1(objectName), combo);
    };
    line(P::Name, "edtNombre");
    number(P::X, "spnX", 0, 2000);
    number(P::Y, "spnY", 0, 2000);
    number(P::Width, "spnAncho", 0, 2000);
    number(P::Height, "spnAlto", 0, 2000);
    {
        auto* text = new TextEditor;
        text->setTabChangesFocus(true);
        text->finished = [apply, text] { apply(P::Text, text->toPlainText()); };
        add(P::Text, QStringLiteral("memTexto"), text);
    }
    choice(P::FontFamily, "cmbFuente", fontFamilies());
    number(P::FontSize, "spnTamano", 1, 500);
    check(P::Bold, "chkNegrita");
    check(P::Italic, "chkCursiva");
    check(P::Underline, "chkSubrayado");
    choice(P::HAlign, "cmbAlineacion", names::namesOf(names::hAligns));
    choice(P::VAlign, "cmbAlineacionVertical", names::namesOf(names::vAligns));
    check(P::WordWrap, "chkAjustar");
    choice(P::Stretch, "cmbEstirar", names::namesOf(names::stretches));
    line(P::Format, "edtFormato");
    choice(P::FormatKind, "cmbTipoFormato", names::namesOf(names::formatKinds));
    const auto colour = [&](P property, const char* objectName, bool allowsNone) {
        auto* button = new ColorButton(designer::msg::propertyLabel(property), allowsNone);
        connect(button, &ColorButton::chosen, this, [apply, property](const QColor& c) {
            apply(property, DesignerModel::colorName(c));
        });
        add(property, QString::fromLatin1(objectName), button);
    };
    colour(P::Color, "btnColor", false);
    colour(P::Fill, "btnRelleno", true);
    line(P::FrameSides, "edtMarco");
    number(P::FrameWidth, "spnGrosor", 0, 20);
    colour(P::FrameColor, "btnColorMarco", false);
    line(P::Highlight, "edtResaltar");
    colour(P::HighlightFill, "btnRellenoResaltado", true);
    check(P::KeepAspect, "chkProporcion");
    {
        // The band of the objects, by index; only a move to another band is a step.
        auto* bands = new QComboBox;
        connect(bands, &QComboBox::activated, this, [this](int band) {
            for (const QString& name : m_selection)
                if (m_model.find(name).first != band) {
                    changeProperty(P::Band, band);
                    break;
                }
            refreshProperties();
        });
        add(P::Band, QStringLiteral("cmbBandaObjeto"), bands);
    }
    refreshProperties();
    return panel;
}

TemplateDesigner::~TemplateDesigner()
{
    // The focus leaves the children as they go, after the model.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The editor with the focus reports the end of its edit when the children go, after the
    // model has gone.
    for (const auto& [property, editor] : m_editors) {
        editor->disconnect(this);
        if (auto* text = dynamic_cast<TextEditor*>(editor))
            text->finished = nullptr;
    }
}

void TemplateDesigner::refreshProperties()
{
    const ReportObject* o = m_selection.isEmpty() ? nullptr : m_model.object(m_selection.front());
    for (const auto& [property, editor] : m_editors) {
        const QSignalBlocker block(editor);
        editor->setEnabled(o != nullptr);
        if (property == DesignerModel::Property::Band) {
            auto* combo = static_cast<QComboBox*>(editor);
            combo->clear();
            for (const Band& b : m_model.layout().bands)
                combo->addItem(b.name);
            combo->setCurrentIndex(o ? m_model.find(o->name).first : -1);
            continue;
        }
        const QVariant value = o ? DesignerModel::propertyValue(*o, property) : QVariant();
        if (auto* colour = qobject_cast<ColorButton*>(editor))
            colour->setColor(QColor::fromString(value.toString()));
        else if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(value.toString());
        else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
            spin->setValue(value.toDouble());
        else if (auto* box = qobject_cast<QCheckBox*>(editor))
            box->setChecked(value.toBool());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(value.toString()));
        else if (auto* text = qobject_cast<QPlainTextEdit*>(editor);
                 text && text->toPlainText() != value.toString())
            text->setPlainText(value.toString()); // the same text keeps the cursor where it was
    }
}

void TemplateDesigner::buildLists()
{
    // The report's fields and functions stay while the designer is open.
    // Each item keeps, as its data, what a double click inserts into the text.
    const auto fieldSnippet = [](const QString& source, const QString& field) {
        return QLatin1Char('[') + source + QLatin1Char('.') + field + QLatin1Char(']');
    };
    // Fields: each source of the report with its fields, name and display label.
    m_fields->clear();
    for (const QString& source : m_report.dataSourceNames()) {
        auto* top = new QTreeWidgetItem(m_fields, {source});
        dataset::SClientDataSet* ds = m_report.dataSource(source);
        if (!ds)
            continue;
        if (ds->fieldCount() > 0) {
            for (int i = 0; i < ds->fieldCount(); ++i) {
                dataset::TField& f = ds->field(i);
                auto* item = new QTreeWidgetItem(top, {f.def().name, f.displayLabel()});
                item->setData(0, Qt::UserRole, fieldSnippet(source, f.def().name));
            }
        } else {
            for (const dataset::FieldDef& def : ds->fieldDefs()) {
                auto* item = new QTreeWidgetItem(top, {def.name, def.displayLabel});
                item->setData(0, Qt::UserRole, fieldSnippet(source, def.name));
            }
        }
    }
    m_fields->expandAll();

    // Functions by category, their description as tooltip.
    m_functions->clear();
    QHash<QString, QTreeWidgetItem*> groups;
    for (const ReportFunction& f : m_report.functions()) {
        QTreeWidgetItem*& top = groups[f.category];
        if (!top)
            top = new QTreeWidgetItem(m_functions, {f.category});
        auto* item = new QTreeWidgetItem(top, {f.name});
        item->setToolTip(0, f.description);
        item->setData(0, Qt::UserRole, QLatin1Char('[') + f.name + QStringLiteral("()]"));
    }
    m_functions->expandAll();
}

void TemplateDesigner::buildVariableList()
{
    // Only the variables come from the layout; made again only when they change, so a move
    // or a drag leaves the list where it was scrolled.
    if (m_listedVariables == m_model.layout().variables)
        return;
    m_listedVariables = m_model.layout().variables;
    // Variables by category.
    m_variables->clear();
    QHash<QString, QTreeWidgetItem*> categories;
    for (const VariableDecl& v : m_listedVariables) {
        QTreeWidgetItem*& top = categories[v.category];
        if (!top)
            top = new QTreeWidgetItem(m_variables, {v.category});
        auto* item = new QTreeWidgetItem(top, {v.name, v.defaultValue});
        item->setData(0, Qt::UserRole, QLatin1Char('[') + v.name + QLatin1Char(']'));
    }
    m_variables->expandAll();
}

QString TemplateDesigner::addObject(int band, ReportObject::Kind kind, const QRectF& rect,
                                    const QString& text)
{
    const QString name = m_model.addObject(band, kind, rect, text);
    if (!name.isEmpty())
        select({name});
    return name;
}

void TemplateDesigner::select(const QStringList& names)
{
    QStringList kept;
    for (const QString& n : names)
        if (const ReportObject* o = m_model.object(n); o != nullptr && !kept.contains(o->name))
            kept.append(o->name);
    m_selection = kept;
    for (QGraphicsScene* scene : m_scenes)
        for (QGraphicsItem* item : scene->items())
            if (auto* object = dynamic_cast<ObjectItem*>(item))
                object->setMarked(m_selection.contains(object->name(), Qt::CaseInsensitive));
    refreshProperties();
}

void TemplateDesigner::moveSelection(double dx, double dy)
{
    m_model.moveObjects(m_selection, QPointF(dx, dy), DesignerModel::Snap::Free);
}

void TemplateDesigner::dragSelection(const QPointF& delta, bool free)
{
    m_model.endGesture(); // a held key whose release went elsewhere
    if (!m_model.moveObjects(m_selection, delta,
                             free ? DesignerModel::Snap::Free : DesignerModel::Snap::Grid))
        rebuild(); // nothing changed: the items drawn where the mouse left them go back
}

void TemplateDesigner::resizeSelection(double dw, double dh)
{
    m_model.resizeObjects(m_selection, QSizeF(dw, dh), DesignerModel::Snap::Free);
}

void TemplateDesigner::deleteSelection()
{
    if (m_model.deleteObjects(m_selection))
        select({});
}

bool TemplateDesigner::changeProperty(DesignerModel::Property property, const QVariant& value)
{
    const QStringList before = m_selection;
    if (!m_model.setProperty(before, property, value))
        return false;
    if (property == DesignerModel::Property::Name)
        select({value.toString().trimmed()});
    else
        select(before);
    return true;
}

int TemplateDesigner::addBand(Band::Kind kind)
{
    return m_model.addBand(kind);
}

bool TemplateDesigner::removeBand(int band)
{
    const QList<Band>& bands = m_model.layout().bands;
    if (band < 0 || band >= bands.size() ||
        !forms::prompts().confirm(designer::msg::caption(),
                                  designer::msg::confirmRemoveBand(bands[band].name)))
        return false;
    return m_model.removeBand(band);
}

void TemplateDesigner::setZoom(double zoom)
{
    if (zoom <= 0 || !std::isfinite(zoom))
        return;
    m_zoom = zoom;
    rebuild();
    select(m_selection);
}

void TemplateDesigner::setCurrentBand(int band)
{
    if (band < 0 || band >= m_model.layout().bands.size() || band == m_currentBand)
        return;
    m_currentBand = band;
    Q_EMIT currentBandChanged(band);
}

void TemplateDesigner::preview()
{
    finishEditing();
    Report copy = m_report;
    copy.setTemplate(m_model.layout());
    try {
        showReport(copy.prepare());
    } catch (const std::exception& e) {
        forms::prompts().error(designer::msg::caption(), messageOf(e));
    }
}

void TemplateDesigner::finishEditing()
{
    // The editors apply their value when they lose the focus; the buttons take none.
    if (QWidget* w = focusWidget())
        w->clearFocus();
}

void TemplateDesigner::accept()
{
    finishEditing();
    const QString refusal = m_model.saveRefusal(m_report);
    if (!refusal.isEmpty()) {
        forms::prompts().error(designer::msg::caption(), refusal);
        return;
    }
    m_report.setTemplate(m_model.layout());
    m_model.markSaved();
    QDialog::accept();
}

void TemplateDesigner::reject()
{
    finishEditing(); // an edit typed and not applied is a change too
    if (m_model.isModified() && !forms::prompts().question(designer::msg::caption(),
                                                           designer::msg::discardChanges(), false))
        return;
    QDialog::reject();
}

void TemplateDesigner::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        m_model.undoStack()->undo();
        return;
    }
    if (event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        m_model.undoStack()->redo();
        return;
    }
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        deleteSelection();
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    // A held key is one step: the gesture lasts until the key is let go.
    if (!event->isAutoRepeat())
        m_model.beginGesture();
    const double step = event->modifiers().testFlag(Qt::ControlModifier) ? 0.1 : 1.0;
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        resizeSelection(dx * step, dy * step);
    else
        moveSelection(dx * step, dy * step);
}

void TemplateDesigner::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        m_model.endGesture();
    QDialog::keyReleaseEvent(event);
}

void TemplateDesigner::insertIntoText(const QString& snippet)
{
    using K = ReportObject::Kind;
    const ReportObject* o = m_selection.isEmpty() ? nullptr : m_model.object(m_selection.front());
    if (snippet.isEmpty() || !o || (o->kind != K::Text && o->kind != K::RichText))
        return;
    auto* text = findChild<QPlainTextEdit*>(QStringLiteral("memTexto"));
    if (!text)
        return;
    // Into what is being typed, not yet applied, too: the whole text is the one step. The text
    // is the first object's, so it goes to that object alone.
    const QString name = o->name;
    const QStringList selection = m_selection;
    QTextCursor cursor = text->textCursor();
    cursor.insertText(snippet);
    const int after = cursor.position();
    if (!m_model.setProperty({name}, DesignerModel::Property::Text, text->toPlainText())) {
        refreshProperties();
        return;
    }
    select(selection);
    // The editor was filled again from the layout; the cursor goes back after the insertion.
    cursor = text->textCursor();
    cursor.setPosition(std::min(after, int(text->toPlainText().size())));
    text->setTextCursor(cursor);
}

QWidget* TemplateDesigner::buildToolBar()
{
    namespace tools = designer::msg::herramientas;
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("tbrDisenador"));
    bar->setFocusPolicy(Qt::NoFocus);
    const auto tool = [&](const QString& text, const QString& tip, const char* objectName,
                          ReportObject::Kind kind) {
        QAction* action = bar->addAction(text);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, [this, kind] { addToCurrentBand(kind); });
        QWidget* button = bar->widgetForAction(action);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setFocusPolicy(Qt::NoFocus);
    };
    tool(tools::texto(), tools::textoAyuda(), "btnTexto", ReportObject::Kind::Text);
    tool(tools::linea(), tools::lineaAyuda(), "btnLinea", ReportObject::Kind::Line);
    tool(tools::rectangulo(), tools::rectanguloAyuda(), "btnRectangulo", ReportObject::Kind::Rect);
    tool(tools::imagen(), tools::imagenAyuda(), "btnImagen", ReportObject::Kind::Picture);
    bar->addSeparator();

    m_zoomBox = new QComboBox;
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    m_zoomBox->setToolTip(tools::zoomAyuda());
    m_zoomBox->setFocusPolicy(Qt::NoFocus);
    for (const int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(tools::zoom(percent), percent / 100.0);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(m_zoom));
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toDouble()); });
    bar->addWidget(m_zoomBox);
    return bar;
}

QString TemplateDesigner::addToCurrentBand(ReportObject::Kind kind)
{
    const ReportTemplate& t = m_model.layout();
    if (m_currentBand < 0 || m_currentBand >= t.bands.size())
        return {};
    const Band& band = t.bands[m_currentBand];
    QSizeF size;
    switch (kind) {
    case ReportObject::Kind::Line:
        size = {30, 0};
        break;
    case ReportObject::Kind::Rect:
        size = {30, 10};
        break;
    case ReportObject::Kind::Picture:
        size = {20, 20};
        break;
    case ReportObject::Kind::Text:
    case ReportObject::Kind::RichText:
        size = {30, 5};
        break;
    }
    size.setHeight(std::min(size.height(), band.height));
    const QPointF at = freeSpot(band, t.page.printableRect().width(), size);
    // Free: the spot is on the grid already, and a height cut to the band stays inside it.
    const QString name =
        m_model.addObject(m_currentBand, kind, QRectF(at, size), {}, DesignerModel::Snap::Free);
    if (!name.isEmpty())
        select({name});
    return name;
}

void TemplateDesigner::sweep(int band, const QRectF& area, bool add)
{
    if (band < 0 || band >= m_model.layout().bands.size())
        return;
    QStringList names = add ? m_selection : QStringList();
    for (const ReportObject& o : m_model.layout().bands[band].objects)
        if (touches(o.rect, area) && !names.contains(o.name, Qt::CaseInsensitive))
            names.append(o.name);
    select(names);
}

void TemplateDesigner::resizeObject(const QString& name, const QRectF& rect)
{
    m_model.endGesture();
    // The rectangle is on the grid and in the band already.
    if (!m_model.setGeometry(name, rect, DesignerModel::Snap::Free))
        rebuild(); // nothing changed: the item drawn where the mouse left it goes back
}

void TemplateDesigner::resizeBand(int band, double by, bool free)
{
    if (band < 0 || band >= m_model.layout().bands.size())
        return;
    m_model.endGesture();
    const double height = m_model.layout().bands[band].height + by;
    if (by == 0 || !m_model.setBandHeight(
                       band, height, free ? DesignerModel::Snap::Free : DesignerModel::Snap::Grid))
        rebuild(); // nothing changed: the view the grip stretched goes back
}

void useTemplateDesigner()
{
    setDesignHandler([](Report& report) {
        TemplateDesigner designer(report, forms::dialogOwner());
        return forms::runModal(designer) == QDialog::Accepted;
    });
}

} // namespace platform::report
