#include "ProgramRun.h"
#include "common/CupsTestServer.h"
#include "common/PrintedPage.h"
#include "common/TempFolder.h"
#include "common/TestData.h"
#include "core/EnvoloSettings.h"
#include "platform/PrinterService.h"
#include "system/deviceCodes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// envolo-serie run as a script runs it: from a program folder holding it and
// Envolo.ini, on a CSV or vCard file or its standard input. What the
// simulated printers kept is read back page by page.
namespace {

const QByteArray kThreeAddresses = "Madame Alice MARTIN;12 rue des Lilas;75011 PARIS\r\n"
                                   "Bruno LEFEVRE;3 place du Marché;69002 LYON\r\n"
                                   "Gaspard ETIENNE;18 boulevard de la République;06400 CANNES\r\n";

struct Outcome
{
    int exitCode = -1;
    QString out, err;
};

} // namespace

class SerieE2E : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As installed: the program with its postal-code file.
        ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("envolo-serie")), folder.file("envolo-serie")));
        ASSERT_TRUE(QFile::copy(ProgramRun::built(QStringLiteral("CP.dat")), folder.file("CP.dat")));
        marker = QString::number(QDateTime::currentMSecsSinceEpoch());
    }

    // Envolo.ini as Envolo leaves it: its printer, DL, both blocks' fonts,
    // a stamp that carries the marker.
    void writeSettings(const QString& printer)
    {
        folder.writeText("Envolo.ini",
                         QStringLiteral("[Défaut]\nImprimante=%1\nEnveloppe=0\n"
                                        "[Destinataire]\nAlignement=0\nFontName=Arial\nFontSize=12\nFontBold=False\nFontItalique=False\n"
                                        "[Expéditeur]\nAlignement=0\nFontName=Arial\nFontSize=10\nFontBold=False\nFontItalique=False\n"
                                        "Texte=Jean Dupont\\nRef %2\n")
                             .arg(printer, marker));
    }

    Outcome run(const QStringList& arguments, const QByteArray& input = {},
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setWorkingDirectory(folder.path());
        // As cron and root sessions run it: no session of the desktop's.
        QProcessEnvironment env = environment;
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(folder.file("envolo-serie"), arguments);
        p.write(input);
        p.closeWriteChannel();
        Outcome r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    TempFolder folder;
    QString marker;
};

TEST_F(SerieE2E, ThreeAddressesMakeOneJobOfThreePages)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    folder.write("adresses.csv", kThreeAddresses);
    folder.write("tampon.txt", QStringLiteral("Jean Dupont\nRef %1\n").arg(marker).toUtf8());

    // The printer of Envolo.ini; then one named, with the sender stamp from a file.
    const struct
    {
        const char* printer;
        QStringList arguments;
        QPointF offset; // the envelope's corner on the page
        QSize media;
        int turn;
    } cases[] = {
        {"Envelopes", {"adresses.csv"}, {5, 5}, {11000, 22000}, -1},
        {"A4-Minus90", {"--imprimante", "A4-Minus90", "--format", "DL", "--expediteur", "tampon.txt", "adresses.csv"},
         {5, 105}, {21000, 29700}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        writeSettings(c.arguments.contains("--imprimante") ? QStringLiteral("Envelopes") : QString::fromLatin1(c.printer));
        if (c.arguments.contains("--expediteur"))
            folder.writeText("Envolo.ini", folder.readText("Envolo.ini").replace(marker, "autre"));
        const QDateTime sent = QDateTime::currentDateTime();
        const Outcome r = run(c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("3 enveloppes envoyées à l'imprimante « %1 »").arg(c.printer)))
            << r.out.toStdString();
        EXPECT_EQ(r.err, QString()) << "nothing but its own messages";

        const auto job = printedpage::waitForJob(QString::fromLatin1(c.printer), marker, sent);
        ASSERT_TRUE(job) << "the printer did not get the envelopes";
        EXPECT_EQ(job->state, "completed");
        EXPECT_EQ(job->attributes.value(QStringLiteral("job-name")), QStringLiteral("Série de 3 enveloppes"));
        EXPECT_EQ(job->mediaSize(), c.media);
        ASSERT_EQ(printedpage::pageCount(job->file), 3);
        const QStringList rows = QString::fromUtf8(kThreeAddresses).split("\r\n", Qt::SkipEmptyParts);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const printedpage::Page page = printedpage::read(job->file, i + 1);
            EXPECT_EQ(page.turn, c.turn);
            const auto stamp = page.line(QStringLiteral("Dupont"));
            ASSERT_TRUE(stamp) << page.text().toStdString();
            EXPECT_NEAR(stamp->box.left(), c.offset.x() + 10, 0.3);
            EXPECT_NEAR(stamp->box.top(), c.offset.y() + 10, 0.3);
            const auto block = printedpage::blockOf(page, rows[i].split(';'));
            ASSERT_TRUE(block) << page.text().toStdString();
            // Where the layout puts a block of that size on a DL envelope.
            EXPECT_TRUE(printedpage::nearOneOf(block->corner.x() - c.offset.x(),
                                               printedpage::placesFor(block->size.width(), 146, 210)));
            EXPECT_TRUE(printedpage::nearOneOf(block->corner.y() - c.offset.y(),
                                               printedpage::placesFor(block->size.height(), 73, 100)));
        }
    }
}

