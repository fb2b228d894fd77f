#include "common/TempFolder.h"
#include "system/DesktopOpener.h"
#include "system/shell.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX

namespace {

// An xdg-open of the test's own, first on PATH: it writes how many arguments
// it got and each of them, one per line, then exits with the code in its
// code file (and sleeps first when asked to).
class FakeXdgOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString script = QStringLiteral(
                                   "#!/bin/sh\n"
                                   "dir='%1'\n"
                                   "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$dir/args\"\n"
                                   "[ -f \"$dir/sleep\" ] && sleep \"$(cat \"$dir/sleep\")\"\n"
                                   "exit \"$(cat \"$dir/code\" 2>/dev/null || echo 0)\"\n")
                                   .arg(bin.path());
        bin.write(QStringLiteral("xdg-open"), script.toUtf8());
        QFile::setPermissions(bin.file(QStringLiteral("xdg-open")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + m_path);
    }
    void TearDown() override { qputenv("PATH", m_path); }

    void exitWith(int code) { bin.write(QStringLiteral("code"), QByteArray::number(code)); }
    // The arguments the opener got; empty when it was not started.
    QStringList arguments()
    {
        const QStringList lines = QString::fromUtf8(bin.read(QStringLiteral("args"))).split(QLatin1Char('\n'));
        QFile::remove(bin.file(QStringLiteral("args")));
        if (lines.size() < 2)
            return {};
        EXPECT_EQ(lines[0].toInt(), lines.size() - 2) << "one line per argument";
        return lines.mid(1, lines.size() - 2);
    }

    TempFolder bin;
    TempFolder documents;
    QByteArray m_path;
};

TEST_F(FakeXdgOpen, APathOrAnAddressReachesTheOpenerAsOneArgumentUnchanged)
{
    DesktopOpener opener;
    const QString document = documents.file(QStringLiteral("Mon aide \"à moi\" $HOME; `x`.html"));
    documents.write(QFileInfo(document).fileName(), "<html></html>");
    const QString targets[] = {
        QStringLiteral("mailto: aide@envolo.example"),
        QStringLiteral("https://envolo.example/une page?q=\"a b\"&r='c'"),
        document,
    };
    for (const QString& target : targets) {
        EXPECT_GT(opener.open(target), shell::LastError) << target.toStdString();
        EXPECT_EQ(arguments(), QStringList{target});
    }
    // A relative path reaches it as the absolute path of the document.
    const QString current = QDir::currentPath();
    QDir::setCurrent(documents.path());
    EXPECT_GT(opener.open(QFileInfo(document).fileName()), shell::LastError);
    QDir::setCurrent(current);
    EXPECT_EQ(arguments(), QStringList{document});
}

TEST_F(FakeXdgOpen, TheOpenersAnswerBecomesTheShellsCode)
{
    DesktopOpener opener;
    const struct
    {
        int exitCode;
        std::int32_t result;
    } cases[] = {
        {2, shell::FileNotFound},  // a file that does not exist
        {3, shell::NoAssociation}, // nothing to open it with
        {1, shell::GeneralFailure},
        {4, shell::GeneralFailure},
    };
    for (const auto& c : cases) {
        exitWith(c.exitCode);
        EXPECT_EQ(opener.open(QStringLiteral("https://envolo.example")), c.result) << c.exitCode;
    }
}

TEST_F(FakeXdgOpen, AMissingDocumentIsToldWithoutAskingTheOpener)
{
    DesktopOpener opener;
    EXPECT_EQ(opener.open(documents.file(QStringLiteral("Envolo.html"))), shell::FileNotFound);
    EXPECT_EQ(opener.open(documents.file(QStringLiteral("aide/Envolo.html"))), shell::PathNotFound);
    EXPECT_EQ(opener.open(QStringLiteral("file://") + documents.file(QStringLiteral("Envolo.html"))),
              shell::FileNotFound);
    EXPECT_EQ(opener.open(QString()), shell::FileNotFound);
    EXPECT_TRUE(arguments().isEmpty());
}

TEST_F(FakeXdgOpen, AnOpenerThatStaysWithTheProgramItStartedIsNotWaitedFor)
{
    // Some openers run the program themselves until it ends.
    bin.write(QStringLiteral("sleep"), "3");
    DesktopOpener opener(200);
    EXPECT_GT(opener.open(QStringLiteral("https://envolo.example")), shell::LastError);
}

} // namespace

#endif
