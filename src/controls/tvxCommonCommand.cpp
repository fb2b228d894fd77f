/*
 * A button that draws itself: a back colour, an optional raised frame, and a picture and caption
 * placed by tvxCommonCommandLayout and drawn by tvxCommonCommandPaint. Each setter stores its
 * field, repaints and emits propertyChanged with the property's name, but not while readProperties
 * loads a PropertyBag with m_loading set. writeProperties saves the same names, leaving out values
 * equal to their defaults. The caption also gives the Alt access key and the accessible name.
 * Mouse and key input is reported through the control's own signals, and Click follows a left
 * press and release inside the button, or the access key.
 */
#include "controls/tvxCommonCommand.h"

#include "controls/PropertyBag.h"
#include "controls/tvxCommonCommandLayout.h"
#include "controls/tvxCommonCommandPaint.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// Pointer numbers not listed, 0 and 99 among them, give nullopt, which makes applyPointer fall
// back to the inherited cursor.
std::optional<Qt::CursorShape> cursorShape(int pointer)
{
    switch (pointer) {
    case 1: case 4: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return std::nullopt;
    }
}

} // namespace

tvxCommonCommand::tvxCommonCommand(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets MouseMove be raised with no button held.
    setMouseTracking(true);
    // paintEvent fills the whole rectangle with the back colour first, so Qt need not clear it
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_backColor = palette().color(QPalette::Button);
    m_foreColor = palette().color(QPalette::ButtonText);
    m_disabledTextColor = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    m_textFormat = tvxCommonCommandLayout::textFormat(m_multiLine, m_alignment);
    // Each click(), whether from a mouse release or from the access key, raises Click.
    connect(this, &QAbstractButton::clicked, this, &tvxCommonCommand::Click);
}

tvxCommonCommand::~tvxCommonCommand() = default;

void tvxCommonCommand::changed(const QString& name)
{
    if (!m_loading)
        Q_EMIT propertyChanged(name);
}

void tvxCommonCommand::setPicture(const StdPicture& picture)
{
    m_picture = picture;
    update();
    changed(QStringLiteral("Picture"));
}

void tvxCommonCommand::setCaption(const QString& caption)
{
    m_caption = caption;
    applyAccessKey();
    update();
    changed(QStringLiteral("Caption"));
}

void tvxCommonCommand::applyAccessKey()
{
    // The button's text is what screen readers say; its shortcut is the
    // access key as this control reads it from the caption.
    setText(m_caption);
    m_accessKey = tvxCommonCommandLayout::accessKey(m_caption);
    if (m_accessKey.isNull()) {
        setShortcut(QKeySequence());
    } else {
        // Qt's key codes for letters are their upper-case code points, so an access key of 'f'
        // becomes Alt+F.
        const auto key = static_cast<Qt::Key>(m_accessKey.toUpper().unicode());
        setShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)));
    }
    applyAccessibleName();
}

void tvxCommonCommand::applyAccessibleName()
{
    // A button showing only a picture is named by its tool tip.
    const bool fromTip = m_caption.isEmpty();
    // With caption "" and tool tip "Imprimer" the name is "Imprimer"; once a caption arrives the
    // name is cleared, but only if it came from the tip, and the button's text is spoken instead.
    if (fromTip)
        setAccessibleName(toolTip());
    else if (m_nameFromToolTip)
        setAccessibleName(QString());
    m_nameFromToolTip = fromTip;
}

void tvxCommonCommand::setHasBorder(bool hasBorder)
{
    m_hasBorder = hasBorder;
    update();
    changed(QStringLiteral("HasBorder"));
}

void tvxCommonCommand::setAlignment(int alignment)
{
    // An unchanged value causes no repaint and no propertyChanged.
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    m_textFormat = tvxCommonCommandLayout::textFormat(m_multiLine, m_alignment);
    update();
    changed(QStringLiteral("Alignment"));
}

void tvxCommonCommand::setMultiLine(bool multiLine)
{
    if (multiLine == m_multiLine)
        return;
    m_multiLine = multiLine;
    m_textFormat = tvxCommonCommandLayout::textFormat(m_multiLine, m_alignment);
    update();
    changed(QStringLiteral("MultiLine"));
}

void tvxCommonCommand::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
    changed(QStringLiteral("BackColor"));
}

void tvxCommonCommand::setDisposition(int disposition)
{
    if (disposition == m_disposition)
        return;
    m_disposition = disposition;
    update();
    changed(QStringLiteral("Disposition"));
}

void tvxCommonCommand::setForeColor(const QColor& color)
{
    m_foreColor = color;
    // A disabled button keeps its grey caption; the colour shows once enabled.
    if (isEnabled())
        update();
    changed(QStringLiteral("ForeColor"));
}

