#include "controls/tvxHeader.h"

#include "controls/ControlError.h"
#include "controls/IImageListObject.h"
#include "controls/PropertyBag.h"
#include "platform/mSubClass.h"
#include "system/gdi.h"
#include "system/messageCodes.h"
#include "system/widgets/childWindows.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>

#include <array>

namespace hc = headerControl;

namespace {

constexpr const char* kSource = "tvxHeader";
const std::uint32_t kVisibleChild = childWindows::Child | childWindows::Visible;

[[noreturn]] void invalidArgument(const QString& description = QString())
{
    throw ControlError(ControlError::InvalidArgument, QString::fromLatin1(kSource), description);
}

QString imageListError()
{
    return QStringLiteral("Erreur dans l'initialisation de la liste d'images.");
}

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

tvxHeader::tvxHeader(QWidget* parent, Host host) : QWidget(parent), m_hwnd(windowMessages::handleOf(this))
{
    setObjectName(QStringLiteral("tvxHeader"));
    std::uint32_t style = kVisibleChild;
    if (m_hotTrack)
        style |= hc::HotTrack;
    if (m_dragReOrder)
        style |= hc::DragDrop;
    if (m_hasButtons)
        style |= hc::Buttons;
    if (m_fullDrag)
        style |= hc::FullDrag;
    m_header = childWindows::CreateWindowEx(0, QString::fromLatin1(hc::ClassName), QString(), style, 0, 0, width(),
                                            height(), m_hwnd, 0);
    mSubClass::SubClassWindow(m_hwnd, *this);
    mSubClass::SubClassWindow(m_header, *this);
    windowMessages::sendMessage(m_header, messageCodes::SetFont, gdi::fontHandle(font()), 1);
    if (host == Host::Design)
        AddColumn(QStringLiteral("Header Control"), 128, hc::AlignRight, 0, -1, false, -1);
}

tvxHeader::~tvxHeader()
{
    mSubClass::UnSubClassWindow(m_header);
    mSubClass::UnSubClassWindow(m_hwnd);
}

void tvxHeader::changed(const QString& name)
{
    if (!m_loading)
        Q_EMIT propertyChanged(name);
}

bool tvxHeader::getItem(int lColumn, hc::Item& item) const
{
    return windowMessages::sendMessage(m_header, hc::GetItem, windowMessages::WParam(lColumn),
                                       reinterpret_cast<windowMessages::LParam>(&item))
           != 0;
}

bool tvxHeader::setItem(int lColumn, hc::Item& item)
{
    return windowMessages::sendMessage(m_header, hc::SetItem, windowMessages::WParam(lColumn),
                                       reinterpret_cast<windowMessages::LParam>(&item))
           != 0;
}

void tvxHeader::setStyleBit(bool& field, bool value, std::uint32_t bit, const char* name)
{
    if (value == field)
        return;
    field = value;
    if (m_header) {
        std::uint32_t style = std::uint32_t(windowMessages::windowLong(m_header, windowMessages::GwlStyle));
        style = value ? style | bit : style & ~bit;
        windowMessages::setWindowLong(m_header, windowMessages::GwlStyle, std::int32_t(style));
    }
    changed(QString::fromLatin1(name));
}

void tvxHeader::setHasButtons(bool bHasButtons)
{
    setStyleBit(m_hasButtons, bHasButtons, hc::Buttons, "HasButtons");
}

void tvxHeader::setFullDrag(bool bFullDrag)
{
    setStyleBit(m_fullDrag, bFullDrag, hc::FullDrag, "FullDrag");
}

void tvxHeader::setHotTrack(bool bHotTrack)
{
    setStyleBit(m_hotTrack, bHotTrack, hc::HotTrack, "HotTrack");
}

void tvxHeader::setDragReOrderColumns(bool value)
{
    setStyleBit(m_dragReOrder, value, hc::DragDrop, "DragReOrderColumns");
}

void tvxHeader::setImageList(const QVariant& vImageList)
{
    if (isWholeNumber(vImageList)) {
        m_imageList = imageLists::Handle(vImageList.toULongLong());
        if (m_imageList)
            windowMessages::sendMessage(m_header, hc::SetImageList, 0, windowMessages::LParam(m_imageList));
        return;
    }
    auto* object = vImageList.canConvert<IImageListObject*>() ? vImageList.value<IImageListObject*>() : nullptr;
    if (!object)
        invalidArgument(imageListError());
    // Drawing makes such an object create its system image list.
    try {
        QImage scratch(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        gdi::DeviceContext dc(&painter, font());
        object->DrawFirstImage(dc);
    } catch (...) {
    }
    const auto handle = object->hImageList();
    if (!handle) {
        m_imageList = 0;
        invalidArgument(imageListError());
    }
    m_imageList = *handle;
    if (m_header && m_imageList)
        windowMessages::sendMessage(m_header, hc::SetImageList, 0, windowMessages::LParam(m_imageList));
}

int tvxHeader::ColumnIndex(int lColumn) const
{
    if (lColumn == m_dragColumn)
        return m_pendingPosition;
    hc::Item item;
    item.mask = hc::MaskOrder;
    return getItem(lColumn, item) ? item.iOrder : 0;
}

void tvxHeader::setColumnIndex(int lColumn, int lOrder)
{
    if (lOrder == ColumnIndex(lColumn))
        return;
    hc::Item item;
    item.mask = hc::MaskOrder;
    item.iOrder = lOrder;
    if (!setItem(lColumn, item))
        invalidArgument();
}

std::int32_t tvxHeader::ColumnExtraData(int lColumn) const
{
    hc::Item item;
    item.mask = hc::MaskExtraData;
    if (!getItem(lColumn, item))
        invalidArgument();
    return std::int32_t(item.lParam);
}

void tvxHeader::setColumnExtraData(int lColumn, std::int32_t lExtraData)
{
    hc::Item item;
    item.mask = hc::MaskExtraData;
    item.lParam = lExtraData;
    if (!setItem(lColumn, item))
        invalidArgument();
}

int tvxHeader::ColumnTextAlign(int lColumn) const
{
    hc::Item item;
    item.mask = hc::MaskFormat;
    return getItem(lColumn, item) ? item.fmt & 0x7 : 0;
}

void tvxHeader::setColumnTextAlign(int lColumn, int Align)
{
    hc::Item item;
    item.mask = hc::MaskFormat;
    if (!getItem(lColumn, item))
        return;
    item.fmt = (item.fmt & ~0x7) | (Align & 0x7);
    if (!setItem(lColumn, item))
        invalidArgument();
}

int tvxHeader::ColumnWidth(int lColumn) const
{
    if (lColumn == m_widthColumn)
        return m_pendingWidth;
    hc::Item item;
    item.mask = hc::MaskWidth;
    if (!getItem(lColumn, item))
        invalidArgument();
    return item.cxy;
}

void tvxHeader::setColumnWidth(int lColumn, int lWidthPixels)
{
    if (lWidthPixels == ColumnWidth(lColumn))
        return;
    hc::Item item;
    item.mask = hc::MaskWidth;
    item.cxy = lWidthPixels;
    if (!setItem(lColumn, item))
        invalidArgument();
    int column = lColumn;
    Q_EMIT ColumnWidthChanged(column, lWidthPixels);
}

int tvxHeader::ColumnImage(int lColumn) const
{
    hc::Item item;
    item.mask = hc::MaskFormat;
    if (!getItem(lColumn, item))
        return 0;
    if (!(item.fmt & hc::FormatImage))
        return -1;
    item.mask = hc::MaskImage;
    if (!getItem(lColumn, item))
        invalidArgument();
    return item.iImage;
}

void tvxHeader::setColumnImage(int lColumn, int lImage)
{
    if (lImage == ColumnImage(lColumn))
        return;
    hc::Item item;
    item.mask = hc::MaskFormat;
    if (!getItem(lColumn, item))
        return;
    if (m_imageList && lImage >= 0 && lImage < imageLists::GetImageCount(m_imageList)) {
        item.fmt |= hc::FormatImage;
        item.mask |= hc::MaskImage;
        item.iImage = lImage;
    } else {
        item.fmt &= ~hc::FormatImage;
    }
    if (!setItem(lColumn, item))
        invalidArgument();
}

bool tvxHeader::ColumnImageOnRight(int lColumn) const
{
    hc::Item item;
    item.mask = hc::MaskFormat;
    return getItem(lColumn, item) && (item.fmt & hc::FormatImageOnRight);
}

void tvxHeader::setColumnImageOnRight(int lColumn, bool bState)
{
    hc::Item item;
    item.mask = hc::MaskFormat;
    if (!getItem(lColumn, item))
        return;
    item.fmt = bState ? item.fmt | hc::FormatImageOnRight : item.fmt & ~hc::FormatImageOnRight;
    if (!setItem(lColumn, item))
        invalidArgument();
}

QString tvxHeader::ColumnHeader(int lColumn) const
{
    std::array<char16_t, 255> buffer{};
    hc::Item item;
    item.mask = hc::MaskText;
    item.pszText = buffer.data();
    item.cchTextMax = std::int32_t(buffer.size());
    if (!getItem(lColumn, item))
        invalidArgument();
    return QString::fromUtf16(buffer.data());
}

void tvxHeader::setColumnHeader(int lColumn, const QString& sText)
{
    // Written with its terminating NUL: an empty text is that NUL alone.
    std::u16string text(reinterpret_cast<const char16_t*>(sText.utf16()), std::size_t(sText.size()));
    hc::Item item;
    item.mask = hc::MaskText;
    item.pszText = text.data();
    item.cchTextMax = std::int32_t(std::max<qsizetype>(sText.size(), 1));
    if (!setItem(lColumn, item))
        invalidArgument();
}

void tvxHeader::RemoveColumn(int lColumn)
{
    windowMessages::sendMessage(m_header, hc::DeleteItem, windowMessages::WParam(lColumn), 0);
}

int tvxHeader::AddColumn(const QString& sText, int lWidth, int Align, std::int32_t lExtraData, int lImage,
                         bool bImageOnRight, int lInsertAfter)
{
    std::u16string text(reinterpret_cast<const char16_t*>(sText.utf16()), std::size_t(sText.size()));
    hc::Item item;
    item.mask = hc::MaskWidth | hc::MaskText | hc::MaskFormat | hc::MaskExtraData;
    item.fmt = Align | hc::FormatString;
    if (m_imageList && lImage >= 0 && lImage < imageLists::GetImageCount(m_imageList)) {
        item.mask |= hc::MaskImage;
        item.fmt |= hc::FormatImage;
        item.iImage = lImage;
    }
    if (bImageOnRight)
        item.fmt |= hc::FormatImageOnRight;
    item.cxy = lWidth;
    item.lParam = lExtraData;
    item.pszText = text.data();
    item.cchTextMax = std::int32_t(sText.size());
    const int position = lInsertAfter >= 0 ? lInsertAfter : ColumnCount() + 1;
    windowMessages::sendMessage(m_header, hc::InsertItem, windowMessages::WParam(position),
                                reinterpret_cast<windowMessages::LParam>(&item));
    return 0;
}

int tvxHeader::ColumnCount() const
{
    return int(windowMessages::sendMessage(m_header, hc::GetItemCount, 0, 0));
}

QFont tvxHeader::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void tvxHeader::writeProperties(PropertyBag& bag) const
{
    bag.writeProperty(QStringLiteral("Font"), font(), ambientFont());
    bag.writeProperty(QStringLiteral("HotTrack"), m_hotTrack, true);
    bag.writeProperty(QStringLiteral("DragReOrderColumns"), m_dragReOrder, true);
    bag.writeProperty(QStringLiteral("HasButtons"), m_hasButtons, true);
    bag.writeProperty(QStringLiteral("FullDrag"), m_fullDrag, false);
    bag.writeProperty(QStringLiteral("Enabled"), isEnabled(), true);
}

void tvxHeader::readProperties(const PropertyBag& bag)
{
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    setHotTrack(bag.readProperty(QStringLiteral("HotTrack"), true).toBool());
    setDragReOrderColumns(bag.readProperty(QStringLiteral("DragReOrderColumns"), true).toBool());
    setHasButtons(bag.readProperty(QStringLiteral("HasButtons"), true).toBool());
    setFullDrag(bag.readProperty(QStringLiteral("FullDrag"), false).toBool());
    setFont(bag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void tvxHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_header)
        childWindows::MoveWindow(m_header, 0, 0, width(), height(), true);
}

void tvxHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        windowMessages::sendMessage(m_header, messageCodes::SetFont, gdi::fontHandle(font()), 1);
        changed(QStringLiteral("Font"));
    } else if (event->type() == QEvent::EnabledChange) {
        changed(QStringLiteral("Enabled"));
    }
}

