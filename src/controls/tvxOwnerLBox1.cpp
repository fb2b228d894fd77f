/*
 * A list box made of a tvxHeader title row over a QTableView of rows. The rows come from an
 * IRecordset through tvxOwnerLBox1Rows and are drawn by a tvxOwnerLBox1Paint delegate. The header
 * is a sibling placed above the view. Column widths are copied from the header into the view, and
 * the header is slid sideways to follow the view's horizontal scroll. The view passes keys and
 * mouse buttons to the control, which raises its own events from them. m_selecting keeps selection
 * changes made by code from raising Click, and m_loading keeps property loading from reporting
 * changes.
 */
#include "controls/tvxOwnerLBox1.h"

#include "controls/ControlError.h"
#include "controls/PropertyBag.h"
#include "controls/tvxOwnerLBox1Paint.h"
#include "controls/tvxOwnerLBox1Rows.h"
#include "core/DialogFont.h"
#include "platform/IRecordset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

namespace {

// The source name given to the ControlError this file throws.
constexpr const char* kSource = "tvxLBox";
// The header as the control was designed: 450 hundredths of a millimetre.
constexpr int kHeaderHeight = 17;
// The running header's starting width. It is replaced by the sum of the column widths when the
// constructor calls headerWidthChanged: 70 + 300 + 150 = 520.
constexpr int kHeaderWidth = 520;

// Packs the modifiers as bits: Shift 1, Ctrl 2, Alt 4. Ctrl+Shift, for example, gives 3.
int shiftState(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

} // namespace

// The rows' view: the control sees its keys first, and its mouse buttons
// once the view has handled them.
class tvxOwnerLBox1View : public QTableView
{
public:
    explicit tvxOwnerLBox1View(tvxOwnerLBox1& owner) : QTableView(&owner), m_owner(owner) {}

    // Rows are read only as they are drawn: typing does not search them.
    void keyboardSearch(const QString&) override {}

protected:
    // Keys move through rows as in a list: Home and End to the first and
    // last row, Left and Right as Up and Down.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        switch (action) {
        case MoveHome:
        case MoveEnd:
            // QTableView moves Home and End only along the current row unless Control is held;
            // adding Control sends them to the first or last row.
            return QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
        case MoveLeft:
            return QTableView::moveCursor(MoveUp, modifiers);
        case MoveRight:
            return QTableView::moveCursor(MoveDown, modifiers);
        default:
            return QTableView::moveCursor(action, modifiers);
        }
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // key() decides whether the view still handles the key; when it answers false, the key
        // goes no further.
        if (m_owner.key(*event))
            QTableView::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        m_owner.keyUp(*event);
        QTableView::keyReleaseEvent(event);
    }
    // Only the left button selects.
    void mousePressEvent(QMouseEvent* event) override
    {
        // A right button does not reach QTableView, so it neither selects a row nor moves the
        // current one. The control is still told of it.
        if (event->button() != Qt::RightButton)
            QTableView::mousePressEvent(event);
        m_owner.mouseButton(true, event->button(), event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::RightButton)
            QTableView::mouseReleaseEvent(event);
        m_owner.mouseButton(false, event->button(), event->position().toPoint());
    }

private:
    tvxOwnerLBox1& m_owner;
};

