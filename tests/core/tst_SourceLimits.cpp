#include "core/CsvMapping.h"
#include "core/CsvReader.h"
#include "core/SeriesRecipient.h"
#include "core/VCardReader.h"

#include <gtest/gtest.h>

// Sources past what any real address file holds are refused at their line,
// whole: a field or value of more than 1000 characters, an address of more
// than 30 lines, more than 50,000 envelopes. Just under each limit, a source
// is read as usual. (What refusing costs is measured by bench_sources.)
namespace {

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

QByteArray csvRows(int rows)
{
    return "Nom;Adresse;Code postal;Ville\n" + repeated("Dupont;1 rue Haute;69002;Lyon\n", rows);
}

QByteArray vCards(int cards, const QByteArray& street = "1 rue Haute")
{
    return repeated("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jean Dupont\r\nADR:;;" + street + ";Lyon;;69002;\r\nEND:VCARD\r\n",
                    cards);
}

// The fault the source is refused for, as the user reads it; empty when its
// addresses are taken.
QString faultOf(const QByteArray& bytes, bool vCard)
{
    QList<SeriesRecipient> recipients;
    if (vCard) {
        const VCardReader::Result r = VCardReader::read(bytes);
        if (!r.ok())
            return r.error.text();
        recipients = VCardReader::recipients(r.cards);
    } else {
        const CsvReader::Result r = CsvReader::read(bytes);
        if (!r.ok())
            return r.error.text();
        recipients = CsvMapping::guess(r.table).recipients(r.table);
    }
    return SeriesRecipient::checkLimits(recipients).text();
}

} // namespace

TEST(SourceLimits, PastALimitTheSourceIsRefusedAtItsLine)
{
    // A name on 28 lines, then the street and the town.
    const QByteArray lines30 = "\"Jean Dupont" + repeated("\nligne", 27) + "\"";
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool vCard;
        QString fault; // the start of the message; empty: accepted
    } cases[] = {
        {"a field of 1000 characters", "Nom;Adresse;Ville\nDupont;" + QByteArray(1000, 'x') + ";Lyon\n", false, {}},
        {"a field of 1001", "Nom;Adresse;Ville\nDupont;" + QByteArray(1001, 'x') + ";Lyon\n", false,
         "ligne 2 : un champ dépasse 1000 caractères"},
        {"a quote never closed", "Nom;Adresse;Ville\nDupont;\"1 rue Haute;Lyon\n" + repeated("Durand;2 rue Basse;Caen\n", 100),
         false, "ligne 2 : un guillemet ouvert n'est pas fermé"},
        {"50,000 rows", csvRows(50000), false, {}},
        {"50,001 rows", csvRows(50001), false, "ligne 50002 : plus de 50000 lignes"},
        {"an address of 30 lines", "Nom;Adresse;Code postal;Ville\n" + lines30 + ";1 rue Haute;69002;Lyon\n", false, {}},
        {"an address of 31 lines", "Nom;Adresse;Code postal;Ville\n" + lines30 + ";\"1 rue\nHaute\";69002;Lyon\n", false,
         "ligne 2 : une adresse de plus de 30 lignes"},
        {"a street of 1000 characters", vCards(1, QByteArray(1000, 'x')), true, {}},
        {"a street of 1001", vCards(2, QByteArray(1001, 'x')), true, "ligne 4 : une valeur dépasse 1000 caractères"},
        {"50,000 cards", vCards(50000), true, {}},
        {"50,001 cards", vCards(50001), true, "ligne 250001 : plus de 50000 fiches"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fault = faultOf(c.bytes, c.vCard);
        if (c.fault.isEmpty())
            EXPECT_EQ(fault, QString());
        else
            EXPECT_TRUE(fault.startsWith(c.fault)) << fault.toStdString();
    }
}

// Continuation lines are joined in one pass: a value folded over many
// lines ending in "=" (quoted-printable soft breaks) still reads as one.
TEST(SourceLimits, FoldedLinesAreJoinedWhateverTheirNumber)
{
    const QByteArray bytes = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Dupont;Jean\r\n"
                             "X-NOTE;ENCODING=QUOTED-PRINTABLE:" + repeated("a=\r\n", 200000) + "b\r\n"
                             "ADR;ENCODING=QUOTED-PRINTABLE:;;1 rue=\r\n Haute;Lyon;;69002;\r\n"
                             "X-BROKEN;ENCODING=QUOTED-PRINTABLE=\r\n" + repeated(" a=\r\n", 200000) +
                             "END:VCARD\r\n";
    const VCardReader::Result r = VCardReader::read(bytes);
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    const QList<SeriesRecipient> recipients = VCardReader::recipients(r.cards);
    ASSERT_EQ(recipients.size(), 1);
    EXPECT_EQ(recipients.first().text, QStringLiteral("Jean Dupont\r\n1 rue Haute\r\n69002 Lyon"));
}

TEST(SourceLimits, ASeriesPastItsSizeIsRefusedCountingWhatIsThere)
{
    const QList<SeriesRecipient> two{{QStringLiteral("A\r\nB"), QStringLiteral("ligne 2"), 2},
                                     {QStringLiteral("C\r\nD"), QStringLiteral("ligne 3"), 3}};
    EXPECT_FALSE(SeriesRecipient::checkLimits(two, SeriesRecipient::MaxRecipients - 2).isError());
    const SourceError past = SeriesRecipient::checkLimits(two, SeriesRecipient::MaxRecipients - 1);
    EXPECT_EQ(past.line, 3);
    EXPECT_TRUE(past.message.startsWith(QStringLiteral("plus de 50000 adresses")));
}
