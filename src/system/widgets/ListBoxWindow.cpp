/*
 * Implements a list box whose rows hold no data, only a count; the parent draws each visible row
 * in answer to DrawItem. Mouse and wheel events on the client area become window messages sent to
 * this window's own procedure, so input from Qt and requests from the program both go through
 * handle. Selection is held in m_current and m_anchor, plus one flag per row in m_selected when
 * the style allows several. Scrolling moves m_top in rows and m_xOffset in pixels, and updateBars
 * keeps both in range and the scroll bars in step.
 */
#include "system/widgets/ListBoxWindow.h"

#include "system/messageCodes.h"
#include "system/systemColors.h"
#include "system/widgets/WindowScrollBars.h"
#include "system/widgets/scrollBars.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace lb = listBoxControl;
using windowMessages::Result;

namespace {

// Builds the Mk flag word that mouse messages carry in wParam. The middle button and Alt have no
// flag here.
std::uint32_t keysOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    std::uint32_t keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= messageCodes::MkLButton;
    if (buttons & Qt::RightButton)
        keys |= messageCodes::MkRButton;
    if (modifiers & Qt::ShiftModifier)
        keys |= messageCodes::MkShift;
    if (modifiers & Qt::ControlModifier)
        keys |= messageCodes::MkControl;
    return keys;
}

} // namespace

