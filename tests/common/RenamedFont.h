#pragma once

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QString>
#include <QtEndian>

#include <utility>

// A copy of an installed TrueType font under another family name, for tests
// that need a family no system has (a name longer than any installed one).
// The font's naming table is replaced by one that gives the family, the
// style "Regular", the full name and a PostScript name; the glyphs are the
// original's. The new table goes at the end of the file and the table
// directory points to it (the font engines do not check table checksums).
namespace renamedfont {

inline void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

inline QByteArray nameTable(const QString& family, const QString& postScript)
{
    // Windows platform, Unicode BMP, US English: in the order the format wants.
    const QList<std::pair<quint16, QString>> names{
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    QByteArray strings;
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(names.size()));
    put16(table, quint16(6 + 12 * names.size()));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            put16(utf16, c.unicode());
        for (const quint16 v : {quint16(3), quint16(1), quint16(0x409), id, quint16(utf16.size()), quint16(strings.size())})
            put16(table, v);
        strings += utf16;
    }
    return table + strings;
}

// The font file's bytes with the family renamed; empty when the file cannot
// be read or has no naming table.
inline QByteArray withFamily(const QString& fontFile, const QString& family, const QString& postScript)
{
    QFile file(fontFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray font = file.readAll();
    if (font.size() < 12)
        return {};
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    while (font.size() % 4)
        font.append('\0');
    for (int i = 0; i < tables; ++i) {
        const int entry = 12 + 16 * i;
        if (entry + 16 > font.size())
            return {};
        if (font.mid(entry, 4) != "name")
            continue;
        const QByteArray table = nameTable(family, postScript);
        qToBigEndian(quint32(font.size()), font.data() + entry + 8);
        qToBigEndian(quint32(table.size()), font.data() + entry + 12);
        return font + table;
    }
    return {};
}

// Adds the renamed copy to the application's fonts; the family Qt lists it
// under, empty when it could not be added.
inline QString install(const QString& fontFile, const QString& family, const QString& postScript)
{
    const QByteArray data = withFamily(fontFile, family, postScript);
    if (data.isEmpty())
        return {};
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    return families.value(0);
}

} // namespace renamedfont