tvxOwnerLBox1::tvxOwnerLBox1(QWidget* parent, Host host) : QWidget(parent), m_running(host == Host::Running)
{
    setObjectName(QStringLiteral("tvxOwnerLBox1"));

    // The header as saved with the control: no reordering, the classic font.
    tvxHC = new tvxHeader(this, host);
    tvxHC->setObjectName(QStringLiteral("tvxHC"));
    tvxHC->setDragReOrderColumns(false);
    tvxHC->setFont(DialogFont::plain());
    // In design mode the header takes the control's width, since it gets no columns here. Either
    // way, headerWidthChanged later sizes it to its columns.
    tvxHC->setGeometry(0, 0, m_running ? kHeaderWidth : width(), kHeaderHeight);
    if (m_running) {
        tvxHC->AddColumn(QStringLiteral("Code"), 70, tvxHeader::AlignRight);
        tvxHC->AddColumn(QStringLiteral("Ville"), 300, tvxHeader::AlignLeft);
        tvxHC->AddColumn(QStringLiteral("Département"), 150, tvxHeader::AlignLeft);
    }

    // The header must exist before the rows model, which is given it.
    m_rows = new tvxOwnerLBox1Rows(*tvxHC, this);
    auto* list = new tvxOwnerLBox1View(*this);
    m_list = list;
    m_list->setObjectName(QStringLiteral("lstRows"));
    m_list->setModel(m_rows);
    m_delegate = new tvxOwnerLBox1Paint::Delegate(*m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTabKeyNavigation(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling by item keeps the vertical scroll bar's value equal to the top row, which
    // GetTopIndex and SetTopIndex rely on.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The column titles a screen reader reads are the header's; the view's
    // own header stays hidden.
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_itemHeight = tvxOwnerLBox1Paint::rowHeight();
    // A minimum of 1 lets the fixed row height from rowHeight stand even when it is below the
    // header's default minimum.
    m_list->verticalHeader()->setMinimumSectionSize(1);
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_itemHeight);
    // Columns may be narrowed to 0 so they can match any width the header gives.
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    // Focus given to the control goes to the view, which then gets the keys.
    setFocusProxy(m_list);
    setFocusPolicy(Qt::StrongFocus);

    connect(tvxHC, &tvxHeader::ColumnWidthChanged, this, [this](int&, int) { headerWidthChanged(); });
    connect(tvxHC, &tvxHeader::ColumnEndDrag, this, [this](int, int) { m_list->viewport()->update(); });
    // Selection changes made while m_selecting is set (by setItems, setSelected or setMultiSelect)
    // raise no Click.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selecting)
            Q_EMIT Click();
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
    // actionTriggered comes from the user working the scroll bar, so setting its value from code,
    // as SetTopIndex does, raises no Scroll.
    connect(m_list->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { Q_EMIT Scroll(); });
    connect(m_list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { followHorizontalScroll(); });
    // These calls come last because they use the delegate, the view and the rows model made above.
    applyColors();
    headerWidthChanged();
    relayOut();
}

tvxOwnerLBox1::~tvxOwnerLBox1() = default;

void tvxOwnerLBox1::changed(const QString& name)
{
    if (!m_loading)
        Q_EMIT propertyChanged(name);
}

int tvxOwnerLBox1::headerHeight() const
{
    return tvxHC->height();
}

void tvxOwnerLBox1::applyColors()
{
    m_delegate->backColor = m_backColor;
    m_delegate->foreColor = m_foreColor;
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, tvxOwnerLBox1Paint::color(m_backColor));
    palette.setColor(QPalette::Text, tvxOwnerLBox1Paint::color(m_foreColor));
    m_list->setPalette(palette);
    m_list->viewport()->update();
}

void tvxOwnerLBox1::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    changed(QStringLiteral("BackColor"));
    applyColors();
}

void tvxOwnerLBox1::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    changed(QStringLiteral("ForeColor"));
    applyColors();
}

void tvxOwnerLBox1::setItems(std::shared_ptr<IRecordset> items)
{
    m_items = std::move(items);
    int count = 0;
    // A null or empty record set leaves the list with no rows.
    if (m_items && m_items->RecordCount() > 0) {
        // Some record sets know their count only once they have been to their end.
        m_items->MoveLast();
        m_items->MoveFirst();
        count = m_items->RecordCount();
    }
    m_itemCount = count;
    // Resetting the rows can change the selection, and that must not raise Click.
    const QScopedValueRollback<bool> quiet(m_selecting, true);
    m_rows->setRows(m_items, count);
}

bool tvxOwnerLBox1::EnsureVisible(int Index)
{
    return SetTopIndex(Index);
}

bool tvxOwnerLBox1::Selected(int Index) const
{
    // Rows outside the model answer false rather than asking the selection model.
    return Index >= 0 && Index < m_rows->rowCount() && m_list->selectionModel()->isRowSelected(Index, QModelIndex());
}