// The third argument is unused. The scroll bar container must exist before clientArea is used,
// since it provides that area. measure runs last so a row height is set before any layout.
ListBoxWindow::ListBoxWindow(QWidget* parent, std::uint32_t style, std::uint32_t, int id)
    : QWidget(parent), m_hwnd(windowMessages::handleOf(this)), m_parent(windowMessages::handleOf(parent)), m_id(id)
{
    setObjectName(QString::fromLatin1(lb::ClassName));
    setFocusPolicy((style & lb::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    m_bars = new WindowScrollBars(this, this);
    clientArea()->setAttribute(Qt::WA_OpaquePaintEvent);
    clientArea()->installEventFilter(this);
    m_font = font();
    windowMessages::setWindowProc(m_hwnd, &ListBoxWindow::classProc);
    windowMessages::setWindowLong(m_hwnd, windowMessages::GwlStyle, std::int32_t(style));
    measure();
}

ListBoxWindow::~ListBoxWindow() = default;

QWidget* ListBoxWindow::clientArea() const
{
    return m_bars->clientArea();
}

Result ListBoxWindow::classProc(windowMessages::Handle hwnd, windowMessages::Message msg, windowMessages::WParam wParam,
                                windowMessages::LParam lParam)
{
    auto* self = qobject_cast<ListBoxWindow*>(windowMessages::windowOf(hwnd));
    if (!self)
        return windowMessages::defWindowProc(hwnd, msg, wParam, lParam);
    return self->handle(msg, wParam, lParam);
}

Result ListBoxWindow::handle(windowMessages::Message msg, windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    // Most requests take their row in wParam, and outside tests it against the current count.
    const int row = int(std::intptr_t(wParam));
    const auto outside = [this](int r) { return r < 0 || r >= m_count; };
    switch (msg) {
    case lb::ResetContent:
        m_count = 0;
        m_current = m_anchor = -1;
        m_selected.clear();
        m_top = 0;
        updateBars();
        clientArea()->update();
        return 0;
    case lb::SetCount:
        // SetCount needs NoData and a non-negative count. It clears all selection flags, keeps the
        // caret only if still in range, and drops the anchor.
        if (!(m_style & lb::NoData) || row < 0)
            return lb::Err;
        m_count = row;
        m_selected.assign(multiple() ? std::size_t(row) : 0, 0);
        if (m_current >= m_count)
            m_current = -1;
        m_anchor = -1;
        updateBars();
        clientArea()->update();
        return 0;
    case lb::SetSel: {
        // SetSel takes the row in lParam and the state in wParam. Row -1 applies the state to
        // every row.
        const int target = int(lParam);
        if (!multiple() || (target != -1 && outside(target)))
            return lb::Err;
        if (target == -1)
            std::fill(m_selected.begin(), m_selected.end(), char(wParam != 0));
        else
            select(target, wParam != 0);
        clientArea()->update();
        return 0;
    }
    case lb::SetCurSel:
        if (multiple())
            return lb::Err;
        // In a single-selection list, -1 clears the selection but still answers Err. A valid row
        // is made current, scrolled into view and answered back.
        if (row == -1) {
            m_current = -1;
            clientArea()->update();
            return lb::Err;
        }
        if (outside(row))
            return lb::Err;
        m_current = row;
        ensureVisible(row);
        clientArea()->update();
        return row;
    case lb::GetSel:
        return outside(row) ? lb::Err : Result(isSelected(row) ? 1 : 0);
    case lb::GetCurSel:
        return m_current;
    case lb::GetCount:
        return m_count;
    case lb::GetTopIndex:
        return m_top;
    case lb::GetSelCount:
        // Counts flags equal to 1, which is what select and SetSel store for true.
        return multiple() ? Result(std::count(m_selected.begin(), m_selected.end(), char(1))) : lb::Err;
    case lb::SetHorizontalExtent:
        // A negative extent counts as 0, which hides the horizontal bar.
        m_extent = std::max(0, row);
        updateBars();
        clientArea()->update();
        return 0;
    case lb::SetTopIndex:
        if (outside(row))
            return lb::Err;
        setTop(row);
        return 0;
    case lb::GetItemHeight:
        return m_itemHeight;
    case messageCodes::SetFont:
        if (const auto font = gdi::fontOf(gdi::Font(wParam)))
            m_font = *font;
        if (lParam)
            clientArea()->update();
        return 0;
    case messageCodes::StyleChanged:
        if (std::intptr_t(wParam) == windowMessages::GwlStyle && lParam) {
            m_style = reinterpret_cast<windowMessages::StyleStruct*>(lParam)->styleNew;
            // The flags are reset and sized for the new style: one per row when several rows may
            // be selected, none otherwise.
            m_selected.assign(multiple() ? std::size_t(m_count) : 0, 0);
        }
        return 0;
    case messageCodes::HScroll:
    case messageCodes::VScroll:
        // The low word is the scroll request, the high word the 16-bit thumb position.
        scroll(msg == messageCodes::HScroll ? scrollBars::Horizontal : scrollBars::Vertical, int(wParam & 0xFFFF),
               std::uint16_t((wParam >> 16) & 0xFFFF));
        return 0;
    case messageCodes::LButtonDown:
    case messageCodes::LButtonDblClk:
        click(messageCodes::xOf(lParam), messageCodes::yOf(lParam), std::uint32_t(wParam),
              msg == messageCodes::LButtonDblClk);
        return 0;
    case messageCodes::MouseWheel: {
        const int delta = std::int16_t((wParam >> 16) & 0xFFFF);
        // Three rows a notch, at least one for a touchpad's small turns.
        const int steps = std::max(1, std::abs(delta) / 40);
        // Example: a standard notch of 120 gives 3 steps, and a touchpad's 15 gives 1. Each step
        // re-enters this procedure as VScroll, and the loop stops if a step destroyed the window.
        QPointer<ListBoxWindow> alive(this);
        for (int i = 0; i < steps && alive; ++i)
            windowMessages::sendMessage(m_hwnd, messageCodes::VScroll,
                                        delta > 0 ? messageCodes::LineUp : messageCodes::LineDown, 0);
        return 0;
    }
    // Releases and right-button messages are accepted without effect.
    case messageCodes::LButtonUp:
    case messageCodes::RButtonDown:
    case messageCodes::RButtonUp:
    case messageCodes::Char: // no data: no row to find by its text
        return 0;
    default:
        return windowMessages::defWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

bool ListBoxWindow::multiple() const
{
    return (m_style & (lb::MultipleSel | lb::ExtendedSel)) != 0;
}

void ListBoxWindow::measure()
{
    lb::MeasureItemStruct mis;
    mis.CtlID = std::uint32_t(m_id);
    mis.itemWidth = std::uint32_t(std::max(0, width()));
    // The row height starts as the font's line height, and OwnerDrawFixed lets the parent change
    // it through MeasureItem. The result is at least 1, since the row arithmetic divides by it.
    mis.itemHeight = std::uint32_t(QFontMetrics(m_font).height());
    if (m_style & lb::OwnerDrawFixed)
        windowMessages::sendMessage(m_parent, messageCodes::MeasureItem, windowMessages::WParam(m_id),
                                    reinterpret_cast<windowMessages::LParam>(&mis));
    m_itemHeight = std::max(1, int(mis.itemHeight));
}

bool ListBoxWindow::isSelected(int row) const
{
    // With multiple selection a row's flag decides. Otherwise only the caret row is selected.
    if (multiple())
        return row >= 0 && row < int(m_selected.size()) && m_selected[std::size_t(row)];
    return row == m_current;
}

void ListBoxWindow::select(int row, bool state)
{
    // Rows outside m_selected are ignored, which makes this a no-op for single selection, where
    // the vector is empty.
    if (row >= 0 && row < int(m_selected.size()))
        m_selected[std::size_t(row)] = state;
}

int ListBoxWindow::wholeRows() const
{
    // Rows that fit fully, at least 1. Example: a height of 50 with 16-pixel rows gives 3.
    return std::max(1, clientArea()->height() / m_itemHeight);
}

int ListBoxWindow::maxTop() const
{
    // The highest top row that still fills the view. Example: 10 rows with 3 visible gives 7.
    return std::max(0, m_count - wholeRows());
}

void ListBoxWindow::setTop(int top)
{
    top = std::clamp(top, 0, maxTop());
    // Bars and paint are updated only on a real change.
    if (top == m_top)
        return;
    m_top = top;
    updateBars();
    clientArea()->update();
}

void ListBoxWindow::setXOffset(int x)
{
    x = std::clamp(x, 0, std::max(0, m_extent - clientArea()->width()));
    if (x == m_xOffset)
        return;
    m_xOffset = x;
    updateBars();
    clientArea()->update();
}

void ListBoxWindow::updateBars()
{
    // Showing one bar takes room from the other direction: settle twice.
    for (int pass = 0; pass < 2; ++pass) {
        // The client size is re-read on each pass, because the previous pass may have shown a bar
        // and shrunk it.
        const bool vertical = (m_style & lb::VScroll) && m_count > clientArea()->height() / m_itemHeight;
        const bool horizontal = (m_style & lb::HScroll) && m_extent > clientArea()->width();
        if (vertical != m_bars->bar(scrollBars::Vertical)->isVisibleTo(m_bars))
            scrollBars::ShowScrollBar(m_hwnd, scrollBars::Vertical, vertical);
        if (horizontal != m_bars->bar(scrollBars::Horizontal)->isVisibleTo(m_bars))
            scrollBars::ShowScrollBar(m_hwnd, scrollBars::Horizontal, horizontal);
    }
    // Clamped again once the bars have settled, since a shown bar can lower either maximum.
    m_top = std::clamp(m_top, 0, maxTop());
    m_xOffset = std::clamp(m_xOffset, 0, std::max(0, m_extent - clientArea()->width()));

    scrollBars::ScrollInfo v;
    v.mask = scrollBars::MaskRange | scrollBars::MaskPage | scrollBars::MaskPos;
    // Vertically the range is rows and the page is whole rows. Example: 10 rows with 3 visible
    // give range 0 to 9 and page 3.
    v.max = std::max(0, m_count - 1);
    v.page = std::uint32_t(wholeRows());
    v.pos = m_top;
    scrollBars::SetScrollInfo(m_hwnd, scrollBars::Vertical, v, true);
    scrollBars::ScrollInfo h;
    h.mask = v.mask;
    // Horizontally the range is the extent in pixels, and the page is the client width.
    h.max = std::max(0, m_extent - 1);
    h.page = std::uint32_t(std::max(1, clientArea()->width()));
    h.pos = m_xOffset;
    scrollBars::SetScrollInfo(m_hwnd, scrollBars::Horizontal, h, true);
}

void ListBoxWindow::scroll(int bar, int request, std::uint16_t position)
{
    const bool vertical = bar == scrollBars::Vertical;
    const int now = vertical ? m_top : m_xOffset;
    // A vertical line is one row, and a horizontal line is the font's average character width.
    // setTop and setXOffset clamp every result.
    const int line = vertical ? 1 : std::max(1, QFontMetrics(m_font).averageCharWidth());
    const int page = vertical ? wholeRows() : std::max(1, clientArea()->width());
    int next = now;
    switch (request) {
    case messageCodes::LineUp: next = now - line; break;
    case messageCodes::LineDown: next = now + line; break;
    case messageCodes::PageUp: next = now - page; break;
    case messageCodes::PageDown: next = now + page; break;
    case messageCodes::Top: next = 0; break;
    // Bottom sends the horizontal offset to the extent, which setXOffset clamps to the last valid
    // offset.
    case messageCodes::Bottom: next = vertical ? maxTop() : m_extent; break;
    case messageCodes::ThumbTrack:
    case messageCodes::ThumbPosition: {
        // The message carries 16 bits of the position; the bar's 32-bit
        // track position when it is the one meant, so that a list of more
        // than 65,535 rows is dragged to its end too.
        next = int(position);
        scrollBars::ScrollInfo info;
        info.mask = scrollBars::MaskTrackPos;
        // The track position wins only if its low 16 bits match the message. Example: 70000
        // arrives as 4464 and matches.
        if (scrollBars::GetScrollInfo(m_hwnd, bar, info) && (info.trackPos & 0xFFFF) == int(position))
            next = info.trackPos;
        break;
    }
    // Any other request leaves the view unchanged.
    default:
        return;
    }
    if (vertical)
        setTop(next);
    else
        setXOffset(next);
}

void ListBoxWindow::click(int x, int y, std::uint32_t keys, bool doubleClick)
{
    Q_UNUSED(x);
    QPointer<ListBoxWindow> alive(this);
    // Taking focus can run other handlers, hence the alive check after it.
    setFocus(Qt::MouseFocusReason);
    if (!alive || y < 0)
        return;
    // Example: top 5, 16-pixel rows and y = 40 give row 7. A click below the last row does
    // nothing.
    const int row = m_top + y / m_itemHeight;
    if (row >= m_count)
        return;
    const int before = m_current;
    if (!multiple()) {
        m_current = row;
    } else if ((m_style & lb::ExtendedSel) && (keys & messageCodes::MkShift) && m_anchor >= 0) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        for (int r = std::min(m_anchor, row); r <= std::max(m_anchor, row); ++r)
            select(r, true);
        m_current = row;
    } else if ((m_style & lb::ExtendedSel) && !(keys & messageCodes::MkControl)) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        select(row, true);
        m_current = m_anchor = row;
    } else {
        select(row, !isSelected(row));
        m_current = m_anchor = row;
    }
    ensureVisible(row);
    clientArea()->update();
    // A single-selection list reports SelChange only when the caret row changed, a multiple one on
    // every click. DblClk follows SelChange.
    if (multiple() || before != row)
        notifyParent(lb::SelChange);
    if (doubleClick && alive)
        notifyParent(lb::DblClk);
}

void ListBoxWindow::moveCaret(int row, std::uint32_t keys)
{
    if (m_count == 0)
        return;
    // Example: with no caret (-1), Up is clamped to row 0. A target equal to the caret does
    // nothing.
    row = std::clamp(row, 0, m_count - 1);
    if (row == m_current)
        return;
    // ExtendedSel selects just the target, or anchor to target with Shift. MultipleSel moves only
    // the caret and leaves the flags alone.
    if (multiple() && (m_style & lb::ExtendedSel)) {
        std::fill(m_selected.begin(), m_selected.end(), char(0));
        if ((keys & messageCodes::MkShift) && m_anchor >= 0) {
            for (int r = std::min(m_anchor, row); r <= std::max(m_anchor, row); ++r)
                select(r, true);
        } else {
            select(row, true);
            m_anchor = row;
        }
    }
    m_current = row;
    ensureVisible(row);
    clientArea()->update();
    // MultipleSel reports nothing here, since its selection did not change.
    if (!multiple() || (m_style & lb::ExtendedSel))
        notifyParent(lb::SelChange);
}

void ListBoxWindow::ensureVisible(int row)
{
    // Scrolls as little as needed: a row above the view becomes the top row, and one below becomes
    // the bottom row.
    if (row < m_top)
        setTop(row);
    else if (row >= m_top + wholeRows())
        setTop(row - wholeRows() + 1);
}

void ListBoxWindow::notifyParent(int code)
{
    // Only Notify lists report. wParam packs the id in the low word and the code in the high word.
    if (!(m_style & lb::Notify))
        return;
    const auto wParam = windowMessages::WParam(std::uint32_t(m_id & 0xFFFF) | (std::uint32_t(code & 0xFFFF) << 16));
    windowMessages::sendMessage(m_parent, messageCodes::Command, wParam, windowMessages::LParam(m_hwnd));
}

void ListBoxWindow::paintRows()
{
    QWidget* client = clientArea();
    QPainter p(client);
    gdi::DeviceContext dc(&p, m_font);
    const auto brush = gdi::Brush(windowMessages::sendMessage(
        m_parent, messageCodes::CtlColorListBox, reinterpret_cast<windowMessages::WParam>(&dc), windowMessages::LParam(m_hwnd)));
    // The parent picks the background by answering CtlColorListBox with a brush. Without one, the
    // system window colour is used, and white if that is unavailable. Colours are 0x00BBGGRR until
    // converted for Qt.
    const gdi::Color background =
        gdi::brushColor(brush).value_or(systemColors::color(systemColors::Window).value_or(0xFFFFFF));
    p.fillRect(client->rect(), QColor::fromRgb(systemColors::toArgb(background)));

    const int rowsWidth = std::max(m_extent, client->width());
    int row = m_top;
    for (int y = 0; y < client->height() && row < m_count; y += m_itemHeight, ++row) {
        lb::DrawItemStruct dis;
        dis.CtlID = std::uint32_t(m_id);
        dis.itemID = std::uint32_t(row);
        // The focus state marks the caret row only while the window has focus, which is why focus
        // changes repaint.
        dis.itemState = (isSelected(row) ? lb::StateSelected : 0) | (row == m_current && hasFocus() ? lb::StateFocus : 0);
        dis.hwndItem = m_hwnd;
        dis.hDC = &dc;
        // Rows span the wider of extent and client width, shifted by the offset. Example: offset
        // 30 and extent 400 give an item from -30 to 370.
        dis.rcItem = gdi::Rect{-m_xOffset, y, rowsWidth - m_xOffset, y + m_itemHeight};
        windowMessages::sendMessage(m_parent, messageCodes::DrawItem, windowMessages::WParam(m_id),
                                    reinterpret_cast<windowMessages::LParam>(&dis));
    }
}

bool ListBoxWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the client area's events are handled. Mouse clicks and wheel turns are re-sent to this
    // window's procedure with client coordinates, so handle does the work.
    if (watched != clientArea())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paintRows();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        if (!left && mouse->button() != Qt::RightButton)
            return false;
        windowMessages::Message msg = 0;
        if (event->type() == QEvent::MouseButtonRelease)
            msg = left ? messageCodes::LButtonUp : messageCodes::RButtonUp;
        else if (event->type() == QEvent::MouseButtonDblClick)
            msg = left ? messageCodes::LButtonDblClk : messageCodes::RButtonDown;
        else
            msg = left ? messageCodes::LButtonDown : messageCodes::RButtonDown;
        const QPoint at = mouse->position().toPoint();
        windowMessages::sendMessage(m_hwnd, msg, keysOf(mouse->modifiers(), mouse->buttons()),
                                    messageCodes::makeLParam(at.x(), at.y()));
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;
        const QPoint at = wheel->position().toPoint();
        // The delta goes in the high word of wParam as a signed 16-bit value, which is how handle
        // reads it back.
        windowMessages::sendMessage(m_hwnd, messageCodes::MouseWheel,
                                    windowMessages::WParam(std::uint32_t(delta & 0xFFFF) << 16),
                                    messageCodes::makeLParam(at.x(), at.y()));
        return true;
    }
    default:
        return false;
    }
}

