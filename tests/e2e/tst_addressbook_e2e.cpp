// The address book through the built program: an address and a sender stamp
// saved with their fonts and alignments, the program quit and started again,
// both fetched back, one deleted. What each step did is read back from the
// address file and from the settings the program writes at quit.
#include "ProgramRun.h"
#include "Screen.h"
#include "common/TempFolder.h"
#include "core/SettingsText.h"
#include "platform/DBEngine.h"
#include "common/TestData.h"

#include <QPoint>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace screen;

// tvxEditExpéditeur in its frame, clicked as a user of the mouse does.
const QPoint kTvxEditExpediteur((5520 + 3735 / 2) / 15, (4320 + 240 + 495 / 2) / 15);

class AddressBookE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ProgramRun::display().isEmpty())
            GTEST_SKIP() << "Xvfb could not start";
    }

    std::unique_ptr<ProgramRun> start()
    {
        auto run = std::make_unique<ProgramRun>(folder.path());
        if (!run->waitForWindow())
            return nullptr;
        return run;
    }
    // Opens an address dialog with keys, acts in it, and waits until it has gone.
    // opening: keys, or nothing to click at the point given.
    bool inDialog(ProgramRun& run, const QString& title, const QStringList& opening,
                  const std::function<bool(const QString&)>& act, QPoint click = QPoint())
    {
        const int menuBar = run.windowSize().height() - kClientHeight;
        if (opening.isEmpty() ? !run.click(click.x(), menuBar + click.y()) : !run.sendKeys(opening))
            return false;
        const QString dialog = run.waitForWindowNamed(title);
        if (dialog.isEmpty() || !act(dialog))
            return false;
        for (int waited = 0; waited < 10000; waited += 100) {
            const QString left = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                      QStringLiteral("--name"), QStringLiteral("^") + title});
            if (!left.split(u'\n', Qt::SkipEmptyParts).contains(dialog))
                return true;
            QThread::msleep(100);
        }
        return false;
    }
    bool showSenderFrame(ProgramRun& run)
    {
        const int menuBar = run.windowSize().height() - kClientHeight;
        return run.click(kCmdExpediteur.x(), menuBar + kCmdExpediteur.y());
    }
    void quit(ProgramRun& run)
    {
        ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
        ASSERT_TRUE(run.waitForExit()) << run.status().toStdString();
    }
    // Name -> stored text, font, size, bold, italic, alignment, of one table.
    QMap<QString, QString> stored(const QString& table)
    {
        QMap<QString, QString> rows;
        dbResult<Database> db = DBEngine::OpenDatabase(folder.file(QStringLiteral("Envolo.dat")), testdata::kPassword);
        EXPECT_TRUE(db.ok());
        if (!db)
            return rows;
        dbResult<Recordset> rs = db->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY Nom").arg(table), Recordset::dbOpenSnapshot);
        for (; rs.ok() && !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (const char* field : {"Adresse", "FontName", "FontSize", "FontBold", "FontItalic", "Alignment"})
                values << rs->Fields(QString::fromLatin1(field)).value().toString();
            rows.insert(rs->Fields(QStringLiteral("Nom")).value().toString(), values.join(u'|'));
        }
        return rows;
    }
    QStringList lines() const
    {
        return folder.readText(QStringLiteral("Envolo.ini")).split(u'\n', Qt::SkipEmptyParts);
    }

    TempFolder folder;
};

} // namespace

