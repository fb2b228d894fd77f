#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"

#include "common/TempFolder.h"

#include <QStringList>
#include <gtest/gtest.h>

// The sender stamp's text and the PDF folder go through the settings file,
// which holds one trimmed line per key in Windows-1252: every text must come
// back as it was typed.
TEST(EnvoloSettingsTexts, EveryTextRoundTripsThroughTheFile)
{
    QString long2000;
    for (int i = 0; long2000.size() < 2000; ++i)
        long2000 += QStringLiteral("Ligne %1 \\ = ; é\r\n").arg(i);
    long2000.truncate(2000);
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
        EnvoloSettings settings(FileLocations::besideProgram(folder.path()));
        TextBlock sender;
        sender.Text = c.text;
        ASSERT_EQ(settings.saveFormatAndBlocks(0, TextBlock{}, sender), EnvoloSettings::Error::None);
        ASSERT_EQ(settings.setPdfFolder(c.text), EnvoloSettings::Error::None);
        const EnvoloSettings reread(FileLocations::besideProgram(folder.path()));
        EXPECT_EQ(reread.senderText(), c.text);
        EXPECT_EQ(reread.pdfFolder(), c.text);

        // Each on one line of the file, which Windows-1252 holds as it is.
        const QByteArray bytes = folder.read(EnvoloSettings::FileName);
        EXPECT_EQ(bytes.count("Texte="), 1);
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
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
        folder.writeText(EnvoloSettings::FileName, QStringLiteral("[Expéditeur]\nAlignement=2\n%1\n").arg(c.line));
        EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(folder.path())).senderText(), c.text);
    }
}
