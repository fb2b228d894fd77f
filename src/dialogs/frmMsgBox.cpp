/*
 * Builds a message box whose controls are placed in twips, each widget keeping its exact twips
 * rectangle as a property, so layout works in twips and converts to pixels only when placing. A
 * hidden template button at index 0 gives new buttons their size and tag; setFormType clears and
 * recreates buttons 1 to n, each tagged with its number, and pressButton turns that tag into the
 * dialog's result. doLayout runs before showing, on resize and in exec: it wraps the message,
 * widens the window for the buttons, centres the row and then the window. exec records a Shown
 * first and lets ModalAnswers press buttons instead of the user.
 */
#include "dialogs/frmMsgBox.h"

#include "system/ModalAnswers.h"

#include "dialogs/cImageBox.h"
#include "dialogs/mStockIcons.h"
#include "core/Units.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <map>

namespace {

constexpr int kTwipsPerPixel = Units::TwipsPerPixel;

// Design sizes, in twips.
constexpr int kDesignWidth = 4695;
constexpr int kDesignHeight = 1905;
constexpr int kMargin = 100;      // around the message, between buttons
constexpr int kRowGap = 200;      // above and below the button row
const QRect kMessageDesign(960, 240, 2655, 255);
// With this 15-twip-wide empty icon, the message starts at 100 + 15 + 100 = 215 twips.
const QRect kIconDesign(100, 120, 15, 100);
constexpr int kStockIconSize = 480;
const QRect kTemplateButton(0, 0, 1215, 345);

// Property names under which each placed widget keeps its twips rectangle, its answer tag and its
// help context.
const char* const kTwipsProperty = "twipsGeometry";
const char* const kTagProperty = "Tag";
const char* const kHelpProperty = "HelpContextID";

int toPixels(int twips)
{
    return Units::pixels(twips);
}

QRect toPixels(const QRect& twips)
{
    return QRect(toPixels(twips.left()), toPixels(twips.top()), toPixels(twips.width()),
                 toPixels(twips.height()));
}

struct ButtonSet
{
    QStringList captions;
    int defaultButton;
    int cancelButton;
};

// Returns the captions in order, then the default and cancel button numbers counted from 1, 0
// meaning none; an unknown type yields no buttons.
ButtonSet buttonSet(std::int32_t formType)
{
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("Annuler");
    switch (formType) {
    case 1: return {{ok}, 0, 0};
    case 2: return {{ok, cancel}, 1, 2};
    case 3: return {{QStringLiteral("&Oui"), QStringLiteral("&Non")}, 1, 2};
    case 4: return {{QStringLiteral("&Oui"), QStringLiteral("&Non"), cancel}, 1, 3};
    case 5: return {{QStringLiteral("&Réessayer"), cancel}, 1, 2};
    case 6:
        return {{QStringLiteral("&Abandon"), QStringLiteral("&Réessayer"), QStringLiteral("&Ignorer")}, 1, 3};
    default: return {{}, 0, 0};
    }
}

// The caption as drawn: "&x" underlines x, "&&" shows one ampersand.
QString visibleCaption(const QString& caption)
{
    // A lone trailing ampersand has no next character and is kept; in this file the result is only
    // measured, never shown.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption.at(i);
    }
    return out;
}

} // namespace

frmMsgBox::frmMsgBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(QGuiApplication::applicationDisplayName());

    // Slot 0 stays null so that PictureType 1 to 4 indexes the stock icons directly.
    imaStock.resize(5, nullptr);
    for (int i = 1; i <= 4; ++i) {
        auto* stock = new cImageBox(this);
        stock->setObjectName(QStringLiteral("imaStock(%1)").arg(i));
        stock->setPicture(mStockIcons::icon(i));
        place(stock, QRect(0, 0, kStockIconSize, kStockIconSize));
        stock->hide();
        imaStock[i] = stock;
    }

    imaIcon = new cImageBox(this);
    imaIcon->setObjectName(QStringLiteral("imaIcon"));
    place(imaIcon, kIconDesign);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblMessage, kMessageDesign);

    // The template is never shown or answered; loadButton copies its text, tag and twips size into
    // each new button.
    auto* templ = new QPushButton(this);
    templ->setObjectName(QStringLiteral("cmdAction(0)"));
    templ->setProperty(kTagProperty, QString());
    place(templ, kTemplateButton);
    templ->hide();
    cmdAction.push_back(templ);

    m_scaleWidth = kDesignWidth;
    m_scaleHeight = kDesignHeight;
    setFixedSize(toPixels(m_scaleWidth), toPixels(m_scaleHeight));
}

