#pragma once

// A printer that only announces itself on the network (DNS-SD), as
// scripts/print-services starts it (ENVOLO_NETWORK_PRINTER names it): the
// test server has no queue for it until the program has one made. Tests
// that use it make and remove that queue on the shared server, so they run
// alone (RUN_SERIAL).

#include <gtest/gtest.h>

#include <QString>

#include "common/CupsTestServer.h"

namespace cupstest {

class NetworkPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString reason = unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        networkPrinter = qEnvironmentVariable("ENVOLO_NETWORK_PRINTER");
        if (networkPrinter.isEmpty())
            GTEST_SKIP() << "no printer is advertised on DNS-SD (ENVOLO_NETWORK_PRINTER is not set)";
        removeQueue();
    }
    void TearDown() override
    {
        if (!networkPrinter.isEmpty())
            removeQueue();
    }
    // As the print server does to such a queue once it has been idle a while.
    void removeQueue() const { run(QStringLiteral("lpadmin"), {QStringLiteral("-h"), server(), QStringLiteral("-x"), networkPrinter}); }
    bool hasQueue() const
    {
        for (const auto& q : queues())
            if (q.name == networkPrinter)
                return true;
        return false;
    }

    QString networkPrinter;
};

} // namespace cupstest
