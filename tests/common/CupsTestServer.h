#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The CUPS server the printing tests talk to (started by scripts/print-services,
// found through CUPS_SERVER), and what its command-line tools say about it, so
// that tests compare the program's view with CUPS's own and never rely on a
// fixed list of printers.

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

namespace cupstest {

inline QString server()
{
    return qEnvironmentVariable("CUPS_SERVER");
}

inline QString run(const QString& program, const QStringList& args, bool* ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(30000);
    if (ok)
        *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Queue
{
    QString name;
    QString deviceUri;
};

// `lpstat -v`: the queues in the server's order.
inline QList<Queue> queues()
{
    QList<Queue> list;
    const QString out = run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-v")});
    static const QRegularExpression re(QStringLiteral("^device for (.+): (.+)$"), QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        list << Queue{m.captured(1), m.captured(2).trimmed()};
    }
    return list;
}

// `lpstat -d`: the server's default destination, empty when none.
inline QString defaultQueue()
{
    const QString out = run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-d")});
    static const QRegularExpression re(QStringLiteral("system default destination: (\\S+)"));
    const auto m = re.match(out);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Why a test that needs the test server cannot run; empty when it can.
inline QString unavailableReason()
{
    if (server().isEmpty())
        return QStringLiteral("CUPS_SERVER is not set: run scripts/print-services and source the env file it writes");
    if (queues().isEmpty())
        return QStringLiteral("the CUPS server %1 has no printers (is scripts/print-services running?)").arg(server());
    return QString();
}

// What an IPP printer says about itself, asked with ipptool: attribute name ->
// value as ipptool prints it ("auto,tray-1", "reverse-landscape", "{...}").
// The attributes an ipptool test file asks of an IPP object (a printer, a job).
inline QMap<QString, QString> ipptoolAttributes(const QString& uri, const QString& testFile)
{
    QMap<QString, QString> attrs;
    const QString out = run(QStringLiteral("ipptool"),
                            {QStringLiteral("-tv"), uri, QStringLiteral("/usr/share/cups/ipptool/") + testFile});
    static const QRegularExpression re(QStringLiteral("^\\s+([a-z0-9-]+) \\([^)]*\\) = (.*)$"),
                                       QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        attrs.insert(m.captured(1), m.captured(2));
    }
    return attrs;
}

inline QMap<QString, QString> ippAttributes(const QString& printerUri)
{
    return ipptoolAttributes(printerUri, QStringLiteral("get-printer-attributes.test"));
}

// The device's own facts the program's printer view should agree with.
struct DeviceFacts
{
    QStringList sources;
    QString defaultSource;
    QStringList media;
    int landscapePreference = 0; // 4, 5, or 0 when it says nothing
};

inline DeviceFacts deviceFacts(const QString& deviceUri)
{
    const QMap<QString, QString> a = ippAttributes(deviceUri);
    DeviceFacts f;
    f.sources = a.value(QStringLiteral("media-source-supported")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    f.media = a.value(QStringLiteral("media-supported")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    f.defaultSource = a.value(QStringLiteral("media-source-default"));
    if (f.defaultSource.isEmpty()) {
        static const QRegularExpression re(QStringLiteral("media-source=([a-z0-9-]+)"));
        f.defaultSource = re.match(a.value(QStringLiteral("media-col-default"))).captured(1);
    }
    const QString pref = a.value(QStringLiteral("landscape-orientation-requested-preferred"));
    // ipptool prints the enum by name or by number, depending on its version
    if (pref == QLatin1String("4") || pref == QLatin1String("landscape"))
        f.landscapePreference = 4;
    else if (pref == QLatin1String("5") || pref == QLatin1String("reverse-landscape"))
        f.landscapePreference = 5;
    return f;
}

// Runs fn on a new thread with some environment variables changed. libcups
// reads CUPS_SERVER, HOME and the like once per thread, so this is how a test
// points libcups elsewhere without disturbing the rest of the run.
inline void withCupsEnvironment(const QMap<QByteArray, QByteArray>& vars, const std::function<void()>& fn)
{
    QMap<QByteArray, std::optional<QByteArray>> saved;
    for (auto it = vars.begin(); it != vars.end(); ++it) {
        const char* name = it.key().constData();
        saved.insert(it.key(), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, it.value());
    }
    std::thread(fn).join();
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

// A print server that takes connections and never answers: a listening
// socket nobody accepts on (the system completes the connections for it).
class SilentServer
{
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(m_fd, 16) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(m_port); }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Tests against the test CUPS server; skipped, saying why, when it is not up.
class CupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString reason = unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        queues = cupstest::queues();
    }
    QList<Queue> queues;
};

} // namespace cupstest
