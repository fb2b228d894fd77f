#pragma once

#include <QString>
#include <QStringView>

// What one text block (a recipient address, a sender stamp) holds at most:
// beyond any real address, and short enough for the window to lay it out at
// once. Characters are counted as a reader sees them (grapheme clusters: an
// emoji or a letter with its accents is one).
namespace BlockLimits {

inline constexpr int MaxLines = 30;
inline constexpr int MaxLineLength = 1000;

// Text put into a block between before and after (what lies either side of
// the cursor, lines separated by '\n'), cut so that the block keeps to the
// limits; any kind of line break in it becomes '\n'. Lines past the last one
// allowed are dropped, the rest of a line too long is dropped; never less
// than nothing when the block is already past them.
struct Inserted
{
    QString text;
    bool cut = false;
};
Inserted fitted(QStringView before, QStringView inserted, QStringView after);

// A text's lines cut to the limits, in the same way (for a file read as a block).
Inserted fitted(QStringView text);

// The characters of text, as a reader counts them.
int length(QStringView text);

// What the user is told when a text was cut.
QString cutText();

} // namespace BlockLimits
