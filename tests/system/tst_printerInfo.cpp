/*
 * Checks printerInfo and printMedia against the test CUPS server and against fixed input.
 * describe() must name a queue's media sources from libcups's catalogue in the language the
 * environment asks for. ppdInputSlotTexts() must pick each InputSlot text for a given language
 * from a PPD's translations. mediaSize() must read the dimensions out of a media name.
 */
#include "system/printerInfo.h"
#include "system/printMedia.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/CupsTestServer.h"
#include "common/QtPrint.h"

TEST(printerInfo, SourceNamesComeFromCupsInTheUsersLanguage)
{
    // An empty reason means the test server can be used; any other text is why the whole test is
    // skipped.
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    // CUPS's German catalogue names the standard sources; its French one
    // names none, and then the PPD's texts are all there is.
    for (const auto& q : cupstest::queues()) {
        SCOPED_TRACE(q.name.toStdString());
        // What the device behind the queue reports of itself, so only sources that device really
        // has are checked below.
        const cupstest::DeviceFacts device = cupstest::deviceFacts(q.deviceUri);
        // libcups takes the language from the environment when the process
        // runs in the plain C locale (de_DE need not be installed).
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        // LC_MESSAGES is forced to C so that the LANG set inside withCupsEnvironment decides the
        // language, then restored. The old name is copied into a std::string first because the
        // pointer setlocale returns may be overwritten by the next call.
        std::setlocale(LC_MESSAGES, "C");
        printerInfo::Description german;
        cupstest::withCupsEnvironment({{"LANG", "de_DE.UTF-8"}},
                                      [&] { german = printerInfo::describe(q.name, device.sources); });
        std::setlocale(LC_MESSAGES, messages.c_str());
        ASSERT_TRUE(german.ok);
        // Idle or printing: other tests print to the same printers meanwhile.
        EXPECT_TRUE(german.state == 3 || german.state == 4) << german.state;
        EXPECT_FALSE(german.makeAndModel.isEmpty());
        EXPECT_FALSE(german.defaultMedia.isEmpty());
        if (device.sources.contains(QStringLiteral("auto"))) {
            EXPECT_EQ(german.sourceNames.value(QStringLiteral("auto")), QStringLiteral("automatisch"));
        }
        if (device.sources.contains(QStringLiteral("tray-1"))) {
            EXPECT_EQ(german.sourceNames.value(QStringLiteral("tray-1")), QStringLiteral("Fach 1"));
        }
    }
}

TEST(printerInfo, PpdSlotTextsPreferTheUsersLanguage)
{
    const QByteArray ppd = "*PPD-Adobe: \"4.3\"\n"
                           "*LanguageEncoding: ISOLatin1\n"
                           "*OpenUI *InputSlot/Media Source: PickOne\n"
                           "*DefaultInputSlot: Tray1\n"
                           "*InputSlot Tray1/Tray 1: \"<</MediaPosition 20>>setpagedevice\"\n"
                           "*InputSlot Upper/Bac sup\xe9rieur: \"\"\n"
                           "*InputSlot Manual: \"<</MediaPosition 4>>setpagedevice\"\n"
                           "*InputSlot Env/Envelope<20>Feeder: \"\"\n"
                           "*CloseUI: *InputSlot\n"
                           "*fr.InputSlot Tray1/Bac 1: \"\"\n"
                           "*fr_CA.InputSlot Tray1/Plateau 1: \"\"\n"
                           "*de.InputSlot Tray1/Fach 1: \"\"\n"
                           "*fr.InputSlot Env/Bac <C3A0> enveloppes: \"\"\n";
    // fr_FR has no translation of its own and falls back to the fr one. fr_CA has its own Tray1
    // text but takes fr's for Env. C keeps the default texts. Upper has no translation and keeps
    // its default text everywhere. Manual has no text at all, so it is in none of the maps.
    const struct
    {
        const char* language;
        QHash<QString, QString> expected;
    } cases[] = {
        {"fr_FR", {{"Tray1", "Bac 1"}, {"Upper", "Bac supérieur"}, {"Env", "Bac à enveloppes"}}},
        {"fr_CA", {{"Tray1", "Plateau 1"}, {"Upper", "Bac supérieur"}, {"Env", "Bac à enveloppes"}}},
        {"C", {{"Tray1", "Tray 1"}, {"Upper", "Bac supérieur"}, {"Env", "Envelope Feeder"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(printerInfo::ppdInputSlotTexts(ppd, QString::fromLatin1(c.language)), c.expected);
    }
}

TEST(printerInfo, MediaSizes)
{
    // 110x220mm gives 11000 x 22000 hundredths of a millimetre. 4.125 in is 104.775 mm, which
    // gives a width of 10477. A name with no dimensions gives an empty size.
    EXPECT_EQ(printMedia::mediaSize(QStringLiteral("iso_dl_110x220mm")), QSize(11000, 22000));
    EXPECT_EQ(printMedia::mediaSize(QStringLiteral("na_number-10_4.125x9.5in")).width(), 10477);
    EXPECT_TRUE(printMedia::mediaSize(QStringLiteral("no-such-size")).isEmpty());
}