frmMsgBox::~frmMsgBox() = default;

QRect frmMsgBox::twipsGeometry(const QWidget* control)
{
    return control ? control->property(kTwipsProperty).toRect() : QRect();
}

void frmMsgBox::place(QWidget* control, const QRect& twips)
{
    // The twips rectangle is stored before converting, so repeated layouts start from exact twips
    // rather than rounded pixels.
    control->setProperty(kTwipsProperty, twips);
    control->setGeometry(toPixels(twips));
}

// ---- Properties

void frmMsgBox::setFormType(std::int32_t value)
{
    ClearAllButtons();
    m_formType = value;

    const ButtonSet set = buttonSet(value);
    for (const QString& caption : set.captions) {
        QPushButton* b = loadButton(m_buttonCount + 1);
        b->setText(caption);
        // loadButton has just set m_buttonCount to this button's number, so button 2 gets the tag
        // "2" and a press makes exec return 2.
        b->setProperty(kTagProperty, QString::number(m_buttonCount));
        fitButtonWidth(m_buttonCount);
    }
    m_defaultButton = set.defaultButton;
    m_cancelButton = set.cancelButton;
    if (m_defaultButton > 0)
        cmdAction[m_defaultButton]->setDefault(true);

    // The help button follows the set's buttons with an empty tag, which pressButton reads as a
    // help request rather than an answer.
    if (m_helpContext != 0) {
        QPushButton* b = loadButton(m_buttonCount + 1);
        b->setText(QStringLiteral("Aide"));
        b->setProperty(kTagProperty, QString());
        b->setProperty(kHelpProperty, m_helpContext);
        fitButtonWidth(m_buttonCount);
    }
}

QPushButton* frmMsgBox::loadButton(int index)
{
    const QPushButton* templ = cmdAction[0];
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("cmdAction(%1)").arg(index));
    b->setText(templ->text());
    b->setProperty(kTagProperty, templ->property(kTagProperty));
    b->setAutoDefault(true);
    place(b, QRect(QPoint(0, 0), twipsGeometry(templ).size()));
    // The index is captured by value, so each button presses its own number whatever buttons are
    // added later.
    connect(b, &QPushButton::clicked, this, [this, index] { pressButton(index); });
    b->show();
    cmdAction.push_back(b);
    // Callers pass count + 1: the button is appended and the count set to index, keeping
    // cmdAction[i] as button i.
    m_buttonCount = static_cast<std::int16_t>(index);
    return b;
}

// Button widths come from the template; a caption that the font would clip
// widens its own button instead, so French captions stay readable whatever
// the platform's font.
void frmMsgBox::fitButtonWidth(int index)
{
    QPushButton* b = cmdAction[index];
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                             + style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    const int needed = (b->fontMetrics().horizontalAdvance(visibleCaption(b->text())) + padding)
                       * kTwipsPerPixel;
    const int widest = std::max(twipsGeometry(cmdAction[0]).width(), maxScaleWidth() - 2 * kMargin);
    QRect g = twipsGeometry(b);
    // For example, a caption needing 80 pixels with 12 pixels of padding needs 92 * 15 = 1380
    // twips and widens a 1215-twip button to 1380.
    g.setWidth(std::min(std::max(twipsGeometry(cmdAction[0]).width(), needed), widest));
    place(b, g);
}

bool frmMsgBox::setPictureType(std::int32_t value)
{
    if (value < 0 || value > 4)
        return false;
    m_pictureType = value;
    m_customPicture = false;
    if (value == 0) {
        // The image keeps its size; only a fresh window has the narrow empty one.
        imaIcon->setPicture(QIcon());
        return true;
    }
    imaIcon->setPicture(imaStock[value]->Picture());
    QRect g = twipsGeometry(imaIcon);
    g.setSize(twipsGeometry(imaStock[value]).size());
    place(imaIcon, g);
    return true;
}

void frmMsgBox::setCustomPicture(const QPixmap& picture)
{
    m_customPicture = true;
    imaIcon->setPicture(QIcon(picture));
    const QSizeF size = picture.deviceIndependentSize();
    QRect g = twipsGeometry(imaIcon);
    // A 32 by 32 pixmap at ratio 2 is 16 by 16 logical pixels and gets 240 by 240 twips.
    g.setSize(QSize(qRound(size.width() * kTwipsPerPixel), qRound(size.height() * kTwipsPerPixel)));
    place(imaIcon, g);
}

