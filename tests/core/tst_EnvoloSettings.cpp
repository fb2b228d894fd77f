/*
 * Checks that EnvoloSettings writes its values to the settings file and reads them back unchanged,
 * both from what it wrote and from lines written by hand. The sender text and the PDF folder are
 * escaped onto one line in Windows-1252. Printer shifts are kept under [Calage], one key per
 * printer and bin, with the printer name percent-encoded. The recipient placement is read from
 * [Destinataire]. Each test saves with one object and reads with another built on the same folder,
 * so only what reached the file counts. Values that cannot be read give an empty text, a zero
 * shift or the automatic placement.
 */
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"

#include "common/TempFolder.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// The sender stamp's text and the PDF folder go through the settings file,
// which holds one trimmed line per key in Windows-1252: every text must come
// back as it was typed.
TEST(EnvoloSettingsTexts, EveryTextRoundTripsThroughTheFile)
{
    // Repeats a line holding a backslash, an equals sign, a semicolon, an accented letter and a CR
    // LF until the text passes 2,000 characters, then cuts it to exactly 2,000, possibly in the
    // middle of a line.
    QString long2000;
    for (int i = 0; long2000.size() < 2000; ++i)
        long2000 += QStringLiteral("Ligne %1 \\ = ; é\r\n").arg(i);
    long2000.truncate(2000);
    // Each case stresses something a plain INI line would lose or misread: escapes, key and
    // section syntax, blanks at the ends, line breaks of every kind, characters Windows-1252
    // lacks, and control characters.
    const struct
    {
        const char* what;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"two lines", QStringLiteral("Jean Dupont\r\n12 rue des Lilas")},
        {"backslashes, also before n and u", QStringLiteral("C:\\new\\u0041 \\\\ fin\\")},
        {"equals and semicolons", QStringLiteral("a=b; c==d;\r\n;commentaire\r\n[section]")},
        {"spaces at both ends and of each line", QStringLiteral("  Jean  \r\n\tDupont\t \r\n ")},
        {"only spaces", QStringLiteral("   ")},
        {"empty lines, first, middle and last", QStringLiteral("\r\nJean\r\n\r\n\r\nDupont\r\n")},
        {"lone CR and LF", QStringLiteral("a\rb\nc\n\rd")},
        {"Windows-1252 letters and signs", QStringLiteral("Éloïse Œuvre — 10 € « ici »")},
        {"outside Windows-1252", QStringLiteral("Zoë 東京 Ąą ✉ 😀 \u0081")},
        {"NUL and controls", QString(QChar(0)) + QStringLiteral("x\x01\x7f")},
        {"2,000 characters", long2000},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder, so each save overwrites the previous case's text and folder.
        EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
        TextBlock sender;
        sender.Text = c.text;
        ASSERT_EQ(settings.saveFormatAndBlocks(0, TextBlock{}, sender), EnvoloSettings::Error::None);
        ASSERT_EQ(settings.setPdfFolder(c.text), EnvoloSettings::Error::None);
        // A second object built on the same folder reads back what the first one saved.
        const EnvoloSettings reread(FileLocations::besideProgram(folder.path()));
        EXPECT_EQ(reread.senderText(), c.text);
        EXPECT_EQ(reread.pdfFolder(), c.text);

        // Each on one line of the file, which Windows-1252 holds as it is.
        const QByteArray bytes = folder.read(EnvoloSettings::FileName);
        // Exactly one Texte= key shows the multi-line text stayed on one line, and every LF being
        // part of a CR LF shows the file's line ends.
        EXPECT_EQ(bytes.count("Texte="), 1);
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        // The file may hold no more question marks than the text itself, so no character was
        // replaced by '?' when encoded.
        EXPECT_EQ(folder.readText(EnvoloSettings::FileName).count(QLatin1Char('?')), c.text.count(QLatin1Char('?')));
    }
}

