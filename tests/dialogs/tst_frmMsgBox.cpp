/*
 * Exercises the frmMsgBox dialog through its setters, its named child widgets and ModalAnswers,
 * which either answers exec() with a queued button number (0 meaning the window is closed) or
 * records a real showing. The tests cover the six button sets, the reply each button gives, the
 * help button, the caption and focus rules, the layout in twips, the stock icons and the recorded
 * Shown data. Twips convert at 15 per pixel, as the expected 313-pixel width for the 4695-twip
 * design shows. MsgBoxTest's helpers find buttons by their "cmdAction(n)" object names, so
 * renaming those children breaks every test.
 */
#include "dialogs/frmMsgBox.h"

#include "dialogs/cImageBox.h"
#include "dialogs/mStockIcons.h"
#include "system/ModalAnswers.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The printer question used by several tests; ask() and the recorded Shown data must both give it
// back unchanged.
const QString kPrinterQuestion =
    QStringLiteral("Dans la fenêtre qui va suivre, choisissez l'imprimante et le bac d'alimentation à utiliser.");

class MsgBoxTest : public ::testing::Test
{
protected:
    // Titles default to the application display name, so every test sets it; ask() and an untitled
    // box both expect "Envolo" back.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Envolo")); }

    // Buttons are numbered from 1 in their object names; index 0 is the hidden template, and a
    // null result means the box has no such button.
    static QPushButton* button(const frmMsgBox& box, int index)
    {
        return box.findChild<QPushButton*>(QStringLiteral("cmdAction(%1)").arg(index));
    }
    static QRect twips(const frmMsgBox& box, const QString& name)
    {
        // Geometry comes back in twips rather than pixels, so the expected values can be the
        // design numbers themselves.
        return frmMsgBox::twipsGeometry(box.findChild<QWidget*>(name));
    }
    static void press(frmMsgBox& box, Qt::Key key)
    {
        // sendEvent delivers the press straight to the box and returns once it is handled, with no
        // window-system focus needed.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &e);
    }
};

// One row per form type: captions in button order, the 1-based default button (0 when there is
// none) and the button that Escape answers with (0 when Escape does nothing).
struct ButtonSetCase
{
    int formType;
    QStringList captions;
    int defaultButton;
    int cancelButton;
};

// ask() picks rows by form type minus one, so the rows must stay in form-type order, 1 to 6.
const QList<ButtonSetCase> kButtonSets = {
    {1, {"OK"}, 0, 0},
    {2, {"OK", "Annuler"}, 1, 2},
    {3, {"&Oui", "&Non"}, 1, 2},
    {4, {"&Oui", "&Non", "Annuler"}, 1, 3},
    {5, {"&Réessayer", "Annuler"}, 1, 2},
    {6, {"&Abandon", "&Réessayer", "&Ignorer"}, 1, 3},
};

TEST_F(MsgBoxTest, ButtonSetsHaveTheirCaptionsTagsDefaultAndCancelButtons)
{
    for (const ButtonSetCase& c : kButtonSets) {
        SCOPED_TRACE(c.formType);
        // Button numbers run from 1 to count, so captions[i - 1] is the caption of button i.
        const int count = int(c.captions.size());
        {
            frmMsgBox box;
            box.setFormType(c.formType);
            EXPECT_EQ(box.FormType(), c.formType);
            for (int i = 1; i <= count; ++i) {
                EXPECT_EQ(box.ButtonCaption(i), c.captions[i - 1]);
                ASSERT_NE(button(box, i), nullptr);
                EXPECT_EQ(button(box, i)->text(), c.captions[i - 1]);
                EXPECT_EQ(button(box, i)->isDefault(), i == c.defaultButton) << "button " << i;
            }
            // One past the last button finds neither a widget nor a caption.
            EXPECT_EQ(button(box, count + 1), nullptr);
            EXPECT_EQ(box.ButtonCaption(count + 1), QString());

            // Escape answers with the cancel button, or does nothing without one.
            box.show();
            press(box, Qt::Key_Escape);
            // For form type 4, Escape answers "3". With a cancel number of 0, as for form type 1,
            // the Tag stays empty and the box stays visible.
            EXPECT_EQ(box.Tag(), c.cancelButton ? QString::number(c.cancelButton) : QString());
            EXPECT_EQ(box.isVisible(), c.cancelButton == 0);
        }
        // Each button answers with its own number.
        for (int i = 1; i <= count; ++i) {
            // A fresh box for each button, because an answered box is hidden and keeps its Tag.
            frmMsgBox box;
            box.setFormType(c.formType);
            box.show();
            button(box, i)->click();
            EXPECT_EQ(box.Tag(), QString::number(i));
            EXPECT_FALSE(box.isVisible());
        }
    }
}

