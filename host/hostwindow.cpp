#include "hostwindow.h"

#include "hostmodule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace hosttexts {
QString windowTitle()
{
    return QStringLiteral("Menú de la suite");
}
QString stopRefused(const QString& reason)
{
    return QStringLiteral("No se puede cerrar: %1").arg(reason);
}
} // namespace hosttexts

// The central area: tells the window when its size changes so the form follows, and asks for
// the form's design size when the window is first shown.
class HostFormArea : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> resized;
    QSize hint;

    QSize sizeHint() const override { return hint.isValid() ? hint : QWidget::sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized)
            resized();
    }
};

HostWindow::HostWindow(HostModule& module, QWidget* parent)
    : QMainWindow(parent), m_module(module), m_area(new HostFormArea(this))
{
    setWindowTitle(hosttexts::windowTitle());
    setCentralWidget(m_area);
    m_area->resized = [this] { resizeForm(); };
    statusBar();
}

bool HostWindow::embed(quintptr windowId)
{
    QWidget* form = QWidget::find(windowId);
    if (!form) {
        // The id of a top-level widget whose native window was created under another id map.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() == windowId) {
                form = w;
                break;
            }
        }
    }
    if (!form)
        return false;
    m_form = form;
    // Until it is embedded the form has its design size; the window opens around it.
    m_area->hint = form->size();
    form->setAttribute(Qt::WA_NativeWindow, false);
    form->setParent(m_area, Qt::Widget);
    form->move(0, 0);
    form->installEventFilter(this);
    setWindowTitle(form->windowTitle().isEmpty() ? hosttexts::windowTitle() : form->windowTitle());
    form->show();
    // The initial size a window picks for itself is capped at part of the screen; the form asks
    // for its whole design size.
    resize(sizeHint());
    resizeForm();
    return true;
}

quintptr HostWindow::masterParent()
{
    m_master = true;
    // The window's own id: asking the central area for one would make it a native window, which
    // the offscreen platform cannot picture. The form made there is moved into the area.
    m_before.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        m_before.append(child);
    return winId();
}

bool HostWindow::adoptMasterForm()
{
    QWidget* form = nullptr;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!m_before.contains(child))
            form = child; // the last one the module made
    if (!form)
        return false;
    m_form = form;
    m_area->hint = form->size();
    form->setParent(m_area);
    form->move(0, 0);
    form->show();
    form->installEventFilter(this);
    // The window is shown already: its layout forgets the size it worked out without the form.
    m_area->updateGeometry();
    if (layout())
        layout()->invalidate();
    resize(sizeHint());
    resizeForm();
    return true;
}

void HostWindow::resizeForm()
{
    if (!m_form)
        return;
    // A master form is a plain child of the area and follows it; the process module's form is
    // resized through its entry.
    if (m_master)
        m_form->setGeometry(m_area->rect());
    else
        m_module.resize(m_area->height(), m_area->width());
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The form closed itself (its own close or cancel button): the host's work is done.
    if (watched == m_form && event->type() == QEvent::Hide && m_form->isHidden() && !m_stopping)
        QTimer::singleShot(0, this, &QWidget::close);
    return QMainWindow::eventFilter(watched, event);
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    m_stopping = true;
    const bool stopped = m_module.stop();
    m_stopping = false;
    if (!stopped) {
        // A generation is under way: the module keeps running and the window stays open.
        statusBar()->showMessage(hosttexts::stopRefused(m_module.error()));
        event->ignore();
        return;
    }
    event->accept();
}
