#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class HostModule;
class HostFormArea;

// The host's window: the module's main form lives in its central area, is resized with it
// through the module's resize entry, and the module is stopped when the window closes.
//
// The module runs in this process, so its form is a QWidget of this application: the window
// finds it by the window id the start entry gave back and makes it a child of the central area
// (a native window of the form would not survive the reparenting on every platform, so it is
// given up and the form becomes an ordinary child widget). Embedding the id as a foreign window
// (QWindow::fromWinId) is for windows of other processes and does not work here.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HostWindow(HostModule& module, QWidget* parent = nullptr);

    // Finds the module's form by its window id and embeds it. False when no widget of the
    // process has that id.
    bool embed(quintptr windowId);
    // A master form: the module creates it inside this window. The window id for the module (the
    // window must be shown first, since the form starts when it is first shown), then the form
    // the module made, moved into the central area and kept filling it; false when the module
    // made none.
    quintptr masterParent();
    bool adoptMasterForm();
    QWidget* form() const { return m_form; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeForm();

    HostModule& m_module;
    HostFormArea* m_area;
    QPointer<QWidget> m_form;
    bool m_stopping = false;
    bool m_master = false;
    QList<QPointer<QWidget>> m_before; // children of the window before the module made its form
};

namespace hosttexts {
QString windowTitle();
QString stopRefused(const QString& reason);
} // namespace hosttexts
