#include "app/cAddressCheckLine.h"
#include "app/cTextBox.h"
#include "app/frmMain.h"
#include "common/NoPrinter.h"
#include "common/TempFolder.h"
#include "controls/tvxOwnerLBox1.h"
#include "platform/IRecordset.h"
#include "platform/PrinterService.h"
#include "postalcodes/frmCP.h"
#include "system/ModalAnswers.h"
#include "common/TestData.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The line under the recipient box: the address checked as it is typed,
// against the CP.dat of the program folder, and "Corriger".
namespace {

void expectAccessible(QWidget* w, QAccessible::Role role, const QString& name)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), role);
    EXPECT_EQ(a->text(QAccessible::Name), name);
}

// The main window, shown, on a program folder holding the built CP.dat.
struct MainWithTowns
{
    TempFolder folder;
    PrinterService service;
    NoPrinter none;
    std::unique_ptr<frmMain> window;

    MainWithTowns()
    {
        if (QFile::copy(testdata::built(QStringLiteral("CP.dat")), folder.file(QStringLiteral("CP.dat")))) {
            window = std::make_unique<frmMain>(FileLocations::besideProgram(folder.path()), service, none);
            window->show();
        }
    }
};

} // namespace

TEST(AddressCheckLine, TellsTheFirstFindingAsTheUserTypesAndCorrectsOnlyOnAClick)
{
    MainWithTowns main;
    ASSERT_TRUE(main.window) << "CP.dat could not be copied into the program folder";
    frmMain& window = *main.window;
    auto* box = window.findChild<cTextBox*>(QStringLiteral("txtDestinataire"));
    auto* line = window.findChild<QLabel*>(QStringLiteral("lblNorme"));
    auto* corriger = window.findChild<QPushButton*>(QStringLiteral("cmdCorriger"));
    ASSERT_TRUE(box && line && corriger);
    EXPECT_EQ(line->text(), QString());
    EXPECT_FALSE(corriger->isVisibleTo(&window));
    // Under the box, which keeps its width.
    EXPECT_GE(line->parentWidget()->geometry().top(), box->geometry().bottom());
    EXPECT_EQ(line->parentWidget()->width(), box->width());

    box->setFocus();
    for (const QString& typedLine : {QStringLiteral("M. Jean Dupont"), QStringLiteral("12, rue de l'Église")}) {
        QTest::keyClicks(box, typedLine);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTest::keyClicks(box, QStringLiteral("35000 Saint-Malo"));
    const QString typed = QStringLiteral("M. Jean Dupont\r\n12, rue de l'Église\r\n35000 Saint-Malo");
    ASSERT_EQ(box->text(), typed);
    // The towns are read after the first paint, off the user's way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->text().startsWith(QStringLiteral("SAINT MALO")); }, 20000))
        << line->text().toStdString();
    EXPECT_EQ(line->text(), QStringLiteral("SAINT MALO n'a pas le code 35000 : son code est 35400. (+2)"));
    EXPECT_TRUE(line->toolTip().contains(QStringLiteral("La dernière ligne s'écrit en capitales, sans accents.")));
    EXPECT_TRUE(corriger->isVisibleTo(&window));
    EXPECT_EQ(box->text(), typed) << "nothing changes before the click";
    expectAccessible(corriger, QAccessible::Button, QStringLiteral("Corriger"));
    expectAccessible(line, QAccessible::StaticText, QStringLiteral("Vérification de l'adresse"));

    // Tab goes from the address to "Corriger".
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), corriger);
    EXPECT_EQ(box->text(), typed);

    // The writing is corrected; a code that exists is never replaced.
    QTest::mouseClick(corriger, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 RUE DE L EGLISE\r\n35000 SAINT MALO"));
    EXPECT_EQ(line->text(), QStringLiteral("SAINT MALO n'a pas le code 35000 : son code est 35400."));
    EXPECT_FALSE(corriger->isVisibleTo(&window));
    // The address keeps the focus, and Ctrl+Z gives back what was typed.
    EXPECT_EQ(window.focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), typed);
    // Ctrl+Y redoes it; Alt+G is its access key.
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 RUE DE L EGLISE\r\n35000 SAINT MALO"));
    EXPECT_EQ(corriger->shortcut(), QKeySequence(Qt::ALT | Qt::Key_G));

    // A centred block is told, and left to the user.
    box->setText(QStringLiteral("M. Jean Dupont\r\n35400 ST MALO"));
    auto* centred = window.findChild<QRadioButton*>(QStringLiteral("optAlignement(2)"));
    ASSERT_TRUE(centred);
    centred->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(line->text(), QStringLiteral("L'adresse doit être alignée à gauche."));
    EXPECT_FALSE(corriger->isVisibleTo(&window));
    window.close();
}