// ask() shows the set and the icon it names and tells the button pressed by
// its name; closing the window without a button is no button's reply.
TEST_F(MsgBoxTest, AskNamesTheReplyOfEachButton)
{
    using B = frmMsgBox::Buttons;
    using R = frmMsgBox::Reply;
    const struct
    {
        B buttons;
        QList<R> replies; // by button, from the first
    } cases[] = {
        {B::Ok, {R::Ok}},
        {B::OkCancel, {R::Ok, R::Cancel}},
        {B::YesNo, {R::Yes, R::No}},
        {B::YesNoCancel, {R::Yes, R::No, R::Cancel}},
        {B::RetryCancel, {R::Retry, R::Cancel}},
        {B::AbortRetryIgnore, {R::Abort, R::Retry, R::Ignore}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        // pressed runs from 0, which closes the window and gives Closed, up to the button count;
        // YesNoCancel, for example, tries 0, 1, 2 and 3.
        for (int pressed = 0; pressed <= c.replies.size(); ++pressed) {
            // The record is emptied first, so value(0) below reads this call's showing.
            ModalAnswers::reset();
            ModalAnswers::queue<frmMsgBox>(pressed);
            const R reply = frmMsgBox::ask(nullptr, frmMsgBox::Icon::Question, c.buttons, kPrinterQuestion);
            EXPECT_EQ(reply, pressed == 0 ? R::Closed : c.replies[pressed - 1]) << pressed;
            const frmMsgBox::Shown shown = ModalAnswers::shown<frmMsgBox>().value(0);
            // This relies on each Buttons value equalling its form type, so B::YesNo picks row 3
            // of kButtonSets.
            EXPECT_EQ(shown.buttons, kButtonSets[int(c.buttons) - 1].captions);
            // Icon::Question is recorded as picture type 4.
            EXPECT_EQ(shown.pictureType, 4);
            EXPECT_EQ(shown.message, kPrinterQuestion);
            EXPECT_EQ(shown.title, QStringLiteral("Envolo"));
        }
    }
}

TEST_F(MsgBoxTest, OtherFormTypesCreateNoButtons)
{
    // 0 and -1 lie below the six sets and 7 lies above them.
    for (int formType : {0, 7, -1}) {
        frmMsgBox box;
        box.setFormType(formType);
        EXPECT_EQ(button(box, 1), nullptr) << formType;
        EXPECT_EQ(box.ButtonCaption(0), QString()) << "no buttons: even the template is out of reach";
    }
}

TEST_F(MsgBoxTest, EnterPressesTheDefaultButton)
{
    frmMsgBox box;
    box.setFormType(4);
    box.show();
    // Button 1 is the default for form type 4, so Return answers "1".
    press(box, Qt::Key_Return);
    EXPECT_EQ(box.Tag(), "1");
}

TEST_F(MsgBoxTest, ASecondFormTypeReplacesTheButtons)
{
    frmMsgBox box;
    box.setFormType(6);
    box.setFormType(2);
    // A count of 3 shows that the six-type buttons were removed, not merely hidden beside the new
    // ones.
    EXPECT_EQ(box.findChildren<QPushButton*>().size(), 3); // template + OK + Annuler
    EXPECT_EQ(box.ButtonCaption(1), "OK");
    EXPECT_EQ(box.ButtonCaption(2), "Annuler");
    EXPECT_EQ(box.ButtonCaption(3), QString());
    // At most one default button survives the swap.
    EXPECT_FALSE(button(box, 1)->isDefault() && button(box, 2)->isDefault());

    // Clearing also resets the form type to 0 and removes the numbered buttons.
    box.ClearAllButtons();
    EXPECT_EQ(box.FormType(), 0);
    EXPECT_EQ(button(box, 1), nullptr);
    EXPECT_EQ(box.ButtonCaption(1), QString());
}

TEST_F(MsgBoxTest, HelpButtonFollowsTheAnswersAndKeepsTheWindowOpen)
{
    frmMsgBox box;
    box.setFormType(2);
    // The help context is only stored here; the help button appears at the next setFormType.
    box.setHelpButton(42);
    EXPECT_EQ(box.ButtonCaption(3), QString()) << "the help context waits for the next FormType";

    box.setFormType(2);
    // OK, Annuler and then Aide: the help button comes after the set's answers, as number count +
    // 1.
    ASSERT_EQ(box.ButtonCaption(3), "Aide");
    QList<int> help;
    QObject::connect(&box, &frmMsgBox::helpRequested, [&](int context) { help << context; });
    box.show();
    // Clicking help emits the context once, leaves the Tag empty and keeps the box open.
    button(box, 3)->click();
    EXPECT_EQ(help, QList<int>({42}));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Tag(), QString());

    // Queued answers go on past a help press.
    ModalAnswers::queue<frmMsgBox>(3);
    ModalAnswers::queue<frmMsgBox>(2);
    EXPECT_EQ(box.exec(), 2);
    EXPECT_EQ(box.Tag(), "2");
    EXPECT_EQ(help.size(), 2);
}

