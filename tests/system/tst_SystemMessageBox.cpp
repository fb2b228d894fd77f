/*
 * Shows system message boxes two ways. With an answer queued in ModalAnswers, show records the box
 * and returns without opening a window. With no answer queued, a real QMessageBox runs its modal
 * loop; a zero-delay timer reads the box from inside that loop and clicks its first button. Both
 * ways record the box in ModalAnswers::shown.
 */
#include "system/widgets/SystemMessageBox.h"

#include "system/ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Shown = SystemMessageBox::Shown;
using Icon = SystemMessageBox::Icon;

class SystemMessageBoxTest : public ::testing::Test
{
protected:
    // The display name is the title a box takes when show is given none, as the first expected
    // record shows.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Envolo")); }
};

// What a real box looked like, read from inside its modal loop; closes it with OK.
struct SeenBox
{
    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void readAndClickOkSoon(SeenBox& seen)
{
    // The timer fires only once show has entered the modal loop, which makes the box the active
    // modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons << b->text();
        box->buttons().first()->click();
    });
}

TEST_F(SystemMessageBoxTest, QueuedAnswersCloseBoxesWithoutShowingThem)
{
    // A box that opened a window would run its modal loop, and this would close it.
    bool windowShown = false;
    // If a queued answer still opened a window, this timer would find it, note it and close it, so
    // the test would end instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            windowShown = true;
            w->close();
        }
    });
    watchdog.start(0);

    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    EXPECT_EQ(ModalAnswers::queued<SystemMessageBox>(), 2);
    const QString twoLines = QStringLiteral("Le fichier d'adresses Envolo.dat n'a pas été trouvé.\r\n"
                                            "Vous ne pouvez pas utliser les fonctions de sauvegarde d'adresses.");
    SystemMessageBox::show(nullptr, twoLines);
    SystemMessageBox::show(nullptr, QStringLiteral("Titre"), QStringLiteral("Erreur"), Icon::Critical);

    EXPECT_FALSE(windowShown);
    EXPECT_EQ(ModalAnswers::queued<SystemMessageBox>(), 0);
    const QList<Shown> expected = {
        {QStringLiteral("Envolo"), twoLines, {QStringLiteral("OK")}, Icon::None},
        {QStringLiteral("Titre"), QStringLiteral("Erreur"), {QStringLiteral("OK")}, Icon::Critical},
    };
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>(), expected);
}

TEST_F(SystemMessageBoxTest, WithoutAQueuedAnswerTheBoxIsShown)
{
    SeenBox plain;
    readAndClickOkSoon(plain);
    SystemMessageBox::show(nullptr, QStringLiteral("Envolo"), QStringLiteral("Ligne 1\r\nLigne 2"));
    ASSERT_TRUE(plain.seen);
    EXPECT_EQ(plain.title, "Envolo");
    // The box shows \r\n as \n, while the record keeps the text as it was given.
    EXPECT_EQ(plain.text, "Ligne 1\nLigne 2");
    EXPECT_EQ(plain.buttons, QStringList({"OK"}));
    EXPECT_EQ(plain.icon, QMessageBox::NoIcon);

    SeenBox critical;
    readAndClickOkSoon(critical);
    SystemMessageBox::show(nullptr, QStringLiteral("Envolo"), QStringLiteral("Accès refusé."), Icon::Critical);
    ASSERT_TRUE(critical.seen);
    EXPECT_EQ(critical.icon, QMessageBox::Critical);
    EXPECT_EQ(critical.buttons, QStringList({"OK"}));

    // Boxes that were really shown are recorded too, one entry for each show.
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 2);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().first().text, "Ligne 1\r\nLigne 2");
}

} // namespace
