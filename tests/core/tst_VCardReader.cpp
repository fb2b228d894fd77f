/*
 * Tests VCardReader, which reads vCard bytes into cards and then turns the cards into
 * SeriesRecipient envelope texts. Each test calls read first and calls recipients on the cards
 * only when ok() holds. recipients can also fill a list naming the cards it skipped for lack of a
 * usable postal address. Sample exports loaded through testdata::read cover versions 2.1 to 4.0,
 * several encodings and line folding. The other tests cover character sets, faults with their
 * lines, single-card rules and files joined end to end.
 */
#include "core/VCardReader.h"

#include "common/TestData.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Keeps only each recipient's text, in order, so the comparisons ignore the origin and line
// fields.
QStringList addresses(const QList<SeriesRecipient>& recipients)
{
    QStringList out;
    for (const SeriesRecipient& r : recipients)
        out << r.text;
    return out;
}

} // namespace

// Exports of address books and phones, each card's envelope as it should be
// printed: the preferred address (else the first), the name (FN, else N),
// the organisation, France left out.
TEST(VCardReaderFiles, EachExportGivesItsAddresses)
{
    // Each case lists every expected envelope in order, then the origin labels of the cards that
    // were skipped; an empty list means every card gave an address.
    const struct
    {
        const char* file;
        QStringList addresses;
        QStringList skipped;
    } cases[] = {
        {"phone-2.1.vcf", // quoted-printable in UTF-8 with soft line breaks, a photo, N without FN, a LABEL
         {"M. Gaspard Étienne\r\n18 boulevard de la République\r\nAppartement 4\r\n06400 Cannes",
          "Mme Inès Claire Moreau\r\n7 rue du Port\r\n29200 Brest",
          "María García López\r\nCalle de Alcalá 42, 3º izquierda\r\n28014 Madrid\r\nESPAÑA"},
         {"fiche 3 (Pizzeria Bella)"}},
        {"outlook-2.1.vcf", // Windows-1252, bare PREF, an agent's card inside, a photo over unindented lines
         {"François Bœuf\r\nBœuf & Cie\r\nComptabilité\r\nZI des Crêts\r\nBât. C\r\n74000 Annecy"},
         {}},
        {"macos-3.0.vcf", // grouped properties, escapes, a line folded inside a character, a company's card
         {"Zoé Nguyen\r\nStudio Lumière\r\n8 quai des Chartrons\r\nEntrée B\r\n33000 Bordeaux",
          "Cabinet Durand & Associés\r\n24, avenue Jean Médecin\r\n06000 Nice",
          "John Smith\r\nApt 5B\r\n221 Baker Street\r\nSpringfield IL 62704\r\nUSA"},
         {}},
        {"thunderbird-4.0.vcf", // PREF=n, a LABEL parameter with a colon, an address given by its label only
         {"Hélène Lefèvre\r\nBât. A, 2e étage\r\n12, allée des Érables\r\n44000 Nantes",
          "Jörg Müller\r\nHauptstraße 5\r\n10115 Berlin\r\nAllemagne"},
         {}},
        {"google-3.0.vcf", // abroad: each country's order and region, its name last in capitals
         {"John Miller\r\n6544 Battleford Drive\r\nRaleigh NC 27613-3502\r\nU.S.A.",
          "Jane Brown\r\n10 Downing Street\r\nLondon\r\nSW1A 2AA\r\nUNITED KINGDOM",
          "Jörg Müller\r\nHauptstraße 5\r\n10115 Berlin\r\nDEUTSCHLAND",
          "Giulia Rossi\r\nVia Roma 1\r\n00184 Roma RM\r\nITALIA",
          "Pablo Ruiz\r\nCalle Mayor 5\r\n28801 Alcalá de Henares (Madrid)\r\nESPAGNE",
          "Marie Tremblay\r\n24 Sussex Drive\r\nOttawa ON K1M 1M4\r\nCANADA",
          "Yuki Tanaka\r\n1-1 Chiyoda\r\n100-0001 Chiyoda-ku\r\nTokyo\r\nJAPAN",
          "Paul Girard\r\n1 rue Haute\r\n69001 Lyon"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // ASSERT rather than EXPECT, so a parse failure shows the reader's error text instead of
        // going on to compare empty results.
        const VCardReader::Result r = VCardReader::read(testdata::read(QString::fromLatin1(c.file)));
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        QStringList skipped;
        // Joining with a "--" separator and comparing std::strings makes a failure print all
        // expected and actual envelopes, with the CR LF inside each address kept.
        EXPECT_EQ(addresses(VCardReader::recipients(r.cards, &skipped)).join("\n--\n").toStdString(),
                  c.addresses.join("\n--\n").toStdString());
        // skipped is filled only because its address was passed in; the first sample's one card
        // without a postal address is expected here by its card number and name.
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(VCardReaderFiles, RecipientsSayWhichCardTheyComeFrom)
{
    const VCardReader::Result r = VCardReader::read(testdata::read("phone-2.1.vcf"));
    ASSERT_TRUE(r.ok());
    const QList<SeriesRecipient> recipients = VCardReader::recipients(r.cards);
    ASSERT_EQ(recipients.size(), 3);
    // The third recipient comes from the fourth card, because the third card is skipped; its line,
    // 25, also appears in origin next to the card number.
    EXPECT_EQ(recipients[2].line, 25);
    EXPECT_EQ(recipients[2].origin, "fiche 4 (ligne 25)");
}

TEST(VCardReader, CharacterSets)
{
    // One card encoded seven ways must give the same envelope. Œ exists in Latin-9 and in
    // Windows-1252, at different byte values, but not in Latin-1, so each case shows that the
    // named or guessed charset was the one used.
    const QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Zoë Œuvre\r\nADR:;;1 rue Haute;Lyon;;69001;\r\nEND:VCARD\r\n");
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + card.toUtf8()},
        {"UTF-8 without", card.toUtf8()},
        {"UTF-16 with its mark", utf16.encode(card)},
        {"UTF-16 big-endian with its mark", utf16be.encode(card)},
        {"UTF-32 with its mark", utf32.encode(card)},
        {"Latin-9 named", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=ISO-8859-15:Zo\xEB \xBCuvre\r\n"
                          "ADR:;;1 rue Haute;Lyon;;69001;\r\nEND:VCARD\r\n"},
        {"Windows-1252 unnamed", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Zo\xEB \x8Cuvre\r\n"
                                 "ADR:;;1 rue Haute;Lyon;;69001;\r\nEND:VCARD\r\n"},
    };
    // With no CHARSET and no mark, the reader must tell the unmarked UTF-8 case from the unnamed
    // Windows-1252 case by their bytes alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const VCardReader::Result r = VCardReader::read(c.bytes);
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        EXPECT_EQ(addresses(VCardReader::recipients(r.cards)), QStringList{"Zoë Œuvre\r\n1 rue Haute\r\n69001 Lyon"});
    }
}

TEST(VCardReader, FaultsAreToldWithTheirLine)
{
    const struct
    {
        QByteArray bytes;
        int line;
        const char* message;
    } cases[] = {
        {"BEGIN:VCARD\r\nFN:A\r\nADR:;;1 rue;Lyon;;69001;\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\n", 5,
         "la fiche commencée à cette ligne n'est jamais terminée (END:VCARD manque)"},
        {"Nom;Ville\r\nDupont;Lyon\r\n", 0, "le fichier ne contient aucune fiche vCard"},
        {QByteArrayLiteral("BEGIN:VCARD\nFN:A\0B\nEND:VCARD\n"), 2, "le fichier n'est pas un fichier texte"},
        {"BEGIN:VCARD\r\nFN:A\r\nADR:;;1 rue;Lyon;;69001;\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n", 1,
         "la fiche commencée à cette ligne n'est pas terminée (END:VCARD manque) avant la suivante, ligne 4"},
    };
    for (const auto& c : cases) {
        const VCardReader::Result r = VCardReader::read(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.line, c.line);
        EXPECT_EQ(r.error.message, QString::fromUtf8(c.message));
        // On any fault no cards are returned, even ones read in full before it, such as the
        // complete first card in the first case.
        EXPECT_TRUE(r.cards.isEmpty());
    }
}

// The rules of the format that decide what is printed, one card each; an
// empty address is a card left out for having no postal address.
TEST(VCardReader, CardRules)
{
    // Each case holds only a card's body; an empty expected address means the card must be
    // skipped, not printed.
    const struct
    {
        const char* what;
        QByteArray card; // between BEGIN:VCARD and END:VCARD
        QString address;
    } cases[] = {
        {"several organisations: the first",
         "VERSION:3.0\r\nFN:Ana Lima\r\nORG:Lima & Cie;Ventes\r\nORG:Autre SA\r\nADR:;;1 rue Haute;Lyon;;69001;\r\n",
         "Ana Lima\r\nLima & Cie\r\nVentes\r\n1 rue Haute\r\n69001 Lyon"},
        {"2.1 folds where there is a space and keeps it",
         "VERSION:2.1\r\nFN:Ana Lima\r\nADR;HOME:;;12 rue de la\r\n Paix;Paris;;75002;France\r\n",
         "Ana Lima\r\n12 rue de la Paix\r\n75002 Paris"},
        {"3.0 folds anywhere and drops the space",
         "VERSION:3.0\r\nFN:Ana Lima\r\nADR;TYPE=HOME:;;12 rue de la P\r\n aix;Paris;;75002;France\r\n",
         "Ana Lima\r\n12 rue de la Paix\r\n75002 Paris"},
        {"4.0: a part's values on lines of their own, an escaped comma kept",
         "VERSION:4.0\r\nFN:Ana Lima\r\nADR:;Bâtiment B,Escalier 3;24\\, avenue Jean Médecin,;Nice;;06000;FR\r\n",
         "Ana Lima\r\nBâtiment B\r\nEscalier 3\r\n24, avenue Jean Médecin\r\n06000 Nice"},
        {"3.0: a comma inside a street kept, one at its end dropped",
         "VERSION:3.0\r\nFN:Ana Lima\r\nADR:;;24, avenue Jean Médecin,;Nice;;06000;France\r\n",
         "Ana Lima\r\n24, avenue Jean Médecin\r\n06000 Nice"},
        {"a country alone", "VERSION:3.0\r\nFN:Ana Lima\r\nADR:;;;;;;France\r\n", QString()},
        {"a town alone", "VERSION:3.0\r\nFN:Ana Lima\r\nADR:;;;Lyon;;;\r\n", QString()},
        {"a town with its postal code", "VERSION:3.0\r\nFN:Ana Lima\r\nADR:;;;Lyon;;69001;\r\n",
         "Ana Lima\r\n69001 Lyon"},
        {"a label of one line", "VERSION:3.0\r\nFN:Ana Lima\r\nLABEL:Lyon\r\n", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // BEGIN and END are added around the body here, so the cases list only the properties that
        // matter.
        const VCardReader::Result r = VCardReader::read("BEGIN:VCARD\r\n" + c.card + "END:VCARD\r\n");
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
        QStringList skipped;
        const QStringList printed = addresses(VCardReader::recipients(r.cards, &skipped));
        // Joining with '|' would show a second recipient as an extra segment; a skipped card joins
        // to the empty string.
        EXPECT_EQ(printed.join(u'|').toStdString(), c.address.toStdString());
        // Exactly one card is skipped when nothing is printed, and none otherwise. A lone country,
        // a lone town or a one-line label is not enough for an envelope, while a town with its
        // postal code is.
        EXPECT_EQ(skipped.size(), c.address.isEmpty() ? 1 : 0);
    }
}

// Two exports joined one after the other ("cat a.vcf b.vcf"): the second
// one's byte-order mark does not hide its first card.
TEST(VCardReader, JoinedFilesKeepEveryCard)
{
    // The card begins with a UTF-8 mark, so joining two copies puts a second mark in the middle,
    // just before the second BEGIN:VCARD.
    const QByteArray card = "\xEF\xBB\xBF" "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Lima\r\nADR:;;1 rue Haute;Lyon;;69001;\r\n"
                            "END:VCARD\r\n";
    const VCardReader::Result r = VCardReader::read(card + card);
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    EXPECT_EQ(VCardReader::recipients(r.cards).size(), 2);
}
