/*
 * Creates and manages child widgets by numeric handle, as the Windows API calls do, on top of the
 * handles windowMessages gives out. CreateWindowEx picks the widget type by class name, sets its
 * title, geometry, enabled and visible state from its arguments, and returns the handle
 * windowMessages assigns on first request. Every other function turns the handle back into a
 * widget and acts on it, returning false whenever the handle no longer leads to a widget.
 */
#include "system/widgets/childWindows.h"

#include "system/headerControl.h"
#include "system/listBoxControl.h"
#include "system/widgets/HeaderWindow.h"
#include "system/widgets/ListBoxWindow.h"

#include <QWidget>

namespace {

// windowOf gives nullptr for a handle never given or for a destroyed window, and qobject_cast
// gives nullptr for an object that is no QWidget, so callers need only this one check.
QWidget* widgetOf(windowMessages::Handle hwnd)
{
    return qobject_cast<QWidget*>(windowMessages::windowOf(hwnd));
}

} // namespace

namespace childWindows {

windowMessages::Handle CreateWindowEx(std::uint32_t exStyle, const QString& className, const QString& title,
                                      std::uint32_t style, int x, int y, int width, int height,
                                      windowMessages::Handle parent, int id)
{
    // The parent must be a live widget; otherwise nothing is created and 0 comes back.
    QWidget* owner = widgetOf(parent);
    if (!owner)
        return 0;
    QWidget* window = nullptr;
    // Matched without regard to letter case against the two known class names; any other name
    // leaves window null and yields 0.
    if (className.compare(QLatin1String(headerControl::ClassName), Qt::CaseInsensitive) == 0)
        window = new HeaderWindow(owner, style, id);
    else if (className.compare(QLatin1String(listBoxControl::ClassName), Qt::CaseInsensitive) == 0)
        window = new ListBoxWindow(owner, style, exStyle, id);
    if (!window)
        return 0;
    window->setWindowTitle(title);
    // Negative sizes are clamped to zero, so a width of -5 gives a zero-wide window rather than an
    // invalid geometry.
    window->setGeometry(x, y, std::max(0, width), std::max(0, height));
    window->setEnabled(!(style & Disabled));
    window->setVisible(style & Visible);
    // Asking for the handle right after construction registers the widget, and installs
    // windowMessages' event filter, before anything else can watch its events.
    return windowMessages::handleOf(window);
}

bool DestroyWindow(windowMessages::Handle hwnd)
{
    QWidget* window = widgetOf(hwnd);
    if (!window)
        return false;
    // Deleting a QWidget deletes its children too, and its destroyed signal makes windowMessages
    // drop the handle, so later calls with it return false.
    delete window;
    return true;
}

bool MoveWindow(windowMessages::Handle hwnd, int x, int y, int width, int height, bool repaint)
{
    QWidget* window = widgetOf(hwnd);
    if (!window)
        return false;
    // Same clamping as CreateWindowEx; update() only schedules a repaint, it does not paint now.
    window->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint)
        window->update();
    return true;
}

bool RedrawWindow(windowMessages::Handle hwnd, unsigned flags)
{
    QWidget* window = widgetOf(hwnd);
    if (!window)
        return false;
    // Qt paints the whole of what it updates; erasing or not is the painter's affair.
    if (flags & RdwInvalidate) {
        // findChildren searches recursively, so every descendant is scheduled for repaint, not
        // just the direct children; flags without RdwInvalidate do nothing but still return true.
        window->update();
        for (QWidget* child : window->findChildren<QWidget*>())
            child->update();
    }
    return true;
}

bool GetClientRect(windowMessages::Handle hwnd, gdi::Rect& rect)
{
    const QWidget* window = widgetOf(hwnd);
    if (!window)
        return false;
    // The rectangle is the whole widget, so its right and bottom are width and height.
    rect = gdi::Rect{0, 0, window->width(), window->height()};
    return true;
}

bool ScreenToClient(windowMessages::Handle hwnd, int& x, int& y)
{
    const QWidget* window = widgetOf(hwnd);
    if (!window)
        return false;
    // x and y are in screen coordinates on entry and are overwritten only when the window exists.
    const QPoint local = window->mapFromGlobal(QPoint(x, y));
    x = local.x();
    y = local.y();
    return true;
}

} // namespace childWindows
