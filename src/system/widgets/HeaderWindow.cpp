/*
 * Implements a column-header widget driven by window messages. classProc finds the widget behind a
 * handle, and handle passes item requests to insertItem, deleteItem, getItem, setItem and layout.
 * Columns are stored by item index in m_columns, while m_order maps display positions to those
 * indexes, so the geometry helpers walk m_order and sum widths to find edges, dividers and drop
 * positions. The mouse handlers run a small state machine in m_mode. Each user action is first
 * sent to the parent as a notification, and QPointer checks confirm the widget survived before its
 * state is touched.
 */
#include "system/widgets/HeaderWindow.h"

#include "system/messageCodes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionHeader>

#include <algorithm>

namespace hc = headerControl;
using windowMessages::Result;

HeaderWindow::HeaderWindow(QWidget* parent, std::uint32_t style, int id)
    : QWidget(parent), m_hwnd(windowMessages::handleOf(this)), m_parent(windowMessages::handleOf(parent)), m_id(id)
{
    setObjectName(QString::fromLatin1(hc::ClassName));
    setFocusPolicy(Qt::NoFocus);
    // The pointer is followed for the divider's cursor and the hot title.
    setMouseTracking(true);
    // Messages for this handle now reach handle. m_style changes only when handle receives
    // StyleChanged, not here.
    windowMessages::setWindowProc(m_hwnd, &HeaderWindow::classProc);
    windowMessages::setWindowLong(m_hwnd, windowMessages::GwlStyle, std::int32_t(style));
}

HeaderWindow::~HeaderWindow() = default;

Result HeaderWindow::classProc(windowMessages::Handle hwnd, windowMessages::Message msg, windowMessages::WParam wParam,
                               windowMessages::LParam lParam)
{
    // A handle with no widget, or one that is not a HeaderWindow, falls back to the default
    // procedure.
    auto* self = qobject_cast<HeaderWindow*>(windowMessages::windowOf(hwnd));
    if (!self)
        return windowMessages::defWindowProc(hwnd, msg, wParam, lParam);
    return self->handle(msg, wParam, lParam);
}

Result HeaderWindow::handle(windowMessages::Message msg, windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    // lParam is read as an item pointer up front. Only the item cases use it, and they treat a
    // null pointer as failure.
    auto* item = reinterpret_cast<hc::Item*>(lParam);
    switch (msg) {
    case hc::GetItemCount:
        return count();
    case hc::InsertItem:
        // wParam carries the item index. InsertItem answers the new index, or -1 on failure.
        return item ? insertItem(int(std::intptr_t(wParam)), *item) : -1;
    case hc::DeleteItem:
        return deleteItem(int(std::intptr_t(wParam))) ? 1 : 0;
    case hc::GetItem:
        return item && getItem(int(std::intptr_t(wParam)), *item) ? 1 : 0;
    case hc::SetItem:
        return item && setItem(int(std::intptr_t(wParam)), *item) ? 1 : 0;
    case hc::Layout:
        return lParam ? layout(*reinterpret_cast<hc::LayoutRequest*>(lParam)) : 0;
    case hc::SetImageList: {
        const auto previous = m_imageList;
        // The answer is the previous handle. Nothing here releases either list.
        m_imageList = imageLists::Handle(lParam);
        update();
        return Result(previous);
    }
    case messageCodes::SetFont:
        // A font handle that gdi cannot resolve leaves the font unchanged. A nonzero lParam asks
        // for a repaint.
        if (const auto font = gdi::fontOf(gdi::Font(wParam)))
            setFont(*font);
        if (lParam)
            update();
        return 0;
    case messageCodes::StyleChanged:
        // Only a change of the style word is taken. Turning HotTrack off clears the hot title so
        // it is no longer drawn highlighted.
        if (std::intptr_t(wParam) == windowMessages::GwlStyle && lParam) {
            m_style = reinterpret_cast<windowMessages::StyleStruct*>(lParam)->styleNew;
            if (!has(hc::HotTrack))
                m_hot = -1;
            update();
        }
        return 0;
    default:
        return windowMessages::defWindowProc(m_hwnd, msg, wParam, lParam);
    }
}

