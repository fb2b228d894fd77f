/*
 * Checks ShellOpenFile against a recording opener that stands in for the desktop: the opener notes
 * each target and returns its preset answer as the result. When errors are wanted, a failing
 * answer must raise one critical message box titled with the application's display name and worded
 * from a table of results. A started open, or a call with errors turned off, shows nothing.
 * ModalAnswers supplies each box's button in advance so the modal box never waits, and it records
 * every box shown for the checks.
 */
#include "platform/widgets/mShellExecute.h"
#include "system/ModalAnswers.h"
#include "system/shell.h"
#include "system/widgets/SystemMessageBox.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop: records what it is asked to open and answers
// with the code it is given.
class RecordingOpener : public IShellOpener
{
public:
    std::int32_t open(const QString& target) override
    {
        targets << target;
        return answer;
    }
    QStringList targets;
    // Preset to shell::Opened, so a test that never sets it sees a started open.
    std::int32_t answer = shell::Opened;
};

class ShellOpenFileTest : public ::testing::Test
{
protected:
    // The display name becomes the message box title that the first test expects.
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Envolo")); }

    std::int32_t open(const QString& target, bool showErrors)
    {
        return mShellExecute::ShellOpenFile(target, QStringLiteral("open"), QString(), QString(),
                                            mShellExecute::SW_SHOWDEFAULT, nullptr, showErrors);
    }

    RecordingOpener opener;
    // Declared after opener, so it is built after it and destroyed before it; the targets check in
    // the last test shows that ShellOpenFile's opening goes through opener while this lives.
    shell::OpenerOverride override{opener};
};

TEST_F(ShellOpenFileTest, AFailureIsToldInWordsFromTheTable)
{
    // Results the table does not name, such as 1, 4, 25 and -1 below, fall back to this wording.
    const QString generic = QStringLiteral("Une erreur est survenue pendant l'ouverture du fichier.");
    const struct
    {
        std::int32_t result;
        QString message;
    } cases[] = {
        {0, QStringLiteral("Mémoire insuffisante.")},
        {8, QStringLiteral("Mémoire insuffisante.")},
        {2, QStringLiteral("Fichier non trouvé.")},
        {3, QStringLiteral("Erreur dans le chemin.")},
        {5, QStringLiteral("Accès au fichier refusé.")},
        {11, QStringLiteral("Erreur lors de l'ouverture du fichier.")},
        {26, QStringLiteral("Violation de partage.")},
        {27, QStringLiteral("Ce type de fichier n'a pas d'association valide.")},
        {28, QStringLiteral("Délai d'attente dépassé.")},
        {29, QStringLiteral("Erreur dans la transaction DDE.")},
        {30, QStringLiteral("L'application demandée est occupée.")},
        {31, QStringLiteral("Aucune application n'est associée à ce type de fichier.")},
        {32, QStringLiteral("Une DLL requise n'a pas été trouvée.")},
        {1, generic},
        {4, generic},
        {25, generic},
        {-1, generic},
    };
    for (const auto& c : cases) {
        opener.answer = c.result;
        // One Ok is queued per case so each box is answered at once instead of the modal call
        // waiting for a click.
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        EXPECT_EQ(open(QStringLiteral("Envolo.html"), true), c.result);
        ASSERT_FALSE(ModalAnswers::shown<SystemMessageBox>().isEmpty());
        const SystemMessageBox::Shown expected{QStringLiteral("Envolo"), c.message, {QStringLiteral("OK")},
                                               SystemMessageBox::Icon::Critical};
        EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().last(), expected) << c.result;
    }
    // Exactly one box per case: no failure shows a second one.
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), qsizetype(std::size(cases)));
}

TEST_F(ShellOpenFileTest, NothingIsShownWhenTheOpenStartedOrErrorsAreNotWanted)
{
    // 33 stands here for an open that started, so no box follows even with errors wanted.
    opener.answer = 33;
    EXPECT_EQ(open(QStringLiteral("Envolo.html"), true), 33);
    opener.answer = shell::FileNotFound;
    EXPECT_EQ(open(QStringLiteral("Envolo.html"), false), shell::FileNotFound);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty());
}

TEST_F(ShellOpenFileTest, TheDocumentReachesTheOpenerAsGiven)
{
    // Quotes, spaces and a semicolon must reach the opener in one piece, neither split nor
    // altered.
    const QString address = QStringLiteral("mailto: \"Jean Dupont\" <jean dupont@envolo.example>; rm -rf ~");
    open(address, false);
    EXPECT_EQ(opener.targets, QStringList{address});
}

} // namespace