void frmMsgBox::setMessage(const QString& message)
{
    m_message = message;
    QString shown = message;
    // Each CR LF pair becomes a single line break in the label, while m_message keeps the text as
    // given.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lblMessage->setText(shown);
}

void frmMsgBox::setFocusedButton(std::int16_t index)
{
    if (m_buttonCount >= 1 && index <= m_buttonCount)
        m_focusedButton = index;
}

QString frmMsgBox::ButtonCaption(std::int16_t index) const
{
    if (m_buttonCount >= 1 && index >= 0 && index <= m_buttonCount)
        return cmdAction[index]->text();
    return QString();
}

void frmMsgBox::setButtonCaption(std::int16_t index, const QString& caption)
{
    if (m_buttonCount < 1 || index < 0 || index > m_buttonCount)
        return;
    cmdAction[index]->setText(caption);
    if (index > 0)
        fitButtonWidth(index);
}

void frmMsgBox::ClearAllButtons()
{
    if (m_buttonCount >= 1) {
        // Deleting from the last down and truncating to the template keeps cmdAction[i] matching
        // button i for the next loadButton.
        for (int i = m_buttonCount; i >= 1; --i)
            delete cmdAction[i];
        cmdAction.resize(1);
        m_buttonCount = 0;
    }
    m_defaultButton = 0;
    m_cancelButton = 0;
    m_formType = 0;
}

// ---- Answers

void frmMsgBox::pressButton(int index)
{
    if (index < 1 || index > m_buttonCount)
        return;
    const QPushButton* b = cmdAction[index];
    const QString tag = b->property(kTagProperty).toString();
    if (tag.isEmpty()) {
        Q_EMIT helpRequested(b->property(kHelpProperty).toInt());
        return;
    }
    m_tag = tag;
    // m_tag stays empty when the window closes without a button, which ask reads as Closed.
    done(tag.toInt());
}

void frmMsgBox::keyPressEvent(QKeyEvent* e)
{
    // Escape answers with the cancel button; a set without one ignores it
    // rather than closing the window with no answer.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // click() runs the same path as a mouse press, through clicked and pressButton.
        if (m_cancelButton > 0 && m_cancelButton <= m_buttonCount)
            cmdAction[m_cancelButton]->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmMsgBox::event(QEvent* e)
{
    // Applied on every activation, so the focus returns to the chosen button whenever the window
    // is reactivated.
    if (e->type() == QEvent::WindowActivate && m_focusedButton > 0 && m_focusedButton <= m_buttonCount)
        cmdAction[m_focusedButton]->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::event(e);
}

int frmMsgBox::exec()
{
    // Laid out here too, so a box answered from the queue and never shown still has its final
    // size.
    doLayout();

    Shown s;
    s.title = Title();
    s.message = m_message;
    s.pictureType = m_pictureType;
    s.customPicture = m_customPicture;
    for (int i = 1; i <= m_buttonCount; ++i)
        s.buttons << cmdAction[i]->text();
    s.defaultButton = m_defaultButton;
    s.cancelButton = m_cancelButton;
    s.focusedButton = m_focusedButton;

    // Queued answers: a help press leaves the window open, so the next one is used.
    for (std::optional<Answer> answer = ModalAnswers::opening<frmMsgBox>(s); answer;
         answer = ModalAnswers::take<frmMsgBox>()) {
        // An answer out of range, 0 included, rejects the box: exec returns 0 and Tag stays empty.
        if (*answer < 1 || *answer > m_buttonCount) {
            reject();
            return result();
        }
        pressButton(*answer);
        // A help press leaves m_tag empty, so the loop takes the next queued answer; when the
        // queue runs out the window is shown.
        if (!m_tag.isEmpty())
            return result();
    }
    return QDialog::exec();
}

frmMsgBox::Reply frmMsgBox::ask(QWidget* owner, Icon icon, Buttons buttons, const QString& text)
{
    frmMsgBox box(owner);
    box.setPictureType(static_cast<std::int32_t>(icon));
    box.setFormType(static_cast<std::int32_t>(buttons));
    box.setMessage(text);
    box.exec();
    // Each set's replies by button, from the first.
    using R = Reply;
    static const std::map<Buttons, std::vector<Reply>> replies{
        {Buttons::Ok, {R::Ok}},
        {Buttons::OkCancel, {R::Ok, R::Cancel}},
        {Buttons::YesNo, {R::Yes, R::No}},
        {Buttons::YesNoCancel, {R::Yes, R::No, R::Cancel}},
        {Buttons::RetryCancel, {R::Retry, R::Cancel}},
        {Buttons::AbortRetryIgnore, {R::Abort, R::Retry, R::Ignore}},
    };
    const std::vector<Reply>& set = replies.at(buttons);
    const int pressed = box.Tag().toInt();
    // For YesNoCancel, tag "3" gives Cancel; an empty tag converts to 0 and gives Closed.
    return pressed >= 1 && pressed <= int(set.size()) ? set[std::size_t(pressed - 1)] : Reply::Closed;
}

// ---- Layout

void frmMsgBox::setVisible(bool visible)
{
    // Laying out before the base class shows the window means it appears at its final size and
    // place.
    if (visible)
        doLayout();
    QDialog::setVisible(visible);
}

void frmMsgBox::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    doLayout();
}

