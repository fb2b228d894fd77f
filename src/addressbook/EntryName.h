#pragma once

#include "core/TextBlock.h"

#include <QString>

// The name an address or a stamp is saved under: what the address file
// takes, and why it refuses a name, in the user's words.
namespace EntryName {

// The longest name, in characters as a reader counts them: an accented
// letter typed as a letter and an accent, or an emoji made of several
// code points, is one character.
constexpr int Longest = 100;

// The name as it is stored: accents composed with their letters where
// Unicode has the one character for both, so that a name takes no more room
// in the file than it needs. It looks the same and compares the same.
QString stored(const QString& typed);

// The characters of text, as a reader counts them (grapheme clusters).
int characters(const QString& text);

// Why name (as stored) cannot be saved; empty when it can. Refused: a blank
// name, one longer than Longest characters (or than the file's field takes),
// and one holding a control character (a line break, a tab) or a mark that
// changes the direction of the text, which would show the name otherwise
// than it is stored.
QString refusal(const QString& name, BlockRole role);

} // namespace EntryName