void ListBoxWindow::keyPressEvent(QKeyEvent* event)
{
    const std::uint32_t keys = keysOf(event->modifiers(), Qt::NoButton);
    // A page is one row fewer than the visible rows, at least 1. Left and Right scroll sideways
    // through HScroll.
    const int page = std::max(1, wholeRows() - 1);
    switch (event->key()) {
    case Qt::Key_Up: moveCaret(m_current - 1, keys); break;
    case Qt::Key_Down: moveCaret(m_current + 1, keys); break;
    case Qt::Key_PageUp: moveCaret(m_current - page, keys); break;
    case Qt::Key_PageDown: moveCaret(m_current + page, keys); break;
    case Qt::Key_Home: moveCaret(0, keys); break;
    case Qt::Key_End: moveCaret(m_count - 1, keys); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        windowMessages::sendMessage(m_hwnd, messageCodes::HScroll,
                                    event->key() == Qt::Key_Left ? messageCodes::LineUp : messageCodes::LineDown, 0);
        break;
    default:
        // A character key types its character, as the system's translation
        // of key messages does; a key made of a Char message does not again.
        if (event->key() != Qt::Key_unknown && !event->text().isEmpty())
            windowMessages::sendMessage(m_hwnd, messageCodes::Char, event->text().at(0).unicode(), 0);
        // Ignored so the key still propagates to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
}

void ListBoxWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The container is fitted and laid out first, because updateBars reads the client area's new
    // size.
    m_bars->setGeometry(rect());
    m_bars->layOut();
    updateBars();
}

void ListBoxWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so the caret row's focus state appears or clears.
    clientArea()->update();
}

void ListBoxWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    clientArea()->update();
}
