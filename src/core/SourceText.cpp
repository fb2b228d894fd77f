/*
 * Turns the raw bytes of an address file into text. decode tries a byte-order mark first (UTF-8,
 * then UTF-32 before UTF-16); with no mark it tries strict UTF-8 and otherwise falls back to
 * Windows-1252. isUtf8 and hasMark are the same tests, exposed so that other readers can choose
 * before decoding.
 */
#include "core/SourceText.h"

#include "system/cp1252.h"

#include <QStringDecoder>

namespace SourceText {

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoded text is not used; only hasError counts, so any invalid sequence sends decode to
    // Windows-1252.
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

namespace {

bool utf32Mark(const QByteArray& bytes)
{
    // The explicit length of 4 is needed because the marks hold zero bytes, where a plain C string
    // would stop.
    return bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
}

bool utf16Mark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

} // namespace

bool hasMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || utf16Mark(bytes) || utf32Mark(bytes);
}

Decoded decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.mid(3)), Encoding::Utf8};
    // UTF-32's little-endian mark starts as UTF-16's does.
    if (utf32Mark(bytes)) {
        QStringDecoder utf32(QStringDecoder::Utf32);
        return {utf32.decode(bytes), Encoding::Utf32};
    }
    if (utf16Mark(bytes)) {
        // The decoder reads the mark for the byte order and drops it.
        QStringDecoder utf16(QStringDecoder::Utf16);
        return {utf16.decode(bytes), Encoding::Utf16};
    }
    // Without a mark, plain ASCII passes this test and is reported as Utf8.
    if (isUtf8(bytes))
        return {QString::fromUtf8(bytes), Encoding::Utf8};
    return {cp1252::decode(bytes), Encoding::Windows1252};
}

QString name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16:
        return QStringLiteral("UTF-16");
    case Encoding::Utf32:
        return QStringLiteral("UTF-32");
    case Encoding::Windows1252:
        break;
    }
    // Placed outside the switch so every path returns, Windows1252 included.
    return QStringLiteral("Windows-1252");
}

} // namespace SourceText
