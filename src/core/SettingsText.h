#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// How the settings file's texts become values.
namespace SettingsText {

// The number a text starts with (spaces before it skipped, anything after it
// ignored, 0 when there is none), rounded to an integer, halves to even.
int leadingNumber(const QString& text);

// Whole-text conversions; nullopt when the text is not such a value.
// Numbers use the user's locale (a comma separates decimals in French).
std::optional<std::int16_t> toInteger(const QString& text);
std::optional<float> toSingle(const QString& text);
// True/False as written at quit; also Vrai/Faux and numbers (0 is false).
std::optional<bool> toBoolean(const QString& text);

// Millimetres as the settings file keeps them whatever the user's locale: a
// decimal point, the shortest digits ("2", "-1.5"). Reading takes a decimal
// comma too, as a hand-edited French file may hold; nullopt for a text that
// is not one finite number.
QString millimetresText(double mm);
std::optional<double> toMillimetres(const QString& text);

// A free text (several lines, any character) as one value of the settings
// file, and back. The file holds one line per key, in Windows-1252, and its
// reader trims spaces around values; so a backslash is doubled, each CR LF
// line break is \n, and \uXXXX (four hex digits, one UTF-16 unit) stands for
// any other control character, a space or tab at either end, and every
// character Windows-1252 cannot hold. unescapeText reads a backslash that
// starts none of these as itself, so a hand-written value keeps its backslashes.
QString escapeText(const QString& text);
QString unescapeText(const QString& value);

} // namespace SettingsText