Result HeaderWindow::insertItem(int index, const hc::Item& item)
{
    if (index < 0)
        return -1;
    // An index past the end appends, e.g. index 9 into three columns inserts at 3.
    index = std::min(index, count());
    Column c;
    if (item.mask & hc::MaskWidth)
        c.width = std::max(0, int(item.cxy));
    if ((item.mask & hc::MaskText) && item.pszText)
        c.text = QString::fromUtf16(item.pszText);
    // With text but no MaskFormat, the column gets FormatString so paint shows its text. With
    // neither, fmt stays 0 and no text is drawn.
    if (item.mask & hc::MaskFormat)
        c.fmt = item.fmt;
    else if (item.mask & hc::MaskText)
        c.fmt = hc::FormatString;
    if (item.mask & hc::MaskExtraData)
        c.extraData = item.lParam;
    if (item.mask & hc::MaskImage)
        c.image = item.iImage;
    // The order is clamped against the old count, which is a valid insert position in m_order.
    // Existing indexes at or above the new one are shifted up so m_order keeps naming the same
    // columns. Example: order {1,0}, insert at 1 without MaskOrder gives {2,0}, then {2,1,0}.
    const int order = (item.mask & hc::MaskOrder) ? std::clamp(int(item.iOrder), 0, count()) : index;
    for (int& i : m_order)
        if (i >= index)
            ++i;
    m_columns.insert(m_columns.begin() + index, c);
    m_order.insert(m_order.begin() + order, index);
    update();
    return index;
}

bool HeaderWindow::deleteItem(int index)
{
    if (index < 0 || index >= count())
        return false;
    // A press, track or drag on the deleted column is abandoned. Indexes above the removed one
    // then drop by one to stay valid.
    if (m_item == index)
        m_mode = Mode::None;
    m_columns.erase(m_columns.begin() + index);
    std::erase(m_order, index);
    for (int& i : m_order)
        if (i > index)
            --i;
    // The hot index may now name another column, so it is cleared.
    m_hot = -1;
    update();
    return true;
}

bool HeaderWindow::getItem(int index, hc::Item& item) const
{
    if (index < 0 || index >= count())
        return false;
    const Column& c = m_columns[std::size_t(index)];
    if (item.mask & hc::MaskWidth)
        item.cxy = c.width;
    // Copies at most cchTextMax - 1 UTF-16 units and always terminates. A buffer of size 1 gets
    // only the terminator, and a size of 0 or a null buffer is left untouched.
    if ((item.mask & hc::MaskText) && item.pszText && item.cchTextMax > 0) {
        const qsizetype n = std::min<qsizetype>(c.text.size(), item.cchTextMax - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(c.text.utf16()), n, item.pszText);
        item.pszText[n] = u'\0';
    }
    if (item.mask & hc::MaskFormat)
        item.fmt = c.fmt;
    if (item.mask & hc::MaskExtraData)
        item.lParam = c.extraData;
    if (item.mask & hc::MaskImage)
        item.iImage = c.image;
    if (item.mask & hc::MaskOrder)
        item.iOrder = int(std::find(m_order.begin(), m_order.end(), index) - m_order.begin());
    return true;
}

bool HeaderWindow::setItem(int index, const hc::Item& item)
{
    if (index < 0 || index >= count())
        return false;
    Column& c = m_columns[std::size_t(index)];
    if (item.mask & hc::MaskWidth)
        c.width = std::max(0, int(item.cxy));
    if (item.mask & hc::MaskText)
        c.text = item.pszText ? QString::fromUtf16(item.pszText) : QString();
    if (item.mask & hc::MaskFormat)
        c.fmt = item.fmt;
    if (item.mask & hc::MaskExtraData)
        c.extraData = item.lParam;
    if (item.mask & hc::MaskImage)
        c.image = item.iImage;
    // The order is applied after the other fields and goes through moveToOrder, which clamps it.
    if (item.mask & hc::MaskOrder)
        moveToOrder(index, item.iOrder);
    update();
    return true;
}