void tvxCommonCommand::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyPointer();
    changed(QStringLiteral("MousePointer"));
}

void tvxCommonCommand::setMouseIcon(const StdPicture& icon)
{
    m_mouseIcon = icon;
    applyPointer();
    changed(QStringLiteral("MouseIcon"));
}

void tvxCommonCommand::applyPointer()
{
    // 99 with an icon gives a cursor from the icon rendered for this screen; 99 without one falls
    // through to unsetCursor.
    if (m_mousePointer == 99 && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon.pixmap(devicePixelRatioF())));
    else if (const auto shape = cursorShape(m_mousePointer))
        setCursor(*shape);
    else
        unsetCursor();
}

void tvxCommonCommand::writeProperties(PropertyBag& bag) const
{
    // A value equal to the default given here is left out of the bag; the colours, font, picture
    // and mouse icon have no default, so they are always stored.
    bag.writeProperty(QStringLiteral("Caption"), m_caption, QString());
    // The flag last recorded from the widget's disabled attribute, not isEnabled().
    bag.writeProperty(QStringLiteral("Enabled"), m_ownEnabled, true);
    bag.writeProperty(QStringLiteral("Alignment"), m_alignment, 0);
    bag.writeProperty(QStringLiteral("MultiLine"), m_multiLine, true);
    bag.writeProperty(QStringLiteral("Disposition"), m_disposition, 0);
    bag.writeProperty(QStringLiteral("HasBorder"), m_hasBorder, false);
    bag.writeProperty(QStringLiteral("BackColor"), m_backColor);
    bag.writeProperty(QStringLiteral("ForeColor"), m_foreColor);
    bag.writeProperty(QStringLiteral("Font"), font());
    bag.writeProperty(QStringLiteral("Picture"), QVariant::fromValue(m_picture));
    bag.writeProperty(QStringLiteral("MousePointer"), m_mousePointer, 0);
    bag.writeProperty(QStringLiteral("MouseIcon"), QVariant::fromValue(m_mouseIcon));
}

void tvxCommonCommand::readProperties(const PropertyBag& bag)
{
    // Raised for the whole load, so the setters below, and the change events that setEnabled and
    // setFont send, emit no propertyChanged.
    m_loading = true;
    m_disabledTextColor = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    // Through the setter, so the access key and accessible name follow the loaded caption.
    setCaption(bag.readProperty(QStringLiteral("Caption"), QString()).toString());
    setPicture(bag.readProperty(QStringLiteral("Picture")).value<StdPicture>());
    setEnabled(bag.readProperty(QStringLiteral("Enabled"), true).toBool());
    // Read back here because setEnabled sends no EnabledChange when the state stays the same, and
    // changeEvent would not update the flag.
    m_ownEnabled = !testAttribute(Qt::WA_Disabled);
    // Set directly, with no change check, and the text format is recomputed once both fields are
    // read.
    m_alignment = bag.readProperty(QStringLiteral("Alignment"), 0).toInt();
    m_multiLine = bag.readProperty(QStringLiteral("MultiLine"), true).toBool();
    m_textFormat = tvxCommonCommandLayout::textFormat(m_multiLine, m_alignment);
    m_disposition = bag.readProperty(QStringLiteral("Disposition"), 0).toInt();
    m_hasBorder = bag.readProperty(QStringLiteral("HasBorder"), false).toBool();
    // A colour missing from the bag keeps the present one.
    m_backColor = bag.readProperty(QStringLiteral("BackColor"), m_backColor).value<QColor>();
    m_foreColor = bag.readProperty(QStringLiteral("ForeColor"), m_foreColor).value<QColor>();
    setFont(bag.readProperty(QStringLiteral("Font"), font()).value<QFont>());
    m_mousePointer = bag.readProperty(QStringLiteral("MousePointer"), 0).toInt();
    m_mouseIcon = bag.readProperty(QStringLiteral("MouseIcon")).value<StdPicture>();
    // Cursor and repaint are applied once, after every field is in place.
    applyPointer();
    update();
    m_loading = false;
}

bool tvxCommonCommand::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Shortcut: {
        // The only shortcut the button holds is its access key. It clicks
        // at once, not after the animated press of other buttons.
        if (!isEnabled())
            return true;
        // Two controls sharing the key: move between them, as the system does, rather than click.
        if (static_cast<QShortcutEvent*>(e)->isAmbiguous())
            setFocus(Qt::ShortcutFocusReason);
        else
            click();
        // Handled here, so QAbstractButton's animated press never runs for the access key.
        return true;
    }
    case QEvent::ToolTipChange:
        // A button showing only a picture is renamed when its tip changes; the event still goes on
        // to the base class.
        applyAccessibleName();
        break;
    default:
        break;
    }
    return QAbstractButton::event(e);
}

