/*
 * Tests the postal-code lookup window frmCP by running it against a copy of the built CP.dat
 * placed in a temporary program folder. Each test queues its checks with ModalAnswers and then
 * opens the window through frmCP::lookUp, so the checks run while the window is up. Message boxes
 * the window raises are answered from the same queue and recorded, to be read back with
 * ModalAnswers::shown once lookUp has returned. The helpers type and click as a user would, read
 * the result rows back as "code town" lines, and turn pixel widths into twips.
 */
#include "PostalCodeFixture.h"

#include "common/TempFolder.h"
#include "controls/tvxOwnerLBox1.h"
#include "core/FileLocations.h"
#include "platform/IRecordset.h"
#include "postalcodes/frmCP.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAccessible>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A program folder holding a copy of the built CP.dat.
struct ProgramFolder
{
    // Temporary folder the window is pointed at to find CP.dat.
    TempFolder folder;
    // With withFile false the folder starts empty, so a test can lay a missing, damaged or linked
    // CP.dat there itself; the result of the copy is not checked.
    ProgramFolder(bool withFile = true)
    {
        if (withFile)
            QFile::copy(PostalCodeFixture::builtFile(), folder.file(QStringLiteral("CP.dat")));
    }
    // Locations rooted at this temporary folder, so the window looks for CP.dat here and not
    // beside the test binary.
    FileLocations locations() const { return FileLocations::besideProgram(folder.path()); }
};

// Runs the window as a user would, answering it with what.
void withWindow(const FileLocations& locations, const std::function<void(frmCP&)>& what)
{
    // Queued before lookUp so that the answer is waiting when the window opens; the line lookUp
    // returns is dropped here, and the hand-back test calls lookUp itself to check it.
    ModalAnswers::queue<frmCP>(what);
    frmCP::lookUp(locations, nullptr);
}

// The text goes in first, then Search is clicked through its handler, so a disabled cmdCherche
// searches nothing.
void searchFor(frmCP& w, const QString& text)
{
    w.txtCherche->setText(text);
    QTest::mouseClick(w.cmdCherche, Qt::LeftButton);
}

QStringList villes(frmCP& w)
{
    QStringList list;
    // When Items() is null, as after Quit, the loop never runs and the list comes back empty.
    const auto rows = w.tvxCherche->Items();
    for (int i = 0; rows && i < rows->RecordCount(); ++i) {
        // Fields reads the current row, so the cursor is moved to row i before each read.
        rows->setAbsolutePosition(i);
        // CP is read as an int and padded back to five digits: 1000 becomes "01000", so lines
        // compare with codes as written, such as "01000 BOURG EN BRESSE".
        list << QStringLiteral("%1 %2").arg(rows->Fields("CP").toInt(), 5, 10, QLatin1Char('0')).arg(rows->Fields("Ville").toString());
    }
    return list;
}

// Fifteen twips per pixel, that is 96 pixels per inch: a window 544 pixels wide gives 8160, a
// field of 233 pixels gives 3495.
int twips(int pixels)
{
    return pixels * 15;
}

} // namespace

TEST(frmCP, OpensInTownModeWithNothingFound)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Codes Postaux"));
        EXPECT_EQ(twips(w.width()), 8160);
        EXPECT_TRUE(w.optChoix[0]->isChecked());
        EXPECT_EQ(w.lblCherche->text(), QStringLiteral("&Indiquer une ville:"));
        EXPECT_EQ(w.txtCherche->maxLength(), 255);
        EXPECT_EQ(twips(w.txtCherche->width()), 3495);
        EXPECT_TRUE(w.cmdCherche->isEnabled());
        // No button is default or auto-default, so Return in the field presses none of them; the
        // close test checks that Return searches nothing.
        EXPECT_FALSE(w.cmdCherche->isDefault() || w.cmdCherche->autoDefault() || w.cmdQuit->autoDefault());
        EXPECT_TRUE(w.lblFound->text().isEmpty());
        EXPECT_TRUE(w.lblFound->font().bold());
        EXPECT_EQ(w.tvxCherche->ItemCount(), 0);
        // The field has the focus; every control has its access key.
        EXPECT_EQ(w.focusWidget(), w.txtCherche);
        EXPECT_EQ(w.lblCherche->buddy(), w.txtCherche);
        const QList<std::pair<QAbstractButton*, Qt::Key>> keys = {
            {w.optChoix[0], Qt::Key_V}, {w.optChoix[1], Qt::Key_P}, {w.cmdCherche, Qt::Key_C},
            {w.cmdInserer, Qt::Key_N}, {w.cmdQuit, Qt::Key_Q}};
        // Each button's shortcut must be Alt with its own letter; the object name tells which one
        // failed.
        for (const auto& [button, key] : keys)
            EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | key)) << button->objectName().toStdString();
    });
    // Read after the window has closed: one opening was recorded, and searching was enabled
    // because CP.dat opened.
    const auto shown = ModalAnswers::shown<frmCP>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].searchEnabled);
}

