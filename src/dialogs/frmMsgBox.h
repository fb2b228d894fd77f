#pragma once

#include <QDialog>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class cImageBox;

// The program's own message box: an optional stock icon, a message that wraps
// to the window's width and a row of push buttons with French captions.
//
// Use: set PictureType, FormType and Message (HelpButton before FormType;
// FocusedButton and ButtonCaption after it), exec(), read Tag() - "1", "2" or
// "3" for the button pressed, empty when the window was closed without a
// button - and delete the window. exec() also returns the pressed button's
// number, 0 when closed without one.
//
// Button sets (FormType), buttons numbered from 1, left to right:
//   1 OK                              no default, no cancel button
//   2 OK | Annuler                    default 1, cancel 2
//   3 &Oui | &Non                     default 1, cancel 2
//   4 &Oui | &Non | Annuler           default 1, cancel 3
//   5 &Réessayer | Annuler            default 1, cancel 2
//   6 &Abandon | &Réessayer | &Ignorer  default 1, cancel 3
// Button n answers with the tag "n". A help button ("Aide", empty tag) follows
// when a help context is set; pressing it emits helpRequested() and leaves the
// window open.
//
// Geometry is kept in twips (15 twips = 1 device-independent pixel), the unit
// the layout is defined in; twipsGeometry() reads a control's exact position.
// The window lays itself out whenever it is about to be shown or resized: the
// message gets the width from 100 twips right of the icon to 100 twips from the
// right edge, the buttons sit centred 200 twips under the lower of icon and
// message, and the window is centred on the screen. When the buttons are wider
// than the window, the client area is widened to the buttons' total width plus
// 100 twips on each side, but never beyond the screen's available width; past
// that the row starts at the left edge. A button whose caption would be clipped
// grows to fit it, within the same bound.
//
// The program's callers ask through ask(owner, icon, buttons, text), which
// names the icon, the button set and the reply.
//
// Tests answer the box through ModalAnswers: a queued n makes the next exec()
// press button n (0: close the window without a button) instead of showing the
// window. Every exec() - answered from the queue or shown for real - is
// recorded first as a Shown.
class frmMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* owner = nullptr);
    ~frmMsgBox() override;

    std::int32_t FormType() const { return m_formType; }
    // Clears every button, then creates the set's buttons and the help button.
    void setFormType(std::int32_t value);
    // Takes effect at the next setFormType(); 0 means no help button.
    void setHelpButton(std::int32_t helpContext) { m_helpContext = helpContext; }

    std::int32_t PictureType() const { return m_pictureType; }
    // 0 empties the icon, 1 to 4 show a stock icon (mStockIcons); any other
    // value is refused: returns false and changes nothing.
    bool setPictureType(std::int32_t value);
    // Shows the caller's picture at its own size; PictureType is unchanged.
    void setCustomPicture(const QPixmap& picture);

    QString Message() const { return m_message; }
    void setMessage(const QString& message);
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }

    // Stored only when buttons exist and index is not above their count;
    // the button gets the focus whenever the window is activated.
    void setFocusedButton(std::int16_t index);
    // Index 0 is the hidden template button. Empty / ignored when no buttons
    // exist or index is above their count.
    QString ButtonCaption(std::int16_t index) const;
    void setButtonCaption(std::int16_t index, const QString& caption);
    // Removes buttons 1 to count and sets FormType to 0.
    void ClearAllButtons();

    // The result: the tag of the button pressed.
    QString Tag() const { return m_tag; }

    // Client area in twips.
    int ScaleWidth() const { return m_scaleWidth; }
    int ScaleHeight() const { return m_scaleHeight; }
    // A control's left, top, width and height in twips, as this window placed it.
    static QRect twipsGeometry(const QWidget* control);

    int exec() override;
    void setVisible(bool visible) override;

    // The stock icons (PictureType) and the button sets (FormType) by name.
    enum class Icon { None = 0, Error = 1, Warning = 2, Information = 3, Question = 4 };
    enum class Buttons { Ok = 1, OkCancel = 2, YesNo = 3, YesNoCancel = 4, RetryCancel = 5, AbortRetryIgnore = 6 };
    // The button pressed; Closed when the window was closed without one.
    enum class Reply { Closed, Ok, Cancel, Yes, No, Retry, Abort, Ignore };
    // Shows text with the icon and the buttons, modally over owner, and
    // tells which button the user pressed.
    static Reply ask(QWidget* owner, Icon icon, Buttons buttons, const QString& text);

    // What one exec() showed (or would have shown, for a queued answer).
    struct Shown
    {
        QString title;
        QString message;
        std::int32_t pictureType = 0;
        bool customPicture = false;
        QStringList buttons;    // captions of buttons 1 to count, as set
        int defaultButton = 0;  // 0: none
        int cancelButton = 0;   // 0: none
        int focusedButton = 0;  // 0: none
    };
    // The button to press, from 1; 0 closes the window without a button.
    using Answer = int;
    static constexpr const char* ModalKind = "frmMsgBox";

Q_SIGNALS:
    void helpRequested(int helpContext);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void place(QWidget* control, const QRect& twips);
    QPushButton* loadButton(int index);
    void fitButtonWidth(int index);
    int maxScaleWidth() const;
    void pressButton(int index);
    void doLayout();
    void centreOnScreen();

    QLabel* lblMessage = nullptr;
    cImageBox* imaIcon = nullptr;
    std::vector<cImageBox*> imaStock;     // 1 to 4; element 0 unused
    std::vector<QPushButton*> cmdAction;  // 0 is the template

    QString m_message;
    QString m_tag;
    std::int32_t m_formType = 0;
    std::int32_t m_pictureType = 0;
    std::int32_t m_helpContext = 0;
    std::int16_t m_buttonCount = 0;
    std::int16_t m_focusedButton = 0;
    int m_defaultButton = 0;
    int m_cancelButton = 0;
    bool m_customPicture = false;
    bool m_inLayout = false;
    int m_scaleWidth = 0;
    int m_scaleHeight = 0;
};