TEST_F(MsgBoxTest, ButtonCaptionReachesTheTemplateAndRespectsTheCount)
{
    frmMsgBox box;
    // Both calls are ignored, because before any form type no button exists, not even the
    // template.
    box.setButtonCaption(1, "ignored");
    box.setButtonCaption(0, "ignored");
    box.setFormType(3);
    // The template's caption is still empty after form type 3, since the earlier call was dropped.
    EXPECT_EQ(box.ButtonCaption(0), QString());
    box.setButtonCaption(0, "Modèle");
    EXPECT_EQ(box.ButtonCaption(0), "Modèle");
    EXPECT_FALSE(button(box, 0)->isVisible());
    box.setButtonCaption(2, "&Jamais");
    EXPECT_EQ(box.ButtonCaption(2), "&Jamais");
    // Form type 3 has two buttons, so number 3 is past the count and the call does nothing.
    box.setButtonCaption(3, "too far");
    EXPECT_EQ(box.ButtonCaption(3), QString());
}

TEST_F(MsgBoxTest, FocusedButtonNeedsButtonsAndGetsTheFocusOnActivation)
{
    frmMsgBox early;
    // Focus set before the buttons exist is dropped, so the recorded focus is 0.
    early.setFocusedButton(2);
    early.setFormType(4);
    ModalAnswers::queue<frmMsgBox>(1);
    early.exec();
    EXPECT_EQ(ModalAnswers::shown<frmMsgBox>().last().focusedButton, 0) << "set before any button existed";

    frmMsgBox box;
    box.setFormType(4);
    box.setFocusedButton(2);
    box.setFocusedButton(4); // above the count: ignored
    ModalAnswers::queue<frmMsgBox>(2);
    box.exec();
    EXPECT_EQ(ModalAnswers::shown<frmMsgBox>().last().focusedButton, 2);

    box.show();
    // The chosen button takes the focus only once the window is activated and pending events are
    // processed.
    QApplication::setActiveWindow(&box);
    QApplication::processEvents();
    EXPECT_EQ(box.focusWidget(), button(box, 2));
}

// ---- Layout

TEST_F(MsgBoxTest, MessageStartsRightOfTheIcon)
{
    frmMsgBox plain;
    plain.setFormType(1);
    plain.show();
    // Without a picture the icon box keeps its place but shrinks to 15 twips wide, so the message
    // starts at 100 + 15 + 100 = 215 and stops 100 short of the 4695 design width.
    EXPECT_EQ(twips(plain, "imaIcon"), QRect(100, 120, 15, 100));
    EXPECT_EQ(twips(plain, "lblMessage").left(), 215);
    EXPECT_EQ(twips(plain, "lblMessage").width(), 4695 - 215 - 100);

    frmMsgBox withIcon;
    withIcon.setPictureType(2);
    withIcon.setFormType(1);
    withIcon.show();
    // A stock picture makes the icon 480 twips square (32 px), which pushes the message to 100 +
    // 480 + 100 = 680.
    EXPECT_EQ(twips(withIcon, "imaIcon"), QRect(100, 120, 480, 480));
    EXPECT_EQ(twips(withIcon, "lblMessage").left(), 680);
    EXPECT_EQ(twips(withIcon, "lblMessage").width(), 4695 - 680 - 100);
}