void tvxCommonCommand::paintEvent(QPaintEvent*)
{
    namespace L = tvxCommonCommandLayout;
    namespace P = tvxCommonCommandPaint;

    QPainter p(this);
    const QRect client = rect();
    // The frame and the greyed picture use the system's colours, whatever the button's state.
    QPalette system = palette();
    // The Active group is used even in an inactive window, so the frame and the greyed picture do
    // not change with window focus.
    system.setCurrentColorGroup(QPalette::Active);
    p.fillRect(client, m_backColor);
    if (m_hasBorder)
        P::drawRaisedFrame(p, client, system);

    std::optional<QSizeF> pictureSize;
    if (!m_picture.isNull())
        pictureSize = m_picture.size();
    const QFontMetrics fm = p.fontMetrics();
    // The layout calls back to measure the caption in whatever room the picture and disposition
    // leave it.
    const L::Layout layout = L::layout(client, pictureSize, m_disposition, m_hasBorder, [&](const QRect& available) {
        return P::measureCaption(fm, available, m_textFormat, m_caption);
    });

    const bool enabled = isEnabled();
    if (pictureSize)
        P::drawPicture(p, layout.picture, m_picture, enabled, system);
    // A disabled caption uses the saved disabled colour, not ForeColor.
    P::drawCaption(p, layout.text, m_textFormat, m_caption, enabled ? m_foreColor : m_disabledTextColor);
    if (m_focused)
        P::drawFocusRect(p, layout.focus, m_foreColor);
}

void tvxCommonCommand::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::EnabledChange: {
        update();
        const bool own = !testAttribute(Qt::WA_Disabled);
        // propertyChanged("Enabled") only when the disabled attribute differs from the last state
        // recorded.
        if (own != m_ownEnabled) {
            m_ownEnabled = own;
            changed(QStringLiteral("Enabled"));
        }
        break;
    }
    case QEvent::FontChange:
        update();
        // Only a font given to the button itself is one of its properties.
        if (testAttribute(Qt::WA_SetFont))
            changed(QStringLiteral("Font"));
        break;
    default:
        break;
    }
    QAbstractButton::changeEvent(e);
}

void tvxCommonCommand::focusInEvent(QFocusEvent* e)
{
    // Read by paintEvent to draw the focus rectangle.
    m_focused = true;
    update();
    QAbstractButton::focusInEvent(e);
}

void tvxCommonCommand::focusOutEvent(QFocusEvent* e)
{
    m_focused = false;
    update();
    QAbstractButton::focusOutEvent(e);
}

void tvxCommonCommand::keyPressEvent(QKeyEvent* e)
{
    Q_EMIT KeyDown(e->key(), e->modifiers());
    // KeyPress only for keys that produce text, with the first character's code: Shift+A gives 65,
    // and an arrow key gives none.
    if (!e->text().isEmpty())
        Q_EMIT KeyPress(e->text().at(0).unicode());
    // Left unhandled, so Enter still reaches a dialog's default button, and
    // past the button's own handling, which would click on Space.
    QWidget::keyPressEvent(e);
}

void tvxCommonCommand::keyReleaseEvent(QKeyEvent* e)
{
    Q_EMIT KeyUp(e->key(), e->modifiers());
    QWidget::keyReleaseEvent(e);
}

void tvxCommonCommand::mousePressEvent(QMouseEvent* e)
{
    // Remembered so that a release counts as a click only when the left press began on this
    // button; the base class's press handling is not called.
    if (e->button() == Qt::LeftButton)
        m_leftPressed = true;
    Q_EMIT MouseDown(e->button(), e->modifiers(), e->position().x(), e->position().y());
}

void tvxCommonCommand::mouseReleaseEvent(QMouseEvent* e)
{
    // A press inside, a drag out and a release outside raise MouseUp but no Click.
    const bool click = e->button() == Qt::LeftButton && m_leftPressed && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_leftPressed = false;
    Q_EMIT MouseUp(e->button(), e->modifiers(), e->position().x(), e->position().y());
    // Clicks after MouseUp, so handlers see the release before Click.
    if (click)
        this->click();
}

void tvxCommonCommand::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click raises DblClick in place of
    // MouseDown, and its release no second Click.
    if (e->button() == Qt::LeftButton) {
        // Cleared so that the release ending the double click does not click.
        m_leftPressed = false;
        Q_EMIT DblClick();
        return;
    }
    // Double clicks of other buttons count as ordinary presses.
    mousePressEvent(e);
}

void tvxCommonCommand::mouseMoveEvent(QMouseEvent* e)
{
    // buttons() gives every button held, where press and release report only the one that changed.
    Q_EMIT MouseMove(e->buttons(), e->modifiers(), e->position().x(), e->position().y());
}