void HeaderWindow::moveToOrder(int index, int order)
{
    // The index is removed first and the position is clamped to the shortened list. So order 99
    // moves the column last, and a negative order moves it first.
    std::erase(m_order, index);
    m_order.insert(m_order.begin() + std::clamp(order, 0, int(m_order.size())), index);
}

Result HeaderWindow::layout(hc::LayoutRequest& request) const
{
    if (!request.prc || !request.pwpos)
        return 0;
    // The header takes the full width of the given rectangle and is the font's line height plus 6
    // tall. The rectangle's top then moves below it. Example: line height 16 gives a header 22
    // high, and top 0 becomes 22.
    const int height = fontMetrics().height() + 6;
    *request.pwpos = hc::WindowPos{m_hwnd, 0, request.prc->left, request.prc->top, request.prc->width(), height, 0};
    request.prc->top += height;
    return 1;
}

int HeaderWindow::itemLeft(int index) const
{
    int left = 0;
    // Sums the widths of titles shown before index, in display order. An index missing from
    // m_order gets the total width.
    for (int i : m_order) {
        if (i == index)
            return left;
        left += itemWidth(i);
    }
    return left;
}

int HeaderWindow::dividerAt(int x) const
{
    constexpr int kReach = 3;
    int found = -1;
    int right = 0;
    // The last divider within reach, so that a column dragged to no width
    // can be widened again.
    for (int i : m_order) {
        right += itemWidth(i);
        if (std::abs(x - right) <= kReach)
            found = i;
    }
    return found;
}

int HeaderWindow::itemAt(int x) const
{
    int left = 0;
    for (int i : m_order) {
        // Titles of zero width never match. An x left of 0 or past the last edge gives -1.
        if (x >= left && x < left + itemWidth(i))
            return i;
        left += itemWidth(i);
    }
    return -1;
}

int HeaderWindow::dropOrder(int x) const
{
    int left = 0;
    // Answers the first display position whose right edge lies beyond x, and the last position
    // past the end. Example: widths 40 and 60 give 0 for x = 30, 1 for x = 70 and 1 for x = 200.
    for (int p = 0; p < int(m_order.size()); ++p) {
        left += itemWidth(m_order[std::size_t(p)]);
        if (x < left)
            return p;
    }
    return std::max(0, count() - 1);
}

Result HeaderWindow::notify(int code, int item, int button, hc::Item* pitem)
{
    hc::NmHeader nm;
    nm.hdr = hc::NmHdr{m_hwnd, std::uintptr_t(m_id), code};
    nm.iItem = item;
    nm.iButton = button;
    nm.pitem = pitem;
    // Callers read the parent's answer. A nonzero answer to BeginTrack, Track, BeginDrag or
    // EndDrag refuses that action.
    return windowMessages::sendMessage(m_parent, messageCodes::Notify, windowMessages::WParam(m_id),
                                       reinterpret_cast<windowMessages::LParam>(&nm));
}

void HeaderWindow::mousePressEvent(QMouseEvent* event)
{
    // A press while another action is under way is ignored.
    if (event->button() != Qt::LeftButton || m_mode != Mode::None)
        return;
    const int x = event->position().toPoint().x();
    QPointer<HeaderWindow> alive(this);
    // A divider takes precedence over the title under it. The alive check covers a parent that
    // destroyed the header while handling BeginTrack.
    if (const int divider = dividerAt(x); divider >= 0) {
        hc::Item item;
        item.mask = hc::MaskWidth;
        item.cxy = itemWidth(divider);
        if (notify(hc::BeginTrack, divider, 0, &item) != 0 || !alive)
            return;
        m_mode = Mode::Tracking;
        m_item = divider;
        // m_grab keeps the pointer's offset from the divider so the width does not jump. Example:
        // a press at 103 on a divider at 100 gives grab 3, and moving to 153 sets a width of 150
        // for a title starting at 0.
        m_grab = x - itemRight(divider);
        m_startWidth = m_trackWidth = itemWidth(divider);
    } else if (const int pressed = itemAt(x); pressed >= 0) {
        m_mode = Mode::Pressed;
        m_item = pressed;
        m_pressX = x;
    }
    update();
}

