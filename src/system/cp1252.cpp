/*
 * Converts between QString and Windows-1252 bytes one unit at a time. Bytes below 0x80 and from
 * 0xA0 up are the same value in both directions; 0x80..0x9F go through kHigh. Encoding falls back
 * to '?'.
 */
#include "cp1252.h"

#include <array>

namespace {
// 0x80..0x9F; 0 marks the five unassigned bytes, which decode as C1 controls.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char16_t c)
{
    // Code points below 0x80 and from 0xA0 to 0xFF need no table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    // An unassigned byte such as 0x81 was decoded to U+0081, so U+0081 encodes back to byte 0x81
    // and the two directions round-trip.
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] == 0)
        return static_cast<char>(c);
    return '?';
}
} // namespace

namespace cp1252 {

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(encodeOne(c.unicode()));
    return out;
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t c = b;
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        out.append(QChar(c));
    }
    return out;
}

} // namespace cp1252