TEST_F(MsgBoxTest, ButtonRowIsCentredUnderIconOrMessage)
{
    struct Case
    {
        int formType;
        QList<int> lefts;
    };
    // Design width 4695: the row starts at 4695 / 2 - total / 2.
    const QList<Case> cases = {
        {1, {1740}},
        {2, {1082, 2397}},
        {4, {425, 1740, 3055}},
    };
    // Two buttons total 2 x 1215 + 100 = 2530, so the first starts at 2347 - 1265 = 1082 and the
    // second 1315 further on, at 2397.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formType);
        frmMsgBox box;
        box.setPictureType(3);
        box.setFormType(c.formType);
        box.setMessage("Une ligne.");
        box.show();
        EXPECT_EQ(box.ScaleWidth(), 4695);
        for (int i = 1; i <= c.lefts.size(); ++i)
            EXPECT_EQ(twips(box, QStringLiteral("cmdAction(%1)").arg(i)), QRect(c.lefts[i - 1], 800, 1215, 345));
        // A one-line message ends above the 600 minimum, so the row sits at 200 + 600 = 800; the
        // window ends 200 below the 345-twip buttons, at 1345 twips.
        EXPECT_EQ(box.ScaleHeight(), 800 + 345 + 200);
        // 4695 / 15 = 313 and 1345 / 15 = 89.7, which gives 90 pixels.
        EXPECT_EQ(box.size(), QSize(313, 90));
    }
}

TEST_F(MsgBoxTest, LongMessageGrowsTheWindowDownwards)
{
    frmMsgBox box;
    box.setPictureType(3);
    box.setFormType(2);
    box.setMessage(QString("Un message assez long pour tenir sur plusieurs lignes. ").repeated(8));
    box.show();
    const QRect label = twips(box, "lblMessage");
    // The wrapped message passes the 600 minimum, so its bottom now sets where the row goes.
    EXPECT_GT(label.bottom(), 600);
    // The button row starts 200 twips below the message.
    const int rowTop = label.top() + label.height() + 200;
    EXPECT_EQ(twips(box, "cmdAction(1)"), QRect(1082, rowTop, 1215, 345));
    EXPECT_EQ(box.ScaleWidth(), 4695) << "the width never follows the message";
    EXPECT_EQ(box.ScaleHeight(), rowTop + 345 + 200);
}

TEST_F(MsgBoxTest, WindowIsCentredOnTheScreen)
{
    frmMsgBox box;
    box.setFormType(2);
    box.setMessage(kPrinterQuestion);
    box.show();
    const QRect screen = box.screen()->geometry();
    const QRect outer = box.frameGeometry();
    EXPECT_EQ(outer.left(), screen.left() + (screen.width() - outer.width()) / 2);
    EXPECT_EQ(outer.top(), screen.top() + (screen.height() - outer.height()) / 2);
}

TEST_F(MsgBoxTest, FourButtonsWidenTheWindowOnce)
{
    frmMsgBox box;
    box.setPictureType(1);
    box.setHelpButton(7);
    box.setFormType(6);
    box.show();
    // 4 x 1215 + 3 x 100 = 5160, plus 100 on each side.
    EXPECT_EQ(box.ScaleWidth(), 5360);
    EXPECT_EQ(twips(box, "cmdAction(1)").left(), 100);
    // The fourth button starts at 100 + 3 x 1315 = 4045.
    EXPECT_EQ(twips(box, "cmdAction(4)").left(), 100 + 3 * 1315);
    EXPECT_EQ(twips(box, "lblMessage").width(), 5360 - 680 - 100);

    // Laying out again (a later resize) leaves everything where it is.
    box.resize(box.width() + 10, box.height());
    EXPECT_EQ(box.ScaleWidth(), 5360);
    EXPECT_EQ(twips(box, "cmdAction(1)").left(), 100);
}

TEST_F(MsgBoxTest, WideningStopsAtTheScreenWidthForAHugeCaption)
{
    // The available screen width in twips, which caps the widening.
    const int screenTwips = QGuiApplication::primaryScreen()->availableGeometry().width() * 15;

    frmMsgBox box;
    box.setFormType(2);
    box.setButtonCaption(2, QString("Annuler ").repeated(400));
    EXPECT_GT(twips(box, "cmdAction(2)").width(), 1215) << "a clipped caption widens its button";
    ModalAnswers::queue<frmMsgBox>(2);
    // exec answers from the queue, then the width is checked against the cap and the first button
    // must not start off the left edge.
    EXPECT_EQ(box.exec(), 2);
    EXPECT_LE(box.ScaleWidth(), screenTwips);
    EXPECT_GE(twips(box, "cmdAction(1)").left(), 0);

    // Captions that fit keep the template's width.
    frmMsgBox fits;
    fits.setFormType(6);
    // This box is never shown, yet its buttons already have the template width from setFormType.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(twips(fits, QStringLiteral("cmdAction(%1)").arg(i)).width(), 1215);
}

