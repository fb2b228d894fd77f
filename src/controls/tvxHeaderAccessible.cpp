/*
 * Lets screen readers see each tvxHeader's title row. A factory, installed once with QAccessible,
 * answers only for a QHeaderView that is the headerView of its tvxHeader parent. It wraps that
 * view as a Row whose children are its columns in display order. Each child is a ColumnAccessible
 * for one model column; it is registered with QAccessible and cached by column number in its
 * HeaderAccessible. The cache is dropped whenever the column count changes and when the row's
 * interface is destroyed.
 */
#include "controls/tvxHeaderAccessible.h"

#include "controls/tvxHeader.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QMap>
#include <QPointer>

namespace {

QHeaderView* headerViewOf(QObject* object)
{
    // Both tests are needed: the object's parent must be a tvxHeader, and the object must be that
    // header's own view. Any other object gets nullptr, so this factory declines it.
    auto* header = object ? qobject_cast<tvxHeader*>(object->parent()) : nullptr;
    return header && header->headerView() == object ? header->headerView() : nullptr;
}

class ColumnAccessible : public QAccessibleInterface
{
public:
    ColumnAccessible(QHeaderView* view, int column) : m_view(view), m_column(column) {}

    // The QPointer turns null once the view is destroyed, so a column kept by a screen reader then
    // reports itself invalid instead of reaching a dead widget.
    bool isValid() const override { return m_view && m_column < m_view->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        // The title comes from the model's horizontal header data for this model column, not from
        // the display position.
        return m_view->model()->headerData(m_column, Qt::Horizontal).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // The section's position within the viewport is mapped to screen coordinates, because
        // accessibility rectangles are global; the height is the viewport's full height.
        const QPoint topLeft = m_view->viewport()->mapToGlobal(QPoint(m_view->sectionViewportPosition(m_column), 0));
        return QRect(topLeft, QSize(m_view->sectionSize(m_column), m_view->viewport()->height()));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A column dragged to zero width counts as invisible, the same as a hidden one.
        s.invisible = !isValid() || m_view->isSectionHidden(m_column) || m_view->sectionSize(m_column) == 0;
        return s;
    }

private:
    QPointer<QHeaderView> m_view;
    int m_column;
};

class HeaderAccessible : public QAccessibleWidget
{
public:
    explicit HeaderAccessible(QHeaderView* view) : QAccessibleWidget(view, QAccessible::Row) {}
    ~HeaderAccessible() override { forget(); }

    // One child per section, counted in display order.
    int childCount() const override { return view()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // index is a display position; logicalIndex turns it into the model column, which is the
        // cache key.
        const int column = view()->logicalIndex(index);
        // Columns added or taken away: the ones kept may be others now.
        if (m_count != childCount())
            forget();
        m_count = childCount();
        // Registering hands the interface to QAccessible, which gives back an Id; forget deletes
        // by that Id.
        if (!m_children.contains(column))
            m_children.insert(column, QAccessible::registerAccessibleInterface(new ColumnAccessible(view(), column)));
        return QAccessible::accessibleInterface(m_children.value(column));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Scans every position through child(), so asking for an index can create and register the
        // missing column interfaces.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The screen point is mapped into the viewport; points outside the viewport's rect, or
        // beyond the last section, give no child.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const int visual = view()->visualIndexAt(at.x());
        return visual >= 0 && view()->viewport()->rect().contains(at) ? child(visual) : nullptr;
    }

private:
    QHeaderView* view() const { return static_cast<QHeaderView*>(widget()); }
    // const because child() may have to drop the cache; the members it touches are mutable for
    // that reason.
    void forget() const
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

    mutable QMap<int, QAccessible::Id> m_children;
    mutable int m_count = 0;
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    QHeaderView* view = headerViewOf(object);
    return view ? new HeaderAccessible(view) : nullptr;
}

} // namespace

namespace tvxHeaderAccessible {

void install()
{
    // A function-local static is initialised only once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

} // namespace tvxHeaderAccessible