TEST(EnvoloSettingsTexts, HandWrittenValues)
{
    const struct
    {
        const char* what;
        QString line; // as the file holds it
        QString text; // as the stamp reads
    } cases[] = {
        {"absent", QString(), QString()},
        {"line breaks", QStringLiteral("Texte=Jean\\nDupont"), QStringLiteral("Jean\r\nDupont")},
        {"a backslash that starts no escape stays", QStringLiteral("Texte=C:\\Dossier\\x \\u12"),
         QStringLiteral("C:\\Dossier\\x \\u12")},
        {"a trailing backslash stays", QStringLiteral("Texte=fin\\"), QStringLiteral("fin\\")},
        {"lower-case hex", QStringLiteral("Texte=\\u00e9t\\u00E9"), QStringLiteral("été")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The Texte line sits in a sender section beside an Alignement key; in the absent case the
        // line is empty, so the key is missing.
        folder.writeText(EnvoloSettings::FileName, QStringLiteral("[Expéditeur]\nAlignement=2\n%1\n").arg(c.line));
        EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(folder.path())).senderText(), c.text);
    }
}

// Printer names may hold anything the print server allows: each keeps its own
// shift per bin, and no name disturbs the file or another key.
TEST(EnvoloSettingsCalibration, ShiftsRoundTripPerPrinterAndBinWhateverTheName)
{
    // The names hold INI syntax, line breaks, blanks at the ends, characters beyond Windows-1252,
    // '%', '@', a backslash path and a 127-character name; each must still map to a key of its
    // own.
    const QStringList names{
        QStringLiteral("Envelopes"),
        QStringLiteral("HP LaserJet 4 (bureau)"),
        QStringLiteral("a=b"),
        QStringLiteral("[Défaut]"),
        QStringLiteral(";commentaire"),
        QStringLiteral("deux\r\nlignes\n"),
        QStringLiteral("  espaces  "),
        QStringLiteral("東京 プリンタ ✉ 😀"),
        QStringLiteral("Zoë@7"),
        QStringLiteral("%41"),
        QStringLiteral("A"),
        QStringLiteral("\\\\serveur\\file"),
        QString(127, QChar(0x00E9)),
    };
    TempFolder folder;
    // Gives each printer and bin a distinct shift: the name at index 1 on bin 15 gets (1 * 0.5 -
    // 3, 20) = (-2.5, 20), which the key checked below holds.
    const auto shiftOf = [](qsizetype i, int bin) { return QPointF(i * 0.5 - 3, bin == 7 ? -1.5 : 20); };
    {
        // The inner scope ends this object's life before the reread object opens the file.
        EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
        TextBlock sender;
        sender.Text = QStringLiteral("Jean Dupont");
        ASSERT_EQ(settings.saveFormatAndBlocks(2, TextBlock{}, sender), EnvoloSettings::Error::None);
        for (qsizetype i = 0; i < names.size(); ++i)
            for (const int bin : {7, 15})
                ASSERT_EQ(settings.setPrinterShift(names[i], bin, shiftOf(i, bin)), EnvoloSettings::Error::None);
    }
    const EnvoloSettings reread(FileLocations::besideProgram(folder.path()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(reread.printerShift(names[i], 7), shiftOf(i, 7));
        EXPECT_EQ(reread.printerShift(names[i], 15), shiftOf(i, 15));
        EXPECT_EQ(reread.printerShift(names[i], 1), QPointF()) << "a bin without a shift";
    }
    // The name "Zoë@7" must not give a shift to "Zoë" on bin 7, so an '@' inside a name cannot be
    // taken for the one before the bin.
    EXPECT_EQ(reread.printerShift(QStringLiteral("Zoë"), 7), QPointF());
    EXPECT_EQ(reread.senderText(), QStringLiteral("Jean Dupont"));
    EXPECT_EQ(reread.envelope(), QStringLiteral("2"));

    // One section of plain keys, one line for each printer and bin.
    const QStringList lines = folder.readText(EnvoloSettings::FileName).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto calage = lines.indexOf(QStringLiteral("[Calage]"));
    ASSERT_GE(calage, 0);
    const QStringList keys = lines.mid(calage + 1, 2 * names.size());
    // Each key must be the encoded name, '@', the bin, then the two numbers split by one space.
    const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._~%-]+@(7|15)=-?[0-9.]+ -?[0-9.]+$"));
    for (const QString& line : keys)
        EXPECT_TRUE(plain.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines.size(), calage + 1 + 2 * names.size()) << "nothing after the section";
    EXPECT_TRUE(keys.contains(QStringLiteral("Envelopes@7=-3 -1.5")));
    // Spaces become %20, and the brackets %28 and %29.
    EXPECT_TRUE(keys.contains(QStringLiteral("HP%20LaserJet%204%20%28bureau%29@15=-2.5 20")));

    // A shift back to nothing removes the key.
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
    // A zero shift removes only that bin's key; the same printer's other bin keeps its shift.
    ASSERT_EQ(settings.setPrinterShift(names[0], 7, QPointF()), EnvoloSettings::Error::None);
    EXPECT_FALSE(folder.readText(EnvoloSettings::FileName).contains(QStringLiteral("Envelopes@7")));
    EXPECT_EQ(settings.printerShift(names[0], 15), shiftOf(0, 15));
}