// ---- Icons

TEST_F(MsgBoxTest, PictureTypeShowsACopyOfTheStockIcon)
{
    frmMsgBox box;
    auto* icon = box.findChild<cImageBox*>("imaIcon");
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(box.setPictureType(n));
        EXPECT_EQ(box.PictureType(), n);
        const auto* stock = box.findChild<cImageBox*>(QStringLiteral("imaStock(%1)").arg(n));
        // Equal cache keys mean the icon holds the same pixmap data as the hidden stock box, not a
        // redrawn image.
        EXPECT_EQ(icon->Picture().cacheKey(), stock->Picture().cacheKey()) << n;
        EXPECT_FALSE(stock->isVisibleTo(&box));
    }
    // Out-of-range types return false and leave the last valid type, 4, in place.
    EXPECT_FALSE(box.setPictureType(5));
    EXPECT_FALSE(box.setPictureType(-1));
    EXPECT_EQ(box.PictureType(), 4);

    ASSERT_TRUE(box.setPictureType(0));
    EXPECT_TRUE(icon->Picture().isNull());
    // Type 0 empties the picture but keeps the 480-twip box.
    EXPECT_EQ(frmMsgBox::twipsGeometry(icon).size(), QSize(480, 480)) << "emptying keeps the size";

    QPixmap custom(20, 10);
    custom.fill(Qt::green);
    box.setCustomPicture(custom);
    EXPECT_EQ(box.PictureType(), 0);
    // A 20 x 10 pixel picture sizes the box to 300 x 150 twips at the same place.
    EXPECT_EQ(frmMsgBox::twipsGeometry(icon), QRect(100, 120, 300, 150));
}

// Each stock icon carries its colours where a reader expects them, and
// renders at twice the resolution on a high-density screen.
TEST_F(MsgBoxTest, StockIconsAreDrawnAtTheScreensResolution)
{
    struct Case
    {
        int kind;
        QPoint body;       // in the 32 x 32 design
        QColor bodyColour; // roughly
        QPoint symbol;
        QColor symbolColour;
    };
    const QList<Case> cases = {
        {1, {7, 16}, QColor(0xe0, 0x20, 0x10), {16, 16}, Qt::white},
        {2, {8, 25}, QColor(0xf5, 0xc8, 0x10), {16, 15}, Qt::black},
        {3, {8, 14}, Qt::white, {16, 16}, QColor(0x1a, 0x4c, 0xc8)},
        {4, {8, 14}, Qt::white, {16, 22}, QColor(0x1a, 0x4c, 0xc8)},
    };
    // Each channel may differ by up to 59, since the expected colours are only approximate.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60
               && std::abs(a.blue() - b.blue()) < 60;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Asking for 32 x 32 at a ratio of 2.0 must give 64 x 64 device pixels, so design points
        // are doubled before sampling.
        const QPixmap pm = mStockIcons::icon(c.kind).pixmap(QSize(32, 32), 2.0);
        ASSERT_EQ(pm.size(), QSize(64, 64));
        EXPECT_EQ(pm.devicePixelRatio(), 2.0);
        const QImage img = pm.toImage();
        EXPECT_TRUE(near(img.pixelColor(c.body * 2), c.bodyColour)) << img.pixelColor(c.body * 2).name().toStdString();
        EXPECT_TRUE(near(img.pixelColor(c.symbol * 2), c.symbolColour))
            << img.pixelColor(c.symbol * 2).name().toStdString();
        // The bottom-left device pixel must stay fully transparent.
        EXPECT_EQ(img.pixelColor(0, 63).alpha(), 0) << "corners stay transparent";
    }
    // Kinds outside 1 to 4 give a null icon.
    EXPECT_TRUE(mStockIcons::icon(0).isNull());
    EXPECT_TRUE(mStockIcons::icon(5).isNull());
}

// ---- Answering and closing

