/*
 * A column-header strip: a QHeaderView draws the titles from a QStandardItemModel, with one model
 * column per header column and per-column values kept as header data under custom roles. The
 * view's viewport mouse events are filtered and turned into the control's own gestures: dragging a
 * divider to resize, dragging a title to reorder, and clicks and double-clicks. Several signals
 * pass a cancel flag that is read back after emission. While ColumnWidthChanged or ColumnEndDrag
 * is raised, ColumnWidth and ColumnIndex report the pending value before the view applies it.
 * Properties are saved to and loaded from a PropertyBag, and propertyChanged is held back during
 * loading.
 */
#include "controls/tvxHeader.h"

#include "controls/ControlError.h"
#include "controls/IImageListObject.h"
#include "controls/PropertyBag.h"
#include "controls/tvxHeaderAccessible.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleOptionHeader>

#include <cstdlib>

namespace {

// The source name given to every ControlError this control throws.
constexpr const char* kSource = "tvxHeader";
// How far either side of a divider the pointer grabs it.
constexpr int kGrip = 3;

// Roles start above Qt::UserRole so they cannot clash with the roles the view reads for drawing.
enum Role {
    AlignRole = Qt::UserRole + 1,
    ExtraDataRole,
    ImageRole,
    ImageOnRightRole,
};

[[noreturn]] void invalidArgument(const QString& description = QString())
{
    throw ControlError(ControlError::InvalidArgument, QString::fromLatin1(kSource), description);
}

QString imageListError()
{
    return QStringLiteral("Erreur dans l'initialisation de la liste d'images.");
}

Qt::Alignment textAlignment(int align)
{
    // Only the low three bits are read; any value other than right or centre aligns left.
    switch (align & 0x7) {
    case tvxHeader::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case tvxHeader::AlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Titles drawn by the style, with the image on the right where a column asks.
class HeaderView : public QHeaderView
{
public:
    HeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // Only the icon side is changed; everything else comes from the base class and the model's
        // roles.
        if (model() && model()->headerData(logicalIndex, Qt::Horizontal, ImageOnRightRole).toBool())
            option->iconAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

tvxHeader::tvxHeader(QWidget* parent, Host host) : QWidget(parent)
{
    setObjectName(QStringLiteral("tvxHeader"));
    tvxHeaderAccessible::install();
    // The model starts with no columns; every column comes from AddColumn.
    m_columns = new QStandardItemModel(0, 0, this);
    m_view = new HeaderView(this);
    m_view->setObjectName(QStringLiteral("headerView"));
    m_view->setModel(m_columns);
    // The control handles the mouse: the view only draws, and tells screen
    // readers its columns.
    m_view->setSectionsClickable(false);
    m_view->setSectionsMovable(false);
    m_view->setSectionResizeMode(QHeaderView::Fixed);
    m_view->setStretchLastSection(false);
    m_view->setMinimumSectionSize(0);
    m_view->setHighlightSections(false);
    m_view->setFocusPolicy(Qt::NoFocus);
    // The view fills the control; resizeEvent keeps it that way.
    m_view->setGeometry(rect());
    m_view->viewport()->installEventFilter(this);
    // Tracking lets moves with no button held reach mouseMove, which sets the divider cursor.
    m_view->viewport()->setMouseTracking(true);
    if (host == Host::Design)
        AddColumn(QStringLiteral("Header Control"), 128, AlignRight, 0, -1, false, -1);
}

tvxHeader::~tvxHeader() = default;

void tvxHeader::changed(const QString& name)
{
    // During readProperties, setters and change events report nothing.
    if (!m_loading)
        Q_EMIT propertyChanged(name);
}

bool tvxHeader::exists(int lColumn) const
{
    return lColumn >= 0 && lColumn < m_columns->columnCount();
}

void tvxHeader::require(int lColumn) const
{
    // Throws ControlError InvalidArgument for any index outside 0 to count - 1.
    if (!exists(lColumn))
        invalidArgument();
}

QVariant tvxHeader::columnData(int lColumn, int role) const
{
    return m_columns->headerData(lColumn, Qt::Horizontal, role);
}

void tvxHeader::setColumnData(int lColumn, int role, const QVariant& value)
{
    m_columns->setHeaderData(lColumn, Qt::Horizontal, value, role);
}

void tvxHeader::setFlag(bool& field, bool value, const char* name)
{
    // Only a real change is reported, so setting the same value twice emits once.
    if (value == field)
        return;
    field = value;
    changed(QString::fromLatin1(name));
}

void tvxHeader::setHasButtons(bool bHasButtons)
{
    setFlag(m_hasButtons, bHasButtons, "HasButtons");
}

void tvxHeader::setFullDrag(bool bFullDrag)
{
    setFlag(m_fullDrag, bFullDrag, "FullDrag");
}

void tvxHeader::setHotTrack(bool bHotTrack)
{
    setFlag(m_hotTrack, bHotTrack, "HotTrack");
    // Applied on every call, even when the flag itself did not change.
    m_view->setAttribute(Qt::WA_Hover, bHotTrack);
}

void tvxHeader::setDragReOrderColumns(bool value)
{
    setFlag(m_dragReOrder, value, "DragReOrderColumns");
}

void tvxHeader::setImageList(const QVariant& vImageList)
{
    // A list of icons is taken as is; no image list object is involved.
    if (vImageList.metaType() == QMetaType::fromType<QList<QIcon>>()) {
        m_images = vImageList.value<QList<QIcon>>();
        return;
    }
    auto* object = vImageList.canConvert<IImageListObject*>() ? vImageList.value<IImageListObject*>() : nullptr;
    if (!object)
        invalidArgument(imageListError());
    // Drawing makes such an object create its images.
    try {
        // The scratch image is at least 1x1, so a control with no size can still be drawn into.
        // Anything the object throws while drawing is ignored; only the image list it then gives
        // decides success.
        QImage scratch(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        object->DrawFirstImage(painter);
    } catch (...) {
    }
    const auto images = object->hImageList();
    if (!images) {
        // On failure the old images are dropped before throwing. Columns keep any icon already
        // copied into their decoration role.
        m_images.clear();
        invalidArgument(imageListError());
    }
    m_images = *images;
}

int tvxHeader::ColumnIndex(int lColumn) const
{
    // While ColumnEndDrag is raised for this column, it reports the drop position before the move
    // happens.
    if (lColumn == m_dragColumn)
        return m_pendingPosition;
    // Unknown columns report 0 and do not throw.
    return exists(lColumn) ? m_view->visualIndex(lColumn) : 0;
}

void tvxHeader::setColumnIndex(int lColumn, int lOrder)
{
    if (lOrder == ColumnIndex(lColumn))
        return;
    require(lColumn);
    // Visual positions are clamped: with 3 columns, lOrder 9 becomes 2 and -1 becomes 0.
    const int order = std::clamp(lOrder, 0, m_columns->columnCount() - 1);
    m_view->moveSection(m_view->visualIndex(lColumn), order);
}

std::int32_t tvxHeader::ColumnExtraData(int lColumn) const
{
    require(lColumn);
    return columnData(lColumn, ExtraDataRole).toInt();
}

void tvxHeader::setColumnExtraData(int lColumn, std::int32_t lExtraData)
{
    require(lColumn);
    setColumnData(lColumn, ExtraDataRole, lExtraData);
}

int tvxHeader::ColumnTextAlign(int lColumn) const
{
    // Stores only the low three bits. The Qt alignment role set alongside it is what the view uses
    // to draw.
    return exists(lColumn) ? columnData(lColumn, AlignRole).toInt() & 0x7 : 0;
}

void tvxHeader::setColumnTextAlign(int lColumn, int Align)
{
    if (!exists(lColumn))
        return;
    setColumnData(lColumn, AlignRole, Align & 0x7);
    setColumnData(lColumn, Qt::TextAlignmentRole, QVariant::fromValue(textAlignment(Align)));
}

int tvxHeader::ColumnWidth(int lColumn) const
{
    // While ColumnWidthChanged is raised for this column, it reports the width about to be
    // applied. Otherwise an unknown column throws.
    if (lColumn == m_widthColumn)
        return m_pendingWidth;
    require(lColumn);
    return m_view->sectionSize(lColumn);
}

void tvxHeader::setColumnWidth(int lColumn, int lWidthPixels)
{
    // The comparison also validates the column through ColumnWidth. The signal is raised only when
    // the width really changes.
    if (lWidthPixels == ColumnWidth(lColumn))
        return;
    m_view->resizeSection(lColumn, lWidthPixels);
    int column = lColumn;
    Q_EMIT ColumnWidthChanged(column, lWidthPixels);
}

int tvxHeader::ColumnImage(int lColumn) const
{
    return exists(lColumn) ? columnData(lColumn, ImageRole).toInt() : 0;
}

void tvxHeader::setColumnImage(int lColumn, int lImage)
{
    if (lImage == ColumnImage(lColumn) || !exists(lColumn))
        return;
    // An index outside the image list is stored as -1 with no icon: with 4 images, lImage 7
    // becomes -1.
    const bool valid = lImage >= 0 && lImage < m_images.size();
    setColumnData(lColumn, ImageRole, valid ? lImage : -1);
    setColumnData(lColumn, Qt::DecorationRole, valid ? QVariant(m_images.at(lImage)) : QVariant());
}

bool tvxHeader::ColumnImageOnRight(int lColumn) const
{
    return exists(lColumn) && columnData(lColumn, ImageOnRightRole).toBool();
}

void tvxHeader::setColumnImageOnRight(int lColumn, bool bState)
{
    if (exists(lColumn))
        setColumnData(lColumn, ImageOnRightRole, bState);
}

QString tvxHeader::ColumnHeader(int lColumn) const
{
    require(lColumn);
    return columnData(lColumn, Qt::DisplayRole).toString();
}

void tvxHeader::setColumnHeader(int lColumn, const QString& sText)
{
    require(lColumn);
    setColumnData(lColumn, Qt::DisplayRole, sText);
}

void tvxHeader::RemoveColumn(int lColumn)
{
    if (exists(lColumn))
        m_columns->removeColumn(lColumn);
}

int tvxHeader::AddColumn(const QString& sText, int lWidth, int Align, std::int32_t lExtraData, int lImage,
                         bool bImageOnRight, int lInsertAfter)
{
    const int count = m_columns->columnCount();
    // A non-negative lInsertAfter is the index the new column takes, capped at the count; negative
    // appends. With 3 columns, 1 inserts before the old column 1 and 9 appends.
    const int column = lInsertAfter >= 0 ? std::min(lInsertAfter, count) : count;
    m_columns->insertColumn(column);
    auto* item = new QStandardItem(sText);
    // Seeds -1 because ColumnImage reads missing data as 0; otherwise setColumnImage would take
    // lImage 0 as unchanged and give no icon.
    item->setData(-1, ImageRole);
    m_columns->setHorizontalHeaderItem(column, item);
    setColumnTextAlign(column, Align);
    setColumnData(column, ExtraDataRole, lExtraData);
    setColumnImage(column, lImage);
    setColumnImageOnRight(column, bImageOnRight);
    m_view->resizeSection(column, lWidth);
    // Always returns 0, whatever the index of the new column.
    return 0;
}

int tvxHeader::ColumnCount() const
{
    return m_columns->columnCount();
}

QFont tvxHeader::ambientFont() const
{
    // Used as the Font default, so a font equal to the parent's or the application's is not
    // written.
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
    // The guard clears the loading flag even if a read or setter throws.
    const auto done = qScopeGuard([this] { m_loading = false; });
    setHotTrack(bag.readProperty(QStringLiteral("HotTrack"), true).toBool());
    setDragReOrderColumns(bag.readProperty(QStringLiteral("DragReOrderColumns"), true).toBool());
    setHasButtons(bag.readProperty(QStringLiteral("HasButtons"), true).toBool());
    setFullDrag(bag.readProperty(QStringLiteral("FullDrag"), false).toBool());
    // setFont and setEnabled come back through changeEvent, which reports nothing while loading.
    setFont(bag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
}

void tvxHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

void tvxHeader::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        changed(QStringLiteral("Font"));
    else if (event->type() == QEvent::EnabledChange)
        changed(QStringLiteral("Enabled"));
}

// --- the mouse ---------------------------------------------------------------

int tvxHeader::dividerAt(int x) const
{
    // From the last shown column back, so that a column dragged down to
    // nothing can still be widened again.
    for (int visual = m_view->count() - 1; visual >= 0; --visual) {
        // The edge is the section's right side in viewport coordinates: a section at 0 with width
        // 100 is grabbed for x from 97 to 103.
        const int column = m_view->logicalIndex(visual);
        const int edge = m_view->sectionViewportPosition(column) + m_view->sectionSize(column);
        if (std::abs(x - edge) <= kGrip)
            return column;
    }
    return -1;
}

bool tvxHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress)
            mousePress(at.x(), at.y(), mouse->button());
        else if (event->type() == QEvent::MouseButtonRelease)
            mouseRelease(at.x(), at.y(), mouse->button());
        else if (event->type() == QEvent::MouseButtonDblClick)
            mouseDoubleClick(at.x());
        else
            mouseMove(at.x(), mouse->buttons());
        // Consumed, so the view never acts on these mouse events itself; other events go on to the
        // view.
        return true;
    }
    default:
        return false;
    }
}

void tvxHeader::mousePress(int x, int, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // Each left press starts a fresh gesture. A divider is tested before the title, so a press
    // near an edge resizes rather than clicks.
    m_press = Press{};
    m_press.x = x;
    if (const int column = dividerAt(x); column >= 0) {
        bool cancel = false;
        Q_EMIT StartColumnWidthChange(column, m_view->sectionSize(column), cancel);
        // A refused press stays Refused until release, so later moves and the release do nothing.
        m_press.kind = cancel ? Press::Refused : Press::Divider;
        m_press.column = column;
        m_press.width = m_press.current = m_view->sectionSize(column);
        return;
    }
    m_press.column = m_view->logicalIndexAt(x);
    // A press beyond the last title is None and ends in nothing.
    m_press.kind = m_press.column >= 0 ? Press::Title : Press::None;
}

void tvxHeader::mouseMove(int x, Qt::MouseButtons buttons)
{
    if (!(buttons & Qt::LeftButton)) {
        // With the left button up, moving only switches the cursor over dividers.
        m_view->viewport()->setCursor(dividerAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    switch (m_press.kind) {
    case Press::Divider: {
        // The width follows the pointer from the starting width, never below 0: starting at 100
        // and pressed at 250, x 180 gives 30 and x 120 gives 0.
        const int width = std::max(0, m_press.width + x - m_press.x);
        if (width == m_press.current)
            return;
        bool cancel = false;
        Q_EMIT ColumnWidthChanging(m_press.column, width, cancel);
        if (cancel) {
            // Ended: the column keeps the width it had.
            m_view->resizeSection(m_press.column, m_press.width);
            m_press.kind = Press::Refused;
            return;
        }
        m_press.current = width;
        // Without FullDrag the section keeps its size until release, when endDivider applies the
        // last width.
        if (m_fullDrag)
            m_view->resizeSection(m_press.column, width);
        return;
    }
    case Press::Title:
        // The drag begins once the pointer has moved the system drag distance, and ColumnBeginDrag
        // is raised once because the gesture kind then changes.
        if (m_dragReOrder && std::abs(x - m_press.x) >= QApplication::startDragDistance()) {
            m_press.kind = Press::Drag;
            Q_EMIT ColumnBeginDrag(m_press.column);
        }
        return;
    default:
        return;
    }
}

void tvxHeader::mouseRelease(int x, int y, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        // A right release raises RightClick alone and leaves any left-button gesture as it was.
        float fx = float(x), fy = float(y);
        Q_EMIT RightClick(fx, fy);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const Press press = m_press;
    // Every left release ends the gesture. Divider and drag gestures get their press back only
    // while their ending step, which reads m_press, runs.
    m_press = Press{};
    switch (press.kind) {
    case Press::Divider:
        m_press = press;
        endDivider();
        m_press = Press{};
        return;
    case Press::Drag:
        m_press = press;
        endTitle(x);
        m_press = Press{};
        return;
    case Press::Title:
        // A click counts only with buttons enabled and a release over the same column it began on.
        if (m_hasButtons && m_view->logicalIndexAt(x) == press.column)
            Q_EMIT ColumnClick(press.column);
        return;
    default:
        return;
    }
}

void tvxHeader::endDivider()
{
    int column = m_press.column;
    m_widthColumn = column;
    m_pendingWidth = m_press.current;
    {
        // The pending width is cleared even if a handler throws, so ColumnWidth reads the view
        // again afterwards.
        const auto clear = qScopeGuard([this] { m_widthColumn = -1; });
        Q_EMIT ColumnWidthChanged(column, m_pendingWidth);
    }
    // A handler may have removed the column, so the width is applied only if it still exists.
    if (exists(m_press.column))
        m_view->resizeSection(m_press.column, m_press.current);
}

void tvxHeader::endTitle(int x)
{
    // Dropped off the titles: no new place.
    const int order = m_view->visualIndexAt(x);
    // visualIndexAt gives -1 off the titles.
    if (order < 0)
        return;
    const int column = m_press.column;
    m_dragColumn = column;
    m_pendingPosition = order;
    {
        const auto clear = qScopeGuard([this] { m_dragColumn = -1; });
        Q_EMIT ColumnEndDrag(column, order);
    }
    // As in endDivider, the move is skipped if a handler removed the column.
    if (exists(column))
        m_view->moveSection(m_view->visualIndex(column), order);
}

void tvxHeader::mouseDoubleClick(int x)
{
    // Clearing the press makes the release that follows a double-click do nothing. As with a
    // press, a divider wins over the title under it.
    m_press = Press{};
    if (const int divider = dividerAt(x); divider >= 0)
        Q_EMIT DividerDblClick(divider);
    else if (const int column = m_view->logicalIndexAt(x); column >= 0)
        Q_EMIT ColumnDblClick(column);
}
