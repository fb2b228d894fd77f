#include "controls/tvxOwnerLBox1.h"

#include "core/DialogFont.h"
#include "controls/ControlError.h"
#include "controls/PropertyBag.h"
#include "controls/tvxOwnerLBox1Paint.h"
#include "platform/IRecordset.h"
#include "platform/mSubClass.h"
#include "system/messageCodes.h"
#include "system/widgets/childWindows.h"
#include "system/widgets/scrollBars.h"

#include <QGuiApplication>
#include <QScopeGuard>

#include <cmath>

namespace lb = listBoxControl;

namespace {

constexpr const char* kSource = "tvxLBox";
constexpr int kListId = 1;
// The header as the control was designed: 450 hundredths of a millimetre.
constexpr int kHeaderHeight = 17;
constexpr int kHeaderWidth = 520;
// The style of the list window: a visible child with both scroll bars,
// starting a group and reached by Tab, telling its parent of clicks, rows
// of one height drawn by the parent, its height kept as given, no data.
constexpr std::uint32_t kListStyle = 0x50332111;

int shiftState()
{
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

} // namespace

tvxOwnerLBox1::tvxOwnerLBox1(QWidget* parent, Host host)
    : QWidget(parent), m_hwnd(windowMessages::handleOf(this)), m_running(host == Host::Running)
{
    setObjectName(QStringLiteral("tvxOwnerLBox1"));
    setFocusPolicy(Qt::StrongFocus);
    mSubClass::SubClassWindow(m_hwnd, *this);

    // The header as saved with the control: no reordering, the classic font.
    tvxHC = new tvxHeader(this, host);
    tvxHC->setObjectName(QStringLiteral("tvxHC"));
    tvxHC->setDragReOrderColumns(false);
    tvxHC->setFont(DialogFont::plain());
    tvxHC->setGeometry(0, 0, m_running ? kHeaderWidth : width(), kHeaderHeight);
    connect(tvxHC, &tvxHeader::ColumnWidthChanged, this, [this](int&, int) { headerWidthChanged(); });
    connect(tvxHC, &tvxHeader::ColumnEndDrag, this,
            [this](int, int) { childWindows::RedrawWindow(m_list, childWindows::RdwInvalidate); });
    if (m_running) {
        tvxHC->AddColumn(QStringLiteral("Code"), 70, headerControl::AlignRight);
        tvxHC->AddColumn(QStringLiteral("Ville"), 300, headerControl::AlignLeft);
        tvxHC->AddColumn(QStringLiteral("Département"), 150, headerControl::AlignLeft);
    }
    createListWindow();
}

tvxOwnerLBox1::~tvxOwnerLBox1()
{
    destroyListWindow();
    mSubClass::UnSubClassWindow(m_hwnd);
    gdi::DeleteObject(m_background);
}

void tvxOwnerLBox1::changed(const QString& name)
{
    if (!m_loading)
        Q_EMIT propertyChanged(name);
}

int tvxOwnerLBox1::headerHeight() const
{
    return tvxHC->height();
}

void tvxOwnerLBox1::createListWindow()
{
    const std::uint32_t exStyle =
        layoutDirection() == Qt::RightToLeft ? childWindows::ExRtlReading | childWindows::ExLeftScrollBar : 0;
    // Several rows can be chosen with Shift and Ctrl when MultiSelect is set.
    const std::uint32_t style = kListStyle | (m_multiSelect ? lb::ExtendedSel : 0);
    m_list = childWindows::CreateWindowEx(exStyle, QString::fromLatin1(lb::ClassName), QString(), style, 0,
                                          headerHeight(), width(), std::max(0, height() - headerHeight()), m_hwnd,
                                          kListId);
    if (!m_list)
        throw ControlError(ControlError::ObjectError, QString::fromLatin1(kSource),
                           QStringLiteral("Impossible de créer la ListBox."));
    windowMessages::sendMessage(m_list, messageCodes::SetFont, gdi::fontHandle(font()), 1);
    if (m_running) {
        mSubClass::SubClassWindow(m_list, *this);
        m_listSubclassed = true;
        windowMessages::sendMessage(m_list, lb::SetHorizontalExtent, windowMessages::WParam(tvxHC->width()), 0);
    }
    if (auto* list = qobject_cast<QWidget*>(windowMessages::windowOf(m_list))) {
        list->setObjectName(QStringLiteral("lstRows"));
        setFocusProxy(list);
    }
}

void tvxOwnerLBox1::destroyListWindow()
{
    if (!m_list)
        return;
    if (m_listSubclassed)
        mSubClass::UnSubClassWindow(m_list);
    m_listSubclassed = false;
    setFocusProxy(nullptr);
    childWindows::DestroyWindow(m_list);
    m_list = 0;
}

void tvxOwnerLBox1::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    changed(QStringLiteral("BackColor"));
    relayOut();
}