TEST_F(AddressBookE2E, SaveQuitFetchBackAndDelete)
{
    // The fonts and alignments come from the settings the program starts with.
    folder.writeText(QStringLiteral("Envolo.ini"),
                     QStringLiteral("[Destinataire]\nAlignement=1\nFontName=DejaVu Serif\nFontSize=12\nFontBold=True\n"
                                    "[Expéditeur]\nAlignement=0\nFontName=DejaVu Sans Mono\nFontSize=10\nFontItalique=True\n"));
    const auto typeAndGo = [](ProgramRun& run, const QString& name) {
        return [&run, name](const QString& dialog) {
            return run.typeText(name, dialog) && run.sendKeys(QStringLiteral("Return"), dialog);
        };
    };
    const auto go = [](ProgramRun& run) {
        return [&run](const QString& dialog) { return run.sendKeys(QStringLiteral("Return"), dialog); };
    };
    {
        auto run = start();
        ASSERT_TRUE(run) << "the main window did not open";
        ASSERT_TRUE(run->typeText(QStringLiteral("Madame Alice Martin\n12 rue des Lilas\n75011 PARIS")));
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {QStringLiteral("alt+e")}, typeAndGo(*run, QStringLiteral("Alice"))));
        ASSERT_TRUE(showSenderFrame(*run));
        ASSERT_TRUE(run->typeText(QStringLiteral("Jean Dupont\nLyon")));
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {QStringLiteral("alt+n")}, typeAndGo(*run, QStringLiteral("Moi"))));
        quit(*run);
    }
    EXPECT_EQ(stored(QStringLiteral("Destinataire")),
              (QMap<QString, QString>{{QStringLiteral("Alice"),
                                       QStringLiteral("Madame Alice Martin\r\n12 rue des Lilas\r\n75011 PARIS|DejaVu Serif|12|1|0|1")}}));
    EXPECT_EQ(stored(QStringLiteral("Expéditeur")),
              (QMap<QString, QString>{{QStringLiteral("Moi"), QStringLiteral("Jean Dupont\r\nLyon|DejaVu Sans Mono|10|0|1|0")}}));

    // Started again with the design fonts: fetching brings back each block
    // with its font and alignment, which the quit then writes; the fetched
    // address is saved again under another name.
    QFile::remove(folder.file(QStringLiteral("Envolo.ini")));
    {
        auto run = start();
        ASSERT_TRUE(run) << "the main window did not open";
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {QStringLiteral("alt+r")}, go(*run)));
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {QStringLiteral("alt+e")}, typeAndGo(*run, QStringLiteral("Copie"))));
        ASSERT_TRUE(showSenderFrame(*run));
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {}, go(*run), kTvxEditExpediteur));
        quit(*run);
    }
    const QStringList ini = lines();
    for (const QString& line : {QStringLiteral("Alignement=1"), QStringLiteral("FontName=DejaVu Serif"), QStringLiteral("FontSize=12"),
                                QStringLiteral("FontBold=True"), QStringLiteral("Alignement=0"),
                                QStringLiteral("FontName=DejaVu Sans Mono"), QStringLiteral("FontSize=10"),
                                QStringLiteral("FontItalique=True"),
                                QStringLiteral("Texte=") + SettingsText::escapeText(QStringLiteral("Jean Dupont\r\nLyon"))})
        EXPECT_TRUE(ini.contains(line)) << line.toStdString() << " in " << ini.join(u'|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("Destinataire")).value(QStringLiteral("Copie")),
              stored(QStringLiteral("Destinataire")).value(QStringLiteral("Alice")));

    // Deleting the first address: the dialog opens on it, the confirmation's OK takes it.
    {
        auto run = start();
        ASSERT_TRUE(run) << "the main window did not open";
        ASSERT_TRUE(inDialog(*run, QStringLiteral("Adresses"), {QStringLiteral("alt+d"), QStringLiteral("s")},
                             [&](const QString& dialog) {
                                 if (!run->sendKeys(QStringLiteral("Return"), dialog))
                                     return false;
                                 const QString box = run->waitForWindowNamed(QStringLiteral("Envolo"));
                                 return !box.isEmpty() && run->sendKeys(QStringLiteral("Return"), box);
                             }));
        quit(*run);
    }
    EXPECT_EQ(stored(QStringLiteral("Destinataire")).keys(), QStringList{QStringLiteral("Copie")});
    EXPECT_EQ(stored(QStringLiteral("Expéditeur")).keys(), QStringList{QStringLiteral("Moi")});
}
