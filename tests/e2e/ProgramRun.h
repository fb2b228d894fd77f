#pragma once

#include <QMap>
#include <QProcess>
#include <QSize>
#include <QString>
#include <memory>

// Runs the built program as a user would: from its own program folder, on a
// private X display (Xvfb), driven with real key presses (xdotool).
class ProgramRun
{
public:
    // Starts one Xvfb for the whole test program; empty when none could start.
    static QString display();
    // A file of the build's program folder ("CP.dat", "envolo-serie").
    static QString built(const QString& name);

    // Copies the program into folder (its program folder) and starts it there,
    // with these environment variables changed (HOME, say).
    explicit ProgramRun(const QString& folder, const QMap<QString, QString>& environment = {});
    // Starts the program file as it lies (an installed program), with these
    // environment variables changed (an empty value removes the variable).
    struct AsInstalled
    {
    };
    ProgramRun(AsInstalled, const QString& program, const QMap<QString, QString>& environment = {});
    ~ProgramRun();

    bool waitForWindow(int msecs = 15000);
    // Keys as xdotool names them ("alt+q"), sent to the program's main window,
    // or to the window given.
    bool sendKeys(const QString& keys, const QString& window = QString());
    bool sendKeys(const QStringList& keys, const QString& window = QString());
    // Types text as keys (a line break is Return) into the focused control.
    bool typeText(const QString& text, const QString& window = QString());
    // Clicks a button (1 left, 2 middle, 3 right) at (x, y) pixels of the
    // main window (menu bar included).
    bool click(int x, int y, int button = 1);
    // Whether the program is still running.
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // The main window's size in pixels, menu bar included.
    QSize windowSize() const;
    // A visible window of the program other than its main window (a dialog)
    // whose title starts with title; its id, empty when none came in time.
    QString waitForWindowNamed(const QString& title, int msecs = 15000) const;
    // Waits for the program to end by itself; false (and kills it) on time-out.
    bool waitForExit(int msecs = 15000);
    QString windowId() const { return m_windowId; }
    // What went wrong with the process, for failure messages.
    QString status() const;

private:
    void start(const QString& program, const QMap<QString, QString>& environment);
    QString waitForWindowMatching(const QString& pattern, int msecs) const;

    QProcess m_process;
    QString m_windowId;
};

// Runs a helper command to completion; its standard output, trimmed.
QString runTool(const QString& program, const QStringList& args, int msecs = 15000, bool* ok = nullptr);