void tvxOwnerLBox1::setSelected(int Index, bool state)
{
    const QScopedValueRollback<bool> quiet(m_selecting, true);
    QItemSelectionModel* selection = m_list->selectionModel();
    const QModelIndex row = m_rows->index(Index, 0);
    // With several rows selectable, only the given row is selected or deselected. An index outside
    // the model does nothing.
    if (m_multiSelect) {
        if (row.isValid())
            selection->select(row, (state ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                       | QItemSelectionModel::Rows);
    } else if (row.isValid()) {
        // With one row selectable, state is not read: the row becomes current and the only one
        // selected, and an invalid index such as -1 clears the selection.
        selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection->clearSelection();
    }
}

int tvxOwnerLBox1::SelectedItemsCount() const
{
    // Throws when only one row can be selected, instead of answering a count.
    if (!m_multiSelect)
        throw ControlError(ControlError::InvalidArgument, QString::fromLatin1(kSource),
                           QStringLiteral("Disponible seulement en mode de sélection multiple."));
    return int(m_list->selectionModel()->selectedRows().size());
}

int tvxOwnerLBox1::ListIndex() const
{
    // With several rows selectable, the answer is the current row, even if it is not selected, or
    // -1 when there is none.
    if (m_multiSelect)
        return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void tvxOwnerLBox1::setMultiSelect(bool value)
{
    // Setting the same mode keeps the rows and reports no change.
    if (value == m_multiSelect)
        return;
    m_multiSelect = value;
    m_list->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // A list of another kind starts empty, as a new one would.
    m_itemCount = 0;
    const QScopedValueRollback<bool> quiet(m_selecting, true);
    m_rows->setRows(nullptr, 0);
    changed(QStringLiteral("MultiSelect"));
}

int tvxOwnerLBox1::GetTopIndex() const
{
    return m_list->verticalScrollBar()->value();
}

bool tvxOwnerLBox1::SetTopIndex(int Index)
{
    // Only rows that exist are accepted. Near the end of the list the scroll bar may stop short of
    // Index, and the answer is still true.
    if (Index < 0 || Index >= m_itemCount)
        return false;
    m_list->verticalScrollBar()->setValue(Index);
    return true;
}

int tvxOwnerLBox1::HitTest(float Y) const
{
    // With no rows, or no row height to divide by, no point can hit a row.
    if (m_itemCount == 0 || m_itemHeight <= 0)
        return -1;
    // Y is in the control's coordinates, so the header's height is removed first. A NaN or
    // infinite Y, or a point over the header, gives -1.
    const double y = double(Y) - headerHeight();
    if (!std::isfinite(y) || y < 0)
        return -1;
    // Rows share their edges: a point on one belongs to the row above it.
    const int below = y == 0 ? 0 : int(std::ceil(y / m_itemHeight)) - 1;
    // The sum is taken in long long so a large top index plus offset cannot overflow before it is
    // compared with the count.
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
    // The guard clears m_loading even if a setter throws.
    const auto done = qScopeGuard([this] { m_loading = false; });
    setBackColor(bag.readProperty(QStringLiteral("BackColor"), DefaultBackColor).toUInt());
    setForeColor(bag.readProperty(QStringLiteral("ForeColor"), DefaultForeColor).toUInt());
    // A mode that differs from the current one also empties the rows, as setMultiSelect does.
    setMultiSelect(bag.readProperty(QStringLiteral("MultiSelect"), false).toBool());
}

void tvxOwnerLBox1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayOut();
}

void tvxOwnerLBox1::relayOut()
{
    // The view fills everything below the header. Its height is held at 0 when the control is
    // shorter than the header.
    m_list->setGeometry(0, headerHeight(), width(), std::max(0, height() - headerHeight()));
    // The header is made after nothing else, but the view is made after it and would cover it, so
    // the header is raised above the view.
    tvxHC->raise();
}

void tvxOwnerLBox1::headerWidthChanged()
{
    int sum = 0;
    const int columns = tvxHC->ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const int width = tvxHC->ColumnWidth(c);
        // Only columns the rows model has get a width in the view; the header's width still counts
        // every column.
        if (c < m_rows->columnCount())
            m_list->setColumnWidth(c, width);
        sum += width;
    }
    // The header is as wide as all its columns, so it can be slid left over a scrolled view.
    tvxHC->resize(sum, tvxHC->height());
    m_list->viewport()->update();
    followHorizontalScroll();
}

void tvxOwnerLBox1::followHorizontalScroll()
{
    // With the view scrolled 40 pixels, the header moves to x = -40, keeping each title over its
    // column.
    tvxHC->move(-m_list->horizontalScrollBar()->value(), tvxHC->y());
}

void tvxOwnerLBox1::mouseButton(bool down, Qt::MouseButton button, QPoint at)
{
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // Left is reported as 1 and right as 2; other buttons are not reported.
    const int number = button == Qt::LeftButton ? 1 : 2;
    const auto x = float(at.x());
    // The view lies below the header, so adding the header's height gives y in the control's
    // coordinates.
    const auto y = float(at.y() + headerHeight());
    if (down)
        Q_EMIT MouseDown(number, x, y);
    else
        Q_EMIT MouseUp(number, x, y);
}

bool tvxOwnerLBox1::key(QKeyEvent& event)
{
    // A key this control re-sent to the view comes back here; it goes straight to the view without
    // raising the events a second time.
    if (m_forwarding)
        return true;
    int keyCode = event.key();
    int shift = shiftState(event.modifiers());
    Q_EMIT KeyDown(keyCode, shift);
    // keyAscii is the first UTF-16 unit of the key's text. Keys without text, such as arrows, give
    // 0 and raise no KeyPress.
    int keyAscii = event.text().isEmpty() ? 0 : event.text().at(0).unicode();
    if (keyAscii != 0)
        Q_EMIT KeyPress(keyAscii);
    // A keyCode of 0 after KeyDown keeps the key from the view.
    if (keyCode == 0)
        return false;
    if (keyCode != event.key()) {
        // The list gets the key as the handler left it.
        QKeyEvent changed(QEvent::KeyPress, keyCode, event.modifiers(), QString(), event.isAutoRepeat());
        const QScopedValueRollback<bool> forwarding(m_forwarding, true);
        // The new event is sent straight to the view, and false is returned so the original key is
        // not handled too.
        static_cast<QObject*>(m_list)->event(&changed);
        return false;
    }
    return true;
}

void tvxOwnerLBox1::keyUp(const QKeyEvent& event)
{
    int keyCode = event.key();
    int shift = shiftState(event.modifiers());
    Q_EMIT KeyUp(keyCode, shift);
}