TEST(frmCP, ATownTypedWithHyphensIsSearchedWithSpacesShownInTheField)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        QStringList typed;
        // Every change to the field is recorded, so the test sees each step of the rewrite and not
        // only the end result.
        QObject::connect(w.txtCherche, &QLineEdit::textChanged, [&](const QString& t) { typed << t; });
        searchFor(w, QStringLiteral("saint-malo-x"));
        // One hyphen at a time.
        EXPECT_EQ(typed, (QStringList{"saint-malo-x", "saint malo-x", "saint malo x"}));
        // A search that finds nothing still sets the count label to 0, whereas a blank search
        // leaves it empty.
        EXPECT_EQ(w.lblFound->text(), QStringLiteral("0 réponse(s) à la requête"));

        searchFor(w, QStringLiteral("saint-malo"));
        EXPECT_EQ(w.txtCherche->text(), QStringLiteral("saint malo"));
        const QStringList found = villes(w);
        EXPECT_TRUE(found.contains(QStringLiteral("35400 ST MALO")));
        // In postal-code order.
        QStringList sorted = found;
        // Sorted on the five-digit code only, and stably, so the check asks only that codes never
        // go down; towns sharing a code may come in any order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.left(5) < b.left(5); });
        EXPECT_EQ(found, sorted);
        // The count in the label is the number of rows listed.
        EXPECT_EQ(w.lblFound->text(), QStringLiteral("%1 réponse(s) à la requête").arg(found.size()));
    });
}

TEST(frmCP, APostalCodeIsReadAsANumber)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        // Switches to postal-code mode before the cases run.
        QTest::mouseClick(w.optChoix[1], Qt::LeftButton);
        // "01000" and "1000" give the same three rows because the text is read as a number; "abc"
        // is not treated as blank and finds no rows, so the label reads 0.
        const QList<std::pair<QString, QStringList>> cases = {
            {"01000", {"01000 BOURG EN BRESSE", "01000 BROU (BOURG EN BRESSE)", "01000 ST DENIS LES BOURG"}},
            {"1000", {"01000 BOURG EN BRESSE", "01000 BROU (BOURG EN BRESSE)", "01000 ST DENIS LES BOURG"}},
            {"75001", {"75001 PARIS"}},
            {"abc", {}},
        };
        for (const auto& [text, towns] : cases) {
            searchFor(w, text);
            EXPECT_EQ(villes(w), towns) << text.toStdString();
            EXPECT_EQ(w.lblFound->text(), QStringLiteral("%1 réponse(s) à la requête").arg(towns.size()));
        }
    });
}

TEST(frmCP, SwitchingModesEmptiesTheFieldAndKeepsTheResults)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        searchFor(w, QStringLiteral("saint malo"));
        const int found = w.tvxCherche->ItemCount();
        const QString count = w.lblFound->text();
        ASSERT_GT(found, 0);

        // Switching to code mode clears the field and changes its prompt, limit and width, while
        // the rows and the count label stay as they were.
        QTest::mouseClick(w.optChoix[1], Qt::LeftButton);
        EXPECT_EQ(w.lblCherche->text(), QStringLiteral("&Indiquer un code postal:"));
        EXPECT_TRUE(w.txtCherche->text().isEmpty());
        EXPECT_EQ(w.txtCherche->maxLength(), 5);
        EXPECT_EQ(twips(w.txtCherche->width()), 1095);
        EXPECT_EQ(w.tvxCherche->ItemCount(), found);
        EXPECT_EQ(w.lblFound->text(), count);
        // With a limit of 5, only the first five of the seven digits typed are kept.
        QTest::keyClicks(w.txtCherche, QStringLiteral("3540012"));
        EXPECT_EQ(w.txtCherche->text(), QStringLiteral("35400"));

        // Switching back to town mode restores the 255 limit and the wider field, and the rows are
        // still kept.
        QTest::mouseClick(w.optChoix[0], Qt::LeftButton);
        EXPECT_EQ(w.lblCherche->text(), QStringLiteral("&Indiquer une ville:"));
        EXPECT_TRUE(w.txtCherche->text().isEmpty());
        EXPECT_EQ(w.txtCherche->maxLength(), 255);
        EXPECT_EQ(twips(w.txtCherche->width()), 3495);
        EXPECT_EQ(w.tvxCherche->ItemCount(), found);
    });
}

