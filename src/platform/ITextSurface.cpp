/*
 * Cuts text into lines at each CR LF, stepping two characters past it, so "a\r\n\r\nb" gives a, an
 * empty line, b; empty text gives no lines.
 */
#include "platform/ITextSurface.h"

QStringList ITextSurface::lines(const QString& text)
{
    QStringList lines;
    const QLatin1String crlf("\r\n");
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(crlf, from);
        if (at < 0) {
            lines << text.mid(from);
            break;
        }
        lines << text.mid(from, at - from);
        from = at + 2;
    }
    return lines;
}
