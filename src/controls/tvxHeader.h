#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>

class PropertyBag;
class QHeaderView;
class QStandardItemModel;

// The program's column header: a row of titles that the user clicks,
// resizes by dragging their dividers and, when allowed, reorders by
// dragging. It is a QHeaderView, which fills it and draws the titles, over a
// model of columns and no rows; the control handles the mouse itself and
// turns what the user does into its own events, so that a drag can be
// refused at its start or ended while it runs.
//
// Columns live in the header's model only. Column numbers are the model's
// column numbers, from 0 (the display order may differ); widths are in
// pixels. A column request for a column that does not exist raises
// ControlError 381 where the member says so; the others answer 0 or false.
//
// While a finished width change or a drop is being reported, ColumnWidth
// and ColumnIndex of that column already answer what the header will show
// once the report is over.
//
// Enabled and Font are the widget's own; a new font is reported as changed.
class tvxHeader : public QWidget
{
    Q_OBJECT
public:
    // A design host shows a placeholder column on a new control.
    enum class Host { Running, Design };
    enum Align { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit tvxHeader(QWidget* parent = nullptr, Host host = Host::Running);
    ~tvxHeader() override;

    // The images columns show, by index: a list of icons (QList<QIcon>), or
    // an IImageListObject*, which makes its images when it first draws. Any
    // other value, or an object without images, raises error 381; an object
    // without images leaves the header with none.
    void setImageList(const QVariant& vImageList);
    QList<QIcon> imageList() const { return m_images; }

    bool HasButtons() const { return m_hasButtons; }
    void setHasButtons(bool bHasButtons);
    bool FullDrag() const { return m_fullDrag; }
    void setFullDrag(bool bFullDrag);
    bool HotTrack() const { return m_hotTrack; }
    void setHotTrack(bool bHotTrack);
    bool DragReOrderColumns() const { return m_dragReOrder; }
    void setDragReOrderColumns(bool value);

    // The column's display position.
    int ColumnIndex(int lColumn) const;
    void setColumnIndex(int lColumn, int lOrder);
    std::int32_t ColumnExtraData(int lColumn) const;
    void setColumnExtraData(int lColumn, std::int32_t lExtraData);
    // 0 left, 1 right, 2 centred.
    int ColumnTextAlign(int lColumn) const;
    void setColumnTextAlign(int lColumn, int Align);
    int ColumnWidth(int lColumn) const;
    // A new width raises ColumnWidthChanged.
    void setColumnWidth(int lColumn, int lWidthPixels);
    // The image's index in the image list; -1 for a column without one.
    int ColumnImage(int lColumn) const;
    // An index outside the image list takes the column's image away.
    void setColumnImage(int lColumn, int lImage);
    bool ColumnImageOnRight(int lColumn) const;
    void setColumnImageOnRight(int lColumn, bool bState);
    QString ColumnHeader(int lColumn) const;
    void setColumnHeader(int lColumn, const QString& sText);

    void RemoveColumn(int lColumn);
    // Inserts a column at lInsertAfter, or appends it when that is negative.
    // An image index outside the image list gives the column no image.
    // Returns 0.
    int AddColumn(const QString& sText, int lWidth = 100, int Align = AlignLeft, std::int32_t lExtraData = 0,
                  int lImage = -1, bool bImageOnRight = false, int lInsertAfter = -1);
    int ColumnCount() const;

    // The view that shows the titles, and the columns it shows.
    QHeaderView* headerView() const { return m_view; }
    QStandardItemModel* columns() const { return m_columns; }

    // Design-time properties by name; values equal to their defaults are left out.
    void writeProperties(PropertyBag& bag) const;
    // Loading reports no property as changed.
    void readProperties(const PropertyBag& bag);

Q_SIGNALS:
    // The user has finished dragging a divider, or ColumnWidth was written.
    void ColumnWidthChanged(int& lColumn, int lWidth);
    // While a divider is dragged, for each new width; bCancel ends the drag.
    void ColumnWidthChanging(int lColumn, int lWidth, bool& bCancel);
    // A divider drag starts; bCancel refuses it.
    void StartColumnWidthChange(int lColumn, int lWidth, bool& bCancel);
    void DividerDblClick(int lColumn);
    void ColumnClick(int lColumn);
    void ColumnDblClick(int lColumn);
    void ColumnBeginDrag(int lColumn);
    // A title dropped at a new display position.
    void ColumnEndDrag(int lColumn, int lOrder);
    // In the header's coordinates.
    void RightClick(float& x, float& y);

    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the left button is doing on the header.
    struct Press
    {
        enum Kind { None, Title, Drag, Divider, Refused } kind = None;
        int column = -1;
        int x = 0;
        int width = 0; // a divider's column: its width when the drag began
        int current = 0;
    };

    bool exists(int lColumn) const;
    void require(int lColumn) const;
    QVariant columnData(int lColumn, int role) const;
    void setColumnData(int lColumn, int role, const QVariant& value);
    void setFlag(bool& field, bool value, const char* name);
    int dividerAt(int x) const;
    void mousePress(int x, int y, Qt::MouseButton button);
    void mouseMove(int x, Qt::MouseButtons buttons);
    void mouseRelease(int x, int y, Qt::MouseButton button);
    void mouseDoubleClick(int x);
    void endDivider();
    void endTitle(int x);
    QFont ambientFont() const;
    void changed(const QString& name);

    QStandardItemModel* m_columns = nullptr;
    QHeaderView* m_view = nullptr;
    QList<QIcon> m_images;
    bool m_hotTrack = true;
    bool m_dragReOrder = true;
    bool m_hasButtons = true;
    bool m_fullDrag = false;
    int m_widthColumn = -1;
    int m_pendingWidth = 0;
    int m_dragColumn = -1;
    int m_pendingPosition = 0;
    Press m_press;
    bool m_loading = false;
};