void tvxOwnerLBox1::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    changed(QStringLiteral("ForeColor"));
    relayOut();
}

void tvxOwnerLBox1::setItems(std::shared_ptr<IRecordset> items)
{
    m_items = std::move(items);
    int count = 0;
    if (m_items && m_items->RecordCount() > 0) {
        // Some record sets know their count only once they have been to their end.
        m_items->MoveLast();
        m_items->MoveFirst();
        count = m_items->RecordCount();
    }
    m_itemCount = count;
    windowMessages::sendMessage(m_list, lb::ResetContent, 0, 0);
    windowMessages::sendMessage(m_list, lb::SetCount, windowMessages::WParam(count), 0);
}

bool tvxOwnerLBox1::EnsureVisible(int Index)
{
    return windowMessages::sendMessage(m_list, lb::SetTopIndex, windowMessages::WParam(Index), 0) != lb::Err;
}

bool tvxOwnerLBox1::Selected(int Index) const
{
    // A row the list does not have is not selected.
    return windowMessages::sendMessage(m_list, lb::GetSel, windowMessages::WParam(Index), 0) > 0;
}

void tvxOwnerLBox1::setSelected(int Index, bool state)
{
    if (m_multiSelect)
        windowMessages::sendMessage(m_list, lb::SetSel, state ? windowMessages::WParam(-1) : 0, Index);
    else
        windowMessages::sendMessage(m_list, lb::SetCurSel, windowMessages::WParam(Index), 0);
}

int tvxOwnerLBox1::SelectedItemsCount() const
{
    if (!m_multiSelect)
        throw ControlError(ControlError::InvalidArgument, QString::fromLatin1(kSource),
                           QStringLiteral("Disponible seulement en mode de sélection multiple."));
    return int(windowMessages::sendMessage(m_list, lb::GetSelCount, 0, 0));
}

int tvxOwnerLBox1::ListIndex() const
{
    return int(windowMessages::sendMessage(m_list, lb::GetCurSel, 0, 0));
}

void tvxOwnerLBox1::setMultiSelect(bool value)
{
    if (value == m_multiSelect)
        return;
    m_multiSelect = value;
    destroyListWindow();
    createListWindow();
    // The new list has no rows until Items is set again.
    m_itemCount = 0;
    changed(QStringLiteral("MultiSelect"));
}

int tvxOwnerLBox1::GetTopIndex() const
{
    return int(windowMessages::sendMessage(m_list, lb::GetTopIndex, 0, 0));
}

bool tvxOwnerLBox1::SetTopIndex(int Index)
{
    return windowMessages::sendMessage(m_list, lb::SetTopIndex, windowMessages::WParam(Index), 0) != lb::Err;
}

int tvxOwnerLBox1::HitTest(float Y) const
{
    if (m_itemCount == 0 || m_itemHeight <= 0)
        return -1;
    const double y = double(Y) - headerHeight();
    if (!std::isfinite(y) || y < 0)
        return -1;
    // Rows share their edges: a point on one belongs to the row above it.
    const int below = y == 0 ? 0 : int(std::ceil(y / m_itemHeight)) - 1;
    const long long row = (long long)GetTopIndex() + below;
    return row < m_itemCount ? int(row) : -1;
}

void tvxOwnerLBox1::writeProperties(PropertyBag& bag) const
{
    bag.writeProperty(QStringLiteral("BackColor"), m_backColor, DefaultBackColor);
    bag.writeProperty(QStringLiteral("ForeColor"), m_foreColor, DefaultForeColor);
    bag.writeProperty(QStringLiteral("MultiSelect"), m_multiSelect, false);
}

void tvxOwnerLBox1::readProperties(const PropertyBag& bag)
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    setBackColor(bag.readProperty(QStringLiteral("BackColor"), DefaultBackColor).toUInt());
    setForeColor(bag.readProperty(QStringLiteral("ForeColor"), DefaultForeColor).toUInt());
    setMultiSelect(bag.readProperty(QStringLiteral("MultiSelect"), false).toBool());
}

void tvxOwnerLBox1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayOut();
}

void tvxOwnerLBox1::relayOut()
{
    childWindows::MoveWindow(m_list, 0, headerHeight(), width(), std::max(0, height() - headerHeight()), false);
    childWindows::RedrawWindow(m_list, childWindows::RdwInvalidate | childWindows::RdwNoErase);
}

void tvxOwnerLBox1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        windowMessages::sendMessage(m_list, messageCodes::SetFont, gdi::fontHandle(font()), 1);
}