// Two numbers split by blanks, with a point or a comma as the decimal sign, give a shift; one or
// three numbers, a semicolon, words, nan, inf or 20.5 give none. The key is written in lower case,
// yet it is found by the name "Envelopes".
TEST(EnvoloSettingsCalibration, HandWrittenShifts)
{
    const struct
    {
        const char* value;
        QPointF shift;
    } cases[] = {
        {"2 -1.5", {2, -1.5}},
        {"  2,5   -1,5 ", {2.5, -1.5}},
        {"-20 20", {-20, 20}},
        {"20.5 0", {}},
        {"2", {}},
        {"2 3 4", {}},
        {"2;3", {}},
        {"nan 1", {}},
        {"inf 1", {}},
        {"deux trois", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        folder.writeText(EnvoloSettings::FileName, QStringLiteral("[Calage]\nenvelopes@7=%1\n").arg(QLatin1String(c.value)));
        EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(folder.path())).printerShift(QStringLiteral("Envelopes"), 7),
                  c.shift);
    }
}

TEST(EnvoloSettingsPlacement, ThePlacementRoundTripsAndNonsenseIsAutomatic)
{
    TempFolder folder;
    for (const RecipientPlacement& placement :
         {RecipientPlacement{RecipientPlacement::Window, {}}, RecipientPlacement{RecipientPlacement::Free, {12.5, 60}},
          RecipientPlacement{RecipientPlacement::Automatic, {}}}) {
        EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
        ASSERT_EQ(settings.setRecipientPlacement(placement), EnvoloSettings::Error::None);
        EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(folder.path())).recipientPlacement(), placement);
    }

    // By hand, Position=1 is the window and Position=2 a free point that needs both PositionX and
    // PositionY. An X of -1 or 401, any other Position, or no key at all gives the default
    // placement.
    const struct
    {
        const char* lines;
        RecipientPlacement placement;
    } cases[] = {
        {"", {}},
        {"Position=1", {RecipientPlacement::Window, {}}},
        {"Position=2\nPositionX=12,5\nPositionY=60", {RecipientPlacement::Free, {12.5, 60}}},
        {"Position=2\nPositionX=12.5", {}},
        {"Position=2\nPositionX=-1\nPositionY=60", {}},
        {"Position=2\nPositionX=401\nPositionY=60", {}},
        {"Position=3", {}},
        {"Position=fenêtre", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        TempFolder hand;
        hand.writeText(EnvoloSettings::FileName,
                       QStringLiteral("[Destinataire]\nAlignement=0\n%1\n").arg(QString::fromUtf8(c.lines)));
        EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(hand.path())).recipientPlacement(), c.placement);
    }
}
