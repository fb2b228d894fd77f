/*
 * Drives the main window's help menu with the shell opener replaced by RecordingOpener, which
 * records each target and returns a chosen answer. The tests also check the shipped help document
 * against the window. Each test's fixture builds frmMain with file locations pointing at a
 * temporary folder, so the help file is expected there. Modal boxes are answered ahead of time
 * through ModalAnswers and read back from its record of what was shown.
 */
#include "common/NoPrinter.h"
#include "common/TempFolder.h"
#include "app/frmMain.h"
#include "controls/tvxCommonCommand.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmMsgBox.h"
#include "platform/IPrinter.h"
#include "platform/PrinterService.h"
#include "system/ModalAnswers.h"
#include "system/shell.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <memory>

namespace {

class RecordingOpener : public IShellOpener
{
public:
    std::int32_t open(const QString& target) override
    {
        targets << target;
        return answer;
    }
    QStringList targets;
    std::int32_t answer = shell::Opened;
};

// A caption as the user reads it: without its access-key marks.
QString withoutAccessKey(QString caption)
{
    // Doubled ampersands are parked on \x01 first so the literal & they stand for survives:
    // "&Fichier" gives "Fichier" and "A && B" gives "A & B".
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Every caption of the window's menus, buttons, options and frames.
QSet<QString> captionsOf(QMainWindow& window)
{
    QSet<QString> captions;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        captions << withoutAccessKey(b->text());
    for (const tvxCommonCommand* c : window.findChildren<tvxCommonCommand*>())
        captions << withoutAccessKey(c->Caption());
    for (const QGroupBox* g : window.findChildren<QGroupBox*>())
        captions << withoutAccessKey(g->title());
    // Only the menu bar's titles and their direct items are read, and deeper submenus are not
    // walked.
    for (const QAction* a : window.menuBar()->actions()) {
        captions << withoutAccessKey(a->text());
        if (a->menu())
            for (const QAction* item : a->menu()->actions())
                captions << withoutAccessKey(item->text());
    }
    // Items with no text would add an empty string, which no named caption should match.
    captions.remove(QString());
    return captions;
}

class HelpMenuTest : public ::testing::Test
{
protected:
    // The window is built in SetUp, after every member including the opener override. Because it
    // is declared after service and printer, it is destroyed before them.
    void SetUp() override { window = std::make_unique<frmMain>(FileLocations::besideProgram(folder.path()), service, printer); }

    TempFolder folder;
    PrinterService service;
    NoPrinter printer;
    std::unique_ptr<frmMain> window;
    RecordingOpener opener;
    // Declared after opener, so the override is destroyed before the object it holds.
    shell::OpenerOverride override{opener};
};

TEST_F(HelpMenuTest, HelpOpensTheHelpDocumentAndSaysWhyWhenItCannot)
{
    const QString help = folder.file(QStringLiteral("Envolo.html"));
    window->ui().mnuAide[0]->trigger();
    EXPECT_EQ(opener.targets, QStringList{help});
    // With the default answer shell::Opened, no frmMsgBox may appear.
    EXPECT_TRUE(ModalAnswers::shown<frmMsgBox>().isEmpty()) << "an open that started says nothing";

    // NoAssociation and GeneralFailure share one message, and only FileNotFound tells the user
    // that the file is missing.
    const struct
    {
        std::int32_t answer;
        QString message;
    } failures[] = {
        {shell::NoAssociation, QStringLiteral("Aucun programme n'a pu afficher l'aide d'Envolo. Installez un "
                                              "navigateur web, ou ouvrez vous-même le fichier « %1 ».")},
        {shell::GeneralFailure, QStringLiteral("Aucun programme n'a pu afficher l'aide d'Envolo. Installez un "
                                               "navigateur web, ou ouvrez vous-même le fichier « %1 ».")},
        {shell::FileNotFound, QStringLiteral("L'aide d'Envolo est introuvable : le fichier « %1 » manque. "
                                             "Installez Envolo à nouveau pour le retrouver.")},
    };
    for (const auto& f : failures) {
        opener.answer = f.answer;
        // The answer is queued before trigger() because the box is shown while the menu action
        // runs.
        ModalAnswers::queue<frmMsgBox>(1);
        window->ui().mnuAide[0]->trigger();
        ASSERT_FALSE(ModalAnswers::shown<frmMsgBox>().isEmpty()) << f.answer;
        const frmMsgBox::Shown shown = ModalAnswers::shown<frmMsgBox>().last();
        EXPECT_EQ(shown.message, f.message.arg(help)) << f.answer;
        EXPECT_EQ(shown.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(shown.pictureType, int(frmMsgBox::Icon::Warning));
    }
    // Three failures make one box each, the first successful open added none, and none went
    // through SystemMessageBox.
    EXPECT_EQ(ModalAnswers::shown<frmMsgBox>().size(), 3);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty());
}

TEST_F(HelpMenuTest, AboutShowsTheAboutBox)
{
    ModalAnswers::queue<frmAbout>(frmAbout::Ok);
    window->ui().mnuAide[1]->trigger();
    ASSERT_EQ(ModalAnswers::shown<frmAbout>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<frmAbout>().first().version, QStringLiteral("Version 1.0.2"));
}

// The help document as shipped.
QString helpDocument()
{
    // Read from the source tree. If opening fails, the text is empty and the count checks in the
    // tests fail as well.
    QFile file(QDir(qEnvironmentVariable("ENVOLO_SOURCE_DIR")).filePath(QStringLiteral("data/Envolo.html")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// The texts of the elements marked with the class, as a reader sees them.
QStringList marked(const QString& html, const QString& cssClass)
{
    QStringList texts;
    // A lazy match with dot matching newlines, so a span may run over several lines and ends at
    // its first closing tag.
    const QRegularExpression element(QStringLiteral("<span class=\"%1\">(.*?)</span>").arg(cssClass),
                                     QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch& m : element.globalMatch(html))
        texts << QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
    return texts;
}

TEST_F(HelpMenuTest, EveryCaptionTheHelpNamesIsInTheMainWindow)
{
    const QString html = helpDocument();
    const QSet<QString> captions = captionsOf(*window);
    const QStringList named = marked(html, QStringLiteral("commande"));
    // Guards against the pattern matching nothing, which would let the loop below pass without
    // checking anything.
    EXPECT_GT(named.size(), 20);
    for (const QString& caption : named)
        EXPECT_TRUE(captions.contains(caption)) << "the help names \"" << caption.toStdString()
                                                << "\", which the main window does not have";
}

TEST_F(HelpMenuTest, TheHelpsPicturesAndLinksAreThere)
{
    const QString html = helpDocument();
    const QDir programFolder(qEnvironmentVariable("ENVOLO_BIN_DIR"));
    // The program folder must hold its own copy of the help, and each picture path is resolved
    // relative to it.
    EXPECT_TRUE(QFileInfo(programFolder.filePath(QStringLiteral("Envolo.html"))).isFile());
    int pictures = 0;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html)) {
        ++pictures;
        EXPECT_TRUE(QFileInfo(programFolder.filePath(m.captured(1))).isFile()) << m.captured(1).toStdString();
    }
    EXPECT_EQ(pictures, 4);
    // Each in-page link "#name" needs an element with id="name" somewhere in the document.
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html))
        EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(m.captured(1)))) << m.captured(1).toStdString();
}

} // namespace