// A screen reader finds the field by its prompt, the results row by row
// and cell by cell, and the columns by their titles.
TEST(frmCP, ScreenReadersReadTheFieldTheResultsAndTheirColumns)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        // The field's accessible name is the buddy label's text with its & marker taken out.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(w.txtCherche);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Indiquer une ville:"));

        searchFor(w, QStringLiteral("saint malo"));
        // hwnd() gives the QTableView inside tvxCherche, which is the widget that carries the
        // table interface.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.tvxCherche->hwnd());
        ASSERT_TRUE(list && list->tableInterface());
        EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Résultats de la recherche"));
        QAccessibleTableInterface* table = list->tableInterface();
        // One accessible row per item, with no header row counted in.
        ASSERT_EQ(table->rowCount(), w.tvxCherche->ItemCount());
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << table->cellAt(row, 0)->text(QAccessible::Name) + u' ' + table->cellAt(row, 1)->text(QAccessible::Name);
        EXPECT_TRUE(rows.contains(QStringLiteral("35400 ST MALO"))) << rows.join(u'|').toStdString();

        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(w.tvxCherche->tvxHC->headerView());
        ASSERT_TRUE(header);
        QStringList columns;
        // Only the ColumnHeader children are taken, so the list holds just the column titles.
        for (int i = 0; i < header->childCount(); ++i)
            if (header->child(i)->role() == QAccessible::ColumnHeader)
                columns << header->child(i)->text(QAccessible::Name);
        EXPECT_EQ(columns, (QStringList{"Code", "Ville", "Département"}));

        QTest::mouseClick(w.optChoix[1], Qt::LeftButton);
        // The interface fetched before the switch now gives the new prompt, so the name follows
        // the label as it changes.
        EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Indiquer un code postal:"));
    });
}

// Blank is what keeps no letter or digit once accents and apostrophes are
// set aside: such a text would match every town.
TEST(frmCP, ABlankSearchAsksForACriterion)
{
    ProgramFolder program;
    // Blanks in town mode: spaces, a lone combining accent, an apostrophe, a typographic
    // apostrophe with a hyphen and a lone diaeresis, and "%_".
    const QStringList blanks = {QStringLiteral("   "), QStringLiteral("\u0301"), QStringLiteral("'"),
                                QStringLiteral(" \u2019 - \u0308"), QStringLiteral("%_")};
    // Each blank search raises one message box, so one OK per blank is queued before the window
    // opens.
    for (qsizetype i = 0; i < blanks.size(); ++i)
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    withWindow(program.locations(), [&blanks](frmCP& w) {
        for (const QString& blank : blanks) {
            searchFor(w, blank);
            EXPECT_EQ(w.tvxCherche->ItemCount(), 0) << blank.toStdString();
            // A blank search leaves the rows empty and the count label blank, which is not the
            // same as the "0 réponse(s)" of a real search.
            EXPECT_TRUE(w.lblFound->text().isEmpty()) << blank.toStdString();
        }
        // In code mode too; a letter with its accent is no blank.
        QTest::mouseClick(w.optChoix[1], Qt::LeftButton);
        // One more OK, for the apostrophe searched in code mode.
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        searchFor(w, QStringLiteral("'"));
        QTest::mouseClick(w.optChoix[0], Qt::LeftButton);
        // "e" followed by a combining acute accent is a letter with its accent, so this searches
        // and finds towns.
        searchFor(w, QStringLiteral("e\u0301pinal"));
        EXPECT_GT(w.tvxCherche->ItemCount(), 0);
    });
    const auto boxes = ModalAnswers::shown<SystemMessageBox>();
    // Five boxes from town mode plus one from code mode, making six.
    ASSERT_EQ(boxes.size(), blanks.size() + 1);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, QStringLiteral("Entrez un critère de recherche."));
        EXPECT_EQ(box.buttons, QStringList{"OK"});
        EXPECT_EQ(box.icon, SystemMessageBox::Icon::None);
    }
}