int frmMsgBox::maxScaleWidth() const
{
    // Before the window has a screen the primary one is used; with no screen at all the bound is
    // effectively unlimited.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return 1 << 24;
    const int frame = frameGeometry().width() - width();
    return std::max(kDesignWidth, (s->availableGeometry().width() - frame) * kTwipsPerPixel);
}

void frmMsgBox::doLayout()
{
    // setFixedSize below raises a resize event that calls back here; the flag makes that nested
    // call return at once.
    if (m_inLayout)
        return;
    m_inLayout = true;

    const QRect icon = twipsGeometry(imaIcon);
    const int labelLeft = icon.width() + icon.left() + kMargin;

    int totalButtons = 0;
    for (int i = 1; i <= m_buttonCount; ++i)
        totalButtons += twipsGeometry(cmdAction[i]).width();
    if (m_buttonCount > 0)
        totalButtons += (m_buttonCount - 1) * kMargin;

    const int widest = maxScaleWidth();
    int firstLeft = 0;
    int rowTop = 0;
    for (;;) {
        int room = m_scaleWidth - labelLeft - kMargin;
        // A wide icon can leave no room for the message, so the width grows by margins until some
        // is left.
        while (room <= 0) {
            m_scaleWidth += kMargin;
            room = m_scaleWidth - labelLeft - kMargin;
        }
        const QRect label = twipsGeometry(lblMessage);
        // The label's pixel height at the wrapped width, converted back to twips; a negative
        // answer counts as 0.
        const int labelHeight = std::max(0, lblMessage->heightForWidth(toPixels(room))) * kTwipsPerPixel;
        place(lblMessage, QRect(labelLeft, label.top(), room, labelHeight));

        // With the message at top 240 and 255 high and a 480-twip stock icon at 120, rowTop is 600
        // + 200 = 800 and the height is 800 + 345 + 200 = 1345.
        rowTop = std::max(label.top() + labelHeight, icon.top() + icon.height()) + kRowGap;
        m_scaleHeight = rowTop + twipsGeometry(cmdAction[0]).height() + kRowGap;

        // Three 1215-twip buttons with two gaps take 3845 twips; in the 4695-twip design width,
        // firstLeft is 2347 - 1922 = 425.
        firstLeft = m_scaleWidth / 2 - totalButtons / 2;
        // Too narrow for the buttons: widen once to fit them with a margin on
        // each side. The screen bounds the width, so this ends even when the
        // buttons are wider than the screen.
        if (m_buttonCount > 0 && firstLeft < 0 && m_scaleWidth < widest) {
            // The loop runs again to re-wrap the message at the new width; firstLeft then comes
            // out near the margin.
            m_scaleWidth = std::min(totalButtons + 2 * kMargin, widest);
            continue;
        }
        break;
    }

    // A row wider than the window starts at its left edge.
    int left = std::max(0, firstLeft);
    for (int i = 1; i <= m_buttonCount; ++i) {
        QRect g = twipsGeometry(cmdAction[i]);
        g.moveTo(left, rowTop);
        place(cmdAction[i], g);
        left += g.width() + kMargin;
    }

    setFixedSize(toPixels(m_scaleWidth), toPixels(m_scaleHeight));
    centreOnScreen();
    m_inLayout = false;
}

void frmMsgBox::centreOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect screenRect = s->geometry();
    const QSize outer = frameGeometry().size();
    move(screenRect.left() + (screenRect.width() - outer.width()) / 2,
         screenRect.top() + (screenRect.height() - outer.height()) / 2);
}
