#pragma once

#include <QByteArray>
#include <QString>

// The text of an address file from another program (a CSV export, a vCard
// file): UTF-8 with or without a byte-order mark, UTF-16 or UTF-32 with one,
// else Windows-1252, the 8-bit code page such programs write on French systems.
namespace SourceText {

enum class Encoding { Utf8, Utf16, Utf32, Windows1252 };

struct Decoded
{
    QString text; // without its byte-order mark
    Encoding encoding = Encoding::Utf8;
};

Decoded decode(const QByteArray& bytes);

// Whether the bytes start with a byte-order mark (UTF-8, UTF-16 or UTF-32).
bool hasMark(const QByteArray& bytes);

// Whether the bytes are valid UTF-8 (plain ASCII is).
bool isUtf8(const QByteArray& bytes);

// The encoding's name as the user knows it ("UTF-8", "Windows-1252").
QString name(Encoding encoding);

} // namespace SourceText
