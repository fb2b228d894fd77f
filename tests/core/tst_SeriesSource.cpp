/*
 * Tests how SeriesSource loads an address source and judges what kind it is. The first test fills
 * a temporary folder with a plain file, a symbolic link to it and a file one byte past
 * SeriesSource::MaxBytes. It then checks that readFile returns either the file's bytes or a French
 * error naming the full path. The second test gives kindOf the first bytes of a source and checks
 * that the kind comes from the text itself, whatever marks or blank lines come first.
 */
#include "core/SeriesSource.h"

#include "common/TempFolder.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

TEST(SeriesSource, FilesAreReadAsUntrusted)
{
    TempFolder folder;
    folder.write("adresses.csv", "Nom;Ville\n");
    // The link case expects the target's bytes, so the link must exist first; ASSERT stops the
    // test if it cannot be made.
    ASSERT_TRUE(QFile::link(folder.file("adresses.csv"), folder.file("lien.csv")));
    QFile big(folder.file("gros.csv"));
    // Resizing a new file lengthens it without writing data, so the over-limit file costs almost
    // no disk space.
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(SeriesSource::MaxBytes + 1));
    big.close();

    const struct
    {
        const char* name;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"adresses.csv", "Nom;Ville\n", {}},
        {"lien.csv", "Nom;Ville\n", {}}, // a link the user names leads to the file
        {"absent.csv", {}, "le fichier « %1 » n'existe pas"},
        {"", {}, "« %1 » n'est pas un fichier ordinaire"}, // the folder itself
        {"gros.csv", {}, "le fichier « %1 » dépasse 20 Mo"},
    };
    for (const auto& c : cases) {
        // An empty name gives the folder's own path, which is how the "not an ordinary file" case
        // is reached.
        const QString path = folder.file(QString::fromLatin1(c.name));
        SCOPED_TRACE(path.toStdString());
        const SeriesSource::Loaded loaded = SeriesSource::readFile(path);
        EXPECT_EQ(loaded.bytes, c.bytes);
        // Expected messages carry %1, which is filled with the same path the test passed in.
        EXPECT_EQ(loaded.error, c.error.isEmpty() ? QString() : c.error.arg(path));
    }
}

// Whatever the file is called: exports saved as .txt, standard input.
TEST(SeriesSource, KindByContents)
{
    // Both encoders write a byte-order mark first, so kindOf must find the vCard header in UTF-16
    // and UTF-32 bytes as well as in ASCII.
    QStringEncoder utf16(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    const QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    const struct
    {
        const char* what;
        QByteArray start;
        SeriesSource::Kind kind;
    } cases[] = {
        {"plain", "BEGIN:VCARD\r\n", SeriesSource::Kind::VCard},
        {"UTF-8 mark, blank line, lower case", "\xEF\xBB\xBF\r\n  begin:vcard\r\n", SeriesSource::Kind::VCard},
        {"UTF-16 with its mark", utf16.encode(card), SeriesSource::Kind::VCard},
        {"UTF-32 with its mark", utf32.encode(card), SeriesSource::Kind::VCard},
        {"CSV", "Nom;Ville\n", SeriesSource::Kind::Csv},
        {"CSV naming a vCard further down", "Nom;Note\nDupont;BEGIN:VCARD\n", SeriesSource::Kind::Csv},
        {"empty", "", SeriesSource::Kind::Csv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesSource::kindOf(c.start), c.kind) << c.what;
}
