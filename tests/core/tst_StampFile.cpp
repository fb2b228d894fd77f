/*
 * Tests StampFile::fromBytes, which turns a stamp file's bytes into a text block or into an error
 * naming the file. UTF-8, UTF-16 with its mark and unmarked Windows-1252 must all give the same
 * text, joined with CR LF and with trailing blank lines dropped. Binary data, more than 30 lines
 * and any line of more than 1,000 characters are refused, each with its own message.
 */
#include "core/StampFile.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

// A stamp file is read as the address sources are: text in any of their
// encodings, no more than a block holds; anything else refused by name.
TEST(StampFile, TextWithinABlocksLimits)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QString twoLines = QStringLiteral("Zoë Œuvre\n69001 Lyon\n\n");
    // 1001 is one past the per-line limit, and it sits on the second line, so the error must say
    // "ligne 2".
    QByteArray tooLong = QByteArray(1001, 'a');
    QByteArray manyLines;
    // Each line is 7 bytes ("ligne" plus CR LF), so the 30-line case takes the first 30 * 7 bytes
    // of this same buffer.
    for (int i = 0; i < 31; ++i)
        manyLines += "ligne\r\n";
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString text;
        QString error;
    } cases[] = {
        {"UTF-8, blank lines at its end dropped", twoLines.toUtf8(), "Zoë Œuvre\r\n69001 Lyon", ""},
        {"UTF-16 with its mark", utf16.encode(twoLines), "Zoë Œuvre\r\n69001 Lyon", ""},
        {"Windows-1252", "Zo\xEB \x8Cuvre\r69001 Lyon", "Zoë Œuvre\r\n69001 Lyon", ""},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "",
         "le fichier « t.txt » n'est pas un fichier texte"},
        {"31 lines", manyLines, "", "le fichier « t.txt » a plus de 30 lignes : ce n'est pas un tampon"},
        {"exactly 30 lines", manyLines.left(30 * 7), QStringList(30, "ligne").join("\r\n"), ""},
        {"a line of 1,001 characters", "Jean\n" + tooLong, "",
         "le fichier « t.txt », ligne 2 : plus de 1 000 caractères, ce n'est pas un tampon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StampFile::Read r = StampFile::fromBytes(c.bytes, QStringLiteral("t.txt"));
        // A success expects an empty error, and a refusal expects an empty text, so no partial
        // text is returned with an error.
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.text, c.text);
    }
}
