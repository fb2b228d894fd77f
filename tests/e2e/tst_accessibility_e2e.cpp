#include "ProgramRun.h"
#include "Screen.h"
#include "common/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

// The built program as a screen reader finds it through AT-SPI (what Orca
// reads): the main window's own buttons by name, and the postal-code
// window's field by its prompt, its results row by row and cell by cell and
// its columns by title. The program runs on a session bus of its own, on
// which the accessibility bus starts when the program asks for it.
namespace {

using namespace screen;

// A private session bus, gone with this object.
struct SessionBus
{
    QProcess daemon;
    QString address;
    SessionBus()
    {
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000))
            return;
        for (int i = 0; i < 50 && address.isEmpty(); ++i) {
            daemon.waitForReadyRead(100);
            address = QString::fromLatin1(daemon.readLine()).trimmed();
        }
    }
    ~SessionBus()
    {
        daemon.terminate();
        daemon.waitForFinished(3000);
    }
};

// The accessibility tree of the programs on the bus, one "[role] name" a line.
QString tree(const QString& bus)
{
    const QString script = qEnvironmentVariable("ENVOLO_SOURCE_DIR") + QStringLiteral("/tests/e2e/tools/atspi-tree.py");
    return runTool(QStringLiteral("env"),
                   {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus, QStringLiteral("/usr/bin/python3"), script}, 20000);
}

bool containsAll(const QString& tree, const QStringList& wanted)
{
    QStringList lines = tree.split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return lines.contains(w); });
}

// Waits until the tree holds every line wanted (each as a whole line, its
// indentation aside); the last tree read.
QString treeWith(const QString& bus, const QStringList& wanted)
{
    QElapsedTimer waited;
    waited.start();
    QString last;
    do {
        last = tree(bus);
        if (containsAll(last, wanted))
            return last;
        QThread::msleep(300);
    } while (waited.elapsed() < 15000);
    return last;
}

} // namespace

TEST(AccessibilityE2E, AScreenReaderReadsTheButtonsAndThePostalCodes)
{
    if (ProgramRun::display().isEmpty())
        GTEST_SKIP() << "Xvfb could not start";
    SessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "no session bus";
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("CP.dat")), folder.file(QStringLiteral("CP.dat"))));

    ProgramRun run(folder.path(), {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address},
                                   {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")}});
    ASSERT_TRUE(run.waitForWindow()) << "the main window did not open: " << run.status().toStdString();
    const QStringList buttons = {
        QStringLiteral("[push button] Changer d'imprimante ou de bac d'alimentation"),
        QStringLiteral("[push button] Récupérer une adresse enregistrée"),
        QStringLiteral("[push button] Enregistrer cette adressse"),
        QStringLiteral("[push button] Récupérer un tampon enregistré"),
        QStringLiteral("[push button] Enregistrer ce tampon"),
        // Which block is being edited, heard as checked; which way an
        // envelope goes in; the drawing; the outcome line before a job.
        QStringLiteral("[check box] Destinataire [checked]"),
        QStringLiteral("[check box] Tampon-Expéditeur"),
        QStringLiteral("[image] Enveloppe face vers le haut"),
        QStringLiteral("[image] Enveloppe face vers le bas"),
        QStringLiteral("[filler] Dessin de l'enveloppe"),
        QStringLiteral("[label] Aucune enveloppe envoyée"),
    };
    const QString main = treeWith(bus.address, buttons);
    EXPECT_TRUE(containsAll(main, buttons)) << main.toStdString();

    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+c")));
    const QString window = run.waitForWindowNamed(kPostalTitle);
    ASSERT_FALSE(window.isEmpty()) << "the postal-code window did not open";
    ASSERT_TRUE(clickIn(window, kTxtCherche));
    ASSERT_TRUE(run.typeText(QStringLiteral("saint-malo"), window));
    ASSERT_TRUE(clickIn(window, kCmdCherche));
    const QStringList postal = {
        QStringLiteral("[text] Indiquer une ville:"),
        QStringLiteral("[table column header] Code"),
        QStringLiteral("[table column header] Ville"),
        QStringLiteral("[table column header] Département"),
        QStringLiteral("[table cell] 35400"),
        QStringLiteral("[table cell] ST MALO"),
    };
    const QString found = treeWith(bus.address, postal);
    EXPECT_TRUE(containsAll(found, postal)) << found.toStdString();
    // The code and the town of one row, one after the other.
    EXPECT_TRUE(found.contains(QRegularExpression(QStringLiteral("\\[table cell\\] 35400\\n\\s*\\[table cell\\] ST MALO\\n"))))
        << found.toStdString();

    ASSERT_TRUE(clickIn(window, kCmdQuit));
    EXPECT_TRUE(run.waitForWindowNamed(kPostalTitle, 1500).isEmpty()) << "Quitter did not close the window";
    ASSERT_TRUE(run.sendKeys(QStringLiteral("alt+q")));
    EXPECT_TRUE(run.waitForExit()) << run.status().toStdString();
}
