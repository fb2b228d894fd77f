/*
 * Draws a progress line on err and rewrites it in place: a carriage return plus an
 * erase-to-end-of-line escape. It redraws at most once every kEveryMs, except when the count is
 * complete. The line is erased on clear or on destruction, but only if something was drawn.
 */
#include "cli/ProgressLine.h"

#include "system/InterruptRequest.h"

#include <QTextStream>

namespace {
constexpr qint64 kEveryMs = 250;
}

ProgressLine::ProgressLine(QTextStream& err, bool shown) : m_err(err), m_shown(shown)
{
    m_since.start();
}

ProgressLine::~ProgressLine()
{
    clear();
}

bool ProgressLine::step(const QString& what, int done, int total)
{
    if (InterruptRequest::requested())
        return false;
    // The interrupt check comes first, so a hidden line still stops the command. The final step,
    // where done equals total, is always drawn.
    if (!m_shown || (done < total && m_since.elapsed() < kEveryMs))
        return true;
    m_since.restart();
    m_err << "\r\x1b[K" << "envolo-serie : " << what << " : " << done << " sur " << total;
    m_err.flush();
    m_dirty = true;
    return true;
}

void ProgressLine::clear()
{
    if (!m_dirty)
        return;
    m_err << "\r\x1b[K";
    m_err.flush();
    m_dirty = false;
}