windowMessages::Result tvxHeader::Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                          windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    if (hwnd == m_header && msg == hc::Layout) {
        // The header lies along the top of what it is offered, as wide as
        // the control, 20 pixels high.
        auto* request = reinterpret_cast<hc::LayoutRequest*>(lParam);
        if (request && request->prc && request->pwpos) {
            *request->pwpos = hc::WindowPos{m_header, 0, request->prc->left, request->prc->top, width(), 20, 0};
            request->prc->top += 20;
        }
        return 1;
    }
    if (hwnd == m_hwnd && msg == messageCodes::Notify && lParam) {
        const auto& nm = *reinterpret_cast<const hc::NmHeader*>(lParam);
        if (nm.hdr.hwndFrom == m_header)
            return notification(nm, hwnd, wParam, lParam);
    }
    return mSubClass::CallOrgWndProc(hwnd, msg, wParam, lParam);
}

windowMessages::Result tvxHeader::notification(const hc::NmHeader& nm, windowMessages::Handle hwnd,
                                               windowMessages::WParam wParam, windowMessages::LParam lParam)
{
    int column = nm.iItem;
    switch (nm.hdr.code) {
    case messageCodes::NmRClick: {
        int x = windowMessages::messagePos().x();
        int y = windowMessages::messagePos().y();
        childWindows::ScreenToClient(m_header, x, y);
        float fx = float(x), fy = float(y);
        Q_EMIT RightClick(fx, fy);
        return 0;
    }
    case hc::EndDrag: {
        const windowMessages::Result answer = mSubClass::CallOrgWndProc(hwnd, messageCodes::Notify, wParam, lParam);
        if (nm.pitem && nm.pitem->iOrder > -1) {
            m_dragColumn = column;
            m_pendingPosition = nm.pitem->iOrder;
            const auto clear = qScopeGuard([this] { m_dragColumn = -1; });
            Q_EMIT ColumnEndDrag(column, nm.pitem->iOrder);
        }
        return answer;
    }
    case hc::BeginDrag:
        Q_EMIT ColumnBeginDrag(column);
        return 0;
    case hc::Track: {
        bool cancel = false;
        Q_EMIT ColumnWidthChanging(column, nm.pitem ? nm.pitem->cxy : 0, cancel);
        return cancel ? 1 : 0;
    }
    case hc::EndTrack: {
        const windowMessages::Result answer = mSubClass::CallOrgWndProc(hwnd, messageCodes::Notify, wParam, lParam);
        m_widthColumn = column;
        m_pendingWidth = nm.pitem ? nm.pitem->cxy : 0;
        const auto clear = qScopeGuard([this] { m_widthColumn = -1; });
        Q_EMIT ColumnWidthChanged(column, m_pendingWidth);
        return answer;
    }
    case hc::BeginTrack: {
        bool cancel = false;
        Q_EMIT StartColumnWidthChange(column, nm.pitem ? nm.pitem->cxy : 0, cancel);
        return cancel ? 1 : 0;
    }
    case hc::DividerDblClick:
        Q_EMIT DividerDblClick(column);
        return 0;
    case hc::ItemDblClick:
        Q_EMIT ColumnDblClick(column);
        return 0;
    case hc::ItemClick:
        Q_EMIT ColumnClick(column);
        return 0;
    default:
        return mSubClass::CallOrgWndProc(hwnd, messageCodes::Notify, wParam, lParam);
    }
}