// An install may lay the file out as a link: read through it, as the file it leads to.
TEST(frmCP, ACPFileReachedThroughALinkIsSearched)
{
    // Empty program folder, so the only CP.dat there is the link made below.
    ProgramFolder program(false);
    TempFolder elsewhere;
    ASSERT_TRUE(QFile::copy(PostalCodeFixture::builtFile(), elsewhere.file(QStringLiteral("CP.dat"))));
    // The link named CP.dat in the program folder points at the real copy in the other folder.
    ASSERT_TRUE(QFile::link(elsewhere.file(QStringLiteral("CP.dat")), program.folder.file(QStringLiteral("CP.dat"))));
    withWindow(program.locations(), [](frmCP& w) {
        EXPECT_TRUE(w.cmdCherche->isEnabled());
        searchFor(w, QStringLiteral("saint malo"));
        EXPECT_TRUE(villes(w).contains(QStringLiteral("35400 ST MALO"))) << villes(w).join(", ").toStdString();
    });
    // No message box was shown, so the file reached through the link opened as a plain CP.dat
    // would.
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty());
}

TEST(frmCP, AFileThatCannotBeOpenedIsToldAndLeavesNoSearch)
{
    // The one message expected for every kind of failure, with its lines ending in CR LF.
    const QString message = QStringLiteral("Impossible d'ouvrir le fichier CP.dat\r\n"
                                           "Vérifiez que ce fichier est présent dans le répertoire de l'application.\r\n"
                                           "A défaut, réinstallez l'application.");
    ProgramFolder missing(false);
    ProgramFolder damaged(false);
    // The whole built file read into memory, to be spoiled below.
    QByteArray bytes = [] {
        QFile built(PostalCodeFixture::builtFile());
        built.open(QIODevice::ReadOnly);
        return built.readAll();
    }();
    // Half the file is kept, and then the 4096 bytes from offset 4096 on are overwritten with
    // copies of a single byte.
    bytes.truncate(bytes.size() / 2);
    bytes.replace(4096, 4096, QByteArray(4096, '\x5A'));
    damaged.folder.write(QStringLiteral("CP.dat"), bytes);
    ProgramFolder otherPassword(false);
    // A well-formed file made with a password other than the one the window opens it with.
    ASSERT_TRUE(PostalCodeFixture::make(otherPassword.folder.file(QStringLiteral("CP.dat")),
                                        {{35400, "SAINT MALO", "35288"}}, QStringLiteral("un autre")));

    // A link is followed for reading only to a regular file.
    ProgramFolder dangling(false);
    // The link points at a file that was never created.
    ASSERT_TRUE(QFile::link(dangling.folder.file(QStringLiteral("nowhere.dat")),
                            dangling.folder.file(QStringLiteral("CP.dat"))));
    ProgramFolder toFolder(false);
    // The link points at a folder.
    ASSERT_TRUE(QFile::link(toFolder.folder.path(), toFolder.folder.file(QStringLiteral("CP.dat"))));
    // Names longer than any town's.
    ProgramFolder oversized(false);
    ASSERT_TRUE(PostalCodeFixture::plant(oversized.folder.file(QStringLiteral("CP.dat")), 1, 100000));

    // The cases run one after another; reset drops the answers and records of the case before,
    // then one OK is queued for its error box.
    for (ProgramFolder* program : {&missing, &damaged, &otherPassword, &dangling, &toFolder, &oversized}) {
        ModalAnswers::reset();
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        withWindow(program->locations(), [](frmCP& w) {
            // After the failure Search is disabled, yet the window still opens and the rest of it
            // works.
            EXPECT_FALSE(w.cmdCherche->isEnabled());
            // The rest works: the mode switches, text can be typed.
            QTest::mouseClick(w.optChoix[1], Qt::LeftButton);
            EXPECT_EQ(w.txtCherche->maxLength(), 5);
            QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
        });
        const auto boxes = ModalAnswers::shown<SystemMessageBox>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, message);
        // The opening recorded for this case has searchEnabled false.
        EXPECT_FALSE(ModalAnswers::shown<frmCP>().value(0).searchEnabled);
    }
}

