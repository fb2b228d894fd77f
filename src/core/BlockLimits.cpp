#include "core/BlockLimits.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace BlockLimits {

namespace {

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x0B) ||
           c == QChar(0x0C) || c == QChar(0x85);
}

// The lines of text, at most max of them; *more is set when there were others.
QList<QStringView> lines(QStringView text, int max, bool* more)
{
    QList<QStringView> out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isBreak(text.at(i)))
            continue;
        if (out.size() == max) {
            *more = true;
            break;
        }
        out << text.sliced(start, i - start);
        if (i + 1 < text.size() && text.at(i) == u'\r' && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    return out;
}

// The first max characters of line; *cut is set when there were more.
QStringView head(QStringView line, int max, bool* cut)
{
    // A line no longer than max in UTF-16 units has no more characters.
    if (line.size() <= max)
        return line;
    // Characters are found in a stretch of the line that holds max of them
    // but for absurd runs of combining marks: a pasted line may be megabytes.
    const QStringView stretch = line.first(std::min<qsizetype>(line.size(), qsizetype(max) * 64));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, stretch.data(), stretch.size());
    qsizetype end = 0;
    for (int n = 0; n < max; ++n) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    if (end < line.size())
        *cut = true;
    return line.first(end);
}

int lineCount(QStringView text)
{
    return int(std::count_if(text.begin(), text.end(), isBreak)) + 1;
}

QStringView lastLine(QStringView text)
{
    qsizetype i = text.size();
    while (i > 0 && !isBreak(text.at(i - 1)))
        --i;
    return text.sliced(i);
}

QStringView firstLine(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !isBreak(text.at(i)))
        ++i;
    return text.first(i);
}

} // namespace

int length(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    int n = 0;
    while (finder.toNextBoundary() >= 0)
        ++n;
    return n;
}

Inserted fitted(QStringView before, QStringView inserted, QStringView after)
{
    // Lines counted in what is there already, and the parts of a line that
    // the insertion's first and last lines are joined to.
    const int around = lineCount(before) + lineCount(after) - 2;
    const int headRoom = MaxLineLength - length(lastLine(before));
    const int tailRoom = MaxLineLength - length(firstLine(after));
    Inserted result;
    const QList<QStringView> kept = lines(inserted, std::max(1, MaxLines - around), &result.cut);
    QStringList out;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        int room = MaxLineLength;
        if (kept.size() == 1)
            room = headRoom + tailRoom - MaxLineLength;
        else if (i == 0)
            room = headRoom;
        else if (i == kept.size() - 1)
            room = tailRoom;
        out << head(kept.at(i), std::max(0, room), &result.cut).toString();
    }
    result.text = out.join(u'\n');
    return result;
}

Inserted fitted(QStringView text)
{
    return fitted(QStringView(), text, QStringView());
}

QString cutText()
{
    return QStringLiteral("Le texte a été raccourci : un bloc compte au plus %1 lignes de %2 caractères.")
        .arg(MaxLines)
        .arg(QStringLiteral("1 000"));
}

} // namespace BlockLimits