TEST_F(MsgBoxTest, ClosingWithoutAButtonLeavesTheTagEmpty)
{
    frmMsgBox box;
    box.setFormType(2);
    // A zero-delay timer fires once exec's event loop runs, while the box is the active modal
    // widget.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    EXPECT_EQ(box.exec(), 0);
    EXPECT_EQ(box.Tag(), QString());

    frmMsgBox queued;
    queued.setFormType(3);
    // A queued 0 behaves like closing the window: exec gives 0 and the Tag stays empty.
    ModalAnswers::queue<frmMsgBox>(0);
    EXPECT_EQ(queued.exec(), 0);
    EXPECT_EQ(queued.Tag(), QString());
}

TEST_F(MsgBoxTest, ShownBoxCanBeDrivenByATimer)
{
    frmMsgBox box;
    box.setPictureType(4);
    box.setFormType(3);
    box.setMessage("Continuer ?");
    QString seenMessage;
    QTimer::singleShot(0, [&] {
        // If no frmMsgBox is modal, seenMessage stays empty and the checks below fail.
        auto* dlg = qobject_cast<frmMsgBox*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        seenMessage = dlg->findChild<QLabel*>("lblMessage")->text();
        dlg->findChild<QPushButton*>("cmdAction(2)")->click();
    });
    EXPECT_EQ(box.exec(), 2);
    EXPECT_EQ(box.Tag(), "2");
    EXPECT_EQ(seenMessage, "Continuer ?");
    EXPECT_EQ(ModalAnswers::shown<frmMsgBox>().size(), 1) << "a real showing is recorded too";
}

TEST_F(MsgBoxTest, QueuedAnswerRecordsWhatWouldHaveBeenShown)
{
    auto box = std::make_unique<frmMsgBox>();
    box->setPictureType(3);
    box->setFormType(2);
    box->setMessage(kPrinterQuestion);
    ModalAnswers::queue<frmMsgBox>(2);
    EXPECT_EQ(box->exec(), 2);
    EXPECT_EQ(box->Tag(), "2");
    EXPECT_FALSE(box->isVisible());
    // The queued answer is used up by the call to exec.
    EXPECT_EQ(ModalAnswers::queued<frmMsgBox>(), 0);

    // Reassigning destroys the first box before the second one is built.
    box = std::make_unique<frmMsgBox>();
    box->setTitle("Suppression");
    box->setMessage("Veuillez confirmer la suppression des 3 adresse(s).");
    box->setPictureType(4);
    box->setFormType(2);
    ModalAnswers::queue<frmMsgBox>(1);
    box->exec();
    EXPECT_EQ(box->Tag(), "1");

    const QList<frmMsgBox::Shown> shown = ModalAnswers::shown<frmMsgBox>();
    ASSERT_EQ(shown.size(), 2);
    // The first box had no title, so the display name was recorded.
    EXPECT_EQ(shown[0].title, "Envolo");
    EXPECT_EQ(shown[0].message, kPrinterQuestion);
    EXPECT_EQ(shown[0].pictureType, 3);
    EXPECT_EQ(shown[0].buttons, QStringList({"OK", "Annuler"}));
    EXPECT_EQ(shown[0].defaultButton, 1);
    EXPECT_EQ(shown[0].cancelButton, 2);
    EXPECT_EQ(shown[1].title, "Suppression");
    EXPECT_EQ(shown[1].pictureType, 4);
}

// The printer-choice question as the user sees it, saved for a look.
TEST_F(MsgBoxTest, PrinterQuestionRendersWithIconMessageAndButtons)
{
    frmMsgBox box;
    box.setPictureType(3);
    box.setFormType(2);
    box.setMessage(kPrinterQuestion);
    box.show();
    QApplication::processEvents();
    const QPixmap shot = box.grab();
    // The screenshot is written to the current directory for a person to inspect.
    EXPECT_TRUE(shot.save(QDir::current().filePath("frmMsgBox-printer.png")));

    const QImage img = shot.toImage();
    const qreal dpr = shot.devicePixelRatio();
    // The blue "i" in the middle of the icon at (100, 120) twips, 32 px wide.
    const QColor iDot = img.pixelColor(QPointF((100 / 15.0 + 16) * dpr, (120 / 15.0 + 17) * dpr).toPoint());
    EXPECT_GT(iDot.blue(), 150);
    EXPECT_LT(iDot.red(), 100);
    // The row starts 200 twips below either the message's last line or the 600 minimum, whichever
    // is lower.
    EXPECT_EQ(twips(box, "cmdAction(1)").top(), 200 + std::max(600, twips(box, "lblMessage").bottom() + 1));
}

} // namespace
