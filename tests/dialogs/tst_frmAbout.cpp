/*
 * Tests frmAbout, the about dialog built from a user name. The tests check where its controls lie
 * against a design in twips, what its labels say and how they are styled, and that its two links
 * open their targets. They also check that OK, Enter and Escape each close it, and that a queued
 * ModalAnswers answer closes it and records what was shown. The links go through a RecordingOpener
 * installed with shell::OpenerOverride, so nothing is really opened. A queued answer lets exec
 * return with no user input.
 */
#include "dialogs/frmAbout.h"
#include "system/ModalAnswers.h"
#include "system/shell.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records every target the dialog asks to open instead of opening it, and answers
// shell::NoAssociation, so each open counts as failed.
class RecordingOpener : public IShellOpener
{
public:
    std::int32_t open(const QString& target) override
    {
        targets << target;
        return shell::NoAssociation;
    }
    QStringList targets;
};

// A control's place in twips, at 15 twips to the pixel.
QRect twips(const QWidget* w)
{
    const QRect r = w->geometry();
    // 15 twips to the pixel is 1440 twips an inch over 96 pixels; for example, a label at x 46
    // pixels lies at 690 twips.
    return QRect(r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15);
}

// Designed twips land on the nearest pixel: within 7 twips of the design.
void expectPlace(const QWidget* w, const QRect& design)
{
    // A 7-twip tolerance is just under half a pixel of 15 twips, so a design rounded to the
    // nearest pixel always falls inside it.
    const QRect at = twips(w);
    EXPECT_NEAR(at.x(), design.x(), 7) << w->objectName().toStdString();
    EXPECT_NEAR(at.y(), design.y(), 7) << w->objectName().toStdString();
    EXPECT_NEAR(at.width(), design.width(), 7) << w->objectName().toStdString();
    EXPECT_NEAR(at.height(), design.height(), 7) << w->objectName().toStdString();
}

TEST(frmAbout, ControlsLieWhereDesigned)
{
    frmAbout about(QStringLiteral("Jean Dupont"), nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("A propos de"));
    // 5730 x 3840 twips divided by 15 gives exactly 382 x 256 pixels.
    EXPECT_EQ(about.size(), QSize(382, 256)) << "client area 5730 x 3840 twips";
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "a fixed dialog frame";
    const struct
    {
        const QWidget* control;
        QRect design;
    } places[] = {
        {about.lblTitle, {690, 240, 4845, 480}},
        {about.lblVersion, {690, 780, 4965, 225}},
        {about.lblDescription, {690, 1125, 4845, 780}},
        {about.lblUser, {120, 2040, 5565, 315}},
        {about.lblDisclaimer, {240, 2760, 3870, 345}},
        {about.lblWeb[0], {210, 3120, 495, 255}},
        {about.lblMail[0], {210, 3480, 495, 255}},
        {about.cmdOK, {4200, 3120, 1260, 345}},
    };
    for (const auto& p : places)
        expectPlace(p.control, p.design);
    // The links start where designed and are at least as wide (an address
    // longer than the designed place widens its link).
    for (const auto& [link, design] : {std::pair{about.lblWeb[1], QRect(810, 3120, 2175, 255)},
                                       std::pair{about.lblMail[1], QRect(810, 3480, 1335, 255)}}) {
        // Only the width may grow, so a long address widens its link to the right, never moving
        // its start or its height.
        EXPECT_EQ(twips(link).topLeft(), design.topLeft());
        EXPECT_GE(twips(link).width(), design.width());
        EXPECT_EQ(twips(link).height(), design.height());
    }
    // geometry().right() is the last pixel column, x + width - 1, so this requires a gap of at
    // least zero pixels before OK.
    EXPECT_LT(about.lblWeb[1]->geometry().right(), about.cmdOK->x()) << "the web link ends before OK";
    EXPECT_EQ(about.picLogo->geometry(), QRect(0, 0, 193, 105));
    // The etched separator: a grey line of one pixel over a white line of two.
    EXPECT_EQ(about.linGrey->geometry(), QRect(0, 176, 371, 1));
    EXPECT_EQ(about.linWhite->geometry(), QRect(0, 176, 372, 2));
    // Later children are painted above earlier ones, so the grey line lies over the white one's
    // top pixel and leaves its lower pixel showing.
    EXPECT_GT(about.children().indexOf(about.linGrey), about.children().indexOf(about.linWhite));
    // The logo lies under everything, and shows through the labels.
    EXPECT_EQ(about.children().indexOf(about.picLogo), 0);
    for (const QLabel* lbl : {about.lblTitle, about.lblVersion, about.lblDescription, about.lblUser})
        EXPECT_FALSE(lbl->autoFillBackground());
}

