#include "system/cupsDiscovery.h"

#include "system/cupsConnection.h"
#include "system/cupsQueues.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/CupsTestServer.h"

namespace {

// The scheduler announces a queue it shares by its description (or its
// name) and the computer's; browsing names it after that announcement.
TEST(OwnAnnouncements, AreRecognisedByName)
{
    cupsQueues::Queue queue;
    queue.name = QStringLiteral("newcomer-dl");
    queue.info = QStringLiteral("Imprimante du Bureau");
    const struct
    {
        const char* found;
        bool may;
    } cases[] = {
        {"newcomer_dl", true},
        {"Newcomer_DL_bureau_local", true},
        {"Imprimante_du_Bureau", true},
        {"newcomer_dl2", false},
        {"newcomer", false},
        {"Foreign_Office", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cupsDiscovery::mayAnnounce(QString::fromLatin1(c.found), queue), c.may) << c.found;
    queue.info.clear();
    EXPECT_TRUE(cupsDiscovery::mayAnnounce(QStringLiteral("newcomer_dl"), queue)) << "no description: its name";
}

// A printer announced under a queue's name is that queue only when it
// answers with the queue's UUID: a neighbour's printer of the same name is
// another printer. The scheduler gives each queue's UUID as the queue does.
TEST(OwnAnnouncements, AreThoseThatAnswerWithTheQueuesUuid)
{
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    const CupsConnection http;
    ASSERT_TRUE(http);
    const QList<cupsQueues::Queue> queues = cupsQueues::list(http.get());
    ASSERT_FALSE(queues.isEmpty());
    for (const cupsQueues::Queue& q : queues)
        EXPECT_EQ(q.uuid, cupstest::ippAttributes(cupsQueues::printerUri(q.name)).value(QStringLiteral("printer-uuid")))
            << q.name.toStdString();

    const QString network = qEnvironmentVariable("ENVOLO_NETWORK_PRINTER");
    if (network.isEmpty())
        GTEST_SKIP() << "no printer is advertised on DNS-SD (ENVOLO_NETWORK_PRINTER is not set)";
    std::optional<cupsDiscovery::Found> found;
    int cancel = 0;
    cupsDiscovery::browse(6000, &cancel, [&](const cupsDiscovery::Found& f) {
        if (f.name == network) {
            found = f;
            cancel = 1;
        }
    });
    ASSERT_TRUE(found) << "the printer on the network was not found";
    cancel = 0;
    const QString address = cupsDiscovery::resolve(*found, 5000, &cancel);
    ASSERT_FALSE(address.isEmpty());

    cupsQueues::Queue same;
    same.name = QStringLiteral("Foreign-Office");
    same.uuid = QStringLiteral("urn:uuid:0f6f0a3c-5a7d-3b1e-4c2f-81d9e6a2b7c4");
    EXPECT_FALSE(cupsDiscovery::isOneOf(*found, {same}, 5000, &cancel)) << "the same name, another printer";
    same.uuid = cupstest::ippAttributes(address).value(QStringLiteral("printer-uuid")).toUpper();
    ASSERT_FALSE(same.uuid.isEmpty());
    EXPECT_TRUE(cupsDiscovery::isOneOf(*found, {same}, 5000, &cancel));
}

} // namespace
