#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "system/profile.h"

// One INI settings file, one current section. Holds no copy of the file:
// every operation goes through the profile functions (system/profile.h).
class CINIFile
{
public:
    CINIFile() = default;

    // A value's text. A missing key, or an empty value, gives Default and sets *Failed.
    QVariant getValue(const QString& KeyName, const QString& Default = QString(), bool* Failed = nullptr) const;
    void addSection(const QString& name, bool SetAsCurrent = false);

    // Listings of the current section (sections, for enumSections) in file order.
    // They return the count; with no entries the caller's list is left as it was.
    int enumSectionKeys(QStringList& ArrayResult) const;
    int enumSectionValues(QStringList& ArrayResult) const;
    int enumSections(QStringList& ArrayResult) const;
    int enumSectionValuePairs(QList<QPair<QString, QString>>& ArrayResult) const;
    int enumSectionKeysAndValues(QStringList& ArrayResult) const;

    void deleteSection(const QString& SectionName);
    void deleteKey(const QString& KeyName);
    void flush();

    QString Value(const QString& KeyName) const;
    // Written as the value's text form: integers in decimal, numbers with the
    // user's locale decimal separator, booleans as True/False.
    void setValue(const QString& KeyName, const QVariant& value);

    QString File() const { return m_file; }
    void setFile(const QString& path);
    QString Section() const { return m_section; }
    void setSection(const QString& name) { m_section = name; }

    // Replaces the current section with the given key=value lines. Anything
    // but a list of strings is ignored.
    void writeSection(const QVariant& rValue);

    // The text form setValue writes for a value.
    static QString textOf(const QVariant& value);

    // One value of a set written together, in any section.
    struct Write
    {
        QString section;
        QString key;
        QVariant value; // written as setValue writes it
    };
    // Writes every value and replaces the file once, so that the file holds
    // either all of them or none. Returns why not, None when written.
    profile::Error setValues(const QList<Write>& writes);

    // Why the last change through this object failed; None when it worked.
    profile::Error lastError() const { return m_lastError; }

private:
    void track(bool written) { m_lastError = written ? profile::Error::None : profile::lastError(); }

    QString m_file;
    QString m_section;
    profile::Error m_lastError = profile::Error::None;
};