TEST(frmCP, ClosesFromQuitOrItsCloseBoxButNotFromEscape)
{
    ProgramFolder program;
    withWindow(program.locations(), [](frmCP& w) {
        // Escape is ignored: the window stays shown.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        searchFor(w, QStringLiteral("paris"));
        QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        // Let go of its rows and its file.
        EXPECT_EQ(w.tvxCherche->Items(), nullptr);
    });
    withWindow(program.locations(), [](frmCP& w) {
        // A new opening starts over.
        EXPECT_TRUE(w.optChoix[0]->isChecked());
        EXPECT_EQ(w.tvxCherche->ItemCount(), 0);
        // close(), as from the close box, also hides the window.
        w.close();
        EXPECT_FALSE(w.isVisible());
    });
    // Enter in the field searches nothing: no button is the default.
    withWindow(program.locations(), [](frmCP& w) {
        w.txtCherche->setText(QStringLiteral("paris"));
        // Return in the field presses nothing because no button is the default, so no search runs
        // and the count label stays empty.
        QTest::keyClick(w.txtCherche, Qt::Key_Return);
        EXPECT_TRUE(w.lblFound->text().isEmpty());
        EXPECT_TRUE(w.isVisible());
    });
}

// "Insérer dans l'adresse" and a double-click hand the row's postal line,
// code and routing name, to the caller, and close the window.
TEST(frmCP, TheChosenRowsPostalLineIsHandedBack)
{
    ProgramFolder program;
    // Position of a line in the list villes builds, or -1 when it is absent; that position is then
    // used as the row to select.
    const auto rowOf = [](frmCP& w, const QString& line) { return int(villes(w).indexOf(line)); };
    // Queued here, without withWindow, so that the test can check the line lookUp returns.
    ModalAnswers::queue<frmCP>([&](frmCP& w) {
        EXPECT_FALSE(w.cmdInserer->isEnabled()) << "nothing to insert yet";
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.cmdInserer);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Insérer dans l'adresse"));
        searchFor(w, QStringLiteral("saint malo"));
        // Several rows were found but none is selected, so there is nothing yet to insert.
        EXPECT_FALSE(w.cmdInserer->isEnabled()) << "several rows, none chosen";
        const int row = rowOf(w, QStringLiteral("35400 ST MALO"));
        ASSERT_GE(row, 0);
        // Selecting the one row is enough to enable the insert button.
        w.tvxCherche->setSelected(row, true);
        ASSERT_TRUE(w.cmdInserer->isEnabled());
        QTest::mouseClick(w.cmdInserer, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(frmCP::lookUp(program.locations(), nullptr), QStringLiteral("35400 ST MALO"));

    // By keyboard alone: the row the keys are on is the one inserted.
    ModalAnswers::queue<frmCP>([&](frmCP& w) {
        searchFor(w, QStringLiteral("saint malo"));
        QTableView* list = w.tvxCherche->hwnd();
        list->setFocus();
        // The cursor starts on row 0 and Down moves it to row 1; the current row alone enables
        // insert, with no mouse selection.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(w.cmdInserer->isEnabled());
        // Enter on the row inserts it.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(frmCP::lookUp(program.locations(), nullptr), QStringLiteral("CHATEAU MALO\r\n35400 ST MALO"));

    // A former commune's line 5 comes with its code line, on a double-click.
    ModalAnswers::queue<frmCP>([&](frmCP& w) {
        searchFor(w, QStringLiteral("tourlaville"));
        const int row = rowOf(w, QStringLiteral("50110 TOURLAVILLE (CHERBOURG EN COTENTIN)"));
        ASSERT_GE(row, 0);
        w.tvxCherche->setSelected(row, true);
        // The DblClick signal is emitted directly, as a double-click on the selected row would
        // emit it.
        emit w.tvxCherche->DblClick();
    });
    EXPECT_EQ(frmCP::lookUp(program.locations(), nullptr), QStringLiteral("TOURLAVILLE\r\n50110 CHERBOURG EN COTENTIN"));

    // Quitting hands back nothing.
    ModalAnswers::queue<frmCP>([](frmCP& w) {
        searchFor(w, QStringLiteral("75001"));
        QTest::mouseClick(w.cmdQuit, Qt::LeftButton);
    });
    // Quit hands back an empty QString even though a search found rows.
    EXPECT_EQ(frmCP::lookUp(program.locations(), nullptr), QString());
}