TEST(frmAbout, ShowsTheProgramsVersionInformation)
{
    frmAbout about(QStringLiteral("Jean Dupont"), nullptr);
    EXPECT_EQ(about.lblTitle->text(), QStringLiteral("Envolo"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 1.0.2"));
    EXPECT_EQ(about.lblDescription->text(), QStringLiteral("Impression d'enveloppes"));
    EXPECT_TRUE(about.lblDisclaimer->text().startsWith(QStringLiteral("Copyright © ")));
    EXPECT_EQ(about.lblWeb[0]->text(), QStringLiteral("Web:"));
    EXPECT_EQ(about.lblMail[0]->text(), QStringLiteral("Mail:"));
    // Only the form of the addresses is checked, not their values: a web address with https, and a
    // mail address with an @.
    EXPECT_TRUE(about.lblWeb[1]->text().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(about.lblMail[1]->text().contains(QLatin1Char('@')));
    for (const QLabel* lbl : {about.lblTitle, about.lblVersion, about.lblDescription})
        EXPECT_TRUE(lbl->font().bold()) << lbl->objectName().toStdString();
    // Title, version and description are bold; the user, disclaimer and caption labels are not.
    for (const QLabel* lbl : {about.lblUser, about.lblDisclaimer, about.lblWeb[0]})
        EXPECT_FALSE(lbl->font().bold()) << lbl->objectName().toStdString();
    // Every text fits its label.
    for (const QLabel* lbl : {about.lblTitle, about.lblVersion, about.lblDescription, about.lblDisclaimer,
                              about.lblWeb[0], about.lblWeb[1], about.lblMail[0], about.lblMail[1]})
        EXPECT_LE(lbl->fontMetrics().horizontalAdvance(lbl->text()), lbl->width()) << lbl->objectName().toStdString();
}

TEST(frmAbout, TheUserLineNamesTheUserOrStaysEmpty)
{
    // The given name follows "Licence accordée à " unchanged, accents included.
    EXPECT_EQ(frmAbout(QStringLiteral("Zoé Lefèvre"), nullptr).lblUser->text(),
              QStringLiteral("Licence accordée à Zoé Lefèvre"));
    // A null name leaves only the user line empty; every other label is still filled.
    frmAbout nobody(QString(), nullptr);
    EXPECT_EQ(nobody.lblUser->text(), QString());
    EXPECT_EQ(nobody.lblVersion->text(), QStringLiteral("Version 1.0.2")) << "the rest is complete";
}

TEST(frmAbout, TheLinksOpenTheSiteAndTheMailAddress)
{
    RecordingOpener opener;
    // The override is installed before the dialog is built and lasts the whole test, so link
    // clicks reach the recorder.
    shell::OpenerOverride override(opener);
    frmAbout about(QString(), nullptr);
    // Each link must look like one: pure blue in its own foreground role, underlined, with a
    // pointing-hand cursor.
    for (QLabel* link : {about.lblWeb[1], about.lblMail[1]}) {
        QPalette::ColorRole role = link->foregroundRole();
        EXPECT_EQ(link->palette().color(role), QColor(0, 0, 255)) << link->objectName().toStdString();
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    // The captions open nothing.
    QTest::mouseClick(about.lblWeb[0], Qt::LeftButton);
    QTest::mouseClick(about.lblMail[0], Qt::LeftButton);
    // Clicks on the two captions must record nothing; only the link labels react.
    EXPECT_TRUE(opener.targets.isEmpty());
    QTest::mouseClick(about.lblWeb[1], Qt::LeftButton);
    QTest::mouseClick(about.lblMail[1], Qt::LeftButton);
    // A failed open tells nothing (no message box was answered).
    EXPECT_EQ(opener.targets, (QStringList{about.lblWeb[1]->text(), QStringLiteral("mailto: ") + about.lblMail[1]->text()}));
}

TEST(frmAbout, OkEnterAndEscapeCloseIt)
{
    const struct
    {
        const char* how;
        std::function<void(frmAbout&)> close;
    } ways[] = {
        {"OK", [](frmAbout& a) { QTest::mouseClick(a.cmdOK, Qt::LeftButton); }},
        {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
        {"Escape", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        // A fresh dialog for each way, since a closed one cannot be reused for the next.
        frmAbout about(QString(), nullptr);
        EXPECT_TRUE(about.cmdOK->isDefault());
        // exec blocks, so a zero-delay timer performs the close once exec's event loop is running.
        QTimer::singleShot(0, &about, [&] { way.close(about); });
        QTimer::singleShot(5000, &about, [&] { about.done(-1); }); // a safety net
        about.exec();
        EXPECT_FALSE(about.isVisible()) << way.how;
        // The safety net closes with -1, so a close that never came shows here as a failure rather
        // than a hung run.
        EXPECT_NE(about.result(), -1) << way.how;
    }
}

TEST(frmAbout, AQueuedAnswerClosesItAndTheShowingIsRecorded)
{
    // The answer is queued before exec, so exec returns with frmAbout::Ok without showing anything
    // to wait for.
    ModalAnswers::queue<frmAbout>(frmAbout::Ok);
    frmAbout about(QStringLiteral("Jean Dupont"), nullptr);
    about.exec();
    // One showing gives one record, holding the title, version and user line as the dialog
    // displayed them.
    ASSERT_EQ(ModalAnswers::shown<frmAbout>().size(), 1);
    const frmAbout::Shown shown = ModalAnswers::shown<frmAbout>().first();
    EXPECT_EQ(shown.title, QStringLiteral("A propos de"));
    EXPECT_EQ(shown.version, QStringLiteral("Version 1.0.2"));
    EXPECT_EQ(shown.user, QStringLiteral("Licence accordée à Jean Dupont"));
}

} // namespace
