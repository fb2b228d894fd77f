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

} // namespace SettingsText