// Without its postal-code file the writing is checked, and the line says the
// code and the town are not.
TEST(AddressCheckLine, AMissingPostalCodeFileIsTold)
{
    TempFolder folder;
    PrinterService service;
    NoPrinter none;
    frmMain window(FileLocations::besideProgram(folder.path()), service, none);
    window.show();
    auto* box = window.findChild<cTextBox*>(QStringLiteral("txtDestinataire"));
    auto* line = window.findChild<QLabel*>(QStringLiteral("lblNorme"));
    ASSERT_TRUE(box && line);
    box->setText(QStringLiteral("M. Jean Dupont\r\n35000 ST MALO"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !line->text().isEmpty(); }, 20000));
    EXPECT_EQ(line->text(), QStringLiteral("CP.dat est absent ou illisible : le code et la localité ne sont pas vérifiés."));
    box->setText(QStringLiteral("M. Jean Dupont\r\n35000 St Malo"));
    EXPECT_EQ(line->text(), QStringLiteral("La dernière ligne s'écrit en capitales, sans accents."));
    window.close();
}

// The postal line chosen in "Codes postaux" goes into the recipient block,
// which shows it at once, in place of a postal line or after the last line.
TEST(AddressCheckLine, ThePostalCodeWindowsLineGoesIntoTheRecipient)
{
    MainWithTowns main;
    ASSERT_TRUE(main.window) << "CP.dat could not be copied into the program folder";
    frmMain& window = *main.window;
    auto* box = window.findChild<cTextBox*>(QStringLiteral("txtDestinataire"));
    ASSERT_TRUE(box);
    const auto choose = [&](const QString& town, const QString& line) {
        ModalAnswers::queue<frmCP>([town, line](frmCP& w) {
            w.txtCherche->setText(town);
            w.cmdCherche->click();
            for (int row = 0; row < w.tvxCherche->ItemCount(); ++row) {
                w.tvxCherche->Items()->setAbsolutePosition(row);
                if (QStringLiteral("%1 %2").arg(w.tvxCherche->Items()->Fields("CP").toInt(), 5, 10, QLatin1Char('0'))
                        .arg(w.tvxCherche->Items()->Fields("Ville").toString()) == line)
                    w.tvxCherche->setSelected(row, true);
            }
            w.cmdInserer->click();
        });
        window.ui().mnuCP->trigger();
    };
    box->setText(QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\n35000 Saint-Malo"));
    choose(QStringLiteral("saint malo"), QStringLiteral("35400 ST MALO"));
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\n35400 ST MALO"));
    // A locality comes with its line 5, which leaves with its code line.
    choose(QStringLiteral("tourlaville"), QStringLiteral("50110 TOURLAVILLE (CHERBOURG EN COTENTIN)"));
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\nTOURLAVILLE\r\n50110 CHERBOURG EN COTENTIN"));
    choose(QStringLiteral("saint malo"), QStringLiteral("35400 ST MALO"));
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\n35400 ST MALO"));
    // Each insertion is one step Ctrl+Z undoes, back to what was typed.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\nTOURLAVILLE\r\n50110 CHERBOURG EN COTENTIN"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("M. Jean Dupont\r\n12 rue de la Paix\r\n35000 Saint-Malo"));
    box->setText(QStringLiteral("Mme Durand\r\n3 place du Marché"));
    choose(QStringLiteral("rennes"), QStringLiteral("35000 RENNES"));
    EXPECT_EQ(box->text(), QStringLiteral("Mme Durand\r\n3 place du Marché\r\n35000 RENNES"));
    window.close();
}
