#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "QtPrint.h"

// A temporary program folder: the place where Envolo.ini and the program's
// other files lie during a test. Removed with everything in it afterwards.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    // Raw bytes, so tests can check the on-disk encoding (Windows-1252).
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

    // Text through Windows-1252, with CR LF line ends as the settings file has.
    void writeText(const QString& name, const QString& text) const;
    QString readText(const QString& name) const;

private:
    QTemporaryDir m_dir;
};
