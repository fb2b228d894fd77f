#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The sample files of tests/data, as exports from other programs write them.
namespace testdata {

inline QString path(const QString& name)
{
    return QDir(qEnvironmentVariable("ENVOLO_SOURCE_DIR")).filePath(QStringLiteral("tests/data/") + name);
}

inline QByteArray read(const QString& name)
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The password of the address files the tests make.
inline const QString kPassword = QStringLiteral("730415 Rimbo");

} // namespace testdata
