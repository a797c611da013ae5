#pragma once

#include "designermodel.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QTreeWidget;
class QVBoxLayout;

namespace platform::report {

class BandPanel;
class PagePanel;
class Report;
class VariablesPanel;

// The report designer: the bands of the report's layout stacked in printing order, each a scene
// in millimetres shown at the zoom, and the operations a user has over them as public slots so a
// driver can script the dialog. Every change goes through the model's undo stack; the objects
// of the scenes are made again from the layout after each one and hold nothing of their own.
// Aceptar puts the layout into the report once it can be saved; Cancelar and the close box ask
// before dropping changes.
class TemplateDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit TemplateDesigner(Report& report, QWidget* parent = nullptr);
    ~TemplateDesigner() override;

    DesignerModel& model() { return m_model; }
    const QStringList& selection() const { return m_selection; }
    // The view of each band, in printing order (objectName "vwBanda<index>").
    QList<QGraphicsView*> bandViews() const;
    double zoom() const { return m_zoom; }
    // The band new objects go to and the band settings show: the one last clicked.
    int currentBand() const { return m_currentBand; }

public Q_SLOTS:
    // Adds an object and selects it; gives its name (empty when the band does not exist).
    QString addObject(int band, platform::report::ReportObject::Kind kind, const QRectF& rect,
                      const QString& text = {});
    // The objects that exist of those named become the selection.
    void select(const QStringList& names);
    // Arrow keys: exact steps, no grid.
    void moveSelection(double dx, double dy);
    void resizeSelection(double dw, double dh);
    void deleteSelection();
    bool changeProperty(platform::report::DesignerModel::Property property, const QVariant& value);
    int addBand(platform::report::Band::Kind kind);
    // With its objects, once the user confirms.
    bool removeBand(int band);
    void setZoom(double zoom);
    // Out of range is ignored.
    void setCurrentBand(int band);
    // Prepares a copy of the report with the current layout and shows it; a layout that does not
    // prepare shows the reason.
    void preview();
    void accept() override;
    void reject() override;
    // Adds an object of the kind to the current band at its default size (text 30 x 5 mm, line
    // 30 x 0, rectangle 30 x 10, picture 20 x 20, no higher than the band), at the first free
    // spot from the band's top-left, and selects it; gives its name (empty without bands).
    QString addToCurrentBand(platform::report::ReportObject::Kind kind);
    // Puts the snippet at the text editor's cursor, in place of its selection, and applies the
    // text of the first selected object as one step. Nothing happens unless that object holds a
    // text.
    void insertIntoText(const QString& snippet);

Q_SIGNALS:
    void currentBandChanged(int band);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Lays the bands out from the layout: their views stay, their objects are made again.
    void rebuild();
    void addBandWidgets(int band);
    void removeLastBandWidgets();
    // Pixels per millimetre at the zoom.
    double scale() const;
    // The fields and functions of the report, once.
    void buildLists();
    // The layout's variables.
    void buildVariableList();
    QWidget* buildToolBar();
    QWidget* buildPropertyPanel();
    // The property panel shows the first selected object.
    void refreshProperties();
    void finishEditing();
    // The end of a mouse drag of the selection: one step, on the grid unless free.
    void dragSelection(const QPointF& delta, bool free);
    // The objects of the band the swept area touches become the selection, or join it.
    void sweep(int band, const QRectF& area, bool add);
    // The end of a drag of an object's handle or of a band's lower edge: one step each.
    void resizeObject(const QString& name, const QRectF& rect);
    void resizeBand(int band, double by, bool free); // by: mm added to the height

    Report& m_report;
    DesignerModel m_model;
    QStringList m_selection;
    double m_zoom = 1.0;
    int m_currentBand = 0;
    QVBoxLayout* m_bands = nullptr;
    // Per band, in printing order: its strip, scene, view and the grip under it.
    QList<QLabel*> m_strips;
    QList<QGraphicsScene*> m_scenes;
    QList<QGraphicsView*> m_views;
    QList<QWidget*> m_grips;
    QComboBox* m_zoomBox = nullptr;
    QTreeWidget* m_fields = nullptr;
    QTreeWidget* m_variables = nullptr;
    QList<VariableDecl> m_listedVariables; // what m_variables shows
    QTreeWidget* m_functions = nullptr;
    QList<std::pair<DesignerModel::Property, QWidget*>> m_editors;
    // The side panels: the current band, the page, the variables.
    BandPanel* m_bandPanel = nullptr;
    PagePanel* m_pagePanel = nullptr;
    VariablesPanel* m_variablesPanel = nullptr;
};

// Installs the designer as the design service: the dialog runs modal over the window in front
// and the report keeps the layout accepted.
void useTemplateDesigner();

} // namespace platform::report
