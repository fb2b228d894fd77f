#pragma once

// A printer that only announces itself on the network (DNS-SD), as
// scripts/print-services starts it (ENVOLO_NETWORK_PRINTER names it), and a
// print server of its own with no queue at all (ENVOLO_NETWORK_CUPS_SERVER),
// where the tests have its queue made and remove it: the shared server's
// lists of queues, which other tests compare, never show it.

#include <gtest/gtest.h>

#include <QString>

#include <cups/cups.h>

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
        const QString ownServer = qEnvironmentVariable("ENVOLO_NETWORK_CUPS_SERVER");
        if (qEnvironmentVariableIsEmpty("ENVOLO_NETWORK_PRINTER") || ownServer.isEmpty())
            GTEST_SKIP() << "no printer is advertised on DNS-SD (ENVOLO_NETWORK_PRINTER is not set)";
        networkPrinter = qEnvironmentVariable("ENVOLO_NETWORK_PRINTER");
        m_sharedServer = qgetenv("CUPS_SERVER");
        useServer(ownServer.toUtf8());
        removeQueue();
    }
    void TearDown() override
    {
        if (networkPrinter.isEmpty())
            return;
        removeQueue();
        useServer(m_sharedServer);
    }
    // libcups reads CUPS_SERVER once per thread: this thread is told again,
    // the program's worker threads read it when they start.
    static void useServer(const QByteArray& address)
    {
        qputenv("CUPS_SERVER", address);
        cupsSetServer(nullptr);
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

private:
    QByteArray m_sharedServer;
};

} // namespace cupstest