void HeaderWindow::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    QPointer<HeaderWindow> alive(this);
    switch (m_mode) {
    case Mode::Tracking: {
        // The width is never negative. An unchanged width sends no Track.
        const int width = std::max(0, x - m_grab - itemLeft(m_item));
        if (width == m_trackWidth)
            return;
        hc::Item item;
        item.mask = hc::MaskWidth;
        item.cxy = width;
        if (notify(hc::Track, m_item, 0, &item) != 0) {
            // A refused Track ends tracking and restores the starting width. The mode check after
            // it covers a parent that ended tracking itself during the notification.
            if (alive)
                endTracking(false);
            return;
        }
        if (!alive || m_mode != Mode::Tracking)
            return;
        m_trackWidth = width;
        // With FullDrag the column resizes live. Otherwise only a marker line moves until release.
        if (has(hc::FullDrag))
            m_columns[std::size_t(m_item)].width = width;
        break;
    }
    case Mode::Pressed:
        // A press becomes a drag only with DragDrop, and only once the pointer has moved the
        // system drag distance sideways. A refused BeginDrag returns to None, so the release
        // reports no click.
        if (has(hc::DragDrop) && std::abs(x - m_pressX) >= QApplication::startDragDistance()) {
            const bool headerDrags = notify(hc::BeginDrag, m_item) == 0;
            if (!alive)
                return;
            m_mode = headerDrags ? Mode::Dragging : Mode::None;
            m_dragX = x;
        }
        break;
    case Mode::Dragging:
        m_dragX = x;
        break;
    case Mode::None: {
        // With nothing pressed, the cursor follows dividers, and the hot title repaints only when
        // it changes.
        setCursor(dividerAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        const int hot = has(hc::HotTrack) ? itemAt(x) : -1;
        if (hot == m_hot)
            return;
        m_hot = hot;
        break;
    }
    }
    update();
}

void HeaderWindow::endTracking(bool apply)
{
    // The column is saved and the mode reset before notifying, so anything run during EndTrack
    // sees no tracking. The count check covers columns removed meanwhile. Without apply, the
    // starting width returns.
    const int column = m_item;
    m_mode = Mode::None;
    if (apply) {
        hc::Item item;
        item.mask = hc::MaskWidth;
        item.cxy = m_trackWidth;
        QPointer<HeaderWindow> alive(this);
        notify(hc::EndTrack, column, 0, &item);
        if (!alive)
            return;
    }
    if (column >= 0 && column < count())
        m_columns[std::size_t(column)].width = apply ? m_trackWidth : m_startWidth;
    update();
}

void HeaderWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    QPointer<HeaderWindow> alive(this);
    if (event->button() == Qt::RightButton) {
        // A right release inside the header reports the title under it, or -1 between titles, with
        // button 1.
        if (rect().contains(at))
            notify(messageCodes::NmRClick, itemAt(at.x()), 1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The mode is taken and reset before any notification, so the parent sees an idle header.
    const Mode mode = std::exchange(m_mode, Mode::None);
    switch (mode) {
    case Mode::Tracking:
        m_mode = Mode::Tracking;
        endTracking(true);
        return;
    case Mode::Pressed:
        // A click is reported only with Buttons, and only if the release lands on the title that
        // was pressed.
        if (has(hc::Buttons) && itemAt(at.x()) == m_item)
            notify(hc::ItemClick, m_item, 0);
        break;
    case Mode::Dragging: {
        // Dropped well away from the header: nowhere.
        const bool near = at.y() >= -height() && at.y() < 2 * height();
        hc::Item item;
        item.mask = hc::MaskOrder;
        // -1 tells the parent the drop landed nowhere. The parent may rewrite iOrder before
        // answering, and any non-negative value left there is where the column moves.
        item.iOrder = near ? dropOrder(at.x()) : -1;
        const int dragged = m_item;
        if (notify(hc::EndDrag, dragged, 0, &item) == 0 && alive && item.iOrder >= 0 && dragged < count())
            moveToOrder(dragged, item.iOrder);
        break;
    }
    case Mode::None:
        break;
    }
    if (alive)
        update();
}

void HeaderWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->position().toPoint().x();
    // A double-click ends any press state. The divider again wins over the title, and title
    // double-clicks need Buttons.
    m_mode = Mode::None;
    if (const int divider = dividerAt(x); divider >= 0)
        notify(hc::DividerDblClick, divider);
    else if (const int item = itemAt(x); item >= 0 && has(hc::Buttons))
        notify(hc::ItemDblClick, item, 0);
}

