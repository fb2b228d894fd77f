#pragma once

#include <QElapsedTimer>
#include <QString>

class QTextStream;

// How far a long series has gone, on one line of the terminal rewritten in
// place ("envolo-serie : mise en page : 1200 planches sur 2381"); nothing
// when the messages go to a file or a pipe, where a script reads them. Each
// step also asks whether the user stopped the command (Ctrl+C).
class ProgressLine
{
public:
    ProgressLine(QTextStream& err, bool shown);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // false once the command is to stop.
    bool step(const QString& what, int done, int total);
    // Leaves the line empty for the messages that follow.
    void clear();

private:
    QTextStream& m_err;
    bool m_shown;
    bool m_dirty = false;
    QElapsedTimer m_since;
};