// Whatever is wrong, nothing is printed, and the exit code and message say what.
TEST_F(SerieE2E, FaultsPrintNothing)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    writeSettings("Envelopes");
    folder.write("adresses.csv", kThreeAddresses);
    folder.write("ouvert.csv", "Nom;Ville\r\nDupont;\"Lyon\r\nDurand;Caen\r\n");
    folder.write("linkedin.csv", testdata::read("linkedin.csv"));
    folder.write("logo.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    const QDateTime start = QDateTime::currentDateTime();
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--format", "B4", "adresses.csv"}, 1, "aucun format ne s'appelle « B4 »"},
        {{"--format", "US 1", "adresses.csv"}, 1, "« US 1 » désigne plusieurs formats : US 10, US 11"},
        {{"--imprimante", "Absente", "adresses.csv"}, 3, "imprimante introuvable : « Absente »"},
        {{"--bac", "999", "adresses.csv"}, 1, "l'imprimante « Envelopes » n'a pas de bac « 999 »"},
        {{"ouvert.csv"}, 2, "ouvert.csv, ligne 2 : un guillemet ouvert n'est jamais fermé"},
        {{"absent.csv"}, 2, "le fichier « absent.csv » n'existe pas"},
        {{"linkedin.csv"}, 2, "linkedin.csv ne contient aucune adresse postale (2 entrées sans adresse postale "
                              "laissées de côté : ligne 5 (Camille Laurent), ligne 6 (Hugo Mercier))"},
        {{"--couleur", "adresses.csv"}, 1, "option inconnue : --couleur"},
        {{"--expediteur", "logo.png", "adresses.csv"}, 2,
         "tampon de l'expéditeur : le fichier « logo.png » n'est pas un fichier texte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_FALSE(printedpage::waitForJob("Envelopes", marker, start, 5000)) << "a job was printed";
}

// Standard input, told to be a vCard by its first line, into one PDF document.
TEST_F(SerieE2E, VCardFromStandardInputToAPdfDocument)
{
    writeSettings("Envelopes");
    const Outcome r = run({"--pdf", "serie.pdf", "--format", "C5", "-"}, testdata::read("macos-3.0.vcf"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("3 enveloppes enregistrées dans « %1 ».\n").arg(folder.file("serie.pdf")));
    ASSERT_EQ(printedpage::pageCount(folder.file("serie.pdf")), 3);
    const printedpage::Page last = printedpage::read(folder.file("serie.pdf"), 3);
    EXPECT_NEAR(last.paper.width(), 229, 0.2);
    EXPECT_NEAR(last.paper.height(), 162, 0.2);
    EXPECT_TRUE(last.line("Springfield IL 62704")) << last.text().toStdString();
}

// --format Personnalisé (or 11): the size set in Envolo, refused while none is.
TEST_F(SerieE2E, TheUsersOwnSizeIsTheOneSetInEnvolo)
{
    writeSettings("Envelopes");
    const QByteArray vcards = testdata::read("macos-3.0.vcf");
    const Outcome none = run({"--pdf", "serie.pdf", "--format", "Personnalisé", "-"}, vcards);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("aucune taille personnalisée n'est réglée"))) << none.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file("serie.pdf")));

    folder.writeText("Envolo.ini", folder.readText("Envolo.ini")
                                       .replace(QStringLiteral("Enveloppe=0\n"),
                                                QStringLiteral("Enveloppe=0\nLargeurPerso=120\nHauteurPerso=176\n")));
    for (const char* format : {"Personnalisé", "11"}) {
        SCOPED_TRACE(format);
        const Outcome r = run({"--pdf", "serie.pdf", "--format", QString::fromUtf8(format), "-"}, vcards);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const printedpage::Page first = printedpage::read(folder.file("serie.pdf"));
        EXPECT_NEAR(first.paper.width(), 176, 0.2);
        EXPECT_NEAR(first.paper.height(), 120, 0.2);
    }
}