void HeaderWindow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Leaving clears the hot title so it stops drawing highlighted.
    if (m_hot >= 0) {
        m_hot = -1;
        update();
    }
}

void HeaderWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    int left = 0;
    // Titles are drawn in display order, and opt.section is the display position, not the item
    // index.
    const int shown = int(m_order.size());
    for (int position = 0; position < shown; ++position) {
        const int index = m_order[std::size_t(position)];
        const Column& c = m_columns[std::size_t(index)];
        QStyleOptionHeader opt;
        opt.initFrom(this);
        opt.rect = QRect(left, 0, c.width, height());
        opt.section = position;
        opt.position = shown == 1 ? QStyleOptionHeader::OnlyOneSection
                       : position == 0 ? QStyleOptionHeader::Beginning
                       : position == shown - 1 ? QStyleOptionHeader::End
                                               : QStyleOptionHeader::Middle;
        if (c.fmt & hc::FormatString)
            opt.text = c.text;
        const int align = c.fmt & hc::AlignMask;
        opt.textAlignment = Qt::AlignVCenter
                            | (align == hc::AlignRight ? Qt::AlignRight
                               : align == hc::AlignCenter ? Qt::AlignHCenter
                                                          : Qt::AlignLeft);
        // An image needs FormatImage and an image list. A missing image leaves no icon.
        if ((c.fmt & hc::FormatImage) && m_imageList) {
            const QImage image = imageLists::image(m_imageList, c.image);
            if (!image.isNull())
                opt.icon = QIcon(QPixmap::fromImage(image));
            opt.iconAlignment = (c.fmt & hc::FormatImageOnRight) ? Qt::AlignRight : Qt::AlignLeft;
        }
        // Buttons draws titles raised and the pressed one sunken. The hot highlight shows only
        // when nothing is pressed.
        opt.state |= has(hc::Buttons) ? QStyle::State_Raised : QStyle::State_None;
        if (m_mode == Mode::Pressed && m_item == index && has(hc::Buttons))
            opt.state |= QStyle::State_Sunken;
        if (m_hot == index && m_mode == Mode::None)
            opt.state |= QStyle::State_MouseOver;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        left += c.width;
    }
    // Space right of the last title is drawn as the style's empty header area.
    if (left < width()) {
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = QRect(left, 0, width() - left, height());
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &opt, &p, this);
    }
    const QColor mark = palette().color(QPalette::WindowText);
    // Without FullDrag, the tracked width shows as a one-pixel line at the would-be divider.
    if (m_mode == Mode::Tracking && !has(hc::FullDrag))
        p.fillRect(itemLeft(m_item) + m_trackWidth, 0, 1, height(), mark);
    if (m_mode == Mode::Dragging) {
        // Where the title would go, and the title following the pointer.
        p.fillRect(itemLeft(m_order[std::size_t(dropOrder(m_dragX))]), 0, 2, height(), mark);
        // The ghost is half opaque, centred on the pointer and as wide as the dragged title.
        p.setOpacity(0.5);
        p.fillRect(m_dragX - itemWidth(m_item) / 2, 0, itemWidth(m_item), height(), palette().color(QPalette::Dark));
    }
}
