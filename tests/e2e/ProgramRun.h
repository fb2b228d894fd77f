#pragma once

#include <QProcess>
#include <QString>
#include <memory>

// Runs the built program as a user would: from its own program folder, on a
// private X display (Xvfb), driven with real key presses (xdotool).
class ProgramRun
{
public:
    // Starts one Xvfb for the whole test program; empty when none could start.
    static QString display();

    // Copies the program into folder (its program folder) and starts it there.
    explicit ProgramRun(const QString& folder);
    ~ProgramRun();

    bool waitForWindow(int msecs = 15000);
    // Keys as xdotool names them ("alt+q"), sent to the program's window.
    bool sendKeys(const QString& keys);
    // Waits for the program to end by itself; false (and kills it) on time-out.
    bool waitForExit(int msecs = 15000);
    QString windowId() const { return m_windowId; }
    // What went wrong with the process, for failure messages.
    QString status() const;

private:
    QProcess m_process;
    QString m_windowId;
};

// Runs a helper command to completion; its standard output, trimmed.
QString runTool(const QString& program, const QStringList& args, int msecs = 15000, bool* ok = nullptr);