TEST_F(SerieE2E, HelpInFrench)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : {"Usage : envolo-serie [options] SOURCE", "--imprimante NOM", "--pdf FICHIER",
                             "--format INDEX|NOM", "--bac CODE", "--expediteur FICHIER", "10  US 11 (114 x 264 mm)",
                             "Codes de sortie"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(part))) << part;
}

// Labels: 20 addresses from the fifth label of a 14-label sheet make one
// job of two A4 pages on a printer of A4 paper; a model or first label the
// sheet does not have stops the command before anything is printed.
TEST_F(SerieE2E, LabelSheetsFromTheFifthLabel)
{
    if (const QString reason = cupstest::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    writeSettings("A4-Plus90");
    QByteArray csv;
    for (int i = 1; i <= 20; ++i)
        csv += QStringLiteral("Client%1 %2;12 rue des Lilas;75011 PARIS\r\n").arg(i).arg(marker).toUtf8();
    folder.write("clients.csv", csv);

    const Outcome wrong = run({"--etiquettes", "L7999", "clients.csv"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("aucun modèle d'étiquettes ne s'appelle « L7999 »")));
    EXPECT_EQ(run({"--etiquettes", "L7163", "--premiere", "15", "clients.csv"}).exitCode, 1);
    // The user's own sheet, unusable in Envolo.ini: told, never another in its place.
    folder.writeText("Envolo.ini", folder.readText("Envolo.ini") +
                                       "[Étiquettes]\nColonnes=2\nLignes=5\nLargeur=-5\nHauteur=50\n"
                                       "MargeHaut=0\nMargeGauche=0\nPasHorizontal=100\nPasVertical=50\n");
    const Outcome broken = run({"--etiquettes", "Personnalisée", "clients.csv"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.err.contains(QStringLiteral("la planche personnalisée de [Étiquettes] ne convient pas : "
                                                   "Largeur=-5 : une largeur d'au moins 10 mm")))
        << broken.err.toStdString();

    const QDateTime since = QDateTime::currentDateTime();
    const Outcome r = run({"--imprimante", "A4-Plus90", "--etiquettes", "l7163", "--premiere", "5", "clients.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("20 étiquettes envoyées à l'imprimante « A4-Plus90 »")))
        << r.out.toStdString();
    const auto job = printedpage::waitForJob("A4-Plus90", marker, since);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->attributes.value(QStringLiteral("job-name")), QStringLiteral("Série de 20 étiquettes"));
    EXPECT_EQ(job->mediaSize(), QSize(21000, 29700));
    ASSERT_EQ(printedpage::pageCount(job->file), 2);
    const printedpage::Page first = printedpage::read(job->file, 1);
    EXPECT_NEAR(first.paper.width(), 210, 0.3);
    const auto one = first.line(QStringLiteral("Client1 "));
    ASSERT_TRUE(one) << first.text().toStdString();
    // The fifth label's (first column, third row), less the 4 mm margin, on a
    // page that starts 5 mm in.
    EXPECT_TRUE(QRectF(4.65 + 5 + 3.9, 15.15 + 2 * 38.1 + 5 + 3.9, 91.3, 30.3).contains(one->box))
        << one->box.left() << ", " << one->box.top();
    EXPECT_TRUE(printedpage::read(job->file, 2).line(QStringLiteral("Client11 ")));
}

// The printer's calibration and a window envelope apply to every page of a
// series as to one envelope: the stamp moved by the stored shift, the
// address 5 mm inside the DL window (105, 55) moved by it too; here on the
// simulated envelope printer, whose page starts 5 mm in. A shift stored for
// the PDF printer is not applied: a file has no feed to be off.
TEST_F(SerieE2E, CalibrationAndWindowApplyToEveryPage)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    folder.write("adresses.csv", kThreeAddresses);
    const QStringList rows = QString::fromUtf8(kThreeAddresses).split("\r\n", Qt::SkipEmptyParts);
    const struct
    {
        const char* what;
        QString printer;
        QStringList arguments;
        QPointF corner; // the envelope's corner on the page, shift included
    } cases[] = {
        {"printer", QStringLiteral("Envelopes"), {"--bac", QString::number(deviceCodes::BinAuto), "adresses.csv"},
         {5 + 2, 5 - 1.5}},
        {"PDF", PrinterService::PdfPrinterName, {"--pdf", "serie.pdf", "adresses.csv"}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings("Envelopes");
        const QString key = EnvoloSettings::shiftKey(c.printer, deviceCodes::BinAuto);
        folder.writeText("Envolo.ini", folder.readText("Envolo.ini").replace(
                                           "[Destinataire]\n", "[Destinataire]\nPosition=1\n")
                                           + QStringLiteral("[Calage]\n%1=2 -1.5\n").arg(key));
        const QDateTime sent = QDateTime::currentDateTime();
        const Outcome r = run(c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QString file = folder.file("serie.pdf");
        if (c.arguments.first() != "--pdf") {
            const auto job = printedpage::waitForJob(c.printer, marker, sent);
            ASSERT_TRUE(job) << "the printer did not get the envelopes";
            file = job->file;
        }
        ASSERT_EQ(printedpage::pageCount(file), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const printedpage::Page page = printedpage::read(file, i + 1);
            const auto stamp = page.line(QStringLiteral("Dupont"));
            ASSERT_TRUE(stamp) << page.text().toStdString();
            EXPECT_NEAR(stamp->box.left(), c.corner.x() + 10, 0.3);
            EXPECT_NEAR(stamp->box.top(), c.corner.y() + 10, 0.3);
            const auto first = page.line(rows[i].section(';', 0, 0));
            ASSERT_TRUE(first) << page.text().toStdString();
            EXPECT_NEAR(first->box.left(), c.corner.x() + 105, 0.5);
            EXPECT_NEAR(first->box.top(), c.corner.y() + 55, 0.5);
        }
    }
}

namespace {

// What lies at a path, as lstat sees it, with a regular file's bytes.
QString entryAt(const QString& path)
{
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("(nothing)");
    QString e = QStringLiteral("%1:%2:").arg(st.st_mode, 0, 8).arg(st.st_ino);
    QFile f(path);
    if (S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly))
        e += QString::fromUtf8(f.readAll().toHex());
    return e;
}

} // namespace

// The document never goes through a link or into a device or pipe, and never
// replaces its own source, the stamp or the program's files, made or not: told, exit 4,
// nothing written anywhere.
TEST_F(SerieE2E, APdfIsNeverWrittenThroughALinkOrOverItsInputs)
{
    writeSettings("Fichier PDF");
    folder.write("adresses.csv", kThreeAddresses);
    folder.write("tampon.txt", "Jean Dupont\n");
    folder.write("Envolo.dat", "the address book");
    TempFolder other;
    other.write("secret", "root's own file");
    ASSERT_TRUE(QFile::link(other.file("secret"), folder.file("enveloppes.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("tube.pdf")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("dossier"));
    // A device of the test's own making, never one of the system's.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod(QFile::encodeName(folder.file("disque")).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    }

    const QString notSaved = QStringLiteral("envolo-serie : Les enveloppes n'ont pas été enregistrées : le fichier « %1 » ");
    const struct
    {
        QStringList arguments;
        QString target;
        QString why;
    } cases[] = {
        {{"--pdf", "enveloppes.pdf", "adresses.csv"}, "enveloppes.pdf",
         "est un lien symbolique, qu'Envolo ne suit pas pour écrire."},
        {{"--pdf", "tube.pdf", "adresses.csv"}, "tube.pdf", "est un tube nommé (FIFO) et non un fichier ordinaire."},
        {{"--pdf", "disque", "adresses.csv"}, "disque", "est un périphérique et non un fichier ordinaire."},
        {{"--pdf", "adresses.csv", "adresses.csv"}, "adresses.csv",
         "est la source des adresses, qu'Envolo ne remplace pas par un document."},
        {{"--expediteur", "tampon.txt", "--pdf", "tampon.txt", "adresses.csv"}, "tampon.txt",
         "est le fichier du tampon de l'expéditeur, qu'Envolo ne remplace pas par un document."},
        {{"--pdf", "Envolo.dat", "adresses.csv"}, "Envolo.dat",
         "est le carnet d'adresses d'Envolo, qu'Envolo ne remplace pas par un document."},
        {{"--pdf", "Envolo.ini", "adresses.csv"}, "Envolo.ini",
         "est le fichier de réglages d'Envolo, qu'Envolo ne remplace pas par un document."},
        {{"--pdf", "CP.dat", "adresses.csv"}, "CP.dat", // not there yet: its place is kept
         "est le fichier des codes postaux d'Envolo, qu'Envolo ne remplace pas par un document."},
        {{"--pdf", "dossier", "adresses.csv"}, "dossier", "est un dossier."},
    };
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const auto& c : cases) {
        if (!root && c.target == "disque")
            continue;
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QString was = entryAt(folder.file(c.target));
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 4);
        // The last line: Qt may say something of its own first.
        EXPECT_TRUE(r.err.endsWith(notSaved.arg(folder.file(c.target)) + c.why + "\n")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(entryAt(folder.file(c.target)), was);
    }
    EXPECT_EQ(other.read("secret"), "root's own file");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
}

// A print server that takes the connection and never answers is told as
// such, not as a missing printer.
TEST_F(SerieE2E, ASilentPrintServerIsToldAsSuch)
{
    const cupstest::SilentServer silent;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", QString::fromLatin1(silent.address()));
    folder.write("adresses.csv", kThreeAddresses);
    const struct
    {
        const char* printer; // Envolo's
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"Envelopes", {"adresses.csv"},
         "imprimante introuvable : le serveur d'impression ne répond pas (--pdf FICHIER écrit un document PDF)"},
        {"", {"--imprimante", "Envelopes", "adresses.csv"},
         "imprimante introuvable : « Envelopes » : le serveur d'impression ne répond pas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        writeSettings(QString::fromUtf8(c.printer));
        const Outcome r = run(c.arguments, {}, environment);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("envolo-serie : %1\n").arg(QString::fromUtf8(c.message))))
            << r.err.toStdString();
    }
}

// Each address checked against the postal norm and CP.dat: what is wrong is
// told with the source's line; --normaliser prints the addresses corrected.
TEST_F(SerieE2E, AddressesAreCheckedAndCorrectedWithNormaliser)
{
    writeSettings("Envelopes");
    folder.write("adresses.csv", "Nom;Adresse;Code postal;Ville;Pays\r\n"
                                 "Alice Martin;12, rue des Lilas;35000;Saint-Malo;France\r\n"
                                 "Bruno Lefevre;3 place du Marché;75011;PARIS;\r\n"
                                 "Claire Roux;8 rue Neuve;50110;Tourlaville;\r\n");
    Outcome r = run({"--pdf", "tel.pdf", "adresses.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("ligne 2 : SAINT MALO n'a pas le code 35000 : son code est 35400.\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("ligne 4 : TOURLAVILLE s'écrit au-dessus de « 50110 CHERBOURG EN COTENTIN ».\n")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("ligne 3"))) << r.err.toStdString();
    // Printed as written.
    EXPECT_TRUE(printedpage::read(folder.file("tel.pdf"), 1).line("35000 Saint-Malo"));

    r = run({"--pdf", "normalise.pdf", "--normaliser", "adresses.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("envolo-serie : 2 adresses corrigées\n"))) << r.err.toStdString();
    const printedpage::Page first = printedpage::read(folder.file("normalise.pdf"), 1);
    EXPECT_TRUE(first.line("12 RUE DES LILAS")) << first.text().toStdString();
    // A code that exists is never replaced; a line 5 goes above its code line.
    EXPECT_TRUE(first.line("35000 SAINT MALO")) << first.text().toStdString();
    const printedpage::Page third = printedpage::read(folder.file("normalise.pdf"), 3);
    EXPECT_TRUE(third.line("TOURLAVILLE")) << third.text().toStdString();
    EXPECT_TRUE(third.line("50110 CHERBOURG EN COTENTIN")) << third.text().toStdString();

    // Many addresses off the norm: each kind told once, with its count and
    // its first lines; --detail tells them one by one.
    QByteArray many = "Nom;Adresse;Code postal;Ville\r\n";
    for (int i = 0; i < 25; ++i)
        many += "Personne " + QByteArray::number(i) + ";1 rue Haute;35400;Saint-Malo\r\n";
    folder.write("beaucoup.csv", many);
    r = run({"--pdf", "beaucoup.pdf", "beaucoup.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("envolo-serie : norme postale : dernière ligne hors capitales sans accents : "
                                    "25 adresses (ligne 2, ligne 3, ligne 4, ligne 5, ligne 6, …)\n"
                                    "envolo-serie : --detail les dit adresse par adresse\n"));
    r = run({"--pdf", "beaucoup.pdf", "--detail", "beaucoup.csv"});
    EXPECT_EQ(r.err.count(QStringLiteral("La dernière ligne s'écrit en capitales, sans accents.")), 25);

    // Without its postal-code file, the codes go unchecked, and that is told.
    QFile::remove(folder.file("CP.dat"));
    r = run({"--pdf", "sans.pdf", "adresses.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("envolo-serie : CP.dat est absent ou illisible : les codes postaux et les "
                                              "localités ne sont pas vérifiés.\n")))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("n'a pas le code"))) << r.err.toStdString();
}

// A stored format that names none falls back to DL, and says so.
TEST_F(SerieE2E, AStoredFormatThatNamesNoneIsTold)
{
    writeSettings("Envelopes");
    folder.writeText("Envolo.ini", folder.readText("Envolo.ini").replace("Enveloppe=0", "Enveloppe=99999999999999"));
    folder.write("une.csv", "Nom;Adresse;Code postal;Ville\r\nAlice Martin;12 RUE DES LILAS;35400;ST MALO\r\n");
    const Outcome r = run({"--pdf", "une.pdf", "une.csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("envolo-serie : Enveloppe=99999999999999 dans Envolo.ini ne désigne aucun format : "
                                    "DL (110 x 220 mm) est utilisé (indiquez --format)\n"));
}
