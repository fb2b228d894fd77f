#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace eventloop {

// Runs the event loop until done() holds or timeoutMs have passed, with a
// timer ticking every 20 ms; returns how many times it ticked: a window
// that is blocked while something is waited for does not tick.
inline int runUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return ticks;
}

} // namespace eventloop
