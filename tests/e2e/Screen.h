#pragma once

#include "ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QThread>

// Where the program's controls lie on the screen, in pixels (twips / 15),
// and the tools that click them and read what the program drew.
namespace screen {

// The main window's client area is this high; the menu bar lies above it.
constexpr int kClientHeight = 8280 / 15;
// Places in the main window's client area.
inline const QPoint kTxtDestinataire((240 + 4575 / 2) / 15, (4320 + 840 + 2055 / 2) / 15);
inline const QPoint kCmdExpediteur((5040 + 4455 / 2) / 15, (3840 + 375 / 2) / 15);
inline const QPoint kCmdImprimer((3660 + 2535 / 2) / 15, (7560 + 495 / 2) / 15);

// The postal-code window and its places.
inline const QString kPostalTitle = QStringLiteral("Codes Postaux");
inline const QPoint kTxtCherche((2400 + 3495 / 2) / 15, (840 + 375 / 2) / 15);
inline const QPoint kCmdCherche((6120 + 1695 / 2) / 15, (840 + 375 / 2) / 15);
inline const QPoint kCmdQuit((2993 + 2175 / 2) / 15, (5640 + 375 / 2) / 15);

// Runs the screentext tool built beside the tests.
inline QString screentext(const QStringList& args, bool* ok = nullptr)
{
    return runTool(QCoreApplication::applicationDirPath() + QStringLiteral("/screentext"), args, 15000, ok);
}

// Clicks a mouse button (1 left, 2 middle, 3 right) at a place of a window.
inline bool clickIn(const QString& window, const QPoint& at, int button = 1)
{
    bool ok = false;
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                                        QString::number(at.y()), QStringLiteral("click"), QString::number(button)},
            5000, &ok);
    return ok;
}

// Whether the window comes to show the text (its start will do), read off
// the screen as the program draws it.
inline bool showsText(const QString& window, const QString& text, int msecs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    do {
        bool found = false;
        screentext({QStringLiteral("find"), window, text}, &found);
        if (found)
            return true;
        QThread::msleep(200);
    } while (waited.elapsed() < msecs);
    return false;
}

} // namespace screen
