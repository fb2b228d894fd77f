/*
 * Reads and writes one INI file through the profile functions, keeping the current file and
 * section in m_file and m_section. Reads grow a buffer until the answer fits. Listings split the
 * NUL-separated answer into entries, and the enum methods turn those entries into keys, values or
 * pairs. Writes go through track() or set m_lastError directly, so lastError() reports the most
 * recent write; reads never change it.
 */
#include "CINIFile.h"

#include <charconv>
#include <climits>

#include <QLocale>
#include <QMetaType>

#include "system/profile.h"

namespace {

// The value of a key, however long: the buffer grows while the answer fills it.
int readValue(const QString& file, const QString& section, const QString& key, const QString& defaultText,
              QString& text)
{
    // A result of size - 1 or more is taken to mean the value may have been cut. Suppose a
    // 300-character value gives 254 on the first call: the size becomes 511, the second call gives
    // 300, which is below 510, and the loop ends.
    int size = 255;
    for (;;) {
        const int n = profile::GetPrivateProfileString(section, key, defaultText, text, size, file);
        // The size stops growing once it passes INT_MAX / 4, so the doubling cannot overflow int;
        // the last count is then returned as it is.
        if (n < size - 1 || size > INT_MAX / 4)
            return n;
        size = size * 2 + 1;
    }
}

// A section's lines (or the file's section names), however long: the buffer
// grows while the answer says it did not fit.
QStringList fetchListing(const QString& file, const QString& section, bool sectionNames)
{
    int size = 1024;
    for (;;) {
        // The first pass asks with a size of 2047. An answer of exactly size - 2 is taken as cut
        // short; the size then becomes 2048, and on the next pass 4095.
        size = size * 2 - 1;
        QString buffer;
        const int n = sectionNames ? profile::GetPrivateProfileSectionNames(buffer, size, file)
                                   : profile::GetPrivateProfileSection(section, buffer, size, file);
        if (n != size - 2) {
            // Every entry is followed by a NUL, so the last piece is empty.
            QStringList entries = buffer.left(n).split(QChar(u'\0'));
            // This drops the empty piece after the final NUL. With n of zero, the split gives one
            // empty piece, so the result is an empty list.
            entries.removeLast();
            return entries;
        }
        if (size > INT_MAX / 4)
            return {};
        size += 1;
    }
}

// The split is at the first '=', so "a=b=c" gives key "a" and value "b=c". An entry without '='
// gives an empty string here and in after().
QString before(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.left(eq);
}

QString after(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

// Fills the caller's list only when there is something to hand back.
int handBack(const QStringList& result, QStringList& ArrayResult)
{
    // The count is returned either way, so a result of 0 tells the caller that its list kept its
    // old contents.
    if (!result.isEmpty())
        ArrayResult = result;
    return int(result.size());
}

QLocale userLocale()
{
    QLocale locale;
    // "1234,5", not "1 234,5": the text is read back as a number.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QVariant CINIFile::getValue(const QString& KeyName, const QString& Default, bool* Failed) const
{
    QString text;
    const int n = readValue(m_file, m_section, KeyName, Default, text);
    // An empty value counts as a failure just like a missing key, so both give Default.
    const bool failed = n < 1;
    if (Failed)
        *Failed = failed;
    return failed ? Default : text.left(n);
}

void CINIFile::addSection(const QString& name, bool SetAsCurrent)
{
    // Adding and removing a key leaves the empty [name] line behind.
    track(profile::WritePrivateProfileString(name, QStringLiteral("Dummy"), QStringLiteral("Val"), m_file) &&
          profile::WritePrivateProfileString(name, QStringLiteral("Dummy"), std::nullopt, m_file));
    // The section becomes current even when one of the two writes failed; m_lastError then holds
    // that failure.
    if (SetAsCurrent)
        m_section = name;
}

int CINIFile::enumSectionKeys(QStringList& ArrayResult) const
{
    QStringList keys;
    for (const QString& entry : fetchListing(m_file, m_section, false))
        keys.append(before(entry));
    return handBack(keys, ArrayResult);
}

int CINIFile::enumSectionValues(QStringList& ArrayResult) const
{
    QStringList values;
    for (const QString& entry : fetchListing(m_file, m_section, false))
        values.append(after(entry));
    return handBack(values, ArrayResult);
}

int CINIFile::enumSections(QStringList& ArrayResult) const
{
    // m_section is passed along but is not used when section names are asked for.
    return handBack(fetchListing(m_file, m_section, true), ArrayResult);
}

int CINIFile::enumSectionValuePairs(QList<QPair<QString, QString>>& ArrayResult) const
{
    QList<QPair<QString, QString>> pairs;
    for (const QString& entry : fetchListing(m_file, m_section, false))
        pairs.append({before(entry), after(entry)});
    if (!pairs.isEmpty())
        ArrayResult = pairs;
    return int(pairs.size());
}

int CINIFile::enumSectionKeysAndValues(QStringList& ArrayResult) const
{
    return handBack(fetchListing(m_file, m_section, false), ArrayResult);
}

void CINIFile::deleteSection(const QString& SectionName)
{
    track(profile::WritePrivateProfileString(SectionName, std::nullopt, std::nullopt, m_file));
    // The comparison is exact and case-sensitive. Once the current section is deleted, no section
    // is current until one is set.
    if (SectionName == m_section)
        m_section.clear();
}

void CINIFile::deleteKey(const QString& KeyName)
{
    track(profile::WritePrivateProfileString(m_section, KeyName, std::nullopt, m_file));
}

void CINIFile::flush()
{
    // The call passes no section, key or value; only whether the profile call succeeded is
    // recorded.
    track(profile::WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, m_file));
}

QString CINIFile::Value(const QString& KeyName) const
{
    // Default is an empty string here, so a missing key and an empty value both read as "".
    return getValue(KeyName).toString();
}

void CINIFile::setValue(const QString& KeyName, const QVariant& value)
{
    track(profile::WritePrivateProfileString(m_section, KeyName, textOf(value), m_file));
}

void CINIFile::setFile(const QString& path)
{
    m_file = path;
    // A new file starts with no current section.
    m_section.clear();
}

void CINIFile::writeSection(const QVariant& rValue)
{
    QStringList lines;
    // Each element of a QVariantList is converted by textOf. Any other type returns without
    // writing and leaves m_lastError as it was.
    switch (rValue.typeId()) {
    case QMetaType::QStringList:
        lines = rValue.toStringList();
        break;
    case QMetaType::QVariantList:
        for (const QVariant& element : rValue.toList())
            lines.append(textOf(element));
        break;
    default:
        return;
    }
    QString text;
    for (const QString& line : lines)
        text.append(line).append(QChar(u'\0'));
    // Every line already ends with a NUL, and two more are added, so ["a=1", "b=2"] becomes
    // "a=1\0b=2\0\0\0".
    text.append(QChar(u'\0')).append(QChar(u'\0'));
    track(profile::WritePrivateProfileSection(m_section, text, m_file));
}

profile::Error CINIFile::setValues(const QList<Write>& writes)
{
    QList<profile::Change> changes;
    changes.reserve(writes.size());
    for (const Write& w : writes)
        changes.append(profile::Change{w.section, w.key, textOf(w.value)});
    // All the changes go in one call, and its result replaces m_lastError directly rather than
    // through track().
    m_lastError = profile::WritePrivateProfileChanges(changes, m_file);
    return m_lastError;
}

QString CINIFile::textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        // Char and SChar are written as their numeric value, not as a character.
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Float: {
        // The float's own shortest digits (9.75, 0.1), not those of the
        // double it widens to (0.100000001490116).
        char digits[64];
        // to_chars without a format gives the shortest digits that read back as the same float,
        // such as "0.1" for 0.1f. Parsing those digits as a double yields the double nearest 0.1,
        // whose shortest form is again 0.1.
        const auto end = std::to_chars(digits, digits + sizeof digits, value.toFloat()).ptr;
        const double shortest = QByteArray(digits, end - digits).toDouble();
        // The locale supplies the decimal separator, so in a locale that uses a comma, 9.75 is
        // written as "9,75".
        return userLocale().toString(shortest, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::Double:
        return userLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        // Strings and every other type use QVariant's own conversion to text.
        return value.toString();
    }
}
