#pragma once

#include "platform/IMessageTarget.h"
#include "system/headerControl.h"
#include "system/imageLists.h"

#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

class PropertyBag;

// The program's column header: a row of titles that the user clicks,
// resizes by dragging their dividers and, when allowed, reorders by
// dragging. It is the system's header window (HeaderWindow), which fills it,
// and turns that window's notifications into its own events; it sees them,
// and the header window's messages, by subclassing both windows.
//
// Columns live in the header window only. Column numbers are the header's
// item numbers, from 0; widths are in pixels. A column request the header
// refuses (a column that does not exist) raises ControlError 381 where the
// member says so; the others answer 0 or false.
//
// While a finished width change or a drop is being reported, ColumnWidth
// and ColumnIndex of that column already answer what the header will show
// once the report is over.
//
// Enabled and Font are the widget's own; a new font is handed to the header
// window and reported as changed.
class tvxHeader : public QWidget, public IMessageTarget
{
    Q_OBJECT
public:
    // A design host shows a placeholder column on a new control.
    enum class Host { Running, Design };

    explicit tvxHeader(QWidget* parent = nullptr, Host host = Host::Running);
    ~tvxHeader() override;

    // An image-list handle (a whole number) or an IImageListObject*; any
    // other value, or an object without an image list, raises error 381.
    void setImageList(const QVariant& vImageList);
    imageLists::Handle imageList() const { return m_imageList; }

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
    int AddColumn(const QString& sText, int lWidth = 100, int Align = headerControl::AlignLeft,
                  std::int32_t lExtraData = 0, int lImage = -1, bool bImageOnRight = false, int lInsertAfter = -1);
    int ColumnCount() const;

    windowMessages::Handle hWnd() const { return m_hwnd; }
    windowMessages::Handle hWndHeader() const { return m_header; }

    // Design-time properties by name; values equal to their defaults are left out.
    void writeProperties(PropertyBag& bag) const;
    // Loading reports no property as changed.
    void readProperties(const PropertyBag& bag);

    // The header's notifications, reaching the control's window, and the
    // header window's own messages.
    windowMessages::Result Message(windowMessages::Handle hwnd, windowMessages::Message msg,
                                   windowMessages::WParam wParam, windowMessages::LParam lParam) override;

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
    // In the header window's coordinates.
    void RightClick(float& x, float& y);

    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool getItem(int lColumn, headerControl::Item& item) const;
    bool setItem(int lColumn, headerControl::Item& item);
    void setStyleBit(bool& field, bool value, std::uint32_t bit, const char* name);
    windowMessages::Result notification(const headerControl::NmHeader& nm, windowMessages::Handle hwnd,
                                        windowMessages::WParam wParam, windowMessages::LParam lParam);
    QFont ambientFont() const;
    void changed(const QString& name);

    windowMessages::Handle m_hwnd = 0;
    windowMessages::Handle m_header = 0;
    imageLists::Handle m_imageList = 0;
    bool m_hotTrack = true;
    bool m_dragReOrder = true;
    bool m_hasButtons = true;
    bool m_fullDrag = false;
    int m_widthColumn = -1;
    int m_pendingWidth = 0;
    int m_dragColumn = -1;
    int m_pendingPosition = 0;
    bool m_loading = false;
};
