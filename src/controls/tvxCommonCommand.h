#pragma once

#include "controls/StdPicture.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

class PropertyBag;

// The program's own push button: a caption with its access key and an
// optional picture in one of four arrangements, an optional raised frame, a
// focus rectangle and a greyed look when disabled. It has no pressed or hover
// look; it raises Click when clicked (pressed and released inside) or when
// Alt and its access key are pressed. Space and Enter are keys like others:
// they do not click it.
//
// It is a QAbstractButton so that screen readers see a button named by its
// caption (without its "&"), or by its tool tip when it shows only a
// picture, and can press it; every click goes through click(), whose
// clicked() raises Click.
//
// Enabled and Font are the widget's own (setEnabled, setFont); changing them
// also repaints and reports the property as changed.
class tvxCommonCommand : public QAbstractButton
{
    Q_OBJECT

public:
    // Picture and caption arrangements.
    enum Dispositions { PictureAbove = 0, CaptionAbove = 1, PictureLeft = 2, PictureRight = 3 };

    explicit tvxCommonCommand(QWidget* parent = nullptr);
    ~tvxCommonCommand() override;

    StdPicture Picture() const { return m_picture; }
    void setPicture(const StdPicture& picture);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool HasBorder() const { return m_hasBorder; }
    void setHasBorder(bool hasBorder);
    // 0 left, 1 right, 2 centre; any other value is kept but aligns left.
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    QColor BackColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    int Disposition() const { return m_disposition; }
    void setDisposition(int disposition);
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& color);
    // Pointer shapes numbered as the program's other controls number them:
    // 0 default, 1 arrow, 2 cross, 3 I-beam, 5/15 size all, 6 NE-SW, 7 N-S,
    // 8 NW-SE, 9 W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
    // hourglass, 14 arrow and question mark, 99 MouseIcon.
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    StdPicture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const StdPicture& icon);
    void Refresh() { update(); }

    // The current text format (see tvxCommonCommandLayout::textFormat) and
    // access key (null when the caption has none).
    unsigned textFormat() const { return m_textFormat; }
    QChar accessKey() const { return m_accessKey; }
    // The colour a disabled caption is drawn in: the system's grey text.
    QColor disabledTextColor() const { return m_disabledTextColor; }

    // Design-time properties by name; values equal to their defaults are left out.
    void writeProperties(PropertyBag& bag) const;
    // Loading reports no property as changed.
    void readProperties(const PropertyBag& bag);

Q_SIGNALS:
    void Click();
    void DblClick();
    // Declared for hosts that expect them; this control never raises them.
    void MouseEnter();
    void MouseLeave();
    void KeyUp(int keyCode, Qt::KeyboardModifiers shift);
    void KeyDown(int keyCode, Qt::KeyboardModifiers shift);
    void KeyPress(int keyAscii);
    // Coordinates in pixels, relative to the button.
    void MouseUp(Qt::MouseButtons button, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void MouseDown(Qt::MouseButtons button, Qt::KeyboardModifiers shift, qreal x, qreal y);
    void MouseMove(Qt::MouseButtons button, Qt::KeyboardModifiers shift, qreal x, qreal y);

    // A design-time property changed, so a host holding saved properties knows to save again.
    void propertyChanged(const QString& name);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void changed(const QString& name);
    void applyAccessKey();
    void applyPointer();
    void applyAccessibleName();

    QString m_caption;
    QChar m_accessKey;
    StdPicture m_picture;
    int m_alignment = 0;
    bool m_multiLine = true;
    unsigned m_textFormat = 0;
    int m_disposition = PictureAbove;
    bool m_hasBorder = false;
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_disabledTextColor;
    int m_mousePointer = 0;
    StdPicture m_mouseIcon;
    bool m_ownEnabled = true;
    bool m_focused = false;
    bool m_leftPressed = false;
    bool m_loading = false;
    bool m_nameFromToolTip = false;
};