void tvxOwnerLBox1::headerWidthChanged()
{
    int sum = 0;
    const int columns = tvxHC->ColumnCount();
    for (int c = 0; c < columns; ++c)
        sum += tvxHC->ColumnWidth(c);
    tvxHC->resize(sum, tvxHC->height());
    windowMessages::sendMessage(m_list, lb::SetHorizontalExtent, windowMessages::WParam(sum), 0);
    childWindows::RedrawWindow(m_list, childWindows::RdwInvalidate);
    followHorizontalScroll();
}

void tvxOwnerLBox1::followHorizontalScroll()
{
    scrollBars::ScrollInfo info;
    info.mask = scrollBars::MaskPos;
    if (scrollBars::GetScrollInfo(m_list, scrollBars::Horizontal, info))
        tvxHC->move(-info.pos, tvxHC->y());
}

windowMessages::Result tvxOwnerLBox1::Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                              windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    if (hwnd == m_list && m_list)
        return listMessage(hwnd, msg, wParam, lParam);
    return ownMessage(hwnd, msg, wParam, lParam);
}

windowMessages::Result tvxOwnerLBox1::ownMessage(windowMessages::Handle hwnd, windowMessages::Message msg,
                                                 windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    switch (msg) {
    case messageCodes::Command: {
        const int code = mSubClass::HiWord(std::int32_t(wParam));
        if (code == lb::SelChange)
            Q_EMIT Click();
        else if (code == lb::DblClk)
            Q_EMIT DblClick();
        return 0;
    }
    case messageCodes::CtlColorListBox:
        gdi::DeleteObject(m_background);
        m_background = gdi::CreateSolidBrush(mSubClass::TranslateColor(m_backColor));
        return windowMessages::Result(m_background);
    case messageCodes::MeasureItem:
        if (lParam)
            measureRow(*reinterpret_cast<lb::MeasureItemStruct*>(lParam));
        return 0;
    case messageCodes::DrawItem:
        if (lParam)
            drawRow(*reinterpret_cast<const lb::DrawItemStruct*>(lParam));
        return 0;
    default:
        return mSubClass::CallOrgWndProc(hwnd, msg, wParam, lParam);
    }
}

windowMessages::Result tvxOwnerLBox1::listMessage(windowMessages::Handle hwnd, windowMessages::Message msg,
                                                  windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    // Keys reach the handlers first, who may change them before the list
    // gets them.
    switch (msg) {
    case messageCodes::KeyDown:
    case messageCodes::KeyUp: {
        int keyCode = int(wParam);
        int shift = shiftState();
        if (msg == messageCodes::KeyDown)
            Q_EMIT KeyDown(keyCode, shift);
        else
            Q_EMIT KeyUp(keyCode, shift);
        return mSubClass::CallOrgWndProc(hwnd, msg, windowMessages::WParam(keyCode), lParam);
    }
    case messageCodes::Char: {
        int keyAscii = int(wParam);
        Q_EMIT KeyPress(keyAscii);
        return mSubClass::CallOrgWndProc(hwnd, msg, windowMessages::WParam(keyAscii), lParam);
    }
    default:
        break;
    }

    const windowMessages::Result answer = mSubClass::CallOrgWndProc(hwnd, msg, wParam, lParam);
    const auto x = float(mSubClass::LoWord(std::int32_t(lParam)));
    const auto y = float(mSubClass::HiWord(std::int32_t(lParam)) + headerHeight());
    switch (msg) {
    case messageCodes::HScroll:
        followHorizontalScroll();
        break;
    case messageCodes::VScroll:
        Q_EMIT Scroll();
        break;
    case messageCodes::LButtonDown:
        Q_EMIT MouseDown(1, x, y);
        break;
    case messageCodes::RButtonDown:
        Q_EMIT MouseDown(2, x, y);
        break;
    case messageCodes::LButtonUp:
        Q_EMIT MouseUp(1, x, y);
        break;
    case messageCodes::RButtonUp:
        Q_EMIT MouseUp(2, x, y);
        break;
    default:
        break;
    }
    return answer;
}

void tvxOwnerLBox1::measureRow(lb::MeasureItemStruct& mis)
{
    m_itemHeight = tvxOwnerLBox1Paint::rowHeight();
    mis.itemHeight = std::uint32_t(m_itemHeight);
}

void tvxOwnerLBox1::drawRow(const lb::DrawItemStruct& dis)
{
    tvxOwnerLBox1Paint::Look look;
    for (int column = 0; column < 3; ++column) {
        try {
            look.columnWidths[std::size_t(column)] = tvxHC->ColumnWidth(column);
        } catch (...) {
        }
    }
    look.background = m_background;
    look.foreColor = m_foreColor;
    tvxOwnerLBox1Paint::drawRow(dis, m_items.get(), look);
}
