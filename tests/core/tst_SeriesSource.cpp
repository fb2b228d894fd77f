#include "core/SeriesSource.h"

#include "common/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(SeriesSource, FilesAreReadAsUntrusted)
{
    TempFolder folder;
    folder.write("adresses.csv", "Nom;Ville\n");
    ASSERT_TRUE(QFile::link(folder.file("adresses.csv"), folder.file("lien.csv")));
    QFile big(folder.file("gros.csv"));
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
        const QString path = folder.file(QString::fromLatin1(c.name));
        SCOPED_TRACE(path.toStdString());
        const SeriesSource::Loaded loaded = SeriesSource::readFile(path);
        EXPECT_EQ(loaded.bytes, c.bytes);
        EXPECT_EQ(loaded.error, c.error.isEmpty() ? QString() : c.error.arg(path));
    }
}

TEST(SeriesSource, KindByExtensionElseByContents)
{
    const struct
    {
        const char* path;
        QByteArray start;
        SeriesSource::Kind kind;
    } cases[] = {
        {"contacts.VCF", "", SeriesSource::Kind::VCard},
        {"contacts.vcard", "", SeriesSource::Kind::VCard},
        {"adresses.csv", "BEGIN:VCARD", SeriesSource::Kind::Csv},
        {"adresses.txt", "Nom;Ville", SeriesSource::Kind::Csv},
        {"-", "\xEF\xBB\xBF\r\nbegin:vcard\r\n", SeriesSource::Kind::VCard},
        {"-", "Nom;Ville\n", SeriesSource::Kind::Csv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesSource::kindOf(QString::fromLatin1(c.path), c.start), c.kind) << c.path;
}
