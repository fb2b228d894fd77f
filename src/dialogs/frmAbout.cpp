/*
 * Builds the About dialog with places given in twips, fills its labels from ProgramVersion and the
 * user's name, and turns the web and mail labels into links. setupUi must run before load, because
 * load writes into the labels and sizes the links against cmdOK's position and the window's width.
 * Clicks reach linkClicked through the event filter on the four link labels. exec offers the shown
 * texts to ModalAnswers first and closes at once when a test has queued an answer.
 */
#include "dialogs/frmAbout.h"

#include "dialogs/AboutLogo.h"
#include "controls/mTwipsLayout.h"
#include "core/DialogFont.h"
#include "core/ProgramVersion.h"
#include "core/Units.h"
#include "platform/widgets/mShellExecute.h"
#include "system/ModalAnswers.h"
#include "system/UserAccount.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

using mTwipsLayout::place;

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h, bool bold = false)
{
    auto* lbl = place(new QLabel(parent), name, l, t, w, h);
    lbl->setFont(DialogFont::sized(8.25, bold));
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl->setWordWrap(true);
    return lbl;
}

// A link: blue, underlined, with the hand pointer.
void makeLink(QLabel* lbl)
{
    QFont f = lbl->font();
    f.setUnderline(true);
    lbl->setFont(f);
    QPalette palette = lbl->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lbl->setPalette(palette);
    lbl->setCursor(Qt::PointingHandCursor);
    lbl->setWordWrap(false);
}

// Widens a link whose text overflows it, with one pixel spare, but never past rightLimit; a link
// already wide enough keeps its width. For example, a link at x 54 with a limit of 260 whose text
// needs 230 gets the width min(231, 206) = 206.
void fitLink(QLabel* link, int rightLimit)
{
    const int wanted = link->fontMetrics().horizontalAdvance(link->text()) + 1;
    if (wanted > link->width())
        link->resize(std::min(wanted, rightLimit - link->x()), link->height());
}

// A line of the etched separator, `thickness` pixels high.
QFrame* line(QWidget* parent, const char* name, int right, int y, int thickness, const QColor& colour)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromUtf8(name));
    // Only y and right are converted from twips; the thickness is already in pixels, and one pixel
    // is added to the width so that the line covers the pixel at `right` as well.
    f->setGeometry(0, Units::pixels(y), Units::pixels(right) + 1, thickness);
    f->setAutoFillBackground(true);
    QPalette palette = f->palette();
    palette.setColor(QPalette::Window, colour);
    f->setPalette(palette);
    return f;
}

} // namespace

// Delegates with the account's full name, so both constructors share setupUi and load.
frmAbout::frmAbout(QWidget* owner) : frmAbout(UserAccount::fullName(), owner)
{
}

frmAbout::frmAbout(const QString& userName, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi();
    load(userName);
}

void frmAbout::setupUi()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("A propos de"));
    setFont(DialogFont::plain());
    setFixedSize(Units::pixels(5730), Units::pixels(3840));

    // The picture first, so everything else lies over it.
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    // The logo is sized in device-independent pixels, not twips, and drawn for this window's
    // device pixel ratio so that it stays sharp on dense screens.
    picLogo->setGeometry(0, 0, AboutLogo::Width, AboutLogo::Height);
    picLogo->setPixmap(AboutLogo::draw(devicePixelRatioF()));

    lblTitle = label(this, "lblTitle", 690, 240, 4845, 480, true);
    lblVersion = label(this, "lblVersion", 690, 780, 4965, 225, true);
    lblDescription = label(this, "lblDescription", 690, 1125, 4845, 780, true);
    lblUser = label(this, "lblUser", 120, 2040, 5565, 315);
    linWhite = line(this, "linWhite", 5564, 2640, 2, Qt::white);
    linGrey = line(this, "linGrey", 5549, 2640, 1, QColor(128, 128, 128));
    lblDisclaimer = label(this, "lblDisclaimer", 240, 2760, 3870, 345);
    lblWeb[0] = label(this, "lblWeb(0)", 210, 3120, 495, 255);
    lblWeb[1] = label(this, "lblWeb(1)", 810, 3120, 2175, 255);
    lblMail[0] = label(this, "lblMail(0)", 210, 3480, 495, 255);
    lblMail[1] = label(this, "lblMail(1)", 810, 3480, 1335, 255);
    lblWeb[0]->setText(QStringLiteral("Web:"));
    lblMail[0]->setText(QStringLiteral("Mail:"));
    // Both halves of each pair get the filter, but linkClicked acts only on element 1, the address
    // itself.
    for (QLabel* lbl : {lblWeb[0], lblWeb[1], lblMail[0], lblMail[1]})
        lbl->installEventFilter(this);
    makeLink(lblWeb[1]);
    makeLink(lblMail[1]);

    cmdOK = place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4200, 3120, 1260, 345);
    cmdOK->setFont(DialogFont::plain());
    // The default button answers Enter; QDialog answers Escape by closing.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::load(const QString& userName)
{
    lblVersion->setText(QStringLiteral("Version ") + ProgramVersion::text());
    lblTitle->setText(ProgramVersion::productName());
    lblDescription->setText(ProgramVersion::fileDescription());
    lblDisclaimer->setText(ProgramVersion::copyright());
    // An empty name leaves the licence line blank instead of showing the prefix alone.
    lblUser->setText(userName.isEmpty() ? QString() : QStringLiteral("Licence accordée à ") + userName);
    lblWeb[1]->setText(ProgramVersion::webAddress());
    lblMail[1]->setText(ProgramVersion::supportMail());
    // The addresses are the build's to choose: a link wider than its place
    // grows to the right rather than be cut, up to the OK button beside the
    // web link and up to the window's edge under it.
    fitLink(lblWeb[1], cmdOK->x() - Units::pixels(120));
    fitLink(lblMail[1], width() - Units::pixels(120));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // A click is a release of the left button over the label it was pressed on.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* lbl = qobject_cast<QLabel*>(watched);
        // The position check keeps a press that is dragged off the label from counting as a click;
        // returning true consumes the release.
        if (lbl && mouse->button() == Qt::LeftButton && lbl->rect().contains(mouse->position().toPoint())) {
            const bool web = lbl == lblWeb[0] || lbl == lblWeb[1];
            // Element is 1 for the address labels and 0 for the "Web:" and "Mail:" captions.
            const int element = lbl == lblWeb[1] || lbl == lblMail[1] ? 1 : 0;
            linkClicked(web, element);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::linkClicked(bool web, int element)
{
    if (element != 1)
        return;
    // The web target is the label's text as shown; the mail target gets a mailto prefix.
    const QString target = web ? lblWeb[1]->text() : QStringLiteral("mailto: ") + lblMail[1]->text();
    mShellExecute::ShellOpenFile(target, QStringLiteral("open"), QString(), QString(),
                                 mShellExecute::SW_SHOWDEFAULT, nullptr, false);
}

int frmAbout::exec()
{
    const Shown shown{windowTitle(),         lblVersion->text(),    lblDescription->text(), lblUser->text(),
                      lblDisclaimer->text(), lblWeb[1]->text(),     lblMail[1]->text()};
    // With a queued answer the dialog is accepted without being shown, so exec returns Accepted.
    if (ModalAnswers::opening<frmAbout>(shown)) {
        accept();
        return result();
    }
    return QDialog::exec();
}
